#ifndef Quorvel_HttpResponse_h
#define Quorvel_HttpResponse_h

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Quorvel
{
	namespace Network
	{
		namespace Unstable
		{
			namespace HTTP
			{

				// What a finished request hands over. A failed transfer is status 0 with no headers and no body.
				class Response
				{
				public:
					// bodyData is kept as given, including the zero byte the request appends behind received data;
					// the body text is the data up to its first zero byte.
					Response(int statusCode, const std::vector<uint8_t>& bodyData, const std::vector<std::string>& headers);

					// Only 200 counts: the leaderboard answers 200 for everything it accepted.
					bool IsSuccessful(void) const { return 200 == mStatusCode; }
					int GetStatusCode(void) const { return mStatusCode; }

					const std::string& GetBody(void) const { return mBodyText; }
					const std::vector<uint8_t>& GetBodyData(void) const { return mBodyData; }

					// Exact, case-sensitive comparison of a whole stored line, e.g. "Content-Description: File Transfer".
					bool HasHeader(const std::string& headerLine) const;
					size_t GetNumberOfHeaders(void) const { return mHeaders.size(); }
					const std::string& GetHeader(size_t headerIndex) const;
					const std::vector<std::string>& GetHeaders(void) const { return mHeaders; }

				private:
					std::vector<uint8_t> mBodyData;
					std::vector<std::string> mHeaders;
					std::string mBodyText;
					int mStatusCode;
				};

			} //namespace HTTP
		} //namespace Unstable
	} //namespace Network
} //namespace Quorvel

#endif /* Quorvel_HttpResponse_h */
