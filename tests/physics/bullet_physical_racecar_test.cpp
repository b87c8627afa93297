/*
 * Tests BulletPhysicalRacecar inside a BulletPhysicalWorld. The world has a plane mesh written to
 * a temporary directory and loaded as a static ground, owned by a "RacetrackEntity" recorder,
 * while car 0 is owned by a "RacecarEntity" recorder. ContactEntity objects collect the contacts
 * the world reports, so tests can check which surfaces count as walls. The racecar tuning is
 * process-wide, and a tuning change only reaches the car when RacecarWorld rebuilds the racecars.
 * The fixture therefore resets the tuning before each world is built and after it is destroyed.
 * Car() reaches the car through the world, so every call sees the current vehicle, including after
 * a rebuild.
 */
#include "physics/bullet_physical_world.h"
#include "physics/physical_object_shapes.h"
#include "physics/physics_glue.h"
#include "physics/racecar_tuning.h"
#include "physics_test_scene.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

using PhysicsTestScene::ContactEntity;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	// A world over an MSHB plane held by a "RacetrackEntity", with the car owned by a "RacecarEntity".
	class RacecarWorld : public ::testing::Test
	{
	protected:
		// The tuning is reset before CreateWorld because the car is built from the tuning in force
		// at that moment. The ground gets its owner before it is added, so its contacts can be
		// attributed from the first step.
		void SetUp(void) override
		{
			Physics::SetRacecarTuning(Physics::RacecarTuning());
			ASSERT_TRUE(PhysicsTestScene::WritePlaneFile(mDirectory.GetPath() + "plane.mshb", 50.0f, 0.0f));
			mWorld.CreateWorld(TriangleMesh());
			mGround.reset(new Physics::StaticMesh(TriangleMesh(mDirectory.GetPath() + "plane.mshb")));
			mGround->SetUserPointer(&mTrack);
			mWorld.AddPhysicalObject(mGround.get());
			mWorld.GetRacecar(0).SetUserPointer(&mCarOwner);
		}

		// The world goes first while mGround and the owners still exist. The tuning is then reset
		// so a test that changed it does not affect the next test.
		void TearDown(void) override
		{
			mWorld.DestroyWorld();
			Physics::SetRacecarTuning(Physics::RacecarTuning());
		}

		Physics::BulletPhysicalRacecar& Car(void) { return mWorld.GetBulletRacecar(); }

		// Velocities are cleared so the settle starts from rest. Enabling puts the chassis into
		// the world; without it, only the wheel rays would run.
		void PlaceAndSettle(const Vector3& position, int steps)
		{
			Car().SetTransform(Matrix4::CreateTranslation(position));
			Car().SetVelocity(Vector3());
			Car().SetAngularVelocity(Vector3());
			Car().SetEnabled(true);
			for (int step = 0; step < steps; ++step)
			{
				mWorld.Simulate();
			}
		}

		// The directory is declared first, so it is destroyed last, after the ground built from
		// its file.
		TestSupport::ScopedTemporaryDirectory mDirectory;
		Physics::BulletPhysicalWorld mWorld;
		ContactEntity mTrack{ "RacetrackEntity" };
		ContactEntity mCarOwner{ "RacecarEntity" };
		std::unique_ptr<Physics::StaticMesh> mGround;
	};

	void ExpectNear(const btVector3& expected, const btVector3& actual, const char* what)
	{
		EXPECT_NEAR(expected.x(), actual.x(), 1e-5f) << what;
		EXPECT_NEAR(expected.y(), actual.y(), 1e-5f) << what;
		EXPECT_NEAR(expected.z(), actual.z(), 1e-5f) << what;
	}
}

// Six wheels: four road wheels with front pair 0 and 1 at z = -0.45 (forward is -Z), plus two nose
// rollers higher and further ahead. The rollers have zero friction slip.
TEST_F(RacecarWorld, DefaultTuningPutsWheelsAndNoseRollersInPlace)
{
	const btRaycastVehicle* vehicle = Car().GetVehicle();
	ASSERT_NE(nullptr, vehicle);
	ASSERT_EQ(6, vehicle->getNumWheels());
	const btVector3 expected[6] = {
		btVector3(0.36623f, 0.0f, -0.45f),
		btVector3(-0.36623f, 0.0f, -0.45f),
		btVector3(0.36623f, 0.0f, 0.45f),
		btVector3(-0.36623f, 0.0f, 0.45f),
		btVector3(0.36623f, 0.205f, -0.75f),
		btVector3(-0.36623f, 0.205f, -0.75f),
	};
	const float friction[6] = { 2.0f, 2.0f, 2.0f, 2.0f, 0.0f, 0.0f };
	for (int wheel = 0; wheel < 6; ++wheel)
	{
		const btWheelInfo& info = vehicle->getWheelInfo(wheel);
		ExpectNear(expected[wheel], info.m_chassisConnectionPointCS, "connection point");
		EXPECT_FLOAT_EQ(0.15805f, info.m_wheelsRadius) << wheel;
		EXPECT_FLOAT_EQ(0.2f, info.m_suspensionRestLength1) << wheel;
		EXPECT_FLOAT_EQ(friction[wheel], info.m_frictionSlip) << wheel;
		EXPECT_FLOAT_EQ(15.0f, info.m_suspensionStiffness) << wheel;
		EXPECT_FLOAT_EQ(9000.0f, info.m_maxSuspensionForce) << wheel;
		EXPECT_EQ(wheel < 2, info.m_bIsFrontWheel) << wheel;
		ExpectNear(btVector3(0.0f, -1.0f, 0.0f), info.m_wheelDirectionCS, "wheel direction");
		ExpectNear(btVector3(-1.0f, 0.0f, 0.0f), info.m_wheelAxleCS, "axle");
	}

	// The racing library's view of the same wheels: right-hand offsets and radii.
	EXPECT_EQ(Vector3(0.36623f, 0.0f, -0.45f), Car().GetWheelOffset(1));
	// Its wheel 2 matches Bullet wheel 3, the left rear.
	EXPECT_EQ(Vector3(-0.36623f, 0.0f, 0.45f), Car().GetWheelOffset(2));
	EXPECT_FLOAT_EQ(0.15805f, Car().GetWheelRadius(3));

	const btRigidBody* chassis = Car().GetChassis();
	EXPECT_FLOAT_EQ(1.0f / 900.0f, chassis->getInvMass());
	EXPECT_FLOAT_EQ(0.25f, chassis->getLinearDamping());
	EXPECT_FLOAT_EQ(0.8f, chassis->getAngularDamping());
	EXPECT_FLOAT_EQ(0.8f, chassis->getFriction());
	btVector3 inertia;
	// The inverse inertia is checked against a 900 kg box of these half extents, not against the
	// compound collision shape.
	btBoxShape(btVector3(1.4f, 0.684f, 2.065f)).calculateLocalInertia(900.0f, inertia);
	ExpectNear(btVector3(1.0f / inertia.x(), 1.0f / inertia.y(), 1.0f / inertia.z()), chassis->getInvInertiaDiagLocal(),
		"inertia of the tuned box");

	// The collision shape is a compound of a main box and a nose box offset forward and slightly
	// lower.
	const btCompoundShape* shape = static_cast<const btCompoundShape*>(chassis->getCollisionShape());
	ASSERT_EQ(2, shape->getNumChildShapes());
	ExpectNear(btVector3(0.0f, 0.11f, 0.125f * 1.355f), shape->getChildTransform(0).getOrigin(), "main box");
	ExpectNear(btVector3(0.0f, 0.11f - 0.025f, -0.375f * 1.355f + 0.03f), shape->getChildTransform(1).getOrigin(), "nose box");
	ExpectNear(btVector3(0.3625f, 0.15f, 0.375f * 1.355f),
		static_cast<const btBoxShape*>(shape->getChildShape(0))->getHalfExtentsWithMargin(), "main box size");
	EXPECT_FALSE(Car().IsEnabled()) << "a new vehicle waits outside the world";
}

// After 300 steps from 0.5 up, the car rests on its four road wheels. Contact with the road
// surface is not recorded on the track's owner.
TEST_F(RacecarWorld, PlacedOnThePlaneItRestsOnFourWheelsWithoutTellingTheTrack)
{
	PlaceAndSettle(Vector3(0.0f, 0.5f, 0.0f), 300);
	EXPECT_EQ(4, Car().GetWheelContactCount());
	EXPECT_TRUE(Car().HasWheelContact());
	for (size_t wheel = 0; wheel < 4; ++wheel)
	{
		EXPECT_TRUE(Car().IsWheelInContact(wheel)) << wheel;
	}
	const Vector3 normal = Car().GetGroundNormal();
	EXPECT_NEAR(1.0f, normal.y, 1e-4f);
	// The vehicle is updated twice a step (inside the world step and after it), so the velocity read after a
	// step carries the second update's suspension push, one step of gravity; the height stays put.
	const float height = Car().GetPosition().y;
	mWorld.Simulate();
	EXPECT_NEAR(height, Car().GetPosition().y, 1e-4f) << "the suspension has settled";
	EXPECT_NEAR(0.15f, Car().GetVelocity().y, 0.01f);
	EXPECT_NEAR(0.0f, Car().GetPosition().x, 0.1f);
	EXPECT_TRUE(mTrack.mContacts.empty()) << "the car on the road surface records nothing";

	// The axle's direction runs from the left wheel to the right one, so it is +X here; its centre
	// sits at the wheel row's z.
	const Physics::RacecarAxle front = Car().GetFrontAxle();
	EXPECT_NEAR(0.0f, front.mCenter.x, 1e-4f) << "on the car's centre line";
	EXPECT_NEAR(-0.45f, front.mCenter.z, 1e-3f);
	EXPECT_NEAR(1.0f, front.mDirection.x, 1e-4f) << "from the left front wheel toward the right one";
	const Physics::RacecarAxle rear = Car().GetRearAxle();
	EXPECT_NEAR(0.45f, rear.mCenter.z, 1e-3f);

	// Bullet's wheel numbering puts the right wheel first; the world transforms agree with the chassis.
	EXPECT_NEAR(0.36623f, Car().GetWheelTransform(size_t(0)).GetPosition().x, 1e-3f);
	EXPECT_NEAR(-0.36623f, Car().GetWheelTransform(size_t(1)).GetPosition().x, 1e-3f);
	EXPECT_NEAR(Car().GetPosition().y, Car().GetTransform().GetPosition().y, 1e-6f);
}

TEST_F(RacecarWorld, InTheAirTheGroundNormalIsTheChassisUpAndNoseRollersDoNotCount)
{
	// One step from 10 up leaves every ray short of the plane. With no wheel contact, the ground
	// normal falls back to the unrotated chassis up, (0, 1, 0).
	PlaceAndSettle(Vector3(0.0f, 10.0f, 0.0f), 1);
	EXPECT_EQ(0, Car().GetWheelContactCount());
	EXPECT_FALSE(Car().HasWheelContact());
	EXPECT_EQ(Vector3(0.0f, 1.0f, 0.0f), Car().GetGroundNormal());

	ReportRecorder recorder;
	// Only indices 0 to 3 are accepted; asking for roller 4 reports and answers false.
	EXPECT_FALSE(Car().IsWheelInContact(4));
	EXPECT_EQ(std::vector<std::string>{ "Too many tires." }, recorder.Messages());
}

TEST_F(RacecarWorld, EnablingRegistersOnceAndDrivingFollowsTheCarsFront)
{
	btDiscreteDynamicsWorld* bullet = mWorld.GetDynamicsWorld();
	const int bodies = bullet->getNumCollisionObjects();
	// Enabling and disabling are idempotent: two enables add the chassis once and two disables
	// remove it once. While enabled, the chassis may not fall asleep.
	Car().SetEnabled(true);
	Car().SetEnabled(true);
	EXPECT_EQ(bodies + 1, bullet->getNumCollisionObjects());
	EXPECT_EQ(DISABLE_DEACTIVATION, Car().GetChassis()->getActivationState());
	Car().SetEnabled(false);
	Car().SetEnabled(false);
	EXPECT_EQ(bodies, bullet->getNumCollisionObjects());

	PlaceAndSettle(Vector3(0.0f, 0.5f, 0.0f), 100);
	// The first value goes to the front wheels and the second to the rear; the rollers keep 0.
	Car().SetWheelFriction(5.0f, 6.0f);
	EXPECT_FLOAT_EQ(0.0f, Car().GetVehicle()->getWheelInfo(4).m_frictionSlip) << "the rollers stay frictionless";
	EXPECT_FLOAT_EQ(6.0f, Car().GetVehicle()->getWheelInfo(3).m_frictionSlip);
	Car().SetWheelFriction(2.0f, 2.0f);

	Car().SetEngineForce(2000.0f);
	for (int step = 0; step < 100; ++step)
	{
		mWorld.Simulate();
	}
	EXPECT_LT(Car().GetVelocity().z, -1.0f) << "a positive engine force drives toward -Z";

	// The library angle is negated when passed to Bullet's front wheels 0 and 1; the rear wheels
	// do not steer.
	Car().SetSteering(0.3f);
	EXPECT_FLOAT_EQ(-0.3f, Car().GetVehicle()->getSteeringValue(0));
	EXPECT_FLOAT_EQ(-0.3f, Car().GetVehicle()->getSteeringValue(1));
	EXPECT_FLOAT_EQ(0.0f, Car().GetVehicle()->getSteeringValue(2));
	for (int step = 0; step < 50; ++step)
	{
		mWorld.Simulate();
	}
	EXPECT_GT(Car().GetVelocity().x, 0.1f) << "a positive steering angle turns toward the car's right (+X)";

	Car().SetEngineForce(0.0f);
	Car().SetBrake(50.0f);
	// The brake goes to the road wheels only, not the rollers.
	EXPECT_FLOAT_EQ(50.0f, Car().GetVehicle()->getWheelInfo(3).m_brake);
	EXPECT_FLOAT_EQ(0.0f, Car().GetVehicle()->getWheelInfo(4).m_brake);
}

TEST_F(RacecarWorld, TuningTakesEffectOnlyWhenTheCarIsRebuiltWhichKeepsItsState)
{
	PlaceAndSettle(Vector3(1.0f, 0.5f, 2.0f), 50);
	Car().SetVelocity(Vector3(0.0f, 0.0f, -3.0f));
	const Matrix4 placed = Car().GetTransform();

	// With a 0.9 wheelbase, a 0.6 front/rear split puts the front wheels 0.4 x 0.9 = 0.36 ahead of
	// centre and the rear wheels 0.6 x 0.9 = 0.54 behind. The mass, read from the tuning directly,
	// changes at once.
	Physics::RacecarTuning tuning;
	tuning.frontRearSplit = 0.6f;
	tuning.mass = 1200.0f;
	Physics::SetRacecarTuning(tuning);
	EXPECT_NEAR(-0.45f, Car().GetVehicle()->getWheelInfo(0).m_chassisConnectionPointCS.z(), 1e-6f) << "not yet";
	EXPECT_FLOAT_EQ(1200.0f, Car().GetMass()) << "the mass is always the process-wide tuning's";

	// Rebuilding keeps the enabled state, the world transform and the linear velocity of the old
	// chassis.
	mWorld.RebuildRacecars();
	EXPECT_TRUE(Car().IsEnabled());
	EXPECT_NEAR(-0.36f, Car().GetVehicle()->getWheelInfo(0).m_chassisConnectionPointCS.z(), 1e-6f) << "0.4 of the base ahead";
	EXPECT_NEAR(0.54f, Car().GetVehicle()->getWheelInfo(2).m_chassisConnectionPointCS.z(), 1e-6f) << "0.6 behind";
	EXPECT_FLOAT_EQ(1.0f / 1200.0f, Car().GetChassis()->getInvMass());
	EXPECT_EQ(placed, Physics::ToMatrix4(Car().GetChassis()->getWorldTransform()));
	EXPECT_EQ(btVector3(0.0f, 0.0f, -3.0f), Car().GetChassis()->getLinearVelocity());

	Car().SetEnabled(false);
	mWorld.RebuildRacecars();
	EXPECT_FALSE(Car().IsEnabled()) << "a disabled car stays disabled";

	ReportRecorder recorder;
	// Any left/right split other than 0.5 makes the rebuild report an error.
	tuning.leftRightSplit = 0.4f;
	Physics::SetRacecarTuning(tuning);
	mWorld.RebuildRacecars();
	EXPECT_EQ(std::vector<std::string>{ "Error: left/right dist expected to be 50/50 at this time." }, recorder.Messages());
}

TEST_F(RacecarWorld, DisabledCarStillCastsItsRaysAndFollowsTheChassis)
{
	// The car is never enabled here: its rays still find the plane, but gravity does not move the
	// chassis, so y stays 0.3.
	Car().SetTransform(Matrix4::CreateTranslation(0.0f, 0.3f, 0.0f));
	mWorld.Simulate();
	EXPECT_EQ(4, Car().GetWheelContactCount()) << "the rays reach the plane though the chassis is not in the world";
	EXPECT_NEAR(0.3f, Car().GetPosition().y, 1e-6f);
}

TEST_F(RacecarWorld, AWallContactIsRecordedWithASidewaysNormal)
{
	ContactEntity wallOwner("RacetrackEntity");
	Physics::StaticBox wall(20.0f, 4.0f, 1.0f);
	wall.SetTransform(Matrix4::CreateTranslation(0.0f, 2.0f, -3.0f));
	wall.SetUserPointer(&wallOwner);
	mWorld.AddPhysicalObject(&wall);

	PlaceAndSettle(Vector3(0.0f, 0.5f, 0.0f), 50);
	// Settling on the road must leave the car's recorder empty; only the wall may add records.
	const bool wasQuiet = mCarOwner.mContacts.empty();
	Car().SetVelocity(Vector3(0.0f, 0.0f, -8.0f));
	// The loop stops at the first recorded contact, so front() is the first touch with the wall.
	for (int step = 0; step < 60 && true == mCarOwner.mContacts.empty(); ++step)
	{
		mWorld.Simulate();
	}
	mWorld.RemovePhysicalObject(&wall);

	EXPECT_TRUE(wasQuiet);
	ASSERT_FALSE(mCarOwner.mContacts.empty());
	EXPECT_EQ(&wallOwner, mCarOwner.mContacts.front().mOther);
	EXPECT_LT(mCarOwner.mContacts.front().mNormal.y, 0.75f) << "walls are told apart from ground by the normal";
	EXPECT_GT(mCarOwner.mContacts.front().mNormal.z, 0.5f) << "pointing from the wall toward the car";
	// Each contact is recorded on both owners, so the counts match.
	EXPECT_EQ(mCarOwner.mContacts.size(), wallOwner.CountContactsWith(mCarOwner));
	EXPECT_TRUE(mTrack.mContacts.empty()) << "the road under the car still records nothing";
}

TEST_F(RacecarWorld, TrackSurfacesWithin60DegreesOfLevelAreRoadAndSteeperOnesWalls)
{
	// The car falls on its roof onto a slope of the track (or of another object, which always records): only a
	// surface steeper than 60 degrees counts as a wall, so a 50 degree slope stays road although its normal's
	// y is well below 0.75.
	const struct
	{
		float degrees;
		const char* owner;
		bool isRecorded;
	} cases[] = {
		{ 50.0f, "RacetrackEntity", false },
		{ 57.0f, "RacetrackEntity", false },
		{ 50.0f, "TrackObject", true },
		{ 63.0f, "RacetrackEntity", true },
	};
	for (const auto& test : cases)
	{
		SCOPED_TRACE(std::to_string(test.degrees) + " degrees of " + test.owner);
		ContactEntity slopeOwner(test.owner);
		Physics::StaticBox slope(30.0f, 2.0f, 30.0f);
		// Rotating about X tilts the box's top face by the given angle; its normal's y is
		// cos(angle).
		Matrix4 tilt = Matrix4::CreateRotationX(test.degrees * 3.1415927f / 180.0f);
		tilt.SetPosition(0.0f, 20.0f, 0.0f);
		slope.SetTransform(tilt);
		slope.SetUserPointer(&slopeOwner);
		mWorld.AddPhysicalObject(&slope);
		// Elements 4 to 6 hold the rotated Y axis, which the assert confirms against the cosine.
		const Vector3 up(tilt[4], tilt[5], tilt[6]);
		ASSERT_NEAR(std::cos(test.degrees * 3.1415927f / 180.0f), up.y, 1e-5f);
		// The top is taken one unit along the slope's up from its centre.
		const Vector3 top = Vector3(0.0f, 20.0f, 0.0f) + up;

		// Upside down with the roof parallel to the slope, a little above it, moving onto it.
		Matrix4 onRoof = Matrix4::CreateRotationZ(3.1415927f) * tilt;
		onRoof.SetPosition(top + up * 0.6f);
		Car().SetTransform(onRoof);
		Car().SetVelocity(up * -2.0f);
		Car().SetAngularVelocity(Vector3());
		Car().SetEnabled(true);
		mCarOwner.mContacts.clear();
		for (int step = 0; step < 30; ++step)
		{
			mWorld.Simulate();
		}
		mWorld.RemovePhysicalObject(&slope);

		// The slope held the car: it lies on the slope, not through it or beyond it.
		const float height = (Car().GetPosition() - top) * up;
		EXPECT_GT(height, 0.0f);
		EXPECT_LT(height, 0.6f);
		const size_t records = slopeOwner.CountContactsWith(mCarOwner);
		EXPECT_EQ(test.isRecorded, records > 0) << records << " records";
		// The normal is compared only when the car recorded a contact. Only the slope could have
		// added one, since the list was cleared before the steps.
		if (true == test.isRecorded && false == mCarOwner.mContacts.empty())
		{
			EXPECT_NEAR(up.y, mCarOwner.mContacts.front().mNormal.y, 0.05f) << "the slope's own normal";
		}
	}
}

TEST(BulletPhysicalRacecarTest, OperationsBeforeTheVehicleExists)
{
	ReportRecorder recorder;
	Physics::BulletPhysicalRacecar car;
	// Before the vehicle exists, steering is silently ignored.
	car.SetSteering(0.5f);
	EXPECT_TRUE(recorder.Messages().empty()) << "steering without a vehicle does nothing";
	// These two calls each report once about the missing body, and the position reads as the zero
	// vector.
	car.SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
	car.SetUserPointer(nullptr);
	const std::vector<std::string> expected = {
		"Expected a valid bullet body.",
		"Expected the PhysicalObject to have a valid bullet body.",
	};
	EXPECT_EQ(expected, recorder.Messages());
	EXPECT_EQ(Vector3(), car.GetPosition());
}
