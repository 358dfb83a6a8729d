/*
 * Loads and checks sprites, answers layout questions about them and traces their alpha outline.
 * Stored data comes in through the Transfer methods, AwakeFromLoad drops geometry that cannot be
 * drawn, and CalculateUVs then derives texture coordinates, which stay cached behind a dirty flag.
 * Bounds, padding and the two texture-coordinate rectangles are computed on demand from the stored
 * pixel rectangles. The outline path copies the sprite's pixels out of the texture, hands them to
 * SpriteMeshGenerator and converts the traced points to local units.
 */
#include "Runtime/Graphics/Sprite.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Geometry/SpriteMeshGenerator.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

IMPLEMENT_CLASS(Sprite)
IMPLEMENT_OBJECT_SERIALIZE(Sprite)

template <class TransferFunction> void SpriteVertex::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    // Only the position is stored, so after a load the texture coordinates have to come from
    // CalculateUVs.
    transfer.Transfer(pos, "pos");
}

template <class TransferFunction> void SpriteRenderData::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(texture, "texture");
    transfer.Transfer(vertices, "vertices");
    transfer.Transfer(indices, "indices");
    // An odd number of 16-bit indices ends off a four-byte boundary (three take 6 bytes), so the
    // stream is realigned before the floats.
    transfer.Align();
    transfer.Transfer(textureRect, "textureRect");
    transfer.Transfer(textureRectOffset, "textureRectOffset");
    transfer.Transfer(settingsRaw, "settingsRaw");
    transfer.Transfer(uvTransform, "uvTransform");
}

namespace
{
bool IsPowerOfTwo(int side)
{
    // A power of two shares no bit with the number below it: 64 & 63 is 0, while 96 & 95 is 64.
    // Zero would pass the bit test, hence the sign check.
    return side > 0 && (side & (side - 1)) == 0;
}
} // namespace

void SpriteRenderData::CalculateUVs()
{
    if (!uvsDirty)
        return;
    // Tested before the texture is resolved, so a sprite that does not ask for computed
    // coordinates settles even when its texture is absent.
    if ((settingsRaw & kComputeUVs) == 0)
    {
        uvsDirty = false;
        return;
    }
    // Leaving the flag dirty on a null texture lets a later call try again once the texture can be
    // resolved.
    const Texture2D* tex = texture;
    if (tex == nullptr)
        return;
    float width = float(tex->GetDataWidth()), height = float(tex->GetDataHeight());
    // Without non-power-of-two support the device holds the texture at a padded size.
    const bool npot = !IsPowerOfTwo(tex->GetDataWidth()) || !IsPowerOfTwo(tex->GetDataHeight());
    if (tex->GetDimension() == kTexDim2D && npot && !tex->IsNPOTAllowed())
    {
        width = float(tex->GetGLWidth());
        height = float(tex->GetGLHeight());
    }
    // Positions go to texture pixels first, then to the 0..1 range. With scale 100, offset 32 and
    // width 128, x = 0.5 gives (50 + 32) / 128 = 0.640625.
    for (SpriteVertex& v : vertices)
        v.uv = Vector2f((v.pos.x * uvTransform.x + uvTransform.y) / width,
                        (v.pos.y * uvTransform.z + uvTransform.w) / height);
    uvsDirty = false;
}

Sprite::Sprite(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

Sprite::~Sprite()
{
    // The fence wait comes first: a draw may still be reading the vertices and indices that are
    // destroyed with this object.
    WaitOnRenderThreadUse();
    m_IntermediateUsers.Notify(kImNotifyAssetDeleted);
}

void Sprite::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Geometry that points past its vertices, or ends in a broken triangle, cannot be drawn.
    bool broken = m_RD.indices.size() % 3 != 0;
    // Valid indices run from 0 to size - 1, so index 4 with four vertices already counts as
    // broken. A sprite with no indices passes.
    for (UInt16 index : m_RD.indices)
        broken = broken || index >= m_RD.vertices.size();
    if (broken)
    {
        const std::string message = Format("Sprite '%s' has triangle indices that do not fit its %d vertices; its "
                                           "geometry is dropped",
                                           GetName(), int(m_RD.vertices.size()));
        DebugStringToFile(message.c_str(), 0, "", __LINE__, kError, GetInstanceID());
        // Both lists go together, so no index is left without its vertex. The rectangle, border
        // and pivot remain usable.
        m_RD.vertices.clear();
        m_RD.indices.clear();
    }
    // Runs after the check, on the geometry that was kept. If the texture does not resolve yet,
    // the non-const GetRenderDataForPlayMode tries again.
    m_RD.CalculateUVs();
}

// Nothing is recomputed here; each sprite refreshes at its next CalculateUVs call. The const
// accessor does not make that call and returns the old coordinates until then.
void Sprite::ReloadAll()
{
    std::vector<Object*> sprites;
    Object::FindObjectsOfType(ClassID(Sprite), &sprites, true);
    for (Object* object : sprites)
        static_cast<Sprite*>(object)->m_RD.SetUVsDirty();
}

void Sprite::WaitOnRenderThreadUse()
{
    if (!m_InUseByRenderThread)
        return;
    if (GfxDevice* device = Texture::GetReachableDevice())
        device->WaitOnCPUFence(m_RenderFence);
    // Cleared even when no device is reachable, since there is then no fence to wait on.
    m_InUseByRenderThread = false;
}

AABB Sprite::GetBounds(const Vector2f& offset) const
{
    const float w = m_Rect.width / m_PixelsToUnits, h = m_Rect.height / m_PixelsToUnits;
    // The pivot is the local origin, so the centre moves opposite to m_Offset. A 200 x 100
    // rectangle with offset (50, 0) at 100 pixels per unit has centre (-0.5, 0) and half size (1,
    // 0.5).
    return AABB(Vector3f(offset.x - m_Offset.x / m_PixelsToUnits, offset.y - m_Offset.y / m_PixelsToUnits, 0),
                Vector3f(w * 0.5f, h * 0.5f, 0.1f));
}

void Sprite::GenerateOutline(float detail, uint8_t alphaTolerance, bool holeDetection, Paths& paths, int extrude)
{
    const unsigned grow = extrude < 0 ? m_Extrude : unsigned(extrude);
    GenerateSpriteOutline(m_RD.texture, m_PixelsToUnits, m_Rect, m_Offset, detail, alphaTolerance, holeDetection, grow,
                          1, &paths);
}

bool GetSpriteMeshRectPixelBounds(int textureWidth, int textureHeight, const Rectf& rect, int& minX, int& minY,
                                  int& maxX, int& maxY)
{
    minX = int(std::floor(rect.x));
    minY = int(std::floor(rect.y));
    maxX = int(std::ceil(rect.x + rect.width));
    maxY = int(std::ceil(rect.y + rect.height));
    // Decided before the far edges are limited, which would hide the overshoot. On a 64-pixel
    // texture an edge at 64.5 rounds up to 65, is tolerated, and is then cut to 64. The near edges
    // may stay negative.
    const bool outside = minX < 0 || minY < 0 || maxX > textureWidth + 1 || maxY > textureHeight + 1;
    maxX = std::min(maxX, textureWidth);
    maxY = std::min(maxY, textureHeight);
    return outside;
}

void GenerateSpriteOutline(PPtr<Texture2D> texturePtr, float pixelsToUnits, const Rectf& rect,
                           const Vector2f& pivotOffset, float detail, uint8_t alphaTolerance, bool holeDetection,
                           unsigned extrude, int mode, Sprite::Paths* paths)
{
    Texture2D* texture = texturePtr;
    // This and the later early returns leave the caller's paths untouched; they are replaced only
    // after tracing.
    if (texture == nullptr || paths == nullptr)
        return;
    const int textureWidth = texture->GetDataWidth(), textureHeight = texture->GetDataHeight();
    int minX, minY, maxX, maxY;
    GetSpriteMeshRectPixelBounds(textureWidth, textureHeight, rect, minX, minY, maxX, maxY);
    // Negative sizes are raised to zero before the cast, as they would otherwise turn into huge
    // unsigned counts.
    std::vector<ColorRGBA32> whole(size_t(std::max(textureWidth, 0)) * size_t(std::max(textureHeight, 0)));
    if (whole.empty() || !texture->GetPixels32(0, whole.data()))
    {
        ErrorString("Sprite outline generation failed - could not read texture pixel data. Did you forget to make the "
                    "texture readable?");
        return;
    }
    // A box that starts left of or below the texture reads only the texture's own pixels; the
    // part outside stays transparent.
    const int boxWidth = maxX - minX, boxHeight = maxY - minY;
    // A rectangle wholly beyond the far edges ends up with its minimum at or past the limited
    // maximum.
    if (boxWidth <= 0 || boxHeight <= 0)
        return;
    std::vector<ColorRGBA32> box(size_t(boxWidth) * size_t(boxHeight), ColorRGBA32(0, 0, 0, 0));
    // With minX = -2, texture column 0 lands in box column 2, and columns 0 and 1 keep their
    // transparent fill.
    for (int y = std::max(minY, 0); y < maxY; ++y)
        for (int x = std::max(minX, 0); x < maxX; ++x)
            box[size_t(y - minY) * boxWidth + (x - minX)] = whole[size_t(y) * textureWidth + x];
    // clear() alone keeps the capacity; shrinking asks for the full-texture copy to be released
    // before tracing allocates its own memory.
    whole.clear();
    whole.shrink_to_fit();

    // Detail from 0 to 1 is reversed for the generator, so 0.25 becomes 0.75; a negative value is
    // handed on unchanged.
    const float generatorDetail = detail >= 0 ? 1.0f - std::clamp(detail, 0.0f, 1.0f) : detail;
    // Zero becomes 1 and anything above 32 is cut to 32.
    const unsigned generatorExtrude = extrude == 0 ? 1 : std::min(extrude, 32u);
    SpriteMeshGenerator generator;
    generator.MakeShape(box.data(), boxWidth, boxHeight, generatorDetail, alphaTolerance, holeDetection,
                        generatorExtrude, 1.0f, mode);
    // The pivot's position in box pixels. For a whole-pixel rectangle 64 wide with pivot offset 8
    // it is 32 + 8 = 40, so a point at column 60 maps to 0.2 units at 100 pixels per unit.
    const float ox = float(boxWidth) / 2 + pivotOffset.x - (rect.x - float(minX));
    const float oy = float(boxHeight) / 2 + pivotOffset.y - (rect.y - float(minY));
    paths->resize(generator.GetPathCount());
    for (size_t i = 0; i < generator.GetPathCount(); ++i)
    {
        const SpriteMeshGenerator::path optimized = generator.GetOptimizedPath(i);
        std::vector<Vector2f>& out = (*paths)[i];
        out.clear();
        for (const SpriteMeshGenerator::vertex& v : optimized.GetVertices())
            out.emplace_back((v.p.x - ox) / pixelsToUnits, (v.p.y - oy) / pixelsToUnits);
    }
}

// The render fence and the list of users are run-time state and are not transferred.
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

// m_Extrude and the render data keep their values. pixelsToUnits must not be zero, because
// GetBounds and the outline code divide by it.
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
    // For a 100 x 80 rectangle with a 60 x 50 tight part at (10, 5), the margins are 10, 5, 100 -
    // 70 = 30 and 80 - 55 = 25.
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
    // The device size is used because texture coordinates address the texture as the device holds
    // it, which may be padded.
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
    // The border is measured from the full rectangle but r is the tight one, so the margin already
    // trimmed is taken off. With r.x = 64, border 20 and padding 5, the inner edge is at 79. A
    // border narrower than the padding puts the edge outside r.
    const float x0 = r.x + m_Border.x - padding.x;
    const float y0 = r.y + m_Border.y - padding.y;
    const float x1 = r.x + r.width - (m_Border.z - padding.z);
    const float y1 = r.y + r.height - (m_Border.w - padding.w);
    return Vector4f(x0 / w, y0 / h, x1 / w, y1 / h);
}
