/*
 * Exercises the rocket indicator's static geometry on a 1280 x 720 window: pulling an off-screen
 * point into a band inside the window edge, shrinking the dot with distance from the window's
 * centre, and telling whether a point is on screen. Each helper takes the point and the window
 * size (or centre) and returns a value, so no fixture or context is set up.
 */
#include "entities_2d/rocket_indicator_entity.h"

#include <gtest/gtest.h>

using Quorvel::Math::Vector2;

namespace
{
	const float kWidth = 1280.0f;
	const float kHeight = 720.0f;
	// This is the centre of the 1280 x 720 window, the point distances are measured from when
	// scaling.
	const Vector2 kCenter(640.0f, 360.0f);
}

TEST(RocketIndicatorEntity, APointOutOfSightIsPulledIntoTheBandInsideTheWindowEdge)
{
	struct Case
	{
		const char* what;
		Vector2 point;
		Vector2 dot;
	};
	// The clamped positions show a band 70 pixels inside each edge. A point at x = 0.5 lands at x
	// = 70, a point below lands at y = 720 - 70 = 650, and a point above a corner lands at (70,
	// 70). A point already inside comes back unchanged.
	const Case cases[] = {
		{ "just off the left edge", Vector2(0.5f, 300.0f), Vector2(70.0f, 300.0f) },
		// 2360 from the centre, beyond the far radius of 1210: brought in to (1850, 360), then kept inside.
		{ "far off to the right", Vector2(3000.0f, 360.0f), Vector2(1210.0f, 360.0f) },
		{ "above a corner", Vector2(-400.0f, -900.0f), Vector2(70.0f, 70.0f) },
		{ "below the window", Vector2(640.0f, 900.0f), Vector2(640.0f, 650.0f) },
		{ "in the middle already", Vector2(640.0f, 360.0f), Vector2(640.0f, 360.0f) },
	};
	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.what);
		const Vector2 dot = RocketIndicatorEntity::ClampToWindowEdge(test.point, kWidth, kHeight);
		EXPECT_NEAR(test.dot.x, dot.x, 0.01f);
		EXPECT_NEAR(test.dot.y, dot.y, 0.01f);
	}
}

TEST(RocketIndicatorEntity, TheDotShrinksWithDistanceFromTheCentreDownToAFifth)
{
	// d² = 639.5² + 60² = 412 560.25, so the scale is 1 - 322 560.25 / 3 910 000.
	EXPECT_NEAR(0.91750f, RocketIndicatorEntity::ComputeIndicatorScale(Vector2(0.5f, 300.0f), kCenter), 0.0001f);
	// Reading it from the comment above, 300² = 90 000 is subtracted from d² before dividing. At
	// exactly 300 pixels the scale is therefore 1.
	EXPECT_FLOAT_EQ(1.0f, RocketIndicatorEntity::ComputeIndicatorScale(Vector2(640.0f, 660.0f), kCenter)) << "300 pixels away: full size";
	// At 2360 pixels the formula would go below zero (1 - 5 479 600 / 3 910 000), so the result is
	// held at the floor of 0.2.
	EXPECT_FLOAT_EQ(0.2f, RocketIndicatorEntity::ComputeIndicatorScale(Vector2(3000.0f, 360.0f), kCenter));
}

TEST(RocketIndicatorEntity, OnlyRocketsOutsideTheWindowGetADot)
{
	struct Case
	{
		Vector2 point;
		bool isOnScreen;
	};
	// The points at 1 and at the full width and height count as on screen. Just below 1, or just
	// past the height, the rocket is off screen and gets a dot.
	const Case cases[] = {
		{ Vector2(1.0f, 1.0f), true },
		{ Vector2(kWidth, kHeight), true },
		{ Vector2(0.999f, 300.0f), false },
		{ Vector2(640.0f, kHeight + 0.01f), false },
	};
	for (const Case& test : cases)
	{
		EXPECT_EQ(test.isOnScreen, RocketIndicatorEntity::IsOnScreen(test.point, kWidth, kHeight)) << test.point.x << ", " << test.point.y;
	}
}
