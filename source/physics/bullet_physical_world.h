#ifndef Skidrift_BulletPhysicalWorld_h
#define Skidrift_BulletPhysicalWorld_h

#include "physics/bullet_physical_racecar.h"
#include "physics/physical_world_interface.h"
#include "quorvel/math/qv_vector.h"

#include <LinearMath/btScalar.h>

#include <cstdint>
#include <memory>
#include <vector>

class btBroadphaseInterface;
class btBvhTriangleMeshShape;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btDynamicsWorld;
class btMotionState;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btTriangleIndexVertexArray;

namespace Actorium
{
	namespace Game
	{
		class Entity;
	}
}

namespace Physics
{

	// One contact pair of one step, between the owners (user pointers) of two collision objects.
	struct ContactRecord
	{
		Actorium::Game::Entity* mEntity;
		Actorium::Game::Entity* mOther;
		Quorvel::Math::Vector3 mNormal; //on the second object, pointing toward the first.
		Quorvel::Math::Vector3 mForce;
		float mImpulse;
	};

	// The race's physics over Bullet's discrete dynamics world: one raycast racecar, the bodies and triggers
	// entities add, and after every fixed step each recorded contact told to both entities through OnCollide.
	// The car driving on the track surface records nothing; walls, the track's underside and every other pair
	// do.
	class BulletPhysicalWorld : public PhysicalWorldInterface
	{
	public:
		BulletPhysicalWorld(void);
		virtual ~BulletPhysicalWorld(void);

		virtual void CreateWorld(const TriangleMesh& staticMesh) override;
		// Removes every added object (deleting the owned ones), then the world; the racecar keeps its vehicle
		// objects out of the deleted world.
		virtual void DestroyWorld(void) override;
		virtual void RebuildRacecars(void) override;
		virtual void Simulate(void) override;
		virtual const PhysicalRacecarInterface& GetRacecar(const size_t& index) const override;
		virtual PhysicalRacecarInterface& GetRacecar(const size_t& index) override;
		virtual bool SphereSweep(const SphereSweepQuery& query) override;
		// One static mesh per world, owned by nobody: it never produces contacts.
		virtual void AddStaticMesh(const TriangleMesh& mesh) override;

		bool IsCreated(void) const { return nullptr != mDynamicsWorld; }
		btDiscreteDynamicsWorld* GetDynamicsWorld(void) const { return mDynamicsWorld.get(); }
		BulletPhysicalRacecar& GetBulletRacecar(void) { return mRacecar; }
		const std::vector<ContactRecord>& GetContactRecords(void) const { return mContactRecords; }

		// Readable during an OnCollide the world makes: the contact as seen from the entity told.
		static const Quorvel::Math::Vector3& GetContactNormal(void);
		static const Quorvel::Math::Vector3& GetContactForce(void);
		static float GetContactImpulse(void);
		// The magnitude of the downward gravity of worlds created from now on; 15 at start-up.
		static void SetGravity(const float& magnitude);
		static float GetGravity(void);

		// Bullet's internal tick callback: gathers the step's contact records from the persistent manifolds.
		static void CollectContacts(btDynamicsWorld* world, btScalar timeStep);

	protected:
		virtual void OnAddPhysicalObject(PhysicalObject& object) override;
		virtual void OnRemovePhysicalObject(PhysicalObject& object) override;
		virtual void OnAddPhysicalTrigger(PhysicalTrigger& trigger) override;
		virtual void OnRemovePhysicalTrigger(PhysicalTrigger& trigger) override;

	private:
		void ReleaseStaticMesh(void);

		std::vector<ContactRecord> mContactRecords;
		std::vector<Quorvel::Math::Vector3> mStaticMeshPositions;
		std::vector<uint32_t> mStaticMeshIndices;
		std::unique_ptr<btTriangleIndexVertexArray> mStaticMeshTriangles;
		std::unique_ptr<btBvhTriangleMeshShape> mStaticMeshShape;
		std::unique_ptr<btMotionState> mStaticMeshMotionState;
		std::unique_ptr<btRigidBody> mStaticMeshBody;
		std::unique_ptr<btBroadphaseInterface> mBroadphase;
		std::unique_ptr<btDefaultCollisionConfiguration> mCollisionConfiguration;
		std::unique_ptr<btCollisionDispatcher> mDispatcher;
		std::unique_ptr<btSequentialImpulseConstraintSolver> mSolver;
		std::unique_ptr<btDiscreteDynamicsWorld> mDynamicsWorld;
		// Declared last so it goes first: its chassis and vehicle leave the world before the world goes.
		BulletPhysicalRacecar mRacecar;
	};

} //namespace Physics

#endif /* Skidrift_BulletPhysicalWorld_h */
