/*
 * Records which mesh channel feeds each program input, as a per-component array plus one bit mask
 * of bound components and one of used channels. Bind and Unbind keep the array and the component
 * mask in step and maintain a flag telling whether the bindings match the default table. Name
 * lookup turns shader text into a channel without regard to ASCII case.
 */
#include "Runtime/GfxDevice/ChannelAssigns.h"

#include <cstring> // memcmp

#include "Runtime/Shaders/VBO.h" // kShaderChannelName

namespace
{
// Indexed by channel, so the order must follow ShaderChannel: entry 1, the normal, gives component
// 3 and entry 2, the colour, gives component 2.
const VertexComponent kDefaultComponent[kShaderChannelCount] = {
    kVertexCompVertex,    kVertexCompNormal, kVertexCompColor, kVertexCompTexCoord0, kVertexCompTexCoord1,
    kVertexCompTexCoord2, // the tangent travels as texture unit 2's coordinates
};
} // namespace

ChannelAssigns::ChannelAssigns() : m_TargetMap(0), m_SourceMap(0), m_DirectlyWired(true)
{
    for (int8_t& channel : m_Channels)
        channel = kShaderChannelNone;
}

VertexComponent ChannelAssigns::GetDefaultComponent(ShaderChannel channel)
{
    if (channel < 0 || channel >= kShaderChannelCount)
        return kVertexCompNone;
    return kDefaultComponent[channel];
}

void ChannelAssigns::Bind(ShaderChannel source, VertexComponent target)
{
    // A channel outside the six or a component outside the table would write past the map and
    // the table; such a binding is not made.
    if (source < 0 || source >= kShaderChannelCount || target < 0 || target >= kVertexCompCount)
        return;
    if (target != kVertexCompNone)
    {
        m_Channels[target] = static_cast<int8_t>(source);
        m_TargetMap |= 1u << target;
    }
    m_SourceMap |= 1u << source;
    // The flag can only fall here: a later default binding does not raise it again, even if it
    // replaces the one that cleared it.
    if (m_DirectlyWired)
        m_DirectlyWired = target != kVertexCompNone && kDefaultComponent[source] == target;
}

void ChannelAssigns::Unbind(VertexComponent target)
{
    if (target < 0 || target >= kVertexCompCount)
        return;
    m_TargetMap &= ~(1u << target);
    // Restoring the fill value matters to the byte comparison in operator== and to the
    // recalculation, which reads this array and not the mask.
    m_Channels[target] = kShaderChannelNone;
    RecalculateIsDirectlyWired();
}

void ChannelAssigns::RecalculateIsDirectlyWired()
{
    m_DirectlyWired = true;
    for (int component = 0; component < kVertexCompCount; ++component)
    {
        const int channel = m_Channels[component];
        if (channel == kShaderChannelNone)
            continue;
        if (kDefaultComponent[channel] != component)
        {
            m_DirectlyWired = false;
            return;
        }
    }
}

// Because the source map takes part, an object bound and then unbound differs from a fresh one.
bool ChannelAssigns::operator==(const ChannelAssigns& other) const
{
    return m_TargetMap == other.m_TargetMap && m_SourceMap == other.m_SourceMap &&
           std::memcmp(m_Channels, other.m_Channels, sizeof(m_Channels)) == 0 &&
           m_DirectlyWired == other.m_DirectlyWired;
}

std::string ToUpper(const std::string& text)
{
    std::string upper(text);
    for (char& c : upper)
    {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

ShaderChannel GetShaderChannelFromName(const std::string& name)
{
    const std::string upper = ToUpper(name);
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if (upper == kShaderChannelName[channel])
            return static_cast<ShaderChannel>(channel);
    }
    return kShaderChannelNone;
}
