#pragma once
// Colours of the particle modules: MinMaxGradient (a colour, a gradient, a random colour between
// two colours or between two gradients), the fixed-point evaluation of a gradient in 16-bit time
// and the packed blend of two colours that every colour blend of the particle system uses.
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Gradient.h"

#include <cstdint> // uint32_t, uint16_t, int16_t

enum MinMaxGradientState
{
    kMMGColor = 0,
    kMMGGradient = 1,
    kMMGRandomBetweenTwoColors = 2,
    kMMGRandomBetweenTwoGradients = 3
};

// a towards b by f in [0, 256]: red and blue in the low lanes of the word, green and alpha in the
// high ones, each lane blended with one multiply.
inline ColorRGBA32 PackedBlend(ColorRGBA32 a, ColorRGBA32 b, uint32_t f)
{
    const uint32_t M = 0x00FF00FFu;
    const uint32_t pa = a.GetUInt32(), pb = b.GetUInt32();
    const uint32_t low = ((pa & M) + ((((pb & M) - (pa & M)) * f) >> 8)) & M;
    const uint32_t high = ((pa & ~M) + f * (((pb >> 8) & M) - ((pa >> 8) & M))) & ~M;
    return ColorRGBA32(low | high);
}

// Channel c becomes (c * (g + 1)) >> 8: g = 255 keeps c, g = 0 clears it.
inline ColorRGBA32 MultiplyColor(ColorRGBA32 c, ColorRGBA32 g)
{
    return ColorRGBA32(
        uint8_t((uint32_t(c.r) * (uint32_t(g.r) + 1)) >> 8), uint8_t((uint32_t(c.g) * (uint32_t(g.g) + 1)) >> 8),
        uint8_t((uint32_t(c.b) * (uint32_t(g.b) + 1)) >> 8), uint8_t((uint32_t(c.a) * (uint32_t(g.a) + 1)) >> 8));
}

// t (normalized) as the gradient's 16-bit time: 0 below 0, 0xFFFF above 1.
uint32_t GradientTimeFromNormalized(float t);
// The gradient at 16-bit time u, with integer blending.
ColorRGBA32 EvaluateGradient(const GradientNEW& gradient, uint32_t u);

// The merged table at 16-bit time u, clamped into its key range; false when it has no segment
// (fewer than two keys), out then untouched.
bool EvaluateOptimizedGradient(const OptimizedGradient& g, uint32_t u, ColorRGBA32& out);

struct OptimizedMinMaxGradient
{
    OptimizedGradient max, min;
};

class MinMaxGradient
{
public:
    GradientNEW maxGradient;
    GradientNEW minGradient;
    ColorRGBA32 minColor{255, 255, 255, 255};
    ColorRGBA32 maxColor{255, 255, 255, 255};
    int16_t minMaxState = kMMGColor;

    // The colour at normalized time t with random byte k (states 2 and 3 blend by it).
    ColorRGBA32 Evaluate(float t, uint32_t k) const;
    void InitializeOptimized(OptimizedMinMaxGradient& out) const;

    static const char* GetTypeString() { return "MinMaxGradient"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(maxGradient, "maxGradient");
        transfer.Transfer(minGradient, "minGradient");
        transfer.Transfer(minColor, "minColor");
        transfer.Transfer(maxColor, "maxColor");
        transfer.Transfer(minMaxState, "minMaxState");
        transfer.Align();
    }
};
