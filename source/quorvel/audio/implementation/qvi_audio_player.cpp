#include "quorvel/audio/implementation/qvi_audio_player.h"
#include "quorvel/audio/implementation/qvi_audio_data.h"
#include "quorvel/audio/implementation/qvi_openal_error_check.h"
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_error.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <AL/al.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace qvImplementation
{
	// The decoder and buffers of one streamed sound; created by the first refill.
	class AudioStream
	{
	public:
		OggVorbis_File mDecoder; //open while mIsOpen, closed with ov_clear.
		bool mIsOpen = false;
		std::vector<unsigned char> mScratch;
		uint32_t mFramesPerBuffer = 0;
		uint32_t mBytesPerBuffer = 0;
		ALuint mBuffers[2] = { 0, 0 };
		uint32_t mNextBuffer = 0;
		// Frame of the next sample the decoder returns. Counted here because the decoder's own offset only
		// moves in whole Vorbis blocks, which would put loop ends up to a block early.
		uint32_t mPosition = 0;
	};
}

namespace
{
	uint32_t theMillisecondsPerStep = 10;
	const uint32_t theMaximumReadAttempts = 5;

	uint32_t BytesPerSample(const qvImplementation::AudioData& audioData)
	{
		return (8 == audioData.GetBitsPerSample()) ? 1 : 2;
	}
}

qvImplementation::AudioPlayer::AudioPlayer(uint32_t channel) :
	mAudioData(),
	mStream(),
	mChannel(channel),
	mSource(0),
	mFadeDuration(0),
	mFadeRemaining(0),
	mTargetVolume(1.0f),
	mStartVolume(1.0f),
	mCurrentVolume(1.0f),
	mLoopStart(0),
	mLoopEnd(0),
	mIsMusic(false),
	mIsLooping(false)
{
	alGenSources(1, &mSource);
	qvi_check_openal_error();

	// Every sound sits just above the listener and moves with it.
	alSourcei(mSource, AL_SOURCE_RELATIVE, 1);
	qvi_check_openal_error();
	alSourcei(mSource, AL_ROLLOFF_FACTOR, 1);
	qvi_check_openal_error();
	alSourcef(mSource, AL_REFERENCE_DISTANCE, 100.0f);
	qvi_check_openal_error();
	alSourcef(mSource, AL_MAX_DISTANCE, 110.0f);
	qvi_check_openal_error();
	alSourcef(mSource, AL_PITCH, 1.0f);
	qvi_check_openal_error();
	alSourcef(mSource, AL_GAIN, GetMasterVolume());
	qvi_check_openal_error();
	alSource3f(mSource, AL_POSITION, 0.0f, 0.1f, 0.0f);
	qvi_check_openal_error();
	alSource3f(mSource, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
	qvi_check_openal_error();
}

qvImplementation::AudioPlayer::~AudioPlayer(void)
{
	// The source goes first: buffers still queued on a source cannot be deleted.
	alDeleteSources(1, &mSource);
	qvi_check_openal_error();

	if (nullptr != mStream)
	{
		alDeleteBuffers(2, mStream->mBuffers);
		qvi_check_openal_error();
		if (true == mStream->mIsOpen)
		{
			ov_clear(&mStream->mDecoder);
		}
	}
	mStream.reset();
	mAudioData.reset();
}

void qvImplementation::AudioPlayer::PlayAudio(std::shared_ptr<AudioData> audioData, bool isLooping)
{
	qv_error_if(nullptr != mAudioData, "qvInternalError: This player already has valid audio data.");

	mAudioData = audioData;
	alSourceRewind(mSource);
	qvi_check_openal_error();
	alSourcei(mSource, AL_BUFFER, 0);
	qvi_check_openal_error();

	mIsLooping = isLooping;
	if (nullptr == mAudioData)
	{
		return;
	}

	if (0 != mAudioData->GetBuffer())
	{
		ALuint buffer = mAudioData->GetBuffer();
		alSourceQueueBuffers(mSource, 1, &buffer);
		qvi_check_openal_error();
	}
	else
	{
		QueueNextBuffer();
	}

	Play(isLooping);
}

void qvImplementation::AudioPlayer::Play(bool isLooping)
{
	mIsLooping = isLooping;

	// A sound released by Stop has nothing left to play; the next update drops the player.
	if (nullptr == mAudioData)
	{
		return;
	}

	// Streams loop through their refill, never through OpenAL.
	const bool isStreaming = (0 == mAudioData->GetBuffer());
	alSourcei(mSource, AL_LOOPING, (true == isLooping && false == isStreaming) ? 1 : 0);
	qvi_check_openal_error();
	alSourcePlay(mSource);
	qvi_check_openal_error();
}

void qvImplementation::AudioPlayer::Pause(void)
{
	alSourcePause(mSource);
	qvi_check_openal_error();
}

void qvImplementation::AudioPlayer::Stop(void)
{
	alSourceStop(mSource);
	qvi_check_openal_error();

	// Stopping twice (or after a one-shot released its buffer) finds nothing to unqueue.
	ALint processed = 0;
	alGetSourcei(mSource, AL_BUFFERS_PROCESSED, &processed);
	qvi_check_openal_error();
	if (processed > 0)
	{
		ALuint buffer = 0;
		alSourceUnqueueBuffers(mSource, 1, &buffer);
		qvi_check_openal_error();
	}
	mAudioData.reset();
}

void qvImplementation::AudioPlayer::StopLooping(void)
{
	alSourcei(mSource, AL_LOOPING, 0);
	qvi_check_openal_error();
	mIsLooping = false;
}

float qvImplementation::AudioPlayer::GetPitch(void) const
{
	ALfloat pitch = 1.0f;
	alGetSourcef(mSource, AL_PITCH, &pitch);
	qvi_check_openal_error();
	return pitch;
}

void qvImplementation::AudioPlayer::SetPitch(float pitch)
{
	if (false == (pitch >= 0.0f))
	{
		// OpenAL would refuse it too; the player keeps its pitch.
		qv_error("qvExternalError: Expected pitch to remain a positive value.");
		return;
	}
	alSourcef(mSource, AL_PITCH, pitch);
	qvi_check_openal_error();
}

float qvImplementation::AudioPlayer::GetSourceVolume(void) const
{
	ALfloat gain = 0.0f;
	alGetSourcef(mSource, AL_GAIN, &gain);
	qvi_check_openal_error();
	return gain / GetMasterVolume();
}

void qvImplementation::AudioPlayer::SetVolume(float volume)
{
	if (false == (volume >= 0.0f && volume <= 1.0f))
	{
		// The player keeps its volume rather than passing a gain OpenAL may refuse.
		qv_error("qvExternalError: Expected volume to remain within range: (0.0f <= volume <= 1.0f).");
		return;
	}
	alSourcef(mSource, AL_GAIN, GetMasterVolume() * volume);
	qvi_check_openal_error();

	mFadeDuration = 0;
	mFadeRemaining = 0;
	mTargetVolume = volume;
	mStartVolume = volume;
	mCurrentVolume = volume;
}

void qvImplementation::AudioPlayer::FadeVolume(const Quorvel::Game::GameTimer& duration, float targetVolume)
{
	mFadeDuration = duration.GetMilliseconds();
	mFadeRemaining = duration.GetMilliseconds();
	mTargetVolume = targetVolume;
	mStartVolume = mCurrentVolume;
}

void qvImplementation::AudioPlayer::SetLoopPoints(unsigned int loopStart, unsigned int loopEnd)
{
	mLoopStart = loopStart;
	mLoopEnd = loopEnd;
}

bool qvImplementation::AudioPlayer::IsComplete(void) const
{
	ALint state = 0;
	ALint queued = 0;
	alGetSourcei(mSource, AL_SOURCE_STATE, &state);
	alGetSourcei(mSource, AL_BUFFERS_QUEUED, &queued);
	qvi_check_openal_error();

	if (AL_STOPPED == state)
	{
		return true;
	}
	if (queued > 0)
	{
		return false;
	}
	return false == mIsLooping;
}

void qvImplementation::AudioPlayer::Update(void)
{
	if (0 != mFadeDuration)
	{
		if (mFadeRemaining <= theMillisecondsPerStep)
		{
			SetVolume(mTargetVolume);
		}
		else
		{
			mFadeRemaining -= theMillisecondsPerStep;
			const double remainingRatio = (mFadeRemaining / 1000.0) / (mFadeDuration / 1000.0);
			mCurrentVolume = static_cast<float>((mTargetVolume - mStartVolume) * (1.0 - remainingRatio) + mStartVolume);
			qv_error_if(mCurrentVolume < 0.0f || mCurrentVolume > 1.0f, "qvInternalError: Expected volume to remain within range: (0.0f <= volume <= 1.0f).");
			alSourcef(mSource, AL_GAIN, GetMasterVolume() * mCurrentVolume);
			qvi_check_openal_error();
		}
	}

	ALint processed = 0;
	alGetSourcei(mSource, AL_BUFFERS_PROCESSED, &processed);
	qvi_check_openal_error();
	if (processed < 1)
	{
		return;
	}

	for (ALint index = 0; index < processed; ++index)
	{
		if (nullptr != mAudioData && 0 == mAudioData->GetBuffer())
		{
			ALuint buffer = 0;
			alSourceUnqueueBuffers(mSource, 1, &buffer);
			qvi_check_openal_error();
			qv_error_if(nullptr == mStream || buffer != mStream->mBuffers[mStream->mNextBuffer],
				"qvInternalError: Buffers out of sync, modifying buffer that is being processed.");
			QueueNextBuffer();
		}
		else if (false == mIsLooping)
		{
			ALuint buffer = 0;
			alSourceUnqueueBuffers(mSource, 1, &buffer);
			qvi_check_openal_error();
			mAudioData.reset();
		}
	}

	if (processed > 1)
	{
		Quorvel::Core::Debug::Log("qvInternalWarning: Both buffers removed on same update.\n");

		// The stream ran dry before this refill: start it again.
		ALint state = 0;
		alGetSourcei(mSource, AL_SOURCE_STATE, &state);
		if (AL_STOPPED == state)
		{
			alSourcePlay(mSource);
			qvi_check_openal_error();
		}
	}
}

float qvImplementation::AudioPlayer::GetMasterVolume(void) const
{
	return (true == mIsMusic) ? Quorvel::Audio::theAudioManager.GetMusicVolume() : Quorvel::Audio::theAudioManager.GetEffectVolume();
}

size_t qvImplementation::AudioPlayer::ComputeMemoryUsage(void) const
{
	if (nullptr == mStream)
	{
		return 64;
	}
	// The scratch and the two OpenAL buffers each hold one buffer's bytes.
	return 112 + 3 * static_cast<size_t>(mStream->mBytesPerBuffer);
}

void qvImplementation::AudioPlayer::SetMillisecondsPerStep(uint32_t millisecondsPerStep)
{
	theMillisecondsPerStep = millisecondsPerStep;
}

uint32_t qvImplementation::AudioPlayer::GetMillisecondsPerStep(void)
{
	return theMillisecondsPerStep;
}

void qvImplementation::AudioPlayer::QueueNextBuffer(void)
{
	qv_error_if(nullptr == mAudioData, "qvInternalError: Expected valid AudioData in this AudioPlayer.");
	if (nullptr == mAudioData)
	{
		return;
	}
	qv_error_if(0 != mAudioData->GetBuffer(), "qvInternalError: Expected AudioData to be for a streaming audio.");
	if (0 != mAudioData->GetBuffer())
	{
		return;
	}

	if (nullptr == mStream)
	{
		mStream.reset(new AudioStream());
		// Data whose load was refused (its report made) plays nothing: its claimed rate and channels must not
		// size the buffers.
		const bool isPlayable = (0 != mAudioData->GetFormat() && true == AudioData::IsPlayableFrequency(mAudioData->GetFrequency()));
		mStream->mIsOpen = (true == isPlayable && 0 == ov_fopen(mAudioData->GetFilepath().c_str(), &mStream->mDecoder));
		// A file that went away after its table loaded plays as silence instead of crashing the decoder.
		qv_error_if(true == isPlayable && false == mStream->mIsOpen,
			"qvError: Was unable to initialize audio file for streaming, is the file ogg format \"%s\".", mAudioData->GetFilepath().c_str());
		if (false == isPlayable)
		{
			return;
		}

		mStream->mFramesPerBuffer = mAudioData->GetFrequency() / 2;
		mStream->mBytesPerBuffer = mStream->mFramesPerBuffer * mAudioData->GetChannels() * BytesPerSample(*mAudioData);
		mStream->mScratch.assign(mStream->mBytesPerBuffer, 0);
		mStream->mNextBuffer = 0;
		mStream->mPosition = 0;
		alGenBuffers(2, mStream->mBuffers);
		qvi_check_openal_error();

		QueueNextBuffer();
	}
	else if (0 == mStream->mBuffers[0])
	{
		return;
	}

	const uint32_t bytes = ReadStream(mStream->mFramesPerBuffer);
	const ALuint buffer = mStream->mBuffers[mStream->mNextBuffer];
	alBufferData(buffer, mAudioData->GetFormat(), mStream->mScratch.data(), static_cast<ALsizei>(bytes),
		static_cast<ALsizei>(mAudioData->GetFrequency()));
	qvi_check_openal_error();
	alSourceQueueBuffers(mSource, 1, &buffer);
	qvi_check_openal_error();

	mStream->mNextBuffer = 1 - mStream->mNextBuffer;
	std::fill(mStream->mScratch.begin(), mStream->mScratch.end(), 0);
}

uint32_t qvImplementation::AudioPlayer::ReadStream(uint32_t framesWanted)
{
	if (false == mStream->mIsOpen)
	{
		return 0;
	}

	const uint32_t channels = mAudioData->GetChannels();
	const uint32_t bytesPerSample = BytesPerSample(*mAudioData);
	for (uint32_t attemptsLeft = theMaximumReadAttempts; true; --attemptsLeft)
	{
		if (0 == framesWanted)
		{
			return 0;
		}
		if (0 == attemptsLeft)
		{
			qv_error("qvInternalError: Streaming Audio, perhaps buffer size is too large?");
			return 0;
		}

		uint32_t framesToRead = framesWanted;
		bool isReachingLoopEnd = false;
		if (true == mIsLooping && mLoopStart != mLoopEnd)
		{
			const uint32_t position = mStream->mPosition;
			if (position < mLoopEnd && framesWanted >= mLoopEnd - position)
			{
				framesToRead = mLoopEnd - position;
				isReachingLoopEnd = true;
			}
		}

		const uint32_t framesRead = DecodeFrames(framesToRead);
		if (0 == framesRead)
		{
			if (false == mIsLooping)
			{
				return 0;
			}
			SeekToLoopStart();
			continue;
		}

		mStream->mPosition += framesRead;
		if (true == mIsLooping && (framesRead < framesWanted || true == isReachingLoopEnd))
		{
			SeekToLoopStart();
		}
		return channels * framesRead * bytesPerSample;
	}
}

uint32_t qvImplementation::AudioPlayer::DecodeFrames(uint32_t frameCount)
{
	// The decoder hands out at most one packet's samples per call: the scratch is filled by as many calls as it
	// takes, up to the end of the file. A chained file whose later part changes the format ends there.
	const uint32_t frameSize = mAudioData->GetChannels() * BytesPerSample(*mAudioData);
	const uint32_t bytesWanted = std::min(frameCount, mStream->mFramesPerBuffer) * frameSize;
	char* const scratch = reinterpret_cast<char*>(mStream->mScratch.data());
	uint32_t bytesRead = 0;
	while (bytesRead < bytesWanted)
	{
		int section = 0;
		const long bytes = ov_read(&mStream->mDecoder, scratch + bytesRead, static_cast<int>(bytesWanted - bytesRead), 0, 2, 1, &section);
		if (OV_HOLE == bytes)
		{
			continue; //a gap in the data: decoding goes on after it.
		}
		if (bytes <= 0)
		{
			break;
		}

		const vorbis_info* const information = ov_info(&mStream->mDecoder, section);
		if (nullptr == information || static_cast<long>(mAudioData->GetChannels()) != information->channels ||
			static_cast<long>(mAudioData->GetFrequency()) != information->rate)
		{
			break;
		}
		bytesRead += static_cast<uint32_t>(bytes);
	}
	return bytesRead / frameSize;
}

void qvImplementation::AudioPlayer::SeekToLoopStart(void)
{
	const uint32_t target = (mLoopStart != mLoopEnd) ? mLoopStart : 0;
	if (0 == ov_pcm_seek(&mStream->mDecoder, target))
	{
		mStream->mPosition = target;
	}
	else
	{ //A loop start past the end of the file: the decoder stays where it could go.
		const ogg_int64_t offset = ov_pcm_tell(&mStream->mDecoder);
		mStream->mPosition = (offset < 0) ? 0 : static_cast<uint32_t>(std::min<ogg_int64_t>(offset, 0xFFFFFFFF));
	}
}
