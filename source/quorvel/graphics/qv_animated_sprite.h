#ifndef Quorvel_AnimatedSprite_h
#define Quorvel_AnimatedSprite_h

#include "quorvel/graphics/qv_sprite.h"
#include "quorvel/graphics/qv_sprite_map.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace Quorvel
{
	namespace Graphics
	{

		// An ordered list of frames, all of one texture.
		class AnimationSequence
		{
		public:
			// Empty, without a texture, and without a report: what a failed lookup answers.
			AnimationSequence(void);
			explicit AnimationSequence(const TextureHandle& texture);
			// The map's frames of the given indices, in the given order; indices may repeat.
			AnimationSequence(const SpriteMap& spriteMap, const std::vector<size_t>& frames);
			// frameCount frames of the map from startFrameIndex on.
			AnimationSequence(const SpriteMap& spriteMap, const size_t& startFrameIndex, const size_t& frameCount);

			void AddFrame(const SpriteFrame& frame);
			void AddFrame(const PixelSpace& frameX, const PixelSpace& frameY, const PixelSpace& frameWidth, const PixelSpace& frameHeight);

			size_t GetFrameCount(void) const { return mFrames.size(); }
			const SpriteFrame& GetFrame(const size_t& frameIndex) const;
			const TextureHandle& GetTextureHandle(void) const { return mTexture; }

		private:
			TextureHandle mTexture;
			std::vector<SpriteFrame> mFrames;
		};

		// A sprite holding named sequences (its own copies) and stepping through one of them on each update,
		// forward or backward, once or looping, one frame per timePerFrame seconds.
		class AnimatedSprite : public Sprite
		{
		public:
			typedef std::map<std::string, AnimationSequence> SequenceContainer;

			static const size_t kMaximumFramesPerSequence = 256;

			explicit AnimatedSprite(const SpriteFrame& frame);
			// The named sprite of a registered sheet with every sequence the sheet keeps for it; nothing plays.
			AnimatedSprite(const std::string& spriteSheetName, const std::string& spriteName);
			// A row of frameCount equal frames starting at (frameX, frameY) of the image, played at once as the
			// looping sequence "automatic". A width or height of 0 takes the texture's.
			AnimatedSprite(const std::string& textureFile, const PixelSpace& frameX, const PixelSpace& frameY,
				const PixelSpace& frameWidth, const PixelSpace& frameHeight, const size_t& frameCount);
			AnimatedSprite(const AnimatedSprite& other);
			AnimatedSprite& operator=(const AnimatedSprite& other);
			virtual ~AnimatedSprite(void);

			void AddSequence(const std::string& sequenceName, const AnimationSequence& sequence);
			void AddSequence(const std::string& sequenceName, const SpriteMap& spriteMap, const std::vector<size_t>& frames);
			void AddSequence(const std::string& sequenceName, const SpriteMap& spriteMap, const size_t& startFrameIndex,
				const size_t& frameCount);

			// Shows the first frame (forward) or the last; the time left is kept, so a sprite that never played or
			// was stopped steps on its next update.
			void PlayAnimation(const std::string& sequenceName, bool isLooping, bool isForward, float timePerFrame);
			// Once, forward, at the default time per frame as it is now.
			void PlayAnimation(const std::string& sequenceName);
			// The shown frame and the current sequence stay.
			void StopAnimation(void);

			bool IsAnimationPlaying(void) const { return mIsPlaying; }
			bool IsAnimationPlaying(const std::string& sequenceName) const;
			// Empty when nothing was ever played.
			const std::string& GetCurrentAnimationName(void) const;

			// Affects sprites made and PlayAnimation(name) calls made afterwards. A rate that is not positive is
			// reported and leaves the default as it was.
			static void SetDefaultFramesPerSecond(int framesPerSecond);
			static float GetDefaultTimePerFrame(void);

		protected:
			// At most one step per update, however long deltaTime is.
			virtual void OnUpdate(float deltaTime) override;

		private:
			void ShowFrame(const size_t& frameIndex);

			SequenceContainer mSequences;
			const SequenceContainer::value_type* mCurrentSequence; //points into mSequences, whose entries never move
			size_t mFrameIndex;
			float mTimePerFrame;
			float mTimeLeft;
			bool mIsPlaying;
			bool mIsLooping;
			bool mIsForward;
		};

	} //namespace Graphics
} //namespace Quorvel

#endif /* Quorvel_AnimatedSprite_h */
