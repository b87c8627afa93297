/*
 * A number text that rolls its shown value toward the count. OnUpdate banks frame time, spends it
 * one unit per change, then writes the shown value as text. SetTotal and SetCount keep the count
 * clamped to the total.
 */
#include "quorvel/express/counters/qvx_counter.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_string.h"

namespace
{
	const float kDefaultTimePerChange = 0.004f;
	const float kMinimumTimePerChange = 0.001f;
}

QuorvelExpress::Counters::Counter::Counter(uint16_t value) :
	Text("", Quorvel::Graphics::theDefaultFontName, 25.0f),
	mTotal(value),
	mCount(value),
	mShownValue(value),
	mTimePerChange(kDefaultTimePerChange),
	mAccumulatedTime(0.0f)
{
}

QuorvelExpress::Counters::Counter::~Counter(void)
{
}

void QuorvelExpress::Counters::Counter::SetTotal(uint16_t total)
{
	if (0 == total)
	{
		qv_error("qvExternalError: total must be greater than 0.");
		return;
	}
	mTotal = total;
	if (mCount > mTotal)
	{
		Quorvel::Core::Debug::LogIf(true, "qvExternalWarning: Counter object Count was greater than new Total.");
		mCount = mTotal;
	}
}

void QuorvelExpress::Counters::Counter::SetCount(uint16_t count)
{
	mCount = count;
	if (mCount > mTotal)
	{
		Quorvel::Core::Debug::LogIf(true, "qvExternalWarning: currentHealth must be less than or equal to Total Health.");
		mCount = mTotal;
	}
}

void QuorvelExpress::Counters::Counter::SkipToCount(void)
{
	mShownValue = mCount;
}

void QuorvelExpress::Counters::Counter::OnUpdate(float deltaTime)
{
	if (mShownValue != mCount)
	{
		// With 4 ms per change, a 10 ms frame makes two changes and carries 2 ms over. Once the
		// shown value meets the count, the loop still drains the time, leaving less than one
		// change banked.
		mAccumulatedTime += deltaTime;
		qv_error_if(mTimePerChange < kMinimumTimePerChange, "qvExternalError: TimePerChange must be larger than 1ms.");
		// A time per change of 0 would never use the time up.
		while (mAccumulatedTime > mTimePerChange && mTimePerChange > 0.0f)
		{
			mAccumulatedTime -= mTimePerChange;
			if (mShownValue < mCount)
			{
				++mShownValue;
			}
			else if (mShownValue > mCount)
			{
				--mShownValue;
			}
		}
	}
	// The text is set on every update, whether or not the value changed.
	SetText(Quorvel::Core::ToString(static_cast<unsigned int>(mShownValue)));
}
