/*
 * Tests the JSON layer around DynamicStructure: the strict ParseJson and LoadJsonFile, which throw
 * on bad text and make reports caught by a ReportRecorder, the TryParseJson and TryLoadJsonFile
 * pair, which make no report and hand back Nil with a reason, and SaveJsonFile. The save tests
 * check that writing goes through a "<target>.tmp" file that replaces the target. They do so by
 * listing directories, reading file modes, lowering the file size limit and killing a forked child
 * in mid-save. Each file test works in its own ScopedTemporaryDirectory, so relative names and
 * directory listings see only that test's files.
 */
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_json_parser.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <limits>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Quorvel::Core::DynamicStructure;
using Quorvel::Core::LoadJsonFile;
using Quorvel::Core::ParseJson;
using Quorvel::Core::SaveJsonFile;

namespace
{
	// Lists the names in a directory without "." and "..", in the order readdir gives them, so
	// callers sort the names before comparing more than one; a directory that cannot be opened
	// gives an empty list.
	std::vector<std::string> DirectoryEntries(const std::string& path)
	{
		std::vector<std::string> names;
		DIR* directory = opendir(path.c_str());
		// When opendir fails the loop starts with a null entry and does not run.
		for (dirent* entry = (nullptr != directory) ? readdir(directory) : nullptr; nullptr != entry; entry = readdir(directory))
		{
			const std::string name = entry->d_name;
			if ("." != name && ".." != name)
			{
				names.push_back(name);
			}
		}
		if (nullptr != directory)
		{
			closedir(directory);
		}
		return names;
	}
}

// Integer text is kept in 32 bits and wraps: 3000000000 - 2^32 = -1294967296, 4294967296 becomes
// 0, and -4294967297 becomes -1. Any text with a point or an exponent is a float, even "5e0".
TEST(JsonParse, NumbersGoThroughThirtyTwoBits)
{
	struct Case
	{
		const char* text;
		DynamicStructure::ValueType kind;
		int64_t integer;
		float real;
	};
	const Case cases[] = {
		{ "5", DynamicStructure::IntegerType, 5, 0.0f },
		{ "-2147483648", DynamicStructure::IntegerType, -2147483648LL, 0.0f },
		{ "3000000000", DynamicStructure::IntegerType, -1294967296, 0.0f },
		{ "4294967296", DynamicStructure::IntegerType, 0, 0.0f },
		{ "-4294967297", DynamicStructure::IntegerType, -1, 0.0f },
		{ "5.0", DynamicStructure::FloatType, 0, 5.0f },
		{ "5e0", DynamicStructure::FloatType, 0, 5.0f },
		{ "0.1", DynamicStructure::FloatType, 0, 0.1f },
	};
	for (const Case& testCase : cases)
	{
		SCOPED_TRACE(testCase.text);
		const DynamicStructure value = ParseJson(testCase.text);
		ASSERT_EQ(testCase.kind, value.GetValueType());
		if (DynamicStructure::IntegerType == testCase.kind)
		{
			EXPECT_EQ(testCase.integer, value.AsInteger());
		}
		else
		{
			// The floats are compared exactly, which holds because "0.1" is parsed to the same
			// float as the literal 0.1f.
			EXPECT_EQ(testCase.real, value.AsFloat());
		}
	}
}

// Empty objects, empty arrays and null all parse to Nil without a report.
TEST(JsonParse, EmptyContainersAndNullAreNil)
{
	ReportRecorder recorder;
	EXPECT_TRUE(ParseJson("{}").IsNil());
	EXPECT_TRUE(ParseJson("[]").IsNil());
	EXPECT_TRUE(ParseJson(" null ").IsNil());
	EXPECT_TRUE(ParseJson("{\"a\":{}, \"b\":[]}")["a"].IsNil());
	EXPECT_TRUE(recorder.Messages().empty());

	// The null element makes a report, yet the array still has two elements and the second one is
	// Nil.
	const DynamicStructure array = ParseJson("[1, null]");
	EXPECT_EQ(2u, array.ArraySize());
	EXPECT_TRUE(array[1].IsNil());
	EXPECT_EQ((std::vector<std::string>{ "Cannot push a Nil value into an array.\n" }), recorder.Messages());
}

TEST(JsonParse, StructuresArraysTextsAndBooleans)
{
	const DynamicStructure value = ParseJson(" {\"b\": [true, \"t\\u00e9\\n\"], \"a\": {\"x\": false}} ");
	ASSERT_TRUE(value.IsStructure());
	EXPECT_EQ("a", value.StructureBegin()->first) << "members come back in name order";
	EXPECT_FALSE(value["a"]["x"].AsBoolean());
	EXPECT_TRUE(value["a"]["x"].IsBoolean());
	EXPECT_TRUE(value["b"][0].AsBoolean());
	EXPECT_EQ("t\xC3\xA9\n", value["b"][1].AsString());
}

TEST(JsonParse, MalformedTextThrows)
{
	// In order: empty text, only spaces, an unclosed object, a trailing comma, two values, text
	// after the value, single quotes, a cut-short literal and an unquoted name.
	const char* const malformed[] = { "", "   ", "{", "{\"a\":1,}", "[1] [2]", "{\"a\":1} x", "'single'", "nul", "{a:1}" };
	for (const char* text : malformed)
	{
		EXPECT_THROW(ParseJson(text), std::exception) << "\"" << text << "\"";
	}
}

TEST(JsonFile, LoadingMissingOrMalformedFiles)
{
	TestSupport::ScopedTemporaryDirectory directory;
	ReportRecorder recorder;
	EXPECT_TRUE(LoadJsonFile("absent.json").IsNil());
	ASSERT_EQ(1u, recorder.Reports().size());
	EXPECT_EQ("Was unable to load json file: absent.json\n", recorder.Reports()[0].message);
	EXPECT_TRUE(EndsWith(recorder.Reports()[0].file, "quorvel/core/qv_json_parser.cpp"));
	EXPECT_EQ(82, recorder.Reports()[0].line);

	TestSupport::WriteWholeFile("empty.json", "");
	EXPECT_THROW(LoadJsonFile("empty.json"), std::exception);
	TestSupport::WriteWholeFile("two.json", "{\"a\":1}\n{\"b\":2}");
	EXPECT_THROW(LoadJsonFile("two.json"), std::exception);
	// The length 15 keeps the zero byte and the text after it in the file.
	TestSupport::WriteWholeFile("zero.json", std::string("{\"a\":1}\0garbage", 15));
	EXPECT_EQ(1, LoadJsonFile("zero.json")["a"].AsInteger()) << "the text ends at a zero byte";
	// The count is still one, so the throwing loads above added no report.
	EXPECT_EQ(1u, recorder.Reports().size());
}

TEST(JsonFile, SaveThenLoadGivesTheSameValue)
{
	TestSupport::ScopedTemporaryDirectory directory;
	DynamicStructure value{ { "count", 3 }, { "on", true }, { "name", "a \"b\"\n" }, { "speed", 1.234567f } };
	value.AddMember("list", DynamicStructure{ 1, 2 });

	// Both layouts must load back to the same values; the file left behind is the compact one from
	// the last pass.
	for (const bool pretty : { true, false })
	{
		ASSERT_TRUE(SaveJsonFile("saved.json", value, pretty));
		const DynamicStructure loaded = LoadJsonFile("saved.json");
		EXPECT_TRUE(loaded["count"] == value["count"]);
		EXPECT_TRUE(loaded["on"] == value["on"]);
		EXPECT_TRUE(loaded["name"] == value["name"]);
		// Floats are written with six significant digits, so 1.234567 comes back as 1.23457.
		EXPECT_EQ(1.23457f, loaded["speed"].AsFloat()) << "floats are saved with 5 decimals";
		EXPECT_EQ(2, loaded["list"][1].AsInteger());
	}
	// The compact layout has its members sorted by name, a space inside each bracket, a comma and
	// space between items, escaped quotes and newlines in text, and a final newline.
	EXPECT_EQ("{ \"count\":3, \"list\":[ 1, 2 ], \"name\":\"a \\\"b\\\"\\n\", \"on\":true, \"speed\":1.23457 }\n",
		TestSupport::ReadWholeFile("saved.json"));

	// Asking for an absent member gives Nil, and a Nil value is saved as "{ }".
	ASSERT_TRUE(SaveJsonFile("nil.json", LoadJsonFile("saved.json")["absent"], true));
	EXPECT_EQ("{ }\n", TestSupport::ReadWholeFile("nil.json"));
	// Only the two target files remain, so each save removed or renamed its temporary file.
	EXPECT_EQ((std::vector<std::string>{ "nil.json", "saved.json" }), [&]() {
		std::vector<std::string> names = DirectoryEntries(".");
		std::sort(names.begin(), names.end());
		return names;
	}()) << "no temporary file is left behind";
}

TEST(JsonFile, ReplacingKeepsTheFileMode)
{
	TestSupport::ScopedTemporaryDirectory directory;
	TestSupport::WriteWholeFile("mode.json", "{}");
	chmod("mode.json", 0640);
	// Replacing an existing file keeps its permission bits, here 0640.
	ASSERT_TRUE(SaveJsonFile("mode.json", DynamicStructure(1), false));
	struct stat status;
	ASSERT_EQ(0, stat("mode.json", &status));
	EXPECT_EQ(0640u, status.st_mode & 0777);
}

TEST(JsonFile, SaveIntoMissingDirectoryReportsAndFails)
{
	TestSupport::ScopedTemporaryDirectory directory;
	ReportRecorder recorder;
	EXPECT_FALSE(SaveJsonFile("no/such/dir/file.json", DynamicStructure(1), true));
	ASSERT_EQ(1u, recorder.Reports().size());
	EXPECT_EQ("qvDataError: Was unable to open file \"no/such/dir/file.json\" for writing.", recorder.Reports()[0].message);
	EXPECT_EQ(115, recorder.Reports()[0].line);
}

// The structure of 2000 entries, each about 50 characters of text, is far bigger than the
// 4096-byte limit set below, so the write fails part-way.
TEST(JsonFile, SaveInterruptedHalfWayLeavesThePreviousFileWhole)
{
	TestSupport::ScopedTemporaryDirectory directory;
	const std::string previous = "{ \"kept\":1 }\n";
	TestSupport::WriteWholeFile("settings.json", previous);

	DynamicStructure big;
	for (int index = 0; index < 2000; ++index)
	{
		big.PushValue(DynamicStructure("a long enough text to pass the file size limit"));
	}

	// The file size limit makes the write fail part-way, as a full disk would.
	struct rlimit original;
	ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &original));
	struct rlimit limited = original;
	limited.rlim_cur = 4096;
	// With SIGXFSZ ignored, going over the limit makes the write return an error instead of ending
	// the process.
	void (*const previousHandler)(int) = signal(SIGXFSZ, SIG_IGN);
	ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limited));

	ReportRecorder recorder;
	const bool saved = SaveJsonFile("settings.json", big, true);

	// The limit and the signal handler are restored before any check, so a failing check cannot
	// leave them set for later tests.
	setrlimit(RLIMIT_FSIZE, &original);
	signal(SIGXFSZ, previousHandler);

	EXPECT_FALSE(saved);
	// The old text is still whole, no temporary file remains, and the one report says the previous
	// file is kept.
	EXPECT_EQ(previous, TestSupport::ReadWholeFile("settings.json"));
	EXPECT_EQ((std::vector<std::string>{ "settings.json" }), DirectoryEntries("."));
	EXPECT_EQ((std::vector<std::string>{ "qvDataError: Was unable to write file \"settings.json\"; the previous file is kept." }),
		recorder.Messages());
}

TEST(JsonFile, SaveOverADirectoryFailsAndLeavesIt)
{
	TestSupport::ScopedTemporaryDirectory directory;
	mkdir("target.json", 0755);
	TestSupport::WriteWholeFile("target.json/inside", "x");
	ReportRecorder recorder;
	// A directory at the target name makes the save fail with one report, and the directory and
	// its contents are left as they were.
	EXPECT_FALSE(SaveJsonFile("target.json", DynamicStructure(1), true));
	EXPECT_EQ("x", TestSupport::ReadWholeFile("target.json/inside"));
	EXPECT_EQ(1u, recorder.Messages().size());
	// Only the directory is listed, so no temporary file was left beside it.
	EXPECT_EQ(1u, DirectoryEntries(".").size());
}

TEST(JsonFile, PathHelpers)
{
	// The directory part runs up to and includes whichever separator, "/" or "\", comes last; with
	// no separator it is empty.
	EXPECT_EQ("a/b\\", Quorvel::Core::GetDirectoryOfFile("a/b\\c.json"));
	EXPECT_EQ("a\\b/", Quorvel::Core::GetDirectoryOfFile("a\\b/c.json"));
	EXPECT_EQ("", Quorvel::Core::GetDirectoryOfFile("c.json"));
	EXPECT_EQ("/", Quorvel::Core::GetDirectoryOfFile("/c.json"));

	TestSupport::ScopedTemporaryDirectory directory;
	mkdir("maps", 0755);
	// When neither place has the file, the result is empty.
	EXPECT_EQ("", Quorvel::Core::ResolveFilePath("maps/level.json", "tiles.png"));
	TestSupport::WriteWholeFile("maps/tiles.png", "m");
	// With the file only beside the JSON file, that path is returned.
	EXPECT_EQ("maps/tiles.png", Quorvel::Core::ResolveFilePath("maps/level.json", "tiles.png"));
	TestSupport::WriteWholeFile("tiles.png", "w");
	// Once the name also exists relative to the working directory, that plain name is returned
	// ahead of the one beside the JSON file.
	EXPECT_EQ("tiles.png", Quorvel::Core::ResolveFilePath("maps/level.json", "tiles.png"));
	EXPECT_TRUE(Quorvel::Core::DoesFileExist("tiles.png"));
	EXPECT_FALSE(Quorvel::Core::DoesFileExist("nothing.png"));
}

TEST(JsonParse, AbsurdNestingFailsLikeMalformedText)
{
	// 100000 levels of nesting throw as bad text does, while 100 levels parse.
	const std::string deep = std::string(100000, '[') + std::string(100000, ']');
	EXPECT_THROW(ParseJson(deep), std::exception);
	const std::string fine = std::string(100, '[') + "1" + std::string(100, ']');
	// The fourth level down is an array holding one element.
	EXPECT_EQ(1, ParseJson(fine)[0][0][0].ArraySize());
}

// A number beyond the float range keeps the nearest finite float (with a data warning), so a user file that
// loads also saves as text that loads again; a non-finite value set by code is saved as null.
TEST(JsonFile, NumbersBeyondTheFloatRangeSaveAsTextThatParses)
{
	TestSupport::ScopedTemporaryDirectory directory;
	TestSupport::WriteWholeFile("big.json", "{ \"big\": 1e39, \"small\": -1e39, \"fine\": 2.5 }");
	Quorvel::Core::Debug::OpenLogFile("log.txt");
	ReportRecorder recorder;
	// Values beyond the float range are clamped to the largest float with its sign, and each clamp
	// writes a data warning to the open log file.
	DynamicStructure loaded = LoadJsonFile("big.json");
	Quorvel::Core::Debug::CloseLogFile();

	const float largest = std::numeric_limits<float>::max();
	EXPECT_EQ(largest, loaded["big"].AsFloat());
	EXPECT_EQ(-largest, loaded["small"].AsFloat());
	EXPECT_EQ(2.5f, loaded["fine"].AsFloat());
	const std::string log = TestSupport::ReadWholeFile("log.txt");
	EXPECT_NE(std::string::npos, log.find("qvDataWarning: JSON number 1e+39 is beyond the float range; 3.40282e+38 is kept.\n")) << log;
	EXPECT_NE(std::string::npos, log.find("qvDataWarning: JSON number -1e+39 is beyond the float range; -3.40282e+38 is kept.\n")) << log;

	// Infinity and NaN set by code are saved as null, so they parse back as Nil members.
	loaded.AddMember("infinite", DynamicStructure(std::numeric_limits<float>::infinity()));
	loaded.AddMember("missing", DynamicStructure(std::numeric_limits<float>::quiet_NaN()));
	for (const bool pretty : { true, false })
	{
		ASSERT_TRUE(SaveJsonFile("saved.json", loaded, pretty));
		const std::string text = TestSupport::ReadWholeFile("saved.json");
		DynamicStructure again;
		ASSERT_NO_THROW(again = ParseJson(text)) << text;
		EXPECT_EQ(largest, again["big"].AsFloat());
		EXPECT_EQ(-largest, again["small"].AsFloat());
		EXPECT_TRUE(again["infinite"].IsNil());
		EXPECT_TRUE(again["missing"].IsNil());

		// A second save and load of the reloaded file shows that the clamped values survive a full
		// round trip.
		ASSERT_TRUE(SaveJsonFile("saved_again.json", LoadJsonFile("saved.json"), pretty));
		EXPECT_NO_THROW(LoadJsonFile("saved_again.json"));
	}
	// The recorder catches none of this: the warnings appear only in the log file.
	EXPECT_TRUE(recorder.Messages().empty());
}

// Member names read from a file may hold quotes, backslashes and control characters: they are written escaped so
// the saved text parses to the same names.
TEST(JsonFile, MemberNamesAreSavedEscaped)
{
	TestSupport::ScopedTemporaryDirectory directory;
	// The names hold a quote, a backslash, a newline and a control character, and each must be
	// escaped when saved so the reloaded names match.
	const DynamicStructure loaded = ParseJson("{ \"a\\\"b\": 1, \"back\\\\slash\": 2, \"line\\nfeed\\u0001\": 3 }");
	ASSERT_TRUE(SaveJsonFile("names.json", loaded, false));
	DynamicStructure again;
	ASSERT_NO_THROW(again = LoadJsonFile("names.json")) << TestSupport::ReadWholeFile("names.json");
	EXPECT_EQ(1, again["a\"b"].AsInteger());
	EXPECT_EQ(2, again["back\\slash"].AsInteger());
	EXPECT_EQ(3, again[std::string("line\nfeed\x01")].AsInteger());
}

// Saves killed at any moment leave the target whole (the old or the new text) and at most the one temporary
// file "<target>.tmp", which the next save takes over: after it, no temporary file is left.
TEST(JsonFile, SavesKilledPartWayLeaveAtMostOneTemporaryFileWhichTheNextSaveRemoves)
{
	TestSupport::ScopedTemporaryDirectory directory;
	DynamicStructure big;
	for (int index = 0; index < 4000; ++index)
	{
		// 4000 entries make each save slow enough for the kill to land while the temporary file is
		// open.
		big.PushValue(DynamicStructure("a text long enough to make each save take a while"));
	}
	// The first save makes the target exist, so every killed save is replacing a whole file.
	ASSERT_TRUE(SaveJsonFile("profile.json", DynamicStructure(1), false));

	const int kRounds = 12;
	int roundsLeavingTemporary = 0;
	for (int round = 0; round < kRounds; ++round)
	{
		SCOPED_TRACE(round);
		const pid_t child = fork();
		ASSERT_LE(0, child);
		// The child does nothing but save until the parent kills it; it never returns into the
		// test.
		if (0 == child)
		{
			while (true)
			{
				// Even rounds save with the pretty layout and odd rounds with the compact one.
				SaveJsonFile("profile.json", big, 0 == round % 2);
			}
		}

		// Killed as soon as a save has its temporary file open, a little later each round.
		const std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
		struct stat status;
		// Busy-waits until a save has made the temporary file, or until 20 seconds have passed.
		while (0 != stat("profile.json.tmp", &status) && std::chrono::steady_clock::now() < deadline)
		{
		}
		// Round n waits another n × 5000 stat calls before the kill, so later rounds strike later
		// in a save.
		for (int spin = 0; spin < round * 5000; ++spin)
		{
			stat("profile.json", &status);
		}
		kill(child, SIGKILL);
		int childStatus = 0;
		// Reaping the child makes sure it has exited before the directory is listed.
		ASSERT_EQ(child, waitpid(child, &childStatus, 0));

		std::vector<std::string> names = DirectoryEntries(".");
		std::sort(names.begin(), names.end());
		EXPECT_TRUE((std::vector<std::string>{ "profile.json" }) == names ||
			(std::vector<std::string>{ "profile.json", "profile.json.tmp" }) == names)
			<< names.size() << " files";
		// Two names means this kill left the temporary file behind.
		roundsLeavingTemporary += (2 == names.size()) ? 1 : 0;
		EXPECT_NO_THROW(LoadJsonFile("profile.json"));

		// A save from the parent must succeed over a leftover temporary file and leave only the
		// target behind.
		ASSERT_TRUE(SaveJsonFile("profile.json", DynamicStructure(round), false));
		EXPECT_EQ((std::vector<std::string>{ "profile.json" }), DirectoryEntries("."));
		EXPECT_EQ(round, LoadJsonFile("profile.json").AsInteger());
	}
	std::printf("%d of %d killed saves left their temporary file; each was taken over by the next save\n",
		roundsLeavingTemporary, kRounds);
	// At least one round must have left a temporary file, or no kill struck during a save.
	EXPECT_LT(0, roundsLeavingTemporary) << "no kill landed part-way through a save";
}

// Outside text never makes a report: what the strict parse reports on, or throws on, makes the whole text absent
// (Nil, with a reason that quotes none of it); anything else parses, integers with their 64 bits.
TEST(JsonParse, OutsideTextIsReadWithoutAnyReport)
{
	ReportRecorder recorder;
	const std::string deep = std::string(100000, '[') + std::string(100000, ']');
	struct Case
	{
		const char* name;
		std::string text;
		// On success the reason is set to the empty string, so the check compares it with the
		// empty text.
		const char* reason; // empty: the text parses
	};
	// Inside arrays a null, an empty object or an empty array is refused, while a null in an
	// object is accepted. Byte positions count from 1: in "{} {}" byte 4 is the second brace, and
	// in the cut-short text byte 31 is just past its end. Numbers too wide for 64 bits parse, and
	// only a number beyond a double is refused.
	const Case cases[] = {
		{ "null in an array", "{\"error\": false, \"times\": [null]}", "a null, or an empty object or array, inside an array" },
		{ "null after elements", "[1, 2, null]", "a null, or an empty object or array, inside an array" },
		{ "nested null", "{\"a\": {\"b\": [[1, [null]]]}}", "a null, or an empty object or array, inside an array" },
		{ "empty object in an array", "[{}]", "a null, or an empty object or array, inside an array" },
		{ "empty array in an array", "[[]]", "a null, or an empty object or array, inside an array" },
		{ "deep nesting", deep, "nesting deeper than 512 levels" },
		{ "truncated", "{\"times\": [{\"name\": \"Ann\", \"ti", "not JSON (byte 31)" },
		{ "not UTF-8", "{\"name\": \"\xff\xfe\"}", "not JSON (byte 11)" },
		{ "empty", "", "not JSON (byte 1)" },
		{ "two values", "{} {}", "not JSON (byte 4)" },
		{ "zero byte inside", std::string("{\"a\": 1\0}", 9), "not JSON (byte 8)" },
		{ "null in an object", "{\"a\": null, \"b\": {}}", "" },
		{ "plain null", "null", "" },
		{ "numbers beyond 64 bits", "[18446744073709551616, 123456789012345678901234567890, -9223372036854775809, 1e39]", "" },
		{ "a number beyond a double", "{\"a\": 1e400}", "a number beyond the range of a double" },
		{ "wrong kinds", "{\"error\": [1, 2], \"times\": {\"a\": \"b\"}, \"rank\": \"first\"}", "" },
	};
	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.name);
		// Starting from 5 and "unchanged" shows that both outputs are overwritten on every call.
		DynamicStructure value(5);
		std::string reason = "unchanged";
		EXPECT_EQ('\0' == test.reason[0], Quorvel::Core::TryParseJson(test.text, value, reason));
		EXPECT_EQ(test.reason, reason);
		if ('\0' != test.reason[0])
		{
			// On failure the value is reset to Nil.
			EXPECT_TRUE(value.IsNil());
		}
	}
	EXPECT_TRUE(recorder.Messages().empty()) << recorder.Messages().front();

	// Integers keep their 64 bits; beyond them, the nearest float (which no integer range check passes).
	DynamicStructure numbers;
	std::string reason;
	// Unlike ParseJson, integers keep their 64 bits: 4294967301 is not wrapped.
	// 18446744073709551615 exceeds int64 and becomes a float, and 1e39 becomes the largest float.
	ASSERT_TRUE(Quorvel::Core::TryParseJson("[4294967301, -9223372036854775808, 18446744073709551615, 1e39, 2.5]", numbers, reason));
	EXPECT_EQ(4294967301LL, numbers[0].AsInteger());
	EXPECT_EQ(std::numeric_limits<int64_t>::min(), numbers[1].AsInteger());
	EXPECT_TRUE(numbers[2].IsFloat());
	EXPECT_EQ(18446744073709551615.0f, numbers[2].AsFloat());
	EXPECT_EQ(std::numeric_limits<float>::max(), numbers[3].AsFloat()) << "the nearest float";
	EXPECT_EQ(2.5f, numbers[4].AsFloat());
	DynamicStructure members;
	ASSERT_TRUE(Quorvel::Core::TryParseJson("{\"b\": [true, {\"c\": \"t\"}], \"a\": null}", members, reason));
	EXPECT_TRUE(members["a"].IsNil());
	EXPECT_EQ("t", members["b"][1]["c"].AsString());

	// Files: the text up to a zero byte, and a missing file is only absent.
	TestSupport::ScopedTemporaryDirectory directory;
	// The length 17 keeps the zero byte, so "[null]" after it, which would be refused, is in the
	// file but never read.
	TestSupport::WriteWholeFile("outside.json", std::string("{\"a\": [1]}\0[null]", 17));
	ASSERT_TRUE(Quorvel::Core::TryLoadJsonFile("outside.json", members, reason));
	EXPECT_EQ(1, members["a"][0].AsInteger());
	// A missing file returns false with its reason and leaves the value Nil, and the recorder
	// still hears nothing.
	EXPECT_FALSE(Quorvel::Core::TryLoadJsonFile("absent.json", members, reason));
	EXPECT_EQ("the file cannot be opened", reason);
	EXPECT_TRUE(members.IsNil());
	EXPECT_TRUE(recorder.Messages().empty()) << recorder.Messages().front();
}
