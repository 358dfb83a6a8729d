#pragma once
// Value types shared by the graphics device and its callers.

// Fixed-function fog mode.
enum FogMode
{
    kFogDisabled = 0,
    kFogLinear = 1,
    kFogExp = 2,
    kFogExp2 = 3,
    kFogModeCount
};
