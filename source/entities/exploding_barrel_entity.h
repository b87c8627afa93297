#ifndef Skidrift_ExplodingBarrelEntity_h
#define Skidrift_ExplodingBarrelEntity_h

#include "entities/explodable_entity.h"
#include "quorvel/game/qv_game_timer.h"

#include <string>

// A barrel that explodes and, half a second later, sets off every explodable within 3.5 of it.
class ExplodingBarrel : public ExplodableEntity
{
public:
	// The entity type every entity of this class has, for type tests; one string, so a test allocates nothing.
	static const std::string kEntityType;

	ExplodingBarrel(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Vector3& centerOfMassOffset);
	virtual ~ExplodingBarrel(void);

	virtual void OnSimulate(void) override;

	const Quorvel::Game::GameTimer& GetChainTimer(void) const { return mChainTimer; }

protected:
	virtual void OnReset(void) override;
	virtual void OnExplode(void) override;

private:
	Quorvel::Game::GameTimer mChainTimer;
};

#endif /* Skidrift_ExplodingBarrelEntity_h */
