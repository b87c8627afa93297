#ifndef Skidrift_RacecarEntity_h
#define Skidrift_RacecarEntity_h

#include "gridwell/graphics/skidmark_graphic.h"
#include "physics/physical_entity.h"
#include "physics/racecar_tuning.h"
#include "pyl/pyl_graphic.h"
#include "pyl/pyl_particle_emitter.h"
#include "quorvel/game/qv_game_timer.h"
#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_vector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Physics
{
	class PhysicalRacecarInterface;
	class PhysicalWorldInterface;
}

// One wheel's visuals: the wheel mesh, its drift and oil marks, and its tyre particles.
struct RacecarWheel
{
	RacecarWheel(void);

	Pyrelith::Graphic mGraphic;
	Gridwell::Graphics::SkidmarkGraphic mDriftMarks;
	Gridwell::Graphics::SkidmarkGraphic mOilMarks;
	Pyrelith::ParticleEmitter mDustEmitter;
	Pyrelith::ParticleEmitter mDriftEmitter;
	bool mIsRear;
	bool mIsDriftStripOpen;
	bool mIsOilStripOpen;
};

// A body panel that flies off when the car loses a shell: its mesh and its place on the car at scale 1.
struct DebrisPart
{
	std::string mMeshName;
	Quorvel::Math::Vector3 mOffset;
};

// The player's car: between the controller and the physics car. Every fixed step it drives the physics car with
// its own arcade model (velocity, yaw, damping; the wheels only carry it), keeps the run's clock, and takes
// damage: three shells, each hit throwing the body panels off and shrinking the car by a fifth, the third
// leaving a bare frame.
class RacecarEntity : public Physics::PhysicalEntity
{
public:
	// The entity type every entity of this class has, for type tests; one string, so a test allocates nothing.
	static const std::string kEntityType;

	static const uint8_t kMaximumShells = 3;
	static const size_t kNumberOfWheels = 4;

	RacecarEntity(Physics::PhysicalWorldInterface& world, Physics::PhysicalRacecarInterface& racecar);
	virtual ~RacecarEntity(void);

	virtual void OnSimulate(void) override;
	virtual void OnUpdate(float deltaTime) override;
	virtual void OnRender(void) override;
	virtual void OnCollide(Actorium::Game::Entity& other) override;
	virtual void OnAdd(void) override;
	virtual void OnRemove(void) override;

	void ResetToTransform(const Quorvel::Math::Matrix4& transform);
	void UpdateController(void);
	void SetFinished(void) { mIsFinished = true; }
	float GetDriftAmount(void) const;

	bool HasStarted(void) const { return mHasStarted; }
	bool IsFinished(void) const { return mIsFinished; }
	bool IsResetRequested(void) const { return mIsResetRequested; }
	bool IsDrifting(void) const { return mIsDrifting; }
	const Quorvel::Game::GameTimer& GetRaceTime(void) const { return mRaceTime; }
	const Quorvel::Game::GameTimer& GetPenaltyTime(void) const { return mPenaltyTime; }
	const Quorvel::Game::GameTimer& GetUpsideDownTime(void) const { return mUpsideDownTime; }
	const Quorvel::Game::GameTimer& GetLaunchTime(void) const { return mLaunchTime; }
	const Quorvel::Game::GameTimer& GetOilTime(void) const { return mOilTime; }
	const Quorvel::Game::GameTimer& GetDamageCoolDown(void) const { return mDamageCoolDown; }
	uint8_t GetShellCount(void) const { return mShells; }
	float GetScale(void) const { return mScale; }
	const Quorvel::Math::Vector3& GetLastVelocity(void) const { return mLastVelocity; }
	const Physics::RacecarTuning& GetTuning(void) const { return mTuning; }

	void SetThrottleCutTime(const Quorvel::Game::GameTimer& time) { mThrottleCutTime = time; }
	void SetOilTime(const Quorvel::Game::GameTimer& time) { mOilTime = time; }

	void ApplyExplosion(const Quorvel::Math::Vector3& position, bool wrecks, float radius);
	void ApplyHit(void);
	void EjectShell(bool setUpright);

	// The driving model, called by OnSimulate after the damage cool-down step.
	void SimulateDriving(void);
	void UpdateSkidmarks(const Quorvel::Math::Vector3& direction, bool drifting, bool sliding);
	void ExtendSkidStrip(Gridwell::Graphics::SkidmarkGraphic& marks, bool& stripOpen, const Quorvel::Math::Vector3& position,
		const Quorvel::Math::Vector3& direction);

	void UpdateVisuals(void);

	const Pyrelith::Graphic& GetBodyGraphic(void) const { return mBodyGraphic; }
	const Pyrelith::Graphic& GetFrameGraphic(void) const { return mFrameGraphic; }
	const RacecarWheel& GetWheel(size_t index) const { return *mWheels[index]; }
	const std::vector<DebrisPart>& GetDebrisParts(void) const { return mDebrisParts; }
	Physics::PhysicalRacecarInterface& GetRacecar(void) { return mRacecar; }

private:
	void ApplyScale(void);
	void SpawnDebris(const DebrisPart& part);
	void DetectStart(void);
	void TestUpsideDown(void);
	void HitWall(void);

	Physics::PhysicalWorldInterface& mWorld;
	Physics::PhysicalRacecarInterface& mRacecar;
	Pyrelith::Graphic mBodyGraphic;
	Pyrelith::Graphic mFrameGraphic;
	std::unique_ptr<RacecarWheel> mWheels[kNumberOfWheels];
	std::vector<DebrisPart> mDebrisParts;
	Physics::RacecarTuning mTuning;
	Quorvel::Math::Vector3 mLastVelocity;
	Quorvel::Math::Vector3 mStartPosition;
	Quorvel::Game::GameTimer mRaceTime;
	Quorvel::Game::GameTimer mPenaltyTime;
	Quorvel::Game::GameTimer mReverseHoldTime;
	Quorvel::Game::GameTimer mDamageCoolDown;
	Quorvel::Game::GameTimer mOilTime;
	Quorvel::Game::GameTimer mThrottleCutTime;
	Quorvel::Game::GameTimer mLaunchTime;
	Quorvel::Game::GameTimer mUpsideDownTime;
	float mScale;
	uint8_t mShells;
	bool mIsReverseSelected;
	bool mHasStarted;
	bool mIsFinished;
	bool mIsResetRequested;
	bool mWaterSplashPlayed;
	bool mIsDrifting;
};

#endif /* Skidrift_RacecarEntity_h */
