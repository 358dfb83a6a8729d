/*
 * Turns a sprite's geometry and a target rectangle into quads of UI vertices. Simple, Sliced,
 * Tiled and Filled work out matching position and uv rectangles, and every quad ends in AddCell,
 * which appends four vertices to the caller's list without clearing it. Filled goes through the
 * shared arrays s_Xy and s_Uv: SetCell writes a cell, RadialCut moves its corners in place, and
 * AddCell copies the result out, in that order for each cell. The radial index arithmetic depends
 * on the corner order SetCell writes.
 */
#include "scripting-api/ui/graphics/ImageMeshes.h"

#include <cmath> // std::cos, std::sin

#include "scripting-api/ui/layout/PackageImage.h"

BRASK_ENUM_REGISTER(KestoEngine::UI::FillMethod)
{
    c.Name("KestoEngine.UI", "Image/FillMethod", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}

namespace KestoEngine::UI
{
namespace
{
float Lerp(float a, float b, float t)
{
    return Mathf::Lerp(a, b, t);
}

// The cell's four positions and uvs, shared by every fill build (never re-entered: meshes are
// built on the main thread one at a time).
Vector2 s_Xy[4];
// The contents last only until the next SetCell, and RadialCut overwrites them, so a cell must be
// set afresh before each cut.
Vector2 s_Uv[4];

void AddCell(ImageMeshes::VertexList* vbo, const UIVertex& vert, const Vector2* xy, const Vector2* uv)
{
    for (int i = 0; i < 4; ++i)
    {
        // Starting from a copy carries whatever else the template vertex holds to all four
        // corners; only position and uv0 differ between them.
        UIVertex v = vert;
        v.position = Vector3{xy[i].x, xy[i].y, 0.0f};
        v.uv0 = uv[i];
        vbo->Add(v);
    }
}

// One cell of a split fill: the fractions (fx0, fy0, fx1, fy1) of the drawing rectangle v and of
// the uv rectangle t.
void SetCell(Vector4 v, Vector4 t, float fx0, float fy0, float fx1, float fy1)
{
    // Fractions 0 and 1 give the full rectangle, 0.5 and 1 on x its right half. Positions and uvs
    // take the same fractions, so a split cell shows its own share of the sprite, not a squeezed
    // whole.
    const float x0 = Lerp(v.x, v.z, fx0), x1 = Lerp(v.x, v.z, fx1);
    const float y0 = Lerp(v.y, v.w, fy0), y1 = Lerp(v.y, v.w, fy1);
    const float u0 = Lerp(t.x, t.z, fx0), u1 = Lerp(t.x, t.z, fx1);
    const float w0 = Lerp(t.y, t.w, fy0), w1 = Lerp(t.y, t.w, fy1);
    s_Xy[0] = Vector2(x0, y0);
    s_Xy[1] = Vector2(x0, y1);
    s_Xy[2] = Vector2(x1, y1);
    s_Xy[3] = Vector2(x1, y0);
    s_Uv[0] = Vector2(u0, w0);
    s_Uv[1] = Vector2(u0, w1);
    s_Uv[2] = Vector2(u1, w1);
    s_Uv[3] = Vector2(u1, w0);
}
} // namespace

Vector4 ImageMeshes::DrawingDimensions(const SpriteMeshInfo& sprite, Rect r, Vector2 pivot, bool preserveAspect)
{
    const Vector4 p = sprite.padding;
    const Vector2 s = sprite.size;
    const float w = float(Mathf::RoundToInt(s.x));
    const float h = float(Mathf::RoundToInt(s.y));
    // Padding becomes a fraction of the sprite's size so that it scales with the rectangle: 5
    // pixels of left padding on a sprite 50 wide is 0.1, which trims 20 units from a rectangle 200
    // wide.
    const Vector4 f{p.x / w, p.y / h, (w - p.z) / w, (h - p.w) / h};
    // A sprite of zero size has no ratio to keep, so the rectangle is left as it is.
    if (preserveAspect && s.sqrMagnitude() > 0.0f)
    {
        const float spriteRatio = s.x / s.y;
        const float rectRatio = r.m_Width / r.m_Height;
        if (spriteRatio > rectRatio)
        {
            // The sprite is relatively wider than the rectangle, so the width stays and the height
            // shrinks. The old height is kept to share out the freed space by the pivot.
            const float oldHeight = r.m_Height;
            r.m_Height = r.m_Width * (1.0f / spriteRatio);
            r.m_YMin += (oldHeight - r.m_Height) * pivot.y;
        }
        else
        {
            // A square sprite in a 200 by 100 rectangle becomes 100 wide; with pivot.x 0.5 the
            // left edge moves right by (200 - 100) * 0.5 = 50.
            const float oldWidth = r.m_Width;
            r.m_Width = r.m_Height * spriteRatio;
            r.m_XMin += (oldWidth - r.m_Width) * pivot.x;
        }
    }
    return Vector4{r.m_XMin + r.m_Width * f.x, r.m_YMin + r.m_Height * f.y, r.m_XMin + r.m_Width * f.z,
                   r.m_YMin + r.m_Height * f.w};
}

Vector4 ImageMeshes::AdjustedBorders(Vector4 border, Rect r)
{
    const float xSum = border.x + border.z;
    // The test against zero matters when the width is negative: a sum of 0 would exceed it and
    // then be divided by.
    if (xSum > r.m_Width && xSum != 0.0f)
    {
        // Both sides take the same factor, so they meet without overlapping: 30 and 10 in a width
        // of 20 are scaled by 20 / 40 to 15 and 5.
        border.x *= r.m_Width / xSum;
        border.z *= r.m_Width / xSum;
    }
    const float ySum = border.y + border.w;
    if (ySum > r.m_Height && ySum != 0.0f)
    {
        border.y *= r.m_Height / ySum;
        border.w *= r.m_Height / ySum;
    }
    return border;
}

void ImageMeshes::AddQuad(VertexList* vbo, const UIVertex& vert, Vector2 posMin, Vector2 posMax, Vector2 uvMin,
                          Vector2 uvMax)
{
    const Vector2 xy[4] = {posMin, Vector2(posMin.x, posMax.y), posMax, Vector2(posMax.x, posMin.y)};
    const Vector2 uv[4] = {uvMin, Vector2(uvMin.x, uvMax.y), uvMax, Vector2(uvMax.x, uvMin.y)};
    AddCell(vbo, vert, xy, uv);
}

void ImageMeshes::Simple(VertexList* vbo, const UIVertex& vert, const SpriteMeshInfo& sprite, Rect r, Vector2 pivot,
                         bool preserveAspect)
{
    const Vector4 v = DrawingDimensions(sprite, r, pivot, preserveAspect);
    const Vector4 uv = sprite.outerUV;
    AddQuad(vbo, vert, Vector2(v.x, v.y), Vector2(v.z, v.w), Vector2(uv.x, uv.y), Vector2(uv.z, uv.w));
}

void ImageMeshes::Sliced(VertexList* vbo, const UIVertex& vert, const SpriteMeshInfo& sprite, Rect r, Vector2 pivot,
                         float pixelsPerUnit, bool fillCenter)
{
    if (!HasBorder(sprite))
    {
        // With no border there are no corners to keep unstretched, so one quad will do. The aspect
        // is not preserved on this path.
        Simple(vbo, vert, sprite, r, pivot, false);
        return;
    }
    const Vector4 outer = sprite.outerUV, inner = sprite.innerUV;
    // Dividing by pixelsPerUnit takes sprite pixels to rectangle units. Only the borders are then
    // shrunk to fit; the padding is used as converted.
    const Vector4 p = sprite.padding / pixelsPerUnit;
    const Vector4 b = AdjustedBorders(sprite.border / pixelsPerUnit, r);
    // Four cuts per axis bound three columns and three rows. For a rectangle from 0 to 100 with
    // borders of 10 and no padding they are 0, 10, 90 and 100, paired index by index with the uv
    // cuts below.
    const float xs[4] = {r.m_XMin + p.x, r.m_XMin + b.x, r.m_XMin + r.m_Width - b.z, r.m_XMin + r.m_Width - p.z};
    const float ys[4] = {r.m_YMin + p.y, r.m_YMin + b.y, r.m_YMin + r.m_Height - b.w, r.m_YMin + r.m_Height - p.w};
    const float us[4] = {outer.x, inner.x, inner.z, outer.z};
    const float vs[4] = {outer.y, inner.y, inner.w, outer.w};
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            // Cell (1, 1) is the centre; leaving it out makes a frame of eight quads.
            if (!fillCenter && i == 1 && j == 1)
                continue;
            AddQuad(vbo, vert, Vector2(xs[i], ys[j]), Vector2(xs[i + 1], ys[j + 1]), Vector2(us[i], vs[j]),
                    Vector2(us[i + 1], vs[j + 1]));
        }
    }
}

void ImageMeshes::Tiled(VertexList* vbo, const UIVertex& vert, const SpriteMeshInfo& sprite, Rect r,
                        float pixelsPerUnit, bool fillCenter)
{
    // More tiles than this on an axis would flood the vertex list; the tiles grow instead.
    constexpr float kMaxTilesPerAxis = 100.0f;
    const Vector4 outer = sprite.outerUV, inner = sprite.innerUV, border = sprite.border;
    // A tile is the part of the sprite between its borders, in rectangle units.
    float tileW = (sprite.size.x - border.x - border.z) / pixelsPerUnit;
    float tileH = (sprite.size.y - border.y - border.w) / pixelsPerUnit;
    const Vector4 b = AdjustedBorders(border / pixelsPerUnit, r);
    // The inner area is measured from the rectangle's own corner; `at` is added only when a quad
    // is emitted.
    const float xMin = b.x, xMax = r.m_Width - b.z, yMin = b.y, yMax = r.m_Height - b.w;
    // Passing the limit on one axis resizes the tiles on both. A tile size of zero also lands here
    // when its span is positive, which gives the loops below a step that advances.
    if (xMax - xMin > tileW * kMaxTilesPerAxis || yMax - yMin > tileH * kMaxTilesPerAxis)
    {
        tileW = (xMax - xMin) / kMaxTilesPerAxis;
        tileH = (yMax - yMin) / kMaxTilesPerAxis;
    }
    const Vector2 uvMin(inner.x, inner.y), uvMax(inner.z, inner.w);
    const Vector2 at = r.position();
    Vector2 clipped = uvMax;
    if (fillCenter)
    {
        for (float y1 = yMin; y1 < yMax;)
        {
            float y2 = y1 + tileH;
            if (y2 > yMax)
            {
                // The last tile is cut, not squeezed: with tiles of 40 over a span of 100 the
                // third runs from 80 to 120, so it keeps 20 / 40 of the uv height. The fraction
                // needs the uncut y2, so y2 is limited afterwards.
                clipped.y = uvMin.y + (uvMax.y - uvMin.y) * (yMax - y1) / (y2 - y1);
                y2 = yMax;
            }
            // The previous row may have ended on a cut tile, so each row starts from the full uv
            // width again.
            clipped.x = uvMax.x;
            for (float x1 = xMin; x1 < xMax;)
            {
                float x2 = x1 + tileW;
                if (x2 > xMax)
                {
                    clipped.x = uvMin.x + (uvMax.x - uvMin.x) * (xMax - x1) / (x2 - x1);
                    x2 = xMax;
                }
                AddQuad(vbo, vert, Vector2(x1, y1) + at, Vector2(x2, y2) + at, uvMin, clipped);
                x1 = x2;
            }
            y1 = y2;
        }
    }
    if (!HasBorder(sprite))
        return;
    // The centre loops can leave this cut on both axes, and the edge strips need the full range.
    clipped = uvMax;
    if (yMin < yMax)
    {
        for (float y1 = yMin; y1 < yMax;)
        {
            float y2 = y1 + tileH;
            if (y2 > yMax)
            {
                clipped.y = uvMin.y + (uvMax.y - uvMin.y) * (yMax - y1) / (y2 - y1);
                y2 = yMax;
            }
            // Edge strips repeat along their length only; across it, the whole border uv is fitted
            // to the adjusted border width.
            AddQuad(vbo, vert, Vector2(0, y1) + at, Vector2(xMin, y2) + at, Vector2(outer.x, uvMin.y),
                    Vector2(uvMin.x, clipped.y));
            AddQuad(vbo, vert, Vector2(xMax, y1) + at, Vector2(r.m_Width, y2) + at, Vector2(uvMax.x, uvMin.y),
                    Vector2(outer.z, clipped.y));
            y1 = y2;
        }
    }
    clipped = uvMax;
    if (xMin < xMax)
    {
        for (float x1 = xMin; x1 < xMax;)
        {
            float x2 = x1 + tileW;
            if (x2 > xMax)
            {
                clipped.x = uvMin.x + (uvMax.x - uvMin.x) * (xMax - x1) / (x2 - x1);
                x2 = xMax;
            }
            AddQuad(vbo, vert, Vector2(x1, 0) + at, Vector2(x2, yMin) + at, Vector2(uvMin.x, outer.y),
                    Vector2(clipped.x, uvMin.y));
            AddQuad(vbo, vert, Vector2(x1, yMax) + at, Vector2(x2, r.m_Height) + at, Vector2(uvMin.x, uvMax.y),
                    Vector2(clipped.x, outer.w));
            x1 = x2;
        }
    }
    // The four corners are drawn once each, never repeated, and take the uvs between the outer and
    // inner rectangles.
    AddQuad(vbo, vert, at, Vector2(xMin, yMin) + at, Vector2(outer.x, outer.y), uvMin);
    AddQuad(vbo, vert, Vector2(xMax, 0) + at, Vector2(r.m_Width, yMin) + at, Vector2(uvMax.x, outer.y),
            Vector2(outer.z, uvMin.y));
    AddQuad(vbo, vert, Vector2(0, yMax) + at, Vector2(xMin, r.m_Height) + at, Vector2(outer.x, uvMax.y),
            Vector2(uvMin.x, outer.w));
    AddQuad(vbo, vert, Vector2(xMax, yMax) + at, Vector2(r.m_Width, r.m_Height) + at, uvMax, Vector2(outer.z, outer.w));
}

void ImageMeshes::Filled(VertexList* vbo, const UIVertex& vert, const SpriteMeshInfo& sprite, Rect r, Vector2 pivot,
                         bool preserveAspect, const FillSettings& fill)
{
    // Below this amount nothing would be visible.
    constexpr float kEmptyFill = 0.001f;
    if (fill.amount < kEmptyFill)
        return;
    Vector4 v = DrawingDimensions(sprite, r, pivot, preserveAspect);
    Vector4 t = sprite.outerUV;
    const float amount = fill.amount;
    if (fill.method == FillMethod::Horizontal)
    {
        // Origin 1 keeps the high end (right, or top for a vertical fill) and other values the low
        // end. The uvs are cut with the positions, so the sprite is uncovered instead of squashed:
        // x from 0 to 200 with amount 0.25 and origin 1 becomes 150 to 200.
        if (fill.origin == 1)
        {
            v.x = v.z - (v.z - v.x) * amount;
            t.x = t.z - (t.z - t.x) * amount;
        }
        else
        {
            v.z = v.x + (v.z - v.x) * amount;
            t.z = t.x + (t.z - t.x) * amount;
        }
    }
    else if (fill.method == FillMethod::Vertical)
    {
        if (fill.origin == 1)
        {
            v.y = v.w - (v.w - v.y) * amount;
            t.y = t.w - (t.w - t.y) * amount;
        }
        else
        {
            v.w = v.y + (v.w - v.y) * amount;
            t.w = t.y + (t.w - t.y) * amount;
        }
    }
    // This cell serves the linear fills, a complete radial fill and Radial90; the other two radial
    // methods overwrite it cell by cell.
    SetCell(v, t, 0, 0, 1, 1);
    const bool radial = fill.method == FillMethod::Radial90 || fill.method == FillMethod::Radial180 ||
                        fill.method == FillMethod::Radial360;
    if (amount < 1.0f && radial)
    {
        if (fill.method == FillMethod::Radial90)
        {
            // The origin is used directly as the pivot corner and indexes the cell arrays, so it
            // must lie in 0 to 3.
            if (RadialCut(s_Xy, s_Uv, amount, fill.clockwise, fill.origin))
                AddCell(vbo, vert, s_Xy, s_Uv);
            return;
        }
        if (fill.method == FillMethod::Radial180)
        {
            // Origins 0 to 3 put the pivot at the middle of the bottom, left, top and right edge.
            // This flag swaps the halves for the last two, so that side 0 is the half a clockwise
            // sweep enters first.
            const int even = fill.origin > 1 ? 1 : 0;
            for (int side = 0; side < 2; ++side)
            {
                float fx0 = 0, fx1 = 1, fy0 = 0, fy1 = 1;
                if (fill.origin == 0 || fill.origin == 2)
                {
                    fx0 = side == even ? 0.0f : 0.5f;
                    fx1 = side == even ? 0.5f : 1.0f;
                }
                else
                {
                    fy0 = side == even ? 0.5f : 0.0f;
                    fy1 = side == even ? 1.0f : 0.5f;
                }
                SetCell(v, t, fx0, fy0, fx1, fy1);
                // Each half covers half of the amount. At 0.75 clockwise, side 0 gets 1 and side 1
                // gets 0.5; counterclockwise the two values change places.
                const float cellFill = fill.clockwise ? Mathf::Clamp01(amount * 2 - float(side))
                                                      : Mathf::Clamp01(amount * 2 - float(1 - side));
                // Picks the corner of this half that lies on the shared pivot. For origin 0 the
                // left half turns about its corner 3 and the right half about its corner 0, both
                // at the bottom middle.
                if (RadialCut(s_Xy, s_Uv, cellFill, fill.clockwise, (side + fill.origin + 3) % 4))
                    AddCell(vbo, vert, s_Xy, s_Uv);
            }
            return;
        }
        for (int corner = 0; corner < 4; ++corner)
        {
            const float fx0 = corner < 2 ? 0.0f : 0.5f, fx1 = corner < 2 ? 0.5f : 1.0f;
            const bool low = corner == 0 || corner == 3;
            const float fy0 = low ? 0.0f : 0.5f, fy1 = low ? 0.5f : 1.0f;
            SetCell(v, t, fx0, fy0, fx1, fy1);
            // Rank of this quarter in a clockwise sweep; the origin shifts which quarter has rank
            // 0 and fills first.
            const int k = (corner + fill.origin) % 4;
            // At amount 0.6 clockwise with origin 0 the quarters get 1, 1, 0.4 and 0, since 0.6 *
            // 4 is 2.4. Counterclockwise counts the ranks from the other end.
            const float cellFill =
                fill.clockwise ? Mathf::Clamp01(amount * 4 - float(k)) : Mathf::Clamp01(amount * 4 - float(3 - k));
            // The corner opposite the quarter's own number is the one at the centre of the whole
            // rectangle.
            if (RadialCut(s_Xy, s_Uv, cellFill, fill.clockwise, (corner + 2) % 4))
                AddCell(vbo, vert, s_Xy, s_Uv);
        }
        return;
    }
    AddCell(vbo, vert, s_Xy, s_Uv);
}

bool ImageMeshes::RadialCut(Vector2* xy, Vector2* uv, float fill, bool invert, int32_t corner)
{
    constexpr float kNothing = 0.001f, kWhole = 0.999f, kQuarterTurn = 1.5707964f;
    if (fill < kNothing)
        return false;
    // Neighbouring corners are mirror images, so the same turning direction needs the opposite
    // sense at odd corners.
    if ((corner & 1) == 1)
        invert = !invert;
    // Only the plain sense can leave early. A full inverted cell goes on with angle 0, which puts
    // every corner back where it was.
    if (!invert && fill > kWhole)
        return true;
    float angle = Mathf::Clamp01(fill);
    if (invert)
        angle = 1.0f - angle;
    angle *= kQuarterTurn;
    const float cos = std::cos(angle), sin = std::sin(angle);
    // Positions and uvs get the same cosine and sine, so the texture stays aligned with the cut
    // shape.
    RadialCut(xy, cos, sin, invert, corner);
    RadialCut(uv, cos, sin, invert, corner);
    return true;
}

void ImageMeshes::RadialCut(Vector2* xy, float cos, float sin, bool invert, int32_t corner)
{
    // The pivot i0 and its opposite i2 span the cell; i1 and i3 are the neighbours that get moved.
    const int i0 = corner, i1 = (corner + 1) % 4, i2 = (corner + 2) % 4, i3 = (corner + 3) % 4;
    // At odd corners i1 is level with the pivot and i3 is above or below it, the reverse of even
    // corners, so the two swap roles here.
    if ((corner & 1) == 1)
    {
        if (sin > cos)
        {
            cos /= sin;
            sin = 1.0f;
            if (invert)
            {
                xy[i1].x = Lerp(xy[i0].x, xy[i2].x, cos);
                xy[i2].x = xy[i1].x;
            }
        }
        else if (cos > sin)
        {
            sin /= cos;
            cos = 1.0f;
            if (!invert)
            {
                xy[i2].y = Lerp(xy[i0].y, xy[i2].y, sin);
                xy[i3].y = xy[i2].y;
            }
        }
        else
        {
            cos = 1.0f;
            sin = 1.0f;
        }
        if (invert)
            xy[i1].y = Lerp(xy[i0].y, xy[i2].y, sin);
        else
            xy[i3].x = Lerp(xy[i0].x, xy[i2].x, cos);
        return;
    }
    // Dividing by the larger value puts the end of the ray on the cell's edge instead of on a
    // circle. In a unit cell with corner 0, not inverted, at 30 degrees, sin becomes 0.577: i1 and
    // i2 both end at (1, 0.577), leaving a triangle with i0 and i3.
    if (cos > sin)
    {
        sin /= cos;
        cos = 1.0f;
        if (!invert)
        {
            xy[i1].y = Lerp(xy[i0].y, xy[i2].y, sin);
            xy[i2].y = xy[i1].y;
        }
    }
    else if (sin > cos)
    {
        cos /= sin;
        sin = 1.0f;
        if (invert)
        {
            xy[i2].x = Lerp(xy[i0].x, xy[i2].x, cos);
            xy[i3].x = xy[i2].x;
        }
    }
    else
    {
        cos = 1.0f;
        sin = 1.0f;
    }
    // This reads the axis of i2 that the branch above left alone, so it still sees the cell's
    // original extent.
    if (invert)
        xy[i3].y = Lerp(xy[i0].y, xy[i2].y, sin);
    else
        xy[i1].x = Lerp(xy[i0].x, xy[i2].x, cos);
}
} // namespace KestoEngine::UI
