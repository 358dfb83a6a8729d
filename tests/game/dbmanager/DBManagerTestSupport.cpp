/*
 * Gives the table tests a controlled world: a fake content service, a clock and frame counter
 * moved by hand, and fresh folders and managers for each test. A test stores tables on disk with
 * their hashes or registers XML assets, starts a load, then calls Frame to let the delayed work
 * advance. The fake only notes a requested download; the file appears and the callback runs when
 * the test calls CompleteDownloads. SetUp installs process-wide hooks that TearDown has to take
 * out again, because the fixture owns the objects behind them.
 */
#include "tests/game/dbmanager/DBManagerTestSupport.h"

#include <gc.h>

#include <fstream>
#include <iterator>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/File/PlatformFolders.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Mono/TextAsset.h"
#include "game/core/OptionManager.h"
#include "game/core/Util.h"
#include "game/dbmanager/DBManagerTables.h"
#include "game/core/Cipher.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/services/Application.h"
#include "tests/Support/ContentScripting.h"
#include "tests/Support/TestFolders.h"
#include "tools/content/ContentTables.h"
#include "game/tables/GameTablesClasses.h"

namespace dbtest
{
// EndAction finds the method through the registered name Done with no parameters, so the name must
// stay the same in both places.
void EndProbe::Register(brask::ClassBuilder<EndProbe>& c)
{
    c.Name("", "DBEndProbe").Field("m_Calls", &EndProbe::m_Calls).Method("Done", &EndProbe::Done);
}

brask::String* FakeContent::GetFileHashValue(brask::String* filename)
{
    // A file that is not listed yields an empty string and not null.
    auto it = hashes.find(filename->ToUTF8());
    return brask::String::New(it != hashes.end() ? it->second : std::string());
}

void FakeContent::AddResourceDownLoadComponent(KestoEngine::GameObject* AttachObject, brask::String* filename,
                                               System::Action* EndDownLoad, bool)
{
    // The object's name is recorded before the hash check, so tests also see requests for files
    // that are never served.
    downloads.push_back(brask::Ref<KestoEngine::GameObject>(AttachObject)->get_name()->ToUTF8());
    // Only a listed file is fetched; its completion waits for the test.
    if (hashes.count(filename->ToUTF8()) != 0)
    {
        // Entries go in as pairs, file name first and callback second. CompleteDownloads walks the
        // list two at a time and depends on that order.
        pending.emplace_back(filename);
        pending.emplace_back(EndDownLoad);
    }
}

FakeContent::ByteArray* FakeContent::GetAssetBundleBytes(brask::String* FileName)
{
    auto it = bundleBytes.find(FileName->ToUTF8());
    if (it == bundleBytes.end())
        return nullptr;
    ByteArray* bytes = ByteArray::New(it->second.size());
    std::copy(it->second.begin(), it->second.end(), bytes->Data());
    return bytes;
}

KestoEngine::AssetBundle* FakeContent::GetAssetBundle(int32_t bundleKey)
{
    auto it = bundles.find(bundleKey);
    return it != bundles.end() ? static_cast<KestoEngine::AssetBundle*>(it->second.Target()) : nullptr;
}

void FakeContent::AddBundle(int32_t bundleKey, brask::String*, KestoEngine::AssetBundle* assetBundle)
{
    // Adding a bundle under a key already in use replaces the earlier one.
    bundles[bundleKey] = brask::GCHandle(assetBundle);
}

void FakeContent::CompleteDownloads()
{
    std::vector<brask::GCHandle> now;
    // The queue is taken over before any callback runs. A callback may start another download,
    // which then lands in the emptied queue and waits for the next call instead of changing the
    // list being walked.
    now.swap(pending);
    const std::string folder = KestoEngine::Application::get_persistentDataPath()->ToUTF8();
    for (size_t i = 0; i + 1 < now.size(); i += 2)
    {
        const std::string name = static_cast<brask::String*>(now[i].Target())->ToUTF8();
        std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
        // A listed file with no entry in served gets an empty one from operator[], so an empty
        // file is written and its callback still runs.
        const std::vector<uint8_t>& bytes = served[name];
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the bytes to disk. It must come before the callback, which may open the
        // file at once.
        out.close();
        static_cast<System::Action*>(now[i + 1].Target())->Invoke();
    }
}

void DBManagerTest::SetUpTestSuite()
{
    ScriptApiTest::SetUpTestSuite();
    StartContentScripting();
    // The design data's classes, which the scenario files name, as the player's start-up
    // registers them.
    game::RegisterGameTablesClasses();
    // Time and frame number both come from s_Frame, so each Frame call moves delayed-call time
    // forward by exactly 1.0. The struct is static because its address is handed over and used
    // after this function returns.
    static const DelayedCallTimeSource clock = {[](void*) { return static_cast<double>(s_Frame); },
                                                [](void*) { return s_Frame; }, nullptr};
    SetDelayedCallTimeSource(&clock);
}

void DBManagerTest::SetUp()
{
    ScriptApiTest::SetUp();
    log = std::make_unique<LogCapture>();
    // The current time is pinned to a fixed moment, so results do not depend on the day the tests
    // run.
    s_NowTicks = System::DateTime::New(2026, 12, 17, 10, 0, 0).get_Ticks();
    System::SetDateTimeNowSource([] { return s_NowTicks; });
    m_Application = testfolders::NewFolder("app");
    m_Persistent = testfolders::NewFolder("persistent");
    SetApplicationFolder(m_Application);
    systeminfo::SetPersistentDataPath(m_Persistent);
    m_Resources = static_cast<::ResourceManager*>(Object::Produce(ClassID(ResourceManager)));
    m_Resources->Reset();
    SetManagerPtrInContext(ManagerContext::kResourceManager, m_Resources);
    game::Singleton<game::OptionManager>::ResetForTests();
    // Old singletons are dropped first and the content service is set before get_Instance, so the
    // new manager never sees a previous test's fake.
    game::DBManager::ResetForTests();
    game::SetDBContent(&content);
    manager = game::DBManager::get_Instance();
}

void DBManagerTest::TearDown()
{
    if (manager != nullptr)
        manager->StopAllCoroutines();
    // An operation a test queued but never waited for (a memory warning's unload of unused assets)
    // is finished or dropped while the test's objects are still alive, never in a later test.
    ReleasePreloadManager();
    // The manager goes before the content pointer is cleared, and the handles are released after
    // that. The collection at the end can then reclaim what they held, and the finalizers run
    // inside this test.
    game::DBManager::ResetForTests();
    game::SetDBContent(nullptr);
    content.pending.clear();
    content.bundles.clear();
    SetManagerPtrInContext(ManagerContext::kResourceManager, nullptr);
    System::SetDateTimeNowSource(nullptr);
    log.reset();
    ScriptApiTest::TearDown();
    GetDelayedCallManager().ClearAll();
    GC_gcollect();
    brask::RunPendingFinalizers();
}

KestoEngine::Object* DBManagerTest::XmlAsset(const std::string& name, const std::string& xml, bool asResource)
{
    auto* asset = static_cast<TextAsset*>(Object::Produce(ClassID(TextAsset)));
    asset->Reset();
    asset->SetName(name.c_str());
    asset->SetScript(xml);
    if (asResource)
    {
        std::string path = "db/" + name;
        // Resource keys are lower case: Transfers is stored as db/transfers. The cast to unsigned
        // char is needed because tolower is undefined for negative values.
        for (char& ch : path)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        m_Resources->GetContainer().insert({path, PPtr<Object>(asset)});
    }
    return HandleOf<KestoEngine::Object>(asset);
}

KestoEngine::AssetBundle* DBManagerTest::XmlBundle(const std::string& name, const std::string& xml)
{
    auto* bundle = static_cast<AssetBundle*>(Object::Produce(ClassID(AssetBundle)));
    bundle->Reset();
    bundle->SetName(name.c_str());
    // Passing false leaves the text out of the resource container, so it can be reached only as
    // the bundle's main asset.
    KestoEngine::Object* asset = XmlAsset(name, xml, false);
    bundle->m_MainAsset.asset = PPtr<Object>(EngineObject(asset));
    return HandleOf<KestoEngine::AssetBundle>(bundle);
}

// The probe is handed back through the reference so that a test can read its call count later.
System::Action* DBManagerTest::EndAction(EndProbe*& probe)
{
    probe = brask::NewObject<EndProbe>();
    return static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), probe, brask_class_get_method_from_name(EndProbe::StaticClass(), "Done", 0)));
}

void DBManagerTest::Frame()
{
    // The counter moves first, so calls due at the new time already run in this update.
    ++s_Frame;
    GetDelayedCallManager().Update(DelayedCallMode::AfterUpdate);
}

void DBManagerTest::StoreBinaryTable(game::eDB table, const std::string& xml)
{
    const std::vector<uint8_t> file = BinaryTable(table, xml);
    WriteFile(PersistentPath(game::TableOf(table).file), file);
    // The file on disk stays enciphered, but the listed hash is that of the deciphered bytes,
    // which is what Digest computes.
    content.hashes[game::TableOf(table).file] = Digest(file);
}

std::vector<uint8_t> DBManagerTest::BinaryTable(game::eDB table, const std::string& xml)
{
    // The content builder's tables, as the content server serves them.
    return content::BuildTable(table, xml, testfolders::TestPath("table.scab")).stored;
}

std::string DBManagerTest::Digest(const std::vector<uint8_t>& enciphered)
{
    // Deciphering changes the array in place, so it works on a copy and the caller's bytes stay as
    // they were.
    brask::Ref<game::ByteArray> bytes = game::ByteArray::New(enciphered.size());
    std::copy(enciphered.begin(), enciphered.end(), bytes->Data());
    game::ByteArray* raw = bytes.Get();
    game::Cipher::DecrpytAssetSelf(raw);
    return game::Util::GetMD5Value(raw)->ToUTF8();
}

std::vector<uint8_t> DBManagerTest::ReadFile(const std::string& path)
{
    // A file that cannot be opened gives an empty vector, with no error raised.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void DBManagerTest::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // Replaces an existing file. The folder must already exist, since a stream does not create
    // one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
} // namespace dbtest
