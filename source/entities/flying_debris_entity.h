#ifndef Skidrift_FlyingDebrisEntity_h
#define Skidrift_FlyingDebrisEntity_h

#include "physics/physical_entity.h"
#include "pyl/pyl_graphic.h"
#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_vector.h"

#include <memory>
#include <string>

namespace Physics
{
	class DynamicBox;
	class PhysicalWorldInterface;
}

// One loose piece of a broken barrier or of a car's shell.
struct DebrisPiece
{
	std::string mMesh;
	Quorvel::Math::Matrix4 mTransform;
	Quorvel::Math::Vector3 mOffset; //carried with the piece; it has no effect.
	Quorvel::Math::Vector3 mSize;
	float mScale;
};

// A box body under physics with a scaled mesh following it. The entity's own transform stays the identity: only
// the body and the graphic move. It owns its body and takes it out of the world when destroyed.
class FlyingDebrisEntity : public Physics::PhysicalEntity
{
public:
	// The entity type every entity of this class has, for type tests; one string, so a test allocates nothing.
	static const std::string kEntityType;

	FlyingDebrisEntity(Physics::PhysicalWorldInterface& world, const Quorvel::Math::Matrix4& transform,
		const Quorvel::Math::Vector3& offset, float scale);
	FlyingDebrisEntity(Physics::PhysicalWorldInterface& world, const DebrisPiece& piece);
	virtual ~FlyingDebrisEntity(void);

	void SetLinearVelocity(const Quorvel::Math::Vector3& velocity);
	void SetAngularVelocity(const Quorvel::Math::Vector3& velocity);

	Pyrelith::Graphic& GetGraphic(void) { return mGraphic; }
	const Physics::DynamicBox& GetBody(void) const { return *mBody; }

	virtual void OnUpdate(float deltaTime) override;
	virtual void OnCollide(Actorium::Game::Entity& other) override;

private:
	void CreateBody(const Quorvel::Math::Vector3& size);

	Physics::PhysicalWorldInterface* mWorld; //not owned.
	Pyrelith::Graphic mGraphic;
	std::unique_ptr<Physics::DynamicBox> mBody;
	Quorvel::Math::Matrix4 mPieceTransform;
	Quorvel::Math::Vector3 mOffset;
	float mScale;
};

#endif /* Skidrift_FlyingDebrisEntity_h */
