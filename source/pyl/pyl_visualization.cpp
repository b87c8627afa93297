/*
 * Collects debug shapes as plain coloured vertices in four lists: per-frame lines and triangles,
 * plus kept lines and triangles that survive ClearVisualizations(false). Every Add method turns
 * its shape into vertex pairs or triples through AddLineTo and AddTriangleTo. Render pushes the
 * built-in plain colour program, uploads its pending uniforms, draws each non-empty list and pops
 * the program. Render never empties the lists, so the caller must clear them between frames.
 * RenderOrigin is the exception: it builds and draws its axes at once without touching the lists.
 */
#include "pyl/pyl_visualization.h"
#include "pyl/pyl_shader_builtin_programs.h"

#include "quorvel/core/qv_error.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/math/qv_math.h"

#include <cmath>

namespace
{
	using Pyrelith::MeshVertex;
	using Quorvel::Math::Vector3;

	// The up direction of the kept strips.
	const Vector3 theKeptStripUp(0.0f, 1.0f, 0.0f);

	// A circle is 25 points joined as a closed loop: 25 segments, 50 vertices.
	const size_t kCirclePoints = 25;
	// Vectors no longer than this count as having no direction, so nothing is divided by a
	// near-zero length.
	const float kShortestDirection = 0.00001f;

	MeshVertex MakeVertex(const Vector3& position, uint32_t color)
	{
		// Normal and texture coordinates are left at zero; only position and colour are filled in.
		return MeshVertex{ position.x, position.y, position.z, 0.0f, 0.0f, 0.0f, color, 0.0f, 0.0f };
	}

	Vector3 DirectionOrZero(const Vector3& vector)
	{
		const float length = vector.Magnitude();
		// For example, (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0); a repeated point gives a
		// zero vector instead.
		return (length > kShortestDirection) ? vector / length : Vector3(0.0f, 0.0f, 0.0f);
	}

	void DrawGroup(Quorvel::Graphics::PrimitiveType type, const std::vector<MeshVertex>& vertices)
	{
		// An empty list makes no renderer call at all.
		if (false == vertices.empty())
		{
			qvImplementation::Renderer::RenderPrimitives3D(type, vertices.data(), vertices.size());
		}
	}
}

// A new visualization starts enabled, with all four lists empty.
Pyrelith::Visualization::Visualization(void) :
	mLines(),
	mTriangles(),
	mKeptLines(),
	mKeptTriangles(),
	mIsEnabled(true)
{
}

Pyrelith::Visualization::~Visualization(void)
{
}

//--------------------------------------------------------------------------------------------------------------------//

void Pyrelith::Visualization::Render(void)
{
	// When disabled, nothing is drawn, but the lists keep their contents.
	if (false == mIsEnabled)
	{
		return;
	}
	// Without the built-in programs there is no plain colour program to draw with, so this reports
	// an error and returns.
	if (false == BuiltInShaders::AreInternalShadersLoaded())
	{
		qv_error("pylError: Expected shaders to be created before rendering visualizations.");
		return;
	}

	// UploadDirtyUniforms only sends values for the bound program, so it must follow the push and
	// precede the draws. Per-frame shapes are drawn before kept ones.
	ShaderManager::PushShader(GetShader());
	ShaderManager::UploadDirtyUniforms();
	DrawGroup(Quorvel::Graphics::PrimitiveType::Lines, mLines);
	DrawGroup(Quorvel::Graphics::PrimitiveType::Triangles, mTriangles);
	DrawGroup(Quorvel::Graphics::PrimitiveType::Lines, mKeptLines);
	DrawGroup(Quorvel::Graphics::PrimitiveType::Triangles, mKeptTriangles);
	ShaderManager::PopShader();
}

void Pyrelith::Visualization::ClearVisualizations(bool clearKept)
{
	// The per-frame lists are always emptied; the kept lists only when clearKept is true.
	mLines.clear();
	mTriangles.clear();
	if (true == clearKept)
	{
		ClearKeptVisualizations();
	}
}

void Pyrelith::Visualization::ClearKeptVisualizations(void)
{
	mKeptLines.clear();
	mKeptTriangles.clear();
}

Pyrelith::ShaderHandle Pyrelith::Visualization::GetShader(void)
{
	// Every visualization draws with the built-in plain colour program, fetched anew on each call.
	return BuiltInShaders::GetPlainColorShader();
}

// RenderOrigin ignores mIsEnabled and draws immediately rather than queuing.
void Pyrelith::Visualization::RenderOrigin(bool negativeAxes, float length)
{
	if (false == BuiltInShaders::AreInternalShadersLoaded())
	{
		qv_error("pylError: Expected shaders to be created before rendering visualization origins.");
		return;
	}

	// Three axis lines of the given length from the origin, plus three more toward the negative
	// axes when negativeAxes is set; the negative ones use their own colours.
	std::vector<MeshVertex> axes;
	const Vector3 origin(0.0f, 0.0f, 0.0f);
	AddLineTo(axes, origin, Vector3(length, 0.0f, 0.0f), 0xFFFF0000);
	AddLineTo(axes, origin, Vector3(0.0f, length, 0.0f), 0xFF00FF00);
	AddLineTo(axes, origin, Vector3(0.0f, 0.0f, length), 0xFF0000FF);
	if (true == negativeAxes)
	{
		AddLineTo(axes, origin, Vector3(-length, 0.0f, 0.0f), 0xFF880000);
		AddLineTo(axes, origin, Vector3(0.0f, -length, 0.0f), 0xFF008800);
		AddLineTo(axes, origin, Vector3(0.0f, 0.0f, -length), 0xFF000088);
	}

	ShaderManager::PushShader(GetShader());
	ShaderManager::UploadDirtyUniforms();
	DrawGroup(Quorvel::Graphics::PrimitiveType::Lines, axes);
	ShaderManager::PopShader();
}

//--------------------------------------------------------------------------------------------------------------------//

void Pyrelith::Visualization::AddLine(const Point& from, const Point& to, const PixelColor& color) { AddLineTo(mLines, from, to, color); }
// Kept variants write to the kept lists, which only ClearKeptVisualizations or
// ClearVisualizations(true) empty.
void Pyrelith::Visualization::AddKeptLine(const Point& from, const Point& to, const PixelColor& color) { AddLineTo(mKeptLines, from, to, color); }

void Pyrelith::Visualization::AddArrow(const Point& from, const Point& to, const PixelColor& color, const Point& up, float headSize)
{
	AddArrowTo(mLines, from, to, color, up, headSize);
}

void Pyrelith::Visualization::AddKeptArrow(const Point& from, const Point& to, const PixelColor& color, const Point& up, float headSize)
{
	AddArrowTo(mKeptLines, from, to, color, up, headSize);
}

void Pyrelith::Visualization::AddLines(const PointList& points, const PixelColor& color, bool closed) { AddLinesTo(mLines, points, color, closed); }
void Pyrelith::Visualization::AddKeptLines(const PointList& points, const PixelColor& color, bool closed) { AddLinesTo(mKeptLines, points, color, closed); }

void Pyrelith::Visualization::AddCircle(const Point& center, const PixelColor& color, bool groundPlane, float radius)
{
	AddCircleTo(mLines, center, color, groundPlane, radius);
}

void Pyrelith::Visualization::AddKeptCircle(const Point& center, const PixelColor& color, bool groundPlane, float radius)
{
	AddCircleTo(mKeptLines, center, color, groundPlane, radius);
}

// Each centre gets its own full circle; an empty list adds nothing.
void Pyrelith::Visualization::AddCircles(const PointList& centers, const PixelColor& color, bool groundPlane, float radius)
{
	for (const Point& center : centers)
	{
		AddCircleTo(mLines, center, color, groundPlane, radius);
	}
}

void Pyrelith::Visualization::AddKeptCircles(const PointList& centers, const PixelColor& color, bool groundPlane, float radius)
{
	for (const Point& center : centers)
	{
		AddCircleTo(mKeptLines, center, color, groundPlane, radius);
	}
}

void Pyrelith::Visualization::AddTriangle(const Point& a, const Point& b, const Point& c, const PixelColor& color)
{
	AddTriangleTo(mTriangles, a, b, c, color);
}

void Pyrelith::Visualization::AddKeptTriangle(const Point& a, const Point& b, const Point& c, const PixelColor& color)
{
	AddTriangleTo(mKeptTriangles, a, b, c, color);
}

void Pyrelith::Visualization::AddRectangle(const Quorvel::Math::Vector2& corner, const PixelColor& color, float width, float height)
{
	AddRectangleTo(mTriangles, corner, color, width, height);
}

void Pyrelith::Visualization::AddKeptRectangle(const Quorvel::Math::Vector2& corner, const PixelColor& color, float width, float height)
{
	AddRectangleTo(mKeptTriangles, corner, color, width, height);
}

// With fewer than two points this returns without reporting, unlike AddKeptStrip.
void Pyrelith::Visualization::AddStrip(const PointList& points, const PixelColor& color, bool closed, const Point& up, float width)
{
	if (points.size() < 2)
	{
		return; //nothing to lay a ribbon along
	}
	AddStripTo(mTriangles, points, color, closed, up, width);
}

void Pyrelith::Visualization::AddKeptStrip(const PointList& points, const PixelColor& color, bool closed, float width)
{
	if (points.size() < 2)
	{
		qv_error("Expected a strip to contain at least two points to render.");
		return;
	}
	// Kept strips always use theKeptStripUp and take no up from the caller.
	AddStripTo(mKeptTriangles, points, color, closed, theKeptStripUp, width);
}

//--------------------------------------------------------------------------------------------------------------------//

void Pyrelith::Visualization::AddLineTo(std::vector<MeshVertex>& lines, const Point& from, const Point& to, const PixelColor& color)
{
	// The colour is converted once to its packed ABGR form, and both endpoints share it.
	const uint32_t vertexColor = Quorvel::Graphics::Color(color).GetColorABGR();
	lines.push_back(MakeVertex(from, vertexColor));
	lines.push_back(MakeVertex(to, vertexColor));
}

void Pyrelith::Visualization::AddTriangleTo(std::vector<MeshVertex>& triangles, const Point& a, const Point& b, const Point& c,
	const PixelColor& color)
{
	const uint32_t vertexColor = Quorvel::Graphics::Color(color).GetColorABGR();
	triangles.push_back(MakeVertex(a, vertexColor));
	triangles.push_back(MakeVertex(b, vertexColor));
	triangles.push_back(MakeVertex(c, vertexColor));
}

void Pyrelith::Visualization::AddArrowTo(std::vector<MeshVertex>& lines, const Point& from, const Point& to, const PixelColor& color,
	const Point& up, float headSize)
{
	// The head is two lines from the tip back to base plus or minus side. With from (0,0,0), to
	// (10,0,0) and headSize 1, base is (9,0,0). When from equals to, the direction is zero, so
	// both head lines collapse onto the tip.
	const Vector3 direction = DirectionOrZero(to - from);
	const Vector3 side = (direction ^ up) * headSize;
	const Vector3 base = to - direction * headSize;
	AddLineTo(lines, from, to, color);
	AddLineTo(lines, to, base + side, color);
	AddLineTo(lines, to, base - side, color);
}

void Pyrelith::Visualization::AddLinesTo(std::vector<MeshVertex>& lines, const PointList& points, const PixelColor& color, bool closed)
{
	// Fewer than two points is reported and adds nothing. Otherwise n points give n-1 segments,
	// plus one from last back to first when closed: 4 closed points give 4 segments, 8 vertices.
	if (points.size() < 2)
	{
		qv_error("Expected pointList to contain at least 2 points to render a line.");
		return;
	}
	for (size_t index = 0; index + 1 < points.size(); ++index)
	{
		AddLineTo(lines, points[index], points[index + 1], color);
	}
	if (true == closed)
	{
		AddLineTo(lines, points.back(), points.front(), color);
	}
}

void Pyrelith::Visualization::AddCircleTo(std::vector<MeshVertex>& lines, const Point& center, const PixelColor& color, bool groundPlane,
	float radius)
{
	PointList points;
	points.reserve(kCirclePoints);
	for (size_t index = 0; index < kCirclePoints; ++index)
	{
		// The angle steps 2π/25 per point and stops short of 2π; the closing segment joins the
		// last point to the first. Index 0 sits radius away from the centre on the second axis.
		const float angle = static_cast<float>(index) / static_cast<float>(kCirclePoints) * Quorvel::Math::TwoPi;
		Vector3 point = center;
		point.x = center.x + std::sin(angle) * radius;
		// On the ground plane the circle lies in x and z with y kept; otherwise it lies in x and y
		// with z kept.
		if (true == groundPlane)
		{
			point.z = center.z + std::cos(angle) * radius;
		}
		else
		{
			point.y = center.y + std::cos(angle) * radius;
		}
		points.push_back(point);
	}
	AddLinesTo(lines, points, color, true);
}

void Pyrelith::Visualization::AddRectangleTo(std::vector<MeshVertex>& triangles, const Quorvel::Math::Vector2& corner,
	const PixelColor& color, float width, float height)
{
	// The rectangle lies in the z = 0 plane from corner to corner + (width, height); negative
	// sizes extend it the other way. It takes four triangles, 12 vertices.
	const float x0 = corner.x;
	const float y0 = corner.y;
	const float x1 = x0 + width;
	const float y1 = y0 + height;
	//Both windings, so the rectangle shows from either side.
	AddTriangleTo(triangles, Vector3(x0, y0, 0.0f), Vector3(x1, y0, 0.0f), Vector3(x1, y1, 0.0f), color);
	AddTriangleTo(triangles, Vector3(x0, y0, 0.0f), Vector3(x1, y1, 0.0f), Vector3(x0, y1, 0.0f), color);
	AddTriangleTo(triangles, Vector3(x0, y0, 0.0f), Vector3(x1, y1, 0.0f), Vector3(x1, y0, 0.0f), color);
	AddTriangleTo(triangles, Vector3(x0, y0, 0.0f), Vector3(x0, y1, 0.0f), Vector3(x1, y1, 0.0f), color);
}

void Pyrelith::Visualization::AddStripTo(std::vector<MeshVertex>& triangles, const PointList& points, const PixelColor& color,
	bool closed, const Point& up, float width)
{
	//Each point's side direction lies across the segment that reaches it (the first point uses the first segment).
	const size_t count = points.size();
	// Edge points on either side of each path point, half the width away.
	std::vector<Vector3> left(count);
	std::vector<Vector3> right(count);
	for (size_t index = 0; index < count; ++index)
	{
		// At index 0 the first segment is used; everywhere else, the segment arriving at the
		// point. Both point backward along the path.
		const Vector3 along = (0 == index) ? points[0] - points[1] : points[index - 1] - points[index];
		// A too-short product (for example from repeated points) gives a zero side, pinching the
		// strip to a single point there. With width 2, each side point lies 1 unit from the path.
		const Vector3 side = DirectionOrZero(up ^ along) * (width * 0.5f);
		left[index] = points[index] + side;
		right[index] = points[index] - side;
	}

	// Two triangles per segment: count points give 6 × (count - 1) vertices, and closing adds 6
	// more.
	for (size_t index = 0; index + 1 < count; ++index)
	{
		AddTriangleTo(triangles, left[index], right[index], left[index + 1], color);
		AddTriangleTo(triangles, right[index], right[index + 1], left[index + 1], color);
	}
	if (true == closed)
	{
		// The closing quad reuses the side points already computed for the last and first points;
		// no direction is worked out for the closing segment itself.
		AddTriangleTo(triangles, left[count - 1], right[count - 1], left[0], color);
		AddTriangleTo(triangles, right[count - 1], right[0], left[0], color);
	}
}
