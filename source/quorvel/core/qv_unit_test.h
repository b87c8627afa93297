#ifndef Quorvel_UnitTest_h
#define Quorvel_UnitTest_h

#include "quorvel/core/qv_noncopyable.h"

#include <cstdarg>
#include <functional>
#include <list>
#include <string>

namespace Quorvel
{
	namespace Core
	{
		namespace UnitTest
		{

			// A built-in self-test. Constructing one registers it (tests are static objects of their units, so
			// the registry order is the link order); the registry never owns a test.
			class TestCaseInterface : public Noncopyable
			{
			public:
				explicit TestCaseInterface(const std::string& testName);
				virtual ~TestCaseInterface(void) = 0;

				// Clears the failure text, runs the body and gives the verdict: false when the body returned false
				// or any check failed.
				bool RunTest(void);

				const std::string& GetTestName(void) const { return mTestName; }
				const std::string& GetFailureText(void) const { return mFailureText; }
				bool IsWeakTest(void) const { return mIsWeakTest; }

				// The registry: created on first use so that registration does not depend on unit order.
				static std::list<TestCaseInterface*>& GetRegisteredTests(void);

			protected:
				virtual bool OnRunTest(void) = 0;

				void RecordFailure(const std::string& format, va_list arguments);
				void FailIf(bool condition, const char* message, ...) __attribute__((format(printf, 3, 4)));

				// Scalar checks pass when |a - b| <= tolerance; a NaN on either side fails.
				bool CheckEqual(float actual, float expected, const char* message, ...) __attribute__((format(printf, 4, 5)));
				bool CheckEqual(float actual, float expected, float tolerance, const char* message, ...)
					__attribute__((format(printf, 5, 6)));
				bool CheckEqual(double actual, double expected, const char* message, ...) __attribute__((format(printf, 4, 5)));
				bool CheckEqual(double actual, double expected, double tolerance, const char* message, ...)
					__attribute__((format(printf, 5, 6)));

				// Any other type compares with its own equality operator.
				template<typename Type> bool CheckEqual(const Type& actual, const Type& expected, const char* message, ...)
				{
					if (actual == expected)
					{
						return true;
					}

					va_list arguments;
					va_start(arguments, message);
					RecordFailure(message, arguments);
					va_end(arguments);
					return false;
				}

				// True when the operation reports an error (run with throw-on-error on); the switch ends as it was.
				bool ExpectError(const std::function<void(void)>& operation, const char* message, ...)
					__attribute__((format(printf, 3, 4)));

				std::string mTestName;
				std::string mFailureText;
				bool mTestPassed;
				bool mIsWeakTest;
			};

		} //namespace UnitTest
	} //namespace Core
} //namespace Quorvel

#endif /* Quorvel_UnitTest_h */
