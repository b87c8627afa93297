/*
 * Checks that LightSettings::Apply writes the sun direction, sun colour, ambient colour and
 * material colour uniforms of the bound shader, reading them back through that shader's uniform
 * table.
 */
#include "pyl_shader_test_support.h"

#include "support/report_recorder.h"

#include "pyl/implementation/pyl_shader_uniform_table.h"
#include "pyl/pyl_light_settings.h"
#include "pyl/pyl_shader_manager.h"
#include "pyl/implementation/pyl_shader_manager_implementation.h"

#include <gtest/gtest.h>

using Pyrelith::ShaderHandle;
namespace ShaderManager = Pyrelith::ShaderManager;

namespace
{
	std::vector<float> Values(const pylImplementation::ShaderUniformTable& table, const std::string& name)
	{
		const pylImplementation::UniformObject* uniform = table.FindUniform(name);
		if (nullptr == uniform)
		{
			return {};
		}
		// Copies GetKind() floats from the uniform; a missing uniform gives an empty vector, so
		// the size checks below fail instead of reading nothing.
		return std::vector<float>(uniform->GetValues(), uniform->GetValues() + uniform->GetKind());
	}
}

TEST(LightSettings, SendsTheNormalisedSunAndBothColoursToTheBoundProgram)
{
	GraphicsContext context(32, 32, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder recorder;
	const ShaderHandle shader = ShaderManager::CreateShaderFromData(PylShaderTest::kVertexSource, PylShaderTest::kFragmentSource, "");
	ShaderManager::BindShader(shader);
	// The table belongs to the shader just bound, which is where Apply writes.
	const auto table = pylImplementation::GetShaderUniformTable(shader);

	Pyrelith::LightSettings light;
	light.Apply();
	const std::vector<float> direction = Values(*table, "sunLightDirection");
	ASSERT_EQ(4u, direction.size());
	// The default direction has unit length, 0.774² + 0.633² ≈ 0.599 + 0.401 = 1, and its fourth
	// component is 0.
	EXPECT_NEAR(0.0f, direction[0], 1e-6f);
	EXPECT_NEAR(0.774f, direction[1], 5e-4f);
	EXPECT_NEAR(0.633f, direction[2], 5e-4f);
	EXPECT_EQ(0.0f, direction[3]);
	EXPECT_EQ((std::vector<float>{ 1.0f, 1.0f, 0.75f, 1.0f }), Values(*table, "sunLightColor")) << "red, green, blue, alpha";
	EXPECT_EQ((std::vector<float>{ 0.051f, 0.051f, 0.04f, 1.0f }), Values(*table, "ambientLightColor"));
	EXPECT_EQ((std::vector<float>{ 1.0f, 1.0f, 1.0f, 1.0f }), Values(*table, "materialColor"));

	light.mSunDirection = Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f);
	light.Apply();
	EXPECT_EQ((std::vector<float>{ 0.0f, 0.0f, 0.0f, 0.0f }), Values(*table, "sunLightDirection")) << "no division by zero";
	EXPECT_TRUE(recorder.Messages().empty());

	ShaderManager::BindShader(ShaderHandle::InvalidHandle());
	ShaderManager::DestroyShader(shader);
}
