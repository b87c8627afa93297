#ifndef Quorvel_SpriteManager_h
#define Quorvel_SpriteManager_h

#include "quorvel/graphics/qv_animated_sprite.h"
#include "quorvel/graphics/qv_sprite.h"
#include "quorvel/graphics/qv_sprite_sheet.h"
#include "quorvel/core/qv_noncopyable.h"

#include <map>
#include <string>

namespace Quorvel
{
	namespace Graphics
	{

		// The registry of sprite sheets by name. Sheets are never removed: they live until the program ends.
		// Every lookup by a name that is not registered is reported.
		class SpriteManager : public Core::Noncopyable
		{
		public:
			SpriteManager(void);
			~SpriteManager(void);

			// Reads a sprite-sheet file and registers the sheet under the name; false when the file was refused
			// (nothing is registered then).
			bool LoadSpriteSheetFromFile(const std::string& spriteSheetName, const std::string& filepath);
			// Stores a copy; a name already registered is reported, answers false and keeps the first sheet.
			bool AddSpriteSheet(const std::string& spriteSheetName, const SpriteSheet& spriteSheet);

			TextureHandle GetSpriteSheetTexture(const std::string& spriteSheetName) const;
			SpriteFrame GetSpriteFrame(const std::string& spriteSheetName, const std::string& spriteName) const;
			Sprite GetSprite(const std::string& spriteSheetName, const std::string& spriteName) const;
			Sprite GetSprite(const std::string& textureFile, const PixelSpace& frameX, const PixelSpace& frameY,
				const PixelSpace& frameWidth, const PixelSpace& frameHeight) const;
			// Holds every sequence the sheet keeps for the sprite; nothing plays.
			AnimatedSprite GetAnimatedSprite(const std::string& spriteSheetName, const std::string& spriteName) const;
			void AttachAnimations(const std::string& spriteSheetName, const std::string& spriteName, AnimatedSprite& animatedSprite) const;

		private:
			// Null after reporting a name that is not registered.
			const SpriteSheet* FindSheet(const std::string& spriteSheetName) const;

			std::map<std::string, SpriteSheet> mSheets;
		};

		extern SpriteManager theSpriteManager;

	} //namespace Graphics
} //namespace Quorvel

#endif /* Quorvel_SpriteManager_h */
