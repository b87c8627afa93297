// A menu's steady frame allocates nothing: the scene drawn into its image and shown, with the settings screen
// (its widgets, its input handling and volume preview) running inside it. Only this file of the program includes
// the counting operator new.

#include "entities_2d/settings_screen_entity.h"
#include "scenes/scene_manager.h"
#include "user_interface/base_interface_scene.h"

#include "game/user_settings.h"

#include "support/allocation_counter.h"
#include "support/menu_test_context.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include "quorvel/application/qv_input.h"
#include "quorvel/application/implementation/qvi_input_state.h"
#include "quorvel/game/qv_input_action.h"
#include "quorvel/game/implementation/qvi_input_action_update.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"

#include <gtest/gtest.h>

#include <GL/glew.h>

#include <memory>
#include <unistd.h>

namespace
{
	class MenuScene : public BaseInterfaceScene
	{
	public:
		MenuScene(void) :
			BaseInterfaceScene(1920, 1080, InterfaceAlignment::Center)
		{
		}
	};

	void RunFrame(MenuScene& scene)
	{
		qvImplementation::UpdateInputState();
		qvImplementation::UpdateInputActionsForFrame(0.016f);
		scene.Update(0.016f);
		qvImplementation::Renderer::BeginRender2D();
		scene.Render();
		qvImplementation::Renderer::EndRender2D();
	}
}

TEST(MenuFrameAllocationTest, ASteadySettingsFrameAllocatesNothing)
{
	ASSERT_TRUE(MenuTest::EnsureMenuContext()) << "no core GL context";
	ASSERT_EQ(0, chdir(TestSupport::SourceDirectory().c_str()));
	MenuTest::ScopedScreenSize screen(1280, 720);
	qvImplementation::ClearInputState();
	ResetUserSettings();
	ReportRecorder reports;

	// The back button maps the mouse through the level-select slot: this centred scene serves.
	std::unique_ptr<MenuScene> scene(new MenuScene());
	SceneManager manager;
	SceneManager* const previousManager = theSceneManager;
	theSceneManager = &manager;
	manager.SetScene(SceneIdentifier::LevelSelectScene, scene.get());

	std::unique_ptr<SettingsScreenEntity> settings(new SettingsScreenEntity());
	settings->SetForPauseScreen(false);
	scene->AddEntity(*settings);
	for (size_t tab = 0; tab < SettingsScreenEntity::kNumberOfTabs; ++tab)
	{
		settings->SelectTab(tab);
		// The first frames bake texts and fill containers once.
		for (int frame = 0; frame < 3; ++frame)
		{
			RunFrame(*scene);
		}

		TestSupport::CountedAllocations allocations;
		for (int frame = 0; frame < 10; ++frame)
		{
			RunFrame(*scene);
		}
		allocations.Stop();
		EXPECT_EQ(0u, allocations.Count()) << "tab " << tab;
	}

	scene->RemoveEntities(std::string());
	settings.reset();
	scene.reset();
	theSceneManager = previousManager;
	EXPECT_TRUE(reports.Messages().empty()) << reports.Messages().front();
}
