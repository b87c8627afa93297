// A widget may reach a scene through the scene manager, never include a scene: the second include is rejected.
#include "scenes/scene_manager.h"
#include "scenes/title_scene.h"
