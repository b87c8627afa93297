// The shell's data layer serves the menus and includes none of them: the scene is rejected.
#include "game/track_manager.h"
#include "scenes/level_select_scene.h"
