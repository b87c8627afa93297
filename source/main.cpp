// The program entry: the log in the per-user game directory, then the game under the exception guard.

#include "game_directories.h"
#include "game_main.h"

#include "quorvel/core/qv_debug.h"

int main(int argumentCount, char* argumentValues[])
{
	const std::string logFilepath = GetGameDirectory() + "debug_log.txt";
	Quorvel::Core::Debug::OpenLogFile(logFilepath);
	Quorvel::Core::Debug::Log("Started: Skidrift\n");

	const int result = Quorvel::Core::Debug::RunGuardedMain(GameMain, argumentCount, argumentValues);

	Quorvel::Core::Debug::Log("Clean shutdown.\n");
	Quorvel::Core::Debug::CloseLogFile();
	return result;
}
