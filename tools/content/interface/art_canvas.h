// The painting surface of the menu art: an RGBA picture that shapes, given as signed distances in pixels
// (negative inside), are laid over with anti-aliased edges. Distances keep every edge crisp at the size the
// art is painted, outlines and glows are just bands of the same distance, and text from the font is one more
// distance field, so a label gets the same outline as the button around it.

#ifndef Skidrift_Tools_ArtCanvas_h
#define Skidrift_Tools_ArtCanvas_h

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace MenuArt
{
	struct Rgba
	{
		float r = 0.0f;
		float g = 0.0f;
		float b = 0.0f;
		float a = 0.0f;
	};

	// 0xAARRGGBB, the way the game writes its interface colours.
	Rgba FromArgb(uint32_t argb);
	Rgba Mix(const Rgba& from, const Rgba& to, float amount);
	Rgba WithAlpha(const Rgba& color, float alpha);
	// Multiplies the colour channels (a shade of the same hue).
	Rgba Shade(const Rgba& color, float factor);

	// Distance from a point to the shape's edge, negative inside.
	typedef std::function<float(float x, float y)> Shape;
	// The colour at a point.
	typedef std::function<Rgba(float x, float y)> Paint;

	Paint Solid(const Rgba& color);
	// From top colour at y0 to bottom colour at y1, held beyond.
	Paint VerticalGradient(const Rgba& top, float y0, const Rgba& bottom, float y1);

	Shape RoundedBox(float left, float top, float right, float bottom, float radius);
	Shape Circle(float centerX, float centerY, float radius);
	// A stroke of round ends between two points.
	Shape Capsule(float x0, float y0, float x1, float y1, float halfWidth);
	// A closed polygon (either winding); its edge is exact, its corners sharp.
	Shape Polygon(const std::vector<std::pair<float, float>>& points);
	Shape Union(const Shape& a, const Shape& b);
	Shape Intersection(const Shape& a, const Shape& b);
	Shape Subtract(const Shape& a, const Shape& b);
	// The shape grown by the distance (shrunk when negative).
	Shape Grow(const Shape& shape, float distance);
	// The band of the given width centred on the shape's edge.
	Shape Ring(const Shape& shape, float width);
	Shape Moved(const Shape& shape, float dx, float dy);
	// The shape turned by the angle (radians, clockwise on the picture) about (cx, cy).
	Shape Turned(const Shape& shape, float cx, float cy, float angle);

	struct Bounds
	{
		int left = 0;
		int top = 0;
		int right = 0;
		int bottom = 0;
	};

	class Canvas
	{
	public:
		Canvas(int width, int height);

		int GetWidth(void) const { return mWidth; }
		int GetHeight(void) const { return mHeight; }

		// Lays the paint over the canvas where the shape covers it (anti-aliased over one pixel), at the opacity.
		void Fill(const Shape& shape, const Paint& paint, float opacity = 1.0f);
		// The same, only inside the bounds (a speed-up for small shapes on large pictures).
		void Fill(const Shape& shape, const Paint& paint, const Bounds& bounds, float opacity = 1.0f);
		// A soft shadow or glow: the shape's coverage fades out over the softness (pixels) beyond its edge.
		void Glow(const Shape& shape, const Rgba& color, float softness, float opacity = 1.0f);
		// Each pixel's colour replaced through the function (alpha kept), for grading a finished picture.
		void Grade(const std::function<Rgba(const Rgba& color, int x, int y)>& grade);
		// Another canvas laid over this one with its top-left corner at (x, y).
		void Draw(const Canvas& source, int x, int y, float opacity = 1.0f);

		// Straight (not premultiplied) colour, the way the PNG stores it.
		Rgba Get(int x, int y) const;
		void Set(int x, int y, const Rgba& color);

		// The picture's rectangle copied into the target at (x, y), its border pixels repeated over `gutter`
		// pixels around it, so filtering and mipmaps of a packed sheet never reach a neighbour's pixels.
		void CopyInto(Canvas& target, int x, int y, int gutter) const;

		bool SavePng(const std::string& path) const;
		// Copies (x, y, width, height) into a new canvas.
		Canvas Crop(int x, int y, int width, int height) const;

	private:
		int mWidth;
		int mHeight;
		std::vector<Rgba> mPixels; //premultiplied
	};
}

#endif /* Skidrift_Tools_ArtCanvas_h */
