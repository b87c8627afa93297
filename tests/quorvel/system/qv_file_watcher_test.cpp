/*
 * Checks that FileWatcher reports no changed files, whether a watched file is added twice, never
 * existed or is rewritten, and also for a watcher built from two strings.
 */
#include "quorvel/system/qv_file_watcher.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

TEST(FileWatcher, ReportsNoChanges)
{
	TestSupport::ScopedTemporaryDirectory directory;
	TestSupport::WriteWholeFile("watched.json", "{}");
	Quorvel::System::FileWatcher watcher;
	watcher.WatchFile("watched.json");
	watcher.WatchFile("watched.json");
	watcher.WatchFile("never_existed.json");
	TestSupport::WriteWholeFile("watched.json", "{ \"changed\": true }");
	EXPECT_TRUE(watcher.GetChangedFiles().empty());
	EXPECT_TRUE(Quorvel::System::FileWatcher("a", "b").GetChangedFiles().empty());
}
