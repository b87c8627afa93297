/*
 * Runs the game from start-up to shutdown: it removes interrupted saves, builds the tracks and
 * loads the settings, then opens the application with the settings' window mode, size and vertical
 * sync. Inside the inner block it installs the menu bindings, publishes the application, sets the
 * volumes, loads shaders and data sheets, and runs the splash scene until the game ends. Shutdown
 * then destroys the scenes and shaders and saves the profile while the application still exists.
 * The block makes the application and its published pointer end before the return.
 */
#include "game_main.h"
#include "game_services.h"

#include "core/key_binder.h"
#include "development_tools/window_size_hot_keys.h"
#include "game/track_manager.h"
#include "game/user_settings.h"
#include "game_directories.h"
#include "scenes/scene_manager.h"

#include "pyl/game/pyl_game_scene.h"
#include "pyl/pyl_particle_manager.h"
#include "quorvel/application/qv_window_properties.h"
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/development/qv_config_object.h"
#include "quorvel/game/qv_game_application.h"
#include "quorvel/graphics/qv_sprite_manager.h"

int GameMain(int argumentCount, char* argumentValues[])
{
	// This comes first so that leftover temporary files are gone before anything below can save.
	RemoveInterruptedSaves();
	TrackManager::CreateTracks();
	// The settings must be loaded before the application is built, because its window mode, size
	// and vertical sync come from them.
	LoadUserSettings();
	const UserSettings& settings = GetUserSettings();

	{
		const Quorvel::Application::WindowMode windowMode = (true == settings.fullscreen) ? Quorvel::Application::FullScreen : Quorvel::Application::Windowed;
		// Every error from here on ends the process: the application is the error handler while it exists.
		Quorvel::Game::GameApplication gameApplication(windowMode, settings.window_width, settings.window_height,
			settings.vertical_sync, false);

		KeyBinder::SetupInterfaceActions(GetInterfaceInputController());
		Development::CreateWindowSizeHotKeys();
		// Declared after gameApplication, so it is destroyed first and clears the published
		// pointer before the application itself goes.
		PublishedGameApplication publishedApplication(gameApplication);
		gameApplication.SetWindowTitle("Skidrift!");

		// Volumes are heard squared, so the settings' sliders feel even across their range.
		Quorvel::Audio::theAudioManager.SetMusicVolume(settings.music_volume * settings.music_volume);
		Quorvel::Audio::theAudioManager.SetEffectVolume(settings.effect_volume * settings.effect_volume);

		// Created once the application exists and released in the shutdown steps, which run before
		// the application is destroyed.
		CreateGameShaders();
		Pyrelith::Game::GameScene::LoadInternalShaders();

		Quorvel::Audio::theAudioManager.LoadEventTable("audio_events", "data/audio/audio_events.json");
		Quorvel::Graphics::theSpriteManager.LoadSpriteSheetFromFile("interface_sheet", "data/interface/interface_sheet.json");
		Quorvel::Graphics::theSpriteManager.LoadSpriteSheetFromFile("game_icons_sheet", "data/interface/game_icons_sheet.json");
		Quorvel::Graphics::theSpriteManager.LoadSpriteSheetFromFile("alpha_notice_sheet", "data/alpha_notice_sheet.json");
		Quorvel::Development::LoadConfigurationFile("data/runtime_configuration.json");
		Pyrelith::theParticleManager.LoadParticleSheet("particles", "data/particles.json");

		SceneManager::Create();
		gameApplication.RunGame(*SceneManager::GetScene(SceneIdentifier::SplashScene));

		// Shutdown runs in reverse of start-up, scenes before shaders; the profile is saved last,
		// still inside the application's lifetime.
		SceneManager::Destroy();
		DestroyGameShaders();
		TrackManager::SaveUserProfile();
	}
	return 0;
}
