/*
 * Keeps a polygon as a list of point paths, which callers set one by one or have traced from a
 * sprite's outline. SetPath needs a slot made by SetPathCount, except for the first path of an
 * empty polygon.
 */
#include "Runtime/Graphics/Polygon2D.h"

#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Utilities/LogAssert.h"

Polygon2D::Polygon2D()
{
    Reset();
}

void Polygon2D::Reset()
{
    m_Paths.assign(1, Path());
    Path& square = m_Paths[0];
    for (const Vector2f& p : {Vector2f(-1, -1), Vector2f(-1, 1), Vector2f(1, 1), Vector2f(1, -1)})
        square.push_back(p);
}

void Polygon2D::SetPathCount(int count)
{
    m_Paths.resize(count > 0 ? size_t(count) : 0);
}

void Polygon2D::SetPath(int index, const Path& points)
{
    if (m_Paths.empty() && index == 0)
        m_Paths.resize(1);
    if (index < 0 || index >= int(m_Paths.size()))
    {
        ErrorString("Failed setting path. Index is out of bounds.");
        return;
    }
    m_Paths[size_t(index)] = points;
}

void Polygon2D::GenerateFrom(Sprite* sprite, const Vector2f& offset, float detail, uint8_t alphaTolerance,
                             bool holeDetection)
{
    // The old paths go before the sprite is checked, so a null sprite leaves no path at all, not
    // the default square.
    m_Paths.clear();
    if (sprite == nullptr)
        return;
    Sprite::Paths traced;
    sprite->GenerateOutline(detail, alphaTolerance, holeDetection, traced, 0);
    // A zero offset is found once, and the points are then copied unchanged.
    const bool move = offset.x != 0 || offset.y != 0;
    m_Paths.resize(traced.size());
    for (size_t i = 0; i < traced.size(); ++i)
    {
        Path& path = m_Paths[i];
        path.reserve(traced[i].size());
        for (const Vector2f& p : traced[i])
            path.push_back(move ? Vector2f(p.x + offset.x, p.y + offset.y) : p);
    }
}
