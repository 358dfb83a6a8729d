// The kit over Bullet: one discrete dynamics world per scene, one rigid body per actor (an empty
// collision shape until shapes are attached), the group table as the broad phase's overlap filter.
#include "stand-ins/physics-kit/PhysicsKit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include <btBulletDynamicsCommon.h>

namespace
{
const char* const kNonFinite = "Invalid parameter because it was infinity or nan.";
// The wake-up counter a body starts with; Bullet lets a body sleep after this long at rest.
constexpr float kDefaultWakeCounter = 0.39999998f;

// The allocator of the SDK that exists (one at a time); Bullet's allocations go through it.
NxUserAllocator* gAllocator = nullptr;

void* KitAlloc(size_t size)
{
    if (gAllocator != nullptr)
        return gAllocator->malloc(size);
    return std::malloc(size);
}
void KitFree(void* memory)
{
    if (memory == nullptr)
        return;
    if (gAllocator != nullptr)
        gAllocator->free(memory);
    else
        std::free(memory);
}

// Bullet's process-wide settings, once, before the first world: its allocations through the
// kit's allocator and the time a body must rest before it sleeps.
void SetBulletGlobalsOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        btAlignedAllocSetCustom([](size_t size) { return KitAlloc(size); }, [](void* memory) { KitFree(memory); });
        gDeactivationTime = kDefaultWakeCounter;
    });
}

bool gRecording = false;
std::vector<physicskit::Call>& Calls()
{
    static std::vector<physicskit::Call> calls;
    return calls;
}
physicskit::Faults gFaults;

void Record(const char* op, const void* object, std::initializer_list<float> values)
{
    if (!gRecording)
        return;
    physicskit::Call call{op, object, {}, 0};
    for (float v : values)
    {
        if (call.count == 8)
            break;
        call.values[call.count++] = v;
    }
    Calls().push_back(call);
}

bool Finite(std::initializer_list<float> values)
{
    for (float v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

btVector3 ToBt(const NxVec3& v)
{
    return btVector3(v.x, v.y, v.z);
}
btQuaternion ToBt(const NxQuat& q)
{
    return btQuaternion(q.x, q.y, q.z, q.w);
}
NxVec3 FromBt(const btVector3& v)
{
    return NxVec3{v.x(), v.y(), v.z()};
}
NxQuat FromBt(const btQuaternion& q)
{
    return NxQuat{q.x(), q.y(), q.z(), q.w()};
}

// Bullet damps by (1 - d)^dt; the kit's damping c means dv/dt = -c v, that is exp(-c dt).
btScalar BulletDamping(float damping)
{
    return damping <= 0.0f ? btScalar(0) : btScalar(1.0f - std::exp(-damping));
}

float CombineValues(int mode, float a, float b)
{
    switch (mode)
    {
        case kNxCombineMin: return std::min(a, b);
        case kNxCombineMultiply: return a * b;
        case kNxCombineMax: return std::max(a, b);
        default: return (a + b) * 0.5f;
    }
}

// A rotation from the caller: normalized, the identity when it has no length.
btQuaternion Rotation(const NxQuat& q)
{
    const btQuaternion r = ToBt(q);
    const btScalar length = r.length();
    return length > btScalar(1e-12) ? r / length : btQuaternion(0, 0, 0, 1);
}
} // namespace

void* NxKitAllocate(size_t size)
{
    return KitAlloc(size);
}
void NxKitFree(void* memory)
{
    KitFree(memory);
}

// A scene's Bullet world: its parts, and the overlap filter reading the scene's group table.
struct NxKitWorld
{
    struct GroupFilter : btOverlapFilterCallback
    {
        const uint32_t* table = nullptr;
        bool interacting = true;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override
        {
            if (!interacting)
                return false;
            const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
            const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
            const int groupA = objectA->getUserIndex2() & 31;
            const int groupB = objectB->getUserIndex2() & 31;
            return ((table[groupA] >> groupB) & 1u) != 0;
        }
    };

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btEmptyShape emptyShape;
    GroupFilter filter;

    static void* operator new(size_t size) { return KitAlloc(size); }
    static void operator delete(void* memory) { KitFree(memory); }
};

struct NxKitBody
{
    btRigidBody body;
    uint32_t flags;
    float mass;
    NxVec3 inertia;
    NxVec3 cmassOffset;
    float linearDamping;
    float angularDamping;
    float maxAngularVelocity;
    float sleepLinearVelocity;
    float sleepAngularVelocity;
    float sleepEnergyThreshold;
    uint32_t solverIterationCount;
    float contactReportThreshold;
    bool hasMoveTarget = false;
    btTransform moveTarget;

    explicit NxKitBody(const btRigidBody::btRigidBodyConstructionInfo& info) : body(info) {}
    static void* operator new(size_t size) { return KitAlloc(size); }
    static void operator delete(void* memory) { KitFree(memory); }
};

// ---------------------------------------------------------------------------------------------
// Combining

NxCombinedMaterial NxCombineMaterials(const NxMaterialDesc& a, const NxMaterialDesc& b)
{
    const int friction = std::max(a.frictionCombineMode, b.frictionCombineMode);
    const int restitution = std::max(a.restitutionCombineMode, b.restitutionCombineMode);
    return NxCombinedMaterial{CombineValues(friction, a.dynamicFriction, b.dynamicFriction),
                              CombineValues(friction, a.staticFriction, b.staticFriction),
                              CombineValues(restitution, a.restitution, b.restitution)};
}

// ---------------------------------------------------------------------------------------------
// SDK

void* NxPhysicsSDK::operator new(size_t size)
{
    return KitAlloc(size);
}
void NxPhysicsSDK::operator delete(void* memory)
{
    KitFree(memory);
}

NxPhysicsSDK::NxPhysicsSDK(NxUserAllocator* allocator, NxUserOutputStream* output, const NxPhysicsSDKDesc& desc)
    : m_Allocator(allocator), m_Output(output), m_Desc(desc)
{
    std::fill(std::begin(m_Parameters), std::end(m_Parameters), 0.0f);
    m_Parameters[kNxSkinWidth] = 0.025f;
    m_Parameters[kNxDefaultSleepLinearVelocitySquared] = 0.0225f;
    m_Parameters[kNxDefaultSleepAngularVelocitySquared] = 0.0196f;
    m_Parameters[kNxBounceThreshold] = -2.0f;
    m_Parameters[kNxMaxAngularVelocity] = 7.0f;
    m_Parameters[kNxParameter98] = 1.0f;
}

NxPhysicsSDK::~NxPhysicsSDK() = default;

NxPhysicsSDK* NxCreatePhysicsSDK(uint32_t version, NxUserAllocator* allocator, NxUserOutputStream* output,
                                 const NxPhysicsSDKDesc& desc, int* errorCode)
{
    Record("NxCreatePhysicsSDK", nullptr, {static_cast<float>(version)});
    auto fail = [&](int code) -> NxPhysicsSDK* {
        if (errorCode != nullptr)
            *errorCode = code;
        return nullptr;
    };
    if (gFaults.failSDK || allocator == nullptr)
        return fail(kNxErrorOutOfMemory);
    if (version != kNxSdkVersion)
        return fail(kNxErrorInvalidParameter);
    if (gAllocator != nullptr)
        return fail(kNxErrorInvalidOperation); // one SDK at a time
    gAllocator = allocator;
    SetBulletGlobalsOnce();
    if (errorCode != nullptr)
        *errorCode = 0;
    return new NxPhysicsSDK(allocator, output, desc);
}

bool NxPhysicsSDK::setParameter(int parameter, float value)
{
    Record("NxPhysicsSDK::setParameter", this, {static_cast<float>(parameter), value});
    if (parameter <= 0 || parameter >= kNxParameterCount || !std::isfinite(value))
    {
        if (m_Output != nullptr)
            m_Output->reportError(kNxErrorInvalidParameter, "setParameter: no such parameter or value", __FILE__,
                                  __LINE__);
        return false;
    }
    m_Parameters[parameter] = value;
    return true;
}

float NxPhysicsSDK::getParameter(int parameter) const
{
    Record("NxPhysicsSDK::getParameter", this, {static_cast<float>(parameter)});
    if (parameter <= 0 || parameter >= kNxParameterCount)
        return 0.0f;
    return m_Parameters[parameter];
}

NxScene* NxPhysicsSDK::createScene(const NxSceneDesc& desc)
{
    Record("NxPhysicsSDK::createScene", this, {desc.gravity.x, desc.gravity.y, desc.gravity.z});
    NxScene* scene = new NxScene(*this, desc);
    m_Scenes.push_back(scene);
    return scene;
}

void NxPhysicsSDK::releaseScene(NxScene& scene)
{
    Record("NxPhysicsSDK::releaseScene", &scene, {});
    auto found = std::find(m_Scenes.begin(), m_Scenes.end(), &scene);
    if (found == m_Scenes.end())
        return;
    m_Scenes.erase(found);
    delete &scene;
}

void NxPhysicsSDK::release()
{
    Record("NxPhysicsSDK::release", this, {});
    while (!m_Scenes.empty())
        releaseScene(*m_Scenes.back());
    // The containers give their memory back while the allocator is still the kit's.
    NxKitVector<NxScene*>().swap(m_Scenes);
    delete this;
    gAllocator = nullptr;
}

bool NxInitCooking(NxUserAllocator* allocator, NxUserOutputStream* output)
{
    Record("NxInitCooking", nullptr, {});
    return !gFaults.failCooking;
}

void NxCloseCooking()
{
    Record("NxCloseCooking", nullptr, {});
}

// ---------------------------------------------------------------------------------------------
// Scene

void* NxScene::operator new(size_t size)
{
    return KitAlloc(size);
}
void NxScene::operator delete(void* memory)
{
    KitFree(memory);
}

NxScene::NxScene(NxPhysicsSDK& sdk, const NxSceneDesc& desc)
    : m_SDK(&sdk), m_World(new NxKitWorld), m_Gravity(desc.gravity), m_MaxTimestep(desc.maxTimestep),
      m_MaxIterations(desc.maxIterations), m_TimeStepMethod(desc.timeStepMethod)
{
    std::fill(std::begin(m_GroupCollision), std::end(m_GroupCollision), ~0u);
    std::memset(m_ActorGroupPairFlags, 0, sizeof(m_ActorGroupPairFlags));
    m_World->filter.table = m_GroupCollision;
    m_World->world.getPairCache()->setOverlapFilterCallback(&m_World->filter);
    // Sleeping and static bodies keep their bounds; only moving ones are updated each step.
    m_World->world.setForceUpdateAllAabbs(false);
    m_World->world.setGravity(ToBt(desc.gravity));
    // Material 0, the default, exists from the start.
    m_Materials.push_back(new NxMaterial(*this, 0, NxMaterialDesc{0.5f, 0.5f, 0.0f}));
}

NxScene::~NxScene()
{
    while (!m_Actors.empty())
        releaseActor(*m_Actors.back());
    for (NxMaterial* material : m_Materials)
        delete material;
    NxKitVector<NxMaterial*>().swap(m_Materials);
    NxKitVector<NxActor*>().swap(m_Actors);
    NxKitVector<NxActor*>().swap(m_Woken);
    NxKitVector<NxActor*>().swap(m_FellAsleep);
    delete m_World;
}

void NxScene::Report(int code, const char* message, int line) const
{
    if (NxUserOutputStream* output = m_SDK->getOutputStream())
        output->reportError(code, message, __FILE__, line);
}

void NxScene::setGravity(const NxVec3& gravity)
{
    Record("NxScene::setGravity", this, {gravity.x, gravity.y, gravity.z});
    if (!Finite({gravity.x, gravity.y, gravity.z}))
        return Report(kNxErrorInvalidParameter, kNonFinite, __LINE__);
    m_Gravity = gravity;
    m_World->world.setGravity(ToBt(gravity));
}

void NxScene::setTiming(float maxTimestep, uint32_t maxIterations, int method)
{
    Record("NxScene::setTiming", this, {maxTimestep, static_cast<float>(maxIterations), static_cast<float>(method)});
    if (!Finite({maxTimestep}) || maxTimestep <= 0.0f || maxIterations == 0)
        return Report(kNxErrorInvalidParameter, "setTiming: the step must be positive", __LINE__);
    m_MaxTimestep = maxTimestep;
    m_MaxIterations = maxIterations;
    m_TimeStepMethod = method;
}

void NxScene::getTiming(float& maxTimestep, uint32_t& maxIterations, int& method) const
{
    maxTimestep = m_MaxTimestep;
    maxIterations = m_MaxIterations;
    method = m_TimeStepMethod;
}

void NxScene::simulate(float elapsedTime)
{
    Record("NxScene::simulate", this, {elapsedTime});
    if (!Finite({elapsedTime}) || elapsedTime < 0.0f)
        return Report(kNxErrorInvalidParameter, kNonFinite, __LINE__);
    if (m_Simulating)
        return Report(kNxErrorInvalidOperation, "simulate: the last step was not fetched", __LINE__);
    m_Simulating = true;
    btDiscreteDynamicsWorld& world = m_World->world;
    if (elapsedTime == 0.0f)
    {
        // No time passes: collision detection only.
        world.performDiscreteCollisionDetection();
        return;
    }
    // Kinematic targets: the body's world transform becomes the target; Bullet derives the
    // velocity of the move from the transform it had before.
    for (NxActor* actor : m_Actors)
    {
        NxKitBody* body = actor->m_Body;
        if (!actor->m_Dynamic || !body->hasMoveTarget)
            continue;
        body->body.setWorldTransform(body->moveTarget);
        body->body.activate(true);
        body->hasMoveTarget = false;
    }
    if (m_TimeStepMethod == kNxTimestepVariable)
        world.stepSimulation(elapsedTime, 0, elapsedTime);
    else
        world.stepSimulation(elapsedTime, static_cast<int>(m_MaxIterations),
                             m_MaxTimestep / static_cast<float>(m_MaxIterations));
    // The maximum angular velocity of each awake body.
    const float sdkMax = m_SDK->m_Parameters[kNxMaxAngularVelocity];
    for (NxActor* actor : m_Actors)
    {
        NxKitBody* body = actor->m_Body;
        if (!actor->m_Dynamic || !body->body.isActive())
            continue;
        const float maximum = body->maxAngularVelocity < 0.0f ? sdkMax : body->maxAngularVelocity;
        const btVector3 omega = body->body.getAngularVelocity();
        const btScalar length = omega.length();
        if (maximum > 0.0f && length > maximum)
            body->body.setAngularVelocity(omega * (maximum / length));
    }
}

void NxScene::flushStream()
{
    Record("NxScene::flushStream", this, {});
}

bool NxScene::fetchResults(int status, bool block)
{
    Record("NxScene::fetchResults", this, {static_cast<float>(status), block ? 1.0f : 0.0f});
    if (!m_Simulating)
        return false;
    m_Simulating = false;
    if (m_SleepListener == nullptr)
        return true;
    // The lists keep their capacity, so a warm scene reports without allocating.
    m_Woken.clear();
    m_FellAsleep.clear();
    for (NxActor* actor : m_Actors)
    {
        if (!actor->m_Dynamic)
            continue;
        const bool sleeping = actor->m_Body->body.getActivationState() == ISLAND_SLEEPING;
        if (sleeping == actor->m_ReportedSleeping)
            continue;
        actor->m_ReportedSleeping = sleeping;
        (sleeping ? m_FellAsleep : m_Woken).push_back(actor);
    }
    if (!m_Woken.empty())
        m_SleepListener->onWake(m_Woken.data(), static_cast<int>(m_Woken.size()));
    if (!m_FellAsleep.empty())
        m_SleepListener->onSleep(m_FellAsleep.data(), static_cast<int>(m_FellAsleep.size()));
    return true;
}

void NxScene::setSleepListener(NxSleepListener* listener)
{
    Record("NxScene::setSleepListener", this, {});
    m_SleepListener = listener;
}

void NxScene::flushCaches()
{
    Record("NxScene::flushCaches", this, {});
}

void NxScene::setGroupCollisionFlag(int group1, int group2, bool collide)
{
    Record("NxScene::setGroupCollisionFlag", this,
           {static_cast<float>(group1), static_cast<float>(group2), collide ? 1.0f : 0.0f});
    if (group1 < 0 || group1 >= kNxGroupCount || group2 < 0 || group2 >= kNxGroupCount)
        return Report(kNxErrorInvalidParameter, "setGroupCollisionFlag: groups are 0 to 31", __LINE__);
    const uint32_t bit1 = 1u << group1, bit2 = 1u << group2;
    if (collide)
    {
        m_GroupCollision[group1] |= bit2;
        m_GroupCollision[group2] |= bit1;
    }
    else
    {
        m_GroupCollision[group1] &= ~bit2;
        m_GroupCollision[group2] &= ~bit1;
    }
}

bool NxScene::getGroupCollisionFlag(int group1, int group2) const
{
    if (group1 < 0 || group1 >= kNxGroupCount || group2 < 0 || group2 >= kNxGroupCount)
        return false;
    return ((m_GroupCollision[group1] >> group2) & 1u) != 0;
}

void NxScene::setActorGroupPairFlags(int group1, int group2, uint32_t flags)
{
    Record("NxScene::setActorGroupPairFlags", this,
           {static_cast<float>(group1), static_cast<float>(group2), static_cast<float>(flags)});
    if (group1 < 0 || group1 >= kNxGroupCount || group2 < 0 || group2 >= kNxGroupCount)
        return Report(kNxErrorInvalidParameter, "setActorGroupPairFlags: groups are 0 to 31", __LINE__);
    m_ActorGroupPairFlags[group1][group2] = flags;
    m_ActorGroupPairFlags[group2][group1] = flags;
}

uint32_t NxScene::getActorGroupPairFlags(int group1, int group2) const
{
    if (group1 < 0 || group1 >= kNxGroupCount || group2 < 0 || group2 >= kNxGroupCount)
        return 0;
    return m_ActorGroupPairFlags[group1][group2];
}

NxMaterial* NxScene::createMaterial(const NxMaterialDesc& desc)
{
    Record("NxScene::createMaterial", this, {desc.dynamicFriction, desc.staticFriction, desc.restitution});
    if (gFaults.failMaterialCreations > 0)
    {
        --gFaults.failMaterialCreations;
        return nullptr;
    }
    // The first free index after the default material.
    size_t index = 1;
    while (index < m_Materials.size() && m_Materials[index] != nullptr)
        ++index;
    NxMaterial* material = new NxMaterial(*this, static_cast<int>(index), desc);
    if (index == m_Materials.size())
        m_Materials.push_back(material);
    else
        m_Materials[index] = material;
    return material;
}

void NxScene::releaseMaterial(NxMaterial& material)
{
    Record("NxScene::releaseMaterial", &material, {static_cast<float>(material.m_Index)});
    if (material.m_Scene != this || material.m_Index == 0)
        return Report(kNxErrorInvalidOperation, "releaseMaterial: the default material stays", __LINE__);
    m_Materials[material.m_Index] = nullptr;
    delete &material;
}

NxMaterial* NxScene::getMaterialFromIndex(int index) const
{
    Record("NxScene::getMaterialFromIndex", this, {static_cast<float>(index)});
    if (index < 0 || static_cast<size_t>(index) >= m_Materials.size())
        return nullptr;
    return m_Materials[index];
}

int NxScene::getNbMaterials() const
{
    return static_cast<int>(std::count_if(m_Materials.begin(), m_Materials.end(), [](NxMaterial* m) { return m; }));
}

NxActor* NxScene::createActor(const NxActorDesc& desc)
{
    Record("NxScene::createActor", this,
           {desc.position.x, desc.position.y, desc.position.z, desc.body != nullptr ? desc.body->mass : 0.0f});
    if (!Finite({desc.position.x, desc.position.y, desc.position.z, desc.orientation.x, desc.orientation.y,
                 desc.orientation.z, desc.orientation.w}))
    {
        Report(kNxErrorInvalidParameter, kNonFinite, __LINE__);
        return nullptr;
    }
    NxActor* actor = new NxActor(*this, desc);
    actor->m_IndexInScene = m_Actors.size();
    m_Actors.push_back(actor);
    return actor;
}

void NxScene::releaseActor(NxActor& actor)
{
    Record("NxScene::releaseActor", &actor, {});
    if (actor.m_Scene != this || actor.m_IndexInScene >= m_Actors.size() || m_Actors[actor.m_IndexInScene] != &actor)
        return Report(kNxErrorInvalidOperation, "releaseActor: the actor is not in this scene", __LINE__);
    NxActor* last = m_Actors.back();
    m_Actors[actor.m_IndexInScene] = last;
    last->m_IndexInScene = actor.m_IndexInScene;
    m_Actors.pop_back();
    delete &actor;
}

// ---------------------------------------------------------------------------------------------
// Material

void* NxMaterial::operator new(size_t size)
{
    return KitAlloc(size);
}
void NxMaterial::operator delete(void* memory)
{
    KitFree(memory);
}

void NxMaterial::loadFromDesc(const NxMaterialDesc& desc)
{
    Record("NxMaterial::loadFromDesc", this,
           {static_cast<float>(m_Index), desc.dynamicFriction, desc.staticFriction, desc.restitution,
            static_cast<float>(desc.flags), static_cast<float>(desc.frictionCombineMode),
            static_cast<float>(desc.restitutionCombineMode)});
    m_Desc = desc;
}

void NxMaterial::saveToDesc(NxMaterialDesc& desc) const
{
    Record("NxMaterial::saveToDesc", this, {static_cast<float>(m_Index)});
    desc = m_Desc;
}

void NxMaterial::setDirOfAnisotropy(const NxVec3& direction)
{
    Record("NxMaterial::setDirOfAnisotropy", this, {direction.x, direction.y, direction.z});
    if (!Finite({direction.x, direction.y, direction.z}))
        return m_Scene->Report(kNxErrorInvalidParameter, kNonFinite, __LINE__);
    m_Desc.dirOfAnisotropy = direction;
}

void NxMaterial::setFlags(uint32_t flags)
{
    Record("NxMaterial::setFlags", this, {static_cast<float>(flags)});
    m_Desc.flags = flags;
}

// ---------------------------------------------------------------------------------------------
// Actor

void* NxActor::operator new(size_t size)
{
    return KitAlloc(size);
}
void NxActor::operator delete(void* memory)
{
    KitFree(memory);
}

NxActor::NxActor(NxScene& scene, const NxActorDesc& desc)
    : userData(desc.userData), m_Scene(&scene), m_Body(nullptr), m_Dynamic(desc.body != nullptr), m_Group(desc.group)
{
    NxKitWorld& world = *scene.m_World;
    const btTransform pose(Rotation(desc.orientation), ToBt(desc.position));
    const NxBodyDesc* bodyDesc = desc.body;
    // A static actor is a Bullet body of mass 0, which the simulation never moves.
    const float mass = m_Dynamic ? std::max(bodyDesc->mass, 1e-7f) : 0.0f;
    const btVector3 inertia = m_Dynamic ? ToBt(bodyDesc->massSpaceInertia) : btVector3(0, 0, 0);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &world.emptyShape, inertia);
    info.m_startWorldTransform = pose;
    m_Body = new NxKitBody(info);
    btRigidBody& body = m_Body->body;
    body.setUserPointer(this);
    body.setUserIndex2(0); // shape group
    const NxBodyDesc defaults;
    const NxBodyDesc& d = m_Dynamic ? *bodyDesc : defaults;
    m_Body->flags = d.flags;
    m_Body->mass = mass;
    m_Body->inertia = d.massSpaceInertia;
    m_Body->cmassOffset = d.cmassLocalPosition;
    m_Body->linearDamping = d.linearDamping;
    m_Body->angularDamping = d.angularDamping;
    m_Body->maxAngularVelocity = d.maxAngularVelocity;
    m_Body->sleepLinearVelocity = d.sleepLinearVelocity;
    m_Body->sleepAngularVelocity = d.sleepAngularVelocity;
    m_Body->sleepEnergyThreshold = d.sleepEnergyThreshold;
    m_Body->solverIterationCount = d.solverIterationCount;
    m_Body->contactReportThreshold = d.contactReportThreshold;
    world.world.addRigidBody(&body);
    if (!m_Dynamic)
        return;
    body.setDamping(BulletDamping(d.linearDamping), BulletDamping(d.angularDamping));
    ApplyFlags();
    ApplySleepThresholds();
    body.setLinearVelocity(ToBt(d.linearVelocity));
    body.setAngularVelocity(ToBt(d.angularVelocity));
    if (d.wakeUpCounter <= 0.0f)
    {
        putToSleep();
        m_ReportedSleeping = true;
    }
    else
        body.setDeactivationTime(std::max(0.0f, kDefaultWakeCounter - d.wakeUpCounter));
}

NxActor::~NxActor()
{
    m_Scene->m_World->world.removeRigidBody(&m_Body->body);
    delete m_Body;
}

bool NxActor::Refuse(const char* op, std::initializer_list<float> values) const
{
    Record(op, this, values);
    if (Finite(values))
        return false;
    m_Scene->Report(kNxErrorInvalidParameter, kNonFinite, __LINE__);
    return true;
}

bool NxActor::RequireBody(const char* op) const
{
    if (m_Dynamic)
        return true;
    m_Scene->Report(kNxErrorInvalidOperation, op, __LINE__);
    return false;
}

// Gravity, kinematic state and the six freeze flags onto the Bullet body.
void NxActor::ApplyFlags()
{
    btRigidBody& body = m_Body->body;
    const uint32_t flags = m_Body->flags;
    if (flags & kNxBodyDisableGravity)
    {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    else
    {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(m_Scene->m_World->world.getGravity());
    }
    if (flags & kNxBodyKinematic)
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    else
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setLinearFactor(btVector3((flags & kNxBodyFrozenPositionX) ? 0 : 1, (flags & kNxBodyFrozenPositionY) ? 0 : 1,
                                   (flags & kNxBodyFrozenPositionZ) ? 0 : 1));
    body.setAngularFactor(btVector3((flags & kNxBodyFrozenRotationX) ? 0 : 1, (flags & kNxBodyFrozenRotationY) ? 0 : 1,
                                    (flags & kNxBodyFrozenRotationZ) ? 0 : 1));
}

// Bullet compares speeds with its thresholds; the SDK's defaults are squared speeds.
void NxActor::ApplySleepThresholds()
{
    const NxPhysicsSDK& sdk = *m_Scene->m_SDK;
    const float linear = m_Body->sleepLinearVelocity >= 0.0f
                             ? m_Body->sleepLinearVelocity
                             : std::sqrt(std::max(0.0f, sdk.m_Parameters[kNxDefaultSleepLinearVelocitySquared]));
    const float angular = m_Body->sleepAngularVelocity >= 0.0f
                              ? m_Body->sleepAngularVelocity
                              : std::sqrt(std::max(0.0f, sdk.m_Parameters[kNxDefaultSleepAngularVelocitySquared]));
    m_Body->body.setSleepingThresholds(linear, angular);
}

void NxActor::setGlobalPosition(const NxVec3& p)
{
    if (Refuse("NxActor::setGlobalPosition", {p.x, p.y, p.z}))
        return;
    btTransform pose = m_Body->body.getWorldTransform();
    pose.setOrigin(ToBt(p));
    m_Body->body.setWorldTransform(pose);
    m_Body->body.setInterpolationWorldTransform(pose);
    m_Body->hasMoveTarget = false;
}

void NxActor::setGlobalOrientationQuat(const NxQuat& q)
{
    if (Refuse("NxActor::setGlobalOrientationQuat", {q.x, q.y, q.z, q.w}))
        return;
    btTransform pose = m_Body->body.getWorldTransform();
    pose.setRotation(Rotation(q));
    m_Body->body.setWorldTransform(pose);
    m_Body->body.setInterpolationWorldTransform(pose);
    m_Body->body.updateInertiaTensor();
    m_Body->hasMoveTarget = false;
}

void NxActor::setGlobalPose(const NxVec3& p, const NxQuat& q)
{
    if (Refuse("NxActor::setGlobalPose", {p.x, p.y, p.z, q.x, q.y, q.z, q.w}))
        return;
    const btTransform pose(Rotation(q), ToBt(p));
    m_Body->body.setWorldTransform(pose);
    m_Body->body.setInterpolationWorldTransform(pose);
    m_Body->body.updateInertiaTensor();
    m_Body->hasMoveTarget = false;
}

NxVec3 NxActor::getGlobalPosition() const
{
    Record("NxActor::getGlobalPosition", this, {});
    return FromBt(m_Body->body.getWorldTransform().getOrigin());
}

NxQuat NxActor::getGlobalOrientationQuat() const
{
    Record("NxActor::getGlobalOrientationQuat", this, {});
    return FromBt(m_Body->body.getWorldTransform().getRotation());
}

void NxActor::moveGlobalPosition(const NxVec3& p)
{
    if (Refuse("NxActor::moveGlobalPosition", {p.x, p.y, p.z}) || !RequireBody("moveGlobalPosition: static actor"))
        return;
    if (!m_Body->hasMoveTarget)
        m_Body->moveTarget = m_Body->body.getWorldTransform();
    m_Body->moveTarget.setOrigin(ToBt(p));
    m_Body->hasMoveTarget = true;
}

void NxActor::moveGlobalOrientationQuat(const NxQuat& q)
{
    if (Refuse("NxActor::moveGlobalOrientationQuat", {q.x, q.y, q.z, q.w}) ||
        !RequireBody("moveGlobalOrientationQuat: static actor"))
        return;
    if (!m_Body->hasMoveTarget)
        m_Body->moveTarget = m_Body->body.getWorldTransform();
    m_Body->moveTarget.setRotation(Rotation(q));
    m_Body->hasMoveTarget = true;
}

void NxActor::moveGlobalPose(const NxVec3& p, const NxQuat& q)
{
    if (Refuse("NxActor::moveGlobalPose", {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) ||
        !RequireBody("moveGlobalPose: static actor"))
        return;
    m_Body->moveTarget = btTransform(Rotation(q), ToBt(p));
    m_Body->hasMoveTarget = true;
}

void NxActor::setLinearVelocity(const NxVec3& v)
{
    if (Refuse("NxActor::setLinearVelocity", {v.x, v.y, v.z}) || !RequireBody("setLinearVelocity: static actor"))
        return;
    // A body given a speed moves: it wakes.
    m_Body->body.setLinearVelocity(ToBt(v));
    m_Body->body.activate(true);
}

NxVec3 NxActor::getLinearVelocity() const
{
    Record("NxActor::getLinearVelocity", this, {});
    return FromBt(m_Body->body.getLinearVelocity());
}

void NxActor::setAngularVelocity(const NxVec3& v)
{
    if (Refuse("NxActor::setAngularVelocity", {v.x, v.y, v.z}) || !RequireBody("setAngularVelocity: static actor"))
        return;
    m_Body->body.setAngularVelocity(ToBt(v));
    m_Body->body.activate(true);
}

NxVec3 NxActor::getAngularVelocity() const
{
    Record("NxActor::getAngularVelocity", this, {});
    return FromBt(m_Body->body.getAngularVelocity());
}

void NxActor::setMass(float mass)
{
    if (Refuse("NxActor::setMass", {mass}) || !RequireBody("setMass: static actor"))
        return;
    if (mass <= 0.0f)
        return m_Scene->Report(kNxErrorInvalidParameter, "setMass: the mass must be positive", __LINE__);
    m_Body->mass = mass;
    m_Body->body.setMassProps(mass, ToBt(m_Body->inertia));
    m_Body->body.updateInertiaTensor();
}

float NxActor::getMass() const
{
    Record("NxActor::getMass", this, {});
    return m_Body->mass;
}

void NxActor::setMassSpaceInertiaTensor(const NxVec3& inertia)
{
    if (Refuse("NxActor::setMassSpaceInertiaTensor", {inertia.x, inertia.y, inertia.z}) ||
        !RequireBody("setMassSpaceInertiaTensor: static actor"))
        return;
    m_Body->inertia = inertia;
    m_Body->body.setMassProps(m_Body->mass, ToBt(inertia));
    m_Body->body.updateInertiaTensor();
}

NxVec3 NxActor::getMassSpaceInertiaTensor() const
{
    Record("NxActor::getMassSpaceInertiaTensor", this, {});
    return m_Body->inertia;
}

void NxActor::setCMassOffsetLocalPosition(const NxVec3& position)
{
    if (Refuse("NxActor::setCMassOffsetLocalPosition", {position.x, position.y, position.z}) ||
        !RequireBody("setCMassOffsetLocalPosition: static actor"))
        return;
    m_Body->cmassOffset = position;
}

NxVec3 NxActor::getCMassLocalPosition() const
{
    Record("NxActor::getCMassLocalPosition", this, {});
    return m_Body->cmassOffset;
}

void NxActor::updateMassFromShapes(float density, float totalMass)
{
    if (Refuse("NxActor::updateMassFromShapes", {density, totalMass}) ||
        !RequireBody("updateMassFromShapes: static actor"))
        return;
    // Without shapes there is nothing to take the distribution from: the mass alone changes.
    if (totalMass > 0.0f)
        setMass(totalMass);
}

void NxActor::setLinearDamping(float damping)
{
    if (Refuse("NxActor::setLinearDamping", {damping}) || !RequireBody("setLinearDamping: static actor"))
        return;
    m_Body->linearDamping = std::max(0.0f, damping);
    m_Body->body.setDamping(BulletDamping(m_Body->linearDamping), BulletDamping(m_Body->angularDamping));
}

float NxActor::getLinearDamping() const
{
    return m_Body->linearDamping;
}

void NxActor::setAngularDamping(float damping)
{
    if (Refuse("NxActor::setAngularDamping", {damping}) || !RequireBody("setAngularDamping: static actor"))
        return;
    m_Body->angularDamping = std::max(0.0f, damping);
    m_Body->body.setDamping(BulletDamping(m_Body->linearDamping), BulletDamping(m_Body->angularDamping));
}

float NxActor::getAngularDamping() const
{
    return m_Body->angularDamping;
}

void NxActor::setSolverIterationCount(uint32_t count)
{
    Record("NxActor::setSolverIterationCount", this, {static_cast<float>(count)});
    m_Body->solverIterationCount = count;
}

uint32_t NxActor::getSolverIterationCount() const
{
    return m_Body->solverIterationCount;
}

void NxActor::raiseBodyFlag(uint32_t flag)
{
    Record("NxActor::raiseBodyFlag", this, {static_cast<float>(flag)});
    if (!RequireBody("raiseBodyFlag: static actor"))
        return;
    m_Body->flags |= flag;
    ApplyFlags();
}

void NxActor::clearBodyFlag(uint32_t flag)
{
    Record("NxActor::clearBodyFlag", this, {static_cast<float>(flag)});
    if (!RequireBody("clearBodyFlag: static actor"))
        return;
    m_Body->flags &= ~flag;
    ApplyFlags();
}

bool NxActor::readBodyFlag(uint32_t flag) const
{
    return m_Dynamic && (m_Body->flags & flag) != 0;
}

void NxActor::wakeUp(float wakeCounter)
{
    if (Refuse("NxActor::wakeUp", {wakeCounter}) || !RequireBody("wakeUp: static actor"))
        return;
    m_Body->body.activate(true);
    m_Body->body.setDeactivationTime(std::max(0.0f, kDefaultWakeCounter - wakeCounter));
}

void NxActor::putToSleep()
{
    Record("NxActor::putToSleep", this, {});
    if (!RequireBody("putToSleep: static actor"))
        return;
    m_Body->body.setLinearVelocity(btVector3(0, 0, 0));
    m_Body->body.setAngularVelocity(btVector3(0, 0, 0));
    m_Body->body.forceActivationState(ISLAND_SLEEPING);
}

bool NxActor::isSleeping() const
{
    Record("NxActor::isSleeping", this, {});
    return m_Dynamic && m_Body->body.getActivationState() == ISLAND_SLEEPING;
}

void NxActor::setGroup(uint16_t group)
{
    Record("NxActor::setGroup", this, {static_cast<float>(group)});
    m_Group = group;
}

bool NxActor::saveBodyToDesc(NxBodyDesc& desc) const
{
    Record("NxActor::saveBodyToDesc", this, {});
    if (!m_Dynamic)
        return false;
    const btRigidBody& body = m_Body->body;
    desc.massSpaceInertia = m_Body->inertia;
    desc.mass = m_Body->mass;
    desc.cmassLocalPosition = m_Body->cmassOffset;
    desc.linearVelocity = FromBt(body.getLinearVelocity());
    desc.angularVelocity = FromBt(body.getAngularVelocity());
    desc.wakeUpCounter = isSleeping() ? 0.0f : std::max(0.0f, kDefaultWakeCounter - body.getDeactivationTime());
    desc.linearDamping = m_Body->linearDamping;
    desc.angularDamping = m_Body->angularDamping;
    desc.maxAngularVelocity = m_Body->maxAngularVelocity;
    desc.sleepLinearVelocity = m_Body->sleepLinearVelocity;
    desc.sleepAngularVelocity = m_Body->sleepAngularVelocity;
    desc.sleepEnergyThreshold = m_Body->sleepEnergyThreshold;
    desc.flags = m_Body->flags;
    desc.solverIterationCount = m_Body->solverIterationCount;
    desc.contactReportThreshold = m_Body->contactReportThreshold;
    return true;
}

namespace
{
// A force, impulse, velocity change or acceleration on the body's centre of mass (linear) or as
// a torque (angular).
void ApplyForce(btRigidBody& body, const btVector3& value, int mode, bool angular)
{
    if (!angular)
    {
        switch (mode)
        {
            case kNxImpulse:
            case kNxSmoothImpulse: body.applyCentralImpulse(value); return;
            case kNxVelocityChange:
            case kNxSmoothVelocityChange:
                body.setLinearVelocity(body.getLinearVelocity() + value * body.getLinearFactor());
                return;
            case kNxAcceleration: body.applyCentralForce(value / body.getInvMass()); return;
            default: body.applyCentralForce(value); return;
        }
    }
    switch (mode)
    {
        case kNxImpulse:
        case kNxSmoothImpulse: body.applyTorqueImpulse(value); return;
        case kNxVelocityChange:
        case kNxSmoothVelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + value * body.getAngularFactor());
            return;
        case kNxAcceleration: body.applyTorque(body.getInvInertiaTensorWorld().inverse() * value); return;
        default: body.applyTorque(value); return;
    }
}
} // namespace

void NxActor::addForce(const NxVec3& force, int mode, bool wake)
{
    if (Refuse("NxActor::addForce", {force.x, force.y, force.z, static_cast<float>(mode)}) ||
        !RequireBody("addForce: static actor"))
        return;
    ApplyForce(m_Body->body, ToBt(force), mode, false);
    if (wake)
        m_Body->body.activate(true);
}

void NxActor::addLocalForce(const NxVec3& force, int mode, bool wake)
{
    if (Refuse("NxActor::addLocalForce", {force.x, force.y, force.z, static_cast<float>(mode)}) ||
        !RequireBody("addLocalForce: static actor"))
        return;
    ApplyForce(m_Body->body, quatRotate(m_Body->body.getOrientation(), ToBt(force)), mode, false);
    if (wake)
        m_Body->body.activate(true);
}

void NxActor::addTorque(const NxVec3& torque, int mode, bool wake)
{
    if (Refuse("NxActor::addTorque", {torque.x, torque.y, torque.z, static_cast<float>(mode)}) ||
        !RequireBody("addTorque: static actor"))
        return;
    ApplyForce(m_Body->body, ToBt(torque), mode, true);
    if (wake)
        m_Body->body.activate(true);
}

void NxActor::addLocalTorque(const NxVec3& torque, int mode, bool wake)
{
    if (Refuse("NxActor::addLocalTorque", {torque.x, torque.y, torque.z, static_cast<float>(mode)}) ||
        !RequireBody("addLocalTorque: static actor"))
        return;
    ApplyForce(m_Body->body, quatRotate(m_Body->body.getOrientation(), ToBt(torque)), mode, true);
    if (wake)
        m_Body->body.activate(true);
}

// ---------------------------------------------------------------------------------------------
// For tests

namespace physicskit
{
void StartRecording()
{
    gRecording = true;
}
void StopRecording()
{
    gRecording = false;
}
const std::vector<Call>& RecordedCalls()
{
    return Calls();
}
void ClearRecording()
{
    Calls().clear();
}
int CountCalls(const char* op)
{
    return static_cast<int>(
        std::count_if(Calls().begin(), Calls().end(), [op](const Call& c) { return std::strcmp(c.op, op) == 0; }));
}
void SetFaults(const Faults& faults)
{
    gFaults = faults;
}
void ResetForTests()
{
    gRecording = false;
    Calls().clear();
    gFaults = Faults();
}
} // namespace physicskit
