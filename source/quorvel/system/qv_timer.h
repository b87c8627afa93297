#ifndef Quorvel_Timer_h
#define Quorvel_Timer_h

#include <chrono>

namespace Quorvel
{
	namespace System
	{

		// The one process-wide system timer over the wall clock. All readings are seconds since the last reset
		// (since the clock's epoch before the first reset).
		void ResetSystemTimer(void);
		void UpdateSystemTimer(void);
		double GetSystemTimerDeltaSeconds(void);
		double GetSystemTimerSeconds(void);

		// Where the timer reads "now"; nullptr restores the wall clock. Lets tests drive time without sleeping.
		typedef std::chrono::system_clock::time_point (*SystemClockReader)(void);
		void SetSystemClockReader(SystemClockReader reader);

	} //namespace System
} //namespace Quorvel

#endif /* Quorvel_Timer_h */
