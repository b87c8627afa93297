/*
 * Debris body and mesh. Each constructor builds a box of mass 1.0 at the piece transform and adds
 * it to the world. OnUpdate draws the graphic at the body's pose scaled by mScale, and the
 * destructor takes the body out of the world again.
 */
#include "entities/flying_debris_entity.h"

#include "physics/physical_object_shapes.h"
#include "physics/physical_world_interface.h"
#include "quorvel/core/qv_debug.h"

const std::string FlyingDebrisEntity::kEntityType("FlyingDebrisEntity");

namespace
{
	const float kDebrisMass = 1.0f;
	const Quorvel::Math::Vector3 kCarDebrisSize(0.3f, 0.2f, 0.3f);
}

FlyingDebrisEntity::FlyingDebrisEntity(Physics::PhysicalWorldInterface& world, const Quorvel::Math::Matrix4& transform,
	const Quorvel::Math::Vector3& offset, float scale) :
	Physics::PhysicalEntity(kEntityType),
	mWorld(&world),
	mGraphic(),
	mBody(),
	mPieceTransform(transform),
	mOffset(offset),
	mScale(scale)
{
	// No mesh is set on this path. The box is the car debris size times scale; for example, scale
	// 2.0 gives 0.6 by 0.4 by 0.6.
	CreateBody(kCarDebrisSize * scale);
}

FlyingDebrisEntity::FlyingDebrisEntity(Physics::PhysicalWorldInterface& world, const DebrisPiece& piece) :
	Physics::PhysicalEntity(kEntityType),
	mWorld(&world),
	mGraphic(),
	mBody(),
	mPieceTransform(piece.mTransform),
	mOffset(piece.mOffset),
	mScale(piece.mScale)
{
	CreateBody(piece.mSize * piece.mScale);
	mGraphic.SetMesh(piece.mMesh);
}

FlyingDebrisEntity::~FlyingDebrisEntity(void)
{
	// The world holds the raw pointer, so the body must be removed before the unique_ptr frees it.
	mWorld->RemovePhysicalObject(mBody.get());
	mBody.reset();
}

void FlyingDebrisEntity::CreateBody(const Quorvel::Math::Vector3& size)
{
	mBody.reset(new Physics::DynamicBox(kDebrisMass, size.x, size.y, size.z));
	mBody->SetTransform(mPieceTransform);
	// Cast to the Entity base so code that reads the pointer back as an Entity gets a matching
	// address.
	mBody->SetUserPointer(static_cast<Actorium::Game::Entity*>(this));
	mWorld->AddPhysicalObject(mBody.get());
}

void FlyingDebrisEntity::SetLinearVelocity(const Quorvel::Math::Vector3& velocity)
{
	mBody->SetLinearVelocity(velocity);
}

void FlyingDebrisEntity::SetAngularVelocity(const Quorvel::Math::Vector3& velocity)
{
	mBody->SetAngularVelocity(velocity);
}

void FlyingDebrisEntity::OnUpdate(float deltaTime)
{
	Physics::PhysicalEntity::OnUpdate(deltaTime);
	mGraphic.SetTransform(Quorvel::Math::Matrix4::CreateScale(mScale) * mBody->GetTransform());
}

void FlyingDebrisEntity::OnCollide(Actorium::Game::Entity& other)
{
	Quorvel::Core::Debug::Log("Debris Collision.\n");
	Physics::PhysicalEntity::OnCollide(other);
}
