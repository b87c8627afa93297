/*
 * Spins a cube: each simulation step turns the entity by a fixed rotation, and each update copies
 * its transform to the graphic.
 */
#include "entities/template_entity.h"

namespace
{
	// A turn of pi/100 about Y each step.
	const float kCosine = 0.9995065f;
	const float kSine = 0.0314108f;
	const Quorvel::Math::Matrix4 kStepTurn(kCosine, 0.0f, kSine, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, -kSine, 0.0f, kCosine, 0.0f,
		0.0f, 0.0f, 0.0f, 1.0f);
}

TemplateEntity::TemplateEntity(void) :
	Actorium::Game::Entity("TemplateEntity"),
	mGraphic()
{
	mGraphic.SetMesh("data/meshes/cube.msh");
}

TemplateEntity::~TemplateEntity(void)
{
}

void TemplateEntity::OnSimulate(void)
{
	Actorium::Game::Entity::OnSimulate();
	// The turn multiplies on the left, so the cube turns about its own Y axis; 200 steps make one
	// full turn.
	SetTransform(kStepTurn * GetTransform());
}

void TemplateEntity::OnUpdate(float deltaTime)
{
	Actorium::Game::Entity::OnUpdate(deltaTime);
	mGraphic.SetTransform(GetTransform());
}
