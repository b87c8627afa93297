/*
 * Runs the built-in self-tests' bookkeeping. Each test adds itself to a function-local registry
 * list when constructed and removes itself when destroyed. RunTest resets the verdict, calls the
 * subclass body and combines the body's return with any failure the checks recorded. Checks format
 * a printf-style message into the failure text and clear the pass flag. Scalar checks use an
 * absolute tolerance of 0.00001 unless one is given. ExpectError switches throw-on-error on while
 * the operation runs and puts the switch back on every way out.
 */
#include "quorvel/core/qv_unit_test.h"
#include "quorvel/core/qv_error.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

namespace
{
	// Passes when the gap is not greater than the tolerance, so an exact tie passes: 2.5 against
	// 2.0 with tolerance 0.5 is within.
	template<typename Scalar> bool IsWithin(Scalar actual, Scalar expected, Scalar tolerance)
	{
		// Every comparison with NaN is false, so without this test the negated comparison below
		// would pass a NaN.
		if (std::isnan(actual) || std::isnan(expected))
		{
			return false;
		}
		return !(std::fabs(actual - expected) > tolerance);
	}
}

Quorvel::Core::UnitTest::TestCaseInterface::TestCaseInterface(const std::string& testName) :
	mTestName(testName),
	mFailureText(),
	mTestPassed(true),
	mIsWeakTest(false)
{
	GetRegisteredTests().push_back(this);
}

Quorvel::Core::UnitTest::TestCaseInterface::~TestCaseInterface(void)
{
	// Drops every entry equal to this pointer, so a destroyed test leaves nothing dangling in the
	// registry.
	GetRegisteredTests().remove(this);
}

std::list<Quorvel::Core::UnitTest::TestCaseInterface*>& Quorvel::Core::UnitTest::TestCaseInterface::GetRegisteredTests(void)
{
	// A function-local static is built on the first call, so tests constructed during any unit's
	// static initialisation find it ready.
	static std::list<TestCaseInterface*> theRegisteredTests;
	return theRegisteredTests;
}

bool Quorvel::Core::UnitTest::TestCaseInterface::RunTest(void)
{
	// Reset so that a second run does not carry the failures of the previous one.
	mFailureText.clear();
	mTestPassed = true;
	// A body that returns false fails the test even when no check recorded a failure.
	if (false == OnRunTest())
	{
		return false;
	}
	return mTestPassed;
}

void Quorvel::Core::UnitTest::TestCaseInterface::RecordFailure(const std::string& format, va_list arguments)
{
	// An empty format still marks the test failed but adds no line to the text.
	if (false == format.empty())
	{
		char buffer[4096] = { 0 };
		// Longer messages are cut to 4095 characters and the buffer stays null-terminated.
		vsnprintf(buffer, sizeof(buffer), format.c_str(), arguments);
		// Each failure becomes its own arrow-prefixed line, printed by the runner under the test's
		// name.
		mFailureText += " ---> ";
		mFailureText += buffer;
		mFailureText += "\n";
	}
	mTestPassed = false;
}

void Quorvel::Core::UnitTest::TestCaseInterface::FailIf(bool condition, const char* message, ...)
{
	if (true == condition)
	{
		va_list arguments;
		va_start(arguments, message);
		RecordFailure(message, arguments);
		va_end(arguments);
	}
}

bool Quorvel::Core::UnitTest::TestCaseInterface::CheckEqual(float actual, float expected, const char* message, ...)
{
	if (IsWithin<float>(actual, expected, 0.00001f))
	{
		return true;
	}
	va_list arguments;
	va_start(arguments, message);
	RecordFailure(message, arguments);
	va_end(arguments);
	return false;
}

bool Quorvel::Core::UnitTest::TestCaseInterface::CheckEqual(float actual, float expected, float tolerance, const char* message, ...)
{
	if (IsWithin<float>(actual, expected, tolerance))
	{
		return true;
	}
	va_list arguments;
	va_start(arguments, message);
	RecordFailure(message, arguments);
	va_end(arguments);
	return false;
}

bool Quorvel::Core::UnitTest::TestCaseInterface::CheckEqual(double actual, double expected, const char* message, ...)
{
	if (IsWithin<double>(actual, expected, 0.00001))
	{
		return true;
	}
	va_list arguments;
	va_start(arguments, message);
	RecordFailure(message, arguments);
	va_end(arguments);
	return false;
}

bool Quorvel::Core::UnitTest::TestCaseInterface::CheckEqual(double actual, double expected, double tolerance, const char* message, ...)
{
	if (IsWithin<double>(actual, expected, tolerance))
	{
		return true;
	}
	va_list arguments;
	va_start(arguments, message);
	RecordFailure(message, arguments);
	va_end(arguments);
	return false;
}

bool Quorvel::Core::UnitTest::TestCaseInterface::ExpectError(const std::function<void(void)>& operation, const char* message, ...)
{
	// Remembered so that the switch is turned off again only when it was off before; a caller that
	// had it on keeps it on.
	const bool wasThrowing = Error::IsThrowOnErrorEnabled();
	Error::EnableThrowOnError();

	try
	{
		// Any std::exception thrown from the operation counts as the reported error.
		operation();
	}
	catch (const std::exception&)
	{
		if (false == wasThrowing)
		{
			Error::DisableThrowOnError();
		}
		return true;
	}
	catch (...)
	{
		// Not an error report, but the switch must still end as it was.
		if (false == wasThrowing)
		{
			Error::DisableThrowOnError();
		}
		// Exceptions of other kinds pass on to the caller after the switch is restored.
		throw;
	}

	// The operation returned normally, so no error was reported and the check fails.
	if (false == wasThrowing)
	{
		Error::DisableThrowOnError();
	}

	va_list arguments;
	va_start(arguments, message);
	RecordFailure(message, arguments);
	va_end(arguments);
	return false;
}
