// Random numbers: the mapping of generator draws onto ranges, including the extreme bounds, and seeding.

#include "quorvel/core/qv_error.h"
#include "support/report_recorder.h"
#include "quorvel/math/qv_random_numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <dlfcn.h>
#include <functional>
#include <string>

namespace
{
	// Draws the test scripts; when none is queued the C library's generator answers as usual.
	std::deque<int> theScriptedDraws;
}

// Stands in front of the C library's generator for the whole test program, so the framework's own calls can be
// given exact draws.
extern "C" int rand(void) noexcept
{
	// Queued draws are served first, oldest first, one per call; only an empty queue falls through
	// to the real generator.
	if (false == theScriptedDraws.empty())
	{
		const int draw = theScriptedDraws.front();
		theScriptedDraws.pop_front();
		return draw;
	}
	// RTLD_NEXT finds the next rand after this one in lookup order, the one this definition
	// shadows; the static pointer looks it up once, on the first unscripted call.
	static int (*const theLibraryRand)(void) = reinterpret_cast<int (*)(void)>(dlsym(RTLD_NEXT, "rand"));
	return theLibraryRand();
}

namespace
{
	class RandomNumbersTest : public testing::Test
	{
	protected:
		// Leftover draws are dropped so they cannot answer rand calls made by later tests.
		void TearDown(void) override { theScriptedDraws.clear(); }

		ReportRecorder mHandler;
	};
}

TEST_F(RandomNumbersTest, IntegerRangesIncludeBothBoundsWithoutOverflow)
{
	struct Case
	{
		int minimum, maximum, draw, expected;
	};
	// Each expected value is the minimum plus the draw modulo the span: 0..1 with draw 7 gives 7 %
	// 2 = 1, and -5..5 with draw 22 gives -5 + 22 % 11 = -5. The full and half int ranges have
	// spans of 2^32 and 2^31 that int cannot hold, and the draw survives whole: INT_MIN + RAND_MAX
	// gives -1 and -1 + RAND_MAX gives INT_MAX - 1.
	const Case cases[] = {
		{ 3, 3, 12345, 3 },
		{ 0, 1, 6, 0 },
		{ 0, 1, 7, 1 },
		{ -5, 5, 21, 5 },
		{ -5, 5, 22, -5 },
		{ 10, 20, RAND_MAX, 10 + RAND_MAX % 11 },
		{ INT_MIN, INT_MAX, 0, INT_MIN },
		{ INT_MIN, INT_MAX, RAND_MAX, -1 },
		{ 0, INT_MAX, RAND_MAX, INT_MAX },
		{ INT_MAX - 1, INT_MAX, 3, INT_MAX },
		{ INT_MIN, INT_MIN + 1, 3, INT_MIN + 1 },
		{ -1, INT_MAX - 1, RAND_MAX, INT_MAX - 1 },
	};

	for (const Case& test : cases)
	{
		theScriptedDraws.push_back(test.draw);
		EXPECT_EQ(test.expected, Quorvel::Math::RandomInt(test.minimum, test.maximum))
			<< test.minimum << ".." << test.maximum << " draw " << test.draw;
	}
	EXPECT_EQ(0u, mHandler.Messages().size());
	// An empty queue shows every call took exactly one draw, none reused or skipped.
	EXPECT_TRUE(theScriptedDraws.empty()) << "one draw per call";
}

TEST_F(RandomNumbersTest, ReversedIntegerBoundsReportAndAnswerTheMinimum)
{
	struct Case
	{
		int minimum, maximum;
	};
	const Case cases[] = { { 5, 4 }, { 5, 2 }, { INT_MAX, INT_MIN }, { 0, -1 } };

	for (const Case& test : cases)
	{
		theScriptedDraws.push_back(RAND_MAX);
		EXPECT_EQ(test.minimum, Quorvel::Math::RandomInt(test.minimum, test.maximum)) << test.minimum << ".." << test.maximum;
	}
	// One report per reversed pair: four cases, four messages.
	EXPECT_EQ(4u, mHandler.Messages().size());
}

TEST_F(RandomNumbersTest, FloatDrawsScaleByTwoToTheMinus31AndReachOne)
{
	struct Case
	{
		int draw;
		float expected;
	};
	// The fraction is draw / 2^31, so draw 1 << 30 gives 0.5, and RAND_MAX, 2^31 - 1, rounds to
	// 1.0 in float.
	const Case cases[] = {
		{ 0, 0.0f },
		{ 1, 4.656613e-10f },
		{ 1 << 30, 0.5f },
		{ 2147483647 - 64, 0.99999994f }, // 2^31 - 65 rounds down
		{ 2147483647 - 63, 1.0f }, // 2^31 - 64 rounds up to 2^31
		{ RAND_MAX, 1.0f },
	};
	for (const Case& test : cases)
	{
		theScriptedDraws.push_back(test.draw);
		EXPECT_EQ(test.expected, Quorvel::Math::RandomFloat()) << "draw " << test.draw;
	}

	// The range form maps the fraction linearly: 2 + 0.0 * 4, 2 + 0.5 * 4 and 2 + 1.0 * 4 give 2,
	// 4 and 6.
	theScriptedDraws = { 0, 1 << 30, RAND_MAX };
	EXPECT_EQ(2.0f, Quorvel::Math::RandomFloat(2.0f, 6.0f));
	EXPECT_EQ(4.0f, Quorvel::Math::RandomFloat(2.0f, 6.0f));
	EXPECT_EQ(6.0f, Quorvel::Math::RandomFloat(2.0f, 6.0f)) << "the range form can return the maximum";

	// Equal bounds are accepted without a report and answer that bound.
	theScriptedDraws = { 1 << 30 };
	EXPECT_EQ(1.5f, Quorvel::Math::RandomFloat(1.5f, 1.5f));
	EXPECT_EQ(0u, mHandler.Messages().size());

	theScriptedDraws = { 1 << 30 };
	// Reversed float bounds add exactly one report to the none so far.
	Quorvel::Math::RandomFloat(1.0f, -1.0f);
	EXPECT_EQ(1u, mHandler.Messages().size());
}

TEST_F(RandomNumbersTest, RealDrawsStayInsideTheirRanges)
{
	// No draws are queued here, so every value comes from the real generator.
	int seen[2] = { 0, 0 };
	for (int draw = 0; draw < 1000; ++draw)
	{
		const int value = Quorvel::Math::RandomInt(0, 1);
		ASSERT_TRUE(0 == value || 1 == value) << value;
		++seen[value];

		const float fraction = Quorvel::Math::RandomFloat();
		ASSERT_TRUE(fraction >= 0.0f && fraction <= 1.0f) << fraction;
		const float ranged = Quorvel::Math::RandomFloat(-3.0f, -2.0f);
		ASSERT_TRUE(ranged >= -3.0f && ranged <= -2.0f) << ranged;
	}
	// Over 1000 real draws both outcomes of 0..1 must appear.
	EXPECT_GT(seen[0], 0);
	EXPECT_GT(seen[1], 0);
	EXPECT_EQ(0u, mHandler.Messages().size());
}

TEST_F(RandomNumbersTest, SeedingRepeatsSequences)
{
	Quorvel::Math::SetRandomSeed(7u);
	const int first[3] = { Quorvel::Math::RandomInt(), Quorvel::Math::RandomInt(), Quorvel::Math::RandomInt() };
	Quorvel::Math::SetRandomSeed(7u);
	for (int expected : first)
	{
		EXPECT_EQ(expected, Quorvel::Math::RandomInt());
	}

	// A text seed is the string's std::hash narrowed to unsigned int, and it is returned so the
	// sequence can be replayed from the number alone.
	const unsigned int textSeed = Quorvel::Math::SetRandomSeed(std::string("skid"));
	EXPECT_EQ(static_cast<unsigned int>(std::hash<std::string>()("skid")), textSeed);
	const int afterText = Quorvel::Math::RandomInt();
	Quorvel::Math::SetRandomSeed(textSeed);
	EXPECT_EQ(afterText, Quorvel::Math::RandomInt());

	// The seed taken from the clock must lie between the two readings of time taken around the
	// call.
	const unsigned int before = static_cast<unsigned int>(time(nullptr));
	const unsigned int timeSeed = Quorvel::Math::SetRandomSeed();
	EXPECT_GE(timeSeed, before);
	EXPECT_LE(timeSeed, static_cast<unsigned int>(time(nullptr)));
}

TEST(RandomNumbersFreshProcess, UnseededRunsDrawTheDefaultSequence)
{
	// In a re-executed child nothing has seeded the generator; the unseeded sequence is the one of seed 1.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// The child compares its first three unseeded values with the first three after seeding 1 and
	// tells the result only through its exit code; the empty pattern accepts any output.
	const auto probe = [] {
		const int first[3] = { Quorvel::Math::RandomInt(), Quorvel::Math::RandomInt(), Quorvel::Math::RandomInt() };
		Quorvel::Math::SetRandomSeed(1u);
		const bool isSame = first[0] == Quorvel::Math::RandomInt() && first[1] == Quorvel::Math::RandomInt() &&
			first[2] == Quorvel::Math::RandomInt();
		std::exit(isSame ? 0 : 1);
	};
	EXPECT_EXIT(probe(), testing::ExitedWithCode(0), "");
}
