// A scripted run on the fixture track drawn by the 3D game scene with the race's shaders: the road, the sea, the
// car driving in on a programmatic controller and the hazards, after 300 fixed steps. The picture is kept as an
// artefact. The race's own GL context (640 x 480) draws it.

#include "hazard_test_scene.h"

#include "entities/water_entity.h"
#include "pyl/game/pyl_game_scene.h"
#include "pyl/pyl_shader_manager.h"
#include "support/graphics_fixture.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <sys/stat.h>

namespace
{
	const int kWidth = 640;
	const int kHeight = 480;

	class RaceScene : public Pyrelith::Game::GameScene
	{
	public:
		RaceScene(HazardTestScene::HazardRace& race, WaterEntity& water) :
			GameScene(1.5707963f, 0.5f, 500.0f),
			mRace(race),
			mWater(water)
		{
		}

		void LookAt(const Quorvel::Math::Vector3& target, const Quorvel::Math::Vector3& eye)
		{
			mTarget = target;
			mEye = eye;
		}

	protected:
		void OnUpdate(const float deltaTime) override
		{
			GameScene::OnUpdate(deltaTime);
			GetCamera().SetLookAt(mTarget, mEye, Quorvel::Math::Vector3(0.0f, 1.0f, 0.0f));
			mRace.Manager().Update(deltaTime);
			mWater.FollowCamera(GetCamera());
			mWater.Update(deltaTime);
		}

		void OnPerspectiveRender(void) override
		{
			RenderScene();
		}

	private:
		HazardTestScene::HazardRace& mRace;
		WaterEntity& mWater;
		Quorvel::Math::Vector3 mTarget;
		Quorvel::Math::Vector3 mEye;
	};
}

TEST(HazardTrackRender, ThreeHundredStepsOnTheFixtureTrack)
{
	HazardTestScene::HazardRace race;
	ASSERT_TRUE(race.Race().IsReady());
	theWaterEffectShader = Pyrelith::ShaderManager::CreateShaderFromFile("data/shaders/water_effect_gl3_2.vert",
		"data/shaders/water_effect_gl3_2.frag", "");
	{
		WaterEntity water;
		const std::string track = race.Race().Directory() + "hazard_track.trk";
		TestSupport::WriteWholeFile(track, HazardTestScene::FixtureTrackBytes(race.Racetrack()));
		ASSERT_TRUE(race.Racetrack().LoadTrack(track, race.Race().World()));
		race.Racetrack().ResetTrackObjects();
		race.Car().ResetToTransform(race.Racetrack().GetStartTransform());

		RaceScene scene(race, water);
		scene.DisableShadows();
		scene.DisableParticles();
		Quorvel::Game::GameScene::ChangeToScene(scene);

		// The scripted run: half throttle down the road, into the first hazards.
		race.Race().Controller().SetThrottle(0.5f);
		for (int step = 0; step < 300; ++step)
		{
			race.Step();
			race.Manager().Update(0.01f);
		}
		const Quorvel::Math::Vector3 car = race.Car().GetTransform().GetPosition();
		EXPECT_LT(car.z, race.Racetrack().GetStartTransform()[14] - 5.0f); //the car drove in
		scene.LookAt(car + Quorvel::Math::Vector3(0.0f, 0.0f, -12.0f), car + Quorvel::Math::Vector3(6.0f, 7.0f, 8.0f));
		for (int frame = 0; frame < 3; ++frame)
		{
			Quorvel::Game::GameScene::PerformFrame(1.0f / 60.0f);
		}
		glFinish();
		const PixelImage image = ReadWindowPixels(kWidth, kHeight);
		const std::string artefacts = std::string(SKIDRIFT_BINARY_DIR) + "/artefacts";
		mkdir(artefacts.c_str(), 0755);
		EXPECT_NE(0, stbi_write_png((artefacts + "/hazards_track.png").c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4));

		// The road lies under the car: the middle of the lower half of the picture is grey road, not the blue sea.
		const uint8_t* road = &image.rgba[((kHeight * 3 / 4) * kWidth + kWidth / 2) * 4];
		EXPECT_LT(std::abs(static_cast<int>(road[0]) - static_cast<int>(road[2])), 40) << int(road[0]) << " " << int(road[2]);

		race.Racetrack().ClearTrack();
		race.Manager().ClearEntities();
	}
	Pyrelith::ShaderManager::DestroyShader(theWaterEffectShader);
	theWaterEffectShader = Pyrelith::ShaderHandle();
}
