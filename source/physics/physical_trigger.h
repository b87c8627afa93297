#ifndef Skidrift_PhysicalTrigger_h
#define Skidrift_PhysicalTrigger_h

#include "quorvel/math/qv_matrix.h"

#include <cstdint>
#include <memory>
#include <vector>

struct TriangleMesh;
class btCollisionShape;
class btDynamicsWorld;
class btGhostObject;
class btTriangleIndexVertexArray;

namespace Physics
{

	// A volume that notices what enters it without pushing back: one ghost object without contact response.
	// The physics world registers it so that it pairs only with dynamic bodies; overlaps reach the owning
	// entity through the same contact records as body contacts.
	class PhysicalTrigger
	{
	public:
		PhysicalTrigger(void);
		// Takes the ghost out of its world first if it is still registered.
		virtual ~PhysicalTrigger(void);

		PhysicalTrigger(const PhysicalTrigger&) = delete;
		PhysicalTrigger& operator=(const PhysicalTrigger&) = delete;

		Quorvel::Math::Matrix4 GetTransform(void) const;
		void SetTransform(const Quorvel::Math::Matrix4& transform);
		void SetUserPointer(void* pointer);

		btGhostObject* GetGhost(void) const { return mGhost.get(); }
		btDynamicsWorld* GetWorld(void) const { return mWorld; }
		// For the physics world's add and remove only.
		void SetWorld(btDynamicsWorld* world) { mWorld = world; }

	protected:
		void CreateGhost(std::unique_ptr<btCollisionShape> shape);
		void ReleaseGhost(void);

	private:
		std::unique_ptr<btCollisionShape> mShape;
		std::unique_ptr<btGhostObject> mGhost;
		btDynamicsWorld* mWorld; //not owned.
	};

	class BoxTrigger : public PhysicalTrigger
	{
	public:
		BoxTrigger(float width, float height, float depth);
		virtual ~BoxTrigger(void) {}
	};

	// height is the full height.
	class CylinderTrigger : public PhysicalTrigger
	{
	public:
		CylinderTrigger(float radius, float height);
		virtual ~CylinderTrigger(void) {}
	};

	// A cone of half the given height, apex to base.
	class ConeTrigger : public PhysicalTrigger
	{
	public:
		ConeTrigger(float radius, float height);
		virtual ~ConeTrigger(void) {}
	};

	class MeshTrigger : public PhysicalTrigger
	{
	public:
		explicit MeshTrigger(const TriangleMesh& mesh);
		virtual ~MeshTrigger(void);

	private:
		std::vector<Quorvel::Math::Vector3> mPositions;
		std::vector<uint32_t> mIndices;
		std::unique_ptr<btTriangleIndexVertexArray> mTriangles;
	};

} //namespace Physics

#endif /* Skidrift_PhysicalTrigger_h */
