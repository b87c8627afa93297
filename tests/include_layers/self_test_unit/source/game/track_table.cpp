// The game shell may not include a built-in self-test unit: rejected.
#include "quorvel/tests/core/qv_sample_test.h"
