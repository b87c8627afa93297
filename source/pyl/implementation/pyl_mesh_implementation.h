#ifndef Pyrelith_MeshImplementation_h
#define Pyrelith_MeshImplementation_h

#include "quorvel/core/qv_noncopyable.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_vector.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace Pyrelith
{

	// The vertex of every 3D mesh: position, normal, colour bytes red, green, blue, alpha (read as 0xAABBGGRR)
	// and texture u, v. It is the framework's 3D primitive vertex itself, so meshes, MSHB files and immediate
	// 3D drawing share one 36-byte layout byte for byte.
	typedef qvImplementation::Renderer::Vertex3D MeshVertex;
	static_assert(sizeof(MeshVertex) == 36, "MeshVertex is stored in GPU buffers and MSHB files as 36 bytes.");
	static_assert(offsetof(MeshVertex, nx) == 12 && offsetof(MeshVertex, color) == 24 && offsetof(MeshVertex, u) == 28,
		"MeshVertex fields sit where the vertex attributes and the MSHB files expect them.");

	// The attribute flags of a mesh, one byte.
	namespace MeshFlags
	{
		const uint8_t kPositions = 1;
		const uint8_t kNormals = 2;
		const uint8_t kTextureCoordinates = 4;
		const uint8_t kColors = 8;
	} //namespace MeshFlags

} //namespace Pyrelith

namespace pylImplementation
{

	// One named part of a mesh, drawn as the plain triangle list of its vertex range (no index list) inside its
	// own transform; children are drawn inside the parent's transform.
	struct MeshSection
	{
		static constexpr size_t kNoParent = 0xFFFFFFFF;

		std::string mName;
		std::vector<size_t> mChildren;
		size_t mParent = kNoParent;
		Quorvel::Math::Matrix4 mTransform = Quorvel::Math::Matrix4::Identity;
		uint32_t mFirstVertex = 0;
		uint32_t mVertexCount = 0;
	};

	// A triangle mesh in memory and on the GPU: 36-byte vertices, 32-bit indices (three per triangle), optional
	// sections and the GL vertex array and buffers made from them. Every live mesh is listed process-wide so a
	// change of GL context can rebuild all buffers.
	class MeshImplementation : public Quorvel::Core::Noncopyable
	{
	public:
		MeshImplementation(void);
		~MeshImplementation(void);

		// Both return a new mesh owned by the caller, with its buffers created, or null after a report when the
		// data cannot make a mesh. Without the normals flag, normals are computed from the faces.
		static std::unique_ptr<MeshImplementation> CreateFromData(const std::vector<Pyrelith::MeshVertex>& vertices,
			const std::vector<uint32_t>& faceIndices, const uint8_t& flags);
		// Null pointers leave an attribute out; a given list must be as long as the positions (else null).
		// Colours are 0xAARRGGBB and stored as 0xAABBGGRR.
		static std::unique_ptr<MeshImplementation> CreateFromData(const std::vector<Quorvel::Math::Vector3>* positions,
			const std::vector<Quorvel::Math::Vector3>* normals, const std::vector<Quorvel::Math::Vector2>* textureCoordinates,
			const std::vector<uint32_t>* colors, const std::vector<uint32_t>* faceIndices);

		// Buffers are made and released only while the GL context exists; after it is gone they went with it.
		void CreateBuffers(void);
		void DestroyBuffers(void);
		void BindBuffers(void);
		void UnbindBuffers(void);
		// Leaves no mesh's buffers bound (UnbindBuffers of any mesh does the same).
		static void UnbindMeshBuffers(void);
		bool AreBuffersCreated(void) const { return mBuffersCreated; }
		uint32_t GetVertexArray(void) const { return mVertexArray; }
		uint32_t GetVertexBuffer(void) const { return mVertexBuffer; }
		uint32_t GetIndexBuffer(void) const { return mIndexBuffer; }

		// Draw with the program the shader manager has bound, after uploading its pending uniforms. A mesh with
		// sections cannot be drawn instanced.
		void Render(void);
		void RenderInstanced(uint32_t instanceCount);

		size_t GetVertexCount(void) const { return mVertices.size(); }
		size_t GetTriangleCount(void) const { return mIndices.size() / 3; }
		// Leaves the outputs untouched when there are no vertices.
		void GetBoundingBox(Quorvel::Math::Vector3& minimum, Quorvel::Math::Vector3& maximum) const;
		// The largest distance of a position from the origin; -1 with no vertices.
		float GetBoundingRadius(void) const;
		// Appends to every non-null list; colours come back as stored, 0xAABBGGRR.
		void GetMeshData(std::vector<Quorvel::Math::Vector3>* positions, std::vector<Quorvel::Math::Vector3>* normals,
			std::vector<Quorvel::Math::Vector2>* textureCoordinates, std::vector<uint32_t>* colors,
			std::vector<uint32_t>* indices) const;

		// Positions blend from start to final; the other attributes stay. Buffers are made again.
		void MorphBetween(const MeshImplementation& start, const MeshImplementation& final, float tweenAmount);

		size_t GetSectionCount(void) const { return mSections.size(); }
		// No range check: callers stay in range.
		MeshSection& GetSection(size_t index) { return mSections[index]; }
		const MeshSection& GetSection(size_t index) const { return mSections[index]; }
		// The first section of that name, or null.
		MeshSection* FindSection(const std::string& name);
		const MeshSection* FindSection(const std::string& name) const;
		void AddSection(const MeshSection& section) { mSections.push_back(section); }
		// Placeholders for putting sections back to their file transforms: not built yet, each call only reports
		// (the named form once per section of that name). Nothing calls them.
		void ResetSectionTransforms(void);
		void ResetSectionTransform(const std::string& sectionName);

		const std::string& GetName(void) const { return mName; }
		void SetName(const std::string& name) { mName = name; }
		uint8_t GetFlags(void) const { return mFlags; }
		// The smallest alpha byte of the vertex colours as last handed to the buffers; 0 before that.
		uint8_t GetMinimumVertexAlpha(void) const { return mMinimumVertexAlpha; }
		// A sphere around the positions as last handed to the buffers (the middle of their box); radius -1 before
		// that or without vertices. Kept so that a frame can cull by it without a pass over the vertices.
		const Quorvel::Math::Vector3& GetBoundingSphereCenter(void) const { return mBoundingSphereCenter; }
		float GetBoundingSphereRadius(void) const { return mBoundingSphereRadius; }
		const std::vector<Pyrelith::MeshVertex>& GetVertices(void) const { return mVertices; }
		const std::vector<uint32_t>& GetIndices(void) const { return mIndices; }

		// Writes the MSHB form (sections are not stored). The file is written beside the target and renamed over
		// it, so a failed save keeps the old file; false (after a log line) on failure.
		bool SaveMeshFile(const std::string& filepath) const;
		// The same bytes to a stream; false when the stream failed.
		bool WriteMeshData(std::ostream& output) const;

	private:
		friend std::unique_ptr<MeshImplementation> LoadMeshFromFile(const std::string& filepath);

		void ComputeFaceNormals(void);
		void RenderSection(size_t index, size_t depth);

		std::string mName;
		bool mBuffersCreated;
		uint32_t mVertexArray;
		uint32_t mVertexBuffer;
		uint32_t mIndexBuffer;
		std::vector<MeshSection> mSections;
		std::vector<Pyrelith::MeshVertex> mVertices;
		std::vector<uint32_t> mIndices;
		uint8_t mFlags;
		uint8_t mMinimumVertexAlpha;
		Quorvel::Math::Vector3 mBoundingSphereCenter;
		float mBoundingSphereRadius;
	};

	// Calls the function with every live mesh, in creation order (for a change of GL context).
	template<typename FunctionType> void ForEachLiveMesh(FunctionType function);
	const std::vector<MeshImplementation*>& GetLiveMeshes(void);

	// False before the global mesh manager is made and after it has gone at the program's exit: a mesh reference
	// dropped then (by another global) leaves the manager alone.
	bool IsMeshManagerInService(void);

	// The colour, 0xAABBGGRR, that readable mesh files without colours give their vertices; opaque white at start.
	void SetDefaultVertexColor(uint32_t color);
	uint32_t GetDefaultVertexColor(void);

	// Reads an MSH (readable) or MSHB (binary) file into a new mesh with its buffers made, owned by the caller;
	// null when the file cannot be opened, is no mesh file, or is damaged (damage is reported naming the file).
	// Where reports throw, the exception leaves nothing behind.
	std::unique_ptr<MeshImplementation> LoadMeshFromFile(const std::string& filepath);
	// Reads an MSHB file only, replacing the three outputs; no GPU work. False on any failure.
	bool LoadMeshDataFromFile(const std::string& filepath, uint8_t& flags, std::vector<Pyrelith::MeshVertex>& vertices,
		std::vector<uint32_t>& indices);

	template<typename FunctionType> void ForEachLiveMesh(FunctionType function)
	{
		const std::vector<MeshImplementation*> meshes = GetLiveMeshes();
		for (MeshImplementation* mesh : meshes)
		{
			function(*mesh);
		}
	}

} //namespace pylImplementation

#endif /* Pyrelith_MeshImplementation_h */
