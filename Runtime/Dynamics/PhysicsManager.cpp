#include "Runtime/Dynamics/PhysicsManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <limits>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/Cloth.h"
#include "Runtime/Dynamics/ClothRenderer.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/ConstantForce.h"
#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Dynamics/KitConversion.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/RaycastCollider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SkinnedCloth.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Dynamics/TerrainCollider.h"
#include "Runtime/Dynamics/WheelCollider.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Modules/ModuleRegistration.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/SpinWait.h"
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

IMPLEMENT_CLASS_HAS_INIT(PhysicsManager)
IMPLEMENT_OBJECT_SERIALIZE(PhysicsManager)

namespace
{
constexpr int kLayerCount = 32;
// The kit's skin width the manager works with, and its value in files written without a kit.
constexpr float kSkinWidth = 0.01f;
constexpr float kSkinWidthWithoutSDK = 1.0f;
constexpr int kMinSolverIterations = 1;
constexpr int kMaxSolverIterations = 100;
// Velocity changes are wanted by a component of the game object (supported-messages bit).
constexpr int kSupportsVelocityChanged = 32;

// The rotation a body with angular velocity omega turns through in `elapsed` seconds.
Quaternionf ExtrapolatedRotation(const Vector3f& omega, float elapsed)
{
    const float speed = Magnitude(omega);
    if (speed <= 1e-5f)
        return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    const float half = 0.5f * elapsed * speed;
    const Vector3f axis = omega / speed * std::sin(half);
    const Quaternionf step(axis.x, axis.y, axis.z, std::cos(half));
    const float length = Magnitude(step);
    if (length < 1e-5f)
        return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    return step / length;
}
} // namespace

PhysicsManager::PhysicsManager(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Gravity(0.0f, -9.81f, 0.0f), m_RaycastsHitTriggers(true), m_TransformMessageEnabled(true),
      m_CachedDefaultMaterial(nullptr), m_SolverIterationCount(6), m_SmoothedClothDelta(0.0f),
      m_LayerCollisionMatrix(kLayerCount, 0xFFFFFFFFu)
{
    if (NxPhysicsSDK* sdk = GetDynamicsSDK())
    {
        sdk->setParameter(kNxSkinWidth, kSkinWidth);
        sdk->setParameter(kNxContinuousCollisionDetection, 1.0f);
        sdk->setParameter(kNxParameter73, 0.01f);
        SetupDefaultMaterial();
        CreateReports();
    }
    Object::FindAllDerivedClasses(ClassID(Collider), &m_ColliderClassIDs, true);
}

PhysicsManager::~PhysicsManager()
{
    if (OwnsReports())
        CleanupReports();
    // Bodies and interpolation records outlive the manager only in torn-down worlds; unlink them
    // so they do not point into freed lists.
    m_InterpolationList.clear();
    for (ListT<Rigidbody>& list : m_SortedBodies)
        list.clear();
}

void PhysicsManager::Reset()
{
    Super::Reset();
    if (GetDynamicsSDK() == nullptr)
        return;
    m_Gravity = Vector3f(0.0f, -9.81f, 0.0f);
    m_LayerCollisionMatrix.resize(kLayerCount, 0xFFFFFFFFu);
    m_SolverIterationCount = 6;
    GetDynamicsSDK()->setParameter(kNxSkinWidth, kSkinWidth);
}

// The five float settings live in the kit: read from it when writing, written into it as each
// value is read.
template <class TransferFunction> void PhysicsManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    NxPhysicsSDK* sdk = GetDynamicsSDK();
    transfer.Transfer(m_Gravity, "m_Gravity");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");

    float bounceThreshold = 2.0f, sleepVelocity = 0.15f, sleepAngularVelocity = 0.14f, maxAngularVelocity = 7.0f;
    float minPenetrationForPenalty = kSkinWidthWithoutSDK;
    if (sdk != nullptr && !transfer.IsReading() && !transfer.IsRemapPPtrTransfer())
    {
        bounceThreshold = -sdk->getParameter(kNxBounceThreshold);
        sleepVelocity = std::sqrt(sdk->getParameter(kNxDefaultSleepLinearVelocitySquared));
        sleepAngularVelocity = std::sqrt(sdk->getParameter(kNxDefaultSleepAngularVelocitySquared));
        maxAngularVelocity = sdk->getParameter(kNxMaxAngularVelocity);
        minPenetrationForPenalty = sdk->getParameter(kNxSkinWidth);
    }
    const bool toKit = sdk != nullptr && transfer.IsReading();
    transfer.Transfer(bounceThreshold, "m_BounceThreshold");
    if (toKit)
        sdk->setParameter(kNxBounceThreshold, -bounceThreshold);
    transfer.Transfer(sleepVelocity, "m_SleepVelocity");
    if (toKit)
        sdk->setParameter(kNxDefaultSleepLinearVelocitySquared, sleepVelocity * sleepVelocity);
    transfer.Transfer(sleepAngularVelocity, "m_SleepAngularVelocity");
    if (toKit)
        sdk->setParameter(kNxDefaultSleepAngularVelocitySquared, sleepAngularVelocity * sleepAngularVelocity);
    transfer.Transfer(maxAngularVelocity, "m_MaxAngularVelocity");
    if (toKit)
        sdk->setParameter(kNxMaxAngularVelocity, maxAngularVelocity);
    transfer.Transfer(minPenetrationForPenalty, "m_MinPenetrationForPenalty");
    if (toKit)
        sdk->setParameter(kNxSkinWidth, minPenetrationForPenalty);
    transfer.Transfer(m_SolverIterationCount, "m_SolverIterationCount");
    if (transfer.IsReading())
        m_SolverIterationCount = std::clamp(m_SolverIterationCount, kMinSolverIterations, kMaxSolverIterations);
    transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix");
}

void PhysicsManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (NxScene* scene = GetDynamicsScene())
        scene->setGravity(ToKit(m_Gravity));
    SetupCollisionLayerMatrix();
    if (GetManagerPtrFromContext(ManagerContext::kPhysicsManager) == this)
        SetupDefaultMaterial();
}

void PhysicsManager::SetGravity(const Vector3f& gravity)
{
    m_Gravity = gravity;
    if (NxScene* scene = GetDynamicsScene())
        scene->setGravity(ToKit(gravity));
}

// The kit's group table is the layer matrix: a collider's shape group is its game object's layer.
// A stored matrix with fewer rows reads its missing rows as all ones (every layer collides).
void PhysicsManager::SetupCollisionLayerMatrix()
{
    NxScene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return;
    for (int i = 0; i < kLayerCount; ++i)
    {
        const uint32_t row = static_cast<size_t>(i) < m_LayerCollisionMatrix.size() ? m_LayerCollisionMatrix[i] : ~0u;
        for (int j = i; j < kLayerCount; ++j)
            scene->setGroupCollisionFlag(i, j, ((row >> j) & 1u) != 0);
    }
}

void PhysicsManager::SetupDefaultMaterial()
{
    m_CachedDefaultMaterial = m_DefaultMaterial.Resolve();
    NxScene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return;
    if (m_CachedDefaultMaterial != nullptr)
    {
        m_CachedDefaultMaterial->CopyMaterialToDefault();
        return;
    }
    NxMaterialDesc desc;
    desc.dynamicFriction = 0.6f;
    desc.staticFriction = 0.6f;
    if (NxMaterial* material = scene->getMaterialFromIndex(0))
        material->loadFromDesc(desc);
}

void PhysicsManager::SetTransformMessageEnabled(bool enabled)
{
    if (MessageHandler* handler = GameObject::GetMessageHandlerPtr())
    {
        for (int classID : m_ColliderClassIDs)
            handler->SetMessageEnabled(classID, kTransformChanged.messageID, enabled);
    }
    m_TransformMessageEnabled = enabled;
}

void PhysicsManager::AddBody(int depth, ListNode<Rigidbody>& node)
{
    if (depth >= kMaxSortedDepth - 1)
    {
        DebugStringToFile("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange", 0,
                          __FILE__, __LINE__, kError);
        depth = kMaxSortedDepth - 1;
    }
    const int index = std::max(depth, 0);
    m_SortedDepthsUsed = std::max(m_SortedDepthsUsed, index + 1);
    m_SortedBodies[index].push_back(node);
}

void PhysicsManager::FixedUpdate()
{
    NxScene* scene = GetDynamicsScene();
    if (GetDynamicsSDK() == nullptr || scene == nullptr)
        return;
    for (ListNode<InterpolationInfo>* i = m_InterpolationList.begin(); i != m_InterpolationList.end(); i = i->GetNext())
    {
        InterpolationInfo& info = *i->GetData();
        info.disabled = 0;
        if (info.body->GetInterpolation() == Rigidbody::kInterpolate)
        {
            info.position = info.body->GetPosition();
            info.rotation = info.body->GetRotation();
        }
    }
    if (NxScene* inactive = GetInactiveDynamicsScene())
        inactive->flushCaches();
    scene->simulate(GetTimeManager().GetFixedDeltaTime());
    scene->flushStream();
    scene->fetchResults(kNxRigidBodyFinished, true);
    WriteBackSimulatedPoses();
    ProcessRecordedReports();
}

void PhysicsManager::WriteBackSimulatedPoses()
{
    // Without bodies nothing is written, and the transform messages stay as they are (enabled)
    // rather than being switched off and on again at every step.
    ListT<Rigidbody>* const begin = std::begin(m_SortedBodies);
    ListT<Rigidbody>* const end = begin + m_SortedDepthsUsed;
    if (std::all_of(begin, end, [](const ListT<Rigidbody>& list) { return list.empty(); }))
        return;
    // Parents before children: the depth lists run from the root down.
    SetTransformMessageEnabled(false);
    for (ListT<Rigidbody>* list = begin; list != end; ++list)
    {
        for (ListNode<Rigidbody>* i = list->begin(); i != list->end(); i = i->GetNext())
        {
            Rigidbody& body = *i->GetData();
            NxActor* actor = body.GetActor();
            if (actor == nullptr || actor->isSleeping() || body.GetDrivenByTransform())
                continue;
            Transform* transform = body.GetGameObject().GetTransformPtr();
            transform->SetPositionAndRotationSafe(FromKit(actor->getGlobalPosition()),
                                                  FromKit(actor->getGlobalOrientationQuat()));
            if (body.GetGameObject().GetSupportedMessages() & kSupportsVelocityChanged)
            {
                Vector3f velocity = FromKit(actor->getLinearVelocity());
                body.SendMessage(kDidVelocityChange, &velocity, ClassID_Vector3);
            }
        }
    }
    SetTransformMessageEnabled(true);
}

void PhysicsManager::Update()
{
    // Nothing interpolated, nothing written: the transform messages stay enabled.
    if (m_InterpolationList.empty())
        return;
    MessageHandler* handler = GameObject::GetMessageHandlerPtr();
    SetTransformMessageEnabled(false);
    if (handler != nullptr)
        handler->SetMessageEnabled(ClassID(Rigidbody), kTransformChanged.messageID, false);

    const TimeManager& time = GetTimeManager();
    const float elapsed = static_cast<float>(time.GetCurTime()) - static_cast<float>(time.GetFixedTime());
    const float fixedDelta = time.GetFixedDeltaTime();
    const float t = fixedDelta > 0.0f ? std::clamp(elapsed / fixedDelta, 0.0f, 1.0f) : 1.0f;
    for (ListNode<InterpolationInfo>* i = m_InterpolationList.begin(); i != m_InterpolationList.end(); i = i->GetNext())
    {
        InterpolationInfo& info = *i->GetData();
        Rigidbody& body = *info.body;
        if (info.disabled != 0 || body.IsSleeping())
            continue;
        Vector3f position;
        Quaternionf rotation;
        if (body.GetInterpolation() == Rigidbody::kInterpolate)
        {
            position = t * body.GetPosition() + (1.0f - t) * info.position;
            rotation = Slerp(info.rotation, body.GetRotation(), t);
        }
        else if (body.GetInterpolation() == Rigidbody::kExtrapolate)
        {
            position = body.GetPosition() + elapsed * body.GetVelocity();
            rotation = ExtrapolatedRotation(body.GetAngularVelocity(), elapsed) * body.GetRotation();
        }
        else
            continue;
        body.GetGameObject().GetTransformPtr()->SetPositionAndRotationSafe(position, rotation);
    }

    if (handler != nullptr)
        handler->SetMessageEnabled(ClassID(Rigidbody), kTransformChanged.messageID, true);
    SetTransformMessageEnabled(true);
}

void PhysicsManager::ResetInterpolatedTransformPosition()
{
    for (ListNode<InterpolationInfo>* i = m_InterpolationList.begin(); i != m_InterpolationList.end(); i = i->GetNext())
    {
        Rigidbody& body = *i->GetData()->body;
        if (body.IsSleeping())
            continue;
        body.GetGameObject().GetTransformPtr()->SetPositionAndRotationSafeWithoutNotification(body.GetPosition(),
                                                                                              body.GetRotation());
    }
}

void PhysicsManager::RefreshWhenPaused()
{
    NxScene* scene = GetDynamicsScene();
    if (GetDynamicsSDK() == nullptr || scene == nullptr)
        return;
    scene->simulate(0.0f);
    scene->flushCaches();
    scene->flushStream();
    scene->fetchResults(kNxRigidBodyFinished, true);
    ProcessRecordedReports();
}

namespace
{
// One piece of a frame's step of a clothing scene; true while another piece follows. The first
// scales the gravity and each cloth's external acceleration by fixed delta / smoothed delta (the
// cloths' settings are per fixed step) and steps the scene's bodies by the smoothed delta; then
// the cloths' pieces; the last fetches the results and each skinned cloth writes them back.
bool RunClothScenePiece(PhysicsManager::ClothSceneStep& step)
{
    NxScene& scene = *step.scene;
    NxCloth* const* cloths = scene.getCloths();
    bool more;
    if (!step.begun)
    {
        step.begun = true;
        const float k = step.smoothedDelta > 0.0f ? step.fixedDelta / step.smoothedDelta : 1.0f;
        scene.setGravity(NxVec3{step.gravity.x * k, step.gravity.y * k, step.gravity.z * k});
        for (int i = 0; i < scene.getNbCloths(); ++i)
        {
            const NxVec3 a = cloths[i]->getExternalAcceleration();
            cloths[i]->setExternalAcceleration(NxVec3{a.x * k, a.y * k, a.z * k});
        }
        more = scene.beginSimulate(step.smoothedDelta);
    }
    else
        more = scene.simulatePiece();
    if (more)
        return true;
    scene.flushStream();
    scene.fetchResults(kNxRigidBodyFinished, true);
    for (int i = 0; i < scene.getNbCloths(); ++i)
        if (auto* cloth = static_cast<SkinnedCloth*>(cloths[i]->userData))
            cloth->ReadBackSkinnedBuffers();
    return false;
}

// A thread that finds the lock taken spins this long before it waits: the lock is held for a
// few loads and stores.
const double kPieceLockSpinSeconds = 20e-6;
// A scene that has waited this long for a thread is taken by the next thread to end a piece: a
// few pieces' time, so that threads change scenes (and carry a cloth's data from one processor's
// caches to another's) a few times a frame, not after every piece.
const int64_t kPieceWaitNanoseconds = 100000;

int64_t SteadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

void PhysicsManager::ClothPieceQueue::Reset(size_t capacity)
{
    if (m_Ring.size() < capacity)
        m_Ring.resize(capacity);
    m_Head = 0;
    m_Count.store(0, std::memory_order_relaxed);
}

void PhysicsManager::ClothPieceQueue::Lock()
{
    if (!SpinWhile([this] { return !m_Lock.TryLock(); }, kPieceLockSpinSeconds))
        m_Lock.Lock();
}

void PhysicsManager::ClothPieceQueue::Push(int scene)
{
    Lock();
    const size_t count = m_Count.load(std::memory_order_relaxed);
    m_Ring[(m_Head + count) % m_Ring.size()] = Waiting{scene, SteadyNanoseconds()};
    m_Count.store(count + 1, std::memory_order_relaxed);
    m_Lock.Unlock();
}

bool PhysicsManager::ClothPieceQueue::Next(int& scene)
{
    // Nothing waits: this thread carries on with its scene without taking the lock (the count is
    // only a hint; a scene queued just now is seen after the next piece).
    if (scene != -1 && m_Count.load(std::memory_order_relaxed) == 0)
        return true;
    const int64_t now = scene != -1 ? SteadyNanoseconds() : 0;
    Lock();
    const size_t count = m_Count.load(std::memory_order_relaxed);
    if (scene != -1 && (count == 0 || now - m_Ring[m_Head].since < kPieceWaitNanoseconds))
    {
        m_Lock.Unlock();
        return true;
    }
    const bool taken = count > 0;
    if (taken)
    {
        const int next = m_Ring[m_Head].scene;
        m_Head = (m_Head + 1) % m_Ring.size();
        // This thread's scene takes the place of the one it takes, at the end of the queue.
        if (scene != -1)
            m_Ring[(m_Head + count - 1) % m_Ring.size()] = Waiting{scene, now};
        else
            m_Count.store(count - 1, std::memory_order_relaxed);
        scene = next;
    }
    m_Lock.Unlock();
    return taken;
}

// One of the frame's cloth jobs: runs the pieces of the scene the queue gives it, one after
// another, until none is left for it. A scene is in the queue only while no thread runs it, so
// its pieces run in order (the lock orders their memory when a scene changes threads), and the
// threads that have a processor share all scenes' pieces: no scene waits long behind another
// on one thread. A job that finds the queue empty ends: each scene still running is carried on
// by the thread that runs it.
void* PhysicsManager::RunClothPieces(void* data)
{
    auto& manager = *static_cast<PhysicsManager*>(data);
    int scene = -1;
    while (manager.m_ClothPieces.Next(scene))
        if (!RunClothScenePiece(manager.m_ClothSteps[static_cast<size_t>(scene)]))
            scene = -1;
    return nullptr;
}

// Skinned cloth steps in its own scenes, the scenes' steps in pieces that the scheduler's
// threads share; scenes left without cloth are given back. The workers get one job fewer than
// the scenes holding cloth (one at least, none when no scene holds cloth): the thread that waits
// for them takes pieces too.
void PhysicsManager::UpdateSkinnedClothes()
{
    const float delta = GetTimeManager().GetDeltaTime();
    m_SmoothedClothDelta = m_SmoothedClothDelta == 0.0f ? delta : m_SmoothedClothDelta * 0.99f + delta * 0.01f;
    NxPhysicsSDK* sdk = GetDynamicsSDK();
    std::vector<NxScene*>& slots = GetClothingSceneSlots();
    if (sdk == nullptr || slots.empty())
        return;
    m_SkinnedClothRenderers.clear();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshRenderer::kSkinPassCloth, &m_SkinnedClothRenderers);
    m_ClothSteps.resize(slots.size());
    m_ClothPieces.Reset(slots.size());
    int scenes = 0;
    for (size_t i = 0; i < slots.size(); ++i)
    {
        NxScene*& slot = slots[i];
        if (slot == nullptr)
            continue;
        if (slot->getNbCloths() == 0)
        {
            sdk->releaseScene(*slot);
            slot = nullptr;
            continue;
        }
        m_ClothSteps[i] =
            ClothSceneStep{slot, m_Gravity, GetTimeManager().GetFixedDeltaTime(), m_SmoothedClothDelta, false};
        m_ClothPieces.Push(static_cast<int>(i));
        ++scenes;
    }
    // No scene holds cloth (the slots stay once their cloth has gone): no job to submit and no
    // worker to wake, which would cost an idle frame a wake-up and a wait for that worker.
    if (scenes == 0)
        return;
    // Every scene is queued before the first job can look.
    JobScheduler& scheduler = GetJobScheduler();
    const int jobs = std::max(1, scenes - 1);
    m_ClothJobGroup = scheduler.BeginGroup(jobs);
    if (m_ClothJobGroup < 0)
    {
        // Every group in use (reported): the scenes still step, here.
        RunClothPieces(this);
        return;
    }
    for (int i = 0; i < jobs; ++i)
        scheduler.SubmitJob(m_ClothJobGroup, &RunClothPieces, this, nullptr);
}

void PhysicsManager::FinishUpdatingSkinnedClothes()
{
    if (m_ClothJobGroup >= 0)
    {
        // Pieces instead of a wait: this thread would otherwise spin or sleep on a processor
        // the scenes can use.
        RunClothPieces(this);
        GetJobScheduler().WaitForGroup(m_ClothJobGroup);
    }
    m_ClothJobGroup = -1;
    if (!m_SkinnedClothRenderers.empty())
        SkinnedMeshRenderer::UploadSkinnedClothes(m_SkinnedClothRenderers);
    m_SkinnedClothRenderers.clear();
}

PhysicsManager& GetPhysicsManager()
{
    return static_cast<PhysicsManager&>(GetManagerFromContext(ManagerContext::kPhysicsManager));
}

PhysicsManager* GetPhysicsManagerPtr()
{
    return static_cast<PhysicsManager*>(GetManagerPtrFromContext(ManagerContext::kPhysicsManager));
}

namespace
{
std::vector<RaycastHit>& RaycastAllResults()
{
    static std::vector<RaycastHit> results;
    return results;
}

float QueryDistance(float distance)
{
    return distance == std::numeric_limits<float>::infinity() ? std::numeric_limits<float>::max() : distance;
}

NxRay ToKitRay(const Ray& ray)
{
    return NxRay{ToKit(ray.origin), ToKit(ray.direction)};
}

RaycastHit FromKitHit(const NxRaycastHit& kit)
{
    RaycastHit hit;
    hit.point = FromKit(kit.worldImpact);
    hit.normal = FromKit(kit.worldNormal);
    hit.faceID = kit.faceID;
    hit.distance = kit.distance;
    hit.uv[0] = kit.u;
    hit.uv[1] = kit.v;
    hit.collider = static_cast<Collider*>(kit.shape->userData);
    return hit;
}

// The kit's all-hits report into the static vector.
class RaycastCollector final : public NxUserRaycastReport
{
public:
    explicit RaycastCollector(std::vector<RaycastHit>& hits) : m_Hits(hits) {}
    bool onHit(const NxRaycastHit& hit) override
    {
        m_Hits.push_back(FromKitHit(hit));
        return true;
    }

private:
    std::vector<RaycastHit>& m_Hits;
};
} // namespace

bool PhysicsManager::Raycast(const Ray& ray, float distance, RaycastHit& hit, int layerMask)
{
    NxScene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return false;
    NxRaycastHit kit;
    if (scene->raycastClosestShape(ToKitRay(ray), kNxAllShapes, kit, static_cast<uint32_t>(layerMask),
                                   QueryDistance(distance)) == nullptr)
        return false;
    hit = FromKitHit(kit);
    return true;
}

const std::vector<RaycastHit>& PhysicsManager::RaycastAll(const Ray& ray, float distance, int layerMask)
{
    std::vector<RaycastHit>& results = RaycastAllResults();
    results.clear();
    if (NxScene* scene = GetDynamicsScene())
    {
        RaycastCollector collector(results);
        scene->raycastAllShapes(ToKitRay(ray), collector, kNxAllShapes, static_cast<uint32_t>(layerMask),
                                QueryDistance(distance));
    }
    return results;
}

void PhysicsManager::ResetRaycastAllResultsForTests()
{
    std::vector<RaycastHit>().swap(RaycastAllResults());
}

// -- Module registration ----------------------------------------------------------------------
void RegisterPhysicsClasses(ClassRegistrationContext&)
{
    RegisterClass_Rigidbody();
    RegisterClass_PhysicsManager();
    RegisterClass_Collider();
    RegisterClass_Joint();
    RegisterClass_HingeJoint();
    RegisterClass_MeshCollider();
    RegisterClass_BoxCollider();
    RegisterClass_ConstantForce();
    RegisterClass_PhysicMaterial();
    RegisterClass_SphereCollider();
    RegisterClass_CapsuleCollider();
    RegisterClass_FixedJoint();
    RegisterClass_RaycastCollider();
    RegisterClass_CharacterController();
    RegisterClass_CharacterJoint();
    RegisterClass_SpringJoint();
    RegisterClass_WheelCollider();
    RegisterClass_ConfigurableJoint();
    RegisterClass_Cloth();
    RegisterClass_InteractiveCloth();
    RegisterClass_ClothRenderer();
    RegisterClass_SkinnedCloth();
    RegisterClass_TerrainCollider();
}

void RegisterPhysicsICallModule() {}

void RegisterModule_Physics()
{
    ModuleRegistrationInfo info;
    info.registerClassesCallback = &RegisterPhysicsClasses;
    info.registerIcallsCallback = &RegisterPhysicsICallModule;
    RegisterModuleInfo(info);
}
