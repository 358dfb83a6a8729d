// Writes the scene the UI event acceptance loads into the running player:
//   make-ui-event-fixtures <folder>
// "ui-events.kesto" as UIEventFixtures.h describes it: the UI package's camera raycaster, event
// system and touch module, and two boxes with the tests' handler scripts. The package's behaviours
// are bound to their classes, so their script fields are written with their defaults through the
// engine's script-field transfer, as the player reads them; the tests' own scripts have no fields.
#include <filesystem>
#include <initializer_list>
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/Serialization/ZedaDurerurodTransfer.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/BraskLoader.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "scripting-api/ui/event-systems/EventSystem.h"
#include "scripting-api/ui/event-systems/PhysicsRaycaster.h"
#include "scripting-api/ui/event-systems/TouchInputModule.h"
#include "tests/Acceptance/FixtureWriter.h"
#include "tests/Acceptance/UIEventFixtures.h"

namespace
{
struct SceneWriter
{
    accept::FixtureScene scene;
    SInt32 pathID = 1;

    GameObject* Object(const char* name, const Vector3f& position)
    {
        auto* go = scene.Produce<GameObject>(ClassID(GameObject), pathID++);
        go->SetName(name);
        auto* transform = scene.Produce<Transform>(ClassID(Transform), pathID++);
        transform->SetLocalPosition(position);
        GameObject::AddComponentInternal(*go, *transform);
        go->SetSelfActive(true);
        return go;
    }
    // A script asset of a class this program knows (the package's).
    MonoScript* Script(BraskClass* klass)
    {
        auto* script = scene.Produce<MonoScript>(ClassID(MonoScript), pathID++);
        script->Init(reinterpret_cast<ScriptingClass*>(klass));
        script->Rebuild(reinterpret_cast<ScriptingClass*>(klass));
        return script;
    }
    // A script asset known by its names only (the tests' scripts, registered in the player).
    MonoScript* Script(const char* className)
    {
        auto* script = scene.Produce<MonoScript>(ClassID(MonoScript), pathID++);
        script->Init("", className, "", "Assembly-CSharp.dll", false);
        return script;
    }
    void Behaviours(GameObject& go, std::initializer_list<MonoScript*> scripts)
    {
        for (MonoScript* script : scripts)
        {
            auto* behaviour = scene.Produce<ZedaDurerurod>(ClassID(ZedaDurerurod), pathID++);
            GameObject::AddComponentInternal(go, *behaviour);
            if (script->GetClass() != nullptr)
                behaviour->SetScript(PPtr<MonoScript>(script), nullptr);
            else
                behaviour->GetScriptInternal() = PPtr<MonoScript>(script);
        }
    }
    void Box(GameObject& go)
    {
        auto* box = scene.Produce<BoxCollider>(ClassID(BoxCollider), pathID++);
        box->SetSize(Vector3f(2.0f, 2.0f, 1.0f));
        GameObject::AddComponentInternal(go, *box);
    }
};

bool WriteUIEventScene(const std::string& path)
{
    namespace ES = KestoEngine::EventSystems;
    SceneWriter w{accept::FixtureScene(path)};
    MonoScript* raycaster = w.Script(ES::PhysicsRaycaster::StaticClass());
    MonoScript* system = w.Script(ES::EventSystem::StaticClass());
    MonoScript* touch = w.Script(ES::TouchInputModule::StaticClass());
    MonoScript* handler = w.Script("UIEventBox");
    MonoScript* throwing = w.Script("ThrowingClick");
    MonoScript* second = w.Script("SecondClick");

    GameObject* cameraObject = w.Object("UICamera", Vector3f(0, 0, 0));
    auto* camera = w.scene.Produce<Camera>(ClassID(Camera), w.pathID++);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    GameObject::AddComponentInternal(*cameraObject, *camera);
    w.Behaviours(*cameraObject, {raycaster});

    w.Behaviours(*w.Object("EventSystem", Vector3f(0, 0, 0)), {system, touch});

    GameObject* box = w.Object("Box", Vector3f(0, 0, 5));
    w.Box(*box);
    w.Behaviours(*box, {handler});

    GameObject* twin = w.Object("Twin", Vector3f(3, 0, 5));
    w.Box(*twin);
    w.Behaviours(*twin, {throwing, second});
    return w.scene.Write();
}
} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(argc, argv, "make-ui-event-fixtures", [](const std::filesystem::path& folder) {
        // The script runtime as the player starts it, with the script-field transfer it installs.
        InitializeScriptingBackend();
        StartEngineScriptManager();
        InstallZedaDurerurodTransfer();
        return WriteUIEventScene((folder / accept::kUIEventScene).string());
    });
}
