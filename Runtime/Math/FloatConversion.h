#pragma once

// Scalar helpers shared by the math types, and the float -> half converter used for
// half-precision shader constants.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

constexpr float kPI = 3.14159265358979323846264338327950288419716939937510F;
constexpr float kDeg2Rad = kPI / 180.0F;
constexpr float kRad2Deg = 180.0F / kPI;

inline float Abs(float v)
{
    return std::fabs(v);
}
inline double Abs(double v)
{
    return std::fabs(v);
}
inline float Sqr(float v)
{
    return v * v;
}
inline float Deg2Rad(float deg)
{
    return deg * kDeg2Rad;
}
inline float Rad2Deg(float rad)
{
    return rad * kRad2Deg;
}

inline bool CompareApproximately(float a, float b, float epsilon = 0.000001F)
{
    return std::fabs(a - b) < epsilon;
}

template <class T> inline T clamp(T v, T lo, T hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

inline float Clamp01(float v)
{
    return clamp(v, 0.0F, 1.0F);
}
inline float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}
inline bool IsFinite(float v)
{
    return std::isfinite(v);
}

inline int RoundfToInt(float f)
{
    return static_cast<int>(std::floor(f + 0.5F));
}
inline int FloorfToInt(float f)
{
    return static_cast<int>(std::floor(f));
}
inline int CeilfToInt(float f)
{
    return static_cast<int>(std::ceil(f));
}

// 0..1 to 0..255, rounded to the nearest byte.
inline std::uint8_t NormalizedToByte(float f)
{
    return static_cast<std::uint8_t>(RoundfToInt(Clamp01(f) * 255.0F));
}
inline float ByteToNormalized(std::uint8_t b)
{
    return b / 255.0F;
}

inline std::uint32_t FloatAsBits(float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
inline float BitsAsFloat(std::uint32_t u)
{
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

// Float to IEEE half by table lookup on the biased exponent. The mantissa is truncated, not
// rounded: 65520 becomes 0x7BFF (the largest finite half), too-small values signed zero and
// too-large values infinity; NaN payloads are kept.
class FloatToHalfConverter
{
public:
    // Builds both tables; safe to call again.
    void InitializePrecomputeTables();

    void Convert(float f, unsigned short& out)
    {
        if (!m_Initialized)
            InitializePrecomputeTables();
        out = ConvertBits(FloatAsBits(f));
    }

    void Convert(int count, const float* in, unsigned short* out)
    {
        if (!m_Initialized)
            InitializePrecomputeTables();
        for (int i = 0; i < count; ++i)
            out[i] = ConvertBits(FloatAsBits(in[i]));
    }

    bool IsInitialized() const { return m_Initialized; }

private:
    unsigned short ConvertBits(std::uint32_t f) const
    {
        const unsigned e = (f >> 23) & 0xFF;
        return static_cast<unsigned short>(m_ExponentTable[e] | ((f >> 16) & 0x8000) |
                                           ((f & 0x7FFFFF) >> m_MantissaShift[e]));
    }

    unsigned short m_ExponentTable[256] = {};
    unsigned char m_MantissaShift[256] = {};
    bool m_Initialized = false;
};

// The one converter of the process. Its tables are built on first use without a lock; its
// users run on the graphics device's thread.
extern FloatToHalfConverter g_FloatToHalf;

inline unsigned short FloatToHalf(float f)
{
    unsigned short h;
    g_FloatToHalf.Convert(f, h);
    return h;
}
