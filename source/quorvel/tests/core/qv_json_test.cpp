/*
 * Registers a JSON parser self-test. Its run passes the text null to ParseJson and expects a nil
 * DynamicStructure back. The object-reading routine further down builds the same kind of structure
 * and queries a member as a string, but OnRunTest never calls it.
 */
#include "quorvel/core/qv_json_parser.h"
#include "quorvel/core/qv_string.h"
#include "quorvel/core/qv_unit_test.h"

using Quorvel::Core::DynamicStructure;

class JsonParserTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	JsonParserTest(void) : TestCaseInterface("JsonParserTest") { }
	~JsonParserTest(void) { }

protected:
	bool OnRunTest(void) override
	{
		TestParseNull();
		// Returns true whether or not the check above passed; the outcome of the check is left to
		// CheckEqual.
		return true;
	}

private:
	void TestParseNull(void)
	{
		DynamicStructure data;
		data = Quorvel::Core::ParseJson("null");
		CheckEqual(data.IsNil(), true, "JsonParserTest expected to get null data structure back.");
	}

	// Kept beside the run for reading a small object by hand; the run does not call it.
	void TestParseStructure(void)
	{
		DynamicStructure data;
		data = Quorvel::Core::ParseJson("{ \"Name\" : \"Nubo\", \"Age\" : 42}");
		CheckEqual(data.IsStructure(), true, "JsonParserTest expected to get a structure.");
		CheckEqual(data.GetMember("Name").IsString(), true, "Expected to get name back as a string.");
		CheckEqual(data.GetMember("Name").AsString(true), Quorvel::Core::ToString("Nubo"), "Expected name string to be Nubo.");
	}
};

namespace
{
	// A namespace-scope object is constructed at start-up with the name "JsonParserTest"; nothing
	// else in this file refers to it.
	JsonParserTest theJsonParserTest;
}
