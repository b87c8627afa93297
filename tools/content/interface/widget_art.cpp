// The frames of "interface_sheet": the faces of the skinned widgets in each state, the title's main
// buttons, the back button, the nine pieces of the panels and the spinner.

#include "menu_art.h"

#include <algorithm>
#include <cmath>
#include <map>

// Paints each named frame of the interface sheet onto a Canvas supplied by the caller, by building
// shapes and filling them with solid colours or vertical gradients, one after another, so that
// later fills cover earlier ones. PaintWidgetFrame is the entry point: it matches the frame name
// to a painter and returns false for names it does not know. The painters share one state, Look,
// which PlateColors turns into the gradient and rim colours. The public PaintPlate and PaintField
// draw the raised plates and the sunken fields that the buttons, checkbox, slider, dropdown and
// textbox build on. The shape lambdas here count as inside where they return a negative value.
const MenuArt::Rgba MenuArt::kNavy = MenuArt::FromArgb(0xFF0D1526);
const MenuArt::Rgba MenuArt::kInk = MenuArt::FromArgb(0xFF0A101E);
const MenuArt::Rgba MenuArt::kCream = MenuArt::FromArgb(0xFFFFF8F0);
const MenuArt::Rgba MenuArt::kOrange = MenuArt::FromArgb(0xFFFF9F2E);
const MenuArt::Rgba MenuArt::kOrangeLight = MenuArt::FromArgb(0xFFFFC65A);
const MenuArt::Rgba MenuArt::kOrangeDark = MenuArt::FromArgb(0xFFE2661A);
const MenuArt::Rgba MenuArt::kSky = MenuArt::FromArgb(0xFF5BBBEE);
const MenuArt::Rgba MenuArt::kSkyLight = MenuArt::FromArgb(0xFFA6E2FF);
const MenuArt::Rgba MenuArt::kSkyDark = MenuArt::FromArgb(0xFF2F8BCF);
const MenuArt::Rgba MenuArt::kPressedTop = MenuArt::FromArgb(0xFF164A86);
const MenuArt::Rgba MenuArt::kPressedBottom = MenuArt::FromArgb(0xFF2B78BE);
const MenuArt::Rgba MenuArt::kSlate = MenuArt::FromArgb(0xFF8A96AD);
const MenuArt::Rgba MenuArt::kSlateDark = MenuArt::FromArgb(0xFF5A657C);
const MenuArt::Rgba MenuArt::kPanel = MenuArt::FromArgb(0xFF1A2B4A);
const MenuArt::Rgba MenuArt::kPanelDeep = MenuArt::FromArgb(0xFF121E36);
const MenuArt::Rgba MenuArt::kCarRed = MenuArt::FromArgb(0xFFD9262C);
const MenuArt::Rgba MenuArt::kBarrierBlue = MenuArt::FromArgb(0xFF1F5BD8);
const MenuArt::Rgba MenuArt::kWhite = MenuArt::FromArgb(0xFFFFFFFF);

namespace
{
	using namespace MenuArt;

	// Width of a plate's rim: the body is the outer shape shrunk by this much, and the dark lines
	// drawn around rims are laid under or around it.
	const float kOutline = 4.0f;
	// Room left around a plate inside its frame for the focus halo.
	const float kHaloRoom = 5.0f;

	// The two ends of a plate's top-to-bottom gradient and the colour of its rim.
	struct Colors
	{
		Rgba top;
		Rgba bottom;
		Rgba outline;
	};

	// Any value that is not Focused, Pressed or Disabled gets the orange Normal colours through
	// the default case.
	Colors PlateColors(Look look)
	{
		switch (look)
		{
		case Look::Focused: return Colors{ kSkyLight, kSkyDark, kWhite };
		case Look::Pressed: return Colors{ kPressedTop, kPressedBottom, kInk };
		case Look::Disabled: return Colors{ kSlate, kSlateDark, FromArgb(0xFF3A4358) };
		case Look::Normal:
		default: return Colors{ kOrangeLight, kOrangeDark, kNavy };
		}
	}

	// Thin diagonal lines across the shape, the mark of a disabled control.
	void Hatch(Canvas& canvas, const Shape& clip, const Rgba& color, float opacity)
	{
		// The distance runs along x + y and repeats every 14 px, and a point is inside within 1.6
		// px of the middle of each period. For example, x = 3, y = 4 gives u = 7 and -1.6, the
		// centre of a line, so each line is 3.2 px wide.
		const Shape lines = [](float x, float y) {
			const float u = std::fmod(std::fabs(x + y), 14.0f);
			return std::fabs(u - 7.0f) - 1.6f;
		};
		canvas.Fill(Intersection(clip, lines), Solid(color), opacity);
	}

	// Three leaning strokes near the right end: the racing livery of the faces.
	void SpeedStripes(Canvas& canvas, const Shape& clip, float right, float top, float bottom, const Rgba& color, float opacity)
	{
		// For height 40, stripe 0 starts 22 px left of right and is 5.2 px wide, stripe 1 starts
		// at 34.8 px and is 4.4 px wide, and stripe 2 starts at 47.6 px and is 3.6 px wide. Each
		// top edge sits 14 px further right, and opacity falls by a quarter per stripe.
		const float height = bottom - top;
		for (int stripe = 0; stripe < 3; ++stripe)
		{
			const float x = right - height * 0.55f - stripe * height * 0.32f;
			const float w = height * 0.13f - stripe * height * 0.02f;
			const Shape slanted = Polygon({ { x + height * 0.35f, top }, { x + height * 0.35f + w, top }, { x + w, bottom }, { x, bottom } });
			canvas.Fill(Intersection(clip, slanted), Solid(color), opacity * (1.0f - stripe * 0.25f));
		}
	}

	void PaintFocusHalo(Canvas& canvas, const Shape& plate)
	{
		// The halo spreads kHaloRoom pixels out from the plate, which is why every framed plate is
		// inset by that much.
		canvas.Glow(plate, WithAlpha(kWhite, 1.0f), kHaloRoom, 0.85f);
	}

	// The outline of a plate; a focused one's is white inside a thin ink line, so it lights up on any ground.
	void FillOutline(Canvas& canvas, const Shape& outer, Look look, const Colors& colors)
	{
		if (Look::Focused == look)
		{
			// The ink line is 1.5 px wider than the rim and is filled first, so only a thin band
			// of it shows around the white rim.
			canvas.Fill(Grow(outer, 1.5f), Solid(kInk));
		}
		canvas.Fill(outer, Solid(colors.outline));
	}

	// A chevron pointing down, centred on (x, y).
	Shape Chevron(float x, float y, float size, float thickness)
	{
		// Two capsules meet at the point (x, y + 0.45 size), which is below the centre, and their
		// outer ends rise to y - 0.45 size.
		return Union(Capsule(x - size, y - size * 0.45f, x, y + size * 0.45f, thickness), Capsule(x, y + size * 0.45f, x + size, y - size * 0.45f, thickness));
	}

	void PaintButton(Canvas& canvas, Look look)
	{
		const float w = static_cast<float>(canvas.GetWidth()), h = static_cast<float>(canvas.GetHeight());
		// The corner radius is 30 % of the plate's height. A 60 px frame gives a 50 px plate and a
		// radius of 15. These faces pass true, so they carry the speed stripes.
		PaintPlate(canvas, kHaloRoom, kHaloRoom, w - kHaloRoom, h - kHaloRoom, (h - 2.0f * kHaloRoom) * 0.3f, look, true);
	}

	// The title's buttons: leaning plates, larger, drawn at full size.
	void PaintMainButton(Canvas& canvas, Look look)
	{
		const float w = static_cast<float>(canvas.GetWidth()), h = static_cast<float>(canvas.GetHeight());
		// The horizontal lean of the parallelogram is 32 % of the inner height. An 90 px frame
		// gives 80 × 0.32 = 25.6 px, with the top edge shifted right by that much and the bottom
		// edge shifted left.
		const float lean = (h - 2.0f * kHaloRoom) * 0.32f;
		const float l = kHaloRoom + 2.0f, t = kHaloRoom + 2.0f, r = w - kHaloRoom - 2.0f, b = h - kHaloRoom - 2.0f;
		const Shape outer = Grow(Polygon({ { l + lean, t }, { r, t }, { r - lean, b }, { l, b } }), 2.0f);
		const Colors colors = PlateColors(look);
		if (Look::Focused == look)
		{
			PaintFocusHalo(canvas, outer);
		}
		// The drop shadow is drawn before the outline and the body, so only the part below the
		// plate stays visible.
		canvas.Glow(Moved(outer, 0.0f, 3.0f), WithAlpha(kInk, 1.0f), 4.0f, 0.35f);
		FillOutline(canvas, outer, look, colors);
		// The body sits one pixel deeper than the rim width, because the parallelogram was grown
		// by 2 px to round its corners.
		const Shape body = Grow(outer, -kOutline - 1.0f);
		canvas.Fill(body, VerticalGradient(colors.top, t, colors.bottom, b));
		if (Look::Disabled == look)
		{
			Hatch(canvas, body, kSlateDark, 0.45f);
			return;
		}
		if (Look::Pressed == look)
		{
			// Subtracting the body moved 6 px down leaves a 6 px band along the top edge, which is
			// darkened so the button looks sunk. The gloss and stripes are skipped.
			canvas.Fill(Subtract(body, Moved(body, 0.0f, 6.0f)), Solid(kInk), 0.35f);
			return;
		}
		// Subtracting the body moved 6 px up leaves a 6 px band along the bottom, a darker lip
		// that makes the plate stand up. The next fill glosses only the half above the middle.
		canvas.Fill(Subtract(body, Moved(body, 0.0f, -6.0f)), Solid(Shade(colors.bottom, 0.7f)), 0.6f);
		const float middle = (t + b) * 0.5f;
		canvas.Fill(Intersection(Grow(body, -3.0f), [middle](float, float y) { return y - middle; }),
			VerticalGradient(WithAlpha(kWhite, 0.45f), t, WithAlpha(kWhite, 0.08f), middle));
		// The stripes end half a lean left of the right edge, so they stay inside the sloping
		// right end.
		SpeedStripes(canvas, body, r - lean * 0.5f, t, b, kWhite, 0.28f);
	}

	void PaintTab(Canvas& canvas, const std::string& name)
	{
		const float w = static_cast<float>(canvas.GetWidth()), h = static_cast<float>(canvas.GetHeight());
		// Rounded on top only: the lower corners run past the frame's bottom, so the tab meets the panel square.
		const float l = 4.0f, r = w - 4.0f, t = 8.0f, b = h + 30.0f;
		// The bottom of the rounded box lies 30 px below the frame, so only the two top corners
		// are rounded.
		const Shape outer = RoundedBox(l, t, r, b, 22.0f);
		const Shape body = Grow(outer, -kOutline);
		if ("tab_normal_opened" == name)
		{
			// The open tab is part of the panel: the panel's colour and rim, no rim along the bottom.
			canvas.Fill(outer, Solid(kSkyLight));
			canvas.Fill(body, VerticalGradient(Shade(kPanel, 1.25f), t, kPanel, h));
			// Orange covers the body only above y = t + kOutline + 8, which is 20, giving a
			// coloured cap across the top of the open tab.
			canvas.Fill(Intersection(body, [t](float, float y) { return y - (t + kOutline + 8.0f); }), Solid(kOrange));
			return;
		}
		if ("tab_focused" == name)
		{
			canvas.Fill(outer, Solid(kCream));
			canvas.Fill(body, VerticalGradient(kSkyLight, t, kSkyDark, h));
			canvas.Fill(Intersection(Grow(body, -3.0f), [h](float, float y) { return y - h * 0.5f; }),
				VerticalGradient(WithAlpha(kWhite, 0.4f), t, WithAlpha(kWhite, 0.05f), h * 0.5f));
			return;
		}
		if ("tab_disabled" == name)
		{
			canvas.Fill(outer, Solid(FromArgb(0xFF3A4358)));
			canvas.Fill(body, VerticalGradient(kSlate, t, kSlateDark, h));
			Hatch(canvas, body, kSlateDark, 0.45f);
			return;
		}
		// Closed: a darker step behind the panel, still plainly a tab.
		canvas.Fill(outer, Solid(kNavy));
		canvas.Fill(body, VerticalGradient(FromArgb(0xFF3B5C8F), t, FromArgb(0xFF24406B), h));
		canvas.Fill(Intersection(Grow(body, -3.0f), [h](float, float y) { return y - h * 0.45f; }),
			VerticalGradient(WithAlpha(kWhite, 0.18f), t, WithAlpha(kWhite, 0.0f), h * 0.45f));
	}

	// Both "active" and "focused" map to Focused, and any other string, including "normal" and
	// unknown ones, maps to Normal. The dropdown and textbox turn "active" into Pressed before
	// they call this.
	Look LookOf(const std::string& state)
	{
		if ("active" == state || "focused" == state)
		{
			return Look::Focused;
		}
		if ("disabled" == state)
		{
			return Look::Disabled;
		}
		return Look::Normal;
	}

	void PaintCheckbox(Canvas& canvas, Look look)
	{
		// Only the width is read, so the frame is taken as square.
		const float s = static_cast<float>(canvas.GetWidth());
		PaintField(canvas, kHaloRoom, kHaloRoom, s - kHaloRoom, s - kHaloRoom, 12.0f, look);
	}

	void PaintCheckmark(Canvas& canvas, Look look)
	{
		const float s = static_cast<float>(canvas.GetWidth());
		const Shape tick = Union(Capsule(s * 0.24f, s * 0.52f, s * 0.43f, s * 0.71f, s * 0.075f), Capsule(s * 0.43f, s * 0.71f, s * 0.78f, s * 0.27f, s * 0.075f));
		// Focused ticks are white and disabled ones slate, while the remaining looks are orange.
		// Only the Normal tick fades down to the dark orange. Any other tick fades to its own
		// colour shaded by 0.85.
		const Rgba fill = (Look::Focused == look) ? kWhite : (Look::Disabled == look) ? kSlate
																					  : kOrange;
		canvas.Glow(Moved(tick, 0.0f, 2.0f), kInk, 3.0f, 0.5f);
		canvas.Fill(Grow(tick, 3.0f), Solid(kInk));
		// The tick's gradient runs between a quarter and three quarters of the frame's height,
		// which spans the tick itself.
		canvas.Fill(tick, VerticalGradient(fill, s * 0.25f, (Look::Normal == look) ? kOrangeDark : Shade(fill, 0.85f), s * 0.75f));
	}

	void PaintSlider(Canvas& canvas, Look look)
	{
		const float w = static_cast<float>(canvas.GetWidth()), h = static_cast<float>(canvas.GetHeight());
		const float middle = h * 0.5f;
		// The groove is a 26 px tall field centred vertically, with ends rounded by a 13 px
		// radius.
		PaintField(canvas, 3.0f, middle - 13.0f, w - 3.0f, middle + 13.0f, 13.0f, look);
		// Notches every tenth, so a value can be read off the groove.
		const Rgba notch = (Look::Disabled == look) ? kSlateDark : (Look::Focused == look) ? kSkyLight
																						   : kSlate;
		for (int step = 1; step < 10; ++step)
		{
			// Nine notches sit between 16 px in from either end. A 232 px frame places them from
			// 16 + 200 × 0.1 = 36 to 196, every 20 px.
			const float x = 16.0f + (w - 32.0f) * step / 10.0f;
			canvas.Fill(Capsule(x, middle - 4.0f, x, middle + 4.0f, 1.5f), Solid(notch), 0.8f);
		}
	}

	void PaintSliderHandle(Canvas& canvas, Look look)
	{
		const float w = static_cast<float>(canvas.GetWidth()), h = static_cast<float>(canvas.GetHeight());
		// A radius of half the inner width makes the ends fully round, giving a pill-shaped
		// handle.
		const Shape outer = RoundedBox(3.0f, 2.0f, w - 3.0f, h - 2.0f, (w - 6.0f) * 0.5f);
		const Colors colors = PlateColors(look);
		canvas.Glow(Moved(outer, 0.0f, 2.0f), kInk, 3.0f, 0.4f);
		canvas.Fill(outer, Solid(colors.outline));
		const Shape body = Grow(outer, -3.5f);
		canvas.Fill(body, VerticalGradient(colors.top, 2.0f, colors.bottom, h - 2.0f));
		if (Look::Disabled != look)
		{
			// Disabled handles get no gloss. The other looks get a white fade over the part above
			// 45 % of the height.
			canvas.Fill(Intersection(Grow(body, -2.0f), [h](float, float y) { return y - h * 0.45f; }),
				VerticalGradient(WithAlpha(kWhite, 0.5f), 0.0f, WithAlpha(kWhite, 0.1f), h * 0.45f));
		}
		// Grip lines.
		for (int line = -1; line <= 1; ++line)
		{
			// Three grip lines sit 7 px apart around the middle, drawn in the rim colour.
			const float y = h * 0.5f + line * 7.0f;
			canvas.Fill(Capsule(w * 0.32f, y, w * 0.68f, y, 1.4f), Solid(colors.outline), 0.6f);
		}
	}

	void PaintDropdown(Canvas& canvas, const std::string& state)
	{
		const float w = static_cast<float>(canvas.GetWidth()), h = static_cast<float>(canvas.GetHeight());
		const float l = kHaloRoom, t = kHaloRoom, r = w - kHaloRoom, b = h - kHaloRoom;
		if ("item" == state || "final_item" == state)
		{
			// A row of the open list: the field's colours, joined to the row above, the last one closing the list.
			const bool isFinal = "final_item" == state;
			// Rows start 30 px above the frame, so their top corners fall outside it and the row
			// joins the one above. Only the final row ends inside the frame, which gives it
			// rounded bottom corners.
			const Shape outer = isFinal ? RoundedBox(l, -30.0f, r, b, 16.0f) : RoundedBox(l, -30.0f, r, h + 30.0f, 16.0f);
			canvas.Fill(outer, Solid(kSkyDark));
			canvas.Fill(Grow(outer, -kOutline), VerticalGradient(FromArgb(0xFF1D2F52), 0.0f, FromArgb(0xFF162440), h));
			// A faint separator along the top pixel row splits consecutive rows.
			canvas.Fill(Capsule(l + 18.0f, 1.0f, r - 18.0f, 1.0f, 0.8f), Solid(kSlate), 0.5f);
			return;
		}
		if ("selected_item" == state)
		{
			const Shape bar = RoundedBox(l + 6.0f, t, r - 6.0f, b, 12.0f);
			canvas.Fill(bar, Solid(kSky), 0.45f);
			canvas.Fill(Ring(bar, 2.5f), Solid(kSkyLight), 0.9f);
			// A small orange marker at the left end of the highlighted row.
			canvas.Fill(RoundedBox(l + 10.0f, t + 10.0f, l + 18.0f, b - 10.0f, 4.0f), Solid(kOrange));
			return;
		}
		// An open dropdown ("active") is painted as a pressed field. "focused" becomes Focused,
		// and "normal" becomes Normal.
		const Look look = ("active" == state) ? Look::Pressed : LookOf(state);
		PaintField(canvas, l, t, r, b, 16.0f, look);
		// The drop button at the right end: an orange (blue when focused, deep blue when open) cap with a chevron.
		const float capLeft = r - (b - t) * 1.05f;
		const Shape field = Grow(RoundedBox(l, t, r, b, 16.0f), -kOutline);
		// Keeps the part of the field right of capLeft, so the cap follows the field's rounded
		// right end.
		const Shape cap = Intersection(field, [capLeft](float x, float) { return capLeft - x; });
		const Colors colors = PlateColors(("active" == state) ? Look::Pressed : look);
		canvas.Fill(cap, VerticalGradient(colors.top, t, colors.bottom, b));
		canvas.Fill(Capsule(capLeft, t + 4.0f, capLeft, b - 4.0f, 1.5f), Solid(kInk), 0.8f);
		// When open, the chevron drops 2 px, as if the cap were pushed in.
		const float cx = (capLeft + r) * 0.5f, cy = (t + b) * 0.5f + (("active" == state) ? 2.0f : 0.0f);
		const Shape arrow = ("active" == state) ? Moved(Chevron(cx, cy, 11.0f, 3.5f), 0.0f, 0.0f) : Chevron(cx, cy, 11.0f, 3.5f);
		canvas.Fill(Grow(arrow, 2.5f), Solid(kInk));
		canvas.Fill(arrow, Solid((Look::Disabled == look) ? kSlate : kCream));
	}

	void PaintTextbox(Canvas& canvas, const std::string& state)
	{
		const float w = static_cast<float>(canvas.GetWidth()), h = static_cast<float>(canvas.GetHeight());
		// The textbox uses the same remapping as the dropdown: typing is Pressed, and "focused" is
		// lit as Focused.
		const Look look = ("active" == state) ? Look::Pressed : LookOf(state);
		PaintField(canvas, kHaloRoom, kHaloRoom, w - kHaloRoom, h - kHaloRoom, 16.0f, look);
		if ("active" == state)
		{
			// Typing: an orange underline that says the keys go here.
			canvas.Fill(RoundedBox(24.0f, h - kHaloRoom - 16.0f, w - 24.0f, h - kHaloRoom - 11.0f, 2.5f), Solid(kOrange));
		}
	}

	void PaintIconButton(Canvas& canvas, Look look)
	{
		const float s = static_cast<float>(canvas.GetWidth());
		// The circle leaves the halo room plus one pixel, so a 64 px frame gives a radius of 26.
		const Shape outer = Circle(s * 0.5f, s * 0.5f, s * 0.5f - kHaloRoom - 1.0f);
		const Colors colors = PlateColors(look);
		if (Look::Focused == look)
		{
			PaintFocusHalo(canvas, outer);
		}
		canvas.Glow(Moved(outer, 0.0f, 3.0f), kInk, 4.0f, 0.35f);
		FillOutline(canvas, outer, look, colors);
		const Shape body = Grow(outer, -5.0f);
		canvas.Fill(body, VerticalGradient(colors.top, kHaloRoom, colors.bottom, s - kHaloRoom));
		// The same 5 px bottom lip as the plates, here following the circle.
		canvas.Fill(Subtract(body, Moved(body, 0.0f, -5.0f)), Solid(Shade(colors.bottom, 0.7f)), 0.6f);
		canvas.Fill(Intersection(Grow(body, -4.0f), [s](float, float y) { return y - s * 0.48f; }),
			VerticalGradient(WithAlpha(kWhite, 0.5f), 0.0f, WithAlpha(kWhite, 0.08f), s * 0.48f));
	}

	void PaintBackArrow(Canvas& canvas)
	{
		const float s = static_cast<float>(canvas.GetWidth());
		// A triangle head pointing left, joined to a rounded shaft that overlaps it.
		const Shape arrow = Union(Polygon({ { s * 0.14f, s * 0.5f }, { s * 0.5f, s * 0.18f }, { s * 0.5f, s * 0.82f } }),
			RoundedBox(s * 0.42f, s * 0.38f, s * 0.86f, s * 0.62f, 4.0f));
		// Shrinking the shape by 3 px and growing it back rounds its sharp outer corners, such as
		// the triangle's tips, while keeping its size.
		const Shape rounded = Grow(Grow(arrow, -3.0f), 3.0f);
		canvas.Glow(Moved(rounded, 0.0f, 2.0f), kInk, 3.0f, 0.5f);
		canvas.Fill(Grow(rounded, 3.5f), Solid(kInk));
		canvas.Fill(rounded, VerticalGradient(kWhite, s * 0.2f, kCream, s * 0.8f));
	}

	// The nine pieces of the panel, cut from one painted panel so they join seamlessly: corners of 40, edges
	// and centre of 24 that stretch.
	void PaintNinePiece(Canvas& canvas, int index)
	{
		// The whole panel is 40 + 24 + 40 = 104 px square, and the pieces are cut from it.
		const int corner = 40, middle = 24;
		const int size = corner * 2 + middle;
		Canvas panel(size, size);
		const Shape outer = RoundedBox(0.0f, 0.0f, static_cast<float>(size), static_cast<float>(size), 26.0f);
		panel.Fill(outer, Solid(kInk));
		panel.Fill(Grow(outer, -3.0f), Solid(kSkyLight));
		panel.Fill(Grow(outer, -7.0f), Solid(kNavy));
		const Shape inner = Grow(outer, -10.0f);
		panel.Fill(inner, Solid(kPanel));
		// A lighter rim just inside the border, even along every edge so the stretched pieces stay clean.
		panel.Fill(Ring(Grow(outer, -14.0f), 1.5f), Solid(kSky), 0.35f);
		// The index runs across rows. For example, index 5 is column 2, row 1, which is cut from x
		// = 64, y = 40.
		const int column = index % 3, row = index / 3;
		const int x = (0 == column) ? 0 : (1 == column) ? corner
														: corner + middle;
		const int y = (0 == row) ? 0 : (1 == row) ? corner
												  : corner + middle;
		// The piece taken has the canvas's own size, starting at that offset. The frame therefore
		// has to be 40 wide in a corner column and 24 wide in the middle one, and the same for the
		// height, or the piece will hold the wrong part of the panel.
		canvas.Draw(panel.Crop(x, y, canvas.GetWidth(), canvas.GetHeight()), 0, 0);
	}

	void PaintSpinner(Canvas& canvas)
	{
		const float s = static_cast<float>(canvas.GetWidth());
		const float c = s * 0.5f;
		// Ten beads round a ring, fading behind the leading orange one: turned, it reads as a chasing light.
		for (int bead = 0; bead < 10; ++bead)
		{
			// Bead 0 sits at angle zero, to the right of the centre. With y growing downward, each
			// next bead is 36° further clockwise on a ring of radius 0.36 s.
			const float angle = static_cast<float>(bead) / 10.0f * 6.2831853f;
			const float x = c + std::cos(angle) * s * 0.36f, y = c + std::sin(angle) * s * 0.36f;
			// The fade goes from 1 at bead 0 to 0.1 at bead 9. It shrinks the radius from 0.095 s
			// to 0.05 s, which is about 6.1 px down to 3.5 px for s = 64, and also lowers the
			// opacity.
			const float fade = 1.0f - bead / 10.0f;
			const Shape dot = Circle(x, y, s * (0.045f + 0.05f * fade));
			canvas.Fill(Grow(dot, 1.5f), Solid(kInk), 0.35f + 0.65f * fade);
			// The Mix weight is 1 for bead 0, 0.5 for bead 1 and 0 for the others, so only the
			// leading pair carries orange.
			canvas.Fill(dot, Solid(Mix(kSkyLight, kOrange, (bead < 2) ? 1.0f - bead * 0.5f : 0.0f)), 0.3f + 0.7f * fade);
		}
	}
}

void MenuArt::PaintPlate(Canvas& canvas, float left, float top, float right, float bottom, float radius, Look look, bool hasStripes)
{
	const Shape outer = RoundedBox(left, top, right, bottom, radius);
	const Colors colors = PlateColors(look);
	if (Look::Focused == look)
	{
		PaintFocusHalo(canvas, outer);
	}
	// A pressed plate moves its gradient's start 2 px down and drops the shadow below, so it reads
	// as pushed flat.
	const float press = (Look::Pressed == look) ? 2.0f : 0.0f;
	if (Look::Pressed != look)
	{
		canvas.Glow(Moved(outer, 0.0f, 3.0f), kInk, 4.0f, 0.35f);
	}
	FillOutline(canvas, outer, look, colors);
	const Shape body = Grow(outer, -kOutline);
	canvas.Fill(body, VerticalGradient(colors.top, top + press, colors.bottom, bottom));
	if (Look::Disabled == look)
	{
		Hatch(canvas, body, kSlateDark, 0.45f);
		return;
	}
	if (Look::Pressed == look)
	{
		// Sunk: the top edge in shadow, no gloss.
		canvas.Fill(Subtract(body, Moved(body, 0.0f, 7.0f)), Solid(kInk), 0.45f);
		return;
	}
	canvas.Fill(Subtract(body, Moved(body, 0.0f, -6.0f)), Solid(Shade(colors.bottom, 0.7f)), 0.6f);
	const float middle = (top + bottom) * 0.5f;
	canvas.Fill(Intersection(Grow(body, -3.0f), [middle](float, float y) { return y - middle; }),
		VerticalGradient(WithAlpha(kWhite, 0.45f), top, WithAlpha(kWhite, 0.08f), middle));
	if (true == hasStripes)
	{
		// The stripes end at the inner edge of the right rim.
		SpeedStripes(canvas, body, right - kOutline, top, bottom, kWhite, 0.25f);
	}
}

void MenuArt::PaintField(Canvas& canvas, float left, float top, float right, float bottom, float radius, Look look)
{
	const Shape outer = RoundedBox(left, top, right, bottom, radius);
	// These starting values are the Normal look. The switch only replaces them for the other
	// looks.
	Rgba rim = kSlate, fillTop = FromArgb(0xFF101B31), fillBottom = FromArgb(0xFF1D2F52);
	switch (look)
	{
	case Look::Focused:
		rim = kWhite;
		fillTop = FromArgb(0xFF1C4C86);
		fillBottom = FromArgb(0xFF2F7BC4);
		break;
	case Look::Pressed:
		rim = kOrange;
		fillTop = FromArgb(0xFF0B1426);
		fillBottom = FromArgb(0xFF2A5A96);
		break;
	case Look::Disabled:
		rim = kSlateDark;
		fillTop = FromArgb(0xFF3A4358);
		fillBottom = FromArgb(0xFF4A5468);
		break;
	case Look::Normal:
	default: break;
	}
	if (Look::Focused == look)
	{
		PaintFocusHalo(canvas, outer);
	}
	// The ink fill under the rim shows as a 1.5 px dark line around the field.
	canvas.Fill(outer, Solid(kInk));
	canvas.Fill(Grow(outer, -1.5f), Solid(rim));
	if (Look::Pressed == look)
	{
		// Held or typing: the warm rim doubled inside, so the field plainly has the keys.
		canvas.Fill(Ring(Grow(outer, -kOutline - 2.0f), 2.0f), Solid(kOrangeLight), 0.8f);
	}
	// Normal fields have a 4 px rim. The other looks take one pixel more, so their brighter rim
	// reads thicker.
	const Shape body = Grow(outer, (Look::Normal == look) ? -kOutline : -kOutline - 1.0f);
	canvas.Fill(body, VerticalGradient(fillTop, top, fillBottom, bottom));
	// Inner shadow along the top: a field is sunk into the panel, a plate stands on it.
	canvas.Fill(Subtract(body, Moved(body, 0.0f, 5.0f)), Solid(kInk), 0.5f);
	if (Look::Disabled == look)
	{
		Hatch(canvas, body, kSlateDark, 0.5f);
	}
}

bool MenuArt::PaintWidgetFrame(const std::string& name, Canvas& canvas, const ArtFont&)
{
	// Only the three states listed are known. "button_active" is drawn as focused, and any other
	// "button_" name falls through to the later checks.
	const std::map<std::string, Look> buttons = { { "button_normal", Look::Normal }, { "button_active", Look::Focused },
		{ "button_disabled", Look::Disabled } };
	if (0 != buttons.count(name))
	{
		PaintButton(canvas, buttons.at(name));
		return true;
	}
	const std::map<std::string, Look> mainButtons = { { "main_button_normal", Look::Normal }, { "main_button_active", Look::Focused },
		{ "main_button_disabled", Look::Disabled } };
	if (0 != mainButtons.count(name))
	{
		PaintMainButton(canvas, mainButtons.at(name));
		return true;
	}
	if ("tab_normal_closed" == name || "tab_focused" == name || "tab_normal_opened" == name || "tab_disabled" == name)
	{
		PaintTab(canvas, name);
		return true;
	}
	// Checked in this order, and the first prefix that matches decides the result.
	// "slider_handle_" has to come before "slider_", or handle names would be taken as slider
	// names. A matching prefix with an unlisted state returns false at once.
	const struct
	{
		const char* prefix;
		void (*paint)(Canvas&, Look);
	} stated[] = { { "checkbox_", PaintCheckbox }, { "checkmark_", PaintCheckmark }, { "slider_handle_", PaintSliderHandle },
		{ "slider_", PaintSlider }, { "icon_button_", PaintIconButton } };
	for (const auto& family : stated)
	{
		const std::string prefix = family.prefix;
		if (0 == name.compare(0, prefix.size(), prefix))
		{
			const std::string state = name.substr(prefix.size());
			// Only "normal", "active" and "disabled" are accepted here, and "active" is painted as
			// Focused.
			if ("normal" != state && "active" != state && "disabled" != state)
			{
				return false;
			}
			family.paint(canvas, LookOf(state));
			return true;
		}
	}
	if (0 == name.compare(0, 9, "dropdown_"))
	{
		const std::string state = name.substr(9);
		// Comparing a std::string with a char pointer compares the text. The state must match one
		// of these exactly.
		for (const char* known : { "normal", "focused", "active", "disabled", "item", "final_item", "selected_item" })
		{
			if (known == state)
			{
				PaintDropdown(canvas, state);
				return true;
			}
		}
		return false;
	}
	if (0 == name.compare(0, 8, "textbox_"))
	{
		const std::string state = name.substr(8);
		for (const char* known : { "normal", "focused", "active", "disabled" })
		{
			if (known == state)
			{
				PaintTextbox(canvas, state);
				return true;
			}
		}
		return false;
	}
	if ("icon_back" == name)
	{
		PaintBackArrow(canvas);
		return true;
	}
	// Accepts exactly "nine0" to "nine8", and the digit becomes the piece index.
	if (5 == name.size() && 0 == name.compare(0, 4, "nine") && name[4] >= '0' && name[4] <= '8')
	{
		PaintNinePiece(canvas, name[4] - '0');
		return true;
	}
	if ("spinner" == name)
	{
		PaintSpinner(canvas);
		return true;
	}
	// An unknown name paints nothing and returns false.
	return false;
}
