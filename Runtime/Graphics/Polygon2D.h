#pragma once
// A list of closed two-dimensional paths in local units: the shape of a polygon collider, filled
// point by point or traced from a sprite's alpha outline.
#include <cstdint>
#include <vector>

#include "Runtime/Math/Vector2.h"
#include "Runtime/Utilities/dynamic_array.h"

class Sprite;

class Polygon2D
{
public:
    typedef dynamic_array<Vector2f> Path;

    // One path: the square (-1, -1), (-1, 1), (1, 1), (1, -1).
    Polygon2D();
    void Reset();

    int GetPathCount() const { return int(m_Paths.size()); }
    const Path& GetPath(int index) const { return m_Paths[size_t(index)]; }
    // New paths are empty, surplus paths dropped.
    void SetPathCount(int count);
    // Replaces one path; an empty polygon grows to one path for index 0; an index out of range is
    // reported and changes nothing.
    void SetPath(int index, const Path& points);
    // Traces the sprite's outline (one pixel of growth), then moves every point by offset.
    void GenerateFrom(Sprite* sprite, const Vector2f& offset, float detail, uint8_t alphaTolerance, bool holeDetection);

private:
    std::vector<Path> m_Paths;
};
