#ifndef Skidrift_PhysicalEntity_h
#define Skidrift_PhysicalEntity_h

#include "actorium/game_entity.h"

#include <string>

namespace Physics
{

	// An entity that takes part in physics. It holds no body itself: the derived entity owns its body or trigger
	// and gives it itself as user pointer, so the world's contacts reach its OnCollide.
	class PhysicalEntity : public Actorium::Game::Entity
	{
	public:
		explicit PhysicalEntity(const std::string& entityType) :
			Actorium::Game::Entity(entityType) {}
		virtual ~PhysicalEntity(void) {}
	};

} //namespace Physics

#endif /* Skidrift_PhysicalEntity_h */
