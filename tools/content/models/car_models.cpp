// The player's car: the body (cut into the panels that fly off when the car loses a shell), the bare frame
// of a wrecked car, the wheel and the ghost car.
//
// The body is modelled with the ground at y = 0, the front towards -Z and the wheels at x = +-0.36623,
// z = +-0.45 with radius 0.15805; the racecar entity draws the body 0.2 below the chassis origin, which then
// rests about 0.2 above the ground on its springs. A debris panel is drawn at its offset from the chassis
// origin, so each panel's vertices are its body vertices less that offset and the 0.2 drop: it appears
// exactly where it sat on the body.

#include "models.h"

namespace
{
	using Content::Color;
	using Content::MeshBuilder;
	using Content::Vec3;

	const Color kPaint(0.86, 0.12, 0.08);
	const Color kPaintDark(0.62, 0.07, 0.05);
	const Color kStripe(0.96, 0.96, 0.92);
	const Color kGlass(0.10, 0.16, 0.26);
	const Color kTrim(0.12, 0.12, 0.13);
	const Color kChrome(0.70, 0.72, 0.75);
	const Color kHeadlight(1.0, 0.97, 0.80);
	const Color kTaillight(1.0, 0.35, 0.30);
	const Color kTyre(0.08, 0.08, 0.08);
	const Color kRim(0.78, 0.78, 0.80);

	const double kBodyDrop = 0.2;

	struct Panel
	{
		const char* name;
		Vec3 offset;
		MeshBuilder mesh;
	};

	// A thin slab on a quad: the quad's corners (counter-clockwise seen from outside) pushed out by the
	// thickness along its normal; the slab's inner face is the quad itself.
	void Slab(MeshBuilder& mesh, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, double thickness, const Color& color)
	{
		const Vec3 normal = Content::Normalized(Content::Cross(b - a, c - a));
		const Vec3 out = normal * thickness;
		// Bottom is the inner quad (seen from inside), top the outer; a hexahedron wants both counter-clockwise
		// seen from "above", here the outside.
		const Vec3 corners[8] = { a, b, c, d, a + out, b + out, c + out, d + out };
		mesh.Hexahedron(corners, color);
	}

	// The body's panels, in body coordinates (ground at 0). The order follows the racecar's debris list.
	std::vector<Panel> BodyPanels(void)
	{
		std::vector<Panel> panels;
		const auto add = [&panels](const char* name, const Vec3& offset) -> MeshBuilder& {
			panels.push_back(Panel{ name, offset, MeshBuilder() });
			return panels.back().mesh;
		};

		const double w = 0.40; // half width of the body
		const double cabinW = 0.33; // half width of the cabin
		const double beltY = 0.44; // the waist line: hood, door tops and trunk
		const double roofY = 0.70;

		// Hood: from the nose back to the windscreen, a little lower at the front.
		{
			MeshBuilder& hood = add("debris_hood", Vec3(0.0, 0.424245, -0.532537));
			Slab(hood, Vec3(-w, beltY - 0.04, -0.76), Vec3(w, beltY - 0.04, -0.76), Vec3(w, beltY, -0.31), Vec3(-w, beltY, -0.31), 0.03, kPaint);
			// A white racing stripe down the middle.
			Slab(hood, Vec3(-0.08, beltY - 0.01, -0.76), Vec3(0.08, beltY - 0.01, -0.76), Vec3(0.08, beltY + 0.03, -0.31),
				Vec3(-0.08, beltY + 0.03, -0.31), 0.005, kStripe);
		}
		Slab(add("debris_front_window", Vec3(0.0, 0.537443, -0.280298)), Vec3(-cabinW, beltY + 0.03, -0.31), Vec3(cabinW, beltY + 0.03, -0.31),
			Vec3(cabinW - 0.03, roofY, -0.13), Vec3(-cabinW + 0.03, roofY, -0.13), 0.02, kGlass);
		{
			MeshBuilder& roof = add("debris_roof", Vec3(0.0, 0.68088, -0.023185));
			Slab(roof, Vec3(-cabinW + 0.03, roofY, -0.13), Vec3(cabinW - 0.03, roofY, -0.13), Vec3(cabinW - 0.03, roofY, 0.17),
				Vec3(-cabinW + 0.03, roofY, 0.17), 0.025, kPaint);
			Slab(roof, Vec3(-0.08, roofY + 0.025, -0.13), Vec3(0.08, roofY + 0.025, -0.13), Vec3(0.08, roofY + 0.025, 0.17),
				Vec3(-0.08, roofY + 0.025, 0.17), 0.005, kStripe);
		}
		Slab(add("debris_rear_window", Vec3(0.0, 0.581517, 0.315509)), Vec3(-cabinW + 0.03, roofY, 0.17), Vec3(cabinW - 0.03, roofY, 0.17),
			Vec3(cabinW, beltY + 0.04, 0.44), Vec3(-cabinW, beltY + 0.04, 0.44), 0.02, kGlass);
		{
			MeshBuilder& trunk = add("debris_trunk", Vec3(0.0, 0.446519, 0.630635));
			Slab(trunk, Vec3(-w, beltY + 0.04, 0.44), Vec3(w, beltY + 0.04, 0.44), Vec3(w, beltY + 0.01, 0.76), Vec3(-w, beltY + 0.01, 0.76), 0.03, kPaint);
		}
		{
			MeshBuilder& bumper = add("debris_front_bumper", Vec3(0.0, 0.138876, -0.765735));
			bumper.Box(Vec3(-w - 0.01, 0.07, -0.82), Vec3(w + 0.01, 0.20, -0.72), kTrim);
		}
		{
			MeshBuilder& bumper = add("debris_rear_bumper", Vec3(0.0, 0.264582, 0.721801));
			bumper.Box(Vec3(-w - 0.01, 0.16, 0.72), Vec3(w + 0.01, 0.30, 0.81), kTrim);
		}
		// Side panels: skirts low between the wheels, doors below the side glass, rear quarters behind them.
		for (int side = 0; side < 2; ++side)
		{
			const double s = (0 == side) ? -1.0 : 1.0;
			const char* skirtName = (0 == side) ? "debris_skirt_left" : "debris_skirt_right";
			const char* doorName = (0 == side) ? "debris_door_left" : "debris_door_right";
			const char* quarterName = (0 == side) ? "debris_rear_quarter_left" : "debris_rear_quarter_right";
			MeshBuilder& skirt = add(skirtName, Vec3(s * 0.401879, 0.20301, -0.011536));
			skirt.Box(Vec3((0 == side) ? -w - 0.02 : w - 0.04, 0.08, -0.27), Vec3((0 == side) ? -w + 0.04 : w + 0.02, 0.20, 0.27), kTrim);
			MeshBuilder& door = add(doorName, Vec3(s * 0.337493, 0.443646, -0.134623));
			MeshBuilder& quarter = add(quarterName, Vec3(s * 0.33805, 0.474314, 0.182959));
			const double x0 = s * w, x1 = s * (w + 0.025);
			const auto sideSlab = [&](MeshBuilder& mesh, double y0, double y1, double z0, double z1, const Color& color) {
				if (s > 0.0)
				{
					mesh.Box(Vec3(x0, y0, z0), Vec3(x1, y1, z1), color);
				}
				else
				{
					mesh.Box(Vec3(x1, y0, z0), Vec3(x0, y1, z1), color);
				}
			};
			sideSlab(door, 0.20, beltY, -0.27, 0.10, kPaint);
			sideSlab(door, 0.36, 0.38, -0.25, 0.08, kChrome); // the door's trim line
			sideSlab(quarter, 0.20, beltY + 0.03, 0.10, 0.62, kPaint);
		}
		{
			MeshBuilder& diffuser = add("debris_diffuser", Vec3(0.36011, 0.12731, 0.672806));
			diffuser.Box(Vec3(-0.30, 0.05, 0.62), Vec3(0.30, 0.16, 0.80), kTrim);
			for (int fin = -2; fin <= 2; ++fin)
			{
				diffuser.Box(Vec3(fin * 0.12 - 0.01, 0.03, 0.66), Vec3(fin * 0.12 + 0.01, 0.16, 0.81), kTrim.Scaled(1.5));
			}
		}
		{
			MeshBuilder& grill = add("debris_grill", Vec3(0.36011, 0.278262, -0.727548));
			grill.Box(Vec3(-0.20, 0.21, -0.80), Vec3(0.20, 0.34, -0.74), kTrim);
			for (int bar = 0; bar < 3; ++bar)
			{
				const double y = 0.235 + bar * 0.04;
				grill.Box(Vec3(-0.19, y, -0.805), Vec3(0.19, y + 0.012, -0.795), kChrome);
			}
		}
		{
			MeshBuilder& wing = add("debris_wing", Vec3(0.36011, 0.63112, 0.625871));
			wing.Box(Vec3(-0.39, 0.60, 0.58), Vec3(0.39, 0.63, 0.76), kPaintDark);
			wing.Box(Vec3(-0.40, 0.55, 0.60), Vec3(-0.37, 0.66, 0.76), kTrim);
			wing.Box(Vec3(0.37, 0.55, 0.60), Vec3(0.40, 0.66, 0.76), kTrim);
			wing.Box(Vec3(-0.26, beltY + 0.02, 0.64), Vec3(-0.22, 0.60, 0.70), kTrim);
			wing.Box(Vec3(0.22, beltY + 0.02, 0.64), Vec3(0.26, 0.60, 0.70), kTrim);
		}
		// One headlight mesh serves both sides (the car throws it twice); it sits on the left in the body and is
		// mirrored by the right one's offset below.
		{
			MeshBuilder& light = add("debris_headlights", Vec3(-0.113617, 0.289248, -0.78409));
			light.Box(Vec3(-0.37, 0.25, -0.80), Vec3(-0.23, 0.34, -0.755), kHeadlight);
		}
		return panels;
	}

	// The parts of the body that never fly off: the tub between the wheels, the fenders over them, the
	// cabin's pillars and side glass, the lights at the back and the wheel wells.
	MeshBuilder BodyCore(void)
	{
		MeshBuilder core;
		const double w = 0.40, cabinW = 0.33, beltY = 0.44, roofY = 0.70;
		// Tub: narrower than the body so the wheels show beside it.
		core.Box(Vec3(-0.27, 0.08, -0.74), Vec3(0.27, beltY - 0.02, 0.74), kPaintDark);
		// Nose and tail blocks, full width, between the bumpers and the wheel arches.
		core.Box(Vec3(-w, 0.18, -0.76), Vec3(w, beltY - 0.04, -0.62), kPaint);
		core.Box(Vec3(-w, 0.28, 0.62), Vec3(w, beltY + 0.01, 0.76), kPaint);
		// Fenders above the wheels.
		for (int side = -1; side <= 1; side += 2)
		{
			const double x0 = (side < 0) ? -w : 0.27, x1 = (side < 0) ? -0.27 : w;
			core.Box(Vec3(x0, 0.33, -0.64), Vec3(x1, beltY - 0.04, -0.26), kPaint);
			core.Box(Vec3(x0, 0.34, 0.26), Vec3(x1, beltY + 0.01, 0.64), kPaint);
			// Dark wheel wells under the fenders.
			core.Box(Vec3(x0 + 0.01, 0.31, -0.62), Vec3(x1 - 0.01, 0.33, -0.28), kTrim);
			core.Box(Vec3(x0 + 0.01, 0.32, 0.28), Vec3(x1 - 0.01, 0.34, 0.62), kTrim);
			// Side glass between the pillars, set in a little from the cabin's edge.
			const double gx0 = (side < 0) ? -cabinW : cabinW - 0.015, gx1 = (side < 0) ? -cabinW + 0.015 : cabinW;
			// The profile runs counter-clockwise seen from +X (z to the left): z falls along the bottom edge.
			core.PrismX({ { 0.42, beltY + 0.04 }, { -0.30, beltY + 0.02 }, { -0.13, roofY - 0.01 }, { 0.17, roofY - 0.01 } }, gx0, gx1, kGlass, kGlass);
		}
		// Cabin floor-to-roof block inside the glass, so the car is not hollow from any angle.
		core.PrismX({ { 0.42, beltY + 0.03 }, { -0.30, beltY + 0.02 }, { -0.13, roofY - 0.005 }, { 0.17, roofY - 0.005 } }, -cabinW + 0.01,
			cabinW - 0.01, Color(0.05, 0.06, 0.08), Color(0.05, 0.06, 0.08));
		// Tail lights in black surrounds, and the number plate.
		core.Box(Vec3(-0.39, 0.31, 0.76), Vec3(-0.20, 0.42, 0.768), kTrim);
		core.Box(Vec3(0.20, 0.31, 0.76), Vec3(0.39, 0.42, 0.768), kTrim);
		core.Box(Vec3(-0.37, 0.33, 0.765), Vec3(-0.22, 0.40, 0.775), kTaillight);
		core.Box(Vec3(0.22, 0.33, 0.765), Vec3(0.37, 0.40, 0.775), kTaillight);
		// The right headlight; the left one is the debris panel (the car throws the same panel for both).
		core.Box(Vec3(0.23, 0.25, -0.80), Vec3(0.37, 0.34, -0.755), kHeadlight);
		core.Box(Vec3(-0.09, 0.31, 0.76), Vec3(0.09, 0.37, 0.772), Color(0.95, 0.85, 0.2));
		// Fog lights low on the nose.
		core.Box(Vec3(-0.33, 0.20, -0.765), Vec3(-0.25, 0.24, -0.75), kHeadlight);
		core.Box(Vec3(0.25, 0.20, -0.765), Vec3(0.33, 0.24, -0.75), kHeadlight);
		return core;
	}

	// The wheel, centred, its axle along X: tyre, rim and hub.
	MeshBuilder Wheel(double radius)
	{
		MeshBuilder wheel;
		const double width = 0.12;
		wheel.Cylinder(Vec3(), Content::Axis::X, radius, width, 16, kTyre, kTyre.Scaled(1.4));
		wheel.Cylinder(Vec3(), Content::Axis::X, radius * 0.62, width + 0.01, 12, kRim, kRim);
		wheel.Cylinder(Vec3(), Content::Axis::X, radius * 0.22, width + 0.03, 8, kTrim, kChrome);
		// Five spokes on each face, darker, so the wheel's spin shows.
		for (int spoke = 0; spoke < 5; ++spoke)
		{
			const double angle = 2.0 * 3.14159265358979 * spoke / 5.0;
			const double c = std::cos(angle), s = std::sin(angle);
			for (int face = -1; face <= 1; face += 2)
			{
				const double x = face * (width * 0.5 + 0.006);
				const Vec3 a(x, c * radius * 0.2 - s * 0.015, s * radius * 0.2 + c * 0.015);
				const Vec3 b(x, c * radius * 0.6 - s * 0.02, s * radius * 0.6 + c * 0.02);
				const Vec3 d(x, c * radius * 0.2 + s * 0.015, s * radius * 0.2 - c * 0.015);
				const Vec3 e(x, c * radius * 0.6 + s * 0.02, s * radius * 0.6 - c * 0.02);
				if (face > 0)
				{
					wheel.Quad(d, e, b, a, kTrim.Scaled(2.5));
					wheel.Quad(a, b, e, d, kTrim.Scaled(2.5));
				}
				else
				{
					wheel.Quad(a, b, e, d, kTrim.Scaled(2.5));
					wheel.Quad(d, e, b, a, kTrim.Scaled(2.5));
				}
			}
		}
		return wheel;
	}

	// The bare frame of a wrecked car, in chassis coordinates (drawn without the body's drop): floor pan,
	// seat, roll cage and engine block.
	MeshBuilder Frame(void)
	{
		MeshBuilder frame;
		const double d = -kBodyDrop;
		const Color steel(0.30, 0.30, 0.32), rust(0.45, 0.25, 0.15), black(0.07, 0.07, 0.07);
		frame.Box(Vec3(-0.27, 0.08 + d, -0.74), Vec3(0.27, 0.14 + d, 0.74), steel);
		frame.Box(Vec3(-0.36, 0.10 + d, -0.66), Vec3(0.36, 0.14 + d, -0.60), rust);
		frame.Box(Vec3(-0.36, 0.10 + d, 0.58), Vec3(0.36, 0.14 + d, 0.64), rust);
		frame.Box(Vec3(-0.20, 0.14 + d, -0.70), Vec3(0.20, 0.34 + d, -0.40), black); // engine
		frame.Box(Vec3(-0.18, 0.14 + d, 0.00), Vec3(0.02, 0.24 + d, 0.22), Color(0.2, 0.2, 0.5)); // seat
		frame.Box(Vec3(-0.18, 0.24 + d, 0.18), Vec3(0.02, 0.48 + d, 0.24), Color(0.2, 0.2, 0.5));
		frame.Box(Vec3(-0.10, 0.30 + d, -0.20), Vec3(-0.06, 0.40 + d, -0.16), black); // steering column
		// Axles out to where the wheels hang at rest.
		frame.Box(Vec3(-0.33, -0.06, -0.47), Vec3(0.33, -0.02, -0.43), black);
		frame.Box(Vec3(-0.33, -0.06, 0.43), Vec3(0.33, -0.02, 0.47), black);
		frame.Box(Vec3(-0.03, -0.06, -0.45), Vec3(0.03, 0.08 + d, 0.45), black);
		const double t = 0.025;
		for (int side = -1; side <= 1; side += 2)
		{
			const double x = side * 0.30;
			frame.Box(Vec3(x - t, 0.14 + d, -0.30), Vec3(x + t, 0.68 + d, -0.30 + 2 * t), steel);
			frame.Box(Vec3(x - t, 0.14 + d, 0.40), Vec3(x + t, 0.66 + d, 0.40 + 2 * t), steel);
			frame.Box(Vec3(x - t, 0.66 + d, -0.30), Vec3(x + t, 0.68 + d + t, 0.40 + 2 * t), steel);
		}
		frame.Box(Vec3(-0.30, 0.66 + d, -0.30), Vec3(0.30, 0.68 + d + t, -0.30 + 2 * t), steel);
		frame.Box(Vec3(-0.30, 0.64 + d, 0.40), Vec3(0.30, 0.66 + d + t, 0.40 + 2 * t), steel);
		return frame;
	}
}

bool Content::WriteCarModels(const std::string& dataDirectory)
{
	const std::string folder = dataDirectory + "/meshes/racecar/";
	std::vector<Panel> panels = BodyPanels();
	MeshBuilder body = BodyCore();
	for (const Panel& panel : panels)
	{
		body.Append(panel.mesh);
	}
	bool isWritten = WriteTextFile(folder + "racecar.msh", body.ToMshText());

	for (Panel& panel : panels)
	{
		panel.mesh.Translate(-(panel.offset + Vec3(0.0, kBodyDrop, 0.0)));
		isWritten = isWritten && WriteTextFile(folder + panel.name + ".msh", panel.mesh.ToMshText());
	}

	const double wheelRadius = 0.15805;
	isWritten = isWritten && WriteTextFile(folder + "wheel.msh", Wheel(wheelRadius).ToMshText());
	isWritten = isWritten && WriteTextFile(folder + "racecar_frame.msh", Frame().ToMshText());

	// The ghost: the whole car with its wheels, in chassis coordinates, in one pale colour the ghost material
	// tints. The wheels stand where a car at rest has them (its springs pressed about 0.16).
	MeshBuilder ghost;
	ghost.Append(body, Vec3(0.0, -kBodyDrop, 0.0));
	for (int wheel = 0; wheel < 4; ++wheel)
	{
		const double x = (0 == wheel % 2) ? 0.36623 : -0.36623;
		const double z = (wheel < 2) ? -0.45 : 0.45;
		ghost.Append(Wheel(wheelRadius), Vec3(x, wheelRadius - kBodyDrop, z));
	}
	ghost.Lighten(0.55);
	isWritten = isWritten && WriteTextFile(folder + "ghost_racecar.msh", ghost.ToMshText());
	return isWritten;
}
