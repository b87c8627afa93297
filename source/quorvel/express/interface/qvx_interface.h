#ifndef QuorvelExpress_Interface_h
#define QuorvelExpress_Interface_h

#include <cstddef>
#include <cstdint>
#include <string>

namespace QuorvelExpress
{
	namespace Interface
	{
		namespace Unstable
		{

			class Element;

			// An element keeps its neighbours in an array indexed by these values.
			enum class Direction : uint32_t
			{
				Up = 0,
				Down = 1,
				Left = 2,
				Right = 3,
			};

			// Navigation skips elements below Normal: only Normal, Focused and Pressed take part.
			enum class ElementState : uint32_t
			{
				Hidden = 0,
				Disabled = 1,
				Normal = 2,
				Focused = 3,
				Pressed = 4,
			};

			// Interface pixels; also used for sizes and offsets.
			struct InterfacePoint
			{
				InterfacePoint(void) :
					x(0), y(0) {}
				InterfacePoint(const uint16_t& pointX, const uint16_t& pointY) :
					x(pointX), y(pointY) {}

				bool operator==(const InterfacePoint& other) const { return x == other.x && y == other.y; }
				bool operator!=(const InterfacePoint& other) const { return false == (*this == other); }

				uint16_t x;
				uint16_t y;
			};
			static_assert(sizeof(InterfacePoint) == 4, "InterfacePoint is two 16-bit fields.");

			// The four direction types share their values with Direction.
			enum class InterfaceEventType : uint32_t
			{
				Up = 0,
				Down = 1,
				Left = 2,
				Right = 3,
				Activate = 4, //the activate action went down.
				Back = 5, //the back action came up.
				MouseMove = 6,
				MouseDrag = 7, //moved while the left button is held.
				MousePress = 8, //left button.
				MouseRelease = 9, //left button.
				TypedCharacter = 10,
			};

			struct InterfaceEvent
			{
				InterfaceEvent(const InterfaceEventType& eventType, const InterfacePoint& eventPoint, const std::string& eventText) :
					type(eventType),
					point(eventPoint),
					text(eventText)
				{
				}

				bool IsDirection(const Direction& direction) const
				{
					return static_cast<uint32_t>(type) == static_cast<uint32_t>(direction);
				}

				InterfaceEventType type;
				InterfacePoint point; //the mouse position when the event was made, key events included.
				std::string text; //the character of a TypedCharacter event, else empty.
			};

			size_t DirectionToIndex(const Direction& direction);
			Direction IndexToDirection(const size_t& index);
			Direction OppositeDirection(Direction direction);

			// The one focused element of the process, null allowed; not owned.
			Element* GetFocusedElement(void);
			// As GetFocusedElement, for callers that require a focus: a missing one is reported.
			Element& FocusedElement(void);
			// The element that held the focus before, if another, goes back to Normal. Null clears the focus: an
			// element must not be destroyed while it holds it.
			void SetFocusedElement(Element* element);

		} //namespace Unstable
	} //namespace Interface
} //namespace QuorvelExpress

#endif /* QuorvelExpress_Interface_h */
