/*
 * Tests the 2D renderer's matrices. BeginRender2D builds a pixel projection from the viewport, and
 * Translate, Rotate and Scale compose onto the object matrix. PopMatrix with no matching push is
 * reported, and vertices snap to whole pixels. ToClip and ToScreen multiply a row vector by the
 * renderer's matrices, so the object matrix acts first, then the view, then the projection. Each
 * test wraps its work in BeginRender2D and EndRender2D.
 */
#include "support/report_recorder.h"
#include "support/graphics_fixture.h"

#include "quorvel/graphics/qv_basic_shapes.h"

using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector4;
namespace Renderer = qvImplementation::Renderer;

namespace
{
	// Where a local point lands in clip space under the renderer's current matrices.
	Vector4 ToClip(float x, float y)
	{
		// With row vectors, the point is multiplied by object, then view, then projection.
		const Matrix4 objectToProjection = Renderer::GetObjectMatrix() * Renderer::GetViewMatrix() * Renderer::GetProjectionMatrix();
		return Vector4(x, y, 0.0f, 1.0f) * objectToProjection;
	}

	Vector4 ToScreen(float x, float y)
	{
		// Applies only the object matrix, giving the position in the 2D layer's pixel space.
		return Vector4(x, y, 0.0f, 1.0f) * Renderer::GetObjectMatrix();
	}
}

TEST(RendererTransform, PixelProjectionPutsTheOriginTopLeftAndDepthNearerUpward)
{
	GraphicsContext context(64, 64, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	// The viewport (1280 x 720) differs from the 64 x 64 window; the corner checks show the
	// projection follows the viewport.
	glViewport(0, 0, 1280, 720);
	Renderer::BeginRender2D();

	const struct
	{
		float x, y, clipX, clipY;
	} corners[] = { { 0, 0, -1, 1 }, { 1280, 720, 1, -1 }, { 640, 360, 0, 0 }, { 1280, 0, 1, 1 } };
	for (const auto& corner : corners)
	{
		const Vector4 clip = ToClip(corner.x, corner.y);
		EXPECT_NEAR(corner.clipX, clip.x, 1e-5f) << corner.x << ", " << corner.y;
		EXPECT_NEAR(corner.clipY, clip.y, 1e-5f) << corner.x << ", " << corner.y;
	}

	//A larger depth ends nearer, so the depth test lets higher graphics cover lower ones.
	Renderer::Translate(0.0f, 0.0f, 0.5f);
	const float higher = ToClip(0.0f, 0.0f).z;
	Renderer::SetObjectMatrix(Matrix4::Identity);
	Renderer::Translate(0.0f, 0.0f, -0.5f);
	const float lower = ToClip(0.0f, 0.0f).z;
	EXPECT_LT(higher, lower);
	// A depth of 0.5 comes out as clip z -0.5, so depth is negated on its way into clip space.
	EXPECT_NEAR(-0.5f, higher, 1e-6f);
	Renderer::EndRender2D();
}

TEST(RendererTransform, TransformsApplyBeforeWhatIsAlreadyThereAndRotateClockwise)
{
	GraphicsContext context(64, 64, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	Renderer::BeginRender2D();

	Renderer::Translate(10.0f, 0.0f, 0.0f);
	// The rotation added last acts on the point first. (1, 0) turns 90 degrees to (0, 1), which is
	// below it with y pointing down, so the turn is clockwise on screen; then the translation
	// moves it to (10, 1).
	Renderer::Rotate(90.0f, 0.0f, 0.0f, 1.0f);
	const Vector4 point = ToScreen(1.0f, 0.0f);
	EXPECT_NEAR(10.0f, point.x, 1e-5f);
	EXPECT_NEAR(1.0f, point.y, 1e-5f);

	Renderer::SetObjectMatrix(Matrix4::Identity);
	Renderer::Scale(2.0f, 3.0f, 1.0f);
	// The translation acts first: (1, 1) becomes (6, 6), and scaling by (2, 3) gives (12, 18).
	Renderer::Translate(5.0f, 5.0f, 0.0f);
	const Vector4 scaled = ToScreen(1.0f, 1.0f);
	EXPECT_NEAR(12.0f, scaled.x, 1e-5f);
	EXPECT_NEAR(18.0f, scaled.y, 1e-5f);

	//A degenerate axis rotates nothing away but does not blow up.
	Renderer::SetObjectMatrix(Matrix4::Identity);
	// A zero-length axis must not produce NaN in the result.
	Renderer::Rotate(30.0f, 0.0f, 0.0f, 0.0f);
	EXPECT_FALSE(std::isnan(ToScreen(1.0f, 1.0f).x));
	Renderer::EndRender2D();
}

TEST(RendererTransform, PopWithoutPushIsReportedAndChangesNothing)
{
	GraphicsContext context(64, 64, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	Renderer::BeginRender2D();

	Renderer::Translate(3.0f, 4.0f, 0.0f);
	Renderer::PushMatrix();
	Renderer::Translate(100.0f, 0.0f, 0.0f);
	Renderer::PopMatrix();
	// Element 12 holds x translation and element 13 holds y. Popping restores the pushed value of
	// 3 and drops the translation of 100.
	EXPECT_EQ(3.0f, Renderer::GetObjectMatrix()[12]);

	ReportRecorder errors;
	Renderer::PopMatrix();
	// With the stack empty, the pop is reported and the object matrix keeps its translation of (3,
	// 4).
	EXPECT_TRUE(errors.Saw("qvExternalError: Can't pop matrix, there is no matrix to pop."));
	EXPECT_EQ(3.0f, Renderer::GetObjectMatrix()[12]);
	EXPECT_EQ(4.0f, Renderer::GetObjectMatrix()[13]);
	Renderer::EndRender2D();
}

TEST(RendererTransform, VerticesSnapToWholePixels)
{
	GraphicsContext context(32, 32, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	context.ClearScreen(0.0f, 0.0f, 0.0f);
	Renderer::BeginRender2D();
	//Vertices one pixel apart from x = 10.7: without snapping they would light column 11.
	Quorvel::Graphics::PolygonShape sliver;
	sliver.SetPrimitiveType(Quorvel::Graphics::PrimitiveType::TriangleStrip);
	for (const Quorvel::Math::Vector2& corner : { Quorvel::Math::Vector2(10.7f, 12.0f), Quorvel::Math::Vector2(10.7f, 4.0f),
			 Quorvel::Math::Vector2(11.7f, 12.0f), Quorvel::Math::Vector2(11.7f, 4.0f) })
	{
		sliver.AddVertex(corner);
	}
	sliver.Render();
	Renderer::EndRender2D();

	const PixelImage image = ReadWindowPixels(32, 32);
	// The lit column 10 and dark column 11 imply that 10.7 and 11.7 snap down to 10 and 11, so the
	// strip one pixel wide covers column 10 only.
	EXPECT_TRUE(image.Is(10, 8, 255, 255, 255));
	EXPECT_TRUE(image.Is(11, 8, 0, 0, 0));
}
