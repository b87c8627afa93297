// The frames of "game_icons_sheet" (track status badges, medals, the timer, the panel buttons' icons), the
// two frames of "alpha_notice_sheet" besides the notice, the notice itself, and the race's life icons.

#include "menu_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
	using namespace MenuArt;

	const float kPi = 3.14159265f;

	// The three tones of a medal: light for the top of the gradient, dark for the bottom, rim for
	// the band under the outline and around the star.
	struct Metal
	{
		Rgba light;
		Rgba dark;
		Rgba rim;
	};

	const Metal kGold = { FromArgb(0xFFFFE27A), FromArgb(0xFFE0A21C), FromArgb(0xFF8A5A06) };
	const Metal kSilver = { FromArgb(0xFFF4F7FB), FromArgb(0xFFA9B4C4), FromArgb(0xFF56606F) };
	const Metal kBronze = { FromArgb(0xFFF3B47E), FromArgb(0xFFB0642C), FromArgb(0xFF5E2E0E) };

	// Ten corners alternate between the outer and inner radius, 36 degrees apart. The default turn
	// of -π/2 puts the first point straight up, since y grows downward.
	Shape Star(float cx, float cy, float outer, float inner, float turn = -kPi * 0.5f)
	{
		std::vector<std::pair<float, float>> points;
		for (int corner = 0; corner < 10; ++corner)
		{
			const float radius = (0 == corner % 2) ? outer : inner;
			const float angle = turn + corner * kPi / 5.0f;
			points.emplace_back(cx + std::cos(angle) * radius, cy + std::sin(angle) * radius);
		}
		return Polygon(points);
	}

	// A badge disc: ink outline, the fill's gradient, a gloss cap.
	Shape PaintDisc(Canvas& canvas, float cx, float cy, float radius, const Rgba& light, const Rgba& dark, const Rgba& rim)
	{
		// Order matters: the shadow goes 3 px down first. The full disc is ink, the rim starts 4
		// px in and the body 8 px in, which leaves a 4 px ink band and a 4 px rim band.
		const Shape outer = Circle(cx, cy, radius);
		canvas.Glow(Moved(outer, 0.0f, 3.0f), kInk, 5.0f, 0.4f);
		canvas.Fill(outer, Solid(kInk));
		canvas.Fill(Grow(outer, -4.0f), Solid(rim));
		const Shape body = Grow(outer, -8.0f);
		canvas.Fill(body, VerticalGradient(light, cy - radius, dark, cy + radius));
		// The gloss circle sits up and left, and is clipped to the body shrunk by 3 px so it never
		// touches the rim.
		canvas.Fill(Intersection(Grow(body, -3.0f), Circle(cx - radius * 0.1f, cy - radius * 0.55f, radius * 0.75f)), Solid(kWhite), 0.22f);
		// Returns the body so callers can clip to it; the chequered flag does.
		return body;
	}

	void PaintMedal(Canvas& canvas, const Metal& metal)
	{
		// The painters scale from the width alone.
		const float s = static_cast<float>(canvas.GetWidth());
		// Ribbon tails behind the disc, in the barrier colours.
		const Shape left = Polygon({ { s * 0.30f, s * 0.50f }, { s * 0.46f, s * 0.56f }, { s * 0.36f, s * 0.97f }, { s * 0.27f, s * 0.86f }, { s * 0.16f, s * 0.92f } });
		const Shape right = Polygon({ { s * 0.70f, s * 0.50f }, { s * 0.54f, s * 0.56f }, { s * 0.64f, s * 0.97f }, { s * 0.73f, s * 0.86f }, { s * 0.84f, s * 0.92f } });
		// A single ink fill of both tails, grown by 3 px, outlines them before they are coloured.
		canvas.Fill(Grow(Union(left, right), 3.0f), Solid(kInk));
		canvas.Fill(left, Solid(kBarrierBlue));
		canvas.Fill(right, Solid(kCarRed));
		PaintDisc(canvas, s * 0.5f, s * 0.44f, s * 0.38f, metal.light, metal.dark, metal.rim);
		const Shape star = Grow(Grow(Star(s * 0.5f, s * 0.45f, s * 0.22f, s * 0.095f), -1.5f), 1.5f);
		canvas.Fill(Grow(star, 3.0f), Solid(metal.rim));
		canvas.Fill(star, VerticalGradient(Mix(metal.light, kWhite, 0.6f), s * 0.25f, metal.light, s * 0.65f));
	}

	Shape Padlock(float s, bool isOpen)
	{
		const Shape body = RoundedBox(s * 0.3f, s * 0.46f, s * 0.7f, s * 0.76f, s * 0.06f);
		// When open, the shackle moves right by 0.12 s and up to 0.36 s. Its right leg then ends
		// only 0.04 s below its top, so it looks lifted out of the body.
		const float shackleX = s * 0.5f + (isOpen ? s * 0.12f : 0.0f), shackleY = isOpen ? s * 0.36f : s * 0.44f;
		const Shape legs = Union(Capsule(shackleX - s * 0.13f, shackleY, shackleX - s * 0.13f, s * 0.5f, s * 0.0325f),
			Capsule(shackleX + s * 0.13f, shackleY, shackleX + s * 0.13f, isOpen ? shackleY + s * 0.04f : s * 0.5f, s * 0.0325f));
		// The half-plane y - shackleY is negative above the shackle centre, so intersecting it
		// with the ring keeps the arch. The legs carry the arch down into the body at 0.5 s.
		return Union(body, Union(Intersection(Ring(Circle(shackleX, shackleY, s * 0.13f), s * 0.065f), [shackleY](float, float y) { return y - shackleY; }), legs));
	}

	void PaintScoreBadge(Canvas& canvas, const std::string& name)
	{
		const float s = static_cast<float>(canvas.GetWidth());
		if ("score_golden" == name || "score_silver" == name || "score_bronze" == name)
		{
			PaintMedal(canvas, ("score_golden" == name) ? kGold : ("score_silver" == name) ? kSilver
																						   : kBronze);
			return;
		}
		if ("score_locked" == name)
		{
			PaintDisc(canvas, s * 0.5f, s * 0.5f, s * 0.42f, FromArgb(0xFF7C879C), FromArgb(0xFF4A5468), FromArgb(0xFF2A3142));
			const Shape lock = Padlock(s, false);
			canvas.Fill(Grow(lock, 3.0f), Solid(kInk));
			canvas.Fill(lock, VerticalGradient(kCream, s * 0.3f, FromArgb(0xFFC7CFDD), s * 0.76f));
			canvas.Fill(Circle(s * 0.5f, s * 0.6f, s * 0.035f), Solid(kInk));
			return;
		}
		if ("score_unlocked" == name)
		{
			PaintDisc(canvas, s * 0.5f, s * 0.5f, s * 0.42f, kSkyLight, kSkyDark, kNavy);
			const Shape lock = Padlock(s, true);
			canvas.Fill(Grow(lock, 3.0f), Solid(kInk));
			canvas.Fill(lock, VerticalGradient(kWhite, s * 0.3f, kCream, s * 0.76f));
			canvas.Fill(Circle(s * 0.5f, s * 0.6f, s * 0.035f), Solid(kSkyDark));
			return;
		}
		// Finished without a medal: a chequered flag on navy.
		const Shape disc = PaintDisc(canvas, s * 0.5f, s * 0.5f, s * 0.42f, FromArgb(0xFF2B4A7C), kNavy, FromArgb(0xFF6CA85D));
		const float l = s * 0.34f, t = s * 0.3f, cell = s * 0.075f;
		const Shape pole = Capsule(l, t - s * 0.02f, l, s * 0.76f, s * 0.025f);
		canvas.Fill(Grow(pole, 2.0f), Solid(kInk));
		canvas.Fill(pole, Solid(kCream));
		for (int row = 0; row < 4; ++row)
		{
			for (int column = 0; column < 5; ++column)
			{
				// Each column is lifted by sin(column · 0.9) · 0.02 s to make the flag wave.
				// Column 1 rises about 0.016 s, while column 0 stays put.
				const float x = l + s * 0.03f + column * cell, y = t + row * cell + std::sin(column * 0.9f) * s * 0.02f;
				const Shape square = Polygon({ { x, y }, { x + cell, y }, { x + cell, y + cell }, { x, y + cell } });
				canvas.Fill(Intersection(disc, square), Solid((0 == (row + column) % 2) ? kWhite : kInk));
			}
		}
	}

	void PaintTimer(Canvas& canvas)
	{
		const float s = static_cast<float>(canvas.GetWidth());
		// The dial sits below the middle to leave room for the crown, from 0.05 s to 0.2 s.
		const float cx = s * 0.5f, cy = s * 0.56f, radius = s * 0.38f;
		// Crown and side button first, so the case covers their roots.
		const Shape crown = Union(RoundedBox(cx - s * 0.08f, s * 0.05f, cx + s * 0.08f, s * 0.13f, s * 0.025f),
			RoundedBox(cx - s * 0.035f, s * 0.1f, cx + s * 0.035f, s * 0.2f, s * 0.01f));
		const Shape side = Capsule(cx + radius * 0.78f, cy - radius * 0.78f, cx + radius * 0.95f, cy - radius * 0.95f, s * 0.045f);
		canvas.Fill(Grow(Union(crown, side), 6.0f), Solid(kInk));
		canvas.Fill(Union(crown, side), VerticalGradient(kOrangeLight, 0.0f, kOrangeDark, s * 0.3f));
		const Shape outer = Circle(cx, cy, radius);
		canvas.Glow(Moved(outer, 0.0f, 6.0f), kInk, 10.0f, 0.4f);
		canvas.Fill(Grow(outer, 6.0f), Solid(kInk));
		canvas.Fill(outer, VerticalGradient(kOrangeLight, cy - radius, kOrangeDark, cy + radius));
		const Shape face = Circle(cx, cy, radius * 0.8f);
		canvas.Fill(Grow(face, 5.0f), Solid(kInk));
		canvas.Fill(face, VerticalGradient(kWhite, cy - radius, kCream, cy + radius));
		for (int tick = 0; tick < 12; ++tick)
		{
			// Ticks are 30 degrees apart. Ticks 0, 3, 6 and 9 start further in, at 0.6 of the
			// radius, and are thicker.
			const float angle = tick * kPi / 6.0f;
			const float inner = (0 == tick % 3) ? 0.6f : 0.68f;
			canvas.Fill(Capsule(cx + std::cos(angle) * radius * inner, cy + std::sin(angle) * radius * inner, cx + std::cos(angle) * radius * 0.74f,
							cy + std::sin(angle) * radius * 0.74f, (0 == tick % 3) ? s * 0.016f : s * 0.01f),
				Solid(kNavy));
		}
		// A lap of the dial swept in blue up to the hand.
		const float handAngle = kPi * 0.2f;
		const Shape sweep = [=](float x, float y) {
			// With y downward, atan2 grows clockwise; adding π/2 measures from twelve o'clock, and
			// the wrap keeps the angle in [0, 2π).
			float angle = std::atan2(y - cy, x - cx) + kPi * 0.5f;
			if (angle < 0.0f)
			{
				angle += 2.0f * kPi;
			}
			// The hand at 0.2π from three o'clock lies at 0.7π from twelve, so within is negative
			// from twelve clockwise up to the hand. Straight down gives π − 0.7π > 0, which is
			// outside.
			const float within = angle - (handAngle + kPi * 0.5f);
			// The angle is scaled by 0.3 of the radius to read roughly as pixels, and the max
			// keeps only the part of the wedge inside 0.55 of the radius.
			return std::max(std::hypot(x - cx, y - cy) - radius * 0.55f, within * radius * 0.3f);
		};
		canvas.Fill(sweep, Solid(kSky), 0.55f);
		// The red hand points along handAngle, the navy one straight up to twelve, and the hub
		// covers where both meet.
		canvas.Fill(Capsule(cx, cy, cx + std::cos(handAngle) * radius * 0.62f, cy + std::sin(handAngle) * radius * 0.62f, s * 0.022f), Solid(kCarRed));
		canvas.Fill(Capsule(cx, cy, cx, cy - radius * 0.5f, s * 0.02f), Solid(kNavy));
		canvas.Fill(Circle(cx, cy, s * 0.04f), Solid(kNavy));
	}

	// The icons of the pause and results buttons: cream glyphs with an ink outline, to sit on any face.
	void PaintGlyph(Canvas& canvas, const Shape& glyph)
	{
		const float s = static_cast<float>(canvas.GetWidth());
		// Shadow 3 px down, then a 5 px ink outline, then a gradient from 0.15 s to 0.85 s.
		canvas.Glow(Moved(glyph, 0.0f, 3.0f), kInk, 4.0f, 0.45f);
		canvas.Fill(Grow(glyph, 5.0f), Solid(kInk));
		canvas.Fill(glyph, VerticalGradient(kWhite, s * 0.15f, kCream, s * 0.85f));
	}

	Shape Gear(float cx, float cy, float outer, float inner, float hole, int teeth)
	{
		Shape gear = Circle(cx, cy, inner);
		// A tooth is half the pitch along the inner circle: 8 teeth on 0.28 s gives about 0.11 s.
		// Each tooth is a box from the centre to the outer radius, turned about the centre, and
		// its inner part hides under the body.
		const float toothWidth = inner * 2.0f * kPi / teeth * 0.5f;
		for (int tooth = 0; tooth < teeth; ++tooth)
		{
			const Shape upright = RoundedBox(cx - toothWidth * 0.5f, cy - outer, cx + toothWidth * 0.5f, cy, toothWidth * 0.2f);
			gear = Union(gear, Turned(upright, cx, cy, tooth * 2.0f * kPi / teeth));
		}
		return Subtract(gear, Circle(cx, cy, hole));
	}

	void PaintButtonIcon(Canvas& canvas, const std::string& name)
	{
		const float s = static_cast<float>(canvas.GetWidth());
		if ("play" == name)
		{
			// The triangle is shrunk by 1 px before the outline is added.
			PaintGlyph(canvas, Grow(Polygon({ { s * 0.3f, s * 0.2f }, { s * 0.82f, s * 0.5f }, { s * 0.3f, s * 0.8f } }), -1.0f));
		}
		else if ("next" == name)
		{
			const Shape first = Polygon({ { s * 0.14f, s * 0.22f }, { s * 0.5f, s * 0.5f }, { s * 0.14f, s * 0.78f } });
			const Shape second = Polygon({ { s * 0.46f, s * 0.22f }, { s * 0.82f, s * 0.5f }, { s * 0.46f, s * 0.78f } });
			// The bar's corner radius is a fixed 3 px, not scaled.
			PaintGlyph(canvas, Union(Union(first, second), RoundedBox(s * 0.8f, s * 0.22f, s * 0.9f, s * 0.78f, 3.0f)));
		}
		else if ("restart" == name)
		{
			const float cx = s * 0.5f, cy = s * 0.53f, radius = s * 0.28f;
			// The triangle runs from the centre out past the upper right and cuts a gap in the
			// ring. The arrowhead points right, centred on the top of the ring.
			const Shape arc = Subtract(Ring(Circle(cx, cy, radius), s * 0.12f),
				Polygon({ { cx, cy }, { cx + s, cy - s * 0.9f }, { cx + s * 0.05f, cy - s } }));
			const Shape head = Polygon({ { cx + s * 0.02f, cy - radius - s * 0.17f }, { cx + s * 0.22f, cy - radius }, { cx + s * 0.02f, cy - radius + s * 0.17f } });
			PaintGlyph(canvas, Union(arc, head));
		}
		else
		{
			// PaintIconFrame sends only "settings" here.
			PaintGlyph(canvas, Gear(s * 0.5f, s * 0.5f, s * 0.38f, s * 0.28f, s * 0.12f, 8));
		}
	}

	void PaintAlphaNotice(Canvas& canvas, const ArtFont& font)
	{
		const float w = static_cast<float>(canvas.GetWidth()), h = static_cast<float>(canvas.GetHeight());
		// The card is inset 6 px so the glow fits. The ink, sky and navy bands are 3, 4 and 3 px
		// wide, and the panel gradient starts 10 px in.
		const Shape card = RoundedBox(6.0f, 6.0f, w - 6.0f, h - 6.0f, 30.0f);
		canvas.Glow(card, kInk, 6.0f, 0.6f);
		canvas.Fill(card, Solid(kInk));
		canvas.Fill(Grow(card, -3.0f), Solid(kSkyLight));
		canvas.Fill(Grow(card, -7.0f), Solid(kNavy));
		const Shape inner = Grow(card, -10.0f);
		canvas.Fill(inner, VerticalGradient(Shade(kPanel, 1.2f), 0.0f, kPanelDeep, h));
		// A banner of barrier blocks across the head of the card.
		const Shape band = Intersection(inner, [](float, float y) { return std::max(18.0f - y, y - 58.0f); });
		// Stripes are 40 px wide, shifted by 3: x from 0 to 36 is blue, then white up to 76.
		canvas.Fill(band, [](float x, float) { return (0 == static_cast<int>(std::floor((x + 3.0f) / 40.0f)) % 2) ? kBarrierBlue : kWhite; });
		canvas.Fill(Intersection(inner, [](float, float y) { return std::fabs(y - 58.0f) - 2.0f; }), Solid(kInk));

		// Text is centred at w/2 with its baseline at y, over an ink shadow 3 px down at 0.8
		// opacity.
		auto text = [&](const std::string& line, float size, float y, const Rgba& color) {
			const TextShape shape = font.Line(line, size, w * 0.5f, y, Align::Center);
			canvas.Fill(Moved(shape.shape, 0.0f, 3.0f), Solid(kInk), 0.8f);
			canvas.Fill(shape.shape, Solid(color));
		};
		// The gradient runs from 100 down to the baseline at 138, over the capitals.
		const TextShape title = font.Line("EARLY ACCESS", 50.0f, w * 0.5f, 138.0f, Align::Center, 0.18f, 1.0f);
		canvas.Fill(Grow(title.shape, 5.0f), Solid(kInk));
		canvas.Fill(title.shape, VerticalGradient(kOrangeLight, 100.0f, kOrangeDark, 138.0f));
		text("This is an alpha version of", 27.0f, 210.0f, kCream);
		text("Skidrift, still in the garage.", 27.0f, 246.0f, kCream);
		text("Tracks, times and looks", 27.0f, 300.0f, kSkyLight);
		text("may change from version", 27.0f, 336.0f, kSkyLight);
		text("to version.", 27.0f, 372.0f, kSkyLight);
		text("Thanks for racing with us!", 27.0f, 432.0f, kOrangeLight);

		// The drawn confirm button, where the title looks for the click: (133, 499) to (375, 575).
		PaintPlate(canvas, 133.0f, 499.0f, 375.0f, 575.0f, 22.0f, Look::Focused, false);
		// The label is centred at 254, the middle of 133 and 375. Its shadow sits 2 px right and 3
		// px down.
		const TextShape label = font.Line("OK!", 40.0f, 254.0f, 552.0f, Align::Center, 0.12f);
		canvas.Fill(Moved(label.shape, 2.0f, 3.0f), Solid(FromArgb(0xFF3F86AC)));
		canvas.Fill(label.shape, Solid(kCream));
		text("or press Enter or Space", 20.0f, 600.0f, kSlate);
	}

	void PaintDeveloperLive(Canvas& canvas, const ArtFont& font)
	{
		const float w = static_cast<float>(canvas.GetWidth()), h = static_cast<float>(canvas.GetHeight());
		const Shape plate = RoundedBox(4.0f, 4.0f, w - 4.0f, h - 4.0f, 18.0f);
		canvas.Glow(Moved(plate, 0.0f, 3.0f), kInk, 4.0f, 0.4f);
		canvas.Fill(plate, Solid(kInk));
		canvas.Fill(Grow(plate, -3.0f), Solid(kCarRed));
		canvas.Fill(Grow(plate, -6.0f), VerticalGradient(kPanel, 0.0f, kPanelDeep, h));
		// Negative left of x = 118, so only the left end of the plate is red, under "LIVE" centred
		// at 64.
		const Shape tag = Intersection(Grow(plate, -6.0f), [](float x, float) { return x - 118.0f; });
		canvas.Fill(tag, VerticalGradient(FromArgb(0xFFF0474C), 0.0f, kCarRed, h));
		const TextShape live = font.Line("LIVE", 34.0f, 64.0f, h * 0.5f + 12.0f, Align::Center, 0.15f, 1.0f);
		canvas.Fill(Moved(live.shape, 0.0f, 2.0f), Solid(kInk), 0.7f);
		canvas.Fill(live.shape, Solid(kWhite));
		// Caption and hint start 16 px past the tag. Their baselines sit 3 px above and 21 px
		// below the middle.
		const TextShape caption = font.Line("The developer is live", 22.0f, 134.0f, h * 0.5f - 3.0f, Align::Left);
		canvas.Fill(caption.shape, Solid(kCream));
		const TextShape hint = font.Line("Click to watch the stream", 17.0f, 134.0f, h * 0.5f + 21.0f, Align::Left);
		canvas.Fill(hint.shape, Solid(kSkyLight));
		// The socket the blinking dot lights: the dot is drawn over the banner's lower right corner.
		const Shape socket = Circle(w - 14.0f, h - 14.0f, 11.0f);
		// The socket's centre is 14 px from each edge and its radius with the outline is 13 px, so
		// it stops 1 px short of the edges.
		canvas.Fill(Grow(socket, 2.0f), Solid(kInk));
		canvas.Fill(socket, Solid(FromArgb(0xFF3A1014)));
	}

	void PaintLiveDot(Canvas& canvas)
	{
		const float s = static_cast<float>(canvas.GetWidth());
		const Shape dot = Circle(s * 0.5f, s * 0.5f, s * 0.3f);
		// The glow reaches 0.2 s beyond the dot.
		canvas.Glow(dot, FromArgb(0xFFFF5A5F), s * 0.2f, 0.7f);
		canvas.Fill(Grow(dot, 2.0f), Solid(kInk));
		canvas.Fill(dot, VerticalGradient(FromArgb(0xFFFF8A8E), s * 0.2f, kCarRed, s * 0.8f));
	}
}

MenuArt::Shape MenuArt::CarSilhouette(float left, float ground, float length)
{
	// The race car's profile: long bonnet, fastback, the rear wing on its stands; x from the tail to the nose.
	const float u = length / 100.0f;
	// The body is given in car units (length/100) with y up from the ground; at() flips y for the
	// picture.
	auto at = [=](float x, float y) { return std::make_pair(left + x * u, ground - y * u); };
	const Shape body = Polygon({ at(1, 8), at(0, 20), at(9, 27), at(24, 29), at(39, 39.5f), at(56, 39.5f), at(71, 29), at(95, 23), at(100, 16),
		at(98, 7) });
	const Shape rounded = Grow(Grow(body, -2.0f * u), 2.0f * u);
	const Shape wing = Union(RoundedBox(left + 0.5f * u, ground - 35.5f * u, left + 15.0f * u, ground - 32.0f * u, 1.2f * u),
		Capsule(left + 8.0f * u, ground - 33.0f * u, left + 10.0f * u, ground - 26.0f * u, 1.0f * u));
	// The wheels have radius 10.5 u and centres 10.5 u up, so they rest on the ground.
	const Shape wheels = Union(Circle(left + 20.0f * u, ground - 10.5f * u, 10.5f * u), Circle(left + 80.0f * u, ground - 10.5f * u, 10.5f * u));
	return Union(Union(rounded, wing), wheels);
}

MenuArt::Shape MenuArt::CarGlass(float left, float ground, float length)
{
	const float u = length / 100.0f;
	auto at = [=](float x, float y) { return std::make_pair(left + x * u, ground - y * u); };
	// The window points sit 2 units under the roof line and inside the pillars, so the glass stays
	// within the body.
	return Polygon({ at(27, 29.5f), at(40, 37.5f), at(55, 37.5f), at(68, 29.5f) });
}

bool MenuArt::PaintIconFrame(const std::string& name, Canvas& canvas, const ArtFont&)
{
	for (const char* badge : { "score_locked", "score_unlocked", "score_finished", "score_bronze", "score_silver", "score_golden" })
	{
		// Comparing with a std::string compares the text, not the pointer.
		if (badge == name)
		{
			PaintScoreBadge(canvas, name);
			return true;
		}
	}
	if ("icon_timer" == name)
	{
		PaintTimer(canvas);
		return true;
	}
	if ("play" == name || "next" == name || "restart" == name || "settings" == name)
	{
		PaintButtonIcon(canvas, name);
		return true;
	}
	// False lets the caller try the other painters. The font goes unused here.
	return false;
}

bool MenuArt::PaintNoticeFrame(const std::string& name, Canvas& canvas, const ArtFont& font)
{
	if ("alpha_notice" == name)
	{
		PaintAlphaNotice(canvas, font);
		return true;
	}
	if ("developer_live" == name)
	{
		PaintDeveloperLive(canvas, font);
		return true;
	}
	if ("developer_live_dot" == name)
	{
		PaintLiveDot(canvas);
		return true;
	}
	return false;
}

MenuArt::Canvas MenuArt::PaintLifeIcon(bool isFull)
{
	const float s = 128.0f;
	Canvas canvas(128, 128);
	// A shield with the car on it: one hit the car can still take.
	const Shape shield = Grow(Polygon({ { s * 0.14f, s * 0.16f }, { s * 0.5f, s * 0.07f }, { s * 0.86f, s * 0.16f }, { s * 0.82f, s * 0.56f },
								  { s * 0.5f, s * 0.92f }, { s * 0.18f, s * 0.56f } }),
		-4.0f);
	const Shape outer = Grow(shield, 4.0f);
	// The car spans x from 0.22 s to 0.78 s, and its wheels rest at 0.62 s.
	const Shape car = CarSilhouette(s * 0.22f, s * 0.62f, s * 0.56f);
	if (true == isFull)
	{
		canvas.Glow(Moved(outer, 0.0f, 3.0f), kInk, 5.0f, 0.5f);
		canvas.Fill(Grow(outer, 4.0f), Solid(kInk));
		canvas.Fill(outer, Solid(kWhite));
		canvas.Fill(Grow(shield, -2.0f), VerticalGradient(FromArgb(0xFFFF5A5F), s * 0.1f, FromArgb(0xFFA8151B), s * 0.9f));
		// y - 0.42 s is negative above that line, so the gloss covers only the top of the shield.
		canvas.Fill(Intersection(Grow(shield, -6.0f), [s](float, float y) { return y - s * 0.42f; }), Solid(kWhite), 0.2f);
		canvas.Fill(Grow(car, 3.0f), Solid(kInk));
		canvas.Fill(car, Solid(kWhite));
	}
	else
	{
		// Spent: the same shield, hollow and dim, so the row keeps its rhythm.
		canvas.Fill(Grow(outer, 4.0f), Solid(kInk), 0.6f);
		canvas.Fill(outer, Solid(kSlate), 0.8f);
		canvas.Fill(Grow(shield, -2.0f), Solid(FromArgb(0xFF2A3142)), 0.85f);
		canvas.Fill(car, Solid(kSlateDark));
	}
	return canvas;
}
