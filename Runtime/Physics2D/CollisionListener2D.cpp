/*
 * Turns Box2D's fixture contacts into collision and trigger messages between colliders.
 * BeginContact and EndContact count the touching fixture pairs in one record per collider pair and
 * move its state, and PreSolve adds points, normal and velocity. ReportCollisions, run after the
 * step, copies what is due into a queue and sends it, turning each collision record to its
 * recipient's side for ViewCollision2D to read. Changes to a collider or body edit both m_Pairs
 * and m_Queue, since a handler may cause them while the queue is being sent. The contact filter
 * uses none of these records.
 */
#include "Runtime/Physics2D/CollisionListener2D.h"

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace
{
Collision2DToScriptingFunction gCollision2DToScripting = nullptr;

// The fixture's user data is taken to hold its Collider2D. Null means a fixture without one, which
// PairOf and the contact filter turn away.
Collider2D* ColliderOf(b2Fixture* fixture)
{
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// The contact's pair key, or false when a fixture has no collider.
bool PairOf(b2Contact* contact, std::pair<Collider2D*, Collider2D*>& key)
{
    Collider2D* first = ColliderOf(contact->GetFixtureA());
    Collider2D* second = ColliderOf(contact->GetFixtureB());
    if (first == nullptr || second == nullptr)
        return false;
    key = OrderedColliderPair(first, second);
    return true;
}

bool Names(const Collision2D& record, const Collider2D* collider)
{
    return record.colliderA == collider || record.colliderB == collider;
}

bool BothActiveAndEnabled(const Collision2D& record)
{
    for (const Collider2D* collider : {record.colliderA, record.colliderB})
    {
        if (collider == nullptr || collider->GetGameObjectPtr() == nullptr || !collider->GetGameObject().IsActive() ||
            !collider->GetEnabled())
            return false;
    }
    return true;
}

// Starts a touch afresh: the old count is dropped and the contact data stays empty until PreSolve
// fills it. `reported` is left alone, so a record resumed after a rebuild remembers that its enter
// was sent; callers that start an enter clear it themselves. One sensor of the two makes the pair
// a trigger.
void Initialise(Collision2D& record, b2Contact* contact, Collider2D* a, Collider2D* b, Collision2D::ContactMode mode)
{
    record.state = mode;
    record.touchCount = 1;
    record.colliderA = a;
    record.colliderB = b;
    record.rigidbodyA = a->GetRigidbody();
    record.rigidbodyB = b->GetRigidbody();
    record.firstSide = false;
    record.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    record.pointCount = 0;
    record.relativeVelocity = Vector2f(0.0f, 0.0f);
}

// The velocity of the body's material point at p; the ground body is at rest.
b2Vec2 PointVelocity(const b2Body* body, const b2Vec2& p)
{
    if (body == nullptr || body->GetType() == b2_staticBody)
        return b2Vec2(0.0f, 0.0f);
    // Linear velocity plus the spin about the centre of mass: with w = 2 and p three units right
    // of the centre, the spin adds (0, 6).
    const b2Vec2 r = p - body->GetWorldCenter();
    const float w = body->GetAngularVelocity();
    return body->GetLinearVelocity() + b2Vec2(-w * r.y, w * r.x);
}

bool Asleep(const Rigidbody2D* body)
{
    return body != nullptr && body->IsSleeping();
}
} // namespace

// Both colliders must be non-null. Box2D may name a pair in either order; ids 9 and 4 give (4, 9)
// both ways, so every callback reaches the same record.
std::pair<Collider2D*, Collider2D*> OrderedColliderPair(Collider2D* a, Collider2D* b)
{
    if (b->GetInstanceID() < a->GetInstanceID())
        return {b, a};
    return {a, b};
}

// The result depends on the order within the pair, so a lookup with an unordered key would miss
// its record.
size_t CollisionListener2D::KeyHash::operator()(const Key& key) const
{
    return std::hash<const void*>()(key.first) * 31u ^ std::hash<const void*>()(key.second);
}

const Collision2D* CollisionListener2D::FindPair(Collider2D* a, Collider2D* b) const
{
    auto it = m_Pairs.find(OrderedColliderPair(a, b));
    return it != m_Pairs.end() ? &it->second : nullptr;
}

void CollisionListener2D::BeginContact(b2Contact* contact)
{
    Key key;
    if (!PairOf(contact, key))
        return;
    auto found = m_Pairs.find(key);
    if (found == m_Pairs.end())
    {
        Collision2D& record = m_Pairs[key];
        Initialise(record, contact, key.first, key.second, Collision2D::kContactEnter);
        record.reported = false;
        return;
    }
    Collision2D& record = found->second;
    // Enter and Stay are live touches, so another fixture pair only raises the count. A Recreated
    // record, marked so by SetColliderCollisions, resumes as Stay and scripts get no second enter.
    // None and Exit begin a new touch, and an exit not yet sent gives way to the enter.
    switch (record.state)
    {
        case Collision2D::kContactEnter:
        case Collision2D::kContactStay: ++record.touchCount; return;
        case Collision2D::kContactRecreated:
            Initialise(record, contact, key.first, key.second, Collision2D::kContactStay);
            return;
        case Collision2D::kContactNone:
        case Collision2D::kContactExit:
            Initialise(record, contact, key.first, key.second, Collision2D::kContactEnter);
            record.reported = false;
            return;
    }
}

void CollisionListener2D::EndContact(b2Contact* contact)
{
    Key key;
    if (!PairOf(contact, key))
        return;
    auto found = m_Pairs.find(key);
    if (found == m_Pairs.end())
        return;
    Collision2D& record = found->second;
    // The colliders part only when their last fixture pair does: a box lying across two fixtures
    // of one collider has count 2, and the first end leaves 1.
    if (--record.touchCount > 0)
        return;
    // The touch ended with a collider inactive or disabled, so None lets ReportCollisions drop the
    // record without an exit message. This comes before the next test, so it also overrides
    // Recreated.
    if (!BothActiveAndEnabled(record))
    {
        record.state = Collision2D::kContactNone;
        return;
    }
    // Recreated has to outlive the contacts of the old fixtures, so that a later BeginContact can
    // resume the pair or ReportCollisions can end it.
    if (record.state == Collision2D::kContactNone || record.state == Collision2D::kContactRecreated)
        return;
    // Only a touch that ReportCollisions has already seen earns an exit. One that began and ended
    // between two reports is erased, and scripts hear nothing of it.
    if (record.reported)
        record.state = Collision2D::kContactExit;
    else
        m_Pairs.erase(found);
}

// Box2D does not call this for sensors, so trigger records keep a pointCount of 0. When several
// fixture pairs of the same colliders touch, the last one handled supplies the record's data.
void CollisionListener2D::PreSolve(b2Contact* contact, const b2Manifold*)
{
    Key key;
    if (!PairOf(contact, key))
        return;
    auto found = m_Pairs.find(key);
    if (found == m_Pairs.end())
        return;
    Collision2D& record = found->second;
    if (record.state != Collision2D::kContactEnter && record.state != Collision2D::kContactStay &&
        record.state != Collision2D::kContactRecreated)
        return;
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    const b2Manifold* manifold = contact->GetManifold();
    record.pointCount = manifold->pointCount;
    record.manifold.Initialize(manifold, fixtureA->GetBody()->GetTransform(), fixtureA->GetShape()->m_radius,
                               fixtureB->GetBody()->GetTransform(), fixtureB->GetShape()->m_radius);
    const b2Vec2 p = record.manifold.points[0];
    // B's velocity minus A's at the first contact point, taken before the solver acts on this
    // contact, so it is the speed of approach: A falling at (0, -5) onto a resting B gives (0, 5).
    b2Vec2 relative = PointVelocity(fixtureB->GetBody(), p) - PointVelocity(fixtureA->GetBody(), p);
    // The record points from collider A to collider B; Box2D's fixture order may be the other.
    if (key.first != ColliderOf(fixtureA))
    {
        relative = -relative;
        record.manifold.normal = -record.manifold.normal;
    }
    record.relativeVelocity = Vector2f(relative.x, relative.y);
}

// Works in two passes. The first settles each record's state and queues copies by value; the
// second sends them. Handlers may therefore add or erase records in m_Pairs without disturbing a
// walk over it.
void CollisionListener2D::ReportCollisions()
{
    for (auto it = m_Pairs.begin(); it != m_Pairs.end();)
    {
        Collision2D& record = it->second;
        switch (record.state)
        {
            case Collision2D::kContactNone: it = m_Pairs.erase(it); continue;
            case Collision2D::kContactExit:
                m_Queue.push_back(record);
                it = m_Pairs.erase(it);
                continue;
            case Collision2D::kContactRecreated:
                // No contact began again since the rebuild, so the colliders no longer touch and
                // the pair leaves with an exit.
                record.state = Collision2D::kContactExit;
                m_Queue.push_back(record);
                it = m_Pairs.erase(it);
                continue;
            case Collision2D::kContactEnter:
            case Collision2D::kContactStay:
                record.reported = true;
                // A pair of sleeping bodies sends no stay. Both bodies must exist for that: a
                // collider on the ground body has no rigid body, so a sleeper resting on it still
                // gets its stays.
                if (!(record.state == Collision2D::kContactStay && record.rigidbodyA != nullptr &&
                      record.rigidbodyB != nullptr && Asleep(record.rigidbodyA) && Asleep(record.rigidbodyB)))
                    m_Queue.push_back(record);
                // Set after the copy was queued, so the first report still says Enter and the
                // following one Stay.
                record.state = Collision2D::kContactStay;
                ++it;
                continue;
        }
    }

    const Physics2DSettings* settings = GetPhysics2DSettings();
    // Handlers may add to the queue (a rebuild neutralises copies), so it is walked by index.
    for (size_t i = 0; i < m_Queue.size(); ++i)
    {
        const Collision2D::ContactMode mode = m_Queue[i].state;
        const bool trigger = m_Queue[i].trigger;
        const MessageIdentifier& message = trigger ? (mode == Collision2D::kContactEnter  ? kTriggerEnter2D
                                                      : mode == Collision2D::kContactExit ? kTriggerExit2D
                                                                                          : kTriggerStay2D)
                                                   : (mode == Collision2D::kContactEnter  ? kCollisionEnter2D
                                                      : mode == Collision2D::kContactExit ? kCollisionExit2D
                                                                                          : kCollisionStay2D);
        Component* recipients[4] = {m_Queue[i].rigidbodyA, m_Queue[i].colliderA, m_Queue[i].rigidbodyB,
                                    m_Queue[i].colliderB};
        // A body and a collider on one game object would bring it the same message twice, so the
        // collider is dropped. With the body on a parent and the collider on a child, both stay.
        if (recipients[0] != nullptr && recipients[1] != nullptr &&
            recipients[1]->GetGameObjectPtr() == recipients[0]->GetGameObjectPtr())
            recipients[1] = nullptr;
        if (recipients[2] != nullptr && recipients[3] != nullptr &&
            recipients[3]->GetGameObjectPtr() == recipients[2]->GetGameObjectPtr())
            recipients[3] = nullptr;
        for (int r = 0; r < 4; ++r)
        {
            Component* recipient = recipients[r];
            if (recipient == nullptr)
                continue;
            const bool sideA = r < 2;
            MessageData data;
            // A trigger message carries just the other side's collider. A collision message
            // carries the queued record itself, so firstSide is set again before each send.
            if (trigger)
                data.SetData(sideA ? m_Queue[i].colliderB : m_Queue[i].colliderA, ClassID(Collider2D));
            else
            {
                m_Queue[i].firstSide = sideA;
                data.SetData(&m_Queue[i], ClassID_Collision2D);
            }
            recipient->SendMessageAny(message, data);
            // Tested after each send because the handler that just ran may have changed or
            // destroyed a collider and so marked this copy; with the setting on, its remaining
            // recipients are skipped.
            if (settings != nullptr && settings->GetChangeStopsCallbacks() &&
                (m_Queue[i].state == Collision2D::kContactNone || m_Queue[i].state == Collision2D::kContactRecreated))
                break;
        }
    }
    m_Queue.clear();
}

// A record in None is already due for silent removal, so no other mode may revive it. Queued
// copies become None whatever `mode` says.
void CollisionListener2D::SetColliderCollisions(Collider2D* collider, Collision2D::ContactMode mode)
{
    for (auto& entry : m_Pairs)
        if (Names(entry.second, collider) && entry.second.state != Collision2D::kContactNone)
            entry.second.state = mode;
    for (Collision2D& copy : m_Queue)
        if (Names(copy, collider))
            copy.state = Collision2D::kContactNone;
}

// Records hold raw collider pointers, so they are erased at once, with no exit message. Queued
// copies are only marked: ReportCollisions may be walking m_Queue by index, and erasing would
// shift its entries.
void CollisionListener2D::DestroyColliderCollisions(Collider2D* collider)
{
    for (auto it = m_Pairs.begin(); it != m_Pairs.end();)
        it = Names(it->second, collider) ? m_Pairs.erase(it) : std::next(it);
    for (Collision2D& copy : m_Queue)
        if (Names(copy, collider))
            copy.state = Collision2D::kContactNone;
}

// Matches the bodies stored when the touch began, not the ones the colliders would name now.
void CollisionListener2D::DestroyRigidbodyCollisions(Rigidbody2D* body)
{
    auto names = [body](const Collision2D& record) { return record.rigidbodyA == body || record.rigidbodyB == body; };
    for (auto it = m_Pairs.begin(); it != m_Pairs.end();)
        it = names(it->second) ? m_Pairs.erase(it) : std::next(it);
    for (Collision2D& copy : m_Queue)
        if (names(copy))
            copy.state = Collision2D::kContactNone;
}

bool ContactFilter2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    // Without a dynamic body neither side can be pushed, so only a pair with a sensor gets past
    // this test.
    if (fixtureA->GetBody()->GetType() != b2_dynamicBody && fixtureB->GetBody()->GetType() != b2_dynamicBody &&
        !fixtureA->IsSensor() && !fixtureB->IsSensor())
        return false;
    Collider2D* a = ColliderOf(fixtureA);
    Collider2D* b = ColliderOf(fixtureB);
    if (a == nullptr || b == nullptr || !a->GetEnabled() || !b->GetEnabled())
        return false;
    const Physics2DSettings* settings = GetPhysics2DSettings();
    if (settings != nullptr && a->GetGameObjectPtr() != nullptr && b->GetGameObjectPtr() != nullptr &&
        settings->GetIgnoreLayerCollision(static_cast<int>(a->GetGameObject().GetLayer()),
                                          static_cast<int>(b->GetGameObject().GetLayer())))
        return false;
    // Without a manager no pair counts as ignored, just as missing settings skip the layer test
    // above.
    const Physics2DManager* manager = GetPhysics2DManagerPtr();
    return manager == nullptr || !manager->GetIgnoreCollision(a, b);
}

// With firstSide set the reader is side A, so the "other" side is B and `otherCollider` is the
// reader's own. The record's normal runs from A to B and its velocity is B minus A, so both are
// negated for A: for A resting on B, the normal (0, -1) is seen as (0, 1).
Collision2DView ViewCollision2D(const Collision2D& record)
{
    Collision2DView view;
    const float sign = record.firstSide ? -1.0f : 1.0f;
    view.rigidbody = record.firstSide ? record.rigidbodyB : record.rigidbodyA;
    view.collider = record.firstSide ? record.colliderB : record.colliderA;
    view.otherCollider = record.firstSide ? record.colliderA : record.colliderB;
    view.relativeVelocity = record.relativeVelocity * sign;
    view.normal = Vector2f(record.manifold.normal.x, record.manifold.normal.y) * sign;
    view.pointCount = record.pointCount;
    for (int i = 0; i < record.pointCount && i < 2; ++i)
        view.points[i] = Vector2f(record.manifold.points[i].x, record.manifold.points[i].y);
    return view;
}

void SetCollision2DToScriptingConverter(Collision2DToScriptingFunction convert)
{
    gCollision2DToScripting = convert;
}

Collision2DToScriptingFunction GetCollision2DToScriptingConverter()
{
    return gCollision2DToScripting;
}

// Gives null until a converter has been installed, so a handler then gets no collision object.
ScriptingObject* ConvertCollision2DToScripting(Collision2D* record)
{
    if (record == nullptr || gCollision2DToScripting == nullptr)
        return nullptr;
    return gCollision2DToScripting(ViewCollision2D(*record));
}
