/*
 * Forwards the entity's render call to the element it was given; the entity keeps only a pointer
 * and never owns it.
 */
#include "user_interface/interface_renderer_entity.h"

#include "quorvel/express/interface/qvx_interface_element.h"

Skidrift::Interface::InterfaceRendererEntity::~InterfaceRendererEntity(void)
{
}

void Skidrift::Interface::InterfaceRendererEntity::OnRender(void)
{
	mElement->Render();
}
