#ifndef Quorvel_ProcessMemory_h
#define Quorvel_ProcessMemory_h

namespace Quorvel
{
	namespace System
	{

		// Hands the free pages the allocator keeps for reuse back to the system. A large release (textures and
		// render targets, which a software renderer keeps in process memory) otherwise stays resident until the
		// allocator reuses it. Costs a walk over the heap: call it after such a release, never per frame.
		void ReturnFreeMemoryToSystem(void);

	} //namespace System
} //namespace Quorvel

#endif /* Quorvel_ProcessMemory_h */
