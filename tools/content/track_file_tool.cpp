// Track files: a readable description (JSON: road pieces and objects by their definition's file name, each with a
// position and a rotation in degrees) written as the game's binary .trk file, and a .trk file printed back in that
// form. The definition lists are the game's own, read from data/ below the working directory.

#include "content_commands.h"

#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_error_handler_interface.h"
#include "quorvel/core/qv_json_parser.h"
#include "quorvel/math/qv_matrix.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
	const char* const kSegmentList = "data/track_segments/track_segments_list.json";
	const char* const kObjectList = "data/track_objects/track_objects_list.json";
	// A piece record is a two-byte definition number, sixteen four-byte floats of transform (64
	// bytes) and one flags byte: 2 + 64 + 1 = 67.
	const size_t kPieceRecordSize = 67;
	// An object record has the same layout as a piece record but no flags byte: 2 + 64 = 66.
	const size_t kObjectRecordSize = 66;
	// Equals 180 / pi; dividing degrees by it gives radians.
	const double kDegreesPerRadian = 57.29577951308232;

	// Any report while a command runs fails it, after the report has been printed.
	class ReportCounter : public Quorvel::Core::Error::ErrorHandlerInterface
	{
	public:
		// Registration lasts only as long as the object, so only reports raised while a command's
		// local counter exists are counted.
		ReportCounter(void) { Quorvel::Core::Error::AddErrorHandler(this); }
		~ReportCounter(void) override { Quorvel::Core::Error::RemoveErrorHandler(this); }
		void OnErrorFired(const std::string& errorMessage) override
		{
			fprintf(stderr, "content_tool: %s\n", errorMessage.c_str());
			++mCount;
		}
		size_t GetCount(void) const { return mCount; }

	private:
		size_t mCount = 0;
	};

	// The "file" names of a definition list, in list order: a definition's number is its position.
	bool ReadDefinitionNames(const char* path, const char* listName, std::vector<std::string>& names)
	{
		// Elements that are not structures still take a slot, as an empty name, so every later
		// definition keeps its list position as its number.
		const Quorvel::Core::DynamicStructure list = Quorvel::Core::LoadJsonFile(path);
		if (false == list.IsStructure() || false == list[listName].IsArray())
		{
			fprintf(stderr, "content_tool: %s holds no array \"%s\"\n", path, listName);
			return false;
		}
		for (const Quorvel::Core::DynamicStructure& element : list[listName].AsArray())
		{
			names.push_back(element.IsStructure() ? element["file"].AsStringWithDefault("", true) : std::string());
		}
		return true;
	}

	// Rotation about X, then Y, then Z (degrees), then the position.
	Quorvel::Math::Matrix4 ToTransform(const Quorvel::Math::Vector3& position, const Quorvel::Math::Vector3& degrees)
	{
		Quorvel::Math::Matrix4 transform = Quorvel::Math::Matrix4::CreateRotationX(static_cast<float>(degrees.x / kDegreesPerRadian)) *
			Quorvel::Math::Matrix4::CreateRotationY(static_cast<float>(degrees.y / kDegreesPerRadian)) *
			Quorvel::Math::Matrix4::CreateRotationZ(static_cast<float>(degrees.z / kDegreesPerRadian));
		transform.SetPosition(position);
		return transform;
	}

	Quorvel::Math::Vector3 ToDegrees(const Quorvel::Math::Matrix4& m)
	{
		// Clamped because rounding in the stored floats can push the sine just past one, where
		// asin has no real result.
		const double sineY = std::fmax(-1.0, std::fmin(1.0, static_cast<double>(m[2])));
		const double y = std::asin(sineY);
		double x = 0.0;
		double z = 0.0;
		// Near plus or minus 90 degrees about Y the X and Z turns cannot be told apart, so Z is
		// left at zero and the whole turn is read as X.
		if (std::fabs(std::cos(y)) > 1e-6)
		{
			x = std::atan2(-m[6], m[10]);
			z = std::atan2(-m[1], m[0]);
		}
		else
		{
			x = std::atan2(m[9], m[5]);
		}
		return Quorvel::Math::Vector3(static_cast<float>(x * kDegreesPerRadian), static_cast<float>(y * kDegreesPerRadian),
			static_cast<float>(z * kDegreesPerRadian));
	}

	// A missing value reads as the zero vector; anything else must be an array of exactly three
	// numbers.
	bool ReadVector(const Quorvel::Core::DynamicStructure& value, Quorvel::Math::Vector3& vector)
	{
		if (true == value.IsNil())
		{
			vector = Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f);
			return true;
		}
		if (false == value.IsArray() || 3 != value.ArraySize())
		{
			return false;
		}
		vector = Quorvel::Math::Vector3(value[size_t(0)].AsFloat(true), value[size_t(1)].AsFloat(true), value[size_t(2)].AsFloat(true));
		return true;
	}

	// Low byte first. Values above 0xFFFF lose their high bits, so callers keep counts within
	// 65535.
	void AppendUint16(std::string& bytes, size_t value)
	{
		bytes.push_back(static_cast<char>(value & 0xFF));
		bytes.push_back(static_cast<char>((value >> 8) & 0xFF));
	}

	void AppendTransform(std::string& bytes, const Quorvel::Math::Matrix4& transform)
	{
		// Each float's bit pattern is copied out and written low byte first, so the file's byte
		// order does not depend on the host.
		for (size_t index = 0; index < 16; ++index)
		{
			uint32_t bits = 0;
			memcpy(&bits, &transform[index], sizeof(bits));
			for (int shift = 0; shift < 32; shift += 8)
			{
				bytes.push_back(static_cast<char>((bits >> shift) & 0xFF));
			}
		}
	}

	// One list of the description into records: each element names a definition and places it.
	bool AppendRecords(const Quorvel::Core::DynamicStructure& elements, const char* listKey, const char* nameKey,
		const std::vector<std::string>& names, bool withFlags, std::string& bytes)
	{
		if (false == elements.IsNil() && false == elements.IsArray())
		{
			fprintf(stderr, "content_tool: \"%s\" is not an array\n", listKey);
			return false;
		}
		// The count is written as two bytes, so a longer list could not be stored.
		if (elements.ArraySize() > 0xFFFF)
		{
			fprintf(stderr, "content_tool: more than 65535 entries in \"%s\"\n", listKey);
			return false;
		}
		// The count goes first; PrintTrack uses it to find where the next marker starts.
		AppendUint16(bytes, elements.ArraySize());
		for (size_t index = 0; index < elements.ArraySize(); ++index)
		{
			const Quorvel::Core::DynamicStructure& element = elements[index];
			const std::string name = element.IsStructure() ? element[nameKey].AsStringWithDefault("", true) : std::string();
			size_t definition = names.size();
			// Linear search that stops at the first match, so a name listed twice always resolves
			// to its earlier position; names.size() means not found.
			for (size_t candidate = 0; candidate < names.size() && definition == names.size(); ++candidate)
			{
				definition = (names[candidate] == name) ? candidate : definition;
			}
			Quorvel::Math::Vector3 position;
			Quorvel::Math::Vector3 rotation;
			if (definition == names.size() || false == ReadVector(element["position"], position) ||
				false == ReadVector(element["rotation"], rotation))
			{
				fprintf(stderr, "content_tool: \"%s\" entry %zu: \"%s\" names no definition, or its position or rotation is "
								"not three numbers\n",
					listKey, index, name.c_str());
				return false;
			}
			AppendUint16(bytes, definition);
			AppendTransform(bytes, ToTransform(position, rotation));
			if (true == withFlags)
			{
				// Only the low byte is kept: flags 257 are stored as 1. Objects get no flags byte,
				// which is why their records are one byte shorter.
				bytes.push_back(static_cast<char>(element["flags"].AsIntegerWithDefault(0, true) & 0xFF));
			}
		}
		return true;
	}

	uint16_t Uint16At(const std::string& bytes, size_t offset)
	{
		return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset]) | (static_cast<uint8_t>(bytes[offset + 1]) << 8));
	}

	Quorvel::Math::Matrix4 TransformAt(const std::string& bytes, size_t offset)
	{
		float values[16];
		memcpy(values, bytes.data() + offset, sizeof(values)); //little-endian floats, as the machine keeps them
		return Quorvel::Math::Matrix4(values);
	}

	// A number printed short and without a negative zero.
	std::string Number(float value)
	{
		// Rounds to four decimals before printing, so 12.345678 prints as 12.3457; %g then keeps
		// at most six significant digits.
		const double rounded = std::round(static_cast<double>(value) * 10000.0) / 10000.0;
		char text[64];
		// -0.00001 rounds to -0.0, which compares equal to 0.0, so plain 0 is printed instead.
		snprintf(text, sizeof(text), "%g", (0.0 == rounded) ? 0.0 : rounded);
		return text;
	}

	std::string Vector(const Quorvel::Math::Vector3& vector)
	{
		return "[ " + Number(vector.x) + ", " + Number(vector.y) + ", " + Number(vector.z) + " ]";
	}

	std::string NameOf(const std::vector<std::string>& names, size_t index)
	{
		// A number past the end of the list is printed as "#" and the number, such as "#12",
		// rather than being rejected.
		return (index < names.size()) ? names[index] : "#" + std::to_string(index);
	}
}

int ContentTool::WriteTrack(const std::vector<std::string>& arguments)
{
	// Declared first so it counts reports raised by every later step of the command.
	ReportCounter reports;
	std::vector<std::string> segmentNames;
	std::vector<std::string> objectNames;
	if (false == ReadDefinitionNames(kSegmentList, "track_segments", segmentNames) ||
		false == ReadDefinitionNames(kObjectList, "track_objects", objectNames))
	{
		return 1;
	}
	const Quorvel::Core::DynamicStructure description = Quorvel::Core::LoadJsonFile(arguments[0]);
	if (false == description.IsStructure())
	{
		fprintf(stderr, "content_tool: %s is not a track description\n", arguments[0].c_str());
		return 1;
	}

	// Layout: "STRK", piece count, piece records, then "TOBJ", object count, object records.
	std::string bytes("STRK");
	if (false == AppendRecords(description["pieces"], "pieces", "piece", segmentNames, true, bytes))
	{
		return 1;
	}
	bytes += "TOBJ";
	if (false == AppendRecords(description["objects"], "objects", "object", objectNames, false, bytes))
	{
		return 1;
	}
	// A report raised while reading the description fails the command before any file is opened,
	// so a bad description leaves no output behind.
	if (0 != reports.GetCount())
	{
		return 1;
	}

	// The whole buffer is built in memory first and written in a single call; good() after close
	// also catches a failed flush.
	std::ofstream output(arguments[1].c_str(), std::ios::out | std::ios::binary | std::ios::trunc);
	output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
	output.close();
	if (false == output.good())
	{
		fprintf(stderr, "content_tool: could not write %s\n", arguments[1].c_str());
		return 1;
	}
	// The object count sits after "STRK", the two-byte piece count, all piece records and "TOBJ":
	// with 3 pieces it is at 4 + 2 + 3 * 67 + 4 = 211.
	printf("%s: %d pieces, %d objects\n", arguments[1].c_str(), static_cast<int>(Uint16At(bytes, 4)),
		static_cast<int>(Uint16At(bytes, 10 + Uint16At(bytes, 4) * kPieceRecordSize)));
	return 0;
}

int ContentTool::PrintTrack(const std::vector<std::string>& arguments)
{
	ReportCounter reports;
	std::vector<std::string> segmentNames;
	std::vector<std::string> objectNames;
	if (false == ReadDefinitionNames(kSegmentList, "track_segments", segmentNames) ||
		false == ReadDefinitionNames(kObjectList, "track_objects", objectNames))
	{
		return 1;
	}
	// Opened in binary mode so no bytes are changed while reading.
	std::ifstream input(arguments[0].c_str(), std::ios::in | std::ios::binary);
	if (false == input.is_open())
	{
		fprintf(stderr, "content_tool: could not open %s\n", arguments[0].c_str());
		return 1;
	}
	const std::string bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());

	// Every count is checked against the bytes that remain before a record is read.
	if (bytes.size() < 6 || 0 != bytes.compare(0, 4, "STRK"))
	{
		fprintf(stderr, "content_tool: %s is not a track file (no STRK marker)\n", arguments[0].c_str());
		return 1;
	}
	const size_t pieceCount = Uint16At(bytes, 4);
	// With 2 pieces the objects section starts at 6 + 2 * 67 = 140.
	const size_t objectsAt = 6 + pieceCount * kPieceRecordSize;
	// The extra six bytes cover the "TOBJ" marker and the object count, both read next.
	if (bytes.size() < objectsAt + 6 || 0 != bytes.compare(objectsAt, 4, "TOBJ"))
	{
		fprintf(stderr, "content_tool: %s ends inside its pieces or has no TOBJ marker\n", arguments[0].c_str());
		return 1;
	}
	const size_t objectCount = Uint16At(bytes, objectsAt + 4);
	if (bytes.size() < objectsAt + 6 + objectCount * kObjectRecordSize)
	{
		fprintf(stderr, "content_tool: %s ends inside its objects\n", arguments[0].c_str());
		return 1;
	}

	printf("{\n\t\"pieces\": [");
	for (size_t index = 0; index < pieceCount; ++index)
	{
		const size_t at = 6 + index * kPieceRecordSize;
		// The transform follows the two-byte definition number.
		const Quorvel::Math::Matrix4 transform = TransformAt(bytes, at + 2);
		// Keys match those AppendRecords reads, so the printout can be fed back to WriteTrack;
		// values come back rounded, and angles come from ToDegrees, not from the original input.
		printf("%s\n\t\t{ \"piece\": \"%s\", \"position\": %s, \"rotation\": %s, \"flags\": %d }", (0 == index) ? "" : ",",
			NameOf(segmentNames, Uint16At(bytes, at)).c_str(), Vector(transform.GetPosition()).c_str(),
			Vector(ToDegrees(transform)).c_str(), static_cast<int>(static_cast<uint8_t>(bytes[at + 66])));
	}
	printf("\n\t],\n\t\"objects\": [");
	for (size_t index = 0; index < objectCount; ++index)
	{
		const size_t at = objectsAt + 6 + index * kObjectRecordSize;
		const Quorvel::Math::Matrix4 transform = TransformAt(bytes, at + 2);
		printf("%s\n\t\t{ \"object\": \"%s\", \"position\": %s, \"rotation\": %s }", (0 == index) ? "" : ",",
			NameOf(objectNames, Uint16At(bytes, at)).c_str(), Vector(transform.GetPosition()).c_str(),
			Vector(ToDegrees(transform)).c_str());
	}
	printf("\n\t]\n}\n");
	// Reports raised while printing still fail the command, even though the output is complete.
	return (0 == reports.GetCount()) ? 0 : 1;
}
