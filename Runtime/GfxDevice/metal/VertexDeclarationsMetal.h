#pragma once
// The cache of vertex descriptors that tell a pipeline how to read vertex input: one per distinct
// layout of streams, channel assigns and texture-coordinate generation, and one per immediate-mode
// shape. Vertex buffer indices: 1 to 4 are streams 0 to 3, 5 is the constant dummy buffer that
// feeds attributes without data.
#include <cstdint>
#include <map>
#include <memory>

#include "Runtime/Filters/Mesh/VertexData.h" // ChannelInfo
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "stand-ins/metal/Metal.h"

class GfxDevice;

struct MetalVertexDecl
{
    std::shared_ptr<MTLVertexDescriptor> descriptor;
    bool needsDummyStream = false;
};

// The format of a channel description (format, component count); invalid for combinations Metal
// has no format for.
MTLVertexFormat MetalVertexFormat(int channelFormat, int components);

class VertexDeclarationsMetal
{
public:
    // The device answers which texture units generate coordinates from the position or normal.
    explicit VertexDeclarationsMetal(const GfxDevice& device) : m_Device(device) {}
    ~VertexDeclarationsMetal() { Clear(); }

    MetalVertexDecl* GetVertexDecl(const ChannelAssigns& channels, unsigned channelMask);
    MetalVertexDecl* GetVertexDecl(const ChannelAssigns& channels, const ChannelInfo (&infos)[kShaderChannelCount],
                                   unsigned packedStrides);
    MetalVertexDecl* GetImmediateVertexDecl(int texCoordSets, unsigned sourceMap);
    void Clear();
    size_t GetDeclCount() const { return m_Decls.size() + m_ImmediateDecls.size(); }

    struct KeyType
    {
        uint32_t packedStrides;
        ChannelAssigns channels;
        ChannelInfo infos[kShaderChannelCount];
        uint32_t positionTexGen;
        uint32_t normalTexGen;
    };
    struct ImmediateKeyType
    {
        int texCoordSets;
        uint32_t sourceMap;
        uint32_t positionTexGen;
        uint32_t normalTexGen;
    };

private:
    struct KeyLess
    {
        bool operator()(const KeyType& a, const KeyType& b) const;
    };
    struct ImmediateKeyLess
    {
        bool operator()(const ImmediateKeyType& a, const ImmediateKeyType& b) const;
    };
    uint32_t TexGenMask(bool position) const;

    const GfxDevice& m_Device;
    std::map<KeyType, MetalVertexDecl, KeyLess> m_Decls;
    std::map<ImmediateKeyType, MetalVertexDecl, ImmediateKeyLess> m_ImmediateDecls;
};
