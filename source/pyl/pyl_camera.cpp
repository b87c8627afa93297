#include "pyl/pyl_camera.h"

#include "quorvel/graphics/implementation/qvi_renderer.h"

#include <cmath>

namespace
{
	const float kShortestDirection = 1e-5f;

	// The vector divided by its length, or unchanged (zero) when it is too short to have a direction.
	Quorvel::Math::Vector3 DirectionOrAsIs(const Quorvel::Math::Vector3& vector)
	{
		const float length = vector.Magnitude();
		return (length > kShortestDirection) ? vector / length : vector;
	}

	Quorvel::Math::Vector3 DirectionOrZero(const Quorvel::Math::Vector3& vector)
	{
		const float length = vector.Magnitude();
		return (length > kShortestDirection) ? vector / length : Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f);
	}
}

Pyrelith::Camera::Camera(void) :
	mWorldToView(Quorvel::Math::Matrix4::Identity),
	mPosition(0.0f, 0.0f, 0.0f),
	mForward(0.0f, 0.0f, -1.0f),
	mUp(0.0f, 1.0f, 0.0f)
{
}

Pyrelith::Camera::~Camera(void)
{
}

void Pyrelith::Camera::SetLookAt(const Quorvel::Math::Vector3& target, const Quorvel::Math::Vector3& position,
	const Quorvel::Math::Vector3& up)
{
	mUp = up;
	mPosition = position;
	mForward = DirectionOrAsIs(target - position);
}

void Pyrelith::Camera::LookAt(const Quorvel::Math::Vector3& target)
{
	mForward = DirectionOrAsIs(target - mPosition);
}

const Quorvel::Math::Matrix4& Pyrelith::Camera::GetWorldToView(void)
{
	using Quorvel::Math::Vector3;
	const Vector3 forward = DirectionOrZero(mForward);
	const Vector3 right = DirectionOrZero(forward ^ mUp);
	const Vector3 up = right ^ forward;
	const Vector3 back = -forward;

	//Row vectors: the view axes are the matrix's columns, the translation row moves the eye to the origin.
	mWorldToView = Quorvel::Math::Matrix4(
		right.x, up.x, back.x, 0.0f,
		right.y, up.y, back.y, 0.0f,
		right.z, up.z, back.z, 0.0f,
		-(right * mPosition), -(up * mPosition), -(back * mPosition), 1.0f);

	qvImplementation::Renderer::SetViewMatrix(mWorldToView);
	qvImplementation::Renderer::ClearOpenGLErrors("pylCamera");
	return mWorldToView;
}
