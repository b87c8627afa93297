/*
 * Tests the Bullet-backed physical world through a fixture that creates a world and adds a static
 * plane mesh, read from a temporary MSHB file and owned by a contact-counting entity. Each test
 * adds its own bodies, steps the world a fixed number of times, and then checks positions,
 * velocities, Bullet's own state and the contact records passed to both owners. Misuse is checked
 * through the messages the report recorder captures. TearDown destroys whatever world is current,
 * so a test that destroys the world itself creates it again before returning.
 */
#include "physics/bullet_physical_world.h"
#include "physics/physical_object_shapes.h"
#include "physics/physical_trigger.h"
#include "physics_test_scene.h"
#include "pyl/pyl_visualization_bullet.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

using PhysicsTestScene::ContactEntity;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	// A created world over an MSHB plane at y = 0, the plane held by a "RacetrackEntity".
	class PlaneWorld : public ::testing::Test
	{
	protected:
		void SetUp(void) override
		{
			// The file must exist before StaticMesh reads it, so the write is asserted first. A
			// half size of 50 gives a 100 by 100 square at height 0.
			ASSERT_TRUE(PhysicsTestScene::WritePlaneFile(mDirectory.GetPath() + "plane.mshb", 50.0f, 0.0f));
			// The world is created with an empty mesh. The ground is added as an ordinary object
			// instead, so it carries a user pointer and counts in GetPhysicalObjectCount.
			mWorld.CreateWorld(TriangleMesh());
			mGround.reset(new Physics::StaticMesh(TriangleMesh(mDirectory.GetPath() + "plane.mshb")));
			// The user pointer is how contacts reach an entity: the world calls OnCollide on
			// mTrack, and that fills mTrack's mContacts.
			mGround->SetUserPointer(&mTrack);
			mWorld.AddPhysicalObject(mGround.get());
		}

		void TearDown(void) override
		{
			// This runs before any member is destroyed, so mGround and every other added object
			// leave the world while they still exist.
			mWorld.DestroyWorld();
		}

		TestSupport::ScopedTemporaryDirectory mDirectory;
		Physics::BulletPhysicalWorld mWorld;
		ContactEntity mTrack{ "RacetrackEntity" };
		std::unique_ptr<Physics::StaticMesh> mGround;
	};
}


TEST_F(PlaneWorld, BoxDroppedOnTheMeshPlaneComesToRestAndBothOwnersHearOfTheContact)
{
	ContactEntity crate("Crate");
	Physics::DynamicBox box(10.0f, 1.0f, 1.0f, 1.0f);
	box.SetTransform(Matrix4::CreateTranslation(0.0f, 5.0f, 0.0f));
	box.SetUserPointer(&crate);
	mWorld.AddPhysicalObject(&box);

	// Three hundred steps of 10 ms give the box 3 seconds to fall the 4.5 units from y = 5 and
	// settle.
	for (int step = 0; step < 300; ++step)
	{
		mWorld.Simulate();
	}

	// A 1-unit-tall box resting on the plane at y = 0 has its centre at 0.5. The tolerance allows
	// a little penetration.
	EXPECT_NEAR(0.5f, box.GetTransform().GetPosition().y, 0.02f);
	EXPECT_NEAR(0.0f, box.GetLinearVelocity().Magnitude(), 0.05f);
	ASSERT_GT(crate.CountContactsWith(mTrack), 0u);
	ASSERT_GT(mTrack.CountContactsWith(crate), 0u);
	EXPECT_EQ(crate.mContacts.size(), mTrack.mContacts.size()) << "each record tells both sides once";

	// The first contact: each side gets a normal pointing from the other toward itself.
	const ContactEntity::Contact& crateSide = crate.mContacts.front();
	const ContactEntity::Contact& trackSide = mTrack.mContacts.front();
	EXPECT_GT(crateSide.mNormal.y, 0.99f) << "the box is above the plane";
	// The plane's normal points down and the crate's points up, and both sides see the same
	// impulse.
	EXPECT_EQ(-crateSide.mNormal, trackSide.mNormal);
	EXPECT_EQ(crateSide.mImpulse, trackSide.mImpulse);
	EXPECT_GT(crate.mContacts.back().mImpulse, 0.0f) << "resting, the box presses on the plane";
	// The force is the impulse spread over one 10 ms step: an impulse of 1.5 along +y gives a
	// force of (0, 150, 0). The exact match holds only while the world divides by the same 0.01.
	EXPECT_EQ(crate.mContacts.back().mNormal * (crate.mContacts.back().mImpulse / 0.01f), crate.mContacts.back().mForce);

	// The box lives on this test's stack, so it must leave the world before it is destroyed.
	mWorld.RemovePhysicalObject(&box);
}

TEST_F(PlaneWorld, GravityIsFifteenAndRecordsDoNotCarryOver)
{
	// GetGravity is static and returns the magnitude; the world applies it along -y.
	EXPECT_FLOAT_EQ(15.0f, Physics::BulletPhysicalWorld::GetGravity());
	EXPECT_EQ(btVector3(0.0f, -15.0f, 0.0f), mWorld.GetDynamicsWorld()->getGravity());
	// A created world is wired to the shared visualizer with debug mode 1.
	EXPECT_EQ(&Pyrelith::theBulletVisualizer, mWorld.GetDynamicsWorld()->getDebugDrawer());
	EXPECT_EQ(1, Pyrelith::theBulletVisualizer.getDebugMode());

	ContactEntity ball("Ball");
	Physics::DynamicSphere sphere(1.0f, 0.5f);
	sphere.SetTransform(Matrix4::CreateTranslation(0.0f, 20.0f, 0.0f));
	sphere.SetUserPointer(&ball);
	mWorld.AddPhysicalObject(&sphere);
	for (int step = 0; step < 10; ++step)
	{
		mWorld.Simulate();
	}
	// The velocity is -15 × 0.1 = -1.5. By then the sphere has fallen only 0.075, so it is still
	// far from the plane.
	EXPECT_NEAR(-1.5f, sphere.GetLinearVelocity().y, 1e-4f) << "ten steps of 10 ms at 15 units per second squared";
	EXPECT_EQ(Vector3(), sphere.GetHorizontalVelocity());
	EXPECT_TRUE(ball.mContacts.empty());
	EXPECT_TRUE(mWorld.GetContactRecords().empty());

	// A radius of 0.5 with its centre at 0.4 puts the sphere 0.1 into the plane, so the next step
	// must produce a record.
	sphere.SetTransform(Matrix4::CreateTranslation(0.0f, 0.4f, 0.0f));
	mWorld.Simulate();
	EXPECT_FALSE(mWorld.GetContactRecords().empty());
	sphere.SetTransform(Matrix4::CreateTranslation(0.0f, 30.0f, 0.0f));
	sphere.SetLinearVelocity(Vector3());
	mWorld.Simulate();
	mWorld.Simulate();
	EXPECT_TRUE(mWorld.GetContactRecords().empty()) << "a step without contacts has no records";

	// The new value is read only by worlds created afterwards. It is set back to 15 at once, so
	// later tests and mWorld's check see the default.
	Physics::BulletPhysicalWorld::SetGravity(9.81f);
	Physics::BulletPhysicalWorld other;
	other.CreateWorld(TriangleMesh());
	Physics::BulletPhysicalWorld::SetGravity(15.0f);
	EXPECT_EQ(btVector3(0.0f, -9.81f, 0.0f), other.GetDynamicsWorld()->getGravity());
	EXPECT_EQ(btVector3(0.0f, -15.0f, 0.0f), mWorld.GetDynamicsWorld()->getGravity()) << "an existing world keeps its gravity";
	other.DestroyWorld();

	mWorld.RemovePhysicalObject(&sphere);
}

TEST_F(PlaneWorld, AnEntityThatIsNotCollidableSilencesThePair)
{
	ContactEntity crate("Crate");
	// With the crate not collidable, Bullet still stores the contact, but OnCollide reaches
	// neither owner, not even the plane's.
	crate.SetCollidable(false);
	Physics::DynamicBox box(1.0f, 1.0f, 1.0f, 1.0f);
	// At 0.45, a 1-unit box reaches 0.05 below the plane, so the first step finds the contact.
	box.SetTransform(Matrix4::CreateTranslation(0.0f, 0.45f, 0.0f));
	box.SetUserPointer(&crate);
	mWorld.AddPhysicalObject(&box);
	mWorld.Simulate();
	EXPECT_FALSE(mWorld.GetContactRecords().empty()) << "the contact is recorded";
	EXPECT_TRUE(crate.mContacts.empty());
	EXPECT_TRUE(mTrack.mContacts.empty()) << "but neither side is told";
	mWorld.RemovePhysicalObject(&box);
}

TEST_F(PlaneWorld, ObjectsLeaveAndReturnToTheirWorld)
{
	Physics::DynamicBox box(1.0f, 1.0f, 1.0f, 1.0f);
	box.SetEnabled(true);
	EXPECT_FALSE(box.IsInWorld()) << "never added: nothing to return to";

	mWorld.AddPhysicalObject(&box);
	btDiscreteDynamicsWorld* bullet = mWorld.GetDynamicsWorld();
	const int bodies = bullet->getNumCollisionObjects();
	box.GetBody()->applyCentralForce(btVector3(5.0f, 0.0f, 0.0f));
	// Disabling takes the body out of the Bullet world but keeps the world pointer, so enabling
	// can add it back. The force applied just before shows that re-adding clears accumulated
	// forces.
	box.SetEnabled(false);
	EXPECT_EQ(bodies - 1, bullet->getNumCollisionObjects());
	EXPECT_EQ(bullet, box.GetWorld()) << "the world is remembered";
	box.SetEnabled(true);
	EXPECT_EQ(bodies, bullet->getNumCollisionObjects());
	EXPECT_EQ(btVector3(0.0f, 0.0f, 0.0f), box.GetBody()->getTotalForce()) << "accumulated force cleared";

	box.SetLinearVelocity(Vector3(1.0f, 2.0f, 3.0f));
	// Sleeping changes only the activation state.
	box.SetSleeping(true);
	EXPECT_EQ(ISLAND_SLEEPING, box.GetBody()->getActivationState());
	EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f), box.GetLinearVelocity()) << "sleeping keeps the velocities";
	box.SetSleeping(false);
	EXPECT_EQ(ACTIVE_TAG, box.GetBody()->getActivationState());

	// The scale multiplies the world's 15: 0.5 × 15 = 7.5 downward.
	box.SetGravityScale(0.5f);
	EXPECT_EQ(btVector3(0.0f, -7.5f, 0.0f), box.GetBody()->getGravity());

	mWorld.RemovePhysicalObject(&box);
	EXPECT_EQ(nullptr, box.GetWorld());
	EXPECT_FALSE(box.IsInWorld());

	ReportRecorder recorder;
	Physics::DynamicBox loose(1.0f, 1.0f, 1.0f, 1.0f);
	// A body that was never added has no world gravity to scale, so this call reports instead.
	loose.SetGravityScale(0.5f);
	EXPECT_EQ(std::vector<std::string>{ "The body has not been added to the bullet world yet." }, recorder.Messages());
}

TEST_F(PlaneWorld, ListsDeleteOwnedObjectsAndReportMisuse)
{
	ReportRecorder recorder;
	// Static, because the destructor of a local struct cannot capture a local variable.
	static int theDeleted = 0;
	struct CountedBox : public Physics::DynamicBox
	{
		CountedBox(void) :
			Physics::DynamicBox(1.0f, 1.0f, 1.0f, 1.0f) {}
		~CountedBox(void) override { ++theDeleted; }
	};
	theDeleted = 0;

	mWorld.AddOwnedPhysicalObject(new CountedBox());
	mWorld.AddOwnedPhysicalObject(new CountedBox());
	Physics::DynamicBox kept(1.0f, 1.0f, 1.0f, 1.0f);
	mWorld.AddPhysicalObject(&kept);
	// Four objects: the fixture's ground, the two owned boxes and kept.
	EXPECT_EQ(4u, mWorld.GetPhysicalObjectCount());

	Physics::DynamicBox stranger(1.0f, 1.0f, 1.0f, 1.0f);
	mWorld.RemovePhysicalObject(&stranger);
	EXPECT_EQ(4u, mWorld.GetPhysicalObjectCount()) << "an object never added changes no list";

	// Each null is rejected with a report and changes nothing. The four messages arrive in call
	// order.
	mWorld.AddOwnedPhysicalObject(nullptr);
	mWorld.RemovePhysicalObject(nullptr);
	mWorld.AddOwnedPhysicalTrigger(nullptr);
	mWorld.RemovePhysicalTrigger(nullptr);
	const std::vector<std::string> expected = {
		"Expected physicalObject to be a valid PhysicalObject.",
		"Expected physicalObject to be a valid PhysicalObject.",
		"Expected managed physicalTrigger to be a valid PhysicalTrigger.",
		"Expected physicalTrigger to be a valid PhysicalTrigger.",
	};
	EXPECT_EQ(expected, recorder.Messages());

	mWorld.DestroyWorld();
	EXPECT_EQ(2, theDeleted) << "destroying the world removes every added object, deleting the owned ones";
	EXPECT_EQ(0u, mWorld.GetPhysicalObjectCount());
	EXPECT_FALSE(kept.IsInWorld());

	recorder.Clear();
	// With the world destroyed, adding, removing and asking for a racecar each report instead of
	// acting.
	mWorld.AddPhysicalObject(&kept);
	mWorld.RemovePhysicalObject(&kept);
	mWorld.GetRacecar(0);
	const std::vector<std::string> late = {
		"The BulletWorld does not exist yet.",
		"The BulletWorld has been destroyed already, you missed cleanup time.",
		"Error: The physical world has not been created.",
	};
	EXPECT_EQ(late, recorder.Messages());

	recorder.Clear();
	mWorld.CreateWorld(TriangleMesh());
	// The second call is refused. The world from the first call stays for TearDown to destroy.
	mWorld.CreateWorld(TriangleMesh());
	EXPECT_EQ(std::vector<std::string>{ "Error: World already created, destroy it first!" }, recorder.Messages());
}

TEST(PhysicalObjectShapeTest, ConesStandTheirFullHeightCylindersHalfAboveAndBelow)
{
	Physics::DynamicCone cone(1.0f, 0.5f, 2.0f);
	const btConeShape* coneShape = static_cast<const btConeShape*>(cone.GetBody()->getCollisionShape());
	EXPECT_FLOAT_EQ(2.0f, coneShape->getHeight()) << "apex to base";
	// Up index 1 is the y axis, for the cone here and the cylinder below.
	EXPECT_EQ(1, coneShape->getConeUpIndex());
	Physics::DynamicCylinder cylinder(1.0f, 0.5f, 2.0f);
	const btCylinderShape* cylinderShape = static_cast<const btCylinderShape*>(cylinder.GetBody()->getCollisionShape());
	EXPECT_FLOAT_EQ(1.0f, cylinderShape->getHalfExtentsWithMargin().y()) << "half above, half below";
	EXPECT_FLOAT_EQ(0.5f, cylinderShape->getRadius());
	EXPECT_EQ(1, cylinderShape->getUpAxis());

	Physics::StaticBox wall(2.0f, 4.0f, 6.0f);
	// Static shapes get an inverse mass of 0, which Bullet treats as immovable.
	EXPECT_EQ(0.0f, wall.GetBody()->getInvMass());
	Physics::StaticMesh empty{ TriangleMesh() };
	EXPECT_NE(nullptr, empty.GetBody()) << "an empty mesh still makes a body that touches nothing";
}
