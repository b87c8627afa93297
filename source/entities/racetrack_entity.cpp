/*
 * Loads a race track: the constructor reads JSON lists of segment and object definitions, then
 * LoadTrack reads a binary track file that places pieces and objects by index into those lists.
 * The file is laid out as "STRK", a 16-bit piece count, 67-byte piece records, "TOBJ", a 16-bit
 * object count and 66-byte object records. ValidateTrackFile checks all of it before
 * ReadTrackPieces and ReadTrackObjects build anything. The pieces' triangles merge into one static
 * mesh held in a physics world, and the objects become entities in the racetrack's entity manager.
 * The start and final tile transforms kept from the pieces drive the start transform and the
 * finish-line test.
 */
#include "entities/racetrack_entity.h"

#include "actorium/game_entity_manager.h"
#include "core/collision.h"
#include "core/utilities.h"
#include "entities/cannon_ball_entity.h"
#include "entities/cannon_entity.h"
#include "entities/exploding_barrel_entity.h"
#include "entities/moving_blocker_entity.h"
#include "entities/nuclear_bomb_entity.h"
#include "entities/oil_spill_entity.h"
#include "entities/physical_track_object_entity.h"
#include "entities/plank_barrier_entity.h"
#include "entities/proximity_mine_entity.h"
#include "entities/rocket_entity.h"
#include "entities/rocket_launcher_entity.h"
#include "entities/spike_strip_entity.h"
#include "entities/stick_of_tnt_entity.h"
#include "physics/physical_object_shapes.h"
#include "physics/physical_world_interface.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_json_parser.h"

#include <cstring>
#include <fstream>

const std::string RacetrackEntity::kEntityType("RacetrackEntity");

namespace
{
	const std::string kSegmentDirectory("data/track_segments/");
	const std::string kObjectDirectory("data/track_objects/");
	const std::string kTripleTireStack("tire_stack_triple");
	const std::string kSingleTireStack("tire_stack_single.msh");
	const uint32_t kMaximumRangedValue = 10000;
	// A piece record is a 2-byte segment index, a 64-byte transform and a 1-byte flag field: 2 +
	// 64 + 1 = 67.
	const size_t kPieceRecordSize = 67;
	// An object record is a 2-byte definition index and a 64-byte transform, with no flag byte: 2
	// + 64 = 66.
	const size_t kObjectRecordSize = 66;
	const size_t kMarkerSize = 4;
	const size_t kCountSize = 2;

	// Little-endian on any host: the bytes 0x34 then 0x12 give 0x1234. A short read leaves the
	// zero-initialised bytes in place, so a truncated count reads as 0 or as its low byte only.
	uint16_t ReadUint16(std::istream& input)
	{
		uint8_t bytes[2] = { 0, 0 };
		input.read(reinterpret_cast<char*>(bytes), 2);
		return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
	}

	// Sixteen little-endian 32-bit floats in file order; memcpy moves each set of assembled bits
	// into a float, which a pointer cast would not do with defined behaviour.
	Quorvel::Math::Matrix4 ReadTransform(std::istream& input)
	{
		uint8_t bytes[64] = {};
		input.read(reinterpret_cast<char*>(bytes), sizeof(bytes));
		float values[16];
		for (size_t index = 0; index < 16; ++index)
		{
			const uint32_t bits = static_cast<uint32_t>(bytes[4 * index]) | (static_cast<uint32_t>(bytes[4 * index + 1]) << 8) |
				(static_cast<uint32_t>(bytes[4 * index + 2]) << 16) | (static_cast<uint32_t>(bytes[4 * index + 3]) << 24);
			memcpy(&values[index], &bits, sizeof(float));
		}
		return Quorvel::Math::Matrix4(values);
	}

	bool ReadMarker(std::istream& input, const char* marker)
	{
		char bytes[kMarkerSize] = {};
		input.read(bytes, kMarkerSize);
		// The gcount test makes a file shorter than four bytes fail, instead of comparing leftover
		// zero bytes.
		return static_cast<size_t>(input.gcount()) == kMarkerSize && 0 == memcmp(bytes, marker, kMarkerSize);
	}

	// Bytes from the stream's position to its end.
	size_t RemainingBytes(std::istream& input)
	{
		const std::streampos position = input.tellg();
		input.seekg(0, std::ios::end);
		const std::streampos end = input.tellg();
		input.seekg(position);
		// The position < 0 test covers a tellg failure (-1), so a failed stream reports 0 bytes
		// left instead of a huge size.
		return (position < 0 || end < position) ? 0 : static_cast<size_t>(end - position);
	}

	// The Part's reader of "penalty" and "throttle_cut": 0 to 10000, reported outside, kept as the low 32 bits.
	uint32_t ReadRangedValue(const Quorvel::Core::DynamicStructure& value, const char* name)
	{
		const int64_t number = value.AsIntegerWithDefault(0, true);
		qv_error_if(number < 0, "%s (Expected _value(%d) to be greater than 0 for unsigned ranges.", name, static_cast<int>(number));
		qv_error_if(number > static_cast<int64_t>(kMaximumRangedValue), "%s (Expected: %d <= _value(%d)_ <= %d", name, 0,
			static_cast<int>(number), static_cast<int>(kMaximumRangedValue));
		return static_cast<uint32_t>(number);
	}

	std::string FileNameOf(const std::string& path)
	{
		// For example, "data/track_objects/cone.msh" gives "cone.msh"; a path without a slash
		// comes back whole.
		const size_t slash = path.find_last_of('/');
		return (std::string::npos == slash) ? path : path.substr(slash + 1);
	}
}

// Delegates to the constructor that reads no list, then loads the lists in its own body, so each
// list is read once.
RacetrackEntity::RacetrackEntity(void) :
	RacetrackEntity(false)
{
	LoadTrackSegments(kSegmentDirectory + "track_segments_list.json");
	LoadTrackObjects(kObjectDirectory + "track_objects_list.json");
}

RacetrackEntity::RacetrackEntity(bool loadDefinitionLists) :
	Physics::PhysicalEntity(kEntityType),
	mStaticMesh(),
	mStaticMeshWorld(nullptr),
	mStartTileTransform(Quorvel::Math::Matrix4::Identity),
	mFinalTileTransform(Quorvel::Math::Matrix4::Identity),
	mPieces(),
	mTrackObjects(),
	mSegmentDefinitions(),
	mObjectDefinitions()
{
	if (true == loadDefinitionLists)
	{
		LoadTrackSegments(kSegmentDirectory + "track_segments_list.json");
		LoadTrackObjects(kObjectDirectory + "track_objects_list.json");
	}
}

RacetrackEntity::~RacetrackEntity(void)
{
	mObjectDefinitions.clear();
	mSegmentDefinitions.clear();
	// Objects still managed would be left behind as dangling entities.
	Actorium::Game::EntityManager* manager = GetEntityManager();
	// Only objects still in this racetrack's manager are removed; an object in another manager or
	// in none is left alone.
	for (std::shared_ptr<BaseTrackObjectEntity>& object : mTrackObjects)
	{
		if (nullptr != manager && manager == object->GetEntityManager())
		{
			manager->RemoveEntity(object.get());
		}
	}
	mTrackObjects.clear();
	mPieces.clear();
	// The mesh leaves the world it was added to before the unique_ptr destroys it.
	if (nullptr != mStaticMesh && nullptr != mStaticMeshWorld)
	{
		mStaticMeshWorld->RemovePhysicalObject(mStaticMesh.get());
	}
	mStaticMesh.reset();
}

//--------------------------------------------------------------------------------------------------------------------//

void RacetrackEntity::LoadTrackSegments(const std::string& filepath)
{
	const Quorvel::Core::DynamicStructure list = Quorvel::Core::LoadJsonFile(filepath);
	// A nil result is only logged, and the earlier definitions are kept, because the clear below
	// comes after both checks.
	if (true == list.IsNil())
	{
		Quorvel::Core::Debug::Log("Failed to load segments from file: \"%s\".", filepath.c_str());
		return;
	}
	// A root that is not a structure yields NullValue, which then fails the array test.
	const Quorvel::Core::DynamicStructure& segments = list.IsStructure() ? list["track_segments"] : Quorvel::Core::DynamicStructure::NullValue;
	if (false == segments.IsArray())
	{
		Quorvel::Core::Debug::Log("Expected to find an array named \"track_segments\" in the file: \"%s\"", filepath.c_str());
		return;
	}

	Quorvel::Core::Debug::Log("Loading Track Segments from: \"%s\"\n", filepath.c_str());
	// Cleared only once the array is found, so the list is replaced whole; track files name
	// segments by their position in this list.
	mSegmentDefinitions.clear();
	for (const Quorvel::Core::DynamicStructure& element : segments.AsArray())
	{
		TrackSegmentDefinition definition;
		// A non-structure element reads as NullValue, so each field lookup below falls to its nil
		// case instead of indexing a value of the wrong type.
		const Quorvel::Core::DynamicStructure& data = element.IsStructure() ? element : Quorvel::Core::DynamicStructure::NullValue;
		definition.mFile = kSegmentDirectory + data["file"].AsString(true);
		if (true == data["collision_mesh"].IsString())
		{
			definition.mCollisionMesh = kSegmentDirectory + data["collision_mesh"].AsString(true);
		}
		// can_flip defaults to true when absent.
		definition.mCanFlip = data["can_flip"].AsBooleanWithDefault(true, true);
		if (true == data["tags"].IsArray())
		{
			for (const Quorvel::Core::DynamicStructure& tag : data["tags"].AsArray())
			{
				definition.mTags.push_back(tag.AsString(true));
			}
		}

		const Quorvel::Core::DynamicStructure& points = data["attachment_points"];
		if (true == points.IsArray())
		{
			for (const Quorvel::Core::DynamicStructure& point : points.AsArray())
			{
				const Quorvel::Core::DynamicStructure& pointData = point.IsStructure() ? point : Quorvel::Core::DynamicStructure::NullValue;
				definition.mAttachmentPoints.push_back(AttachmentPoint{ ToVector3(pointData["left"]), ToVector3(pointData["right"]) });
			}
			// Reported, but the definition is still kept with its fewer points.
			qv_error_if(definition.mAttachmentPoints.size() < 2, "Did not contain at least 2 attachment points.");
		}
		else
		{
			// Without an attachment_points array, the start and final pairs give exactly two
			// points.
			definition.mAttachmentPoints.push_back(AttachmentPoint{ ToVector3(data["start_left"]), ToVector3(data["start_right"]) });
			definition.mAttachmentPoints.push_back(AttachmentPoint{ ToVector3(data["final_left"]), ToVector3(data["final_right"]) });
		}

		Quorvel::Core::Debug::Log("\tadding segment: \"%s\"\n", definition.mFile.c_str());
		mSegmentDefinitions.push_back(definition);
	}
}

void RacetrackEntity::LoadTrackObjects(const std::string& filepath)
{
	const Quorvel::Core::DynamicStructure list = Quorvel::Core::LoadJsonFile(filepath);
	if (true == list.IsNil())
	{
		// Unlike the segment loader, failures here go through qv_error instead of the log.
		qv_error("Failed to load track objects from file: \"%s\".", filepath.c_str());
		return;
	}
	const Quorvel::Core::DynamicStructure& objects = list.IsStructure() ? list["track_objects"] : Quorvel::Core::DynamicStructure::NullValue;
	if (false == objects.IsArray())
	{
		qv_error("Expected to find an array named \"track_objects\" in the file: \"%s\"", filepath.c_str());
		return;
	}

	Quorvel::Core::Debug::Log("Loading Track Objects from: \"%s\"\n", filepath.c_str());
	// Appends without clearing. A track file names an object definition by its position in this
	// list, so the order of the JSON array is the index the file uses.
	for (const Quorvel::Core::DynamicStructure& element : objects.AsArray())
	{
		const Quorvel::Core::DynamicStructure& data = element.IsStructure() ? element : Quorvel::Core::DynamicStructure::NullValue;
		TrackObjectDefinition definition;
		// The offset stays zero unless offset_com is an array.
		definition.mCenterOfMassOffset = Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f);
		definition.mFile = kObjectDirectory + data["file"].AsString(true);
		definition.mType = data["type"].AsStringWithDefault("", true);
		definition.mContactEvent = data["contact_event"].AsStringWithDefault("", true);
		definition.mPenalty = ReadRangedValue(data["penalty"], "penalty out-of-range");
		definition.mThrottleCut = ReadRangedValue(data["throttle_cut"], "throttle_cut out-of-range");
		if (true == data["offset_com"].IsArray())
		{
			definition.mCenterOfMassOffset = ToVector3(data["offset_com"]);
		}
		// A physics failure is reported, but the definition is still added with whatever
		// LoadTrackObjectPhysics had set before it stopped.
		if (false == LoadTrackObjectPhysics(definition.mPhysics, data["physics"]))
		{
			qv_error("Expected to load physics definition for object \"%s\" in the file: \"%s\".", definition.mFile.c_str(),
				filepath.c_str());
		}

		Quorvel::Core::Debug::Log("\tadding object: \"%s\"\n", definition.mFile.c_str());
		mObjectDefinitions.push_back(definition);
	}
}

bool RacetrackEntity::LoadTrackObjectPhysics(TrackObjectPhysics& physics, const Quorvel::Core::DynamicStructure& physicsData)
{
	// Every collider slot and all four physics values are reset first, so a reused struct carries
	// nothing over, and each early return leaves these defaults.
	for (TrackObjectCollider& collider : physics.mColliders)
	{
		collider.mShape = ColliderShape::None;
		collider.mSize = Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f);
		collider.mFile.clear();
	}
	physics.mMass = 10.0f;
	physics.mFriction = 0.2f;
	physics.mLinearDamping = 0.5f;
	physics.mAngularDamping = 0.5f;

	if (true == physicsData.IsNil())
	{
		Quorvel::Core::Debug::Log("No physicsData found for an object.\n");
		// Missing physics data is not an error: the object keeps the defaults and has no collider.
		return true;
	}
	if (false == physicsData.IsStructure())
	{
		qv_error("Expected physicsData to be a structure container.");
		return false;
	}

	// Missing keys keep the same defaults as set above.
	physics.mMass = physicsData["mass"].AsFloatWithDefault(10.0f, true);
	physics.mFriction = physicsData["friction"].AsFloatWithDefault(0.2f, true);
	physics.mLinearDamping = physicsData["damping_linear"].AsFloatWithDefault(0.5f, true);
	physics.mAngularDamping = physicsData["damping_angular"].AsFloatWithDefault(0.5f, true);

	const Quorvel::Core::DynamicStructure& colliders = physicsData["colliders"];
	// Returning here leaves mass, friction and damping parsed but no collider.
	if (false == colliders.IsArray())
	{
		qv_error("Expected colliderDataArray to be an array of structures.");
		return false;
	}

	// An empty colliders array succeeds, with every slot left at None.
	for (size_t index = 0; index < colliders.ArraySize(); ++index)
	{
		if (0 != index)
		{
			qv_error("Presently TrackObjects support a SINGLE collider.");
			continue; //only the first collider is ever used, and the slots must not be overrun.
		}
		const Quorvel::Core::DynamicStructure& colliderData =
			colliders[index].IsStructure() ? colliders[index] : Quorvel::Core::DynamicStructure::NullValue;
		TrackObjectCollider& collider = physics.mColliders[index];
		collider.mShape = ParseColliderShape(colliderData["shape"]);
		collider.mSize = ToVector3(colliderData["size"]);
		collider.mFile = colliderData["file"].AsStringWithDefault("", true);
	}
	return true;
}

size_t RacetrackEntity::FindTrackObjectDefinition(const std::string& name) const
{
	for (size_t index = 0; index < mObjectDefinitions.size(); ++index)
	{
		// A substring match, so "tire_stack_single.msh" finds
		// "data/track_objects/tire_stack_single.msh"; the first match wins.
		if (std::string::npos != mObjectDefinitions[index].mFile.find(name))
		{
			return index;
		}
	}
	return std::string::npos;
}

//--------------------------------------------------------------------------------------------------------------------//

bool RacetrackEntity::LoadTrack(const std::string& filepath, Physics::PhysicalWorldInterface& world)
{
	// Clearing comes first, so a file that then fails still leaves the previous pieces and objects
	// removed; the previous static mesh stays in its world until a load succeeds.
	ClearTrack();
	// Reported but not returned on; AddTrackObject then adds no object to a manager.
	qv_error_if(nullptr == GetEntityManager(), "Error: Racetrack must be added to EntityManager before LoadTrack is called.");

	std::ifstream input(filepath.c_str(), std::ios::in | std::ios::binary);
	if (false == input.is_open())
	{
		qv_error("Failed to open the track: \"%s\".", filepath.c_str());
		return false;
	}
	if (false == ValidateTrackFile(input, filepath))
	{
		return false;
	}

	// Validation read up to the end of the object records and may have set eof. clear resets the
	// flags so the seek works, and offset 4 is just past "STRK", at the piece count.
	input.clear();
	input.seekg(static_cast<std::streamoff>(kMarkerSize));
	TriangleMesh collisionTriangles;
	ReadTrackPieces(input, collisionTriangles);

	if (nullptr != mStaticMesh && nullptr != mStaticMeshWorld)
	{
		mStaticMeshWorld->RemovePhysicalObject(mStaticMesh.get());
	}
	// The old mesh was taken out of its world just above, before the unique_ptr replaces it with
	// one built from every piece's triangles.
	mStaticMesh.reset(new Physics::StaticMesh(collisionTriangles));
	mStaticMesh->SetFriction(0.2f);
	mStaticMesh->SetUserPointer(this);
	SetCollidable(true);
	world.AddPhysicalObject(mStaticMesh.get());
	// Kept so that the destructor and RemoveStaticMesh know which world to remove the mesh from.
	mStaticMeshWorld = &world;

	// The result is not checked because validation already confirmed the marker; this read only
	// steps past its four bytes.
	ReadMarker(input, "TOBJ");
	ReadTrackObjects(input, world);
	return true;
}

bool RacetrackEntity::ValidateTrackFile(std::istream& input, const std::string& filepath)
{
	if (false == ReadMarker(input, "STRK"))
	{
		qv_error("Expected inputFile to have STRK marker.");
		return false;
	}
	// Checked here because ReadTrackPieces picks a definition by segment index modulo the list
	// size, which needs at least one definition.
	if (true == mSegmentDefinitions.empty())
	{
		qv_error("qvDataError: Cannot load the track \"%s\" without any track segment definitions.", filepath.c_str());
		return false;
	}

	if (RemainingBytes(input) < kCountSize)
	{
		qv_error("qvDataError: The track \"%s\" ends before its piece count.", filepath.c_str());
		return false;
	}
	const size_t pieceCount = ReadUint16(input);
	// For example, 3 pieces need 201 bytes after the count. The piece records are then skipped
	// unread, since segment indices wrap and need no range check.
	if (RemainingBytes(input) < pieceCount * kPieceRecordSize)
	{
		qv_error("qvDataError: The track \"%s\" ends inside its %d piece records.", filepath.c_str(), static_cast<int>(pieceCount));
		return false;
	}
	input.seekg(static_cast<std::streamoff>(pieceCount * kPieceRecordSize), std::ios::cur);

	if (false == ReadMarker(input, "TOBJ"))
	{
		qv_error("Expected inputFile to have TOBJ marker.");
		return false;
	}
	if (RemainingBytes(input) < kCountSize)
	{
		qv_error("qvDataError: The track \"%s\" ends before its object count.", filepath.c_str());
		return false;
	}
	const size_t objectCount = ReadUint16(input);
	// Only each definition index is read; its 64-byte transform is skipped.
	if (RemainingBytes(input) < objectCount * kObjectRecordSize)
	{
		qv_error("qvDataError: The track \"%s\" ends inside its %d object records.", filepath.c_str(), static_cast<int>(objectCount));
		return false;
	}

	for (size_t index = 0; index < objectCount; ++index)
	{
		const size_t definitionIndex = ReadUint16(input);
		input.seekg(64, std::ios::cur);
		if (definitionIndex >= mObjectDefinitions.size())
		{
			qv_error("qvDataError: Object %d of the track \"%s\" names object definition %d of only %d.", static_cast<int>(index),
				filepath.c_str(), static_cast<int>(definitionIndex), static_cast<int>(mObjectDefinitions.size()));
			return false;
		}
		// A triple tire stack is built from the single tire definition, so the file is refused if
		// no definition path contains "tire_stack_single.msh".
		if (kTripleTireStack == mObjectDefinitions[definitionIndex].mType &&
			std::string::npos == FindTrackObjectDefinition(kSingleTireStack))
		{
			qv_error("qvDataError: The track \"%s\" places a tire_stack_triple but no definition is \"%s\".", filepath.c_str(),
				kSingleTireStack.c_str());
			return false;
		}
	}
	return true;
}

bool RacetrackEntity::ReadTrackPieces(std::istream& input, TriangleMesh& collisionTriangles)
{
	// When LoadTrack is the caller, validation has already checked this count against the file
	// size.
	const uint16_t pieceCount = ReadUint16(input);
	mPieces.reserve(pieceCount);
	// With no pieces the collision mesh stays empty; the missing final tile is reported and the
	// read still returns true.
	if (0 == pieceCount)
	{
		qv_error("Error: This track has no final tile.");
		return true;
	}

	bool hasFinalTile = false;
	for (uint16_t index = 0; index < pieceCount; ++index)
	{
		const uint16_t segmentIndex = ReadUint16(input);
		const Quorvel::Math::Matrix4 transform = ReadTransform(input);
		uint8_t flags = 0;
		input.read(reinterpret_cast<char*>(&flags), 1);

		// Segment 0 is the start tile and must be the first record; segment 1 is the final tile
		// and may appear once. A later duplicate is reported but still overwrites the stored
		// transform.
		if (0 == segmentIndex)
		{
			qv_error_if(0 != index, "Error: This track has more than one start tile, or not starting with a start tile.");
			mStartTileTransform = transform;
		}
		else if (1 == segmentIndex)
		{
			qv_error_if(true == hasFinalTile, "Error: This track has more than one final tile.");
			hasFinalTile = true;
			mFinalTileTransform = transform;
		}

		// The index wraps: with 5 definitions, segment index 7 uses definition 2.
		const TrackSegmentDefinition& definition = mSegmentDefinitions[segmentIndex % mSegmentDefinitions.size()];
		mPieces.push_back(TrackPiece());
		TrackPiece& piece = mPieces.back();
		piece.mTags = definition.mTags;
		piece.mFile = definition.mFile;
		piece.mCollisionMesh = definition.mCollisionMesh;
		piece.mAttachmentPoints = definition.mAttachmentPoints;
		piece.mCanFlip = definition.mCanFlip;
		piece.mGraphic = std::make_shared<Pyrelith::Graphic>();
		piece.mGraphic->SetMesh(piece.mFile);
		piece.mGraphic->SetTransform(transform);
		piece.mFlags = flags;

		// A separate collision mesh file, when set, is used instead of the visual mesh.
		const std::string& collisionSource = piece.mCollisionMesh.empty() ? piece.mFile : piece.mCollisionMesh;
		const TriangleMesh pieceTriangles(collisionSource);
		// An empty collision mesh is only a warning; the piece is still placed and drawn.
		if (true == pieceTriangles.mIndices.empty())
		{
			Quorvel::Core::Debug::Log("qvDataWarning: Track piece %d (\"%s\") has no readable MSHB collision mesh \"%s\".\n",
				static_cast<int>(index), piece.mFile.c_str(), collisionSource.c_str());
		}
		// Each piece's triangles are moved by its own transform into track space before joining
		// the shared mesh.
		AppendTriangleMesh(collisionTriangles, pieceTriangles, transform);
	}

	// Reported, yet the function still returns true, as it does on every path.
	qv_error_if(false == hasFinalTile, "Error: This track has no final tile.");
	return true;
}

bool RacetrackEntity::ReadTrackObjects(std::istream& input, Physics::PhysicalWorldInterface& world)
{
	const uint16_t objectCount = ReadUint16(input);
	mTrackObjects.reserve(objectCount);
	for (uint16_t index = 0; index < objectCount; ++index)
	{
		const uint16_t definitionIndex = ReadUint16(input);
		const Quorvel::Math::Matrix4 transform = ReadTransform(input);
		if (definitionIndex >= mObjectDefinitions.size())
		{
			continue; //reported by the validation, which a caller of this reader alone may have skipped.
		}
		const TrackObjectDefinition& definition = mObjectDefinitions[definitionIndex];
		const Quorvel::Math::Vector3& offset = definition.mCenterOfMassOffset;
		const std::string& type = definition.mType;

		// Each type string selects an entity class; any type not listed here, including an empty
		// one, becomes a plain PhysicalTrackObjectEntity.
		std::shared_ptr<BaseTrackObjectEntity> object;
		if ("exploding_barrel" == type)
		{
			object = std::make_shared<ExplodingBarrel>(transform, offset);
		}
		else if ("stick_of_tnt" == type)
		{
			object = std::make_shared<StickOfTntEntity>(transform, offset);
		}
		else if ("nuclear_bomb" == type)
		{
			object = std::make_shared<NuclearBombEntity>(transform, offset);
		}
		else if ("cannon" == type)
		{
			object = std::make_shared<CannonEntity>(transform, offset);
		}
		else if ("rocket_base" == type)
		{
			object = std::make_shared<RocketLauncherEntity>(transform, offset);
		}
		else if ("oil_spill" == type)
		{
			// Oil spills take no centre-of-mass offset.
			object = std::make_shared<OilSpillEntity>(transform);
		}
		else if ("spike_strip" == type)
		{
			object = std::make_shared<SpikeStripEntity>(transform, offset, false);
		}
		else if ("timed_spike_strip" == type)
		{
			object = std::make_shared<SpikeStripEntity>(transform, offset, true);
		}
		else if ("plank_barrier_single" == type)
		{
			// The last argument picks the single (0) or the double (1) barrier.
			object = std::make_shared<PlankBarrierEntity>(transform, offset, 0);
		}
		else if ("plank_barrier_double" == type)
		{
			object = std::make_shared<PlankBarrierEntity>(transform, offset, 1);
		}
		else if ("proximity_mine" == type)
		{
			object = std::make_shared<ProximityMineEntity>(transform, offset);
		}
		else if ("blocker" == type)
		{
			object = std::make_shared<MovingBlockerEntity>(transform, offset);
		}
		else if (kTripleTireStack == type)
		{
			// A triple stack is built as three single tires. The triple's own definition supplies
			// only the transform, and each tire takes the single's physics, mesh and penalty.
			const size_t singleIndex = FindTrackObjectDefinition(kSingleTireStack);
			if (std::string::npos == singleIndex)
			{
				continue; //reported by the validation.
			}
			const TrackObjectDefinition& single = mObjectDefinitions[singleIndex];
			// Levels sit at 0, h and 2h along the placed transform's Y axis, where h is the y size
			// of the single tire's first collider: h = 0.4 gives 0, 0.4 and 0.8.
			const float height = single.mPhysics.mColliders[0].mSize.y;
			const Quorvel::Math::Vector3 up = transform.GetBasis(1);
			for (int level = 0; level < 3; ++level)
			{
				const Quorvel::Math::Matrix4 levelTransform =
					transform * Quorvel::Math::Matrix4::CreateTranslation(up * (static_cast<float>(level) * height));
				std::shared_ptr<BaseTrackObjectEntity> tire =
					std::make_shared<PhysicalTrackObjectEntity>(levelTransform, single.mCenterOfMassOffset);
				AddTrackObject(world, tire, levelTransform, single);
			}
			// Skips the AddTrackObject below, which would otherwise add the triple itself as a
			// fourth object.
			continue;
		}
		else
		{
			object = std::make_shared<PhysicalTrackObjectEntity>(transform, offset);
		}
		AddTrackObject(world, object, transform, definition);
	}
	return true;
}

void RacetrackEntity::AddTrackObject(Physics::PhysicalWorldInterface& world, std::shared_ptr<BaseTrackObjectEntity>& object,
	const Quorvel::Math::Matrix4& transform, const TrackObjectDefinition& definition)
{
	// Physics is created before the object joins the manager, and no manager gets the object when
	// the racetrack has none.
	object->CreatePhysics(world, definition.mPhysics);
	if (nullptr != GetEntityManager())
	{
		GetEntityManager()->AddEntity(*object);
	}
	// Only the definition's file name is kept: "data/track_objects/cones/cone.msh" gives
	// "data/track_objects/cone.msh".
	object->GetGraphic().SetMesh("data/" + std::string("track_objects/") + FileNameOf(definition.mFile));
	object->GetGraphic().SetTransform(transform);
	ContactPenalty& penalty = object->GetContactPenalty();
	penalty.mPenalty = definition.mPenalty;
	penalty.mThrottleCut = definition.mThrottleCut;
	// Every object starts with its penalty not yet applied.
	penalty.mIsApplied = false;
	object->SetContactEvent(definition.mContactEvent);
	// This list's shared_ptr is what ClearTrack, ResetTrackObjects and the destructor walk.
	mTrackObjects.push_back(object);
}

void RacetrackEntity::RemoveStaticMesh(void)
{
	if (nullptr != mStaticMesh && nullptr != mStaticMeshWorld)
	{
		mStaticMeshWorld->RemovePhysicalObject(mStaticMesh.get());
	}
	mStaticMesh.reset();
	// Clearing the world pointer as well means nothing later refers to that world.
	mStaticMeshWorld = nullptr;
}

void RacetrackEntity::ClearTrack(void)
{
	// Takes the objects out of the manager and drops the pieces; the static mesh, the definitions
	// and the start and final transforms stay.
	Actorium::Game::EntityManager* manager = GetEntityManager();
	if (nullptr != manager)
	{
		for (std::shared_ptr<BaseTrackObjectEntity>& object : mTrackObjects)
		{
			manager->RemoveEntity(object.get());
		}
	}
	mPieces.clear();
	mTrackObjects.clear();
}

//--------------------------------------------------------------------------------------------------------------------//

Quorvel::Math::Matrix4 RacetrackEntity::GetStartTransform(void) const
{
	// The start is the start tile's transform combined with a translation of -4 on Z.
	return Quorvel::Math::Matrix4::CreateTranslation(0.0f, 0.0f, -4.0f) * mStartTileTransform;
}

bool RacetrackEntity::HasCrossedFinishLine(const Quorvel::Math::Vector3& previousPosition,
	const Quorvel::Math::Vector3& currentPosition) const
{
	const Quorvel::Math::Matrix4& tile = mFinalTileTransform;
	const Quorvel::Math::Vector3 axisX = tile.GetBasis(0);
	const Quorvel::Math::Vector3 axisY = tile.GetBasis(1);
	const Quorvel::Math::Vector3 axisZ = tile.GetBasis(2);
	// The line point sits half a unit down the final tile's Y axis and 5 units along its -Z axis
	// from the tile's origin, and the plane faces the tile's -Z.
	const Quorvel::Math::Vector3 linePoint = axisY * -0.5f + axisZ * -5.0f + tile.GetPosition();
	const Quorvel::Math::Vector3 lineNormal = -axisZ;

	// Each test is written as false == (...) so that a NaN position fails it instead of passing.
	// The first test requires the car to be at or above the line point's world height.
	if (false == (currentPosition.y >= linePoint.y))
	{
		return false;
	}
	const float deltaX = linePoint.x - currentPosition.x;
	const float deltaZ = linePoint.z - currentPosition.z;
	// The horizontal distance must be under 10 units, since the squared distance is compared with
	// 100.
	if (false == (deltaX * deltaX + deltaZ * deltaZ < 100.0f))
	{
		return false;
	}
	// The previous position must be behind the plane and the current one on or in front of it, so
	// only a crossing in one direction counts.
	if (false == ((previousPosition - linePoint) * lineNormal < 0.0f))
	{
		return false;
	}
	if (false == ((currentPosition - linePoint) * lineNormal >= 0.0f))
	{
		return false;
	}
	return std::fabs(DistanceToPlane(currentPosition, linePoint, axisX)) < 4.25f;
}

void RacetrackEntity::ResetTrackObjects(void)
{
	Actorium::Game::EntityManager* manager = GetEntityManager();
	if (nullptr != manager)
	{
		// Projectiles are not in mTrackObjects, so they are removed by type before each object
		// resets.
		manager->RemoveEntities(CannonBallEntity::kEntityType);
		manager->RemoveEntities(RocketEntity::kEntityType);
	}
	for (std::shared_ptr<BaseTrackObjectEntity>& object : mTrackObjects)
	{
		object->Reset();
	}
}
