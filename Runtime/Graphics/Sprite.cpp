#include "Runtime/Graphics/Sprite.h"

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_CLASS(Sprite)
IMPLEMENT_OBJECT_SERIALIZE(Sprite)

template <class TransferFunction> void SpriteVertex::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(pos, "pos");
}

template <class TransferFunction> void SpriteRenderData::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(texture, "texture");
    transfer.Transfer(vertices, "vertices");
    transfer.Transfer(indices, "indices");
    transfer.Align();
    transfer.Transfer(textureRect, "textureRect");
    transfer.Transfer(textureRectOffset, "textureRectOffset");
    transfer.Transfer(settingsRaw, "settingsRaw");
    transfer.Transfer(uvTransform, "uvTransform");
}

Sprite::Sprite(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

template <class TransferFunction> void Sprite::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Rect, "m_Rect");
    transfer.Transfer(m_Offset, "m_Offset");
    transfer.Transfer(m_Border, "m_Border");
    transfer.Transfer(m_PixelsToUnits, "m_PixelsToUnits");
    transfer.Transfer(m_Extrude, "m_Extrude");
    transfer.Transfer(m_RD, "m_RD");
    transfer.Align();
}

void Sprite::Initialize(const Rectf& rect, const Vector2f& offset, const Vector4f& border, float pixelsToUnits)
{
    m_Rect = rect;
    m_Offset = offset;
    m_Border = border;
    m_PixelsToUnits = pixelsToUnits;
}

Vector4f Sprite::GetPadding(bool) const
{
    const Rectf& tight = m_RD.textureRect;
    const Vector2f& margin = m_RD.textureRectOffset;
    return Vector4f(margin.x, margin.y, m_Rect.width - (margin.x + tight.width),
                    m_Rect.height - (margin.y + tight.height));
}

namespace
{
// The texture's device size, or false when the render data names no live texture.
bool DeviceSizeOf(const SpriteRenderData& rd, float& width, float& height)
{
    const Texture2D* texture = rd.texture;
    if (texture == nullptr)
        return false;
    width = static_cast<float>(texture->GetGLWidth());
    height = static_cast<float>(texture->GetGLHeight());
    return true;
}
} // namespace

Vector4f Sprite::GetOuterUVs(bool) const
{
    float w = 0, h = 0;
    if (!DeviceSizeOf(m_RD, w, h))
        return Vector4f(0, 0, 1, 1);
    const Rectf& r = m_RD.textureRect;
    return Vector4f(r.x / w, r.y / h, (r.x + r.width) / w, (r.y + r.height) / h);
}

Vector4f Sprite::GetInnerUVs(bool) const
{
    float w = 0, h = 0;
    if (!DeviceSizeOf(m_RD, w, h))
        return Vector4f(0, 0, 1, 1);
    const Rectf& r = m_RD.textureRect;
    const Vector4f padding = GetPadding();
    const float x0 = r.x + m_Border.x - padding.x;
    const float y0 = r.y + m_Border.y - padding.y;
    const float x1 = r.x + r.width - (m_Border.z - padding.z);
    const float y1 = r.y + r.height - (m_Border.w - padding.w);
    return Vector4f(x0 / w, y0 / h, x1 / w, y1 / h);
}
