/*
 * Gives the engine's slider the game's skin: track artwork for each state, plus a handle sprite
 * that is swapped on every state change. Because OnStateChange detaches the current handle before
 * attaching the next, at most one handle is attached at a time. The constructor scales all six
 * sprites to the artwork scale, attaches the Normal handle to match mCurrentHandle, and sizes the
 * element from the Normal track frame.
 */
#include "entities_2d/slider.h"
#include "entities_2d/skinned_widget_look.h"

using QuorvelExpress::Interface::Unstable::ElementState;

Slider::Slider(void) :
	QuorvelExpress::Interface::Unstable::Slider(),
	mNormalSprite(SkinnedWidgetLook::kInterfaceSheetName, "slider_normal"),
	mActiveSprite(SkinnedWidgetLook::kInterfaceSheetName, "slider_active"),
	mDisabledSprite(SkinnedWidgetLook::kInterfaceSheetName, "slider_disabled"),
	mNormalHandle(SkinnedWidgetLook::kInterfaceSheetName, "slider_handle_normal"),
	mActiveHandle(SkinnedWidgetLook::kInterfaceSheetName, "slider_handle_active"),
	mDisabledHandle(SkinnedWidgetLook::kInterfaceSheetName, "slider_handle_disabled"),
	mCurrentHandle(&mNormalHandle)
{
	Quorvel::Graphics::Sprite* const sprites[] = { &mNormalSprite, &mActiveSprite, &mDisabledSprite, &mNormalHandle,
		&mActiveHandle, &mDisabledHandle };
	for (Quorvel::Graphics::Sprite* sprite : sprites)
	{
		sprite->SetScale(SkinnedWidgetLook::kArtworkScale);
	}

	// Focused and Pressed share the active track artwork, just as they share the active handle
	// below.
	AddStateGraphic(ElementState::Normal, mNormalSprite);
	AddStateGraphic(ElementState::Focused, mActiveSprite);
	AddStateGraphic(ElementState::Pressed, mActiveSprite);
	AddStateGraphic(ElementState::Disabled, mDisabledSprite);

	// The TopCenter origin puts the handle's middle on the value's point instead of its left edge.
	mNormalHandle.SetOrigin(Quorvel::Graphics::AnchorLocation::TopCenter);
	mActiveHandle.SetOrigin(Quorvel::Graphics::AnchorLocation::TopCenter);
	mDisabledHandle.SetOrigin(Quorvel::Graphics::AnchorLocation::TopCenter);

	// mCurrentHandle already points at this handle, so the first OnStateChange removes it before
	// attaching another.
	AddSliderGraphic(mNormalHandle);
	SetSize(SkinnedWidgetLook::ScaledFrameSize(mNormalSprite.GetPixelWidth()),
		SkinnedWidgetLook::ScaledFrameSize(mNormalSprite.GetPixelHeight()));
	// The handle is placed by value times width, and the width was 0 when the base took its value.
	SetValue(GetValue());
}

Slider::~Slider(void)
{
}

void Slider::OnStateChange(const ElementState& state)
{
	if (nullptr != mCurrentHandle)
	{
		// Removing first keeps a single handle attached; without it, each state change would stack
		// one more handle on the track.
		RemoveSliderGraphic(mCurrentHandle);
		mCurrentHandle = nullptr;
	}

	switch (state)
	{
	case ElementState::Normal:
		mCurrentHandle = &mNormalHandle;
		break;
	case ElementState::Focused:
	case ElementState::Pressed:
		mCurrentHandle = &mActiveHandle;
		break;
	case ElementState::Disabled:
		mCurrentHandle = &mDisabledHandle;
		break;
	// Hidden leaves mCurrentHandle null, so no handle is drawn and the next state change has
	// nothing to remove.
	case ElementState::Hidden:
	default:
		break;
	}
	if (nullptr != mCurrentHandle)
	{
		AddSliderGraphic(*mCurrentHandle);
	}

	// The base handler still runs for every state, Hidden included, after the handle has been
	// swapped.
	QuorvelExpress::Interface::Unstable::Slider::OnStateChange(state);
}
