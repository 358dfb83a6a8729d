/*
 * Logs the calls made on a host device and passes most of them on, so the device behaves as
 * HostGfxDevice does while a caller can look up afterwards what happened and in which order. An
 * entry in m_Calls has a name, its arguments as doubles and, for uploads, a copy of the bytes. A
 * draw gets an entry there too, whose drawIndex leads to a full snapshot of the device state in
 * m_Draws. Recording comes before forwarding, so calls that the base makes in turn appear after
 * the call that caused them. Both lists grow until ClearRecording empties them.
 */
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"

#include <cstring> // memcpy

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/GfxDevice/GPUSkinningInfo.h"

namespace
{
// These strings are what FindCalls and CountCalls must be given to find draws. They tell the four
// kinds apart although all of them arrive through DrawHostGeometry.
const char* DrawName(HostDraw::Kind kind)
{
    // Without a default label a compiler can warn when a new kind has no case here.
    switch (kind)
    {
        case HostDraw::kDrawVBO: return "DrawVBO";
        case HostDraw::kDrawCustomIndexed: return "DrawCustomIndexed";
        case HostDraw::kDrawDynamicChunk: return "DrawChunk";
        case HostDraw::kDrawImmediate: return "DrawImmediate";
    }
    // Reached only with a value outside the enumerators above.
    return "Draw";
}

// Gives 1 for true and 0 for false. A braced list of doubles rejects a non-constant bool or
// integer as a narrowing conversion, which is why callers use this helper or a double(...) cast,
// while floats may go in as they are.
double Flag(bool value)
{
    return value ? 1.0 : 0.0;
}
} // namespace

// Appends to the end of m_Calls, so directly afterwards m_Calls.back() is the new entry. The
// upload and compute methods depend on this to attach bytes or further arguments, and nothing else
// may be recorded in between.
void RecordingGfxDevice::Record(const char* name, std::initializer_list<double> args)
{
    Call call;
    call.name = name;
    // The values are copied because the array behind an initializer_list lives only until the end
    // of the calling expression.
    call.args.assign(args.begin(), args.end());
    m_Calls.push_back(std::move(call));
}

// Compares whole names and returns the matches in the order they were made. The results are
// copies, including any upload bytes, so they stay usable after ClearRecording; where only the
// number matters, CountCalls avoids that cost.
std::vector<RecordingGfxDevice::Call> RecordingGfxDevice::FindCalls(const std::string& name) const
{
    std::vector<Call> found;
    for (const Call& call : m_Calls)
    {
        if (call.name == name)
            found.push_back(call);
    }
    return found;
}

int RecordingGfxDevice::CountCalls(const std::string& name) const
{
    int count = 0;
    // The comparison binds tighter than the conditional operator, so this adds 1 for a match and 0
    // otherwise.
    for (const Call& call : m_Calls)
        count += call.name == name ? 1 : 0;
    return count;
}

// Both lists have to go together, since a drawIndex in m_Calls is a position in m_Draws. The
// device state and the counters for fences and compute handles are kept, so numbers handed out
// later still continue from the earlier ones.
void RecordingGfxDevice::ClearRecording()
{
    m_Calls.clear();
    m_Draws.clear();
}

void RecordingGfxDevice::InvalidateState()
{
    Record("InvalidateState");
    HostGfxDevice::InvalidateState();
}

// Writes seven arguments in both cases, so depth is found at index 5 and stencil at index 6 with
// or without a color. A null color is listed as four zeros and reads the same as transparent
// black.
void RecordingGfxDevice::Clear(unsigned clearFlags, const float* color, float depth, int stencil)
{
    if (color != nullptr)
        Record("Clear", {double(clearFlags), color[0], color[1], color[2], color[3], depth, double(stencil)});
    else
        Record("Clear", {double(clearFlags), 0, 0, 0, 0, depth, double(stencil)});
    // The base gets the pointer as it came, null included, and not the zeros from the record.
    HostGfxDevice::Clear(clearFlags, color, depth, stencil);
}

void RecordingGfxDevice::SetInvertProjectionMatrix(bool enable)
{
    Record("SetInvertProjectionMatrix", {Flag(enable)});
    HostGfxDevice::SetInvertProjectionMatrix(enable);
}

// Only the alpha reference is listed here. Which state object was set can be seen in the blend
// pointer of the next recorded draw.
void RecordingGfxDevice::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    Record("SetBlendState", {alphaRef});
    HostGfxDevice::SetBlendState(state, alphaRef);
}

// A null state gives a call without arguments, so the length of the list has to be checked before
// the cull mode is read.
void RecordingGfxDevice::SetRasterState(const DeviceRasterState* state)
{
    // The state's cull mode.
    if (state != nullptr)
        Record("SetRasterState", {double(state->sourceState.cullMode)});
    else
        Record("SetRasterState");
    HostGfxDevice::SetRasterState(state);
}

// Two arguments for a real state and none for null, in the same way as the raster state.
void RecordingGfxDevice::SetDepthState(const DeviceDepthState* state)
{
    // Depth writes and the compare function.
    if (state != nullptr)
        Record("SetDepthState", {Flag(state->sourceState.depthWrite), double(state->sourceState.depthFunc)});
    else
        Record("SetDepthState");
    HostGfxDevice::SetDepthState(state);
}

// The reference is at index 0 in either case: eight arguments with a state, one without. The back
// face's operations are not listed.
void RecordingGfxDevice::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    // The reference, then enable, read and write masks and the front face's compare, pass, fail
    // and depth-fail operations.
    if (state != nullptr)
    {
        // The object keeps the record it was made from, so the settings can be read back here
        // without the caller passing them again.
        const GfxStencilState& s = state->sourceState;
        Record("SetStencilState", {double(stencilRef), Flag(s.stencilEnable), double(s.readMask), double(s.writeMask),
                                   double(s.stencilFuncFront), double(s.stencilPassOpFront),
                                   double(s.stencilFailOpFront), double(s.stencilZFailOpFront)});
    }
    else
        Record("SetStencilState", {double(stencilRef)});
    HostGfxDevice::SetStencilState(state, stencilRef);
}

void RecordingGfxDevice::SetSRGBWrite(bool enable)
{
    Record("SetSRGBWrite", {Flag(enable)});
    HostGfxDevice::SetSRGBWrite(enable);
}

void RecordingGfxDevice::SetUserBackfaceMode(bool enable)
{
    Record("SetUserBackfaceMode", {Flag(enable)});
    HostGfxDevice::SetUserBackfaceMode(enable);
}

void RecordingGfxDevice::SetWireframe(bool wire)
{
    Record("SetWireframe", {Flag(wire)});
    HostGfxDevice::SetWireframe(wire);
}

// Reads the matrix before the base sees it, so it must not be null. A world matrix that moves by
// (1, 2, 3) is listed as {1, 2, 3}; rotation and scale are found in the snapshot that a draw
// takes.
void RecordingGfxDevice::SetWorldMatrix(const float matrix[16])
{
    // The matrix's translation.
    Record("SetWorldMatrix", {matrix[12], matrix[13], matrix[14]});
    HostGfxDevice::SetWorldMatrix(matrix);
}

// Lists the fact of the call alone; the values can be read from the view matrix of a later
// recorded draw.
void RecordingGfxDevice::SetViewMatrix(const float matrix[16])
{
    Record("SetViewMatrix");
    HostGfxDevice::SetViewMatrix(matrix);
}

void RecordingGfxDevice::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    Record("SetProjectionMatrix");
    HostGfxDevice::SetProjectionMatrix(matrix);
}

// HostGfxDevice declares no version of its own, so the qualified call below reaches the one it
// inherits.
void RecordingGfxDevice::SetInverseScale(float scale)
{
    Record("SetInverseScale", {scale});
    HostGfxDevice::SetInverseScale(scale);
}

void RecordingGfxDevice::SetNormalizationBackface(NormalizationMode mode, bool backface)
{
    Record("SetNormalizationBackface", {double(mode), Flag(backface)});
    HostGfxDevice::SetNormalizationBackface(mode, backface);
}

void RecordingGfxDevice::SetFFLighting(bool on, bool separateSpecular, ColorMaterialMode colorMaterial)
{
    Record("SetFFLighting", {Flag(on), Flag(separateSpecular), double(colorMaterial)});
    HostGfxDevice::SetFFLighting(on, separateSpecular, colorMaterial);
}

// Of the material only the shininess is listed; the four colors are passed on without being
// written down.
void RecordingGfxDevice::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                     const float emissive[4], float shininess)
{
    Record("SetMaterial", {shininess});
    HostGfxDevice::SetMaterial(ambient, diffuse, specular, emissive, shininess);
}

// Reads four floats, so the pointer must not be null. The color that is current at a draw is also
// part of its snapshot.
void RecordingGfxDevice::SetColor(const float color[4])
{
    Record("SetColor", {color[0], color[1], color[2], color[3]});
    HostGfxDevice::SetColor(color);
}

void RecordingGfxDevice::SetViewport(int x, int y, int width, int height)
{
    Record("SetViewport", {double(x), double(y), double(width), double(height)});
    HostGfxDevice::SetViewport(x, y, width, height);
}

void RecordingGfxDevice::SetScissorRect(int x, int y, int width, int height)
{
    Record("SetScissorRect", {double(x), double(y), double(width), double(height)});
    HostGfxDevice::SetScissorRect(x, y, width, height);
}

void RecordingGfxDevice::DisableScissor()
{
    Record("DisableScissor");
    HostGfxDevice::DisableScissor();
}

// One entry per request, even when the store returns an object it already has: two equal records
// give two calls, while GetStateObjectCount rises by one. The other three creators behave alike.
DeviceBlendState* RecordingGfxDevice::CreateBlendState(const GfxBlendState& state)
{
    Record("CreateBlendState");
    return HostGfxDevice::CreateBlendState(state);
}

DeviceDepthState* RecordingGfxDevice::CreateDepthState(const GfxDepthState& state)
{
    Record("CreateDepthState");
    return HostGfxDevice::CreateDepthState(state);
}

DeviceStencilState* RecordingGfxDevice::CreateStencilState(const GfxStencilState& state)
{
    Record("CreateStencilState");
    return HostGfxDevice::CreateStencilState(state);
}

DeviceRasterState* RecordingGfxDevice::CreateRasterState(const GfxRasterState& state)
{
    Record("CreateRasterState");
    return HostGfxDevice::CreateRasterState(state);
}

// Recorded only; nothing is passed on to the base class.
void RecordingGfxDevice::SetConstantBufferInfo(int id, int size)
{
    Record("SetConstantBufferInfo", {double(id), double(size)});
}

void RecordingGfxDevice::SetTextureCombiners(TextureCombinersHandle textureCombiners,
                                             const Fennic::PropertySheet* props)
{
    Record("SetTextureCombiners");
    HostGfxDevice::SetTextureCombiners(textureCombiners, props);
}

// Six arguments, with the texture id at index 3 and the bias last. A double holds integers exactly
// up to 2 to the power of 53, so ids below that can be compared without rounding.
void RecordingGfxDevice::SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture,
                                    TextureDimension dim, float bias)
{
    Record("SetTexture",
           {double(shaderType), double(unit), double(samplerUnit), double(texture.m_ID), double(dim), bias});
    HostGfxDevice::SetTexture(shaderType, unit, samplerUnit, texture, dim, bias);
}

void RecordingGfxDevice::SetTextureParams(TextureID texture, TextureDimension texDim, TextureFilterMode filter,
                                          TextureWrapMode wrap, int anisoLevel, bool hasMipMap,
                                          TextureColorSpace colorSpace)
{
    Record("SetTextureParams", {double(texture.m_ID), double(texDim), double(filter), double(wrap), double(anisoLevel),
                                Flag(hasMipMap), double(colorSpace)});
    HostGfxDevice::SetTextureParams(texture, texDim, filter, wrap, anisoLevel, hasMipMap, colorSpace);
}

// The matrix is left out; the identity flag at index 3 tells whether the caller declared it to be
// the identity.
void RecordingGfxDevice::SetTextureTransform(int unit, TextureDimension dim, TexGenMode texGen, bool identity,
                                             const float* matrix)
{
    Record("SetTextureTransform", {double(unit), double(dim), double(texGen), Flag(identity)});
    HostGfxDevice::SetTextureTransform(unit, dim, texGen, identity, matrix);
}

// Two sizes stand for the block, its properties and its buffers, so blocks with different values
// but equal counts look the same in the list.
void RecordingGfxDevice::SetMaterialProperties(const MaterialPropertyBlock& block)
{
    Record("SetMaterialProperties", {double(block.GetPropertyCount()), double(block.GetBufferCount())});
    HostGfxDevice::SetMaterialProperties(block);
}

void RecordingGfxDevice::DisableLights(int startLight)
{
    Record("DisableLights", {double(startLight)});
    HostGfxDevice::DisableLights(startLight);
}

// The index alone is listed; the light's data goes to the base unrecorded.
void RecordingGfxDevice::SetLight(int light, const GfxVertexLight& data)
{
    Record("SetLight", {double(light)});
    HostGfxDevice::SetLight(light, data);
}

void RecordingGfxDevice::SetAmbient(const float ambient[4])
{
    Record("SetAmbient", {ambient[0], ambient[1], ambient[2], ambient[3]});
    HostGfxDevice::SetAmbient(ambient);
}

// Eight arguments: the mode, four color components, then start, end and density. A draw also
// copies the fog that is in force at that moment, so a test of the effect can look there.
void RecordingGfxDevice::EnableFog(const GfxFogParams& fog)
{
    Record("EnableFog",
           {double(fog.mode), fog.color.x, fog.color.y, fog.color.z, fog.color.w, fog.start, fog.end, fog.density});
    HostGfxDevice::EnableFog(fog);
}

void RecordingGfxDevice::DisableFog()
{
    Record("DisableFog");
    HostGfxDevice::DisableFog();
}

// Creation and deletion carry no arguments, so the list shows how many buffers came and went but
// not which one was meant.
VBO* RecordingGfxDevice::CreateVBO()
{
    Record("CreateVBO");
    return HostGfxDevice::CreateVBO();
}

void RecordingGfxDevice::DeleteVBO(VBO* vbo)
{
    Record("DeleteVBO");
    HostGfxDevice::DeleteVBO(vbo);
}

// Listed under the name UpdateVertexData, called by a host buffer before it takes the upload. The
// base hook is empty, so there is nothing to forward.
void RecordingGfxDevice::OnHostVertexUpload(const VertexBufferData& buffer)
{
    // The union over all streams, needed because only streams 0 and 1 are listed one by one. With
    // masks 1, 2 and 8 in three streams the last argument is 11, which reveals the third stream.
    uint32_t allChannels = 0;
    for (const StreamInfo& stream : buffer.streams)
        allChannels |= stream.channelMask;
    Record("UpdateVertexData",
           {double(buffer.vertexCount), double(buffer.streams[0].stride), double(buffer.streams[1].stride),
            double(buffer.streams[0].channelMask), double(buffer.streams[1].channelMask), double(allChannels)});
    // The bytes are copied since the source belongs to the caller. Without a source the entry
    // keeps an empty byte list, although its vertex count may be above zero.
    if (buffer.buffer != nullptr)
        m_Calls.back().bytes.assign(buffer.buffer, buffer.buffer + buffer.bufferSize);
}

// The arguments name the changed range, but the bytes are those of the whole buffer; a reader who
// wants only the range must work out its place from the stream layout.
void RecordingGfxDevice::OnHostVertexRangeUpload(const VertexBufferData& buffer, uint32_t first, uint32_t count)
{
    Record("UpdateVertexRange", {double(buffer.vertexCount), double(first), double(count)});
    if (buffer.buffer != nullptr)
        m_Calls.back().bytes.assign(buffer.buffer, buffer.buffer + buffer.bufferSize);
}

// Copies two bytes per index, so 6 indices give 12 bytes. A null pointer or a count of zero or
// less leaves the byte list empty.
void RecordingGfxDevice::OnHostIndexUpload(const IndexBufferData& buffer)
{
    Record("UpdateIndexData", {double(buffer.count), double(buffer.hasTopologies)});
    if (buffer.indices != nullptr && buffer.count > 0)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(buffer.indices);
        // The count is widened before it is multiplied, so on a 64-bit platform a large count does
        // not overflow the int range.
        m_Calls.back().bytes.assign(bytes, bytes + size_t(buffer.count) * 2);
    }
}

// The channels are passed on but not listed. Entries for the meshes and for the end of the batch
// follow as those calls come in.
void RecordingGfxDevice::BeginStaticBatching(const ChannelAssigns& channels, GfxPrimitiveType topology)
{
    Record("BeginStaticBatching", {double(topology)});
    HostGfxDevice::BeginStaticBatching(channels, topology);
}

void RecordingGfxDevice::StaticBatchMesh(unsigned firstVertex, unsigned vertexCount, const IndexBufferData& indices,
                                         unsigned firstIndexByte, unsigned indexCount)
{
    Record("StaticBatchMesh", {double(firstVertex), double(vertexCount), double(firstIndexByte), double(indexCount)});
    HostGfxDevice::StaticBatchMesh(firstVertex, vertexCount, indices, firstIndexByte, indexCount);
}

void RecordingGfxDevice::EndStaticBatching(VBO& vbo, const Matrix4x4f& matrix, TransformType transformType,
                                           int sourceChannels)
{
    Record("EndStaticBatching", {double(transformType), double(sourceChannels)});
    HostGfxDevice::EndStaticBatching(vbo, matrix, transformType, sourceChannels);
}

void RecordingGfxDevice::AddBatchingStats(int batchedTris, int batchedVerts, int batchedCalls)
{
    Record("AddBatchingStats", {double(batchedTris), double(batchedVerts), double(batchedCalls)});
    HostGfxDevice::AddBatchingStats(batchedTris, batchedVerts, batchedCalls);
}

// Called before a dynamic chunk is lent, and listed as GetChunk even when it refuses, so failed
// attempts can be counted too.
bool RecordingGfxDevice::OnHostChunkRequest(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices,
                                            DynamicVBO::RenderMode renderMode)
{
    Record("GetChunk", {double(channelMask), double(maxVertices), double(maxIndices), double(renderMode)});
    // The limit itself is still allowed: with a limit of 100 a request for 100 vertices passes and
    // one for 101 is refused. The number of indices plays no part.
    return maxVertices <= m_MaxChunkVertices;
}

// The entry is made before the outcome is known, so it does not show whether batching began; that
// is told by the result, which is the base's own.
bool RecordingGfxDevice::BeginDynamicBatching(const ChannelAssigns& channels, unsigned channelMask, size_t maxVertices,
                                              size_t maxIndices, GfxPrimitiveType topology)
{
    Record("BeginDynamicBatching", {double(channelMask), double(maxVertices), double(maxIndices), double(topology)});
    return HostGfxDevice::BeginDynamicBatching(channels, channelMask, maxVertices, maxIndices, topology);
}

// Lists ranges only; the matrix and the vertex and index data go to the base and are not copied
// into this entry.
void RecordingGfxDevice::DynamicBatchMesh(const Matrix4x4f& matrix, const VertexBufferData& vertices,
                                          unsigned firstVertex, unsigned vertexCount, const IndexBufferData& indices,
                                          unsigned firstIndexByte, unsigned indexCount)
{
    Record("DynamicBatchMesh", {double(firstVertex), double(vertexCount), double(firstIndexByte), double(indexCount)});
    HostGfxDevice::DynamicBatchMesh(matrix, vertices, firstVertex, vertexCount, indices, firstIndexByte, indexCount);
}

// Any draw the base issues while it finishes the batch is listed after this entry, because the
// entry is written first.
void RecordingGfxDevice::EndDynamicBatching(TransformType transformType)
{
    Record("EndDynamicBatching", {double(transformType)});
    HostGfxDevice::EndDynamicBatching(transformType);
}

void RecordingGfxDevice::BeginSkinning(int maxSkinCount)
{
    Record("BeginSkinning", {double(maxSkinCount)});
    HostGfxDevice::BeginSkinning(maxSkinCount);
}

bool RecordingGfxDevice::SkinMesh(const SkinMeshInfo& skin, VBO* vbo)
{
    // No arguments: the call then keeps no memory of its own, so the skinning memory a test
    // counts around it changes only by the record's own block.
    Record("SkinMesh");
    return HostGfxDevice::SkinMesh(skin, vbo);
}

void RecordingGfxDevice::EndSkinning()
{
    Record("EndSkinning");
    HostGfxDevice::EndSkinning();
}

// Replaces the base version, which returns null at all times. The info returned belongs to the
// caller and has to come back through DeleteGPUSkinningInfo.
GPUSkinningInfo* RecordingGfxDevice::CreateGPUSkinningInfo()
{
    Record("CreateGPUSkinningInfo");
    // With the switch off the answer is null, the sign that GPU skinning is not available; the
    // call is listed in both cases.
    return m_OffersGPUSkinning ? KESTO_NEW(GPUSkinningInfo, kMemGfxDevice)() : nullptr;
}

void RecordingGfxDevice::DeleteGPUSkinningInfo(GPUSkinningInfo* info)
{
    Record("DeleteGPUSkinningInfo");
    // Frees under the same memory label that the creation used; the two must stay in step if
    // either is changed.
    KESTO_DELETE(info, kMemGfxDevice);
}

// No skinning is carried out. Only the flag for the last use in the frame is kept, so the entry
// does not tell which info was meant.
void RecordingGfxDevice::SkinOnGPU(GPUSkinningInfo*, bool lastThisFrame)
{
    Record("SkinOnGPU", {lastThisFrame ? 1.0 : 0.0});
}

// Reads the info's counts and must not be given null. The source vertices and bone influences are
// ignored, so their pointers are never followed.
void RecordingGfxDevice::UpdateSkinSourceData(GPUSkinningInfo* info, const void*, const BoneInfluence*, bool dirty)
{
    Record("UpdateSkinSourceData", {double(info->GetVertexCount()), double(info->GetStride()),
                                    double(info->GetBonesPerVertex()), dirty ? 1.0 : 0.0});
}

// Lists the number of bones and never reads the poses.
void RecordingGfxDevice::UpdateSkinBonePoses(GPUSkinningInfo*, int boneCount, const Matrix4x4f*)
{
    Record("UpdateSkinBonePoses", {double(boneCount)});
}

// Hands out the current number and then moves on: with the counter at 5 the caller gets 5 and the
// next call gets 6.
unsigned RecordingGfxDevice::InsertCPUFence()
{
    const unsigned id = m_NextFence;
    // Zero is a fixed point. Once the counter holds 0 it is not advanced, and every later fence is
    // 0 as well.
    if (m_NextFence != 0)
        ++m_NextFence;
    Record("InsertCPUFence", {double(id)});
    return id;
}

// No program is built. The handle is a running number dressed up as a pointer, so it serves for
// comparison and must never be dereferenced. Constant buffers draw from the same counter, which
// keeps handles of both sorts distinct.
ComputeProgramHandle RecordingGfxDevice::CreateComputeProgram(const unsigned char* code, size_t codeSize)
{
    const ComputeProgramHandle handle(reinterpret_cast<void*>(m_NextComputeHandle++));
    Record("CreateComputeProgram", {double(codeSize), HandleNumber(handle)});
    // A copy of the code goes with the entry, since the caller's memory need not last. With a null
    // pointer the size is listed but no bytes are.
    if (code != nullptr)
        m_Calls.back().bytes.assign(code, code + codeSize);
    return handle;
}

// The number is written down before the reset, which clears the caller's handle through the
// reference.
void RecordingGfxDevice::DestroyComputeProgram(ComputeProgramHandle& cpHandle)
{
    Record("DestroyComputeProgram", {HandleNumber(cpHandle)});
    cpHandle.Reset();
}

// Builds a list whose length depends on the count: the count at index 0, size i at index 1 + i and
// handle i at index 1 + count + i. For two buffers of 16 and 64 bytes that is 2, 16, 64 and then
// the two handle numbers, five arguments in all.
void RecordingGfxDevice::CreateComputeConstantBuffers(unsigned count, const unsigned* sizes,
                                                      ConstantBufferHandle* outCBs)
{
    Record("CreateComputeConstantBuffers", {double(count)});
    for (unsigned i = 0; i < count; ++i)
        m_Calls.back().args.push_back(double(sizes[i]));
    // A second loop and not part of the first, so that all the sizes stand together before the
    // handles. The caller's array must have room for count handles.
    for (unsigned i = 0; i < count; ++i)
    {
        outCBs[i] = ConstantBufferHandle(reinterpret_cast<void*>(m_NextComputeHandle++));
        m_Calls.back().args.push_back(HandleNumber(outCBs[i]));
    }
}

void RecordingGfxDevice::DestroyComputeConstantBuffers(unsigned count, ConstantBufferHandle* cbs)
{
    Record("DestroyComputeConstantBuffers", {double(count)});
    for (unsigned i = 0; i < count; ++i)
    {
        // Taken before the reset on the next step; afterwards the entry could no longer show which
        // buffer was destroyed.
        m_Calls.back().args.push_back(HandleNumber(cbs[i]));
        cbs[i].Reset();
    }
}

// Returns at once, whatever number it is given. The list only shows that a wait was asked for and
// where it stood among the other calls.
void RecordingGfxDevice::WaitOnCPUFence(unsigned fence)
{
    Record("WaitOnCPUFence", {double(fence)});
}

// The surfaces are not listed here. A later draw shows the first color target and the depth target
// that were active for it.
void RecordingGfxDevice::SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle,
                                          int mipLevel, CubemapFace face)
{
    Record("SetRenderTargets", {double(count), double(mipLevel), double(face)});
    HostGfxDevice::SetRenderTargets(count, colorHandles, depthHandle, mipLevel, face);
}

// Lists the request, not its result: the handle made by the base goes only to the caller.
RenderSurfaceHandle RecordingGfxDevice::CreateRenderColorSurface(TextureID textureID, int width, int height,
                                                                 int samples, int depth, TextureDimension dim,
                                                                 RenderTextureFormat format, unsigned createFlags)
{
    Record("CreateRenderColorSurface", {double(textureID.m_ID), double(width), double(height), double(samples),
                                        double(depth), double(dim), double(format), double(createFlags)});
    return HostGfxDevice::CreateRenderColorSurface(textureID, width, height, samples, depth, dim, format, createFlags);
}

RenderSurfaceHandle RecordingGfxDevice::CreateRenderDepthSurface(TextureID textureID, int width, int height,
                                                                 int samples, TextureDimension dim,
                                                                 DepthBufferFormat depthFormat, unsigned createFlags)
{
    Record("CreateRenderDepthSurface", {double(textureID.m_ID), double(width), double(height), double(samples),
                                        double(dim), double(depthFormat), double(createFlags)});
    return HostGfxDevice::CreateRenderDepthSurface(textureID, width, height, samples, dim, depthFormat, createFlags);
}

// The handle is passed on by reference, so whatever the base does to it reaches the caller's
// variable.
void RecordingGfxDevice::DestroyRenderSurface(RenderSurfaceHandle& rs)
{
    Record("DestroyRenderSurface");
    HostGfxDevice::DestroyRenderSurface(rs);
}

// The base version is empty, so the entry is the only effect of the call.
void RecordingGfxDevice::ResolveColorSurface(RenderSurfaceHandle srcHandle, RenderSurfaceHandle dstHandle)
{
    Record("ResolveColorSurface");
    HostGfxDevice::ResolveColorSurface(srcHandle, dstHandle);
}

void RecordingGfxDevice::DiscardContents(RenderSurfaceHandle& rs)
{
    Record("DiscardContents");
    HostGfxDevice::DiscardContents(rs);
}

void RecordingGfxDevice::SetSurfaceFlags(RenderSurfaceHandle surf, unsigned flags, unsigned keepFlags)
{
    Record("SetSurfaceFlags", {double(flags), double(keepFlags)});
    HostGfxDevice::SetSurfaceFlags(surf, flags, keepFlags);
}

// The total size is at index 1 and the size of one face at index 2, so the copied bytes can be
// split into faces.
void RecordingGfxDevice::UploadTextureCube(TextureID texture, unsigned char* srcData, int srcSize, int faceDataSize,
                                           int size, unsigned format, int mipCount, unsigned uploadFlags,
                                           TextureColorSpace colorSpace)
{
    Record("UploadTextureCube", {double(texture.m_ID), double(srcSize), double(faceDataSize), double(size),
                                 double(format), double(mipCount), double(uploadFlags), double(colorSpace)});
    // Both tests are needed: a null source has nothing to copy, and a size below zero would give a
    // range that ends before it begins. The same guard stands in the other texture uploads.
    if (srcData != nullptr && srcSize > 0)
        m_Calls.back().bytes.assign(srcData, srcData + srcSize);
    HostGfxDevice::UploadTextureCube(texture, srcData, srcSize, faceDataSize, size, format, mipCount, uploadFlags,
                                     colorSpace);
}

// Like the cube upload, but with width, height and depth at indices 2 to 4 in place of one edge
// length.
void RecordingGfxDevice::UploadTexture3D(TextureID texture, unsigned char* srcData, int srcSize, int width, int height,
                                         int depth, unsigned format, int mipCount, unsigned uploadFlags)
{
    Record("UploadTexture3D", {double(texture.m_ID), double(srcSize), double(width), double(height), double(depth),
                               double(format), double(mipCount), double(uploadFlags)});
    if (srcData != nullptr && srcSize > 0)
        m_Calls.back().bytes.assign(srcData, srcData + srcSize);
    HostGfxDevice::UploadTexture3D(texture, srcData, srcSize, width, height, depth, format, mipCount, uploadFlags);
}

// Lists all the scalar arguments in the order of the signature, so the dimension comes second,
// before the source size. The copied bytes are the only pixels kept, since TextureInfo has no
// field for them.
void RecordingGfxDevice::UploadTexture2D(TextureID texture, TextureDimension dimension, unsigned char* srcData,
                                         int srcSize, int width, int height, unsigned format, int mipCount,
                                         unsigned uploadFlags, int skipMipLevels, TextureUsageMode usageMode,
                                         TextureColorSpace colorSpace)
{
    Record("UploadTexture2D",
           {double(texture.m_ID), double(dimension), double(srcSize), double(width), double(height), double(format),
            double(mipCount), double(uploadFlags), double(skipMipLevels), double(usageMode), double(colorSpace)});
    if (srcData != nullptr && srcSize > 0)
        m_Calls.back().bytes.assign(srcData, srcData + srcSize);
    HostGfxDevice::UploadTexture2D(texture, dimension, srcData, srcSize, width, height, format, mipCount, uploadFlags,
                                   skipMipLevels, usageMode, colorSpace);
}

// The base ignores partial uploads, so this entry with its bytes is the only trace they leave.
void RecordingGfxDevice::UploadTextureSubData2D(TextureID texture, unsigned char* srcData, int srcSize, int mipLevel,
                                                int x, int y, int width, int height, unsigned format,
                                                TextureColorSpace colorSpace)
{
    Record("UploadTextureSubData2D", {double(texture.m_ID), double(srcSize), double(mipLevel), double(x), double(y),
                                      double(width), double(height), double(format), double(colorSpace)});
    if (srcData != nullptr && srcSize > 0)
        m_Calls.back().bytes.assign(srcData, srcData + srcSize);
    HostGfxDevice::UploadTextureSubData2D(texture, srcData, srcSize, mipLevel, x, y, width, height, format, colorSpace);
}

// Entries of earlier uploads stay in the list with their bytes; deleting a texture does not
// rewrite what was recorded.
void RecordingGfxDevice::DeleteTexture(TextureID texture)
{
    Record("DeleteTexture", {double(texture.m_ID)});
    HostGfxDevice::DeleteTexture(texture);
}

// Frame calls are entries like any other, so the calls of one frame are those between this entry
// and the matching EndFrame.
void RecordingGfxDevice::BeginFrame()
{
    Record("BeginFrame");
    HostGfxDevice::BeginFrame();
}

void RecordingGfxDevice::EndFrame()
{
    Record("EndFrame");
    HostGfxDevice::EndFrame();
}

void RecordingGfxDevice::PresentFrame()
{
    Record("PresentFrame");
    HostGfxDevice::PresentFrame();
}

void RecordingGfxDevice::FinishRendering()
{
    Record("FinishRendering");
    HostGfxDevice::FinishRendering();
}

// One entry per vertex. The base gathers the same positions for the draw that ImmediateEnd issues,
// so they can be checked in either place.
void RecordingGfxDevice::ImmediateVertex(float x, float y, float z)
{
    Record("ImmediateVertex", {x, y, z});
    HostGfxDevice::ImmediateVertex(x, y, z);
}

// The base drops normals, colors and texture coordinates, which leaves these entries as the only
// place to read them.
void RecordingGfxDevice::ImmediateNormal(float x, float y, float z)
{
    Record("ImmediateNormal", {x, y, z});
    HostGfxDevice::ImmediateNormal(x, y, z);
}

void RecordingGfxDevice::ImmediateColor(float r, float g, float b, float a)
{
    Record("ImmediateColor", {r, g, b, a});
    HostGfxDevice::ImmediateColor(r, g, b, a);
}

void RecordingGfxDevice::ImmediateTexCoordAll(float x, float y, float z)
{
    Record("ImmediateTexCoordAll", {x, y, z});
    HostGfxDevice::ImmediateTexCoordAll(x, y, z);
}

void RecordingGfxDevice::ImmediateTexCoord(int unit, float x, float y, float z)
{
    Record("ImmediateTexCoord", {double(unit), x, y, z});
    HostGfxDevice::ImmediateTexCoord(unit, x, y, z);
}

void RecordingGfxDevice::ImmediateBegin(GfxPrimitiveType type)
{
    Record("ImmediateBegin", {double(type)});
    HostGfxDevice::ImmediateBegin(type);
}

// Recorded first, so the list reads ImmediateEnd and then, when the base issues the draw,
// DrawImmediate and BeforeDrawCall.
void RecordingGfxDevice::ImmediateEnd()
{
    Record("ImmediateEnd");
    HostGfxDevice::ImmediateEnd();
}

// Only the rectangle is listed; neither surface is named in the entry.
void RecordingGfxDevice::GrabIntoRenderTexture(RenderSurfaceHandle rs, RenderSurfaceHandle rd, int x, int y, int width,
                                               int height)
{
    Record("GrabIntoRenderTexture", {double(x), double(y), double(width), double(height)});
    HostGfxDevice::GrabIntoRenderTexture(rs, rd, x, y, width, height);
}

// Called from within the base's DrawHostGeometry, so for a host draw this entry stands after the
// draw's own entry and not before it.
void RecordingGfxDevice::BeforeDrawCall(bool immediateMode)
{
    Record("BeforeDrawCall", {Flag(immediateMode)});
    HostGfxDevice::BeforeDrawCall(immediateMode);
}

void RecordingGfxDevice::ReloadResources()
{
    Record("ReloadResources");
    HostGfxDevice::ReloadResources();
}

// No arguments are listed; the programs bound at a draw are found in its snapshot.
void RecordingGfxDevice::SetShadersThreadable(const ChannelAssigns* channels, GpuProgram* programs[kShaderTypeCount],
                                              const GpuProgramParameters* params[kShaderTypeCount],
                                              const unsigned char* const paramsBuffer[kShaderTypeCount])
{
    Record("SetShadersThreadable");
    HostGfxDevice::SetShadersThreadable(channels, programs, params, paramsBuffer);
}

// Takes a snapshot of the device, files it along with a short call entry, and only then lets the
// base carry out the draw. Everything is read before forwarding, so what BeforeDrawCall or the
// statistics do afterwards cannot alter the picture.
void RecordingGfxDevice::DrawHostGeometry(const HostDraw& draw)
{
    DrawState state;
    state.kind = draw.kind;
    state.topology = draw.topology;
    state.firstIndex = draw.firstIndex;
    state.indexCount = draw.indexCount;
    state.firstVertex = draw.firstVertex;
    state.vertexCount = draw.vertexCount;
    // The caller's indices are valid only during the call and have to be copied. For draws that
    // bring no array the list stays empty, though indexCount may be above zero.
    if (draw.indices != nullptr)
        state.indices.assign(draw.indices, draw.indices + draw.indexCount);
    // Copied for the same reason; when the draw has none, the snapshot keeps its default channels.
    if (draw.channels != nullptr)
        state.channels = *draw.channels;
    // The getters return pointers into live members, so storing those pointers would make older
    // snapshots change with the next set call.
    std::memcpy(state.world.m_Data, GetWorldMatrix(), sizeof(state.world.m_Data));
    std::memcpy(state.view.m_Data, GetViewMatrix(), sizeof(state.view.m_Data));
    std::memcpy(state.projection.m_Data, GetProjectionMatrix(), sizeof(state.projection.m_Data));
    // The four state objects are kept as pointers, not copies. They can be compared with what a
    // create call returned, but may be read only while the device still holds the objects.
    state.blend = m_Blend;
    state.alphaRef = m_AlphaRef;
    state.depth = m_Depth;
    state.stencil = m_Stencil;
    state.stencilRef = m_StencilRef;
    state.raster = m_Raster;
    state.normalization = m_Normalization;
    state.backface = m_Backface;
    state.wireframe = m_Wireframe;
    state.invertProjection = GetInvertProjectionMatrix();
    for (int type = 0; type < kShaderTypeCount; ++type)
        state.programs[type] = m_Programs[type];
    // Takes the texture id of each unit; dimension and bias are left out and can be found in the
    // SetTexture entries.
    for (int unit = 0; unit < kMaxTextureUnits; ++unit)
        state.textures[unit] = m_TextureUnits[unit].texture;
    // Only the first color target is kept, so a draw into several targets does not show the others
    // here.
    state.colorTarget = m_ActiveColor[0];
    state.depthTarget = m_ActiveDepth;
    GetViewport(state.viewport);
    state.scissorEnabled = IsScissorEnabled();
    GetScissorRect(state.scissor);
    state.fog = m_FogParams;
    std::memcpy(state.color, m_Color, sizeof(state.color));
    // Keywords are global and not a member of the device, so they are copied as they stand at this
    // moment.
    state.keywords = g_ShaderKeywords;
    // A reference to the device's current values, which later calls go on changing; the loops
    // below therefore copy vector by vector and matrix by matrix into lists that are indexed by
    // parameter number.
    const BuiltinShaderParamValues& values = GetBuiltinParamValues();
    state.builtinVectors.resize(kShaderVecCount);
    for (int i = 0; i < kShaderVecCount; ++i)
        state.builtinVectors[i] = values.GetVectorParam(i);
    state.builtinMatrices.resize(kShaderMatCount);
    for (int i = 0; i < kShaderMatCount; ++i)
        state.builtinMatrices[i] = values.GetMatrixParam(i);
    state.objectScale = values.GetInstanceVectorParam(kShaderInstanceVecScale);

    // Put together by hand instead of through Record, because a draw also needs its drawIndex.
    Call call;
    call.name = DrawName(draw.kind);
    call.args = {double(draw.topology), double(draw.firstIndex), double(draw.indexCount), double(draw.firstVertex),
                 double(draw.vertexCount)};
    // Has to be read before the snapshot is appended: with 3 draws held the index is 3, and the
    // push below places the snapshot at exactly m_Draws[3].
    call.drawIndex = static_cast<int>(m_Draws.size());
    m_Calls.push_back(std::move(call));
    // Moved, so the index list and the parameter lists are handed over without a second copy;
    // state must not be read after this.
    m_Draws.push_back(std::move(state));
    HostGfxDevice::DrawHostGeometry(draw);
}

// Looks a parameter up by name in the snapshot and not in the device. An unknown name gives zeros,
// just like a parameter that really is zero, so a misspelt name does not announce itself.
Vector4f RecordingGfxDevice::DrawState::BuiltinVector(const char* name) const
{
    const int index = BuiltinVectorIndex(name);
    // The upper bound matters for a DrawState that was never filled: its list is empty, and even a
    // known name must then not be used as an index.
    return index >= 0 && index < static_cast<int>(builtinVectors.size()) ? builtinVectors[index]
                                                                         : Vector4f(0.0F, 0.0F, 0.0F, 0.0F);
}

// Works like BuiltinVector, with a matrix of sixteen zeros, and not the identity, as the answer
// for an unknown name.
Matrix4x4f RecordingGfxDevice::DrawState::BuiltinMatrix(const char* name) const
{
    const int index = BuiltinMatrixIndex(name);
    Matrix4x4f zero;
    // Written out so that the result does not depend on what the matrix's default constructor
    // leaves in it.
    for (float& value : zero.m_Data)
        value = 0.0F;
    return index >= 0 && index < static_cast<int>(builtinMatrices.size()) ? builtinMatrices[index] : zero;
}

// Lists the eye as a number and passes it on; a snapshot has no field for the eye, so the order of
// entries tells which draws followed.
void RecordingGfxDevice::SetStereoTarget(StereoscopicEye eye)
{
    Record("SetStereoTarget", {double(eye)});
    HostGfxDevice::SetStereoTarget(eye);
}
