// The harness may include the units.
#include "quorvel/tests/core/qv_sample_test.h"
