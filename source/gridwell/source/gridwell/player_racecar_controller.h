#ifndef Gridwell_PlayerRacecarController_h
#define Gridwell_PlayerRacecarController_h

#include "gridwell/core/signal_converter.h"
#include "gridwell/core/steering_signal_converter.h"
#include "gridwell/racecar_controller_interface.h"
#include "quorvel/game/qv_input_action.h"

namespace Gridwell
{

	// Fills the controller from the framework's input actions: six analog actions (steer left, steer right,
	// throttle, brake, channels 2 and 3) and 32 button actions. The first four actions borrow converters that
	// this controller owns, so the actions never outlive them.
	class PlayerRacecarController : public RacecarControllerInterface
	{
	public:
		static const size_t kAnalogActionCount = 6;
		static const size_t kButtonActionCount = 32;
		static const size_t kActionCount = kAnalogActionCount + kButtonActionCount;

		PlayerRacecarController(void);
		virtual ~PlayerRacecarController(void);

		// Replaces every binding; the shaping of the first four actions depends on whether each was last driven
		// by a joystick axis at the moment of the call.
		void SetInputActions(const Quorvel::Game::InputAction actions[kActionCount], float deadzone);

		const Core::SignalConverter& GetConverter(size_t index) const;

	protected:
		virtual void OnReset(void) override;
		virtual void OnUpdate(void) override;

	private:
		void InstallConverters(void);

		Quorvel::Game::InputAction mAnalogActions[kAnalogActionCount];
		Quorvel::Game::InputAction mButtonActions[kButtonActionCount];
		Core::SteeringSignalConverter mSteerLeftConverter;
		Core::SteeringSignalConverter mSteerRightConverter;
		Core::SignalConverter mThrottleConverter;
		Core::SignalConverter mBrakeConverter;
	};

} //namespace Gridwell

#endif /* Gridwell_PlayerRacecarController_h */
