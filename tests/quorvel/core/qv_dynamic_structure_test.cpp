#include "quorvel/core/qv_dynamic_structure.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

using Quorvel::Core::DynamicStructure;

namespace
{
	// Exercises DynamicStructure, a tagged value that holds nil, integer, float, boolean, string,
	// array or name-ordered structure, together with the JSON-style text writers built on it.
	// Misuse does not throw. It is reported to a recorder that collects each report's message,
	// file and line, so most tests create a ReportRecorder first and compare its messages after
	// the calls. Reads either demand the stored kind or convert implicitly, containers never
	// convert, and lookups that miss return a nil value instead of failing. MakeArray builds an
	// array by pushing each integer onto a value that starts as nil.
	DynamicStructure MakeArray(std::initializer_list<int> values)
	{
		DynamicStructure array;
		for (const int value : values)
		{
			array.PushValue(DynamicStructure(value));
		}
		return array;
	}
}

TEST(DynamicStructureValue, ConstructorsGiveTheirKinds)
{
	EXPECT_EQ(DynamicStructure::NilType, DynamicStructure().GetValueType());
	EXPECT_EQ(DynamicStructure::IntegerType, DynamicStructure(5).GetValueType());
	EXPECT_EQ(DynamicStructure::IntegerType, DynamicStructure(int64_t(-5)).GetValueType());
	EXPECT_EQ(DynamicStructure::FloatType, DynamicStructure(1.5f).GetValueType());
	EXPECT_EQ(DynamicStructure::BooleanType, DynamicStructure(false).GetValueType());
	EXPECT_EQ(DynamicStructure::StringType, DynamicStructure("x").GetValueType());
	EXPECT_EQ(DynamicStructure::StringType, DynamicStructure(std::string()).GetValueType());
	// A brace list of plain values makes an array, while a list of name and value pairs makes a
	// structure.
	EXPECT_EQ(DynamicStructure::ArrayType, DynamicStructure({ 1, 2 }).GetValueType());
	EXPECT_EQ(DynamicStructure::StructureType, DynamicStructure({ { "a", 1 } }).GetValueType());
	EXPECT_EQ(-5, DynamicStructure(-5).AsInteger()) << "a 32-bit value widens with its sign";
	// An empty list of pairs leaves the value nil, not an empty structure.
	EXPECT_TRUE(DynamicStructure(std::initializer_list<std::pair<std::string, DynamicStructure>>()).IsNil());
}

TEST(DynamicStructureValue, EqualityNeedsTheSameKind)
{
	ReportRecorder recorder;
	// Integers compare by value whatever width they were built from, but an integer never equals a
	// float of the same number.
	EXPECT_TRUE(DynamicStructure(5) == DynamicStructure(int64_t(5)));
	EXPECT_FALSE(DynamicStructure(5) == DynamicStructure(5.0f));
	EXPECT_TRUE(DynamicStructure(5) != DynamicStructure(5.0f));
	// Floats compare with a tolerance: a difference of 0.000005 still counts as equal while 0.0001
	// does not.
	EXPECT_TRUE(DynamicStructure(1.0f) == DynamicStructure(1.000005f));
	EXPECT_FALSE(DynamicStructure(1.0f) == DynamicStructure(1.0001f));
	EXPECT_TRUE(DynamicStructure() == DynamicStructure::NullValue);
	EXPECT_TRUE(DynamicStructure("ab") == DynamicStructure(std::string("ab")));
	EXPECT_TRUE(DynamicStructure("ab") != DynamicStructure("abc"));
	EXPECT_TRUE(DynamicStructure(true) != DynamicStructure(false));
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST(DynamicStructureValue, ArraysAndStructuresCannotBeCompared)
{
	ReportRecorder recorder;
	const DynamicStructure array = MakeArray({ 1 });
	// Even a container compared with itself is unequal under both operators. Each attempt is
	// reported instead, with the kind number in the message: 5 for this array, 6 for the
	// structure.
	EXPECT_FALSE(array == array);
	EXPECT_FALSE(array != array);
	const DynamicStructure structure({ { "a", 1 } });
	EXPECT_FALSE(structure == structure);
	EXPECT_EQ((std::vector<std::string>{ "Cannot test equality for this type(5).\n", "Cannot test inequality for this type(5).\n",
				  "Cannot test equality for this type(6).\n" }),
		recorder.Messages());
	// The report names the implementation file where the check is made.
	EXPECT_TRUE(EndsWith(recorder.Reports()[0].file, "quorvel/core/qv_dynamic_structure.cpp"));
}

TEST(DynamicStructureValue, CopiesAreDeep)
{
	DynamicStructure original({ { "list", DynamicStructure() } });
	DynamicStructure& list = original.GetMember("list");
	list.PushValue(DynamicStructure({ { "name", "first" } }));
	list.PushValue(DynamicStructure({ { "name", "second" } }));

	// Copy construction and assignment both duplicate every level, so renaming a nested member,
	// pushing into the nested list or adding a member leaves original untouched.
	DynamicStructure copy(original);
	copy.GetMember("list")[size_t(0)].SetMember("name", DynamicStructure("changed"));
	copy.GetMember("list").PushValue(DynamicStructure(3));

	DynamicStructure assigned;
	assigned = original;
	assigned.SetMember("extra", DynamicStructure(true));

	EXPECT_EQ("first", original["list"][size_t(0)]["name"].AsString());
	EXPECT_EQ(2u, original["list"].ArraySize());
	EXPECT_EQ(1u, original.StructureSize());
	EXPECT_EQ("changed", copy["list"][0]["name"].AsString());
	EXPECT_EQ(3u, copy["list"].ArraySize());
	EXPECT_EQ(2u, assigned.StructureSize());
}

TEST(DynamicStructureValue, AssigningAMemberOfItselfKeepsTheValue)
{
	DynamicStructure outer({ { "inner", DynamicStructure({ { "x", 7 } }) } });
	// The source is a member owned by the target, so the assignment must take the value before
	// releasing the old contents, or outer would read freed memory.
	outer = outer["inner"];
	EXPECT_EQ(7, outer["x"].AsInteger());

	DynamicStructure array = MakeArray({ 1, 2 });
	// array[0] refers into the array's own storage, which the push may reallocate, yet the pushed
	// element must still read 1.
	array.PushValue(array[0]);
	EXPECT_EQ(1, array[2].AsInteger());
}

TEST(DynamicStructureValue, ClearFreesEveryLevel)
{
	DynamicStructure value({ { "a", DynamicStructure({ { "b", MakeArray({ 1, 2 }) } }) } });
	value.Clear();
	EXPECT_TRUE(value.IsNil());
	EXPECT_EQ(0u, value.StructureSize());
}

TEST(DynamicStructureValue, UnforcedSetterOfAnotherKindReportsAndStillStores)
{
	ReportRecorder recorder;
	DynamicStructure value(5);
	// With the force flag false, storing a different kind is reported and then stored anyway, as
	// the reads that follow show; each message names the kind the setter expected.
	value.SetValue(std::string("x"), false);
	EXPECT_EQ("x", value.AsString());
	value.SetValue(1.5f, false);
	value.SetValue(true, false);
	value.SetValue(int64_t(3), false);
	EXPECT_EQ(3, value.AsInteger());
	EXPECT_EQ((std::vector<std::string>{
				  "Expected NilType or StringType types in order to set a string value.\n",
				  "Expected NilType or FloatType types in order to set a float value.\n",
				  "Expected NilType or BooleanType types in order to set a booelean value.\n",
				  "Expected NilType or IntegerType types in order to set a integer value.\n" }),
		recorder.Messages());

	recorder.Clear();
	// No report is made for a forced change, for a set on nil, or for setting the same kind again.
	value.SetValue(std::string("y"), true);
	DynamicStructure nil;
	nil.SetValue(1.0f, false);
	nil.SetValue(2.0f, false);
	EXPECT_TRUE(recorder.Messages().empty());
	EXPECT_FLOAT_EQ(2.0f, nil.AsFloat());
}

TEST(DynamicStructureValue, InitializerListWithRepeatedNameKeepsTheFirst)
{
	ReportRecorder recorder;
	// When an initializer list repeats a name, the later entry is reported and dropped, so the
	// first value 1 survives.
	const DynamicStructure value({ { "name", 1 }, { "name", 2 } });
	EXPECT_EQ(1, value["name"].AsInteger());
	EXPECT_EQ(1u, value.StructureSize());
	EXPECT_EQ((std::vector<std::string>{ "qvExternalError: Expected not to find a member with name \"name\" already existing." }),
		recorder.Messages());
}

TEST(DynamicStructureValue, BraceListsOfPlainValuesMakeArrays)
{
	// Brace lists nested inside a pair also become arrays.
	const DynamicStructure value({ { "numbers", { 1, 2, 3 } }, { "names", { "a", "b" } } });
	ASSERT_EQ(3u, value["numbers"].ArraySize());
	EXPECT_TRUE(value["numbers"][2].IsInteger());
	EXPECT_EQ(3, value["numbers"][2].AsInteger());
	EXPECT_EQ("b", value["names"][1].AsString());
}

TEST(DynamicStructureAccess, ImplicitConversions)
{
	ReportRecorder recorder;
	struct Case
	{
		DynamicStructure value;
		int64_t integer;
		float real;
		bool boolean;
		std::string text;
	};
	// Each row gives what the four implicit reads return. Floats truncate toward zero, so 2.9
	// gives 2 and -2.9 gives -2. Small floats read as false: 0.000001 is false, while -0.00001 and
	// 0.1 are true. Strings parse a leading number, so 12.5abc gives 12 and 12.5, yet its boolean
	// is false. Among these strings, 1 and lowercase true read as true; True, yes and 0 do not.
	// Float text takes the short form, so 0.000001 becomes 1e-06.
	const Case cases[] = {
		{ DynamicStructure(), 0, 0.0f, false, "" },
		{ DynamicStructure(-7), -7, -7.0f, true, "-7" },
		{ DynamicStructure(0), 0, 0.0f, false, "0" },
		{ DynamicStructure(2.9f), 2, 2.9f, true, "2.9" },
		{ DynamicStructure(-2.9f), -2, -2.9f, true, "-2.9" },
		{ DynamicStructure(0.1f), 0, 0.1f, true, "0.1" },
		{ DynamicStructure(0.000001f), 0, 0.000001f, false, "1e-06" },
		{ DynamicStructure(-0.00001f), 0, -0.00001f, true, "-1e-05" },
		{ DynamicStructure(true), 1, 1.0f, true, "true" },
		{ DynamicStructure(false), 0, 0.0f, false, "false" },
		{ DynamicStructure("1"), 1, 1.0f, true, "1" },
		{ DynamicStructure("true"), 0, 0.0f, true, "true" },
		{ DynamicStructure("True"), 0, 0.0f, false, "True" },
		{ DynamicStructure("yes"), 0, 0.0f, false, "yes" },
		{ DynamicStructure("0"), 0, 0.0f, false, "0" },
		{ DynamicStructure("12.5abc"), 12, 12.5f, false, "12.5abc" },
	};
	for (const Case& testCase : cases)
	{
		SCOPED_TRACE(testCase.text);
		EXPECT_EQ(testCase.integer, testCase.value.AsInteger(true));
		EXPECT_FLOAT_EQ(testCase.real, testCase.value.AsFloat(true));
		EXPECT_EQ(testCase.boolean, testCase.value.AsBoolean(true));
		EXPECT_EQ(testCase.text, testCase.value.AsString(true));
	}
	// None of these implicit conversions is reported, including those from nil.
	EXPECT_TRUE(recorder.Messages().empty());

	const DynamicStructure nan(std::nanf(""));
	// NaN counts as true but gives integer 0, and 1e30 clamps to the largest int64 instead of
	// overflowing.
	EXPECT_TRUE(nan.AsBoolean(true));
	EXPECT_EQ(0, nan.AsInteger(true)) << "a NaN has no integer value";
	EXPECT_EQ(std::numeric_limits<int64_t>::max(), DynamicStructure(1e30f).AsInteger(true));
}

TEST(DynamicStructureAccess, TypeSafeReadsReportThenConvert)
{
	ReportRecorder recorder;
	// Without implicit conversion, a read of the wrong kind is reported but still returns the
	// converted value, 2 from 2.9.
	EXPECT_EQ(2, DynamicStructure(2.9f).AsInteger(false));
	EXPECT_FLOAT_EQ(3.0f, DynamicStructure(3).AsFloat(false));
	EXPECT_TRUE(DynamicStructure(3).AsBoolean(false));
	EXPECT_EQ("3", DynamicStructure(3).AsString(false));
	EXPECT_EQ((std::vector<std::string>{
				  "This is not an IntegerType, type-safety required without implicit conversion.\n",
				  "This is not an FloatType, type-safety required without implicit conversion.\n",
				  "This is not an BooleanType, type-safety required without implicit conversion.\n",
				  "This is not an StringType, type-safety required without implicit conversion.\n" }),
		recorder.Messages());

	recorder.Clear();
	EXPECT_EQ(9, DynamicStructure(9).AsInteger(false));
	EXPECT_EQ("s", DynamicStructure("s").AsString(false));
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST(DynamicStructureAccess, ContainersDoNotConvert)
{
	ReportRecorder recorder;
	const DynamicStructure array = MakeArray({ 1 });
	const DynamicStructure structure({ { "a", 1 } });
	// Arrays and structures never convert. Every read reports and returns the zero of the
	// requested kind, and a default passed alongside is ignored too (0, not 1.5).
	EXPECT_EQ(0, array.AsInteger(true));
	EXPECT_EQ(0.0f, structure.AsFloat(true));
	EXPECT_FALSE(array.AsBoolean(true));
	EXPECT_EQ("", structure.AsString(true));
	EXPECT_EQ(0.0f, array.AsFloatWithDefault(1.5f, true));
	EXPECT_EQ((std::vector<std::string>{ "Cannot convert this type(5) to an integer.\n", "Cannot convert this type(6) to a float.\n",
				  "Cannot convert this type(5) to a boolean.\n", "Cannot convert this type(6) to a string.\n",
				  "Cannot convert this type(5) to a float.\n" }),
		recorder.Messages());

	recorder.Clear();
	// An empty string reports a parameter error and reads as 0.
	EXPECT_EQ(0, DynamicStructure("").AsInteger(true));
	EXPECT_EQ((std::vector<std::string>{ "Invalid value for parameter: input, expected valid, non-empty, string." }),
		recorder.Messages());
}

TEST(DynamicStructureAccess, ReadsWithDefaults)
{
	ReportRecorder recorder;
	// Without implicit conversion, any value of another kind is silently replaced by the default,
	// so "7" gives 5; with conversion, "7" becomes 7. Nil gives the default either way.
	EXPECT_EQ(5, DynamicStructure().AsIntegerWithDefault(5, false));
	EXPECT_EQ(5, DynamicStructure("7").AsIntegerWithDefault(5, false));
	EXPECT_EQ(3, DynamicStructure(3).AsIntegerWithDefault(5, false));
	EXPECT_EQ(7, DynamicStructure("7").AsIntegerWithDefault(5, true));
	EXPECT_EQ(5, DynamicStructure().AsIntegerWithDefault(5, true));
	EXPECT_FLOAT_EQ(2.5f, DynamicStructure(true).AsFloatWithDefault(2.5f, false));
	EXPECT_FLOAT_EQ(1.0f, DynamicStructure(true).AsFloatWithDefault(2.5f, true));
	// With conversion, integer 0 reads as false rather than the default true.
	EXPECT_TRUE(DynamicStructure(0).AsBooleanWithDefault(true, false));
	EXPECT_FALSE(DynamicStructure(0).AsBooleanWithDefault(true, true));
	EXPECT_EQ("d", DynamicStructure(4).AsStringWithDefault("d", false));
	EXPECT_EQ("4", DynamicStructure(4).AsStringWithDefault("d", true));
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST(DynamicStructureAccess, RangedIntegerReads)
{
	ReportRecorder recorder;
	// The upper bound is inclusive, so 60000 passes without a report.
	EXPECT_EQ(60000u, DynamicStructure(60000).AsRangedInteger<unsigned int>("qvDataError: time", 0, 60000, true));
	EXPECT_TRUE(recorder.Reports().empty());

	// A negative value read into an unsigned type is reported twice, once by the sign check and
	// once by the range check, so these three calls give four reports. Each message is the given
	// prefix followed by the check's text, and the file is the header that holds the template's
	// checks.
	DynamicStructure(-1).AsRangedInteger<unsigned int>("qvDataError: time", 0, 60000, true);
	DynamicStructure(60001).AsRangedInteger<unsigned int>("qvDataError: time", 0, 60000, true);
	DynamicStructure(-3).AsRangedInteger<int>("qvDataError: offset", -2, 2, true);
	ASSERT_EQ(4u, recorder.Reports().size());
	EXPECT_EQ("qvDataError: time (Expected _value(-1) to be greater than 0 for unsigned ranges.", recorder.Reports()[0].message);
	EXPECT_EQ(240, recorder.Reports()[0].line);
	EXPECT_EQ("qvDataError: time (Expected: 0 <= _value(-1)_ <= 60000", recorder.Reports()[1].message);
	EXPECT_EQ(244, recorder.Reports()[1].line);
	EXPECT_EQ("qvDataError: time (Expected: 0 <= _value(60001)_ <= 60000", recorder.Reports()[2].message);
	EXPECT_EQ("qvDataError: offset (Expected: -2 <= _value(-3)_ <= 2", recorder.Reports()[3].message);
	EXPECT_EQ(249, recorder.Reports()[3].line);
	EXPECT_TRUE(EndsWith(recorder.Reports()[3].file, "quorvel/core/qv_dynamic_structure.h"));
}

TEST(DynamicStructureAccess, RangedReadsCheckTheDefaultToo)
{
	ReportRecorder recorder;
	// A default outside the range is reported like a stored value but is still returned, here
	// 70000.
	EXPECT_EQ(70000u, DynamicStructure().AsRangedIntegerWithDefault<unsigned int>("qvDataError: count", 70000, 0, 60000, true));
	ASSERT_EQ(1u, recorder.Reports().size());
	EXPECT_EQ("qvDataError: count (Expected: 0 <= _value(70000)_ <= 60000", recorder.Reports()[0].message);
	EXPECT_EQ(346, recorder.Reports()[0].line);

	recorder.Clear();
	EXPECT_EQ(5u, DynamicStructure().AsRangedIntegerWithDefault<unsigned int>("qvDataError: count", 5, 0, 60000, true));
	EXPECT_EQ(12u, DynamicStructure(12).AsRangedIntegerWithDefault<unsigned int>("qvDataError: count", 5, 0, 60000, true));
	EXPECT_TRUE(recorder.Reports().empty());

	// The two reports for a negative value come from this reader's own checks, at source lines
	// different from those of AsRangedInteger.
	DynamicStructure(-4).AsRangedIntegerWithDefault<unsigned int>("m", 5, 0, 10, true);
	ASSERT_EQ(2u, recorder.Reports().size());
	EXPECT_EQ(344, recorder.Reports()[0].line);
	EXPECT_EQ(346, recorder.Reports()[1].line);
}

TEST(DynamicStructureAccess, ArrayElements)
{
	ReportRecorder recorder;
	DynamicStructure array;
	// PushValue turns the nil into an array and returns a reference to the stored element, so
	// setting it through that reference changes array[0].
	DynamicStructure& added = array.PushValue(DynamicStructure(4));
	EXPECT_TRUE(array.IsArray());
	EXPECT_EQ(1u, array.ArraySize());
	added.SetValue(5, true);
	EXPECT_EQ(5, array[0].AsInteger());
	EXPECT_TRUE(recorder.Messages().empty());

	const DynamicStructure& constant = array;
	// Reading past the end through a const or a non-const reference reports and yields nil, and
	// indexing a scalar reports as well.
	EXPECT_TRUE(constant[1].IsNil());
	EXPECT_TRUE(array[7].IsNil());
	DynamicStructure scalar(3);
	EXPECT_TRUE(scalar[size_t(0)].IsNil());
	// Pushing onto a scalar is reported and refused, and pushing a nil value is reported.
	scalar.PushValue(DynamicStructure(1));
	EXPECT_EQ(3, scalar.AsInteger()) << "a failed push must leave the scalar alone";
	array.PushValue(DynamicStructure());
	EXPECT_EQ(2u, array.ArraySize());
	EXPECT_EQ((std::vector<std::string>{ "qvExternalError: Expected index to be in bounds of array size.\n",
				  "qvExternalError: Expected index to be in bounds of array size.\n",
				  "qvExternalError: Expected this DynamicStructure to be an ArrayType.\n",
				  "qvExternalError: Expected this DynamicStructure to be NilType or ArrayType.",
				  "Cannot push a Nil value into an array.\n" }),
		recorder.Messages());
}

TEST(DynamicStructureAccess, LenientAndStrictMemberAccess)
{
	ReportRecorder recorder;
	DynamicStructure structure({ { "b", 2 }, { "a", 1 } });
	const DynamicStructure nil;
	// Indexing a missing name, or any name on nil, returns nil silently; a miss returns the shared
	// NullValue object itself.
	EXPECT_TRUE(nil["x"].IsNil());
	EXPECT_TRUE(structure["missing"].IsNil());
	EXPECT_EQ(&DynamicStructure::NullValue, &structure[std::string("missing")]);
	EXPECT_EQ(1, structure["a"].AsInteger());
	EXPECT_TRUE(recorder.Messages().empty());

	const DynamicStructure integer(4);
	// Indexing by name on an integer reports; GetMember reports every miss and every use on a
	// non-structure.
	EXPECT_TRUE(integer["a"].IsNil());
	DynamicStructure& missing = structure.GetMember("gone");
	missing.SetValue(9, true); //a caller scribbling on the result must not change the next miss
	EXPECT_TRUE(structure.GetMember(std::string("gone too")).IsNil());
	// The write through the earlier miss did not stick and added no member: this lookup misses
	// again, and the size stays 2.
	EXPECT_FALSE(structure.GetMember("gone").IsInteger());
	EXPECT_TRUE(DynamicStructure(1).GetMember("a").IsNil());
	EXPECT_EQ((std::vector<std::string>{ "Expected this DynamicStructure to be an StructureType or a NilType.\n",
				  "The member: gone was not found within the DynamicStructure.\n",
				  "The member: gone too was not found within the DynamicStructure.\n",
				  "The member: gone was not found within the DynamicStructure.\n",
				  "Expected this DynamicStructure to be a StructureType.\n" }),
		recorder.Messages());
	EXPECT_EQ(2u, structure.StructureSize());
}

TEST(DynamicStructureAccess, AddingAndSettingMembers)
{
	ReportRecorder recorder;
	DynamicStructure structure;
	// AddMember turns nil into a structure, and SetMember then replaces the member's value without
	// a report.
	structure.AddMember("speed", DynamicStructure(1.5f));
	EXPECT_TRUE(structure.IsStructure());
	EXPECT_EQ(1u, structure.StructureSize());
	structure.SetMember("speed", DynamicStructure(2.5f));
	EXPECT_FLOAT_EQ(2.5f, structure["speed"].AsFloat());
	EXPECT_TRUE(recorder.Messages().empty());

	// Adding a name that already exists reports and returns the member already there, which keeps
	// 2.5.
	DynamicStructure& kept = structure.AddMember("speed", DynamicStructure(9.0f));
	EXPECT_FLOAT_EQ(2.5f, kept.AsFloat());
	DynamicStructure text("t");
	// AddMember and SetMember on a string both report and leave the string unchanged.
	text.AddMember("x", DynamicStructure(1));
	text.SetMember("x", DynamicStructure(1));
	EXPECT_EQ("t", text.AsString());
	EXPECT_EQ((std::vector<std::string>{ "qvExternalError: Expected not to find a member with name \"speed\" already existing.",
				  "qvExternalError: Expected this DynamicStructure to be NilType or StructureType.",
				  "qvExternalError: Expected this DynamicStructure to be NilType or StructureType." }),
		recorder.Messages());
}

TEST(DynamicStructureAccess, WalkingTheWrongKindVisitsNothing)
{
	ReportRecorder recorder;
	DynamicStructure structure({ { "b", 2 }, { "a", 1 } });
	size_t visited = 0;
	// Range-for walks array elements, so over a structure it visits nothing. Likewise the
	// structure iterators of an array, and every size and view of the other kind, are empty, all
	// without reports.
	for (DynamicStructure& element : structure)
	{
		(void)element;
		++visited;
	}
	const DynamicStructure array = MakeArray({ 1, 2 });
	for (DynamicStructure::StructureContainer::const_iterator member = array.StructureBegin(); member != array.StructureEnd(); ++member)
	{
		++visited;
	}
	visited += structure.ArraySize() + array.StructureSize() + array.AsStructure().size() + structure.AsArray().size();
	EXPECT_EQ(0u, visited);

	std::string names;
	// AsStructure lists members sorted by name, so b, given first, comes after a.
	for (const auto& member : structure.AsStructure())
	{
		names += member.first;
	}
	EXPECT_EQ("ab", names) << "members are kept in name order";

	// Writes through the view of a wrong kind must not reach later readers.
	DynamicStructure(1).AsArray().push_back(DynamicStructure(1));
	// The push through an integer's array view does not show up in another value's view.
	EXPECT_EQ(0u, DynamicStructure(2).AsArray().size());
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST(DynamicStructureText, PrettyAndCompactNestedValue)
{
	const DynamicStructure value({ { "b", DynamicStructure() }, { "a", 1 } });
	DynamicStructure nested({ { "a", 1 } });
	DynamicStructure& list = nested.AddMember("b", DynamicStructure());
	list.PushValue(DynamicStructure(true));
	list.PushValue(DynamicStructure("x"));
	DynamicStructure& inner = list.PushValue(DynamicStructure());
	inner.PushValue(DynamicStructure(2));
	inner.PushValue(DynamicStructure({ { "f", 0.5f } }));

	// Pretty output puts each element on its own line, indented one tab per level. Members are
	// sorted by name, and floats use fixed notation with five decimals.
	EXPECT_EQ("{\n"
			  "\t\"a\":1,\n"
			  "\t\"b\":[\n"
			  "\t\ttrue,\n"
			  "\t\t\"x\",\n"
			  "\t\t[\n"
			  "\t\t\t2,\n"
			  "\t\t\t{\n"
			  "\t\t\t\t\"f\":0.50000\n"
			  "\t\t\t}\n"
			  "\t\t]\n"
			  "\t]\n"
			  "}",
		Quorvel::Core::ToJsonString(nested, true));
	// Compact output puts single spaces inside brackets and after commas.
	EXPECT_EQ("{ \"a\":1, \"b\":[ true, \"x\", [ 2, { \"f\":0.50000 } ] ] }", Quorvel::Core::ToJsonString(nested, false));
	// A nil member is written as an empty structure, { }.
	EXPECT_EQ("{ \"a\":1, \"b\":{ } }", Quorvel::Core::ToJsonString(value, false));
}

TEST(DynamicStructureText, ScalarsAndEmptyContainers)
{
	struct Case
	{
		DynamicStructure value;
		bool pretty;
		const char* expected;
	};
	DynamicStructure emptyArray = MakeArray({ 1 });
	// Clearing through AsArray gives an empty array value; MakeArray with no values would stay nil
	// instead.
	emptyArray.AsArray().clear();
	// Nil prints as { } in both styles, floats keep five decimals even when large, and an empty
	// array is [ ] compact or [ and ] on two lines pretty.
	const Case cases[] = {
		{ DynamicStructure(), true, "{ }" },
		{ DynamicStructure(), false, "{ }" },
		{ DynamicStructure(0.1f), true, "0.10000" },
		{ DynamicStructure(100000.0f), true, "100000.00000" },
		{ DynamicStructure(1.0f), false, "1.00000" },
		{ DynamicStructure(int64_t(-9000000000)), true, "-9000000000" },
		{ DynamicStructure(false), true, "false" },
		{ emptyArray, false, "[ ]" },
		{ emptyArray, true, "[\n]" },
	};
	for (const Case& testCase : cases)
	{
		EXPECT_EQ(testCase.expected, Quorvel::Core::ToJsonString(testCase.value, testCase.pretty));
	}

	// Floats switch the stream to fixed notation; integers written after them are unaffected.
	EXPECT_EQ("{ \"a\":0.25000, \"b\":42 }", Quorvel::Core::ToJsonString(DynamicStructure({ { "a", 0.25f }, { "b", 42 } }), false));
}

TEST(DynamicStructureText, EscapesTextsAndNames)
{
	EXPECT_EQ("plain / \xC3\xA9", Quorvel::Core::EscapeJsonString("plain / \xC3\xA9"));
	EXPECT_EQ("\\\"q\\\\ \\n\\t\\r\\b\\f\\u0001\\u001f", Quorvel::Core::EscapeJsonString("\"q\\ \n\t\r\b\f\x01\x1f"));
	// A name with a quote written as it is would make text no reader accepts.
	EXPECT_EQ("{ \"na\\\"me\":\"v\\\"\" }", Quorvel::Core::ToJsonString(DynamicStructure({ { "na\"me", "v\"" } }), false));
}

TEST(DynamicStructureText, OutputOperatorKeepsTheLastChosenStyle)
{
	const DynamicStructure value({ { "a", 1 } });
	// The pretty flag of the last ToJsonString call is kept and reused by operator<<, so the same
	// value prints compact here and pretty after the next call.
	Quorvel::Core::ToJsonString(value, false);
	std::ostringstream compact;
	compact << value;
	EXPECT_EQ("{ \"a\":1 }", compact.str());

	Quorvel::Core::ToJsonString(value, true);
	std::ostringstream pretty;
	pretty << value;
	EXPECT_EQ("{\n\t\"a\":1\n}", pretty.str());
}
