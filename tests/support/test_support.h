#ifndef Skidrift_TestSupport_h
#define Skidrift_TestSupport_h

#include <string>
#include <vector>

namespace TestSupport
{

	// A fresh directory under the system's temporary directory, made the working directory for the
	// test's lifetime, so that files a test writes by relative name (crash_report.txt, screenshots)
	// never collide with a test running in parallel. Removed with its contents afterwards.
	class ScopedTemporaryDirectory
	{
	public:
		ScopedTemporaryDirectory(void);
		~ScopedTemporaryDirectory(void);

		ScopedTemporaryDirectory(const ScopedTemporaryDirectory&) = delete;
		ScopedTemporaryDirectory& operator=(const ScopedTemporaryDirectory&) = delete;

		// The directory's absolute path, ending in '/'.
		const std::string& GetPath(void) const { return mPath; }

	private:
		std::string mPath;
		std::string mPreviousWorkingDirectory;
	};

	// Sets (or, with a null value, unsets) an environment variable for one test and restores it afterwards.
	class ScopedEnvironment
	{
	public:
		ScopedEnvironment(const char* name, const char* value);
		~ScopedEnvironment(void);

		ScopedEnvironment(const ScopedEnvironment&) = delete;
		ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

	private:
		std::string mName;
		std::string mPrevious;
		bool mHadValue;
	};

	std::string ReadWholeFile(const std::string& filepath);
	void WriteWholeFile(const std::string& filepath, const std::string& contents);
	bool FileExists(const std::string& filepath);
	// The names in a directory, without "." and ".."; none when it cannot be read.
	std::vector<std::string> DirectoryEntries(const std::string& directory);

	// The repository's root directory (the data/ tree and the test assets live below it).
	std::string SourceDirectory(void);

} //namespace TestSupport

#endif /* Skidrift_TestSupport_h */
