// The data the 3D engine reads at start-up, loaded through the engine itself with a GL context: the particle
// sheet with the emitters the racecar and the explosions use, and the water material with its maps.

#include "content_test_support.h"

#include "pyl/pyl_material.h"
#include "pyl/pyl_mesh_manager.h"
#include "pyl/pyl_particle_manager.h"
#include "support/graphics_fixture.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

TEST(ContentEngineLoaders, TheParticleSheetAndTheWaterMaterialLoadWithoutAReport)
{
	GraphicsContext context(64, 64, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	// The game reads its data by paths relative to the repository root.
	ASSERT_EQ(0, chdir(SKIDRIFT_SOURCE_DIR));
	Pyrelith::theMeshManager.CreateGraphicsContext();
	ReportRecorder recorder;

	EXPECT_TRUE(Pyrelith::theParticleManager.LoadParticleSheet("particles", "data/particles.json"));
	for (const char* emitter : { "tire_dust", "tire_drift", "explosion", "dark_smoke" })
	{
		const Pyrelith::EmitterDefinition& definition = Pyrelith::theParticleManager.GetEmitterDefinition("particles", emitter);
		EXPECT_FALSE(definition.mParticles.empty()) << emitter;
		EXPECT_TRUE(Pyrelith::theMeshManager.IsValidMesh(definition.mMesh)) << emitter;
		EXPECT_GT(definition.mLifeTime, 0u) << emitter;
	}

	const Pyrelith::MaterialHandle water = Pyrelith::CreateMaterialFromFile("data/materials/water_plane.json");
	ASSERT_TRUE(water.IsValid());
	const Pyrelith::Material& material = Pyrelith::GetMaterial(water);
	EXPECT_TRUE(material.GetAlbedoMap().IsValid());
	EXPECT_TRUE(material.GetRoughnessMap().IsValid());

	EXPECT_TRUE(recorder.Messages().empty()) << recorder.Messages().front();
	Pyrelith::theParticleManager.DestroyGraphicsContext();
	Pyrelith::theMeshManager.DestroyGraphicsContext();
}
