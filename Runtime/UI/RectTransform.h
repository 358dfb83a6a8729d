#pragma once
// The transform of canvas elements: a rectangle laid out inside the parent's rectangle by two
// anchors, an anchored position, a size delta and a pivot. It derives its local position (the
// pivot point) from them and caches its rectangle in its own local space.
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"

class RectTransform : public Transform
{
    REGISTER_DERIVED_CLASS(RectTransform, Transform)

public:
    RectTransform(MemLabelId label, ObjectCreationMode mode);

    // The cached rectangle (x, y relative to the pivot); recomputed first when all four are 0.
    Rectf GetRect();
    Vector2f GetAnchorMin() const { return m_AnchorMin; }
    Vector2f GetAnchorMax() const { return m_AnchorMax; }
    Vector2f GetAnchoredPosition() const { return m_AnchoredPosition; }
    Vector2f GetSizeDelta() const { return m_SizeDelta; }
    Vector2f GetPivot() const { return m_Pivot; }
    // Each stores the value unless it equals the current one under
    // CompareIgnoreLeastSignificantBits, then recomputes the rectangle (DirtyRect).
    void SetAnchorMin(const Vector2f& v);
    void SetAnchorMax(const Vector2f& v);
    void SetAnchoredPosition(const Vector2f& v);
    void SetSizeDelta(const Vector2f& v);
    void SetPivot(const Vector2f& v);
    // The anchored position (x, y) stored without a recomputation; set when a plain transform's
    // values are merged into this one.
    void SetAnchoredPosition(float x, float y)
    {
        m_AnchoredPosition.x = x;
        m_AnchoredPosition.y = y;
    }
    float GetAnchoredPositionX() const { return m_AnchoredPosition.x; }
    float GetAnchoredPositionY() const { return m_AnchoredPosition.y; }

    // True when |b - a| < max(1e-6 * max(|a|, |b|), 8e-5) for both components (NaN: unequal).
    static bool CompareIgnoreLeastSignificantBits(const Vector2f& a, const Vector2f& b);
    Rectf CalculateRectInParentSpace();
    Vector3f CalculateLocalPosition(const Rectf& rectInParent) const;
    enum UpdateResult
    {
        kLocalPositionChanged = 1,
        kRectChanged = 2,
    };
    // Moves the local position to the pivot point and caches the rectangle; the UpdateResult bits.
    int UpdateCachedRect();
    // Recomputes; when the rectangle changed, updates the descendants and sends
    // "OnRectTransformDimensionsChange" to each changed one (deepest first), then to its own object.
    void DirtyRect();

    // The world position and the cached (local) rectangle.
    void GetWorldSpace(Vector3f& position, Rectf& rect) override;
    // After a re-parenting: keeps the world position and the width and height of `rect` (its x
    // and y are not used) by changing the size delta and the anchored position.
    void SetWorldSpace(const Vector3f& position, const Rectf& rect) override;
    // Added with smart defaults: on a game object with a sprite renderer, the sprite's size in
    // units and the pivot at the sprite's origin.
    void SmartReset() override;
    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    // Raises the script event RectTransform.reapplyDrivenProperties with this rect transform, so
    // that the components driving it apply their values again (when the script manager runs).
    void SendReapplyDrivenProperties();
    void SupportedMessagesDidChange(int flags) override;
    // Reaction to "OnTransformChanged": a parent change recomputes; a position change the rect
    // transform did not make itself moves the anchored position along.
    void OnTransformChanged(int mask);
    static void InitializeClass();
    static void CleanupClass() {}

    DECLARE_OBJECT_SERIALIZE()

private:
    void SetDefaults();
    void StoreIfChanged(Vector2f& field, const Vector2f& v);
    static void UpdateDescendants(Transform& parent);
    void SendDimensionsChanged();

    Rectf m_CachedRect;
    Vector2f m_AnchorMin;
    Vector2f m_AnchorMax;
    Vector2f m_AnchoredPosition;
    Vector2f m_SizeDelta;
    Vector2f m_Pivot;
};

template <class TransferFunction> void RectTransform::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_AnchorMin, "m_AnchorMin", 0x200000);
    transfer.Transfer(m_AnchorMax, "m_AnchorMax", 0x200000);
    transfer.Transfer(m_AnchoredPosition, "m_AnchoredPosition", 0x200000);
    transfer.Transfer(m_SizeDelta, "m_SizeDelta", 0x200000);
    transfer.Transfer(m_Pivot, "m_Pivot", 0x200000);
}
void RegisterClass_RectTransform();
