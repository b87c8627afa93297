/*
 * Keeps one process-wide active camera, falling back to a built-in default, and implements the
 * camera's shake. A camera set by pointer is owned and deleted when replaced; one set by reference
 * is only borrowed. Shake stores an intensity and a time, and each Update redraws a random offset
 * that GetPositionWithShake adds to the position.
 */
#include "quorvel/graphics/qv_camera.h"
#include "quorvel/math/qv_random_numbers.h"
#include "quorvel/core/qv_error.h"

namespace
{
	Quorvel::Graphics::Camera* theActiveCamera = nullptr;
	bool theActiveCameraIsOwned = false;
	Quorvel::Graphics::Camera theDefaultCamera;

	void ReplaceActiveCamera(Quorvel::Graphics::Camera* camera, bool isOwned)
	{
		// Setting the same owned camera again must not delete it, or the stored pointer would
		// dangle.
		if (true == theActiveCameraIsOwned && camera != theActiveCamera)
		{
			delete theActiveCamera;
		}
		theActiveCamera = camera;
		// A null pointer is never marked owned, so there is nothing to delete on the next
		// replacement.
		theActiveCameraIsOwned = isOwned && (nullptr != camera);
	}
}

Quorvel::Graphics::Camera::Camera(void) :
	mPosition(0.0f, 0.0f),
	mShakeOffset(0.0f, 0.0f),
	mRotation(0.0f),
	mShakeIntensity(0.0f),
	mShakeTimeLeft(-1.0f)
{
}

Quorvel::Graphics::Camera::~Camera(void)
{
}

Quorvel::Math::Vector2 Quorvel::Graphics::Camera::GetPositionWithShake(void) const
{
	return Math::Vector2(mPosition.x + mShakeOffset.x, mPosition.y + mShakeOffset.y);
}

void Quorvel::Graphics::Camera::Shake(IntensityLevel level, float duration)
{
	float intensity = 0.0f;
	float defaultTime = 0.0f;
	switch (level)
	{
	case None:
		mShakeIntensity = 0.0f;
		// A negative time is the not-shaking state that IsShaking and Update test.
		mShakeTimeLeft = -1.0f;
		return;
	case Light:
		intensity = 2.0f;
		defaultTime = 0.2f;
		break;
	case Medium:
		intensity = 4.0f;
		defaultTime = 0.3f;
		break;
	case Heavy:
		intensity = 8.0f;
		defaultTime = 0.4f;
		break;
	default:
		qv_error("qvInternalError: Unhandled case fo IntensityLevel");
		return;
	}

	mShakeIntensity = intensity;
	mShakeTimeLeft = (duration > 0.0f) ? duration : defaultTime;
}

void Quorvel::Graphics::Camera::Update(float deltaTime)
{
	// Once the time is negative the offset is zeroed; the update whose step takes the time below
	// zero still draws one last offset, so 0.2 s left and a 0.25 s step leaves -0.05 with a shake,
	// and the next update clears it.
	if (mShakeTimeLeft < 0.0f)
	{
		mShakeOffset = Math::Vector2(0.0f, 0.0f);
		return;
	}

	mShakeTimeLeft -= deltaTime;
	//y is drawn before x so a seeded run shakes the same way every time.
	const float offsetY = Math::RandomFloat(-mShakeIntensity, mShakeIntensity);
	const float offsetX = Math::RandomFloat(-mShakeIntensity, mShakeIntensity);
	mShakeOffset = Math::Vector2(offsetX, offsetY);
}

//--------------------------------------------------------------------------------------------------------------------//

void Quorvel::Graphics::SetActiveCamera(Camera& camera)
{
	ReplaceActiveCamera(&camera, false);
}

void Quorvel::Graphics::SetActiveCamera(Camera* camera)
{
	ReplaceActiveCamera(camera, true);
}

Quorvel::Graphics::Camera& Quorvel::Graphics::GetActiveCamera(void)
{
	return (nullptr == theActiveCamera) ? theDefaultCamera : *theActiveCamera;
}
