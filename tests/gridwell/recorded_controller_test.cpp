/*
 * Checks RecordedController's record, save, load and replay cycle. A scripted controller is set to
 * three fixed states, each recorded as a key frame, and the recording is saved to a binary file
 * whose size and bytes are checked. Replaying that file must match the source's own buttons and
 * channel values step by step, fall back to a rest state once it runs out, and restart on request.
 * Saving with nothing recorded or into a missing directory fails. Malformed files fail to load and
 * keep the playback already loaded.
 */
#include "gridwell/programatic_racecar_controller.h"
#include "gridwell/recorded_controller.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

using Gridwell::Controllers::RecordedController;
using Gridwell::Controllers::RecordedKeyFrame;

static_assert(std::is_standard_layout<RecordedKeyFrame>::value, "a key frame is a plain record");

namespace
{
	// One controller step: the button bits and the five values that Set writes.
	struct ControllerState
	{
		uint32_t buttons;
		float steering;
		float throttle;
		float brake;
		float channel2;
		float channel3;
	};

	// Three steps of a controller whose owner writes every channel; the buttons go 1, 1|4, 4.
	const ControllerState kSteps[3] = {
		{ 0x1, -1.0f, 1.0f, 0.0f, 0.5f, 0.0f },
		{ 0x5, 1.0f, 0.5f, 0.25f, 0.0f, 1.0f },
		{ 0x4, 0.0f, 0.0f, 1.0f, 1.0f, 0.5f },
	};

	// OnUpdate does nothing, so this controller's values come only from Set.
	class ScriptedController : public Gridwell::RacecarControllerInterface
	{
	public:
		void Set(const ControllerState& state)
		{
			mButtons = state.buttons;
			SetSteering(state.steering);
			SetThrottle(state.throttle);
			SetBrake(state.brake);
			SetAnalogChannel2(state.channel2);
			SetAnalogChannel3(state.channel3);
		}

	protected:
		void OnUpdate(void) override {}
	};

	// Records the three steps in order, saves them, and returns the file's bytes for callers to
	// inspect or alter.
	std::string RecordThreeSteps(const std::string& path, ScriptedController& source)
	{
		RecordedController recorder;
		for (const ControllerState& state : kSteps)
		{
			source.Set(state);
			recorder.RecordFrame(source);
		}
		EXPECT_TRUE(recorder.SaveRecording(path));
		return TestSupport::ReadWholeFile(path);
	}
}

TEST(RecordedControllerTest, ThreeStepsSaveAsThirtyFiveBytesAndReplayThenRest)
{
	TestSupport::ScopedTemporaryDirectory directory;
	const std::string path = directory.GetPath() + "three.rcd";
	ScriptedController source;
	const std::string bytes = RecordThreeSteps(path, source);
	// Five header bytes plus three key frames of 10 bytes each: 5 + 3 × 10 = 35.
	ASSERT_EQ(35u, bytes.size());
	EXPECT_EQ(std::string("\x01\x03\x00\x00\x00", 5), bytes.substr(0, 5));
	// The first key frame: buttons 1, steering 0 (full left), throttle 255, brake 0, channel 2 127, channel 3 0.
	EXPECT_EQ(std::string("\x01\x00\x00\x00\x00\x00\xFF\x00\x7F\x00", 10), bytes.substr(5, 10));
	// The second: buttons 5, steering 65535, throttle 127, brake 63, channel 2 0, channel 3 255.
	EXPECT_EQ(std::string("\x05\x00\x00\x00\xFF\xFF\x7F\x3F\x00\xFF", 10), bytes.substr(15, 10));
	EXPECT_FALSE(TestSupport::FileExists(path + ".tmp")) << "the temporary file was renamed over the target";

	// Constructed from a path, the controller loads that recording for playback.
	RecordedController replay(path);
	ASSERT_EQ(3u, replay.GetPlaybackKeyFrames().size());
	// The source is set to the same step so that its own conversion of each value can be compared
	// with what the replay decoded.
	for (const ControllerState& state : kSteps)
	{
		source.Set(state);
		EXPECT_FALSE(replay.IsPlaybackFinished());
		replay.UpdateController();
		EXPECT_EQ(source.GetButtons(), replay.GetButtons());
		EXPECT_EQ(source.GetSteeringValue(), replay.GetSteeringValue());
		for (size_t channel = 0; channel < 4; ++channel)
		{
			EXPECT_EQ(source.GetAnalogChannelValue(channel), replay.GetAnalogChannelValue(channel)) << "channel " << channel;
		}
	}
	// After the third step, the previous buttons are the second step's 0x5, whose bit 0 is gone
	// from the current 0x4.
	EXPECT_EQ(0x1u, replay.GetPreviousButtons() & 0x1u) << "button 0 was down the step before: released now, as recorded";
	EXPECT_TRUE(replay.IsPlaybackFinished());

	// A fourth update has no key frame left.
	replay.UpdateController();
	EXPECT_EQ(32767, replay.GetSteeringValue()) << "the rest state once the playback has run out";
	EXPECT_EQ(0u, replay.GetButtons());
	for (size_t channel = 0; channel < 4; ++channel)
	{
		EXPECT_EQ(0, replay.GetAnalogChannelValue(channel));
	}

	// Restarting rewinds to the first key frame, whose steering was saved as 0.
	replay.RestartPlayback();
	replay.UpdateController();
	EXPECT_EQ(0u, replay.GetSteeringValue()) << "restarted from the first key frame";
	replay.ClearPlayback();
	EXPECT_TRUE(replay.IsPlaybackFinished());
}

TEST(RecordedControllerTest, SavingNothingOrNowhereFailsWithoutAFile)
{
	TestSupport::ScopedTemporaryDirectory directory;
	RecordedController controller;
	// With nothing recorded, the save fails and leaves no file behind.
	EXPECT_FALSE(controller.SaveRecording(directory.GetPath() + "empty.rcd"));
	EXPECT_FALSE(TestSupport::FileExists(directory.GetPath() + "empty.rcd"));

	ScriptedController source;
	controller.RecordFrame(source);
	// One recorded frame still fails to save into a directory that does not exist.
	EXPECT_FALSE(controller.SaveRecording(directory.GetPath() + "no/such/directory.rcd"));
	controller.ClearRecording();
	EXPECT_TRUE(controller.GetRecordedKeyFrames().empty());
}

TEST(RecordedControllerTest, HostileFilesLoadNothingAndKeepThePlaybackTable)
{
	TestSupport::ScopedTemporaryDirectory directory;
	const std::string good = directory.GetPath() + "good.rcd";
	ScriptedController source;
	const std::string bytes = RecordThreeSteps(good, source);

	// Each file is loaded into a controller already playing the good recording, which must keep
	// its three key frames. The cases are: an empty file, a changed first byte, a header cut
	// short, a count beyond the bytes present, and 30 = 5 + 2 × 10 + 5 bytes that stop halfway
	// through the third frame.
	const struct
	{
		const char* name;
		std::string contents;
	} hostile[] = {
		{ "empty", std::string() },
		{ "version 2", std::string("\x02", 1) + bytes.substr(1) },
		{ "version 0", std::string("\x00", 1) + bytes.substr(1) },
		{ "no count", std::string("\x01\x03\x00", 3) },
		{ "count beyond the bytes", std::string("\x01\x04\x00\x00\x00", 5) + bytes.substr(5) },
		{ "huge count", std::string("\x01\xFF\xFF\xFF\xFF", 5) + bytes.substr(5) },
		{ "half a key frame", bytes.substr(0, 30) },
	};
	for (const auto& entry : hostile)
	{
		RecordedController controller(good);
		const std::string path = directory.GetPath() + "hostile.rcd";
		TestSupport::WriteWholeFile(path, entry.contents);
		EXPECT_FALSE(controller.LoadRecording(path)) << entry.name;
		EXPECT_EQ(3u, controller.GetPlaybackKeyFrames().size()) << entry.name << ": the previous playback stays";
	}

	RecordedController controller;
	// A missing file fails to load as well.
	EXPECT_FALSE(controller.LoadRecording(directory.GetPath() + "missing.rcd"));
	const std::string longer = directory.GetPath() + "longer.rcd";
	TestSupport::WriteWholeFile(longer, bytes + "trailing");
	EXPECT_TRUE(controller.LoadRecording(longer)) << "bytes after the key frames are not read";
	EXPECT_EQ(3u, controller.GetPlaybackKeyFrames().size());
}
