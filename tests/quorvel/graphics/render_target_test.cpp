/*
 * Tests RenderTarget inside a GraphicsContext. It checks that each target type makes only the
 * textures it needs, and that a freed colour texture's handle is reused by the next texture. It
 * also checks that kept pixel data comes back after the GL objects are destroyed and rebuilt, and
 * that a legacy context reports that render targets are unsupported. In the context-change tests,
 * RenderTarget::DestroyGraphicsContext runs before theTextureManager.DestroyGraphicsContext, and
 * recreation runs in the reverse order.
 */
#include "support/report_recorder.h"
#include "support/graphics_fixture.h"
#include "support/test_support.h"

#include "quorvel/graphics/qv_basic_shapes.h"
#include "quorvel/graphics/qv_render_target.h"

using namespace Quorvel::Graphics;

TEST(RenderTarget, EachTypeHasItsTextures)
{
	GraphicsContext context(32, 32, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	const struct
	{
		RenderTargetType type;
		bool color;
		bool depth;
	} cases[] = {
		{ RenderTargetType::Color, true, false },
		{ RenderTargetType::Depth, false, true },
		{ RenderTargetType::ColorAndDepth, true, true },
	};
	for (const auto& testCase : cases)
	{
		ReportRecorder errors;
		RenderTarget target(40, 20, testCase.type);
		EXPECT_TRUE(errors.Messages().empty()) << static_cast<int>(testCase.type); //the framebuffer is complete
		EXPECT_EQ(testCase.color, target.GetColorTexture().IsValid());
		EXPECT_EQ(testCase.depth, target.GetDepthTexture().IsValid());
		EXPECT_EQ(40, target.GetWidth());
		EXPECT_FLOAT_EQ(2.0f, target.GetAspectRatio());
		EXPECT_FALSE(target.IsPixelDataUploaded());
		// Only the Depth and ColorAndDepth cases have a depth texture whose width can be queried.
		if (testCase.depth)
		{
			EXPECT_EQ(40, theTextureManager.GetTextureWidth(target.GetDepthTexture()));
		}
	}
}

TEST(RenderTarget, TexturesComeBackInTheLowestFreeSlots)
{
	GraphicsContext context(32, 32, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	TextureHandle first;
	{
		RenderTarget target(16, 16, RenderTargetType::Color);
		first = target.GetColorTexture();
	}
	// Once the target is gone, the handle maps to no OpenGL texture.
	EXPECT_EQ(0u, theTextureManager.GetOpenGLTexture(first));
	RenderTarget again(16, 16, RenderTargetType::Color);
	// A new target of the same kind gets the slot that was just freed, so the handles compare
	// equal.
	EXPECT_TRUE(first == again.GetColorTexture());

	//Context change: the GL objects go, and a new colour texture takes the lowest free slot.
	const PixelColor pixel = 0xFFFFFFFF;
	RenderTarget::DestroyGraphicsContext();
	theTextureManager.DestroyGraphicsContext();
	// While the context is away, the target holds no valid colour texture, which leaves its slot
	// free for the 1 x 1 texture created on the next line.
	EXPECT_FALSE(again.GetColorTexture().IsValid());
	const TextureHandle taken = theTextureManager.CreateTextureFromPixelData(&pixel, 1, 1);
	EXPECT_TRUE(first == taken);
	theTextureManager.CreateGraphicsContext();
	RenderTarget::CreateGraphicsContext();
	EXPECT_TRUE(again.GetColorTexture().IsValid());
	EXPECT_FALSE(first == again.GetColorTexture());
	EXPECT_NE(0u, theTextureManager.GetOpenGLTexture(again.GetColorTexture()));
}

TEST(RenderTarget, KeptPixelsSurviveAContextChange)
{
	GraphicsContext context(32, 32, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	RenderTarget target(8, 8, RenderTargetType::Color);
	target.SetKeepPixelData(true);
	// The 8 x 8 box at the origin fills the whole 8 x 8 target, so the first texel must read back
	// red.
	BoxShape box(Color(ColorPreset::Red), Quorvel::Math::Vector2(0.0f, 0.0f), 8.0f, 8.0f);
	target.BeginRender();
	qvImplementation::Renderer::BeginRender2D();
	box.Render();
	qvImplementation::Renderer::EndRender2D();
	target.EndRender();
	EXPECT_TRUE(target.IsPixelDataUploaded());

	RenderTarget::DestroyGraphicsContext();
	theTextureManager.DestroyGraphicsContext();
	theTextureManager.CreateGraphicsContext();
	RenderTarget::CreateGraphicsContext();
	EXPECT_TRUE(target.IsPixelDataUploaded());

	std::vector<uint8_t> pixels(8 * 8 * 4);
	glBindTexture(GL_TEXTURE_2D, theTextureManager.GetOpenGLTexture(target.GetColorTexture()));
	// With a pack alignment of 1, the 8 x 8 RGBA readback fills exactly 256 bytes, with no row
	// padding.
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
	EXPECT_EQ(255, pixels[0]);
	EXPECT_EQ(0, pixels[1]);
	EXPECT_EQ(255, pixels[3]);
}

TEST(RenderTarget, LegacyContextReportsTheMissingSupport)
{
	GraphicsContext context(32, 32, GlTestContext::Kind::Legacy);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder errors;
	RenderTarget target(8, 8, RenderTargetType::Color);
	// The constructor reports the missing support and leaves the target without a colour texture.
	EXPECT_TRUE(errors.Saw("qvInternalError: RenderTarget not supported or implemented in Legacy OpenGL."));
	EXPECT_FALSE(target.GetColorTexture().IsValid());
}
