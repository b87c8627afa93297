/*
 * Runs a particle emitter as a graphic. Its definition is copied out of theParticleManager, and an
 * update counts its remaining life and spawn timer down in whole milliseconds. Each time the timer
 * runs out, a burst of spawnCount particles goes to the manager, which moves and draws them. A
 * life of kEndlessLifeTime or more is never counted down. Restart must be called before the
 * emitter launches anything, and it is also how a reloaded sheet reaches an existing emitter.
 */
#include "quorvel/graphics/unstable/qv_particle_emitter.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/math/qv_random_numbers.h"

#include <cmath>

namespace
{
	// Smallest frame time accepted without an error report. Zero and tiny positive values still
	// run the update, with zero elapsed milliseconds.
	const float kMinimumDeltaTime = 0.00001f;
	// From this life time up the emitter runs until it is stopped.
	const uint32_t kEndlessLifeTime = 60000;
	const float kPi = 3.1415927f;
}

Quorvel::Graphics::Unstable::ParticleEmitter::ParticleEmitter(const std::string& sheetName, const std::string& emitterName) :
	Graphic(),
	mRemainingLife(0),
	mSpawnTimer(0),
	mSheetName(sheetName),
	mEmitterName(emitterName),
	mParticles(),
	mLifeTime(0),
	mSpawnRate(0),
	mSpawnCount(0)
{
	// Only copies the definition. mRemainingLife stays 0, so IsRunning is false until Restart.
	CopyDefinition();
}

Quorvel::Graphics::Unstable::ParticleEmitter::~ParticleEmitter(void)
{
}

void Quorvel::Graphics::Unstable::ParticleEmitter::CopyDefinition(void)
{
	// An unknown sheet or emitter gives the fallback definition. It has no particle types and a
	// life time of 0, so even a restarted emitter built on it does not run.
	const EmitterDefinition& definition = theParticleManager.GetEmitterDefinition(mSheetName, mEmitterName);
	mParticles = definition.particles;
	mLifeTime = definition.lifeTime;
	mSpawnRate = definition.spawnRate;
	mSpawnCount = definition.spawnCount;
}

void Quorvel::Graphics::Unstable::ParticleEmitter::Restart(void)
{
	CopyDefinition();
	// The first burst comes one full spawn rate after Restart, not at once. With spawnRate 100 and
	// 16 ms frames the timer goes 100, 84 and on down to 4, and the seventh update launches.
	mRemainingLife = mLifeTime;
	mSpawnTimer = mSpawnRate;
}

void Quorvel::Graphics::Unstable::ParticleEmitter::Stop(void)
{
	mRemainingLife = 0;
}

void Quorvel::Graphics::Unstable::ParticleEmitter::OnUpdate(float deltaTime)
{
	// Reported but not rejected: only a negative delta returns early.
	qv_error_if(deltaTime < kMinimumDeltaTime, "Unexpected value for parameter deltaTime, expected greater than 0.");
	if (deltaTime < 0.0f)
	{
		return;
	}

	// Truncated to whole milliseconds, so 0.0166 s counts as 16 ms and any delta under 1 ms counts
	// as 0.
	const uint32_t elapsed = static_cast<uint32_t>(deltaTime * 1000.0f);
	// A stopped emitter (life 0) returns here on every update. A life of 10 ms meeting a 16 ms
	// frame ends at 0 without a last burst.
	if (mRemainingLife <= elapsed)
	{
		mRemainingLife = 0;
		return;
	}
	if (mRemainingLife < kEndlessLifeTime)
	{
		mRemainingLife -= elapsed;
	}

	// While the timer has more left than this frame, only the countdown happens.
	if (mSpawnTimer > elapsed)
	{
		mSpawnTimer -= elapsed;
		return;
	}

	//An emitter built on the fallback definition has no particle types and launches nothing.
	if (false == mParticles.empty())
	{
		// Each particle of a burst draws its own definition, so one burst can mix particle types.
		for (uint8_t launched = 0; launched < mSpawnCount; ++launched)
		{
			theParticleManager.AddParticle(SpawnParticle());
		}
	}
	// The overshoot is dropped. A timer at 4 with a 16 ms frame restarts at the full rate, not at
	// rate minus 12.
	mSpawnTimer = mSpawnRate;
}

// Draws nothing itself; the launched particles belong to theParticleManager and are drawn there.
void Quorvel::Graphics::Unstable::ParticleEmitter::OnRender(void)
{
}

Quorvel::Graphics::Unstable::Particle Quorvel::Graphics::Unstable::ParticleEmitter::SpawnParticle(void) const
{
	// Expects at least one definition; OnUpdate checks for that. A single definition skips the
	// random draw.
	const size_t pick = (1 == mParticles.size()) ? 0 : static_cast<size_t>(Math::RandomInt(0, static_cast<int>(mParticles.size()) - 1));
	const ParticleDefinition& definition = mParticles[pick];

	Particle particle;
	particle.position = GetPosition();
	// The launch angle is a random offset within the definition's range, in degrees, added to the
	// emitter's rotation and turned into radians. At angle 0 the velocity is (0, -speed), and at
	// 90 it is (speed, 0).
	const float angle = (Math::RandomFloat(definition.minimumLaunchAngle, definition.maximumLaunchAngle) + GetRotation()) * kPi / 180.0f;
	const float speed = Math::RandomFloat(definition.minimumSpeed, definition.maximumSpeed);
	particle.velocity = Math::Vector2(speed * std::sin(angle), -speed * std::cos(angle));
	particle.acceleration.x = Math::RandomFloat(definition.minimumAcceleration.x, definition.maximumAcceleration.x);
	particle.acceleration.y = Math::RandomFloat(definition.minimumAcceleration.y, definition.maximumAcceleration.y);
	particle.drag = Math::RandomFloat(definition.minimumDrag, definition.maximumDrag);
	// Fade out and life are in milliseconds, drawn between the definition's minimum and maximum.
	particle.fadeOut = static_cast<uint32_t>(Math::RandomInt(static_cast<int>(definition.minimumFadeOut), static_cast<int>(definition.maximumFadeOut)));
	particle.life = static_cast<uint32_t>(Math::RandomInt(static_cast<int>(definition.minimumLifeTime), static_cast<int>(definition.maximumLifeTime)));
	particle.scale = Math::RandomFloat(definition.minimumScale, definition.maximumScale);
	particle.frame = definition.frame;
	particle.color = definition.color;
	return particle;
}
