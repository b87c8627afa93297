#ifndef Skidrift_MathErrorRecorder_h
#define Skidrift_MathErrorRecorder_h

#include "quorvel/core/qv_error.h"

#include <string>
#include <vector>

namespace MathTestSupport
{

	// Registered for its own lifetime: notes each reported message with the file the reporter stored for it, so a
	// test can check both what was reported and where from, while the operation itself carries on.
	class ErrorRecorder : public Quorvel::Core::Error::ErrorHandlerInterface
	{
	public:
		ErrorRecorder(void) { Quorvel::Core::Error::AddErrorHandler(this); }
		~ErrorRecorder(void) override { Quorvel::Core::Error::RemoveErrorHandler(this); }

		void OnErrorFired(const std::string& message) override
		{
			messages.push_back(message);
			files.push_back(Quorvel::Core::Error::GetLastErrorFileName());
		}

		std::vector<std::string> messages;
		std::vector<std::string> files;
	};

} //namespace MathTestSupport

#endif /* Skidrift_MathErrorRecorder_h */
