#ifndef Skidrift_Tests_MenuTestContext_h
#define Skidrift_Tests_MenuTestContext_h

// What menu tests need of the game: a core GL context with the 2D renderer, the game's interface sprite sheets and
// its sound table. A test program holds one context for its whole run, since sprite sheets stay registered and
// their textures belong to the context they were loaded in: when another suite of the program has already made
// one current (with the sheets), the menu tests use it; otherwise the first of them makes one. The screen size is
// then set per test, within the window's size.
//
// Tests run from the repository root, so the data/ tree is read as the game reads it.

#include "support/graphics_fixture.h"
#include "support/report_recorder.h"

#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/graphics/implementation/qvi_screen_size.h"
#include "quorvel/graphics/qv_sprite_manager.h"

#include <GL/glew.h>

#include <memory>
#include <string>

namespace MenuTest
{
	// The window made when no context is current: large enough for every screen a test sets, up to 2560 x 1080
	// (it may stand larger than the X server's screen: its pixels are read back from GL, never from X). Tests
	// draw on the screen size below unless they set their own.
	const int kWindowWidth = 2560;
	const int kWindowHeight = 1080;
	const uint16_t kDefaultScreenWidth = 1280;
	const uint16_t kDefaultScreenHeight = 1024;

	inline bool IsContextCurrent(void)
	{
		// Without a current context the GL dispatch answers null.
		return nullptr != glGetString(GL_VERSION);
	}

	// A sheet asked for under a name the manager lacks is reported; the probe keeps that report to itself.
	inline bool IsSheetLoaded(const std::string& sheetName)
	{
		ReportRecorder quiet;
		Quorvel::Graphics::theSpriteManager.GetSpriteSheetTexture(sheetName);
		return quiet.Messages().empty();
	}

	// True when a context is current and the game's menu data is loaded into it. Call it before a test starts
	// recording reports: finding out whether a sheet is loaded makes one.
	inline bool EnsureMenuContext(void)
	{
		static std::unique_ptr<GraphicsContext> theOwnContext;
		if (false == IsContextCurrent())
		{
			theOwnContext.reset(new GraphicsContext(kWindowWidth, kWindowHeight, GlTestContext::Kind::Core32));
			if (false == theOwnContext->IsValid())
			{
				return false;
			}
			qvImplementation::SetScreenSize(kDefaultScreenWidth, kDefaultScreenHeight);
			glViewport(0, 0, kDefaultScreenWidth, kDefaultScreenHeight);
		}

		for (const char* sheet : { "interface_sheet", "game_icons_sheet" })
		{
			if (false == IsSheetLoaded(sheet))
			{
				Quorvel::Graphics::theSpriteManager.LoadSpriteSheetFromFile(sheet, std::string("data/interface/") + sheet + ".json");
			}
		}
		// A table still loaded when the program ends is reported by the audio manager's own teardown: the one
		// loaded here goes again just before it.
		struct TableUnloader
		{
			~TableUnloader(void)
			{
				if (true == mIsLoaded)
				{
					Quorvel::Audio::theAudioManager.UnloadEventTable("audio_events");
				}
			}
			bool mIsLoaded = false;
		};
		static TableUnloader theTable;
		if (false == Quorvel::Audio::theAudioManager.HasAudioEvent("audio_events", "interface_select"))
		{
			theTable.mIsLoaded = Quorvel::Audio::theAudioManager.LoadEventTable("audio_events", "data/audio/audio_events.json");
		}
		return true;
	}

	// The screen size the interface reads, for one test; the former size comes back afterwards.
	class ScopedScreenSize
	{
	public:
		ScopedScreenSize(uint16_t width, uint16_t height) :
			mWidth(Quorvel::Graphics::ScreenWidth()),
			mHeight(Quorvel::Graphics::ScreenHeight())
		{
			qvImplementation::SetScreenSize(width, height);
		}
		~ScopedScreenSize(void) { qvImplementation::SetScreenSize(mWidth, mHeight); }

		ScopedScreenSize(const ScopedScreenSize&) = delete;
		ScopedScreenSize& operator=(const ScopedScreenSize&) = delete;

	private:
		uint16_t mWidth;
		uint16_t mHeight;
	};
}

#endif /* Skidrift_Tests_MenuTestContext_h */
