#pragma once
// What a scripts/play run with a route left of its taps and its frames: a route tap as the
// player's "Road route" line tells it, the frame written at or before a tick, and the share of a
// frame's square that shows a colour. scripts/play writes the first frame of a route's run and
// every 15th after it; frame n is the one presented at tick n, two pixels to a point of the game
// view. Tests link PNG::PNG.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/Support/ReadPNG.h"

namespace routeframes
{
// A tap of the route as its line tells it: the point of the game view (points, origin top left)
// and the display link's tick it came after; tick -1 when the line is not there.
struct RouteTap
{
    int x = 0;
    int y = 0;
    long tick = -1;
};

// The `nth` (from 0) tap of `button` on `screen` in the player's lines.
inline RouteTap TapOf(const std::vector<std::string>& lines, const std::string& button, const std::string& screen,
                      int nth = 0)
{
    const std::string start = "Road route: " + button + " on " + screen + " tapped at ";
    for (const std::string& line : lines)
    {
        if (line.rfind(start, 0) != 0 || nth-- > 0)
            continue;
        RouteTap tap;
        if (std::sscanf(line.c_str() + start.size(), "%d,%d, tick %ld", &tap.x, &tap.y, &tap.tick) != 3)
            tap.tick = -1;
        return tap;
    }
    return {};
}

constexpr long kFrameEvery = 15;

// The last written frame presented at or before `tick`.
inline PNGPixels FrameAt(const std::string& out, long tick)
{
    const long frame = (tick - 1) / kFrameEvery * kFrameEvery + 1;
    char name[40];
    std::snprintf(name, sizeof name, "/frames/frame-%06ld.png", frame);
    return ReadPNGFile(out + name);
}

// The screen's pixels: two to a point of the game view.
constexpr int kPixelsPerPoint = 2;

struct Rgb
{
    int r, g, b;
};

// The share (0 to 1) of the pixels of the square of `half` points around point (x, y) whose colour
// lies within `tolerance` (in each channel) of `colour`.
inline double ShareOf(const PNGPixels& frame, int x, int y, int half, Rgb colour, int tolerance = 24)
{
    int in = 0;
    int all = 0;
    for (int py = (y - half) * kPixelsPerPoint; py < (y + half) * kPixelsPerPoint; ++py)
        for (int px = (x - half) * kPixelsPerPoint; px < (x + half) * kPixelsPerPoint; ++px)
        {
            if (px < 0 || py < 0 || px >= frame.width || py >= frame.height)
                continue;
            const uint8_t* p = frame.at(px, py);
            ++all;
            in += std::abs(p[0] - colour.r) <= tolerance && std::abs(p[1] - colour.g) <= tolerance &&
                          std::abs(p[2] - colour.b) <= tolerance
                      ? 1
                      : 0;
        }
    return all > 0 ? static_cast<double>(in) / all : 0.0;
}
} // namespace routeframes
