#pragma once
// Which vertex channel of a mesh feeds which input (vertex component) of a GPU program or
// fixed-function pass. Programs make one when they are created, the shader library builds them
// for fixed-function passes, render loops pass one with every draw and the vertex buffers bind
// their attributes from it. A plain value, copied whole.
#include <cstdint>
#include <string>

#include "Runtime/Filters/Mesh/VertexData.h" // ShaderChannel

// The inputs a program declares: 0 none, 1 vertex, 2 colour, 3 normal, 4 an input without an
// OpenGL ES attribute of its own, 5-12 texture coordinates of units 0-7, 13-28 further inputs.
enum VertexComponent
{
    kVertexCompNone = 0,
    kVertexCompVertex = 1,
    kVertexCompColor = 2,
    kVertexCompNormal = 3,
    kVertexCompTexCoord = 4,
    kVertexCompTexCoord0 = 5,
    kVertexCompTexCoord1 = 6,
    kVertexCompTexCoord2 = 7,
    kVertexCompTexCoord7 = 12,
    kVertexCompAttrib0 = 13,
    kVertexCompAttrib15 = 28,
    kVertexCompCount = 29,
};

class ChannelAssigns
{
public:
    ChannelAssigns();

    // Binds the channel to the component (component 0 binds nothing but still marks the channel
    // used). Directly wired stays only while every binding is a channel's default component.
    void Bind(ShaderChannel source, VertexComponent target);
    // Removes the component's binding; the source map keeps the channel.
    void Unbind(VertexComponent target);
    void RecalculateIsDirectlyWired();

    uint32_t GetTargetMap() const { return m_TargetMap; }
    uint32_t GetSourceMap() const { return m_SourceMap; }
    ShaderChannel GetSourceForTarget(VertexComponent target) const
    {
        return static_cast<ShaderChannel>(m_Channels[target]);
    }
    bool IsDirectlyWired() const { return m_DirectlyWired; }
    bool IsEmpty() const { return m_TargetMap == 0; }

    bool operator==(const ChannelAssigns& other) const;
    bool operator!=(const ChannelAssigns& other) const { return !(*this == other); }

    // The component a channel feeds when wired directly: vertex 1, normal 3, colour 2, the two
    // texture coordinate sets 5 and 6, tangent 7.
    static VertexComponent GetDefaultComponent(ShaderChannel channel);

private:
    uint32_t m_TargetMap;
    uint32_t m_SourceMap;
    int8_t m_Channels[kVertexCompCount];
    bool m_DirectlyWired;
};

// The channel named in shader text ("VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1",
// "TANGENT"), in any letter case; kShaderChannelNone for any other text.
ShaderChannel GetShaderChannelFromName(const std::string& name);
// The text with ASCII a-z turned into A-Z; other bytes unchanged.
std::string ToUpper(const std::string& text);
