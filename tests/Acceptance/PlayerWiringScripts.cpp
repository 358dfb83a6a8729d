// Test-only script class and engine-side acts of the player-wiring test, run by the real player.
#include "tests/Acceptance/PlayerWiringScripts.h"

#include "PlatformDependent/iPhonePlayer/DeviceServices/FullScreenMovie.h"
#include "Runtime/Misc/KestoSendMessage.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace game
{
accept::WiringCounts gWiring;

class WiringProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(WiringProbe, KestoEngine::ZedaDurerurod)
public:
    brask::Enumerator EveryPass()
    {
        for (;;)
        {
            ++gWiring.coroutineSteps;
            co_yield nullptr;
        }
    }
    void Start() { StartCoroutine(EveryPass()); }
    void FixedUpdate() { ++gWiring.fixedUpdates; }
    void Update() { ++gWiring.updates; }
    void LateUpdate() { ++gWiring.lateUpdates; }
    void OnApplicationPause(bool paused) { ++(paused ? gWiring.pauses : gWiring.resumes); }
    void OnWire(brask::String*) { ++gWiring.wireMessages; }
};

void WiringProbe::Register(brask::ClassBuilder<WiringProbe>& c)
{
    c.Name("", "WiringProbe")
        .Method("EveryPass", &WiringProbe::EveryPass)
        .Method("Start", &WiringProbe::Start)
        .Method("FixedUpdate", &WiringProbe::FixedUpdate)
        .Method("Update", &WiringProbe::Update)
        .Method("LateUpdate", &WiringProbe::LateUpdate)
        .Method("OnApplicationPause", &WiringProbe::OnApplicationPause)
        .Method("OnWire", &WiringProbe::OnWire);
}

brask::Ref<KestoEngine::GameObject> gDoomed;
} // namespace game

namespace accept
{
void RegisterTestScripts()
{
    game::WiringProbe::StaticClass();
}

void PrepareTestScripts()
{
    CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::WiringProbe::StaticClass()));
}

bool AddWiringProbe()
{
    KestoEngine::GameObject* probe = KestoEngine::GameObject::Find(brask::String::New("Probe"));
    return probe != nullptr && probe->AddComponent(brask::String::New("WiringProbe")) != nullptr;
}

WiringCounts GetWiringCounts()
{
    return game::gWiring;
}

void QueueWireMessage()
{
    KestoSendMessage("Probe", "OnWire", "wired");
}

bool MakeDoomedObject()
{
    game::gDoomed = KestoEngine::GameObject::New(brask::String::New("Doomed"));
    return DoomedObjectExists();
}

void DestroyDoomedObjectFromScript()
{
    KestoEngine::Object::Destroy(game::gDoomed.Get());
}

bool DoomedObjectExists()
{
    return KestoEngine::GameObject::Find(brask::String::New("Doomed")) != nullptr;
}

void StartMovie()
{
    const unsigned char black[4] = {0, 0, 0, 255};
    PlayFullScreenMovie("intro.mp4", black, 0, 0);
}

void FinishMovie()
{
    MoviePlayBackDidFinish();
}

bool PlayerPaused()
{
    return GetPlayerPause() != kPlayerRunning;
}
} // namespace accept
