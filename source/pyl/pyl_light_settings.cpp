/*
 * Sends one sun and one ambient light, by uniform name, to whichever program is bound at the time
 * of the call.
 */
#include "pyl/pyl_light_settings.h"
#include "pyl/pyl_shader_manager.h"

#include <string>

namespace
{
	//Named once: the upload runs for every program of every pass.
	const std::string kSunLightDirection = "sunLightDirection";
	const std::string kSunLightColor = "sunLightColor";
	const std::string kAmbientLightColor = "ambientLightColor";
	const std::string kMaterialColor = "materialColor";

	Quorvel::Math::Vector4 ToVector(const Quorvel::Graphics::Color& color)
	{
		return Quorvel::Math::Vector4(color.GetRed(), color.GetGreen(), color.GetBlue(), color.GetAlpha());
	}
}

Pyrelith::LightSettings::LightSettings(void) :
	mSunDirection(0.0f, 0.55f, 0.45f),
	mSunColor(1.0f, 1.0f, 1.0f, 0.75f),
	mAmbientColor(1.0f, 0.051f, 0.051f, 0.04f)
{
}

Pyrelith::LightSettings::~LightSettings(void)
{
}

void Pyrelith::LightSettings::Apply(void) const
{
	Quorvel::Math::Vector4 direction(0.0f, 0.0f, 0.0f, 0.0f);
	// A direction shorter than 1e-5 is sent as zero rather than divided. The default (0, 0.55,
	// 0.45) has a length of about 0.711 and goes out as about (0, 0.774, 0.633, 0).
	const float length = mSunDirection.Magnitude();
	if (length > 1e-5f)
	{
		direction = Quorvel::Math::Vector4(mSunDirection.x / length, mSunDirection.y / length, mSunDirection.z / length, 0.0f);
	}

	const ShaderHandle& bound = ShaderManager::GetCurrentShader();
	ShaderManager::SetUniform(bound, kSunLightDirection, direction);
	ShaderManager::SetUniform(bound, kSunLightColor, ToVector(mSunColor));
	ShaderManager::SetUniform(bound, kAmbientLightColor, ToVector(mAmbientColor));
	// This resets materialColor to white. ApplyMaterial sets the same name, so it must run after
	// this call for a tint to reach the program.
	ShaderManager::SetUniform(bound, kMaterialColor, Quorvel::Math::Vector4(1.0f, 1.0f, 1.0f, 1.0f));
}
