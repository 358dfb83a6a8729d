/*
 * Stands in for a graphics device by keeping the state, buffers, textures and surfaces it is given
 * in ordinary memory. Setters record the latest values, while buffer uploads and chunk requests
 * are announced to the device's OnHost methods before they take effect. Draws from static buffers,
 * dynamic chunks and immediate mode are each packed into a HostDraw and end in DrawHostGeometry,
 * which counts them in the statistics. A dynamic chunk has to be requested, released and then
 * drawn, in that order. Buffers and surfaces belong to the device, and callers hold plain pointers
 * or handles to them.
 */
#include "Runtime/GfxDevice/HostGfxDevice.h"

#include <algorithm> // std::find_if, std::min
#include <cstring>   // memcmp, memcpy

// ---------------------------------------------------------------------------------------------
// Host buffers

void HostVBO::UpdateVertexData(const VertexBufferData& buffer)
{
    m_Device.OnHostVertexUpload(buffer);
    BufferAllVertexData(buffer);
}

void HostVBO::UpdateVertexRange(const VertexBufferData& buffer, uint32_t first, uint32_t count)
{
    m_Device.OnHostVertexRangeUpload(buffer, first, count);
    // The buffer is passed on whole even though a range changed; first and count serve the
    // announcement alone.
    BufferAllVertexData(buffer);
}

void HostVBO::UpdateIndexData(const IndexBufferData& buffer)
{
    m_Device.OnHostIndexUpload(buffer);
    const uint16_t* indices = static_cast<const uint16_t*>(buffer.indices);
    // Null or empty input drops the former indices, so none outlive the data they belonged to. A
    // negative count must not reach assign, where it would form a reversed range.
    if (indices == nullptr || buffer.count <= 0)
    {
        m_Indices.clear();
        return;
    }
    m_Indices.assign(indices, indices + buffer.count);
}

void HostVBO::DrawVBO(const ChannelAssigns& channels, uint32_t firstIndex, uint32_t indexCount,
                      GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount)
{
    HostDraw draw;
    draw.kind = HostDraw::kDrawVBO;
    draw.topology = topology;
    draw.firstIndex = firstIndex;
    draw.indexCount = indexCount;
    draw.firstVertex = firstVertex;
    draw.vertexCount = vertexCount;
    // The draw borrows the caller's channels by address, so a HostDraw must not be kept after
    // DrawHostGeometry returns.
    draw.channels = &channels;
    m_Device.DrawHostGeometry(draw);
}

void HostVBO::DrawCustomIndexed(const ChannelAssigns& channels, void* indices, uint32_t indexCount,
                                GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                                uint32_t drawVertexCount)
{
    HostDraw draw;
    draw.kind = HostDraw::kDrawCustomIndexed;
    draw.topology = topology;
    draw.indexCount = indexCount;
    draw.firstVertex = vertexRangeBegin;
    // The vertex count is the number the caller says it draws, not the width of the vertex range;
    // of the range, just its beginning is recorded.
    draw.vertexCount = drawVertexCount;
    // The indices stay in the caller's memory and are not copied into m_Indices, so the buffer's
    // own index data is untouched.
    draw.indices = static_cast<const uint16_t*>(indices);
    draw.channels = &channels;
    (void)vertexRangeEnd;
    m_Device.DrawHostGeometry(draw);
}

// Lends zeroed storage for one chunk at a time. On false the output pointers are left as they
// were, so callers must test the result before writing through them.
bool HostDynamicVBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode renderMode,
                              void** outVertices, void** outIndices)
{
    // The device is asked before the local checks, so it also hears of requests that are then
    // turned down because a chunk is still out or the mask is empty.
    if (!m_Device.OnHostChunkRequest(channelMask, maxVertices, maxIndices, renderMode))
        return false;
    if (m_LendedChunk || channelMask == 0)
        return false;
    m_LastChunkShaderChannelMask = channelMask;
    m_LastChunkStride = GetChannelStride(channelMask);
    m_LastRenderMode = renderMode;
    m_MaxVertices = maxVertices;
    m_MaxIndices = maxIndices;
    // The cast makes the product size_t, so a large chunk does not wrap at 32 bits where size_t is
    // wider. With a stride of 24, 100 vertices take 2400 bytes.
    m_Vertices.assign(static_cast<size_t>(maxVertices) * m_LastChunkStride, 0);
    m_Indices.assign(maxIndices, 0);
    if (outVertices != nullptr)
        *outVertices = m_Vertices.data();
    // Callers that ask for no indices get null here, not a pointer to an empty array.
    if (outIndices != nullptr)
        *outIndices = maxIndices > 0 ? m_Indices.data() : nullptr;
    m_LendedChunk = true;
    return true;
}

// Ends the loan and trims the storage to what was really written. The counts are capped at what
// was lent: releasing 120 vertices of a 100-vertex chunk keeps 100.
void HostDynamicVBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    // A release without a loan is ignored, so a second release cannot alter the counts of the
    // finished chunk.
    if (!m_LendedChunk)
        return;
    m_LendedChunk = false;
    m_LastChunkVertices = std::min(actualVertices, m_MaxVertices);
    m_LastChunkIndices = std::min(actualIndices, m_MaxIndices);
    m_Vertices.resize(static_cast<size_t>(m_LastChunkVertices) * m_LastChunkStride);
    m_Indices.resize(m_LastChunkIndices);
}

void HostDynamicVBO::DrawChunk(const ChannelAssigns& channels)
{
    const bool indexed = IsIndexedMode(m_LastRenderMode);
    // While a chunk is lent the counts still describe the one before it, so drawing has to wait
    // for ReleaseChunk. An indexed mode with vertices but no indices draws nothing.
    if (m_LendedChunk || m_LastChunkVertices == 0 || (indexed && m_LastChunkIndices == 0))
        return;
    HostDraw draw;
    draw.kind = HostDraw::kDrawDynamicChunk;
    switch (m_LastRenderMode)
    {
        case kChunkStripNoIndices:
        case kChunkStrip: draw.topology = kPrimitiveTriangleStrip; break;
        case kChunkQuadsNoIndices: draw.topology = kPrimitiveQuads; break;
        case kChunkLines: draw.topology = kPrimitiveLines; break;
        case kChunkPoints: draw.topology = kPrimitivePoints; break;
        case kChunkTriangles:
        case kChunkQuadsAsTriangles: draw.topology = kPrimitiveTriangles; break;
    }
    // Zero indices make DrawHostGeometry count by vertices instead. Nothing is used up here, so
    // the same chunk can be drawn again until the next GetChunk.
    draw.indexCount = indexed ? m_LastChunkIndices : 0;
    draw.indices = indexed ? m_Indices.data() : nullptr;
    draw.vertexCount = m_LastChunkVertices;
    draw.channels = &channels;
    m_Device.DrawHostGeometry(draw);
}

// ---------------------------------------------------------------------------------------------
// The device

HostGfxDevice::HostGfxDevice(GfxDeviceRenderer renderer) : m_DynamicVBO(*this)
{
    m_Renderer = renderer;
    m_UsesOpenGLTextureCoords = renderer != kGfxRendererMetal;
    m_World.SetIdentity();
    m_View.SetIdentity();
    m_Projection.SetIdentity();
    // The two back-buffer records are members and not entries of m_Surfaces; this mark makes
    // DestroyRenderSurface leave them alone.
    m_BackBufferColorRecord.backBuffer = true;
    m_BackBufferDepthRecord.backBuffer = true;
    m_BackBufferDepthRecord.colorSurface = false;
    SetBackBufferColorSurface(&m_BackBufferColorRecord);
    SetBackBufferDepthSurface(&m_BackBufferDepthRecord);
    // Rendering starts on the back buffer, so there is an active colour and depth surface before
    // the first SetRenderTargets.
    m_ActiveColor[0] = RenderSurfaceHandle(&m_BackBufferColorRecord);
    m_ActiveDepth = RenderSurfaceHandle(&m_BackBufferDepthRecord);
}

HostGfxDevice::~HostGfxDevice()
{
    // OnDeleteVBO runs while each buffer still exists; the owning pointers free the buffers after
    // this body has finished.
    for (std::unique_ptr<HostVBO>& vbo : m_VBOs)
        OnDeleteVBO(vbo.get());
}

// Forgets which state objects are bound, not the objects themselves. The alpha and stencil
// references keep their last values.
void HostGfxDevice::InvalidateState()
{
    m_Blend = nullptr;
    m_Depth = nullptr;
    m_Stencil = nullptr;
    m_Raster = nullptr;
}

void HostGfxDevice::Clear(unsigned, const float*, float, int) {}

DeviceBlendState* HostGfxDevice::CreateBlendState(const GfxBlendState& state)
{
    return m_BlendStates.Get(state);
}

DeviceDepthState* HostGfxDevice::CreateDepthState(const GfxDepthState& state)
{
    return m_DepthStates.Get(state);
}

DeviceStencilState* HostGfxDevice::CreateStencilState(const GfxStencilState& state)
{
    return m_StencilStates.Get(state);
}

DeviceRasterState* HostGfxDevice::CreateRasterState(const GfxRasterState& state)
{
    return m_RasterStates.Get(state);
}

void HostGfxDevice::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    m_Blend = state;
    m_AlphaRef = alphaRef;
}

void HostGfxDevice::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    m_Stencil = state;
    m_StencilRef = stencilRef;
}

void HostGfxDevice::SetWorldMatrix(const float matrix[16])
{
    // The size is taken from the member because the array parameter is really a pointer, whose
    // sizeof would copy too little.
    std::memcpy(m_World.m_Data, matrix, sizeof(m_World.m_Data));
}

// Callers must set the view before the world matrix: a world matrix set earlier is lost here.
void HostGfxDevice::SetViewMatrix(const float matrix[16])
{
    std::memcpy(m_View.m_Data, matrix, sizeof(m_View.m_Data));
    // A new view starts the object at the origin, as the OpenGL ES devices do.
    m_World.SetIdentity();
}

void HostGfxDevice::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_Projection = matrix;
}

// Gives view times world, worked out afresh on each call; the projection is not part of it.
void HostGfxDevice::GetMatrix(float outMatrix[16]) const
{
    Matrix4x4f worldView;
    MultiplyMatrices4x4(&m_View, &m_World, &worldView);
    std::memcpy(outMatrix, worldView.m_Data, sizeof(worldView.m_Data));
}

void HostGfxDevice::SetNormalizationBackface(NormalizationMode mode, bool backface)
{
    m_Normalization = mode;
    m_Backface = backface;
}

void HostGfxDevice::SetFFLighting(bool on, bool, ColorMaterialMode)
{
    m_FFLighting = on;
}

void HostGfxDevice::SetMaterial(const float*, const float*, const float*, const float*, float) {}

void HostGfxDevice::SetColor(const float color[4])
{
    std::memcpy(m_Color, color, sizeof(m_Color));
}

void HostGfxDevice::SetViewport(int x, int y, int width, int height)
{
    m_Viewport[0] = x;
    m_Viewport[1] = y;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
}

void HostGfxDevice::GetViewport(int* outValues) const
{
    // Writes x, y, width and height in that order, so the caller's array needs room for the whole
    // stored viewport.
    std::memcpy(outValues, m_Viewport, sizeof(m_Viewport));
}

// Setting a rectangle also turns scissoring on. GetScissorRect returns the last rectangle without
// regard to that flag.
void HostGfxDevice::SetScissorRect(int x, int y, int width, int height)
{
    m_ScissorEnabled = true;
    m_Scissor[0] = x;
    m_Scissor[1] = y;
    m_Scissor[2] = width;
    m_Scissor[3] = height;
}

void HostGfxDevice::GetScissorRect(int values[4]) const
{
    std::memcpy(values, m_Scissor, sizeof(m_Scissor));
}

namespace
{
// What a texture-combiner handle points at on the host: the stage count.
struct HostCombiners
{
    int count;
};
} // namespace

TextureCombinersHandle HostGfxDevice::CreateTextureCombiners(int count, const Fennic::TextureBinding*,
                                                             const Fennic::PropertySheet*, bool, bool)
{
    // A count equal to kMaxTextureUnits is still accepted. Zero gives a real object with no
    // stages, which differs from the empty handle returned for a refused count.
    if (count < 0 || count > kMaxTextureUnits)
        return TextureCombinersHandle();
    return TextureCombinersHandle(new HostCombiners{count});
}

void HostGfxDevice::DeleteTextureCombiners(TextureCombinersHandle& textureCombiners)
{
    // The handle's object has to be cast back to the type it was created with before deletion. An
    // empty handle is harmless, and the reset makes a repeated call so too, but other copies of
    // the handle are not cleared.
    delete static_cast<HostCombiners*>(textureCombiners.object);
    textureCombiners.Reset();
}

void HostGfxDevice::SetTextureCombiners(TextureCombinersHandle, const Fennic::PropertySheet*) {}

void HostGfxDevice::SetTexture(ShaderType, int unit, int, TextureID texture, TextureDimension dim, float bias)
{
    // Units outside the table are ignored. The shader type plays no part, so all shader types
    // share one set of units, and the last texture set on a unit wins.
    if (unit < 0 || unit >= kMaxTextureUnits)
        return;
    m_TextureUnits[unit].texture = texture;
    m_TextureUnits[unit].dimension = dim;
    m_TextureUnits[unit].bias = bias;
}

void HostGfxDevice::SetTextureParams(TextureID, TextureDimension, TextureFilterMode, TextureWrapMode, int, bool,
                                     TextureColorSpace)
{
}

void HostGfxDevice::SetTextureTransform(int, TextureDimension, TexGenMode, bool, const float*) {}

void HostGfxDevice::SetTextureName(TextureID texture, const char* name)
{
    // The lookup uses find so that naming an unknown texture does not create an entry; a name
    // takes hold after the texture has been uploaded.
    auto found = m_Textures.find(texture.m_ID);
    if (found != m_Textures.end() && name != nullptr)
        found->second.name = name;
}

void HostGfxDevice::DestroySubProgram(Fennic::SubProgram*) {}

void HostGfxDevice::DisableLights(int startLight)
{
    // Lights from startLight upwards go off, and the count can only fall: with 5 enabled, a start
    // of 2 leaves 2 and a start of 7 leaves 5. A negative start counts as 0.
    m_EnabledLights = std::min(m_EnabledLights, std::max(startLight, 0));
}

void HostGfxDevice::SetLight(int light, const GfxVertexLight& data)
{
    if (light < 0 || light >= 8)
        return;
    // The count covers slots from 0 up to the highest one set, so setting light 3 first makes it
    // 4, with the lower slots included.
    m_EnabledLights = std::max(m_EnabledLights, light + 1);
    SetupVertexLightParams(light, data);
}

void HostGfxDevice::SetAmbient(const float ambient[4])
{
    std::memcpy(m_Ambient, ambient, sizeof(m_Ambient));
}

void HostGfxDevice::EnableFog(const GfxFogParams& fog)
{
    m_FogParams = fog;
}

void HostGfxDevice::DisableFog()
{
    // Only the mode changes; the colour, distances and density of the last EnableFog stay in the
    // record.
    m_FogParams.mode = kFogDisabled;
}

VBO* HostGfxDevice::CreateVBO()
{
    // Each buffer has its own allocation, so the pointer handed out stays good when the vector
    // grows. The device keeps ownership, and callers give the buffer back through DeleteVBO.
    m_VBOs.emplace_back(new HostVBO(*this));
    HostVBO* vbo = m_VBOs.back().get();
    OnCreateVBO(vbo);
    return vbo;
}

void HostGfxDevice::DeleteVBO(VBO* vbo)
{
    auto found = std::find_if(m_VBOs.begin(), m_VBOs.end(),
                              [vbo](const std::unique_ptr<HostVBO>& owned) { return owned.get() == vbo; });
    // A buffer this device did not make is not freed here.
    if (found == m_VBOs.end())
        return;
    // Has to come before the erase, which destroys the buffer that vbo points to.
    OnDeleteVBO(vbo);
    m_VBOs.erase(found);
}

RenderSurfaceHandle HostGfxDevice::CreateRenderColorSurface(TextureID textureID, int width, int height, int samples,
                                                            int, TextureDimension, RenderTextureFormat,
                                                            unsigned createFlags)
{
    std::unique_ptr<RenderSurfaceBase> surface(new RenderSurfaceBase());
    surface->textureID = textureID;
    surface->width = width;
    surface->height = height;
    // A sample count of 0 or less is stored as 1, so readers of the record find at least one
    // sample.
    surface->samples = std::max(samples, 1);
    surface->flags = createFlags;
    surface->colorSurface = true;
    m_Surfaces.push_back(std::move(surface));
    // The local pointer is empty after the move, so the handle is taken from the list that now
    // owns the record.
    return RenderSurfaceHandle(m_Surfaces.back().get());
}

RenderSurfaceHandle HostGfxDevice::CreateRenderDepthSurface(TextureID textureID, int width, int height, int samples,
                                                            TextureDimension, DepthBufferFormat, unsigned createFlags)
{
    // The host's own record (not a derived device's colour surface, which may record the call).
    RenderSurfaceHandle handle = HostGfxDevice::CreateRenderColorSurface(textureID, width, height, samples, 0,
                                                                         kTexDim2D, kRTFormatDepth, createFlags);
    // The record was made as a colour surface and already sits in m_Surfaces; clearing the flag is
    // what makes it a depth surface.
    handle.object->colorSurface = false;
    return handle;
}

// Empties the caller's handle in every case, even for a back buffer, whose record is kept.
void HostGfxDevice::DestroyRenderSurface(RenderSurfaceHandle& rs)
{
    RenderSurfaceBase* surface = rs.object;
    rs.Reset();
    if (surface == nullptr || surface->backBuffer)
        return;
    // The surface may still be bound. Its slots are emptied before the record is freed, so that
    // none points at freed memory.
    for (RenderSurfaceHandle& active : m_ActiveColor)
    {
        if (active.object == surface)
            active = RenderSurfaceHandle();
    }
    if (m_ActiveDepth.object == surface)
        m_ActiveDepth = RenderSurfaceHandle();
    auto found = std::find_if(m_Surfaces.begin(), m_Surfaces.end(),
                              [surface](const std::unique_ptr<RenderSurfaceBase>& s) { return s.get() == surface; });
    if (found != m_Surfaces.end())
        m_Surfaces.erase(found);
}

void HostGfxDevice::SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle, int,
                                     CubemapFace)
{
    // The slots past the count are emptied: a count of 1 sets slot 0 and clears the others. With a
    // count of 0 colorHandles is not read, so it may be null.
    count = std::clamp(count, 0, static_cast<int>(kMaxActiveRenderTextures));
    for (int i = 0; i < kMaxActiveRenderTextures; ++i)
        m_ActiveColor[i] = i < count ? colorHandles[i] : RenderSurfaceHandle();
    m_ActiveDepth = depthHandle;
    // Counts calls, so binding the same targets again still adds one.
    ++m_Stats.GetDrawStats().renderTargetChanges;
}

void HostGfxDevice::DiscardContents(RenderSurfaceHandle& rs)
{
    // The surface is just marked; it stays allocated and, if bound, stays bound.
    if (rs.object != nullptr)
        rs.object->shouldDiscard = true;
}

RenderSurfaceHandle HostGfxDevice::GetActiveRenderColorSurface(int index)
{
    if (index < 0 || index >= kMaxActiveRenderTextures)
        return RenderSurfaceHandle();
    return m_ActiveColor[index];
}

void HostGfxDevice::SetSurfaceFlags(RenderSurfaceHandle surf, unsigned flags, unsigned keepFlags)
{
    // Bits set in keepFlags keep their old value, and the others come from flags. Old flags 6 with
    // flags 1 and keepFlags 4 give 4 | 1 = 5.
    if (surf.object != nullptr)
        surf.object->flags = (surf.object->flags & keepFlags) | (flags & ~keepFlags);
}

void HostGfxDevice::UploadTexture2D(TextureID texture, TextureDimension dimension, unsigned char*, int, int width,
                                    int height, unsigned format, int mipCount, unsigned, int, TextureUsageMode,
                                    TextureColorSpace)
{
    // Creates the entry on the first upload and updates it on later ones, leaving a name set
    // before in place. The pixels are not read or kept, just the description.
    TextureInfo& info = m_Textures[texture.m_ID];
    info.dimension = dimension;
    info.width = width;
    info.height = height;
    info.depth = 1;
    info.format = format;
    info.mipCount = mipCount;
}

void HostGfxDevice::UploadTextureCube(TextureID texture, unsigned char*, int, int, int size, unsigned format,
                                      int mipCount, unsigned, TextureColorSpace)
{
    TextureInfo& info = m_Textures[texture.m_ID];
    info.dimension = kTexDimCUBE;
    // The faces are square, so the single size serves as both width and height.
    info.width = info.height = size;
    info.depth = 1;
    info.format = format;
    info.mipCount = mipCount;
}

void HostGfxDevice::UploadTexture3D(TextureID texture, unsigned char*, int, int width, int height, int depth,
                                    unsigned format, int mipCount, unsigned)
{
    TextureInfo& info = m_Textures[texture.m_ID];
    info.dimension = kTexDim3D;
    info.width = width;
    info.height = height;
    info.depth = depth;
    info.format = format;
    info.mipCount = mipCount;
}

void HostGfxDevice::DeleteTexture(TextureID texture)
{
    m_Textures.erase(texture.m_ID);
    // Units still holding the texture go back to their defaults, so no unit refers to a deleted
    // ID. This happens even if the ID was never uploaded.
    for (TextureUnit& unit : m_TextureUnits)
    {
        if (unit.texture == texture)
            unit = TextureUnit();
    }
}

// Returns null for an unknown ID. The result points into the map, so it must not be used after
// DeleteTexture for that ID.
const HostGfxDevice::TextureInfo* HostGfxDevice::FindTexture(TextureID id) const
{
    auto found = m_Textures.find(id.m_ID);
    return found != m_Textures.end() ? &found->second : nullptr;
}

void HostGfxDevice::ImmediateVertex(float x, float y, float z)
{
    // Vertices sent outside a begin and end pair are dropped.
    if (m_InImmediate)
        m_ImmediateVertices.push_back(Vector3f(x, y, z));
}

void HostGfxDevice::ImmediateBegin(GfxPrimitiveType type)
{
    m_ImmediateType = type;
    m_InImmediate = true;
    // Vertices of a batch that was begun but never ended are discarded here without being drawn.
    m_ImmediateVertices.clear();
}

void HostGfxDevice::ImmediateEnd()
{
    if (!m_InImmediate)
        return;
    // Cleared before the test for vertices, so that an empty batch is closed as well and later
    // vertices do not slip into it.
    m_InImmediate = false;
    if (m_ImmediateVertices.empty())
        return;
    HostDraw draw;
    draw.kind = HostDraw::kDrawImmediate;
    draw.topology = m_ImmediateType;
    draw.vertexCount = static_cast<uint32_t>(m_ImmediateVertices.size());
    DrawHostGeometry(draw);
}

// The callers count their grabs in the frame statistics.
void HostGfxDevice::GrabIntoRenderTexture(RenderSurfaceHandle, RenderSurfaceHandle, int, int, int, int) {}

void HostGfxDevice::ReloadResources()
{
    RecreateAllVBOs();
    CommonReloadResources(4 | 2 | 1);
}

void HostGfxDevice::SetTextureCombinersThreadable(TextureCombinersHandle textureCombiners,
                                                  const Fennic::TexEnvData* texEnvData, const Vector4f*)
{
    const HostCombiners* combiners = static_cast<const HostCombiners*>(textureCombiners.object);
    if (combiners == nullptr || texEnvData == nullptr)
        return;
    // texEnvData must hold at least as many entries as the count given at creation; entry 0 goes
    // to unit 0, entry 1 to unit 1, and so on.
    for (int unit = 0; unit < combiners->count; ++unit)
        ApplyTexEnvData(*this, static_cast<unsigned>(unit), static_cast<unsigned>(unit), texEnvData[unit]);
}

void HostGfxDevice::SetShadersThreadable(const ChannelAssigns* channels, GpuProgram* programs[kShaderTypeCount],
                                         const GpuProgramParameters**, const unsigned char* const*)
{
    // Kept as a pointer, not a copy. GraphicsHelper::SetShaders passes the channels of the vertex
    // sub-program, or null without one, so that sub-program has to live as long as this is used.
    m_ProgramChannels = channels;
    // A null array unbinds every shader type. The parameters and prepared value blocks are
    // ignored.
    for (int type = 0; type < kShaderTypeCount; ++type)
        m_Programs[type] = programs != nullptr ? programs[type] : nullptr;
}

// The common end of the draw paths. It reads the counts, topology and kind, and does not touch the
// vertex or index data.
void HostGfxDevice::DrawHostGeometry(const HostDraw& draw)
{
    BeforeDrawCall(draw.kind == HostDraw::kDrawImmediate);
    // Indices decide the primitive count when there are any: a box of 36 indices over 24 vertices
    // passes 36 to GetPrimitiveCount but adds 24 to the vertex statistics. Without indices both
    // use the vertex count.
    const int count = static_cast<int>(draw.indexCount > 0 ? draw.indexCount : draw.vertexCount);
    m_Stats.AddDrawCall(GetPrimitiveCount(count, draw.topology), static_cast<int>(draw.vertexCount));
    AfterDrawCall();
}
