#pragma once

#include <cstdint>

#include "Runtime/Math/FloatConversion.h"

class ColorRGBAf
{
public:
    float r, g, b, a;

    ColorRGBAf() : r(0.0F), g(0.0F), b(0.0F), a(0.0F) {}
    ColorRGBAf(float inR, float inG, float inB, float inA = 1.0F) : r(inR), g(inG), b(inB), a(inA) {}

    void Set(float inR, float inG, float inB, float inA)
    {
        r = inR;
        g = inG;
        b = inB;
        a = inA;
    }
    float* GetPtr() { return &r; }
    const float* GetPtr() const { return &r; }
    float& operator[](int i) { return (&r)[i]; }
    const float& operator[](int i) const { return (&r)[i]; }

    ColorRGBAf& operator+=(const ColorRGBAf& o)
    {
        r += o.r;
        g += o.g;
        b += o.b;
        a += o.a;
        return *this;
    }
    ColorRGBAf& operator*=(float s)
    {
        r *= s;
        g *= s;
        b *= s;
        a *= s;
        return *this;
    }
    bool operator==(const ColorRGBAf& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const ColorRGBAf& o) const { return !(*this == o); }

    float GreyScaleValue() const { return r * 0.30F + g * 0.59F + b * 0.11F; }

    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr bool MightContainPPtr() { return false; }
    // Each channel carries the meta flag kHideInEditorMask (1).
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(r, "r", 1u);
        transfer.Transfer(g, "g", 1u);
        transfer.Transfer(b, "b", 1u);
        transfer.Transfer(a, "a", 1u);
    }
};

inline ColorRGBAf operator+(const ColorRGBAf& x, const ColorRGBAf& y)
{
    return ColorRGBAf(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a);
}
inline ColorRGBAf operator-(const ColorRGBAf& x, const ColorRGBAf& y)
{
    return ColorRGBAf(x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a);
}
inline ColorRGBAf operator*(const ColorRGBAf& x, const ColorRGBAf& y)
{
    return ColorRGBAf(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a);
}
inline ColorRGBAf operator*(const ColorRGBAf& x, float s)
{
    return ColorRGBAf(x.r * s, x.g * s, x.b * s, x.a * s);
}
inline ColorRGBAf operator*(float s, const ColorRGBAf& x)
{
    return x * s;
}
inline ColorRGBAf Lerp(const ColorRGBAf& x, const ColorRGBAf& y, float t)
{
    return x + (y - x) * t;
}
inline bool CompareApproximately(const ColorRGBAf& x, const ColorRGBAf& y, float epsilon = 0.00001F)
{
    return CompareApproximately(x.r, y.r, epsilon) && CompareApproximately(x.g, y.g, epsilon) &&
           CompareApproximately(x.b, y.b, epsilon) && CompareApproximately(x.a, y.a, epsilon);
}

// Four bytes r, g, b, a in that order in memory. Serialized as one little-endian 32-bit word
// "rgba" (r in bits 0–7, a in bits 24–31).
class ColorRGBA32
{
public:
    // The word overlays the four bytes so the serializer visits the colour in place (type trees
    // record the field's address); reading a union through the other member is supported by
    // the compilers we build with.
    union
    {
        struct
        {
            std::uint8_t r, g, b, a;
        };
        std::uint32_t m_Packed;
    };

    ColorRGBA32() : m_Packed(0) {}
    ColorRGBA32(std::uint8_t inR, std::uint8_t inG, std::uint8_t inB, std::uint8_t inA)
    {
        r = inR;
        g = inG;
        b = inB;
        a = inA;
    }
    explicit ColorRGBA32(std::uint32_t packed) { SetUInt32(packed); }
    explicit ColorRGBA32(const ColorRGBAf& c) { Set(c); }

    void Set(const ColorRGBAf& c)
    {
        r = NormalizedToByte(c.r);
        g = NormalizedToByte(c.g);
        b = NormalizedToByte(c.b);
        a = NormalizedToByte(c.a);
    }
    ColorRGBAf ToColorRGBAf() const
    {
        return ColorRGBAf(ByteToNormalized(r), ByteToNormalized(g), ByteToNormalized(b), ByteToNormalized(a));
    }
    operator ColorRGBAf() const { return ToColorRGBAf(); }

    std::uint32_t GetUInt32() const
    {
        return std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16) | (std::uint32_t(a) << 24);
    }
    void SetUInt32(std::uint32_t v)
    {
        r = std::uint8_t(v);
        g = std::uint8_t(v >> 8);
        b = std::uint8_t(v >> 16);
        a = std::uint8_t(v >> 24);
    }

    std::uint8_t& operator[](int i) { return (&r)[i]; }
    const std::uint8_t& operator[](int i) const { return (&r)[i]; }
    bool operator==(const ColorRGBA32& o) const { return GetUInt32() == o.GetUInt32(); }
    bool operator!=(const ColorRGBA32& o) const { return !(*this == o); }

    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr bool MightContainPPtr() { return false; }
    // Layout version 2; the word is the memory of the four bytes, which on the little-endian
    // machines the engine runs on puts r in bits 0–7.
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static_assert(sizeof(ColorRGBA32) == 4, "ColorRGBA32 is one 32-bit word");
        transfer.SetVersion(2);
        transfer.Transfer(m_Packed, "rgba", 1u /* kHideInEditorMask */);
    }
};
