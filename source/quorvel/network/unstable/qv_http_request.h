#ifndef Quorvel_HttpRequest_h
#define Quorvel_HttpRequest_h

#include "quorvel/network/unstable/qv_http_response.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace qvImplementation
{
	class RequestImplementation;
}

namespace Quorvel
{
	namespace Network
	{
		namespace Unstable
		{
			namespace HTTP
			{

				// One HTTP request. Without upload bytes and with isGetRequest true it goes out as a GET; with
				// isGetRequest false as a POST of an empty form; with upload bytes as a PUT of unannounced
				// length. The handle is move-only; after SendAsync the transfer belongs to the request updater
				// and the handle may be destroyed at once.
				class Request
				{
				public:
					static const long kDefaultConnectTimeoutMilliseconds = 10000;
					static const long kDefaultTransferTimeoutMilliseconds = 60000;

					Request(const std::string& url, bool isGetRequest);
					~Request(void);

					Request(Request&& other) noexcept;
					Request& operator=(Request&& other) noexcept;
					Request(const Request&) = delete;
					Request& operator=(const Request&) = delete;

					// The upload body (copied). Setting it twice is reported; the second bytes are kept.
					void SetFileContents(const uint8_t* data, size_t size);
					void SetFileContents(const std::string& filename, bool isBinary);

					void AddHeader(const std::string& headerLine);
					void SetPostData(const uint8_t* data, size_t size);

					// Unsupported: reported, and the URL that is sent never changes. Put parameters in the URL.
					void AddParameter(const std::string& key, const std::string& value);
					void EnableVerbose(void);

					// A server that never answers must not keep a request (and the frame's poll) alive for ever.
					void SetTimeouts(long connectTimeoutMilliseconds, long transferTimeoutMilliseconds);

					// Blocks until the transfer ends (bounded by the time-outs); status 0 on failure.
					Response Send(void);

					// The callback runs exactly once, inside a later UpdateNetwork, on the main thread. It must not be
					// empty: delivering to an empty callback throws std::bad_function_call out of that update.
					void SendAsync(std::function<void(Response)> callback);

				private:
					bool IsValid(void) const;

					qvImplementation::RequestImplementation* mImplementation; // owned until SendAsync hands it over.
				};

			} //namespace HTTP
		} //namespace Unstable
	} //namespace Network
} //namespace Quorvel

#endif /* Quorvel_HttpRequest_h */
