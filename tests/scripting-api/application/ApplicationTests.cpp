// KestoEngine.Application, Time, Random and PlayerPrefs through their internal calls: the random
// stream's seeding and ranges, typed preference reads and the refused store, the platform answers,
// scene loading through the one internal call, the frame clock and quitting.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdarg>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Export/UserAuthorizationManager.h"
#include "Runtime/File/File.h"
#include "Runtime/File/PlatformFolders.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeHelper.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Misc/PreloadLevelOperation.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Utilities/PlayerPrefs.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/services/Application.h"
#include "tests/Support/LogCapture.h"
#include "tests/scripting-api/ScriptTestSupport.h"
#include "tests/Support/TestFolders.h"

using namespace KestoEngine;

// Drives the script-facing classes and checks their answers against engine state the tests reach
// directly, such as the random words, the managers and the preload queue. The fixture brings up
// the classes and the script runtime once for the suite and empties the preferences around each
// test. Much of the state is process-wide, so a test that replaces a hook, a manager slot or an
// internal-call entry clears or restores it before it ends. The scene tests cover two sides of one
// call: the first records what the script methods pass, the second runs the registered body.
void ResetShellForTests();
// ShellProbe.cpp defines both helpers; they pass only standard types, so this file needs no
// UIApplication declaration.
std::vector<std::string> OpenedURLsForTests();

namespace
{
brask::String* S(const char* text)
{
    return brask::String::New(text);
}

class ApplicationScripting : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterAllClasses();
        ::Object::InitializeAllClasses();
        ManagerContextInitializeClasses();
        StartScriptRuntimeOnce();
        RegisterApplicationScripting();
    }
    void SetUp() override
    {
        // Inside the fixture the plain name means the engine's ::PlayerPrefs, through the alias at
        // the end of the class. Without it the name would be ambiguous with the script class,
        // which the tests spell out as KestoEngine::PlayerPrefs.
        PlayerPrefs::SetPreferencesFile("");
        PlayerPrefs::SetRefuseWrites(false);
        PlayerPrefs::DeleteAll();
    }
    // Runs even after a failed ASSERT, so a refusing store or leftover keys do not reach the next
    // test.
    void TearDown() override
    {
        ::PlayerPrefs::SetRefuseWrites(false);
        ::PlayerPrefs::DeleteAll();
    }
    using PlayerPrefs = ::PlayerPrefs;
};

// ---- Random -----------------------------------------------------------------------------------
TEST_F(ApplicationScripting, SeedZeroGivesTheDocumentedState)
{
    struct Case
    {
        // Each word after x is the one before it times 1812433253 plus 1, modulo 2^32, and x is
        // the seed taken as unsigned. Seed 0 gives y = 1 and z = 1812433253 + 1.
        int32_t seed;
        uint32_t x, y, z, w;
    };
    // The row for -1 unrolls that rule from x: 88293849 is 1812433253 squared modulo 2^32 and
    // 1790253981 is its cube. The constant in w is 88293849 + 1812433253 + 1 = 1900727103, which
    // is also w for seed 0.
    const Case cases[] = {
        {0, 0u, 1u, 1812433254u, 1900727103u},
        {1, 1u, 1812433254u, 1812433254u * 1812433253u + 1u, (1812433254u * 1812433253u + 1u) * 1812433253u + 1u},
        {-1, 0xFFFFFFFFu, 0xFFFFFFFFu * 1812433253u + 1u, 0xFFFFFFFFu * 88293849u + 1812433254u,
         0xFFFFFFFFu * 1790253981u + 1900727103u},
    };
    for (const Case& c : cases)
    {
        Random::set_seed(c.seed);
        const RandomState& s = GetScriptRandomState();
        EXPECT_EQ(c.x, s.x) << c.seed;
        EXPECT_EQ(c.y, s.y) << c.seed;
        EXPECT_EQ(c.z, s.z) << c.seed;
        EXPECT_EQ(c.w, s.w) << c.seed;
    }
}

TEST_F(ApplicationScripting, DrawsFollowXorshift128)
{
    Random::set_seed(0);
    // First draw by hand: t = 0; w = w ^ (w >> 19) ^ 0 ^ 0.
    const uint32_t w0 = 1900727103u;
    const uint32_t expected = w0 ^ (w0 >> 19);
    const float value = Random::get_value();
    // The value keeps the low 23 bits of the draw and scales them by about 1/8388607, so 0 and 1
    // can both come up.
    EXPECT_EQ(static_cast<float>(expected & 0x7FFFFFu) * 1.1920930e-7f, value);
    EXPECT_EQ(expected, GetScriptRandomState().w);
    EXPECT_EQ(1u, GetScriptRandomState().x) << "the words shifted down";
}

TEST_F(ApplicationScripting, IntegerRangesWithEqualAndSwappedBounds)
{
    Random::set_seed(42);
    // A copy, not a reference, so it still holds the old words after the calls below.
    const RandomState before = GetScriptRandomState();
    EXPECT_EQ(5, Random::Range(5, 5));
    EXPECT_EQ(before.w, GetScriptRandomState().w) << "equal bounds make no draw";
    EXPECT_EQ(before.x, GetScriptRandomState().x);

    bool sawOne = false, sawTen = false;
    for (int i = 0; i < 2000; ++i)
    {
        // Swapped bounds count down from the first argument: 10 - r % 10 lies in 1..10, so 0
        // cannot come up. In the usual order -3 + r % 6 lies in -3..2.
        const int v = Random::Range(10, 0);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 10);
        sawOne |= v == 1;
        sawTen |= v == 10;
        const int w = Random::RandomRangeInt(-3, 3);
        ASSERT_GE(w, -3);
        ASSERT_LT(w, 3);
    }
    EXPECT_TRUE(sawOne && sawTen) << "(max, min] reaches both ends";
    // The difference wraps in 32 bits: the full range still answers, min + r mod 0xFFFFFFFF upward,
    // max - r mod 0xFFFFFFFF with swapped bounds. With x = 0 a draw r is w ^ (w >> 19), so
    // w = r ^ (r >> 19) draws r.
    const struct
    {
        uint32_t w; // the draw it gives
        // In the first row the difference is 0xFFFFFFFF, so r = 0xFFFFFFFE stays as it is and
        // INT32_MIN + r wraps to INT32_MAX - 1. With r = 0xFFFFFFFF the remainder is 0 and the
        // answer is the first bound.
        int32_t min, max, expected;
    } wide[] = {
        {0xFFFFE001u /* r = 0xFFFFFFFE */, INT32_MIN, INT32_MAX, INT32_MAX - 1},
        {0xFFFFE000u /* r = 0xFFFFFFFF */, INT32_MIN, INT32_MAX, INT32_MIN},
        {5u /* r = 5 */, INT32_MIN, INT32_MAX, INT32_MIN + 5},
        {0xFFFFE001u /* r = 0xFFFFFFFE */, INT32_MAX, INT32_MIN, INT32_MIN + 1},
        {0xFFFFE000u /* r = 0xFFFFFFFF */, INT32_MAX, INT32_MIN, INT32_MAX},
    };
    for (const auto& c : wide)
    {
        SCOPED_TRACE(::testing::Message() << "w " << c.w << ", " << c.min << ".." << c.max);
        // Writes through the reference to fix the next draw: 0xFFFFE001 >> 19 is 0x1FFF, and the
        // two xor to 0xFFFFFFFE.
        GetScriptRandomState() = RandomState{0, 0, 0, c.w};
        EXPECT_EQ(c.expected, Random::Range(c.min, c.max));
    }
}

TEST_F(ApplicationScripting, FloatRangeReachesBothBoundsExactly)
{
    EXPECT_EQ(0.0f, ScriptRandomUnit(0u));
    EXPECT_EQ(1.0f, ScriptRandomUnit(0x7FFFFFu));
    // With x = 0 a draw answers w ^ (w >> 19): w = 0 draws 0 (u = 0 gives max), w = 0x7FFFF0
    // draws 0x7FFFFF (u = 1 gives min).
    GetScriptRandomState() = RandomState{0, 0, 0, 0};
    // The weight u pulls toward the first bound. Rewriting this as min + u * (max - min) would
    // stay in range but mirror the values a seed gives.
    EXPECT_EQ(2.0f, Random::Range(1.0f, 2.0f));
    GetScriptRandomState() = RandomState{0, 0, 0, 0x7FFFF0u};
    EXPECT_EQ(1.0f, Random::Range(1.0f, 2.0f));
    // Set again because the draw above moved the state on.
    GetScriptRandomState() = RandomState{0, 0, 0, 0x7FFFF0u};
    EXPECT_EQ(1.0f, Random::RandomRange(1.0f, 2.0f));
}

TEST_F(ApplicationScripting, InsideUnitSphereTakesThreeDrawsAndStaysInside)
{
    Random::set_seed(7);
    for (int i = 0; i < 200; ++i)
    {
        const Vector3 v = Random::get_insideUnitSphere();
        ASSERT_LE(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 1.0f + 1e-6f);
    }
    // From the same seed, three bare draws must leave the same w as one sphere call; another
    // number of draws would change what a script draws next.
    Random::set_seed(7);
    Random::get_insideUnitSphere();
    const RandomState after = GetScriptRandomState();
    Random::set_seed(7);
    ScriptRandomDraw();
    ScriptRandomDraw();
    ScriptRandomDraw();
    EXPECT_EQ(after.w, GetScriptRandomState().w);
}

// ---- PlayerPrefs ------------------------------------------------------------------------------
TEST_F(ApplicationScripting, TypedReadsAnswerTheDefaultForOtherKinds)
{
    KestoEngine::PlayerPrefs::SetString(S("name"), S("Kesto"));
    KestoEngine::PlayerPrefs::SetInt(S("level"), 12);
    KestoEngine::PlayerPrefs::SetFloat(S("volume"), 0.5f);
    // Stored values are not converted between kinds: the text gives the caller's -1, or 0 where no
    // default is passed.
    EXPECT_EQ(-1, KestoEngine::PlayerPrefs::GetInt(S("name"), -1));
    EXPECT_EQ(0, KestoEngine::PlayerPrefs::GetInt(S("name")));
    EXPECT_EQ(12, KestoEngine::PlayerPrefs::GetInt(S("level")));
    // The integer 12 is neither widened to 12.0f here nor turned into the text "12" by GetString
    // below.
    EXPECT_EQ(0.0f, KestoEngine::PlayerPrefs::GetFloat(S("level")));
    EXPECT_EQ(0.5f, KestoEngine::PlayerPrefs::GetFloat(S("volume")));
    EXPECT_EQ("dflt", KestoEngine::PlayerPrefs::GetString(S("level"), S("dflt"))->ToUTF8());
    EXPECT_EQ("", KestoEngine::PlayerPrefs::GetString(S("missing"))->ToUTF8());
    EXPECT_EQ(nullptr, KestoEngine::PlayerPrefs::GetString(S("missing"), nullptr)) << "the default comes back as given";
    EXPECT_EQ("Kesto", KestoEngine::PlayerPrefs::GetString(S("name"))->ToUTF8());
    EXPECT_TRUE(KestoEngine::PlayerPrefs::HasKey(S("volume")));
    KestoEngine::PlayerPrefs::DeleteKey(S("volume"));
    EXPECT_FALSE(KestoEngine::PlayerPrefs::HasKey(S("volume")));
}

TEST_F(ApplicationScripting, RefusedStoreRaisesPlayerPrefsException)
{
    PlayerPrefs::SetRefuseWrites(true);
    // The Try form reports the refusal by its result, while the Set forms turn it into the script
    // exception.
    EXPECT_FALSE(KestoEngine::PlayerPrefs::TrySetInt(S("k"), 1));
    const Raised expected{"KestoEngine.PlayerPrefsException", "Could not store preference value"};
    EXPECT_EQ(expected, CatchScriptException([] { KestoEngine::PlayerPrefs::SetInt(S("k"), 1); }));
    EXPECT_EQ(expected, CatchScriptException([] { KestoEngine::PlayerPrefs::SetFloat(S("k"), 1.0f); }));
    EXPECT_EQ(expected, CatchScriptException([] { KestoEngine::PlayerPrefs::SetString(S("k"), S("v")); }));
    EXPECT_FALSE(KestoEngine::PlayerPrefs::HasKey(S("k")));
    EXPECT_TRUE(
        brask_class_is_subclass_of(PlayerPrefsException::StaticClass(), System::Exception::StaticClass(), false));
}

// ---- Application ------------------------------------------------------------------------------
TEST_F(ApplicationScripting, PlatformFoldersAndDevice)
{
    // Clears URLs opened by earlier tests, as the count of one below relies on it.
    ResetShellForTests();
    ResetDeviceInfoCaches();
    uikit::SetPreferredLanguages({"ko-KR"});
    SetApplicationFolder("/bundle/Kesto.app");
    systeminfo::SetPersistentDataPath("/home/user/Documents");

    EXPECT_EQ(RuntimePlatform::IPhonePlayer, Application::get_platform());
    EXPECT_EQ(8, static_cast<int>(Application::get_platform()));
    EXPECT_FALSE(Application::get_isEditor());
    EXPECT_TRUE(Application::get_isPlaying()) << "the player's world plays from start-up to exit";
    EXPECT_EQ("/bundle/Kesto.app/Data", Application::get_dataPath()->ToUTF8());
    EXPECT_EQ("/home/user/Documents", Application::get_persistentDataPath()->ToUTF8());
    EXPECT_EQ(SystemLanguage::Korean, Application::get_systemLanguage());
    Application::OpenURL(S("https://example.invalid/\xC3\xA9"));
    ASSERT_EQ(1u, OpenedURLsForTests().size());
    // U+00E9 is the two UTF-8 bytes C3 A9, and the shell must receive them unchanged, without
    // percent escapes.
    EXPECT_EQ("https://example.invalid/\xC3\xA9", OpenedURLsForTests()[0]);

    // The language is put back before the caches are reset, so a later read does not find Korean.
    uikit::SetPreferredLanguages({"en"});
    ResetDeviceInfoCaches();
    ResetShellForTests();
}

// Lives outside the test because the hook's lambda captures nothing and needs a place to write.
int gFrameRateSeen = 0;
TEST_F(ApplicationScripting, TargetFrameRateTellsTheDisplayLoop)
{
    gPlayerLoopServices.framerateChanged = [](int rate) { gFrameRateSeen = rate; };
    Application::set_targetFrameRate(30);
    EXPECT_EQ(30, Application::get_targetFrameRate());
    EXPECT_EQ(30, gFrameRateSeen);
    Application::set_targetFrameRate(-1);
    gPlayerLoopServices.framerateChanged = nullptr;
}

TEST_F(ApplicationScripting, QuitSetsTheInputManagersFlag)
{
    auto* input = static_cast<InputManager*>(::Object::Produce(ClassID(InputManager)));
    // Quit reaches the input manager through this context slot, so the fresh one must be installed
    // first.
    SetManagerPtrInContext(ManagerContext::kInputManager, input);
    Application::Quit();
    EXPECT_TRUE(input->ShouldQuit());
    // Emptied before the object is destroyed, so the context is not left with a dangling pointer.
    SetManagerPtrInContext(ManagerContext::kInputManager, nullptr);
    DestroySingleObject(input);
}

// An operation the loading thread finishes at once.
class FinishedOnPerform : public PreloadManagerOperation
{
public:
    // There is no work to do; marking itself done is what ends the polling loop in the next test.
    void Perform() override
    {
        SetProgress(1.0f);
        SetDone();
    }
};

TEST_F(ApplicationScripting, BackgroundLoadingPriorityIsTheLoadingThreadsPriority)
{
    // The priority applies to a running thread: one queued operation starts it.
    PreloadManager& preload = GetPreloadManager();
    // The test's own reference keeps the operation readable after the queue has let go of it;
    // Release at the end gives it back.
    FinishedOnPerform* operation = new FinishedOnPerform();
    preload.AddToQueue(operation);
    // Bounds the wait, so a thread that does not start fails the assertion after ten seconds
    // instead of hanging the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!operation->IsDone() && std::chrono::steady_clock::now() < deadline)
        preload.UpdatePreloadingSingleStep(false);
    ASSERT_TRUE(operation->IsDone());

    using KestoEngine::ThreadPriority;
    // Neighbouring values differ, so from the second on a dropped set would show as the previous
    // priority.
    for (ThreadPriority priority :
         {ThreadPriority::High, ThreadPriority::Low, ThreadPriority::BelowNormal, ThreadPriority::Normal})
    {
        Application::set_backgroundLoadingPriority(priority);
        EXPECT_EQ(static_cast<int>(priority), static_cast<int>(preload.GetThreadPriority()));
    }
    preload.Stop();
    operation->Release();
}

TEST_F(ApplicationScripting, AuthorizationReplyClearsTheRequest)
{
    GetUserAuthorizationManager().SetRequest(3, nullptr);
    EXPECT_EQ(3, Application::GetUserAuthorizationRequestMode());
    Application::ReplyToUserAuthorizationRequest(true);
    EXPECT_EQ(0, Application::GetUserAuthorizationRequestMode());
}

TEST_F(ApplicationScripting, TimeReadsTheTimeManager)
{
    // Static so that the captureless lambda can read it; time moves when the test adds to it.
    static double now = 50.0;
    SetTimeSinceStartupSource([] { return now; });
    auto* time = static_cast<TimeManager*>(::Object::Produce(ClassID(TimeManager)));
    SetManagerPtrInContext(ManagerContext::kTimeManager, time);
    time->ResetTime();
    now += 0.25;
    time->Update();
    // The engine's figure is narrowed to float as the script's is, so an exact comparison holds.
    EXPECT_EQ(static_cast<float>(time->GetCurTime()), Time::get_time());
    EXPECT_EQ(time->GetDeltaTime(), Time::get_deltaTime());
    EXPECT_EQ(static_cast<float>(time->GetUnscaledDeltaTime()), Time::get_unscaledDeltaTime());
    EXPECT_EQ(time->GetFixedDeltaTime(), Time::get_fixedDeltaTime());
    EXPECT_EQ(1.0f, Time::get_timeScale());
    EXPECT_EQ(time->GetFrameCount(), Time::get_frameCount());
    // Counted from the start and not from the source's zero: 50.25 - 50.0 = 0.25.
    EXPECT_FLOAT_EQ(0.25f, Time::get_realtimeSinceStartup());
    SetManagerPtrInContext(ManagerContext::kTimeManager, nullptr);
    DestroySingleObject(time);
    // A source left in place would stop the clock at 50.25 for later tests.
    SetTimeSinceStartupSource(nullptr);
}

// ---- Scene loading ----------------------------------------------------------------------------
struct LoadCall
{
    std::string name;
    int index;
    bool additive, mustCompleteNextFrame;
};
std::vector<LoadCall> gLoadCalls;
// Must keep the same signature as LoadLevelBody below: the table holds untyped pointers, so the
// compiler cannot catch a mismatch. The name is copied into a std::string, so the record does not
// depend on the script string's lifetime.
BraskObject* RecordLoadLevel(BraskString* name, int index, bool additive, bool mustComplete)
{
    gLoadCalls.push_back({Utf8(name), index, additive, mustComplete});
    return nullptr;
}

TEST_F(ApplicationScripting, FourLoadFormsShareOneInternalCall)
{
    // Kept so it can be put back after the four calls; the next test resolves the same name and
    // would otherwise get the recorder.
    const void* real = InternalCalls::Resolve("KestoEngine.Application::LoadLevelAsync");
    InternalCalls::Add("KestoEngine.Application::LoadLevelAsync", (const void*)&RecordLoadLevel);
    // The script side resolved its slot on first use; a fresh process would resolve the double.
    // Calls before any use resolve now.
    gLoadCalls.clear();
    Application::LoadLevel(S("A"));
    Application::LoadLevelAdditive(S("B"));
    Application::LoadLevelAsync(S("C"));
    Application::LoadLevelAdditiveAsync(S("D"));
    InternalCalls::Add("KestoEngine.Application::LoadLevelAsync", real);
    // The forms differ in two flags: additive, and completing in the next frame, which the forms
    // without Async ask for. The index is -1 because the level is given by name.
    const std::vector<LoadCall> expected = {
        {"A", -1, false, true}, {"B", -1, true, true}, {"C", -1, false, false}, {"D", -1, true, false}};
    // Fatal, because the loop indexes gLoadCalls up to the expected size.
    ASSERT_EQ(expected.size(), gLoadCalls.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(expected[i].name, gLoadCalls[i].name);
        EXPECT_EQ(expected[i].index, gLoadCalls[i].index);
        EXPECT_EQ(expected[i].additive, gLoadCalls[i].additive) << expected[i].name;
        EXPECT_EQ(expected[i].mustCompleteNextFrame, gLoadCalls[i].mustCompleteNextFrame) << expected[i].name;
    }
}
} // namespace

namespace
{
using LoadLevelBody = BraskObject* (*)(BraskString*, int, bool, bool);

TEST_F(ApplicationScripting, LevelsLoadThroughAPreloadLevelOperation)
{
    const std::filesystem::path folder = testfolders::TestFolder();
    // One byte is enough, since the load is queued and then stopped without running.
    for (const char* name : {"mainData", "level0", "level1"})
        std::ofstream(folder / name) << "x";
    File::SetCurrentDirectory(folder.string());
    auto* build = static_cast<BuildSettings*>(::Object::Produce(ClassID(BuildSettings)));
    // File numbers trail the index by one, with mainData as the first level, so "Battle" at index
    // 2 resolves to "level1". The name is given without its extension.
    build->levels = {"Title.kesto", "Lobby.kesto", "Battle.kesto"};
    build->AwakeFromLoad(kDidLoadFromDisk);
    SetManagerPtrInContext(ManagerContext::kBuildSettings, build);

    // Taken from the table and not called through Application, whose slot may still hold the
    // recorder from the test above.
    auto loadLevel = reinterpret_cast<LoadLevelBody>(
        const_cast<void*>(InternalCalls::Resolve("KestoEngine.Application::LoadLevelAsync")));
    ASSERT_NE(nullptr, loadLevel);
    BraskObject* wrapper = loadLevel(reinterpret_cast<BraskString*>(S("Battle")), -1, true, false);
    ASSERT_NE(nullptr, wrapper);
    // Reads the operation's address from the wrapper without adding a reference, as the count of 2
    // below shows.
    auto* operation =
        static_cast<PreloadLevelOperation*>(ScriptingObjectWithIntPtrField<::AsyncOperation>(wrapper).GetPtr());
    ASSERT_NE(nullptr, operation);
    EXPECT_FALSE(operation->MustCompleteNextFrame());
    EXPECT_EQ(PreloadLevelOperation::kLoadLevelAdditive, operation->GetLoadingMode());
    EXPECT_EQ("level1", operation->GetLevelPath());
    EXPECT_EQ(2, operation->GetLevelIndex());
    EXPECT_TRUE(operation->HasIntegrateMainThread());
    EXPECT_EQ(2, operation->GetReferenceCount()) << "one for the queue, one for the script object";
    EXPECT_TRUE(GetPreloadManager().IsLoadingOrQueued());

    {
        LogCapture log;
        EXPECT_EQ(nullptr, loadLevel(reinterpret_cast<BraskString*>(S("Nowhere")), -1, false, true));
        EXPECT_EQ(1, log.Count("couldn't be loaded because it has not been added to the build settings"));
    }

    GetPreloadManager().Stop(); // releases the queued reference without loading
    // Gives back the script object's reference by hand.
    operation->Release();
    SetManagerPtrInContext(ManagerContext::kBuildSettings, nullptr);
    DestroySingleObject(build);
}
} // namespace
