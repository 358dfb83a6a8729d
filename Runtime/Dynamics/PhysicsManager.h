#pragma once
// The 3D physics settings manager and the frame integration: the fixed step (simulate, fetch,
// write the simulated poses back by hierarchy depth), interpolation or extrapolation between
// fixed steps, the paused refresh, the layer collision matrix and the default material. The
// process-wide kit objects (SDK, scenes, allocator, error stream) and the player-loop hooks are
// set up by the class initialization (PhysicsKitSetup.cpp).
#include <atomic>
#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h" // ListNode, ListT
#include "Runtime/Dynamics/Collision.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Threads/SimpleLock.h"
#include "Runtime/Utilities/dynamic_array.h"

class Collider;
class NxPhysicsSDK;
class NxScene;
class PhysicMaterial;
class Ray;
class Rigidbody;

// One ray-cast hit, laid out as the script struct of the same name.
struct RaycastHit
{
    Vector3f point;
    Vector3f normal;
    uint32_t faceID;
    float distance;
    float uv[2];
    Collider* collider;
};

// One rigid body's pose before the last fixed step, for interpolation. Owned by its body, linked
// into the manager's interpolation list.
struct InterpolationInfo
{
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf rotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    Rigidbody* body = nullptr;
    int32_t disabled = 1; // no previous pose yet, or the body was teleported since the last step
    ListNode<InterpolationInfo> node{this};
};

class SkinnedMeshRenderer;

class PhysicsManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(PhysicsManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE()

public:
    // Bodies nested deeper share the last list.
    static constexpr int kMaxSortedDepth = 64;

    PhysicsManager(MemLabelId label, ObjectCreationMode mode);
    ~PhysicsManager() override;

    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // Frame hooks.
    void FixedUpdate();
    // The fixed step's second half: awake bodies not driven by their transform get the
    // simulated pose, by hierarchy depth.
    void WriteBackSimulatedPoses();
    void Update();
    void RefreshWhenPaused();
    void ResetInterpolatedTransformPosition();
    void UpdateSkinnedClothes();
    void FinishUpdatingSkinnedClothes();
    // Rebuilds the main scene after a scene unload when nothing is left in it.
    static void RecreateScene();

    // Rigid bodies in write-back order.
    void AddBody(int depth, ListNode<Rigidbody>& node);
    ListT<InterpolationInfo>& GetInterpolationList() { return m_InterpolationList; }

    void SetTransformMessageEnabled(bool enabled);
    bool IsTransformMessageEnabled() const { return m_TransformMessageEnabled; }

    // The nearest hit of the colliders in the layers of the mask within `distance` (+infinity:
    // the largest float); `hit` is untouched when there is none.
    bool Raycast(const Ray& ray, float distance, RaycastHit& hit, int layerMask);
    // Every hit, one per collider, in no particular order. The vector is one process-wide
    // static, refilled by every call: use it before the next.
    const std::vector<RaycastHit>& RaycastAll(const Ray& ray, float distance, int layerMask);
    // For tests: empties the static result vector.
    static void ResetRaycastAllResultsForTests();

    // The receivers of the main scene's reports: installed (replacing any) / removed and freed.
    void CreateReports();
    void CleanupReports();
    // Sends the messages of the triggers, contacts and joint breaks recorded in the last fetch,
    // with immediate destruction refused meanwhile, and empties the records.
    void ProcessRecordedReports();
    std::vector<RecordedTrigger>& GetRecordedTriggers() { return m_RecordedTriggers; }
    std::vector<Collision>& GetRecordedContacts() { return m_RecordedContacts; }
    std::vector<RecordedJointBreak>& GetRecordedJointBreaks() { return m_RecordedJointBreaks; }

    void SetupCollisionLayerMatrix();
    void SetupDefaultMaterial();
    PhysicMaterial* GetCachedDefaultMaterial() const { return m_CachedDefaultMaterial; }

    const Vector3f& GetGravity() const { return m_Gravity; }
    void SetGravity(const Vector3f& gravity);
    int GetSolverIterationCount() const { return m_SolverIterationCount; }
    void SetSolverIterationCount(int count) { m_SolverIterationCount = count; }
    bool GetRaycastsHitTriggers() const { return m_RaycastsHitTriggers; }
    // Takes effect for shapes made or switched to triggers afterwards.
    void SetRaycastsHitTriggers(bool hit) { m_RaycastsHitTriggers = hit; }
    PPtr<PhysicMaterial> GetDefaultMaterial() const { return m_DefaultMaterial; }
    void SetDefaultMaterial(PPtr<PhysicMaterial> material) { m_DefaultMaterial = material; }
    const std::vector<uint32_t>& GetLayerCollisionMatrix() const { return m_LayerCollisionMatrix; }
    std::vector<uint32_t>& GetLayerCollisionMatrix() { return m_LayerCollisionMatrix; }
    const std::vector<int>& GetColliderClassIDs() const { return m_ColliderClassIDs; }
    float GetSmoothedClothDelta() const { return m_SmoothedClothDelta; }

    // One clothing scene's step of this frame, run as pieces one after another on any thread.
    struct ClothSceneStep
    {
        NxScene* scene;
        Vector3f gravity;
        float fixedDelta;
        float smoothedDelta;
        bool begun; // its first piece has run
    };
    // The scenes whose next piece is free to run, shared by every thread that steps cloth this
    // frame. A thread keeps to its scene (its data stays in that processor's caches) until a
    // scene has waited in the queue for longer than a few pieces take, or its own is done; then
    // it takes the scene that waited longest and leaves its own in the queue.
    class ClothPieceQueue
    {
    public:
        void Reset(size_t capacity); // empty, with room for that many scenes
        void Push(int scene);
        // After a piece of `scene` (-1: none, or its last piece ran): the scene to run next, the
        // same one while no other has waited long; false when none is left for this thread.
        bool Next(int& scene);

    private:
        struct Waiting
        {
            int scene;
            int64_t since; // steady clock, ns
        };
        void Lock(); // spins briefly before it waits
        SimpleLock m_Lock;
        std::vector<Waiting> m_Ring;
        size_t m_Head = 0;
        std::atomic<size_t> m_Count{0};
    };

private:
    // Whether the main scene's receivers record into this manager.
    bool OwnsReports() const;

    Vector3f m_Gravity;
    bool m_RaycastsHitTriggers;
    bool m_TransformMessageEnabled;
    PPtr<PhysicMaterial> m_DefaultMaterial;
    PhysicMaterial* m_CachedDefaultMaterial;
    int32_t m_SolverIterationCount;
    std::vector<int> m_ColliderClassIDs;
    ListT<InterpolationInfo> m_InterpolationList;
    float m_SmoothedClothDelta;
    ListT<Rigidbody> m_SortedBodies[kMaxSortedDepth];
    // The depth lists a body was ever put in start below this: those past it were always empty,
    // so a step need not read them (a scene without bodies reads none).
    int m_SortedDepthsUsed = 0;
    std::vector<uint32_t> m_LayerCollisionMatrix;
    std::vector<RecordedTrigger> m_RecordedTriggers;
    std::vector<Collision> m_RecordedContacts;
    std::vector<RecordedJointBreak> m_RecordedJointBreaks;
    // This frame's clothing-scene jobs, their inputs and the renderers that drive skinned cloth.
    int m_ClothJobGroup = -1;
    std::vector<ClothSceneStep> m_ClothSteps;
    ClothPieceQueue m_ClothPieces;
    static void* RunClothPieces(void* manager);
    dynamic_array<SkinnedMeshRenderer*> m_SkinnedClothRenderers;
};

PhysicsManager& GetPhysicsManager();
PhysicsManager* GetPhysicsManagerPtr();

// The process-wide kit objects; none before the class initialization and when the SDK could not
// be created.
NxPhysicsSDK* GetDynamicsSDK();
NxScene* GetDynamicsScene();
NxScene* GetInactiveDynamicsScene();
// The skinned-cloth scene slots (empty slots are none).
std::vector<NxScene*>& GetClothingSceneSlots();
NxScene* GetClothingScene();
// Creates the inactive scene when missing, then the main scene with its gravity, timing, actor
// group pair flags, group 3 filter and two extra materials, and sizes the cloth slots.
void CreateDynamicsScene();

// For tests: the player-loop hook functions and the did-unload-scene callback the class
// initialization installs.
void PhysicsFixedUpdateHook();
void PhysicsUpdateHook();
void PhysicsRefreshWhenPausedHook();
void PhysicsSkinnedClothUpdateHook();
void PhysicsResetInterpolatedTransformPositionHook();
void PhysicsDidUnloadSceneHook();

void RegisterClass_PhysicsManager();

struct ClassRegistrationContext;
// The Physics module's class registration (every class of this folder) and its internal calls
// for scripts (none yet).
void RegisterPhysicsClasses(ClassRegistrationContext& context);
void RegisterPhysicsICallModule();
// Appends the Physics module to the module table.
void RegisterModule_Physics();
