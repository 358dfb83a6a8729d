/*
 * Implements the device that engine code calls and passes calls on to the real device by one of
 * two routes. While m_Serialize is set, or m_Threaded for the batching and skinning calls, a
 * method writes a command to a stream: the worker's queue or, during a recording, a display list.
 * Otherwise it calls m_RealDevice directly. The client keeps its own matrices, viewport, fog,
 * shader flags and targets, so most queries need no wait. Calls that need a result submit and then
 * wait for the worker. Ownership changes and recordings switch m_Serialize, so it must match who
 * drives the device.
 */
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread> // yield

#include "External/fennic/Library/SubProgram.h"
#include "External/fennic/Library/TextureBinding.h"
#include "External/fennic/Library/pass.h" // GetTexEnvForBinding
#include "External/fennic/Library/properties.h"
#include "External/fennic/Library/texenv.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceUtils.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/GraphicsHelper.h"
#include "Runtime/GfxDevice/opengles20/RenderTextureGLES20.h" // GetColorFormatGLES20
#include "Runtime/GfxDevice/threaded/GfxCommandRecords.h"
#include "Runtime/GfxDevice/threaded/GfxCommands.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/threaded/ThreadedVBO.h"
#include "Runtime/Threads/ThreadedStreamBuffer.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h" // Format

namespace
{
// The built-in values the client keeps in step itself.
struct ClientBuiltins
{
    // The initialisers look the names up once, when the single instance is built; after that the
    // values are addressed by index.
    int matrixV = BuiltinMatrixIndex("kesto_MatrixV");
    int matrixP = BuiltinMatrixIndex("glstate_matrix_projection");
    int matrixVP = BuiltinMatrixIndex("kesto_MatrixVP");
    int ambient = BuiltinVectorIndex("glstate_lightmodel_ambient");
    int lightColor[8] = {
        BuiltinVectorIndex("kesto_LightColor0"), BuiltinVectorIndex("kesto_LightColor1"),
        BuiltinVectorIndex("kesto_LightColor2"), BuiltinVectorIndex("kesto_LightColor3"),
        BuiltinVectorIndex("kesto_LightColor4"), BuiltinVectorIndex("kesto_LightColor5"),
        BuiltinVectorIndex("kesto_LightColor6"), BuiltinVectorIndex("kesto_LightColor7"),
    };
};
// The local static is built on the first call, under the language's guarantee for concurrent
// callers, so the lookups do not run during the construction of global objects.
const ClientBuiltins& Builtins()
{
    static const ClientBuiltins builtins;
    return builtins;
}

// The kind value of a GLSL program, which covers the vertex and fragment stages.
constexpr int kGLSLProgramImplType = 6;
// Lights 0 to 7, one for each kesto_LightColor index above. SetLight and DisableLights keep to
// this bound when they touch the built-in light values.
constexpr int kMaxLights = 8;
// Size of the handle arrays that the direct constant buffer paths keep on the stack. A count of 20
// there passes 16 handles to the real device.
constexpr unsigned kMaxComputeEntries = 16;

// Holds for handles this client gave out, whose object is one of its own records. A real device's
// handle cast this way would be read as fields it does not have. An empty handle gives null.
ClientDeviceRenderSurface* RecordOf(RenderSurfaceHandle handle)
{
    return static_cast<ClientDeviceRenderSurface*>(handle.object);
}

// Null for an empty handle, for the back buffer records as the constructor makes them, and for a
// surface the worker has not created yet. The direct paths use it, where the creation call has
// already stored the real surface.
RenderSurfaceBase* RealSurfaceOf(RenderSurfaceHandle handle)
{
    ClientDeviceRenderSurface* record = RecordOf(handle);
    return record != nullptr ? record->internalHandle : nullptr;
}

// The arrays are wrapped in structs so that they can be written as one value by copy. Int3 and
// Float3 take 12 bytes and Float4 takes 16, all with alignment 4.
struct Int3
{
    int32_t v[3];
};
struct Float3
{
    float v[3];
};
struct Float4
{
    float v[4];
};
} // namespace

// -------------------------------------------------------------------------------------------------
// Construction and the real device

GfxDeviceClient::GfxDeviceClient(bool threaded, bool noWorker, size_t bufferSize, void* buffer)
    : m_Threaded(threaded), m_Serialize(threaded)
{
    // Entry 0 belongs to the main queue and the entries above it to the recording depths, hence
    // one more than kMaxRecordingDepth.
    m_DisplayListStack = new DisplayListContext[kMaxRecordingDepth + 1];
    if (threaded)
    {
        // A bufferSize of 0 selects the default. The queue works with 32-bit sizes, so the value
        // has to fit in 32 bits.
        const uint32_t size =
            static_cast<uint32_t>(bufferSize != 0 ? bufferSize : static_cast<size_t>(kDefaultCommandQueueSize));
        ThreadedStreamBuffer& queue = m_DisplayListStack[0].commandQueue;
        // The queue exists since the array was made, so it is taken down and created again as the
        // ring wanted here: over the caller's memory if there is any, over its own otherwise.
        queue.Destroy();
        if (buffer != nullptr)
            queue.CreateFromMemory(ThreadedStreamBuffer::kModeExternal, size, buffer);
        else
            queue.Create(ThreadedStreamBuffer::kModeThreaded, size);
        // Without threading this stays null, and GetDynamicVBO returns the real device's buffer
        // instead.
        m_DynamicVBO = new ThreadedDynamicVBO(*this);
    }
    // Stream and context are a pair that belongs to the same stack entry. BeginRecording and
    // EndRecording move both together; outside a recording they stay on entry 0.
    m_CurrentStream = &m_DisplayListStack[0].commandQueue;
    m_CurrentContext = &m_DisplayListStack[0];
    // Gives the three matrices defined values before the first frame, because GetMatrix and
    // SetViewMatrix multiply by what is stored here.
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    values.SetMatrixParam(Builtins().matrixV, Matrix4x4f());
    values.SetMatrixParam(Builtins().matrixP, Matrix4x4f());
    values.SetMatrixParam(Builtins().matrixVP, Matrix4x4f());
    // The worker keeps working on entry 0's queue, so the queue has to be created before this and
    // the stack has to outlive the worker. A client without a worker leaves m_DeviceWorker null,
    // which the waiting methods test for.
    if (!noWorker)
        m_DeviceWorker = new GfxDeviceWorker(kMaxCallDepth, &m_DisplayListStack[0].commandQueue);
    // The base constructor has run OnCreate already.
    m_BackBufferColorRecord = new ClientDeviceRenderSurface();
    // The two records stand for the back buffer. Their internalHandle stays null here, and
    // SetRenderTargetsImpl replaces a null real surface with the real device's own back buffer.
    m_BackBufferColorRecord->backBuffer = true;
    m_BackBufferColorRecord->colorSurface = true;
    m_BackBufferColorRecord->width = m_BackBufferColorRecord->height = 0;
    m_BackBufferDepthRecord = new ClientDeviceRenderSurface();
    m_BackBufferDepthRecord->backBuffer = true;
    m_BackBufferDepthRecord->colorSurface = false;
    SetBackBufferColorSurface(m_BackBufferColorRecord);
    SetBackBufferDepthSurface(m_BackBufferDepthRecord);
}

// Takes things down in order of dependence: first the worker is told to quit and answers, then the
// objects that use the queue go, then the queue, and last the records that queued commands could
// still have named.
GfxDeviceClient::~GfxDeviceClient()
{
    // When start-up failed there is no real device; then no quit is sent and nothing is waited
    // for.
    if (m_Threaded && m_RealDevice != nullptr)
    {
        ThreadedStreamBuffer& queue = *GetCommandQueue();
        queue.WriteValueType<uint32_t>(kGfxCmd_Quit);
        queue.WriteSubmitData();
        WaitForWorkerSignal();
    }
    m_CurrentStream = nullptr;
    m_CurrentContext = nullptr;
    delete m_DynamicVBO;
    m_DynamicVBO = nullptr;
    // Goes before the stack, whose first entry holds the queue the worker was given.
    delete m_DeviceWorker;
    m_DeviceWorker = nullptr;
    delete[] m_DisplayListStack;
    // The maps own the state records. Callers hold plain pointers to them, which therefore stay
    // good until this point.
    for (auto& entry : m_BlendStateMap)
        delete entry.second;
    for (auto& entry : m_DepthStateMap)
        delete entry.second;
    for (auto& entry : m_StencilStateMap)
        delete entry.second;
    for (auto& entry : m_RasterStateMap)
        delete entry.second;
    delete m_BackBufferColorRecord;
    delete m_BackBufferDepthRecord;
}

// Copies the properties that do not change per call, so the client can answer for them without
// touching a device another thread may own. Client-only creation passes null and gets the fixed
// values below.
void GfxDeviceClient::SetRealGfxDevice(GfxThreadableDevice* device)
{
    m_RealDevice = device;
    if (device != nullptr)
    {
        m_Renderer = device->GetRenderer();
        m_UsesOpenGLTextureCoords = device->UsesOpenGLTextureCoords();
        m_UsesHalfTexelOffset = device->UsesHalfTexelOffset();
        m_MaxBufferedFrames = device->GetMaxBufferedFrames();
        m_FramebufferDepthFormat = device->GetFramebufferDepthFormat();
    }
    else
    {
        m_Renderer = kGfxRendererNone;
        m_UsesOpenGLTextureCoords = true;
        m_UsesHalfTexelOffset = false;
        m_MaxBufferedFrames = 1;
    }
}

// Fetches part of gGraphicsCaps from the worker, starting at shaderCaps. Without a worker the
// reply is empty, the copy has length 0 and the global keeps its values.
void GfxDeviceClient::QueryGraphicsCaps()
{
    WriteCommand(kGfxCmd_QueryGraphicsCaps);
    ReadbackData(m_ReadbackData, kGfxCapsReadbackChunk);
    uint8_t* caps = reinterpret_cast<uint8_t*>(&gGraphicsCaps) + offsetof(GraphicsCaps, shaderCaps);
    // The smaller of 288 and what remains of GraphicsCaps after shaderCaps, so the copy cannot run
    // past the end of the global, whatever the reply holds.
    const size_t room = std::min<size_t>(kGfxCapsReplySize, sizeof(GraphicsCaps) - offsetof(GraphicsCaps, shaderCaps));
    std::memcpy(caps, m_ReadbackData.data(), std::min(room, m_ReadbackData.size()));
}

// -------------------------------------------------------------------------------------------------
// Stream primitives

void GfxDeviceClient::Submit()
{
    // Hands over what has been written so far. It acts on the current stream, so inside a
    // recording it concerns the list's buffer and not the worker's queue.
    m_CurrentStream->WriteSubmitData();
}

// Keeps a long run of commands that do not submit themselves from staying hidden from the worker.
// Once the writer is an eighth of the ring past the last published point, it submits: 131,072
// bytes on a ring of 1,048,576. During a recording it does nothing, as the stream is then not the
// worker's queue.
void GfxDeviceClient::PublishLongRuns()
{
    if (!m_Threaded || m_RecordDepth != 0)
        return;
    ThreadedStreamBuffer& queue = *m_CurrentStream;
    const ThreadedStreamBuffer::BufferState& writer = queue.GetWriterState();
    const uint64_t size = queue.GetBufferSize();
    // Turns wrap count and offset into one position that keeps growing: on a ring of 1000 bytes, 2
    // wraps and offset 100 give 2100. The widening to 64 bits comes before the multiplication, so
    // the product does not overflow 32 bits.
    const uint64_t position = static_cast<uint64_t>(writer.m_Wraps) * size + writer.m_Pos;
    const uint64_t committed = static_cast<uint64_t>(writer.m_CommittedWraps) * size + writer.m_CommittedPos;
    // Other methods submit on their own account. Counting from the later of the two points avoids
    // another submit right after theirs.
    m_LastPublished = std::max(m_LastPublished, committed);
    // An eighth of the ring: far from full, and rare enough to cost nothing per command.
    if (position - m_LastPublished < size / 8)
        return;
    queue.WriteSubmitData();
    m_LastPublished = position;
}

// Blocks until the worker signals. It has to follow the submit of a command that the worker
// answers, or there is nothing to end the wait. With no worker it returns at once and the caller's
// result keeps its initial value.
void GfxDeviceClient::WaitForWorkerSignal()
{
    if (m_DeviceWorker != nullptr)
        m_DeviceWorker->WaitForSignal();
}

// Guards the calls that wait. Inside a recording their command would go into the list, which runs
// only after EndRecording, so the awaited answer could not come. Returns true after logging, and
// the caller leaves with its default result; outside a recording it returns false and logs
// nothing.
bool GfxDeviceClient::RefuseWhileRecording(const char* operation)
{
    if (m_RecordDepth == 0)
        return false;
    ErrorString(
        Format("%s cannot wait for the worker while a display list is recorded; it answers nothing", operation));
    return true;
}

// Sends a block right after the record that announced its size. Above half the stream's size it
// goes in chunks, otherwise in one piece: with a queue of 1,000,000 bytes, 600,000 are chunked and
// 400,000 go whole. The stream does not say which form was used, so the reader has to apply the
// same threshold to the same size.
void GfxDeviceClient::WriteBufferData(const void* data, int size)
{
    // A negative size counts as 0, which reserves nothing and copies nothing.
    const uint32_t bytes = static_cast<uint32_t>(std::max(size, 0));
    // A recording takes the block whole whatever its size, since nobody drains that buffer while
    // it is being filled.
    if (bytes > m_CurrentStream->GetBufferSize() / 2 && m_RecordDepth == 0)
    {
        m_CurrentStream->WriteStreamingData(data, bytes, 4, kGfxStreamChunkSize);
        return;
    }
    // Publishes the command before a large block is reserved. If the ring is short of room, the
    // worker can then consume what is already there.
    Submit();
    // The reservation is rounded up to a multiple of 4, so 10 bytes take 12, while the copy covers
    // the 10.
    void* dest = m_CurrentStream->GetWriteDataPointer((bytes + 3u) & ~3u, 4);
    if (dest != nullptr && bytes > 0)
    {
        // The reader goes by the size in the record and cannot see that there was no data, so the
        // reserved bytes are still given a value.
        if (data != nullptr)
            std::memcpy(dest, data, bytes);
        else
            std::memset(dest, 0, bytes);
    }
    Submit();
}

// Collects a reply of unknown length that the worker writes into space reserved in the stream
// itself. A round reserves a count and one chunk, submits, and waits for the count to leave -1. A
// full chunk leads to another round and a shorter one ends the loop: with a chunk of 16384, a
// reply of 20,000 bytes comes as 16384 and 3616.
void GfxDeviceClient::ReadbackData(std::vector<uint8_t>& out, int chunkSize)
{
    out.clear();
    const uint32_t chunk = static_cast<uint32_t>(std::max(chunkSize, 0));
    Write<uint32_t>(chunk);
    for (;;)
    {
        // Four bytes for the count plus the chunk rounded up to a multiple of 4: 16384 becomes
        // 16388, and 10 would become 16.
        void* area = m_CurrentStream->GetWriteDataPointer((chunk + 7u) & ~3u, 4);
        if (area == nullptr)
            return;
        std::atomic<int32_t>& count = *reinterpret_cast<std::atomic<int32_t>*>(area);
        // -1 means not answered yet. It has to be stored before Submit; stored later, it could
        // wipe out an answer the worker had already given.
        count.store(-1, std::memory_order_relaxed);
        Submit();
        // Without a worker nothing in this program answers; the reply stays empty. The worker
        // answers by storing the count (it posts no semaphore for this reply).
        if (m_DeviceWorker == nullptr)
            return;
        // The acquire load keeps the reads of the data below from moving ahead of the count that
        // announces them.
        while (count.load(std::memory_order_acquire) == -1)
            std::this_thread::yield();
        std::atomic_thread_fence(std::memory_order_acquire);
        const int32_t received = count.load(std::memory_order_acquire);
        // The data starts 4 bytes into the area, behind the count. A count of 0, or one larger
        // than the reserved chunk, copies nothing.
        if (received >= 1 && static_cast<uint32_t>(received) <= chunk)
            out.insert(out.end(), static_cast<uint8_t*>(area) + 4, static_cast<uint8_t*>(area) + 4 + received);
        // A reply that fills its chunk exactly leads to one more round, which ends the loop when
        // it brings 0 bytes.
        if (received < static_cast<int32_t>(chunk))
            return;
    }
}

// -------------------------------------------------------------------------------------------------
// State

void GfxDeviceClient::InvalidateState()
{
    // The client's copies are reset on both routes, so its queries match a device that has just
    // been told to forget its state. Setting both dirty bits makes the next GetMatrix multiply
    // again instead of returning the old product.
    m_WorldMatrix.SetIdentity();
    m_WorldViewMatrix.SetIdentity();
    m_ProjectionMatrix.SetIdentity();
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    values.SetMatrixParam(Builtins().matrixV, Matrix4x4f());
    values.SetMatrixParam(Builtins().matrixP, Matrix4x4f());
    values.SetMatrixParam(Builtins().matrixVP, Matrix4x4f());
    m_TransformDirty = 3;
    // -1 stands for no known fog mode. SetShadersMainThread takes a negative mode as fog disabled
    // when it picks shader parameters.
    m_FogParams.mode = -1;
    m_FogParams.color = Vector4f(-1.0F, -1.0F, -1.0F, -1.0F);
    m_FogParams.start = m_FogParams.end = m_FogParams.density = -1.0F;
    if (!m_Serialize)
    {
        m_RealDevice->InvalidateState();
        return;
    }
    WriteCommand(kGfxCmd_InvalidateState);
}

void GfxDeviceClient::SetMaxBufferedFrames(int frames)
{
    m_MaxBufferedFrames = frames;
    if (!m_Serialize)
    {
        m_RealDevice->SetMaxBufferedFrames(frames);
        return;
    }
    WriteCommand(kGfxCmd_SetMaxBufferedFrames);
    Write<int32_t>(frames);
}

// The record has a fixed size and no way to say that there is no colour, so a null colour is sent
// as four zeros. The direct route passes the pointer through unchanged.
void GfxDeviceClient::Clear(unsigned clearFlags, const float* color, float depth, int stencil)
{
    if (!m_Serialize)
    {
        m_RealDevice->Clear(clearFlags, color, depth, stencil);
        return;
    }
    GfxCmdClear clear = {clearFlags, {0.0F, 0.0F, 0.0F, 0.0F}, depth, stencil};
    if (color != nullptr)
        std::memcpy(clear.color, color, sizeof(clear.color));
    WriteCommand(kGfxCmd_Clear);
    Write(clear);
    Submit();
}

// Returns early when nothing changes. The projection held at this moment is not recomputed; the
// next SetProjectionMatrix reads the flag.
void GfxDeviceClient::SetInvertProjectionMatrix(bool enable)
{
    if (enable == m_InvertProjectionMatrix)
        return;
    GfxDevice::SetInvertProjectionMatrix(enable);
    if (!m_Serialize)
    {
        m_RealDevice->SetInvertProjectionMatrix(enable);
        return;
    }
    WriteCommand(kGfxCmd_SetInvertProjectionMatrix);
    Write<int32_t>(enable ? 1 : 0);
}

// Shared body of the four state creators. Equal descriptions get the same record, so the creation
// command is sent once per distinct description. When serializing, the caller receives the record
// before the worker has filled internalState; otherwise create, a pointer to the matching
// GfxDevice method, is called on the real device at once.
template <class Map, class Record, class Desc, class RealState>
Record* GfxDeviceClient::CreateState(Map& map, const Desc& desc, uint32_t command,
                                     RealState* (GfxDevice::*create)(const Desc&))
{
    auto found = map.find(desc);
    if (found != map.end())
        return found->second;
    Record* record = new Record(desc);
    // From here the map owns the record; it is deleted in the destructor and not earlier.
    map.emplace(desc, record);
    if (m_Serialize)
    {
        WriteCommand(command);
        Write<Record*>(record);
        Submit();
    }
    else
        record->internalState = (m_RealDevice->*create)(desc);
    return record;
}

DeviceBlendState* GfxDeviceClient::CreateBlendState(const GfxBlendState& state)
{
    return CreateState<decltype(m_BlendStateMap), ClientDeviceBlendState>(
        m_BlendStateMap, state, kGfxCmd_CreateBlendState, &GfxDevice::CreateBlendState);
}

DeviceDepthState* GfxDeviceClient::CreateDepthState(const GfxDepthState& state)
{
    return CreateState<decltype(m_DepthStateMap), ClientDeviceDepthState>(
        m_DepthStateMap, state, kGfxCmd_CreateDepthState, &GfxDevice::CreateDepthState);
}

DeviceStencilState* GfxDeviceClient::CreateStencilState(const GfxStencilState& state)
{
    return CreateState<decltype(m_StencilStateMap), ClientDeviceStencilState>(
        m_StencilStateMap, state, kGfxCmd_CreateStencilState, &GfxDevice::CreateStencilState);
}

DeviceRasterState* GfxDeviceClient::CreateRasterState(const GfxRasterState& state)
{
    return CreateState<decltype(m_RasterStateMap), ClientDeviceRasterState>(
        m_RasterStateMap, state, kGfxCmd_CreateRasterState, &GfxDevice::CreateRasterState);
}

// Outside a recording the property is resolved now and sent as a number. Inside one, room for the
// float is reserved and registered as patchable with its property. The payload is the same as
// SetBlendState writes, pointer and then float, because both use the same command id.
void GfxDeviceClient::RecordSetBlendState(const DeviceBlendState* state, const Fennic::FloatVal& alphaRef,
                                          const Fennic::PropertySheet* props)
{
    if (m_RecordDepth == 0)
    {
        SetBlendState(state, GraphicsHelper::ResolveFloatVal(alphaRef, props));
        return;
    }
    ThreadedStreamBuffer& stream = *m_CurrentStream;
    WriteCommand(kGfxCmd_SetBlendState);
    Write<const DeviceBlendState*>(state);
    // The slot is registered before anything else is written: a later write can grow the
    // recording, move the buffer and leave this address pointing at the old one.
    float* slot = static_cast<float*>(stream.GetWriteDataPointer(sizeof(float), 4));
    m_CurrentContext->patchInfo.AddPatchableFloat(alphaRef, *slot, stream.GetBuffer(), props);
}

// The command names the client's record and not the real state, because the worker may not have
// filled internalState when this runs. The direct route unwraps the record, and null stays null.
// SetRasterState, SetDepthState and SetStencilState work the same way.
void GfxDeviceClient::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    if (!m_Serialize)
    {
        const ClientDeviceBlendState* record = static_cast<const ClientDeviceBlendState*>(state);
        m_RealDevice->SetBlendState(record != nullptr ? record->internalState : nullptr, alphaRef);
        return;
    }
    WriteCommand(kGfxCmd_SetBlendState);
    Write<const DeviceBlendState*>(state);
    Write<float>(alphaRef);
}

void GfxDeviceClient::SetRasterState(const DeviceRasterState* state)
{
    if (!m_Serialize)
    {
        const ClientDeviceRasterState* record = static_cast<const ClientDeviceRasterState*>(state);
        m_RealDevice->SetRasterState(record != nullptr ? record->internalState : nullptr);
        return;
    }
    WriteCommand(kGfxCmd_SetRasterState);
    Write<const DeviceRasterState*>(state);
}

void GfxDeviceClient::SetDepthState(const DeviceDepthState* state)
{
    if (!m_Serialize)
    {
        const ClientDeviceDepthState* record = static_cast<const ClientDeviceDepthState*>(state);
        m_RealDevice->SetDepthState(record != nullptr ? record->internalState : nullptr);
        return;
    }
    WriteCommand(kGfxCmd_SetDepthState);
    Write<const DeviceDepthState*>(state);
}

// The reference value travels with the call and is no part of the state record, so one cached
// state serves different references.
void GfxDeviceClient::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    if (!m_Serialize)
    {
        const ClientDeviceStencilState* record = static_cast<const ClientDeviceStencilState*>(state);
        m_RealDevice->SetStencilState(record != nullptr ? record->internalState : nullptr, stencilRef);
        return;
    }
    WriteCommand(kGfxCmd_SetStencilState);
    Write<const DeviceStencilState*>(state);
    Write<int32_t>(stencilRef);
}

void GfxDeviceClient::SetSRGBWrite(bool enable)
{
    m_SRGBWrite = enable;
    if (!m_Serialize)
    {
        m_RealDevice->SetSRGBWrite(enable);
        return;
    }
    WriteCommand(kGfxCmd_SetSRGBWrite);
    // The flag is sent as a full 32-bit 0 or 1, which keeps the following command id on its
    // boundary without padding.
    Write<int32_t>(enable ? 1 : 0);
}

void GfxDeviceClient::SetUserBackfaceMode(bool enable)
{
    if (!m_Serialize)
    {
        m_RealDevice->SetUserBackfaceMode(enable);
        return;
    }
    WriteCommand(kGfxCmd_SetUserBackfaceMode);
    Write<int32_t>(enable ? 1 : 0);
}

void GfxDeviceClient::SetWireframe(bool wire)
{
    m_Wireframe = wire;
    if (!m_Serialize)
    {
        m_RealDevice->SetWireframe(wire);
        return;
    }
    WriteCommand(kGfxCmd_SetWireframe);
    Write<int32_t>(wire ? 1 : 0);
}

// Stores the matrix and sets bit 0 of the dirty mask. The product with the view is left to
// GetMatrix, so ten world changes without a query in between cost no multiplication.
void GfxDeviceClient::SetWorldMatrix(const float matrix[16])
{
    std::memcpy(m_WorldMatrix.m_Data, matrix, sizeof(m_WorldMatrix.m_Data));
    m_TransformDirty |= 1;
    if (!m_Serialize)
    {
        m_RealDevice->SetWorldMatrix(matrix);
        return;
    }
    WriteCommand(kGfxCmd_SetWorldMatrix);
    Write<Matrix4x4f>(m_WorldMatrix);
}

// Resets the world matrix to identity, so the world has to be set after the view. matrixVP is
// multiplied here from the projection stored at this moment, so the projection has to be set
// before the view to be part of it.
void GfxDeviceClient::SetViewMatrix(const float matrix[16])
{
    Matrix4x4f view;
    std::memcpy(view.m_Data, matrix, sizeof(view.m_Data));
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    values.SetMatrixParam(Builtins().matrixV, view);
    values.SetMatrixParam(Builtins().matrixVP, values.GetMatrixParam(Builtins().matrixP) * view);
    m_WorldMatrix.SetIdentity();
    m_TransformDirty |= 3;
    if (!m_Serialize)
    {
        m_RealDevice->SetViewMatrix(matrix);
        return;
    }
    WriteCommand(kGfxCmd_SetViewMatrix);
    Write<Matrix4x4f>(view);
}

// Two versions are kept: m_ProjectionMatrix as the caller gave it, and the built-in one adjusted
// for the device's texture coordinates and the invert flag. The real device and the stream receive
// the caller's version, not the adjusted one.
void GfxDeviceClient::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_ProjectionMatrix = matrix;
    Matrix4x4f device = matrix;
    CalculateDeviceProjectionMatrix(device, m_UsesOpenGLTextureCoords, m_InvertProjectionMatrix);
    GetBuiltinParamValues().SetMatrixParam(Builtins().matrixP, device);
    if (!m_Serialize)
    {
        m_RealDevice->SetProjectionMatrix(matrix);
        return;
    }
    WriteCommand(kGfxCmd_SetProjectionMatrix);
    Write<Matrix4x4f>(matrix);
}

void GfxDeviceClient::GetMatrix(float outMatrix[16]) const
{
    // The product is computed on demand, view times world, and kept until SetWorldMatrix,
    // SetViewMatrix or InvalidateState sets a dirty bit. It can be stored from a const method
    // because the product and the mask are mutable.
    if ((m_TransformDirty & 3) != 0)
    {
        m_WorldViewMatrix = GetBuiltinParamValues().GetMatrixParam(Builtins().matrixV) * m_WorldMatrix;
        m_TransformDirty &= ~3;
    }
    std::memcpy(outMatrix, m_WorldViewMatrix.m_Data, sizeof(m_WorldViewMatrix.m_Data));
}

const float* GfxDeviceClient::GetViewMatrix() const
{
    return GetBuiltinParamValues().GetMatrixParam(Builtins().matrixV).GetPtr();
}

const float* GfxDeviceClient::GetDeviceProjectionMatrix() const
{
    return GetBuiltinParamValues().GetMatrixParam(Builtins().matrixP).GetPtr();
}

void GfxDeviceClient::SetInverseScale(float scale)
{
    GfxDevice::SetInverseScale(scale);
    if (!m_Serialize)
    {
        m_RealDevice->SetInverseScale(scale);
        return;
    }
    WriteCommand(kGfxCmd_SetInverseScale);
    Write<float>(scale);
}

void GfxDeviceClient::SetNormalizationBackface(NormalizationMode mode, bool backface)
{
    if (!m_Serialize)
    {
        m_RealDevice->SetNormalizationBackface(mode, backface);
        return;
    }
    WriteCommand(kGfxCmd_SetNormalizationBackface);
    Write(GfxCmdNormalizationBackface{static_cast<int32_t>(mode), static_cast<uint8_t>(backface ? 1 : 0), {}});
}

void GfxDeviceClient::SetFFLighting(bool on, bool separateSpecular, ColorMaterialMode colorMaterial)
{
    if (!m_Serialize)
    {
        m_RealDevice->SetFFLighting(on, separateSpecular, colorMaterial);
        return;
    }
    WriteCommand(kGfxCmd_SetFFLighting);
    Write(GfxCmdFFLighting{static_cast<uint8_t>(on ? 1 : 0),
                           static_cast<uint8_t>(separateSpecular ? 1 : 0),
                           {},
                           static_cast<int32_t>(colorMaterial)});
}

// Outside a recording the five values are resolved and passed to SetMaterial. Inside one, a whole
// GfxCmdMaterial is reserved and its fields are registered one by one as patchable, which gives
// the payload the layout that SetMaterial writes under the same id.
void GfxDeviceClient::RecordSetMaterial(const Fennic::VectorVal& ambient, const Fennic::VectorVal& diffuse,
                                        const Fennic::VectorVal& specular, const Fennic::VectorVal& emissive,
                                        const Fennic::FloatVal& shininess, const Fennic::PropertySheet* props)
{
    if (m_RecordDepth == 0)
    {
        const Vector4f a = GraphicsHelper::ResolveVectorVal(ambient, props);
        const Vector4f d = GraphicsHelper::ResolveVectorVal(diffuse, props);
        const Vector4f sp = GraphicsHelper::ResolveVectorVal(specular, props);
        const Vector4f e = GraphicsHelper::ResolveVectorVal(emissive, props);
        SetMaterial(a.GetPtr(), d.GetPtr(), sp.GetPtr(), e.GetPtr(), GraphicsHelper::ResolveFloatVal(shininess, props));
        return;
    }
    ThreadedStreamBuffer& stream = *m_CurrentStream;
    WriteCommand(kGfxCmd_SetMaterial);
    // One reservation covers the five values, so the addresses taken from it stay usable until the
    // next write to the stream.
    GfxCmdMaterial* m = static_cast<GfxCmdMaterial*>(stream.GetWriteDataPointer(sizeof(GfxCmdMaterial), 4));
    GfxPatchInfo& patches = m_CurrentContext->patchInfo;
    patches.AddPatchableVector(ambient, *reinterpret_cast<Vector4f*>(m->ambient), stream.GetBuffer(), props);
    patches.AddPatchableVector(diffuse, *reinterpret_cast<Vector4f*>(m->diffuse), stream.GetBuffer(), props);
    patches.AddPatchableVector(specular, *reinterpret_cast<Vector4f*>(m->specular), stream.GetBuffer(), props);
    patches.AddPatchableVector(emissive, *reinterpret_cast<Vector4f*>(m->emissive), stream.GetBuffer(), props);
    patches.AddPatchableFloat(shininess, m->shininess, stream.GetBuffer(), props);
}

void GfxDeviceClient::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                  const float emissive[4], float shininess)
{
    if (!m_Serialize)
    {
        m_RealDevice->SetMaterial(ambient, diffuse, specular, emissive, shininess);
        return;
    }
    GfxCmdMaterial m;
    std::memcpy(m.ambient, ambient, sizeof(m.ambient));
    std::memcpy(m.diffuse, diffuse, sizeof(m.diffuse));
    std::memcpy(m.specular, specular, sizeof(m.specular));
    std::memcpy(m.emissive, emissive, sizeof(m.emissive));
    m.shininess = shininess;
    WriteCommand(kGfxCmd_SetMaterial);
    Write(m);
}

// Same split as RecordSetMaterial: resolve and call SetColor, or reserve the four floats and
// register them for patching.
void GfxDeviceClient::RecordSetColor(const Fennic::VectorVal& color, const Fennic::PropertySheet* props)
{
    if (m_RecordDepth == 0)
    {
        SetColor(GraphicsHelper::ResolveVectorVal(color, props).GetPtr());
        return;
    }
    ThreadedStreamBuffer& stream = *m_CurrentStream;
    WriteCommand(kGfxCmd_SetColor);
    Vector4f* slot = static_cast<Vector4f*>(stream.GetWriteDataPointer(sizeof(Vector4f), 4));
    m_CurrentContext->patchInfo.AddPatchableVector(color, *slot, stream.GetBuffer(), props);
}

void GfxDeviceClient::SetColor(const float color[4])
{
    if (!m_Serialize)
    {
        m_RealDevice->SetColor(color);
        return;
    }
    // The parameter is only a pointer, despite its array form, so the four floats are copied into
    // a struct that can be written as one value.
    Float4 value;
    std::memcpy(value.v, color, sizeof(value.v));
    WriteCommand(kGfxCmd_SetColor);
    Write(value);
}

// The four numbers are kept in the order x, y, width, height, which is also the order of the
// payload. GetViewport answers from them at once, even while the command is still waiting in the
// queue.
void GfxDeviceClient::SetViewport(int x, int y, int width, int height)
{
    m_Viewport[0] = x;
    m_Viewport[1] = y;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
    if (!m_Serialize)
    {
        m_RealDevice->SetViewport(x, y, width, height);
        return;
    }
    WriteCommand(kGfxCmd_SetViewport);
    Write(m_Viewport);
}

void GfxDeviceClient::GetViewport(int* outValues) const
{
    std::memcpy(outValues, m_Viewport, sizeof(m_Viewport));
}

void GfxDeviceClient::SetScissorRect(int x, int y, int width, int height)
{
    m_ScissorRect[0] = x;
    m_ScissorRect[1] = y;
    m_ScissorRect[2] = width;
    m_ScissorRect[3] = height;
    m_ScissorEnabled = 1;
    if (!m_Serialize)
    {
        m_RealDevice->SetScissorRect(x, y, width, height);
        return;
    }
    WriteCommand(kGfxCmd_SetScissorRect);
    Write(m_ScissorRect);
}

void GfxDeviceClient::DisableScissor()
{
    // Only the flag changes. The rectangle stays, so GetScissorRect still returns the last one
    // that was set.
    m_ScissorEnabled = 0;
    if (!m_Serialize)
    {
        m_RealDevice->DisableScissor();
        return;
    }
    WriteCommand(kGfxCmd_DisableScissor);
}

void GfxDeviceClient::GetScissorRect(int values[4]) const
{
    std::memcpy(values, m_ScissorRect, sizeof(m_ScissorRect));
}

// -------------------------------------------------------------------------------------------------
// Texture combiners and textures

TextureCombinersHandle GfxDeviceClient::CreateTextureCombiners(int count, const Fennic::TextureBinding* texEnvs,
                                                               const Fennic::PropertySheet* props,
                                                               bool hasVertexColorOrLighting, bool usesAddSpecular)
{
    // The checks run on the calling thread, so an unsupported setup is reported at once through an
    // empty handle. They come before the record is made, so these early returns have nothing to
    // free.
    if (count > gGraphicsCaps.maxTexUnits || count < 0)
        return TextureCombinersHandle();
    for (int i = 0; i < count; ++i)
    {
        // Without a real device the question about combine modes is skipped, and the texture
        // environment test further down decides alone.
        if (m_RealDevice != nullptr && (!m_RealDevice->IsCombineModeSupported(texEnvs[i].colorCombiner) ||
                                        !m_RealDevice->IsCombineModeSupported(texEnvs[i].alphaCombiner)))
            return TextureCombinersHandle();
        TextureDimension dim = kTexDimNone;
        TexGenMode texGen = kTexGenNone;
        Fennic::shaderprops::GetTexEnvInfo(props, texEnvs[i].texName, dim, texGen);
        if (!Fennic::IsTexEnvSupported(texEnvs[i].texName, dim, texGen))
            return TextureCombinersHandle();
    }
    ClientDeviceTextureCombiners* record = new ClientDeviceTextureCombiners();
    // The array is copied because SetTextureCombiners reads it again on later calls, when the
    // caller's array may be gone. A count of 0 still allocates one element; loops over the
    // bindings stop at count and do not read it.
    record->bindings = new Fennic::TextureBinding[static_cast<size_t>(std::max(count, 1))];
    std::copy(texEnvs, texEnvs + count, record->bindings);
    record->count = count;
    if (!m_Serialize)
    {
        record->internalHandle =
            m_RealDevice->CreateTextureCombiners(count, texEnvs, props, hasVertexColorOrLighting, usesAddSpecular);
        return TextureCombinersHandle(record);
    }
    RecordFailed();
    WriteCommand(kGfxCmd_CreateTextureCombiners);
    Write<ClientDeviceTextureCombiners*>(record);
    // The address of the record goes first and this struct after it; the reader has to take them
    // in that order.
    Write(GfxCmdCreateTextureCombiners{count,
                                       static_cast<uint8_t>(hasVertexColorOrLighting ? 1 : 0),
                                       static_cast<uint8_t>(usesAddSpecular ? 1 : 0),
                                       {}});
    return TextureCombinersHandle(record);
}

// When serializing, the record is not freed here, because this command and earlier ones in the
// queue still name it. The direct route has no such readers and frees the bindings and the record.
// The caller's handle is emptied either way.
void GfxDeviceClient::DeleteTextureCombiners(TextureCombinersHandle& textureCombiners)
{
    ClientDeviceTextureCombiners* record = static_cast<ClientDeviceTextureCombiners*>(textureCombiners.object);
    if (record == nullptr)
        return;
    if (m_Serialize)
    {
        WriteCommand(kGfxCmd_DeleteTextureCombiners);
        Write<ClientDeviceTextureCombiners*>(record);
    }
    else
    {
        m_RealDevice->DeleteTextureCombiners(record->internalHandle);
        delete[] record->bindings;
        delete record;
    }
    textureCombiners.Reset();
}

// After the record's address the payload holds one TexEnvData per binding and then one colour per
// binding. No length is written, as the reader finds it in the record's count: 3 bindings mean 3
// environments followed by 3 colours. An empty handle changes nothing.
void GfxDeviceClient::SetTextureCombiners(TextureCombinersHandle textureCombiners, const Fennic::PropertySheet* props)
{
    const ClientDeviceTextureCombiners* record =
        static_cast<const ClientDeviceTextureCombiners*>(textureCombiners.object);
    if (record == nullptr)
        return;
    const int count = record->count;
    for (int i = 0; i < count; ++i)
    {
        const Fennic::TextureBinding& binding = record->bindings[i];
        SetTexGen(i, Fennic::GetTexEnvForBinding(binding, props)->GetTexGen());
    }
    // Units beyond the last binding are cleared. After a combiner with 4 units, one with 2 would
    // otherwise leave units 2 and 3 asking for positions or normals.
    for (int unit = count; unit < 32; ++unit)
    {
        m_TexGenPositionBits &= ~(1u << unit);
        m_TexGenNormalBits &= ~(1u << unit);
    }
    if (!m_Serialize)
    {
        m_RealDevice->SetTextureCombiners(record->internalHandle, props);
        return;
    }
    ThreadedStreamBuffer& stream = *m_CurrentStream;
    WriteCommand(kGfxCmd_SetTextureCombiners);
    Write<const ClientDeviceTextureCombiners*>(record);
    Fennic::TexEnvData* texEnvs = static_cast<Fennic::TexEnvData*>(
        stream.GetWriteDataPointer(static_cast<uint32_t>(count) * sizeof(Fennic::TexEnvData), 8));
    const uint32_t texEnvOffset = static_cast<uint32_t>(reinterpret_cast<uint8_t*>(texEnvs) - stream.GetBuffer());
    for (int i = 0; i < count; ++i)
    {
        const Fennic::TextureBinding& binding = record->bindings[i];
        // Growing a recording can move the buffer: the records are found again from the offset.
        Fennic::TexEnvData& out = reinterpret_cast<Fennic::TexEnvData*>(stream.GetBuffer() + texEnvOffset)[i];
        // In a recording the entry is registered for patching under its texture and matrix names
        // instead of being prepared from the current properties. When it cannot be registered, the
        // recording is reported as failed.
        if (m_RecordDepth > 0)
        {
            TextureDimension dim = kTexDimNone;
            TexGenMode texGen = kTexGenNone;
            Fennic::shaderprops::GetTexEnvInfo(props, binding.texName, dim, texGen);
            if (!m_CurrentContext->patchInfo.AddPatchableTexEnv(binding.texName, binding.matrixName, dim, &out,
                                                                stream.GetBuffer(), props))
                RecordFailed();
        }
        else
            Fennic::GetTexEnvForBinding(binding, props)
                ->PrepareData(binding.texName.index, binding.matrixName, props, out);
    }
    Vector4f* colors =
        static_cast<Vector4f*>(stream.GetWriteDataPointer(static_cast<uint32_t>(count) * sizeof(Vector4f), 4));
    for (int i = 0; i < count; ++i)
        colors[i] = GraphicsHelper::ResolveVectorVal(record->bindings[i].constantColor, props);
    Submit();
}

// Notes per unit whether texture coordinates are generated from the position or from the normal.
// The masks exclude each other: mode 2 on unit 3 sets bit 3, value 8, in the position mask and
// clears it in the normal mask. A mode in neither group clears both.
void GfxDeviceClient::SetTexGen(int unit, TexGenMode mode)
{
    // The masks have 32 bits, and shifting by a negative count or by 32 and more is undefined.
    if (unit < 0 || unit >= 32)
        return;
    const uint32_t bit = 1u << unit;
    const bool position = mode == 2 || mode == 3;
    const bool normal = mode == 1 || mode == 4 || mode == 5;
    m_TexGenPositionBits = position ? (m_TexGenPositionBits | bit) : (m_TexGenPositionBits & ~bit);
    m_TexGenNormalBits = normal ? (m_TexGenNormalBits | bit) : (m_TexGenNormalBits & ~bit);
}

void GfxDeviceClient::SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture,
                                 TextureDimension dim, float bias)
{
    if (!m_Serialize)
    {
        m_RealDevice->SetTexture(shaderType, unit, samplerUnit, texture, dim, bias);
        return;
    }
    WriteCommand(kGfxCmd_SetTexture);
    Write(GfxCmdSetTexture{shaderType, unit, samplerUnit, 0, texture, dim, bias});
}

void GfxDeviceClient::SetTextureParams(TextureID texture, TextureDimension texDim, TextureFilterMode filter,
                                       TextureWrapMode wrap, int anisoLevel, bool hasMipMap,
                                       TextureColorSpace colorSpace)
{
    if (!m_Serialize)
    {
        m_RealDevice->SetTextureParams(texture, texDim, filter, wrap, anisoLevel, hasMipMap, colorSpace);
        return;
    }
    WriteCommand(kGfxCmd_SetTextureParams);
    Write(GfxCmdSetTextureParams{
        texture, texDim, filter, wrap, anisoLevel, static_cast<uint8_t>(hasMipMap ? 1 : 0), {}, colorSpace});
    Submit();
}

// The texgen masks are updated before the routes part, so the queries about required positions and
// normals agree on both. The record has room for 16 floats in any case, so a null matrix is
// replaced by a default Matrix4x4f.
void GfxDeviceClient::SetTextureTransform(int unit, TextureDimension dim, TexGenMode texGen, bool identity,
                                          const float* matrix)
{
    SetTexGen(unit, texGen);
    if (!m_Serialize)
    {
        m_RealDevice->SetTextureTransform(unit, dim, texGen, identity, matrix);
        return;
    }
    GfxCmdSetTextureTransform record = {unit, dim, texGen, static_cast<uint8_t>(identity ? 1 : 0), {}, {}};
    if (matrix != nullptr)
        std::memcpy(record.matrix, matrix, sizeof(record.matrix));
    else
        std::memcpy(record.matrix, Matrix4x4f().m_Data, sizeof(record.matrix));
    WriteCommand(kGfxCmd_SetTextureTransform);
    Write(record);
}

void GfxDeviceClient::SetTextureName(TextureID texture, const char* name)
{
    if (!m_Serialize)
    {
        m_RealDevice->SetTextureName(texture, name);
        return;
    }
    const char* text = name != nullptr ? name : "";
    // The length counts the terminating zero, so the name abc is sent as 4 bytes. A null name has
    // been replaced before strlen runs.
    const int32_t length = static_cast<int32_t>(std::strlen(text)) + 1;
    WriteCommand(kGfxCmd_SetTextureName);
    Write(GfxCmdSetTextureName{texture, length, 0});
    if (void* dest = m_CurrentStream->GetWriteDataPointer(static_cast<uint32_t>(length), 1))
        std::memcpy(dest, text, static_cast<size_t>(length));
}

// The property entries and the float pool are copied into the stream, so when serializing the
// caller may change the block as soon as this returns. Both byte sizes follow from the two counts
// written first, which is how the reader finds the end of either array.
void GfxDeviceClient::SetMaterialProperties(const MaterialPropertyBlock& block)
{
    if (!m_Serialize)
    {
        m_RealDevice->SetMaterialProperties(block);
        return;
    }
    const uint32_t propertyCount = static_cast<uint32_t>(block.GetPropertyCount());
    const uint32_t floatCount = static_cast<uint32_t>(block.GetBufferCount());
    WriteCommand(kGfxCmd_SetMaterialProperties);
    Write(GfxCmdMaterialPropertiesCounts{static_cast<int32_t>(propertyCount), static_cast<int32_t>(floatCount)});
    const uint32_t propertyBytes = propertyCount * static_cast<uint32_t>(sizeof(MaterialPropertyBlock::Property));
    // The size test keeps memcpy from being called for an empty block, whose array pointer might
    // be null.
    if (void* dest = m_CurrentStream->GetWriteDataPointer(propertyBytes, 4); dest != nullptr && propertyBytes > 0)
        std::memcpy(dest, block.GetPropertiesBegin(), propertyBytes);
    if (void* dest = m_CurrentStream->GetWriteDataPointer(floatCount * 4u, 4); dest != nullptr && floatCount > 0)
        std::memcpy(dest, block.GetBufferBegin(), floatCount * 4u);
}

// -------------------------------------------------------------------------------------------------
// Programs and shaders

GpuProgram* GfxDeviceClient::CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output)
{
    // Tests m_Threaded and writes to GetCommandQueue, not to the current stream. The caller needs
    // the program now, and inside a recording the current stream is a list that does not run yet.
    if (!m_Threaded)
        return m_RealDevice->CreateGpuProgram(source, output);
    GpuProgram* result = nullptr;
    ThreadedStreamBuffer& queue = *GetCommandQueue();
    queue.WriteValueType<uint32_t>(kGfxCmd_CreateGpuProgram);
    // These are addresses of the caller's text, the caller's output and a local of this method.
    // They stay valid because the thread blocks below until the worker has signalled.
    queue.WriteValueType(GfxCmdCreateGpuProgram{source.c_str(), &output, &result});
    queue.WriteSubmitData();
    WaitForWorkerSignal();
    std::atomic_thread_fence(std::memory_order_acquire);
    return result;
}

// Waits like CreateGpuProgram, because the result is read right afterwards: SetShadersMainThread
// asks the program for its parameters again on return.
void GfxDeviceClient::CreateShaderParameters(Fennic::SubProgram* subProgram, FogMode fogMode)
{
    if (!m_Threaded)
    {
        m_RealDevice->CreateShaderParameters(subProgram, fogMode);
        return;
    }
    ThreadedStreamBuffer& queue = *GetCommandQueue();
    queue.WriteValueType<uint32_t>(kGfxCmd_CreateShaderParameters);
    queue.WriteValueType(GfxCmdCreateShaderParameters{subProgram, fogMode, 0});
    queue.WriteSubmitData();
    WaitForWorkerSignal();
}

// Works in two passes. The first makes sure that the parameters of each program exist and fills
// the record; the second writes the command and the value blocks. They cannot be merged, because
// CreateShaderParameters writes to the queue and waits, which would land in the middle of this
// command.
void GfxDeviceClient::SetShadersMainThread(Fennic::SubProgram* programs[kShaderTypeCount],
                                           const Fennic::PropertySheet* props)
{
    // After InvalidateState the mode is -1; it is taken as fog disabled so that a valid parameter
    // set is picked.
    const FogMode fog = m_FogParams.mode < 0 ? kFogDisabled : static_cast<FogMode>(m_FogParams.mode);
    DisplayListContext& context = *m_CurrentContext;
    GfxCmdSetShaders record = {};
    // The flags describe the programs of this call alone, so what an earlier call left is cleared
    // first. Stages whose program is null stay inactive.
    for (bool& active : context.shadersActive)
        active = false;
    for (int type = 0; type < kShaderTypeCount; ++type)
    {
        Fennic::SubProgram* program = programs[type];
        if (program == nullptr)
            continue;
        GpuProgramParameters* params = program->GetParams(fog);
        // A program has separate parameters for each fog mode, made on first use. The first draw
        // with a new mode therefore costs a round trip to the worker, and calls that find them
        // ready cost none.
        if (params == nullptr || params->GetStatus() != GpuProgramParameters::kStatusReady)
        {
            CreateShaderParameters(program, fog);
            params = program->GetParams(fog);
            if (params != nullptr)
                params->MakeReady();
        }
        GpuProgram* gpuProgram = program->GetGpuProgram();
        record.programs[type] = gpuProgram;
        record.params[type] = params;
        record.paramsBufferSize[type] = params != nullptr ? params->GetValuesSize() : 0;
        const int kind = gpuProgram != nullptr ? gpuProgram->GetImplType() : -1;
        // A program counts for the slot it sits in only when its kind equals that slot. A GLSL
        // program covers two stages, so it switches on both the vertex and the fragment flag.
        if (kind == type)
            context.shadersActive[type] = true;
        if (kind == kGLSLProgramImplType)
            context.shadersActive[kShaderVertex] = context.shadersActive[kShaderFragment] = true;
    }
    context.hasSetShaders = true;
    if (!m_Serialize)
    {
        GraphicsHelper::SetShaders(*m_RealDevice, programs, props);
        return;
    }
    ThreadedStreamBuffer& stream = *m_CurrentStream;
    WriteCommand(kGfxCmd_SetShaders);
    Write(record);
    for (int type = 0; type < kShaderTypeCount; ++type)
    {
        // A stage without values writes no block. The reader can skip it as well, because the size
        // is in the record it has already read.
        const int size = record.paramsBufferSize[type];
        if (size <= 0)
            continue;
        uint8_t* dest = static_cast<uint8_t*>(stream.GetWriteDataPointer(static_cast<uint32_t>(size), 1));
        if (dest == nullptr)
            continue;
        const GpuProgramParameters* params = static_cast<const GpuProgramParameters*>(record.params[type]);
        // In a recording the values are prepared together with the context's patch info, so the
        // list can be given other property values later. A texture that is missing fails the
        // recording. Outside one, plain values are enough.
        if (m_RecordDepth > 0)
        {
            bool missingTexture = false;
            params->PrepareValues(props, dest, stream.GetBuffer(), &context.patchInfo, &missingTexture);
            if (missingTexture)
                RecordFailed();
        }
        else
            params->PrepareValues(props, dest);
    }
}

// Answers for the current context: inside a recording these are the list's own flags, which start
// as a copy of the flags in force when it began.
bool GfxDeviceClient::IsShaderActive(ShaderType type) const
{
    return m_CurrentContext->shadersActive[type];
}

void GfxDeviceClient::DestroySubProgram(Fennic::SubProgram* subprogram)
{
    if (!m_Serialize)
    {
        m_RealDevice->DestroySubProgram(subprogram);
        return;
    }
    WriteCommand(kGfxCmd_DestroySubProgram);
    Write<Fennic::SubProgram*>(subprogram);
}

void GfxDeviceClient::SetConstantBufferInfo(int id, int size)
{
    if (!m_Serialize)
    {
        m_RealDevice->SetConstantBufferInfo(id, size);
        return;
    }
    WriteCommand(kGfxCmd_SetConstantBufferInfo);
    Write<int32_t>(id);
    Write<int32_t>(size);
}

// -------------------------------------------------------------------------------------------------
// Lights and fog

void GfxDeviceClient::DisableLights(int startLight)
{
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    // Clears the colours of the lights from startLight up: 3 clears lights 3 to 7, 8 or more
    // clears none, and a negative value clears all eight. The device receives the value as the
    // caller gave it.
    for (int i = std::max(startLight, 0); i < kMaxLights; ++i)
        values.SetVectorParam(Builtins().lightColor[i], Vector4f(0.0F, 0.0F, 0.0F, 0.0F));
    if (!m_Serialize)
    {
        m_RealDevice->DisableLights(startLight);
        return;
    }
    WriteCommand(kGfxCmd_DisableLights);
    Write<int32_t>(startLight);
}

void GfxDeviceClient::SetLight(int light, const GfxVertexLight& data)
{
    // An index outside 0 to 7 is dropped before either the built-in values or the device see it.
    if (light < 0 || light >= kMaxLights)
        return;
    SetupVertexLightParams(light, data);
    if (!m_Serialize)
    {
        m_RealDevice->SetLight(light, data);
        return;
    }
    WriteCommand(kGfxCmd_SetLight);
    Write<int32_t>(light);
    Write<GfxVertexLight>(data);
}

void GfxDeviceClient::SetAmbient(const float ambient[4])
{
    GetBuiltinParamValues().SetVectorParam(Builtins().ambient,
                                           Vector4f(ambient[0], ambient[1], ambient[2], ambient[3]));
    if (!m_Serialize)
    {
        m_RealDevice->SetAmbient(ambient);
        return;
    }
    Float4 value;
    std::memcpy(value.v, ambient, sizeof(value.v));
    WriteCommand(kGfxCmd_SetAmbient);
    Write(value);
}

// Outside a recording the fog is resolved from the properties and goes through EnableFog. Inside
// one, the record is reserved in place, the mode is stored at once and the colour and the three
// distances are registered as patchable.
void GfxDeviceClient::RecordEnableFog(FogMode fogMode, const Fennic::FloatVal& fogStart, const Fennic::FloatVal& fogEnd,
                                      const Fennic::FloatVal& fogDensity, const Fennic::VectorVal& fogColor,
                                      const Fennic::PropertySheet* props)
{
    if (m_RecordDepth == 0)
    {
        GfxFogParams fog;
        fog.mode = fogMode;
        fog.color = GraphicsHelper::ResolveVectorVal(fogColor, props);
        fog.start = GraphicsHelper::ResolveFloatVal(fogStart, props);
        fog.end = GraphicsHelper::ResolveFloatVal(fogEnd, props);
        fog.density = GraphicsHelper::ResolveFloatVal(fogDensity, props);
        EnableFog(fog);
        return;
    }
    ThreadedStreamBuffer& stream = *m_CurrentStream;
    WriteCommand(kGfxCmd_EnableFog);
    // The 32-bit id just written leaves the stream on a 4-byte boundary, so the current size is
    // exactly where the fog record will begin. A later fog command in the same recording replaces
    // the offset, so the context ends up with the last one.
    m_CurrentContext->fogParamsOffset = static_cast<int>(stream.GetCurrentSize());
    GfxFogParams* fog = static_cast<GfxFogParams*>(stream.GetWriteDataPointer(sizeof(GfxFogParams), 4));
    fog->mode = fogMode;
    GfxPatchInfo& patches = m_CurrentContext->patchInfo;
    patches.AddPatchableVector(fogColor, fog->color, stream.GetBuffer(), props);
    patches.AddPatchableFloat(fogStart, fog->start, stream.GetBuffer(), props);
    patches.AddPatchableFloat(fogEnd, fog->end, stream.GetBuffer(), props);
    patches.AddPatchableFloat(fogDensity, fog->density, stream.GetBuffer(), props);
    // The mode is needed here as well: SetShadersMainThread chooses the parameter set by it.
    m_FogParams = *fog;
}

void GfxDeviceClient::EnableFog(const GfxFogParams& fog)
{
    m_FogParams = fog;
    if (!m_Serialize)
    {
        m_RealDevice->EnableFog(fog);
        return;
    }
    WriteCommand(kGfxCmd_EnableFog);
    // Has to come before the Write below, while the current size is still the start of the record.
    if (m_RecordDepth > 0)
        m_CurrentContext->fogParamsOffset = static_cast<int>(m_CurrentStream->GetCurrentSize());
    Write<GfxFogParams>(fog);
}

void GfxDeviceClient::DisableFog()
{
    m_FogParams.mode = kFogDisabled;
    if (!m_Serialize)
    {
        m_RealDevice->DisableFog();
        return;
    }
    // A marker in place of an offset lets the finished list tell that its last fog command
    // switched fog off.
    if (m_RecordDepth > 0)
        m_CurrentContext->fogParamsOffset = ThreadedDisplayList::kFogDisabledMarker;
    WriteCommand(kGfxCmd_DisableFog);
}

// Changes the client's copy alone; no command is written and the real device is not called.
// UpdateFogEnabled and UpdateShadersActive do the same for their state.
void GfxDeviceClient::UpdateFogDisabled()
{
    m_FogParams.mode = kFogDisabled;
}

void GfxDeviceClient::UpdateFogEnabled(const GfxFogParams& fog)
{
    m_FogParams = fog;
}

void GfxDeviceClient::UpdateShadersActive(const bool active[kShaderTypeCount])
{
    std::copy(active, active + kShaderTypeCount, m_CurrentContext->shadersActive);
}

// -------------------------------------------------------------------------------------------------
// Vertex buffers, skinning and batching

VBO* GfxDeviceClient::CreateVBO()
{
    // The buffer is the client's proxy and not a real one. OnCreateVBO and, in DeleteVBO,
    // OnDeleteVBO have to stay paired.
    ThreadedVBO* vbo = new ThreadedVBO(*this);
    OnCreateVBO(vbo);
    return vbo;
}

void GfxDeviceClient::DeleteVBO(VBO* vbo)
{
    if (vbo == nullptr)
        return;
    // Comes before the delete, so the base class is told while the pointer is still valid.
    OnDeleteVBO(vbo);
    delete vbo;
}

DynamicVBO& GfxDeviceClient::GetDynamicVBO()
{
    // Set in threaded mode, where geometry is written through the queue. Otherwise the real
    // device's own buffer is used, which needs m_RealDevice to be set.
    if (m_DynamicVBO != nullptr)
        return *m_DynamicVBO;
    return m_RealDevice->GetDynamicVBO();
}

// The base version runs in both modes, as it does in EndSkinning, so its own state sees a matching
// pair of calls.
void GfxDeviceClient::BeginSkinning(int maxSkinCount)
{
    if (m_Threaded)
    {
        WriteCommand(kGfxCmd_BeginSkinning);
        Write<int32_t>(maxSkinCount);
    }
    GfxDevice::BeginSkinning(maxSkinCount);
}

// Skinning into a vertex buffer goes to the worker. When destVertices is set, the caller wants the
// result in its own memory, and the base version does the work. On the queued route true means
// that the command was written; the mesh itself is skinned later.
bool GfxDeviceClient::SkinMesh(const SkinMeshInfo& skin, VBO* vbo)
{
    if (m_Threaded && skin.destVertices == nullptr)
    {
        WriteCommand(kGfxCmd_SkinMesh);
        Write<SkinMeshInfo>(skin);
        ThreadedVBO* proxy = static_cast<ThreadedVBO*>(vbo);
        // The proxy's cell is sent in place of the proxy, since the worker keeps the real buffer
        // there. Without a buffer null is sent, so the payload keeps its size.
        Write<ClientDeviceVBO*>(proxy != nullptr ? proxy->GetWorkerCell() : nullptr);
        Submit();
        return true;
    }
    return GfxDevice::SkinMesh(skin, vbo);
}

void GfxDeviceClient::EndSkinning()
{
    if (m_Threaded)
        WriteCommand(kGfxCmd_EndSkinning);
    GfxDevice::EndSkinning();
}

// A static batch is this call, a StaticBatchMesh per range and then EndStaticBatching, which names
// the vertex buffer and submits. The first two do not submit on their own, so the batch normally
// becomes visible together.
void GfxDeviceClient::BeginStaticBatching(const ChannelAssigns& channels, GfxPrimitiveType topology)
{
    if (!m_Threaded)
    {
        m_RealDevice->BeginStaticBatching(channels, topology);
        return;
    }
    StaticBatchBeginRecord record = {channels, topology};
    WriteCommand(kGfxCmd_BeginStaticBatching);
    Write(record);
}

void GfxDeviceClient::StaticBatchMesh(unsigned firstVertex, unsigned vertexCount, const IndexBufferData& indices,
                                      unsigned firstIndexByte, unsigned indexCount)
{
    if (!m_Threaded)
    {
        m_RealDevice->StaticBatchMesh(firstVertex, vertexCount, indices, firstIndexByte, indexCount);
        return;
    }
    WriteCommand(kGfxCmd_StaticBatchMesh);
    Write(StaticBatchMeshRecord{firstVertex, vertexCount, indices, firstIndexByte, indexCount});
}

// The matrix is copied into plain floats after the record is initialised, since the aggregate
// leaves it zeroed.
void GfxDeviceClient::EndStaticBatching(VBO& vbo, const Matrix4x4f& matrix, TransformType transformType,
                                        int sourceChannels)
{
    if (!m_Threaded)
    {
        m_RealDevice->EndStaticBatching(vbo, matrix, transformType, sourceChannels);
        return;
    }
    GfxCmdEndStaticBatching record = {
        static_cast<ThreadedVBO&>(vbo).GetWorkerCell(), {}, static_cast<int32_t>(transformType), sourceChannels};
    std::memcpy(record.matrix, matrix.m_Data, sizeof(record.matrix));
    WriteCommand(kGfxCmd_EndStaticBatching);
    Write(record);
    Submit();
}

// When threaded, true means that the command was queued, as the real device has not seen it yet.
// The direct route returns the real device's answer.
bool GfxDeviceClient::BeginDynamicBatching(const ChannelAssigns& channels, unsigned channelMask, size_t maxVertices,
                                           size_t maxIndices, GfxPrimitiveType topology)
{
    if (!m_Threaded)
        return m_RealDevice->BeginDynamicBatching(channels, channelMask, maxVertices, maxIndices, topology);
    WriteCommand(kGfxCmd_BeginDynamicBatching);
    Write(DynamicBatchBeginRecord{channels, channelMask, 0, maxVertices, maxIndices, topology, 0});
    return true;
}

// Submits after each mesh, so the worker can start on the first meshes of a batch while the caller
// is still adding more.
void GfxDeviceClient::DynamicBatchMesh(const Matrix4x4f& matrix, const VertexBufferData& vertices, unsigned firstVertex,
                                       unsigned vertexCount, const IndexBufferData& indices, unsigned firstIndexByte,
                                       unsigned indexCount)
{
    if (!m_Threaded)
    {
        m_RealDevice->DynamicBatchMesh(matrix, vertices, firstVertex, vertexCount, indices, firstIndexByte, indexCount);
        return;
    }
    WriteCommand(kGfxCmd_DynamicBatchMesh);
    Write(DynamicBatchMeshRecord{matrix, vertices, firstVertex, vertexCount, indices, firstIndexByte, indexCount});
    Submit();
}

void GfxDeviceClient::EndDynamicBatching(TransformType transformType)
{
    if (!m_Threaded)
    {
        m_RealDevice->EndDynamicBatching(transformType);
        return;
    }
    WriteCommand(kGfxCmd_EndDynamicBatching);
    Write<int32_t>(static_cast<int32_t>(transformType));
    Submit();
}

// The vertices and indices are sent as addresses and not copied, so the caller's arrays have to
// stay unchanged until the worker has run the command. A null matrix is replaced by a default
// Matrix4x4f, because the record holds the matrix by value.
void GfxDeviceClient::DynamicBatchSprite(const Matrix4x4f* matrix, const SpriteVertex* vertices, unsigned vertexCount,
                                         const unsigned short* indices, unsigned indexCount, ColorRGBA32 color)
{
    if (!m_Threaded)
    {
        m_RealDevice->DynamicBatchSprite(matrix, vertices, vertexCount, indices, indexCount, color);
        return;
    }
    WriteCommand(kGfxCmd_DynamicBatchSprite);
    Write(DynamicBatchSpriteRecord{matrix != nullptr ? *matrix : Matrix4x4f(), vertices, vertexCount, 0, indices,
                                   indexCount, color});
    Submit();
}

void GfxDeviceClient::AddBatchingStats(int batchedTris, int batchedVerts, int batchedCalls)
{
    if (!m_Threaded)
    {
        m_RealDevice->AddBatchingStats(batchedTris, batchedVerts, batchedCalls);
        return;
    }
    WriteCommand(kGfxCmd_AddBatchingStats);
    Write(Int3{{batchedTris, batchedVerts, batchedCalls}});
}

// The real record is made directly on the calling thread and wrapped, so its getters and setters
// need no command. Null when there is no real device or the device returns none.
GPUSkinningInfo* GfxDeviceClient::CreateGPUSkinningInfo()
{
    GPUSkinningInfo* real = m_RealDevice != nullptr ? m_RealDevice->CreateGPUSkinningInfo() : nullptr;
    return real != nullptr ? new ClientGPUSkinningInfo(real) : nullptr;
}

// The command carries the address of the real record, not of the wrapper. The wrapper is therefore
// deleted here at once, even though the worker has not run the command yet.
void GfxDeviceClient::DeleteGPUSkinningInfo(GPUSkinningInfo* info)
{
    ClientGPUSkinningInfo* client = static_cast<ClientGPUSkinningInfo*>(info);
    if (client == nullptr)
        return;
    if (m_Threaded)
    {
        WriteCommand(kGfxCmd_DeleteGPUSkinningInfo);
        Write<GPUSkinningInfo*>(client->GetRealInfo());
        Submit();
    }
    else
        m_RealDevice->DeleteGPUSkinningInfo(client->GetRealInfo());
    delete client;
}

// The destination is a client proxy that the real device cannot use. When threaded its cell is
// sent along; otherwise the real record is given the buffer behind the proxy just before the call.
void GfxDeviceClient::SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame)
{
    ClientGPUSkinningInfo* client = static_cast<ClientGPUSkinningInfo*>(info);
    ThreadedVBO* dest = static_cast<ThreadedVBO*>(client->GetDestVBO());
    if (m_Threaded)
    {
        WriteCommand(kGfxCmd_SkinOnGPU);
        Write<GPUSkinningInfo*>(client->GetRealInfo());
        Write<ClientDeviceVBO*>(dest != nullptr ? dest->GetWorkerCell() : nullptr);
        // A single byte with alignment 1. The reader has to take it in the same width, and the
        // next command id is aligned past it.
        m_CurrentStream->WriteValueType<uint8_t>(lastThisFrame ? 1 : 0, 1);
        Submit();
        return;
    }
    client->GetRealInfo()->SetDestVBO(dest != nullptr ? dest->GetDirectVBO() : nullptr);
    m_RealDevice->SkinOnGPU(client->GetRealInfo(), lastThisFrame);
}

void GfxDeviceClient::UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertData, const BoneInfluence* skinData,
                                           bool dirty)
{
    ClientGPUSkinningInfo* client = static_cast<ClientGPUSkinningInfo*>(info);
    if (!m_Threaded)
    {
        m_RealDevice->UpdateSkinSourceData(client->GetRealInfo(), vertData, skinData, dirty);
        return;
    }
    WriteCommand(kGfxCmd_UpdateSkinSourceData);
    Write<GPUSkinningInfo*>(client->GetRealInfo());
    Write<const void*>(vertData);
    Write<const BoneInfluence*>(skinData);
    m_CurrentStream->WriteValueType<uint8_t>(dirty ? 1 : 0, 1);
    Submit();
    // The worker reads the caller's memory: return only once it has.
    WaitOnCPUFence(InsertCPUFence());
}

// The poses are copied into the stream, so no fence is needed here, unlike in
// UpdateSkinSourceData, which sends addresses.
void GfxDeviceClient::UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses)
{
    ClientGPUSkinningInfo* client = static_cast<ClientGPUSkinningInfo*>(info);
    if (!m_Threaded)
    {
        m_RealDevice->UpdateSkinBonePoses(client->GetRealInfo(), boneCount, poses);
        return;
    }
    // A negative count is sent as 0, with no matrix after it.
    const int count = std::max(boneCount, 0);
    WriteCommand(kGfxCmd_UpdateSkinBonePoses);
    Write<GPUSkinningInfo*>(client->GetRealInfo());
    Write<int32_t>(count);
    const uint32_t bytes = static_cast<uint32_t>(count) * static_cast<uint32_t>(sizeof(Matrix4x4f));
    if (void* dest = m_CurrentStream->GetWriteDataPointer(bytes, 4); dest != nullptr && bytes > 0)
        std::memcpy(dest, poses, bytes);
    Submit();
}

// -------------------------------------------------------------------------------------------------
// Render surfaces and targets

RenderSurfaceHandle GfxDeviceClient::CreateRenderColorSurface(TextureID textureID, int width, int height, int samples,
                                                              int depth, TextureDimension dim,
                                                              RenderTextureFormat format, unsigned createFlags)
{
    // Width and height are kept on the client's side because SetRenderTargetsImpl compares them
    // without asking the worker. The handle returned is this record; when serializing, its
    // internalHandle is filled once the worker runs the command.
    ClientDeviceRenderSurface* record = new ClientDeviceRenderSurface();
    record->width = width;
    record->height = height;
    record->samples = 1;
    if (!m_Serialize)
    {
        record->internalHandle =
            m_RealDevice->CreateRenderColorSurface(textureID, width, height, samples, depth, dim, format, createFlags)
                .object;
        return RenderSurfaceHandle(record);
    }
    WriteCommand(kGfxCmd_CreateRenderColorSurface);
    Write<ClientDeviceRenderSurface*>(record);
    Write(GfxCmdCreateColorSurface{textureID, width, height, samples, depth, dim, format, createFlags, 0});
    return RenderSurfaceHandle(record);
}

// Follows the path of CreateRenderColorSurface. The record also notes that it is a depth surface
// and which depth format was asked for.
RenderSurfaceHandle GfxDeviceClient::CreateRenderDepthSurface(TextureID textureID, int width, int height, int samples,
                                                              TextureDimension dim, DepthBufferFormat depthFormat,
                                                              unsigned createFlags)
{
    ClientDeviceRenderSurface* record = new ClientDeviceRenderSurface();
    record->width = width;
    record->height = height;
    record->samples = 1;
    record->colorSurface = false;
    record->format = depthFormat;
    if (!m_Serialize)
    {
        record->internalHandle =
            m_RealDevice->CreateRenderDepthSurface(textureID, width, height, samples, dim, depthFormat, createFlags)
                .object;
        return RenderSurfaceHandle(record);
    }
    WriteCommand(kGfxCmd_CreateRenderDepthSurface);
    Write<ClientDeviceRenderSurface*>(record);
    Write(GfxCmdCreateDepthSurface{textureID, width, height, samples, dim, depthFormat, createFlags});
    return RenderSurfaceHandle(record);
}

// When serializing, the record has to survive this call, as the worker reads it when it reaches
// the command. The direct route destroys the real surface, if there is one, and frees the record.
// An empty handle is ignored, and the caller's handle is reset.
void GfxDeviceClient::DestroyRenderSurface(RenderSurfaceHandle& rs)
{
    ClientDeviceRenderSurface* record = RecordOf(rs);
    if (record == nullptr)
        return;
    // The active slots hold plain pointers to records. Clearing the matching ones keeps
    // GetActiveRenderColorSurface from returning a surface that is gone.
    for (ClientDeviceRenderSurface*& active : m_ActiveColorSurfaces)
        if (active == record)
            active = nullptr;
    if (m_ActiveDepthSurface == record)
        m_ActiveDepthSurface = nullptr;
    if (m_Serialize)
    {
        WriteCommand(kGfxCmd_DestroyRenderSurface);
        Write<ClientDeviceRenderSurface*>(record);
    }
    else
    {
        RenderSurfaceHandle real(record->internalHandle);
        if (real.IsValid())
            m_RealDevice->DestroyRenderSurface(real);
        delete record;
    }
    rs.Reset();
}

// Both overloads end in one method that is told which of them was called. A flags value of 0 would
// not be enough to tell them apart.
void GfxDeviceClient::SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle,
                                       int mipLevel, CubemapFace face)
{
    SetRenderTargetsImpl(count, colorHandles, depthHandle, mipLevel, face, false, 0);
}

void GfxDeviceClient::SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle,
                                       int mipLevel, CubemapFace face, unsigned flags)
{
    SetRenderTargetsImpl(count, colorHandles, depthHandle, mipLevel, face, true, flags);
}

// Remembers the client's records as active targets, then sends their addresses or, on the direct
// route, swaps them for the real surfaces.
void GfxDeviceClient::SetRenderTargetsImpl(int count, RenderSurfaceHandle* colorHandles,
                                           RenderSurfaceHandle depthHandle, int mipLevel, CubemapFace face,
                                           bool withFlags, unsigned flags)
{
    // Keeps the loops inside the fixed arrays, and a negative count becomes 0.
    count = std::clamp(count, 0, static_cast<int>(kMaxActiveRenderTextures));
    // Slots from count on are set to null, so targets of an earlier call with more colours do not
    // linger.
    for (int i = 0; i < kMaxActiveRenderTextures; ++i)
        m_ActiveColorSurfaces[i] = i < count ? RecordOf(colorHandles[i]) : nullptr;
    m_ActiveDepthSurface = RecordOf(depthHandle);
    const ClientDeviceRenderSurface* color0 = m_ActiveColorSurfaces[0];
    // The back buffer is left out of the comparison, since the constructor gives its record width
    // and height 0. A mismatch is logged and the call still goes through.
    if (color0 != nullptr && !color0->backBuffer && m_ActiveDepthSurface != nullptr &&
        (color0->width != m_ActiveDepthSurface->width || color0->height != m_ActiveDepthSurface->height))
        ErrorString("Dimensions of color surface does not match dimensions of depth surface");
    if (m_Serialize)
    {
        GfxCmdSetRenderTargets record = {};
        for (int i = 0; i < count; ++i)
            record.colors[i] = m_ActiveColorSurfaces[i];
        record.depth = m_ActiveDepthSurface;
        record.count = count;
        record.mipLevel = mipLevel;
        record.face = face;
        // The two ids share one record; the one with flags adds a 32-bit word after it, so the id
        // tells the reader whether to read that word.
        WriteCommand(withFlags ? kGfxCmd_SetRenderTargetsWithFlags : kGfxCmd_SetRenderTargets);
        Write(record);
        if (withFlags)
            Write<uint32_t>(flags);
        Submit();
        return;
    }
    RenderSurfaceHandle colors[kMaxActiveRenderTextures];
    for (int i = 0; i < count; ++i)
    {
        // An empty handle or a back buffer record has no real surface, and the real device's back
        // buffer takes its place. The depth handle below is treated alike.
        RenderSurfaceBase* real = RealSurfaceOf(colorHandles[i]);
        colors[i] = RenderSurfaceHandle(real != nullptr ? real : m_RealDevice->GetBackBufferColorSurface());
    }
    RenderSurfaceBase* realDepth = RealSurfaceOf(depthHandle);
    RenderSurfaceHandle depth(realDepth != nullptr ? realDepth : m_RealDevice->GetBackBufferDepthSurface());
    if (withFlags)
        m_RealDevice->SetRenderTargets(count, colors, depth, mipLevel, face, flags);
    else
        m_RealDevice->SetRenderTargets(count, colors, depth, mipLevel, face);
}

// The serialized form sends the client's records and not the real surfaces, because a surface made
// a moment ago may not exist yet on the worker's side.
void GfxDeviceClient::ResolveColorSurface(RenderSurfaceHandle srcHandle, RenderSurfaceHandle dstHandle)
{
    if (!m_Serialize)
    {
        m_RealDevice->ResolveColorSurface(RenderSurfaceHandle(RealSurfaceOf(srcHandle)),
                                          RenderSurfaceHandle(RealSurfaceOf(dstHandle)));
        return;
    }
    WriteCommand(kGfxCmd_ResolveColorSurface);
    Write<void*>(srcHandle.object);
    Write<void*>(dstHandle.object);
}

void GfxDeviceClient::DiscardContents(RenderSurfaceHandle& rs)
{
    if (!m_Serialize)
    {
        RenderSurfaceHandle real(RealSurfaceOf(rs));
        m_RealDevice->DiscardContents(real);
        return;
    }
    WriteCommand(kGfxCmd_DiscardContents);
    Write<void*>(rs.object);
}

void GfxDeviceClient::ResolveDepthIntoTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle)
{
    if (!m_Serialize)
    {
        m_RealDevice->ResolveDepthIntoTexture(RenderSurfaceHandle(RealSurfaceOf(colorHandle)),
                                              RenderSurfaceHandle(RealSurfaceOf(depthHandle)));
        return;
    }
    WriteCommand(kGfxCmd_ResolveDepthIntoTexture);
    Write<void*>(colorHandle.object);
    Write<void*>(depthHandle.object);
}

RenderSurfaceHandle GfxDeviceClient::GetActiveRenderColorSurface(int index)
{
    // An index out of range gives an empty handle, as does a slot with no target bound.
    if (index < 0 || index >= kMaxActiveRenderTextures)
        return RenderSurfaceHandle();
    return RenderSurfaceHandle(m_ActiveColorSurfaces[index]);
}

RenderSurfaceHandle GfxDeviceClient::GetActiveRenderDepthSurface()
{
    return RenderSurfaceHandle(m_ActiveDepthSurface);
}

// Asked on the calling thread without a command on either route. Without a real device the base
// class decides.
bool GfxDeviceClient::IsRenderTargetConfigValid(unsigned width, unsigned height, RenderTextureFormat colorFormat,
                                                DepthBufferFormat depthFormat)
{
    if (m_RealDevice == nullptr)
        return GfxDevice::IsRenderTargetConfigValid(width, height, colorFormat, depthFormat);
    return m_RealDevice->IsRenderTargetConfigValid(width, height, colorFormat, depthFormat);
}

void GfxDeviceClient::SetSurfaceFlags(RenderSurfaceHandle surf, unsigned flags, unsigned keepFlags)
{
    if (!m_Serialize)
    {
        m_RealDevice->SetSurfaceFlags(RenderSurfaceHandle(RealSurfaceOf(surf)), flags, keepFlags);
        return;
    }
    WriteCommand(kGfxCmd_SetSurfaceFlags);
    Write(GfxCmdSurfaceFlags{surf.object, flags, keepFlags});
}

void GfxDeviceClient::GrabIntoRenderTexture(RenderSurfaceHandle rs, RenderSurfaceHandle rd, int x, int y, int width,
                                            int height)
{
    if (!m_Serialize)
    {
        m_RealDevice->GrabIntoRenderTexture(RenderSurfaceHandle(RealSurfaceOf(rs)),
                                            RenderSurfaceHandle(RealSurfaceOf(rd)), x, y, width, height);
        return;
    }
    WriteCommand(kGfxCmd_GrabIntoRenderTexture);
    Write(GfxCmdGrabIntoRenderTexture{rs.object, rd.object, x, y, width, height});
    Submit();
}

// -------------------------------------------------------------------------------------------------
// Textures

void GfxDeviceClient::UploadTexture2D(TextureID texture, TextureDimension dimension, unsigned char* srcData,
                                      int srcSize, int width, int height, unsigned format, int mipCount,
                                      unsigned uploadFlags, int skipMipLevels, TextureUsageMode usageMode,
                                      TextureColorSpace colorSpace)
{
    if (!m_Serialize)
    {
        m_RealDevice->UploadTexture2D(texture, dimension, srcData, srcSize, width, height, format, mipCount,
                                      uploadFlags, skipMipLevels, usageMode, colorSpace);
        return;
    }
    // Reported before anything is written, as in the other texture uploads: a list holding this
    // command is not meant to be kept for replay.
    RecordFailed();
    WriteCommand(kGfxCmd_UploadTexture2D);
    Write(GfxCmdUploadTexture2D{texture, dimension, srcSize, width, height, static_cast<int32_t>(format), mipCount,
                                uploadFlags, skipMipLevels, usageMode, colorSpace});
    // The size passed here has to equal the dataSize in the record, from which the reader works
    // out the block. The pixels are copied into the stream, so the caller may free them
    // afterwards.
    WriteBufferData(srcData, srcSize);
}

void GfxDeviceClient::UploadTextureSubData2D(TextureID texture, unsigned char* srcData, int srcSize, int mipLevel,
                                             int x, int y, int width, int height, unsigned format,
                                             TextureColorSpace colorSpace)
{
    if (!m_Serialize)
    {
        m_RealDevice->UploadTextureSubData2D(texture, srcData, srcSize, mipLevel, x, y, width, height, format,
                                             colorSpace);
        return;
    }
    RecordFailed();
    WriteCommand(kGfxCmd_UploadTextureSubData2D);
    Write(GfxCmdUploadTextureSubData2D{texture, srcSize, mipLevel, x, y, width, height, static_cast<int32_t>(format),
                                       colorSpace});
    WriteBufferData(srcData, srcSize);
}

// The faces travel as one block of srcSize bytes, and faceDataSize goes along in the record as the
// size of a single face.
void GfxDeviceClient::UploadTextureCube(TextureID texture, unsigned char* srcData, int srcSize, int faceDataSize,
                                        int size, unsigned format, int mipCount, unsigned uploadFlags,
                                        TextureColorSpace colorSpace)
{
    if (!m_Serialize)
    {
        m_RealDevice->UploadTextureCube(texture, srcData, srcSize, faceDataSize, size, format, mipCount, uploadFlags,
                                        colorSpace);
        return;
    }
    RecordFailed();
    WriteCommand(kGfxCmd_UploadTextureCube);
    Write(GfxCmdUploadTextureCube{texture, srcSize, faceDataSize, size, static_cast<int32_t>(format), mipCount,
                                  uploadFlags, colorSpace, 0});
    WriteBufferData(srcData, srcSize);
}

void GfxDeviceClient::UploadTexture3D(TextureID texture, unsigned char* srcData, int srcSize, int width, int height,
                                      int depth, unsigned format, int mipCount, unsigned uploadFlags)
{
    if (!m_Serialize)
    {
        m_RealDevice->UploadTexture3D(texture, srcData, srcSize, width, height, depth, format, mipCount, uploadFlags);
        return;
    }
    RecordFailed();
    WriteCommand(kGfxCmd_UploadTexture3D);
    Write(GfxCmdUploadTexture3D{texture, srcSize, width, height, depth, static_cast<int32_t>(format), mipCount,
                                uploadFlags, 0});
    WriteBufferData(srcData, srcSize);
}

void GfxDeviceClient::DeleteTexture(TextureID texture)
{
    if (!m_Serialize)
    {
        m_RealDevice->DeleteTexture(texture);
        return;
    }
    WriteCommand(kGfxCmd_DeleteTexture);
    Write<TextureID>(texture);
}

// Has to wait, because the caller needs the tile size. The worker writes it through the address of
// the local result, which starts as 1 by 1; that value is what a caller gets during a recording or
// without a worker.
GfxDevice::SparseTileSize GfxDeviceClient::CreateSparseTexture(TextureID texture, int width, int height,
                                                               unsigned format, int mipCount,
                                                               TextureColorSpace colorSpace)
{
    if (!m_Serialize)
        return m_RealDevice->CreateSparseTexture(texture, width, height, format, mipCount, colorSpace);
    SparseTileSize result = {1, 1};
    RecordFailed();
    if (RefuseWhileRecording("CreateSparseTexture"))
        return result;
    WriteCommand(kGfxCmd_CreateSparseTexture);
    Write(GfxCmdCreateSparseTexture{texture, width, height, static_cast<int32_t>(format), mipCount, colorSpace, 0,
                                    &result});
    Submit();
    WaitForWorkerSignal();
    return result;
}

void GfxDeviceClient::UploadSparseTextureTile(TextureID texture, int tileX, int tileY, int mip,
                                              const unsigned char* srcData, int srcSize, int srcPitch)
{
    if (!m_Serialize)
    {
        m_RealDevice->UploadSparseTextureTile(texture, tileX, tileY, mip, srcData, srcSize, srcPitch);
        return;
    }
    RecordFailed();
    // A null source is announced as size 0 and no block follows. The other uploads differ: they
    // keep the size and send zeros for a null source.
    const int size = srcData != nullptr ? srcSize : 0;
    WriteCommand(kGfxCmd_UploadSparseTextureTile);
    Write(GfxCmdUploadSparseTextureTile{texture, tileX, tileY, mip, size, srcPitch, 0});
    if (srcData != nullptr && size != 0)
        WriteBufferData(srcData, size);
}

// The native call returns a value the caller needs now, so the device is taken over and called
// directly. The calls on either side have to stay paired, or the worker would not get the device
// back.
TextureID GfxDeviceClient::CreateExternalTextureFromNative(intptr_t nativeTex, int format)
{
    AcquireThreadOwnership();
    const TextureID id = m_RealDevice->CreateExternalTextureFromNative(nativeTex, format);
    ReleaseThreadOwnership();
    return id;
}

void GfxDeviceClient::UpdateExternalTextureFromNative(TextureID tex, intptr_t nativeTex)
{
    AcquireThreadOwnership();
    m_RealDevice->UpdateExternalTextureFromNative(tex, nativeTex);
    ReleaseThreadOwnership();
}

// -------------------------------------------------------------------------------------------------
// Frames, fences and the device's owner

GfxPresentMode GfxDeviceClient::GetPresentMode()
{
    if (m_Threaded)
        return kPresentAfterDraw;
    return m_RealDevice != nullptr ? m_RealDevice->GetPresentMode() : kPresentBeforeUpdate;
}

// Keeps the client from running ahead by more than one frame. The wait happens only if a present
// was queued since the last BeginFrame, so the first frame starts at once.
void GfxDeviceClient::BeginFrame()
{
    m_InsideFrame = true;
    if (!m_Serialize)
    {
        m_RealDevice->BeginFrame();
        return;
    }
    // At most one frame ahead: wait until the worker has presented the previous one.
    if (m_PresentPending && m_DeviceWorker != nullptr)
        m_DeviceWorker->WaitForEvent(GfxDeviceWorker::kEventTypePresent);
    m_PresentPending = false;
    WriteCommand(kGfxCmd_BeginFrame);
}

void GfxDeviceClient::EndFrame()
{
    // A second EndFrame, or one without a frame, does nothing. HandleInvalidState can therefore
    // close a frame early without the caller's own EndFrame sending another command.
    if (!m_InsideFrame)
        return;
    m_InsideFrame = false;
    if (!m_Serialize)
    {
        m_RealDevice->EndFrame();
        return;
    }
    WriteCommand(kGfxCmd_EndFrame);
}

// Asks for a signal only on the first present since the last BeginFrame. With two presents in a
// row the first carries 1 and the second 0, because BeginFrame waits for a single event; a second
// signal would be left over and end a later wait too early.
void GfxDeviceClient::PresentFrame(const ChannelAssigns* channels)
{
    if (!m_Serialize)
    {
        m_RealDevice->PresentFrame(channels);
        return;
    }
    const bool wasPending = m_PresentPending;
    m_PresentPending = true;
    ++m_PresentFrameID;
    WriteCommand(kGfxCmd_PresentFrame);
    Write(GfxCmdPresentFrame{
        static_cast<uint8_t>(wasPending ? 0 : 1), static_cast<uint8_t>(channels ? 1 : 0), {}, m_PresentFrameID});
    // The channels follow only when given; hasChannels in the record tells the reader whether to
    // expect them.
    if (channels != nullptr)
        Write(*channels);
    Submit();
}

bool GfxDeviceClient::IsValidState()
{
    return m_RealDevice == nullptr || m_RealDevice->IsValidState();
}

// Returns true at once when the device is fine. Otherwise it prepares the client's resources,
// closes an open frame, lets the real device recover on this thread and opens the frame again if
// that worked. On failure the frame stays closed.
bool GfxDeviceClient::HandleInvalidState()
{
    if (IsValidState())
        return true;
    // With these renderers the buffers are treated as lost together with the device state, so they
    // are marked before resources are reloaded.
    if (m_Renderer == kGfxRendererOpenGLES20 || m_Renderer == kGfxRendererOpenGLES20Desktop)
        MarkAllVBOsLost();
    CommonReloadResources(1);
    // Noted first because EndFrame clears m_InsideFrame. The frame commands go through the queue,
    // so they are kept outside the stretch in which this thread owns the device.
    const bool wasInsideFrame = m_InsideFrame;
    if (wasInsideFrame)
        EndFrame();
    AcquireThreadOwnership();
    const bool result = m_RealDevice->HandleInvalidState();
    ReleaseThreadOwnership();
    if (wasInsideFrame && result)
        BeginFrame();
    return result;
}

void GfxDeviceClient::ResetDynamicResources()
{
    if (m_RealDevice != nullptr)
        m_RealDevice->ResetDynamicResources();
}

// Returns once the worker has signalled, which comes after it has worked through the commands
// queued before this one.
void GfxDeviceClient::FinishRendering()
{
    if (!m_Serialize)
    {
        m_RealDevice->FinishRendering();
        return;
    }
    if (RefuseWhileRecording("FinishRendering"))
        return;
    WriteCommand(kGfxCmd_FinishRendering);
    Submit();
    WaitForWorkerSignal();
}

// Fences are numbered by the order in which they are queued, and the number returned belongs to
// the one just written. The submit matters, since a fence still hidden from the worker could not
// be reached. Without threading the number is 0 and waiting is a no-op.
unsigned GfxDeviceClient::InsertCPUFence()
{
    if (!m_Threaded)
        return 0;
    WriteCommand(kGfxCmd_InsertCPUFence);
    Submit();
    return ++m_CurrentCPUFence;
}

// Tells in advance which number the next InsertCPUFence will return, so data can be tagged before
// the fence is queued.
unsigned GfxDeviceClient::GetNextCPUFence()
{
    return m_Threaded ? m_CurrentCPUFence + 1 : 0;
}

void GfxDeviceClient::WaitOnCPUFence(unsigned fence)
{
    if (!m_Threaded)
        return;
    // The signed difference stays right when the counter wraps: with the current fence at 5, fence
    // 6 gives 1 and is refused, while 3 gives -2 and is waited for. With the current fence at 2
    // after a wrap, 0xFFFFFFFF gives -3 and still counts as older.
    if (static_cast<int32_t>(fence - m_CurrentCPUFence) > 0)
    {
        ErrorString("CPU fence is invalid or very old!");
        return;
    }
    if (m_DeviceWorker != nullptr)
        m_DeviceWorker->WaitOnCPUFence(fence);
}

// Moves the real device from the worker to the calling thread. The worker gives it up and signals
// before this thread takes it, so the two do not hold it at the same time. Calls nest, and the
// inner ones just count.
void GfxDeviceClient::AcquireThreadOwnership()
{
    if (!m_Threaded)
        return;
    if (m_ThreadOwnershipCount++ > 0)
        return;
    ThreadedStreamBuffer& queue = *GetCommandQueue();
    // The command names are seen from the worker's side: the worker releases here so that the
    // client can acquire.
    queue.WriteValueType<uint32_t>(kGfxCmd_ReleaseThreadOwnership);
    queue.WriteSubmitData();
    WaitForWorkerSignal();
    if (m_RealDevice != nullptr)
        m_RealDevice->AcquireThreadOwnership();
    SetRealGfxDeviceThreadOwnership();
    // From here calls go straight to the real device. A recording in progress keeps writing to its
    // list all the same.
    m_Serialize = m_RecordDepth > 0;
}

// The reverse of AcquireThreadOwnership, in reverse order: this thread lets go first, and then the
// worker is told to take the device. Returning before the worker has signalled would let the next
// caller act on a device between owners.
void GfxDeviceClient::ReleaseThreadOwnership()
{
    if (!m_Threaded)
        return;
    // Tests the count before the decrement: going from 2 to 1 leaves the outer owner in place, and
    // going from 1 to 0 gives the device back.
    if (m_ThreadOwnershipCount-- >= 2)
        return;
    if (m_RealDevice != nullptr)
        m_RealDevice->ReleaseThreadOwnership();
    // Set before the command is written, so later calls are queued behind the handover.
    m_Serialize = true;
    ThreadedStreamBuffer& queue = *GetCommandQueue();
    queue.WriteValueType<uint32_t>(kGfxCmd_AcquireThreadOwnership);
    queue.WriteSubmitData();
    WaitForWorkerSignal();
}

// -------------------------------------------------------------------------------------------------
// Immediate geometry and read-backs

void GfxDeviceClient::ImmediateVertex(float x, float y, float z)
{
    if (!m_Serialize)
    {
        m_RealDevice->ImmediateVertex(x, y, z);
        return;
    }
    WriteCommand(kGfxCmd_ImmediateVertex);
    Write(Float3{{x, y, z}});
    Submit();
}

// Normal, colour and texture coordinates are not submitted on their own; the ImmediateVertex they
// apply to publishes them along with itself.
void GfxDeviceClient::ImmediateNormal(float x, float y, float z)
{
    if (!m_Serialize)
    {
        m_RealDevice->ImmediateNormal(x, y, z);
        return;
    }
    WriteCommand(kGfxCmd_ImmediateNormal);
    Write(Float3{{x, y, z}});
}

void GfxDeviceClient::ImmediateColor(float r, float g, float b, float a)
{
    if (!m_Serialize)
    {
        m_RealDevice->ImmediateColor(r, g, b, a);
        return;
    }
    WriteCommand(kGfxCmd_ImmediateColor);
    Write(Float4{{r, g, b, a}});
}

void GfxDeviceClient::ImmediateTexCoordAll(float x, float y, float z)
{
    if (!m_Serialize)
    {
        m_RealDevice->ImmediateTexCoordAll(x, y, z);
        return;
    }
    WriteCommand(kGfxCmd_ImmediateTexCoordAll);
    Write(Float3{{x, y, z}});
}

void GfxDeviceClient::ImmediateTexCoord(int unit, float x, float y, float z)
{
    if (!m_Serialize)
    {
        m_RealDevice->ImmediateTexCoord(unit, x, y, z);
        return;
    }
    WriteCommand(kGfxCmd_ImmediateTexCoord);
    Write<int32_t>(unit);
    Write(Float3{{x, y, z}});
}

void GfxDeviceClient::ImmediateBegin(GfxPrimitiveType type)
{
    if (!m_Serialize)
    {
        m_RealDevice->ImmediateBegin(type);
        return;
    }
    WriteCommand(kGfxCmd_ImmediateBegin);
    Write<int32_t>(type);
    Submit();
}

void GfxDeviceClient::ImmediateEnd()
{
    if (!m_Serialize)
    {
        m_RealDevice->ImmediateEnd();
        return;
    }
    WriteCommand(kGfxCmd_ImmediateEnd);
    Submit();
}

// The worker writes both the pixels and the result through the addresses sent, one of them a
// local, so this method may not return before the signal. During a recording the answer is false
// and rgba32 is left untouched.
bool GfxDeviceClient::CaptureScreenshot(int left, int bottom, int width, int height, unsigned char* rgba32)
{
    if (!m_Serialize)
        return m_RealDevice->CaptureScreenshot(left, bottom, width, height, rgba32);
    bool result = false;
    if (RefuseWhileRecording("CaptureScreenshot"))
        return result;
    WriteCommand(kGfxCmd_CaptureScreenshot);
    Write(GfxCmdCaptureScreenshot{left, bottom, width, height, rgba32, &result});
    Submit();
    WaitForWorkerSignal();
    return result;
}

bool GfxDeviceClient::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                    int destY)
{
    if (!m_Serialize)
        return m_RealDevice->ReadbackImage(image, left, bottom, width, height, destX, destY);
    bool result = false;
    if (RefuseWhileRecording("ReadbackImage"))
        return result;
    WriteCommand(kGfxCmd_ReadbackImage);
    Write(GfxCmdReadbackImage{&image, left, bottom, width, height, destX, destY, &result});
    Submit();
    WaitForWorkerSignal();
    return result;
}

// Waits although it returns nothing, so that the context has been switched by the time the caller
// goes on.
void GfxDeviceClient::SetActiveContext(void* context)
{
    if (!m_Serialize)
    {
        m_RealDevice->SetActiveContext(context);
        return;
    }
    if (RefuseWhileRecording("SetActiveContext"))
        return;
    WriteCommand(kGfxCmd_SetActiveContext);
    Write<void*>(context);
    Submit();
    WaitForWorkerSignal();
}

// With a vertex shader active the fixed-function texture generation does not apply, so the answer
// is false whatever the mask holds. An index outside 0 to 31 has no bit and gives false too.
bool GfxDeviceClient::IsPositionRequiredForTexGen(int texStageIndex) const
{
    if (m_CurrentContext->shadersActive[kShaderVertex] || texStageIndex < 0 || texStageIndex >= 32)
        return false;
    return (m_TexGenPositionBits & (1u << texStageIndex)) != 0;
}

bool GfxDeviceClient::IsNormalRequiredForTexGen(int texStageIndex) const
{
    if (m_CurrentContext->shadersActive[kShaderVertex] || texStageIndex < 0 || texStageIndex >= 32)
        return false;
    return (m_TexGenNormalBits & (1u << texStageIndex)) != 0;
}

// The form without an index asks about any unit, which comes down to the whole mask being nonzero.
bool GfxDeviceClient::IsPositionRequiredForTexGen() const
{
    return !m_CurrentContext->shadersActive[kShaderVertex] && m_TexGenPositionBits != 0;
}

bool GfxDeviceClient::IsNormalRequiredForTexGen() const
{
    return !m_CurrentContext->shadersActive[kShaderVertex] && m_TexGenNormalBits != 0;
}

// -------------------------------------------------------------------------------------------------
// Statistics

void GfxDeviceClient::ResetFrameStats()
{
    // The client counts its own part of the statistics, so it is reset here on both routes, while
    // the device's part is reset by the call or command below.
    m_Stats.ResetClientStats();
    if (!m_Serialize)
    {
        m_RealDevice->ResetFrameStats();
        return;
    }
    WriteCommand(kGfxCmd_ResetFrameStats);
}

void GfxDeviceClient::BeginFrameStats()
{
    m_Stats.BeginFrameStats();
    if (!m_Serialize)
    {
        m_RealDevice->BeginFrameStats();
        return;
    }
    // The queue's wait counter keeps running, so its value is noted here and EndFrameStats takes
    // the difference.
    m_WriteWaitAtFrameStart = GetCommandQueue()->GetWriterWaitSeconds();
    WriteCommand(kGfxCmd_BeginFrameStats);
}

void GfxDeviceClient::EndFrameStats()
{
    m_Stats.EndClientFrameStats();
    if (!m_Serialize)
    {
        m_RealDevice->EndFrameStats();
        return;
    }
    // The time blocked on a full queue is not the client's work.
    const double waited = GetCommandQueue()->GetWriterWaitSeconds() - m_WriteWaitAtFrameStart;
    // With a measured frame time of 0.016 seconds, of which 0.005 were spent waiting for room in
    // the queue, 0.011 is kept. EndClientFrameStats has to run first, since it ends the
    // measurement that is corrected here.
    m_Stats.SetClientFrameTime(m_Stats.GetClientFrameTime() - static_cast<float>(waited));
    WriteCommand(kGfxCmd_EndFrameStats);
}

// Saves the client's counters and has the device save its own. RestoreDrawStats puts both back, so
// work done between the two calls does not show in the figures.
void GfxDeviceClient::SaveDrawStats()
{
    m_SavedStats.CopyClientStats(m_Stats);
    if (!m_Serialize)
    {
        m_RealDevice->SaveDrawStats();
        return;
    }
    WriteCommand(kGfxCmd_SaveDrawStats);
}

void GfxDeviceClient::RestoreDrawStats()
{
    m_Stats.CopyClientStats(m_SavedStats);
    if (!m_Serialize)
    {
        m_RealDevice->RestoreDrawStats();
        return;
    }
    WriteCommand(kGfxCmd_RestoreDrawStats);
}

void GfxDeviceClient::SynchronizeStats()
{
    if (m_Threaded)
    {
        // Read before the command is queued, so the numbers are ones the worker had already
        // published and do not include the synchronisation this call asks for.
        if (m_DeviceWorker != nullptr)
            m_DeviceWorker->GetLastFrameStats(m_Stats);
        WriteCommand(kGfxCmd_SynchronizeStats);
        return;
    }
    if (m_RealDevice != nullptr)
        m_Stats.CopyAllDrawStats(m_RealDevice->GetFrameStats());
}

// Renderers other than OpenGL ES 2.0 get ARGB32. On that one the format follows the first active
// colour target, with a null surface passed when none is bound.
RenderTextureFormat GfxDeviceClient::GetDefaultRTFormat() const
{
    if (m_RealDevice == nullptr || m_RealDevice->GetRenderer() != kGfxRendererOpenGLES20)
        return kRTFormatARGB32;
    const ClientDeviceRenderSurface* color = m_ActiveColorSurfaces[0];
    return GetColorFormatGLES20(color != nullptr ? color->internalHandle : nullptr);
}

// Half-float is the default; on OpenGL ES 2.0 without support for it the ordinary default format
// is returned.
RenderTextureFormat GfxDeviceClient::GetDefaultHDRRTFormat() const
{
    if (m_RealDevice != nullptr && m_RealDevice->GetRenderer() == kGfxRendererOpenGLES20 &&
        !gGraphicsCaps.supportsRenderTextureFormat[kRTFormatARGBHalf])
        return GetDefaultRTFormat();
    return kRTFormatARGBHalf;
}

// This and the two methods below ask the real device directly and take ownership around the call,
// because the caller needs the answer at once and the worker may be using the device.
void* GfxDeviceClient::GetNativeGfxDevice()
{
    AcquireThreadOwnership();
    void* result = m_RealDevice->GetNativeGfxDevice();
    ReleaseThreadOwnership();
    return result;
}

void* GfxDeviceClient::GetNativeTexturePointer(TextureID id)
{
    AcquireThreadOwnership();
    void* result = m_RealDevice->GetNativeTexturePointer(id);
    ReleaseThreadOwnership();
    return result;
}

int GfxDeviceClient::GetNativeTextureID(TextureID id)
{
    AcquireThreadOwnership();
    const int result = m_RealDevice->GetNativeTextureID(id);
    ReleaseThreadOwnership();
    return result;
}

void GfxDeviceClient::InsertCustomMarker(int marker)
{
    if (!m_Serialize)
    {
        m_RealDevice->InsertCustomMarker(marker);
        return;
    }
    WriteCommand(kGfxCmd_InsertCustomMarker);
    Write<int32_t>(marker);
}

// -------------------------------------------------------------------------------------------------
// Compute (no back end runs it; the commands still pass it on)

void GfxDeviceClient::SetComputeBufferData(ComputeBufferID bufferHandle, const void* data, size_t size)
{
    if (!m_Serialize)
    {
        m_RealDevice->SetComputeBufferData(bufferHandle, data, size);
        return;
    }
    RecordFailed();
    WriteCommand(kGfxCmd_SetComputeBufferData);
    Write<ComputeBufferID>(bufferHandle);
    Write<uint64_t>(size);
    // Goes out in chunks whatever its size, unlike WriteBufferData. The 64-bit size written before
    // it tells the reader where the data ends.
    m_CurrentStream->WriteStreamingData(data, static_cast<uint32_t>(size), 4, kGfxStreamChunkSize);
}

// The worker copies into the caller's memory, so the method waits until that is done. During a
// recording it returns with dest untouched.
void GfxDeviceClient::GetComputeBufferData(ComputeBufferID bufferHandle, void* dest, size_t destSize)
{
    if (!m_Serialize)
    {
        m_RealDevice->GetComputeBufferData(bufferHandle, dest, destSize);
        return;
    }
    if (RefuseWhileRecording("GetComputeBufferData"))
        return;
    WriteCommand(kGfxCmd_GetComputeBufferData);
    Write<ComputeBufferID>(bufferHandle);
    Write<uint64_t>(destSize);
    Write<void*>(dest);
    Submit();
    WaitForWorkerSignal();
}

void GfxDeviceClient::CopyComputeBufferCount(ComputeBufferID srcBuffer, ComputeBufferID dstBuffer, unsigned dstOffset)
{
    if (!m_Serialize)
    {
        m_RealDevice->CopyComputeBufferCount(srcBuffer, dstBuffer, dstOffset);
        return;
    }
    WriteCommand(kGfxCmd_CopyComputeBufferCount);
    Write<ComputeBufferID>(srcBuffer);
    Write<ComputeBufferID>(dstBuffer);
    Write<uint32_t>(dstOffset);
}

void GfxDeviceClient::SetRandomWriteTargetTexture(int index, TextureID tid)
{
    if (!m_Serialize)
    {
        m_RealDevice->SetRandomWriteTargetTexture(index, tid);
        return;
    }
    WriteCommand(kGfxCmd_SetRandomWriteTargetTexture);
    Write<int32_t>(index);
    Write<TextureID>(tid);
}

void GfxDeviceClient::SetRandomWriteTargetBuffer(int index, ComputeBufferID bufferHandle)
{
    if (!m_Serialize)
    {
        m_RealDevice->SetRandomWriteTargetBuffer(index, bufferHandle);
        return;
    }
    WriteCommand(kGfxCmd_SetRandomWriteTargetBuffer);
    Write<int32_t>(index);
    Write<ComputeBufferID>(bufferHandle);
}

void GfxDeviceClient::ClearRandomWriteTargets()
{
    if (!m_Serialize)
    {
        m_RealDevice->ClearRandomWriteTargets();
        return;
    }
    WriteCommand(kGfxCmd_ClearRandomWriteTargets);
}

// The handle is usable in later commands at once: it names the client's record, and the worker
// stores the real program there before it reaches them.
ComputeProgramHandle GfxDeviceClient::CreateComputeProgram(const unsigned char* code, size_t codeSize)
{
    ClientDeviceComputeProgram* record = new ClientDeviceComputeProgram();
    if (!m_Serialize)
    {
        record->internalHandle = m_RealDevice->CreateComputeProgram(code, codeSize);
        return ComputeProgramHandle(record);
    }
    RecordFailed();
    WriteCommand(kGfxCmd_CreateComputeProgram);
    Write<ClientDeviceComputeProgram*>(record);
    Write<uint64_t>(codeSize);
    m_CurrentStream->WriteStreamingData(code, static_cast<uint32_t>(codeSize), 4, kGfxStreamChunkSize);
    return ComputeProgramHandle(record);
}

void GfxDeviceClient::DestroyComputeProgram(ComputeProgramHandle& cpHandle)
{
    ClientDeviceComputeProgram* record = static_cast<ClientDeviceComputeProgram*>(cpHandle.object);
    if (record == nullptr)
        return;
    // As with the other client records, the serialized route leaves the record alone because the
    // command still names it, and the direct route frees it.
    if (m_Serialize)
    {
        WriteCommand(kGfxCmd_DestroyComputeProgram);
        Write<ClientDeviceComputeProgram*>(record);
    }
    else
    {
        m_RealDevice->DestroyComputeProgram(record->internalHandle);
        delete record;
    }
    cpHandle.Reset();
}

// Records and handles are made first for the whole count, so both routes have somewhere to put the
// real handles. The serialized form sends the count and then one address per buffer.
void GfxDeviceClient::CreateComputeConstantBuffers(unsigned count, const unsigned* sizes, ConstantBufferHandle* outCBs)
{
    for (unsigned i = 0; i < count; ++i)
    {
        ClientDeviceConstantBuffer* record = new ClientDeviceConstantBuffer();
        record->size = sizes[i];
        outCBs[i] = ConstantBufferHandle(record);
    }
    if (m_Serialize)
    {
        WriteCommand(kGfxCmd_CreateComputeConstantBuffers);
        Write<uint32_t>(count);
        for (unsigned i = 0; i < count; ++i)
            Write<void*>(outCBs[i].object);
        return;
    }
    ConstantBufferHandle handles[kMaxComputeEntries];
    // The real device writes into a stack array of fixed size, so the number passed on is limited
    // to it before the handles are copied into the records.
    const unsigned n = std::min(count, kMaxComputeEntries);
    m_RealDevice->CreateComputeConstantBuffers(n, sizes, handles);
    for (unsigned i = 0; i < n; ++i)
        static_cast<ClientDeviceConstantBuffer*>(outCBs[i].object)->internalHandle = handles[i];
}

void GfxDeviceClient::DestroyComputeConstantBuffers(unsigned count, ConstantBufferHandle* cbs)
{
    if (m_Serialize)
    {
        WriteCommand(kGfxCmd_DestroyComputeConstantBuffers);
        Write<uint32_t>(count);
        for (unsigned i = 0; i < count; ++i)
            Write<void*>(cbs[i].object);
    }
    else
    {
        ConstantBufferHandle handles[kMaxComputeEntries];
        const unsigned n = std::min(count, kMaxComputeEntries);
        for (unsigned i = 0; i < count; ++i)
        {
            ClientDeviceConstantBuffer* record = static_cast<ClientDeviceConstantBuffer*>(cbs[i].object);
            // The handle is read before the record is deleted. Entries without a record leave an
            // empty handle in the array, which keeps the positions of the others.
            if (record != nullptr && i < n)
                handles[i] = record->internalHandle;
            delete record;
        }
        m_RealDevice->DestroyComputeConstantBuffers(n, handles);
    }
    // The caller's handles are emptied on both routes, so none of them keeps pointing at a
    // destroyed record.
    for (unsigned i = 0; i < count; ++i)
        cbs[i].Reset();
}

void GfxDeviceClient::CreateComputeBuffer(ComputeBufferID id, size_t count, size_t stride, unsigned flags)
{
    if (!m_Serialize)
    {
        m_RealDevice->CreateComputeBuffer(id, count, stride, flags);
        return;
    }
    WriteCommand(kGfxCmd_CreateComputeBuffer);
    Write<ComputeBufferID>(id);
    Write<uint64_t>(count);
    Write<uint64_t>(stride);
    Write<uint32_t>(flags);
}

void GfxDeviceClient::DestroyComputeBuffer(ComputeBufferID handle)
{
    // Id 0 is treated as no buffer; it is dropped before either route.
    if (handle == 0)
        return;
    if (!m_Serialize)
    {
        m_RealDevice->DestroyComputeBuffer(handle);
        return;
    }
    WriteCommand(kGfxCmd_DestroyComputeBuffer);
    Write<ComputeBufferID>(handle);
}

// The serialized form interleaves handle, size, offset and bind point for each buffer, then gives
// the size of the shared data and the data itself. The direct route unwraps the handles and passes
// the arrays on as they are.
void GfxDeviceClient::UpdateComputeConstantBuffers(unsigned count, ConstantBufferHandle* cbs, unsigned cbDirty,
                                                   size_t dataSize, const unsigned char* data, const unsigned* cbSizes,
                                                   const unsigned* cbOffsets, const int* bindPoints)
{
    // With no buffers nothing is sent, not even data the caller may have passed.
    if (count == 0)
        return;
    if (m_Serialize)
    {
        WriteCommand(kGfxCmd_UpdateComputeConstantBuffers);
        Write<uint32_t>(count);
        Write<uint32_t>(cbDirty);
        for (unsigned i = 0; i < count; ++i)
        {
            Write<void*>(cbs[i].object);
            Write<uint32_t>(cbSizes[i]);
            Write<uint32_t>(cbOffsets[i]);
            Write<int32_t>(bindPoints[i]);
        }
        Write<uint64_t>(dataSize);
        m_CurrentStream->WriteStreamingData(data, static_cast<uint32_t>(dataSize), 4, kGfxStreamChunkSize);
        return;
    }
    ConstantBufferHandle handles[kMaxComputeEntries];
    const unsigned n = std::min(count, kMaxComputeEntries);
    for (unsigned i = 0; i < n; ++i)
        if (const ClientDeviceConstantBuffer* record = static_cast<const ClientDeviceConstantBuffer*>(cbs[i].object))
            handles[i] = record->internalHandle;
    m_RealDevice->UpdateComputeConstantBuffers(n, handles, cbDirty, dataSize, data, cbSizes, cbOffsets, bindPoints);
}

// Four lists go into the stream one after the other, each led by its own count. An empty list is
// still written as a count of 0, because the reader finds the next list only by reading past it.
void GfxDeviceClient::UpdateComputeResources(unsigned texCount, const TextureID* textures, const int* texBindPoints,
                                             unsigned samplerCount, const unsigned* samplers, unsigned inBufferCount,
                                             const ComputeBufferID* inBuffers, const int* inBufferBindPoints,
                                             unsigned outBufferCount, const ComputeBufferID* outBuffers,
                                             const TextureID* outTextures, const unsigned* outBufferBindPoints)
{
    if (!m_Serialize)
    {
        m_RealDevice->UpdateComputeResources(texCount, textures, texBindPoints, samplerCount, samplers, inBufferCount,
                                             inBuffers, inBufferBindPoints, outBufferCount, outBuffers, outTextures,
                                             outBufferBindPoints);
        return;
    }
    WriteCommand(kGfxCmd_UpdateComputeResources);
    Write<uint32_t>(texCount);
    for (unsigned i = 0; i < texCount; ++i)
    {
        Write<TextureID>(textures[i]);
        Write<int32_t>(texBindPoints[i]);
    }
    Write<uint32_t>(samplerCount);
    for (unsigned i = 0; i < samplerCount; ++i)
        Write<uint32_t>(samplers[i]);
    Write<uint32_t>(inBufferCount);
    for (unsigned i = 0; i < inBufferCount; ++i)
    {
        Write<ComputeBufferID>(inBuffers[i]);
        Write<int32_t>(inBufferBindPoints[i]);
    }
    Write<uint32_t>(outBufferCount);
    for (unsigned i = 0; i < outBufferCount; ++i)
    {
        Write<ComputeBufferID>(outBuffers[i]);
        Write<TextureID>(outTextures[i]);
        Write<uint32_t>(outBufferBindPoints[i]);
    }
}

void GfxDeviceClient::DispatchComputeProgram(ComputeProgramHandle cpHandle, unsigned threadsX, unsigned threadsY,
                                             unsigned threadsZ)
{
    if (!m_Serialize)
    {
        // An empty handle is passed on as an empty program handle. The serialized route sends the
        // record's address and leaves the lookup to the worker, as the program may not exist yet.
        const ClientDeviceComputeProgram* record = static_cast<const ClientDeviceComputeProgram*>(cpHandle.object);
        m_RealDevice->DispatchComputeProgram(record != nullptr ? record->internalHandle : ComputeProgramHandle(),
                                             threadsX, threadsY, threadsZ);
        return;
    }
    WriteCommand(kGfxCmd_DispatchComputeProgram);
    Write<void*>(cpHandle.object);
    Write<uint32_t>(threadsX);
    Write<uint32_t>(threadsY);
    Write<uint32_t>(threadsZ);
}

void GfxDeviceClient::DrawNullGeometry(GfxPrimitiveType topology, int vertexCount, int instanceCount)
{
    if (!m_Serialize)
    {
        m_RealDevice->DrawNullGeometry(topology, vertexCount, instanceCount);
        return;
    }
    WriteCommand(kGfxCmd_DrawNullGeometry);
    Write(Int3{{topology, vertexCount, instanceCount}});
}

void GfxDeviceClient::DrawNullGeometryIndirect(GfxPrimitiveType topology, ComputeBufferID bufferHandle,
                                               unsigned bufferOffset)
{
    if (!m_Serialize)
    {
        m_RealDevice->DrawNullGeometryIndirect(topology, bufferHandle, bufferOffset);
        return;
    }
    WriteCommand(kGfxCmd_DrawNullGeometryIndirect);
    Write<int32_t>(topology);
    Write<ComputeBufferID>(bufferHandle);
    Write<uint32_t>(bufferOffset);
}

void GfxDeviceClient::SetStereoTarget(StereoscopicEye eye)
{
    if (!m_Serialize)
    {
        m_RealDevice->SetStereoTarget(eye);
        return;
    }
    WriteCommand(kGfxCmd_SetStereoTarget);
    Write<int32_t>(eye);
}

// Returns true on both routes; the display is chosen by the real device later when the call is
// queued.
bool GfxDeviceClient::SetDisplayTarget(unsigned displayId)
{
    if (!m_Serialize)
    {
        m_RealDevice->SetDisplayTarget(displayId);
        return true;
    }
    WriteCommand(kGfxCmd_SetDisplayTarget);
    Write<uint32_t>(displayId);
    Submit();
    return true;
}

// -------------------------------------------------------------------------------------------------
// Recording

bool GfxDeviceClient::BeginRecording()
{
    // Refused before anything changes, so the recording in progress goes on unharmed.
    if (m_RecordDepth >= m_MaxRecordDepth)
    {
        ErrorString("A display list is already being recorded; recordings do not nest");
        return false;
    }
    // Taken before the depth changes, because the new context starts from the shader flags of the
    // one it replaces.
    const DisplayListContext& previous = *m_CurrentContext;
    ++m_RecordDepth;
    m_IsRecording = true;
    m_CurrentContext = &m_DisplayListStack[m_RecordDepth];
    // Queries inside the recording should begin with the shaders that are active now.
    // hasSetShaders is cleared instead, since it tells whether this list has set shaders itself.
    std::copy(previous.shadersActive, previous.shadersActive + kShaderTypeCount, m_CurrentContext->shadersActive);
    m_CurrentContext->hasSetShaders = false;
    m_CurrentStream = &m_CurrentContext->commandQueue;
    // Recording goes through the serialized route even on a client that otherwise drives the real
    // device directly.
    m_Serialize = true;
    return true;
}

// Closes the list, returns to the outer stream and then runs the list once, because its commands
// have so far only been written down. On success the caller receives the list; when a null pointer
// was passed, the reference is released.
bool GfxDeviceClient::EndRecording(GfxDisplayList** outDisplayList)
{
    if (m_RecordDepth == 0)
    {
        ErrorString("EndRecording without BeginRecording");
        if (outDisplayList != nullptr)
            *outDisplayList = nullptr;
        return false;
    }
    DisplayListContext& context = *m_CurrentContext;
    // The end marker has to be the last command before the buffer is taken, as the stream carries
    // no length for a reader to stop at.
    WriteCommand(kGfxCmd_DisplayList_End);
    ThreadedStreamBuffer& stream = context.commandQueue;
    // Read before the context is reset below, so that the outcome of the recording is not lost.
    // The list is also built before the reset, from the buffer and the patch data the context
    // still holds.
    const bool failed = context.recordFailed;
    ThreadedDisplayList* list = new ThreadedDisplayList(stream.GetBuffer(), stream.GetCurrentSize(), context);
    context.Reset();
    --m_RecordDepth;
    m_IsRecording = m_RecordDepth != 0;
    // Back at depth 0 the route depends on who owns the device: commands if a worker has it,
    // direct calls if threading is off or this thread holds ownership.
    m_Serialize = m_RecordDepth != 0 || (m_Threaded && m_ThreadOwnershipCount == 0);
    m_CurrentContext = &m_DisplayListStack[m_RecordDepth];
    m_CurrentStream = &m_CurrentContext->commandQueue;
    // Comes after the stream and context have been switched back, so the replay goes to the outer
    // stream or the device and not into the list's own buffer.
    list->Call();
    // A failed recording has still been run once, so its drawing is not missing. The list is just
    // not handed out for another replay, and the caller gets null and false.
    if (failed)
    {
        list->Release();
        if (outDisplayList != nullptr)
            *outDisplayList = nullptr;
        return false;
    }
    if (outDisplayList != nullptr)
        *outDisplayList = list;
    else
        list->Release();
    return true;
}

// -------------------------------------------------------------------------------------------------
// Creation

GfxDevice* MakeGfxDeviceClient(GfxDeviceRenderer renderer, unsigned flags, size_t bufferSize, void* buffer)
{
    // A worker without a thread of its own has nothing reading the command queue: the client then
    // drives the real device on the calling thread (the worker replays display lists there), so no
    // wait for the worker can hang.
    const bool threaded = (flags & kGfxCreateThreaded) != 0 &&
                          ((flags & kGfxCreateNoWorkerThread) == 0 || (flags & kGfxCreateClientOnly) != 0);
    // The second argument leaves out the worker for a client-only device, where nothing in this
    // client answers commands.
    GfxDeviceClient* client = new GfxDeviceClient(threaded, (flags & kGfxCreateClientOnly) != 0, bufferSize, buffer);
    if ((flags & kGfxCreateClientOnly) != 0)
    {
        // With no real device the client falls back to fixed properties. The capability query that
        // follows writes its request and returns an empty reply, as there is no worker to wait
        // for.
        client->SetRealGfxDevice(nullptr);
        client->QueryGraphicsCaps();
        return client;
    }
    if (renderer == kGfxRendererOpenGLES30)
        SetGfxDevice(client);
    // Creates the real device through the worker, which the constructor has made on this path.
    GfxDevice* real = client->GetWorker()->Startup(renderer, threaded, (flags & kGfxCreateRealDeviceFlag) != 0);
    if (real == nullptr)
    {
        // Start-up failed: the threading mode is set back, and the global device is cleared if it
        // is this client, so that it does not point at a deleted object. The destructor finds no
        // real device and therefore does not wait for the worker.
        SetGfxThreadingMode(kGfxThreadingModeDirect);
        if (IsGfxDevice() && &GetGfxDevice() == client)
            SetGfxDevice(nullptr);
        delete client;
        return nullptr;
    }
    // Has to come first, because AcquireThreadOwnership and the destructor act on m_RealDevice
    // only once it is set.
    client->SetRealGfxDevice(static_cast<GfxThreadableDevice*>(real));
    // OnDeviceCreated is called on this thread, so ownership is borrowed from the worker for the
    // length of that call. Without threading both ownership calls return at once.
    client->AcquireThreadOwnership();
    static_cast<GfxThreadableDevice*>(real)->OnDeviceCreated(false);
    client->ReleaseThreadOwnership();
    return client;
}
