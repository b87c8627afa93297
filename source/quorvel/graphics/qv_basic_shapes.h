#ifndef Quorvel_BasicShapes_h
#define Quorvel_BasicShapes_h

#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"

#include <vector>

namespace Quorvel
{
	namespace Graphics
	{

		// Coloured vertices drawn as one primitive type with the blank white texture, in the shape's own
		// coordinates (the position is the top-left of a built shape's bounds).
		class PolygonShape : public Graphic
		{
		public:
			typedef qvImplementation::Renderer::Vertex2D Vertex;

			PolygonShape(void);
			virtual ~PolygonShape(void);

			// Recolours every vertex, then the graphic.
			virtual void SetColor(const Color& color) override;
			virtual PixelSpace GetPixelWidth(void) const override;
			virtual PixelSpace GetPixelHeight(void) const override;

			virtual void ClearVertices(void);
			// Takes the shape's current colour.
			virtual void AddVertex(const Math::Vector2& position);

			void SetPrimitiveType(PrimitiveType type) { mPrimitiveType = type; }
			PrimitiveType GetPrimitiveType(void) const { return mPrimitiveType; }
			const std::vector<Vertex>& GetVertices(void) const { return mVertices; }

		protected:
			virtual void OnRender(void) override;

		private:
			std::vector<Vertex> mVertices;
			PrimitiveType mPrimitiveType;
			Math::Vector2 mMinimum;
			Math::Vector2 mMaximum;
		};

		// A fill with a line-loop outline drawn over it inside the fill's transform.
		class OutlinedPolygonShape : public PolygonShape
		{
		public:
			OutlinedPolygonShape(void);
			virtual ~OutlinedPolygonShape(void);

			// Colours the fill only; SetOutlineColor colours the outline.
			virtual void SetColor(const Color& color) override;
			virtual void ClearVertices(void) override;
			// Adds to the fill only.
			virtual void AddVertex(const Math::Vector2& position) override;

			void AddOutlineVertex(const Math::Vector2& position);
			void AddFillVertex(const Math::Vector2& position);
			void AddFillAndOutlineVertex(const Math::Vector2& position);
			void SetOutlineColor(const Color& color);
			const PolygonShape& GetOutline(void) const { return mOutline; }

		protected:
			virtual void OnRender(void) override;

		private:
			PolygonShape mOutline;
		};

		class BoxShape : public PolygonShape
		{
		public:
			BoxShape(const Color& color, const Math::Vector2& position, float width, float height);
		};

		class OutlinedBoxShape : public OutlinedPolygonShape
		{
		public:
			OutlinedBoxShape(const Color& fillColor, const Color& outlineColor, const Math::Vector2& position, float width, float height);
		};

		class CircleShape : public PolygonShape
		{
		public:
			CircleShape(const Color& color, const Math::Vector2& position, int segments, float radius);
		};

		class OutlinedCircleShape : public OutlinedPolygonShape
		{
		public:
			OutlinedCircleShape(const Color& fillColor, const Color& outlineColor, const Math::Vector2& position, int segments, float radius);
		};

		// Covers the screen as it is sized at construction.
		class FullScreenQuad : public BoxShape
		{
		public:
			explicit FullScreenQuad(const Color& color);
		};

		// Points drawn as lines. The points are drawn translated by the position once more on top of the
		// graphic's own transform.
		class LineContainer : public Graphic
		{
		public:
			LineContainer(void);
			LineContainer(const LineContainer& other);
			LineContainer& operator=(const LineContainer& other);
			virtual ~LineContainer(void);

			virtual void SetColor(const Color& color) override;

			void AddPoint(const Math::Vector2& point);
			void ClearPoints(void);
			void SetAsLineStrip(void) { mPrimitiveType = PrimitiveType::LineStrip; }
			void SetAsLines(void) { mPrimitiveType = PrimitiveType::Lines; }
			size_t GetPointCount(void) const { return mPoints.size(); }

		protected:
			virtual void OnRender(void) override;

		private:
			std::vector<PolygonShape::Vertex> mPoints;
			PrimitiveType mPrimitiveType;
		};

		class Line : public LineContainer
		{
		public:
			Line(const Math::Vector2& start, const Math::Vector2& end, const Color& color);
			Line(const Line& other);
			Line& operator=(const Line& other);

			void SetStart(const Math::Vector2& start);
			void SetEnd(const Math::Vector2& end);

		private:
			Math::Vector2 mStart;
			Math::Vector2 mEnd;
		};

	} //namespace Graphics
} //namespace Quorvel

#endif /* Quorvel_BasicShapes_h */
