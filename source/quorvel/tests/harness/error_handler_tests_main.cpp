// Runs the error-handler self-test routines, each with the throw-on-error switch it expects, in a process of
// their own: their handlers stay registered for good and would hear every later error of any other program.
// A clean run writes no line to the results file.

#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_unit_test_runner.h"
#include "quorvel/tests/qv_error_handler_test.h"
#include "quorvel/tests/harness/harness_paths.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>

int main(int argumentCount, char* argumentValues[])
{
	const std::string resultsFilepath = (argumentCount > 1) ? argumentValues[1] : qvHarness::ExecutableDirectory() + "/error_handler_results.txt";

	// The routines only ever append; start from an empty file so that any line found is theirs.
	{
		std::ofstream emptied(resultsFilepath, std::ios::out | std::ios::trunc);
		if (false == emptied.is_open())
		{
			std::cerr << "error_handler_selftests: cannot create " << resultsFilepath << "\n";
			return 1;
		}
	}
	Quorvel::Core::UnitTest::theReportFilepath = resultsFilepath;

	Quorvel::Core::Error::EnableThrowOnError();
	ErrorExceptionTest();
	Quorvel::Core::Error::DisableThrowOnError();

	ErrorNoExceptionTest();
	ErrorInformationTest();
	ErrorOrderTest();

	bool isGood = true;
	std::ifstream results(resultsFilepath);
	std::string line;
	while (std::getline(results, line))
	{
		std::cerr << "error_handler_selftests: " << line << "\n";
		isGood = false;
	}

	// Guard against a run that wrote nothing because the routines never reported at all.
	if (3 != AssertHistory.size() || 6000 != AssertHistory[0].lineNumber || 6002 != AssertHistory[2].lineNumber)
	{
		std::cerr << "error_handler_selftests: the order handler did not hear the three errors\n";
		isGood = false;
	}

	std::cout << "error_handler_selftests: " << ((true == isGood) ? "passed" : "FAILED") << "\n";
	return (true == isGood) ? 0 : 1;
}
