#ifndef Skidrift_Tests_RacecarTestScene_h
#define Skidrift_Tests_RacecarTestScene_h

// A race on a flat MSHB plane for the racecar entity's tests and the step benchmark: a temporary directory as the
// working directory with the car's meshes (small fixture boxes, or links to the game's own art), the game's sound
// table, a particle sheet "particles" with the tyre emitters, the physics world with the plane held by a
// "RacetrackEntity", the entity manager with the racecar entity, and the race audio.

#include "actorium/game_entity_manager.h"
#include "core/racecar_audio.h"
#include "core/utilities.h"
#include "entities/racecar_entity.h"
#include "gridwell/programatic_racecar_controller.h"
#include "physics/bullet_physical_world.h"
#include "physics/physical_entity.h"
#include "physics/physical_object_shapes.h"
#include "physics/racecar_tuning.h"
#include "pyl/implementation/pyl_mesh_implementation.h"
#include "pyl/pyl_particle_manager.h"
#include "quorvel/audio/implementation/qvi_audio_data.h"
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/audio/implementation/qvi_audio_manager_control.h"
#include "pyl/pyl_render_test_support.h"
#include "support/test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace RacecarTestScene
{
	inline Pyrelith::MeshVertex Vertex(float x, float y, float z, float nx, float ny, float nz, uint32_t color)
	{
		return Pyrelith::MeshVertex{ x, y, z, nx, ny, nz, color, 0.0f, 0.0f };
	}

	// A box of the half sizes around the centre, faces outward, as an MSHB file.
	inline bool WriteBoxFile(const std::string& path, const Quorvel::Math::Vector3& centre, const Quorvel::Math::Vector3& half,
		uint32_t color)
	{
		std::vector<Pyrelith::MeshVertex> vertices;
		std::vector<uint32_t> indices;
		const float normals[6][3] = { { 1, 0, 0 }, { -1, 0, 0 }, { 0, 1, 0 }, { 0, -1, 0 }, { 0, 0, 1 }, { 0, 0, -1 } };
		for (const auto& n : normals)
		{
			const float u[3] = { n[1], n[2], n[0] };
			const float v[3] = { n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2], n[0] * u[1] - n[1] * u[0] };
			const uint32_t first = static_cast<uint32_t>(vertices.size());
			const float corners[4][2] = { { -1, -1 }, { 1, -1 }, { 1, 1 }, { -1, 1 } };
			for (const auto& corner : corners)
			{
				const float x = n[0] + corner[0] * u[0] + corner[1] * v[0];
				const float y = n[1] + corner[0] * u[1] + corner[1] * v[1];
				const float z = n[2] + corner[0] * u[2] + corner[1] * v[2];
				vertices.push_back(Vertex(centre.x + x * half.x, centre.y + y * half.y, centre.z + z * half.z, n[0], n[1], n[2], color));
			}
			for (uint32_t index : { 0u, 1u, 2u, 0u, 2u, 3u })
			{
				indices.push_back(first + index);
			}
		}
		const std::unique_ptr<pylImplementation::MeshImplementation> mesh =
			pylImplementation::MeshImplementation::CreateFromData(vertices, indices, 15);
		return nullptr != mesh && mesh->SaveMeshFile(path);
	}

	// A square at height y facing up, as an MSHB file.
	inline bool WritePlaneFile(const std::string& path, float halfSize, float y, uint32_t color)
	{
		const float h = halfSize;
		const std::vector<Pyrelith::MeshVertex> vertices = { Vertex(-h, y, -h, 0, 1, 0, color), Vertex(h, y, -h, 0, 1, 0, color),
			Vertex(h, y, h, 0, 1, 0, color), Vertex(-h, y, h, 0, 1, 0, color) };
		const std::unique_ptr<pylImplementation::MeshImplementation> mesh =
			pylImplementation::MeshImplementation::CreateFromData(vertices, { 0, 2, 1, 0, 3, 2 }, 15);
		return nullptr != mesh && mesh->SaveMeshFile(path);
	}

	inline const char* const* DebrisMeshNames(void)
	{
		static const char* const kNames[] = { "debris_hood", "debris_front_window", "debris_roof", "debris_rear_window",
			"debris_trunk", "debris_front_bumper", "debris_rear_bumper", "debris_skirt_left", "debris_door_left",
			"debris_rear_quarter_left", "debris_skirt_right", "debris_door_right", "debris_rear_quarter_right", "debris_diffuser",
			"debris_grill", "debris_wing", "debris_headlights", nullptr };
		return kNames;
	}

	// The sheet "particles" stays loaded for the whole test program; its mesh is the engine tests' puff.
	inline void LoadParticleSheetOnce(const std::string& directory)
	{
		static bool theIsLoaded = false;
		if (true == theIsLoaded)
		{
			return;
		}
		theIsLoaded = true;
		const std::string puff = TestSupport::SourceDirectory() + "/tests/pyl/fixtures/particles/puff.msh";
		const std::string sheet = directory + "racecar_particles.json";
		TestSupport::WriteWholeFile(sheet, "{ \"particle_meshes\": [ { \"name\": \"puff\", \"source\": \"" + puff + "\" } ],\n"
																													"\"particles\": [ { \"name\": \"dust\", \"mesh\": \"puff\", \"scale\": 0.2, \"speed\": 0.5, \"color\": \"0xFFB89F7A\", \"life_time\": 400 },\n"
																													"{ \"name\": \"smoke\", \"mesh\": \"puff\", \"scale\": 0.3, \"speed\": 0.5, \"color\": \"0xFFDCDCDC\", \"life_time\": 600 } ],\n"
																													"\"emitters\": [ { \"name\": \"tire_dust\", \"particles\": [ \"dust\" ], \"life_time\": 200, \"spawn_rate\": 50, \"spawn_count\": 1 },\n"
																													"{ \"name\": \"tire_drift\", \"particles\": [ \"smoke\" ], \"life_time\": 60000, \"spawn_rate\": 40, \"spawn_count\": 1 } ] }\n");
		Pyrelith::theParticleManager.LoadParticleSheet("particles", sheet);
	}

	// The audio manager opens once per test program (opening it again reports) and stays open.
	inline void OpenAudioOnce(void)
	{
		static bool theIsOpen = false;
		if (false == theIsOpen)
		{
			theIsOpen = true;
			qvImplementation::OpenAudioManager();
		}
	}

	// Everything one race of the car needs, built in the order the gameplay scene builds it.
	class Race
	{
	public:
		enum class Art
		{
			Fixture,
			Game,
		};

		// groundFile: an MSHB file for the ground in place of the flat plane.
		explicit Race(Art art = Art::Fixture, float planeHalfSize = 200.0f, const std::string& groundFile = std::string())
		{
			const std::string source = TestSupport::SourceDirectory() + "/";
			const std::string root = mDirectory.GetPath();
			mkdir((root + "data").c_str(), 0755);
			mkdir((root + "data/meshes").c_str(), 0755);
			mIsReady = mContext.IsValid();
			mIsReady = mIsReady && 0 == symlink((source + "data/audio").c_str(), (root + "data/audio").c_str());
			mIsReady = mIsReady && 0 == symlink((source + "data/textures").c_str(), (root + "data/textures").c_str());
			if (Art::Game == art)
			{
				mIsReady = mIsReady && 0 == symlink((source + "data/meshes/racecar").c_str(), (root + "data/meshes/racecar").c_str());
			}
			else
			{
				mkdir((root + "data/meshes/racecar").c_str(), 0755);
				const std::string folder = root + "data/meshes/racecar/";
				mIsReady = mIsReady && WriteBoxFile(folder + "racecar.msh", Quorvel::Math::Vector3(0.0f, 0.35f, 0.0f), Quorvel::Math::Vector3(0.36f, 0.15f, 0.68f), 0xFF2020D0);
				mIsReady = mIsReady && WriteBoxFile(folder + "racecar_frame.msh", Quorvel::Math::Vector3(0.0f, 0.1f, 0.0f), Quorvel::Math::Vector3(0.3f, 0.05f, 0.6f), 0xFF404040);
				mIsReady = mIsReady && WriteBoxFile(folder + "wheel.msh", Quorvel::Math::Vector3(), Quorvel::Math::Vector3(0.08f, 0.158f, 0.158f), 0xFF101010);
				for (const char* const* name = DebrisMeshNames(); nullptr != *name; ++name)
				{
					mIsReady = mIsReady && WriteBoxFile(folder + *name + ".msh", Quorvel::Math::Vector3(), Quorvel::Math::Vector3(0.15f, 0.05f, 0.15f), 0xFF2020D0);
				}
			}
			mIsReady = mIsReady && WritePlaneFile(root + "plane.mshb", planeHalfSize, 0.0f, 0xFF707070);
			LoadParticleSheetOnce(root);

			OpenAudioOnce();
			Quorvel::Audio::theAudioManager.LoadEventTable("audio_events", "data/audio/audio_events.json");
			mAudio.reset(new RacecarAudio());

			Physics::SetRacecarTuning(Physics::RacecarTuning());
			mTrack.SetCollidable(true);
			mWorld.CreateWorld(TriangleMesh());
			mGround.reset(new Physics::StaticMesh(TriangleMesh(groundFile.empty() ? root + "plane.mshb" : groundFile)));
			mGround->SetUserPointer(static_cast<Actorium::Game::Entity*>(&mTrack));
			mWorld.AddPhysicalObject(mGround.get());

			std::unique_ptr<Gridwell::RacecarControllerInterface> controller(new Gridwell::ProgramaticRacecarController());
			mController = static_cast<Gridwell::ProgramaticRacecarController*>(controller.get());
			mWorld.GetRacecar(0).SwapController(controller);

			mCar.reset(new RacecarEntity(mWorld, mWorld.GetRacecar(0)));
			mManager.AddEntity(*mCar);
		}

		~Race(void)
		{
			mManager.ClearEntities();
			mCar.reset();
			mWorld.RemovePhysicalObject(mGround.get());
			mGround.reset();
			mWorld.DestroyWorld();
			Physics::SetRacecarTuning(Physics::RacecarTuning());
			mAudio.reset();
			Quorvel::Audio::theAudioManager.UnloadEventTable("audio_events");
		}

		Race(const Race&) = delete;
		Race& operator=(const Race&) = delete;

		bool IsReady(void) const { return mIsReady; }

		// One fixed step in the gameplay scene's order.
		void Step(void)
		{
			mManager.Simulate();
			mWorld.Simulate();
			mCar->SetTransform(mWorld.GetRacecar(0).GetTransform());
		}

		void Steps(int count)
		{
			for (int step = 0; step < count; ++step)
			{
				Step();
			}
		}

		// Standing at the origin facing -Z, settled on its wheels, not started.
		void PlaceAndSettle(int steps)
		{
			mController->SetThrottle(0.0f);
			mController->SetBrake(0.0f);
			mController->SetSteering(0.0f);
			mCar->ResetToTransform(Quorvel::Math::Matrix4());
			Steps(steps);
		}

		void AddWall(const std::vector<Quorvel::Math::Vector3>& corners)
		{
			TriangleMesh wall;
			wall.mPositions = corners;
			wall.mIndices = { 0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2 };
			mWalls.push_back(std::unique_ptr<Physics::StaticMesh>(new Physics::StaticMesh(wall)));
			mWalls.back()->SetUserPointer(static_cast<Actorium::Game::Entity*>(&mTrack));
			mWorld.AddPhysicalObject(mWalls.back().get());
		}

		Physics::PhysicalRacecarInterface& PhysicsCar(void) { return mWorld.GetRacecar(0); }
		RacecarEntity& Car(void) { return *mCar; }
		Gridwell::ProgramaticRacecarController& Controller(void) { return *mController; }
		Actorium::Game::EntityManager& Manager(void) { return mManager; }
		Physics::BulletPhysicalWorld& World(void) { return mWorld; }
		RacecarAudio& Audio(void) { return *mAudio; }
		const std::string& Directory(void) const { return mDirectory.GetPath(); }

	private:
		// The car's graphics join the render queue, which needs the renderer; made in the test's own working
		// directory, where the engine finds its textures.
		RenderQueueContext mContext{ 640, 480, true };
		TestSupport::ScopedTemporaryDirectory mDirectory;
		bool mIsReady = false;
		std::unique_ptr<RacecarAudio> mAudio;
		Physics::BulletPhysicalWorld mWorld;
		Physics::PhysicalEntity mTrack{ "RacetrackEntity" };
		std::unique_ptr<Physics::StaticMesh> mGround;
		std::vector<std::unique_ptr<Physics::StaticMesh>> mWalls;
		Gridwell::ProgramaticRacecarController* mController = nullptr; //owned by the physics car.
		Actorium::Game::EntityManager mManager;
		std::unique_ptr<RacecarEntity> mCar;
	};

} //namespace RacecarTestScene

#endif /* Skidrift_Tests_RacecarTestScene_h */
