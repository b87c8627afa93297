/*
 * Wraps the framework renderer's clear calls and matrix stack for the 3D engine. Each call that
 * changes the object matrix ends in SetObjectMatrix, which recomputes the engine's four transform
 * uniforms from the framework's current view and projection and sends them to the program bound in
 * the shader manager. The projection and view setters send nothing themselves, so a bound program
 * sees their new values only at the next object-matrix change.
 */
#include "pyl/pyl_renderer.h"
#include "pyl/pyl_shader_manager.h"

#include "quorvel/graphics/implementation/qvi_renderer.h"

#include <GL/glew.h>

#include <string>

namespace Framework = qvImplementation::Renderer;

namespace
{
	//Named once: building the longer names on every upload would allocate.
	const std::string kObjectToView = "uObjectToView";
	const std::string kViewToProjection = "uViewToProjection";
	const std::string kWorldToView = "uWorldToView";
	const std::string kObjectToWorld = "uObjectToWorld";
}

void Pyrelith::Renderer::ClearScreen(float red, float green, float blue, float alpha)
{
	// The colour is applied to the GL state before the clear, so it stays set for later clears by
	// other code.
	glClearColor(red, green, blue, alpha);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Pyrelith::Renderer::ClearScreen(const Quorvel::Graphics::Color& color)
{
	// GetColorARGB packs alpha in the top byte, then red, green and blue; for example 0x80FF4000
	// gives red 255/255 = 1, green 64/255 ≈ 0.25, blue 0 and alpha 128/255 ≈ 0.5.
	const Quorvel::Graphics::PixelColor packed = color.GetColorARGB();
	ClearScreen(static_cast<float>((packed >> 16) & 0xFF) / 255.0f, static_cast<float>((packed >> 8) & 0xFF) / 255.0f,
		static_cast<float>(packed & 0xFF) / 255.0f, static_cast<float>((packed >> 24) & 0xFF) / 255.0f);
}

//--------------------------------------------------------------------------------------------------------------------//

Quorvel::Math::Matrix4 Pyrelith::Renderer::GetProjectionMatrix(void) { return Framework::GetProjectionMatrix(); }
// Only updates the framework; the engine's uniforms pick up the new projection at the next
// SetObjectMatrix.
void Pyrelith::Renderer::SetProjectionMatrix(const Quorvel::Math::Matrix4& projection) { Framework::SetProjectionMatrix(projection); }
Quorvel::Math::Matrix4 Pyrelith::Renderer::GetViewMatrix(void) { return Framework::GetViewMatrix(); }
// Like the projection, the new view reaches a bound program only when the object matrix is next
// set.
void Pyrelith::Renderer::SetViewMatrix(const Quorvel::Math::Matrix4& view) { Framework::SetViewMatrix(view); }
Quorvel::Math::Matrix4 Pyrelith::Renderer::GetObjectMatrix(void) { return Framework::GetObjectMatrix(); }

void Pyrelith::Renderer::PushMatrix(void)
{
	// The object matrix does not change on a push, so there is nothing to send.
	Framework::PushMatrix();
}

void Pyrelith::Renderer::PopMatrix(void)
{
	Framework::PopMatrix();
	// The restored matrix must be re-sent, or the bound program would keep drawing with the popped
	// transform.
	SetObjectMatrix(Framework::GetObjectMatrix());
}

void Pyrelith::Renderer::MultiplyMatrix(const Quorvel::Math::Matrix4& matrix)
{
	Framework::MultiplyMatrix(matrix);
	SetObjectMatrix(Framework::GetObjectMatrix());
}

void Pyrelith::Renderer::Translate(const Quorvel::Math::Vector3& translation)
{
	// Forwards to the float overload, which does the upload.
	Translate(translation.x, translation.y, translation.z);
}

void Pyrelith::Renderer::Translate(float x, float y, float z)
{
	Framework::Translate(x, y, z);
	SetObjectMatrix(Framework::GetObjectMatrix());
}

void Pyrelith::Renderer::Rotate(float degrees, float axisX, float axisY, float axisZ)
{
	Framework::Rotate(degrees, axisX, axisY, axisZ);
	SetObjectMatrix(Framework::GetObjectMatrix());
}

void Pyrelith::Renderer::Scale(float x, float y, float z)
{
	Framework::Scale(x, y, z);
	SetObjectMatrix(Framework::GetObjectMatrix());
}

//--------------------------------------------------------------------------------------------------------------------//

void Pyrelith::Renderer::SetObjectMatrix(const Quorvel::Math::Matrix4& objectToWorld)
{
	Framework::SetObjectMatrix(objectToWorld);

	const ShaderHandle& bound = ShaderManager::GetCurrentShader();
	// With no program bound only the framework matrix is kept; PushShader calls SetObjectMatrix
	// after binding, so a program pushed later still receives these transforms.
	if (false == bound.IsValid())
	{
		return;
	}

	//Row vectors: the object transform applies first.
	const Quorvel::Math::Matrix4 view = Framework::GetViewMatrix();
	const Quorvel::Math::Matrix4 projection = Framework::GetProjectionMatrix();
	// Row-vector order: the object matrix applies first, then the view.
	const Quorvel::Math::Matrix4 objectToView = objectToWorld * view;
	// Every matrix goes with transpose true, the only form SetUniform accepts.
	ShaderManager::SetUniform(bound, kObjectToView, objectToView, true);
	ShaderManager::SetUniform(bound, kViewToProjection, projection, true);
	ShaderManager::SetUniform(bound, kWorldToView, view, true);
	ShaderManager::SetUniform(bound, kObjectToWorld, objectToWorld, true);
	// SetUniform records values in the program's uniform table; this sends the changed ones now,
	// so the draw that follows sees them.
	ShaderManager::UploadDirtyUniforms();
}
