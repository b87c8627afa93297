/*
 * Tests entities and the entity manager by logging every hook call as text in one shared list,
 * cleared before each test. Probe entities log their hooks and can run per-instance callbacks that
 * remove entities or clear the manager mid-step. Probe behaviours log every stack hook and can pop
 * themselves. The tests compare exact call orders and check collision volumes, type indexes,
 * spatial queries and factory creation.
 */
#include "quorvel/game/qv_entity.h"
#include "quorvel/game/qv_entity_manager.h"
#include "quorvel/game/unstable/qvu_entity_factory_interface.h"
#include "quorvel/core/implementation/qvi_exceptional_error_handler.h"
#include "quorvel/core/qv_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Quorvel::Game::Entity;
using Quorvel::Game::EntityBehaviorInterface;
using Quorvel::Game::EntityManager;
using Quorvel::Math::Vector2;

namespace
{
	// Every hook call, across all entities and behaviours of a test, in order.
	std::vector<std::string> theCalls;

	// Each hook logs a line, runs its optional callback, then calls the base Entity hook last. In
	// the first test this puts the entity's own simulate line before its active behaviour's line.
	class ProbeEntity : public Entity
	{
	public:
		explicit ProbeEntity(const std::string& name, const std::string& entityType = "probe") :
			Entity(entityType),
			mName(name)
		{
		}

		// Logs its deletion and sets the optional flag, so a test can tell the manager deleted an
		// entity it owned after the object is gone.
		virtual ~ProbeEntity(void)
		{
			theCalls.push_back(mName + " deleted");
			if (nullptr != mDeletedFlag)
			{
				*mDeletedFlag = true;
			}
		}

		std::string mName;
		bool* mDeletedFlag = nullptr;
		// Optional per-instance hooks, run inside the matching override before the base call.
		// Tests use them to remove entities or clear the manager in the middle of a step.
		std::function<void(ProbeEntity&, Entity&)> mOnCollide;
		std::function<void(ProbeEntity&)> mOnSimulate;
		std::function<void(ProbeEntity&)> mOnUpdate;

	protected:
		virtual void OnSimulate(void) override
		{
			theCalls.push_back(mName + " simulate");
			if (mOnSimulate)
			{
				mOnSimulate(*this);
			}
			Entity::OnSimulate();
		}
		// Logs nothing itself, so an update shows in the list only through mOnUpdate or the active
		// behaviour.
		virtual void OnUpdate(const float deltaTime) override
		{
			if (mOnUpdate)
			{
				mOnUpdate(*this);
			}
			Entity::OnUpdate(deltaTime);
		}
		virtual void OnCollide(Entity& other) override
		{
			// Every entity these tests collide is a ProbeEntity, so the other's name is read
			// through a cast.
			theCalls.push_back(mName + " collides with " + static_cast<ProbeEntity&>(other).mName);
			if (mOnCollide)
			{
				mOnCollide(*this, other);
			}
			Entity::OnCollide(other);
		}
		virtual void OnAdd(void) override { theCalls.push_back(mName + " added"); }
		virtual void OnRemove(void) override { theCalls.push_back(mName + " removed"); }
	};

	// Logs every stack and step hook under its name. With mPopsItselfOnSimulate set, it pops
	// itself during simulate.
	class ProbeBehavior : public EntityBehaviorInterface
	{
	public:
		ProbeBehavior(Entity& entity, const std::string& name) :
			EntityBehaviorInterface(entity), mName(name) {}
		virtual ~ProbeBehavior(void) { theCalls.push_back(mName + " deleted"); }

		virtual void OnAdd(void) override { theCalls.push_back(mName + " add"); }
		virtual void OnRemove(void) override { theCalls.push_back(mName + " remove"); }
		virtual void OnPause(void) override { theCalls.push_back(mName + " pause"); }
		virtual void OnResume(void) override { theCalls.push_back(mName + " resume"); }
		virtual void OnSimulate(void) override
		{
			theCalls.push_back(mName + " simulate");
			if (true == mPopsItselfOnSimulate)
			{
				mEntity.PopBehavior(this);
			}
		}
		virtual void OnUpdate(const float deltaTime) override { theCalls.push_back(mName + " update"); }
		virtual void OnCollide(Entity& other) override { theCalls.push_back(mName + " collide"); }

		std::string mName;
		bool mPopsItselfOnSimulate = false;
	};

	class EntityTest : public ::testing::Test
	{
	protected:
		void SetUp(void) override
		{
			theCalls.clear();
			// While a test runs, errors throw ErroredException so EXPECT_THROW can catch misuse,
			// and TearDown turns this off again.
			Quorvel::Core::Error::EnableThrowOnError();
		}
		void TearDown(void) override { Quorvel::Core::Error::DisableThrowOnError(); }

		// Only the calls that mention the text.
		static std::vector<std::string> CallsWith(const std::string& text)
		{
			std::vector<std::string> found;
			for (const std::string& call : theCalls)
			{
				if (std::string::npos != call.find(text))
				{
					found.push_back(call);
				}
			}
			return found;
		}
	};

	typedef qvImplementation::ExceptionalErrorHandler::ErroredException ErroredException;
}

TEST_F(EntityTest, BehaviourStackPausesResumesAndDeletesPoppedOnesAfterTheNextStep)
{
	EntityManager manager;
	ProbeEntity* entity = new ProbeEntity("e");
	manager.AddEntity(entity);
	theCalls.clear();

	ProbeBehavior* bottom = new ProbeBehavior(*entity, "A");
	ProbeBehavior* top = new ProbeBehavior(*entity, "B");
	entity->PushBehavior(bottom);
	entity->PushBehavior(top);
	EXPECT_EQ(top, entity->GetActiveBehavior());

	entity->PopBehavior(bottom);
	EXPECT_EQ(top, entity->GetActiveBehavior()) << "popping a behaviour that is not on top does nothing";

	top->mPopsItselfOnSimulate = true;
	manager.Simulate();
	entity->Update(0.01f);
	// Pushing A logs A add. Pushing B pauses A and adds B. The step simulates e, then B, whose
	// self-pop removes B and resumes A. B is deleted after those calls, and the update then
	// reaches only A.
	EXPECT_EQ((std::vector<std::string>{ "A add", "A pause", "B add", "e simulate", "B simulate", "B remove", "A resume",
				  "B deleted", "A update" }),
		theCalls);

	theCalls.clear();
	entity->PopBehavior();
	EXPECT_EQ(nullptr, entity->GetActiveBehavior());
	EXPECT_EQ((std::vector<std::string>{ "A remove" }), theCalls) << "nobody is resumed under the only behaviour";
	// Popping an empty stack is an error, which throws here.
	EXPECT_THROW(entity->PopBehavior(), ErroredException);

	// A behaviour popped outside a step waits until the entity goes: destroying the entity deletes it (after the
	// derived part of the entity is gone).
	theCalls.clear();
	manager.RemoveEntity(entity);
	EXPECT_EQ((std::vector<std::string>{ "e removed", "e deleted", "A deleted" }), theCalls);
}

TEST_F(EntityTest, CollisionVolumesAndQueries)
{
	struct Case
	{
		const char* name;
		std::function<void(ProbeEntity&)> setUp;
		Vector2 circleCenter;
		float circleRadius;
		bool hitsCircle;
		bool containsCircleCenter;
	};
	// Worked distances: (3, 0) is 3 from the position, inside radius 4, and (5, 0) is 5, outside.
	// (14, 0) is 4 from the volume centre (10, 0), under 2 + 3, but outside the volume itself.
	// (50, 50) is about 70.7 from the origin.
	const Case cases[] = {
		{ "no volumes: circle must contain the position", [](ProbeEntity&) {}, Vector2(3.0f, 0.0f), 4.0f, true, false },
		{ "no volumes, position outside the circle", [](ProbeEntity&) {}, Vector2(5.0f, 0.0f), 4.0f, false, false },
		{ "circle volume at an offset", [](ProbeEntity& e) { e.AddBoundingCircle(Vector2(10.0f, 0.0f), 2.0f); },
			Vector2(14.0f, 0.0f), 3.0f, true, false },
		{ "box volume contains the point", [](ProbeEntity& e) { e.AddBoundingBox(Vector2(0.0f, 20.0f), 10.0f, 4.0f); },
			Vector2(4.0f, 21.0f), 0.5f, true, true },
		{ "volume far away", [](ProbeEntity& e) { e.AddBoundingCircle(Vector2(0.0f, 0.0f), 1.0f); },
			Vector2(50.0f, 50.0f), 1.0f, false, false },
	};
	for (const Case& test : cases)
	{
		ProbeEntity entity("e");
		test.setUp(entity);
		EXPECT_EQ(test.hitsCircle, entity.CheckCollisionWith(test.circleCenter, test.circleRadius)) << test.name;
		EXPECT_EQ(test.containsCircleCenter, entity.IsPointInside(test.circleCenter)) << test.name;
	}

	ProbeEntity first("a");
	ProbeEntity second("b");
	first.AddBoundingCircle(Vector2(0.0f, 0.0f), 5.0f);
	second.AddBoundingBox(Vector2(0.0f, 0.0f), 4.0f, 4.0f);
	second.SetPosition(6.0f, 0.0f);
	EXPECT_TRUE(first.CheckCollisionWith(second));

	second.SetCollidable(false);
	EXPECT_FALSE(first.CheckCollisionWith(second)) << "overlapping but not collidable";
	EXPECT_TRUE(second.IsPointInside(Vector2(6.0f, 1.0f))) << "the point test ignores the collidable flag";

	// Without volumes, the entity-against-entity test finds nothing. The circle query above
	// instead falls back to the position.
	second.ClearBoundingVolumes();
	second.SetCollidable(true);
	EXPECT_FALSE(first.CheckCollisionWith(second)) << "collidable without volumes never collides with an entity";
}

TEST_F(EntityTest, CollisionPassTellsBothEntitiesOfEveryOverlappingPairOnce)
{
	EntityManager manager;
	ProbeEntity a("a");
	ProbeEntity b("b");
	ProbeEntity c("c");
	ProbeEntity faraway("far");
	ProbeEntity ghost("ghost");
	// Every circle has radius 10, so a, b and c overlap pairwise (centres at most about 7.1
	// apart). far is 500 away, and ghost is not collidable. Each pair is reported once in each
	// direction, in the order added.
	for (ProbeEntity* entity : { &a, &b, &c, &faraway, &ghost })
	{
		entity->AddBoundingCircle(Vector2(0.0f, 0.0f), 10.0f);
		manager.AddEntity(*entity);
	}
	b.SetPosition(5.0f, 0.0f);
	c.SetPosition(0.0f, 5.0f);
	faraway.SetPosition(500.0f, 0.0f);
	ghost.SetCollidable(false);
	a.SetActive(false); // an inactive entity still collides

	theCalls.clear();
	manager.Simulate();
	EXPECT_EQ((std::vector<std::string>{ "a collides with b", "b collides with a", "a collides with c", "c collides with a",
				  "b collides with c", "c collides with b" }),
		CallsWith("collides"));
	EXPECT_TRUE(CallsWith("a simulate").empty()) << "an inactive entity is not simulated";
}

TEST_F(EntityTest, EntityRemovedDuringTheStepGetsTheRestOfItsCallsAndGoesAfterwards)
{
	EntityManager manager;
	bool isDeleted = false;
	ProbeEntity* doomed = new ProbeEntity("doomed");
	doomed->mDeletedFlag = &isDeleted;
	ProbeEntity other1("x");
	ProbeEntity other2("y");
	doomed->AddBoundingCircle(Vector2(0.0f, 0.0f), 10.0f);
	other1.AddBoundingCircle(Vector2(0.0f, 0.0f), 10.0f);
	other2.AddBoundingCircle(Vector2(0.0f, 0.0f), 10.0f);
	// Added by pointer, doomed is deleted by the manager when it is removed. other1 and other2 are
	// added by reference and stay the test's.
	manager.AddEntity(doomed);
	manager.AddEntity(other1);
	manager.AddEntity(other2);

	// It asks to be removed on each collision: it must still see both, and be removed (and deleted) once.
	doomed->mOnCollide = [&manager](ProbeEntity& self, Entity&) { manager.RemoveEntity(&self); };
	theCalls.clear();
	// The remove requests come during the collision pass, so doomed still sees both partners and
	// is removed only once, after the walk.
	manager.Simulate();
	EXPECT_EQ(2u, CallsWith("doomed collides").size());
	EXPECT_EQ(1u, CallsWith("doomed removed").size());
	EXPECT_TRUE(isDeleted);
	EXPECT_EQ(2u, manager.GetAllEntities().size());
	// The type index drops doomed too and keeps the others in the order added.
	EXPECT_TRUE(manager.GetEntitiesByType("probe") == (EntityManager::EntityList{ &other1, &other2 }));

	// Outside any walk an unmanaged entity goes at once and is not deleted.
	manager.RemoveEntity(&other1);
	EXPECT_EQ(nullptr, other1.GetEntityManager());
	EXPECT_EQ(1u, manager.GetAllEntities().size());
}

TEST_F(EntityTest, ClearEntitiesDuringAnUpdateRemovesEverythingAfterTheUpdate)
{
	EntityManager manager;
	ProbeEntity* first = new ProbeEntity("first");
	ProbeEntity* second = new ProbeEntity("second");
	manager.AddEntity(first);
	manager.AddEntity(second);
	// Clearing from inside the first update is deferred: second still gets its update, and every
	// removal and deletion follows once the update ends.
	first->mOnUpdate = [&manager](ProbeEntity&) { manager.ClearEntities(); };
	second->mOnUpdate = [](ProbeEntity& self) { theCalls.push_back(self.mName + " updated"); };

	theCalls.clear();
	manager.Update(0.016f);
	EXPECT_EQ((std::vector<std::string>{ "second updated", "first removed", "first deleted", "second removed", "second deleted" }),
		theCalls)
		<< "removals are flushed in address order; first was allocated first";
	EXPECT_TRUE(manager.GetAllEntities().empty());
}

TEST_F(EntityTest, TypeIndexFollowsTypeChangesAndQueriesFilterByTypeAndCollidable)
{
	EntityManager manager;
	ProbeEntity car("car", "vehicle");
	ProbeEntity cone("cone", "obstacle");
	car.AddBoundingBox(Vector2(0.0f, 0.0f), 4.0f, 2.0f);
	cone.AddBoundingCircle(Vector2(0.0f, 0.0f), 1.0f);
	cone.SetPosition(1.0f, 0.0f);
	manager.AddEntity(car);
	manager.AddEntity(cone);

	EXPECT_TRUE(manager.GetEntitiesByType("nobody").empty());
	// An entity can carry several types. The manager's type index follows each add and remove, and
	// GetEntityType returns what remains, empty when none is left.
	car.AddEntityType("player");
	EXPECT_TRUE(manager.GetEntitiesByType("player") == EntityManager::EntityList{ &car });
	car.RemoveEntityType("vehicle");
	EXPECT_TRUE(manager.GetEntitiesByType("vehicle").empty());
	EXPECT_EQ("player", car.GetEntityType());
	car.RemoveEntityType("player");
	EXPECT_EQ("", car.GetEntityType());

	// The point (1, 0.5) is inside car's 4 by 2 box and 0.5 from cone's centre, within radius 1.
	// An empty type matches any entity, and true as the last argument keeps only collidable ones.
	EXPECT_TRUE(manager.GetEntitiesAt(Vector2(1.0f, 0.5f), "", false) == (EntityManager::EntityList{ &car, &cone }));
	EXPECT_TRUE(manager.GetEntitiesAt(Vector2(1.0f, 0.5f), "obstacle", false) == EntityManager::EntityList{ &cone });
	cone.SetCollidable(false);
	EXPECT_TRUE(manager.GetEntitiesWithin(Vector2(1.0f, 0.0f), 0.5f, "", true) == EntityManager::EntityList{ &car });
	EXPECT_TRUE(manager.GetEntitiesWithin(Vector2(30.0f, 0.0f), 2.0f, 2.0f, "", false).empty());
}

TEST_F(EntityTest, AddingAnEntityThatIsAlreadyManagedIsRefused)
{
	EntityManager first;
	EntityManager second;
	ProbeEntity entity("e");
	first.AddEntity(entity);
	// A second add is refused from another manager and from the same one, and the first
	// registration stays as it was.
	EXPECT_THROW(second.AddEntity(entity), ErroredException);
	EXPECT_THROW(first.AddEntity(entity), ErroredException);
	EXPECT_EQ(&first, entity.GetEntityManager());
	EXPECT_EQ(1u, first.GetAllEntities().size());
	EXPECT_TRUE(second.GetAllEntities().empty());
	// The entity, declared after the managers, is destroyed before them, so it is taken out first.
	first.RemoveEntity(&entity);
}

TEST_F(EntityTest, FactoryAddsWhatItCreatesAsAManagedEntity)
{
	class Factory : public Quorvel::Game::Unstable::EntityFactoryInterface
	{
	public:
		explicit Factory(EntityManager& manager) :
			EntityFactoryInterface(manager) {}
		virtual Entity* CreateEntity(const std::string& entityName, const Quorvel::Core::DynamicStructure&) override
		{
			// Names other than cone give nullptr, which CreateAndAddEntity passes back.
			return ("cone" == entityName) ? new ProbeEntity(entityName) : nullptr;
		}
	};

	EntityManager manager;
	Factory factory(manager);
	EXPECT_EQ(nullptr, factory.CreateAndAddEntity("unknown", Quorvel::Core::DynamicStructure()));
	Entity* cone = factory.CreateAndAddEntity("cone", Quorvel::Core::DynamicStructure());
	ASSERT_NE(nullptr, cone);
	EXPECT_EQ(&manager, cone->GetEntityManager());
	manager.ClearEntities();
	// ClearEntities deletes the factory's heap entity exactly once.
	EXPECT_EQ(1u, CallsWith("cone deleted").size());
}
