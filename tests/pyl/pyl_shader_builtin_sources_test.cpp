#include "pyl_render_test_support.h"

#include "support/report_recorder.h"

#include "pyl/pyl_graphic.h"
#include "pyl/pyl_render_queue.h"
#include "pyl/pyl_renderer.h"

#include <gtest/gtest.h>

#include <memory>

using Pyrelith::Graphic;
using Pyrelith::ShaderHandle;
using Quorvel::Math::Matrix4;
namespace BuiltIn = Pyrelith::BuiltInShaders;
namespace ShaderManager = Pyrelith::ShaderManager;

namespace
{
	const int theSize = 32;

	// Draws one screen-filling square facing +z through the queue with the program bound, and reads the centre.
	// Clip space is world space here: no view, no projection.
	class SurfaceProgramTest : public ::testing::Test
	{
	protected:
		SurfaceProgramTest(void) :
			mContext(theSize, theSize, true) {}

		void SetUp(void) override
		{
			ASSERT_TRUE(mContext.IsValid());
			Pyrelith::Renderer::SetProjectionMatrix(Matrix4::Identity);
			Pyrelith::Renderer::SetObjectMatrix(Matrix4::Identity);
			glDisable(GL_DEPTH_TEST);
			glDisable(GL_BLEND);
			//The environment cube and the shadow map keep the units the programs start with: 7 and 3.
		}

		const uint8_t* DrawSquare(const ShaderHandle& shader, uint8_t alpha, const Matrix4& transform = Matrix4::Identity,
			const Quorvel::Math::Vector4& sun = Quorvel::Math::Vector4(0.0f, 0.0f, 1.0f, 0.0f))
		{
			const uint32_t color = (static_cast<uint32_t>(alpha) << 24) | 0x00C0C0C0;
			const Pyrelith::MeshHandle square = mContext.MakeMesh({ RenderQueueContext::Vertex(-1, -1, 0, 0, 0, 1, color),
																	  RenderQueueContext::Vertex(1, -1, 0, 0, 0, 1, color), RenderQueueContext::Vertex(-1, 1, 0, 0, 0, 1, color),
																	  RenderQueueContext::Vertex(1, 1, 0, 0, 0, 1, color) },
				{ 0, 1, 2, 1, 3, 2 });
			Graphic graphic;
			graphic.SetMesh(square);
			graphic.SetTransform(transform);
			mContext.GetContext().ClearScreen(1.0f, 0.0f, 1.0f);
			ShaderManager::BindShader(shader);
			ShaderManager::SetUniform(shader, "sunLightDirection", sun);
			Pyrelith::GetRenderQueue().Render(Matrix4::Identity, 1);
			ShaderManager::BindShader(ShaderHandle::InvalidHandle());
			mImage = ReadWindowPixels(theSize, theSize);
			return mImage.At(theSize / 2, theSize / 2);
		}

		RenderQueueContext mContext;
		PixelImage mImage;
	};

	// A depth texture of the given depth on unit 3, compared as the shadow lookup expects.
	GLuint MakeShadowTexture(float depth)
	{
		std::vector<float> depths(16 * 16, depth);
		GLuint texture = 0;
		glGenTextures(1, &texture);
		glActiveTexture(GL_TEXTURE3);
		glBindTexture(GL_TEXTURE_2D, texture);
		glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, 16, 16, 0, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
		glActiveTexture(GL_TEXTURE0);
		return texture;
	}

	int Brightness(const uint8_t* pixel) { return pixel[0] + pixel[1] + pixel[2]; }
}

TEST_F(SurfaceProgramTest, TexelsBelowQuarterAlphaDrawNothing)
{
	ReportRecorder recorder;
	for (const ShaderHandle& shader : { BuiltIn::GetNoDetailShader(), BuiltIn::GetLowDetailShader(), BuiltIn::GetHighDetailShader() })
	{
		DrawSquare(shader, 0x30);
		EXPECT_TRUE(mImage.Is(theSize / 2, theSize / 2, 255, 0, 255)) << "alpha 0.19 is discarded";
		const uint8_t* solid = DrawSquare(shader, 0xFF);
		EXPECT_FALSE(mImage.Is(theSize / 2, theSize / 2, 255, 0, 255)) << "alpha 1 is drawn";
		EXPECT_GT(Brightness(solid), 300) << "lit face on";
	}

	//The shadow-depth program writes nothing for such a texel either.
	ShaderManager::SetUniform(BuiltIn::GetShadowDepthShader(), "uShadowMatrices[0]", Matrix4::Identity, true);
	DrawSquare(BuiltIn::GetShadowDepthShader(), 0x30);
	EXPECT_TRUE(mImage.Is(theSize / 2, theSize / 2, 255, 0, 255));
	DrawSquare(BuiltIn::GetShadowDepthShader(), 0xFF);
	EXPECT_TRUE(mImage.Is(theSize / 2, theSize / 2, 255, 255, 255)) << "a caster is drawn white";
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(SurfaceProgramTest, HighDetailIsLitWithoutAUsableCascadeAndDarkInAShadowedOne)
{
	ReportRecorder recorder;
	const GLuint occluded = MakeShadowTexture(0.0f);
	const ShaderHandle high = BuiltIn::GetHighDetailShader();

	//No cascade maps anything (zero projections): fully lit, exactly as the low-detail program lights a face
	//turned to the sun.
	const int unshadowed = Brightness(DrawSquare(high, 0xFF));
	const int lowDetail = Brightness(DrawSquare(BuiltIn::GetLowDetailShader(), 0xFF));
	EXPECT_NEAR(lowDetail, unshadowed, 3);

	//Cascade 2 maps the square inside its map, and everything in the map lies nearer the sun: in shadow.
	const Matrix4 zero(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
	ShaderManager::SetUniform(high, "sunCameraView", Matrix4::Identity, true);
	ShaderManager::SetUniform(high, "sunCameraProjection[0]", zero, true);
	ShaderManager::SetUniform(high, "sunCameraProjection[1]", zero, true);
	Matrix4 inside = Matrix4::Identity;
	inside[0] = 0.5f;
	inside[5] = 0.5f;
	ShaderManager::SetUniform(high, "sunCameraProjection[2]", inside, true);
	const int shadowed = Brightness(DrawSquare(high, 0xFF));
	EXPECT_LT(shadowed + 60, unshadowed) << "shadowed " << shadowed << ", lit " << unshadowed;

	//The same map with nothing nearer the sun: lit again.
	glDeleteTextures(1, &occluded);
	const GLuint clear = MakeShadowTexture(1.0f);
	EXPECT_NEAR(unshadowed, Brightness(DrawSquare(high, 0xFF)), 3);
	glDeleteTextures(1, &clear);
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(SurfaceProgramTest, NormalsTurnWithTheObject)
{
	ReportRecorder recorder;
	//The square turned 45 degrees about y: its normal becomes (0.707, 0, 0.707).
	const float half = 0.70710678f;
	const Matrix4 turned(half, 0.0f, -half, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, half, 0.0f, half, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
	const Quorvel::Math::Vector4 alongNormal(half, 0.0f, half, 0.0f);
	const Quorvel::Math::Vector4 mirrored(-half, 0.0f, half, 0.0f);
	for (const ShaderHandle& shader : { BuiltIn::GetNoDetailShader(), BuiltIn::GetLowDetailShader(), BuiltIn::GetHighDetailShader() })
	{
		const int faceOn = Brightness(DrawSquare(shader, 0xFF));
		const int litTurned = Brightness(DrawSquare(shader, 0xFF, turned, alongNormal));
		const int mirroredTurned = Brightness(DrawSquare(shader, 0xFF, turned, mirrored));
		EXPECT_NEAR(faceOn, litTurned, 40) << "a sun along the turned normal lights it fully";
		EXPECT_GT(litTurned, mirroredTurned + 60) << "the sun at right angles to the turned normal leaves it unlit";
	}
	EXPECT_TRUE(recorder.Messages().empty());
}
