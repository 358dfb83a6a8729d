// Fuzz target: the engine classes' own data loading. The real class list is registered (as the
// player does) and files of the engine's objects (settings managers, the script manager, a game
// object with its transform and a script behaviour) are read from small memory blocks: every
// object's transfer, awake and the references between them.
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "fuzz/Common/FuzzTarget.h"
#include "fuzz/Serialize/SerializedFileFuzzEntry.h"
#include "tools/serialize/SerializedFileWriter.h"

void KestoFuzzInitialize()
{
    SilenceFuzzConsole();
    RegisterAllClasses();
    Object::InitializeAllClasses();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    SerializedFileFuzzLoad(data, size);
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    CleanupPersistentManager();
    InitPathNamePersistentManager();
    PersistentManager& files = GetPersistentManager();
    const std::string path = SerializedFileFuzzPath();

    std::vector<std::pair<SInt32, Object*>> managers;
    auto* player = static_cast<PlayerSettings*>(Object::Produce(ClassID(PlayerSettings)));
    player->companyName = "Kesto";
    player->productName = "Fuzz";
    auto* build = static_cast<BuildSettings*>(Object::Produce(ClassID(BuildSettings)));
    build->levels = {"Assets/Scenes/Title.kesto", "Assets/Scenes/Battle.kesto"};
    managers.push_back({1, player});
    managers.push_back({2, Object::Produce(ClassID(InputManager))});
    managers.push_back({3, build});
    managers.push_back({4, Object::Produce(ClassID(GraphicsSettings))});
    managers.push_back({5, Object::Produce(ClassID(QualitySettings))});
    managers.push_back({6, Object::Produce(ClassID(TimeManager))});
    auto* scripts = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
    scripts->GetAssemblyNames() = {"KestoEngine.dll", "Assembly-CSharp.dll"};
    managers.push_back({7, scripts});

    // A scene: a game object with its transform and a script behaviour, referring to each other.
    std::vector<std::pair<SInt32, Object*>> scene;
    auto produce = [&](int classID, SInt32 pathID) {
        Object* object = Object::Produce(classID, files.GetInstanceIDFromPathAndFileID(path, pathID));
        object->Reset();
        scene.push_back({pathID, object});
        return object;
    };
    auto* script = static_cast<MonoScript*>(produce(ClassID(MonoScript), 8));
    script->Init("", "Probe", "", "Assembly-CSharp.dll", false);
    auto* gameObject = static_cast<GameObject*>(produce(ClassID(GameObject), 9));
    gameObject->SetName("Probe");
    GameObject::AddComponentInternal(*gameObject, *static_cast<Component*>(produce(ClassID(Transform), 10)));
    auto* behaviour = static_cast<ZedaDurerurod*>(produce(ClassID(ZedaDurerurod), 11));
    GameObject::AddComponentInternal(*gameObject, *behaviour);
    behaviour->GetScriptInternal() = PPtr<MonoScript>(script);

    std::vector<std::vector<uint8_t>> seeds;
    SerializedFileWriter::Options options;
    seeds.push_back(SerializedFileWriter::BuildFromObjects(path, managers, options));
    seeds.push_back(SerializedFileWriter::BuildFromObjects(path, scene, options));
    options.longIDs = true;
    seeds.push_back(SerializedFileWriter::BuildFromObjects(path, scene, options));
    options.longIDs = false;
    options.version = 8;
    seeds.push_back(SerializedFileWriter::BuildFromObjects(path, scene, options));
    DestroyAllFuzzObjects();
    CleanupPersistentManager();
    return seeds;
}

void KestoFuzzMutate(std::vector<uint8_t>& input, uint32_t& state, size_t maxLength)
{
    MutateSerializedFileFuzzInput(input, state, maxLength);
}

bool KestoFuzzReplayReached()
{
    return SerializedFileFuzzReachedObjects();
}
