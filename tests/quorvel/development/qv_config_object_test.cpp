/*
 * Checks configuration objects. Each ConfigObject names a value that LoadConfigurationFile fills
 * from the top-level members of a JSON object. A load updates every object of that name, and
 * objects built later get the value already loaded. Reads convert between integer, float, boolean
 * and string. Container members are skipped with a logged warning, files that are not an object or
 * cannot be loaded are reported, and malformed JSON throws.
 */
#include "quorvel/development/qv_config_object.h"
#include "quorvel/core/qv_debug.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <memory>

using Quorvel::Development::ConfigObject;
using Quorvel::Development::LoadConfigurationFile;

// The registry and the table of values are process-wide, so every test uses names of its own.

namespace
{
	// Opens the debug log on a file in the current directory for its lifetime, so it must be built
	// inside the temporary directory and before the load whose warnings it is to hold.
	class CapturedLog
	{
	public:
		CapturedLog(void) { Quorvel::Core::Debug::OpenLogFile("captured_log.txt"); }
		~CapturedLog(void) { Quorvel::Core::Debug::CloseLogFile(); }
		std::string Text(void) const { return TestSupport::ReadWholeFile("captured_log.txt"); }
	};
}

TEST(ConfigObject, ValuesArriveWhenLoadedAndAtConstruction)
{
	TestSupport::ScopedTemporaryDirectory directory;
	ConfigObject early("arrive_speed");
	// Before any file names it, the value reads as 0 and as empty text.
	EXPECT_EQ(0, early.AsInteger());
	EXPECT_EQ("", early.AsString());

	TestSupport::WriteWholeFile("config.json", "{ \"arrive_speed\": 2.5, \"arrive_name\": \"fast\" }");
	LoadConfigurationFile("config.json");
	EXPECT_FLOAT_EQ(2.5f, early.AsFloat());
	// The float 2.5 read as an integer gives 2, and read as a boolean gives true because it is
	// nonzero.
	EXPECT_EQ(2, early.AsInteger()) << "reads convert without complaint";
	EXPECT_TRUE(early.AsBoolean());

	const ConfigObject late("arrive_name");
	EXPECT_EQ("fast", late.AsString());
	// A name no file has supplied reads as false.
	const ConfigObject unknown("arrive_unknown");
	EXPECT_FALSE(unknown.AsBoolean());
}

TEST(ConfigObject, EveryObjectOfANameIsUpdated)
{
	TestSupport::ScopedTemporaryDirectory directory;
	ConfigObject first("shared_gain");
	std::unique_ptr<ConfigObject> second(new ConfigObject("shared_gain"));

	TestSupport::WriteWholeFile("a.json", "{ \"shared_gain\": 3 }");
	LoadConfigurationFile("a.json");
	EXPECT_EQ(3, first.AsInteger());
	EXPECT_EQ(3, second->AsInteger());

	second.reset();
	TestSupport::WriteWholeFile("b.json", "{ \"shared_gain\": \"3\", \"other\": 1 }");
	LoadConfigurationFile("b.json");
	// The string "3" replaces the number, and AsInteger still reads it as 3.
	EXPECT_EQ("3", first.AsString()) << "the value takes the new kind";
	EXPECT_EQ(3, first.AsInteger());

	TestSupport::WriteWholeFile("c.json", "{ \"unrelated\": 9 }");
	LoadConfigurationFile("c.json");
	EXPECT_EQ("3", first.AsString()) << "a file without the name leaves its value";
}

TEST(ConfigObject, ContainerMembersAreSkippedWithAWarning)
{
	TestSupport::ScopedTemporaryDirectory directory;
	ConfigObject object("skip_list");
	TestSupport::WriteWholeFile("first.json", "{ \"skip_list\": 4 }");
	LoadConfigurationFile("first.json");

	TestSupport::WriteWholeFile("second.json", "{ \"skip_list\": [1, 2] }");
	// The log opens after the first load, so it holds only the second load's warning.
	CapturedLog log;
	LoadConfigurationFile("second.json");
	// The array is skipped, so the value from the first file stays.
	EXPECT_EQ(4, object.AsInteger());
	EXPECT_EQ("qvDataWarning: Configuration value for \"skip_list\" is ignored as this was not an integer, float, boolean or "
			  "string value.",
		log.Text());
}

TEST(ConfigObject, FilesThatAreNoObjectAreReported)
{
	TestSupport::ScopedTemporaryDirectory directory;
	ReportRecorder recorder;
	ConfigObject object("report_value");
	TestSupport::WriteWholeFile("array.json", "[ { \"report_value\": 1 } ]");
	LoadConfigurationFile("array.json");
	// A file that cannot be loaded gives two reports: the load failure, then the same structure
	// error as the array file.
	LoadConfigurationFile("missing.json");
	EXPECT_TRUE(object.AsString().empty());

	ASSERT_EQ(3u, recorder.Reports().size());
	EXPECT_EQ("qvDataError: Expected json data to be structure.", recorder.Reports()[0].message);
	EXPECT_TRUE(EndsWith(recorder.Reports()[0].file, "quorvel/development/qv_config_object.cpp"));
	// The recorded location points into qv_config_object.cpp, so moving that check there changes
	// this expectation.
	EXPECT_EQ(66, recorder.Reports()[0].line);
	EXPECT_EQ("Was unable to load json file: missing.json\n", recorder.Reports()[1].message);
	EXPECT_EQ("qvDataError: Expected json data to be structure.", recorder.Reports()[2].message);

	TestSupport::WriteWholeFile("broken.json", "{ \"report_value\": ");
	// JSON that does not parse throws out of LoadConfigurationFile instead of being reported.
	EXPECT_THROW(LoadConfigurationFile("broken.json"), std::exception);
}

TEST(ConfigObject, AnEmptyNameIsReported)
{
	ReportRecorder recorder;
	// The empty name is reported once, as the object is constructed.
	const ConfigObject object("");
	ASSERT_EQ(1u, recorder.Reports().size());
	EXPECT_EQ("qvExternalError: Expected configurationName to have a valid name.", recorder.Reports()[0].message);
	EXPECT_EQ(113, recorder.Reports()[0].line);
}

TEST(ConfigObject, ReloadingWithoutChangesDoesNothing)
{
	TestSupport::ScopedTemporaryDirectory directory;
	ConfigObject object("reload_value");
	TestSupport::WriteWholeFile("reload.json", "{ \"reload_value\": 1 }");
	LoadConfigurationFile("reload.json");
	TestSupport::WriteWholeFile("reload.json", "{ \"reload_value\": 2 }");
	// Even after the file is rewritten, neither the reload pass nor RefreshValue moves the value
	// off 1.
	Quorvel::Development::ReloadChangedConfigurationFiles();
	EXPECT_EQ(1, object.AsInteger());
	object.RefreshValue();
	EXPECT_EQ(1, object.AsInteger());
}
