/*
 * Exercises ParticleEmitter, Particle and the particle manager singleton. The tests cover launch
 * timing and emitter life, the values a spawned particle takes from its sheet definition, a
 * particle's own motion and fade, and the manager's counting, removal and drawing. Emitters are
 * built from small JSON sheets that LoadEmitterSheet writes and loads under names of their own.
 * Launched particles go to theParticleManager, which is shared process state, so the fixture
 * clears it and zeroes the global acceleration before and after each test. Sheet times are
 * milliseconds while Update takes seconds, so kStep counts as 16 ms; drawing goes to a 64 x 64 GL
 * context whose pixels are read back.
 */
#include "support/report_recorder.h"
#include "support/graphics_fixture.h"
#include "support/test_support.h"

#include "quorvel/graphics/unstable/qv_particle_emitter.h"
#include "quorvel/graphics/unstable/qv_particle_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Quorvel::Graphics;
using namespace Quorvel::Graphics::Unstable;
using Quorvel::Math::Vector2;

namespace
{
	// Joined to SKIDRIFT_SOURCE_DIR below, so the texture path written into each sheet does not
	// depend on the working directory.
	const char* const kFixtureTexture = "tests/quorvel/graphics/fixtures/particles/particles.png";
	// 16 ms per update in the emitter's millisecond timers.
	const float kStep = 0.016f;

	// A sheet with one particle type and one emitter of the given times, under a name of its own.
	std::string LoadEmitterSheet(const std::string& name, const std::string& particleKeys, const std::string& emitterKeys)
	{
		TestSupport::ScopedTemporaryDirectory directory;
		const std::string texture = std::string(SKIDRIFT_SOURCE_DIR) + "/" + kFixtureTexture;
		// Particle "p" gets an 8-pixel-wide frame plus the given keys; emitter "e" launches only
		// "p" with its given keys. Both key strings are spliced in after a comma, so they must be
		// JSON members with no leading comma.
		TestSupport::WriteWholeFile("sheet.json", "{ \"texture\": \"" + texture + "\", \"particles\": [ { \"name\": \"p\", "
																				  "\"frame\": { \"width\": 8 }, " +
				particleKeys + " } ], \"emitters\": [ { \"name\": \"e\", \"particles\": [ \"p\" ], " + emitterKeys + " } ] }");
		// Sheets stay loaded, so each caller passes a distinct name.
		const std::string sheetName = "particle_emitter_test_" + name;
		EXPECT_TRUE(theParticleManager.LoadParticleSheet(sheetName, directory.GetPath() + "sheet.json"));
		return sheetName;
	}

	class ParticleEmitterTest : public ::testing::Test
	{
	protected:
		void SetUp(void) override
		{
			// Every test here needs a live GL context; without one the rest is not run.
			ASSERT_TRUE(mContext.IsValid());
			// Particles left by another test would change GetParticleCount, and a nonzero global
			// acceleration would bend the motion traces.
			theParticleManager.ClearParticles();
			theParticleManager.SetGlobalAcceleration(Vector2(0.0f, 0.0f));
		}
		void TearDown(void) override
		{
			theParticleManager.ClearParticles();
			theParticleManager.SetGlobalAcceleration(Vector2(0.0f, 0.0f));
		}

		GraphicsContext mContext{ 64, 64, GlTestContext::Kind::Core32 };
	};
}

TEST_F(ParticleEmitterTest, LaunchesOnItsSpawnTimerAndStopsWhenItsLifeRunsOut)
{
	const std::string every100 = LoadEmitterSheet("every100", "\"life_time\": 5000", "\"life_time\": 1000, \"spawn_rate\": 100, \"spawn_count\": 2");
	const std::string everyUpdate = LoadEmitterSheet("every_update", "\"life_time\": 5000", "\"life_time\": 1000, \"spawn_rate\": 0, \"spawn_count\": 3");
	const std::string endless = LoadEmitterSheet("endless", "\"life_time\": 5000", "\"life_time\": 60000, \"spawn_rate\": 1000");

	ReportRecorder errors;
	ParticleEmitter emitter(every100, "e");
	for (int update = 0; update < 20; ++update)
	{
		emitter.Update(kStep);
	}
	// Twenty updates before Restart launch nothing, and the emitter reports not running.
	EXPECT_EQ(0u, theParticleManager.GetParticleCount()) << "nothing launches before Restart";
	EXPECT_FALSE(emitter.IsRunning());

	// spawnRate 100 on 16 ms updates: timer 100, 84, 68, 52, 36, 20, 4, then a launch in the seventh update,
	// and from then on every seventh update (the remainder is not carried over).
	emitter.Restart();
	// Each row: updates run so far, particles launched by then at two per launch, and the
	// emitter's remaining life in ms.
	const struct
	{
		int update;
		size_t particles;
		uint32_t remainingLife;
	} expected[] = {
		{ 6, 0, 1000 - 6 * 16 },
		{ 7, 2, 1000 - 7 * 16 },
		{ 13, 2, 1000 - 13 * 16 },
		{ 14, 4, 1000 - 14 * 16 },
		{ 21, 6, 1000 - 21 * 16 },
		{ 62, 16, 8 },
		{ 63, 16, 0 },
		{ 80, 16, 0 },
	};
	// Launches at updates 7, 14, up to 56 give eight launches and 16 particles; their 5000 ms life
	// outlasts the 1280 ms of 80 updates. After update 62 life is 1000 - 62 * 16 = 8; the 63rd
	// update, the ninth launch's turn, takes it to 0 rather than wrapping the unsigned value.
	int update = 0;
	for (const auto& row : expected)
	{
		for (; update < row.update; ++update)
		{
			emitter.Update(kStep);
		}
		EXPECT_EQ(row.particles, theParticleManager.GetParticleCount()) << "after update " << row.update;
		EXPECT_EQ(row.remainingLife, emitter.GetRemainingLife()) << "after update " << row.update;
	}
	EXPECT_FALSE(emitter.IsRunning()) << "the 63rd update stops the emitter without launching";

	theParticleManager.ClearParticles();
	ParticleEmitter everyStep(everyUpdate, "e");
	everyStep.Restart();
	for (int step = 1; step <= 4; ++step)
	{
		everyStep.Update(kStep);
		// spawn_rate 0 launches three particles each update, counting from the first update after
		// Restart.
		EXPECT_EQ(static_cast<size_t>(step) * 3, theParticleManager.GetParticleCount()) << "spawnRate 0 launches every update";
	}
	everyStep.Stop();
	everyStep.Update(kStep);
	// Stop ends launching at once; the 12 particles stay.
	EXPECT_EQ(12u, theParticleManager.GetParticleCount()) << "a stopped emitter launches nothing";

	ParticleEmitter forever(endless, "e");
	forever.Restart();
	for (int step = 0; step < 5000; ++step)
	{
		forever.Update(0.05f);
	}
	// 5000 updates of 50 ms are 250 s, far past the 60 s life, yet the remaining life stays 60000.
	EXPECT_EQ(60000u, forever.GetRemainingLife()) << "60000 ms and up never counts down";
	// None of the three sheets or emitters raised a report.
	EXPECT_TRUE(errors.Messages().empty());
}

TEST_F(ParticleEmitterTest, ParticlesLeaveAlongTheEmittersRotationFromItsPosition)
{
	const std::string straight = LoadEmitterSheet("straight", "\"speed\": 100, \"life_time\": 1000, \"scale\": 1.5, "
															  "\"acceleration_x\": 4, \"drag\": 0.5, \"fade_out\": 300, \"color\": \"80FF0000\"",
		"\"life_time\": 1000, \"spawn_rate\": 0");
	ParticleEmitter emitter(straight, "e");
	emitter.Restart();
	// Set after Restart; each spawned particle takes the emitter's position as it stands at the
	// call.
	emitter.SetPosition(30.0f, 40.0f);

	const struct
	{
		float rotation;
		float velocityX;
		float velocityY;
	} directions[] = {
		{ 0.0f, 0.0f, -100.0f }, //0 degrees is up on the y-down screen
		{ 90.0f, 100.0f, 0.0f }, //positive turns clockwise
		{ 180.0f, 0.0f, 100.0f },
		{ -90.0f, -100.0f, 0.0f },
	};
	for (const auto& direction : directions)
	{
		emitter.SetRotation(direction.rotation);
		// SpawnParticle hands the particle back, so its fields can be read without going through
		// the manager.
		const Particle particle = emitter.SpawnParticle();
		EXPECT_NEAR(direction.velocityX, particle.velocity.x, 0.001f) << direction.rotation;
		EXPECT_NEAR(direction.velocityY, particle.velocity.y, 0.001f) << direction.rotation;
		EXPECT_EQ(30.0f, particle.position.x);
		EXPECT_EQ(40.0f, particle.position.y);
		// Each key was given a single value, so these come straight from the definition;
		// applyGlobalAcceleration is on although the sheet does not set it.
		EXPECT_EQ(1000u, particle.life);
		EXPECT_EQ(300u, particle.fadeOut);
		EXPECT_EQ(1.5f, particle.scale);
		EXPECT_EQ(4.0f, particle.acceleration.x);
		EXPECT_EQ(0.5f, particle.drag);
		// The colour string reads as ARGB: alpha 0x80, then full red.
		EXPECT_EQ(0x80FF0000u, particle.color.GetColorARGB());
		EXPECT_TRUE(particle.applyGlobalAcceleration);
	}

	// A launch angle of 30 keeps every draw within 30 degrees of the rotation.
	const std::string cone = LoadEmitterSheet("cone", "\"speed\": 10, \"launch_angle\": 30, \"life_time\": 10", "\"life_time\": 10");
	// Never restarted: SpawnParticle works on an emitter that is not running.
	ParticleEmitter coneEmitter(cone, "e");
	for (int draw = 0; draw < 200; ++draw)
	{
		const Particle particle = coneEmitter.SpawnParticle();
		// atan2(x, -y) measures from up and turns clockwise, like the rotation table: velocity
		// (100, 0) gives 90.
		const float degrees = std::atan2(particle.velocity.x, -particle.velocity.y) * 180.0f / 3.1415927f;
		EXPECT_LE(std::fabs(degrees), 30.001f);
	}
}

TEST_F(ParticleEmitterTest, ParticlesMoveAndFadeOnAHandClock)
{
	// Only rows with global set feel this (0, 20).
	theParticleManager.SetGlobalAcceleration(Vector2(0.0f, 20.0f));
	// Each row: one particle's set-up, then the state after updates of the given length.
	struct Row
	{
		const char* what;
		Vector2 velocity;
		Vector2 acceleration;
		float drag;
		bool global;
		uint32_t life;
		uint32_t fadeOut;
		int updates;
		float deltaTime;
		Vector2 position;
		Vector2 finalVelocity;
		uint32_t finalLife;
		uint32_t alpha;
		bool alive;
	};
	// Velocity moves before position: "own acceleration" in 0.5 s steps reaches velocity 4 then 8
	// and position 2 then 2 + 4 = 6; "global acceleration" likewise gives 5 + 10 = 15. "drag"
	// takes 100 * (1 - 0.5 * 0.5) = 75 and moves 75 * 0.5 = 37.5. "coasting" runs 4 * 250 ms and
	// ends with life 0 and dead.
	const Row rows[] = {
		{ "coasting", { 10.0f, -20.0f }, { 0.0f, 0.0f }, 0.0f, false, 1000, 0, 4, 0.25f, { 10.0f, -20.0f }, { 10.0f, -20.0f }, 0, 255, false },
		{ "own acceleration", { 0.0f, 0.0f }, { 8.0f, 0.0f }, 0.0f, false, 1000, 0, 2, 0.5f, { 6.0f, 0.0f }, { 8.0f, 0.0f }, 0, 255, false },
		{ "drag", { 100.0f, 0.0f }, { 0.0f, 0.0f }, 0.5f, false, 1000, 0, 1, 0.5f, { 37.5f, 0.0f }, { 75.0f, 0.0f }, 500, 255, true },
		{ "global acceleration", { 0.0f, 0.0f }, { 0.0f, 0.0f }, 0.0f, true, 1000, 0, 2, 0.5f, { 0.0f, 15.0f }, { 0.0f, 20.0f }, 0, 255, false },
		{ "fade: full alpha until the fade starts", { 0.0f, 0.0f }, { 0.0f, 0.0f }, 0.0f, false, 1000, 500, 1, 0.5f, { 0.0f, 0.0f }, { 0.0f, 0.0f }, 500, 255, true },
		{ "fade: 250 of 500 ms left", { 0.0f, 0.0f }, { 0.0f, 0.0f }, 0.0f, false, 1000, 500, 3, 0.25f, { 0.0f, 0.0f }, { 0.0f, 0.0f }, 250, 127, true },
		{ "fade: 50 of 500 ms left", { 0.0f, 0.0f }, { 0.0f, 0.0f }, 0.0f, false, 1000, 500, 19, 0.05f, { 0.0f, 0.0f }, { 0.0f, 0.0f }, 50, 25, true },
		{ "fadeOut 0 never fades", { 0.0f, 0.0f }, { 0.0f, 0.0f }, 0.0f, false, 100, 0, 1, 0.09f, { 0.0f, 0.0f }, { 0.0f, 0.0f }, 10, 255, true },
		{ "life shorter than the step", { 0.0f, 0.0f }, { 0.0f, 0.0f }, 0.0f, false, 30, 0, 1, 0.05f, { 0.0f, 0.0f }, { 0.0f, 0.0f }, 0, 255, false },
	};
	ReportRecorder errors;
	for (const Row& row : rows)
	{
		Particle particle;
		particle.velocity = row.velocity;
		particle.acceleration = row.acceleration;
		particle.drag = row.drag;
		particle.applyGlobalAcceleration = row.global;
		particle.life = row.life;
		particle.fadeOut = row.fadeOut;
		// Opaque, so any fade shows in the alpha byte alone.
		particle.color = Color(0xFF3366CCu);
		// Each row runs at least one update, so this ends as the last Update's answer.
		bool alive = true;
		for (int update = 0; update < row.updates; ++update)
		{
			// Life is counted down in ms from deltaTime in seconds; a step longer than the life
			// left ends at 0, not a wrapped value, and returns false.
			alive = particle.Update(row.deltaTime);
		}
		EXPECT_NEAR(row.position.x, particle.position.x, 1e-4f) << row.what;
		EXPECT_NEAR(row.position.y, particle.position.y, 1e-4f) << row.what;
		EXPECT_NEAR(row.finalVelocity.x, particle.velocity.x, 1e-4f) << row.what;
		EXPECT_NEAR(row.finalVelocity.y, particle.velocity.y, 1e-4f) << row.what;
		EXPECT_EQ(row.finalLife, particle.life) << row.what;
		// Alpha is 255 * life / fadeOut, truncated, once life is at most fadeOut: 250 of 500 gives
		// 127, 50 of 500 gives 25, and 500 of 500 still 255.
		EXPECT_EQ(row.alpha, particle.color.GetAlphaByte()) << row.what;
		EXPECT_EQ(0x3366CCu, particle.color.GetColorARGB() & 0x00FFFFFF) << row.what << ": the colour keeps its red, green and blue";
		EXPECT_EQ(row.alive, alive) << row.what;
	}
	EXPECT_TRUE(errors.Messages().empty());
}

TEST_F(ParticleEmitterTest, TheManagerGroupsByTextureRemovesTheDeadAndDrawsEachParticle)
{
	// Two textures give the manager two groups; the pixel checks expect each particle drawn in its
	// own colour.
	const TextureHandle white = theTextureManager.CreateBlankTexture(8, 8, TextureFormat::Color);
	const TextureHandle second = theTextureManager.CreateBlankTexture(4, 4, TextureFormat::Color);
	ASSERT_TRUE(white.IsValid());
	ASSERT_TRUE(second.IsValid());

	const struct
	{
		TextureHandle texture;
		Vector2 position;
		uint32_t life;
		PixelColor color;
	} launches[] = {
		{ white, { 10.0f, 10.0f }, 100, 0xFFFF0000 },
		{ second, { 30.0f, 10.0f }, 1000, 0xFF00FF00 },
		{ white, { 50.0f, 10.0f }, 1000, 0xFF0000FF },
		{ second, { 10.0f, 40.0f }, 1000, 0xFFFFFF00 },
	};
	for (const auto& launch : launches)
	{
		Particle particle;
		particle.frame = SpriteFrame(launch.texture);
		particle.position = launch.position;
		particle.life = launch.life;
		particle.fadeOut = 0;
		particle.applyGlobalAcceleration = false;
		particle.color = Color(launch.color);
		theParticleManager.AddParticle(particle);
	}
	EXPECT_EQ(4u, theParticleManager.GetParticleCount()) << "particles of all textures";

	// 200 ms removes the red particle with 100 ms of life; the three with 1000 stay.
	theParticleManager.UpdateParticles(0.2f);
	EXPECT_EQ(3u, theParticleManager.GetParticleCount()) << "the one with 100 ms of life is gone";

	mContext.ClearScreen(0.0f, 0.0f, 0.0f);
	qvImplementation::Renderer::BeginRender2D();
	theParticleManager.RenderParticles();
	qvImplementation::Renderer::EndRender2D();
	const PixelImage image = ReadWindowPixels(64, 64);
	// Nothing is drawn where the removed particle was.
	EXPECT_TRUE(image.Is(10, 10, 0, 0, 0)) << "the dead particle is not drawn";
	EXPECT_TRUE(image.Is(30, 10, 0, 255, 0));
	EXPECT_TRUE(image.Is(50, 10, 0, 0, 255));
	EXPECT_TRUE(image.Is(10, 40, 255, 255, 0));
	// Quads are centred on the position: an 8 x 8 frame covers 4 pixels either side, a 4 x 4 frame 2.
	EXPECT_TRUE(image.Is(53, 13, 0, 0, 255));
	// The blue particle sits at (50, 10) with an 8 x 8 quad, so (53, 13) is inside and (55, 10) is
	// past its edge at 54.
	EXPECT_TRUE(image.Is(55, 10, 0, 0, 0));
	EXPECT_TRUE(image.Is(31, 11, 0, 255, 0));
	// The green 4 x 4 quad at (30, 10) ends at x 32, so (33, 10) is black.
	EXPECT_TRUE(image.Is(33, 10, 0, 0, 0));

	for (int update = 0; update < 5; ++update)
	{
		// Five more 200 ms updates bring the survivors to 1200 ms against their 1000 of life,
		// emptying both groups.
		theParticleManager.UpdateParticles(0.2f);
	}
	EXPECT_EQ(0u, theParticleManager.GetParticleCount()) << "emptied groups count nothing";

	ReportRecorder errors;
	Particle stillborn;
	// A zero deltaTime is reported by the particle itself.
	stillborn.Update(0.0f);
	EXPECT_TRUE(errors.Saw("Unexpected value for parameter deltaTime, expected greater than 0."));
	errors.Clear();
	// The missing sheet raises its own report on construction; clearing it leaves the check below
	// to what Update raises.
	ParticleEmitter emitter("no such sheet", "e");
	errors.Clear();
	// Restart and Update still run on the fallback definition, and Update still checks deltaTime.
	emitter.Restart();
	emitter.Update(0.0f);
	EXPECT_TRUE(errors.Saw("Unexpected value for parameter deltaTime, expected greater than 0."));
}
