// The AssetBundle object and bundles extracted from downloads.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <optional>
#include <cstring>

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Misc/PreloadLevelOperation.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/LogAssert.h"
#include "tests/Runtime/Misc/AssetBundle/AssetBundleTestSupport.h"
#include "tests/Support/LogCapture.h"
#include "tools/serialize/SerializeTestClasses.h"
#include "tools/serialize/SerializedFileWriter.h"
#include "tools/webstream/AssetBundleWriter.h"
#include "tools/webstream/FakeDownload.h"
#include "tools/webstream/WebStreamWriter.h"
#include "tests/Support/TestFolders.h"

// Runs at every fixture set-up, so the static flag keeps the three engine classes from being
// registered twice. They go in ahead of RegisterSerializeTestClasses because the bundle class has
// to be known before the class tables are built.
void RegisterBundleTestClasses()
{
    static bool done = false;
    if (!done)
    {
        RegisterClass_AssetBundle();
        RegisterClass_BuildSettings();
        RegisterClass_DelayedCallManager();
    }
    done = true;
    RegisterSerializeTestClasses();
}

namespace
{
// The cast is unchecked and relies on T::kClassID naming T's own class. Objects made this way
// belong to the test, which destroys them with DestroySingleObject.
template <class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID));
}

// Most tests here follow one path: BundleFiles makes the serialized files, BuildWebStreamContainer
// packs them, Download feeds the container through a fake WWW, and ExtractAssetBundle turns the
// result into a bundle.
class AssetBundleTest : public BundleWorldTest
{
protected:
    void TearDown() override
    {
        // The preload manager goes first, while the persistent manager and the web streams still
        // exist. Passing true then also unloads bundles a test has left behind.
        ReleasePreloadManager();
        TearDownWorld(true);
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
        // The reference is made from a path and a file id alone, so the shared file need not exist
        // yet. It is written as a link from the first file to the second, which the load tests
        // follow later.
        a->m_Second = PPtr<Object>::FromInstanceID(pm.GetInstanceIDFromPathAndFileID(second, 1));
        c->m_Value = 43;
        bundle->SetName(tag.c_str());
        std::vector<WebStreamInnerFile> files = {
            {first, BuildAssetBundleFile(first, withBundleObject ? bundle : nullptr, {{"Assets/A.asset", a}})},
            {second, SerializedFileWriter::BuildFromObjects(second, {{1, c}})}};
        // The objects were just sources for the bytes. Restarting the persistent manager drops the
        // names and ids handed out while building, so a later load has to get its objects from the
        // container.
        DestroySingleObject(bundle);
        DestroySingleObject(a);
        DestroySingleObject(c);
        CleanupPersistentManager();
        InitPathNamePersistentManager();
        return files;
    }

    FakeDownload* Download(const std::vector<uint8_t>& container, uint32_t crc = 0)
    {
        // The result of Create is fetched through LastFakeDownload, since the test needs the
        // fake's own methods to feed it data. Storing it in m_Downloads hands its release to
        // TearDownWorld, so callers must not release it themselves.
        WWW::Create("http://example.invalid/bundle.kesto3d", nullptr, 0, {}, false, false, 0, crc);
        FakeDownload* www = LastFakeDownload();
        m_Downloads.push_back(www);
        www->ReceiveAll(container, 1000);
        return www;
    }
};
} // namespace

TEST_F(AssetBundleTest, NewBundleDefaults)
{
    auto* bundle = Produce<AssetBundle>();
    // A bundle made from code starts at 1. One stood in for a file without a bundle object has 0,
    // which is what the run-time test refuses.
    EXPECT_EQ(bundle->m_RuntimeCompatibility, 1u);
    EXPECT_TRUE(bundle->m_Container.empty());
    EXPECT_EQ(bundle->GetHideFlags(), 4);
    EXPECT_TRUE(bundle->ShouldIgnoreInGarbageDependencyTracking());
    EXPECT_EQ(bundle->GetClassID(), 142);
    DestroySingleObject(bundle);
}

// A bundle without files (made from code, or whose stream has gone) reports that its files are
// gone; the bundle object itself still goes, so nothing is left behind.
TEST_F(AssetBundleTest, UnloadingABundleWithoutFilesReportsItAndRemovesOnlyTheBundle)
{
    auto* bundle = Produce<AssetBundle>();
    // The id is taken beforehand because the bundle pointer is dead after the unload; looking the
    // id up is then the way to see that the object has gone.
    const int bundleID = bundle->GetInstanceID();
    auto* other = Produce<AssetBundle>();
    UnloadAssetBundle(*bundle, true);
    EXPECT_EQ(LogCapture::Count("Resource file has already been unloaded."), 1);
    EXPECT_EQ(Object::IDToPointer(bundleID), nullptr);
    EXPECT_EQ(Object::IDToPointer(other->GetInstanceID()), other) << "nothing else is touched";
    DestroySingleObject(other);
}

TEST_F(AssetBundleTest, TypeTreeCarriesVersionThreeAndTheFieldsInOrder)
{
    auto* bundle = Produce<AssetBundle>();
    TypeTree tree;
    GenerateTypeTree(*bundle, &tree);
    EXPECT_EQ(tree.m_Version, 3);
    std::vector<std::string> names;
    // Just the direct children are compared, in order, so adding, removing, renaming or moving a
    // field of the bundle fails here.
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"m_Name", "m_PreloadTable", "m_Container", "m_MainAsset",
                                        "m_ScriptCompatibility", "m_ClassCompatibility", "m_RuntimeCompatibility"}));
    DestroySingleObject(bundle);
}

TEST_F(AssetBundleTest, PathRangeIsCaseInsensitiveOnStoredLowerCaseAndKeepsOrder)
{
    auto* bundle = Produce<AssetBundle>();
    AssetBundle::AssetInfo one, two, caps;
    one.preloadIndex = 1;
    two.preloadIndex = 2;
    caps.preloadIndex = 3;
    // Keys go into the container as given, while GetPathRange lowers the case of the path it is
    // asked for. Code that fills m_Container must therefore store lower-case paths, or its entries
    // cannot be found.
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
    ASSERT_NE(bundle, nullptr) << (LogCapture::Lines().empty() ? "" : LogCapture::Lines()[0]);
    EXPECT_STREQ(bundle->GetName(), "acceptance");
    EXPECT_EQ(bundle->GetKestoWebStream(), www->GetKestoWebStream());
    // Extraction is repeatable: a second call must hand back the existing object and not try to
    // load the same file names again.
    EXPECT_EQ(ExtractAssetBundle(*www), bundle); // the same bundle for the same download

    auto range = bundle->GetPathRange("Assets/A.asset");
    ASSERT_EQ(std::distance(range.first, range.second), 1);
    // Resolve brings the object in from the bundle's stream on demand. Following m_Second then
    // crosses into the shared file, which proves that links between files of one container work.
    auto* asset = dynamic_cast<SerializeTestAsset*>(range.first->second.asset.Resolve());
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->m_Value, 41);
    auto* shared = dynamic_cast<SerializeTestAsset*>(asset->m_Second.Resolve());
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->m_Value, 43);
    // Pointer equality shows that the main asset and the path entry lead to one object in memory,
    // not to two copies.
    EXPECT_EQ(LoadMainObjectFromAssetBundle(*bundle), asset);
    EXPECT_EQ(LogCapture::Lines().size(), 0u);

    // Unloading with its objects frees the file names for another bundle with the same files.
    UnloadAssetBundle(*bundle, true);
    EXPECT_FALSE(GetPersistentManager().IsStreamLoaded("CAB-acceptance"));
    FakeDownload* again = Download(BuildWebStreamContainer(files, WebStreamContainerOptions()));
    EXPECT_NE(ExtractAssetBundle(*again), nullptr);
}

TEST_F(AssetBundleTest, WrongCrcYieldsNoBundle)
{
    const auto files = BundleFiles("crc");
    // The nonzero last argument is the expected checksum, deliberately wrong for this container.
    FakeDownload* www = Download(BuildWebStreamContainer(files, WebStreamContainerOptions()), 0xabcdef);
    EXPECT_EQ(ExtractAssetBundle(*www), nullptr);
    // rfind with position 0 returns 0 just when the text starts with the pattern. The calculated
    // checksum after it is left out, as it depends on the container's bytes.
    EXPECT_EQ(www->GetError().rfind("CRC Mismatch. Provided abcdef, calculated ", 0), 0u) << www->GetError();
    EXPECT_FALSE(GetPersistentManager().IsStreamLoaded("CAB-crc"));
}

TEST_F(AssetBundleTest, FileWithoutBundleObjectGetsAnEmptyBundleThatTheRuntimeTestRefuses)
{
    const auto files = BundleFiles("empty", false);
    const std::vector<uint8_t> container = BuildWebStreamContainer(files, WebStreamContainerOptions());
    FakeDownload* tested = Download(container);
    // With no bundle object in the file, a bundle is made with run-time compatibility 0, the test
    // rejects it and the caller gets null.
    EXPECT_EQ(ExtractAssetBundle(*tested), nullptr);
    EXPECT_EQ(
        LogCapture::Count("The asset bundle 'http://example.invalid/bundle.kesto3d' could not be loaded because it is "
                          "not compatible with this newer version of the Kesto runtime. Rebuild the AssetBundle to fix "
                          "this error."),
        1);
    // Refused and unloaded: the same files load again, and without the test the empty bundle comes back.
    EXPECT_FALSE(GetPersistentManager().IsStreamLoaded("CAB-empty"));
    FakeDownload* untested = Download(container);
    // This overload takes the stream itself, so the download has to be finished first. The final
    // false switches the compatibility test off.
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
    // Two entries under one path differ just in preloadIndex, so 5 before 6 after reading shows
    // that equal keys keep their order through the file.
    AssetBundle::AssetInfo first, second;
    first.preloadIndex = 5;
    second.preloadIndex = 6;
    bundle->m_Container.emplace("same/path", first);
    bundle->m_Container.emplace("same/path", second);
    const std::vector<UInt8> bytes = SerializedFileWriter::BuildFromObjects(path, {{1, bundle}});
    DestroySingleObject(bundle);
    // The source object and the old manager are both gone before the read, so the values checked
    // below can come from nowhere but the file.
    CleanupPersistentManager();
    InitPathNamePersistentManager();
    const std::string file = testfolders::TestPath("transfer.assets");
    ASSERT_TRUE(SerializedFileWriter::WriteBytesToFile(file, bytes));

    PersistentManager& pm = GetPersistentManager();
    // The object was written under file id 1, so the same number must be used to look it up,
    // together with the path of the file on disk.
    auto* back =
        dynamic_cast<AssetBundle*>(ReadObjectFromPersistentManager(pm.GetInstanceIDFromPathAndFileID(file, 1)));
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
    EXPECT_EQ(LogCapture::Lines().size(), 0u);
}

TEST_F(AssetBundleTest, LoadsNamedObjectsByPathInAnyCaseAndByClass)
{
    const auto files = BundleFiles("named");
    FakeDownload* www = Download(BuildWebStreamContainer(files, WebStreamContainerOptions()));
    AssetBundle* bundle = ExtractAssetBundle(*www);
    ASSERT_NE(bundle, nullptr) << (LogCapture::Lines().empty() ? "" : LogCapture::Lines()[0]);

    // The class argument is a filter, not a cast: an object at the right path but of another class
    // gives null, and neither that nor an unknown path writes to the log.
    auto* asset = dynamic_cast<SerializeTestAsset*>(
        LoadNamedObjectFromAssetBundle(*bundle, "Assets/A.asset", SerializeTestAsset::kClassID));
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->m_Value, 41);
    // Any letter case; a base class matches; other classes and unknown names do not.
    EXPECT_EQ(LoadNamedObjectFromAssetBundle(*bundle, "ASSETS/a.ASSET", ClassID(Object)), asset);
    EXPECT_EQ(LoadNamedObjectFromAssetBundle(*bundle, "Assets/A.asset", SerializeTestMaterial::kClassID), nullptr);
    EXPECT_EQ(LoadNamedObjectFromAssetBundle(*bundle, "Assets/B.asset", SerializeTestAsset::kClassID), nullptr);
    EXPECT_EQ(LogCapture::Lines().size(), 0u);
}

TEST_F(AssetBundleTest, NamedLookupSkipsUnresolvedEntriesAndLoadsTheGroupOfTheMatch)
{
    auto* bundle = Produce<AssetBundle>();
    auto* material = Produce<SerializeTestMaterial>();
    auto* asset = Produce<SerializeTestAsset>();
    auto* dependency = Produce<SerializeTestAsset>();
    // Three entries share one path, and the lookup must walk past the one that resolves to nothing
    // and the one of the wrong class. The match has a preload group of one, entry 0 of the table,
    // which is the dependency.
    AssetBundle::AssetInfo gone, wrongClass, match;
    gone.asset = PPtr<Object>::FromInstanceID(-999998); // names nothing
    wrongClass.asset = material;
    match.asset = asset;
    match.preloadIndex = 0;
    match.preloadSize = 1;
    bundle->m_PreloadTable.push_back(PPtr<Object>(dependency));
    bundle->m_Container.emplace("assets/x.asset", gone);
    bundle->m_Container.emplace("assets/x.asset", wrongClass);
    bundle->m_Container.emplace("assets/x.asset", match);
    EXPECT_EQ(LoadNamedObjectFromAssetBundle(*bundle, "Assets/X.asset", SerializeTestAsset::kClassID), asset);
    // The same path with the other class stops at the second entry, so the class decides which of
    // the equal paths is returned.
    EXPECT_EQ(LoadNamedObjectFromAssetBundle(*bundle, "Assets/X.asset", SerializeTestMaterial::kClassID), material);
    // A group reaching past the table (a corrupt file) is cut to it.
    bundle->m_Container.find("assets/x.asset")->second.preloadSize = 1 << 30;
    EXPECT_EQ(LoadNamedObjectFromAssetBundle(*bundle, "Assets/X.asset", SerializeTestAsset::kClassID), asset);
    // TearDownWorld skips objects that are not bundles and have no positive id, so the test
    // destroys what it made itself.
    DestroySingleObject(bundle);
    DestroySingleObject(material);
    DestroySingleObject(asset);
    DestroySingleObject(dependency);
}

TEST_F(AssetBundleTest, PreloadBundleSyncLoadsTheGroupOnlyWhenTheAssetIsNotInMemory)
{
    const auto files = BundleFiles("preload");
    FakeDownload* www = Download(BuildWebStreamContainer(files, WebStreamContainerOptions()));
    AssetBundle* bundle = ExtractAssetBundle(*www);
    ASSERT_NE(bundle, nullptr) << (LogCapture::Lines().empty() ? "" : LogCapture::Lines()[0]);
    PersistentManager& pm = GetPersistentManager();
    const SInt32 sharedID = pm.GetInstanceIDFromPathAndFileID("CAB-preload-shared", 1);
    // The id is read from the pointer without resolving it; resolving would load the asset and
    // spoil the checks that it is not yet in memory.
    const SInt32 assetID = bundle->m_MainAsset.asset.GetInstanceID();
    // The asset's group: the asset and the object of the shared file it refers to.
    bundle->m_PreloadTable.push_back(PPtr<Object>::FromInstanceID(sharedID));
    AssetBundle::AssetInfo& info = bundle->m_Container.find("assets/a.asset")->second;
    // The group runs from its start index to the end of the enlarged table: with index 0 and 2
    // entries the size is 2. As info is a reference, this changes the container entry itself, and
    // m_MainAsset, which is separate, is then set to match.
    info.preloadSize = int(bundle->m_PreloadTable.size()) - info.preloadIndex;
    bundle->m_MainAsset = info;
    // Both objects must be absent at this point, or the checks after the preload would pass
    // without anything having been loaded.
    ASSERT_EQ(Object::IDToPointer(assetID), nullptr);
    ASSERT_EQ(Object::IDToPointer(sharedID), nullptr);

    // An unknown path must load nothing; the main asset is not used in its place.
    PreloadLevelOperation::PreloadBundleSync(*bundle, "Assets/Unknown.asset");
    EXPECT_EQ(Object::IDToPointer(assetID), nullptr);

    PreloadLevelOperation::PreloadBundleSync(*bundle, "ASSETS/A.asset");
    EXPECT_NE(Object::IDToPointer(assetID), nullptr);
    EXPECT_NE(Object::IDToPointer(sharedID), nullptr);

    // Once the asset is in memory, its group is not loaded again.
    UnloadObject(Object::IDToPointer(sharedID));
    ASSERT_EQ(Object::IDToPointer(sharedID), nullptr);
    PreloadLevelOperation::PreloadBundleSync(*bundle, "");
    // The decision looks at the asset alone. The shared object is in the group and missing from
    // memory, yet it stays out because the asset is already there.
    EXPECT_EQ(Object::IDToPointer(sharedID), nullptr);
    EXPECT_EQ(LoadMainObjectFromAssetBundle(*bundle), Object::IDToPointer(assetID));
    EXPECT_EQ(LogCapture::Lines().size(), 0u);
}

TEST_F(AssetBundleTest, CreateRequestFromMemoryYieldsTheBundleAfterIntegration)
{
    const auto files = BundleFiles("memory");
    WebStreamContainerOptions raw;
    // An uncompressed container starts with the signature KestoRaw, which the check below confirms
    // before the bytes are handed over.
    raw.compressed = false;
    std::vector<uint8_t> container = BuildWebStreamContainer(files, raw);
    ASSERT_EQ(std::string(container.begin(), container.begin() + 8), "KestoRaw");

    AssetBundleCreateRequest* request = AssetBundleCreateRequest::Create(container.data(), int(container.size()));
    // The bytes were copied: the caller's buffer may go.
    std::fill(container.begin(), container.end(), 0);
    container.clear();
    container.shrink_to_fit();
    // Create just starts the work, so there is no bundle yet. Waiting for the operations runs the
    // loading and the integration step that publishes it.
    EXPECT_EQ(request->GetAssetBundle(), nullptr);
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    ASSERT_TRUE(request->IsDone());
    EXPECT_FLOAT_EQ(request->GetProgress(), 1.0f);
    AssetBundle* bundle = request->GetAssetBundle();
    ASSERT_NE(bundle, nullptr) << (LogCapture::Lines().empty() ? "" : LogCapture::Lines()[0]);
    // The instance id is offered besides the pointer and is nonzero on success; the refused
    // request in the next test gives 0.
    EXPECT_NE(request->GetAssetBundleInstanceID(), 0);
    auto* asset = dynamic_cast<SerializeTestAsset*>(
        LoadNamedObjectFromAssetBundle(*bundle, "Assets/A.asset", SerializeTestAsset::kClassID));
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->m_Value, 41);
    EXPECT_EQ(LogCapture::Lines().size(), 0u);
    // The bundle keeps the stream after the request goes.
    request->Release();
    EXPECT_EQ(LoadMainObjectFromAssetBundle(*bundle), asset);
    UnloadAssetBundle(*bundle, true);
    EXPECT_FALSE(GetPersistentManager().IsStreamLoaded("CAB-memory"));
}

TEST_F(AssetBundleTest, CreateRequestRefusingTheBundleUnloadsItDuringIntegration)
{
    // No bundle object: the empty bundle fails the run-time test and is unloaded from inside the
    // integration step, under the loading lock the loading thread has let go.
    const auto files = BundleFiles("refusedmemory", false);
    WebStreamContainerOptions raw;
    raw.compressed = false;
    const std::vector<uint8_t> container = BuildWebStreamContainer(files, raw);
    AssetBundleCreateRequest* request = AssetBundleCreateRequest::Create(container.data(), int(container.size()));
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    ASSERT_TRUE(request->IsDone());
    // A refused request still counts as done, so callers must check the bundle for null as well as
    // IsDone.
    EXPECT_EQ(request->GetAssetBundle(), nullptr);
    EXPECT_EQ(request->GetAssetBundleInstanceID(), 0);
    // Bytes from memory have no URL, so the message names the bundle '<unknown>', where a download
    // would show its address.
    EXPECT_EQ(LogCapture::Count(
                  "The asset bundle '<unknown>' could not be loaded because it is not compatible with this newer "
                  "version of the Kesto runtime."),
              1);
    EXPECT_FALSE(GetPersistentManager().IsStreamLoaded("CAB-refusedmemory"));
    request->Release();
}

TEST_F(AssetBundleTest, CreateRequestWithoutUsableHeaderEndsAtOnce)
{
    const auto files = BundleFiles("header");
    const std::vector<uint8_t> container = BuildWebStreamContainer(files, WebStreamContainerOptions());
    // The buffer is 64 bytes so that it fails on its signature and not on its length. The 10-byte
    // case cuts a valid container short instead, which is reported as incomplete.
    std::vector<uint8_t> garbage(64, 0);
    std::memcpy(garbage.data(), "kestoweb", 8); // a signature in the wrong case
    struct Case
    {
        const uint8_t* bytes;
        int length;
        const char* message;
    } cases[] = {
        {container.data(), 10, "Asset bundle is incomplete"},
        {garbage.data(), int(garbage.size()), "Error parsing asset bundle"},
        {nullptr, 0, "Asset bundle is incomplete"},
    };
    for (const Case& c : cases)
    {
        // The log is emptied for each case because the same message, such as the incomplete one,
        // occurs in two of them and must be counted once per case.
        LogCapture::Lines().clear();
        AssetBundleCreateRequest* request = AssetBundleCreateRequest::Create(c.bytes, c.length);
        // No wait comes before this check: a bad header ends the request inside Create and queues
        // nothing. The request object still exists and must be released.
        EXPECT_TRUE(request->IsDone()) << c.message;
        EXPECT_FLOAT_EQ(request->GetProgress(), 1.0f);
        EXPECT_EQ(request->GetAssetBundle(), nullptr);
        EXPECT_EQ(LogCapture::Count(c.message), 1) << c.message;
        EXPECT_FALSE(GetPreloadManager().IsLoadingOrQueued());
        request->Release();
    }
}

namespace
{
// The running scripts: "Game.Player" with hash 0x1111 and "Game.Enemy" with hash 0x2222.
bool FindTestScript(const AssetBundleScriptInfo& info, UInt32& hash, std::string& fullName)
{
    // Returning false means the script is not running, and the compatibility test then skips it.
    // The hash and full name are written just for the two known classes.
    if (info.nameSpace != "Game" || info.assemblyName != "Assembly-CSharp.dll")
        return false;
    if (info.className == "Player")
        hash = 0x1111;
    else if (info.className == "Enemy")
        hash = 0x2222;
    else
        return false;
    fullName = info.nameSpace + "." + info.className;
    return true;
}
} // namespace

TEST_F(AssetBundleTest, ScriptHashMismatchesWarnForEachScriptThenRefuse)
{
    auto* bundle = Produce<AssetBundle>();
    bundle->m_ScriptCompatibility = {{"Player", "Game", "Assembly-CSharp.dll", 0xaaaa},
                                     {"Missing", "Game", "Assembly-CSharp.dll", 0x1234}, // not running: skipped
                                     {"Enemy", "Game", "Assembly-CSharp.dll", 0xbbbb}};
    std::string error;
    // Without the script manager's lookup every script is accepted.
    EXPECT_TRUE(TestAssetBundleCompatibility(*bundle, "b.kesto3d", error));
    EXPECT_EQ(error, "");

    // The lookup is global, so it must be set back to null at the end of the test; otherwise later
    // bundles would be checked against these made-up hashes.
    SetAssetBundleScriptHashLookup(&FindTestScript);
    EXPECT_FALSE(TestAssetBundleCompatibility(*bundle, "b.kesto3d", error));
    EXPECT_EQ(error, "The asset bundle 'b.kesto3d' could not be loaded because it references scripts that are not "
                     "compatible with the currently loaded ones. Rebuild the AssetBundle to fix this error.");
    // Two lines for three scripts: checking goes on after the first mismatch, and the script that
    // is not running adds none. The error string holds one general reason, while the log names the
    // scripts.
    ASSERT_EQ(LogCapture::Lines().size(), 2u);
    // In order, each a console line of its own.
    EXPECT_EQ(LogCapture::Lines()[0].rfind(
                  "AssetBundle loading failed because the Game.Player script serialization hash does not "
                  "match. Supported: 00001111, loading: 0000aaaa\n",
                  0),
              0u)
        << LogCapture::Lines()[0];
    EXPECT_EQ(LogCapture::Lines()[1].rfind(
                  "AssetBundle loading failed because the Game.Enemy script serialization hash does not "
                  "match. Supported: 00002222, loading: 0000bbbb\n",
                  0),
              0u)
        << LogCapture::Lines()[1];

    // Matching hashes pass.
    LogCapture::Lines().clear();
    // Entry 1 keeps its hash of 0x1234, so acceptance here again depends on skipping a script that
    // is not running.
    bundle->m_ScriptCompatibility[0].hash = 0x1111;
    bundle->m_ScriptCompatibility[2].hash = 0x2222;
    EXPECT_TRUE(TestAssetBundleCompatibility(*bundle, "b.kesto3d", error));
    EXPECT_EQ(LogCapture::Lines().size(), 0u);
    SetAssetBundleScriptHashLookup(nullptr);
    DestroySingleObject(bundle);
}

TEST_F(AssetBundleTest, ClassHashesAreComparedWhereTheRuntimeHasOne)
{
    auto* settings = Produce<BuildSettings>();
    // A stored hash of 0 counts as having none: class 21 is listed with 0, so the bundle's 0x99
    // for it is accepted, just like class 1, which is not listed at all.
    settings->runtimeClassHashes = {{142, 0x42}, {21, 0}};
    SetManagerPtrInContext(ManagerContext::kBuildSettings, settings);
    auto* bundle = Produce<AssetBundle>();
    bundle->m_ClassCompatibility = {{21, 0x99}, {1, 0x77}}; // no run-time hash for either: accepted
    std::string error;
    EXPECT_TRUE(TestAssetBundleCompatibility(*bundle, "c", error));

    bundle->m_ClassCompatibility.emplace_back(142, 0x43);
    // Both checks would now fail. The single log line and the error text show that the class check
    // ends the test before the run-time version is looked at.
    bundle->m_RuntimeCompatibility = 0; // the class error comes first
    EXPECT_FALSE(TestAssetBundleCompatibility(*bundle, "c", error));
    EXPECT_EQ(error, "The asset bundle 'c' could not be loaded because it contains run-time classes of incompatible "
                     "version. Rebuild the AssetBundle to fix this error.");
    EXPECT_EQ(
        LogCapture::Count("AssetBundle loading failed because the AssetBundle class serialization hash does not match. "
                          "Supported: 00000042, loading: 00000043\n"),
        1);
    EXPECT_EQ(LogCapture::Lines().size(), 1u);
    // The context is cleared before the settings are destroyed, so it does not keep a pointer to a
    // dead object.
    SetManagerPtrInContext(ManagerContext::kBuildSettings, nullptr);
    DestroySingleObject(settings);
    DestroySingleObject(bundle);
}

namespace
{
int g_Frame = 1;
// Time and frame number both come from g_Frame, so one increment moves the clock by one frame and
// one second, and the test decides when a delayed call falls due.
const DelayedCallTimeSource kFrameClock = {[](void*) { return double(g_Frame); }, [](void*) { return g_Frame; },
                                           nullptr};
int g_DoneCalls = 0, g_DoneCleanups = 0;
void CountDone(Object*, void* userData)
{
    // The address of the counter doubles as the user data, which lets both callbacks confirm that
    // the pointer passed to CallWhenDone reaches them unchanged.
    EXPECT_EQ(userData, &g_DoneCalls);
    ++g_DoneCalls;
}
void CountDoneCleanup(void* userData)
{
    EXPECT_EQ(userData, &g_DoneCalls);
    ++g_DoneCleanups;
}
} // namespace

TEST_F(AssetBundleTest, CallWhenDoneRunsOnceFromTheNextFrameAfterTheDownloadEnds)
{
    g_Frame = 1;
    SetDelayedCallTimeSource(&kFrameClock);
    auto* manager = static_cast<DelayedCallManager*>(Object::Produce(ClassID(DelayedCallManager)));
    SetManagerPtrInContext(ManagerContext::kDelayedCallManager, manager);
    const uint8_t plain[] = {'a', 'b', 'c'};

    // The second pass destroys the owner after the download completes but before the next update.
    // The call is then dropped, yet its cleanup must still run once so that the user data can be
    // freed.
    for (bool destroyOwnerFirst : {false, true})
    {
        g_DoneCalls = g_DoneCleanups = 0;
        WWW* www = WWW::Create("http://example.invalid/plain.txt", nullptr, 0, {}, false, false, 0, 0);
        FakeDownload* download = LastFakeDownload();
        download->Receive(plain, sizeof(plain));
        auto* owner = Produce<SerializeTestAsset>();
        www->CallWhenDone(&CountDone, owner, &g_DoneCalls, &CountDoneCleanup);
        // One reference belongs to the test and one to the pending call, which keeps the download
        // alive while it waits.
        EXPECT_EQ(www->GetRefCount(), 2);
        manager->Update(DelayedCallMode::AfterUpdate); // same frame: not yet
        g_Frame++;
        // The bytes have arrived, but Complete has not been called, so the download is not done
        // and the call must stay queued.
        manager->Update(DelayedCallMode::AfterUpdate); // not done: waits
        EXPECT_EQ(g_DoneCalls, 0);
        download->Complete();
        if (destroyOwnerFirst)
            DestroySingleObject(owner);
        g_Frame++;
        manager->Update(DelayedCallMode::AfterUpdate);
        // A further frame after the call has run shows that it does not repeat: the counts below
        // must still be at most 1.
        g_Frame++;
        manager->Update(DelayedCallMode::AfterUpdate);
        EXPECT_EQ(g_DoneCalls, destroyOwnerFirst ? 0 : 1);
        EXPECT_EQ(g_DoneCleanups, 1);
        EXPECT_EQ(www->GetRefCount(), 1); // the download was let go with the call
        EXPECT_EQ(manager->GetCallCount(), 0u);
        if (!destroyOwnerFirst)
            DestroySingleObject(owner);
        // This download was created without the Download helper and is not in m_Downloads, so the
        // test drops the last reference itself.
        www->Release();
    }
    // The manager is taken out of the context before it is destroyed, and the real time source
    // comes back last, so later tests do not run on g_Frame.
    SetManagerPtrInContext(ManagerContext::kDelayedCallManager, nullptr);
    DestroySingleObject(manager);
    SetDelayedCallTimeSource(nullptr);
}
