#include "records_fixture.h"
#include "support/leaderboard_server_process.h"

#include "game/track_manager.h"

#include "quorvel/network/unstable/qv_http_request.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
	typedef std::vector<TrackManager::TrackTime> TimeList;

	const char* const kLeaderboardPath = "/api/1/leaderboard/";

	std::vector<uint8_t> Inflate(const std::vector<uint8_t>& compressed, size_t expectedSize)
	{
		std::vector<uint8_t> inflated(expectedSize + 1);
		uLongf size = static_cast<uLongf>(inflated.size());
		if (Z_OK != uncompress(inflated.data(), &size, compressed.data(), static_cast<uLong>(compressed.size())))
		{
			return std::vector<uint8_t>();
		}
		inflated.resize(size);
		return inflated;
	}

	std::vector<uint8_t> GhostBytes(size_t size, bool isNoisy)
	{
		std::vector<uint8_t> ghost(size);
		uint32_t state = 12345;
		for (size_t index = 0; index < size; ++index)
		{
			state = state * 1103515245u + 12345u;
			ghost[index] = static_cast<uint8_t>((true == isNoisy) ? (state >> 16) : (index % 7) * 3);
		}
		return ghost;
	}


	std::string Field(const char* field, size_t size)
	{
		return std::string(field, strnlen(field, size));
	}
}

class LeaderboardTest : public RecordsTest
{
protected:
	virtual void SetUp(void) override
	{
		RecordsTest::SetUp();
		ASSERT_TRUE(mServer.Start(WorkingDirectory() + "leaderboard_server.log")) << "the test leaderboard server did not start";
		WriteRuntimeConfiguration(mServer.Address());
		TrackManager::CreateTracks();
		TrackManager::SetPlayerName("Zed");
		mMachine = TrackManager::GetMachineIdentifier();
	}

	virtual void TearDown(void) override
	{
		EXPECT_TRUE(FinishRequests());
		mServer.Stop();
		RecordsTest::TearDown();
	}

	// Another player's result, posted straight to the server.
	void PostAsOtherPlayer(const std::string& machine, const std::string& name, int trackNumber, uint32_t time)
	{
		Quorvel::Network::Unstable::HTTP::Request request(mServer.Address() + "api/1/leaderboard/post_result.php?gamename=skidrift&track=" +
				TrackManager::GetLeaderboardTrackPrefix() + std::to_string(trackNumber) + "&track_version=1&machine=" + machine +
				"&username=" + name + "&time=" + std::to_string(time),
			true);
		ASSERT_EQ(200, request.Send().GetStatusCode());
	}

	std::string WriteGhostFile(const std::string& name, const std::vector<uint8_t>& bytes)
	{
		const std::string path = WorkingDirectory() + name;
		TestSupport::WriteWholeFile(path, std::string(bytes.begin(), bytes.end()));
		return path;
	}

	// Asks for the track's times and pumps until the answer; the number of callbacks is returned.
	int RequestTimes(int trackNumber, TimeList& times)
	{
		int calls = 0;
		TrackManager::RequestTrackTimes(trackNumber, [&calls, &times](const TimeList& received) { ++calls; times = received; });
		EXPECT_TRUE(FinishRequests());
		return calls;
	}

	int RequestRank(int trackNumber, unsigned int& rank)
	{
		int calls = 0;
		TrackManager::RequestTrackRank(trackNumber, [&calls, &rank](unsigned int received) { ++calls; rank = received; });
		EXPECT_TRUE(FinishRequests());
		return calls;
	}

	// Asks for the ghost and pumps until the answer; the callbacks are returned, the failures counted apart.
	int RequestGhost(const std::string& ghostName)
	{
		int calls = 0;
		TrackManager::RequestOnlineGhost(
			ghostName,
			[&calls, ghostName](const std::string& received) {
				++calls;
				EXPECT_EQ(ghostName, received);
			},
			[this, ghostName](const std::string& received) {
				++mGhostFailures;
				EXPECT_EQ(ghostName, received);
			});
		EXPECT_TRUE(FinishRequests());
		return calls;
	}

	LeaderboardServerProcess mServer;
	std::string mMachine;
	int mGhostFailures = 0;
};

TEST_F(LeaderboardTest, EachRequestGoesOutWithItsMethodPathAndQuery)
{
	TimeList times;
	unsigned int rank = 0;
	EXPECT_EQ(1, RequestTimes(3, times));
	EXPECT_EQ(0, RequestRank(3, rank)) << "no result on the track yet: rank 0 is no rank";
	EXPECT_EQ(0, RequestGhost("gmissing"));
	TrackManager::CompleteTrack(3, 15342, std::string());
	ASSERT_TRUE(FinishRequests());

	// Values that are not plain travel percent-encoded.
	TrackManager::SetPlayerName("Zed & Co/\xc3\xa9%");
	TrackManager::CompleteTrack(4, 25000, std::string());
	ASSERT_TRUE(FinishRequests());

	const std::vector<LeaderboardServerProcess::ReceivedRequest> requests = mServer.Requests();
	ASSERT_EQ(5u, requests.size());
	const std::string results = std::string(kLeaderboardPath) + "get_results.php";
	const std::string post = std::string(kLeaderboardPath) + "post_result.php";
	struct Expected
	{
		const char* method;
		std::string path;
		std::string query;
	};
	const Expected expected[] = {
		{ "GET", results, "gamename=skidrift&machine=" + mMachine + "&track=0.4.0_track_3&track_version=1" },
		{ "GET", results, "gamename=skidrift&machine=" + mMachine + "&track=0.4.0_track_3&track_version=1&rank=true" },
		{ "GET", results, "gamename=skidrift&machine=" + mMachine + "&ghost=gmissing&track_version=1" },
		{ "GET", post, "gamename=skidrift&track=0.4.0_track_3&track_version=1&machine=" + mMachine + "&username=Zed&time=15342" },
		{ "GET", post, "gamename=skidrift&track=0.4.0_track_4&track_version=1&machine=" + mMachine + "&username=Zed%20%26%20Co%2F%C3%A9%25&time=25000" },
	};
	for (size_t index = 0; index < requests.size(); ++index)
	{
		SCOPED_TRACE(index);
		EXPECT_EQ(expected[index].method, requests[index].method);
		EXPECT_EQ(expected[index].path, requests[index].path);
		EXPECT_EQ(expected[index].query, requests[index].query);
		EXPECT_EQ(0u, requests[index].bodySize);
	}

	const std::string log = LogText();
	EXPECT_NE(std::string::npos, log.find("\tScore Request Making the Request.\n"));
	EXPECT_NE(std::string::npos, log.find("\tRequesting Player Rank: Making the Request.\n"));
	EXPECT_NE(std::string::npos, log.find("\tRank Request Received: 0 [0] - \n"));
	EXPECT_NE(std::string::npos, log.find("Failed to download the ghost. Response: 404\n"));
	EXPECT_NE(std::string::npos, log.find("Leaderboard score posted: Zed with time 15342 on 0.4.0_track_3\n"));
	EXPECT_TRUE(mReports.Messages().empty());
}

TEST_F(LeaderboardTest, NewBestUploadsTheCompressedGhostAndOthersDownloadIt)
{
	struct Case
	{
		const char* name;
		int trackNumber;
		uint32_t time;
		std::vector<uint8_t> ghost;
	};
	const Case cases[] = {
		{ "shrinking ghost", 1, 4000, GhostBytes(20000, false) },
		// Noise does not shrink: it is sent whole all the same.
		{ "incompressible ghost", 2, 12000, GhostBytes(5000, true) },
		// The largest ghost the game takes back from the service.
		{ "ghost at the download limit", 5, 7000, GhostBytes(512000, true) },
	};
	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.name);
		ASSERT_TRUE(mServer.ClearRequests());
		TrackManager::CompleteTrack(test.trackNumber, test.time, WriteGhostFile("best.rec", test.ghost));
		ASSERT_TRUE(FinishRequests());

		const std::vector<LeaderboardServerProcess::ReceivedRequest> requests = mServer.Requests();
		ASSERT_EQ(1u, requests.size());
		EXPECT_EQ("PUT", requests[0].method);
		EXPECT_EQ("gamename=skidrift&track=0.4.0_track_" + std::to_string(test.trackNumber) + "&track_version=1&machine=" + mMachine +
				"&username=Zed&time=" + std::to_string(test.time),
			requests[0].query);
		EXPECT_EQ(test.ghost, Inflate(mServer.Body(0), test.ghost.size())) << "the body is the ghost file in the zlib format";

		// The leaderboard names the ghost; fetching it stores the same bytes among the online ghosts.
		TimeList times;
		ASSERT_EQ(1, RequestTimes(test.trackNumber, times));
		ASSERT_EQ(1u, times.size());
		EXPECT_EQ("Zed", Field(times[0].name, 64));
		EXPECT_EQ(test.time, times[0].time);
		EXPECT_EQ(1u, times[0].place);
		const std::string ghostName = Field(times[0].ghost, 32);
		ASSERT_FALSE(ghostName.empty());
		EXPECT_EQ(1, RequestGhost(ghostName));
		const std::string stored = TestSupport::ReadWholeFile(OnlineGhostsDirectory() + ghostName + ".rec");
		EXPECT_EQ(std::string(test.ghost.begin(), test.ghost.end()), stored);
		EXPECT_NE(std::string::npos, LogText().find("Downloaded and saved ghost file: \"" + OnlineGhostsDirectory() + ghostName + ".rec\"."));

		// A ghost already there is not fetched again.
		const size_t requestCount = mServer.Requests().size();
		int calls = 0;
		TrackManager::RequestOnlineGhost(ghostName, [&calls](const std::string&) { ++calls; });
		EXPECT_EQ(1, calls) << "answered at once";
		ASSERT_TRUE(FinishRequests());
		EXPECT_EQ(requestCount, mServer.Requests().size());
	}

	// A time equal to the best is no new best and posts nothing.
	ASSERT_TRUE(mServer.ClearRequests());
	TrackManager::CompleteTrack(1, 4000, WriteGhostFile("best.rec", GhostBytes(100, false)));
	ASSERT_TRUE(FinishRequests());
	EXPECT_TRUE(mServer.Requests().empty());
	EXPECT_TRUE(mReports.Messages().empty());
}

TEST_F(LeaderboardTest, DownloadsBeyondTheLimitOrDamagedAreRefusedAndLeaveNoFile)
{
	struct Case
	{
		const char* mode;
		const char* logLine;
	};
	const Case cases[] = {
		{ "big_ghost", "Failed to decompress the ghost file.\n" },
		{ "garbage", "Failed to decompress the ghost file.\n" },
		{ "no_header", "Failed to download the ghost no header, body:\n" },
		{ "not_found", "Failed to download the ghost. Response: 404\n" },
		{ "close", "Failed to download the ghost. Response: 0\n" },
	};

	// A ghost that exists on the server, so that every mode has something to answer.
	TrackManager::CompleteTrack(1, 4500, WriteGhostFile("best.rec", GhostBytes(3000, false)));
	ASSERT_TRUE(FinishRequests());
	TimeList times;
	ASSERT_EQ(1, RequestTimes(1, times));
	const std::string ghostName = Field(times.at(0).ghost, 32);

	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.mode);
		ASSERT_TRUE(mServer.SetMode(test.mode));
		mGhostFailures = 0;
		EXPECT_EQ(0, RequestGhost(ghostName));
		EXPECT_EQ(1, mGhostFailures) << "the failure ends the wait for the ghost";
		EXPECT_NE(std::string::npos, LogText().find(test.logLine));
		EXPECT_TRUE(TestSupport::DirectoryEntries(OnlineGhostsDirectory()).empty());
	}

	// Names that could reach outside the online ghosts directory are never asked for, and fail at once.
	ASSERT_TRUE(mServer.SetMode("normal"));
	ASSERT_TRUE(mServer.ClearRequests());
	mGhostFailures = 0;
	for (const std::string& name : { std::string("../user"), std::string("a/b"), std::string(40, 'x'), std::string("..") })
	{
		EXPECT_EQ(0, RequestGhost(name));
	}
	EXPECT_EQ(4, mGhostFailures);
	EXPECT_TRUE(mServer.Requests().empty());
	EXPECT_TRUE(mReports.Messages().empty());

	// An empty name is a caller's mistake and is reported.
	TrackManager::RequestOnlineGhost(std::string(), [](const std::string&) {});
	EXPECT_TRUE(mReports.Saw("There is no onlineGhost to be requested."));
}

TEST_F(LeaderboardTest, BestTimesAreCachedForThreeHundredSecondsOfTheClock)
{
	PostAsOtherPlayer("aaaa", "Ann", 6, 6400);
	PostAsOtherPlayer("bbbb", "Bob", 6, 6600);

	TimeList first;
	ASSERT_EQ(1, RequestTimes(6, first));
	ASSERT_EQ(2u, first.size());
	ASSERT_TRUE(mServer.ClearRequests());

	struct Step
	{
		int64_t advanceNanoseconds;
		bool isAsked;
	};
	const Step steps[] = {
		{ 0, false },
		{ 300 * kNanosecondsPerSecond, false },
		{ 1, true }, // 300 s and a nanosecond: expired
		{ 299 * kNanosecondsPerSecond, false },
	};
	for (const Step& step : steps)
	{
		SCOPED_TRACE(step.advanceNanoseconds);
		theHandClock += step.advanceNanoseconds;
		const size_t before = mServer.Requests().size();
		TimeList times;
		int calls = 0;
		TrackManager::RequestTrackTimes(6, [&calls, &times](const TimeList& received) { ++calls; times = received; });
		EXPECT_EQ((true == step.isAsked) ? 0 : 1, calls) << "a cached answer comes at once";
		ASSERT_TRUE(FinishRequests());
		EXPECT_EQ(1, calls);
		EXPECT_EQ(before + ((true == step.isAsked) ? 1 : 0), mServer.Requests().size());
		ASSERT_EQ(2u, times.size());
		EXPECT_EQ("Ann", Field(times[0].name, 64));
		EXPECT_EQ(6600u, times[1].time);
		EXPECT_EQ(2u, times[1].place);
	}

	// A new best sends the next request to the server at once.
	TrackManager::CompleteTrack(6, 6500, std::string());
	ASSERT_TRUE(FinishRequests());
	TimeList afterBest;
	ASSERT_EQ(1, RequestTimes(6, afterBest));
	ASSERT_EQ(3u, afterBest.size());
	EXPECT_EQ("Zed", Field(afterBest[1].name, 64));

	// A list of more than ten keeps the first ten, places 1 to 10, names cut to 63 characters.
	for (int player = 0; player < 10; ++player)
	{
		PostAsOtherPlayer("m" + std::to_string(player), (0 == player) ? std::string(70, 'L') : "P" + std::to_string(player), 6, 1000 + player);
	}
	theHandClock += 301 * kNanosecondsPerSecond;
	TimeList longList;
	ASSERT_EQ(1, RequestTimes(6, longList));
	ASSERT_EQ(10u, longList.size());
	EXPECT_EQ(std::string(63, 'L'), Field(longList[0].name, 64));
	for (size_t index = 0; index < longList.size(); ++index)
	{
		EXPECT_EQ(index + 1, longList[index].place);
	}
	EXPECT_EQ(longList.size(), TrackManager::GetTrackInfo(6).leaderboard.bestTimes[9].place);
	EXPECT_NE(std::string::npos, LogText().find("\tScore Request Got: 13 scores.\n"));
	EXPECT_TRUE(mReports.Messages().empty());
}

TEST_F(LeaderboardTest, RankIsCachedAndNotAskedAgainAfterAnAnswerWithoutOne)
{
	TrackManager::CompleteTrack(8, 9000, std::string());
	PostAsOtherPlayer("cccc", "Cat", 8, 8000);
	ASSERT_TRUE(FinishRequests());

	unsigned int rank = 0;
	EXPECT_EQ(1, RequestRank(8, rank));
	EXPECT_EQ(2u, rank);
	EXPECT_EQ(2u, TrackManager::GetTrackInfo(8).leaderboard.rank);
	ASSERT_TRUE(mServer.ClearRequests());
	rank = 0;
	TrackManager::RequestTrackRank(8, [&rank](unsigned int received) { rank = received; });
	EXPECT_EQ(2u, rank) << "a cached rank is answered at once";
	EXPECT_TRUE(mServer.Requests().empty());

	// Rank 0 means no rank: cached as none, and not asked again until a best-times request reaches the server.
	EXPECT_EQ(0, RequestRank(9, rank));
	EXPECT_EQ(TrackManager::kRankUnavailable, TrackManager::GetTrackInfo(9).leaderboard.rank);
	ASSERT_TRUE(mServer.ClearRequests());
	EXPECT_EQ(0, RequestRank(9, rank));
	EXPECT_TRUE(mServer.Requests().empty());
	TimeList times;
	RequestTimes(9, times);
	EXPECT_EQ(0u, TrackManager::GetTrackInfo(9).leaderboard.rank);
	EXPECT_EQ(0, RequestRank(9, rank));
	EXPECT_EQ(2u, mServer.Requests().size()) << "the best times, then the rank again";

	// ... or until a new best.
	TrackManager::CompleteTrack(9, 8000, std::string());
	ASSERT_TRUE(FinishRequests());
	EXPECT_EQ(1, RequestRank(9, rank));
	EXPECT_EQ(1u, rank);

	// A reply without a rank gives the rank 4294967294, cached and passed on like any rank.
	ASSERT_TRUE(mServer.SetMode("no_rank"));
	EXPECT_EQ(1, RequestRank(10, rank));
	EXPECT_EQ(4294967294u, rank);
	EXPECT_EQ(4294967294u, TrackManager::GetTrackInfo(10).leaderboard.rank);
	EXPECT_TRUE(mReports.Messages().empty());
}

// Every way the service can misbehave leaves the player's records as they were, writes nothing outside the
// online ghosts directory, and reports nothing (every report would end the running game).
TEST_F(LeaderboardTest, MisbehavingServiceLeavesTheRecordsIntactAndTheGameRunning)
{
	struct Case
	{
		const char* mode;
		int timesCalls; // callbacks of the best-times request
		int timesFailures; // its failure callbacks: no answer at all
		size_t timesCount; // entries passed, when called
		uint32_t rankAfter; // the cached rank afterwards
		int rankCalls;
		const char* timesLogLine;
		const char* postLogLine;
	};
	const Case cases[] = {
		// Failures are no answers: nothing cached changes, the rank known before included.
		{ "close", 0, 1, 0, 2, 0, "\tScore Request Failed: Response: 0\n", "Score Post Failed: Response: 0\n" },
		{ "huge", 0, 1, 0, 2, 0, "\tScore Request Failed: Response: 0\n", "Score Post Failed: Response: 0\n" },
		{ "not_found", 0, 1, 0, 2, 0, "\tScore Request Failed: Response: 404\n", "Score Post Failed: Response: 404\n" },
		{ "error", 0, 0, 2, TrackManager::kRankUnavailable, 0, "\tScore Request Error: \"The leaderboard is closed for maintenance.\"",
			"Score Post Error: \"The leaderboard is closed for maintenance.\"" },
		{ "garbage", 1, 0, 0, TrackManager::kRankUnavailable, 0, "\tScore Request Error: Likely a problem with API.\n",
			"Score Post Error: Likely a problem with API.\n" },
		{ "null_in_array", 1, 0, 0, TrackManager::kRankUnavailable, 0,
			"\tThe reply counts as absent: a null, or an empty object or array, inside an array.\n", "Score Post Error: Likely a problem with API.\n" },
		{ "out_of_range", 0, 0, 2, TrackManager::kRankUnavailable, 0, "\tScore Request Dropped: out-of-range\n", "Leaderboard score posted: Zed" },
		{ "wrong_kinds", 0, 0, 2, TrackManager::kRankUnavailable, 0, "\tScore Request Dropped: \"error\" is not a flag.\n",
			"Score Post Error: \"error\" is not a flag.\n" },
		{ "hostile_names", 1, 0, 7, 1, 1, "\tScore Request Got: 7 scores.\n", "Leaderboard score posted: Zed" },
		// Numbers the game does not read, however wide, leave the reply readable.
		{ "wide_numbers", 1, 0, 2, 2, 1, "\tScore Request Got: 2 scores.\n", "Leaderboard score posted: Zed" },
		// Last: the server is stopped to let the held requests go.
		{ "hang", 0, 1, 0, 2, 0, "\tScore Request Failed: Response: 0\n", "Score Post Failed: Response: 0\n" },
	};

	// Results worth keeping, saved, and a cached list of two on track 2.
	TrackManager::CompleteTrack(1, 3900, std::string());
	TrackManager::CompleteTrack(2, 12500, std::string());
	PostAsOtherPlayer("dddd", "Dee", 2, 11000);
	ASSERT_TRUE(FinishRequests());
	TimeList cached;
	ASSERT_EQ(1, RequestTimes(2, cached));
	ASSERT_EQ(2u, cached.size());
	ASSERT_TRUE(TrackManager::SaveUserProfile());
	const std::string savedProfile = TestSupport::ReadWholeFile(ProfilePath());
	const std::vector<TrackManager::TrackInfo> before = CurrentRecords();

	uint32_t finishTime = 30000;
	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.mode);

		// The cached list of two and the rank, fetched anew, and then the service turns bad.
		ASSERT_TRUE(mServer.SetMode("normal"));
		theHandClock += 301 * kNanosecondsPerSecond;
		ASSERT_EQ(1, RequestTimes(2, cached));
		ASSERT_EQ(2u, cached.size());
		unsigned int knownRank = 0;
		ASSERT_EQ(1, RequestRank(2, knownRank));
		ASSERT_EQ(2u, knownRank);
		ASSERT_TRUE(mServer.SetMode(test.mode));
		theHandClock += 301 * kNanosecondsPerSecond;

		const int64_t fetchTimeBefore = TrackManager::GetTrackInfo(2).leaderboard.lastFetchTime;
		int timesCalls = 0;
		int timesFailures = 0;
		TimeList times;
		int rankCalls = 0;
		int ghostCalls = 0;
		int ghostFailures = 0;
		TrackManager::RequestTrackTimes(
			2, [&](const TimeList& received) { ++timesCalls; times = received; }, [&]() { ++timesFailures; });
		TrackManager::RequestTrackRank(2, [&](unsigned int) { ++rankCalls; });
		TrackManager::RequestOnlineGhost(
			"gfromserver", [&](const std::string&) { ++ghostCalls; }, [&](const std::string&) { ++ghostFailures; });
		// Each finish is a new best, so each mode also answers a post.
		finishTime -= 100;
		TrackManager::CompleteTrack(3, finishTime, WriteGhostFile("best.rec", GhostBytes(2000, false)));

		if (0 == strcmp("hang", test.mode))
		{
			// No answer: the frames go on and nothing is delivered, until the server goes away.
			EXPECT_FALSE(PumpUntil([&]() { return timesCalls > 0; }, 200));
			EXPECT_EQ(0, timesCalls + rankCalls + ghostCalls);
			mServer.Stop();
		}
		ASSERT_TRUE(FinishRequests());

		EXPECT_EQ(test.timesCalls, timesCalls);
		EXPECT_EQ(test.timesFailures, timesFailures);
		if (0 != timesCalls)
		{
			EXPECT_EQ(test.timesCount, times.size());
		}
		EXPECT_EQ(test.rankCalls, rankCalls);
		EXPECT_EQ(test.rankAfter, TrackManager::GetTrackInfo(2).leaderboard.rank);
		EXPECT_EQ(0, ghostCalls);
		EXPECT_EQ(1, ghostFailures) << "a ghost that did not come ends its wait";
		const std::string log = LogText();
		EXPECT_NE(std::string::npos, log.find(test.timesLogLine));
		EXPECT_NE(std::string::npos, log.find(test.postLogLine));

		// A dropped or failed answer leaves the cached list and its fetch time; a list received keeps only plain
		// ghost names.
		const TrackManager::LeaderboardCache& cache = TrackManager::GetTrackInfo(2).leaderboard;
		if (0 == timesCalls)
		{
			EXPECT_EQ("Dee", Field(cache.bestTimes[0].name, 64));
			EXPECT_EQ(2u, cache.bestTimes[1].place);
			EXPECT_EQ(fetchTimeBefore, cache.lastFetchTime);
		}
		for (const TrackManager::TrackTime& entry : times)
		{
			const std::string ghost = Field(entry.ghost, 32);
			EXPECT_TRUE(ghost.empty() || "fine_Name-1" == ghost) << ghost;
			EXPECT_LE(Field(entry.name, 64).size(), 63u);
		}

		// The player's results are those of before (track 3's finish and the unlock of 4 aside), and nothing
		// was written outside.
		for (int trackNumber = 1; trackNumber <= 62; ++trackNumber)
		{
			if (3 != trackNumber && 4 != trackNumber)
			{
				EXPECT_EQ(0, memcmp(&before[trackNumber - 1].result, &TrackManager::GetTrackInfo(trackNumber).result, sizeof(TrackManager::TrackResult))) << trackNumber;
			}
		}
		EXPECT_EQ(savedProfile, TestSupport::ReadWholeFile(ProfilePath()));
		EXPECT_TRUE(TestSupport::DirectoryEntries(OnlineGhostsDirectory()).empty());
		EXPECT_FALSE(TestSupport::FileExists("/tmp/skidrift_escape.rec"));
		EXPECT_TRUE(mReports.Messages().empty()) << mReports.Messages().front();
	}

	// The records still save and load whole.
	ASSERT_TRUE(TrackManager::SaveUserProfile());
	TrackManager::CreateTracks();
	EXPECT_EQ(3900u, TrackManager::GetBestTime(1));
	EXPECT_EQ(TrackManager::Golden, TrackManager::GetTrophy(1));
	EXPECT_EQ(TrackManager::Completed, TrackManager::GetTrophy(3));
}

TEST_F(LeaderboardTest, ServerAddressComesFromTheRuntimeConfiguration)
{
	struct Case
	{
		std::string contents;
		std::string address;
	};
	const Case cases[] = {
		{ "{ \"leaderboard_server\": \"http://scores.example:8080\" }", "http://scores.example:8080/" },
		{ "{ \"leaderboard_server\": \"http://127.0.0.1:18081/\", \"other\": 1 }", "http://127.0.0.1:18081/" },
		{ "{ \"something_else\": true }", "http://127.0.0.1:18080/" },
		{ "{ \"leaderboard_server\": 5 }", "http://127.0.0.1:18080/" },
		{ "[ 1, 2 ]", "http://127.0.0.1:18080/" },
		{ "not json", "http://127.0.0.1:18080/" },
		// Text the game cannot hold counts as absent, without a report; members it does not read are ignored.
		{ "{ \"leaderboard_server\": \"http://scores.example/\", \"mirrors\": [null] }", "http://127.0.0.1:18080/" },
		{ "{ \"leaderboard_server\": \"http://scores.example/\", \"a\": [[1, {}]] }", "http://127.0.0.1:18080/" },
		{ "{ \"a\": " + std::string(600, '[') + std::string(600, ']') + " }", "http://127.0.0.1:18080/" },
		{ "{ \"leaderboard_server\": \"http://scores.example/\", \"id\": 123456789012345678901234567890, \"b\": null }",
			"http://scores.example/" },
		{ "{ \"leaderboard_server\": \"\xff\xfe\" }", "http://127.0.0.1:18080/" },
		{ "", "http://127.0.0.1:18080/" },
	};
	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.contents);
		TestSupport::WriteWholeFile("data/runtime_configuration.json", test.contents);
		TrackManager::CreateTracks();
		EXPECT_EQ(test.address, TrackManager::GetLeaderboardServer());
	}
	remove("data/runtime_configuration.json");
	TrackManager::CreateTracks();
	EXPECT_EQ("http://127.0.0.1:18080/", TrackManager::GetLeaderboardServer());
	EXPECT_TRUE(mReports.Messages().empty());

	// The repository's own configuration names a leaderboard server.
	const std::string shipped = TestSupport::ReadWholeFile(TestSupport::SourceDirectory() + "/data/runtime_configuration.json");
	EXPECT_NE(std::string::npos, shipped.find("\"leaderboard_server\""));
}

// 0 is the "no best yet" mark: a finish in 0 ms is never a best, whether the track has one or not.
TEST_F(LeaderboardTest, AZeroTimeNeitherReplacesTheBestNorPostsATime)
{
	struct Case
	{
		const char* name;
		uint32_t earlierBest;
	};
	const Case cases[] = {
		{ "no best yet", 0 },
		{ "a best of 4500 ms", 4500 },
	};
	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.name);
		TrackManager::CreateTracks();
		if (0 != test.earlierBest)
		{
			TrackManager::CompleteTrack(1, test.earlierBest, std::string());
			ASSERT_TRUE(FinishRequests());
		}
		ASSERT_TRUE(mServer.ClearRequests());
		const TrackManager::LeaderboardCache cache = TrackManager::GetTrackInfo(1).leaderboard;

		TrackManager::CompleteTrack(1, 0, std::string());
		ASSERT_TRUE(FinishRequests());

		EXPECT_EQ(test.earlierBest, TrackManager::GetBestTime(1));
		EXPECT_TRUE(mServer.Requests().empty()) << "a time of 0 is posted to no one";
		EXPECT_EQ(cache.lastFetchTime, TrackManager::GetTrackInfo(1).leaderboard.lastFetchTime) << "the cache is not aged as for a new best";
		EXPECT_EQ(cache.rank, TrackManager::GetTrackInfo(1).leaderboard.rank);
		// Still a finish: the last time, the medal 0 lies within, the next track.
		EXPECT_EQ(0u, TrackManager::GetTrackInfo(1).result.lastTime);
		EXPECT_EQ(TrackManager::Golden, TrackManager::GetTrophy(1));
		EXPECT_TRUE(TrackManager::IsTrackUnlocked(2));
	}
	EXPECT_TRUE(mReports.Messages().empty());
}
