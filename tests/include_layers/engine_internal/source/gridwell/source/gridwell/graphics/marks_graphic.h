// The racing library may build on the engine's shared mesh record, not on its other internals: the second
// include is rejected.
#include "pyl/implementation/pyl_mesh_implementation.h"
#include "pyl/implementation/pyl_shader_uniform_table.h"
