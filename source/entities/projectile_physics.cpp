/*
 * Looks up the gameplay scene and returns its physics world, or null when the scene manager has no
 * such scene.
 */
#include "entities/projectile_physics.h"

#include "physics/bullet_physical_world.h"
#include "scenes/gameplay_scene.h"
#include "scenes/scene_manager.h"

Physics::PhysicalWorldInterface* GetRacePhysicalWorld(void)
{
	GameplayScene* scene = SceneManager::GetScene<GameplayScene>(SceneIdentifier::GameplayScene);
	return (nullptr == scene) ? nullptr : &scene->GetPhysicalWorld();
}
