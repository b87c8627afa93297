// A framework header that reaches up into the 3D engine through the include path: rejected.
#include <pyl/pyl_above.h>
