// The game's start-up road in the whole player, in one process: the game's build (make-play-data
// --game) and the content server program (kesto-content-server: the app-info file, the patch
// lists, 20 packs, the bundles and the 75 design tables) on 127.0.0.1 at a port of its own, named
// by the app's "Info.json". The player starts as main starts it, on the virtual clock, its ticks
// run back to back (the downloads and the table load run on their own threads in real time).
// The benchmarks run in their declared order on the one player:
// - BM_StartUpToTheRoadsFirstFrame: from the process's preparation to the first presented frame
//   of the road (the splash), and that time against one steady splash frame. No fixed goal: the
//   figure follows what the game's start-up costs as its build grows.
// - BM_RoadAgainstBareDownloadAndUnzip: from the answer to the download prompt until the 20th
//   pack is unpacked and committed (road_packs_ms), against a bare download and unzip of the same
//   20 packs from the same server with libcurl and libzip (no engine). Between the five bare runs
//   the road's pack step runs again on its patch screen (its saved pack count set back to none and
//   the downloader restarted as the scene's retry does), so both are timed at their best of five
//   under the same load: packs_ms and bare_ms, their medians packs_median_ms and bare_median_ms.
//   Goal: ratio_packs (packs_ms over bare_ms) at most 1.5. packs_main_cpu_ms is the main thread's
//   CPU time in the road's own pack part (the loader's and the driver's threads work beside it),
//   packs_collections and packs_collecting_ms the script heap's collections in it. Also the rest of the
//   road on the patch screen: from the answer until every design table is loaded (the road's
//   last step before the login scene). The road gives each pack a few frames (the downloader
//   asks for one pack at a time and yields frames between its steps; the unpacker stores one
//   entry per frame), so its time is frames (packs_ticks, packs_ms_per_tick) and bytes. The
//   packs are game-sized: 8 MiB each (the server's --pack-bytes) in entries of at most 2 MiB that
//   deflate cannot shrink, so the bare path is bound by bytes rather than by requests;
//   KESTO_ROAD_PACK_BYTES=N serves N bytes a pack instead (0: the builder's packs of one small
//   file each), and the smoke run serves 64 KiB.
// - BM_IdlePatchScreenFrame: the patch screen left standing where the road ends (every table
//   loaded, nothing downloading and no bundle loading: the frames wait for the last of the
//   bundle loads the road asked for; the hand-over to the login scene held back), over 120 frames:
//   the engine allocators' heap allocations, the process's heap calls outside the GL driver and
//   the collected-heap bytes per frame. Goal: 0 each. The software GL driver's heap calls and the
//   frame's temporary allocations (a stack emptied every frame) are counted apart. frame_ms is
//   the best single tick; the driver draws a presented frame while the next tick runs, so
//   drawn_frame_ms, the best tick timed until the driver has drawn it, is the steadier figure.
//   gl_draw_calls_per_frame and gl_calls_per_frame count the driver calls of one more frame (each
//   idle screen reports them): the software driver does part of each draw on the calling thread,
//   more the more of the screen it covers, so they explain much of main_cpu_frame_ms.
// - BM_SceneLoadCollections: the full collections of the script heap that loading a scene makes
//   (the engine's clean-up after a load), each timed where the engine calls for it: the one of the
//   patch scene ("UpdatePatch", the last before the road's first prompt) and, once the patch
//   screen is asked for the login scene, the first on the way there (the "loading" scene's, before
//   the login screen). Wall time of the engine's own call: on a shared machine a pause is at
//   times stretched by the collector's threads waiting for a core, so read the lowest of a few
//   runs. Goal: at most 2 ms each.
// - BM_IdleLoginScreenFrame: the login screen the road goes on to (the "Login" level, its start-up
//   against the content server's platform host given 300 ticks: the second season's full title past
//   its impact, with its looping star effect and blinking touch prompt), over 120 frames, counted as the
//   idle patch screen's are. Goals: 0 heap allocations per frame, and the engine's frame at most
//   1.5 times the idle patch screen's of the same run: the engine's part of the main thread's CPU
//   time, the median of 301 single ticks against the patch screen's median, taken with the
//   driver's drawing left undone (engine_alone_frame_vs_patch; see below). The engine's part
//   leaves out the software driver's work: its
//   rasterizer threads, and on the main thread its drawing calls (draws, clears, flushes: its vertex
//   work and binning, which a device's graphics processor does), timed by the GL table, and the audio
//   kit's mixing (audio_mix_ms_per_frame): a device's kit mixes on a thread of its own, ours mixes
//   the blocks that are due inline, on the main thread, when the audio manager updates it (so that
//   the virtual clock gives the same mix every run); the patch screen is silent, the login screen
//   plays its title music. The engine's part with the mix left in is reported beside it
//   (engine_main_cpu_frame_with_mix_ms, engine_main_cpu_frame_with_mix_vs_patch). Beside it:
//   the whole main thread's median (main_cpu_frame_vs_patch_main_cpu_frame) and least
//   (main_cpu_least_frame_vs_patch_least), the whole frame (frame_vs_patch_frame) and the frame
//   with its drawing timed in (drawn_frame_vs_patch_drawn_frame).
//   Reading the engine's part: the thread CPU clock it is taken with is a system call here (about
//   0.6 us a read, thread_clock_read_us), so the reads' own cost is taken off per timed call
//   (gl_timed_calls_per_frame) rather than counted as the engine's. Each idle screen reports the
//   quartiles of its ticks (engine_main_cpu_frame_q1_ms, _q3_ms) and its preemptions per tick
//   (preemptions_per_frame). The figure follows the machine's load: under a load average of 30 to
//   40 on 15 processors the engine's part of the same screen reads two to three times an idle
//   machine's, and the two screens are timed seconds apart, so a ratio is only as good as the load
//   was steady between them (the load average is in the run's context). With the driver's four
//   rasterizer threads, woken at every present, a tick is preempted about once on a loaded machine;
//   with LP_NUM_THREADS=1 about once in five ticks. Read the ratio of a few runs on a quiet machine.
//   The engine's part is bound by how much of its code and data the processor's caches still hold
//   when a tick starts: a tick begun on another processor than the last tick's reads several
//   times one that stayed (about what a tick begun with every cache emptied reads), and the shared
//   last-level cache (other processes and machines beside this one, the rasterizer threads'
//   pixels) sets the rest. Each idle screen reports the share of ticks that moved
//   (moved_ticks_share) and the median of those that did not (engine_main_cpu_frame_unmoved_ms;
//   for the later screens engine_main_cpu_frame_unmoved_vs_patch).
//   Taking the driver's drawing time off is not enough: its work for a draw on the main thread
//   (about 40 us a draw here, against the engine's 10 to 15 us a tick) leaves the processor's
//   caches holding the driver's memory rather than the engine's, so the engine's work after it
//   reads two to ten times slower, more the more draws a screen has and by a factor that swings
//   from run to run with the machine. A device's graphics processor leaves the caches alone.
//   So the goal's figure is taken over as many ticks again with the driver's drawing left undone
//   (SetGLDrawingLeftUndone: its draws, clears and blits timed and counted but not run, every
//   other call, state included, made as before, so the engine's work is the same): the engine's
//   part of those ticks, taken in five rounds of 60 with as many ordinary ticks between them: the
//   least of the rounds' medians (engine_alone_frame_ms; for the later screens
//   engine_alone_frame_vs_patch), the median and quartiles of all of them beside it
//   (engine_alone_frame_median_ms, _q1_ms, _q3_ms). On a quiet machine it holds to a few per cent
//   between runs, where the figure with the drawing done (engine_main_cpu_frame_ms,
//   engine_main_cpu_frame_vs_patch, reported beside it) swings by two or more.
// - BM_IdleLobbyFrame: the lobby ("main"), reached from the login screen by its guest login against
//   the content server program's game server (which answers the lobby's requests), given 300
//   ticks, then 120 frames, counted and read against the idle patch screen's as the login
//   screen's are. Goals: 0 heap allocations and 0 collected-heap bytes per frame, the engine's
//   frame at most 1.5 times the patch screen's, read as the login screen's.
// - BM_ScreenCheckOnTheLobby: the screen tour's legibility check over the standing lobby, its median
//   thread time against the engine's time for the frames a toured screen stands before its check
//   (two looks and the shot's quiet frames). Goal: at most 5 % of those frames' engine time.
//   Beside it the median of as many checks done again at once (check_back_to_back_ms).
// - BM_LobbyLongStay: the same lobby left standing for 65 s of the virtual clock, over twice the
//   longest period of its repeating work (the session refresh, 30 s): the heap allocations, the
//   heap calls outside the GL driver and the collected-heap bytes of the whole stay, in all. Goal:
//   0 each.
// - BM_IdleMatchInfoFrame and BM_IdleCardManagementFrame: the match information (by taps on the
//   battle page's normal tile, the newest chapter and its open match's row) and then, back in the
//   lobby, card management (by taps on the home page's card menu, its enchant tab's card list
//   loaded), each given 300 ticks and counted as the lobby is; the package box the lobby opened at
//   its arrival (standing over the lobby's frames above) and the day's calendar under it are closed
//   by their close buttons first. Goal: the engine's frame
//   at most 1.5 times the idle patch screen's, read as the lobby's. Run last: the road ends the player.
// Run with LIBGL_ALWAYS_SOFTWARE=1 EGL_PLATFORM=surfaceless.
#include <benchmark/benchmark.h>
#include <gc/gc.h>
#include <sched.h>        // sched_getcpu
#include <sys/resource.h> // getrusage

#include <algorithm> // std::sort, std::min_element
#include <chrono>
#include <functional>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/MainRoad/BareDownload.h"
#include "bench/Support/BenchFolder.h"
#include "tests/Support/ContentServerProcess.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/StartedPlayer.h"
#include "game/core/ResourceDownLoadComponent.h"
#include "game/core/ResourceLoadAssetCompo.h"
#include "game/core/UpdatePatchManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/cards/CardListUI.h"
#include "game/core/AsClass.h"
#include "game/lobby/MenuMain.h"
#include "game/modes/MainMatchInfo.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/login/screen/LoginManager.h"
#include "game/network/NetworkManager.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/patch/StartupScenes.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "Runtime/Export/WWW/WWW.h"
#include "scripting-api/application/TimeAndRandom.h" // PlayerPrefs
#include "scripting-api/core/Object.h"
#include "stand-ins/audio-kit/AudioKit.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "tests/Acceptance/FullMatchRoad.h" // CloseThePackageBox
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/MatchInfoRoad.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "bench/Support/ThreadTime.h"
#include "tools/screencheck/ScreenCheck.h"
#include "zunda/UIPanel.h"
#include "zunda/UIWidget.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Material.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/rendering/Material.h"

// The pause of every collection the engine asks for, in order (the program is linked with --wrap
// for it, see CMakeLists.txt).
std::vector<double> gEngineCollections;
size_t gCollectionsBeforePrompt = 0;

extern "C" void __real__Z20scripting_gc_collecti(int generation);
extern "C" void __wrap__Z20scripting_gc_collecti(int generation)
{
    const auto start = std::chrono::steady_clock::now();
    __real__Z20scripting_gc_collecti(generation);
    gEngineCollections.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}
namespace
{
using benchplayer::Clock;
using benchplayer::Seconds;

constexpr int kPacks = 20;
constexpr long kPackBytes = 8L << 20;
constexpr long kSmokePackBytes = 64L << 10;
// The bare path and the road's pack step are timed at their best of this many runs: on a machine
// shared with other work a single run is at times half as fast again.
constexpr int kBareRuns = 5;
// The longest the road may take in wall time before the benchmark gives up on it.
constexpr double kRoadWallSeconds = 300.0;

long PackBytes()
{
    if (const char* bytes = std::getenv("KESTO_ROAD_PACK_BYTES"))
        return std::strtol(bytes, nullptr, 10);
    return IsBenchmarkSmokeRun() ? kSmokePackBytes : kPackBytes;
}

std::vector<std::string> ServerOptions()
{
    return {"--packs", std::to_string(kPacks), "--pack-bytes", std::to_string(PackBytes())};
}

// The road's content server, started at its first use and stopped after the last benchmark.
std::unique_ptr<ContentServerProcess>& TheServer()
{
    static std::unique_ptr<ContentServerProcess> server;
    return server;
}
ContentServerProcess& Server()
{
    if (TheServer() == nullptr)
        TheServer() = std::make_unique<ContentServerProcess>(KESTO_CONTENT_SERVER,
                                                             benchfolder::Path("content-server.log"), ServerOptions());
    return *TheServer();
}
// Stops the server, if one started; false, with the error printed, when it ended badly.
bool StopTheServer()
{
    if (TheServer() == nullptr)
        return true;
    const childend::End end = TheServer()->Stop();
    TheServer().reset();
    if (end.Bad())
        std::fprintf(stderr, "error: %s\n", end.Describe().c_str());
    return !end.Bad();
}

// The engine's lines go to the journal (the acceptance harness's), where the road's steps are read.
void StartTheJournal()
{
    accept::StartJournal();
    accept::KeepEngineLinesInTheJournal();
}

// Every web request the player makes, kept (retained) until the bench has seen it done: the game's
// own requests are held by its coroutines and components, where no search of the scene finds them.
std::vector<WWW*> gWebRequests;
WWW::PlatformCreateFunction gPlatformCreateWWW = nullptr;

WWW* CreateAndKeepWWW(const char* url, const char* postData, int postLength, const WWW::Headers& headers, bool cached,
                      int cacheVersion, uint32_t expectedCRC)
{
    WWW* www = gPlatformCreateWWW(url, postData, postLength, headers, cached, cacheVersion, expectedCRC);
    if (www != nullptr && gWebRequests.size() < gWebRequests.capacity())
    {
        www->Retain();
        gWebRequests.push_back(www);
    }
    return www;
}

void KeepEveryWebRequest()
{
    if (gPlatformCreateWWW != nullptr || WWW::GetPlatformCreateFunction() == nullptr)
        return;
    gPlatformCreateWWW = WWW::GetPlatformCreateFunction();
    // Room made now, so that keeping a request allocates nothing in the frames counted.
    gWebRequests.reserve(1024);
    WWW::SetPlatformCreateFunction(&CreateAndKeepWWW);
}

// Lets go of every request still kept: one under way when the benchmarks end is never seen done,
// and its kept hold would outlive the player's quit, which lets go of the game's own holds.
void LetGoOfTheKeptWebRequests()
{
    for (WWW* www : gWebRequests)
        www->Release();
    gWebRequests.clear();
}

// Whether a web request of the player is still under way; lets go of those done.
bool AWebRequestIsUnderWay()
{
    std::erase_if(gWebRequests, [](WWW* www) {
        if (!www->IsDone())
            return false;
        www->Release();
        return true;
    });
    return !gWebRequests.empty();
}

const benchplayer::Player& StartedPlayer()
{
    static const benchplayer::Player notStarted;
    if (Server().Url().empty())
        return notStarted;
    benchplayer::Options options;
    options.makePlayData = KESTO_MAKE_PLAY_DATA;
    options.playDataOptions = "--game";
    // The loopback world as scripts/play names it: the login screen meets its platform host.
    options.infoJson = Server().InfoJson();
    if (options.infoJson.empty())
        return notStarted;
    options.gamePrepare = &game::PrepareStartupScenes;
    options.afterPrepare = &StartTheJournal;
    const benchplayer::Player& player = benchplayer::StartOnce(options);
    if (player.started)
        KeepEveryWebRequest();
    return player;
}

template <class T> T* FindOne()
{
    return static_cast<T*>(KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<T>()));
}

// The scene's one-button notice while it shows, else null.
game::MsgBoxYNBehaviour* ShownNotice()
{
    game::MsgBoxYNBehaviour* notice = FindOne<game::MsgBoxYNBehaviour>();
    return notice != nullptr && notice->IsShown() ? notice : nullptr;
}

// The first journal line from `from` on that starts with `start` and holds `holding`; empty when
// none.
std::string JournalLine(const std::string& start, const std::string& holding = "", int from = 0)
{
    const std::vector<std::string> lines = accept::JournalLines();
    for (int at = accept::FindLine(lines, start, from, true); at >= 0;
         at = accept::FindLine(lines, start, at + 1, true))
        if (lines[at].find(holding) != std::string::npos)
            return lines[at];
    return {};
}

// The calling thread's CPU time in seconds.
struct Road
{
    bool done = false;
    std::string failure;
    double packsSeconds = 0, tablesSeconds = 0;
    double packsMainCpuSeconds = 0;    // the main thread's share of packsSeconds
    long packsCollections = 0;         // collections of the script heap during the packs
    double packsCollectingSeconds = 0; // the main thread stopped for them
    long packsTicks = 0, tablesTicks = 0;
    std::string tablesLine;
};

// Runs the road once: the splash, the app-info check and the prompt, answered yes; then the packs,
// the patch list, the bundles and the tables, timed from the answer. When every table is loaded the
// patch scene's hand-over to the login scene is stopped, so its screen stays up, idle.
const Road& RunTheRoad()
{
    static Road road;
    static bool tried = false;
    if (tried)
        return road;
    tried = true;
    const auto deadline = Clock::now() + std::chrono::duration<double>(kRoadWallSeconds);
    game::MsgBoxYNBehaviour* prompt = nullptr;
    while ((prompt = ShownNotice()) == nullptr)
    {
        if (Clock::now() > deadline || !uikit::RunTicks(1))
        {
            road.failure = "the download prompt never showed";
            return road;
        }
    }
    gCollectionsBeforePrompt = gEngineCollections.size();
    if (prompt->get_TitleID()->ToUTF8() != "ui_wifi_title")
    {
        road.failure = "a notice other than the download prompt: " + prompt->get_TitleID()->ToUTF8();
        return road;
    }
    game::UpdatePatchManager* patch = FindOne<game::UpdatePatchManager>();
    if (patch == nullptr)
    {
        road.failure = "no patch scene";
        return road;
    }
    const int journalAtAnswer = static_cast<int>(accept::JournalLines().size());
    prompt->OnClickYesBtn();
    const auto answered = Clock::now();
    const double cpuAtAnswer = ThreadSeconds();
    GC_start_performance_measurement();
    const GC_word collectionsAtAnswer = GC_get_gc_no();
    const unsigned long collectingMsAtAnswer = GC_get_full_gc_total_time();
    long ticks = 0;
    bool packsDone = false;
    while (!road.done)
    {
        if (Clock::now() > deadline || !uikit::RunTicks(1))
        {
            road.failure = packsDone ? "the tables never finished loading" : "the packs never finished";
            return road;
        }
        ++ticks;
        if (!packsDone && patch->ZipFileCount > 0 && patch->m_ClientZipCount >= patch->ZipFileCount)
        {
            packsDone = true;
            road.packsSeconds = Seconds(answered);
            road.packsMainCpuSeconds = ThreadSeconds() - cpuAtAnswer;
            road.packsTicks = ticks;
            road.packsCollections = static_cast<long>(GC_get_gc_no() - collectionsAtAnswer);
            road.packsCollectingSeconds = double(GC_get_full_gc_total_time() - collectingMsAtAnswer) * 1e-3;
        }
        if (!packsDone)
            continue;
        // The hand-over to the login scene waits 0.1 s of the clock (6 ticks) after the tables:
        // once every table reads as loaded, the journal is read every tick.
        if (game::DBManager::get_Instance()->GetRateLoadXml() < 1.0f)
            continue;
        road.tablesLine = JournalLine("Road tables: ", " loaded", journalAtAnswer);
        if (road.tablesLine.empty())
            continue;
        road.tablesSeconds = Seconds(answered);
        road.tablesTicks = ticks;
        patch->StopAllCoroutines();
        road.done = true;
    }
    if (const std::string notice = JournalLine("Notice ", "", journalAtAnswer); !notice.empty())
        road.failure = "the road met a notice: " + notice;
    else if (!JournalLine("Road LoadScene(LOGIN)", "", journalAtAnswer).empty())
        road.failure = "the patch scene handed over to the login scene before it could be held";
    return road;
}

// The road's pack step once more on the patch screen the road left: the saved pack count set back
// to none and the downloader started as the scene's retry does, so all 20 packs are downloaded,
// unpacked and committed again. Answers its time from the start until the 20th pack is committed.
double RunThePacksAgain(std::string& failure)
{
    game::UpdatePatchManager* patch = FindOne<game::UpdatePatchManager>();
    if (patch == nullptr)
    {
        failure = "the patch screen went away";
        return 0;
    }
    const int journalAtStart = static_cast<int>(accept::JournalLines().size());
    patch->m_ClientZipCount = 0;
    patch->m_bCompleteUnZipFile = false;
    KestoEngine::PlayerPrefs::SetInt(brask::String::New(game::UpdatePatchManager::c_strSaveZipCount), 0);
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration<double>(kRoadWallSeconds);
    patch->StartDownloadZipFiles();
    while (patch->m_ClientZipCount < patch->ZipFileCount)
    {
        if (Clock::now() > deadline || !uikit::RunTicks(1))
        {
            failure = "the packs never finished when run again";
            return 0;
        }
    }
    const double seconds = Seconds(start);
    patch->StopAllCoroutines();
    // The last pack's commit also raised the scene's cue for the rest of the road (the patch list,
    // the bundles, the tables): the road has run that once already, and run again it would leave
    // the patch screen downloading its bundles while its idle frames are counted.
    patch->m_bCompleteUnZipFile = false;
    if (const std::string notice = JournalLine("Notice ", "", journalAtStart); !notice.empty())
        failure = "the packs run again met a notice: " + notice;
    return seconds;
}

void BM_StartUpToTheRoadsFirstFrame(benchmark::State& state)
{
    const benchplayer::Player& player = StartedPlayer();
    if (!player.started)
    {
        state.SkipWithError(("the player did not present a frame; content server: " + Server().Log()).c_str());
        return;
    }
    double frame = 0;
    for (auto _ : state)
        frame = benchplayer::BestTickSeconds(30);
    state.counters["start_up_ms"] = player.startUpSeconds * 1e3;
    state.counters["start_up_vs_steady_frame"] = player.startUpSeconds / frame;
}
BENCHMARK(BM_StartUpToTheRoadsFirstFrame)->Iterations(1);

void BM_RoadAgainstBareDownloadAndUnzip(benchmark::State& state)
{
    if (!StartedPlayer().started)
    {
        state.SkipWithError("the player did not present a frame");
        return;
    }
    const Road& road = RunTheRoad();
    if (!road.failure.empty())
    {
        state.SkipWithError(road.failure.c_str());
        return;
    }
    // The bare runs, and between them the road's pack step again, so both meet the machine as it
    // is at the time.
    std::vector<double> bareRuns, roadRuns{road.packsSeconds};
    long bytes = 0;
    std::string failure;
    for (auto _ : state)
        for (int run = 0; run < kBareRuns && failure.empty(); ++run)
        {
            const auto start = Clock::now();
            bytes = BareDownloadAndUnzip(Server().Url(), kPacks, benchfolder::Path("bare"), failure);
            bareRuns.push_back(Seconds(start));
            if (run + 1 < kBareRuns && failure.empty())
                roadRuns.push_back(RunThePacksAgain(failure));
        }
    if (!failure.empty())
    {
        state.SkipWithError(failure.c_str());
        return;
    }
    std::sort(bareRuns.begin(), bareRuns.end());
    std::sort(roadRuns.begin(), roadRuns.end());
    const double bare = bareRuns.front(), packs = roadRuns.front();
    state.counters["packs_ms"] = packs * 1e3;
    state.counters["packs_median_ms"] = roadRuns[roadRuns.size() / 2] * 1e3;
    state.counters["road_packs_ms"] = road.packsSeconds * 1e3;
    state.counters["packs_main_cpu_ms"] = road.packsMainCpuSeconds * 1e3;
    state.counters["bare_median_ms"] = bareRuns[bareRuns.size() / 2] * 1e3;
    state.counters["packs_collections"] = static_cast<double>(road.packsCollections);
    state.counters["packs_collecting_ms"] = road.packsCollectingSeconds * 1e3;
    state.counters["packs_ticks"] = static_cast<double>(road.packsTicks);
    state.counters["packs_ms_per_tick"] = road.packsSeconds * 1e3 / static_cast<double>(road.packsTicks);
    state.counters["bare_ms"] = bare * 1e3;
    state.counters["bare_bytes"] = static_cast<double>(bytes);
    state.counters["bare_MiB_per_s"] = static_cast<double>(bytes) / (1 << 20) / bare;
    state.counters["packs_MiB_per_s"] = static_cast<double>(bytes) / (1 << 20) / packs;
    ReportGoal(state, "ratio_packs", packs / bare, Goal::AtMost, 1.5);
    state.counters["tables_ms"] = road.tablesSeconds * 1e3;
    state.counters["tables_ticks"] = static_cast<double>(road.tablesTicks);
    state.SetLabel(road.tablesLine.substr(0, road.tablesLine.find(" at ")));
}
BENCHMARK(BM_RoadAgainstBareDownloadAndUnzip)->Iterations(1);

// What an idle screen's frames cost, per frame.
struct IdleFrames
{
    bool ran = false; // the player ran every frame
    double engineHeap = 0, engineTemp = 0, heapCalls = 0, driverCalls = 0, collectedBytes = 0, presents = 0;
    double frameSeconds = 0;        // the best single frame
    double drawnFrameSeconds = 0;   // the best single frame with its drawing
    double mainCpuSeconds = 0;      // the median main-thread CPU time of single frames
    double mainCpuLeastSeconds = 0; // and the least
    double engineCpuSeconds = 0;    // the median engine's part of single frames' main-thread CPU time
    double engineLowQuartile = 0, engineHighQuartile = 0, clockRead = 0, timedCalls = 0, preemptions = 0;
    double movedTicks = 0, engineUnmovedSeconds = 0; // ticks on another processor than the last, the others' median
    double mixSeconds = 0, engineWithMixSeconds = 0; // the audio kit's inline mixing, and the engine's part with it
    double engineAloneSeconds = 0, engineAloneMedianSeconds = 0; // drawing left undone: least round median, median
    double engineAloneLowQuartile = 0, engineAloneHighQuartile = 0;
    double glDraws = 0, glCalls = 0; // the driver calls of one frame
};

// The best of `ticks` single ticks, each timed until the driver has drawn what it was given: the
// driver draws a presented frame while the next tick runs, so a tick alone is at times timed
// without any of its drawing.
double BestDrawnTickSeconds(int ticks)
{
    gGL.Finish();
    double best = 1e9;
    for (int i = 0; i < ticks; ++i)
    {
        const auto start = Clock::now();
        uikit::RunTicks(1);
        gGL.Finish();
        best = std::min(best, Seconds(start));
    }
    return best;
}

// The main thread's CPU time of single ticks, each begun with the driver idle: the median of
// `ticks` and the least, then over as many more, the median of the engine's part (the tick's CPU
// time less its time in the driver's drawing: draws, clears and flushes, timed by the GL table).
// Neither holds the software driver's rasterizer threads, which draw beside the main thread; the
// engine's part also leaves out what the driver does for each draw on the calling thread (its vertex
// work and binning), which a device's graphics processor does. The medians of many ticks are the
// figures to read: the least of a few picks whichever tick skipped the audio mix or a script's step
// and scatters widely between runs on a shared machine.
// The thread's CPU clock is no cheap read: a system call (about 0.6 us on this virtual machine,
// more under load), where a wall clock read takes 20 ns. A timed drawing call reads it twice and
// about one read's cost of the two falls outside the time it measures, and so does one of the
// tick's own two reads: left in, that is the timer's cost counted as the engine's, more for the
// screen with more draws. The engine's part is taken with (timed calls + 1) reads off, the read's
// cost measured on this thread just before.
struct TickCpuSeconds
{
    double median = 0, least = 0, engine = 0;
    double engineLowQuartile = 0, engineHighQuartile = 0; // the spread of the engine's part between ticks
    double clockRead = 0;                                 // one read of the thread's CPU clock
    double timedCalls = 0;                                // timed drawing calls per tick
    double preemptions = 0;                               // involuntary context switches per tick
    double moved = 0;             // the share of ticks run on another processor than the tick before, or moved in it
    double engineUnmoved = 0;     // the median engine's part of the ticks that stayed on their processor
    double mix = 0;               // the audio kit's inline mixing per tick (mean)
    double engineWithMix = 0;     // the engine's part with the audio kit's mixing left in (median)
    double engineAlone = 0;       // the engine's part of ticks whose drawing was left undone (least round median)
    double engineAloneMedian = 0; // and the median of all those ticks
    double engineAloneLowQuartile = 0, engineAloneHighQuartile = 0;
};
double Median(std::vector<double>& values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
// The thread CPU time of one read of the thread's CPU clock: the median of rounds of reads back to
// back.
double ThreadClockReadSeconds()
{
    constexpr int kRounds = 31, kReads = 64;
    std::vector<double> rounds;
    rounds.reserve(kRounds);
    for (int round = 0; round < kRounds; ++round)
    {
        const double start = ThreadSeconds();
        double last = start;
        for (int read = 0; read < kReads; ++read)
            last = ThreadSeconds();
        rounds.push_back((last - start) / kReads);
    }
    return Median(rounds);
}
long ThreadPreemptions()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nivcsw;
}
TickCpuSeconds MainCpuTickSeconds(int ticks)
{
    TickCpuSeconds result;
    std::vector<double> whole, engine, engineWithMix;
    whole.reserve(static_cast<size_t>(ticks));
    engine.reserve(static_cast<size_t>(ticks));
    engineWithMix.reserve(static_cast<size_t>(ticks));
    for (int i = 0; i < ticks; ++i)
    {
        gGL.Finish();
        const double start = ThreadSeconds();
        uikit::RunTicks(1);
        whole.push_back(ThreadSeconds() - start);
    }
    result.median = Median(whole);
    result.least = whole.front();
    SetGLDrawingTiming(true);
    audiokit::SetMixTiming(true);
    result.clockRead = ThreadClockReadSeconds();
    const uint64_t callsBefore = GetGLDrawingCalls();
    const double mixBefore = audiokit::GetMixSeconds();
    const long preemptionsBefore = ThreadPreemptions();
    std::vector<double> unmoved;
    unmoved.reserve(static_cast<size_t>(ticks));
    int lastProcessor = sched_getcpu();
    // One tick's engine part, and with the mix left in.
    auto engineTick = [&](double& withMix) {
        gGL.Finish();
        const uint64_t calls = GetGLDrawingCalls(), mixes = audiokit::GetTimedMixes();
        const double drawing = GetGLDrawingSeconds(), mixing = audiokit::GetMixSeconds(), start = ThreadSeconds();
        uikit::RunTicks(1);
        const double tick = ThreadSeconds() - start;
        const double reads = double(GetGLDrawingCalls() - calls + 1);
        const double mixed = audiokit::GetMixSeconds() - mixing;
        withMix = tick - (GetGLDrawingSeconds() - drawing) - reads * result.clockRead;
        return withMix - mixed - double(audiokit::GetTimedMixes() - mixes) * result.clockRead;
    };
    for (int i = 0; i < ticks; ++i)
    {
        const int processor = sched_getcpu();
        double withMix = 0;
        engine.push_back(engineTick(withMix));
        engineWithMix.push_back(withMix);
        const int endProcessor = sched_getcpu();
        if (processor == lastProcessor && endProcessor == processor)
            unmoved.push_back(engine.back());
        lastProcessor = endProcessor;
    }
    result.moved = 1.0 - double(unmoved.size()) / ticks;
    result.engineUnmoved = unmoved.empty() ? 0 : Median(unmoved);
    result.mix = (audiokit::GetMixSeconds() - mixBefore) / ticks;
    result.engineWithMix = Median(engineWithMix);
    // The timed calls of the loop, less its finishes (one a tick, outside the ticks' spans).
    result.timedCalls = double(GetGLDrawingCalls() - callsBefore) / ticks - 1;
    result.preemptions = double(ThreadPreemptions() - preemptionsBefore) / ticks;
    // About as many ticks again with the driver's drawing left undone: the same engine work and
    // the same calls, but no software driver work in them to empty the caches the engine's code and
    // data sit in (see SetGLDrawingLeftUndone). The frames of these ticks are not drawn. They are
    // taken in rounds with as many ordinary ticks between them (about a fifth of a second), and
    // the figure is the least of the rounds' medians: a burst of other work on a shared machine
    // slows the rounds it meets rather than the whole measurement.
    constexpr int kAloneRounds = 5;
    const int perRound = std::max(1, ticks / kAloneRounds);
    std::vector<double> alone, ofRound, roundMedians;
    alone.reserve(static_cast<size_t>(perRound * kAloneRounds));
    ofRound.reserve(static_cast<size_t>(perRound));
    for (int round = 0; round < kAloneRounds; ++round)
    {
        for (int i = 0; round > 0 && i < perRound; ++i)
        {
            gGL.Finish();
            uikit::RunTicks(1);
        }
        SetGLDrawingLeftUndone(true);
        ofRound.clear();
        for (int i = 0; i < perRound; ++i)
        {
            double withMix = 0;
            ofRound.push_back(engineTick(withMix));
        }
        SetGLDrawingLeftUndone(false);
        alone.insert(alone.end(), ofRound.begin(), ofRound.end());
        roundMedians.push_back(Median(ofRound));
    }
    audiokit::SetMixTiming(false);
    SetGLDrawingTiming(false);
    result.engineAlone = *std::min_element(roundMedians.begin(), roundMedians.end());
    result.engineAloneMedian = Median(alone);
    result.engineAloneLowQuartile = alone[alone.size() / 4];
    result.engineAloneHighQuartile = alone[alone.size() * 3 / 4];
    result.engine = Median(engine);
    result.engineLowQuartile = engine[engine.size() / 4];
    result.engineHighQuartile = engine[engine.size() * 3 / 4];
    return result;
}

// The driver calls of one tick: its draws and all its calls. Counted apart from the timed ticks,
// since counting wraps every entry point. The software driver's work on the calling thread goes
// with its draws and with what they cover, so these read the main thread's time beside them.
void CountGLCallsOfOneTick(IdleFrames& idle)
{
    gGL.Finish();
    SetGLCallCounting(true);
    ResetGLCallCounts();
    uikit::RunTicks(1);
    SetGLCallCounting(false);
    idle.glDraws = double(GetGLCallCount(kGL_DrawArrays) + GetGLCallCount(kGL_DrawElements) +
                          GetGLCallCount(kGL_DrawArraysInstanced) + GetGLCallCount(kGL_DrawElementsInstanced));
    idle.glCalls = 0;
    for (int function = 0; function < kGLFunctionCount; ++function)
        idle.glCalls += double(GetGLCallCount(static_cast<GLFunctionIndex>(function)));
}

// Runs `frames` ticks counting the heap calls, then 30 more for the best single frame, 30 for the
// best drawn frame, kMainCpuTicks for the main thread's CPU time and one for the driver calls.
constexpr int kMainCpuTicks = 301;
IdleFrames MeasureIdleFrames(int frames)
{
    IdleFrames idle;
    MemoryManager& memory = GetMemoryManager();
    const uint64_t engineBefore = memory.GetAllocationCallCount();
    const uint64_t tempBefore = memory.GetTempAllocationCallCount();
    const long heapBefore = gProcessHeapCalls.load(), driverBefore = gGLDriverHeapCalls.load();
    const long collectedBefore = CollectedHeapBytes();
    const uint64_t presentedBefore = uikit::TotalPresentedFrames();
    gSortHeapCallers = true;
    idle.ran = uikit::RunTicks(static_cast<uint64_t>(frames));
    gSortHeapCallers = false;
    idle.driverCalls = double(gGLDriverHeapCalls.load() - driverBefore) / frames;
    const uint64_t temp = memory.GetTempAllocationCallCount() - tempBefore;
    idle.engineHeap = double(memory.GetAllocationCallCount() - engineBefore - temp) / frames;
    idle.engineTemp = double(temp) / frames;
    idle.heapCalls = double(gProcessHeapCalls.load() - heapBefore) / frames - idle.driverCalls;
    idle.collectedBytes = double(CollectedHeapBytes() - collectedBefore) / frames;
    idle.presents = double(uikit::TotalPresentedFrames() - presentedBefore) / frames;
    idle.frameSeconds = idle.ran ? benchplayer::BestTickSeconds(30) : 0;
    idle.drawnFrameSeconds = idle.ran ? BestDrawnTickSeconds(30) : 0;
    if (idle.ran)
    {
        const TickCpuSeconds cpu = MainCpuTickSeconds(kMainCpuTicks);
        idle.mainCpuSeconds = cpu.median;
        idle.mainCpuLeastSeconds = cpu.least;
        idle.engineCpuSeconds = cpu.engine;
        idle.engineLowQuartile = cpu.engineLowQuartile;
        idle.engineHighQuartile = cpu.engineHighQuartile;
        idle.clockRead = cpu.clockRead;
        idle.timedCalls = cpu.timedCalls;
        idle.preemptions = cpu.preemptions;
        idle.movedTicks = cpu.moved;
        idle.engineUnmovedSeconds = cpu.engineUnmoved;
        idle.mixSeconds = cpu.mix;
        idle.engineWithMixSeconds = cpu.engineWithMix;
        idle.engineAloneSeconds = cpu.engineAlone;
        idle.engineAloneMedianSeconds = cpu.engineAloneMedian;
        idle.engineAloneLowQuartile = cpu.engineAloneLowQuartile;
        idle.engineAloneHighQuartile = cpu.engineAloneHighQuartile;
    }
    if (idle.ran)
        CountGLCallsOfOneTick(idle);
    return idle;
}

void ReportIdleFrames(benchmark::State& state, const IdleFrames& idle)
{
    ReportGoal(state, "engine_heap_allocations_per_frame", idle.engineHeap, Goal::AtMost, 0);
    ReportGoal(state, "heap_calls_outside_gl_driver_per_frame", idle.heapCalls, Goal::AtMost, 0);
    ReportGoal(state, "collected_heap_bytes_per_frame", idle.collectedBytes, Goal::AtMost, 0);
    // Apart: the software GL driver's own heap calls (it stands in for the device's driver), and
    // the frame's stack of temporary memory (culling and render lists), emptied every frame.
    state.counters["gl_driver_heap_calls_per_frame"] = idle.driverCalls;
    state.counters["engine_temp_allocations_per_frame"] = idle.engineTemp;
    state.counters["presents_per_frame"] = idle.presents;
    state.counters["frame_ms"] = idle.frameSeconds * 1e3;
    state.counters["drawn_frame_ms"] = idle.drawnFrameSeconds * 1e3;
    state.counters["main_cpu_frame_ms"] = idle.mainCpuSeconds * 1e3;
    state.counters["main_cpu_least_frame_ms"] = idle.mainCpuLeastSeconds * 1e3;
    state.counters["engine_main_cpu_frame_ms"] = idle.engineCpuSeconds * 1e3;
    // How far the engine's part spreads between the ticks of this run (quartiles), and what the run
    // had beside it: the thread clock's read taken off per timed call, the timed calls of a tick,
    // and how often a tick was preempted (a busy machine slows the ticks it preempts, and caches
    // go cold; read the ratios of a run with few).
    state.counters["engine_main_cpu_frame_q1_ms"] = idle.engineLowQuartile * 1e3;
    state.counters["engine_main_cpu_frame_q3_ms"] = idle.engineHighQuartile * 1e3;
    state.counters["thread_clock_read_us"] = idle.clockRead * 1e6;
    state.counters["gl_timed_calls_per_frame"] = idle.timedCalls;
    state.counters["preemptions_per_frame"] = idle.preemptions;
    // A tick that wakes from the driver's finish on another processor than the last tick ran on
    // (or is moved during the tick) starts with that processor's caches holding none of the
    // engine's code and data: it reads about what a tick begun with every cache emptied reads,
    // many times a tick that stayed. How many ticks moved is the scheduler's doing and varies by
    // run and load; the median of the ticks that stayed is reported beside the goal's figure.
    state.counters["moved_ticks_share"] = idle.movedTicks;
    state.counters["engine_main_cpu_frame_unmoved_ms"] = idle.engineUnmovedSeconds * 1e3;
    state.counters["audio_mix_ms_per_frame"] = idle.mixSeconds * 1e3;
    state.counters["engine_main_cpu_frame_with_mix_ms"] = idle.engineWithMixSeconds * 1e3;
    // The engine's part of ticks with the driver's drawing left undone: the goal's figure, the
    // least of five rounds' medians (see the head of this file), with the median and quartiles of
    // all those ticks.
    state.counters["engine_alone_frame_ms"] = idle.engineAloneSeconds * 1e3;
    state.counters["engine_alone_frame_median_ms"] = idle.engineAloneMedianSeconds * 1e3;
    state.counters["engine_alone_frame_q1_ms"] = idle.engineAloneLowQuartile * 1e3;
    state.counters["engine_alone_frame_q3_ms"] = idle.engineAloneHighQuartile * 1e3;
    state.counters["gl_draw_calls_per_frame"] = idle.glDraws;
    state.counters["gl_calls_per_frame"] = idle.glCalls;
}

// Runs ticks until no web request, download or bundle load of the game is under way, at most
// kLoadsEndTicks; false if one still is.
constexpr int kLoadsEndTicks = 3000;
bool WaitUntilNothingLoads()
{
    for (int tick = 0; tick < kLoadsEndTicks; ++tick)
    {
        if (!AWebRequestIsUnderWay() && FindOne<game::ResourceDownLoadComponent>() == nullptr &&
            FindOne<game::ResourceLoadAssetCompo>() == nullptr)
            return true;
        if (!uikit::RunTicks(1))
            return false;
    }
    return false;
}

// The idle patch screen's best frame, for the login screen's to be read against (same run).
double gPatchFrameSeconds = 0, gPatchDrawnFrameSeconds = 0, gPatchMainCpuSeconds = 0, gPatchMainCpuLeastSeconds = 0,
       gPatchEngineCpuSeconds = 0, gPatchEngineWithMixSeconds = 0, gPatchEngineUnmovedSeconds = 0,
       gPatchEngineAloneSeconds = 0;

// A screen's frames against the idle patch screen's of the same run. The goal is on the engine's
// part of the main thread's frame with the driver's drawing left undone (engine_alone_frame_vs_patch):
// what the player runs on the device. The engine's part with the drawing done, the whole main
// thread's (the software driver's work for each draw in it), the least ticks', the whole frame's and
// the drawn frame's are reported beside it.
void ReportAgainstThePatchScreen(benchmark::State& state, const IdleFrames& idle, double goal)
{
    state.counters["patch_frame_ms"] = gPatchFrameSeconds * 1e3;
    state.counters["frame_vs_patch_frame"] = idle.frameSeconds / gPatchFrameSeconds;
    state.counters["drawn_frame_vs_patch_drawn_frame"] = idle.drawnFrameSeconds / gPatchDrawnFrameSeconds;
    state.counters["main_cpu_frame_vs_patch_main_cpu_frame"] = idle.mainCpuSeconds / gPatchMainCpuSeconds;
    state.counters["main_cpu_least_frame_vs_patch_least"] = idle.mainCpuLeastSeconds / gPatchMainCpuLeastSeconds;
    ReportGoal(state, "engine_alone_frame_vs_patch", idle.engineAloneSeconds / gPatchEngineAloneSeconds, Goal::AtMost,
               goal);
    state.counters["engine_main_cpu_frame_vs_patch"] = idle.engineCpuSeconds / gPatchEngineCpuSeconds;
    state.counters["engine_main_cpu_frame_with_mix_vs_patch"] = idle.engineWithMixSeconds / gPatchEngineWithMixSeconds;
    if (gPatchEngineUnmovedSeconds > 0)
        state.counters["engine_main_cpu_frame_unmoved_vs_patch"] =
            idle.engineUnmovedSeconds / gPatchEngineUnmovedSeconds;
}

void BM_IdlePatchScreenFrame(benchmark::State& state)
{
    if (!StartedPlayer().started || !RunTheRoad().done || !RunTheRoad().failure.empty())
    {
        state.SkipWithError("the road did not end on the patch screen");
        return;
    }
    // The bundles the road asked for may still be downloading and loading (each load on a thread
    // of its own) when the tables are in: the screen is idle once the last has gone.
    if (!WaitUntilNothingLoads())
    {
        state.SkipWithError("the patch screen's bundle loads never ended");
        return;
    }
    const int kWarmUp = 30, kFrames = 120;
    uikit::RunTicks(kWarmUp);
    IdleFrames idle;
    for (auto _ : state)
        idle = MeasureIdleFrames(kFrames);
    // The screen's own frame, for reading the road's time: about packs_ticks of these.
    if (!idle.ran || FindOne<game::UpdatePatchManager>() == nullptr)
    {
        state.SkipWithError("the patch screen went away");
        return;
    }
    gPatchFrameSeconds = idle.frameSeconds;
    gPatchDrawnFrameSeconds = idle.drawnFrameSeconds;
    gPatchMainCpuSeconds = idle.mainCpuSeconds;
    gPatchMainCpuLeastSeconds = idle.mainCpuLeastSeconds;
    gPatchEngineCpuSeconds = idle.engineCpuSeconds;
    gPatchEngineWithMixSeconds = idle.engineWithMixSeconds;
    gPatchEngineAloneSeconds = idle.engineAloneSeconds;
    gPatchEngineUnmovedSeconds = idle.engineUnmovedSeconds;
    ReportIdleFrames(state, idle);
}
BENCHMARK(BM_IdlePatchScreenFrame)->Iterations(1);
} // namespace

namespace
{
// The patch screen was asked for the login scene.
bool gLoginAsked = false;

void BM_SceneLoadCollections(benchmark::State& state)
{
    if (!StartedPlayer().started || !RunTheRoad().done || !RunTheRoad().failure.empty())
    {
        state.SkipWithError("the road did not end on the patch screen");
        return;
    }
    // The last the engine asked for before the road's prompt: the patch scene's load.
    const double patch = gCollectionsBeforePrompt > 0 ? gEngineCollections[gCollectionsBeforePrompt - 1] : -1;
    const size_t before = gEngineCollections.size();
    game::LoadSceneManager::get_Instance()->LoadScene(game::eSCENE::LOGIN);
    gLoginAsked = true;
    const auto deadline = Clock::now() + std::chrono::duration<double>(60);
    double login = -1;
    for (auto _ : state)
    {
        while (gEngineCollections.size() == before && Clock::now() < deadline && uikit::RunTicks(1))
        {
        }
        if (gEngineCollections.size() > before)
            login = gEngineCollections[before];
    }
    if (patch < 0 || login < 0)
    {
        state.SkipWithError("a scene load made no collection");
        return;
    }
    ReportGoal(state, "patch_scene_collection_ms", patch, Goal::AtMost, 2);
    ReportGoal(state, "login_road_collection_ms", login, Goal::AtMost, 2);
    state.counters["collections_before_prompt"] = double(gCollectionsBeforePrompt);
}
BENCHMARK(BM_SceneLoadCollections)->Iterations(1);

// The login screen left standing: the "Login" level loaded and its start-up (the platform's
// device check, the title art) given kLoginSettleTicks, then kLoginFrames frames.
constexpr int kLoginSettleTicks = 300, kLoginFrames = 120;
// The login screen's frame may take at most this many times the idle patch screen's: the engine's
// own work on the main thread, which is what the player runs on the device. The software driver's
// rasterizing, which stands in for the device's GPU, is reported beside it (the title's full-width
// layers cost it about twice the patch screen's fill).
constexpr double kLoginFrameGoal = 1.5;

void BM_IdleLoginScreenFrame(benchmark::State& state)
{
    if (!StartedPlayer().started || !RunTheRoad().done || !RunTheRoad().failure.empty() || gPatchFrameSeconds <= 0)
    {
        state.SkipWithError("the road did not end on the patch screen, or its idle frame was not measured");
        return;
    }
    // The scene load the collections' case asked for goes on (asked here when that case did not run).
    if (!gLoginAsked)
        game::LoadSceneManager::get_Instance()->LoadScene(game::eSCENE::LOGIN);
    gLoginAsked = true;
    const auto deadline = Clock::now() + std::chrono::duration<double>(kRoadWallSeconds);
    // The level loader keeps names only for levels of asset bundles; the login screen is up once
    // its manager has woken.
    while (game::LoginManager::get_Instance() == nullptr)
    {
        if (Clock::now() > deadline || !uikit::RunTicks(1))
        {
            state.SkipWithError("the road never reached the login screen");
            return;
        }
    }
    if (!uikit::RunTicks(kLoginSettleTicks))
    {
        state.SkipWithError("the player ended before the login screen settled");
        return;
    }
    IdleFrames idle;
    for (auto _ : state)
        idle = MeasureIdleFrames(kLoginFrames);
    if (!idle.ran)
    {
        state.SkipWithError("the player ended while the login screen's frames were counted");
        return;
    }
    ReportIdleFrames(state, idle);
    ReportAgainstThePatchScreen(state, idle, kLoginFrameGoal);
    state.SetLabel("the login screen");
}
BENCHMARK(BM_IdleLoginScreenFrame)->Iterations(1);

// The lobby left standing: the "main" level the login screen's guest login goes on to, its start
// given kLobbySettleTicks, then kLobbyFrames frames, counted as the idle patch screen's are.
// Goals: 0 heap allocations and 0 collected-heap bytes per frame, and the engine's frame at most
// 1.5 times the idle patch screen's of the same run (engine_main_cpu_frame_vs_patch).
constexpr int kLobbySettleTicks = 300, kLobbyFrames = 120;
// A person's taps on the login screen come this many ticks apart (half a second).
constexpr int kLoginTapTicks = 30;
constexpr double kLobbyFrameGoal = 1.5;
// The lobby's engine frame as BM_IdleLobbyFrame measured it, for the screen check's share.
double gLobbyEngineAloneSeconds = 0;

void BM_IdleLobbyFrame(benchmark::State& state)
{
    if (!StartedPlayer().started || !RunTheRoad().done || !RunTheRoad().failure.empty() || gPatchFrameSeconds <= 0 ||
        !gLoginAsked)
    {
        state.SkipWithError("the road did not reach the login screen, or the patch screen's frame was not measured");
        return;
    }
    // As a person goes on from the login screen: the guest login (and "guest" again when the login
    // asks whether to stay a guest) against the content server program's game server, which then
    // loads the lobby; the lobby counts as reached once the login's replies and the lobby's own
    // requests are answered, so that no request waits through the frames counted.
    const auto deadline = Clock::now() + std::chrono::duration<double>(kRoadWallSeconds);
    for (int tick = 0;; ++tick)
    {
        game::LoginManager* login = game::LoginManager::get_Instance();
        if (login != nullptr && !login->get_IsSendLoginMsg() && tick % kLoginTapTicks == 0)
        {
            game::MsgBox2BtnBehaviour* question = login->m_dovraBtnBox.Get();
            if (question != nullptr && question->IsShown())
                question->OnClick1stBtn();
            else
                login->OnClickGuest();
        }
        game::NetworkManager* network = game::NetworkManager::get_Instance();
        if (game::MenuMain::instance.Get() != nullptr && network != nullptr && network->get_IsFormalLogined() &&
            network->GetWaitResponseMsgListCount() == 0)
            break;
        if (Clock::now() > deadline || !uikit::RunTicks(1))
        {
            state.SkipWithError("the login never reached the lobby with its requests answered");
            return;
        }
    }
    if (!uikit::RunTicks(kLobbySettleTicks))
    {
        state.SkipWithError("the player ended before the lobby settled");
        return;
    }
    IdleFrames idle;
    for (auto _ : state)
        idle = MeasureIdleFrames(kLobbyFrames);
    if (!idle.ran || game::MenuMain::instance.Get() == nullptr)
    {
        state.SkipWithError("the lobby went away while its frames were counted");
        return;
    }
    ReportIdleFrames(state, idle);
    ReportAgainstThePatchScreen(state, idle, kLobbyFrameGoal);
    gLobbyEngineAloneSeconds = idle.engineAloneSeconds;
    state.SetLabel("the lobby");
}
BENCHMARK(BM_IdleLobbyFrame)->Iterations(1);

// The screen tour's legibility check on the standing lobby (the busiest screen the tour checks).
// The tour runs the check once per screen, after the screen has stood two looks and its shot's
// quiet frames (kTourShotFrames ticks at the least); its cost is read against the engine's time
// for those frames, the lobby's engine frame as BM_IdleLobbyFrame measured it. Goal: the check
// adds at most 5 % to the engine time of the frames a screen stands (check_share_of_shot_frames).
// The check's own time is the median thread CPU time of kCheckRounds checks.
constexpr int kTourShotFrames = 2 * 30 + 10;
constexpr int kCheckRounds = 15, kSmokeCheckRounds = 3;
constexpr double kCheckShareGoal = 0.05;

void BM_ScreenCheckOnTheLobby(benchmark::State& state)
{
    if (!StartedPlayer().started || game::MenuMain::instance.Get() == nullptr || gLobbyEngineAloneSeconds <= 0)
    {
        state.SkipWithError("the lobby was not reached, or its frame was not measured");
        return;
    }
    const int rounds = IsBenchmarkSmokeRun() ? kSmokeCheckRounds : kCheckRounds;
    std::vector<double> seconds;
    size_t findings = 0;
    screencheck::Seen seen;
    for (auto _ : state)
        for (int i = 0; i < rounds; ++i)
        {
            const double before = ThreadSeconds();
            findings = screencheck::CheckUnder("lobby", nullptr, &seen).size();
            seconds.push_back(ThreadSeconds() - before);
            if (!uikit::RunTicks(1))
            {
                state.SkipWithError("the player ended during the checks");
                return;
            }
        }
    // The same check again at once, kCheckRounds times with no frame between: what its own work
    // takes with the scene's records near. Against the figure after a drawn frame it tells how
    // much of a check is the wait for the records the frame left out of the caches.
    std::vector<double> warm;
    for (int i = 0; i < rounds; ++i)
    {
        const double before = ThreadSeconds();
        screencheck::CheckUnder("lobby", nullptr, nullptr);
        warm.push_back(ThreadSeconds() - before);
    }
    const double check = Median(seconds);
    state.counters["check_ms"] = check * 1e3;
    state.counters["check_back_to_back_ms"] = Median(warm) * 1e3;
    state.counters["lobby_engine_frame_ms"] = gLobbyEngineAloneSeconds * 1e3;
    state.counters["check_vs_engine_frame"] = check / gLobbyEngineAloneSeconds;
    ReportGoal(state, "check_share_of_shot_frames", check / (kTourShotFrames * gLobbyEngineAloneSeconds), Goal::AtMost,
               kCheckShareGoal);
    state.counters["texts"] = seen.texts;
    state.counters["widgets"] = seen.widgets;
    state.counters["buttons"] = seen.buttons;
    state.counters["findings"] = double(findings);
    state.SetLabel("the screen check on the lobby");
}
BENCHMARK(BM_ScreenCheckOnTheLobby)->Iterations(1);

// A long stay in the lobby: kLobbyStaySeconds of the virtual clock, more than twice the longest
// period of the lobby's repeating work (the session refresh every 30 s; the chat ping every 10 s;
// the guide arrow's play and blank, about 10 s), so that each falls in it at least twice. The
// per-frame figures above cover 2 s, which that work can miss; these count the whole stay, in all.
// Goal: 0 each. The smoke run stays kSmokeLobbyStaySeconds.
constexpr double kLobbyStaySeconds = 65.0, kSmokeLobbyStaySeconds = 5.0;

void BM_LobbyLongStay(benchmark::State& state)
{
    if (!StartedPlayer().started || game::MenuMain::instance.Get() == nullptr)
    {
        state.SkipWithError("the lobby was not reached");
        return;
    }
    const double stay = IsBenchmarkSmokeRun() ? kSmokeLobbyStaySeconds : kLobbyStaySeconds;
    MemoryManager& memory = GetMemoryManager();
    const double startedAt = uikit::Now();
    const uint64_t engineBefore = memory.GetAllocationCallCount();
    const uint64_t tempBefore = memory.GetTempAllocationCallCount();
    const long heapBefore = gProcessHeapCalls.load(), driverBefore = gGLDriverHeapCalls.load();
    const long collectedBefore = CollectedHeapBytes();
    const uint64_t ticksBefore = uikit::TicksFired();
    bool ran = true;
    for (auto _ : state)
        while (ran && uikit::Now() - startedAt < stay)
        {
            gSortHeapCallers = true;
            ran = uikit::RunTicks(1);
            gSortHeapCallers = false;
        }
    if (!ran || game::MenuMain::instance.Get() == nullptr)
    {
        state.SkipWithError("the lobby went away during the stay");
        return;
    }
    // Every count is read before the first counter is stored: storing one allocates.
    const long driver = gGLDriverHeapCalls.load() - driverBefore;
    const uint64_t temp = memory.GetTempAllocationCallCount() - tempBefore;
    const uint64_t engine = memory.GetAllocationCallCount() - engineBefore - temp;
    const long outsideDriver = gProcessHeapCalls.load() - heapBefore - driver;
    const long collected = CollectedHeapBytes() - collectedBefore;
    state.counters["stay_seconds"] = uikit::Now() - startedAt;
    state.counters["stay_frames"] = double(uikit::TicksFired() - ticksBefore);
    ReportGoal(state, "stay_engine_heap_allocations", double(engine), Goal::AtMost, 0);
    ReportGoal(state, "stay_heap_calls_outside_gl_driver", double(outsideDriver), Goal::AtMost, 0);
    ReportGoal(state, "stay_collected_heap_bytes", double(collected), Goal::AtMost, 0);
    state.counters["stay_gl_driver_heap_calls"] = double(driver);
    state.SetLabel("the lobby, a long stay");
}
BENCHMARK(BM_LobbyLongStay)->Iterations(1);

// The screens the lobby opens, each left standing and counted as the lobby is (given
// kScreenSettleTicks once it is up, kSmokeScreenSettleTicks in the smoke run, then kScreenFrames
// frames), its engine frame read against the
// idle patch screen's of the same run. Goal: at most 1.5 times, as the lobby's. They are reached
// by taps through the player's input, as a person reaches them: the match information by the
// battle page's normal tile, the newest chapter and its first match's row; card management
// (on its enchant tab, with its card list) by the home page's card menu, once the match
// information's screen is gone back from to the lobby.
constexpr int kScreenSettleTicks = 300, kSmokeScreenSettleTicks = 30, kScreenFrames = 120;
constexpr double kScreenFrameGoal = 1.5;
// The match a new account of the content server's world plays first: the one row of the newest
// chapter that is open (the later ones wait for it).
constexpr int32_t kFirstMatchId = 1101;
// The game's folder for the road's notes ("taps"), inside the benchmark's own folder.
std::string RoadNotes()
{
    return benchfolder::Path("road");
}

// KESTO_MAIN_ROAD_DRAW_TRACE=1 prints, after each idle screen's figures, what its frame draws: the
// toolkit's draw calls panel by panel (the panel's path, its clipping, each draw call's material,
// shader, main texture with its engine instance, driver name and file, its vertices, whether the
// screen cover holds it back; for a panel of at most 64 widgets each widget's path, material,
// depth, alpha, visibility and scale) and then the driver's draws of one tick in their order
// (program, bound texture, indices), so that two draws that could be one can be told by name.
std::string TextureOf(KestoEngine::Material* material)
{
    if (!brask::IsAlive(material))
        return "no material";
    KestoEngine::Texture* texture = material->get_mainTexture();
    if (!brask::IsAlive(texture))
        return "no texture";
    ::Texture* engine = ReadOnlyScriptingObjectOfType<::Texture>(reinterpret_cast<BraskObject*>(texture)).GetPtr();
    if (engine == nullptr)
        return "a texture without its engine object";
    char text[128];
    std::snprintf(text, sizeof text, "texture '%s' #%d gl %ld %dx%d in ", engine->GetName(), engine->GetInstanceID(),
                  long(TextureIdMap::QueryNativeTexture(engine->GetTextureID())), engine->GetDataWidth(),
                  engine->GetDataHeight());
    return text + GetPersistentManager().GetPathName(engine->GetInstanceID());
}

std::string NameOf(KestoEngine::Object* object)
{
    brask::String* name = brask::IsAlive(object) ? object->get_name() : nullptr;
    return name != nullptr ? name->ToUTF8() : std::string("-");
}

int QueueOf(KestoEngine::Material* material)
{
    if (!brask::IsAlive(material))
        return 0;
    ::Material* engine = ReadOnlyScriptingObjectOfType<::Material>(reinterpret_cast<BraskObject*>(material)).GetPtr();
    return engine != nullptr ? engine->GetActualRenderQueue() : 0;
}

void GL_APIENTRY TracedDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    GLint program = 0, texture = 0;
    GetDriverGLFunctions().GetIntegerv(GL_CURRENT_PROGRAM, &program);
    GetDriverGLFunctions().GetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    std::printf("  driver draw: program %d texture %d, %d indices\n", program, texture, int(count));
    GetDriverGLFunctions().DrawElements(mode, count, type, indices);
}

void TraceDraws(const char* label)
{
    if (std::getenv("KESTO_MAIN_ROAD_DRAW_TRACE") == nullptr)
        return;
    std::printf("Draws of %s:\n", label);
    zunda::UIPanel::PanelList* panels = zunda::UIPanel::get_list();
    for (int32_t p = 0; panels != nullptr && p < panels->get_Count(); ++p)
    {
        zunda::UIPanel* panel = panels->get_Item(p).Get();
        if (!brask::IsAlive(panel) || !panel->get_gameObject()->get_activeInHierarchy())
            continue;
        zunda::BetterList<brask::Ref<zunda::UIDrawCall>>* calls = panel->mDrawCalls.Get();
        std::printf(" panel %s (clipping %d, layer %d, %d draw calls)\n",
                    screencheck::PathOf(panel->get_transform()).c_str(), int(panel->mClipping), int(panel->mLayer),
                    calls != nullptr ? int(calls->size) : 0);
        for (int32_t i = 0; calls != nullptr && i < calls->size; ++i)
        {
            zunda::UIDrawCall* dc = (*calls)[i].Get();
            if (!brask::IsAlive(dc))
                continue;
            KestoEngine::Material* material = dc->get_material();
            KestoEngine::Material* drawn = brask::IsAlive(dc->mClippedMat.Get()) ? dc->mClippedMat.Get() : material;
            std::printf("  material '%s' #%d shader '%s' queue %d, %s; %d vertices, z %.2f%s%s\n",
                        NameOf(material).c_str(), brask::IsAlive(material) ? material->GetInstanceID() : 0,
                        brask::IsAlive(drawn) ? NameOf(drawn->get_shader()).c_str() : "-", QueueOf(drawn),
                        TextureOf(material).c_str(), int(dc->mCount), dc->get_cachedTransform()->get_position().z,
                        dc->mHeldBack ? ", held back by the cover" : "",
                        dc->get_gameObject()->get_activeInHierarchy() ? "" : ", inactive");
        }
        zunda::BetterList<brask::Ref<zunda::UIWidget>>* widgets = panel->mWidgets.Get();
        for (int32_t i = 0; widgets != nullptr && widgets->size <= 64 && i < widgets->size; ++i)
        {
            zunda::UIWidget* w = (*widgets)[i].Get();
            if (!brask::IsAlive(w))
                continue;
            const KestoEngine::Vector3 scale = w->get_cachedTransform()->get_lossyScale();
            const KestoEngine::Vector3 at = w->get_cachedTransform()->get_position();
            std::printf("   widget %s: material #%d depth %d alpha %.2f final %.2f visible %d (panel %d) scale %.3g x "
                        "%.3g at z "
                        "%.3f\n",
                        screencheck::PathOf(w->get_cachedTransform()).c_str(),
                        brask::IsAlive(w->get_material()) ? w->get_material()->GetInstanceID() : 0, int(w->mDepth),
                        w->get_alpha(), w->get_finalAlpha(), int(w->get_isVisible()), int(panel->IsVisible(w)), scale.x,
                        scale.y, at.z);
        }
    }
    gGL.Finish();
    const auto kept = gGL.DrawElements;
    gGL.DrawElements = &TracedDrawElements;
    uikit::RunTicks(1);
    gGL.DrawElements = kept;
}

// Runs kScreenSettleTicks, then measures and reports the screen's idle frames; `standing` says
// whether the screen is still up after them.
void MeasureTheScreen(benchmark::State& state, const std::function<bool()>& standing, const char* label)
{
    if (!uikit::RunTicks(IsBenchmarkSmokeRun() ? kSmokeScreenSettleTicks : kScreenSettleTicks) || !standing())
    {
        state.SkipWithError("the screen went away before it settled");
        return;
    }
    IdleFrames idle;
    for (auto _ : state)
        idle = MeasureIdleFrames(kScreenFrames);
    if (!idle.ran || !standing())
    {
        state.SkipWithError("the screen went away while its frames were counted");
        return;
    }
    ReportIdleFrames(state, idle);
    ReportAgainstThePatchScreen(state, idle, kScreenFrameGoal);
    state.SetLabel(label);
    TraceDraws(label);
}

// The package box the lobby opened at its arrival stands over it until its close button is tapped,
// and its backdrop takes every other tap: closed first, as a person closes it, before the taps on
// the lobby, and then the day's calendar it stood over (at once when they are closed already).
bool ClosedThePackageBox(benchmark::State& state)
{
    if (fullmatchroad::CloseTheDaysCalendar(kRoadWallSeconds))
        return true;
    state.SkipWithError("the package box or the day's calendar over the lobby never closed");
    return false;
}

game::MainMatchInfo* ShownMatchInfo()
{
    auto* card = FindOne<game::SubScene_MatchInfo>();
    auto* info = card != nullptr ? game::As<game::MainMatchInfo>(card->m_MainMatchInfo.Get()) : nullptr;
    return brask::IsAlive(info) && info->m_nMatchId == kFirstMatchId ? info : nullptr;
}

void BM_IdleMatchInfoFrame(benchmark::State& state)
{
    if (!StartedPlayer().started || game::MenuMain::instance.Get() == nullptr || gPatchFrameSeconds <= 0)
    {
        state.SkipWithError("the lobby was not reached");
        return;
    }
    if (!ClosedThePackageBox(state))
        return;
    game::MainMatchInfo* info = nullptr;
    matchinforoad::WalkToTheMatchInfo(RoadNotes(), kFirstMatchId, info);
    if (info == nullptr)
    {
        state.SkipWithError("the taps from the lobby never showed the match information");
        return;
    }
    MeasureTheScreen(
        state, [] { return ShownMatchInfo() != nullptr; }, "the match information");
}
BENCHMARK(BM_IdleMatchInfoFrame)->Iterations(1);

bool CardListShown()
{
    auto* list = FindOne<game::CardListUI>();
    return list != nullptr && list->get_IsStarted() && list->get_IsLoaded();
}

void BM_IdleCardManagementFrame(benchmark::State& state)
{
    game::MenuMain* menu = game::MenuMain::instance.Get();
    if (!StartedPlayer().started || menu == nullptr || gPatchFrameSeconds <= 0)
    {
        state.SkipWithError("the lobby was not reached");
        return;
    }
    if (!ClosedThePackageBox(state))
        return;
    // Back from the match information (its view, then the chapter list) to the lobby's pages, as
    // the lobby's back button goes.
    for (int step = 0; step < 6 && menu->eGameContent != game::eCONTENT::NOTHING; ++step)
    {
        menu->onGotoBack();
        uikit::RunTicks(30);
    }
    if (!lobbytaps::TapCardMenuButton(menu, "EnchantBtn") ||
        !accept::RunPassesUntil([] { return CardListShown(); }, kRoadWallSeconds))
    {
        state.SkipWithError("the card menu's taps never showed card management's list");
        return;
    }
    MeasureTheScreen(
        state, [] { return CardListShown(); }, "card management");
}
BENCHMARK(BM_IdleCardManagementFrame)->Iterations(1);
} // namespace

// What the acceptance harness linked for its road helpers asks of its program: the player's test
// scripts (none here: the benchmark runs the game's own) and the suite's folders, here inside the
// benchmark's own folder.
namespace accept
{
void RegisterTestScripts() {}
} // namespace accept
namespace testfolders
{
std::string SuitePath(const std::string& name)
{
    return benchfolder::Path(name);
}
} // namespace testfolders

int main(int argc, char** argv)
{
    return RunBenchmarksThen(argc, argv, [] {
        LetGoOfTheKeptWebRequests();
        benchplayer::QuitThePlayer();
        return StopTheServer();
    });
}
