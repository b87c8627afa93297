/*
 * Adds no behaviour of its own: it only names its type and hands the trigger base a zero offset.
 */
#include "entities/oil_spill_entity.h"

const std::string OilSpillEntity::kEntityType("OilSpillEntity");

OilSpillEntity::OilSpillEntity(const Quorvel::Math::Matrix4& transform) :
	TriggerTrackObjectEntity(kEntityType, transform, Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f))
{
}

OilSpillEntity::~OilSpillEntity(void)
{
}
