/*
 * Rasterises vector art into an RGBA float canvas and writes it out as PNG. Shapes are
 * signed-distance functions (negative inside, positive outside), and Paints map a pixel position
 * to a straight colour. Canvas::Fill samples both at pixel centres, turns distance into a
 * one-pixel antialiased coverage, and blends source-over. Pixels are stored premultiplied: Set
 * premultiplies, while Get and SavePng divide it back out. Draw, CopyInto and Crop move those
 * stored values between canvases.
 */
#include "art_canvas.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace
{
	float Clamp01(float value)
	{
		return std::max(0.0f, std::min(1.0f, value));
	}

	// Folds coverage into alpha and scales rgb by it, giving the premultiplied form that mPixels
	// holds and Fill blends.
	MenuArt::Rgba Premultiplied(const MenuArt::Rgba& color, float coverage)
	{
		const float a = color.a * coverage;
		return MenuArt::Rgba{ color.r * a, color.g * a, color.b * a, a };
	}
}

// Alpha sits in the top byte; e.g. 0x80FF0000 gives r=1, g=b=0, a=128/255≈0.502.
MenuArt::Rgba MenuArt::FromArgb(uint32_t argb)
{
	return Rgba{ ((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f, ((argb >> 24) & 0xFF) / 255.0f };
}

MenuArt::Rgba MenuArt::Mix(const Rgba& from, const Rgba& to, float amount)
{
	const float t = Clamp01(amount);
	return Rgba{ from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t };
}

MenuArt::Rgba MenuArt::WithAlpha(const Rgba& color, float alpha)
{
	return Rgba{ color.r, color.g, color.b, alpha };
}

MenuArt::Rgba MenuArt::Shade(const Rgba& color, float factor)
{
	return Rgba{ Clamp01(color.r * factor), Clamp01(color.g * factor), Clamp01(color.b * factor), color.a };
}

MenuArt::Paint MenuArt::Solid(const Rgba& color)
{
	return [color](float, float) { return color; };
}

MenuArt::Paint MenuArt::VerticalGradient(const Rgba& top, float y0, const Rgba& bottom, float y1)
{
	// Mix clamps t, so rows above y0 get top and rows below y1 get bottom; with y0=0 and y1=100,
	// y=25 is 25% of the way toward bottom.
	return [=](float, float y) { return Mix(top, bottom, (y - y0) / (y1 - y0)); };
}

MenuArt::Shape MenuArt::RoundedBox(float left, float top, float right, float bottom, float radius)
{
	const float centerX = (left + right) * 0.5f, centerY = (top + bottom) * 0.5f;
	// Half extents are shrunk by the radius, and the radius is subtracted again from the distance,
	// which rounds the corners. For a box from 0 to 10 with radius 2, halfWidth is 3; at (10,5),
	// qx=2 and qy=-3, giving 2+0-2=0, right on the edge.
	const float halfWidth = (right - left) * 0.5f - radius, halfHeight = (bottom - top) * 0.5f - radius;
	return [=](float x, float y) {
		const float qx = std::fabs(x - centerX) - halfWidth, qy = std::fabs(y - centerY) - halfHeight;
		const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
		return outside + std::min(std::max(qx, qy), 0.0f) - radius;
	};
}

MenuArt::Shape MenuArt::Circle(float centerX, float centerY, float radius)
{
	return [=](float x, float y) { return std::hypot(x - centerX, y - centerY) - radius; };
}

MenuArt::Shape MenuArt::Capsule(float x0, float y0, float x1, float y1, float halfWidth)
{
	return [=](float x, float y) {
		const float dx = x1 - x0, dy = y1 - y0;
		const float lengthSquared = dx * dx + dy * dy;
		// Projects the point onto the segment, clamped to its ends; a zero-length segment falls
		// back to a circle around (x0,y0).
		const float t = (lengthSquared > 0.0f) ? Clamp01(((x - x0) * dx + (y - y0) * dy) / lengthSquared) : 0.0f;
		return std::hypot(x - (x0 + dx * t), y - (y0 + dy * t)) - halfWidth;
	};
}

MenuArt::Shape MenuArt::Polygon(const std::vector<std::pair<float, float>>& points)
{
	return [points](float x, float y) {
		float nearest = 1e30f;
		bool inside = false;
		// j trails i, so the last edge closes the polygon back to the first point. An empty list
		// never enters the loop and yields 1e30, so nothing is drawn.
		for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
		{
			const float ax = points[j].first, ay = points[j].second, bx = points[i].first, by = points[i].second;
			const float ex = bx - ax, ey = by - ay;
			const float lengthSquared = ex * ex + ey * ey;
			const float t = (lengthSquared > 0.0f) ? Clamp01(((x - ax) * ex + (y - ay) * ey) / lengthSquared) : 0.0f;
			nearest = std::min(nearest, std::hypot(x - (ax + ex * t), y - (ay + ey * t)));
			// Even-odd crossing test for a ray going right. A horizontal edge fails the first
			// test, so the division by ey is skipped by short-circuit.
			if ((ay > y) != (by > y) && x < ax + (y - ay) * ex / ey)
			{
				inside = !inside;
			}
		}
		return (true == inside) ? -nearest : nearest;
	};
}

MenuArt::Shape MenuArt::Union(const Shape& a, const Shape& b)
{
	return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

MenuArt::Shape MenuArt::Intersection(const Shape& a, const Shape& b)
{
	return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

MenuArt::Shape MenuArt::Subtract(const Shape& a, const Shape& b)
{
	// Cutting b out works by intersecting with b's inverted distance.
	return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

MenuArt::Shape MenuArt::Grow(const Shape& shape, float distance)
{
	return [=](float x, float y) { return shape(x, y) - distance; };
}

MenuArt::Shape MenuArt::Ring(const Shape& shape, float width)
{
	// Gives a band of the given total width centred on the shape's edge, e.g. width 4 covers
	// distances from -2 to 2.
	return [=](float x, float y) { return std::fabs(shape(x, y)) - width * 0.5f; };
}

MenuArt::Shape MenuArt::Moved(const Shape& shape, float dx, float dy)
{
	return [=](float x, float y) { return shape(x - dx, y - dy); };
}

MenuArt::Shape MenuArt::Turned(const Shape& shape, float cx, float cy, float angle)
{
	const float c = std::cos(angle), s = std::sin(angle);
	return [=](float x, float y) {
		const float dx = x - cx, dy = y - cy;
		// Samples the shape at the point rotated by -angle about (cx,cy), so the drawn shape
		// appears turned by +angle radians.
		return shape(cx + dx * c + dy * s, cy - dx * s + dy * c);
	};
}

MenuArt::Canvas::Canvas(int width, int height) :
	mWidth(width),
	mHeight(height),
	mPixels(static_cast<size_t>(width) * static_cast<size_t>(height))
{
}

void MenuArt::Canvas::Fill(const Shape& shape, const Paint& paint, float opacity)
{
	Fill(shape, paint, Bounds{ 0, 0, mWidth, mHeight }, opacity);
}

void MenuArt::Canvas::Fill(const Shape& shape, const Paint& paint, const Bounds& bounds, float opacity)
{
	// Bounds are clipped to the canvas, with right and bottom exclusive.
	const int left = std::max(0, bounds.left), top = std::max(0, bounds.top);
	const int right = std::min(mWidth, bounds.right), bottom = std::min(mHeight, bounds.bottom);
	for (int y = top; y < bottom; ++y)
	{
		for (int x = left; x < right; ++x)
		{
			// Pixel centres: an edge on a whole coordinate splits its pixels cleanly.
			const float px = x + 0.5f, py = y + 0.5f;
			// Distance -0.5 or less gives full coverage and +0.5 or more gives none; a pixel
			// centre exactly on the edge gets half.
			const float coverage = Clamp01(0.5f - shape(px, py)) * opacity;
			if (coverage <= 0.0f)
			{
				continue;
			}
			const Rgba source = Premultiplied(paint(px, py), coverage);
			Rgba& target = mPixels[static_cast<size_t>(y) * mWidth + x];
			const float keep = 1.0f - source.a;
			// Source-over in premultiplied form: the destination keeps only the part the source
			// alpha leaves uncovered.
			target = Rgba{ source.r + target.r * keep, source.g + target.g * keep, source.b + target.b * keep, source.a + target.a * keep };
		}
	}
}

void MenuArt::Canvas::Glow(const Shape& shape, const Rgba& color, float softness, float opacity)
{
	Fill([=](float x, float y) {
		// Turned into a coverage that eases out over the softness, then back into a distance for Fill.
		const float d = shape(x, y);
		// Fill computes coverage as 0.5 - returned value, so coverage here equals falloff. It is 1
		// inside the shape, 0.25 at half the softness, and 0 from the softness outward.
		const float t = Clamp01(d / softness);
		const float falloff = (1.0f - t) * (1.0f - t);
		return 0.5f - falloff;
	},
		Solid(color), opacity);
}

void MenuArt::Canvas::Grade(const std::function<Rgba(const Rgba& color, int x, int y)>& grade)
{
	for (int y = 0; y < mHeight; ++y)
	{
		for (int x = 0; x < mWidth; ++x)
		{
			const Rgba graded = grade(Get(x, y), x, y);
			// Grade works on straight colour and always keeps the pixel's existing alpha; Set then
			// premultiplies again.
			Set(x, y, Rgba{ graded.r, graded.g, graded.b, Get(x, y).a });
		}
	}
}

void MenuArt::Canvas::Draw(const Canvas& source, int x, int y, float opacity)
{
	for (int sy = 0; sy < source.mHeight; ++sy)
	{
		const int ty = y + sy;
		if (ty < 0 || ty >= mHeight)
		{
			continue;
		}
		for (int sx = 0; sx < source.mWidth; ++sx)
		{
			const int tx = x + sx;
			if (tx < 0 || tx >= mWidth)
			{
				continue;
			}
			const Rgba& s = source.mPixels[static_cast<size_t>(sy) * source.mWidth + sx];
			Rgba& t = mPixels[static_cast<size_t>(ty) * mWidth + tx];
			// Source pixels are already premultiplied, so opacity scales all four channels before
			// the source-over blend.
			const float keep = 1.0f - s.a * opacity;
			t = Rgba{ s.r * opacity + t.r * keep, s.g * opacity + t.g * keep, s.b * opacity + t.b * keep, s.a * opacity + t.a * keep };
		}
	}
}

MenuArt::Rgba MenuArt::Canvas::Get(int x, int y) const
{
	const Rgba& p = mPixels[static_cast<size_t>(y) * mWidth + x];
	if (p.a <= 0.0f)
	{
		return Rgba{};
	}
	// Undoes premultiplication; fully transparent pixels come back as the default Rgba rather than
	// dividing by zero.
	return Rgba{ p.r / p.a, p.g / p.a, p.b / p.a, p.a };
}

void MenuArt::Canvas::Set(int x, int y, const Rgba& color)
{
	mPixels[static_cast<size_t>(y) * mWidth + x] = Premultiplied(color, 1.0f);
}

void MenuArt::Canvas::CopyInto(Canvas& target, int x, int y, int gutter) const
{
	// Copies raw stored values, replacing the target, not blending. The gutter ring around the
	// copy repeats the nearest edge pixel, e.g. at tx = x - 2 the clamp reads column 0.
	for (int ty = y - gutter; ty < y + mHeight + gutter; ++ty)
	{
		for (int tx = x - gutter; tx < x + mWidth + gutter; ++tx)
		{
			if (tx < 0 || ty < 0 || tx >= target.mWidth || ty >= target.mHeight)
			{
				continue;
			}
			const int sx = std::max(0, std::min(mWidth - 1, tx - x)), sy = std::max(0, std::min(mHeight - 1, ty - y));
			target.mPixels[static_cast<size_t>(ty) * target.mWidth + tx] = mPixels[static_cast<size_t>(sy) * mWidth + sx];
		}
	}
}

MenuArt::Canvas MenuArt::Canvas::Crop(int x, int y, int width, int height) const
{
	Canvas cropped(width, height);
	for (int cy = 0; cy < height; ++cy)
	{
		for (int cx = 0; cx < width; ++cx)
		{
			// Indices are not checked, so the requested region must lie inside this canvas.
			cropped.mPixels[static_cast<size_t>(cy) * width + cx] = mPixels[static_cast<size_t>(y + cy) * mWidth + (x + cx)];
		}
	}
	return cropped;
}

bool MenuArt::Canvas::SavePng(const std::string& path) const
{
	std::vector<uint8_t> bytes(mPixels.size() * 4);
	for (int y = 0; y < mHeight; ++y)
	{
		for (int x = 0; x < mWidth; ++x)
		{
			const Rgba color = Get(x, y);
			uint8_t* out = &bytes[(static_cast<size_t>(y) * mWidth + x) * 4];
			const float channels[4] = { color.r, color.g, color.b, color.a };
			for (int c = 0; c < 4; ++c)
			{
				// Straight colour is clamped and rounded to 8 bits per channel, tightly packed
				// with a row stride of mWidth*4. stbi_write_png returns zero on failure, which
				// becomes false.
				out[c] = static_cast<uint8_t>(std::lround(Clamp01(channels[c]) * 255.0f));
			}
		}
	}
	return 0 != stbi_write_png(path.c_str(), mWidth, mHeight, 4, bytes.data(), mWidth * 4);
}
