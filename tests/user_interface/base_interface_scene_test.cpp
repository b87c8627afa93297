// The menus' fixed 1920 x 1080 layout in windows of other shapes: where the window's left edge falls on the
// layout, how the mouse maps onto it (as the scene reports it and as the interface controller sees it, which must
// agree), and what the window shows of the scene's off-screen image.

#include "user_interface/base_interface_scene.h"
#include "user_interface/interface_renderer_entity.h"

#include "support/menu_test_context.h"
#include "support/report_recorder.h"

#include "quorvel/application/qv_input.h"
#include "quorvel/application/implementation/qvi_input_state.h"
#include "quorvel/express/interface/qvx_interface_input_controller.h"
#include "quorvel/express/interface/qvx_interface_screen.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/graphics/qv_basic_shapes.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <GL/glew.h>

#include <memory>
#include <string>
#include <sys/stat.h>

using QuorvelExpress::Interface::Unstable::InterfacePoint;

namespace
{
	// A menu scene whose frame the test drives by hand.
	class TestScene : public BaseInterfaceScene
	{
	public:
		explicit TestScene(InterfaceAlignment alignment) :
			BaseInterfaceScene(1920, 1080, alignment)
		{
		}

		void SetInterfaceColor(const Quorvel::Graphics::Color& color) { mInterfaceColor = color; }
		void Close(void) { OnClose(); }

		// One displayed frame: the scene draws itself into its image, then the image goes to the window.
		void RunFrame(void)
		{
			Update(0.016f);
			glViewport(0, 0, Quorvel::Graphics::ScreenWidth(), Quorvel::Graphics::ScreenHeight());
			glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
			glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
			qvImplementation::Renderer::BeginRender2D();
			Render();
			qvImplementation::Renderer::EndRender2D();
		}
	};

	const char* AlignmentName(InterfaceAlignment alignment)
	{
		switch (alignment)
		{
		case InterfaceAlignment::Left:
			return "left";
		case InterfaceAlignment::Center:
			return "centre";
		case InterfaceAlignment::Right:
			return "right";
		}
		return "?";
	}

	class BaseInterfaceSceneTest : public ::testing::Test
	{
	protected:
		void SetUp(void) override
		{
			ASSERT_TRUE(MenuTest::EnsureMenuContext()) << "no core GL context";
			mReports.reset(new ReportRecorder());
			qvImplementation::ClearInputState();
		}

		void TearDown(void) override
		{
			QuorvelExpress::Interface::Unstable::SetFocusedElement(nullptr);
			if (nullptr != mReports)
			{
				EXPECT_TRUE(mReports->Messages().empty()) << mReports->Messages().front();
			}
		}

		std::unique_ptr<ReportRecorder> mReports;
	};

	struct MappingCase
	{
		uint16_t windowWidth;
		uint16_t windowHeight;
		InterfaceAlignment alignment;
		int32_t margin;
		int mouseX;
		int mouseY;
		float interfaceX;
		float interfaceY;
	};

	// Every window shape the game offers or meets: the layout's own, a smaller 16:9, a 4:3 that crops, and a
	// window wider than 16:9, whose margin is negative.
	const MappingCase kMappingCases[] = {
		{ 1920, 1080, InterfaceAlignment::Left, 0, 0, 0, 0.0f, 0.0f },
		{ 1920, 1080, InterfaceAlignment::Center, 0, 1919, 1079, 1919.0f, 1079.0f },
		{ 1920, 1080, InterfaceAlignment::Right, 0, 960, 540, 960.0f, 540.0f },
		{ 1280, 720, InterfaceAlignment::Center, 0, 640, 360, 960.0f, 540.0f },
		{ 1280, 720, InterfaceAlignment::Right, 0, 1280, 720, 1920.0f, 1080.0f },
		{ 1024, 768, InterfaceAlignment::Left, 0, 0, 0, 0.0f, 0.0f },
		{ 1024, 768, InterfaceAlignment::Center, 240, 0, 0, 240.0f, 0.0f },
		{ 1024, 768, InterfaceAlignment::Center, 240, 512, 384, 960.0f, 540.0f },
		{ 1024, 768, InterfaceAlignment::Right, 480, 0, 0, 480.0f, 0.0f },
		{ 1024, 768, InterfaceAlignment::Right, 480, 1024, 768, 1920.0f, 1080.0f },
		{ 2560, 1080, InterfaceAlignment::Left, 0, 100, 50, 100.0f, 50.0f },
		{ 2560, 1080, InterfaceAlignment::Center, -320, 1280, 540, 960.0f, 540.0f },
		{ 2560, 1080, InterfaceAlignment::Center, -320, 320, 10, 0.0f, 10.0f },
		{ 2560, 1080, InterfaceAlignment::Right, -640, 2559, 1079, 1919.0f, 1079.0f },
		{ 2560, 1080, InterfaceAlignment::Right, -640, 640, 0, 0.0f, 0.0f },
	};
}

TEST_F(BaseInterfaceSceneTest, MapsTheWindowMouseOntoTheLayoutAsTheInterfaceControllerDoes)
{
	for (const MappingCase& test : kMappingCases)
	{
		SCOPED_TRACE(std::to_string(test.windowWidth) + "x" + std::to_string(test.windowHeight) + " " +
			AlignmentName(test.alignment) + ", mouse " + std::to_string(test.mouseX) + "," + std::to_string(test.mouseY));
		MenuTest::ScopedScreenSize screen(test.windowWidth, test.windowHeight);
		TestScene scene(test.alignment);

		EXPECT_EQ(test.margin, scene.GetInterfaceMargin());
		EXPECT_EQ(static_cast<uint16_t>(test.margin), scene.GetInterfaceOffset().x);
		EXPECT_EQ(0, scene.GetInterfaceOffset().y);

		qvImplementation::UpdateInputState();
		qvImplementation::SetMouseState(test.mouseX, test.mouseY);
		const Quorvel::Math::Vector2 mouse = scene.GetInterfaceMousePosition();
		EXPECT_NEAR(test.interfaceX, mouse.x, 0.01f);
		EXPECT_NEAR(test.interfaceY, mouse.y, 0.01f);

		// The controller keeps 16-bit points: the same place, truncated.
		QuorvelExpress::Interface::Unstable::Screen root;
		QuorvelExpress::Interface::Unstable::SetFocusedElement(&root);
		QuorvelExpress::Interface::Unstable::InterfaceInputController controller;
		scene.HandleInterfaceInput(controller, root);
		EXPECT_EQ(InterfacePoint(static_cast<uint16_t>(test.interfaceX), static_cast<uint16_t>(test.interfaceY)),
			controller.GetMousePoint());
		QuorvelExpress::Interface::Unstable::SetFocusedElement(nullptr);
	}
}

TEST_F(BaseInterfaceSceneTest, ScalesVectorsBetweenWindowAndLayoutByTheWindowHeight)
{
	MenuTest::ScopedScreenSize screen(1024, 768);
	TestScene scene(InterfaceAlignment::Center);

	const Quorvel::Math::Vector2 toInterface = scene.ScreenToInterface(Quorvel::Math::Vector2(100.0f, 200.0f));
	EXPECT_FLOAT_EQ(140.625f, toInterface.x);
	EXPECT_FLOAT_EQ(281.25f, toInterface.y);
	const Quorvel::Math::Vector2 back = scene.InterfaceToScreen(toInterface);
	EXPECT_FLOAT_EQ(100.0f, back.x);
	EXPECT_FLOAT_EQ(200.0f, back.y);
}

//--------------------------------------------------------------------------------------------------------------------//

namespace
{
	// Flat boxes at known layout places, and one interface element drawn through the renderer entity.
	struct BoxedScene
	{
		explicit BoxedScene(InterfaceAlignment alignment) :
			scene(alignment),
			middle(Quorvel::Graphics::Color(0xFFFF0000u), Quorvel::Math::Vector2(860.0f, 440.0f), 200.0f, 200.0f),
			topLeft(Quorvel::Graphics::Color(0xFF00FF00u), Quorvel::Math::Vector2(0.0f, 0.0f), 200.0f, 100.0f),
			bottomRight(Quorvel::Graphics::Color(0xFF0000FFu), Quorvel::Math::Vector2(1720.0f, 980.0f), 200.0f, 100.0f),
			elementBox(Quorvel::Graphics::Color(0xFFFFFF00u), Quorvel::Math::Vector2(0.0f, 0.0f), 100.0f, 100.0f),
			renderer(element)
		{
			scene.AddGraphic(middle);
			scene.AddGraphic(topLeft);
			scene.AddGraphic(bottomRight);
			element.AddGraphic(elementBox);
			element.SetPosition(910, 200);
			scene.AddEntity(renderer);
		}

		~BoxedScene(void) { scene.RemoveEntity(&renderer); }

		TestScene scene;
		Quorvel::Graphics::BoxShape middle;
		Quorvel::Graphics::BoxShape topLeft;
		Quorvel::Graphics::BoxShape bottomRight;
		Quorvel::Graphics::BoxShape elementBox;
		QuorvelExpress::Interface::Unstable::Element element;
		Skidrift::Interface::InterfaceRendererEntity renderer;
	};

	void SaveArtefact(const PixelImage& image, const std::string& name)
	{
		const std::string directory = std::string(SKIDRIFT_BINARY_DIR) + "/artefacts/";
		mkdir(directory.c_str(), 0755);
		stbi_flip_vertically_on_write(0);
		stbi_write_png((directory + name).c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4);
	}
}

TEST_F(BaseInterfaceSceneTest, ShowsTheLayoutAtTheWindowHeightCroppedByItsAlignment)
{
	// At 1024 x 768 a layout pixel is 768 / 1080 window pixels; centred, the window shows layout x 240 to 1680,
	// right-aligned 480 to 1920.
	MenuTest::ScopedScreenSize screen(1024, 768);

	{
		BoxedScene boxed(InterfaceAlignment::Center);
		boxed.scene.RunFrame();
		const PixelImage image = ReadWindowPixels(1024, 768);
		SaveArtefact(image, "menu_layout_centre_1024x768.png");

		EXPECT_TRUE(image.Is(512, 384, 255, 0, 0)) << "the layout's centre is the window's";
		EXPECT_TRUE(image.Is(443, 315, 255, 0, 0)) << "the red box's top-left corner, scaled";
		EXPECT_TRUE(image.Is(436, 384, 0, 0, 0)) << "left of the red box";
		EXPECT_TRUE(image.Is(20, 20, 0, 0, 0)) << "layout x 268 shows nothing: the green box at 0 to 200 is cropped";
		EXPECT_TRUE(image.Is(1010, 750, 0, 0, 0)) << "the blue corner box lies right of layout x 1680";
		EXPECT_TRUE(image.Is(512, 180, 255, 255, 0)) << "the element drawn by the renderer entity, inside the image";
		EXPECT_EQ(1024 * 100, image.CountDifferent(0, 0, 1024, 100, 255, 255, 255))
			<< "nothing white anywhere along the top: uncovered layout adds nothing to the window";
	}
	{
		BoxedScene boxed(InterfaceAlignment::Right);
		boxed.scene.RunFrame();
		const PixelImage image = ReadWindowPixels(1024, 768);
		SaveArtefact(image, "menu_layout_right_1024x768.png");

		EXPECT_TRUE(image.Is(1010, 750, 0, 0, 255)) << "right-aligned, the layout's right edge is the window's";
		EXPECT_TRUE(image.Is(20, 20, 0, 0, 0)) << "layout x 508: the green box is cropped on the left";
		EXPECT_TRUE(image.Is(341, 384, 255, 0, 0)) << "the red box at layout 960 sits at window x 341";
	}
}

TEST_F(BaseInterfaceSceneTest, TintsTheWholeImageWithTheInterfaceColour)
{
	MenuTest::ScopedScreenSize screen(1280, 720);
	BoxedScene boxed(InterfaceAlignment::Center);

	boxed.scene.SetInterfaceColor(Quorvel::Graphics::Color(0x00FFFFFFu));
	boxed.scene.RunFrame();
	EXPECT_TRUE(ReadWindowPixels(1280, 720).Is(640, 360, 0, 0, 0)) << "a transparent tint hides the scene";

	boxed.scene.SetInterfaceColor(Quorvel::Graphics::Color(0xFFFFFFFFu));
	boxed.scene.RunFrame();
	EXPECT_TRUE(ReadWindowPixels(1280, 720).Is(640, 360, 255, 0, 0));
}

TEST_F(BaseInterfaceSceneTest, MakesItsImageOnItsFirstFrameKeepsItWhileOpenAndGivesItBackWhenClosed)
{
	// Every menu scene is built at start-up: none may pay for its 1920 x 1080 image before it is first drawn.
	MenuTest::ScopedScreenSize screen(1280, 720);
	const uint64_t imageBytes = 1920u * 1080u * 4u;
	const uint64_t before = Quorvel::Graphics::theTextureManager.ComputeMemoryUsage();
	BoxedScene boxed(InterfaceAlignment::Center);
	EXPECT_EQ(before, Quorvel::Graphics::theTextureManager.ComputeMemoryUsage());

	// Shown before its first update, the scene draws nothing.
	glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT);
	qvImplementation::Renderer::BeginRender2D();
	boxed.scene.Render();
	qvImplementation::Renderer::EndRender2D();
	EXPECT_TRUE(ReadWindowPixels(1280, 720).Is(640, 360, 0, 0, 0));

	boxed.scene.RunFrame();
	EXPECT_EQ(before + imageBytes, Quorvel::Graphics::theTextureManager.ComputeMemoryUsage());
	EXPECT_TRUE(ReadWindowPixels(1280, 720).Is(640, 360, 255, 0, 0));
	boxed.scene.RunFrame();
	EXPECT_EQ(before + imageBytes, Quorvel::Graphics::theTextureManager.ComputeMemoryUsage()) << "made once, not per frame";

	// A closed menu holds no image through the race that follows it, and shows its picture again when reopened.
	boxed.scene.Close();
	EXPECT_EQ(before, Quorvel::Graphics::theTextureManager.ComputeMemoryUsage());
	glClear(GL_COLOR_BUFFER_BIT);
	qvImplementation::Renderer::BeginRender2D();
	boxed.scene.Render();
	qvImplementation::Renderer::EndRender2D();
	EXPECT_TRUE(ReadWindowPixels(1280, 720).Is(640, 360, 0, 0, 0)) << "nothing is shown from a closed scene";
	boxed.scene.RunFrame();
	EXPECT_EQ(before + imageBytes, Quorvel::Graphics::theTextureManager.ComputeMemoryUsage());
	EXPECT_TRUE(ReadWindowPixels(1280, 720).Is(640, 360, 255, 0, 0));
}

//--------------------------------------------------------------------------------------------------------------------//

namespace
{
	// Draws nothing: it tells the renderer of a draw whose extent it cannot know, as another library's mesh
	// would, so the scene clears and shows its whole image.
	class UnknownExtentDraw : public Quorvel::Graphics::Graphic
	{
	protected:
		void OnRender(void) override { qvImplementation::Renderer::NoteUntrackedDraw(); }
	};

	// A translucent panel the size of the race's pause panel, turned a little so that its corners are not its
	// bounds, and a small opaque box to its right; both move between frames.
	struct PanelScene
	{
		PanelScene(InterfaceAlignment alignment, bool isExtentUnknown) :
			scene(alignment),
			panel(Quorvel::Graphics::Color(0xC0306090u), Quorvel::Math::Vector2(0.0f, 0.0f), 500.0f, 480.0f),
			box(Quorvel::Graphics::Color(0xFFFFC000u), Quorvel::Math::Vector2(0.0f, 0.0f), 40.0f, 30.0f)
		{
			panel.SetRotation(7.0f);
			scene.AddGraphic(panel);
			scene.AddGraphic(box);
			if (true == isExtentUnknown)
			{
				scene.AddGraphic(unknown);
			}
		}

		void MoveTo(float x, float y)
		{
			panel.SetPosition(x, y);
			box.SetPosition(x + 560.0f, y + 200.0f);
		}

		TestScene scene;
		Quorvel::Graphics::BoxShape panel;
		Quorvel::Graphics::BoxShape box;
		UnknownExtentDraw unknown;
	};

	// Fragments the fragment stage ran for showing the scene's image once; -1 where the driver cannot count them.
	long long ShadedFragmentsShowing(TestScene& scene)
	{
		if (!GLEW_ARB_pipeline_statistics_query)
		{
			return -1;
		}
		GLuint query = 0;
		glGenQueries(1, &query);
		glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, query);
		qvImplementation::Renderer::BeginRender2D();
		scene.Render();
		qvImplementation::Renderer::EndRender2D();
		glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
		GLuint64 count = 0;
		glGetQueryObjectui64v(query, GL_QUERY_RESULT, &count);
		glDeleteQueries(1, &query);
		return static_cast<long long>(count);
	}

	int DifferentBytes(const PixelImage& a, const PixelImage& b)
	{
		int count = 0;
		for (size_t index = 0; index < a.rgba.size() && index < b.rgba.size(); ++index)
		{
			count += (a.rgba[index] != b.rgba[index]) ? 1 : 0;
		}
		return count;
	}
}

TEST_F(BaseInterfaceSceneTest, AnImageThatHoldsLittleIsShownAsTheWholeImageWouldBeWhileOnlyItsPartIsClearedAndBlended)
{
	struct Case
	{
		uint16_t windowWidth;
		uint16_t windowHeight;
		InterfaceAlignment alignment;
	};
	const Case cases[] = {
		{ 1280, 720, InterfaceAlignment::Center },
		{ 1280, 720, InterfaceAlignment::Left },
		{ 1920, 1080, InterfaceAlignment::Right },
		{ 1024, 768, InterfaceAlignment::Center },
		{ 1024, 768, InterfaceAlignment::Right },
		{ 2560, 1080, InterfaceAlignment::Center },
		{ 2560, 1080, InterfaceAlignment::Right },
	};
	// In the middle, in the corners, partly beyond the layout's edges; each frame must also lose the last one's
	// panel.
	const Quorvel::Math::Vector2 places[] = { { 710.0f, 300.0f }, { 30.0f, 20.0f }, { 1500.0f, 700.0f },
		{ 1700.0f, 900.0f }, { -150.0f, -100.0f }, { 710.0f, 300.0f } };

	for (const Case& each : cases)
	{
		SCOPED_TRACE(std::to_string(each.windowWidth) + " x " + std::to_string(each.windowHeight) + ", " + AlignmentName(each.alignment));
		MenuTest::ScopedScreenSize screen(each.windowWidth, each.windowHeight);
		PanelScene limited(each.alignment, false);
		PanelScene whole(each.alignment, true);
		const auto showBoth = [&](const Quorvel::Math::Vector2& place, const std::string& what) {
			limited.MoveTo(place.x, place.y);
			limited.scene.RunFrame();
			const PixelImage shown = ReadWindowPixels(each.windowWidth, each.windowHeight);
			whole.MoveTo(place.x, place.y);
			whole.scene.RunFrame();
			const PixelImage expected = ReadWindowPixels(each.windowWidth, each.windowHeight);
			EXPECT_EQ(0, DifferentBytes(shown, expected)) << what << " at layout (" << place.x << ", " << place.y << ")";
			return shown;
		};
		for (const Quorvel::Math::Vector2& place : places)
		{
			const PixelImage shown = showBoth(place, "moved");
			if (710.0f == place.x)
			{
				// Every window shape shows the layout's middle.
				EXPECT_LT(10000, shown.CountDifferent(0, 0, each.windowWidth, each.windowHeight, 0, 0, 0)) << "the panel is shown";
			}
			if (1280 == each.windowWidth && InterfaceAlignment::Center == each.alignment && 710.0f == place.x)
			{
				SaveArtefact(shown, "menu_panel_part_of_the_image_1280x720.png");
			}
		}

		// Idle for a while (the race with no panel open), then a panel elsewhere: the idle image's old panel
		// must not come back with it.
		limited.scene.SetInterfaceImageIdle(true);
		whole.scene.SetInterfaceImageIdle(true);
		limited.scene.RunFrame();
		const PixelImage idle = ReadWindowPixels(each.windowWidth, each.windowHeight);
		EXPECT_EQ(0, idle.CountDifferent(0, 0, each.windowWidth, each.windowHeight, 0, 0, 0)) << "an idle scene shows nothing";
		whole.scene.RunFrame();
		limited.scene.SetInterfaceImageIdle(false);
		whole.scene.SetInterfaceImageIdle(false);
		showBoth(Quorvel::Math::Vector2(1200.0f, 150.0f), "after idling");
	}

	// What the change is for: the window's fragments for a panel, not for the whole image.
	MenuTest::ScopedScreenSize screen(1280, 720);
	PanelScene limited(InterfaceAlignment::Center, false);
	PanelScene whole(InterfaceAlignment::Center, true);
	limited.MoveTo(710.0f, 300.0f);
	whole.MoveTo(710.0f, 300.0f);
	limited.scene.RunFrame();
	whole.scene.RunFrame();
	const long long limitedFragments = ShadedFragmentsShowing(limited.scene);
	const long long wholeFragments = ShadedFragmentsShowing(whole.scene);
	if (limitedFragments >= 0)
	{
		EXPECT_GE(wholeFragments, 1280 * 720) << "the whole image covers the window";
		EXPECT_LT(limitedFragments, 1280 * 720 / 4) << "a panel of about 530 x 530 layout pixels (about 350 x 350 window pixels)";
		EXPECT_GT(limitedFragments, 350 * 350) << "the panel itself is shaded";
	}
}
