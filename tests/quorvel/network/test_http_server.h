#ifndef Skidrift_TestHttpServer_h
#define Skidrift_TestHttpServer_h

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace TestSupport
{

	// One request as it arrived on the wire.
	struct RecordedRequest
	{
		std::string method;
		std::string path;
		std::string query; // without the '?'
		std::vector<std::pair<std::string, std::string>> headers;
		std::string body; // de-chunked when it came chunked
		bool wasChunked = false;

		bool HasHeader(const std::string& name) const;
		// The value of the first header of that name (names compare case-insensitively), else "".
		std::string Header(const std::string& name) const;
	};

	struct CannedReply
	{
		enum class Behaviour
		{
			Answer,
			Silent,
			Close
		};

		Behaviour behaviour = Behaviour::Answer;
		int status = 200;
		std::vector<std::string> headerLines; // full lines without line ends
		std::string body;
		int delayMilliseconds = 0; // before answering
	};

	// An HTTP/1.1 server on 127.0.0.1 at a port of the system's choosing, serving each connection on its own
	// thread until destroyed. Replies are chosen by path; an unknown path gets 200 "ok".
	class TestHttpServer
	{
	public:
		TestHttpServer(void);
		~TestHttpServer(void);

		TestHttpServer(const TestHttpServer&) = delete;
		TestHttpServer& operator=(const TestHttpServer&) = delete;

		uint16_t GetPort(void) const { return mPort; }
		std::string Url(const std::string& pathAndQuery) const;

		void SetReply(const std::string& path, const CannedReply& reply);
		std::vector<RecordedRequest> GetRequests(void) const;

	private:
		void AcceptLoop(void);
		void Serve(int connection);
		CannedReply ReplyFor(const std::string& path) const;
		bool WaitOrStop(int milliseconds) const;

		int mListener;
		int mWakePipe[2];
		uint16_t mPort;
		std::atomic<bool> mStopping;
		mutable std::mutex mMutex;
		std::map<std::string, CannedReply> mReplies;
		std::vector<RecordedRequest> mRequests;
		std::vector<std::thread> mConnectionThreads;
		std::thread mAcceptThread;
	};

	// A loopback port that nothing listens on (bound, read and released).
	uint16_t UnusedLoopbackPort(void);

} //namespace TestSupport

#endif /* Skidrift_TestHttpServer_h */
