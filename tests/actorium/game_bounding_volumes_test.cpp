/*
 * Tests BoundingVolume. A single extent makes a sphere and three extents make a box. Extents that
 * are not above zero are reported and stored unchanged. Point containment leaves out the boundary
 * itself. Intersection must give the same answer both ways round. The helpers build a volume and
 * then place it by setting mCenter directly.
 */
#include "actorium/game_bounding_volumes.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>

using Actorium::Game::BoundingVolume;
using Quorvel::Math::Vector3;

namespace
{
	BoundingVolume Sphere(float radius, const Vector3& center)
	{
		BoundingVolume volume(radius);
		volume.mCenter = center;
		return volume;
	}

	BoundingVolume Box(float width, float height, float depth, const Vector3& center)
	{
		BoundingVolume volume(width, height, depth);
		volume.mCenter = center;
		return volume;
	}
}

TEST(BoundingVolumeTest, KindsComeFromTheExtentsAndAskingABoxForItsRadiusReports)
{
	ReportRecorder recorder;
	const BoundingVolume sphere(2.0f);
	const BoundingVolume box(1.0f, 2.0f, 3.0f);
	EXPECT_TRUE(sphere.IsSphere());
	EXPECT_FALSE(sphere.IsBox());
	EXPECT_TRUE(box.IsBox());
	EXPECT_FALSE(box.IsSphere());
	EXPECT_FLOAT_EQ(2.0f, sphere.GetRadius());
	EXPECT_TRUE(recorder.Messages().empty());

	// Asking a box for its radius reports once and then returns the box's first extent, its width.
	EXPECT_FLOAT_EQ(1.0f, box.GetRadius()) << "a box answers with its width after the report";
	ASSERT_EQ(1u, recorder.Messages().size());
	EXPECT_EQ("qvExternalError: This bounding volume is not a sphere.", recorder.Messages()[0]);
}

TEST(BoundingVolumeTest, ExtentsNotAboveZeroAreEachReportedAndKept)
{
	ReportRecorder recorder;
	const BoundingVolume sphere(0.0f);
	// The reports come one per bad extent, in the order radius, then width, height and depth, and
	// each quotes its value to three decimals.
	const BoundingVolume box(-1.0f, 0.0f, -2.5f);
	const std::vector<std::string> expected = {
		"qvExternalError: Expected parameter radius(0.000) to be greater than 0.0",
		"qvExternalError: Expected parameter width(-1.000) to be greater than 0.0",
		"qvExternalError: Expected parameter height(0.000) to be greater than 0.0",
		"qvExternalError: Expected parameter depth(-2.500) to be greater than 0.0",
	};
	EXPECT_EQ(expected, recorder.Messages());
	// The bad extents are stored as given rather than clamped.
	EXPECT_FLOAT_EQ(-1.0f, box.mExtent1);
	EXPECT_FLOAT_EQ(-2.5f, box.mExtent3);
}

TEST(BoundingVolumeTest, ContainmentIsStrictOnEveryBoundary)
{
	// A box 2 wide centred at x = 1 spans 0 to 2 on x and -1 to 1 on y and z, so the points at x =
	// 0, x = 2 and y = 1 all lie on faces.
	const BoundingVolume box = Box(2.0f, 2.0f, 2.0f, Vector3(1.0f, 0.0f, 0.0f));
	EXPECT_TRUE(box.ContainsPoint(Vector3(1.5f, 0.5f, -0.5f)));
	EXPECT_FALSE(box.ContainsPoint(Vector3(2.0f, 0.0f, 0.0f))) << "a point on a face is outside";
	EXPECT_FALSE(box.ContainsPoint(Vector3(0.0f, 0.0f, 0.0f)));
	EXPECT_FALSE(box.ContainsPoint(Vector3(1.0f, 1.0f, 0.0f)));

	const BoundingVolume sphere = Sphere(1.0f, Vector3());
	EXPECT_TRUE(sphere.ContainsPoint(Vector3(0.5f, 0.5f, 0.0f)));
	// The point (0, 1, 0) lies exactly one radius from the centre.
	EXPECT_FALSE(sphere.ContainsPoint(Vector3(0.0f, 1.0f, 0.0f))) << "a point on the surface is outside";
}

TEST(BoundingVolumeTest, IntersectionTable)
{
	struct Case
	{
		const char* name;
		BoundingVolume a;
		BoundingVolume b;
		bool expected;
	};
	const Vector3 origin;
	const Case cases[] = {
		{ "spheres touching", Sphere(1.0f, origin), Sphere(1.0f, Vector3(2.0f, 0.0f, 0.0f)), false },
		{ "spheres overlapping", Sphere(1.0f, origin), Sphere(1.0f, Vector3(1.99f, 0.0f, 0.0f)), true },
		{ "boxes touching faces", Box(2.0f, 2.0f, 2.0f, origin), Box(2.0f, 2.0f, 2.0f, Vector3(2.0f, 0.0f, 0.0f)), true },
		{ "boxes apart", Box(2.0f, 2.0f, 2.0f, origin), Box(2.0f, 2.0f, 2.0f, Vector3(0.0f, 2.01f, 0.0f)), false },
		{ "sphere beside an edge, within on Z", Box(1.0f, 1.0f, 1.0f, origin), Sphere(0.2f, Vector3(0.65f, 0.65f, 0.0f)), true },
		{ "sphere near a corner", Box(1.0f, 1.0f, 1.0f, origin), Sphere(0.2f, Vector3(0.6f, 0.6f, 0.6f)), true },
		{ "sphere off a corner", Box(1.0f, 1.0f, 1.0f, origin), Sphere(0.2f, Vector3(0.65f, 0.65f, 0.65f)), false },
		{ "sphere too far on one axis", Box(1.0f, 1.0f, 1.0f, origin), Sphere(0.2f, Vector3(0.71f, 0.0f, 0.0f)), false },
	};
	for (const Case& entry : cases)
	{
		EXPECT_EQ(entry.expected, entry.a.Intersects(entry.b)) << entry.name;
		// Each case is checked in both orders, so a sphere against a box and a box against a
		// sphere must agree.
		EXPECT_EQ(entry.expected, entry.b.Intersects(entry.a)) << entry.name << " (reversed)";
	}
}
