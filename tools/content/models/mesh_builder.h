// A small triangle-mesh builder for the model generator: flat-shaded boxes, slabs, prisms, cylinders,
// spheres and swept strips with vertex colours, written as readable MSH text (version 1, no sections).
// Front faces wind counter-clockwise seen from outside.

#ifndef Skidrift_Content_MeshBuilder_h
#define Skidrift_Content_MeshBuilder_h

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Content
{
	struct Vec3
	{
		double x = 0.0, y = 0.0, z = 0.0;
		Vec3(void) = default;
		Vec3(double ax, double ay, double az) :
			x(ax), y(ay), z(az) {}
		Vec3 operator+(const Vec3& o) const { return Vec3(x + o.x, y + o.y, z + o.z); }
		Vec3 operator-(const Vec3& o) const { return Vec3(x - o.x, y - o.y, z - o.z); }
		Vec3 operator*(double s) const { return Vec3(x * s, y * s, z * s); }
		Vec3 operator-(void) const { return Vec3(-x, -y, -z); }
	};

	inline double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
	inline Vec3 Cross(const Vec3& a, const Vec3& b) { return Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x); }
	inline double Length(const Vec3& v) { return std::sqrt(Dot(v, v)); }
	inline Vec3 Normalized(const Vec3& v)
	{
		const double length = Length(v);
		return (length > 1e-12) ? v * (1.0 / length) : Vec3(0.0, 1.0, 0.0);
	}
	inline Vec3 Lerp(const Vec3& a, const Vec3& b, double t) { return a + (b - a) * t; }

	struct Color
	{
		double r = 1.0, g = 1.0, b = 1.0, a = 1.0;
		Color(void) = default;
		Color(double ar, double ag, double ab, double aa = 1.0) :
			r(ar), g(ag), b(ab), a(aa) {}
		Color Scaled(double s) const { return Color(r * s, g * s, b * s, a); }
	};

	struct Vertex
	{
		Vec3 position;
		Vec3 normal;
		Color color;
		double u = 0.0, v = 0.0;
	};

	enum class Axis
	{
		X,
		Y,
		Z
	};

	class MeshBuilder
	{
	public:
		// One flat triangle; the normal follows the winding.
		void Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color);
		// A flat quad a-b-c-d, counter-clockwise seen from its front.
		void Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color);
		// A quad with its own texture coordinates (for the particle puff and the water plane).
		void TexturedQuad(const Vec3 corners[4], const double uv[8], const Vec3& normal, const Color& color);
		// An axis-aligned box between two corners.
		void Box(const Vec3& minimum, const Vec3& maximum, const Color& color);
		// A box given by its eight corners: bottom four then top four, each counter-clockwise seen from above.
		void Hexahedron(const Vec3 corners[8], const Color& color);
		// A closed prism: a convex or star-shaped polygon in the (z, y) plane extruded from x0 to x1.
		void PrismX(const std::vector<std::pair<double, double>>& profileZY, double x0, double x1, const Color& sides, const Color& caps);
		// A cylinder along an axis, centred at centre, with flat caps.
		void Cylinder(const Vec3& centre, Axis axis, double radius, double length, int segments, const Color& side, const Color& caps);
		// A frustum along Y from y0 (radius r0) to y1 (radius r1); a radius of 0 makes a cone.
		void Frustum(const Vec3& base, double y0, double r0, double y1, double r1, int segments, const Color& side, const Color& caps);
		// A UV sphere, smooth normals.
		void Sphere(const Vec3& centre, const Vec3& radii, int rings, int segments, const Color& color);
		// A torus lying in the XZ plane, smooth normals.
		void Torus(const Vec3& centre, double majorRadius, double minorRadius, int majorSegments, int minorSegments, const Color& color);

		// Appends another mesh, each position moved by offset.
		void Append(const MeshBuilder& other, const Vec3& offset = Vec3());
		// Every colour moved towards white by the amount (0 keeps it, 1 makes it white).
		void Lighten(double amount);
		// Every position moved by offset.
		void Translate(const Vec3& offset);

		bool IsEmpty(void) const { return mVertices.empty(); }
		size_t GetVertexCount(void) const { return mVertices.size(); }
		size_t GetTriangleCount(void) const { return mIndices.size() / 3; }
		const std::vector<Vertex>& GetVertices(void) const { return mVertices; }
		const std::vector<uint32_t>& GetIndices(void) const { return mIndices; }

		// Readable MSH, version 1.
		std::string ToMshText(void) const;

	private:
		uint32_t Add(const Vec3& position, const Vec3& normal, const Color& color, double u = 0.0, double v = 0.0);

		std::vector<Vertex> mVertices;
		std::vector<uint32_t> mIndices;
	};

	// Writes text to path through a temporary file beside it, so an interrupted build leaves no half file.
	bool WriteTextFile(const std::string& path, const std::string& text);

} // namespace Content

#endif /* Skidrift_Content_MeshBuilder_h */
