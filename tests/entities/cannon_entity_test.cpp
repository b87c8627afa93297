/*
 * Drives cannon and rocket hazards inside a HazardRace and checks what they do: whether the cannon
 * fires for a car at chosen offsets, that it fires and logs once, how its ball flies and then
 * drops, how the rocket launcher reloads, and how a rocket's speed and height change in flight.
 * Each race step is 0.01 s, so 530 steps is 5.3 s. ResetTrackObjects followed by a step is how
 * restarts are checked to clear spawned projectiles.
 */
#include "hazard_test_scene.h"

#include "entities/cannon_ball_entity.h"
#include "entities/cannon_entity.h"
#include "entities/rocket_entity.h"
#include "entities/rocket_launcher_entity.h"
#include "physics/physical_object.h"
#include "quorvel/core/qv_debug.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>

#include <cmath>

using HazardTestScene::HazardRace;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	// A cannon at the origin aiming along +Z, its box's centre half its height up.
	std::shared_ptr<CannonEntity> PlaceCannon(HazardRace& race)
	{
		const TrackObjectDefinition definition = race.Definition("cannon.msh");
		return race.Place(std::make_shared<CannonEntity>(Matrix4(), definition.mCenterOfMassOffset), "cannon.msh", Matrix4());
	}
}

TEST(CannonEntityTest, FiresOnlyAtACarInsideItsRange)
{
	struct Case
	{
		const char* name;
		Vector3 car; //relative to the cannon's body centre
		bool fires;
	};
	// The case "36 degrees off" puts the car 20 away, closer than the 24.9 that fires, turned 36
	// degrees about Y from +Z: x = 20 * sin36 ≈ 11.76, z = 20 * cos36 ≈ 16.18, so only the angle
	// can keep the cannon from firing.
	const float cos36 = std::cos(36.0f * 3.14159265f / 180.0f);
	const float sin36 = std::sin(36.0f * 3.14159265f / 180.0f);
	const std::vector<Case> cases = {
		{ "on the axis at 24.9", Vector3(0.0f, 0.0f, 24.9f), true },
		{ "on the axis at 25.1", Vector3(0.0f, 0.0f, 25.1f), false },
		{ "36 degrees off", Vector3(20.0f * sin36, 0.0f, 20.0f * cos36), false },
		{ "2.1 above", Vector3(0.0f, 2.1f, 10.0f), false },
		{ "behind", Vector3(0.0f, 0.0f, -10.0f), false },
	};
	for (const Case& testCase : cases)
	{
		SCOPED_TRACE(testCase.name);
		// A new race per case, so a ball or fired state from one case cannot leak into the next.
		HazardRace race;
		std::shared_ptr<CannonEntity> cannon = PlaceCannon(race);
		race.Step(); //the entity transform follows the body: its centre
		const Vector3 centre = cannon->GetTransform().GetPosition();
		ReportRecorder reports;
		// The car is held where the case puts it while the cannon looks.
		race.Car().SetTransform(Matrix4::CreateTranslation(centre + testCase.car));
		// One direct look without a physics step, so the car cannot roll away from the case's
		// offset before the check.
		cannon->OnSimulate();
		EXPECT_EQ(testCase.fires, cannon->HasFired());
		EXPECT_EQ(testCase.fires ? 1u : 0u, race.CountEntities("CannonBall"));
		EXPECT_TRUE(reports.Messages().empty());
	}
}

TEST(CannonEntityTest, FiresOnceLogsOnceAndTheBallFliesStraightForFiveSeconds)
{
	HazardRace race;
	std::shared_ptr<CannonEntity> cannon = PlaceCannon(race);
	// Starting the car at 40, past the 25 limit the first test brackets, keeps the settling step
	// from firing before the log file is open.
	race.PlaceCar(Vector3(0.0f, 0.0f, 40.0f));
	race.Step();
	const std::string logPath = race.Race().Directory() + "log.txt";
	Quorvel::Core::Debug::OpenLogFile(logPath);
	const Vector3 centre = cannon->GetTransform().GetPosition();
	race.Car().SetTransform(Matrix4::CreateTranslation(centre + Vector3(0.0f, 0.0f, 10.0f)));
	// Two looks and a direct Fire with the car in range: the log and ball count below expect only
	// the first to take effect.
	cannon->OnSimulate();
	cannon->OnSimulate();
	cannon->Fire();
	Quorvel::Core::Debug::CloseLogFile();
	const std::string log = TestSupport::ReadWholeFile(logPath);
	const size_t line = log.find("Cannon Has Fired: BOOOOOOOOOM!\n");
	EXPECT_NE(std::string::npos, line);
	// Searching again from just past the first match shows the message was written once.
	EXPECT_EQ(std::string::npos, log.find("Cannon Has Fired", line + 1));
	ASSERT_EQ(1u, race.CountEntities("CannonBall"));

	CannonBallEntity* ball = static_cast<CannonBallEntity*>(race.Manager().GetEntitiesByType("CannonBall").front());
	// The ball starts 1 ahead of the body centre along +Z and moves at 5 per second along +Z.
	EXPECT_EQ(centre + Vector3(0.0f, 0.0f, 1.0f), ball->GetBody()->GetTransform().GetPosition());
	EXPECT_EQ(Vector3(0.0f, 0.0f, 5.0f), ball->GetBody()->GetLinearVelocity());
	race.Steps(200);
	// Element 13 is the Y translation: after 2 s at a gravity factor of zero the ball still flies
	// at the centre's height.
	EXPECT_NEAR(centre.y, ball->GetBody()->GetTransform()[13], 1e-3f);
	EXPECT_FLOAT_EQ(0.0f, ball->GetGravityFactor());
	race.Steps(300);
	EXPECT_FALSE(ball->HasHit());
	EXPECT_FLOAT_EQ(0.0f, ball->GetGravityFactor());
	race.Steps(30); //5.3 s: gravity ramping in, the ball not yet down on the road
	EXPECT_FALSE(ball->HasHit());
	// 0.3 s after the five-second flat flight the gravity factor reads 0.3.
	EXPECT_NEAR(0.3f, ball->GetGravityFactor(), 1e-5f);
	race.Steps(100); //down on the road by now: full gravity
	EXPECT_TRUE(ball->HasHit());
	EXPECT_FLOAT_EQ(1.0f, ball->GetGravityFactor());

	// A restart takes the ball away and readies the cannon.
	race.Racetrack().ResetTrackObjects();
	race.Step();
	EXPECT_EQ(0u, race.CountEntities("CannonBall"));
	EXPECT_FALSE(cannon->HasFired());
}

TEST(RocketEntityTest, LauncherFiresAtTheStartAndEveryFiveSecondsWithNoCarNear)
{
	HazardRace race;
	// A car 80 away leaves every launch here to the timer alone.
	race.PlaceCar(Vector3(0.0f, 0.0f, 80.0f));
	const TrackObjectDefinition definition = race.Definition("rocket_base.msh");
	std::shared_ptr<RocketLauncherEntity> launcher = race.Place(std::make_shared<RocketLauncherEntity>(Matrix4(),
																	definition.mCenterOfMassOffset),
		"rocket_base.msh", Matrix4());
	ReportRecorder reports;
	race.Step();
	EXPECT_TRUE(launcher->HasFired());
	// The rocket shown on the launcher hides while one is in flight.
	EXPECT_FALSE(launcher->GetLoadedRocket().IsVisible());
	EXPECT_EQ(1u, race.CountEntities("RocketEntity"));
	// 498 more steps bring the race to 4.99 s, one step short of the reload.
	race.Steps(498);
	EXPECT_TRUE(launcher->HasFired());
	race.Step(); //5.0 s: reloaded
	EXPECT_FALSE(launcher->HasFired());
	EXPECT_TRUE(launcher->GetLoadedRocket().IsVisible());
	race.Step();
	EXPECT_TRUE(launcher->HasFired());
	EXPECT_TRUE(reports.Messages().empty());

	race.Racetrack().ResetTrackObjects();
	race.Step();
	EXPECT_EQ(1u, race.CountEntities("RocketEntity")); //the old ones are gone; the launcher fired anew
}

TEST(RocketEntityTest, RocketSpeedsUpSinksAndFliesLevel)
{
	HazardRace race;
	race.PlaceCar(Vector3(0.0f, 0.0f, 80.0f));
	// Launched in the open along +Z (the launch transform's Y axis), 1.5 up.
	const Matrix4 launch(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f, 1.5f, 0.0f, 1.0f);
	RocketEntity* rocket = new RocketEntity(launch);
	// The rocket already moves at 8 when constructed, before the manager or a step has touched it.
	EXPECT_NEAR(8.0f, rocket->GetBody()->GetLinearVelocity().Magnitude(), 1e-4f);
	race.Manager().AddEntity(rocket);
	race.Step();
	EXPECT_NEAR(0.25f, rocket->GetBody()->GetLinearVelocity().Magnitude(), 1e-3f); //its first guided step
	EXPECT_NEAR(1.0f, rocket->GetBody()->GetLinearVelocity().GetNormalized().z, 1e-4f);
	// Steps until half a second of the rocket's own flight time has passed.
	while (rocket->GetFlightTime().GetMilliseconds() < 500)
	{
		race.Step();
	}
	EXPECT_NEAR(6.0f, rocket->GetBody()->GetLinearVelocity().Magnitude(), 1e-3f);
	// Height 1.5 less 0.35 * 0.5 = 1.325: the rocket sank 0.175 in that half second.
	EXPECT_NEAR(1.5f - 0.35f * 0.5f, rocket->GetBody()->GetTransform()[13], 1e-3f);
	race.Steps(100);
	EXPECT_NEAR(8.0f, rocket->GetBody()->GetLinearVelocity().Magnitude(), 0.01f);
	EXPECT_FALSE(rocket->HasExploded());
	rocket->Explode();
	race.Steps(2);
	EXPECT_EQ(0u, race.CountEntities("RocketEntity"));
	// The car, 80 away, keeps its 3 shells.
	EXPECT_EQ(3, race.Car().GetShellCount());
}
