#ifndef Skidrift_OilSpillEntity_h
#define Skidrift_OilSpillEntity_h

#include "entities/trigger_track_object_entity.h"

#include <string>

// A slick the car slides on; the sliding is the car's own. Its trigger sits at the placement itself, whatever
// offset its definition gives.
class OilSpillEntity : public TriggerTrackObjectEntity
{
public:
	// The entity type every entity of this class has, for type tests; one string, so a test allocates nothing.
	static const std::string kEntityType;

	explicit OilSpillEntity(const Quorvel::Math::Matrix4& transform);
	virtual ~OilSpillEntity(void);
};

#endif /* Skidrift_OilSpillEntity_h */
