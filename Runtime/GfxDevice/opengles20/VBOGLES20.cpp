/*
 * Feeds vertex and index data to OpenGL ES 2.0 draws, for meshes that keep their own buffers and
 * for geometry written afresh for a draw. Both paths place data in GL buffer objects or in client
 * memory and meet in SetupVertexInput, which points the program's attributes at it and caches the
 * enabled ones in s_EnabledTargets. Dynamic geometry runs GetChunk, ReleaseChunk and DrawChunk in
 * that order; its rings of buffers can also be borrowed through a lock and unlock pair. After a
 * lost context the Recreate methods make new GL names.
 */
#include "Runtime/GfxDevice/opengles20/VBOGLES20.h"

#include <algorithm> // std::min, std::fill

#include "Runtime/Allocator/MemoryMacros.h"

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/BufferReportingGLES.h"
#include "Runtime/GfxDevice/opengles/DeviceStateGLES.h"
#include "Runtime/GfxDevice/opengles20/KestoGLES20Ext.h"
#include "Runtime/Profiler/TimeHelper.h" // GetProfileTicks
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

// After the core header it extends: the OES and EXT names of buffer mapping.
#include <GLES2/gl2ext.h>

namespace
{
// Attribute location of each vertex component the programs read (-1: none).
constexpr int kAttribLocation[kVertexCompTexCoord7 + 1] = {-1, 0, 1, 2, -1, 3, 4, 5, 6, 7, 8, 9, 10};
// Small data drawn from client memory when the GPU takes it from there.
constexpr int kClientMemoryLimit = 1024;

// The enabled attributes, as target-map bits.
uint32_t s_EnabledTargets = 0;

// Indexed by GfxPrimitiveType, so the order must follow that enum. OpenGL ES 2.0 has no quad
// primitive; DrawVBO rewrites quad indices as triangle lists before this table is read.
const unsigned kTopologyGLES2[kPrimitiveTypeCount] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLES,
                                                      GL_LINES,     GL_LINE_STRIP,     GL_POINTS};

// Whether draws may read vertices and indices straight from client memory. GL reads such memory
// while the draw call runs, not when the pointer is set. In the threaded mode the answer is no,
// whatever the capability says.
bool ClientGeometryAllowed()
{
    return GetGfxThreadingMode() != kGfxThreadingModeThreaded && gGraphicsCaps.gles.useClientSideDynamicGeometry;
}

void CountUpload(bool vertices, int bytes)
{
    if (!IsGfxDevice())
        return;
    GfxDeviceStats::DrawStats& stats = GetRealGfxDevice().GetFrameStats().GetDrawStats();
    (vertices ? stats.vertexUploads : stats.indexUploads) += 1;
    (vertices ? stats.vertexUploadBytes : stats.indexUploadBytes) += bytes;
}

// Zeroes the caller's name, so a second call does nothing and tests for a nonzero name see that
// the buffer is gone.
void DeleteBuffer(unsigned& name)
{
    if (name == 0)
        return;
    ReportGLBufferDeletedGLES(name);
    gGL.DeleteBuffers(1, &name);
    name = 0;
}
} // namespace

// The half-float type comes from the capabilities because its enum value differs between the OES
// extension and later core GL. 0 means the format has no GL type here.
unsigned GetVertexTypeGLES20(int format)
{
    switch (format)
    {
        case kChannelFormatFloat: return GL_FLOAT;
        case kChannelFormatFloat16: return gGraphicsCaps.gles.halfFloatVertexType;
        case kChannelFormatColor: return GL_UNSIGNED_BYTE;
        case kChannelFormatByte: return GL_BYTE;
        default: return 0;
    }
}

// The caller must bind GL_ARRAY_BUFFER first: glVertexAttribPointer captures that binding, and
// channelData holds byte offsets when a buffer is bound, real pointers when none is. The arrays
// are indexed by shader channel, whereas the target map and s_EnabledTargets are indexed by vertex
// component.
void SetupVertexInput(const ChannelAssigns& channels, void** channelData, const unsigned* strides,
                      const int* componentCounts, const unsigned* glTypes, unsigned missingChannels)
{
    uint32_t wanted = channels.GetTargetMap();
    // A channel the mesh lacks has no array to read, so its default component leaves the wanted
    // set. The disabled attribute then gives the shader GL's constant attribute value instead of
    // fetching through an old pointer.
    for (int ch = 0; ch < kShaderChannelCount; ++ch)
        if ((missingChannels & (1u << ch)) != 0)
            wanted &= ~(1u << ChannelAssigns::GetDefaultComponent(static_cast<ShaderChannel>(ch)));
    // Only differences reach GL: with bits 0110 enabled and 1010 wanted, 1000 is enabled and 0100
    // disabled, while the shared bit 0010 just gets a new pointer.
    const uint32_t toEnable = wanted & ~s_EnabledTargets;
    const uint32_t toDisable = s_EnabledTargets & ~wanted;

    for (int component = kVertexCompVertex; component <= kVertexCompTexCoord7; ++component)
    {
        const int location = kAttribLocation[component];
        if (location < 0)
            continue;
        const uint32_t bit = 1u << component;
        if ((wanted & bit) == 0)
        {
            if ((toDisable & bit) != 0)
                gGL.DisableVertexAttribArray(static_cast<GLuint>(location));
            continue;
        }
        const int ch = channels.GetSourceForTarget(static_cast<VertexComponent>(component));
        if (ch < 0)
            continue;
        if ((toEnable & bit) != 0)
            gGL.EnableVertexAttribArray(static_cast<GLuint>(location));
        // Colours are always scaled, so byte 255 reads as 1.0. Signed bytes are scaled too, 127
        // becoming 1.0, except in positions, which keep their integer values.
        const bool normalized =
            component == kVertexCompColor || (component != kVertexCompVertex && glTypes[ch] == GL_BYTE);
        gGL.VertexAttribPointer(static_cast<GLuint>(location), componentCounts[ch], glTypes[ch],
                                normalized ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(strides[ch]), channelData[ch]);
    }
    s_EnabledTargets = wanted;

    if (!IsGfxDevice())
        return;
    // Texture units that generate coordinates from positions or normals read that channel.
    const GfxDevice& device = GetRealGfxDevice();
    const int units = std::min(gGraphicsCaps.maxTexUnits, 8);
    const uint32_t sources = channels.GetSourceMap();
    struct TexGenInput
    {
        bool inUse;
        ShaderChannel channel;
        bool (GfxDevice::*required)(int) const;
    };
    // The overall answer lets draws without such units skip the loop over units. The normal entry
    // comes last, so it wins if a unit asks for both.
    const TexGenInput inputs[] = {
        {device.IsPositionRequiredForTexGen(), kShaderChannelVertex, &GfxDevice::IsPositionRequiredForTexGen},
        {device.IsNormalRequiredForTexGen(), kShaderChannelNormal, &GfxDevice::IsNormalRequiredForTexGen},
    };
    for (const TexGenInput& input : inputs)
    {
        if (!input.inUse || (sources & (1u << input.channel)) == 0)
            continue;
        for (int i = 0; i < units; ++i)
        {
            if (!(device.*input.required)(i))
                continue;
            // Same mapping as kAttribLocation, where the first texture coordinate sits at 3: unit
            // 2 uses location 5. A pointer set for that location by the loop above is replaced.
            const GLuint location = static_cast<GLuint>(i + 3);
            gGL.EnableVertexAttribArray(location);
            gGL.VertexAttribPointer(location, componentCounts[input.channel], glTypes[input.channel], GL_FALSE,
                                    static_cast<GLsizei>(strides[input.channel]), channelData[input.channel]);
            // Recorded even if the channel assignment did not ask for it, so that the next call
            // finds the bit and disables the array when it is no longer wanted.
            s_EnabledTargets |= 1u << (kVertexCompTexCoord0 + i);
        }
    }
}

// Brings GL and s_EnabledTargets back into agreement by disabling every attribute, including those
// the cache does not know of. Needed once other code has changed the arrays, since
// SetupVertexInput skips the enable call for bits it believes are set.
void InvalidateVertexInputCacheGLES20()
{
    for (int i = 0; i < gGraphicsCaps.gles.maxAttributes; ++i)
        gGL.DisableVertexAttribArray(static_cast<GLuint>(i));
    s_EnabledTargets = 0;
}

// ---- GLES2VBO --------------------------------------------------------------------------------

GLES2VBO::GLES2VBO() : m_VertexUsage(GL_STATIC_DRAW), m_IndexUsage(GL_STATIC_DRAW) {}

GLES2VBO::~GLES2VBO()
{
    Cleanup();
}

// Client memory needs all four conditions at once. A streamed mesh of 1024 bytes can stay there;
// one of 1025 goes into buffer objects.
bool GLES2VBO::ShouldUseVBO() const
{
    return !(HasStreamWithMode(kStreamModeStreamed) && ClientGeometryAllowed() &&
             !gGraphicsCaps.gles.useDynamicStreamsInBuffers && GetDataSize() <= kClientMemoryLimit);
}

// At two bytes an index the limit falls at 512: that many dynamic indices make 1024 bytes and can
// be drawn from client memory, 513 make 1026 and get an index buffer.
bool GLES2VBO::ShouldUseIBO() const
{
    return !(AreIndicesDynamic() && ClientGeometryAllowed() &&
             static_cast<int32_t>(m_SourceIndexCount * 2) <= kClientMemoryLimit);
}

void GLES2VBO::UpdateVertexData(const VertexBufferData& buffer)
{
    // Taken before the copy changes it. Larger data needs new buffer stores, as glBufferSubData
    // cannot write past the end of one; equal or smaller data fits the stores already there.
    const size_t oldSize = GetDataSize();
    // The copy lays the streams out at aligned offsets; the buffer objects take that layout.
    BufferAllVertexData(buffer);
    EnsureVerticesInited(oldSize < GetDataSize());
}

// Matches the number of GL buffers to the stream modes, then fills them from the CPU copy.
// Streamed data has three buffers for MapVertexStream to rotate through, other data one. Draws
// start from buffer 0 again afterwards.
void GLES2VBO::EnsureVerticesInited(bool newBuffers)
{
    const bool streamed = HasStreamWithMode(kStreamModeStreamed);
    int generateFrom = 0;
    int generateCount = 0;
    // Three transitions need work: no buffers yet (make 1 or 3), static turned streamed (keep the
    // first, add two), streamed turned static (delete the extra two). A new name has no store, so
    // newBuffers forces glBufferData, without which glBufferSubData would fail.
    if (m_VertexBuffers[0] == 0)
    {
        generateCount = streamed ? 3 : 1;
        newBuffers = true;
    }
    else if (m_VertexBuffers[1] == 0 && streamed)
    {
        generateFrom = 1;
        generateCount = 2;
        newBuffers = true;
    }
    else if (m_VertexBuffers[1] != 0 && !streamed)
    {
        DeleteBuffer(m_VertexBuffers[1]);
        DeleteBuffer(m_VertexBuffers[2]);
    }
    m_VertexUsage = streamed ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    m_UsesVBO = ShouldUseVBO();
    if (m_UsesVBO)
    {
        if (generateCount != 0)
            gGL.GenBuffers(generateCount, &m_VertexBuffers[generateFrom]);
        const GLsizeiptr size = static_cast<GLsizeiptr>(GetDataSize());
        // Each buffer receives the full data, not just the first: a later map moves on to another
        // buffer and may rewrite a single stream there, so the other streams must already be in
        // place.
        for (int i = 0; i < VertexBufferCount(); ++i)
        {
            gGL.BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[i]);
            // glBufferData replaces the store, so the driver can hand out fresh memory while
            // earlier draws still read the old one; glBufferSubData writes into the existing
            // store.
            if (newBuffers)
            {
                gGL.BufferData(GL_ARRAY_BUFFER, size, GetBufferPtr(), m_VertexUsage);
                ReportGLBufferStoreGLES(m_VertexBuffers[i], static_cast<int>(size));
            }
            else if (gGraphicsCaps.gles.useMapBufferForUpload)
                gGL.BufferData(GL_ARRAY_BUFFER, size, GetBufferPtr(), m_VertexUsage);
            else
                gGL.BufferSubData(GL_ARRAY_BUFFER, 0, size, GetBufferPtr());
            CountUpload(true, static_cast<int>(size));
        }
        // UnmapVertexStream and Recreate upload from the CPU copy, so it is given up only when no
        // stream is streamed or accessible.
        if (!HasStreamWithMode(kStreamModeStreamed) && !HasStreamWithMode(kStreamModeAccessible))
            UnbufferVertexData();
    }
    gGL.BindBuffer(GL_ARRAY_BUFFER, 0);
    m_CurrentBuffer = 0;
}

// The index array is borrowed, not copied. Draws without an index buffer, quad draws and Recreate
// read it again later, so it must stay alive and in place until the next update.
void GLES2VBO::UpdateIndexData(const IndexBufferData& buffer)
{
    m_SourceIndices = static_cast<const uint16_t*>(buffer.indices);
    m_SourceIndexCount = buffer.count;
    EnsureIndicesInited();
}

void GLES2VBO::EnsureIndicesInited()
{
    m_IndexUsage = AreIndicesDynamic() ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    m_UsesIBO = ShouldUseIBO();
    if (!m_UsesIBO)
    {
        // DrawVBO picks its index source by m_IndexBuffer being nonzero, not by m_UsesIBO, so the
        // old buffer has to go before draws read the client array.
        DeleteBuffer(m_IndexBuffer);
        return;
    }
    // A null source gets an empty store; with a size, glBufferData would allocate one of undefined
    // contents.
    const int size = m_SourceIndices != nullptr ? m_SourceIndexCount * 2 : 0;
    if (m_IndexBuffer == 0)
        gGL.GenBuffers(1, &m_IndexBuffer);
    gGL.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
    gGL.BufferData(GL_ELEMENT_ARRAY_BUFFER, size, m_SourceIndices, m_IndexUsage);
    ReportGLBufferStoreGLES(m_IndexBuffer, size);
    CountUpload(false, size);
    m_IndexBufferSize = size;
    gGL.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void GLES2VBO::DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount,
                       GfxPrimitiveType topology, uint32_t, uint32_t vertexCount)
{
    // With an index buffer bound GL takes this argument as a byte offset, otherwise as an address.
    // The start counts bytes, not indices: index 30 is byte 60.
    const void* indices = m_IndexBuffer != 0 ? reinterpret_cast<const void*>(static_cast<uintptr_t>(firstIndexByte))
                                             : reinterpret_cast<const uint8_t*>(m_SourceIndices) + firstIndexByte;
    unsigned indexBuffer = m_IndexBuffer;
    if (topology == kPrimitiveQuads)
    {
        if (m_SourceIndices == nullptr)
            return;
        // Quads become two triangles each, written to client memory and drawn from there.
        const int quads = static_cast<int>(indexCount / 4);
        // Four quad indices become six of two bytes each: 8 give 2 quads, 12 indices and 24 bytes,
        // and 10 give the same because an incomplete quad is dropped. The scratch vector can be
        // refilled by the next draw, as glDrawElements reads client indices before it returns.
        m_QuadScratch.resize(static_cast<size_t>(quads) * 6);
        FillIndexBufferForQuads(
            m_QuadScratch.data(), quads * 12,
            reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(m_SourceIndices) + firstIndexByte),
            quads);
        indices = m_QuadScratch.data();
        indexBuffer = 0;
        indexCount = static_cast<uint32_t>(quads * 6);
    }
    DrawInternal(m_UsesVBO ? m_VertexBuffers[m_CurrentBuffer] : 0, indexBuffer, channels, indices, indexCount, topology,
                 vertexCount);
}

// The indices come from the caller's memory and only need to live through the call. Unlike DrawVBO
// this does not expand quads: with kPrimitiveQuads the indices must already describe triangles.
void GLES2VBO::DrawCustomIndexed(const ChannelAssigns& channels, void* indices, uint32_t indexCount,
                                 GfxPrimitiveType topology, uint32_t, uint32_t, uint32_t drawVertexCount)
{
    DrawInternal(m_UsesVBO ? m_VertexBuffers[m_CurrentBuffer] : 0, 0, channels, indices, indexCount, topology,
                 drawVertexCount);
}

// Common end of both mesh draws. A vertexBuffer of 0 selects pointers into the CPU copy, an
// indexBuffer of 0 makes indices an address; the two choices are independent.
void GLES2VBO::DrawInternal(unsigned vertexBuffer, unsigned indexBuffer, const ChannelAssigns& channels,
                            const void* indices, unsigned indexCount, GfxPrimitiveType topology, unsigned vertexCount)
{
    uint32_t present = 0;
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        present |= GetStream(stream).channelMask;
    // Channels the assignment reads but no stream holds; SetupVertexInput switches their
    // attributes off.
    const unsigned missing = channels.GetSourceMap() & ~present;
    if (g_DeviceStateGLES != nullptr)
        g_DeviceStateGLES->vertexColorPresent = channels.GetSourceForTarget(kVertexCompColor) == kShaderChannelColor;

    // Both are bound on each draw, zero included: a buffer left bound from elsewhere would make GL
    // read a client pointer as an offset.
    gGL.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    gGL.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    void* data[kShaderChannelCount];
    uint32_t strides[kShaderChannelCount];
    if (vertexBuffer != 0)
        GetChannelOffsetsAndStrides(data, strides);
    else
        GetChannelDataAndStrides(data, strides);
    int counts[kShaderChannelCount];
    unsigned types[kShaderChannelCount];
    for (int ch = 0; ch < kShaderChannelCount; ++ch)
    {
        const ChannelInfo& channel = GetChannel(ch);
        // A packed colour is passed as four unsigned bytes whatever its dimension; for other
        // formats the dimension is the component count.
        counts[ch] = channel.format == kChannelFormatColor ? 4 : channel.dimension;
        types[ch] = GetVertexTypeGLES20(channel.format);
        if (channel.format >= kChannelFormatCount && channel.dimension != 0)
            ErrorString("Vertex channel has invalid type for GLES");
    }
    SetupVertexInput(channels, data, strides, counts, types, missing);

    if (g_DeviceStateGLES != nullptr)
        gles::SetDrawCallTopology(*g_DeviceStateGLES, topology);
    if (IsGfxDevice())
        GetRealGfxDevice().BeforeDrawCall(false);
    // Measures CPU time spent submitting, not the time the GPU takes to draw.
    const uint64_t start = GetProfileTicks();
    gGL.DrawElements(kTopologyGLES2[topology], static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, indices);
    if (!IsGfxDevice())
        return;
    GfxDeviceStats& stats = GetRealGfxDevice().GetFrameStats();
    // Quads arrive here as the indices of their triangles.
    const GfxPrimitiveType drawn = topology == kPrimitiveQuads ? kPrimitiveTriangles : topology;
    stats.AddDrawCall(GetPrimitiveCount(static_cast<int>(indexCount), drawn), static_cast<int>(vertexCount));
    stats.GetDrawStats().drawTime += GetProfileTicks() - start;
}

// Gives the caller memory to write one stream into: mapped GL memory where the driver and the
// layout allow it, else the base class's mapping. UnmapVertexStream must follow before the next
// draw, since GL does not draw from a mapped buffer.
bool GLES2VBO::MapVertexStream(VertexStreamData& outData, unsigned stream)
{
    if (stream >= kMaxVertexStreams)
        return false;
    // Steps 0, 1, 2, 0 for streamed data, so the write avoids the buffer that the latest draws may
    // still be reading. Draws use m_CurrentBuffer too and follow along.
    m_CurrentBuffer = HasStreamWithMode(kStreamModeStreamed) ? (m_CurrentBuffer + 1) % 3 : 0;
    const StreamInfo& info = GetStream(stream);
    const size_t offset = info.offset;
    const size_t size = size_t(info.stride) * GetVertexCount();
    // Plain glMapBuffer maps the full store, so it is used only when this stream is all the data:
    // at offset 0, a stride of 32 and 100 vertices must equal a data size of 3200. Range mapping
    // can take any stream alone.
    const bool whole = offset == 0 && size == GetDataSize();
    const GraphicsCaps::GLES& gles = gGraphicsCaps.gles;
    if (m_UsesVBO && m_VertexBuffers[m_CurrentBuffer] != 0 && (gles.hasMapbufferRange || (whole && gles.hasMapbuffer)))
    {
        gGL.BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[m_CurrentBuffer]);
        uint8_t* mapped = nullptr;
        // The invalidate flags let the driver discard the old contents of the range, so the caller
        // has to write the whole stream, not only the vertices that changed.
        if (gles.hasMapbufferRange)
            mapped = static_cast<uint8_t*>(gExtFuncGLES2.glMapBufferRange(
                GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(size),
                GL_MAP_WRITE_BIT_EXT | (whole ? GL_MAP_INVALIDATE_BUFFER_BIT_EXT : GL_MAP_INVALIDATE_RANGE_BIT_EXT)));
        else
            mapped = static_cast<uint8_t*>(gExtFuncGLES2.glMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES));
        if (mapped == nullptr)
            return false;
        outData.buffer = gles.hasMapbufferRange ? mapped : mapped + offset;
        outData.channelMask = info.channelMask;
        outData.stride = info.stride;
        outData.vertexCount = static_cast<int>(GetVertexCount());
        // The writes go straight to GL memory, which would leave the CPU copy out of date.
        UnbufferVertexData();
        m_IsStreamMapped[stream] = true;
        m_MappedWholeBuffer = whole && gles.hasMapbuffer;
        return true;
    }
    return BufferedVBO::MapVertexStream(outData, stream);
}

void GLES2VBO::UnmapVertexStream(unsigned stream)
{
    if (stream < kMaxVertexStreams)
        m_IsStreamMapped[stream] = false;
    // Draws from client memory read the written data in place, so there is nothing to upload.
    if (!m_UsesVBO)
        return;
    const GraphicsCaps::GLES& gles = gGraphicsCaps.gles;
    gGL.BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[m_CurrentBuffer]);
    // Mirrors the choice made in MapVertexStream. If nothing was mapped in GL, the CPU copy goes
    // up whole, all streams at once, into the buffer that call had moved on to.
    if (gles.hasMapbufferRange || (gles.hasMapbuffer && m_MappedWholeBuffer))
        gExtFuncGLES2.glUnmapBuffer(GL_ARRAY_BUFFER);
    else if (GetBufferPtr() != nullptr)
    {
        const GLsizeiptr size = static_cast<GLsizeiptr>(GetDataSize());
        if (gles.useMapBufferForUpload)
            gGL.BufferData(GL_ARRAY_BUFFER, size, GetBufferPtr(), m_VertexUsage);
        else
            gGL.BufferSubData(GL_ARRAY_BUFFER, 0, size, GetBufferPtr());
    }
    gGL.BindBuffer(GL_ARRAY_BUFFER, 0);
    m_MappedWholeBuffer = false;
}

void GLES2VBO::MarkBuffersLost()
{
    // The names died with the context: forgotten, not deleted.
    m_VertexBuffers[0] = m_VertexBuffers[1] = m_VertexBuffers[2] = 0;
    m_IndexBuffer = 0;
    if (!m_UsesVBO)
    {
        UnbufferVertexData();
        m_UsesVBO = true;
    }
    m_UsesIBO = true;
}

// The names are forgotten first, so that the two Ensure methods find none and generate new ones.
// Vertices come back only if a CPU copy exists; indices are read from the array last given to
// UpdateIndexData.
void GLES2VBO::Recreate()
{
    MarkBuffersLost();
    if (GetDataSize() > 0 && GetBufferPtr() != nullptr)
        EnsureVerticesInited(true);
    if (m_IndexBufferSize > 0)
        EnsureIndicesInited();
}

void GLES2VBO::Cleanup()
{
    // Every name made, whatever the streams' modes are now.
    for (unsigned& name : m_VertexBuffers)
        DeleteBuffer(name);
    DeleteBuffer(m_IndexBuffer);
    // The GL entry points may be null when an object that never made a buffer is destroyed.
    // DeleteBuffer skips zero names without calling GL, but these calls need their own test.
    if (gGL.BindBuffer != nullptr)
    {
        gGL.BindBuffer(GL_ARRAY_BUFFER, 0);
        gGL.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
}

// ---- SharedBuffer ----------------------------------------------------------------------------

SharedBuffer::SharedBuffer(int target, size_t size, size_t bufferCount, bool)
    : m_Target(target), m_Buffers(bufferCount, 0), m_Sizes(bufferCount, (size + 7) & ~size_t(7)),
      m_Staging((size + 7) & ~size_t(7), 0)
{
    Recreate();
}

SharedBuffer::~SharedBuffer()
{
    for (unsigned& name : m_Buffers)
        DeleteBuffer(name);
}

// Serves construction and a lost context: old names are overwritten, not deleted. The staging
// memory only grows and Unlock caps its size by it, so no m_Sizes entry exceeds the staging size
// and the uploads here never read past its end.
void SharedBuffer::Recreate()
{
    gGL.GenBuffers(static_cast<GLsizei>(m_Buffers.size()), m_Buffers.data());
    for (size_t i = 0; i < m_Buffers.size(); ++i)
    {
        gGL.BindBuffer(static_cast<GLenum>(m_Target), m_Buffers[i]);
        gGL.BufferData(static_cast<GLenum>(m_Target), static_cast<GLsizeiptr>(m_Sizes[i]), m_Staging.data(),
                       GL_STREAM_DRAW);
        ReportGLBufferStoreGLES(m_Buffers[i], static_cast<int>(m_Sizes[i]));
    }
    gGL.BindBuffer(static_cast<GLenum>(m_Target), 0);
}

// Returns CPU staging memory; nothing reaches GL until Unlock. The whole ring shares one staging
// block, so a second Lock hands out the same bytes and may move them: hold one lock at a time.
void* SharedBuffer::Lock(size_t size)
{
    m_LockedSize = size;
    if (m_Staging.size() < size)
        m_Staging.resize((size + 7) & ~size_t(7));
    return m_Staging.data();
}

// Uploads the first size bytes into the next buffer of the ring; 0 stands for the size given to
// Lock.
void SharedBuffer::Unlock(size_t size)
{
    if (size == 0)
        size = m_LockedSize;
    // Never more than was staged.
    size = std::min(size, m_Staging.size());
    m_Last = static_cast<int>(m_Next);
    // Going round the ring gives the GPU time to finish with a buffer before it is overwritten: in
    // a ring of 32, a buffer comes back after 32 unlocks.
    m_Next = (m_Next + 1) % m_Buffers.size();
    const size_t last = static_cast<size_t>(m_Last);
    const GLenum target = static_cast<GLenum>(m_Target);
    gGL.BindBuffer(target, m_Buffers[last]);
    // m_Sizes has to follow the real store size, because this test and the upload in Recreate
    // depend on it.
    if (m_Sizes[last] < size || gGraphicsCaps.gles.useMapBufferForUpload)
    {
        gGL.BufferData(target, static_cast<GLsizeiptr>(size), m_Staging.data(), GL_STREAM_DRAW);
        m_Sizes[last] = size;
        ReportGLBufferStoreGLES(m_Buffers[last], static_cast<int>(size));
    }
    else
        gGL.BufferSubData(target, 0, static_cast<GLsizeiptr>(size), m_Staging.data());
    gGL.BindBuffer(target, 0);
    m_LockedSize = 0;
}

// ---- DynamicGLES2VBO -------------------------------------------------------------------------

namespace
{
// Client memories and rings of the dynamic buffer (the vertex figure is the device's own).
constexpr size_t kClientVertexBytes = 8096;
// Starting sizes only: client memory and staging blocks grow on demand, and a ring's buffer grows
// when an Unlock brings more than it holds.
constexpr size_t kClientIndexBytes = 4096;
constexpr size_t kLargeVertexBytes = 32768;
constexpr size_t kLargeIndexBytes = 16384;
// The quad index buffer covers the most vertices 16-bit indices reach in whole quads.
constexpr int kQuadIndexQuads = 16380;

// Components and GL types of the default channel layout every chunk uses.
const int kDefaultChannelSizes[kShaderChannelCount] = {3, 3, 4, 2, 2, 4};
// Colour is four bytes and the rest floats, so a vertex with all six channels takes 12 + 12 + 4 +
// 8 + 8 + 16 = 60 bytes. The offsets laid out by ReleaseChunk have to agree with these two tables.
const unsigned kDefaultChannelTypes[kShaderChannelCount] = {GL_FLOAT, GL_FLOAT, GL_UNSIGNED_BYTE,
                                                            GL_FLOAT, GL_FLOAT, GL_FLOAT};

// 0 stays 0, 1 and 1024 give 1024, 1025 gives 2048.
size_t RoundUp1K(size_t bytes)
{
    return (bytes + 1023) & ~size_t(1023);
}

// Keeps big requests from swelling the small ring's buffers. With next sizes of 8096 and 32768
// bytes, a request of 15360 stays in the small ring, whose buffer may then grow, and one of 16384
// goes to the large ring.
SharedBuffer* PickRing(SharedBuffer* small, SharedBuffer* large, size_t size)
{
    if (large != nullptr && (2 * small->GetNextBufferSize() < size || size >= large->GetNextBufferSize() / 2))
        return large;
    return small;
}

// The ring of the last LockSharedBufferGLES20.
SharedBuffer* s_LockedRing = nullptr;

DynamicGLES2VBO* DeviceDynamicBuffer()
{
    return IsGfxDevice() ? dynamic_cast<DynamicGLES2VBO*>(&GetRealGfxDevice().GetDynamicVBO()) : nullptr;
}
} // namespace

// In client memory mode the rings stay null, which GetSharedVB and GetSharedIB test for. Otherwise
// every ring buffer gets its store up front: 32 × 8096 + 16 × 4096 + 32 × 32768 + 32 × 16384 =
// 1,897,472 bytes.
DynamicGLES2VBO::DynamicGLES2VBO() : m_ClientMemory(gGraphicsCaps.gles.useClientSideDynamicGeometry)
{
    if (m_ClientMemory)
    {
        m_VertexMemory.resize(kClientVertexBytes);
        m_IndexMemory.resize(kClientIndexBytes / 2);
        return;
    }
    m_SmallVB = KESTO_NEW(SharedBuffer, kMemGfxDevice)(GL_ARRAY_BUFFER, kClientVertexBytes, 32, false);
    m_SmallIB = KESTO_NEW(SharedBuffer, kMemGfxDevice)(GL_ELEMENT_ARRAY_BUFFER, kClientIndexBytes, 16, false);
    m_LargeVB = KESTO_NEW(SharedBuffer, kMemGfxDevice)(GL_ARRAY_BUFFER, kLargeVertexBytes, 32, false);
    m_LargeIB = KESTO_NEW(SharedBuffer, kMemGfxDevice)(GL_ELEMENT_ARRAY_BUFFER, kLargeIndexBytes, 32, false);
}

DynamicGLES2VBO::~DynamicGLES2VBO()
{
    for (SharedBuffer* ring : {m_SmallVB, m_SmallIB, m_LargeVB, m_LargeIB})
    {
        if (ring == nullptr)
            continue;
        // Keeps UnlockSharedBufferGLES20 from reaching a deleted ring.
        if (s_LockedRing == ring)
            s_LockedRing = nullptr;
        KESTO_DELETE(ring, kMemGfxDevice);
    }
    DeleteBuffer(m_QuadBuffer);
}

// Growing may move the memory, so a pointer from an earlier call does not survive a larger
// request.
void* DynamicGLES2VBO::GetVertexMemory(size_t size)
{
    if (m_VertexMemory.size() < size)
        m_VertexMemory.resize(size);
    return m_VertexMemory.data();
}

// The size is in bytes but the vector holds 16-bit indices, so an odd size rounds up: 4097 bytes
// ask for 2049 elements.
void* DynamicGLES2VBO::GetIndexMemory(size_t size)
{
    if (m_IndexMemory.size() * 2 < size)
        m_IndexMemory.resize((size + 1) / 2);
    return m_IndexMemory.data();
}

SharedBuffer* DynamicGLES2VBO::GetSharedVB(size_t size) const
{
    return m_SmallVB != nullptr ? PickRing(m_SmallVB, m_LargeVB, size) : nullptr;
}

SharedBuffer* DynamicGLES2VBO::GetSharedIB(size_t size) const
{
    return m_SmallIB != nullptr ? PickRing(m_SmallIB, m_LargeIB, size) : nullptr;
}

// First step of a dynamic draw: lends memory for the largest counts the caller may need and
// remembers layout and mode for the two later steps. That state exists once, so a chunk must be
// released and drawn before the next is requested.
bool DynamicGLES2VBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode renderMode,
                               void** outVertices, void** outIndices)
{
    m_LendedChunk = true;
    m_LastChunkShaderChannelMask = channelMask;
    m_LastRenderMode = renderMode;
    m_LastChunkStride = GetChannelStride(channelMask);
    m_ChunkVB = m_ChunkIB = nullptr;

    // A request for zero vertices still gets room for 8. A stride of 16 with 100 vertices needs
    // 1600 bytes, rounded up to 2048.
    const size_t vertexBytes = RoundUp1K(size_t(m_LastChunkStride) * (maxVertices != 0 ? maxVertices : 8));
    void* vertices = nullptr;
    if (m_ClientMemory)
        vertices = GetVertexMemory(vertexBytes);
    else if ((m_ChunkVB = GetSharedVB(vertexBytes)) != nullptr)
        vertices = m_ChunkVB->Lock(vertexBytes);
    if (vertices == nullptr)
        return false;
    *outVertices = vertices;

    if (outIndices != nullptr)
        *outIndices = nullptr;
    if (maxIndices != 0 && IsIndexedMode(renderMode))
    {
        const size_t indexBytes = RoundUp1K(size_t(maxIndices) * 2);
        void* indices = nullptr;
        if (m_ClientMemory)
            indices = GetIndexMemory(indexBytes);
        else if ((m_ChunkIB = GetSharedIB(indexBytes)) != nullptr)
            indices = m_ChunkIB->Lock(indexBytes);
        if (indices == nullptr)
            return false;
        if (outIndices != nullptr)
            *outIndices = indices;
    }
    return true;
}

// Second step, with the counts really written, which size the upload. Rings upload here, so later
// writes to the lent memory do not reach the draw.
void DynamicGLES2VBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    m_LendedChunk = false;
    m_LastChunkVertices = actualVertices;
    m_LastChunkIndices = actualIndices;
    if (m_ChunkVB != nullptr)
        m_ChunkVB->Unlock(size_t(m_LastChunkStride) * actualVertices);
    if (m_ChunkIB != nullptr)
        m_ChunkIB->Unlock(size_t(actualIndices) * 2);

    if (actualVertices == 0 || (IsIndexedMode(m_LastRenderMode) && actualIndices == 0))
    {
        m_LastChunkShaderChannelMask = 0; // draws nothing
        return;
    }
    // Packed vertices, the present channels in channel order: a pointer into client memory or an
    // offset into the ring's buffer.
    uint8_t* base = m_ClientMemory ? m_VertexMemory.data() : nullptr;
    // Offsets depend on the channels present: with 12-byte positions and normals, colours start at
    // 12 when normals are absent and at 24 when they are there.
    size_t offset = 0;
    for (int ch = 0; ch < kShaderChannelCount; ++ch)
    {
        if ((m_LastChunkShaderChannelMask & (1u << ch)) == 0)
        {
            m_ChannelPointers[ch] = nullptr;
            continue;
        }
        m_ChannelPointers[ch] = base + offset;
        offset += static_cast<size_t>(VBO::GetDefaultChannelByteSize(ch));
    }
}

// One index buffer serves every chunk of quads without indices. Creating it changes the element
// buffer binding, so DrawChunk calls this before binding its own buffers.
unsigned DynamicGLES2VBO::QuadIndexBuffer()
{
    if (m_QuadIndices.empty())
    {
        m_QuadIndices.resize(size_t(kQuadIndexQuads) * 6);
        for (int q = 0; q < kQuadIndexQuads; ++q)
        {
            // The largest index is 16380 × 4 - 1 = 65519, which fits 16 bits. Quad 1 becomes 5, 6,
            // 4 and 6, 7, 4: two triangles sharing the edge from 4 to 6.
            const uint16_t v = static_cast<uint16_t>(q * 4);
            uint16_t* out = &m_QuadIndices[size_t(q) * 6];
            out[0] = v + 1;
            out[1] = v + 2;
            out[2] = v;
            out[3] = v + 2;
            out[4] = v + 3;
            out[5] = v;
        }
    }
    if (m_QuadBuffer == 0)
    {
        const GLsizeiptr bytes = static_cast<GLsizeiptr>(m_QuadIndices.size() * 2);
        gGL.GenBuffers(1, &m_QuadBuffer);
        gGL.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadBuffer);
        gGL.BufferData(GL_ELEMENT_ARRAY_BUFFER, bytes, m_QuadIndices.data(), GL_STATIC_DRAW);
        ReportGLBufferStoreGLES(m_QuadBuffer, static_cast<int>(bytes));
    }
    return m_QuadBuffer;
}

void DynamicGLES2VBO::DrawChunk(const ChannelAssigns& channels)
{
    if (m_LastChunkShaderChannelMask == 0)
        return;
    const RenderMode mode = m_LastRenderMode;
    const unsigned vertexBuffer = m_ChunkVB != nullptr ? m_ChunkVB->GetLastBuffer() : 0;
    unsigned indexBuffer = 0;
    const void* indices = nullptr;
    // With an index buffer chosen, indices stays null, which GL reads as offset 0.
    if (mode == kChunkQuadsNoIndices)
        indexBuffer = QuadIndexBuffer();
    else if (m_ChunkIB != nullptr)
        indexBuffer = m_ChunkIB->GetLastBuffer();
    else if (m_ClientMemory)
        indices = m_IndexMemory.data();
    gGL.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    gGL.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);

    // Indexed by RenderMode, so the order must follow that enum.
    static const GfxPrimitiveType kModeTopology[] = {
        kPrimitiveTriangles, kPrimitiveTriangleStrip, kPrimitiveTriangles, kPrimitiveTriangleStrip,
        kPrimitiveLines,     kPrimitivePoints,        kPrimitiveTriangles};
    if (g_DeviceStateGLES != nullptr)
    {
        gles::SetDrawCallTopology(*g_DeviceStateGLES, kModeTopology[mode]);
        g_DeviceStateGLES->vertexColorPresent = (m_LastChunkShaderChannelMask & (1u << kShaderChannelColor)) != 0;
    }
    if (IsGfxDevice())
        GetRealGfxDevice().BeforeDrawCall(false);
    unsigned strides[kShaderChannelCount];
    std::fill(strides, strides + kShaderChannelCount, m_LastChunkStride);
    SetupVertexInput(channels, m_ChannelPointers, strides, kDefaultChannelSizes, kDefaultChannelTypes,
                     channels.GetSourceMap() & ~m_LastChunkShaderChannelMask);

    const uint64_t start = GetProfileTicks();
    const GLsizei n = static_cast<GLsizei>(m_LastChunkIndices);
    const int vertices = static_cast<int>(m_LastChunkVertices);
    int primitives = 0;
    switch (mode)
    {
        case kChunkStripNoIndices:
            gGL.DrawArrays(GL_TRIANGLE_STRIP, 0, vertices);
            primitives = vertices - 2;
            break;
        case kChunkQuadsNoIndices:
            // Four vertices use six indices: 8 vertices draw 12 indices, or 4 triangles. The
            // vertex count must be a multiple of four for whole quads, and at most 65520, the
            // reach of the quad index buffer.
            gGL.DrawElements(GL_TRIANGLES, vertices / 2 * 3, GL_UNSIGNED_SHORT, nullptr);
            primitives = vertices / 2;
            break;
        case kChunkStrip:
            gGL.DrawElements(GL_TRIANGLE_STRIP, n, GL_UNSIGNED_SHORT, indices);
            primitives = n - 2;
            break;
        case kChunkLines:
            gGL.DrawElements(GL_LINES, n, GL_UNSIGNED_SHORT, indices);
            primitives = n / 2;
            break;
        case kChunkPoints:
            gGL.DrawElements(GL_POINTS, n, GL_UNSIGNED_SHORT, indices);
            primitives = n;
            break;
        default:
            gGL.DrawElements(GL_TRIANGLES, n, GL_UNSIGNED_SHORT, indices);
            primitives = n / 3;
            break;
    }
    if (!IsGfxDevice())
        return;
    GfxDeviceStats& stats = GetRealGfxDevice().GetFrameStats();
    stats.AddDrawCall(primitives, vertices);
    stats.GetDrawStats().drawTime += GetProfileTicks() - start;
}

void DynamicGLES2VBO::Recreate()
{
    // The quad indices are kept on the CPU and uploaded again on next use.
    m_QuadBuffer = 0;
    // Each ring makes new names and refills its buffers from staging memory; in client memory mode
    // there are none.
    for (SharedBuffer* ring : {m_SmallVB, m_SmallIB, m_LargeVB, m_LargeIB})
        if (ring != nullptr)
            ring->Recreate();
}

// Lends the dynamic buffer's memory to other code. Chunks use the same memory and rings, so a lock
// between GetChunk and DrawChunk would disturb the chunk. Only one ring is remembered: unlock it
// before locking again. The result can be null.
void* LockSharedBufferGLES20(int target, size_t size, bool forceBuffer)
{
    DynamicGLES2VBO* dynamic = DeviceDynamicBuffer();
    if (dynamic == nullptr)
        return nullptr;
    if (dynamic->UsesClientMemory() && !forceBuffer)
    {
        if (target == GL_ELEMENT_ARRAY_BUFFER)
            return dynamic->GetIndexMemory(size);
        if (target == GL_ARRAY_BUFFER)
            return dynamic->GetVertexMemory(size);
        return nullptr;
    }
    SharedBuffer* ring = target == GL_ARRAY_BUFFER           ? dynamic->GetSharedVB(size)
                         : target == GL_ELEMENT_ARRAY_BUFFER ? dynamic->GetSharedIB(size)
                                                             : s_LockedRing;
    // A device that draws from client memory has no rings to force.
    s_LockedRing = ring;
    return ring != nullptr ? ring->Lock(size) : nullptr;
}

// Returns the GL buffer that now holds the data, for the caller to bind, or 0 when the data stays
// in client memory or no ring is locked. forceBuffer must have the value given to the lock.
unsigned UnlockSharedBufferGLES20(size_t size, bool forceBuffer)
{
    DynamicGLES2VBO* dynamic = DeviceDynamicBuffer();
    if (dynamic == nullptr || (dynamic->UsesClientMemory() && !forceBuffer) || s_LockedRing == nullptr)
        return 0;
    SharedBuffer* ring = s_LockedRing;
    s_LockedRing = nullptr;
    ring->Unlock(size);
    return ring->GetLastBuffer();
}
