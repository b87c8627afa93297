/*
 * Holds the screen size that the whole program shares, and the base behaviour of every 2D graphic.
 * Update and Render are the public entry points: each checks its flag and then calls the
 * subclass's OnUpdate or OnRender. Render puts OnRender between ApplyTransform and PopTransform,
 * so a subclass draws in its own local pixel space with (0,0) at its top left. The screen size is
 * written through SetScreenSize and read by the free functions below.
 */
#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/graphics/implementation/qvi_screen_size.h"
#include "quorvel/graphics/qv_camera.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/core/qv_error.h"

namespace
{
	// These defaults hold until SetScreenSize is first called.
	Quorvel::Graphics::PixelSpace theScreenWidth = 1280;
	Quorvel::Graphics::PixelSpace theScreenHeight = 720;
}

void qvImplementation::SetScreenSize(Quorvel::Graphics::PixelSpace width, Quorvel::Graphics::PixelSpace height)
{
	theScreenWidth = width;
	theScreenHeight = height;
}

Quorvel::Graphics::PixelSpace Quorvel::Graphics::ScreenWidth(void) { return theScreenWidth; }
Quorvel::Graphics::PixelSpace Quorvel::Graphics::ScreenHeight(void) { return theScreenHeight; }

float Quorvel::Graphics::ScreenAspectRatio(void)
{
	return static_cast<float>(theScreenWidth) / static_cast<float>(theScreenHeight);
}

Quorvel::Math::Vector2 Quorvel::Graphics::ScreenCenter(void)
{
	return Math::Vector2(static_cast<float>(theScreenWidth) * 0.5f, static_cast<float>(theScreenHeight) * 0.5f);
}

//--------------------------------------------------------------------------------------------------------------------//

Quorvel::Graphics::Graphic::Graphic(void) :
	mPosition(0.0f, 0.0f),
	mCameraFactor(1.0f, 1.0f),
	mOrigin(0.0f, 0.0f),
	mScale(1.0f, 1.0f),
	mRotation(0.0f),
	mDepth(0.0f),
	mIsActive(true),
	mIsVisible(true),
	mIsRelativeToParent(true),
	mColor(ColorPreset::White)
{
}

Quorvel::Graphics::Graphic::Graphic(const Graphic& other) = default;

Quorvel::Graphics::Graphic::~Graphic(void)
{
}

void Quorvel::Graphics::Graphic::SetColor(const Color& color)
{
	mColor = color;
}

// A plain Graphic has no size, so every anchor on it gives (0,0) plus the offset; subclasses such
// as Sprite override these.
Quorvel::Graphics::PixelSpace Quorvel::Graphics::Graphic::GetPixelWidth(void) const
{
	return 0;
}

Quorvel::Graphics::PixelSpace Quorvel::Graphics::Graphic::GetPixelHeight(void) const
{
	return 0;
}

void Quorvel::Graphics::Graphic::Update(float deltaTime)
{
	if (true == mIsActive)
	{
		OnUpdate(deltaTime);
	}
}

void Quorvel::Graphics::Graphic::Render(void)
{
	if (true == mIsVisible)
	{
		// ApplyTransform pushes a matrix and PopTransform pops it, so the two must stay balanced
		// around OnRender.
		ApplyTransform();
		OnRender();
		PopTransform();
	}
}

void Quorvel::Graphics::Graphic::SetPosition(float x, float y)
{
	mPosition = Math::Vector2(x, y);
}

void Quorvel::Graphics::Graphic::SetPosition(const Math::Vector2& position)
{
	mPosition = position;
}

void Quorvel::Graphics::Graphic::SetOrigin(AnchorLocation anchor, const Math::Vector2& offset)
{
	// The size is read now. For example, a 64 by 32 graphic anchored BottomCenter with offset
	// (0,4) gets origin (32,36).
	const float width = static_cast<float>(GetPixelWidth());
	const float height = static_cast<float>(GetPixelHeight());
	Math::Vector2 anchorPoint(0.0f, 0.0f);
	switch (anchor)
	{
	case AnchorLocation::Center: anchorPoint = Math::Vector2(width / 2.0f, height / 2.0f); break;
	case AnchorLocation::TopLeft: anchorPoint = Math::Vector2(0.0f, 0.0f); break;
	case AnchorLocation::TopCenter: anchorPoint = Math::Vector2(width / 2.0f, 0.0f); break;
	case AnchorLocation::TopRight: anchorPoint = Math::Vector2(width, 0.0f); break;
	case AnchorLocation::CenterLeft: anchorPoint = Math::Vector2(0.0f, height / 2.0f); break;
	case AnchorLocation::CenterRight: anchorPoint = Math::Vector2(width, height / 2.0f); break;
	case AnchorLocation::BottomLeft: anchorPoint = Math::Vector2(0.0f, height); break;
	case AnchorLocation::BottomCenter: anchorPoint = Math::Vector2(width / 2.0f, height); break;
	case AnchorLocation::BottomRight: anchorPoint = Math::Vector2(width, height); break;
	}
	mOrigin = Math::Vector2(anchorPoint.x + offset.x, anchorPoint.y + offset.y);
}

void Quorvel::Graphics::Graphic::SetScale(float scale)
{
	SetScale(Math::Vector2(scale, scale));
}

void Quorvel::Graphics::Graphic::SetScale(float x, float y)
{
	SetScale(Math::Vector2(x, y));
}

void Quorvel::Graphics::Graphic::SetScale(const Math::Vector2& scale)
{
	// A negative component is reported and the old scale is kept.
	if (scale.x < 0.0f || scale.y < 0.0f)
	{
		qv_error("qvExternalError: Cannot set negative scales, perhaps use SetFlipped on the Sprite?");
		return;
	}
	mScale = scale;
}

void Quorvel::Graphics::Graphic::OnUpdate(float deltaTime)
{
}

void Quorvel::Graphics::Graphic::ApplyTransform(void)
{
	namespace Renderer = qvImplementation::Renderer;
	// The order matters: the origin is scaled before it is subtracted, and the rotation applies to
	// the result of that shift, so the origin is both the point placed at mPosition and the pivot.
	// With origin (32,32) and scale 2, the second Translate moves by (-64,-64), and local (32,32),
	// scaled to (64,64), lands on the position. With position (100,50), camera (40,0) and factor
	// (0.5,1), the first Translate moves by (80,50).
	Renderer::PushMatrix();
	const Math::Vector2 camera = GetActiveCamera().GetPositionWithShake();
	Renderer::Translate(mPosition.x - camera.x * mCameraFactor.x, mPosition.y - camera.y * mCameraFactor.y, mDepth);
	Renderer::Rotate(mRotation, 0.0f, 0.0f, 1.0f);
	Renderer::Translate(-mOrigin.x * mScale.x, -mOrigin.y * mScale.y, 0.0f);
	Renderer::Scale(mScale.x, mScale.y, 1.0f);
}

void Quorvel::Graphics::Graphic::PopTransform(void)
{
	qvImplementation::Renderer::PopMatrix();
}
