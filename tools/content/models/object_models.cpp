// The simple meshes (cube, water plane, particle shapes), the plank debris and every track object: each
// object's origin is its placement on the road (y = 0 the road surface) unless its comment says otherwise.

#include "models.h"

#include <cmath>

namespace
{
	using Content::Axis;
	using Content::Color;
	using Content::MeshBuilder;
	using Content::Vec3;

	const double kPi = 3.14159265358979323846;

	const Color kWood(0.62, 0.42, 0.22);
	const Color kWoodDark(0.42, 0.27, 0.13);
	const Color kSteel(0.55, 0.57, 0.60);
	const Color kDarkSteel(0.22, 0.23, 0.25);
	const Color kBlack(0.06, 0.06, 0.06);
	const Color kYellow(0.98, 0.80, 0.08);
	const Color kRed(0.85, 0.08, 0.06);
	const Color kWhite(0.95, 0.95, 0.95);

	// Both faces of a quad (for the thin particle cards).
	void DoubleQuad(MeshBuilder& mesh, const Vec3 corners[4], const Vec3& normal, const Color& color)
	{
		const double uv[8] = { 0.0, 0.0, 1.0, 0.0, 1.0, 1.0, 0.0, 1.0 };
		mesh.TexturedQuad(corners, uv, normal, color);
		const Vec3 back[4] = { corners[3], corners[2], corners[1], corners[0] };
		const double backUv[8] = { 0.0, 1.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0 };
		mesh.TexturedQuad(back, backUv, -normal, color);
	}

	// Three crossed cards, so a puff shows from every side whatever its random turn.
	MeshBuilder Cards(double x, double y, double z)
	{
		MeshBuilder mesh;
		const Vec3 xy[4] = { Vec3(-x, -y, 0), Vec3(x, -y, 0), Vec3(x, y, 0), Vec3(-x, y, 0) };
		const Vec3 zy[4] = { Vec3(0, -y, z), Vec3(0, -y, -z), Vec3(0, y, -z), Vec3(0, y, z) };
		const Vec3 xz[4] = { Vec3(-x, 0, z), Vec3(x, 0, z), Vec3(x, 0, -z), Vec3(-x, 0, -z) };
		DoubleQuad(mesh, xy, Vec3(0, 0, 1), kWhite);
		DoubleQuad(mesh, zy, Vec3(1, 0, 0), kWhite);
		DoubleQuad(mesh, xz, Vec3(0, 1, 0), kWhite);
		return mesh;
	}

	// A barrel standing on the ground: body, darker ribs, a band of colour and a lid.
	MeshBuilder Barrel(const Color& body, const Color& band, const Color& bandMark)
	{
		MeshBuilder mesh;
		mesh.Cylinder(Vec3(0, 0.45, 0), Axis::Y, 0.3, 0.9, 16, body, kDarkSteel);
		for (double y : { 0.22, 0.68 })
		{
			mesh.Cylinder(Vec3(0, y, 0), Axis::Y, 0.31, 0.04, 16, body.Scaled(0.7), body.Scaled(0.7));
		}
		mesh.Cylinder(Vec3(0, 0.45, 0), Axis::Y, 0.305, 0.2, 16, band, band);
		// Marks on the band on four sides (the hazard symbol reads as dark diamonds).
		for (int side = 0; side < 4; ++side)
		{
			const double angle = side * kPi * 0.5;
			const Vec3 out(std::cos(angle), 0.0, std::sin(angle)), along(-std::sin(angle), 0.0, std::cos(angle));
			const Vec3 centre = Vec3(0, 0.45, 0) + out * 0.309;
			mesh.Quad(centre - Vec3(0, 0.08, 0), centre + along * 0.07, centre + Vec3(0, 0.08, 0), centre - along * 0.07, bandMark);
			mesh.Quad(centre - Vec3(0, 0.08, 0), centre - along * 0.07, centre + Vec3(0, 0.08, 0), centre + along * 0.07, bandMark);
		}
		mesh.Cylinder(Vec3(0.12, 0.91, 0.05), Axis::Y, 0.04, 0.03, 8, kDarkSteel, kDarkSteel);
		return mesh;
	}

	MeshBuilder StickOfTnt(void)
	{
		MeshBuilder mesh;
		const Vec3 sticks[3] = { Vec3(-0.065, 0, 0.035), Vec3(0.065, 0, 0.035), Vec3(0.0, 0, -0.075) };
		for (const Vec3& at : sticks)
		{
			mesh.Cylinder(at + Vec3(0, 0.25, 0), Axis::Y, 0.065, 0.5, 10, Color(0.88, 0.14, 0.10), Color(0.95, 0.85, 0.7));
		}
		mesh.Cylinder(Vec3(0, 0.15, 0), Axis::Y, 0.15, 0.05, 12, kBlack, kBlack);
		mesh.Cylinder(Vec3(0, 0.36, 0), Axis::Y, 0.15, 0.05, 12, kBlack, kBlack);
		// A white label on the front and the fuse out of the top.
		mesh.Box(Vec3(-0.08, 0.20, 0.09), Vec3(0.08, 0.30, 0.105), kWhite);
		mesh.Box(Vec3(-0.05, 0.23, 0.104), Vec3(0.05, 0.27, 0.108), kRed);
		mesh.Box(Vec3(-0.01, 0.5, -0.01), Vec3(0.01, 0.62, 0.01), Color(0.3, 0.25, 0.2));
		mesh.Box(Vec3(-0.02, 0.62, -0.02), Vec3(0.02, 0.65, 0.02), Color(1.0, 0.6, 0.1));
		return mesh;
	}

	MeshBuilder NuclearBomb(void)
	{
		MeshBuilder mesh;
		const Color olive(0.33, 0.38, 0.22);
		// A cradle, the bomb lying along Z on it, tail fins at +Z.
		mesh.Box(Vec3(-0.35, 0.0, -0.45), Vec3(0.35, 0.12, -0.35), kDarkSteel);
		mesh.Box(Vec3(-0.35, 0.0, 0.35), Vec3(0.35, 0.12, 0.45), kDarkSteel);
		mesh.Sphere(Vec3(0, 0.42, 0), Vec3(0.34, 0.34, 0.72), 10, 16, olive);
		mesh.Cylinder(Vec3(0, 0.42, 0.0), Axis::Z, 0.345, 0.22, 16, kYellow, kYellow);
		// The warning mark: black blades on the yellow band, left and right.
		for (int side = -1; side <= 1; side += 2)
		{
			for (int blade = 0; blade < 3; ++blade)
			{
				const double a = blade * 2.0 * kPi / 3.0 + kPi / 2.0;
				const double x = side * 0.352;
				const Vec3 c(x, 0.42, 0.0);
				const Vec3 p1 = c + Vec3(0, std::sin(a - 0.5) * 0.1, std::cos(a - 0.5) * 0.1);
				const Vec3 p2 = c + Vec3(0, std::sin(a + 0.5) * 0.1, std::cos(a + 0.5) * 0.1);
				if (side > 0)
				{
					mesh.Triangle(c, p2, p1, kBlack);
				}
				else
				{
					mesh.Triangle(c, p1, p2, kBlack);
				}
			}
		}
		mesh.Cylinder(Vec3(0, 0.42, 0.78), Axis::Z, 0.14, 0.2, 12, kDarkSteel, kDarkSteel);
		mesh.Box(Vec3(-0.34, 0.40, 0.70), Vec3(0.34, 0.44, 0.92), kYellow);
		mesh.Box(Vec3(-0.02, 0.08, 0.70), Vec3(0.02, 0.76, 0.92), kYellow);
		return mesh;
	}

	// Aimed along +Z: the ball leaves 1.0 in front of the body's centre.
	MeshBuilder Cannon(void)
	{
		MeshBuilder mesh;
		mesh.Box(Vec3(-0.28, 0.12, -0.50), Vec3(0.28, 0.38, 0.40), kWood);
		mesh.Box(Vec3(-0.30, 0.36, -0.10), Vec3(0.30, 0.46, 0.25), kWoodDark);
		for (int side = -1; side <= 1; side += 2)
		{
			mesh.Cylinder(Vec3(side * 0.36, 0.25, 0.22), Axis::X, 0.25, 0.08, 14, kWoodDark, kWood);
			mesh.Cylinder(Vec3(side * 0.36, 0.25, -0.32), Axis::X, 0.18, 0.08, 12, kWoodDark, kWood);
		}
		mesh.Cylinder(Vec3(0, 0.25, -0.05), Axis::X, 0.04, 0.86, 6, kDarkSteel, kDarkSteel);
		mesh.Cylinder(Vec3(0, 0.45, 0.15), Axis::Z, 0.15, 1.2, 14, kBlack, kBlack);
		mesh.Cylinder(Vec3(0, 0.45, 0.72), Axis::Z, 0.18, 0.1, 14, kDarkSteel, kBlack);
		mesh.Sphere(Vec3(0, 0.45, -0.47), Vec3(0.15, 0.15, 0.12), 6, 12, kBlack);
		return mesh;
	}

	MeshBuilder CannonBall(void)
	{
		MeshBuilder mesh;
		mesh.Sphere(Vec3(), Vec3(0.155, 0.155, 0.155), 8, 12, Color(0.1, 0.1, 0.11));
		return mesh;
	}

	// The launcher: a platform and a rail along Z at the height the loaded rocket lies (0.5).
	MeshBuilder RocketBase(void)
	{
		MeshBuilder mesh;
		mesh.Box(Vec3(-0.35, 0.0, -0.45), Vec3(0.35, 0.18, 0.45), kDarkSteel);
		for (int stripe = 0; stripe < 6; ++stripe)
		{
			const double x0 = -0.35 + stripe * (0.7 / 6.0);
			mesh.Box(Vec3(x0, 0.18, 0.43), Vec3(x0 + 0.7 / 6.0, 0.2, 0.45), (0 == stripe % 2) ? kYellow : kBlack);
			mesh.Box(Vec3(x0, 0.18, -0.45), Vec3(x0 + 0.7 / 6.0, 0.2, -0.43), (0 == stripe % 2) ? kYellow : kBlack);
		}
		mesh.Box(Vec3(-0.06, 0.18, -0.05), Vec3(0.06, 0.38, 0.05), kSteel);
		mesh.Box(Vec3(-0.16, 0.36, -0.44), Vec3(-0.10, 0.42, 0.44), kSteel);
		mesh.Box(Vec3(0.10, 0.36, -0.44), Vec3(0.16, 0.42, 0.44), kSteel);
		mesh.Box(Vec3(-0.16, 0.33, -0.10), Vec3(0.16, 0.37, 0.10), kSteel);
		mesh.Box(Vec3(-0.20, 0.18, -0.42), Vec3(-0.12, 0.30, -0.30), kRed);
		return mesh;
	}

	// Long axis Y, nose at +Y, centred on its body.
	MeshBuilder Rocket(void)
	{
		MeshBuilder mesh;
		mesh.Cylinder(Vec3(0, -0.03, 0), Axis::Y, 0.085, 0.56, 12, kWhite, kWhite);
		mesh.Cylinder(Vec3(0, 0.10, 0), Axis::Y, 0.087, 0.06, 12, kRed, kRed);
		mesh.Frustum(Vec3(0, 0.25, 0), 0.0, 0.085, 0.15, 0.0, 12, kRed, kRed);
		mesh.Frustum(Vec3(0, -0.40, 0), 0.0, 0.05, 0.09, 0.07, 10, kDarkSteel, kBlack);
		for (int fin = 0; fin < 4; ++fin)
		{
			const double a = fin * kPi * 0.5;
			const Vec3 out(std::cos(a), 0, std::sin(a)), side(-std::sin(a), 0, std::cos(a));
			const Vec3 corners[8] = {
				out * 0.07 - side * 0.008 + Vec3(0, -0.31, 0),
				out * 0.07 + side * 0.008 + Vec3(0, -0.31, 0),
				out * 0.19 + side * 0.008 + Vec3(0, -0.33, 0),
				out * 0.19 - side * 0.008 + Vec3(0, -0.33, 0),
				out * 0.07 - side * 0.008 + Vec3(0, -0.12, 0),
				out * 0.07 + side * 0.008 + Vec3(0, -0.12, 0),
				out * 0.19 + side * 0.008 + Vec3(0, -0.22, 0),
				out * 0.19 - side * 0.008 + Vec3(0, -0.22, 0),
			};
			// Corner order: bottom four counter-clockwise seen from above (out, side form a right-handed pair with -Y).
			const Vec3 ordered[8] = { corners[0], corners[3], corners[2], corners[1], corners[4], corners[7], corners[6], corners[5] };
			mesh.Hexahedron(ordered, kRed);
		}
		return mesh;
	}

	// A flat glossy black blob with a faint sheen, just above the road.
	MeshBuilder OilSpill(void)
	{
		MeshBuilder mesh;
		const int points = 24;
		const auto radius = [](int i) {
			const double a = 2.0 * kPi * i / 24.0;
			return 0.85 + 0.15 * std::sin(3.0 * a + 0.4) + 0.08 * std::sin(7.0 * a + 1.3);
		};
		for (int i = 0; i < points; ++i)
		{
			const double a0 = 2.0 * kPi * i / points, a1 = 2.0 * kPi * (i + 1) / points;
			const Vec3 p0(std::cos(a0) * radius(i), 0.012, -std::sin(a0) * radius(i));
			const Vec3 p1(std::cos(a1) * radius(i + 1), 0.012, -std::sin(a1) * radius(i + 1));
			mesh.Triangle(Vec3(0, 0.012, 0), p0, p1, Color(0.03, 0.03, 0.04));
			mesh.Triangle(Vec3(0.15, 0.014, -0.1), p0 * 0.35 + Vec3(0.15, 0.002, -0.1), p1 * 0.35 + Vec3(0.15, 0.002, -0.1),
				Color(0.12, 0.08, 0.18));
		}
		return mesh;
	}

	// Across the road along X: a steel bar with hazard ends; spikes optional.
	MeshBuilder SpikeBar(bool withBar, bool withSpikes)
	{
		MeshBuilder mesh;
		const double half = 1.2;
		if (true == withBar)
		{
			mesh.Box(Vec3(-half, 0.0, -0.15), Vec3(half, 0.08, 0.15), kDarkSteel);
			for (int end = -1; end <= 1; end += 2)
			{
				for (int stripe = 0; stripe < 4; ++stripe)
				{
					const double x0 = end * (half - stripe * 0.08);
					const double x1 = end * (half - (stripe + 1) * 0.08);
					mesh.Box(Vec3(std::min(x0, x1), 0.08, -0.15), Vec3(std::max(x0, x1), 0.09, 0.15), (0 == stripe % 2) ? kYellow : kBlack);
				}
			}
		}
		if (true == withSpikes)
		{
			for (int row = -1; row <= 1; ++row)
			{
				for (int i = 0; i < 14; ++i)
				{
					const double x = -half + 0.4 + i * (2.0 * half - 0.8) / 13.0 + row * 0.04;
					mesh.Frustum(Vec3(x, 0.0, row * 0.09), 0.08, 0.035, 0.26, 0.0, 4, kSteel, kSteel);
				}
			}
		}
		return mesh;
	}

	// A plank barrier: footings 1.0 tall at x = +-0.710622, planks at the heights of the barrier's debris.
	MeshBuilder PlankBarrier(bool isDouble)
	{
		MeshBuilder mesh;
		const double footingWidth = (true == isDouble) ? 0.15 : 0.09;
		for (int side = -1; side <= 1; side += 2)
		{
			MeshBuilder footing;
			footing.Box(Vec3(-footingWidth * 0.5, -0.5, -0.06), Vec3(footingWidth * 0.5, 0.5, 0.06), kWoodDark);
			footing.Box(Vec3(-footingWidth * 0.5, -0.5, -0.4), Vec3(footingWidth * 0.5, -0.42, 0.4), kWoodDark);
			mesh.Append(footing, Vec3(side * 0.710622, 0.5, 0.0));
		}
		const double depth = (true == isDouble) ? 0.15 : 0.11;
		const auto plank = [&](double y) {
			for (int part = 0; part < 5; ++part)
			{
				const double x0 = -1.0 + part * 0.4;
				mesh.Box(Vec3(x0, y - 0.115, -0.125 - depth * 0.5), Vec3(x0 + 0.4, y + 0.115, -0.125 + depth * 0.5),
					(0 == part % 2) ? kRed : kWhite);
			}
		};
		plank(0.780742);
		if (true == isDouble)
		{
			plank(0.422556);
		}
		return mesh;
	}

	MeshBuilder PlankDebris(double depth)
	{
		MeshBuilder mesh;
		for (int part = 0; part < 5; ++part)
		{
			const double x0 = -1.0 + part * 0.4;
			mesh.Box(Vec3(x0, -0.115, -depth * 0.5), Vec3(x0 + 0.4, 0.115, depth * 0.5), (0 == part % 2) ? kRed : kWhite);
		}
		return mesh;
	}

	MeshBuilder FootingDebris(double width)
	{
		MeshBuilder mesh;
		mesh.Box(Vec3(-width * 0.5, -0.5, -0.06), Vec3(width * 0.5, 0.5, 0.06), kWoodDark);
		mesh.Box(Vec3(-width * 0.5, -0.5, -0.4), Vec3(width * 0.5, -0.42, 0.4), kWoodDark);
		return mesh;
	}

	MeshBuilder ProximityMine(void)
	{
		MeshBuilder mesh;
		const Color olive(0.30, 0.34, 0.20);
		mesh.Frustum(Vec3(), 0.0, 0.36, 0.08, 0.30, 16, olive, olive);
		mesh.Cylinder(Vec3(0, 0.09, 0), Axis::Y, 0.30, 0.02, 16, kYellow, kYellow);
		mesh.Sphere(Vec3(0, 0.1, 0), Vec3(0.08, 0.07, 0.08), 6, 10, Color(1.0, 0.12, 0.05));
		for (int prong = 0; prong < 4; ++prong)
		{
			const double a = prong * kPi * 0.5 + kPi * 0.25;
			const Vec3 at(std::cos(a) * 0.18, 0.08, std::sin(a) * 0.18);
			mesh.Box(at - Vec3(0.012, 0.0, 0.012), at + Vec3(0.012, 0.09, 0.012), kDarkSteel);
		}
		return mesh;
	}

	// Centred on its own middle: the blocker is turned by whole quarter turns about every axis.
	MeshBuilder Blocker(void)
	{
		MeshBuilder mesh;
		const double h = 0.6, corner = 0.2;
		mesh.Box(Vec3(-h + 0.01, -h + 0.01, -h + 0.01), Vec3(h - 0.01, h - 0.01, h - 0.01), kBlack);
		// Yellow corner blocks and edge bands, so it reads as a hazard whatever face shows.
		for (int x = -1; x <= 1; x += 2)
		{
			for (int y = -1; y <= 1; y += 2)
			{
				for (int z = -1; z <= 1; z += 2)
				{
					const Vec3 outer(x * h, y * h, z * h), inner(x * (h - corner), y * (h - corner), z * (h - corner));
					mesh.Box(Vec3(std::min(outer.x, inner.x), std::min(outer.y, inner.y), std::min(outer.z, inner.z)),
						Vec3(std::max(outer.x, inner.x), std::max(outer.y, inner.y), std::max(outer.z, inner.z)), kYellow);
				}
			}
		}
		const double band = 0.06;
		mesh.Box(Vec3(-h + corner, -band, -h), Vec3(h - corner, band, h), kYellow);
		mesh.Box(Vec3(-h, -band, -h + corner), Vec3(h, band, h - corner), kYellow);
		return mesh;
	}

	// A tyre lying flat, its centre 0.15 above the placement: height 0.3, outer radius 0.35.
	MeshBuilder Tyre(double y)
	{
		MeshBuilder mesh;
		mesh.Torus(Vec3(0, y + 0.15, 0), 0.23, 0.12, 16, 8, kBlack);
		mesh.Torus(Vec3(0, y + 0.15, 0), 0.23, 0.122, 16, 2, kBlack);
		mesh.Cylinder(Vec3(0, y + 0.15, 0), Axis::Y, 0.352, 0.05, 16, kWhite, kWhite);
		return mesh;
	}

	MeshBuilder TrafficCone(void)
	{
		MeshBuilder mesh;
		const Color orange(1.0, 0.42, 0.05);
		mesh.Box(Vec3(-0.21, 0.0, -0.21), Vec3(0.21, 0.03, 0.21), kBlack);
		mesh.Frustum(Vec3(), 0.03, 0.18, 0.20, 0.125, 12, orange, orange);
		mesh.Frustum(Vec3(), 0.20, 0.126, 0.30, 0.098, 12, kWhite, kWhite);
		mesh.Frustum(Vec3(), 0.30, 0.097, 0.50, 0.025, 12, orange, orange);
		return mesh;
	}

	MeshBuilder Crate(void)
	{
		MeshBuilder mesh;
		const double s = 0.35, e = 0.05;
		mesh.Box(Vec3(-s + 0.01, 0.01, -s + 0.01), Vec3(s - 0.01, 2 * s - 0.01, s - 0.01), kWood);
		// The frame along every edge.
		for (int a = -1; a <= 1; a += 2)
		{
			for (int b = -1; b <= 1; b += 2)
			{
				mesh.Box(Vec3(a * s - (a > 0 ? e : 0), 0.0, b * s - (b > 0 ? e : 0)), Vec3(a * s + (a < 0 ? e : 0), 2 * s, b * s + (b < 0 ? e : 0)), kWoodDark);
				mesh.Box(Vec3(-s, (a > 0) ? 2 * s - e : 0.0, b * s - (b > 0 ? e : 0)), Vec3(s, (a > 0) ? 2 * s : e, b * s + (b < 0 ? e : 0)), kWoodDark);
				mesh.Box(Vec3(b * s - (b > 0 ? e : 0), (a > 0) ? 2 * s - e : 0.0, -s), Vec3(b * s + (b < 0 ? e : 0), (a > 0) ? 2 * s : e, s), kWoodDark);
			}
		}
		return mesh;
	}

	// A concrete road barrier along X, with a red and white top.
	MeshBuilder ConcreteBarrier(void)
	{
		MeshBuilder mesh;
		const Color concrete(0.72, 0.71, 0.68);
		mesh.PrismX({ { 0.25, 0.0 }, { -0.25, 0.0 }, { -0.12, 0.25 }, { -0.08, 0.8 }, { 0.08, 0.8 }, { 0.12, 0.25 } }, -1.0, 1.0, concrete, concrete.Scaled(0.9));
		for (int part = 0; part < 5; ++part)
		{
			const double x0 = -1.0 + part * 0.4;
			mesh.Box(Vec3(x0, 0.8, -0.085), Vec3(x0 + 0.4, 0.83, 0.085), (0 == part % 2) ? kRed : kWhite);
		}
		return mesh;
	}

	// A corner board on two posts, facing +Z, its chevrons pointing to -X (turn it to point the other way).
	MeshBuilder ArrowSign(void)
	{
		MeshBuilder mesh;
		for (int side = -1; side <= 1; side += 2)
		{
			mesh.Box(Vec3(side * 0.55 - 0.04, 0.0, -0.04), Vec3(side * 0.55 + 0.04, 0.9, 0.04), kSteel);
		}
		mesh.Box(Vec3(-0.8, 0.45, -0.06), Vec3(0.8, 1.05, -0.02), Color(0.1, 0.2, 0.6));
		for (int chevron = 0; chevron < 3; ++chevron)
		{
			const double x = -0.45 + chevron * 0.4;
			// Each chevron: two slanted bars meeting at its left tip, just in front of the board.
			const double z = -0.015;
			mesh.Quad(Vec3(x, 0.75, z), Vec3(x + 0.12, 0.75, z), Vec3(x + 0.32, 0.98, z), Vec3(x + 0.2, 0.98, z), kWhite);
			mesh.Quad(Vec3(x + 0.2, 0.52, z), Vec3(x + 0.32, 0.52, z), Vec3(x + 0.12, 0.75, z), Vec3(x, 0.75, z), kWhite);
		}
		return mesh;
	}

	// The sea: the water entity scales it by 125 and keeps it under the point the camera looks at, so ten units
	// across reach past the race's far plane (500) in every direction and the picture never shows its edge.
	MeshBuilder WaterPlane(void)
	{
		MeshBuilder mesh;
		const double half = 5.0;
		const Vec3 corners[4] = { Vec3(-half, 0, half), Vec3(half, 0, half), Vec3(half, 0, -half), Vec3(-half, 0, -half) };
		const double uv[8] = { 0.0, 0.0, 160.0, 0.0, 160.0, 160.0, 0.0, 160.0 };
		mesh.TexturedQuad(corners, uv, Vec3(0, 1, 0), Color(1, 1, 1));
		return mesh;
	}
}

bool Content::WriteObjectModels(const std::string& data)
{
	struct Output
	{
		std::string path;
		MeshBuilder mesh;
	};
	MeshBuilder cube;
	cube.Box(Vec3(-0.5, -0.5, -0.5), Vec3(0.5, 0.5, 0.5), Color(0.7, 0.7, 0.72));

	const Output outputs[] = {
		{ "meshes/cube.msh", cube },
		{ "meshes/water_plane.msh", WaterPlane() },
		{ "meshes/particles/puff.msh", Cards(0.5, 0.5, 0.5) },
		{ "meshes/particles/spark.msh", Cards(0.03, 0.18, 0.03) },
		{ "meshes/debris/plank_wide.msh", PlankDebris(0.11) },
		{ "meshes/debris/plank.msh", PlankDebris(0.15) },
		{ "meshes/debris/plank_footing.msh", FootingDebris(0.12) },
		{ "track_objects/exploding_barrel.msh", Barrel(Color(0.82, 0.08, 0.05), kYellow, kBlack) },
		{ "track_objects/barrel.msh", Barrel(Color(0.10, 0.30, 0.70), kWhite, Color(0.1, 0.3, 0.7)) },
		{ "track_objects/stick_of_tnt.msh", StickOfTnt() },
		{ "track_objects/nuclear_bomb.msh", NuclearBomb() },
		{ "track_objects/cannon.msh", Cannon() },
		{ "track_objects/cannon_ball.msh", CannonBall() },
		{ "track_objects/rocket_base.msh", RocketBase() },
		{ "track_objects/rocket.msh", Rocket() },
		{ "track_objects/oil_spill.msh", OilSpill() },
		{ "track_objects/spike_strip.msh", SpikeBar(true, true) },
		{ "track_objects/timed_spike_strip.msh", SpikeBar(true, false) },
		{ "track_objects/spike_bar_spikes.msh", SpikeBar(false, true) },
		{ "track_objects/plank_barrier_single.msh", PlankBarrier(false) },
		{ "track_objects/plank_barrier_double.msh", PlankBarrier(true) },
		{ "track_objects/proximity_mine.msh", ProximityMine() },
		{ "track_objects/blocker.msh", Blocker() },
		{ "track_objects/tire_stack_single.msh", Tyre(0.0) },
		{ "track_objects/traffic_cone.msh", TrafficCone() },
		{ "track_objects/crate.msh", Crate() },
		{ "track_objects/concrete_barrier.msh", ConcreteBarrier() },
		{ "track_objects/arrow_sign.msh", ArrowSign() },
	};
	bool isWritten = true;
	for (const Output& output : outputs)
	{
		isWritten = isWritten && WriteTextFile(data + "/" + output.path, output.mesh.ToMshText());
	}
	MeshBuilder triple;
	for (int level = 0; level < 3; ++level)
	{
		triple.Append(Tyre(level * 0.3));
	}
	isWritten = isWritten && WriteTextFile(data + "/track_objects/tire_stack_triple.msh", triple.ToMshText());
	return isWritten;
}
