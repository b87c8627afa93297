#ifndef Pyrelith_MeshReference_h
#define Pyrelith_MeshReference_h

#include "pyl/pyl_mesh_manager.h"

namespace Pyrelith
{

	// One reference to a mesh of the mesh manager, held for as long as this object lives: a copy takes another
	// reference, a move hands this one over, and destruction or Reset drops it. Holders of shared meshes keep one of
	// these, so no reference outlives its holder.
	class MeshReference
	{
	public:
		// Holds nothing.
		MeshReference(void);
		// Takes a new reference to the mesh; a handle naming no live mesh is reported by the manager and holds nothing.
		explicit MeshReference(const MeshHandle& mesh);
		// Holds the first reference to a mesh the manager has just made for the caller (CreateMeshFromFile or
		// CreateMeshFromData), without adding one.
		static MeshReference Adopt(const MeshHandle& mesh);

		MeshReference(const MeshReference& other);
		MeshReference(MeshReference&& other) noexcept;
		MeshReference& operator=(const MeshReference& other);
		MeshReference& operator=(MeshReference&& other) noexcept;
		~MeshReference(void);

		// Drops the reference held, if any.
		void Reset(void);

		const MeshHandle& GetHandle(void) const { return mMesh; }
		bool IsValid(void) const { return mMesh.IsValid(); }

	private:
		MeshHandle mMesh;
	};

} //namespace Pyrelith

#endif /* Pyrelith_MeshReference_h */
