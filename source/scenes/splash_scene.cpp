#include "scenes/splash_scene.h"
#include "scenes/scene_manager.h"

#include "user_interface/base_interface_scene.h"

#include "quorvel/graphics/qv_color.h"
#include "quorvel/graphics/qv_texture_manager.h"

SplashScene::SplashScene(void) :
	Quorvel::Game::GameScene(),
	mLogo("data/greyfinch_logo_512.png"),
	mSplashTimer(0),
	mSkipAction(),
	mIsPreparingTitle(true)
{
	// The logo image is twice the size it is shown at, so it stays sharp on large windows.
	mLogo.SetScale(0.5f);
	mLogo.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	mLogo.SetPosition(Quorvel::Graphics::ScreenCenter());
	AddGraphic(mLogo);

	mSkipAction.AddKey(Quorvel::Application::Escape);
	mSkipAction.AddKey(Quorvel::Application::Space);
	mSkipAction.AddKey(Quorvel::Application::LeftMouse);
}

SplashScene::~SplashScene(void)
{
}

void SplashScene::OnOpen(void)
{
	Quorvel::Game::GameScene::OnOpen();
	SetColor(Quorvel::Graphics::Color(Quorvel::Graphics::ColorPreset::Transparent));
	mSplashTimer = Quorvel::Game::GameTimer(0);
}

void SplashScene::OnUpdate(const float deltaTime)
{
	Quorvel::Game::GameScene::OnUpdate(deltaTime);

	// Only while nothing moves: a slow frame in a fade would show.
	const uint32_t milliseconds = mSplashTimer.GetMilliseconds();
	if (true == mIsPreparingTitle && milliseconds >= kFadeInEndMilliseconds && milliseconds < kFadeOutStartMilliseconds)
	{
		if (false == Quorvel::Graphics::theTextureManager.DecodeOnePendingTexture())
		{
			BaseInterfaceScene* title = (nullptr != theSceneManager) ? dynamic_cast<BaseInterfaceScene*>(SceneManager::GetScene(SceneIdentifier::TitleScene)) : nullptr;
			if (nullptr != title)
			{
				title->CreateInterfaceImage();
			}
			mIsPreparingTitle = false;
		}
	}
}

void SplashScene::OnSimulate(void)
{
	Quorvel::Game::GameScene::OnSimulate();

	// Only a release skips, so a key still held from before the splash does nothing until it comes up.
	const Quorvel::Game::GameTimer fadeOutStart(kFadeOutStartMilliseconds);
	if (true == mSkipAction.IsReleased() && mSplashTimer.GetMilliseconds() < kFadeOutStartMilliseconds)
	{
		mSplashTimer = fadeOutStart;
	}

	// The change takes effect at the next frame; asking again in later steps of this frame changes nothing.
	if (true == mSplashTimer.IncrementStep(Quorvel::Game::GameTimer(kEndMilliseconds)))
	{
		SceneManager::ChangeToScene(SceneIdentifier::TitleScene);
	}

	const Quorvel::Graphics::Color transparent(Quorvel::Graphics::ColorPreset::Transparent);
	const Quorvel::Graphics::Color opaque(Quorvel::Graphics::ColorPreset::White);
	const uint32_t milliseconds = mSplashTimer.GetMilliseconds();
	if (milliseconds < kFadeInEndMilliseconds)
	{
		SetColor(Quorvel::Graphics::Color::Lerp(transparent, opaque, static_cast<float>(milliseconds) / kFadeInEndMilliseconds));
	}
	else if (milliseconds < kFadeOutStartMilliseconds)
	{
		SetColor(opaque);
	}
	else
	{
		const float fadeOutLength = static_cast<float>(kEndMilliseconds - kFadeOutStartMilliseconds);
		SetColor(Quorvel::Graphics::Color::Lerp(opaque, transparent,
			static_cast<float>(milliseconds - kFadeOutStartMilliseconds) / fadeOutLength));
	}
}
