#include "Runtime/Misc/SaveAndLoadHelper.h"

#include <chrono>
#include <set>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/GameCode/PlaceholderClasses.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/CaptureScreenshot.h"
#include "Runtime/Misc/GarbageCollectSharedAssets.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Utilities/Word.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/IMGUI/TextMeshGenerator2.h"
#include "External/fennic/Fennic.h"
#include "Runtime/Camera/RenderBufferManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Filters/Particles/ParticleEmitter.h"
#include "Runtime/Misc/BatchDeleteObjects.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/BaseClasses/ManagerContextLoading.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
void AwakePhysicsManager()
{
    if (Object* physics = GetManagerPtrFromContext(ManagerContext::kPhysicsManager))
        physics->AwakeFromLoad(kDefaultAwakeFromLoad);
}

// The end of every completed load: the delayed calls that wait for a load, then the quality
// settings of the current level.
void RunAfterLoadCallsAndApplyQuality()
{
    if (Object* calls = GetManagerPtrFromContext(ManagerContext::kDelayedCallManager))
        static_cast<DelayedCallManager*>(calls)->Update(DelayedCallMode::AfterLoad);
    if (Object* quality = GetManagerPtrFromContext(ManagerContext::kQualitySettings))
        static_cast<QualitySettings*>(quality)->ApplySettings(-1, false);
}
} // namespace

void CompleteAwakeSequence(const std::string& path, AwakeFromLoadQueue& queue)
{
    PersistentManager& pm = GetPersistentManager();
    if (!pm.HasMemoryOrCachedSerializedFile(path))
        pm.UnloadStream(path);
    pm.IntegrateAllThreadedObjectsStep2(queue);
}

namespace
{
// Input state is reset before a loaded level completes, through the loop's input-reset step
// (nothing to reset on this platform, where the step stays empty).
void ResetInputBeforeCompletion()
{
    if (gPlayerLoopServices.resetInput != nullptr)
        gPlayerLoopServices.resetInput();
}
} // namespace

void CompletePreloadManagerLoadLevel(const std::string& path, AwakeFromLoadQueue& queue)
{
    ResetInputBeforeCompletion();
    queue.RegisterObjectInstanceIDs();
    LoadManagers(queue);
    CompleteAwakeSequence(path, queue);
    CleanupAfterLoad();
}

void CompletePreloadMainData(AwakeFromLoadQueue& queue)
{
    ResetInputBeforeCompletion();
    DestroyLevelManagers();
    queue.RegisterObjectInstanceIDs();
    LoadManagers(queue);
    CompleteAwakeSequence("mainData", queue);
    AwakePhysicsManager();
    RunAfterLoadCallsAndApplyQuality();
}

void PostLoadLevelAdditive(const std::string& path, AwakeFromLoadQueue& queue)
{
    queue.RegisterObjectInstanceIDs();
    CompleteAwakeSequence(path, queue);
    MergeLightmapData(queue);
}

void CleanupAfterLoad()
{
    GarbageCollectSharedAssets(true);
    TextMeshGenerator2::Flush();
    if (RenderBufferManager* buffers = GetRenderBufferManagerPtr())
        buffers->GarbageCollect(0);
    if (IsGfxDevice())
        GetGfxDevice().InvalidateState();
    // A full collection of the script heap (its oldest generation, the runtime's only one): the
    // unloaded scene's script objects go now.
    scripting_gc_collect(0);
    // One update of the particle systems, the legacy emitters and the renderers, so the new
    // scene's first frame starts from current data.
    ParticleSystem::BeginUpdateAll();
    ParticleSystem::EndUpdateAll();
    ParticleEmitter::UpdateAllParticleSystems();
    RenderManager::UpdateAllRenderers();
    AwakePhysicsManager();
    RunAfterLoadCallsAndApplyQuality();
    // The new scene is made: what it adds while it plays finds its memory ready.
    ZedaDurerurod::ReserveMemoryForPlay();
}

void PatchRendererLightmapIndices(AwakeFromLoadQueue& queue)
{
    LightmapSettings* current = GetLightmapSettingsPtr();
    const int offset = current != nullptr ? static_cast<int>(current->GetLightmaps().size()) : 0;
    if (offset == 0)
        return;

    for (const AwakeFromLoadQueue::Item& item : queue.GetItemArray(AwakeFromLoadQueue::kGameObjectAndComponentQueue))
    {
        Renderer* renderer = dynamic_pptr_cast<Renderer*>(Object::IDToPointer(item.objectPPtr));
        if (renderer != nullptr && renderer->IsLightmappedForRendering())
            renderer->SetLightmapIndexInt(renderer->GetLightmapIndexInt() + offset);
    }

    // Terrains keep their lightmap index in the built-in terrain script's behaviour.
    const int terrainScript = GetBuiltinResourceManager().GetResourceInstanceID(ClassID(MonoScript), "Terrain");
    for (const AwakeFromLoadQueue::Item& item : queue.GetItemArray(AwakeFromLoadQueue::kMonoBehaviourQueue))
    {
        ZedaDurerurod* behaviour = dynamic_pptr_cast<ZedaDurerurod*>(Object::IDToPointer(item.objectPPtr));
        if (behaviour == nullptr || terrainScript == 0 || behaviour->GetScript().GetInstanceID() != terrainScript)
            continue;
        MessageData data;
        data.SetData(offset, ClassID(int));
        SendMessageDirect(*behaviour, kShiftLightmapIndex, data);
    }
}

void MergeLightmapData(AwakeFromLoadQueue& queue)
{
    for (const AwakeFromLoadQueue::Item& item : queue.GetItemArray(AwakeFromLoadQueue::kManagersQueue))
    {
        if (!Object::IsDerivedFromClassID(item.classID, ClassID(LightmapSettings)))
            continue;
        LightmapSettings* loaded = dynamic_pptr_cast<LightmapSettings*>(Object::IDToPointer(item.objectPPtr));
        if (loaded == nullptr)
            return;
        LightmapSettings* current = GetLightmapSettingsPtr();
        if (!loaded->GetLightmaps().empty() && current != nullptr && current != loaded)
        {
            if (loaded->GetLightmapsMode() != current->GetLightmapsMode())
            {
                const char* currentMode = GetLightmapsModeName(current->GetLightmapsMode());
                WarningString(Format("The loaded level has a different lightmaps mode than the current one. Current: "
                                     "%s. Loaded: %s. Will use: %s.",
                                     currentMode, GetLightmapsModeName(loaded->GetLightmapsMode()), currentMode));
            }
            PatchRendererLightmapIndices(queue);
            current->AppendLightmaps(loaded->GetLightmaps());
        }
        // The current scene keeps its own settings; the loaded ones only carried lightmaps over.
        if (loaded != current)
            DestroyObjectHighLevel(loaded, false);
        return;
    }
}

void CollectSceneGameObjects(dynamic_array<int>& instanceIDs)
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(ClassID(GameObject), &objects);
    for (Object* object : objects)
        if (!object->IsPersistent() && (object->GetHideFlags() & kDontSave) == 0)
            instanceIDs.push_back(object->GetInstanceID());
}

void DestroyAllAtPath(const std::string& path)
{
    PersistentManager& pm = GetPersistentManager();
    std::set<SInt32> ids;
    pm.GetLoadedInstanceIDsAtPath(path, &ids);
    LockObjectCreation();
    for (SInt32 id : ids)
        if (Object* object = Object::IDToPointerNoThreadCheck(id))
            delete_object_internal(object);
    UnlockObjectCreation();
    pm.RemoveObjectsFromPath(path);
}

void UnloadGameScene()
{
    const auto start = std::chrono::steady_clock::now();
    dynamic_array<int> sceneObjects(kMemTempAlloc);
    CollectSceneGameObjects(sceneObjects);

    // Roots first: each takes its whole hierarchy with it.
    for (int instanceID : sceneObjects)
    {
        GameObject* gameObject = dynamic_pptr_cast<GameObject*>(Object::IDToPointer(instanceID));
        if (gameObject == nullptr)
            continue;
        Transform* transform = gameObject->GetTransformPtr();
        if (transform == nullptr || transform->GetParent() == nullptr)
            DestroyObjectHighLevel(gameObject, false);
    }
    // Whatever is left (children of surviving objects, game objects whose hierarchy refused).
    for (int instanceID : sceneObjects)
        if (Object* object = Object::IDToPointer(instanceID))
            DestroyObjectHighLevel(object, false);

    dynamic_array<int> levelManagers(kMemTempAlloc);
    CollectLevelGameManagers(levelManagers);
    for (int instanceID : levelManagers)
        if (Object* manager = Object::IDToPointer(instanceID))
            DestroyObjectHighLevel(manager, false);

    GlobalCallbacks::Get().didUnloadScene.Invoke();
    const double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    printf_console("UnloadTime: %f ms\n", elapsed);
}

namespace
{
bool IsDontSave(const Object& object)
{
    return (object.GetHideFlags() & kDontSave) != 0;
}

// Each pass lists the live objects anew: destroying one may take others with it.
template <class Condition, class Action> void ForEachLiveObject(int classID, Condition condition, Action action)
{
    std::vector<int> ids;
    Object::FindAllDerivedObjects(classID, &ids);
    for (int id : ids)
    {
        Object* object = Object::IDToPointer(id);
        if (object != nullptr && condition(*object))
            action(*object);
    }
}
} // namespace

void CleanupAllObjects(bool reloadable)
{
    (void)reloadable; // the engine's shut-down is the only caller and always passes false
    auto destroy = [](Object& object) { DestroyObjectHighLevel(&object, false); };
    auto remove = [](Object& object) { delete_object_internal(&object); };
    ForEachLiveObject(
        ClassID(GameObject), [](Object& o) { return !o.IsPersistent() && !IsDontSave(o); }, destroy);
    ForEachLiveObject(
        ClassID(GameObject), [](Object& o) { return !o.IsPersistent(); }, destroy);

    LockObjectCreation();
    TextMeshGenerator2::Flush();
    if (RenderBufferManager* buffers = GetRenderBufferManagerPtr())
        buffers->Cleanup();
    Fennic::Pass::DidClearAllTempRenderTextures();
    auto notManager = [](Object& o) { return !Object::IsDerivedFromClassID(o.GetClassID(), ClassID(GameManager)); };
    ForEachLiveObject(
        ClassID(Object), [&](Object& o) { return notManager(o) && !IsDontSave(o); }, remove);
    ForEachLiveObject(ClassID(Object), notManager, remove);

    // Managers from the last slot down; the player settings (slot 0) go with the final pass.
    for (int slot = ManagerContext::kManagerCount - 1; slot >= 1; slot--)
    {
        Object* manager = GetManagerPtrFromContext(slot);
        if (manager == nullptr)
            continue;
        if (PersistentManager* pm = GetPersistentManagerPtr())
            pm->MakeObjectUnpersistent(manager->GetInstanceID(), kDontDestroyFromFile);
        delete_object_internal(manager);
        SetManagerPtrInContext(slot, nullptr);
    }
    ForEachLiveObject(
        ClassID(Object), [](Object&) { return true; }, remove);
    FinishAllCaptureScreenshot();
    UnlockObjectCreation();
    CleanupBatchDelete();
    ReleaseGarbageCollectorArrays();
}

void PreloadShellLoadLevelFromThread(int levelIndex, const std::string& path, AwakeFromLoadQueue& queue)
{
    (void)levelIndex;
    PreloadShellServices services = GetPreloadShellServices();
    if (services.loadLevelFromThread != nullptr)
        services.loadLevelFromThread(levelIndex, path, queue);
    else
    {
        UnloadGameScene();
        CompletePreloadManagerLoadLevel(path, queue);
    }
}
