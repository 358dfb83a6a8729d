// The main scene's report receivers, which only record while the kit steps, and the delivery of
// the records as messages afterwards on the main thread.
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/KitConversion.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Misc/GameObjectUtility.h"

namespace
{
// Appends to a vector owned by the manager, so the manager must detach this receiver before that
// vector goes away. No message is sent from here, since the kit is still stepping.
class TriggerMessage final : public NxUserTriggerReport
{
public:
    explicit TriggerMessage(std::vector<RecordedTrigger>& records) : m_Records(&records) {}
    void onTrigger(NxShape& triggerShape, NxShape& otherShape, uint32_t status) override
    {
        // Either collider can be null when a shape carries no user data; the record is kept and
        // skipped at delivery.
        m_Records->push_back(RecordedTrigger{static_cast<int32_t>(status),
                                             static_cast<Collider*>(triggerShape.userData),
                                             static_cast<Collider*>(otherShape.userData)});
    }
    const void* Records() const { return m_Records; }

private:
    std::vector<RecordedTrigger>* m_Records;
};

// Flattens one kit contact pair, with its nested shapes, patches and points, into a single
// Collision record.
class ContactMessage final : public NxUserContactReport
{
public:
    explicit ContactMessage(std::vector<Collision>& records) : m_Records(&records) {}
    void onContactNotify(NxContactPair& pair, uint32_t events) override
    {
        Collision& collision = m_Records->emplace_back();
        collision.events = events;
        for (int side = 0; side < 2; ++side)
        {
            NxActor& actor = *pair.actors[side];
            collision.rigidbodies[side] = static_cast<Rigidbody*>(actor.userData);
            // The actor's first shape stands for the whole side, even for a compound body; the
            // contact points below carry the exact colliders.
            collision.colliders[side] =
                actor.getNbShapes() > 0 ? static_cast<Collider*>(actor.getShapes()[0]->userData) : nullptr;
        }
        collision.normalForceSum = FromKit(pair.sumNormalForce);
        collision.frictionForceSum = FromKit(pair.sumFrictionForce);
        // Side 0 minus side 1: a body moving at (3, 0, 0) into a static wall on side 1 records (3,
        // 0, 0). ViewCollision turns the sign to suit the receiver.
        collision.relativeVelocity = Velocity(*pair.actors[0]) - Velocity(*pair.actors[1]);
        for (uint32_t i = 0; i < pair.nbShapePairs; ++i)
        {
            const NxContactShapePair& shapes = pair.shapePairs[i];
            Collider* colliders[2];
            // The deleted flag is tested first, since the user data of a deleted shape must not be
            // read. The contact points are still recorded, with a null collider on that side.
            for (int side = 0; side < 2; ++side)
                colliders[side] = shapes.deletedShapes[side] || shapes.shapes[side] == nullptr
                                      ? nullptr
                                      : static_cast<Collider*>(shapes.shapes[side]->userData);
            // Each point gets a copy of its patch's normal: two patches with 4 and 1 points add
            // five contacts.
            for (uint32_t j = 0; j < shapes.nbPatches; ++j)
            {
                const NxContactPatch& patch = shapes.patches[j];
                for (uint32_t k = 0; k < patch.nbPoints; ++k)
                    collision.contacts.push_back(
                        ContactPoint{colliders[0], colliders[1], FromKit(patch.points[k]), FromKit(patch.normal)});
            }
        }
    }
    const void* Records() const { return m_Records; }

private:
    static Vector3f Velocity(const NxActor& actor)
    {
        // Only dynamic actors are asked for a velocity; static ones count as standing still.
        return actor.isDynamic() ? FromKit(actor.getLinearVelocity()) : Vector3f(0.0f, 0.0f, 0.0f);
    }
    std::vector<Collision>* m_Records;
};

class BrokenJointMessage final : public NxUserNotify
{
public:
    explicit BrokenJointMessage(std::vector<RecordedJointBreak>& records) : m_Records(&records) {}
    bool onJointBreak(float breakingImpulse, NxJoint& brokenJoint) override
    {
        // The kit releases the broken joint itself: the component must not touch it again.
        auto* joint = static_cast<Joint*>(brokenJoint.userData);
        if (joint != nullptr)
            joint->SetKitJoint(nullptr);
        // Stored as a PPtr rather than a raw pointer, so a joint destroyed before delivery can be
        // noticed there instead of being followed.
        m_Records->push_back(RecordedJointBreak{breakingImpulse, PPtr<Joint>(joint)});
        return true;
    }
    void onWake(NxActor**, uint32_t) override {}
    void onSleep(NxActor**, uint32_t) override {}
    const void* Records() const { return m_Records; }

private:
    std::vector<RecordedJointBreak>* m_Records;
};

void Send(Component& target, const MessageIdentifier& message, Collider* parameter)
{
    target.GetGameObject().SendMessage(message, parameter, ClassID(Collider));
}

// The component whose game object receives a side's messages: its body, else its collider.
Component* Side(const Collision& collision, int side)
{
    // May still return null when the side has neither body nor collider; the caller tests for
    // that.
    if (collision.rigidbodies[side] != nullptr)
        return collision.rigidbodies[side];
    return collision.colliders[side];
}
} // namespace

void PhysicsManager::CreateReports()
{
    // Frees receivers from an earlier call, which the setters below would otherwise overwrite and
    // leak.
    CleanupReports();
    NxScene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return;
    scene->setUserTriggerReport(new TriggerMessage(m_RecordedTriggers));
    scene->setUserContactReport(new ContactMessage(m_RecordedContacts));
    scene->setUserNotify(new BrokenJointMessage(m_RecordedJointBreaks));
}

void PhysicsManager::CleanupReports()
{
    NxScene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return;
    // Each receiver is detached before it is deleted, so the scene never holds a freed pointer.
    // The casts rely on the scene carrying only the classes that CreateReports installs; deleting
    // null is harmless.
    NxUserTriggerReport* trigger = scene->getUserTriggerReport();
    scene->setUserTriggerReport(nullptr);
    delete static_cast<TriggerMessage*>(trigger);
    NxUserContactReport* contact = scene->getUserContactReport();
    scene->setUserContactReport(nullptr);
    delete static_cast<ContactMessage*>(contact);
    NxUserNotify* notify = scene->getUserNotify();
    scene->setUserNotify(nullptr);
    delete static_cast<BrokenJointMessage*>(notify);
}

bool PhysicsManager::OwnsReports() const
{
    const NxScene* scene = GetDynamicsScene();
    const auto* trigger = scene != nullptr ? static_cast<TriggerMessage*>(scene->getUserTriggerReport()) : nullptr;
    // Identity is decided by the address of the record vector. Checking the trigger receiver is
    // enough, as CreateReports installs all three together.
    return trigger != nullptr && trigger->Records() == &m_RecordedTriggers;
}

// Delivers triggers, then contacts, then joint breaks, emptying each list after its loop. Joint
// breaks come last because that loop really destroys objects, and by then the records with raw
// pointers are gone.
void PhysicsManager::ProcessRecordedReports()
{
    // Handlers may not destroy anything at once: every pointer in the records stays valid.
    SetDisableImmediateDestruction(true);

    for (size_t i = 0; i < m_RecordedTriggers.size(); ++i)
    {
        // A copy, and an index loop, so that the record stays usable even if the vector grows
        // while a handler runs.
        const RecordedTrigger record = m_RecordedTriggers[i];
        const MessageIdentifier& message = record.status == kNxTriggerOnLeave
                                               ? kExitTrigger
                                               : (record.status == kNxTriggerOnEnter ? kEnterTrigger : kStayTrigger);
        if (record.trigger == nullptr || record.other == nullptr)
            continue; // a shape no collider owns
        Collider& trigger = *record.trigger;
        Collider& other = *record.other;
        Send(trigger, message, &other);
        // Example: a trigger T without a body meets a collider O on a child of body B. T receives
        // O, B receives T, and O itself receives T only if it is a trigger too. If T had a body on
        // another game object, that body would receive O as well. The object comparisons prevent
        // sending the same message twice to one object.
        Component* otherBody = other.GetRigidbody();
        Component& a = otherBody != nullptr ? *otherBody : static_cast<Component&>(other);
        Send(a, message, &trigger);
        if (&a.GetGameObject() != &other.GetGameObject() && other.GetIsTrigger())
            Send(other, message, &trigger);
        Component* triggerBody = trigger.GetRigidbody();
        Component& b = triggerBody != nullptr ? *triggerBody : static_cast<Component&>(trigger);
        if (&b.GetGameObject() != &trigger.GetGameObject())
            Send(b, message, &other);
    }
    m_RecordedTriggers.clear();

    // The table order is the sending order: a record with both the start and touch bits gives
    // enter to both sides first, then stay to both.
    static const struct
    {
        uint32_t bit;
        const MessageIdentifier* message;
    } kEvents[] = {{Collision::kStartTouch, &kEnterContact},
                   {Collision::kEndTouch, &kExitContact},
                   {Collision::kTouch, &kStayContact}};
    for (size_t i = 0; i < m_RecordedContacts.size(); ++i)
    {
        for (const auto& event : kEvents)
        {
            if ((m_RecordedContacts[i].events & event.bit) == 0)
                continue;
            for (int side = 0; side < 2; ++side)
            {
                Collision& collision = m_RecordedContacts[i];
                // Both sides share one record, so the flag must be set before each send:
                // ViewCollision and ViewContact read it to present the data from the receiver's
                // side.
                collision.reversed = side == 1;
                if (Component* target = Side(collision, side))
                    target->GetGameObject().SendMessage(*event.message, &collision, ClassID_Collision);
            }
        }
    }
    m_RecordedContacts.clear();

    for (size_t i = 0; i < m_RecordedJointBreaks.size(); ++i)
    {
        const RecordedJointBreak record = m_RecordedJointBreaks[i];
        Joint* joint = record.joint;
        // An inactive game object gets no message, but its joint is still destroyed below.
        if (joint != nullptr && joint->GetGameObjectPtr() != nullptr && joint->GetGameObject().IsActive())
            joint->GetGameObject().SendMessage(kJointBreak, record.impulse, ClassID_float);
        // Resolved again, because the handler that just ran may have made the joint go away.
        joint = record.joint;
        if (joint != nullptr && joint->GetGameObjectPtr() != nullptr)
        {
            // The refusal is lifted for this one destruction only and restored before the next
            // joint's handler runs.
            SetDisableImmediateDestruction(false);
            DestroyObjectHighLevel(joint);
            SetDisableImmediateDestruction(true);
        }
    }
    m_RecordedJointBreaks.clear();

    SetDisableImmediateDestruction(false);
}

CollisionView ViewCollision(const Collision& collision)
{
    // The velocity is that of the other side relative to the receiver. With (3, 0, 0) recorded,
    // side 0 sees side 1 approach at (-3, 0, 0), while side 1 (reversed) sees side 0 at (3, 0, 0).
    const int other = collision.reversed ? 0 : 1;
    return CollisionView{collision.reversed ? collision.relativeVelocity : -collision.relativeVelocity,
                         collision.rigidbodies[other], collision.colliders[other]};
}

ContactPoint ViewContact(const Collision& collision, const ContactPoint& contact)
{
    if (!collision.reversed)
        return contact;
    // For side 1 the colliders swap places and the normal flips, (0, 1, 0) becoming (0, -1, 0);
    // the point is the same for both.
    return ContactPoint{contact.otherCollider, contact.thisCollider, contact.point, -contact.normal};
}
