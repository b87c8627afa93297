#ifndef Quorvel_InputState_h
#define Quorvel_InputState_h

#include "quorvel/application/qv_key.h"

namespace qvImplementation
{
	// Writers of the input state: only the platform layer calls these (and tests, in its place). A press of a
	// key that is down, or a release of one that is up, changes nothing (a held key's repeats).
	void PressKey(const Quorvel::Application::Key& key);
	void ReleaseKey(const Quorvel::Application::Key& key);
	// The key as the events so far leave it, ahead of the edges still waiting for a frame of their own.
	bool IsKeyDownAfterEvents(const Quorvel::Application::Key& key);
	void ClearInputState(void);
	void UpdateInputState(void);
	void SetMouseState(int mouseX, int mouseY);
	void AddMouseWheel(int delta);
} //namespace qvImplementation

#endif /* Quorvel_InputState_h */
