#include "pyl_frame_test_support.h"
#include "pyl_render_test_support.h"

#include "pyl/pyl_cascaded_shadow_maps.h"
#include "pyl/pyl_particle_emitter.h"
#include "pyl/pyl_particle_manager.h"
#include "pyl/implementation/pyl_particle_manager_implementation.h"
#include "pyl/pyl_shader_builtin_programs.h"

#include "support/report_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Pyrelith::Particle;
using Pyrelith::ParticleEmitter;
using Pyrelith::theParticleManager;

namespace
{
	std::vector<uint32_t> theDrawCounts;

	void RecordDraw(const Pyrelith::MeshHandle&, uint32_t count)
	{
		theDrawCounts.push_back(count);
	}

	// A GL context, the built-in programs and the fixture directory; every test starts with no live particles.
	class ParticleTest : public ::testing::Test
	{
	protected:
		ParticleTest(void) :
			mContext(64, 64, true) {}

		void SetUp(void) override
		{
			ASSERT_TRUE(mContext.IsValid());
			//Sheets of earlier tests keep their meshes: their buffers are made again in this context.
			Pyrelith::theMeshManager.CreateGraphicsContext();
			theParticleManager.ClearParticles();
			theParticleManager.SetPaused(false);
			theParticleManager.SetGlobalAcceleration(Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f));
		}

		void TearDown(void) override
		{
			theParticleManager.ClearParticles();
			theParticleManager.SetDrawObserver(nullptr);
			theParticleManager.DestroyGraphicsContext();
			Pyrelith::theMeshManager.DestroyGraphicsContext();
		}

		// A sheet of one particle and one emitter, under a name no other test uses.
		std::string LoadSheet(const std::string& name, const std::string& particleKeys, const std::string& emitterKeys)
		{
			const std::string text = "{ \"particles\": [ { \"name\": \"p\", \"mesh\": \"puff.msh\"" + particleKeys +
				" } ], \"emitters\": [ { \"name\": \"e\", \"particles\": [ \"p\" ]" + emitterKeys + " } ] }";
			EXPECT_TRUE(theParticleManager.LoadParticleSheet(name, mDirectory.WriteSheet(name + ".json", text)));
			return name;
		}

		// The directory comes first: a new context rebuilds the file textures of earlier ones from the working
		// directory, the smoke texture among them.
		ParticleFixtureDirectory mDirectory;
		RenderQueueContext mContext;
	};
}

TEST_F(ParticleTest, FixtureSheetLoadsWithItsRangesAndTheSmokeTexture)
{
	ReportRecorder recorder;
	ASSERT_TRUE(theParticleManager.LoadParticleSheet("fixture", "particles.json"));
	EXPECT_TRUE(recorder.Messages().empty());
	EXPECT_TRUE(pylImplementation::GetParticleTexture().IsValid());

	const Pyrelith::EmitterDefinition& chimney = theParticleManager.GetEmitterDefinition("fixture", "chimney");
	EXPECT_EQ(60000u, chimney.mLifeTime);
	EXPECT_EQ(40u, chimney.mSpawnRate);
	EXPECT_EQ(2u, chimney.mSpawnCount);
	ASSERT_EQ(1u, chimney.mParticles.size());
	const Pyrelith::ParticleDefinition& smoke = chimney.mParticles[0];
	EXPECT_TRUE(smoke.mMesh.IsValid());
	EXPECT_EQ(chimney.mMesh, smoke.mMesh);
	EXPECT_FLOAT_EQ(0.6f, smoke.mMinimumScale);
	EXPECT_FLOAT_EQ(1.2f, smoke.mMaximumScale);
	EXPECT_FLOAT_EQ(0.5f, smoke.mMinimumDrag);
	EXPECT_FLOAT_EQ(1.5f, smoke.mMaximumAcceleration.y);
	EXPECT_FLOAT_EQ(-25.0f, smoke.mMinimumLaunchSpread);
	EXPECT_FLOAT_EQ(25.0f, smoke.mMaximumLaunchSpread);
	EXPECT_EQ(1500u, smoke.mMinimumLife);
	EXPECT_EQ(2500u, smoke.mMaximumLife);
	EXPECT_EQ(200u, smoke.mMaximumFadeIn);
	EXPECT_EQ(600u, smoke.mMinimumFadeOut);
	EXPECT_EQ(0xFFB0B0B0u, smoke.mColor.GetColorARGB());

	// Duplicates are kept in sheet order; the spark keeps its own flags.
	const Pyrelith::EmitterDefinition& burst = theParticleManager.GetEmitterDefinition("fixture", "burst");
	ASSERT_EQ(3u, burst.mParticles.size());
	EXPECT_FALSE(burst.mParticles[0].mHasGlobalAcceleration);
	EXPECT_EQ(400u, burst.mParticles[1].mMaximumLife);
	EXPECT_EQ(8u, burst.mSpawnCount);

	// The same name again is refused and keeps the first sheet.
	EXPECT_FALSE(theParticleManager.LoadParticleSheet("fixture", "particles.json"));
	EXPECT_TRUE(recorder.Saw("pylError: Expected not to find a particle sheet with name \"fixture\" already loaded."));
	EXPECT_EQ(60000u, theParticleManager.GetEmitterDefinition("fixture", "chimney").mLifeTime);
}

TEST_F(ParticleTest, FaultySheetsAreRefusedWithTheirReports)
{
	struct Case
	{
		const char* text;
		const char* report;
	};
	// An empty JSON array reads as no value, so each sheet carries a valid particle q and an emitter x where the
	// fault lies elsewhere; particles are read before emitters.
#define Q "{ \"name\": \"q\", \"mesh\": \"puff.msh\", \"life_time\": 1 }"
#define X "{ \"name\": \"x\" }"
	const Case cases[] = {
		{ "[ 1, 2 ]", "pylDataError: Expected particle sheet data to be a structure of information.  Sheet: bad.json" },
		{ "{ \"emitters\": [ " X " ] }", "pylDataError: Expected particle sheet to have an array named: particles. Sheet: \"bad.json\"" },
		{ "{ \"particles\": [ " Q " ] }", "pylDataError: Expected particle sheet to have an array named: emitters. Sheet: \"bad.json\"" },
		{ "{ \"particle_meshes\": [ { \"source\": \"puff.msh\" } ], \"particles\": [ " Q " ], \"emitters\": [ " X " ] }",
			"pylDataError: Expected particle_mesh to have a member: \"name\". Sheet: \"bad.json\"" },
		{ "{ \"particle_meshes\": [ { \"name\": \"m\" } ], \"particles\": [ " Q " ], \"emitters\": [ " X " ] }",
			"pylDataError: Expected particle_mesh to have a member: \"source\". Sheet: \"bad.json\"" },
		{ "{ \"particle_meshes\": [ { \"name\": \"m\", \"source\": \"missing.msh\" } ], \"particles\": [ " Q " ], \"emitters\": [ " X " ] }",
			"pylDataError: Expected to load particle_mesh from file \"missing.msh\". Sheet: \"bad.json\"." },
		{ "{ \"particles\": [ { \"mesh\": \"puff.msh\" } ], \"emitters\": [ " X " ] }",
			"pylDataError: Expected particle to have a string member: \"name\". Sheet: \"bad.json\"" },
		{ "{ \"particles\": [ { \"name\": \"p\", \"mesh\": 3 } ], \"emitters\": [ " X " ] }",
			"pylDataError: Expected particle \"p\" to have a string or structure member: \"mesh\". Sheet: \"bad.json\"" },
		{ "{ \"particles\": [ { \"name\": \"p\", \"mesh\": \"p\", \"life_time\": 1 } ], \"emitters\": [ " X " ] }",
			"pylDataError: Expected to load particle_mesh from file or find mesh named: \"p\". Sheet: \"bad.json\"." },
		{ "{ \"particles\": [ " Q ", " Q " ], \"emitters\": [ " X " ] }",
			"pylError: Expected not to find a particle with name \"q\" already loaded on the sheet: \"bad.json\"." },
		{ "{ \"particles\": [ " Q " ], \"emitters\": [ { \"name\": \"e\", \"particles\": [] } ] }",
			"pylDataError: Expected emitter object \"e\" to have an array named: particles with at least one particle. Sheet: \"bad.json\"" },
		{ "{ \"particles\": [ " Q " ], \"emitters\": [ { \"particles\": [ \"q\" ] } ] }",
			"pylDataError: Expected emitter to have a member: \"name\". Sheet: \"bad.json\"" },
		{ "{ \"particles\": [ " Q " ], \"emitters\": [ { \"name\": \"e\", \"particles\": [ \"q\", \"ghost\" ] } ] }",
			"pylDataError: Expected to find definition in particles table for particle named: \"ghost\" in emitter \"e\". Sheet: \"bad.json\"" },
		{ "{ \"particles\": [ " Q " ], \"emitters\": [ { \"name\": \"e\", \"particles\": [ \"q\" ], \"life_time\": 1, \"spawn_rate\": 1 }, { \"name\": \"e\", \"particles\": [ \"q\" ] } ] }",
			"pylError: Expected not to find a emitter with name \"e\" already loaded on the sheet: \"bad.json\"." },
	};
#undef Q
#undef X
	int caseNumber = 0;
	for (const Case& test : cases)
	{
		ReportRecorder recorder;
		const std::string name = "faulty" + std::to_string(caseNumber++);
		mDirectory.WriteSheet("bad.json", test.text);
		::testing::internal::CaptureStdout();
		EXPECT_FALSE(theParticleManager.LoadParticleSheet(name, "bad.json")) << test.text;
		::testing::internal::GetCapturedStdout();
		EXPECT_TRUE(recorder.Saw(test.report)) << test.text << "\n"
											   << ((recorder.Messages().empty()) ? "no report" : recorder.Messages().back());
		// Nothing of a refused sheet is kept: asking for its emitter reports the sheet as missing.
		ReportRecorder lookup;
		theParticleManager.GetEmitterDefinition(name, "e");
		EXPECT_TRUE(lookup.Saw("qvExternalError: Could not find particle sheet \"" + name + "\", was it loaded?"));
	}
}

TEST_F(ParticleTest, ASheetsMeshesGoWithItsManagerAndWithARefusedSheet)
{
	mDirectory.WriteSheet("probe.msh", TestSupport::ReadWholeFile(mDirectory.GetPath() + "puff.msh"));
	struct Case
	{
		const char* name;
		const char* text;
		bool isLoaded;
	};
#define EMITTERS "\"emitters\": [ { \"name\": \"e\", \"particles\": [ \"p\" ], \"life_time\": 1, \"spawn_rate\": 1 } ]"
	const Case cases[] = {
		{ "a mesh of the particle_meshes list", "{ \"particle_meshes\": [ { \"name\": \"m\", \"source\": \"probe.msh\" } ], "
												"\"particles\": [ { \"name\": \"p\", \"mesh\": \"m\", \"life_time\": 1 } ], " EMITTERS " }",
			true },
		{ "a mesh file named by a particle", "{ \"particles\": [ { \"name\": \"p\", \"mesh\": \"probe.msh\", \"life_time\": 1 } ], " EMITTERS " }", true },
		{ "a sheet refused after loading its mesh", "{ \"particle_meshes\": [ { \"name\": \"m\", \"source\": \"probe.msh\" } ], "
													"\"particles\": [ { \"name\": \"p\", \"mesh\": \"m\", \"life_time\": 1 } ] }",
			false },
	};
#undef EMITTERS
	const size_t liveMeshes = pylImplementation::GetLiveMeshes().size();
	for (const Case& test : cases)
	{
		{
			ReportRecorder quiet;
			Pyrelith::ParticleManager manager;
			EXPECT_EQ(test.isLoaded, manager.LoadParticleSheet("probe", mDirectory.WriteSheet("probe.json", test.text))) << test.name;
			EXPECT_EQ(liveMeshes + (test.isLoaded ? 1 : 0), pylImplementation::GetLiveMeshes().size())
				<< test.name << ": a loaded sheet keeps its mesh";
		}
		EXPECT_EQ(liveMeshes, pylImplementation::GetLiveMeshes().size()) << test.name << ": no mesh outlives its sheet";
	}
}

TEST_F(ParticleTest, OutOfRangeValuesAreReportedAndMissingTimesWarned)
{
	ReportRecorder recorder;
	const std::string text = "{ \"particles\": [ { \"name\": \"p\", \"mesh\": \"puff.msh\", \"fade_in\": 6000, \"launch_spread\": 200 } ],"
							 " \"emitters\": [ { \"name\": \"zero\", \"particles\": [ \"p\" ], \"spawn_count\": 0 },"
							 " { \"name\": \"many\", \"particles\": [ \"p\" ], \"life_time\": 70000, \"spawn_rate\": 5, \"spawn_count\": 300 } ] }";
	::testing::internal::CaptureStdout();
	EXPECT_TRUE(theParticleManager.LoadParticleSheet("ranges", mDirectory.WriteSheet("ranges.json", text)));
	const std::string log = ::testing::internal::GetCapturedStdout();

	EXPECT_TRUE(recorder.Saw("qvDataError: \"fade_in\" is out of range for particle \"p\" on sheet \"ranges.json\". (Expected: 0 <= _value(6000)_ <= 5000"));
	EXPECT_TRUE(recorder.Saw("qvDataError: \"spawn_count\" is out of range for emitter \"zero\" on sheet \"ranges.json\". (Expected: 1 <= _value(0)_ <= 255"));
	EXPECT_TRUE(recorder.Saw("qvDataError: \"spawn_count\" is out of range for emitter \"many\" on sheet \"ranges.json\". (Expected: 1 <= _value(300)_ <= 255"));
	EXPECT_TRUE(recorder.Saw("qvDataError: \"life_time\" is out of range for emitter \"many\" on sheet \"ranges.json\". (Expected: 0 <= _value(70000)_ <= 60000"));
	EXPECT_NE(std::string::npos, log.find("pylDataWarning: Particle \"p\" on sheet \"ranges.json\" does not have a \"life_time\" value.\n"));
	EXPECT_NE(std::string::npos, log.find("pylDataWarning: Emitter \"zero\" on sheet \"ranges.json\" does not have a \"life_time\" value.\n"));
	EXPECT_NE(std::string::npos, log.find("pylDataWarning: Emitter \"zero\" on sheet \"ranges.json\" does not have a \"spawn_rate\" value.\n"));
	EXPECT_NE(std::string::npos, log.find("pylDataWarning: \"launch_spread\" is out of range for particle \"p\" on sheet \"ranges.json\".\n"));

	// The values read are kept (a count beyond one byte is held at 255); the refused spread is none at all.
	const Pyrelith::EmitterDefinition& zero = theParticleManager.GetEmitterDefinition("ranges", "zero");
	EXPECT_EQ(0u, zero.mSpawnCount);
	EXPECT_EQ(255u, theParticleManager.GetEmitterDefinition("ranges", "many").mSpawnCount);
	EXPECT_EQ(6000u, zero.mParticles[0].mMaximumFadeIn);
	EXPECT_FLOAT_EQ(0.0f, zero.mParticles[0].mMaximumLaunchSpread);

	// An emitter with count 0 spawns nothing, however long it runs.
	ParticleEmitter none("ranges", "zero");
	none.Restart();
	for (int update = 0; update < 10; ++update)
	{
		none.Update(0.016f);
	}
	EXPECT_EQ(0u, theParticleManager.GetParticleCount());
}

TEST_F(ParticleTest, EmitterSpawnTimingOnAHandDrivenClock)
{
	LoadSheet("timing", ", \"life_time\": 1000", ", \"life_time\": 2000, \"spawn_rate\": 100");
	LoadSheet("every", ", \"life_time\": 1000", ", \"life_time\": 2000, \"spawn_rate\": 0");
	LoadSheet("forever", ", \"life_time\": 1000", ", \"life_time\": 60000, \"spawn_rate\": 1000");
	LoadSheet("never", ", \"life_time\": 1000", ", \"life_time\": 0, \"spawn_rate\": 0");

	// Spawn rate 100 in 16 ms steps: the timer counts down and every seventh update spawns.
	ParticleEmitter emitter("timing", "e");
	EXPECT_FALSE(emitter.IsAlive()) << "dead until restarted";
	emitter.Update(0.016f);
	EXPECT_EQ(0u, theParticleManager.GetParticleCount());
	emitter.Restart();
	const struct
	{
		uint32_t timer;
		size_t particles;
	} expected[] = { { 84, 0 }, { 68, 0 }, { 52, 0 }, { 36, 0 }, { 20, 0 }, { 4, 0 }, { 100, 1 }, { 84, 1 }, { 68, 1 },
		{ 52, 1 }, { 36, 1 }, { 20, 1 }, { 4, 1 }, { 100, 2 } };
	uint32_t life = 2000;
	for (size_t update = 0; update < sizeof(expected) / sizeof(expected[0]); ++update)
	{
		emitter.Update(0.016f);
		life -= 16;
		EXPECT_EQ(expected[update].timer, emitter.GetSpawnTimer()) << "update " << update + 1;
		EXPECT_EQ(expected[update].particles, theParticleManager.GetParticleCount()) << "update " << update + 1;
		EXPECT_EQ(life, emitter.GetRemainingLife());
	}

	// A step that reaches the remaining life kills the emitter without a spawn.
	theParticleManager.ClearParticles();
	emitter.Restart();
	emitter.Update(2.0f);
	EXPECT_FALSE(emitter.IsAlive());
	EXPECT_EQ(0u, theParticleManager.GetParticleCount());

	// Spawn rate 0 spawns in every update.
	ParticleEmitter every("every", "e");
	every.Restart();
	for (size_t update = 1; update <= 5; ++update)
	{
		every.Update(0.016f);
		EXPECT_EQ(update, theParticleManager.GetParticleCount());
	}

	// 60 s or more never runs out; 0 never comes alive.
	ParticleEmitter forever("forever", "e");
	forever.Restart();
	for (int update = 0; update < 100; ++update)
	{
		forever.Update(0.1f);
	}
	EXPECT_TRUE(forever.IsAlive());
	EXPECT_EQ(60000u, forever.GetRemainingLife());
	ParticleEmitter never("never", "e");
	never.Restart();
	const size_t before = theParticleManager.GetParticleCount();
	never.Update(0.016f);
	EXPECT_FALSE(never.IsAlive());
	EXPECT_EQ(before, theParticleManager.GetParticleCount());

	// A vanishing frame time and a paused manager change nothing, silently.
	ReportRecorder recorder;
	every.Update(0.000001f);
	theParticleManager.Update(0.000001f);
	theParticleManager.SetPaused(true);
	every.Update(0.016f);
	theParticleManager.Update(0.016f);
	theParticleManager.SetPaused(false);
	EXPECT_EQ(before, theParticleManager.GetParticleCount());
	EXPECT_TRUE(recorder.Messages().empty());
}

namespace
{
	const Particle& OnlyParticle(void)
	{
		static const Particle theNone;
		for (const auto& entry : theParticleManager.GetLiveParticles())
		{
			if (false == entry.second.empty())
			{
				return entry.second.front();
			}
		}
		return theNone;
	}
}

TEST_F(ParticleTest, SpawnedParticlesLeaveAlongMinusZWithoutSpreadAndMoveByTheirAcceleration)
{
	LoadSheet("straight", ", \"life_time\": 1000, \"speed\": 2, \"acceleration_y\": 1, \"global_acceleration\": false",
		", \"life_time\": 5000, \"spawn_rate\": 0");
	ParticleEmitter emitter("straight", "e");
	emitter.mTransform.SetPosition(1.0f, 2.0f, 3.0f);
	emitter.mVelocity = Quorvel::Math::Vector3(0.5f, 0.0f, 0.0f);
	emitter.Restart();
	emitter.Update(0.016f);
	ASSERT_EQ(1u, theParticleManager.GetParticleCount());
	const Particle& spawned = OnlyParticle();
	EXPECT_EQ(Quorvel::Math::Vector3(1.0f, 2.0f, 3.0f), spawned.mPosition);
	EXPECT_EQ(Quorvel::Math::Vector3(0.5f, 0.0f, -2.0f), spawned.mVelocity) << "along -Z at the speed, plus the emitter's";
	EXPECT_EQ(1000u, spawned.mRemainingLife);

	// The global acceleration does not reach this particle; its own does, and the position moves by the new velocity.
	theParticleManager.SetGlobalAcceleration(Quorvel::Math::Vector3(0.0f, -100.0f, 0.0f));
	theParticleManager.Update(0.5f);
	const Particle& moved = OnlyParticle();
	EXPECT_EQ(Quorvel::Math::Vector3(0.5f, 0.5f, -2.0f), moved.mVelocity);
	EXPECT_EQ(Quorvel::Math::Vector3(1.25f, 2.25f, 2.0f), moved.mPosition);
	EXPECT_EQ(500u, moved.mRemainingLife);
	theParticleManager.Update(0.6f);
	EXPECT_EQ(0u, theParticleManager.GetParticleCount()) << "life 1000 ms is over after 1100 ms";

	// A particle of life 0 goes with its first update.
	Particle instant;
	instant.mMesh = spawned.mMesh;
	theParticleManager.AddParticle(instant);
	EXPECT_EQ(1u, theParticleManager.GetParticleCount());
	theParticleManager.Update(0.016f);
	EXPECT_EQ(0u, theParticleManager.GetParticleCount());
}

TEST_F(ParticleTest, FadeInAndFadeOutAlphaFollowTheParticleClock)
{
	struct Step
	{
		float seconds;
		uint32_t alpha;
	};
	// Fade-in 200 ms and fade-out 200 ms on a 1000 ms particle: 127 at 100 ms; in 16 ms steps the last fade-in
	// value is 244 (at 192 ms), kept until the fade-out, which reads 127 with 100 ms left.
	const Step halfway[] = { { 0.1f, 127 } };
	std::vector<Step> sixteens;
	for (int step = 1; step <= 12; ++step)
	{
		const uint32_t elapsed = 16 * step;
		sixteens.push_back({ 0.016f, static_cast<uint32_t>(elapsed * 255 / 200) });
	}
	for (int step = 0; step < 10; ++step)
	{
		sixteens.push_back({ 0.05f, 244 }); //to 692 ms: between the fades
	}
	sixteens.push_back({ 0.208f, 127 }); //900 ms: 100 ms left
	sixteens.push_back({ 0.05f, 63 }); //50 ms left

	for (const std::vector<Step>& steps : { std::vector<Step>(halfway, halfway + 1), sixteens })
	{
		theParticleManager.ClearParticles();
		Particle particle;
		particle.mFadeIn = 200;
		particle.mFadeOut = 200;
		particle.mTotalLife = 1000;
		particle.mRemainingLife = 1000;
		particle.mColor = Quorvel::Graphics::Color(0xFF336699);
		theParticleManager.AddParticle(particle);
		EXPECT_EQ(0xFFu, OnlyParticle().mColor.GetColorARGB() >> 24) << "the definition's alpha until the first update";
		uint32_t elapsed = 0;
		for (const Step& step : steps)
		{
			theParticleManager.Update(step.seconds);
			elapsed += static_cast<uint32_t>(step.seconds * 1000.0f);
			EXPECT_EQ(step.alpha, OnlyParticle().mColor.GetColorARGB() >> 24) << "after " << elapsed << " ms";
			EXPECT_EQ(0x336699u, OnlyParticle().mColor.GetColorARGB() & 0x00FFFFFF) << "red, green and blue stay";
		}
	}
}

TEST_F(ParticleTest, ThreeHundredParticlesOfOneMeshDrawAsInstancedBlocksOf128)
{
	LoadSheet("batch", ", \"life_time\": 1000", ", \"life_time\": 5000, \"spawn_rate\": 0, \"spawn_count\": 100");
	ParticleEmitter emitter("batch", "e");
	emitter.Restart();
	for (int update = 0; update < 3; ++update)
	{
		emitter.Update(0.016f);
	}
	ASSERT_EQ(300u, theParticleManager.GetParticleCount());

	ReportRecorder recorder;
	theDrawCounts.clear();
	theParticleManager.SetDrawObserver(RecordDraw);
	// Bound as the scene binds it: the shadow sampler on its own unit, here without shadow maps.
	Pyrelith::ShaderManager::BindShader(Pyrelith::BuiltInShaders::GetParticleShader());
	Pyrelith::CascadedShadowMaps::UploadShadowUniformsWithoutShadows(3, Pyrelith::ShadowSettings());
	::testing::internal::CaptureStdout();
	theParticleManager.Render();
	const std::string log = ::testing::internal::GetCapturedStdout();
	Pyrelith::ShaderManager::BindShader(Pyrelith::ShaderHandle::InvalidHandle());

	EXPECT_EQ((std::vector<uint32_t>{ 128, 128, 44 }), theDrawCounts);
	EXPECT_NE(0u, theParticleManager.GetBlockBuffer());
	EXPECT_TRUE(recorder.Messages().empty());
	EXPECT_EQ(std::string::npos, log.find("OpenGL errors cleared")) << log;
	GLboolean depthWrites = GL_FALSE;
	glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
	EXPECT_EQ(GL_TRUE, depthWrites) << "depth writes are on again after the particles";
}

TEST_F(ParticleTest, SpawnOffsetPlacesParticlesAlongTheLaunchDirection)
{
	LoadSheet("offset", ", \"life_time\": 1000, \"speed\": 2", ", \"life_time\": 5000, \"spawn_rate\": 0");
	// No sheet key sets a spawn offset: it is set in code on the stored definition, which Restart copies.
	Pyrelith::EmitterDefinition& stored = const_cast<Pyrelith::EmitterDefinition&>(theParticleManager.GetEmitterDefinition("offset", "e"));
	ASSERT_EQ(1u, stored.mParticles.size());

	// An emitter at (1, 2, 3) turned a quarter about y: its +Z points along +X, so particles leave along -X.
	Quorvel::Math::Matrix4 transform = Quorvel::Math::Matrix4::CreateRotationY(1.5707964f);
	transform.SetPosition(1.0f, 2.0f, 3.0f);
	const Quorvel::Math::Vector3 origin(1.0f, 2.0f, 3.0f);
	const Quorvel::Math::Vector3 forward(transform[8], transform[9], transform[10]);
	ASSERT_NEAR(1.0f, std::fabs(forward.x), 1e-5f);

	const float offsets[] = { 1.5f, -0.5f };
	for (float offset : offsets)
	{
		stored.mParticles.front().mMinimumSpawnOffset = offset;
		stored.mParticles.front().mMaximumSpawnOffset = offset;
		theParticleManager.ClearParticles();
		ParticleEmitter emitter("offset", "e");
		emitter.mTransform = transform;
		emitter.Restart();
		emitter.Update(0.016f);
		ASSERT_EQ(1u, theParticleManager.GetParticleCount());
		const Particle& spawned = OnlyParticle();
		const Quorvel::Math::Vector3 placed = spawned.mPosition - origin;
		EXPECT_NEAR(std::fabs(offset), placed.Magnitude(), 1e-5f) << offset;
		// A positive offset puts the particle ahead on its way out, a negative one behind the emitter.
		const float along = placed * spawned.mVelocity / spawned.mVelocity.Magnitude();
		EXPECT_NEAR(offset, along, 1e-5f) << offset;
		EXPECT_NEAR(origin.x - forward.x * offset, spawned.mPosition.x, 1e-5f) << offset;
	}
	stored.mParticles.front().mMinimumSpawnOffset = 0.0f;
	stored.mParticles.front().mMaximumSpawnOffset = 0.0f;
}

TEST_F(ParticleTest, DragSlowsAParticleInProportionToItsSpeed)
{
	LoadSheet("drag", ", \"life_time\": 5000, \"speed\": 4, \"drag\": 2, \"global_acceleration\": false",
		", \"life_time\": 5000, \"spawn_rate\": 0");
	ParticleEmitter emitter("drag", "e");
	emitter.mTransform.SetPosition(0.0f, 0.0f, 3.0f);
	emitter.Restart();
	emitter.Update(0.016f);
	ASSERT_EQ(1u, theParticleManager.GetParticleCount());
	EXPECT_FLOAT_EQ(2.0f, OnlyParticle().mDrag);

	// Each update takes drag x velocity x step off the velocity, then moves by the new velocity:
	// -4 becomes -3.2, then -2.56.
	const struct
	{
		float velocity;
		float position;
	} expected[] = { { -3.2f, 3.0f - 0.32f }, { -2.56f, 3.0f - 0.32f - 0.256f } };
	for (const auto& step : expected)
	{
		theParticleManager.Update(0.1f);
		EXPECT_NEAR(step.velocity, OnlyParticle().mVelocity.z, 1e-5f);
		EXPECT_NEAR(step.position, OnlyParticle().mPosition.z, 1e-5f);
	}

	// Drag against a steady pull settles at pull / drag: a particle falling under 10 ends near 5 a second.
	const Pyrelith::MeshHandle mesh = OnlyParticle().mMesh;
	theParticleManager.ClearParticles();
	Particle falling;
	falling.mMesh = mesh;
	falling.mDrag = 2.0f;
	falling.mAcceleration = Quorvel::Math::Vector3(0.0f, -10.0f, 0.0f);
	falling.mTotalLife = 60000;
	falling.mRemainingLife = 60000;
	falling.mHasGlobalAcceleration = false;
	theParticleManager.AddParticle(falling);
	for (int step = 0; step < 500; ++step)
	{
		theParticleManager.Update(0.01f);
	}
	EXPECT_NEAR(-5.0f, OnlyParticle().mVelocity.y, 1e-3f);
}

TEST_F(ParticleTest, EmitterSpawnTimingAtItsEdges)
{
	LoadSheet("edges", ", \"life_time\": 1000", ", \"life_time\": 2000, \"spawn_rate\": 250");
	LoadSheet("edges_every", ", \"life_time\": 1000", ", \"life_time\": 2000, \"spawn_rate\": 0");

	// A step exactly as long as the time left before the next spawn spawns.
	ParticleEmitter emitter("edges", "e");
	emitter.Restart();
	emitter.Update(0.125f);
	EXPECT_EQ(125u, emitter.GetSpawnTimer());
	EXPECT_EQ(0u, theParticleManager.GetParticleCount());
	emitter.Update(0.125f);
	EXPECT_EQ(1u, theParticleManager.GetParticleCount()) << "125 ms left, a step of 125 ms";
	EXPECT_EQ(250u, emitter.GetSpawnTimer());
	emitter.Update(0.25f);
	EXPECT_EQ(2u, theParticleManager.GetParticleCount()) << "250 ms left, a step of 250 ms";

	// Steps under a millisecond count as 0 ms: the timer of a spawning rate never runs down, while a rate of 0
	// spawns in every one of them. Neither emitter ages.
	theParticleManager.ClearParticles();
	emitter.Restart();
	ParticleEmitter every("edges_every", "e");
	every.Restart();
	for (size_t update = 1; update <= 10; ++update)
	{
		emitter.Update(0.0009f);
		every.Update(0.0009f);
		EXPECT_EQ(update, theParticleManager.GetParticleCount()) << "update " << update;
	}
	EXPECT_EQ(250u, emitter.GetSpawnTimer());
	EXPECT_EQ(2000u, emitter.GetRemainingLife());
	EXPECT_EQ(2000u, every.GetRemainingLife());
}
