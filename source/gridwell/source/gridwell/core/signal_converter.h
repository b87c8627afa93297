#ifndef Gridwell_Core_SignalConverter_h
#define Gridwell_Core_SignalConverter_h

#include "quorvel/game/qv_input_signal_converter_interface.h"

#include <cstdint>

namespace Gridwell
{
	namespace Core
	{

		// Shapes driving input: keys ramp smoothly up and down (full output after half a second held), sticks get
		// a deadzone, a saturation point and an optional power curve. One converter serves one action: the ramp
		// is state.
		class SignalConverter : public Quorvel::Game::InputSignalConverterInterface
		{
		public:
			SignalConverter(void);
			virtual ~SignalConverter(void);

			virtual float ConvertDigitalToAnalog(bool isDown, float elapsedSeconds) override;
			virtual bool ConvertAnalogToDigital(float value, float elapsedSeconds) override;
			virtual float ConvertAnalogToAnalog(float value, float elapsedSeconds) override;
			virtual float InvertAnalog(float value) override;

			void Reset(void) { mRampValue = 0.0f; }
			// Callers keep the deadzone below the saturation.
			void SetDeadzoneAndSaturation(float deadzone, float saturation);
			void SetLinear(void) { mIsLinear = 1; }
			// Also switches the power curve on.
			void SetExponent(float exponent);

			float GetRampValue(void) const { return mRampValue; }
			float GetDeadzone(void) const { return mDeadzone; }
			float GetSaturation(void) const { return mSaturation; }
			float GetExponent(void) const { return mExponent; }
			bool IsLinear(void) const { return 0 != mIsLinear; }

		private:
			float mRampValue;
			float mDeadzone;
			float mSaturation;
			float mExponent;
			uint8_t mIsLinear;
		};

	} //namespace Core
} //namespace Gridwell

#endif /* Gridwell_Core_SignalConverter_h */
