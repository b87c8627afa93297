#ifndef Gridwell_Racetrack_h
#define Gridwell_Racetrack_h

#include "gridwell/transponder.h"

#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_vector.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Pyrelith
{
	class Visualization;
}

namespace Quorvel
{
	namespace Core
	{
		class DynamicStructure;
	}
}

namespace Gridwell
{

	// One cross-section of the road.
	struct RacetrackEdge
	{
		Quorvel::Math::Vector3 mLeft;
		Quorvel::Math::Vector3 mFarLeft;
		Quorvel::Math::Vector3 mRight;
		Quorvel::Math::Vector3 mFarRight;
		Quorvel::Math::Vector3 mCentre; //midpoint of left and right.
		Quorvel::Math::Vector3 mRacingLine;
		uint8_t mFlag; //kept for the caller; the library does not read it.
	};

	enum EdgePoint : uint8_t
	{
		kEdgeLeft = 0,
		kEdgeCentre = 1,
		kEdgeRight = 2,
		kEdgeRacingLine = 3,
	};

	// A road as an ordered list of edges; consecutive edges bound a segment. Maps world positions into track
	// space: across (0 at the left edge, 1 at the right edge) and along (segment index plus the fraction through
	// it), in the ground plane. End-to-end, or a circuit whose last edge joins the first.
	class Racetrack
	{
	public:
		Racetrack(void);
		virtual ~Racetrack(void);

		void Clear(void);
		void AddTrackEdge(const Quorvel::Math::Vector3& farLeft, const Quorvel::Math::Vector3& left,
			const Quorvel::Math::Vector3& racingLine, const Quorvel::Math::Vector3& right,
			const Quorvel::Math::Vector3& farRight, uint8_t flag);
		void MakeCircuit(void);
		// The start line from edges 0 and 1, then the track is locked.
		void FinalizeTrack(void);
		// Edge data from a JSON file of five point paths; a failure leaves a cleared, unlocked track.
		bool LoadTrackData(const std::string& path, bool makeCircuit);

		bool IsLocked(void) const { return mIsLocked; }
		bool IsCircuit(void) const { return mIsCircuit; }
		bool IsValid(void) const { return mEdges.size() >= 2 && true == mIsLocked; }
		const std::string& GetName(void) const { return mName; }

		size_t GetEdgeCount(void) const { return mEdges.size(); }
		size_t GetSegmentCount(void) const;
		const Quorvel::Math::Vector3& GetEdgePoint(size_t edgeIndex, uint8_t kind) const;
		float GetEdgeWidth(size_t edgeIndex) const;
		size_t GetNextEdgeIndex(size_t index) const;
		size_t GetPreviousEdgeIndex(size_t index) const;
		Quorvel::Math::Vector3 GetSegmentCentre(size_t segmentIndex) const;

		const Quorvel::Math::Vector3& GetStartPoint(void) const { return mStartPoint; }
		const Quorvel::Math::Vector3& GetStartDirection(void) const { return mStartDirection; }
		float GetStartWidth(void) const { return mStartWidth; }

		static Quorvel::Math::Vector3 ProjectToGround(const Quorvel::Math::Vector3& point);

		size_t FindClosestSegment(const Quorvel::Math::Vector3& position) const;
		// (across, along fraction); far gets the coordinate between the far boundaries.
		Quorvel::Math::Vector2 ComputeTrackSpaceInSegment(size_t segmentIndex, const Quorvel::Math::Vector3& position,
			float& farEdgeSpace) const;
		// (across, segment + fraction) in the segment that holds the position.
		Quorvel::Math::Vector2 ComputeTrackSpace(const Quorvel::Math::Vector3& position, float& farEdgeSpace) const;

		void RestartTransponder(Transponder& transponder, const Quorvel::Math::Vector3& position) const;
		// True when the move from the transponder's last position crossed the start line.
		bool UpdateTransponder(Transponder& transponder, const Quorvel::Math::Vector3& position) const;
		// A placement 1 above the middle of the last valid segment, facing along the road.
		Quorvel::Math::Matrix4 ResetTransponderToLastValid(Transponder& transponder) const;

		void VisualizeTrack(Pyrelith::Visualization& visualization) const;

	private:
		size_t ClosestSegment(const Quorvel::Math::Vector3& position) const;
		bool IsCrossingStartLine(const Quorvel::Math::Vector3& from, const Quorvel::Math::Vector3& to) const;

		std::string mName;
		std::vector<RacetrackEdge> mEdges;
		Quorvel::Math::Vector3 mStartPoint;
		Quorvel::Math::Vector3 mStartDirection;
		float mStartWidth;
		bool mIsLocked;
		bool mIsCircuit;
		bool mIsDebugLogging; //logs every in-segment evaluation when set; nothing in the library sets it.
	};

	// Reads an array of { "position": [x, y, z] } elements; anything but an array gives no points.
	std::vector<Quorvel::Math::Vector3> ReadPositionArray(const Quorvel::Core::DynamicStructure& data);

} //namespace Gridwell

#endif /* Gridwell_Racetrack_h */
