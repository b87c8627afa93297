/*
 * Breakable fence. OnSimulate breaks it once its body moves faster than 0.5, and OnCollide breaks
 * it on contact with anything but the road, at any speed. BreakApart runs once, guarded by
 * mIsBroken. It spawns one FlyingDebrisEntity per table piece at the fence's transform and flings
 * each outward and up with a random spin. It then hides the fence and disables its body and
 * collisions; OnReset restores them.
 */
#include "entities/plank_barrier_entity.h"

#include "actorium/game_entity_manager.h"
#include "entities/flying_debris_entity.h"
#include "entities/racetrack_entity.h"
#include "physics/physical_object.h"
#include "quorvel/math/qv_random_numbers.h"

namespace
{
	const float kBreakingSpeed = 0.5f;
	const float kBurstSpeed = 4.0f;
	const float kBurstLift = 2.0f;
	const float kSpinRate = 15.0f;

	// Builds a table entry of scale 1.0 whose transform is only the piece's offset from the fence
	// origin.
	DebrisPiece Piece(const char* mesh, float x, float y, float z, float offsetY, float width, float height, float depth)
	{
		DebrisPiece piece;
		piece.mMesh = mesh;
		piece.mTransform = Quorvel::Math::Matrix4::CreateTranslation(x, y, z);
		piece.mOffset = Quorvel::Math::Vector3(0.0f, offsetY, 0.0f);
		piece.mSize = Quorvel::Math::Vector3(width, height, depth);
		piece.mScale = 1.0f;
		return piece;
	}

	const DebrisPiece kSingleBarrierPieces[] = {
		Piece("data/meshes/debris/plank_wide.msh", 0.0f, 0.780742f, -0.125f, 0.0f, 2.0f, 0.23f, 0.11f),
		Piece("data/meshes/debris/plank_footing.msh", 0.710622f, 0.0f, 0.0f, 0.295605f, 0.09f, 1.0f, 0.8f),
		Piece("data/meshes/debris/plank_footing.msh", -0.710622f, 0.0f, 0.0f, 0.295605f, 0.09f, 1.0f, 0.8f),
	};

	const DebrisPiece kDoubleBarrierPieces[] = {
		Piece("data/meshes/debris/plank.msh", 0.0f, 0.780742f, -0.125f, 0.0f, 2.0f, 0.23f, 0.15f),
		Piece("data/meshes/debris/plank.msh", 0.0f, 0.422556f, -0.125f, 0.0f, 2.0f, 0.23f, 0.15f),
		Piece("data/meshes/debris/plank_footing.msh", 0.710622f, 0.0f, 0.0f, 0.295605f, 0.15f, 1.0f, 0.8f),
		Piece("data/meshes/debris/plank_footing.msh", -0.710622f, 0.0f, 0.0f, 0.295605f, 0.15f, 1.0f, 0.8f),
	};
}

PlankBarrierEntity::PlankBarrierEntity(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Vector3& centerOfMassOffset,
	uint32_t kind) :
	PhysicalTrackObjectEntity("PlankBarrierEntity", transform, centerOfMassOffset),
	mKind(kind),
	mIsBroken(false)
{
}

PlankBarrierEntity::~PlankBarrierEntity(void)
{
}

void PlankBarrierEntity::OnSimulate(void)
{
	PhysicalTrackObjectEntity::OnSimulate();
	if (GetBodyLinearVelocity().Magnitude() > kBreakingSpeed)
	{
		BreakApart();
	}
}

void PlankBarrierEntity::OnCollide(Actorium::Game::Entity& other)
{
	PhysicalTrackObjectEntity::OnCollide(other);
	if (false == other.IsEntityOfType(RacetrackEntity::kEntityType))
	{
		BreakApart();
	}
}

void PlankBarrierEntity::BreakApart(void)
{
	if (true == mIsBroken)
	{
		return;
	}

	const DebrisPiece* pieces = (0 == mKind) ? kSingleBarrierPieces : kDoubleBarrierPieces;
	const size_t pieceCount = (0 == mKind) ? sizeof(kSingleBarrierPieces) / sizeof(kSingleBarrierPieces[0]) : sizeof(kDoubleBarrierPieces) / sizeof(kDoubleBarrierPieces[0]);
	// Without a world or manager no debris appears, but the fence still hides and counts as
	// broken.
	if (nullptr != mWorld && nullptr != GetEntityManager())
	{
		for (size_t index = 0; index < pieceCount; ++index)
		{
			DebrisPiece piece = pieces[index];
			const Quorvel::Math::Vector3 translation = piece.mTransform.GetPosition();
			// The local offset is kept before composing with the fence transform, since the burst
			// direction is taken from it.
			piece.mTransform = piece.mTransform * GetTransform();
			FlyingDebrisEntity* debris = new FlyingDebrisEntity(*mWorld, piece);
			GetEntityManager()->AddEntity(debris);

			const float length = translation.Magnitude();
			const Quorvel::Math::Vector3 lift(0.0f, kBurstLift, 0.0f);
			// Velocity is the offset's direction times 4.0 plus 2.0 upward. A footing at
			// (0.710622, 0, 0) gets (4, 2, 0), and the upper plank at (0, 0.780742, -0.125) gets
			// about (0, 5.95, -0.63). A piece at the origin would have no direction and gets only
			// the lift.
			debris->SetLinearVelocity((length > 1e-5f) ? translation / length * kBurstSpeed + lift : lift);
			const float r1 = Quorvel::Math::RandomFloat(-1.0f, 1.0f);
			const float r2 = Quorvel::Math::RandomFloat(-1.0f, 1.0f);
			const float r3 = Quorvel::Math::RandomFloat(-1.0f, 1.0f);
			// Each axis spins at a random rate between -15 and 15.
			debris->SetAngularVelocity(Quorvel::Math::Vector3(kSpinRate * r3, kSpinRate * r2, kSpinRate * r1));
		}
	}

	mGraphic.SetVisible(false);
	if (nullptr != mBody)
	{
		mBody->SetEnabled(false);
	}
	SetCollidable(false);
	mIsBroken = true;
}

void PlankBarrierEntity::OnReset(void)
{
	PhysicalTrackObjectEntity::OnReset();
	// Undoes each step of BreakApart on the fence itself.
	mIsBroken = false;
	mGraphic.SetVisible(true);
	if (nullptr != mBody)
	{
		mBody->SetSleeping(true);
		mBody->SetEnabled(true);
		mBody->SetAngularVelocity(Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f));
		mBody->SetLinearVelocity(Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f));
	}
	SetCollidable(true);
}
