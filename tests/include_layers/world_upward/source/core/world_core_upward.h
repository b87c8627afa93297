// The racing world's core reaching up into its physics: rejected.
#include "physics/physics_above.h"
