#ifndef Pyrelith_Mesh_h
#define Pyrelith_Mesh_h

#include "pyl/implementation/pyl_mesh_implementation.h"

#include "quorvel/core/qv_noncopyable.h"
#include "quorvel/math/qv_matrix.h"

#include <cstddef>
#include <memory>
#include <string>

namespace Pyrelith
{

	// One mesh loaded from a file and owned alone (not shared through the mesh manager), with access to its
	// sections, which animation moves by index. A mesh whose file failed to load holds nothing: drawing does
	// nothing and section queries see no sections.
	class Mesh : public Quorvel::Core::Noncopyable
	{
	public:
		explicit Mesh(const std::string& filepath);
		~Mesh(void);

		void Render(void);

		bool IsLoaded(void) const { return nullptr != mMesh; }
		pylImplementation::MeshImplementation* GetImplementation(void) { return mMesh.get(); }

		size_t GetSectionCount(void) const;
		// No range checks by index: callers stay in range.
		const std::string& GetSectionName(size_t index) const;
		const Quorvel::Math::Matrix4& GetSectionTransform(size_t index) const;
		void SetSectionTransform(size_t index, const Quorvel::Math::Matrix4& transform);
		// A name that no section has is reported; the getter then gives the identity.
		const Quorvel::Math::Matrix4& GetSectionTransform(const std::string& name) const;
		void SetSectionTransform(const std::string& name, const Quorvel::Math::Matrix4& transform);

	private:
		std::unique_ptr<pylImplementation::MeshImplementation> mMesh;
	};

} //namespace Pyrelith

#endif /* Pyrelith_Mesh_h */
