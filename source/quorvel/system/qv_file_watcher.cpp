/*
 * An inert file watcher: the constructor strings are only stored, WatchFile records nothing, and
 * GetChangedFiles returns the empty set as a vector.
 */
#include "quorvel/system/qv_file_watcher.h"

Quorvel::System::FileWatcher::FileWatcher(void)
{
}

Quorvel::System::FileWatcher::FileWatcher(const std::string& first, const std::string& second) :
	mFirst(first),
	mSecond(second)
{
}

Quorvel::System::FileWatcher::~FileWatcher(void)
{
}

void Quorvel::System::FileWatcher::WatchFile(const std::string& filename)
{
	// Nothing watches the disk, so there is nothing to record.
	mChangedFiles.find(filename);
}

std::vector<std::string> Quorvel::System::FileWatcher::GetChangedFiles(void)
{
	// Set order, so names would come back sorted and without duplicates.
	return std::vector<std::string>(mChangedFiles.begin(), mChangedFiles.end());
}
