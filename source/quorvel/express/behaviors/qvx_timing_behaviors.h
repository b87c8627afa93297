#ifndef QuorvelExpress_TimingBehaviors_h
#define QuorvelExpress_TimingBehaviors_h

#include "quorvel/game/qv_entity.h"
#include "quorvel/game/qv_entity_behavior_interface.h"
#include "quorvel/game/qv_game_timer.h"

namespace QuorvelExpress
{
	namespace Behaviors
	{

		// On its first step as the top: pops itself, then asks the entity's manager to remove the entity. An entity
		// that belongs to no manager is only left without the behaviour.
		class KillBehavior : public Quorvel::Game::EntityBehaviorInterface
		{
		public:
			explicit KillBehavior(Quorvel::Game::Entity& entity);
			virtual ~KillBehavior(void);

			virtual void OnSimulate(void) override;
		};

		// Holds the behaviours below it for ceil(delay / step) steps; its time runs only while it is the top.
		class DelayBehavior : public Quorvel::Game::EntityBehaviorInterface
		{
		public:
			DelayBehavior(Quorvel::Game::Entity& entity, const Quorvel::Game::GameTimer& delay);
			virtual ~DelayBehavior(void);

			virtual void OnSimulate(void) override;

		private:
			Quorvel::Game::GameTimer mRemaining;
		};

		// Flips the entity's visibility every interval for the duration, then leaves it visible or not as asked,
		// also when popped early or cleared.
		class FlickerForBehavior : public Quorvel::Game::EntityBehaviorInterface
		{
		public:
			FlickerForBehavior(Quorvel::Game::Entity& entity, const Quorvel::Game::GameTimer& interval,
				const Quorvel::Game::GameTimer& duration, bool visibleAtEnd);
			virtual ~FlickerForBehavior(void);

			virtual void OnRemove(void) override;
			virtual void OnSimulate(void) override;

		private:
			Quorvel::Game::GameTimer mInterval;
			Quorvel::Game::GameTimer mRemaining;
			Quorvel::Game::GameTimer mToggleCountdown;
			bool mIsVisibleAtEnd;
		};

	} //namespace Behaviors
} //namespace QuorvelExpress

#endif /* QuorvelExpress_TimingBehaviors_h */
