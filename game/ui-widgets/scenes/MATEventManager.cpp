/*
 * Connects the engine's life-cycle calls to the attribution tracker. Awake turns its own game
 * object into a lasting callback receiver, then configures the tracker and measures the first
 * session; OnApplicationPause measures the later ones. MATSendTutorialCompleteEvent sets the user
 * id from the installed account source and then sends the event. The tracker's answers come back
 * to AttributionTrackerDelegate, which logs them.
 */
#include "game/ui-widgets/scenes/MATEventManager.h"

#include "game/core/AppSettings.h"
#include "game/player/PlayerState.h"
#include "game/ui-widgets/scenes/AttributionTracker.h"
#include "scripting-api/core/Object.h" // Object.DontDestroyOnLoad
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
// The tutorial's end as the tracker names it.
constexpr const char* kTutorialComplete = "tutorial_complete";

// A null string becomes empty text, so the log lines and the user id can be built without a check
// at the caller.
std::string Text(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string();
}
} // namespace

void AttributionTrackerDelegate::trackerDidSucceed(brask::String* data)
{
    KestoEngine::Debug::Log(brask::String::New("The tracker answered: " + Text(data)));
}

void AttributionTrackerDelegate::trackerDidFail(brask::String* error)
{
    KestoEngine::Debug::Log(brask::String::New("The tracker failed: " + Text(error)));
}

void AttributionTrackerDelegate::Register(brask::ClassBuilder<AttributionTrackerDelegate>& c)
{
    using Self = AttributionTrackerDelegate;
    c.Name("", "AttributionTrackerDelegate")
        .Method("trackerDidSucceed", &Self::trackerDidSucceed)
        .Method("trackerDidFail", &Self::trackerDidFail);
}

void MATEventManager::Awake()
{
    // The splash scene carries this component: it is the one instance from then on.
    if (s_Instance.Get() == nullptr)
        s_Instance = this;
    // The object must outlive its scene, since it receives later pause calls and the tracker's
    // callbacks.
    KestoEngine::GameObject* go = get_gameObject();
    KestoEngine::Object::DontDestroyOnLoad(reinterpret_cast<KestoEngine::Object*>(go));
    // The receiving component and the object's name are in place before the tracker is
    // initialised, so a callback finds its receiver from the start.
    go->AddComponent<AttributionTrackerDelegate>();
    go->set_name(brask::String::New(AttributionTrackerDelegate::c_ReceiverName));
    AttributionTracker& tracker = Tracker();
    // A setting that is absent is passed on as empty text.
    tracker.Init(AppTextSetting(c_AdvertiserIdKey, ""), AppTextSetting(c_ConversionKeyKey, ""));
    tracker.SetDelegate(true);
    tracker.SetFacebookEventLogging(true, false);
    tracker.MeasureSession();
}

void MATEventManager::OnApplicationPause(bool pauseStatus)
{
    // The engine passes true when the app is suspended and false when it resumes, so only the
    // resume counts as a session.
    if (!pauseStatus)
        Tracker().MeasureSession();
}

brask::String* MATEventManager::GetUID()
{
    // Without an installed source the result is null, which Text turns into an empty user id.
    if (s_AccountIds == nullptr)
        return nullptr;
    // Chosen anew at each call, so a player who is no longer a guest is reported under the account
    // id.
    return PlayerState::Instance().assets.AssetInfo().IsGuest ? s_AccountIds->guestUID() : s_AccountIds->uid();
}

void MATEventManager::MATSendTutorialCompleteEvent()
{
    AttributionTracker& tracker = Tracker();
    // Set before the event is measured, so that the event goes out under this player's id.
    tracker.SetUserId(Text(GetUID()));
    tracker.MeasureEvent(kTutorialComplete);
}

void MATEventManager::Register(brask::ClassBuilder<MATEventManager>& c)
{
    using Self = MATEventManager;
    c.Name("", "MATEventManager")
        .Method("Awake", &Self::Awake)
        .Method("OnApplicationPause", &Self::OnApplicationPause)
        .Method("MATSendTutorialCompleteEvent", &Self::MATSendTutorialCompleteEvent);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMATEventManagerClasses()
{
    brask::ClassOf<AttributionTrackerDelegate>();
    brask::ClassOf<MATEventManager>();
}
} // namespace game
