#pragma once
// The acceptance harness: the real player (the app shell on the virtual clock, start-up from the
// play-data generator's "Data", the first scene with its probe behaviour) stepped one display-link
// tick (one engine pass) at a time, with a journal of what the engine printed. Each pass begins
// with the line "== pass N"; "-- time T" follows the first delayed-call run (time updated, Start
// run), "-- before Update" comes right before the scripts' Update, "-- after Update" follows the scripts' Update and
// its delayed calls, "-- after LateUpdate" the scripts' LateUpdate. Neutral header: neither the shell's nor the
// engine's headers.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace accept
{
// The device the player is launched on: the default one unless a screen (points and scale) is
// given; the game-controller framework present or not.
struct DeviceOptions
{
    double screenWidth = 0.0, screenHeight = 0.0, screenScale = 0.0;
    bool gameControllers = false;
    // The play data's first scene also has the "Speaker" playing a clip (make-play-data --sound).
    bool sound = false;
    // The play data's first scene also has the listener "Ear" and the 3D "Emitter" looping a 10 kHz
    // tone at (3, 0, 0) with a disabled low-pass filter (make-play-data --spatial).
    bool spatial = false;
    // The game's start-up build instead of the probe scene (make-play-data --game): the splash is
    // the first scene, then "UpdatePatch" and "loading".
    bool gameScenes = false;
    // The toolkit's examples build instead of the probe scene (make-play-data --zunda-examples):
    // the examples scene is the first scene.
    bool zundaExamples = false;
    // A platform test scene's build instead (make-play-data --plugin-scene NAME): that scene is
    // the first scene.
    std::string pluginScene;
    // The bundle ships the splash's movie (Data/Raw/downloaded_from_play_splash_final.mp4): a
    // 2-second media file of the shell stand-in.
    bool splashMovie = false;
    // The device's system version (UIDevice's systemVersion); empty keeps the profile's.
    std::string systemVersion;
    // The device's machine name ("hw.machine", such as "iPhone4,1"); empty keeps the profile's.
    std::string machine;
    // The locale's country code and the SIM's mobile country code; empty keeps the profile's.
    std::string country, mobileCountryCode;
    // Text settings of the app's information dictionary, written into the bundle's "Info.json" as
    // the app ships them (such as "UpdateURL", the content server's base address).
    std::vector<std::pair<std::string, std::string>> infoTexts;
    // Settings whose values are JSON texts (objects such as "HostTable"), written the same way.
    std::vector<std::pair<std::string, std::string>> infoJson;
    // The graphics device is the threaded client with its worker (the player's --gfx-threaded).
    bool threadedDevice = false;
    // The device has the Metal framework: the shell selects rendering interface 4 (Metal) on iOS 8
    // and later.
    bool metal = false;
};
// Shell side. Generates the data, starts the process the way the player's main does (with the
// script classes of these tests registered), launches the app and lets the first activation start
// the engine: the load and the two passes of showing the game. Call once per process. When the
// suite that launched it ends, the player cleans up as its quit does and the script objects left
// are finalized, so the sanitizer build's leak check sees nothing of it.
// Without pass markers the player loop keeps exactly the steps the player installed.
bool LaunchPlayer(const DeviceOptions& device = DeviceOptions(), bool passMarkers = true);
// Runs `passes` more display-link ticks.
bool RunPasses(int passes);
// Runs passes until `until()` holds, for at most `seconds` of wall time (servers answer in real
// time while the player's clock is virtual); false when it never held or a pass failed.
bool RunPassesUntil(const std::function<bool()>& until, double seconds = 20.0);

// Engine side. Starts the journal (before the launch).
void StartJournal();
// After the process entry: engine lines keep going to the journal whatever standard output is.
void KeepEngineLinesInTheJournal();
// Puts the pass markers into the loop once the player has installed its own steps (after the
// launch, before the first pass).
void InstallPassMarkers();
// The journal's lines so far.
std::vector<std::string> JournalLines();
// The index of the first line at or after `from` that equals `line` (or begins with it when
// `prefix`); -1 when none.
int FindLine(const std::vector<std::string>& lines, const std::string& line, int from = 0, bool prefix = false);
// The pass a line belongs to (0 before the first pass) and the time that pass printed.
int PassOfLine(const std::vector<std::string>& lines, int index);
double TimeOfPass(const std::vector<std::string>& lines, int pass);
// Passes run so far.
int PassCount();
// The index of the level the player shows (the game's start-up moves from the splash, 0, to
// "UpdatePatch", 1, where a first start waits for the player to accept the download; a level
// change takes the scene's objects with it).
int LevelIndex();
// Replaces the current scene with a scene file, the way a level load does (loading thread, then
// the player's integration on the main thread), and waits for it.
void LoadScene(const std::string& path);
// Makes the script classes of these tests known to the started engine (script assets, engine
// class tables).
void PrepareTestScripts();
} // namespace accept
