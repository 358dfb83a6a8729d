#pragma once
// Engine-side probes for the shell tests, in their own file: the shell's headers and the
// engine's cannot meet in one file (each has its own root class).
#include <cstddef>
#include <string>
#include <vector>

namespace probe
{
// Ends a child process that launched the player with the exit code that reports its test, after
// the player's clean shut-down (as its quit does), so nothing of the engine is left at the exit.
[[noreturn]] void QuitPlayer(int exitCode);
// Counts passes (through the first service entry of each pass) and records the messages sent to
// every object; a quit is requested during pass `quitOnPass` (0: never).
void Install(int quitOnPass = 0);
int Passes();
std::vector<std::string>& Messages();
double GameTime();
// Whether start-up connected the engine operations behind the bindings' and delayed calls' seams.
bool EngineServicesConnected();
// Whether the script manager found the engine's script classes (KestoEngine.Object, Vector3 and
// the class library's System.Object) in the assemblies the data names.
bool EngineScriptClassesFound();
// Messages native code queued for scripts that no pass has delivered yet.
size_t QueuedScriptMessages();
// The screen manager's requested orientation and enabled-orientation bits (the screen manager is
// created when missing).
void SetRequestedOrientation(int orientation);
void SetEnabledOrientations(int bits);
// The engine's view of the game view: its last reported orientation and size in pixels.
int ReportedViewOrientation();
int ReportedViewWidth();
int ReportedViewHeight();
// Player settings in the manager context without a started engine (the classes registered on
// first use), with the given accelerometer frequency; and gone again.
void UsePlayerSettings(int accelerometerFrequency);
void DropPlayerSettings();
// The bundle cache's root folder.
std::string BundleCacheRoot();
// The clock the delayed calls read.
double DelayedCallTime();
// Runs the loop's mouse-in-window step with the mouse at (x, y); answers the screen manager's
// cursor-inside flag and the screen size.
bool CursorInsideWindowAt(float x, float y);
int ScreenWidth();
int ScreenHeight();
// The player settings' highest rendering interface (-1 automatic).
void SetTargetIOSGraphics(int api);
// The shader level the graphics device reports (what scripts read as graphicsShaderLevel).
int ShaderLevel();
// The scripts' display list: each display's system width (in list order).
std::vector<int> ScriptDisplayWidths();
// Screenshots: a device whose read-back reads the bound frame buffer (glReadPixels), installed as
// the engine's device until removed; a queued request for a window of the given size; the
// loop's camera renderer (which the super-sampled tiles call); waiting for the writes.
void InstallReadbackDevice();
void RemoveReadbackDevice();
void QueueScreenshot(const std::string& path, int superSize, int windowWidth, int windowHeight);
bool ScreenshotQueued();
void SetCameraRenderer(void (*renderer)());
void FinishScreenshots();
} // namespace probe
