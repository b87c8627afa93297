// A race's steady fixed step and frame allocate nothing: they run 100 times a second and once per displayed frame
// for the whole race. (This file holds the program's counting operator new.)

#include "scenes/gameplay_scene_fixture.h"

#include "support/allocation_counter.h"

#include <gtest/gtest.h>

TEST_F(GameplaySceneTest, ASteadyStepAndFrameOfARunAllocateNothing)
{
	OpenRace(1);
	StartRun();
	// Once through everything a run touches (sounds, the ghost's playback, the display's texts), then counted.
	for (int frame = 0; frame < 30; ++frame)
	{
		Steps(2);
		mScene->OnUpdate(0.02f);
	}

	TestSupport::CountedAllocations steps;
	Steps(100);
	steps.Stop();
	EXPECT_EQ(0u, steps.Count()) << "allocations in 100 steps of a run";

	TestSupport::CountedAllocations frames;
	for (int frame = 0; frame < 20; ++frame)
	{
		mScene->OnUpdate(0.02f);
	}
	frames.Stop();
	EXPECT_EQ(0u, frames.Count()) << "allocations in 20 frames of a run";
	EXPECT_TRUE(Car().HasStarted());
	EXPECT_FALSE(Car().IsFinished());
}
