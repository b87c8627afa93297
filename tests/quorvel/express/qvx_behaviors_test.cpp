/*
 * Cases for the entity behaviour stack: delays, kill, flicker, fade, screen shake, tweens,
 * goal-seeking and steady motions, and one-shot sounds and animations. Most cases use the
 * fixture's ProbeEntity, registered with its EntityManager, and advance it one step at a time,
 * with IsOnTop telling when a behaviour has popped. The probe and MarkerBehavior append to the
 * shared theCalls list, cleared in SetUp, so a case can compare the exact order of resume,
 * simulate and remove calls. ReportRecorder stands in for effects that leave no other trace, such
 * as a sound playing. The expected values assume a 10 ms step.
 */
#include "quorvel/express/behaviors/qvx_effect_behaviors.h"
#include "quorvel/express/behaviors/qvx_rotate_behaviors.h"
#include "quorvel/express/behaviors/qvx_scale_behaviors.h"
#include "quorvel/express/behaviors/qvx_timing_behaviors.h"
#include "quorvel/express/behaviors/qvx_translate_behaviors.h"

#include "support/report_recorder.h"

#include "quorvel/game/qv_entity_manager.h"
#include "quorvel/graphics/qv_animated_sprite.h"
#include "quorvel/graphics/qv_camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace QuorvelExpress::Behaviors;
using Quorvel::Game::Entity;
using Quorvel::Game::EntityBehaviorInterface;
using Quorvel::Game::EntityManager;
using Quorvel::Game::GameTimer;
using Quorvel::Math::InterpolationMode;
using Quorvel::Math::Vector2;

namespace
{
	// Global so that callbacks with no path back to the case, such as the entity's OnRemove, can
	// still be observed.
	std::vector<std::string> theCalls;

	// Entity type "probe" is what GetEntitiesByType looks up to see whether the kill removed it.
	class ProbeEntity : public Entity
	{
	public:
		ProbeEntity(void) :
			Entity("probe") {}
		virtual ~ProbeEntity(void) {}

	protected:
		// Logged so a case can see when the manager removed the entity, relative to the
		// behaviours' own removal.
		virtual void OnRemove(void) override { theCalls.push_back("entity removed"); }
	};

	// Marks where in the stack a script is: says when it resumes and when it is removed.
	class MarkerBehavior : public EntityBehaviorInterface
	{
	public:
		MarkerBehavior(Entity& entity, const std::string& name) :
			EntityBehaviorInterface(entity), mName(name) {}
		virtual void OnResume(void) override { theCalls.push_back(mName + " resume"); }
		virtual void OnRemove(void) override { theCalls.push_back(mName + " remove"); }
		virtual void OnSimulate(void) override { theCalls.push_back(mName + " simulate"); }

	private:
		std::string mName;
	};

	// The behaviour on top of the entity's stack, or null: whether a behaviour is still running.
	bool IsOnTop(ProbeEntity& entity, EntityBehaviorInterface* behavior)
	{
		// Compares only the pointer and never dereferences behavior.
		return entity.GetActiveBehavior() == behavior;
	}

	class BehaviorTest : public ::testing::Test
	{
	protected:
		void SetUp(void) override
		{
			theCalls.clear();
			// The entity is registered by reference, so a kill behaviour has a manager to remove
			// it from.
			mManager.AddEntity(mEntity);
		}
		void TearDown(void) override
		{
			mEntity.ClearBehaviors();
			mManager.ClearEntities();
		}

		// One fixed step of the game timer.
		void Step(void) { mManager.Simulate(); }

		EntityManager mManager;
		ProbeEntity mEntity;
	};
}

TEST_F(BehaviorTest, DelayPopsOnTheStepThatEndsItsTime)
{
	struct Case
	{
		uint32_t milliseconds;
		int popStep;
	};
	// With 10 ms steps, 25 ms needs three (10, 20, 30); 0 and 10 ms pop on the first and 30 ms on
	// the third. The step < 100 bound stops the loop if a delay never pops.
	for (const Case& test : { Case{ 25, 3 }, Case{ 0, 1 }, Case{ 10, 1 }, Case{ 30, 3 } })
	{
		// Each case's delay pops before the next is pushed, so the stack holds one delay at a
		// time.
		DelayBehavior* delay = new DelayBehavior(mEntity, GameTimer(test.milliseconds));
		mEntity.PushBehavior(delay);
		int step = 0;
		while (true == IsOnTop(mEntity, delay) && step < 100)
		{
			Step();
			++step;
		}
		EXPECT_EQ(test.popStep, step) << test.milliseconds << " ms";
	}
}

TEST_F(BehaviorTest, StackRunsFromTheTopDownAndKillRemovesTheEntityAfterTheLastPop)
{
	//Bottom to top: kill, marker, delay 20 ms, delay 0 ms.
	mEntity.PushBehavior(new KillBehavior(mEntity));
	mEntity.PushBehavior(new MarkerBehavior(mEntity, "marker"));
	mEntity.PushBehavior(new DelayBehavior(mEntity, GameTimer(20)));
	mEntity.PushBehavior(new DelayBehavior(mEntity, GameTimer(0)));

	// One list of calls per step, so the expectation shows in which step each call happened.
	std::vector<std::vector<std::string>> stepCalls;
	for (int step = 0; step < 6; ++step)
	{
		theCalls.clear();
		Step();
		stepCalls.push_back(theCalls);
	}
	const std::vector<std::vector<std::string>> expected = {
		{}, //the zero delay pops
		{}, //the 20 ms delay: 10 left
		{ "marker resume" }, //the 20 ms delay pops: the marker below resumes at once
		{ "marker simulate" }, //the marker runs until someone pops it
		{ "marker simulate" },
		{ "marker simulate" },
	};
	EXPECT_EQ(expected, stepCalls);

	theCalls.clear();
	// Popping the marker leaves only the kill, which acts on the next step.
	mEntity.PopBehavior();
	Step();
	// The marker is removed before the entity, so the kill ran after the last pop.
	EXPECT_EQ((std::vector<std::string>{ "marker remove", "entity removed" }), theCalls);
	EXPECT_TRUE(mManager.GetEntitiesByType("probe").empty());
	EXPECT_EQ(nullptr, mEntity.GetActiveBehavior());

	//With no manager the kill only pops itself.
	ProbeEntity loose;
	// loose is in no manager, so the kill has nothing to remove it from.
	loose.PushBehavior(new KillBehavior(loose));
	loose.Simulate();
	EXPECT_EQ(nullptr, loose.GetActiveBehavior());
}

TEST_F(BehaviorTest, FlickerTogglesEveryIntervalAndEndsAtTheStoredVisibility)
{
	// Toggles every 30 ms for 100 ms, then sets visibility to the stored false.
	FlickerForBehavior* flicker = new FlickerForBehavior(mEntity, GameTimer(30), GameTimer(100), false);
	mEntity.PushBehavior(flicker);
	std::vector<int> flips;
	bool wasVisible = mEntity.IsVisible();
	int popStep = 0;
	// Stops at the step that pops the flicker, so its final visibility change is not counted as a
	// flip.
	for (int step = 1; step <= 12 && 0 == popStep; ++step)
	{
		Step();
		if (false == IsOnTop(mEntity, flicker))
		{
			popStep = step;
			break;
		}
		if (wasVisible != mEntity.IsVisible())
		{
			flips.push_back(step);
			wasVisible = mEntity.IsVisible();
		}
	}
	// Flips at 30, 60 and 90 ms, that is steps 3, 6 and 9.
	EXPECT_EQ((std::vector<int>{ 3, 6, 9 }), flips);
	EXPECT_EQ(10, popStep);
	EXPECT_FALSE(mEntity.IsVisible()) << "the end visibility, whatever the flips left";
}

TEST_F(BehaviorTest, FadeBlendsFromTheColourAtUncoveringAndSetsTheTargetExactly)
{
	using Quorvel::Graphics::Color;
	mEntity.SetColor(Color(0xFFFFFFFF));
	// 40 ms from white to black: red falls by a quarter per step, 0.75, 0.5, 0.25, 0.
	mEntity.PushBehavior(new FadeColorBehavior(mEntity, mEntity, Color(0xFF000000), GameTimer(40)));
	const float expected[4] = { 0.75f, 0.5f, 0.25f, 0.0f };
	for (float red : expected)
	{
		Step();
		EXPECT_FLOAT_EQ(red, mEntity.GetColor().GetRed());
	}
	EXPECT_EQ(0xFF000000u, mEntity.GetColor().GetColorARGB());
	EXPECT_EQ(nullptr, mEntity.GetActiveBehavior());

	//Covered by a delay while the colour changes: it starts from the colour it finds when uncovered.
	mEntity.PushBehavior(new FadeColorBehavior(mEntity, mEntity, Color(0xFFFFFFFF), GameTimer(20)));
	// The delay on top pops in step 1; the fade's first step is step 2, when its 10 of 20 ms gives
	// 0.5 + (1 - 0.5) × 0.5 = 0.75.
	mEntity.PushBehavior(new DelayBehavior(mEntity, GameTimer(10)));
	mEntity.SetColor(Color(1.0f, 0.5f, 0.5f, 0.5f));
	Step();
	Step();
	EXPECT_FLOAT_EQ(0.75f, mEntity.GetColor().GetRed()) << "halfway from 0.5, not from black";
}

TEST_F(BehaviorTest, ShakePlaysAtOnceWhenUncoveredInsideThePop)
{
	// The shake is covered by a 10 ms delay, so it can only start when that delay pops.
	mEntity.PushBehavior(new ShakeScreenBehavior(mEntity, Quorvel::Graphics::Camera::Medium, 0.0f));
	mEntity.PushBehavior(new DelayBehavior(mEntity, GameTimer(10)));
	EXPECT_FALSE(Quorvel::Graphics::GetActiveCamera().IsShaking());
	Step();
	EXPECT_TRUE(Quorvel::Graphics::GetActiveCamera().IsShaking()) << "fired inside the delay's pop";
	EXPECT_FLOAT_EQ(0.3f, Quorvel::Graphics::GetActiveCamera().GetShakeTimeLeft()) << "the medium level's own duration";
	EXPECT_EQ(nullptr, mEntity.GetActiveBehavior());
	// Stops the shake so the shared active camera starts still in later cases.
	Quorvel::Graphics::GetActiveCamera().Shake(Quorvel::Graphics::Camera::None);
}

//--------------------------------------------------------------------------------------------------------------------//

TEST_F(BehaviorTest, TweensGiveTheEasedValueAfterEachStepAndTheTargetOnTheLast)
{
	struct Case
	{
		const char* name;
		uint32_t milliseconds;
		InterpolationMode mode;
		std::vector<float> values; //after each step; the last step pops
	};
	// Linear 25 ms goes 10/25 = 0.4 per step, giving 40, 80, then 100 once 30 ms passes the end.
	// In-squared squares the fraction: 0.25² × 100 = 6.25, 0.5² × 100 = 25, 0.75² × 100 = 56.25.
	const Case cases[] = {
		{ "linear over 40 ms", 40, InterpolationMode::Linear, { 25.0f, 50.0f, 75.0f, 100.0f } },
		{ "linear over 25 ms", 25, InterpolationMode::Linear, { 40.0f, 80.0f, 100.0f } },
		{ "in-squared over 40 ms", 40, InterpolationMode::InSquared, { 6.25f, 25.0f, 56.25f, 100.0f } },
		{ "zero duration", 0, InterpolationMode::OutCubic, { 100.0f } },
	};
	for (const Case& test : cases)
	{
		//Rotation (a float), scale and position (vectors) follow the same curve.
		mEntity.SetRotation(0.0f);
		mEntity.SetScale(0.0f);
		mEntity.SetPosition(0.0f, 0.0f);
		RotateTweenBehavior* rotate = new RotateTweenBehavior(mEntity, 100.0f, GameTimer(test.milliseconds), test.mode);
		mEntity.PushBehavior(rotate);
		for (size_t step = 0; step < test.values.size(); ++step)
		{
			// ASSERT stops the case if the tween popped before its expected last value.
			ASSERT_TRUE(IsOnTop(mEntity, rotate)) << test.name << ", step " << step + 1;
			Step();
			EXPECT_FLOAT_EQ(test.values[step], mEntity.GetRotation()) << test.name << ", step " << step + 1;
		}
		EXPECT_FALSE(IsOnTop(mEntity, rotate)) << test.name;

		// Targets are chosen so y is a fixed multiple of x: scale y is twice x, and translate x is
		// negated with y at half.
		ScaleTweenBehavior* scale = new ScaleTweenBehavior(mEntity, Vector2(100.0f, 200.0f), GameTimer(test.milliseconds), test.mode);
		mEntity.PushBehavior(scale);
		// Built now but pushed only after the scale pops; the position is (0, 0) at both moments,
		// so its start is the same either way.
		TranslateTweenBehavior* translate = new TranslateTweenBehavior(mEntity, Vector2(-100.0f, 50.0f), GameTimer(test.milliseconds),
			test.mode);
		for (size_t step = 0; step < test.values.size(); ++step)
		{
			Step();
			EXPECT_FLOAT_EQ(test.values[step], mEntity.GetScale().x) << test.name << ", scale step " << step + 1;
			EXPECT_FLOAT_EQ(2.0f * test.values[step], mEntity.GetScale().y) << test.name << ", scale step " << step + 1;
		}
		mEntity.PushBehavior(translate);
		for (size_t step = 0; step < test.values.size(); ++step)
		{
			Step();
			EXPECT_FLOAT_EQ(-test.values[step], mEntity.GetPosition().x) << test.name << ", translate step " << step + 1;
			EXPECT_FLOAT_EQ(0.5f * test.values[step], mEntity.GetPosition().y) << test.name << ", translate step " << step + 1;
		}
		EXPECT_EQ(nullptr, mEntity.GetActiveBehavior()) << test.name;
	}

	//The game's rank row: in-cubic to 1.0 over 300 ms shows 0.125 after step 15.
	mEntity.SetScale(0.0f);
	mEntity.PushBehavior(new ScaleTweenBehavior(mEntity, 1.0f, GameTimer(300), InterpolationMode::InCubic));
	for (int step = 0; step < 15; ++step)
	{
		Step();
	}
	EXPECT_FLOAT_EQ(0.125f, mEntity.GetScale().x);
	EXPECT_FLOAT_EQ(0.125f, mEntity.GetScale().y);
}

TEST_F(BehaviorTest, TweenStartsFromItsConstructionAndResumesFromThePresentValue)
{
	//Built at (0, 0), pushed after the entity moved: the start is the one at construction.
	mEntity.SetPosition(0.0f, 0.0f);
	TranslateTweenBehavior* tween = new TranslateTweenBehavior(mEntity, Vector2(100.0f, 0.0f), GameTimer(40), InterpolationMode::Linear);
	mEntity.SetPosition(50.0f, 0.0f);
	mEntity.PushBehavior(tween);
	Step();
	// 0 + 100 × 0.25 = 25, so the start is the 0 at construction, not the 50 at the push.
	EXPECT_FLOAT_EQ(25.0f, mEntity.GetPosition().x);

	//Covered, moved, uncovered: it goes on from the present value over the fraction of time it had left.
	mEntity.PushBehavior(new DelayBehavior(mEntity, GameTimer(10)));
	mEntity.SetPosition(60.0f, 0.0f);
	Step();
	// The first step pops the delay; the second brings the tween to 20 of 40 ms, and the blend is
	// measured from 60, the value it found on uncovering.
	Step();
	EXPECT_FLOAT_EQ(80.0f, mEntity.GetPosition().x) << "60 + (100 - 60) * 0.5";

	//Clearing the stack snaps it to the target.
	mEntity.ClearBehaviors();
	// The tween is cleared with time left and still writes its target.
	EXPECT_FLOAT_EQ(100.0f, mEntity.GetPosition().x);
}

TEST_F(BehaviorTest, UnknownEasingReportsAndHoldsTheStartUntilTheLastStep)
{
	ReportRecorder reports;
	mEntity.SetRotation(10.0f);
	// 25 names no easing mode; steps 1 and 2 each report and leave the start value, and step 3
	// ends the 30 ms and writes 90 directly, giving two reports.
	mEntity.PushBehavior(new RotateTweenBehavior(mEntity, 90.0f, GameTimer(30), static_cast<InterpolationMode>(25)));
	Step();
	EXPECT_FLOAT_EQ(10.0f, mEntity.GetRotation());
	Step();
	Step();
	EXPECT_FLOAT_EQ(90.0f, mEntity.GetRotation());
	EXPECT_EQ(2u, reports.Messages().size());
	EXPECT_TRUE(reports.Saw("qvInternalError: Unhandled case for InterpolationMode: 25\n"));
}

TEST_F(BehaviorTest, MotionsTowardAGoalStepAtTheirSpeedAndStopExactlyOnIt)
{
	//Rotate to 10 at 400 degrees per second, either sign: 4, 8, then 10 and pop.
	for (float speed : { 400.0f, -400.0f })
	{
		mEntity.SetRotation(0.0f);
		RotateToBehavior* rotate = new RotateToBehavior(mEntity, 10.0f, speed);
		mEntity.PushBehavior(rotate);
		std::vector<float> values;
		while (true == IsOnTop(mEntity, rotate))
		{
			Step();
			values.push_back(mEntity.GetRotation());
		}
		EXPECT_EQ((std::vector<float>{ 4.0f, 8.0f, 10.0f }), values) << speed;
	}

	//Translate to (0, 2.5) at 100 pixels per second: 1, 2, then 2.5 and pop.
	mEntity.SetPosition(0.0f, 0.0f);
	// 100 pixels per second is 1 per step; the third step would reach 3 and is clamped to 2.5.
	TranslateToBehavior* translate = new TranslateToBehavior(mEntity, Vector2(0.0f, 2.5f), 100.0f);
	mEntity.PushBehavior(translate);
	std::vector<float> ys;
	while (true == IsOnTop(mEntity, translate))
	{
		Step();
		ys.push_back(mEntity.GetPosition().y);
	}
	EXPECT_EQ((std::vector<float>{ 1.0f, 2.0f, 2.5f }), ys);

	//Cleared early: a translate-to jumps to its goal, a scale-to stays where it is.
	mEntity.SetScale(1.0f);
	mEntity.PushBehavior(new ScaleToBehavior(mEntity, 3.0f, 10.0f));
	// The translate sits above the scale; clearing both shows their different ends on clearing.
	mEntity.PushBehavior(new TranslateToBehavior(mEntity, Vector2(500.0f, 0.0f), 100.0f));
	mEntity.ClearBehaviors();
	EXPECT_FLOAT_EQ(500.0f, mEntity.GetPosition().x);
	EXPECT_FLOAT_EQ(1.0f, mEntity.GetScale().x);

	ReportRecorder reports;
	// These three are only constructed, never pushed, so the reports come from their constructors.
	ScaleToBehavior slowScale(mEntity, 2.0f, 0.0005f);
	TranslateToBehavior exactSpeed(mEntity, Vector2(1.0f, 1.0f), 0.1f);
	TranslateToBehavior slowMove(mEntity, Vector2(1.0f, 1.0f), 0.05f);
	const std::vector<std::string> expected = {
		"qvExternalError: Invalid value for parameter scaleSpeed, expected >= 0.001",
		"qvExternalError: Invalid movement speed for TranslateToBehavior. Must be > 0.1",
	};
	EXPECT_EQ(expected, reports.Messages());
}

TEST_F(BehaviorTest, SteadyAndTimedMotionsAdvanceEveryStep)
{
	mEntity.SetRotation(0.0f);
	mEntity.SetPosition(0.0f, 0.0f);
	// 100 degrees per second for 20 ms: 1 degree in each of two steps, then it pops.
	mEntity.PushBehavior(new RotateForBehavior(mEntity, 100.0f, GameTimer(20)));
	Step();
	Step();
	EXPECT_FLOAT_EQ(2.0f, mEntity.GetRotation());
	EXPECT_EQ(nullptr, mEntity.GetActiveBehavior());

	// A zero duration still moves one step's worth, (100, -50) × 0.01 = (1, -0.5), then pops.
	mEntity.PushBehavior(new TranslateForBehavior(mEntity, Vector2(100.0f, -50.0f), GameTimer(0)));
	Step();
	EXPECT_EQ(Vector2(1.0f, -0.5f), mEntity.GetPosition());
	EXPECT_EQ(nullptr, mEntity.GetActiveBehavior()) << "a zero duration acts once";

	mEntity.PushBehavior(new RotateBehavior(mEntity, -50.0f));
	mEntity.PushBehavior(new TranslateBehavior(mEntity, Vector2(0.0f, 200.0f)));
	// Only the translate on top runs: three steps of 2 px take y from -0.5 to 5.5.
	for (int step = 0; step < 3; ++step)
	{
		Step();
	}
	EXPECT_FLOAT_EQ(5.5f, mEntity.GetPosition().y);
	mEntity.PopBehavior();
	Step();
	// The rotate runs once after the pop: 2 - 0.5 = 1.5.
	EXPECT_FLOAT_EQ(1.5f, mEntity.GetRotation()) << "only the top runs";
}

namespace
{
	// Notes the step in which each report arrives: when a one-shot behaviour acted.
	class StepReports : public ReportRecorder
	{
	public:
		// Set by the case before each step, so each report is tagged with the step it arrived in.
		int mStep = 0;
		std::vector<std::string> mTimeline;
		void OnErrorFired(const std::string& message) override
		{
			// The base still records the message, so Messages and Saw keep working.
			ReportRecorder::OnErrorFired(message);
			mTimeline.push_back(std::to_string(mStep) + ": " + message);
		}
	};
}

TEST_F(BehaviorTest, OneShotsUnderADelayActInsideItsPopAndKillFollowsOnTheNextStep)
{
	//Bottom to top: kill, sound, delay of 100 ms. The sound's table is not loaded, so its report marks the moment
	//it played.
	StepReports reports;
	mEntity.PushBehavior(new KillBehavior(mEntity));
	mEntity.PushBehavior(new PlaySoundBehavior(mEntity, "menu_sounds", "select"));
	mEntity.PushBehavior(new DelayBehavior(mEntity, GameTimer(100)));
	// The 100 ms delay pops in step 10, where the sound below acts at once; the kill runs in step
	// 11 and removes the entity.
	for (reports.mStep = 1; reports.mStep <= 11; ++reports.mStep)
	{
		theCalls.clear();
		Step();
		if (11 == reports.mStep)
		{
			EXPECT_EQ(std::vector<std::string>{ "entity removed" }, theCalls);
		}
		else
		{
			EXPECT_TRUE(theCalls.empty()) << "step " << reports.mStep;
		}
	}
	EXPECT_EQ(std::vector<std::string>{ "10: qvExternalError: No audio table with name \"menu_sounds\" exists, was it loaded or misspelled?" },
		reports.mTimeline);

	//An animation below a delay starts inside the pop as well; one the sprite lacks is reported there.
	reports.mTimeline.clear();
	ProbeEntity other;
	// The sprite has only a default frame and no animation named "spin", so starting it reports.
	Quorvel::Graphics::AnimatedSprite sprite{ Quorvel::Graphics::SpriteFrame() };
	other.PushBehavior(new PlayAnimationBehavior(other, sprite, "spin", true, true));
	other.PushBehavior(new DelayBehavior(other, GameTimer(0)));
	reports.mStep = 1;
	// other is in no manager, so it is simulated directly.
	other.Simulate();
	EXPECT_EQ(std::vector<std::string>{ "1: qvExternalError: Expected to find an animation named spin to play." }, reports.mTimeline);
	EXPECT_EQ(nullptr, other.GetActiveBehavior());

	//Destroying an entity pops its stack from the top: a waiting one-shot fires during the destruction.
	reports.mTimeline.clear();
	{
		ProbeEntity doomed;
		doomed.PushBehavior(new PlaySoundBehavior(doomed, "menu_sounds", "back"));
		doomed.PushBehavior(new DelayBehavior(doomed, GameTimer(500)));
		// Set before the closing brace, so a report made while doomed is destroyed is tagged -1.
		reports.mStep = -1;
	}
	EXPECT_EQ(std::vector<std::string>{ "-1: qvExternalError: No audio table with name \"menu_sounds\" exists, was it loaded or misspelled?" },
		reports.mTimeline);
}
