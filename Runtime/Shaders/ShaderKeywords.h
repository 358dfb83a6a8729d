#pragma once
// Shader keywords: every keyword name gets a bit index from 0 to 63, and a set of keywords is one
// 64-bit word. The registry starts with the engine's built-in keywords (the light kinds first, in
// the order lights rely on); it holds at most 64 names. A 65th distinct name gets 64, which names
// no bit: enabling it changes nothing and testing it gives false.
#include <cstdint> // uint64_t
#include <string>

typedef int ShaderKeyword;

enum
{
    kMaxShaderKeywords = 64,
    kBuiltinShaderKeywordCount = 19,
};

class ShaderKeywordSet
{
public:
    void Enable(ShaderKeyword key)
    {
        if (IsBit(key))
            m_Mask |= uint64_t(1) << key;
    }
    void Disable(ShaderKeyword key)
    {
        if (IsBit(key))
            m_Mask &= ~(uint64_t(1) << key);
    }
    bool IsEnabled(ShaderKeyword key) const { return IsBit(key) && (m_Mask & (uint64_t(1) << key)) != 0; }
    void Reset() { m_Mask = 0; }
    uint64_t GetMask() const { return m_Mask; }
    void SetMask(uint64_t mask) { m_Mask = mask; }
    bool operator==(const ShaderKeywordSet& o) const { return m_Mask == o.m_Mask; }
    bool operator!=(const ShaderKeywordSet& o) const { return m_Mask != o.m_Mask; }

private:
    static bool IsBit(ShaderKeyword key) { return key >= 0 && key < kMaxShaderKeywords; }
    uint64_t m_Mask = 0;
};

// The keywords enabled for all draws; empty at start.
extern ShaderKeywordSet g_ShaderKeywords;

namespace keywords
{
// The name's index (case-sensitive), registering it when new; 64 once the registry is full.
ShaderKeyword Create(const std::string& name);
// Creates the registry with the built-in keywords (Create calls it when there is none).
void Initialize();
// Frees the registry; the next Create starts again with the built-in keywords.
void Cleanup();
} // namespace keywords
