/*
 * Owns the single Box2D world and runs it for the game's 2D physics. Player loop hooks drive it:
 * FixedUpdate steps the world, copies the awake bodies' poses to their transforms and then reports
 * collisions, while DynamicUpdate moves interpolating bodies between steps. The casts and point
 * queries gather colliders through Box2D callbacks, filter them by trigger setting, layer and
 * depth (world z), and sort what they find. Everything hangs off one global state, which
 * InitializePhysics2DManager must create before the manager is used and CleanupPhysics2DManager
 * tears down.
 */
#include "Runtime/Physics2D/Physics2DManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include <box2d/box2d.h>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Graphics/Transform/TransformPath.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Modules/ModuleRegistration.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Colliders2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Utilities/dynamic_array.h"

namespace
{
// The world keeps raw pointers to `listener` and `filter`, so this state has to outlive the world.
// The state owns the manager and the world, and the ground body belongs to the world.
struct Physics2DState
{
    Physics2DManager* manager = nullptr;
    b2World* world = nullptr;
    b2Body* groundBody = nullptr;
    CollisionListener2D listener;
    ContactFilter2D filter;
};

Physics2DState* gState = nullptr;

// Stands in for an infinite cast distance, since Box2D needs a finite end point.
constexpr float kUnboundedRayLength = 100000.0f;
constexpr float kMaxDepth = 3.4028235e38f;
// Compared with squared lengths: a segment shorter than about 1.2e-7 units counts as a point.
constexpr float kMinCastLengthSquared = 1.4210855e-14f;

// Needs `gState` to be set already, because the world is pointed at the listener and filter inside
// it. The ground body is made from a default definition, which in Box2D means a static body at the
// origin.
void CreateWorld(const Vector2f& gravity)
{
    gState->world = new b2World(b2Vec2(gravity.x, gravity.y));
    gState->world->SetContactListener(&gState->listener);
    gState->world->SetContactFilter(&gState->filter);
    b2BodyDef ground;
    gState->groundBody = gState->world->CreateBody(&ground);
}

// Does nothing when there is no world, so a second call is harmless. Clearing the pointers makes
// the accessors return null until CreateWorld runs again.
void DestroyWorld()
{
    if (gState->world == nullptr)
        return;
    gState->world->DestroyBody(gState->groundBody);
    delete gState->world;
    gState->world = nullptr;
    gState->groundBody = nullptr;
}

// A plain function, because the player loop stores a function pointer. It may be called while no
// manager exists or the world is not playing, and then does nothing.
void Physics2DFixedUpdateHook()
{
    if (IsWorldPlaying() && gState != nullptr && gState->manager != nullptr)
        gState->manager->FixedUpdate();
}

void Physics2DUpdateHook()
{
    if (IsWorldPlaying() && gState != nullptr && gState->manager != nullptr)
        gState->manager->DynamicUpdate();
}

ScriptingObject* ConvertCollision2DForScripts(void* collision)
{
    return ConvertCollision2DToScripting(static_cast<Collision2D*>(collision));
}

bool Finite(float v)
{
    return std::isfinite(v);
}

// The transform's rotation turned about the world z axis so that its z angle becomes `angle`;
// any tilt about x and y stays.
Quaternionf WithZAngle(const Quaternionf& rotation, float angle)
{
    // Multiplying from the left turns about the world axis, not the object's own. With a z angle
    // of 0.5 and a target of 0.75 the turn is 0.25 radians. Whole turns in a Box2D angle, which is
    // not wrapped, do no harm: they give the same orientation.
    return AxisAngleToQuaternion(Vector3f(0.0f, 0.0f, 1.0f), angle - ZAngle(rotation)) * rotation;
}

// Sets the transform and records the same pose in `current`. `writingTransform` is up only during
// the write, so whatever runs as a result of it can tell the change came from here. `stepped` is
// left alone, which FixedUpdate and DynamicUpdate rely on.
void WritePose(RigidbodyMovementState2D& state, Transform& transform, const Vector3f& position,
               const Quaternionf& rotation)
{
    state.writingTransform = true;
    transform.SetPositionAndRotationSafe(position, rotation);
    state.current.position = position;
    state.current.rotation = rotation;
    state.writingTransform = false;
}

// Makes the range finite and ascending, as Candidate's test needs: 5 to -2 becomes -2 to 5.
// GetRayIntersectionAll depends on the swap for rays that run towards negative z.
void NormalizeDepths(float& minDepth, float& maxDepth)
{
    if (minDepth == -std::numeric_limits<float>::infinity())
        minDepth = -kMaxDepth;
    if (maxDepth == std::numeric_limits<float>::infinity())
        maxDepth = kMaxDepth;
    if (!(minDepth < maxDepth))
        std::swap(minDepth, maxDepth);
}

float ColliderDepth(const Collider2D& collider)
{
    return collider.GetGameObject().GetTransformPtr()->GetPosition().z;
}

// A candidate of a query: a fixture with a collider on a game object in the mask and the range.
Collider2D* Candidate(b2Fixture* fixture, int layerMask, float minDepth, float maxDepth)
{
    const Physics2DSettings* settings = GetPhysics2DSettings();
    // Sensors are the trigger fixtures. Without a settings object they count as hits.
    if (fixture->IsSensor() && settings != nullptr && !settings->GetRaycastsHitTriggers())
        return nullptr;
    auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    if (collider == nullptr || collider->GetGameObjectPtr() == nullptr)
        return nullptr;
    // Bit n of the mask stands for layer n: a collider on layer 3 passes when the mask contains 8.
    if ((layerMask & (1 << collider->GetGameObject().GetLayer())) == 0)
        return nullptr;
    const float z = ColliderDepth(*collider);
    // Both ends are inclusive, and written this way a NaN bound or depth rejects the collider.
    if (!(minDepth <= z && z <= maxDepth))
        return nullptr;
    return collider;
}

class OverlapPointQuery2D final : public b2QueryCallback
{
public:
    OverlapPointQuery2D(int layerMask, const Vector2f& point, float minDepth, float maxDepth,
                        std::vector<Collider2D*>& out)
        : m_LayerMask(layerMask), m_Point(point), m_MinDepth(minDepth), m_MaxDepth(maxDepth), m_Out(out)
    {
    }
    bool ReportFixture(b2Fixture* fixture) override
    {
        Collider2D* collider = Candidate(fixture, m_LayerMask, m_MinDepth, m_MaxDepth);
        // A collider may own several fixtures but is listed once. Returning true keeps the Box2D
        // query going; false would end it at the first fixture.
        if (collider == nullptr || std::find(m_Out.begin(), m_Out.end(), collider) != m_Out.end())
            return true;
        // The tree query only compares bounding boxes, which Box2D enlarges by a margin, so the
        // exact shape has to be tested as well.
        if (fixture->TestPoint(b2Vec2(m_Point.x, m_Point.y)))
            m_Out.push_back(collider);
        return true;
    }
    void Run()
    {
        // Unlike the ray query, this one replaces the contents of the caller's vector.
        m_Out.clear();
        b2AABB box;
        box.lowerBound = box.upperBound = b2Vec2(m_Point.x, m_Point.y);
        gState->world->QueryAABB(this, box);
        // Orders by ascending z. Colliders at equal depth stay in the order the tree reported
        // them.
        std::stable_sort(m_Out.begin(), m_Out.end(),
                         [](Collider2D* a, Collider2D* b) { return ColliderDepth(*a) < ColliderDepth(*b); });
    }

private:
    int m_LayerMask;
    Vector2f m_Point;
    float m_MinDepth;
    float m_MaxDepth;
    std::vector<Collider2D*>& m_Out;
};

class Raycast2DQuery final : public b2RayCastCallback
{
public:
    Raycast2DQuery(int layerMask, float minDepth, float maxDepth, const Vector2f& start, const Vector2f& end,
                   std::vector<RaycastHit2D>& out)
        : m_LayerMask(layerMask), m_MinDepth(minDepth), m_MaxDepth(maxDepth), m_Start(start), m_End(end), m_Out(out)
    {
    }

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override
    {
        Collider2D* collider = Candidate(fixture, m_LayerMask, m_MinDepth, m_MaxDepth);
        // To Box2D, -1 means ignore this fixture and go on, and 1 means go on without shortening
        // the ray. Returning `fraction` would clip the ray there and lose the colliders behind.
        if (collider == nullptr)
            return -1.0f;
        const Vector2f p(point.x, point.y);
        const float distance = fraction > 0.0f ? Magnitude(p - m_Start) : 0.0f;
        for (size_t i = m_First; i < m_Out.size(); ++i)
        {
            if (m_Out[i].collider != collider)
                continue;
            // Box2D reports fixtures in no useful order, so the nearest hit per collider is kept:
            // fixtures met at 0.6 and then 0.3 leave one entry at 0.3. A collider already entered
            // as containing the start has fraction 0 and is not replaced.
            if (m_Out[i].fraction > fraction)
                m_Out[i] = RaycastHit2D{p, p, Vector2f(normal.x, normal.y), distance, fraction, collider};
            return 1.0f;
        }
        m_Out.push_back(RaycastHit2D{p, p, Vector2f(normal.x, normal.y), distance, fraction, collider});
        return 1.0f;
    }

    int RunQuery()
    {
        // Hits are appended. `m_First` confines the duplicate search, the sort and the returned
        // count to this query, so entries the caller already had stay untouched.
        m_First = m_Out.size();
        const Physics2DSettings* settings = GetPhysics2DSettings();
        const Vector2f delta = m_End - m_Start;
        const float lengthSquared = SqrMagnitude(delta);
        if (settings == nullptr || settings->GetRaycastsStartInColliders())
        {
            std::vector<Collider2D*> inside;
            OverlapPointQuery2D(m_LayerMask, m_Start, m_MinDepth, m_MaxDepth, inside).Run();
            // A start inside a collider has no surface normal, so the direction back along the ray
            // is used, or zero when the ray has no length.
            const Vector2f back = lengthSquared > kMinCastLengthSquared ? Normalize(m_Start - m_End) : Vector2f(0, 0);
            for (Collider2D* collider : inside)
                m_Out.push_back(RaycastHit2D{m_Start, m_Start, back, 0.0f, 0.0f, collider});
        }
        // Box2D asserts on a ray of zero length. For such a ray only the colliders around the
        // start, if gathered above, are returned.
        if (lengthSquared > kMinCastLengthSquared)
        {
            gState->world->RayCast(this, b2Vec2(m_Start.x, m_Start.y), b2Vec2(m_End.x, m_End.y));
            // The start colliders all have fraction 0, so they come first, and the stable sort
            // keeps their depth order.
            std::stable_sort(m_Out.begin() + static_cast<std::ptrdiff_t>(m_First), m_Out.end(),
                             [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
        }
        return static_cast<int>(m_Out.size() - m_First);
    }

private:
    int m_LayerMask;
    float m_MinDepth;
    float m_MaxDepth;
    Vector2f m_Start;
    Vector2f m_End;
    std::vector<RaycastHit2D>& m_Out;
    size_t m_First = 0;
};
} // namespace

// The hash depends on order: with element hashes 2 and 5 it is 62 ^ 5 = 59, swapped it is 155 ^ 2
// = 153. The map is therefore accessed with keys from OrderedColliderPair.
size_t Physics2DManager::PairHash::operator()(const ColliderPair& pair) const
{
    return std::hash<const void*>()(pair.first) * 31u ^ std::hash<const void*>()(pair.second);
}

// The list of collider classes is taken once, here, so those classes must be registered before the
// manager is constructed. SetTransformMessageEnabled does not reach a class registered later.
Physics2DManager::Physics2DManager()
{
    Object::FindAllDerivedClasses(ClassID(Collider2D), &m_ColliderClasses, false);
}

// Unlinks the nodes, which live inside the rigid bodies, before the list heads they point to go
// away.
Physics2DManager::~Physics2DManager()
{
    for (ListT<Rigidbody2D>& list : m_DepthLists)
        list.clear();
    m_InterpolationList.clear();
}

// Files the body by its transform's depth in the hierarchy. FixedUpdate walks the lists from
// shallow to deep, so a parent is written before its children; the other way round, moving the
// parent would drag a child off the pose just written. Unlinking first lets a listed body be filed
// again at a new depth. Depths past the end share the last list, but the returned depth is not
// clamped.
int Physics2DManager::AddRigidbodyUpdates(Rigidbody2D* body)
{
    const int depth = GetTransformDepth(*body->GetGameObject().GetTransformPtr());
    ListNode<Rigidbody2D>& node = body->GetDepthNode();
    node.RemoveFromList();
    const int index = std::min(depth, kDepthLists - 1);
    // Bounds the walk in FixedUpdate: a body at depth 2 raises it to at least 3. It does not drop
    // when bodies leave, which only costs a look at empty lists.
    m_DepthListsUsed = std::max(m_DepthListsUsed, index + 1);
    ListT<Rigidbody2D>& list = m_DepthLists[index];
    node.InsertBefore(*list.begin());
    m_RebuildInterpolationList = true;
    return depth;
}

// Both nodes must go, since the lists hold them by pointer. The rebuild itself waits for the next
// FixedUpdate.
void Physics2DManager::RemoveRigidbodyUpdates(Rigidbody2D* body)
{
    body->GetDepthNode().RemoveFromList();
    body->GetMovementState().node.RemoveFromList();
    m_RebuildInterpolationList = true;
}

// Switches the message for whole classes, not single objects, so each switch-off must be paired
// with a switch-on or colliders stop hearing about moved transforms.
void Physics2DManager::SetTransformMessageEnabled(bool enabled)
{
    MessageHandler& handler = GameObject::GetMessageHandler();
    for (int classID : m_ColliderClasses)
        handler.SetMessageEnabled(classID, kTransformChanged.messageID, enabled);
    m_TransformMessageEnabled = enabled;
}

bool Physics2DManager::GetIgnoreCollision(Collider2D* a, Collider2D* b) const
{
    if (a == nullptr || b == nullptr || a == b)
        return false;
    return m_IgnoredPairs.count(OrderedColliderPair(a, b)) != 0;
}

void Physics2DManager::SetIgnoreCollision(Collider2D* a, Collider2D* b, bool ignore)
{
    if (a == nullptr || b == nullptr || a == b)
        return;
    if (ignore)
        m_IgnoredPairs[OrderedColliderPair(a, b)] = 1;
    else
        m_IgnoredPairs.erase(OrderedColliderPair(a, b));
}

// The collider can be either half of a key, so the whole map is walked. A pair left behind would
// hold a dangling pointer and could match a new collider at the same address.
void Physics2DManager::DestroyColliderIgnoreCollisions(Collider2D* collider)
{
    for (auto it = m_IgnoredPairs.begin(); it != m_IgnoredPairs.end();)
        it = it->first.first == collider || it->first.second == collider ? m_IgnoredPairs.erase(it) : std::next(it);
}

void Physics2DManager::SetColliderCollisions(Collider2D* collider, int mode)
{
    gState->listener.SetColliderCollisions(collider, static_cast<Collision2D::ContactMode>(mode));
}

void Physics2DManager::DestroyColliderCollisions(Collider2D* collider)
{
    gState->listener.DestroyColliderCollisions(collider);
}

void Physics2DManager::DestroyRigidbodyCollisions(Rigidbody2D* body)
{
    gState->listener.DestroyRigidbodyCollisions(body);
}

void Physics2DManager::FixedUpdate()
{
    b2World* world = gState->world;
    // Runs before the step, while the bodies still have their old poses. Clearing
    // `interpolationValid` makes DynamicUpdate skip a body whose interpolation was switched off
    // but which is still listed.
    for (ListNode<RigidbodyMovementState2D>* n = m_InterpolationList.begin(); n != m_InterpolationList.end();
         n = n->GetNext())
    {
        RigidbodyMovementState2D& state = *n->GetData();
        if (!state.rigidbody->GetSimulated())
            continue;
        if (state.rigidbody->GetInterpolation() != kNoInterpolation2D)
            state.SetInterpolationState();
        else
            state.interpolationValid = false;
    }

    const Physics2DSettings* settings = GetPhysics2DSettings();
    const int velocityIterations = settings != nullptr ? settings->GetVelocityIterations() : 8;
    const int positionIterations = settings != nullptr ? settings->GetPositionIterations() : 3;
    world->Step(GetTimeManager().GetFixedDeltaTime(), velocityIterations, positionIterations);

    // Without bodies nothing is written back, and the transform messages stay as they are
    // (enabled) rather than being switched off and on again at every step.
    ListT<Rigidbody2D>* const begin = std::begin(m_DepthLists);
    ListT<Rigidbody2D>* const end = begin + m_DepthListsUsed;
    const bool writes = !std::all_of(begin, end, [](const ListT<Rigidbody2D>& list) { return list.empty(); });
    // The poses written below come from the bodies themselves, so the colliders need not react to
    // them.
    if (writes)
        SetTransformMessageEnabled(false);
    // The list is refilled during the walk below, so it takes on the same parent-first order. A
    // body added since the last step joins it only now, after this step.
    const bool rebuild = m_RebuildInterpolationList;
    if (rebuild)
        m_InterpolationList.clear();
    for (ListT<Rigidbody2D>* list = begin; list != end; ++list)
    {
        for (ListNode<Rigidbody2D>* n = list->begin(); n != list->end(); n = n->GetNext())
        {
            Rigidbody2D& rigidbody = *n->GetData();
            if (!rigidbody.GetSimulated())
                continue;
            RigidbodyMovementState2D& state = rigidbody.GetMovementState();
            state.ResetAngularMoveState();
            // Listing comes before the sleep test, so a body asleep during the rebuild is still on
            // the list once it wakes.
            if (rebuild && rigidbody.GetInterpolation() != kNoInterpolation2D)
                m_InterpolationList.push_back(state.node);
            b2Body* body = rigidbody.GetBody();
            if (!body->IsAwake())
                continue;
            b2Vec2 p = body->GetPosition();
            float angle = body->GetAngle();
            // A body whose state has become NaN or infinite is corrected and read again before its
            // pose reaches the transform.
            if (!Finite(p.x) || !Finite(p.y) || !Finite(angle))
            {
                rigidbody.CorrectBodyState();
                p = body->GetPosition();
                angle = body->GetAngle();
            }
            Transform& transform = *rigidbody.GetGameObject().GetTransformPtr();
            // Box2D knows nothing of z, so the transform keeps its own.
            const Vector3f position(p.x, p.y, transform.GetPosition().z);
            const Quaternionf rotation = WithZAngle(transform.GetRotation(), angle);
            WritePose(state, transform, position, rotation);
            // Keeps the simulated pose apart, since DynamicUpdate overwrites `current` with
            // in-between poses and blends towards this one.
            state.stepped = state.current;
        }
    }
    m_RebuildInterpolationList = false;
    if (writes)
        SetTransformMessageEnabled(true);

    // Reporting waits until the poses are written and the transform messages are back on.
    // Immediate destruction is held off so that a handler cannot free an object the listener is
    // still working through; the former value is restored, as it may already have been on.
    const bool wasDisabled = GetDisableImmediateDestruction();
    SetDisableImmediateDestruction(true);
    gState->listener.ReportCollisions();
    SetDisableImmediateDestruction(wasDisabled);
}

void Physics2DManager::DynamicUpdate()
{
    if (m_InterpolationList.empty())
        return;
    MessageHandler& handler = GameObject::GetMessageHandler();
    SetTransformMessageEnabled(false);
    // Interpolated poses are for display, so the rigid bodies' own message is switched off too,
    // which FixedUpdate does not do.
    handler.SetMessageEnabled(ClassID(Rigidbody2D), kTransformChanged.messageID, false);

    const TimeManager& time = GetTimeManager();
    const float elapsed = static_cast<float>(time.GetCurTime()) - static_cast<float>(time.GetFixedTime());
    const float step = time.GetFixedDeltaTime();
    // How far the frame is past the last step: 0.005 s into a 0.02 s step gives 0.25. The cap of 1
    // keeps interpolation from running past the stepped pose; extrapolation uses the uncapped
    // `elapsed`.
    const float ratio = std::min(elapsed / step, 1.0f);
    for (ListNode<RigidbodyMovementState2D>* n = m_InterpolationList.begin(); n != m_InterpolationList.end();
         n = n->GetNext())
    {
        RigidbodyMovementState2D& state = *n->GetData();
        Rigidbody2D& rigidbody = *state.rigidbody;
        if (!rigidbody.GetSimulated() || rigidbody.GetInterpolation() == kNoInterpolation2D ||
            !state.interpolationValid || !rigidbody.GetBody()->IsAwake())
            continue;
        b2Body* body = rigidbody.GetBody();
        Vector3f position;
        Quaternionf rotation;
        if (rigidbody.GetInterpolation() == kExtrapolate2D)
        {
            const b2Vec2 v = body->GetLinearVelocity();
            // Starts from the stepped pose every frame, so errors do not add up. At 4 units per
            // second, 0.005 s adds 0.02 units.
            position = state.stepped.position + Vector3f(v.x * elapsed, v.y * elapsed, 0.0f);
            const float w = body->GetAngularVelocity();
            rotation = std::fabs(w) > 1e-5f
                           ? AxisAngleToQuaternion(Vector3f(0.0f, 0.0f, 1.0f), w * elapsed) * state.stepped.rotation
                           : state.stepped.rotation;
        }
        else
        {
            // A negative elapsed time counts as 0. With t = 0.25 the result is a quarter stepped
            // pose and three quarters previous pose, so what is shown trails the simulation.
            const float t = std::max(ratio, 0.0f);
            position = state.stepped.position * t + state.previous.position * (1.0f - t);
            rotation = Slerp(state.previous.rotation, state.stepped.rotation, t);
        }
        WritePose(state, *rigidbody.GetGameObject().GetTransformPtr(), position, rotation);
    }
    handler.SetMessageEnabled(ClassID(Rigidbody2D), kTransformChanged.messageID, true);
    SetTransformMessageEnabled(true);
}

// Collects every hit first and copies the nearest ones, because Box2D does not report them by
// distance. `results` needs room for `maxResults` entries; the return value says how many were
// written.
int Physics2DManager::Raycast(const Vector2f& origin, const Vector2f& direction, float distance, int layerMask,
                              float minDepth, float maxDepth, RaycastHit2D* results, int maxResults)
{
    if (maxResults <= 0)
        return 0;
    std::vector<RaycastHit2D> hits;
    RaycastAll(origin, direction, distance, layerMask, minDepth, maxDepth, &hits);
    const int count = std::min(maxResults, static_cast<int>(hits.size()));
    std::copy_n(hits.begin(), count, results);
    return count;
}

int Physics2DManager::RaycastAll(const Vector2f& origin, const Vector2f& direction, float distance, int layerMask,
                                 float minDepth, float maxDepth, std::vector<RaycastHit2D>* results)
{
    NormalizeDepths(minDepth, maxDepth);
    const float length = SqrMagnitude(direction);
    // A zero direction stays zero, so the cast shrinks to the start point instead of dividing by
    // zero.
    const Vector2f unit = length > 0.0f ? direction / std::sqrt(length) : Vector2f(0.0f, 0.0f);
    const bool unbounded = distance == std::numeric_limits<float>::infinity();
    const float rayLength = unbounded ? kUnboundedRayLength : distance;
    Vector2f end = origin + unit * rayLength;
    const float span = Magnitude(end - origin);
    // A huge finite distance overflows when squared in Magnitude, for example 1e30, and the ray is
    // cut to the unbounded length.
    if (!Finite(span))
        end = origin + unit * kUnboundedRayLength;
    const size_t first = results->size();
    const int count = Raycast2DQuery(layerMask, minDepth, maxDepth, origin, end, *results).RunQuery();
    // There is no real length to be a fraction of, so the fraction becomes a distance: 0.0002
    // turns into 20. Only the hits added by this call are scaled.
    if (unbounded)
        for (size_t i = first; i < results->size(); ++i)
            (*results)[i].fraction *= kUnboundedRayLength;
    return count;
}

int Physics2DManager::LinecastAll(const Vector2f& start, const Vector2f& end, int layerMask, float minDepth,
                                  float maxDepth, std::vector<RaycastHit2D>* results)
{
    NormalizeDepths(minDepth, maxDepth);
    return Raycast2DQuery(layerMask, minDepth, maxDepth, start, end, *results).RunQuery();
}

int Physics2DManager::GetRayIntersection(const Vector3f& origin, const Vector3f& direction, float distance,
                                         int layerMask, RaycastHit2D* results, int maxResults)
{
    if (maxResults <= 0)
        return 0;
    std::vector<RaycastHit2D> hits;
    GetRayIntersectionAll(origin, direction, distance, layerMask, &hits);
    const int count = std::min(maxResults, static_cast<int>(hits.size()));
    std::copy_n(hits.begin(), count, results);
    return count;
}

// Colliders are flat shapes at their own z, so the 3D ray is first cast as its xy shadow to find
// candidates. Each one is then tested where the ray crosses its plane. Unlike RaycastAll, this
// clears `results`.
int Physics2DManager::GetRayIntersectionAll(const Vector3f& origin, const Vector3f& direction, float distance,
                                            int layerMask, std::vector<RaycastHit2D>* results)
{
    results->clear();
    const float length = Magnitude(direction);
    const Vector3f unit = length > 0.0f ? direction / length : Vector3f(0.0f, 0.0f, 0.0f);
    const bool unbounded = distance == std::numeric_limits<float>::infinity();
    const float rayLength = unbounded ? kUnboundedRayLength : distance;
    // For a distance of 0 this is infinite but unused, since the end then equals the origin and
    // the function returns below.
    const float scale = unbounded ? 1.0f : 1.0f / distance;
    const Vector3f end = origin + unit * rayLength;
    // A ray that stays at one z crosses no collider plane at a single point.
    if (std::fabs(origin.z - end.z) < 1e-6f)
        return 0;
    std::vector<RaycastHit2D> hits;
    LinecastAll(Vector2f(origin.x, origin.y), Vector2f(end.x, end.y), layerMask, origin.z, end.z, &hits);
    const bool towardsPositiveZ = end.z > origin.z;
    // Replaces the order along the shadow with the order in which the ray reaches the planes.
    // Colliders in one plane keep their linecast order.
    std::stable_sort(hits.begin(), hits.end(), [towardsPositiveZ](const RaycastHit2D& a, const RaycastHit2D& b) {
        const float za = ColliderDepth(*a.collider), zb = ColliderDepth(*b.collider);
        return towardsPositiveZ ? za < zb : za > zb;
    });
    const Ray ray(origin, unit);
    for (RaycastHit2D hit : hits)
    {
        const float depth = ColliderDepth(*hit.collider);
        float along = 0.0f;
        // The plane is z = `depth`. A ray from z -10 straight towards positive z meets a collider
        // at z 0 at `along` 10; with distance 20 its fraction is 0.5.
        if (!IntersectRayPlane(ray, Plane(Vector3f(0.0f, 0.0f, 1.0f), -depth), &along))
            continue;
        const Vector3f p = origin + unit * along;
        const Vector2f onPlane(p.x, p.y);
        // The shadow may cross a collider that the ray passes beside at this depth, so the
        // crossing point itself must lie in the shape.
        if (!hit.collider->OverlapPoint(onPlane))
            continue;
        hit.point = onPlane;
        hit.fraction = along * scale;
        // The distance of a ray-intersection hit is the distance along the 3D ray.
        hit.distance = along;
        results->push_back(hit);
    }
    return static_cast<int>(results->size());
}

int Physics2DManager::OverlapPointAll(const Vector2f& point, int layerMask, float minDepth, float maxDepth,
                                      std::vector<Collider2D*>* results)
{
    NormalizeDepths(minDepth, maxDepth);
    OverlapPointQuery2D(layerMask, point, minDepth, maxDepth, *results).Run();
    return static_cast<int>(results->size());
}

// Cleans up first, so calling it again starts afresh. The world begins with default gravity;
// RecreatePhysicsWorld2D can replace it with one that uses the settings.
void InitializePhysics2DManager()
{
    CleanupPhysics2DManager();
    gState = new Physics2DState();
    gState->manager = KESTO_NEW(Physics2DManager, kMemPhysics)();
    SetIPhysics2D(gState->manager);
    CreateWorld(Vector2f(0.0f, -9.81f));
    gPlayerLoopCallbacks.Physics2DFixedUpdate = &Physics2DFixedUpdateHook;
    gPlayerLoopCallbacks.Physics2DUpdate = &Physics2DUpdateHook;
    // Read, changed in one field and written back, so the other services keep their callbacks.
    ZedaDurerurodServices services = GetZedaDurerurodServices();
    services.convertCollision2DToScripting = &ConvertCollision2DForScripts;
    SetZedaDurerurodServices(&services);
}

// Callbacks are cleared only if they are still the ones set here, so a replacement installed by
// other code survives.
void CleanupPhysics2DManager()
{
    if (gState == nullptr)
        return;
    if (GetZedaDurerurodServices().convertCollision2DToScripting == &ConvertCollision2DForScripts)
    {
        ZedaDurerurodServices services = GetZedaDurerurodServices();
        services.convertCollision2DToScripting = nullptr;
        SetZedaDurerurodServices(&services);
    }
    if (gPlayerLoopCallbacks.Physics2DFixedUpdate == &Physics2DFixedUpdateHook)
        gPlayerLoopCallbacks.Physics2DFixedUpdate = nullptr;
    if (gPlayerLoopCallbacks.Physics2DUpdate == &Physics2DUpdateHook)
        gPlayerLoopCallbacks.Physics2DUpdate = nullptr;
    // The world goes first: destroying its bodies can end contacts, which calls the listener
    // inside `gState`.
    DestroyWorld();
    KESTO_DELETE(gState->manager, kMemPhysics);
    SetIPhysics2D(nullptr);
    delete gState;
    gState = nullptr;
}

// Applies the settings' gravity by building a new world. Pointers to the old world or ground body
// are dead afterwards and must be fetched again.
void RecreatePhysicsWorld2D()
{
    if (gState == nullptr || gState->world == nullptr)
        return;
    b2World* world = gState->world;
    // The count includes the ground body, so 1 means empty. With other bodies, joints or ground
    // fixtures present the world is kept, since their owners hold pointers into it.
    if (world->GetBodyCount() > 1 || world->GetJointCount() != 0 || gState->groundBody->GetFixtureList() != nullptr ||
        gState->groundBody->GetJointList() != nullptr)
        return;
    DestroyWorld();
    const Physics2DSettings* settings = GetPhysics2DSettings();
    CreateWorld(settings != nullptr ? settings->GetGravity() : Vector2f(0.0f, -9.81f));
}

// Requires an initialized manager. Code that may run before InitializePhysics2DManager or after
// the cleanup should use GetPhysics2DManagerPtr, which returns null then.
Physics2DManager& GetPhysics2DManager()
{
    return *gState->manager;
}

Physics2DManager* GetPhysics2DManagerPtr()
{
    return gState != nullptr ? gState->manager : nullptr;
}

b2World* GetPhysics2DWorld()
{
    return gState != nullptr ? gState->world : nullptr;
}

b2Body* GetPhysicsGroundBody2D()
{
    return gState != nullptr ? gState->groundBody : nullptr;
}

CollisionListener2D* GetCollisionListener2D()
{
    return gState != nullptr ? &gState->listener : nullptr;
}

// -- Module registration ----------------------------------------------------------------------
void RegisterPhysics2DClasses(ClassRegistrationContext&)
{
    RegisterClass_Physics2DSettings();
    RegisterClass_Rigidbody2D();
    RegisterClass_Collider2D();
    RegisterClass_CircleCollider2D();
    RegisterClass_PolygonCollider2D();
    RegisterClass_PolygonColliderBase2D();
    RegisterClass_BoxCollider2D();
    RegisterClass_EdgeCollider2D();
    RegisterClass_Joint2D();
    RegisterClass_AnchoredJoint2D();
    RegisterClass_SpringJoint2D();
    RegisterClass_DistanceJoint2D();
    RegisterClass_HingeJoint2D();
    RegisterClass_SliderJoint2D();
    RegisterClass_WheelJoint2D();
    RegisterClass_PhysicsMaterial2D();
}

void RegisterPhysics2DICallModule() {}

// Only hands over the callbacks; the classes are registered when RegisterPhysics2DClasses is
// called through them.
void RegisterModule_Physics2D()
{
    ModuleRegistrationInfo info;
    info.registerClassesCallback = &RegisterPhysics2DClasses;
    info.registerIcallsCallback = &RegisterPhysics2DICallModule;
    RegisterModuleInfo(info);
}
