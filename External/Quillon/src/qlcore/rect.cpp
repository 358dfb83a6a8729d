/*
 * Computes the overlap of two rectangles, writing the result only once it is known not to be
 * empty.
 */
#include "External/Quillon/src/qlcore/rect.h"

#include <algorithm> // std::max, std::min

namespace qlcore
{
bool Rect::Intersect(const Rect& a, const Rect& b)
{
    const bool overlap =
        b.x < a.x + a.width && b.y < a.y + a.height && a.x <= b.x + b.width - 1 && a.y <= b.y + b.height - 1;
    if (!overlap)
        return false;
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    // Inclusive edges: spans 0-3 and 2-6 give left 2, right 3 and width 2.
    const int right = std::min(a.x + a.width, b.x + b.width) - 1;
    const int bottom = std::min(a.y + a.height, b.y + b.height) - 1;
    // Catches a zero-width or zero-height rectangle lying inside the other, which passes the first
    // test.
    if (left > right || top > bottom)
        return false;
    x = left;
    y = top;
    width = right - left + 1;
    height = bottom - top + 1;
    return true;
}
} // namespace qlcore
