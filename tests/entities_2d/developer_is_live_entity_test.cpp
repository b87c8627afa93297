#include "entities_2d/developer_is_live_entity.h"

#include "quorvel/application/qv_input.h"
#include "quorvel/application/implementation/qvi_input_state.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/graphics/qv_sprite_manager.h"
#include "quorvel/network/qv_network.h"
#include "quorvel/network/unstable/implementation/qvi_global_request_updater.h"
#include "support/graphics_fixture.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
	// A status server on a free loopback port: each connection gets the reply set last (or none, the connection
	// closed unanswered), and the request lines are kept.
	class StatusServer
	{
	public:
		StatusServer(void)
		{
			mSocket = socket(AF_INET, SOCK_STREAM, 0);
			sockaddr_in address = {};
			address.sin_family = AF_INET;
			address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
			address.sin_port = 0;
			socklen_t length = sizeof(address);
			if (mSocket < 0 || 0 != bind(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) ||
				0 != listen(mSocket, 8) || 0 != getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &length))
			{
				return;
			}
			mPort = ntohs(address.sin_port);
			mThread = std::thread([this]() { Serve(); });
		}

		~StatusServer(void)
		{
			mIsStopping = true;
			if (mSocket >= 0)
			{
				shutdown(mSocket, SHUT_RDWR);
				close(mSocket);
			}
			if (mThread.joinable())
			{
				mThread.join();
			}
		}

		bool IsReady(void) const { return 0 != mPort; }
		std::string Address(void) const { return "http://127.0.0.1:" + std::to_string(mPort) + "/"; }

		// A JSON body with status 200.
		void Answer(const std::string& body, int status = 200, const std::string& type = "application/json")
		{
			std::lock_guard<std::mutex> lock(mMutex);
			mReply = "HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Type: " + type + "\r\nContent-Length: " +
				std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
		}
		void AnswerNothing(void)
		{
			std::lock_guard<std::mutex> lock(mMutex);
			mReply.clear();
		}
		std::vector<std::string> Requests(void)
		{
			std::lock_guard<std::mutex> lock(mMutex);
			return mRequests;
		}

	private:
		void Serve(void)
		{
			while (false == mIsStopping)
			{
				const int connection = accept(mSocket, nullptr, nullptr);
				if (connection < 0)
				{
					return;
				}
				std::string request;
				char buffer[1024];
				while (std::string::npos == request.find("\r\n\r\n") && request.size() < 65536)
				{
					const ssize_t count = recv(connection, buffer, sizeof(buffer), 0);
					if (count <= 0)
					{
						break;
					}
					request.append(buffer, static_cast<size_t>(count));
				}
				std::string reply;
				{
					std::lock_guard<std::mutex> lock(mMutex);
					mRequests.push_back(request.substr(0, request.find("\r\n")));
					reply = mReply;
				}
				if (false == reply.empty())
				{
					send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
				}
				close(connection);
			}
		}

		int mSocket = -1;
		int mPort = 0;
		std::atomic<bool> mIsStopping{ false };
		std::thread mThread;
		std::mutex mMutex;
		std::string mReply;
		std::vector<std::string> mRequests;
	};

	// Frames of the network update a millisecond apart until the condition holds or no request is in flight.
	bool PumpUntil(const std::function<bool(void)>& condition)
	{
		for (int frame = 0; frame < 10000; ++frame)
		{
			Quorvel::Network::UpdateNetwork(1.0f / 60.0f);
			if (true == condition())
			{
				return true;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		return false;
	}

	bool FinishRequests(void)
	{
		return PumpUntil([]() { return false == qvImplementation::GlobalRequestUpdater::HasInstance(); });
	}

	const char* const kLive = "{ \"data\": [ { \"type\": \"live\", \"title\": \"Building tracks\" } ] }";

	// A plain 512 x 128 picture as an uncompressed TGA file, large enough for the notice's frames.
	void WritePicture(const std::string& filepath)
	{
		const int width = 512;
		const int height = 128;
		std::string bytes(18, '\0');
		bytes[2] = 2;
		bytes[12] = static_cast<char>(width & 0xFF);
		bytes[13] = static_cast<char>(width >> 8);
		bytes[14] = static_cast<char>(height & 0xFF);
		bytes[15] = static_cast<char>(height >> 8);
		bytes[16] = 32;
		bytes[17] = 0x28;
		for (int pixel = 0; pixel < width * height; ++pixel)
		{
			bytes += std::string("\x40\x80\xC0\xFF", 4);
		}
		TestSupport::WriteWholeFile(filepath, bytes);
	}

	// A 1280 x 720 window with the notice's sprite sheet (any picture will do) in a working directory of its own.
	class DeveloperIsLiveTest : public ::testing::Test
	{
	protected:
		DeveloperIsLiveTest(void) :
			mContext(1280, 720, GlTestContext::Kind::Core32) {}

		void SetUp(void) override
		{
			ASSERT_TRUE(mContext.IsValid());
			// Sheets stay registered for the whole program: the first test registers it.
			static bool theIsSheetLoaded = false;
			if (false == theIsSheetLoaded)
			{
				theIsSheetLoaded = true;
				// The picture stays for the whole program (textures are made again from it in every new context).
				// Its directory is made from the root, where it returns at exit, and the test goes back to its own.
				ASSERT_EQ(0, chdir("/"));
				static TestSupport::ScopedTemporaryDirectory thePictureDirectory;
				ASSERT_EQ(0, chdir(mDirectory.GetPath().c_str()));
				WritePicture(thePictureDirectory.GetPath() + "notice.tga");
				TestSupport::WriteWholeFile(mDirectory.GetPath() + "sheet.json", "{ \"version\": 2, \"texture\": \"" + thePictureDirectory.GetPath() + "notice.tga\", \"sprites\": [\n"
																																					   "{ \"name\": \"developer_live\", \"x\": 0, \"y\": 0, \"width\": 440, \"height\": 84 },\n"
																																					   "{ \"name\": \"developer_live_dot\", \"x\": 0, \"y\": 0, \"width\": 28, \"height\": 28 } ] }\n");
				ASSERT_TRUE(Quorvel::Graphics::theSpriteManager.LoadSpriteSheetFromFile("alpha_notice_sheet",
					mDirectory.GetPath() + "sheet.json"));
			}
			qvImplementation::ClearInputState();
			qvImplementation::UpdateInputState();
		}

		void TearDown(void) override
		{
			EXPECT_TRUE(FinishRequests());
			qvImplementation::ClearInputState();
			qvImplementation::UpdateInputState();
		}

		// Updates the notice as the frame loop does, in frames of at most an eighth of a second (whole sums of
		// them are exact in a float), each after the fixed steps of 10 ms that move its slide.
		void Run(DeveloperIsLiveEntity& notice, float seconds)
		{
			while (seconds > 1e-6f)
			{
				const float step = (seconds > 0.125f) ? 0.125f : seconds;
				for (int fixed = 0; fixed < static_cast<int>(step * 100.0f + 0.5f); ++fixed)
				{
					notice.Simulate();
				}
				notice.Update(step);
				seconds -= step;
			}
		}

		TestSupport::ScopedTemporaryDirectory mDirectory;
		GraphicsContext mContext;
	};
}

TEST_F(DeveloperIsLiveTest, TheStatusServerComesFromTheRuntimeConfigurationOrIsTheLoopbackDefault)
{
	const std::string file = mDirectory.GetPath() + "configuration.json";
	const struct
	{
		const char* text; //null: no file
		const char* server;
	} cases[] = {
		{ nullptr, "http://127.0.0.1:18081/" },
		{ "{ \"leaderboard_server\": \"http://127.0.0.1:18080/\", \"developer_live_server\": \"http://127.0.0.1:9/\" }",
			"http://127.0.0.1:9/" },
		{ "{ \"leaderboard_server\": \"http://127.0.0.1:18080/\" }", "http://127.0.0.1:18081/" },
		{ "{ \"developer_live_server\": 7 }", "http://127.0.0.1:18081/" },
		{ "{ \"developer_live_server\": \"\" }", "http://127.0.0.1:18081/" },
		{ "[ \"developer_live_server\" ]", "http://127.0.0.1:18081/" },
		{ "{ \"developer_live_server\": ", "http://127.0.0.1:18081/" },
		// Text the game cannot hold counts as absent, without a report; members it does not read are ignored.
		{ "{ \"developer_live_server\": \"http://127.0.0.1:9/\", \"mirrors\": [null] }", "http://127.0.0.1:18081/" },
		{ "{ \"developer_live_server\": \"http://127.0.0.1:9/\", \"a\": { \"b\": [[null]] } }", "http://127.0.0.1:18081/" },
		{ "{ \"developer_live_server\": \"http://127.0.0.1:9/\", \"id\": 123456789012345678901234567890, \"n\": null }",
			"http://127.0.0.1:9/" },
		{ "{ \"developer_live_server\": \"\xff\xfe\" }", "http://127.0.0.1:18081/" },
	};
	ReportRecorder reports;
	for (const auto& test : cases)
	{
		unlink(file.c_str());
		if (nullptr != test.text)
		{
			TestSupport::WriteWholeFile(file, test.text);
		}
		EXPECT_EQ(test.server, DeveloperIsLiveEntity::ReadStatusServer(file)) << (nullptr == test.text ? "no file" : test.text);
	}
	EXPECT_TRUE(reports.Messages().empty()) << reports.Messages().front();

	// The game's own: read from data/ below the working directory, a missing final slash added.
	mkdir((mDirectory.GetPath() + "data").c_str(), 0755);
	TestSupport::WriteWholeFile(mDirectory.GetPath() + "data/runtime_configuration.json",
		"{ \"developer_live_server\": \"http://127.0.0.1:9/base\" }");
	DeveloperIsLiveEntity notice;
	EXPECT_EQ("http://127.0.0.1:9/base/server/is_dev_live.json", notice.GetStatusAddress());
}

TEST_F(DeveloperIsLiveTest, OnlyAFirstEntryOfTypeLiveMeansLiveAndAFailedReplyChangesNothing)
{
	const struct
	{
		bool isSuccessful;
		const char* body;
		bool isLiveAfterNotLive;
		bool isLiveAfterLive;
	} cases[] = {
		{ true, kLive, true, true },
		{ true, "{ \"data\": [ { \"type\": \"offline\" }, { \"type\": \"live\" } ] }", false, false },
		{ true, "{ \"data\": [] }", false, false },
		{ true, "{ \"data\": [ \"live\" ] }", false, false },
		{ true, "{ \"data\": [ { \"type\": 1 } ] }", false, false },
		{ true, "{ \"data\": { \"type\": \"live\" } }", false, false },
		{ true, "{ \"status\": \"live\" }", false, false },
		// Not a reply to read: the state stays.
		{ false, kLive, false, true },
		{ true, "<html><body>Not here</body></html>", false, true },
		{ true, "{ \"data\": [ { \"type\": \"live\" ", false, true },
		{ true, "[ { \"type\": \"live\" } ]", false, true },
		{ true, "", false, true },
		// Text the game cannot hold is no reply either, and makes no report (each would end the running game).
		{ true, "{ \"data\": [ { \"type\": \"live\" }, null ] }", false, true },
		{ true, "{ \"data\": [ { \"type\": \"live\", \"tags\": [[null]] } ] }", false, true },
		{ true, "{ \"data\": [ {} ] }", false, true },
		{ true, "{ \"data\": [ { \"type\": \"\xc3\x28\" } ] }", false, true },
		{ true, "{ \"data\": [ { \"type\": \"live\", \"viewers\": 123456789012345678901234567890, \"title\": null } ] }", true, true },
	};
	ReportRecorder reports;
	for (const auto& test : cases)
	{
		DeveloperIsLiveEntity notice("http://127.0.0.1:9/");
		notice.HandleStatusReply(test.isSuccessful, test.body);
		EXPECT_EQ(test.isLiveAfterNotLive, notice.IsLive()) << test.body;
		notice.HandleStatusReply(true, kLive);
		notice.HandleStatusReply(test.isSuccessful, test.body);
		EXPECT_EQ(test.isLiveAfterLive, notice.IsLive()) << test.body;
	}
	const std::string deep = "{ \"data\": " + std::string(600, '[') + std::string(600, ']') + " }";
	DeveloperIsLiveEntity notice("http://127.0.0.1:9/");
	notice.HandleStatusReply(true, kLive);
	notice.HandleStatusReply(true, deep);
	EXPECT_TRUE(notice.IsLive()) << "deep nesting is no reply";
	EXPECT_TRUE(reports.Messages().empty()) << reports.Messages().front();
}

TEST_F(DeveloperIsLiveTest, PollsWithAGetAfterTwoSecondsThenEveryFiveMinutes)
{
	StatusServer server;
	ASSERT_TRUE(server.IsReady());
	server.Answer(kLive);
	DeveloperIsLiveEntity notice(server.Address());

	Run(notice, 2.0f);
	ASSERT_TRUE(FinishRequests());
	EXPECT_TRUE(server.Requests().empty()) << "2 s is not yet past the first poll";
	Run(notice, 0.125f);
	ASSERT_TRUE(PumpUntil([&notice]() { return notice.IsLive(); }));
	EXPECT_EQ(std::vector<std::string>{ "GET /server/is_dev_live.json HTTP/1.1" }, server.Requests());
	Run(notice, 0.125f);
	EXPECT_TRUE(notice.GetBanner().IsVisible());
	EXPECT_TRUE(notice.GetDot().IsVisible());

	// Each answer that is no live status leaves the banner as the last good one said; an empty list hides it.
	const std::function<void(void)> answers[] = {
		[&server]() { server.Answer("<html><body>Moved</body></html>", 200, "text/html"); },
		[&server]() { server.Answer("garbage"); },
		[&server]() { server.AnswerNothing(); },
		[&server]() { server.Answer(kLive, 404); },
	};
	size_t requests = 1;
	for (const auto& answer : answers)
	{
		answer();
		Run(notice, 299.875f);
		ASSERT_TRUE(FinishRequests());
		EXPECT_EQ(requests, server.Requests().size()) << "no poll until 300 s have passed";
		Run(notice, 0.125f);
		++requests;
		ASSERT_TRUE(PumpUntil([&server, requests]() { return server.Requests().size() == requests; }));
		ASSERT_TRUE(FinishRequests());
		Run(notice, 0.125f);
		EXPECT_TRUE(notice.IsLive()) << "poll " << requests;
		EXPECT_TRUE(notice.GetBanner().IsVisible()) << "poll " << requests;
	}
	server.Answer("{ \"data\": [] }");
	Run(notice, 300.0f);
	ASSERT_TRUE(PumpUntil([&notice]() { return false == notice.IsLive(); }));
	Run(notice, 0.1f);
	EXPECT_FALSE(notice.GetBanner().IsVisible());
	EXPECT_FALSE(notice.GetDot().IsVisible());
}

TEST_F(DeveloperIsLiveTest, AReplyArrivingAfterTheNoticeIsGoneIsDropped)
{
	StatusServer server;
	ASSERT_TRUE(server.IsReady());
	server.Answer(kLive);
	{
		DeveloperIsLiveEntity notice(server.Address());
		Run(notice, 2.1f);
		EXPECT_TRUE(qvImplementation::GlobalRequestUpdater::HasInstance()) << "the poll is in flight";
	}
	EXPECT_TRUE(FinishRequests());
	EXPECT_EQ(1u, server.Requests().size());
}

TEST_F(DeveloperIsLiveTest, TheDotBlinksEveryHalfSecondWhileLive)
{
	DeveloperIsLiveEntity notice("http://127.0.0.1:9/");
	notice.HandleStatusReply(true, kLive);
	// Starting opaque, the first update turns it transparent; then it flips once more than 0.5 s have passed
	// (the timer restarts at 0.5 s, dropping the overshoot): every fifth update of 0.125 s.
	const uint32_t expected[] = { 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00 };
	for (size_t update = 0; update < sizeof(expected) / sizeof(expected[0]); ++update)
	{
		notice.Update(0.125f);
		EXPECT_EQ(expected[update], notice.GetDot().GetColor().GetColorARGB() >> 24) << "update " << update;
	}
	// Placed at the bottom centre, 40 pixels up, the dot at the banner's right end.
	EXPECT_EQ(Quorvel::Math::Vector2(640.0f, 680.0f), notice.GetBanner().GetPosition());
	EXPECT_EQ(Quorvel::Math::Vector2(640.0f + 220.0f, 680.0f), notice.GetDot().GetPosition());
	EXPECT_EQ(DeveloperIsLiveEntity::kHiddenPosition, notice.GetPosition()) << "never enabled, never shown";
	EXPECT_FALSE(notice.IsShown());
}

TEST_F(DeveloperIsLiveTest, EnabledAndLiveItSlidesInAndAClickOnTheBannerOpensTheChannelPage)
{
	// A stand-in for the desktop's opener, first on the PATH, that notes each address it is given.
	const std::string opened = mDirectory.GetPath() + "opened.txt";
	TestSupport::WriteWholeFile(mDirectory.GetPath() + "xdg-open", "#!/bin/sh\necho \"$1\" >> \"" + opened + "\"\n");
	chmod((mDirectory.GetPath() + "xdg-open").c_str(), 0755);
	const char* const path = getenv("PATH");
	TestSupport::ScopedEnvironment searchPath("PATH", (mDirectory.GetPath() + ":" + (nullptr != path ? path : "/usr/bin:/bin")).c_str());

	DeveloperIsLiveEntity notice("http://127.0.0.1:9/");
	notice.HandleStatusReply(true, kLive);
	Run(notice, 0.1f);
	EXPECT_FALSE(notice.IsShown()) << "live but not enabled";
	notice.SetEnabled(true);
	Run(notice, 0.1f);
	EXPECT_TRUE(notice.IsShown());
	Run(notice, 2.5f);
	EXPECT_EQ(DeveloperIsLiveEntity::kShownPosition, notice.GetPosition());

	// The banner spans x 420..860 and y 596..680; its edge does not count, nor does a click beside it.
	const auto click = [this, &notice](int x, int y) {
		qvImplementation::UpdateInputState();
		qvImplementation::SetMouseState(x, y);
		qvImplementation::PressKey(Quorvel::Application::LeftMouse);
		Run(notice, 0.01f);
		qvImplementation::ReleaseKey(Quorvel::Application::LeftMouse);
		qvImplementation::UpdateInputState();
	};
	// Each opening is logged before the opener starts, so the log counts the clicks that opened the page.
	Quorvel::Core::Debug::OpenLogFile(mDirectory.GetPath() + "log.txt");
	click(420, 640);
	click(640, 680);
	click(860, 640);
	click(640, 596);
	click(900, 640);
	click(640, 640);
	Quorvel::Core::Debug::CloseLogFile();
	const std::string log = TestSupport::ReadWholeFile(mDirectory.GetPath() + "log.txt");
	size_t openings = 0;
	for (size_t found = log.find("http://127.0.0.1:9/live/"); std::string::npos != found; found = log.find("http://127.0.0.1:9/live/", found + 1))
	{
		++openings;
	}
	EXPECT_EQ(1u, openings) << log;
	bool isOpened = false;
	for (int wait = 0; wait < 5000 && false == isOpened; ++wait)
	{
		isOpened = TestSupport::FileExists(opened) && std::string::npos != TestSupport::ReadWholeFile(opened).find('\n');
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	ASSERT_TRUE(isOpened);
	EXPECT_EQ("http://127.0.0.1:9/live/\n", TestSupport::ReadWholeFile(opened));

	// Off-line while shown: it slides back out of view.
	notice.HandleStatusReply(true, "{ \"data\": [] }");
	Run(notice, 0.1f);
	EXPECT_FALSE(notice.IsShown());
	Run(notice, 2.6f);
	EXPECT_EQ(DeveloperIsLiveEntity::kHiddenPosition, notice.GetPosition());
}
