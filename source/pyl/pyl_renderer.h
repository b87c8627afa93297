#ifndef Pyrelith_Renderer_h
#define Pyrelith_Renderer_h

#include "quorvel/graphics/qv_color.h"
#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_vector.h"

namespace Pyrelith
{

	// The framework renderer's matrix state, seen from the 3D engine: every change of the object matrix also
	// sends the engine's transform uniforms to the bound program. Main thread only.
	namespace Renderer
	{

		// Clears colour and depth.
		void ClearScreen(float red, float green, float blue, float alpha);
		void ClearScreen(const Quorvel::Graphics::Color& color);

		Quorvel::Math::Matrix4 GetProjectionMatrix(void);
		void SetProjectionMatrix(const Quorvel::Math::Matrix4& projection);
		Quorvel::Math::Matrix4 GetViewMatrix(void);
		void SetViewMatrix(const Quorvel::Math::Matrix4& view);
		Quorvel::Math::Matrix4 GetObjectMatrix(void);

		// Push sends nothing; the others send the new object matrix's transforms.
		void PushMatrix(void);
		void PopMatrix(void);
		void MultiplyMatrix(const Quorvel::Math::Matrix4& matrix);
		void Translate(const Quorvel::Math::Vector3& translation);
		void Translate(float x, float y, float z);
		void Rotate(float degrees, float axisX, float axisY, float axisZ);
		void Scale(float x, float y, float z);

		// The standard-transform upload: the renderer's object matrix (and its "uObjectToProjection"), then, for
		// a bound program, "uObjectToView", "uViewToProjection", "uWorldToView" and "uObjectToWorld", sent at once.
		void SetObjectMatrix(const Quorvel::Math::Matrix4& objectToWorld);

	} //namespace Renderer
} //namespace Pyrelith

#endif /* Pyrelith_Renderer_h */
