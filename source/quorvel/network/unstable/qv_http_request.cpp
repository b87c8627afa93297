/*
 * Public HTTP request handle that forwards every setting to a heap-allocated RequestImplementation
 * it owns. Each setter first checks that the handle still owns one; after a move or SendAsync it
 * owns none, and calls are reported and ignored. Send runs the transfer directly on the
 * implementation. SendAsync hands the implementation to the global request updater and drops the
 * pointer.
 */
#include "quorvel/network/unstable/qv_http_request.h"
#include "quorvel/network/unstable/implementation/qvi_http_request_implementation.h"
#include "quorvel/network/unstable/implementation/qvi_global_request_updater.h"
#include "quorvel/core/qv_error.h"

#include <utility>

Quorvel::Network::Unstable::HTTP::Request::Request(const std::string& url, bool isGetRequest) :
	mImplementation(new qvImplementation::RequestImplementation(url, isGetRequest))
{
}

Quorvel::Network::Unstable::HTTP::Request::~Request(void)
{
	delete mImplementation;
}

Quorvel::Network::Unstable::HTTP::Request::Request(Request&& other) noexcept :
	mImplementation(other.mImplementation)
{
	// Nulling the source stops its destructor from deleting the implementation this handle now
	// owns.
	other.mImplementation = nullptr;
}

Quorvel::Network::Unstable::HTTP::Request& Quorvel::Network::Unstable::HTTP::Request::operator=(Request&& other) noexcept
{
	// Without this check, self-assignment would delete the implementation and then keep the
	// deleted pointer.
	if (this != &other)
	{
		delete mImplementation;
		mImplementation = other.mImplementation;
		other.mImplementation = nullptr;
	}
	return *this;
}

bool Quorvel::Network::Unstable::HTTP::Request::IsValid(void) const
{
	// Reports on every call through an empty handle, so each ignored setter leaves a trace.
	qv_error_if(nullptr == mImplementation, "qvExternalError: This request was already sent asynchronously or moved from.");
	return nullptr != mImplementation;
}

void Quorvel::Network::Unstable::HTTP::Request::SetFileContents(const uint8_t* data, size_t size)
{
	if (true == IsValid())
	{
		mImplementation->SetFileContents(data, size);
	}
}

void Quorvel::Network::Unstable::HTTP::Request::SetFileContents(const std::string& filename, bool isBinary)
{
	if (true == IsValid())
	{
		mImplementation->SetFileContents(filename, isBinary);
	}
}

void Quorvel::Network::Unstable::HTTP::Request::AddHeader(const std::string& headerLine)
{
	if (true == IsValid())
	{
		mImplementation->AddHeader(headerLine);
	}
}

void Quorvel::Network::Unstable::HTTP::Request::SetPostData(const uint8_t* data, size_t size)
{
	if (true == IsValid())
	{
		mImplementation->SetPostData(data, size);
	}
}

void Quorvel::Network::Unstable::HTTP::Request::AddParameter(const std::string& key, const std::string& value)
{
	if (true == IsValid())
	{
		mImplementation->AddParameter(key, value);
	}
}

void Quorvel::Network::Unstable::HTTP::Request::EnableVerbose(void)
{
	if (true == IsValid())
	{
		mImplementation->EnableVerbose();
	}
}

void Quorvel::Network::Unstable::HTTP::Request::SetTimeouts(long connectTimeoutMilliseconds, long transferTimeoutMilliseconds)
{
	if (true == IsValid())
	{
		mImplementation->SetTimeouts(connectTimeoutMilliseconds, transferTimeoutMilliseconds);
	}
}

Quorvel::Network::Unstable::HTTP::Response Quorvel::Network::Unstable::HTTP::Request::Send(void)
{
	if (false == IsValid())
	{
		// An empty handle yields the same status-0 response as a failed transfer.
		return Response(0, std::vector<uint8_t>(), std::vector<std::string>());
	}
	return mImplementation->Send();
}

void Quorvel::Network::Unstable::HTTP::Request::SendAsync(std::function<void(Response)> callback)
{
	if (false == IsValid())
	{
		return;
	}

	// The callback is attached before the hand-over. After AddRequest the updater owns the
	// implementation, and nulling the pointer stops the destructor from deleting it and makes
	// later calls report.
	mImplementation->PrepareAsync(std::move(callback));
	qvImplementation::GlobalRequestUpdater::GetInstance().AddRequest(mImplementation);
	mImplementation = nullptr;
}
