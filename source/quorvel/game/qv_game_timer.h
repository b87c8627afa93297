#ifndef Quorvel_GameTimer_h
#define Quorvel_GameTimer_h

#include <cstdint>

namespace Quorvel
{
	namespace Game
	{

		// Game time in milliseconds, stepped by exactly one fixed simulation step at a time. The step length
		// is process-wide; the audio players' fade stepping is kept equal to it.
		class GameTimer
		{
		public:
			GameTimer(void);
			GameTimer(const uint32_t& milliseconds);
			GameTimer(const GameTimer& other);
			GameTimer& operator=(const GameTimer& other);
			~GameTimer(void);

			static GameTimer Zero(void);
			static GameTimer Infinity(void);

			// True on the step that reaches zero and on every later call.
			bool DecrementStep(void);
			// True once the maximum is reached.
			bool IncrementStep(const GameTimer& maximumValue);

			bool IsZero(void) const;

			const uint32_t& GetMilliseconds(void) const { return mMilliseconds; }
			uint32_t& GetMilliseconds(void) { return mMilliseconds; }

			float GetPercentageOf(const GameTimer& timeValue) const;
			float GetAsSeconds(void) const;

			static uint32_t FromSeconds(const float& seconds);

			static void SetMillisecondsPerStep(const uint32_t& millisecondsPerStep);
			static uint32_t GetMillisecondsPerStep(void);
			static float GetSecondsPerStep(void);

			GameTimer operator+(const GameTimer& other) const;
			GameTimer& operator+=(const GameTimer& other);
			// Subtraction stops at zero.
			GameTimer operator-(const GameTimer& other) const;
			GameTimer& operator-=(const GameTimer& other);

		private:
			uint32_t mMilliseconds;
		};

	} //namespace Game
} //namespace Quorvel

#endif /* Quorvel_GameTimer_h */
