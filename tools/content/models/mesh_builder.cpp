/*
 * Builds triangle meshes as a vertex list plus index triples and writes them as readable MSH text.
 * Every primitive appends fresh vertices and never shares them with earlier calls. Flat primitives
 * go through Triangle, which gives each triangle three vertices carrying its face normal. Cylinder
 * sides, Frustum sides, Sphere and Torus add per-corner normals and push indices directly. Append,
 * Translate and Lighten rework what has been built, ToMshText serializes it, and WriteTextFile
 * puts the text on disk through a renamed temporary file.
 */
#include "mesh_builder.h"

#include <cstdio>
#include <unistd.h>

namespace
{
	const double kPi = 3.14159265358979323846;

	// Places the two circle components so that, for every axis, an increasing angle turns
	// counter-clockwise seen from the positive end of that axis (y to z about X, z to x about Y, x
	// to y about Z).
	Content::Vec3 AxisPoint(Content::Axis axis, double along, double c, double s)
	{
		switch (axis)
		{
		case Content::Axis::X: return Content::Vec3(along, c, s);
		case Content::Axis::Y: return Content::Vec3(s, along, c);
		default: return Content::Vec3(c, s, along);
		}
	}

	// Numbers print with a fixed precision so the files are the same on every build.
	void AppendNumber(std::string& text, double value)
	{
		char buffer[32];
		// Small values snap to zero so that, for example, -3e-7 prints as 0.000000 rather than
		// -0.000000.
		if (std::fabs(value) < 5e-7)
		{
			value = 0.0;
		}
		snprintf(buffer, sizeof(buffer), "%.6f", value);
		text += buffer;
	}
}

uint32_t Content::MeshBuilder::Add(const Vec3& position, const Vec3& normal, const Color& color, double u, double v)
{
	Vertex vertex;
	vertex.position = position;
	vertex.normal = normal;
	vertex.color = color;
	vertex.u = u;
	vertex.v = v;
	mVertices.push_back(vertex);
	// The returned index is the new vertex's position in mVertices, which the callers push into
	// mIndices.
	return static_cast<uint32_t>(mVertices.size() - 1);
}

void Content::MeshBuilder::Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color)
{
	const Vec3 cross = Cross(b - a, c - a);
	// A twice-area under 1e-12 skips the triangle entirely, so no vertices or indices are added
	// for it.
	if (Length(cross) < 1e-12)
	{
		return; // degenerate: nothing to draw or collide with
	}
	const Vec3 normal = Normalized(cross);
	mIndices.push_back(Add(a, normal, color));
	mIndices.push_back(Add(b, normal, color));
	mIndices.push_back(Add(c, normal, color));
}

// Splits along the a-c diagonal, which fits only planar convex quads.
void Content::MeshBuilder::Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color)
{
	Triangle(a, b, c, color);
	Triangle(a, c, d, color);
}

// Neither the normal nor degeneracy is checked here; the caller's normal is used as given and uv
// holds one u, v pair per corner.
void Content::MeshBuilder::TexturedQuad(const Vec3 corners[4], const double uv[8], const Vec3& normal, const Color& color)
{
	const uint32_t first = Add(corners[0], normal, color, uv[0], uv[1]);
	Add(corners[1], normal, color, uv[2], uv[3]);
	Add(corners[2], normal, color, uv[4], uv[5]);
	Add(corners[3], normal, color, uv[6], uv[7]);
	const uint32_t order[6] = { 0, 1, 2, 0, 2, 3 };
	for (uint32_t index : order)
	{
		mIndices.push_back(first + index);
	}
}

// The bottom is reversed to 0-3-2-1 so it faces down; for i = 3 the side quad wraps round as c[3],
// c[0], c[4], c[7].
void Content::MeshBuilder::Hexahedron(const Vec3 c[8], const Color& color)
{
	// Bottom (seen from below), top (seen from above), then the four sides.
	Quad(c[0], c[3], c[2], c[1], color);
	Quad(c[4], c[5], c[6], c[7], color);
	for (int i = 0; i < 4; ++i)
	{
		const int j = (i + 1) % 4;
		Quad(c[i], c[j], c[j + 4], c[i + 4], color);
	}
}

void Content::MeshBuilder::Box(const Vec3& minimum, const Vec3& maximum, const Color& color)
{
	// Bottom corners counter-clockwise seen from above (+Y): looking down, +X right and +Z towards the viewer.
	const Vec3 corners[8] = {
		Vec3(minimum.x, minimum.y, maximum.z),
		Vec3(maximum.x, minimum.y, maximum.z),
		Vec3(maximum.x, minimum.y, minimum.z),
		Vec3(minimum.x, minimum.y, minimum.z),
		Vec3(minimum.x, maximum.y, maximum.z),
		Vec3(maximum.x, maximum.y, maximum.z),
		Vec3(maximum.x, maximum.y, minimum.z),
		Vec3(minimum.x, maximum.y, minimum.z),
	};
	// Faces point outward only when minimum is below maximum on every axis, because a swapped axis
	// mirrors every winding.
	Hexahedron(corners, color);
}

void Content::MeshBuilder::PrismX(const std::vector<std::pair<double, double>>& profile, double x0, double x1, const Color& sides,
	const Color& caps)
{
	// The profile is taken counter-clockwise seen from +X (z to the left, y up): that is z decreasing along
	// the bottom. Its centroid fans the caps.
	Vec3 centroid;
	for (const auto& point : profile)
	{
		centroid = centroid + Vec3(0.0, point.second, point.first);
	}
	// An empty profile adds nothing, because the loop below does not run.
	centroid = centroid * (1.0 / profile.size());
	const size_t count = profile.size();
	for (size_t i = 0; i < count; ++i)
	{
		const auto& p = profile[i];
		const auto& q = profile[(i + 1) % count];
		const Vec3 a0(x0, p.second, p.first), b0(x0, q.second, q.first), a1(x1, p.second, p.first), b1(x1, q.second, q.first);
		Quad(a0, b0, b1, a1, sides);
		// The cap at x1 faces +X with this order, and the cap at x0 reverses it to face -X; both
		// fan from the vertex average of the profile.
		Triangle(Vec3(x1, centroid.y, centroid.z), a1, b1, caps);
		Triangle(Vec3(x0, centroid.y, centroid.z), b0, a0, caps);
	}
}

void Content::MeshBuilder::Cylinder(const Vec3& centre, Axis axis, double radius, double length, int segments, const Color& side,
	const Color& caps)
{
	// A segment count of zero or less adds nothing; 16 segments step the angle by 22.5 degrees.
	const double half = length * 0.5;
	for (int i = 0; i < segments; ++i)
	{
		const double a0 = 2.0 * kPi * i / segments, a1 = 2.0 * kPi * (i + 1) / segments;
		const Vec3 p0 = centre + AxisPoint(axis, -half, radius * std::cos(a0), radius * std::sin(a0));
		const Vec3 p1 = centre + AxisPoint(axis, -half, radius * std::cos(a1), radius * std::sin(a1));
		const Vec3 q0 = centre + AxisPoint(axis, half, radius * std::cos(a0), radius * std::sin(a0));
		const Vec3 q1 = centre + AxisPoint(axis, half, radius * std::cos(a1), radius * std::sin(a1));
		const Vec3 n0 = Normalized(AxisPoint(axis, 0.0, std::cos(a0), std::sin(a0)));
		const Vec3 n1 = Normalized(AxisPoint(axis, 0.0, std::cos(a1), std::sin(a1)));
		// Smooth sides: each corner keeps its own radial normal. The winding is fixed so the face points out.
		const Vec3 faceNormal = Normalized(Cross(p1 - p0, q0 - p0));
		// Picks the side winding whose face normal agrees with the radial normals, so the side
		// faces outward on every axis.
		const bool isOutward = Dot(faceNormal, n0 + n1) > 0.0;
		const uint32_t i0 = Add(p0, n0, side), i1 = Add(p1, n1, side), i2 = Add(q1, n1, side), i3 = Add(q0, n0, side);
		if (true == isOutward)
		{
			mIndices.insert(mIndices.end(), { i0, i1, i2, i0, i2, i3 });
		}
		else
		{
			mIndices.insert(mIndices.end(), { i0, i2, i1, i0, i3, i2 });
		}
		const Vec3 bottom = centre + AxisPoint(axis, -half, 0.0, 0.0), top = centre + AxisPoint(axis, half, 0.0, 0.0);
		const Vec3 axisDirection = Normalized(top - bottom);
		// The top cap must face along +axis and the bottom cap against it; this test picks the
		// winding that does so.
		if (Dot(Cross(q0 - top, q1 - top), axisDirection) > 0.0)
		{
			Triangle(top, q0, q1, caps);
			Triangle(bottom, p1, p0, caps);
		}
		else
		{
			Triangle(top, q1, q0, caps);
			Triangle(bottom, p0, p1, caps);
		}
	}
}

void Content::MeshBuilder::Frustum(const Vec3& base, double y0, double r0, double y1, double r1, int segments, const Color& side,
	const Color& caps)
{
	// The tilt that keeps normals perpendicular to the sloped side: with r0 = 1, r1 = 0, y0 = 0
	// and y1 = 2 it is 0.5, and (1, 0.5, 0) is perpendicular to the side direction (-1, 2, 0).
	const double slope = (r0 - r1) / (y1 - y0);
	for (int i = 0; i < segments; ++i)
	{
		const double a0 = 2.0 * kPi * i / segments, a1 = 2.0 * kPi * (i + 1) / segments;
		const Vec3 d0(std::cos(a0), 0.0, -std::sin(a0)), d1(std::cos(a1), 0.0, -std::sin(a1));
		const Vec3 p0 = base + Vec3(0.0, y0, 0.0) + d0 * r0, p1 = base + Vec3(0.0, y0, 0.0) + d1 * r0;
		const Vec3 q0 = base + Vec3(0.0, y1, 0.0) + d0 * r1, q1 = base + Vec3(0.0, y1, 0.0) + d1 * r1;
		const Vec3 n0 = Normalized(d0 + Vec3(0.0, slope, 0.0)), n1 = Normalized(d1 + Vec3(0.0, slope, 0.0));
		// d goes counter-clockwise seen from above, so p0, p1, q1, q0 faces outward.
		const uint32_t i0 = Add(p0, n0, side), i1 = Add(p1, n1, side), i2 = Add(q1, n1, side), i3 = Add(q0, n0, side);
		// At a zero top radius q0 and q1 coincide, so one triangle reaches the apex and there is
		// no top cap.
		if (r1 > 1e-9)
		{
			mIndices.insert(mIndices.end(), { i0, i1, i2, i0, i2, i3 });
			Triangle(base + Vec3(0.0, y1, 0.0), q0, q1, caps);
		}
		else
		{
			mIndices.insert(mIndices.end(), { i0, i1, i2 });
		}
		// The bottom cap is skipped when the base radius is zero.
		if (r0 > 1e-9)
		{
			Triangle(base + Vec3(0.0, y0, 0.0), p1, p0, caps);
		}
	}
}

void Content::MeshBuilder::Sphere(const Vec3& centre, const Vec3& radii, int rings, int segments, const Color& color)
{
	const auto point = [&](int ring, int segment, Vec3& normal) {
		const double theta = kPi * ring / rings;
		const double phi = 2.0 * kPi * segment / segments;
		const Vec3 unit(std::sin(theta) * std::cos(phi), std::cos(theta), -std::sin(theta) * std::sin(phi));
		// Dividing by the radii instead of multiplying gives the ellipsoid's true surface normal,
		// since it is the gradient direction.
		normal = Normalized(Vec3(unit.x / radii.x, unit.y / radii.y, unit.z / radii.z));
		return centre + Vec3(unit.x * radii.x, unit.y * radii.y, unit.z * radii.z);
	};
	for (int ring = 0; ring < rings; ++ring)
	{
		for (int segment = 0; segment < segments; ++segment)
		{
			Vec3 n00, n01, n10, n11;
			const Vec3 p00 = point(ring, segment, n00), p01 = point(ring, segment + 1, n01);
			const Vec3 p10 = point(ring + 1, segment, n10), p11 = point(ring + 1, segment + 1, n11);
			const uint32_t a = Add(p00, n00, color), b = Add(p10, n10, color), c = Add(p11, n11, color), d = Add(p01, n01, color);
			// In the first ring p00 and p01 both sit on the +Y pole, and in the last ring p10 and
			// p11 sit on the -Y pole, so the degenerate triangle is left out there.
			if (0 != ring)
			{
				mIndices.insert(mIndices.end(), { a, b, d });
			}
			if (rings - 1 != ring)
			{
				mIndices.insert(mIndices.end(), { b, c, d });
			}
		}
	}
}

void Content::MeshBuilder::Torus(const Vec3& centre, double majorRadius, double minorRadius, int majorSegments, int minorSegments,
	const Color& color)
{
	const auto point = [&](int i, int j, Vec3& normal) {
		const double u = 2.0 * kPi * i / majorSegments, v = 2.0 * kPi * j / minorSegments;
		const Vec3 ring(std::cos(u), 0.0, -std::sin(u));
		normal = Normalized(ring * std::cos(v) + Vec3(0.0, std::sin(v), 0.0));
		// The normal points from the tube's centre line out through the surface, so the same
		// vector places the point at minorRadius.
		return centre + ring * majorRadius + normal * minorRadius;
	};
	for (int i = 0; i < majorSegments; ++i)
	{
		for (int j = 0; j < minorSegments; ++j)
		{
			Vec3 n00, n10, n11, n01;
			const Vec3 p00 = point(i, j, n00), p10 = point(i + 1, j, n10), p11 = point(i + 1, j + 1, n11), p01 = point(i, j + 1, n01);
			const uint32_t a = Add(p00, n00, color), b = Add(p10, n10, color), c = Add(p11, n11, color), d = Add(p01, n01, color);
			mIndices.insert(mIndices.end(), { a, b, c, a, c, d });
		}
	}
}

void Content::MeshBuilder::Append(const MeshBuilder& other, const Vec3& offset)
{
	// Indices from other are shifted past the existing vertices; with 10 vertices already here,
	// index 2 becomes 12. Only positions move; normals are kept.
	const uint32_t base = static_cast<uint32_t>(mVertices.size());
	for (Vertex vertex : other.mVertices)
	{
		vertex.position = vertex.position + offset;
		mVertices.push_back(vertex);
	}
	for (uint32_t index : other.mIndices)
	{
		mIndices.push_back(base + index);
	}
}

void Content::MeshBuilder::Lighten(double amount)
{
	for (Vertex& vertex : mVertices)
	{
		// Moves each channel towards 1 by the fraction amount, keeping alpha: r = 0.2 with amount
		// 0.55 becomes 0.2 + 0.8 * 0.55 = 0.64.
		vertex.color = Color(vertex.color.r + (1.0 - vertex.color.r) * amount, vertex.color.g + (1.0 - vertex.color.g) * amount,
			vertex.color.b + (1.0 - vertex.color.b) * amount, vertex.color.a);
	}
}

void Content::MeshBuilder::Translate(const Vec3& offset)
{
	for (Vertex& vertex : mVertices)
	{
		vertex.position = vertex.position + offset;
	}
}

std::string Content::MeshBuilder::ToMshText(void) const
{
	std::string text = "MSH\n1\n";
	// The second count is the number of index triples, that is triangles.
	text += std::to_string(mVertices.size()) + " " + std::to_string(mIndices.size() / 3) + "\n";
	// Scaled colours can exceed 1, for example 0.8 scaled by 1.5 is 1.2, which is written as 1;
	// the colour is written in a, r, g, b order.
	const auto clamp = [](double value) { return (value < 0.0) ? 0.0 : ((value > 1.0) ? 1.0 : value); };
	for (const Vertex& vertex : mVertices)
	{
		const double numbers[12] = { vertex.position.x, vertex.position.y, vertex.position.z, vertex.normal.x, vertex.normal.y,
			vertex.normal.z, clamp(vertex.color.a), clamp(vertex.color.r), clamp(vertex.color.g), clamp(vertex.color.b), vertex.u, vertex.v };
		for (int i = 0; i < 12; ++i)
		{
			AppendNumber(text, numbers[i]);
			text += (11 == i) ? "\n" : " ";
		}
	}
	for (size_t i = 0; i < mIndices.size(); ++i)
	{
		text += std::to_string(mIndices[i]);
		// Each triangle's three indices share one line.
		text += (2 == i % 3) ? "\n" : " ";
	}
	return text;
}

bool Content::WriteTextFile(const std::string& path, const std::string& text)
{
	// Several build trees may write the same data at once: each writes its own temporary file.
	const std::string temporary = path + "." + std::to_string(getpid()) + ".partial";
	FILE* file = fopen(temporary.c_str(), "wb");
	if (nullptr == file)
	{
		fprintf(stderr, "model_generator: cannot write \"%s\"\n", temporary.c_str());
		return false;
	}
	const bool isWritten = (text.size() == fwrite(text.data(), 1, text.size(), file));
	// fclose comes first in the condition so the file is always closed before the other checks can
	// stop it; on any failure the temporary is removed and path keeps whatever it held before.
	if (0 != fclose(file) || false == isWritten || 0 != rename(temporary.c_str(), path.c_str()))
	{
		fprintf(stderr, "model_generator: cannot write \"%s\"\n", path.c_str());
		remove(temporary.c_str());
		return false;
	}
	return true;
}
