/*
 * Builds the player car's visuals and damage handling on top of a physics racecar. Each fixed
 * step, OnSimulate reads the controller, steps the base entity and counts down the damage
 * cool-down. It then runs the driving model, detects the start, clocks the race, checks for being
 * upside down and sets wheel steering. OnUpdate makes the graphics follow the physics transforms,
 * and OnRender draws each wheel's skid marks. All damage goes through EjectShell, which throws
 * debris, shrinks mScale and calls ApplyScale; ApplyScale rebuilds the physics racecars with
 * scaled tuning. Collisions are routed by the type of the other entity.
 */
#include "entities/racecar_entity.h"

#include "actorium/game_entity_manager.h"
#include "core/racecar_audio.h"
#include "entities/exploding_barrel_entity.h"
#include "entities/flying_debris_entity.h"
#include "entities/oil_spill_entity.h"
#include "entities/racetrack_entity.h"
#include "entities/spike_strip_entity.h"
#include "physics/bullet_physical_world.h"
#include "physics/physical_racecar_interface.h"
#include "physics/physical_world_interface.h"
#include "pyl/pyl_material.h"
#include "quorvel/audio/qv_audio_controller.h"
#include "quorvel/math/qv_math.h"
#include "quorvel/math/qv_random_numbers.h"

#include <cmath>

const std::string RacecarEntity::kEntityType("RacecarEntity");

namespace
{
	const char* const kMeshFolder = "data/meshes/racecar/";
	// Converts metres per second to miles per hour. For example, 10 m/s becomes about 22.4 mph.
	const float kMetresPerSecondToMph = 2.2369363f;
	// Each lost shell except the last multiplies mScale by this: 1 → 0.8 → 0.64. The third loss
	// leaves the scale at 0.64 and shows the frame.
	const float kShellScale = 0.8f;
	const float kMarkWidth = 0.1f;
	// After a shell is ejected, further hits within 500 ms are ignored by EjectShell.
	const uint32_t kDamageCoolDownMilliseconds = 500;
	// A racetrack contact whose normal has y below 0.75 (steeper than about 41° from flat) counts
	// as a wall.
	const float kWallNormalY = 0.75f;
	// A hard wall hit needs a prior horizontal speed of at least 5 mph (about 2.24 m/s) and a loss
	// of more than 2 mph (about 0.89 m/s).
	const float kHardWallMinimumMph = 5.0f;
	const float kHardWallSpeedLossMph = 2.0f;
	// Lengths at or below this are treated as zero so nothing divides by a near-zero length.
	const float kShortest = 0.00001f;

	// Compared every contact; kept as strings so the comparisons never build one.

	bool theWheelMaterialsAdded = false;

	// Prefixes the racecar mesh folder. For example, "wheel.msh" becomes
	// "data/meshes/racecar/wheel.msh".
	std::string MeshPath(const std::string& name)
	{
		return kMeshFolder + name;
	}

	// Length in the XZ plane only, ignoring height. For example, (3, 10, 4) gives 5.
	float HorizontalLength(const Quorvel::Math::Vector3& vector)
	{
		return std::sqrt(vector.x * vector.x + vector.z * vector.z);
	}
}

// Marks start at the scale-1 width and are resized by ApplyScale. mIsRear is set afterwards by the
// owning car.
RacecarWheel::RacecarWheel(void) :
	mGraphic(),
	mDriftMarks(kMarkWidth),
	mOilMarks(kMarkWidth),
	mDustEmitter("particles", "tire_dust"),
	mDriftEmitter("particles", "tire_drift"),
	mIsRear(false),
	mIsDriftStripOpen(false),
	mIsOilStripOpen(false)
{
}

// The debris offsets are in car space at scale 1 and are multiplied by mScale when spawned.
// "debris_headlights" appears twice, mirrored in x, so two pieces fly.
RacecarEntity::RacecarEntity(Physics::PhysicalWorldInterface& world, Physics::PhysicalRacecarInterface& racecar) :
	Physics::PhysicalEntity(kEntityType),
	mWorld(world),
	mRacecar(racecar),
	mBodyGraphic(),
	mFrameGraphic(),
	mWheels(),
	mDebrisParts({
		{ "debris_hood", Quorvel::Math::Vector3(0.0f, 0.424245f, -0.532537f) },
		{ "debris_front_window", Quorvel::Math::Vector3(0.0f, 0.537443f, -0.280298f) },
		{ "debris_roof", Quorvel::Math::Vector3(0.0f, 0.68088f, -0.023185f) },
		{ "debris_rear_window", Quorvel::Math::Vector3(0.0f, 0.581517f, 0.315509f) },
		{ "debris_trunk", Quorvel::Math::Vector3(0.0f, 0.446519f, 0.630635f) },
		{ "debris_front_bumper", Quorvel::Math::Vector3(0.0f, 0.138876f, -0.765735f) },
		{ "debris_rear_bumper", Quorvel::Math::Vector3(0.0f, 0.264582f, 0.721801f) },
		{ "debris_skirt_left", Quorvel::Math::Vector3(-0.401879f, 0.20301f, -0.011536f) },
		{ "debris_door_left", Quorvel::Math::Vector3(-0.337493f, 0.443646f, -0.134623f) },
		{ "debris_rear_quarter_left", Quorvel::Math::Vector3(-0.33805f, 0.474314f, 0.182959f) },
		{ "debris_skirt_right", Quorvel::Math::Vector3(0.401879f, 0.20301f, -0.011536f) },
		{ "debris_door_right", Quorvel::Math::Vector3(0.337493f, 0.443646f, -0.134623f) },
		{ "debris_rear_quarter_right", Quorvel::Math::Vector3(0.33805f, 0.474314f, 0.182959f) },
		{ "debris_diffuser", Quorvel::Math::Vector3(0.36011f, 0.12731f, 0.672806f) },
		{ "debris_grill", Quorvel::Math::Vector3(0.36011f, 0.278262f, -0.727548f) },
		{ "debris_wing", Quorvel::Math::Vector3(0.36011f, 0.63112f, 0.625871f) },
		{ "debris_headlights", Quorvel::Math::Vector3(-0.113617f, 0.289248f, -0.78409f) },
		{ "debris_headlights", Quorvel::Math::Vector3(0.113617f, 0.289248f, -0.78409f) },
	}),
	mTuning(),
	mLastVelocity(0.0f, 0.0f, 0.0f),
	mStartPosition(0.0f, 0.0f, 0.0f),
	mRaceTime(0),
	mPenaltyTime(0),
	mReverseHoldTime(0),
	mDamageCoolDown(0),
	mOilTime(0),
	mThrottleCutTime(0),
	mLaunchTime(0),
	mUpsideDownTime(0),
	mScale(1.0f),
	mShells(kMaximumShells),
	mIsReverseSelected(false),
	mHasStarted(false),
	mIsFinished(false),
	mIsResetRequested(false),
	mWaterSplashPlayed(false),
	mIsDrifting(false)
{
	// Stores this entity, as its Entity base, on the physics car. ApplyScale stores it again after
	// rebuilding the racecars.
	mRacecar.SetUserPointer(static_cast<Actorium::Game::Entity*>(this));
	SetCollidable(true);

	mBodyGraphic.SetMesh(MeshPath("racecar.msh"));
	mFrameGraphic.SetMesh(MeshPath("racecar_frame.msh"));
	// The bare frame stays hidden until ApplyScale finds no shells left.
	mFrameGraphic.SetVisible(false);

	for (size_t index = 0; index < kNumberOfWheels; ++index)
	{
		mWheels[index].reset(new RacecarWheel());
		mWheels[index]->mGraphic.SetMesh(MeshPath("wheel.msh"));
	}
	// Only wheels 2 and 3 lay drift marks and toggle drift smoke in SimulateDriving and
	// UpdateSkidmarks.
	mWheels[2]->mIsRear = true;
	mWheels[3]->mIsRear = true;

	// The file-level flag makes the first car constructed register both materials; later cars skip
	// this.
	if (false == theWheelMaterialsAdded)
	{
		theWheelMaterialsAdded = true;
		Pyrelith::Material drift{ Quorvel::Graphics::Color(Quorvel::Graphics::ColorPreset::White), Quorvel::Graphics::TextureHandle() };
		drift.SetTintColor(Quorvel::Graphics::Color(1.0f, 1.0f, 0.0f, 0.0f));
		Pyrelith::AddMaterial("WheelDrift", drift);
		Pyrelith::Material grip{ Quorvel::Graphics::Color(Quorvel::Graphics::ColorPreset::White), Quorvel::Graphics::TextureHandle() };
		grip.SetTintColor(Quorvel::Graphics::Color(1.0f, 128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f));
		Pyrelith::AddMaterial("WheelGrip", grip);
	}
}

RacecarEntity::~RacecarEntity(void)
{
	// Releases the wheels from the last index down to the first.
	for (size_t index = kNumberOfWheels; index > 0; --index)
	{
		mWheels[index - 1].reset();
	}
}

void RacecarEntity::OnAdd(void)
{
	Physics::PhysicalEntity::OnAdd();
}

void RacecarEntity::OnRemove(void)
{
	Physics::PhysicalEntity::OnRemove();
}

void RacecarEntity::UpdateController(void)
{
	Gridwell::RacecarControllerInterface& controller = mRacecar.GetController();
	controller.UpdateController();
	const uint32_t resetButton = 4;
	// Sets the flag only on the step the button bit goes down, not while it is held. The flag
	// stays set until ResetToTransform clears it.
	if (0 != (controller.GetButtons() & resetButton) && 0 == (controller.GetPreviousButtons() & resetButton))
	{
		mIsResetRequested = true;
	}
}

void RacecarEntity::OnSimulate(void)
{
	UpdateController();
	Physics::PhysicalEntity::OnSimulate();
	// Counts down here, before SimulateDriving, so a hit in this step sees the reduced cool-down.
	mDamageCoolDown.DecrementStep();
	SimulateDriving();
	if (false == mHasStarted)
	{
		DetectStart();
	}
	// The clock runs only between the start and the finish, capped at GameTimer::Infinity().
	if (true == mHasStarted && false == mIsFinished)
	{
		mRaceTime.IncrementStep(Quorvel::Game::GameTimer::Infinity());
	}
	TestUpsideDown();
	const float kMaximumSteeringRadians = 40.0f * Quorvel::Math::Pi / 180.0f;
	// Maps the controller's steering onto a 40° maximum wheel angle. For example, 0.5 gives 20°,
	// about 0.349 rad.
	mRacecar.SetSteering(mRacecar.GetController().GetSteering() * kMaximumSteeringRadians);
}

void RacecarEntity::OnUpdate(float deltaTime)
{
	Physics::PhysicalEntity::OnUpdate(deltaTime);
	UpdateVisuals();
	// Of the tyre emitters, only the drift emitters are advanced by frame time here.
	for (const std::unique_ptr<RacecarWheel>& wheel : mWheels)
	{
		wheel->mDriftEmitter.Update(deltaTime);
	}
}

void RacecarEntity::OnRender(void)
{
	Physics::PhysicalEntity::OnRender();
	for (const std::unique_ptr<RacecarWheel>& wheel : mWheels)
	{
		wheel->mDriftMarks.Render();
		wheel->mOilMarks.Render();
	}
}

void RacecarEntity::UpdateVisuals(void)
{
	const Quorvel::Math::Matrix4& transform = mRacecar.GetTransform();
	// The entity's own transform follows the physics car; TestUpsideDown reads this copy.
	SetTransform(transform);

	Quorvel::Math::Matrix4 body = Quorvel::Math::Matrix4::CreateScale(mScale);
	// Lowers the body by 0.2 times the scale, so at scale 0.8 the drop is 0.16.
	body.SetPosition(0.0f, -0.2f * mScale, 0.0f);
	mBodyGraphic.SetTransform(body * transform);
	mFrameGraphic.SetTransform(Quorvel::Math::Matrix4::CreateScale(mScale) * transform);

	for (size_t index = 0; index < kNumberOfWheels; ++index)
	{
		const Quorvel::Math::Matrix4 wheelTransform = mRacecar.GetWheelTransform(index);
		mWheels[index]->mGraphic.SetTransform(Quorvel::Math::Matrix4::CreateScale(mScale) * wheelTransform);
		// The emitter gets the unscaled wheel transform, while the wheel mesh is scaled.
		mWheels[index]->mDriftEmitter.mTransform = wheelTransform;
	}
}

void RacecarEntity::ApplyScale(void)
{
	// The body mesh is shown while any shell remains, and the frame only at zero shells.
	mBodyGraphic.SetVisible(mShells > 0);
	mFrameGraphic.SetVisible(0 == mShells);

	const float s = mScale;
	mTuning.scale = s;
	// Sizes scale linearly with s. For example, at s = 0.64 the wheel radius is about 0.101.
	// Suspension rest lengths and wheel height stay fixed.
	mTuning.frontWheelRadius = 0.15805f * s;
	mTuning.rearWheelRadius = 0.15805f * s;
	mTuning.bodyOffset = Quorvel::Math::Vector3(0.0f, 0.11f * s, 0.0f);
	mTuning.bodySize = Quorvel::Math::Vector3(0.725f * s, 0.3f * s, 1.355f * s);
	mTuning.trackWidth = 0.73246f * s;
	mTuning.wheelBase = 0.9f * s;
	mTuning.wheelHeight = 0.0f;
	mTuning.frontWheelTuning.m_maxSuspensionTravelCm = 31.915f * s;
	mTuning.rearWheelTuning.m_maxSuspensionTravelCm = 31.915f * s;
	mTuning.frontSuspensionRestLength = 0.2f;
	mTuning.rearSuspensionRestLength = 0.2f;

	Physics::SetRacecarTuning(mTuning);
	// The new tuning only takes effect once the racecars are rebuilt.
	mWorld.RebuildRacecars();
	// Restored after the rebuild so the physics car still points back to this entity.
	mRacecar.SetUserPointer(static_cast<Actorium::Game::Entity*>(this));

	for (const std::unique_ptr<RacecarWheel>& wheel : mWheels)
	{
		// Keeps the skid marks as wide as the shrunken tyres.
		wheel->mDriftMarks.SetWidth(kMarkWidth * s);
		wheel->mOilMarks.SetWidth(kMarkWidth * s);
	}
}

void RacecarEntity::ResetToTransform(const Quorvel::Math::Matrix4& transform)
{
	mRaceTime = 0;
	mPenaltyTime = 0;
	mReverseHoldTime = 0;
	mDamageCoolDown = 0;
	mOilTime = 0;
	mThrottleCutTime = 0;
	mLaunchTime = 0;
	mUpsideDownTime = 0;
	mIsReverseSelected = false;
	mHasStarted = false;
	mIsFinished = false;
	mIsResetRequested = false;
	mWaterSplashPlayed = false;
	mIsDrifting = false;

	// Raises the car by wheel radius plus rest length, read from mTuning before the ApplyScale
	// call below. At scale 1 this is 0.35805.
	const float lift = mTuning.frontWheelRadius + mTuning.frontSuspensionRestLength;
	mRacecar.SetTransform(Quorvel::Math::Matrix4::CreateTranslation(0.0f, lift, 0.0f) * transform);
	UpdateVisuals();

	mRacecar.SetVelocity(Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f));
	mRacecar.SetAngularVelocity(Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f));
	mRacecar.SetEnabled(true);

	mLastVelocity = Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f);
	// Kept without the lift; DetectStart measures movement from here.
	mStartPosition = transform.GetPosition();

	if (nullptr != GetEntityManager())
	{
		// Clears every flying-debris entity in the manager, not only this car's.
		GetEntityManager()->RemoveEntities(FlyingDebrisEntity::kEntityType);
	}

	// Restores three shells and scale 1; ApplyScale then rebuilds the physics car at full size.
	mShells = kMaximumShells;
	mScale = 1.0f;
	ApplyScale();

	for (const std::unique_ptr<RacecarWheel>& wheel : mWheels)
	{
		wheel->mIsDriftStripOpen = false;
		wheel->mDriftMarks.ClearMarks();
		wheel->mIsOilStripOpen = false;
		wheel->mOilMarks.ClearMarks();
	}

	RacecarAudio::PlaySound("race_start");
}

void RacecarEntity::EjectShell(bool setUpright)
{
	// With no shells, or while the cool-down runs, the hit is ignored.
	if (0 == mShells || false == mDamageCoolDown.IsZero())
	{
		return;
	}

	for (const DebrisPart& part : mDebrisParts)
	{
		SpawnDebris(part);
	}

	--mShells;
	// The last shell leaves the scale unchanged.
	if (0 != mShells)
	{
		mScale *= kShellScale;
	}

	RacecarAudio::PlaySound("racecar_eject_shell", mRacecar.GetPosition());
	ApplyScale();
	// Set after ApplyScale so the 500 ms cool-down starts once the car is rebuilt.
	mDamageCoolDown = kDamageCoolDownMilliseconds;

	if (true == setUpright)
	{
		const Quorvel::Math::Matrix4& transform = mRacecar.GetTransform();
		const Quorvel::Math::Vector3& velocity = mRacecar.GetVelocity();
		Quorvel::Math::Vector3 heading(transform[0], 0.0f, transform[2]);
		const float speed = velocity.Magnitude();
		bool isHeadingFound = false;
		// Prefers the horizontal direction of travel. Travel that is almost purely vertical, like
		// a straight fall, fails the 0.01 test and falls through.
		if (speed > kShortest)
		{
			const Quorvel::Math::Vector3 flat(velocity.x / speed, 0.0f, velocity.z / speed);
			if (HorizontalLength(flat) >= 0.01f)
			{
				heading = flat;
				isHeadingFound = true;
			}
		}
		if (false == isHeadingFound)
		{
			// Next it tries the car's forward (-Z) axis flattened onto the ground. If that fails
			// too, the heading stays built from transform[0] and transform[2].
			const Quorvel::Math::Vector3 forward(-transform[8], 0.0f, -transform[10]);
			if (HorizontalLength(forward) >= 0.01f)
			{
				heading = forward;
			}
		}
		heading.Normalize();

		const Quorvel::Math::Vector3 position = transform.GetPosition();
		// Builds an upright, unrolled orientation whose -Z row is the heading, kept at the same
		// position. For example, heading (0, 0, -1) gives an identity rotation.
		const Quorvel::Math::Matrix4 upright(-heading.z, 0.0f, heading.x, 0.0f,
			0.0f, 1.0f, 0.0f, 0.0f,
			-heading.x, 0.0f, -heading.z, 0.0f,
			position.x, position.y, position.z, 1.0f);
		mRacecar.SetTransform(upright);
	}
}

void RacecarEntity::SpawnDebris(const DebrisPart& part)
{
	const float s = mScale;
	// Scales the part by the car's current size and places it at its offset times that size,
	// relative to the car.
	Quorvel::Math::Matrix4 placement = Quorvel::Math::Matrix4::CreateScale(s);
	placement.SetPosition(part.mOffset * s);
	const Quorvel::Math::Matrix4 debrisTransform = placement * mRacecar.GetTransform();

	FlyingDebrisEntity* debris = new FlyingDebrisEntity(mWorld, debrisTransform, Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f), s);
	if (nullptr != GetEntityManager())
	{
		GetEntityManager()->AddEntity(debris);
	}

	Quorvel::Math::Vector3 direction = part.mOffset;
	const float length = direction.Magnitude();
	direction = (length > kShortest) ? direction / length : Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f);
	// The part keeps the car's velocity, gains 4·s m/s outward along its offset and 2 m/s upward.
	// At scale 1 that is 4 m/s out and 2 m/s up.
	debris->SetLinearVelocity(mRacecar.GetVelocity() + direction * (4.0f * s) + Quorvel::Math::Vector3(0.0f, 2.0f, 0.0f));
	debris->GetGraphic().SetMesh(MeshPath(part.mMeshName + ".msh"));
	// Each axis spins at a random rate in [-15, 15] rad/s.
	const float spinX = Quorvel::Math::RandomFloat(-1.0f, 1.0f) * 15.0f;
	const float spinY = Quorvel::Math::RandomFloat(-1.0f, 1.0f) * 15.0f;
	const float spinZ = Quorvel::Math::RandomFloat(-1.0f, 1.0f) * 15.0f;
	debris->SetAngularVelocity(Quorvel::Math::Vector3(spinX, spinY, spinZ));

	if (nullptr == GetEntityManager())
	{
		// Nobody would own it.
		delete debris;
	}
}

void RacecarEntity::ApplyExplosion(const Quorvel::Math::Vector3& position, bool wrecks, float radius)
{
	// Only a car strictly inside the radius is hit, measured from the physics car's position.
	if ((mRacecar.GetPosition() - position).Magnitude() < radius)
	{
		if (true == wrecks)
		{
			// Forces the next eject to take the last shell, which leaves the bare frame. The
			// EjectShell cool-down still applies.
			mShells = 1;
		}
		EjectShell(false);
	}
}

void RacecarEntity::ApplyHit(void)
{
	EjectShell(false);
}

void RacecarEntity::OnCollide(Actorium::Game::Entity& other)
{
	Physics::PhysicalEntity::OnCollide(other);

	// Barrel contacts cause nothing here.
	if (true == other.IsEntityOfType(ExplodingBarrel::kEntityType))
	{
		return;
	}
	if (true == other.IsEntityOfType(OilSpillEntity::kEntityType))
	{
		// The sound plays only on entering oil. Each contact resets the timer to 0.5 s, so staying
		// on the spill keeps the car sliding.
		if (true == mOilTime.IsZero())
		{
			RacecarAudio::PlaySound("contact_oil", other.GetTransform().GetPosition());
		}
		mOilTime = Quorvel::Game::GameTimer::FromSeconds(0.5f);
		return;
	}
	if (true == other.IsEntityOfType(SpikeStripEntity::kEntityType))
	{
		// A spike strip costs a shell only while it is collidable.
		if (true == other.IsCollidable())
		{
			EjectShell(false);
		}
		return;
	}
	if (true == other.IsEntityOfType(RacetrackEntity::kEntityType))
	{
		// Uses the contact normal reported by BulletPhysicalWorld; steep normals count as a wall.
		if (Physics::BulletPhysicalWorld::GetContactNormal().y < kWallNormalY)
		{
			HitWall();
		}
	}
}

void RacecarEntity::HitWall(void)
{
	// mLastVelocity is the velocity SimulateDriving set last step. Comparing it with the current
	// velocity gives the speed lost to the impact.
	const float before = HorizontalLength(mLastVelocity);
	const float now = HorizontalLength(mRacecar.GetVelocity());
	// For example, 3 m/s before and 2 m/s after: 3 ≥ 2.235 and the loss of 1 > 0.894, so the hit
	// is hard and costs a shell.
	if (before >= kHardWallMinimumMph / kMetresPerSecondToMph && now - before < -(kHardWallSpeedLossMph / kMetresPerSecondToMph))
	{
		RacecarAudio::PlaySound("contact_wall_hard");
		EjectShell(false);
		return;
	}

	// One light knock at a time: a new one waits until the last has finished.
	// A knock while sounds were off made no sound, so the first audible knock creates the controller.
	static Quorvel::Audio::AudioController theLightKnock;
	if (false == theLightKnock.GetAudioHandle().IsValid())
	{
		theLightKnock = RacecarAudio::PlaySound("contact_wall_light");
	}
	else if (true == theLightKnock.IsComplete())
	{
		theLightKnock.Play(false);
	}
}
