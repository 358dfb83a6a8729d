#pragma once
// An integer rectangle of the image library: x, y, width, height.
namespace qlcore
{
struct Rect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    Rect() = default;
    Rect(int x_, int y_, int width_, int height_) : x(x_), y(y_), width(width_), height(height_) {}

    // Stores the intersection of a and b in this rectangle; false (and this rectangle unchanged)
    // when they do not overlap.
    bool Intersect(const Rect& a, const Rect& b);
};
} // namespace qlcore
