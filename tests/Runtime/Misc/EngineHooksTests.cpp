// The engine start-up connects the lower libraries to the upper ones through the hooks those
// declare: the web streams' disk-cache writer reaches the caching manager once the engine has
// started, without anything else having made the manager. Its own executable, so nothing made the
// manager before the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "PlatformDependent/CommonWebPlugin/FileStreamDiskCacheWriter.h"
#include "Runtime/File/File.h"
#include "Runtime/File/PathNameUtility.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Misc/EngineInitialization.h"
#include "tests/Support/TestFolders.h"

namespace
{
TEST(EngineHooks, StartUpConnectsTheDiskCacheWriterToTheCachingManager)
{
    iphone::SetLibraryDirectory(testfolders::TestFolder());

    ASSERT_EQ(GetDiskCacheHooks(), nullptr) << "nothing has made the caching manager yet";
    {
        FileStreamDiskCacheWriter writer("http://example.invalid/level.kesto", 1);
        EXPECT_EQ("", writer.GetTempFolder()) << "without the hooks the writer has no cache";
    }

    ASSERT_TRUE(InitializeEngineNoGraphics(&RegisterAllClasses));
    ASSERT_NE(GetDiskCacheHooks(), nullptr);
    {
        FileStreamDiskCacheWriter writer("http://example.invalid/level.kesto", 1);
        EXPECT_EQ(GetCachingManagerPath("Temp", false), DeleteLastPathNameComponent(writer.GetTempFolder()))
            << "the writer stages its download in the caching manager's temporary folder";
    }

    ReleaseCachingManager();
    iphone::SetLibraryDirectory("");
}
} // namespace
