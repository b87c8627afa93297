/*
 * Short-lived effect entity. OnAdd starts its fire and smoke emitters and plays one sound, and
 * OnUpdate keeps both emitters at the entity's transform. OnSimulate counts down its lifetime and
 * removes the entity from the manager. SetBasis builds the transform once at construction from a
 * position, forward and up.
 */
#include "entities/explosion_entity.h"

#include "actorium/game_entity_manager.h"
#include "core/racecar_audio.h"

const std::string ExplosionEntity::kEntityType("ExplosionEntity");

namespace
{
	const uint32_t kLifetime = 1000;
}

ExplosionEntity::ExplosionEntity(const Quorvel::Math::Vector3& position, uint32_t explosionType) :
	Actorium::Game::Entity(kEntityType),
	mExplosionEmitter("particles", "explosion"),
	mSmokeEmitter("particles", "dark_smoke"),
	mExplosionType(explosionType),
	mLifetime(kLifetime)
{
	// The blast rises: forward up, with the world's Z as the up of the basis.
	SetBasis(position, Quorvel::Math::Vector3(0.0f, 1.0f, 0.0f), Quorvel::Math::Vector3(0.0f, 0.0f, 1.0f));
}

ExplosionEntity::ExplosionEntity(const Quorvel::Math::Vector3& position, const Quorvel::Math::Vector3& forward,
	uint32_t explosionType) :
	Actorium::Game::Entity(kEntityType),
	mExplosionEmitter("particles", "explosion"),
	mSmokeEmitter("particles", "dark_smoke"),
	mExplosionType(explosionType),
	mLifetime(kLifetime)
{
	SetBasis(position, forward, Quorvel::Math::Vector3(0.0f, 1.0f, 0.0f));
}

ExplosionEntity::~ExplosionEntity(void)
{
}

void ExplosionEntity::SetBasis(const Quorvel::Math::Vector3& position, const Quorvel::Math::Vector3& forward,
	const Quorvel::Math::Vector3& up)
{
	const Quorvel::Math::Vector3 right = forward ^ up;
	const Quorvel::Math::Vector3 trueUp = right ^ forward;
	Quorvel::Math::Matrix4 transform;
	transform.SetBasis(0, right);
	transform.SetBasis(1, trueUp);
	// Axis 2 holds the negated forward, so the blast faces along its own negative Z; axes 0 and 1
	// are built from forward and up through ^.
	transform.SetBasis(2, -forward);
	transform.SetPosition(position);
	SetTransform(transform);
}

void ExplosionEntity::OnAdd(void)
{
	Actorium::Game::Entity::OnAdd();
	// Restarted on add, not at construction, so the burst begins when the entity enters the world.
	mExplosionEmitter.Restart();
	mSmokeEmitter.Restart();
	// Type 0 gets the barrel sound; every other type gets the mine sound.
	RacecarAudio::PlaySound((0 == mExplosionType) ? "contact_explosive_barrel" : "contact_proximity_mine", GetTransform().GetPosition());
}

void ExplosionEntity::OnUpdate(float deltaTime)
{
	Actorium::Game::Entity::OnUpdate(deltaTime);
	// Copied every frame so particles spawn where the entity is.
	mExplosionEmitter.mTransform = GetTransform();
	mExplosionEmitter.Update(deltaTime);
	mSmokeEmitter.mTransform = GetTransform();
	mSmokeEmitter.Update(deltaTime);
}

void ExplosionEntity::OnSimulate(void)
{
	Actorium::Game::Entity::OnSimulate();
	if (true == mExplosionEmitter.IsAlive() || true == mSmokeEmitter.IsAlive())
	{
		// The lifetime counts down on every step, emitters alive or not, so the one-second minimum
		// overlaps the emitters' run rather than following it.
		mLifetime.DecrementStep();
		return;
	}
	if (true == mLifetime.DecrementStep() && nullptr != GetEntityManager())
	{
		// This is the last thing the method does with the entity.
		GetEntityManager()->RemoveEntity(this);
	}
}

void ExplosionEntity::OnCollide(Actorium::Game::Entity& other)
{
	Actorium::Game::Entity::OnCollide(other);
}
