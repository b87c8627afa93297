#ifndef Gridwell_NullRacecarController_h
#define Gridwell_NullRacecarController_h

#include "gridwell/racecar_controller_interface.h"

namespace Gridwell
{

	// Neutral controls that never change: the stand-in of a car without a controller.
	class NullRacecarController : public RacecarControllerInterface
	{
	public:
		NullRacecarController(void) :
			RacecarControllerInterface() {}
		virtual ~NullRacecarController(void) {}

	protected:
		virtual void OnReset(void) override {}
		virtual void OnUpdate(void) override {}
	};

} //namespace Gridwell

#endif /* Gridwell_NullRacecarController_h */
