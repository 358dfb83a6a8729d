/*
 * Runs a small player loop by hand, so that coroutines, transfers and bundle loads finish at known
 * points. Registration happens per suite; hooks, log capture, data folder and managers are renewed
 * per test. A test starts work, then calls Frame() or FramesUntil(), which advance the shared
 * counter s_Frame and drain what that frame started. TearDown undoes things in a fixed order:
 * transfers first, then bundles, managers, the base fixture and last the garbage.
 */
#include "tests/game/core/ContentTestSupport.h"

#include <gc.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <iterator>

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "PlatformDependent/iPhonePlayer/WWW/iPhoneWWW.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Export/WWW/WWW.h"
#include "Runtime/File/PlatformFolders.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/ResourceDownLoadManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/rendering/Graphics.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/services/Application.h"
#include "scripting-api/web/WWW.h"
#include "tests/Support/ContentScripting.h"
#include "tests/Support/PollTransfers.h"
#include "tests/Support/TestFolders.h"

namespace contenttest
{
namespace
{
// Serves the delayed-call clock as both its time and its frame number, so one Frame() moves time
// on by 1.0. No test sets it back; time runs on from one test to the next.
int s_Frame = 0;
// Longest real-time wait for open transfers. Running out fails the test in Frame() but is ignored
// in TearDown().
constexpr double kTransferSeconds = 10.0;
} // namespace

void ContentTest::SetUpTestSuite()
{
    ScriptApiTest::SetUpTestSuite();
    StartContentScripting();
    // The comma expression gives a void call a value, so the static's one-time initialisation
    // registers the internal calls once per process, however many suites derive from this fixture.
    static const bool web = (KestoEngine::RegisterWebInternalCalls(), true);
    (void)web;
    // Texture atlases are drawn with shaders found by name, on materials.
    static const bool graphics = (KestoEngine::RegisterGraphicsInternalCalls(), true);
    (void)graphics;
    // Unlike the internal calls above, the classes are registered again for each suite, after the
    // base has set up its scripting.
    KestoEngine::RegisterGraphicsScriptingClasses();
    KestoEngine::RegisterRenderingScriptingClasses();
    // Static because its address is handed over and must stay valid after this function returns.
    static const DelayedCallTimeSource clock = {[](void*) { return static_cast<double>(s_Frame); },
                                                [](void*) { return s_Frame; }, nullptr};
    SetDelayedCallTimeSource(&clock);
}

// The WWW creation and delayed-destroy hooks put in here are process-wide; TearDown clears both.
void ContentTest::SetUp()
{
    ScriptApiTest::SetUp();
    log = std::make_unique<LogCapture>();
    InstallPlatformWWW();
    // Destruction as the player installs it: scripts' Destroy at the next delayed-call pass.
    SetDelayedDestroyFunction([](Object* object) { DestroyObjectHighLevel(object); });
    Scripting::InstallScriptMessagesIntoBindings();
    // PersistentPath() builds on this same folder, so a file a test writes there lies where the
    // code under test looks.
    m_Persistent = testfolders::NewFolder("persistent");
    systeminfo::SetPersistentDataPath(m_Persistent);
    game::Singleton<game::ResourceDownLoadManager>::ResetForTests();
    game::AssetBundleManager::ResetForTests();
}

void ContentTest::TearDown()
{
    // Comes first so that no transfer is still running while bundles and managers are taken down.
    testsupport::PollTransfersUntil([] { return testsupport::ActiveTransferCount() == 0; }, kTransferSeconds);
    // Bundles still loaded go with their objects while their files are known: a later test that
    // starts the file registry anew would otherwise hand their instance ids out again.
    std::vector<Object*> bundles;
    if (GetPersistentManagerPtr() != nullptr)
        Object::FindObjectsOfType(ClassID(AssetBundle), &bundles);
    // The list is complete before the first unload, so the walk does not depend on the object
    // registry while it changes.
    for (Object* bundle : bundles)
        UnloadAssetBundle(*static_cast<::AssetBundle*>(bundle), true);
    game::Singleton<game::ResourceDownLoadManager>::ResetForTests();
    game::AssetBundleManager::ResetForTests();
    log.reset();
    ScriptApiTest::TearDown();
    // After the base tear-down, so calls queued during it are dropped too and cannot run in the
    // next test.
    GetDelayedCallManager().ClearAll();
    WWW::SetPlatformCreateFunction(nullptr);
    SetDelayedDestroyFunction(nullptr);
    // Only now are the test's objects released; collecting and finalizing here keeps their
    // finalizers out of the next test.
    GC_gcollect();
    brask::RunPendingFinalizers();
}

void ContentTest::Frame()
{
    // Advanced before the updates, so calls due at the new time run in this frame.
    ++s_Frame;
    // The player loop's first step: downloaded bundle containers are unpacked.
    KestoWebStream::UpdateAllKestoWebStreams();
    GetDelayedCallManager().Update(DelayedCallMode::FixedStep);
    GetDelayedCallManager().Update(DelayedCallMode::AfterUpdate);
    // The frame's end, where coroutines waiting for the end of the frame go on.
    GetDelayedCallManager().Update(DelayedCallMode::EndOfFrame);
    // Bundles opened from memory in this frame are ready by the next one.
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    // A failed ASSERT leaves only Frame(); FramesUntil() carries on stepping with the failure
    // recorded.
    ASSERT_TRUE(
        testsupport::PollTransfersUntil([] { return testsupport::ActiveTransferCount() == 0; }, kTransferSeconds));
}

// The condition is tested before each frame, so one that already holds costs no frame. With the
// default 200 there are up to 200 frames and 201 tests.
bool ContentTest::FramesUntil(const std::function<bool()>& until, int limit)
{
    for (int i = 0; i < limit; ++i)
    {
        if (until())
            return true;
        Frame();
        // Downloaded bundle containers are decoded on their own thread.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Catches a condition that the last frame made true.
    return until();
}

game::PatchFile* ContentTest::Entry(const std::string& path, const std::string& fileName, const std::string& version,
                                    const std::string& hash)
{
    // BundleVersion is not set and keeps its start value.
    game::PatchFile* entry = game::PatchFile::New();
    entry->set_Path(brask::String::New(path));
    entry->set_FileName(brask::String::New(fileName));
    entry->set_Version(brask::String::New(version));
    entry->set_HashValue(brask::String::New(hash));
    return entry;
}

int ContentTest::CountNamed(const std::string& name)
{
    int n = 0;
    std::vector<int> ids;
    Object::FindAllDerivedObjects(ClassID(GameObject), &ids);
    // An id whose object is gone gives null and is not counted.
    for (int id : ids)
        if (Object* o = Object::IDToPointer(id); o != nullptr && name == o->GetName())
            ++n;
    return n;
}

std::vector<uint8_t> ContentTest::ReadFile(const std::string& path)
{
    // A file that cannot be opened gives an empty vector, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces an existing file but does not create folders. The stream closes on return, so the bytes
// can be read straight after.
void ContentTest::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
} // namespace contenttest
