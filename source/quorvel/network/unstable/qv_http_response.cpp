/*
 * Holds a finished request's status, raw body, body text and header lines, and answers header
 * queries by exact search.
 */
#include "quorvel/network/unstable/qv_http_response.h"
#include "quorvel/core/qv_error.h"

#include <algorithm>

namespace
{
	const std::string theEmptyHeader;
}

Quorvel::Network::Unstable::HTTP::Response::Response(int statusCode, const std::vector<uint8_t>& bodyData, const std::vector<std::string>& headers) :
	mBodyData(bodyData),
	mHeaders(headers),
	mBodyText(),
	mStatusCode(statusCode)
{
	// The text stops at the first zero byte, or takes all the data when there is none. Example:
	// the bytes 'o', 'k', 0 give "ok".
	const std::vector<uint8_t>::const_iterator firstZero = std::find(mBodyData.cbegin(), mBodyData.cend(), uint8_t(0));
	mBodyText.assign(mBodyData.cbegin(), firstZero);
}

bool Quorvel::Network::Unstable::HTTP::Response::HasHeader(const std::string& headerLine) const
{
	return mHeaders.end() != std::find(mHeaders.begin(), mHeaders.end(), headerLine);
}

const std::string& Quorvel::Network::Unstable::HTTP::Response::GetHeader(size_t headerIndex) const
{
	if (headerIndex >= mHeaders.size())
	{
		qv_error("qvExternalError: headerIndex is out-of-range, must be less-than GetNumberOfHeaders().");
		// A reference to a static empty string stays valid after the call.
		return theEmptyHeader;
	}
	return mHeaders[headerIndex];
}
