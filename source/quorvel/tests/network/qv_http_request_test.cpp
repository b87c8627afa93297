/*
 * Feeds three strings in turn through the libcurl write callback into one byte vector. After each
 * write it checks the vector's size and the text read up to the first zero byte. The expected
 * sizes show that each write must drop the previous terminator rather than keep it, so the body
 * holds a single trailing zero at all times.
 */
#include "quorvel/core/qv_unit_test.h"
#include "quorvel/network/unstable/implementation/qvi_http_request_implementation.h"

#include <cstring>
#include <string>
#include <vector>

// Appends through the libcurl write callback and checks the body stays the content plus one zero byte.
class CurlWriteCallbackTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	CurlWriteCallbackTest(void) : TestCaseInterface("CurlWriteCallbackTest") {}

protected:
	virtual bool OnRunTest(void) override
	{
		std::vector<uint8_t> body;

		Write(body, "abcdef");
		// 7 is the six characters plus one zero byte.
		CheckEqual<size_t>(body.size(), 7, "Expected the size to be 6 characters and null-terminator.");
		CheckEqual<std::string>(Text(body), "abcdef", "Expected the string to match abcdef.");

		Write(body, "xyz");
		// 10 is 6 + 3 + 1, not 11: the zero byte left by the first write must have been
		// overwritten, not kept between the two texts.
		CheckEqual<size_t>(body.size(), 10, "Expected the size to be 9 characters and null-terminator.");
		CheckEqual<std::string>(Text(body), "abcdefxyz", "Expected the string to match abcdef.");

		Write(body, "qrs");
		CheckEqual<size_t>(body.size(), 13, "Expected the size to be 12 characters and null-terminator.");
		CheckEqual<std::string>(Text(body), "abcdefxyzqrs", "Expected the string to match abcdef.");

		return true;
	}

private:
	static void Write(std::vector<uint8_t>& body, const char* text)
	{
		// Copies only the characters without their terminator, so any zero byte in the body must
		// come from the callback itself.
		std::vector<char> bytes(text, text + strlen(text));
		// The length goes in the element-size slot with a count of one; libcurl hands a callback
		// size times count bytes, so this is 6 × 1 for "abcdef".
		qvImplementation::CurlWriteCallback(bytes.data(), bytes.size(), 1, &body);
	}

	static std::string Text(const std::vector<uint8_t>& body)
	{
		// Reads only up to the first zero byte, so this check depends on the callback's terminator
		// being present.
		return std::string(reinterpret_cast<const char*>(body.data()));
	}
};

static CurlWriteCallbackTest theCurlWriteCallbackTest;
