/*
 * Runs the Python leaderboard server as a child of the test process and talks to it through its
 * control paths. Start forks, sends the child's stdout into a pipe and its stderr into the log
 * file, then reads the pipe until the first newline to learn the port the server chose for port 0.
 * Every control call builds its address from that port. Stop, which the destructor also runs,
 * kills and reaps the child once. Control calls block until the response arrives and read its
 * body.
 */
#include "support/leaderboard_server_process.h"

#include "quorvel/core/qv_json_parser.h"
#include "quorvel/network/unstable/qv_http_request.h"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
	// The text in the server's first line just before the port number; atoi reads the number that
	// follows it.
	const char* const kListeningLine = "Leaderboard server listening on http://127.0.0.1:";

	// A blocking request to the server's control side; the test waits for it, the game never does this.
	Quorvel::Network::Unstable::HTTP::Response Control(const std::string& address)
	{
		Quorvel::Network::Unstable::HTTP::Request request(address, true);
		request.SetTimeouts(5000, 10000);
		return request.Send();
	}
}

bool LeaderboardServerProcess::Start(const std::string& logFilepath)
{
	int output[2];
	if (0 != pipe(output))
	{
		return false;
	}

	const std::string script = SKIDRIFT_SOURCE_DIR "/tools/leaderboard_server/leaderboard_server.py";
	mProcess = fork();
	if (0 == mProcess)
	{
		// In the child, stdout goes to the pipe that carries the port line and stderr to the log
		// when it opens. Both original pipe ends are closed afterwards, since dup2 has copied the
		// one that is needed.
		dup2(output[1], STDOUT_FILENO);
		const int log = open(logFilepath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		if (log >= 0)
		{
			dup2(log, STDERR_FILENO);
		}
		close(output[0]);
		close(output[1]);
		// The system's interpreter when there is one: version-manager shims take seconds to start.
		const char* const interpreter = (0 == access("/usr/bin/python3", X_OK)) ? "/usr/bin/python3" : "python3";
		execlp(interpreter, interpreter, script.c_str(), "--host", "127.0.0.1", "--port", "0", static_cast<char*>(nullptr));
		// Reached only when exec fails; _exit leaves the copies of the parent's buffers and
		// objects untouched.
		_exit(127);
	}
	// Closing the parent's writing end lets read see end of file once the child exits. It happens
	// before the fork check, so a failed fork closes it too.
	close(output[1]);
	if (mProcess < 0)
	{
		close(output[0]);
		return false;
	}

	// The first line names the port; the wait is bounded so a server that never starts fails the test.
	std::string line;
	struct pollfd readable = { output[0], POLLIN, 0 };
	// Each poll waits up to 20 seconds for more output. The loop stops at the first newline, a
	// timeout, end of file or a read error; anything read after the newline is ignored.
	while (std::string::npos == line.find('\n') && poll(&readable, 1, 20000) > 0)
	{
		char buffer[256];
		const ssize_t count = read(output[0], buffer, sizeof(buffer));
		if (count <= 0)
		{
			break;
		}
		line.append(buffer, static_cast<size_t>(count));
	}
	close(output[0]);

	const size_t start = line.find(kListeningLine);
	if (std::string::npos == start)
	{
		return false;
	}
	// atoi stops at the first non-digit after the port.
	mPort = atoi(line.c_str() + start + std::string(kListeningLine).size());
	// A zero or missing port counts as failure, and the child stays running until Stop.
	return mPort > 0;
}

LeaderboardServerProcess::~LeaderboardServerProcess(void)
{
	Stop();
}

void LeaderboardServerProcess::Stop(void)
{
	if (mProcess > 0)
	{
		// SIGKILL cannot be caught, so waitpid returns promptly and reaps the child; -1 turns a
		// second Stop into nothing.
		kill(mProcess, SIGKILL);
		int status = 0;
		waitpid(mProcess, &status, 0);
		mProcess = -1;
	}
}

std::string LeaderboardServerProcess::Address(void) const
{
	return "http://127.0.0.1:" + std::to_string(mPort) + "/";
}

bool LeaderboardServerProcess::SetMode(const std::string& mode)
{
	// This succeeds only when the body is exactly "ok".
	return "ok" == Control(Address() + "control/mode?set=" + mode).GetBody();
}

bool LeaderboardServerProcess::ClearRequests(void)
{
	return "ok" == Control(Address() + "control/clear").GetBody();
}

std::vector<LeaderboardServerProcess::ReceivedRequest> LeaderboardServerProcess::Requests(void)
{
	std::vector<ReceivedRequest> requests;
	Quorvel::Core::DynamicStructure listed;
	try
	{
		// Any std::exception from the request or from parsing gives an empty list.
		listed = Quorvel::Core::ParseJson(Control(Address() + "control/requests").GetBody());
	}
	catch (const std::exception&)
	{
		return requests;
	}
	for (size_t index = 0; index < listed.ArraySize(); ++index)
	{
		const Quorvel::Core::DynamicStructure& request = listed[index];
		// Only query has a default; body_size is read as an integer and then cast to size_t.
		requests.push_back({ request["method"].AsString(), request["path"].AsString(),
			request["query"].AsStringWithDefault(std::string()), static_cast<size_t>(request["body_size"].AsInteger()) });
	}
	return requests;
}

std::vector<uint8_t> LeaderboardServerProcess::Body(size_t requestIndex)
{
	std::vector<uint8_t> body = Control(Address() + "control/body?index=" + std::to_string(requestIndex)).GetBodyData();
	// The response keeps a terminating zero behind the received bytes.
	if (false == body.empty())
	{
		body.pop_back();
	}
	return body;
}
