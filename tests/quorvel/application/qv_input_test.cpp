#include "quorvel/application/qv_input.h"
#include "quorvel/application/implementation/qvi_input_state.h"

#include <gtest/gtest.h>

using namespace Quorvel::Application;

namespace
{
	// Starts each test from an empty key table and a frame without motion.
	class InputStateTest : public ::testing::Test
	{
	protected:
		void SetUp(void) override
		{
			qvImplementation::ClearInputState();
			qvImplementation::UpdateInputState();
			qvImplementation::UpdateInputState();
		}

		struct Edges
		{
			bool down;
			bool pressed;
			bool released;
		};

		static Edges Read(const Key& key)
		{
			return Edges{ Input::IsKeyDown(key), Input::IsKeyPressed(key), Input::IsKeyReleased(key) };
		}

		static void ExpectEdges(const Key& key, bool down, bool pressed, bool released, const char* frame)
		{
			const Edges edges = Read(key);
			EXPECT_EQ(down, edges.down) << frame;
			EXPECT_EQ(pressed, edges.pressed) << frame;
			EXPECT_EQ(released, edges.released) << frame;
		}
	};
}

TEST_F(InputStateTest, KeyHeldOverManyFramesIsPressedOnlyInItsFirstFrameAndReleasedOnlyWhenItComesUp)
{
	qvImplementation::PressKey(Space);
	ExpectEdges(Space, true, true, false, "frame the key went down");

	for (int frame = 0; frame < 5; ++frame)
	{
		qvImplementation::UpdateInputState();
		ExpectEdges(Space, true, false, false, "held frame");
	}

	qvImplementation::UpdateInputState();
	qvImplementation::ReleaseKey(Space);
	ExpectEdges(Space, false, false, true, "frame the key came up");

	qvImplementation::UpdateInputState();
	ExpectEdges(Space, false, false, false, "frame after release");

	//Codes at both ends of the table are ordinary keys.
	qvImplementation::PressKey(Key0);
	qvImplementation::PressKey(Mouse3);
	ExpectEdges(Key0, true, true, false, "first key");
	ExpectEdges(Mouse3, true, true, false, "last key");
	ExpectEdges(Key1, false, false, false, "neighbour of the first key");
}

TEST_F(InputStateTest, PressAndReleaseWithinOneFrameShowNoEdge)
{
	qvImplementation::PressKey(KeyW);
	qvImplementation::ReleaseKey(KeyW);
	ExpectEdges(KeyW, false, false, false, "same frame");

	//A release and press within one frame of a held key leave it simply held.
	qvImplementation::PressKey(KeyW);
	qvImplementation::UpdateInputState();
	qvImplementation::ReleaseKey(KeyW);
	qvImplementation::PressKey(KeyW);
	ExpectEdges(KeyW, true, false, false, "bounce while held");
}

TEST_F(InputStateTest, ClearingDropsCurrentAndPreviousStates)
{
	qvImplementation::PressKey(KeyA);
	qvImplementation::UpdateInputState();
	qvImplementation::ClearInputState();
	//With both arrays cleared no edge is left behind either.
	ExpectEdges(KeyA, false, false, false, "after clear");
}

TEST_F(InputStateTest, WheelCountsWholeDetentsAndCarriesOnlyThePartialTurn)
{
	qvImplementation::AddMouseWheel(120);
	qvImplementation::AddMouseWheel(120);
	EXPECT_EQ(2, Input::GetMouseWheel());
	//The last change replaces, it does not sum.
	EXPECT_FLOAT_EQ(1.0f, Input::GetMouseWheelDelta());

	qvImplementation::UpdateInputState();
	EXPECT_EQ(0, Input::GetMouseWheel());
	EXPECT_FLOAT_EQ(0.0f, Input::GetMouseWheelDelta());

	//-130 keeps -10 (not 110): another -110 then makes one whole detent down.
	qvImplementation::AddMouseWheel(-130);
	EXPECT_EQ(-1, Input::GetMouseWheel());
	EXPECT_FLOAT_EQ(-130.0f / 120.0f, Input::GetMouseWheelDelta());
	qvImplementation::UpdateInputState();
	EXPECT_EQ(0, Input::GetMouseWheel());
	qvImplementation::AddMouseWheel(-110);
	EXPECT_EQ(-1, Input::GetMouseWheel());

	//Half detents accumulate across frames into a whole one.
	qvImplementation::UpdateInputState();
	qvImplementation::AddMouseWheel(60);
	EXPECT_EQ(0, Input::GetMouseWheel());
	qvImplementation::UpdateInputState();
	qvImplementation::AddMouseWheel(60);
	EXPECT_EQ(1, Input::GetMouseWheel());
	EXPECT_FLOAT_EQ(0.5f, Input::GetMouseWheelDelta());
	qvImplementation::UpdateInputState();
}

TEST_F(InputStateTest, MouseMovementIsMeasuredAgainstThePreviousFrame)
{
	int x = -1;
	int y = -1;
	qvImplementation::SetMouseState(10, 20);
	qvImplementation::UpdateInputState();

	qvImplementation::SetMouseState(15, 12);
	EXPECT_TRUE(Input::GetMouseMovement(x, y));
	EXPECT_EQ(5, x);
	EXPECT_EQ(-8, y);
	Input::GetMousePosition(x, y);
	EXPECT_EQ(15, x);
	EXPECT_EQ(12, y);

	qvImplementation::UpdateInputState();
	EXPECT_FALSE(Input::GetMouseMovement(x, y));
	EXPECT_EQ(0, x);
	EXPECT_EQ(0, y);

	//Movement on one axis alone counts.
	qvImplementation::SetMouseState(15, 13);
	EXPECT_TRUE(Input::GetMouseMovement(x, y));
	EXPECT_EQ(0, x);
	EXPECT_EQ(1, y);
}
