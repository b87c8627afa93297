#ifndef Skidrift_NuclearBombEntity_h
#define Skidrift_NuclearBombEntity_h

#include "entities/explodable_entity.h"

// A bomb whose blast wrecks a car within 4.0 outright.
class NuclearBombEntity : public ExplodableEntity
{
public:
	NuclearBombEntity(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Vector3& centerOfMassOffset);
	virtual ~NuclearBombEntity(void);

protected:
	virtual void OnReset(void) override;
	virtual void OnExplode(void) override;
};

#endif /* Skidrift_NuclearBombEntity_h */
