#pragma once
// Colour gradients: up to eight colour keys and eight alpha keys on a 16-bit time axis (0 start,
// 65535 end), and their flattened table for per-particle evaluation with integer arithmetic.
#include "Runtime/Math/Color.h"

#include <cstdint>

// Merged colour and alpha keys with precomputed reciprocal segment lengths.
struct OptimizedGradient
{
    std::uint32_t colors[16]; // packed ColorRGBA32
    std::uint32_t times[16];  // 0..65535
    // Entry k (k >= 1) belongs to the segment ending at times[k]; entry 0 is not written.
    std::uint32_t delta[16];
    std::uint32_t keyCount;
};

class GradientNEW
{
public:
    enum
    {
        kGradientMaxNumKeys = 8
    };

    GradientNEW();

    void InitializeOptimized(OptimizedGradient& out) const;

    // Key i's rgb is colour key i, its a is alpha key i.
    ColorRGBA32& GetKey(int i) { return m_Keys[i]; }
    const ColorRGBA32& GetKey(int i) const { return m_Keys[i]; }
    std::uint16_t& GetColorTime(int i) { return m_ColorTimes[i]; }
    std::uint16_t& GetAlphaTime(int i) { return m_AlphaTimes[i]; }
    std::uint16_t GetColorTime(int i) const { return m_ColorTimes[i]; }
    std::uint16_t GetAlphaTime(int i) const { return m_AlphaTimes[i]; }
    int GetNumColorKeys() const { return m_NumColorKeys; }
    int GetNumAlphaKeys() const { return m_NumAlphaKeys; }
    void SetNumColorKeys(int n) { m_NumColorKeys = (std::uint8_t)n; }
    void SetNumAlphaKeys(int n) { m_NumAlphaKeys = (std::uint8_t)n; }

    static const char* GetTypeString() { return "GradientNEW"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kKeyNames[kGradientMaxNumKeys] = {"key0", "key1", "key2", "key3",
                                                                   "key4", "key5", "key6", "key7"};
        static const char* const kColorTimeNames[kGradientMaxNumKeys] = {"ctime0", "ctime1", "ctime2", "ctime3",
                                                                         "ctime4", "ctime5", "ctime6", "ctime7"};
        static const char* const kAlphaTimeNames[kGradientMaxNumKeys] = {"atime0", "atime1", "atime2", "atime3",
                                                                         "atime4", "atime5", "atime6", "atime7"};
        for (int i = 0; i < kGradientMaxNumKeys; ++i)
            transfer.Transfer(m_Keys[i], kKeyNames[i]);
        for (int i = 0; i < kGradientMaxNumKeys; ++i)
            transfer.Transfer(m_ColorTimes[i], kColorTimeNames[i]);
        for (int i = 0; i < kGradientMaxNumKeys; ++i)
            transfer.Transfer(m_AlphaTimes[i], kAlphaTimeNames[i]);
        transfer.Transfer(m_NumColorKeys, "m_NumColorKeys");
        transfer.Transfer(m_NumAlphaKeys, "m_NumAlphaKeys");
        transfer.Align();
        if (transfer.IsReading())
            ValidateKeyCounts();
    }

    // Repairs key counts read from data: fewer than two keys get a second key of the same colour
    // (or alpha) and the times 0 and 65535; more than eight are cut to eight.
    void ValidateKeyCounts();

private:
    ColorRGBA32 m_Keys[kGradientMaxNumKeys];
    std::uint16_t m_ColorTimes[kGradientMaxNumKeys];
    std::uint16_t m_AlphaTimes[kGradientMaxNumKeys];
    std::uint8_t m_NumColorKeys;
    std::uint8_t m_NumAlphaKeys;
};
