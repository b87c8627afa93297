#ifndef QuorvelExpress_InterfaceElement_h
#define QuorvelExpress_InterfaceElement_h

#include "quorvel/express/interface/qvx_interface.h"

#include "quorvel/graphics/qv_graphic_list.h"

#include <cstdint>
#include <functional>

namespace QuorvelExpress
{
	namespace Interface
	{
		namespace Unstable
		{

			// Told when an element is activated: action 0 with the element's handle (no other action is sent).
			class InterfaceHandlerInterface
			{
			public:
				virtual ~InterfaceHandlerInterface(void) {}
				virtual void OnInterfaceAction(const uint32_t& action, const uint32_t& elementHandle) = 0;
			};

			// The base of every widget: graphics per state below one root list, a rectangle that takes the mouse,
			// links to neighbours in four directions and up to three ways of telling the program that it was
			// activated. Graphics handed over by pointer are owned, by reference stay the caller's. The destructor
			// neither unlinks neighbours nor clears the focus: clear the focus before destroying the focused
			// element, and destroy linked elements together.
			class Element
			{
			public:
				Element(void);
				virtual ~Element(void);

				Element(const Element&) = delete;
				Element& operator=(const Element&) = delete;

				void Render(void);
				void HandleEvent(const InterfaceEvent& event);

				// The top-left corner, in interface pixels.
				void SetPosition(const uint16_t& x, const uint16_t& y);
				InterfacePoint GetPosition(void) const;
				void SetSize(const uint16_t& width, const uint16_t& height);
				uint16_t GetWidth(void) const { return mWidth; }
				uint16_t GetHeight(void) const { return mHeight; }

				const ElementState& GetState(void) const { return mState; }
				void SetState(const ElementState& state);

				// Shown in every state but Hidden.
				void AddGraphic(Quorvel::Graphics::Graphic& graphic);
				void AddGraphic(Quorvel::Graphics::Graphic* graphic);
				// Also detaches the state lists, which hang below the root list: nothing of them shows afterwards.
				void ClearGraphics(void);

				void AddStateGraphic(const ElementState& state, Quorvel::Graphics::Graphic& graphic);
				void AddStateGraphic(const ElementState& state, Quorvel::Graphics::Graphic* graphic);
				void ClearStateGraphics(const ElementState& state);

				// The neighbour gets this element as its back-link only where it has none yet.
				void LinkNeighbor(const Direction& direction, Element* neighbor);
				Element* GetNeighbor(const Direction& direction) const;

				// Each may be set once per element; the handle is fixed by the first non-zero one.
				void SetInterfaceHandler(InterfaceHandlerInterface* handler, const uint32_t& elementHandle);
				void SetFunctionHandler(std::function<void(unsigned int)> functionHandler, uint32_t elementHandle);
				void SetFunctionCallback(std::function<void(void)> functionCallback);
				uint32_t GetElementHandle(void) const { return mElementHandle; }

				// Everything the element draws hangs below this list; its position is the element's.
				Quorvel::Graphics::GraphicList& GetRootList(void) { return mRootList; }
				const Quorvel::Graphics::GraphicList& GetRootList(void) const { return mRootList; }

				// The operations widgets override; public so that containers can drive the elements they hold.
				virtual void OnRender(void);
				// Pressed, then the handler, the function handler and the callback, in that order.
				virtual void Activate(void);
				// Strictly inside the width by height rectangle at the position.
				virtual bool ContainsPoint(const InterfacePoint& point) const;
				virtual bool CanLinkNeighbor(const Direction& direction) const;
				// Shows the current state's list only, and nothing at all while Hidden.
				virtual void OnStateChange(const ElementState& state);
				// The state machine of one event.
				virtual void OnHandleEvent(const InterfaceEvent& event);
				virtual void OnElementEvent(const InterfaceEvent& event);

			protected:
				// Follows the links in the direction; with skipping, passes over Hidden and Disabled elements.
				Element* FindNeighbor(const Direction& direction, bool skipUnavailable) const;


			private:
				static const size_t kStateCount = 5;
				static const size_t kDirectionCount = 4;

				Quorvel::Graphics::GraphicList mRootList;
				Quorvel::Graphics::GraphicList mStateLists[kStateCount];
				Element* mNeighbors[kDirectionCount]; //not owned.
				uint16_t mWidth;
				uint16_t mHeight;
				InterfaceHandlerInterface* mHandler; //not owned.
				std::function<void(unsigned int)> mFunctionHandler;
				std::function<void(void)> mFunctionCallback;
				uint32_t mElementHandle; //0 while none was given.
				ElementState mState;
			};

		} //namespace Unstable
	} //namespace Interface
} //namespace QuorvelExpress

#endif /* QuorvelExpress_InterfaceElement_h */
