// The road kit. Every piece starts at its origin heading -Z with the road surface at y = 0 and the road
// 6 units wide between its walls (3.5 on the narrow pieces), so any exit fits any entry. A piece is a sweep
// of one cross-section (kerbs, asphalt, walls on a slab) along a centre line with its own height and bank;
// stretches without road are gaps. The collision mesh holds what a car touches: the road and the walls'
// inner faces and tops.

#include "models.h"

#include <cmath>
#include <functional>

namespace
{
	using Content::Color;
	using Content::MeshBuilder;
	using Content::Vec3;

	const double kPi = 3.14159265358979323846;
	const double kHalfWidth = 3.0;
	const double kNarrowHalfWidth = 1.75;
	const double kWallHeight = 0.55;
	const double kWallThickness = 0.35;
	const double kSlabDepth = 0.9;
	const double kKerbWidth = 0.45;

	// One even asphalt: the surface program squares the vertex colour for its light, so two greys a tenth apart
	// read as light and dark slabs down every straight.
	const Color kAsphalt(0.25, 0.25, 0.27);
	const Color kKerbRed(0.85, 0.12, 0.10);
	const Color kKerbWhite(0.93, 0.93, 0.93);
	const Color kLine(0.95, 0.95, 0.90);
	const Color kWallBlue(0.12, 0.35, 0.80);
	const Color kWallWhite(0.92, 0.93, 0.95);
	const Color kSlabSide(0.58, 0.52, 0.44);
	const Color kSlabUnder(0.30, 0.27, 0.24);

	// One point of the centre line: position, forward and right (right tilted by the bank), the road's half
	// width there, and whether road exists.
	struct Frame
	{
		Vec3 position;
		Vec3 forward;
		Vec3 right;
		double halfWidth = kHalfWidth;
		bool hasRoad = true;
		Vec3 Up(void) const { return Content::Cross(right, forward); }
	};

	struct Piece
	{
		std::string name;
		double length = 8.0; // along the centre line
		int steps = 8; // samples along it
		std::function<Frame(double)> at; // s in [0, length]
		bool kerbs = false; // red-and-white kerbs (curves)
		int banner = 0; // 0 none, 1 start, 2 finish
	};

	Frame Straight(double s, double height, double halfWidth)
	{
		Frame frame;
		frame.position = Vec3(0.0, height, -s);
		frame.forward = Vec3(0.0, 0.0, -1.0);
		frame.right = Vec3(1.0, 0.0, 0.0);
		frame.halfWidth = halfWidth;
		return frame;
	}

	// A curve of the given radius turning left (direction -1) or right (+1) through `angle` over its length,
	// banked by `bank` radians (outer edge up).
	Frame Curve(double s, double radius, double direction, double bank)
	{
		const double a = s / radius;
		Frame frame;
		// Turning right the centre lies at +X, left at -X.
		const Vec3 centre(direction * radius, 0.0, 0.0);
		frame.position = centre + Vec3(-direction * radius * std::cos(a), 0.0, -radius * std::sin(a));
		frame.forward = Vec3(direction * std::sin(a), 0.0, -std::cos(a));
		const Vec3 flatRight(std::cos(a), 0.0, direction * std::sin(a));
		// Bank: the outer side rises. Outer is +right when turning left, -right when turning right.
		const double tilt = -direction * bank;
		frame.right = Content::Normalized(flatRight * std::cos(tilt) + Vec3(0.0, 1.0, 0.0) * std::sin(tilt));
		return frame;
	}

	double SmoothStep(double t)
	{
		t = std::max(0.0, std::min(1.0, t));
		return t * t * (3.0 - 2.0 * t);
	}

	// Road surface point across the section at lateral u (negative left) and height above the surface.
	Vec3 Point(const Frame& frame, double u, double height)
	{
		return frame.position + frame.right * u + frame.Up() * height;
	}

	class SegmentBuilder
	{
	public:
		MeshBuilder visual;
		MeshBuilder collision;

		// One slice of road between two frames (both with road).
		void Slice(const Frame& a, const Frame& b, double s0, bool kerbs, bool isFirst, bool isLast)
		{
			const int band = static_cast<int>(std::floor(s0 / 2.0 + 1e-6));
			const Color asphalt = kAsphalt;
			const Color kerb = (0 == static_cast<int>(std::floor(s0 + 1e-6)) % 2) ? kKerbRed : kKerbWhite;
			const Color wall = (0 == band % 2) ? kWallBlue : kWallWhite;

			const double wa = a.halfWidth, wb = b.halfWidth;
			const double ka = (true == kerbs) ? kKerbWidth : 0.12, kb = ka;
			const Color edge = (true == kerbs) ? kerb : kLine;
			// Surface bands, left to right; a quad goes a-left, a-right, b-right, b-left (counter-clockwise from above).
			const double uA[4] = { -wa, -wa + ka, wa - ka, wa };
			const double uB[4] = { -wb, -wb + kb, wb - kb, wb };
			const Color colours[3] = { edge, asphalt, edge };
			for (int i = 0; i < 3; ++i)
			{
				visual.Quad(Point(a, uA[i], 0.0), Point(a, uA[i + 1], 0.0), Point(b, uB[i + 1], 0.0), Point(b, uB[i], 0.0), colours[i]);
			}
			collision.Quad(Point(a, -wa, 0.0), Point(a, wa, 0.0), Point(b, wb, 0.0), Point(b, -wb, 0.0), kAsphalt);
			// Dashed centre line, one dash in every two units.
			if (0 == static_cast<int>(std::floor(s0 + 1e-6)) % 2)
			{
				visual.Quad(Point(a, -0.07, 0.012), Point(a, 0.07, 0.012), Point(b, 0.07, 0.012), Point(b, -0.07, 0.012), kLine);
			}

			for (int side = -1; side <= 1; side += 2)
			{
				const double innerA = side * wa, innerB = side * wb;
				const double outerA = side * (wa + kWallThickness), outerB = side * (wb + kWallThickness);
				const Vec3 ia0 = Point(a, innerA, 0.0), ib0 = Point(b, innerB, 0.0);
				const Vec3 ia1 = Point(a, innerA, kWallHeight), ib1 = Point(b, innerB, kWallHeight);
				const Vec3 oa1 = Point(a, outerA, kWallHeight), ob1 = Point(b, outerB, kWallHeight);
				const Vec3 oa2 = Point(a, outerA, -kSlabDepth), ob2 = Point(b, outerB, -kSlabDepth);
				const Vec3 ia2 = Point(a, innerA, -kSlabDepth), ib2 = Point(b, innerB, -kSlabDepth);
				if (side < 0)
				{
					// Left wall: its inner face looks right (+right).
					visual.Quad(ia0, ib0, ib1, ia1, wall);
					collision.Quad(ia0, ib0, ib1, ia1, wall);
					visual.Quad(ia1, ib1, ob1, oa1, kWallWhite);
					collision.Quad(ia1, ib1, ob1, oa1, kWallWhite);
					visual.Quad(oa1, ob1, ob2, oa2, kSlabSide);
				}
				else
				{
					visual.Quad(ia0, ia1, ib1, ib0, wall);
					collision.Quad(ia0, ia1, ib1, ib0, wall);
					visual.Quad(ia1, oa1, ob1, ib1, kWallWhite);
					collision.Quad(ia1, oa1, ob1, ib1, kWallWhite);
					visual.Quad(oa1, oa2, ob2, ob1, kSlabSide);
				}
				(void)ia2;
				(void)ib2;
			}
			// Underside of the slab.
			const Vec3 la = Point(a, -(wa + kWallThickness), -kSlabDepth), ra = Point(a, wa + kWallThickness, -kSlabDepth);
			const Vec3 lb = Point(b, -(wb + kWallThickness), -kSlabDepth), rb = Point(b, wb + kWallThickness, -kSlabDepth);
			visual.Quad(la, lb, rb, ra, kSlabUnder);
			// Ends: closed where the road stops (the start and end of a gap and of the piece itself show a face).
			if (true == isFirst)
			{
				EndFace(a, true);
			}
			if (true == isLast)
			{
				EndFace(b, false);
			}
		}

		// The cut face of the slab and walls at a frame, facing back (start) or forward (end).
		void EndFace(const Frame& f, bool isStart)
		{
			const double w = f.halfWidth, o = f.halfWidth + kWallThickness;
			// The face stops a little below the road: where two pieces meet, their faces stand exactly at the joint,
			// and a face reaching the road's height won the joint's row of pixels from the road, a light line across
			// it. Where the road truly ends, so small a strip under its edge is not seen.
			const double top = -0.03;
			const Vec3 points[8] = {
				Point(f, -o, -kSlabDepth),
				Point(f, o, -kSlabDepth),
				Point(f, o, kWallHeight),
				Point(f, w, kWallHeight),
				Point(f, w, top),
				Point(f, -w, top),
				Point(f, -w, kWallHeight),
				Point(f, -o, kWallHeight),
			};
			// The start's face looks back (against the driving direction), the end's face forward.
			const auto face = [&](const Vec3& p, const Vec3& q, const Vec3& r, const Vec3& t) {
				if (true == isStart)
				{
					visual.Quad(p, q, r, t, kSlabSide);
				}
				else
				{
					visual.Quad(t, r, q, p, kSlabSide);
				}
			};
			face(points[0], points[1], points[4], points[5]); // slab below the road
			face(points[4], points[1], points[2], points[3]); // right wall
			face(points[0], points[5], points[6], points[7]); // left wall
		}
	};

	// Gantry over the road at the piece's middle: two posts and a banner, chequered for the finish and red
	// with white squares for the start.
	void Banner(MeshBuilder& mesh, const Frame& f, bool isFinish)
	{
		const double x = f.halfWidth + kWallThickness + 0.3;
		for (int side = -1; side <= 1; side += 2)
		{
			const Vec3 base = Point(f, side * x, 0.0);
			mesh.Box(base + Vec3(-0.15, -kSlabDepth, -0.15), base + Vec3(0.15, 4.4, 0.15), Color(0.75, 0.75, 0.78));
		}
		const int squares = 16;
		for (int row = 0; row < 2; ++row)
		{
			for (int i = 0; i < squares; ++i)
			{
				const double u0 = -x + 2.0 * x * i / squares, u1 = -x + 2.0 * x * (i + 1) / squares;
				const double y0 = 3.6 + row * 0.4, y1 = y0 + 0.4;
				const bool isDark = (0 == (i + row) % 2);
				const Color color = (true == isFinish) ? (isDark ? Color(0.05, 0.05, 0.05) : Color(0.97, 0.97, 0.97))
													   : (isDark ? Color(0.85, 0.12, 0.1) : Color(0.97, 0.97, 0.97));
				mesh.Box(Point(f, u0, y0) + Vec3(0, 0, -0.08), Point(f, u1, y1) + Vec3(0, 0, 0.08), color);
			}
		}
	}

	// Chequered line across the road at distance s (the finish), or a start grid of white boxes.
	void RoadMarking(MeshBuilder& mesh, const std::function<Frame(double)>& at, double s, bool isFinish)
	{
		const Frame f = at(s);
		if (true == isFinish)
		{
			const int across = 12;
			for (int row = 0; row < 2; ++row)
			{
				for (int i = 0; i < across; ++i)
				{
					const double u0 = -f.halfWidth + 2.0 * f.halfWidth * i / across, u1 = -f.halfWidth + 2.0 * f.halfWidth * (i + 1) / across;
					const double z0 = -s + 0.5 - row * 0.5, z1 = z0 - 0.5;
					const Color color = (0 == (i + row) % 2) ? Color(0.05, 0.05, 0.05) : Color(0.97, 0.97, 0.97);
					mesh.Quad(Vec3(u0, 0.014, z0), Vec3(u1, 0.014, z0), Vec3(u1, 0.014, z1), Vec3(u0, 0.014, z1), color);
				}
			}
			return;
		}
		// Start: a white line and the grid box the car starts in (the start is 4 units along the tile).
		mesh.Quad(Vec3(-f.halfWidth, 0.014, -s + 0.15), Vec3(f.halfWidth, 0.014, -s + 0.15), Vec3(f.halfWidth, 0.014, -s - 0.15),
			Vec3(-f.halfWidth, 0.014, -s - 0.15), kLine);
		const double boxZ = -4.0;
		const double bx = 0.8, bz = 1.2, t = 0.08;
		mesh.Quad(Vec3(-bx, 0.014, boxZ + bz), Vec3(-bx + t, 0.014, boxZ + bz), Vec3(-bx + t, 0.014, boxZ - bz), Vec3(-bx, 0.014, boxZ - bz), kLine);
		mesh.Quad(Vec3(bx - t, 0.014, boxZ + bz), Vec3(bx, 0.014, boxZ + bz), Vec3(bx, 0.014, boxZ - bz), Vec3(bx - t, 0.014, boxZ - bz), kLine);
		mesh.Quad(Vec3(-bx, 0.014, boxZ - bz + t), Vec3(bx, 0.014, boxZ - bz + t), Vec3(bx, 0.014, boxZ - bz), Vec3(-bx, 0.014, boxZ - bz), kLine);
	}

	bool BuildPiece(const Piece& piece, const std::string& data, const std::string& collisionDirectory)
	{
		SegmentBuilder builder;
		std::vector<Frame> frames;
		std::vector<double> distances;
		for (int i = 0; i <= piece.steps; ++i)
		{
			const double s = piece.length * i / piece.steps;
			frames.push_back(piece.at(s));
			distances.push_back(s);
		}
		for (int i = 0; i < piece.steps; ++i)
		{
			if (false == frames[i].hasRoad || false == frames[i + 1].hasRoad)
			{
				continue;
			}
			const bool isFirst = (0 == i) || (false == frames[i - 1].hasRoad);
			const bool isLast = (piece.steps - 1 == i) || (false == frames[i + 2].hasRoad);
			builder.Slice(frames[i], frames[i + 1], distances[i], piece.kerbs, isFirst, isLast);
		}
		if (0 != piece.banner)
		{
			const bool isFinish = (2 == piece.banner);
			// The finish is detected 5 units along the final tile; the start line lies just ahead of the car,
			// which starts 4 units along the start tile.
			const double lineDistance = (true == isFinish) ? 5.0 : 6.0;
			RoadMarking(builder.visual, piece.at, lineDistance, isFinish);
			Banner(builder.visual, piece.at(lineDistance), isFinish);
		}
		return Content::WriteTextFile(data + "/track_segments/" + piece.name + ".msh", builder.visual.ToMshText()) &&
			Content::WriteTextFile(collisionDirectory + "/" + piece.name + "_collision.msh", builder.collision.ToMshText());
	}
}

bool Content::WriteTrackSegments(const std::string& data, const std::string& collisionDirectory)
{
	std::vector<Piece> pieces;
	const auto straight = [&pieces](const std::string& name, double length, int banner) {
		Piece piece;
		piece.name = name;
		piece.length = length;
		piece.steps = static_cast<int>(length);
		piece.at = [](double s) { return Straight(s, 0.0, kHalfWidth); };
		piece.banner = banner;
		pieces.push_back(piece);
	};
	const auto curve = [&pieces](const std::string& name, double radius, double degrees, double direction, double bank) {
		Piece piece;
		piece.name = name;
		piece.length = radius * degrees * kPi / 180.0;
		piece.steps = static_cast<int>(degrees / 5.0);
		piece.kerbs = true;
		piece.at = [radius, direction, bank, length = piece.length](double s) {
			// Bank eases in and out over the first and last fifth so the piece meets flat neighbours.
			const double ease = SmoothStep(std::min(s, length - s) / (length * 0.2));
			return Curve(s, radius, direction, bank * ease);
		};
		pieces.push_back(piece);
	};
	const auto shaped = [&pieces](const std::string& name, double length, int steps, std::function<double(double)> height,
							std::function<bool(double)> hasRoad, std::function<double(double)> halfWidth) {
		Piece piece;
		piece.name = name;
		piece.length = length;
		piece.steps = steps;
		piece.at = [height, hasRoad, halfWidth](double s) {
			Frame frame = Straight(s, height(s), halfWidth(s));
			frame.hasRoad = hasRoad(s);
			return frame;
		};
		pieces.push_back(piece);
	};
	const auto flat = [](double) { return 0.0; };
	const auto always = [](double) { return true; };
	const auto wide = [](double) { return kHalfWidth; };

	// Definitions 0 and 1 are the start and final tiles.
	straight("start_tile", 8.0, 1);
	straight("final_tile", 8.0, 2);
	straight("straight_8", 8.0, 0);
	straight("straight_16", 16.0, 0);
	straight("straight_32", 32.0, 0);
	curve("curve_90_left", 16.0, 90.0, -1.0, 0.0);
	curve("curve_90_right", 16.0, 90.0, 1.0, 0.0);
	curve("curve_45_left", 16.0, 45.0, -1.0, 0.0);
	curve("curve_45_right", 16.0, 45.0, 1.0, 0.0);
	curve("curve_90_tight_left", 8.0, 90.0, -1.0, 0.0);
	curve("curve_90_tight_right", 8.0, 90.0, 1.0, 0.0);
	curve("banked_90_left", 16.0, 90.0, -1.0, 0.26);
	curve("banked_90_right", 16.0, 90.0, 1.0, 0.26);
	shaped(
		"ramp_up", 16.0, 16, [](double s) { return 2.0 * SmoothStep(s / 16.0); }, always, wide);
	shaped(
		"ramp_down", 16.0, 16, [](double s) { return -2.0 * SmoothStep(s / 16.0); }, always, wide);
	// A kicker, a gap and a landing that slopes away.
	shaped(
		"jump", 24.0, 48,
		[](double s) {
			if (s <= 8.0)
			{
				return 1.2 * (s / 8.0) * (s / 8.0);
			}
			return (s >= 15.99) ? 0.7 * (1.0 - SmoothStep((s - 16.0) / 8.0)) : 0.0;
		},
		[](double s) { return s <= 8.0 + 1e-6 || s >= 16.0 - 1e-6; }, wide);
	shaped(
		"bumps", 16.0, 64, [](double s) { return 0.15 - 0.15 * std::cos(2.0 * kPi * s / 4.0); }, always, wide);
	shaped(
		"gap", 16.0, 16, flat, [](double s) { return s <= 6.0 + 1e-6 || s >= 10.0 - 1e-6; }, wide);
	shaped("narrow_straight", 8.0, 8, flat, always, [](double) { return kNarrowHalfWidth; });
	shaped("narrow_join_in", 8.0, 8, flat, always, [](double s) { return kHalfWidth + (kNarrowHalfWidth - kHalfWidth) * SmoothStep(s / 8.0); });
	shaped("narrow_join_out", 8.0, 8, flat, always, [](double s) { return kNarrowHalfWidth + (kHalfWidth - kNarrowHalfWidth) * SmoothStep(s / 8.0); });

	bool isWritten = true;
	for (const Piece& piece : pieces)
	{
		isWritten = isWritten && BuildPiece(piece, data, collisionDirectory);
	}
	return isWritten;
}
