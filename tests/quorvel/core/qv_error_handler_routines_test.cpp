// The error-handler self-test routines. Each scenario runs in a forked child: the handlers the routines
// install stay registered for good, and the parent process must not inherit them.

#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_unit_test_runner.h"
#include "quorvel/core/implementation/qvi_exceptional_error_handler.h"
#include "quorvel/tests/qv_error_handler_test.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
	const std::string theUnitPath = "quorvel/tests/qv_error_handler_test.cpp";

	class ErrorHandlerRoutinesTest : public testing::Test
	{
	protected:
		void SetUp(void) override { TestSupport::WriteWholeFile("results.txt", ""); }
		std::string Results(void) { return TestSupport::ReadWholeFile("results.txt"); }

		TestSupport::ScopedTemporaryDirectory mDirectory;
	};

	void Finish(bool isGood) { std::exit(isGood ? 0 : 1); }
}

TEST_F(ErrorHandlerRoutinesTest, CleanRunInTheExpectedModesWritesNothing)
{
	const auto scenario = [] {
		Quorvel::Core::UnitTest::theReportFilepath = "results.txt";
		Quorvel::Core::Error::EnableThrowOnError();
		ErrorExceptionTest();
		Quorvel::Core::Error::DisableThrowOnError();
		ErrorExceptionTest(); // with the switch off nothing is thrown, and nothing is written either
		ErrorNoExceptionTest();
		ErrorInformationTest();
		ErrorOrderTest();

		// The order handler heard its three errors with their lines and the unit's own file name.
		bool isGood = 3 == AssertHistory.size();
		for (size_t index = 0; isGood && index < 3; ++index)
		{
			isGood = static_cast<int>(6000 + index) == AssertHistory[index].lineNumber &&
				std::to_string(index + 1) == AssertHistory[index].message &&
				AssertHistory[index].fileName.size() >= theUnitPath.size() &&
				0 == AssertHistory[index].fileName.compare(AssertHistory[index].fileName.size() - theUnitPath.size(), std::string::npos, theUnitPath);
		}
		Finish(isGood);
	};
	EXPECT_EXIT(scenario(), testing::ExitedWithCode(0), "");
	EXPECT_EQ("", Results());
}

TEST_F(ErrorHandlerRoutinesTest, WrongModeForNoExceptionWritesItsLine)
{
	const auto scenario = [] {
		Quorvel::Core::UnitTest::theReportFilepath = "results.txt";
		Quorvel::Core::Error::EnableThrowOnError();
		ErrorNoExceptionTest();
		Finish(true);
	};
	EXPECT_EXIT(scenario(), testing::ExitedWithCode(0), "");
	EXPECT_EQ(theUnitPath + ": 166: Error Exception test expected not to handle any exceptions.\n", Results());
}

TEST_F(ErrorHandlerRoutinesTest, SecondRunsOfTheHandlerRoutines)
{
	const auto scenario = [] {
		Quorvel::Core::UnitTest::theReportFilepath = "results.txt";
		ErrorOrderTest();
		ErrorOrderTest(); // two order handlers now: 3 + 2 x 3 entries, the first three unchanged
		const bool isHistoryGood = 9 == AssertHistory.size() && "1" == AssertHistory[0].message &&
			6002 == AssertHistory[2].lineNumber && "1" == AssertHistory[3].message && "1" == AssertHistory[4].message &&
			"3" == AssertHistory[8].message && 6002 == AssertHistory[8].lineNumber;
		ErrorInformationTest();
		ErrorInformationTest(); // its new handler matches; the first one compares no more
		Finish(isHistoryGood);
	};
	EXPECT_EXIT(scenario(), testing::ExitedWithCode(0), "");
	EXPECT_EQ(theUnitPath + ": 6005: Error Order Test expected assert history to have 3 elements.\n", Results());
}

TEST_F(ErrorHandlerRoutinesTest, HandlerRoutinesUnderThrowOnErrorThrowBeforeAnyHandler)
{
	const auto scenario = [] {
		Quorvel::Core::UnitTest::theReportFilepath = "results.txt";
		Quorvel::Core::Error::EnableThrowOnError();
		bool threwBoth = true;
		try
		{
			ErrorInformationTest();
			threwBoth = false;
		}
		catch (const qvImplementation::ExceptionalErrorHandler::ErroredException&)
		{
		}
		try
		{
			ErrorOrderTest();
			threwBoth = false;
		}
		catch (const qvImplementation::ExceptionalErrorHandler::ErroredException&)
		{
		}

		// Both handlers are registered now and hear the next error reported with the switch off; the
		// information handler compares it (a mismatch on all three counts) and the order handler notes it.
		Quorvel::Core::Error::DisableThrowOnError();
		const bool historyWasEmpty = AssertHistory.empty();
		Quorvel::Core::Error::TriggerErrorIf(true, "elsewhere.cpp", 1, "other");
		Finish(threwBoth && historyWasEmpty && 1 == AssertHistory.size() && "other" == AssertHistory[0].message);
	};
	EXPECT_EXIT(scenario(), testing::ExitedWithCode(0), "");
	EXPECT_EQ(theUnitPath + ": 76: ErrorHandler expected message information to match.\n" + theUnitPath +
			": 77: ErrorHandler expected filename information to match.\n" + theUnitPath +
			": 78: ErrorHandler expected line number information to match.\n",
		Results());
}

TEST_F(ErrorHandlerRoutinesTest, WithoutAResultsFileNothingIsWrittenAnywhere)
{
	const auto scenario = [] {
		Quorvel::Core::UnitTest::theReportFilepath.clear();
		Quorvel::Core::Error::EnableThrowOnError();
		ErrorNoExceptionTest();
		Finish(true);
	};
	testing::internal::CaptureStdout();
	EXPECT_EXIT(scenario(), testing::ExitedWithCode(0), "");
	EXPECT_EQ("", testing::internal::GetCapturedStdout());
	EXPECT_EQ("", Results());
}
