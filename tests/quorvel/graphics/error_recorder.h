#ifndef Skidrift_GraphicsErrorRecorder_h
#define Skidrift_GraphicsErrorRecorder_h

#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_error_handler_interface.h"

#include <string>
#include <vector>

// Collects reported errors for the scope of a test; the reporting code goes on as in a build whose handlers
// return, so a test sees both the message and what the code did next.
class ErrorRecorder : public Quorvel::Core::Error::ErrorHandlerInterface
{
public:
	ErrorRecorder(void) { Quorvel::Core::Error::AddErrorHandler(this); }
	virtual ~ErrorRecorder(void) { Quorvel::Core::Error::RemoveErrorHandler(this); }

	virtual void OnErrorFired(const std::string& message) override { mMessages.push_back(message); }

	const std::vector<std::string>& Messages(void) const { return mMessages; }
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

private:
	std::vector<std::string> mMessages;
};

#endif /* Skidrift_GraphicsErrorRecorder_h */
