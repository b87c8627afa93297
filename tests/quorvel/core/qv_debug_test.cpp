// The debug log, the hex dump, the crash report and the guarded entries.

#include "quorvel/core/qv_debug.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
	namespace Debug = Quorvel::Core::Debug;

	// Exact crash report text expected for an exception whose what() is boom: a three-line banner,
	// a blank line, the time line and a Report line carrying what(). Three tests below compare
	// against it.
	const char* const theBoomReport = "---------\nCrash Log\n---------\n\nOn: 20170101 00:00\nReport: boom\n";

	// Log state is process-wide, and while a log file is open any further open is ignored.
	// TearDown therefore closes the log after every test, so a test that leaves one open cannot
	// silently block the next test's open. Each test also gets its own scoped temporary directory,
	// and files are named relatively.
	class DebugLogTest : public testing::Test
	{
	protected:
		void TearDown(void) override { Debug::CloseLogFile(); }

		TestSupport::ScopedTemporaryDirectory mDirectory;
	};

	// LogHexDump writes to standard output, so the helper captures that stream around one dump and
	// returns the text. Googletest allows only one stdout capture at a time, so callers must not
	// already be capturing.
	std::string HexDump(const char* label, const std::vector<unsigned char>& bytes)
	{
		testing::internal::CaptureStdout();
		Debug::LogHexDump(label, bytes.data(), bytes.size());
		return testing::internal::GetCapturedStdout();
	}

	int ReturnsSeven(int, char**) { return 7; }
	int ThrowsBoom(int, char**) { throw std::runtime_error("boom"); }
	int ThrowsInteger(int, char**) { throw 5; }
	// The result depends on both arguments, so a swapped or dropped argument shows up: count 2 and
	// values[1] "4" give 2 * 10 + 4 = 24.
	int CountsArguments(int count, char** values) { return count * 10 + (values[1][0] - '0'); }
	void GuardedBoom(void) { throw std::logic_error("boom"); }
	void GuardedInteger(void) { throw 5; }
}

TEST_F(DebugLogTest, TextReachesStandardOutputAlwaysAndTheFileOnlyWhileOpen)
{
	testing::internal::CaptureStdout();
	Debug::Log("before %d\n", 1);
	// Only text logged after this open reaches the file; the line before it goes to standard
	// output alone.
	Debug::OpenLogFile("log.txt");
	Debug::Log("during %s", "two");
	Debug::LogIf(true, " and %c\n", '3');
	Debug::LogIf(false, "%s", reinterpret_cast<const char*>(1)); // must not even be formatted
	Debug::CloseLogFile();
	Debug::Log("after\n");
	const std::string output = testing::internal::GetCapturedStdout();

	// Standard output receives everything logged, including the lines before the open and after
	// the close, while the false LogIf adds nothing.
	EXPECT_EQ("before 1\nduring two and 3\nafter\n", output);
	EXPECT_EQ("during two and 3\n", TestSupport::ReadWholeFile("log.txt"));
}

TEST_F(DebugLogTest, FileIsCompleteOnDiskAfterEveryWrite)
{
	Debug::OpenLogFile("log.txt");
	Debug::Log("line one\n");
	// The file is read back without a save or close, so each Log call must already be flushed to
	// disk.
	EXPECT_EQ("line one\n", TestSupport::ReadWholeFile("log.txt"));
}

TEST_F(DebugLogTest, SecondOpenIsIgnoredAndReopeningAfterCloseTruncates)
{
	Debug::OpenLogFile("first.txt");
	// This open is ignored because first.txt is still open; the check on second.txt below shows it
	// is not even created.
	Debug::OpenLogFile("second.txt");
	Debug::Log("kept\n");
	Debug::SaveLogFile(); // must reopen the first name, not the second
	Debug::Log("still first\n");
	Debug::CloseLogFile();

	EXPECT_FALSE(TestSupport::FileExists("second.txt"));
	EXPECT_EQ("kept\nstill first\n", TestSupport::ReadWholeFile("first.txt"));

	// Opening after a close starts the file empty, whereas the reopen done by the save above kept
	// the earlier line.
	Debug::OpenLogFile("first.txt");
	Debug::Log("fresh\n");
	EXPECT_EQ("fresh\n", TestSupport::ReadWholeFile("first.txt"));
}

TEST_F(DebugLogTest, SaveKeepsWhatWasWrittenBetweenSaves)
{
	Debug::SaveLogFile(); // nothing open: only flushes
	Debug::OpenLogFile("log.txt");
	Debug::Log("a\n");
	Debug::SaveLogFile();
	Debug::Log("b\n");
	Debug::SaveLogFile();
	Debug::Log("c\n");
	// All three lines are present even though the last one was written after the final save.
	EXPECT_EQ("a\nb\nc\n", TestSupport::ReadWholeFile("log.txt"));
}

TEST_F(DebugLogTest, UnopenableLogFilesAreReportedOnStandardOutputOnly)
{
	testing::internal::CaptureStdout();
	// The directory named missing does not exist, so the open fails; the failure is printed and
	// later text still reaches standard output.
	Debug::OpenLogFile("missing/log.txt");
	Debug::Log("goes on\n");
	EXPECT_EQ("Failed to open file for log: \"missing/log.txt\".\ngoes on\n", testing::internal::GetCapturedStdout());

	// The name was remembered even though the file did not open: a later open is not blocked.
	Debug::OpenLogFile("log.txt");
	Debug::Log("opened\n");
	EXPECT_EQ("opened\n", TestSupport::ReadWholeFile("log.txt"));
	Debug::CloseLogFile();

	// A file that cannot be reopened after saving leaves the log closed.
	ASSERT_EQ(0, mkdir("gone", 0755));
	Debug::OpenLogFile("gone/log.txt");
	Debug::Log("x\n");
	// Removing the file and its directory while the log holds the file open makes the reopen
	// inside SaveLogFile fail.
	ASSERT_EQ(0, remove("gone/log.txt"));
	ASSERT_EQ(0, rmdir("gone"));
	testing::internal::CaptureStdout();
	Debug::SaveLogFile();
	Debug::Log("y\n");
	// The y line appears only on standard output, because after the failed reopen the log is
	// closed, and the check below shows the save did not recreate the file.
	EXPECT_EQ("Failed to open Log: \"gone/log.txt\" after saving.\ny\n", testing::internal::GetCapturedStdout());
	EXPECT_FALSE(TestSupport::FileExists("gone/log.txt"));
}

TEST_F(DebugLogTest, LongTextIsCutAt8191Characters)
{
	const std::string text(10000, 'x');
	Debug::OpenLogFile("log.txt");
	testing::internal::CaptureStdout();
	Debug::Log("%s", text.c_str());
	// A 10000-character argument is cut to its first 8191 characters on both outputs.
	EXPECT_EQ(text.substr(0, 8191), testing::internal::GetCapturedStdout());
	EXPECT_EQ(text.substr(0, 8191), TestSupport::ReadWholeFile("log.txt"));
}

TEST(DebugHexDump, LaysOutOffsetsGroupsAndTheCharacterColumn)
{
	std::vector<unsigned char> letters;
	// Bytes 0x41 to 0x54 are twenty letters: one full line of sixteen and a short line of four.
	for (unsigned char byte = 0x41; byte <= 0x54; ++byte)
	{
		letters.push_back(byte);
	}

	// The short last line is padded so its character column lines up with the full line above it.
	const std::string expected = "buf 0000   41 42 43 44 45 46 47 48  49 4a 4b 4c 4d 4e 4f 50  ABCDEFGHIJKLMNOP\n"
								 "buf 0010   51 52 53 54" +
		std::string(4 * 3 + 1 + 8 * 3, ' ') + "  QRST\n";
	// Each line holds the label, the offset as four hex digits, three spaces, sixteen byte slots
	// of three characters with one extra space between the groups of eight, two spaces and the
	// characters. The last line's padding is 4 * 3 for the missing bytes of the first group, plus
	// 1 for the gap, plus 8 * 3 for the second group, making 37 spaces.
	EXPECT_EQ(expected, HexDump("buf", letters));
}

TEST(DebugHexDump, LineCountsAndPaddingForBoundarySizes)
{
	struct Case
	{
		size_t size;
		std::string expected;
	};
	// Sixteen and seventeen bytes share this one full line; a seventeenth byte starts a second
	// line at offset 0010.
	const std::string sixteen = "d 0000   00 01 02 03 04 05 06 07  08 09 0a 0b 0c 0d 0e 0f  ................\n";
	// Empty input prints no label or offset, only the two spaces before the character column and a
	// newline. One byte needs 7 * 3 + 1 + 8 * 3 = 46 spaces of padding, and at eight bytes the
	// group gap still counts, giving 1 + 24 = 25.
	const std::vector<Case> cases = {
		{ 0, "  \n" },
		{ 1, "d 0000   00" + std::string(7 * 3 + 1 + 8 * 3, ' ') + "  .\n" },
		{ 8, "d 0000   00 01 02 03 04 05 06 07" + std::string(1 + 8 * 3, ' ') + "  ........\n" },
		{ 16, sixteen },
		{ 17, sixteen + "d 0010   10" + std::string(7 * 3 + 1 + 8 * 3, ' ') + "  .\n" },
	};

	for (const Case& test : cases)
	{
		std::vector<unsigned char> bytes;
		for (size_t index = 0; index < test.size; ++index)
		{
			bytes.push_back(static_cast<unsigned char>(index));
		}
		EXPECT_EQ(test.expected, HexDump("d", bytes)) << "size " << test.size;
	}
}

TEST(DebugHexDump, OnlyPrintableAsciiAppearsInTheCharacterColumn)
{
	const std::vector<unsigned char> bytes = { 0x1f, 0x20, 0x7e, 0x7f, 0x80, 0xff, '%', 's' };
	// The space 0x20 and tilde 0x7e, the ends of the printable range, appear as themselves, while
	// 0x1f, 0x7f, 0x80 and 0xff become dots. The % and s bytes come out literally, so the data is
	// never used as a format.
	EXPECT_EQ("x 0000   1f 20 7e 7f 80 ff 25 73" + std::string(1 + 8 * 3, ' ') + "  . ~...%s\n", HexDump("x", bytes));
}

TEST_F(DebugLogTest, CrashReportHasItsFixedSixLines)
{
	testing::internal::CaptureStdout();
	Debug::WriteCrashReport(std::runtime_error("boom"));
	// Writing a report announces its file name on standard output.
	EXPECT_EQ("Critical Failure: Crash report written to: \"crash_report.txt\"\n", testing::internal::GetCapturedStdout());
	EXPECT_EQ(theBoomReport, TestSupport::ReadWholeFile("crash_report.txt"));

	// A second report replaces the first.
	Debug::WriteCrashReport(std::out_of_range("second"));
	EXPECT_EQ("---------\nCrash Log\n---------\n\nOn: 20170101 00:00\nReport: second\n", TestSupport::ReadWholeFile("crash_report.txt"));
}

TEST_F(DebugLogTest, CrashReportThatCannotBeCreatedIsSkippedSilently)
{
	// A directory holding the report's name makes the file impossible to create, and then nothing
	// is printed, not even the notice.
	ASSERT_EQ(0, mkdir("crash_report.txt", 0755));
	testing::internal::CaptureStdout();
	Debug::WriteCrashReport(std::runtime_error("boom"));
	EXPECT_EQ("", testing::internal::GetCapturedStdout());
}

TEST_F(DebugLogTest, GuardedMainPassesResultsThroughAndTurnsEscapesIntoStatusOne)
{
	char program[] = "program";
	char digit[] = "4";
	char* arguments[] = { program, digit, nullptr };

	// The callee's return value passes through unchanged, and no report is written when nothing
	// escapes.
	EXPECT_EQ(7, Debug::RunGuardedMain(ReturnsSeven, 1, arguments));
	EXPECT_EQ(24, Debug::RunGuardedMain(CountsArguments, 2, arguments));
	EXPECT_FALSE(TestSupport::FileExists("crash_report.txt"));

	// An exception not derived from std::exception still gives status 1 but writes no report.
	EXPECT_EQ(1, Debug::RunGuardedMain(ThrowsInteger, 1, arguments));
	EXPECT_FALSE(TestSupport::FileExists("crash_report.txt")) << "only a std::exception leaves a report";

	EXPECT_EQ(1, Debug::RunGuardedMain(ThrowsBoom, 1, arguments));
	EXPECT_EQ(theBoomReport, TestSupport::ReadWholeFile("crash_report.txt"));
}

TEST_F(DebugLogTest, GuardedCallWritesTheReportAndSwallowsEverything)
{
	// RunGuarded catches both kinds of escape; as with the main guard, only the std::exception
	// writes the report.
	EXPECT_NO_THROW(Debug::RunGuarded(GuardedInteger));
	EXPECT_FALSE(TestSupport::FileExists("crash_report.txt"));
	EXPECT_NO_THROW(Debug::RunGuarded(GuardedBoom));
	EXPECT_EQ(theBoomReport, TestSupport::ReadWholeFile("crash_report.txt"));
}

TEST_F(DebugLogTest, ProgramWhoseBodyThrowsExitsWithStatusOneAfterTheReport)
{
	// The program entry's own shape: log, guarded body, the guard's result as the exit status.
	const auto program = [] {
		char program[] = "program";
		char* arguments[] = { program, nullptr };
		Debug::OpenLogFile("debug_log.txt");
		Debug::Log("Started\n");
		const int result = Debug::RunGuardedMain(ThrowsBoom, 1, arguments);
		Debug::CloseLogFile();
		std::exit(result);
	};
	// EXPECT_EXIT runs the lambda in a child process, so the parent reads the files it leaves
	// behind.
	EXPECT_EXIT(program(), testing::ExitedWithCode(1), "");

	EXPECT_EQ(theBoomReport, TestSupport::ReadWholeFile("crash_report.txt"));
	// The crash notice sits in the log file after Started, so it went through the open log before
	// CloseLogFile ran.
	EXPECT_EQ("Started\nCritical Failure: Crash report written to: \"crash_report.txt\"\n", TestSupport::ReadWholeFile("debug_log.txt"));
}
