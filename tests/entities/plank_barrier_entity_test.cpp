/*
 * Tests two track hazards, each placed into a HazardRace from its mesh definition. A double plank
 * barrier, struck once by the car, breaks into four flying debris entities, then hides and leaves
 * the physics world until the track objects are reset. A moving blocker swings along the X axis of
 * its placement.
 */
#include "hazard_test_scene.h"

#include "entities/moving_blocker_entity.h"
#include "entities/plank_barrier_entity.h"
#include "physics/physical_object.h"

#include <gtest/gtest.h>

#include <cmath>

using HazardTestScene::HazardRace;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

TEST(PlankBarrierEntityTest, CarBreaksADoubleBarrierIntoFourPiecesOnce)
{
	HazardRace race;
	race.Race().PlaceAndSettle(50);
	const TrackObjectDefinition definition = race.Definition("plank_barrier_double.msh");
	std::shared_ptr<PlankBarrierEntity> barrier = race.Place(std::make_shared<PlankBarrierEntity>(
																 Matrix4::CreateTranslation(0.0f, 0.0f, -4.0f), definition.mCenterOfMassOffset, 1),
		"plank_barrier_double.msh",
		Matrix4::CreateTranslation(0.0f, 0.0f, -4.0f));
	race.Steps(5);
	ASSERT_FALSE(barrier->IsBroken()); //resting on the road

	// The car is held at 6 units a second towards -Z every step so it reaches the barrier at -4;
	// the loop stops at the first break or after 100 steps.
	for (int step = 0; step < 100 && false == barrier->IsBroken(); ++step)
	{
		race.Race().PhysicsCar().SetVelocity(Vector3(0.0f, 0.0f, -6.0f));
		race.Step();
	}
	ASSERT_TRUE(barrier->IsBroken());
	EXPECT_EQ(4u, race.CountEntities("FlyingDebrisEntity"));
	EXPECT_FALSE(barrier->GetGraphic().IsVisible());
	EXPECT_FALSE(barrier->GetBody()->IsInWorld());
	// A second BreakApart on a broken barrier must add no debris; the count stays at four.
	barrier->BreakApart();
	EXPECT_EQ(4u, race.CountEntities("FlyingDebrisEntity"));

	// A reset puts the barrier back whole, visible and in the world.
	race.Racetrack().ResetTrackObjects();
	EXPECT_FALSE(barrier->IsBroken());
	EXPECT_TRUE(barrier->GetGraphic().IsVisible());
	EXPECT_TRUE(barrier->GetBody()->IsInWorld());
}

TEST(MovingBlockerEntityTest, SwingsAlongItsPlacementsXAxis)
{
	HazardRace race;
	race.PlaceCar(Vector3(0.0f, 0.0f, 60.0f));
	const TrackObjectDefinition definition = race.Definition("blocker.msh");
	Matrix4 placement = Matrix4::CreateRotationY(0.5f);
	placement.SetPosition(3.0f, 0.6f, -10.0f);
	std::shared_ptr<MovingBlockerEntity> blocker = race.Place(std::make_shared<MovingBlockerEntity>(placement,
																  definition.mCenterOfMassOffset),
		"blocker.msh", placement);
	race.Racetrack().ResetTrackObjects();
	EXPECT_EQ(placement.GetBasis(0), blocker->GetDirection());

	race.Step();
	const Vector3 moved = blocker->GetBody()->GetTransform().GetPosition() - placement.GetPosition();
	// After one step the offset along the placement's X axis is 5 sin(0.01): a swing of reach 5
	// whose phase gains 0.01 a step.
	EXPECT_NEAR(5.0f * std::sin(0.01f), moved * placement.GetBasis(0), 1e-4f);
	// With 157 steps in all the phase is 1.57, close to pi/2, so the blocker sits near its full
	// reach of 5.
	race.Steps(156);
	const Vector3 far = blocker->GetBody()->GetTransform().GetPosition() - placement.GetPosition();
	EXPECT_NEAR(5.0f, far * placement.GetBasis(0), 1e-3f);
}
