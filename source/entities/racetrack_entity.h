#ifndef Skidrift_RacetrackEntity_h
#define Skidrift_RacetrackEntity_h

#include "entities/base_track_object_entity.h"
#include "entities/track_definitions.h"
#include "physics/physical_entity.h"
#include "pyl/pyl_graphic.h"
#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_vector.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

struct TriangleMesh;

namespace Physics
{
	class PhysicalWorldInterface;
	class StaticMesh;
}

// One placed road piece: its mesh where the track file put it, and a copy of its definition.
struct TrackPiece
{
	std::shared_ptr<Pyrelith::Graphic> mGraphic;
	std::vector<std::string> mTags;
	std::string mFile;
	std::string mCollisionMesh;
	std::vector<AttachmentPoint> mAttachmentPoints;
	bool mCanFlip;
	uint8_t mFlags;
};

// The road of the current race: the definition lists (read once), the loaded track with its single static
// collision mesh and its objects, where the car starts and whether it has just crossed the finish line.
class RacetrackEntity : public Physics::PhysicalEntity
{
public:
	// The entity type every entity of this class has, for type tests; one string, so a test allocates nothing.
	static const std::string kEntityType;

	// Reads both definition lists from data/.
	RacetrackEntity(void);
	// For tests and tools that read their own lists: no list is read.
	explicit RacetrackEntity(bool loadDefinitionLists);
	virtual ~RacetrackEntity(void);

	// Replaces the previous track; false when the file does not open or is not a whole, valid track file (then
	// nothing of it is loaded). The entity must be in an entity manager.
	bool LoadTrack(const std::string& filepath, Physics::PhysicalWorldInterface& world);
	void ClearTrack(void);
	// Takes the collision mesh out of its world, which must happen before that world is destroyed; the next
	// LoadTrack builds a new one.
	void RemoveStaticMesh(void);

	Quorvel::Math::Matrix4 GetStartTransform(void) const;
	bool HasCrossedFinishLine(const Quorvel::Math::Vector3& previousPosition, const Quorvel::Math::Vector3& currentPosition) const;
	// Every object back to its start state; projectiles still flying are removed.
	void ResetTrackObjects(void);

	void LoadTrackSegments(const std::string& filepath);
	void LoadTrackObjects(const std::string& filepath);
	bool LoadTrackObjectPhysics(TrackObjectPhysics& physics, const Quorvel::Core::DynamicStructure& physicsData);
	// The first object definition whose file path contains the name, or npos.
	size_t FindTrackObjectDefinition(const std::string& name) const;

	size_t GetTrackSegmentDefinitionCount(void) const { return mSegmentDefinitions.size(); }
	const TrackSegmentDefinition& GetTrackSegmentDefinition(size_t index) const { return mSegmentDefinitions[index]; }
	size_t GetTrackObjectDefinitionCount(void) const { return mObjectDefinitions.size(); }
	const TrackObjectDefinition& GetTrackObjectDefinition(size_t index) const { return mObjectDefinitions[index]; }

	const std::vector<TrackPiece>& GetTrackPieces(void) const { return mPieces; }
	const std::vector<std::shared_ptr<BaseTrackObjectEntity>>& GetTrackObjects(void) const { return mTrackObjects; }
	const Physics::StaticMesh* GetStaticMesh(void) const { return mStaticMesh.get(); }
	const Quorvel::Math::Matrix4& GetStartTileTransform(void) const { return mStartTileTransform; }
	const Quorvel::Math::Matrix4& GetFinalTileTransform(void) const { return mFinalTileTransform; }

	bool ReadTrackPieces(std::istream& input, TriangleMesh& collisionTriangles);
	bool ReadTrackObjects(std::istream& input, Physics::PhysicalWorldInterface& world);
	void AddTrackObject(Physics::PhysicalWorldInterface& world, std::shared_ptr<BaseTrackObjectEntity>& object,
		const Quorvel::Math::Matrix4& transform, const TrackObjectDefinition& definition);

private:
	// Checks the whole file before anything is built, so a bad file loads nothing: the markers, the counts
	// against the bytes that remain, and every object definition the file names.
	bool ValidateTrackFile(std::istream& input, const std::string& filepath);

	std::unique_ptr<Physics::StaticMesh> mStaticMesh;
	Physics::PhysicalWorldInterface* mStaticMeshWorld; //not owned: the world holding the static mesh.
	Quorvel::Math::Matrix4 mStartTileTransform;
	Quorvel::Math::Matrix4 mFinalTileTransform;
	std::vector<TrackPiece> mPieces;
	std::vector<std::shared_ptr<BaseTrackObjectEntity>> mTrackObjects;
	std::vector<TrackSegmentDefinition> mSegmentDefinitions;
	std::vector<TrackObjectDefinition> mObjectDefinitions;
};

#endif /* Skidrift_RacetrackEntity_h */
