#ifndef Gridwell_RacecarControllerInterface_h
#define Gridwell_RacecarControllerInterface_h

#include <cstddef>
#include <cstdint>

namespace Gridwell
{

	// What the driver asks of the car in one fixed step: 32 buttons (with the word of the step before, so a
	// button can be seen newly pressed), steering 0 (full left) to 65535 (full right) resting at 32767, and
	// four channels 0..255 (throttle, brake and two spare ones). The concrete controllers fill it.
	class RacecarControllerInterface
	{
	public:
		RacecarControllerInterface(void);
		virtual ~RacecarControllerInterface(void) = 0;

		// Back to rest; the button words only when clearButtons is true. Then OnReset.
		void ResetController(bool clearButtons);
		// Once per fixed step: shifts the button word, then OnUpdate fills the new state.
		void UpdateController(void);

		// -1 full left to +1 full right; the rest value reads -0.0000153, not exactly 0.
		float GetSteering(void) const;
		float GetThrottle(void) const;
		float GetBrake(void) const;
		float GetAnalogChannel2(void) const;
		float GetAnalogChannel3(void) const;

		// Out-of-range values are clamped, never reported.
		void SetSteering(float steering);
		void SetThrottle(float throttle);
		void SetBrake(float brake);
		void SetAnalogChannel2(float value);
		void SetAnalogChannel3(float value);

		uint32_t GetButtons(void) const { return mButtons; }
		uint32_t GetPreviousButtons(void) const { return mPreviousButtons; }
		uint16_t GetSteeringValue(void) const { return mSteering; }
		uint8_t GetAnalogChannelValue(size_t channel) const { return mAnalogChannels[channel]; }

	protected:
		virtual void OnReset(void) {}
		virtual void OnUpdate(void) = 0;

		static uint8_t ToChannelValue(float value);
		static uint16_t ToSteeringValue(float position);

		uint32_t mButtons;
		uint32_t mPreviousButtons;
		uint16_t mSteering;
		uint8_t mAnalogChannels[4];
	};

} //namespace Gridwell

#endif /* Gridwell_RacecarControllerInterface_h */
