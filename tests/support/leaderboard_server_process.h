#ifndef Skidrift_Tests_LeaderboardServerProcess_h
#define Skidrift_Tests_LeaderboardServerProcess_h

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

// The project's test leaderboard server (tools/leaderboard_server) run as a child process on a free loopback
// port for one test, with its control requests: the mode it misbehaves in and the requests it received.
class LeaderboardServerProcess
{
public:
	struct ReceivedRequest
	{
		std::string method;
		std::string path;
		std::string query; // exactly as sent, without the '?'
		size_t bodySize;
	};

	// Starts the server and waits (bounded) for the line that names its port; false when it did not start.
	bool Start(const std::string& logFilepath);
	~LeaderboardServerProcess(void);

	// Ends the server; connections it held open break.
	void Stop(void);

	// "http://127.0.0.1:<port>/"
	std::string Address(void) const;

	bool SetMode(const std::string& mode);
	std::vector<ReceivedRequest> Requests(void);
	std::vector<uint8_t> Body(size_t requestIndex);
	bool ClearRequests(void);

private:
	pid_t mProcess = -1;
	int mPort = 0;
};

#endif /* Skidrift_Tests_LeaderboardServerProcess_h */
