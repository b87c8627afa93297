/*
 * Tests EntityManager's ownership, deferred removal, type lists, queries and collision order using
 * ScriptedEntity. ScriptedEntity logs each hook into a shared Journal and can run a one-shot
 * action from its simulate, update or remove hook. A table of RemovalCase entries scripts
 * additions and removals inside and outside the Simulate and Update passes. Each case runs against
 * a fresh manager, and its journal is matched against the expected entries, with "sorted:" entries
 * compared as unordered groups. The remaining tests cover add errors, lists per type name, point
 * and volume queries, and the order of collision callbacks.
 */
#include "actorium/game_entity.h"
#include "actorium/game_entity_manager.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using Actorium::Game::AnyEntityType;
using Actorium::Game::Entity;
using Actorium::Game::EntityManager;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	typedef std::vector<std::string> Journal;

	// Writes its hooks into a journal as "<name>.<hook>" and runs a scripted action in a chosen hook.
	class ScriptedEntity : public Entity
	{
	public:
		// The type defaults to "Scripted", the name the table's RemoveEntities call uses. The
		// journal is held by reference, so it must outlive the entity, including a deletion by the
		// manager.
		ScriptedEntity(const std::string& name, Journal& journal, const std::string& type = "Scripted") :
			Entity(type), mName(name), mJournal(journal) {}
		// Logging from the destructor is how an owned entity's deletion by the manager shows up as
		// "<name>.delete".
		~ScriptedEntity(void) override { mJournal.push_back(mName + ".delete"); }

		void OnSimulate(void) override
		{
			mJournal.push_back(mName + ".simulate");
			Run(mOnSimulate);
		}
		void OnUpdate(float) override
		{
			mJournal.push_back(mName + ".update");
			Run(mOnUpdate);
		}
		void OnCollide(Entity& other) override
		{
			// The cast assumes every collision partner in these tests is a ScriptedEntity. The
			// base hook still runs after logging.
			mJournal.push_back(mName + ".collide:" + static_cast<ScriptedEntity&>(other).mName);
			Entity::OnCollide(other);
		}
		void OnAdd(void) override { mJournal.push_back(mName + ".add"); }
		void OnRemove(void) override
		{
			mJournal.push_back(mName + ".remove");
			Run(mOnRemove);
		}

		// Optional actions, each run at most once by its hook through Run.
		std::function<void(void)> mOnSimulate;
		std::function<void(void)> mOnUpdate;
		std::function<void(void)> mOnRemove;

	private:
		// Swapping the action into a local empties the member before the call. An action that
		// leads back into the same hook then finds it empty and does not run again, and the local
		// keeps the callable alive while it executes.
		void Run(std::function<void(void)>& action)
		{
			if (action)
			{
				std::function<void(void)> once;
				once.swap(action);
				once();
			}
		}

		std::string mName;
		Journal& mJournal;
	};

	// One table row: name doubles as the failure message, run drives the manager, expected is the
	// journal it must produce.
	struct RemovalCase
	{
		const char* name;
		// Builds the entities into the manager (a and b owned, in that order unless the case says otherwise),
		// scripts them, and runs the passes.
		std::function<void(EntityManager&, Journal&)> run;
		// Journal entries in order; an entry starting "sorted:" stands for a comma-separated group
		// matched without order.
		Journal expected;
	};

	// Two owned, overlapping entities so the collision pass reaches them; a is added first.
	void AddPair(EntityManager& manager, Journal& journal, ScriptedEntity*& a, ScriptedEntity*& b)
	{
		// Allocated with new and added by pointer, so the manager owns and deletes them. Both unit
		// spheres sit at the origin and overlap.
		a = new ScriptedEntity("a", journal);
		b = new ScriptedEntity("b", journal);
		a->AddBoundingSphere(Vector3(), 1.0f);
		b->AddBoundingSphere(Vector3(), 1.0f);
		manager.AddEntity(a);
		manager.AddEntity(b);
		// Drops a.add and b.add so each expected journal starts with the case's own actions.
		journal.clear();
	}
}

TEST(EntityManagerTest, DeferredRemovalTable)
{
	const RemovalCase cases[] = {
		{ "outside a pass a removal happens at once and deletes the owned entity",
			[](EntityManager& manager, Journal& journal) {
				ScriptedEntity* a;
				ScriptedEntity* b;
				AddPair(manager, journal, a, b);
				// No pass is running, so the remove and delete are logged before "after".
				manager.RemoveEntity(a);
				journal.push_back("after");
			},
			{ "a.remove", "a.delete", "after" } },
		{ "self-removal in OnSimulate still collides and is removed at the end of the step",
			[](EntityManager& manager, Journal& journal) {
				ScriptedEntity* a;
				ScriptedEntity* b;
				AddPair(manager, journal, a, b);
				// The removal is requested mid-simulate, so a still collides with b and is removed
				// only at the end of the first Simulate. The second Simulate reaches b alone.
				a->mOnSimulate = [&manager, a]() { manager.RemoveEntity(a); };
				manager.Simulate();
				manager.Simulate();
			},
			{ "a.simulate", "b.simulate", "a.collide:b", "b.collide:a", "a.remove", "a.delete", "b.simulate" } },
		{ "an entity removed twice in one pass is removed once",
			[](EntityManager& manager, Journal& journal) {
				ScriptedEntity* a;
				ScriptedEntity* b;
				AddPair(manager, journal, a, b);
				// b is made non-collidable so no collide entries appear. The three removal
				// requests for a end in one remove and one delete.
				b->SetCollidable(false);
				a->mOnSimulate = [&manager, a]() { manager.RemoveEntity(a); manager.RemoveEntity(a); };
				b->mOnSimulate = [&manager, a]() { manager.RemoveEntity(a); };
				manager.Simulate();
			},
			{ "a.simulate", "b.simulate", "a.remove", "a.delete" } },
		{ "an entity added during the simulate pass is simulated and collision-tested in that step",
			[](EntityManager& manager, Journal& journal) {
				ScriptedEntity* a;
				ScriptedEntity* b;
				AddPair(manager, journal, a, b);
				b->SetCollidable(false);
				// c is added while a's simulate runs, so its add is logged at once. It is
				// simulated after b and, being the only other collidable entity, collides with a.
				a->mOnSimulate = [&manager, &journal]() {
					ScriptedEntity* c = new ScriptedEntity("c", journal);
					c->AddBoundingSphere(Vector3(), 1.0f);
					manager.AddEntity(c);
				};
				manager.Simulate();
			},
			{ "a.simulate", "c.add", "b.simulate", "c.simulate", "a.collide:c", "c.collide:a" } },
		{ "an entity added during the update pass is updated in that frame",
			[](EntityManager& manager, Journal& journal) {
				ScriptedEntity* a;
				ScriptedEntity* b;
				AddPair(manager, journal, a, b);
				// b's update adds c, and the same Update still reaches c after b.
				b->mOnUpdate = [&manager, &journal]() { manager.AddEntity(new ScriptedEntity("c", journal)); };
				manager.Update(0.016f);
			},
			{ "a.update", "b.update", "c.add", "c.update" } },
		{ "RemoveEntities during the update pass waits for its end",
			[](EntityManager& manager, Journal& journal) {
				ScriptedEntity* a;
				ScriptedEntity* b;
				AddPair(manager, journal, a, b);
				a->mOnUpdate = [&manager, &journal]() {
					// Inside Update this only marks a and b: both are still held when the count is
					// logged, and b still updates before they go.
					manager.RemoveEntities("Scripted");
					journal.push_back(std::to_string(manager.GetAllEntities().size()) + " still held");
				};
				manager.Update(0.016f);
			},
			// The flush walks the pending set by address; a and b were allocated in that order here, but the
			// expectation below is sorted to stay independent of the allocator.
			{ "a.update", "2 still held", "b.update", "sorted:a.remove,a.delete,b.remove,b.delete" } },
		{ "an OnRemove that removes another pending entity at once removes it once",
			[](EntityManager& manager, Journal& journal) {
				ScriptedEntity* a;
				ScriptedEntity* b;
				AddPair(manager, journal, a, b);
				// Each OnRemove asks for the other's removal while ClearEntities is already taking
				// both. Each must still be removed and deleted once.
				a->mOnRemove = [&manager, b]() { manager.RemoveEntity(b); };
				b->mOnRemove = [&manager, a]() { manager.RemoveEntity(a); };
				manager.ClearEntities();
				journal.push_back(std::to_string(manager.GetAllEntities().size()) + " held");
			},
			{ "sorted:a.remove,a.delete,b.remove,b.delete", "0 held" } },
		{ "an OnRemove that clears the manager during a flush removes every entity once",
			[](EntityManager& manager, Journal& journal) {
				ScriptedEntity* a;
				ScriptedEntity* b;
				AddPair(manager, journal, a, b);
				ScriptedEntity* c = new ScriptedEntity("c", journal);
				manager.AddEntity(c);
				journal.clear();
				// All three hooks clear again during the outer ClearEntities. Run lets each hook
				// clear only once, and each entity must still be removed and deleted once.
				a->mOnRemove = [&manager]() { manager.ClearEntities(); };
				b->mOnRemove = [&manager]() { manager.ClearEntities(); };
				c->mOnRemove = [&manager]() { manager.ClearEntities(); };
				manager.ClearEntities();
				journal.push_back(std::to_string(manager.GetAllEntities().size()) + " held");
			},
			{ "sorted:a.remove,a.delete,b.remove,b.delete,c.remove,c.delete", "0 held" } },
	};

	for (const RemovalCase& entry : cases)
	{
		// Declared outside the manager's scope, so entities deleted when the manager is destroyed
		// still log into a live vector.
		Journal journal;
		Journal seen;
		{
			EntityManager manager;
			entry.run(manager, journal);
			// Copied before the manager goes out of scope, so entities still held at the end of a
			// case are left out of the comparison.
			seen = journal;
		}

		// Entries named "sorted:" stand for a run of removes and deletes whose order depends on addresses (the
		// flush walks the pending set by address) or on nesting: each entity must be removed once and deleted
		// once, its delete after its remove.
		Journal actual;
		// Position in seen; plain entries advance it by one, a group by its size.
		size_t index = 0;
		for (const std::string& expected : entry.expected)
		{
			// A plain entry is taken one for one; a short journal yields "<missing>" so the final
			// comparison fails there.
			if (0 != expected.compare(0, 7, "sorted:"))
			{
				actual.push_back(index < seen.size() ? seen[index] : "<missing>");
				++index;
				continue;
			}

			std::vector<std::string> wanted;
			const std::string list = expected.substr(7);
			// Splits on commas: "a.remove,a.delete" gives a.remove then a.delete. When find
			// returns npos the last piece runs to the list's end.
			for (size_t start = 0; start < list.size();)
			{
				const size_t comma = list.find(',', start);
				wanted.push_back(list.substr(start, comma - start));
				start = (std::string::npos == comma) ? list.size() : comma + 1;
			}
			// Takes as many seen entries as the group names, clamped to the journal's end, so a
			// short journal gives a short group that fails the sorted comparison.
			std::vector<std::string> got(seen.begin() + std::min(index, seen.size()),
				seen.begin() + std::min(index + wanted.size(), seen.size()));
			for (size_t position = 0; position < got.size(); ++position)
			{
				const std::string owner = got[position].substr(0, got[position].find('.'));
				// For each delete, its owner's remove must appear earlier in the group. find over
				// that prefix returns the prefix end when it is absent.
				if (owner + ".delete" == got[position])
				{
					EXPECT_NE(got.begin() + position, std::find(got.begin(), got.begin() + position, owner + ".remove"))
						<< entry.name << ": " << owner << " deleted before its removal";
				}
			}
			std::sort(got.begin(), got.end());
			std::sort(wanted.begin(), wanted.end());
			// A matching group is replaced by its own expected text so the whole-journal
			// comparison below succeeds.
			actual.push_back(got == wanted ? expected : "sorted mismatch");
			index += wanted.size();
		}
		// Entries past the expected ones are marked unexpected, which makes the comparison fail.
		for (; index < seen.size(); ++index)
		{
			actual.push_back("unexpected:" + seen[index]);
		}
		EXPECT_EQ(entry.expected, actual) << entry.name;
	}
}

TEST(EntityManagerTest, AddingReportsNullAndAlreadyManagedEntities)
{
	ReportRecorder recorder;
	EntityManager first;
	EntityManager second;
	Journal journal;
	ScriptedEntity entity("e", journal);
	// The null pointer is reported and ignored. Adding the entity again, to the same manager or
	// another, is reported and leaves it with first.
	first.AddEntity(static_cast<Entity*>(nullptr));
	first.AddEntity(entity);
	first.AddEntity(entity);
	second.AddEntity(entity);
	const Journal expected = {
		"qvExternalError: Invalid entity was added to EntityManager...",
		"qvExternalError: Cannot add this entity to an entity manager, it is already being managed.",
		"qvExternalError: Cannot add this entity to an entity manager, it is already being managed.",
	};
	EXPECT_EQ(expected, recorder.Messages());
	EXPECT_EQ(1u, first.GetAllEntities().size());
	EXPECT_EQ(&first, entity.GetEntityManager());

	first.ClearEntities();
	EXPECT_EQ(nullptr, entity.GetEntityManager()) << "an entity added by reference is let go, not deleted";
	EXPECT_EQ((Journal{ "e.add", "e.remove" }), journal);
}

TEST(EntityManagerTest, TypeListsFollowTheEntityAndUnknownTypesAnswerEmpty)
{
	EntityManager manager;
	Journal journal;
	ScriptedEntity cannon("cannon", journal, "Cannon");
	ScriptedEntity rocket("rocket", journal, "RocketEntity");
	manager.AddEntity(cannon);
	manager.AddEntity(rocket);

	EXPECT_EQ(EntityManager::EntityList{ &cannon }, manager.GetEntitiesByType("Cannon"));
	// rocket joins the Cannon list at its end.
	rocket.AddEntityType("Cannon");
	EXPECT_EQ((EntityManager::EntityList{ &cannon, &rocket }), manager.GetEntitiesByType("Cannon"));
	cannon.AddEntityType("Hazard");
	EXPECT_EQ((EntityManager::EntityList{ &rocket, &cannon }), manager.GetEntitiesByType("Cannon"))
		<< "an entity that keeps a type name moves to the end of its list";
	rocket.RemoveEntityType("Cannon");
	EXPECT_EQ(EntityManager::EntityList{ &cannon }, manager.GetEntitiesByType("Cannon"));

	// A type name no entity has removes nothing and leaves both held.
	manager.RemoveEntities("NoSuchType");
	EXPECT_EQ(2u, manager.GetAllEntities().size());
	EXPECT_TRUE(manager.GetEntitiesByType("NoSuchType").empty());
	EXPECT_TRUE(manager.GetEntitiesByType("NeverAsked").empty());

	// Only rocket carries RocketEntity, so cannon is the one left.
	manager.RemoveEntities("RocketEntity");
	EXPECT_EQ(EntityManager::EntityList{ &cannon }, manager.GetAllEntities());
	// The stack entities are destroyed before the manager, so they are let go here first.
	manager.ClearEntities();
}

TEST(EntityManagerTest, QueriesReturnCollidableEntitiesInCandidateOrder)
{
	EntityManager manager;
	Journal journal;
	ScriptedEntity near("near", journal, "Mine");
	ScriptedEntity far("far", journal, "Mine");
	ScriptedEntity other("other", journal, "Barrel");
	near.AddBoundingSphere(Vector3(), 1.0f);
	far.AddBoundingBox(Vector3(), 2.0f, 2.0f, 2.0f);
	far.SetTransform(Matrix4::CreateTranslation(5.0f, 0.0f, 0.0f));
	other.AddBoundingSphere(Vector3(), 1.0f);
	manager.AddEntity(near);
	manager.AddEntity(far);
	manager.AddEntity(other);

	// The point 0.5 on X lies inside both unit spheres at the origin but not in far's box, which
	// spans 4 to 6. Results follow add order.
	EXPECT_EQ((EntityManager::EntityList{ &near, &other }), manager.GetEntitiesAt(Vector3(0.5f, 0.0f, 0.0f), AnyEntityType, false));
	EXPECT_EQ(EntityManager::EntityList{ &near }, manager.GetEntitiesAt(Vector3(0.5f, 0.0f, 0.0f), "Mine", true));
	EXPECT_TRUE(manager.GetEntitiesAt(Vector3(), "Unknown", false).empty());
	// A radius-2 sphere at 2.5 spans 0.5 to 4.5, reaching near's sphere (edge at 1) and far's box
	// (from 4).
	EXPECT_EQ((EntityManager::EntityList{ &near, &far }), manager.GetEntitiesWithin(Vector3(2.5f, 0.0f, 0.0f), 2.0f, "Mine", true));
	// A 2-wide box at 3 spans 2 to 4, only touching far's box at 4 and clear of both spheres,
	// whose edge is at 1.
	EXPECT_EQ(EntityManager::EntityList{ &far }, manager.GetEntitiesWithin(Vector3(3.0f, 0.0f, 0.0f), 2.0f, 2.0f, 2.0f, AnyEntityType, true));

	// The non-collidable entity drops out of the query although its sphere is kept.
	near.SetCollidable(false);
	EXPECT_EQ(EntityManager::EntityList{ &other }, manager.GetEntitiesAt(Vector3(0.5f, 0.0f, 0.0f), AnyEntityType, false));
	manager.ClearEntities();
}

TEST(EntityManagerTest, CollisionPassTellsEachOverlappingPairOnceEarlierEntityFirst)
{
	EntityManager manager;
	Journal journal;
	ScriptedEntity first("first", journal);
	ScriptedEntity second("second", journal);
	ScriptedEntity apart("apart", journal);
	ScriptedEntity inactive("inactive", journal);
	first.AddBoundingSphere(Vector3(), 1.0f);
	second.AddBoundingSphere(Vector3(), 1.0f);
	apart.AddBoundingSphere(Vector3(), 1.0f);
	apart.SetTransform(Matrix4::CreateTranslation(10.0f, 0.0f, 0.0f));
	inactive.AddBoundingSphere(Vector3(), 1.0f);
	inactive.SetActive(false);
	manager.AddEntity(first);
	manager.AddEntity(second);
	manager.AddEntity(apart);
	manager.AddEntity(inactive);
	journal.clear();

	manager.Simulate();
	// Pairs are told in add order, the earlier entity first. apart, at x=10, overlaps no one.
	const Journal expected = {
		"first.simulate",
		"second.simulate",
		"apart.simulate",
		"first.collide:second",
		"second.collide:first",
		"first.collide:inactive",
		"inactive.collide:first",
		"second.collide:inactive",
		"inactive.collide:second",
	};
	EXPECT_EQ(expected, journal) << "an inactive entity is not simulated but still collides";
	manager.ClearEntities();
}
