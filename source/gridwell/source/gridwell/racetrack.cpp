/*
 * Describes a track as an ordered list of cross-section edges. Each edge holds far-left, left,
 * racing-line, right and far-right points plus a centre, and a segment spans each pair of
 * consecutive edges; on a circuit, a final segment wraps from the last edge to the first. Edges
 * are added directly or by LoadTrackData from JSON, MakeCircuit optionally closes the loop, and
 * FinalizeTrack derives the start line and locks the track until Clear. Queries map a world
 * position to track space: x runs 0 at the left line to 1 at the right line, and y is the segment
 * index plus the fraction along that segment. Transponders use this to follow a car from step to
 * step, remember where it was last on track and detect start-line crossings.
 */
#include "gridwell/racetrack.h"
#include "gridwell/core/utilities.h"

#include "pyl/pyl_visualization.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_json_parser.h"

#include <cmath>

using Quorvel::Math::Vector2;
using Quorvel::Math::Vector3;

namespace
{
	// Error paths return this by reference, so it needs static lifetime.
	const Vector3 kZeroPoint(0.0f, 0.0f, 0.0f);
	const Vector3 kWorldUp(0.0f, 1.0f, 0.0f);

	// Both ends are inclusive, so points exactly on an edge line count as on track.
	bool IsWithinUnit(float value)
	{
		return value >= 0.0f && value <= 1.0f;
	}

	// A point element: { "position": [x, y, z] } with exactly three numbers.
	Vector3 ReadPoint(const Quorvel::Core::DynamicStructure& element)
	{
		// A non-structure element reads as the null value, so the array check below flags it as an
		// error.
		const Quorvel::Core::DynamicStructure& position = (true == element.IsStructure()) ? element["position"] : Quorvel::Core::DynamicStructure::NullValue;
		if (false == position.IsArray() || 3 != position.ArraySize())
		{
			qv_error("Expected position to be an array of 3 components.");
			return kZeroPoint;
		}

		Vector3 point;
		for (size_t component = 0; component < 3; ++component)
		{
			const Quorvel::Core::DynamicStructure& value = position[component];
			if (false == value.IsFloat() && false == value.IsInteger())
			{
				qv_error("Expected position to be an array of 3 components.");
				return kZeroPoint;
			}
			// Integer entries are accepted alongside floats.
			point[component] = value.AsFloat(true);
		}
		return point;
	}
}

std::vector<Vector3> Gridwell::ReadPositionArray(const Quorvel::Core::DynamicStructure& data)
{
	std::vector<Vector3> points;
	// A non-array input gives an empty list. Malformed elements become zero points, so the output
	// keeps one entry per input element.
	if (true == data.IsArray())
	{
		for (const Quorvel::Core::DynamicStructure& element : data)
		{
			points.push_back(ReadPoint(element));
		}
	}
	return points;
}

Gridwell::Racetrack::Racetrack(void) :
	mName(),
	mEdges(),
	mStartPoint(),
	mStartDirection(),
	mStartWidth(0.0f),
	mIsLocked(false),
	mIsCircuit(false),
	mIsDebugLogging(false)
{
}

Gridwell::Racetrack::~Racetrack(void)
{
}

void Gridwell::Racetrack::Clear(void)
{
	// The debug-logging flag survives. Clearing the name lets a later LoadTrackData of the same
	// path reload it.
	mEdges.clear();
	mName.clear();
	mStartPoint = kZeroPoint;
	mStartDirection = kZeroPoint;
	mStartWidth = 0.0f;
	mIsLocked = false;
	mIsCircuit = false;
}

void Gridwell::Racetrack::AddTrackEdge(const Vector3& farLeft, const Vector3& left, const Vector3& racingLine,
	const Vector3& right, const Vector3& farRight, uint8_t flag)
{
	// The track is locked from FinalizeTrack until Clear.
	if (true == mIsLocked)
	{
		qv_error("Error: Cannot modify the racetrack as the object is locked, use Clear() to clear and unlock the track.");
		return;
	}

	RacetrackEdge edge;
	edge.mLeft = left;
	edge.mFarLeft = farLeft;
	edge.mRight = right;
	edge.mFarRight = farRight;
	// The centre is the midpoint of left and right, independent of the racing line.
	edge.mCentre = Core::Midpoint(left, right);
	edge.mRacingLine = racingLine;
	edge.mFlag = flag;
	mEdges.push_back(edge);
}

void Gridwell::Racetrack::MakeCircuit(void)
{
	qv_error_if(true == mIsLocked, "Error: Cannot make modifications to the locked track.");
	// Fewer than five edges is flagged, then the flag is set.
	qv_error_if(mEdges.size() < 5, "Error: There are likely not enough segments to be a complete circuit.");
	mIsCircuit = true;
}

void Gridwell::Racetrack::FinalizeTrack(void)
{
	if (false == mEdges.empty())
	{
		// The start line sits at edge 0's centre and faces edge 1's centre. Its width is edge 0's
		// left-to-right distance, which IsCrossingStartLine uses as a radius.
		const RacetrackEdge& first = mEdges[0];
		const RacetrackEdge& second = mEdges[GetNextEdgeIndex(0)];
		mStartPoint = first.mCentre;
		mStartDirection = (second.mCentre - first.mCentre).GetNormalized();
		mStartWidth = (first.mRight - first.mLeft).Magnitude();
	}
	else
	{
		// A track without edges has no start line; the lookup reports the misuse.
		GetNextEdgeIndex(0);
	}
	// Locking happens even for an empty track.
	mIsLocked = true;
}

bool Gridwell::Racetrack::LoadTrackData(const std::string& path, bool makeCircuit)
{
	// A matching path returns success without rereading the file, even if the file has changed.
	if (path == mName)
	{
		Quorvel::Core::Debug::Log("TrackData is already loaded into the Racetrack.");
		return true;
	}

	// Clearing comes first, so any failure below leaves the track empty, unlocked and unnamed.
	Clear();
	const Quorvel::Core::DynamicStructure data = Quorvel::Core::LoadJsonFile(path);
	if (false == data.IsStructure())
	{
		qv_error("Failed to load racetrack data from file: \"%s\".", path.c_str());
		return false;
	}

	const Quorvel::Core::DynamicStructure& leftPath = data["left_edge"];
	const Quorvel::Core::DynamicStructure& rightPath = data["right_edge"];
	const Quorvel::Core::DynamicStructure& racingPath = data["racing_line"];
	const Quorvel::Core::DynamicStructure& farLeftPath = data["far_left_edge"];
	const Quorvel::Core::DynamicStructure& farRightPath = data["far_right_edge"];
	if (false == leftPath.IsArray() || false == rightPath.IsArray() || false == racingPath.IsArray() ||
		false == farLeftPath.IsArray() || false == farRightPath.IsArray())
	{
		qv_error("Failed to find array for left_edge, far_left_edge, right_edge, far_right_edge, or racing_line paths.");
		return false;
	}

	const size_t edgeCount = leftPath.ArraySize();
	// All five arrays must have the same length, because each index forms one edge.
	if (edgeCount != rightPath.ArraySize() || edgeCount != racingPath.ArraySize() ||
		edgeCount != farLeftPath.ArraySize() || edgeCount != farRightPath.ArraySize())
	{
		qv_error("Failed to load edge paths, the sizes do not match. This is expected to match.");
		return false;
	}

	// Malformed points become the origin instead of failing the load.
	for (size_t index = 0; index < edgeCount; ++index)
	{
		AddTrackEdge(ReadPoint(farLeftPath[index]), ReadPoint(leftPath[index]), ReadPoint(racingPath[index]),
			ReadPoint(rightPath[index]), ReadPoint(farRightPath[index]), 0);
	}

	// At least two edges are needed to form one segment. The partial edges are dropped.
	if (mEdges.size() < 2)
	{
		qv_error("Failed to load valid data.");
		Clear();
		return false;
	}

	// MakeCircuit must run before FinalizeTrack, because the lock would make it fail.
	if (true == makeCircuit)
	{
		MakeCircuit();
	}
	FinalizeTrack();
	// The name is set only on success, so a failed load never short-circuits the next attempt.
	mName = path;
	return true;
}

size_t Gridwell::Racetrack::GetSegmentCount(void) const
{
	if (mEdges.size() < 2)
	{
		return 0;
	}
	// With 10 edges, a circuit has 10 segments and an open track has 9.
	return (true == mIsCircuit) ? mEdges.size() : mEdges.size() - 1;
}

const Vector3& Gridwell::Racetrack::GetEdgePoint(size_t edgeIndex, uint8_t kind) const
{
	// Out-of-range lookups return the shared zero point rather than failing.
	if (edgeIndex >= mEdges.size())
	{
		qv_error("Error: edgeIndex is out of range, expected less-than %d", static_cast<int>(mEdges.size()));
		return kZeroPoint;
	}

	const RacetrackEdge& edge = mEdges[edgeIndex];
	switch (kind)
	{
	case kEdgeLeft:
		return edge.mLeft;
	case kEdgeCentre:
		return edge.mCentre;
	case kEdgeRight:
		return edge.mRight;
	case kEdgeRacingLine:
		return edge.mRacingLine;
	// The far points cannot be fetched through this switch. They and unknown kinds give the zero
	// point.
	default:
		return kZeroPoint;
	}
}

float Gridwell::Racetrack::GetEdgeWidth(size_t edgeIndex) const
{
	return (GetEdgePoint(edgeIndex, kEdgeRight) - GetEdgePoint(edgeIndex, kEdgeLeft)).Magnitude();
}

size_t Gridwell::Racetrack::GetNextEdgeIndex(size_t index) const
{
	qv_error_if(false == mIsCircuit && index + 1 >= mEdges.size(),
		"Error: Accessing beyond last segment edge of end-to-end track.");
	// This always wraps: with 10 edges, index 9 gives 0, even on an open track after the misuse is
	// flagged. An empty track gives 0.
	return (true == mEdges.empty()) ? 0 : (index + 1) % mEdges.size();
}

size_t Gridwell::Racetrack::GetPreviousEdgeIndex(size_t index) const
{
	qv_error_if(false == mIsCircuit && 0 == index, "Error: Accessing before first segment edge of end-to-end track.");
	if (true == mEdges.empty())
	{
		return 0;
	}
	// Index 0 wraps to the last edge.
	return (0 == index) ? mEdges.size() - 1 : index - 1;
}

Vector3 Gridwell::Racetrack::GetSegmentCentre(size_t segmentIndex) const
{
	const size_t nextIndex = GetNextEdgeIndex(segmentIndex);
	const Vector3 first = Core::Midpoint(GetEdgePoint(segmentIndex, kEdgeLeft), GetEdgePoint(segmentIndex, kEdgeRight));
	const Vector3 second = Core::Midpoint(GetEdgePoint(nextIndex, kEdgeLeft), GetEdgePoint(nextIndex, kEdgeRight));
	return Core::Midpoint(first, second);
}

Vector3 Gridwell::Racetrack::ProjectToGround(const Vector3& point)
{
	// Track-space work happens in the X-Z plane, so height never affects the lateral or along
	// fractions.
	return Vector3(point.x, 0.0f, point.z);
}

size_t Gridwell::Racetrack::FindClosestSegment(const Vector3& position) const
{
	// This flags invalid data and then searches anyway.
	qv_error_if(false == IsValid(), "Expected to have valid track data.");
	return ClosestSegment(position);
}

size_t Gridwell::Racetrack::ClosestSegment(const Vector3& position) const
{
	const size_t segmentCount = GetSegmentCount();
	size_t closest = 0;
	float closestDistance = 0.0f;
	// The search picks the segment whose midpoint, the average of its two edge centres, is nearest
	// in full 3D. Ties keep the earlier segment, and a track with no segments yields 0.
	for (size_t segment = 0; segment < segmentCount; ++segment)
	{
		const size_t next = (segment + 1) % mEdges.size();
		const Vector3 middle = Core::Midpoint(mEdges[segment].mCentre, mEdges[next].mCentre);
		const float distance = (position - middle).Magnitude();
		if (0 == segment || distance < closestDistance)
		{
			closest = segment;
			closestDistance = distance;
		}
	}
	return closest;
}

Vector2 Gridwell::Racetrack::ComputeTrackSpaceInSegment(size_t segmentIndex, const Vector3& position, float& farEdgeSpace) const
{
	// This returns (-1, -1) for a bad index or fewer than two edges. Both values are outside the
	// 0..1 range callers test.
	if (segmentIndex >= mEdges.size() || mEdges.size() < 2)
	{
		qv_error("Error: edgeIndex is out of range, expected less-than %d", static_cast<int>(mEdges.size()));
		return Vector2(-1.0f, -1.0f);
	}

	const RacetrackEdge& edgeA = mEdges[segmentIndex];
	const RacetrackEdge& edgeB = mEdges[(segmentIndex + 1) % mEdges.size()];
	// All eight points are flattened so the fractions below are purely horizontal.
	const Vector3 aLeft = ProjectToGround(edgeA.mLeft);
	const Vector3 aRight = ProjectToGround(edgeA.mRight);
	const Vector3 aFarLeft = ProjectToGround(edgeA.mFarLeft);
	const Vector3 aFarRight = ProjectToGround(edgeA.mFarRight);
	const Vector3 bLeft = ProjectToGround(edgeB.mLeft);
	const Vector3 bRight = ProjectToGround(edgeB.mRight);
	const Vector3 bFarLeft = ProjectToGround(edgeB.mFarLeft);
	const Vector3 bFarRight = ProjectToGround(edgeB.mFarRight);

	// Straight down onto the ground; edges described mirrored make the intersection report.
	const Vector3 normal = ((bLeft - aLeft) ^ (aRight - aLeft)).GetNormalized();
	Vector3 point = Core::LinePlaneIntersection(ProjectToGround(position), Vector3(0.0f, -1.0f, 0.0f), aLeft, normal);
	point.y = 0.0f;

	// These are the closest points on the two side lines and on the two edge lines through the
	// flattened point. They define the local across and along directions.
	const Vector3 closestLeft = Core::ClosestPointOnLine(point, aLeft, bLeft);
	const Vector3 closestRight = Core::ClosestPointOnLine(point, aRight, bRight);
	const Vector3 closestFarLeft = Core::ClosestPointOnLine(point, aFarLeft, bFarLeft);
	const Vector3 closestFarRight = Core::ClosestPointOnLine(point, aFarRight, bFarRight);
	const Vector3 closestA = Core::ClosestPointOnLine(point, aLeft, aRight);
	const Vector3 closestB = Core::ClosestPointOnLine(point, bLeft, bRight);

	const Vector3 across = closestRight - closestLeft;
	const Vector3 farAcross = closestFarRight - closestFarLeft;
	const Vector3 along = closestB - closestA;
	// Each fraction is the projection of the point onto a direction, divided by that direction's
	// squared length. A point midway between the left and right lines gets x = 0.5, and a point on
	// edge A's line gets y = 0.
	Vector2 result(((point - closestLeft) * across) / (across * across), ((point - closestA) * along) / (along * along));
	// The same lateral measure uses the far lines, giving 0 at far-left and 1 at far-right.
	farEdgeSpace = ((point - closestFarLeft) * farAcross) / (farAcross * farAcross);

	// Past either edge line the fraction grows with the distance from it.
	if ((bLeft.x - bRight.x) * (point.z - bLeft.z) - (point.x - bLeft.x) * (bLeft.z - bRight.z) > 0.0f)
	{
		// The 2D cross products test which side of edge line B, or edge line A, the point lies on;
		// the order of left and right sets the sign. Beyond B, y becomes 1 plus the distance in
		// world units rather than a fraction.
		result.y = 1.0f + (point - closestB).Magnitude();
	}
	else if ((aLeft.x - aRight.x) * (point.z - aLeft.z) - (point.x - aLeft.x) * (aLeft.z - aRight.z) < 0.0f)
	{
		// Before A, y becomes the negative distance to A's line.
		result.y = -(point - closestA).Magnitude();
	}

	Quorvel::Core::Debug::LogIf(true == mIsDebugLogging, "    idx: %d   trk(%.5f, %.5f)\n", static_cast<int>(segmentIndex),
		result.x, result.y);
	return result;
}

Vector2 Gridwell::Racetrack::ComputeTrackSpace(const Vector3& position, float& farEdgeSpace) const
{
	qv_error_if(false == IsValid(), "Expected to have valid track data.");
	if (mEdges.size() < 2)
	{
		return Vector2(-1.0f, -1.0f);
	}

	// The nearest midpoint can name the wrong segment near corners, so the along value decides
	// whether to retry a neighbour.
	const size_t closest = ClosestSegment(position);
	size_t used = closest;
	Vector2 result = ComputeTrackSpaceInSegment(closest, position, farEdgeSpace);
	// A negative y retries the previous segment and y above 1 retries the next. An open track's
	// first and last segments have no neighbour on that side, and only one retry is made.
	if (result.y < 0.0f)
	{
		if (true == mIsCircuit || 0 != closest)
		{
			used = GetPreviousEdgeIndex(closest);
			result = ComputeTrackSpaceInSegment(used, position, farEdgeSpace);
		}
	}
	else if (result.y > 1.0f)
	{
		if (true == mIsCircuit || closest + 1 < GetSegmentCount())
		{
			used = GetNextEdgeIndex(closest);
			result = ComputeTrackSpaceInSegment(used, position, farEdgeSpace);
		}
	}

	// A y still outside 0..1 after the retry is flagged, and the result is returned regardless.
	qv_error_if(false == IsWithinUnit(result.y), "ComputeTrackSpace(%.5f, %.5f) car was not in the closest segment.",
		result.x, result.y);
	// Segment 4 with fraction 0.25 returns y = 4.25.
	return Vector2(result.x, static_cast<float>(used) + result.y);
}

void Gridwell::Racetrack::RestartTransponder(Transponder& transponder, const Vector3& position) const
{
	// This sets the position before computing track space, so the next UpdateTransponder measures
	// crossings from here.
	transponder.mWorldPosition = position;
	transponder.mTrackPosition = ComputeTrackSpace(position, transponder.mFarEdgeSpace);
	qv_error_if(false == transponder.IsOnTrack(), "Expected RestartTransponder() to have the car placed on track.");
	// The transponder is marked valid even if the placement was flagged as off track.
	transponder.mIsValid = true;
	transponder.mLastValidWorldPosition = position;
	transponder.mLastValidSegmentIndex = transponder.GetSegmentIndex();
}

bool Gridwell::Racetrack::IsCrossingStartLine(const Vector3& from, const Vector3& to) const
{
	// The car's new position must lie within the start width of the start point, measured
	// horizontally as a radius.
	const float deltaX = mStartPoint.x - to.x;
	const float deltaZ = mStartPoint.z - to.z;
	if (false == (deltaX * deltaX + deltaZ * deltaZ < mStartWidth * mStartWidth))
	{
		return false;
	}
	// The old position must be behind the line and the new one on or ahead of it, measured along
	// the start direction. Only forward crossings count.
	if (false == ((from - mStartPoint) * mStartDirection < 0.0f))
	{
		return false;
	}
	return (to - mStartPoint) * mStartDirection >= 0.0f;
}

bool Gridwell::Racetrack::UpdateTransponder(Transponder& transponder, const Vector3& position) const
{
	// The crossing test needs the previous position, so it runs before the overwrite.
	const bool hasCrossed = IsCrossingStartLine(transponder.mWorldPosition, position);
	transponder.mWorldPosition = position;

	// Only the segments near the last valid one are tried, nearest ahead first.
	const int kOffsets[] = { 0, 1, 2, 3, 4, 5, -1, -2, -3 };
	// A track with fewer than two edges breaks out on the first candidate, leaving the track
	// position unchanged and the transponder invalid.
	const size_t edgeCount = mEdges.size();
	const size_t segmentCount = GetSegmentCount();
	const uint64_t lastValid = transponder.mLastValidSegmentIndex;

	bool isAccepted = false;
	bool hasBest = false;
	float bestScore = 0.0f;
	bool hasPrevious = false;
	float previousAlong = 0.0f;
	for (const int offset : kOffsets)
	{
		if (edgeCount < 2)
		{
			break;
		}

		size_t candidate = 0;
		if (true == mIsCircuit)
		{
			// The index wraps around the circuit: with 10 edges and last valid segment 0, offset
			// -1 tries segment 9.
			const uint64_t wrapped = lastValid % edgeCount;
			candidate = static_cast<size_t>((wrapped + edgeCount + offset) % edgeCount);
		}
		else
		{
			// On an open track, candidates before segment 0 or past the last segment are skipped.
			// With 9 segments and last valid 7, offsets 0 and 1 try 7 and 8, and 2 to 5 are
			// skipped.
			if ((offset < 0 && lastValid < static_cast<uint64_t>(-offset)) || lastValid + offset >= segmentCount)
			{
				hasPrevious = false;
				continue;
			}
			candidate = static_cast<size_t>(lastValid + offset);
		}

		// Each candidate overwrites the far-edge value, so it ends as the value of the last
		// candidate tried.
		const Vector2 space = ComputeTrackSpaceInSegment(candidate, position, transponder.mFarEdgeSpace);
		// Offset 1 follows offset 0, so this compares the last valid segment with the one just
		// ahead. It logs when the car lies past one and before the other.
		if (1 == offset && true == hasPrevious && space.y < 0.0f && previousAlong > 1.0f)
		{
			Quorvel::Core::Debug::Log("RaceTrack Error: NodeSpace is beyond previous node, without yet being in the next node.\n");
		}
		hasPrevious = true;
		previousAlong = space.y;

		if (true == IsWithinUnit(space.x) && true == IsWithinUnit(space.y))
		{
			// Only a match at or ahead of the last valid segment moves it. A backward match
			// updates the track position but keeps the last valid segment and position.
			if (offset >= 0)
			{
				transponder.mLastValidWorldPosition = position;
				transponder.mLastValidSegmentIndex = candidate;
			}
			transponder.mIsValid = true;
			transponder.mTrackPosition = Vector2(space.x, static_cast<float>(candidate) + space.y);
			isAccepted = true;
			break;
		}

		// If no candidate contains the car, the one whose coordinates lie nearest (0.5, 0.5)
		// supplies the reported track position, marked invalid.
		const float score = (space - Vector2(0.5f, 0.5f)).MagnitudeSquared();
		if (false == hasBest || score < bestScore)
		{
			hasBest = true;
			bestScore = score;
			transponder.mTrackPosition = Vector2(space.x, static_cast<float>(candidate) + space.y);
			transponder.mIsValid = false;
		}
	}

	// No candidate contained the car, so the transponder is marked invalid and keeps the best
	// guess.
	if (false == isAccepted)
	{
		transponder.mIsValid = false;
	}
	// The crossing result is returned whether or not the car was found on track.
	return hasCrossed;
}

Quorvel::Math::Matrix4 Gridwell::Racetrack::ResetTransponderToLastValid(Transponder& transponder) const
{
	qv_error_if(false == IsValid(), "Expected to have valid track data.");
	// The stored index is cast back for the bounds check below.
	const size_t segment = static_cast<size_t>(transponder.mLastValidSegmentIndex);
	if (mEdges.size() < 2 || segment >= mEdges.size())
	{
		qv_error_if(mEdges.size() >= 2, "Error: edgeIndex is out of range, expected less-than %d", static_cast<int>(mEdges.size()));
		return Quorvel::Math::Matrix4::Identity;
	}

	const size_t next = GetNextEdgeIndex(segment);
	const Vector3 first = Core::Midpoint(mEdges[segment].mLeft, mEdges[segment].mRight);
	const Vector3 second = Core::Midpoint(mEdges[next].mLeft, mEdges[next].mRight);
	const Vector3 middle = Core::Midpoint(first, second);
	// The placement's back axis points from the next edge toward this one, so the car's -Z forward
	// follows the track. Right is world up crossed with back.
	const Vector3 back = (first - second).GetNormalized();
	const Vector3 right = (kWorldUp ^ back).GetNormalized();

	Quorvel::Math::Matrix4 placement;
	placement.SetBasis(0, right);
	placement.SetBasis(1, kWorldUp);
	placement.SetBasis(2, back);
	// The placement sits one unit above the segment's middle.
	placement.SetPosition(middle + kWorldUp);

	transponder.mIsValid = true;
	// The world position returns to the last valid point, while the track coordinates claim the
	// segment centre. The two can disagree until the next update.
	transponder.mWorldPosition = transponder.mLastValidWorldPosition;
	transponder.mTrackPosition = Vector2(0.5f, static_cast<float>(segment) + 0.5f);
	transponder.mFarEdgeSpace = 0.5f;
	return placement;
}

void Gridwell::Racetrack::VisualizeTrack(Pyrelith::Visualization& visualization) const
{
	visualization.ClearVisualizations(true);
	const Vector3 raise(0.0f, 0.5f, 0.0f);
	// Lines are lifted 0.5 above the edge points. Each edge draws its cross line and links its
	// left, right and racing-line points to the previous edge; edge 0 links to the last edge even
	// on an open track.
	for (size_t index = 0; index < mEdges.size(); ++index)
	{
		const RacetrackEdge& edge = mEdges[index];
		const RacetrackEdge& previous = mEdges[(0 == index) ? mEdges.size() - 1 : index - 1];
		visualization.AddKeptLine(edge.mRight + raise, edge.mLeft + raise, 0xFF000000);
		visualization.AddKeptLine(edge.mLeft + raise, previous.mLeft + raise, 0xFF0000FF);
		visualization.AddKeptLine(edge.mRight + raise, previous.mRight + raise, 0xFF00FF00);
		visualization.AddKeptLine(edge.mRacingLine + raise, previous.mRacingLine + raise, 0xFFFF0000);
	}
}
