/*
 * Runs the startup logo scene through one shared instance. SetNextScene stores the target scene
 * and arms a 2.5 s logo timer and a 250 ms jingle timer. Each OnSimulate step counts both timers
 * down: the logo fades over its last 350 ms, the jingle starts when its timer ends, and the scene
 * changes when the logo timer ends. OnRender creates the logo texture from the embedded image on
 * first use and draws it centred in the current colour.
 */
#include "quorvel/game/implementation/qvi_default_scene.h"
#include "quorvel/game/implementation/qvi_builtin_logo.h"
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/audio/implementation/qvi_audio_manager_control.h"
#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/graphics/qv_sprite.h"

namespace
{
	// The two colours differ only in the top byte, the alpha.
	const Quorvel::Graphics::PixelColor kOpaqueWhite = 0xFFFFFFFF;
	const Quorvel::Graphics::PixelColor kTransparentWhite = 0x00FFFFFF;

	const uint32_t kLogoMilliseconds = 2500;
	const uint32_t kJingleDelayMilliseconds = 250;
	const uint32_t kFadeMilliseconds = 350;

	qvImplementation::DefaultScene theDefaultScene;

	// Made from the embedded image on first use and kept until exit.
	Quorvel::Graphics::TextureHandle theLogoTexture;
	bool theIsLogoTextureCreated = false;
}

qvImplementation::DefaultScene& qvImplementation::GetDefaultScene(void)
{
	return theDefaultScene;
}

//--------------------------------------------------------------------------------------------------------------------//

qvImplementation::DefaultScene::DefaultScene(void) :
	mNextScene(nullptr),
	mLogoTimer(0),
	mSoundTimer(0),
	mLogoColor(Quorvel::Graphics::ColorPreset::White)
{
}

qvImplementation::DefaultScene::~DefaultScene(void)
{
}

void qvImplementation::DefaultScene::SetNextScene(Quorvel::Game::GameScene& scene)
{
	mNextScene = &scene;
	// Both timers are re-armed, so a second call restarts the logo and the jingle.
	mLogoTimer = Quorvel::Game::GameTimer(kLogoMilliseconds);
	mSoundTimer = Quorvel::Game::GameTimer(kJingleDelayMilliseconds);
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::DefaultScene::OnOpen(void)
{
}

void qvImplementation::DefaultScene::OnUpdate(const float deltaTime)
{
}

void qvImplementation::DefaultScene::OnSimulate(void)
{
	// Nothing counts down until SetNextScene is called; clearing mNextScene after the change ends
	// this branch.
	if (nullptr != mNextScene && false == mLogoTimer.IsZero())
	{
		if (true == mLogoTimer.DecrementStep())
		{
			// Left fully transparent, so the logo does not flash if the scene is drawn again after
			// the change.
			mLogoColor = Quorvel::Graphics::Color(kTransparentWhite);
			ChangeToScene(*mNextScene);
			mNextScene = nullptr;
		}

		const Quorvel::Game::GameTimer fadeLength(kFadeMilliseconds);
		if (mLogoTimer.GetMilliseconds() < fadeLength.GetMilliseconds())
		{
			// With 175 ms of the 350 ms fade left, blend is 0.5 and the logo is half transparent;
			// at 0 ms it is fully transparent.
			const float blend = 1.0f - mLogoTimer.GetPercentageOf(fadeLength);
			mLogoColor = Quorvel::Graphics::Color::Lerp(Quorvel::Graphics::Color(kOpaqueWhite),
				Quorvel::Graphics::Color(kTransparentWhite), blend);
		}
	}

	if (false == mSoundTimer.IsZero())
	{
		if (true == mSoundTimer.DecrementStep())
		{
			// The controller is dropped at once; the jingle plays on by itself.
			Quorvel::Audio::theAudioManager.PlaySound(jingleAudioHandle, false, false);
		}
	}
}

void qvImplementation::DefaultScene::OnRender(void)
{
	if (false == theIsLogoTextureCreated)
	{
		// Built on the first render only; the flag is needed because the handle itself does not
		// show creation.
		theLogoTexture = Quorvel::Graphics::theTextureManager.CreateTextureFromFileData(theBuiltinLogoData, theBuiltinLogoSize);
		theIsLogoTextureCreated = true;
	}

	// The scene's children are not drawn: the logo scene shows the logo only.
	Quorvel::Graphics::Sprite logo(theLogoTexture);
	logo.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	logo.SetPosition(Quorvel::Graphics::ScreenCenter());
	logo.SetColor(mLogoColor);
	logo.Render();
}
