#ifndef Gridwell_RacecarDriver_h
#define Gridwell_RacecarDriver_h

#include "quorvel/math/qv_vector.h"

#include <cstddef>
#include <cstdint>

namespace Gridwell
{

	class RacecarControllerInterface;
	class RacecarInterface;
	class Racetrack;
	class Transponder;

	// A simple computer driver for circuits: each fixed step it steers at a racing-line point two edges ahead of
	// where the transponder puts the car, and opens the throttle as far as the line four edges further on lies
	// ahead of the car's nose. It never brakes.
	class RacecarDriver
	{
	public:
		RacecarDriver(void);
		virtual ~RacecarDriver(void);

		void Drive(RacecarControllerInterface& controller, const RacecarInterface& racecar, const Racetrack& racetrack,
			const Transponder& transponder);

		size_t GetNextTargetIndex(const Racetrack& racetrack) const;
		void AdvanceTarget(const Racetrack& racetrack);
		const Quorvel::Math::Vector3& GetTargetPoint(size_t edgeIndex, const Racetrack& racetrack) const;

		size_t GetTargetIndex(void) const { return static_cast<size_t>(mTargetEdge); }

	private:
		uint64_t mTargetEdge; //the edge whose racing-line point the car steers at.
	};

} //namespace Gridwell

#endif /* Gridwell_RacecarDriver_h */
