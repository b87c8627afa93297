/*
 * Shows a centred "You Win!" text and fades in when opened. A continue press fades out and
 * switches to the title scene. On open, the base OnOpen runs first, then the fade begins from the
 * fade's opening colour. Each simulate step advances the fade-in, then either advances a running
 * fade-out or starts one from the continue action, and finally runs the base simulation.
 */
#include "scenes/game_victory_scene.h"
#include "scenes/scene_manager.h"

#include "quorvel/graphics/qv_color.h"
#include "quorvel/graphics/qv_text.h"

GameVictoryScene::GameVictoryScene(void) :
	Quorvel::Game::GameScene(),
	mFade(),
	mContinueAction()
{
	mContinueAction.AddKey(Quorvel::Application::Escape);
	mContinueAction.AddKey(Quorvel::Application::Space);
	mContinueAction.AddKey(Quorvel::Application::LeftMouse);
	mContinueAction.AddButton(0, 4);
	mContinueAction.AddButton(0, 10);
	mContinueAction.AddButton(0, 11);

	Quorvel::Graphics::Text* text = new Quorvel::Graphics::Text("You Win!", Quorvel::Graphics::theDefaultFontName, 85.0f);
	text->SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	text->SetPosition(Quorvel::Graphics::ScreenCenter());
	AddGraphic(text);
}

GameVictoryScene::~GameVictoryScene(void)
{
}

void GameVictoryScene::OnOpen(void)
{
	Quorvel::Game::GameScene::OnOpen();
	mFade.BeginFadeIn();
	SetColor(Skidrift::Interface::SceneFade::OpenColor());
}

void GameVictoryScene::OnSimulate(void)
{
	Quorvel::Graphics::Color color;
	// The colour is applied only when StepFadeIn returns true.
	if (true == mFade.StepFadeIn(color))
	{
		SetColor(color);
	}

	// A press starts the way out once; the fade-out is never restarted. A key held from the race counts only
	// when it goes down anew.
	if (true == mFade.IsFadingOut())
	{
		bool hasEnded = false;
		mFade.StepFadeOut(color, hasEnded);
		SetColor(color);
		if (true == hasEnded)
		{
			// Switching happens on the step the fade-out reports its end, after that step's colour
			// has been set.
			SceneManager::ChangeToScene(SceneIdentifier::TitleScene);
		}
	}
	else if (true == mContinueAction.IsPressed())
	{
		mFade.BeginFadeOut();
	}

	Quorvel::Game::GameScene::OnSimulate();
}
