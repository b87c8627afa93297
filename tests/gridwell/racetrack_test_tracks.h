#ifndef Skidrift_Tests_RacetrackTestTracks_h
#define Skidrift_Tests_RacetrackTestTracks_h

// Tracks the racing library's tests share, built edge by edge.

#include "gridwell/racetrack.h"

#include <cmath>
#include <vector>

namespace RacetrackTestTracks
{

	using Quorvel::Math::Vector3;

	// An edge across the road at centre, with left the unit direction to the road's left; the road is 2 halfWidth
	// wide and the far boundaries lie farOut beyond its edges.
	inline void AddEdge(Gridwell::Racetrack& racetrack, const Vector3& centre, const Vector3& left, float halfWidth, float farOut)
	{
		racetrack.AddTrackEdge(centre + left * (halfWidth + farOut), centre + left * halfWidth, centre,
			centre - left * halfWidth, centre - left * (halfWidth + farOut), 0);
	}

	// A straight road 20 wide from z = 10 towards -z, edges every 20 units (edge i at z = 10 - 20 i).
	inline void BuildStraight(Gridwell::Racetrack& racetrack, size_t edges)
	{
		for (size_t index = 0; index < edges; ++index)
		{
			AddEdge(racetrack, Vector3(0.0f, 0.0f, 10.0f - 20.0f * static_cast<float>(index)), Vector3(-1.0f, 0.0f, 0.0f), 10.0f, 5.0f);
		}
		racetrack.FinalizeTrack();
	}

	// A clockwise rectangle seen from above (x right, z down): up x = halfX towards +z, along z = maxZ towards -x,
	// down x = -halfX, back along z = minZ; edges every 10 units, the corners' edges on the diagonal. Edge 0 sits
	// 10 past the corner at (halfX, minZ).
	inline void BuildRectangleCircuit(Gridwell::Racetrack& racetrack, float halfX, float minZ, float maxZ, float halfWidth)
	{
		struct Leg
		{
			Vector3 from;
			Vector3 heading;
			Vector3 left;
			int steps;
		};
		const int sideSteps = static_cast<int>((maxZ - minZ) / 10.0f);
		const int endSteps = static_cast<int>(2.0f * halfX / 10.0f);
		const Leg legs[4] = {
			{ Vector3(halfX, 0.0f, minZ), Vector3(0.0f, 0.0f, 1.0f), Vector3(1.0f, 0.0f, 0.0f), sideSteps },
			{ Vector3(halfX, 0.0f, maxZ), Vector3(-1.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), endSteps },
			{ Vector3(-halfX, 0.0f, maxZ), Vector3(0.0f, 0.0f, -1.0f), Vector3(-1.0f, 0.0f, 0.0f), sideSteps },
			{ Vector3(-halfX, 0.0f, minZ), Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, -1.0f), endSteps },
		};
		for (size_t legIndex = 0; legIndex < 4; ++legIndex)
		{
			const Leg& leg = legs[legIndex];
			const Leg& next = legs[(legIndex + 1) % 4];
			for (int step = 1; step < leg.steps; ++step)
			{
				AddEdge(racetrack, leg.from + leg.heading * (10.0f * static_cast<float>(step)), leg.left, halfWidth, 3.0f);
			}
			// The corner's edge lies on the diagonal, its ends at the corners of the road.
			AddEdge(racetrack, next.from, leg.left + next.left, halfWidth, 3.0f);
		}
		racetrack.MakeCircuit();
		racetrack.FinalizeTrack();
	}

} //namespace RacetrackTestTracks

#endif /* Skidrift_Tests_RacetrackTestTracks_h */
