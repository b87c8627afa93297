#include "development_tools/window_size_hot_keys.h"

#include "game/user_settings.h"

#include "quorvel/game/qv_game_application.h"
#include "quorvel/game/qv_input_action.h"

#include <cstdint>

namespace
{
	struct HotKey
	{
		Quorvel::Game::InputAction action;
		uint16_t width;
		uint16_t height;
	};

	struct HotKeys
	{
		Quorvel::Game::InputAction modifier{ Quorvel::Application::Control };
		Quorvel::Game::InputAction fullScreen{ Quorvel::Application::Shift };
		HotKey table[6] = {
			{ Quorvel::Game::InputAction(Quorvel::Application::F1), 1920, 1080 },
			{ Quorvel::Game::InputAction(Quorvel::Application::F2), 1680, 1050 },
			{ Quorvel::Game::InputAction(Quorvel::Application::F3), 1440, 900 },
			{ Quorvel::Game::InputAction(Quorvel::Application::F4), 1280, 1024 },
			{ Quorvel::Game::InputAction(Quorvel::Application::F5), 1280, 720 },
			{ Quorvel::Game::InputAction(Quorvel::Application::F6), 1024, 768 },
		};
	};

	// Built at the first call and destroyed at exit. The actions register with the framework's action list while
	// being built, so that list is complete before this object and outlives it.
	HotKeys& GetHotKeys(void)
	{
		static HotKeys theHotKeys;
		return theHotKeys;
	}
}

void Development::CreateWindowSizeHotKeys(void)
{
	GetHotKeys();
}

bool Development::FindWindowSizeHotKey(Quorvel::Application::WindowProperties& properties)
{
	const HotKeys& hotKeys = GetHotKeys();
	properties = Quorvel::Application::WindowProperties();
	properties.width = 1280;
	properties.height = 720;
	properties.positionX = 0;
	properties.positionY = 0;
	properties.windowMode = Quorvel::Application::Windowed;
	//Re-created with the player's vertical sync: forced off, the loop, which never sleeps, would spin uncapped.
	properties.verticalSync = GetUserSettings().vertical_sync;

	if (false == hotKeys.modifier.IsDown())
	{
		return false;
	}
	properties.windowMode = (true == hotKeys.fullScreen.IsDown()) ? Quorvel::Application::FullScreen : Quorvel::Application::Windowed;
	for (const HotKey& hotKey : hotKeys.table)
	{
		if (true == hotKey.action.IsPressed())
		{
			properties.width = hotKey.width;
			properties.height = hotKey.height;
			return true;
		}
	}
	return false;
}

void Development::HandleWindowSizeHotKeys(Quorvel::Game::GameApplication& application)
{
	Quorvel::Application::WindowProperties properties;
	if (true == FindWindowSizeHotKey(properties))
	{
		application.SetWindowProperties(properties);
	}
}
