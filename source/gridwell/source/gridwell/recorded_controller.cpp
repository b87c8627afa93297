/*
 * Records a controller's inputs frame by frame and replays them as a controller. RecordFrame
 * appends to a recording list. SaveRecording writes that list as little-endian bytes: a version
 * byte, a 32-bit frame count, then per frame the 32-bit buttons, 16-bit steering and four channel
 * bytes. LoadRecording fills a separate playback list, which OnUpdate consumes one frame per call
 * into the inherited input state. The two lists never share frames, so a loaded file is not saved
 * back unless its frames are recorded again.
 */
#include "gridwell/recorded_controller.h"

#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_file_replace.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace
{
	const uint8_t kRecordingVersion = 1;
	// One version byte plus the four-byte frame count.
	const size_t kHeaderSize = 5;
	const size_t kKeyFrameSize = sizeof(Gridwell::Controllers::RecordedKeyFrame);

	// Assembles four bytes starting at offset, lowest first. Casting each char through uint8_t
	// stops sign extension, so bytes 0x01 0x02 0x00 0x00 give 513. The caller must keep offset + 3
	// in range.
	uint32_t ReadUint32(const std::string& bytes, size_t offset)
	{
		return static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset])) |
			(static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + 1])) << 8) |
			(static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + 2])) << 16) |
			(static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + 3])) << 24);
	}

	// Writes the lowest byte first, the order ReadUint32 reads.
	void AppendUint32(std::string& bytes, uint32_t value)
	{
		for (int shift = 0; shift < 32; shift += 8)
		{
			bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
		}
	}
}

Gridwell::Controllers::RecordedController::RecordedController(void) :
	RacecarControllerInterface(),
	mRecordedKeyFrames(),
	mPlaybackKeyFrames(),
	mPlaybackIndex(0)
{
}

// A failed load is only logged, leaving the playback list empty, so OnUpdate gives idle inputs.
Gridwell::Controllers::RecordedController::RecordedController(const std::string& path) :
	RecordedController()
{
	LoadRecording(path);
}

Gridwell::Controllers::RecordedController::~RecordedController(void)
{
}

void Gridwell::Controllers::RecordedController::RecordFrame(const RacecarControllerInterface& controller)
{
	RecordedKeyFrame keyFrame;
	keyFrame.mButtons = controller.GetButtons();
	keyFrame.mSteering = controller.GetSteeringValue();
	// Channels 0 and 1 are stored as throttle and brake; LoadRecording and OnUpdate map them back
	// to the same channels.
	keyFrame.mThrottle = controller.GetAnalogChannelValue(0);
	keyFrame.mBrake = controller.GetAnalogChannelValue(1);
	keyFrame.mChannel2 = controller.GetAnalogChannelValue(2);
	keyFrame.mChannel3 = controller.GetAnalogChannelValue(3);
	mRecordedKeyFrames.push_back(keyFrame);
}

void Gridwell::Controllers::RecordedController::ClearRecording(void)
{
	mRecordedKeyFrames.clear();
}

void Gridwell::Controllers::RecordedController::ClearPlayback(void)
{
	mPlaybackKeyFrames.clear();
	mPlaybackIndex = 0;
}

void Gridwell::Controllers::RecordedController::OnUpdate(void)
{
	// Past the end, or with nothing loaded, the outputs are set to fixed idle values on every call
	// instead of repeating the last frame.
	if (mPlaybackIndex >= mPlaybackKeyFrames.size())
	{
		mSteering = 32767;
		for (uint8_t& channel : mAnalogChannels)
		{
			channel = 0;
		}
		mButtons = 0;
		return;
	}

	const RecordedKeyFrame& keyFrame = mPlaybackKeyFrames[static_cast<size_t>(mPlaybackIndex)];
	mSteering = keyFrame.mSteering;
	mAnalogChannels[0] = keyFrame.mThrottle;
	mAnalogChannels[1] = keyFrame.mBrake;
	mAnalogChannels[2] = keyFrame.mChannel2;
	mAnalogChannels[3] = keyFrame.mChannel3;
	mButtons = keyFrame.mButtons;
	// Advances one frame per update, so playback runs at the rate OnUpdate is called.
	++mPlaybackIndex;
}

bool Gridwell::Controllers::RecordedController::SaveRecording(const std::string& path) const
{
	if (true == mRecordedKeyFrames.empty())
	{
		Quorvel::Core::Debug::Log("Failed to save file: \"%s\"\n\tbecause: \"There is no recorded data.\"\n", path.c_str());
		return false;
	}

	std::string bytes;
	// Reserves the header size plus kKeyFrameSize bytes per frame.
	bytes.reserve(kHeaderSize + kKeyFrameSize * mRecordedKeyFrames.size());
	bytes.push_back(static_cast<char>(kRecordingVersion));
	AppendUint32(bytes, static_cast<uint32_t>(mRecordedKeyFrames.size()));
	for (const RecordedKeyFrame& keyFrame : mRecordedKeyFrames)
	{
		AppendUint32(bytes, keyFrame.mButtons);
		bytes.push_back(static_cast<char>(keyFrame.mSteering & 0xFF));
		bytes.push_back(static_cast<char>((keyFrame.mSteering >> 8) & 0xFF));
		bytes.push_back(static_cast<char>(keyFrame.mThrottle));
		bytes.push_back(static_cast<char>(keyFrame.mBrake));
		bytes.push_back(static_cast<char>(keyFrame.mChannel2));
		bytes.push_back(static_cast<char>(keyFrame.mChannel3));
	}

	// Cleared so that a value left by an earlier call is not reported as the cause.
	errno = 0;
	// Any result other than Replaced counts as a failure to save.
	if (Quorvel::Core::FileReplaceResult::Replaced != Quorvel::Core::ReplaceFileContents(path, bytes))
	{
		const char* const reason = (0 != errno) ? strerror(errno) : "The file could not be written.";
		Quorvel::Core::Debug::Log("Failed to save file: \"%s\"\n\tbecause: \"%s\"\n", path.c_str(), reason);
		return false;
	}

	Quorvel::Core::Debug::Log("Saved RecordedControllerData: \"%s\"\n\tkeyFrames: %d\n", path.c_str(),
		static_cast<int>(mRecordedKeyFrames.size()));
	return true;
}

bool Gridwell::Controllers::RecordedController::LoadRecording(const std::string& path)
{
	// Cleared so that only a failure from this open is reported.
	errno = 0;
	std::ifstream file(path, std::ios::binary);
	if (false == file.is_open())
	{
		const char* const reason = (0 != errno) ? strerror(errno) : "The file could not be opened.";
		Quorvel::Core::Debug::Log("Failed to load file: \"%s\"\n\tbecause: \"%s\"\n", path.c_str(), reason);
		return false;
	}

	const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	// bad() flags a read error; reaching the end of the file only sets eof and fail, which are
	// expected after reading everything.
	if (true == file.bad())
	{
		Quorvel::Core::Debug::Log("Failed to load file: \"%s\"\n\tbecause: \"%s\"\n", path.c_str(), "The file could not be read.");
		return false;
	}

	if (true == bytes.empty())
	{
		Quorvel::Core::Debug::Log("Failed to load file: \"%s\"\n\tbecause: \"%s\"\n", path.c_str(), "The file is empty.");
		return false;
	}

	// The empty check above guarantees that byte 0 exists.
	if (kRecordingVersion != static_cast<uint8_t>(bytes[0]))
	{
		Quorvel::Core::Debug::Log("Failed to load file: \"%s\"\n\tbecause: \"version mismatch expected: %d\n", path.c_str(),
			static_cast<int>(kRecordingVersion));
		return false;
	}

	// The count is checked against the bytes the file holds: a short or lying file loads nothing.
	if (bytes.size() < kHeaderSize)
	{
		Quorvel::Core::Debug::Log("Failed to load file: \"%s\"\n\tbecause: \"%s\"\n", path.c_str(), "The key-frame count is missing.");
		return false;
	}
	const uint32_t keyFrameCount = ReadUint32(bytes, 1);
	// Widened to 64 bits so a huge count cannot wrap the product. Bytes after the counted frames
	// are ignored.
	if (static_cast<uint64_t>(keyFrameCount) * kKeyFrameSize > bytes.size() - kHeaderSize)
	{
		Quorvel::Core::Debug::Log("Failed to load file: \"%s\"\n\tbecause: \"%s\"\n", path.c_str(),
			"The key-frame count is beyond the end of the file.");
		return false;
	}

	// Parsed into a local list and swapped in only once complete, so any failure above leaves the
	// previous playback and its index untouched.
	std::vector<RecordedKeyFrame> keyFrames(keyFrameCount);
	for (size_t index = 0; index < keyFrames.size(); ++index)
	{
		const size_t offset = kHeaderSize + index * kKeyFrameSize;
		RecordedKeyFrame& keyFrame = keyFrames[index];
		keyFrame.mButtons = ReadUint32(bytes, offset);
		keyFrame.mSteering = static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset + 4]) |
			(static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset + 5])) << 8));
		keyFrame.mThrottle = static_cast<uint8_t>(bytes[offset + 6]);
		keyFrame.mBrake = static_cast<uint8_t>(bytes[offset + 7]);
		keyFrame.mChannel2 = static_cast<uint8_t>(bytes[offset + 8]);
		keyFrame.mChannel3 = static_cast<uint8_t>(bytes[offset + 9]);
	}

	mPlaybackKeyFrames.swap(keyFrames);
	mPlaybackIndex = 0;
	Quorvel::Core::Debug::Log("Loaded RecordedControllerData: \"%s\"\n\tkeyFrames: %d\n", path.c_str(),
		static_cast<int>(keyFrameCount));
	return true;
}
