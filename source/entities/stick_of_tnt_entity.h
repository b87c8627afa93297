/*
 * Declares the stick of TNT, an explodable track object that overrides reset and the explosion
 * step.
 */
#ifndef Skidrift_StickOfTntEntity_h
#define Skidrift_StickOfTntEntity_h

#include "entities/explodable_entity.h"

class StickOfTntEntity : public ExplodableEntity
{
public:
	StickOfTntEntity(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Vector3& centerOfMassOffset);
	virtual ~StickOfTntEntity(void);

protected:
	virtual void OnReset(void) override;
	virtual void OnExplode(void) override;
};

#endif /* Skidrift_StickOfTntEntity_h */
