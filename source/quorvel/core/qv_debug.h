#ifndef Quorvel_Debug_h
#define Quorvel_Debug_h

#include <cstddef>
#include <exception>
#include <string>

namespace Quorvel
{
	namespace Core
	{
		namespace Debug
		{

			// Writes the formatted text (at most 8191 characters, nothing added) to standard output and, while
			// a log file is open, to the log file, flushing the file.
			void Log(const char* const format, ...) __attribute__((format(printf, 1, 2)));
			// As Log when the condition holds; otherwise not even the arguments are formatted.
			void LogIf(bool condition, const char* const format, ...) __attribute__((format(printf, 2, 3)));

			void OpenLogFile(const std::string& filename);
			void CloseLogFile(void);
			// Closes and reopens the log file for appending so that everything logged is on disk, then
			// flushes standard output.
			void SaveLogFile(void);

			void LogHexDump(const char* const label, const unsigned char* data, size_t size);

			// Writes "crash_report.txt" in the working directory for the exception.
			void WriteCrashReport(const std::exception& exception);

			// Runs the function; an escaping exception (a std::exception writes the crash report first) gives
			// the status 1 so that a crash never looks like success to the shell.
			int RunGuardedMain(int (*mainFunction)(int, char**), int argumentCount, char** argumentValues);
			void RunGuarded(void (*function)(void));

		} //namespace Debug
	} //namespace Core
} //namespace Quorvel

#endif /* Quorvel_Debug_h */
