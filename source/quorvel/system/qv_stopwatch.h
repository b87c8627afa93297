#ifndef Quorvel_Stopwatch_h
#define Quorvel_Stopwatch_h

namespace Quorvel
{
	namespace System
	{

		// Keeps readings of the system timer; every clock read goes through UpdateSystemTimer, so all stopwatches
		// share one reading sequence. There is no running or stopped state.
		class Stopwatch
		{
		public:
			Stopwatch(void);
			~Stopwatch(void);

			// Starts from the system timer's last reading (not a fresh one), then reads the clock.
			void Start(void);
			void Update(void);

			double GetDeltaTime(void) const;
			// Also moves the last reading, so the next Update measures from this call.
			double GetElapsedTime(void);

		private:
			double mStartSeconds;
			double mLastSeconds;
			double mDeltaSeconds;
		};

	} //namespace System
} //namespace Quorvel

#endif /* Quorvel_Stopwatch_h */
