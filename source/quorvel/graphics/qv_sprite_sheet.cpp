/*
 * Keeps the named frames and animation sequences of one texture in ordered maps. Frames go in one
 * map and the sheet's own sequences in another; per-sprite sequences sit in a map of maps keyed by
 * sprite name. AddSpriteFrame requires each frame to share the sheet's texture, so a texture must
 * be set before frames are added. A lookup that misses reports and returns a reference to a
 * function-local static, so the caller still gets a reference that outlives the call.
 * AddAnimationsToSprite copies sheet sequences into a sprite's map through AddAnimation.
 */
#include "quorvel/graphics/qv_sprite_sheet.h"
#include "quorvel/core/qv_error.h"

namespace
{
	typedef Quorvel::Graphics::SpriteSheet::AnimationContainer AnimationContainer;

	// Built on first use so that lookups from other units' static initialisers find it.
	const AnimationContainer& EmptyAnimations(void)
	{
		// This map is never changed after it is built. Every lookup of a sprite without sequences
		// gets this same object.
		static const AnimationContainer theEmptyAnimations;
		return theEmptyAnimations;
	}

	const Quorvel::Graphics::SpriteFrame& MissingFrame(void)
	{
		static const Quorvel::Graphics::SpriteFrame theMissingFrame;
		return theMissingFrame;
	}

	const Quorvel::Graphics::AnimationSequence& MissingAnimation(void)
	{
		static const Quorvel::Graphics::AnimationSequence theMissingAnimation;
		return theMissingAnimation;
	}
}

Quorvel::Graphics::SpriteSheet::SpriteSheet(const TextureHandle& texture, const std::string& name) :
	mSprites(),
	mAnimations(),
	mSpriteAnimations(),
	mName(name),
	mTexture(texture)
{
}

void Quorvel::Graphics::SpriteSheet::AddSpriteFrame(const std::string& spriteName, const SpriteFrame& frame)
{
	// The checks run before the store. operator[] below replaces any frame already stored under
	// the name.
	qv_error_if(mSprites.end() != mSprites.find(spriteName),
		"qvExternalError: Attempting to add sprite frame %s which already exists on sprite sheet.", spriteName.c_str());
	qv_error_if(false == mTexture.IsValid(), "qvExternalError: Cannot add sprite %s without setting a texture first.", spriteName.c_str());
	// The frame's own texture handle must equal the sheet's, so a frame cut from another texture
	// is reported.
	qv_error_if(frame.texture != mTexture, "qvExternalError: Cannot add sprite %s with different texture than sheet.", spriteName.c_str());
	mSprites[spriteName] = frame;
}

const Quorvel::Graphics::SpriteFrame& Quorvel::Graphics::SpriteSheet::GetSpriteFrame(const std::string& spriteName) const
{
	const SpriteContainer::const_iterator found = mSprites.find(spriteName);
	if (mSprites.end() == found)
	{
		qv_error("qvExternalError: Sprite with name %s does not exist on sprite sheet.", spriteName.c_str());
		return MissingFrame();
	}
	return found->second;
}

void Quorvel::Graphics::SpriteSheet::AddAnimation(const std::string& spriteName, const std::string& animationName,
	const AnimationSequence& sequence)
{
	// An empty sprite name selects the sheet's own map; any other name selects that sprite's map.
	if (true == spriteName.empty())
	{
		qv_error_if(mAnimations.end() != mAnimations.find(animationName),
			"qvExternalError: Attempting to add animation \"%s\" which already exists on SpriteSheet: \"%s\".",
			animationName.c_str(), mName.c_str());
		mAnimations.emplace(animationName, sequence);
		return;
	}

	// operator[] creates an empty map the first time a sprite name appears. Once AddAnimation has
	// run for a sprite, the two-name GetAnimation always finds that sprite.
	AnimationContainer& spriteAnimations = mSpriteAnimations[spriteName];
	qv_error_if(spriteAnimations.end() != spriteAnimations.find(animationName),
		"qvExternalError: Attempting to add animation \"%s\" which already exists in sprite \"%s\" on SpriteSheet: \"%s\".",
		animationName.c_str(), spriteName.c_str(), mName.c_str());
	spriteAnimations.emplace(animationName, sequence);
}

bool Quorvel::Graphics::SpriteSheet::AddAnimationsToSprite(const std::string& spriteName, const std::vector<std::string>& animationNames)
{
	// Each entry counts, duplicates included. A repeated name is found twice, and its second
	// AddAnimation reports that the sprite already has it.
	size_t foundCount = 0;
	std::string missingNames;
	for (const std::string& animationName : animationNames)
	{
		const AnimationContainer::const_iterator found = mAnimations.find(animationName);
		if (mAnimations.end() != found)
		{
			// spriteName is passed straight through. An empty one sends the sequence back to the
			// sheet's own map, where the name already exists, so AddAnimation reports it.
			AddAnimation(spriteName, animationName, found->second);
			++foundCount;
		}
		else
		{
			// Builds a list of quoted names separated by one space. For example, missing run and
			// jump give "run" "jump".
			missingNames += ((true == missingNames.empty()) ? "\"" : " \"") + animationName + "\"";
		}
	}

	// One report is made after the loop, listing every missing name at once.
	qv_error_if(foundCount < animationNames.size(),
		"qvExternalError: Could not add animations to sprite with name \"%s\" because the animation(s) with name(s): %s do not exist on SpriteSheet: \"%s\"",
		spriteName.c_str(), missingNames.c_str(), mName.c_str());
	// An empty list gives 0 == 0, so the call returns true with nothing reported.
	return foundCount == animationNames.size();
}

const Quorvel::Graphics::AnimationSequence& Quorvel::Graphics::SpriteSheet::GetAnimation(const std::string& animationName) const
{
	const AnimationContainer::const_iterator found = mAnimations.find(animationName);
	if (mAnimations.end() == found)
	{
		qv_error("qvExternalError: Animation with name \"%s\" does not exist in SpriteSheet: \"%s\".", animationName.c_str(), mName.c_str());
		return MissingAnimation();
	}
	return found->second;
}

const Quorvel::Graphics::AnimationSequence& Quorvel::Graphics::SpriteSheet::GetAnimation(const std::string& spriteName,
	const std::string& animationName) const
{
	// Sprite names enter this map only through AddAnimation with a non-empty sprite name. A sprite
	// that has frames but no sequences is reported as missing here.
	const std::map<std::string, AnimationContainer>::const_iterator sprite = mSpriteAnimations.find(spriteName);
	if (mSpriteAnimations.end() == sprite)
	{
		qv_error("qvExternalError: Sprite with name \"%s\" does not exist in SpriteSheet: \"%s\"", spriteName.c_str(), mName.c_str());
		return MissingAnimation();
	}

	const AnimationContainer::const_iterator found = sprite->second.find(animationName);
	if (sprite->second.end() == found)
	{
		qv_error("qvExternalError: Animation with name \"%s\" does not exist on the sprite with name: \"%s\" in SpriteSheet: \"%s\".",
			animationName.c_str(), spriteName.c_str(), mName.c_str());
		return MissingAnimation();
	}
	return found->second;
}

const Quorvel::Graphics::SpriteSheet::AnimationContainer& Quorvel::Graphics::SpriteSheet::GetAnimationsForSprite(const std::string& spriteName) const
{
	const std::map<std::string, AnimationContainer>::const_iterator sprite = mSpriteAnimations.find(spriteName);
	// A name that was never given a sequence gets the shared empty map, and nothing is reported.
	return (mSpriteAnimations.end() == sprite) ? EmptyAnimations() : sprite->second;
}
