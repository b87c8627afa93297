/*
 * Draws a 2D overlay of a controller's inputs. Throttle, brake and analog channel 2 appear as bars
 * in columns in from the right screen edge, each with a full-height mark that shows only above
 * 0.99. A horizontal steering gauge carries a marker. The constructor adds all eight member boxes
 * to the list once; UpdateFromController then assigns new box values to those same members every
 * frame from the current screen size.
 */
#include "gridwell/graphics/racecar_controller_graphic.h"
#include "gridwell/racecar_controller_interface.h"

#include "quorvel/graphics/qv_graphic.h"

using Quorvel::Graphics::BoxShape;
using Quorvel::Graphics::Color;
using Quorvel::Math::Vector2;

namespace
{
	const Color kWhite(Quorvel::Graphics::PixelColor(0xFFFFFFFF));
	const float kBarWidth = 24.0f;
	const float kBarHeight = 100.0f;
	const float kFullMarkHeight = 4.0f;
	const float kGaugeHeight = 12.0f;
	const float kGaugeRise = 50.0f;

	// Column 1 is the rightmost: left = width - 24 * column, so on a 1280-wide screen column 1
	// starts at 1256 and column 3 at 1208. The bar spans 100 * value from the screen height
	// upward, so value 0.5 gives a 50-unit bar.
	void SetBar(BoxShape& bar, BoxShape& fullMark, float value, int column, const Color& color)
	{
		const float width = static_cast<float>(Quorvel::Graphics::ScreenWidth());
		const float height = static_cast<float>(Quorvel::Graphics::ScreenHeight());
		const float left = width - kBarWidth * static_cast<float>(column);
		bar = BoxShape(color, Vector2(left, height - kBarHeight * value), kBarWidth, kBarHeight * value);
		fullMark = BoxShape(kWhite, Vector2(left, height - kBarHeight), kBarWidth, kFullMarkHeight);
		fullMark.SetVisible(value > 0.99f);
	}
}

// Sizes and colours given here are replaced by the first UpdateFromController.
Gridwell::Graphics::RacecarControllerGraphic::RacecarControllerGraphic(void) :
	Quorvel::Graphics::GraphicList(),
	mThrottleBar(Color(Quorvel::Graphics::ColorPreset(2)), Vector2(0.0f, 0.0f), 64.0f, 128.0f),
	mThrottleFullMark(Color(Quorvel::Graphics::ColorPreset(2)), Vector2(0.0f, 0.0f), 64.0f, 128.0f),
	mBrakeBar(Color(Quorvel::Graphics::ColorPreset(2)), Vector2(0.0f, 0.0f), 64.0f, 64.0f),
	mBrakeFullMark(Color(Quorvel::Graphics::ColorPreset(2)), Vector2(0.0f, 0.0f), 64.0f, 64.0f),
	mChannel2Bar(Color(Quorvel::Graphics::ColorPreset(2)), Vector2(0.0f, 0.0f), 64.0f, 64.0f),
	mChannel2FullMark(Color(Quorvel::Graphics::ColorPreset(2)), Vector2(0.0f, 0.0f), 64.0f, 64.0f),
	mSteeringGauge(Color(Quorvel::Graphics::ColorPreset(2)), Vector2(0.0f, 0.0f), 64.0f, 64.0f),
	mSteeringMarker(Color(Quorvel::Graphics::ColorPreset(2)), Vector2(0.0f, 0.0f), 64.0f, 64.0f)
{
	AddGraphic(mThrottleBar);
	AddGraphic(mThrottleFullMark);
	AddGraphic(mBrakeBar);
	AddGraphic(mBrakeFullMark);
	AddGraphic(mChannel2Bar);
	AddGraphic(mChannel2FullMark);
	AddGraphic(mSteeringGauge);
	AddGraphic(mSteeringMarker);
}

Gridwell::Graphics::RacecarControllerGraphic::~RacecarControllerGraphic(void)
{
	// The boxes are members: they leave the list before they are destroyed.
	ClearGraphics();
}

void Gridwell::Graphics::RacecarControllerGraphic::UpdateFromController(const RacecarControllerInterface& controller)
{
	SetBar(mThrottleBar, mThrottleFullMark, controller.GetThrottle(), 1, Color(Quorvel::Graphics::PixelColor(0xFF33CC00)));
	SetBar(mBrakeBar, mBrakeFullMark, controller.GetBrake(), 2, Color(Quorvel::Graphics::PixelColor(0xFFCC3300)));
	SetBar(mChannel2Bar, mChannel2FullMark, controller.GetAnalogChannel2(), 3, Color(Quorvel::Graphics::PixelColor(0xFFCC3300)));

	const float width = static_cast<float>(Quorvel::Graphics::ScreenWidth());
	const float height = static_cast<float>(Quorvel::Graphics::ScreenHeight());
	// The gauge is three quarters of the screen width, centred, with its edge 50 units in from the
	// screen height.
	const float gaugeWidth = 0.75f * width;
	mSteeringGauge = BoxShape(Color(Quorvel::Graphics::PixelColor(0xFFCCCCCC)),
		Vector2(width / 2.0f - gaugeWidth / 2.0f, height - kGaugeRise), gaugeWidth, kGaugeHeight);

	const float steering = controller.GetSteering();
	// At full lock in either direction the marker turns white.
	const bool isFullLock = steering < -0.99f || steering > 0.99f;
	const Color markerColor = (true == isFullLock) ? kWhite : Color(Quorvel::Graphics::PixelColor(0xFF00CC33));
	// The marker's centre moves half the gauge width per unit of steering: with width 1280 the
	// gauge is 960 wide, and steering 1 puts the centre at 640 + 480 = 1120, its left edge at
	// 1108.
	mSteeringMarker = BoxShape(markerColor, Vector2(width / 2.0f - kBarWidth / 2.0f + (gaugeWidth / 2.0f) * steering, height - kGaugeRise), kBarWidth, kGaugeHeight);
}
