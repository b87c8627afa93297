/*
 * Tests the entity behaviour stack by pushing behaviours onto a CountingEntity, stepping it, and
 * then checking when each behaviour pops, where the entity ends up, and which reports appear.
 * CountingEntity counts SetTransform calls and can step until its stack is empty. CountingBehavior
 * sits under the behaviour being tested and counts the steps it receives, which shows the step on
 * which the one above it popped. ReportRecorder captures the framework's error messages while it
 * is alive.
 */
#include "actorium/behaviors/ak_delay_behavior.h"
#include "actorium/behaviors/ak_flicker_for_behavior.h"
#include "actorium/behaviors/ak_kill_behavior.h"
#include "actorium/behaviors/ak_play_sound_behavior.h"
#include "actorium/behaviors/ak_translate_behavior.h"
#include "actorium/behaviors/ak_translate_for_behavior.h"
#include "actorium/behaviors/ak_translate_to_behavior.h"
#include "actorium/behaviors/ak_translate_tween_behavior.h"
#include "actorium/game_entity.h"
#include "actorium/game_entity_manager.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Actorium::Behaviors;
using Actorium::Game::Entity;
using Quorvel::Game::GameTimer;
using Quorvel::Math::InterpolationMode;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	// Counts the transforms handed to it; each Step() is one fixed step of 10 ms.
	class CountingEntity : public Entity
	{
	public:
		CountingEntity(void) :
			Entity("CountingEntity") {}
		void SetTransform(const Matrix4& transform) override
		{
			// Every transform set is counted, including ones the test sets itself, so a test sets
			// up first and then resets the count.
			++mTransformCount;
			Entity::SetTransform(transform);
		}
		Vector3 Position(void) const { return GetTransform().GetPosition(); }
		// Steps until the stack is empty or the limit; the number of steps taken.
		int StepUntilIdle(int limit)
		{
			int steps = 0;
			// The limit stops the loop when a behaviour never pops.
			while (nullptr != GetActiveBehavior() && steps < limit)
			{
				Simulate();
				++steps;
			}
			return steps;
		}
		int mTransformCount = 0;
	};

	// A test behaviour that stays on the stack and counts the steps it is given.
	class CountingBehavior : public Actorium::Game::EntityBehaviorInterface
	{
	public:
		CountingBehavior(Entity& entity, int& steps) :
			EntityBehaviorInterface(entity), mSteps(steps) {}
		// It never pops itself, so its count rises only on the steps when nothing covers it.
		void OnSimulate(void) override { ++mSteps; }
		int& mSteps;
	};
}

TEST(BehaviorsTest, DelaysPopOnTheStepTheirTimeRunsOutTable)
{
	const struct
	{
		uint32_t milliseconds;
		int steps;
	} cases[] = { { 0, 1 }, { 5, 1 }, { 10, 1 }, { 11, 2 }, { 100, 10 }, { 105, 11 } };
	for (const auto& entry : cases)
	{
		CountingEntity entity;
		int below = 0;
		entity.PushBehavior(new CountingBehavior(entity, below));
		entity.PushBehavior(new DelayBehavior(entity, GameTimer(entry.milliseconds)));
		int steps = 0;
		while (0 == below && steps < 100)
		{
			entity.Simulate();
			++steps;
		}
		EXPECT_EQ(entry.steps + 1, steps) << entry.milliseconds << " ms: the behaviour below runs on the step after the pop";
	}
}

TEST(BehaviorsTest, FlickerTogglesEveryIntervalThenSettles)
{
	CountingEntity entity;
	entity.SetVisible(true);
	// A 50 ms interval is 5 steps and a 200 ms length is 20 steps; false is the visibility to
	// settle on once done.
	entity.PushBehavior(new FlickerForBehavior(entity, GameTimer(50), GameTimer(200), false));
	std::vector<int> toggles;
	bool visible = true;
	for (int step = 1; step <= 20; ++step)
	{
		entity.Simulate();
		// Step 20 is left out because the change seen there is the settle at the end rather than a
		// toggle.
		if (visible != entity.IsVisible() && step < 20)
		{
			toggles.push_back(step);
		}
		visible = entity.IsVisible();
	}
	EXPECT_EQ((std::vector<int>{ 5, 10, 15 }), toggles);
	EXPECT_EQ(nullptr, entity.GetActiveBehavior()) << "popped on step 20 (after its toggle there)";
	EXPECT_FALSE(entity.IsVisible()) << "the visibility when done";

	CountingEntity early;
	// Here the last argument is true, so the entity settles visible when the behaviour leaves the
	// stack.
	early.PushBehavior(new FlickerForBehavior(early, GameTimer(0), GameTimer(1000), true));
	early.Simulate();
	EXPECT_FALSE(early.IsVisible()) << "an interval of 0 toggles every step";
	early.PopBehavior();
	EXPECT_TRUE(early.IsVisible()) << "popped by someone else, it still settles";
}

TEST(BehaviorsTest, TranslationsMoveByTheStepAndLandExactly)
{
	CountingEntity constant;
	// The velocity is per second: 50 steps of 10 ms make half a second, so (1, 0, -2) moves the
	// entity to (0.5, 0, -1).
	constant.PushBehavior(new TranslateBehavior(constant, Vector3(1.0f, 0.0f, -2.0f)));
	for (int step = 0; step < 50; ++step)
	{
		constant.Simulate();
	}
	EXPECT_EQ(Vector3(0.5f, 0.0f, -1.0f), constant.Position());
	EXPECT_EQ(50, constant.mTransformCount);
	EXPECT_NE(nullptr, constant.GetActiveBehavior()) << "it never ends";

	CountingEntity timed;
	// Moving at 10 units per second for 30 ms means three steps of 0.1 each, ending at y = 0.3.
	timed.PushBehavior(new TranslateForBehavior(timed, Vector3(0.0f, 10.0f, 0.0f), GameTimer(30)));
	EXPECT_EQ(3, timed.StepUntilIdle(100));
	EXPECT_EQ(Vector3(0.0f, 0.3f, 0.0f), timed.Position());
	CountingEntity zero;
	zero.PushBehavior(new TranslateForBehavior(zero, Vector3(0.0f, 10.0f, 0.0f), GameTimer(0)));
	EXPECT_EQ(1, zero.StepUntilIdle(100));
	EXPECT_EQ(Vector3(0.0f, 0.1f, 0.0f), zero.Position()) << "always at least one step";

	CountingEntity toward;
	// A speed of 90 gives 0.9 units per step along the unit direction (0.6, 0.8) toward (3, 4), so
	// one step reaches (0.54, 0.72).
	toward.PushBehavior(new TranslateToBehavior(toward, Vector3(3.0f, 4.0f, 0.0f), 90.0f));
	toward.Simulate();
	EXPECT_EQ(Vector3(0.54f, 0.72f, 0.0f), toward.Position()) << "0.9 along the way per step";
	// The first step was taken above, so these five bring the total to six, and the sixth lands on
	// the point 5 units away.
	EXPECT_EQ(5, toward.StepUntilIdle(100)) << "5 units at 0.9 per step: the sixth step lands";
	EXPECT_EQ(3.0f, toward.Position().x) << "exactly on the target";
	EXPECT_EQ(4.0f, toward.Position().y);

	CountingEntity there;
	there.SetTransform(Matrix4::CreateTranslation(1.0f, 2.0f, 3.0f));
	there.mTransformCount = 0;
	there.PushBehavior(new TranslateToBehavior(there, Vector3(1.0f, 2.0f, 3.0f), 0.1f));
	EXPECT_EQ(1, there.StepUntilIdle(100));
	EXPECT_EQ(1, there.mTransformCount) << "already there: snaps, pops and hands over the transform once";

	ReportRecorder recorder;
	CountingEntity slow;
	// The behaviour is only constructed, never pushed; the constructor alone makes the report.
	TranslateToBehavior tooSlow(slow, Vector3(), 0.09f);
	EXPECT_EQ((std::vector<std::string>{ "qvExternalError: Invalid movement speed for TranslateToBehavior. Must be > 0.1" }),
		recorder.Messages());
}

TEST(BehaviorsTest, TweensEaseToTheTargetAndResumeFromWhereTheEntityIs)
{
	CountingEntity linear;
	linear.SetTransform(Matrix4::CreateTranslation(0.0f, 0.0f, 0.0f));
	linear.PushBehavior(new TranslateTweenBehavior(linear, Vector3(10.0f, 0.0f, 0.0f), GameTimer(100), InterpolationMode(0)));
	for (int step = 1; step <= 10; ++step)
	{
		linear.Simulate();
		EXPECT_NEAR(static_cast<float>(step), linear.Position().x, 1e-5f) << "a tenth of the way each step, step " << step;
	}
	EXPECT_EQ(10.0f, linear.Position().x) << "exactly on the target";
	EXPECT_EQ(nullptr, linear.GetActiveBehavior());

	CountingEntity instant;
	// A zero-length tween reaches its target in a single step without dividing by its duration.
	instant.PushBehavior(new TranslateTweenBehavior(instant, Vector3(0.0f, 5.0f, 0.0f), GameTimer(0), InterpolationMode(3)));
	ReportRecorder recorder;
	EXPECT_EQ(1, instant.StepUntilIdle(10));
	EXPECT_EQ(Vector3(0.0f, 5.0f, 0.0f), instant.Position());
	EXPECT_TRUE(recorder.Messages().empty()) << "no division by the zero duration";

	// Paused halfway by a delay while something else moves the entity: it goes on from there.
	CountingEntity paused;
	paused.PushBehavior(new TranslateTweenBehavior(paused, Vector3(10.0f, 0.0f, 0.0f), GameTimer(100), InterpolationMode(0)));
	for (int step = 0; step < 5; ++step)
	{
		paused.Simulate();
	}
	// The 10 ms delay covers the tween for exactly one step, during which the test moves the
	// entity back to the origin.
	paused.PushBehavior(new DelayBehavior(paused, GameTimer(10)));
	paused.SetTransform(Matrix4::CreateTranslation(0.0f, 0.0f, 0.0f));
	paused.Simulate();
	EXPECT_EQ(Vector3(), paused.Position());
	paused.Simulate();
	// After five steps the tween stood at t = 0.5 and now steps to t = 0.6; blending from the
	// origin toward 10 gives 6.
	EXPECT_NEAR(6.0f, paused.Position().x, 1e-5f) << "the timer went on where it stood (t = 0.6), from where the entity is";
	// The remaining four steps take t from 0.6 to 1 and end exactly on the target.
	EXPECT_EQ(4, paused.StepUntilIdle(10));
	EXPECT_EQ(10.0f, paused.Position().x);
}

TEST(BehaviorsTest, SoundsPlayOnTheirFirstStepOrWhenUncovered)
{
	ReportRecorder recorder;
	// No table is loaded, so this report is the evidence that the sound was played.
	const std::string played = "qvExternalError: No audio table with name \"table\" exists, was it loaded or misspelled?";
	CountingEntity direct;
	direct.PushBehavior(new PlaySoundBehavior(direct, "table", "event"));
	EXPECT_TRUE(recorder.Messages().empty());
	direct.Simulate();
	EXPECT_EQ((std::vector<std::string>{ played }), recorder.Messages()) << "played (into the missing table) on the first step";
	EXPECT_EQ(nullptr, direct.GetActiveBehavior()) << "and popped, though nothing could play";

	recorder.Clear();
	CountingEntity delayed;
	delayed.PushBehavior(new PlaySoundBehavior(delayed, "table", "event"));
	// The 30 ms delay spans three steps, so the sound fires during the third step when the delay
	// pops and uncovers it.
	delayed.PushBehavior(new DelayBehavior(delayed, GameTimer(30)));
	delayed.Simulate();
	delayed.Simulate();
	EXPECT_TRUE(recorder.Messages().empty());
	delayed.Simulate();
	EXPECT_EQ((std::vector<std::string>{ played }), recorder.Messages()) << "inside the delay's pop";
	EXPECT_EQ(nullptr, delayed.GetActiveBehavior());
}

TEST(BehaviorsTest, KillRemovesTheEntityAtTheEndOfTheManagersPass)
{
	Actorium::Game::EntityManager manager;
	CountingEntity* doomed = new CountingEntity();
	manager.AddEntity(doomed);
	// The kill takes effect when the manager's Simulate pass ends, so the entity is gone straight
	// after that one call.
	doomed->PushBehavior(new KillBehavior(*doomed));
	EXPECT_EQ(1u, manager.GetAllEntities().size());
	manager.Simulate();
	EXPECT_TRUE(manager.GetAllEntities().empty());

	CountingEntity unmanaged;
	unmanaged.PushBehavior(new KillBehavior(unmanaged));
	unmanaged.Simulate();
	EXPECT_NE(nullptr, unmanaged.GetActiveBehavior()) << "outside a manager nothing happens, and it stays";
}
