/*
 * Builds Metal vertex descriptors on demand and keeps each one in a map, so that a repeated
 * request costs only a lookup. A request by channel mask is first turned into an interleaved
 * layout on stream 0 and then takes the same path as a request with explicit channel infos, while
 * immediate-mode requests have their own map and a fixed vertex layout. Both paths ask the device
 * which texture units generate coordinates, and use the answer in the key as well as in the
 * attributes. Returned pointers refer to map nodes: later insertions leave them valid, Clear does
 * not.
 */
#include "Runtime/GfxDevice/metal/VertexDeclarationsMetal.h"

#include <cstring>
#include <tuple>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/metal/MetalSupport.h"
#include "Runtime/Shaders/VBO.h"

namespace
{
const int kDummyStreamIndex = 5;
// One four-float value, 4 × 4 = 16 bytes, which is what an attribute without data reads.
const int kDummyStride = 16;
// Position 12 bytes, normal 12, colour 4 and four texture coordinate sets of 12 each: 12 + 12 + 4
// + 48 = 76.
const int kImmediateStride = 76;

std::shared_ptr<MTLVertexAttributeDescriptor> Attribute(MTLVertexFormat format, unsigned long offset,
                                                        unsigned long buffer)
{
    auto a = metal::NewDescriptor<MTLVertexAttributeDescriptor>(metal::MTLVertexAttributeDescriptorClass);
    a->format = format;
    a->offset = offset;
    a->bufferIndex = buffer;
    return a;
}

std::shared_ptr<MTLVertexBufferLayoutDescriptor> Layout(unsigned long stride, MTLVertexStepFunction step,
                                                        unsigned long rate)
{
    auto l = metal::NewDescriptor<MTLVertexBufferLayoutDescriptor>(metal::MTLVertexBufferLayoutDescriptorClass);
    l->stride = stride;
    l->stepFunction = step;
    l->stepRate = rate;
    return l;
}
} // namespace

MTLVertexFormat MetalVertexFormat(int channelFormat, int components)
{
    switch (channelFormat)
    {
        case kChannelFormatFloat:
            switch (components)
            {
                case 1: return MTLVertexFormatFloat;
                case 2: return MTLVertexFormatFloat2;
                case 3: return MTLVertexFormatFloat3;
                case 4: return MTLVertexFormatFloat4;
                default: return MTLVertexFormatInvalid;
            }
        case kChannelFormatFloat16:
            switch (components)
            {
                case 2: return MTLVertexFormatHalf2;
                case 3: return MTLVertexFormatHalf3;
                case 4: return MTLVertexFormatHalf4;
                default: return MTLVertexFormatInvalid;
            }
        // The component count is ignored here: a colour is read as four bytes scaled to 0..1, so
        // 255 arrives as 1.0, while the byte formats below are not normalized.
        case kChannelFormatColor: return MTLVertexFormatUChar4Normalized;
        case kChannelFormatByte:
            switch (components)
            {
                case 2: return MTLVertexFormatUChar2;
                case 3: return MTLVertexFormatUChar3;
                case 4: return MTLVertexFormatUChar4;
                default: return MTLVertexFormatInvalid;
            }
        default: return MTLVertexFormatInvalid;
    }
}

// Channels and infos are ordered by their raw bytes, padding included, so the order means nothing
// beyond being consistent. Keys are zeroed before they are filled, since leftover stack bytes
// could make equal layouts compare as different and be built twice.
bool VertexDeclarationsMetal::KeyLess::operator()(const KeyType& a, const KeyType& b) const
{
    if (a.packedStrides != b.packedStrides)
        return a.packedStrides < b.packedStrides;
    if (const int c = memcmp(&a.channels, &b.channels, sizeof(ChannelAssigns)); c != 0)
        return c < 0;
    if (const int c = memcmp(a.infos, b.infos, sizeof(a.infos)); c != 0)
        return c < 0;
    return std::tie(a.positionTexGen, a.normalTexGen) < std::tie(b.positionTexGen, b.normalTexGen);
}

bool VertexDeclarationsMetal::ImmediateKeyLess::operator()(const ImmediateKeyType& a, const ImmediateKeyType& b) const
{
    return std::tie(a.texCoordSets, a.sourceMap, a.positionTexGen, a.normalTexGen) <
           std::tie(b.texCoordSets, b.sourceMap, b.positionTexGen, b.normalTexGen);
}

// Bit n stands for unit n: with units 0 and 2 generating from the position, the position mask is 1
// | 4 = 5. As part of the keys, the masks make a change of generation select another descriptor
// instead of one with the wrong source.
uint32_t VertexDeclarationsMetal::TexGenMask(bool position) const
{
    uint32_t mask = 0;
    for (int unit = 0; unit < 8; ++unit)
        if (position ? m_Device.IsPositionRequiredForTexGen(unit) : m_Device.IsNormalRequiredForTexGen(unit))
            mask |= 1u << unit;
    return mask;
}

// Places the channels of the mask one after the other in channel order, each starting where the
// previous one ends; a channel outside the mask takes no space.
MetalVertexDecl* VertexDeclarationsMetal::GetVertexDecl(const ChannelAssigns& channels, unsigned channelMask)
{
    ChannelInfo infos[kShaderChannelCount];
    int offset = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((channelMask & (1u << channel)) == 0)
            continue;
        infos[channel].stream = 0;
        infos[channel].offset = static_cast<uint8_t>(offset);
        infos[channel].format = static_cast<uint8_t>(VBO::GetDefaultChannelFormat(channel));
        infos[channel].dimension = static_cast<uint8_t>(VBO::GetDefaultChannelDimension(channel));
        offset += VBO::GetDefaultChannelByteSize(channel);
    }
    // With everything in stream 0, only the lowest stride byte is filled, from the summed channel
    // sizes.
    return GetVertexDecl(channels, infos, static_cast<unsigned>(offset & 0xFF));
}

MetalVertexDecl* VertexDeclarationsMetal::GetVertexDecl(const ChannelAssigns& channels,
                                                        const ChannelInfo (&infos)[kShaderChannelCount],
                                                        unsigned packedStrides)
{
    KeyType key;
    memset(static_cast<void*>(&key), 0, sizeof key);
    key.packedStrides = packedStrides;
    key.channels = channels;
    memcpy(key.infos, infos, sizeof key.infos);
    key.positionTexGen = TexGenMask(true);
    key.normalTexGen = TexGenMask(false);
    auto found = m_Decls.find(key);
    if (found != m_Decls.end())
        return &found->second;

    MetalVertexDecl decl;
    decl.descriptor = metal::NewDescriptor<MTLVertexDescriptor>(metal::MTLVertexDescriptorClass);
    const uint32_t targets = channels.GetTargetMap();
    bool lowMode = false;
    // One usable source among the targets from position to the eighth texture coordinate is enough
    // for low mode, and the generic attributes are then not visited at all.
    for (int c = kVertexCompVertex; c <= kVertexCompTexCoord7; ++c)
    {
        const int source = channels.GetSourceForTarget(static_cast<VertexComponent>(c));
        lowMode |= source >= 0 && source < kShaderChannelCount;
    }
    const int first = lowMode ? kVertexCompVertex : kVertexCompAttrib0;
    const int last = lowMode ? kVertexCompTexCoord7 : kVertexCompAttrib15;
    ChannelInfo dummy;
    // The + 1 below turns stream 4 into buffer 5, which has to stay equal to kDummyStreamIndex.
    dummy.stream = 4;
    dummy.offset = 0;
    dummy.format = kChannelFormatFloat;
    dummy.dimension = 4;
    bool streamUsed[kMaxVertexStreams + 1] = {};
    int attribute = 0;
    for (int c = first; c <= last; ++c)
    {
        int channel = channels.GetSourceForTarget(static_cast<VertexComponent>(c));
        const bool targeted = (targets & (1u << c)) != 0;
        if (lowMode && c >= kVertexCompTexCoord0)
        {
            const int unit = c - kVertexCompTexCoord0;
            // A generated coordinate is computed from the position or normal, so that channel
            // replaces the assigned one, and the attribute is added even when the unit is not
            // targeted. The position wins if both are required.
            if (m_Device.IsPositionRequiredForTexGen(unit))
                channel = kShaderChannelVertex;
            else if (m_Device.IsNormalRequiredForTexGen(unit))
                channel = kShaderChannelNormal;
            else if (!targeted)
                continue;
        }
        else if (!targeted)
            continue;
        const ChannelInfo* info = nullptr;
        // A targeted channel without data still gets its attribute, fed from the dummy buffer;
        // leaving it out in low mode would shift the index of every attribute after it.
        if (channel >= 0 && channel < kShaderChannelCount && infos[channel].dimension != 0)
            info = &infos[channel];
        else
        {
            info = &dummy;
            decl.needsDummyStream = true;
        }
        // Low mode numbers the attributes without gaps in component order. Generic attributes keep
        // fixed slots, so the one three places after kVertexCompAttrib0 is index 3 even when the
        // first three are absent.
        const int index = lowMode ? attribute++ : c - kVertexCompAttrib0;
        decl.descriptor->attributes[index] =
            Attribute(MetalVertexFormat(info->format, info->dimension), info->offset, info->stream + 1u);
        if (info != &dummy && info->stream < kMaxVertexStreams)
            streamUsed[info->stream] = true;
    }
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        // Strides are packed one byte per stream, stream 0 lowest: 0x0C20 gives stream 0 a stride
        // of 32 and stream 1 a stride of 12.
        const unsigned stride = (packedStrides >> (stream * 8)) & 0xFF;
        if (streamUsed[stream] && stride != 0)
            decl.descriptor->layouts[stream + 1] = Layout(stride, MTLVertexStepFunctionPerVertex, 1);
    }
    // Metal requires a step rate of 0 with the constant step function; every vertex then reads the
    // same 16 bytes.
    if (decl.needsDummyStream)
        decl.descriptor->layouts[kDummyStreamIndex] = Layout(kDummyStride, MTLVertexStepFunctionConstant, 0);
    return &m_Decls.emplace(key, std::move(decl)).first->second;
}

// Attributes are numbered in the order they are added, so an absent channel moves the later ones
// down: position, colour and one coordinate set become 0, 1 and 2.
MetalVertexDecl* VertexDeclarationsMetal::GetImmediateVertexDecl(int texCoordSets, unsigned sourceMap)
{
    ImmediateKeyType key;
    memset(static_cast<void*>(&key), 0, sizeof key);
    key.texCoordSets = texCoordSets;
    key.sourceMap = sourceMap;
    key.positionTexGen = TexGenMask(true);
    key.normalTexGen = TexGenMask(false);
    auto found = m_ImmediateDecls.find(key);
    if (found != m_ImmediateDecls.end())
        return &found->second;

    MetalVertexDecl decl;
    decl.descriptor = metal::NewDescriptor<MTLVertexDescriptor>(metal::MTLVertexDescriptorClass);
    int attribute = 0;
    auto add = [&](MTLVertexFormat format, unsigned long offset, unsigned long buffer) {
        decl.descriptor->attributes[attribute++] = Attribute(format, offset, buffer);
    };
    if ((sourceMap & (1u << kShaderChannelVertex)) != 0)
        add(MTLVertexFormatFloat3, 0, 1);
    if ((sourceMap & (1u << kShaderChannelNormal)) != 0)
        add(MTLVertexFormatFloat3, 12, 1);
    if ((sourceMap & (1u << kShaderChannelColor)) != 0)
        add(MTLVertexFormatUChar4Normalized, 24, 1);
    auto texCoord = [&](int set) {
        // Set 2, for example, starts at 28 + 12 × 2 = 52. A generating unit reads the position at
        // 0 or the normal at 12 instead.
        unsigned long offset = 28 + 12 * static_cast<unsigned long>(set);
        if (m_Device.IsPositionRequiredForTexGen(set))
            offset = 0;
        else if (m_Device.IsNormalRequiredForTexGen(set))
            offset = 12;
        add(MTLVertexFormatFloat3, offset, 1);
    };
    // With a count of 0, the source map and the generation modes decide, for the first two sets
    // only. A positive count adds that many sets whatever the source map says, up to the four the
    // vertex has room for.
    if (texCoordSets == 0)
    {
        for (int set = 0; set < 2; ++set)
            if ((sourceMap & (1u << (kShaderChannelTexCoord0 + set))) != 0 ||
                m_Device.IsPositionRequiredForTexGen(set) || m_Device.IsNormalRequiredForTexGen(set))
                texCoord(set);
    }
    else
        for (int set = 0; set < texCoordSets && set < 4; ++set)
            texCoord(set);
    decl.descriptor->layouts[1] = Layout(kImmediateStride, MTLVertexStepFunctionPerVertex, 1);
    if ((sourceMap & (1u << kShaderChannelTangent)) != 0)
    {
        // The immediate vertex holds no tangent, so a constant from the dummy buffer stands in;
        // added last, it leaves the other indices alone.
        add(MTLVertexFormatFloat4, 0, kDummyStreamIndex);
        decl.descriptor->layouts[kDummyStreamIndex] = Layout(kDummyStride, MTLVertexStepFunctionConstant, 0);
        decl.needsDummyStream = true;
    }
    return &m_ImmediateDecls.emplace(key, std::move(decl)).first->second;
}

void VertexDeclarationsMetal::Clear()
{
    m_Decls.clear();
    m_ImmediateDecls.clear();
}
