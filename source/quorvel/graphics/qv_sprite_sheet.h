#ifndef Quorvel_SpriteSheet_h
#define Quorvel_SpriteSheet_h

#include "quorvel/graphics/qv_animated_sprite.h"
#include "quorvel/graphics/qv_sprite.h"

#include <map>
#include <string>
#include <vector>

namespace Quorvel
{
	namespace Graphics
	{

		// Everything cut out of one texture under names: frames, sequences of the whole sheet and sequences
		// of single sprites. A value: the sprite manager keeps its own copy.
		class SpriteSheet
		{
		public:
			typedef std::map<std::string, SpriteFrame> SpriteContainer;
			typedef std::map<std::string, AnimationSequence> AnimationContainer;

			// The name is the one the sheet is registered under; it appears in the sheet's reports.
			SpriteSheet(const TextureHandle& texture, const std::string& name);

			void SetTexture(const TextureHandle& texture) { mTexture = texture; }
			const TextureHandle& GetTextureHandle(void) const { return mTexture; }
			const std::string& GetName(void) const { return mName; }

			void AddSpriteFrame(const std::string& spriteName, const SpriteFrame& frame);
			// A missing name is reported and answers a frame without a texture.
			const SpriteFrame& GetSpriteFrame(const std::string& spriteName) const;

			// An empty spriteName stores the sequence among the sheet's own; a name already stored keeps its
			// first sequence.
			void AddAnimation(const std::string& spriteName, const std::string& animationName, const AnimationSequence& sequence);
			// Copies the named sheet animations to the sprite; false (after one report listing the missing
			// names) unless every name was found. The names found stay added.
			bool AddAnimationsToSprite(const std::string& spriteName, const std::vector<std::string>& animationNames);

			// Missing names are reported and answer an empty sequence.
			const AnimationSequence& GetAnimation(const std::string& animationName) const;
			const AnimationSequence& GetAnimation(const std::string& spriteName, const std::string& animationName) const;
			// Never reports: a sprite without sequences answers a shared empty map.
			const AnimationContainer& GetAnimationsForSprite(const std::string& spriteName) const;

		private:
			SpriteContainer mSprites;
			AnimationContainer mAnimations;
			std::map<std::string, AnimationContainer> mSpriteAnimations;
			std::string mName;
			TextureHandle mTexture;
		};

	} //namespace Graphics
} //namespace Quorvel

#endif /* Quorvel_SpriteSheet_h */
