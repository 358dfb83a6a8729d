// The player program. Besides the process entry it takes the options of a headless run:
//   --frames N        end after N presented frames (exit code 0): the first is the one showing the
//                     game view presents, the display link drives the rest; the app is terminated
//                     and the player shuts down as its quit does
//   --frame-dir DIR   write every presented frame as a PNG file into DIR
//   --frame-every N   of those, only every N-th frame (the first, then every N after it)
//   --draw-written-only  frames that are not written are not drawn on the screen (render
//                     textures still are): the written ones come out the same, and a long run on
//                     the software driver costs a fraction of the drawing
//   --virtual-clock   run on the virtual clock instead of the real one
//   --tap N:X,Y       a one-finger tap at point (X, Y) of the game view: down after tick N, up
//                     after the next tick
//   --type N:TEXT     keyboard text as a person types it: after tick N (or, while no editor has
//                     the keyboard, the first tick after it at which one has) TEXT goes to the
//                     focused editor one character a tick, and half a second (30 ticks) after
//                     the last one the keyboard's Done is tapped
//   --tap-link N:TEXT a tap on the link TEXT of a web page on the screen: from tick N on, once a
//                     shown page holds a link with that text and has stood for a second (60
//                     ticks, the time to read it), the page goes to the link's address; once
//   --device-token N:HEX  the system's answer to the app's remote-notification registration
//                     after tick N: the device token of those bytes (an even count of hex digits)
//   --remote-notification N:JSON  a remote notification with that payload after tick N
//   --tap-shown NAME:X,Y  from the first second on, a tap at point (X, Y) once an active object
//                     named NAME has stood for a second (60 ticks); the taps of one NAME go in the order given, a
//                     second apart, while it stays shown; while any such object is shown the --tap taps are left out,
//                     so they do not land on it
//   --tap-page TEXT:X,Y  as --tap-shown, for a shown web page whose text holds TEXT (a notice
//                     page over the game view, whose own close button a person taps)
//   --background NAME:SECONDS  once an active object named NAME has stood for a second, the
//                     person sends the app to the background; SECONDS later (the virtual clock
//                     moves on at once) they open it again: from the first notification the system
//                     shows, or from its icon when it shows none
//   --seed N          fix the script random stream (scripting-api/application/FixedRandomSeed.h):
//                     the same events draw the same numbers in every run
//   --route FILE      follow the route in FILE (Classes/RouteTaps.h): screen and button names, one
//                     tap every half second; once its first screen stands, the --tap taps stop;
//                     a route whose section was given up ends the player with exit code 1
//   --screen-dir DIR  the route's shots write their pictures (NN-NAME.png) into DIR
//   --audio-wav FILE  the audio kit's output device: what it mixes goes into a WAV file (16-bit
//                     PCM, stereo, 44,100 Hz)
//   --gfx-threaded    the graphics device is the threaded client: every frame goes through the
//                     command stream to a worker thread that drives the OpenGL ES device
//   --metal           the device has the Metal framework: the shell picks rendering interface 4
//                     and the engine draws through its Metal device (over the Metal stand-in, which
//                     validates what it is asked and presents no pixels)
//   --check-script-classes FILE  start the engine's script runtime and the game's classes as a
//                     launch does, then look up each class FILE names (one "assembly:namespace:name"
//                     a line, as make-play-data --script-list writes them) as a scene's script asset
//                     does; each one not found is printed as "unknown script class LINE", and the
//                     player exits (0 when every class was found, 1 otherwise) without launching
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Classes/DeviceStore.h"
#include "Classes/PlayerMain.h"
#include "stand-ins/brask/BraskApi.h" // the class lookup of --check-script-classes
#include "Classes/RouteTaps.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h" // SetGfxDeviceThreadedRun
#include "Runtime/Misc/PreloadManager.h"
#include "scripting-api/application/FixedRandomSeed.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "game/patch/StartupScenes.h"
#include "game/plugin-tests/PluginSceneClasses.h"
#include "game/samples/SampleClasses.h"
#include "stand-ins/audio-kit/AudioKit.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/Foundation.h" // SetMainBundlePath
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/WebView.h"
#include "zunda/examples/ExampleClasses.h"

namespace
{
void PrepareGame()
{
    game::PrepareStartupScenes();
    // The device's store, where the app's settings name the world's store service.
    devicestore::InstallFromSettings();
    zunda::RegisterExampleClasses();
    game::RegisterPluginSceneClasses();
    game::RegisterSampleClasses();
}

// Looks up each class the file `path` names ("assembly:namespace:name" a line) in the started
// script runtime, by its assembly's image as the engine finds a script asset's class; prints the
// ones not found. 0 when every class was found, 1 otherwise (or when the file cannot be read).
int CheckScriptClasses(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
    {
        std::fprintf(stderr, "--check-script-classes: cannot read %s\n", path.c_str());
        return 1;
    }
    int unknown = 0;
    int checked = 0;
    for (std::string line; std::getline(in, line);)
    {
        const size_t first = line.find(':');
        const size_t second = first == std::string::npos ? std::string::npos : line.find(':', first + 1);
        if (second == std::string::npos)
            continue;
        ++checked;
        const std::string assembly = line.substr(0, first);
        const std::string nameSpace = line.substr(first + 1, second - first - 1);
        const std::string name = line.substr(second + 1);
        BraskAssembly* opened = brask_domain_assembly_open(brask_domain_get(), assembly.c_str());
        BraskImage* image = opened != nullptr ? brask_assembly_get_image(opened) : nullptr;
        BraskClass* klass = image != nullptr ? brask_class_from_name(image, nameSpace.c_str(), name.c_str()) : nullptr;
        if (klass == nullptr)
            klass = brask_class_from_name(brask_get_corlib(), nameSpace.c_str(), name.c_str());
        if (klass == nullptr)
        {
            std::printf("unknown script class %s\n", line.c_str());
            ++unknown;
        }
    }
    std::printf("script classes checked: %d, unknown: %d\n", checked, unknown);
    return unknown == 0 ? 0 : 1;
}

// The start-up's typing (the nickname box's): TypeThenDone once an editor has the keyboard. A
// route that types for itself takes the keyboard once it has started, so the start-up's text never
// lands in a field the route has opened (an account with a nickname never shows the box).
void TypeOnceAnEditorHasIt(const std::string& text)
{
    if (route::TypesItself() && route::Started())
    {
        std::fprintf(stderr, "the route types for itself: \"%s\" left untyped\n", text.c_str());
        return;
    }
    if (!uikit::TypeText(""))
    {
        uikit::AfterTicks(uikit::TicksFired() + 1, [text] { TypeOnceAnEditorHasIt(text); });
        return;
    }
    route::TypeThenDone(text);
}

// The ticks a page stands before a person taps its link.
constexpr uint64_t kReadingTicks = 60;

// Looks for a shown page with the link `text` every tick; once one has stood kReadingTicks, taps
// the link (the page goes to its address).
void TapLinkOnceShown(const std::string& text, UIWebView* seen, uint64_t seenAt)
{
    UIWebView* page = uikit::ShownPageWithLink(text);
    const uint64_t now = uikit::TicksFired();
    if (page == nullptr || page != seen || now < seenAt + kReadingTicks)
    {
        const uint64_t since = page != nullptr && page == seen ? seenAt : now;
        uikit::AfterTicks(now + 1, [text, page, since] { TapLinkOnceShown(text, page, since); });
        return;
    }
    std::fprintf(stderr, "tapped the link \"%s\" at tick %llu\n", text.c_str(), static_cast<unsigned long long>(now));
    uikit::TapLink(*page, text);
}
// The taps that wait for an object: its name, its points in order, the next one to tap and the
// tick from which it may be tapped (0: the object is not shown).
struct ShownTaps
{
    bool page = false; // NAME is a text of a shown web page, not an object's name
    std::string name;
    std::vector<CGPoint> points;
    size_t next = 0;
    uint64_t dueAt = 0;
};
std::vector<ShownTaps> s_ShownTaps;

bool Shown(const std::string& name)
{
    KestoEngine::GameObject* go = KestoEngine::GameObject::Find(brask::String::New(name.c_str()));
    return go != nullptr && go->get_activeInHierarchy();
}

bool Shown(const ShownTaps& t)
{
    return t.page ? uikit::ShownPageWithText(t.name) != nullptr : Shown(t.name);
}

bool AnyShownTapTarget()
{
    return route::Started() || std::any_of(s_ShownTaps.begin(), s_ShownTaps.end(),
                                           [](const ShownTaps& t) { return t.next < t.points.size() && Shown(t); });
}

// The finger of a tap on a shown object, lifted on the next tick.
bool s_FingerDown = false;
CGPoint s_FingerAt{};

// Every tick: each object's next tap once it has stood kReadingTicks (or since its last tap).
void TapShownObjects()
{
    const uint64_t now = uikit::TicksFired();
    if (s_FingerDown)
    {
        uikit::SendTouches({{0, UITouchPhaseEnded, s_FingerAt}});
        s_FingerDown = false;
    }
    for (ShownTaps& t : s_ShownTaps)
    {
        if (t.next >= t.points.size())
            continue;
        if (!Shown(t))
        {
            t.dueAt = 0;
            continue;
        }
        if (t.dueAt == 0)
            t.dueAt = now + kReadingTicks;
        if (now < t.dueAt)
            continue;
        const CGPoint point = t.points[t.next++];
        std::fprintf(stderr, "tapped %g,%g on \"%s\" at tick %llu\n", point.x, point.y, t.name.c_str(),
                     static_cast<unsigned long long>(now));
        uikit::SendTouches({{0, UITouchPhaseBegan, point}});
        s_FingerDown = true;
        s_FingerAt = point;
        t.dueAt = now + kReadingTicks;
        break;
    }
    uikit::AfterTicks(now + 1, [] { TapShownObjects(); });
}

// The person opens the app again: from the first notification the system shows, else from its
// icon.
void OpenAgain()
{
    const std::vector<UILocalNotification>& shown = UIApplication::sharedApplication()->deliveredLocalNotifications();
    std::fprintf(stderr, "back from the background: the system shows %zu notification(s), badge %ld (tick %llu)\n",
                 shown.size(), UIApplication::sharedApplication()->applicationIconBadgeNumber(),
                 static_cast<unsigned long long>(uikit::TicksFired()));
    if (!shown.empty())
    {
        std::fprintf(stderr, "opened from the notification \"%s\"\n", shown.front().alertBody.c_str());
        uikit::OpenFromLocalNotification(0);
        return;
    }
    uikit::EnterForeground();
}

// Once the object `name` has stood kReadingTicks, the app goes to the background for `seconds`.
void BackgroundOnceShown(const std::string& name, double seconds, uint64_t seenAt)
{
    const uint64_t now = uikit::TicksFired();
    const bool shown = Shown(name);
    if (!shown || seenAt == 0 || now < seenAt + kReadingTicks)
    {
        // The tick it was first seen at (0: not shown).
        const uint64_t since = !shown ? 0 : seenAt != 0 ? seenAt : now;
        uikit::AfterTicks(now + 1, [name, seconds, since] { BackgroundOnceShown(name, seconds, since); });
        return;
    }
    std::fprintf(stderr, "to the background at tick %llu for %g s\n", static_cast<unsigned long long>(now), seconds);
    uikit::EnterBackground();
    const double back = uikit::Now() + seconds;
    // The virtual clock moves on at once: a suspended app does nothing meanwhile, and what falls
    // due (a notification's fire time) comes due on the way.
    uikit::AdvanceClock(seconds);
    uikit::At(back, [] { OpenAgain(); });
}
} // namespace

int main(int argc, char* argv[])
{
    long frames = -1;
    bool virtualClock = false;
    std::string frameDir;
    std::string audioWav;
    struct Tap
    {
        unsigned long tick;
        CGPoint point;
    };
    std::vector<Tap> taps;
    struct Typing
    {
        unsigned long tick;
        std::string text;
    };
    std::vector<Typing> typings, linkTaps, remoteNotifications;
    struct Token
    {
        unsigned long tick;
        std::vector<uint8_t> bytes;
    };
    std::vector<Token> tokens;
    struct Background
    {
        std::string name;
        double seconds;
    };
    std::vector<Background> backgrounds;
    std::vector<route::Step> routeSteps;
    std::string classList;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i)
    {
        if (i > 0 && std::strcmp(argv[i], "--frames") == 0)
        {
            // A count of frames: digits only, nothing else. At least 1: showing the game view
            // presents the first frame as part of start-up.
            char* end = nullptr;
            const char* text = i + 1 < argc ? argv[++i] : "";
            errno = 0;
            frames = std::strtol(text, &end, 10);
            if (*text < '0' || *text > '9' || *end != '\0' || errno == ERANGE || frames < 1)
            {
                std::fprintf(stderr, "--frames needs a number of frames (1 or more), not '%s'\n", text);
                return 2;
            }
        }
        else if (i > 0 && std::strcmp(argv[i], "--frame-dir") == 0 && i + 1 < argc)
            frameDir = argv[++i];
        else if (i > 0 && std::strcmp(argv[i], "--frame-every") == 0)
        {
            char* end = nullptr;
            const char* text = i + 1 < argc ? argv[++i] : "";
            errno = 0;
            const long every = std::strtol(text, &end, 10);
            if (*text < '0' || *text > '9' || *end != '\0' || errno == ERANGE || every < 1)
            {
                std::fprintf(stderr, "--frame-every needs a number of frames (1 or more), not '%s'\n", text);
                return 2;
            }
            uikit::SetFrameOutputEvery(static_cast<uint64_t>(every));
        }
        else if (i > 0 && std::strcmp(argv[i], "--draw-written-only") == 0)
            uikit::SetUnwrittenFramesDrawn(false);
        else if (i > 0 && std::strcmp(argv[i], "--audio-wav") == 0 && i + 1 < argc)
            audioWav = argv[++i];
        else if (i > 0 && std::strcmp(argv[i], "--seed") == 0)
        {
            const char* text = i + 1 < argc ? argv[++i] : "";
            char* end = nullptr;
            errno = 0;
            const unsigned long seed = std::strtoul(text, &end, 10);
            if (*text == '\0' || *text == '-' || *end != '\0' || errno != 0 || seed > 0xFFFFFFFFul)
            {
                std::fprintf(stderr, "--seed needs a whole number from 0 to 4294967295, not '%s'\n", text);
                return 2;
            }
            KestoEngine::FixScriptRandomSeed(static_cast<uint32_t>(seed));
        }
        else if (i > 0 && std::strcmp(argv[i], "--route") == 0)
        {
            std::string error = "no file given";
            if (i + 1 >= argc || !route::Read(argv[++i], routeSteps, error))
            {
                std::fprintf(stderr, "--route needs a route file: %s\n", error.c_str());
                return 2;
            }
        }
        else if (i > 0 && std::strcmp(argv[i], "--screen-dir") == 0 && i + 1 < argc)
            route::SetScreenFolder(argv[++i]);
        else if (i > 0 && std::strcmp(argv[i], "--check-script-classes") == 0 && i + 1 < argc)
            classList = argv[++i];
        else if (i > 0 && std::strcmp(argv[i], "--virtual-clock") == 0)
            virtualClock = true;
        else if (i > 0 && std::strcmp(argv[i], "--gfx-threaded") == 0)
            SetGfxDeviceThreadedRun(true);
        else if (i > 0 && std::strcmp(argv[i], "--metal") == 0)
        {
            uikit::DeviceProfile profile = uikit::GetDeviceProfile();
            profile.frameworks["Metal"] = true;
            uikit::SetDeviceProfile(profile);
        }
        else if (i > 0 && std::strcmp(argv[i], "--tap") == 0)
        {
            const char* text = i + 1 < argc ? argv[++i] : "";
            unsigned long tick = 0;
            double x = 0, y = 0;
            int used = 0;
            if (std::sscanf(text, "%lu:%lf,%lf%n", &tick, &x, &y, &used) != 3 || text[used] != '\0')
            {
                std::fprintf(stderr, "--tap needs TICK:X,Y (a tick count and a point), not '%s'\n", text);
                return 2;
            }
            taps.push_back({tick, CGPoint{x, y}});
        }
        else if (i > 0 && std::strcmp(argv[i], "--device-token") == 0)
        {
            const char* text = i + 1 < argc ? argv[++i] : "";
            char* end = nullptr;
            errno = 0;
            Token token{std::strtoul(text, &end, 10), {}};
            bool good = *text >= '0' && *text <= '9' && *end == ':' && errno != ERANGE;
            const std::string hex = good ? std::string(end + 1) : std::string();
            good = good && !hex.empty() && hex.size() % 2 == 0 &&
                   hex.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
            for (size_t at = 0; good && at < hex.size(); at += 2)
                token.bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(at, 2), nullptr, 16)));
            if (!good)
            {
                std::fprintf(stderr, "--device-token needs TICK:HEX (a tick count and hex digit pairs), not '%s'\n",
                             text);
                return 2;
            }
            tokens.push_back(std::move(token));
        }
        else if (i > 0 && (std::strcmp(argv[i], "--tap-shown") == 0 || std::strcmp(argv[i], "--tap-page") == 0))
        {
            const bool page = std::strcmp(argv[i], "--tap-page") == 0;
            // NAME:X,Y, the name up to the last colon (a name may hold colons).
            const std::string text = i + 1 < argc ? argv[++i] : "";
            const size_t colon = text.rfind(':');
            double x = 0, y = 0;
            int used = 0;
            if (colon == std::string::npos || colon == 0 ||
                std::sscanf(text.c_str() + colon + 1, "%lf,%lf%n", &x, &y, &used) != 2 ||
                text[colon + 1 + static_cast<size_t>(used)] != '\0')
            {
                std::fprintf(stderr, "%s needs %s:X,Y (%s and a point), not '%s'\n",
                             page ? "--tap-page" : "--tap-shown", page ? "TEXT" : "NAME",
                             page ? "a text of the page" : "an object's name", text.c_str());
                return 2;
            }
            const std::string name = text.substr(0, colon);
            auto it = std::find_if(s_ShownTaps.begin(), s_ShownTaps.end(),
                                   [&](const ShownTaps& t) { return t.page == page && t.name == name; });
            if (it == s_ShownTaps.end())
                it = s_ShownTaps.insert(s_ShownTaps.end(), ShownTaps{page, name, {}, 0, 0});
            it->points.push_back(CGPoint{x, y});
        }
        else if (i > 0 && std::strcmp(argv[i], "--background") == 0)
        {
            // NAME:SECONDS, the name up to the last colon.
            const std::string text = i + 1 < argc ? argv[++i] : "";
            const size_t colon = text.rfind(':');
            char* end = nullptr;
            errno = 0;
            const double seconds = colon != std::string::npos ? std::strtod(text.c_str() + colon + 1, &end) : -1;
            if (colon == std::string::npos || colon == 0 || end == text.c_str() + colon + 1 || *end != '\0' ||
                errno == ERANGE || !(seconds >= 0 && seconds <= 1e7))
            {
                std::fprintf(stderr,
                             "--background needs NAME:SECONDS (an object's name and 0 to 1e7 seconds), not '%s'\n",
                             text.c_str());
                return 2;
            }
            backgrounds.push_back({text.substr(0, colon), seconds});
        }
        else if (i > 0 && (std::strcmp(argv[i], "--type") == 0 || std::strcmp(argv[i], "--tap-link") == 0 ||
                           std::strcmp(argv[i], "--remote-notification") == 0))
        {
            const char* option = argv[i];
            const char* text = i + 1 < argc ? argv[++i] : "";
            const char* colon = std::strchr(text, ':');
            char* end = nullptr;
            errno = 0;
            const unsigned long tick = std::strtoul(text, &end, 10);
            if (*text < '0' || *text > '9' || colon == nullptr || end != colon || errno == ERANGE || colon[1] == '\0')
            {
                std::fprintf(stderr, "%s needs TICK:TEXT (a tick count and some text), not '%s'\n", option, text);
                return 2;
            }
            (std::strcmp(option, "--type") == 0       ? typings
             : std::strcmp(option, "--tap-link") == 0 ? linkTaps
                                                      : remoteNotifications)
                .push_back({tick, colon + 1});
        }
        else
            rest.push_back(argv[i]);
    }
    rest.push_back(nullptr);

    // The app's bundle is the folder the player starts in (its "Data" is there); its information
    // dictionary comes from the "Info.json" there, as a device reads the bundle's property list.
    uikit::SetMainBundlePath(std::filesystem::current_path().string());
    if (!virtualClock)
        uikit::UseRealClock();
    if (!frameDir.empty())
        uikit::SetFrameOutputFolder(frameDir);
    if (!audioWav.empty())
        audiokit::Configure(audiokit::Output::Realtime, audioWav.c_str(), audiokit::WavSamples::Pcm16);
    for (const Tap& tap : taps)
    {
        // A tap left out while a shown object waits for its own taps lifts no finger either.
        const CGPoint point = tap.point;
        auto down = std::make_shared<bool>(false);
        uikit::AfterTicks(tap.tick, [point, down] {
            // Nor while something loads: what the load brings in comes within the frame the touch
            // is read in, so a tap pressed then lands on a screen nobody has looked at yet (the
            // lobby's select screen, its first player under the login's guest button).
            PreloadManager* loading = GetPreloadManagerPtr();
            *down = !AnyShownTapTarget() && (loading == nullptr || !loading->IsLoadingOrQueued());
            if (!*down)
                return;
            std::fprintf(stderr, "start-up tap at %g,%g, tick %llu\n", point.x, point.y,
                         static_cast<unsigned long long>(uikit::TicksFired()));
            uikit::SendTouches({{0, UITouchPhaseBegan, point}});
        });
        uikit::AfterTicks(tap.tick + 1, [point, down] {
            if (*down)
                uikit::SendTouches({{0, UITouchPhaseEnded, point}});
        });
    }
    if (!s_ShownTaps.empty())
        uikit::AfterTicks(kReadingTicks, [] { TapShownObjects(); });
    if (!routeSteps.empty())
        route::Follow(std::move(routeSteps), kReadingTicks);
    for (const Typing& typing : typings)
        uikit::AfterTicks(typing.tick, [text = typing.text] { TypeOnceAnEditorHasIt(text); });
    for (const Typing& link : linkTaps)
        uikit::AfterTicks(link.tick, [text = link.text] { TapLinkOnceShown(text, nullptr, 0); });
    for (const Typing& remote : remoteNotifications)
        uikit::AfterTicks(remote.tick, [json = remote.text] {
            if (uikit::ReceiveRemoteNotificationPayload(json))
                std::fprintf(stderr, "remote notification handled, application badge %ld (tick %llu)\n",
                             UIApplication::sharedApplication()->applicationIconBadgeNumber(),
                             static_cast<unsigned long long>(uikit::TicksFired()));
        });
    for (const Token& token : tokens)
        uikit::AfterTicks(token.tick, [bytes = token.bytes] { uikit::RegisterRemoteNotificationsSucceeded(bytes); });
    for (const Background& background : backgrounds)
        uikit::AfterTicks(kReadingTicks, [background] { BackgroundOnceShown(background.name, background.seconds, 0); });
    if (frames >= 0)
        uikit::AfterPresentedFrames(static_cast<uint64_t>(frames), [] { uikit::Terminate(); });
    // The game's start-up scenes find their script classes, and scene changes pass through the
    // "loading" scene; a build of the toolkit's examples finds theirs.
    KestoSetGamePrepare(&PrepareGame);
    if (!classList.empty())
    {
        const int code =
            KestoPlayerPrepare(static_cast<int>(rest.size()) - 1, rest.data()) ? CheckScriptClasses(classList) : 1;
        // The preparation started the driver's set-up thread: an exit under it runs the driver's
        // static destructors while it still loads, which hangs the process.
        uikit::WaitForEGLSetUp();
        return code;
    }
    const int code = KestoPlayerMain(static_cast<int>(rest.size()) - 1, rest.data());
    return code == 0 && route::Failed() ? 1 : code;
}
