#include "Runtime/GfxDevice/opengles30/VBOGLES30.h"

#include <algorithm> // std::min
#include <cstring>   // memcmp, memcpy

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/DeviceStateGLES.h"
#include "Runtime/GfxDevice/opengles30/DataBufferGLES30.h"
#include "Runtime/Profiler/TimeHelper.h" // GetProfileTicks
#include "stand-ins/uikit/gl/GLFunctions.h"

const int kVertexCompTargetsGLES3[kVertexAttribCountGLES3] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12};
const unsigned kVertexTypeGLES3[4] = {GL_FLOAT, GL_HALF_FLOAT, GL_UNSIGNED_BYTE, GL_BYTE};
const unsigned kTopologyGLES3[kPrimitiveTypeCount] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLES,
                                                      GL_LINES,     GL_LINE_STRIP,     GL_POINTS};

namespace
{
// Attribute locations enabled on the default vertex array, bit per location.
uint32_t s_EnabledAttributes = 0;

const GLenum kMapWriteUnsynchronized = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_UNSYNCHRONIZED_BIT;

uint32_t RoundUp64(uint32_t bytes)
{
    return (bytes + 63u) & ~63u;
}

bool ColorFedByColorChannel(const ChannelAssigns& channels)
{
    return channels.GetSourceForTarget(kVertexCompColor) == kShaderChannelColor;
}

void SetTopology(GfxPrimitiveType topology)
{
    if (g_DeviceStateGLES != nullptr)
        gles::SetDrawCallTopology(*g_DeviceStateGLES, topology);
}

void AddDraw(int primitives, int vertices, uint64_t ticks)
{
    GfxDeviceStats& stats = GetRealGfxDevice().GetFrameStats();
    stats.AddDrawCall(primitives, vertices);
    stats.GetDrawStats().drawTime += ticks;
}

// Points the texture units that generate coordinates from positions or normals at that channel.
template <typename SetLocation> void AddTexGenInputs(bool hasVertex, bool hasNormal, SetLocation set)
{
    const GfxDevice& device = GetRealGfxDevice();
    const int units = std::min(gGraphicsCaps.maxTexUnits, 8);
    if (hasVertex && device.IsPositionRequiredForTexGen())
        for (int i = 0; i < units; ++i)
            if (device.IsPositionRequiredForTexGen(i))
                set(i + 3, kShaderChannelVertex);
    if (hasNormal && device.IsNormalRequiredForTexGen())
        for (int i = 0; i < units; ++i)
            if (device.IsNormalRequiredForTexGen(i))
                set(i + 3, kShaderChannelNormal);
}

// Calls set(location, channel) for every attribute location the program reads whose component
// is fed by a channel in the mask, then for the texture units that generate coordinates.
template <typename SetLocation> void AddChannelInputs(const ChannelAssigns& channels, uint32_t present, SetLocation set)
{
    for (int i = 0; i < kVertexAttribCountGLES3; ++i)
    {
        const int component = kVertexCompTargetsGLES3[i];
        if ((channels.GetTargetMap() & (1u << component)) == 0)
            continue;
        const int ch = channels.GetSourceForTarget(static_cast<VertexComponent>(component));
        if (ch < 0 || (present & (1u << ch)) == 0)
            continue;
        set(i, ch);
    }
    AddTexGenInputs((present & (1u << kShaderChannelVertex)) != 0, (present & (1u << kShaderChannelNormal)) != 0, set);
}
} // namespace

void VBOContainsColorGLES30(bool hasColor)
{
    if (g_DeviceStateGLES != nullptr)
        g_DeviceStateGLES->vertexColorPresent = hasColor;
}

namespace
{
// The buffers bound on GL_ARRAY_BUFFER and GL_ELEMENT_ARRAY_BUFFER; kUnknownBinding when unknown.
constexpr unsigned kUnknownBinding = ~0u;
unsigned s_BoundBuffers[2] = {kUnknownBinding, kUnknownBinding};

unsigned* BindingOf(unsigned target)
{
    if (target == GL_ARRAY_BUFFER)
        return &s_BoundBuffers[0];
    if (target == GL_ELEMENT_ARRAY_BUFFER)
        return &s_BoundBuffers[1];
    return nullptr;
}

// The vertex array bound (0: the default one; kUnknownBinding when unknown). The element buffer
// binding belongs to the vertex array: s_BoundBuffers[1] follows the bound one, and the default
// array's is kept here while a mesh's array is bound.
unsigned s_BoundVertexArray = kUnknownBinding;
unsigned s_DefaultElementBinding = kUnknownBinding;
// Moves on whenever a mesh's vertex array may no longer hold what its mesh last set in it: a
// buffer deleted (a later buffer may take its name, while the array still reads the old one) or
// GL state set behind the back end. A mesh's array set up under an older generation is set up again.
uint32_t s_VertexArrayGeneration = 1;
} // namespace

void BindVertexArrayGLES30(unsigned vertexArray)
{
    if (s_BoundVertexArray == vertexArray || gGL.BindVertexArray == nullptr)
        return;
    if (s_BoundVertexArray == 0)
        s_DefaultElementBinding = s_BoundBuffers[1];
    gGL.BindVertexArray(static_cast<GLuint>(vertexArray));
    s_BoundVertexArray = vertexArray;
    s_BoundBuffers[1] = vertexArray == 0 ? s_DefaultElementBinding : kUnknownBinding;
}

void BindBufferGLES30(unsigned target, unsigned buffer)
{
    unsigned* bound = BindingOf(target);
    if (bound != nullptr)
    {
        // An element buffer bound outside a mesh's draw (an upload, another kind of draw) goes to
        // the default vertex array, never into a mesh's.
        if (target == GL_ELEMENT_ARRAY_BUFFER && s_BoundVertexArray != 0)
            BindVertexArrayGLES30(0);
        if (*bound == buffer)
            return;
        *bound = buffer;
    }
    gGL.BindBuffer(static_cast<GLenum>(target), static_cast<GLuint>(buffer));
}

void EndBufferUseGLES30(unsigned target)
{
    if (BindingOf(target) == nullptr)
        gGL.BindBuffer(static_cast<GLenum>(target), 0);
}

void ForgetBufferGLES30(unsigned buffer)
{
    for (unsigned& bound : s_BoundBuffers)
        if (bound == buffer)
            bound = 0;
    // GL unbinds the buffer from the bound vertex array alone.
    if (s_BoundVertexArray != 0 && s_DefaultElementBinding == buffer)
        s_DefaultElementBinding = kUnknownBinding;
    ++s_VertexArrayGeneration;
}

void InvalidateBufferBindingsGLES30()
{
    for (unsigned& bound : s_BoundBuffers)
        bound = kUnknownBinding;
    s_BoundVertexArray = kUnknownBinding;
    s_DefaultElementBinding = kUnknownBinding;
    ++s_VertexArrayGeneration;
}

namespace
{
// Sets the bound vertex array's attributes to `info`, `enabled` being the locations it has enabled.
// Each attribute's pointer is read against the array buffer bound when it is given, so the first
// one given binds its own (client memory's 0 too) and a later one binds only another; the binding
// after the set-up is the last attribute's, or 0 when no attribute is enabled.
void SetVertexInput(const VertexArrayInfoGLES30& info, uint32_t enabled)
{
    bool haveBound = false;
    GLuint bound = 0;
    for (int i = 0; i < kVertexAttribCountGLES3; ++i)
    {
        const uint32_t bit = 1u << i;
        if ((info.enabledMask & bit) == 0)
        {
            if ((enabled & bit) != 0)
                gGL.DisableVertexAttribArray(static_cast<GLuint>(i));
            continue;
        }
        if ((enabled & bit) == 0)
            gGL.EnableVertexAttribArray(static_cast<GLuint>(i));
        if (!haveBound || info.buffers[i] != bound)
        {
            haveBound = true;
            bound = info.buffers[i];
            BindBufferGLES30(GL_ARRAY_BUFFER, bound);
        }
        const uint8_t format = info.formats[i] < 4 ? info.formats[i] : 0;
        const bool normalized = i != 0 && (format == kChannelFormatColor || format == kChannelFormatByte);
        gGL.VertexAttribPointer(static_cast<GLuint>(i), info.componentCounts[i], kVertexTypeGLES3[format],
                                normalized ? GL_TRUE : GL_FALSE, info.strides[i], info.pointers[i]);
    }
    if (!haveBound)
        BindBufferGLES30(GL_ARRAY_BUFFER, 0);
}

bool SameVertexInput(const VertexArrayInfoGLES30& a, const VertexArrayInfoGLES30& b)
{
    if (a.enabledMask != b.enabledMask)
        return false;
    for (int i = 0; i < kVertexAttribCountGLES3; ++i)
        if ((a.enabledMask & (1u << i)) != 0 &&
            (a.buffers[i] != b.buffers[i] || a.pointers[i] != b.pointers[i] || a.formats[i] != b.formats[i] ||
             a.componentCounts[i] != b.componentCounts[i] || a.strides[i] != b.strides[i]))
            return false;
    return true;
}

bool HasVertexArrays()
{
    return gGL.GenVertexArrays != nullptr && gGL.BindVertexArray != nullptr && gGL.DeleteVertexArrays != nullptr;
}
} // namespace

void SetupDefaultVertexArrayStateGLES30(const VertexArrayInfoGLES30& info)
{
    BindVertexArrayGLES30(0);
    SetVertexInput(info, s_EnabledAttributes);
    s_EnabledAttributes = info.enabledMask;
}

void InvalidateVertexInputCacheGLES30()
{
    InvalidateBufferBindingsGLES30();
    BindVertexArrayGLES30(0);
    s_EnabledAttributes = 0;
    for (int i = 0; i < gGraphicsCaps.gles.maxAttributes; ++i)
        gGL.DisableVertexAttribArray(static_cast<GLuint>(i));
}

// ---- GLES3VBO --------------------------------------------------------------------------------

GLES3VBO::~GLES3VBO()
{
    Cleanup();
}

uint32_t GLES3VBO::StreamUsage(unsigned stream) const
{
    return GetVertexStreamMode(stream) == kStreamModeStreamed ? DataBufferGLES30::kBufferUsageDynamicVertices
                                                              : DataBufferGLES30::kBufferUsageStaticVertices;
}

void GLES3VBO::UpdateVertexRange(const VertexBufferData& buffer, uint32_t first, uint32_t count)
{
    bool inPlace = buffer.buffer != nullptr && buffer.vertexCount == m_VertexCount && count != 0 &&
                   first <= m_VertexCount && count <= m_VertexCount - first &&
                   std::memcmp(buffer.channels, m_Channels, sizeof(m_Channels)) == 0;
    for (int s = 0; inPlace && s < kMaxVertexStreams; ++s)
    {
        const StreamInfo& info = buffer.streams[s];
        const Stream& stream = m_StreamData[s];
        const DataBufferGLES30* current = stream.buffers[stream.current];
        const size_t bytes = size_t(m_VertexCount) * info.stride;
        inPlace = info.channelMask == m_Streams[s].channelMask && info.stride == m_Streams[s].stride &&
                  info.offset == m_Streams[s].offset &&
                  (info.channelMask == 0 ||
                   (current != nullptr && !m_IsStreamMapped[s] && stream.cpuData.size() == bytes &&
                    info.offset + bytes <= buffer.bufferSize && !BufferUpdateCausesStallGLES30(current)));
    }
    if (!inPlace)
    {
        UpdateVertexData(buffer);
        return;
    }
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        const StreamInfo& info = buffer.streams[s];
        if (info.channelMask == 0)
            continue;
        Stream& stream = m_StreamData[s];
        const size_t from = size_t(first) * info.stride, bytes = size_t(count) * info.stride;
        const uint8_t* source = buffer.buffer + info.offset + from;
        std::memcpy(stream.cpuData.data() + from, source, bytes);
        stream.buffers[stream.current]->UploadRange(static_cast<int>(from), static_cast<int>(bytes), source);
    }
}

void GLES3VBO::UpdateVertexData(const VertexBufferData& buffer)
{
    BufferManagerGLES30& manager = *GetBufferManagerGLES30();
    // A stream keeps the buffer of its current slot when it stays a stream of the same usage and
    // no draw of this frame or the one before may still read it: re-specifying that buffer is as
    // safe as taking another from the pool, and a mesh rebuilt frame after frame without being
    // drawn between keeps one buffer. Every other buffer goes back to the pool.
    DataBufferGLES30* kept[kMaxVertexStreams] = {};
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        Stream& stream = m_StreamData[s];
        DataBufferGLES30*& current = stream.buffers[stream.current];
        auto fits = [&](const DataBufferGLES30* b) {
            return b != nullptr && buffer.streams[s].channelMask != 0 &&
                   static_cast<uint32_t>(b->GetUsage()) == StreamUsage(static_cast<unsigned>(s));
        };
        if (fits(current) && !BufferUpdateCausesStallGLES30(current))
        {
            kept[s] = current;
            current = nullptr;
        }
        else if (fits(stream.previous) && !BufferUpdateCausesStallGLES30(stream.previous))
        {
            kept[s] = stream.previous;
            stream.previous = nullptr;
        }
        // A current buffer that a draw may still read becomes the previous one.
        DataBufferGLES30* previous = stream.previous;
        if (fits(current))
        {
            if (previous != nullptr)
                previous->Release();
            previous = current;
            current = nullptr;
        }
        else if (previous != nullptr && !fits(previous))
        {
            previous->Release();
            previous = nullptr;
        }
        stream.previous = nullptr;
        for (DataBufferGLES30*& slot : stream.buffers)
            if (slot != nullptr)
            {
                slot->Release();
                slot = nullptr;
            }
        stream.previous = previous;
        // The copy keeps its storage for the next update of the stream.
        stream.cpuData.clear();
        stream.channelMask = 0;
        stream.stride = 0;
    }
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        const StreamInfo& info = buffer.streams[s];
        m_Streams[s] = info;
        if (info.channelMask == 0)
            continue;
        Stream& stream = m_StreamData[s];
        const int bytes = static_cast<int>(buffer.vertexCount * info.stride);
        const bool hasBytes =
            buffer.buffer != nullptr && info.offset + static_cast<uint32_t>(bytes) <= buffer.bufferSize;
        const uint8_t* source = hasBytes ? buffer.buffer + info.offset : nullptr;
        DataBufferGLES30* data =
            kept[s] != nullptr
                ? kept[s]
                : manager.AcquireBuffer(bytes, static_cast<DataBufferGLES30::BufferUsage>(StreamUsage(s)));
        stream.buffers[stream.current] = data;
        if (source != nullptr)
            data->RecreateWithData(bytes, source);
        else
            data->RecreateStorage(bytes);
        stream.channelMask = info.channelMask;
        stream.stride = info.stride;
        if (source != nullptr)
            stream.cpuData.assign(source, source + bytes);
        else
            stream.cpuData.assign(static_cast<size_t>(bytes), 0);
    }
    m_VertexCount = buffer.vertexCount;
    for (int c = 0; c < kShaderChannelCount; ++c)
        m_Channels[c] = buffer.channels[c];
}

void GLES3VBO::UpdateIndexData(const IndexBufferData& buffer)
{
    const int count = buffer.indices != nullptr ? buffer.count : 0;
    const int bytes = count * 2;
    const auto usage = AreIndicesDynamic() ? DataBufferGLES30::kBufferUsageDynamicIndices
                                           : DataBufferGLES30::kBufferUsageStaticIndices;
    BufferManagerGLES30& manager = *GetBufferManagerGLES30();
    if (m_IndexBuffer != nullptr && BufferUpdateCausesStallGLES30(m_IndexBuffer))
    {
        // The buffer a draw may still read waits as the previous one; the previous one is taken
        // again when it is free.
        DataBufferGLES30* previous = m_PreviousIndexBuffer;
        m_PreviousIndexBuffer = nullptr;
        if (m_IndexBuffer->GetUsage() == usage)
            m_PreviousIndexBuffer = m_IndexBuffer;
        else
            m_IndexBuffer->Release();
        m_IndexBuffer = nullptr;
        if (previous != nullptr && previous->GetUsage() == usage && !BufferUpdateCausesStallGLES30(previous))
            m_IndexBuffer = previous;
        else if (previous != nullptr)
            previous->Release();
    }
    if (m_IndexBuffer == nullptr)
        m_IndexBuffer = manager.AcquireBuffer(bytes, usage);
    m_IndexBuffer->RecreateWithData(bytes, buffer.indices);
    const auto* indices = static_cast<const uint16_t*>(buffer.indices);
    m_Indices.assign(indices, indices + count);
}

bool GLES3VBO::MapVertexStream(VertexStreamData& outData, unsigned s)
{
    if (s >= kMaxVertexStreams)
        return false;
    Stream& stream = m_StreamData[s];
    if (stream.buffers[stream.current] == nullptr)
        return false;
    const int bytes = static_cast<int>(m_VertexCount * stream.stride);
    if (BufferUpdateCausesStallGLES30(stream.buffers[stream.current]))
    {
        stream.current = (stream.current + 1) % 3;
        if (stream.buffers[stream.current] == nullptr)
            stream.buffers[stream.current] = GetBufferManagerGLES30()->AcquireBuffer(
                bytes, static_cast<DataBufferGLES30::BufferUsage>(StreamUsage(s)));
    }
    uint8_t* pointer = nullptr;
    if (gGraphicsCaps.gles.allowMapBufferForStreams)
    {
        pointer = static_cast<uint8_t*>(stream.buffers[stream.current]->Map(0, bytes, kMapWriteUnsynchronized));
        if (pointer == nullptr)
            return false;
    }
    else
        pointer = stream.cpuData.data();
    outData.buffer = pointer;
    outData.channelMask = stream.channelMask;
    outData.stride = static_cast<int>(stream.stride);
    outData.vertexCount = static_cast<int>(m_VertexCount);
    m_IsStreamMapped[s] = true;
    return true;
}

void GLES3VBO::UnmapVertexStream(unsigned s)
{
    if (s >= kMaxVertexStreams || !m_IsStreamMapped[s])
        return;
    Stream& stream = m_StreamData[s];
    DataBufferGLES30* buffer = stream.buffers[stream.current];
    if (gGraphicsCaps.gles.allowMapBufferForStreams)
        buffer->Unmap();
    else
        buffer->RecreateWithData(static_cast<int>(stream.stride * m_VertexCount), stream.cpuData.data());
    m_IsStreamMapped[s] = false;
}

unsigned GLES3VBO::GetSkinningTargetVBO()
{
    BufferManagerGLES30& manager = *GetBufferManagerGLES30();
    Stream& stream = m_StreamData[0];
    const int bytes = static_cast<int>(m_VertexCount * stream.stride);
    auto makeFeedback = [&]() {
        DataBufferGLES30* buffer = manager.AcquireBuffer(bytes, DataBufferGLES30::kBufferUsageFeedbackTarget);
        buffer->EnsureStorage(bytes);
        return buffer;
    };
    DataBufferGLES30*& slot = stream.buffers[stream.current];
    if (slot == nullptr || slot->GetUsage() != DataBufferGLES30::kBufferUsageFeedbackTarget)
    {
        if (slot != nullptr)
            slot->Release();
        slot = makeFeedback();
    }
    if (BufferUpdateCausesStallGLES30(stream.buffers[stream.current]))
    {
        stream.current = (stream.current + 1) % 3;
        DataBufferGLES30*& next = stream.buffers[stream.current];
        if (next == nullptr || next->GetUsage() != DataBufferGLES30::kBufferUsageFeedbackTarget)
        {
            if (next != nullptr)
                next->Release();
            next = makeFeedback();
        }
    }
    DataBufferGLES30* chosen = stream.buffers[stream.current];
    chosen->RecordUpdate();
    return chosen->GetBuffer();
}

int GLES3VBO::GetRuntimeMemorySize() const
{
    int total = m_IndexBuffer != nullptr ? m_IndexBuffer->GetSize() : 0;
    for (const Stream& stream : m_StreamData)
        for (const DataBufferGLES30* buffer : stream.buffers)
            if (buffer != nullptr)
                total += buffer->GetSize();
    return total;
}

void GLES3VBO::Recreate()
{
    // The vertex array's name died with the context as well.
    m_VertexArray = 0;
    BufferManagerGLES30& manager = *GetBufferManagerGLES30();
    // The old names died with the context: forget them, make new buffers from the CPU copies.
    if (m_IndexBuffer != nullptr)
    {
        m_IndexBuffer->Disown();
        KESTO_DELETE(m_IndexBuffer, kMemGfxDevice);
        const auto usage = AreIndicesDynamic() ? DataBufferGLES30::kBufferUsageDynamicIndices
                                               : DataBufferGLES30::kBufferUsageStaticIndices;
        const int bytes = static_cast<int>(m_Indices.size() * 2);
        m_IndexBuffer = manager.AcquireBuffer(bytes, usage);
        m_IndexBuffer->RecreateWithData(bytes, m_Indices.data());
    }
    if (m_PreviousIndexBuffer != nullptr)
    {
        m_PreviousIndexBuffer->Disown();
        KESTO_DELETE(m_PreviousIndexBuffer, kMemGfxDevice);
        m_PreviousIndexBuffer = nullptr;
    }
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        Stream& stream = m_StreamData[s];
        if (stream.previous != nullptr)
        {
            stream.previous->Disown();
            KESTO_DELETE(stream.previous, kMemGfxDevice);
            stream.previous = nullptr;
        }
        for (DataBufferGLES30*& slot : stream.buffers)
            if (slot != nullptr)
            {
                slot->Disown();
                KESTO_DELETE(slot, kMemGfxDevice);
            }
        stream.current = 0;
        const int bytes = static_cast<int>(m_VertexCount * stream.stride);
        if (bytes > 0)
        {
            stream.buffers[0] =
                manager.AcquireBuffer(bytes, static_cast<DataBufferGLES30::BufferUsage>(StreamUsage(s)));
            stream.buffers[0]->RecreateWithData(bytes, stream.cpuData.data());
        }
    }
}

void GLES3VBO::Cleanup()
{
    DeleteVertexArray();
    if (m_IndexBuffer != nullptr)
    {
        m_IndexBuffer->Release();
        m_IndexBuffer = nullptr;
    }
    if (m_PreviousIndexBuffer != nullptr)
    {
        m_PreviousIndexBuffer->Release();
        m_PreviousIndexBuffer = nullptr;
    }
    for (Stream& stream : m_StreamData)
    {
        if (stream.previous != nullptr)
        {
            stream.previous->Release();
            stream.previous = nullptr;
        }
        for (DataBufferGLES30*& slot : stream.buffers)
            if (slot != nullptr)
            {
                slot->Release();
                slot = nullptr;
            }
        stream.cpuData.clear();
        stream.cpuData.shrink_to_fit();
    }
}

void GLES3VBO::ComputeVertexInputState(VertexArrayInfoGLES30& info, const ChannelAssigns& channels) const
{
    uint32_t present = 0;
    for (const Stream& stream : m_StreamData)
        present |= stream.channelMask;
    auto set = [&](int location, int ch) {
        const ChannelInfo& channel = m_Channels[ch];
        const Stream& stream = m_StreamData[channel.stream];
        const DataBufferGLES30* buffer = stream.buffers[stream.current];
        info.formats[location] = channel.format;
        info.componentCounts[location] = channel.format == kChannelFormatColor ? 4 : channel.dimension;
        info.pointers[location] = reinterpret_cast<const void*>(static_cast<uintptr_t>(channel.offset));
        info.strides[location] = static_cast<uint16_t>(stream.stride);
        info.buffers[location] = buffer != nullptr ? buffer->GetBuffer() : 0;
        info.enabledMask |= 1u << location;
    };
    AddChannelInputs(channels, present, set);
}

const VertexArrayInfoGLES30& GLES3VBO::VertexInputFor(const ChannelAssigns& channels, bool& unchanged)
{
    const GfxDevice& device = GetRealGfxDevice();
    // Coordinates generated from positions or normals follow the texture units' state, which the
    // kept input does not record.
    const bool texGen = device.IsPositionRequiredForTexGen() || device.IsNormalRequiredForTexGen();
    unchanged = m_InputKnown && !texGen && m_InputChannels == channels &&
                std::memcmp(m_InputChannelInfo, m_Channels, sizeof(m_Channels)) == 0;
    for (int s = 0; unchanged && s < kMaxVertexStreams; ++s)
    {
        const Stream& stream = m_StreamData[s];
        const DataBufferGLES30* buffer = stream.buffers[stream.current];
        unchanged = m_InputStreamMasks[s] == stream.channelMask && m_InputStrides[s] == stream.stride &&
                    m_InputBuffers[s] == (buffer != nullptr ? buffer->GetBuffer() : 0);
    }
    if (unchanged)
        return m_Input;
    m_Input = VertexArrayInfoGLES30();
    ComputeVertexInputState(m_Input, channels);
    m_InputKnown = !texGen;
    m_VertexArrayHoldsInput = false;
    m_InputChannels = channels;
    std::memcpy(m_InputChannelInfo, m_Channels, sizeof(m_Channels));
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        const Stream& stream = m_StreamData[s];
        const DataBufferGLES30* buffer = stream.buffers[stream.current];
        m_InputStreamMasks[s] = stream.channelMask;
        m_InputStrides[s] = stream.stride;
        m_InputBuffers[s] = buffer != nullptr ? buffer->GetBuffer() : 0;
    }
    return m_Input;
}

bool GLES3VBO::UseOwnVertexArray(const VertexArrayInfoGLES30& info, unsigned elements, bool inputUnchanged)
{
    if (!HasVertexArrays())
        return false;
    // An attribute read from client memory needs the default vertex array.
    for (int i = 0; i < kVertexAttribCountGLES3; ++i)
        if ((info.enabledMask & (1u << i)) != 0 && info.buffers[i] == 0)
            return false;
    bool fresh = false;
    if (m_VertexArray == 0)
    {
        GLuint name = 0;
        gGL.GenVertexArrays(1, &name);
        if (name == 0)
            return false;
        m_VertexArray = name;
        fresh = true;
    }
    BindVertexArrayGLES30(m_VertexArray);
    const bool holdsInput = inputUnchanged && m_VertexArrayHoldsInput;
    if (fresh || m_VertexArrayGeneration != s_VertexArrayGeneration ||
        (!holdsInput && !SameVertexInput(info, m_VertexArrayInfo)))
    {
        const bool known = !fresh && m_VertexArrayGeneration == s_VertexArrayGeneration;
        // A fresh array has every location disabled; one of an older generation may hold anything.
        const uint32_t enabled = fresh   ? 0u
                                 : known ? m_VertexArrayInfo.enabledMask
                                         : (1u << kVertexAttribCountGLES3) - 1;
        SetVertexInput(info, enabled);
        m_VertexArrayInfo = info;
        if (!known)
            m_VertexArrayElements = kUnknownBinding;
        m_VertexArrayGeneration = s_VertexArrayGeneration;
    }
    m_VertexArrayHoldsInput = &info == &m_Input;
    if (m_VertexArrayElements != elements)
    {
        gGL.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(elements));
        m_VertexArrayElements = elements;
    }
    s_BoundBuffers[1] = elements;
    return true;
}

void GLES3VBO::DeleteVertexArray()
{
    if (m_VertexArray == 0)
        return;
    // GL binds the default vertex array in place of a deleted bound one.
    if (s_BoundVertexArray == m_VertexArray)
        BindVertexArrayGLES30(0);
    if (HasVertexArrays())
        gGL.DeleteVertexArrays(1, &m_VertexArray);
    m_VertexArray = 0;
}

void GLES3VBO::MarkBuffersRendered(const ChannelAssigns&)
{
    for (Stream& stream : m_StreamData)
        if (stream.buffers[stream.current] != nullptr)
            stream.buffers[stream.current]->RecordRender();
}

void GLES3VBO::Draw(DataBufferGLES30* indices, const ChannelAssigns& channels, GfxPrimitiveType topology,
                    unsigned indexCount, unsigned firstIndexByte, unsigned vertexCount)
{
    if (static_cast<unsigned>(topology) >= kPrimitiveTypeCount)
        return;
    VBOContainsColorGLES30(ColorFedByColorChannel(channels));
    SetTopology(topology);
    GetRealGfxDevice().BeforeDrawCall(false);
    bool inputUnchanged = false;
    const VertexArrayInfoGLES30& info = VertexInputFor(channels, inputUnchanged);
    const unsigned elements = indices != nullptr ? indices->GetBuffer() : 0;
    if (!UseOwnVertexArray(info, elements, inputUnchanged))
    {
        SetupDefaultVertexArrayStateGLES30(info);
        BindBufferGLES30(GL_ELEMENT_ARRAY_BUFFER, elements);
    }
    const uint64_t start = GetProfileTicks();
    gGL.DrawElements(kTopologyGLES3[topology], static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT,
                     reinterpret_cast<const void*>(static_cast<uintptr_t>(firstIndexByte)));
    AddDraw(GetPrimitiveCount(static_cast<int>(indexCount), topology), static_cast<int>(vertexCount),
            GetProfileTicks() - start);
    MarkBuffersRendered(channels);
    if (indices != nullptr)
        indices->RecordRender();
}

void GLES3VBO::DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount,
                       GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount)
{
    if (topology != kPrimitiveQuads)
    {
        Draw(m_IndexBuffer, channels, topology, indexCount, firstIndexByte, vertexCount);
        return;
    }
    // Only the quads the index copy holds are drawn.
    const size_t first = firstIndexByte / 2;
    const size_t available = first < m_Indices.size() ? m_Indices.size() - first : 0;
    const int quads = static_cast<int>(std::min<size_t>(indexCount, available) / 4);
    if (quads == 0)
        return;
    m_QuadScratch.resize(static_cast<size_t>(quads) * 6);
    FillIndexBufferForQuads(m_QuadScratch.data(), quads * 12, m_Indices.data() + first, quads);
    DataBufferGLES30* buffer =
        GetBufferManagerGLES30()->AcquireBuffer(quads * 12, DataBufferGLES30::kBufferUsageDynamicIndices);
    buffer->RecreateWithData(quads * 12, m_QuadScratch.data());
    Draw(buffer, channels, kPrimitiveTriangles, static_cast<unsigned>(quads * 6), 0, vertexCount);
    buffer->Release();
}

void GLES3VBO::DrawCustomIndexed(const ChannelAssigns& channels, void* indices, uint32_t indexCount,
                                 GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                                 uint32_t)
{
    const int bytes = static_cast<int>(indexCount * 2);
    DataBufferGLES30* buffer =
        GetBufferManagerGLES30()->AcquireBuffer(bytes, DataBufferGLES30::kBufferUsageDynamicIndices);
    buffer->RecreateWithData(bytes, indices);
    Draw(buffer, channels, topology, indexCount, 0, vertexRangeEnd - vertexRangeBegin);
    buffer->Release();
}

// ---- DynamicGLES3VBO -------------------------------------------------------------------------

DynamicGLES3VBO::~DynamicGLES3VBO()
{
    Cleanup();
    if (m_QuadBuffer != nullptr)
        m_QuadBuffer->Release();
}

void DynamicGLES3VBO::Cleanup()
{
    if (m_VertexBuffer != nullptr)
    {
        if (m_VertexMapped)
            m_VertexBuffer->Unmap();
        m_VertexBuffer->Release();
        m_VertexBuffer = nullptr;
    }
    if (m_IndexBuffer != nullptr)
    {
        if (m_IndexMapped)
            m_IndexBuffer->Unmap();
        m_IndexBuffer->Release();
        m_IndexBuffer = nullptr;
    }
    m_VertexMapped = m_IndexMapped = false;
    m_CPUIndices.clear();
    m_LastChunkVertices = 0;
    m_LastChunkIndices = 0;
}

void DynamicGLES3VBO::Recreate()
{
    // After a context loss the buffers' names are dead: they are disowned, not handed back to
    // the pool, which would give the dead names out again.
    for (DataBufferGLES30** slot : {&m_VertexBuffer, &m_IndexBuffer, &m_QuadBuffer})
        if (*slot != nullptr)
        {
            (*slot)->Disown();
            KESTO_DELETE(*slot, kMemGfxDevice);
        }
    m_VertexMapped = m_IndexMapped = false;
    Cleanup();
}

bool DynamicGLES3VBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode renderMode,
                               void** outVertices, void** outIndices)
{
    Cleanup();
    const uint32_t stride = GetChannelStride(channelMask);
    m_VertexBytes = RoundUp64(stride * maxVertices);
    m_IndexBytes = RoundUp64(maxIndices * 2);
    m_LastChunkShaderChannelMask = channelMask;
    m_LastChunkStride = stride;
    m_LastRenderMode = renderMode;
    m_LendedChunk = true;
    const bool mapping = gGraphicsCaps.gles.allowMapBufferForStreams;
    const bool anySize = gGraphicsCaps.gles.useMapBufferForUpload;
    BufferManagerGLES30& manager = *GetBufferManagerGLES30();
    const GLbitfield access =
        GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_FLUSH_EXPLICIT_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
    void* vertices = nullptr;
    void* indices = nullptr;
    if (mapping && m_VertexBytes != 0 && (m_VertexBytes >= 1024 || anySize))
    {
        m_VertexBuffer =
            manager.AcquireBuffer(static_cast<int>(m_VertexBytes), DataBufferGLES30::kBufferUsageDynamicVertices);
        vertices = m_VertexBuffer->Map(0, static_cast<int>(m_VertexBytes), access);
        if (vertices == nullptr)
            return false;
        m_VertexMapped = true;
    }
    else if (m_VertexBytes != 0)
    {
        // The memory only grows and is not cleared between chunks: the caller writes every
        // vertex it releases, and zero-filling a large chunk each frame cost as much again.
        if (m_CPUVertices.size() < m_VertexBytes)
            m_CPUVertices.resize(m_VertexBytes);
        vertices = m_CPUVertices.data();
    }
    if (mapping && m_IndexBytes != 0 && (m_IndexBytes >= 1024 || anySize))
    {
        m_IndexBuffer =
            manager.AcquireBuffer(static_cast<int>(m_IndexBytes), DataBufferGLES30::kBufferUsageDynamicIndices);
        indices = m_IndexBuffer->Map(0, static_cast<int>(m_IndexBytes), access);
        if (indices == nullptr)
            return false;
        m_IndexMapped = true;
    }
    else if (maxIndices != 0)
    {
        m_CPUIndices.resize(m_IndexBytes / 2);
        indices = m_CPUIndices.data();
    }
    if (outVertices != nullptr)
        *outVertices = vertices;
    if (outIndices != nullptr)
        *outIndices = indices;
    return true;
}

void DynamicGLES3VBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    m_LendedChunk = false;
    const uint32_t stride = m_LastChunkStride;
    // Never more than the chunk could hold.
    if (stride != 0)
        actualVertices = std::min(actualVertices, m_VertexBytes / stride);
    actualIndices = std::min(actualIndices, m_IndexBytes / 2);
    const uint32_t vertexBytes = RoundUp64(stride * actualVertices);
    const uint32_t indexBytes = RoundUp64(actualIndices * 2);
    BufferManagerGLES30& manager = *GetBufferManagerGLES30();
    if (m_VertexMapped)
    {
        m_VertexBuffer->FlushMappedRange(0, static_cast<int>(vertexBytes));
        m_VertexBuffer->Unmap();
        m_VertexMapped = false;
    }
    else if (stride * actualVertices >= 1024)
    {
        m_VertexBuffer =
            manager.AcquireBuffer(static_cast<int>(vertexBytes), DataBufferGLES30::kBufferUsageDynamicVertices);
        m_VertexBuffer->Upload(0, static_cast<int>(vertexBytes), m_CPUVertices.data());
    }
    if (m_IndexMapped)
    {
        m_IndexBuffer->FlushMappedRange(0, static_cast<int>(indexBytes));
        m_IndexBuffer->Unmap();
        m_IndexMapped = false;
    }
    else if (actualIndices * 2 >= 1024)
    {
        m_IndexBuffer =
            manager.AcquireBuffer(static_cast<int>(indexBytes), DataBufferGLES30::kBufferUsageDynamicIndices);
        m_IndexBuffer->Upload(0, static_cast<int>(indexBytes), m_CPUIndices.data());
    }
    m_LastChunkVertices = actualVertices;
    m_LastChunkIndices = actualIndices;
}

void DynamicGLES3VBO::ComputeVertexInputState(VertexArrayInfoGLES30& info, const ChannelAssigns& channels) const
{
    const unsigned name = m_VertexBuffer != nullptr ? m_VertexBuffer->GetBuffer() : 0;
    const uint8_t* base = m_VertexBuffer != nullptr ? nullptr : m_CPUVertices.data();
    const uint32_t mask = m_LastChunkShaderChannelMask;
    uintptr_t offsets[kShaderChannelCount] = {};
    uintptr_t running = 0;
    for (int ch = 0; ch < kShaderChannelCount; ++ch)
        if ((mask & (1u << ch)) != 0)
        {
            offsets[ch] = running;
            running += static_cast<uintptr_t>(VBO::GetDefaultChannelByteSize(ch));
        }
    auto set = [&](int location, int ch) {
        const int format = VBO::GetDefaultChannelFormat(ch);
        info.formats[location] = static_cast<uint8_t>(format);
        info.componentCounts[location] =
            static_cast<uint8_t>(format == kChannelFormatColor ? 4 : VBO::GetDefaultChannelDimension(ch));
        info.pointers[location] =
            base != nullptr ? static_cast<const void*>(base + offsets[ch]) : reinterpret_cast<const void*>(offsets[ch]);
        info.strides[location] = static_cast<uint16_t>(m_LastChunkStride);
        info.buffers[location] = name;
        info.enabledMask |= 1u << location;
    };
    AddChannelInputs(channels, mask, set);
}

DataBufferGLES30* DynamicGLES3VBO::GetQuadArrayIndexBuffer(int vertexCount)
{
    const int quads = vertexCount / 4;
    if (m_QuadBuffer != nullptr && m_QuadBuffer->GetSize() >= quads * 12)
        return m_QuadBuffer;
    std::vector<uint16_t> indices(static_cast<size_t>(quads) * 6);
    for (int q = 0; q < quads; ++q)
    {
        const uint16_t v = static_cast<uint16_t>(q * 4);
        uint16_t* out = &indices[static_cast<size_t>(q) * 6];
        out[0] = v + 1;
        out[1] = v + 2;
        out[2] = v;
        out[3] = v + 2;
        out[4] = v + 3;
        out[5] = v;
    }
    if (m_QuadBuffer != nullptr && BufferUpdateCausesStallGLES30(m_QuadBuffer))
    {
        m_QuadBuffer->Release();
        m_QuadBuffer = nullptr;
    }
    if (m_QuadBuffer == nullptr)
        m_QuadBuffer = GetBufferManagerGLES30()->AcquireBuffer(quads * 12, DataBufferGLES30::kBufferUsageStaticIndices);
    m_QuadBuffer->RecreateWithData(quads * 12, indices.data());
    return m_QuadBuffer;
}

void DynamicGLES3VBO::DrawChunk(const ChannelAssigns& channels)
{
    const uint32_t vertices = m_LastChunkVertices;
    const uint32_t indexCount = m_LastChunkIndices;
    if (vertices == 0 || m_LastChunkShaderChannelMask == 0)
        return;
    VertexArrayInfoGLES30 info;
    ComputeVertexInputState(info, channels);
    SetupDefaultVertexArrayStateGLES30(info);
    static const GfxPrimitiveType kModeTopology[] = {
        kPrimitiveTriangles, kPrimitiveTriangleStrip, kPrimitiveTriangles, kPrimitiveTriangleStrip,
        kPrimitiveLines,     kPrimitivePoints,        kPrimitiveTriangles};
    const RenderMode mode = m_LastRenderMode;
    SetTopology(kModeTopology[mode]);
    VBOContainsColorGLES30(ColorFedByColorChannel(channels));
    GetRealGfxDevice().BeforeDrawCall(false);
    const void* indexPointer = nullptr;
    if (m_IndexBuffer != nullptr)
        BindBufferGLES30(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer->GetBuffer());
    else
    {
        BindBufferGLES30(GL_ELEMENT_ARRAY_BUFFER, 0);
        indexPointer = m_CPUIndices.empty() ? nullptr : m_CPUIndices.data();
    }
    const GLsizei n = static_cast<GLsizei>(indexCount);
    int primitives = 0;
    switch (mode)
    {
        case kChunkTriangles:
        case kChunkQuadsAsTriangles:
            gGL.DrawElements(GL_TRIANGLES, n, GL_UNSIGNED_SHORT, indexPointer);
            primitives = n / 3;
            break;
        case kChunkStripNoIndices:
            gGL.DrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(vertices));
            primitives = static_cast<int>(vertices) - 2;
            break;
        case kChunkQuadsNoIndices:
        {
            DataBufferGLES30* quads = GetQuadArrayIndexBuffer(static_cast<int>(vertices));
            BindBufferGLES30(GL_ELEMENT_ARRAY_BUFFER, quads->GetBuffer());
            gGL.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
            quads->RecordRender();
            primitives = static_cast<int>(vertices / 2);
            break;
        }
        case kChunkStrip:
            gGL.DrawElements(GL_TRIANGLE_STRIP, n, GL_UNSIGNED_SHORT, indexPointer);
            primitives = std::max(n - 2, 0);
            break;
        case kChunkLines:
            gGL.DrawElements(GL_LINES, n, GL_UNSIGNED_SHORT, indexPointer);
            primitives = n / 2;
            break;
        case kChunkPoints:
            gGL.DrawElements(GL_POINTS, n, GL_UNSIGNED_SHORT, indexPointer);
            primitives = n;
            break;
    }
    if (m_VertexBuffer != nullptr)
        m_VertexBuffer->RecordRender();
    if (m_IndexBuffer != nullptr)
        m_IndexBuffer->RecordRender();
    GetRealGfxDevice().GetFrameStats().AddDrawCall(primitives, static_cast<int>(vertices));
}
