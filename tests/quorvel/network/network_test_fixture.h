#ifndef Skidrift_NetworkTestFixture_h
#define Skidrift_NetworkTestFixture_h

#include "quorvel/core/qv_error.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport
{

	// A test with its own working directory and debug log, and every error report recorded.
	class NetworkTest : public ::testing::Test
	{
	protected:
		virtual void SetUp(void) override;
		virtual void TearDown(void) override;

		// The text logged so far.
		std::string LogText(void) const;

		// Runs the network update, as the frame loop does, until the condition holds; false when it still
		// does not after the given number of frames. Frames are a millisecond apart so a slow server is
		// waited for without spinning.
		bool PumpUntil(const std::function<bool(void)>& condition, int maximumFrames = 5000);

		// True only while UpdateNetwork runs: callbacks check they are called from inside it.
		static bool IsInsideUpdate(void) { return theIsInsideUpdate; }

		ReportRecorder mErrors;
		std::unique_ptr<ScopedTemporaryDirectory> mDirectory;

	private:
		static bool theIsInsideUpdate;
	};

} //namespace TestSupport

#endif /* Skidrift_NetworkTestFixture_h */
