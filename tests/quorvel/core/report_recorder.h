#ifndef Skidrift_Tests_ReportRecorder_h
#define Skidrift_Tests_ReportRecorder_h

#include "quorvel/core/qv_error.h"

#include <string>
#include <vector>

// Collects every error reported while it lives, with the reporting file and line, so a test can state the
// exact reports an operation makes (and that it makes none).
class ReportRecorder : public Quorvel::Core::Error::ErrorHandlerInterface
{
public:
	struct Report
	{
		std::string message;
		std::string file;
		int line;
	};

	ReportRecorder(void) { Quorvel::Core::Error::AddErrorHandler(this); }
	~ReportRecorder(void) { Quorvel::Core::Error::RemoveErrorHandler(this); }

	void OnErrorFired(const std::string& errorMessage) override
	{
		mReports.push_back({ errorMessage, Quorvel::Core::Error::GetLastErrorFileName(),
			Quorvel::Core::Error::GetLastErrorLineNumber() });
	}

	std::vector<std::string> Messages(void) const
	{
		std::vector<std::string> messages;
		for (const Report& report : mReports)
		{
			messages.push_back(report.message);
		}
		return messages;
	}

	const std::vector<Report>& Reports(void) const { return mReports; }
	void Clear(void) { mReports.clear(); }

private:
	std::vector<Report> mReports;
};

// The tail of a reporting file's path, for checking which source a report came from.
inline bool EndsWith(const std::string& text, const std::string& ending)
{
	return text.size() >= ending.size() && 0 == text.compare(text.size() - ending.size(), ending.size(), ending);
}

#endif /* Skidrift_Tests_ReportRecorder_h */
