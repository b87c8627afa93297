#ifndef Pyrelith_RenderQueueImplementation_h
#define Pyrelith_RenderQueueImplementation_h

#include <cstdint>

// The render queue's hooks for the engine's own context handling and for tests that make and drop GL contexts.
namespace pylImplementation
{
	// The instanced-transform buffer shared by every queue; 0 until made.
	uint32_t GetInstancedTransformBuffer(void);
	// Release the buffer while the old context is current, and make it again in a new one.
	void DestroyRenderQueueGraphicsContext(void);
	void CreateRenderQueueGraphicsContext(void);
}

#endif /* Pyrelith_RenderQueueImplementation_h */
