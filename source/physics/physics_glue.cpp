/*
 * Converts transforms and vectors between the framework's math types and Bullet's, and passes a
 * physics contact on to one entity. The two transform conversions undo each other for rigid
 * transforms: framework elements 0–2, 4–6 and 8–10 carry the three axes, and 12–14 carry the
 * translation.
 */
#include "physics/physics_glue.h"
#include "actorium/game_entity.h"

btTransform Physics::ToBulletTransform(const Quorvel::Math::Matrix4& transform)
{
	// Each Bullet row takes one element from each axis triple, so the triple at 0–2 becomes
	// Bullet's first basis column. Elements 3, 7, 11 and 15 are never read, so any projective part
	// of the matrix is dropped.
	const btMatrix3x3 basis(
		transform[0], transform[4], transform[8],
		transform[1], transform[5], transform[9],
		transform[2], transform[6], transform[10]);
	return btTransform(basis, btVector3(transform[12], transform[13], transform[14]));
}

Quorvel::Math::Matrix4 Physics::ToMatrix4(const btTransform& transform)
{
	const btMatrix3x3& basis = transform.getBasis();
	const btVector3& origin = transform.getOrigin();
	// Writes 0 into elements 3, 7 and 11 and 1 into element 15, whatever the source held before
	// the trip through Bullet.
	return Quorvel::Math::Matrix4(
		basis[0][0], basis[1][0], basis[2][0], 0.0f,
		basis[0][1], basis[1][1], basis[2][1], 0.0f,
		basis[0][2], basis[1][2], basis[2][2], 0.0f,
		origin.x(), origin.y(), origin.z(), 1.0f);
}

btVector3 Physics::ToBulletVector3(const Quorvel::Math::Vector3& vector)
{
	return btVector3(vector.x, vector.y, vector.z);
}

Quorvel::Math::Vector3 Physics::ToVector3(const btVector3& vector)
{
	return Quorvel::Math::Vector3(vector.x(), vector.y(), vector.z());
}

void Physics::DispatchCollision(Actorium::Game::Entity& entity, Actorium::Game::Entity& other)
{
	entity.OnCollide(other);
}
