// The kit over Bullet: one discrete dynamics world per scene, one rigid body per actor (an empty
// collision shape until shapes are attached; its one shape, or a compound of its shapes), the
// group table as the broad phase's overlap filter for bodies and as Bullet's child-pair filter
// for the shapes of compounds, the materials of each contact through Bullet's contact callback.
#include "stand-ins/physics-kit/PhysicsKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btConvexHullComputer.h>
#include <btBulletDynamicsCommon.h>

namespace
{
const char* const kNonFinite = "Invalid parameter because it was infinity or nan.";
// The wake-up counter a body starts with; Bullet lets a body sleep after this long at rest.
constexpr float kDefaultWakeCounter = 0.39999998f;

// The allocator of the SDK that exists (one at a time); Bullet's allocations go through it.
NxUserAllocator* gAllocator = nullptr;

// NxScene::getQueryRevision's count, raised by every change to what a query can meet.
uint64_t gQueryRevision = 1;
// NxScene::takeShapeJournal's list, made when a reader first takes it: the shapes each change
// since it was last taken was made to, and whether it lists every change (a change laid to no
// shape, or more changes than it holds, leaves it short).
std::vector<const NxShape*>* gShapeJournal = nullptr;
bool gShapeJournalWhole = false;
constexpr size_t kMaxShapeJournal = 4096;
// A change laid to no shape of its own (a step's, a released actor's).
void QueryChanged()
{
    ++gQueryRevision;
    gShapeJournalWhole = false;
}
// A change to the shape: made, released, moved, refitted, resized, its group or flags set.
void QueryChanged(const NxShape* shape)
{
    ++gQueryRevision;
    if (gShapeJournal == nullptr)
        return;
    if (gShapeJournal->size() < kMaxShapeJournal)
        gShapeJournal->push_back(shape);
    else
        gShapeJournalWhole = false;
}
// A change to each shape of the actor that owns the body (placed, its frame set); a body that no
// actor owns yet has no shape.
void QueryChanged(const btRigidBody& body);

void* RawAlloc(size_t size)
{
    if (gAllocator != nullptr)
        return gAllocator->malloc(size);
    return std::malloc(size);
}
void RawFree(void* memory)
{
    if (gAllocator != nullptr)
        gAllocator->free(memory);
    else
        std::free(memory);
}

// Blocks the kit and Bullet give back are kept by size class for the next request of their
// class: colliders taken down and made again (a view rebuilt at every goal: its actors, shapes,
// broad-phase proxies, tree nodes and collision pairs) take no new memory from the allocator.
// Each block starts with a header of 16 bytes, which keeps the allocator's 16-byte alignment.
// Blocks over kMaxKeptBlockBytes (a world's contact and pair arrays grow past 1 KB), and those
// past a class's limit or the kept bytes' limit, go back at once; releasing a scene or the SDK, or
// making the SDK, gives every kept block back.
// Sanitizer builds keep no block: each allocation is its own heap block of the size asked for, so
// a block used after it was freed, or past its end, is caught instead of hidden by the reuse.
constexpr size_t kBlockClassBytes = 32;
constexpr size_t kMaxKeptBlockBytes = 4096;
constexpr uint32_t kBlockClasses = kMaxKeptBlockBytes / kBlockClassBytes + 1; // 0 to 4 KB
constexpr uint32_t kUnkeptBlock = kBlockClasses;
constexpr int kMaxKeptPerClass = 128;
constexpr size_t kMaxKeptBytes = size_t(1) << 20;
struct BlockHeader
{
    BlockHeader* next; // while kept
    uint32_t sizeClass;
};
static_assert(sizeof(BlockHeader) == 16, "the header keeps the blocks 16-byte aligned");
struct KeptBlocks
{
    std::mutex mutex;
    BlockHeader* heads[kBlockClasses] = {};
    int counts[kBlockClasses] = {};
    size_t bytes = 0;
};
KeptBlocks& Kept()
{
    static KeptBlocks kept;
    return kept;
}

// Memory a world reserves, as its bodies and joints are added, for the arrays Bullet's constraint
// solving grows in the world's first step (the islands' lists of bodies, contacts and joints, which
// only Bullet's own classes can size): while the world solves, the blocks it asks for are cut from
// the reserve in turn, and go back with the world (giving one back earlier keeps it there). A
// request the reserve has no room for goes to the allocator as any other.
constexpr uint32_t kReservedBlock = kUnkeptBlock + 1;
struct StepReserve
{
    char* next = nullptr;
    char* end = nullptr;
};
// The reserve of the world solving on this thread, if any.
thread_local StepReserve* gSolvingReserve = nullptr;

void* KitAlloc(size_t size)
{
    if (StepReserve* reserve = gSolvingReserve)
    {
        const size_t room = size_t(reserve->end - reserve->next);
        const size_t bytes = sizeof(BlockHeader) + (size + 15) / 16 * 16;
        if (size <= room && bytes <= room)
        {
            auto* block = reinterpret_cast<BlockHeader*>(reserve->next);
            reserve->next += bytes;
            block->next = nullptr;
            block->sizeClass = kReservedBlock;
            return block + 1;
        }
    }
    const uint32_t sizeClass = physicskit::kKeepsFreedBlocks && size <= kMaxKeptBlockBytes
                                   ? static_cast<uint32_t>((size + kBlockClassBytes - 1) / kBlockClassBytes)
                                   : kUnkeptBlock;
    if (sizeClass != kUnkeptBlock)
    {
        KeptBlocks& kept = Kept();
        std::lock_guard<std::mutex> lock(kept.mutex);
        if (BlockHeader* block = kept.heads[sizeClass])
        {
            kept.heads[sizeClass] = block->next;
            --kept.counts[sizeClass];
            kept.bytes -= sizeClass * kBlockClassBytes;
            return block + 1;
        }
    }
    const size_t bytes = sizeClass != kUnkeptBlock ? sizeClass * kBlockClassBytes : size;
    if (bytes > SIZE_MAX - sizeof(BlockHeader))
        return nullptr;
    auto* block = static_cast<BlockHeader*>(RawAlloc(sizeof(BlockHeader) + bytes));
    if (block == nullptr)
        return nullptr;
    block->next = nullptr;
    block->sizeClass = sizeClass;
    return block + 1;
}
void KitFree(void* memory)
{
    if (memory == nullptr)
        return;
    BlockHeader* block = static_cast<BlockHeader*>(memory) - 1;
    if (block->sizeClass == kReservedBlock)
        return;
    if (block->sizeClass != kUnkeptBlock)
    {
        KeptBlocks& kept = Kept();
        std::lock_guard<std::mutex> lock(kept.mutex);
        const size_t bytes = block->sizeClass * kBlockClassBytes;
        if (kept.counts[block->sizeClass] < kMaxKeptPerClass && kept.bytes + bytes <= kMaxKeptBytes)
        {
            block->next = kept.heads[block->sizeClass];
            kept.heads[block->sizeClass] = block;
            ++kept.counts[block->sizeClass];
            kept.bytes += bytes;
            return;
        }
    }
    RawFree(block);
}
// Gives every kept block back to the allocator it came from (the one that exists).
void GiveBackKeptBlocks()
{
    KeptBlocks& kept = Kept();
    std::lock_guard<std::mutex> lock(kept.mutex);
    for (uint32_t c = 0; c < kBlockClasses; ++c)
    {
        while (BlockHeader* block = kept.heads[c])
        {
            kept.heads[c] = block->next;
            RawFree(block);
        }
        kept.counts[c] = 0;
    }
    kept.bytes = 0;
}

bool CombineContactMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int);
bool ShapePairCollides(const btCollisionShape* a, const btCollisionShape* b);

// Bullet's process-wide settings, once, before the first world: its allocations through the
// kit's allocator, the time a body must rest before it sleeps, the materials of each contact and
// the group table between the shapes of compound bodies.
void SetBulletGlobalsOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        btAlignedAllocSetCustom([](size_t size) { return KitAlloc(size); }, [](void* memory) { KitFree(memory); });
        gDeactivationTime = kDefaultWakeCounter;
        gContactAddedCallback = &CombineContactMaterials;
        gCompoundChildShapePairCallback = &ShapePairCollides;
        gCompoundCompoundChildShapePairCallback = &ShapePairCollides;
    });
}

// The groups that collide with any of `groups` (one bit each) by the scene's group table.
uint32_t CollidingGroups(const uint32_t* table, uint32_t groups)
{
    uint32_t mask = 0;
    for (; groups != 0; groups &= groups - 1)
        mask |= table[__builtin_ctz(groups)];
    return mask;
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
void NxKitRecord(const char* op, const void* object, std::initializer_list<float> values)
{
    Record(op, object, values);
}
bool NxKitCookingFails()
{
    return gFaults.failCooking;
}
bool NxKitClothSolvesWhole()
{
    return gFaults.clothSolveWhole;
}

// A scene's Bullet world: its parts, and the overlap filter reading the scene's group table.
struct NxKitWorld
{
    // The blocks reserved for the steps (StepReserve), each starting with the one before; first
    // among the members, so that they go after the Bullet parts that hold memory cut from them.
    struct Reserves
    {
        void* last = nullptr;
        StepReserve room;
        int bodies = 0, constraints = 0; // what the last block was sized for
        Reserves() = default;
        Reserves(const Reserves&) = delete;
        Reserves& operator=(const Reserves&) = delete;
        ~Reserves()
        {
            while (last != nullptr)
            {
                void* before = *static_cast<void**>(last);
                RawFree(last);
                last = before;
            }
        }
        void Add(size_t bytes)
        {
            constexpr size_t kLink = 16; // keeps the blocks cut after it 16-byte aligned
            void* block = RawAlloc(kLink + bytes);
            if (block == nullptr)
                return;
            *static_cast<void**>(block) = last;
            last = block;
            room.next = static_cast<char*>(block) + kLink;
            room.end = room.next + bytes;
        }
    };
    Reserves reserves;

    struct GroupFilter : btOverlapFilterCallback
    {
        const uint32_t* table = nullptr;
        bool interacting = true;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override
        {
            if (!interacting)
                return false;
            // A body's user index holds its colliding shapes' groups: the pair goes on when any
            // two of its shapes' groups collide; the narrow phase then filters shape by shape.
            const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
            const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
            const auto groupsA = static_cast<uint32_t>(objectA->getUserIndex2());
            const auto groupsB = static_cast<uint32_t>(objectB->getUserIndex2());
            return (CollidingGroups(table, groupsA) & groupsB) != 0;
        }
    };

    // The solver and the world, with room for a step's arrays made as bodies and joints are
    // added (SizeAhead): Bullet sizes them to the world at its first step otherwise, a dozen
    // allocations inside the step.
    struct Solver : btSequentialImpulseConstraintSolver
    {
        void Reserve(int bodies, int constraints)
        {
            // A body of the island and the fixed body; up to six rows a joint.
            m_tmpSolverBodyPool.reserve(bodies + 1);
            m_tmpConstraintSizesPool.reserve(constraints);
            m_tmpSolverNonContactConstraintPool.reserve(6 * constraints);
            m_orderNonContactConstraintPool.reserve(6 * constraints);
        }
    };
    struct World : btDiscreteDynamicsWorld
    {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        void ReserveConstraints(int constraints) { m_sortedConstraints.reserve(constraints); }
        // Solving draws on the world's reserve (the islands' lists grow in it).
        void solveConstraints(btContactSolverInfo& info) override
        {
            StepReserve* const outer = gSolvingReserve;
            gSolvingReserve = reserve;
            btDiscreteDynamicsWorld::solveConstraints(info);
            gSolvingReserve = outer;
        }
        StepReserve* reserve = nullptr;
    };

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    Solver solver;
    World world{&dispatcher, &broadphase, &solver, &configuration};
    btEmptyShape emptyShape;
    // The other side of a joint to the world. Bullet's own shared fixed body would do, but it
    // keeps a list of the constraints on it whose memory, taken through the kit's allocator, it
    // gives back only at the process's exit, after the allocator is gone: this one goes with its
    // world.
    btRigidBody fixedBody{0.0f, nullptr, nullptr};
    GroupFilter filter;
    // Every shape's world bounds, for the scene queries; a leaf's data is its NxShape.
    btDbvt queryTree;

    // Room for what the next step sizes to the world's bodies and joints: the island manager's
    // union-find, the sorted joints and the solver's pools, grown to powers of two so that adding
    // bodies one by one grows them a few times only.
    void SizeAhead()
    {
        const auto room = [](int count) {
            int size = 16;
            while (size < count)
                size *= 2;
            return size;
        };
        const int bodies = room(world.getNumCollisionObjects());
        const int constraints = room(world.getNumConstraints());
        btUnionFind& unionFind = world.getSimulationIslandManager()->getUnionFind();
        if (unionFind.getNumElements() < bodies)
            unionFind.allocate(bodies);
        world.ReserveConstraints(constraints);
        solver.Reserve(bodies, constraints);
        // The islands' lists: the bodies twice (the island's and the solver's batch), the joints,
        // and as many contacts as bodies twice, each grown by doubling (twice its last size in
        // all) with a block header and alignment at each growth. Not in sanitizer builds, whose
        // every block is its own heap block.
        if (!physicskit::kKeepsFreedBlocks || (bodies == reserves.bodies && constraints == reserves.constraints))
            return;
        constexpr size_t kGrowths = 5 * 12 * 48;
        reserves.Add(2 * sizeof(void*) * (4 * size_t(bodies) + size_t(constraints)) + kGrowths);
        reserves.bodies = bodies;
        reserves.constraints = constraints;
        world.reserve = &reserves.room;
    }

    // Contact bookkeeping: the actor pairs whose groups ask for reports, with the events
    // gathered over the substeps of the current simulate call.
    struct Touch
    {
        NxActor* actors[2];
        uint32_t events;
        bool touching;
        bool seen; // in the substep being looked at
    };
    NxKitVector<Touch> touches;
    float lastSubstep = 0.0f;
    // A contact of this step is to bounce (ApplyBounces).
    bool bouncing = false;
    // The length of the step being taken.
    float stepTime = 0.0f;
    // Bodies with a kinematic move to make at the next step, and bodies swept continuously.
    int pendingMoves = 0;
    int continuousBodies = 0;
    // The contact stream of the pair being reported; kept to reuse their capacity.
    NxKitVector<NxVec3> points;
    NxKitVector<NxContactPatch> patches;
    NxKitVector<NxContactShapePair> shapePairs;
    NxKitVector<uint32_t> firstPoint, firstPatch;

    // Trigger bookkeeping: (trigger shape, other shape) pairs overlapping after the last fetch,
    // sorted; the scratch list is this fetch's.
    struct TriggerPair
    {
        NxShape* trigger;
        NxShape* other;
        bool operator<(const TriggerPair& o) const
        {
            return std::less<>()(trigger, o.trigger) || (trigger == o.trigger && std::less<>()(other, o.other));
        }
        bool operator==(const TriggerPair& o) const { return trigger == o.trigger && other == o.other; }
    };
    NxKitVector<TriggerPair> triggerPairs, triggerScratch;
    NxKitVector<NxShape*> overlapScratch;

    // Joint breaks to tell in the next fetch: the kit's own (joint set) and those injected for
    // tests; a dropped one's joint was released before the fetch.
    struct JointBreak
    {
        float impulse;
        void* userData;
        NxJoint* joint;
        bool dropped;
    };
    NxKitVector<JointBreak> jointBreaks;

    // The wheel shapes, which the pre-step pass drives.
    NxKitVector<NxShape*> wheels;
    struct WheelPush
    {
        btRigidBody* body;
        btVector3 impulse, arm;
    };
    NxKitVector<WheelPush> wheelPushes;

    static void* operator new(size_t size) { return KitAlloc(size); }
    static void operator delete(void* memory) { KitFree(memory); }
};

struct NxKitBody
{
    btRigidBody body;
    uint32_t flags;
    float mass;
    NxVec3 inertia;
    // The Bullet body's frame within the actor, and its inverse: for a dynamic actor its centre
    // of mass and principal axes, for a static one the pose of its one colliding shape. The
    // Bullet body's world transform is the actor's pose times this frame.
    btTransform frame = btTransform::getIdentity();
    btTransform frameInverse = btTransform::getIdentity();
    // The Bullet body's world transform when the query tree last saw its shapes, and whether the
    // body was awake then.
    btTransform placed = btTransform::getIdentity();
    bool awakeWhenPlaced = true;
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
    // The actor's colliding shapes (triggers take no part in the dynamics); none while it has
    // no such shape, when the body carries the world's empty shape.
    btCompoundShape* compound = nullptr;
    // Continuous collision: the swept sphere's radius (0: off) and where the step started.
    float ccdRadius = 0.0f;
    btVector3 ccdFrom;

    explicit NxKitBody(const btRigidBody::btRigidBodyConstructionInfo& info) : body(info) {}
    static void* operator new(size_t size) { return KitAlloc(size); }
    static void operator delete(void* memory) { KitFree(memory); }

    // A static actor keeps its pose as given, so that what is read back is exactly what was set.
    bool dynamic = false;
    bool offset = false; // the frame is not the identity
    btTransform staticPose = btTransform::getIdentity();

    // The actor's pose from the Bullet body's.
    btTransform ActorPose() const
    {
        if (!dynamic)
            return staticPose;
        return offset ? body.getWorldTransform() * frameInverse : body.getWorldTransform();
    }
    // Puts the actor at `pose`: the Bullet body goes to the pose times the frame.
    void Place(const btTransform& pose)
    {
        QueryChanged(body);
        if (!dynamic)
            staticPose = pose;
        const btTransform world = offset ? pose * frame : pose;
        body.setWorldTransform(world);
        body.setInterpolationWorldTransform(world);
    }
    void SetMoveTarget(NxKitWorld& world, bool pending)
    {
        if (hasMoveTarget != pending)
            world.pendingMoves += pending ? 1 : -1;
        hasMoveTarget = pending;
    }
    void SetFrame(const btTransform& f)
    {
        QueryChanged(body);
        frame = f;
        frameInverse = f.inverse();
        offset = !(f == btTransform::getIdentity());
    }
};

struct NxKitFrame
{
    btTransform transform;
};

// A cooked triangle mesh: its points and triangles, the Bullet view of them and the
// bounding-volume tree read from the cooked stream (which lives in `tree`).
struct NxKitTriangleMesh
{
    NxKitVector<float> points;
    NxKitVector<int> indices;
    btTriangleIndexVertexArray* array = nullptr;
    void* tree = nullptr;
    btOptimizedBvh* bvh = nullptr;
    // Which triangle edges are inner edges, for the contacts on them.
    btTriangleInfoMap* edges = nullptr;
    btVector3 boundsMin, boundsMax;

    static void* operator new(size_t size) { return KitAlloc(size); }
    static void operator delete(void* memory) { KitFree(memory); }
    ~NxKitTriangleMesh()
    {
        delete edges;
        delete array;
        if (tree != nullptr)
            btAlignedFree(tree);
    }
};

// A cooked convex hull: its points and its face planes.
struct NxKitConvexMesh
{
    NxKitVector<float> points;
    NxKitVector<float> planes;
    btVector3 boundsMin, boundsMax;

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

// Below this sliding speed at a contact its static friction holds, above it the dynamic one.
constexpr float kStaticFrictionSpeed = 0.01f;

struct ShapeMass;
struct NxKitAccess
{
    static NxKitWorld& World(const NxShape& shape) { return *shape.m_Actor->m_Scene->m_World; }
    static const int16_t* ContactHeights(const NxHeightField& field) { return field.m_ContactHeights.data(); }
    // The speed below which contacts do not bounce.
    static float BounceThreshold(const NxShape& shape)
    {
        return std::max(0.0f, -shape.m_Actor->m_Scene->m_SDK->m_Parameters[kNxBounceThreshold]);
    }
    static ShapeMass ShapeMassOf(const NxShape& shape);
    static const NxMaterialDesc& Material(const NxShape& shape)
    {
        const NxKitVector<NxMaterial*>& materials = shape.m_Actor->m_Scene->m_Materials;
        const NxMaterial* material = shape.m_Material < materials.size() ? materials[shape.m_Material] : nullptr;
        return (material != nullptr ? material : materials[0])->m_Desc;
    }
    static const NxKitVector<NxShape*>& Shapes(const NxActor& actor) { return actor.m_Shapes; }
};

namespace
{
void QueryChanged(const btRigidBody& body)
{
    const auto* actor = static_cast<const NxActor*>(body.getUserPointer());
    if (actor == nullptr || NxKitAccess::Shapes(*actor).empty())
    {
        ++gQueryRevision;
        return;
    }
    for (const NxShape* shape : NxKitAccess::Shapes(*actor))
        QueryChanged(shape);
}

// What a bouncing contact point must be after the step: its parting speed (as a mean over the
// next step) and its separation along the normal. They are kept in the point's contact CFM and
// ERP, which Bullet reads only when the point's flags say it carries them (they never do here).
float& BounceSpeed(btManifoldPoint& point)
{
    return point.m_contactCFM;
}
float& BounceSeparation(btManifoldPoint& point)
{
    return point.m_contactERP;
}

// A contact point's friction and restitution from the materials of its two shapes, combined as
// the larger combine mode says; static friction while the surfaces rest on each other. Bullet's
// solver takes the contact as inelastic: its restitution would give up the part of the bounce
// that closes the gap of a contact found before the surfaces meet, so the bounce of a contact
// that meets faster than the bounce threshold is its approach speed times the restitution,
// applied after the step (ApplyBounces).
// The kit shape behind a contact's collision shape: a triangle of a mesh carries none itself, its
// mesh does.
const NxShape* ContactShape(const btCollisionObjectWrapper* wrapper)
{
    for (; wrapper != nullptr; wrapper = wrapper->m_parent)
        if (void* shape = wrapper->getCollisionShape()->getUserPointer())
            return static_cast<const NxShape*>(shape);
    return nullptr;
}

// A contact on a triangle of a mesh that is its body's one shape: the normal of a contact on an
// inner edge of the mesh becomes the faces' normal, and the contact moves to where the other
// (convex) shape reaches furthest along it, so that a body landing or rolling there is neither
// pushed sideways nor spun. `triangleIsA`: the triangle is the contact's first body.
void SmoothMeshEdges(btManifoldPoint& point, const btCollisionObjectWrapper* triangle,
                     const btCollisionObjectWrapper* other, int part, int index, bool triangleIsA)
{
    if (triangle->getCollisionShape()->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE ||
        triangle->getCollisionObject()->getCollisionShape()->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE)
        return;
    const btVector3 before = point.m_normalWorldOnB;
    btAdjustInternalEdgeContacts(point, triangle, other, part, index);
    const btVector3& n = point.m_normalWorldOnB;
    if ((n - before).length2() < 1e-12f || !other->getCollisionShape()->isConvex())
        return;
    const auto* convex = static_cast<const btConvexShape*>(other->getCollisionShape());
    const btTransform& pose = other->getWorldTransform();
    // The normal points from the second body to the first.
    const btVector3 towards = triangleIsA ? n : -n;
    const btVector3 reach = pose * convex->localGetSupportingVertex(pose.getBasis().transpose() * towards);
    const btVector3 onTriangle = triangleIsA ? point.m_positionWorldOnA : point.m_positionWorldOnB;
    const btScalar distance = triangleIsA ? (onTriangle - reach).dot(n) : (reach - onTriangle).dot(n);
    point.m_distance1 = distance;
    if (triangleIsA)
    {
        point.m_positionWorldOnB = reach;
        point.m_positionWorldOnA = reach + n * distance;
    }
    else
    {
        point.m_positionWorldOnA = reach;
        point.m_positionWorldOnB = reach - n * distance;
    }
    const btTransform& poseA = triangleIsA ? triangle->getWorldTransform() : pose;
    const btTransform& poseB = triangleIsA ? pose : triangle->getWorldTransform();
    point.m_localPointA = poseA.invXform(point.m_positionWorldOnA);
    point.m_localPointB = poseB.invXform(point.m_positionWorldOnB);
}

bool CombineContactMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA, int indexA,
                             const btCollisionObjectWrapper* b, int partB, int indexB)
{
    SmoothMeshEdges(point, a, b, partA, indexA, true);
    SmoothMeshEdges(point, b, a, partB, indexB, false);
    const NxShape* shapeA = ContactShape(a);
    const NxShape* shapeB = ContactShape(b);
    if (shapeA == nullptr || shapeB == nullptr)
        return false;
    const NxMaterialDesc& materialA = NxKitAccess::Material(*shapeA);
    const NxMaterialDesc& materialB = NxKitAccess::Material(*shapeB);
    const NxCombinedMaterial combined = NxCombineMaterials(materialA, materialB);
    point.m_combinedRestitution = 0.0f;
    const btRigidBody* bodyA = btRigidBody::upcast(a->getCollisionObject());
    const btRigidBody* bodyB = btRigidBody::upcast(b->getCollisionObject());
    btVector3 velocity(0, 0, 0);
    if (bodyA != nullptr)
        velocity += bodyA->getVelocityInLocalPoint(point.getPositionWorldOnA() - bodyA->getCenterOfMassPosition());
    if (bodyB != nullptr)
        velocity -= bodyB->getVelocityInLocalPoint(point.getPositionWorldOnB() - bodyB->getCenterOfMassPosition());
    // The normal points from B to A: the surfaces approach while the normal speed is negative.
    const btVector3& normal = point.m_normalWorldOnB;
    const btScalar approach = -normal.dot(velocity);
    BounceSpeed(point) = 0.0f;
    if (combined.restitution > 0.0f && approach > 0.0f)
    {
        // A body's velocity is its mean over the last step. Under the pair's relative gravity
        // `a` along the normal the surfaces, `distance` apart (negative: overlapping), meet at
        // the speed v with v^2 = (approach + a dt / 2)^2 + 2 a distance, at the time t in the
        // step where their gap closes (before the step when they already overlap). They part at
        // e v from then on: at the step's end they are that far apart and part that fast.
        const btVector3 none(0, 0, 0);
        const btVector3 gravityA = bodyA != nullptr && bodyA->getInvMass() > 0.0f ? bodyA->getGravity() : none;
        const btVector3 gravityB = bodyB != nullptr && bodyB->getInvMass() > 0.0f ? bodyB->getGravity() : none;
        const btScalar a = -normal.dot(gravityA - gravityB);
        const btScalar dt = NxKitAccess::World(*shapeA).stepTime;
        const btScalar start = approach + a * dt * 0.5f;
        const btScalar meet = start * start + 2.0f * a * point.getDistance();
        const btScalar speed = meet > 0.0f ? std::sqrt(meet) : 0.0f;
        if (speed > NxKitAccess::BounceThreshold(*shapeA) && start > 0.0f)
        {
            const btScalar touch = std::fabs(a) > 1e-6f ? (speed - start) / a : point.getDistance() / start;
            const btScalar after = std::max<btScalar>(0.0f, dt - touch);
            const btScalar parting = combined.restitution * speed;
            BounceSpeed(point) = parting - a * after + a * dt * 0.5f;
            BounceSeparation(point) = parting * after - 0.5f * a * after * after;
            NxKitAccess::World(*shapeA).bouncing = true;
        }
    }
    if (((materialA.flags | materialB.flags) & kNxMaterialDisableFriction) != 0)
    {
        point.m_combinedFriction = 0.0f;
        return false;
    }
    const btVector3 sliding = velocity + normal * approach;
    point.m_combinedFriction = sliding.length2() < kStaticFrictionSpeed * kStaticFrictionSpeed
                                   ? combined.staticFriction
                                   : combined.dynamicFriction;
    return false;
}

// After a step: each contact point that met fast enough to bounce and that the solver pushed on
// (so the surfaces reached each other) parts at its bounce speed, one impulse per point; the
// first such point of a pair also moves the bodies apart to the separation the bounce has made
// since the surfaces met (the solver left them where they touch, or still overlapping). After a
// pass of collision detection alone (`apply` false) nothing moved, so nothing bounces.
void ApplyBounces(btDispatcher& dispatcher, bool apply)
{
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
    {
        btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        btRigidBody* a = btRigidBody::upcast(const_cast<btCollisionObject*>(manifold.getBody0()));
        btRigidBody* b = btRigidBody::upcast(const_cast<btCollisionObject*>(manifold.getBody1()));
        if (a == nullptr || b == nullptr)
            continue;
        bool moved = false;
        for (int j = 0; j < manifold.getNumContacts(); ++j)
        {
            btManifoldPoint& point = manifold.getContactPoint(j);
            const btScalar bounce = BounceSpeed(point);
            const btScalar separation = BounceSeparation(point);
            BounceSpeed(point) = BounceSeparation(point) = 0.0f;
            if (!apply || bounce <= 0.0f || point.m_appliedImpulse <= 0.0f)
                continue;
            const btVector3& n = point.m_normalWorldOnB;
            const btScalar shares = a->getInvMass() + b->getInvMass();
            if (!moved && shares > 0.0f)
            {
                moved = true;
                const btScalar now =
                    n.dot(a->getWorldTransform() * point.m_localPointA - b->getWorldTransform() * point.m_localPointB);
                const btVector3 shift = n * (separation - now);
                for (btRigidBody* body : {a, b})
                {
                    btTransform moved = body->getWorldTransform();
                    const btScalar share = body->getInvMass() / shares;
                    moved.setOrigin(moved.getOrigin() + (body == a ? shift : -shift) * share);
                    body->setWorldTransform(moved);
                    body->setInterpolationWorldTransform(moved);
                    QueryChanged(*body);
                }
            }
            const btVector3 ra = point.getPositionWorldOnA() - a->getCenterOfMassPosition();
            const btVector3 rb = point.getPositionWorldOnB() - b->getCenterOfMassPosition();
            const btScalar parting = n.dot(a->getVelocityInLocalPoint(ra) - b->getVelocityInLocalPoint(rb));
            if (parting >= bounce)
                continue;
            // The impulse along the normal that changes the parting speed by what is missing.
            const btScalar k = a->getInvMass() + b->getInvMass() +
                               n.dot((a->getInvInertiaTensorWorld() * ra.cross(n)).cross(ra)) +
                               n.dot((b->getInvInertiaTensorWorld() * rb.cross(n)).cross(rb));
            if (k <= 0.0f)
                continue;
            const btVector3 impulse = n * ((bounce - parting) / k);
            a->applyImpulse(impulse, ra);
            b->applyImpulse(-impulse, rb);
        }
    }
}

// Two shapes of compound bodies meet only when the scene's group table lets their groups collide.
bool ShapePairCollides(const btCollisionShape* a, const btCollisionShape* b)
{
    const auto* shapeA = static_cast<const NxShape*>(a->getUserPointer());
    const auto* shapeB = static_cast<const NxShape*>(b->getUserPointer());
    if (shapeA == nullptr || shapeB == nullptr)
        return true;
    return shapeA->getActor().getScene().getGroupCollisionFlag(shapeA->getGroup(), shapeB->getGroup());
}
} // namespace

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
    // Blocks kept while no SDK existed came from the C library.
    GiveBackKeptBlocks();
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
    GiveBackKeptBlocks();
}

void NxPhysicsSDK::release()
{
    Record("NxPhysicsSDK::release", this, {});
    while (!m_Scenes.empty())
        releaseScene(*m_Scenes.back());
    // The containers give their memory back while the allocator is still the kit's.
    NxKitVector<NxScene*>().swap(m_Scenes);
    delete this;
    GiveBackKeptBlocks();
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
    m_World->world.setInternalTickCallback(
        [](btDynamicsWorld* world, btScalar dt) {
            NxKitJointTick(*static_cast<NxScene*>(world->getWorldUserInfo()), dt);
            NxKitContactTick(*static_cast<NxScene*>(world->getWorldUserInfo()), dt);
        },
        this);
    m_World->world.setInternalTickCallback(
        [](btDynamicsWorld* world, btScalar dt) {
            NxKitWheelTick(*static_cast<NxScene*>(world->getWorldUserInfo()), dt);
            NxKitJointPreTick(*static_cast<NxScene*>(world->getWorldUserInfo()), dt);
        },
        this, true);
    // Material 0, the default, exists from the start.
    m_Materials.push_back(new NxMaterial(*this, 0, NxMaterialDesc{0.5f, 0.5f, 0.0f}));
}

NxScene::~NxScene()
{
    while (!m_Cloths.empty())
        releaseCloth(*m_Cloths.back());
    while (!m_Joints.empty())
        releaseJoint(*m_Joints.back());
    NxKitVector<NxJoint*>().swap(m_Joints);
    while (!m_Actors.empty())
        releaseActor(*m_Actors.back());
    for (NxMaterial* material : m_Materials)
        delete material;
    NxKitVector<NxMaterial*>().swap(m_Materials);
    NxKitVector<NxActor*>().swap(m_Actors);
    NxKitVector<NxActor*>().swap(m_Woken);
    NxKitVector<NxActor*>().swap(m_FellAsleep);
    NxKitVector<NxShape*>().swap(m_TriggerShapes);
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
    if (!beginSimulate(elapsedTime))
        return;
    while (simulatePiece())
    {
    }
}

bool NxScene::simulatePiece()
{
    if (NxKitStepClothPiece(*this))
        return true;
    FinishStep();
    return false;
}

bool NxScene::beginSimulate(float elapsedTime)
{
    Record("NxScene::simulate", this, {elapsedTime});
    if (!Finite({elapsedTime}) || elapsedTime < 0.0f)
    {
        Report(kNxErrorInvalidParameter, kNonFinite, __LINE__);
        return false;
    }
    if (m_Simulating)
    {
        Report(kNxErrorInvalidOperation, "simulate: the last step was not fetched", __LINE__);
        return false;
    }
    m_Simulating = true;
    btDiscreteDynamicsWorld& world = m_World->world;
    if (elapsedTime == 0.0f)
    {
        // No time passes: collision detection only.
        world.performDiscreteCollisionDetection();
        NxKitContactTick(*this, 0.0f);
        return false;
    }
    // Kinematic targets: the body's world transform becomes the target; Bullet derives the
    // velocity of the move from the transform it had before. Swept bodies note where they start.
    for (size_t i = 0; (m_World->pendingMoves > 0 || m_World->continuousBodies > 0) && i < m_Actors.size(); ++i)
    {
        NxKitBody* body = m_Actors[i]->m_Body;
        if (!m_Actors[i]->m_Dynamic)
            continue;
        if (body->hasMoveTarget)
        {
            body->body.setWorldTransform(body->moveTarget * body->frame);
            QueryChanged(body->body);
            body->body.activate(true);
            body->SetMoveTarget(*m_World, false);
        }
        if (body->ccdRadius > 0.0f)
            body->ccdFrom = body->body.getWorldTransform().getOrigin();
    }
    // A scene whose bodies all sleep (or that has none) is left as it is: a step would move
    // nothing, wake nothing and report no contact. Joints, wheels, cloths, touching pairs, a
    // pending bounce and forces held by a sleeping body are what a step can still act on.
    if (NothingToStep())
        return false;
    m_World->stepTime =
        m_TimeStepMethod == kNxTimestepVariable ? elapsedTime : m_MaxTimestep / static_cast<float>(m_MaxIterations);
    if (m_TimeStepMethod == kNxTimestepVariable)
        world.stepSimulation(elapsedTime, 0, elapsedTime);
    else
        world.stepSimulation(elapsedTime, static_cast<int>(m_MaxIterations),
                             m_MaxTimestep / static_cast<float>(m_MaxIterations));
    // The awake bodies moved; the query tree follows them at the fetch.
    QueryChanged();
    m_PieceTime = elapsedTime;
    m_PieceCloth = 0;
    m_PieceStage = 0;
    return true;
}

// The end of a step, after the cloths: the bodies' angular velocity limits and swept bodies.
void NxScene::FinishStep()
{
    m_PieceTime = 0.0f;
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
    if (m_World->continuousBodies > 0)
        SweepContinuousBodies();
}

bool NxScene::NothingToStep() const
{
    const NxKitWorld& w = *m_World;
    if (w.pendingMoves > 0 || w.bouncing || !w.touches.empty() || !w.wheels.empty() || !w.jointBreaks.empty() ||
        !m_Joints.empty() || !m_Cloths.empty())
        return false;
    if (m_NbDynamicActors == 0)
        return true;
    for (const NxActor* actor : m_Actors)
    {
        if (!actor->m_Dynamic)
            continue;
        const btRigidBody& body = actor->m_Body->body;
        if (body.isActive() || !body.getTotalForce().isZero() || !body.getTotalTorque().isZero())
            return false;
    }
    return true;
}

// Bullet sweeps only bodies of one convex shape; the kit's bodies are compounds, so it sweeps
// their spheres itself: a body that moved further than its sphere's radius in the step and
// whose sphere met a colliding shape on the way is put back where it met it, and its velocity
// into that shape is taken away.
void NxScene::SweepContinuousBodies()
{
    struct Sweep : btCollisionWorld::ClosestConvexResultCallback
    {
        const btCollisionObject* me;
        const uint32_t* table;
        Sweep(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (other == me || !other->hasContactResponse())
                return false;
            return (CollidingGroups(table, static_cast<uint32_t>(me->getUserIndex2())) &
                    static_cast<uint32_t>(other->getUserIndex2())) != 0;
        }
    };
    for (NxActor* actor : m_Actors)
    {
        NxKitBody& body = *actor->m_Body;
        if (!actor->m_Dynamic || body.ccdRadius <= 0.0f || !body.body.hasContactResponse())
            continue;
        const btVector3 from = body.ccdFrom;
        const btVector3 to = body.body.getWorldTransform().getOrigin();
        if ((to - from).length2() <= body.ccdRadius * body.ccdRadius)
            continue;
        btSphereShape sphere(body.ccdRadius);
        Sweep sweep(from, to);
        sweep.me = &body.body;
        sweep.table = m_GroupCollision;
        const btQuaternion rotation = body.body.getWorldTransform().getRotation();
        m_World->world.convexSweepTest(&sphere, btTransform(rotation, from), btTransform(rotation, to), sweep);
        if (!sweep.hasHit())
            continue;
        btTransform stopped = body.body.getWorldTransform();
        stopped.setOrigin(from.lerp(to, sweep.m_closestHitFraction));
        body.body.setWorldTransform(stopped);
        body.body.setInterpolationWorldTransform(stopped);
        QueryChanged(body.body);
        const btVector3 normal = sweep.m_hitNormalWorld;
        const btVector3 velocity = body.body.getLinearVelocity();
        body.body.setLinearVelocity(velocity - normal * std::min<btScalar>(0.0f, velocity.dot(normal)));
        m_World->world.updateSingleAabb(&body.body);
    }
}

void NxScene::flushStream()
{
    Record("NxScene::flushStream", this, {});
}

uint64_t NxScene::getQueryRevision()
{
    return gQueryRevision;
}

bool NxScene::takeShapeJournal(std::vector<const NxShape*>& shapes)
{
    shapes.clear();
    if (gShapeJournal == nullptr)
    {
        // Opened now: it holds the changes from here on, not those before.
        gShapeJournal = new std::vector<const NxShape*>();
        gShapeJournal->reserve(kMaxShapeJournal);
        gShapeJournalWhole = true;
        return false;
    }
    const bool whole = gShapeJournalWhole;
    std::swap(*gShapeJournal, shapes);
    gShapeJournal->clear();
    gShapeJournal->reserve(kMaxShapeJournal);
    gShapeJournalWhole = true;
    return whole;
}

bool NxScene::fetchResults(int status, bool block)
{
    Record("NxScene::fetchResults", this, {static_cast<float>(status), block ? 1.0f : 0.0f});
    if (!m_Simulating)
        return false;
    m_Simulating = false;
    // The query tree follows the bodies that moved: only a body awake in the step or at the last
    // fetch can have (a body moved between steps is followed at once). Bullet refreshes the
    // broad-phase bounds of awake bodies at the next step; a body that fell asleep in this one
    // gets its own now.
    for (size_t i = 0, n = m_NbDynamicActors > 0 ? m_Actors.size() : 0; i < n; ++i)
    {
        NxActor* actor = m_Actors[i];
        NxKitBody& body = *actor->m_Body;
        if (!actor->m_Dynamic || actor->m_Shapes.empty())
            continue;
        const bool awake = body.body.isActive();
        if ((!awake && !body.awakeWhenPlaced) || body.body.getWorldTransform() == body.placed)
        {
            body.awakeWhenPlaced = awake;
            continue;
        }
        for (NxShape* shape : actor->m_Shapes)
            shape->Moved(true);
        body.placed = body.body.getWorldTransform();
        body.awakeWhenPlaced = awake;
        if (!awake)
            m_World->world.updateSingleAabb(&body.body);
    }
    DeliverReports();
    if (m_SleepListener == nullptr && m_Notify == nullptr)
        return true;
    // The lists keep their capacity, so a warm scene reports without allocating.
    m_Woken.clear();
    m_FellAsleep.clear();
    for (size_t i = 0, n = m_NbDynamicActors > 0 ? m_Actors.size() : 0; i < n; ++i)
    {
        NxActor* actor = m_Actors[i];
        if (!actor->m_Dynamic)
            continue;
        const bool sleeping = actor->m_Body->body.getActivationState() == ISLAND_SLEEPING;
        if (sleeping == actor->m_ReportedSleeping)
            continue;
        actor->m_ReportedSleeping = sleeping;
        (sleeping ? m_FellAsleep : m_Woken).push_back(actor);
    }
    if (!m_Woken.empty() && m_SleepListener != nullptr)
        m_SleepListener->onWake(m_Woken.data(), static_cast<int>(m_Woken.size()));
    if (!m_FellAsleep.empty() && m_SleepListener != nullptr)
        m_SleepListener->onSleep(m_FellAsleep.data(), static_cast<int>(m_FellAsleep.size()));
    if (!m_Woken.empty() && m_Notify != nullptr)
        m_Notify->onWake(m_Woken.data(), static_cast<uint32_t>(m_Woken.size()));
    if (!m_FellAsleep.empty() && m_Notify != nullptr)
        m_Notify->onSleep(m_FellAsleep.data(), static_cast<uint32_t>(m_FellAsleep.size()));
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
    for (const NxShapeDesc* shape : desc.shapes)
    {
        if (shape == nullptr || !shape->isValid())
        {
            Report(kNxErrorInvalidParameter, "createActor: a shape description is not valid", __LINE__);
            return nullptr;
        }
    }
    if (gFaults.passActorCreations > 0)
        --gFaults.passActorCreations;
    else if (gFaults.failActorCreations > 0)
    {
        --gFaults.failActorCreations;
        return nullptr;
    }
    NxActor* actor = new NxActor(*this, desc);
    actor->m_IndexInScene = m_Actors.size();
    m_Actors.push_back(actor);
    m_NbDynamicActors += actor->m_Dynamic ? 1 : 0;
    for (const NxShapeDesc* shape : desc.shapes)
        actor->createShape(*shape);
    return actor;
}

void NxScene::releaseActor(NxActor& actor)
{
    Record("NxScene::releaseActor", &actor, {});
    QueryChanged();
    if (actor.m_Scene != this || actor.m_IndexInScene >= m_Actors.size() || m_Actors[actor.m_IndexInScene] != &actor)
        return Report(kNxErrorInvalidOperation, "releaseActor: the actor is not in this scene", __LINE__);
    // Its joints stop acting; they stay until released.
    for (NxJoint* joint : m_Joints)
    {
        const NxJointDesc& d = joint->m_Type == kNxJointRevolute   ? static_cast<const NxJointDesc&>(joint->m_Revolute)
                               : joint->m_Type == kNxJointDistance ? static_cast<const NxJointDesc&>(joint->m_Distance)
                                                                   : static_cast<const NxJointDesc&>(joint->m_D6);
        if (d.actor[0] == &actor || d.actor[1] == &actor)
        {
            joint->Unbind();
            joint->m_State = kNxJointUnbound;
        }
    }
    NxActor* last = m_Actors.back();
    m_Actors[actor.m_IndexInScene] = last;
    last->m_IndexInScene = actor.m_IndexInScene;
    m_Actors.pop_back();
    m_NbDynamicActors -= actor.m_Dynamic ? 1 : 0;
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
    m_Body = new NxKitBody(info);
    m_Body->dynamic = m_Dynamic;
    if (m_Dynamic)
        m_Body->SetFrame(btTransform(btQuaternion::getIdentity(), ToBt(bodyDesc->cmassLocalPosition)));
    m_Body->Place(pose);
    m_Body->placed = m_Body->body.getWorldTransform();
    btRigidBody& body = m_Body->body;
    body.setUserPointer(this);
    body.setUserIndex2(0); // the groups of its colliding shapes, one bit each
    // Each contact takes the friction and restitution of its two shapes' materials.
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    const NxBodyDesc defaults;
    const NxBodyDesc& d = m_Dynamic ? *bodyDesc : defaults;
    m_Body->flags = d.flags;
    m_Body->mass = mass;
    m_Body->inertia = d.massSpaceInertia;
    m_Body->linearDamping = d.linearDamping;
    m_Body->angularDamping = d.angularDamping;
    m_Body->maxAngularVelocity = d.maxAngularVelocity;
    m_Body->sleepLinearVelocity = d.sleepLinearVelocity;
    m_Body->sleepAngularVelocity = d.sleepAngularVelocity;
    m_Body->sleepEnergyThreshold = d.sleepEnergyThreshold;
    m_Body->solverIterationCount = d.solverIterationCount;
    m_Body->contactReportThreshold = d.contactReportThreshold;
    world.world.addRigidBody(&body);
    world.SizeAhead();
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
    m_Body->SetMoveTarget(*m_Scene->m_World, false);
    if (m_Body->ccdRadius > 0.0f)
        --m_Scene->m_World->continuousBodies;
    m_Scene->ForgetActor(*this);
    m_Scene->m_World->world.removeRigidBody(&m_Body->body);
    for (NxShape* shape : m_Shapes)
        delete shape;
    delete m_Body->compound;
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
    btTransform pose = m_Body->ActorPose();
    pose.setOrigin(ToBt(p));
    m_Body->Place(pose);
    m_Body->SetMoveTarget(*m_Scene->m_World, false);
    ShapesMoved();
}

void NxActor::setGlobalOrientationQuat(const NxQuat& q)
{
    if (Refuse("NxActor::setGlobalOrientationQuat", {q.x, q.y, q.z, q.w}))
        return;
    btTransform pose = m_Body->ActorPose();
    pose.setRotation(Rotation(q));
    m_Body->Place(pose);
    m_Body->body.updateInertiaTensor();
    m_Body->SetMoveTarget(*m_Scene->m_World, false);
    ShapesMoved();
}

void NxActor::setGlobalPose(const NxVec3& p, const NxQuat& q)
{
    if (Refuse("NxActor::setGlobalPose", {p.x, p.y, p.z, q.x, q.y, q.z, q.w}))
        return;
    m_Body->Place(btTransform(Rotation(q), ToBt(p)));
    m_Body->body.updateInertiaTensor();
    m_Body->SetMoveTarget(*m_Scene->m_World, false);
    ShapesMoved();
}

NxVec3 NxActor::getGlobalPosition() const
{
    Record("NxActor::getGlobalPosition", this, {});
    return FromBt(m_Body->ActorPose().getOrigin());
}

NxQuat NxActor::getGlobalOrientationQuat() const
{
    Record("NxActor::getGlobalOrientationQuat", this, {});
    return FromBt(m_Body->ActorPose().getRotation());
}

void NxActor::moveGlobalPosition(const NxVec3& p)
{
    if (Refuse("NxActor::moveGlobalPosition", {p.x, p.y, p.z}) || !RequireBody("moveGlobalPosition: static actor"))
        return;
    if (!m_Body->hasMoveTarget)
        m_Body->moveTarget = m_Body->ActorPose();
    m_Body->moveTarget.setOrigin(ToBt(p));
    m_Body->SetMoveTarget(*m_Scene->m_World, true);
}

void NxActor::moveGlobalOrientationQuat(const NxQuat& q)
{
    if (Refuse("NxActor::moveGlobalOrientationQuat", {q.x, q.y, q.z, q.w}) ||
        !RequireBody("moveGlobalOrientationQuat: static actor"))
        return;
    if (!m_Body->hasMoveTarget)
        m_Body->moveTarget = m_Body->ActorPose();
    m_Body->moveTarget.setRotation(Rotation(q));
    m_Body->SetMoveTarget(*m_Scene->m_World, true);
}

void NxActor::moveGlobalPose(const NxVec3& p, const NxQuat& q)
{
    if (Refuse("NxActor::moveGlobalPose", {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) ||
        !RequireBody("moveGlobalPose: static actor"))
        return;
    m_Body->moveTarget = btTransform(Rotation(q), ToBt(p));
    m_Body->SetMoveTarget(*m_Scene->m_World, true);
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
    SetFrame(NxKitFrame{btTransform(m_Body->frame.getBasis(), ToBt(position))});
}

NxVec3 NxActor::getCMassLocalPosition() const
{
    Record("NxActor::getCMassLocalPosition", this, {});
    return m_Dynamic ? FromBt(m_Body->frame.getOrigin()) : NxVec3{0.0f, 0.0f, 0.0f};
}

// A shape's volume and its inertia per unit mass about its centre along its own axes.
struct ShapeMass
{
    double volume;
    double inertia[3];
};

namespace
{

ShapeMass MassOf(int type, const NxVec3& half, double r, double h)
{
    constexpr double kPi = 3.14159265358979323846;
    if (type == kNxShapeBox)
    {
        const double x = half.x, y = half.y, z = half.z;
        return {8.0 * x * y * z, {(y * y + z * z) / 3.0, (x * x + z * z) / 3.0, (x * x + y * y) / 3.0}};
    }
    const double sphere = 4.0 / 3.0 * kPi * r * r * r;
    if (type == kNxShapeSphere)
        return {sphere, {0.4 * r * r, 0.4 * r * r, 0.4 * r * r}};
    // A capsule along Y: a cylinder of height h and two half spheres whose centres lie h / 2 from
    // the middle (each half sphere's centre of mass 3r / 8 beyond its flat face).
    const double cylinder = kPi * r * r * h;
    const double volume = cylinder + sphere;
    const double c = cylinder / volume, s = sphere / volume;
    const double axial = c * r * r / 2.0 + s * 0.4 * r * r;
    const double across = c * (r * r / 4.0 + h * h / 12.0) + s * (0.4 * r * r + h * h / 4.0 + 3.0 * h * r / 8.0);
    return {volume, {across, axial, across}};
}
} // namespace

// A convex mesh weighs as its bounding box; a triangle mesh has no volume.
ShapeMass NxKitAccess::ShapeMassOf(const NxShape& shape)
{
    if (shape.m_Type == kNxShapeConvex)
    {
        const NxKitConvexMesh& hull = *shape.m_ConvexMesh->m_Kit;
        const btVector3 h = (hull.boundsMax - hull.boundsMin) * 0.5f;
        return MassOf(kNxShapeBox, NxVec3{h.x(), h.y(), h.z()}, 0.0, 0.0);
    }
    if (shape.m_Type == kNxShapeMesh || shape.m_Type == kNxShapeHeightField)
        return ShapeMass{0.0, {0.0, 0.0, 0.0}};
    return MassOf(shape.m_Type, shape.m_Dimensions, shape.m_Radius, shape.m_Height);
}

void NxActor::updateMassFromShapes(float density, float totalMass)
{
    if (Refuse("NxActor::updateMassFromShapes", {density, totalMass}) ||
        !RequireBody("updateMassFromShapes: static actor"))
        return;
    struct Part
    {
        const NxShape* shape;
        ShapeMass mass;
    };
    NxKitVector<Part> parts;
    double volume = 0.0;
    for (const NxShape* shape : m_Shapes)
    {
        if ((shape->m_Flags & kNxTriggerEnable) != 0 || shape->m_Type == kNxShapeWheel)
            continue;
        parts.push_back(Part{shape, NxKitAccess::ShapeMassOf(*shape)});
        volume += parts.back().mass.volume;
    }
    // Without colliding shapes there is nothing to take the distribution from: the mass alone
    // changes.
    if (parts.empty())
    {
        if (totalMass > 0.0f)
            setMass(totalMass);
        return;
    }
    const double total = totalMass > 0.0f ? totalMass : density * volume;
    if (!(total > 0.0))
        return m_Scene->Report(kNxErrorInvalidParameter, "updateMassFromShapes: the mass must be positive", __LINE__);
    // Each shape's share by volume (equal shares when every shape is flat).
    auto massOf = [&](const Part& part) {
        return volume > 0.0 ? total * part.mass.volume / volume : total / static_cast<double>(parts.size());
    };
    double centre[3] = {0.0, 0.0, 0.0};
    for (const Part& part : parts)
    {
        const NxVec3& t = part.shape->m_LocalPose.t;
        const double m = massOf(part);
        centre[0] += m * t.x / total;
        centre[1] += m * t.y / total;
        centre[2] += m * t.z / total;
    }
    // The inertia tensor about the centre: each shape's own, turned into the actor's axes, plus
    // its mass times the square of its distance (parallel axes).
    double tensor[3][3] = {};
    for (const Part& part : parts)
    {
        const NxMat34& pose = part.shape->m_LocalPose;
        const double m = massOf(part);
        const double d[3] = {pose.t.x - centre[0], pose.t.y - centre[1], pose.t.z - centre[2]};
        const double d2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
            {
                double own = 0.0;
                for (int k = 0; k < 3; ++k)
                    own += pose.M[i * 3 + k] * part.mass.inertia[k] * pose.M[j * 3 + k];
                tensor[i][j] += m * (own + (i == j ? d2 : 0.0) - d[i] * d[j]);
            }
    }
    // Along its principal axes. One shape's are its own; several are found by rotating the
    // tensor to a diagonal.
    btMatrix3x3 axes;
    btVector3 principal;
    if (parts.size() == 1)
    {
        const float* M = parts.front().shape->m_LocalPose.M;
        axes.setValue(M[0], M[1], M[2], M[3], M[4], M[5], M[6], M[7], M[8]);
        const double* own = parts.front().mass.inertia;
        principal = btVector3(total * own[0], total * own[1], total * own[2]);
    }
    else
    {
        btMatrix3x3 diagonal(tensor[0][0], tensor[0][1], tensor[0][2], tensor[1][0], tensor[1][1], tensor[1][2],
                             tensor[2][0], tensor[2][1], tensor[2][2]);
        axes.setIdentity();
        diagonal.diagonalize(axes, 1e-9f, 32);
        principal = btVector3(diagonal[0][0], diagonal[1][1], diagonal[2][2]);
    }
    const btVector3 centreOfMass(static_cast<btScalar>(centre[0]), static_cast<btScalar>(centre[1]),
                                 static_cast<btScalar>(centre[2]));
    m_Body->mass = static_cast<float>(total);
    m_Body->inertia = FromBt(principal);
    m_Body->body.setMassProps(m_Body->mass, principal);
    SetFrame(NxKitFrame{btTransform(axes, centreOfMass)});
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
    desc.cmassLocalPosition = FromBt(m_Body->frame.getOrigin());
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
    ApplyForce(m_Body->body, quatRotate(m_Body->ActorPose().getRotation(), ToBt(force)), mode, false);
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
    ApplyForce(m_Body->body, quatRotate(m_Body->ActorPose().getRotation(), ToBt(torque)), mode, true);
    if (wake)
        m_Body->body.activate(true);
}

NxVec3 NxKitPointVelocity(const NxActor& actor, const NxVec3& point)
{
    if (!actor.m_Dynamic)
        return NxVec3{0.0f, 0.0f, 0.0f};
    const btRigidBody& body = actor.m_Body->body;
    return FromBt(body.getVelocityInLocalPoint(ToBt(point) - body.getCenterOfMassPosition()));
}

void NxKitPushActor(NxActor& actor, const NxVec3& impulse, const NxVec3& point)
{
    btRigidBody& body = actor.m_Body->body;
    // A kinematic body's inverse mass is 0: it is not pushed.
    if (!actor.m_Dynamic || body.getInvMass() == 0.0f)
        return;
    body.applyImpulse(ToBt(impulse), ToBt(point) - body.getCenterOfMassPosition());
    body.activate(true);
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
void BreakJointInNextFetch(NxScene& scene, float impulse, void* userData)
{
    NxKitBreakJoint(scene, impulse, userData);
}
void ResetForTests()
{
    gRecording = false;
    Calls().clear();
    gFaults = Faults();
}
} // namespace physicskit

// ---------------------------------------------------------------------------------------------
// Shapes

struct NxKitWheel
{
    NxWheelShapeDesc desc;
    float compression = 0.0f;
    bool hadContact = false;
    bool touching = false;
};

struct NxKitShape
{
    btCollisionShape* bullet = nullptr;
    // The query tree's leaf, whose box may be larger than the shape's for a simulated body, and
    // the shape's own world bounds, which the queries test.
    btDbvtNode* leaf = nullptr;
    btDbvtVolume bounds;

    static void* operator new(size_t size) { return KitAlloc(size); }
    static void operator delete(void* memory) { KitFree(memory); }
};

namespace
{
// Poses in double precision: queries answer to well below float resolution.
struct Pose
{
    double R[9]; // row-major
    double t[3];
};

Pose ToPose(const NxMat34& m)
{
    Pose p;
    for (int i = 0; i < 9; ++i)
        p.R[i] = m.M[i];
    p.t[0] = m.t.x;
    p.t[1] = m.t.y;
    p.t[2] = m.t.z;
    return p;
}

btTransform ToBt(const NxMat34& m)
{
    const btMatrix3x3 basis(m.M[0], m.M[1], m.M[2], m.M[3], m.M[4], m.M[5], m.M[6], m.M[7], m.M[8]);
    return btTransform(basis, btVector3(m.t.x, m.t.y, m.t.z));
}

NxMat34 FromBt(const btTransform& t)
{
    NxMat34 m;
    const btMatrix3x3& b = t.getBasis();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m.M[r * 3 + c] = b[r][c];
    m.t = NxVec3{t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z()};
    return m;
}

// A ray whose origin and direction are finite, with a distance that is a number (+inf: no limit).
bool FiniteRay(const NxRay& ray, float maxDist)
{
    return Finite({ray.orig.x, ray.orig.y, ray.orig.z, ray.dir.x, ray.dir.y, ray.dir.z}) && !std::isnan(maxDist);
}

bool FinitePose(const NxMat34& m)
{
    for (float v : m.M)
        if (!std::isfinite(v))
            return false;
    return Finite({m.t.x, m.t.y, m.t.z});
}

// A Bullet shape of the kit shape's kind and size. Boxes carry no margin, so a flat box stays flat.
btConvexInternalShape* MakeBulletShape(int type, const NxVec3& dims, float radius, float height)
{
    switch (type)
    {
        case kNxShapeBox:
        {
            auto* box = new btBoxShape(btVector3(dims.x, dims.y, dims.z));
            box->setMargin(0);
            box->setImplicitShapeDimensions(btVector3(dims.x, dims.y, dims.z));
            return box;
        }
        case kNxShapeSphere: return new btSphereShape(radius);
        default: return new btCapsuleShape(radius, height);
    }
}

// The ray's entry into [lo, hi] on one axis, narrowing [tmin, tmax]; false when it misses.
bool Slab(double o, double d, double lo, double hi, double& tmin, double& tmax, int axis, int& entryAxis,
          double& entrySign)
{
    if (d == 0.0)
        return o >= lo && o <= hi;
    double t1 = (lo - o) / d, t2 = (hi - o) / d;
    double sign = -1.0;
    if (t1 > t2)
    {
        std::swap(t1, t2);
        sign = 1.0;
    }
    if (t1 > tmin)
    {
        tmin = t1;
        entryAxis = axis;
        entrySign = sign;
    }
    tmax = std::min(tmax, t2);
    return tmin <= tmax;
}

// Ray against a sphere at c: the first t >= 0 within maxT, inside counts as 0.
bool RaySphere(const double o[3], const double d[3], const double c[3], double r, double maxT, double& t)
{
    const double m[3] = {o[0] - c[0], o[1] - c[1], o[2] - c[2]};
    const double b = m[0] * d[0] + m[1] * d[1] + m[2] * d[2];
    const double cc = m[0] * m[0] + m[1] * m[1] + m[2] * m[2] - r * r;
    if (cc <= 0.0)
    {
        t = 0.0;
        return true;
    }
    if (b > 0.0)
        return false;
    const double disc = b * b - cc;
    if (disc < 0.0)
        return false;
    t = -b - std::sqrt(disc);
    return t <= maxT;
}

// The ray (local frame, double precision) against one triangle, either side: Moller-Trumbore.
bool RayTriangle(const double o[3], const double d[3], const float* p0, const float* p1, const float* p2, double& t,
                 double& u, double& v)
{
    const double e1[3] = {p1[0] - double(p0[0]), p1[1] - double(p0[1]), p1[2] - double(p0[2])};
    const double e2[3] = {p2[0] - double(p0[0]), p2[1] - double(p0[1]), p2[2] - double(p0[2])};
    const double q[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2], d[0] * e2[1] - d[1] * e2[0]};
    const double det = e1[0] * q[0] + e1[1] * q[1] + e1[2] * q[2];
    if (det == 0.0)
        return false;
    const double inv = 1.0 / det;
    const double s[3] = {o[0] - p0[0], o[1] - p0[1], o[2] - p0[2]};
    u = (s[0] * q[0] + s[1] * q[1] + s[2] * q[2]) * inv;
    if (u < 0.0 || u > 1.0)
        return false;
    const double r[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2], s[0] * e1[1] - s[1] * e1[0]};
    v = (d[0] * r[0] + d[1] * r[1] + d[2] * r[2]) * inv;
    if (v < 0.0 || u + v > 1.0)
        return false;
    t = (e2[0] * r[0] + e2[1] * r[1] + e2[2] * r[2]) * inv;
    return t >= 0.0;
}

// The ray's entry and exit of a box, or false when it misses.
bool RayBounds(const btVector3& lo, const btVector3& hi, const double o[3], const double d[3], double& enter,
               double& leave)
{
    enter = 0.0;
    leave = INFINITY;
    double sign = 0.0;
    int axis = -1;
    for (int i = 0; i < 3; ++i)
        if (!Slab(o[i], d[i], lo[i], hi[i], enter, leave, i, axis, sign))
            return false;
    return leave >= 0.0;
}

// The nearest triangle the ray crosses within maxT: the mesh's tree finds the candidates (with
// the segment cut to the mesh's box), the exact test decides.
bool RayTriangleMesh(const NxKitTriangleMesh& mesh, const btBvhTriangleMeshShape& shape, const double o[3],
                     const double d[3], double maxT, double& t, double n[3], uint32_t& face, double& u, double& v)
{
    double enter, leave;
    if (!RayBounds(mesh.boundsMin, mesh.boundsMax, o, d, enter, leave) || enter > maxT)
        return false;
    // A little past the box, so that a triangle in a face of the box is not cut off.
    const double far = std::min(maxT, leave) + 1e-3;
    struct Nearest : btTriangleCallback
    {
        const NxKitTriangleMesh* mesh;
        const double* o;
        const double* d;
        double best, u = 0.0, v = 0.0;
        int index = -1;
        void processTriangle(btVector3*, int, int triangleIndex) override
        {
            const int* tri = mesh->indices.data() + static_cast<size_t>(triangleIndex) * 3;
            const float* p = mesh->points.data();
            double ct, cu, cv;
            if (RayTriangle(o, d, p + tri[0] * 3, p + tri[1] * 3, p + tri[2] * 3, ct, cu, cv) &&
                (ct < best || (ct == best && triangleIndex < index)))
            {
                best = ct;
                u = cu;
                v = cv;
                index = triangleIndex;
            }
        }
    } nearest;
    nearest.mesh = &mesh;
    nearest.o = o;
    nearest.d = d;
    nearest.best = maxT;
    const btVector3 from(static_cast<btScalar>(o[0]), static_cast<btScalar>(o[1]), static_cast<btScalar>(o[2]));
    const btVector3 to(static_cast<btScalar>(o[0] + far * d[0]), static_cast<btScalar>(o[1] + far * d[1]),
                       static_cast<btScalar>(o[2] + far * d[2]));
    const_cast<btBvhTriangleMeshShape&>(shape).performRaycast(&nearest, from, to);
    if (nearest.index < 0)
        return false;
    t = nearest.best;
    u = nearest.u;
    v = nearest.v;
    face = static_cast<uint32_t>(nearest.index);
    const int* tri = mesh.indices.data() + static_cast<size_t>(face) * 3;
    const float* p0 = mesh.points.data() + tri[0] * 3;
    const float* p1 = mesh.points.data() + tri[1] * 3;
    const float* p2 = mesh.points.data() + tri[2] * 3;
    const double e1[3] = {p1[0] - double(p0[0]), p1[1] - double(p0[1]), p1[2] - double(p0[2])};
    const double e2[3] = {p2[0] - double(p0[0]), p2[1] - double(p0[1]), p2[2] - double(p0[2])};
    double c[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    const double len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    // The side the ray comes from.
    const double side = c[0] * d[0] + c[1] * d[1] + c[2] * d[2] > 0.0 ? -1.0 : 1.0;
    for (int i = 0; i < 3; ++i)
        n[i] = len > 0.0 ? side * c[i] / len : 0.0;
    if (len == 0.0)
        n[0] = -d[0], n[1] = -d[1], n[2] = -d[2];
    return true;
}

// The ray's entry through a hull's face planes; inside every plane: distance 0.
bool RayConvex(const NxKitConvexMesh& hull, const double o[3], const double d[3], double maxT, double& t, double n[3])
{
    double enter = 0.0, leave = maxT;
    int entry = -1;
    const size_t planes = hull.planes.size() / 4;
    for (size_t i = 0; i < planes; ++i)
    {
        const float* p = hull.planes.data() + i * 4;
        const double distance = p[0] * o[0] + p[1] * o[1] + p[2] * o[2] + p[3];
        const double speed = p[0] * d[0] + p[1] * d[1] + p[2] * d[2];
        if (speed == 0.0)
        {
            if (distance > 0.0)
                return false;
            continue;
        }
        const double at = -distance / speed;
        if (speed < 0.0)
        {
            if (at > enter)
                enter = at, entry = static_cast<int>(i);
        }
        else
            leave = std::min(leave, at);
        if (enter > leave)
            return false;
    }
    t = enter;
    if (entry >= 0)
        for (int k = 0; k < 3; ++k)
            n[k] = hull.planes[static_cast<size_t>(entry) * 4 + k];
    return true;
}
} // namespace

bool NxShapeDesc::isValid() const
{
    if (!FinitePose(localPose) || group >= kNxGroupCount || materialIndex == 0xFFFF)
        return false;
    if (!std::isfinite(skinWidth) || (skinWidth < 0.0f && skinWidth != -1.0f))
        return false;
    switch (type)
    {
        case kNxShapeBox:
        {
            const NxVec3& d = static_cast<const NxBoxShapeDesc*>(this)->dimensions;
            return Finite({d.x, d.y, d.z}) && d.x >= 0.0f && d.y >= 0.0f && d.z >= 0.0f;
        }
        case kNxShapeSphere:
        {
            const float r = static_cast<const NxSphereShapeDesc*>(this)->radius;
            return std::isfinite(r) && r > 0.0f;
        }
        case kNxShapeCapsule:
        {
            const auto* c = static_cast<const NxCapsuleShapeDesc*>(this);
            return std::isfinite(c->radius) && c->radius > 0.0f && std::isfinite(c->height) && c->height > 0.0f;
        }
        case kNxShapeMesh: return static_cast<const NxTriangleMeshShapeDesc*>(this)->meshData != nullptr;
        case kNxShapeConvex: return static_cast<const NxConvexShapeDesc*>(this)->meshData != nullptr;
        case kNxShapeHeightField:
        {
            const auto* h = static_cast<const NxHeightFieldShapeDesc*>(this);
            return h->heightField != nullptr && std::isfinite(h->heightScale) && h->heightScale != 0.0f &&
                   std::isfinite(h->rowScale) && h->rowScale > 0.0f && std::isfinite(h->columnScale) &&
                   h->columnScale > 0.0f && h->materialIndexHighBits < 512;
        }
        case kNxShapeWheel:
        {
            const auto* w = static_cast<const NxWheelShapeDesc*>(this);
            const NxTireFunctionDesc& f = w->longitudalTireForceFunction;
            return std::isfinite(w->radius) && w->radius > 0.0f && std::isfinite(w->suspensionTravel) &&
                   w->suspensionTravel >= 0.0f && w->suspension.spring >= 0.0f && w->suspension.damper >= 0.0f &&
                   w->brakeTorque >= 0.0f && std::isfinite(w->inverseWheelMass) && w->inverseWheelMass > 0.0f &&
                   std::isfinite(w->motorTorque) && std::isfinite(w->steerAngle) && f.isValid();
        }
        default: return false;
    }
}

NxCCDSkeleton* NxPhysicsSDK::createCCDSkeleton(const NxSimpleTriangleMesh& mesh)
{
    Record("NxPhysicsSDK::createCCDSkeleton", this,
           {static_cast<float>(mesh.numVertices), static_cast<float>(mesh.numTriangles)});
    if (mesh.numVertices == 0 || mesh.numTriangles == 0 || mesh.points == nullptr || mesh.triangles == nullptr ||
        mesh.pointStrideBytes < 12 || mesh.triangleStrideBytes < 12)
        return nullptr;
    auto* skeleton = new (KitAlloc(sizeof(NxCCDSkeleton))) NxCCDSkeleton();
    const auto* points = static_cast<const unsigned char*>(mesh.points);
    const auto* triangles = static_cast<const unsigned char*>(mesh.triangles);
    for (uint32_t i = 0; i < mesh.numVertices; ++i)
    {
        float p[3];
        std::memcpy(p, points + static_cast<size_t>(i) * mesh.pointStrideBytes, sizeof(p));
        skeleton->m_Points.insert(skeleton->m_Points.end(), p, p + 3);
    }
    for (uint32_t i = 0; i < mesh.numTriangles; ++i)
    {
        uint32_t t[3];
        std::memcpy(t, triangles + static_cast<size_t>(i) * mesh.triangleStrideBytes, sizeof(t));
        if (t[0] >= mesh.numVertices || t[1] >= mesh.numVertices || t[2] >= mesh.numVertices)
        {
            releaseCCDSkeleton(*skeleton);
            return nullptr;
        }
        skeleton->m_Indices.insert(skeleton->m_Indices.end(), t, t + 3);
    }
    return skeleton;
}

void NxPhysicsSDK::releaseCCDSkeleton(NxCCDSkeleton& skeleton)
{
    Record("NxPhysicsSDK::releaseCCDSkeleton", &skeleton, {});
    skeleton.~NxCCDSkeleton();
    KitFree(&skeleton);
}

void* NxShape::operator new(size_t size)
{
    return KitAlloc(size);
}
void NxShape::operator delete(void* memory)
{
    KitFree(memory);
}

// Bullet's height field over the kit's heights, which hands the contact tests only the triangles
// that are not holes. A triangle is told apart by its centre: in grid units, the first triangle
// of a cell lies further along the rows than along the columns.
class NxKitHeightFieldShape final : public btHeightfieldTerrainShape
{
public:
    NxKitHeightFieldShape(const NxHeightField& field, float heightScale, float rowScale, float columnScale,
                          uint16_t highBits, uint16_t hole)
        : btHeightfieldTerrainShape(static_cast<int>(field.getNbRows()), static_cast<int>(field.getNbColumns()),
                                    NxKitAccess::ContactHeights(field), heightScale, -32768.0f, 32768.0f, 1, PHY_SHORT,
                                    false),
          m_Field(field), m_RowScale(rowScale), m_ColumnScale(columnScale), m_HighBits(highBits), m_Hole(hole)
    {
    }
    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override
    {
        struct Solid final : btTriangleCallback
        {
            const NxKitHeightFieldShape* shape;
            btTriangleCallback* inner;
            void processTriangle(btVector3* triangle, int part, int index) override
            {
                if (!shape->IsHole(triangle))
                    inner->processTriangle(triangle, part, index);
            }
        } solid;
        solid.shape = this;
        solid.inner = callback;
        btHeightfieldTerrainShape::processAllTriangles(&solid, aabbMin, aabbMax);
    }

private:
    bool IsHole(const btVector3* triangle) const
    {
        const btVector3 centre = (triangle[0] + triangle[1] + triangle[2]) / 3.0f;
        // Bullet's vertices are centred on the field; the grid starts at its corner.
        const double gx = centre.x() / m_RowScale + (m_Field.getNbRows() - 1) * 0.5;
        const double gz = centre.z() / m_ColumnScale + (m_Field.getNbColumns() - 1) * 0.5;
        const double r = std::floor(gx), c = std::floor(gz);
        if (r < 0.0 || c < 0.0)
            return false;
        const uint32_t sample = m_Field.getSample(static_cast<uint32_t>(r), static_cast<uint32_t>(c));
        const bool first = gx - r > gz - c;
        const uint32_t bits = first ? (sample >> 16) & 0x7Fu : (sample >> 24) & 0x7Fu;
        return ((uint32_t(m_HighBits) << 7) | bits) == m_Hole;
    }

    const NxHeightField& m_Field;
    float m_RowScale, m_ColumnScale;
    uint16_t m_HighBits, m_Hole;
};

void NxKitNearTriangles(const NxShape& shape, const NxBounds3& local, NxKitVector<float>& corners)
{
    struct Collect : btTriangleCallback
    {
        NxKitVector<float>* corners;
        btVector3 offset;
        void processTriangle(btVector3* triangle, int, int) override
        {
            for (int k = 0; k < 3; ++k)
                for (int c = 0; c < 3; ++c)
                    corners->push_back(triangle[k][c] + offset[c]);
        }
    } collect;
    collect.corners = &corners;
    collect.offset.setZero();
    const btVector3 low(local.min.x, local.min.y, local.min.z), high(local.max.x, local.max.y, local.max.z);
    if (shape.m_Type == kNxShapeMesh)
        static_cast<const btBvhTriangleMeshShape*>(shape.m_Kit->bullet)->processAllTriangles(&collect, low, high);
    else if (shape.m_Type == kNxShapeHeightField)
    {
        // The kit's field hands over only the triangles that are not holes.
        const auto* compound = static_cast<const btCompoundShape*>(shape.m_Kit->bullet);
        collect.offset = compound->getChildTransform(0).getOrigin();
        static_cast<const NxKitHeightFieldShape*>(compound->getChildShape(0))
            ->processAllTriangles(&collect, low - collect.offset, high - collect.offset);
    }
}

NxShape::NxShape(NxActor& actor, const NxShapeDesc& desc)
    : userData(desc.userData), m_Actor(&actor), m_Type(desc.type), m_Group(desc.group), m_Material(desc.materialIndex),
      m_Flags(desc.shapeFlags), m_LocalPose(desc.localPose), m_Skeleton(desc.ccdSkeleton), m_Kit(new NxKitShape)
{
    switch (m_Type)
    {
        case kNxShapeBox: m_Dimensions = static_cast<const NxBoxShapeDesc&>(desc).dimensions; break;
        case kNxShapeSphere: m_Radius = static_cast<const NxSphereShapeDesc&>(desc).radius; break;
        case kNxShapeMesh:
            m_TriangleMesh = static_cast<const NxTriangleMeshShapeDesc&>(desc).meshData;
            m_MeshFlags = static_cast<const NxTriangleMeshShapeDesc&>(desc).meshFlags;
            ++m_TriangleMesh->m_Users;
            break;
        case kNxShapeWheel:
        {
            const auto& wheel = static_cast<const NxWheelShapeDesc&>(desc);
            m_Radius = wheel.radius;
            m_Wheel = new (KitAlloc(sizeof(NxKitWheel))) NxKitWheel{wheel};
            actor.m_Scene->m_World->wheels.push_back(this);
            break;
        }
        case kNxShapeConvex:
            m_ConvexMesh = static_cast<const NxConvexShapeDesc&>(desc).meshData;
            m_MeshFlags = static_cast<const NxConvexShapeDesc&>(desc).meshFlags;
            ++m_ConvexMesh->m_Users;
            break;
        case kNxShapeHeightField:
        {
            const auto& field = static_cast<const NxHeightFieldShapeDesc&>(desc);
            m_HeightField = field.heightField;
            m_HeightScale = field.heightScale;
            m_RowScale = field.rowScale;
            m_ColumnScale = field.columnScale;
            m_MaterialHighBits = field.materialIndexHighBits;
            m_HoleMaterial = field.holeMaterial;
            m_MeshFlags = field.meshFlags;
            ++m_HeightField->m_Users;
            break;
        }
        default:
            m_Radius = static_cast<const NxCapsuleShapeDesc&>(desc).radius;
            m_Height = static_cast<const NxCapsuleShapeDesc&>(desc).height;
            m_CapsuleFlags = static_cast<const NxCapsuleShapeDesc&>(desc).flags;
            break;
    }
    if (m_Type == kNxShapeMesh)
    {
        // Each shape has its own Bullet shape (its user pointer names the shape) over the
        // mesh's shared points and tree.
        NxKitTriangleMesh& mesh = *m_TriangleMesh->m_Kit;
        auto* bullet = new btBvhTriangleMeshShape(mesh.array, true, mesh.boundsMin, mesh.boundsMax, false);
        bullet->setOptimizedBvh(mesh.bvh);
        bullet->setTriangleInfoMap(mesh.edges);
        m_Kit->bullet = bullet;
    }
    else if (m_Type == kNxShapeConvex)
    {
        const NxKitConvexMesh& mesh = *m_ConvexMesh->m_Kit;
        auto* hull = new btConvexHullShape(mesh.points.data(), static_cast<int>(mesh.points.size() / 3), 12);
        hull->setMargin(0);
        m_Kit->bullet = hull;
    }
    else if (m_Type == kNxShapeHeightField)
    {
        // Bullet's field reads the kit's own heights (so a reload in place reaches it) and is
        // centred on its box: a compound moves it back so that the first sample is at the
        // shape's origin. Its vertical range is the whole 16-bit range, fixed for every reload.
        const NxHeightField& field = *m_HeightField;
        auto* terrain = new NxKitHeightFieldShape(field, m_HeightScale, m_RowScale, m_ColumnScale, m_MaterialHighBits,
                                                  m_HoleMaterial);
        terrain->setLocalScaling(btVector3(m_RowScale, 1.0f, m_ColumnScale));
        terrain->setUserPointer(this);
        auto* frame = new btCompoundShape(false, 1);
        frame->addChildShape(
            btTransform(btQuaternion::getIdentity(), btVector3((field.m_Rows - 1) * 0.5f * m_RowScale, 0.0f,
                                                               (field.m_Columns - 1) * 0.5f * m_ColumnScale)),
            terrain);
        m_Kit->bullet = frame;
    }
    else
        m_Kit->bullet = MakeBulletShape(m_Type, m_Dimensions, m_Radius, m_Height);
    m_Kit->bullet->setUserPointer(this);
    NxScene& scene = *actor.m_Scene;
    ++(actor.m_Dynamic ? scene.m_NbDynamicShapes : scene.m_NbStaticShapes);
    if ((m_Flags & kNxTriggerEnable) != 0)
        scene.TriggerShapeChanged(*this, true);
    NxBounds3 b;
    getWorldBounds(b);
    m_Kit->bounds = btDbvtVolume::FromMM(btVector3(b.min.x, b.min.y, b.min.z), btVector3(b.max.x, b.max.y, b.max.z));
    m_Kit->leaf = actor.m_Scene->m_World->queryTree.insert(m_Kit->bounds, this);
    QueryChanged(this);
}

NxShape::~NxShape()
{
    NxScene& scene = *m_Actor->m_Scene;
    --(m_Actor->m_Dynamic ? scene.m_NbDynamicShapes : scene.m_NbStaticShapes);
    if ((m_Flags & kNxTriggerEnable) != 0)
        scene.TriggerShapeChanged(*this, false);
    m_Actor->m_Scene->ForgetShape(*this);
    m_Actor->m_Scene->m_World->queryTree.remove(m_Kit->leaf);
    QueryChanged(this);
    if (m_Type == kNxShapeHeightField)
        delete static_cast<btCompoundShape*>(m_Kit->bullet)->getChildShape(0);
    delete m_Kit->bullet;
    delete m_Kit;
    if (m_Wheel != nullptr)
    {
        NxKitVector<NxShape*>& wheels = m_Actor->m_Scene->m_World->wheels;
        wheels.erase(std::remove(wheels.begin(), wheels.end(), this), wheels.end());
        m_Wheel->~NxKitWheel();
        KitFree(m_Wheel);
    }
    if (m_TriangleMesh != nullptr)
        --m_TriangleMesh->m_Users;
    if (m_ConvexMesh != nullptr)
        --m_ConvexMesh->m_Users;
    if (m_HeightField != nullptr)
        --m_HeightField->m_Users;
}

NxShape* NxActor::createShape(const NxShapeDesc& desc)
{
    Record("NxActor::createShape", this, {static_cast<float>(desc.type)});
    if (!desc.isValid())
    {
        m_Scene->Report(kNxErrorInvalidParameter, "createShape: the shape description is not valid", __LINE__);
        return nullptr;
    }
    NxShape* shape = new NxShape(*this, desc);
    m_Shapes.push_back(shape);
    ShapesChanged();
    return shape;
}

void NxActor::releaseShape(NxShape& shape)
{
    Record("NxActor::releaseShape", &shape, {});
    auto it = std::find(m_Shapes.begin(), m_Shapes.end(), &shape);
    if (it == m_Shapes.end())
        return m_Scene->Report(kNxErrorInvalidOperation, "releaseShape: the shape is not on this actor", __LINE__);
    m_Shapes.erase(it);
    // The body lets go of the shape's Bullet shape before it goes.
    ShapesChanged();
    delete &shape;
}

// The Bullet body's collision shape from the colliding shapes (triggers take no part in the
// dynamics): one shape that sits exactly at the body's frame is the body's shape itself, so Bullet
// meets it without a compound; more shapes, or one placed elsewhere, make a compound posed in the
// body's frame. A static actor's frame is its one colliding shape's pose.
void NxActor::ShapesChanged()
{
    for (const NxShape* shape : m_Shapes)
        QueryChanged(shape);
    if (m_Shapes.empty())
        ++gQueryRevision;
    btDiscreteDynamicsWorld& world = m_Scene->m_World->world;
    NxShape* only = nullptr;
    int colliding = 0;
    uint32_t groups = 0;
    bool anyTrigger = false;
    for (NxShape* shape : m_Shapes)
    {
        if (shape->m_Type == kNxShapeWheel)
            continue; // wheels touch the ground by their rays
        if ((shape->m_Flags & kNxTriggerEnable) != 0)
        {
            anyTrigger = true;
            continue;
        }
        ++colliding;
        only = shape;
        groups |= 1u << shape->m_Group;
    }
    if (!m_Dynamic)
    {
        const btTransform pose = m_Body->staticPose;
        m_Body->SetFrame(colliding == 1 ? ToBt(only->m_LocalPose) : btTransform::getIdentity());
        m_Body->Place(pose);
    }
    const bool direct = colliding == 1 && m_Body->frame == ToBt(only->m_LocalPose);
    btCollisionShape* shape = &m_Scene->m_World->emptyShape;
    if (direct)
    {
        delete m_Body->compound;
        m_Body->compound = nullptr;
        shape = only->m_Kit->bullet;
    }
    else if (colliding > 0)
    {
        btCompoundShape* compound = m_Body->compound;
        if (compound == nullptr)
            compound = m_Body->compound = new btCompoundShape(false, colliding);
        while (compound->getNumChildShapes() > 0)
            compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);
        for (NxShape* child : m_Shapes)
            if ((child->m_Flags & kNxTriggerEnable) == 0 && child->m_Type != kNxShapeWheel)
                compound->addChildShape(m_Body->frameInverse * ToBt(child->m_LocalPose), child->m_Kit->bullet);
        shape = compound;
    }
    btRigidBody& body = m_Body->body;
    world.removeRigidBody(&body);
    body.setCollisionShape(shape);
    body.setUserIndex2(static_cast<int>(groups));
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (colliding == 0 && anyTrigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    world.addRigidBody(&body);
    ApplyContinuousCollision();
    ShapesMoved();
}

void NxActor::SetFrame(const NxKitFrame& frame)
{
    NxKitBody& b = *m_Body;
    const btTransform pose = b.ActorPose();
    const btVector3 oldCentre = b.body.getWorldTransform().getOrigin();
    b.SetFrame(frame.transform);
    b.Place(pose);
    // The centre of mass moved within the body: its velocity is the body's at the new centre.
    const btVector3 newCentre = b.body.getWorldTransform().getOrigin();
    b.body.setLinearVelocity(b.body.getLinearVelocity() + b.body.getAngularVelocity().cross(newCentre - oldCentre));
    b.body.updateInertiaTensor();
    ShapesChanged();
}

void NxActor::ApplyContinuousCollision()
{
    if (!m_Dynamic)
        return;
    // The sweep's sphere: the smallest half extent over the colliding shapes' skeletons.
    float radius = 0.0f;
    if (m_Scene->m_SDK->m_Parameters[kNxContinuousCollisionDetection] != 0.0f)
    {
        for (const NxShape* shape : m_Shapes)
        {
            const NxCCDSkeleton* skeleton = shape->m_Skeleton;
            if (skeleton == nullptr || (shape->m_Flags & kNxTriggerEnable) != 0 || skeleton->getNbVertices() == 0)
                continue;
            float extent[3] = {0.0f, 0.0f, 0.0f};
            for (int i = 0; i < skeleton->getNbVertices(); ++i)
                for (int axis = 0; axis < 3; ++axis)
                    extent[axis] = std::max(extent[axis], std::fabs(skeleton->getPoints()[i * 3 + axis]));
            const float smallest = std::min({extent[0], extent[1], extent[2]});
            if (smallest > 0.0f && (radius == 0.0f || smallest < radius))
                radius = smallest;
        }
    }
    if ((m_Body->ccdRadius > 0.0f) != (radius > 0.0f))
        m_Scene->m_World->continuousBodies += radius > 0.0f ? 1 : -1;
    m_Body->ccdRadius = radius;
}

void NxActor::ShapesMoved()
{
    for (NxShape* shape : m_Shapes)
        shape->Moved();
    m_Body->placed = m_Body->body.getWorldTransform();
    if (!m_Shapes.empty())
        m_Scene->m_World->world.updateSingleAabb(&m_Body->body);
}

void NxShape::Moved(bool simulated)
{
    QueryChanged(this);
    NxBounds3 b;
    getWorldBounds(b);
    m_Kit->bounds = btDbvtVolume::FromMM(btVector3(b.min.x, b.min.y, b.min.z), btVector3(b.max.x, b.max.y, b.max.z));
    btDbvtVolume volume = m_Kit->bounds;
    NxKitWorld& world = *m_Actor->m_Scene->m_World;
    if (!simulated)
    {
        world.queryTree.update(m_Kit->leaf, volume);
        return;
    }
    // A simulated body's leaf is left alone while its box still holds the shape, and made
    // larger by a margin and a step's motion when it does not, so that a body moving in small
    // steps is not put into the tree anew each step.
    constexpr btScalar kLeafMargin = 0.05f;
    const btVector3 motion = m_Actor->m_Body->body.getLinearVelocity() * world.stepTime;
    world.queryTree.update(m_Kit->leaf, volume, motion, kLeafMargin);
}

void NxShape::ApplySize()
{
    btCompoundShape* compound = m_Actor->m_Body->compound;
    if (m_Type == kNxShapeBox)
    {
        // Resized in place: a widget's box is refitted often and must not allocate.
        static_cast<btConvexInternalShape*>(m_Kit->bullet)
            ->setImplicitShapeDimensions(btVector3(m_Dimensions.x, m_Dimensions.y, m_Dimensions.z));
        if (compound != nullptr)
            compound->recalculateLocalAabb();
        m_Actor->ShapesMoved();
        return;
    }
    if (m_Type == kNxShapeSphere)
    {
        static_cast<btSphereShape*>(static_cast<btConvexInternalShape*>(m_Kit->bullet))->setUnscaledRadius(m_Radius);
        if (compound != nullptr)
            compound->recalculateLocalAabb();
        m_Actor->ShapesMoved();
        return;
    }
    // Bullet's capsule keeps its radius as its margin: a new one takes the new size. The body
    // lets go of the old one before it goes.
    btCollisionShape* old = m_Kit->bullet;
    m_Kit->bullet = MakeBulletShape(m_Type, m_Dimensions, m_Radius, m_Height);
    m_Kit->bullet->setUserPointer(this);
    m_Actor->ShapesChanged();
    delete old;
}

void NxShape::setGroup(uint16_t group)
{
    Record("NxShape::setGroup", this, {static_cast<float>(group)});
    if (group >= kNxGroupCount)
        return m_Actor->m_Scene->Report(kNxErrorInvalidParameter, "setGroup: groups are 0 to 31", __LINE__);
    m_Group = group;
    QueryChanged(this);
    m_Actor->ShapesChanged();
}

void NxShape::setFlag(uint32_t flag, bool value)
{
    Record("NxShape::setFlag", this, {static_cast<float>(flag), value ? 1.0f : 0.0f});
    const uint32_t old = m_Flags;
    m_Flags = value ? (m_Flags | flag) : (m_Flags & ~flag);
    QueryChanged(this);
    const bool wasTrigger = (old & kNxTriggerEnable) != 0, isTrigger = (m_Flags & kNxTriggerEnable) != 0;
    if (wasTrigger != isTrigger)
        m_Actor->m_Scene->TriggerShapeChanged(*this, isTrigger);
    if (((old ^ m_Flags) & kNxTriggerEnable) != 0)
        m_Actor->ShapesChanged();
}

void NxShape::setLocalPose(const NxMat34& pose)
{
    Record("NxShape::setLocalPose", this, {pose.t.x, pose.t.y, pose.t.z});
    if (!FinitePose(pose))
        return m_Actor->m_Scene->Report(kNxErrorInvalidParameter, kNonFinite, __LINE__);
    m_LocalPose = pose;
    NxKitBody& body = *m_Actor->m_Body;
    if (body.body.getCollisionShape() == m_Kit->bullet)
    {
        // The body's one shape: a static actor's frame follows it; on a dynamic actor the shape
        // leaves the centre of mass's frame, so the body's shape becomes a compound.
        if (!body.dynamic)
        {
            body.SetFrame(ToBt(pose));
            body.Place(body.staticPose);
            m_Actor->ShapesMoved();
        }
        else
            m_Actor->ShapesChanged();
        return;
    }
    btCompoundShape* compound = body.compound;
    if (compound != nullptr)
    {
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            if (compound->getChildShape(i) == m_Kit->bullet)
                compound->updateChildTransform(i, body.frameInverse * ToBt(pose));
    }
    m_Actor->ShapesMoved();
}

void NxShape::setGlobalPose(const NxMat34& pose)
{
    if (!FinitePose(pose))
    {
        Record("NxShape::setGlobalPose", this, {pose.t.x, pose.t.y, pose.t.z});
        return m_Actor->m_Scene->Report(kNxErrorInvalidParameter, kNonFinite, __LINE__);
    }
    const btTransform actor = m_Actor->m_Body->ActorPose();
    const bool recording = gRecording;
    Record("NxShape::setGlobalPose", this, {pose.t.x, pose.t.y, pose.t.z});
    gRecording = false; // one kit call for the caller
    setLocalPose(FromBt(actor.inverse() * ToBt(pose)));
    gRecording = recording;
}

NxMat34 NxShape::getGlobalPose() const
{
    const NxKitBody& body = *m_Actor->m_Body;
    // The body's own shape is where the body is.
    if (body.body.getCollisionShape() == m_Kit->bullet)
        return FromBt(body.body.getWorldTransform());
    return FromBt(body.ActorPose() * ToBt(m_LocalPose));
}

void NxShape::getWorldBounds(NxBounds3& bounds) const
{
    const NxMat34 g = getGlobalPose();
    double extent[3];
    double center[3] = {g.t.x, g.t.y, g.t.z};
    // A mesh's local box, about its own centre.
    btVector3 lo(0, 0, 0), hi(0, 0, 0);
    if (m_Type == kNxShapeMesh)
        lo = m_TriangleMesh->m_Kit->boundsMin, hi = m_TriangleMesh->m_Kit->boundsMax;
    else if (m_Type == kNxShapeConvex)
        lo = m_ConvexMesh->m_Kit->boundsMin, hi = m_ConvexMesh->m_Kit->boundsMax;
    else if (m_Type == kNxShapeHeightField)
    {
        // The whole 16-bit range, so that a reload in place never leaves a height outside.
        const float a = -32768.0f * m_HeightScale, b = 32767.0f * m_HeightScale;
        lo = btVector3(0.0f, std::min(a, b), 0.0f);
        hi = btVector3((m_HeightField->m_Rows - 1) * m_RowScale, std::max(a, b),
                       (m_HeightField->m_Columns - 1) * m_ColumnScale);
    }
    const double localCentre[3] = {(lo.x() + hi.x()) * 0.5, (lo.y() + hi.y()) * 0.5, (lo.z() + hi.z()) * 0.5};
    const double half[3] = {(hi.x() - lo.x()) * 0.5, (hi.y() - lo.y()) * 0.5, (hi.z() - lo.z()) * 0.5};
    for (int r = 0; r < 3; ++r)
    {
        const double a = std::fabs(g.M[r * 3 + 0]), b = std::fabs(g.M[r * 3 + 1]), c = std::fabs(g.M[r * 3 + 2]);
        switch (m_Type)
        {
            case kNxShapeMesh:
            case kNxShapeConvex:
            case kNxShapeHeightField:
                center[r] +=
                    g.M[r * 3 + 0] * localCentre[0] + g.M[r * 3 + 1] * localCentre[1] + g.M[r * 3 + 2] * localCentre[2];
                extent[r] = a * half[0] + b * half[1] + c * half[2];
                break;
            case kNxShapeBox: extent[r] = a * m_Dimensions.x + b * m_Dimensions.y + c * m_Dimensions.z; break;
            case kNxShapeSphere: extent[r] = m_Radius; break;
            case kNxShapeWheel:
            {
                // The wheel hangs anywhere from the pose down its travel along -Y.
                const double travel = m_Wheel->desc.suspensionTravel;
                center[r] -= g.M[r * 3 + 1] * travel * 0.5;
                extent[r] = b * travel * 0.5 + m_Radius;
                break;
            }
            default: extent[r] = b * m_Height * 0.5 + m_Radius; break;
        }
    }
    bounds.min = NxVec3{static_cast<float>(center[0] - extent[0]), static_cast<float>(center[1] - extent[1]),
                        static_cast<float>(center[2] - extent[2])};
    bounds.max = NxVec3{static_cast<float>(center[0] + extent[0]), static_cast<float>(center[1] + extent[1]),
                        static_cast<float>(center[2] + extent[2])};
    // Rounding to float must not shrink the box below the exact one.
    bounds.min = NxVec3{std::nextafter(bounds.min.x, -INFINITY), std::nextafter(bounds.min.y, -INFINITY),
                        std::nextafter(bounds.min.z, -INFINITY)};
    bounds.max = NxVec3{std::nextafter(bounds.max.x, INFINITY), std::nextafter(bounds.max.y, INFINITY),
                        std::nextafter(bounds.max.z, INFINITY)};
}

void NxShape::setMaterial(uint16_t index)
{
    Record("NxShape::setMaterial", this, {static_cast<float>(index)});
    m_Material = index;
}

void NxShape::setCCDSkeleton(NxCCDSkeleton* skeleton)
{
    Record("NxShape::setCCDSkeleton", this, {});
    m_Skeleton = skeleton;
    m_Actor->ApplyContinuousCollision();
}

void NxShape::setDimensions(const NxVec3& d)
{
    Record("NxShape::setDimensions", this, {d.x, d.y, d.z});
    if (m_Type != kNxShapeBox || !Finite({d.x, d.y, d.z}) || d.x < 0.0f || d.y < 0.0f || d.z < 0.0f)
        return m_Actor->m_Scene->Report(kNxErrorInvalidParameter, "setDimensions: not a valid box size", __LINE__);
    m_Dimensions = d;
    ApplySize();
}

void NxShape::setRadius(float radius)
{
    Record("NxShape::setRadius", this, {radius});
    if ((m_Type != kNxShapeSphere && m_Type != kNxShapeCapsule && m_Type != kNxShapeWheel) || !std::isfinite(radius) ||
        radius <= 0.0f)
        return m_Actor->m_Scene->Report(kNxErrorInvalidParameter, "setRadius: not a valid radius", __LINE__);
    m_Radius = radius;
    if (m_Wheel != nullptr)
    {
        m_Wheel->desc.radius = radius;
        return m_Actor->ShapesMoved();
    }
    ApplySize();
}

void NxShape::setHeight(float height)
{
    Record("NxShape::setHeight", this, {height});
    if (m_Type != kNxShapeCapsule || !std::isfinite(height) || height <= 0.0f)
        return m_Actor->m_Scene->Report(kNxErrorInvalidParameter, "setHeight: not a valid height", __LINE__);
    m_Height = height;
    ApplySize();
}

namespace
{
// A hit from the local ray's t, normal (zero: the ray starts inside) and surface details.
void FillHit(const NxShape& shape, const NxRay& ray, double t, const Pose& p, const double wd[3], const double n[3],
             uint32_t face, double u, double v, uint16_t material, NxRaycastHit& hit)
{
    double wn[3];
    if (n[0] == 0.0 && n[1] == 0.0 && n[2] == 0.0)
        wn[0] = -wd[0], wn[1] = -wd[1], wn[2] = -wd[2];
    else
        for (int r = 0; r < 3; ++r)
            wn[r] = p.R[r * 3 + 0] * n[0] + p.R[r * 3 + 1] * n[1] + p.R[r * 3 + 2] * n[2];
    hit.shape = const_cast<NxShape*>(&shape);
    hit.distance = static_cast<float>(t);
    hit.worldImpact = NxVec3{static_cast<float>(ray.orig.x + t * wd[0]), static_cast<float>(ray.orig.y + t * wd[1]),
                             static_cast<float>(ray.orig.z + t * wd[2])};
    hit.worldNormal = NxVec3{static_cast<float>(wn[0]), static_cast<float>(wn[1]), static_cast<float>(wn[2])};
    hit.faceID = face;
    hit.u = static_cast<float>(u);
    hit.v = static_cast<float>(v);
    hit.materialIndex = material;
}

// The exact walk of a ray over a height field in its own frame: the cells under the ray in the
// order it crosses them, both triangles of each; the first triangle hit that is not a hole.
bool RayHeightField(const NxHeightField& field, float hs, float rs, float cs, uint16_t highBits, uint16_t hole,
                    const double o[3], const double d[3], double maxT, double& t, double n[3], uint32_t& face,
                    double& u, double& v, uint16_t& material)
{
    const uint32_t rows = field.getNbRows(), columns = field.getNbColumns();
    if (rows < 2 || columns < 2)
        return false;
    // Grid coordinates: g = (x / rs, z / cs).
    const double go[2] = {o[0] / rs, o[2] / cs}, gd[2] = {d[0] / rs, d[2] / cs};
    double enter = 0.0, leave = maxT;
    double sign = 0.0;
    int axis = -1;
    if (!Slab(go[0], gd[0], 0.0, rows - 1.0, enter, leave, 0, axis, sign) ||
        !Slab(go[1], gd[1], 0.0, columns - 1.0, enter, leave, 1, axis, sign))
        return false;
    const auto cellOf = [](double g, uint32_t count) {
        return static_cast<int64_t>(std::clamp(std::floor(g), 0.0, static_cast<double>(count) - 2.0));
    };
    int64_t cell[2] = {cellOf(go[0] + enter * gd[0], rows), cellOf(go[1] + enter * gd[1], columns)};
    const int64_t step[2] = {gd[0] > 0.0 ? 1 : (gd[0] < 0.0 ? -1 : 0), gd[1] > 0.0 ? 1 : (gd[1] < 0.0 ? -1 : 0)};
    const auto point = [&](uint32_t r, uint32_t c, float out[3]) {
        out[0] = static_cast<float>(r * static_cast<double>(rs));
        out[1] = static_cast<float>(static_cast<int16_t>(field.getSample(r, c) & 0xFFFFu) * static_cast<double>(hs));
        out[2] = static_cast<float>(c * static_cast<double>(cs));
    };
    for (;;)
    {
        const auto r = static_cast<uint32_t>(cell[0]), c = static_cast<uint32_t>(cell[1]);
        float p00[3], p10[3], p11[3], p01[3];
        point(r, c, p00);
        point(r + 1, c, p10);
        point(r + 1, c + 1, p11);
        point(r, c + 1, p01);
        const uint32_t sample = field.getSample(r, c);
        const uint16_t materials[2] = {static_cast<uint16_t>((highBits << 7) | ((sample >> 16) & 0x7Fu)),
                                       static_cast<uint16_t>((highBits << 7) | ((sample >> 24) & 0x7Fu))};
        const float* second[2] = {p10, p01};
        double best = maxT;
        int found = -1;
        double bu = 0.0, bv = 0.0;
        for (int k = 0; k < 2; ++k)
        {
            double ct, cu, cv;
            if (materials[k] != hole && RayTriangle(o, d, p00, second[k], p11, ct, cu, cv) && ct <= best)
            {
                if (found >= 0 && ct == best)
                    continue;
                best = ct, bu = cu, bv = cv, found = k;
            }
        }
        if (found >= 0)
        {
            const float* p1 = second[found];
            const double e1[3] = {p1[0] - double(p00[0]), p1[1] - double(p00[1]), p1[2] - double(p00[2])};
            const double e2[3] = {p11[0] - double(p00[0]), p11[1] - double(p00[1]), p11[2] - double(p00[2])};
            double c3[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                            e1[0] * e2[1] - e1[1] * e2[0]};
            const double len = std::sqrt(c3[0] * c3[0] + c3[1] * c3[1] + c3[2] * c3[2]);
            const double up = (c3[1] < 0.0) == (hs > 0.0) ? -1.0 : 1.0;
            for (int i = 0; i < 3; ++i)
                n[i] = len > 0.0 ? up * c3[i] / len : (i == 1 ? 1.0 : 0.0);
            t = best;
            u = bu;
            v = bv;
            face = 2u * (r * (columns - 1) + c) + static_cast<uint32_t>(found);
            material = materials[found];
            return true;
        }
        // The next cell: across the nearer of the two cell borders ahead.
        double next[2] = {INFINITY, INFINITY};
        for (int a = 0; a < 2; ++a)
            if (step[a] != 0)
                next[a] = ((cell[a] + (step[a] > 0 ? 1 : 0)) - (a == 0 ? go[0] : go[1])) / gd[a];
        const int a = next[0] <= next[1] ? 0 : 1;
        if (!(next[a] <= leave))
            return false;
        cell[a] += step[a];
        if (cell[a] < 0 || cell[a] > static_cast<int64_t>((a == 0 ? rows : columns) - 2))
            return false;
    }
}
} // namespace

bool NxShape::raycast(const NxRay& ray, float maxDist, NxRaycastHit& hit) const
{
    // A ray that is not finite has no first entry anywhere.
    if (!FiniteRay(ray, maxDist))
        return false;
    const Pose p = ToPose(getGlobalPose());
    // The ray in the shape's frame: o' = R^T (o - t), d' = R^T d.
    const double wo[3] = {ray.orig.x - p.t[0], ray.orig.y - p.t[1], ray.orig.z - p.t[2]};
    const double wd[3] = {ray.dir.x, ray.dir.y, ray.dir.z};
    double o[3], d[3];
    for (int c = 0; c < 3; ++c)
    {
        o[c] = p.R[0 * 3 + c] * wo[0] + p.R[1 * 3 + c] * wo[1] + p.R[2 * 3 + c] * wo[2];
        d[c] = p.R[0 * 3 + c] * wd[0] + p.R[1 * 3 + c] * wd[1] + p.R[2 * 3 + c] * wd[2];
    }
    const double maxT = maxDist;
    double t = 0.0;
    double n[3] = {0.0, 0.0, 0.0}; // local normal; zero: the ray starts inside
    uint32_t face = 0;
    double u = 0.0, v = 0.0;
    if (m_Type == kNxShapeMesh)
    {
        if (!RayTriangleMesh(*m_TriangleMesh->m_Kit, static_cast<const btBvhTriangleMeshShape&>(*m_Kit->bullet), o, d,
                             maxT, t, n, face, u, v))
            return false;
    }
    else if (m_Type == kNxShapeConvex)
    {
        if (!RayConvex(*m_ConvexMesh->m_Kit, o, d, maxT, t, n))
            return false;
    }
    else if (m_Type == kNxShapeHeightField)
    {
        uint16_t material = 0;
        if (!RayHeightField(*m_HeightField, m_HeightScale, m_RowScale, m_ColumnScale, m_MaterialHighBits,
                            m_HoleMaterial, o, d, maxT, t, n, face, u, v, material))
            return false;
        FillHit(*this, ray, t, p, wd, n, face, u, v, material, hit);
        return true;
    }
    else if (m_Type == kNxShapeBox)
    {
        const double h[3] = {m_Dimensions.x, m_Dimensions.y, m_Dimensions.z};
        double tmin = -INFINITY, tmax = INFINITY, sign = 0.0;
        int axis = -1;
        for (int i = 0; i < 3; ++i)
            if (!Slab(o[i], d[i], -h[i], h[i], tmin, tmax, i, axis, sign))
                return false;
        if (tmax < 0.0)
            return false;
        if (tmin > 0.0 && axis >= 0)
        {
            t = tmin;
            n[axis] = sign;
        }
    }
    else
    {
        const double half = m_Type == kNxShapeCapsule ? m_Height * 0.5 : 0.0;
        const double r = m_Radius;
        // Closest point of the core segment to the origin: inside when within the radius.
        const double cy = std::clamp(o[1], -half, half);
        if (o[0] * o[0] + (o[1] - cy) * (o[1] - cy) + o[2] * o[2] > r * r)
        {
            bool found = false;
            double best = INFINITY;
            double tc;
            const double top[3] = {0.0, half, 0.0}, bottom[3] = {0.0, -half, 0.0};
            if (RaySphere(o, d, top, r, maxT, tc) && tc < best)
                best = tc, found = true;
            if (half > 0.0 && RaySphere(o, d, bottom, r, maxT, tc) && tc < best)
                best = tc, found = true;
            if (half > 0.0)
            {
                // The side: x^2 + z^2 = r^2 with y within the core.
                const double a = d[0] * d[0] + d[2] * d[2];
                const double b = o[0] * d[0] + o[2] * d[2];
                const double c = o[0] * o[0] + o[2] * o[2] - r * r;
                const double disc = b * b - a * c;
                if (a > 0.0 && disc >= 0.0)
                {
                    const double ts = (-b - std::sqrt(disc)) / a;
                    const double y = o[1] + ts * d[1];
                    if (ts >= 0.0 && y >= -half && y <= half && ts < best)
                        best = ts, found = true;
                }
            }
            if (!found)
                return false;
            t = best;
            const double q[3] = {o[0] + t * d[0], o[1] + t * d[1], o[2] + t * d[2]};
            const double qy = std::clamp(q[1], -half, half);
            const double v[3] = {q[0], q[1] - qy, q[2]};
            const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
            if (len > 0.0)
                for (int i = 0; i < 3; ++i)
                    n[i] = v[i] / len;
        }
    }
    if (t > maxT)
        return false;
    FillHit(*this, ray, t, p, wd, n, face, u, v, m_Material, hit);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Scene queries

namespace
{
bool Selected(const NxShape& shape, int shapesType, uint32_t groups)
{
    if (((groups >> shape.getGroup()) & 1u) == 0)
        return false;
    const int kind = shape.getActor().isDynamic() ? kNxDynamicShapes : kNxStaticShapes;
    return (shapesType & kind) != 0;
}

// Where the ray enters a node's box, or +inf when it misses within maxT.
double RayBoxEntry(const btDbvtVolume& v, const double o[3], const double d[3], double maxT)
{
    double tmin = 0.0, tmax = maxT, sign = 0.0;
    int axis = -1;
    for (int i = 0; i < 3; ++i)
        if (!Slab(o[i], d[i], v.Mins()[i], v.Maxs()[i], tmin, tmax, i, axis, sign))
            return INFINITY;
    return tmin;
}

// Walks the tree's nodes the ray reaches, nearest bound first where it can, and hands each
// selected, ray-castable leaf to `visit`, which returns the new distance bound.
template <class Visit>
void WalkRay(const btDbvtNode* root, const NxRay& ray, double maxT, int shapesType, uint32_t groups, Visit&& visit)
{
    if (root == nullptr)
        return;
    const double o[3] = {ray.orig.x, ray.orig.y, ray.orig.z};
    const double d[3] = {ray.dir.x, ray.dir.y, ray.dir.z};
    // The nodes still to visit: a walk holds at most one more than the tree's depth, which the
    // local room covers for any tree of a scene's size; a deeper one goes on in the heap's.
    constexpr int kLocalRoom = 64;
    const btDbvtNode* local[kLocalRoom];
    btAlignedObjectArray<const btDbvtNode*> more;
    int held = 0;
    const auto push = [&](const btDbvtNode* n) {
        if (held < kLocalRoom)
            local[held] = n;
        else
            more.push_back(n);
        ++held;
    };
    push(root);
    while (held > 0)
    {
        --held;
        const btDbvtNode* node = held < kLocalRoom ? local[held] : more[held - kLocalRoom];
        if (held >= kLocalRoom)
            more.pop_back();
        if (RayBoxEntry(node->volume, o, d, maxT) > maxT)
            continue;
        if (node->isinternal())
        {
            push(node->childs[0]);
            push(node->childs[1]);
            continue;
        }
        const auto* shape = static_cast<const NxShape*>(node->data);
        if (shape->getFlag(kNxShapeDisableRaycasting) || shape->getType() == kNxShapeWheel ||
            !Selected(*shape, shapesType, groups))
            continue;
        maxT = visit(*shape, maxT);
    }
}
} // namespace

NxShape* NxScene::raycastClosestShape(const NxRay& ray, int shapesType, NxRaycastHit& hit, uint32_t groups,
                                      float maxDist) const
{
    ++m_TreeWalks;
    NxShape* closest = nullptr;
    if (!FiniteRay(ray, maxDist))
        return nullptr;
    WalkRay(m_World->queryTree.m_root, ray, maxDist, shapesType, groups, [&](const NxShape& shape, double maxT) {
        NxRaycastHit candidate;
        if (!shape.raycast(ray, static_cast<float>(maxT), candidate))
            return maxT;
        if (closest != nullptr && candidate.distance >= hit.distance)
            return maxT;
        hit = candidate;
        closest = candidate.shape;
        return static_cast<double>(candidate.distance);
    });
    return closest;
}

uint32_t NxScene::raycastAllShapes(const NxRay& ray, NxUserRaycastReport& report, int shapesType, uint32_t groups,
                                   float maxDist) const
{
    ++m_TreeWalks;
    uint32_t count = 0;
    bool going = true;
    if (!FiniteRay(ray, maxDist))
        return 0;
    WalkRay(m_World->queryTree.m_root, ray, maxDist, shapesType, groups, [&](const NxShape& shape, double maxT) {
        NxRaycastHit hit;
        if (!going || !shape.raycast(ray, maxDist, hit))
            return maxT;
        ++count;
        going = report.onHit(hit);
        return going ? maxT : -1.0;
    });
    return count;
}

uint32_t NxScene::overlapAABBShapes(const NxBounds3& bounds, int shapesType, uint32_t capacity, NxShape** shapes,
                                    uint32_t groups) const
{
    ++m_TreeWalks;
    struct Collector : btDbvt::ICollide
    {
        int shapesType;
        uint32_t groups, capacity, count = 0;
        NxShape** out;
        btDbvtVolume volume;
        void Process(const btDbvtNode* leaf) override
        {
            auto* shape = static_cast<NxShape*>(leaf->data);
            if (!Intersect(shape->m_Kit->bounds, volume) || !Selected(*shape, shapesType, groups))
                return;
            if (count < capacity && out != nullptr)
                out[count] = shape;
            ++count;
        }
    } collector;
    collector.shapesType = shapesType;
    collector.groups = groups;
    collector.capacity = capacity;
    collector.out = shapes;
    collector.volume = btDbvtVolume::FromMM(btVector3(bounds.min.x, bounds.min.y, bounds.min.z),
                                            btVector3(bounds.max.x, bounds.max.y, bounds.max.z));
    m_World->queryTree.collideTV(m_World->queryTree.m_root, collector.volume, collector);
    return collector.count;
}

// ---------------------------------------------------------------------------------------------
// Reports

void* NxJoint::operator new(size_t size)
{
    return KitAlloc(size);
}
void NxJoint::operator delete(void* memory)
{
    KitFree(memory);
}

void NxScene::setUserTriggerReport(NxUserTriggerReport* report)
{
    Record("NxScene::setUserTriggerReport", this, {});
    m_TriggerReport = report;
}

void NxScene::setUserContactReport(NxUserContactReport* report)
{
    Record("NxScene::setUserContactReport", this, {});
    m_ContactReport = report;
}

void NxScene::setUserNotify(NxUserNotify* notify)
{
    Record("NxScene::setUserNotify", this, {});
    m_Notify = notify;
}

namespace
{
// A manifold touches when one of its points lies within the skin width.
bool Touching(const btPersistentManifold& manifold, float skin)
{
    for (int i = 0; i < manifold.getNumContacts(); ++i)
        if (manifold.getContactPoint(i).getDistance() <= skin)
            return true;
    return false;
}
} // namespace

float NxScene::SkinWidth() const
{
    return std::max(m_SDK->m_Parameters[kNxSkinWidth], 0.0f);
}

// After each substep (and after the collision pass of a zero step): which reporting actor pairs
// touch now, folded into the events of the current simulate call.
void NxKitContactTick(NxScene& scene, float dt)
{
    NxKitWorld& w = *scene.m_World;
    w.lastSubstep = dt;
    if (w.bouncing)
    {
        w.bouncing = false;
        ApplyBounces(w.dispatcher, dt > 0.0f);
    }
    for (NxKitWorld::Touch& touch : w.touches)
        touch.seen = false;
    const float skin = scene.SkinWidth();
    btDispatcher& dispatcher = w.dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
    {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        auto* a = static_cast<NxActor*>(manifold.getBody0()->getUserPointer());
        auto* b = static_cast<NxActor*>(manifold.getBody1()->getUserPointer());
        if (a == nullptr || b == nullptr || a == b || scene.getActorGroupPairFlags(a->getGroup(), b->getGroup()) == 0)
            continue;
        if (!Touching(manifold, skin))
            continue;
        // A pair of a dynamic and a static actor names the dynamic one first.
        if (!a->isDynamic() && b->isDynamic())
            std::swap(a, b);
        auto it = std::find_if(w.touches.begin(), w.touches.end(), [&](const NxKitWorld::Touch& t) {
            return (t.actors[0] == a && t.actors[1] == b) || (t.actors[0] == b && t.actors[1] == a);
        });
        if (it == w.touches.end())
        {
            w.touches.push_back(NxKitWorld::Touch{{a, b}, kNxNotifyOnStartTouch, true, true});
            continue;
        }
        if (it->seen)
            continue; // another manifold of the same actors
        it->events |= it->touching ? kNxNotifyOnTouch : kNxNotifyOnStartTouch;
        it->touching = it->seen = true;
    }
    for (NxKitWorld::Touch& touch : w.touches)
    {
        if (touch.touching && !touch.seen)
        {
            touch.events |= kNxNotifyOnEndTouch;
            touch.touching = false;
        }
    }
}

void NxKitBreakJoint(NxScene& scene, float impulse, void* userData)
{
    scene.m_World->jointBreaks.push_back(NxKitWorld::JointBreak{impulse, userData, nullptr, false});
}

void NxScene::ForgetActor(const NxActor& actor)
{
    NxKitVector<NxKitWorld::Touch>& touches = m_World->touches;
    touches.erase(
        std::remove_if(touches.begin(), touches.end(),
                       [&](const NxKitWorld::Touch& t) { return t.actors[0] == &actor || t.actors[1] == &actor; }),
        touches.end());
}

void NxScene::TriggerShapeChanged(NxShape& shape, bool trigger)
{
    if (trigger)
        m_TriggerShapes.push_back(&shape);
    else
        m_TriggerShapes.erase(std::remove(m_TriggerShapes.begin(), m_TriggerShapes.end(), &shape),
                              m_TriggerShapes.end());
}

void NxScene::ForgetShape(const NxShape& shape)
{
    NxKitForgetClothShape(*this, shape);
    NxKitVector<NxKitWorld::TriggerPair>& pairs = m_World->triggerPairs;
    pairs.erase(
        std::remove_if(pairs.begin(), pairs.end(),
                       [&](const NxKitWorld::TriggerPair& p) { return p.trigger == &shape || p.other == &shape; }),
        pairs.end());
}

void NxScene::DeliverReports()
{
    ReportTriggers();
    ReportContacts();
    NxKitWorld& w = *m_World;
    for (size_t i = 0; i < w.jointBreaks.size(); ++i)
    {
        const NxKitWorld::JointBreak broken = w.jointBreaks[i];
        if (broken.dropped)
            continue;
        if (broken.joint != nullptr)
        {
            // A broken joint of the scene stays (broken) unless the answer releases it.
            if (m_Notify != nullptr && m_Notify->onJointBreak(broken.impulse, *broken.joint))
                releaseJoint(*broken.joint);
            continue;
        }
        NxJoint* joint = new NxJoint(*this, kNxJointD6);
        joint->userData = broken.userData;
        joint->m_State = kNxJointBroken;
        ++m_NbJoints;
        // The kit keeps no injected joint it was told to keep: it goes either way.
        if (m_Notify != nullptr)
            m_Notify->onJointBreak(broken.impulse, *joint);
        delete joint;
        --m_NbJoints;
    }
    w.jointBreaks.clear();
}

void NxScene::ReportContacts()
{
    NxKitWorld& w = *m_World;
    const float skin = SkinWidth();
    // The k-th colliding (non-trigger) shape of an actor: Bullet's compound child k.
    auto collidingShape = [](const NxActor& actor, int index) -> NxShape* {
        int k = 0;
        NxShape* first = nullptr;
        for (NxShape* shape : actor.m_Shapes)
        {
            if ((shape->m_Flags & kNxTriggerEnable) != 0 || shape->m_Type == kNxShapeWheel)
                continue;
            if (first == nullptr)
                first = shape;
            if (k++ == index)
                return shape;
        }
        return first;
    };
    for (size_t k = 0; k < w.touches.size(); ++k)
    {
        const NxKitWorld::Touch touch = w.touches[k];
        w.touches[k].events = 0;
        NxActor* a0 = touch.actors[0];
        NxActor* a1 = touch.actors[1];
        const uint32_t events = touch.events & getActorGroupPairFlags(a0->m_Group, a1->m_Group);
        if (events == 0 || m_ContactReport == nullptr)
            continue;
        w.points.clear();
        w.patches.clear();
        w.shapePairs.clear();
        w.firstPoint.clear();
        w.firstPatch.clear();
        btVector3 normalSum(0, 0, 0), frictionSum(0, 0, 0);
        const btScalar invDt = w.lastSubstep > 0.0f ? 1.0f / w.lastSubstep : 0.0f;
        btDispatcher& dispatcher = w.dispatcher;
        for (int i = 0; touch.touching && i < dispatcher.getNumManifolds(); ++i)
        {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
            const void* b0 = manifold.getBody0()->getUserPointer();
            const void* b1 = manifold.getBody1()->getUserPointer();
            const bool swapped = b0 == a1 && b1 == a0;
            if (!swapped && !(b0 == a0 && b1 == a1))
                continue;
            for (int j = 0; j < manifold.getNumContacts(); ++j)
            {
                const btManifoldPoint& point = manifold.getContactPoint(j);
                if (point.getDistance() > skin)
                    continue;
                // Bullet's normal points from its second body to its first.
                const btVector3 normal = swapped ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
                const btVector3 where = swapped ? point.getPositionWorldOnA() : point.getPositionWorldOnB();
                NxShape* s0 = collidingShape(*a0, swapped ? point.m_index1 : point.m_index0);
                NxShape* s1 = collidingShape(*a1, swapped ? point.m_index0 : point.m_index1);
                const btScalar sign = swapped ? -1.0f : 1.0f;
                normalSum += normal * (point.m_appliedImpulse * invDt);
                frictionSum += sign *
                               (point.m_lateralFrictionDir1 * point.m_appliedImpulseLateral1 +
                                point.m_lateralFrictionDir2 * point.m_appliedImpulseLateral2) *
                               invDt;
                if (w.shapePairs.empty() || w.shapePairs.back().shapes[0] != s0 || w.shapePairs.back().shapes[1] != s1)
                {
                    w.shapePairs.push_back(NxContactShapePair{{s0, s1}, {false, false}, nullptr, 0});
                    w.firstPatch.push_back(static_cast<uint32_t>(w.patches.size()));
                }
                w.patches.push_back(NxContactPatch{FromBt(normal), nullptr, 1});
                w.firstPoint.push_back(static_cast<uint32_t>(w.points.size()));
                w.points.push_back(FromBt(where));
                ++w.shapePairs.back().nbPatches;
            }
        }
        for (size_t i = 0; i < w.patches.size(); ++i)
            w.patches[i].points = w.points.data() + w.firstPoint[i];
        for (size_t i = 0; i < w.shapePairs.size(); ++i)
            w.shapePairs[i].patches = w.patches.data() + w.firstPatch[i];
        NxContactPair pair{{a0, a1},
                           FromBt(normalSum),
                           FromBt(frictionSum),
                           w.shapePairs.empty() ? nullptr : w.shapePairs.data(),
                           static_cast<uint32_t>(w.shapePairs.size())};
        m_ContactReport->onContactNotify(pair, events);
    }
    w.touches.erase(
        std::remove_if(w.touches.begin(), w.touches.end(), [](const NxKitWorld::Touch& t) { return !t.touching; }),
        w.touches.end());
}

void NxScene::ReportTriggers()
{
    NxKitWorld& w = *m_World;
    // Exact overlap of two convex shapes, boundaries included: GJK between the cores, whose
    // distance the margins (sphere and capsule radii; boxes have none) must cover.
    auto overlap = [](const NxShape& a, const NxShape& b) {
        // A triangle mesh or height field has no inside: its bounds decide.
        if (a.m_Type == kNxShapeMesh || b.m_Type == kNxShapeMesh || a.m_Type == kNxShapeHeightField ||
            b.m_Type == kNxShapeHeightField)
            return true;
        const auto* ca = static_cast<const btConvexShape*>(a.m_Kit->bullet);
        const auto* cb = static_cast<const btConvexShape*>(b.m_Kit->bullet);
        btGjkEpaSolver2::sResults result;
        if (!btGjkEpaSolver2::Distance(ca, ToBt(a.getGlobalPose()), cb, ToBt(b.getGlobalPose()), btVector3(1, 0, 0),
                                       result))
            return true;
        return result.distance <= ca->getMargin() + cb->getMargin();
    };
    w.triggerScratch.clear();
    // From each trigger shape, the colliding shapes of other actors whose bounds meet its own;
    // a pair of two static actors is not tracked.
    struct Candidates : btDbvt::ICollide
    {
        const NxShape* trigger;
        NxKitVector<NxShape*>* out;
        void Process(const btDbvtNode* leaf) override
        {
            auto* other = static_cast<NxShape*>(leaf->data);
            if (other->m_Actor == trigger->m_Actor || (other->m_Flags & kNxTriggerEnable) != 0 ||
                other->m_Type == kNxShapeWheel || (!trigger->m_Actor->m_Dynamic && !other->m_Actor->m_Dynamic) ||
                !Intersect(other->m_Kit->bounds, trigger->m_Kit->bounds))
                return;
            out->push_back(other);
        }
    } candidates;
    candidates.out = &w.overlapScratch;
    // Every tracked pair holds a shape of a dynamic actor (the trigger or the other one): a scene
    // without one, such as a screen of static trigger buttons, has no pair to look for, and only
    // the pairs of the last pass are left to report.
    const size_t searched = m_NbDynamicShapes > 0 ? m_TriggerShapes.size() : 0;
    for (size_t k = 0; k < searched; ++k)
    {
        NxShape* trigger = m_TriggerShapes[k];
        w.overlapScratch.clear();
        candidates.trigger = trigger;
        w.queryTree.collideTV(w.queryTree.m_root, trigger->m_Kit->bounds, candidates);
        for (NxShape* collider : w.overlapScratch)
            if (getGroupCollisionFlag(trigger->m_Group, collider->m_Group) && overlap(*trigger, *collider))
                w.triggerScratch.push_back(NxKitWorld::TriggerPair{trigger, collider});
    }
    std::sort(w.triggerScratch.begin(), w.triggerScratch.end());
    w.triggerScratch.erase(std::unique(w.triggerScratch.begin(), w.triggerScratch.end()), w.triggerScratch.end());
    // Walk the old and the new sorted lists together: only old = left, only new = entered.
    w.triggerPairs.swap(w.triggerScratch);
    const NxKitVector<NxKitWorld::TriggerPair>& before = w.triggerScratch;
    const NxKitVector<NxKitWorld::TriggerPair>& now = w.triggerPairs;
    size_t i = 0, j = 0;
    while (m_TriggerReport != nullptr && (i < before.size() || j < now.size()))
    {
        NxKitWorld::TriggerPair pair;
        uint32_t status;
        if (j == now.size() || (i < before.size() && before[i] < now[j]))
            pair = before[i++], status = kNxTriggerOnLeave;
        else if (i == before.size() || now[j] < before[i])
            pair = now[j++], status = kNxTriggerOnEnter;
        else
            pair = now[j++], ++i, status = kNxTriggerOnStay;
        if ((pair.trigger->m_Flags & status) != 0)
            m_TriggerReport->onTrigger(*pair.trigger, *pair.other, status);
    }
}

// ---------------------------------------------------------------------------------------------
// Cooking and cooked meshes
//
// A cooked triangle mesh: "KTRI", the point count, the triangle count, the points (floats), the
// index size (2 or 4) and the indices, the tree's size and the tree as Bullet serializes it in
// place. A cooked hull: "KCVX", the point count and points, the plane count and planes.

namespace
{
constexpr uint32_t kTriangleMeshTag = 0x4952544Bu; // "KTRI"
constexpr uint32_t kConvexMeshTag = 0x5856434Bu;   // "KCVX"
// Counts past this are not a stream the kit wrote.
constexpr uint32_t kMaxCookedCount = 1u << 24;

void ReadPoint(const void* points, uint32_t stride, uint32_t i, float out[3])
{
    std::memcpy(out, static_cast<const unsigned char*>(points) + static_cast<size_t>(i) * stride, 3 * sizeof(float));
}

void Bounds(const NxKitVector<float>& points, btVector3& lo, btVector3& hi)
{
    lo = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    hi = -lo;
    for (size_t i = 0; i + 2 < points.size(); i += 3)
    {
        const btVector3 p(points[i], points[i + 1], points[i + 2]);
        lo.setMin(p);
        hi.setMax(p);
    }
}

btTriangleIndexVertexArray* IndexedMesh(NxKitVector<float>& points, NxKitVector<int>& indices)
{
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(points.size() / 3);
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(points.data());
    part.m_vertexStride = 3 * sizeof(float);
    part.m_indexType = PHY_INTEGER;
    auto* array = new btTriangleIndexVertexArray();
    array->addIndexedMesh(part, PHY_INTEGER);
    return array;
}
} // namespace

bool NxCookTriangleMesh(const NxTriangleMeshDesc& desc, NxStream& stream)
{
    Record(
        "NxCookTriangleMesh", nullptr,
        {static_cast<float>(desc.numVertices), static_cast<float>(desc.numTriangles), static_cast<float>(desc.flags)});
    if (gFaults.failCooking || desc.numVertices == 0 || desc.numTriangles == 0 || desc.points == nullptr ||
        desc.triangles == nullptr || desc.pointStrideBytes < 12 || desc.numVertices > kMaxCookedCount ||
        desc.numTriangles > kMaxCookedCount)
        return false;
    const bool small = (desc.flags & kNxMesh16BitIndices) != 0;
    if (desc.triangleStrideBytes < (small ? 6u : 12u))
        return false;
    NxKitVector<float> points(static_cast<size_t>(desc.numVertices) * 3);
    for (uint32_t i = 0; i < desc.numVertices; ++i)
        ReadPoint(desc.points, desc.pointStrideBytes, i, points.data() + static_cast<size_t>(i) * 3);
    NxKitVector<int> indices(static_cast<size_t>(desc.numTriangles) * 3);
    const auto* triangles = static_cast<const unsigned char*>(desc.triangles);
    for (uint32_t t = 0; t < desc.numTriangles; ++t)
    {
        uint32_t tri[3];
        const unsigned char* at = triangles + static_cast<size_t>(t) * desc.triangleStrideBytes;
        for (int k = 0; k < 3; ++k)
        {
            if (small)
            {
                uint16_t w;
                std::memcpy(&w, at + k * 2, 2);
                tri[k] = w;
            }
            else
                std::memcpy(&tri[k], at + k * 4, 4);
            if (tri[k] >= desc.numVertices)
                return false;
        }
        // A mirrored mesh turns each triangle around.
        if ((desc.flags & kNxMeshFlipNormals) != 0)
            std::swap(tri[1], tri[2]);
        for (int k = 0; k < 3; ++k)
            indices[static_cast<size_t>(t) * 3 + k] = static_cast<int>(tri[k]);
    }
    btTriangleIndexVertexArray* array = IndexedMesh(points, indices);
    btVector3 lo, hi;
    Bounds(points, lo, hi);
    btOptimizedBvh tree;
    tree.build(array, true, lo, hi);
    const unsigned size = tree.calculateSerializeBufferSize();
    void* buffer = btAlignedAlloc(size, 16);
    const bool serialized = tree.serializeInPlace(buffer, size, false);
    if (serialized)
    {
        stream.storeDword(kTriangleMeshTag).storeDword(desc.numVertices).storeDword(desc.numTriangles);
        stream.storeBuffer(points.data(), static_cast<uint32_t>(points.size() * sizeof(float)));
        stream.storeDword(small ? 2u : 4u);
        for (int index : indices)
            small ? stream.storeWord(static_cast<uint16_t>(index)) : stream.storeDword(static_cast<uint32_t>(index));
        stream.storeDword(size);
        stream.storeBuffer(buffer, size);
    }
    btAlignedFree(buffer);
    delete array;
    return serialized;
}

bool NxCookConvexMesh(const NxConvexMeshDesc& desc, NxStream& stream)
{
    Record("NxCookConvexMesh", nullptr, {static_cast<float>(desc.numVertices), static_cast<float>(desc.flags)});
    if (gFaults.failCooking || desc.numVertices < 4 || desc.points == nullptr || desc.pointStrideBytes < 12 ||
        desc.numVertices > kMaxCookedCount)
        return false;
    NxKitVector<float> input(static_cast<size_t>(desc.numVertices) * 3);
    for (uint32_t i = 0; i < desc.numVertices; ++i)
        ReadPoint(desc.points, desc.pointStrideBytes, i, input.data() + static_cast<size_t>(i) * 3);
    btConvexHullComputer hull;
    hull.compute(input.data(), 12, static_cast<int>(desc.numVertices), 0.0f, 0.0f);
    // Flat points give a hull of two faces: no volume.
    if (hull.vertices.size() < 4 || hull.faces.size() < 4)
        return false;
    NxKitVector<float> planes;
    for (int f = 0; f < hull.faces.size(); ++f)
    {
        // The face's normal from its loop of edges (Newell), its plane through the loop's centre.
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const btConvexHullComputer::Edge* edge = first;
        btVector3 normal(0, 0, 0), centre(0, 0, 0);
        int count = 0;
        do
        {
            const btVector3& a = hull.vertices[edge->getSourceVertex()];
            const btVector3& b = hull.vertices[edge->getTargetVertex()];
            normal += btVector3((a.y() - b.y()) * (a.z() + b.z()), (a.z() - b.z()) * (a.x() + b.x()),
                                (a.x() - b.x()) * (a.y() + b.y()));
            centre += a;
            ++count;
            edge = edge->getNextEdgeOfFace();
        } while (edge != first);
        if (normal.length2() == 0.0f)
            continue;
        normal.normalize();
        centre /= static_cast<btScalar>(count);
        // Outward: away from the hull's middle.
        planes.insert(planes.end(), {normal.x(), normal.y(), normal.z(), -normal.dot(centre)});
    }
    btVector3 middle(0, 0, 0);
    for (int i = 0; i < hull.vertices.size(); ++i)
        middle += hull.vertices[i];
    middle /= static_cast<btScalar>(hull.vertices.size());
    for (size_t i = 0; i < planes.size(); i += 4)
        if (planes[i] * middle.x() + planes[i + 1] * middle.y() + planes[i + 2] * middle.z() + planes[i + 3] > 0.0f)
            for (size_t k = 0; k < 4; ++k)
                planes[i + k] = -planes[i + k];
    stream.storeDword(kConvexMeshTag).storeDword(static_cast<uint32_t>(hull.vertices.size()));
    for (int i = 0; i < hull.vertices.size(); ++i)
        stream.storeFloat(hull.vertices[i].x()).storeFloat(hull.vertices[i].y()).storeFloat(hull.vertices[i].z());
    stream.storeDword(static_cast<uint32_t>(planes.size() / 4));
    stream.storeBuffer(planes.data(), static_cast<uint32_t>(planes.size() * sizeof(float)));
    return true;
}

NxTriangleMesh* NxPhysicsSDK::createTriangleMesh(const NxStream& stream)
{
    Record("NxPhysicsSDK::createTriangleMesh", this, {});
    if (stream.readDword() != kTriangleMeshTag)
        return nullptr;
    const uint32_t vertices = stream.readDword(), triangles = stream.readDword();
    if (vertices == 0 || triangles == 0 || vertices > kMaxCookedCount || triangles > kMaxCookedCount)
        return nullptr;
    auto* kit = new NxKitTriangleMesh;
    kit->points.resize(static_cast<size_t>(vertices) * 3);
    stream.readBuffer(kit->points.data(), static_cast<uint32_t>(kit->points.size() * sizeof(float)));
    const uint32_t indexSize = stream.readDword();
    kit->indices.resize(static_cast<size_t>(triangles) * 3);
    bool valid = indexSize == 2 || indexSize == 4;
    for (int& index : kit->indices)
    {
        index = static_cast<int>(indexSize == 2 ? stream.readWord() : stream.readDword());
        valid = valid && index >= 0 && static_cast<uint32_t>(index) < vertices;
    }
    const uint32_t treeSize = stream.readDword();
    if (valid && treeSize > 0 && treeSize <= kMaxCookedCount * 64u)
    {
        kit->tree = btAlignedAlloc(treeSize, 16);
        std::memset(kit->tree, 0, treeSize);
        stream.readBuffer(kit->tree, treeSize);
        // Bullet's in-place tree is the optimized tree's data; the shape reads it as one.
        btQuantizedBvh* tree = btQuantizedBvh::deSerializeInPlace(kit->tree, treeSize, false);
        kit->bvh = reinterpret_cast<btOptimizedBvh*>(tree);
    }
    if (kit->bvh == nullptr)
    {
        delete kit;
        return nullptr;
    }
    kit->array = IndexedMesh(kit->points, kit->indices);
    Bounds(kit->points, kit->boundsMin, kit->boundsMax);
    {
        btBvhTriangleMeshShape edgeFinder(kit->array, true, kit->boundsMin, kit->boundsMax, false);
        edgeFinder.setOptimizedBvh(kit->bvh);
        kit->edges = new btTriangleInfoMap();
        btGenerateInternalEdgeInfo(&edgeFinder, kit->edges);
    }
    auto* mesh = new (KitAlloc(sizeof(NxTriangleMesh))) NxTriangleMesh();
    mesh->m_Kit = kit;
    ++m_NbTriangleMeshes;
    return mesh;
}

bool NxPhysicsSDK::releaseTriangleMesh(NxTriangleMesh& mesh)
{
    Record("NxPhysicsSDK::releaseTriangleMesh", &mesh, {static_cast<float>(mesh.m_Users)});
    if (mesh.m_Users > 0)
    {
        if (m_Output != nullptr)
            m_Output->reportError(kNxErrorInvalidOperation, "releaseTriangleMesh: shapes still use the mesh", __FILE__,
                                  __LINE__);
        return false;
    }
    delete mesh.m_Kit;
    mesh.~NxTriangleMesh();
    KitFree(&mesh);
    --m_NbTriangleMeshes;
    return true;
}

NxConvexMesh* NxPhysicsSDK::createConvexMesh(const NxStream& stream)
{
    Record("NxPhysicsSDK::createConvexMesh", this, {});
    if (stream.readDword() != kConvexMeshTag)
        return nullptr;
    const uint32_t vertices = stream.readDword();
    if (vertices < 4 || vertices > kMaxCookedCount)
        return nullptr;
    auto* kit = new NxKitConvexMesh;
    kit->points.resize(static_cast<size_t>(vertices) * 3);
    stream.readBuffer(kit->points.data(), static_cast<uint32_t>(kit->points.size() * sizeof(float)));
    const uint32_t planes = stream.readDword();
    if (planes < 4 || planes > kMaxCookedCount)
    {
        delete kit;
        return nullptr;
    }
    kit->planes.resize(static_cast<size_t>(planes) * 4);
    stream.readBuffer(kit->planes.data(), static_cast<uint32_t>(kit->planes.size() * sizeof(float)));
    Bounds(kit->points, kit->boundsMin, kit->boundsMax);
    auto* mesh = new (KitAlloc(sizeof(NxConvexMesh))) NxConvexMesh();
    mesh->m_Kit = kit;
    ++m_NbConvexMeshes;
    return mesh;
}

bool NxPhysicsSDK::releaseConvexMesh(NxConvexMesh& mesh)
{
    Record("NxPhysicsSDK::releaseConvexMesh", &mesh, {static_cast<float>(mesh.m_Users)});
    if (mesh.m_Users > 0)
    {
        if (m_Output != nullptr)
            m_Output->reportError(kNxErrorInvalidOperation, "releaseConvexMesh: shapes still use the mesh", __FILE__,
                                  __LINE__);
        return false;
    }
    delete mesh.m_Kit;
    mesh.~NxConvexMesh();
    KitFree(&mesh);
    --m_NbConvexMeshes;
    return true;
}

uint32_t NxTriangleMesh::getNbVertices() const
{
    return static_cast<uint32_t>(m_Kit->points.size() / 3);
}
uint32_t NxTriangleMesh::getNbTriangles() const
{
    return static_cast<uint32_t>(m_Kit->indices.size() / 3);
}
const float* NxTriangleMesh::getPoints() const
{
    return m_Kit->points.data();
}
const uint32_t* NxTriangleMesh::getTriangles() const
{
    return reinterpret_cast<const uint32_t*>(m_Kit->indices.data());
}
uint32_t NxConvexMesh::getNbVertices() const
{
    return static_cast<uint32_t>(m_Kit->points.size() / 3);
}
const float* NxConvexMesh::getPoints() const
{
    return m_Kit->points.data();
}
uint32_t NxConvexMesh::getNbPlanes() const
{
    return static_cast<uint32_t>(m_Kit->planes.size() / 4);
}
const float* NxConvexMesh::getPlanes() const
{
    return m_Kit->planes.data();
}

NxHeightField* NxPhysicsSDK::createHeightField(const NxHeightFieldDesc& desc)
{
    Record("NxPhysicsSDK::createHeightField", this,
           {static_cast<float>(desc.nbRows), static_cast<float>(desc.nbColumns)});
    if (desc.nbRows < 2 || desc.nbColumns < 2 || desc.samples == nullptr || desc.nbRows > 65536 ||
        desc.nbColumns > 65536 || desc.format != kNxHeightFieldS16TM || desc.sampleStride < 4)
        return nullptr;
    auto* field = new (KitAlloc(sizeof(NxHeightField))) NxHeightField();
    field->m_Rows = desc.nbRows;
    field->m_Columns = desc.nbColumns;
    field->Load(desc);
    ++m_NbHeightFields;
    return field;
}

void NxPhysicsSDK::releaseHeightField(NxHeightField& field)
{
    Record("NxPhysicsSDK::releaseHeightField", &field, {});
    if (field.m_Users > 0)
    {
        // Its shapes still read it: freeing it would leave them dangling.
        if (m_Output != nullptr)
            m_Output->reportError(kNxErrorInvalidOperation, "releaseHeightField: shapes still use the height field",
                                  __FILE__, __LINE__);
        return;
    }
    field.~NxHeightField();
    KitFree(&field);
    --m_NbHeightFields;
}

float NxHeightField::getHeight(uint32_t row, uint32_t column) const
{
    return static_cast<float>(static_cast<int16_t>(getSample(row, column) & 0xFFFFu));
}

uint32_t NxHeightField::getSample(uint32_t row, uint32_t column) const
{
    if (row >= m_Rows || column >= m_Columns)
        return 0;
    return m_Samples[static_cast<size_t>(row) * m_Columns + column];
}

void NxHeightField::Load(const NxHeightFieldDesc& desc)
{
    const size_t count = static_cast<size_t>(m_Rows) * m_Columns;
    m_Samples.resize(count);
    m_ContactHeights.resize(count);
    const auto* bytes = static_cast<const unsigned char*>(desc.samples);
    for (size_t i = 0; i < count; ++i)
        std::memcpy(&m_Samples[i], bytes + i * desc.sampleStride, sizeof(uint32_t));
    // Bullet reads the heights column by column (its x runs along the rows).
    for (uint32_t r = 0; r < m_Rows; ++r)
        for (uint32_t c = 0; c < m_Columns; ++c)
            m_ContactHeights[static_cast<size_t>(c) * m_Rows + r] =
                static_cast<int16_t>(m_Samples[static_cast<size_t>(r) * m_Columns + c] & 0xFFFFu);
}

bool NxHeightField::loadFromDesc(const NxHeightFieldDesc& desc)
{
    Record("NxHeightField::loadFromDesc", this, {static_cast<float>(desc.nbRows), static_cast<float>(desc.nbColumns)});
    if (desc.nbRows != m_Rows || desc.nbColumns != m_Columns || desc.samples == nullptr ||
        desc.format != kNxHeightFieldS16TM || desc.sampleStride < 4)
        return false;
    Load(desc);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Wheels
//
// A wheel hangs along its shape's -Y from the shape's pose (full compression) down to the
// suspension travel. Before each substep one exact ray of travel + radius, which skips the
// wheel's own actor, finds the ground: the compression c = travel + radius - hit distance,
// clamped to [0, travel]. The suspension pushes the body along the shape's +Y with
// spring x (c - target x travel) + damper x dc/dt, never pulling. While the wheel touches, the
// tire forces oppose the contact point's slip velocity along the wheel's forward (+Z) and side
// (+X) directions: stiffness x the curve through (0, 0), (extremum slip, extremum value),
// (asymptote slip, asymptote value), flat beyond; a force never more than stops the slip in
// one substep.

bool NxTireFunctionDesc::isValid() const
{
    return std::isfinite(extremumSlip) && extremumSlip > 0.0f && extremumSlip < asymptoteSlip &&
           std::isfinite(asymptoteSlip) && std::isfinite(extremumValue) && extremumValue > 0.0f &&
           std::isfinite(asymptoteValue) && asymptoteValue > 0.0f && std::isfinite(stiffnessFactor) &&
           stiffnessFactor >= 0.0f;
}

float NxTireFunctionDesc::hermiteEval(float slip) const
{
    const float s = std::fabs(slip);
    float value;
    if (s <= extremumSlip)
        value = extremumValue * s / extremumSlip;
    else if (s <= asymptoteSlip)
        value = extremumValue + (asymptoteValue - extremumValue) * (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    else
        value = asymptoteValue;
    return stiffnessFactor * value;
}

namespace
{
// The nearest shape of another actor along the ray.
struct GroundReport : NxUserRaycastReport
{
    const NxActor* own;
    NxRaycastHit nearest;
    bool found = false;
    bool onHit(const NxRaycastHit& hit) override
    {
        if (&hit.shape->getActor() == own || (hit.shape->getFlags() & kNxTriggerEnable) != 0)
            return true;
        if (!found || hit.distance < nearest.distance)
            nearest = hit, found = true;
        return true;
    }
};
} // namespace

void NxKitWheelTick(NxScene& scene, float dt)
{
    if (dt <= 0.0f)
        return;
    using Push = NxKitWorld::WheelPush;
    NxKitVector<Push>& pushes = scene.m_World->wheelPushes;
    pushes.clear();
    for (NxShape* shape : scene.m_World->wheels)
    {
        NxActor& actor = shape->getActor();
        NxKitWheel& wheel = *shape->m_Wheel;
        if (!actor.m_Dynamic || actor.m_Body->body.getInvMass() == 0.0f)
            continue;
        btRigidBody& body = actor.m_Body->body;
        const btTransform pose = actor.m_Body->ActorPose() * ToBt(shape->m_LocalPose);
        const btVector3 up = pose.getBasis().getColumn(1);
        const btVector3 origin = pose.getOrigin();
        const NxWheelShapeDesc& d = wheel.desc;
        const float reach = d.suspensionTravel + d.radius;
        GroundReport ground;
        ground.own = &actor;
        const NxRay ray{FromBt(origin), FromBt(-up)};
        scene.raycastAllShapes(ray, ground, kNxAllShapes, 0xffffffffu, reach);
        wheel.touching = ground.found;
        if (!ground.found)
        {
            wheel.compression = 0.0f;
            continue;
        }
        const float c = std::clamp(reach - ground.nearest.distance, 0.0f, d.suspensionTravel);
        const float speed = wheel.hadContact ? (c - wheel.compression) / dt : 0.0f;
        wheel.compression = c;
        wheel.hadContact = true;
        float push =
            d.suspension.spring * (c - d.suspension.targetValue * d.suspensionTravel) + d.suspension.damper * speed;
        push = std::max(push, 0.0f);
        const btVector3 contact = ToBt(ground.nearest.worldImpact);
        const btVector3 arm = contact - body.getCenterOfMassPosition();
        btVector3 impulse = up * (push * dt);
        // Tire forces in the ground's plane.
        const btVector3 velocity = body.getVelocityInLocalPoint(arm);
        const btVector3 forward = pose.getBasis().getColumn(2), side = pose.getBasis().getColumn(0);
        // The body's wheels share the stopping of a slip.
        int wheelsOfBody = 0;
        for (const NxShape* other : scene.m_World->wheels)
            wheelsOfBody += &other->getActor() == &actor ? 1 : 0;
        for (int k = 0; k < 2; ++k)
        {
            const btVector3& axis = k == 0 ? forward : side;
            const NxTireFunctionDesc& curve = k == 0 ? d.longitudalTireForceFunction : d.lateralTireForceFunction;
            const btScalar slip = velocity.dot(axis);
            if (slip == 0.0f)
                continue;
            // The body's mass as the contact point feels it along the axis.
            const btVector3 turn = arm.cross(axis);
            const btScalar give = body.getInvMass() + axis.dot((body.getInvInertiaTensorWorld() * turn).cross(arm));
            if (give <= 0.0f)
                continue;
            btScalar force = curve.hermiteEval(slip);
            force = std::min(force, std::fabs(slip) / give / dt / static_cast<btScalar>(wheelsOfBody));
            impulse -= axis * (slip > 0.0f ? force * dt : -force * dt);
        }
        pushes.push_back(Push{&body, impulse, arm});
    }
    // Every wheel saw the bodies as they were before the substep's pushes.
    for (const Push& push : pushes)
    {
        push.body->activate(true);
        push.body->applyImpulse(push.impulse, push.arm);
    }
}

void NxShape::setSuspensionTravel(float travel)
{
    Record("NxShape::setSuspensionTravel", this, {travel});
    if (m_Wheel == nullptr || !std::isfinite(travel) || travel < 0.0f)
        return m_Actor->m_Scene->Report(kNxErrorInvalidParameter, "setSuspensionTravel: not a wheel's travel",
                                        __LINE__);
    m_Wheel->desc.suspensionTravel = travel;
    Moved();
}

void NxShape::setSuspension(const NxSpringDesc& spring)
{
    Record("NxShape::setSuspension", this, {spring.spring, spring.damper, spring.targetValue});
    if (m_Wheel == nullptr || !Finite({spring.spring, spring.damper, spring.targetValue}) || spring.spring < 0.0f ||
        spring.damper < 0.0f)
        return m_Actor->m_Scene->Report(kNxErrorInvalidParameter, "setSuspension: not a wheel's spring", __LINE__);
    m_Wheel->desc.suspension = spring;
}

void NxShape::setLongitudalTireForceFunction(const NxTireFunctionDesc& curve)
{
    Record("NxShape::setLongitudalTireForceFunction", this,
           {curve.extremumSlip, curve.extremumValue, curve.asymptoteSlip, curve.asymptoteValue, curve.stiffnessFactor});
    if (m_Wheel == nullptr)
        return m_Actor->m_Scene->Report(kNxErrorInvalidOperation, "setLongitudalTireForceFunction: not a wheel",
                                        __LINE__);
    m_Wheel->desc.longitudalTireForceFunction = curve;
}

void NxShape::setLateralTireForceFunction(const NxTireFunctionDesc& curve)
{
    Record("NxShape::setLateralTireForceFunction", this,
           {curve.extremumSlip, curve.extremumValue, curve.asymptoteSlip, curve.asymptoteValue, curve.stiffnessFactor});
    if (m_Wheel == nullptr)
        return m_Actor->m_Scene->Report(kNxErrorInvalidOperation, "setLateralTireForceFunction: not a wheel", __LINE__);
    m_Wheel->desc.lateralTireForceFunction = curve;
}

void NxShape::setInverseWheelMass(float inverseMass)
{
    Record("NxShape::setInverseWheelMass", this, {inverseMass});
    if (m_Wheel == nullptr || !std::isfinite(inverseMass) || inverseMass <= 0.0f)
        return m_Actor->m_Scene->Report(kNxErrorInvalidParameter, "setInverseWheelMass: not valid", __LINE__);
    m_Wheel->desc.inverseWheelMass = inverseMass;
}

const NxWheelShapeDesc* NxShape::getWheelDesc() const
{
    return m_Wheel != nullptr ? &m_Wheel->desc : nullptr;
}

float NxShape::getWheelCompression() const
{
    return m_Wheel != nullptr ? m_Wheel->compression : 0.0f;
}

bool NxShape::isWheelTouching() const
{
    return m_Wheel != nullptr && m_Wheel->touching;
}

// ---------------------------------------------------------------------------------------------
// Capsule sweeps

namespace
{
// The kit shape of a Bullet hit: the body's own shape, or the compound child the hit names.
NxShape* HitShape(const btCollisionObject& object, const btCollisionWorld::LocalShapeInfo* info)
{
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->isCompound() && info != nullptr && info->m_triangleIndex >= 0)
    {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (info->m_triangleIndex < compound->getNumChildShapes())
            shape = compound->getChildShape(info->m_triangleIndex);
    }
    return static_cast<NxShape*>(shape->getUserPointer());
}
} // namespace

bool NxScene::linearCapsuleSweep(const NxVec3& centre, float radius, float height, const NxVec3& motion,
                                 uint32_t groups, const NxActor* ignore, SweepHit& hit) const
{
    ++m_Sweeps;
    Record("NxScene::linearCapsuleSweep", this,
           {centre.x, centre.y, centre.z, motion.x, motion.y, motion.z, radius, height});
    hit = SweepHit();
    if (!Finite({centre.x, centre.y, centre.z, motion.x, motion.y, motion.z, radius, height}) || radius <= 0.0f ||
        height < 0.0f)
        return false;
    const btVector3 from = ToBt(centre), delta = ToBt(motion);
    if (delta.length2() == 0.0f)
        return false;
    struct Closest : btCollisionWorld::ClosestConvexResultCallback
    {
        const NxActor* ignore;
        uint32_t groups;
        NxShape* shape = nullptr;
        Closest(const btVector3& a, const btVector3& b) : ClosestConvexResultCallback(a, b) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object->getUserPointer() == ignore || !object->hasContactResponse())
                return false;
            return (static_cast<uint32_t>(object->getUserIndex2()) & groups) != 0;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorld) override
        {
            NxShape* candidate = HitShape(*result.m_hitCollisionObject, result.m_localShapeInfo);
            if (candidate != nullptr && (((groups >> candidate->getGroup()) & 1u) == 0 ||
                                         candidate->getFlag(kNxTriggerEnable) || candidate->getType() == kNxShapeWheel))
                return m_closestHitFraction;
            const btScalar fraction = ClosestConvexResultCallback::addSingleResult(result, normalInWorld);
            shape = candidate;
            return fraction;
        }
    };
    btCapsuleShape capsule(radius, height);
    const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), from + delta);
    Closest closest(from, from + delta);
    closest.ignore = ignore;
    closest.groups = groups;
    m_World->world.convexSweepTest(&capsule, start, end, closest, 0.0f);
    if (!closest.hasHit())
        return false;
    float t = closest.m_closestHitFraction;
    btVector3 normal = closest.m_hitNormalWorld.normalized();
    // Bullet stops a little short of the touch or a little into it: the distance between the
    // capsule and a convex shape it met sets t so that they just touch.
    const btCollisionObject* object = closest.m_hitCollisionObject;
    const btCollisionShape* other = closest.shape != nullptr ? closest.shape->m_Kit->bullet : nullptr;
    if (other != nullptr && other->isConvex())
    {
        const btTransform pose = ToBt(closest.shape->getGlobalPose());
        const btScalar along = -delta.dot(normal);
        for (int i = 0; i < 3 && along > 1e-6f; ++i)
        {
            const btTransform at(btQuaternion::getIdentity(), from + delta * t);
            btGjkEpaSolver2::sResults result;
            if (!btGjkEpaSolver2::Distance(&capsule, at, static_cast<const btConvexShape*>(other), pose,
                                           btVector3(0, 1, 0), result))
                break;
            const btScalar gap = result.distance - capsule.getMargin() - other->getMargin();
            t = std::clamp(t + gap / along, 0.0f, 1.0f);
            if (std::fabs(gap) < 1e-6f)
                break;
        }
    }
    (void)object;
    hit.t = t;
    hit.shape = closest.shape;
    hit.point = FromBt(closest.m_hitPointWorld);
    hit.normal = FromBt(normal);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Joints

namespace
{
// The distance between two anchors held within a range: one row along the line between them,
// pushing only when the distance is outside [minimum, maximum].
class DistanceConstraint final : public btTypedConstraint
{
public:
    DistanceConstraint(btRigidBody& a, btRigidBody& b, const btVector3& anchorA, const btVector3& anchorB)
        : btTypedConstraint(POINT2POINT_CONSTRAINT_TYPE, a, b), m_AnchorA(anchorA), m_AnchorB(anchorB)
    {
    }
    float minimum = 0.0f, maximum = 0.0f;
    bool useMinimum = false, useMaximum = false;

    void Measure(btVector3& pointA, btVector3& pointB, btVector3& normal, float& distance) const
    {
        pointA = m_rbA.getCenterOfMassTransform() * m_AnchorA;
        pointB = m_rbB.getCenterOfMassTransform() * m_AnchorB;
        const btVector3 delta = pointB - pointA;
        distance = delta.length();
        normal = distance > 1e-6f ? delta / distance : btVector3(0, 1, 0);
    }
    void getInfo1(btConstraintInfo1* info) override
    {
        btVector3 a, b, n;
        float d;
        Measure(a, b, n, d);
        const bool active = (useMaximum && d > maximum) || (useMinimum && d < minimum);
        info->m_numConstraintRows = active ? 1 : 0;
        info->nub = active ? 5 : 6;
    }
    void getInfo2(btConstraintInfo2* info) override
    {
        btVector3 a, b, n;
        float d;
        Measure(a, b, n, d);
        const btVector3 rA = a - m_rbA.getCenterOfMassPosition();
        const btVector3 rB = b - m_rbB.getCenterOfMassPosition();
        // J v is the rate at which the distance grows.
        const btVector3 angularA = -rA.cross(n);
        const btVector3 angularB = rB.cross(n);
        for (int k = 0; k < 3; ++k)
        {
            info->m_J1linearAxis[k] = -n[k];
            info->m_J1angularAxis[k] = angularA[k];
            info->m_J2linearAxis[k] = n[k];
            info->m_J2angularAxis[k] = angularB[k];
        }
        const float factor = info->fps * info->erp;
        if (useMaximum && d > maximum)
        {
            info->m_constraintError[0] = factor * (maximum - d);
            info->m_lowerLimit[0] = -SIMD_INFINITY;
            info->m_upperLimit[0] = 0.0f;
        }
        else
        {
            info->m_constraintError[0] = factor * (minimum - d);
            info->m_lowerLimit[0] = 0.0f;
            info->m_upperLimit[0] = SIMD_INFINITY;
        }
        info->cfm[0] = 0.0f;
    }
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0.0f; }

private:
    btVector3 m_AnchorA, m_AnchorB;
};

// A side's frame at the anchor: for a hinge, z is the axis and x the normal (made perpendicular
// to it); otherwise x is the axis and y the normal.
btTransform SideFrame(const NxVec3& anchor, const NxVec3& axis, const NxVec3& normal, bool hinge)
{
    btVector3 u = ToBt(axis);
    if (u.length2() < 1e-12f)
        u = btVector3(1, 0, 0);
    u.normalize();
    btVector3 v = ToBt(normal) - u * u.dot(ToBt(normal));
    if (v.length2() < 1e-12f)
    {
        btVector3 q;
        btPlaneSpace1(u, v, q);
    }
    v.normalize();
    btVector3 x, y, z;
    if (hinge)
        z = u, x = v, y = z.cross(x);
    else
        x = u, y = v, z = x.cross(y);
    const btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    return btTransform(basis, ToBt(anchor));
}
} // namespace

struct NxKitJoint
{
    btTypedConstraint* constraint = nullptr;
    btJointFeedback feedback;
    btRigidBody* bodies[2] = {nullptr, nullptr};
    btVector3 anchors[2];  // in the Bullet bodies' frames
    btVector3 hingeAxis;   // side 0's hinge axis in its Bullet body's frame
    btTransform frames[2]; // each side's joint frame in its Bullet body's frame
    // A D6 joint whose two swings are both limited keeps them inside one elliptical cone of these
    // half-angles (about y, about z), not inside a box of two separate limits.
    bool cone = false;
    // Linear axes and the twist of a D6 joint whose limit is soft (a spring): the constraint leaves
    // them free and NxKitJointPreTick pulls them back into the range.
    bool softLinear[3] = {false, false, false};
    bool softTwist = false;

    static void* operator new(size_t size) { return KitAlloc(size); }
    static void operator delete(void* memory) { KitFree(memory); }
};

NxJoint::~NxJoint()
{
    Unbind();
}

namespace
{
const NxJointDesc& Common(const NxJoint& joint, const NxRevoluteJointDesc& r, const NxDistanceJointDesc& d,
                          const NxD6JointDesc& s)
{
    switch (joint.getType())
    {
        case kNxJointRevolute: return r;
        case kNxJointDistance: return d;
        default: return s;
    }
}

bool FiniteDesc(const NxJointDesc& d)
{
    for (int i = 0; i < 2; ++i)
        if (!Finite({d.localAnchor[i].x, d.localAnchor[i].y, d.localAnchor[i].z, d.localAxis[i].x, d.localAxis[i].y,
                     d.localAxis[i].z, d.localNormal[i].x, d.localNormal[i].y, d.localNormal[i].z}))
            return false;
    return !(d.maxForce != d.maxForce) && !(d.maxTorque != d.maxTorque);
}
} // namespace

void NxJoint::Unbind()
{
    if (m_Kit == nullptr)
        return;
    if (m_Kit->constraint != nullptr)
    {
        m_Scene->m_World->world.removeConstraint(m_Kit->constraint);
        delete m_Kit->constraint;
    }
    delete m_Kit;
    m_Kit = nullptr;
}

// The Bullet constraint for the joint's descriptor, in the world.
void NxJoint::Build()
{
    Unbind();
    if (m_State != kNxJointSimulating)
        return;
    const NxJointDesc& desc = Common(*this, m_Revolute, m_Distance, m_D6);
    m_Kit = new NxKitJoint;
    btTransform frames[2];
    btRigidBody* bodies[2];
    // Bullet's hinge turns about its frames' z, its 6-DoF twist about their x.
    const bool hinge = m_Type == kNxJointRevolute;
    for (int i = 0; i < 2; ++i)
    {
        const btTransform side = SideFrame(desc.localAnchor[i], desc.localAxis[i], desc.localNormal[i], hinge);
        NxActor* actor = desc.actor[i];
        if (actor == nullptr)
        {
            bodies[i] = &m_Scene->m_World->fixedBody;
            frames[i] = side;
        }
        else
        {
            bodies[i] = &actor->m_Body->body;
            frames[i] = actor->m_Body->frameInverse * side;
            bodies[i]->activate(true);
        }
        m_Kit->bodies[i] = bodies[i];
        m_Kit->anchors[i] = frames[i].getOrigin();
        m_Kit->frames[i] = frames[i];
    }
    m_Kit->hingeAxis = frames[0].getBasis().getColumn(2);
    btTypedConstraint* constraint = nullptr;
    if (m_Type == kNxJointRevolute)
    {
        auto* hinge = new btHingeConstraint(*bodies[0], *bodies[1], frames[0], frames[1]);
        if ((m_Revolute.flags & kNxRevoluteLimitEnabled) != 0)
            hinge->setLimit(m_Revolute.limit.low.value, m_Revolute.limit.high.value, 0.9f, 0.3f,
                            m_Revolute.limit.low.restitution > 0.0f || m_Revolute.limit.high.restitution > 0.0f ? 1.0f
                                                                                                                : 0.5f);
        if ((m_Revolute.flags & kNxRevoluteMotorEnabled) != 0)
            hinge->enableAngularMotor(true, m_Revolute.motor.velTarget, 0.0f); // the impulse is set per substep
        constraint = hinge;
    }
    else if (m_Type == kNxJointDistance)
    {
        auto* distance = new DistanceConstraint(*bodies[0], *bodies[1], frames[0].getOrigin(), frames[1].getOrigin());
        const bool spring = (m_Distance.flags & kNxDistanceSpringEnabled) != 0;
        distance->minimum = m_Distance.minDistance;
        distance->maximum = m_Distance.maxDistance;
        // With the spring on, the range is kept by the spring instead (NxKitJointPreTick).
        distance->useMinimum = !spring && (m_Distance.flags & kNxDistanceMinEnabled) != 0;
        distance->useMaximum = !spring && (m_Distance.flags & kNxDistanceMaxEnabled) != 0;
        constraint = distance;
    }
    else
    {
        auto* d6 = new btGeneric6DofSpring2Constraint(*bodies[0], *bodies[1], frames[0], frames[1], RO_XYZ);
        const int linear[3] = {m_D6.xMotion, m_D6.yMotion, m_D6.zMotion};
        const NxJointDriveDesc* linearDrives[3] = {&m_D6.xDrive, &m_D6.yDrive, &m_D6.zDrive};
        const float positions[3] = {m_D6.drivePosition.x, m_D6.drivePosition.y, m_D6.drivePosition.z};
        const float velocities[3] = {m_D6.driveLinearVelocity.x, m_D6.driveLinearVelocity.y,
                                     m_D6.driveLinearVelocity.z};
        for (int i = 0; i < 3; ++i)
        {
            const float v = m_D6.linearLimit.value;
            m_Kit->softLinear[i] = linear[i] == kNxD6MotionLimited && m_D6.linearLimit.spring > 0.0f;
            if (linear[i] == kNxD6MotionLocked)
                d6->setLimit(i, 0.0f, 0.0f);
            else if (linear[i] == kNxD6MotionLimited && !m_Kit->softLinear[i])
                d6->setLimit(i, -v, v);
            else
                d6->setLimit(i, 1.0f, -1.0f);
        }
        const int angular[3] = {m_D6.twistMotion, m_D6.swing1Motion, m_D6.swing2Motion};
        const float lows[3] = {m_D6.twistLimit.low.value, -m_D6.swing1Limit.value, -m_D6.swing2Limit.value};
        const float highs[3] = {m_D6.twistLimit.high.value, m_D6.swing1Limit.value, m_D6.swing2Limit.value};
        const float bounces[3] = {m_D6.twistLimit.low.restitution, m_D6.swing1Limit.restitution,
                                  m_D6.swing2Limit.restitution};
        m_Kit->cone = angular[1] == kNxD6MotionLimited && angular[2] == kNxD6MotionLimited;
        m_Kit->softTwist = angular[0] == kNxD6MotionLimited &&
                           (m_D6.twistLimit.low.spring > 0.0f || m_D6.twistLimit.high.spring > 0.0f);
        const float swingSprings[2] = {m_D6.swing1Limit.spring, m_D6.swing2Limit.spring};
        for (int i = 0; i < 3; ++i)
        {
            // The cone and the soft limits are kept by the kit's own step, not by the constraint.
            const bool keptByKit = (i == 0 && m_Kit->softTwist) || (i > 0 && m_Kit->cone) ||
                                   (i > 0 && angular[i] == kNxD6MotionLimited && swingSprings[i - 1] > 0.0f);
            if (angular[i] == kNxD6MotionLocked)
                d6->setLimit(3 + i, 0.0f, 0.0f);
            else if (angular[i] == kNxD6MotionLimited && !keptByKit)
                d6->setLimit(3 + i, lows[i], highs[i]);
            else
                d6->setLimit(3 + i, 1.0f, -1.0f);
            d6->setBounce(3 + i, bounces[i]);
        }
        // Drives: a position drive is a spring toward its target, a velocity drive a motor.
        // The angular targets are the drive orientation's small-angle turns about the axes.
        const bool slerp = (m_D6.flags & kNxD6SlerpDrive) != 0;
        const NxJointDriveDesc* angularDrives[3] = {slerp ? &m_D6.slerpDrive : &m_D6.twistDrive,
                                                    slerp ? &m_D6.slerpDrive : &m_D6.swingDrive,
                                                    slerp ? &m_D6.slerpDrive : &m_D6.swingDrive};
        const NxQuat& q = m_D6.driveOrientation;
        const float sign = q.w < 0.0f ? -2.0f : 2.0f;
        const float angles[3] = {sign * q.x, sign * q.y, sign * q.z};
        const float spins[3] = {m_D6.driveAngularVelocity.x, m_D6.driveAngularVelocity.y, m_D6.driveAngularVelocity.z};
        for (int i = 0; i < 6; ++i)
        {
            const NxJointDriveDesc& drive = i < 3 ? *linearDrives[i] : *angularDrives[i - 3];
            if ((drive.driveType & kNxD6DrivePosition) != 0 && drive.spring > 0.0f)
            {
                d6->enableSpring(i, true);
                d6->setStiffness(i, drive.spring);
                d6->setDamping(i, drive.damping);
                d6->setEquilibriumPoint(i, i < 3 ? positions[i] : angles[i - 3]);
            }
            if ((drive.driveType & kNxD6DriveVelocity) != 0)
            {
                d6->enableMotor(i, true);
                d6->setTargetVelocity(i, i < 3 ? velocities[i] : spins[i - 3]);
                d6->setMaxMotorForce(i, std::min(drive.forceLimit, 1e30f));
            }
        }
        constraint = d6;
    }
    m_Kit->constraint = constraint;
    constraint->setUserConstraintPtr(this);
    constraint->setJointFeedback(&m_Kit->feedback);
    constraint->enableFeedback(true);
    m_Scene->m_World->world.addConstraint(constraint, (desc.jointFlags & kNxJointCollisionEnabled) == 0);
    m_Scene->m_World->SizeAhead();
}

NxJoint* NxScene::createJoint(const NxJointDesc& desc)
{
    Record("NxScene::createJoint", this, {static_cast<float>(desc.getType())});
    NxActor* a = desc.actor[0];
    NxActor* b = desc.actor[1];
    if ((a == nullptr && b == nullptr) || a == b || (a != nullptr && &a->getScene() != this) ||
        (b != nullptr && &b->getScene() != this) || !FiniteDesc(desc))
        return nullptr;
    // One side at least must move.
    if (!(a != nullptr && a->isDynamic()) && !(b != nullptr && b->isDynamic()))
        return nullptr;
    auto* joint = new NxJoint(*this, desc.getType());
    switch (desc.getType())
    {
        case kNxJointRevolute: joint->m_Revolute = static_cast<const NxRevoluteJointDesc&>(desc); break;
        case kNxJointDistance: joint->m_Distance = static_cast<const NxDistanceJointDesc&>(desc); break;
        default: joint->m_D6 = static_cast<const NxD6JointDesc&>(desc); break;
    }
    joint->userData = desc.userData;
    joint->Build();
    m_Joints.push_back(joint);
    ++m_NbJoints;
    return joint;
}

void NxScene::releaseJoint(NxJoint& joint)
{
    Record("NxScene::releaseJoint", &joint, {});
    auto it = std::find(m_Joints.begin(), m_Joints.end(), &joint);
    if (it == m_Joints.end())
        return Report(kNxErrorInvalidOperation, "releaseJoint: the joint is not in this scene", __LINE__);
    m_Joints.erase(it);
    --m_NbJoints;
    // A break of it not told yet is told no more.
    for (NxKitWorld::JointBreak& broken : m_World->jointBreaks)
        if (broken.joint == &joint)
            broken.joint = nullptr, broken.userData = nullptr, broken.dropped = true;
    delete &joint;
}

void NxJoint::saveToDesc(NxRevoluteJointDesc& desc) const
{
    if (m_Type == kNxJointRevolute)
        desc = m_Revolute, desc.userData = userData;
}
void NxJoint::saveToDesc(NxDistanceJointDesc& desc) const
{
    if (m_Type == kNxJointDistance)
        desc = m_Distance, desc.userData = userData;
}
void NxJoint::saveToDesc(NxD6JointDesc& desc) const
{
    if (m_Type == kNxJointD6)
        desc = m_D6, desc.userData = userData;
}

namespace
{
bool SameActors(const NxJointDesc& a, const NxJointDesc& b)
{
    return a.actor[0] == b.actor[0] && a.actor[1] == b.actor[1];
}
} // namespace

void NxJoint::loadFromDesc(const NxRevoluteJointDesc& desc)
{
    Record("NxJoint::loadFromDesc", this, {static_cast<float>(desc.flags)});
    if (m_Type != kNxJointRevolute || !FiniteDesc(desc) || !SameActors(desc, m_Revolute))
        return;
    m_Revolute = desc;
    userData = desc.userData;
    Build();
}
void NxJoint::loadFromDesc(const NxDistanceJointDesc& desc)
{
    Record("NxJoint::loadFromDesc", this, {static_cast<float>(desc.flags)});
    if (m_Type != kNxJointDistance || !FiniteDesc(desc) || !SameActors(desc, m_Distance))
        return;
    m_Distance = desc;
    userData = desc.userData;
    Build();
}
void NxJoint::loadFromDesc(const NxD6JointDesc& desc)
{
    Record("NxJoint::loadFromDesc", this, {static_cast<float>(desc.flags)});
    if (m_Type != kNxJointD6 || !FiniteDesc(desc) || !SameActors(desc, m_D6))
        return;
    m_D6 = desc;
    userData = desc.userData;
    Build();
}

void NxJoint::setDriveOrientation(const NxQuat& orientation)
{
    Record("NxJoint::setDriveOrientation", this, {orientation.x, orientation.y, orientation.z, orientation.w});
    if (m_Type != kNxJointD6 || !Finite({orientation.x, orientation.y, orientation.z, orientation.w}))
        return;
    m_D6.driveOrientation = orientation;
    Build();
}

namespace
{
// The sign that turns side 1's spin against side 0 about side 0's hinge axis into the motor's
// sense of turning: its target velocity is side 0's spin against side 1.
constexpr float kMotorSense = -1.0f;

// A joint side's frame in the world.
btTransform WorldFrame(const NxKitJoint& kit, int side)
{
    return kit.bodies[side]->getCenterOfMassTransform() * kit.frames[side];
}

bool Moves(const btRigidBody& body)
{
    return body.getInvMass() > 0.0f;
}

// Turns `body` by `rotation` about the world point `pivot` (and moves it by `shift` first): the
// kit's own corrections after a substep (projection, the hard cone).
void MoveBody(btRigidBody& body, const btVector3& shift, const btQuaternion& rotation, const btVector3& pivot)
{
    btTransform pose = body.getCenterOfMassTransform();
    pose.setOrigin(pose.getOrigin() + shift);
    const btVector3 arm = pose.getOrigin() - pivot;
    pose.setOrigin(pivot + quatRotate(rotation, arm));
    pose.setRotation(rotation * pose.getRotation());
    body.setCenterOfMassTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.activate(true);
}

// Side 1's swing out of side 0's frame as angles about side 0's y and z (the turn that takes
// side 0's x onto side 1's x).
void Swing(const btTransform& a, const btTransform& b, float& aboutY, float& aboutZ)
{
    const btVector3 d = a.getBasis().transpose() * b.getBasis().getColumn(0);
    const float r = std::sqrt(d.y() * d.y() + d.z() * d.z());
    if (r < 1e-7f)
    {
        aboutY = aboutZ = 0.0f;
        return;
    }
    const float angle = std::atan2(r, d.x());
    aboutY = angle * (-d.z() / r);
    aboutZ = angle * (d.y() / r);
}

// The part of a D6 joint's swing beyond what its limits allow, as angles about side 0's y and z:
// inside one elliptical cone when both swings are limited (a cone flat on one side when a
// half-angle is 0), each swing on its own otherwise. Only the swings the kit keeps count.
btVector3 SwingExcess(const NxD6JointDesc& d, const NxKitJoint& kit, const btTransform& a, const btTransform& b)
{
    float y, z;
    Swing(a, b, y, z);
    const bool limitedY = d.swing1Motion == kNxD6MotionLimited;
    const bool limitedZ = d.swing2Motion == kNxD6MotionLimited;
    const float spanY = std::max(d.swing1Limit.value, 0.0f);
    const float spanZ = std::max(d.swing2Limit.value, 0.0f);
    float ty = y, tz = z;
    constexpr float kFlat = 1e-4f;
    if (kit.cone && spanY > kFlat && spanZ > kFlat)
    {
        const float f = std::sqrt((y / spanY) * (y / spanY) + (z / spanZ) * (z / spanZ));
        if (f > 1.0f)
            ty = y / f, tz = z / f;
    }
    else
    {
        if (limitedY)
            ty = std::clamp(y, -spanY, spanY);
        if (limitedZ)
            tz = std::clamp(z, -spanZ, spanZ);
    }
    return btVector3(0.0f, y - ty, z - tz);
}

// Side 1's twist about side 0's x.
float Twist(const btTransform& a, const btTransform& b)
{
    const btQuaternion q = a.getRotation().inverse() * b.getRotation();
    float angle = 2.0f * std::atan2(q.x(), q.w());
    if (angle > SIMD_PI)
        angle -= SIMD_2_PI;
    else if (angle < -SIMD_PI)
        angle += SIMD_2_PI;
    return angle;
}

// The soft limits of a D6 joint: past a limit with a spring, a spring and damper pull side 1
// back toward the range instead of a hard stop.
void SoftLimits(const NxD6JointDesc& d, NxKitJoint& kit, float dt)
{
    btRigidBody& a = *kit.bodies[0];
    btRigidBody& b = *kit.bodies[1];
    const btTransform fa = WorldFrame(kit, 0);
    const btTransform fb = WorldFrame(kit, 1);
    const btVector3 pa = fa.getOrigin();
    const btVector3 pb = fb.getOrigin();
    bool pulled = false;
    for (int i = 0; i < 3; ++i)
    {
        if (!kit.softLinear[i])
            continue;
        const btVector3 axis = fa.getBasis().getColumn(i);
        const float offset = (pb - pa).dot(axis);
        const float limit = d.linearLimit.value;
        const float excess = offset > limit ? offset - limit : offset < -limit ? offset + limit : 0.0f;
        if (excess == 0.0f)
            continue;
        const btVector3 ra = pa - a.getCenterOfMassPosition();
        const btVector3 rb = pb - b.getCenterOfMassPosition();
        const float rate = (b.getVelocityInLocalPoint(rb) - a.getVelocityInLocalPoint(ra)).dot(axis);
        const float pull = -d.linearLimit.spring * excess - d.linearLimit.damping * rate;
        b.applyImpulse(axis * (pull * dt), rb);
        a.applyImpulse(axis * (-pull * dt), ra);
        pulled = true;
    }
    const btVector3 spin = b.getAngularVelocity() - a.getAngularVelocity();
    if (kit.softTwist)
    {
        const float twist = Twist(fa, fb);
        const NxJointLimitSoftPairDesc& t = d.twistLimit;
        const NxJointLimitSoftDesc* end = twist > t.high.value ? &t.high : twist < t.low.value ? &t.low : nullptr;
        if (end != nullptr && end->spring > 0.0f)
        {
            const btVector3 axis = fa.getBasis().getColumn(0);
            const float torque = -end->spring * (twist - end->value) - end->damping * spin.dot(axis);
            b.applyTorqueImpulse(axis * (torque * dt));
            a.applyTorqueImpulse(axis * (-torque * dt));
            pulled = true;
        }
    }
    const bool softY = d.swing1Motion == kNxD6MotionLimited && d.swing1Limit.spring > 0.0f;
    const bool softZ = d.swing2Motion == kNxD6MotionLimited && d.swing2Limit.spring > 0.0f;
    if (softY || softZ)
    {
        const btVector3 excess = SwingExcess(d, kit, fa, fb);
        const btVector3 rate = fa.getBasis().transpose() * spin;
        btVector3 torque(0.0f, 0.0f, 0.0f);
        if (softY && excess.y() != 0.0f)
            torque.setY(-d.swing1Limit.spring * excess.y() - d.swing1Limit.damping * rate.y());
        if (softZ && excess.z() != 0.0f)
            torque.setZ(-d.swing2Limit.spring * excess.z() - d.swing2Limit.damping * rate.z());
        if (!torque.isZero())
        {
            const btVector3 world = fa.getBasis() * torque;
            b.applyTorqueImpulse(world * dt);
            a.applyTorqueImpulse(-world * dt);
            pulled = true;
        }
    }
    if (pulled)
    {
        a.activate();
        b.activate();
    }
}

// The hard cone of a D6 joint after a substep: a swing past it is turned back onto it about the
// joint's point, and the part of the turning that carries it further out is stopped (or sent
// back by the limit's restitution).
void HardCone(const NxD6JointDesc& d, NxKitJoint& kit)
{
    if (!kit.cone || d.swing1Limit.spring > 0.0f || d.swing2Limit.spring > 0.0f)
        return;
    btRigidBody& a = *kit.bodies[0];
    btRigidBody& b = *kit.bodies[1];
    const btTransform fa = WorldFrame(kit, 0);
    const btTransform fb = WorldFrame(kit, 1);
    const btVector3 excess = fa.getBasis() * SwingExcess(d, kit, fa, fb);
    const float angle = excess.length();
    if (angle < 1e-6f)
        return;
    const btVector3 axis = excess / angle;
    const float bounce = std::clamp(std::max(d.swing1Limit.restitution, d.swing2Limit.restitution), 0.0f, 1.0f);
    const float outward = (b.getAngularVelocity() - a.getAngularVelocity()).dot(axis);
    if (Moves(b))
    {
        MoveBody(b, btVector3(0, 0, 0), btQuaternion(axis, -angle), fb.getOrigin());
        if (outward > 0.0f)
            b.setAngularVelocity(b.getAngularVelocity() - axis * ((1.0f + bounce) * outward));
    }
    else if (Moves(a))
    {
        MoveBody(a, btVector3(0, 0, 0), btQuaternion(axis, angle), fa.getOrigin());
        if (outward > 0.0f)
            a.setAngularVelocity(a.getAngularVelocity() + axis * ((1.0f + bounce) * outward));
    }
}

// Projection after a substep: a joint whose sides drifted apart by more than its projection
// distance (or turned out of line by more than its projection angle) has the moving side put
// back where the joint holds it. Only the locked motions are projected.
// `six` is the D6 joint's descriptor (none for a hinge).
void Project(const NxD6JointDesc* six, const NxKitJoint& kit, int mode, float distance, float angle)
{
    if (mode == 0)
        return;
    btRigidBody& a = *kit.bodies[0];
    btRigidBody& b = *kit.bodies[1];
    const bool moveB = Moves(b);
    if (!moveB && !Moves(a))
        return;
    btTransform fa = WorldFrame(kit, 0);
    btTransform fb = WorldFrame(kit, 1);
    const bool d6 = six != nullptr;
    const int linear[3] = {six ? six->xMotion : kNxD6MotionLocked, six ? six->yMotion : kNxD6MotionLocked,
                           six ? six->zMotion : kNxD6MotionLocked};
    btVector3 error(0, 0, 0);
    for (int i = 0; i < 3; ++i)
        if (linear[i] == kNxD6MotionLocked)
        {
            const btVector3 axis = fa.getBasis().getColumn(i);
            error += axis * (fb.getOrigin() - fa.getOrigin()).dot(axis);
        }
    if (error.length() > distance)
    {
        btRigidBody& moved = moveB ? b : a;
        const btVector3 shift = moveB ? -error : error;
        MoveBody(moved, shift, btQuaternion::getIdentity(), btVector3(0, 0, 0));
        // The drift's speed goes with it.
        const btVector3 n = error.normalized();
        const float apart = (b.getLinearVelocity() - a.getLinearVelocity()).dot(n);
        if (moveB)
            b.setLinearVelocity(b.getLinearVelocity() - n * apart);
        else
            a.setLinearVelocity(a.getLinearVelocity() + n * apart);
        fa = WorldFrame(kit, 0);
        fb = WorldFrame(kit, 1);
    }
    // The turn that lines side 1 up with side 0: a hinge's axes, or every axis of a D6 joint
    // whose three turns are locked.
    btQuaternion turn = btQuaternion::getIdentity();
    if (!d6)
        turn = shortestArcQuat(fb.getBasis().getColumn(2), fa.getBasis().getColumn(2));
    else if (six->twistMotion == kNxD6MotionLocked && six->swing1Motion == kNxD6MotionLocked &&
             six->swing2Motion == kNxD6MotionLocked)
        turn = fa.getRotation() * fb.getRotation().inverse();
    else
        return;
    if (turn.w() < 0.0f)
        turn = -turn;
    if (turn.getAngle() <= angle)
        return;
    if (moveB)
        MoveBody(b, btVector3(0, 0, 0), turn, fb.getOrigin());
    else
        MoveBody(a, btVector3(0, 0, 0), turn.inverse(), fa.getOrigin());
}
} // namespace

// Before each substep: the hinge motors' impulse for the substep, the hinge springs' torques and
// the distance springs' pulls.
void NxKitJointPreTick(NxScene& scene, float dt)
{
    for (NxJoint* joint : scene.m_Joints)
    {
        NxKitJoint* kit = joint->m_Kit;
        if (kit == nullptr || joint->m_State != kNxJointSimulating)
            continue;
        btRigidBody& a = *kit->bodies[0];
        btRigidBody& b = *kit->bodies[1];
        if (joint->m_Type == kNxJointRevolute)
        {
            auto* hinge = static_cast<btHingeConstraint*>(kit->constraint);
            const NxRevoluteJointDesc& d = joint->m_Revolute;
            if ((d.flags & kNxRevoluteMotorEnabled) != 0)
            {
                // A free-spinning motor only drives: a hinge already turning at least as fast as the
                // target in its direction is left to turn, not braked.
                const btVector3 axis = a.getCenterOfMassTransform().getBasis() * kit->hingeAxis;
                const float turning = kMotorSense * (b.getAngularVelocity() - a.getAngularVelocity()).dot(axis);
                const bool coasting = d.motor.freeSpin && d.motor.velTarget * turning >= 0.0f &&
                                      std::fabs(turning) >= std::fabs(d.motor.velTarget);
                hinge->setMaxMotorImpulse(coasting ? 0.0f : d.motor.maxForce * dt);
            }
            if ((d.flags & kNxRevoluteSpringEnabled) == 0 || (d.spring.spring == 0.0f && d.spring.damper == 0.0f))
                continue;
            const btVector3 axis = a.getCenterOfMassTransform().getBasis() * kit->hingeAxis;
            const float angle = hinge->getHingeAngle();
            const float spin = (b.getAngularVelocity() - a.getAngularVelocity()).dot(axis);
            const float torque = -d.spring.spring * (angle - d.spring.targetValue) - d.spring.damper * spin;
            b.applyTorqueImpulse(axis * (torque * dt));
            a.applyTorqueImpulse(axis * (-torque * dt));
            a.activate();
            b.activate();
        }
        else if (joint->m_Type == kNxJointD6)
            SoftLimits(joint->m_D6, *kit, dt);
        else if (joint->m_Type == kNxJointDistance)
        {
            const NxDistanceJointDesc& d = joint->m_Distance;
            if ((d.flags & kNxDistanceSpringEnabled) == 0)
                continue;
            btVector3 pa, pb, n;
            float distance;
            static_cast<DistanceConstraint*>(kit->constraint)->Measure(pa, pb, n, distance);
            float stretch = 0.0f;
            if ((d.flags & kNxDistanceMaxEnabled) != 0 && distance > d.maxDistance)
                stretch = distance - d.maxDistance;
            else if ((d.flags & kNxDistanceMinEnabled) != 0 && distance < d.minDistance)
                stretch = distance - d.minDistance;
            if (stretch == 0.0f)
                continue;
            const btVector3 ra = pa - a.getCenterOfMassPosition();
            const btVector3 rb = pb - b.getCenterOfMassPosition();
            const float rate = (b.getVelocityInLocalPoint(rb) - a.getVelocityInLocalPoint(ra)).dot(n);
            const float pull = -d.spring.spring * stretch - d.spring.damper * rate;
            b.applyImpulse(n * (pull * dt), rb);
            a.applyImpulse(n * (-pull * dt), ra);
            a.activate();
            b.activate();
        }
    }
}

// After each substep: the joints whose force or torque passed its maximum break.
void NxKitJointTick(NxScene& scene, float dt)
{
    for (NxJoint* joint : scene.m_Joints)
    {
        NxKitJoint* kit = joint->m_Kit;
        if (kit == nullptr || joint->m_State != kNxJointSimulating || dt <= 0.0f)
            continue;
        if (joint->m_Type == kNxJointD6)
        {
            HardCone(joint->m_D6, *kit);
            Project(&joint->m_D6, *kit, joint->m_D6.projectionMode, joint->m_D6.projectionDistance,
                    joint->m_D6.projectionAngle);
        }
        else if (joint->m_Type == kNxJointRevolute)
            Project(nullptr, *kit, joint->m_Revolute.projectionMode, joint->m_Revolute.projectionDistance,
                    joint->m_Revolute.projectionAngle);
        const NxJointDesc& desc = Common(*joint, joint->m_Revolute, joint->m_Distance, joint->m_D6);
        if (desc.maxForce >= 3.402823466e+38f && desc.maxTorque >= 3.402823466e+38f)
            continue;
        const btVector3 force = kit->feedback.m_appliedForceBodyA;
        // The torque about the joint's anchor, not about the body's centre.
        const btRigidBody& a = *kit->bodies[0];
        const btVector3 arm = a.getCenterOfMassTransform().getBasis() * kit->anchors[0];
        const btVector3 torque = kit->feedback.m_appliedTorqueBodyA - arm.cross(force);
        const float f = force.length();
        const float t = torque.length();
        if (f <= desc.maxForce && t <= desc.maxTorque)
            continue;
        joint->m_State = kNxJointBroken;
        const float impulse = (f > desc.maxForce ? f : t) * dt;
        joint->Unbind();
        scene.m_World->jointBreaks.push_back(NxKitWorld::JointBreak{impulse, joint->userData, joint, false});
    }
}
