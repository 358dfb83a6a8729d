// Writes the player's "Data" folder: "mainData" holding the settings managers (player, input,
// time, build, quality and graphics settings) and the script manager naming the script
// assemblies, with build settings naming the first level.
//   make-play-data <bundle folder>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "tools/serialize/SerializedFileWriter.h"

int main(int argc, char* argv[])
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make-play-data <bundle folder>\n");
        return 2;
    }
    const std::filesystem::path data = std::filesystem::path(argv[1]) / "Data";
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    if (ec)
    {
        std::fprintf(stderr, "cannot create %s: %s\n", data.c_str(), ec.message().c_str());
        return 1;
    }

    RegisterAllClasses();
    Object::InitializeAllClasses();
    InitPathNamePersistentManager();

    auto* player = static_cast<PlayerSettings*>(Object::Produce(ClassID(PlayerSettings)));
    player->companyName = "Kesto";
    player->productName = "Kesto";
    player->defaultScreenOrientation = 3;
    auto* build = static_cast<BuildSettings*>(Object::Produce(ClassID(BuildSettings)));
    build->levels = {"Assets/Scenes/Title.kesto"};
    build->m_Version = "4.6.1f1";

    std::vector<std::pair<SInt32, Object*>> objects;
    objects.push_back({1, player});
    objects.push_back({2, Object::Produce(ClassID(InputManager))});
    objects.push_back({3, build});
    objects.push_back({4, Object::Produce(ClassID(GraphicsSettings))});
    objects.push_back({5, Object::Produce(ClassID(QualitySettings))});
    objects.push_back({6, Object::Produce(ClassID(TimeManager))});
    // The engine's own script assembly first, then the game's.
    auto* scripts = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
    scripts->GetAssemblyNames() = {"KestoEngine.dll", "Assembly-CSharp.dll"};
    objects.push_back({7, scripts});
    const std::string path = (data / "mainData").string();
    // The first scene: one game object "Probe" with the probe script (game::PlayProbe, linked into
    // the player), whose lifecycle calls and coroutine steps show in the player's log.
    {
        PersistentManager& files = GetPersistentManager();
        auto produce = [&](int classID, SInt32 pathID) {
            Object* object = Object::Produce(classID, files.GetInstanceIDFromPathAndFileID(path, pathID));
            object->Reset();
            objects.push_back({pathID, object});
            return object;
        };
        auto* script = static_cast<MonoScript*>(produce(ClassID(MonoScript), 8));
        script->Init("", "PlayProbe", "", "Assembly-CSharp.dll", false);
        // The script manager lists the build's scripts: the running scripts bundles are checked against.
        scripts->GetScriptInstanceIDs().insert(script->GetInstanceID());
        auto* probe = static_cast<GameObject*>(produce(ClassID(GameObject), 9));
        probe->SetName("Probe");
        GameObject::AddComponentInternal(*probe, *static_cast<Component*>(produce(ClassID(Transform), 10)));
        auto* behaviour = static_cast<ZedaDurerurod*>(produce(ClassID(ZedaDurerurod), 11));
        GameObject::AddComponentInternal(*probe, *behaviour);
        behaviour->GetScriptInternal() = PPtr<MonoScript>(script);
        probe->Activate();
    }
    if (!SerializedFileWriter::WriteObjectsToFile(path, objects))
    {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("wrote %s\n", path.c_str());
    return 0;
}
