/*
 * Moves its entity around an ellipse centred where it stood when added. x follows sin and y
 * follows cos of the elapsed seconds, so one lap takes 2π, about 6.28 seconds.
 */
#include "quorvel/express/counters/qvx_butterfly_behavior.h"

#include <cmath>

QuorvelExpress::Counters::Unstable::ButterflyBehavior::ButterflyBehavior(Quorvel::Game::Entity& entity) :
	EntityBehaviorInterface(entity),
	mCenter(entity.GetPosition()),
	mRadii(300.0f, 100.0f),
	mElapsed(0)
{
}

QuorvelExpress::Counters::Unstable::ButterflyBehavior::~ButterflyBehavior(void)
{
}

void QuorvelExpress::Counters::Unstable::ButterflyBehavior::OnAdd(void)
{
	mCenter = mEntity.GetPosition();
}

void QuorvelExpress::Counters::Unstable::ButterflyBehavior::OnSimulate(void)
{
	mElapsed.IncrementStep(Quorvel::Game::GameTimer::Infinity());
	const double seconds = static_cast<double>(mElapsed.GetAsSeconds());
	// Near the start sin is about 0 and cos about 1, so the entity sits about 100 pixels from the
	// centre along y rather than at the centre.
	mEntity.SetPosition(static_cast<float>(mCenter.x + mRadii.x * std::sin(seconds)),
		static_cast<float>(mCenter.y + mRadii.y * std::cos(seconds)));
}
