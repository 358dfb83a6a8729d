#pragma once
// The meshes an image draws its sprite with: stretched (simple), nine-slice (sliced), repeated
// (tiled) and partly filled (bars and radial sweeps), built from the sprite's geometry into the
// pooled vertex list as quads in the order bottom-left, top-left, top-right, bottom-right. They
// work on plain inputs, so the image only gathers its sprite data and settings.
#include "scripting-api/canvas/Canvas.h"
#include "scripting-api/math/Shapes.h"
#include "scripting-api/math/Vector.h"

namespace KestoEngine::UI
{
enum class FillMethod : int32_t
{
    Horizontal = 0,
    Vertical = 1,
    Radial90 = 2,
    Radial180 = 3,
    Radial360 = 4,
};

// What the meshes need of a sprite. Rectangles of uvs and margins are (left or xMin, bottom or
// yMin, right or xMax, top or yMax); border and padding are in sprite pixels.
struct SpriteMeshInfo
{
    Vector4 outerUV;
    Vector4 innerUV;
    Vector4 padding;
    Vector4 border;
    Vector2 size; // the sprite rect's size in pixels
};

struct FillSettings
{
    float amount;
    FillMethod method;
    int32_t origin;
    bool clockwise;
};

class ImageMeshes
{
public:
    using VertexList = System::Collections::Generic::List<UIVertex>;

    // The rectangle (x0, y0, x1, y1) the sprite covers inside r, with its padding trimmed and,
    // when asked, its aspect kept (shrunk about the pivot).
    static Vector4 DrawingDimensions(const SpriteMeshInfo& sprite, Rect r, Vector2 pivot, bool preserveAspect);
    // Borders that do not fit r on an axis shrink in proportion.
    static Vector4 AdjustedBorders(Vector4 border, Rect r);
    static void AddQuad(VertexList* vbo, const UIVertex& vert, Vector2 posMin, Vector2 posMax, Vector2 uvMin,
                        Vector2 uvMax);

    static void Simple(VertexList* vbo, const UIVertex& vert, const SpriteMeshInfo& sprite, Rect r, Vector2 pivot,
                       bool preserveAspect);
    static void Sliced(VertexList* vbo, const UIVertex& vert, const SpriteMeshInfo& sprite, Rect r, Vector2 pivot,
                       float pixelsPerUnit, bool fillCenter);
    static void Tiled(VertexList* vbo, const UIVertex& vert, const SpriteMeshInfo& sprite, Rect r, float pixelsPerUnit,
                      bool fillCenter);
    static void Filled(VertexList* vbo, const UIVertex& vert, const SpriteMeshInfo& sprite, Rect r, Vector2 pivot,
                       bool preserveAspect, const FillSettings& fill);

    // Prepares one cell (four positions and uvs) for a quarter sweep about its corner `corner`;
    // false when the cell shows nothing.
    static bool RadialCut(Vector2* xy, Vector2* uv, float fill, bool invert, int32_t corner);
    // Moves the corners of one array of a cell for the sweep's cosine and sine.
    static void RadialCut(Vector2* xy, float cos, float sin, bool invert, int32_t corner);

    static bool HasBorder(const SpriteMeshInfo& sprite)
    {
        const Vector4& b = sprite.border;
        return b.x * b.x + b.y * b.y + b.z * b.z + b.w * b.w > 0.0f;
    }
};
} // namespace KestoEngine::UI
BRASK_ENUM(KestoEngine::UI::FillMethod)
