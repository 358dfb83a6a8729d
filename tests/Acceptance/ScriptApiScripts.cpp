// Test-only script classes of the scripting-interface acceptance, run by the real player.
#include "tests/Acceptance/ScriptApiScripts.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Application.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/scripting-api/ScriptTestSupport.h"

namespace game
{
// Two behaviours exercise the scripting interface from inside the player's loop and leave their
// findings for the suite. PrepareTestScripts makes the script classes known to the engine, and
// AddScriptApiDriver then attaches the driver by class name, so preparation comes first. The
// driver's Start launches the timeline coroutine, whose steps are visible only as console lines,
// and stores the results of its other checks in gReport. GetScriptApiReport hands those out as
// plain values.
accept::ScriptApiReport gReport;

brask::String* Str(const char* text)
{
    return brask::String::New(text);
}

// A behaviour with a script field, destroyed by the driver.
class ScoreKeeper : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ScoreKeeper, KestoEngine::ZedaDurerurod)
public:
    int32_t m_Score;
};

void ScoreKeeper::Register(brask::ClassBuilder<ScoreKeeper>& c)
{
    // The namespace is empty, so AddComponent finds the class by the bare name "ScoreKeeper".
    c.Name("", "ScoreKeeper").Field("m_Score", &ScoreKeeper::m_Score);
}

class ScriptApiDriver : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ScriptApiDriver, KestoEngine::ZedaDurerurod)
public:
    // Yields once, so it is unfinished when Timeline first suspends and done one pass later, well
    // before Timeline yields its handle.
    brask::Enumerator Inner()
    {
        printf_console("Inner: first step\n");
        co_yield nullptr;
        printf_console("Inner: finished\n");
    }

    brask::Enumerator Timeline()
    {
        printf_console("Timeline: begins\n");
        // Inner runs up to its own yield before StartCoroutine returns, which puts "Inner: first
        // step" directly after "Timeline: begins". The handle is kept across two suspensions for
        // the last yield.
        brask::Ref<KestoEngine::Coroutine> inner = StartCoroutine(Inner());
        co_yield nullptr;
        printf_console("Timeline: after null\n");
        co_yield KestoEngine::WaitForSeconds::New(0.5F);
        printf_console("Timeline: after WaitForSeconds(0.5)\n");
        // Inner ended in the pass after Start, so this waits on something already complete and the
        // next line prints in the same step as the one before.
        co_yield inner.Get();
        printf_console("Timeline: after the finished coroutine\n");
    }

    void Start()
    {
        printf_console("ScriptApiDriver: Start\n");
        StartCoroutine(Timeline());

        using KestoEngine::GameObject;
        GameObject* made = GameObject::New();
        char* name = brask_string_to_utf8(made->get_name());
        gReport.newObjectName = name != nullptr ? name : "(null)";
        // The converted text is a separate buffer that the caller frees, hence the copy into the
        // report first.
        brask_free(name);
        gReport.newObjectHasTransform = made->get_transform() != nullptr;
        gReport.addedWithEnginePrefix = made->AddComponent(Str("KestoEngine.BoxCollider")) != nullptr;
        // The same class under its short name. Both calls add a component, so the count below
        // comes to 2.
        gReport.addedWithoutPrefix = made->AddComponent(Str("BoxCollider")) != nullptr;
        // Counting needs the engine's object behind the script one; if there is none, boxColliders
        // stays 0.
        if (auto* engine = static_cast<::GameObject*>(Scripting::GetCachedPtrFromScriptingWrapper(made)))
            gReport.boxColliders = engine->CountDerivedComponents(ClassID(BoxCollider));

        KestoEngine::PlayerPrefs::SetString(Str("acceptance.holdsText"), Str("seven"));
        // The 7 is the default passed in, not a reading of the stored "seven".
        gReport.getIntOnAString = KestoEngine::PlayerPrefs::GetInt(Str("acceptance.holdsText"), 7);
        gReport.platform = static_cast<int>(KestoEngine::Application::get_platform());
        CheckReferences(made);
        // Set last, so a Start that stops part-way leaves it false and the suite rejects the
        // half-filled report.
        gReport.ran = true;
    }

    void CheckReferences(KestoEngine::GameObject* holder)
    {
        brask::Ref<ScoreKeeper> keeper = static_cast<ScoreKeeper*>(holder->AddComponent(Str("ScoreKeeper")));
        keeper->m_Score = 7;
        const int32_t id = keeper->GetInstanceID();
        // Takes effect before the call returns, so the lines below test a dead component while its
        // script instance is still held by keeper.
        KestoEngine::Object::DestroyImmediate(keeper);
        gReport.destroyedEqualsNull = keeper == nullptr;
        gReport.destroyedFieldRead = keeper->m_Score;
        keeper->m_Score = 8;
        gReport.destroyedFieldWritten = keeper->m_Score;
        gReport.destroyedKeptItsId = keeper->GetInstanceID() == id && keeper->GetHashCode() == id;
        gReport.destroyedText = Utf8(keeper->ToString());
        // Unlike the field and the id, the name needs the engine's object, so this call raises.
        const Raised raised = CatchScriptException([&] { keeper->get_name(); });
        gReport.destroyedNameRaised = raised.type + ": " + raised.message;

        // Makes a second script object that shares only class and instance id with the original,
        // so equality cannot come from comparing addresses.
        auto twinOf = [](KestoEngine::Object* original) {
            auto* twin = static_cast<KestoEngine::Object*>(brask_object_new(original->GetClass()));
            Scripting::SetInstanceIDOnScriptingWrapper(twin, original->GetInstanceID());
            return brask::Ref<KestoEngine::Object>(twin);
        };
        gReport.gameObjectTwinEqualsIt = twinOf(holder) == brask::Ref<KestoEngine::GameObject>(holder);
        // A script component stands only behind its own script instance.
        gReport.behaviourTwinEqualsNull = twinOf(this) == nullptr;
    }

    // Marks the scripts' Update in each pass; the suite checks that coroutine steps resume after
    // this line.
    void Update() { printf_console("ScriptApiDriver: Update\n"); }
};

void ScriptApiDriver::Register(brask::ClassBuilder<ScriptApiDriver>& c)
{
    c.Name("", "ScriptApiDriver")
        .Method("Inner", &ScriptApiDriver::Inner)
        .Method("Timeline", &ScriptApiDriver::Timeline)
        .Method("Start", &ScriptApiDriver::Start)
        .Method("CheckReferences", &ScriptApiDriver::CheckReferences)
        .Method("Update", &ScriptApiDriver::Update);
}
} // namespace game

namespace accept
{
void RegisterTestScripts()
{
    game::ScriptApiDriver::StaticClass();
    game::ScoreKeeper::StaticClass();
}

void PrepareTestScripts()
{
    CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::ScriptApiDriver::StaticClass()));
    CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::ScoreKeeper::StaticClass()));
    // Runs after both scripts exist, so that the rebuilt table can take them in.
    GetScriptingManager()->RebuildClassIDToScriptingClass();
}

// False if the scene has no "Probe" object or the behaviour could not be added.
bool AddScriptApiDriver()
{
    KestoEngine::GameObject* probe = KestoEngine::GameObject::Find(brask::String::New("Probe"));
    return probe != nullptr && probe->AddComponent(brask::String::New("ScriptApiDriver")) != nullptr;
}

// Returns a copy; until Start has run it holds the defaults, with ran false.
ScriptApiReport GetScriptApiReport()
{
    return game::gReport;
}
} // namespace accept
