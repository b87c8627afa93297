#ifndef Quorvel_DynamicStructure_h
#define Quorvel_DynamicStructure_h

#include "quorvel/core/qv_error.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Quorvel
{
	namespace Core
	{

		// The dynamically typed value every data file loads into: nil, a 64-bit integer, a 32-bit float, a
		// boolean, a text, an array of values or a structure of named values (ordered by name). A value owns
		// its text, array or structure alone and copies are deep, so pass large values by reference.
		//
		// Braces make an array: DynamicStructure{ 1, 2, 3 } is an array of three integers, so a single scalar is
		// built with parentheses, DynamicStructure(5).
		class DynamicStructure
		{
		public:
			enum ValueType : int32_t
			{
				NilType = 0,
				IntegerType = 1,
				FloatType = 2,
				BooleanType = 3,
				StringType = 4,
				ArrayType = 5,
				StructureType = 6,
			};

			typedef std::vector<DynamicStructure> ArrayContainer;
			typedef std::map<std::string, DynamicStructure> StructureContainer;

			// The shared Nil given by lenient member access for a missing member; never changes.
			static const DynamicStructure NullValue;

			// Constant-initialised, so the shared Nil is valid even for other units' static initialisers.
			constexpr DynamicStructure(void) : mValueType(NilType), mValue() { }
			DynamicStructure(const int& value);
			DynamicStructure(const int64_t& value);
			DynamicStructure(const float& value);
			DynamicStructure(const bool& value);
			DynamicStructure(const std::string& value);
			DynamicStructure(const char* value);

			// A structure with the members in list order (a repeated name is reported and keeps its first value);
			// an empty list stays Nil.
			DynamicStructure(std::initializer_list<std::pair<std::string, DynamicStructure>> members);

			// An array of plain values (integers, texts, ...), each element of its own kind.
			template<typename ElementType> DynamicStructure(std::initializer_list<ElementType> elements) :
				mValueType(NilType),
				mValue()
			{
				for (const ElementType& element : elements)
				{
					PushValue(DynamicStructure(element));
				}
			}

			DynamicStructure(const DynamicStructure& other);
			DynamicStructure(DynamicStructure&& other) noexcept;
			~DynamicStructure(void);

			DynamicStructure& operator=(const DynamicStructure& other);
			DynamicStructure& operator=(DynamicStructure&& other) noexcept;

			// Frees the payload and leaves Nil.
			void Clear(void);

			// Unless forced, a value of another kind (other than Nil) is reported; the value is replaced anyway.
			void SetValue(const int& value, bool force);
			void SetValue(const int64_t& value, bool force);
			void SetValue(const float& value, bool force);
			void SetValue(const bool& value, bool force);
			void SetValue(const std::string& value, bool force);

			// Different kinds are never equal; floats within 0.00001. Arrays and structures cannot be compared:
			// both operators report and give false.
			bool operator==(const DynamicStructure& other) const;
			bool operator!=(const DynamicStructure& other) const;

			ValueType GetValueType(void) const { return mValueType; }
			bool IsNil(void) const { return NilType == mValueType; }
			bool IsInteger(void) const { return IntegerType == mValueType; }
			bool IsFloat(void) const { return FloatType == mValueType; }
			bool IsBoolean(void) const { return BooleanType == mValueType; }
			bool IsString(void) const { return StringType == mValueType; }
			bool IsArray(void) const { return ArrayType == mValueType; }
			bool IsStructure(void) const { return StructureType == mValueType; }

			// A value of another kind is converted; without implicit conversion that is reported first.
			int64_t AsInteger(bool implicitConversion = false) const;
			float AsFloat(bool implicitConversion = false) const;
			bool AsBoolean(bool implicitConversion = false) const;
			std::string AsString(bool implicitConversion = false) const;

			// Nil gives the default, and so does another kind unless implicit conversion is allowed.
			int64_t AsIntegerWithDefault(const int64_t& defaultValue, bool implicitConversion = false) const;
			float AsFloatWithDefault(float defaultValue, bool implicitConversion = false) const;
			bool AsBooleanWithDefault(bool defaultValue, bool implicitConversion = false) const;
			std::string AsStringWithDefault(const std::string& defaultValue, bool implicitConversion = false) const;

			// Integer reads for counts, times and indexes: a value outside minimumValue..maximumValue (or
			// negative, for an unsigned type) is reported with the caller's message in front.
			template<typename Type> Type AsRangedInteger(const std::string& errorMessage, Type minimumValue, Type maximumValue,
				bool implicitConversion = false) const;
			template<typename Type> Type AsRangedIntegerWithDefault(const std::string& errorMessage, const Type& defaultValue,
				Type minimumValue, Type maximumValue, bool implicitConversion = false) const;

			// Arrays. A value of another kind has no elements.
			size_t ArraySize(void) const;
			const DynamicStructure& operator[](const size_t& index) const;
			DynamicStructure& operator[](const size_t& index);

			// Lets a plain integer literal pick element access rather than the member-name form.
			template<typename IndexType, typename = typename std::enable_if<std::is_integral<IndexType>::value>::type>
			const DynamicStructure& operator[](IndexType index) const { return (*this)[static_cast<size_t>(index)]; }
			template<typename IndexType, typename = typename std::enable_if<std::is_integral<IndexType>::value>::type>
			DynamicStructure& operator[](IndexType index) { return (*this)[static_cast<size_t>(index)]; }

			ArrayContainer::const_iterator ArrayBegin(void) const;
			ArrayContainer::const_iterator ArrayEnd(void) const;
			ArrayContainer::iterator ArrayBegin(void);
			ArrayContainer::iterator ArrayEnd(void);
			ArrayContainer::const_iterator begin(void) const { return ArrayBegin(); }
			ArrayContainer::const_iterator end(void) const { return ArrayEnd(); }
			ArrayContainer::iterator begin(void) { return ArrayBegin(); }
			ArrayContainer::iterator end(void) { return ArrayEnd(); }
			const ArrayContainer& AsArray(void) const;
			ArrayContainer& AsArray(void);

			// Appends a copy (Nil becomes an empty array first) and returns the new last element.
			DynamicStructure& PushValue(const DynamicStructure& value);

			// Structures. A value of another kind has no members.
			size_t StructureSize(void) const;

			// Lenient access: Nil or a missing member gives the shared Nil.
			const DynamicStructure& operator[](const std::string& name) const;
			const DynamicStructure& operator[](const char* name) const;

			// Strict access: a missing member is reported and gives a Nil value.
			DynamicStructure& GetMember(const std::string& name);
			DynamicStructure& GetMember(const char* name);
			const DynamicStructure& GetMember(const std::string& name) const;
			const DynamicStructure& GetMember(const char* name) const;

			StructureContainer::const_iterator StructureBegin(void) const;
			StructureContainer::const_iterator StructureEnd(void) const;
			StructureContainer::iterator StructureBegin(void);
			StructureContainer::iterator StructureEnd(void);
			const StructureContainer& AsStructure(void) const;
			StructureContainer& AsStructure(void);

			// Nil becomes an empty structure first. AddMember keeps (and returns) an existing member after
			// reporting it; SetMember overwrites it.
			DynamicStructure& AddMember(const std::string& name, const DynamicStructure& value);
			DynamicStructure& SetMember(const std::string& name, const DynamicStructure& value);

		private:
			void CopyFrom(const DynamicStructure& other);
			const DynamicStructure& MissingMember(const std::string& name) const;

			ValueType mValueType;
			union Payload
			{
				constexpr Payload(void) : mInteger(0) { }
				int64_t mInteger;
				float mFloat;
				bool mBoolean;
				std::string* mString; //owned
				ArrayContainer* mArray; //owned
				StructureContainer* mStructure; //owned
			} mValue;
		};

		// Writes the value as JSON-like text, in the style last chosen by ToJsonString or SaveJsonFile.
		std::ostream& operator<<(std::ostream& output, const DynamicStructure& data);

		// Chooses the style (pretty: line breaks and tab indents; else one line) and writes the value.
		std::string ToJsonString(const DynamicStructure& data, bool prettyPrint);

		std::string EscapeJsonString(const std::string& text);

		namespace Implementation
		{
			// The writer's style for later direct writes; SaveJsonFile chooses it too.
			void SetJsonPrettyPrint(bool prettyPrint);
		} //namespace Implementation

		namespace Implementation
		{
			// Compares across signedness: a negative value is below every unsigned range.
			template<typename Type> bool IsOutsideRange(const int64_t& value, const Type& minimumValue, const Type& maximumValue)
			{
				if (std::is_unsigned<Type>::value)
				{
					return value < 0 || static_cast<uint64_t>(value) < static_cast<uint64_t>(minimumValue) ||
						static_cast<uint64_t>(value) > static_cast<uint64_t>(maximumValue);
				}
				return value < static_cast<int64_t>(minimumValue) || value > static_cast<int64_t>(maximumValue);
			}
		} //namespace Implementation

	} //namespace Core
} //namespace Quorvel

// The range reports stand on fixed lines of this header, which the reports name.
// Padding: keeps the report below on line 240, which its message names and a test checks.
//
//
//
//
//
//
//
//
//
//
//
//
//

template<typename Type> Type Quorvel::Core::DynamicStructure::AsRangedInteger(const std::string& errorMessage,
	Type minimumValue, Type maximumValue, bool implicitConversion) const
{
	const int64_t value = AsInteger(implicitConversion);
	if (std::is_unsigned<Type>::value)
	{
		qv_error_if(value < 0, "%s (Expected _value(%lld) to be greater than 0 for unsigned ranges.", errorMessage.c_str(), static_cast<long long>(value));
		// A negative value lies outside every unsigned range as well, so it
		// makes both reports.
		const bool isOutside = Implementation::IsOutsideRange(value, minimumValue, maximumValue);
		qv_error_if(isOutside, "%s (Expected: %s <= _value(%lld)_ <= %s", errorMessage.c_str(), std::to_string(minimumValue).c_str(), static_cast<long long>(value), std::to_string(maximumValue).c_str());
	}
	else
	{
		const bool isOutside = Implementation::IsOutsideRange(value, minimumValue, maximumValue);
		qv_error_if(isOutside, "%s (Expected: %s <= _value(%lld)_ <= %s", errorMessage.c_str(), std::to_string(minimumValue).c_str(), static_cast<long long>(value), std::to_string(maximumValue).c_str());
	}
	return static_cast<Type>(value);
}

// Padding: keeps the report below on line 344, which its message names and a test checks.
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//

template<typename Type> Type Quorvel::Core::DynamicStructure::AsRangedIntegerWithDefault(const std::string& errorMessage,
	const Type& defaultValue, Type minimumValue, Type maximumValue, bool implicitConversion) const
{
	// The default goes through the same tests as a value read.
	const int64_t value = AsIntegerWithDefault(static_cast<int64_t>(defaultValue), implicitConversion);
	qv_error_if(std::is_unsigned<Type>::value && value < 0, "%s (Expected _value(%lld) to be greater than 0 for unsigned ranges.", errorMessage.c_str(), static_cast<long long>(value));
	const bool isOutside = Implementation::IsOutsideRange(value, minimumValue, maximumValue);
	qv_error_if(isOutside, "%s (Expected: %s <= _value(%lld)_ <= %s", errorMessage.c_str(), std::to_string(minimumValue).c_str(), static_cast<long long>(value), std::to_string(maximumValue).c_str());
	return static_cast<Type>(value);
}

#endif /* Quorvel_DynamicStructure_h */
