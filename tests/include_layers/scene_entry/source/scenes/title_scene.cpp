// A scene takes the shell's services from their own unit, never from the entry: the second include is rejected.
#include "game_services.h"
#include "game_main.h"
