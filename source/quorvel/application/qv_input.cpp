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

	const int kWheelUnitsPerDetent = 120;

	uint8_t theCurrentKeyStates[Quorvel::Application::kNumberOfKeys] = { 0 };
	uint8_t thePreviousKeyStates[Quorvel::Application::kNumberOfKeys] = { 0 };

	//Set at start so the first roll-over drops whatever arrived before the window opened.
	bool theClearInputFlag = true;

	int32_t theMouseX = 0;
	int32_t theMouseY = 0;
	int32_t thePreviousMouseX = 0;
	int32_t thePreviousMouseY = 0;
	int32_t theWheelTotal = 0;
	int32_t theLastWheelChange = 0;
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::PressKey(const Quorvel::Application::Key& key)
{
	theCurrentKeyStates[key] = 1;
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::ReleaseKey(const Quorvel::Application::Key& key)
{
	theCurrentKeyStates[key] = 0;
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::ClearInputState(void)
{
	memset(theCurrentKeyStates, 0, sizeof(theCurrentKeyStates));
	memset(thePreviousKeyStates, 0, sizeof(thePreviousKeyStates));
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
