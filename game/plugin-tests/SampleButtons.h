#pragma once
// The column of buttons the single-plugin test scenes draw: button i at x, y0 + i × step, each
// acting in the frame it is released.
#include <cstdint>

#include "scripting-api/imgui/GUI.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
struct SampleButtons
{
    float x, y0, step, width, height;

    float computePosY(int32_t i) const { return y0 + static_cast<float>(i) * step; }
    bool Button(int32_t i, const char* caption) const
    {
        return KestoEngine::GUI::Button(KestoEngine::Rect(x, computePosY(i), width, height),
                                        brask::String::New(caption));
    }
};
} // namespace game
