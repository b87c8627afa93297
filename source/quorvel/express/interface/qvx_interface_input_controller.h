#ifndef QuorvelExpress_InterfaceInputController_h
#define QuorvelExpress_InterfaceInputController_h

#include "quorvel/express/interface/qvx_interface.h"

#include "quorvel/game/qv_input_action.h"

#include <deque>
#include <string>

namespace QuorvelExpress
{
	namespace Interface
	{
		namespace Unstable
		{

			class Element;

			// True exactly while a text box is Pressed (text boxes set it); the controller queues typed
			// characters only then.
			extern bool theTypingIsActive;

			// Turns the frame's keyboard, gamepad and mouse state into interface events. Back acts when its action
			// comes up, every other action when it goes down; the left mouse button is read directly.
			class InterfaceInputController
			{
			public:
				enum ActionIndex
				{
					kUpAction = 0,
					kDownAction = 1,
					kLeftAction = 2,
					kRightAction = 3,
					kActivateAction = 4,
					kBackAction = 5,
					kNumberOfActions = 6,
				};

				// The arrows, Enter and numpad Enter, and Escape.
				InterfaceInputController(void);
				~InterfaceInputController(void);

				// Copies the six actions: up, down, left, right, activate, back.
				void SetInputActions(const Quorvel::Game::InputAction actions[kNumberOfActions]);

				// The mapping from window pixels to interface pixels: point = window * scale + offset.
				void SetMouseOffset(const InterfacePoint& offset);
				void SetMouseScale(float scale);

				// Polls the devices once and queues this frame's events. While typing is on, every character typed in
				// the frame comes first, in the order typed; the pressed actions follow in the order their keys went
				// down.
				void Update(void);
				// For a frame whose own events turned typing on: queues the characters typed after the key that did.
				void QueueCharactersTypedSinceTypingBegan(void);
				// False, leaving the event untouched, when nothing is queued.
				bool PopEvent(InterfaceEvent& event);
				void PushEvent(const InterfaceEventType& type, const InterfacePoint& point, const std::string& text);

				const InterfacePoint& GetMousePoint(void) const { return mLastMousePoint; }

			private:
				// The frame's key strokes from the given one on.
				void QueueTypedCharacters(const InterfacePoint& point, size_t firstStroke);

				Quorvel::Game::InputAction mActions[kNumberOfActions];
				std::deque<InterfaceEvent> mEvents;
				InterfacePoint mLastMousePoint;
				InterfacePoint mMouseOffset;
				float mMouseScale;
			};

			// Updates the controller, then hands every queued event to the focused element; mouse moves go to the
			// root element as well. When those events turn typing on, the characters typed after the key that did
			// follow at once.
			void HandleInterfaceInput(Element& root, InterfaceInputController& controller);

		} //namespace Unstable
	} //namespace Interface
} //namespace QuorvelExpress

#endif /* QuorvelExpress_InterfaceInputController_h */
