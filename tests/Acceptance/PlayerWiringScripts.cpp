// Test-only script class and engine-side acts of the player-wiring test, run by the real player.
#include "tests/Acceptance/PlayerWiringScripts.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/FullScreenMovie.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderBufferManager.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/File/PathNameUtility.h"
#include "Runtime/File/PlatformFolders.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Misc/KestoSendMessage.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/services/Application.h"
#include "stand-ins/uikit/MediaAssets.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tools/webstream/WebStreamWriter.h"

namespace game
{
// One set of counters serves the whole process: the probe's methods write it and GetWiringCounts
// returns a copy. Nothing sets it back to zero, so a row keeps a snapshot and compares
// differences, such as 5 updates before and 8 after three passes.
accept::WiringCounts gWiring;

// All instances share gWiring, so a second probe in the scene would count each pass twice and
// break the rows that expect exactly one step per pass.
class WiringProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(WiringProbe, KestoEngine::ZedaDurerurod)
public:
    // The loop has no end, so the coroutine lives as long as its behaviour. Each resumption runs
    // from one co_yield to the next, which adds exactly one step.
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
    // The readings are taken here because the test itself can look only between passes. By then
    // the GUI queue has been emptied, while guiEvents still holds what waited during Update. Each
    // Update overwrites the previous readings.
    void Update()
    {
        ++gWiring.updates;
        gWiring.mouseButton0 = KestoEngine::Input::GetMouseButton(0);
        gWiring.touchCount = KestoEngine::Input::get_touchCount();
        gWiring.fire1 = KestoEngine::Input::GetAxis(brask::String::New("Fire1"));
        gWiring.guiEvents = GetGUIEventManager().GetEventCount();
    }
    void LateUpdate() { ++gWiring.lateUpdates; }
    void OnApplicationPause(bool paused)
    {
        // The conditional yields the counter itself, not a copy, so the increment lands in pauses
        // for true and in resumes for false.
        ++(paused ? gWiring.pauses : gWiring.resumes);
        // Recorded on a pause only, so the following resume leaves the value for the test to read.
        if (paused)
            gWiring.cursorInsideAtPause = GetScreenManager().GetCursorInsideWindow();
    }
    void OnWire(brask::String*) { ++gWiring.wireMessages; }
};

void WiringProbe::Register(brask::ClassBuilder<WiringProbe>& c)
{
    // AddWiringProbe looks the class up by this name and QueueWireMessage sends to "OnWire", so a
    // rename here has to be made there too.
    c.Name("", "WiringProbe")
        .Method("EveryPass", &WiringProbe::EveryPass)
        .Method("Start", &WiringProbe::Start)
        .Method("FixedUpdate", &WiringProbe::FixedUpdate)
        .Method("Update", &WiringProbe::Update)
        .Method("LateUpdate", &WiringProbe::LateUpdate)
        .Method("OnApplicationPause", &WiringProbe::OnApplicationPause)
        .Method("OnWire", &WiringProbe::OnWire);
}

// A behaviour with a script field, copied by the clone row.
class WiringCarrier : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(WiringCarrier, KestoEngine::ZedaDurerurod)
public:
    int32_t m_Mark;
};

void WiringCarrier::Register(brask::ClassBuilder<WiringCarrier>& c)
{
    c.Name("", "WiringCarrier").Field("m_Mark", &WiringCarrier::m_Mark);
}

// A script object with a finalizer, as native-backed script objects have: it counts its
// finalizations.
int gFinalized = 0;

class WiringFinalizable : public brask::Object
{
    BRASK_CLASS(WiringFinalizable, brask::Object)
public:
    void Finalize() { ++gFinalized; }
};

void WiringFinalizable::Register(brask::ClassBuilder<WiringFinalizable>& c)
{
    c.Name("", "WiringFinalizable").Finalizer(&WiringFinalizable::Finalize);
}

// Made in a frame of its own, so no pointer to the objects stays in the caller's frame.
[[gnu::noinline]] void MakeFinalizables(int count)
{
    // The result is dropped at once, so no variable refers to an object once its turn of the loop
    // is over.
    for (int i = 0; i < count; ++i)
        brask::NewObject<WiringFinalizable>();
}

// Carries the object from MakeDoomedObject to DestroyDoomedObjectFromScript. It is not cleared
// afterwards, which is why DoomedObjectExists goes by a lookup of the name and not by this
// reference.
brask::Ref<KestoEngine::GameObject> gDoomed;
// Owns one reference, taken by Retain in OpenFedWebStream and given back in CloseWebStream. Null
// means that no stream is open.
KestoWebStream* gStream = nullptr;
} // namespace game

namespace accept
{
void RegisterTestScripts()
{
    game::WiringProbe::StaticClass();
    game::WiringCarrier::StaticClass();
    game::WiringFinalizable::StaticClass();
}

// Has to run before AddWiringProbe, which adds the class by name. WiringFinalizable is left out
// because it is no behaviour: it is made with NewObject and never added to a game object.
void PrepareTestScripts()
{
    CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::WiringProbe::StaticClass()));
    CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::WiringCarrier::StaticClass()));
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

void DropFinalizableObjects(int count)
{
    // The objects are made in a call that has returned before the collection starts. The highest
    // generation is asked for so that the collection covers the younger ones too. The finalizers
    // themselves wait for a pass.
    game::MakeFinalizables(count);
    brask_gc_collect(brask_gc_max_generation());
}

int FinalizedObjects()
{
    return game::gFinalized;
}

void QueueWireMessage()
{
    KestoSendMessage("Probe", "OnWire", "wired");
}

bool MakeDoomedObject()
{
    game::gDoomed = KestoEngine::GameObject::New(brask::String::New("Doomed"));
    // Looking the object up straight away proves that the name can be found, so a later false
    // means that the object went away.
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

// Since -1 also reports a failure, a caller should pass some other mark; the row uses 7.
int CloneCarrierFromScript(int mark)
{
    brask::Ref<KestoEngine::GameObject> original = KestoEngine::GameObject::New(brask::String::New("Carrier"));
    auto* carrier = static_cast<game::WiringCarrier*>(original->AddComponent(brask::String::New("WiringCarrier")));
    if (carrier == nullptr)
        return -1;
    // Set before Instantiate, because the copy takes the value the field holds at that moment.
    carrier->m_Mark = mark;
    KestoEngine::Object::Instantiate(original.Get());
    // The copy is found by its name, the original's with "(Clone)" added, so a clone left over
    // from an earlier call could be found instead. The caller therefore runs a pass after each
    // call.
    KestoEngine::GameObject* copy = KestoEngine::GameObject::Find(brask::String::New("Carrier(Clone)"));
    auto* copied = copy != nullptr
                       ? static_cast<game::WiringCarrier*>(copy->GetComponent(brask::String::New("WiringCarrier")))
                       : nullptr;
    const int copiedMark = copied != nullptr ? copied->m_Mark : -1;
    if (copy != nullptr)
        KestoEngine::Object::Destroy(copy);
    KestoEngine::Object::Destroy(original.Get());
    return copiedMark;
}

void StartMovie()
{
    // A movie the app ships, so that it plays until the test ends it (a missing one ends at once).
    const std::string raw = AppendPathName(GetApplicationFolder(), "Data/Raw");
    std::filesystem::create_directories(raw);
    uikit::MediaAsset movie;
    movie.width = 16;
    movie.height = 16;
    // An hour of playing time, far more than the few ticks the row runs, so the movie cannot end
    // by itself before FinishMovie.
    movie.duration = 3600;
    movie.colours = {{0, 0, 0, 255}};
    uikit::WriteMediaAsset(AppendPathName(raw, "intro.mp4"), movie);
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

bool CursorInsideWindow()
{
    return GetScreenManager().GetCursorInsideWindow();
}

void SetCursorInsideWindow(bool inside)
{
    GetScreenManager().SetCursorInsideWindow(inside);
}

bool AudioPaused()
{
    // False also stands for "no audio manager", so a row needs to see true at some point to prove
    // anything.
    return GetAudioManagerPtr() != nullptr && GetAudioManagerPtr()->GetPause();
}

int QueuedGUIEvents()
{
    return GetGUIEventManager().GetEventCount();
}

int RenderBufferFrames()
{
    return GetRenderBufferManager().GetFrameCount();
}

namespace
{
RendererNotices gNotices;
PPtr<GameObject> gWatcher, gSeen;

void CountNotice(void*, void*, int eventId)
{
    // Object events 0 and 1: became visible, became invisible.
    if (eventId == 0)
        gNotices.visible++;
    else if (eventId == 1)
        gNotices.invisible++;
}
} // namespace

bool AddWatchedRenderer()
{
    // Starts the notices from zero, so the row can expect exact counts and not differences.
    gNotices = RendererNotices();
    GameObject& watcher = CreateGameObject("Watcher", "Transform", "Camera", nullptr);
    GameObject& seen = CreateGameObject("Seen", "Transform", "MeshRenderer", nullptr);
    // The camera stays where it was created, so z = 5 lies in its view, and the later move to z =
    // -50 puts the renderer behind it.
    seen.GetTransformPtr()->SetPosition(Vector3f(0.0F, 0.0F, 5.0F));
    Renderer* renderer = seen.QueryComponent<Renderer>();
    if (renderer == nullptr || watcher.QueryComponent<Camera>() == nullptr)
        return false;
    renderer->AddEvent(&CountNotice, nullptr);
    gWatcher = &watcher;
    gSeen = &seen;
    return true;
}

void MoveWatchedRendererBehind()
{
    if (GameObject* seen = gSeen.Resolve())
        seen->GetTransformPtr()->SetPosition(Vector3f(0.0F, 0.0F, -50.0F));
}

RendererNotices WatchedRendererNotices()
{
    return gNotices;
}

void RemoveWatchedRenderer()
{
    for (PPtr<GameObject>* object : {&gSeen, &gWatcher})
        if (GameObject* go = object->Resolve())
            DestroyObjectHighLevel(go, true);
}

PPtr<GameObject> gSparks;

// Resolves the object afresh on each call and gives null once it is gone, so callers check the
// result and keep no pointer across passes.
ParticleSystem* WiringParticleSystem()
{
    GameObject* go = gSparks.Resolve();
    return go != nullptr ? go->QueryComponent<ParticleSystem>() : nullptr;
}

bool AddWiringParticles()
{
    GameObject& sparks = CreateGameObject("Sparks", "Transform", "ParticleSystem", nullptr);
    gSparks = &sparks;
    ParticleSystem* system = WiringParticleSystem();
    if (system == nullptr)
        return false;
    // At 30 particles a second and 0.1 s of life, about 30 x 0.1 = 3 are alive at a time. That is
    // enough to see within three passes, and they die out soon after a stop.
    system->GetEmissionModule().GetEmissionData().rate.scalar = 30.0f;
    system->GetInitialModule().GetLifeTimeCurve().scalar = 0.1f;
    return system->IsPlaying();
}

ParticleWiring WiringParticles()
{
    ParticleWiring out;
    if (ParticleSystem* system = WiringParticleSystem())
    {
        out.particles = int(system->GetParticleCount());
        // An index of -1 means that the system is in no update list.
        out.listed = system->GetManagerIndex() != -1;
        out.playing = system->IsPlaying();
    }
    return out;
}

void StopWiringParticles()
{
    if (ParticleSystem* system = WiringParticleSystem())
    {
        // Particle jobs have to be finished before Stop changes the system they work on.
        ParticleSystem::SyncJobs();
        system->Stop();
    }
}

void RemoveWiringParticles()
{
    if (GameObject* go = gSparks.Resolve())
        DestroyObjectHighLevel(go, true);
}

bool OpenFedWebStream()
{
    WebStreamContainerOptions options;
    options.compressed = false;
    const std::vector<uint8_t> container =
        BuildWebStreamContainer({{"CAB-wired", MakeWebStreamTestBytes(4000, 7)}}, options);
    game::gStream = KestoWebStream::Create(nullptr, 0, 0);
    game::gStream->Retain();
    game::gStream->FeedDownloadData(container.data(), static_cast<int>(container.size()), true);
    // Decoding runs on the stream's own thread; progress is the pass's business.
    for (int waited = 0; waited < 5000 && !game::gStream->IsDecompressionFinished(); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Both parts are needed: the wait may have ended at its limit of 5000 sleeps of a millisecond,
    // and a stream that did finish may still hold an error.
    return game::gStream->IsDecompressionFinished() && game::gStream->GetError().empty();
}

bool WebStreamLoadable()
{
    return game::gStream != nullptr && game::gStream->IsLoadable();
}

int WebStreamLevelsDone()
{
    return game::gStream != nullptr ? game::gStream->GetLevelsDone() : -1;
}

void CloseWebStream()
{
    if (game::gStream != nullptr)
        game::gStream->Release();
    // Cleared after the release, so a second close does nothing, WebStreamLoadable gives false and
    // WebStreamLevelsDone gives -1.
    game::gStream = nullptr;
}

void SetTargetFrameRateFromScript(int rate)
{
    KestoEngine::Application::set_targetFrameRate(rate);
}
} // namespace accept
