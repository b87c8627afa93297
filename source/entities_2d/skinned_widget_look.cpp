/*
 * Builds the skinned face that the game's widgets share. It scales the four state sprites and the
 * label to the artwork scale, registers each state's sprite followed by the one shared label, and
 * sizes the hit rectangle from the Normal frame. CenterLabel then places a caption at the middle
 * of the Normal artwork as it is drawn.
 */
#include "entities_2d/skinned_widget_look.h"

using QuorvelExpress::Interface::Unstable::ElementState;

void SkinnedWidgetLook::BuildFace(QuorvelExpress::Interface::Unstable::Element& widget, const StateSprites& sprites,
	QuorvelExpress::Graphics::ShadowedText& label)
{
	for (Quorvel::Graphics::Sprite* sprite : { &sprites.normal, &sprites.focused, &sprites.pressed, &sprites.disabled })
	{
		sprite->SetScale(kArtworkScale);
	}
	label.SetScale(kArtworkScale);

	widget.AddStateGraphic(ElementState::Normal, sprites.normal);
	// The same label object goes into all four state lists, so a single text change shows in
	// whichever state is drawn.
	widget.AddStateGraphic(ElementState::Normal, label);
	widget.AddStateGraphic(ElementState::Focused, sprites.focused);
	widget.AddStateGraphic(ElementState::Focused, label);
	widget.AddStateGraphic(ElementState::Pressed, sprites.pressed);
	widget.AddStateGraphic(ElementState::Pressed, label);
	widget.AddStateGraphic(ElementState::Disabled, sprites.disabled);
	widget.AddStateGraphic(ElementState::Disabled, label);
	// Example: a 300 x 90 frame gives 198 x 59, because 90 * 0.66 = 59.4 truncates to 59.
	widget.SetSize(ScaledFrameSize(sprites.normal.GetPixelWidth()), ScaledFrameSize(sprites.normal.GetPixelHeight()));
}

void SkinnedWidgetLook::CenterLabel(const Quorvel::Graphics::Sprite& normal, QuorvelExpress::Graphics::ShadowedText& label)
{
	label.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	// The position uses the sprite's own scale rather than kArtworkScale. For a 300-pixel-wide
	// sprite at 0.66, x is 300 * 0.5 * 0.66 = 99.
	label.SetPosition(normal.GetPixelWidth() * 0.5f * normal.GetScale().x, normal.GetPixelHeight() * 0.5f * normal.GetScale().y);
}
