// A hazard may ask for the gameplay scene through its two seams, never include a menu scene: the third include
// is rejected.
#include "scenes/scene_manager.h"
#include "scenes/gameplay_scene.h"
#include "scenes/title_scene.h"
