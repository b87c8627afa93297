// Whole runs of the racecar entity: a scripted drive drawn into a picture, and the same script giving the same
// run bit for bit in every process.

#include "racecar_test_scene.h"

#include "pyl/pyl_camera.h"
#include "pyl/pyl_light_settings.h"
#include "pyl/pyl_renderer.h"
#include "quorvel/math/qv_random_numbers.h"
#include "support/graphics_fixture.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <sys/stat.h>

#include <cstring>

using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;
using RacecarTestScene::Race;

namespace
{
	// The run of RunScript from a fixed random seed, hashed step by step (FNV-1a over the car's position bits,
	// its shells and its race time). Any change to the driving model, the damage or the physics shows here.
	const uint64_t kRacecarRunHash = 0xD3475BFE237478D0ull;

	void HashBytes(uint64_t& hash, const void* data, size_t size)
	{
		const uint8_t* bytes = static_cast<const uint8_t*>(data);
		for (size_t index = 0; index < size; ++index)
		{
			hash = (hash ^ bytes[index]) * 0x100000001B3ull;
		}
	}

	// Full throttle, a hard right steer into a drift, a hit, braking into reverse, and a wall of no kind.
	uint64_t RunScript(Race& race)
	{
		Quorvel::Math::SetRandomSeed(20261214u);
		race.PlaceAndSettle(50);
		uint64_t hash = 0xCBF29CE484222325ull;
		for (int step = 0; step < 900; ++step)
		{
			race.Controller().SetThrottle((step < 450) ? 1.0f : 0.0f);
			race.Controller().SetSteering((step >= 200 && step < 320) ? 1.0f : ((step >= 600 && step < 700) ? -0.5f : 0.0f));
			race.Controller().SetBrake((step >= 500) ? 1.0f : 0.0f);
			if (400 == step)
			{
				race.Car().ApplyHit();
			}
			race.Step();
			const Vector3 position = race.PhysicsCar().GetPosition();
			const uint8_t shells = race.Car().GetShellCount();
			const uint32_t raceTime = race.Car().GetRaceTime().GetMilliseconds();
			HashBytes(hash, &position.x, sizeof(float) * 3);
			HashBytes(hash, &shells, sizeof(shells));
			HashBytes(hash, &raceTime, sizeof(raceTime));
		}
		return hash;
	}

}

TEST(RacecarDriveTest, TheSameScriptGivesTheSameRun)
{
	uint64_t first = 0;
	{
		Race race;
		ASSERT_TRUE(race.IsReady());
		first = RunScript(race);
		EXPECT_EQ(2, race.Car().GetShellCount());
		EXPECT_TRUE(race.Car().HasStarted());
		EXPECT_EQ(9000u, race.Car().GetRaceTime().GetMilliseconds());
	}
	uint64_t second = 0;
	{
		Race race;
		ASSERT_TRUE(race.IsReady());
		second = RunScript(race);
	}
	EXPECT_EQ(first, second);
	EXPECT_EQ(kRacecarRunHash, first) << std::hex << first;
}

TEST(RacecarDriveTest, AScriptedDriftLeavesSkidmarksInThePicture)
{
	Race race(Race::Art::Game);
	ASSERT_TRUE(race.IsReady());
	race.PlaceAndSettle(50);

	// Full throttle straight on, then a hard right steer: the car slides into a drift and its rear wheels mark
	// the road.
	race.Controller().SetThrottle(1.0f);
	race.Steps(150);
	race.Controller().SetSteering(1.0f);
	bool hasDrifted = false;
	for (int step = 0; step < 70; ++step)
	{
		race.Step();
		hasDrifted = hasDrifted || race.Car().IsDrifting();
	}
	EXPECT_TRUE(hasDrifted);
	EXPECT_GT(race.Car().GetDriftAmount(), 0.0f);
	EXPECT_GT(race.Car().GetWheel(2).mDriftMarks.GetPointCount(), 10u);
	EXPECT_GT(race.Car().GetWheel(3).mDriftMarks.GetPointCount(), 10u);
	EXPECT_EQ(0u, race.Car().GetWheel(0).mDriftMarks.GetPointCount());

	// The road as the player sees it, the car with its wheels, and the marks drawn after the queue.
	Pyrelith::Graphic road;
	road.SetMesh(race.Directory() + "plane.mshb");
	race.Manager().Update(0.016f);
	const Vector3 car = race.PhysicsCar().GetPosition();
	const Matrix4& transform = race.PhysicsCar().GetTransform();
	const Vector3 behind = Vector3(transform[8], 0.0f, transform[10]) * 3.0f;
	Pyrelith::Camera camera;
	camera.SetLookAt(car + behind * 0.5f, car + behind + Vector3(-1.5f, 2.5f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
	Pyrelith::LightSettings light;
	light.mSunDirection = Vector3(-0.6f, 0.7f, 0.5f);

	glClearColor(0.55f, 0.65f, 0.8f, 1.0f);
	glClearDepth(1.0);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	glEnable(GL_DEPTH_TEST);
	glDepthFunc(GL_LEQUAL);
	glDisable(GL_BLEND);
	glDisable(GL_CULL_FACE);
	Pyrelith::ShaderManager::BindShader(Pyrelith::BuiltInShaders::GetLowDetailShader());
	light.Apply();
	Pyrelith::Renderer::SetProjectionMatrix(Matrix4::CreatePerspectiveRH(1.0f, 640.0f / 480.0f, 0.3f, 200.0f));
	const Matrix4 view = camera.GetWorldToView();
	Pyrelith::GetRenderQueue().Render(view, 1);
	race.Manager().Render();
	Pyrelith::ShaderManager::BindShader(Pyrelith::ShaderHandle::InvalidHandle());
	glFinish();
	const PixelImage image = ReadWindowPixels(640, 480);

	const std::string artefacts = std::string(SKIDRIFT_BINARY_DIR) + "/artefacts";
	mkdir(artefacts.c_str(), 0755);
	ASSERT_NE(0, stbi_write_png((artefacts + "/racecar_drive.png").c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4));

	// The marks are dark grey (64, 64, 64): some of the picture shows them.
	size_t markPixels = 0;
	for (int y = 0; y < image.height; ++y)
	{
		for (int x = 0; x < image.width; ++x)
		{
			const uint8_t* pixel = image.At(x, y);
			markPixels += (pixel[0] < 80 && pixel[1] < 80 && pixel[2] < 80 && std::abs(pixel[0] - pixel[2]) < 8) ? 1 : 0;
		}
	}
	EXPECT_GT(markPixels, 200u);
}
