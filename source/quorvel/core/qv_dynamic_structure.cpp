/*
 * Holds the whole behaviour of the dynamically typed value: construction, deep copy and move,
 * kind-checked reads and writes, array and structure access, and a JSON-like text writer. Each
 * value owns at most one heap payload (text, array or structure) chosen by mValueType, and every
 * path that changes the kind goes through Clear first so the old payload is freed exactly once.
 * Failed accesses never throw: they report through qv_error and hand back either the shared
 * read-only NullValue or a writable scratch Nil that is reset on each hand-out. The writer keeps
 * its style and nesting depth in file-level state, so the pretty-print flag chosen by ToJsonString
 * stays in force for later direct stream writes.
 */
#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/core/qv_string.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

// Returned by the const accessors when they fail; nothing in this file writes to it, so callers
// may keep references to it.
const Quorvel::Core::DynamicStructure Quorvel::Core::DynamicStructure::NullValue;

namespace
{
	// Lets the helpers below name the class and its containers briefly.
	typedef Quorvel::Core::DynamicStructure DynamicStructure;

	// The band around zero that reads as false, and the float equality tolerance.
	const float theFloatTolerance = 0.00001f;

	// The texts are function-local statics built on first use, so they exist even when reached
	// during another unit's static initialisation.
	const std::string& EmptyText(void)
	{
		static const std::string theEmptyText;
		return theEmptyText;
	}

	const std::string& TrueText(void)
	{
		static const std::string theTrueText("true");
		return theTrueText;
	}

	const std::string& FalseText(void)
	{
		static const std::string theFalseText("false");
		return theFalseText;
	}

	// The views of a value that is not an array or structure. The writable ones are emptied whenever they
	// are handed out, so a careless write never shows up in a later read.
	const DynamicStructure::ArrayContainer& ReadOnlyEmptyArray(void)
	{
		static const DynamicStructure::ArrayContainer theEmptyArray;
		return theEmptyArray;
	}

	// Cleared on every call, so anything a caller pushed into the previous hand-out is gone before
	// the next one; begin and end taken from two calls still describe the same empty vector, so a
	// loop over a non-array runs zero times.
	DynamicStructure::ArrayContainer& WritableEmptyArray(void)
	{
		static DynamicStructure::ArrayContainer theEmptyArray;
		theEmptyArray.clear();
		return theEmptyArray;
	}

	const DynamicStructure::StructureContainer& ReadOnlyEmptyStructure(void)
	{
		static const DynamicStructure::StructureContainer theEmptyStructure;
		return theEmptyStructure;
	}

	DynamicStructure::StructureContainer& WritableEmptyStructure(void)
	{
		static DynamicStructure::StructureContainer theEmptyStructure;
		theEmptyStructure.clear();
		return theEmptyStructure;
	}

	// Handed out (reset to Nil) by strict member access for a missing member, and by any access whose kind
	// was wrong, so that such a report never lets the caller touch the payload as the wrong kind.
	DynamicStructure& MissingMemberValue(void)
	{
		// One shared object: a reference kept from an earlier hand-out is reset to Nil by the next
		// failed access, so callers must not hold on to it.
		static DynamicStructure theMissingMember;
		theMissingMember.Clear();
		return theMissingMember;
	}

	// Saturates rather than overflowing: 9223372036854775807.0f rounds to 2^63 as a float, so any
	// value at or above it gives the int64 maximum; 1e19f gives the maximum, and -3.7f truncates
	// toward zero to -3.
	int64_t FloatToInteger(const float value)
	{
		if (true == std::isnan(value))
		{
			return 0;
		}
		if (value >= 9223372036854775807.0f)
		{
			return std::numeric_limits<int64_t>::max();
		}
		if (value <= -9223372036854775808.0f)
		{
			return std::numeric_limits<int64_t>::min();
		}
		return static_cast<int64_t>(value);
	}
}

// The int is widened and stored as a 64-bit integer, so DynamicStructure(5) and
// DynamicStructure(int64_t(5)) compare equal.
Quorvel::Core::DynamicStructure::DynamicStructure(const int& value) :
	mValueType(IntegerType),
	mValue()
{
	mValue.mInteger = value;
}

Quorvel::Core::DynamicStructure::DynamicStructure(const int64_t& value) :
	mValueType(IntegerType),
	mValue()
{
	mValue.mInteger = value;
}

Quorvel::Core::DynamicStructure::DynamicStructure(const float& value) :
	mValueType(FloatType),
	mValue()
{
	mValue.mFloat = value;
}

Quorvel::Core::DynamicStructure::DynamicStructure(const bool& value) :
	mValueType(BooleanType),
	mValue()
{
	mValue.mBoolean = value;
}

Quorvel::Core::DynamicStructure::DynamicStructure(const std::string& value) :
	mValueType(StringType),
	mValue()
{
	mValue.mString = new std::string(value);
}

Quorvel::Core::DynamicStructure::DynamicStructure(const char* value) :
	mValueType(StringType),
	mValue()
{
	// A null pointer becomes an empty text rather than being dereferenced.
	mValue.mString = new std::string((nullptr == value) ? "" : value);
}

Quorvel::Core::DynamicStructure::DynamicStructure(std::initializer_list<std::pair<std::string, DynamicStructure>> members) :
	mValueType(NilType),
	mValue()
{
	// Each pair is copied in through AddMember, which turns this Nil into a structure on the first
	// member and reports a repeated name.
	for (const std::pair<std::string, DynamicStructure>& member : members)
	{
		AddMember(member.first, member.second);
	}
}

Quorvel::Core::DynamicStructure::DynamicStructure(const DynamicStructure& other) :
	mValueType(NilType),
	mValue()
{
	// This starts as Nil with no payload, which CopyFrom relies on since it overwrites mValue
	// without freeing it.
	CopyFrom(other);
}

Quorvel::Core::DynamicStructure::DynamicStructure(DynamicStructure&& other) noexcept :
	mValueType(other.mValueType),
	mValue(other.mValue)
{
	other.mValueType = NilType;
	other.mValue.mInteger = 0;
}

Quorvel::Core::DynamicStructure::~DynamicStructure(void)
{
	Clear();
}

Quorvel::Core::DynamicStructure& Quorvel::Core::DynamicStructure::operator=(const DynamicStructure& other)
{
	if (this != &other)
	{
		// Copy first: the other value may live inside this one.
		DynamicStructure copy(other);
		*this = std::move(copy);
	}
	return *this;
}

Quorvel::Core::DynamicStructure& Quorvel::Core::DynamicStructure::operator=(DynamicStructure&& other) noexcept
{
	if (this != &other)
	{
		// The old payload is freed before the other's is taken over; the other is reset to Nil so
		// the payload has a single owner.
		Clear();
		mValueType = other.mValueType;
		mValue = other.mValue;
		other.mValueType = NilType;
		other.mValue.mInteger = 0;
	}
	return *this;
}

// Expects this to hold no payload, as it is only reached from the copy constructor; arrays are
// copied element by element and structures by the map's copy, both recursing through this same
// copy constructor, so the result shares no storage with the source.
void Quorvel::Core::DynamicStructure::CopyFrom(const DynamicStructure& other)
{
	mValueType = other.mValueType;
	switch (other.mValueType)
	{
	case NilType: break;
	case IntegerType:
	case FloatType:
	case BooleanType: mValue = other.mValue; break;
	case StringType: mValue.mString = new std::string(*other.mValue.mString); break;
	case ArrayType:
		mValue.mArray = new ArrayContainer();
		mValue.mArray->reserve(other.mValue.mArray->size());
		for (const DynamicStructure& element : *other.mValue.mArray)
		{
			mValue.mArray->push_back(element);
		}
		break;
	case StructureType: mValue.mStructure = new StructureContainer(*other.mValue.mStructure); break;
	default:
		// An out-of-range kind is reported and the copy falls back to Nil, so the destructor never
		// frees a pointer it does not own.
		qv_error("qvInternalError: Unexpected value for mValueType.");
		mValueType = NilType;
		mValue.mInteger = 0;
		break;
	}
}

void Quorvel::Core::DynamicStructure::Clear(void)
{
	switch (mValueType)
	{
	// Only the three heap kinds own anything; the scalar kinds and Nil need no freeing.
	case StringType: delete mValue.mString; break;
	case ArrayType: delete mValue.mArray; break;
	case StructureType: delete mValue.mStructure; break;
	default: break;
	}
	// Zeroing the 64-bit member resets the whole payload so no freed pointer stays visible.
	mValue.mInteger = 0;
	mValueType = NilType;
}

void Quorvel::Core::DynamicStructure::SetValue(const int& value, bool force)
{
	SetValue(static_cast<int64_t>(value), force);
}

void Quorvel::Core::DynamicStructure::SetValue(const int64_t& value, bool force)
{
	// The report does not stop the write: unless the report itself ends the program, the value is
	// replaced by Clear and the new integer below.
	qv_error_if(false == force && NilType != mValueType && IntegerType != mValueType,
		"Expected NilType or IntegerType types in order to set a integer value.\n");
	Clear();
	mValueType = IntegerType;
	mValue.mInteger = value;
}

void Quorvel::Core::DynamicStructure::SetValue(const float& value, bool force)
{
	qv_error_if(false == force && NilType != mValueType && FloatType != mValueType,
		"Expected NilType or FloatType types in order to set a float value.\n");
	Clear();
	mValueType = FloatType;
	mValue.mFloat = value;
}

void Quorvel::Core::DynamicStructure::SetValue(const bool& value, bool force)
{
	qv_error_if(false == force && NilType != mValueType && BooleanType != mValueType,
		"Expected NilType or BooleanType types in order to set a booelean value.\n");
	Clear();
	mValueType = BooleanType;
	mValue.mBoolean = value;
}

void Quorvel::Core::DynamicStructure::SetValue(const std::string& value, bool force)
{
	qv_error_if(false == force && NilType != mValueType && StringType != mValueType,
		"Expected NilType or StringType types in order to set a string value.\n");
	// Allocating first means SetValue(*text) with this value's own text copies it before Clear
	// deletes it.
	std::string* const text = new std::string(value); //before Clear: the value may be this one's own text
	Clear();
	mValueType = StringType;
	mValue.mString = text;
}

bool Quorvel::Core::DynamicStructure::operator==(const DynamicStructure& other) const
{
	if (mValueType != other.mValueType)
	{
		return false;
	}

	switch (mValueType)
	{
	case NilType: return true;
	case IntegerType: return mValue.mInteger == other.mValue.mInteger;
	// The tolerance is absolute, not relative: 1.0 and 1.000005 are equal, while 1.0 and 1.0001
	// are not; an integer 1 and a float 1.0 are never equal because the kinds differ.
	case FloatType: return std::fabs(mValue.mFloat - other.mValue.mFloat) <= theFloatTolerance;
	case BooleanType: return mValue.mBoolean == other.mValue.mBoolean;
	case StringType: return *mValue.mString == *other.mValue.mString;
	default:
		qv_error("Cannot test equality for this type(%d).\n", static_cast<int>(mValueType));
		return false;
	}
}

bool Quorvel::Core::DynamicStructure::operator!=(const DynamicStructure& other) const
{
	if (mValueType != other.mValueType)
	{
		return true;
	}

	switch (mValueType)
	{
	case NilType:
	case IntegerType:
	case FloatType:
	case BooleanType:
	// Defers to operator== for every kind it can compare, so both operators always agree on those
	// kinds.
	case StringType: return false == (*this == other);
	default:
		qv_error("Cannot test inequality for this type(%d).\n", static_cast<int>(mValueType));
		return false;
	}
}

//--------------------------------------------------------------------------------------------------------------------//

int64_t Quorvel::Core::DynamicStructure::AsInteger(bool implicitConversion) const
{
	if (IntegerType == mValueType)
	{
		return mValue.mInteger;
	}

	// Without implicit conversion the mismatch is reported, then the same conversion below still
	// runs to produce a result.
	qv_error_if(false == implicitConversion, "This is not an IntegerType, type-safety required without implicit conversion.\n");
	switch (mValueType)
	{
	case NilType: return 0;
	// Saturating conversion, so NaN gives 0 and huge floats give the int64 limits instead of
	// undefined behaviour.
	case FloatType: return FloatToInteger(mValue.mFloat);
	case BooleanType: return (true == mValue.mBoolean) ? 1 : 0;
	case StringType: return FromString<int64_t>(*mValue.mString);
	default:
		qv_error("Cannot convert this type(%d) to an integer.\n", static_cast<int>(mValueType));
		return 0;
	}
}

float Quorvel::Core::DynamicStructure::AsFloat(bool implicitConversion) const
{
	if (FloatType == mValueType)
	{
		return mValue.mFloat;
	}

	qv_error_if(false == implicitConversion, "This is not an FloatType, type-safety required without implicit conversion.\n");
	switch (mValueType)
	{
	case NilType: return 0.0f;
	// Large integers lose precision as a float: 16777217 becomes 16777216.
	case IntegerType: return static_cast<float>(mValue.mInteger);
	case BooleanType: return (true == mValue.mBoolean) ? 1.0f : 0.0f;
	case StringType: return FromString<float>(*mValue.mString);
	default:
		qv_error("Cannot convert this type(%d) to a float.\n", static_cast<int>(mValueType));
		return 0.0f;
	}
}

bool Quorvel::Core::DynamicStructure::AsBoolean(bool implicitConversion) const
{
	if (BooleanType == mValueType)
	{
		return mValue.mBoolean;
	}

	qv_error_if(false == implicitConversion, "This is not an BooleanType, type-safety required without implicit conversion.\n");
	switch (mValueType)
	{
	case NilType: return false;
	case IntegerType: return 0 != mValue.mInteger;
	// Any float inside the open band of ±0.00001 reads as false: 0.000005 gives false, 0.5 and
	// -0.5 give true.
	case FloatType: return false == (mValue.mFloat > -theFloatTolerance && mValue.mFloat < theFloatTolerance);
	// Only the exact texts "1" and "true" read as true; "True", "yes" and "2" all give false.
	case StringType: return "1" == *mValue.mString || TrueText() == *mValue.mString;
	default:
		qv_error("Cannot convert this type(%d) to a boolean.\n", static_cast<int>(mValueType));
		return false;
	}
}

std::string Quorvel::Core::DynamicStructure::AsString(bool implicitConversion) const
{
	if (StringType == mValueType)
	{
		return *mValue.mString;
	}

	qv_error_if(false == implicitConversion, "This is not an StringType, type-safety required without implicit conversion.\n");
	switch (mValueType)
	{
	case NilType: return EmptyText();
	case IntegerType: return ToString(mValue.mInteger);
	case FloatType: return ToString(mValue.mFloat);
	case BooleanType: return (true == mValue.mBoolean) ? TrueText() : FalseText();
	default:
		qv_error("Cannot convert this type(%d) to a string.\n", static_cast<int>(mValueType));
		return EmptyText();
	}
}

int64_t Quorvel::Core::DynamicStructure::AsIntegerWithDefault(const int64_t& defaultValue, bool implicitConversion) const
{
	if (IntegerType == mValueType)
	{
		return mValue.mInteger;
	}
	// With implicit conversion, the integer text "12" gives 12; without it any kind other than
	// Integer gives the default silently, since AsInteger is never reached.
	return (NilType == mValueType || false == implicitConversion) ? defaultValue : AsInteger(true);
}

float Quorvel::Core::DynamicStructure::AsFloatWithDefault(float defaultValue, bool implicitConversion) const
{
	if (FloatType == mValueType)
	{
		return mValue.mFloat;
	}
	return (NilType == mValueType || false == implicitConversion) ? defaultValue : AsFloat(true);
}

bool Quorvel::Core::DynamicStructure::AsBooleanWithDefault(bool defaultValue, bool implicitConversion) const
{
	if (BooleanType == mValueType)
	{
		return mValue.mBoolean;
	}
	return (NilType == mValueType || false == implicitConversion) ? defaultValue : AsBoolean(true);
}

std::string Quorvel::Core::DynamicStructure::AsStringWithDefault(const std::string& defaultValue, bool implicitConversion) const
{
	if (StringType == mValueType)
	{
		return *mValue.mString;
	}
	return (NilType == mValueType || false == implicitConversion) ? defaultValue : AsString(true);
}

//--------------------------------------------------------------------------------------------------------------------//

size_t Quorvel::Core::DynamicStructure::ArraySize(void) const
{
	// A non-array reports nothing here, it simply has no elements.
	return (ArrayType == mValueType) ? mValue.mArray->size() : 0;
}

const Quorvel::Core::DynamicStructure& Quorvel::Core::DynamicStructure::operator[](const size_t& index) const
{
	if (ArrayType != mValueType)
	{
		qv_error("qvExternalError: Expected this DynamicStructure to be an ArrayType.\n");
		// The const form hands out the shared NullValue, which nobody writes, while the non-const
		// form below must hand out the writable scratch value instead.
		return NullValue;
	}
	if (index >= mValue.mArray->size())
	{
		qv_error("qvExternalError: Expected index to be in bounds of array size.\n");
		return NullValue;
	}
	return (*mValue.mArray)[index];
}

Quorvel::Core::DynamicStructure& Quorvel::Core::DynamicStructure::operator[](const size_t& index)
{
	if (ArrayType != mValueType)
	{
		qv_error("qvExternalError: Expected this DynamicStructure to be an ArrayType.\n");
		return MissingMemberValue();
	}
	if (index >= mValue.mArray->size())
	{
		qv_error("qvExternalError: Expected index to be in bounds of array size.\n");
		return MissingMemberValue();
	}
	return (*mValue.mArray)[index];
}

Quorvel::Core::DynamicStructure::ArrayContainer::const_iterator Quorvel::Core::DynamicStructure::ArrayBegin(void) const
{
	return AsArray().begin();
}

Quorvel::Core::DynamicStructure::ArrayContainer::const_iterator Quorvel::Core::DynamicStructure::ArrayEnd(void) const
{
	return AsArray().end();
}

Quorvel::Core::DynamicStructure::ArrayContainer::iterator Quorvel::Core::DynamicStructure::ArrayBegin(void)
{
	return AsArray().begin();
}

Quorvel::Core::DynamicStructure::ArrayContainer::iterator Quorvel::Core::DynamicStructure::ArrayEnd(void)
{
	return AsArray().end();
}

const Quorvel::Core::DynamicStructure::ArrayContainer& Quorvel::Core::DynamicStructure::AsArray(void) const
{
	// A non-array gives the shared empty vector, so iteration over it is always empty.
	return (ArrayType == mValueType) ? *mValue.mArray : ReadOnlyEmptyArray();
}

Quorvel::Core::DynamicStructure::ArrayContainer& Quorvel::Core::DynamicStructure::AsArray(void)
{
	return (ArrayType == mValueType) ? *mValue.mArray : WritableEmptyArray();
}

Quorvel::Core::DynamicStructure& Quorvel::Core::DynamicStructure::PushValue(const DynamicStructure& value)
{
	if (NilType != mValueType && ArrayType != mValueType)
	{
		qv_error("qvExternalError: Expected this DynamicStructure to be NilType or ArrayType.");
		return MissingMemberValue();
	}

	qv_error_if(NilType == value.mValueType, "Cannot push a Nil value into an array.\n");
	// The copy is taken before push_back, because growing the vector may reallocate and invalidate
	// a value that is itself one of this array's elements.
	DynamicStructure copy(value); //before growing: the value may be an element of this array
	if (NilType == mValueType)
	{
		mValue.mArray = new ArrayContainer();
		mValueType = ArrayType;
	}
	mValue.mArray->push_back(std::move(copy));
	// The reference stays valid only until the array next grows or this value is cleared or
	// reassigned.
	return mValue.mArray->back();
}

//--------------------------------------------------------------------------------------------------------------------//

size_t Quorvel::Core::DynamicStructure::StructureSize(void) const
{
	return (StructureType == mValueType) ? mValue.mStructure->size() : 0;
}

const Quorvel::Core::DynamicStructure& Quorvel::Core::DynamicStructure::operator[](const std::string& name) const
{
	// Nil answers lookups silently, so chained reads such as data["a"]["b"] on absent data give
	// Nil without a report.
	if (NilType == mValueType)
	{
		return NullValue;
	}
	if (StructureType != mValueType)
	{
		qv_error("Expected this DynamicStructure to be an StructureType or a NilType.\n");
		return NullValue;
	}

	const StructureContainer::const_iterator found = mValue.mStructure->find(name);
	// A missing name is not reported here; GetMember is the form that reports.
	return (mValue.mStructure->end() == found) ? NullValue : found->second;
}

const Quorvel::Core::DynamicStructure& Quorvel::Core::DynamicStructure::operator[](const char* name) const
{
	return (*this)[std::string(name)];
}

const Quorvel::Core::DynamicStructure& Quorvel::Core::DynamicStructure::MissingMember(const std::string& name) const
{
	qv_error("The member: %s was not found within the DynamicStructure.\n", name.c_str());
	return MissingMemberValue();
}

Quorvel::Core::DynamicStructure& Quorvel::Core::DynamicStructure::GetMember(const std::string& name)
{
	// The const form returns either a real member of this value or the scratch Nil, both of which
	// are writable objects, so casting the constness away here changes nothing shared and
	// read-only.
	return const_cast<DynamicStructure&>(static_cast<const DynamicStructure&>(*this).GetMember(name));
}

Quorvel::Core::DynamicStructure& Quorvel::Core::DynamicStructure::GetMember(const char* name)
{
	return GetMember(std::string(name));
}

const Quorvel::Core::DynamicStructure& Quorvel::Core::DynamicStructure::GetMember(const std::string& name) const
{
	if (StructureType != mValueType)
	{
		qv_error("Expected this DynamicStructure to be a StructureType.\n");
		return MissingMemberValue();
	}

	const StructureContainer::const_iterator found = mValue.mStructure->find(name);
	// Unlike operator[], Nil and every other non-structure kind are reported as well.
	return (mValue.mStructure->end() == found) ? MissingMember(name) : found->second;
}

const Quorvel::Core::DynamicStructure& Quorvel::Core::DynamicStructure::GetMember(const char* name) const
{
	return GetMember(std::string(name));
}

Quorvel::Core::DynamicStructure::StructureContainer::const_iterator Quorvel::Core::DynamicStructure::StructureBegin(void) const
{
	return AsStructure().begin();
}

Quorvel::Core::DynamicStructure::StructureContainer::const_iterator Quorvel::Core::DynamicStructure::StructureEnd(void) const
{
	return AsStructure().end();
}

Quorvel::Core::DynamicStructure::StructureContainer::iterator Quorvel::Core::DynamicStructure::StructureBegin(void)
{
	return AsStructure().begin();
}

Quorvel::Core::DynamicStructure::StructureContainer::iterator Quorvel::Core::DynamicStructure::StructureEnd(void)
{
	return AsStructure().end();
}

const Quorvel::Core::DynamicStructure::StructureContainer& Quorvel::Core::DynamicStructure::AsStructure(void) const
{
	return (StructureType == mValueType) ? *mValue.mStructure : ReadOnlyEmptyStructure();
}

Quorvel::Core::DynamicStructure::StructureContainer& Quorvel::Core::DynamicStructure::AsStructure(void)
{
	// A non-structure gives the scratch map, which is cleared on every hand-out, so members
	// inserted through it are lost.
	return (StructureType == mValueType) ? *mValue.mStructure : WritableEmptyStructure();
}

Quorvel::Core::DynamicStructure& Quorvel::Core::DynamicStructure::AddMember(const std::string& name, const DynamicStructure& value)
{
	if (NilType != mValueType && StructureType != mValueType)
	{
		qv_error("qvExternalError: Expected this DynamicStructure to be NilType or StructureType.");
		return MissingMemberValue();
	}

	if (StructureType == mValueType)
	{
		const StructureContainer::iterator found = mValue.mStructure->find(name);
		// An existing member is kept untouched: AddMember("a", 1) followed by AddMember("a", 2)
		// leaves "a" holding 1 and returns it.
		if (mValue.mStructure->end() != found)
		{
			qv_error("qvExternalError: Expected not to find a member with name \"%s\" already existing.", name.c_str());
			return found->second;
		}
	}

	DynamicStructure copy(value); //before changing this: the value may live inside it
	if (NilType == mValueType)
	{
		mValue.mStructure = new StructureContainer();
		mValueType = StructureType;
	}
	// emplace gives an iterator to the inserted node; map nodes stay in place as others are added,
	// so the returned reference survives later insertions.
	return mValue.mStructure->emplace(name, std::move(copy)).first->second;
}

Quorvel::Core::DynamicStructure& Quorvel::Core::DynamicStructure::SetMember(const std::string& name, const DynamicStructure& value)
{
	if (NilType != mValueType && StructureType != mValueType)
	{
		qv_error("qvExternalError: Expected this DynamicStructure to be NilType or StructureType.");
		return MissingMemberValue();
	}

	// Copied first, because the value may be this value itself or one of its members, which the
	// assignment below would replace.
	DynamicStructure copy(value);
	if (NilType == mValueType)
	{
		mValue.mStructure = new StructureContainer();
		mValueType = StructureType;
	}
	// operator[] inserts a Nil member when the name is new, and the move assignment then frees any
	// old payload before taking the copy.
	DynamicStructure& member = (*mValue.mStructure)[name];
	member = std::move(copy);
	return member;
}

//--------------------------------------------------------------------------------------------------------------------//

namespace
{
	// The writer's style: set by ToJsonString and SaveJsonFile and kept for later direct writes.
	bool thePrettyPrint = true;
	// Depth of the nesting being written; each array or structure adds one level while its
	// elements are written and removes it afterwards.
	int theIndentLevel = 0;

	void WriteIndent(std::ostream& output)
	{
		for (int level = 0; level < theIndentLevel; ++level)
		{
			output << "\t";
		}
	}
}

// Changes the style for every later write in the program, not only for one stream.
void Quorvel::Core::Implementation::SetJsonPrettyPrint(bool prettyPrint)
{
	thePrettyPrint = prettyPrint;
}

std::ostream& Quorvel::Core::operator<<(std::ostream& output, const DynamicStructure& data)
{
	switch (data.GetValueType())
	{
	// Nil is written as an empty object, so an unset value still gives text that reads back.
	case DynamicStructure::NilType: output << "{ }"; break;
	case DynamicStructure::IntegerType: output << data.AsInteger(); break;
	case DynamicStructure::FloatType:
		// JSON has no infinity or NaN: such a value set by code is written as null, so the text always parses.
		if (false == std::isfinite(data.AsFloat()))
		{
			output << "null";
			break;
		}
		// Fixed notation with five decimals writes 1.5f as 1.50000; the flags stay set on the
		// stream after this write.
		output.setf(std::ios::fixed, std::ios::floatfield);
		output.precision(5);
		output << data.AsFloat();
		break;
	case DynamicStructure::BooleanType: output << std::boolalpha << data.AsBoolean(); break;
	case DynamicStructure::StringType: output << "\"" << EscapeJsonString(data.AsString()) << "\""; break;
	case DynamicStructure::ArrayType:
	{
		// Pretty output of [1, 2] at top level is "[\n\t1,\n\t2\n]"; compact output is "[ 1, 2 ]".
		// An empty array still writes the opening and closing marks, as "[\n]" or "[ ]".
		output << ((true == thePrettyPrint) ? "[\n" : "[ ");
		++theIndentLevel;
		const DynamicStructure::ArrayContainer& elements = data.AsArray();
		for (size_t index = 0; index < elements.size(); ++index)
		{
			if (true == thePrettyPrint)
			{
				WriteIndent(output);
			}
			output << elements[index];
			// The separator depends on position: a comma after every element but the last, with a
			// line break or a space by style.
			const bool isLast = (index + 1 == elements.size());
			output << ((true == isLast) ? ((true == thePrettyPrint) ? "\n" : " ") : ((true == thePrettyPrint) ? ",\n" : ", "));
		}
		--theIndentLevel;
		if (true == thePrettyPrint)
		{
			WriteIndent(output);
		}
		output << "]";
		break;
	}
	case DynamicStructure::StructureType:
	{
		output << ((true == thePrettyPrint) ? "{\n" : "{ ");
		++theIndentLevel;
		const DynamicStructure::StructureContainer& members = data.AsStructure();
		// Counts down because map iterators cannot be compared against the last element cheaply;
		// zero marks the final member.
		size_t remaining = members.size();
		for (const DynamicStructure::StructureContainer::value_type& member : members)
		{
			if (true == thePrettyPrint)
			{
				WriteIndent(output);
			}
			// Names are escaped like texts: a name read from a file may hold a quote or a backslash.
			output << "\"" << EscapeJsonString(member.first) << "\":" << member.second;
			--remaining;
			output << ((0 == remaining) ? ((true == thePrettyPrint) ? "\n" : " ") : ((true == thePrettyPrint) ? ",\n" : ", "));
		}
		--theIndentLevel;
		if (true == thePrettyPrint)
		{
			WriteIndent(output);
		}
		output << "}";
		break;
	}
	}
	return output;
}

std::string Quorvel::Core::ToJsonString(const DynamicStructure& data, bool prettyPrint)
{
	// Sets the shared style before writing, so the chosen style also governs any later direct
	// write with operator<<.
	Implementation::SetJsonPrettyPrint(prettyPrint);
	std::ostringstream output;
	output << data;
	return output.str();
}

std::string Quorvel::Core::EscapeJsonString(const std::string& text)
{
	size_t extra = 0;
	for (const char character : text)
	{
		switch (character)
		{
		case '"':
		case '\\':
		case '\b':
		case '\f':
		case '\n':
		case '\r':
		case '\t': extra += 1; break;
		default: extra += (static_cast<unsigned char>(character) < 0x20) ? 5 : 0; break;
		}
	}
	if (0 == extra)
	{
		// With nothing to escape the text is returned as is, skipping the second pass.
		return text;
	}

	std::string escaped;
	// For "a\"b" the extra count is 1, so the escaped "a\\\"b" of four characters fits without
	// reallocation.
	escaped.reserve(text.size() + extra);
	for (const char character : text)
	{
		switch (character)
		{
		case '"': escaped += "\\\""; break;
		case '\\': escaped += "\\\\"; break;
		case '\b': escaped += "\\b"; break;
		case '\f': escaped += "\\f"; break;
		case '\n': escaped += "\\n"; break;
		case '\r': escaped += "\\r"; break;
		case '\t': escaped += "\\t"; break;
		default:
			// Bytes at or above 0x20, including UTF-8 multi-byte sequences, pass through
			// unchanged.
			if (static_cast<unsigned char>(character) < 0x20)
			{
				char code[8] = { 0 };
				snprintf(code, sizeof(code), "\\u%04x", static_cast<unsigned int>(static_cast<unsigned char>(character)));
				escaped += code;
			}
			else
			{
				escaped += character;
			}
			break;
		}
	}
	return escaped;
}
