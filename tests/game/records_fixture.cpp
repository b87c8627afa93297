/*
 * Shared fixture and helpers for the records tests. SetUp gives each test a temporary directory, a
 * private configuration home, a log, a leaderboard address nobody answers and a fixed clock.
 * TearDown drains pending requests and undoes these steps. The free functions write and read the
 * binary profile layout: an 8-byte version, a 16-byte name, a 33-byte identifier, an 8-byte count,
 * then raw TrackInfo records.
 */
#include "records_fixture.h"

#include "game/user_settings.h"
#include "support/running_game.h"

#include "quorvel/core/qv_debug.h"
#include "quorvel/network/qv_network.h"
#include "quorvel/network/unstable/implementation/qvi_global_request_updater.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <thread>

// Set by SetUp to a fixed start, so every test starts from the same time.
int64_t RecordsTest::theHandClock = 0;

void RecordsTest::SetUp(void)
{
	// Requests go to the test's own loopback server, never through a proxy the environment names.
	for (const char* name : { "http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY" })
	{
		unsetenv(name);
	}

	mDirectory.reset(new TestSupport::ScopedTemporaryDirectory());
	const std::string configurationHome = mDirectory->GetPath() + "config";
	mConfigurationHome.reset(new TestSupport::ScopedEnvironment("XDG_CONFIG_HOME", configurationHome.c_str()));
	// HOME is removed for the test, so only the configuration home set above locates saved files.
	mHome.reset(new TestSupport::ScopedEnvironment("HOME", nullptr));
	Quorvel::Core::Debug::OpenLogFile(mDirectory->GetPath() + "debug_log.txt");

	// Nothing listens on port 9 of the loopback: posts made by table tests fail quietly.
	mkdir("data", 0755);
	WriteRuntimeConfiguration("http://127.0.0.1:9/");

	// The process-wide records start as at a first start, also when tests share one process.
	TrackManager::SetPlayerName(std::string());
	// Player name and settings are process-wide, so they are reset here or one test's values would
	// leak into the next.
	ResetUserSettings();

	// 1700000000 seconds, converted to nanoseconds.
	theHandClock = 1700000000LL * kNanosecondsPerSecond;
	TrackManager::SetClock(&RecordsTest::HandClock);
}

void RecordsTest::TearDown(void)
{
	// Requests are drained while the log and directory still exist. The scoped objects are then
	// released in the reverse order of their creation.
	EXPECT_TRUE(FinishRequests()) << "a request was still in flight";
	TrackManager::SetClock(nullptr);
	Quorvel::Core::Debug::CloseLogFile();
	mHome.reset();
	mConfigurationHome.reset();
	mDirectory.reset();
}

std::string RecordsTest::LogText(void) const
{
	return TestSupport::ReadWholeFile(mDirectory->GetPath() + "debug_log.txt");
}

void RecordsTest::WriteRuntimeConfiguration(const std::string& serverAddress)
{
	TestSupport::WriteWholeFile(mDirectory->GetPath() + "data/runtime_configuration.json",
		"{ \"leaderboard_server\": \"" + serverAddress + "\" }\n");
}

// Each frame advances the network by 1/60 s before testing the condition, so at least one update
// runs even if the condition already holds. Returns false once maximumFrames frames pass.
bool RecordsTest::PumpUntil(const std::function<bool(void)>& condition, int maximumFrames)
{
	for (int frame = 0; frame < maximumFrames; ++frame)
	{
		Quorvel::Network::UpdateNetwork(1.0f / 60.0f);
		if (true == condition())
		{
			return true;
		}
		// Frames a millisecond apart, so a slow server is waited for without spinning; no time is measured.
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	return false;
}

bool RecordsTest::FinishRequests(int maximumFrames)
{
	// Done when no global request updater instance remains, that is, when nothing is in flight.
	return PumpUntil([]() { return false == qvImplementation::GlobalRequestUpdater::HasInstance(); }, maximumFrames);
}

//--------------------------------------------------------------------------------------------------------------------//

namespace
{
	// Least significant byte first: 3 becomes 03 followed by seven zero bytes.
	void AppendLittleEndian(std::string& bytes, uint64_t value)
	{
		for (int byteIndex = 0; byteIndex < 8; ++byteIndex)
		{
			bytes += static_cast<char>((value >> (8 * byteIndex)) & 0xFF);
		}
	}
}

// The count is written as given, not taken from records.size(), so a profile can claim more
// records than it holds. A name of 16 or more bytes is cut to 16 with no terminator; the
// identifier is cut to 33 in the same way.
std::string ProfileBytes(uint64_t version, const std::string& name, const std::string& identifier,
	const std::vector<TrackManager::TrackInfo>& records, uint64_t count)
{
	std::string bytes;
	AppendLittleEndian(bytes, version);
	std::string nameField(16, '\0');
	memcpy(&nameField[0], name.data(), std::min<size_t>(name.size(), 16));
	bytes += nameField;
	std::string identifierField(33, '\0');
	memcpy(&identifierField[0], identifier.data(), std::min<size_t>(identifier.size(), 33));
	bytes += identifierField;
	AppendLittleEndian(bytes, count);
	for (const TrackManager::TrackInfo& record : records)
	{
		bytes.append(reinterpret_cast<const char*>(&record), sizeof(record));
	}
	return bytes;
}

bool SavedRecord(const std::string& profilePath, int trackNumber, TrackManager::TrackInfo& record)
{
	// version, name (16), machine identifier (33), record count, then the records: as ProfileBytes writes them.
	const size_t header = 8 + 16 + 33 + 8;
	const std::string bytes = TestSupport::ReadWholeFile(profilePath);
	const size_t offset = header + sizeof(TrackManager::TrackInfo) * static_cast<size_t>(trackNumber - 1);
	// Fails when the file is too short to hold the whole record, so a cut or absent file yields
	// false rather than a partial copy.
	if (trackNumber < 1 || bytes.size() < offset + sizeof(record))
	{
		return false;
	}
	memcpy(&record, bytes.data() + offset, sizeof(record));
	return true;
}

bool WaitForSavedFinish(const std::string& profilePath, int trackNumber, TrackManager::TrackInfo& record)
{
	// Polls for up to 180 seconds until the saved record shows a finish, i.e. a bestTime above
	// zero.
	return TestSupport::WaitUntil([&]() { return true == SavedRecord(profilePath, trackNumber, record) && record.result.bestTime > 0; },
		std::chrono::milliseconds(180000));
}

std::vector<TrackManager::TrackInfo> CurrentRecords(void)
{
	std::vector<TrackManager::TrackInfo> records;
	// Track numbers start at 1, so record i of the vector is track i + 1.
	for (size_t trackNumber = 1; trackNumber <= TrackManager::GetNumberOfTracks(); ++trackNumber)
	{
		records.push_back(TrackManager::GetTrackInfo(static_cast<int>(trackNumber)));
	}
	return records;
}
