/*
 * Runs the registered self-tests and writes the report. RunAllTests stores the results path,
 * empties that file, then logs a version header and one line per test. Every logging function
 * formats into a 4096-byte buffer and ends in WriteReportLine, which appends to the file and
 * echoes to standard output only while a path is set and the file opens, so nothing appears before
 * RunAllTests has set a path.
 */
#include "quorvel/core/qv_unit_test_runner.h"
#include "quorvel/core/qv_unit_test.h"
#include "quorvel/core/qv_version.h"

#include <cstdio>

std::string Quorvel::Core::UnitTest::theReportFilepath;

namespace
{
	// Appends one line to standard output and the results file; nothing at all without a usable file.
	void WriteReportLine(const std::string& text)
	{
		const std::string& filepath = Quorvel::Core::UnitTest::theReportFilepath;
		if (true == filepath.empty())
		{
			return;
		}

		// Opened, written, flushed and closed for each line, so lines already written stay in the
		// file if the process stops later.
		FILE* file = fopen(filepath.c_str(), "a");
		// A file that cannot be opened also silences standard output.
		if (nullptr == file)
		{
			return;
		}

		fputs(text.c_str(), stdout);
		fputs("\n", stdout);
		fflush(stdout);

		fputs(text.c_str(), file);
		fputs("\n", file);
		fflush(file);
		fclose(file);
	}
}

void Quorvel::Core::UnitTest::RunAllTests(const std::string& resultsFilepath)
{
	// Set before any logging, since WriteReportLine reads it.
	theReportFilepath = resultsFilepath;
	if (false == theReportFilepath.empty())
	{
		// Mode "w" truncates the previous run's results; every later line is appended.
		FILE* file = fopen(theReportFilepath.c_str(), "w");
		if (nullptr != file)
		{
			fclose(file);
		}
	}

	Log("Testing: %s", GetVersionString().c_str());

	for (TestCaseInterface* test : TestCaseInterface::GetRegisteredTests())
	{
		if (true == test->RunTest())
		{
			// A weak test that passes is shown as weak rather than as a plain pass.
			Log("[%s] %s", (test->IsWeakTest()) ? "--weak--" : "  pass  ", test->GetTestName().c_str());
		}
		else
		{
			// The failure text already ends each failure with a newline.
			Log("[--FAIL--] %s\n%s", test->GetTestName().c_str(), test->GetFailureText().c_str());
		}
	}
}

void Quorvel::Core::UnitTest::Log(const char* format, ...)
{
	char buffer[4096] = { 0 };
	va_list arguments;
	va_start(arguments, format);
	vsnprintf(buffer, sizeof(buffer), format, arguments);
	va_end(arguments);

	WriteReportLine(buffer);
}

void Quorvel::Core::UnitTest::LogAtLocation(const char* file, int line, const char* format, ...)
{
	va_list arguments;
	va_start(arguments, format);
	LogAtLocationV(file, line, format, arguments);
	va_end(arguments);
}

void Quorvel::Core::UnitTest::LogAtLocationV(const char* file, int line, const char* format, va_list arguments)
{
	char buffer[4096] = { 0 };
	vsnprintf(buffer, sizeof(buffer), format, arguments);

	// Drop whatever directories lie in front of the framework's own source directory.
	std::string path(file);
	// The last occurrence wins: "/build/source/quorvel/core/qv_string.h" becomes
	// "quorvel/core/qv_string.h", and a path without the word stays whole.
	const std::string::size_type found = path.rfind("quorvel");
	if (std::string::npos != found)
	{
		path = path.substr(found);
	}

	// For example "quorvel/core/qv_string.h: 136: message".
	WriteReportLine(path + ": " + std::to_string(line) + ": " + buffer);
}

void Quorvel::Core::UnitTest::LogIf(bool condition, const char* file, int line, const char* format, ...)
{
	if (false == condition)
	{
		return;
	}

	va_list arguments;
	va_start(arguments, format);
	LogAtLocationV(file, line, format, arguments);
	va_end(arguments);
}
