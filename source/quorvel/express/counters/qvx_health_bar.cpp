/*
 * Draws a count as a bar: the setters keep 0 < total and current ≤ total and mark the bar dirty,
 * and OnUpdate rebuilds both boxes from the stored values only when the bar is dirty. OnRender
 * draws the boxes as last built, so a change shows from the first update after it.
 */
#include "quorvel/express/counters/qvx_health_bar.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_error.h"

namespace
{
	const uint16_t kDefaultTotal = 100;
	// Width and height cover the whole bar, border included.
	const uint16_t kDefaultWidth = 128;
	const uint16_t kDefaultHeight = 10;
	const uint16_t kBorder = 1;
}

// Both boxes start at the origin with default sizes, and the fill box is not yet inset by the
// border. mIsDirty starts true, so the first OnUpdate rebuilds them at their real places.
QuorvelExpress::Counters::HealthBar::HealthBar(const Quorvel::Graphics::Color& fillColor, const Quorvel::Graphics::Color& backgroundColor) :
	Graphic(),
	mTotal(kDefaultTotal),
	mCurrent(kDefaultTotal),
	mWidth(kDefaultWidth),
	mHeight(kDefaultHeight),
	mBorder(kBorder),
	mFillColor(fillColor),
	mBackgroundColor(backgroundColor),
	mFillBox(fillColor, Quorvel::Math::Vector2(0.0f, 0.0f), kDefaultWidth - 2 * kBorder, kDefaultHeight - 2 * kBorder),
	mBackgroundBox(backgroundColor, Quorvel::Math::Vector2(0.0f, 0.0f), kDefaultWidth, kDefaultHeight),
	mIsDirty(true)
{
}

QuorvelExpress::Counters::HealthBar::~HealthBar(void)
{
}

void QuorvelExpress::Counters::HealthBar::SetTotal(uint16_t total)
{
	// A zero total would make OnUpdate divide by zero, so it is refused and the old total and
	// current stay.
	if (0 == total)
	{
		qv_error("qvExternalError: total must be greater than 0.");
		return;
	}
	mTotal = total;
	// Lowering the total below the count pulls the count down with it, e.g. total 5 with current 8
	// leaves current 5.
	if (mCurrent > mTotal)
	{
		Quorvel::Core::Debug::LogIf(true, "qvExternalWarning: HealthBar count reset to below the total.");
		mCurrent = mTotal;
	}
	mIsDirty = true;
}

void QuorvelExpress::Counters::HealthBar::SetCurrent(uint16_t value)
{
	// Any value is taken first and then clamped, so SetCurrent(200) on a total of 100 stores 100.
	mCurrent = value;
	if (mCurrent > mTotal)
	{
		Quorvel::Core::Debug::LogIf(true, "qvExternalWarning: currentHealth must be less than or equal to Total Health.");
		mCurrent = mTotal;
	}
	mIsDirty = true;
}

void QuorvelExpress::Counters::HealthBar::SetFillColor(const Quorvel::Graphics::Color& fillColor)
{
	// The fill box keeps its old colour until the next OnUpdate rebuilds it.
	mFillColor = fillColor;
	mIsDirty = true;
}

void QuorvelExpress::Counters::HealthBar::SetSize(const uint16_t& width, const uint16_t& height)
{
	mWidth = width;
	mHeight = height;
	mIsDirty = true;
}

void QuorvelExpress::Counters::HealthBar::OnUpdate(float deltaTime)
{
	// Skipping clean frames leaves the boxes as they are, so nothing is rebuilt while the values
	// stand still.
	if (false == mIsDirty)
	{
		return;
	}
	// The inner width is scaled by current over total: width 128 and border 1 give 126, so 50 of
	// 100 gives a fill width of 63.0.
	const float fillWidth = static_cast<float>(mWidth - 2 * mBorder) * static_cast<float>(mCurrent) / static_cast<float>(mTotal);
	const float fillHeight = static_cast<float>(mHeight - 2 * mBorder);
	// The fill is offset by the border so the background box shows around it as the frame.
	mFillBox = Quorvel::Graphics::BoxShape(mFillColor, Quorvel::Math::Vector2(mBorder, mBorder), fillWidth, fillHeight);
	mBackgroundBox = Quorvel::Graphics::BoxShape(mBackgroundColor, Quorvel::Math::Vector2(0.0f, 0.0f), mWidth, mHeight);
	mIsDirty = false;
}

void QuorvelExpress::Counters::HealthBar::OnRender(void)
{
	// Background first, so the fill is drawn over it.
	mBackgroundBox.Render();
	mFillBox.Render();
}
