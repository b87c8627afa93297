#ifndef Skidrift_TemplateEntity2d_h
#define Skidrift_TemplateEntity2d_h

#include "quorvel/game/qv_entity.h"
#include "quorvel/graphics/qv_sprite.h"

// The starting point for a new 2D entity of the game: copy it, rename it and put the behaviour into the hooks.
// Nothing constructs it.
class TemplateEntity2d : public Quorvel::Game::Entity
{
public:
	TemplateEntity2d(void);
	virtual ~TemplateEntity2d(void);

protected:
	virtual void OnUpdate(const float deltaTime) override;
	virtual void OnRender(void) override;
	virtual void OnSimulate(void) override;
	virtual void OnCollide(Quorvel::Game::Entity& other) override;
	virtual void OnAdd(void) override;
	virtual void OnRemove(void) override;

private:
	Quorvel::Graphics::Sprite mSprite;
};

#endif /* Skidrift_TemplateEntity2d_h */
