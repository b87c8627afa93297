#ifndef Skidrift_PhysicalWorldInterface_h
#define Skidrift_PhysicalWorldInterface_h

#include "quorvel/math/qv_vector.h"

#include <cstddef>
#include <vector>

struct TriangleMesh;

namespace Physics
{

	class PhysicalObject;
	class PhysicalTrigger;
	class PhysicalRacecarInterface;

	struct SphereSweepQuery
	{
		Quorvel::Math::Vector3 mFrom;
		Quorvel::Math::Vector3 mTo;
		float mRadius;
	};

	// The racing world's physics world as the game sees it. It keeps the objects and triggers entities have
	// added, in insertion order; the owned ones are deleted when they are removed.
	class PhysicalWorldInterface
	{
	public:
		PhysicalWorldInterface(void) {}
		virtual ~PhysicalWorldInterface(void);

		PhysicalWorldInterface(const PhysicalWorldInterface&) = delete;
		PhysicalWorldInterface& operator=(const PhysicalWorldInterface&) = delete;

		virtual void CreateWorld(const TriangleMesh& staticMesh) = 0;
		virtual void DestroyWorld(void) = 0;
		virtual void RebuildRacecars(void) = 0;
		// One fixed step of 10 ms.
		virtual void Simulate(void) = 0;
		virtual void EmptyHook(void) {}
		virtual const PhysicalRacecarInterface& GetRacecar(const size_t& index) const = 0;
		virtual PhysicalRacecarInterface& GetRacecar(const size_t& index) = 0;
		// Whether a sphere moved from one point to the other touches anything in the world.
		virtual bool SphereSweep(const SphereSweepQuery& query) = 0;
		virtual void AddStaticMesh(const TriangleMesh& mesh) = 0;

		// The caller keeps ownership.
		void AddPhysicalObject(PhysicalObject* object);
		// The world deletes the object when it is removed.
		void AddOwnedPhysicalObject(PhysicalObject* object);
		void RemovePhysicalObject(PhysicalObject* object);
		void RemoveAllPhysicalObjects(void);
		void AddPhysicalTrigger(PhysicalTrigger* trigger);
		void AddOwnedPhysicalTrigger(PhysicalTrigger* trigger);
		void RemovePhysicalTrigger(PhysicalTrigger* trigger);
		void AddStaticMeshObject(const TriangleMesh& mesh) { AddStaticMesh(mesh); }

		size_t GetPhysicalObjectCount(void) const { return mAddedObjects.size(); }
		size_t GetPhysicalTriggerCount(void) const { return mAddedTriggers.size(); }

	protected:
		virtual void OnAddPhysicalObject(PhysicalObject& object) = 0;
		virtual void OnRemovePhysicalObject(PhysicalObject& object) = 0;
		virtual void OnAddPhysicalTrigger(PhysicalTrigger& trigger) = 0;
		virtual void OnRemovePhysicalTrigger(PhysicalTrigger& trigger) = 0;

		std::vector<PhysicalObject*> mAddedObjects;
		std::vector<PhysicalObject*> mOwnedObjects;
		std::vector<PhysicalTrigger*> mAddedTriggers;
		std::vector<PhysicalTrigger*> mOwnedTriggers;
	};

} //namespace Physics

#endif /* Skidrift_PhysicalWorldInterface_h */
