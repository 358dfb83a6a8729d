#pragma once
// A picture cut from a two-dimensional texture: its rectangle in the source texture, the pivot
// offset, the nine-slice border, pixels per unit, and the render data made when the asset was
// built (the texture it samples, which may be an atlas page, its triangle geometry and the tight
// rectangle it occupies there). At run time the sprite answers the questions of those who draw or
// lay it out: its bounds, padding, outer and inner texture-coordinate rectangles, and an alpha
// outline of its pixels for two-dimensional physics shapes.
#include <vector>

#include "Runtime/Camera/IntermediateUsers.h"
#include "Runtime/Filters/Mesh/SpriteVertex.h"
#include "Runtime/Geometry/AABB.h"

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/SerializeTypes.h" // UInt16, UInt32

class Texture2D;

struct SpriteRenderData
{
    // Bits of settingsRaw.
    enum
    {
        kPacked = 1 << 0,           // packed into an atlas
        kPackingRectangle = 1 << 1, // packed as its rectangle (else tightly, by its outline)
        kComputeUVs = 1 << 7,       // texture coordinates come from the positions
    };

    PPtr<Texture2D> texture;
    std::vector<SpriteVertex> vertices;
    std::vector<UInt16> indices;
    Rectf textureRect;
    // The lower left corner of textureRect inside the sprite's rectangle: the left and bottom
    // transparent margins.
    Vector2f textureRectOffset;
    UInt32 settingsRaw = 0;
    // (x scale, x offset, y scale, y offset) from vertex positions to texture pixels.
    Vector4f uvTransform = Vector4f(1, 0, 1, 0);

    // Packed, and packed tightly rather than as a rectangle: textureRect means nothing then.
    bool IsPackedTightly() const { return (settingsRaw & (kPacked | kPackingRectangle)) == kPacked; }

    // Fills the vertices' texture coordinates from their positions when they are dirty and bit 7
    // asks for it; stays dirty while the texture does not resolve.
    void CalculateUVs();
    bool AreUVsDirty() const { return uvsDirty; }
    void SetUVsDirty() { uvsDirty = true; }

    static const char* GetTypeString() { return "SpriteRenderData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    // Set after construction and by Sprite::ReloadAll; not stored.
    bool uvsDirty = true;
};

class Sprite : public NamedObject
{
    REGISTER_DERIVED_CLASS(Sprite, NamedObject)
    DECLARE_OBJECT_SERIALIZE()

public:
    // Closed outlines in local units, one point list per path.
    typedef std::vector<std::vector<Vector2f>> Paths;

    Sprite(MemLabelId label, ObjectCreationMode mode);
    ~Sprite() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Marks the texture coordinates of every loaded sprite dirty: textures were reloaded or
    // changed size.
    static void ReloadAll();

    const Rectf& GetRect() const { return m_Rect; }
    const Vector2f& GetOffset() const { return m_Offset; }
    const Vector4f& GetBorder() const { return m_Border; }
    float GetPixelsToUnits() const { return m_PixelsToUnits; }
    unsigned GetExtrude() const { return m_Extrude; }
    const SpriteRenderData& GetRenderDataForPlayMode() const { return m_RD; }
    // The same, with the texture coordinates brought up to date first.
    const SpriteRenderData& GetRenderDataForPlayMode()
    {
        m_RD.CalculateUVs();
        return m_RD;
    }

    // The rectangle's box in local units (not the tight geometry's), 0.2 deep, shifted by offset.
    AABB GetBounds(const Vector2f& offset = Vector2f(0, 0)) const;
    // Traces the outline of the sprite's pixels (mode 1, offset one pixel); a negative extrude
    // means m_Extrude.
    void GenerateOutline(float detail, uint8_t alphaTolerance, bool holeDetection, Paths& paths, int extrude);

    // A draw read the geometry under this device fence; the sprite waits on it before its
    // geometry goes away.
    void SetRenderFence(unsigned fence)
    {
        m_RenderFence = fence;
        m_InUseByRenderThread = true;
    }
    bool IsInUseByRenderThread() const { return m_InUseByRenderThread; }
    void WaitOnRenderThreadUse();
    IntermediateUsers& GetIntermediateUsers() { return m_IntermediateUsers; }

    // Left, bottom, right and top transparent margins between the rectangle and the tight
    // texture rectangle, in pixels. The flag (whether to look at the atlas) is accepted and
    // ignored: the render data already is the atlas's when the sprite is packed.
    Vector4f GetPadding(bool atlas = true) const;
    // (x0, y0, x1, y1) of the texture rectangle in texture coordinates; (0, 0, 1, 1) without a
    // texture. The flag is ignored as above.
    Vector4f GetOuterUVs(bool atlas = true) const;
    // The same rectangle without its nine-slice border (less the padding).
    Vector4f GetInnerUVs(bool atlas = true) const;

    // Building sprites from code (tools and tests): the serialized values.
    void Initialize(const Rectf& rect, const Vector2f& offset, const Vector4f& border, float pixelsToUnits);
    SpriteRenderData& GetWritableRenderData() { return m_RD; }

private:
    Rectf m_Rect;
    Vector2f m_Offset;
    Vector4f m_Border;
    float m_PixelsToUnits = 100.0f;
    unsigned m_Extrude = 0;
    SpriteRenderData m_RD;
    unsigned m_RenderFence = 0;
    bool m_InUseByRenderThread = false;
    IntermediateUsers m_IntermediateUsers;
};

// The whole-pixel box of a rectangle of a texture; true when it sticks out of the texture (one
// pixel of overshoot at the far edges is tolerated). The far edges are limited to the texture.
bool GetSpriteMeshRectPixelBounds(int textureWidth, int textureHeight, const Rectf& rect, int& minX, int& minY,
                                  int& maxX, int& maxY);
// Traces the alpha outline of the rectangle of a texture into paths in local units around the
// pivot. Nothing without a texture; an error and nothing when its pixels cannot be read.
void GenerateSpriteOutline(PPtr<Texture2D> texture, float pixelsToUnits, const Rectf& rect, const Vector2f& pivotOffset,
                           float detail, uint8_t alphaTolerance, bool holeDetection, unsigned extrude, int mode,
                           Sprite::Paths* paths);

void RegisterClass_Sprite();
