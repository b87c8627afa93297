#ifndef Skidrift_Tests_HazardTestScene_h
#define Skidrift_Tests_HazardTestScene_h

// The race the hazard tests run in: the racecar tests' race (physics world, car with a programmatic controller,
// race audio) with a stand-in gameplay scene registered under the gameplay identifier, as the game's scene manager
// holds the real one, so the hazards find the race's physics world and racecar the way they do in the game.
// Also: writing track files byte by byte.

#include "racecar_test_scene.h"

#include "entities/racetrack_entity.h"
#include "pyl/pyl_visualization.h"
#include "quorvel/core/qv_json_parser.h"
#include "scenes/gameplay_scene.h"
#include "scenes/scene_manager.h"

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace HazardTestScene
{

	// The sheet "particles" with the blast emitters of the hazards beside the tyre emitters of the car, loaded
	// before the racecar tests' own sheet would be, once for the whole test program. Untextured, so no GL context
	// is needed.
	inline void LoadGameParticleSheetOnce(void)
	{
		static bool theIsLoaded = false;
		if (true == theIsLoaded)
		{
			return;
		}
		theIsLoaded = true;
		static TestSupport::ScopedTemporaryDirectory theDirectory;
		const std::string puff = TestSupport::SourceDirectory() + "/tests/pyl/fixtures/particles/puff.msh";
		const std::string sheet = theDirectory.GetPath() + "hazard_particles.json";
		TestSupport::WriteWholeFile(sheet, "{ \"particle_meshes\": [ { \"name\": \"puff\", \"source\": \"" + puff + "\" } ],\n"
																													"\"particles\": [ { \"name\": \"dust\", \"mesh\": \"puff\", \"scale\": 0.2, \"speed\": 0.5, \"color\": \"0xFFB89F7A\", \"life_time\": 400 },\n"
																													"{ \"name\": \"fire\", \"mesh\": \"puff\", \"scale\": 0.6, \"speed\": 3.0, \"color\": \"0xFFFF8020\", \"life_time\": 600 },\n"
																													"{ \"name\": \"smoke\", \"mesh\": \"puff\", \"scale\": 0.3, \"speed\": 0.5, \"color\": \"0xFF303030\", \"life_time\": 1500 } ],\n"
																													"\"emitters\": [ { \"name\": \"tire_dust\", \"particles\": [ \"dust\" ], \"life_time\": 200, \"spawn_rate\": 50, \"spawn_count\": 1 },\n"
																													"{ \"name\": \"tire_drift\", \"particles\": [ \"smoke\" ], \"life_time\": 60000, \"spawn_rate\": 40, \"spawn_count\": 1 },\n"
																													"{ \"name\": \"explosion\", \"particles\": [ \"fire\" ], \"life_time\": 300, \"spawn_rate\": 20, \"spawn_count\": 4 },\n"
																													"{ \"name\": \"dark_smoke\", \"particles\": [ \"smoke\" ], \"life_time\": 800, \"spawn_rate\": 50, \"spawn_count\": 2 } ] }\n");
		Pyrelith::theParticleManager.LoadParticleSheet("particles", sheet);
	}

	// The race directory sees the game's track objects, road pieces and the meshes hazards and water use.
	inline void LinkGameData(const std::string& directory)
	{
		const std::string source = TestSupport::SourceDirectory() + "/data/";
		for (const char* name : { "track_objects", "track_segments", "materials", "textures", "shaders", "meshes/cube.msh",
				 "meshes/debris", "meshes/water_plane.msh", "meshes/particles" })
		{
			symlink((source + name).c_str(), (directory + "data/" + name).c_str());
		}
	}

	struct SheetLoader
	{
		SheetLoader(void) { LoadGameParticleSheetOnce(); }
	};

	class StandInGameplayScene : public GameplayScene
	{
	public:
		explicit StandInGameplayScene(RacecarTestScene::Race& race) :
			GameplayScene(LendingOnly()), mRace(race) {}

	protected:
		Physics::BulletPhysicalWorld& OnGetPhysicalWorld(void) override { return mRace.World(); }
		Actorium::Game::EntityManager& OnGetEntityManager(void) override { return mRace.Manager(); }
		Pyrelith::Visualization& OnGetVisualization(void) override { return mVisualization; }
		RacecarEntity* OnGetRacecar(void) override { return &mRace.Car(); }

	private:
		RacecarTestScene::Race& mRace;
		Pyrelith::Visualization mVisualization;
	};

	// The race with the stand-in registered while it lives; race sounds on, the listener at the origin.
	class HazardRace
	{
	public:
		HazardRace(void) :
			mSheetLoader(),
			mRace(RacecarTestScene::Race::Art::Fixture, 200.0f),
			mScene(mRace),
			mSceneManager()
		{
			mSceneManager.SetScene(SceneIdentifier::GameplayScene, &mScene);
			theSceneManager = &mSceneManager;
			LinkGameData(mRace.Directory());
			mRace.Audio().SetSoundsEnabled(true);
			mRacetrack.reset(new RacetrackEntity());
			mRace.Manager().AddEntity(*mRacetrack);
		}

		// Installs the object as the track loader does, from the game's definition with that file name.
		template<typename Type> std::shared_ptr<Type> Place(std::shared_ptr<Type> object, const std::string& definitionFile,
			const Quorvel::Math::Matrix4& transform)
		{
			const size_t index = mRacetrack->FindTrackObjectDefinition(definitionFile);
			std::shared_ptr<BaseTrackObjectEntity> base = object;
			mRacetrack->AddTrackObject(mRace.World(), base, transform, mRacetrack->GetTrackObjectDefinition(index));
			return object;
		}

		TrackObjectDefinition Definition(const std::string& definitionFile)
		{
			return mRacetrack->GetTrackObjectDefinition(mRacetrack->FindTrackObjectDefinition(definitionFile));
		}

		RacetrackEntity& Racetrack(void) { return *mRacetrack; }
		void Step(void) { mRace.Step(); }
		void Steps(int count) { mRace.Steps(count); }

		~HazardRace(void)
		{
			mRacetrack->ClearTrack();
			mRace.Manager().ClearEntities();
			mRacetrack.reset();
			theSceneManager = nullptr;
		}

		RacecarTestScene::Race& Race(void) { return mRace; }
		Actorium::Game::EntityManager& Manager(void) { return mRace.Manager(); }
		RacecarEntity& Car(void) { return mRace.Car(); }

		// Puts the physics car (and the entity) at the position, standing still, facing -Z.
		void PlaceCar(const Quorvel::Math::Vector3& position)
		{
			mRace.Car().ResetToTransform(Quorvel::Math::Matrix4::CreateTranslation(position));
			mRace.Car().SetTransform(mRace.PhysicsCar().GetTransform());
		}

		size_t CountEntities(const std::string& type)
		{
			return mRace.Manager().GetEntitiesByType(type).size();
		}

	private:
		SheetLoader mSheetLoader;
		RacecarTestScene::Race mRace;
		StandInGameplayScene mScene;
		SceneManager mSceneManager;
		std::unique_ptr<RacetrackEntity> mRacetrack;
	};

	// A track file built record by record, little-endian as the game reads it.
	class TrackFileBuilder
	{
	public:
		void Marker(const char* marker) { mBytes.append(marker, 4); }
		void Count(uint16_t count) { Uint16(count); }
		void Piece(uint16_t segment, const Quorvel::Math::Matrix4& transform, uint8_t flags = 0)
		{
			Uint16(segment);
			Transform(transform);
			mBytes.push_back(static_cast<char>(flags));
		}
		void Object(uint16_t definition, const Quorvel::Math::Matrix4& transform)
		{
			Uint16(definition);
			Transform(transform);
		}
		void Truncate(size_t size) { mBytes.resize(size); }
		const std::string& Bytes(void) const { return mBytes; }

	private:
		void Uint16(uint16_t value)
		{
			mBytes.push_back(static_cast<char>(value & 0xFF));
			mBytes.push_back(static_cast<char>(value >> 8));
		}
		void Transform(const Quorvel::Math::Matrix4& transform)
		{
			for (size_t index = 0; index < 16; ++index)
			{
				uint32_t bits = 0;
				memcpy(&bits, &transform[index], 4);
				for (int shift = 0; shift < 32; shift += 8)
				{
					mBytes.push_back(static_cast<char>((bits >> shift) & 0xFF));
				}
			}
		}

		std::string mBytes;
	};

	// The committed fixture track (tests/entities/fixtures/hazard_track.json, the content tool's description form:
	// pieces and objects by definition file name, position, rotation in degrees about X, Y, Z) as track file bytes
	// for the racetrack's lists.
	inline std::string FixtureTrackBytes(const RacetrackEntity& racetrack)
	{
		const Quorvel::Core::DynamicStructure description =
			Quorvel::Core::LoadJsonFile(TestSupport::SourceDirectory() + "/tests/entities/fixtures/hazard_track.json");
		auto place = [](const Quorvel::Core::DynamicStructure& entry) {
			Quorvel::Math::Vector3 rotation;
			if (true == entry["rotation"].IsArray())
			{
				rotation = ToVector3(entry["rotation"]) * (3.14159265f / 180.0f);
			}
			Quorvel::Math::Matrix4 transform = Quorvel::Math::Matrix4::CreateRotationX(rotation.x) *
				Quorvel::Math::Matrix4::CreateRotationY(rotation.y) * Quorvel::Math::Matrix4::CreateRotationZ(rotation.z);
			transform.SetPosition(ToVector3(entry["position"]));
			return transform;
		};
		TrackFileBuilder track;
		track.Marker("STRK");
		track.Count(static_cast<uint16_t>(description["pieces"].ArraySize()));
		for (const Quorvel::Core::DynamicStructure& piece : description["pieces"].AsArray())
		{
			const std::string file = "data/track_segments/" + piece["piece"].AsString(true);
			uint16_t segment = 0;
			for (size_t index = 0; index < racetrack.GetTrackSegmentDefinitionCount(); ++index)
			{
				segment = (file == racetrack.GetTrackSegmentDefinition(index).mFile) ? static_cast<uint16_t>(index) : segment;
			}
			track.Piece(segment, place(piece));
		}
		track.Marker("TOBJ");
		track.Count(static_cast<uint16_t>(description["objects"].ArraySize()));
		for (const Quorvel::Core::DynamicStructure& object : description["objects"].AsArray())
		{
			track.Object(static_cast<uint16_t>(racetrack.FindTrackObjectDefinition("/" + object["object"].AsString(true))), place(object));
		}
		return track.Bytes();
	}

} //namespace HazardTestScene

#endif /* Skidrift_Tests_HazardTestScene_h */
