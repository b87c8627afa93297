#ifndef Skidrift_Tests_ReportRecorder_h
#define Skidrift_Tests_ReportRecorder_h

#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_error_handler_interface.h"

#include <string>
#include <vector>

// Collects every error reported while it lives, with the reporting file and line, so a test can state the
// exact reports an operation makes (and that it makes none). The reporting code goes on as in a build whose
// handlers return, so a test sees both the message and what the code did next.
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
	~ReportRecorder(void) override { Quorvel::Core::Error::RemoveErrorHandler(this); }

	ReportRecorder(const ReportRecorder&) = delete;
	ReportRecorder& operator=(const ReportRecorder&) = delete;

	void OnErrorFired(const std::string& errorMessage) override
	{
		mReports.push_back({ errorMessage, Quorvel::Core::Error::GetLastErrorFileName(),
			Quorvel::Core::Error::GetLastErrorLineNumber() });
		mMessages.push_back(errorMessage);
	}

	const std::vector<std::string>& Messages(void) const { return mMessages; }

	std::vector<std::string> Files(void) const
	{
		std::vector<std::string> files;
		for (const Report& report : mReports)
		{
			files.push_back(report.file);
		}
		return files;
	}

	bool Saw(const std::string& message) const
	{
		for (const std::string& seen : mMessages)
		{
			if (seen == message)
			{
				return true;
			}
		}
		return false;
	}

	const std::vector<Report>& Reports(void) const { return mReports; }
	void Clear(void)
	{
		mReports.clear();
		mMessages.clear();
	}

private:
	std::vector<Report> mReports;
	std::vector<std::string> mMessages;
};

// The tail of a reporting file's path, for checking which source a report came from.
inline bool EndsWith(const std::string& text, const std::string& ending)
{
	return text.size() >= ending.size() && 0 == text.compare(text.size() - ending.size(), ending.size(), ending);
}

#endif /* Skidrift_Tests_ReportRecorder_h */
