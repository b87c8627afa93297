/*
 * Tests how theAudioManager loads, checks and unloads event tables written as JSON files in a
 * temporary directory. Each test holds a ScopedAudioManager, and usually a ReportRecorder for
 * reported errors or a ScopedLogFile for warnings and cache messages, while tables are loaded,
 * played and unloaded by name. WriteTable builds a version 2 table around the given event objects,
 * so most cases only spell out the events. Every table a test loads is unloaded before it ends, so
 * later tests start from the memory figure that the jingle's sound alone gives.
 */
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/audio/implementation/qvi_audio_manager_control.h"
#include "support/report_recorder.h"

#include "audio_test_support.h"

#include <gtest/gtest.h>

#include <set>

using namespace AudioTestSupport;
using Quorvel::Audio::theAudioManager;

namespace
{
	// An event table in the test's directory whose root path is the generated sounds' directory.
	std::string WriteTable(const std::string& events, const std::string& rootPath = AssetDirectory())
	{
		// The root path is pasted into a JSON string without escaping, so a caller's backslashes
		// must already be escaped: the C++ literal "data\\\\audio" becomes data\\audio in the
		// file, which JSON reads as data\audio.
		TestSupport::WriteWholeFile("events.json", "{ \"version\": 2, \"root_path\": \"" + rootPath + "\", \"audio_events\": [ " + events + " ] }");
		return "events.json";
	}
}

TEST(AudioEventTableTest, MalformedTablesAreReportedExactlyAndRegisterNothing)
{
	TestSupport::ScopedTemporaryDirectory directory;
	ScopedAudioManager audio;
	// Each case pairs a table text with the one report its load must produce, and a name for the
	// failure trace.
	const struct
	{
		const char* name;
		std::string contents;
		std::string report;
	} cases[] = {
		{ "not a structure", "[ 1, 2 ]", "qvDataError: Expected event table data to be a structure of information. Table: \"events.json\"" },
		{ "no audio_events", "{ \"version\": 2 }", "qvDataError: Expected event table to have an array named: audio_events. Table: \"events.json\"" },
		{ "audio_events not an array", "{ \"audio_events\": \"beep\" }",
			"qvDataError: Expected event table to have an array named: audio_events. Table: \"events.json\"" },
		{ "event without a name", "{ \"version\": 2, \"audio_events\": [ { \"source\": \"beep.wav\" } ] }",
			"qvDataError: Expected each audio_event object to have a \"name\". Table: \"events.json\"" },
		{ "event without a source", "{ \"version\": 2, \"root_path\": \"" + AssetDirectory() + "\", \"audio_events\": [ "
																							   "{ \"name\": \"ok\", \"source\": \"beep.wav\" }, { \"name\": \"x\" } ] }",
			"qvDataError: Expected each audio_event object to have a \"source\". Table: \"events.json\" for event: \"x\"" },
	};

	for (const auto& tableCase : cases)
	{
		SCOPED_TRACE(tableCase.name);
		// Every case reuses the name "table" and the same file, which works because each load
		// fails and registers nothing.
		TestSupport::WriteWholeFile("events.json", tableCase.contents);
		ReportRecorder recorder;
		EXPECT_FALSE(theAudioManager.LoadEventTable("table", "events.json"));
		EXPECT_EQ(std::vector<std::string>({ tableCase.report }), recorder.Messages());
		// In the last case "ok" is valid and comes before the bad "x", so this checks that an
		// event already read is dropped when a later one fails.
		EXPECT_FALSE(theAudioManager.HasAudioEvent("table", "ok"));
		// References taken before the failure were given back: only the jingle's sound remains.
		EXPECT_EQ(167456u, theAudioManager.ComputeMemoryUsage());
	}

	ReportRecorder recorder;
	// A source object without "file" is reported as messages[0], but the load still succeeds.
	WriteTable("{ \"name\": \"x\", \"source\": [ { \"volume\": 0.5 }, \"beep.wav\" ] }");
	EXPECT_TRUE(theAudioManager.LoadEventTable("table", "events.json"));
	WriteTable("{ \"name\": \"x\", \"source\": \"beep.wav\", \"start_loop\": -1, \"streaming\": true }");
	// Loading an already loaded name fails with messages[1] before the new contents matter.
	EXPECT_FALSE(theAudioManager.LoadEventTable("table", "events.json"));
	// Under a fresh name the same start_loop of -1 gives the two range reports messages[2] and
	// messages[3], yet the load succeeds.
	EXPECT_TRUE(theAudioManager.LoadEventTable("second", "events.json"));
	theAudioManager.UnloadEventTable("table");
	// The second unload of the same name gives messages[4].
	theAudioManager.UnloadEventTable("table");
	theAudioManager.PlayEvent("tabel", "x");
	theAudioManager.PlayEvent("second", "y");

	const std::vector<std::string> messages = recorder.Messages();
	// Asserting the count first keeps the indexing below within the vector.
	ASSERT_EQ(7u, messages.size());
	EXPECT_EQ("qvDataError: EventTable \"table\" for Event \"x\" expected source to contain a member \"file\"", messages[0]);
	EXPECT_EQ("EventTable \"table\" has already been loaded.", messages[1]);
	// Comparing find with zero checks only the start of the message, leaving its tail unchecked.
	EXPECT_EQ(0u, messages[2].find("qvDataError: \"start_loop\" Out of Range on Table: \"second\" for event: \"x\" (Expected _value(-1)"));
	EXPECT_EQ(0u, messages[3].find("qvDataError: \"start_loop\" Out of Range on Table: \"second\" for event: \"x\" (Expected: 0 <= _value(-1)_"));
	EXPECT_EQ("qvExternalError: EventTable \"table\" is not loaded.", messages[4]);
	EXPECT_EQ("qvExternalError: No audio table with name \"tabel\" exists, was it loaded or misspelled?", messages[5]);
	EXPECT_EQ("qvExternalError: AudioEvent with name \"y\" does not exist in table.", messages[6]);
	theAudioManager.UnloadEventTable("second");
}

TEST(AudioEventTableTest, WarningsAreLoggedAndLoadingGoesOn)
{
	TestSupport::ScopedTemporaryDirectory directory;
	// Warnings go to the log file, not to the recorder, as the empty recorder after both loads
	// shows.
	ScopedLogFile log(directory.GetPath() + "log.txt");
	ScopedAudioManager audio;
	ReportRecorder recorder;

	// "loops" has loop points without streaming, so it warns; "whole" has equal start and end
	// points, and no warning may name it.
	TestSupport::WriteWholeFile("old.json", "{ \"version\": 1, \"root_path\": \"" + AssetDirectory() + "\", \"audio_events\": [ "
																									   "{ \"name\": \"loops\", \"source\": \"beep.wav\", \"start_loop\": 10, \"end_loop\": 20 },"
																									   "{ \"name\": \"whole\", \"source\": \"beep.wav\", \"start_loop\": 1000, \"end_loop\": 1000 },"
																									   "{ \"name\": \"per_file\", \"source\": [ { \"file\": \"beep.wav\", \"looping\": true, \"streaming\": false } ] } ] }");
	EXPECT_TRUE(theAudioManager.LoadEventTable("old", "old.json"));
	// Without a root_path the source is given as a full path, and without a version the table
	// still loads after a warning.
	TestSupport::WriteWholeFile("unversioned.json", "{ \"audio_events\": [ { \"name\": \"a\", \"source\": \"" + AssetDirectory() + "beep.wav\" } ] }");
	EXPECT_TRUE(theAudioManager.LoadEventTable("unversioned", "unversioned.json"));
	EXPECT_TRUE(recorder.Messages().empty());
	EXPECT_TRUE(theAudioManager.HasAudioEvent("old", "per_file"));
	EXPECT_TRUE(theAudioManager.HasAudioEvent("unversioned", "a"));

	// The per-file looping flag is ignored: the event does not loop, so it ends.
	Quorvel::Audio::AudioController perFile = theAudioManager.PlayEvent("old", "per_file");
	// The call returns only once the condition holds or its limit of 3.0 runs out.
	EXPECT_TRUE(StepAudioUntil([&perFile]() { return perFile.IsComplete(); }, 3.0));

	const std::string contents = log.Contents();
	EXPECT_NE(std::string::npos, contents.find("qvDataWarning: EventTable file: \"old.json\" is older or newer than version: 2\n"));
	EXPECT_NE(std::string::npos, contents.find("qvDataWarning: EventTable file: \"unversioned.json\" is older or newer than version: 2\n"));
	EXPECT_NE(std::string::npos, contents.find("qvDataWarning: Loop points are only available on streaming audio. Table: \"old\" for event: \"loops\"\n"));
	EXPECT_EQ(std::string::npos, contents.find("for event: \"whole\""));
	EXPECT_NE(std::string::npos, contents.find("qvDataWarning: EventTable \"old\" for Event \"per_file\" has unsupported usage. \"looping\" is not supported as a per file option.\n"));
	EXPECT_NE(std::string::npos, contents.find("qvDataWarning: EventTable \"old\" for Event \"per_file\" has unsupported usage. \"streaming\" is not supported as a per file option.\n"));
	// No table here uses a per-file "music" key, so no warning may name one.
	EXPECT_EQ(std::string::npos, contents.find("\"music\" is not supported"));
	theAudioManager.UnloadEventTable("old");
	theAudioManager.UnloadEventTable("unversioned");
}

TEST(AudioEventTableTest, RootPathIsNormalisedBeforeEveryFileName)
{
	TestSupport::ScopedTemporaryDirectory directory;
	ScopedLogFile log(directory.GetPath() + "log.txt");
	ScopedAudioManager audio;
	const struct
	{
		const char* rootPath;
		const char* expected;
	} cases[] = {
		{ "data\\\\audio", "data/audio/x.wav" },
		{ "data/audio/", "data/audio/x.wav" },
		{ "", "x.wav" },
	};
	// Each pass loads under its own name, table0 to table2, and unloads it again.
	int index = 0;
	for (const auto& rootCase : cases)
	{
		ReportRecorder recorder; // the file does not exist: its failure to load is reported and ignored here
		WriteTable("{ \"name\": \"x\", \"source\": \"x.wav\" }", rootCase.rootPath);
		const std::string tableName = "table" + std::to_string(index++);
		// The sound file is absent, yet the table still loads.
		EXPECT_TRUE(theAudioManager.LoadEventTable(tableName, "events.json"));
		// Backslashes turn into slashes and one separator joins root and file: data\audio and
		// data/audio/ both give data/audio/x.wav, while an empty root leaves x.wav.
		EXPECT_NE(std::string::npos, log.Contents().find("Audio file: \"" + std::string(rootCase.expected) + "\" was NOT in cache.\n")) << rootCase.rootPath;
		theAudioManager.UnloadEventTable(tableName);
	}

	ReportRecorder recorder;
	TestSupport::WriteWholeFile("no_root.json", "{ \"version\": 2, \"audio_events\": [ { \"name\": \"x\", \"source\": \"plain.wav\" } ] }");
	// Only the log is checked, so the load's result is ignored.
	theAudioManager.LoadEventTable("no_root", "no_root.json");
	EXPECT_NE(std::string::npos, log.Contents().find("Audio file: \"plain.wav\" was NOT in cache.\n"));
	theAudioManager.UnloadEventTable("no_root");
}

TEST(AudioEventTableTest, FilesAreSharedAndEachFileKeepsItsOwnVolume)
{
	TestSupport::ScopedTemporaryDirectory directory;
	ScopedLogFile log(directory.GetPath() + "log.txt");
	ScopedAudioManager audio;
	ReportRecorder recorder;
	// The pair's first file sets its own volume of 0.25, while the plain "tone.ogg" takes the
	// event's 0.5.
	WriteTable("{ \"name\": \"pair\", \"volume\": 0.5, \"source\": [ { \"file\": \"beep.wav\", \"volume\": 0.25 }, \"tone.ogg\" ] },"
			   "{ \"name\": \"again\", \"source\": \"beep.wav\" },"
			   "{ \"name\": \"ranged\", \"source\": \"beep.wav\", \"min_volume\": 0.5 },"
			   "{ \"name\": \"narrow\", \"source\": \"beep.wav\", \"volume\": 0.3, \"min_volume\": 0.995 }");
	ASSERT_TRUE(theAudioManager.LoadEventTable("events", "events.json"));
	// The later events reuse the beep already loaded for the pair, and that reuse is logged as
	// cached.
	EXPECT_NE(std::string::npos, log.Contents().find("Audio file: \"" + AssetDirectory() + "beep.wav\" cached.\n"));

	// Both files of the pair are picked over several plays, each with its own volume.
	std::set<float> volumes;
	for (int play = 0; play < 12; ++play)
	{
		Quorvel::Audio::AudioController controller = theAudioManager.PlayEvent("events", "pair");
		volumes.insert(controller.GetVolume());
		controller.Stop();
		// The update removes the stopped player, so players don't pile up over the loop.
		qvImplementation::UpdateAudioManager();
	}
	EXPECT_EQ(std::set<float>({ 0.25f, 0.5f }), volumes);

	// A range wider than 0.01 draws from it; a narrower one plays the fixed volume.
	for (int play = 0; play < 8; ++play)
	{
		Quorvel::Audio::AudioController ranged = theAudioManager.PlayEvent("events", "ranged");
		// "ranged" spans 0.5 to the default 1.0, which is wider than 0.01, so each play draws a
		// volume in that span.
		EXPECT_GE(ranged.GetVolume(), 0.5f);
		EXPECT_LE(ranged.GetVolume(), 1.0f);
		Quorvel::Audio::AudioController narrow = theAudioManager.PlayEvent("events", "narrow");
		// For "narrow", 0.3 less 0.995 is below 0.01, so the fixed 0.3 plays.
		EXPECT_FLOAT_EQ(0.3f, narrow.GetVolume());
		ranged.Stop();
		narrow.Stop();
		qvImplementation::UpdateAudioManager();
	}

	// Unloading gives back every reference: the beep is decoded anew afterwards.
	theAudioManager.UnloadEventTable("events");
	// This is the same figure as with no table loaded, so no reference to the beep or tone
	// survives.
	EXPECT_EQ(167456u, theAudioManager.ComputeMemoryUsage());
	EXPECT_TRUE(recorder.Messages().empty());
}

// Each file of a source is read and loaded before the next one, so the log follows the files in order.
TEST(AudioEventTableTest, EachSourceFileIsLoadedBeforeTheNextIsRead)
{
	TestSupport::ScopedTemporaryDirectory directory;
	ScopedLogFile log(directory.GetPath() + "log.txt");
	ScopedAudioManager audio;
	ReportRecorder recorder;
	// Both entries carry a per-file "looping", so the same warning is logged once for each file.
	WriteTable("{ \"name\": \"pair\", \"source\": [ { \"file\": \"beep.wav\", \"looping\": true }, { \"file\": \"tone.ogg\", \"looping\": true } ] }");
	ASSERT_TRUE(theAudioManager.LoadEventTable("events", "events.json"));
	EXPECT_TRUE(recorder.Messages().empty());

	const std::string warning = "qvDataWarning: EventTable \"events\" for Event \"pair\" has unsupported usage. \"looping\" is not supported as a per file option.\n";
	const std::string contents = log.Contents();
	const size_t firstWarning = contents.find(warning);
	const size_t beepLoaded = contents.find("Audio file: \"" + AssetDirectory() + "beep.wav\" was NOT in cache.\n");
	// The search starts just after the first match to find the second copy of the same text.
	const size_t secondWarning = contents.find(warning, firstWarning + 1);
	const size_t toneLoaded = contents.find("Audio file: \"" + AssetDirectory() + "tone.ogg\" was NOT in cache.\n");
	ASSERT_NE(std::string::npos, toneLoaded);
	ASSERT_NE(std::string::npos, secondWarning);
	// The expected order is warning, beep loaded, warning, tone loaded, which shows the first file
	// is loaded before the second is read.
	EXPECT_LT(firstWarning, beepLoaded);
	EXPECT_LT(beepLoaded, secondWarning);
	EXPECT_LT(secondWarning, toneLoaded);
	theAudioManager.UnloadEventTable("events");
}
