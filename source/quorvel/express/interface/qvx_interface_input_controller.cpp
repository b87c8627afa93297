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

	// What a key stroke types: a letter cased by Shift against Caps Lock, a digit of the top row or the keypad (Shift
	// makes no symbol of it), the point, the space or backspace; 0 for every other key.
	char TypedCharacter(const Quorvel::Application::KeyStroke& stroke)
	{
		using namespace Quorvel::Application;
		if (stroke.key >= KeyA && stroke.key <= KeyZ)
		{
			const char firstLetter = (stroke.isShiftDown != stroke.isCapsLockOn) ? 'A' : 'a';
			return static_cast<char>(firstLetter + (stroke.key - KeyA));
		}
		if (stroke.key >= Key0 && stroke.key <= Key9)
		{
			return static_cast<char>('0' + (stroke.key - Key0));
		}
		if (stroke.key >= Numpad0 && stroke.key <= Numpad9)
		{
			return static_cast<char>('0' + (stroke.key - Numpad0));
		}
		switch (stroke.key)
		{
		case Period:
		case NumpadPeriod: return '.';
		case Space: return ' ';
		case Backspace: return '\b';
		default: return 0;
		}
	}

	// Keys that only change what others type.
	bool IsModifierKey(const Key& key)
	{
		using namespace Quorvel::Application;
		return LeftShift == key || RightShift == key || LeftControl == key || RightControl == key || LeftAlt == key ||
			RightAlt == key || CapsLock == key || NumLock == key || ScrollLock == key;
	}

	// 1 + the index of the frame's first key stroke bound to the action, or 0 when none is.
	size_t PressOrder(const Quorvel::Game::InputAction& action)
	{
		const size_t strokeCount = Quorvel::Game::Input::GetKeyStrokeCount();
		for (size_t index = 0; index < strokeCount; ++index)
		{
			if (true == action.IsBoundToKey(Quorvel::Game::Input::GetKeyStroke(index).key))
			{
				return index + 1;
			}
		}
		return 0;
	}

	void DispatchEvents(QuorvelExpress::Interface::Unstable::Element& root, QuorvelExpress::Interface::Unstable::InterfaceInputController& controller)
	{
		using namespace QuorvelExpress::Interface::Unstable;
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
		QueueTypedCharacters(point, 0);
	}

	// A slow frame may hold several presses: they are queued in the order their keys went down. An action pressed
	// by no key of this frame (a gamepad button, or a key's edge that waited from the frame before) comes first.
	const InterfaceEventType pressedTypes[] = { InterfaceEventType::Up, InterfaceEventType::Down, InterfaceEventType::Left,
		InterfaceEventType::Right, InterfaceEventType::Activate };
	const size_t kPressedActions = sizeof(pressedTypes) / sizeof(pressedTypes[0]);
	size_t pressed[kPressedActions];
	size_t order[kPressedActions];
	size_t pressedCount = 0;
	for (size_t index = 0; index < kPressedActions; ++index)
	{
		if (true == mActions[index].IsPressed())
		{
			const size_t position = PressOrder(mActions[index]);
			size_t slot = pressedCount++;
			for (; slot > 0 && order[slot - 1] > position; --slot)
			{
				pressed[slot] = pressed[slot - 1];
				order[slot] = order[slot - 1];
			}
			pressed[slot] = index;
			order[slot] = position;
		}
	}
	for (size_t slot = 0; slot < pressedCount; ++slot)
	{
		PushEvent(pressedTypes[pressed[slot]], point, std::string());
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

void QuorvelExpress::Interface::Unstable::InterfaceInputController::QueueTypedCharacters(const InterfacePoint& point, size_t firstStroke)
{
	const size_t strokeCount = Quorvel::Game::Input::GetKeyStrokeCount();
	for (size_t index = firstStroke; index < strokeCount; ++index)
	{
		const char character = TypedCharacter(Quorvel::Game::Input::GetKeyStroke(index));
		if (0 != character)
		{
			PushEvent(InterfaceEventType::TypedCharacter, point, std::string(1, character));
		}
	}
}

void QuorvelExpress::Interface::Unstable::InterfaceInputController::QueueCharactersTypedSinceTypingBegan(void)
{
	// Typing began with the frame's last key that types nothing (Enter, a click); a gamepad button is no key
	// stroke, so then the whole frame's typing counts.
	size_t firstStroke = Quorvel::Game::Input::GetKeyStrokeCount();
	while (firstStroke > 0)
	{
		const Quorvel::Application::KeyStroke& stroke = Quorvel::Game::Input::GetKeyStroke(firstStroke - 1);
		if (0 == TypedCharacter(stroke) && false == IsModifierKey(stroke.key))
		{
			break;
		}
		--firstStroke;
	}
	QueueTypedCharacters(mLastMousePoint, firstStroke);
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
	const bool wasTyping = theTypingIsActive;
	controller.Update();
	DispatchEvents(root, controller);
	if (false == wasTyping && true == theTypingIsActive)
	{ //A slow frame may hold the key that started typing and the first letters typed after it.
		controller.QueueCharactersTypedSinceTypingBegan();
		DispatchEvents(root, controller);
	}
}
