// A framework header that reaches up into the 3D engine by a relative path: rejected.
#include "../../pyl/pyl_above.h"
