#pragma once
// The pixels of a presented frame the battle acceptances read: where a point of the game's
// interface root lands (the world two units high on the screen, centred), where a widget's drawn
// quad lands, and which pixels show a colour (each channel within 16).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/uikit/EAGL.h"
#include "zunda/UIGeometry.h"
#include "zunda/UIWidget.h"

namespace framepixels
{
// A rectangle of the presented frame in pixels from the top-left corner, x0 <= x < x1, y0 <= y < y1.
struct PixelRect
{
    int x0, y0, x1, y1;
};

// The frame's pixel of a point in `local` space.
inline std::pair<int, int> OnScreen(const CAEAGLLayer::Frame& frame, KestoEngine::Transform* local,
                                    KestoEngine::Vector3 point)
{
    const KestoEngine::Vector3 world = local->TransformPoint(point);
    return {static_cast<int>(frame.width / 2.0f + world.x * frame.height / 2.0f),
            static_cast<int>(frame.height / 2.0f - world.y * frame.height / 2.0f)};
}
// Where a widget's drawn quad lands in the frame; false when it has drawn none.
inline bool QuadOnScreen(const CAEAGLLayer::Frame& frame, zunda::UIWidget* widget, PixelRect& rect)
{
    if (widget->mGeom == nullptr || widget->mGeom->verts->size < 4)
        return false;
    rect = {frame.width, frame.height, -1, -1};
    for (int32_t k = 0; k < 4; ++k)
    {
        const auto [x, y] = OnScreen(frame, widget->get_transform(), (*widget->mGeom->verts)[k]);
        rect = {std::min(rect.x0, x), std::min(rect.y0, y), std::max(rect.x1, x), std::max(rect.y1, y)};
    }
    return rect.x1 > rect.x0 && rect.y1 > rect.y0;
}
// The rectangle around everything a widget drew (all of a label's glyphs); false when it drew none.
inline bool DrawnOnScreen(const CAEAGLLayer::Frame& frame, zunda::UIWidget* widget, PixelRect& rect)
{
    if (widget->mGeom == nullptr || widget->mGeom->verts->size < 4)
        return false;
    rect = {frame.width, frame.height, -1, -1};
    for (int32_t k = 0; k < widget->mGeom->verts->size; ++k)
    {
        const auto [x, y] = OnScreen(frame, widget->get_transform(), (*widget->mGeom->verts)[k]);
        rect = {std::min(rect.x0, x), std::min(rect.y0, y), std::max(rect.x1, x), std::max(rect.y1, y)};
    }
    return rect.x1 > rect.x0 && rect.y1 > rect.y0;
}
inline bool Overlap(const PixelRect& a, const PixelRect& b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
inline bool Shows(const CAEAGLLayer::Frame& frame, int x, int y, const std::array<uint8_t, 3>& colour)
{
    if (x < 0 || x >= frame.width || y < 0 || y >= frame.height)
        return false;
    const uint8_t* p = frame.pixel(x, y);
    for (int i = 0; i < 3; ++i)
        if (std::abs(static_cast<int>(p[i]) - static_cast<int>(colour[static_cast<size_t>(i)])) > 16)
            return false;
    return true;
}
// The pixels of `rect` (clipped to the frame) showing `colour`.
inline int CountShown(const CAEAGLLayer::Frame& frame, const PixelRect& rect, const std::array<uint8_t, 3>& colour)
{
    int count = 0;
    for (int y = std::max(rect.y0, 0); y < std::min(rect.y1, frame.height); ++y)
        for (int x = std::max(rect.x0, 0); x < std::min(rect.x1, frame.width); ++x)
            count += Shows(frame, x, y, colour) ? 1 : 0;
    return count;
}
} // namespace framepixels
