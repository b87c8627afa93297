#ifndef Gridwell_Core_SteeringSignalConverter_h
#define Gridwell_Core_SteeringSignalConverter_h

#include "gridwell/core/signal_converter.h"

namespace Gridwell
{
	namespace Core
	{

		// Takes one half of a centred axis (from its rest value to one end) onto 0..1 before the shaping of the
		// base; the other half gives 0.
		class SteeringSignalConverter : public SignalConverter
		{
		public:
			SteeringSignalConverter(float centre, float end);

			virtual float ConvertAnalogToAnalog(float value, float elapsedSeconds) override;
			virtual float InvertAnalog(float value) override;

		private:
			float mCentre;
			float mEnd;
		};

	} //namespace Core
} //namespace Gridwell

#endif /* Gridwell_Core_SteeringSignalConverter_h */
