// Inner files of a downloaded bundle container opened with the persistent manager straight out of
// the web stream's memory blocks.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <optional>

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "tests/Runtime/Misc/AssetBundle/AssetBundleTestSupport.h"
#include "tests/Support/LogCapture.h"
#include "tools/serialize/SerializeTestClasses.h"
#include "tools/serialize/SerializedFileWriter.h"
#include "tools/webstream/FakeDownload.h"
#include "tools/webstream/WebStreamWriter.h"

namespace
{
FileStream::Data Entry(const char* name)
{
    FileStream::Data data;
    data.name = name;
    return data;
}

class AssetBundleFilesTest : public BundleWorldTest
{
protected:
    void TearDown() override { TearDownWorld(false); }

    // Two serialized files: "CAB-<tag>" holds asset 1 (value 41) referring to asset 1 of
    // "CAB-<tag>-shared" (value 43), as a bundle's first file refers to its shared one.
    std::vector<WebStreamInnerFile> BundleFiles(const std::string& tag)
    {
        const std::string first = "CAB-" + tag, second = "CAB-" + tag + "-shared";
        PersistentManager& pm = GetPersistentManager();
        auto* a = static_cast<SerializeTestAsset*>(Object::Produce(SerializeTestAsset::kClassID));
        auto* c = static_cast<SerializeTestAsset*>(Object::Produce(SerializeTestAsset::kClassID));
        a->m_Value = 41;
        a->m_Name = "Assets/A.asset";
        a->m_Second = PPtr<Object>::FromInstanceID(pm.GetInstanceIDFromPathAndFileID(second, 1));
        c->m_Value = 43;
        std::vector<WebStreamInnerFile> files = {{first, SerializedFileWriter::BuildFromObjects(first, {{1, a}})},
                                                 {second, SerializedFileWriter::BuildFromObjects(second, {{1, c}})}};
        DestroySingleObject(a);
        DestroySingleObject(c);
        // Start over so nothing of the writing side is known when the bundle arrives.
        CleanupPersistentManager();
        InitPathNamePersistentManager();
        return files;
    }

    KestoWebStream* Download(const std::vector<uint8_t>& container, uint32_t crc = 0)
    {
        WWW* www = WWW::Create("http://example.invalid/bundle.kesto3d", nullptr, 0, {}, false, false, 0, crc);
        m_Downloads.push_back(www);
        LastFakeDownload()->ReceiveAll(container, 1000);
        www->BlockUntilDone();
        EXPECT_TRUE(www->IsDone());
        return www->GetKestoWebStream();
    }
};
} // namespace

TEST(AssetBundleFileNames, DecideWhetherAContainerIsABundle)
{
    struct Case
    {
        std::vector<const char*> names;
        bool bundle;
    } cases[] = {
        {{"BuildPlayer-level0"}, true},
        {{"sharedassets0.assets", "BuildPlayer-level1"}, true},
        {{"CAB-0123"}, true},
        {{"CustomAssetBundle-1"}, true},
        {{"cab-lower"}, false},
        {{"first", "second"}, false},
        {{"BuildPlayer-only-second?"}, true},
        {{}, false},
    };
    for (const Case& c : cases)
    {
        std::vector<FileStream::Data> files;
        for (const char* name : c.names)
            files.push_back(Entry(name));
        EXPECT_EQ(IsAssetBundleFileList(files), c.bundle) << (c.names.empty() ? "(none)" : c.names[0]);
    }
}

TEST_F(AssetBundleFilesTest, DownloadedInnerFilesLoadThroughThePersistentManager)
{
    const auto files = BundleFiles("acceptance");
    KestoWebStream* stream = Download(BuildWebStreamContainer(files, WebStreamContainerOptions()));
    ASSERT_NE(stream, nullptr);
    std::string first;
    ASSERT_TRUE(LoadAssetBundleStreamFiles(stream, "http://example.invalid/bundle.kesto3d", first));
    EXPECT_EQ(first, "CAB-acceptance");

    PersistentManager& pm = GetPersistentManager();
    EXPECT_TRUE(pm.IsStreamLoaded("CAB-acceptance"));
    const SInt32 id = pm.GetInstanceIDFromPathAndFileID("CAB-acceptance", 1);
    auto* asset = dynamic_cast<SerializeTestAsset*>(ReadObjectFromPersistentManager(id));
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->m_Value, 41);
    EXPECT_EQ(asset->m_Name, "Assets/A.asset");
    // The reference crosses into the second inner file, also read from the stream's blocks.
    auto* shared = dynamic_cast<SerializeTestAsset*>(ReadObjectFromPersistentManager(asset->m_Second.GetInstanceID()));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->m_Value, 43);
    EXPECT_EQ(LogCapture::Lines().size(), 0u);

    // A second container with the same inner files is refused while the first is loaded.
    KestoWebStream* again = Download(BuildWebStreamContainer(files, WebStreamContainerOptions()));
    EXPECT_FALSE(LoadAssetBundleStreamFiles(again, "second.kesto3d", first));
    EXPECT_EQ(LogCapture::Count(
                  "The asset bundle 'second.kesto3d' can't be loaded because another asset bundle with the same "
                  "files are already loaded"),
              1);
}

TEST_F(AssetBundleFilesTest, RefusedContainers)
{
    const auto files = BundleFiles("refused");
    std::string first;

    // Wrong CRC: no files, and no further message than the stream's own error.
    KestoWebStream* crc = Download(BuildWebStreamContainer(files, WebStreamContainerOptions()), 0x12345678);
    EXPECT_FALSE(LoadAssetBundleStreamFiles(crc, "crc", first));
    EXPECT_FALSE(GetPersistentManager().IsStreamLoaded("CAB-refused"));

    // Names that do not make a bundle.
    std::vector<WebStreamInnerFile> renamed = files;
    renamed[0].name = "level0";
    renamed[1].name = "level1";
    KestoWebStream* plain = Download(BuildWebStreamContainer(renamed, WebStreamContainerOptions()));
    EXPECT_FALSE(LoadAssetBundleStreamFiles(plain, "plain", first));
    EXPECT_EQ(LogCapture::Count("The kesto3d file is not a valid asset bundle."), 1);

    // An inner file that is not a serialized file this player reads.
    std::vector<WebStreamInnerFile> broken = files;
    broken[1].bytes.assign(10, 0xAB);
    broken[0].name = "CAB-broken";
    broken[1].name = "CAB-broken-shared";
    KestoWebStream* bad = Download(BuildWebStreamContainer(broken, WebStreamContainerOptions()));
    EXPECT_FALSE(LoadAssetBundleStreamFiles(bad, "bad", first));
    EXPECT_EQ(
        LogCapture::Count("The asset bundle 'bad' can't be loaded because it was not built with the right version or "
                          "build target."),
        1);
    // Opened before the failure, closed again: it would read from the stream's blocks.
    EXPECT_FALSE(GetPersistentManager().IsStreamLoaded("CAB-broken"));

    EXPECT_FALSE(LoadAssetBundleStreamFiles(nullptr, "none", first));
}
