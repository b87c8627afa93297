#ifndef Skidrift_Tests_PhysicsTestScene_h
#define Skidrift_Tests_PhysicsTestScene_h

// Scenes the physics tests and the step benchmark share: meshes written as real MSHB files by the mesh writer
// and read back the way the track loader reads collision geometry, and entities that count their contacts.

#include "core/utilities.h"
#include "physics/bullet_physical_world.h"
#include "physics/physical_entity.h"
#include "pyl/implementation/pyl_mesh_implementation.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace PhysicsTestScene
{

	inline Pyrelith::MeshVertex MakeVertex(float x, float y, float z)
	{
		Pyrelith::MeshVertex vertex = {};
		vertex.x = x;
		vertex.y = y;
		vertex.z = z;
		vertex.ny = 1.0f;
		vertex.color = 0xFFFFFFFF;
		return vertex;
	}

	// Writes the mesh as MSHB with the engine's mesh writer; false when it could not.
	inline bool WriteMeshFile(const std::string& filepath, const std::vector<Pyrelith::MeshVertex>& vertices,
		const std::vector<uint32_t>& indices)
	{
		const std::unique_ptr<pylImplementation::MeshImplementation> mesh =
			pylImplementation::MeshImplementation::CreateFromData(vertices, indices, 15);
		return nullptr != mesh && mesh->SaveMeshFile(filepath);
	}

	// A square at height y, wound so its faces look up.
	inline bool WritePlaneFile(const std::string& filepath, float halfSize, float y)
	{
		const std::vector<Pyrelith::MeshVertex> vertices = { MakeVertex(-halfSize, y, -halfSize), MakeVertex(halfSize, y, -halfSize),
			MakeVertex(halfSize, y, halfSize), MakeVertex(-halfSize, y, halfSize) };
		return WriteMeshFile(filepath, vertices, { 0, 2, 1, 0, 3, 2 });
	}

	// A road of cells x cells quads (two triangles each) of the given size, centred on the origin, with a gentle
	// swell so the wheels meet many different triangles; 90 cells give 16,200 triangles.
	inline bool WriteRoadFile(const std::string& filepath, int cells, float cellSize)
	{
		std::vector<Pyrelith::MeshVertex> vertices;
		std::vector<uint32_t> indices;
		const float origin = -0.5f * cells * cellSize;
		for (int row = 0; row <= cells; ++row)
		{
			for (int column = 0; column <= cells; ++column)
			{
				const float x = origin + column * cellSize;
				const float z = origin + row * cellSize;
				vertices.push_back(MakeVertex(x, 0.15f * std::sin(x * 0.21f) * std::cos(z * 0.17f), z));
			}
		}
		const uint32_t stride = static_cast<uint32_t>(cells + 1);
		for (int row = 0; row < cells; ++row)
		{
			for (int column = 0; column < cells; ++column)
			{
				const uint32_t corner = static_cast<uint32_t>(row) * stride + static_cast<uint32_t>(column);
				indices.insert(indices.end(), { corner, corner + stride, corner + 1, corner + 1, corner + stride, corner + stride + 1 });
			}
		}
		return WriteMeshFile(filepath, vertices, indices);
	}

	// An entity that records every contact the world tells it of, with the contact as it saw it.
	class ContactEntity : public Physics::PhysicalEntity
	{
	public:
		struct Contact
		{
			Actorium::Game::Entity* mOther;
			Quorvel::Math::Vector3 mNormal;
			Quorvel::Math::Vector3 mForce;
			float mImpulse;
		};

		explicit ContactEntity(const std::string& entityType) :
			Physics::PhysicalEntity(entityType) { SetCollidable(true); }

		void OnCollide(Actorium::Game::Entity& other) override
		{
			mContacts.push_back({ &other, Physics::BulletPhysicalWorld::GetContactNormal(),
				Physics::BulletPhysicalWorld::GetContactForce(), Physics::BulletPhysicalWorld::GetContactImpulse() });
			Physics::PhysicalEntity::OnCollide(other);
		}

		size_t CountContactsWith(const Actorium::Game::Entity& other) const
		{
			size_t count = 0;
			for (const Contact& contact : mContacts)
			{
				count += (&other == contact.mOther) ? 1 : 0;
			}
			return count;
		}

		std::vector<Contact> mContacts;
	};

} //namespace PhysicsTestScene

#endif /* Skidrift_Tests_PhysicsTestScene_h */
