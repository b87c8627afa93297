#ifndef Pyrelith_Express_CombinedAxisSignalConverter_h
#define Pyrelith_Express_CombinedAxisSignalConverter_h

#include "quorvel/game/qv_input_signal_converter_interface.h"

namespace pylImplementation
{

	// Maps one half of a raw axis (0 to 1, resting at 0.5) onto 0 to 1: from the centre value to the end value.
	// Keys and buttons ramp up and down over half a second instead.
	class CombinedAxisSignalConverter : public Quorvel::Game::InputSignalConverterInterface
	{
	public:
		CombinedAxisSignalConverter(float center, float end);
		virtual ~CombinedAxisSignalConverter(void);

		virtual float ConvertDigitalToAnalog(bool isDown, float elapsedSeconds) override;
		virtual bool ConvertAnalogToDigital(float value, float elapsedSeconds) override;
		virtual float ConvertAnalogToAnalog(float value, float elapsedSeconds) override;
		virtual float InvertAnalog(float value) override;

	private:
		float mRampValue;
		float mCenter;
		float mEnd;
	};

} //namespace pylImplementation

#endif /* Pyrelith_Express_CombinedAxisSignalConverter_h */
