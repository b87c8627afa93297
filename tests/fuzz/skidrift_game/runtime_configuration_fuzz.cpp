// The shell's readers of data/runtime_configuration.json (the leaderboard and the developer-live addresses): any
// bytes are read without a single report, and each address is the one named or the loopback default, ending in
// '/'. (The framework's development configuration reads the same shipped file strictly; that path stays fatal.)

#include "fuzz_support.h"

#include "entities_2d/developer_is_live_entity.h"
#include "game/track_manager.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace
{
	void Check(bool condition, const char* what)
	{
		if (false == condition)
		{
			FuzzSupport::Fail("runtime_configuration", what);
		}
	}

	// A per-user directory of the fuzzer's own, without a profile: the table is built as at a first start.
	void PrepareOnce(void)
	{
		static bool isPrepared = false;
		if (false == isPrepared)
		{
			setenv("XDG_CONFIG_HOME", (FuzzSupport::WorkingDirectory() + "config").c_str(), 1);
			unsetenv("HOME");
			mkdir("data", 0755);
			isPrepared = true;
		}
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzSupport::Prepare();
	PrepareOnce();
	const std::string path = "data/runtime_configuration.json";
	if (false == FuzzSupport::WriteFile(path, FuzzSupport::Text(data, size)))
	{
		return 0;
	}

	const size_t reportsBefore = FuzzSupport::ReportCount();
	TrackManager::CreateTracks();
	const std::string statusServer = DeveloperIsLiveEntity::ReadStatusServer(path);
	Check(reportsBefore == FuzzSupport::ReportCount(), "reading the runtime configuration made a report");

	const std::string& leaderboard = TrackManager::GetLeaderboardServer();
	Check(false == leaderboard.empty() && '/' == leaderboard.back(), "the leaderboard address does not end in '/'");
	Check(false == statusServer.empty(), "no developer-live address");
	return 0;
}
