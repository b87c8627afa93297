/*
 * Stopwatch readings come from the shared system timer; each reading first calls
 * UpdateSystemTimer, so using a stopwatch also advances the global timer that every other user
 * sees.
 */
#include "quorvel/system/qv_stopwatch.h"
#include "quorvel/system/qv_timer.h"

Quorvel::System::Stopwatch::Stopwatch(void) :
	mStartSeconds(0.0),
	mLastSeconds(0.0),
	mDeltaSeconds(0.0)
{
}

Quorvel::System::Stopwatch::~Stopwatch(void)
{
}

void Quorvel::System::Stopwatch::Start(void)
{
	mDeltaSeconds = 0.0;
	// This is the timer's previous reading, so the first delta is the time since anyone last
	// updated the timer.
	mStartSeconds = GetSystemTimerSeconds();
	mLastSeconds = mStartSeconds;
	UpdateSystemTimer();
	mLastSeconds = GetSystemTimerSeconds();
	mDeltaSeconds = mLastSeconds - mStartSeconds;
}

void Quorvel::System::Stopwatch::Update(void)
{
	const double previousSeconds = mLastSeconds;
	UpdateSystemTimer();
	mLastSeconds = GetSystemTimerSeconds();
	mDeltaSeconds = mLastSeconds - previousSeconds;
}

double Quorvel::System::Stopwatch::GetDeltaTime(void) const
{
	return mDeltaSeconds;
}

double Quorvel::System::Stopwatch::GetElapsedTime(void)
{
	UpdateSystemTimer();
	mLastSeconds = GetSystemTimerSeconds();
	return mLastSeconds - mStartSeconds;
}
