// Stands for any physics header of the racing world.
#include "core/world_core_below.h"
