#include "development_tools/window_size_hot_keys.h"
#include "game/user_settings.h"

#include "quorvel/application/qv_input.h"
#include "quorvel/application/implementation/qvi_input_state.h"
#include "quorvel/game/qv_input_action.h"
#include "quorvel/game/implementation/qvi_input_action_update.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace Quorvel::Application;

namespace
{
	// One frame: the key state rolls over, the given keys go down (the rest come up), the actions update.
	class HotKeyFrames : public ::testing::Test
	{
	protected:
		void SetUp(void) override
		{
			Development::CreateWindowSizeHotKeys();
			mVerticalSync = GetUserSettings().vertical_sync;
			Frame({});
		}

		void TearDown(void) override
		{
			GetUserSettings().vertical_sync = mVerticalSync;
			Frame({});
		}

		void Frame(std::initializer_list<Key> down)
		{
			qvImplementation::ClearInputState();
			qvImplementation::UpdateInputState();
			for (Key key : down)
			{
				qvImplementation::PressKey(key);
			}
			qvImplementation::UpdateInputActionsForFrame(0.016f);
		}

		bool mVerticalSync = true;
	};
}

TEST_F(HotKeyFrames, ControlWithAFunctionKeyAsksForItsWindowSize)
{
	const struct
	{
		std::initializer_list<Key> keys;
		bool isFound;
		uint16_t width;
		uint16_t height;
		WindowMode mode;
	} cases[] = {
		{ { Control, F1 }, true, 1920, 1080, Windowed },
		{ { Control, F2 }, true, 1680, 1050, Windowed },
		{ { Control, F3 }, true, 1440, 900, Windowed },
		{ { Control, F4 }, true, 1280, 1024, Windowed },
		{ { Control, F5 }, true, 1280, 720, Windowed },
		{ { Control, Shift, F6 }, true, 1024, 768, FullScreen },
		{ { Control, F6, F2 }, true, 1680, 1050, Windowed }, //the earlier entry wins
		{ { F1 }, false, 0, 0, Windowed },
		{ { Shift, F1 }, false, 0, 0, Windowed },
		{ { Control, F7 }, false, 0, 0, Windowed },
		{ { Control }, false, 0, 0, Windowed },
	};
	int row = 0;
	for (const auto& test : cases)
	{
		Frame({});
		Frame(test.keys);
		WindowProperties properties;
		EXPECT_EQ(test.isFound, Development::FindWindowSizeHotKey(properties)) << "row " << row;
		if (true == test.isFound)
		{
			EXPECT_EQ(test.width, properties.width) << "row " << row;
			EXPECT_EQ(test.height, properties.height) << "row " << row;
			EXPECT_EQ(test.mode, properties.windowMode) << "row " << row;
			EXPECT_EQ(0, properties.positionX) << "row " << row;
			EXPECT_EQ(0, properties.positionY) << "row " << row;
		}
		++row;
	}

	// Held from the frame before, the function key is no new press: nothing is asked again.
	Frame({ Control, F1 });
	qvImplementation::UpdateInputState();
	qvImplementation::UpdateInputActionsForFrame(0.016f);
	WindowProperties properties;
	EXPECT_FALSE(Development::FindWindowSizeHotKey(properties));
}

TEST_F(HotKeyFrames, TheNewWindowKeepsThePlayersVerticalSync)
{
	for (bool verticalSync : { false, true })
	{
		GetUserSettings().vertical_sync = verticalSync;
		Frame({});
		Frame({ Control, F5 });
		WindowProperties properties;
		ASSERT_TRUE(Development::FindWindowSizeHotKey(properties));
		EXPECT_EQ(verticalSync, properties.verticalSync);
	}
}
