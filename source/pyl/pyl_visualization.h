#ifndef Pyrelith_Visualization_h
#define Pyrelith_Visualization_h

#include "pyl/pyl_mesh.h"
#include "pyl/pyl_shader_manager.h"

#include "quorvel/core/qv_noncopyable.h"
#include "quorvel/graphics/qv_color.h"
#include "quorvel/math/qv_vector.h"

#include <vector>

namespace Pyrelith
{

	// Debug drawing: coloured lines and triangles in world space, drawn by the 3D pass with the built-in
	// plain-colour program. The per-frame group is cleared by the owner every frame; the kept group stays until
	// it is cleared explicitly (geometry that does not change, such as a track's edges).
	class Visualization : public Quorvel::Core::Noncopyable
	{
	public:
		Visualization(void);
		virtual ~Visualization(void);

		// Draws both groups with the program the 3D pass has set up; needs the built-in programs.
		virtual void Render(void);

		void ClearVisualizations(bool clearKept);
		void ClearKeptVisualizations(void);

		// A disabled visualization draws nothing but keeps its lists.
		void SetEnabled(bool isEnabled) { mIsEnabled = isEnabled; }
		bool IsEnabled(void) const { return mIsEnabled; }

		// The built-in plain-colour program.
		static ShaderHandle GetShader(void);
		// Draws the world axes at once (red x, green y, blue z; darker negative axes when asked); stores nothing.
		static void RenderOrigin(bool negativeAxes, float length);

		typedef Quorvel::Math::Vector3 Point;
		typedef Quorvel::Graphics::PixelColor PixelColor;
		typedef std::vector<Quorvel::Math::Vector3> PointList;

		void AddLine(const Point& from, const Point& to, const PixelColor& color);
		void AddKeptLine(const Point& from, const Point& to, const PixelColor& color);
		// A line to the tip and two head lines back from it, across the up direction.
		void AddArrow(const Point& from, const Point& to, const PixelColor& color, const Point& up, float headSize);
		void AddKeptArrow(const Point& from, const Point& to, const PixelColor& color, const Point& up, float headSize);
		// A line between each point and the next, and back to the first when closed; at least two points.
		void AddLines(const PointList& points, const PixelColor& color, bool closed);
		void AddKeptLines(const PointList& points, const PixelColor& color, bool closed);
		// A closed loop of 25 points in the XZ plane (groundPlane) or the XY plane.
		void AddCircle(const Point& center, const PixelColor& color, bool groundPlane, float radius);
		void AddKeptCircle(const Point& center, const PixelColor& color, bool groundPlane, float radius);
		void AddCircles(const PointList& centers, const PixelColor& color, bool groundPlane, float radius);
		void AddKeptCircles(const PointList& centers, const PixelColor& color, bool groundPlane, float radius);
		void AddTriangle(const Point& a, const Point& b, const Point& c, const PixelColor& color);
		void AddKeptTriangle(const Point& a, const Point& b, const Point& c, const PixelColor& color);
		// A rectangle in the plane z = 0, both faces.
		void AddRectangle(const Quorvel::Math::Vector2& corner, const PixelColor& color, float width, float height);
		void AddKeptRectangle(const Quorvel::Math::Vector2& corner, const PixelColor& color, float width, float height);
		// A flat ribbon of the given width along the points, lying across the up direction. The per-frame form
		// adds nothing for fewer than two points; the kept form (up is +y) reports it.
		void AddStrip(const PointList& points, const PixelColor& color, bool closed, const Point& up, float width);
		void AddKeptStrip(const PointList& points, const PixelColor& color, bool closed, float width);

		// Two vertices per line, three per triangle.
		const std::vector<MeshVertex>& GetLines(void) const { return mLines; }
		const std::vector<MeshVertex>& GetTriangles(void) const { return mTriangles; }
		const std::vector<MeshVertex>& GetKeptLines(void) const { return mKeptLines; }
		const std::vector<MeshVertex>& GetKeptTriangles(void) const { return mKeptTriangles; }

	private:
		static void AddLineTo(std::vector<MeshVertex>& lines, const Point& from, const Point& to, const PixelColor& color);
		static void AddTriangleTo(std::vector<MeshVertex>& triangles, const Point& a, const Point& b, const Point& c,
			const PixelColor& color);
		static void AddArrowTo(std::vector<MeshVertex>& lines, const Point& from, const Point& to, const PixelColor& color,
			const Point& up, float headSize);
		static void AddLinesTo(std::vector<MeshVertex>& lines, const PointList& points, const PixelColor& color, bool closed);
		static void AddCircleTo(std::vector<MeshVertex>& lines, const Point& center, const PixelColor& color, bool groundPlane,
			float radius);
		static void AddRectangleTo(std::vector<MeshVertex>& triangles, const Quorvel::Math::Vector2& corner,
			const PixelColor& color, float width, float height);
		static void AddStripTo(std::vector<MeshVertex>& triangles, const PointList& points, const PixelColor& color, bool closed,
			const Point& up, float width);

		std::vector<MeshVertex> mLines;
		std::vector<MeshVertex> mTriangles;
		std::vector<MeshVertex> mKeptLines;
		std::vector<MeshVertex> mKeptTriangles;
		bool mIsEnabled;
	};

} //namespace Pyrelith

#endif /* Pyrelith_Visualization_h */
