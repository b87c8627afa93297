/*
 * Exercises the named material table, material loading from JSON files, and applying a material to
 * a bound shader. A material added under a name comes back as a handle whose index is its position
 * in the table. Lookups by handle, name or file path return the stored Material, and anything not
 * found gives the default material. The file tests check each fixture's tint, metalness, roughness
 * and maps against expected values. The last test compiles a real shader in a GL context and reads
 * back the uniforms and texture units that ApplyMaterial set.
 */
#include "pyl/pyl_material.h"
#include "pyl/pyl_shader_manager.h"

#include "support/graphics_fixture.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	using Pyrelith::Material;
	using Pyrelith::MaterialHandle;
	using Quorvel::Graphics::Color;
	using Quorvel::Graphics::TextureHandle;

	// Relative to the working directory; the result is also the name a loaded file's material is
	// stored under.
	std::string Fixture(const std::string& name)
	{
		return "tests/pyl/fixtures/materials/" + name;
	}

	::testing::AssertionResult IsDefault(const Material& material)
	{
		// The default material is opaque white tint, metalness 0, roughness 0.5 and no albedo,
		// metalness or roughness map; any difference fails with the scalar values printed, the
		// tint in hex.
		if (0xFFFFFFFF != material.GetTintColor().GetColorARGB() || 0.0f != material.GetMetalness() ||
			0.5f != material.GetRoughness() || material.GetAlbedoMap().IsValid() || material.GetMetalnessMap().IsValid() ||
			material.GetRoughnessMap().IsValid())
		{
			return ::testing::AssertionFailure() << "tint " << std::hex << material.GetTintColor().GetColorARGB() << std::dec
												 << ", metalness " << material.GetMetalness() << ", roughness " << material.GetRoughness();
		}
		return ::testing::AssertionSuccess();
	}

	// Only passes positions through; the fragment shader is what the material uniforms are checked
	// against.
	const char* const kMaterialVertexShader =
		"#version 150\n"
		"in vec3 vsPosition;\n"
		"void main() { gl_Position = vec4(vsPosition, 1.0); }\n";
	// Every uniform a material sets, used so that none is optimised away.
	const char* const kMaterialFragmentShader =
		"#version 150\n"
		"uniform float uMetalness;\n"
		"uniform float uRoughness;\n"
		"uniform vec4 uMaterialColor;\n"
		"uniform sampler2D sAlbedoTexture;\n"
		"uniform sampler2D sMetalnessTexture;\n"
		"uniform sampler2D sRoughnessTexture;\n"
		"out vec4 fragmentColor;\n"
		"void main()\n"
		"{\n"
		"	fragmentColor = uMaterialColor * texture(sAlbedoTexture, vec2(0.5)) * uMetalness * uRoughness\n"
		"		+ texture(sMetalnessTexture, vec2(0.5)) + texture(sRoughnessTexture, vec2(0.5));\n"
		"}\n";
}

// Named adds refuse duplicates, replacement keeps the handle, and lookups that find nothing give
// the default without a report.
TEST(MaterialTest, NamedMaterialsAreAddedReplacedAndFound)
{
	ReportRecorder recorder;
	// The Color constructor takes alpha first, so this ghost has alpha 0.5, which is what the
	// refused-add check below reads back.
	const Material ghost(Color(0.5f, 0.2f, 0.4f, 1.0f), TextureHandle());
	const MaterialHandle first = Pyrelith::AddMaterial("test ghost_material", ghost);
	ASSERT_TRUE(first.IsValid());
	// A second plain add under a taken name gives the invalid handle and the one external-error
	// report recorded below.
	EXPECT_FALSE(Pyrelith::AddMaterial("test ghost_material", Material()).IsValid());
	EXPECT_EQ(std::vector<std::string>{ "qvExternalError: Expected not to find a material with the same name, "
										"\"test ghost_material\", use AddOrReplaceMaterial()." },
		recorder.Messages());
	EXPECT_FLOAT_EQ(0.5f, Pyrelith::GetMaterial(first).GetTintColor().GetAlpha()) << "a refused add changes nothing";

	Material replacement;
	replacement.SetRoughness(0.9f);
	// Replacing writes into the existing slot, so the handle returned is the first one and
	// everyone holding it sees roughness 0.9.
	EXPECT_EQ(first, Pyrelith::AddOrReplaceMaterial("test ghost_material", replacement));
	EXPECT_FLOAT_EQ(0.9f, Pyrelith::GetMaterial(first).GetRoughness()) << "holders of the handle see the new values";
	EXPECT_EQ(first, Pyrelith::AddOrReplaceMaterial("test ghost_material", replacement));

	// The name exists, so the Material passed is ignored and the stored roughness of 0.9 survives.
	EXPECT_EQ(first, Pyrelith::FindOrAddMaterial("test ghost_material", Material()));
	EXPECT_FLOAT_EQ(0.9f, Pyrelith::GetMaterial("test ghost_material").GetRoughness()) << "a found material stays";
	const MaterialHandle added = Pyrelith::FindOrAddMaterial("test wheel grip", Material());
	// A new name takes the next table slot, one past the ghost material.
	EXPECT_EQ(first.GetIndex() + 1, added.GetIndex()) << "the handle is the position in the table";

	EXPECT_TRUE(IsDefault(Pyrelith::GetMaterial(MaterialHandle())));
	// An index 100 past the last added slot is out of range and reads as the default, like the
	// invalid handle.
	EXPECT_TRUE(IsDefault(Pyrelith::GetMaterial(MaterialHandle(added.GetIndex() + 100))));
	EXPECT_TRUE(IsDefault(Pyrelith::GetMaterial("test no such material")));
	// Only the duplicate-add report from above exists; the three failed lookups add none.
	EXPECT_EQ(1u, recorder.Messages().size());
}

TEST(MaterialTest, FilesGiveEveryKeyTheirValueOrTheirDefault)
{
	// A core 3.2 context is needed because files with maps create textures.
	GraphicsContext context(32, 32, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());

	// One fixture with the values its material must hold and the exact reports its load must
	// produce.
	struct Case
	{
		const char* file;
		uint32_t tint;
		float metalness;
		float roughness;
		bool hasMaps;
		std::vector<std::string> reports;
	};
	// Files missing a key take that key's default; an unknown colour name is reported and leaves
	// the tint at white while other keys still load.
	const Case cases[] = {
		{ "every_key.json", 0x80FF8040, 0.75f, 0.25f, true, {} },
		{ "named_tint.json", Color(Quorvel::Graphics::ColorPreset::Red).GetColorARGB(), 0.0f, 0.5f, false, {} },
		{ "empty.json", 0xFFFFFFFF, 0.0f, 0.5f, false, {} },
		{ "metalness_only.json", 0xFFFFFFFF, 1.0f, 0.5f, false, {} },
		{ "converted_values.json", 0xFFFFFFFF, 0.5f, 1.0f, false, {} },
		{ "null_tint.json", 0xFFFFFFFF, 0.0f, 0.0f, false, {} },
		{ "numeric_tint.json", 0xFFFFFFFF, 0.0f, 0.5f, false, {} },
		{ "empty_hex_tint.json", 0x00000000, 0.0f, 0.5f, false, {} },
		{ "unknown_colour.json", 0xFFFFFFFF, 0.0f, 0.125f, false,
			{ "qvDataError: Unable to find the color named, \"Chartreuse\"." } },
	};
	for (const Case& testCase : cases)
	{
		// A fresh recorder per case so each file's reports are compared on their own.
		ReportRecorder recorder;
		const MaterialHandle handle = Pyrelith::CreateMaterialFromFile(Fixture(testCase.file));
		ASSERT_TRUE(handle.IsValid()) << testCase.file;
		EXPECT_EQ(testCase.reports, recorder.Messages()) << testCase.file;
		const Material& material = Pyrelith::GetMaterial(Fixture(testCase.file));
		// The handle and the path lookup must give the same object, so the material is stored
		// under the exact path string passed in.
		EXPECT_EQ(&material, &Pyrelith::GetMaterial(handle)) << "stored under the path as given";
		EXPECT_EQ(testCase.tint, material.GetTintColor().GetColorARGB()) << std::hex << testCase.file;
		EXPECT_FLOAT_EQ(testCase.metalness, material.GetMetalness()) << testCase.file;
		EXPECT_FLOAT_EQ(testCase.roughness, material.GetRoughness()) << testCase.file;
		EXPECT_EQ(testCase.hasMaps, material.GetAlbedoMap().IsValid()) << testCase.file;
		EXPECT_EQ(testCase.hasMaps, material.GetMetalnessMap().IsValid()) << testCase.file;
		EXPECT_EQ(testCase.hasMaps, material.GetRoughnessMap().IsValid()) << testCase.file;
		if (true == testCase.hasMaps)
		{
			// The fixture texture is 2 pixels wide; checking it proves the map really loaded.
			EXPECT_EQ(2, Quorvel::Graphics::theTextureManager.GetTextureWidth(material.GetAlbedoMap()));
			// Albedo and roughness maps equal as handles because the texture manager loads one
			// file once.
			EXPECT_EQ(material.GetAlbedoMap(), material.GetRoughnessMap()) << "one file is one shared texture";
		}
	}
}

// A file whose top level is not an object, and a file that cannot be read, both give the invalid
// handle and a load-failure report.
TEST(MaterialTest, FilesThatHoldNoObjectAreReportedAndGiveTheInvalidHandle)
{
	{
		ReportRecorder recorder;
		EXPECT_FALSE(Pyrelith::CreateMaterialFromFile(Fixture("array.json")).IsValid());
		EXPECT_EQ(std::vector<std::string>{ "pylDataError: Failed to load material file: \"" + Fixture("array.json") + "\"." },
			recorder.Messages());
	}
	{
		ReportRecorder recorder;
		const std::string missing = Fixture("missing.json");
		EXPECT_FALSE(Pyrelith::CreateMaterialFromFile(missing).IsValid());
		// Other reports may precede it for a missing file, so only the last message is compared.
		ASSERT_FALSE(recorder.Messages().empty());
		EXPECT_EQ("pylDataError: Failed to load material file: \"" + missing + "\".", recorder.Messages().back());
		// Nothing was stored under the missing path, so looking it up gives the default.
		EXPECT_TRUE(IsDefault(Pyrelith::GetMaterial(missing)));
	}
}

// Loading a path a second time refreshes the material in its existing slot rather than adding a
// new one.
TEST(MaterialTest, LoadingAnEditedFileAgainKeepsItsHandle)
{
	TestSupport::ScopedTemporaryDirectory directory;
	const std::string path = directory.GetPath() + "edited.json";
	TestSupport::WriteWholeFile(path, "{ \"metalness\": 0.25 }");
	const MaterialHandle first = Pyrelith::CreateMaterialFromFile(path);
	TestSupport::WriteWholeFile(path, "{ \"metalness\": 0.5, \"tint_color\": \"Blue\" }");
	const MaterialHandle second = Pyrelith::CreateMaterialFromFile(path);
	EXPECT_EQ(first, second);
	// Metalness 0.5 and the blue tint come from the second write, so the second load overwrote the
	// first's values.
	EXPECT_FLOAT_EQ(0.5f, Pyrelith::GetMaterial(first).GetMetalness());
	EXPECT_EQ(Color(Quorvel::Graphics::ColorPreset::Blue).GetColorARGB(), Pyrelith::GetMaterial(first).GetTintColor().GetColorARGB());
}

// ApplyMaterial sets the scalar and colour uniforms and binds the three maps to consecutive units
// starting at the unit given, with the blank texture for any map not set.
TEST(MaterialTest, ApplyingSetsTheUniformsAndBindsTheBlankTextureForAbsentMaps)
{
	GraphicsContext context(32, 32, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	const Pyrelith::ShaderHandle shader =
		Pyrelith::ShaderManager::CreateShaderFromData(kMaterialVertexShader, kMaterialFragmentShader, "");
	Pyrelith::ShaderManager::BindShader(shader);
	const GLuint program = Pyrelith::ShaderManager::GetShaderProgram(shader);
	ASSERT_NE(0u, program);

	// Alpha 0.5, red 1, green 0.25, blue 0, which the shader sees as the vec4 (1, 0.25, 0, 0.5).
	Material material(Color(0.5f, 1.0f, 0.25f, 0.0f), TextureHandle());
	material.SetMetalness(0.75f);
	material.SetRoughness(0.125f);
	const TextureHandle roughnessMap = Quorvel::Graphics::theTextureManager.CreateTextureFromFile(Fixture("checker.png"));
	material.SetRoughnessMap(roughnessMap);
	// Base unit 3, so albedo, metalness and roughness maps go to units 3, 4 and 5.
	Pyrelith::ApplyMaterial(material, 3);
	// The uniforms are read from the program only after this upload, so the checks see the values
	// that reached GL.
	Pyrelith::ShaderManager::UploadDirtyUniforms();

	GLfloat value = 0.0f;
	glGetUniformfv(program, glGetUniformLocation(program, "uMetalness"), &value);
	EXPECT_FLOAT_EQ(0.75f, value);
	glGetUniformfv(program, glGetUniformLocation(program, "uRoughness"), &value);
	EXPECT_FLOAT_EQ(0.125f, value);
	GLfloat color[4] = {};
	glGetUniformfv(program, glGetUniformLocation(program, "uMaterialColor"), color);
	EXPECT_EQ((std::vector<float>{ 1.0f, 0.25f, 0.0f, 0.5f }), std::vector<float>(color, color + 4)) << "red, green, blue, alpha";

	const char* const samplers[3] = { "sAlbedoTexture", "sMetalnessTexture", "sRoughnessTexture" };
	const uint32_t blank = Quorvel::Graphics::theTextureManager.GetOpenGLTexture(qvImplementation::BlankTexture);
	// Only the roughness map was set; the other two units must hold the blank texture.
	const uint32_t expectedTextures[3] = { blank, blank, Quorvel::Graphics::theTextureManager.GetOpenGLTexture(roughnessMap) };
	for (int map = 0; map < 3; ++map)
	{
		GLint unit = -1;
		glGetUniformiv(program, glGetUniformLocation(program, samplers[map]), &unit);
		EXPECT_EQ(3 + map, unit) << samplers[map];
		GLint bound = 0;
		// The binding query reports the texture of the active unit, so each unit is made active
		// before it is read.
		glActiveTexture(GL_TEXTURE0 + 3 + map);
		glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
		EXPECT_EQ(static_cast<GLint>(expectedTextures[map]), bound) << samplers[map];
	}
	// Puts the active unit back to 0 so later GL work starts from the usual state.
	glActiveTexture(GL_TEXTURE0);

	// Unbinds before destroying so no bound program is deleted, then frees the texture made for
	// this test.
	Pyrelith::ShaderManager::BindShader(Pyrelith::ShaderHandle());
	Pyrelith::ShaderManager::DestroyShader(shader);
	Quorvel::Graphics::theTextureManager.DestroyTexture(roughnessMap);
}
