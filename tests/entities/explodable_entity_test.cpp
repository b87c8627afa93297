/*
 * Places exploding barrels and a nuclear bomb on a HazardRace and checks their blasts: a barrel
 * the car drives into explodes once, costs a shell, plays a sound, shakes the camera, leaves, and
 * comes back whole on reset; a blast sets off a barrel within its radius after half a second; the
 * bomb takes every shell from a car 3.5 away.
 */
#include "hazard_test_scene.h"

#include "core/camera_shake.h"
#include "entities/exploding_barrel_entity.h"
#include "entities/explosion_entity.h"
#include "entities/nuclear_bomb_entity.h"
#include "entities/stick_of_tnt_entity.h"
#include "physics/physical_object.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>

using HazardTestScene::HazardRace;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	// The barrel is built and placed with the same translation, so entity and body start together.
	std::shared_ptr<ExplodingBarrel> PlaceBarrel(HazardRace& race, const Vector3& position)
	{
		const TrackObjectDefinition definition = race.Definition("exploding_barrel.msh");
		return race.Place(std::make_shared<ExplodingBarrel>(Matrix4::CreateTranslation(position), definition.mCenterOfMassOffset),
			"exploding_barrel.msh", Matrix4::CreateTranslation(position));
	}
}

TEST(ExplodableEntityTest, BarrelTouchedByTheCarExplodesOnceCostingAShellWithSoundAndShake)
{
	HazardRace race;
	race.Race().PlaceAndSettle(50);
	std::shared_ptr<ExplodingBarrel> barrel = PlaceBarrel(race, Vector3(0.0f, 0.0f, -3.0f));
	race.Steps(5);
	ASSERT_FALSE(barrel->HasExploded()); //resting on the road is no reason to explode
	// Cleared so the positive remaining shake checked below comes from this explosion.
	theCameraShake.Reset();
	const size_t soundsBefore = race.Race().Audio().GetOneShotCount();
	ReportRecorder reports;

	// The velocity is set again each step so the car keeps pushing at 6 toward -Z until contact,
	// for at most 100 steps.
	for (int step = 0; step < 100 && false == barrel->HasExploded(); ++step)
	{
		race.Race().PhysicsCar().SetVelocity(Vector3(0.0f, 0.0f, -6.0f));
		race.Step();
	}
	ASSERT_TRUE(barrel->HasExploded());
	EXPECT_TRUE(reports.Messages().empty());
	EXPECT_EQ(2, race.Car().GetShellCount());
	EXPECT_FALSE(barrel->GetGraphic().IsVisible());
	EXPECT_FALSE(barrel->IsCollidable());
	EXPECT_FALSE(barrel->GetBody()->IsInWorld());
	EXPECT_EQ(1u, race.CountEntities("ExplosionEntity"));
	EXPECT_GT(race.Race().Audio().GetOneShotCount(), soundsBefore);
	EXPECT_GT(theCameraShake.GetRemaining(), 0.0f);
	// The chain timer reads 500 ms at the blast, the half second the chain test waits for.
	EXPECT_EQ(500u, barrel->GetChainTimer().GetMilliseconds());

	// A second explosion of the same barrel does nothing.
	barrel->Explode();
	EXPECT_EQ(1u, race.CountEntities("ExplosionEntity"));

	// The blast stays at least a second and until its particles are gone (they age with the frames), then leaves.
	for (int step = 0; step < 99; ++step)
	{
		race.Step();
		race.Manager().Update(0.01f);
	}
	// After 99 frames of 0.01 s, 0.99 s, the blast is still there.
	EXPECT_EQ(1u, race.CountEntities("ExplosionEntity"));
	// Bounded at 2000 steps, 20 s, so a blast that never leaves fails instead of hanging.
	for (int step = 0; step < 2000 && 0 != race.CountEntities("ExplosionEntity"); ++step)
	{
		race.Step();
		race.Manager().Update(0.01f);
	}
	EXPECT_EQ(0u, race.CountEntities("ExplosionEntity"));

	// A restart makes it whole again, the chain timer cleared.
	race.Racetrack().ResetTrackObjects();
	EXPECT_FALSE(barrel->HasExploded());
	EXPECT_TRUE(barrel->GetGraphic().IsVisible());
	EXPECT_TRUE(barrel->IsCollidable());
	EXPECT_TRUE(barrel->GetBody()->IsInWorld());
	EXPECT_EQ(0u, barrel->GetChainTimer().GetMilliseconds());
}

TEST(ExplodableEntityTest, BarrelChainReachesOnlyWithinItsRadiusAfterHalfASecond)
{
	HazardRace race;
	race.PlaceCar(Vector3(0.0f, 0.0f, 60.0f));
	std::shared_ptr<ExplodingBarrel> first = PlaceBarrel(race, Vector3(0.0f, 0.0f, 0.0f));
	// Neighbours at 3.4 and 3.6 put the chain radius between them.
	std::shared_ptr<ExplodingBarrel> near = PlaceBarrel(race, Vector3(3.4f, 0.0f, 0.0f));
	std::shared_ptr<ExplodingBarrel> far = PlaceBarrel(race, Vector3(-3.6f, 0.0f, 0.0f));
	race.Steps(2);
	first->Explode();
	// 49 steps is 0.49 s, just short of the half second.
	race.Steps(49);
	EXPECT_FALSE(near->HasExploded());
	race.Step();
	EXPECT_TRUE(near->HasExploded());
	EXPECT_FALSE(far->HasExploded());
	EXPECT_EQ(3, race.Car().GetShellCount()); //the car is far away
}

TEST(ExplodableEntityTest, NuclearBombWrecksACarWithinFour)
{
	HazardRace race;
	race.Race().PlaceAndSettle(30);
	const TrackObjectDefinition definition = race.Definition("nuclear_bomb.msh");
	std::shared_ptr<NuclearBombEntity> bomb = race.Place(std::make_shared<NuclearBombEntity>(
															 Matrix4::CreateTranslation(0.0f, 0.0f, -3.5f), definition.mCenterOfMassOffset),
		"nuclear_bomb.msh",
		Matrix4::CreateTranslation(0.0f, 0.0f, -3.5f));
	race.Step();
	bomb->Explode();
	// The bomb acts on Explode itself, with no step, leaving a car 3.5 away none of its 3 shells.
	EXPECT_EQ(0, race.Car().GetShellCount());
}
