// The AssetBundle object and bundles extracted from downloads.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "tools/serialize/SerializeTestClasses.h"
#include "tools/serialize/SerializedFileWriter.h"
#include "tools/webstream/AssetBundleWriter.h"
#include "tools/webstream/FakeDownload.h"
#include "tools/webstream/WebStreamWriter.h"

// The bundle class joins the test classes before the class tables are built (one process, once).
void RegisterBundleTestClasses()
{
    static bool done = false;
    if (!done)
        RegisterClass_AssetBundle();
    done = true;
    RegisterSerializeTestClasses();
}

namespace
{
std::vector<std::string>& Lines()
{
    static std::vector<std::string> lines;
    return lines;
}

bool Collect(LogType, const char* format, va_list args)
{
    char buffer[4096];
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    Lines().push_back(buffer);
    return false;
}

int CountLines(const std::string& text)
{
    int n = 0;
    for (const auto& line : Lines())
        n += line.find(text) != std::string::npos;
    return n;
}

template <class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID));
}

class AssetBundleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterBundleTestClasses();
        CleanupPersistentManager();
        InitPathNamePersistentManager();
        InitializeKestoWebStreams();
        InstallFakeDownloads();
        Lines().clear();
        m_PreviousHandler = GetLogEntryHandler();
        SetLogEntryHandler(&Collect);
    }
    void TearDown() override
    {
        SetLogEntryHandler(m_PreviousHandler);
        std::vector<Object*> objects;
        Object::FindObjectsOfType(ClassID(Object), &objects);
        for (Object* object : objects)
            if (object->GetInstanceID() > 0 || object->GetClassID() == ClassID(AssetBundle))
                UnloadObject(object);
        for (WWW* www : m_Downloads)
            www->Release();
        CleanupPersistentManager();
        CleanupKestoWebStreams();
    }

    // "CAB-<tag>": the bundle object (path 1) and asset "Assets/A.asset" (path 2, value 41)
    // referring to asset 1 of "CAB-<tag>-shared" (value 43).
    std::vector<WebStreamInnerFile> BundleFiles(const std::string& tag, bool withBundleObject = true)
    {
        const std::string first = "CAB-" + tag, second = "CAB-" + tag + "-shared";
        PersistentManager& pm = GetPersistentManager();
        auto* bundle = Produce<AssetBundle>();
        auto* a = Produce<SerializeTestAsset>();
        auto* c = Produce<SerializeTestAsset>();
        a->m_Value = 41;
        a->m_Second = PPtr<Object>::FromInstanceID(pm.GetInstanceIDFromPathAndFileID(second, 1));
        c->m_Value = 43;
        bundle->SetName(tag.c_str());
        std::vector<WebStreamInnerFile> files = {
            {first, BuildAssetBundleFile(first, withBundleObject ? bundle : nullptr, {{"Assets/A.asset", a}})},
            {second, SerializedFileWriter::BuildFromObjects(second, {{1, c}})}};
        DestroySingleObject(bundle);
        DestroySingleObject(a);
        DestroySingleObject(c);
        CleanupPersistentManager();
        InitPathNamePersistentManager();
        return files;
    }

    FakeDownload* Download(const std::vector<uint8_t>& container, uint32_t crc = 0)
    {
        WWW::Create("http://example.invalid/bundle.kesto3d", nullptr, 0, {}, false, false, 0, crc);
        FakeDownload* www = LastFakeDownload();
        m_Downloads.push_back(www);
        www->ReceiveAll(container, 1000);
        return www;
    }

    std::vector<WWW*> m_Downloads;
    LogEntryHandler m_PreviousHandler = nullptr;
};
} // namespace

TEST_F(AssetBundleTest, NewBundleDefaults)
{
    auto* bundle = Produce<AssetBundle>();
    EXPECT_EQ(bundle->m_RuntimeCompatibility, 1u);
    EXPECT_TRUE(bundle->m_Container.empty());
    EXPECT_EQ(bundle->GetHideFlags(), 4);
    EXPECT_TRUE(bundle->ShouldIgnoreInGarbageDependencyTracking());
    EXPECT_EQ(bundle->GetClassID(), 142);
    DestroySingleObject(bundle);
}

TEST_F(AssetBundleTest, PathRangeIsCaseInsensitiveOnStoredLowerCaseAndKeepsOrder)
{
    auto* bundle = Produce<AssetBundle>();
    AssetBundle::AssetInfo one, two, caps;
    one.preloadIndex = 1;
    two.preloadIndex = 2;
    caps.preloadIndex = 3;
    bundle->m_Container.emplace("assets/a.asset", one);
    bundle->m_Container.emplace("assets/a.asset", two);
    bundle->m_Container.emplace("Assets/B.asset", caps);
    auto range = bundle->GetPathRange("ASSETS/a.Asset");
    ASSERT_EQ(std::distance(range.first, range.second), 2);
    EXPECT_EQ(range.first->second.preloadIndex, 1);
    EXPECT_EQ(std::next(range.first)->second.preloadIndex, 2);
    auto none = bundle->GetPathRange("Assets/B.asset"); // stored with capitals: never found
    EXPECT_EQ(none.first, none.second);
    DestroySingleObject(bundle);
}

TEST_F(AssetBundleTest, DownloadedBundleLoadsItsAssetsByPath)
{
    const auto files = BundleFiles("acceptance");
    FakeDownload* www = Download(BuildWebStreamContainer(files, WebStreamContainerOptions()));
    AssetBundle* bundle = ExtractAssetBundle(*www);
    ASSERT_NE(bundle, nullptr) << (Lines().empty() ? "" : Lines()[0]);
    EXPECT_STREQ(bundle->GetName(), "acceptance");
    EXPECT_EQ(bundle->GetKestoWebStream(), www->GetKestoWebStream());
    EXPECT_EQ(ExtractAssetBundle(*www), bundle); // the same bundle for the same download

    auto range = bundle->GetPathRange("Assets/A.asset");
    ASSERT_EQ(std::distance(range.first, range.second), 1);
    auto* asset = dynamic_cast<SerializeTestAsset*>(range.first->second.asset.Resolve());
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->m_Value, 41);
    auto* shared = dynamic_cast<SerializeTestAsset*>(asset->m_Second.Resolve());
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->m_Value, 43);
    EXPECT_EQ(LoadMainObjectFromAssetBundle(*bundle), asset);
    EXPECT_EQ(Lines().size(), 0u);

    // Unloading with its objects frees the file names for another bundle with the same files.
    UnloadAssetBundle(*bundle, true);
    EXPECT_FALSE(GetPersistentManager().IsStreamLoaded("CAB-acceptance"));
    FakeDownload* again = Download(BuildWebStreamContainer(files, WebStreamContainerOptions()));
    EXPECT_NE(ExtractAssetBundle(*again), nullptr);
}

TEST_F(AssetBundleTest, WrongCrcYieldsNoBundle)
{
    const auto files = BundleFiles("crc");
    FakeDownload* www = Download(BuildWebStreamContainer(files, WebStreamContainerOptions()), 0xabcdef);
    EXPECT_EQ(ExtractAssetBundle(*www), nullptr);
    EXPECT_EQ(www->GetError().rfind("CRC Mismatch. Provided abcdef, calculated ", 0), 0u) << www->GetError();
    EXPECT_FALSE(GetPersistentManager().IsStreamLoaded("CAB-crc"));
}

TEST_F(AssetBundleTest, FileWithoutBundleObjectGetsAnEmptyBundleThatTheRuntimeTestRefuses)
{
    const auto files = BundleFiles("empty", false);
    const std::vector<uint8_t> container = BuildWebStreamContainer(files, WebStreamContainerOptions());
    FakeDownload* tested = Download(container);
    EXPECT_EQ(ExtractAssetBundle(*tested), nullptr);
    EXPECT_EQ(CountLines("The asset bundle 'http://example.invalid/bundle.kesto3d' could not be loaded because it is "
                         "not compatible with this newer version of the Kesto runtime. Rebuild the AssetBundle to fix "
                         "this error."),
              1);
    // Refused and unloaded: the same files load again, and without the test the empty bundle comes back.
    EXPECT_FALSE(GetPersistentManager().IsStreamLoaded("CAB-empty"));
    FakeDownload* untested = Download(container);
    untested->BlockUntilDone();
    AssetBundle* bundle = ExtractAssetBundle(untested->GetKestoWebStream(), nullptr, false);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->m_RuntimeCompatibility, 0u);
    EXPECT_TRUE(bundle->m_Container.empty());
}

TEST_F(AssetBundleTest, TransferKeepsEveryFieldAndTheOrderOfEqualPaths)
{
    const std::string path = "CAB-transfer";
    auto* bundle = Produce<AssetBundle>();
    bundle->SetName("transfer");
    bundle->m_RuntimeCompatibility = 7;
    bundle->m_ScriptCompatibility.push_back({"Player", "Game", "Assembly-CSharp.dll", 0x1234});
    bundle->m_ClassCompatibility.emplace_back(1, 0xdeadbeef);
    AssetBundle::AssetInfo first, second;
    first.preloadIndex = 5;
    second.preloadIndex = 6;
    bundle->m_Container.emplace("same/path", first);
    bundle->m_Container.emplace("same/path", second);
    const std::vector<UInt8> bytes = SerializedFileWriter::BuildFromObjects(path, {{1, bundle}});
    DestroySingleObject(bundle);
    CleanupPersistentManager();
    InitPathNamePersistentManager();
    ASSERT_TRUE(SerializedFileWriter::WriteBytesToFile("/tmp/kesto-webstream-transfer.assets", bytes));

    PersistentManager& pm = GetPersistentManager();
    auto* back = dynamic_cast<AssetBundle*>(
        ReadObjectFromPersistentManager(pm.GetInstanceIDFromPathAndFileID("/tmp/kesto-webstream-transfer.assets", 1)));
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->GetName(), "transfer");
    EXPECT_EQ(back->m_RuntimeCompatibility, 7u);
    ASSERT_EQ(back->m_ScriptCompatibility.size(), 1u);
    EXPECT_EQ(back->m_ScriptCompatibility[0].assemblyName, "Assembly-CSharp.dll");
    EXPECT_EQ(back->m_ScriptCompatibility[0].hash, 0x1234u);
    ASSERT_EQ(back->m_ClassCompatibility.size(), 1u);
    EXPECT_EQ(back->m_ClassCompatibility[0].second, 0xdeadbeefu);
    auto range = back->GetPathRange("same/path");
    ASSERT_EQ(std::distance(range.first, range.second), 2);
    EXPECT_EQ(range.first->second.preloadIndex, 5);
    EXPECT_EQ(std::next(range.first)->second.preloadIndex, 6);
    EXPECT_EQ(Lines().size(), 0u);
    std::remove("/tmp/kesto-webstream-transfer.assets");
}
