#include "entities/oil_spill_entity.h"

OilSpillEntity::OilSpillEntity(const Quorvel::Math::Matrix4& transform) :
	TriggerTrackObjectEntity("OilSpillEntity", transform, Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f))
{
}

OilSpillEntity::~OilSpillEntity(void)
{
}
