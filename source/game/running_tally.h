#ifndef Skidrift_RunningTally_h
#define Skidrift_RunningTally_h

#include <cstdint>

// A process-wide running total that grows by given amounts, with the highest total it has reached. Both start
// at 0. Main thread only.
namespace RunningTally
{

	// The total goes back to 0; the peak too when alsoPeak is true.
	void ResetTally(bool alsoPeak);
	// The peak goes back to 0; the total stays (the next add raises the peak to the new total).
	void ResetTallyPeak(void);

	uint32_t GetTally(void);
	uint32_t GetTallyPeak(void);

	// Adds in unsigned 32-bit arithmetic (a total past 4294967295 wraps round) and returns the new total, which
	// becomes the peak when it is above it.
	uint32_t AddToTally(const uint32_t& amount);

} //namespace RunningTally

#endif /* Skidrift_RunningTally_h */
