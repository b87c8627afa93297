/*
 * Routes every error report through one shared state. The formatting variants turn their
 * printf-style arguments into a message and pass it, with a file and line, to ReportError.
 * ReportError stores the location and then does one of two things. With throw-on-error on, it
 * hands the message to the exceptional handler. Otherwise it logs a framed block, saves the log
 * and tells each registered handler. Every function reaches that state through State(), and the
 * handler list only points at handlers it does not own.
 */
#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/implementation/qvi_exceptional_error_handler.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace
{
	// Function-local statics so reports made from other units' static initialisers find the state built.
	struct ErrorState
	{
		std::vector<Quorvel::Core::Error::ErrorHandlerInterface*> handlers;
		bool throwOnError = false;
		std::string lastFileName;
		// Stays -1 until the first report; each report overwrites it and lastFileName.
		int lastLineNumber = -1;
		qvImplementation::ExceptionalErrorHandler exceptionalHandler;
	};

	ErrorState& State(void)
	{
		static ErrorState theState;
		return theState;
	}

	void FormatAndReport(const char* const file, int line, const char* const format, va_list arguments)
	{
		// vsnprintf stops at 4095 characters plus the terminator, so a 5000-character message
		// keeps its first 4095.
		char buffer[4096] = { 0 };
		vsnprintf(buffer, sizeof(buffer), format, arguments);
		Quorvel::Core::Error::ReportError(std::string(file), line, std::string(buffer));
	}
}

void Quorvel::Core::Error::TriggerErrorIf(bool condition, const char* const file, int line, const char* const format, ...)
{
	if (false == condition)
	{
		return;
	}

	va_list arguments;
	va_start(arguments, format);
	FormatAndReport(file, line, format, arguments);
	va_end(arguments);
}

void Quorvel::Core::Error::TriggerError(const char* const file, int line, const char* const format, ...)
{
	va_list arguments;
	va_start(arguments, format);
	FormatAndReport(file, line, format, arguments);
	va_end(arguments);
}

void Quorvel::Core::Error::TriggerError(const char* const format, ...)
{
	va_list arguments;
	va_start(arguments, format);
	FormatAndReport("unknown file", 0, format, arguments);
	va_end(arguments);
}

void Quorvel::Core::Error::TriggerErrorIf(bool condition, const char* const format, ...)
{
	if (false == condition)
	{
		return;
	}

	va_list arguments;
	va_start(arguments, format);
	FormatAndReport("unknown_file", 0, format, arguments);
	va_end(arguments);
}

void Quorvel::Core::Error::ReportError(const std::string& file, int line, const std::string& message)
{
	ErrorState& state = State();
	state.lastLineNumber = line;
	state.lastFileName = file;

	// The location is stored even in throw-on-error mode, but logging and handlers are skipped.
	if (true == state.throwOnError)
	{
		state.exceptionalHandler.OnErrorFired(message);
		return;
	}

	Debug::LogIf(true, "\n\n----- Error Condition Triggered -----\n");
	Debug::LogIf(true, "FILE: %s[%d]\n", file.c_str(), line);
	Debug::LogIf(true, "MESSAGE: %s\n", message.c_str());
	Debug::LogIf(true, "----- Error Condition Triggered -----\n");
	// The log is saved before any handler runs.
	Debug::SaveLogFile();

	// A handler may add or remove handlers while it runs: walk a snapshot, skipping entries removed meanwhile.
	const std::vector<ErrorHandlerInterface*> snapshot(state.handlers);
	for (ErrorHandlerInterface* handler : snapshot)
	{
		// A handler removed by an earlier one during this report is skipped. One added meanwhile
		// is first told on the next report. A pointer registered twice appears twice in the
		// snapshot and is told twice.
		if (state.handlers.end() != std::find(state.handlers.begin(), state.handlers.end(), handler))
		{
			handler->OnErrorFired(message);
		}
	}
}

void Quorvel::Core::Error::AddErrorHandler(ErrorHandlerInterface* handler)
{
	State().handlers.push_back(handler);
}

void Quorvel::Core::Error::RemoveErrorHandler(ErrorHandlerInterface* handler)
{
	std::vector<ErrorHandlerInterface*>& handlers = State().handlers;
	// Erase-remove drops every copy of the pointer; an unregistered pointer leaves the list
	// unchanged.
	handlers.erase(std::remove(handlers.begin(), handlers.end(), handler), handlers.end());
}

bool Quorvel::Core::Error::IsThrowOnErrorEnabled(void)
{
	return State().throwOnError;
}

void Quorvel::Core::Error::EnableThrowOnError(void)
{
	State().throwOnError = true;
}

void Quorvel::Core::Error::DisableThrowOnError(void)
{
	State().throwOnError = false;
}

int Quorvel::Core::Error::GetLastErrorLineNumber(void)
{
	return State().lastLineNumber;
}

const std::string& Quorvel::Core::Error::GetLastErrorFileName(void)
{
	// A reference into the shared state, so the next report changes the text it shows.
	return State().lastFileName;
}
