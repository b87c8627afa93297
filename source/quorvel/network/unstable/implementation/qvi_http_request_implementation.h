#ifndef Quorvel_HttpRequestImplementation_h
#define Quorvel_HttpRequestImplementation_h

#include "quorvel/core/qv_noncopyable.h"
#include "quorvel/network/unstable/qv_http_response.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct curl_slist;

namespace qvImplementation
{

	// Body bytes kept per request; a longer body fails the transfer rather than eat memory.
	const size_t kMaximumBodySize = 0x200000;

	// libcurl callbacks. The body vector always holds the content followed by exactly one zero byte.
	size_t CurlWriteCallback(char* data, size_t size, size_t count, void* bodyVector);
	size_t CurlHeaderCallback(char* data, size_t size, size_t count, void* headerVector);
	size_t CurlReadCallback(char* buffer, size_t size, size_t count, void* uploadData);

	struct UploadData
	{
		std::vector<uint8_t> bytes;
		uint64_t readOffset = 0;
	};

	// Everything one request owns: the easy handle, what it sends and what it has received. Received headers
	// and body are never cleared, so a second synchronous send appends to the first one's.
	class RequestImplementation : Quorvel::Core::Noncopyable
	{
	public:
		RequestImplementation(const std::string& url, bool isGetRequest);
		~RequestImplementation(void);

		void SetFileContents(const uint8_t* data, size_t size);
		void SetFileContents(const std::string& filename, bool isBinary);
		void AddHeader(const std::string& headerLine);
		void SetPostData(const uint8_t* data, size_t size);
		void AddParameter(const std::string& key, const std::string& value);
		void EnableVerbose(void) { mVerbose = 1; }
		void SetTimeouts(long connectTimeoutMilliseconds, long transferTimeoutMilliseconds);

		Quorvel::Network::Unstable::HTTP::Response Send(void);

		// Marks the record active, keeps the callback and sets the options; the updater then takes it.
		void PrepareAsync(std::function<void(Quorvel::Network::Unstable::HTTP::Response)> callback);

		// For the updater, when the transfer of this record ended with the given libcurl result.
		Quorvel::Network::Unstable::HTTP::Response FinishTransfer(int curlResult, const char* const failureLabel);
		void Deliver(const Quorvel::Network::Unstable::HTTP::Response& response);

		void* GetEasyHandle(void) const { return mEasyHandle; }
		bool IsActive(void) const { return mIsActive; }
		void SetActive(bool isActive) { mIsActive = isActive; }

	private:
		void SetUpOptions(void);

		void* mEasyHandle; // libcurl easy handle, owned.
		::curl_slist* mHeaderList; // owned, sent with every send.
		std::string mUrl;
		UploadData mUpload;
		std::vector<uint8_t> mPostData;
		std::vector<std::string> mReceivedHeaders;
		std::vector<uint8_t> mReceivedBody;
		std::vector<char> mErrorBuffer; // libcurl writes its failure text here.
		long mVerbose;
		long mConnectTimeoutMilliseconds;
		long mTransferTimeoutMilliseconds;
		bool mIsGetRequest;
		bool mIsFirstParameter;
		bool mIsActive;
		std::function<void(Quorvel::Network::Unstable::HTTP::Response)> mCallback;
	};

} //namespace qvImplementation

#endif /* Quorvel_HttpRequestImplementation_h */
