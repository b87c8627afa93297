/*
 * Checks that ButterflyBehavior swings an entity around an ellipse centred on where the entity
 * stood when the behavior was pushed: 300 units on x by sine and 100 on y by cosine. Each Simulate
 * advances the angle by 0.01, and the behavior stays active rather than popping itself.
 */
#include "quorvel/express/counters/qvx_butterfly_behavior.h"
#include "quorvel/game/qv_entity.h"

#include <gtest/gtest.h>

#include <cmath>

using QuorvelExpress::Counters::Unstable::ButterflyBehavior;

namespace
{
	class Moth : public Quorvel::Game::Entity
	{
	public:
		Moth(void) :
			Entity("moth") {}
		virtual ~Moth(void) {}
	};
}

TEST(ButterflyBehavior, SwingsAroundAnEllipseOneStepAtATime)
{
	Moth moth;
	moth.SetPosition(100.0f, 50.0f);
	moth.PushBehavior(new ButterflyBehavior(moth));
	moth.SetPosition(200.0f, 80.0f);
	moth.PopBehavior();
	moth.Simulate();
	ButterflyBehavior* behavior = new ButterflyBehavior(moth);
	moth.PushBehavior(behavior);
	// Centre taken again when added: (200, 80).
	const struct
	{
		int steps;
		double seconds;
	} checks[] = { { 1, 0.01 }, { 99, 1.0 }, { 57, 1.57 } };
	// The step counts add up to 1, then 100, then 157 Simulate calls, so the expected angles of
	// 0.01, 1.0 and 1.57 show a fixed 0.01 per call.
	for (const auto& check : checks)
	{
		for (int step = 0; step < check.steps; ++step)
		{
			moth.Simulate();
		}
		EXPECT_FLOAT_EQ(static_cast<float>(200.0 + 300.0 * std::sin(check.seconds)), moth.GetPosition().x) << check.seconds;
		EXPECT_FLOAT_EQ(static_cast<float>(80.0 + 100.0 * std::cos(check.seconds)), moth.GetPosition().y) << check.seconds;
	}
	EXPECT_EQ(behavior, moth.GetActiveBehavior()) << "it never pops";
}
