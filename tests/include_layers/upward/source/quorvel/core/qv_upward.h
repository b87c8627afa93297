// A framework header that reaches up into the 3D engine: the layer check must reject it.
#include "pyl/pyl_above.h"
