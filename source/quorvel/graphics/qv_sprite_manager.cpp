/*
 * Reads sprite-sheet JSON files into named sprite sheets and keeps them in a global registry that
 * sprites, frames and animated sprites are built from. A reader object handles one file in a fixed
 * order: version, texture, default sprite size, sprite maps, sprite frames, sheet-wide animations,
 * then each sprite's own animations. The finished sheet goes to the manager only at the end. The
 * manager stores sheets by name, and every lookup goes through FindSheet, whose null result makes
 * callers return an empty frame or handle. The Sprite and AnimatedSprite constructors that take a
 * sheet and sprite name go through the global manager, so the sheet must be loaded before such a
 * sprite is made.
 */
#include "quorvel/graphics/qv_sprite_manager.h"
#include "quorvel/graphics/qv_sprite_map.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_json_parser.h"

#include <cstdint>
#include <limits>

// The single registry that the name-based Sprite and AnimatedSprite constructors at the end of
// this file read from.
Quorvel::Graphics::SpriteManager Quorvel::Graphics::theSpriteManager;

namespace
{
	using Quorvel::Core::DynamicStructure;
	using Quorvel::Graphics::AnimationSequence;
	using Quorvel::Graphics::PixelSpace;
	using Quorvel::Graphics::SpriteFrame;
	using Quorvel::Graphics::SpriteMap;
	using Quorvel::Graphics::SpriteSheet;
	using Quorvel::Graphics::TextureHandle;

	// A file whose "version" differs is still read, with only a warning. The stored version also
	// turns on the rename warnings for animation items.
	const uint16_t kCurrentSheetVersion = 2;

	// Member access that treats anything but a structure as having no members, so an element of the wrong
	// kind is reported once, by the check that needs the member, and not again by the access itself.
	const DynamicStructure& Member(const DynamicStructure& object, const char* name)
	{
		return (true == object.IsStructure()) ? object[name] : DynamicStructure::NullValue;
	}

	// Reads a required value in the range 0 to the largest PixelSpace, so a negative entry is
	// reported with errorMessage.
	PixelSpace ReadPixelSpace(const DynamicStructure& value, const std::string& errorMessage)
	{
		return value.AsRangedInteger<PixelSpace>(errorMessage, 0, std::numeric_limits<PixelSpace>::max(), true);
	}

	// Same range as above, but defaultValue is passed along for an absent entry; for example,
	// "sprite_width" falls back to the texture width.
	PixelSpace ReadPixelSpace(const DynamicStructure& value, const std::string& errorMessage, const PixelSpace& defaultValue)
	{
		return value.AsRangedIntegerWithDefault<PixelSpace>(errorMessage, defaultValue, 0, std::numeric_limits<PixelSpace>::max(), true);
	}

	// Reads one sprite-sheet file into a sheet and registers it. Sprite maps are read before sprites and every
	// sprite before any animation, so later parts of a file may name anything of the earlier ones.
	class SpriteSheetReader
	{
	public:
		// The default rectangle starts at zero; Load sets its width and height to the sheet sprite
		// size once that is known.
		SpriteSheetReader(const std::string& spriteSheetName, const std::string& filepath) :
			mSheetName(spriteSheetName),
			mFilepath(filepath),
			mVersion(0),
			mTexture(),
			mSpriteWidth(0),
			mSpriteHeight(0),
			mDefaultX(0),
			mDefaultY(0),
			mDefaultWidth(0),
			mDefaultHeight(0),
			mSpriteMaps()
		{
		}

		// Answers false when the file was refused; the sheet is registered only when every
		// required part was read.
		bool Load(Quorvel::Graphics::SpriteManager& manager);

	private:
		bool ReadSpriteMaps(const DynamicStructure& spriteMaps);
		bool ReadSprite(SpriteSheet& sheet, const DynamicStructure& sprite);
		bool ReadAnimations(SpriteSheet& sheet, const std::string& spriteName, const DynamicStructure& animations, bool isSheetArray);
		// String entries in a sprite's animation array are appended to namedAnimations rather than
		// defining a new sequence.
		bool ReadAnimationItem(SpriteSheet& sheet, const std::string& spriteName, const DynamicStructure& item, bool isSheetArray,
			std::vector<std::string>& namedAnimations);
		bool ReadMappedSequence(SpriteSheet& sheet, const std::string& spriteName, const std::string& animationName,
			const DynamicStructure& sequence, bool isSheetArray);

		const std::string mSheetName;
		const std::string mFilepath;
		// Read from the file; only the warnings about renamed keys depend on it.
		uint16_t mVersion;
		// Every frame, map and sequence this reader makes is cut from this texture.
		// ReadAnimationItem also compares against it to keep out frames that came from elsewhere.
		TextureHandle mTexture;
		// The size given to sprites and sheet-wide mapped animations that leave out width or
		// height.
		PixelSpace mSpriteWidth;
		PixelSpace mSpriteHeight;
		//While one sprite's animations are read these hold that sprite's frame; else 0, 0 and the sprite size.
		PixelSpace mDefaultX;
		PixelSpace mDefaultY;
		PixelSpace mDefaultWidth;
		PixelSpace mDefaultHeight;
		// Keyed by map name and local to one file, so a map name cannot be shared between sheets.
		std::map<std::string, SpriteMap> mSpriteMaps;
	};

	bool SpriteSheetReader::Load(Quorvel::Graphics::SpriteManager& manager)
	{
		// Anything that does not parse to a structure refuses the whole file before a texture is
		// created.
		const DynamicStructure data = Quorvel::Core::LoadJsonFile(mFilepath);
		if (false == data.IsStructure())
		{
			qv_error("qvDataError: Expected sprite sheet data to be a structure of information.  Sheet: %s", mSheetName.c_str());
			return false;
		}

		mVersion = ReadPixelSpace(data["version"], "qvDataError: SpriteSheet \"" + mFilepath + "\"version\"");
		Quorvel::Core::Debug::LogIf(kCurrentSheetVersion != mVersion, "qvDataWarning: SpriteSheet file: \"%s\" is older or newer than version: %d\n",
			mFilepath.c_str(), static_cast<int>(kCurrentSheetVersion));

		// The texture is created before anything else because every rectangle below is cut from
		// it; if it fails to load, the file is refused.
		const std::string texturePath = data["texture"].AsString(true);
		mTexture = Quorvel::Graphics::theTextureManager.CreateTextureFromFile(texturePath);
		if (false == mTexture.IsValid())
		{
			qv_error("Was unable to load texture: %s\n", texturePath.c_str());
			return false;
		}

		// Without "sprite_width" or "sprite_height" the default sprite is the whole texture; for
		// example, a 256 x 128 texture gives sprites 256 wide and 128 high unless they say
		// otherwise.
		mSpriteWidth = ReadPixelSpace(data["sprite_width"], "qvDataError: \"sprite_width\" out of range.",
			Quorvel::Graphics::theTextureManager.GetTextureWidth(mTexture));
		mSpriteHeight = ReadPixelSpace(data["sprite_height"], "qvDataError: \"sprite_height\" out of range.",
			Quorvel::Graphics::theTextureManager.GetTextureHeight(mTexture));
		// Set here so that the sheet-wide animations, read before any sprite's frame is copied
		// into the defaults, get 0, 0 and the sprite size.
		mDefaultWidth = mSpriteWidth;
		mDefaultHeight = mSpriteHeight;

		// Both arrays are checked before anything is built, so a malformed file leaves no partial
		// sheet.
		const DynamicStructure& sprites = data["sprites"];
		if (false == sprites.IsArray())
		{
			qv_error("qvDataError: Expected sprite sheet to have an array named: sprites. Sheet: \"%s\"", mFilepath.c_str());
			return false;
		}

		const DynamicStructure& sheetAnimations = data["animations"];
		if (false == sheetAnimations.IsNil() && false == sheetAnimations.IsArray())
		{
			qv_error("qvDataError: \"animations\" must be an array if included in sprite sheet. Sheet: \"%s\",", mFilepath.c_str());
			return false;
		}

		// Maps are read before sprites because a sprite may name a map; a bad map refuses the
		// whole file.
		if (false == ReadSpriteMaps(data["sprite_maps"]))
		{
			return false;
		}

		// The sheet stays local until the final AddSpriteSheet, so any early return discards it.
		SpriteSheet sheet(mTexture, mSheetName);
		for (const DynamicStructure& sprite : sprites)
		{
			// The result is not checked: a bad sprite is reported and skipped, and the remaining
			// sprites are still read.
			ReadSprite(sheet, sprite);
		}

		//A failing item ends the sheet's own animations; the rest of the file is still read.
		ReadAnimations(sheet, std::string(), sheetAnimations, true);

		// This second pass runs after every sprite and sheet-wide animation exists, so a sprite's
		// list may name any of them. The defaults become this sprite's frame; for example, a 16 x
		// 16 sprite at 32, 0 gives its mapped sequences that origin and cell size unless they
		// override it.
		for (const DynamicStructure& sprite : sprites)
		{
			const std::string spriteName = Member(sprite, "name").AsString(true);
			const SpriteFrame& frame = sheet.GetSpriteFrame(spriteName);
			mDefaultX = static_cast<PixelSpace>(frame.GetPixelLeft());
			mDefaultY = static_cast<PixelSpace>(frame.GetPixelTop());
			mDefaultWidth = static_cast<PixelSpace>(frame.GetPixelWidth());
			mDefaultHeight = static_cast<PixelSpace>(frame.GetPixelHeight());
			// Unlike the sheet-wide call, a failure in one sprite's animations refuses the whole
			// file.
			if (false == ReadAnimations(sheet, spriteName, Member(sprite, "animations"), false))
			{
				return false;
			}
		}

		// Also false when a sheet of this name is already registered.
		return manager.AddSpriteSheet(mSheetName, sheet);
	}

	bool SpriteSheetReader::ReadSpriteMaps(const DynamicStructure& spriteMaps)
	{
		// Sprite maps are optional; an absent entry adds none.
		if (true == spriteMaps.IsNil())
		{
			return true;
		}
		if (false == spriteMaps.IsArray())
		{
			qv_error("qvDataError: \"spriteMaps\" must be an array if included in the sprite sheet. SpriteSheet: \"%s\".", mFilepath.c_str());
			return false;
		}

		for (const DynamicStructure& spriteMap : spriteMaps)
		{
			const DynamicStructure& nameValue = Member(spriteMap, "name");
			if (false == nameValue.IsString())
			{
				qv_error("qvDataError: Expected each sprite map object to have a string \"name\". SpriteSheet: %s", mFilepath.c_str());
				return false;
			}

			const std::string mapName = nameValue.AsString();
			// A duplicate map name refuses the file rather than replacing the first map.
			if (mSpriteMaps.end() != mSpriteMaps.find(mapName))
			{
				qv_error("qvDataError: Attempting to add SpriteMap \"%s\" which already exists. Make sure each map has a unique \"name\". SpriteSheet: \"%s\".",
					mapName.c_str(), mFilepath.c_str());
				return false;
			}

			// A missing width or height is only reported and the map is still built. "x", "y" and
			// the paddings have no presence check and go straight to the required-value read.
			qv_error_if(true == Member(spriteMap, "width").IsNil(), "qvDataError: Expected SpriteMap object to have a \"width\". SpriteMap: \"%s\" on SpriteSheet: %s",
				mapName.c_str(), mFilepath.c_str());
			qv_error_if(true == Member(spriteMap, "height").IsNil(), "qvDataError: Expected SpriteMap object to have a \"height\". SpriteMap: \"%s\" on SpriteSheet: %s",
				mapName.c_str(), mFilepath.c_str());

			const std::string tail = " is out of range for SpriteMap \"" + mapName + "\" on SpriteSheet \"" + mFilepath + "\".";
			const PixelSpace width = ReadPixelSpace(Member(spriteMap, "width"), "qvDataError: \"width\"" + tail);
			const PixelSpace height = ReadPixelSpace(Member(spriteMap, "height"), "qvDataError: \"height\"" + tail);
			const PixelSpace x = ReadPixelSpace(Member(spriteMap, "x"), "qvDataError: \"x\"" + tail);
			const PixelSpace y = ReadPixelSpace(Member(spriteMap, "y"), "qvDataError: \"y\"" + tail);
			const PixelSpace paddingX = ReadPixelSpace(Member(spriteMap, "padding_x"), "qvDataError: \"padding_x\"" + tail);
			const PixelSpace paddingY = ReadPixelSpace(Member(spriteMap, "padding_y"), "qvDataError: \"padding_y\"" + tail);
			// The SpriteMap arguments run width, height, paddings, then origin, which is not the
			// order they were read in.
			mSpriteMaps.emplace(mapName, SpriteMap(mTexture, width, height, paddingX, paddingY, x, y));
		}
		return true;
	}

	// Answers false after reporting a problem; Load ignores the result and moves on to the next
	// sprite.
	bool SpriteSheetReader::ReadSprite(SpriteSheet& sheet, const DynamicStructure& sprite)
	{
		const DynamicStructure& nameValue = Member(sprite, "name");
		if (true == nameValue.IsNil())
		{
			qv_error("qvDataError: Expected each sprite frame object to have a string, \"name\". SpriteSheet: \"%s\".", mFilepath.c_str());
			return false;
		}

		const std::string spriteName = nameValue.AsString(true);
		// An empty name is only reported; the frame is still added under that name.
		qv_error_if(true == spriteName.empty(), "qvDataError: Expected each sprite frame to have a name on SpriteSheet: \"%s\"", mFilepath.c_str());

		const std::string tail = " is out of range for SpriteFrame \"" + spriteName + "\" on SpriteSheet \"" + mFilepath + "\".";
		const DynamicStructure& mapNameValue = Member(sprite, "sprite_map");
		// A sprite without a string "sprite_map" is a plain rectangle with required x and y and
		// defaulted size. For example, with sprite_width 32 and height 32, {"x":64,"y":0} gives
		// 64, 0, 32, 32.
		if (false == mapNameValue.IsString())
		{
			const PixelSpace x = ReadPixelSpace(Member(sprite, "x"), "qvDataError: \"x\"" + tail);
			const PixelSpace y = ReadPixelSpace(Member(sprite, "y"), "qvDataError: \"y\"" + tail);
			const PixelSpace width = ReadPixelSpace(Member(sprite, "width"), "qvDataError: \"width\"" + tail, mSpriteWidth);
			const PixelSpace height = ReadPixelSpace(Member(sprite, "height"), "qvDataError: \"height\"" + tail, mSpriteHeight);
			sheet.AddSpriteFrame(spriteName, SpriteFrame(mTexture, x, y, width, height));
			return true;
		}

		const std::string mapName = mapNameValue.AsString();
		const std::map<std::string, SpriteMap>::const_iterator spriteMap = mSpriteMaps.find(mapName);
		if (mSpriteMaps.end() == spriteMap)
		{
			qv_error("qvDataError: Could not find SpriteMap, \"%s\" for SpriteFrame \"%s\" on SpriteSheet \"%s\".",
				mapName.c_str(), spriteName.c_str(), mFilepath.c_str());
			return false;
		}

		const DynamicStructure& mapIndex = Member(sprite, "map_index");
		const DynamicStructure& mapColumn = Member(sprite, "map_column");
		const DynamicStructure& mapRow = Member(sprite, "map_row");
		// When both "map_index" and "map_column"/"map_row" are given, the index wins.
		if (true == mapIndex.IsInteger())
		{
			// The range is the whole uint32_t range, so only negative or too-large values are
			// reported.
			const uint32_t index = mapIndex.AsRangedInteger<uint32_t>("qvDataError: \"map_index\"" + tail, 0, 0xFFFFFFFF, true);
			sheet.AddSpriteFrame(spriteName, spriteMap->second.GetSpriteFrame(index));
			return true;
		}
		if (true == mapColumn.IsInteger() && true == mapRow.IsInteger())
		{
			const uint32_t column = mapColumn.AsRangedInteger<uint32_t>("qvDataError: \"map_column\"" + tail, 0, 0xFFFFFFFF, true);
			const uint32_t row = mapRow.AsRangedInteger<uint32_t>("qvDataError: \"map_row\"" + tail, 0, 0xFFFFFFFF, true);
			sheet.AddSpriteFrame(spriteName, spriteMap->second.GetSpriteFrame(column, row));
			return true;
		}

		// A sprite naming a map but giving no integer position is reported and not added.
		qv_error("qvDataError: Could not create SpriteFrame, \"%s\" from SpriteMap, \"%s\" there was \"map_index\" or \"map_column\"/\"map_row\" not specified as Integers. SpriteSheet: \"%s\".",
			spriteName.c_str(), mapName.c_str(), mFilepath.c_str());
		return false;
	}

	// isSheetArray tells the sheet-wide array, read with an empty sprite name, apart from one
	// sprite's own array.
	bool SpriteSheetReader::ReadAnimations(SpriteSheet& sheet, const std::string& spriteName, const DynamicStructure& animations,
		bool isSheetArray)
	{
		if (true == animations.IsNil())
		{
			return true;
		}
		if (false == animations.IsArray())
		{
			qv_error("qvDataError: \"animations\" must be an array if included in sprite object. SpriteSheet: \"%s\"", mSheetName.c_str());
			return false;
		}

		std::vector<std::string> namedAnimations;
		for (const DynamicStructure& item : animations)
		{
			// The first failing item stops the rest of the array. For a sprite, the names gathered
			// so far are then not attached either, because the return comes before
			// AddAnimationsToSprite.
			if (false == ReadAnimationItem(sheet, spriteName, item, isSheetArray, namedAnimations))
			{
				return false;
			}
		}

		if (false == isSheetArray)
		{ //Names the sheet lacks are reported there; the sprite keeps the ones found.
			sheet.AddAnimationsToSprite(spriteName, namedAnimations);
		}
		return true;
	}

	bool SpriteSheetReader::ReadAnimationItem(SpriteSheet& sheet, const std::string& spriteName, const DynamicStructure& item,
		bool isSheetArray, std::vector<std::string>& namedAnimations)
	{
		// A string refers to an animation defined elsewhere; an object defines a new one.
		if (true == item.IsString())
		{
			if (true == isSheetArray)
			{
				// Reported, but true is returned, so the rest of the sheet array is still read.
				qv_error("qvDataError: Expected named animationData only in a sprite frame animation array. SpriteSheet: \"%s\".", mFilepath.c_str());
			}
			else
			{
				namedAnimations.push_back(item.AsString());
			}
			return true;
		}

		const DynamicStructure& nameValue = Member(item, "name");
		qv_error_if(true == nameValue.IsNil(), "qvDataError: Expected each animation object to have a name. Sheet: %s", mFilepath.c_str());
		const std::string animationName = nameValue.AsString(true);
		// The old "frames" key of the item is only warned about and never read, so such an
		// animation must also have "sequence".
		Quorvel::Core::Debug::LogIf(mVersion >= 2 && false == Member(item, "frames").IsNil(),
			"qvDataWarning: \"frames\" has renamed to \"sequence\" and must be changed, the format is otherwise mostly compatible.");

		const DynamicStructure& sequence = Member(item, "sequence");
		qv_error_if(true == sequence.IsNil(), "qvDataError: Expected each animation object to have \"sequence\". Animation: \"%s\" on SpriteSheet: \"%s\"",
			animationName.c_str(), mFilepath.c_str());

		// The array form lists sprite names already in the sheet. All sprites are read first, so
		// any sprite of the file may be named, in any order.
		if (true == sequence.IsArray())
		{
			AnimationSequence frames(mTexture);
			for (const DynamicStructure& element : sequence)
			{
				qv_error_if(false == element.IsString(), "qvDataError: Expected each item in Animation \"%s\" sequence array to be strings. SpriteSheet: \"%s\"",
					animationName.c_str(), mSheetName.c_str());
				//A name that is not a sprite is reported by the sheet; its stand-in frame is left out.
				const SpriteFrame& frame = sheet.GetSpriteFrame(element.AsString(true));
				if (frame.texture == mTexture)
				{
					frames.AddFrame(frame);
				}
			}
			// Added even when no listed frame matched the texture, giving an empty sequence.
			sheet.AddAnimation(spriteName, animationName, frames);
			return true;
		}

		if (true == sequence.IsStructure())
		{
			// The structure form cuts frames from a grid instead of naming sprites.
			return ReadMappedSequence(sheet, spriteName, animationName, sequence, isSheetArray);
		}

		qv_error("qvDataError: Expected animation \"%s\" to have a \"sequence\" array or mapped structure. SpriteSheet: %s",
			animationName.c_str(), mFilepath.c_str());
		return false;
	}

	// The grid is either a named map of this file or one built here from width, height, x and y
	// with no padding.
	bool SpriteSheetReader::ReadMappedSequence(SpriteSheet& sheet, const std::string& spriteName, const std::string& animationName,
		const DynamicStructure& sequence, bool isSheetArray)
	{
		const DynamicStructure& mapNameValue = sequence["sprite_map"];
		std::vector<SpriteMap> spriteMap; //holds the one map used; SpriteMap has no empty state
		if (true == mapNameValue.IsString())
		{
			const std::string mapName = mapNameValue.AsString();
			const std::map<std::string, SpriteMap>::const_iterator found = mSpriteMaps.find(mapName);
			// An unknown map name is reported and ends this item with false, which stops its
			// animation array.
			if (mSpriteMaps.end() == found)
			{
				qv_error("qvDataError: Could not find sprite map, \"%s\" for animation \"%s\" on sheet \"%s\".",
					mapName.c_str(), animationName.c_str(), mFilepath.c_str());
				return false;
			}
			spriteMap.push_back(found->second);
		}
		else
		{
			// A sheet-wide animation has no sprite of its own, so a missing size is reported. The
			// read below then falls back to the sheet sprite size at 0, 0; for example, a 16 x 16
			// sprite size gives 16 x 16 cells.
			if (true == isSheetArray)
			{
				qv_error_if(true == sequence["width"].IsNil(), "qvDataError: Expected each global mapped animation object to have a width. Animation: \"%s\" on Sheet: %s",
					animationName.c_str(), mFilepath.c_str());
				qv_error_if(true == sequence["height"].IsNil(), "qvDataError: Expected each global mapped animation object to have a height. Animation: \"%s\" on Sheet: %s",
					animationName.c_str(), mFilepath.c_str());
			}

			const std::string tail = " is out of range for animation \"" + animationName + "\" on sheet \"" + mFilepath + "\".";
			const PixelSpace width = ReadPixelSpace(sequence["width"], "qvDataError: \"width\"" + tail, mDefaultWidth);
			const PixelSpace height = ReadPixelSpace(sequence["height"], "qvDataError: \"height\"" + tail, mDefaultHeight);
			// The old keys are only warned about; "x" and "y" are what the grid uses.
			Quorvel::Core::Debug::LogIf(mVersion >= 2 && false == sequence["locationX"].IsNil(),
				"qvDataWarning: \"locationX\" has renamed to \"x\" and now defaults to sprite frame x. This value is ignored right now.");
			Quorvel::Core::Debug::LogIf(mVersion >= 2 && false == sequence["locationY"].IsNil(),
				"qvDataWarning: \"locationY\" has renamed to \"y\" and now defaults to sprite frame y. This value is ignored right now.");
			const PixelSpace x = ReadPixelSpace(sequence["x"], "qvDataError: \"x\"" + tail, mDefaultX);
			const PixelSpace y = ReadPixelSpace(sequence["y"], "qvDataError: \"y\"" + tail, mDefaultY);
			spriteMap.push_back(SpriteMap(mTexture, width, height, 0, 0, x, y));
		}

		// Frames are picked either by an explicit "frames" index list or by "start" and "count";
		// the list wins when present.
		const DynamicStructure& framesValue = sequence["frames"];
		if (false == framesValue.IsNil())
		{
			std::vector<size_t> frameIndices;
			// A "frames" value that is not an array is reported, but the animation is still added
			// with no indices.
			if (false == framesValue.IsArray())
			{
				qv_error("qvDataError: Expected mapped animation object with frames item being an array: %s", mFilepath.c_str());
			}
			else
			{
				const std::string tail = " is out of range for animation \"" + animationName + "\" on sheet \"" + mFilepath + "\".";
				for (size_t index = 0; index < framesValue.ArraySize(); ++index)
				{
					// Each index is read in file order and handed to the sequence as such; for
					// example, [0, 2, 1] keeps that order.
					frameIndices.push_back(framesValue[index].AsRangedInteger<size_t>(
						"qvDataError: \"frames\" array[" + std::to_string(index) + "] " + tail, 0, std::numeric_limits<size_t>::max(), true));
				}
			}
			sheet.AddAnimation(spriteName, animationName, AnimationSequence(spriteMap.front(), frameIndices));
			return true;
		}

		qv_error_if(true == sequence["start"].IsNil(), "qvDataError: Expected each mapped animation object to have a start frame. Animation: \"%s\" on Sheet: \"%s\"",
			animationName.c_str(), mFilepath.c_str());
		qv_error_if(true == sequence["count"].IsNil(), "qvDataError: Expected each mapped animation object to have a frame count. Animation: \"%s\" on Sheet: \"%s\"",
			animationName.c_str(), mFilepath.c_str());
		// Both are read as non-negative PixelSpace values, and a missing one is only reported
		// above.
		const PixelSpace start = ReadPixelSpace(sequence["start"], "qvDataError: \"start\"");
		const PixelSpace count = ReadPixelSpace(sequence["count"], "qvDataError: \"count\"");
		sheet.AddAnimation(spriteName, animationName, AnimationSequence(spriteMap.front(), start, count));
		return true;
	}
}

//--------------------------------------------------------------------------------------------------------------------//

Quorvel::Graphics::SpriteManager::SpriteManager(void) :
	mSheets()
{
}

Quorvel::Graphics::SpriteManager::~SpriteManager(void)
{
}

bool Quorvel::Graphics::SpriteManager::LoadSpriteSheetFromFile(const std::string& spriteSheetName, const std::string& filepath)
{
	// A new reader for each file, so map names and defaults never carry over from one file to the
	// next.
	SpriteSheetReader reader(spriteSheetName, filepath);
	return reader.Load(*this);
}

bool Quorvel::Graphics::SpriteManager::AddSpriteSheet(const std::string& spriteSheetName, const SpriteSheet& spriteSheet)
{
	// Checked first so that a duplicate is reported and answers false; the earlier sheet is kept.
	if (mSheets.end() != mSheets.find(spriteSheetName))
	{
		qv_error("Attempting to add SpriteSheet \"%s\" which already exists in manager.", spriteSheetName.c_str());
		return false;
	}
	mSheets.emplace(spriteSheetName, spriteSheet);
	return true;
}

// The pointer stays valid after later additions, because std::map does not move its elements and
// sheets are never removed.
const Quorvel::Graphics::SpriteSheet* Quorvel::Graphics::SpriteManager::FindSheet(const std::string& spriteSheetName) const
{
	const std::map<std::string, SpriteSheet>::const_iterator found = mSheets.find(spriteSheetName);
	if (mSheets.end() == found)
	{
		qv_error("SpriteSheet with name %s does not exist.", spriteSheetName.c_str());
		return nullptr;
	}
	return &found->second;
}

Quorvel::Graphics::TextureHandle Quorvel::Graphics::SpriteManager::GetSpriteSheetTexture(const std::string& spriteSheetName) const
{
	const SpriteSheet* sheet = FindSheet(spriteSheetName);
	// An unknown sheet gives a default TextureHandle.
	return (nullptr == sheet) ? TextureHandle() : sheet->GetTextureHandle();
}

Quorvel::Graphics::SpriteFrame Quorvel::Graphics::SpriteManager::GetSpriteFrame(const std::string& spriteSheetName,
	const std::string& spriteName) const
{
	const SpriteSheet* sheet = FindSheet(spriteSheetName);
	// An unknown sheet gives the default frame, all zero with the invalid texture.
	return (nullptr == sheet) ? SpriteFrame() : sheet->GetSpriteFrame(spriteName);
}

Quorvel::Graphics::Sprite Quorvel::Graphics::SpriteManager::GetSprite(const std::string& spriteSheetName, const std::string& spriteName) const
{
	return Sprite(GetSpriteFrame(spriteSheetName, spriteName));
}

Quorvel::Graphics::Sprite Quorvel::Graphics::SpriteManager::GetSprite(const std::string& textureFile, const PixelSpace& frameX,
	const PixelSpace& frameY, const PixelSpace& frameWidth, const PixelSpace& frameHeight) const
{
	// Reaches no sheet: the sprite is cut straight from the texture file.
	return Sprite(textureFile, frameX, frameY, frameWidth, frameHeight);
}

Quorvel::Graphics::AnimatedSprite Quorvel::Graphics::SpriteManager::GetAnimatedSprite(const std::string& spriteSheetName,
	const std::string& spriteName) const
{
	// The frame is taken first, then every sequence the sheet keeps for the sprite is added by
	// name.
	AnimatedSprite animatedSprite(GetSpriteFrame(spriteSheetName, spriteName));
	AttachAnimations(spriteSheetName, spriteName, animatedSprite);
	return animatedSprite;
}

void Quorvel::Graphics::SpriteManager::AttachAnimations(const std::string& spriteSheetName, const std::string& spriteName,
	AnimatedSprite& animatedSprite) const
{
	const SpriteSheet* sheet = FindSheet(spriteSheetName);
	if (nullptr == sheet)
	{
		return;
	}
	// Each entry pairs an animation name with its sequence, and both are passed to AddSequence
	// unchanged.
	for (const SpriteSheet::AnimationContainer::value_type& animation : sheet->GetAnimationsForSprite(spriteName))
	{
		animatedSprite.AddSequence(animation.first, animation.second);
	}
}

//--------------------------------------------------------------------------------------------------------------------//

Quorvel::Graphics::Sprite::Sprite(const std::string& spriteSheetName, const std::string& spriteName) :
	Sprite(theSpriteManager.GetSpriteFrame(spriteSheetName, spriteName))
{
}

// Delegates for the frame, then attaches the sequences through the global manager, as
// GetAnimatedSprite does.
Quorvel::Graphics::AnimatedSprite::AnimatedSprite(const std::string& spriteSheetName, const std::string& spriteName) :
	AnimatedSprite(theSpriteManager.GetSpriteFrame(spriteSheetName, spriteName))
{
	theSpriteManager.AttachAnimations(spriteSheetName, spriteName, *this);
}
