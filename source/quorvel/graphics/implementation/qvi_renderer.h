#ifndef Quorvel_Renderer_h
#define Quorvel_Renderer_h

#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_vector.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Quorvel
{
	namespace Graphics
	{

		enum class PrimitiveType
		{
			Triangles = 0,
			TriangleStrip = 1,
			TriangleFan = 2,
			Lines = 3,
			LineStrip = 4,
			LineLoop = 5,
		};

	} //namespace Graphics
} //namespace Quorvel

namespace qvImplementation
{
	namespace Renderer
	{

		// The vertex of every 2D draw: colour bytes in memory order red, green, blue, alpha (Color::GetColorABGR).
		struct Vertex2D
		{
			float x;
			float y;
			uint32_t color;
			float u;
			float v;
		};
		static_assert(sizeof(Vertex2D) == 20, "Vertex2D is uploaded as 20-byte records.");

		// The vertex the 3D engine hands over.
		struct Vertex3D
		{
			float x;
			float y;
			float z;
			float nx;
			float ny;
			float nz;
			uint32_t color;
			float u;
			float v;
		};
		static_assert(sizeof(Vertex3D) == 36, "Vertex3D is uploaded as 36-byte records.");

		// Called by the application each time a GL context has been made current and GLEW initialised, and
		// before that context is destroyed or replaced.
		void InitializeBasicRenderer(void);
		void CleanupBasicRenderer(void);

		// The application sets the legacy flag when no 3.2 context could be had: fixed-function drawing then.
		bool IsLegacyOpenGL(void);
		void SetLegacyOpenGL(bool isLegacy);
		bool IsOpenGLES(void);
		void SetOpenGLES(bool isOpenGLES);
		// True between initialisation and clean-up; GL deletions are skipped while it is false.
		bool IsRendererAvailable(void);

		bool CheckShaderCompileStatus(uint32_t shader);
		bool CheckProgramLinkStatus(uint32_t program);

		void LogOpenGLVersion(void);
		void ClearOpenGLErrors(const std::string& reason);
		void CheckOpenGLErrors(const char* file, int line, const char* call);

		// Shader path only: the fragment result is clamp(tint + matrix * texel) * vertex colour.
		void SetColorMatrix(const float matrix[16], const float tint[4]);
		// Glyph textures hold coverage in their one channel; glyph mode turns it into white with that alpha.
		void SetTextRendering(bool glyphMode);

		// Matrices follow the math types: row vectors on the left, so A * B applies A first. The object matrix is
		// the model transform, the view the camera (identity in 2D), the projection orthographic or perspective.
		// Setting the object matrix is the one place where the combined matrix reaches GL.
		Quorvel::Math::Matrix4 GetProjectionMatrix(void);
		void SetProjectionMatrix(const Quorvel::Math::Matrix4& projection);
		Quorvel::Math::Matrix4 GetViewMatrix(void);
		void SetViewMatrix(const Quorvel::Math::Matrix4& view);
		Quorvel::Math::Matrix4 GetObjectMatrix(void);
		void SetObjectMatrix(const Quorvel::Math::Matrix4& object);

		// Each transform applies before everything already in the object matrix, as in fixed-function GL.
		void PushMatrix(void);
		void PopMatrix(void);
		void MultiplyMatrix(const Quorvel::Math::Matrix4& matrix);
		void Translate(float x, float y, float z);
		// Degrees about the axis; positive angles about +z turn clockwise on the y-down screen.
		void Rotate(float angleDegrees, float axisX, float axisY, float axisZ);
		void Scale(float x, float y, float z);

		// Around each 2D pass: a pixel projection of the current viewport (y down, depth -1 to 1), blending
		// of premultiplied colours and the depth test.
		void BeginRender2D(void);
		void EndRender2D(void);

		void RenderPrimitives2D(Quorvel::Graphics::PrimitiveType type, const Vertex2D* vertices, size_t count);
		void RenderPrimitives3D(Quorvel::Graphics::PrimitiveType type, const Vertex3D* vertices, size_t count);

		// The rectangle a 2D pass has drawn over, in the pixels its projection takes (x right, y down from the
		// viewport's top-left corner), for a caller that shows the pass's image and can leave out what nothing
		// covered. Vertex positions only: a line's width or a filtered edge reaches a little beyond them.
		struct DrawnBounds
		{
			float left;
			float top;
			float right;
			float bottom;
			bool isAnythingDrawn;
			// Something was drawn whose extent the renderer cannot tell (3D primitives, another projection or view
			// than the pass's own, a perspective object matrix, another library's draw, a nested render target):
			// the whole pass counts as drawn.
			bool isWholePass;
		};
		// Call right after BeginRender2D; every draw until EndTrackingDrawnBounds counts.
		void BeginTrackingDrawnBounds(void);
		DrawnBounds EndTrackingDrawnBounds(void);
		// For draws that do not pass through this renderer: while bounds are tracked they become the whole pass.
		void NoteUntrackedDraw(void);

		// A textured quad as a triangle strip; the colours are packed vertex colours (bytes red, green, blue, alpha).
		void RenderQuad2D(const Quorvel::Math::Vector2& topLeft, const Quorvel::Math::Vector2& bottomRight, uint32_t color,
			float left, float top, float right, float bottom);
		void RenderQuad2D(const Quorvel::Math::Vector2& topLeft, const Quorvel::Math::Vector2& bottomRight,
			uint32_t topLeftColor, uint32_t topRightColor, uint32_t bottomLeftColor, uint32_t bottomRightColor,
			float left, float top, float right, float bottom);

	} //namespace Renderer
} //namespace qvImplementation

#endif /* Quorvel_Renderer_h */
