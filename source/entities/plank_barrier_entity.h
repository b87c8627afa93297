#ifndef Skidrift_PlankBarrierEntity_h
#define Skidrift_PlankBarrierEntity_h

#include "entities/physical_track_object_entity.h"

#include <cstdint>

// A fence of one wide plank (kind 0) or two planks (any other kind) on two footings. Touched by anything but the
// road, or set moving, it breaks into loose pieces that fly apart.
class PlankBarrierEntity : public PhysicalTrackObjectEntity
{
public:
	PlankBarrierEntity(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Vector3& centerOfMassOffset, uint32_t kind);
	virtual ~PlankBarrierEntity(void);

	virtual void OnSimulate(void) override;
	virtual void OnCollide(Actorium::Game::Entity& other) override;

	void BreakApart(void);

	bool IsBroken(void) const { return mIsBroken; }
	uint32_t GetKind(void) const { return mKind; }

protected:
	virtual void OnReset(void) override;

private:
	uint32_t mKind;
	bool mIsBroken;
};

#endif /* Skidrift_PlankBarrierEntity_h */
