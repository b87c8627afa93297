/*
 * Checks the on-screen controller display against a scripted controller. Each UpdateFromController
 * call resizes vertical bars for throttle, brake and channel 2, shows or hides their full marks,
 * and slides a marker along a horizontal steering gauge. Placement is read back from each box's
 * corner vertices.
 */
#include "gridwell/graphics/racecar_controller_graphic.h"
#include "gridwell/programatic_racecar_controller.h"
#include "quorvel/graphics/qv_graphic.h"

#include <gtest/gtest.h>

using Gridwell::Graphics::RacecarControllerGraphic;
using Quorvel::Graphics::BoxShape;

namespace
{
	// The box's placement and size from its corner vertices.
	struct Box
	{
		float x;
		float y;
		float width;
		float height;
		uint32_t colour;
		bool visible;
	};

	// The left and top edges are the shape's position plus the smallest vertex offsets, and the
	// size is the vertex span, so vertex order does not matter.
	Box Read(const BoxShape& shape)
	{
		float minimumX = 1e9f, minimumY = 1e9f, maximumX = -1e9f, maximumY = -1e9f;
		for (const BoxShape::Vertex& vertex : shape.GetVertices())
		{
			minimumX = std::min(minimumX, vertex.x);
			minimumY = std::min(minimumY, vertex.y);
			maximumX = std::max(maximumX, vertex.x);
			maximumY = std::max(maximumY, vertex.y);
		}
		return { shape.GetPosition().x + minimumX, shape.GetPosition().y + minimumY, maximumX - minimumX, maximumY - minimumY,
			shape.GetColor().GetColorARGB(), shape.IsVisible() };
	}
}

TEST(RacecarControllerGraphicTest, BarsMarksAndTheSteeringMarkerFollowTheControllerTable)
{
	const float width = Quorvel::Graphics::ScreenWidth();
	const float height = Quorvel::Graphics::ScreenHeight();
	RacecarControllerGraphic graphic;
	Gridwell::ProgramaticRacecarController controller;

	graphic.UpdateFromController(controller);
	Box throttle = Read(graphic.GetThrottleBar());
	EXPECT_FLOAT_EQ(0.0f, throttle.height) << "at rest every bar is flat";
	EXPECT_FALSE(Read(graphic.GetThrottleFullMark()).visible);
	EXPECT_FALSE(Read(graphic.GetBrakeFullMark()).visible);
	Box marker = Read(graphic.GetSteeringMarker());
	EXPECT_EQ(0xFF00CC33u, marker.colour);
	// At rest the controller holds 32767 of 65535, about -0.0000153, which moves the marker 0.375
	// × width × that value from its centred left edge at width / 2 - 12.
	EXPECT_NEAR(width / 2.0f - 12.0f + 0.375f * width * -0.0000153f, marker.x, 1e-3f) << "centred, a hair left";
	Box gauge = Read(graphic.GetSteeringGauge());
	EXPECT_FLOAT_EQ(0.75f * width, gauge.width);
	EXPECT_FLOAT_EQ(height - 50.0f, gauge.y);
	EXPECT_EQ(0xFFCCCCCCu, gauge.colour);

	const struct
	{
		float throttle;
		float barHeight;
		bool markShown;
	} cases[] = { { 1.0f, 100.0f, true }, { 252.0f / 255.0f, 100.0f * 252.0f / 255.0f, false }, { 0.5f, 100.0f * 127.0f / 255.0f, false } };
	for (const auto& entry : cases)
	{
		controller.SetThrottle(entry.throttle);
		graphic.UpdateFromController(controller);
		throttle = Read(graphic.GetThrottleBar());
		EXPECT_NEAR(entry.barHeight, throttle.height, 1e-3f) << entry.throttle;
		EXPECT_NEAR(height - entry.barHeight, throttle.y, 1e-3f) << "standing on the bottom edge";
		EXPECT_FLOAT_EQ(width - 24.0f, throttle.x);
		EXPECT_EQ(0xFF33CC00u, throttle.colour);
		EXPECT_EQ(entry.markShown, Read(graphic.GetThrottleFullMark()).visible) << entry.throttle;
	}

	controller.SetBrake(1.0f);
	controller.SetAnalogChannel2(1.0f);
	controller.SetSteering(-1.0f);
	graphic.UpdateFromController(controller);
	// Bars sit 24 units apart from the right edge: throttle at width - 24, brake at width - 48 and
	// channel 2 at width - 72.
	EXPECT_FLOAT_EQ(width - 48.0f, Read(graphic.GetBrakeBar()).x);
	EXPECT_EQ(0xFFCC3300u, Read(graphic.GetBrakeBar()).colour);
	EXPECT_TRUE(Read(graphic.GetBrakeFullMark()).visible);
	EXPECT_FLOAT_EQ(width - 72.0f, Read(graphic.GetChannel2Bar()).x);
	EXPECT_FLOAT_EQ(4.0f, Read(graphic.GetChannel2FullMark()).height);
	marker = Read(graphic.GetSteeringMarker());
	EXPECT_EQ(0xFFFFFFFFu, marker.colour) << "full lock shows white";
	// At -1 the marker moves the full 0.375 × width, which is half of the gauge's 0.75 × width.
	EXPECT_NEAR(width / 2.0f - 12.0f - 0.375f * width, marker.x, 1e-3f);
}
