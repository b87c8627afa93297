/*
 * Tests that a ghost racecar samples a driven car's transforms into compact key frames, writes
 * them to a file, reads them back and replays them by placing its graphic. Recording is
 * StartRecording followed by one RecordFrame per step. SaveGhost, LoadGhost and
 * LoadGhostFromMemory move key frames between the recorded and playback lists. Replay is
 * RestartPlayback followed by one UpdatePlayback per step. A ghost file is a 4-byte count followed
 * by 18 bytes per key frame, and GhostBytes fakes that layout with zeroed frames to build
 * malformed and boundary inputs.
 */
#include "gridwell/ghost_racecar.h"
#include "quorvel/core/qv_debug.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using Gridwell::GhostRacecar;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	// Resolved from the source directory, so the path stays valid whatever directory a test works
	// in.
	const std::string kGhostMesh = TestSupport::SourceDirectory() + "/tests/pyl/fixtures/meshes/triangle.msh";

	// Debug log lines go to a file while the capture lives, so a test can read what was logged.
	class LogCapture
	{
	public:
		// Opening the log in the constructor and closing it in the destructor limits the capture
		// to the object's scope.
		explicit LogCapture(const std::string& path) :
			mPath(path) { Quorvel::Core::Debug::OpenLogFile(path); }
		~LogCapture(void) { Quorvel::Core::Debug::CloseLogFile(); }
		// Rereads the whole file on each call, so it sees everything logged up to that point.
		std::string Text(void) const { return TestSupport::ReadWholeFile(mPath); }

	private:
		std::string mPath;
	};

	// The orientation of a ghost key frame: for column vectors R = Ry(heading) Rz(attitude) Rx(bank); the
	// row-vector matrix holds its transpose.
	Matrix4 MakeTransform(float heading, float attitude, float bank, const Vector3& position)
	{
		const float ch = std::cos(heading), sh = std::sin(heading);
		const float ca = std::cos(attitude), sa = std::sin(attitude);
		const float cb = std::cos(bank), sb = std::sin(bank);
		const float ry[3][3] = { { ch, 0, sh }, { 0, 1, 0 }, { -sh, 0, ch } };
		const float rz[3][3] = { { ca, -sa, 0 }, { sa, ca, 0 }, { 0, 0, 1 } };
		const float rx[3][3] = { { 1, 0, 0 }, { 0, cb, -sb }, { 0, sb, cb } };
		float yz[3][3] = {};
		float r[3][3] = {};
		// First yz = Ry·Rz, then r = yz·Rx, so for a column vector bank is applied first and
		// heading last.
		for (int i = 0; i < 3; ++i)
			for (int j = 0; j < 3; ++j)
				for (int k = 0; k < 3; ++k)
					yz[i][j] += ry[i][k] * rz[k][j];
		for (int i = 0; i < 3; ++i)
			for (int j = 0; j < 3; ++j)
				for (int k = 0; k < 3; ++k)
					r[i][j] += yz[i][k] * rx[k][j];
		// Each column of r becomes a row, so row 0 holds the image of the X axis and elements
		// 12-14 hold the translation; the tests read back[0] and back[2] as that axis's x and z.
		return Matrix4(r[0][0], r[1][0], r[2][0], 0.0f, r[0][1], r[1][1], r[2][1], 0.0f, r[0][2], r[1][2], r[2][2], 0.0f,
			position.x, position.y, position.z, 1.0f);
	}

	// The count is copied as 4 raw bytes in host order and followed by frameBytes zero bytes; the
	// count need not match the bytes that follow.
	std::string GhostBytes(uint32_t count, size_t frameBytes)
	{
		std::string bytes(4 + frameBytes, '\0');
		std::memcpy(&bytes[0], &count, 4);
		return bytes;
	}
}

// With an interval argument of 3, key frames land on calls 1, 5 and 9 of 10: the first call
// records, then every fourth.
TEST(GhostRacecarTest, RecordsOneKeyFrameEveryIntervalFromTheFirstCall)
{
	TestSupport::ScopedTemporaryDirectory directory;
	GhostRacecar ghost(kGhostMesh, 3);
	ghost.StartRecording();
	for (int call = 1; call <= 10; ++call)
	{
		ghost.RecordFrame(Matrix4::CreateTranslation(static_cast<float>(call), 0.0f, 0.0f));
	}
	ASSERT_EQ(3u, ghost.GetRecordedKeyFrames().size());
	EXPECT_FLOAT_EQ(1.0f, ghost.GetRecordedKeyFrames()[0].mX);
	EXPECT_FLOAT_EQ(5.0f, ghost.GetRecordedKeyFrames()[1].mX);
	EXPECT_FLOAT_EQ(9.0f, ghost.GetRecordedKeyFrames()[2].mX);

	// A second StartRecording discards what was already recorded.
	ghost.StartRecording();
	EXPECT_TRUE(ghost.GetRecordedKeyFrames().empty());
}

TEST(GhostRacecarTest, AnglesAreStoredAsFractionsOfATurnAndSurviveARoundTrip)
{
	// A quarter turn is 1.5707964 / 6.2831855 × 32767 ≈ 8191.75, which is stored truncated as
	// 8191.
	const GhostRacecar::KeyFrame quarter = GhostRacecar::KeyFrameFromTransform(MakeTransform(1.5707964f, 0.0f, 0.0f, Vector3(1.0f, 2.0f, 3.0f)));
	EXPECT_EQ(8191, quarter.mHeading);
	EXPECT_EQ(0, quarter.mAttitude);
	EXPECT_EQ(0, quarter.mBank);
	EXPECT_FLOAT_EQ(2.0f, quarter.mY);
	const Matrix4 back = GhostRacecar::TransformFromKeyFrame(quarter);
	// The rotated X axis of a quarter turn about Y points along -Z.
	EXPECT_NEAR(-1.0f, back[2], 1e-3f);
	// The heading recovered from the rebuilt matrix is 8191 / 32767 of a turn, about 1.57063, so
	// the tolerance covers the truncation.
	EXPECT_NEAR(std::atan2(-back[2], back[0]), 1.5706f, 1e-4f);

	// The mixed angles include headings near ±π and nonzero attitude and bank; each must survive
	// key frame → matrix → key frame within one unit.
	const float angles[][3] = { { 0.3f, 0.2f, -0.4f }, { -3.0f, 1.2f, 2.9f }, { 2.5f, -1.4f, 0.1f }, { -1.0f, 0.0f, 3.1f } };
	for (const auto& angle : angles)
	{
		const GhostRacecar::KeyFrame first = GhostRacecar::KeyFrameFromTransform(MakeTransform(angle[0], angle[1], angle[2], Vector3()));
		const GhostRacecar::KeyFrame second = GhostRacecar::KeyFrameFromTransform(GhostRacecar::TransformFromKeyFrame(first));
		EXPECT_NEAR(first.mHeading, second.mHeading, 1) << angle[0];
		EXPECT_NEAR(first.mAttitude, second.mAttitude, 1) << angle[1];
		EXPECT_NEAR(first.mBank, second.mBank, 1) << angle[2];
		// Checks the heading encoding against the same truncated formula, with two units allowed
		// for float error.
		EXPECT_NEAR(std::trunc(angle[0] / 6.2831855f * 32767.0f), first.mHeading, 2) << angle[0];
	}
}

TEST(GhostRacecarTest, SavedGhostHasTheCountAndKeyFramesAndLoadsBackTheSame)
{
	TestSupport::ScopedTemporaryDirectory directory;
	GhostRacecar ghost(kGhostMesh, 3);
	ghost.StartRecording();
	for (int call = 0; call < 5; ++call)
	{
		// Five calls at interval 3 keep calls 0 and 4, so the two key frames have z of 0 and -8.
		ghost.RecordFrame(MakeTransform(1.5707964f, 0.0f, 0.0f, Vector3(0.5f, 1.5f, static_cast<float>(-2 * call))));
	}
	ASSERT_EQ(2u, ghost.GetRecordedKeyFrames().size());

	{
		LogCapture log(directory.GetPath() + "log.txt");
		ASSERT_TRUE(ghost.SaveGhost("best.rec"));
		// The success log names the file, then gives the key frame count on a tab-indented second
		// line.
		EXPECT_NE(std::string::npos, log.Text().find("Saved Ghost: \"best.rec\"\n\tkeyFrames: 2\n"));
	}
	const std::string bytes = TestSupport::ReadWholeFile("best.rec");
	// 4 bytes of count plus 2 × 18 bytes of key frames.
	ASSERT_EQ(40u, bytes.size());
	const uint8_t expected[] = {
		2,
		0,
		0,
		0,
		0x00,
		0x00,
		0x00,
		0x3F,
		0x00,
		0x00,
		0xC0,
		0x3F,
		0x00,
		0x00,
		0x00,
		0x00,
		0xFF,
		0x1F,
		0x00,
		0x00,
		0x00,
		0x00,
		0x00,
		0x00,
		0x00,
		0x3F,
		0x00,
		0x00,
		0xC0,
		0x3F,
		0x00,
		0x00,
		0x00,
		0xC1,
		0xFF,
		0x1F,
		0x00,
		0x00,
		0x00,
		0x00,
	};
	EXPECT_EQ(0, std::memcmp(expected, bytes.data(), sizeof(expected)));
	// No temporary file named after the target remains after a successful save.
	EXPECT_FALSE(TestSupport::FileExists("best.rec.tmp"));

	GhostRacecar other(kGhostMesh, 3);
	ASSERT_TRUE(other.LoadGhost("best.rec"));
	ASSERT_EQ(2u, other.GetPlaybackKeyFrames().size());
	for (size_t index = 0; index < 2; ++index)
	{
		// Each loaded key frame must match the recorded one byte for byte.
		EXPECT_EQ(0, std::memcmp(&ghost.GetRecordedKeyFrames()[index], &other.GetPlaybackKeyFrames()[index], sizeof(GhostRacecar::KeyFrame)));
	}
	// Loading alone does not show the ghost; it only becomes visible once playback updates place
	// it.
	EXPECT_FALSE(other.GetGraphic().IsVisible());
}

TEST(GhostRacecarTest, SavingNothingLogsWhyAndWritesNoFile)
{
	TestSupport::ScopedTemporaryDirectory directory;
	GhostRacecar ghost(kGhostMesh, 3);
	LogCapture log(directory.GetPath() + "log.txt");
	// With nothing recorded, the save fails without creating the file or its temporary file, and
	// the log gives the reason.
	EXPECT_FALSE(ghost.SaveGhost("empty.rec"));
	EXPECT_NE(std::string::npos, log.Text().find("Failed to save file: \"empty.rec\"\n\tbecause: \"There is no recorded data.\""));
	EXPECT_FALSE(TestSupport::FileExists("empty.rec"));
	EXPECT_FALSE(TestSupport::FileExists("empty.rec.tmp"));

	// This RecordFrame follows no StartRecording call, and the check below matches only the
	// failure prefix up to the opening quote of the reason.
	ghost.RecordFrame(Matrix4());
	EXPECT_FALSE(ghost.SaveGhost("no_such_directory/ghost.rec"));
	EXPECT_NE(std::string::npos, log.Text().find("Failed to save file: \"no_such_directory/ghost.rec\"\n\tbecause: \""));
}

TEST(GhostRacecarTest, HostileGhostFilesLoadNothing)
{
	TestSupport::ScopedTemporaryDirectory directory;
	struct Case
	{
		const char* name;
		std::string bytes;
	};
	// Each case breaks the layout in one way: a count larger than the frames present, a count at
	// the 32-bit limit, a count of 90001 with all its bytes, fewer than 4 bytes, no bytes, or a
	// partial key frame.
	const Case cases[] = {
		{ "count beyond the bytes", GhostBytes(3, 2 * 18) },
		{ "huge count", GhostBytes(0xFFFFFFFFu, 18) },
		{ "count above the cap with the bytes", GhostBytes(90001, 90001 * 18) },
		{ "short file", std::string("\x01\x00", 2) },
		{ "empty file", std::string() },
		{ "half a key frame", GhostBytes(1, 9) },
	};
	// One ghost is reused across cases, so each failed load must also leave playback empty and
	// keep the graphic hidden after an update.
	GhostRacecar ghost(kGhostMesh, 3);
	for (const Case& hostile : cases)
	{
		TestSupport::WriteWholeFile("hostile.rec", hostile.bytes);
		EXPECT_FALSE(ghost.LoadGhost("hostile.rec")) << hostile.name;
		EXPECT_TRUE(ghost.GetPlaybackKeyFrames().empty()) << hostile.name;
		ghost.UpdatePlayback();
		EXPECT_FALSE(ghost.GetGraphic().IsVisible()) << hostile.name;
	}

	// At the cap, and with trailing bytes after the named frames, the named frames load.
	TestSupport::WriteWholeFile("cap.rec", GhostBytes(90000, 90000 * 18));
	// A count of 90000 is accepted while 90001 is rejected, which puts the cap between them.
	EXPECT_TRUE(ghost.LoadGhost("cap.rec"));
	EXPECT_EQ(90000u, ghost.GetPlaybackKeyFrames().size());
	TestSupport::WriteWholeFile("zero.rec", GhostBytes(0, 0));
	// A zero count is a successful load with nothing to play, and later updates keep the graphic
	// hidden.
	EXPECT_TRUE(ghost.LoadGhost("zero.rec"));
	EXPECT_TRUE(ghost.GetPlaybackKeyFrames().empty());
	for (int call = 0; call < 10; ++call)
	{
		ghost.UpdatePlayback();
		EXPECT_FALSE(ghost.GetGraphic().IsVisible());
	}

	// A file that does not exist fails to load.
	EXPECT_FALSE(ghost.LoadGhost("missing.rec"));
}

TEST(GhostRacecarTest, PlaybackPlacesKeyFramesOnTheIntervalAndInterpolatesBetween)
{
	TestSupport::ScopedTemporaryDirectory directory;
	GhostRacecar recorder(kGhostMesh, 3);
	recorder.StartRecording();
	for (int call = 0; call < 20; ++call)
	{
		// Key frames at x = 0, 4, 8, 12, 16.
		recorder.RecordFrame(Matrix4::CreateTranslation(static_cast<float>(call), 0.0f, 0.0f));
	}
	ASSERT_TRUE(recorder.SaveGhost("five.rec"));
	GhostRacecar ghost(kGhostMesh, 3);
	ASSERT_TRUE(ghost.LoadGhost("five.rec"));
	// Rewinds playback to the first key frame before the updates start.
	ghost.RestartPlayback();

	// Call number -> x of the ghost after it (the last placement stays).
	const float expectedX[] = { 0, 0, 0, 0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 16, 16, 16, 16, 16 };
	// Call 1 places frame 0 and calls 2-4 hold it. Call 5 places frame 1, calls 6-8 step through
	// 5, 6 and 7, and call 9 places frame 2. Calls 10-12 give 9, 10 and 11, call 13 places frame
	// 3, and call 14 jumps straight to frame 4, which then stays.
	for (size_t call = 0; call < sizeof(expectedX) / sizeof(expectedX[0]); ++call)
	{
		ghost.UpdatePlayback();
		EXPECT_TRUE(ghost.GetGraphic().IsVisible()) << "call " << call + 1;
		// Element 12 of the row-vector matrix is the x translation.
		EXPECT_FLOAT_EQ(expectedX[call], ghost.GetGraphic().GetTransform()[12]) << "call " << call + 1;
	}

	// Hidden while not shown, from the next placement on.
	ghost.RestartPlayback();
	ghost.SetVisible(false);
	ghost.UpdatePlayback();
	EXPECT_FALSE(ghost.GetGraphic().IsVisible());
}

TEST(GhostRacecarTest, ThreeKeyFramesPlayOnThePartsSchedule)
{
	GhostRacecar ghost(kGhostMesh, 3);
	// Three zeroed 18-byte key frames with only x set, written into the first 4 bytes of each
	// frame.
	std::string bytes = GhostBytes(3, 3 * 18);
	for (int frame = 0; frame < 3; ++frame)
	{
		const float x = 10.0f * (frame + 1);
		std::memcpy(&bytes[4 + 18 * frame], &x, 4);
	}
	// Memory input uses the same count-then-frames layout as a file.
	ASSERT_TRUE(ghost.LoadGhostFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
	ghost.RestartPlayback();
	// Call 1 places frame 0, calls 2-4 nothing, call 5 frame 1, calls 6-9 frame 2.
	const float expectedX[] = { 10, 10, 10, 10, 20, 30, 30, 30, 30, 30, 30 };
	for (size_t call = 0; call < sizeof(expectedX) / sizeof(expectedX[0]); ++call)
	{
		ghost.UpdatePlayback();
		EXPECT_FLOAT_EQ(expectedX[call], ghost.GetGraphic().GetTransform()[12]) << "call " << call + 1;
	}
}

TEST(GhostRacecarTest, HeadingsEitherSideOfAHalfTurnInterpolateTheShortWay)
{
	// Headings of 3.1 and -3.1 radians are about 0.08 radians apart across the half turn, but 6.2
	// apart through zero.
	const GhostRacecar::KeyFrame from = GhostRacecar::KeyFrameFromTransform(MakeTransform(3.1f, 0.0f, 0.0f, Vector3()));
	const GhostRacecar::KeyFrame to = GhostRacecar::KeyFrameFromTransform(MakeTransform(-3.1f, 0.0f, 0.0f, Vector3()));
	for (float amount : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f })
	{
		const Matrix4 between = GhostRacecar::InterpolateKeyFrames(from, to, amount);
		// The rotated X axis stays close to -X the whole way (heading near pi).
		EXPECT_LT(between[0], -0.99f) << amount;
		EXPECT_NEAR(1.0f, between[5], 1e-5f) << amount;
	}
	const Matrix4 half = GhostRacecar::InterpolateKeyFrames(from, to, 0.5f);
	// Halfway lands on π, where the cosine is -1; going the long way would pass heading 0, where
	// the cosine is near +1.
	EXPECT_NEAR(-1.0f, half[0], 1e-4f);
}
