/*
 * Unit tests for DynamicStructure. The first case checks the type predicates and the As
 * conversions of a nil value, of integers including both 32-bit limits, of both booleans and of a
 * growing array, with throwing on error switched on for the run. The second builds the same
 * four-member object in code, from an initializer list and by parsing JSON, and checks each copy
 * through TestBasicObject. It then walks arrays and structures of the wrong type to show that they
 * give empty ranges instead of throwing.
 */
#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_json_parser.h"
#include "quorvel/core/qv_unit_test.h"
#include "quorvel/core/qv_unit_test_runner.h"

#include <cstdint>
#include <exception>
#include <string>

using Quorvel::Core::DynamicStructure;

// Each Test method covers one kind of value; OnRunTest runs them in a fixed order and returns true
// whatever the individual checks found.
class DynamicStructureTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	DynamicStructureTest(void) : TestCaseInterface("DynamicStructureTest") { }
	~DynamicStructureTest(void) { }

protected:
	bool OnRunTest(void) override
	{
		// No operation here may report an error: with throwing on, one would end the test at once.
		const bool wasThrowing = Quorvel::Core::Error::IsThrowOnErrorEnabled();
		Quorvel::Core::Error::EnableThrowOnError();

		TestNilValue();
		// Zero, both signs of one, and the largest and smallest 32-bit values, held as 64-bit
		// integers so the limits fit exactly.
		for (const int64_t value : { int64_t(0), int64_t(1), int64_t(-1), int64_t(2147483647), int64_t(-2147483648LL) })
		{
			TestIntegerValue(value);
		}
		TestBooleanValue(true);
		TestBooleanValue(false);
		TestArrayValue();

		// Switches throwing off again only if it was off on entry; a run that started with it on
		// leaves it on.
		if (false == wasThrowing)
		{
			Quorvel::Core::Error::DisableThrowOnError();
		}
		return true;
	}

private:
	void TestNilValue(void)
	{
		// A default-constructed value is nil: every predicate but IsNil is false, and each
		// conversion gives the empty value of its type.
		const DynamicStructure nilValue;
		CheckEqual(nilValue.IsNil(), true, "DynamicStructure expected 'IsNil()' to return true.");
		CheckEqual(nilValue.IsArray(), false, "DynamicStructure expected 'IsArray()' to return false.");
		CheckEqual(nilValue.IsStructure(), false, "DynamicStructure expected 'IsStructure()' to return false.");
		CheckEqual(nilValue.IsInteger(), false, "DynamicStructure expected 'IsInteger()' to return false.");
		CheckEqual(nilValue.IsFloat(), false, "DynamicStructure expected 'IsFloat()' to return false.");
		CheckEqual(nilValue.IsBoolean(), false, "DynamicStructure expected 'IsBoolean()' to return false.");
		CheckEqual(nilValue.IsString(), false, "DynamicStructure expected 'IsString()' to return false.");
		CheckEqual<int64_t>(nilValue.AsInteger(true), 0, "DynamicStructure expected 'AsInteger()' to return a value of 0.");
		CheckEqual(nilValue.AsFloat(true), 0.0f, "DynamicStructure expected 'AsFloat()' to return a value of 0.0f");
		CheckEqual(nilValue.AsBoolean(true), false, "DynamicStructure expected 'AsBoolean()' to return false.");
		const std::string expectedText;
		CheckEqual(nilValue.AsString(true), expectedText, "DynamicStructure expected 'AsString()' to return \"%s\"", expectedText.c_str());
		// Nil also compares equal to the shared NullValue.
		CheckEqual(nilValue, DynamicStructure::NullValue, "DynamicStructure expected to be equal to the NullValue.");
	}

	void TestIntegerValue(const int64_t& value)
	{
		// Cast for the %lld format, which expects long long; int64_t need not be that type.
		const long long printed = static_cast<long long>(value);
		DynamicStructure integerValue;
		// Sets a value that already exists as nil, as opposed to the constructor form checked at
		// the end.
		integerValue.SetValue(value, true);
		CheckEqual(integerValue.IsInteger(), true, "DynamicStructure expected 'IsInteger()' to return true.");
		Quorvel::Core::UnitTest::LogIf(value != integerValue.AsInteger(true), __FILE__, __LINE__,
			"DynamicStructure implicit conversion to int failed equality test with expected value: %lld.", printed);
		Quorvel::Core::UnitTest::LogIf(value != integerValue.AsInteger(true), __FILE__, __LINE__,
			"DynamicStructure implicit conversion to int failed equality test with expected value: %lld.", printed);
		CheckEqual(integerValue.AsInteger(false), value, "DynamicStructure int == 'AsInteger()' failed equality test with expected value: %lld.", printed);
		CheckEqual(integerValue.AsInteger(true), value, "DynamicStructure int == 'AsInteger()' failed equality test with expected value: %lld.", printed);

		// Two reads of the same value must agree, so a conversion must leave the stored value
		// unchanged.
		const int64_t first = integerValue.AsInteger(true);
		const int64_t second = integerValue.AsInteger(true);
		CheckEqual(first, value, "DynamicStructure implicit conversion to int failed: %lld.", printed);
		CheckEqual(first, second, "DynamicStrucure implicit int expected to equal value of 'AsInteger()' for: %lld.", printed);

		const DynamicStructure constructed(value);
		CheckEqual(constructed.IsInteger(), true, "DynamicStructure expected 'IsInteger()' to return true.");
		CheckEqual(constructed.AsInteger(true), value, "DynamicStructure int == 'AsInteger()' failed equality test with expected value: %lld.", printed);
	}

	void TestBooleanValue(bool value)
	{
		// Printed as 1 or 0 through %d.
		const int printed = (true == value) ? 1 : 0;
		DynamicStructure booleanValue;
		booleanValue.SetValue(value, true);
		CheckEqual(booleanValue.IsBoolean(), true, "DynamicStructure expected 'IsBoolean()' to return true.");
		Quorvel::Core::UnitTest::LogIf(value != booleanValue.AsBoolean(true), __FILE__, __LINE__,
			"DynamicStructure implicit conversion to bool failed equality test with expected value: %d.", printed);
		Quorvel::Core::UnitTest::LogIf(value != booleanValue.AsBoolean(true), __FILE__, __LINE__,
			"DynamicStructure implicit conversion to bool failed equality test with expected value: %d.", printed);
		CheckEqual(booleanValue.AsBoolean(true), value, "DynamicStructure bool == 'AsBoolean()' failed equality test with expected value: %d.", printed);
	}

	void TestArrayValue(void)
	{
		DynamicStructure arrayValue;
		// Pushing onto a nil value turns it into an array; the size checks then follow it from 1
		// element to 3.
		arrayValue.PushValue(DynamicStructure(42));
		CheckEqual(arrayValue.IsArray(), true, "DynamicStructure expected 'IsArray()' to return true.");
		CheckEqual<size_t>(arrayValue.ArraySize(), 1, "DynamicStructure expected 'size()' to return 1.  Returned: %zu.", arrayValue.ArraySize());

		arrayValue.PushValue(DynamicStructure(43));
		arrayValue.PushValue(DynamicStructure(44));
		CheckEqual<size_t>(arrayValue.ArraySize(), 3, "DynamicStructure expected 'size()' to return 3.  Returned: %zu.", arrayValue.ArraySize());
		// The first element was stored as the integer 42, so this also checks that AsFloat
		// converts an integer to 42.0f.
		CheckEqual(arrayValue[size_t(0)].AsFloat(true), 42.0f, "DynamicStructure subscript return for equality failed.");
	}
};

class DynamicStructureUsabilityTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	DynamicStructureUsabilityTest(void) : TestCaseInterface("DynamicStructureUsabilityTest") { }
	~DynamicStructureUsabilityTest(void) { }

protected:
	bool OnRunTest(void) override
	{
		const DynamicStructure nilValue;
		CheckEqual(nilValue.IsNil(), true, "DynamicStructure Expected 'IsNil()' to return true.");

		const DynamicStructure integerValue(42);
		CheckEqual(integerValue.IsInteger(), true, "DynamicStructure Expected 'IsInteger()' to return true.");
		CheckEqual<int64_t>(integerValue.AsInteger(true), 42, "DynamicStructure Expected 'AsInterger()' to return 42.");

		DynamicStructure inCode;
		// The first of three routes to the same object: members added one by one, a string, an
		// integer, a float and a boolean.
		inCode.AddMember("name", DynamicStructure("Quimbly"));
		inCode.AddMember("fortyTwo", DynamicStructure(42));
		inCode.AddMember("pi", DynamicStructure(3.14159f));
		inCode.AddMember("valid", DynamicStructure(true));
		TestBasicObject(inCode, "user_defined in code");

		// Name and value pairs build a structure, and the nested braces become arrays; the extra
		// array and names members are not read by TestBasicObject.
		DynamicStructure initializeList = {
			{ "name", "Quimbly" },
			{ "fortyTwo", 42 },
			{ "pi", 3.14159f },
			{ "valid", true },
			{ "array", { 1, 2, 3, 4 } },
			{ "names", { "Quimbly", "Pellmark", "Dravnik", "Ostrabel" } },
		};
		TestBasicObject(initializeList, "initializer_list");

		// The JSON text spells the same four members; TestBasicObject then requires 3.14159 to
		// read as a float equal to 3.14159f and 42 to read as an integer.
		const DynamicStructure parsed = Quorvel::Core::ParseJson(" { \"name\":\"Quimbly\", \"fortyTwo\":42, \"pi\":3.14159, \"valid\":true } ");
		TestBasicObject(parsed, "user-defined string literal");

		const DynamicStructure arrayHolder = { { "array", { 1, 2, 3, 4, 5 } } };

		// GetMember is called both with a literal and with a std::string, so both argument forms
		// are exercised.
		DynamicStructure& nameObject = initializeList.GetMember("name");
		CheckEqual(nameObject.IsString(), true, "Expected nameObject to contain a string.");
		CheckEqual(nameObject.AsString(true), std::string("Quimbly"), "Expected nameObject to contain \"Quimbly\".");
		CheckEqual(initializeList.GetMember(std::string("names")).IsArray(), true,
			"Test Expected the initializeList.GetMember(\"names\") to be an array.");
		const DynamicStructure& namesObject = initializeList.GetMember("names");
		CheckEqual(namesObject.IsArray(), true, "Test Expected initializeList[\"names\"] to be an array.");
		CheckEqual<size_t>(namesObject.ArraySize(), 4, "Test Expected initializeList[\"names\"] to have a size of 4 elements.");
		const DynamicStructure& namesAgain = initializeList.GetMember(std::string("names"));
		CheckEqual(namesAgain.IsArray(), true, "Test Expected initializeList[\"names\"] to be an array.");
		CheckEqual<size_t>(namesAgain.ArraySize(), 4, "Test Expected initializeList[\"names\"] to have a size of 4 elements.");

		// Range-for over initializeList, a structure, must yield no elements, and nil must do the
		// same through its iterator pair and through ArraySize.
		bool threwOnArrays = false;
		try
		{
			for (DynamicStructure& element : initializeList)
			{
				(void)element;
				CheckEqual(true, false, "This was expected NOT to iterate through any objects.");
			}
			for (DynamicStructure::ArrayContainer::const_iterator element = nilValue.ArrayBegin(); element != nilValue.ArrayEnd(); ++element)
			{
				CheckEqual(true, false, "This was expected NOT to iterate through any objects.");
			}
			for (size_t index = 0; index < nilValue.ArraySize(); ++index)
			{
				CheckEqual(true, false, "This was expected NOT to iterate through any objects.");
			}
		}
		catch (const std::exception&)
		{
			// Any std::exception from these walks is recorded and fails the check below.
			threwOnArrays = true;
		}
		CheckEqual(threwOnArrays, false, "Exception thrown accessing begin()/end() on non-Array type.");

		bool threwOnStructures = false;
		try
		{
			size_t visited = 0;
			// The structure view must visit each member once: six here, from name to names.
			for (const auto& member : initializeList.AsStructure())
			{
				(void)member;
				++visited;
			}
			CheckEqual(visited, initializeList.StructureSize(), "Expected the structure to iterate over each item contained.");

			// Nil's structure view, like its array view, must be empty.
			for (const auto& member : nilValue.AsStructure())
			{
				(void)member;
				CheckEqual(true, false, "This was expected NOT to iterate through any objects.");
			}
			for (DynamicStructure::StructureContainer::const_iterator member = nilValue.StructureBegin(); member != nilValue.StructureEnd(); ++member)
			{
				CheckEqual(true, false, "This was expected NOT to iterate through any objects.");
			}
		}
		catch (const std::exception&)
		{
			threwOnStructures = true;
		}
		CheckEqual(threwOnStructures, false, "Exception thrown accessing begin()/end() on non-Structure type.");

		// These walks only have to finish without an error.
		for (DynamicStructure::StructureContainer::iterator member = initializeList.StructureBegin(); member != initializeList.StructureEnd(); ++member) { }
		for (DynamicStructure& element : initializeList) { (void)element; }
		// Takes each member pair by value, so every iteration copies its name and value.
		for (std::pair<std::string, DynamicStructure> member : initializeList.AsStructure()) { (void)member; }
		for (DynamicStructure::ArrayContainer::const_iterator element = namesObject.ArrayBegin(); element != namesObject.ArrayEnd(); ++element) { }
		for (size_t index = 0; index < namesObject.ArraySize(); ++index) { }
		// By-value loops copy each of the four name elements.
		for (DynamicStructure element : namesObject) { (void)element; }
		for (DynamicStructure element : namesObject.AsArray()) { (void)element; }
		(void)arrayHolder;
		return true;
	}

	// Takes a label so each of the three construction routes reports which one failed; the object
	// must be a structure whose four members have the right types and values.
	virtual void TestBasicObject(const DynamicStructure& basicObject, const std::string& sourceLabel)
	{
		const char* const label = sourceLabel.c_str();
		CheckEqual(basicObject.IsStructure(), true, "Expected basic object to be structure in: %s", label);
		// Uses operator[] with a member name on a const value, next to the GetMember calls used
		// elsewhere.
		CheckEqual(basicObject["name"].IsString(), true, "Expected basic object to have string name in: %s", label);
		CheckEqual(basicObject["fortyTwo"].IsInteger(), true, "Expected basic object to have integer fortyTwo in: %s", label);
		CheckEqual(basicObject["pi"].IsFloat(), true, "Expected basic object to have float pi in: %s", label);
		CheckEqual(basicObject["valid"].IsBoolean(), true, "Expected basic object to have bool valid in: %s", label);
		CheckEqual(basicObject["name"].AsString(true), std::string("Quimbly"), "Expected basic object name to match in: %s", label);
		CheckEqual<int64_t>(basicObject["fortyTwo"].AsInteger(true), 42, "Expected basic object fortyTwo to match in: %s", label);
		// Compared with exact float equality, so each route must store the same float for 3.14159.
		CheckEqual(basicObject["pi"].AsFloat(true), 3.14159f, "Expected basic object pi to match in: %s", label);
		CheckEqual(basicObject["valid"].AsBoolean(true), true, "Expected basic object valid to match in: %s", label);
	}
};

namespace
{
	// Both test cases are namespace-scope objects, constructed once before main and kept until
	// exit.
	DynamicStructureTest theDynamicStructureTest;
	DynamicStructureUsabilityTest theDynamicStructureUsabilityTest;
}
