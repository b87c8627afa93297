#include "quorvel/network/unstable/implementation/qvi_global_request_updater.h"
#include "quorvel/network/unstable/implementation/qvi_http_request_implementation.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_error.h"

#include <curl/curl.h>

#include <memory>

namespace
{
	// Destroys a still-pending updater at exit. Built on first use, after the error and log state it reports
	// through have been touched, so that it is torn down before them.
	struct UpdaterOwner
	{
		std::unique_ptr<qvImplementation::GlobalRequestUpdater> updater;
	};

	UpdaterOwner& Owner(void)
	{
		Quorvel::Core::Error::IsThrowOnErrorEnabled();
		Quorvel::Core::Debug::Log("%s", "");
		static UpdaterOwner theOwner;
		return theOwner;
	}
}

qvImplementation::GlobalRequestUpdater& qvImplementation::GlobalRequestUpdater::GetInstance(void)
{
	UpdaterOwner& owner = Owner();
	if (nullptr == owner.updater)
	{
		owner.updater.reset(new GlobalRequestUpdater());
	}
	return *owner.updater;
}

bool qvImplementation::GlobalRequestUpdater::HasInstance(void)
{
	return nullptr != Owner().updater;
}

qvImplementation::GlobalRequestUpdater::GlobalRequestUpdater(void) :
	NetworkUpdatable(),
	mRequests(),
	mStartFailures(),
	mMultiHandle(curl_multi_init()),
	mRunningCount(0)
{
	qv_error_if(nullptr == mMultiHandle, "qvInternalError: Something went wrong initializing Curl Multi.");
}

qvImplementation::GlobalRequestUpdater::~GlobalRequestUpdater(void)
{
	if (nullptr != mMultiHandle)
	{
		for (RequestImplementation* request : mRequests)
		{
			curl_multi_remove_handle(mMultiHandle, request->GetEasyHandle());
		}
		curl_multi_cleanup(mMultiHandle);
		mMultiHandle = nullptr;
	}

	for (RequestImplementation* request : mRequests)
	{
		delete request;
	}
	mRequests.clear();

	for (RequestImplementation* request : mStartFailures)
	{
		delete request;
	}
	mStartFailures.clear();
}

void qvImplementation::GlobalRequestUpdater::AddRequest(RequestImplementation* request)
{
	if (nullptr == request)
	{
		return;
	}

	const CURLMcode added = (nullptr == mMultiHandle || nullptr == request->GetEasyHandle()) ? CURLM_BAD_HANDLE : curl_multi_add_handle(mMultiHandle, request->GetEasyHandle());
	if (CURLM_OK != added)
	{
		// Still owed its one callback: it gets a failure at the next poll.
		Quorvel::Core::Debug::Log("qvWarning: curl could not start the async request: %d \"%s\"\n", static_cast<int>(added), curl_multi_strerror(added));
		mStartFailures.push_back(request);
		return;
	}

	mRequests.push_back(request);
}

void qvImplementation::GlobalRequestUpdater::DeliverStartFailures(void)
{
	while (false == mStartFailures.empty())
	{
		std::unique_ptr<RequestImplementation> request(mStartFailures.front());
		mStartFailures.pop_front();
		request->SetActive(false);
		request->Deliver(Quorvel::Network::Unstable::HTTP::Response(0, std::vector<uint8_t>(), std::vector<std::string>()));
	}
}

void qvImplementation::GlobalRequestUpdater::OnUpdate(float deltaTime)
{
	DeliverStartFailures();

	if (nullptr == mMultiHandle)
	{
		qv_error("qvInternalError: Expected a valid curl multi handle with active async requests.");
		return;
	}

	curl_multi_perform(mMultiHandle, &mRunningCount);

	for (;;)
	{
		int messagesLeft = 0;
		CURLMsg* message = curl_multi_info_read(mMultiHandle, &messagesLeft);
		if (nullptr == message)
		{
			if (false == mRequests.empty() || false == mStartFailures.empty())
			{
				return;
			}

			qv_error_if(0 != mRunningCount, "qvInternalError: Expected count to be 0 when requests are empty.");
			// The owner lets go first: this is the object being destroyed.
			Owner().updater.release();
			delete this;
			return;
		}

		if (CURLMSG_DONE != message->msg)
		{
			continue;
		}

		// The message is gone once its handle leaves the multi handle: keep what is needed.
		CURL* const easyHandle = message->easy_handle;
		const CURLcode result = message->data.result;

		RequestImplementation* finished = nullptr;
		for (RequestImplementation* request : mRequests)
		{
			if (request->GetEasyHandle() == easyHandle)
			{
				finished = request;
			}
		}

		if (nullptr == finished)
		{
			qv_error("qvInternalError: Expected to find a valid request object.");
			continue;
		}

		finished->SetActive(false);
		const Quorvel::Network::Unstable::HTTP::Response response = finished->FinishTransfer(result, "async object");

		// Out of the list and the multi handle before the callback runs, so a callback that throws or starts
		// new requests leaves the updater consistent.
		curl_multi_remove_handle(mMultiHandle, easyHandle);
		mRequests.remove(finished);
		std::unique_ptr<RequestImplementation> owned(finished);
		owned->Deliver(response);
	}
}
