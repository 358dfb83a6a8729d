#include "Classes/RouteTaps.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "Classes/KestoView.h"
#include "game/core/RoadLog.h"
#include "game/ui-widgets/effects/NumberCounters.h" // the count-ups a shot waits for
#include "game/ui-widgets/effects/ProgressBars.h"   // and the bars sliding to their goal
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/rendering/Camera.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/EAGL.h"      // TotalPresentedFrames
#include "stand-ins/uikit/FrameFile.h" // WriteFrameFile
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/TextInput.h" // TapBarButtonItem
#include "zunda/TouchReach.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UITweener.h"
#include "zunda/UICamera.h"
#include "tools/screencheck/ScreenCheck.h"
#include "zunda/ZundaTools.h"

namespace route
{
namespace
{
// A person looks at the screen every half second (the display link's 60 ticks a second).
constexpr unsigned long kLookTicks = 30;
// After this many looks at one step (20 s) the route says what it waits for and what could be
// tapped instead, once: the help a route's writer needs when a name is wrong.
constexpr int kLooksBeforeHelp = 40;
// The most buttons that help names.
constexpr uintptr_t kButtonsNamed = 40;

// The ticks a person looks at the typed text before tapping Done.
constexpr uint64_t kCheckingTicks = 30;

// Inside a section, the looks at one step (45 s) after which the section is given up.
constexpr int kLooksBeforeGivingUp = 90;
// A shot waits, after its second look at its screen, until no tween of the scene has moved for
// this many ticks (a popup's scale-in, a page's slide, a panel sliding in come to rest) ...
constexpr int kStillTicks = 10;
// ... for at most this many (3 s): a screen whose tweens never rest is pictured as it stands.
constexpr int kMostSettlingTicks = 180;
// The most moving tweens a shot that gave up waiting names.
constexpr size_t kTweensNamed = 8;
// The longest name of a shot (its file's name is that and its number).
constexpr size_t kLongestShotName = 40;

// Where the shots' pictures go ("": nowhere).
std::string s_ScreenFolder;

using KestoEngine::GameObject;
using KestoEngine::Transform;

// The length of the UTF-8 sequence that starts with `lead` (a stray byte counts as one).
size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

void TypeFrom(const std::string& text, size_t from, std::function<void()> done)
{
    const size_t length =
        text.empty() ? 0 : std::min(SequenceLength(static_cast<unsigned char>(text[from])), text.size() - from);
    if (!uikit::TypeText(text.substr(from, length)))
    {
        uikit::AfterTicks(uikit::TicksFired() + 1, [text, from, done] { TypeFrom(text, from, done); });
        return;
    }
    if (from + length < text.size())
    {
        const size_t next = from + length;
        uikit::AfterTicks(uikit::TicksFired() + 1, [text, next, done] { TypeFrom(text, next, done); });
        return;
    }
    std::fprintf(stderr, "typed \"%s\" at tick %llu\n", text.c_str(),
                 static_cast<unsigned long long>(uikit::TicksFired()));
    uikit::AfterTicks(uikit::TicksFired() + kCheckingTicks, [done] {
        if (!uikit::TapBarButtonItem(UIBarButtonSystemItemDone))
            std::fprintf(stderr, "the keyboard had no Done button to tap\n");
        if (done)
            done();
    });
}

std::string Name(GameObject* go)
{
    return go->get_name()->ToUTF8();
}

// "Parent/Child/Button" of a button's object.
std::string Path(GameObject* go)
{
    std::string path = Name(go);
    for (brask::Ref<Transform> up = brask::Ref<Transform>(go->get_transform())->get_parent(); up != nullptr;
         up = up->get_parent())
        path = Name(brask::Ref<GameObject>(up->get_gameObject()).Get()) + "/" + path;
    return path;
}

bool ScreenPoint(KestoEngine::Collider* collider, CGPoint& point);

// The shown objects a tap would reach: those with an enabled collider at whose middle a touch meets
// them first (not under another piece, not off the screen), by path.
std::string ShownButtons()
{
    std::string text;
    brask::Array<brask::Ref<KestoEngine::Collider>>* colliders = zunda::ZundaTools::FindActive<KestoEngine::Collider>();
    const uintptr_t count = colliders != nullptr ? colliders->Length() : 0;
    uintptr_t named = 0;
    for (uintptr_t i = 0; i < count && named < kButtonsNamed; ++i)
    {
        KestoEngine::Collider* collider = (*colliders)[i].Get();
        CGPoint point{};
        if (collider == nullptr || !collider->get_enabled() || !ScreenPoint(collider, point))
            continue;
        text += (text.empty() ? "" : ", ") + Path(brask::Ref<GameObject>(collider->get_gameObject()).Get());
        ++named;
    }
    return text.empty() ? "none" : text;
}

GameObject* ShownObject(const std::string& name)
{
    GameObject* go = GameObject::Find(brask::String::New(name.c_str()));
    return go != nullptr && go->get_activeInHierarchy() ? go : nullptr;
}

// A button that a tap would work: its collider enabled and, when it sends a message, the message
// named (a disabled button of the match's command panel is drawn and sends nothing).
bool Live(GameObject* go, KestoEngine::Collider*& collider)
{
    collider = go->GetComponent<KestoEngine::Collider>();
    if (collider == nullptr || !collider->get_enabled())
        return false;
    zunda::UIButtonMessage* message = go->GetComponent<zunda::UIButtonMessage>();
    return message == nullptr ||
           (message->get_enabled() && message->functionName != nullptr && message->functionName->Length() > 0);
}

// The first live button at or under `at`, depth first, among active objects.
KestoEngine::Collider* LiveUnder(Transform* at)
{
    brask::Ref<GameObject> go = at->get_gameObject();
    if (!go->get_activeInHierarchy())
        return nullptr;
    if (KestoEngine::Collider* collider = nullptr; Live(go.Get(), collider))
        return collider;
    for (int32_t i = 0; i < at->get_childCount(); ++i)
        if (KestoEngine::Collider* found = LiveUnder(at->GetChild(i)))
            return found;
    return nullptr;
}

// The button of the first active object named `name` at or under `at`, depth first, that has one:
// its own collider or the first live one under it.
KestoEngine::Collider* ShownButton(Transform* at, const std::string& name)
{
    brask::Ref<GameObject> go = at->get_gameObject();
    if (!go->get_activeInHierarchy())
        return nullptr;
    if (Name(go.Get()) == name)
        if (KestoEngine::Collider* collider = LiveUnder(at))
            return collider;
    for (int32_t i = 0; i < at->get_childCount(); ++i)
        if (KestoEngine::Collider* found = ShownButton(at->GetChild(i), name))
            return found;
    return nullptr;
}

// Whether an active object named `name` stands at or under `at`, depth first.
bool ShownUnder(Transform* at, const std::string& name)
{
    brask::Ref<GameObject> go = at->get_gameObject();
    if (!go->get_activeInHierarchy())
        return false;
    if (Name(go.Get()) == name)
        return true;
    for (int32_t i = 0; i < at->get_childCount(); ++i)
        if (ShownUnder(at->GetChild(i), name))
            return true;
    return false;
}

// Whether a touch at `point` of the window reaches the game view: a platform view over it (the
// terms page, a web page, a dialog) takes the touch instead, and the game never hears of it.
bool ReachesGameView(CGPoint point)
{
    return dynamic_cast<KestoView*>(uikit::ViewAtPoint(point)) != nullptr;
}

// The point of the game view (points, origin top left) at the middle of `collider` as the camera
// that draws its layer sees it; false when no camera draws it, or a touch there would not reach it.
bool ScreenPoint(KestoEngine::Collider* collider, CGPoint& point)
{
    brask::Ref<GameObject> go = collider->get_gameObject();
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(go->get_layer());
    if (camera == nullptr)
        return false;
    const KestoEngine::Vector3 s = camera->WorldToScreenPoint(collider->get_bounds().center());
    if (!zunda::TouchReaches(collider, KestoEngine::Vector3(s.x, s.y, 0.0f)))
        return false;
    const double scale = uikit::GetDeviceProfile().screen.scale;
    point = CGPoint{s.x / scale, (camera->get_pixelHeight() - s.y) / scale};
    return ReachesGameView(point);
}

struct Walk
{
    std::vector<Step> steps;
    size_t next = 0;
    // The choice (0 for a plain step) whose button was seen at the last look, -1 for none: a second
    // look at the same choice taps it.
    int seen = -1;
    bool started = false;
    // The looks at the current step, or since the stretch's last tap, so far.
    int looks = 0;
    // The stretch's choices tapped so far (those marked once are not offered again).
    std::vector<bool> tapped;
    // Of each repeat (by the index of its until), the rounds begun so far.
    std::vector<int> rounds;
    // The section being followed ("" before the route's first section: no step there is given up).
    std::string section;
    // Whether a section was given up, and whether the route's end has ended the run.
    bool failed = false;
    bool ended = false;
};
std::shared_ptr<Walk> s_Walk;

std::string StepText(const Walk& walk)
{
    return "step " + std::to_string(walk.next + 1) + "/" + std::to_string(walk.steps.size());
}

void Look();

void LookAgain(unsigned long now)
{
    uikit::AfterTicks(now + kLookTicks, [] { Look(); });
}

void NextStep(Walk& walk)
{
    ++walk.next;
    walk.seen = -1;
    walk.looks = 0;
    walk.tapped.clear();
}

// What `step` waits for, for the route's messages.
std::string Awaited(const Step& step)
{
    if (step.button == "during")
        return "a button of the stretch or " + step.screen;
    if (step.button == "type")
        return "a text field with the keyboard to type \"" + step.screen + "\" in";
    if (step.button == "shot")
        return "the screen " + step.screen + " of the shot " + step.shot;
    if (step.button == "-" || step.button == "quit")
        return step.screen;
    if (step.button == "until")
        return "the screen " + step.screen + " of a repeat until " + step.object;
    return step.button + " on " + step.screen;
}

// Gives the section up at its current step: says what never came (`what`, by default what the step
// waits for) within `within` (by default the wait's 45 s) and which shots go untaken, and goes on at
// the next section's start; with none after it, the run ends.
void GiveUpSection(Walk& walk, const std::string& what = "", const std::string& within = "")
{
    walk.failed = true;
    game::RoadLine("route",
                   "section " + walk.section + ": " + (what.empty() ? Awaited(walk.steps[walk.next]) : what) +
                       " not reached within " +
                       (within.empty() ? std::to_string(kLooksBeforeGivingUp * kLookTicks / 60) + " s" : within) +
                       " (" + StepText(walk) + "), on to the next section");
    size_t at = walk.next;
    for (; at < walk.steps.size() && walk.steps[at].button != "section"; ++at)
        if (walk.steps[at].button == "shot")
            game::RoadLine("route",
                           "shot " + walk.steps[at].shot + " not taken (section " + walk.section + " given up)");
    walk.next = at - 1;
    NextStep(walk);
}

// The route's end, with the frames presented so far (a run's frames per wall second come from it).
std::string EndText()
{
    return "the route's end (tick " + std::to_string(uikit::TicksFired()) + ", " +
           std::to_string(uikit::TotalPresentedFrames()) + " frames presented)";
}

// Seconds of the machine's monotonic clock (the one every process shares): a shot's moment beside
// the servers' request times.
double MonotonicSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Whether `tween` moves what it drives at its next update: enabled on a shown object, played once
// (a looping or bouncing one never comes to rest: a blink, a glow) and past its delay (a notice
// that waits to fade out stands still meanwhile).
bool Moving(zunda::UITweener* tween)
{
    if (!brask::IsAlive(tween) || !tween->get_enabled() ||
        !brask::Ref<GameObject>(tween->get_gameObject())->get_activeInHierarchy() ||
        tween->style != zunda::UITweener::Style::Once)
        return false;
    if (!tween->mStarted)
        return tween->delay <= 0.0f;
    const float time = tween->ignoreTimeScale ? tween->get_realTime() : KestoEngine::Time::get_time();
    return time >= tween->mStartTime;
}

// The paths of the scene's tweens that are moving (see Moving), at most `most` of them; `count`
// the number of them all.
std::vector<std::string> MovingTweens(size_t most, size_t& count)
{
    std::vector<std::string> paths;
    count = 0;
    brask::Ref<brask::Array<brask::Ref<zunda::UITweener>>> tweens = zunda::ZundaTools::FindActive<zunda::UITweener>();
    for (uintptr_t i = 0; tweens != nullptr && i < tweens->Length(); ++i)
    {
        zunda::UITweener* tween = (*tweens)[i].Get();
        if (!Moving(tween))
            continue;
        if (++count <= most)
            paths.push_back(Path(brask::Ref<GameObject>(tween->get_gameObject()).Get()));
    }
    return paths;
}

// The same for the numbers still counting up or down to their goal and the bars still sliding
// to theirs (a clear screen's gains and its experience bar, a top bar's gold): each goes once it
// has reached its goal, or rests disabled.
template <class Counter> void AddCounting(std::vector<std::string>& paths, size_t most, size_t& count)
{
    brask::Ref<brask::Array<brask::Ref<Counter>>> counters = zunda::ZundaTools::FindActive<Counter>();
    for (uintptr_t i = 0; counters != nullptr && i < counters->Length(); ++i)
    {
        Counter* counter = (*counters)[i].Get();
        if (!brask::IsAlive(counter) || !counter->get_enabled())
            continue;
        if (++count <= most)
            paths.push_back(Path(brask::Ref<GameObject>(counter->get_gameObject()).Get()));
    }
}

// What moves on the screen: its tweens, its counting numbers and its sliding bars.
std::vector<std::string> MovingParts(size_t most, size_t& count)
{
    std::vector<std::string> paths = MovingTweens(most, count);
    AddCounting<game::CIncreaseNum>(paths, most, count);
    AddCounting<game::CDecreaseNum>(paths, most, count);
    AddCounting<game::CGraduallyIncreaseNum>(paths, most, count);
    AddCounting<game::CGraduallyDecreaseNum>(paths, most, count);
    AddCounting<game::CSmoothIncreaseUISlider>(paths, most, count);
    AddCounting<game::CSmoothDecreaseUISlider>(paths, most, count);
    return paths;
}

void TakeShot(Walk& walk, int waited);

// The shot at the walk's step waits for its screen to stand still: `waited` ticks so far, the last
// `still` of them without a moving tween.
void Settle(int waited, int still)
{
    Walk& walk = *s_Walk;
    size_t count = 0;
    const std::vector<std::string> moving = MovingParts(kTweensNamed, count);
    still = count == 0 ? still + 1 : 0;
    if (still < kStillTicks && waited < kMostSettlingTicks)
    {
        uikit::AfterTicks(uikit::TicksFired() + 1, [waited, still] { Settle(waited + 1, still); });
        return;
    }
    if (still < kStillTicks)
    {
        std::string names;
        for (const std::string& path : moving)
            names += (names.empty() ? "" : ", ") + path;
        game::RoadLine("route", "shot " + walk.steps[walk.next].shot + ": " + std::to_string(count) +
                                    " tween(s) still moving after " + std::to_string(waited) +
                                    " ticks, pictured as it stands (" + names + (count > moving.size() ? ", …" : "") +
                                    ")");
    }
    TakeShot(walk, waited);
}

// The shot at the walk's step, its screen at rest (`waited` ticks after its second look): the next
// frame drawn and written; once it has been presented, the check over the scene as it drew it,
// then the next step.
void TakeShot(Walk& walk, int waited)
{
    const Step& step = walk.steps[walk.next];
    const uint64_t frame = uikit::TotalPresentedFrames() + 1;
    std::string file;
    if (!s_ScreenFolder.empty())
    {
        file = s_ScreenFolder + "/" + ShotFileName(step);
        uikit::WriteFrameFile(frame, file);
    }
    uikit::AfterPresentedFrames(frame, [file, waited] {
        Walk& shooting = *s_Walk;
        const Step& shot = shooting.steps[shooting.next];
        const std::vector<screencheck::Finding> findings = screencheck::CheckScreen(shot.shot);
        for (const screencheck::Finding& finding : findings)
            game::RoadLine("route", "finding on " + finding.screen + ": " + finding.path + " breaks \"" + finding.rule +
                                        "\"" + (finding.detail.empty() ? "" : ": " + finding.detail));
        char moment[128];
        std::snprintf(moment, sizeof moment, "%zu finding(s) (%s, tick %llu, still after %d ticks, monotonic %.6f)",
                      findings.size(), StepText(shooting).c_str(), static_cast<unsigned long long>(uikit::TicksFired()),
                      waited, MonotonicSeconds());
        game::RoadLine("route", "shot " + shot.shot + " of " + shot.screen + " taken" +
                                    (file.empty() ? std::string(", no screen folder") : ": " + ShotFileName(shot)) +
                                    ", " + moment);
        NextStep(shooting);
        LookAgain(uikit::TicksFired());
    });
}

// The first of `choices` whose screen stands with its button under it, and that button's point;
// -1 when none does. A choice tapped once in `tapped` that is marked once is passed over.
// `inSight` tells whether any choice's button is shown, even where no touch reaches it yet (a
// platform page over it).
int Offered(const std::vector<Step>& choices, const std::vector<bool>& tapped, CGPoint& point, bool& inSight)
{
    inSight = false;
    for (size_t i = 0; i < choices.size(); ++i)
    {
        if (choices[i].once && i < tapped.size() && tapped[i])
            continue;
        GameObject* screen = ShownObject(choices[i].screen);
        if (screen == nullptr)
            continue;
        KestoEngine::Collider* button =
            ShownButton(brask::Ref<Transform>(screen->get_transform()).Get(), choices[i].button);
        if (button == nullptr)
            continue;
        inSight = true;
        if (ScreenPoint(button, point))
            return static_cast<int>(i);
    }
    return -1;
}

// Whether a look now would start the route (see Look): the screen of its next step stands, or of a
// stretch a choice's button is in sight. A type step starts it only once it types.
bool StartsNow(const Walk& walk)
{
    size_t at = walk.next;
    while (at < walk.steps.size() && walk.steps[at].button == "section")
        ++at;
    if (at >= walk.steps.size())
        return false;
    const Step& step = walk.steps[at];
    if (step.button == "type")
        return false;
    if (step.button != "during")
        return ShownObject(step.screen) != nullptr;
    CGPoint point{};
    bool inSight = false;
    Offered(step.choices, walk.tapped, point, inSight);
    return inSight;
}

// Whether `screen` (the step's, null when it does not stand) has stood at this look and the one
// before it; if not, the next look is asked for.
bool StoodTwoLooks(Walk& walk, GameObject* screen, unsigned long now)
{
    if (screen == nullptr)
    {
        walk.seen = -1;
        LookAgain(now);
        return false;
    }
    walk.started = true;
    if (walk.seen != 0)
    {
        walk.seen = 0;
        LookAgain(now);
        return false;
    }
    return true;
}

void Look()
{
    Walk& walk = *s_Walk;
    const unsigned long now = uikit::TicksFired();
    if (walk.next >= walk.steps.size())
    {
        // A route of sections ends the run once its last one is done (or given up): a part of a
        // tour need not end on a quit of its own.
        if (!walk.section.empty() && !walk.ended)
        {
            walk.ended = true;
            game::RoadLine("route", EndText());
            uikit::Terminate();
        }
        return;
    }
    const Step& step = walk.steps[walk.next];
    const bool stretch = step.button == "during";
    if (step.button == "section")
    {
        walk.section = step.screen;
        game::RoadLine("route", "section " + step.screen + " (" + StepText(walk) + ")");
        NextStep(walk);
        Look();
        return;
    }
    // A step of a section that has waited its time gives the section up; before the route has
    // started (the start-up's downloads and login, however long they take) nothing is given up.
    auto givenUp = [&walk, now] {
        if (walk.section.empty() || !walk.started || walk.looks < kLooksBeforeGivingUp)
            return false;
        GiveUpSection(walk);
        LookAgain(now);
        return true;
    };
    if (step.button == "type")
    {
        // The text goes to the field that has the keyboard (an empty text types nothing: it only
        // asks whether one has it).
        if (!uikit::TypeText(""))
        {
            if (++walk.looks == kLooksBeforeHelp)
                game::RoadLine("route", "still waiting for a text field with the keyboard to type \"" + step.screen +
                                            "\" in (" + StepText(walk) + "); shown buttons: " + ShownButtons());
            if (givenUp())
                return;
            LookAgain(now);
            return;
        }
        walk.started = true;
        game::RoadLine("route", "typing \"" + step.screen + "\" (" + StepText(walk) + ")");
        TypeFrom(step.screen, 0, [] {
            Walk& typed = *s_Walk;
            game::RoadLine("route",
                           "typed \"" + typed.steps[typed.next].screen + "\", Done tapped (" + StepText(typed) + ")");
            NextStep(typed);
            LookAgain(uikit::TicksFired());
        });
        return;
    }
    if (++walk.looks == kLooksBeforeHelp)
        game::RoadLine("route", "still waiting for " + Awaited(step) + " (" + StepText(walk) +
                                    "); shown buttons: " + ShownButtons());
    if (givenUp())
        return;
    GameObject* screen = ShownObject(step.screen);
    if (step.button == "again")
    {
        // Back to the repeat's check, which starts the next round or ends the rounds.
        walk.next = step.partner - 1;
        NextStep(walk);
        LookAgain(now);
        return;
    }
    if (step.button == "until")
    {
        // Checked once the screen has stood at two looks (a lobby that has just come in shows its
        // controls as the account's level left them only once it has set them up).
        if (!StoodTwoLooks(walk, screen, now))
            return;
        int& rounds = walk.rounds[walk.next];
        const std::string what = step.object + " under " + step.screen;
        if (ShownUnder(brask::Ref<Transform>(screen->get_transform()).Get(), step.object))
        {
            game::RoadLine("route", what + " stands after " + std::to_string(rounds) + " round(s), the repeat's end (" +
                                        StepText(walk) + ")");
            rounds = 0;
            walk.next = step.partner;
            NextStep(walk);
        }
        else if (rounds >= step.most)
        {
            rounds = 0;
            GiveUpSection(walk, what, std::to_string(step.most) + " round(s)");
        }
        else
        {
            ++rounds;
            game::RoadLine("route", what + " not yet shown: round " + std::to_string(rounds) + " of at most " +
                                        std::to_string(step.most) + " (" + StepText(walk) + ")");
            NextStep(walk);
        }
        LookAgain(now);
        return;
    }
    if (step.button == "shot")
    {
        // Seen at one look, taken at the next while it still stands.
        if (!StoodTwoLooks(walk, screen, now))
            return;
        Settle(0, 0);
        return;
    }
    if (stretch && screen != nullptr)
    {
        game::RoadLine("route", step.screen + " reached, the stretch's end (" + StepText(walk) + ")");
        NextStep(walk);
        LookAgain(now);
        return;
    }
    if (!stretch)
    {
        if (screen == nullptr)
        {
            walk.seen = -1;
            LookAgain(now);
            return;
        }
        walk.started = true;
        if (step.button == "-" || step.button == "quit")
        {
            game::RoadLine("route", step.screen + " reached (" + StepText(walk) + ")");
            NextStep(walk);
            if (step.button == "quit")
            {
                game::RoadLine("route", EndText());
                uikit::Terminate();
                return;
            }
            LookAgain(now);
            return;
        }
    }
    const std::vector<Step> plain{step};
    const std::vector<Step>& choices = stretch ? step.choices : plain;
    CGPoint point{};
    bool inSight = false;
    const int offered = Offered(choices, walk.tapped, point, inSight);
    // A button in sight starts the route: from then on the start-up's own taps stay away, so none
    // of them lands beside (or, on the same tick, instead of) the route's first tap. A button under
    // a platform page counts too: once the page goes, the route taps it, not a start-up tap.
    if (inSight)
        walk.started = true;
    if (offered < 0 || offered != walk.seen)
    {
        // None, or one that has just come: a person taps it at the next look, once it has stood
        // (and moved in).
        walk.seen = offered;
        LookAgain(now);
        return;
    }
    const Step& choice = choices[static_cast<size_t>(offered)];
    // The display link's tick names the frame the tap came after (one frame a tick).
    char at[80];
    std::snprintf(at, sizeof at, " at %.0f,%.0f, tick %lu", point.x, point.y, now);
    game::RoadLine("route", choice.button + " on " + choice.screen + " tapped" + at + " (" + StepText(walk) + ")");
    uikit::SendTouches({{0, UITouchPhaseBegan, point}});
    uikit::AfterTicks(now + 1, [point] { uikit::SendTouches({{0, UITouchPhaseEnded, point}}); });
    if (stretch)
    {
        walk.seen = -1;
        walk.looks = 0;
        walk.tapped.resize(choices.size());
        walk.tapped[static_cast<size_t>(offered)] = true;
    }
    else
        NextStep(walk);
    LookAgain(now);
}
} // namespace

bool Parse(const std::string& text, const std::string& name, std::vector<Step>& steps, std::string& error)
{
    steps.clear();
    std::istringstream in(text);
    int number = 0;
    // The stretch being read, as an index into `steps`; kNone outside one.
    constexpr size_t kNone = static_cast<size_t>(-1);
    size_t stretch = kNone;
    // The repeat being read (the index of its until); kNone outside one.
    size_t repeat = kNone;
    int shots = 0;
    auto fail = [&](const std::string& what) {
        error = name + " line " + std::to_string(number) + ": " + what;
        return false;
    };
    for (std::string line; std::getline(in, line);)
    {
        ++number;
        if (const size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;)
            fields.push_back(word);
        if (fields.empty())
            continue;
        if (fields[0] == "until" || (fields.size() == 1 && fields[0] == "again"))
        {
            if (stretch != kNone)
                return fail("a repeat's " + fields[0] + " inside a stretch");
            if (!steps.empty() && steps.back().button == "quit")
                return fail("a step after the route's quit");
            if (fields[0] == "again")
            {
                if (repeat == kNone)
                    return fail("an again outside a repeat");
                if (steps.size() == repeat + 1)
                    return fail("a repeat without a step to repeat");
                steps[repeat].partner = steps.size();
                Step again{steps[repeat].screen, "again", number, false, {}};
                again.partner = repeat;
                steps.push_back(std::move(again));
                repeat = kNone;
                continue;
            }
            if (repeat != kNone)
                return fail("a repeat inside a repeat");
            int most = 0;
            if (fields.size() == 4 && fields[3].size() <= 2 &&
                fields[3].find_first_not_of("0123456789") == std::string::npos)
                most = std::stoi(fields[3]);
            if (fields.size() != 4 || most < 1)
                return fail("a repeat's line is \"until SCREEN OBJECT N\" (N rounds at most, 1 to 99), not \"" + line +
                            "\"");
            Step until{fields[1], "until", number, false, {}};
            until.object = fields[2];
            until.most = most;
            repeat = steps.size();
            steps.push_back(std::move(until));
            continue;
        }
        if (fields[0] == "shot" || fields[0] == "section")
        {
            if (stretch != kNone)
                return fail("a " + fields[0] + " step inside a stretch");
            // A round's steps are taken once a round: a picture (its name once a route) or a
            // section's start cannot stand among them.
            if (repeat != kNone)
                return fail("a " + fields[0] + " step inside a repeat");
            if (!steps.empty() && steps.back().button == "quit")
                return fail("a step after the route's quit");
            if (fields[0] == "section")
            {
                if (fields.size() != 2)
                    return fail("a section's line is \"section NAME\", not \"" + line + "\"");
                steps.push_back({fields[1], "section", number, false, {}});
                continue;
            }
            if (fields.size() != 3)
                return fail("a shot's line is \"shot NAME SCREEN\", not \"" + line + "\"");
            const std::string& shot = fields[1];
            if (shot.empty() || shot.size() > kLongestShotName || shot[0] == '-' ||
                shot.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") != std::string::npos)
                return fail("a shot's name is at most " + std::to_string(kLongestShotName) +
                            " lower-case letters, digits and '-' (not first), not \"" + shot + "\"");
            if (std::any_of(steps.begin(), steps.end(),
                            [&](const Step& taken) { return taken.button == "shot" && taken.shot == shot; }))
                return fail("a second shot named " + shot);
            Step step{fields[2], "shot", number, false, {}};
            step.shot = shot;
            step.number = ++shots;
            steps.push_back(std::move(step));
            continue;
        }
        if (fields[0] == "type")
        {
            // The text is the rest of the line, its inner spaces kept.
            const size_t start = line.find_first_not_of(" \t", line.find("type") + 4);
            const size_t last = line.find_last_not_of(" \t\r");
            if (fields.size() < 2 || start == std::string::npos)
                return fail("a type step names the text to type");
            if (stretch != kNone)
                return fail("a type step inside a stretch");
            if (!steps.empty() && steps.back().button == "quit")
                return fail("a step after the route's quit");
            steps.push_back({line.substr(start, last + 1 - start), "type", number, false, {}});
            continue;
        }
        if (fields.size() == 1 && fields[0] == "end")
        {
            if (stretch == kNone)
                return fail("an end outside a stretch");
            if (steps[stretch].choices.empty())
                return fail("a stretch without a button to tap");
            stretch = kNone;
            continue;
        }
        const bool once = stretch != kNone && fields.size() == 3 && fields[2] == "once";
        if (once)
            fields.pop_back();
        if (fields.size() != 2)
            return fail("a step is a screen's name and a button's name (or - or quit), not \"" + line + "\"");
        if (!steps.empty() && steps.back().button == "quit")
            return fail("a step after the route's quit");
        if (fields[1] == "type")
            return fail("\"type\" begins a type step's line (type TEXT), it is no button");
        if (stretch != kNone)
        {
            if (fields[0] == "during")
                return fail("a stretch inside a stretch");
            if (fields[1] == "-" || fields[1] == "quit")
                return fail("a stretch's line names a button to tap, not " + fields[1]);
            steps[stretch].choices.push_back({fields[0], fields[1], number, once, {}});
            continue;
        }
        if (fields[1] == "during")
            return fail("\"during\" begins a stretch's line (during SCREEN), it is no button");
        if (fields[1] == "quit" && repeat != kNone)
            return fail("a quit inside a repeat");
        if (fields[0] == "during")
        {
            stretch = steps.size();
            steps.push_back({fields[1], "during", number, false, {}});
            continue;
        }
        steps.push_back({fields[0], fields[1], number, false, {}});
    }
    if (stretch != kNone)
    {
        error = name + " line " + std::to_string(steps[stretch].line) + ": a stretch without its end";
        return false;
    }
    if (repeat != kNone)
    {
        error = name + " line " + std::to_string(steps[repeat].line) + ": a repeat without its again";
        return false;
    }
    if (steps.empty())
    {
        error = name + ": the route has no step";
        return false;
    }
    return true;
}

bool Read(const std::string& path, std::vector<Step>& steps, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = path + ": the route cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, steps, error);
}

void Follow(std::vector<Step> steps, unsigned long fromTick)
{
    s_Walk = std::make_shared<Walk>();
    s_Walk->steps = std::move(steps);
    s_Walk->rounds.assign(s_Walk->steps.size(), 0);
    uikit::AfterTicks(fromTick, [] { Look(); });
}

void TypeThenDone(const std::string& text, std::function<void()> done)
{
    TypeFrom(text, 0, std::move(done));
}

void SetScreenFolder(const std::string& folder)
{
    std::error_code error;
    if (!folder.empty())
        std::filesystem::create_directories(folder, error);
    s_ScreenFolder = folder;
}

std::string ShotFileName(const Step& shot)
{
    char number[16];
    std::snprintf(number, sizeof number, "%02d-", shot.number);
    return number + shot.shot + ".png";
}

bool Failed()
{
    return s_Walk != nullptr && s_Walk->failed;
}

bool TypesItself()
{
    return s_Walk != nullptr && std::any_of(s_Walk->steps.begin(), s_Walk->steps.end(),
                                            [](const Step& step) { return step.button == "type"; });
}

bool Started()
{
    if (s_Walk == nullptr)
        return false;
    // Asked between the route's looks too (by the start-up's taps, which come on their own ticks):
    // a step that would start the route at a look now starts it now, so no start-up tap lands on
    // a screen that came since the last look (the select screen's first player, picked by a blind
    // tap before the route could tap its own choice).
    if (!s_Walk->started && StartsNow(*s_Walk))
    {
        s_Walk->started = true;
        game::RoadLine("route", "the route's first screen stands (" + StepText(*s_Walk) + "), before its look");
    }
    return s_Walk->started;
}
} // namespace route
