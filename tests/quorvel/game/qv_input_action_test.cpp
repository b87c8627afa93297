#include "quorvel/game/qv_input_action.h"
#include "quorvel/game/implementation/qvi_input_action_update.h"
#include "quorvel/application/qv_input.h"
#include "quorvel/application/implementation/qvi_input_state.h"
#include "quorvel/system/implementation/linux/qvi_linux_input_device_manager.h"
#include "quorvel/system/unstable/qvu_input_device_manager.h"

#include "support/recorded_joystick.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <memory>

#include <linux/joystick.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

using Quorvel::Application::Key;
using Quorvel::Game::InputAction;

namespace
{
	const float kStep = 0.01f;

	// One displayed frame as the loop runs it: the key state rolls over, the window's key events arrive, then
	// the fixed steps and the per-frame update of the actions.
	struct Frame
	{
		std::vector<Key> presses;
		std::vector<Key> releases;
	};

	void BeginFrame(const Frame& frame)
	{
		qvImplementation::UpdateInputState();
		for (Key key : frame.presses)
		{
			qvImplementation::PressKey(key);
		}
		for (Key key : frame.releases)
		{
			qvImplementation::ReleaseKey(key);
		}
	}

	class InputActionTest : public ::testing::Test
	{
	protected:
		void SetUp(void) override { qvImplementation::ClearInputState(); }
		void TearDown(void) override { qvImplementation::ClearInputState(); }
	};

	// Records what the converter was asked, so a test sees the time each update passes on.
	class RecordingConverter : public Quorvel::Game::InputSignalConverterInterface
	{
	public:
		virtual float ConvertDigitalToAnalog(bool isDown, float deltaTime) override
		{
			mDeltaTimes.push_back(deltaTime);
			return (isDown) ? 0.75f : 0.25f;
		}
		virtual bool ConvertAnalogToDigital(float analogValue, float deltaTime) override { return analogValue > 0.1f; }
		virtual float ConvertAnalogToAnalog(float analogValue, float deltaTime) override { return analogValue * 2.0f; }
		virtual float InvertAnalog(float analogValue) override { return -analogValue; }

		std::vector<float> mDeltaTimes;
	};
}

TEST_F(InputActionTest, KeyEdgesAreKeptSeparatelyForFixedStepsAndFrames)
{
	InputAction accept(Quorvel::Application::Enter);

	// Frame 1: the key goes down just before a frame with three steps and stays down.
	BeginFrame(Frame{ { Quorvel::Application::Enter }, {} });
	const bool expectedPressedInStep[3] = { true, false, false };
	for (int step = 0; step < 3; ++step)
	{
		qvImplementation::UpdateInputActionsForStep(kStep);
		EXPECT_TRUE(accept.IsDown()) << "step " << step;
		EXPECT_EQ(expectedPressedInStep[step], accept.IsPressed()) << "step " << step;
		EXPECT_FALSE(accept.IsReleased()) << "step " << step;
	}
	qvImplementation::UpdateInputActionsForFrame(0.03f);
	EXPECT_TRUE(accept.IsPressed()) << "the frame's own state sees the press once";
	EXPECT_FLOAT_EQ(1.0f, accept.GetAnalogValue());

	// Frame 2: no fixed step at all. The step state must not move; the frame state does.
	BeginFrame(Frame{});
	qvImplementation::UpdateInputActionsForFrame(0.005f);
	EXPECT_TRUE(accept.IsDown());
	EXPECT_FALSE(accept.IsPressed());

	// Frame 3: released before one step. The step state last saw "down, down", so the release is an edge there.
	BeginFrame(Frame{ {}, { Quorvel::Application::Enter } });
	qvImplementation::UpdateInputActionsForStep(kStep);
	EXPECT_FALSE(accept.IsDown());
	EXPECT_TRUE(accept.IsReleased());
	EXPECT_FLOAT_EQ(0.0f, accept.GetAnalogValue());
	qvImplementation::UpdateInputActionsForFrame(kStep);
	EXPECT_TRUE(accept.IsReleased());

	// Frame 4: a second step no longer reports the release.
	BeginFrame(Frame{});
	qvImplementation::UpdateInputActionsForStep(kStep);
	EXPECT_FALSE(accept.IsReleased());
}

TEST_F(InputActionTest, FrameWithoutStepsLeavesTheStepEdgeForTheNextStep)
{
	InputAction jump(Quorvel::Application::Space);

	BeginFrame(Frame{ { Quorvel::Application::Space }, {} });
	qvImplementation::UpdateInputActionsForFrame(0.004f);
	EXPECT_TRUE(jump.IsPressed());

	// The next frame has a step: the step state had never seen the key, so the press shows there now.
	BeginFrame(Frame{});
	qvImplementation::UpdateInputActionsForStep(kStep);
	EXPECT_TRUE(jump.IsPressed());
	qvImplementation::UpdateInputActionsForFrame(0.012f);
	EXPECT_FALSE(jump.IsPressed());
	EXPECT_TRUE(jump.IsDown());
}

TEST_F(InputActionTest, AnyHeldKeyKeepsTheActionDownAndOnlyTheLastUsedKeyResetsTheValue)
{
	InputAction steer;
	steer.AddKey(Quorvel::Application::LeftArrow);
	steer.AddKey(Quorvel::Application::KeyA);

	BeginFrame(Frame{ { Quorvel::Application::LeftArrow, Quorvel::Application::KeyA }, {} });
	qvImplementation::UpdateInputActionsForFrame(kStep);
	EXPECT_TRUE(steer.IsDown());
	EXPECT_TRUE(steer.WasDigitalInput());
	EXPECT_FALSE(steer.WasAnalogInput());

	// Releasing the second (last-used) key: the first still holds the action down, and since it is visited
	// first in the same update its 1.0 stands until the released last-used key resets it.
	BeginFrame(Frame{ {}, { Quorvel::Application::KeyA } });
	qvImplementation::UpdateInputActionsForFrame(kStep);
	EXPECT_TRUE(steer.IsDown());
	EXPECT_FALSE(steer.IsReleased());
	EXPECT_FLOAT_EQ(1.0f, steer.GetAnalogValue());

	// Releasing the first key as well: nothing holds the action down; the value is reset by it, now last-used.
	BeginFrame(Frame{ {}, { Quorvel::Application::LeftArrow } });
	qvImplementation::UpdateInputActionsForFrame(kStep);
	EXPECT_FALSE(steer.IsDown());
	EXPECT_TRUE(steer.IsReleased());
	EXPECT_FLOAT_EQ(0.0f, steer.GetAnalogValue());
}

TEST_F(InputActionTest, BindingsAreRemovedByValueAndCopiesAreIndependent)
{
	InputAction action(Quorvel::Application::KeyQ);
	action.AddKey(Quorvel::Application::KeyW);
	action.AddKey(Quorvel::Application::KeyQ);

	InputAction copy(action);
	action.RemoveKey(Quorvel::Application::KeyQ);

	BeginFrame(Frame{ { Quorvel::Application::KeyQ }, {} });
	qvImplementation::UpdateInputActionsForFrame(kStep);
	EXPECT_FALSE(action.IsDown()) << "both bindings of the key are gone";
	EXPECT_TRUE(copy.IsDown()) << "the copy has its own record";
	EXPECT_FALSE(action.IsBoundToKey(Quorvel::Application::KeyQ));
	EXPECT_TRUE(copy.IsBoundToKey(Quorvel::Application::KeyQ));

	BeginFrame(Frame{ { Quorvel::Application::KeyW }, {} });
	qvImplementation::UpdateInputActionsForFrame(kStep);
	EXPECT_TRUE(action.IsDown());

	action.ClearBindings();
	EXPECT_FALSE(action.WasAnalogInput());
	EXPECT_FALSE(action.WasDigitalInput());

	InputAction empty;
	EXPECT_FALSE(empty.WasAnalogInput());
	EXPECT_FALSE(empty.WasDigitalInput());
}

TEST_F(InputActionTest, DestroyingOneActionLeavesTheOthersUpdated)
{
	InputAction* first = new InputAction(Quorvel::Application::Key1);
	InputAction second(Quorvel::Application::Key2);
	InputAction* third = new InputAction(Quorvel::Application::Key3);
	InputAction fourth(Quorvel::Application::Key4);
	delete first;

	BeginFrame(Frame{ { Quorvel::Application::Key2, Quorvel::Application::Key3, Quorvel::Application::Key4 }, {} });
	qvImplementation::UpdateInputActionsForFrame(kStep);
	EXPECT_TRUE(second.IsPressed());
	EXPECT_TRUE(third->IsPressed());
	EXPECT_TRUE(fourth.IsPressed());
	delete third;

	BeginFrame(Frame{ {}, { Quorvel::Application::Key2, Quorvel::Application::Key4 } });
	qvImplementation::UpdateInputActionsForFrame(kStep);
	EXPECT_TRUE(second.IsReleased());
	EXPECT_TRUE(fourth.IsReleased());
}

TEST_F(InputActionTest, ConverterGetsTheTimeOfEachUpdateAndNullRestoresTheDefault)
{
	RecordingConverter converter;
	InputAction throttle(Quorvel::Application::UpArrow);
	throttle.SetSignalConverter(&converter);

	BeginFrame(Frame{ { Quorvel::Application::UpArrow }, {} });
	qvImplementation::UpdateInputActionsForStep(kStep);
	qvImplementation::UpdateInputActionsForFrame(0.016f);
	EXPECT_FLOAT_EQ(0.75f, throttle.GetAnalogValue());
	ASSERT_EQ(2u, converter.mDeltaTimes.size());
	EXPECT_FLOAT_EQ(kStep, converter.mDeltaTimes[0]);
	EXPECT_FLOAT_EQ(0.016f, converter.mDeltaTimes[1]);

	throttle.SetSignalConverter(nullptr);
	qvImplementation::UpdateInputActionsForFrame(0.016f);
	EXPECT_FLOAT_EQ(1.0f, throttle.GetAnalogValue());
	EXPECT_EQ(2u, converter.mDeltaTimes.size());
}

namespace
{
	// A recorded joystick: a pipe the manager opens as device 0, fed with 8-byte joystick events.
	class JoystickActionTest : public InputActionTest
	{
	protected:
		void SetUp(void) override
		{
			InputActionTest::SetUp();
			using namespace Quorvel::System::Unstable;
			mJoystick = std::make_unique<TestSupport::RecordedJoystick>(mDirectory.GetPath());
			ASSERT_TRUE(mJoystick->IsReady());
		}

		void TearDown(void) override
		{
			mJoystick.reset();
			InputActionTest::TearDown();
		}

		// A ZeroToOne reading of (raw + 32767) / 65535.
		void MoveAxis(uint8_t axis, int16_t raw) { ASSERT_TRUE(mJoystick->MoveAxis(axis, raw)); }

		void Send(uint8_t type, uint8_t number, int16_t value) { ASSERT_TRUE(mJoystick->Send(type, number, value)); }

		TestSupport::ScopedTemporaryDirectory mDirectory;
		std::unique_ptr<TestSupport::RecordedJoystick> mJoystick;
	};
}

TEST_F(JoystickActionTest, InvertedAxisThatMovedReadsThroughTheConverter)
{
	InputAction brake;
	brake.AddAxis(0, 1, true);
	EXPECT_TRUE(brake.WasAnalogInput()) << "the only binding is the last-used one";

	// A raw reading of 0.2 inverted by the default converter is 0.8: down, and passed through as the value.
	MoveAxis(1, -19660);
	qvImplementation::UpdateInputActionsForFrame(kStep);
	EXPECT_TRUE(brake.IsDown());
	EXPECT_NEAR(0.8f, brake.GetAnalogValue(), 1e-6f);

	MoveAxis(1, 32767);
	qvImplementation::UpdateInputActionsForFrame(kStep);
	EXPECT_FALSE(brake.IsDown());
	EXPECT_TRUE(brake.IsReleased());
	EXPECT_NEAR(0.0f, brake.GetAnalogValue(), 1e-4f);
}

TEST_F(JoystickActionTest, RestingAxisDoesNotTakeTheActionBackFromAKeyUntilItMoves)
{
	InputAction gas;
	MoveAxis(0, 32767);
	gas.AddAxis(0, 0, false);
	gas.AddKey(Quorvel::Application::KeyW);
	gas.AddButton(0, 4);

	BeginFrame(Frame{ { Quorvel::Application::KeyW }, {} });
	qvImplementation::UpdateInputActionsForFrame(kStep);
	EXPECT_TRUE(gas.WasDigitalInput());
	EXPECT_FLOAT_EQ(1.0f, gas.GetAnalogValue());

	// The axis rests fully out (1.0) but has not changed since it was bound: the key keeps the action.
	BeginFrame(Frame{ {}, { Quorvel::Application::KeyW } });
	qvImplementation::UpdateInputActionsForFrame(kStep);
	EXPECT_FALSE(gas.IsDown());
	EXPECT_FLOAT_EQ(0.0f, gas.GetAnalogValue());

	MoveAxis(0, 0);
	qvImplementation::UpdateInputActionsForFrame(kStep);
	EXPECT_TRUE(gas.WasAnalogInput());
	EXPECT_NEAR(0.5f, gas.GetAnalogValue(), 1e-4f);
	EXPECT_FALSE(gas.IsDown()) << "0.5 is not above the default threshold";

	Send(JS_EVENT_BUTTON, 4, 1);
	qvImplementation::UpdateInputActionsForFrame(kStep);
	EXPECT_TRUE(gas.IsPressed());
	EXPECT_TRUE(gas.WasDigitalInput());

	gas.RemoveButton(0, 4);
	gas.RemoveAxis(0, 0);
	EXPECT_TRUE(gas.WasDigitalInput()) << "the first binding (the key) becomes last-used";
}
