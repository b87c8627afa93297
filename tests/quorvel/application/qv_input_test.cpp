#include "quorvel/application/qv_input.h"
#include "quorvel/application/implementation/qvi_input_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

		// "P" down and pressed, "D" down, "R" up and released, "." up.
		static char Letter(const Edges& edges)
		{
			if (true == edges.pressed)
			{
				return 'P';
			}
			if (true == edges.down)
			{
				return 'D';
			}
			return (true == edges.released) ? 'R' : '.';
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

// Key events as a slow frame gathers them: "+" a press, "-" a release. What each frame shows: "P" down and pressed,
// "D" down, "R" up and released, "." up.
TEST_F(InputStateTest, NoEdgeIsLostToASlowFrameAndEachShowsInAFrameOfItsOwn)
{
	struct Case
	{
		const char* what;
		Key key;
		std::vector<std::string> frames; //each frame's events
		std::string shown; //one letter per frame
	};
	const Case cases[] = {
		{ "a tap within one frame", KeyW, { "+-", "", "" }, "PR." },
		{ "a click within one frame", LeftMouse, { "+-", "", "" }, "PR." },
		{ "a held key", KeyW, { "+", "", "", "-", "" }, "PDDR." },
		{ "a held key's repeats", KeyW, { "+", "++", "+", "-" }, "PDDR" },
		{ "pressed twice in one frame", KeyW, { "+-+-", "", "", "", "" }, "PRPR." },
		{ "released and pressed again in one frame", KeyW, { "+", "-+", "", "" }, "PRPD" },
		{ "a tap in each of two frames", Mouse3, { "+-", "+-", "", "", "" }, "PRPR." },
		{ "pressed while its release waits", KeyW, { "+-", "+", "", "-" }, "PRPR" },
		{ "a release of a key that is up", KeyW, { "-", "+", "-" }, ".PR" },
		// Hammered faster than the frames come: at most three edges wait, and the key ends as its events left it.
		{ "four taps in one frame", Space, { "+-+-+-+-", "", "", "", "", "" }, "PRPR.." },
		{ "three taps and a press in one frame", Space, { "+-+-+-+", "", "", "" }, "PRPD" },
	};

	for (const Case& test : cases)
	{
		std::string shown;
		for (const std::string& events : test.frames)
		{
			qvImplementation::UpdateInputState();
			for (const char event : events)
			{
				('+' == event) ? qvImplementation::PressKey(test.key) : qvImplementation::ReleaseKey(test.key);
			}
			const Edges edges = Read(test.key);
			EXPECT_FALSE(edges.pressed && edges.released) << test.what;
			shown += Letter(edges);
		}
		EXPECT_EQ(test.shown, shown) << test.what;
		qvImplementation::ClearInputState();
	}
}

TEST_F(InputStateTest, KeyStrokesKeepTheOrderAndTheModifiersOfTheirMoment)
{
	qvImplementation::PressKey(KeyT);
	qvImplementation::ReleaseKey(KeyT);
	qvImplementation::PressKey(LeftShift);
	qvImplementation::PressKey(Shift); //as the platform layer derives it: no stroke of its own
	qvImplementation::PressKey(KeyE);
	qvImplementation::ReleaseKey(KeyE);
	qvImplementation::ReleaseKey(LeftShift);
	qvImplementation::ReleaseKey(Shift);
	qvImplementation::PressKey(CapsLockModifier);
	qvImplementation::PressKey(KeyS);
	qvImplementation::PressKey(KeyS); //a held key's repeat
	qvImplementation::ReleaseKey(KeyS);
	qvImplementation::PressKey(KeyS);
	qvImplementation::PressKey(LeftMouse);
	qvImplementation::PressKey(KeyT);

	struct Expected
	{
		Key key;
		bool isShiftDown;
		bool isCapsLockOn;
	};
	//A modifier's own stroke sees the modifiers as they were before it went down.
	const Expected expected[] = { { KeyT, false, false }, { LeftShift, false, false }, { KeyE, true, false }, { KeyS, false, true },
		{ KeyS, false, true }, { LeftMouse, false, true }, { KeyT, false, true } };
	ASSERT_EQ(sizeof(expected) / sizeof(expected[0]), Input::GetKeyStrokeCount());
	for (size_t index = 0; index < Input::GetKeyStrokeCount(); ++index)
	{
		const KeyStroke& stroke = Input::GetKeyStroke(index);
		EXPECT_EQ(expected[index].key, stroke.key) << index;
		EXPECT_EQ(expected[index].isShiftDown, stroke.isShiftDown) << index;
		EXPECT_EQ(expected[index].isCapsLockOn, stroke.isCapsLockOn) << index;
	}

	//Each frame has its own strokes, however long the key stays down; a release is none.
	qvImplementation::UpdateInputState();
	EXPECT_EQ(0u, Input::GetKeyStrokeCount());
	qvImplementation::ReleaseKey(KeyT);
	EXPECT_EQ(0u, Input::GetKeyStrokeCount());

	//A frame holds far more strokes than anyone types in it; beyond that they are dropped, the keys still work.
	for (int tap = 0; tap < 40; ++tap)
	{
		qvImplementation::PressKey(KeyA);
		qvImplementation::ReleaseKey(KeyA);
		qvImplementation::PressKey(KeyB);
		qvImplementation::ReleaseKey(KeyB);
	}
	EXPECT_EQ(64u, Input::GetKeyStrokeCount());
	EXPECT_TRUE(Input::IsKeyPressed(KeyB));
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
