/*
 * Lays out a rectangle inside its parent's and keeps the transform's local position at the pivot
 * point. The setters go through StoreIfChanged to DirtyRect, which recomputes this rect, then the
 * descendants whose rect changes as a result, and sends the dimension messages. UpdateCachedRect
 * is the one place that writes the local position and the cached rect. Moves made from outside
 * come back through OnTransformChanged, which turns them into a new anchored position, so the
 * layout values and the local position stay in step.
 */
#include "Runtime/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/SpriteRenderer.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "Runtime/Serialize/AllowNameConversion.h"
#include "Runtime/UI/EngineScriptCall.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_CLASS_HAS_INIT(RectTransform)
IMPLEMENT_OBJECT_SERIALIZE(RectTransform)

namespace
{
// The payload is the change mask. InitializeClass registers this handler with ClassID_int, so the
// type read here must stay int.
void HandleTransformChanged(void* receiver, int, MessageData& data)
{
    static_cast<RectTransform*>(receiver)->OnTransformChanged(data.GetData<int>());
}

// Matches the exact class ID, so null and plain transforms both give null, and callers can pass
// GetParent() of a root directly.
RectTransform* AsRectTransform(Transform* t)
{
    return t != nullptr && t->GetClassID() == ClassID(RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
}
} // namespace

RectTransform::RectTransform(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
    SetDefaults();
    SetWantsTransformChangedInternal(true);
}

void RectTransform::SetDefaults()
{
    // An all-zero cached rect counts as "not computed yet", so the next GetRect works it out from
    // the values below.
    m_CachedRect = Rectf();
    m_AnchorMin = Vector2f(0.5F, 0.5F);
    m_AnchorMax = Vector2f(0.5F, 0.5F);
    m_AnchoredPosition = Vector2f(0.0F, 0.0F);
    m_SizeDelta = Vector2f(100.0F, 100.0F);
    m_Pivot = Vector2f(0.5F, 0.5F);
}

void RectTransform::InitializeClass()
{
    // Data written under the former name is read into the anchored position.
    RegisterAllowNameConversion("RectTransform", "m_Position", "m_AnchoredPosition");
    GameObject::RegisterMessageHandler(ClassID(RectTransform), kTransformChanged, &HandleTransformChanged, ClassID_int);
}

void RectTransform::Reset()
{
    Super::Reset();
    SetDefaults();
}

void RectTransform::GetWorldSpace(Vector3f& position, Rectf& rect)
{
    position = GetPosition();
    rect = m_CachedRect;
}

void RectTransform::SetWorldSpace(const Vector3f& position, const Rectf& rect)
{
    // The cached rect must first reflect the new parent, because the size difference added below
    // is measured against it.
    UpdateCachedRect();
    m_SizeDelta.x += rect.width - m_CachedRect.width;
    m_SizeDelta.y += rect.height - m_CachedRect.height;
    // The new size can shift the pivot point, so the local position is refreshed before the
    // remaining world offset is measured.
    UpdateCachedRect();
    const Vector3f delta = position - GetPosition();
    Transform* parent = GetParent();
    const Matrix4x4f m = parent != nullptr ? parent->GetWorldToLocalMatrix() : GetWorldToLocalMatrix();
    // The offset is a direction, not a point, so only the 3x3 part of the matrix applies and its
    // translation is left out.
    m_AnchoredPosition.x += m.Get(0, 0) * delta.x + m.Get(0, 1) * delta.y + m.Get(0, 2) * delta.z;
    m_AnchoredPosition.y += m.Get(1, 0) * delta.x + m.Get(1, 1) * delta.y + m.Get(1, 2) * delta.z;
    DirtyRect();
}

void RectTransform::SmartReset()
{
    Super::SmartReset();
    GameObject* go = GetGameObjectPtr();
    auto* spriteRenderer = go != nullptr ? go->QueryComponent<SpriteRenderer>() : nullptr;
    if (spriteRenderer == nullptr)
        return;
    Sprite* sprite = spriteRenderer->GetSprite();
    if (sprite == nullptr)
    {
        // A sprite renderer without a sprite gets a size of one unit by one unit.
        m_SizeDelta = Vector2f(1.0F, 1.0F);
        return;
    }
    const Rectf& r = sprite->GetRect();
    const float ppu = sprite->GetPixelsToUnits();
    m_SizeDelta = Vector2f(r.width / ppu, r.height / ppu);
    // Both sizes are divisors below. A 200x100 pixel sprite at 100 pixels per unit gives a size of
    // (2, 1); with its bounds starting at (-1, -0.5), the pivot becomes (0.5, 0.5).
    if (m_SizeDelta.x != 0.0F && m_SizeDelta.y != 0.0F)
    {
        const AABB bounds = sprite->GetBounds();
        const Vector3f boundsMin = bounds.GetCenter() - bounds.GetExtent();
        m_Pivot = Vector2f(-boundsMin.x / m_SizeDelta.x, -boundsMin.y / m_SizeDelta.y);
    }
}

void RectTransform::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    DirtyRect();
    SendReapplyDrivenProperties();
}

void RectTransform::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    if (operation == kWillDestroySingleComponentDeactivate)
    {
        // The hierarchy below loses its rect transform.
        MessageData data;
        BroadcastMessageAny(kOnRectTransformRemoved, data);
    }
    SendReapplyDrivenProperties();
}

void RectTransform::SendReapplyDrivenProperties()
{
    // One static call object serves every rect transform, so the method lookup it keeps is shared
    // between them.
    static EngineScriptCall s_Send("RectTransform", "SendReapplyDrivenProperties", 1);
    void* args[] = {Scripting::GetScriptingWrapperForInstanceID(GetInstanceID())};
    s_Send.Invoke(args);
}

void RectTransform::SupportedMessagesDidChange(int flags)
{
    Super::SupportedMessagesDidChange(flags);
    // A rect transform follows every change of its transform.
    SetWantsTransformChangedInternal(true);
}

bool RectTransform::CompareIgnoreLeastSignificantBits(const Vector2f& a, const Vector2f& b)
{
    for (int i = 0; i < 2; ++i)
    {
        const float x = a[i], y = b[i];
        // The relative part takes over above a magnitude of 80: near 100 the tolerance is 1e-4,
        // near 10 it stays at 8e-5.
        const float tolerance = std::max(1e-6F * std::max(std::fabs(x), std::fabs(y)), 8e-5F);
        if (!(std::fabs(y - x) < tolerance))
            return false;
    }
    return true;
}

void RectTransform::StoreIfChanged(Vector2f& field, const Vector2f& v)
{
    // Returning here also skips DirtyRect, so writing the same value again costs no layout pass
    // and sends no messages.
    if (CompareIgnoreLeastSignificantBits(field, v))
        return;
    field = v;
    DirtyRect();
}

void RectTransform::SetAnchorMin(const Vector2f& v)
{
    StoreIfChanged(m_AnchorMin, v);
}
void RectTransform::SetAnchorMax(const Vector2f& v)
{
    StoreIfChanged(m_AnchorMax, v);
}
void RectTransform::SetAnchoredPosition(const Vector2f& v)
{
    StoreIfChanged(m_AnchoredPosition, v);
}
void RectTransform::SetSizeDelta(const Vector2f& v)
{
    StoreIfChanged(m_SizeDelta, v);
}
void RectTransform::SetPivot(const Vector2f& v)
{
    StoreIfChanged(m_Pivot, v);
}

Rectf RectTransform::GetRect()
{
    // This getter can move the local position and send a transform change. A rect that really is
    // all zero is recomputed on each call.
    if (m_CachedRect.x == 0.0F && m_CachedRect.y == 0.0F && m_CachedRect.width == 0.0F && m_CachedRect.height == 0.0F)
        UpdateCachedRect();
    return m_CachedRect;
}

Rectf RectTransform::CalculateRectInParentSpace()
{
    Rectf p;
    // GetRect on the parent may compute the parent's rect first. Under a plain transform or no
    // parent, p keeps its default value.
    if (RectTransform* parent = AsRectTransform(GetParent()))
        p = parent->GetRect();
    Rectf r;
    const float px[2] = {p.x, p.y};
    const float ps[2] = {p.width, p.height};
    float pos[2], size[2];
    for (int i = 0; i < 2; ++i)
    {
        const float anchorMinPos = px[i] + ps[i] * m_AnchorMin[i];
        const float anchorMaxPos = px[i] + ps[i] * m_AnchorMax[i];
        // With a parent spanning -100 to 100, anchors 0 and 1, size delta -20, pivot 0.5 and
        // anchored position 0, the size is 200 - 20 = 180 and the start is -100 + 10 = -90.
        size[i] = (anchorMaxPos - anchorMinPos) + m_SizeDelta[i];
        pos[i] = anchorMinPos + m_AnchoredPosition[i] - m_SizeDelta[i] * m_Pivot[i];
    }
    return Rectf(pos[0], pos[1], size[0], size[1]);
}

Vector3f RectTransform::CalculateLocalPosition(const Rectf& r) const
{
    // Layout works in x and y only; the current local z is carried through unchanged.
    return Vector3f(r.x + r.width * m_Pivot.x, r.y + r.height * m_Pivot.y, GetLocalPosition().z);
}

int RectTransform::UpdateCachedRect()
{
    int result = 0;
    const Rectf r = CalculateRectInParentSpace();
    const Vector3f lp = CalculateLocalPosition(r);
    const Vector3f current = GetLocalPosition();
    if (current.x != lp.x || current.y != lp.y || current.z != lp.z)
    {
        SetLocalPositionWithoutNotification(lp);
        // The Awake flag marks this move as the layout's own: OnTransformChanged ignores it, where
        // a bare Position flag would be fed back into the anchored position.
        SendTransformChanged(TransformChangeFlags::Position | TransformChangeFlags::Awake);
        result |= kLocalPositionChanged;
    }
    // Stored relative to the pivot point, so a pure move leaves it alone: with width 180 and pivot
    // 0.5, moving from 0 to 10 shifts r.x from -90 to -80, and x stays -90.
    const Rectf cached(r.x - lp.x, r.y - lp.y, r.width, r.height);
    if (!(cached == m_CachedRect))
    {
        m_CachedRect = cached;
        result |= kRectChanged;
    }
    return result;
}

void RectTransform::SendDimensionsChanged()
{
    GameObject* go = GetGameObjectPtr();
    if (go == nullptr)
        return;
    MessageData data;
    go->SendMessageAny(kOnRectTransformDimensionsChange, data);
}

void RectTransform::UpdateDescendants(Transform& parent)
{
    for (int i = 0; i < parent.GetChildrenCount(); ++i)
    {
        // Only a child that names this parent: a damaged file's list can name an ancestor that a
        // broken parent cycle made a root, and the walk would go round it without end.
        RectTransform* child = AsRectTransform(parent.GetChildPtr(i));
        if (child == nullptr || child->GetParent() != &parent)
            continue;
        // A child's descendants depend on its rect alone, so an unchanged rect ends the walk down
        // this branch.
        if ((child->UpdateCachedRect() & kRectChanged) == 0)
            continue;
        UpdateDescendants(*child);
        child->SendDimensionsChanged();
    }
}

void RectTransform::DirtyRect()
{
    if ((UpdateCachedRect() & kRectChanged) == 0)
        return;
    UpdateDescendants(*this);
    SendDimensionsChanged();
}

void RectTransform::OnTransformChanged(int mask)
{
    if (mask & TransformChangeFlags::Parent)
    {
        // The same layout values give a different rect under another parent, so the layout wins
        // over the current local position.
        DirtyRect();
        return;
    }
    // Only a Position change without Awake or SiblingOrder goes on; other bits in the mask are not
    // looked at.
    if ((mask & (TransformChangeFlags::Position | TransformChangeFlags::Awake | TransformChangeFlags::SiblingOrder)) !=
        TransformChangeFlags::Position)
        return;
    const Vector3f pivotPoint = CalculateLocalPosition(CalculateRectInParentSpace());
    const Vector3f lp = GetLocalPosition();
    // If the layout puts the pivot at (0, 0) and a caller moved it to (10, 5), the anchored
    // position grows by (10, 5). The recomputation then finds the local position already right and
    // sends no second change.
    SetAnchoredPosition(
        Vector2f(m_AnchoredPosition.x + (lp.x - pivotPoint.x), m_AnchoredPosition.y + (lp.y - pivotPoint.y)));
}
