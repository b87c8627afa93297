#ifndef Quorvel_InputSignalConverterInterface_h
#define Quorvel_InputSignalConverterInterface_h

namespace Quorvel
{
	namespace Game
	{

		// Decides how digital inputs become analog values and back, so a game can ramp keys or dead-zone sticks.
		// deltaTime is the step length or the frame time of the update that asks.
		class InputSignalConverterInterface
		{
		public:
			virtual ~InputSignalConverterInterface(void) {}

			virtual float ConvertDigitalToAnalog(bool isDown, float deltaTime) = 0;
			virtual bool ConvertAnalogToDigital(float analogValue, float deltaTime) = 0;
			virtual float ConvertAnalogToAnalog(float analogValue, float deltaTime) = 0;
			virtual float InvertAnalog(float analogValue) = 0;
		};

	} //namespace Game
} //namespace Quorvel

#endif /* Quorvel_InputSignalConverterInterface_h */
