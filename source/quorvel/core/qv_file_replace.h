#ifndef Quorvel_FileReplace_h
#define Quorvel_FileReplace_h

#include <string>
#include <vector>

#include <sys/types.h>

namespace Quorvel
{
	namespace Core
	{

		enum class FileReplaceResult
		{
			Replaced,
			NotOpened, //the temporary file could not be created; nothing was written.
			NotWritten, //writing, flushing or renaming failed; the previous file is kept.
		};

		// The one temporary file a save of the target uses: "<target>.tmp" beside it.
		std::string TemporaryFileFor(const std::string& filename);

		// Writes the contents to the target's temporary file (created, or truncated when an interrupted save left
		// it behind), flushes it to disk and renames it over the target, so the target is always either the old
		// or the new file and at most one temporary file per target ever exists. A new file gets the mode the
		// umask allows, a replaced one keeps its mode. Reports nothing: the caller names the failure.
		FileReplaceResult ReplaceFileContents(const std::string& filename, const std::string& contents);
		// The same, the target then having exactly this mode, new or replaced (a file only its owner may read).
		FileReplaceResult ReplaceFileContents(const std::string& filename, const std::string& contents, mode_t mode);

		// Removes every temporary file of a save (a regular file named as TemporaryFileFor names them) in the
		// directory and the directories below it, links not followed, and returns their paths. Such a file is
		// what a save killed before its rename left; the target beside it is whole without it.
		std::vector<std::string> RemoveTemporaryFilesBelow(const std::string& directory);

	} //namespace Core
} //namespace Quorvel

#endif /* Quorvel_FileReplace_h */
