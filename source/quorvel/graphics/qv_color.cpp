/*
 * Converts between a packed 32-bit colour and four float channels, keeping both forms in step in
 * every Color. Packed values are read as alpha, red, green, blue from the high byte down, and
 * GetColorABGR reorders them for vertex data. Presets index a table by enum value, and ParseColor
 * turns a data string, either hexadecimal after 0x or a preset name, into a Color.
 */
#include "quorvel/graphics/qv_color.h"
#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/core/qv_error.h"

#include <sstream>
#include <unordered_map>

namespace qvImplementation
{
	// Several spellings map to one preset, so both Gray and Grey forms are accepted; lookups
	// compare exact strings, so case matters.
	const std::unordered_map<std::string, Quorvel::Graphics::ColorPreset> ColorNameTable = {
		{ "Black", Quorvel::Graphics::ColorPreset::Black },
		{ "White", Quorvel::Graphics::ColorPreset::White },
		{ "Red", Quorvel::Graphics::ColorPreset::Red },
		{ "Yellow", Quorvel::Graphics::ColorPreset::Yellow },
		{ "Green", Quorvel::Graphics::ColorPreset::Green },
		{ "Cyan", Quorvel::Graphics::ColorPreset::Cyan },
		{ "Blue", Quorvel::Graphics::ColorPreset::Blue },
		{ "Magenta", Quorvel::Graphics::ColorPreset::Magenta },
		{ "Purple", Quorvel::Graphics::ColorPreset::Purple },
		{ "Brown", Quorvel::Graphics::ColorPreset::Brown },
		{ "ZibboBlue", Quorvel::Graphics::ColorPreset::ZibboBlue },
		{ "ZibboOrange", Quorvel::Graphics::ColorPreset::ZibboOrange },
		{ "LightGray", Quorvel::Graphics::ColorPreset::LightGray },
		{ "LightGrey", Quorvel::Graphics::ColorPreset::LightGray },
		{ "Gray", Quorvel::Graphics::ColorPreset::Gray },
		{ "Grey", Quorvel::Graphics::ColorPreset::Gray },
		{ "DarkGray", Quorvel::Graphics::ColorPreset::DarkGray },
		{ "DarkGrey", Quorvel::Graphics::ColorPreset::DarkGray },
	};
}

namespace
{
	// Indexed by the numeric ColorPreset value, so entries must stay in the enum's order.
	const Quorvel::Graphics::PixelColor thePresetColors[] = {
		0xFFFFFFFF,
		0x00FFFFFF,
		0xFFFFFFFF,
		0xFF000000,
		0xFFFF0000,
		0xFFFFFF00,
		0xFF00FF00,
		0xFF00FFFF,
		0xFF0000FF,
		0xFFFF00FF,
		0xFFC0C0C0,
		0xFF808080,
		0xFF404040,
		0xFF996633,
		0xFFBB00FF,
		0xFF2E9FFF,
		0xFFFF9F2E,
	};

	float ClampUnit(float value)
	{
		return (value < 0.0f) ? 0.0f : ((value > 1.0f) ? 1.0f : value);
	}

	//Truncates toward zero, so 0.5 gives 127; every byte survives the trip to float and back.
	uint32_t ToByte(float component)
	{
		return static_cast<uint32_t>(component * 255.0f);
	}

	float FromByte(uint32_t byte)
	{
		// Masking keeps only the low byte, so callers may pass a whole colour shifted down.
		return static_cast<float>(byte & 0xFF) / 255.0f;
	}
}

//--------------------------------------------------------------------------------------------------------------------//

Quorvel::Graphics::Color::Color(void) :
	Color(PixelColor(0xFFFFFFFF))
{
}

Quorvel::Graphics::Color::Color(const PixelColor& color)
{
	SetColor(color);
}

Quorvel::Graphics::Color::Color(float alpha, float red, float green, float blue)
{
	SetColor(alpha, red, green, blue);
}

Quorvel::Graphics::Color::Color(ColorPreset preset)
{
	const int index = static_cast<int>(preset);
	const int presetCount = static_cast<int>(sizeof(thePresetColors) / sizeof(thePresetColors[0]));
	// A value outside the table falls back to 0xFFFFFFFF, the same value the default constructor
	// uses.
	SetColor((index >= 0 && index < presetCount) ? thePresetColors[index] : PixelColor(0xFFFFFFFF));
}

void Quorvel::Graphics::Color::SetColor(const PixelColor& color)
{
	mPacked = color;
	mAlpha = FromByte(color >> 24);
	mRed = FromByte(color >> 16);
	mGreen = FromByte(color >> 8);
	mBlue = FromByte(color);
}

Quorvel::Graphics::PixelColor Quorvel::Graphics::Color::SetColor(float alpha, float red, float green, float blue)
{
	// Channels are clamped to 0..1 before packing, so 1.5 is stored as 1 and packs to 255.
	mAlpha = ClampUnit(alpha);
	mRed = ClampUnit(red);
	mGreen = ClampUnit(green);
	mBlue = ClampUnit(blue);
	mPacked = (ToByte(mAlpha) << 24) | (ToByte(mRed) << 16) | (ToByte(mGreen) << 8) | ToByte(mBlue);
	return mPacked;
}

uint32_t Quorvel::Graphics::Color::GetColorABGR(void) const
{
	// Recomputed from the floats with red and blue swapped, so ARGB 0xFF102030 yields 0xFF302010.
	return (ToByte(mAlpha) << 24) | (ToByte(mBlue) << 16) | (ToByte(mGreen) << 8) | ToByte(mRed);
}

Quorvel::Graphics::Color Quorvel::Graphics::Color::Lerp(const Color& from, const Color& to, float t)
{
	// A t below 0 or above 1 returns an endpoint unchanged; inside, each channel moves linearly,
	// so halfway from 0 to 1 gives 0.5, packed as 127.
	if (t < 0.0f)
	{
		return from;
	}
	if (t > 1.0f)
	{
		return to;
	}

	Color result;
	result.SetColor(from.mAlpha + (to.mAlpha - from.mAlpha) * t, from.mRed + (to.mRed - from.mRed) * t,
		from.mGreen + (to.mGreen - from.mGreen) * t, from.mBlue + (to.mBlue - from.mBlue) * t);
	return result;
}

//--------------------------------------------------------------------------------------------------------------------//

bool Quorvel::Graphics::ParseColor(Color& color, const Core::DynamicStructure& value, bool isError)
{
	// A non-string value is rejected quietly, without the isError report.
	if (false == value.IsString())
	{
		return false;
	}

	const std::string text = value.AsString();
	// Only a lower-case 0x prefix selects hex; any other text is looked up as a name.
	if (text.size() >= 2 && '0' == text[0] && 'x' == text[1])
	{
		//The stream's state is deliberately not checked: no digits give 0, too many saturate.
		std::stringstream stream;
		stream << std::hex << text;
		uint32_t packed = 0;
		unsigned long long wide = 0;
		stream >> wide;
		// A read that fails with nothing parsed gives 0, and a value too wide for 32 bits
		// saturates, so 0x1FFFFFFFF becomes 0xFFFFFFFF.
		packed = (stream.fail() && 0 == wide) ? 0 : static_cast<uint32_t>((wide > 0xFFFFFFFFull) ? 0xFFFFFFFFull : wide);
		color = Color(PixelColor(packed));
		return true;
	}

	const auto found = qvImplementation::ColorNameTable.find(text);
	if (found != qvImplementation::ColorNameTable.end())
	{
		color = Color(found->second);
		return true;
	}

	// Unknown names return false either way; isError only decides whether the miss is reported.
	qv_error_if(true == isError, "qvDataError: Unable to find the color named, \"%s\".", text.c_str());
	return false;
}
