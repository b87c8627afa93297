#include "quorvel/game/qv_game_scene.h"
#include "quorvel/game/qv_game_application.h"
#include "quorvel/game/implementation/qvi_game_application_close.h"
#include "quorvel/game/qv_game_timer.h"
#include "quorvel/game/qv_input_action.h"
#include "quorvel/game/implementation/qvi_input_action_update.h"
#include "quorvel/game/implementation/qvi_default_scene.h"
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/audio/implementation/qvi_audio_manager_control.h"
#include "quorvel/development/qv_config_object.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/network/qv_network.h"

#include <GL/glew.h>

namespace
{
	// A stall never costs more than this many fixed steps in one frame; the rest waits in the accumulator.
	const int kMaximumStepsPerFrame = 5;

	Quorvel::Game::GameScene* theCurrentScene = nullptr; //not owned.
	Quorvel::Game::GameScene* theNextScene = nullptr; //not owned.

	// Shared by all scenes, so switching scenes does not restart the count. Below 1 second the hook is off.
	float theHotReloadInterval = 5.0f;
	float theHotReloadAccumulator = 0.0f;
}

//--------------------------------------------------------------------------------------------------------------------//

Quorvel::Game::GameScene::GameScene(void) :
	mStepAccumulator(0.0f)
{
}

Quorvel::Game::GameScene::~GameScene(void)
{
	if (this == theCurrentScene)
	{
		theCurrentScene = nullptr;
	}

	// Nothing may keep pointing at a destroyed scene: the frame loop would open it, or draw with its camera.
	if (this == theNextScene)
	{
		theNextScene = nullptr;
	}
	if (&mCamera == &Quorvel::Graphics::GetActiveCamera())
	{
		Quorvel::Graphics::SetActiveCamera(static_cast<Quorvel::Graphics::Camera*>(nullptr));
	}
}

//--------------------------------------------------------------------------------------------------------------------//

void Quorvel::Game::GameScene::ChangeToScene(GameScene& scene)
{
	theNextScene = &scene;
}

Quorvel::Game::GameScene* Quorvel::Game::GameScene::GetCurrentScene(void)
{
	return theCurrentScene;
}

//--------------------------------------------------------------------------------------------------------------------//

void Quorvel::Game::GameScene::OnOpen(void)
{
	mStepAccumulator = 0.0f;
	Quorvel::Graphics::SetActiveCamera(mCamera);
}

void Quorvel::Game::GameScene::OnClose(void)
{
	Quorvel::Graphics::SetActiveCamera(static_cast<Quorvel::Graphics::Camera*>(nullptr));
}

void Quorvel::Game::GameScene::OnHotReload(void)
{
	Quorvel::Development::ReloadChangedConfigurationFiles();
}

void Quorvel::Game::GameScene::OnRender(void)
{
	namespace Renderer = qvImplementation::Renderer;

	// The whole scene turns about the screen centre, against the camera's rotation.
	const Quorvel::Math::Vector2 center = Quorvel::Graphics::ScreenCenter();
	Renderer::PushMatrix();
	Renderer::Translate(center.x, center.y, 0.0f);
	Renderer::Rotate(-Quorvel::Graphics::GetActiveCamera().GetRotation(), 0.0f, 0.0f, 1.0f);
	Renderer::Translate(-center.x, -center.y, 0.0f);
	GraphicList::OnRender();
	Renderer::PopMatrix();
}

//--------------------------------------------------------------------------------------------------------------------//

void Quorvel::Game::GameScene::PerformFrame(float frameTime)
{
	if (nullptr != theNextScene)
	{
		if (nullptr != theCurrentScene)
		{
			theCurrentScene->OnClose();
		}
		theCurrentScene = theNextScene;
		theNextScene = nullptr;
		theCurrentScene->OnOpen();
	}

	// The logo scene is never opened: it just runs while no scene is current.
	GameScene& scene = (nullptr != theCurrentScene) ? *theCurrentScene : qvImplementation::GetDefaultScene();

	if (theHotReloadInterval >= 1.0f)
	{
		theHotReloadAccumulator += frameTime;
		if (theHotReloadAccumulator > theHotReloadInterval)
		{
			theHotReloadAccumulator -= theHotReloadInterval;
			scene.OnHotReload();
		}
	}

	const float stepLength = GameTimer::GetSecondsPerStep();
	scene.mStepAccumulator += frameTime;
	for (int step = 0; step < kMaximumStepsPerFrame && scene.mStepAccumulator > stepLength; ++step)
	{
		qvImplementation::UpdateInputActionsForStep(stepLength);
		scene.Simulate();
		qvImplementation::UpdateAudioManager();
		scene.mStepAccumulator -= stepLength;
	}

	Quorvel::Network::UpdateNetwork(frameTime);
	qvImplementation::UpdateInputActionsForFrame(frameTime);
	scene.Update(frameTime);
	Quorvel::Graphics::GetActiveCamera().Update(frameTime);

	if (true == qvImplementation::Renderer::IsRendererAvailable())
	{
		glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
		//The window's depth shares its buffer with 8 stencil bits that nothing draws with. Clearing both at once is
		//one plain fill; the depth alone would have to keep the stencil bits, a masked pass over every pixel that a
		//software renderer takes twice as long over.
		glClearStencil(0);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
		qvImplementation::Renderer::BeginRender2D();
		scene.Render();
		qvImplementation::Renderer::EndRender2D();
	}

	if (true == qvImplementation::IsGameApplicationMarkedForClose())
	{
		scene.OnClose();
		theCurrentScene = nullptr;
	}
}
