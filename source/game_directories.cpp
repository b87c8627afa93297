#include "game_directories.h"

#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_file_replace.h"
#include "quorvel/system/qv_directories.h"

namespace
{
	// The result of the creation is not needed: a directory that could not be made shows up later as files
	// that cannot be opened, which their readers report.
	std::string MakeDirectory(const std::string& parent, const std::string& name)
	{
		const std::string path = Quorvel::System::CleanPath(parent + name);
		Quorvel::System::CreateDirectory(path);
		return path;
	}
}

std::string GetGameDirectory(void) { return MakeDirectory(Quorvel::System::GetUserDirectoryPath(), "Tarnwheel/Skidrift/"); }
std::string GetSavesDirectory(void) { return MakeDirectory(GetGameDirectory(), "saves/"); }
std::string GetGhostsDirectory(void) { return MakeDirectory(GetSavesDirectory(), "ghosts/"); }
std::string GetOnlineGhostsDirectory(void) { return MakeDirectory(GetGhostsDirectory(), "online/"); }

void RemoveInterruptedSaves(void)
{
	for (const std::string& path : Quorvel::Core::RemoveTemporaryFilesBelow(GetGameDirectory()))
	{
		Quorvel::Core::Debug::Log("Removed \"%s\", left by a save that was cut short.\n", path.c_str());
	}
}
