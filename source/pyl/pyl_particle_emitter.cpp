/*
 * Runs one emitter. It takes its definition from the particle manager by sheet and emitter name,
 * and each Update counts its life and spawn timer down in whole milliseconds. On each spawn it
 * picks a particle definition, rolls every value from that definition's ranges and hands the
 * particle to the manager. A new emitter starts with zero life and spawns nothing until Restart
 * fetches the definition again and sets both timers.
 */
#include "pyl/pyl_particle_emitter.h"
#include "pyl/pyl_particle_manager.h"

#include "quorvel/math/qv_random_numbers.h"

Pyrelith::ParticleEmitter::ParticleEmitter(const std::string& sheetName, const std::string& emitterName) :
	mTransform(Quorvel::Math::Matrix4::Identity),
	mVelocity(0.0f, 0.0f, 0.0f),
	mRemainingLife(0),
	mSpawnTimer(0),
	mSheetName(sheetName),
	mEmitterName(emitterName),
	mDefinition(theParticleManager.GetEmitterDefinition(sheetName, emitterName))
{
}

void Pyrelith::ParticleEmitter::Restart(void)
{
	mDefinition = theParticleManager.GetEmitterDefinition(mSheetName, mEmitterName);
	mRemainingLife = mDefinition.mLifeTime;
	mSpawnTimer = mDefinition.mSpawnRate;
}

void Pyrelith::ParticleEmitter::Update(float deltaTime)
{
	//A vanishing frame time moves nothing; it is skipped without a report.
	if (true == theParticleManager.IsPaused() || deltaTime < 1e-5f)
	{
		return;
	}

	// The time is truncated: a 16.6 ms frame counts as 16 ms.
	const uint32_t milliseconds = static_cast<uint32_t>(deltaTime * 1000.0f);
	// The frame that would use up the life ends it without spawning. With 50 ms left and 16 ms
	// frames, the life goes 34, 18, 2, then 0.
	if (mRemainingLife <= milliseconds)
	{
		mRemainingLife = 0;
		return;
	}
	//60 seconds or more is an emitter that never runs out.
	if (mRemainingLife < 60000)
	{
		mRemainingLife -= milliseconds;
	}

	// With a rate of 100 and 16 ms frames, the timer goes 84, 68, 52, 36, 20, 4, and the seventh
	// frame spawns. The leftover time is not carried over, so spawns come every 112 ms.
	if (mSpawnTimer > milliseconds)
	{
		mSpawnTimer -= milliseconds;
		return;
	}
	mSpawnTimer = 0;
	for (uint32_t spawn = 0; spawn < mDefinition.mSpawnCount; ++spawn)
	{
		SpawnParticle();
	}
	mSpawnTimer = mDefinition.mSpawnRate;
}

void Pyrelith::ParticleEmitter::SpawnParticle(void)
{
	using Quorvel::Math::RandomFloat;
	using Quorvel::Math::RandomInt;

	if (true == mDefinition.mParticles.empty())
	{
		return;
	}
	const size_t count = mDefinition.mParticles.size();
	// With several definitions, one is chosen at random at each spawn, so duplicates in the sheet
	// raise a definition's odds.
	const ParticleDefinition& definition = (count > 1) ? mDefinition.mParticles[static_cast<size_t>(RandomInt(0, static_cast<int>(count) - 1))] : mDefinition.mParticles.front();

	Particle particle;
	const Quorvel::Math::Vector3 forward(mTransform[8], mTransform[9], mTransform[10]);
	const Quorvel::Math::Vector3 origin(mTransform[12], mTransform[13], mTransform[14]);

	const float spread1 = RandomFloat(definition.mMinimumLaunchSpread, definition.mMaximumLaunchSpread);
	const float spread2 = RandomFloat(definition.mMinimumLaunchSpread, definition.mMaximumLaunchSpread);
	const float spread3 = RandomFloat(definition.mMinimumLaunchSpread, definition.mMaximumLaunchSpread);
	// The direction is the random spread minus forward, so it points against forward: with the
	// identity transform and zero spread it is (0, 0, -1). A length near zero is left
	// unnormalised, which gives an almost still launch.
	Quorvel::Math::Vector3 direction(spread3 - forward.x, spread2 - forward.y, spread1 - forward.z);
	const float length = direction.Magnitude();
	if (length > 1e-5f)
	{
		direction = direction / length;
	}

	const float offset = RandomFloat(definition.mMinimumSpawnOffset, definition.mMaximumSpawnOffset);
	// A positive offset also moves the start against forward, on the side the particle is launched
	// toward.
	particle.mPosition = origin - forward * offset;
	const float speed = RandomFloat(definition.mMinimumSpeed, definition.mMaximumSpeed);
	// The emitter's own velocity is added, so particles keep its motion.
	particle.mVelocity = direction * speed + mVelocity;
	particle.mAcceleration.x = RandomFloat(definition.mMinimumAcceleration.x, definition.mMaximumAcceleration.x);
	particle.mAcceleration.y = RandomFloat(definition.mMinimumAcceleration.y, definition.mMaximumAcceleration.y);
	particle.mAcceleration.z = RandomFloat(definition.mMinimumAcceleration.z, definition.mMaximumAcceleration.z);
	particle.mDrag = RandomFloat(definition.mMinimumDrag, definition.mMaximumDrag);
	particle.mFadeIn = static_cast<uint32_t>(RandomInt(static_cast<int>(definition.mMinimumFadeIn), static_cast<int>(definition.mMaximumFadeIn)));
	particle.mFadeOut = static_cast<uint32_t>(RandomInt(static_cast<int>(definition.mMinimumFadeOut), static_cast<int>(definition.mMaximumFadeOut)));
	particle.mTotalLife = static_cast<uint32_t>(RandomInt(static_cast<int>(definition.mMinimumLife), static_cast<int>(definition.mMaximumLife)));
	particle.mRemainingLife = particle.mTotalLife;
	particle.mScale = RandomFloat(definition.mMinimumScale, definition.mMaximumScale);
	particle.mMesh = definition.mMesh;
	particle.mColor = definition.mColor;
	particle.mHasGlobalAcceleration = definition.mHasGlobalAcceleration;
	theParticleManager.AddParticle(particle);
}
