/*
 * Ties the game application to the single process-wide handler. The constructor stores itself and
 * the window settings in the handler and opens the window; the other calls read or set the
 * handler's flags. RunGame chooses how the first scene starts and enters the run loop. As an error
 * handler it shows the error in a message box and ends the process.
 */
#include "quorvel/game/qv_game_application.h"
#include "quorvel/game/implementation/qvi_game_application_close.h"
#include "quorvel/game/qv_game_scene.h"
#include "quorvel/game/implementation/qvi_default_scene.h"
#include "quorvel/game/implementation/qvi_game_application_handler.h"
#include "quorvel/core/qv_error.h"

#include <exception>

namespace
{
	// Whether RunGame shows the framework logo before the game's first scene.
	const bool kShowLogo = true;
}

bool qvImplementation::IsGameApplicationMarkedForClose(void)
{
	// True once MarkForClose has been called.
	return GetGameApplicationHandler().mIsCloseRequested;
}

//--------------------------------------------------------------------------------------------------------------------//

Quorvel::Game::GameApplication::GameApplication(const Quorvel::Application::WindowMode& windowMode, const uint16_t& windowWidth,
	const uint16_t& windowHeight, bool verticalSync, bool isResizable) :
	Quorvel::Application::RealtimeApplication(&qvImplementation::GetGameApplicationHandler())
{
	qvImplementation::GameApplicationHandler& handler = qvImplementation::GetGameApplicationHandler();
	handler.mIsResizable = isResizable;
	// Only one game application may exist per process, since the handler holds a single pointer.
	qv_error_if(nullptr != handler.mGameApplication, "qvInternalError: GameApplication has already been set.");

	handler.mGameApplication = this;
	handler.mWindowProperties.windowMode = windowMode;
	handler.mWindowProperties.width = windowWidth;
	handler.mWindowProperties.height = windowHeight;
	handler.mWindowProperties.verticalSync = verticalSync;
	// Only a windowed mode with both sizes zero takes the defaults: Windowed 0 by 0 gets the
	// default size and position, while a full-screen mode keeps the zeros it was given.
	if (Quorvel::Application::Windowed == windowMode && 0 == windowWidth && 0 == windowHeight)
	{
		// A default-constructed WindowProperties supplies the fallback size and position.
		const Quorvel::Application::WindowProperties defaults;
		handler.mWindowProperties.width = defaults.width;
		handler.mWindowProperties.height = defaults.height;
		handler.mWindowProperties.positionX = defaults.positionX;
		handler.mWindowProperties.positionY = defaults.positionY;
	}

	// The window is opened before this object is added as an error handler, which is what limits
	// the earlier errors to being logged.
	Open();

	// Only from here on does an error end the process: errors while the window opens are just logged.
	Quorvel::Core::Error::AddErrorHandler(this);
}

Quorvel::Game::GameApplication::~GameApplication(void)
{
	Quorvel::Core::Error::RemoveErrorHandler(this);
}

//--------------------------------------------------------------------------------------------------------------------//

void Quorvel::Game::GameApplication::RunGame(GameScene& firstScene)
{
	if (true == kShowLogo)
	{
		// The game's scene becomes the default scene's successor rather than the current scene.
		qvImplementation::GetDefaultScene().SetNextScene(firstScene);
	}
	else
	{
		GameScene::ChangeToScene(firstScene);
	}

	Run();
}

void Quorvel::Game::GameApplication::MarkForClose(void)
{
	// Only sets the flag: the handler closes the window when it later sees it.
	qvImplementation::GetGameApplicationHandler().mIsCloseRequested = true;
}

bool Quorvel::Game::GameApplication::IsWindowActive(void)
{
	return qvImplementation::GetGameApplicationHandler().mIsWindowActive;
}

void Quorvel::Game::GameApplication::SetApplicationHandler(Quorvel::Application::ApplicationHandlerInterface* handler)
{
	// Replaces any handler set before.
	qvImplementation::GetGameApplicationHandler().mExtraHandler = handler;
}

//--------------------------------------------------------------------------------------------------------------------//

void Quorvel::Game::GameApplication::OnErrorFired(const std::string& message)
{
	// The box reads the message, a blank line, then the file name and line number, as in
	// "message\n\nfile  LINE: 7".
	const std::string text = message + "\n\n" + Quorvel::Core::Error::GetLastErrorFileName() + "  LINE: " +
		std::to_string(Quorvel::Core::Error::GetLastErrorLineNumber());
	ShowMessageBox("Error Condition Triggered", text);

	// No destructor runs and nothing more is logged: the reporter has already saved the log.
	std::terminate();
}
