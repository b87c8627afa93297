#include "quorvel/core/qv_file_replace.h"

#include <cerrno>
#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
	const std::string kTemporarySuffix = ".tmp";
	// Directories nest no deeper than this below the one searched; a tree deeper than any game's is not followed.
	const int kMaximumSearchDepth = 16;

	void RemoveTemporaryFiles(const std::string& directory, int depth, std::vector<std::string>& removed)
	{
		DIR* const listing = opendir(directory.c_str());
		if (nullptr == listing)
		{
			return;
		}
		std::vector<std::string> below;
		for (const dirent* entry = readdir(listing); nullptr != entry; entry = readdir(listing))
		{
			const std::string name = entry->d_name;
			struct stat status;
			const std::string path = directory + "/" + name;
			if ("." == name || ".." == name || 0 != lstat(path.c_str(), &status))
			{
				continue;
			}
			if (true == S_ISDIR(status.st_mode))
			{
				below.push_back(path);
			}
			else if (true == S_ISREG(status.st_mode) && name.size() > kTemporarySuffix.size() &&
				0 == name.compare(name.size() - kTemporarySuffix.size(), kTemporarySuffix.size(), kTemporarySuffix) && 0 == unlink(path.c_str()))
			{
				removed.push_back(path);
			}
		}
		closedir(listing);
		for (const std::string& path : below)
		{
			if (depth < kMaximumSearchDepth)
			{
				RemoveTemporaryFiles(path, depth + 1, removed);
			}
		}
	}

	// The mode a newly created file gets, or that of the file being replaced.
	mode_t ModeForReplacing(const std::string& filename)
	{
		struct stat status;
		if (0 == stat(filename.c_str(), &status))
		{
			return status.st_mode & 07777;
		}
		const mode_t mask = umask(0);
		umask(mask);
		return 0666 & ~mask;
	}

	bool WriteWhole(const int fileDescriptor, const std::string& text)
	{
		size_t written = 0;
		while (written < text.size())
		{
			const ssize_t result = write(fileDescriptor, text.data() + written, text.size() - written);
			if (result < 0 && EINTR == errno)
			{
				continue;
			}
			if (result <= 0)
			{
				return false;
			}
			written += static_cast<size_t>(result);
		}
		return true;
	}
}

std::string Quorvel::Core::TemporaryFileFor(const std::string& filename)
{
	return filename + kTemporarySuffix;
}

Quorvel::Core::FileReplaceResult Quorvel::Core::ReplaceFileContents(const std::string& filename, const std::string& contents)
{
	return ReplaceFileContents(filename, contents, ModeForReplacing(filename));
}

Quorvel::Core::FileReplaceResult Quorvel::Core::ReplaceFileContents(const std::string& filename, const std::string& contents,
	mode_t mode)
{
	// A fixed name, truncated on open: a save killed part-way leaves this one file, which the next save of the
	// same target takes over. O_NOFOLLOW keeps a link planted under that name from redirecting the write.
	const std::string temporaryName = TemporaryFileFor(filename);
	const int fileDescriptor = open(temporaryName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
	if (fileDescriptor < 0)
	{
		return FileReplaceResult::NotOpened;
	}

	// Everything is on disk before the rename, so the target is always either the old or the new file.
	bool isWritten = (0 == fchmod(fileDescriptor, mode));
	isWritten = isWritten && WriteWhole(fileDescriptor, contents) && 0 == fsync(fileDescriptor);
	isWritten = (0 == close(fileDescriptor)) && isWritten;
	isWritten = isWritten && 0 == rename(temporaryName.c_str(), filename.c_str());
	if (false == isWritten)
	{
		unlink(temporaryName.c_str());
		return FileReplaceResult::NotWritten;
	}
	return FileReplaceResult::Replaced;
}

std::vector<std::string> Quorvel::Core::RemoveTemporaryFilesBelow(const std::string& directory)
{
	std::vector<std::string> removed;
	std::string root = directory;
	while (root.size() > 1 && '/' == root.back())
	{
		root.pop_back();
	}
	RemoveTemporaryFiles(root, 0, removed);
	return removed;
}
