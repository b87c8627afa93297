/*
 * A bare entity that draws one sprite and passes every hook straight to the base entity, as a
 * shell on which to build a new 2D entity.
 */
#include "entities_2d/template_entity_2d.h"

TemplateEntity2d::TemplateEntity2d(void) :
	Quorvel::Game::Entity("TemplateEntity2d"),
	mSprite("concept_art", "solid_square")
{
	// The sprite is a member, so it lives exactly as long as the entity that draws it.
	AddGraphic(mSprite);
}

TemplateEntity2d::~TemplateEntity2d(void)
{
}

void TemplateEntity2d::OnUpdate(const float deltaTime)
{
	// Keeping the base call in each hook preserves the entity's own handling once behaviour is
	// added around it.
	Quorvel::Game::Entity::OnUpdate(deltaTime);
}

void TemplateEntity2d::OnRender(void)
{
	Quorvel::Game::Entity::OnRender();
}

void TemplateEntity2d::OnSimulate(void)
{
	Quorvel::Game::Entity::OnSimulate();
}

void TemplateEntity2d::OnCollide(Quorvel::Game::Entity& other)
{
	Quorvel::Game::Entity::OnCollide(other);
}

void TemplateEntity2d::OnAdd(void)
{
	Quorvel::Game::Entity::OnAdd();
}

void TemplateEntity2d::OnRemove(void)
{
	Quorvel::Game::Entity::OnRemove();
}
