/*
 * Builds coloured 2D geometry drawn with the blank texture: PolygonShape keeps a vertex list plus
 * its bounding box, and the derived shapes fill that list in their constructors. Each vertex
 * copies the shape's colour when it is added, so colour is set before vertices, though SetColor
 * later recolours every existing vertex. OutlinedPolygonShape owns a second PolygonShape as a
 * line-loop outline and renders it after the fill. LineContainer holds its own point list drawn as
 * lines or a strip, and Line rebuilds its two points whenever an end moves.
 */
#include "quorvel/graphics/qv_basic_shapes.h"
#include "quorvel/graphics/qv_texture_manager.h"
#include "quorvel/core/qv_error.h"

#include <cmath>
#include <limits>

namespace Renderer = qvImplementation::Renderer;

namespace
{
	// Bounds start inverted at plus and minus infinity so the first AddVertex sets both minimum
	// and maximum to that vertex; ClearVertices restores this state.
	const float theInfinity = std::numeric_limits<float>::infinity();

	Quorvel::Graphics::PolygonShape::Vertex MakeVertex(const Quorvel::Math::Vector2& position, const Quorvel::Graphics::Color& color)
	{
		// Texture coordinates stay at 0,0 because these shapes are drawn with the blank texture;
		// the colour is packed in ABGR order for the renderer.
		return Quorvel::Graphics::PolygonShape::Vertex{ position.x, position.y, color.GetColorABGR(), 0.0f, 0.0f };
	}
}

Quorvel::Graphics::PolygonShape::PolygonShape(void) :
	mPrimitiveType(PrimitiveType::Triangles),
	mMinimum(theInfinity, theInfinity),
	mMaximum(-theInfinity, -theInfinity)
{
}

Quorvel::Graphics::PolygonShape::~PolygonShape(void)
{
}

void Quorvel::Graphics::PolygonShape::SetColor(const Color& color)
{
	// Packed once outside the loop; Graphic's colour is then updated too, so vertices added
	// afterwards take the same colour.
	const uint32_t packed = color.GetColorABGR();
	for (Vertex& vertex : mVertices)
	{
		vertex.color = packed;
	}
	Graphic::SetColor(color);
}

Quorvel::Graphics::PixelSpace Quorvel::Graphics::PolygonShape::GetPixelWidth(void) const
{
	// Width is the bounding-box span truncated toward zero, so vertices at x 0 and 10.7 give 10;
	// an empty shape answers 0 instead of the infinite span of the sentinel bounds.
	return (true == mVertices.empty()) ? 0 : static_cast<PixelSpace>(static_cast<int>(mMaximum.x - mMinimum.x));
}

Quorvel::Graphics::PixelSpace Quorvel::Graphics::PolygonShape::GetPixelHeight(void) const
{
	return (true == mVertices.empty()) ? 0 : static_cast<PixelSpace>(static_cast<int>(mMaximum.y - mMinimum.y));
}

void Quorvel::Graphics::PolygonShape::ClearVertices(void)
{
	mVertices.clear();
	mMinimum = Math::Vector2(theInfinity, theInfinity);
	mMaximum = Math::Vector2(-theInfinity, -theInfinity);
}

void Quorvel::Graphics::PolygonShape::AddVertex(const Math::Vector2& position)
{
	mVertices.push_back(MakeVertex(position, GetColor()));
	// fmin and fmax grow the box to include this point, so after (0,5) and (4,2) the box runs from
	// (0,2) to (4,5).
	mMinimum = Math::Vector2(std::fmin(mMinimum.x, position.x), std::fmin(mMinimum.y, position.y));
	mMaximum = Math::Vector2(std::fmax(mMaximum.x, position.x), std::fmax(mMaximum.y, position.y));
}

void Quorvel::Graphics::PolygonShape::OnRender(void)
{
	const size_t count = mVertices.size();
	// An empty shape draws nothing and reports nothing.
	if (0 == count)
	{
		return;
	}

	// Each type is checked against the fewest vertices it can draw; Triangles also needs a
	// multiple of 3, so 4 vertices are reported while 6 give two triangles.
	switch (mPrimitiveType)
	{
	case PrimitiveType::Triangles:
		qv_error_if(count < 3, "qvExternalError: Expected at least 3 vertices to be added to a PolygonContainer with type Triangles");
		qv_error_if(0 != count % 3, "qvExternalError: Expected vertices to contain a multiple of 3 for a PolygonContainer with type Triangles");
		break;
	case PrimitiveType::TriangleStrip:
		qv_error_if(count < 3, "qvExternalError: Expected at least 3 vertices to be added to a PolygonContainer with type TriangleStrip");
		break;
	case PrimitiveType::TriangleFan:
		qv_error_if(count < 3, "qvExternalError: Expected at least 3 vertices to be added to a PolygonContainer with type TriangleFan");
		break;
	case PrimitiveType::Lines:
		qv_error_if(count < 2, "qvExternalError: Expected at least 2 vertices to be added to a PolygonContainer with type Lines");
		break;
	case PrimitiveType::LineStrip:
		qv_error_if(count < 2, "qvExternalError: Expected at least 2 vertices to be added to a PolygonContainer with type LineStrip");
		break;
	case PrimitiveType::LineLoop:
		qv_error_if(count < 3, "qvExternalError: Expected at least 3 vertices to be added to a PolygonContainer with type LineLoop");
		break;
	}

	// Binding the blank texture replaces whatever texture the previous draw left bound, so that
	// texture is not sampled under these vertices.
	theTextureManager.BindTexture(qvImplementation::BlankTexture);
	Renderer::RenderPrimitives2D(mPrimitiveType, mVertices.data(), count);
}

//--------------------------------------------------------------------------------------------------------------------//

Quorvel::Graphics::OutlinedPolygonShape::OutlinedPolygonShape(void)
{
	// A line loop joins the last outline vertex back to the first, so a closed outline needs no
	// repeated start point.
	mOutline.SetPrimitiveType(PrimitiveType::LineLoop);
	//Drawn inside the fill's transform, which already holds the camera offset.
	mOutline.SetCameraFactor(Math::Vector2(0.0f, 0.0f));
}

Quorvel::Graphics::OutlinedPolygonShape::~OutlinedPolygonShape(void)
{
}

void Quorvel::Graphics::OutlinedPolygonShape::SetColor(const Color& color)
{
	// Only the fill is recoloured here; the outline keeps its own colour until SetOutlineColor.
	PolygonShape::SetColor(color);
}

void Quorvel::Graphics::OutlinedPolygonShape::ClearVertices(void)
{
	PolygonShape::ClearVertices();
	// Both lists are emptied together so the fill and outline stay in step.
	mOutline.ClearVertices();
}

void Quorvel::Graphics::OutlinedPolygonShape::AddVertex(const Math::Vector2& position)
{
	PolygonShape::AddVertex(position);
}

void Quorvel::Graphics::OutlinedPolygonShape::AddOutlineVertex(const Math::Vector2& position)
{
	mOutline.AddVertex(position);
}

void Quorvel::Graphics::OutlinedPolygonShape::AddFillVertex(const Math::Vector2& position)
{
	AddVertex(position);
}

void Quorvel::Graphics::OutlinedPolygonShape::AddFillAndOutlineVertex(const Math::Vector2& position)
{
	mOutline.AddVertex(position);
	// Added to the outline first, then through AddVertex, which in this class reaches the fill
	// only.
	AddVertex(position);
}

void Quorvel::Graphics::OutlinedPolygonShape::SetOutlineColor(const Color& color)
{
	mOutline.SetColor(color);
}

void Quorvel::Graphics::OutlinedPolygonShape::OnRender(void)
{
	// Fill first and outline second, so the outline lies over the fill's edges.
	PolygonShape::OnRender();
	mOutline.Render();
}

//--------------------------------------------------------------------------------------------------------------------//

Quorvel::Graphics::BoxShape::BoxShape(const Color& color, const Math::Vector2& position, float width, float height)
{
	SetPosition(position);
	// Colour is set before the vertices so each one is added already carrying it.
	SetColor(color);
	SetPrimitiveType(PrimitiveType::TriangleStrip);
	// In strip order (0,h), (0,0), (w,h), (w,0) each new vertex forms a triangle with the previous
	// two, giving both halves of the rectangle with its (0,0) corner at the position.
	AddVertex(Math::Vector2(0.0f, height));
	AddVertex(Math::Vector2(0.0f, 0.0f));
	AddVertex(Math::Vector2(width, height));
	AddVertex(Math::Vector2(width, 0.0f));
}

Quorvel::Graphics::OutlinedBoxShape::OutlinedBoxShape(const Color& fillColor, const Color& outlineColor, const Math::Vector2& position,
	float width, float height)
{
	SetPosition(position);
	SetColor(fillColor);
	SetPrimitiveType(PrimitiveType::TriangleStrip);
	AddVertex(Math::Vector2(0.0f, height));
	AddVertex(Math::Vector2(0.0f, 0.0f));
	AddVertex(Math::Vector2(width, height));
	AddVertex(Math::Vector2(width, 0.0f));

	SetOutlineColor(outlineColor);
	// The outline walks the corners around the perimeter instead of in strip order, because a line
	// loop joins neighbours and the strip order would draw a diagonal across the box.
	AddOutlineVertex(Math::Vector2(0.0f, height));
	AddOutlineVertex(Math::Vector2(width, height));
	AddOutlineVertex(Math::Vector2(width, 0.0f));
	AddOutlineVertex(Math::Vector2(0.0f, 0.0f));
}

namespace
{
	Quorvel::Math::Vector2 RimPoint(int index, int segments, float radius)
	{
		// The angle is index/segments of a full turn of 2π radians; the radius is added to both
		// coordinates so the circle sits in the box from 0 to twice the radius.
		const float angle = static_cast<float>(index) / static_cast<float>(segments) * 6.2831855f;
		return Quorvel::Math::Vector2(std::cos(angle) * radius + radius, std::sin(angle) * radius + radius);
	}
}

Quorvel::Graphics::CircleShape::CircleShape(const Color& color, const Math::Vector2& position, int segments, float radius)
{
	SetPosition(position);
	SetColor(color);
	SetPrimitiveType(PrimitiveType::TriangleFan);
	// The fan's hub is the centre; with segments 4 and radius 10 the rim points are about (20,10),
	// (10,20), (0,10), (10,0) and (20,10) again, since running index up to segments inclusive
	// repeats the first point and closes the fan.
	AddVertex(Math::Vector2(radius, radius));
	for (int index = 0; index <= segments; ++index)
	{
		AddVertex(RimPoint(index, segments, radius));
	}
}

Quorvel::Graphics::OutlinedCircleShape::OutlinedCircleShape(const Color& fillColor, const Color& outlineColor, const Math::Vector2& position,
	int segments, float radius)
{
	SetPosition(position);
	SetColor(fillColor);
	SetOutlineColor(outlineColor);
	SetPrimitiveType(PrimitiveType::TriangleFan);
	// The centre goes to the fill only while the rim goes to both, so the outline's loop traces
	// just the circumference.
	AddVertex(Math::Vector2(radius, radius));
	for (int index = 0; index <= segments; ++index)
	{
		AddFillAndOutlineVertex(RimPoint(index, segments, radius));
	}
}

Quorvel::Graphics::FullScreenQuad::FullScreenQuad(const Color& color) :
	BoxShape(color, Math::Vector2(0.0f, 0.0f), static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight()))
{
}

//--------------------------------------------------------------------------------------------------------------------//

Quorvel::Graphics::LineContainer::LineContainer(void) :
	mPrimitiveType(PrimitiveType::Lines)
{
}

Quorvel::Graphics::LineContainer::LineContainer(const LineContainer& other) :
	Graphic(other),
	mPoints(),
	mPrimitiveType(other.mPrimitiveType)
{
}

Quorvel::Graphics::LineContainer& Quorvel::Graphics::LineContainer::operator=(const LineContainer& other)
{
	if (this != &other)
	{
		Graphic::operator=(other);
		mPoints.clear();
		mPrimitiveType = other.mPrimitiveType;
	}
	return *this;
}

Quorvel::Graphics::LineContainer::~LineContainer(void)
{
}

void Quorvel::Graphics::LineContainer::SetColor(const Color& color)
{
	// Existing points are recoloured and the graphic's colour updated, so points added later
	// match.
	const uint32_t packed = color.GetColorABGR();
	for (PolygonShape::Vertex& point : mPoints)
	{
		point.color = packed;
	}
	Graphic::SetColor(color);
}

void Quorvel::Graphics::LineContainer::AddPoint(const Math::Vector2& point)
{
	mPoints.push_back(MakeVertex(point, GetColor()));
}

void Quorvel::Graphics::LineContainer::ClearPoints(void)
{
	mPoints.clear();
}

void Quorvel::Graphics::LineContainer::OnRender(void)
{
	// One point cannot form a line, so zero or one point draws nothing.
	if (mPoints.size() <= 1)
	{
		return;
	}

	theTextureManager.BindTexture(qvImplementation::BlankTexture);
	// The push and pop pair keeps the translation by position and depth from reaching later draws.
	Renderer::PushMatrix();
	Renderer::Translate(GetPosition().x, GetPosition().y, GetDepth());
	Renderer::RenderPrimitives2D(mPrimitiveType, mPoints.data(), mPoints.size());
	Renderer::PopMatrix();
}

Quorvel::Graphics::Line::Line(const Math::Vector2& start, const Math::Vector2& end, const Color& color) :
	mStart(start),
	mEnd(end)
{
	SetAsLines();
	// Colour is set before the points are added so both carry the line's colour.
	SetColor(color);
	AddPoint(mStart);
	AddPoint(mEnd);
}

Quorvel::Graphics::Line::Line(const Line& other) :
	LineContainer(other),
	mStart(other.mStart),
	mEnd(other.mEnd)
{
}

Quorvel::Graphics::Line& Quorvel::Graphics::Line::operator=(const Line& other)
{
	LineContainer::operator=(other);
	mStart = other.mStart;
	mEnd = other.mEnd;
	return *this;
}

void Quorvel::Graphics::Line::SetStart(const Math::Vector2& start)
{
	mStart = start;
	// The points are rebuilt instead of edited, so the list always holds exactly start then end in
	// the current colour.
	ClearPoints();
	AddPoint(mStart);
	AddPoint(mEnd);
}

void Quorvel::Graphics::Line::SetEnd(const Math::Vector2& end)
{
	mEnd = end;
	ClearPoints();
	AddPoint(mStart);
	AddPoint(mEnd);
}
