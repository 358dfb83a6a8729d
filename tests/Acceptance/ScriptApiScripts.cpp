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

namespace KestoEngine
{
// The script class of the engine's box collider (the physics scripting is not in this player).
class BoxCollider : public Component
{
    BRASK_CLASS(BoxCollider, Component)
};
void BoxCollider::Register(brask::ClassBuilder<BoxCollider>& c)
{
    c.Name("KestoEngine", "BoxCollider", brask::kEngineImage);
}
} // namespace KestoEngine

namespace game
{
accept::ScriptApiReport gReport;

brask::String* Str(const char* text)
{
    return brask::String::New(text);
}

class ScriptApiDriver : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ScriptApiDriver, KestoEngine::ZedaDurerurod)
public:
    brask::Enumerator Inner()
    {
        printf_console("Inner: first step\n");
        co_yield nullptr;
        printf_console("Inner: finished\n");
    }

    brask::Enumerator Timeline()
    {
        printf_console("Timeline: begins\n");
        brask::Ref<KestoEngine::Coroutine> inner = StartCoroutine(Inner());
        co_yield nullptr;
        printf_console("Timeline: after null\n");
        co_yield KestoEngine::WaitForSeconds::New(0.5F);
        printf_console("Timeline: after WaitForSeconds(0.5)\n");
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
        brask_free(name);
        gReport.newObjectHasTransform = made->get_transform() != nullptr;
        gReport.addedWithEnginePrefix = made->AddComponent(Str("KestoEngine.BoxCollider")) != nullptr;
        gReport.addedWithoutPrefix = made->AddComponent(Str("BoxCollider")) != nullptr;
        if (auto* engine = static_cast<::GameObject*>(Scripting::GetCachedPtrFromScriptingWrapper(made)))
            gReport.boxColliders = engine->CountDerivedComponents(ClassID(BoxCollider));

        KestoEngine::PlayerPrefs::SetString(Str("acceptance.holdsText"), Str("seven"));
        gReport.getIntOnAString = KestoEngine::PlayerPrefs::GetInt(Str("acceptance.holdsText"), 7);
        gReport.platform = static_cast<int>(KestoEngine::Application::get_platform());
        gReport.ran = true;
    }

    void Update() { printf_console("ScriptApiDriver: Update\n"); }
};

void ScriptApiDriver::Register(brask::ClassBuilder<ScriptApiDriver>& c)
{
    c.Name("", "ScriptApiDriver")
        .Method("Inner", &ScriptApiDriver::Inner)
        .Method("Timeline", &ScriptApiDriver::Timeline)
        .Method("Start", &ScriptApiDriver::Start)
        .Method("Update", &ScriptApiDriver::Update);
}
} // namespace game

namespace accept
{
void RegisterTestScripts()
{
    KestoEngine::BoxCollider::StaticClass();
    game::ScriptApiDriver::StaticClass();
}

void PrepareTestScripts()
{
    CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::ScriptApiDriver::StaticClass()));
    Scripting::RegisterScriptClassForClassID(ClassID(BoxCollider), KestoEngine::BoxCollider::StaticClass());
    GetScriptingManager()->RebuildClassIDToScriptingClass();
}

bool AddScriptApiDriver()
{
    KestoEngine::GameObject* probe = KestoEngine::GameObject::Find(brask::String::New("Probe"));
    return probe != nullptr && probe->AddComponent(brask::String::New("ScriptApiDriver")) != nullptr;
}

ScriptApiReport GetScriptApiReport()
{
    return game::gReport;
}
} // namespace accept
