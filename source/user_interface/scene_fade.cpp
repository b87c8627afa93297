/*
 * Drives a menu's fade with two countdown timers, each reset to its full length and taken down by
 * one fixed step per call. The remaining fraction of a timer blends between opaque and transparent
 * white. The fade-in is already running after construction, while the fade-out runs only once
 * BeginFadeOut is called. Step applies both fades to a graphic list.
 */
#include "user_interface/scene_fade.h"

#include "quorvel/graphics/qv_graphic_list.h"

namespace
{
	// The framework's opaque and transparent white presets, spelt out so no other unit's start-up order matters.
	const Quorvel::Graphics::Color kOpaqueWhite(0xFFFFFFFFu);
	const Quorvel::Graphics::Color kTransparentWhite(0x00FFFFFFu);
}

// Starting mFadeIn at its full length makes a new scene fade in without a BeginFadeIn call; a zero
// mFadeOut means no fade-out runs.
Skidrift::Interface::SceneFade::SceneFade(uint32_t fadeInMilliseconds, uint32_t fadeOutMilliseconds) :
	mFadeIn(fadeInMilliseconds),
	mFadeOut(0),
	mFadeInLength(fadeInMilliseconds),
	mFadeOutLength(fadeOutMilliseconds)
{
}

void Skidrift::Interface::SceneFade::BeginFadeIn(void)
{
	mFadeIn = mFadeInLength;
	mFadeOut = Quorvel::Game::GameTimer::Zero();
}

void Skidrift::Interface::SceneFade::BeginFadeOut(void)
{
	mFadeOut = mFadeOutLength;
}

Quorvel::Graphics::Color Skidrift::Interface::SceneFade::OpenColor(void)
{
	return kTransparentWhite;
}

bool Skidrift::Interface::SceneFade::StepFadeIn(Quorvel::Graphics::Color& color)
{
	if (true == mFadeIn.IsZero())
	{
		return false;
	}

	// t is the fraction of the fade-in still to run, so the first step is fully transparent and
	// later steps move toward opaque.
	const float t = mFadeIn.GetPercentageOf(mFadeInLength);
	color = Quorvel::Graphics::Color::Lerp(kOpaqueWhite, kTransparentWhite, t);
	// On the step that empties the timer, the colour is forced to exactly opaque instead of the
	// last blended value.
	if (true == mFadeIn.DecrementStep())
	{
		color = kOpaqueWhite;
	}
	return true;
}

bool Skidrift::Interface::SceneFade::StepFadeOut(Quorvel::Graphics::Color& color, bool& hasEnded)
{
	hasEnded = false;
	if (true == mFadeOut.IsZero())
	{
		return false;
	}

	const float t = mFadeOut.GetPercentageOf(mFadeOutLength);
	// The blend order is reversed here, so the fade-out starts opaque and moves toward transparent
	// as its timer runs down.
	color = Quorvel::Graphics::Color::Lerp(kTransparentWhite, kOpaqueWhite, t);
	if (true == mFadeOut.DecrementStep())
	{
		color = kTransparentWhite;
		hasEnded = true;
	}
	return true;
}

bool Skidrift::Interface::SceneFade::Step(Quorvel::Graphics::GraphicList& target)
{
	Quorvel::Graphics::Color color;
	if (true == StepFadeIn(color))
	{
		target.SetColor(color);
	}

	bool hasEnded = false;
	// When both fades run together, which happens if BeginFadeOut is called during a fade-in, the
	// fade-out's colour is set last and wins.
	if (true == StepFadeOut(color, hasEnded))
	{
		target.SetColor(color);
	}
	return hasEnded;
}
