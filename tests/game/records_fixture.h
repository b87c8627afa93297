#ifndef Skidrift_Tests_RecordsFixture_h
#define Skidrift_Tests_RecordsFixture_h

#include "game/track_manager.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A test of the player's records: its own working directory (with a data/ tree holding only the runtime
// configuration) and per-user directory, its own debug log, every error report recorded (each would end the
// running game) and the leaderboard cache aged by a hand-driven clock.
class RecordsTest : public ::testing::Test
{
protected:
	static const int64_t kNanosecondsPerSecond = 1000000000;

	virtual void SetUp(void) override;
	virtual void TearDown(void) override;

	std::string WorkingDirectory(void) const { return mDirectory->GetPath(); }
	std::string GameDirectory(void) const { return mDirectory->GetPath() + "config/Tarnwheel/Skidrift/"; }
	std::string SavesDirectory(void) const { return GameDirectory() + "saves/"; }
	std::string ProfilePath(void) const { return SavesDirectory() + "user.dat"; }
	std::string OnlineGhostsDirectory(void) const { return SavesDirectory() + "ghosts/online/"; }
	std::string LogText(void) const;

	// Points the game at a leaderboard server (written to data/runtime_configuration.json).
	void WriteRuntimeConfiguration(const std::string& serverAddress);

	// Runs the network update, as the frame loop does once per frame, until the condition holds; false when it
	// still does not after the given number of frames.
	bool PumpUntil(const std::function<bool(void)>& condition, int maximumFrames = 5000);

	// Pumps until no request is in flight.
	bool FinishRequests(int maximumFrames = 5000);

	// The hand-driven clock (nanoseconds since the epoch) that the leaderboard cache ages by.
	static int64_t theHandClock;
	static int64_t HandClock(void) { return theHandClock; }

	ReportRecorder mReports;
	std::unique_ptr<TestSupport::ScopedTemporaryDirectory> mDirectory;

private:
	std::unique_ptr<TestSupport::ScopedEnvironment> mConfigurationHome;
	std::unique_ptr<TestSupport::ScopedEnvironment> mHome;
};

// A profile file as the game writes it, built byte by byte: version, name, identifier, count, records.
std::string ProfileBytes(uint64_t version, const std::string& name, const std::string& identifier,
	const std::vector<TrackManager::TrackInfo>& records, uint64_t count);

// The record of a track (1-based) in a profile file as the game last saved it; false when the file does not hold it.
bool SavedRecord(const std::string& profilePath, int trackNumber, TrackManager::TrackInfo& record);

// Polls the profile file until the track's record holds a best time (a finish the running game saved), for up to
// three minutes of a slow race; false when none came.
bool WaitForSavedFinish(const std::string& profilePath, int trackNumber, TrackManager::TrackInfo& record);

// The records of the table as they stand.
std::vector<TrackManager::TrackInfo> CurrentRecords(void);

#endif /* Skidrift_Tests_RecordsFixture_h */
