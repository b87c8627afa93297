/*
 * Reads a sprite sheet description written by an outside packing tool and registers it with the
 * sprite manager. The JSON is parsed and checked for a "meta" image and a "frames" array, the
 * image is loaded as a texture from the JSON file's directory, and each frame's filename and
 * rectangle become a sprite frame on a local sheet. The sheet reaches theSpriteManager only after
 * every frame was accepted, so any refusal registers nothing.
 */
#include "quorvel/graphics/extensions/qv_texture_packer_loader.h"
#include "quorvel/graphics/qv_sprite_manager.h"
#include "quorvel/graphics/qv_sprite_sheet.h"
#include "quorvel/graphics/qv_texture_manager.h"
#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_json_parser.h"

#include <exception>

namespace
{
	using Quorvel::Core::DynamicStructure;

	// The file comes from another tool: text that does not parse is treated like a file without the expected
	// contents, so it is reported instead of ending the program.
	DynamicStructure LoadOutsideJson(const std::string& filepath)
	{
		try
		{
			return Quorvel::Core::LoadJsonFile(filepath);
		}
		catch (const std::exception&)
		{
			// An empty structure is not a structure, so the loader's first check reports it.
			return DynamicStructure();
		}
	}

	uint16_t ReadRectangleValue(const DynamicStructure& rectangle, const char* key, const std::string& tail)
	{
		// Each rectangle value must fit 0 to 65535; the message names the key, the frame and the
		// file.
		return rectangle[key].AsRangedInteger<uint16_t>(std::string("qvDataError: \"") + key + "\"" + tail, 0, 0xFFFF, true);
	}
}

bool Quorvel::Graphics::LoadTexturePackerSpriteSheet(const std::string& spriteSheetName, const std::string& filepath)
{
	const DynamicStructure data = LoadOutsideJson(filepath);
	if (false == data.IsStructure() || false == data["meta"]["image"].IsString())
	{
		qv_error("qvDataError: Expected TexturePacker SpriteSheet: \"%s\" to contain an structure named \"meta\" with an \"image\" string.",
			filepath.c_str());
		return false;
	}

	const DynamicStructure& frames = data["frames"];
	if (false == frames.IsArray())
	{
		qv_error("qvDataError: Expected TexturePacker SpriteSheet: \"%s\" to contain an array named \"frames\".", filepath.c_str());
		return false;
	}

	// The image name is joined directly onto the JSON file's directory, so it is read relative to
	// that file.
	const std::string imagePath = Core::GetDirectoryOfFile(filepath) + data["meta"]["image"].AsString();
	const TextureHandle texture = theTextureManager.CreateTextureFromFile(imagePath);
	if (false == texture.IsValid())
	{
		qv_error("qvDataError: Could not load image \"%s\" from TexturePacker SpriteSheet \"%s\".", imagePath.c_str(), filepath.c_str());
		return false;
	}

	SpriteSheet sheet(texture, spriteSheetName);
	for (const DynamicStructure& frame : frames)
	{
		const DynamicStructure& filename = frame["filename"];
		if (false == filename.IsString())
		{
			qv_error("qvDataError: Expected each frame object in the TexturePacker SpriteSheet: \"%s\" to contain a \"filename\" string.",
				filepath.c_str());
			return false;
		}
		const std::string frameName = filename.AsString();
		const DynamicStructure& rectangle = frame["frame"];
		if (false == rectangle.IsStructure())
		{
			qv_error("qvDataError: frame object \"%s\" does not contain a \"frame\" structure. TexturePacker SpriteSheet: \"%s\".",
				frameName.c_str(), filepath.c_str());
			return false;
		}

		const std::string tail = " for frame \"" + frameName + "\" on TexturePacker SpriteSheet: \"" + filepath + "\"";
		const uint16_t x = ReadRectangleValue(rectangle, "x", tail);
		const uint16_t y = ReadRectangleValue(rectangle, "y", tail);
		const uint16_t width = ReadRectangleValue(rectangle, "w", tail);
		const uint16_t height = ReadRectangleValue(rectangle, "h", tail);
		// Both flags count as false when absent.
		const bool isRotated = frame["rotated"].AsBooleanWithDefault(false, true);
		const bool isTrimmed = frame["trimmed"].AsBooleanWithDefault(false, true);
		// The check does not skip the frame; its rectangle is added below as read.
		qv_error_if(true == isRotated || true == isTrimmed, "qvDataError: rotated or trimmed sprites are not supported at this time.");

		sheet.AddSpriteFrame(frameName, SpriteFrame(texture, x, y, width, height));
	}

	// A name already registered is reported by the manager; the file itself was read.
	theSpriteManager.AddSpriteSheet(spriteSheetName, sheet);
	return true;
}
