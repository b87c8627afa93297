#ifndef Quorvel_FileWatcher_h
#define Quorvel_FileWatcher_h

#include <set>
#include <string>
#include <vector>

namespace Quorvel
{
	namespace System
	{

		// Tells hot-reloading facilities which of their loaded files changed on disk. This watcher is inert: it
		// records nothing and never reports a change, so reload steps run but reload nothing.
		class FileWatcher
		{
		public:
			FileWatcher(void);
			FileWatcher(const std::string& first, const std::string& second);
			~FileWatcher(void);

			void WatchFile(const std::string& filename);

			// The names given to WatchFile whose files changed since the last call; never any here.
			std::vector<std::string> GetChangedFiles(void);

		private:
			std::string mFirst;
			std::string mSecond;
			std::set<std::string> mChangedFiles;
		};

	} //namespace System
} //namespace Quorvel

#endif /* Quorvel_FileWatcher_h */
