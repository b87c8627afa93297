/*
 * Holds the styling and sound cues that menus share. The title and subtitle helpers differ only in
 * text height and both go through one local helper that sets font, palette colour and shadow
 * colour on the label. The two box factories allocate a BoxShape with new and hand it to the
 * caller. The three sound functions each fire a named event through the audio manager. The file
 * keeps no state between calls.
 */
#include "user_interface/interface_support.h"
#include "user_interface/interface_constants.h"

#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/express/graphics/qvx_shadowed_text.h"
#include "quorvel/graphics/qv_basic_shapes.h"
#include "quorvel/graphics/qv_text.h"

namespace
{
	const float kTitleTextHeight = 46.0f;
	const float kSubtitleTextHeight = 42.0f;
	const Quorvel::Graphics::PixelColor kBackdropColor = 0xAA000000u;

	void SetInterfaceText(const std::string& text, float height, QuorvelExpress::Graphics::ShadowedText& label)
	{
		label.SetText(text, Quorvel::Graphics::theDefaultFontName, height);
		// The palette is read by index, so reordering kInterfaceColors changes every title and
		// subtitle at once.
		label.SetColor(Skidrift::Interface::kInterfaceColors[4]);
		label.SetShadowColor(Skidrift::Interface::kInterfaceColors[6]);
	}

	void PlayInterfaceEvent(const char* eventName)
	{
		// The controller is dropped at once: the sound plays on without it.
		Quorvel::Audio::theAudioManager.PlayEvent("audio_events", eventName);
	}
}

void Skidrift::Interface::SetTitleText(const std::string& text, QuorvelExpress::Graphics::ShadowedText& label)
{
	SetInterfaceText(text, kTitleTextHeight, label);
}

void Skidrift::Interface::SetSubtitleText(const std::string& text, QuorvelExpress::Graphics::ShadowedText& label)
{
	SetInterfaceText(text, kSubtitleTextHeight, label);
}

Quorvel::Graphics::BoxShape* Skidrift::Interface::CreateBackdrop(void)
{
	// The box starts at the layout's origin and spans kScreenSize, so it covers the whole layout
	// without an anchor being set.
	return new Quorvel::Graphics::BoxShape(Quorvel::Graphics::Color(kBackdropColor), Quorvel::Math::Vector2(0.0f, 0.0f),
		kScreenSize.x, kScreenSize.y);
}

Quorvel::Graphics::BoxShape* Skidrift::Interface::CreateLayoutBox(uint32_t color, float width, float height,
	Quorvel::Graphics::AnchorLocation anchor, float x, float y)
{
	Quorvel::Graphics::BoxShape* box =
		new Quorvel::Graphics::BoxShape(Quorvel::Graphics::Color(color), Quorvel::Math::Vector2(0.0f, 0.0f), width, height);
	// The origin is set before the position, so (x, y) places the chosen anchor point rather than
	// the box's default corner.
	box->SetOrigin(anchor);
	box->SetPosition(x, y);
	return box;
}

void Skidrift::Interface::PlaySelectSound(void)
{
	PlayInterfaceEvent("interface_select");
}

void Skidrift::Interface::PlayBackSound(void)
{
	PlayInterfaceEvent("interface_select_back");
}

void Skidrift::Interface::PlayFocusSound(void)
{
	PlayInterfaceEvent("interface_focus");
}
