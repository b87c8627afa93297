/*
 * Checks RangedCast to uint8 with one value on each side of the limit. A uint16 holding 64 must
 * arrive unchanged, and 300, above the uint8 maximum of 255, must raise the framework error that
 * ExpectError waits for around the lambda.
 */
#include "quorvel/core/qv_defines.h"
#include "quorvel/core/qv_unit_test.h"

#include <cstdint>

class RangedCastTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	RangedCastTest(void) : TestCaseInterface("RangedCastTest") { }
	~RangedCastTest(void) { }

protected:
	bool OnRunTest(void) override
	{
		const uint16_t fitting = 64;
		CheckEqual<uint8_t>(Quorvel::Core::RangedCast<uint8_t>(fitting), uint8_t(64), "Expected uint16(%d) to convert safetly into uint8.", 64);

		ExpectError([]() {
			const uint16_t outside = 300;
			Quorvel::Core::RangedCast<uint8_t>(outside);
		}, "Expected error condition converting uint16 to uint8 with out-of-range value.");

		// Only one value on each side of the range is tried.
		mIsWeakTest = true;
		return true;
	}
};

namespace
{
	RangedCastTest theRangedCastTest;
}
