// Cached downloads through the web stream: written into the bundle cache, or kept in memory when
// the cache cannot take them.
#include "tests/Runtime/Misc/Caching/CachingTestSupport.h"

#include <optional>

#include "PlatformDependent/CommonWebPlugin/FileStream.h"
#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "Runtime/Utilities/LogAssert.h"
#include "tests/Support/ConsoleCapture.h"
#include "tools/webstream/FakeDownload.h"
#include "tools/webstream/WebStreamWriter.h"

namespace
{
const char kURL[] = "http://content.test/bundles/level2.kesto?t=1";

std::vector<WebStreamInnerFile> Files()
{
    return {{"CAB-level2", MakeWebStreamTestBytes(200000, 3)}, {"CAB-level2.resS", MakeWebStreamTestBytes(90000, 4)}};
}

class WebStreamCacheTest : public CacheFolderTest
{
protected:
    void SetUp() override
    {
        CacheFolderTest::SetUp();
        InitializeKestoWebStreams();
        m_Console.emplace();
        GetCachingManager().GetCurrentCache()->WaitForIndex();
    }
    void TearDown() override
    {
        m_Console.reset();
        CleanupKestoWebStreams();
        CacheFolderTest::TearDown();
    }
    std::string Console() const { return m_Console->Text(); }
    // Files() in a container, compressed or not, downloaded as a cached download (version 3).
    static FakeDownload* StartCached(bool compressed)
    {
        WebStreamContainerOptions options;
        options.compressed = compressed;
        const std::vector<uint8_t> container = BuildWebStreamContainer(Files(), options);
        InstallFakeDownloads();
        WWW::Create(kURL, nullptr, 0, WWW::Headers{}, false, true, 3, 0);
        FakeDownload* www = LastFakeDownload();
        www->ReceiveAll(container, 50000);
        www->BlockUntilDone();
        return www;
    }
    std::optional<ConsoleCapture> m_Console;
};

TEST_F(WebStreamCacheTest, CachedDownloadLandsInSharedEntry)
{
    for (bool compressed : {true, false})
    {
        FakeDownload* www = StartCached(compressed);
        ASSERT_NE(www->GetKestoWebStream(), nullptr);
        EXPECT_FALSE(www->GetKestoWebStream()->IsBroken()) << www->GetKestoWebStream()->GetError();
        EXPECT_TRUE(www->IsCached());
        EXPECT_EQ(www->GetKestoWebStream()->GetFileStream()->GetType(), compressed ? 1 : 3);

        const std::string target = Shared(Cache::URLToPath(kURL, 3));
        std::vector<std::string> names;
        ASSERT_TRUE(CachingManager::ReadInfoFile(target, nullptr, &names));
        EXPECT_EQ(names, (std::vector<std::string>{"CAB-level2", "CAB-level2.resS"}));
        EXPECT_EQ(GetFileLength(AppendPathName(target, "CAB-level2")), 200000u);
        EXPECT_EQ(GetFileLength(AppendPathName(target, "CAB-level2.resS")), 90000u);
        EXPECT_NE(Console().find(std::string(kURL) + " cached to " + target), std::string::npos) << Console();
        www->Release();
    }
}

TEST_F(WebStreamCacheTest, CachedDownloadWithoutSpaceCompletesInMemory)
{
    std::string busy = Shared("busy");
    ASSERT_TRUE(CreateDirectoryRecursive(busy));
    WriteText(AppendPathName(busy, "data"), "x");
    Cache* cache = GetCachingManager().GetCurrentCache();
    cache->AddToCache(busy, 1);
    cache->SetMaximumSpace(1000);
    HeldLock lock(AppendPathName(busy, "data"));

    for (bool compressed : {true, false})
    {
        FakeDownload* www = StartCached(compressed);
        ASSERT_NE(www->GetKestoWebStream(), nullptr);
        EXPECT_FALSE(www->GetKestoWebStream()->IsBroken()) << www->GetKestoWebStream()->GetError();
        EXPECT_TRUE(www->IsDone());
        EXPECT_FALSE(www->IsCached());
        EXPECT_EQ(www->GetKestoWebStream()->GetURL(), "");
        FileStream* stream = www->GetKestoWebStream()->GetFileStream();
        EXPECT_EQ(stream->GetType(), compressed ? 0 : 2);
        EXPECT_EQ(stream->CopyFiles().size(), 2u);
        EXPECT_FALSE(IsDirectoryCreated(Shared(Cache::URLToPath(kURL, 3))));
        www->Release();
    }
    EXPECT_TRUE(IsDirectoryCreated(busy));
}
} // namespace
