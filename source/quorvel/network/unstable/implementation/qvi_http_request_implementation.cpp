/*
 * Wraps one libcurl easy handle per HTTP request. Callers set headers, post data, upload bytes and
 * timeouts; then either Send blocks on curl_easy_perform or PrepareAsync gets the record ready for
 * the updater. SetUpOptions runs just before either path and points libcurl at member buffers, so
 * the record must outlive its transfer. The write, header and read callbacks fill mReceivedBody
 * and mReceivedHeaders and drain mUpload. FinishTransfer turns the libcurl result and those
 * buffers into a Response, with status 0 and empty contents standing for any failure.
 */
#include "quorvel/network/unstable/implementation/qvi_http_request_implementation.h"
#include "quorvel/network/unstable/qv_http_request.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_error.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace
{
	const size_t kErrorBufferSize = 256; // libcurl's CURL_ERROR_SIZE.

	// Logs each chunk libcurl reports while verbose output is on, and info types not listed get an
	// empty label. Returning 0 is what libcurl expects from a debug callback.
	int CurlDebugCallback(CURL* handle, curl_infotype type, char* data, size_t size, void* userData)
	{
		const char* label = "";
		switch (type)
		{
		case CURLINFO_TEXT: label = "== Info"; break;
		case CURLINFO_HEADER_IN: label = "<= Recv header"; break;
		case CURLINFO_HEADER_OUT: label = "=> Send header"; break;
		case CURLINFO_DATA_IN: label = "<= Recv data"; break;
		case CURLINFO_DATA_OUT: label = "=> Send data"; break;
		case CURLINFO_SSL_DATA_IN: label = "<= Recv SSL data"; break;
		case CURLINFO_SSL_DATA_OUT: label = "=> Send SSL data"; break;
		default: break;
		}

		// The chunk is not zero-terminated, so it is copied into a buffer one byte longer whose
		// last byte stays 0.
		std::vector<char> text(size + 1, 0);
		memcpy(text.data(), data, size);
		Quorvel::Core::Debug::LogIf(true, "qvNetwork Debug: curl %s: %s", label, text.data());
		if (CURLINFO_DATA_IN == type || CURLINFO_DATA_OUT == type)
		{
			Quorvel::Core::Debug::LogIf(true, "\n");
		}
		return 0;
	}

	Quorvel::Network::Unstable::HTTP::Response FailedResponse(void)
	{
		return Quorvel::Network::Unstable::HTTP::Response(0, std::vector<uint8_t>(), std::vector<std::string>());
	}
}

// Appends a chunk and keeps one trailing zero. A first call with 5 bytes has contentSize 0 and
// takes 5, so the size becomes 6. A following call with 3 bytes has contentSize 5 and takes 3, so
// the size becomes 9 and the copy overwrites the old zero. Near the limit, a contentSize of the
// maximum minus 10 with 100 bytes offered takes only 10.
size_t qvImplementation::CurlWriteCallback(char* data, size_t size, size_t count, void* bodyVector)
{
	std::vector<uint8_t>& body = *static_cast<std::vector<uint8_t>*>(bodyVector);
	const size_t incoming = size * count;
	if (0 == incoming)
	{
		return 0;
	}

	// An empty vector holds no content yet; otherwise the last byte is the terminator and is not
	// counted.
	const size_t contentSize = (true == body.empty()) ? 0 : body.size() - 1;
	const size_t taken = std::min(contentSize + incoming, kMaximumBodySize) - std::min(contentSize, kMaximumBodySize);

	// Resizing zero-fills, so the byte behind the content is the terminating zero again.
	body.resize(contentSize + taken + 1);
	memcpy(body.data() + contentSize, data, taken);
	return taken; // Fewer than offered makes libcurl fail the transfer.
}

// Stores one header line per call, cut at any embedded zero and stripped of trailing whitespace,
// including the CR LF. The blank line that ends the headers is dropped, and returning the full
// count lets libcurl go on whatever was stored.
size_t qvImplementation::CurlHeaderCallback(char* data, size_t size, size_t count, void* headerVector)
{
	std::vector<std::string>& headers = *static_cast<std::vector<std::string>*>(headerVector);
	const size_t incoming = size * count;

	std::string line(data, incoming);
	line.resize(strlen(line.c_str()));
	while (false == line.empty() && 0 != isspace(static_cast<unsigned char>(line.back())))
	{
		line.pop_back();
	}

	if (false == line.empty())
	{
		headers.push_back(line);
	}
	return incoming;
}

// Copies the next unread upload bytes into libcurl's buffer and advances readOffset; returning 0
// once every byte has been sent ends the upload.
size_t qvImplementation::CurlReadCallback(char* buffer, size_t size, size_t count, void* uploadData)
{
	UploadData& upload = *static_cast<UploadData*>(uploadData);
	// An offset at or past the end gives 0, so calls made after the end keep returning 0.
	const uint64_t remaining = (upload.readOffset < upload.bytes.size()) ? upload.bytes.size() - upload.readOffset : 0;
	const size_t amount = static_cast<size_t>(std::min<uint64_t>(size * count, remaining));
	if (0 != amount)
	{
		memcpy(buffer, upload.bytes.data() + upload.readOffset, amount);
	}
	upload.readOffset += amount;
	return amount;
}

// The URL is given to libcurl only here. If curl_easy_init fails, SetUpOptions does nothing and
// Send returns the failed response.
qvImplementation::RequestImplementation::RequestImplementation(const std::string& url, bool isGetRequest) :
	mEasyHandle(curl_easy_init()),
	mHeaderList(nullptr),
	mUrl(url),
	mUpload(),
	mPostData(),
	mReceivedHeaders(),
	mReceivedBody(),
	mErrorBuffer(kErrorBufferSize, 0),
	mVerbose(0),
	mConnectTimeoutMilliseconds(Quorvel::Network::Unstable::HTTP::Request::kDefaultConnectTimeoutMilliseconds),
	mTransferTimeoutMilliseconds(Quorvel::Network::Unstable::HTTP::Request::kDefaultTransferTimeoutMilliseconds),
	mIsGetRequest(isGetRequest),
	mIsFirstParameter(true),
	mIsActive(false),
	mCallback()
{
	qv_error_if(nullptr == mEasyHandle, "qvInternalError: Expected to have valid curl object after curl_easy_init().");
	if (nullptr != mEasyHandle)
	{
		curl_easy_setopt(mEasyHandle, CURLOPT_URL, mUrl.c_str());
	}
}

qvImplementation::RequestImplementation::~RequestImplementation(void)
{
	// A record given to the updater must be marked inactive before it is deleted, and the updater
	// does this before delivering.
	qv_error_if(true == mIsActive, "qvError: Killing an active async request, must call poll until not active!");
	// curl_slist_free_all accepts null, so a request with no headers needs no check.
	curl_slist_free_all(mHeaderList);
	if (nullptr != mEasyHandle)
	{
		curl_easy_cleanup(mEasyHandle);
	}
}

void qvImplementation::RequestImplementation::SetFileContents(const uint8_t* data, size_t size)
{
	qv_error_if(false == mUpload.bytes.empty(), "qvError: The file contents are already set, only add one file to a request.");
	// Null data is treated as empty, so assign copies nothing.
	if (nullptr == data)
	{
		size = 0;
	}
	mUpload.bytes.assign(data, data + size);
}

void qvImplementation::RequestImplementation::SetFileContents(const std::string& filename, bool isBinary)
{
	qv_error_if(false == mUpload.bytes.empty(), "qvError: The file contents are already set, only add one file to a request.");

	// Opening at the end with ate makes tellg return the file size without a separate seek.
	std::ifstream file(filename.c_str(), (true == isBinary) ? (std::ios::in | std::ios::binary | std::ios::ate) : (std::ios::in | std::ios::ate));
	if (false == file.is_open())
	{
		qv_error("qvExternalError: Failed to open the file for reading: %s\n", strerror(errno));
		return;
	}

	const std::streamoff fileSize = file.tellg();
	file.seekg(0, std::ios::beg);
	// A failed tellg gives -1, which becomes an empty upload.
	mUpload.bytes.resize((fileSize > 0) ? static_cast<size_t>(fileSize) : 0);
	file.read(reinterpret_cast<char*>(mUpload.bytes.data()), static_cast<std::streamsize>(mUpload.bytes.size()));
	// In text mode, line-ending translation can yield fewer characters than the file size, and
	// this check reports that.
	if (file.gcount() != static_cast<std::streamsize>(mUpload.bytes.size()))
	{
		qv_error("qvExternalError: Failed to read all the file contents, check isBinary parameter.\n");
	}
}

void qvImplementation::RequestImplementation::AddHeader(const std::string& headerLine)
{
	// If curl_slist_append fails, the old list is kept, so earlier headers are not lost.
	struct curl_slist* appended = curl_slist_append(mHeaderList, headerLine.c_str());
	if (nullptr != appended)
	{
		mHeaderList = appended;
	}
}

void qvImplementation::RequestImplementation::SetPostData(const uint8_t* data, size_t size)
{
	if (nullptr == data)
	{
		size = 0;
	}
	mPostData.assign(data, data + size);
}

void qvImplementation::RequestImplementation::AddParameter(const std::string& key, const std::string& value)
{
	// Parameters were never wired to the transfer: the text is kept, the URL sent stays as it was made, and
	// callers are told, so nobody relies on a parameter reaching the server.
	qv_error("qvInternalError: This doesn't actually work.");
	mUrl += (true == mIsFirstParameter) ? "?" : "&";
	mUrl += key;
	mUrl += "=";
	mUrl += value;
	mIsFirstParameter = false;
}

// Timeouts reach libcurl only in SetUpOptions, so they must be set before Send or PrepareAsync.
void qvImplementation::RequestImplementation::SetTimeouts(long connectTimeoutMilliseconds, long transferTimeoutMilliseconds)
{
	mConnectTimeoutMilliseconds = connectTimeoutMilliseconds;
	mTransferTimeoutMilliseconds = transferTimeoutMilliseconds;
}

void qvImplementation::RequestImplementation::SetUpOptions(void)
{
	CURL* const handle = mEasyHandle;
	if (nullptr == handle)
	{
		return;
	}

	// Any request that is not a GET, or that has upload bytes, is set up as a POST.
	if (false == mIsGetRequest || false == mUpload.bytes.empty())
	{
		// CURLOPT_HTTPPOST with no form is how an empty-form POST is asked for; the newer mime interface would change
		// what goes on the wire. The deprecation is silenced here, at the one use: a define before curl.h would have
		// to come before every file of a build batch that includes it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
		curl_easy_setopt(handle, CURLOPT_HTTPPOST, static_cast<struct curl_httppost*>(nullptr));
#pragma GCC diagnostic pop
		if (false == mPostData.empty())
		{
			curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, "POST");
			// libcurl keeps a pointer into mPostData, so the post data must not change until the
			// transfer ends.
			curl_easy_setopt(handle, CURLOPT_POSTFIELDS, mPostData.data());
			curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(mPostData.size()));
		}
	}

	// These are pointers to member buffers, so the record must outlive the transfer.
	curl_easy_setopt(handle, CURLOPT_HEADERDATA, &mReceivedHeaders);
	curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &CurlHeaderCallback);
	curl_easy_setopt(handle, CURLOPT_WRITEDATA, &mReceivedBody);
	curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &CurlWriteCallback);
	curl_easy_setopt(handle, CURLOPT_VERBOSE, mVerbose);
	curl_easy_setopt(handle, CURLOPT_DEBUGFUNCTION, &CurlDebugCallback);

	if (nullptr != mHeaderList)
	{
		// With CURLHEADER_SEPARATE, the custom headers go only to the server and not to a proxy.
		curl_easy_setopt(handle, CURLOPT_HEADEROPT, static_cast<long>(CURLHEADER_SEPARATE));
		curl_easy_setopt(handle, CURLOPT_HTTPHEADER, mHeaderList);
	}

	if (false == mUpload.bytes.empty())
	{
		// No size is given, so the body goes out chunked: the server learns its length from the stream.
		curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
		curl_easy_setopt(handle, CURLOPT_READFUNCTION, &CurlReadCallback);
		curl_easy_setopt(handle, CURLOPT_READDATA, &mUpload);
	}

	curl_easy_setopt(handle, CURLOPT_USERAGENT, "libcurl-agent/1.0");
	// libcurl fills this buffer with text on failure, and FinishTransfer logs it.
	curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, mErrorBuffer.data());
	curl_easy_setopt(handle, CURLOPT_SSL_ENABLE_ALPN, 0L);

	// Without these a server that accepts and never answers holds the request for ever.
	curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, mConnectTimeoutMilliseconds);
	curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, mTransferTimeoutMilliseconds);
}

// failureLabel only names the calling path in the warning.
Quorvel::Network::Unstable::HTTP::Response qvImplementation::RequestImplementation::FinishTransfer(int curlResult, const char* const failureLabel)
{
	if (CURLE_OK != curlResult)
	{
		Quorvel::Core::Debug::Log("qvWarning: curl %s failed with: %d \"%s\"\n", failureLabel, curlResult,
			curl_easy_strerror(static_cast<CURLcode>(curlResult)));
		Quorvel::Core::Debug::Log("   error: %s\n", mErrorBuffer.data());
		return FailedResponse();
	}

	long responseCode = 0;
	curl_easy_getinfo(mEasyHandle, CURLINFO_RESPONSE_CODE, &responseCode);
	// The body vector is passed as stored, including its trailing zero byte when anything was
	// received.
	return Quorvel::Network::Unstable::HTTP::Response(static_cast<int>(responseCode), mReceivedBody, mReceivedHeaders);
}

Quorvel::Network::Unstable::HTTP::Response qvImplementation::RequestImplementation::Send(void)
{
	if (nullptr == mEasyHandle)
	{
		return FailedResponse();
	}

	SetUpOptions();
	// Blocks until the transfer ends or one of the timeouts trips.
	const CURLcode result = curl_easy_perform(mEasyHandle);
	Quorvel::Network::Unstable::HTTP::Response response = FinishTransfer(result, "perform");
	// Upload bytes are cleared only after a success, so a failed send can be retried with the same
	// contents, and a successful one allows SetFileContents again.
	if (CURLE_OK == result)
	{
		mUpload.bytes.clear();
	}
	return response;
}

// The callback is moved in and later run once by Deliver; the options are set here because the
// updater adds the handle to libcurl's multi handle without setting any.
void qvImplementation::RequestImplementation::PrepareAsync(std::function<void(Quorvel::Network::Unstable::HTTP::Response)> callback)
{
	mIsActive = true;
	mCallback = std::move(callback);
	SetUpOptions();
}

void qvImplementation::RequestImplementation::Deliver(const Quorvel::Network::Unstable::HTTP::Response& response)
{
	// An empty callback is the caller's mistake and throws here; the updater has already let go of the record.
	mCallback(response);
}
