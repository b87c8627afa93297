#include "quorvel/express/interface/qvx_interface_input_controller.h"
#include "quorvel/express/interface/qvx_interface_element.h"

#include "quorvel/game/qv_game_input.h"

#include <cstdint>
#include <utility>

namespace
{
	using Quorvel::Application::Key;

	// Interface coordinates are 16-bit: a point outside that range wraps.
	uint16_t ToInterfaceCoordinate(float window, float scale, uint16_t offset)
	{
		const float mapped = window * scale + static_cast<float>(offset);
		return static_cast<uint16_t>(static_cast<int32_t>(mapped));
	}

	bool WasPressed(const Key& key)
	{
		return Quorvel::Game::Input::IsKeyPressed(key);
	}
}

bool QuorvelExpress::Interface::Unstable::theTypingIsActive = false;

QuorvelExpress::Interface::Unstable::InterfaceInputController::InterfaceInputController(void) :
	mActions(),
	mEvents(),
	mLastMousePoint(0, 0),
	mMouseOffset(0, 0),
	mMouseScale(1.0f)
{
	mActions[kUpAction].AddKey(Quorvel::Application::UpArrow);
	mActions[kDownAction].AddKey(Quorvel::Application::DownArrow);
	mActions[kLeftAction].AddKey(Quorvel::Application::LeftArrow);
	mActions[kRightAction].AddKey(Quorvel::Application::RightArrow);
	mActions[kActivateAction].AddKey(Quorvel::Application::Enter);
	mActions[kActivateAction].AddKey(Quorvel::Application::NumpadEnter);
	mActions[kBackAction].AddKey(Quorvel::Application::Escape);
}

QuorvelExpress::Interface::Unstable::InterfaceInputController::~InterfaceInputController(void)
{
}

//--------------------------------------------------------------------------------------------------------------------//

void QuorvelExpress::Interface::Unstable::InterfaceInputController::SetInputActions(
	const Quorvel::Game::InputAction actions[kNumberOfActions])
{
	for (size_t index = 0; index < kNumberOfActions; ++index)
	{
		mActions[index] = actions[index];
	}
}

void QuorvelExpress::Interface::Unstable::InterfaceInputController::SetMouseOffset(const InterfacePoint& offset)
{
	mMouseOffset = offset;
}

void QuorvelExpress::Interface::Unstable::InterfaceInputController::SetMouseScale(float scale)
{
	mMouseScale = scale;
}

//--------------------------------------------------------------------------------------------------------------------//

void QuorvelExpress::Interface::Unstable::InterfaceInputController::Update(void)
{
	const Quorvel::Math::Vector2 mouse = Quorvel::Game::Input::GetMousePosition();
	const InterfacePoint point(ToInterfaceCoordinate(mouse.x, mMouseScale, mMouseOffset.x),
		ToInterfaceCoordinate(mouse.y, mMouseScale, mMouseOffset.y));

	if (true == theTypingIsActive)
	{
		QueueTypedCharacters(point);
	}

	const InterfaceEventType pressedTypes[] = { InterfaceEventType::Up, InterfaceEventType::Down, InterfaceEventType::Left,
		InterfaceEventType::Right, InterfaceEventType::Activate };
	for (size_t index = 0; index < sizeof(pressedTypes) / sizeof(pressedTypes[0]); ++index)
	{
		if (true == mActions[index].IsPressed())
		{
			PushEvent(pressedTypes[index], point, std::string());
		}
	}
	if (true == mActions[kBackAction].IsReleased())
	{
		PushEvent(InterfaceEventType::Back, point, std::string());
	}

	if (point != mLastMousePoint)
	{
		const bool isDragging = Quorvel::Game::Input::IsKeyDown(Quorvel::Application::LeftMouse);
		PushEvent((true == isDragging) ? InterfaceEventType::MouseDrag : InterfaceEventType::MouseMove, point, std::string());
		mLastMousePoint = point;
	}
	if (true == Quorvel::Game::Input::IsKeyPressed(Quorvel::Application::LeftMouse))
	{
		PushEvent(InterfaceEventType::MousePress, point, std::string());
	}
	if (true == Quorvel::Game::Input::IsKeyReleased(Quorvel::Application::LeftMouse))
	{
		PushEvent(InterfaceEventType::MouseRelease, point, std::string());
	}
}

void QuorvelExpress::Interface::Unstable::InterfaceInputController::QueueTypedCharacters(const InterfacePoint& point)
{
	const bool isShifted = Quorvel::Game::Input::IsKeyDown(Quorvel::Application::Shift) ||
		Quorvel::Game::Input::IsKeyDown(Quorvel::Application::LeftShift);
	const bool isCapsLocked = Quorvel::Game::Input::IsKeyDown(Quorvel::Application::CapsLockModifier);
	const char firstLetter = (isShifted != isCapsLocked) ? 'A' : 'a';

	for (int letter = 0; letter < 26; ++letter)
	{
		if (true == WasPressed(static_cast<Key>(Quorvel::Application::KeyA + letter)))
		{
			PushEvent(InterfaceEventType::TypedCharacter, point, std::string(1, static_cast<char>(firstLetter + letter)));
		}
	}
	for (int digit = 0; digit < 10; ++digit)
	{
		if (true == WasPressed(static_cast<Key>(Quorvel::Application::Key0 + digit)) ||
			true == WasPressed(static_cast<Key>(Quorvel::Application::Numpad0 + digit)))
		{
			PushEvent(InterfaceEventType::TypedCharacter, point, std::string(1, static_cast<char>('0' + digit)));
		}
	}
	if (true == WasPressed(Quorvel::Application::Period) || true == WasPressed(Quorvel::Application::NumpadPeriod))
	{
		PushEvent(InterfaceEventType::TypedCharacter, point, ".");
	}
	if (true == WasPressed(Quorvel::Application::Space))
	{
		PushEvent(InterfaceEventType::TypedCharacter, point, " ");
	}
	if (true == WasPressed(Quorvel::Application::Backspace))
	{
		PushEvent(InterfaceEventType::TypedCharacter, point, "\b");
	}
}

//--------------------------------------------------------------------------------------------------------------------//

bool QuorvelExpress::Interface::Unstable::InterfaceInputController::PopEvent(InterfaceEvent& event)
{
	if (true == mEvents.empty())
	{
		return false;
	}
	event = std::move(mEvents.front());
	mEvents.pop_front();
	return true;
}

void QuorvelExpress::Interface::Unstable::InterfaceInputController::PushEvent(const InterfaceEventType& type,
	const InterfacePoint& point, const std::string& text)
{
	mEvents.emplace_back(type, point, text);
}

//--------------------------------------------------------------------------------------------------------------------//

void QuorvelExpress::Interface::Unstable::HandleInterfaceInput(Element& root, InterfaceInputController& controller)
{
	controller.Update();
	InterfaceEvent event(InterfaceEventType::MouseMove, InterfacePoint(0, 0), std::string());
	while (true == controller.PopEvent(event))
	{
		FocusedElement().HandleEvent(event);
		if (InterfaceEventType::MouseMove == event.type)
		{
			root.HandleEvent(event);
		}
	}
}
