/*
 * Builds and drives the player's car as a Bullet raycast vehicle made from the shared racecar
 * tuning. CreateVehicle makes the shapes, motion state, chassis body, ray caster, vehicle and six
 * wheels, and SetEnabled moves the vehicle and chassis into or out of the world. After each world
 * step, UpdateAfterStep runs the vehicle and copies the chassis transform and velocities into the
 * base interface. The setters write both the base state and the Bullet body. Local forces and
 * torques are turned into world space by the chassis rotation. Every method that touches the
 * chassis or vehicle needs CreateVehicle to have run first.
 */
#include "physics/bullet_physical_racecar.h"
#include "physics/physics_glue.h"
#include "physics/racecar_tuning.h"
#include "quorvel/core/qv_error.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

// No Bullet objects exist until CreateVehicle, so the car starts with no world and disabled.
Physics::BulletPhysicalRacecar::BulletPhysicalRacecar(void) :
	PhysicalRacecarInterface(Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f)),
	mWorld(nullptr),
	mChassisOffset(0.0f, 0.0f, 0.0f),
	mHasWheelContact(false),
	mIsEnabled(false)
{
}

Physics::BulletPhysicalRacecar::~BulletPhysicalRacecar(void)
{
	ReleaseVehicle();
}

// Called by the destructor and by each CreateVehicle, so rebuilding never leaks or doubles the
// Bullet objects.
void Physics::BulletPhysicalRacecar::ReleaseVehicle(void)
{
	// A world must never keep pointers to a deleted chassis or vehicle.
	SetEnabled(false);
	// Each user is freed before what it uses: the vehicle before the chassis and ray caster, the
	// chassis before its motion state and compound, and the compound before the two boxes it
	// points to.
	mVehicle.reset();
	mChassis.reset();
	mRaycaster.reset();
	mMotionState.reset();
	mChassisShape.reset();
	mNoseBox.reset();
	mMainBox.reset();
}

//--------------------------------------------------------------------------------------------------------------------//

void Physics::BulletPhysicalRacecar::CreateVehicle(btDynamicsWorld* world)
{
	const RacecarTuning& tuning = GetRacecarTuning();
	const float scale = tuning.scale;
	const Quorvel::Math::Vector3& offset = tuning.chassisOffset;
	const btVector3 chassisOffset = ToBulletVector3(offset);

	// This runs while mWorld still names the old world, so any old vehicle is taken out of the
	// world that holds it before the new world is stored.
	ReleaseVehicle();
	mWorld = world;
	mChassisOffset = offset;

	const float width = tuning.bodySize.x;
	const float height = tuning.bodySize.y;
	const float length = tuning.bodySize.z;
	const Quorvel::Math::Vector3& body = tuning.bodyOffset;

	// Example for a body length of 4: the main box is 3 long and centred 0.5 toward +Z, so it
	// spans -1 to +2. The nose box is 1 long and centred near -1.5, so it spans about -2 to -1.
	// Together they cover the whole length.
	mChassisShape.reset(new btCompoundShape(false, 2));
	mMainBox.reset(new btBoxShape(btVector3(width * 0.5f, height * 0.5f, 0.375f * length)));
	btTransform mainPlacement(btMatrix3x3::getIdentity(),
		btVector3(body.x, body.y, body.z + 0.125f * length) + chassisOffset);
	mChassisShape->addChildShape(mainPlacement, mMainBox.get());

	mNoseBox.reset(new btBoxShape(btVector3(width * 0.5f, 0.3f * height, 0.125f * length)));
	// A rotation about the x axis only, which tilts the nose box.
	const btMatrix3x3 noseTilt(
		1.0f, 0.0f, 0.0f,
		0.0f, 0.9659258f, -0.2588190f,
		0.0f, 0.2588190f, 0.9659258f);
	btTransform nosePlacement(noseTilt,
		btVector3(body.x, body.y - 0.025f * scale, body.z - 0.375f * length + 0.03f * scale) + chassisOffset);
	mChassisShape->addChildShape(nosePlacement, mNoseBox.get());

	// The inertia of a plain box of the tuned size, not of the compound.
	btVector3 localInertia(0.0f, 0.0f, 0.0f);
	btBoxShape inertiaBox(ToBulletVector3(tuning.inertiaHalfExtents));
	inertiaBox.calculateLocalInertia(tuning.mass, localInertia);

	// Starts 5 units up with no rotation; callers place the car with SetTransform, as
	// RebuildVehicle does.
	mMotionState.reset(new btDefaultMotionState(btTransform(btMatrix3x3::getIdentity(), btVector3(0.0f, 5.0f, 0.0f))));
	const btRigidBody::btRigidBodyConstructionInfo information(tuning.mass, mMotionState.get(), mChassisShape.get(),
		localInertia);
	// The chassis uses the compound for collision and the plain-box inertia computed above.
	mChassis.reset(new btRigidBody(information));
	mChassis->setFriction(0.8f);

	mRaycaster.reset(new btDefaultVehicleRaycaster(world));
	btRaycastVehicle::btVehicleTuning frontTuning = tuning.frontWheelTuning;
	btRaycastVehicle::btVehicleTuning rearTuning = tuning.rearWheelTuning;
	mVehicle.reset(new btRaycastVehicle(frontTuning, mChassis.get(), mRaycaster.get()));
	// Bullet's arguments are the right, up and forward axis indices, so the vehicle's right is x,
	// its up is y and its forward is +Z.
	mVehicle->setCoordinateSystem(0, 1, 2);

	// ReleaseVehicle has already cleared mIsEnabled, so the new car stays outside the world until
	// a caller enables it.
	SetEnabled(false);

	// The wheels below are placed at plus and minus half the track width, so only an even
	// left/right split is modelled.
	qv_error_if(std::fabs(0.5f - tuning.leftRightSplit) > 0.00001f, "Error: left/right dist expected to be 50/50 at this time.");

	const float halfTrack = tuning.trackWidth * 0.5f;
	// Example: a wheel base of 2.6 and a split of 0.4 put the front axle 1.56 ahead (z = -1.56)
	// and the rear axle 1.04 behind (z = +1.04).
	const float front = (1.0f - tuning.frontRearSplit) * tuning.wheelBase;
	const float rear = tuning.frontRearSplit * tuning.wheelBase;
	const float noseHeight = tuning.wheelHeight + 0.205f * scale;
	const float noseForward = -front - 0.3f * scale;
	const btVector3 direction(0.0f, -1.0f, 0.0f);
	const btVector3 axle(-1.0f, 0.0f, 0.0f);
	struct WheelPlacement
	{
		btVector3 connection;
		bool isFront;
		bool isSteeredWheel;
	};
	// The index order matters. Wheels 0 and 1 are the steered front wheels, 2 and 3 the rear, and
	// 4 and 5 raised rollers ahead of the front axle. The rollers use front suspension and radius
	// but are not steered. The methods below address road wheels only as 0 to 3.
	const WheelPlacement wheels[6] = {
		{ btVector3(halfTrack, tuning.wheelHeight, -front), true, true },
		{ btVector3(-halfTrack, tuning.wheelHeight, -front), true, true },
		{ btVector3(halfTrack, tuning.wheelHeight, rear), false, false },
		{ btVector3(-halfTrack, tuning.wheelHeight, rear), false, false },
		{ btVector3(halfTrack, noseHeight, noseForward), true, false },
		{ btVector3(-halfTrack, noseHeight, noseForward), true, false },
	};
	for (const WheelPlacement& wheel : wheels)
	{
		// Each wheel casts straight down (-y) and spins about -x.
		mVehicle->addWheel(wheel.connection + chassisOffset, direction, axle,
			(true == wheel.isFront) ? tuning.frontSuspensionRestLength : tuning.rearSuspensionRestLength,
			(true == wheel.isFront) ? tuning.frontWheelRadius : tuning.rearWheelRadius,
			(true == wheel.isFront) ? frontTuning : rearTuning, wheel.isSteeredWheel);
	}
	// The nose rollers get no grip, so they can hold the nose up but cannot steer or drive the
	// car.
	mVehicle->getWheelInfo(4).m_frictionSlip = 0.0f;
	mVehicle->getWheelInfo(5).m_frictionSlip = 0.0f;

	// SetWheelFriction sets only wheels 0 to 3, so the rollers keep their zero friction.
	SetWheelFriction(tuning.frontFrictionSlip, tuning.rearFrictionSlip);
	SetDamping(tuning.linearDamping, tuning.angularDamping);

	// The base interface gets the right-hand wheel positions at y 0 for each axle.
	SetWheelPositions(Quorvel::Math::Vector3(halfTrack, 0.0f, -front), Quorvel::Math::Vector3(halfTrack, 0.0f, rear));
	SetWheelRadius(tuning.frontWheelRadius, tuning.rearWheelRadius);
}

void Physics::BulletPhysicalRacecar::RebuildVehicle(btDynamicsWorld* world)
{
	// The state is read before CreateVehicle, which would otherwise reset the car to its start
	// pose.
	const bool wasEnabled = mIsEnabled;
	const Quorvel::Math::Matrix4 transform = GetTransform();
	const Quorvel::Math::Vector3 velocity = GetVelocity();
	const Quorvel::Math::Vector3 angularVelocity = GetAngularVelocity();

	SetEnabled(false);
	// Velocities can only be restored once the new chassis exists. The enabled state comes back
	// last, so the car re-enters the world already in its old state.
	CreateVehicle(world);
	SetTransform(transform);
	SetVelocity(velocity);
	SetAngularVelocity(angularVelocity);
	SetEnabled(wasEnabled);
}

void Physics::BulletPhysicalRacecar::UpdateAfterStep(btDynamicsWorld* world)
{
	if (nullptr == mVehicle)
	{
		return;
	}

	// Uses a fixed 0.01 step, the same as the world's fixed step.
	mVehicle->updateSuspension(0.01f);
	mVehicle->updateAction(world, 0.01f);
	// Cached so that HasWheelContact stays cheap between steps.
	mHasWheelContact = (GetWheelContactCount() > 0);

	// The base-class setters are used so the values are only stored and are not pushed back into
	// the chassis.
	Gridwell::RacecarInterface::SetTransform(ToMatrix4(mChassis->getWorldTransform()));
	Gridwell::RacecarInterface::SetAngularVelocity(ToVector3(mChassis->getAngularVelocity()));
	Gridwell::RacecarInterface::SetVelocity(ToVector3(mChassis->getLinearVelocity()));
}

//--------------------------------------------------------------------------------------------------------------------//

void Physics::BulletPhysicalRacecar::SetTransform(const Quorvel::Math::Matrix4& transform)
{
	Gridwell::RacecarInterface::SetTransform(transform);
	// Reading back through GetTransform keeps the chassis and the base state at the same value.
	// This needs a chassis, so CreateVehicle must have run.
	mChassis->setWorldTransform(ToBulletTransform(GetTransform()));
}

void Physics::BulletPhysicalRacecar::SetPosition(const Quorvel::Math::Vector3& position)
{
	Gridwell::RacecarInterface::SetPosition(position);
	// Only the position changes; the rotation already stored in the base transform goes to the
	// chassis with it.
	mChassis->setWorldTransform(ToBulletTransform(GetTransform()));
}

void Physics::BulletPhysicalRacecar::SetVelocity(const Quorvel::Math::Vector3& velocity)
{
	// Before CreateVehicle this only reports an error and leaves both velocities unchanged.
	if (nullptr == mChassis)
	{
		qv_error("Expected a valid bullet body.");
		return;
	}
	mChassis->setLinearVelocity(ToBulletVector3(velocity));
	Gridwell::RacecarInterface::SetVelocity(velocity);
}

void Physics::BulletPhysicalRacecar::SetAngularVelocity(const Quorvel::Math::Vector3& angularVelocity)
{
	mChassis->setAngularVelocity(ToBulletVector3(angularVelocity));
	Gridwell::RacecarInterface::SetAngularVelocity(angularVelocity);
}

void Physics::BulletPhysicalRacecar::SetEnabled(bool enabled)
{
	// Before CreateVehicle every call does nothing, and the enabled flag stays false.
	if (nullptr == mChassis || nullptr == mVehicle || nullptr == mWorld)
	{
		return;
	}

	// Only real changes act, so repeated calls with the same value never add or remove the car
	// twice.
	if (true == enabled && false == mIsEnabled)
	{
		mWorld->addVehicle(mVehicle.get());
		mWorld->addRigidBody(mChassis.get());
		// Keeps Bullet from putting the chassis to sleep when the car stands still, so it always
		// answers to engine and steering input.
		mChassis->setActivationState(DISABLE_DEACTIVATION);
		mIsEnabled = true;
	}
	else if (false == enabled && true == mIsEnabled)
	{
		mWorld->removeVehicle(mVehicle.get());
		mWorld->removeRigidBody(mChassis.get());
		mIsEnabled = false;
	}
}

float Physics::BulletPhysicalRacecar::GetMass(void) const
{
	return GetRacecarTuning().mass;
}

Quorvel::Math::Matrix4 Physics::BulletPhysicalRacecar::GetWheelTransform(const size_t& wheel) const
{
	// The world-space transform of any of the six wheels; the index is not checked here.
	return ToMatrix4(mVehicle->getWheelTransformWS(static_cast<int>(wheel)));
}

void Physics::BulletPhysicalRacecar::ApplyLocalForce(const Quorvel::Math::Vector3& force)
{
	// The local force is turned into world axes by the chassis rotation and applied at the centre
	// of mass, so it adds no spin.
	const btMatrix3x3& orientation = mChassis->getWorldTransform().getBasis();
	mChassis->applyCentralForce(orientation * ToBulletVector3(force));
}

void Physics::BulletPhysicalRacecar::ApplyLocalForceAtPoint(const Quorvel::Math::Vector3& force,
	const Quorvel::Math::Vector3& point)
{
	const btMatrix3x3& orientation = mChassis->getWorldTransform().getBasis();
	// Both the force and the point are rotated. The point is not moved by the car's position,
	// because Bullet takes it as an offset from the centre of mass.
	mChassis->applyForce(orientation * ToBulletVector3(force), orientation * ToBulletVector3(point));
}

void Physics::BulletPhysicalRacecar::ApplyLocalTorque(const Quorvel::Math::Vector3& torque)
{
	// Pairs of opposite forces at unit lever arms, so the torque acts through the body like a real couple.
	if (std::fabs(torque.x) > 0.00001f)
	{
		ApplyLocalForceAtPoint(Quorvel::Math::Vector3(0.0f, -torque.x, 0.0f), Quorvel::Math::Vector3(0.0f, 0.0f, 1.0f));
		ApplyLocalForceAtPoint(Quorvel::Math::Vector3(0.0f, torque.x, 0.0f), Quorvel::Math::Vector3(0.0f, 0.0f, -1.0f));
	}
	if (std::fabs(torque.y) > 0.00001f)
	{
		ApplyLocalForceAtPoint(Quorvel::Math::Vector3(-torque.y, 0.0f, 0.0f), Quorvel::Math::Vector3(0.0f, 0.0f, 1.0f));
		ApplyLocalForceAtPoint(Quorvel::Math::Vector3(torque.y, 0.0f, 0.0f), Quorvel::Math::Vector3(0.0f, 0.0f, -1.0f));
	}
	if (std::fabs(torque.z) > 0.00001f)
	{
		ApplyLocalForceAtPoint(Quorvel::Math::Vector3(0.0f, -torque.z, 0.0f), Quorvel::Math::Vector3(1.0f, 0.0f, 0.0f));
		ApplyLocalForceAtPoint(Quorvel::Math::Vector3(0.0f, torque.z, 0.0f), Quorvel::Math::Vector3(-1.0f, 0.0f, 0.0f));
	}
}

void Physics::BulletPhysicalRacecar::ApplyTorque(const Quorvel::Math::Vector3& torque)
{
	// Unlike ApplyLocalTorque, this torque is already in world axes and goes straight to the body.
	mChassis->applyTorque(ToBulletVector3(torque));
}

void Physics::BulletPhysicalRacecar::SetSteering(const float& angle)
{
	if (nullptr == mVehicle)
	{
		return;
	}
	// Only wheels 0 and 1 steer, so the nose rollers keep pointing straight ahead.
	mVehicle->setSteeringValue(-angle, 0);
	mVehicle->setSteeringValue(-angle, 1);
}

void Physics::BulletPhysicalRacecar::SetEngineForce(float force)
{
	// Drive and braking go to the four road wheels only; the rollers roll freely.
	for (int wheel = 0; wheel < 4; ++wheel)
	{
		mVehicle->applyEngineForce(-force, wheel);
	}
}

void Physics::BulletPhysicalRacecar::SetBrake(float brake)
{
	for (int wheel = 0; wheel < 4; ++wheel)
	{
		mVehicle->setBrake(brake, wheel);
	}
}

void Physics::BulletPhysicalRacecar::SetWheelFriction(float front, float rear)
{
	mVehicle->getWheelInfo(0).m_frictionSlip = front;
	mVehicle->getWheelInfo(1).m_frictionSlip = front;
	mVehicle->getWheelInfo(2).m_frictionSlip = rear;
	mVehicle->getWheelInfo(3).m_frictionSlip = rear;
}

void Physics::BulletPhysicalRacecar::SetDamping(float linear, float angular)
{
	mChassis->setDamping(linear, angular);
}

Physics::RacecarAxle Physics::BulletPhysicalRacecar::GetAxle(int firstWheel) const
{
	// Example: wheels at (1,0,0) and (-1,0,0) give a difference of (2,0,0) and a length of 2. The
	// centre is then the origin and the direction is (1,0,0), pointing from the second wheel
	// toward the first.
	const Quorvel::Math::Vector3 a = ToVector3(mVehicle->getWheelTransformWS(firstWheel).getOrigin());
	const Quorvel::Math::Vector3 b = ToVector3(mVehicle->getWheelTransformWS(firstWheel + 1).getOrigin());
	const Quorvel::Math::Vector3 difference = a - b;
	const float length = difference.Magnitude();

	RacecarAxle axle;
	axle.mCenter = b + difference / 2.0f;
	// Two wheels at the same place give a zero direction rather than a division by zero.
	axle.mDirection = (length <= 0.00001f) ? Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f) : difference / length;
	return axle;
}

Physics::RacecarAxle Physics::BulletPhysicalRacecar::GetFrontAxle(void) const
{
	return GetAxle(0);
}

Physics::RacecarAxle Physics::BulletPhysicalRacecar::GetRearAxle(void) const
{
	// Wheels 2 and 3 are the rear pair, in the same right-then-left order as the front pair.
	return GetAxle(2);
}

bool Physics::BulletPhysicalRacecar::IsWheelInContact(const size_t& wheel) const
{
	// Only the four road wheels count, so asking about a nose roller reports an error and answers
	// false.
	if (wheel >= 4)
	{
		qv_error("Too many tires.");
		return false;
	}
	return mVehicle->getWheelInfo(static_cast<int>(wheel)).m_raycastInfo.m_isInContact;
}

int Physics::BulletPhysicalRacecar::GetWheelContactCount(void) const
{
	int count = 0;
	for (size_t wheel = 0; wheel < 4; ++wheel)
	{
		if (true == IsWheelInContact(wheel))
		{
			++count;
		}
	}
	return count;
}

Quorvel::Math::Vector3 Physics::BulletPhysicalRacecar::GetGroundNormal(void) const
{
	btVector3 sum(0.0f, 0.0f, 0.0f);
	for (int wheel = 0; wheel < 4; ++wheel)
	{
		// The contact normals of the four road wheels are summed and then normalized. Example: two
		// at (0,1,0) and two at (0,0.8,0.6) sum to (0,3.6,1.2), which gives about (0,0.949,0.316).
		sum += mVehicle->getWheelInfo(wheel).m_raycastInfo.m_contactNormalWS;
	}
	const float length = sum.length();
	// A sum too short to normalize is returned as it is.
	return ToVector3((length > 0.00001f) ? sum / length : sum);
}

void Physics::BulletPhysicalRacecar::SetUserPointer(void* pointer)
{
	if (nullptr == mChassis)
	{
		qv_error("Expected the PhysicalObject to have a valid bullet body.");
		return;
	}
	// The world's contact collection reads each body's user pointer as a game entity, so this must
	// be one or null.
	mChassis->setUserPointer(pointer);
}
