/*
 * Tests Entity on its own: its defaults and type-name list, the behaviour stack with its hooks and
 * deferred deletion, and how Simulate, Update and Render drive behaviours and overrides. It also
 * covers active-state hooks and collision tests against bounding volumes. JournalBehavior and
 * JournalEntity log each hook into a shared vector so the tests compare call orders. A behaviour
 * can pop itself inside simulate or render to show that it stays alive until the entity deletes it
 * later.
 */
#include "actorium/game_entity.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Actorium::Game::Entity;
using Actorium::Game::EntityBehaviorInterface;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	// Writes every hook call as "<name>.<hook>" into a shared journal; its destructor writes "<name>.delete".
	class JournalBehavior : public EntityBehaviorInterface
	{
	public:
		JournalBehavior(Entity& entity, const std::string& name, std::vector<std::string>& journal) :
			EntityBehaviorInterface(entity), mName(name), mJournal(journal) {}
		~JournalBehavior(void) override { mJournal.push_back(mName + ".delete"); }

		void OnAdd(void) override { mJournal.push_back(mName + ".add"); }
		void OnRemove(void) override { mJournal.push_back(mName + ".remove"); }
		void OnPause(void) override { mJournal.push_back(mName + ".pause"); }
		void OnResume(void) override { mJournal.push_back(mName + ".resume"); }
		void OnSimulate(void) override
		{
			mJournal.push_back(mName + ".simulate");
			// Logging after the pop shows the object is still usable inside its own hook: the pop
			// runs OnRemove and resumes the one below, but deletion waits.
			if (true == mPopSelfOnSimulate)
			{
				GetEntity().PopBehavior(this);
				mJournal.push_back(mName + ".still-alive");
			}
		}
		void OnUpdate(float) override { mJournal.push_back(mName + ".update"); }
		void OnRender(void) override
		{
			mJournal.push_back(mName + ".render");
			if (true == mPopSelfOnRender)
			{
				GetEntity().PopBehavior(this);
			}
		}
		void OnCollide(Entity&) override { mJournal.push_back(mName + ".collide"); }

		// Set by a test to make the next simulate or render pop this behaviour.
		bool mPopSelfOnSimulate = false;
		bool mPopSelfOnRender = false;

	private:
		std::string mName;
		std::vector<std::string>& mJournal;
	};

	class JournalEntity : public Entity
	{
	public:
		explicit JournalEntity(std::vector<std::string>& journal) :
			Entity("JournalEntity"), mJournal(journal) {}
		void OnSimulate(void) override { mJournal.push_back("entity.simulate"); }
		void OnUpdate(float) override { mJournal.push_back("entity.update"); }
		void OnRender(void) override { mJournal.push_back("entity.render"); }
		// Logs whether IsActive already reads the new state when the hook runs.
		void OnActivate(void) override { mJournal.push_back(IsActive() ? "activate-seen-active" : "activate-seen-inactive"); }
		void OnDeactivate(void) override { mJournal.push_back(IsActive() ? "deactivate-seen-active" : "deactivate-seen-inactive"); }

	private:
		std::vector<std::string>& mJournal;
	};
}

TEST(EntityTest, NewEntityIsActiveVisibleNotCollidableWithIdentityAndOneType)
{
	Entity entity("ExplosionEntity");
	EXPECT_TRUE(entity.IsActive());
	EXPECT_TRUE(entity.IsVisible());
	EXPECT_FALSE(entity.IsCollidable());
	EXPECT_EQ(Matrix4::Identity, entity.GetTransform());
	EXPECT_EQ(std::list<std::string>{ "ExplosionEntity" }, entity.GetEntityTypes());
	EXPECT_EQ(nullptr, entity.GetEntityManager());
	EXPECT_EQ(nullptr, entity.GetActiveBehavior());

	EXPECT_TRUE(entity.IsEntityOfType("ExplosionEntity"));
	EXPECT_FALSE(entity.IsEntityOfType("Explosion"));
	// A duplicate name is appended, and the removal below drops both copies, leaving the entity
	// with no type at all.
	entity.AddEntityType("ExplosionEntity");
	EXPECT_EQ(2u, entity.GetEntityTypes().size()) << "a repeated type name is listed twice";
	entity.RemoveEntityType("ExplosionEntity");
	EXPECT_TRUE(entity.GetEntityTypes().empty()) << "removal takes every equal entry";
}

TEST(EntityTest, BehaviourStackHookOrder)
{
	std::vector<std::string> journal;
	{
		JournalEntity entity(journal);
		entity.PushBehavior(new JournalBehavior(entity, "bottom", journal));
		entity.PushBehavior(new JournalBehavior(entity, "middle", journal));
		entity.PushBehavior(new JournalBehavior(entity, "top", journal));
		// Popping all goes top down, resuming each lower behaviour just before removing it.
		entity.PopAllBehaviors();
		EXPECT_EQ(nullptr, entity.GetActiveBehavior());
		const std::vector<std::string> expected = {
			"bottom.add",
			"bottom.pause",
			"middle.add",
			"middle.pause",
			"top.add",
			"top.remove",
			"middle.resume",
			"middle.remove",
			"bottom.resume",
			"bottom.remove",
		};
		EXPECT_EQ(expected, journal) << "pushing onto an empty stack pauses nothing, popping the last resumes nothing";

		journal.clear();
		// The popped behaviours are only deleted at the end of this Simulate, after the entity's
		// own hook.
		entity.Simulate();
		const std::vector<std::string> deletions = { "entity.simulate", "bottom.delete", "middle.delete", "top.delete" };
		EXPECT_EQ(deletions, journal) << "popped behaviours go at the end of the next step, the last popped first";
	}
}

TEST(EntityTest, DriversRunTheTopBehaviourFirstAndSelfPoppedBehavioursLiveToTheEndOfTheCall)
{
	std::vector<std::string> journal;
	JournalEntity entity(journal);
	entity.PushBehavior(new JournalBehavior(entity, "under", journal));
	JournalBehavior* top = new JournalBehavior(entity, "top", journal);
	entity.PushBehavior(top);
	journal.clear();

	// Update and Render call the top behaviour before the entity's override; under is not called.
	entity.Update(0.016f);
	entity.Render();
	EXPECT_EQ((std::vector<std::string>{ "top.update", "entity.update", "top.render", "entity.render" }), journal);

	journal.clear();
	// The pop inside top's simulate removes it and resumes under at once. Yet top finishes its
	// hook and the entity simulates before top is deleted, and under is not simulated in this
	// step.
	top->mPopSelfOnSimulate = true;
	entity.Simulate();
	const std::vector<std::string> expected = {
		"top.simulate",
		"top.remove",
		"under.resume",
		"top.still-alive",
		"entity.simulate",
		"top.delete",
	};
	EXPECT_EQ(expected, journal);
}

TEST(EntityTest, BehaviourPoppedWhileRenderingWaitsForTheNextCollision)
{
	std::vector<std::string> journal;
	JournalEntity entity(journal);
	JournalBehavior* behavior = new JournalBehavior(entity, "b", journal);
	behavior->mPopSelfOnRender = true;
	entity.PushBehavior(behavior);
	journal.clear();

	// The pop runs OnRemove during Render, but the behaviour survives the call.
	entity.Render();
	EXPECT_EQ((std::vector<std::string>{ "b.render", "b.remove", "entity.render" }), journal) << "Render deletes nothing";

	journal.clear();
	Entity other("Other");
	// Calling the base OnCollide directly is enough to carry out the pending delete.
	entity.OnCollide(other);
	EXPECT_EQ((std::vector<std::string>{ "b.delete" }), journal);
}

TEST(EntityTest, PoppingReportsOnAnEmptyStackAndIgnoresABehaviourThatIsNotTheTop)
{
	ReportRecorder recorder;
	std::vector<std::string> journal;
	JournalEntity entity(journal);
	// The no-argument pop and a null pop on an empty stack give the same report.
	entity.PopBehavior();
	entity.PopBehavior(nullptr);
	EXPECT_EQ((std::vector<std::string>(2, "qvExternalError: There is no behavior to pop off.")), recorder.Messages());

	recorder.Clear();
	JournalBehavior* lower = new JournalBehavior(entity, "lower", journal);
	entity.PushBehavior(lower);
	entity.PushBehavior(new JournalBehavior(entity, "upper", journal));
	journal.clear();
	// Naming a behaviour that is not the top runs no hook and reports nothing.
	entity.PopBehavior(lower);
	EXPECT_TRUE(journal.empty());
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST(EntityTest, InactiveEntityNeitherSimulatesNorUpdatesButRendersAndHooksSeeTheOldState)
{
	std::vector<std::string> journal;
	JournalEntity entity(journal);
	// Repeating a value runs no hook; each real change runs one, and the hook sees the state from
	// before it.
	entity.SetActive(false);
	entity.SetActive(false);
	// Only Render reaches the entity while it is inactive.
	entity.Simulate();
	entity.Update(0.1f);
	entity.Render();
	entity.SetActive(true);
	entity.SetActive(true);
	const std::vector<std::string> expected = { "deactivate-seen-active", "entity.render", "activate-seen-inactive" };
	EXPECT_EQ(expected, journal);
}

TEST(EntityTest, VolumesFollowOnlyTheTranslationAndNeedTheCollidableFlag)
{
	Entity first("A");
	Entity second("B");
	first.AddBoundingSphere(Vector3(), 1.0f);
	second.AddBoundingSphere(Vector3(), 1.0f);
	EXPECT_TRUE(first.IsCollidable()) << "adding a volume makes the entity collidable";

	// Two unit spheres 2 apart only touch and do not collide; at 1.99 they overlap, from either
	// side.
	second.SetTransform(Matrix4::CreateTranslation(2.0f, 0.0f, 0.0f));
	EXPECT_FALSE(first.CheckCollisionWith(second));
	second.SetTransform(Matrix4::CreateTranslation(1.99f, 0.0f, 0.0f));
	EXPECT_TRUE(first.CheckCollisionWith(second));
	EXPECT_TRUE(second.CheckCollisionWith(first));

	second.SetCollidable(false);
	EXPECT_FALSE(first.CheckCollisionWith(second));
	EXPECT_FALSE(second.ContainsPoint(Vector3(1.99f, 0.0f, 0.0f))) << "the volumes are held but every test fails";
	EXPECT_TRUE(second.HasBoundingVolumes());

	// A box offset along X stays axis-aligned when the entity turns a quarter round Y.
	Entity box("Box");
	box.AddBoundingBox(Vector3(3.0f, 0.0f, 0.0f), 1.0f, 1.0f, 1.0f);
	Matrix4 turned = Matrix4::CreateRotationY(1.5707964f);
	turned.SetPosition(10.0f, 0.0f, 0.0f);
	box.SetTransform(turned);
	// The centre lands at 10 + 3 = 13 on X, the offset added to the translation without turning. A
	// turned offset would sit at (10, 0, -3), which the next line shows is empty.
	EXPECT_TRUE(box.ContainsPoint(Vector3(13.4f, 0.4f, 0.4f)));
	EXPECT_FALSE(box.ContainsPoint(Vector3(10.0f, 0.0f, -3.0f)));
	// A sphere of radius 0.6 at 14 reaches the box face at 13.5.
	EXPECT_TRUE(box.CheckCollisionWith(Vector3(14.0f, 0.0f, 0.0f), 0.6f));
	// The tested box spans 11.5 to 12.5 and meets the entity's box at 12.5.
	EXPECT_TRUE(box.CheckCollisionWith(Vector3(12.0f, 0.0f, 0.0f), 1.0f, 1.0f, 1.0f)) << "touching boxes intersect";

	// The volumes go but the collidable flag stays, so tests fail only for want of a volume.
	box.ClearBoundingVolumes();
	EXPECT_TRUE(box.IsCollidable()) << "clearing keeps the flag";
	EXPECT_FALSE(box.ContainsPoint(Vector3(13.0f, 0.0f, 0.0f)));
}
