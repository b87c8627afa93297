/*
 * Connects the window's callbacks to the engine through one shared handler. Opening the window
 * resets timing and creates audio and input; each realtime update measures and caps the frame
 * time, updates input, runs one scene frame, and then closes the application if a close was
 * requested. The optional extra handler gets every callback. Graphics-context creation and
 * destruction rebuild or release textures, render targets and texts in dependency order.
 */
#include "quorvel/game/implementation/qvi_game_application_handler.h"
#include "quorvel/game/qv_game_application.h"
#include "quorvel/game/qv_game_scene.h"
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/audio/implementation/qvi_audio_manager_control.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/graphics/qv_render_target.h"
#include "quorvel/graphics/qv_text.h"
#include "quorvel/graphics/qv_texture_manager.h"
#include "quorvel/system/qv_timer.h"
#include "quorvel/system/unstable/qvu_input_device_manager.h"

namespace
{
	// A stall (a debugger stop, a slow load) counts as this long at most.
	const float kMaximumFrameTime = 0.1f;

	// The one handler, returned by GetGameApplicationHandler.
	qvImplementation::GameApplicationHandler theGameApplicationHandler;
}

qvImplementation::GameApplicationHandler& qvImplementation::GetGameApplicationHandler(void)
{
	return theGameApplicationHandler;
}

//--------------------------------------------------------------------------------------------------------------------//

qvImplementation::GameApplicationHandler::GameApplicationHandler(void) :
	mGameApplication(nullptr),
	mExtraHandler(nullptr),
	mIsResizable(false),
	mIsWindowActive(false),
	mIsCloseRequested(false)
{
}

qvImplementation::GameApplicationHandler::~GameApplicationHandler(void)
{
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::GameApplicationHandler::OnWindowOpen(void)
{
	// The game application must be set before the window opens.
	qv_error_if(nullptr == mGameApplication, "qvInternalError: Game Application has not been set before OnWindowOpen().");

	// The system timer is reset just before the stopwatch starts, so the first frame's delta is
	// measured from the window opening.
	Quorvel::System::ResetSystemTimer();
	mFrameStopwatch.Start();
	OpenAudioManager();
	Quorvel::System::Unstable::theInputDeviceManager->CreateInputDevices();
	if (nullptr != mExtraHandler)
	{
		mExtraHandler->OnWindowOpen();
	}
	// The window is active from the moment it opens, before any activation callback arrives.
	mIsWindowActive = true;
}

void qvImplementation::GameApplicationHandler::OnWindowClose(void)
{
	// Teardown runs in reverse of OnWindowOpen: extra handler, then input, then audio.
	if (nullptr != mExtraHandler)
	{
		mExtraHandler->OnWindowClose();
	}
	Quorvel::System::Unstable::theInputDeviceManager->DestroyInputDevices();
	CloseAudioManager();
}

bool qvImplementation::GameApplicationHandler::OnCloseRequest(void)
{
	// The window never closes by itself here: the request is honoured at the end of the next frame.
	if (nullptr == mExtraHandler || true == mExtraHandler->OnCloseRequest())
	{
		// An extra handler that returns false vetoes the close.
		mIsCloseRequested = true;
	}
	return false;
}

bool qvImplementation::GameApplicationHandler::IsResizable(void)
{
	return mIsResizable;
}

void qvImplementation::GameApplicationHandler::OnBecomeActive(void)
{
	mIsWindowActive = true;
	if (nullptr != mExtraHandler)
	{
		mExtraHandler->OnBecomeActive();
	}
}

void qvImplementation::GameApplicationHandler::OnBecomeInactive(void)
{
	mIsWindowActive = false;
	if (nullptr != mExtraHandler)
	{
		mExtraHandler->OnBecomeInactive();
	}
}

void qvImplementation::GameApplicationHandler::OnRealtimeUpdate(void)
{
	qv_error_if(nullptr == mGameApplication, "qvInternalError: Game Application has not been set before OnRealtimeUpdate().");

	if (nullptr != mExtraHandler)
	{
		mExtraHandler->OnRealtimeUpdate();
	}

	mFrameStopwatch.Update();
	float frameTime = static_cast<float>(mFrameStopwatch.GetDeltaTime());
	if (frameTime > kMaximumFrameTime)
	{
		// A 2-second stall is passed on as 0.1 s, so the simulation does not jump.
		frameTime = kMaximumFrameTime;
	}

	// Input is updated before the frame, so scenes see this frame's input.
	Quorvel::System::Unstable::theInputDeviceManager->UpdateInputDevices();
	Quorvel::Game::GameScene::PerformFrame(frameTime);

	// The close happens after the frame, so the frame in which it was requested completes.
	if (true == mIsCloseRequested)
	{
		Quorvel::Core::Debug::Log("qvInfo: GameApplication marked for close, closing application window.\n");
		if (nullptr != mGameApplication)
		{
			mGameApplication->Close();
		}
	}
}

void qvImplementation::GameApplicationHandler::OnSpareHookA(void* hookData)
{
	if (nullptr != mExtraHandler)
	{
		mExtraHandler->OnSpareHookA(hookData);
	}
}

void qvImplementation::GameApplicationHandler::OnSpareHookB(void* hookData)
{
	if (nullptr != mExtraHandler)
	{
		mExtraHandler->OnSpareHookB(hookData);
	}
}

void qvImplementation::GameApplicationHandler::CollectWindowProperties(Quorvel::Application::WindowProperties& properties)
{
	properties = mWindowProperties;
}

void qvImplementation::GameApplicationHandler::OnGraphicsContextCreated(void)
{
	// Textures first: render targets and texts are built on them.
	Quorvel::Graphics::theTextureManager.CreateGraphicsContext();
	Quorvel::Graphics::RenderTarget::CreateGraphicsContext();
	Quorvel::Graphics::Text::RecreateAllTextObjects();
	if (nullptr != mExtraHandler)
	{
		mExtraHandler->OnGraphicsContextCreated();
	}
}

void qvImplementation::GameApplicationHandler::OnGraphicsContextDestroyed(void)
{
	// The extra handler releases its resources first, then the rest are destroyed in reverse of
	// creation order.
	if (nullptr != mExtraHandler)
	{
		mExtraHandler->OnGraphicsContextDestroyed();
	}
	Quorvel::Graphics::Text::DestroyAllTextObjects();
	Quorvel::Graphics::RenderTarget::DestroyGraphicsContext();
	Quorvel::Graphics::theTextureManager.DestroyGraphicsContext();
}
