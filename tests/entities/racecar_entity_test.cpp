#include "racecar_test_scene.h"

#include "entities/flying_debris_entity.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;
using RacecarTestScene::Race;

namespace
{
	const float kMph = 2.2369363f;

	size_t CountDebris(Race& race)
	{
		size_t count = 0;
		for (Actorium::Game::Entity* entity : race.Manager().GetAllEntities())
		{
			count += (true == entity->IsEntityOfType("FlyingDebrisEntity")) ? 1 : 0;
		}
		return count;
	}

	// The driving model's own change of velocity in one step: what it handed the physics car minus what the
	// physics car had before the step.
	Vector3 StepChange(Race& race)
	{
		const Vector3 before = race.PhysicsCar().GetVelocity();
		race.Manager().Simulate();
		const Vector3 change = race.Car().GetLastVelocity() - before;
		race.World().Simulate();
		race.Car().SetTransform(race.PhysicsCar().GetTransform());
		return change;
	}

	// Started on the plane with four wheels down, standing still.
	void StartRun(Race& race)
	{
		race.PlaceAndSettle(100);
		race.Controller().SetThrottle(0.3f);
		race.Step();
		race.Controller().SetThrottle(0.0f);
		race.Steps(150);
		race.PhysicsCar().SetVelocity(Vector3());
		race.PhysicsCar().SetAngularVelocity(Vector3());
		race.Steps(20);
	}

	// A change of velocity along the car's facing (-Z of its transform).
	float Ahead(Race& race, const Vector3& change)
	{
		const Matrix4& transform = race.PhysicsCar().GetTransform();
		return -(change * Vector3(transform[8], transform[9], transform[10]));
	}

	bool HandleIs(const Quorvel::Audio::AudioController& controller, const char* file)
	{
		const Quorvel::Audio::AudioHandle handle = Quorvel::Audio::theAudioManager.CreateAudioFromFile(file, false);
		Quorvel::Audio::theAudioManager.DestroyAudio(handle);
		return handle == controller.GetAudioHandle();
	}
}

TEST(RacecarEntityTest, ANewCarAndTheThrottleThatStartsTheRun)
{
	Race race;
	ASSERT_TRUE(race.IsReady());
	EXPECT_EQ(3, race.Car().GetShellCount());
	EXPECT_FLOAT_EQ(1.0f, race.Car().GetScale());
	EXPECT_TRUE(race.Car().GetBodyGraphic().IsVisible());
	EXPECT_FALSE(race.Car().GetFrameGraphic().IsVisible());
	ASSERT_EQ(18u, race.Car().GetDebrisParts().size());
	EXPECT_EQ("debris_headlights", race.Car().GetDebrisParts()[17].mMeshName);

	race.PlaceAndSettle(100);
	ASSERT_EQ(4, race.PhysicsCar().GetWheelContactCount());

	// Below the start throttle the car waits: no drive, no clock.
	race.Controller().SetThrottle(0.1f);
	race.Steps(50);
	EXPECT_FALSE(race.Car().HasStarted());
	EXPECT_EQ(0u, race.Car().GetRaceTime().GetMilliseconds());
	EXPECT_NEAR(0.0f, Ahead(race, StepChange(race)), 1e-5f);

	// 0.3 starts it; that step already counts.
	race.Controller().SetThrottle(0.3f);
	race.Step();
	EXPECT_TRUE(race.Car().HasStarted());
	EXPECT_EQ(10u, race.Car().GetRaceTime().GetMilliseconds());
	EXPECT_EQ(1000u, race.Car().GetLaunchTime().GetMilliseconds());
	// In the launch window 0.3 drives as full throttle: 0.1 per step along the facing.
	EXPECT_NEAR(0.1f, Ahead(race, StepChange(race)), 1e-5f);
	EXPECT_EQ(20u, race.Car().GetRaceTime().GetMilliseconds());
	// Below 0.2 the window closes for good.
	race.Controller().SetThrottle(0.1f);
	race.Step();
	EXPECT_EQ(0u, race.Car().GetLaunchTime().GetMilliseconds());
	race.Controller().SetThrottle(0.3f);
	// The controller keeps the throttle as a byte: 0.3 reads 76 / 255.
	EXPECT_NEAR(0.1f * race.Controller().GetThrottle(), Ahead(race, StepChange(race)), 1e-6f);
}

TEST(RacecarEntityTest, DrivingModelTable)
{
	Race race;
	ASSERT_TRUE(race.IsReady());
	StartRun(race);
	ASSERT_EQ(4, race.PhysicsCar().GetWheelContactCount());
	ASSERT_EQ(0u, race.Car().GetLaunchTime().GetMilliseconds());

	// Full throttle, four wheels down: 2.5 x 4 x 0.01 along the facing each step.
	race.Controller().SetThrottle(1.0f);
	for (int step = 0; step < 5; ++step)
	{
		const Vector3 change = StepChange(race);
		EXPECT_NEAR(0.0f, change.x, 1e-4f) << step;
		EXPECT_NEAR(0.1f, Ahead(race, change), 1e-5f) << step;
	}
	race.Controller().SetThrottle(0.0f);
	race.PhysicsCar().SetVelocity(Vector3());
	race.Steps(5);

	// Full brake at rest: backwards by 3.25 x 4 x 0.01; once reversing, a fifth of that (x 0.18).
	race.Controller().SetBrake(1.0f);
	race.PhysicsCar().SetVelocity(Vector3());
	EXPECT_NEAR(-0.13f, Ahead(race, StepChange(race)), 1e-5f);
	EXPECT_NEAR(-0.0234f, Ahead(race, StepChange(race)), 1e-5f);
	race.Controller().SetBrake(0.0f);

	// Reversing turns the car the other way: a right steer while backing up turns the nose left (towards -X);
	// going forward it turns right, by pi/2 a second at full steering from 5 mph.
	race.PhysicsCar().SetVelocity(Vector3(0.0f, 0.0f, 3.0f));
	race.Controller().SetSteering(1.0f);
	race.Manager().Simulate();
	EXPECT_GT(race.PhysicsCar().GetTransform()[8], 0.0f);
	race.PhysicsCar().SetTransform(Matrix4::CreateTranslation(race.PhysicsCar().GetPosition()));
	race.PhysicsCar().SetVelocity(Vector3(0.0f, 0.0f, -3.0f));
	race.Manager().Simulate();
	EXPECT_NEAR(-std::sin(3.1415927f / 2.0f * 0.01f), race.PhysicsCar().GetTransform()[8], 1e-5f);
	race.World().Simulate();
	race.Controller().SetSteering(0.0f);
	race.PhysicsCar().SetTransform(Matrix4::CreateTranslation(race.PhysicsCar().GetPosition()));
	race.PhysicsCar().SetVelocity(Vector3());
	race.PhysicsCar().SetAngularVelocity(Vector3());
	race.Steps(10);

	// Sideways speed: 0.1 goes in one step; with the throttle held 1.0 loses 0.3 and starts a drift, which then
	// loses 0.05 a step until below 0.15.
	race.PhysicsCar().SetVelocity(Vector3(0.1f, 0.0f, 0.0f));
	EXPECT_NEAR(-0.1f, StepChange(race).x, 1e-4f);
	EXPECT_FALSE(race.Car().IsDrifting());

	race.Controller().SetThrottle(1.0f);
	race.PhysicsCar().SetVelocity(Vector3(1.0f, 0.0f, -5.0f));
	EXPECT_NEAR(-0.3f, StepChange(race).x, 1e-4f);
	EXPECT_TRUE(race.Car().IsDrifting());
	race.PhysicsCar().SetVelocity(Vector3(0.7f, 0.0f, -5.0f));
	EXPECT_NEAR(-0.05f, StepChange(race).x, 1e-4f);
	EXPECT_TRUE(race.Car().IsDrifting());
	race.PhysicsCar().SetVelocity(Vector3(0.12f, 0.0f, -5.0f));
	EXPECT_NEAR(-0.05f, StepChange(race).x, 1e-4f);
	EXPECT_FALSE(race.Car().IsDrifting());

	// Releasing the throttle ends a drift before the grip acts, so the full grip applies.
	race.PhysicsCar().SetVelocity(Vector3(1.0f, 0.0f, -5.0f));
	StepChange(race);
	ASSERT_TRUE(race.Car().IsDrifting());
	race.Controller().SetThrottle(0.0f);
	race.PhysicsCar().SetVelocity(Vector3(1.0f, 0.0f, -5.0f));
	EXPECT_NEAR(-0.3f, StepChange(race).x, 1e-4f);
}

TEST(RacecarEntityTest, DriftAmountBySlipAngle)
{
	Race race;
	ASSERT_TRUE(race.IsReady());
	StartRun(race);
	race.Controller().SetThrottle(1.0f);
	EXPECT_FLOAT_EQ(0.0f, race.Car().GetDriftAmount());

	// The velocity before the step is chosen so that after the drive (+0.1 ahead) and the drift grip (-0.05
	// sideways) the car slides at the angle asked for, at 10 units per second.
	struct Case
	{
		float degrees;
		float amount;
	};
	const Case cases[] = { { 0.8f, 0.0f }, { 12.0f, 11.0f / 44.0f }, { 23.0f, 0.5f }, { 45.0f, 1.0f }, { 60.0f, 1.0f } };
	for (const Case& test : cases)
	{
		// Enter a drift, then take the step of the case.
		race.PhysicsCar().SetTransform(Matrix4::CreateTranslation(race.PhysicsCar().GetPosition()));
		race.PhysicsCar().SetVelocity(Vector3(1.0f, 0.0f, -5.0f));
		StepChange(race);
		ASSERT_TRUE(race.Car().IsDrifting()) << test.degrees;
		const float radians = test.degrees * 3.1415927f / 180.0f;
		race.PhysicsCar().SetTransform(Matrix4::CreateTranslation(race.PhysicsCar().GetPosition()));
		race.PhysicsCar().SetVelocity(Vector3(10.0f * std::sin(radians) + 0.05f, 0.0f, -10.0f * std::cos(radians) + 0.1f));
		race.Manager().Simulate();
		EXPECT_TRUE(race.Car().IsDrifting()) << test.degrees;
		EXPECT_NEAR(test.amount, race.Car().GetDriftAmount(), 2e-3f) << test.degrees;
		race.World().Simulate();
	}

	race.Controller().SetThrottle(0.0f);
	race.PhysicsCar().SetVelocity(Vector3(0.1f, 0.0f, -5.0f));
	race.Step();
	EXPECT_FALSE(race.Car().IsDrifting());
	EXPECT_FLOAT_EQ(0.0f, race.Car().GetDriftAmount());
}

TEST(RacecarEntityTest, ThreeHitsWreckTheCarAndThrowItsPanels)
{
	Race race;
	ASSERT_TRUE(race.IsReady());
	race.PlaceAndSettle(50);
	race.Audio().SetSoundsEnabled(true);

	race.Car().ApplyHit();
	race.Car().ApplyHit();
	EXPECT_EQ(2, race.Car().GetShellCount());
	EXPECT_FLOAT_EQ(0.8f, race.Car().GetScale());
	EXPECT_EQ(18u, CountDebris(race));
	EXPECT_FLOAT_EQ(0.8f * 0.15805f, race.Car().GetTuning().frontWheelRadius);
	EXPECT_FLOAT_EQ(0.08f, race.Car().GetWheel(2).mDriftMarks.GetWidth());
	// Panels fly off with the car's speed, outwards and 2 up; their own entity transform stays the identity.
	size_t flying = 0;
	for (Actorium::Game::Entity* entity : race.Manager().GetAllEntities())
	{
		FlyingDebrisEntity* debris = dynamic_cast<FlyingDebrisEntity*>(entity);
		if (nullptr != debris)
		{
			EXPECT_EQ(Matrix4(), debris->GetTransform());
			flying += (debris->GetBody().GetLinearVelocity().y > 1.9f) ? 1 : 0;
		}
	}
	EXPECT_EQ(18u, flying);

	// The cool-down holds for 500 ms of steps.
	race.Steps(49);
	race.Car().ApplyHit();
	EXPECT_EQ(2, race.Car().GetShellCount());
	race.Step();
	race.Car().ApplyHit();
	EXPECT_EQ(1, race.Car().GetShellCount());
	EXPECT_FLOAT_EQ(0.64f, race.Car().GetScale());
	race.Steps(50);
	race.Car().ApplyHit();
	EXPECT_EQ(0, race.Car().GetShellCount());
	EXPECT_FLOAT_EQ(0.64f, race.Car().GetScale());
	EXPECT_TRUE(race.Car().GetFrameGraphic().IsVisible());
	EXPECT_FALSE(race.Car().GetBodyGraphic().IsVisible());
	EXPECT_EQ(54u, CountDebris(race));


	// A wrecked car ignores the controller.
	race.Controller().SetThrottle(1.0f);
	race.Steps(20);
	EXPECT_LT(std::fabs(race.PhysicsCar().GetVelocity().z), 0.5f);

	// A reset clears the wreck and its debris and plays the start sound.
	const size_t oneShots = race.Audio().GetOneShotCount();
	race.Car().ResetToTransform(Matrix4());
	EXPECT_EQ(3, race.Car().GetShellCount());
	EXPECT_FLOAT_EQ(1.0f, race.Car().GetScale());
	EXPECT_TRUE(race.Car().GetBodyGraphic().IsVisible());
	EXPECT_EQ(0u, CountDebris(race));
	ASSERT_EQ(oneShots + 1, race.Audio().GetOneShotCount());
	EXPECT_TRUE(HandleIs(race.Audio().GetOneShot(oneShots), "data/audio/race_start.wav"));

	// With sounds off a reset plays nothing.
	race.Audio().SetSoundsEnabled(false);
	race.Car().ResetToTransform(Matrix4());
	EXPECT_EQ(oneShots + 1, race.Audio().GetOneShotCount());
}

TEST(RacecarEntityTest, ExplosionsWithinTheirRadius)
{
	Race race;
	ASSERT_TRUE(race.IsReady());
	race.PlaceAndSettle(50);
	const Vector3 car = race.PhysicsCar().GetPosition();
	race.Car().ApplyExplosion(car + Vector3(4.0f, 0.0f, 0.0f), true, 4.0f);
	EXPECT_EQ(3, race.Car().GetShellCount());
	race.Car().ApplyExplosion(car + Vector3(0.0f, 0.0f, 3.0f), false, 4.0f);
	EXPECT_EQ(2, race.Car().GetShellCount());
	race.Steps(50);
	race.Car().ApplyExplosion(car + Vector3(3.0f, 0.0f, 0.0f), true, 4.0f);
	EXPECT_EQ(0, race.Car().GetShellCount());
	EXPECT_FLOAT_EQ(0.8f, race.Car().GetScale());
	EXPECT_EQ(36u, CountDebris(race));
}

TEST(RacecarEntityTest, WallHitsPlayTheHardOrLightKnockBySpeed)
{
	Race race;
	ASSERT_TRUE(race.IsReady());
	// A wall across the way ahead, 6 units in front of the start.
	race.AddWall({ Vector3(-5.0f, -1.0f, -6.0f), Vector3(5.0f, -1.0f, -6.0f), Vector3(5.0f, 3.0f, -6.0f), Vector3(-5.0f, 3.0f, -6.0f) });
	race.PlaceAndSettle(50);
	race.Audio().SetSoundsEnabled(true);
	race.Controller().SetThrottle(0.3f);
	race.Step();
	race.Controller().SetThrottle(0.0f);
	race.Steps(110);

	struct Case
	{
		float mph;
		bool isHard;
	};
	for (const Case& test : { Case{ 20.0f, true }, Case{ 3.0f, false } })
	{
		race.PhysicsCar().SetTransform(Matrix4::CreateTranslation(0.0f, race.PhysicsCar().GetPosition().y, -3.0f));
		race.PhysicsCar().SetAngularVelocity(Vector3());
		race.Steps(150);
		const uint8_t shells = race.Car().GetShellCount();
		const size_t oneShots = race.Audio().GetOneShotCount();
		bool isHit = false;
		for (int step = 0; step < 300 && false == isHit; ++step)
		{
			// Held at the speed of the case until the wall takes it.
			if (race.PhysicsCar().GetPosition().z > -5.0f)
			{
				race.PhysicsCar().SetVelocity(Vector3(0.0f, 0.0f, -test.mph / kMph));
			}
			race.Step();
			// The wall stops the car and pushes it back.
			isHit = race.PhysicsCar().GetPosition().z < -5.0f && race.PhysicsCar().GetVelocity().z > -0.01f;
		}
		ASSERT_TRUE(isHit) << test.mph;
		race.Steps(5);
		if (true == test.isHard)
		{
			ASSERT_LT(oneShots, race.Audio().GetOneShotCount()) << test.mph;
			EXPECT_TRUE(HandleIs(race.Audio().GetOneShot(oneShots), "data/audio/contact_wall_hard.wav")) << test.mph;
			EXPECT_EQ(shells - 1, race.Car().GetShellCount()) << test.mph;
		}
		else
		{
			// The light knock is one controller for the whole process: the first knock plays it as a one-shot,
			// later ones replay that controller. Either way no hard knock and no shell.
			for (size_t index = oneShots; index < race.Audio().GetOneShotCount(); ++index)
			{
				EXPECT_TRUE(HandleIs(race.Audio().GetOneShot(index), "data/audio/contact_wall_light.wav")) << test.mph;
			}
			EXPECT_EQ(shells, race.Car().GetShellCount()) << test.mph;
		}
	}
}

TEST(RacecarEntityTest, OilThrottleCutFinishAndTheResetButton)
{
	Race race;
	ASSERT_TRUE(race.IsReady());
	StartRun(race);
	race.Controller().SetThrottle(1.0f);

	// On oil above 5 mph: the sideways speed stays, the drive is a quarter, every wheel on the ground marks.
	race.Car().SetOilTime(Quorvel::Game::GameTimer(500));
	race.PhysicsCar().SetVelocity(Vector3(1.0f, 0.0f, -5.0f));
	const Vector3 oil = StepChange(race);
	EXPECT_NEAR(0.0f, oil.x, 1e-4f);
	EXPECT_NEAR(0.025f, Ahead(race, oil), 1e-5f);
	for (size_t wheel = 0; wheel < 4; ++wheel)
	{
		EXPECT_EQ(2u, race.Car().GetWheel(wheel).mOilMarks.GetPointCount()) << wheel;
	}
	race.Car().SetOilTime(Quorvel::Game::GameTimer(0));

	// A throttle cut above 5 mph: no drive and 1.2 a second off the speed.
	race.Car().SetThrottleCutTime(Quorvel::Game::GameTimer(500));
	race.PhysicsCar().SetVelocity(Vector3(0.0f, 0.0f, -5.0f));
	EXPECT_NEAR(5.0f * 0.012f, Ahead(race, StepChange(race)) * -1.0f, 1e-4f);
	race.Car().SetThrottleCutTime(Quorvel::Game::GameTimer(0));

	// Finished: the controller is ignored and 6.995 a second comes off.
	race.Car().SetFinished();
	const uint32_t raceTime = race.Car().GetRaceTime().GetMilliseconds();
	race.PhysicsCar().SetVelocity(Vector3(0.0f, 0.0f, -5.0f));
	EXPECT_NEAR(-5.0f * 0.06995f, Ahead(race, StepChange(race)), 1e-4f);
	EXPECT_EQ(raceTime, race.Car().GetRaceTime().GetMilliseconds());
}

namespace
{
	// Holds the buttons the test gives it.
	class ButtonController : public Gridwell::RacecarControllerInterface
	{
	public:
		uint32_t mNextButtons = 0;

	protected:
		void OnUpdate(void) override { mButtons = mNextButtons; }
	};
}

TEST(RacecarEntityTest, TheResetButtonRaisesTheRequestOnceWhenItGoesDown)
{
	Race race;
	ASSERT_TRUE(race.IsReady());
	race.PlaceAndSettle(5);
	ButtonController* buttons = new ButtonController();
	std::unique_ptr<Gridwell::RacecarControllerInterface> controller(buttons);
	race.PhysicsCar().SwapController(controller);

	buttons->mNextButtons = 1;
	race.Step();
	EXPECT_FALSE(race.Car().IsResetRequested());
	buttons->mNextButtons = 4 | 1;
	race.Step();
	EXPECT_TRUE(race.Car().IsResetRequested());
	race.Steps(20);
	EXPECT_TRUE(race.Car().IsResetRequested());
	race.Car().ResetToTransform(Matrix4());
	EXPECT_FALSE(race.Car().IsResetRequested());
	// Still held after the reset: no new request; released and pressed again: one.
	race.Steps(5);
	EXPECT_FALSE(race.Car().IsResetRequested());
	buttons->mNextButtons = 0;
	race.Step();
	buttons->mNextButtons = 4;
	race.Car().UpdateController();
	EXPECT_TRUE(race.Car().IsResetRequested());
}

TEST(RacecarEntityTest, UpsideDownForFiveSecondsCostsAShellAndStandsTheCarUp)
{
	Race race;
	ASSERT_TRUE(race.IsReady());
	race.PlaceAndSettle(50);
	// On its roof, facing +X.
	Matrix4 roof = Matrix4::CreateRotationZ(3.1415927f) * Matrix4::CreateRotationY(1.5707964f);
	roof.SetPosition(0.0f, 0.6f, 0.0f);
	race.PhysicsCar().SetTransform(roof);
	race.Steps(60);
	ASSERT_GT(race.Car().GetUpsideDownTime().GetMilliseconds(), 0u);
	ASSERT_EQ(3, race.Car().GetShellCount());
	int steps = 60;
	while (3 == race.Car().GetShellCount() && steps < 1000)
	{
		race.Step();
		++steps;
	}
	EXPECT_NEAR(500, steps, 30);
	EXPECT_EQ(2, race.Car().GetShellCount());
	EXPECT_EQ(0u, race.Car().GetUpsideDownTime().GetMilliseconds());
	const Matrix4& upright = race.PhysicsCar().GetTransform();
	EXPECT_GT(upright[5], 0.9f);
}

TEST(RacecarEntityTest, TippedPastTheLimitWithOneWheelDownCountsAsUpsideDown)
{
	// Rolled onto its side high above the plane, the suspension rays run nearly level and find only the small
	// patches of track put across the rays of the chosen wheels. The car is held in place every step.
	const struct
	{
		float degrees;
		std::vector<size_t> wheels;
		bool isUpsideDown;
	} cases[] = {
		{ 80.0f, { 0 }, true },
		{ 80.0f, { 0, 2 }, false },
		{ 80.0f, { 1, 3 }, false },
		{ 70.0f, { 0 }, false },
	};
	for (const auto& test : cases)
	{
		SCOPED_TRACE(std::to_string(test.degrees) + " degrees, " + std::to_string(test.wheels.size()) + " wheels down");
		Race tipped;
		ASSERT_TRUE(tipped.IsReady());
		Matrix4 transform = Matrix4::CreateRotationZ(test.degrees * 3.1415927f / 180.0f);
		transform.SetPosition(0.0f, 5.0f, 0.0f);
		const auto hold = [&tipped, &transform](void) {
			tipped.PhysicsCar().SetTransform(transform);
			tipped.PhysicsCar().SetVelocity(Vector3());
			tipped.PhysicsCar().SetAngularVelocity(Vector3());
		};
		// A few held steps first, so the wheels' transforms the patches are placed from have settled.
		for (int step = 0; step < 3; ++step)
		{
			hold();
			tipped.Step();
		}
		const Vector3 down = Vector3(transform[4], transform[5], transform[6]) * -1.0f;
		const Vector3 across(transform[0], transform[1], transform[2]);
		const Vector3 along(transform[8], transform[9], transform[10]);
		for (size_t wheel : test.wheels)
		{
			const Vector3 centre = tipped.PhysicsCar().GetWheelTransform(wheel).GetPosition() + down * 0.08f;
			tipped.AddWall({ centre - across * 0.2f - along * 0.2f, centre + across * 0.2f - along * 0.2f,
				centre + across * 0.2f + along * 0.2f, centre - across * 0.2f + along * 0.2f });
		}
		for (int step = 0; step < 20; ++step)
		{
			hold();
			tipped.Step();
		}
		EXPECT_EQ(static_cast<int>(test.wheels.size()), tipped.PhysicsCar().GetWheelContactCount());
		const uint32_t before = tipped.Car().GetUpsideDownTime().GetMilliseconds();
		hold();
		tipped.Step();
		if (true == test.isUpsideDown)
		{
			EXPECT_GE(before, 180u);
			EXPECT_EQ(before + 10, tipped.Car().GetUpsideDownTime().GetMilliseconds());
		}
		else
		{
			EXPECT_EQ(0u, before);
			EXPECT_EQ(0u, tipped.Car().GetUpsideDownTime().GetMilliseconds());
		}
	}
}

TEST(RacecarEntityTest, TheCarSlidesFor490MillisecondsAfterItLastTouchedOil)
{
	Race race;
	ASSERT_TRUE(race.IsReady());
	StartRun(race);
	Physics::PhysicalEntity oil("OilSpillEntity");

	// Driving sideways at 5 units a second: a sliding step keeps the sideways speed, a gripping one takes 0.3 off.
	const auto slidingSteps = [&race](void) {
		int steps = 0;
		for (int step = 0; step < 100; ++step)
		{
			race.PhysicsCar().SetVelocity(Vector3(1.0f, 0.0f, -5.0f));
			if (std::fabs(StepChange(race).x) > 1e-4f)
			{
				break;
			}
			++steps;
		}
		return steps;
	};
	EXPECT_EQ(0, slidingSteps()) << "no oil, full grip";

	// Touched in a step's contact pass: the oil time is 500 ms and each step takes 10 ms off before it acts.
	race.Car().OnCollide(oil);
	EXPECT_EQ(49, slidingSteps());

	// Each further touch starts the half second again.
	race.Car().OnCollide(oil);
	for (int step = 0; step < 20; ++step)
	{
		race.PhysicsCar().SetVelocity(Vector3(1.0f, 0.0f, -5.0f));
		StepChange(race);
	}
	race.Car().OnCollide(oil);
	EXPECT_EQ(49, slidingSteps());
}
