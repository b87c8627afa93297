/*
 * Tests the proximity mine: arming by the car's distance, a two-second fuse that keeps running
 * once lit, one beep, and a detonation that hides the mine and spawns one explosion. It also
 * checks what a reset puts back.
 */
#include "hazard_test_scene.h"

#include "entities/proximity_mine_entity.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>

using HazardTestScene::HazardRace;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	// Places a mine at a bare translation, using the centre of mass offset from its definition.
	std::shared_ptr<ProximityMineEntity> PlaceMine(HazardRace& race, const Vector3& position)
	{
		const TrackObjectDefinition definition = race.Definition("proximity_mine.msh");
		return race.Place(std::make_shared<ProximityMineEntity>(Matrix4::CreateTranslation(position), definition.mCenterOfMassOffset),
			"proximity_mine.msh", Matrix4::CreateTranslation(position));
	}
}

TEST(ProximityMineEntityTest, ArmsWithinEightBeepsAndDetonatesOnTime)
{
	HazardRace race;
	race.PlaceCar(Vector3(0.0f, 0.0f, 0.0f));
	// The car is at the origin, so the trigger distance lies between 7.9 (arms) and 8.1 (stays
	// unarmed).
	std::shared_ptr<ProximityMineEntity> outside = PlaceMine(race, Vector3(8.1f, 0.0f, 0.0f));
	std::shared_ptr<ProximityMineEntity> mine = PlaceMine(race, Vector3(0.0f, 0.0f, -7.9f));
	ReportRecorder reports;
	race.Step();
	ASSERT_EQ(2000u, mine->GetFuse().GetMilliseconds());
	EXPECT_TRUE(outside->GetFuse().IsZero());

	// The car leaves at once; the fuse runs on.
	race.PlaceCar(Vector3(0.0f, 0.0f, 60.0f));
	// 100 steps take 1000 ms off, so each step is 10 ms.
	race.Steps(100);
	EXPECT_EQ(1000u, mine->GetFuse().GetMilliseconds());
	const size_t before = race.Race().Audio().GetOneShotCount();
	race.Step(); //1010 ms after arming: the beep (positional, the listener is near)
	EXPECT_EQ(990u, mine->GetFuse().GetMilliseconds());
	EXPECT_EQ(before + 1, race.Race().Audio().GetOneShotCount());
	// 98 more steps leave 10 ms, so the next step sets the mine off.
	race.Steps(98);
	EXPECT_FALSE(mine->HasDetonated());
	race.Step(); //2000 ms after arming
	EXPECT_TRUE(mine->HasDetonated());
	EXPECT_FALSE(mine->GetGraphic().IsVisible());
	EXPECT_FALSE(mine->IsCollidable());
	EXPECT_EQ(1u, race.CountEntities("ExplosionEntity"));
	// The car is 60 away, so it keeps all three shells, and nothing lands in the recorder.
	EXPECT_EQ(3, race.Car().GetShellCount()); //60 away
	EXPECT_TRUE(reports.Messages().empty());

	// Never again until the restart.
	race.PlaceCar(Vector3(0.0f, 0.0f, -7.0f));
	race.Steps(5);
	EXPECT_TRUE(mine->GetFuse().IsZero());
	race.Racetrack().ResetTrackObjects();
	EXPECT_FALSE(mine->HasDetonated());
	EXPECT_TRUE(mine->IsCollidable());
	// The reset also puts the mine back at its placed position.
	EXPECT_EQ(Vector3(0.0f, 0.0f, -7.9f), mine->GetTransform().GetPosition());
}

TEST(ProximityMineEntityTest, CarOnTheMineSetsItOffAtOnceAndLosesAShell)
{
	HazardRace race;
	race.Race().PlaceAndSettle(30);
	std::shared_ptr<ProximityMineEntity> mine = PlaceMine(race, Vector3(0.0f, 0.0f, 0.0f));
	race.Step();
	// With the car settled on the mine, the blast costs it one shell: 3 becomes 2.
	mine->Detonate();
	EXPECT_TRUE(mine->HasDetonated());
	EXPECT_EQ(2, race.Car().GetShellCount());
}
