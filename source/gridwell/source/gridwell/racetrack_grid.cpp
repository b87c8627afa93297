/*
 * Produces placement matrices for cars on a starting grid. A grid transform fixes place 0 and the
 * axes. It is either given directly or derived from a circuit's last and first edge centres.
 * GetGridPosition then offsets a copy of that transform by column across and by place index
 * backwards.
 */
#include "gridwell/racetrack_grid.h"
#include "gridwell/racetrack.h"

#include "quorvel/core/qv_error.h"

using Quorvel::Math::Vector3;

namespace
{
	const Vector3 kGridUp(0.0f, 1.0f, 0.0f);

	// A grid without columns has no places: it is reported and laid out as a single column.
	uint64_t CheckedColumns(size_t columns)
	{
		// Returning 1 keeps the modulo in GetGridPosition from dividing by zero.
		qv_error_if(0 == columns, "Error: A starting grid needs at least one column.");
		return (0 == columns) ? 1 : columns;
	}
}

Gridwell::RacetrackGrid::RacetrackGrid(const Quorvel::Math::Matrix4& gridTransform, size_t columns, float columnSpacing,
	float rowSpacing) :
	mColumnSpacing(columnSpacing),
	mRowSpacing(rowSpacing),
	mColumns(CheckedColumns(columns)),
	mGridTransform(gridTransform)
{
}

Gridwell::RacetrackGrid::RacetrackGrid(const Racetrack& racetrack, size_t columns, float columnSpacing, float rowSpacing) :
	mColumnSpacing(columnSpacing),
	mRowSpacing(rowSpacing),
	mColumns(CheckedColumns(columns)),
	mGridTransform()
{
	qv_error_if(racetrack.GetEdgeCount() < 3, "Error: There are not enough edges on the racetrack.");
	if (false == racetrack.IsCircuit())
	{
		qv_error("Error: Not Yet Implemented.");
		return;
	}
	// Guards the indexing below if the earlier report returns instead of stopping; with no edges,
	// GetEdgeCount() - 1 would wrap around.
	if (racetrack.GetEdgeCount() < 2)
	{
		return;
	}

	const Vector3& last = racetrack.GetEdgePoint(racetrack.GetEdgeCount() - 1, kEdgeCentre);
	const Vector3& first = racetrack.GetEdgePoint(0, kEdgeCentre);
	// Points from the last edge centre to the first, along the closing segment of the circuit.
	const Vector3 forward = (first - last).GetNormalized();
	const Vector3 right = (forward ^ kGridUp).GetNormalized();
	mGridTransform.SetBasis(0, right);
	mGridTransform.SetBasis(1, kGridUp);
	mGridTransform.SetBasis(2, -forward);
	// Shifts place 0 left by half the column span. For example, 3 columns 4 apart give (3 - 1) * 4
	// / 2 = 4, so the columns sit 4 left of, at, and 4 right of the last centre.
	mGridTransform.SetPosition(last - right * ((static_cast<float>(mColumns) - 1.0f) * mColumnSpacing / 2.0f));
}

Gridwell::RacetrackGrid::~RacetrackGrid(void)
{
}

Quorvel::Math::Matrix4 Gridwell::RacetrackGrid::GetGridPosition(size_t index) const
{
	// The row term uses the full index, not index / columns. With 2 columns, column spacing 3 and
	// row spacing 5, place 3 lands 3 across and 15 back.
	const float column = static_cast<float>(index % mColumns);
	const Vector3 offset = mGridTransform.GetBasis(0) * (column * mColumnSpacing) +
		mGridTransform.GetBasis(2) * (static_cast<float>(index) * mRowSpacing);
	Quorvel::Math::Matrix4 placement = mGridTransform;
	placement.SetPosition(mGridTransform.GetPosition() + offset);
	return placement;
}
