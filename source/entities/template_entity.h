#ifndef Skidrift_TemplateEntity_h
#define Skidrift_TemplateEntity_h

#include "actorium/game_entity.h"
#include "pyl/pyl_graphic.h"

// The smallest 3D entity: a cube turning about its own Y axis once every two seconds. A starting point for new
// entities; the game creates none.
class TemplateEntity : public Actorium::Game::Entity
{
public:
	TemplateEntity(void);
	virtual ~TemplateEntity(void);

	virtual void OnSimulate(void) override;
	virtual void OnUpdate(float deltaTime) override;

	const Pyrelith::Graphic& GetGraphic(void) const { return mGraphic; }

private:
	Pyrelith::Graphic mGraphic;
};

#endif /* Skidrift_TemplateEntity_h */
