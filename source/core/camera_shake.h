#ifndef Skidrift_CameraShake_h
#define Skidrift_CameraShake_h

#include "quorvel/math/qv_matrix.h"

#include <cstdint>

// The small wobble of the view after a blast: a yaw and a pitch drawn at random every frame within a limit that
// shrinks linearly to nothing over the shake's duration. The gameplay scene hands the transform to the 3D scene
// as its view adjustment.
class CameraShake
{
public:
	CameraShake(void);

	void Reset(void);
	// Level 1 to 3; a negative duration takes 0.2 s plus 0.2 s at full strength.
	void Shake(const uint32_t& level, float duration);
	void ShakeByAmount(float amount, float duration);
	void Update(float deltaTime);

	const Quorvel::Math::Matrix4& GetTransform(void) const { return mTransform; }
	float GetDuration(void) const { return mDuration; }
	float GetRemaining(void) const { return mRemaining; }
	float GetAmount(void) const { return mAmount; }

private:
	void Start(float amount, float duration);

	Quorvel::Math::Matrix4 mTransform;
	float mDuration;
	float mRemaining;
	float mAmount;
};

extern CameraShake theCameraShake;

#endif /* Skidrift_CameraShake_h */
