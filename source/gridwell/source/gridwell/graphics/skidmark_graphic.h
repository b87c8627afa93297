#ifndef Gridwell_SkidmarkGraphic_h
#define Gridwell_SkidmarkGraphic_h

#include "pyl/implementation/pyl_mesh_implementation.h"
#include "quorvel/math/qv_vector.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Gridwell
{
	namespace Graphics
	{
		struct SkidmarkPoint
		{
			Quorvel::Math::Vector3 mPosition;
			Quorvel::Math::Vector3 mDirection;
			Quorvel::Math::Vector3 mNormal;
			Quorvel::Math::Vector3 mSide; //direction x normal, normalised; zero when they are parallel.
			float mWidth;
			bool mIsStripStart;
		};

		// The marks one wheel leaves: strips of points drawn as one dark triangle mesh just above the road. The
		// newest 1,000 points are kept; the mesh is rebuilt at the first Render after a change.
		class SkidmarkGraphic
		{
		public:
			static const size_t kMaximumPoints = 1000;

			explicit SkidmarkGraphic(float width);
			virtual ~SkidmarkGraphic(void);
			SkidmarkGraphic(const SkidmarkGraphic&) = delete;
			SkidmarkGraphic& operator=(const SkidmarkGraphic&) = delete;

			void StartMark(const Quorvel::Math::Vector3& position, const Quorvel::Math::Vector3& direction,
				const Quorvel::Math::Vector3& normal);
			void ExtendMark(const Quorvel::Math::Vector3& position, const Quorvel::Math::Vector3& direction,
				const Quorvel::Math::Vector3& normal);
			void ClearMarks(void);
			void SetWidth(float width) { mWidth = width; }
			float GetWidth(void) const { return mWidth; }
			void Render(void);
			void DestroyMesh(void);
			// Builds the mesh when a change asks for it, without drawing; Render does this first.
			void RebuildMesh(void);

			void SetAlwaysVisible(bool alwaysVisible);
			bool IsAlwaysVisible(void) const { return true; }

			size_t GetPointCount(void) const { return mPointCount; }
			// 0 is the oldest point.
			const SkidmarkPoint& GetPoint(size_t index) const { return mPoints[(mFirstPoint + index) % kMaximumPoints]; }
			const pylImplementation::MeshImplementation* GetMesh(void) const { return mMesh.get(); }
			bool IsRebuildNeeded(void) const { return mIsRebuildNeeded; }

		private:
			SkidmarkPoint MakePoint(const Quorvel::Math::Vector3& position, const Quorvel::Math::Vector3& direction,
				const Quorvel::Math::Vector3& normal, bool isStripStart) const;
			void AppendPoint(const SkidmarkPoint& point);
			SkidmarkPoint& NewestPoint(size_t back) { return mPoints[(mFirstPoint + mPointCount - 1 - back) % kMaximumPoints]; }

			std::unique_ptr<pylImplementation::MeshImplementation> mMesh;
			std::vector<Pyrelith::MeshVertex> mVertices;
			std::vector<uint32_t> mIndices;
			// A ring of the newest points, so adding a point in the fixed step never allocates.
			std::unique_ptr<SkidmarkPoint[]> mPoints;
			size_t mFirstPoint;
			size_t mPointCount;
			float mWidth;
			bool mIsRebuildNeeded;
		};

	} //namespace Graphics
} //namespace Gridwell

#endif /* Gridwell_SkidmarkGraphic_h */
