#ifndef Skidrift_InterfaceRendererEntity_h
#define Skidrift_InterfaceRendererEntity_h

#include "quorvel/game/qv_entity.h"

namespace QuorvelExpress
{
	namespace Interface
	{
		namespace Unstable
		{
			class Element;
		}
	}
}

namespace Skidrift
{
	namespace Interface
	{

		// Draws an interface element (a scene's root screen) in the entity's place in the scene's draw order, so
		// the widgets land inside the scene's off-screen image and take the scene's colour with it. The entity's
		// own colour never reaches the element.
		class InterfaceRendererEntity : public Quorvel::Game::Entity
		{
		public:
			// The element is not owned and must outlive the entity's membership in its scene.
			explicit InterfaceRendererEntity(QuorvelExpress::Interface::Unstable::Element& element) :
				Quorvel::Game::Entity("InterfaceRendererEntity"),
				mElement(&element)
			{
			}
			virtual ~InterfaceRendererEntity(void);

		protected:
			virtual void OnRender(void) override;

		private:
			QuorvelExpress::Interface::Unstable::Element* mElement; //not owned.
		};

	} //namespace Interface
} //namespace Skidrift

#endif /* Skidrift_InterfaceRendererEntity_h */
