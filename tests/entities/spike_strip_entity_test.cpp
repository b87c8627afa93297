/*
 * Checks the spike strip and oil spill hazards in a small race scene. Each hazard is handed to the
 * race together with its mesh name and transform, and the track objects are then reset as at a
 * race start before any stepping. The first test times a toggling strip against a fixed one and
 * counts one-shot sounds for each change. The second drives the car across a strip and then an oil
 * spill, and watches its shell count and oil timer.
 */
#include "hazard_test_scene.h"

#include "entities/oil_spill_entity.h"
#include "entities/spike_strip_entity.h"
#include "physics/physical_trigger.h"

#include <gtest/gtest.h>

using HazardTestScene::HazardRace;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

TEST(SpikeStripEntityTest, TimedStripRaisesAndLowersEveryOneAndAHalfSeconds)
{
	HazardRace race;
	race.PlaceCar(Vector3(0.0f, 0.0f, 40.0f));
	const TrackObjectDefinition definition = race.Definition("timed_spike_strip.msh");
	std::shared_ptr<SpikeStripEntity> timed = race.Place(std::make_shared<SpikeStripEntity>(Matrix4::CreateTranslation(0.0f, 0.0f, 30.0f),
															 definition.mCenterOfMassOffset, true),
		"timed_spike_strip.msh", Matrix4::CreateTranslation(0.0f, 0.0f, 30.0f));
	std::shared_ptr<SpikeStripEntity> fixed = race.Place(std::make_shared<SpikeStripEntity>(Matrix4::CreateTranslation(5.0f, 0.0f, 30.0f),
															 definition.mCenterOfMassOffset, false),
		"spike_strip.msh", Matrix4::CreateTranslation(5.0f, 0.0f, 30.0f));
	// The step counts below are measured from this reset, so it has to come after both strips are
	// placed.
	race.Racetrack().ResetTrackObjects(); //a race start

	// A baseline, so one-shots played while setting up are not counted; each raise or lower of the
	// timed strip must add exactly one.
	const size_t sounds = race.Race().Audio().GetOneShotCount();
	// At 10 ms a step, 149 steps leave the timed strip just short of its 1.5 s toggle, and the
	// 150th crosses it.
	race.Steps(149);
	EXPECT_FALSE(timed->AreSpikesRaised());
	EXPECT_FALSE(timed->IsCollidable());
	race.Step(); //1.5 s
	EXPECT_TRUE(timed->AreSpikesRaised());
	EXPECT_TRUE(timed->IsCollidable());
	EXPECT_EQ(sounds + 1, race.Race().Audio().GetOneShotCount());
	race.Steps(150); //3.0 s
	EXPECT_FALSE(timed->AreSpikesRaised());
	EXPECT_FALSE(timed->IsCollidable());
	EXPECT_EQ(sounds + 2, race.Race().Audio().GetOneShotCount());

	// The fixed strip is collidable from the start while reporting its spikes as lowered, so its
	// collision does not follow the spike state the way the timed strip's does.
	EXPECT_TRUE(fixed->IsCollidable());
	EXPECT_FALSE(fixed->AreSpikesRaised());
}

TEST(SpikeStripEntityTest, SpikesCostAShellAndOilMakesTheCarSlide)
{
	HazardRace race;
	race.Race().PlaceAndSettle(50);
	const TrackObjectDefinition spikes = race.Definition("spike_strip.msh");
	race.Place(std::make_shared<SpikeStripEntity>(Matrix4::CreateTranslation(0.0f, 0.0f, -4.0f), spikes.mCenterOfMassOffset, false),
		"spike_strip.msh", Matrix4::CreateTranslation(0.0f, 0.0f, -4.0f));
	std::shared_ptr<OilSpillEntity> oil = race.Place(std::make_shared<OilSpillEntity>(Matrix4::CreateTranslation(0.0f, 0.0f, -12.0f)),
		"oil_spill.msh", Matrix4::CreateTranslation(0.0f, 0.0f, -12.0f));
	// Oil ignores its definition's offset: the trigger sits at the placement.
	EXPECT_EQ(Vector3(0.0f, 0.0f, -12.0f), oil->GetTrigger()->GetTransform().GetPosition());

	bool sawOil = false;
	for (int step = 0; step < 300; ++step)
	{
		// The velocity is set again before every step so the car keeps moving toward -z at 6 units
		// per second, whatever the spikes or oil do to it.
		race.Race().PhysicsCar().SetVelocity(Vector3(0.0f, 0.0f, -6.0f));
		race.Step();
		// Latches true at the first step where the car's oil timer is non-zero.
		sawOil = sawOil || false == race.Car().GetOilTime().IsZero();
		// Until z = -8 the car has not reached the oil at -12, so no oil time may appear yet;
		// between -8 and -9 it has crossed the spikes at -4 and must be down to 2 shells.
		if (race.Race().PhysicsCar().GetPosition().z > -8.0f)
		{
			EXPECT_FALSE(sawOil);
		}
		else if (race.Race().PhysicsCar().GetPosition().z > -9.0f)
		{
			EXPECT_EQ(2, race.Car().GetShellCount()); //over the spikes, not yet on the oil
		}
	}
	EXPECT_TRUE(sawOil);
}
