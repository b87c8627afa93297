/*
 * Blocker that oscillates along a line. The constructor hands the base a randomly turned placement
 * but keeps the unturned X axis as the slide direction. Each simulate step advances the phase by
 * 0.01 and sets the body's position to the placement plus the centre-of-mass offset plus
 * sin(phase) times 5.0 along that axis.
 */
#include "entities/moving_blocker_entity.h"

#include "physics/physical_object.h"
#include "quorvel/math/qv_math.h"
#include "quorvel/math/qv_random_numbers.h"

#include <cmath>

namespace
{
	const float kQuarterTurn = Quorvel::Math::HalfPi;
	const float kPhaseStep = 0.01f;
	const float kSwing = 5.0f;

	// The placement turned in its own frame by quarter turns drawn about Z, X and Y, in that order.
	Quorvel::Math::Matrix4 TurnedPlacement(const Quorvel::Math::Matrix4& transform)
	{
		// Each angle is a whole number of quarter turns from the RandomInt draw.
		const float angleZ = static_cast<float>(Quorvel::Math::RandomInt(0, 3)) * kQuarterTurn;
		const float angleX = static_cast<float>(Quorvel::Math::RandomInt(0, 3)) * kQuarterTurn;
		const float angleY = static_cast<float>(Quorvel::Math::RandomInt(0, 3)) * kQuarterTurn;
		const float cz = std::cos(angleZ), sz = std::sin(angleZ);
		const float cx = std::cos(angleX), sx = std::sin(angleX);
		const float cy = std::cos(angleY), sy = std::sin(angleY);
		const Quorvel::Math::Matrix4 rotationX(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, cx, -sx, 0.0f, 0.0f, sx, cx, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
		const Quorvel::Math::Matrix4 rotationY(cy, 0.0f, sy, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, -sy, 0.0f, cy, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
		const Quorvel::Math::Matrix4 rotationZ(cz, -sz, 0.0f, 0.0f, sz, cz, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
		return rotationY * rotationX * rotationZ * transform;
	}
}

MovingBlockerEntity::MovingBlockerEntity(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Vector3& centerOfMassOffset) :
	PhysicalTrackObjectEntity("MovingBlockerEntity", TurnedPlacement(transform), centerOfMassOffset),
	mDirection(transform.GetBasis(0)),
	mPhase(0.0f)
{
	// The typed base constructor does not set the entity's transform, so it is set here from the
	// turned placement.
	SetTransform(mInitialTransform);
}

MovingBlockerEntity::~MovingBlockerEntity(void)
{
}

void MovingBlockerEntity::OnSimulate(void)
{
	PhysicalTrackObjectEntity::OnSimulate();
	mPhase += kPhaseStep;
	if (nullptr == mBody)
	{
		return;
	}
	Quorvel::Math::Matrix4 transform = mBody->GetTransform();
	// Only the position is overwritten; the body keeps its rotation. Example: after 157 steps the
	// phase is 1.57, sin is about 1.0, and the body sits 5.0 along the direction.
	transform.SetPosition(mInitialTransform.GetPosition() + mCenterOfMassOffset + mDirection * (std::sin(mPhase) * kSwing));
	mBody->SetTransform(transform);
}

void MovingBlockerEntity::OnReset(void)
{
	PhysicalTrackObjectEntity::OnReset();
	mPhase = 0.0f;
}
