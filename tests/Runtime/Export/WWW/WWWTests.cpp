/*
 * Runs web downloads without a network, by handing bytes to a fake download and checking the
 * stream, error and cached state that result. Start installs the fake and creates the download; a
 * test then feeds it with Receive and ends it with Complete, or uses ReceiveAll for the whole
 * container in chunks. Where a stream has work to finish, BlockUntilDone comes before the results
 * are read. The fixture starts the web stream system before each test and shuts it down
 * afterwards, so a test releases its download before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlatformDependent/CommonWebPlugin/FileStream.h"
#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "Runtime/Misc/CachingManager.h"
#include "tools/webstream/FakeDownload.h"
#include "tools/webstream/WebStreamWriter.h"

namespace
{
// The fakes are installed before WWW::Create so that the factory hands out a FakeDownload, which
// the expectation confirms. A cached download asks for version 3, others for 0. The caller has to
// release the result.
FakeDownload* Start(const char* url, bool cached = false, uint32_t crc = 0)
{
    InstallFakeDownloads();
    WWW* www = WWW::Create(url, nullptr, 0, WWW::Headers{{"Accept", "*/*"}}, false, cached, cached ? 3 : 0, crc);
    EXPECT_EQ(www, LastFakeDownload());
    return LastFakeDownload();
}

// Two inner files, one of 5000 bytes and one of three, which is where the file count of 2 checked
// later comes from.
std::vector<uint8_t> Container()
{
    return BuildWebStreamContainer({{"CAB-one", MakeWebStreamTestBytes(5000, 1)}, {"CAB-one.resS", {1, 2, 3}}},
                                   WebStreamContainerOptions());
}

class WWWTest : public ::testing::Test
{
protected:
    void SetUp() override { InitializeKestoWebStreams(); }
    // A compressed download creates the caching manager, which indexes its folder on a thread of
    // its own; releasing it joins that thread and keeps one test's cache out of the next.
    void TearDown() override
    {
        CleanupKestoWebStreams();
        ReleaseCachingManager();
    }
};
} // namespace

TEST_F(WWWTest, VersionHeaderOnlyForHttpAndHttps)
{
    struct Case
    {
        const char* url;
        bool header;
    } cases[] = {{"http://example.invalid/a", true},
                 {"https://example.invalid/a", true},
                 {"file:///tmp/a", false},
                 {"HTTP://example.invalid/a", false},
                 {"htt", false},
                 {"", false}};
    for (const Case& c : cases)
    {
        FakeDownload* www = Start(c.url);
        const auto& headers = www->GetRequestHeaders();
        EXPECT_EQ(headers.count("X-Kesto-Version") == 1, c.header) << c.url;
        if (c.header)
        {
            EXPECT_EQ(headers.at("X-Kesto-Version"), kKestoEngineVersion);
        }
        // The caller's own header, passed in by Start, has to survive whether or not the version
        // header is added.
        EXPECT_EQ(headers.at("Accept"), "*/*");
        www->Release();
    }
}

TEST_F(WWWTest, StreamAppearsOnceTheHeaderIsCompleteAndGetsEveryByte)
{
    const std::vector<uint8_t> container = Container();
    KestoWebStreamHeader header;
    // The container is parsed here first only to learn the header's size, so that the download can
    // be cut inside it.
    ASSERT_EQ(ParseStreamHeader(header, container.data(), container.data() + container.size()), 0);

    FakeDownload* www = Start("http://example.invalid/bundle");
    www->Receive(container.data(), header.headerSize / 2);
    EXPECT_EQ(www->GetKestoWebStream(), nullptr);
    EXPECT_FALSE(www->IsDone());
    // The second piece is a whole header long, so it completes the header and runs on into the
    // data. With a header of 61 bytes the pieces are 30 and 61, and the rest starts at 91; the
    // same halved value is used throughout, so no byte is skipped or sent twice.
    www->Receive(container.data() + header.headerSize / 2, header.headerSize);
    ASSERT_NE(www->GetKestoWebStream(), nullptr);
    const size_t sent = header.headerSize / 2 + header.headerSize;
    www->Receive(container.data() + sent, container.size() - sent);
    www->Complete();
    www->BlockUntilDone();
    EXPECT_TRUE(www->IsDone());
    EXPECT_EQ(www->GetError(), "");
    EXPECT_EQ(www->GetEstimatedDownloadSize(), container.size());
    EXPECT_EQ(www->GetKestoWebStream()->GetFileStream()->CopyFiles().size(), 2u);
    EXPECT_FALSE(www->IsCached());
    www->Release();
}

TEST_F(WWWTest, PlainDataAndShortDownloadsNeverGetAStream)
{
    FakeDownload* text = Start("http://example.invalid/readme.txt");
    const std::string body = "hello, this is not a container";
    text->Receive(reinterpret_cast<const uint8_t*>(body.data()), body.size());
    // All the text has arrived, but the download is not done until the transfer reports its end.
    EXPECT_FALSE(text->IsDone());
    text->Complete();
    EXPECT_EQ(text->GetKestoWebStream(), nullptr);
    EXPECT_TRUE(text->IsDone());
    text->Release();

    const std::vector<uint8_t> container = Container();
    FakeDownload* shortOne = Start("http://example.invalid/cut");
    // These are real container bytes, but 20 of them do not complete the header, so no stream is
    // made and the download still finishes.
    shortOne->Receive(container.data(), 20);
    shortOne->Complete();
    EXPECT_EQ(shortOne->GetKestoWebStream(), nullptr);
    EXPECT_TRUE(shortOne->IsDone());
    shortOne->Release();
}

TEST_F(WWWTest, BrokenStreamErrorsNameTheUrl)
{
    const std::vector<uint8_t> container = Container();
    FakeDownload* www = Start("http://example.invalid/broken");
    // Only the last five bytes are held back, so the header is complete and a stream exists to
    // notice the wrong length.
    www->Receive(container.data(), container.size() - 5);
    www->Complete(true); // the transfer failed early, as after a dropped connection
    www->BlockUntilDone();
    // The transfer's own error is set and wins; the base error is the stream's.
    EXPECT_EQ(www->GetError(), "Failed downloading http://example.invalid/broken");
    // Clearing the transfer's error uncovers the stream's own, which must name the URL as well.
    www->SetError("");
    EXPECT_EQ(www->GetError(), "Bad file length. URL: http://example.invalid/broken");
    EXPECT_TRUE(www->IsDone());
    www->Release();
}

TEST_F(WWWTest, CachedDownloadsContinueInMemoryAndPassPriority)
{
    const std::vector<uint8_t> container = Container();
    FakeDownload* www = Start("http://example.invalid/cached", true, 0);
    EXPECT_TRUE(www->IsCached()); // before any stream: the cached flag
    // Set before any byte arrives, so there is no stream to receive it yet; the download has to
    // keep the value and pass it on when the stream is made.
    www->SetThreadPriority(1);
    www->ReceiveAll(container, 1000);
    www->BlockUntilDone();
    ASSERT_NE(www->GetKestoWebStream(), nullptr);
    EXPECT_EQ(www->GetKestoWebStream()->GetThreadPriority(), 1);
    EXPECT_FALSE(www->IsCached()); // no cache stream here: kept in memory
    EXPECT_TRUE(www->IsDone());
    www->Release();
}

TEST(WWWEta, RemainingOverRate)
{
    // 100 bytes in 12 - 10 = 2 s is 50 a second, so the remaining 200 take 4 s.
    EXPECT_DOUBLE_EQ(CalculateEta(100, 300, 10.0, 12.0), 4.0);
    EXPECT_DOUBLE_EQ(CalculateEta(100, 300, 10.0, 10.05), 200.0 / (100 / 0.1)); // elapsed at least 0.1 s
    // With nothing received the rate is zero and the estimate infinite. When more than the
    // expected size has arrived, the remainder counts as zero, not as a negative time.
    EXPECT_TRUE(std::isinf(CalculateEta(0, 300, 0.0, 5.0)));
    EXPECT_DOUBLE_EQ(CalculateEta(400, 300, 0.0, 5.0), 0.0);
}

TEST_F(WWWTest, ContainerInThousandByteChunksYieldsItsInnerFilesOrTheCrcError)
{
    const std::vector<WebStreamInnerFile> files = {{"CAB-acceptance", MakeWebStreamTestBytes(300000, 21)},
                                                   {"CAB-acceptance.resS", MakeWebStreamTestBytes(4321, 22)}};
    const std::vector<uint8_t> container = BuildWebStreamContainer(files, WebStreamContainerOptions());
    {
        FakeDownload* www = Start("http://example.invalid/acceptance.kesto3d");
        www->ReceiveAll(container, 1000);
        www->BlockUntilDone();
        ASSERT_TRUE(www->IsDone());
        EXPECT_EQ(www->GetError(), "");
        const auto list = www->GetKestoWebStream()->GetFileStream()->CopyFiles();
        ASSERT_EQ(list.size(), 2u);
        for (size_t i = 0; i < 2; ++i)
        {
            EXPECT_EQ(list[i].name, files[i].name);
            // start and end are offsets into the unpacked data. The buffer takes its size from the
            // entry, so a wrong length fails the comparison just as wrong bytes do.
            std::vector<uint8_t> back(list[i].end - list[i].start);
            ReadFromFileStreamBlocks(list[i].blocks, list[i].start, back.data(), back.size());
            EXPECT_EQ(back, files[i].bytes) << files[i].name;
        }
        www->Release();
    }
    {
        // The same bytes with a checksum that does not match them: the download still counts as
        // done, but its stream is broken.
        FakeDownload* www = Start("http://example.invalid/acceptance.kesto3d", false, 0x0badf00d);
        www->ReceiveAll(container, 1000);
        www->BlockUntilDone();
        EXPECT_TRUE(www->IsDone());
        EXPECT_TRUE(www->GetKestoWebStream()->IsBroken());
        // Searching backwards from position 0 can match only there, so this tests the start of the
        // text. The checksum is printed without its leading zero, and the calculated one is left
        // open.
        EXPECT_EQ(www->GetError().rfind("CRC Mismatch. Provided badf00d, calculated ", 0), 0u) << www->GetError();
        EXPECT_NE(www->GetError().find("Will not load AssetBundle URL: http://example.invalid/acceptance.kesto3d"),
                  std::string::npos);
        www->Release();
    }
}
