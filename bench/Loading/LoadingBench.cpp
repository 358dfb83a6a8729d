// Destroying a hierarchy of about 1,000 objects (333 game objects, each with a transform and one
// more component: 999 objects) in one batch (one object-creation lock, one array allocation) against deleting the same objects
// one by one, each under its own lock. The figure to read: DestroyHierarchy / DeleteOneByOne, which
// should stay at or below 1.
#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"

namespace
{
const int kGameObjects = 333;

void SetUpEngine()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterAllClasses();
    Object::InitializeAllClasses();
    GameObject::InitializeMessageIdentifiers();
    Object::CallInitializeClass();
    GameObject::InitializeMessageHandlers();
}

GameObject* NewGameObject()
{
    GameObject* go = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
    go->Reset();
    Transform* t = static_cast<Transform*>(Object::Produce(ClassID(Transform)));
    t->Reset();
    go->AddComponentInternal(t);
    Component* extra = static_cast<Component*>(Object::Produce(ClassID(MeshFilter)));
    extra->Reset();
    go->AddComponentInternal(extra);
    return go;
}

// A root with the other game objects as its children; all objects are listed for the baseline.
GameObject* BuildHierarchy(std::vector<Object*>* objects)
{
    GameObject* root = NewGameObject();
    for (int i = 1; i < kGameObjects; i++)
        NewGameObject()->GetTransformPtr()->SetParent(root->GetTransformPtr(), SetParentOption::KeepLocalPose);
    if (objects != nullptr)
        Object::FindObjectsOfType(ClassID(Object), objects);
    return root;
}
} // namespace

static void DestroyHierarchy(benchmark::State& state)
{
    SetUpEngine();
    for (auto _ : state)
    {
        state.PauseTiming();
        GameObject* root = BuildHierarchy(nullptr);
        state.ResumeTiming();
        DestroyObjectHighLevel(root, false);
    }
    state.counters["objects"] = kGameObjects * 3;
}
BENCHMARK(DestroyHierarchy);

static void DeleteOneByOne(benchmark::State& state)
{
    SetUpEngine();
    std::vector<Object*> objects;
    for (auto _ : state)
    {
        state.PauseTiming();
        objects.clear();
        BuildHierarchy(&objects);
        state.ResumeTiming();
        for (Object* object : objects)
            DestroySingleObject(object);
    }
    state.counters["objects"] = kGameObjects * 3;
}
BENCHMARK(DeleteOneByOne);

