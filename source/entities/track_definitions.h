#ifndef Skidrift_TrackDefinitions_h
#define Skidrift_TrackDefinitions_h

#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/math/qv_vector.h"

#include <cstdint>
#include <string>
#include <vector>

// The definitions a track file refers to by number: road pieces and track objects, read from their JSON lists.

struct AttachmentPoint
{
	Quorvel::Math::Vector3 mLeft;
	Quorvel::Math::Vector3 mRight;
};

struct TrackSegmentDefinition
{
	std::vector<std::string> mTags;
	std::string mFile; //the visual mesh
	std::string mCollisionMesh; //empty: the visual mesh is the collision source
	std::vector<AttachmentPoint> mAttachmentPoints;
	bool mCanFlip;
};

enum class ColliderShape : uint32_t
{
	None = 0,
	Box = 1,
	Sphere = 2,
	Capsule = 3,
	Cylinder = 4,
	Cone = 5,
	Mesh = 6,
};

struct TrackObjectCollider
{
	Quorvel::Math::Vector3 mSize; //which components count depends on the shape
	ColliderShape mShape;
	std::string mFile; //a mesh path used as written
};

struct TrackObjectPhysics
{
	static const size_t kMaximumColliders = 3;

	// Only the first collider is ever filled or used.
	TrackObjectCollider mColliders[kMaximumColliders];
	float mMass;
	float mFriction;
	float mLinearDamping;
	float mAngularDamping;
};

struct TrackObjectDefinition
{
	TrackObjectPhysics mPhysics;
	std::string mType; //picks the entity class
	std::string mFile; //the visual mesh, also the name the loader finds a definition by
	std::string mContactEvent;
	Quorvel::Math::Vector3 mCenterOfMassOffset; //in the object's own axes
	uint32_t mPenalty;
	uint32_t mThrottleCut; //milliseconds
};

// The shape named by the text, exactly and case-sensitively; anything else, and nothing, is None.
ColliderShape ParseColliderShape(const Quorvel::Core::DynamicStructure& shapeValue);

#endif /* Skidrift_TrackDefinitions_h */
