#ifndef Actorium_GameImporter_h
#define Actorium_GameImporter_h

#include "actorium/game_bounding_volumes.h"
#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_vector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Actorium
{
	namespace Game
	{

		// A scene description read from one JSON file and kept as plain records (objects, paths and trigger areas)
		// from which a game builds its own entities; the importer creates none.
		class SceneImporter
		{
		public:
			enum PathType : int32_t
			{
				Lines = 0,
				Bezier = 1,
			};

			enum TriggerAreaType : int32_t
			{
				Sphere = 0,
				AxisAlignedBox = 1,
				OrientedBox = 2,
			};

			struct Object
			{
				std::string mType;
				std::string mName;
				Quorvel::Math::Vector3 mPosition;
				Quorvel::Math::Matrix4 mTransform;
				Quorvel::Core::DynamicStructure mProperties; //exactly as in the file; nil when absent.
			};

			struct BezierPoint
			{
				Quorvel::Math::Vector3 mLeftHandle;
				Quorvel::Math::Vector3 mRightHandle;
				Quorvel::Math::Vector3 mPosition;
			};

			struct Path
			{
				std::string mName;
				PathType mType;
				Quorvel::Core::DynamicStructure mProperties;
				std::vector<BezierPoint> mBezierPoints;
				std::vector<Quorvel::Math::Vector3> mLinePoints; //no file form fills them yet.

				// The Bezier points as a closed loop, starting with the curve from the last point back to the
				// first; every curve gives subdivisions + 1 samples, so curve ends repeat.
				std::vector<Quorvel::Math::Vector3> SamplePoints(int subdivisions) const;
			};

			struct TriggerArea
			{
				TriggerAreaType mType;
				std::string mName;
				Quorvel::Math::Vector3 mPosition; //the centre.
				Quorvel::Math::Matrix4 mTransform;
				Quorvel::Core::DynamicStructure mProperties;
				float mExtents[3]; //width, height, depth; a sphere's radius in all three.

				// The position is the volume's centre; the transform is not used, so an oriented box becomes an
				// axis-aligned one.
				BoundingVolume ToBoundingVolume(void) const;
			};

			SceneImporter(void);

			// A file that does not load is reported by the loader and gives an empty scene.
			static SceneImporter LoadFromFile(const std::string& filepath);

			const std::vector<Object>& GetObjects(void) const { return mObjects; }
			const std::vector<Path>& GetPaths(void) const { return mPaths; }
			const std::vector<TriggerArea>& GetTriggerAreas(void) const { return mTriggerAreas; }

			// The first record with exactly that name, or null.
			const Object* FindObject(const std::string& name) const;
			const Path* FindPath(const std::string& name) const;
			const TriggerArea* FindTriggerArea(const std::string& name) const;

		private:
			std::vector<Object> mObjects;
			std::vector<Path> mPaths;
			std::vector<TriggerArea> mTriggerAreas;
		};

		// fromStructure reads the members "x", "y", "z"; otherwise the first three elements of an array.
		Quorvel::Math::Vector3 ReadVector3(const Quorvel::Core::DynamicStructure& data, bool fromStructure);
		// The first sixteen elements of an array into matrix elements 0 to 15.
		Quorvel::Math::Matrix4 ReadMatrix4(const Quorvel::Core::DynamicStructure& data);

	} //namespace Game
} //namespace Actorium

#endif /* Actorium_GameImporter_h */
