// Track files: any bytes either load (every piece and object built, each object from a definition of the list) or
// fail after a report with nothing of them loaded; never a read beyond the file or an unbounded allocation.

#include "fuzz_support.h"

#include "actorium/game_entity_manager.h"
#include "core/utilities.h"
#include "entities/racetrack_entity.h"
#include "physics/bullet_physical_world.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
	[[noreturn]] void Fail(const char* what) { FuzzSupport::Fail("track", what); }

	// Definition lists of two road pieces and one object of every type. Their meshes are absent: the fuzzer
	// exercises the file reader, not the mesh loader.
	const char* const kSegments = "{ \"track_segments\": ["
								  "{ \"file\": \"fuzz_start.msh\", \"attachment_points\": [ { \"left\": [ -3, 0, 0 ], \"right\": [ 3, 0, 0 ] },"
								  " { \"left\": [ -3, 0, -8 ], \"right\": [ 3, 0, -8 ] } ] },"
								  "{ \"file\": \"fuzz_final.msh\", \"collision_mesh\": \"fuzz_final.mshb\", \"attachment_points\": ["
								  " { \"left\": [ -3, 0, 0 ], \"right\": [ 3, 0, 0 ] }, { \"left\": [ -3, 0, -8 ], \"right\": [ 3, 0, -8 ] } ] } ] }";

	std::string ObjectList(void)
	{
		const char* const types[] = { "exploding_barrel", "stick_of_tnt", "nuclear_bomb", "cannon", "rocket_base", "oil_spill",
			"spike_strip", "timed_spike_strip", "plank_barrier_single", "plank_barrier_double", "proximity_mine", "blocker",
			"tire_stack_single", "tire_stack_triple", "crate" };
		std::string list = "{ \"track_objects\": [";
		for (size_t index = 0; index < sizeof(types) / sizeof(types[0]); ++index)
		{
			list += std::string((0 == index) ? "" : ",") + "{ \"file\": \"fuzz_" + types[index] + ".msh\", \"type\": \"" + types[index] +
				"\", \"physics\": { \"colliders\": [ { \"shape\": \"box\", \"size\": [ 1, 1, 1 ] } ] } }";
		}
		return list + "] }";
	}

	struct TrackWorld
	{
		TrackWorld(void) :
			mRacetrack(false)
		{
			const std::string directory = FuzzSupport::WorkingDirectory();
			FuzzSupport::WriteFile(directory + "fuzz_segments.json", kSegments);
			FuzzSupport::WriteFile(directory + "fuzz_objects.json", ObjectList());
			mRacetrack.LoadTrackSegments(directory + "fuzz_segments.json");
			mRacetrack.LoadTrackObjects(directory + "fuzz_objects.json");
			mWorld.CreateWorld(TriangleMesh());
			mManager.AddEntity(mRacetrack);
		}

		Physics::BulletPhysicalWorld mWorld;
		Actorium::Game::EntityManager mManager;
		RacetrackEntity mRacetrack;
	};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzSupport::Prepare();
	static TrackWorld* theTrackWorld = new TrackWorld(); //kept for the process: the lists are read once, as in the game
	TrackWorld& world = *theTrackWorld;

	const std::string input = FuzzSupport::WorkingDirectory() + "input.trk";
	FuzzSupport::WriteFile(input, FuzzSupport::Text(data, size));
	const size_t reportsBefore = FuzzSupport::ReportCount();
	const bool isLoaded = world.mRacetrack.LoadTrack(input, world.mWorld);

	const size_t pieces = world.mRacetrack.GetTrackPieces().size();
	const size_t objects = world.mRacetrack.GetTrackObjects().size();
	if (false == isLoaded)
	{
		if (FuzzSupport::ReportCount() == reportsBefore)
		{
			Fail("a failed load reported nothing");
		}
		if (0 != pieces || 0 != objects)
		{
			Fail("a failed load kept part of the track");
		}
	}
	else
	{
		if (size < 12 + 67 * pieces)
		{
			Fail("more pieces than the file holds");
		}
		if (world.mManager.GetAllEntities().size() != objects + 1)
		{
			Fail("the manager does not hold exactly the track's objects");
		}
	}

	world.mRacetrack.ClearTrack();
	if (1 != world.mManager.GetAllEntities().size() || 1 < world.mWorld.GetPhysicalObjectCount() ||
		0 != world.mWorld.GetPhysicalTriggerCount())
	{
		Fail("clearing the track left objects behind");
	}
	return 0;
}
