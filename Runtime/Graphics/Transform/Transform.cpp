/*
 * Keeps a tree of transforms, each with a local position, rotation and scale, and answers
 * questions about their world pose. Position and rotation queries walk the parents and read the
 * local fields, while matrix queries fill a cache in each transform that stays valid until a
 * change clears it. A setter writes the local field and then calls SendTransformChanged, which
 * clears the caches of the whole subtree, raises the stamps and sends messages to the game
 * objects. The parent link and the parent's child list describe the same relation, so code that
 * alters one has to keep the other in step; the loading code repairs links that disagree.
 */
#include "Runtime/Graphics/Transform/Transform.h"

#include <cmath>
#include <cstring>

#include "Runtime/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS_HAS_INIT(Transform)
IMPLEMENT_OBJECT_SERIALIZE(Transform)

namespace
{
// A quaternion this short has no usable direction, and dividing by its length would give huge or
// infinite values, so it becomes the identity. For example, (0, 0, 0, 2) gives (0, 0, 0, 1), and
// so does (0, 0, 0, 0).
Quaternionf NormalizeOrIdentity(const Quaternionf& q)
{
    const float length = Magnitude(q);
    if (length < 0.00001F)
        return Quaternionf(0.0F, 0.0F, 0.0F, 1.0F);
    return q / length;
}

bool IsNonFinite(float f)
{
    // A float whose exponent bits are all set is an infinity or a NaN, so one mask finds both,
    // whatever the sign. memcpy reads the bits without breaking the aliasing rules.
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof(bits));
    return (bits & 0x7F800000u) == 0x7F800000u;
}

float SafeReciprocal(float s)
{
    // A scale of nearly zero gives 0 instead of an infinity, so inverting a flattened axis puts
    // points at 0 on that axis. A scale of 2 gives 0.5.
    return std::fabs(s) <= 0.00001F ? 0.0F : 1.0F / s;
}

// Bits 1 and 2 or-ed, bit 4 exclusive-or-ed; bit 1 cleared when bit 2 is set.
int CombineTypes(int a, int b)
{
    int r = (a | b) & 3;
    // Exclusive-or makes bit 4 a parity: 6 combined with 6 gives 2, because two transforms that
    // both carry the bit cancel out.
    r |= (a ^ b) & 4;
    return r;
}

int FinishType(int t)
{
    // Bit 2 outranks bit 1, so a type of 3 becomes 2 and 7 becomes 6.
    if (t & 2)
        t &= ~1;
    return t;
}

Matrix3x3f ScaleMatrix(const Vector3f& s)
{
    Matrix3x3f m;
    m.SetScale(s);
    return m;
}

Matrix3x3f RotationMatrix(const Quaternionf& q)
{
    Matrix3x3f m;
    QuaternionToMatrix(q, m);
    return m;
}
} // namespace

// The pending flags start non-zero, so a first SendTransformChangedToModifiedTransforms notifies
// this transform and all below it. m_LinksToRepair starts set, so the first AwakeFromLoad checks
// the links in any mode, unless RepairLoadedLinks has run before. The scale is zero until Reset, a
// setter or loaded data replaces it.
Transform::Transform(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_LocalRotation(0.0F, 0.0F, 0.0F, 1.0F), m_LocalPosition(0.0F, 0.0F, 0.0F),
      m_LocalScale(0.0F, 0.0F, 0.0F), m_CachedTransformType(0), m_HasCachedTransformMatrix(0), m_HasChanged(0),
      m_PendingChangeFlags(11), m_InternalTransformType(0), m_SupportsTransformChanged(0), m_LinksToRepair(1),
      m_ChangeStamp(1), m_SubtreeStamp(1), m_Children(kMemDynamicArray)
{
    // Like a game object's component list: the children of a transform made take the storage of
    // those of one gone, and a parent whose children come and go keeps its room.
    m_Children.keep_freed_blocks();
}

Transform::~Transform() {}

// ---------------------------------------------------------------------------------------------
// Type classification

TransformType Transform::UpdateTransformType(int type) const
{
    // The callers or the types of a chain together, which shows for bit 4 only that some transform
    // has it. The walk to the root replaces it with the parity: this transform and its parent both
    // carrying 4 arrive as 4 and leave as 0. With the bit clear there is nothing to count and the
    // walk is skipped.
    if (type & 4)
    {
        type &= ~4;
        int parity = 0;
        for (const Transform* t = this; t != nullptr; t = t->GetParent())
            parity ^= t->m_InternalTransformType & 4;
        type |= parity;
    }
    return TransformType(FinishType(type));
}

// ---------------------------------------------------------------------------------------------
// Hierarchy

Transform::iterator Transform::Find(const Transform* child)
{
    for (iterator it = m_Children.begin(); it != m_Children.end(); ++it)
        if (it->Resolve() == child)
            return it;
    return m_Children.end();
}

// Takes out the first matching entry of the list and nothing else. The child's m_Father still
// names this transform afterwards; SetParent overwrites it itself.
void Transform::ClearChild(Transform* child)
{
    iterator it = Find(child);
    if (it != m_Children.end())
    {
        m_Children.erase(it);
        NoteHierarchyChange();
    }
}

void Transform::SendBeforeParentingChanged()
{
    MessageData data;
    BroadcastMessageAny(kBeforeTransformParentChanged, data);
}

bool Transform::SetParent(Transform* parent, SetParentOption option)
{
    // The checks come first and return false with nothing changed and no message sent. After them
    // the order is fixed: announce, read the world pose, relink both sides, restore the pose,
    // notify.
    GameObject* go = GetGameObjectPtr();
    if (go != nullptr && go->IsDestroying())
        return false;
    if (parent != nullptr)
    {
        GameObject* parentGO = parent->GetGameObjectPtr();
        if (parentGO != nullptr && parentGO->IsDestroying())
            return false;
    }
    Transform* oldFather = GetParent();
    if (oldFather != nullptr && oldFather->GetGameObjectPtr() != nullptr &&
        oldFather->GetGameObjectPtr()->IsActivating())
    {
        DebugStringToFile("Cannot change GameObject hierarchy while activating or deactivating the parent.", 0, "",
                          __LINE__, kError, GetInstanceID());
        return false;
    }
    if (parent != nullptr && parent->GetGameObjectPtr() != nullptr && parent->GetGameObjectPtr()->IsActivating())
    {
        DebugStringToFile("Cannot change GameObject hierarchy while activating or deactivating the parent.", 0, "",
                          __LINE__, kError, GetInstanceID());
        return false;
    }
    // Refuses a parent that is this transform or one of its descendants. Such a link would close a
    // loop, and the world queries, which follow parents until they reach null, would not end.
    for (Transform* t = parent; t != nullptr; t = t->GetParent())
        if (t == this)
            return false;

    SendBeforeParentingChanged();

    // These queries walk the current parents, so they have to run before m_Father changes. With no
    // rotation or scaling, a transform at local x 1 under a parent at 5 has world x 6; under a new
    // parent at 2 it gets local x 4.
    const Vector3f worldPosition = GetPosition();
    const Quaternionf worldRotation = GetRotation();
    const Matrix3x3f worldRotationAndScale = GetWorldRotationAndScale();
    Vector3f rectPosition;
    Rectf worldRect;
    GetWorldSpace(rectPosition, worldRect);

    if (oldFather != nullptr)
    {
        // The old ancestors' stamps are raised here because, once m_Father is replaced, a walk
        // from this transform climbs the new parents instead.
        oldFather->ClearChild(this);
        oldFather->RaiseSubtreeStamp();
    }
    if (parent != nullptr)
        parent->m_Children.push_back(ImmediatePtr<Transform>(this));
    m_Father = parent;
    NoteHierarchyChange();

    if (option == SetParentOption::KeepWorldPose)
    {
        // Rotation goes in before scale: fitting the scale reads this transform's world rotation,
        // and with the old local rotation it would come out wrong.
        SetPositionAndRotationSafeWithoutNotification(worldPosition, worldRotation);
        SetWorldRotationAndScaleWithoutNotification(worldRotationAndScale);
        SetWorldSpace(rectPosition, worldRect);
        SendTransformChanged(TransformChangeFlags::Parent);
    }
    else
    {
        // The local values are kept here, so the world pose may change in every part, and the mask
        // says so.
        SendTransformChanged(TransformChangeFlags::Position | TransformChangeFlags::Rotation |
                             TransformChangeFlags::Scale | TransformChangeFlags::Parent);
    }

    MessageData data;
    if (oldFather != nullptr && oldFather->GetGameObjectPtr() != nullptr)
        oldFather->GetGameObjectPtr()->SendMessageAny(kTransformChildrenChanged, data);
    if (parent != nullptr && parent->GetGameObjectPtr() != nullptr)
        parent->GetGameObjectPtr()->SendMessageAny(kTransformChildrenChanged, data);

    // Handlers called above can ask for matrices and fill the caches again, so the subtree is
    // cleared once more after the last of them.
    SetCacheDirty();
    return true;
}

void Transform::RemoveFromParent(bool notify)
{
    // Works on the father's list and leaves m_Father as it is. Without notify, or without a game
    // object, the list and the stamps still change but no message goes out.
    Transform* father = GetParent();
    if (father == nullptr)
        return;
    const bool hasGO = GetGameObjectPtr() != nullptr;
    if (notify && hasGO)
        SendBeforeParentingChanged();
    // When this is the last child the list just shrinks by one, with no search and no entries to
    // move, so removing children from the back stays cheap. The test for an empty list has to come
    // before back().
    TransformComList& siblings = father->m_Children;
    if (!siblings.empty() && siblings.back().Resolve() == this)
        siblings.resize_uninitialized(siblings.size() - 1);
    else
        father->ClearChild(this);
    NoteHierarchyChange();
    father->RaiseSubtreeStamp();
    if (notify && hasGO)
    {
        SendTransformChanged(TransformChangeFlags::Parent);
        MessageData data;
        if (father->GetGameObjectPtr() != nullptr)
            father->GetGameObjectPtr()->SendMessageAny(kTransformChildrenChanged, data);
    }
}

void Transform::SetAsFirstSibling()
{
    Transform* father = GetParent();
    if (father == nullptr || father->m_Children.size() <= 1)
        return;
    TransformComList& siblings = father->m_Children;
    iterator it = father->Find(this);
    if (it == siblings.begin() || it == siblings.end())
        return;
    // Moves the entries before this one up by a place, starting from the back so that none is
    // overwritten before it is copied. With A B C and C as this transform, the list becomes A A B,
    // and the write to slot 0 makes it C A B.
    for (iterator i = it; i != siblings.begin(); --i)
        *i = *(i - 1);
    siblings[0] = ImmediatePtr<Transform>(this);
    NoteHierarchyChange();
    SendTransformChanged(TransformChangeFlags::SiblingOrder);
}

// ---------------------------------------------------------------------------------------------
// Local setters

void Transform::SetLocalPosition(const Vector3f& position)
{
    m_LocalPosition = position;
    SendTransformChanged(TransformChangeFlags::Position);
}

void Transform::SetLocalRotationSafe(const Quaternionf& rotation)
{
    m_LocalRotation = NormalizeOrIdentity(rotation);
    SendTransformChanged(TransformChangeFlags::Rotation);
}

Vector3f Transform::GetLocalEulerAngles() const
{
    const Vector3f radians = QuaternionToEuler(m_LocalRotation);
    const float toDegrees = 57.29578F;
    return radians * toDegrees;
}

void Transform::SetLocalEulerAngles(const Vector3f& degrees)
{
    // One unit in the last place above pi/180 as a float.
    const float toRadians = 0.017453294F;
    SetLocalRotationSafe(EulerToQuaternion(degrees * toRadians));
}

void Transform::SetLocalScale(const Vector3f& scale)
{
    m_LocalScale = scale;
    // The type is brought up to date before the notice, so a handler that asks for a matrix meets
    // the new scale together with its type.
    RecalculateTransformType();
    SendTransformChanged(TransformChangeFlags::Position | TransformChangeFlags::Rotation | TransformChangeFlags::Scale);
}

void Transform::SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    m_LocalRotation = NormalizeOrIdentity(rotation);
    m_LocalPosition = position;
    m_LocalScale = scale;
    RecalculateTransformType();
    SendTransformChanged(TransformChangeFlags::Position | TransformChangeFlags::Rotation | TransformChangeFlags::Scale);
}

void Transform::SetLocalPositionOnCompareWithoutNotification(const Vector3f& position)
{
    // The limit is on the squared distance, so moves shorter than 0.00001 are dropped. The
    // comparison is with the stored value, so a slow drift gets through once it adds up to that
    // much. Handlers hear of the change when a later SendTransformChanged picks up the pending
    // flag.
    if (SqrMagnitude(position - m_LocalPosition) < 1e-10F)
        return;
    NoteAnyChange();
    m_LocalPosition = position;
    m_PendingChangeFlags |= TransformChangeFlags::Position;
}

void Transform::SetLocalRotationOnCompareWithoutNotification(const Quaternionf& rotation)
{
    // A quaternion and its negative are the same rotation, so being close to either counts as no
    // change: (0, 0, 0, -1) against a stored (0, 0, 0, 1) is dropped.
    if (SqrMagnitude(m_LocalRotation - rotation) < 1e-10F || SqrMagnitude(m_LocalRotation + rotation) < 1e-10F)
        return;
    NoteAnyChange();
    m_LocalRotation = rotation;
    m_PendingChangeFlags |= TransformChangeFlags::Rotation;
    // This is the type of the whole chain of parents as of the last matrix calculation, not the
    // type of this transform alone.
    if (m_CachedTransformType & 4)
        m_PendingChangeFlags |= TransformChangeFlags::Scale;
}

void Transform::SetLocalScaleOnCompareWithoutNotification(const Vector3f& scale)
{
    if (SqrMagnitude(scale - m_LocalScale) < 1e-10F)
        return;
    NoteAnyChange();
    m_LocalScale = scale;
    m_PendingChangeFlags |= TransformChangeFlags::Scale;
    RecalculateTransformType();
}

void Transform::SetLocalPositionWithoutNotification(const Vector3f& position)
{
    // Meant for writing many transforms in a row: the change is recorded in m_PendingChangeFlags,
    // and one SendTransformChangedToModifiedTransforms from a common ancestor then delivers them
    // all.
    NoteAnyChange();
    m_LocalPosition = position;
    m_PendingChangeFlags |= TransformChangeFlags::Position;
}

void Transform::SetLocalRotationWithoutNotification(const Quaternionf& rotation)
{
    NoteAnyChange();
    m_LocalRotation = rotation;
    m_PendingChangeFlags |= TransformChangeFlags::Rotation;
    if (m_CachedTransformType & 4)
        m_PendingChangeFlags |= TransformChangeFlags::Scale;
}

void Transform::SetLocalScaleWithoutNotification(const Vector3f& scale)
{
    NoteAnyChange();
    m_LocalScale = scale;
    m_PendingChangeFlags |= TransformChangeFlags::Scale;
    RecalculateTransformType();
}

void Transform::SendTransformChangedToModifiedTransforms()
{
    // A transform with pending flags notifies its whole subtree, and SendTransformChanged merges
    // the flags pending further down as it passes. Going on into the children here would notify
    // them twice, so the walk stops at the topmost changed transform of each branch.
    if (m_PendingChangeFlags != 0)
    {
        SendTransformChanged(m_PendingChangeFlags);
        return;
    }
    for (int i = 0; i < GetChildrenCount(); ++i)
    {
        Transform* child = GetOwnChildPtr(i);
        if (child != nullptr)
            child->SendTransformChangedToModifiedTransforms();
    }
}

// ---------------------------------------------------------------------------------------------
// Notification

void Transform::SendTransformChanged(int mask)
{
    // A transform with pending changes of its own drops FromAncestor from what its handlers see,
    // since the change is then not just inherited. Children get Position and FromAncestor added
    // whatever the change was, because turning or scaling a parent moves them too. The other flags
    // travel down as well, so after a reparenting the descendants' objects also receive
    // kTransformParentChanged.
    const int pending = m_PendingChangeFlags;
    const int combined = mask | pending;
    const int own = pending != 0 ? (combined & ~TransformChangeFlags::FromAncestor) : combined;
    const int childMask = combined | TransformChangeFlags::Position | TransformChangeFlags::FromAncestor;

    // All state is settled before any message goes out. A handler that asks for a matrix gets a
    // fresh one, and a handler that moves the transform starts a new notice that does not repeat
    // these pending flags.
    m_PendingChangeFlags = 0;
    m_HasCachedTransformMatrix = 0;
    m_HasChanged = 1;
    BumpOwnChangeStamp();
    // The root of the change raises the stamps of its ancestors; each transform below raises its
    // own as the change reaches it.
    if (mask & TransformChangeFlags::FromAncestor)
        BumpSubtreeStamp();
    else
        RaiseSubtreeStamp();

    if (m_SupportsTransformChanged || (own & TransformChangeFlags::Parent))
    {
        GameObject* go = GetGameObjectPtr();
        if (go != nullptr)
        {
            if (m_SupportsTransformChanged)
            {
                MessageData data;
                data.SetData(own, ClassID_int);
                go->SendMessageAny(kTransformChanged, data);
            }
            if (own & (TransformChangeFlags::Parent | TransformChangeFlags::SiblingOrder))
            {
                go->TransformParentHasChanged();
                MessageData data;
                go->SendMessageAny(kTransformParentChanged, data);
            }
        }
    }

    // The count is read again at each turn, because handlers reached through the recursion can add
    // or remove children.
    for (int i = 0; i < GetChildrenCount(); ++i)
    {
        Transform* child = GetOwnChildPtr(i);
        if (child != nullptr)
            child->SendTransformChanged(childMask);
    }
}

void Transform::NotifySubtreeWatchers()
{
    // The flag is cleared before the event, so a handler that sets it again to keep watching does
    // not lose it on return.
    m_SubtreeWatched = 0;
    InvokeEvent(kSubtreeChangedEvent);
}

void Transform::NotifyPoseWatchers()
{
    m_PoseWatched = 0;
    InvokeEvent(kPoseChangedEvent);
}

void Transform::NoteInJournal()
{
    // The mark ties this transform to the current journal. It is set even when the list has no
    // room; the overflow is remembered in s_JournalFull, and the next TakeChangeJournal then
    // reports the list as incomplete.
    m_JournalMark = s_JournalMark;
    if (s_Journal->size() < kMaxJournal)
        s_Journal->push_back(this);
    else
        s_JournalFull = true;
}

// Hands over the transforms noted since the last call. False means that the list does not cover
// every change, so the caller cannot conclude that an unlisted transform stayed the same. The
// first call opens the journal and returns false with an empty list.
bool Transform::TakeChangeJournal(std::vector<Transform*>& changed)
{
    changed.clear();
    if (s_Journal == nullptr)
    {
        // Opened now: it holds the changes from here on, not those before.
        s_Journal = new std::vector<Transform*>();
        s_Journal->reserve(kMaxJournal);
        return false;
    }
    const bool whole = !s_JournalFull;
    // The swap gives the filled vector to the caller without copying, and the journal goes on with
    // the caller's emptied storage. The reserve makes room up front, so noting a change does not
    // have to reallocate.
    std::swap(*s_Journal, changed);
    s_Journal->clear();
    s_Journal->reserve(kMaxJournal);
    s_JournalFull = false;
    // A new mark: every transform may be listed again. Past the last mark the marks start over,
    // and a transform still holding an old one that comes round again would not be listed: the
    // list is then taken as not whole once.
    if (++s_JournalMark == 0)
    {
        s_JournalMark = 1;
        return false;
    }
    return whole;
}

void Transform::SetCacheDirty()
{
    // This transform's stamp and those above it; the recursion raises those below.
    RaiseSubtreeStamp();
    SetCacheDirtyBelow();
}

void Transform::SetCacheDirtyBelow()
{
    // Does the state part of SendTransformChanged for this transform and all below it, but sends
    // no kTransformChanged message and leaves m_PendingChangeFlags alone.
    m_HasCachedTransformMatrix = 0;
    m_HasChanged = 1;
    BumpOwnChangeStamp();
    BumpSubtreeStamp();
    for (int i = 0; i < GetChildrenCount(); ++i)
    {
        Transform* child = GetOwnChildPtr(i);
        if (child != nullptr)
            child->SetCacheDirtyBelow();
    }
}

void Transform::RaiseSubtreeStamp()
{
    // Follows the parents already in memory, loading none (this runs while objects wake). A loaded
    // chain that leads back to a transform is broken only when it wakes: the walk is bounded.
    Transform* t = this;
    for (size_t steps = 0; t != nullptr && steps <= kMaxSubtreeWalk; ++steps)
    {
        t->BumpSubtreeStamp();
        // A parent that is not in memory comes back as null from the lookup by instance ID and
        // ends the walk there.
        const ImmediatePtr<Transform>& father = t->m_Father;
        t = father.IsResolved() ? father.Resolve()
                                : dynamic_cast<Transform*>(Object::IDToPointer(father.GetInstanceID()));
    }
}

void Transform::BroadcastMessageAny(const MessageIdentifier& message, MessageData& data)
{
    // The object of this transform hears the message before those of its children. A transform
    // without a game object still passes it on downwards.
    GameObject* go = GetGameObjectPtr();
    if (go != nullptr)
        go->SendMessageAny(message, data);
    for (int i = 0; i < GetChildrenCount(); ++i)
    {
        Transform* child = GetOwnChildPtr(i);
        if (child != nullptr)
            child->BroadcastMessageAny(message, data);
    }
}

int Transform::CalculateSupportedMessages()
{
    GameObject* go = GetGameObjectPtr();
    // The 8 is the bit that SupportedMessagesDidChange tests, so the two have to change together.
    // It lets SendTransformChanged skip the message for objects that do not handle it.
    return (go != nullptr && go->WillHandleMessage(kTransformChanged)) ? 8 : 0;
}

void Transform::SupportedMessagesDidChange(int flags)
{
    m_SupportsTransformChanged = (flags & 8) != 0 ? 1 : 0;
}

void Transform::Reset()
{
    Super::Reset();
    m_LocalRotation = Quaternionf(0.0F, 0.0F, 0.0F, 1.0F);
    m_LocalPosition = Vector3f(0.0F, 0.0F, 0.0F);
    m_LocalScale = Vector3f(1.0F, 1.0F, 1.0F);
    RecalculateTransformType();
    // Cache, change flag and stamps are updated here directly, because a transform without a game
    // object sends no notice that would do it.
    m_HasCachedTransformMatrix = 0;
    m_HasChanged = 1;
    BumpOwnChangeStamp();
    RaiseSubtreeStamp();
    if (GetGameObjectPtr() != nullptr)
        SendTransformChanged(TransformChangeFlags::Position | TransformChangeFlags::Rotation |
                             TransformChangeFlags::Scale);
}

void Transform::InitializeClass()
{
    // Loaded transforms break parent cycles before any of the loaded objects wakes.
    AwakeFromLoadQueue::SetPrepareFunction(ClassID(Transform),
                                           [](Object& object) { static_cast<Transform&>(object).RepairLoadedLinks(); });
}

void Transform::CleanupClass()
{
    AwakeFromLoadQueue::SetPrepareFunction(ClassID(Transform), nullptr);
}

// With readChildren set, parent and children are resolved, which can load them; otherwise just
// objects already in memory are looked at. AwakeFromLoad passes true when its mode is exactly
// kDidLoadFromDisk, with no other flag added.
void Transform::RepairLoadedLinks(bool readChildren)
{
    // Goes first so that the parent looked up below is the corrected one. Otherwise a transform
    // just detached from a cycle would be put back into the list it was taken from.
    BreakParentCycle();
    // A parent that does not list this transform takes it into its list: destroying the parent
    // walks that list, and would leave this transform naming freed memory. Read on its own, the
    // parent is read now (it could not take this transform in later); in a loaded batch every
    // parent is in memory already.
    Transform* father =
        readChildren ? m_Father.Resolve() : dynamic_cast<Transform*>(Object::IDToPointer(m_Father.GetInstanceID()));
    if (father != nullptr && father->Find(this) == father->end())
    {
        father->m_Children.push_back(ImmediatePtr<Transform>(this));
        NoteHierarchyChange();
        father->RaiseSubtreeStamp();
    }
    // A listed child in memory that names another parent is dropped from the list: it leaves only
    // its own parent's list when it is destroyed, and this one would keep pointing at it.
    for (size_t i = 0; i < m_Children.size();)
    {
        const Transform* child =
            readChildren ? m_Children[i].Resolve()
                         : dynamic_cast<const Transform*>(Object::IDToPointer(m_Children[i].GetInstanceID()));
        // A child that is not in memory stays listed, as its parent cannot be checked yet.
        // Comparing instance IDs avoids resolving the child's parent. After an erase the next
        // entry sits at the same index, so i stays put.
        if (child != nullptr && child->m_Father.GetInstanceID() != GetInstanceID())
        {
            m_Children.erase(m_Children.begin() + i);
            NoteHierarchyChange();
            RaiseSubtreeStamp();
        }
        else
            ++i;
    }
    m_LinksToRepair = 0;
}

void Transform::BreakParentCycle()
{
    // Follows the parents already in memory (loading none) with Brent's cycle search, so a cycle
    // further up that does not hold this transform ends the walk too; its own members break it
    // when they wake.
    const Transform* slow = this;
    const Transform* fast = this;
    // The fast pointer takes one parent per turn, and slow jumps to it after 1, 2, 4 and so on
    // steps, until the stretch is long enough to go round any loop. If A's parent is B, B's is C
    // and C's is B, then slow moves to B, fast goes to C and back to B, the two meet, and A is
    // left as it is.
    for (int power = 1, steps = 1;; ++steps)
    {
        const Object* next = Object::IDToPointer(fast->m_Father.GetInstanceID());
        fast = dynamic_cast<const Transform*>(next);
        if (fast == nullptr)
            return;
        // Has to be tested before the comparison with slow, which also starts at this transform. A
        // transform that is its own parent would otherwise leave through the return below with its
        // cycle intact.
        if (fast == this)
            break;
        if (fast == slow)
            return;
        if (steps == power)
        {
            slow = fast;
            power *= 2;
            steps = 0;
        }
    }
    DebugStringToFile("Transform is its own ancestor; detached from its parent", 0, "", __LINE__, kError,
                      GetInstanceID());
    Transform* father = dynamic_cast<Transform*>(Object::IDToPointer(m_Father.GetInstanceID()));
    if (father != nullptr)
    {
        TransformComList& siblings = father->m_Children;
        // Removes every entry for this transform, repeated ones included, and compares IDs so that
        // no sibling is loaded.
        for (size_t i = 0; i < siblings.size();)
        {
            if (siblings[i].GetInstanceID() == GetInstanceID())
            {
                siblings.erase(siblings.begin() + i);
                NoteHierarchyChange();
            }
            else
                ++i;
        }
        // The cycle is still closed at this point, as m_Father is emptied last, so it is the step
        // limit in RaiseSubtreeStamp that ends this walk.
        father->RaiseSubtreeStamp();
    }
    m_Father = ImmediatePtr<Transform>();
}

void Transform::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // A transform read from a file is always checked. Otherwise only links written from outside
    // the parenting calls need it: the parenting calls keep both sides of each link, and an
    // animated transform hears this after its fields are written every frame, where the walk up
    // its parents and the search of its parent's children would be most of the frame's work.
    if ((mode & kDidLoadFromDisk) != 0 || m_LinksToRepair != 0)
        RepairLoadedLinks(mode == kDidLoadFromDisk);
    // A transform read from disk clears its caches and raises its stamps without sending a change
    // message. The other modes go on to the full notice.
    if (mode & kDidLoadFromDisk)
    {
        SetCacheDirty();
        return;
    }
    RecalculateTransformType();
    // The change notice clears the cached matrices and raises the change flags and stamps of this
    // transform, those above it and those below it, as SetCacheDirty does, before anyone hears it.
    SendTransformChanged(TransformChangeFlags::Position | TransformChangeFlags::Rotation | TransformChangeFlags::Scale |
                         TransformChangeFlags::Awake);
}

void Transform::CheckConsistency()
{
    NoteAnyChange();
    Super::CheckConsistency();
    // Non-finite parts are zeroed before normalizing, since a NaN length fails the test in
    // NormalizeOrIdentity and would spread to all four parts. (NaN, 0, 0, 1) becomes the identity,
    // and so do four NaNs. The indexing relies on the four floats lying in a row from x.
    for (int i = 0; i < 4; ++i)
        if (IsNonFinite((&m_LocalRotation.x)[i]))
            (&m_LocalRotation.x)[i] = 0.0F;
    for (int i = 0; i < 3; ++i)
    {
        if (IsNonFinite(m_LocalPosition[i]))
            m_LocalPosition[i] = 0.0F;
        if (IsNonFinite(m_LocalScale[i]))
            m_LocalScale[i] = 0.0F;
    }
    m_LocalRotation = NormalizeOrIdentity(m_LocalRotation);

    Transform* father = GetParent();
    if (father != nullptr && father->Find(this) == father->end())
    {
        father->m_Children.push_back(ImmediatePtr<Transform>(this));
        NoteHierarchyChange();
    }

    // The index moves on only past an entry that stays. Each entry has to resolve, name this
    // transform as its parent and be listed once, checked in that order because the later checks
    // use the resolved child.
    for (size_t i = 0; i < m_Children.size();)
    {
        Transform* child = m_Children[i].Resolve();
        if (child == nullptr)
        {
            DebugStringToFile("CheckConsistency: Transform child can't be loaded", 0, "", __LINE__, kError,
                              GetInstanceID());
            m_Children.erase(m_Children.begin() + i);
            NoteHierarchyChange();
            continue;
        }
        // Just the entry here is dropped; the child keeps the parent it names.
        if (child->GetParent() != this)
        {
            ErrorStringObject("CheckConsistency: Transform child has another parent", child);
            m_Children.erase(m_Children.begin() + i);
            NoteHierarchyChange();
            continue;
        }
        bool removed = false;
        // The first entry is kept and later ones go, so A B A becomes A B and the order of the
        // children holds.
        for (size_t j = i + 1; j < m_Children.size();)
        {
            if (m_Children[j].Resolve() == child)
            {
                m_Children.erase(m_Children.begin() + j);
                NoteHierarchyChange();
                removed = true;
            }
            else
            {
                ++j;
            }
        }
        if (removed)
            ErrorStringObject("CheckConsistency: Transform child is linked multiple times to parent; removed "
                              "extraneous links from parent",
                              child);
        ++i;
    }
}

// ---------------------------------------------------------------------------------------------
// World-space queries

Quaternionf Transform::GetRotation() const
{
    // Each parent's rotation is multiplied on the left, so the product runs from the root down to
    // this transform. The result is not normalized again.
    Quaternionf q = m_LocalRotation;
    for (const Transform* t = GetParent(); t != nullptr; t = t->GetParent())
        q = t->m_LocalRotation * q;
    return q;
}

Vector3f Transform::GetPosition() const
{
    // Starts from the local position, which is given in the parent's space, so this transform's
    // own rotation and scale play no part. Each parent scales, then rotates, then shifts: local x
    // 1 under an unrotated parent at x 5 with scale 2 gives 5 + 2 * 1 = 7. The fields are read
    // directly, so writes still waiting for their notice already count.
    Vector3f p = m_LocalPosition;
    for (const Transform* t = GetParent(); t != nullptr; t = t->GetParent())
        p = t->m_LocalPosition + RotateVectorByQuat(t->m_LocalRotation, Scale(t->m_LocalScale, p));
    return p;
}

void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    Vector3f p = m_LocalPosition;
    Quaternionf q = m_LocalRotation;
    for (const Transform* t = GetParent(); t != nullptr; t = t->GetParent())
    {
        p = t->m_LocalPosition + RotateVectorByQuat(t->m_LocalRotation, Scale(t->m_LocalScale, p));
        q = t->m_LocalRotation * q;
    }
    position = p;
    rotation = q;
}

TransformType Transform::GetPositionAndRotationWithTransformType(Vector3f& position, Quaternionf& rotation) const
{
    Vector3f p = m_LocalPosition;
    Quaternionf q = m_LocalRotation;
    int type = m_InternalTransformType;
    for (const Transform* t = GetParent(); t != nullptr; t = t->GetParent())
    {
        p = t->m_LocalPosition + RotateVectorByQuat(t->m_LocalRotation, Scale(t->m_LocalScale, p));
        q = t->m_LocalRotation * q;
        type = CombineTypes(type, t->m_InternalTransformType);
    }
    position = p;
    rotation = q;
    return TransformType(FinishType(type));
}

Matrix3x3f Transform::GetWorldRotationAndScale() const
{
    // A full matrix is needed because a turned child under an unevenly scaled parent is skewed,
    // which three scale factors cannot express.
    Matrix3x3f local = RotationMatrix(m_LocalRotation) * ScaleMatrix(m_LocalScale);
    const Transform* father = GetParent();
    if (father == nullptr)
        return local;
    return father->GetWorldRotationAndScale() * local;
}

Matrix3x3f Transform::GetWorldScale() const
{
    // Multiplying by the inverse world rotation from the left leaves the scale, along with any
    // skew, in this transform's own axes.
    return RotationMatrix(Conjugate(GetRotation())) * GetWorldRotationAndScale();
}

Vector3f Transform::GetWorldScaleLossy() const
{
    const Matrix3x3f m = GetWorldScale();
    // Skew sits off the diagonal and is lost here. Under a parent scaled (2, 1, 1), a child turned
    // 45 degrees about z yields (1.5, 1.5, 1), and the terms of size 0.5 beside the diagonal are
    // dropped.
    return Vector3f(m.Get(0, 0), m.Get(1, 1), m.Get(2, 2));
}

Vector3f Transform::TransformPoint(const Vector3f& point) const
{
    Vector3f p = point;
    // Unlike GetPosition, the walk starts at this transform, since the point lies in its own
    // space.
    for (const Transform* t = this; t != nullptr; t = t->GetParent())
        p = t->m_LocalPosition + RotateVectorByQuat(t->m_LocalRotation, Scale(t->m_LocalScale, p));
    return p;
}

Vector3f Transform::InverseTransformPoint(const Vector3f& point) const
{
    const Transform* father = GetParent();
    // The recursion undoes the root first and this transform last, and each level reverses
    // TransformPoint: shift back, rotate back, then divide by the scale. For a parent at x 5 with
    // scale 2, world x 7 becomes (7 - 5) / 2 = 1. The conjugate is the inverse only for a unit
    // quaternion.
    const Vector3f parentPoint = father != nullptr ? father->InverseTransformPoint(point) : point;
    Vector3f p = RotateVectorByQuat(Conjugate(m_LocalRotation), parentPoint - m_LocalPosition);
    if (m_InternalTransformType != 0)
    {
        p.x *= SafeReciprocal(m_LocalScale.x);
        p.y *= SafeReciprocal(m_LocalScale.y);
        p.z *= SafeReciprocal(m_LocalScale.z);
    }
    return p;
}

Vector3f Transform::TransformDirection(const Vector3f& direction) const
{
    return RotateVectorByQuat(GetRotation(), direction);
}

Vector3f Transform::InverseTransformDirection(const Vector3f& direction) const
{
    return RotateVectorByQuat(Conjugate(GetRotation()), direction);
}

Vector3f Transform::TransformPointWithLocalOffset(const Vector3f& point, const Vector3f& offset) const
{
    // Gives the position this transform must take for the local offset to land on the point. At x
    // 5, unrotated and unscaled, with offset 1 and point 10, that is 10 - 6 + 5 = 9.
    return point - TransformPoint(offset) + GetPosition();
}

// ---------------------------------------------------------------------------------------------
// World-space setters

void Transform::SetPositionWithoutNotification(const Vector3f& position)
{
    // Sets no pending flag, unlike SetLocalPositionWithoutNotification, so
    // SendTransformChangedToModifiedTransforms does not find this write by itself. The caller has
    // to send the notice.
    NoteAnyChange();
    const Transform* father = GetParent();
    m_LocalPosition = father != nullptr ? father->InverseTransformPoint(position) : position;
}

void Transform::SetPosition(const Vector3f& position)
{
    SetPositionWithoutNotification(position);
    SendTransformChanged(TransformChangeFlags::Position);
}

void Transform::SetPositionWithLocalOffset(const Vector3f& point, const Vector3f& offset)
{
    SetPosition(TransformPointWithLocalOffset(point, offset));
}

void Transform::SetRotationWithoutNotification(const Quaternionf& rotation)
{
    NoteAnyChange();
    const Transform* father = GetParent();
    // Solves parent rotation * local = wanted world rotation for the local part, which is why the
    // conjugate stands on the left.
    m_LocalRotation = father != nullptr ? Conjugate(father->GetRotation()) * rotation : rotation;
}

void Transform::SetRotation(const Quaternionf& rotation)
{
    SetRotationWithoutNotification(rotation);
    SendTransformChanged(TransformChangeFlags::Rotation);
}

void Transform::SetRotationSafe(const Quaternionf& rotation)
{
    const Transform* father = GetParent();
    m_LocalRotation = NormalizeOrIdentity(father != nullptr ? Conjugate(father->GetRotation()) * rotation : rotation);
    SendTransformChanged(TransformChangeFlags::Rotation);
}

void Transform::SetPositionAndRotationSafeWithoutNotification(const Vector3f& position, const Quaternionf& rotation)
{
    // The position's setter moves the count of changes for both writes.
    SetPositionWithoutNotification(position);
    const Transform* father = GetParent();
    m_LocalRotation = NormalizeOrIdentity(father != nullptr ? Conjugate(father->GetRotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotationSafe(const Vector3f& position, const Quaternionf& rotation)
{
    SetPositionAndRotationSafeWithoutNotification(position, rotation);
    SendTransformChanged(TransformChangeFlags::Position | TransformChangeFlags::Rotation);
}

void Transform::SetWorldRotationAndScaleWithoutNotification(const Matrix3x3f& m)
{
    NoteAnyChange();
    // With the local scale set to 1, the world matrix holds just the parents and this transform's
    // rotation. Its inverse times m is then the scale still missing: a parent scale of 2 and a
    // wanted 6 give 3. Terms off the diagonal are dropped, and m_LocalRotation is not written, so
    // it has to be right beforehand.
    m_LocalScale = Vector3f(1.0F, 1.0F, 1.0F);
    Matrix3x3f inverse = GetWorldRotationAndScale();
    inverse.Invert();
    const Matrix3x3f scale = inverse * m;
    m_LocalScale = Vector3f(scale.Get(0, 0), scale.Get(1, 1), scale.Get(2, 2));
    RecalculateTransformType();
}

void Transform::RotateAroundSafe(const Vector3f& worldAxis, float radians)
{
    // The axis is brought into this transform's own space, so the turn can be multiplied on the
    // right of the local rotation without involving the parents. The position stays, so the
    // transform turns in place. An axis of almost no length changes nothing and sends no notice.
    const Vector3f axis = InverseTransformDirection(worldAxis);
    const float sqr = SqrMagnitude(axis);
    if (sqr <= 0.00001F)
        return;
    const Vector3f unit = axis / std::sqrt(sqr);
    const float s = std::sin(radians * 0.5F);
    // A quaternion carries half the angle: for a turn by pi the sine is 1 and the cosine about 0,
    // which gives the unit axis with w near 0.
    const Quaternionf q(unit.x * s, unit.y * s, unit.z * s, std::cos(radians * 0.5F));
    m_LocalRotation = NormalizeOrIdentity(m_LocalRotation * q);
    SendTransformChanged(TransformChangeFlags::Rotation);
}

// ---------------------------------------------------------------------------------------------
// Matrices

TransformType Transform::CalculateLocalTransformMatrix(Matrix4x4f& matrix) const
{
    if (m_InternalTransformType != 0)
        matrix.SetTRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    else
        matrix.SetTR(m_LocalPosition, m_LocalRotation);
    return TransformType(m_InternalTransformType);
}

TransformType Transform::CalculateTransformMatrix(Matrix4x4f& out)
{
    // Looking at this transform's flag is enough, because SendTransformChanged and
    // SetCacheDirtyBelow clear it through the whole subtree when an ancestor changes.
    if (m_HasCachedTransformMatrix)
    {
        CopyMatrix(m_CachedTransformMatrix.GetPtr(), out.GetPtr());
        return TransformType(m_CachedTransformType);
    }

    enum
    {
        kMaxChain = 31
    };
    // Collects uncached transforms upwards, then computes them from the top down, so each finds
    // its parent's matrix ready and the whole chain ends up cached. A fixed array does this
    // without recursion or allocation.
    Transform* chain[kMaxChain + 1];
    int count = 0;
    Transform* top = nullptr; // the ancestor whose cache feeds the topmost collected transform
    int topType = 0;
    bool topIsIterative = false;
    for (Transform* t = this; t != nullptr;)
    {
        if (t != this && t->m_HasCachedTransformMatrix)
        {
            top = t;
            topType = t->m_CachedTransformType;
            break;
        }
        // In an uncached chain of 40, this transform and 30 ancestors fill the array. The next
        // ancestor is worked out by the iterative walk, which stores the result in that ancestor's
        // cache; the loop below reads it from there, so the matrix returned here is not needed.
        if (count == kMaxChain)
        {
            Matrix4x4f unused;
            topType = static_cast<int>(t->CalculateTransformMatrixIterative(unused));
            top = t;
            topIsIterative = true;
            break;
        }
        chain[count++] = t;
        t = t->GetParent();
    }

    int accumulated = topIsIterative ? topType : 0;
    Transform* parentSource = top;
    for (int i = count - 1; i >= 0; --i)
    {
        Transform* x = chain[i];
        Matrix4x4f local;
        const int localType = static_cast<int>(x->CalculateLocalTransformMatrix(local));
        if (parentSource != nullptr)
        {
            MultiplyMatrices4x4(&parentSource->m_CachedTransformMatrix, &local, &x->m_CachedTransformMatrix);
            accumulated = accumulated | localType | parentSource->m_CachedTransformType;
        }
        else
        {
            x->m_CachedTransformMatrix = local;
            accumulated |= localType;
        }
        // The or-ed bits cannot tell an odd count of bit 4 from an even one; UpdateTransformType
        // settles that before the type is stored.
        x->m_CachedTransformType = static_cast<uint8_t>(x->UpdateTransformType(accumulated));
        x->m_HasCachedTransformMatrix = 1;
        parentSource = x;
    }
    CopyMatrix(m_CachedTransformMatrix.GetPtr(), out.GetPtr());
    return TransformType(m_CachedTransformType);
}

TransformType Transform::CalculateTransformMatrixIterative(Matrix4x4f& out)
{
    if (m_HasCachedTransformMatrix)
    {
        CopyMatrix(m_CachedTransformMatrix.GetPtr(), out.GetPtr());
        return TransformType(m_CachedTransformType);
    }
    int a = static_cast<int>(CalculateLocalTransformMatrix(out));
    for (Transform* t = GetParent(); t != nullptr; t = t->GetParent())
    {
        Matrix4x4f result;
        // A cached ancestor already includes everything above it, so one last multiplication
        // finishes the walk.
        if (t->m_HasCachedTransformMatrix)
        {
            MultiplyMatrices4x4(&t->m_CachedTransformMatrix, &out, &result);
            out = result;
            a |= t->m_CachedTransformType;
            break;
        }
        Matrix4x4f local;
        a |= static_cast<int>(t->CalculateLocalTransformMatrix(local));
        MultiplyMatrices4x4(&local, &out, &result);
        out = result;
    }
    // Caches the result for this transform alone, not for the parents passed on the way.
    // CalculateTransformMatrix depends on this store when its array is full.
    m_CachedTransformMatrix = out;
    m_CachedTransformType = static_cast<uint8_t>(UpdateTransformType(a));
    m_HasCachedTransformMatrix = 1;
    return TransformType(a);
}

Matrix4x4f Transform::GetLocalToWorldMatrix()
{
    Matrix4x4f m;
    CalculateTransformMatrix(m);
    return m;
}

Matrix4x4f Transform::GetWorldToLocalMatrix() const
{
    Matrix4x4f m;
    m.SetTRInverse(m_LocalPosition, m_LocalRotation);
    // The inverse of translate, rotate, scale is the inverse scale applied after the inverse of
    // the other two, so it is multiplied on the left. An axis with a scale near zero yields a row
    // of zeros.
    if (m_InternalTransformType != 0)
    {
        Matrix4x4f scale;
        scale.SetScale(
            Vector3f(SafeReciprocal(m_LocalScale.x), SafeReciprocal(m_LocalScale.y), SafeReciprocal(m_LocalScale.z)));
        Matrix4x4f r;
        MultiplyMatrices4x4(&scale, &m, &r);
        m = r;
    }
    const Transform* father = GetParent();
    if (father != nullptr)
    {
        // A world point has to pass the parents' inverse first, so that matrix stands on the
        // right. The walk to the root is repeated at each call, as no inverse is cached.
        const Matrix4x4f parent = father->GetWorldToLocalMatrix();
        Matrix4x4f r;
        MultiplyMatrices4x4(&m, &parent, &r);
        m = r;
    }
    return m;
}

Matrix4x4f Transform::GetLocalToWorldMatrixNoScale() const
{
    Vector3f p;
    Quaternionf q;
    // Just the axes are free of scale; the position still includes the parents' scaling. A child
    // at local x 1 under a parent of scale 2 at the origin sits at x 2 with axes of length 1.
    GetPositionAndRotation(p, q);
    Matrix4x4f m;
    m.SetTR(p, q);
    return m;
}

Matrix4x4f Transform::GetWorldToLocalMatrixNoScale() const
{
    Vector3f p;
    Quaternionf q;
    GetPositionAndRotation(p, q);
    Matrix4x4f m;
    m.SetTRInverse(p, q);
    return m;
}

TransformType Transform::CalculateTransformMatrixDisableNonUniformScale(Matrix4x4f& matrix, Matrix4x4f& scaleOnly,
                                                                        float& uniformScale) const
{
    // Splits the world matrix when the chain's type has bit 2. In that case matrix keeps position
    // and rotation, scaleOnly takes the rest and uniformScale is 1. Otherwise matrix keeps its
    // scale, scaleOnly is the identity and uniformScale is the product of the x scales, such as 2
    // * 3 = 6.
    int a = static_cast<int>(CalculateLocalTransformMatrix(matrix));
    uniformScale = m_LocalScale.x;
    for (const Transform* t = GetParent(); t != nullptr; t = t->GetParent())
    {
        Matrix4x4f local;
        const int type = static_cast<int>(t->CalculateLocalTransformMatrix(local));
        Matrix4x4f r;
        MultiplyMatrices4x4(&local, &matrix, &r);
        matrix = r;
        uniformScale *= t->m_LocalScale.x;
        a = ((a | type) & 3) | ((a ^ type) & 4);
    }
    if (a & 2)
    {
        Vector3f p;
        Quaternionf q;
        GetPositionAndRotation(p, q);
        Matrix4x4f inverse;
        inverse.SetTRInverse(p, q);
        MultiplyMatrices4x4(&inverse, &matrix, &scaleOnly);
        // Both matrices place the origin at the same world position, so what remains in this
        // column is rounding error.
        scaleOnly.Get(0, 3) = 0.0F;
        scaleOnly.Get(1, 3) = 0.0F;
        scaleOnly.Get(2, 3) = 0.0F;
        matrix.SetTR(p, q);
        uniformScale = 1.0F;
    }
    else
    {
        scaleOnly.SetIdentity();
    }
    return TransformType(FinishType(a));
}

TransformType Transform::CalculateTransformMatrixScaleDelta(Matrix4x4f& out)
{
    Matrix4x4f world;
    const TransformType type = CalculateTransformMatrix(world);
    // With neither bit 1 nor bit 2 set there is no scale to separate, so the identity is returned
    // without walking the parents for the pose. Otherwise position and rotation are taken out of
    // the world matrix from the left, which leaves scale and skew.
    if ((static_cast<int>(type) & 3) == 0)
    {
        out.SetIdentity();
        return type;
    }
    Vector3f p;
    Quaternionf q;
    GetPositionAndRotation(p, q);
    Matrix4x4f inverse;
    inverse.SetTRInverse(p, q);
    MultiplyMatrices4x4(&inverse, &world, &out);
    out.Get(0, 3) = 0.0F;
    out.Get(1, 3) = 0.0F;
    out.Get(2, 3) = 0.0F;
    return type;
}

// ---------------------------------------------------------------------------------------------
// Serialization
