#include "game/running_tally.h"

namespace
{
	uint32_t theTally = 0;
	uint32_t theTallyPeak = 0;
}

void RunningTally::ResetTally(bool alsoPeak)
{
	theTally = 0;
	if (true == alsoPeak)
	{
		theTallyPeak = 0;
	}
}

void RunningTally::ResetTallyPeak(void)
{
	theTallyPeak = 0;
}

uint32_t RunningTally::GetTally(void)
{
	return theTally;
}

uint32_t RunningTally::GetTallyPeak(void)
{
	return theTallyPeak;
}

uint32_t RunningTally::AddToTally(const uint32_t& amount)
{
	//Unsigned arithmetic wraps by definition; a wrapped total is small and leaves the peak where it was.
	theTally += amount;
	if (theTally > theTallyPeak)
	{
		theTallyPeak = theTally;
	}
	return theTally;
}
