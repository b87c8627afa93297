/*
 * Runs a small HTTP/1.1 server on loopback for tests. The constructor binds a port chosen by the
 * system and starts AcceptLoop, which polls the listener and a wake pipe and starts one Serve
 * thread per accepted connection. Serve reads one request through Reader, stores it in mRequests
 * and then answers, stays silent or closes as the CannedReply for its path says. mMutex guards
 * mReplies, mRequests and mConnectionThreads, which the test thread and server threads share. The
 * destructor sets mStopping, writes to the pipe and joins every thread; Reader and WaitOrStop
 * check mStopping, so blocked threads see the stop within one poll or sleep step.
 */
#include "test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace
{
	bool EqualsIgnoringCase(const std::string& a, const std::string& b)
	{
		if (a.size() != b.size())
		{
			return false;
		}
		for (size_t index = 0; index < a.size(); ++index)
		{
			// The unsigned char cast keeps bytes above 127 in the range tolower accepts.
			if (tolower(static_cast<unsigned char>(a[index])) != tolower(static_cast<unsigned char>(b[index])))
			{
				return false;
			}
		}
		return true;
	}

	// Removes leading and trailing whitespace; empty or all-space text gives an empty string.
	std::string Trim(const std::string& text)
	{
		size_t first = 0;
		size_t last = text.size();
		while (first < last && isspace(static_cast<unsigned char>(text[first])))
		{
			++first;
		}
		while (last > first && isspace(static_cast<unsigned char>(text[last - 1])))
		{
			--last;
		}
		return text.substr(first, last - first);
	}

	// Statuses without a listed phrase get the word Status, so the status line keeps its three
	// parts.
	const char* ReasonPhrase(int status)
	{
		switch (status)
		{
		case 200: return "OK";
		case 201: return "Created";
		case 404: return "Not Found";
		case 500: return "Internal Server Error";
		default: return "Status";
		}
	}

	// Buffered reading from a connection that gives up when the server stops or the peer goes away.
	class Reader
	{
	public:
		Reader(int connection, const std::atomic<bool>& stopping) :
			mConnection(connection), mStopping(stopping) {}

		// Returns the text before the first CRLF, keeping any bytes after it buffered for the next
		// read; a lone LF does not end a line.
		bool ReadLine(std::string& line)
		{
			for (;;)
			{
				const size_t end = mBuffer.find("\r\n");
				if (std::string::npos != end)
				{
					line = mBuffer.substr(0, end);
					mBuffer.erase(0, end + 2);
					return true;
				}
				if (false == Fill())
				{
					return false;
				}
			}
		}

		// Appends exactly count bytes and keeps the rest buffered; count 0 succeeds without
		// reading.
		bool ReadBytes(size_t count, std::string& into)
		{
			while (mBuffer.size() < count)
			{
				if (false == Fill())
				{
					return false;
				}
			}
			into.append(mBuffer, 0, count);
			mBuffer.erase(0, count);
			return true;
		}

	private:
		// Polls in 20 ms steps so a stop is seen soon even while the peer is idle. Returns true
		// after appending one received chunk, and false on stop, poll error, recv error or peer
		// close (recv returning 0).
		bool Fill(void)
		{
			while (false == mStopping.load())
			{
				pollfd descriptor = { mConnection, POLLIN, 0 };
				const int ready = poll(&descriptor, 1, 20);
				if (ready < 0)
				{
					return false;
				}
				if (0 == ready)
				{
					continue;
				}
				char chunk[65536];
				const ssize_t received = recv(mConnection, chunk, sizeof(chunk), 0);
				if (received <= 0)
				{
					return false;
				}
				mBuffer.append(chunk, static_cast<size_t>(received));
				return true;
			}
			return false;
		}

		int mConnection;
		const std::atomic<bool>& mStopping;
		std::string mBuffer;
	};

	// Loops because send may take only part of the data; MSG_NOSIGNAL stops a closed peer from
	// raising SIGPIPE. Returns false on an error or when send returns 0.
	bool SendAll(int connection, const std::string& bytes)
	{
		size_t sent = 0;
		while (sent < bytes.size())
		{
			const ssize_t result = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
			if (result <= 0)
			{
				return false;
			}
			sent += static_cast<size_t>(result);
		}
		return true;
	}
}

bool TestSupport::RecordedRequest::HasHeader(const std::string& name) const
{
	for (const std::pair<std::string, std::string>& header : headers)
	{
		if (EqualsIgnoringCase(header.first, name))
		{
			return true;
		}
	}
	return false;
}

std::string TestSupport::RecordedRequest::Header(const std::string& name) const
{
	for (const std::pair<std::string, std::string>& header : headers)
	{
		if (EqualsIgnoringCase(header.first, name))
		{
			return header.second;
		}
	}
	return std::string();
}

TestSupport::TestHttpServer::TestHttpServer(void) :
	mListener(-1),
	mWakePipe{ -1, -1 },
	mPort(0),
	mStopping(false)
{
	mListener = socket(AF_INET, SOCK_STREAM, 0);
	sockaddr_in address = {};
	address.sin_family = AF_INET;
	address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	// Port 0 lets the system choose; getsockname then reads the choice back into address.
	address.sin_port = 0;
	socklen_t length = sizeof(address);
	if (mListener < 0 || 0 != bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) ||
		0 != listen(mListener, 64) || 0 != getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length) ||
		0 != pipe(mWakePipe))
	{
		// A throw from the constructor means the destructor never runs; the accept thread starts
		// only after every step has succeeded.
		throw std::runtime_error("the test HTTP server could not listen on 127.0.0.1");
	}
	mPort = ntohs(address.sin_port);
	mAcceptThread = std::thread(&TestHttpServer::AcceptLoop, this);
}

TestSupport::TestHttpServer::~TestHttpServer(void)
{
	// The flag is set before the wake byte, so any loop woken by it sees the stop.
	mStopping.store(true);
	const char wake = 1;
	if (write(mWakePipe[1], &wake, 1) < 0)
	{
		// The accept loop also wakes on its own poll time-out.
	}
	// The accept thread is joined first, so mConnectionThreads can no longer grow while it is
	// walked without the mutex.
	mAcceptThread.join();
	for (std::thread& thread : mConnectionThreads)
	{
		thread.join();
	}
	close(mListener);
	close(mWakePipe[0]);
	close(mWakePipe[1]);
}

std::string TestSupport::TestHttpServer::Url(const std::string& pathAndQuery) const
{
	return "http://127.0.0.1:" + std::to_string(mPort) + pathAndQuery;
}

void TestSupport::TestHttpServer::SetReply(const std::string& path, const CannedReply& reply)
{
	std::lock_guard<std::mutex> lock(mMutex);
	// Replaces any earlier reply for that path; Serve reads the map under the same mutex.
	mReplies[path] = reply;
}

std::vector<TestSupport::RecordedRequest> TestSupport::TestHttpServer::GetRequests(void) const
{
	std::lock_guard<std::mutex> lock(mMutex);
	return mRequests;
}

TestSupport::CannedReply TestSupport::TestHttpServer::ReplyFor(const std::string& path) const
{
	// The reply is returned by value, so Serve can use it after the lock is released.
	std::lock_guard<std::mutex> lock(mMutex);
	const std::map<std::string, CannedReply>::const_iterator found = mReplies.find(path);
	if (mReplies.end() != found)
	{
		return found->second;
	}
	CannedReply reply;
	reply.body = "ok";
	return reply;
}

// Sleeps in 5 ms steps. Returns true when the time has passed and false once mStopping is set;
// with 0 ms it returns true at once unless already stopping.
bool TestSupport::TestHttpServer::WaitOrStop(int milliseconds) const
{
	const std::chrono::steady_clock::time_point end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
	while (false == mStopping.load())
	{
		if (std::chrono::steady_clock::now() >= end)
		{
			return true;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	return false;
}

void TestSupport::TestHttpServer::AcceptLoop(void)
{
	while (false == mStopping.load())
	{
		pollfd descriptors[2] = { { mListener, POLLIN, 0 }, { mWakePipe[0], POLLIN, 0 } };
		// Timeouts, errors and pipe wake-ups are skipped, and the loop condition then sees
		// mStopping; the 100 ms timeout also ends each wait if no wake byte arrives.
		if (poll(descriptors, 2, 100) <= 0 || 0 == (descriptors[0].revents & POLLIN))
		{
			continue;
		}
		const int connection = accept(mListener, nullptr, nullptr);
		if (connection >= 0)
		{
			std::lock_guard<std::mutex> lock(mMutex);
			// Serve owns the descriptor from here and closes it on every return path; the thread
			// is kept to be joined in the destructor.
			mConnectionThreads.emplace_back(&TestHttpServer::Serve, this, connection);
		}
	}
}

void TestSupport::TestHttpServer::Serve(int connection)
{
	Reader reader(connection, mStopping);
	RecordedRequest request;

	std::string line;
	if (false == reader.ReadLine(line))
	{
		close(connection);
		return;
	}
	// The request line GET /a?b=1 HTTP/1.1 gives method GET, target /a?b=1, path /a and query b=1;
	// without a question mark the whole target is the path.
	const size_t firstSpace = line.find(' ');
	const size_t secondSpace = line.find(' ', firstSpace + 1);
	request.method = line.substr(0, firstSpace);
	const std::string target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
	const size_t question = target.find('?');
	request.path = target.substr(0, question);
	request.query = (std::string::npos == question) ? std::string() : target.substr(question + 1);

	// Headers end at the first empty line or when reading fails; each line is split at its first
	// colon and the value is trimmed.
	while (true == reader.ReadLine(line) && false == line.empty())
	{
		const size_t colon = line.find(':');
		request.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
	}

	// The interim reply lets a client that waits for it go on to send the body.
	if (EqualsIgnoringCase(request.Header("Expect"), "100-continue"))
	{
		SendAll(connection, "HTTP/1.1 100 Continue\r\n\r\n");
	}

	bool isWhole = true;
	// Each chunk is a hex size line, that many bytes and a CRLF; size 0 ends the body after one
	// more line, so 5, hello, 0 and an empty line give the body hello.
	if (EqualsIgnoringCase(request.Header("Transfer-Encoding"), "chunked"))
	{
		request.wasChunked = true;
		for (;;)
		{
			if (false == reader.ReadLine(line))
			{
				isWhole = false;
				break;
			}
			// strtoul stops at the first character that is not hex, so text after the size, such
			// as a chunk extension, is ignored.
			const size_t chunkSize = strtoul(line.c_str(), nullptr, 16);
			std::string ending;
			if (0 == chunkSize)
			{
				reader.ReadLine(ending);
				break;
			}
			if (false == reader.ReadBytes(chunkSize, request.body) || false == reader.ReadLine(ending))
			{
				isWhole = false;
				break;
			}
		}
	}
	else if (true == request.HasHeader("Content-Length"))
	{
		isWhole = reader.ReadBytes(strtoul(request.Header("Content-Length").c_str(), nullptr, 10), request.body);
	}

	// A body cut short is dropped without recording the request or answering.
	if (false == isWhole)
	{
		close(connection);
		return;
	}

	{
		// Recorded before any delay, so GetRequests already sees the request while its reply is
		// pending.
		std::lock_guard<std::mutex> lock(mMutex);
		mRequests.push_back(request);
	}

	const CannedReply reply = ReplyFor(request.path);
	// A stop during the delay closes the connection without answering.
	if (false == WaitOrStop(reply.delayMilliseconds))
	{
		close(connection);
		return;
	}

	switch (reply.behaviour)
	{
	case CannedReply::Behaviour::Silent:
		// Silent keeps the connection open without writing until the server stops.
		while (true == WaitOrStop(50))
		{
		}
		break;
	// Close drops the connection right after the request was read.
	case CannedReply::Behaviour::Close:
		break;
	case CannedReply::Behaviour::Answer:
	{
		std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonPhrase(reply.status) + "\r\n";
		for (const std::string& header : reply.headerLines)
		{
			head += header + "\r\n";
		}
		// Content-Length and Connection: close always follow the canned lines, so a client reads
		// exactly the body and expects the connection to end.
		head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
		// The body is sent only if the whole head went out.
		if (true == SendAll(connection, head))
		{
			SendAll(connection, reply.body);
		}
	}
	break;
	}

	close(connection);
}

// Asks the system for a free loopback port by binding port 0, reads it with getsockname, then
// releases it by closing the probe.
uint16_t TestSupport::UnusedLoopbackPort(void)
{
	const int probe = socket(AF_INET, SOCK_STREAM, 0);
	sockaddr_in address = {};
	address.sin_family = AF_INET;
	address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	socklen_t length = sizeof(address);
	bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
	getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
	close(probe);
	return ntohs(address.sin_port);
}
