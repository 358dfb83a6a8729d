#pragma once
// The engine's xorshift128 generator: four 32-bit words of state, seeded by the recurrence
// s' = 1812433253 s + 1. The script Random stream, the random-rotation texture and every particle
// system hold their own instance, so one stream never disturbs another.
#include <cstdint> // uint32_t

class Rand
{
public:
    explicit Rand(uint32_t seed = 0) { SetSeed(seed); }
    Rand(uint32_t x_, uint32_t y_, uint32_t z_, uint32_t w_) : x(x_), y(y_), z(z_), w(w_) {}

    void SetSeed(uint32_t seed)
    {
        x = seed;
        y = 1812433253u * x + 1u;
        z = 1812433253u * y + 1u;
        w = 1812433253u * z + 1u;
    }

    // The next word of the stream.
    uint32_t Get()
    {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }

    // A float in [0, 1] from the next word; 1 exactly when its low 23 bits are all set.
    float GetFloat() { return GetFloatFromInt(Get()); }

    // The low 23 bits times the float whose bit pattern is 0x34000001, just above 2^-23, so
    // 0x7FFFFF maps onto 1 rather than just below it.
    static float GetFloatFromInt(uint32_t value) { return float(value & 0x7FFFFFu) * 1.1920930e-7f; }

    bool operator==(const Rand&) const = default;

    // The state, readable and settable so a stream can be saved, restored and inspected.
    uint32_t x, y, z, w;
};

// An integer from min towards max: min + Get() mod (max - min) when min < max, min - Get() mod
// (min - max) when min > max (unsigned remainders), min without a draw when they are equal.
inline int RangedRandom(Rand& r, int min, int max)
{
    if (min < max)
        return int(uint32_t(min) + r.Get() % (uint32_t(max) - uint32_t(min)));
    if (min > max)
        return int(uint32_t(min) - r.Get() % (uint32_t(min) - uint32_t(max)));
    return min;
}
