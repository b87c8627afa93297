// The built-in self-test facility: checks, verdicts, the registry, the runner's report and its log lines.

#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_unit_test.h"
#include "quorvel/core/qv_unit_test_runner.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <list>
#include <stdexcept>
#include <string>

namespace
{
	namespace UnitTest = Quorvel::Core::UnitTest;

	// A self-test whose body each case supplies; the checks are opened up so the cases can call them.
	class ProbeTest : public UnitTest::TestCaseInterface
	{
	public:
		// Constructing a probe puts it in the process-wide registry until it is destroyed, as the
		// registry test below shows. The weak flag is set after the base is built.
		explicit ProbeTest(const std::string& name, std::function<bool(ProbeTest&)> body = nullptr, bool isWeak = false) :
			TestCaseInterface(name),
			mBody(body)
		{
			mIsWeakTest = isWeak;
		}

		using TestCaseInterface::CheckEqual;
		using TestCaseInterface::ExpectError;
		using TestCaseInterface::FailIf;

		// Counts OnRunTest calls, so a test can see which bodies the runner reached and how often.
		int mRuns = 0;

	protected:
		bool OnRunTest(void) override
		{
			++mRuns;
			// A probe with no body passes without checking anything.
			return (nullptr == mBody) ? true : mBody(*this);
		}

	private:
		std::function<bool(ProbeTest&)> mBody;
	};

	// Runs one body in a fresh probe and gives the verdict and the failure text.
	struct Outcome
	{
		bool passed;
		std::string failureText;
	};
	Outcome RunProbe(std::function<bool(ProbeTest&)> body)
	{
		// The probe lives only for this call, so it stays registered just while it runs.
		ProbeTest probe("probe", body);
		const bool passed = probe.RunTest();
		return { passed, probe.GetFailureText() };
	}

	const float theNaN = std::numeric_limits<float>::quiet_NaN();

	// The registry is process-wide: each test here sees only its own probes, and the report goes to a
	// fresh directory.
	class SelfTestFacilityTest : public testing::Test
	{
	protected:
		// mSavedRegistry starts empty, so the swap leaves the registry empty for the test, and
		// TearDown swaps the saved list back. TearDown also clears the report path and turns
		// throw-on-error off, so no test leaks these into the next.
		void SetUp(void) override { mSavedRegistry.swap(UnitTest::TestCaseInterface::GetRegisteredTests()); }

		void TearDown(void) override
		{
			UnitTest::TestCaseInterface::GetRegisteredTests().swap(mSavedRegistry);
			UnitTest::theReportFilepath.clear();
			Quorvel::Core::Error::DisableThrowOnError();
		}

		// Runs everything registered, returning what reached standard output.
		std::string RunAll(const std::string& resultsFilepath)
		{
			// The runner prints to standard output, which is captured here so its text can be
			// compared.
			testing::internal::CaptureStdout();
			UnitTest::RunAllTests(resultsFilepath);
			return testing::internal::GetCapturedStdout();
		}

		TestSupport::ScopedTemporaryDirectory mDirectory;
		std::list<UnitTest::TestCaseInterface*> mSavedRegistry;
	};
}

TEST_F(SelfTestFacilityTest, ScalarChecksCompareWithinTheToleranceAndFailOnNaN)
{
	struct Case
	{
		const char* label;
		std::function<bool(ProbeTest&)> check;
		bool expected;
	};
	// A difference of exactly 1e-5 passes under the float default, while 1.0 against 1.00001f
	// fails because in single precision that difference comes out just above it. A given tolerance
	// is inclusive: 1.0 against 1.25 with 0.25 passes. NaN fails every check, even against itself
	// or under a tolerance of 100. Strings compare all their bytes, embedded zero included.
	const Case cases[] = {
		{ "float difference equal to 1e-5", [](ProbeTest& t) { return t.CheckEqual(0.0f, 0.00001f, "m"); }, true },
		{ "float single-precision difference above 1e-5", [](ProbeTest& t) { return t.CheckEqual(1.0f, 1.00001f, "m"); }, false },
		{ "float NaN actual", [](ProbeTest& t) { return t.CheckEqual(theNaN, 0.0f, "m"); }, false },
		{ "float NaN on both sides", [](ProbeTest& t) { return t.CheckEqual(theNaN, theNaN, "m"); }, false },
		{ "float within own tolerance", [](ProbeTest& t) { return t.CheckEqual(1.0f, 1.25f, 0.25f, "m"); }, true },
		{ "float beyond own tolerance", [](ProbeTest& t) { return t.CheckEqual(1.0f, 1.5f, 0.25f, "m"); }, false },
		{ "float NaN with tolerance", [](ProbeTest& t) { return t.CheckEqual(1.0f, theNaN, 100.0f, "m"); }, false },
		{ "double close", [](ProbeTest& t) { return t.CheckEqual(1.0, 1.000005, "m"); }, true },
		{ "double apart", [](ProbeTest& t) { return t.CheckEqual(1.0, 1.00002, "m"); }, false },
		{ "double NaN", [](ProbeTest& t) { return t.CheckEqual(std::nan(""), 0.0, "m"); }, false },
		{ "double with tolerance", [](ProbeTest& t) { return t.CheckEqual(2.0, 3.0, 1.0, "m"); }, true },
		{ "double beyond tolerance", [](ProbeTest& t) { return t.CheckEqual(2.0, 3.5, 1.0, "m"); }, false },
		{ "int equal", [](ProbeTest& t) { return t.CheckEqual<int>(-4, -4, "m"); }, true },
		{ "int unequal", [](ProbeTest& t) { return t.CheckEqual<int>(-4, 4, "m"); }, false },
		{ "size_t unequal", [](ProbeTest& t) { return t.CheckEqual<size_t>(1, 2, "m"); }, false },
		{ "string same bytes", [](ProbeTest& t) { return t.CheckEqual<std::string>("ab", "ab", "m"); }, true },
		{ "string with embedded zero", [](ProbeTest& t) { return t.CheckEqual<std::string>(std::string("a\0b", 3), "a", "m"); }, false },
	};

	for (const Case& test : cases)
	{
		bool checkResult = false;
		// The body always returns true, so a failed verdict here comes only from the failure the
		// check records.
		const Outcome outcome = RunProbe([&](ProbeTest& probe) { checkResult = test.check(probe); return true; });
		EXPECT_EQ(test.expected, checkResult) << test.label;
		EXPECT_EQ(test.expected, outcome.passed) << test.label;
		// A failed check adds one line of the form " ---> message" to the failure text.
		EXPECT_EQ(test.expected ? "" : " ---> m\n", outcome.failureText) << test.label;
	}
}

TEST_F(SelfTestFacilityTest, FailuresAreFormattedAndKeptInOrderWhileTheBodyGoesOn)
{
	bool reachedTheEnd = false;
	const Outcome outcome = RunProbe([&](ProbeTest& probe) {
		// A false condition records nothing. Messages are printf-style, and the body goes on after
		// each failure, appending lines in call order.
		probe.FailIf(false, "not recorded");
		probe.FailIf(true, "first %d of %s", 1, "two");
		probe.CheckEqual<int>(3, 4, "second: %d != %d", 3, 4);
		reachedTheEnd = true;
		return true;
	});

	EXPECT_TRUE(reachedTheEnd);
	EXPECT_FALSE(outcome.passed);
	EXPECT_EQ(" ---> first 1 of two\n ---> second: 3 != 4\n", outcome.failureText);
}

TEST_F(SelfTestFacilityTest, VerdictEdgeCases)
{
	const Outcome emptyMessage = RunProbe([](ProbeTest& probe) { const std::string noFormat; probe.FailIf(true, "%s", ""); probe.FailIf(true, noFormat.c_str()); return true; });
	EXPECT_FALSE(emptyMessage.passed);
	EXPECT_EQ(" ---> \n", emptyMessage.failureText) << "an empty format adds nothing; an empty text adds a bare line";

	// A body that returns false fails without adding any failure text.
	const Outcome returnedFalse = RunProbe([](ProbeTest&) { return false; });
	EXPECT_FALSE(returnedFalse.passed);
	EXPECT_EQ("", returnedFalse.failureText);

	const std::string longText(5000, 'z');
	const Outcome longMessage = RunProbe([&](ProbeTest& probe) { probe.FailIf(true, "%s", longText.c_str()); return true; });
	// Formatted text is cut to its first 4095 characters.
	EXPECT_EQ(" ---> " + longText.substr(0, 4095) + "\n", longMessage.failureText);
}

TEST_F(SelfTestFacilityTest, EachRunStartsAfresh)
{
	int run = 0;
	ProbeTest probe(
		"again", [&](ProbeTest& self) { self.FailIf(0 == run++, "only the first time"); return true; }, true);
	EXPECT_FALSE(probe.RunTest());
	EXPECT_EQ(" ---> only the first time\n", probe.GetFailureText());
	EXPECT_TRUE(probe.RunTest());
	EXPECT_EQ("", probe.GetFailureText());
	EXPECT_TRUE(probe.IsWeakTest());
}

TEST_F(SelfTestFacilityTest, ExpectErrorCatchesReportsAndRestoresTheSwitch)
{
	bool results[4] = { false, true, false, true };
	const Outcome outcome = RunProbe([&](ProbeTest& probe) {
		// A callable that reports an error makes ExpectError return true with nothing recorded.
		// One that reports nothing returns false and records the formatted message.
		results[0] = probe.ExpectError([] { qv_error_if(true, "qvExternalError: expected"); }, "unused");
		results[1] = probe.ExpectError([] {}, "quiet %s", "operation");
		results[2] = probe.ExpectError(std::function<void(void)>(), "empty");
		results[3] = Quorvel::Core::Error::IsThrowOnErrorEnabled();
		return true;
	});

	EXPECT_TRUE(results[0]);
	EXPECT_FALSE(results[1]);
	// Calling an empty std::function throws std::bad_function_call, which ExpectError counts like
	// a reported error.
	EXPECT_TRUE(results[2]) << "calling an empty function object counts as an error";
	EXPECT_FALSE(results[3]) << "the switch ends as it was: off";
	EXPECT_FALSE(outcome.passed);
	EXPECT_EQ(" ---> quiet operation\n", outcome.failureText);

	// A caller that had switched it on keeps it on, after either outcome.
	Quorvel::Core::Error::EnableThrowOnError();
	RunProbe([](ProbeTest& probe) {
		probe.ExpectError([] { qv_error("x"); }, "m");
		probe.ExpectError([] {}, "m");
		return true;
	});
	EXPECT_TRUE(Quorvel::Core::Error::IsThrowOnErrorEnabled());
	Quorvel::Core::Error::DisableThrowOnError();

	// Something other than a std::exception passes through, but the switch is still set back.
	ProbeTest probe("foreign", [](ProbeTest& self) { self.ExpectError([] { throw 3; }, "m"); return true; });
	EXPECT_THROW(probe.RunTest(), int);
	EXPECT_FALSE(Quorvel::Core::Error::IsThrowOnErrorEnabled());
}

TEST_F(SelfTestFacilityTest, RegistryKeepsConstructionOrderAndDuplicateNames)
{
	// The registry holds pointers to live test objects, in construction order, with duplicate
	// names kept side by side.
	std::list<UnitTest::TestCaseInterface*>& registry = UnitTest::TestCaseInterface::GetRegisteredTests();
	ProbeTest first("same");
	{
		ProbeTest second("same");
		ProbeTest third("other");
		EXPECT_EQ((std::list<UnitTest::TestCaseInterface*>{ &first, &second, &third }), registry);
	}
	// Leaving the scope removes second and third from the registry.
	EXPECT_EQ((std::list<UnitTest::TestCaseInterface*>{ &first }), registry);
}

TEST_F(SelfTestFacilityTest, ReportListsPassWeakAndFailWithTheFailureLines)
{
	ProbeTest a("A");
	// B is weak and passes, so it gets the weak tag. E is weak but fails, so it gets FAIL like the
	// rest.
	ProbeTest b("B", nullptr, true);
	ProbeTest c("C", [](ProbeTest& self) { self.FailIf(true, "reason %d", 9); return true; });
	ProbeTest d("D", [](ProbeTest&) { return false; });
	ProbeTest e(
		"E", [](ProbeTest& self) { self.FailIf(true, "weak but failed"); return true; }, true);

	const std::string output = RunAll("results.txt");

	// Each failing entry is followed by its failure lines and a blank line. D has no lines, only
	// the blank one.
	const std::string expected = "Testing: Quorvel v0.3.3\n"
								 "[  pass  ] A\n"
								 "[--weak--] B\n"
								 "[--FAIL--] C\n ---> reason 9\n\n"
								 "[--FAIL--] D\n\n"
								 "[--FAIL--] E\n ---> weak but failed\n\n";
	EXPECT_EQ(expected, output);
	EXPECT_EQ(expected, TestSupport::ReadWholeFile("results.txt"));
	// The report path stays set to the file given to the run after it ends.
	EXPECT_EQ("results.txt", UnitTest::theReportFilepath);
	EXPECT_EQ(1, a.mRuns);
	EXPECT_EQ(1, e.mRuns);
}

TEST_F(SelfTestFacilityTest, RunEmptiesItsResultsFileFirst)
{
	ProbeTest a("A");
	TestSupport::WriteWholeFile("results.txt", "stale line\n");
	TestSupport::WriteWholeFile("earlier.txt", "earlier\n");
	// Each run empties its own results file before writing, so the stale line is gone and two runs
	// into results.txt do not stack.
	RunAll("earlier.txt");
	RunAll("results.txt");
	RunAll("results.txt");

	EXPECT_EQ("Testing: Quorvel v0.3.3\n[  pass  ] A\n", TestSupport::ReadWholeFile("results.txt"));
	EXPECT_EQ("Testing: Quorvel v0.3.3\n[  pass  ] A\n", TestSupport::ReadWholeFile("earlier.txt"));
}

TEST_F(SelfTestFacilityTest, WithoutAUsableResultsFileTestsRunSilently)
{
	ProbeTest a("A");
	ProbeTest c("C", [](ProbeTest& self) { self.FailIf(true, "reason"); return true; });

	// With an empty path nothing is printed, yet every test still runs.
	EXPECT_EQ("", RunAll(""));
	EXPECT_EQ(1, a.mRuns);
	EXPECT_EQ(1, c.mRuns);

	// A path in a directory that does not exist is just as silent, and the directory is not
	// created.
	EXPECT_EQ("", RunAll("missing/results.txt"));
	EXPECT_EQ(2, a.mRuns);
	EXPECT_FALSE(TestSupport::FileExists("missing"));
}

TEST_F(SelfTestFacilityTest, ExceptionFromABodyEndsTheRun)
{
	ProbeTest a("A");
	// The exception passes out of RunAllTests. Lines already written stay in the file, T gets no
	// line, and later tests are not run.
	ProbeTest thrower("T", [](ProbeTest&) -> bool { throw std::runtime_error("out"); });
	ProbeTest never("N");

	testing::internal::CaptureStdout();
	EXPECT_THROW(UnitTest::RunAllTests("results.txt"), std::runtime_error);
	testing::internal::GetCapturedStdout();
	EXPECT_EQ("Testing: Quorvel v0.3.3\n[  pass  ] A\n", TestSupport::ReadWholeFile("results.txt"));
	EXPECT_EQ(0, never.mRuns);
}

TEST_F(SelfTestFacilityTest, LocationLinesStartAtTheLastFrameworkDirectory)
{
	UnitTest::theReportFilepath = "lines.txt";
	const std::string longText(5000, 'q');

	testing::internal::CaptureStdout();
	// A false condition writes nothing.
	UnitTest::LogIf(false, "/x/quorvel/tests/a.cpp", 1, "never");
	// The location is cut to begin at the last "quorvel/" directory in the path, so
	// "/build/quorvel/source/quorvel/core/b.cpp" keeps only "quorvel/core/b.cpp". A path without
	// one is kept whole, and the line number is printed as given, even a negative one.
	UnitTest::LogIf(true, "../../source/quorvel/tests/qv_error_handler_test.cpp", 76, "m");
	UnitTest::LogIf(true, "/build/quorvel/source/quorvel/core/b.cpp", -2, "twice %s", "cut");
	UnitTest::LogAtLocation("elsewhere/c.cpp", 5, "whole");
	UnitTest::Log("plain %d", 1);
	// Log has no location prefix and cuts its text to 4095 characters like the failure messages.
	UnitTest::Log("%s", longText.c_str());
	const std::string output = testing::internal::GetCapturedStdout();

	const std::string expected = "quorvel/tests/qv_error_handler_test.cpp: 76: m\n"
								 "quorvel/core/b.cpp: -2: twice cut\n"
								 "elsewhere/c.cpp: 5: whole\n"
								 "plain 1\n" +
		longText.substr(0, 4095) + "\n";
	EXPECT_EQ(expected, output);
	// Every line goes both to standard output and to the file named by theReportFilepath.
	EXPECT_EQ(expected, TestSupport::ReadWholeFile("lines.txt"));

	// With the name cleared again nothing is written anywhere.
	UnitTest::theReportFilepath.clear();
	testing::internal::CaptureStdout();
	UnitTest::Log("lost");
	UnitTest::LogIf(true, "quorvel/x.cpp", 1, "lost");
	EXPECT_EQ("", testing::internal::GetCapturedStdout());
}
