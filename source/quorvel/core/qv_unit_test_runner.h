#ifndef Quorvel_UnitTestRunner_h
#define Quorvel_UnitTestRunner_h

#include <cstdarg>
#include <string>

namespace Quorvel
{
	namespace Core
	{
		namespace UnitTest
		{

			// The results file of the last run; every report line is written only while it is set.
			extern std::string theReportFilepath;

			// Runs every registered self-test once in registration order and writes the report to standard
			// output and to the results file (emptied first).
			void RunAllTests(const std::string& resultsFilepath);

			void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
			void LogAtLocation(const char* file, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
			void LogAtLocationV(const char* file, int line, const char* format, va_list arguments);
			void LogIf(bool condition, const char* file, int line, const char* format, ...) __attribute__((format(printf, 4, 5)));

		} //namespace UnitTest
	} //namespace Core
} //namespace Quorvel

#endif /* Quorvel_UnitTestRunner_h */
