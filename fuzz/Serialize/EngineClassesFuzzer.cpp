// Fuzz target: the engine classes' own data loading. The real class list is registered (as the
// player does) and files of the engine's objects are read from small memory blocks: every object's
// transfer, awake and the references between them, then the unload a level switch makes. Seeds:
// the settings managers, the script manager, a game object with its transform and a script
// behaviour, and a file for every other serialized class (a component on a game object of its
// own, an asset on its own, every manager together), with a mesh, a text mesh and a canvas scene.
#include <iterator>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/IMGUI/TextMeshGenerator2.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "fuzz/Common/FuzzTarget.h"
#include "fuzz/Serialize/SerializedFileFuzzEntry.h"
#include "tests/Support/EngineMessages.h"
#include "tools/serialize/SerializedFileWriter.h"

namespace
{
// What a level switch does with the objects of the level it leaves: the text meshes' cached
// meshes go first, then the game objects, roots first (each takes its hierarchy and components),
// then whatever is left. Objects are looked up again by id, since one's destruction takes others.
void UnloadAsThePlayerDoes()
{
    TextMeshGenerator2::Flush();
    std::vector<int> gameObjects;
    Object::FindAllDerivedObjects(ClassID(GameObject), &gameObjects);
    for (int id : gameObjects)
    {
        GameObject* gameObject = dynamic_pptr_cast<GameObject*>(Object::IDToPointer(id));
        if (gameObject == nullptr)
            continue;
        Transform* transform = gameObject->GetTransformPtr();
        if (transform == nullptr || transform->GetParent() == nullptr)
            DestroyObjectHighLevel(gameObject, false);
    }
    for (int id : gameObjects)
        if (Object* object = Object::IDToPointer(id))
            DestroyObjectHighLevel(object, false);
    DestroyAllFuzzObjects();
}

// Produces the objects of one seed file under the fuzz path, at path ids from 1.
class SeedFile
{
public:
    Object* Add(int classID)
    {
        const SInt32 pathID = SInt32(m_Objects.size()) + 1;
        Object* object = Object::Produce(
            classID, GetPersistentManager().GetInstanceIDFromPathAndFileID(SerializedFileFuzzPath(), pathID));
        object->Reset();
        m_Objects.push_back({pathID, object});
        return object;
    }
    // An active game object (as a level's are) with a transform (or a rectangle transform) and the
    // components of the classes.
    GameObject* AddGameObject(const char* name, int transformClassID, std::initializer_list<int> components)
    {
        auto* gameObject = static_cast<GameObject*>(Add(ClassID(GameObject)));
        gameObject->SetName(name);
        GameObject::AddComponentInternal(*gameObject, *static_cast<Component*>(Add(transformClassID)));
        for (int classID : components)
            GameObject::AddComponentInternal(*gameObject, *static_cast<Component*>(Add(classID)));
        gameObject->Activate();
        return gameObject;
    }
    // Adds the file to the seeds once for each way of reading it the bytes choose, then destroys
    // its objects (the next file's take the same path ids, so the same instance ids). A byte past
    // the file chooses (the serialized-file reader ignores it): bits 2-3 the block size (7, 64 or
    // 1000 bytes or whole blocks), bit 0 the loading thread, bit 1 instance ids of the objects'
    // own, as a level loads, so that they are not the file's and their game objects are active.
    void Finish(std::vector<std::vector<uint8_t>>& seeds, std::initializer_list<uint8_t> readChoices)
    {
        const std::vector<uint8_t> bytes = SerializedFileWriter::BuildFromObjects(SerializedFileFuzzPath(), m_Objects);
        for (uint8_t choice : readChoices)
        {
            seeds.push_back(bytes);
            seeds.back().push_back(choice);
        }
        m_Objects.clear();
        UnloadAsThePlayerDoes();
    }

private:
    std::vector<std::pair<SInt32, Object*>> m_Objects;
};

bool IsHierarchyClass(int classID)
{
    return classID == ClassID(GameObject) || Object::IsDerivedFromClassID(classID, ClassID(Transform));
}

// A file for every serialized class the player registers, and scenes whose objects refer to each
// other as a level's do.
void AddEveryClassSeeds(std::vector<std::vector<uint8_t>>& seeds)
{
    // Whole blocks as a level loads, and on the main thread; the one-class files take in turn
    // these, blocks of 64 bytes as a level loads and blocks of 1000 on the loading thread.
    constexpr uint8_t kAsALevel = 0x0f, kMainThread = 0x0c;
    const uint8_t kTurns[] = {kAsALevel, kMainThread, 0x07, 0x09};
    size_t turn = 0;
    std::vector<int> classes;
    Object::FindAllDerivedClasses(ClassID(Object), &classes, true);
    for (int classID : classes)
    {
        if (IsHierarchyClass(classID) || Object::IsDerivedFromClassID(classID, ClassID(GameManager)))
            continue;
        SeedFile file;
        if (Object::IsDerivedFromClassID(classID, ClassID(Component)))
            file.AddGameObject(Object::ClassIDToString(classID).c_str(), ClassID(Transform), {classID});
        else
            file.Add(classID);
        file.Finish(seeds, {kTurns[turn++ % std::size(kTurns)]});
    }
    SeedFile managers;
    for (int classID : classes)
        if (Object::IsDerivedFromClassID(classID, ClassID(GameManager)))
            managers.Add(classID);
    managers.Finish(seeds, {kMainThread, kAsALevel});

    // A mesh drawn by a mesh renderer through its filter, with a material.
    SeedFile meshScene;
    GameObject* drawn =
        meshScene.AddGameObject("Drawn", ClassID(Transform), {ClassID(MeshFilter), ClassID(MeshRenderer)});
    Object* mesh = meshScene.Add(ClassID(Mesh));
    Object* material = meshScene.Add(ClassID(Material));
    drawn->QueryComponent<MeshFilter>()->SetSharedMesh(PPtr<Mesh>::FromInstanceID(mesh->GetInstanceID()));
    Renderer* renderer = drawn->QueryComponent<Renderer>();
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(PPtr<Material>::FromInstanceID(material->GetInstanceID()), 0);
    meshScene.Finish(seeds, {kMainThread, kAsALevel});

    // A text mesh with its renderer and a font.
    SeedFile textScene;
    textScene.AddGameObject("Text", ClassID(Transform), {ClassID(TextMesh), ClassID(MeshRenderer)});
    textScene.Add(ClassID(Font));
    textScene.Finish(seeds, {kMainThread, kAsALevel});

    // A canvas with a child drawn by a canvas renderer.
    SeedFile canvasScene;
    GameObject* canvas = canvasScene.AddGameObject("Canvas", ClassID(RectTransform), {ClassID(Canvas)});
    GameObject* child = canvasScene.AddGameObject("Child", ClassID(RectTransform), {ClassID(CanvasRenderer)});
    child->GetTransformPtr()->SetParent(canvas->GetTransformPtr());
    canvasScene.Finish(seeds, {kMainThread, kAsALevel});
}
} // namespace

void KestoFuzzInitialize()
{
    SilenceFuzzConsole();
    // The classes start as the player starts them: registered, initialised (their message handlers
    // and load-time repairs installed) and with the messages that tie components together.
    StartEngineClassesWithMessagesOnce();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    SerializedFileFuzzLoad(data, size, &UnloadAsThePlayerDoes);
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
    AddEveryClassSeeds(seeds);
    UnloadAsThePlayerDoes();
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
