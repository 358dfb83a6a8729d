// Test-only script classes of the input acceptance, run by the real player: a behaviour that
// records the touches its Update sees, the engine-namespace script classes whose static callbacks
// the player calls for advertisement events, recording each call, and a recorder in front of the
// player loop's call of the scripts' mouse events.
#include "tests/Acceptance/InputScripts.h"

#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/input/Input.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace accept
{
// Gathers what the scripts see and what the engine calls into two lists that live as long as the
// process, each entry stamped with the pass it happened in. Touches come from a behaviour's
// Update; the other entries come from static callbacks and from a function placed in front of the
// player loop's mouse-event slot. The script classes have to be registered before
// AddInputRecorders, which finds the behaviour and its callback by name. The accessors return
// references, so a test can read or empty the lists between steps.
std::vector<SeenTouch>& SeenTouches()
{
    static std::vector<SeenTouch> seen;
    return seen;
}

std::vector<ScriptCall>& ScriptCalls()
{
    static std::vector<ScriptCall> calls;
    return calls;
}

// The pass number is read at the moment of the call, so entries stand in call order and several
// can share one pass.
void Call(const std::string& call)
{
    ScriptCalls().push_back({PassCount(), call});
}
} // namespace accept

namespace KestoEngine
{
class ADBannerView : public brask::Object
{
    BRASK_CLASS(ADBannerView, brask::Object)
public:
    static void FireBannerWasClicked() { accept::Call("FireBannerWasClicked"); }
    static void FireBannerWasLoaded() { accept::Call("FireBannerWasLoaded"); }
};
void ADBannerView::Register(brask::ClassBuilder<ADBannerView>& c)
{
    // These strings, not the C++ identifiers, are what a lookup by name matches, so they must stay
    // equal to the names the player asks for.
    c.Name("KestoEngine", "ADBannerView", brask::kEngineImage)
        .Method("FireBannerWasClicked", &ADBannerView::FireBannerWasClicked, BRASK_METHOD_STATIC)
        .Method("FireBannerWasLoaded", &ADBannerView::FireBannerWasLoaded, BRASK_METHOD_STATIC);
}

class ADInterstitialAd : public brask::Object
{
    BRASK_CLASS(ADInterstitialAd, brask::Object)
public:
    static void FireInterstitialWasLoaded() { accept::Call("FireInterstitialWasLoaded"); }
};
void ADInterstitialAd::Register(brask::ClassBuilder<ADInterstitialAd>& c)
{
    c.Name("KestoEngine", "ADInterstitialAd", brask::kEngineImage)
        .Method("FireInterstitialWasLoaded", &ADInterstitialAd::FireInterstitialWasLoaded, BRASK_METHOD_STATIC);
}
} // namespace KestoEngine

namespace game
{
class TouchRecorder : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TouchRecorder, KestoEngine::ZedaDurerurod)
public:
    void Update()
    {
        const int32_t count = KestoEngine::Input::get_touchCount();
        for (int32_t i = 0; i < count; ++i)
        {
            const KestoEngine::Touch touch = KestoEngine::Input::GetTouch(i);
            // Logs one entry per touch per Update, not per change: a finger reported in three
            // Updates leaves three entries with the same fingerId.
            accept::SeenTouches().push_back({accept::PassCount(), touch.fingerId(), static_cast<int>(touch.phase()),
                                             touch.position().x, touch.position().y});
        }
    }
    static void DisplaysUpdated() { accept::Call("DisplaysUpdated"); }
};
void TouchRecorder::Register(brask::ClassBuilder<TouchRecorder>& c)
{
    // AddInputRecorders passes this class name to AddComponent and this method name to the method
    // lookup; a rename here alone makes it return false.
    c.Name("", "TouchRecorder")
        .Method("Update", &TouchRecorder::Update)
        .Method("DisplaysUpdated", &TouchRecorder::DisplaysUpdated, BRASK_METHOD_STATIC);
}
} // namespace game

namespace accept
{
void RegisterTestScripts()
{
    KestoEngine::ADBannerView::StaticClass();
    KestoEngine::ADInterstitialAd::StaticClass();
    game::TouchRecorder::StaticClass();
}

void PrepareTestScripts()
{
    CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::TouchRecorder::StaticClass()));
}

namespace
{
void (*gSendMouseEvents)(int, int) = nullptr;
// Records the player loop's call of the scripts' mouse events, then makes it.
void RecordSendMouseEvents(int mouseUsed, int one)
{
    // Logged before forwarding, so the entry comes ahead of whatever the scripts log during the
    // events. Arguments 0 and 1 give "DoSendMouseEvents(0,1)".
    Call("DoSendMouseEvents(" + std::to_string(mouseUsed) + "," + std::to_string(one) + ")");
    if (gSendMouseEvents != nullptr)
        gSendMouseEvents(mouseUsed, one);
}
} // namespace

bool AddInputRecorders()
{
    // On a second call the slot already holds the recorder; saving it again would make the
    // recorder forward to itself without end.
    if (gPlayerLoopServices.sendMouseEvents != &RecordSendMouseEvents)
    {
        gSendMouseEvents = gPlayerLoopServices.sendMouseEvents;
        gPlayerLoopServices.sendMouseEvents = &RecordSendMouseEvents;
    }
    KestoEngine::GameObject* probe = KestoEngine::GameObject::Find(brask::String::New("Probe"));
    if (probe == nullptr || probe->AddComponent(brask::String::New("TouchRecorder")) == nullptr)
        return false;
    // The 0 is the parameter count. A false return from here on leaves the mouse recorder and the
    // added component in place.
    BraskMethod* updated = brask_class_get_method_from_name(game::TouchRecorder::StaticClass(), "DisplaysUpdated", 0);
    if (updated == nullptr)
        return false;
    // The target is null because DisplaysUpdated is static and has no instance to be called on.
    auto* handler = static_cast<KestoEngine::DisplaysUpdatedDelegate*>(
        System::MulticastDelegate::Create(KestoEngine::DisplaysUpdatedDelegate::StaticClass(), nullptr, updated));
    KestoEngine::Display::add_onDisplaysUpdated(handler);
    return true;
}
} // namespace accept

namespace accept
{
bool KeyHeld(int key)
{
    return GetInputManager().GetKey(key);
}

float JoystickPosition(int joystick, int axis)
{
    return GetInputManager().GetJoystickPosition(joystick, axis);
}

void SetUsesOnMouseEvents(bool on)
{
    // Writes into the running player's settings, so the value outlasts the test that set it unless
    // it is set back.
    GetBuildSettings().usesOnMouseEvents = on;
}

void RequestScreenOrientation(int orientation)
{
    GetScreenManager().RequestOrientation(orientation);
}

int ScreenWidth()
{
    return GetScreenManager().GetWidth();
}

int ScreenHeight()
{
    return GetScreenManager().GetHeight();
}
} // namespace accept
