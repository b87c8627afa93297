#ifndef Gridwell_ProgramaticRacecarController_h
#define Gridwell_ProgramaticRacecarController_h

#include "gridwell/racecar_controller_interface.h"

namespace Gridwell
{

	// Leaves the state to its owner, who writes it through the setters.
	class ProgramaticRacecarController : public RacecarControllerInterface
	{
	public:
		ProgramaticRacecarController(void) :
			RacecarControllerInterface() {}
		virtual ~ProgramaticRacecarController(void) {}

	protected:
		virtual void OnUpdate(void) override {}
	};

} //namespace Gridwell

#endif /* Gridwell_ProgramaticRacecarController_h */
