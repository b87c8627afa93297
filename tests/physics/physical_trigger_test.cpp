/*
 * Tests trigger volumes, which are backed by Bullet ghost objects. A trigger reports overlaps to
 * its owner through the same OnCollide path as contacts, but pushes nothing and carries zero
 * impulse and force. Each test builds its own world from an empty creation mesh, adds triggers and
 * bodies owned by contact-counting entities, and steps it. It then checks which owners heard of
 * which others, and on which steps. Triggers are removed, or the world destroyed, before the stack
 * objects go away.
 */
#include "physics/bullet_physical_world.h"
#include "physics/physical_object_shapes.h"
#include "physics/physical_trigger.h"
#include "physics/racecar_tuning.h"
#include "physics_test_scene.h"
#include "support/test_support.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <gtest/gtest.h>

using PhysicsTestScene::ContactEntity;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

TEST(PhysicalTriggerTest, ReportsAnObjectWhileItIsInsideAndNothingOnceItLeft)
{
	Physics::BulletPhysicalWorld world;
	world.CreateWorld(TriangleMesh());

	ContactEntity mine("ProximityMine");
	Physics::BoxTrigger trigger(2.0f, 2.0f, 2.0f);
	trigger.SetTransform(Matrix4::CreateTranslation(0.0f, 0.0f, 0.0f));
	trigger.SetUserPointer(&mine);
	EXPECT_EQ(nullptr, trigger.GetWorld());
	world.AddPhysicalTrigger(&trigger);
	// Adding sets the trigger's world, and removing it clears the world again.
	EXPECT_EQ(world.GetDynamicsWorld(), trigger.GetWorld());

	ContactEntity pebble("Pebble");
	Physics::DynamicSphere sphere(1.0f, 0.25f);
	sphere.SetTransform(Matrix4::CreateTranslation(0.0f, 3.0f, 0.0f));
	sphere.SetUserPointer(&pebble);
	world.AddPhysicalObject(&sphere);

	// Falls through the trigger (nothing holds it up) and out below it.
	std::vector<int> overlapSteps;
	// Over 120 steps of 10 ms, falling at 15 units/s², the sphere covers about 10.8 units, well
	// past the trigger.
	for (int step = 0; step < 120; ++step)
	{
		const size_t before = mine.mContacts.size();
		world.Simulate();
		// Only steps that added a record are kept, so a gap in overlapSteps would reveal a step
		// missed while inside.
		if (mine.mContacts.size() > before)
		{
			EXPECT_EQ(before + 1, mine.mContacts.size()) << "one record per step while inside";
			overlapSteps.push_back(step);
		}
	}
	ASSERT_FALSE(overlapSteps.empty()) << "the trigger noticed the sphere entering";
	// Contiguous steps make the count equal last minus first plus one; for example, steps 50 to 58
	// give 9 entries.
	EXPECT_EQ(static_cast<int>(overlapSteps.size()), overlapSteps.back() - overlapSteps.front() + 1)
		<< "told on every step from entering to leaving";
	// A last overlap before step 119 shows that the reports stopped while the stepping continued.
	EXPECT_LT(overlapSteps.back(), 119) << "and no longer once it left";
	EXPECT_LT(sphere.GetTransform().GetPosition().y, -1.5f) << "a trigger pushes nothing";
	// The sphere's owner hears of the trigger exactly as often as the trigger's owner hears of the
	// sphere.
	EXPECT_EQ(mine.mContacts.size(), pebble.CountContactsWith(mine));
	for (const ContactEntity::Contact& contact : mine.mContacts)
	{
		// Overlaps carry no impulse, so the force derived from the impulse is zero as well.
		EXPECT_EQ(0.0f, contact.mImpulse);
		EXPECT_EQ(Vector3(), contact.mForce);
	}

	world.RemovePhysicalTrigger(&trigger);
	EXPECT_EQ(nullptr, trigger.GetWorld());
	world.RemovePhysicalObject(&sphere);
	world.DestroyWorld();
}

TEST(PhysicalTriggerTest, StaticBodiesAndOtherTriggersNeverPairWithATrigger)
{
	Physics::BulletPhysicalWorld world;
	world.CreateWorld(TriangleMesh());
	ContactEntity mine("SpikeStrip");
	ContactEntity other("OilSpill");
	ContactEntity post("Post");
	Physics::CylinderTrigger first(1.0f, 2.0f);
	Physics::ConeTrigger second(1.0f, 2.0f);
	Physics::StaticBox box(1.0f, 1.0f, 1.0f);
	first.SetUserPointer(&mine);
	second.SetUserPointer(&other);
	box.SetUserPointer(&post);
	world.AddPhysicalTrigger(&first);
	world.AddPhysicalTrigger(&second);
	world.AddPhysicalObject(&box);
	for (int step = 0; step < 5; ++step)
	{
		world.Simulate();
	}
	// No owner hears anything in five steps, so trigger–static and trigger–trigger pairs never
	// reach OnCollide.
	EXPECT_TRUE(mine.mContacts.empty());
	EXPECT_TRUE(other.mContacts.empty());
	EXPECT_TRUE(post.mContacts.empty());

	const btConeShape* cone = static_cast<const btConeShape*>(second.GetGhost()->getCollisionShape());
	EXPECT_FLOAT_EQ(1.0f, cone->getHeight()) << "a cone trigger has half the given height";
	// The ghost is flagged to take no contact response, which is why a trigger pushes nothing.
	EXPECT_NE(0, second.GetGhost()->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
	world.DestroyWorld();
	EXPECT_EQ(nullptr, first.GetWorld()) << "destroying the world lets go of triggers still in it";
}

TEST(PhysicalTriggerTest, AMeshTriggerNoticesTheCarChassis)
{
	TestSupport::ScopedTemporaryDirectory directory;
	// A pad with half size 2 is a 4 by 4 square at height 0, under the car placed at the origin.
	ASSERT_TRUE(PhysicsTestScene::WritePlaneFile(directory.GetPath() + "pad.mshb", 2.0f, 0.0f));
	// The global tuning is reset, so the chassis takes its default shape whatever an earlier test
	// set.
	Physics::SetRacecarTuning(Physics::RacecarTuning());
	Physics::BulletPhysicalWorld world;
	world.CreateWorld(TriangleMesh());
	ContactEntity pad("OilSpill");
	ContactEntity car("RacecarEntity");
	Physics::MeshTrigger trigger(TriangleMesh(directory.GetPath() + "pad.mshb"));
	trigger.SetTransform(Matrix4::CreateTranslation(0.0f, 0.0f, 0.0f));
	trigger.SetUserPointer(&pad);
	world.AddPhysicalTrigger(&trigger);
	world.GetRacecar(0).SetUserPointer(&car);
	world.GetRacecar(0).SetTransform(Matrix4::CreateTranslation(0.0f, 0.0f, 0.0f));
	world.GetRacecar(0).SetEnabled(true);
	world.Simulate();
	// One record per contact manifold: each of the chassis' two boxes that cuts the pad has its own.
	EXPECT_GE(car.CountContactsWith(pad), 1u);
	EXPECT_LE(car.CountContactsWith(pad), 2u);
	EXPECT_EQ(car.mContacts.size(), car.CountContactsWith(pad));
	const size_t firstStep = car.mContacts.size();
	// Ten units up takes the chassis clear of the flat pad, so the second step adds no record.
	world.GetRacecar(0).SetTransform(Matrix4::CreateTranslation(0.0f, 10.0f, 0.0f));
	world.Simulate();
	EXPECT_EQ(firstStep, car.mContacts.size()) << "lifted out of the pad, the car hears nothing more";
	world.RemovePhysicalTrigger(&trigger);
	world.DestroyWorld();
}
