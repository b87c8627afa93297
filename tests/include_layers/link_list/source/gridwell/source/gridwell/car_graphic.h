// Stands for a racing library header built on the 3D engine.
#include "pyl/pyl_mesh_manager.h"
