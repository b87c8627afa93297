#ifndef Gridwell_Transponder_h
#define Gridwell_Transponder_h

#include "quorvel/math/qv_vector.h"

#include <cstddef>
#include <cstdint>

namespace Gridwell
{

	// Where one car is on a racetrack: a plain record that the racetrack's transponder operations move. Callers
	// may write the fields directly; assigning a new transponder resets it.
	class Transponder
	{
	public:
		Transponder(void);

		// Across 0 at the left edge, 1 at the right edge; the edges themselves count as on the road.
		bool IsOnTrack(void) const { return mTrackPosition.x >= 0.0f && mTrackPosition.x <= 1.0f; }
		bool IsInsideFarEdges(void) const { return mFarEdgeSpace >= 0.0f && mFarEdgeSpace <= 1.0f; }
		bool IsValid(void) const { return mIsValid; }

		const Quorvel::Math::Vector3& GetWorldPosition(void) const { return mWorldPosition; }
		// x across, y along (segment index plus the fraction through it).
		const Quorvel::Math::Vector2& GetTrackPosition(void) const { return mTrackPosition; }
		// Meaningful for along >= 0: the fraction is dropped (a position before the road gives 0).
		size_t GetSegmentIndex(void) const { return (mTrackPosition.y > 0.0f) ? static_cast<size_t>(mTrackPosition.y) : 0; }
		size_t GetLastValidSegmentIndex(void) const { return static_cast<size_t>(mLastValidSegmentIndex); }
		void SetLastValidSegmentIndex(size_t index) { mLastValidSegmentIndex = index; }

		Quorvel::Math::Vector3 mWorldPosition;
		Quorvel::Math::Vector2 mTrackPosition;
		float mFarEdgeSpace; //like across, between the far-left (0) and far-right (1) boundaries.
		Quorvel::Math::Vector3 mLastValidWorldPosition;
		uint64_t mLastValidSegmentIndex;
		bool mIsValid;
	};

} //namespace Gridwell

#endif /* Gridwell_Transponder_h */
