#ifndef Quorvel_InputActionUpdate_h
#define Quorvel_InputActionUpdate_h

namespace qvImplementation
{
	// Called by the frame loop only: before each fixed step with the step length, and once per frame with the
	// frame time. Each keeps its own pressed/released edges, so both step code and frame code see them right.
	void UpdateInputActionsForStep(float stepLength);
	void UpdateInputActionsForFrame(float frameTime);
}

#endif /* Quorvel_InputActionUpdate_h */
