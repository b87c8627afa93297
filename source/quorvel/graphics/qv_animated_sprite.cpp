/*
 * Keeps named frame sequences for a sprite and steps through them over time. An AnimationSequence
 * holds frames that share one texture, built from a SpriteMap or from pixel rectangles.
 * AnimatedSprite stores sequences by name and points mCurrentSequence at the stored entry being
 * played. PlayAnimation picks the sequence, direction, looping and frame time, then shows the
 * first frame. Each OnUpdate counts down mTimeLeft, moves at most one frame and hands it to the
 * base Sprite through SetSpriteFrame; the default frame time is shared by every sprite in the
 * program.
 */
#include "quorvel/graphics/qv_animated_sprite.h"
#include "quorvel/core/qv_error.h"

namespace
{
	// Shared by all sprites and read only when a sequence starts or the automatic sequence is
	// built, so changing it leaves animations already playing at their own rate.
	float theDefaultTimePerFrame = 1.0f / 30.0f;

	// Gives the name getter a reference that outlives the call when no sequence is current.
	const std::string& EmptyName(void)
	{
		static const std::string theEmptyName;
		return theEmptyName;
	}

	// What an out-of-range frame lookup answers once it has been reported.
	const Quorvel::Graphics::SpriteFrame& PlaceholderFrame(void)
	{
		static const Quorvel::Graphics::SpriteFrame thePlaceholder;
		return thePlaceholder;
	}

	// Reports an index at or past frameCount and returns whether it is usable, so callers can fall
	// back instead of indexing; with frameCount 0 every index is reported.
	bool IsFrameIndexInRange(const size_t& frameIndex, const size_t& frameCount)
	{
		qv_error_if(frameIndex >= frameCount, "qvExternalError: Expected frameIndex to be within range: (0 <= frameIndex < frameCount");
		return frameIndex < frameCount;
	}
}

Quorvel::Graphics::AnimationSequence::AnimationSequence(void) :
	mTexture(),
	mFrames()
{
}

Quorvel::Graphics::AnimationSequence::AnimationSequence(const TextureHandle& texture) :
	mTexture(texture),
	mFrames()
{
	qv_error_if(false == mTexture.IsValid(), "qvExternalError: Expected parameter texture to be a valid texture.");
}

// Frames come from the map by index and must share the sequence's texture, which AddFrame checks;
// an empty list gives a sequence with no frames.
Quorvel::Graphics::AnimationSequence::AnimationSequence(const SpriteMap& spriteMap, const std::vector<size_t>& frames) :
	AnimationSequence(spriteMap.GetTextureHandle())
{
	mFrames.reserve(frames.size());
	for (const size_t& frameIndex : frames)
	{
		AddFrame(spriteMap.GetSpriteFrame(frameIndex));
	}
}

// Takes consecutive map indices: start 4 with count 3 gives frames 4, 5 and 6.
Quorvel::Graphics::AnimationSequence::AnimationSequence(const SpriteMap& spriteMap, const size_t& startFrameIndex, const size_t& frameCount) :
	AnimationSequence(spriteMap.GetTextureHandle())
{
	mFrames.reserve(frameCount);
	for (size_t offset = 0; offset < frameCount; ++offset)
	{
		AddFrame(spriteMap.GetSpriteFrame(startFrameIndex + offset));
	}
}

void Quorvel::Graphics::AnimationSequence::AddFrame(const SpriteFrame& frame)
{
	qv_error_if(false == mTexture.IsValid(), "qvExternalError: Expected texture handle to be valid before a frame is added.");
	qv_error_if(frame.texture != mTexture, "qvExternalErro: Expected frame texture to be the same as the texture of sequence.");
	mFrames.push_back(frame);
}

// The frame is built on the sequence's own texture, so no texture comparison is needed here.
void Quorvel::Graphics::AnimationSequence::AddFrame(const PixelSpace& frameX, const PixelSpace& frameY,
	const PixelSpace& frameWidth, const PixelSpace& frameHeight)
{
	qv_error_if(false == mTexture.IsValid(), "qvExternalError: Expected texture handle to be valid before a frame is added.");
	mFrames.push_back(SpriteFrame(mTexture, frameX, frameY, frameWidth, frameHeight));
}

const Quorvel::Graphics::SpriteFrame& Quorvel::Graphics::AnimationSequence::GetFrame(const size_t& frameIndex) const
{
	// An out-of-range index is reported and answered with a default-constructed frame, so the
	// returned reference always refers to an object that lasts.
	if (false == IsFrameIndexInRange(frameIndex, mFrames.size()))
	{
		return PlaceholderFrame();
	}
	return mFrames[frameIndex];
}

//--------------------------------------------------------------------------------------------------------------------//

Quorvel::Graphics::AnimatedSprite::AnimatedSprite(const SpriteFrame& frame) :
	Sprite(frame),
	mSequences(),
	mCurrentSequence(nullptr),
	mFrameIndex(0),
	mTimePerFrame(theDefaultTimePerFrame),
	mTimeLeft(-1.0f),
	mIsPlaying(false),
	mIsLooping(false),
	mIsForward(true)
{
}

Quorvel::Graphics::AnimatedSprite::AnimatedSprite(const std::string& textureFile, const PixelSpace& frameX, const PixelSpace& frameY,
	const PixelSpace& frameWidth, const PixelSpace& frameHeight, const size_t& frameCount) :
	AnimatedSprite(Sprite(textureFile, frameX, frameY, frameWidth, frameHeight).GetSpriteFrame())
{
	// A zero width or height takes the size of the frame the Sprite constructor produced.
	const SpriteFrame& frame = GetSpriteFrame();
	const PixelSpace cellWidth = (0 == frameWidth) ? static_cast<PixelSpace>(frame.GetPixelWidth()) : frameWidth;
	const PixelSpace cellHeight = (0 == frameHeight) ? static_cast<PixelSpace>(frame.GetPixelHeight()) : frameHeight;
	// Cells of that size, with frameX and frameY passed as the map's offsets, form the map whose
	// indices 0 to frameCount - 1 become the automatic sequence, played looping and forward at the
	// default rate.
	const SpriteMap row(frame.texture, cellWidth, cellHeight, 0, 0, frameX, frameY);
	AddSequence("automatic", row, 0, frameCount);
	PlayAnimation("automatic", true, true, theDefaultTimePerFrame);
}

Quorvel::Graphics::AnimatedSprite::AnimatedSprite(const AnimatedSprite& other) :
	Sprite(other),
	mSequences(other.mSequences),
	mCurrentSequence(nullptr),
	mFrameIndex(other.mFrameIndex),
	mTimePerFrame(other.mTimePerFrame),
	mTimeLeft(other.mTimeLeft),
	mIsPlaying(other.mIsPlaying),
	mIsLooping(other.mIsLooping),
	mIsForward(other.mIsForward)
{
	if (nullptr != other.mCurrentSequence)
	{
		// mCurrentSequence points into a container, so the copy looks up the same name in its own
		// container rather than keep a pointer into other's.
		mCurrentSequence = &*mSequences.find(other.mCurrentSequence->first);
	}
}

Quorvel::Graphics::AnimatedSprite& Quorvel::Graphics::AnimatedSprite::operator=(const AnimatedSprite& other)
{
	if (this != &other)
	{
		Sprite::operator=(other);
		mSequences = other.mSequences;
		// Re-pointed by name into this object's container, as in the copy constructor.
		mCurrentSequence = (nullptr == other.mCurrentSequence) ? nullptr : &*mSequences.find(other.mCurrentSequence->first);
		mFrameIndex = other.mFrameIndex;
		mTimePerFrame = other.mTimePerFrame;
		mTimeLeft = other.mTimeLeft;
		mIsPlaying = other.mIsPlaying;
		mIsLooping = other.mIsLooping;
		mIsForward = other.mIsForward;
	}
	return *this;
}

Quorvel::Graphics::AnimatedSprite::~AnimatedSprite(void)
{
}

void Quorvel::Graphics::AnimatedSprite::AddSequence(const std::string& sequenceName, const AnimationSequence& sequence)
{
	qv_error_if(true == sequenceName.empty(), "qvExternalError: Expected sequenceName to not be an empty string.");
	const bool isNameTaken = (mSequences.end() != mSequences.find(sequenceName));
	qv_error_if(true == isNameTaken, "qvExternalError: A sequence with name \"%s\" already exists in this AnimatedSprite.", sequenceName.c_str());
	qv_error_if(sequence.GetFrameCount() > kMaximumFramesPerSequence,
		"qvExternalError: Expected sequence to contain no more than 256 frames of animation.");

	// The current sequence is remembered by name before the insert and found again after it, so
	// the pointer is always taken from the container as it stands after the change.
	const std::string currentName = (nullptr == mCurrentSequence) ? std::string() : mCurrentSequence->first;
	qv_error_if(true == isNameTaken, "qvExternalError: Expected not to find an AnimationSequence with name \"%s\" already existing.",
		sequenceName.c_str());
	mSequences.emplace(sequenceName, sequence);

	if (nullptr != mCurrentSequence)
	{
		const SequenceContainer::const_iterator current = mSequences.find(currentName);
		qv_error_if(mSequences.end() == current, "qvInternalError: Expected to find the sequence by name to reset current.");
		mCurrentSequence = (mSequences.end() == current) ? nullptr : &*current;
	}
}

void Quorvel::Graphics::AnimatedSprite::AddSequence(const std::string& sequenceName, const SpriteMap& spriteMap,
	const std::vector<size_t>& frames)
{
	// A sequence must use the texture of the frame the sprite shows at this moment.
	qv_error_if(spriteMap.GetTextureHandle() != GetSpriteFrame().texture, "qvExternalError: SpriteMap Texture is different from AnimatedSprite texture.");
	AddSequence(sequenceName, AnimationSequence(spriteMap, frames));
}

void Quorvel::Graphics::AnimatedSprite::AddSequence(const std::string& sequenceName, const SpriteMap& spriteMap,
	const size_t& startFrameIndex, const size_t& frameCount)
{
	qv_error_if(spriteMap.GetTextureHandle() != GetSpriteFrame().texture, "qvExternalError: SpriteMap Texture is different from AnimatedSprite texture.");
	AddSequence(sequenceName, AnimationSequence(spriteMap, startFrameIndex, frameCount));
}

void Quorvel::Graphics::AnimatedSprite::PlayAnimation(const std::string& sequenceName, bool isLooping, bool isForward, float timePerFrame)
{
	const SequenceContainer::const_iterator found = mSequences.find(sequenceName);
	if (mSequences.end() == found)
	{ //Nothing to make current: the sprite goes on as it was.
		qv_error("qvExternalError: Expected to find an animation named %s to play.", sequenceName.c_str());
		return;
	}
	// The accepted range is above 0 and at most 1 second per frame.
	qv_error_if(false == (timePerFrame > 0.0f && timePerFrame <= 1.0f),
		"qvExternalError: Expected timePerFrame to be within range: (0.0f < timePerFrame <= 1.0)");

	mTimePerFrame = timePerFrame;
	mIsLooping = isLooping;
	mIsForward = isForward;
	mCurrentSequence = &*found;

	const size_t frameCount = found->second.GetFrameCount();
	// Forward starts at frame 0, backward at the last frame; an empty sequence gives 0, which
	// ShowFrame reports while leaving the shown frame unchanged.
	mFrameIndex = (true == isForward || 0 == frameCount) ? 0 : frameCount - 1;
	ShowFrame(mFrameIndex);
	mIsPlaying = true;
}

void Quorvel::Graphics::AnimatedSprite::PlayAnimation(const std::string& sequenceName)
{
	// Plays once, forward, at the shared default rate.
	PlayAnimation(sequenceName, false, true, theDefaultTimePerFrame);
}

void Quorvel::Graphics::AnimatedSprite::StopAnimation(void)
{
	mIsPlaying = false;
	// A negative countdown makes the first update after the next PlayAnimation step a frame at
	// once.
	mTimeLeft = -1.0f;
}

bool Quorvel::Graphics::AnimatedSprite::IsAnimationPlaying(const std::string& sequenceName) const
{
	// False once a non-looping sequence has ended, even though its name stays current.
	return true == mIsPlaying && nullptr != mCurrentSequence && mCurrentSequence->first == sequenceName;
}

const std::string& Quorvel::Graphics::AnimatedSprite::GetCurrentAnimationName(void) const
{
	// Empty until a PlayAnimation call has found its sequence; stopping keeps the name.
	return (nullptr == mCurrentSequence) ? EmptyName() : mCurrentSequence->first;
}

void Quorvel::Graphics::AnimatedSprite::SetDefaultFramesPerSecond(int framesPerSecond)
{
	qv_error_if(framesPerSecond <= 0, "qvExternalError: Expected framesPerSecond to be greater than 0.");
	if (framesPerSecond > 0)
	{
		// Divided in double, then stored as float: 60 gives about 0.01667 seconds.
		theDefaultTimePerFrame = static_cast<float>(1.0 / framesPerSecond);
	}
}

float Quorvel::Graphics::AnimatedSprite::GetDefaultTimePerFrame(void)
{
	return theDefaultTimePerFrame;
}

void Quorvel::Graphics::AnimatedSprite::OnUpdate(float deltaTime)
{
	if (false == mIsPlaying)
	{
		return;
	}
	if (nullptr == mCurrentSequence)
	{
		qv_error("qvInternalError: Expected mCurrentSequence to be a valid sequence when playing.");
		return;
	}

	// At most one frame is stepped per call, and the countdown then restarts at mTimePerFrame
	// instead of carrying the overshoot: with 1/30 s per frame and a 0.1 s update, 0.0333 falls to
	// -0.0667, one frame advances and the countdown restarts at 0.0333.
	mTimeLeft -= deltaTime;
	if (false == (mTimeLeft < 0.0f))
	{
		return;
	}

	const size_t frameCount = mCurrentSequence->second.GetFrameCount();
	if (0 == frameCount)
	{ //A sequence without frames has nothing to step through: report it once and stop.
		// Called only for its report; with no frames every index is out of range.
		IsFrameIndexInRange(mFrameIndex, frameCount);
		mIsPlaying = false;
		return;
	}

	if (true == mIsForward)
	{
		// At the last frame a looping sequence wraps to 0; otherwise playing stops on that frame,
		// which is shown again below.
		if (mFrameIndex + 1 < frameCount)
		{
			++mFrameIndex;
		}
		else if (true == mIsLooping)
		{
			mFrameIndex = 0;
		}
		else
		{
			mIsPlaying = false;
		}
	}
	else
	{
		// Backward mirrors this, wrapping from frame 0 to the last frame.
		if (mFrameIndex > 0)
		{
			--mFrameIndex;
		}
		else if (true == mIsLooping)
		{
			mFrameIndex = frameCount - 1;
		}
		else
		{
			mIsPlaying = false;
		}
	}

	ShowFrame(mFrameIndex);
	// Set even when playing has just stopped, so a later PlayAnimation waits one full frame time
	// before its first step.
	mTimeLeft = mTimePerFrame;
}

// Needs mCurrentSequence set; both callers reach here only after it is.
void Quorvel::Graphics::AnimatedSprite::ShowFrame(const size_t& frameIndex)
{
	//An empty sequence is reported and leaves the shown frame as it is.
	if (true == IsFrameIndexInRange(frameIndex, mCurrentSequence->second.GetFrameCount()))
	{
		SetSpriteFrame(mCurrentSequence->second.GetFrame(frameIndex));
	}
}
