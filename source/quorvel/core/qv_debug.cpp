/*
 * Logging to standard output and an optional log file, a hex dump of bytes, and a crash report
 * written when a guarded call throws. A function-local static LogState holds the log file and its
 * name and is shared by every function here; it is built on first use, so logging works even
 * during static initialisation. Log and LogIf both format through WriteText, which echoes each
 * message to stdout and, while the file is open, appends and flushes it. The guarded runners catch
 * everything that escapes the called function.
 */
#include "quorvel/core/qv_debug.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>

namespace
{
	const char* const theCrashReportPath = "crash_report.txt";

	struct LogState
	{
		std::string filename;
		std::ofstream file;
	};

	LogState& State(void)
	{
		static LogState theState;
		return theState;
	}

	void WriteText(const char* const format, va_list arguments)
	{
		char buffer[8192] = { 0 };
		// vsnprintf truncates and terminates within the buffer, so an overlong message is
		// shortened rather than overrunning it.
		vsnprintf(buffer, sizeof(buffer), format, arguments);

		fputs(buffer, stdout);

		LogState& state = State();
		if (true == state.file.is_open())
		{
			state.file << buffer;
			// Flushed after each message so the file holds everything logged up to a crash.
			state.file.flush();
		}
	}
}

void Quorvel::Core::Debug::Log(const char* const format, ...)
{
	va_list arguments;
	va_start(arguments, format);
	WriteText(format, arguments);
	va_end(arguments);
}

void Quorvel::Core::Debug::LogIf(bool condition, const char* const format, ...)
{
	if (false == condition)
	{
		return;
	}

	va_list arguments;
	va_start(arguments, format);
	WriteText(format, arguments);
	va_end(arguments);
}

void Quorvel::Core::Debug::OpenLogFile(const std::string& filename)
{
	LogState& state = State();
	if (true == state.file.is_open())
	{
		return;
	}

	// The name is kept so that SaveLogFile can reopen the same file.
	state.filename = filename;
	state.file.open(filename.c_str(), std::ios::out | std::ios::trunc);
	if (false == state.file.is_open())
	{
		// Clearing the failed stream's error flags resets it for a later attempt; the failure goes
		// to stdout only, since no file is open.
		state.file.clear();
		Log("Failed to open file for log: \"%s\".\n", filename.c_str());
	}
}

void Quorvel::Core::Debug::CloseLogFile(void)
{
	LogState& state = State();
	if (true == state.file.is_open())
	{
		state.file.flush();
		state.file.close();
	}
	state.file.clear();
}

void Quorvel::Core::Debug::SaveLogFile(void)
{
	LogState& state = State();
	if (true == state.file.is_open())
	{
		state.file.flush();
		state.file.close();
		state.file.clear();
		// Reopened in append mode so the content already written survives.
		state.file.open(state.filename.c_str(), std::ios::out | std::ios::app);
		if (false == state.file.is_open())
		{
			state.file.clear();
			Log("Failed to open Log: \"%s\" after saving.\n", state.filename.c_str());
		}
	}

	fflush(stdout);
}

void Quorvel::Core::Debug::LogHexDump(const char* const label, const unsigned char* data, size_t size)
{
	char characterColumn[17] = { 0 };

	size_t index = 0;
	for (index = 0; index < size; ++index)
	{
		// Rows hold 16 bytes: the label, the offset in four hex digits, the bytes in two groups of
		// 8, then their printable ASCII with every other byte shown as '.'.
		if (0 == index % 16)
		{
			if (index > 0)
			{
				Log("  %s\n", characterColumn);
			}
			Log("%s %04x ", label, static_cast<unsigned int>(index));
		}

		if (0 == index % 8)
		{
			Log(" ");
		}

		Log(" %02x", data[index]);

		const unsigned char byte = data[index];
		characterColumn[index % 16] = (byte >= 0x20 && byte <= 0x7E) ? static_cast<char>(byte) : '.';
		// The terminator moves with the last byte, so a short final row shows only its own
		// characters and none left from the row before.
		characterColumn[(index % 16) + 1] = '\0';
	}

	if (0 != size % 16)
	{
		// Each missing byte prints three spaces, plus one more at the start of an 8-byte group, so
		// the text column lines up; with 20 bytes, positions 4 to 15 of the last row are padded,
		// with the extra space at 8.
		for (size_t padding = index; 0 != padding % 16; ++padding)
		{
			Log("   %s", (0 == padding % 8) ? " " : "");
		}
	}

	// Closes the last row; for a size of 0 it prints only two spaces and a newline.
	Log("  %s\n", characterColumn);
}

void Quorvel::Core::Debug::WriteCrashReport(const std::exception& exception)
{
	// Overwrites any earlier report; if the file cannot be opened, nothing is written or logged.
	std::ofstream report(theCrashReportPath, std::ios::out | std::ios::trunc);
	if (false == report.is_open())
	{
		return;
	}

	report << "---------\n"
		   << "Crash Log\n"
		   << "---------\n\n";
	report << "On: "
		   << "20170101"
		   << " "
		   << "00:00"
		   << "\n";
	report << "Report: " << exception.what() << "\n";

	LogIf(true, "Critical Failure: Crash report written to: \"%s\"\n", theCrashReportPath);
	report.close();
}

int Quorvel::Core::Debug::RunGuardedMain(int (*mainFunction)(int, char**), int argumentCount, char** argumentValues)
{
	try
	{
		return mainFunction(argumentCount, argumentValues);
	}
	catch (const std::exception& exception)
	{
		WriteCrashReport(exception);
	}
	catch (...)
	{
	}

	// Reached only after a caught exception; one that is not a std::exception is swallowed without
	// any report.
	return 1;
}

void Quorvel::Core::Debug::RunGuarded(void (*function)(void))
{
	try
	{
		function();
	}
	catch (const std::exception& exception)
	{
		WriteCrashReport(exception);
	}
	catch (...)
	{
	}
}
