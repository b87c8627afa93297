/*
 * Checks GraphicList ordering, visibility, ownership and colour. It also checks Graphic's origin
 * anchors, its refusal of negative scales, camera parallax and the screen-size queries.
 * ProbeGraphic logs each update and render into a shared journal and counts its own destruction
 * through an optional pointer. It also records the object matrix's translation at render time, so
 * tests see order and placement without reading pixels.
 */
#include "support/report_recorder.h"
#include "support/graphics_fixture.h"

#include "quorvel/graphics/qv_camera.h"
#include "quorvel/graphics/qv_graphic_list.h"
#include "quorvel/graphics/implementation/qvi_screen_size.h"

#include <string>
#include <vector>

using namespace Quorvel::Graphics;
using Quorvel::Math::Vector2;

namespace
{
	// Records what happens to it, and where its local origin lands when it draws.
	class ProbeGraphic : public Graphic
	{
	public:
		// The journal is held by reference and must outlive the probe. The destroyed pointer may
		// be null, in which case destruction is not counted.
		ProbeGraphic(const std::string& name, float depth, std::vector<std::string>& journal, int* destroyed = nullptr) :
			mName(name), mJournal(journal), mDestroyed(destroyed), mWidth(0), mHeight(0)
		{
			SetDepth(depth);
		}
		virtual ~ProbeGraphic(void)
		{
			if (nullptr != mDestroyed)
			{
				++*mDestroyed;
			}
		}

		virtual PixelSpace GetPixelWidth(void) const override { return mWidth; }
		virtual PixelSpace GetPixelHeight(void) const override { return mHeight; }
		void SetSize(PixelSpace width, PixelSpace height)
		{
			mWidth = width;
			mHeight = height;
		}

		Vector2 drawnAt;

	protected:
		virtual void OnUpdate(float) override { mJournal.push_back("update " + mName); }
		virtual void OnRender(void) override
		{
			mJournal.push_back("render " + mName);
			const Quorvel::Math::Matrix4 object = qvImplementation::Renderer::GetObjectMatrix();
			// Elements 12 and 13 of the object matrix are read as the drawn x and y. The parallax
			// test expects them to equal position minus camera position times camera factor.
			drawnAt = Vector2(object[12], object[13]);
		}

	private:
		std::string mName;
		std::vector<std::string>& mJournal;
		int* mDestroyed;
		PixelSpace mWidth;
		PixelSpace mHeight;
	};
}

TEST(GraphicList, ChildrenRunInDepthOrderWithTiesInInsertionOrder)
{
	GraphicsContext context(32, 32, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	std::vector<std::string> journal;
	GraphicList list;
	ProbeGraphic two("2", 2.0f, journal);
	ProbeGraphic firstOne("1a", 1.0f, journal);
	ProbeGraphic secondOne("1b", 1.0f, journal);
	ProbeGraphic three("3", 3.0f, journal);
	list.AddGraphic(two);
	list.AddGraphic(firstOne);
	list.AddGraphic(secondOne);
	list.AddGraphic(three);

	//A depth change after adding does not reorder.
	three.SetDepth(-5.0f);

	qvImplementation::Renderer::BeginRender2D();
	list.Render();
	list.Update(0.01f);
	qvImplementation::Renderer::EndRender2D();
	// Ties at depth 1 run in insertion order, 1a before 1b. Update visits children in the same
	// order as Render.
	const std::vector<std::string> expected = {
		"render 1a", "render 1b", "render 2", "render 3", "update 1a", "update 1b", "update 2", "update 3"
	};
	EXPECT_EQ(expected, journal);

	journal.clear();
	// With the list hidden and inactive, neither Render nor Update reaches any child.
	list.SetVisible(false);
	list.SetActive(false);
	list.Render();
	list.Update(0.01f);
	EXPECT_TRUE(journal.empty());
}

TEST(GraphicList, OwnedChildrenAreDeletedOnceAndBorrowedOnesNever)
{
	std::vector<std::string> journal;
	int destroyed = 0;
	{
		GraphicList list;
		ProbeGraphic* owned = new ProbeGraphic("owned", 0.0f, journal, &destroyed);
		list.AddGraphic(owned);
		list.AddGraphic(owned); //drawn twice, owned once
		// Removing an owned child deletes it once, even though it was added twice.
		list.RemoveGraphic(owned);
		EXPECT_EQ(1, destroyed);

		ProbeGraphic borrowed("borrowed", 0.0f, journal, &destroyed);
		list.AddGraphic(borrowed);
		// Removing a child that was added by reference does not delete it.
		list.RemoveGraphic(&borrowed);
		EXPECT_EQ(1, destroyed);

		ProbeGraphic* twice = new ProbeGraphic("twice", 0.0f, journal, &destroyed);
		list.AddGraphic(twice);
		list.AddGraphic(twice);
		list.AddGraphic(new ProbeGraphic("other", 1.0f, journal, &destroyed));
	}
	//The list's end deleted "twice" once and "other" once (a second delete would count, or crash, here);
	//the borrowed child went with its own scope.
	EXPECT_EQ(4, destroyed);
}

TEST(GraphicList, SetColorReachesEveryChild)
{
	std::vector<std::string> journal;
	GraphicList list;
	ProbeGraphic child("child", 0.0f, journal);
	list.AddGraphic(child);
	// The list is expected to keep the colour itself and pass it to each child.
	list.SetColor(Color(ColorPreset::Red));
	EXPECT_EQ(0xFFFF0000u, child.GetColor().GetColorARGB());
	EXPECT_EQ(0xFFFF0000u, list.GetColor().GetColorARGB());
}

TEST(Graphic, OriginAnchorsAndNegativeScales)
{
	std::vector<std::string> journal;
	ProbeGraphic graphic("g", 0.0f, journal);
	graphic.SetSize(64, 32);
	const struct
	{
		AnchorLocation anchor;
		float x, y;
	} cases[] = {
		{ AnchorLocation::Center, 32, 16 },
		{ AnchorLocation::TopLeft, 0, 0 },
		{ AnchorLocation::TopCenter, 32, 0 },
		{ AnchorLocation::TopRight, 64, 0 },
		{ AnchorLocation::CenterLeft, 0, 16 },
		{ AnchorLocation::CenterRight, 64, 16 },
		{ AnchorLocation::BottomLeft, 0, 32 },
		{ AnchorLocation::BottomCenter, 32, 32 },
		{ AnchorLocation::BottomRight, 64, 32 },
		{ static_cast<AnchorLocation>(42), 0, 0 },
	};
	for (const auto& testCase : cases)
	{
		// For a 64 by 32 graphic, each anchor picks 0, half or the full width and height, then
		// adds the offset (1, 2). An unknown value such as 42 falls back to (0, 0) plus the
		// offset.
		graphic.SetOrigin(testCase.anchor, Vector2(1.0f, 2.0f));
		EXPECT_EQ(testCase.x + 1.0f, graphic.GetOrigin().x) << static_cast<int>(testCase.anchor);
		EXPECT_EQ(testCase.y + 2.0f, graphic.GetOrigin().y) << static_cast<int>(testCase.anchor);
	}

	ReportRecorder errors;
	graphic.SetScale(2.0f, 3.0f);
	// Both negative calls are expected to be reported and ignored, so the scale stays at (2, 3).
	graphic.SetScale(-1.0f);
	graphic.SetScale(Vector2(1.0f, -1.0f));
	EXPECT_EQ(2u, errors.Messages().size());
	EXPECT_TRUE(errors.Saw("qvExternalError: Cannot set negative scales, perhaps use SetFlipped on the Sprite?"));
	EXPECT_EQ(2.0f, graphic.GetScale().x);
	EXPECT_EQ(3.0f, graphic.GetScale().y);
}

TEST(Graphic, CameraFactorGivesParallax)
{
	GraphicsContext context(32, 32, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	std::vector<std::string> journal;
	ProbeGraphic world("world", 0.0f, journal);
	ProbeGraphic fixed("fixed", 0.0f, journal);
	ProbeGraphic half("half", 0.0f, journal);
	for (ProbeGraphic* graphic : { &world, &fixed, &half })
	{
		graphic->SetPosition(100.0f, 50.0f);
	}
	// The drawn point is position minus camera times factor. With the camera at (40, 20), factor 1
	// gives (60, 30), factor 0 leaves (100, 50) and factor 0.5 gives (80, 40).
	fixed.SetCameraFactor(Vector2(0.0f, 0.0f));
	half.SetCameraFactor(Vector2(0.5f, 0.5f));

	Camera camera;
	camera.SetPosition(Vector2(40.0f, 20.0f));
	SetActiveCamera(camera);
	qvImplementation::Renderer::BeginRender2D();
	world.Render();
	fixed.Render();
	half.Render();
	qvImplementation::Renderer::EndRender2D();
	SetActiveCamera(nullptr);

	EXPECT_EQ(60.0f, world.drawnAt.x);
	EXPECT_EQ(30.0f, world.drawnAt.y);
	EXPECT_EQ(100.0f, fixed.drawnAt.x);
	EXPECT_EQ(50.0f, fixed.drawnAt.y);
	EXPECT_EQ(80.0f, half.drawnAt.x);
	EXPECT_EQ(40.0f, half.drawnAt.y);
}

TEST(Graphic, ScreenQueriesFollowTheSetSize)
{
	// At 1280 by 720 the centre is (640, 360), and the aspect ratio is width over height.
	qvImplementation::SetScreenSize(1280, 720);
	EXPECT_EQ(1280, ScreenWidth());
	EXPECT_EQ(720, ScreenHeight());
	EXPECT_FLOAT_EQ(1280.0f / 720.0f, ScreenAspectRatio());
	EXPECT_EQ(640.0f, ScreenCenter().x);
	EXPECT_EQ(360.0f, ScreenCenter().y);
}
