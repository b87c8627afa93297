#ifndef Quorvel_ExceptionalErrorHandler_h
#define Quorvel_ExceptionalErrorHandler_h

#include "quorvel/core/qv_error_handler_interface.h"

#include <stdexcept>
#include <string>

namespace qvImplementation
{

	// The handler used in throw-on-error mode; it is never on the registered handler list.
	class ExceptionalErrorHandler : public Quorvel::Core::Error::ErrorHandlerInterface
	{
	public:
		class ErroredException : public std::runtime_error
		{
		public:
			explicit ErroredException(const std::string& message) :
				std::runtime_error(message) {}
		};

		virtual void OnErrorFired(const std::string& errorMessage) override;
	};

} //namespace qvImplementation

#endif /* Quorvel_ExceptionalErrorHandler_h */
