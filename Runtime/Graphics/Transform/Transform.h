#pragma once
// The transform: a game object's local position, rotation and scale relative to its parent, its
// ordered children and its parent. Every change is pushed down the subtree at once as a change
// mask; the local-to-world matrix is cached per transform.
#include <cmath> // std::fabs
#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

namespace TransformChangeFlags
{
enum : int
{
    Position = 1,
    Rotation = 2,
    Scale = 8,
    AnimatePhysics = 16,
    Parent = 32,
    Awake = 64,
    SiblingOrder = 128,
    FromAncestor = 256,
};
}

enum class SetParentOption
{
    KeepWorldPose = 1,
    KeepLocalPose = 2,
};

class Transform : public Component
{
    REGISTER_DERIVED_CLASS(Transform, Component)

public:
    typedef dynamic_array<ImmediatePtr<Transform>> TransformComList;
    typedef TransformComList::iterator iterator;

    Transform(MemLabelId label, ObjectCreationMode mode);
    ~Transform() override;
    static void InitializeClass();
    static void CleanupClass();

    // Hierarchy access (children resolve on access).
    Transform* GetParent() const { return m_Father.Resolve(); }
    int GetChildrenCount() const { return static_cast<int>(m_Children.size()); }
    Transform& GetChild(int index) const { return *m_Children[index].Resolve(); }
    Transform* GetChildPtr(int index) const { return m_Children[index].Resolve(); }
    iterator begin() { return m_Children.begin(); }
    iterator end() { return m_Children.end(); }
    iterator Find(const Transform* child);
    // For writers of the links (cloning, merging): the next awake checks them again.
    TransformComList& GetChildrenInternal()
    {
        m_LinksToRepair = 1;
        return m_Children;
    }
    ImmediatePtr<Transform>& GetParentPtrInternal()
    {
        m_LinksToRepair = 1;
        return m_Father;
    }

    bool SetParent(Transform* parent, SetParentOption option = SetParentOption::KeepWorldPose);
    // A re-parenting that keeps the world pose reads the world position and the local rectangle
    // of a rectangle transform before and gives them back after; a plain transform has neither.
    virtual void GetWorldSpace(Vector3f& position, Rectf& rect)
    {
        position = GetPosition();
        rect = Rectf();
    }
    virtual void SetWorldSpace(const Vector3f&, const Rectf&) {}
    void RemoveFromParent(bool notify);
    void SetAsFirstSibling();
    void ClearChild(Transform* child);

    // Local values.
    Vector3f GetLocalPosition() const { return m_LocalPosition; }
    Quaternionf GetLocalRotation() const { return m_LocalRotation; }
    Vector3f GetLocalScale() const { return m_LocalScale; }
    Vector3f GetLocalEulerAngles() const;
    void SetLocalPosition(const Vector3f& position);
    void SetLocalRotationSafe(const Quaternionf& rotation);
    void SetLocalEulerAngles(const Vector3f& degrees);
    void SetLocalScale(const Vector3f& scale);
    void SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    void SetLocalPositionOnCompareWithoutNotification(const Vector3f& position);
    void SetLocalRotationOnCompareWithoutNotification(const Quaternionf& rotation);
    void SetLocalScaleOnCompareWithoutNotification(const Vector3f& scale);
    void SendTransformChangedToModifiedTransforms();
    // Store without comparing and mark the change pending, as the compare setters do; they touch
    // only this transform, so animation jobs may run them on many transforms at once.
    void SetLocalPositionWithoutNotification(const Vector3f& position);
    void SetLocalRotationWithoutNotification(const Quaternionf& rotation);
    void SetLocalScaleWithoutNotification(const Vector3f& scale);

    // World-space queries.
    Quaternionf GetRotation() const;
    Vector3f GetPosition() const;
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const;
    TransformType GetPositionAndRotationWithTransformType(Vector3f& position, Quaternionf& rotation) const;
    Matrix3x3f GetWorldRotationAndScale() const;
    Matrix3x3f GetWorldScale() const;
    Vector3f GetWorldScaleLossy() const;

    Vector3f TransformPoint(const Vector3f& point) const;
    Vector3f InverseTransformPoint(const Vector3f& point) const;
    Vector3f TransformDirection(const Vector3f& direction) const;
    Vector3f InverseTransformDirection(const Vector3f& direction) const;
    Vector3f TransformPointWithLocalOffset(const Vector3f& point, const Vector3f& offset) const;

    // World-space setters.
    void SetPosition(const Vector3f& position);
    void SetPositionWithoutNotification(const Vector3f& position);
    void SetPositionWithLocalOffset(const Vector3f& point, const Vector3f& offset);
    void SetRotation(const Quaternionf& rotation);
    void SetRotationWithoutNotification(const Quaternionf& rotation);
    void SetRotationSafe(const Quaternionf& rotation);
    void SetPositionAndRotationSafe(const Vector3f& position, const Quaternionf& rotation);
    void SetPositionAndRotationSafeWithoutNotification(const Vector3f& position, const Quaternionf& rotation);
    void SetWorldRotationAndScaleWithoutNotification(const Matrix3x3f& m);
    void RotateAroundSafe(const Vector3f& worldAxis, float radians);

    // Matrices.
    TransformType CalculateLocalTransformMatrix(Matrix4x4f& matrix) const;
    TransformType CalculateTransformMatrix(Matrix4x4f& matrix);
    TransformType CalculateTransformMatrixIterative(Matrix4x4f& matrix);
    Matrix4x4f GetLocalToWorldMatrix();
    Matrix4x4f GetWorldToLocalMatrix() const;
    Matrix4x4f GetLocalToWorldMatrixNoScale() const;
    Matrix4x4f GetWorldToLocalMatrixNoScale() const;
    TransformType CalculateTransformMatrixDisableNonUniformScale(Matrix4x4f& matrix, Matrix4x4f& scaleOnly,
                                                                 float& uniformScale) const;
    TransformType CalculateTransformMatrixScaleDelta(Matrix4x4f& matrix);

    // Notification.
    void SendTransformChanged(int mask);
    void SetCacheDirty();
    void BroadcastMessageAny(const MessageIdentifier& message, MessageData& data);
    void SendBeforeParentingChanged();
    int CalculateSupportedMessages() override;
    void SupportedMessagesDidChange(int flags) override;

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;

    // Defined below the class with the merge setter: the game object's transform merge calls them,
    // and the object model does not link the transform code.
    static TransformType CalculateTransformTypeFromScale(const Vector3f& scale);
    void RecalculateTransformType();

    // State, for the engine's hot paths and tests.
    bool GetHasChanged() const { return m_HasChanged != 0; }
    void SetHasChanged(bool value)
    {
        m_HasChanged = value ? 1 : 0;
        if (value)
            RaiseSubtreeStamp();
    }
    // A count of the times the change flag was raised (by this transform's change, an ancestor's
    // or a re-parenting), which nobody lowers: a reader that saw the same stamp before knows the
    // world pose is the one it saw. Never 0, so 0 can stand for "not seen yet".
    uint32_t GetChangeStamp() const { return m_ChangeStamp; }
    // A count of the changes raised anywhere in this transform's subtree: its own, an ancestor's,
    // a descendant's, a child added or taken away, the change flag raised from script. A reader
    // that saw the same stamp before knows that no transform below (itself included) changed or
    // was flagged since. Never 0.
    uint32_t GetSubtreeStamp() const { return m_SubtreeStamp; }
    // A count of the changes made to any transform: every stamp raised, and every local value
    // written by a setter that leaves its notice for later. A reader that saw the same count
    // before knows that no transform's local position, rotation or scale, change stamp or subtree
    // stamp moved since. Never 0. Transforms change on the main thread only.
    static uint32_t GetAnyChangeStamp() { return s_AnyChangeStamp; }
    // A count of the changes to any transform's list of children: a child added, taken away or
    // moved among its siblings. A reader that saw the same count before knows every transform has
    // the children it had then, in that order. Never 0.
    static uint32_t GetHierarchyChangeCount() { return s_HierarchyChanges; }
    // Asks for one kSubtreeChangedEvent to this transform's event subscribers the next time its
    // subtree stamp moves (then the watch ends: a subscriber that wants the next one asks again).
    // A subscriber that waits for nothing below or above a transform to change is told at once
    // when something does, without reading the stamp every frame.
    void WatchSubtree() { m_SubtreeWatched = 1; }
    bool IsSubtreeWatched() const { return m_SubtreeWatched != 0; }
    // The same for this transform's own change stamp: one kPoseChangedEvent the next time its world
    // pose may have changed (its own change, an ancestor's, a re-parenting), and none for a change
    // below it. A subscriber that reads only where a transform stands (a camera's eye) is not told
    // of everything that moves under it.
    void WatchPose() { m_PoseWatched = 1; }
    bool IsPoseWatched() const { return m_PoseWatched != 0; }
    static const uint32_t* GetAnyChangeStampAddress() { return &s_AnyChangeStamp; }
    // The journal of change stamps: once opened, every transform whose change stamp moves is
    // listed in it, once until the journal is next taken, so that a reader that kept what it read
    // of many transforms learns which of them changed without reading each one. TakeChangeJournal
    // hands the list over (into `changed`, emptied first) and starts the next; it answers false
    // when the list does not hold every change since it was last taken: the journal was opened
    // only now, or more transforms changed than it lists (kMaxJournal), and the reader then
    // reads the stamps themselves. The main thread's, as the stamps are.
    static bool TakeChangeJournal(std::vector<Transform*>& changed);
    static constexpr size_t kMaxJournal = 4096;
    int GetPendingChangeFlags() const { return m_PendingChangeFlags; }
    TransformType GetLocalTransformType() const { return TransformType(m_InternalTransformType); }
    bool HasValidCache() const { return m_HasCachedTransformMatrix != 0; }
    TransformType GetCachedTransformType() const { return TransformType(m_CachedTransformType); }
    bool WantsTransformChanged() const { return m_SupportsTransformChanged != 0; }
    void SetWantsTransformChangedInternal(bool wants) { m_SupportsTransformChanged = wants ? 1 : 0; }
    // Sets the local values and marks position, rotation and scale pending, without a message
    // (used when two transforms of one game object are merged).
    void SetLocalTRSWithoutNotificationInternal(const Vector3f& position, const Quaternionf& rotation,
                                                const Vector3f& scale);

    DECLARE_OBJECT_SERIALIZE()

private:
    // A damaged file can make a transform its own ancestor; the walks down the hierarchy would then
    // never end. Detaches this transform from its parent when the loaded parent chain leads back to it.
    void BreakParentCycle();
    // The repairs of a loaded transform's links, before anything walks the hierarchy: its parent
    // cycle broken, and listed children that name another parent dropped. With `readChildren`
    // (a transform read on its own, whose children are read as its references resolve) children
    // still in the file are read first; otherwise only those in memory are looked at.
    void RepairLoadedLinks(bool readChildren = false);
    // The child at `index` when it names this transform as its parent. A damaged file can list a
    // child that belongs elsewhere (or this transform itself); the walks down the hierarchy skip it.
    Transform* GetOwnChildPtr(int index) const
    {
        Transform* child = m_Children[index].Resolve();
        return child != nullptr && child->m_Father.GetInstanceID() == GetInstanceID() ? child : nullptr;
    }
    // Scale components closer than this count as equal (uniform scale) or as one (no scale).
    static constexpr float kEpsilonType = 0.0001F;
    // The most parents a subtree stamp walk visits (a damaged chain not yet broken ends it).
    static constexpr size_t kMaxSubtreeWalk = 1U << 16;

    TransformType UpdateTransformType(int type) const;
    // Moves this transform's subtree stamp and those of all its ancestors on.
    void RaiseSubtreeStamp();
    // The next stamp after `stamp`, passing over 0 (the stamp of a change not yet notified).
    static void NextStamp(uint32_t& stamp)
    {
        if (++stamp == 0)
            stamp = 1;
    }
    static void NoteAnyChange() { NextStamp(s_AnyChangeStamp); }
    // Moves a transform's stamp on, and the count of changes to any transform with it.
    static void BumpChangeStamp(uint32_t& stamp)
    {
        NoteAnyChange();
        NextStamp(stamp);
    }
    // Moves this transform's own change stamp on, and lists it in the journal when one is open.
    void BumpOwnChangeStamp()
    {
        BumpChangeStamp(m_ChangeStamp);
        if (s_Journal != nullptr && m_JournalMark != s_JournalMark)
            NoteInJournal();
        if (m_PoseWatched != 0)
            NotifyPoseWatchers();
    }
    void NotifyPoseWatchers();
    void NoteInJournal();
    // Moves the subtree stamp on, and tells the subscribers of a watch (WatchSubtree).
    void BumpSubtreeStamp()
    {
        BumpChangeStamp(m_SubtreeStamp);
        if (m_SubtreeWatched != 0)
            NotifySubtreeWatchers();
    }
    void NotifySubtreeWatchers();
    // The journal's list (null until opened), its mark (a transform listed since it was last
    // taken holds it), and whether more changed than it could list.
    static inline std::vector<Transform*>* s_Journal = nullptr;
    static inline uint32_t s_JournalMark = 1;
    static inline bool s_JournalFull = false;
    // Inline, so that the object model's use of the merge setter below needs no transform code.
    static inline uint32_t s_AnyChangeStamp = 1;
    static void NoteHierarchyChange() { NextStamp(s_HierarchyChanges); }
    static inline uint32_t s_HierarchyChanges = 1;
    void SetCacheDirtyBelow();

    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    Matrix4x4f m_CachedTransformMatrix;
    uint8_t m_CachedTransformType;
    uint8_t m_HasCachedTransformMatrix;
    uint8_t m_HasChanged;
    uint8_t m_PendingChangeFlags;
    uint8_t m_InternalTransformType;
    uint8_t m_SupportsTransformChanged;
    // Set while the parent and child links may have been written from outside the parenting calls
    // (read, copied, written through the internal accessors) and not yet checked by the repair.
    uint8_t m_LinksToRepair;
    // A subscriber waits for the next move of the subtree stamp (WatchSubtree).
    uint8_t m_SubtreeWatched = 0;
    // A subscriber waits for the next move of the change stamp (WatchPose).
    uint8_t m_PoseWatched = 0;
    uint32_t m_ChangeStamp;
    uint32_t m_SubtreeStamp;
    uint32_t m_JournalMark = 0; // the journal's mark when listed in it
    TransformComList m_Children;
    ImmediatePtr<Transform> m_Father;
};

inline TransformType Transform::CalculateTransformTypeFromScale(const Vector3f& s)
{
    if (std::fabs(s.x - s.y) < kEpsilonType && std::fabs(s.y - s.z) < kEpsilonType)
    {
        if (std::fabs(s.x - 1.0F) < kEpsilonType)
            return TransformType::NoScale;
        if (s.x < 0.0F)
            return TransformType(6);
        return TransformType::UniformScale;
    }
    if (s.x * s.y * s.z < 0.0F)
        return TransformType(6);
    return TransformType::NonUniformScale;
}

inline void Transform::RecalculateTransformType()
{
    m_InternalTransformType = static_cast<uint8_t>(CalculateTransformTypeFromScale(m_LocalScale));
}

inline void Transform::SetLocalTRSWithoutNotificationInternal(const Vector3f& position, const Quaternionf& rotation,
                                                              const Vector3f& scale)
{
    m_LocalPosition = position;
    m_LocalRotation = rotation;
    m_LocalScale = scale;
    NoteAnyChange();
    m_PendingChangeFlags |=
        TransformChangeFlags::Position | TransformChangeFlags::Rotation | TransformChangeFlags::Scale;
    RecalculateTransformType();
}

template <class TransferFunction> void Transform::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // 0x800 with each field; 0x200000 marks the structure node (written as one compact mapping).
    transfer.Transfer(m_LocalRotation, "m_LocalRotation", 0x200800);
    transfer.Transfer(m_LocalPosition, "m_LocalPosition", 0x200800);
    transfer.Transfer(m_LocalScale, "m_LocalScale", 0x200800);
    if (!transfer.IsCloningObject())
    {
        transfer.Transfer(m_Children, "m_Children", 0x10041);
        transfer.Transfer(m_Father, "m_Father", 0x10001);
        if (transfer.IsReading())
            m_LinksToRepair = 1;
    }
    if (transfer.IsReading())
        RecalculateTransformType();
}

void RegisterClass_Transform();
