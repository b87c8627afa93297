/*
 * Checks that constructing a Sky writes its settings into the sky program's uniform table, that a
 * later SetSettings sends edited settings again, and that destroying the sky removes it from the
 * render queue. Values are read from the table's cached UniformObjects rather than from GL. The
 * test also checks that destroying the sky leaves the test's quad mesh valid.
 */
#include "pyl_render_test_support.h"

#include "support/report_recorder.h"

#include "pyl/implementation/pyl_shader_uniform_table.h"
#include "pyl/pyl_render_queue.h"
#include "pyl/pyl_sky.h"
#include "pyl/implementation/pyl_shader_manager_implementation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace BuiltIn = Pyrelith::BuiltInShaders;

TEST(Sky, SendsItsSettingsToTheSkyProgramAndLeavesTheQueueWhenDestroyed)
{
	RenderQueueContext context(32, 32, true);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder recorder;
	const Pyrelith::MeshHandle quad = context.MakeTriangle();
	const auto table = pylImplementation::GetShaderUniformTable(BuiltIn::GetSkyShader());

	Pyrelith::SkySettings settings;
	settings.mExposure = 2.0f;
	settings.mWhitePointRed = 4.0f;
	settings.mWhitePointGreen = 4.0f;
	settings.mWhitePointBlue = 4.0f;
	settings.mTurbidity = 3.0f;
	auto sky = std::make_unique<Pyrelith::Sky>(settings, BuiltIn::GetSkyShader(), quad);

	const float* white = table->FindUniform("cameraWhiteAndExposure")->GetValues();
	// The sky packs the three white-point components and the exposure into one 4-vector, in that
	// order.
	EXPECT_EQ((std::vector<float>{ 4.0f, 4.0f, 4.0f, 2.0f }), std::vector<float>(white, white + 4)) << "white point, then exposure";
	// Luminance and reileigh are not set above, so 1.05 and 1.25 come from SkySettings' own
	// starting values.
	EXPECT_EQ(1.05f, table->FindUniform("luminance")->GetValues()[0]);
	EXPECT_EQ(1.25f, table->FindUniform("reileigh")->GetValues()[0]);
	EXPECT_EQ(3.0f, table->FindUniform("turbidity")->GetValues()[0]);
	EXPECT_EQ(BuiltIn::GetSkyShader(), sky->GetShader());
	EXPECT_EQ(quad, sky->GetMesh());
	EXPECT_EQ(3.0f, sky->GetSettings().mTurbidity);

	//A change through the stored settings waits for the next SetSettings.
	sky->GetSettings().mLuminance = 2.0f;
	EXPECT_EQ(1.05f, table->FindUniform("luminance")->GetValues()[0]);
	sky->SetSettings(sky->GetSettings());
	EXPECT_EQ(2.0f, table->FindUniform("luminance")->GetValues()[0]);

	// members is a reference to the queue's own vector, so the check after reset sees the removal.
	const std::vector<Pyrelith::Graphic*>& members = Pyrelith::GetRenderQueue().GetGraphics();
	Pyrelith::Graphic* const asGraphic = sky.get();
	EXPECT_NE(members.end(), std::find(members.begin(), members.end(), asGraphic));
	sky.reset();
	EXPECT_EQ(members.end(), std::find(members.begin(), members.end(), asGraphic)) << "a destroyed sky leaves the queue";
	EXPECT_TRUE(Pyrelith::theMeshManager.IsValidMesh(quad)) << "the sky gave back only its own mesh reference";
	EXPECT_TRUE(recorder.Messages().empty());
}
