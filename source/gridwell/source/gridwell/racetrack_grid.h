#ifndef Gridwell_RacetrackGrid_h
#define Gridwell_RacetrackGrid_h

#include "quorvel/math/qv_matrix.h"

#include <cstddef>
#include <cstdint>

namespace Gridwell
{

	class Racetrack;

	// Starting places of several cars: a staggered grid behind the start, each place one row spacing further
	// back than the one before, the places alternating over the columns.
	class RacetrackGrid
	{
	public:
		// The grid transform places grid place 0: X the road's right, Y up, Z backwards.
		RacetrackGrid(const Quorvel::Math::Matrix4& gridTransform, size_t columns, float columnSpacing, float rowSpacing);
		// Place 0 stands level with the last edge of a circuit, in the leftmost column; the columns are centred
		// on the road.
		RacetrackGrid(const Racetrack& racetrack, size_t columns, float columnSpacing, float rowSpacing);
		virtual ~RacetrackGrid(void);

		Quorvel::Math::Matrix4 GetGridPosition(size_t index) const;
		const Quorvel::Math::Matrix4& GetGridTransform(void) const { return mGridTransform; }

	private:
		float mColumnSpacing;
		float mRowSpacing;
		uint64_t mColumns; //at least 1.
		Quorvel::Math::Matrix4 mGridTransform;
	};

} //namespace Gridwell

#endif /* Gridwell_RacetrackGrid_h */
