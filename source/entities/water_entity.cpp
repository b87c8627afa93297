/*
 * Draws and moves the water. The constructor scales the water mesh by the plane size and sets it
 * at the start height with the water program. Each update advances the clock in the settings,
 * sends the settings and noise matrix to the program when it is valid, and copies the transform to
 * the graphic. FollowCamera, called from outside, places the plane again on a grid under where the
 * camera looks.
 */
#include "entities/water_entity.h"

#include "core/collision.h"
#include "pyl/pyl_camera.h"
#include "pyl/pyl_shader_manager.h"

#include <cmath>

namespace
{
	const float kPlaneSize = 125.0f;
	const float kStartHeight = -4.0f;
	const float kLevelBelowWaves = -0.9f;
	const float kSightDistance = 500.0f;
	const float kSnapFraction = 0.03125f;
	const float kMinimumDescent = 1e-5f;
}

Pyrelith::ShaderHandle theWaterEffectShader;

WaterEntity::WaterEntity(void) :
	Actorium::Game::Entity("WaterEntity"),
	mGraphic(),
	mWaterSettings(0.0f, 11.633f, 0.616f, 0.232f),
	mPlaneSize(kPlaneSize),
	mNoiseSettings{ Quorvel::Math::Vector4(0.491f, 0.041f, 1.0f, 0.0f), Quorvel::Math::Vector4(0.049f, 0.011f, 0.799f, 0.741f),
		Quorvel::Math::Vector4(0.0f, 0.008f, 0.45f, 0.926f), Quorvel::Math::Vector4(0.0f, 0.0f, 0.0f, 0.0f) }
{
	Quorvel::Math::Matrix4 transform = Quorvel::Math::Matrix4::CreateScale(kPlaneSize);
	transform.SetPosition(0.0f, kStartHeight, 0.0f);
	SetTransform(transform);
	mGraphic.SetMesh("data/meshes/water_plane.msh");
	mGraphic.SetMaterial("data/materials/water_plane.json");
	mGraphic.SetShader(theWaterEffectShader);
}

WaterEntity::~WaterEntity(void)
{
}

Quorvel::Math::Matrix4 WaterEntity::GetNoiseMatrix(void) const
{
	// Column by group: A0, B0, C0, D0 first, then the second value of each group, and so on.
	float values[16];
	for (size_t component = 0; component < 4; ++component)
	{
		for (size_t group = 0; group < 4; ++group)
		{
			// Transposes the four groups, so values[5] is mNoiseSettings[1][1], 0.011.
			values[4 * component + group] = mNoiseSettings[group][component];
		}
	}
	return Quorvel::Math::Matrix4(values);
}

void WaterEntity::OnUpdate(float deltaTime)
{
	Actorium::Game::Entity::OnUpdate(deltaTime);
	mWaterSettings.x += deltaTime;
	if (true == theWaterEffectShader.IsValid())
	{
		Pyrelith::ShaderManager::SetUniform(theWaterEffectShader, "uWaterSettings", mWaterSettings);
		Pyrelith::ShaderManager::SetUniform(theWaterEffectShader, "uNoiseSettings", GetNoiseMatrix(), true);
	}
	mGraphic.SetTransform(GetTransform());
}

void WaterEntity::FollowCamera(const Pyrelith::Camera& camera)
{
	const Quorvel::Math::Vector3& position = camera.GetPosition();
	const Quorvel::Math::Vector3& forward = camera.GetForward();
	const Quorvel::Math::Vector3 up(0.0f, 1.0f, 0.0f);
	// Written with false == so a NaN product also leaves the water in place.
	if (false == (-forward * up >= kMinimumDescent))
	{
		return;
	}

	// Only the level is read: the first call uses the start height, later ones the last height set
	// here.
	const Quorvel::Math::Vector3 level = GetTransform().GetPosition();
	const Quorvel::Math::Vector3 point = IntersectRayPlane(position - forward * kSightDistance, -forward, level, up);
	// With a plane of 125 the step is 3.90625; a point at x = 10 rounds 2.56 to 3 and lands at
	// 11.71875.
	const float step = mPlaneSize * kSnapFraction;
	const float x = std::round(point.x / step) * step;
	const float z = std::round(point.z / step) * step;
	// The height comes from the settings' y, not the old level: with y = 11.633 it is -12.533.
	const float y = kLevelBelowWaves - mWaterSettings.y;

	// Rebuilt from scale alone, so the plane never tilts or turns.
	Quorvel::Math::Matrix4 transform = Quorvel::Math::Matrix4::CreateScale(mPlaneSize);
	transform.SetPosition(x, y, z);
	SetTransform(transform);
}
