// 2D bounding volumes: construction reports, containment, overlap and collision resolution.

#include "quorvel/core/qv_error.h"
#include "support/report_recorder.h"
#include "quorvel/math/unstable/qvu_bounding_volume.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	using Quorvel::Math::Vector2;
	using Quorvel::Math::Unstable::BoundingVolume;

	// Each test gets a fresh ReportRecorder. mReports is declared after mRecorder, so it binds to
	// an already-built message list.
	class BoundingVolumeTest : public testing::Test
	{
	protected:
		ReportRecorder mRecorder;
		const std::vector<std::string>& mReports = mRecorder.Messages();
	};

	const Vector2 theOrigin(0.0f, 0.0f);
}

TEST_F(BoundingVolumeTest, KindsAccessorsAndConstructionReports)
{
	// A single size makes a circle; two sizes make a box.
	const BoundingVolume circle(1.5f);
	const BoundingVolume box(2.0f, 3.0f);
	EXPECT_TRUE(circle.IsCircle());
	EXPECT_FALSE(circle.IsBox());
	EXPECT_TRUE(box.IsBox());
	EXPECT_FALSE(box.IsCircle());
	EXPECT_EQ(1.5f, circle.GetRadius());
	EXPECT_EQ(2.0f, box.GetWidth());
	EXPECT_EQ(3.0f, box.GetHeight());
	EXPECT_TRUE(mReports.empty());

	// Wrong-kind accessors report and still answer with the stored values.
	EXPECT_EQ(2.0f, box.GetRadius());
	EXPECT_EQ(1.5f, circle.GetWidth());
	EXPECT_EQ(-1.0f, circle.GetHeight());
	EXPECT_EQ((std::vector<std::string>{ "qvExternalError: This bounding volume is not a circle.",
				  "qvExternalError: This bounding volume is not a box.", "qvExternalError: This bounding volume is not a box." }),
		mReports);

	mRecorder.Clear();
	// Sizes of zero or below are reported with three decimals, but the objects are still built.
	const BoundingVolume zeroCircle(0.0f);
	const BoundingVolume badBox(-1.0f, 0.0f);
	EXPECT_EQ((std::vector<std::string>{ "qvExternalError: Expected parameter radius(0.000) to be greater than 0.0",
				  "qvExternalError: Expected parameter width(-1.000) to be greater than 0.0",
				  "qvExternalError: Expected parameter height(0.000) to be greater than 0.0" }),
		mReports);
	EXPECT_TRUE(zeroCircle.IsCircle());
	EXPECT_TRUE(badBox.IsCircle()) << "a height of 0 makes it a circle";
}

TEST_F(BoundingVolumeTest, ContainmentExcludesTheEdge)
{
	struct Case
	{
		BoundingVolume volume;
		Vector2 center;
		Vector2 point;
		bool expected;
	};
	// Box sizes are full widths, so a 4x2 box at (10, -3) reaches 2 and 1 each way. Its edge point
	// (10, -1.5) is out. For the radius-2 circle at (5, 5), (3.5, 3.5) is sqrt(4.5), about 2.12,
	// away, and so outside.
	const Case cases[] = {
		{ BoundingVolume(1.0f), theOrigin, Vector2(1.0f, 0.0f), false },
		{ BoundingVolume(1.0f), theOrigin, Vector2(0.999f, 0.0f), true },
		{ BoundingVolume(2.0f), Vector2(5.0f, 5.0f), Vector2(6.0f, 6.0f), true },
		{ BoundingVolume(2.0f), Vector2(5.0f, 5.0f), Vector2(3.5f, 3.5f), false },
		{ BoundingVolume(2.0f, 2.0f), theOrigin, Vector2(1.0f, 0.0f), false },
		{ BoundingVolume(2.0f, 2.0f), theOrigin, Vector2(0.0f, -1.0f), false },
		{ BoundingVolume(2.0f, 2.0f), theOrigin, Vector2(0.999f, -0.999f), true },
		{ BoundingVolume(4.0f, 2.0f), Vector2(10.0f, -3.0f), Vector2(11.9f, -3.9f), true },
		{ BoundingVolume(4.0f, 2.0f), Vector2(10.0f, -3.0f), Vector2(10.0f, -1.5f), false },
	};
	for (const Case& test : cases)
	{
		EXPECT_EQ(test.expected, test.volume.ContainsPoint(test.center, test.point))
			<< "point (" << test.point.x << ", " << test.point.y << ") centre (" << test.center.x << ", " << test.center.y << ")";
	}
}

TEST_F(BoundingVolumeTest, RotatedContainmentTurnsTheBox)
{
	const BoundingVolume wide(4.0f, 2.0f);
	EXPECT_TRUE(wide.ContainsPoint(theOrigin, Vector2(1.9f, 0.0f), 0.0f));
	EXPECT_FALSE(wide.ContainsPoint(theOrigin, Vector2(0.0f, 1.9f), 0.0f));
	// At 90 degrees the long side lies along y, so the point 1.9 along x falls outside the box's
	// 1-unit half height.
	EXPECT_FALSE(wide.ContainsPoint(theOrigin, Vector2(1.9f, 0.0f), 90.0f));
	EXPECT_TRUE(wide.ContainsPoint(theOrigin, Vector2(0.0f, 1.9f), 90.0f));
	EXPECT_TRUE(wide.ContainsPoint(Vector2(5.0f, 5.0f), Vector2(5.0f, 6.9f), -90.0f));

	const BoundingVolume circle(1.0f);
	EXPECT_FALSE(circle.ContainsPoint(theOrigin, Vector2(1.0f, 0.0f), 45.0f)) << "a circle ignores rotation";
	// (0.7, 0.7) is sqrt(0.98), about 0.99, from the centre, inside the unit circle.
	EXPECT_TRUE(circle.ContainsPoint(theOrigin, Vector2(0.7f, 0.7f), 45.0f));
}

TEST_F(BoundingVolumeTest, OverlapOfEveryPairing)
{
	struct Case
	{
		const char* label;
		BoundingVolume first;
		Vector2 firstCenter;
		BoundingVolume second;
		Vector2 secondCenter;
		bool expected;
	};
	// Circles that just touch do not overlap, but boxes that just touch do. For the corner cases
	// the box's corner is (1, 1). From (1.75, 2) the distance is sqrt(0.75 * 0.75 + 1) = 1.25,
	// which counts. From (1.76, 2) it is about 1.256, which does not.
	const Case cases[] = {
		{ "touching circles", BoundingVolume(1.0f), theOrigin, BoundingVolume(1.0f), Vector2(2.0f, 0.0f), false },
		{ "overlapping circles", BoundingVolume(1.0f), theOrigin, BoundingVolume(1.0f), Vector2(1.99f, 0.0f), true },
		{ "touching boxes", BoundingVolume(2.0f, 2.0f), theOrigin, BoundingVolume(2.0f, 2.0f), Vector2(2.0f, 0.0f), true },
		{ "boxes apart in x", BoundingVolume(2.0f, 2.0f), theOrigin, BoundingVolume(2.0f, 2.0f), Vector2(2.01f, 0.0f), false },
		{ "boxes apart in -x", BoundingVolume(2.0f, 2.0f), theOrigin, BoundingVolume(2.0f, 2.0f), Vector2(-2.01f, 0.0f), false },
		{ "boxes apart in y", BoundingVolume(2.0f, 2.0f), theOrigin, BoundingVolume(2.0f, 4.0f), Vector2(0.0f, 3.01f), false },
		{ "boxes apart in -y", BoundingVolume(2.0f, 2.0f), theOrigin, BoundingVolume(2.0f, 4.0f), Vector2(0.0f, -3.01f), false },
		{ "box inside box", BoundingVolume(10.0f, 10.0f), theOrigin, BoundingVolume(1.0f, 1.0f), Vector2(1.0f, 1.0f), true },
		{ "circle touching box side", BoundingVolume(1.0f), Vector2(2.0f, 0.0f), BoundingVolume(2.0f, 2.0f), theOrigin, true },
		{ "circle beside box", BoundingVolume(1.0f), Vector2(2.01f, 0.0f), BoundingVolume(2.0f, 2.0f), theOrigin, false },
		{ "circle touching box corner", BoundingVolume(1.25f), Vector2(1.75f, 2.0f), BoundingVolume(2.0f, 2.0f), theOrigin, true },
		{ "circle just off box corner", BoundingVolume(1.25f), Vector2(1.76f, 2.0f), BoundingVolume(2.0f, 2.0f), theOrigin, false },
		{ "box against circle corner", BoundingVolume(2.0f, 2.0f), theOrigin, BoundingVolume(1.25f), Vector2(-1.75f, -2.0f), true },
		{ "box against circle off corner", BoundingVolume(2.0f, 2.0f), theOrigin, BoundingVolume(1.25f), Vector2(-1.76f, -2.0f), false },
	};
	for (const Case& test : cases)
	{
		// Each pairing is asked both ways round, so the result must not depend on which volume
		// asks.
		EXPECT_EQ(test.expected, test.first.Intersects(test.firstCenter, test.second, test.secondCenter)) << test.label;
		EXPECT_EQ(test.expected, test.second.Intersects(test.secondCenter, test.first, test.firstCenter)) << test.label << ", swapped";
	}
	EXPECT_TRUE(mReports.empty());
}

TEST_F(BoundingVolumeTest, BoxesResolveAlongTheAxisOfLeastPenetration)
{
	struct Case
	{
		Vector2 otherPosition;
		Vector2 expected;
		const char* printed;
	};
	// Against (1.5, 0.5) the overlaps are 2 - 1.5 = 0.5 in x and 2 - 0.5 = 1.5 in y. The box moves
	// 0.5 along x, away from the other. The move is also printed to stdout with two decimals.
	const Case cases[] = {
		{ Vector2(1.5f, 0.5f), Vector2(-0.5f, 0.0f), "mtd: -0.50, 0.00\n" },
		{ Vector2(-1.5f, 0.5f), Vector2(0.5f, 0.0f), "mtd: 0.50, 0.00\n" },
		{ Vector2(0.25f, 1.75f), Vector2(0.0f, -0.25f), "mtd: 0.00, -0.25\n" },
		{ Vector2(0.25f, -1.75f), Vector2(0.0f, 0.25f), "mtd: 0.00, 0.25\n" },
		{ Vector2(1.5f, 1.5f), Vector2(0.0f, -0.5f), "mtd: 0.00, -0.50\n" }, // equal overlap: along y
	};
	const BoundingVolume box(2.0f, 2.0f);
	const BoundingVolume other(2.0f, 2.0f);
	for (const Case& test : cases)
	{
		Vector2 position = theOrigin;
		testing::internal::CaptureStdout();
		EXPECT_TRUE(box.ResolveCollision(position, other, test.otherPosition));
		EXPECT_EQ(test.printed, testing::internal::GetCapturedStdout());
		EXPECT_EQ(test.expected, position) << "against (" << test.otherPosition.x << ", " << test.otherPosition.y << ")";
	}
	EXPECT_TRUE(mReports.empty());

	Vector2 position = theOrigin;
	testing::internal::CaptureStdout();
	// Boxes that do not intersect still return true, with a report.
	EXPECT_TRUE(box.ResolveCollision(position, other, Vector2(5.0f, 0.0f)));
	testing::internal::GetCapturedStdout();
	EXPECT_EQ((std::vector<std::string>{ "qvExternalError: The bounding volumes do not intersect." }), mReports);
}

TEST_F(BoundingVolumeTest, CircleResolvesOntoTheBoxSurface)
{
	struct Case
	{
		const char* label;
		float radius;
		Vector2 start;
		Vector2 expected;
	};
	// A circle whose centre lies outside the box is placed so it just touches the surface, even
	// when it started apart. At the corner, (1.3, 1.4) lies (0.3, 0.4) from the corner (1, 1), a
	// direction of (0.6, 0.8). Scaled to the radius 1.25, that gives (1.75, 2.0).
	const Case cases[] = {
		{ "centre inside stays", 1.0f, Vector2(0.5f, -0.25f), Vector2(0.5f, -0.25f) },
		{ "overlapping side", 1.0f, Vector2(1.5f, 0.0f), Vector2(2.0f, 0.0f) },
		{ "apart is pulled in", 1.0f, Vector2(3.0f, 0.0f), Vector2(2.0f, 0.0f) },
		{ "below", 0.5f, Vector2(0.0f, -1.25f), Vector2(0.0f, -1.5f) },
		{ "at the corner", 1.25f, Vector2(1.3f, 1.4f), Vector2(1.75f, 2.0f) },
	};
	const BoundingVolume box(2.0f, 2.0f);
	for (const Case& test : cases)
	{
		Vector2 position = test.start;
		EXPECT_TRUE(BoundingVolume(test.radius).ResolveCollision(position, box, theOrigin));
		EXPECT_EQ(test.expected, position) << test.label << ": got (" << position.x << ", " << position.y << ")";
	}
	EXPECT_TRUE(mReports.empty());
}

TEST_F(BoundingVolumeTest, PairingsAgainstACircleReportAndStay)
{
	const BoundingVolume circle(1.0f);
	const BoundingVolume box(2.0f, 2.0f);
	Vector2 position(0.5f, 0.5f);
	EXPECT_TRUE(circle.ResolveCollision(position, circle, theOrigin));
	EXPECT_TRUE(box.ResolveCollision(position, circle, theOrigin));
	EXPECT_EQ(Vector2(0.5f, 0.5f), position);
	EXPECT_EQ((std::vector<std::string>{ "qvInternalError: This feature is not yet implemented.",
				  "qvInternalError: This feature is not yet implemented." }),
		mReports);
}
