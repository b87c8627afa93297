#ifndef Skidrift_PhysicalObjectShapes_h
#define Skidrift_PhysicalObjectShapes_h

#include "physics/physical_object.h"

#include <cstdint>
#include <memory>
#include <vector>

struct TriangleMesh;
class btTriangleIndexVertexArray;

// The bodies of fixed shape the racing world builds. Static ones have mass 0; dynamic ones take the inertia of
// their shape. Every shape stands along the Y axis.
namespace Physics
{

	class StaticBox : public PhysicalObject
	{
	public:
		StaticBox(float width, float height, float depth);
		virtual ~StaticBox(void) {}
	};

	// A BVH triangle mesh over the object's own copies of the positions and indices, read in place by Bullet.
	class StaticMesh : public PhysicalObject
	{
	public:
		explicit StaticMesh(const TriangleMesh& mesh);
		virtual ~StaticMesh(void);

	private:
		std::vector<Quorvel::Math::Vector3> mPositions;
		std::vector<uint32_t> mIndices;
		std::unique_ptr<btTriangleIndexVertexArray> mTriangles;
	};

	class DynamicSphere : public PhysicalObject
	{
	public:
		DynamicSphere(float mass, float radius);
		virtual ~DynamicSphere(void) {}
	};

	class DynamicBox : public PhysicalObject
	{
	public:
		DynamicBox(float mass, float width, float height, float depth);
		virtual ~DynamicBox(void) {}
	};

	// height is the full height: half of it above and below the centre.
	class DynamicCylinder : public PhysicalObject
	{
	public:
		DynamicCylinder(float mass, float radius, float height);
		virtual ~DynamicCylinder(void) {}
	};

	// height is the full height from apex to base.
	class DynamicCone : public PhysicalObject
	{
	public:
		DynamicCone(float mass, float radius, float height);
		virtual ~DynamicCone(void) {}
	};

	// Bullet's mesh interface over position and index arrays that the caller keeps alive; an empty mesh has
	// no triangles. Shared with the mesh triggers.
	std::unique_ptr<btTriangleIndexVertexArray> CreateTriangleArray(std::vector<Quorvel::Math::Vector3>& positions,
		std::vector<uint32_t>& indices);

} //namespace Physics

#endif /* Skidrift_PhysicalObjectShapes_h */
