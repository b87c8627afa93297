// The chase camera and the track objects stand side by side: neither includes the other.
#include "entities/track_object.h"
