#ifndef Skidrift_WaterEntity_h
#define Skidrift_WaterEntity_h

#include "actorium/game_entity.h"
#include "pyl/pyl_graphic.h"
#include "pyl/pyl_shader_manager.h"
#include "quorvel/math/qv_vector.h"

namespace Pyrelith
{
	class Camera;
}

// The water's program: invalid until the game's start-up loads it, before any water exists (the game shell makes and
// releases it with its own scene programs).
extern Pyrelith::ShaderHandle theWaterEffectShader;

// The sea under the tracks: one plane drawn with the water program, animated by a running clock. The plane is far
// smaller than the horizon, so every frame it moves under the point the camera looks at, in steps of 1/32 of its
// size so the surface pattern does not jump.
class WaterEntity : public Actorium::Game::Entity
{
public:
	WaterEntity(void);
	virtual ~WaterEntity(void);

	virtual void OnUpdate(float deltaTime) override;

	// A camera looking level or upwards sees no point of the water's level ahead, and the water stays.
	void FollowCamera(const Pyrelith::Camera& camera);

	const Quorvel::Math::Vector4& GetWaterSettings(void) const { return mWaterSettings; }
	Quorvel::Math::Matrix4 GetNoiseMatrix(void) const;
	const Pyrelith::Graphic& GetGraphic(void) const { return mGraphic; }

private:
	Pyrelith::Graphic mGraphic;
	Quorvel::Math::Vector4 mWaterSettings; //x is the running clock in seconds
	float mPlaneSize;
	Quorvel::Math::Vector4 mNoiseSettings[4];
};

#endif /* Skidrift_WaterEntity_h */
