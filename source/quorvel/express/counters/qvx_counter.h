#ifndef QuorvelExpress_Counter_h
#define QuorvelExpress_Counter_h

#include "quorvel/graphics/qv_text.h"

#include <cstdint>

namespace QuorvelExpress
{
	namespace Counters
	{

		// A text showing a number that rolls one unit at a time toward its count, a unit every 4 ms of frame time.
		// The count never exceeds the total, which is never 0.
		class Counter : public Quorvel::Graphics::Text
		{
		public:
			explicit Counter(uint16_t value);
			virtual ~Counter(void);

			void SetTotal(uint16_t total);
			const uint16_t& GetTotal(void) const { return mTotal; }
			void SetCount(uint16_t count);
			const uint16_t& GetCount(void) const { return mCount; }
			// The shown value jumps to the count.
			void SkipToCount(void);
			const uint16_t& GetShownValue(void) const { return mShownValue; }

		protected:
			virtual void OnUpdate(float deltaTime) override;

		private:
			uint16_t mTotal;
			uint16_t mCount;
			uint16_t mShownValue;
			float mTimePerChange;
			float mAccumulatedTime;
		};

	} //namespace Counters
} //namespace QuorvelExpress

#endif /* QuorvelExpress_Counter_h */
