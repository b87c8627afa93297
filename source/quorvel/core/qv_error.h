#ifndef Quorvel_Error_h
#define Quorvel_Error_h

#include "quorvel/core/qv_error_handler_interface.h"

#include <string>

namespace Quorvel
{
	namespace Core
	{
		namespace Error
		{

			// Formatting variants; messages longer than 4095 characters are truncated.
			void TriggerErrorIf(bool condition, const char* const file, int line, const char* const format, ...)
				__attribute__((format(printf, 4, 5)));
			void TriggerError(const char* const file, int line, const char* const format, ...)
				__attribute__((format(printf, 3, 4)));
			void TriggerError(const char* const format, ...) __attribute__((format(printf, 1, 2)));
			void TriggerErrorIf(bool condition, const char* const format, ...) __attribute__((format(printf, 2, 3)));

			// Stores the location, then throws (throw-on-error mode) or logs the error block, saves the log
			// and tells every registered handler in registration order. Returns to the caller otherwise.
			void ReportError(const std::string& file, int line, const std::string& message);

			// The handler list does not own its entries; a handler added twice is told twice.
			void AddErrorHandler(ErrorHandlerInterface* handler);
			void RemoveErrorHandler(ErrorHandlerInterface* handler);

			bool IsThrowOnErrorEnabled(void);
			void EnableThrowOnError(void);
			void DisableThrowOnError(void);

			int GetLastErrorLineNumber(void);
			const std::string& GetLastErrorFileName(void);

		} //namespace Error
	} //namespace Core
} //namespace Quorvel

#define qv_error_if(condition, ...) \
	Quorvel::Core::Error::TriggerErrorIf((condition), __FILE__, __LINE__, __VA_ARGS__)

#define qv_error(...) \
	Quorvel::Core::Error::TriggerError(__FILE__, __LINE__, __VA_ARGS__)

#endif /* Quorvel_Error_h */
