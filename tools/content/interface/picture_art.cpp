// The menu pictures outside the sheets: the title picture (background and title art in one image), the card
// behind the player-name form, the maker's logo and the track picture of the level panels.

#include "menu_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
	using namespace MenuArt;

	const float kPi = 3.14159265f;
	// The background's size; PaintTitleSplash stacks the 500 rows of title art below it.
	const int kTitleWidth = 1920;
	const int kTitleHeight = 1080;
	// The row where sky ends and sea begins; the sky, sea, haze and headland are all placed from
	// it.
	const float kHorizon = 560.0f;

	// Smooth value noise, fixed seed, so every build paints the same picture.
	class Noise
	{
	public:
		// Fills a 256 by 256 table from an integer sequence driven by the seed. Each word is
		// divided by 4294967295, so values lie in 0 to 1. The same seed always gives the same
		// table.
		explicit Noise(uint32_t seed) :
			mValues(256 * 256)
		{
			uint32_t state = seed * 747796405u + 2891336453u;
			for (float& value : mValues)
			{
				state = state * 747796405u + 2891336453u;
				const uint32_t word = ((state >> ((state >> 28u) + 4u)) ^ state) * 277803737u;
				value = static_cast<float>((word >> 22u) ^ word) / 4294967295.0f;
			}
		}

		// Value noise: the four table values around (u, v) are blended with the smoothstep curve
		// 3t² − 2t³, which is continuous and flat at lattice points. For example, fx 0.5 gives sx
		// 0.5, and fx 0.25 gives 0.15625.
		float At(float u, float v) const
		{
			const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
			const float fx = u - x0, fy = v - y0;
			const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
			const float a = Value(x0, y0), b = Value(x0 + 1, y0), c = Value(x0, y0 + 1), d = Value(x0 + 1, y0 + 1);
			return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
		}

		// Each octave has 2.03 times the frequency and half the weight of the last. Dividing by
		// the total weight keeps the result in 0 to 1. For example, three octaves weigh 0.5, 0.25
		// and 0.125 over a total of 0.875.
		float Octaves(float u, float v, int octaves) const
		{
			float sum = 0.0f, weight = 0.5f, total = 0.0f;
			for (int octave = 0; octave < octaves; ++octave)
			{
				sum += At(u, v) * weight;
				total += weight;
				u *= 2.03f;
				v *= 2.03f;
				weight *= 0.5f;
			}
			return sum / total;
		}

	private:
		// Masking with 255 wraps coordinates, so the noise repeats every 256 units and negative
		// coordinates still land in the table.
		float Value(int x, int y) const { return mValues[static_cast<size_t>((y & 255) * 256 + (x & 255))]; }

		std::vector<float> mValues;
	};

	Shape Ellipse(float cx, float cy, float rx, float ry)
	{
		// Negative inside, zero on the rim. Scaling by the smaller radius makes values roughly
		// pixels near the rim.
		return [=](float x, float y) { return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0f) * std::min(rx, ry); };
	}

	void PaintSky(Canvas& canvas, const Noise& noise)
	{
		// Goes from the top colour to the middle colour over the upper 60% of the height down to
		// the horizon, then to the pale colour. The sun glow falls off exponentially from (760,
		// 380), to about 37% at 260 pixels. Bounds reach one row past the horizon to meet the sea.
		canvas.Fill([](float, float) { return -1.0f; }, [](float x, float y) {
				const Rgba top = FromArgb(0xFF2C6CC4), middle = FromArgb(0xFF79BDF0), low = FromArgb(0xFFD8F0FF);
				const float t = y / kHorizon;
				Rgba sky = (t < 0.6f) ? Mix(top, middle, t / 0.6f) : Mix(middle, low, (t - 0.6f) / 0.4f);
				const float sun = std::exp(-std::hypot(x - 760.0f, y - 380.0f) / 260.0f);
				return Mix(sky, FromArgb(0xFFFFF4D6), sun * 0.9f); },
			Bounds{ 0, 0, kTitleWidth, static_cast<int>(kHorizon) + 1 });
		// Clouds: noise above a threshold, flattened towards the horizon, lit from the sun's side.
		canvas.Fill([&noise](float x, float y) {
				// The shape is inside where n times band exceeds about 0.54 (0.62 / 1.15). band
				// peaks at y 250 and fades above and below it. squash raises the vertical
				// frequency towards the horizon, so clouds flatten there.
				const float squash = 1.0f + (y / kHorizon) * 2.5f;
				const float n = noise.Octaves(x / 420.0f, y * squash / 260.0f, 5);
				const float band = std::exp(-std::pow((y - 250.0f) / 190.0f, 2.0f));
				return (0.62f - n * band * 1.15f) * 40.0f; },
			[](float, float y) { return Mix(kWhite, FromArgb(0xFFB9D3EE), (y - 120.0f) / 400.0f); }, Bounds{ 0, 0, kTitleWidth, static_cast<int>(kHorizon) }, 0.85f);
	}

	void PaintSea(Canvas& canvas, const Noise& noise)
	{
		// kHorizon − y is negative below the horizon, so the sea fills every row under it. Bounds
		// start a row above to meet the sky.
		canvas.Fill([](float, float y) { return kHorizon - y; }, [&noise](float x, float y) {
				const float depth = (y - kHorizon) / (kTitleHeight - kHorizon);
				// depth runs from 0 at the horizon to 1 at the bottom. The power 0.6 moves most of
				// the darkening near the horizon.
				Rgba sea = Mix(FromArgb(0xFF4E9BD8), FromArgb(0xFF0E3C7A), std::pow(depth, 0.6f));
				// Ripples: noise stretched flat, denser far away.
				const float scaleY = 3.0f + 40.0f * (1.0f - depth);
				const float ripple = noise.Octaves(x / (60.0f + 300.0f * depth), (y - kHorizon) * scaleY / 400.0f + 50.0f, 3);
				sea = Mix(sea, FromArgb(0xFFBFE6FF), std::max(0.0f, ripple - 0.58f) * 2.2f);
				// The sun's glitter path.
				const float glitter = std::exp(-std::fabs(x - 760.0f) / (60.0f + 260.0f * depth)) * std::max(0.0f, ripple - 0.45f) * 2.5f;
				// Glitter peaks on x 760, the sun's column in PaintSky, and widens from 60 to 320
				// pixels as depth grows. It is scaled down to 40% at the bottom.
				return Mix(sea, FromArgb(0xFFFFF8E0), glitter * (1.0f - depth * 0.6f)); },
			Bounds{ 0, static_cast<int>(kHorizon) - 1, kTitleWidth, kTitleHeight });
		// Haze on the horizon.
		canvas.Fill([](float, float y) { return std::fabs(y - kHorizon) - 10.0f; }, Solid(FromArgb(0xFFE8F6FF)), Bounds{ 0, static_cast<int>(kHorizon) - 20, kTitleWidth, static_cast<int>(kHorizon) + 20 }, 0.6f);
	}

	// The causeway the car races along, seen from the side: the far barrier, the deck with its dashes and skid
	// marks, the near kerb and the wall down to the sea.
	const float kFarBarrierTop = 795.0f;
	// The deck runs from rows 840 to 950, below the far barrier's top at 795. PaintCauseway stacks
	// barrier, deck, kerb and sea wall on these rows.
	const float kDeckTop = 840.0f;
	const float kDeckBottom = 950.0f;
	// The top of the picture's foot; the title's version text ends at y 1040 and must stand on light ground.
	const float kFootTop = 986.0f;

	void PaintCauseway(Canvas& canvas)
	{
		// all clips every fill to the causeway's rows, from 30 above the barrier down to the foot.
		// band(top, bottom) is a strip that is negative only between its two rows.
		const Bounds all{ 0, static_cast<int>(kFarBarrierTop) - 30, kTitleWidth, static_cast<int>(kFootTop) };
		auto band = [](float top, float bottom) { return [top, bottom](float, float y) { return std::max(top - y, y - bottom); }; };
		// Shadow on the water and the sea wall.
		canvas.Fill(band(kDeckBottom + 30.0f, kDeckBottom + 60.0f), VerticalGradient(WithAlpha(kInk, 0.5f), kDeckBottom + 30.0f, WithAlpha(kInk, 0.0f), kDeckBottom + 60.0f), all);
		// Fills go from the shadow on the water up to the barrier's joints. Each fill covers the
		// one before it where they overlap.
		canvas.Fill(band(kDeckBottom, kDeckBottom + 30.0f), VerticalGradient(FromArgb(0xFF6A7488), kDeckBottom, FromArgb(0xFF3A4252), kDeckBottom + 30.0f), all);
		// Deck.
		canvas.Fill(band(kDeckTop, kDeckBottom), VerticalGradient(FromArgb(0xFF5C6578), kDeckTop, FromArgb(0xFF8A94A8), kDeckBottom), all);
		// The centre line sits 8 below the deck's middle, at 903. Dashes are 6 tall and 68 long
		// every 120 pixels. The +4000 keeps fmod's argument positive, since fmod keeps the sign of
		// its first operand.
		const float middle = (kDeckTop + kDeckBottom) * 0.5f + 8.0f;
		canvas.Fill([middle](float x, float y) { return std::max(std::fabs(y - middle) - 3.0f, std::fabs(std::fmod(x + 4000.0f, 120.0f) - 60.0f) - 34.0f); },
			Solid(kCream), all, 0.9f);
		// Far barrier: blocks with a lit top face.
		canvas.Fill(
			band(kFarBarrierTop, kDeckTop), [](float x, float y) {
				// Blocks alternate every 90 pixels, shifted by 30. The top 7 rows are shaded by
				// 1.2 as a lit face; below that, the colour darkens over 45 rows.
				const bool blue = 0 == static_cast<int>(std::floor((x + 30.0f) / 90.0f)) % 2;
				const Rgba face = blue ? kBarrierBlue : FromArgb(0xFFE9EEF6);
				return (y < kFarBarrierTop + 7.0f) ? Shade(face, 1.2f) : Mix(face, Shade(face, 0.75f), (y - kFarBarrierTop) / 45.0f);
			},
			all);
		// Dark joints 1.2 pixels wide start at each block boundary and run over the barrier's rows
		// 795 to 840.
		canvas.Fill([](float x, float y) { return std::max(std::fabs(y - (kFarBarrierTop + 22.5f)) - 22.5f, std::fabs(std::fmod(x + 30.0f + 9000.0f, 90.0f)) - 1.2f); },
			Solid(kInk), all, 0.6f);
		canvas.Fill(band(kDeckTop - 1.5f, kDeckTop + 1.5f), Solid(kInk), all, 0.8f);
		// Near kerb.
		canvas.Fill(
			band(kDeckBottom - 10.0f, kDeckBottom + 4.0f), [](float x, float) {
				// Kerb blocks alternate every 60 pixels.
				return (0 == static_cast<int>(std::floor(x / 60.0f)) % 2) ? kBarrierBlue : kWhite;
			},
			all);
		canvas.Fill(band(kDeckBottom + 3.0f, kDeckBottom + 5.0f), Solid(kInk), all, 0.7f);
	}

	// Tyre smoke rolling off the rear wheel and speed lines behind the car.
	void PaintDriftSmoke(Canvas& canvas, const Noise& noise, float left, float ground, float length)
	{
		// u is the car length in hundredths, so smoke uses the same 100-unit frame as
		// PaintRaceCar. The rear wheel is 20 units in from left.
		const float u = length / 100.0f;
		const float wheelX = left + 20.0f * u, wheelY = ground - 8.0f * u;
		// Puffs that grow and thin out behind the wheel.
		for (int puff = 0; puff < 9; ++puff)
		{
			// t goes from 0 to 1 over nine puffs. Each puff trails up to 62 units back, rises by
			// t² times 16, wobbles by a sine, and grows from 5 to 17 units. A bluish grown outline
			// goes under a gradient body, and both thin out as t rises. Bounds of 1.5 radii hold
			// the blob, whose edge reaches at most 1.3 radii because noise stays within 0 to 1.
			const float t = puff / 8.0f;
			const float x = wheelX - 10.0f * u - t * 62.0f * u, y = wheelY - t * t * 16.0f * u + std::sin(puff * 2.3f) * 2.0f * u;
			const float radius = (5.0f + t * 12.0f) * u;
			const Shape blob = [&noise, x, y, radius](float px, float py) {
				const float n = noise.Octaves(px / 40.0f, py / 40.0f, 3);
				return std::hypot(px - x, py - y) - radius * (0.8f + n * 0.5f);
			};
			const Bounds bounds{ static_cast<int>(x - radius * 1.5f), static_cast<int>(y - radius * 1.5f), static_cast<int>(x + radius * 1.5f),
				static_cast<int>(y + radius * 1.5f) };
			canvas.Fill(Grow(blob, 2.0f), Solid(FromArgb(0xFF9FB0C6)), bounds, 0.5f * (1.0f - t * 0.6f));
			canvas.Fill(blob, VerticalGradient(kWhite, y - radius, FromArgb(0xFFD3DEEA), y + radius), bounds, 0.85f * (1.0f - t * 0.7f));
		}
		for (int line = 0; line < 5; ++line)
		{
			const float y = ground - (14.0f + line * 5.5f) * u;
			const float x1 = left - (4.0f + (line % 3) * 9.0f) * u;
			canvas.Fill(Capsule(x1 - 36.0f * u, y, x1, y, 0.7f * u), Solid(kWhite), Bounds{ static_cast<int>(x1 - 40.0f * u), static_cast<int>(y - 6.0f), static_cast<int>(x1 + 4.0f), static_cast<int>(y + 6.0f) }, 0.7f);
		}
	}

	void PaintTitleBackground(Canvas& canvas, const ArtFont& font)
	{
		// Seed 7; sky, sea and smoke all sample this one table.
		const Noise noise(7);
		PaintSky(canvas, noise);
		PaintSea(canvas, noise);
		// A far headland, to give the horizon a place.
		canvas.Fill(Union(Ellipse(1480.0f, kHorizon + 8.0f, 300.0f, 44.0f), Ellipse(1760.0f, kHorizon + 6.0f, 200.0f, 28.0f)),
			VerticalGradient(FromArgb(0xFF5E86A8), kHorizon - 46.0f, FromArgb(0xFF8DB4D2), kHorizon), Bounds{ 1100, static_cast<int>(kHorizon) - 60, kTitleWidth, static_cast<int>(kHorizon) + 2 });
		// A 3-pixel light line along the horizon in front of the headland.
		canvas.Fill([](float, float y) { return std::fabs(y - kHorizon) - 1.5f; }, Solid(FromArgb(0xFFB8D6EC)), Bounds{ 1100, static_cast<int>(kHorizon) - 3, kTitleWidth, static_cast<int>(kHorizon) + 3 });
		// The causeway is drawn over the sea. The skid marks, shadow, smoke, car and menu sheet
		// follow, so each lies over it.
		PaintCauseway(canvas);
		// A 620-pixel car starting at x 520, standing on row 930 inside the deck.
		const float carLeft = 520.0f, carLength = 620.0f, ground = 930.0f;
		// Skid marks arcing up behind the rear wheel: the drift that names the game.
		for (float offset : { 0.0f, 22.0f })
		{
			// t runs from 0 at x 644, the rear wheel, to 1 at 520 pixels behind it. The mark rises
			// by t² times 60 and its half-width narrows from 5 to 2. Outside that range the value
			// 99 keeps the shape empty. The two marks are 22 rows apart.
			canvas.Fill([=](float x, float y) {
				const float t = (carLeft + 0.2f * carLength - x) / 520.0f;
				return (t < 0.0f || t > 1.0f) ? 99.0f : std::fabs(y - (ground - 2.0f + offset - t * t * 60.0f)) - (5.0f - t * 3.0f);
			},
				Solid(kInk), Bounds{ 0, 780, static_cast<int>(carLeft + carLength * 0.3f), 940 }, 0.3f);
		}
		// A flat dark ellipse under the car as its shadow.
		canvas.Fill(Ellipse(carLeft + carLength * 0.5f, ground + 4.0f, carLength * 0.56f, carLength * 0.045f), Solid(kInk), Bounds{ 0, 800, 1300, 1000 }, 0.4f);
		PaintDriftSmoke(canvas, noise, carLeft, ground, carLength);
		PaintRaceCar(canvas, font, carLeft, ground, carLength);

		// The menu's side: a leaning dark sheet behind the buttons, so they read over any sky or sea.
		const Shape sheet = Polygon({ { 1300.0f, 650.0f }, { 1920.0f, 650.0f }, { 1920.0f, kFootTop }, { 1214.0f, kFootTop } });
		const Bounds side{ 1190, 640, kTitleWidth, static_cast<int>(kFootTop) + 1 };
		// The copy moved 8 left and 8 down is drawn first as a drop shadow.
		canvas.Fill(Moved(sheet, -8.0f, 8.0f), Solid(kInk), side, 0.35f);
		canvas.Fill(sheet, VerticalGradient(WithAlpha(kNavy, 0.7f), 650.0f, WithAlpha(kNavy, 0.88f), kFootTop), side);
		// The rim is clipped to rows above kFootTop − 2, so no rim is drawn along the bottom edge
		// where the sheet meets the kerb.
		canvas.Fill(Intersection(Ring(sheet, 5.0f), [](float, float y) { return y - (kFootTop - 2.0f); }), Solid(kSkyLight), side);

		// The foot: a barrier kerb and a light strip under it, which the version text stands on.
		canvas.Fill([](float, float y) { return std::max(kFootTop - y, y - (kFootTop + 14.0f)); }, [](float x, float) { return (0 == static_cast<int>(std::floor((x + 20.0f) / 80.0f)) % 2) ? kBarrierBlue : kWhite; },
			Bounds{ 0, static_cast<int>(kFootTop) - 2, kTitleWidth, static_cast<int>(kFootTop) + 16 });
		// Below the 14-row kerb, a cream-to-grey gradient fills down to the last row.
		canvas.Fill([](float, float y) { return kFootTop + 14.0f - y; }, VerticalGradient(kCream, kFootTop + 14.0f, FromArgb(0xFFE3E9F2), 1080.0f),
			Bounds{ 0, static_cast<int>(kFootTop) + 12, kTitleWidth, kTitleHeight });
		// Dark 3-pixel rules along both edges of the kerb.
		for (float line : { kFootTop, kFootTop + 14.0f })
		{
			canvas.Fill([line](float, float y) { return std::fabs(y - line) - 1.5f; }, Solid(kInk), Bounds{ 0, static_cast<int>(line) - 4, kTitleWidth, static_cast<int>(line) + 4 });
		}
	}

	void PaintTitleArt(Canvas& canvas, const ArtFont& font)
	{
		const float w = static_cast<float>(canvas.GetWidth());
		// The title shows the art at its top right; at its first showing the alpha notice stands in the middle of
		// the screen over the art's lower left corner (up to 140 across, from 195 down). The art keeps that corner
		// empty, so the notice covers none of it: everything sits in the 640 to the right of it.
		const float left = 150.0f;
		// centre is the middle of the columns right of left; room leaves a 40-pixel right margin.
		// At width 800, centre is 475 and room is 610.
		const float centre = left + 0.5f * (w - left);
		const float room = w - left - 40.0f;
		// A swoosh of the barrier blue under the name.
		const Shape swoosh = Intersection(Subtract(Ellipse(centre, 322.0f, 320.0f, 100.0f), Ellipse(centre + 25.0f, 300.0f, 332.0f, 98.0f)),
			[left](float x, float y) { return 300.0f - y - (x - left) * 0.1f; });
		// The lower rim of the first ellipse is kept after cutting away one shifted 25 right and
		// 22 higher. It is clipped below a line through y 300 at x 150 that rises one pixel per 10
		// to the right. The grown ink copy gives a 4-pixel outline.
		canvas.Fill(Grow(swoosh, 4.0f), Solid(kInk));
		canvas.Fill(swoosh, VerticalGradient(kSkyLight, 300.0f, kBarrierBlue, 440.0f));

		const float size = 200.0f;
		const float slant = 0.2f;
		const float width = font.MeasureWidth("SKIDRIFT", size, -4.0f);
		// fit shrinks the word only when it is wider than room less 40, and the tracking shrinks
		// with it. For example, at width 800 a word 700 wide gets fit 570 / 700, about 0.81.
		const float fit = std::min(1.0f, (room - 40.0f) / width);
		const TextShape name = font.Line("SKIDRIFT", size * fit, centre - 10.0f, 285.0f, Align::Center, slant, -4.0f * fit);
		// Layers go from the outside in: an offset glow, white grown by 18, ink by 12, red by 4,
		// then the letters. The result is white, ink and red bands of 6, 8 and 4 pixels.
		canvas.Glow(Moved(name.shape, 8.0f, 12.0f), kInk, 14.0f, 0.55f);
		canvas.Fill(Grow(name.shape, 18.0f), Solid(kWhite));
		canvas.Fill(Grow(name.shape, 12.0f), Solid(kInk));
		canvas.Fill(Grow(name.shape, 4.0f), Solid(kCarRed));
		canvas.Fill(name.shape, [](float, float y) {
			// The gradient runs over rows 140 to 290: pale yellow to light orange in the first
			// half, then orange to dark orange.
			const float t = (y - 140.0f) / 150.0f;
			return (t < 0.5f) ? Mix(FromArgb(0xFFFFF0A0), kOrangeLight, t * 2.0f) : Mix(kOrange, kOrangeDark, (t - 0.5f) * 2.0f);
		});
		// A highlight band across the upper half of the letters.
		canvas.Fill(Intersection(Grow(name.shape, -4.0f), [](float, float y) { return std::fabs(y - 180.0f) - 16.0f; }), Solid(kWhite), 0.35f);

		const char* const taglineText = "62 TRACKS AGAINST THE CLOCK";
		// At most size 40, scaled down only when the tagline is wider than room less 20.
		const float taglineSize = 40.0f * std::min(1.0f, (room - 20.0f) / font.MeasureWidth(taglineText, 40.0f, 2.0f));
		const TextShape tagline = font.Line(taglineText, taglineSize, centre + 10.0f, 420.0f, Align::Center, slant, 2.0f);
		canvas.Fill(Grow(tagline.shape, 7.0f), Solid(kInk));
		canvas.Fill(tagline.shape, Solid(kCream));
		// Chequered strip under the tagline.
		for (int cell = 0; cell < 24; ++cell)
		{
			for (int row = 0; row < 2; ++row)
			{
				// 24 by 2 slanted cells, each 20 by 10, with the lower row shifted 4 left. The
				// strip spans about 480 pixels from centre − 230, and colours alternate by cell
				// plus row.
				const float x = centre - 230.0f + cell * 20.0f - row * 4.0f, y = 446.0f + row * 10.0f;
				const Shape square = Polygon({ { x + 4.0f, y }, { x + 24.0f, y }, { x + 20.0f, y + 10.0f }, { x, y + 10.0f } });
				canvas.Fill(square, Solid((0 == (cell + row) % 2) ? kInk : kWhite));
			}
		}
	}
}

MenuArt::Canvas MenuArt::PaintTitleSplash(const ArtFont& font)
{
	// One image holds the 1920 by 1080 background on top and the 800 by 500 title art below it at
	// x 0. The rest of those lower rows is left unpainted. TitleMockup crops at the same places.
	Canvas canvas(kTitleWidth, kTitleHeight + 500);
	Canvas background(kTitleWidth, kTitleHeight);
	PaintTitleBackground(background, font);
	canvas.Draw(background, 0, 0);
	Canvas art(800, 500);
	PaintTitleArt(art, font);
	canvas.Draw(art, 0, kTitleHeight);
	return canvas;
}

MenuArt::Canvas MenuArt::PaintPlayerNamePrompt(const ArtFont& font)
{
	Canvas canvas(512, 632);
	const float l = 1.0f, t = 1.0f, r = 512.0f, b = 630.0f;
	// The card is inset 4 pixels. Successive shrinks leave an ink rim of 3, a light band of 4 and
	// a navy band of 3 before the inner gradient.
	const Shape card = RoundedBox(l + 4.0f, t + 4.0f, r - 4.0f, b - 4.0f, 30.0f);
	canvas.Glow(card, kInk, 4.0f, 0.6f);
	canvas.Fill(card, Solid(kInk));
	canvas.Fill(Grow(card, -3.0f), Solid(kSkyLight));
	canvas.Fill(Grow(card, -7.0f), Solid(kNavy));
	const Shape inner = Grow(card, -10.0f);
	canvas.Fill(inner, VerticalGradient(Shade(kPanel, 1.2f), 0.0f, kPanelDeep, b));
	// The header: the car crossing a strip of sea and road.
	const Shape top = Intersection(inner, [](float, float y) { return y - 200.0f; });
	canvas.Fill(top, VerticalGradient(FromArgb(0xFF79BDF0), 0.0f, FromArgb(0xFF2C6CC4), 200.0f));
	canvas.Fill(Intersection(top, [](float, float y) { return 150.0f - y; }), Solid(FromArgb(0xFF9AA6BA)));
	canvas.Fill(Intersection(top, [](float, float y) { return std::fabs(y - 150.0f) - 4.0f; }), [](float x, float) { return (0 == static_cast<int>(std::floor(x / 32.0f)) % 2) ? kBarrierBlue : kWhite; });
	canvas.Fill(Intersection(inner, [](float, float y) { return std::fabs(y - 200.0f) - 2.0f; }), Solid(kInk));
	for (int line = 0; line < 5; ++line)
	{
		// Speed lines start 14 pixels further right each row and all end at x 140, just behind the
		// car at 160.
		const float y = 140.0f + line * 8.0f;
		canvas.Fill(Capsule(40.0f + line * 14.0f, y, 140.0f, y, 2.0f), Solid(kWhite), 0.7f);
	}
	// A 220-pixel car standing on row 186, on the grey road rows.
	PaintRaceCar(canvas, font, 160.0f, 186.0f, 220.0f);

	const TextShape title = font.Line("NEW DRIVER", 52.0f, 256.0f, 66.0f, Align::Center, 0.18f, 1.0f);
	canvas.Fill(Grow(title.shape, 7.0f), Solid(kInk));
	canvas.Fill(title.shape, VerticalGradient(FromArgb(0xFFFFF0A0), 26.0f, kOrangeDark, 66.0f));
	const TextShape line1 = font.Line("Your name goes on the leaderboard", 22.0f, 256.0f, 234.0f, Align::Center);
	canvas.Fill(line1.shape, Solid(kSkyLight));
	// Under the form: the rule for a name.
	const TextShape hint = font.Line("3 to 15 letters or digits", 22.0f, 256.0f, 540.0f, Align::Center);
	canvas.Fill(hint.shape, Solid(kSlate));
	const TextShape keys = font.Line("Escape returns to the title", 18.0f, 256.0f, 580.0f, Align::Center);
	canvas.Fill(keys.shape, Solid(kSlateDark));
	return canvas;
}

MenuArt::Canvas MenuArt::PaintMakerLogo(const ArtFont& font)
{
	Canvas canvas(512, 512);
	// The badge is centred at (256, 210) with radius 170: an 8-pixel ink rim, a 10-pixel light
	// ring, then the gradient face.
	const float cx = 256.0f, cy = 210.0f;
	const Shape badge = Circle(cx, cy, 170.0f);
	canvas.Fill(Grow(badge, 8.0f), Solid(kInk));
	canvas.Fill(badge, Solid(FromArgb(0xFFE9EEF6)));
	canvas.Fill(Grow(badge, -10.0f), VerticalGradient(FromArgb(0xFF3B5C8F), cy - 170.0f, kNavy, cy + 170.0f));
	// A finch on a branch, in greys.
	const Shape body = Ellipse(cx - 5.0f, cy + 20.0f, 88.0f, 62.0f);
	const Shape head = Circle(cx + 62.0f, cy - 38.0f, 44.0f);
	const Shape beak = Polygon({ { cx + 98.0f, cy - 52.0f }, { cx + 140.0f, cy - 36.0f }, { cx + 100.0f, cy - 22.0f } });
	const Shape tail = Polygon({ { cx - 70.0f, cy + 20.0f }, { cx - 150.0f, cy + 70.0f }, { cx - 138.0f, cy + 92.0f }, { cx - 60.0f, cy + 60.0f } });
	// Body, head, beak and tail are merged so one grown fill gives the bird a single 6-pixel
	// outline.
	const Shape bird = Union(Union(body, head), Union(beak, tail));
	const Shape branch = Capsule(cx - 130.0f, cy + 104.0f, cx + 130.0f, cy + 84.0f, 9.0f);
	canvas.Fill(Grow(branch, 4.0f), Solid(kInk));
	canvas.Fill(branch, Solid(FromArgb(0xFF8B4E06)));
	canvas.Fill(Grow(bird, 6.0f), Solid(kInk));
	canvas.Fill(bird, VerticalGradient(FromArgb(0xFFD4DAE3), cy - 80.0f, FromArgb(0xFF7F8899), cy + 90.0f));
	// The breast is the part of the body inside a lower ellipse.
	canvas.Fill(Intersection(body, Ellipse(cx + 10.0f, cy + 55.0f, 70.0f, 38.0f)), Solid(FromArgb(0xFFF2E6D8)));
	const Shape wing = Polygon({ { cx - 40.0f, cy - 10.0f }, { cx + 40.0f, cy + 5.0f }, { cx + 5.0f, cy + 45.0f }, { cx - 90.0f, cy + 45.0f } });
	canvas.Fill(Grow(wing, 3.0f), Solid(kInk));
	canvas.Fill(wing, VerticalGradient(FromArgb(0xFF5E6878), cy - 10.0f, FromArgb(0xFF3A4250), cy + 45.0f));
	// A small yellow bar across the wing, then the beak drawn again over the outline, and the eye
	// with a white highlight.
	canvas.Fill(Capsule(cx - 30.0f, cy + 18.0f, cx + 10.0f, cy + 26.0f, 3.0f), Solid(FromArgb(0xFFFFC65A)));
	canvas.Fill(beak, Solid(kOrange));
	canvas.Fill(Circle(cx + 74.0f, cy - 48.0f, 9.0f), Solid(kInk));
	canvas.Fill(Circle(cx + 77.0f, cy - 51.0f, 3.0f), Solid(kWhite));

	// The name sits under the badge with 4-pixel tracking, and the spaced-out line below it.
	const TextShape name = font.Line("GREYFINCH", 74.0f, cx, 458.0f, Align::Center, 0.0f, 4.0f);
	canvas.Fill(Grow(name.shape, 6.0f), Solid(kInk));
	canvas.Fill(name.shape, VerticalGradient(kWhite, 400.0f, FromArgb(0xFFC7CFDD), 458.0f));
	const TextShape games = font.Line("G A M E S", 26.0f, cx, 498.0f, Align::Center);
	canvas.Fill(Grow(games.shape, 4.0f), Solid(kInk));
	canvas.Fill(games.shape, Solid(kOrangeLight));
	return canvas;
}

MenuArt::Canvas MenuArt::PaintTrackImage(const ArtFont&)
{
	Canvas canvas(1024, 256);
	const Noise noise(23);
	// h is the 228 rows a panel shows (see the closing comment); the course is laid out within
	// them.
	const float h = 228.0f;
	// Seen from above: the sea, and the course winding across it from the start grid to the finish.
	canvas.Fill([](float, float) { return -1.0f; }, [&noise](float x, float y) {
			const float n = noise.Octaves(x / 70.0f, y / 40.0f, 4);
			return Mix(FromArgb(0xFF1B5EA6), FromArgb(0xFF7CC4F0), std::max(0.0f, n - 0.35f) * 1.6f); });
	// The road's centre row is a sine making 1.1 periods across the 1024 columns, with amplitude
	// 0.24h, about 55, around row 114.
	auto centre = [h](float x) { return h * 0.5f + std::sin(x / 1024.0f * kPi * 2.2f + 0.4f) * h * 0.24f; };
	// Half-width 30; the 0.9 factor slightly softens the edge values. Growing by 8 adds the
	// striped kerb, and its offset copy is a shadow.
	const Shape course = [centre](float x, float y) { return (std::fabs(y - centre(x)) - 30.0f) * 0.9f; };
	canvas.Fill(Moved(Grow(course, 8.0f), 6.0f, 8.0f), Solid(kInk), 0.35f);
	canvas.Fill(Grow(course, 8.0f), [](float x, float) { return (0 == static_cast<int>(std::floor(x / 24.0f)) % 2) ? kBarrierBlue : kWhite; });
	canvas.Fill(course, Solid(FromArgb(0xFF5A6478)));
	// Cream dashes 20 long every 40 pixels along the centre row.
	canvas.Fill([centre](float x, float y) { return std::max(std::fabs(y - centre(x)) - 2.0f, std::fabs(std::fmod(x, 40.0f) - 20.0f) - 10.0f); },
		Solid(kCream), 0.85f);
	// Start and finish chequers.
	for (float x0 : { 70.0f, 940.0f })
	{
		for (int row = 0; row < 8; ++row)
		{
			for (int column = 0; column < 2; ++column)
			{
				// Two columns by eight rows of 8 by 7.5 squares cover the road's 60 rows, placed
				// at the centre row of x 70 and x 940.
				const float x = x0 + column * 8.0f, y = centre(x0) - 30.0f + row * 7.5f;
				canvas.Fill(RoundedBox(x, y, x + 8.0f, y + 7.5f, 0.0f), Solid((0 == (row + column) % 2) ? kWhite : kInk));
			}
		}
	}
	// Hazards on the road: barrels, cones, a ramp.
	const struct
	{
		float x;
		float offset;
		uint32_t color;
	} hazards[] = { { 240.0f, -12.0f, 0xFFD9262C }, { 256.0f, 10.0f, 0xFFD9262C }, { 410.0f, 0.0f, 0xFFFF9F2E }, { 430.0f, -16.0f, 0xFFFF9F2E },
		{ 620.0f, 14.0f, 0xFFD9262C }, { 780.0f, -8.0f, 0xFFFF9F2E }, { 800.0f, 12.0f, 0xFFFF9F2E } };
	for (const auto& hazard : hazards)
	{
		// Each hazard sits offset from the centre row at its x: an ink disc of radius 8 under a
		// coloured one of radius 6.
		const float y = centre(hazard.x) + hazard.offset;
		canvas.Fill(Circle(hazard.x, y, 8.0f), Solid(kInk));
		canvas.Fill(Circle(hazard.x, y, 6.0f), Solid(FromArgb(hazard.color)));
	}
	// The car on the grid, from above.
	const float carX = 120.0f, carY = centre(120.0f);
	// The car is 40 by 18 at x 120 on the start grid, with an ink rim, a red body and a dark
	// window.
	canvas.Fill(RoundedBox(carX - 20.0f, carY - 9.0f, carX + 20.0f, carY + 9.0f, 6.0f), Solid(kInk));
	canvas.Fill(RoundedBox(carX - 18.0f, carY - 7.0f, carX + 18.0f, carY + 7.0f, 5.0f), Solid(kCarRed));
	canvas.Fill(RoundedBox(carX - 2.0f, carY - 5.0f, carX + 8.0f, carY + 5.0f, 2.0f), Solid(FromArgb(0xFF1D3E6B)));
	// The rows below the shown 228 stay sea, should a panel ever show more of the picture.
	return canvas;
}

void MenuArt::PaintRaceCar(Canvas& canvas, const ArtFont& font, float left, float ground, float length)
{
	// The car is laid out in 100 units of its length, u pixels each. bounds clip every fill from 4
	// units behind to 104 ahead and from 42 above ground to 2 below.
	const float u = length / 100.0f;
	const Bounds bounds{ static_cast<int>(left - 4.0f * u), static_cast<int>(ground - 42.0f * u), static_cast<int>(left + 104.0f * u),
		static_cast<int>(ground + 2.0f * u) };
	const Shape car = CarSilhouette(left, ground, length);
	// The outline is at least 2 pixels, so small cars keep a visible rim.
	canvas.Fill(Grow(car, std::max(2.0f, 0.8f * u)), Solid(kInk), bounds);
	canvas.Fill(car, VerticalGradient(FromArgb(0xFFFF5A5F), ground - 40.0f * u, FromArgb(0xFF9E1016), ground), bounds);
	const Shape glass = CarGlass(left, ground, length);
	canvas.Fill(Grow(glass, std::max(1.5f, 0.5f * u)), Solid(kInk), bounds);
	canvas.Fill(glass, VerticalGradient(FromArgb(0xFF9FD8FF), ground - 38.0f * u, FromArgb(0xFF1D3E6B), ground - 29.0f * u), bounds);
	canvas.Fill(Capsule(left + 48.0f * u, ground - 37.5f * u, left + 47.0f * u, ground - 29.5f * u, 0.8f * u), Solid(kInk), bounds);
	// Livery: the white band with the blue pinstripe along the flank.
	const Shape flank = Subtract(car, Union(Circle(left + 20.0f * u, ground - 10.5f * u, 12.0f * u), Circle(left + 80.0f * u, ground - 10.5f * u, 12.0f * u)));
	canvas.Fill(Intersection(flank, [=](float, float y) { return std::fabs(y - (ground - 21.0f * u)) - 2.4f * u; }), Solid(kWhite), bounds);
	canvas.Fill(Intersection(flank, [=](float, float y) { return std::fabs(y - (ground - 16.8f * u)) - 1.0f * u; }), Solid(kBarrierBlue), bounds);
	// Gloss along the shoulder and the bonnet.
	canvas.Fill(Intersection(Grow(car, -1.5f * u), [=](float, float y) { return std::fabs(y - (ground - 26.0f * u)) - 1.2f * u; }), Solid(kWhite), bounds, 0.35f);
	// Number roundel on the door.
	const float numberX = left + 50.0f * u, numberY = ground - 20.0f * u;
	canvas.Fill(Circle(numberX, numberY, 6.8f * u), Solid(kInk), bounds);
	canvas.Fill(Circle(numberX, numberY, 5.8f * u), Solid(kWhite), bounds);
	const TextShape number = font.Line("1", 10.0f * u, numberX, numberY + 3.6f * u, Align::Center, 0.15f);
	canvas.Fill(number.shape, Solid(kInk), bounds);
	// Lights.
	canvas.Fill(Ellipse(left + 97.5f * u, ground - 18.0f * u, 1.8f * u, 2.6f * u), Solid(FromArgb(0xFFFFF2B0)), bounds);
	canvas.Fill(Ellipse(left + 1.8f * u, ground - 17.0f * u, 1.4f * u, 2.6f * u), Solid(FromArgb(0xFFFF3030)), bounds);
	// Wheels with spoked rims.
	for (float wheel : { 20.0f, 80.0f })
	{
		// Wheels sit 20 and 80 units in, centred 10.5 up with a 10.5 tyre radius, so they touch
		// the ground row.
		const float cx = left + wheel * u, cy = ground - 10.5f * u;
		canvas.Fill(Circle(cx, cy, 10.5f * u), Solid(FromArgb(0xFF15181E)), bounds);
		canvas.Fill(Circle(cx, cy, 6.2f * u), VerticalGradient(FromArgb(0xFFE4E9F0), cy - 6.0f * u, FromArgb(0xFF7B8594), cy + 6.0f * u), bounds);
		for (int spoke = 0; spoke < 5; ++spoke)
		{
			// Five spokes 72 degrees apart, turned by 0.3 radians.
			const float angle = spoke * 2.0f * kPi / 5.0f + 0.3f;
			canvas.Fill(Capsule(cx, cy, cx + std::cos(angle) * 5.2f * u, cy + std::sin(angle) * 5.2f * u, 0.9f * u), Solid(FromArgb(0xFF4A5260)), bounds);
		}
		canvas.Fill(Circle(cx, cy, 1.6f * u), Solid(kCarRed), bounds);
	}
}
