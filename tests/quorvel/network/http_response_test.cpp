/*
 * Checks Response on its own, and the header, write and read transfer callbacks by calling them
 * directly with hand-made buffers instead of running a transfer. Response keeps the raw body bytes
 * and the header lines it is given; the callbacks are what build those from a transfer.
 */
#include "network_test_fixture.h"

#include "quorvel/network/unstable/qv_http_response.h"
#include "quorvel/network/unstable/implementation/qvi_http_request_implementation.h"

#include <gtest/gtest.h>

using Quorvel::Network::Unstable::HTTP::Response;

namespace
{
	std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }
}

TEST(HttpResponseTest, BodyTextStopsAtTheFirstZeroByteWhileTheDataKeepsEverything)
{
	struct Case
	{
		std::string bytes;
		std::string text;
	};
	const Case cases[] = {
		{ std::string("abc\0", 4), "abc" },
		{ "", "" },
		{ std::string("ab\0cd\0", 6), "ab" },
		{ "no terminator", "no terminator" },
	};
	for (const Case& item : cases)
	{
		// The body text ends at the first zero byte, so "ab\0cd\0" reads as "ab", and bytes with
		// no zero read whole.
		const Response response(200, Bytes(item.bytes), {});
		EXPECT_EQ(item.text, response.GetBody());
		EXPECT_EQ(Bytes(item.bytes), response.GetBodyData());
	}
}

TEST(HttpResponseTest, OnlyStatus200IsASuccess)
{
	// Any status but 200 fails, other 2xx codes and 0 included.
	for (int status : { 0, 199, 201, 204, 304, 404, 500 })
	{
		EXPECT_FALSE(Response(status, {}, {}).IsSuccessful()) << status;
	}
	EXPECT_TRUE(Response(200, {}, {}).IsSuccessful());
	EXPECT_EQ(404, Response(404, {}, {}).GetStatusCode());
}

TEST(HttpResponseTest, HasHeaderComparesWholeLinesExactly)
{
	const Response response(200, {}, { "HTTP/1.1 200 OK", "Content-Description: File Transfer" });
	EXPECT_TRUE(response.HasHeader("Content-Description: File Transfer"));
	// Lines are compared whole, so case, trailing spaces and a missing value all count.
	EXPECT_FALSE(response.HasHeader("content-description: file transfer"));
	EXPECT_FALSE(response.HasHeader("Content-Description: File Transfer "));
	EXPECT_FALSE(response.HasHeader("Content-Description"));
	ASSERT_EQ(2u, response.GetNumberOfHeaders());
	EXPECT_EQ("HTTP/1.1 200 OK", response.GetHeader(0));
}

// The fixture supplies mErrors, which records the report.
class HttpResponseErrorTest : public TestSupport::NetworkTest
{
};

TEST_F(HttpResponseErrorTest, AnOutOfRangeHeaderIndexIsReportedAndGivesAnEmptyLine)
{
	const Response response(200, {}, { "HTTP/1.1 200 OK" });
	EXPECT_EQ("", response.GetHeader(response.GetNumberOfHeaders()));
	ASSERT_EQ(1u, mErrors.Messages().size());
	EXPECT_EQ("qvExternalError: headerIndex is out-of-range, must be less-than GetNumberOfHeaders().", mErrors.Messages()[0]);
}

TEST(HttpCallbackTest, HeaderLinesLoseTheirLineEndsAndTheClosingBlankLine)
{
	std::vector<std::string> headers;
	for (const char* line : { "HTTP/1.1 200 OK\r\n", "X-Rank: 3   \r\n", "\r\n" })
	{
		std::string text(line);
		// Each call must return the full byte count to accept the data; trailing spaces and CR LF
		// are trimmed, and the lone CR LF adds no line.
		EXPECT_EQ(text.size(), qvImplementation::CurlHeaderCallback(&text[0], 1, text.size(), &headers));
	}
	EXPECT_EQ((std::vector<std::string>{ "HTTP/1.1 200 OK", "X-Rank: 3" }), headers);
}

TEST(HttpCallbackTest, WriteCallbackCapsTheBodyAndKeepsOneTrailingZero)
{
	// Reaching the cap exactly is accepted whole; anything beyond it is refused, which fails the transfer.
	std::vector<uint8_t> body;
	std::vector<char> chunk(qvImplementation::kMaximumBodySize - 10, 'a');
	// Returning size times count accepts the data; any other value makes curl abort the transfer.
	EXPECT_EQ(chunk.size(), qvImplementation::CurlWriteCallback(chunk.data(), 1, chunk.size(), &body));

	std::vector<char> rest(10, 'b');
	EXPECT_EQ(10u, qvImplementation::CurlWriteCallback(rest.data(), 1, rest.size(), &body));
	// 10 short of the cap plus 10 reaches it exactly, and the zero is kept after the last body
	// byte, for a size of cap + 1.
	ASSERT_EQ(qvImplementation::kMaximumBodySize + 1, body.size());
	EXPECT_EQ('b', body[qvImplementation::kMaximumBodySize - 1]);
	EXPECT_EQ(0, body.back());

	char more = 'c';
	// With the body full, one more byte is refused with 0 and the body stays as it was.
	EXPECT_EQ(0u, qvImplementation::CurlWriteCallback(&more, 1, 1, &body));
	EXPECT_EQ(qvImplementation::kMaximumBodySize + 1, body.size());
	EXPECT_EQ(0, body.back());

	std::vector<uint8_t> small;
	std::vector<char> big(qvImplementation::kMaximumBodySize + 5, 'z');
	// An oversized first chunk is cut to the cap, and the short count returned still fails the
	// transfer.
	EXPECT_EQ(qvImplementation::kMaximumBodySize, qvImplementation::CurlWriteCallback(big.data(), 1, big.size(), &small));
	EXPECT_EQ(qvImplementation::kMaximumBodySize + 1, small.size());
}

TEST(HttpCallbackTest, ReadCallbackHandsOutTheUploadOnceInChunks)
{
	qvImplementation::UploadData upload;
	upload.bytes = { 1, 2, 3, 4, 5 };
	char buffer[3] = { 0 };
	// Five upload bytes through a 3-byte buffer: 1, 2, 3, then 4, 5, then 0, which ends the
	// upload.
	EXPECT_EQ(3u, qvImplementation::CurlReadCallback(buffer, 1, 3, &upload));
	EXPECT_EQ(3, buffer[2]);
	EXPECT_EQ(2u, qvImplementation::CurlReadCallback(buffer, 1, 3, &upload));
	EXPECT_EQ(5, buffer[1]);
	EXPECT_EQ(0u, qvImplementation::CurlReadCallback(buffer, 1, 3, &upload));
}
