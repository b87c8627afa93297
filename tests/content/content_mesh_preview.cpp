/*
 * Rasterises triangle meshes into an RGBA buffer with a matching depth buffer, with no display
 * needed. The constructor paints every pixel the sky colour and marks every depth entry as empty
 * with the largest float. Each Draw call adds one mesh on top of what is already there, and all
 * calls share the depth buffer, so meshes drawn in any order hide one another by distance.
 * CountCoveredPixels reads only the depth buffer, and SavePng writes out the colour buffer.
 */
#include "content_mesh_preview.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
	struct V3
	{
		float x, y, z;
	};

	V3 Sub(const V3& a, const V3& b) { return { a.x - b.x, a.y - b.y, a.z - b.z }; }
	V3 CrossV(const V3& a, const V3& b) { return { a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x }; }
	float DotV(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
	V3 Norm(const V3& a)
	{
		const float length = std::sqrt(DotV(a, a));
		// A zero-length vector comes back as world up rather than as a division by zero.
		return (length > 1e-12f) ? V3{ a.x / length, a.y / length, a.z / length } : V3{ 0.0f, 1.0f, 0.0f };
	}

	const uint8_t kSky[3] = { 150, 190, 230 };
}

// The depth buffer starts at the largest float, and CountCoveredPixels treats that value as "never
// written".
ContentTest::Preview::Preview(int width, int height) :
	mWidth(width),
	mHeight(height),
	mPixels(static_cast<size_t>(width * height * 4)),
	mDepth(static_cast<size_t>(width * height), std::numeric_limits<float>::max())
{
	for (int y = 0; y < height; ++y)
	{
		for (int x = 0; x < width; ++x)
		{
			uint8_t* pixel = &mPixels[static_cast<size_t>((y * width + x) * 4)];
			pixel[0] = kSky[0];
			pixel[1] = kSky[1];
			pixel[2] = kSky[2];
			pixel[3] = 255;
		}
	}
}

void ContentTest::Preview::Draw(const PreviewMesh& mesh, const float eyeIn[3], const float targetIn[3], float fieldOfView)
{
	const V3 eye{ eyeIn[0], eyeIn[1], eyeIn[2] };
	const V3 forward = Norm(Sub(V3{ targetIn[0], targetIn[1], targetIn[2] }, eye));
	// Right comes from forward crossed with world up. If the camera looks straight up or down,
	// that cross product is zero and Norm turns it into (0, 1, 0).
	const V3 right = Norm(CrossV(forward, V3{ 0.0f, 1.0f, 0.0f }));
	const V3 up = CrossV(right, forward);
	// This is the distance, in pixels, of the screen from the eye. Example: height 500 and a 30
	// degree view give 250 / tan(15°) ≈ 933.
	const float focal = 0.5f * mHeight / std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f);
	const V3 light = Norm(V3{ 0.4f, 0.8f, 0.45f });

	const auto world = [&mesh](const PreviewVertex& vertex) {
		return V3{ vertex.position[0] * mesh.scale + mesh.offset[0], vertex.position[1] * mesh.scale + mesh.offset[1],
			vertex.position[2] * mesh.scale + mesh.offset[2] };
	};

	// Indices left over at the end that do not make a whole triangle are skipped.
	for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
	{
		const PreviewVertex* corners[3] = { &mesh.vertices[mesh.indices[t]], &mesh.vertices[mesh.indices[t + 1]], &mesh.vertices[mesh.indices[t + 2]] };
		const V3 p[3] = { world(*corners[0]), world(*corners[1]), world(*corners[2]) };
		const V3 faceNormal = Norm(CrossV(Sub(p[1], p[0]), Sub(p[2], p[0])));
		if (DotV(faceNormal, Sub(eye, p[0])) <= 0.0f)
		{
			continue; // seen from behind: a front face winds counter-clockwise towards the eye
		}
		float sx[3], sy[3], sz[3];
		bool isVisible = true;
		for (int i = 0; i < 3; ++i)
		{
			const V3 d = Sub(p[i], eye);
			const float z = DotV(d, forward);
			// A corner closer than 0.05 in front of the eye drops the whole triangle rather than
			// clipping it.
			if (z < 0.05f)
			{
				isVisible = false;
				break;
			}
			sx[i] = mWidth * 0.5f + DotV(d, right) * focal / z;
			// Screen y grows downwards, so the up component is subtracted.
			sy[i] = mHeight * 0.5f - DotV(d, up) * focal / z;
			sz[i] = z;
		}
		if (false == isVisible)
		{
			continue;
		}
		// Light never falls below 0.38, so faces turned from the light stay visible.
		const float shade = 0.38f + 0.62f * std::max(0.0f, DotV(faceNormal, light));
		float color[3];
		for (int c = 0; c < 3; ++c)
		{
			// The three corner colours are averaged into one flat colour, and vertex alpha is
			// ignored.
			color[c] = (corners[0]->color[c] + corners[1]->color[c] + corners[2]->color[c]) / 3.0f * shade;
		}
		const int minX = std::max(0, static_cast<int>(std::floor(std::min({ sx[0], sx[1], sx[2] }))));
		const int maxX = std::min(mWidth - 1, static_cast<int>(std::ceil(std::max({ sx[0], sx[1], sx[2] }))));
		const int minY = std::max(0, static_cast<int>(std::floor(std::min({ sy[0], sy[1], sy[2] }))));
		const int maxY = std::min(mHeight - 1, static_cast<int>(std::ceil(std::max({ sy[0], sy[1], sy[2] }))));
		// This is twice the signed screen area. Dividing by it below makes the weights come out
		// positive inside the triangle, whichever way it winds on screen.
		const float area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
		if (std::fabs(area) < 1e-9f)
		{
			continue;
		}
		for (int y = minY; y <= maxY; ++y)
		{
			for (int x = minX; x <= maxX; ++x)
			{
				const float px = x + 0.5f, py = y + 0.5f;
				const float w0 = ((sx[1] - px) * (sy[2] - py) - (sx[2] - px) * (sy[1] - py)) / area;
				const float w1 = ((sx[2] - px) * (sy[0] - py) - (sx[0] - px) * (sy[2] - py)) / area;
				const float w2 = 1.0f - w0 - w1;
				// A weight of exactly zero counts as inside, so a pixel centre on a shared edge is
				// tested by both triangles.
				if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f)
				{
					continue;
				}
				// Depth is interpolated linearly in screen space from the view-space z of each
				// corner.
				const float depth = w0 * sz[0] + w1 * sz[1] + w2 * sz[2];
				float& stored = mDepth[static_cast<size_t>(y * mWidth + x)];
				// Ties keep the earlier face.
				if (depth >= stored)
				{
					continue;
				}
				stored = depth;
				uint8_t* pixel = &mPixels[static_cast<size_t>((y * mWidth + x) * 4)];
				for (int c = 0; c < 3; ++c)
				{
					// Only colour is written. Alpha stays at the 255 set by the constructor.
					pixel[c] = static_cast<uint8_t>(std::min(255.0f, color[c]));
				}
			}
		}
	}
}

size_t ContentTest::Preview::CountCoveredPixels(void) const
{
	size_t count = 0;
	for (float depth : mDepth)
	{
		count += (depth < std::numeric_limits<float>::max()) ? 1 : 0;
	}
	return count;
}

bool ContentTest::Preview::SavePng(const std::string& path) const
{
	// Each row is width * 4 bytes, with no padding.
	return 0 != stbi_write_png(path.c_str(), mWidth, mHeight, 4, mPixels.data(), mWidth * 4);
}
