/*
 * Builds the fixed-shape bodies. Each constructor makes one Bullet shape from its dimensions and
 * passes it to CreateBody, either with mass 0 for a static body or with the given mass. The mesh
 * body keeps its own copies of the positions and indices. CreateTriangleArray points Bullet at
 * those copies without copying them, so the copies must outlive the shape.
 */
#include "physics/physical_object_shapes.h"
#include "core/utilities.h"

#include <btBulletDynamicsCommon.h>

static_assert(sizeof(Quorvel::Math::Vector3) == 12, "Bullet reads the mesh positions in place as three floats.");

std::unique_ptr<btTriangleIndexVertexArray> Physics::CreateTriangleArray(std::vector<Quorvel::Math::Vector3>& positions,
	std::vector<uint32_t>& indices)
{
	std::unique_ptr<btTriangleIndexVertexArray> triangles(new btTriangleIndexVertexArray());
	btIndexedMesh part;
	// Integer division drops any trailing indices, so 7 indices give 2 triangles.
	part.m_numTriangles = static_cast<int>(indices.size() / 3);
	// These are raw pointers into the vectors, so resizing the vectors after this call would leave
	// Bullet reading freed memory.
	part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
	part.m_triangleIndexStride = 3 * sizeof(uint32_t);
	part.m_numVertices = static_cast<int>(positions.size());
	part.m_vertexBase = reinterpret_cast<const unsigned char*>(positions.data());
	part.m_vertexStride = sizeof(Quorvel::Math::Vector3);
	part.m_indexType = PHY_INTEGER;
	part.m_vertexType = PHY_FLOAT;
	// PHY_INTEGER tells Bullet the indices are 32-bit, which matches uint32_t.
	triangles->addIndexedMesh(part, PHY_INTEGER);
	return triangles;
}

Physics::StaticBox::StaticBox(float width, float height, float depth)
{
	// Bullet's box takes half extents, so a width of 4 reaches 2 on either side of the centre.
	CreateBody(std::unique_ptr<btCollisionShape>(new btBoxShape(btVector3(width * 0.5f, height * 0.5f, depth * 0.5f))), 0.0f);
}

Physics::StaticMesh::StaticMesh(const TriangleMesh& mesh) :
	mPositions(mesh.mPositions),
	mIndices(mesh.mIndices)
{
	// Bullet cannot build a tree over nothing; an empty mesh gets an empty compound instead, a body that
	// touches nothing.
	if (true == mIndices.empty())
	{
		CreateBody(std::unique_ptr<btCollisionShape>(new btCompoundShape()), 0.0f);
		return;
	}

	mTriangles = CreateTriangleArray(mPositions, mIndices);
	// The two flags ask Bullet for quantized bounding-box compression and for building the tree
	// now.
	CreateBody(std::unique_ptr<btCollisionShape>(new btBvhTriangleMeshShape(mTriangles.get(), true, true)), 0.0f);
}

Physics::StaticMesh::~StaticMesh(void)
{
	// The shape reads the arrays in place: the body and shape go before them.
	ReleaseBody();
}

Physics::DynamicSphere::DynamicSphere(float mass, float radius)
{
	// A mass of 0 here would give a static sphere with no inertia.
	CreateBody(std::unique_ptr<btCollisionShape>(new btSphereShape(radius)), mass);
}

Physics::DynamicBox::DynamicBox(float mass, float width, float height, float depth)
{
	CreateBody(std::unique_ptr<btCollisionShape>(new btBoxShape(btVector3(width * 0.5f, height * 0.5f, depth * 0.5f))), mass);
}

Physics::DynamicCylinder::DynamicCylinder(float mass, float radius, float height)
{
	// The half extents are (radius, height / 2, radius), so radius 1 and height 2 give (1, 1, 1).
	CreateBody(std::unique_ptr<btCollisionShape>(new btCylinderShape(btVector3(radius, height * 0.5f, radius))), mass);
}

Physics::DynamicCone::DynamicCone(float mass, float radius, float height)
{
	// Bullet's cone takes the full height, unlike ConeTrigger, which halves it.
	CreateBody(std::unique_ptr<btCollisionShape>(new btConeShape(radius, height)), mass);
}
