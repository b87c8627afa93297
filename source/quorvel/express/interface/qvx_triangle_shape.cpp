/*
 * Builds a filled three-vertex polygon in the given colour, drawn as one triangle primitive with a
 * 48-pixel edge along y = 0 and its third point at (24, 48).
 */
#include "quorvel/express/interface/qvx_triangle_shape.h"

QuorvelExpress::Interface::Unstable::TriangleShape::TriangleShape(const Quorvel::Graphics::Color& color) :
	PolygonShape()
{
	SetColor(color);
	AddVertex(Quorvel::Math::Vector2(0.0f, 0.0f));
	AddVertex(Quorvel::Math::Vector2(48.0f, 0.0f));
	AddVertex(Quorvel::Math::Vector2(24.0f, 48.0f));
	SetPrimitiveType(Quorvel::Graphics::PrimitiveType::Triangles);
}
