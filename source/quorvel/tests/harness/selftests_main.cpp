// Runs every registered built-in self-test once and judges the report: the banner must lead, no entry may
// fail, and the entry names must match, in order, the expected list kept beside this file.

#include "quorvel/core/qv_unit_test_runner.h"
#include "quorvel/core/qv_version.h"
#include "quorvel/tests/harness/harness_paths.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

	// An unreadable or missing file gives an empty vector rather than an error; a missing results
	// file therefore shows up through the banner check below.
	std::vector<std::string> ReadLines(const std::string& filepath)
	{
		std::vector<std::string> lines;
		std::ifstream file(filepath);
		std::string line;
		while (std::getline(file, line))
		{
			lines.push_back(line);
		}
		return lines;
	}

	// When text is shorter than prefix, compare(0, n, prefix) compares the whole text with the
	// prefix and gives nonzero, so short lines never match.
	bool StartsWith(const std::string& text, const std::string& prefix)
	{
		return 0 == text.compare(0, prefix.size(), prefix);
	}
}

int main(int argumentCount, char* argumentValues[])
{
	// The first argument overrides the results path and the second the expected-names list;
	// without them the report goes beside the executable and the list comes from
	// SELFTESTS_EXPECTED_LIST.
	const std::string resultsFilepath = (argumentCount > 1) ? argumentValues[1] : qvHarness::ExecutableDirectory() + "/selftests_results.txt";
	const std::string expectedFilepath = (argumentCount > 2) ? argumentValues[2] : SELFTESTS_EXPECTED_LIST;

	// Every registered test writes its entry to resultsFilepath; the rest of main only reads that
	// file back.
	Quorvel::Core::UnitTest::RunAllTests(resultsFilepath);

	std::vector<std::string> expectedNames;
	for (const std::string& line : ReadLines(expectedFilepath))
	{
		// Blank lines and lines starting with # are dropped, so the list may carry comments; every
		// other line must match a report name exactly, spaces included.
		if (false == line.empty() && '#' != line[0])
		{
			expectedNames.push_back(line);
		}
	}

	const std::vector<std::string> report = ReadLines(resultsFilepath);
	bool isGood = true;

	const std::string banner = "Testing: " + Quorvel::Core::GetVersionString();
	// An empty report fails here too, since it has no first line to hold the banner.
	if (true == report.empty() || banner != report.front())
	{
		std::cerr << "selftests: the report does not begin with \"" << banner << "\"\n";
		isGood = false;
	}

	std::vector<std::string> names;
	size_t failures = 0;
	for (const std::string& line : report)
	{
		const std::string passTag = "[  pass  ] ";
		const std::string weakTag = "[--weak--] ";
		const std::string failTag = "[--FAIL--] ";
		// All three tags are eleven characters long, so cutting passTag.size() characters strips
		// whichever tag the line carries; for example, "[--weak--] Foo" gives "Foo".
		if (StartsWith(line, passTag) || StartsWith(line, weakTag) || StartsWith(line, failTag))
		{
			names.push_back(line.substr(passTag.size()));
			if (StartsWith(line, failTag))
			{
				++failures;
			}
		}
	}

	if (0 != failures)
	{
		std::cerr << "selftests: " << failures << " self-test(s) failed\n";
		isGood = false;
	}

	// Vector equality also compares order, so the same names registered in a different order still
	// fail.
	if (names != expectedNames)
	{
		std::cerr << "selftests: the report's entries differ from " << expectedFilepath << "\n";
		// Walks to the longer of the two lists and prints "(none)" where one has run out;
		// positions that agree are not printed.
		const size_t longest = std::max(names.size(), expectedNames.size());
		for (size_t index = 0; index < longest; ++index)
		{
			const std::string got = (index < names.size()) ? names[index] : "(none)";
			const std::string wanted = (index < expectedNames.size()) ? expectedNames[index] : "(none)";
			if (got != wanted)
			{
				std::cerr << "  entry " << index << ": got \"" << got << "\", expected \"" << wanted << "\"\n";
			}
		}
		isGood = false;
	}

	// Weak entries count as passed here: the figure is every tagged entry minus the failures.
	std::cout << (names.size() - failures) << " passed, " << failures << " failed\n";
	return (true == isGood) ? 0 : 1;
}
