/*
 * Exercises the error reporting by triggering errors with fixed file and line values and writing a
 * self-test log line only for a mismatch. The exception routines check whether a trigger throws,
 * and what its text is. The two handler classes are added and never removed, so they also hear the
 * errors of any routine run after them. ErrorOrderTest's count of three therefore holds only when
 * no order handler was registered before it and the history started empty.
 */
#include "quorvel/tests/qv_error_handler_test.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_error_handler_interface.h"
#include "quorvel/core/qv_unit_test_runner.h"

#include <exception>

std::vector<AssertHistoryEntry> AssertHistory;

namespace
{
	// The reports below name fixed lines, not __LINE__: the numbers are part of the lines they write.
	const char* const theUnitFile = __FILE__;
}

class TestErrorOrderHandler : public Quorvel::Core::Error::ErrorHandlerInterface
{
public:
	virtual void OnErrorFired(const std::string& message) override
	{
		// File name and line are read from the error module's last-error state during the report,
		// so they belong to the error being fired now.
		AssertHistory.push_back(AssertHistoryEntry{ message, Quorvel::Core::Error::GetLastErrorFileName(),
			Quorvel::Core::Error::GetLastErrorLineNumber() });
	}
};

// Compares only the first error it hears: it stays registered for the rest of the process.
class TestErrorInformationHandler : public Quorvel::Core::Error::ErrorHandlerInterface
{
public:
	TestErrorInformationHandler(const std::string& message, const std::string& fileName, int line) :
		mMessage(message),
		mFileName(fileName),
		mLine(line),
		mHandled(false)
	{
	}

	virtual void OnErrorFired(const std::string& message) override
	{
		if (false == mHandled)
		{
			Quorvel::Core::UnitTest::LogIf(message != mMessage, theUnitFile, 76, "ErrorHandler expected message information to match.");
			Quorvel::Core::UnitTest::LogIf(Quorvel::Core::Error::GetLastErrorFileName() != mFileName, theUnitFile, 77,
				"ErrorHandler expected filename information to match.");
			Quorvel::Core::UnitTest::LogIf(mLine != Quorvel::Core::Error::GetLastErrorLineNumber(), theUnitFile, 78,
				"ErrorHandler expected line number information to match.");
		}
		mHandled = true;
	}

private:
	std::string mMessage;
	std::string mFileName;
	int mLine;
	bool mHandled;
};

void ErrorExceptionTest(void)
{
	const std::string message = "Error Exception Test Message";
	try
	{
		// Passing the message through "%s" keeps any percent sign in it from being read as a
		// format directive.
		Quorvel::Core::Error::TriggerErrorIf(true, theUnitFile, 145, "%s", message.c_str());
	}
	catch (const std::exception& exception)
	{
		// Logs only if the thrown text differs from the formatted message.
		Quorvel::Core::UnitTest::LogIf(message != exception.what(), theUnitFile, 149,
			"Error Exception message expected to match qv_error_if Message.");
	}
}

void ErrorNoExceptionTest(void)
{
	const std::string message = "Error Exception Test Message";
	try
	{
		Quorvel::Core::Error::TriggerErrorIf(true, theUnitFile, 161, "%s", message.c_str());
	}
	catch (const std::exception&)
	{
		// Reaching either catch block means the trigger threw while throwing was expected to be
		// off; the catch-all also covers throws not derived from std::exception.
		Quorvel::Core::UnitTest::LogIf(true, theUnitFile, 166, "Error Exception test expected not to handle any exceptions.");
	}
	catch (...)
	{
		Quorvel::Core::UnitTest::LogIf(true, theUnitFile, 170, "Error Exception test expected not to handle any exceptions.");
	}
}

void ErrorInformationTest(void)
{
	const std::string message = "Error Information Test Message";
	// Never removed nor freed: it must outlive every later report.
	Quorvel::Core::Error::AddErrorHandler(new TestErrorInformationHandler(message, theUnitFile, 5000));
	// The same line, 5000, is given to the handler and to the trigger, so the handler's line check
	// passes only if the reported line is the one passed here. The message has no percent sign, so
	// formatting leaves it unchanged.
	Quorvel::Core::Error::TriggerErrorIf(true, theUnitFile, 5000, "Error Information Test Message");
}

void ErrorOrderTest(void)
{
	// Never removed nor freed, like the information handler.
	Quorvel::Core::Error::AddErrorHandler(new TestErrorOrderHandler());
	Quorvel::Core::Error::TriggerErrorIf(true, theUnitFile, 6000, "1");
	Quorvel::Core::Error::TriggerErrorIf(true, theUnitFile, 6001, "2");
	Quorvel::Core::Error::TriggerErrorIf(true, theUnitFile, 6002, "3");

	// A second call of this routine would add a second order handler and three more entries,
	// giving nine, because the history is never cleared.
	Quorvel::Core::UnitTest::LogIf(3 != AssertHistory.size(), theUnitFile, 6005,
		"Error Order Test expected assert history to have 3 elements.");

	// A missing entry counts as a mismatch rather than being read past the end.
	const auto isEntry = [](size_t index, int line, const char* message)
	{
		// Only line and message are compared; the file name recorded in each entry is not checked.
		return index < AssertHistory.size() && line == AssertHistory[index].lineNumber && message == AssertHistory[index].message;
	};
	Quorvel::Core::UnitTest::LogIf(false == isEntry(0, 6000, "1"), theUnitFile, 6006,
		"Error Order Test expected messageOne to be the first element.");
	Quorvel::Core::UnitTest::LogIf(false == isEntry(1, 6001, "2"), theUnitFile, 6007,
		"Error Order Test expected messageTwo to be the second element.");
	Quorvel::Core::UnitTest::LogIf(false == isEntry(2, 6002, "3"), theUnitFile, 6008,
		"Error Order Test expected messageThree to be the third element.");
}
