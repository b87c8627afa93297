#ifndef Skidrift_PhysicsGlue_h
#define Skidrift_PhysicsGlue_h

#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_vector.h"

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace Actorium
{
	namespace Game
	{
		class Entity;
	}
}

namespace Physics
{

	// The framework keeps the axes as matrix rows, Bullet as basis columns: the basis is transposed.
	btTransform ToBulletTransform(const Quorvel::Math::Matrix4& transform);
	Quorvel::Math::Matrix4 ToMatrix4(const btTransform& transform);
	btVector3 ToBulletVector3(const Quorvel::Math::Vector3& vector);
	Quorvel::Math::Vector3 ToVector3(const btVector3& vector);

	// How the physics world tells an entity of a contact: the entity's OnCollide(other), nothing more.
	void DispatchCollision(Actorium::Game::Entity& entity, Actorium::Game::Entity& other);

} //namespace Physics

#endif /* Skidrift_PhysicsGlue_h */
