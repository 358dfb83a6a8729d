// The kit's process-wide objects: the allocator and error stream the engine gives it, the SDK,
// the main scene, the inactive scene (actors of rigid bodies on inactive game objects, never
// interacting), the skinned-cloth scene slots; the physics manager's class initialization and
// cleanup, the player-loop hooks, and the rebuild of the main scene after a scene unload.
#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsKitSetup.h"

#include "Runtime/Dynamics/Joint.h"

#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/PhysXRaycast.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModule.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Serialize/AllowNameConversion.h"
#include "Runtime/Threads/ProcessorCount.h"
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

namespace
{
// The start-up failures are errors that also reach the user (fatal, report-bug and error bits).
constexpr int kPhysicsStartupFailureMode = 0x8011;
// Kit error code that reports nothing the engine needs to hear of.
constexpr int kIgnoredKitError = 206;
constexpr size_t kKitAlignment = 16;
// Contact reports per actor group: none, start and end of touch, and also while touching.
constexpr uint32_t kActorGroupReportFlags[] = {0, kNxNotifyOnStartTouch | kNxNotifyOnEndTouch,
                                               kNxNotifyOnStartTouch | kNxNotifyOnEndTouch | kNxNotifyOnTouch};
constexpr int kMaxClothScenes = 32;

// Every kit allocation is the engine's, under the physics label, 16-byte aligned.
class NovodexAllocator final : public NxUserAllocator
{
public:
    void* mallocDebug(size_t size, const char*, int, const char*, int) override { return malloc(size); }
    void* malloc(size_t size) override { return KESTO_MALLOC_ALIGNED(kMemPhysics, size, kKitAlignment); }
    void* realloc(void* memory, size_t size) override
    {
        return KESTO_REALLOC_ALIGNED(kMemPhysics, memory, size, kKitAlignment);
    }
    void free(void* memory) override { KESTO_FREE(kMemPhysics, memory); }
};

class ErrorStream final : public NxUserOutputStream
{
public:
    void reportError(int code, const char* message, const char* file, int line) override
    {
        if (code == kIgnoredKitError)
            return;
        DebugStringToFile(message, 0, file, line, kError);
    }
    int reportAssertViolation(const char* message, const char* file, int line) override
    {
        DebugStringToFile(message, 0, file, line, kAssert);
        return 0;
    }
    void print(const char* message) override { DebugStringToFile(message, 0, __FILE__, __LINE__, kLog); }
};

// The main scene's bodies leave the per-frame lists while they sleep.
class SleepListener final : public NxSleepListener
{
public:
    void onWake(NxActor** actors, int count) override
    {
        for (int i = 0; i < count; ++i)
            if (Rigidbody* body = static_cast<Rigidbody*>(actors[i]->userData))
                body->DidWakeUp();
    }
    void onSleep(NxActor** actors, int count) override
    {
        for (int i = 0; i < count; ++i)
            if (Rigidbody* body = static_cast<Rigidbody*>(actors[i]->userData))
                body->DidFallAsleep();
    }
};

NovodexAllocator gAllocator;
ErrorStream gErrorStream;
SleepListener gSleepListener;
NxPhysicsSDK* gSDK = nullptr;
NxScene* gScene = nullptr;
NxScene* gInactiveScene = nullptr;
std::vector<NxScene*> gClothSlots;

void ReleaseClothScenes()
{
    for (NxScene*& slot : gClothSlots)
    {
        if (slot != nullptr && gSDK != nullptr)
            gSDK->releaseScene(*slot);
        slot = nullptr;
    }
}

std::vector<PhysicMaterial*> LoadedMaterials()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(ClassID(PhysicMaterial), &objects);
    std::vector<PhysicMaterial*> materials;
    for (Object* object : objects)
        materials.push_back(static_cast<PhysicMaterial*>(object));
    return materials;
}

template <void (PhysicsManager::*Operation)()> void CallManager()
{
    if (!IsWorldPlaying())
        return;
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        (manager->*Operation)();
}

void InstallHooks(bool install)
{
    PlayerLoopCallbacks& loop = gPlayerLoopCallbacks;
    loop.PhysicsFixedUpdate = install ? &PhysicsFixedUpdateHook : nullptr;
    loop.PhysicsUpdate = install ? &PhysicsUpdateHook : nullptr;
    loop.PhysicsRefreshWhenPaused = install ? &PhysicsRefreshWhenPausedHook : nullptr;
    loop.PhysicsSkinnedClothUpdate = install ? &PhysicsSkinnedClothUpdateHook : nullptr;
    loop.PhysicsResetInterpolatedTransformPosition = install ? &PhysicsResetInterpolatedTransformPositionHook : nullptr;
    CallbackArray& unload = GlobalCallbacks::Get().didUnloadScene;
    unload.Unregister(&PhysicsDidUnloadSceneHook);
    if (install)
        unload.Register(&PhysicsDidUnloadSceneHook);
}
} // namespace

NxUserOutputStream& GetPhysicsErrorStream()
{
    return gErrorStream;
}

NxUserAllocator& GetPhysicsAllocator()
{
    return gAllocator;
}

NxPhysicsSDK* GetDynamicsSDK()
{
    return gSDK;
}

NxScene* GetDynamicsScene()
{
    return gScene;
}

NxScene* GetInactiveDynamicsScene()
{
    return gInactiveScene;
}

std::vector<NxScene*>& GetClothingSceneSlots()
{
    return gClothSlots;
}

// A new skinned cloth goes to the first scene without cloth (creating scenes one at a time),
// and to the scene with the fewest particles (the earlier on a tie) once every slot holds cloth.
NxScene* GetClothingScene()
{
    if (gSDK == nullptr)
        return nullptr;
    NxScene* fewest = nullptr;
    uint64_t fewestParticles = UINT64_MAX;
    for (NxScene*& slot : gClothSlots)
    {
        if (slot == nullptr)
        {
            NxSceneDesc desc;
            desc.gravity = NxVec3{0.0f, -9.81f, 0.0f};
            desc.maxTimestep = 1.0f;
            desc.maxIterations = 8;
            desc.timeStepMethod = kNxTimestepVariable;
            slot = gSDK->createScene(desc);
        }
        if (slot->getNbCloths() == 0)
            return fewest != nullptr && fewestParticles == 0 ? fewest : slot;
        uint64_t particles = 0;
        for (int i = 0; i < slot->getNbCloths(); ++i)
            particles += slot->getCloths()[i]->getNumberOfParticles();
        if (particles < fewestParticles)
        {
            fewestParticles = particles;
            fewest = slot;
        }
        if (particles == 0)
            return slot;
    }
    return fewest;
}

void CreateDynamicsScene()
{
    if (gSDK == nullptr)
        return;
    const NxSceneDesc desc;
    if (gInactiveScene == nullptr)
    {
        gInactiveScene = gSDK->createScene(desc);
        // Nothing in the inactive scene ever meets anything.
        for (int i = 0; i < kNxGroupCount; ++i)
            for (int j = i; j < kNxGroupCount; ++j)
                gInactiveScene->setGroupCollisionFlag(i, j, false);
    }
    gScene = gSDK->createScene(desc);
    gScene->setGravity(NxVec3{0.0f, -9.81f, 0.0f});
    gScene->setSleepListener(&gSleepListener);
    // Each simulate call advances by exactly the time given.
    gScene->setTiming(1.0f, 8, kNxTimestepVariable);

    const int processors = systeminfo::GetProcessorCount();
    gClothSlots.assign(processors <= 1 ? 1 : std::min(4 * processors, kMaxClothScenes), nullptr);

    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            gScene->setActorGroupPairFlags(i, j, kActorGroupReportFlags[i] | kActorGroupReportFlags[j]);
    // The layer matrix overwrites this when the manager loads.
    gScene->setGroupCollisionFlag(3, 3, false);

    NxMaterialDesc frictionless;
    frictionless.dynamicFriction = 0.0f;
    frictionless.staticFriction = 0.0f;
    frictionless.restitution = 0.0f;
    gScene->createMaterial(frictionless);
    frictionless.flags = kNxMaterialDisableFriction;
    gScene->createMaterial(frictionless);
}

void PhysicsManager::InitializeClass()
{
    RegisterAllowNameConversion("PhysicsManager", "m_BounceTreshold", "m_BounceThreshold");
    InitializePhysicsModule();

    NxPhysicsSDKDesc desc;
    const uint32_t fields[7] = {65536, 256, 2048, 0, 0x80000000u, 128, 0xFFFFFFFFu};
    std::copy(std::begin(fields), std::end(fields), desc.fields);
    int errorCode = 0;
    gSDK = NxCreatePhysicsSDK(kNxSdkVersion, &gAllocator, &gErrorStream, desc, &errorCode);
    if (gSDK == nullptr)
        DebugStringToFile("Couldn't load physics", 0, __FILE__, __LINE__, kPhysicsStartupFailureMode);
    if (!NxInitCooking(&gAllocator, &gErrorStream))
        DebugStringToFile("Couldn't load physics ", 0, __FILE__, __LINE__, kPhysicsStartupFailureMode);
    if (gSDK != nullptr)
    {
        gSDK->setParameter(kNxParameter98, 0.0f);
        CreateDynamicsScene();
    }
    PhysXRaycast::InitializeClass();
    CreateControllerManager();
    InstallHooks(true);
}

void PhysicsManager::CleanupClass()
{
    InstallHooks(false);
    PhysXRaycast::CleanupClass();
    CleanupPhysicsModule();
    // Controllers let go of their kit controllers before the manager goes.
    std::vector<Object*> controllers;
    Object::FindObjectsOfType(ClassID(CharacterController), &controllers);
    for (Object* controller : controllers)
        static_cast<CharacterController*>(controller)->Cleanup();
    CleanupControllerManager();
    if (gSDK == nullptr)
        return;
    // Colliders still alive let go of their shapes before the scenes go.
    std::vector<Object*> colliders;
    Object::FindObjectsOfType(ClassID(Collider), &colliders);
    for (Object* collider : colliders)
        static_cast<Collider*>(collider)->Cleanup();
    // Bodies still alive let go of their actors before the scenes go.
    // Joints first: they hold the bodies' actors.
    std::vector<Object*> joints;
    Object::FindObjectsOfType(ClassID(Joint), &joints);
    for (Object* joint : joints)
        static_cast<Joint*>(joint)->Cleanup();
    std::vector<Object*> bodies;
    Object::FindObjectsOfType(ClassID(Rigidbody), &bodies);
    for (Object* body : bodies)
        static_cast<Rigidbody*>(body)->CleanupInternal(false);
    for (PhysicMaterial* material : LoadedMaterials())
        material->ReleaseKitMaterial();
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->CleanupReports();
    ReleaseClothScenes();
    gClothSlots.clear();
    if (gScene != nullptr)
        gSDK->releaseScene(*gScene);
    if (gInactiveScene != nullptr)
        gSDK->releaseScene(*gInactiveScene);
    gScene = gInactiveScene = nullptr;
    NxCloseCooking();
    gSDK->release();
    gSDK = nullptr;
}

void PhysicsManager::RecreateScene()
{
    if (gSDK == nullptr || gScene == nullptr)
        return;
    if (gScene->getNbActors() != 0 || gScene->getNbStaticShapes() != 0 || gScene->getNbJoints() != 0)
        return;
    // A cloth left in the main scene or a clothing scene still belongs to its component, which
    // would hold a freed kit cloth: the scenes wait until the cloths are gone.
    if (gScene->getNbCloths() != 0)
        return;
    for (NxScene* slot : gClothSlots)
        if (slot != nullptr && slot->getNbCloths() != 0)
            return;
    const std::vector<PhysicMaterial*> materials = LoadedMaterials();
    std::vector<NxMaterialDesc> saved(materials.size());
    for (size_t i = 0; i < materials.size(); ++i)
        materials[i]->SaveAndReleaseKitMaterial(saved[i]);

    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager != nullptr)
        manager->CleanupReports();
    ReleaseClothScenes();
    gSDK->releaseScene(*gScene);
    gScene = nullptr;
    CreateDynamicsScene();
    if (manager != nullptr)
        manager->CreateReports();

    for (size_t i = 0; i < materials.size(); ++i)
    {
        PhysicMaterial& material = *materials[i];
        NxMaterial* created = gScene->createMaterial(saved[i]);
        if (created == nullptr)
            DebugStringToFile(std::string("Invalid physics material ") + material.GetName(), 0, __FILE__, __LINE__,
                              kError, material.GetInstanceID());
        material.SetKitMaterial(created);
        material.AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    if (manager != nullptr)
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
}

void PhysicsFixedUpdateHook()
{
    CallManager<&PhysicsManager::FixedUpdate>();
}

void PhysicsUpdateHook()
{
    CallManager<&PhysicsManager::Update>();
}

void PhysicsRefreshWhenPausedHook()
{
    CallManager<&PhysicsManager::RefreshWhenPaused>();
}

void PhysicsSkinnedClothUpdateHook()
{
    if (!IsWorldPlaying())
        return;
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
    {
        manager->UpdateSkinnedClothes();
        manager->FinishUpdatingSkinnedClothes();
    }
}

void PhysicsResetInterpolatedTransformPositionHook()
{
    CallManager<&PhysicsManager::ResetInterpolatedTransformPosition>();
}

void PhysicsDidUnloadSceneHook()
{
    PhysicsManager::RecreateScene();
}
