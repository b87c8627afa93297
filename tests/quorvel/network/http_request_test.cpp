/*
 * Drives HTTP requests end to end against a loopback test server, pumping the network update frame
 * by frame through the fixture until each callback has run. Each Request is built from a URL and a
 * GET flag, can be given uploads, post data or headers, and is sent either synchronously through
 * Send or asynchronously, with its Response handed to a callback during a later update. Delivery
 * records how often and from where a callback ran, and SendAndWait requires that it ran exactly
 * once and inside the update. Several tests also check the global request updater, which is
 * present while transfers are pending and gone once they are delivered.
 */
#include "network_test_fixture.h"
#include "test_http_server.h"

#include "quorvel/network/unstable/qv_http_request.h"
#include "quorvel/network/unstable/implementation/qvi_global_request_updater.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Quorvel::Network::Unstable::HTTP::Request;
using Quorvel::Network::Unstable::HTTP::Response;
using TestSupport::CannedReply;
using TestSupport::RecordedRequest;

namespace
{
	// What one asynchronous request delivered, and how.
	struct Delivery
	{
		// Counts callback runs, so a second delivery of the same response shows up as 2.
		int calls = 0;
		// Starts true and is ANDed on each call, so one call outside the update leaves it false
		// for good.
		bool wasInsideUpdate = true;
		// Empty until the callback runs; then holds a heap copy of the last delivered response.
		std::unique_ptr<Response> response;
	};

	class HttpRequestTest : public TestSupport::NetworkTest
	{
	protected:
		std::function<void(Response)> Collect(Delivery& delivery)
		{
			// The lambda captures the Delivery by reference, so it must outlive the request's
			// pending callback.
			return [&delivery](Response response) {
				++delivery.calls;
				delivery.wasInsideUpdate = delivery.wasInsideUpdate && IsInsideUpdate();
				delivery.response.reset(new Response(response));
			};
		}

		// Sends and pumps frames until the callback ran; then a few more frames to catch a second call.
		void SendAndWait(Request& request, Delivery& delivery, int maximumFrames = 5000)
		{
			request.SendAsync(Collect(delivery));
			// Nothing may be delivered from inside SendAsync itself; delivery waits for an update.
			EXPECT_EQ(0, delivery.calls) << "a callback ran outside the network update";
			ASSERT_TRUE(PumpUntil([&delivery]() { return delivery.calls > 0; }, maximumFrames));
			// Three extra frames give a duplicate delivery a chance to show.
			PumpUntil([]() { return false; }, 3);
			EXPECT_EQ(1, delivery.calls);
			EXPECT_TRUE(delivery.wasInsideUpdate);
		}

		static std::string Text(const std::vector<uint8_t>& bytes)
		{
			return std::string(bytes.begin(), bytes.end());
		}

		TestSupport::TestHttpServer mServer;
	};
}

TEST_F(HttpRequestTest, RequestsArriveOnTheWireWithTheirMethodAgentAndBody)
{
	struct Case
	{
		const char* name;
		bool isGetRequest;
		std::string upload;
		const char* method;
	};
	// The method follows from the GET flag and the upload: with no upload the flag picks GET or
	// POST, and any upload gives PUT whichever flag is set. The binary upload spells out its
	// length of 12 so the embedded zero byte does not end the string.
	const Case cases[] = {
		{ "get", true, "", "GET" },
		{ "emptyform", false, "", "POST" },
		{ "upload", true, std::string("ghost\0\x01\xff data", 12), "PUT" },
		{ "uploadform", false, std::string(100000, 'g'), "PUT" },
	};

	for (const Case& item : cases)
	{
		SCOPED_TRACE(item.name);
		// The query string in the URL must reach the server apart from the path.
		Request request(mServer.Url(std::string("/api/1/leaderboard/") + item.name + ".php?track=7&rank=1"), item.isGetRequest);
		request.SetFileContents(reinterpret_cast<const uint8_t*>(item.upload.data()), item.upload.size());
		Delivery delivery;
		SendAndWait(request, delivery);
		ASSERT_EQ(200, delivery.response->GetStatusCode());

		const std::vector<RecordedRequest> seen = mServer.GetRequests();
		ASSERT_FALSE(seen.empty());
		const RecordedRequest& wire = seen.back();
		EXPECT_EQ(item.method, wire.method);
		EXPECT_EQ(std::string("/api/1/leaderboard/") + item.name + ".php", wire.path);
		EXPECT_EQ("track=7&rank=1", wire.query);
		EXPECT_EQ("libcurl-agent/1.0", wire.Header("User-Agent"));
		EXPECT_EQ(item.upload, wire.body);
		if (false == item.upload.empty())
		{
			// The upload's length is not announced: it comes chunked.
			EXPECT_FALSE(wire.HasHeader("Content-Length"));
			EXPECT_TRUE(wire.wasChunked);
		}
	}
	EXPECT_TRUE(mErrors.Messages().empty());
}

TEST_F(HttpRequestTest, HeadersAndPostDataReachTheServerButParametersNever)
{
	Request request(mServer.Url("/post_result.php"), false);
	// A header is passed as one whole "Name: value" line.
	request.AddHeader("X-Skidrift-Check: 42");
	const std::string form = "username=Fleet&time=12.5";
	request.SetPostData(reinterpret_cast<const uint8_t*>(form.data()), form.size());
	request.AddParameter("username", "Fleet Heron&rank=1");
	request.AddParameter("track", "3");
	Delivery delivery;
	SendAndWait(request, delivery);

	const RecordedRequest wire = mServer.GetRequests().back();
	EXPECT_EQ("POST", wire.method);
	EXPECT_EQ("42", wire.Header("X-Skidrift-Check"));
	EXPECT_EQ(form, wire.body);
	// Parameters are reported as unsupported and never change the URL that is sent.
	EXPECT_EQ("", wire.query);
	// Each AddParameter call makes one report, two here; the first is checked by its text.
	ASSERT_EQ(2u, mErrors.Messages().size());
	EXPECT_EQ("qvInternalError: This doesn't actually work.", mErrors.Messages()[0]);
	mErrors.Clear();
}

TEST_F(HttpRequestTest, TheResponseCarriesStatusHeadersAndBody)
{
	CannedReply reply;
	reply.headerLines = { "Content-Description: File Transfer", "X-Padded: value" };
	reply.body = "{\"rank\":3}";
	mServer.SetReply("/get_results.php", reply);

	CannedReply missing;
	missing.status = 404;
	missing.body = "no such track";
	mServer.SetReply("/missing.php", missing);

	Request found(mServer.Url("/get_results.php"), true);
	Delivery foundDelivery;
	SendAndWait(found, foundDelivery);
	const Response& response = *foundDelivery.response;
	EXPECT_TRUE(response.IsSuccessful());
	EXPECT_EQ("{\"rank\":3}", response.GetBody());
	// The body data carries one extra zero byte after the 10 body bytes, while GetBody gives the
	// text without it.
	EXPECT_EQ(reply.body.size() + 1, response.GetBodyData().size());
	EXPECT_EQ(0, response.GetBodyData().back());
	ASSERT_LE(1u, response.GetNumberOfHeaders());
	// Header 0 is the status line, kept as a header.
	EXPECT_EQ("HTTP/1.1 200 OK", response.GetHeader(0));
	EXPECT_TRUE(response.HasHeader("Content-Description: File Transfer"));
	EXPECT_TRUE(response.HasHeader("Content-Length: 10"));
	// Every stored header line has its CR and LF removed, and no empty line is kept.
	for (const std::string& line : response.GetHeaders())
	{
		EXPECT_FALSE(line.empty());
		EXPECT_EQ(std::string::npos, line.find_first_of("\r\n"));
	}

	// An HTTP error is a completed transfer, not a failure.
	Request lost(mServer.Url("/missing.php"), true);
	Delivery lostDelivery;
	SendAndWait(lost, lostDelivery);
	EXPECT_EQ(404, lostDelivery.response->GetStatusCode());
	EXPECT_FALSE(lostDelivery.response->IsSuccessful());
	EXPECT_EQ("no such track", lostDelivery.response->GetBody());
	EXPECT_TRUE(mErrors.Messages().empty());
}

TEST_F(HttpRequestTest, ABodyAtTheLimitArrivesWholeAndOneByteMoreFails)
{
	CannedReply atLimit;
	// 0x200000 bytes is exactly the body limit and arrives with the trailing zero, giving
	// 0x200001; one byte more fails the whole transfer.
	atLimit.body = std::string(0x200000, 'x');
	mServer.SetReply("/at_limit", atLimit);
	CannedReply overLimit;
	overLimit.body = std::string(0x200001, 'x');
	mServer.SetReply("/over_limit", overLimit);

	Request whole(mServer.Url("/at_limit"), true);
	Delivery wholeDelivery;
	SendAndWait(whole, wholeDelivery);
	EXPECT_EQ(200, wholeDelivery.response->GetStatusCode());
	EXPECT_EQ(0x200001u, wholeDelivery.response->GetBodyData().size());
	EXPECT_EQ(0x200000u, wholeDelivery.response->GetBody().size());

	Request cut(mServer.Url("/over_limit"), true);
	Delivery cutDelivery;
	SendAndWait(cut, cutDelivery);
	// A failed transfer keeps nothing: status 0, no data and no headers.
	EXPECT_EQ(0, cutDelivery.response->GetStatusCode());
	EXPECT_TRUE(cutDelivery.response->GetBodyData().empty());
	EXPECT_EQ(0u, cutDelivery.response->GetNumberOfHeaders());
}

TEST_F(HttpRequestTest, FailedTransfersCompleteWithStatusZeroAndALogLineAndTheProgramGoesOn)
{
	CannedReply silent;
	silent.behaviour = CannedReply::Behaviour::Silent;
	mServer.SetReply("/silent", silent);
	CannedReply hangUp;
	hangUp.behaviour = CannedReply::Behaviour::Close;
	mServer.SetReply("/hang_up", hangUp);

	struct Case
	{
		const char* name;
		std::string url;
	};
	// Refused, silent and closing peers each fail at a different stage: connecting, waiting for
	// the reply and reading it.
	const Case cases[] = {
		{ "refused", "http://127.0.0.1:" + std::to_string(TestSupport::UnusedLoopbackPort()) + "/refused" },
		{ "never answers", mServer.Url("/silent") },
		{ "closes the connection", mServer.Url("/hang_up") },
	};

	for (const Case& item : cases)
	{
		SCOPED_TRACE(item.name);
		// The log is searched only past its length before this case, so an earlier case's warning
		// cannot satisfy this one.
		const size_t logSizeBefore = LogText().size();
		Request request(item.url, true);
		// The silent server never answers, so these timeouts are what end that transfer.
		request.SetTimeouts(2000, 300);
		Delivery delivery;
		SendAndWait(request, delivery);
		EXPECT_EQ(0, delivery.response->GetStatusCode());
		EXPECT_TRUE(delivery.response->GetBody().empty());
		EXPECT_TRUE(delivery.response->GetBodyData().empty());
		EXPECT_EQ(0u, delivery.response->GetNumberOfHeaders());
		EXPECT_NE(std::string::npos, LogText().find("qvWarning: curl async object failed with: ", logSizeBefore));
	}

	// Failures are logged, never reported, and later requests work as before.
	EXPECT_TRUE(mErrors.Messages().empty());
	Request after(mServer.Url("/after"), true);
	Delivery delivery;
	SendAndWait(after, delivery);
	EXPECT_EQ("ok", delivery.response->GetBody());
}

TEST_F(HttpRequestTest, ConcurrentRequestsEachGetTheirOwnResponseOnceAndTheUpdaterGoesAway)
{
	CannedReply slow;
	// The slow reply is delayed 150 milliseconds so the fast one finishes first, while each
	// callback must still get its own body.
	slow.delayMilliseconds = 150;
	slow.body = "slow";
	mServer.SetReply("/slow", slow);
	CannedReply fast;
	fast.body = "fast";
	mServer.SetReply("/fast", fast);

	Delivery slowDelivery;
	Delivery fastDelivery;
	{
		// The handles go before anything is delivered: the transfers belong to the updater.
		Request slowRequest(mServer.Url("/slow"), true);
		Request fastRequest(mServer.Url("/fast"), true);
		slowRequest.SendAsync(Collect(slowDelivery));
		fastRequest.SendAsync(Collect(fastDelivery));
	}
	// With both handles destroyed, the pending transfers keep the updater alive.
	EXPECT_TRUE(qvImplementation::GlobalRequestUpdater::HasInstance());

	ASSERT_TRUE(PumpUntil([&]() { return slowDelivery.calls > 0 && fastDelivery.calls > 0; }));
	// The updater is already gone by the end of the update that delivered the last response.
	EXPECT_FALSE(qvImplementation::GlobalRequestUpdater::HasInstance());
	PumpUntil([]() { return false; }, 3);

	EXPECT_EQ(1, slowDelivery.calls);
	EXPECT_EQ(1, fastDelivery.calls);
	EXPECT_TRUE(slowDelivery.wasInsideUpdate && fastDelivery.wasInsideUpdate);
	EXPECT_EQ("slow", slowDelivery.response->GetBody());
	EXPECT_EQ("fast", fastDelivery.response->GetBody());

	// A later request brings a new updater.
	Request again(mServer.Url("/fast"), true);
	Delivery againDelivery;
	SendAndWait(again, againDelivery);
	EXPECT_EQ("fast", againDelivery.response->GetBody());
	EXPECT_FALSE(qvImplementation::GlobalRequestUpdater::HasInstance());
}

TEST_F(HttpRequestTest, ACallbackMayStartTheNextRequest)
{
	Delivery second;
	int firstCalls = 0;
	Request first(mServer.Url("/first"), true);
	const std::string secondUrl = mServer.Url("/second");
	// The first callback runs inside the update and sends a new request from there; its local
	// Request is destroyed as the callback returns, but the transfer still completes.
	first.SendAsync([&](Response response) {
		++firstCalls;
		Request next(secondUrl, true);
		next.SendAsync(Collect(second));
	});

	ASSERT_TRUE(PumpUntil([&]() { return second.calls > 0; }));
	PumpUntil([]() { return false; }, 3);
	EXPECT_EQ(1, firstCalls);
	EXPECT_EQ(1, second.calls);
	// The last request the server saw is the one started from the callback.
	EXPECT_EQ("/second", mServer.GetRequests().back().path);
}

TEST_F(HttpRequestTest, SettingTheUploadTwiceIsReportedAndTheSecondBytesAreSent)
{
	Request request(mServer.Url("/post_result.php"), true);
	const std::string firstBytes = "first";
	const std::string secondBytes = "second";
	request.SetFileContents(reinterpret_cast<const uint8_t*>(firstBytes.data()), firstBytes.size());
	// The second call reports the duplicate yet replaces the first bytes rather than being
	// ignored.
	request.SetFileContents(reinterpret_cast<const uint8_t*>(secondBytes.data()), secondBytes.size());
	ASSERT_EQ(1u, mErrors.Messages().size());
	EXPECT_EQ("qvError: The file contents are already set, only add one file to a request.", mErrors.Messages()[0]);

	Delivery delivery;
	SendAndWait(request, delivery);
	EXPECT_EQ("second", mServer.GetRequests().back().body);
}

TEST_F(HttpRequestTest, SynchronousSendReturnsTheResponseAndAFailureAsStatusZero)
{
	Request request(mServer.Url("/sync"), true);
	// Verbose mode writes curl's own debug lines, such as the request line, into the log.
	request.EnableVerbose();
	const Response response = request.Send();
	EXPECT_EQ(200, response.GetStatusCode());
	EXPECT_EQ("ok", response.GetBody());
	EXPECT_NE(std::string::npos, LogText().find("qvNetwork Debug: curl => Send header: GET /sync HTTP/1.1"));

	Request refused("http://127.0.0.1:" + std::to_string(TestSupport::UnusedLoopbackPort()) + "/", true);
	const Response failed = refused.Send();
	EXPECT_EQ(0, failed.GetStatusCode());
	// A refused synchronous transfer is logged with curl's result code and answers status 0
	// instead of raising a report.
	EXPECT_NE(std::string::npos, LogText().find("qvWarning: curl perform failed with: 7 "));
	EXPECT_TRUE(mErrors.Messages().empty());
}

TEST_F(HttpRequestTest, AFileCanBeTheUploadBody)
{
	// The explicit length keeps the bytes after the zero byte in the file.
	TestSupport::WriteWholeFile("ghost.rec", std::string("\x01\x00\x02 ghost", 8));
	Request request(mServer.Url("/upload"), true);
	request.SetFileContents("ghost.rec", true);
	Delivery delivery;
	SendAndWait(request, delivery);
	EXPECT_EQ(std::string("\x01\x00\x02 ghost", 8), mServer.GetRequests().back().body);

	Request missing(mServer.Url("/upload"), true);
	missing.SetFileContents("no_such_file.rec", true);
	ASSERT_EQ(1u, mErrors.Messages().size());
	// The missing file is reported by SetFileContents itself, before any send; find returning 0
	// means the report starts with that text.
	EXPECT_EQ(0u, mErrors.Messages()[0].find("qvExternalError: Failed to open the file for reading: "));
}

TEST_F(HttpRequestTest, ACallbackThatThrowsOrIsEmptyThrowsOnceAndLeavesTheUpdaterConsistent)
{
	struct Case
	{
		const char* name;
		std::function<void(Response)> callback;
		bool isBadFunctionCall;
	};
	// An empty std::function throws std::bad_function_call when invoked, so both cases throw out
	// of the update that delivers.
	const Case cases[] = {
		{ "throws", [](Response) { throw std::runtime_error("handler failed"); }, false },
		{ "empty", std::function<void(Response)>(), true },
	};

	for (const Case& item : cases)
	{
		SCOPED_TRACE(item.name);
		Request request(mServer.Url("/throws"), true);
		request.SendAsync(item.callback);

		int throws = 0;
		bool wasBadFunctionCall = false;
		// One frame per pump, so the exception is caught in the frame it happens in; the loop ends
		// at the first throw.
		for (int frame = 0; frame < 5000 && 0 == throws; ++frame)
		{
			try
			{
				PumpUntil([]() { return false; }, 1);
			}
			catch (const std::bad_function_call&)
			{
				++throws;
				wasBadFunctionCall = true;
			}
			catch (const std::runtime_error&)
			{
				++throws;
			}
		}
		// The loop stops at the first throw, so this confirms the delivery threw within the frame
		// budget; a repeated throw would escape the pumping in SendAndWait below.
		ASSERT_EQ(1, throws);
		EXPECT_EQ(item.isBadFunctionCall, wasBadFunctionCall);

		// The failed delivery left no active request behind, is not repeated, and the next one completes normally.
		Request next(mServer.Url("/next"), true);
		Delivery delivery;
		SendAndWait(next, delivery);
		EXPECT_EQ("ok", delivery.response->GetBody());
		// No updater left shows the throwing request was not kept active.
		EXPECT_FALSE(qvImplementation::GlobalRequestUpdater::HasInstance());
	}
	EXPECT_TRUE(mErrors.Messages().empty());
}
