/*
 * Sky builds its record before any setter runs, because SetSettings writes into it and reads the
 * program from it. Settings are then stored and sent as uniforms on that program; the base Graphic
 * gets the same program, the quad mesh and an identity transform.
 */
#include "pyl/pyl_sky.h"

// The record starts with default settings only until the SetSettings call below replaces them with
// the caller's values.
Pyrelith::Sky::Sky(const SkySettings& settings, const ShaderHandle& skyProgram, const MeshHandle& quadMesh) :
	Graphic(),
	mRecord(std::make_unique<SkyRecord>(SkyRecord{ skyProgram, SkySettings() }))
{
	SetSettings(settings);
	SetShader(skyProgram);
	SetMesh(quadMesh);
	SetTransform(Quorvel::Math::Matrix4::Identity);
}

Pyrelith::Sky::~Sky(void)
{
}

void Pyrelith::Sky::SetSettings(const SkySettings& settings)
{
	mRecord->mSettings = settings;
	const ShaderHandle& program = mRecord->mProgram;
	ShaderManager::SetUniform(program, "cameraWhiteAndExposure", Quorvel::Math::Vector4(settings.mWhitePointRed, settings.mWhitePointGreen, settings.mWhitePointBlue, settings.mExposure));
	ShaderManager::SetUniform(program, "luminance", settings.mLuminance);
	ShaderManager::SetUniform(program, "reileigh", settings.mReileigh);
	ShaderManager::SetUniform(program, "turbidity", settings.mTurbidity);
}

Pyrelith::SkySettings& Pyrelith::Sky::GetSettings(void)
{
	return mRecord->mSettings;
}
