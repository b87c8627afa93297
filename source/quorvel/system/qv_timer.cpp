/*
 * Process-wide timer state: one start point, the latest reading and the change between the last
 * two readings, all taken through a replaceable clock function.
 */
#include "quorvel/system/qv_timer.h"

namespace
{
	std::chrono::system_clock::time_point theStartTime;
	double theCurrentSeconds = 0.0;
	double theDeltaSeconds = 0.0;
	Quorvel::System::SystemClockReader theClockReader = &std::chrono::system_clock::now;
}

void Quorvel::System::ResetSystemTimer(void)
{
	theStartTime = theClockReader();
	theCurrentSeconds = 0.0;
	theDeltaSeconds = 0.0;
	// Takes a first reading at once, so after a reset both seconds and delta hold the short time
	// since the reset.
	UpdateSystemTimer();
}

void Quorvel::System::UpdateSystemTimer(void)
{
	const std::chrono::nanoseconds sinceStart = std::chrono::duration_cast<std::chrono::nanoseconds>(theClockReader() - theStartTime);
	// Nanosecond counts become seconds: a clock reading 1.5 s after the start gives 1.5, and the
	// delta is measured from the previous call's reading.
	const double seconds = static_cast<double>(sinceStart.count()) / 1e9;
	theDeltaSeconds = seconds - theCurrentSeconds;
	theCurrentSeconds = seconds;
}

double Quorvel::System::GetSystemTimerDeltaSeconds(void)
{
	return theDeltaSeconds;
}

double Quorvel::System::GetSystemTimerSeconds(void)
{
	return theCurrentSeconds;
}

void Quorvel::System::SetSystemClockReader(SystemClockReader reader)
{
	theClockReader = (nullptr == reader) ? &std::chrono::system_clock::now : reader;
}
