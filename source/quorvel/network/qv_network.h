#ifndef Quorvel_Network_h
#define Quorvel_Network_h

namespace Quorvel
{
	namespace Network
	{

		// The frame loop calls this once per displayed frame, after the fixed steps: every HTTP transfer and
		// socket connection advances here, on the main thread. deltaTime is the frame time in seconds.
		void UpdateNetwork(float deltaTime);

	} //namespace Network
} //namespace Quorvel

#endif /* Quorvel_Network_h */
