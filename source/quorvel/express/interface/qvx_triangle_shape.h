#ifndef QuorvelExpress_TriangleShape_h
#define QuorvelExpress_TriangleShape_h

#include "quorvel/graphics/qv_basic_shapes.h"
#include "quorvel/graphics/qv_color.h"

namespace QuorvelExpress
{
	namespace Interface
	{
		namespace Unstable
		{

			// A filled downward-pointing triangle 48 pixels wide and high: the arrow of a drop-down.
			class TriangleShape : public Quorvel::Graphics::PolygonShape
			{
			public:
				explicit TriangleShape(const Quorvel::Graphics::Color& color);
			};

		} //namespace Unstable
	} //namespace Interface
} //namespace QuorvelExpress

#endif /* QuorvelExpress_TriangleShape_h */
