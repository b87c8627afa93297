// Error reporting: the log block, the handler list, throw-on-error and the range-checked casts.

#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_defines.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/core/implementation/qvi_exceptional_error_handler.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace
{
	using Quorvel::Core::Error::ErrorHandlerInterface;
	using ErroredException = qvImplementation::ExceptionalErrorHandler::ErroredException;

	// Notes every message it hears, with the location the reporter had stored by then.
	class RecordingHandler : public ErrorHandlerInterface
	{
	public:
		// The journal is held by reference, so the vector passed in must outlive the handler;
		// several handlers can share one journal, which is how the tests see the order of calls.
		RecordingHandler(const std::string& name, std::vector<std::string>& journal) :
			mName(name), mJournal(journal) {}

		void OnErrorFired(const std::string& errorMessage) override
		{
			// The line appended after "@" is read back from the reporter while the handler runs,
			// so "1:a@1" shows that the location of the current report was stored before any
			// handler was told.
			mJournal.push_back(mName + ":" + errorMessage + "@" + std::to_string(Quorvel::Core::Error::GetLastErrorLineNumber()));
		}

	private:
		std::string mName;
		std::vector<std::string>& mJournal;
	};

	// Every test gets a fresh working directory holding its own log, and leaves the process-wide error
	// state as it found it even when a check fails halfway.
	class ErrorReportingTest : public testing::Test
	{
	protected:
		// The relative name puts the log inside the temporary directory that mDirectory provides,
		// so LogText reads only what this test wrote.
		void SetUp(void) override
		{
			Quorvel::Core::Debug::OpenLogFile("debug_log.txt");
		}

		// Every pointer passed to Register is removed here, even one the test already removed,
		// since removing an absent handler changes nothing. The handlers are locals of the
		// finished test body, so none may stay on the process-wide list; turning throw-on-error
		// off lets the next test start in the logging mode.
		void TearDown(void) override
		{
			for (ErrorHandlerInterface* handler : mRegistered)
			{
				Quorvel::Core::Error::RemoveErrorHandler(handler);
			}
			Quorvel::Core::Error::DisableThrowOnError();
			Quorvel::Core::Debug::CloseLogFile();
		}

		// The pointer is recorded before it is added so TearDown can take it off again;
		// registering the same pointer twice records it twice, and both removals are harmless.
		void Register(ErrorHandlerInterface* handler)
		{
			mRegistered.push_back(handler);
			Quorvel::Core::Error::AddErrorHandler(handler);
		}

		std::string LogText(void) { return TestSupport::ReadWholeFile("debug_log.txt"); }

		// The exact text of one logged report: two blank lines, a banner, the location as "FILE:
		// name[line]", the message, and the banner again. Block("a.cpp", 3, "m") gives "\n\n-----
		// Error Condition Triggered -----\nFILE: a.cpp[3]\nMESSAGE: m\n----- Error Condition
		// Triggered -----\n".
		static std::string Block(const std::string& file, int line, const std::string& message)
		{
			return "\n\n----- Error Condition Triggered -----\nFILE: " + file + "[" + std::to_string(line) + "]\nMESSAGE: " + message +
				"\n----- Error Condition Triggered -----\n";
		}

		TestSupport::ScopedTemporaryDirectory mDirectory;
		std::vector<ErrorHandlerInterface*> mRegistered;
	};
}

// The initial state can only be seen before any report, and other tests in this binary make
// reports, so the check needs a fresh process.
TEST(ErrorReportingFreshProcess, NoLastErrorBeforeTheFirstReport)
{
	// Run in a re-executed child so that reports made by other tests in this process cannot interfere.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// Before the first report the stored line is -1, the stored file name is empty and
	// throw-on-error is off.
	const auto probe = [] {
		const bool isUntouched = -1 == Quorvel::Core::Error::GetLastErrorLineNumber() &&
			Quorvel::Core::Error::GetLastErrorFileName().empty() && false == Quorvel::Core::Error::IsThrowOnErrorEnabled();
		std::exit(isUntouched ? 0 : 1);
	};
	// With the "threadsafe" style the death test re-executes the binary and runs only this test,
	// so the child starts with untouched error state.
	EXPECT_EXIT(probe(), testing::ExitedWithCode(0), "");
}

TEST_F(ErrorReportingTest, ReportWritesTheFourLineBlockAndStoresTheLocation)
{
	// The report is made on the next line, so this is the line the macro must pass on.
	const int line = __LINE__ + 1;
	// The macro fills in __FILE__ and __LINE__ and formats the rest printf-style, giving "value 42
	// of fuel".
	qv_error_if(true, "qvExternalError: value %d of %s", 42, "fuel");

	EXPECT_EQ(Block(__FILE__, line, "qvExternalError: value 42 of fuel"), LogText());
	EXPECT_EQ(line, Quorvel::Core::Error::GetLastErrorLineNumber());
	EXPECT_EQ(std::string(__FILE__), Quorvel::Core::Error::GetLastErrorFileName());
}

TEST_F(ErrorReportingTest, MessageIsNotReinterpretedAsAFormatByTheLog)
{
	// ReportError writes its message as given, so the percent signs reach the log unchanged
	// instead of being read as conversions.
	Quorvel::Core::Error::ReportError("a.cpp", 3, "100% %s %d");
	EXPECT_EQ(Block("a.cpp", 3, "100% %s %d"), LogText());
}

TEST_F(ErrorReportingTest, FalseConditionChangesNothing)
{
	std::vector<std::string> journal;
	RecordingHandler handler("h", journal);
	// This report sets a known stored location before the handler is added, so the checks below
	// can show that the false conditions neither told the handler nor moved that location.
	Quorvel::Core::Error::ReportError("first.cpp", 11, "first");
	Register(&handler);
	const std::string logBefore = LogText();

	int evaluations = 0;
	// As with any function call, the argument ++evaluations runs before the condition is looked
	// at, so the counter becomes 1 even though nothing is reported.
	Quorvel::Core::Error::TriggerErrorIf(false, "second.cpp", 22, "never %d", ++evaluations);
	Quorvel::Core::Error::TriggerErrorIf(false, "never either");

	EXPECT_EQ(1, evaluations) << "arguments are evaluated whatever the condition";
	EXPECT_EQ(logBefore, LogText());
	EXPECT_TRUE(journal.empty());
	EXPECT_EQ(11, Quorvel::Core::Error::GetLastErrorLineNumber());
	EXPECT_EQ("first.cpp", Quorvel::Core::Error::GetLastErrorFileName());
}

TEST_F(ErrorReportingTest, ReportsWithoutALocationNameTheirOwnPlaceholders)
{
	Quorvel::Core::Error::TriggerError("no place %d", 1);
	EXPECT_EQ("unknown file", Quorvel::Core::Error::GetLastErrorFileName());
	EXPECT_EQ(0, Quorvel::Core::Error::GetLastErrorLineNumber());

	Quorvel::Core::Error::TriggerErrorIf(true, "no place %d", 2);
	EXPECT_EQ("unknown_file", Quorvel::Core::Error::GetLastErrorFileName());

	Quorvel::Core::Error::TriggerError("file.cpp", 9, "placed");
	// Each report appends its own block, so the log holds all three in the order they were made.
	EXPECT_EQ(Block("unknown file", 0, "no place 1") + Block("unknown_file", 0, "no place 2") + Block("file.cpp", 9, "placed"), LogText());
}

TEST_F(ErrorReportingTest, HandlersHearEveryReportInRegistrationOrder)
{
	std::vector<std::string> journal;
	RecordingHandler first("1", journal);
	RecordingHandler second("2", journal);
	RecordingHandler third("3", journal);
	Register(&first);
	Register(&second);
	Register(&third);

	Quorvel::Core::Error::TriggerError("x.cpp", 1, "a");
	Quorvel::Core::Error::TriggerError("x.cpp", 2, "b");
	Quorvel::Core::Error::TriggerError("x.cpp", 3, "c");

	// Each report goes to all three handlers in the order they were added before the next report
	// starts, and each sees that report's own line.
	const std::vector<std::string> expected = { "1:a@1", "2:a@1", "3:a@1", "1:b@2", "2:b@2", "3:b@2", "1:c@3", "2:c@3", "3:c@3" };
	EXPECT_EQ(expected, journal);
}

TEST_F(ErrorReportingTest, LogBlockIsOnDiskBeforeAnyHandlerRuns)
{
	// A handler may end the process: by then the log file must already hold the whole block.
	class LogReadingHandler : public ErrorHandlerInterface
	{
	public:
		std::string seen;
		// The handler reads the log from disk while it is being called, so a block that was still
		// buffered would show up as missing text.
		void OnErrorFired(const std::string&) override { seen = TestSupport::ReadWholeFile("debug_log.txt"); }
	} handler;
	Register(&handler);

	Quorvel::Core::Error::ReportError("disk.cpp", 5, "saved first");
	EXPECT_EQ(Block("disk.cpp", 5, "saved first"), handler.seen);
}

TEST_F(ErrorReportingTest, HandlerAddedTwiceIsToldTwiceAndRemovedEntirely)
{
	std::vector<std::string> journal;
	RecordingHandler twice("t", journal);
	RecordingHandler once("o", journal);
	Register(&twice);
	Register(&once);
	// The same pointer is now on the list twice, at the first and third places, and is called once
	// for each entry.
	Register(&twice);

	Quorvel::Core::Error::TriggerError("x.cpp", 7, "m");
	EXPECT_EQ((std::vector<std::string>{ "t:m@7", "o:m@7", "t:m@7" }), journal);

	journal.clear();
	// One removal drops both entries for this pointer.
	Quorvel::Core::Error::RemoveErrorHandler(&twice);
	RecordingHandler neverRegistered("n", journal);
	// Removing a handler that was never added is accepted and leaves the list as it was.
	Quorvel::Core::Error::RemoveErrorHandler(&neverRegistered);
	Quorvel::Core::Error::TriggerError("x.cpp", 8, "m");
	EXPECT_EQ((std::vector<std::string>{ "o:m@8" }), journal);
}

TEST_F(ErrorReportingTest, HandlerRemovedDuringDeliveryIsNotCalled)
{
	std::vector<std::string> journal;
	RecordingHandler later("later", journal);

	class RemovingHandler : public ErrorHandlerInterface
	{
	public:
		ErrorHandlerInterface* victim = nullptr;
		// The handler takes itself and the handler after it off the list during delivery; the
		// journal stays empty, so the later handler is skipped even for this first report.
		void OnErrorFired(const std::string&) override
		{
			Quorvel::Core::Error::RemoveErrorHandler(this);
			Quorvel::Core::Error::RemoveErrorHandler(victim);
		}
	} remover;
	remover.victim = &later;

	Register(&remover);
	Register(&later);
	Quorvel::Core::Error::TriggerError("x.cpp", 1, "m");
	// By the second report no handler is left on the list.
	Quorvel::Core::Error::TriggerError("x.cpp", 2, "m");

	EXPECT_TRUE(journal.empty());
}

TEST_F(ErrorReportingTest, ThrowOnErrorThrowsTheMessageAndTellsNobody)
{
	std::vector<std::string> journal;
	RecordingHandler handler("h", journal);
	Register(&handler);

	Quorvel::Core::Error::EnableThrowOnError();
	// Enabling twice is the same as enabling once; the single Disable below turns the switch off.
	Quorvel::Core::Error::EnableThrowOnError();
	EXPECT_TRUE(Quorvel::Core::Error::IsThrowOnErrorEnabled());

	// Three lines down is the qv_error_if line inside the try block.
	const int line = __LINE__ + 3;
	try
	{
		qv_error_if(true, "qvDataError: bad %s (%d)", "track", 3);
		ADD_FAILURE() << "no exception";
	}
	catch (const ErroredException& exception)
	{
		EXPECT_STREQ("qvDataError: bad track (3)", exception.what());
	}

	// With throwing on, the report reaches no handler and writes no log block, yet the location is
	// still stored.
	EXPECT_TRUE(journal.empty());
	EXPECT_EQ("", LogText());
	EXPECT_EQ(line, Quorvel::Core::Error::GetLastErrorLineNumber());
	EXPECT_EQ(std::string(__FILE__), Quorvel::Core::Error::GetLastErrorFileName());

	// The switch does not nest.
	Quorvel::Core::Error::DisableThrowOnError();
	EXPECT_FALSE(Quorvel::Core::Error::IsThrowOnErrorEnabled());
	EXPECT_NO_THROW(Quorvel::Core::Error::TriggerError("x.cpp", 1, "logged now"));
	EXPECT_EQ((std::vector<std::string>{ "h:logged now@1" }), journal);
}

// A message keeps at most 4095 characters: the 4095-character text comes back whole, and the
// 5000-character one comes back as its first 4095 characters.
TEST_F(ErrorReportingTest, LongMessagesAreKeptUpTo4095CharactersAndCutBeyond)
{
	const std::string exact(4095, 'e');
	const std::string longer(5000, 'l');

	Quorvel::Core::Error::EnableThrowOnError();
	try
	{
		Quorvel::Core::Error::TriggerError("%s", exact.c_str());
	}
	catch (const ErroredException& exception)
	{
		EXPECT_EQ(exact, exception.what());
	}
	try
	{
		Quorvel::Core::Error::TriggerError("%s", longer.c_str());
	}
	catch (const ErroredException& exception)
	{
		EXPECT_EQ(longer.substr(0, 4095), exception.what());
	}
}

TEST_F(ErrorReportingTest, RangedCastsReportFromTheirFixedLinesAndReturnThePlainConversion)
{
	Quorvel::Core::Error::EnableThrowOnError();
	// Gives the stored line of the report when the cast throws, and 0 when it returns normally,
	// which tells the two cases apart.
	const auto reportedLine = [](auto&& cast) -> int {
		try
		{
			cast();
		}
		catch (const ErroredException&)
		{
			return Quorvel::Core::Error::GetLastErrorLineNumber();
		}
		return 0;
	};

	EXPECT_EQ(73, reportedLine([] { Quorvel::Core::RangedCast<unsigned char>(300); }));
	EXPECT_NE(std::string::npos, Quorvel::Core::Error::GetLastErrorFileName().find("quorvel/core/qv_defines"));
	EXPECT_EQ(73, reportedLine([] { Quorvel::Core::RangedCast<unsigned int>(-1); }));
	EXPECT_EQ(73, reportedLine([] { Quorvel::Core::RangedCast<int8_t>(200u); }));
	EXPECT_EQ(73, reportedLine([] { Quorvel::Core::RangedCast<int16_t>(-40000); }));
	EXPECT_EQ(73, reportedLine([] { Quorvel::Core::RangedCast<int64_t>(UINT64_MAX); }));
	EXPECT_EQ(73, reportedLine([] { Quorvel::Core::RangedCast<unsigned char>(256.5f); }));
	// The float nearest to the int32 maximum is exactly 2147483648, one more than the maximum, so
	// it is out of range.
	EXPECT_EQ(73, reportedLine([] { Quorvel::Core::RangedCast<int32_t>(2147483648.0f); })) << "the int maximum rounds up as a float";
	EXPECT_EQ(73, reportedLine([] { Quorvel::Core::RangedCast<int64_t>(9223372036854775808.0); }));
	EXPECT_EQ(77, reportedLine([] { Quorvel::Core::SignedToUnsignedCast<unsigned int>(-1); }));
	// Any value below zero, fractions included, is refused by SignedToUnsignedCast.
	EXPECT_EQ(77, reportedLine([] { Quorvel::Core::SignedToUnsignedCast<unsigned int>(-0.5f); }));

	EXPECT_EQ(0, reportedLine([] { Quorvel::Core::RangedCast<unsigned char>(255); }));
	EXPECT_EQ(0, reportedLine([] { Quorvel::Core::RangedCast<int8_t>(-128); }));
	EXPECT_EQ(0, reportedLine([] { Quorvel::Core::RangedCast<uint32_t>(int64_t(4294967295LL)); }));
	EXPECT_EQ(0, reportedLine([] { Quorvel::Core::RangedCast<int64_t>(uint64_t(INT64_MAX)); }));
	EXPECT_EQ(0, reportedLine([] { Quorvel::Core::SignedToUnsignedCast<unsigned int>(0); }));
	// 255.5f is accepted because it truncates to 255, while 256.5f above truncates to 256 and is
	// reported.
	EXPECT_EQ(0, reportedLine([] { Quorvel::Core::RangedCast<unsigned char>(255.5f); }));
	EXPECT_EQ(0, reportedLine([] { Quorvel::Core::RangedCast<int32_t>(-2147483648.0f); }));
	// Narrowing between floating types only checks the range, and 1e30 lies inside the float
	// range.
	EXPECT_EQ(0, reportedLine([] { Quorvel::Core::RangedCast<float>(1.0e30); }));

	// With the reports only logged, the value still comes back converted.
	Quorvel::Core::Error::DisableThrowOnError();
	// 300 keeps its low eight bits: 300 - 256 = 44.
	EXPECT_EQ(44, Quorvel::Core::RangedCast<unsigned char>(300));
	EXPECT_EQ(64, Quorvel::Core::RangedCast<unsigned char>(64));
	// -1 converts modulo 2^32 to 0xFFFFFFFF.
	EXPECT_EQ(0xFFFFFFFFu, Quorvel::Core::SignedToUnsignedCast<unsigned int>(-1));
	EXPECT_NE(std::string::npos, LogText().find("MESSAGE: qvCastingError: Value is outside the range of the following cast.\n"));
	EXPECT_NE(std::string::npos, LogText().find("MESSAGE: qvCastingError: Signed value is less than 0 going to unsigned-value.\n"));
}

TEST_F(ErrorReportingTest, FloatsThatNoIntegerHoldsAreReportedAndGiveZero)
{
	const float notANumber = std::numeric_limits<float>::quiet_NaN();
	Quorvel::Core::Error::EnableThrowOnError();
	// NaN compares as outside every range, so the cast reports it.
	EXPECT_THROW(Quorvel::Core::RangedCast<int32_t>(notANumber), ErroredException) << "NaN lies in no range";
	Quorvel::Core::Error::DisableThrowOnError();

	// Reported and still converted, without the undefined float-to-integer conversion.
	EXPECT_EQ(0, Quorvel::Core::RangedCast<int32_t>(notANumber));
	// A float that no 64-bit integer can hold, such as 1e30f, gives 0 after the report, as NaN
	// does.
	EXPECT_EQ(0, Quorvel::Core::RangedCast<int32_t>(1.0e30f));
	EXPECT_EQ(0u, Quorvel::Core::RangedCast<uint64_t>(-1.0e30));
	EXPECT_EQ(0u, Quorvel::Core::SignedToUnsignedCast<unsigned int>(notANumber));
	// 300.0f fits in the widest integer, so it is converted there first and then cut to eight
	// bits: 300 - 256 = 44.
	EXPECT_EQ(44, Quorvel::Core::RangedCast<unsigned char>(300.0f)) << "within the widest integer the low bits are kept";
	EXPECT_EQ(0xFFFFFFFFu, Quorvel::Core::SignedToUnsignedCast<unsigned int>(-1.0f));
	// 1.8e19f fits only as an unsigned 64-bit value, so it comes back above INT64_MAX rather than
	// 0.
	EXPECT_GT(Quorvel::Core::RangedCast<uint64_t>(1.8e19f), uint64_t(INT64_MAX)) << "a fitting value beyond the signed range";
	// A fraction that fits is truncated toward zero: 3.75 gives 3.
	EXPECT_EQ(3, Quorvel::Core::RangedCast<int32_t>(3.75));
}
