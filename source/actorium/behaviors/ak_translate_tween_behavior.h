#ifndef Actorium_TranslateTweenBehavior_h
#define Actorium_TranslateTweenBehavior_h

#include "actorium/behaviors/ak_tweening_behavior.h"
#include "quorvel/math/qv_vector.h"

namespace Actorium
{
	namespace Behaviors
	{

		// Moves the entity from where it stands to a point over a time, eased by the mode. Paused under another
		// behaviour, it goes on from wherever the entity is then, over the time that remained.
		class TranslateTweenBehavior : public TweeningBehavior<Quorvel::Math::Vector3>
		{
		public:
			TranslateTweenBehavior(Actorium::Game::Entity& entity, const Quorvel::Math::Vector3& targetPosition,
				const Quorvel::Game::GameTimer& duration, const Quorvel::Math::InterpolationMode& mode);
			virtual ~TranslateTweenBehavior(void);

			virtual void OnResume(void) override;
			virtual void OnSimulate(void) override;
		};

	} //namespace Behaviors
} //namespace Actorium

#endif /* Actorium_TranslateTweenBehavior_h */
