#include "quorvel/application/qv_input.h"
#include "quorvel/application/implementation/qvi_input_state.h"
#include "quorvel/application/implementation/linux/qvi_realtime_linux_application.h"

#include <cstdint>
#include <cstring>

namespace
{
	static_assert(83 == Quorvel::Application::Pause, "key codes are stored in settings and must not move");
	static_assert(107 == Quorvel::Application::LeftMouse, "key codes are stored in settings and must not move");
	static_assert(110 == Quorvel::Application::kNumberOfKeys, "key codes are stored in settings and must not move");

	using Quorvel::Application::Key;

	const int kWheelUnitsPerDetent = 120;
	// A key tapped faster than the frames come shows at most this many edges late; beyond it, the newest waiting
	// edge and the one arriving cancel (the key still ends as the events left it).
	const uint8_t kMaximumWaitingEdges = 3;
	// Far more than a frame can see typed; strokes beyond it are dropped.
	const size_t kMaximumKeyStrokes = 64;

	uint8_t theCurrentKeyStates[Quorvel::Application::kNumberOfKeys] = { 0 };
	uint8_t thePreviousKeyStates[Quorvel::Application::kNumberOfKeys] = { 0 };
	// Edges of a key that had already changed in this frame, each shown in a frame of its own. Events alternate
	// down and up, so a count says it all: the key's state after its events is the current one flipped that often.
	uint8_t theWaitingEdges[Quorvel::Application::kNumberOfKeys] = { 0 };

	Quorvel::Application::KeyStroke theKeyStrokes[kMaximumKeyStrokes];
	size_t theKeyStrokeCount = 0;

	//Set at start so the first roll-over drops whatever arrived before the window opened.
	bool theClearInputFlag = true;

	int32_t theMouseX = 0;
	int32_t theMouseY = 0;
	int32_t thePreviousMouseX = 0;
	int32_t thePreviousMouseY = 0;
	int32_t theWheelTotal = 0;
	int32_t theLastWheelChange = 0;

	// The states the platform layer derives (either-side keys, lock toggles) are no strokes of their own.
	bool IsDerivedKey(const Key& key)
	{
		using namespace Quorvel::Application;
		return Shift == key || Control == key || Alt == key || CapsLockModifier == key || NumLockModifier == key ||
			ScrollLockModifier == key;
	}

	void RecordKeyStroke(const Key& key)
	{
		using namespace Quorvel::Application;
		if (true == IsDerivedKey(key) || theKeyStrokeCount >= kMaximumKeyStrokes)
		{
			return;
		}
		KeyStroke& stroke = theKeyStrokes[theKeyStrokeCount++];
		stroke.key = key;
		stroke.isShiftDown = qvImplementation::IsKeyDownAfterEvents(Shift) || qvImplementation::IsKeyDownAfterEvents(LeftShift) ||
			qvImplementation::IsKeyDownAfterEvents(RightShift);
		stroke.isCapsLockOn = qvImplementation::IsKeyDownAfterEvents(CapsLockModifier);
	}

	void ChangeKey(const Key& key, bool isDown)
	{
		if (isDown == qvImplementation::IsKeyDownAfterEvents(key))
		{
			return;
		}
		if (true == isDown)
		{
			RecordKeyStroke(key);
		}

		if (0 == theWaitingEdges[key] && theCurrentKeyStates[key] == thePreviousKeyStates[key])
		{ //The key's first change in this frame shows at once.
			theCurrentKeyStates[key] = (true == isDown) ? 1 : 0;
		}
		else if (theWaitingEdges[key] < kMaximumWaitingEdges)
		{
			++theWaitingEdges[key];
		}
		else
		{
			--theWaitingEdges[key];
		}
	}
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::PressKey(const Quorvel::Application::Key& key)
{
	ChangeKey(key, true);
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::ReleaseKey(const Quorvel::Application::Key& key)
{
	ChangeKey(key, false);
}

//--------------------------------------------------------------------------------------------------------------------//

bool qvImplementation::IsKeyDownAfterEvents(const Quorvel::Application::Key& key)
{
	return (0 != theCurrentKeyStates[key]) != (0 != (theWaitingEdges[key] & 1));
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::ClearInputState(void)
{
	memset(theCurrentKeyStates, 0, sizeof(theCurrentKeyStates));
	memset(thePreviousKeyStates, 0, sizeof(thePreviousKeyStates));
	memset(theWaitingEdges, 0, sizeof(theWaitingEdges));
	theKeyStrokeCount = 0;
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::UpdateInputState(void)
{
	if (true == theClearInputFlag)
	{
		theClearInputFlag = false;
		ClearInputState();
	}

	memcpy(thePreviousKeyStates, theCurrentKeyStates, sizeof(theCurrentKeyStates));
	for (size_t key = 0; key < Quorvel::Application::kNumberOfKeys; ++key)
	{ //One waiting edge per key comes due in each frame.
		if (0 != theWaitingEdges[key])
		{
			--theWaitingEdges[key];
			theCurrentKeyStates[key] = (0 != theCurrentKeyStates[key]) ? 0 : 1;
		}
	}
	theKeyStrokeCount = 0;
	thePreviousMouseX = theMouseX;
	thePreviousMouseY = theMouseY;
	theLastWheelChange = 0;

	//A partial detent carries over (keeping its sign); whole detents were consumed this frame.
	theWheelTotal = theWheelTotal % kWheelUnitsPerDetent;
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::SetMouseState(int mouseX, int mouseY)
{
	theMouseX = mouseX;
	theMouseY = mouseY;
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::AddMouseWheel(int delta)
{
	theWheelTotal += delta;
	theLastWheelChange = delta;
}

//--------------------------------------------------------------------------------------------------------------------//
//--------------------------------------------------------------------------------------------------------------------//

bool Quorvel::Application::Input::IsKeyDown(const Key& key)
{
	return 0 != theCurrentKeyStates[key];
}

//--------------------------------------------------------------------------------------------------------------------//

bool Quorvel::Application::Input::IsKeyPressed(const Key& key)
{
	return 0 != theCurrentKeyStates[key] && 0 == thePreviousKeyStates[key];
}

//--------------------------------------------------------------------------------------------------------------------//

bool Quorvel::Application::Input::IsKeyReleased(const Key& key)
{
	return 0 == theCurrentKeyStates[key] && 0 != thePreviousKeyStates[key];
}

//--------------------------------------------------------------------------------------------------------------------//

size_t Quorvel::Application::Input::GetKeyStrokeCount(void)
{
	return theKeyStrokeCount;
}

//--------------------------------------------------------------------------------------------------------------------//

const Quorvel::Application::KeyStroke& Quorvel::Application::Input::GetKeyStroke(size_t index)
{
	return theKeyStrokes[index];
}

//--------------------------------------------------------------------------------------------------------------------//

void Quorvel::Application::Input::GetMousePosition(int& mouseX, int& mouseY)
{
	mouseX = theMouseX;
	mouseY = theMouseY;
}

//--------------------------------------------------------------------------------------------------------------------//

bool Quorvel::Application::Input::GetMouseMovement(int& deltaX, int& deltaY)
{
	deltaX = theMouseX - thePreviousMouseX;
	deltaY = theMouseY - thePreviousMouseY;
	return 0 != deltaX || 0 != deltaY;
}

//--------------------------------------------------------------------------------------------------------------------//

int Quorvel::Application::Input::GetMouseWheel(void)
{
	return theWheelTotal / kWheelUnitsPerDetent;
}

//--------------------------------------------------------------------------------------------------------------------//

float Quorvel::Application::Input::GetMouseWheelDelta(void)
{
	return static_cast<float>(theLastWheelChange) / 120.0f;
}

//--------------------------------------------------------------------------------------------------------------------//

void Quorvel::Application::Input::SetMousePosition(int mouseX, int mouseY)
{
	qvImplementation::SetMousePosition(mouseX, mouseY);
}

//--------------------------------------------------------------------------------------------------------------------//
