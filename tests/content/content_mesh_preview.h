// A small software rasteriser for the content tests: draws a triangle mesh flat-shaded from a camera into
// an RGBA picture, culling faces that wind clockwise seen from the eye, so a picture shows at once whether
// a model looks right and faces outward. Needs no display.

#ifndef Skidrift_Tests_ContentMeshPreview_h
#define Skidrift_Tests_ContentMeshPreview_h

#include <cstdint>
#include <string>
#include <vector>

namespace ContentTest
{
	struct PreviewVertex
	{
		float position[3];
		float normal[3];
		uint8_t color[4]; // red, green, blue, alpha
	};

	struct PreviewMesh
	{
		std::vector<PreviewVertex> vertices;
		std::vector<uint32_t> indices;
		// Placement in the picture's world: each position is scaled, then moved.
		float scale = 1.0f;
		float offset[3] = { 0.0f, 0.0f, 0.0f };
	};

	class Preview
	{
	public:
		Preview(int width, int height);

		// Perspective camera at eye looking at target, vertical field of view in degrees.
		void Draw(const PreviewMesh& mesh, const float eye[3], const float target[3], float fieldOfView);
		// Pixels written by any face (the sky colour counts as empty).
		size_t CountCoveredPixels(void) const;
		bool SavePng(const std::string& path) const;

	private:
		int mWidth;
		int mHeight;
		std::vector<uint8_t> mPixels;
		std::vector<float> mDepth;
	};
}

#endif /* Skidrift_Tests_ContentMeshPreview_h */
