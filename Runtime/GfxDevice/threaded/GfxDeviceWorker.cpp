/*
 * Takes graphics commands out of a byte stream, one at a time, and carries them out on the real
 * device, so that the thread that queued them need not wait for the driver. Startup creates the
 * device and, when asked, a thread that loops over RunCommand until a quit command arrives. A
 * display list switches the current stream to its own recorded bytes and its end command switches
 * back, so the same loop plays both. Queued commands find device objects through shared records
 * that creation commands fill in earlier in the stream. Commands that return something write the
 * result first and then post a reply that the sender waits for.
 */
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <string>
#include <unordered_map>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceUtils.h" // GfxVertexLight
#include "External/fennic/Library/TextureBinding.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/threaded/ClientDeviceObjects.h"
#include "Runtime/GfxDevice/threaded/GfxCommandRecords.h"
#include "Runtime/GfxDevice/threaded/GfxCommands.h"
#include "Runtime/GfxDevice/threaded/ThreadedDisplayList.h"
#include "Runtime/Shaders/VBO.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/SpinWait.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Threads/ThreadedStreamBuffer.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h" // Format

// Updated at the end of RunCommand, so while a command runs this still holds the one before it.
// The message for an unknown command prints both numbers.
int g_GfxWorkerLastCommand = 0;

namespace
{
// How long a thread waiting for the worker's reply watches for it before it sleeps.
constexpr double kReplySpinSeconds = 200e-6;

// Compute lists carry at most this many entries (the handlers' local arrays).
constexpr unsigned kMaxComputeEntries = 16;

// Gives a reference straight into the stream's bytes, without a copy. It is good until those bytes
// are released, because the writer may then overwrite them. A handler that releases or streams
// more data before its last use of the record must copy it with Read instead.
template <class T> const T& ReadInPlace(ThreadedStreamBuffer& stream)
{
    // One value-initialised object per type, static so that the returned reference outlives the
    // call. It stands in when the stream has no bytes to give, so callers need no null test.
    static const T kEmpty{};
    const void* p = stream.GetReadDataPointer(sizeof(T), alignof(T));
    return p != nullptr ? *static_cast<const T*>(p) : kEmpty;
}

// Copies the value out, so it stays usable after a release or a streamed payload.
template <class T> T Read(ThreadedStreamBuffer& stream)
{
    return stream.ReadValueType<T>();
}

// These small structs wrap plain arrays so that one read can fetch the whole block. Their layout
// is the stream format: 16 bytes for four values and 12 for three, with fixed-width integers in
// the integer forms.
struct Float4
{
    float v[4];
};
struct Float3
{
    float v[3];
};
struct Int4
{
    int32_t v[4];
};
struct Int3
{
    int32_t v[3];
};
// Turns a shared surface record into the device's handle. A null record gives a handle around a
// null pointer, which is how SetRenderTargets comes to pick the back buffer.
RenderSurfaceHandle SurfaceOf(const void* record)
{
    // The records carry surfaces as void pointers. The cast back adjusts nothing, so the pointer
    // stored must have been exactly a ClientDeviceRenderSurface pointer.
    const ClientDeviceRenderSurface* surface = static_cast<const ClientDeviceRenderSurface*>(record);
    return RenderSurfaceHandle(surface != nullptr ? surface->internalHandle : nullptr);
}

// Finds the device's VBO behind the shared cell. Null means either that there is no cell or that
// the cell holds no VBO, and callers treat both alike by skipping the device call. The acquire
// load pairs with the release store in the kGfxCmd_CreateVBO handler, so a thread that sees the
// pointer also sees the finished object.
VBO* VBOOf(const ClientDeviceVBO* cell)
{
    return cell != nullptr ? cell->internalVBO.load(std::memory_order_acquire) : nullptr;
}

// The fixed part of the capability record the capabilities reply carries: everything after the
// driver strings, which are plain values.
const uint8_t* CapsBlock()
{
    // The kGfxCmd_QueryGraphicsCaps handler subtracts the same offset from the struct's size to
    // get the length, so both places must name the same first field.
    return reinterpret_cast<const uint8_t*>(&gGraphicsCaps) + offsetof(GraphicsCaps, shaderCaps);
}
} // namespace

// The indices each OpenGL ES 2.0 buffer last received, by buffer.
struct GfxDeviceWorkerKeptIndices
{
    // Keyed by address, so the entry has to go when its VBO is deleted. Otherwise a new VBO placed
    // at the same address would find the old one's indices.
    std::unordered_map<const VBO*, std::vector<uint16_t>> byVBO;
};

// Starts with the command queue as both the current and the main stream; the queue is borrowed and
// the destructor does not free it. There is one playback stream and one list slot for each call
// level. With a maximum depth of zero or less the arrays are empty and the depth checks refuse the
// first list.
GfxDeviceWorker::GfxDeviceWorker(int maxCallDepth, ThreadedStreamBuffer* commandQueue)
    : m_MaxCallDepth(maxCallDepth), m_CurrentStream(commandQueue), m_MainStream(commandQueue)
{
    for (Semaphore*& semaphore : m_EventSemaphores)
        semaphore = new Semaphore();
    m_WaitSemaphore = new Semaphore();
    m_StatsMutex = new Mutex();
    m_FrameStats.ResetFrame();
    m_PlaybackStreams = new ThreadedStreamBuffer[static_cast<size_t>(std::max(maxCallDepth, 0))];
    // The trailing parentheses fill the slots with null, the value RunDisplayListEnd also puts
    // back once a list is finished.
    m_PlaybackDisplayLists = new ThreadedDisplayList*[static_cast<size_t>(std::max(maxCallDepth, 0))]();
    m_KeptIndices = new GfxDeviceWorkerKeptIndices();
    // Posts this event once in advance, so the first wait for it returns without an earlier signal
    // from the worker.
    SignalEvent(kEventTypeTimerQueries);
}

// Ends the thread before anything it uses is freed, then destroys the device, then the helpers.
// Nothing here sets the quit flag: the thread's loop ends after it has run kGfxCmd_Quit, so that
// command must already be queued or the wait for exit does not finish.
GfxDeviceWorker::~GfxDeviceWorker()
{
    if (m_Thread != nullptr)
    {
        m_Thread->WaitForExit(true);
        delete m_Thread;
        m_Thread = nullptr;
    }
    if (m_Device != nullptr)
    {
        // Device ownership belongs to one thread at a time, and the worker claimed it when it
        // started. That thread is gone by now, so the destroying thread claims it before it
        // touches the device.
        SetRealGfxDeviceThreadOwnership();
        DestroyRealGfxDevice();
        m_Device = nullptr;
    }
    delete[] m_PlaybackStreams;
    delete[] m_PlaybackDisplayLists;
    delete m_StatsMutex;
    for (Semaphore* semaphore : m_EventSemaphores)
        delete semaphore;
    delete m_WaitSemaphore;
    delete m_KeptIndices;
}

// Creates the real device and makes it the current one. Without threading it returns at once and
// no thread exists, so the caller's own thread stays the device's user. With threading the device
// is handed to the worker before this returns. Null means that creation failed or that the device
// cannot be used from another thread; in the second case it has been deleted again.
GfxDevice* GfxDeviceWorker::Startup(GfxDeviceRenderer renderer, bool threaded, bool forceRef)
{
    GfxDevice* device = CreateRealGfxDevice(renderer, forceRef);
    if (device == nullptr)
        return nullptr;
    if (!device->IsThreadable())
    {
        ErrorString("The real graphics device cannot run on a worker thread");
        delete device;
        return nullptr;
    }
    // The downcast is unchecked and rests on the IsThreadable test just above.
    m_Device = static_cast<GfxThreadableDevice*>(device);
    SetRealGfxDevice(device);
    if (!threaded)
        return device;
    // The worker thread writes the device's built-in values while the main thread writes its own.
    m_Device->UsePrivateBuiltinParamValues();
    m_Thread = new Thread();
    m_Thread->SetName("KestoGfxDeviceWorker");
    // Must come before Run: the worker's first step is to acquire ownership, and this thread has
    // to have let go by then.
    m_Device->ReleaseThreadOwnership();
    m_Thread->Run(&GfxDeviceWorker::RunGfxDeviceWorker, this);
    m_Thread->SetPriority(kNormalPriority);
    // Metal's first present has no earlier frame to wait for.
    if (renderer == 2)
        SignalEvent(kEventTypePresent);
    return device;
}

// Body of the worker thread. It takes over the device, announces it through OnDeviceCreated and
// then runs commands until told to quit. The current stream is looked up again on each pass,
// because a display-list call or end may have changed it during the last command.
void* GfxDeviceWorker::RunGfxDeviceWorker(void* data)
{
    GfxDeviceWorker& worker = *static_cast<GfxDeviceWorker*>(data);
    worker.m_Device->AcquireThreadOwnership();
    SetRealGfxDeviceThreadOwnership();
    worker.m_Device->OnDeviceCreated(true);
    // The flag is tested between commands, so the quit command itself completes, reply included,
    // before the thread leaves.
    while (!worker.m_Quit.load(std::memory_order_acquire))
        worker.RunCommand(*worker.m_CurrentStream);
    return nullptr;
}

// Posts a reply to a waiting thread. The counter goes up first, to end the waiter's spin, and the
// semaphore follows as the wake-up that counts. Whatever the reply announces must be written
// before this call.
void GfxDeviceWorker::Signal()
{
    m_RepliesPosted.fetch_add(1, std::memory_order_release);
    m_WaitSemaphore->Signal();
}

// Waits for one reply: a brief spin on the counter catches quick answers without sleeping, then
// the semaphore is taken in either case. With 5 replies posted and 5 taken it spins; when the
// worker posts the sixth the spin ends, taken becomes 6 and one semaphore count is used up. The
// taken counter is not atomic, so replies must be awaited by one thread at a time.
void GfxDeviceWorker::WaitForSignal()
{
    SpinWhile([this] { return m_RepliesPosted.load(std::memory_order_acquire) == m_RepliesTaken; }, kReplySpinSeconds);
    ++m_RepliesTaken;
    m_WaitSemaphore->WaitForSignal();
}

// Events use a semaphore per type, separate from the replies. The semaphore counts, so a signal
// sent before anyone waits is kept for the next WaitForEvent of that type.
void GfxDeviceWorker::SignalEvent(EventType type)
{
    m_EventSemaphores[type]->Signal();
}

void GfxDeviceWorker::WaitForEvent(EventType type)
{
    m_EventSemaphores[type]->WaitForSignal();
}

// Blocks until the worker has passed the given fence, sleeping between looks at the counter. The
// signed difference keeps the test right when the counter wraps: fence 1 against a completed count
// of 0xFFFFFFFF gives 2, so it still waits. This holds while the two are less than 2^31 apart.
void GfxDeviceWorker::WaitOnCPUFence(unsigned fence)
{
    while (static_cast<int32_t>(fence - m_CompletedFences.load(std::memory_order_acquire)) > 0)
        Thread::Sleep(0.001);
}

// Copies the snapshot taken by the last kGfxCmd_SynchronizeStats. The lock keeps the worker from
// replacing it halfway through the copy.
void GfxDeviceWorker::GetLastFrameStats(GfxDeviceStats& out)
{
    Mutex::AutoLock lock(*m_StatsMutex);
    out.CopyAllDrawStats(m_FrameStats);
}

// Makes the list's bytes the current stream. The slot is the depth before the increment: from
// depth 0 the list uses slot 0 and the depth becomes 1. Callers must have checked that the depth
// is below the maximum, and must hold a reference that RunDisplayListEnd will give back, since the
// list has to live for as long as it plays.
void GfxDeviceWorker::EnterDisplayList(ThreadedDisplayList* list)
{
    m_PlaybackDisplayLists[m_CallDepth] = list;
    ThreadedStreamBuffer& stream = m_PlaybackStreams[m_CallDepth];
    const ThreadedDisplayList::PatchableData& data = list->GetListData();
    stream.CreateReadOnly(data.data.data(), static_cast<uint32_t>(data.data.size()));
    m_CurrentStream = &stream;
    ++m_CallDepth;
}

// Plays a list to its end before returning, where RunDisplayListCall merely switches streams and
// leaves the playing to the outer loop. It calls RunCommand itself, so it has to run on the thread
// that owns the device.
void GfxDeviceWorker::CallImmediate(ThreadedDisplayList* list)
{
    if (m_CallDepth >= m_MaxCallDepth)
    {
        ErrorString(Format("A display list is called deeper than %d levels; the call is skipped", m_MaxCallDepth));
        return;
    }
    // Balances the Release in RunDisplayListEnd, so the caller keeps its own reference.
    list->AddRef();
    const int depth = m_CallDepth;
    EnterDisplayList(list);
    // Nested lists raise the depth further, so the loop runs until it drops back to the starting
    // level. Started at depth 1, the list plays at 2, a nested one at 3, and the end command that
    // brings the depth back to 1 stops the loop.
    while (m_CallDepth > depth)
        RunCommand(*m_CurrentStream);
}

// Handles a list call met in the stream. The reference comes with the command: it is released here
// if the call is skipped for depth, otherwise by RunDisplayListEnd. No AddRef is made, unlike in
// CallImmediate. A null list ends the command right after the pointer.
void GfxDeviceWorker::RunDisplayListCall(ThreadedStreamBuffer& stream)
{
    ThreadedDisplayList* list = Read<ThreadedDisplayList*>(stream);
    if (list == nullptr)
        return;
    // The patch values follow the call whether or not the list is played.
    list->Patch(stream);
    if (m_CallDepth >= m_MaxCallDepth)
    {
        ErrorString(Format("A display list is called deeper than %d levels; the call is skipped", m_MaxCallDepth));
        list->Release();
        return;
    }
    EnterDisplayList(list);
}

// Leaves the innermost list and goes back to its caller. The depth is lowered first so that it
// names the slot being left: at depth 2 it becomes 1, slot 1 is cleared and the stream in slot 0
// continues. At depth 1 the main stream takes over. An end outside any list changes nothing.
void GfxDeviceWorker::RunDisplayListEnd()
{
    if (m_CallDepth == 0)
    {
        ErrorString("A display-list end came outside any display list; it is ignored");
        return;
    }
    --m_CallDepth;
    ThreadedDisplayList* list = m_PlaybackDisplayLists[m_CallDepth];
    m_PlaybackDisplayLists[m_CallDepth] = nullptr;
    m_CurrentStream = m_CallDepth == 0 ? m_MainStream : &m_PlaybackStreams[m_CallDepth - 1];
    // Released last, after the current stream has moved off the list's bytes, because this may be
    // the final reference.
    if (list != nullptr)
        list->Release();
}

// Fetches a payload that follows a command and returns one unbroken block. A payload over half the
// ring is gathered piece by piece into the temporary buffer; with a ring of 1024 bytes, 600 are
// gathered and 512 are read in place. Inside a display list the bytes are already there in full,
// so they are read in place whatever their size. Either way earlier in-place references are no
// longer usable, and callers release the stream once the device has used the data.
const void* GfxDeviceWorker::ReadBufferData(ThreadedStreamBuffer& stream, int size)
{
    const uint32_t bytes = static_cast<uint32_t>(std::max(size, 0));
    if (bytes > stream.GetBufferSize() / 2 && m_CallDepth == 0)
    {
        // The buffer grows and is kept for later commands. It is shared by the handlers, so a
        // pointer into it holds until the next handler that fills it.
        if (m_TempBuffer.size() < bytes)
            m_TempBuffer.resize(bytes);
        stream.ReadStreamingData(m_TempBuffer.data(), bytes, 4, kGfxStreamChunkSize);
        return m_TempBuffer.data();
    }
    // Gives back the bytes read so far before waiting for the payload, so the writer has room to
    // put it down in one piece.
    stream.ReadReleaseData();
    // Payloads take up a multiple of four bytes: a size of 10 moves the reader by 12. The writer
    // must pad the same way, or the next command number is read from the wrong place.
    return stream.GetReadDataPointer((bytes + 3u) & ~3u, 4);
}

// Answers a query inside the stream's own memory, in space the sender reserved there. The space
// starts with a 32-bit count, followed by up to maxSize bytes of data. For a maxSize of 10 the
// reader steps over 16 bytes: 4 for the count and 12 for the padded data.
void GfxDeviceWorker::WritebackData(ThreadedStreamBuffer& stream, const void* data, int size)
{
    const uint32_t maxSize = Read<uint32_t>(stream);
    void* area = const_cast<void*>(stream.GetReadDataPointer((maxSize + 7u) & ~3u, 4));
    if (area == nullptr)
        return;
    const uint32_t copied = std::min(maxSize, static_cast<uint32_t>(std::max(size, 0)));
    if (copied > 0)
        std::memcpy(static_cast<uint8_t*>(area) + 4, data, copied);
    std::atomic_thread_fence(std::memory_order_release);
    // The count is stored last and with release order, so a thread that loads it with acquire
    // order and finds it changed also finds the data in place. Storing it before the copy would
    // announce bytes that are not there yet.
    reinterpret_cast<std::atomic<int32_t>*>(area)->store(static_cast<int32_t>(copied), std::memory_order_release);
    // The release follows the store, since after it the writer is free to reuse the space.
    stream.ReadReleaseData();
}

// Runs exactly one command: a 32-bit number, then that command's parameters in the order they were
// written. A handler must consume its whole parameter list even when it skips the work, or the
// leftovers would be taken for the next command number. Bytes are released once nothing refers to
// them any more. Handlers that the sender waits for finish with Signal, after any result has been
// stored.
void GfxDeviceWorker::RunCommand(ThreadedStreamBuffer& stream)
{
    GfxThreadableDevice& device = *m_Device;
    const uint32_t cmd = Read<uint32_t>(stream);
    switch (cmd)
    {
        case kGfxCmd_InvalidateState: device.InvalidateState(); break;
        case kGfxCmd_SetMaxBufferedFrames: device.SetMaxBufferedFrames(Read<int32_t>(stream)); break;
        case kGfxCmd_Clear:
        {
            const GfxCmdClear& clear = ReadInPlace<GfxCmdClear>(stream);
            device.Clear(clear.clearFlags, clear.color, clear.depth, clear.stencil);
            // The record was used in place, so the release waits until the device call has
            // returned.
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_SetUserBackfaceMode: device.SetUserBackfaceMode(Read<int32_t>(stream) != 0); break;
        case kGfxCmd_SetInvertProjectionMatrix: device.SetInvertProjectionMatrix(Read<int32_t>(stream) != 0); break;
        case kGfxCmd_CreateBlendState:
        {
            // The sender owns the record and the worker fills in its internal state. Commands run
            // in order, so a later command in the stream that sets this state finds it ready
            // without any reply. The depth, stencil and raster states work the same way.
            ClientDeviceBlendState* record = Read<ClientDeviceBlendState*>(stream);
            record->internalState = device.CreateBlendState(record->sourceState);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_CreateDepthState:
        {
            ClientDeviceDepthState* record = Read<ClientDeviceDepthState*>(stream);
            record->internalState = device.CreateDepthState(record->sourceState);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_CreateStencilState:
        {
            ClientDeviceStencilState* record = Read<ClientDeviceStencilState*>(stream);
            record->internalState = device.CreateStencilState(record->sourceState);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_CreateRasterState:
        {
            ClientDeviceRasterState* record = Read<ClientDeviceRasterState*>(stream);
            record->internalState = device.CreateRasterState(record->sourceState);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_SetBlendState:
        {
            // A null record is allowed and passes a null state to the device. The alpha reference
            // is read in either case, because it is in the stream regardless.
            const ClientDeviceBlendState* record = Read<const ClientDeviceBlendState*>(stream);
            const float alphaRef = Read<float>(stream);
            device.SetBlendState(record != nullptr ? record->internalState : nullptr, alphaRef);
            break;
        }
        case kGfxCmd_SetDepthState:
        {
            const ClientDeviceDepthState* record = Read<const ClientDeviceDepthState*>(stream);
            device.SetDepthState(record != nullptr ? record->internalState : nullptr);
            break;
        }
        case kGfxCmd_SetStencilState:
        {
            const ClientDeviceStencilState* record = Read<const ClientDeviceStencilState*>(stream);
            const int stencilRef = Read<int32_t>(stream);
            device.SetStencilState(record != nullptr ? record->internalState : nullptr, stencilRef);
            break;
        }
        case kGfxCmd_SetRasterState:
        {
            const ClientDeviceRasterState* record = Read<const ClientDeviceRasterState*>(stream);
            device.SetRasterState(record != nullptr ? record->internalState : nullptr);
            break;
        }
        case kGfxCmd_SetSRGBWrite: device.SetSRGBWrite(Read<int32_t>(stream) != 0); break;
        // The matrix is used directly from the stream and its bytes are left unreleased. They go
        // with a later command's release, or with the check at the end of this method.
        case kGfxCmd_SetWorldMatrix: device.SetWorldMatrix(ReadInPlace<Matrix4x4f>(stream).GetPtr()); break;
        case kGfxCmd_SetViewMatrix: device.SetViewMatrix(ReadInPlace<Matrix4x4f>(stream).GetPtr()); break;
        case kGfxCmd_SetProjectionMatrix: device.SetProjectionMatrix(ReadInPlace<Matrix4x4f>(stream)); break;
        case kGfxCmd_SetInverseScale: device.SetInverseScale(Read<float>(stream)); break;
        case kGfxCmd_SetNormalizationBackface:
        {
            const GfxCmdNormalizationBackface& record = ReadInPlace<GfxCmdNormalizationBackface>(stream);
            device.SetNormalizationBackface(static_cast<NormalizationMode>(record.mode), record.backface != 0);
            break;
        }
        case kGfxCmd_SetFFLighting:
        {
            const GfxCmdFFLighting& record = ReadInPlace<GfxCmdFFLighting>(stream);
            device.SetFFLighting(record.on != 0, record.separateSpecular != 0,
                                 static_cast<ColorMaterialMode>(record.colorMaterial));
            break;
        }
        case kGfxCmd_SetMaterial:
        {
            const GfxCmdMaterial& m = ReadInPlace<GfxCmdMaterial>(stream);
            device.SetMaterial(m.ambient, m.diffuse, m.specular, m.emissive, m.shininess);
            break;
        }
        case kGfxCmd_SetColor: device.SetColor(ReadInPlace<Float4>(stream).v); break;
        case kGfxCmd_SetViewport:
        {
            const Int4& v = ReadInPlace<Int4>(stream);
            device.SetViewport(v.v[0], v.v[1], v.v[2], v.v[3]);
            break;
        }
        case kGfxCmd_SetScissorRect:
        {
            const Int4& v = ReadInPlace<Int4>(stream);
            device.SetScissorRect(v.v[0], v.v[1], v.v[2], v.v[3]);
            break;
        }
        case kGfxCmd_DisableScissor: device.DisableScissor(); break;
        case kGfxCmd_CreateTextureCombiners:
        {
            ClientDeviceTextureCombiners* record = Read<ClientDeviceTextureCombiners*>(stream);
            const GfxCmdCreateTextureCombiners info = Read<GfxCmdCreateTextureCombiners>(stream);
            record->internalHandle =
                device.CreateTextureCombiners(info.count, record->bindings, nullptr, info.flag1 != 0, info.flag2 != 0);
            break;
        }
        case kGfxCmd_DeleteTextureCombiners:
        {
            // The worker is the last user of the record, so it frees it here, after the device has
            // given up the handle stored in it. The bindings array belongs to the record and goes
            // first.
            ClientDeviceTextureCombiners* record = Read<ClientDeviceTextureCombiners*>(stream);
            device.DeleteTextureCombiners(record->internalHandle);
            delete[] record->bindings;
            delete record;
            break;
        }
        case kGfxCmd_SetTextureCombiners:
        {
            const ClientDeviceTextureCombiners* record = Read<const ClientDeviceTextureCombiners*>(stream);
            // The count comes from the shared record and not from the stream, so the writer must
            // have sent exactly that many environments and colours. The environments come first,
            // aligned to 8 bytes, then the colours, aligned to 4.
            const uint32_t count = static_cast<uint32_t>(std::max(record->count, 0));
            const void* texEnvs = stream.GetReadDataPointer(count * sizeof(Fennic::TexEnvData), 8);
            const void* colors = stream.GetReadDataPointer(count * sizeof(Vector4f), 4);
            // A combiner the device refused consumes its data and draws nothing.
            if (record->internalHandle.IsValid())
                device.SetTextureCombinersThreadable(record->internalHandle,
                                                     static_cast<const Fennic::TexEnvData*>(texEnvs),
                                                     static_cast<const Vector4f*>(colors));
            break;
        }
        case kGfxCmd_SetTexture:
        {
            const GfxCmdSetTexture& t = ReadInPlace<GfxCmdSetTexture>(stream);
            device.SetTexture(static_cast<ShaderType>(t.shaderType), t.unit, t.samplerUnit, t.texture,
                              static_cast<TextureDimension>(t.dim), t.bias);
            break;
        }
        case kGfxCmd_SetTextureParams:
        {
            const GfxCmdSetTextureParams& t = ReadInPlace<GfxCmdSetTextureParams>(stream);
            device.SetTextureParams(t.texture, static_cast<TextureDimension>(t.texDim),
                                    static_cast<TextureFilterMode>(t.filter), static_cast<TextureWrapMode>(t.wrap),
                                    t.anisoLevel, t.hasMipMap != 0, static_cast<TextureColorSpace>(t.colorSpace));
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_SetTextureTransform:
        {
            const GfxCmdSetTextureTransform& t = ReadInPlace<GfxCmdSetTextureTransform>(stream);
            device.SetTextureTransform(t.unit, static_cast<TextureDimension>(t.dim), static_cast<TexGenMode>(t.texGen),
                                       t.identity != 0, t.matrix);
            break;
        }
        case kGfxCmd_SetTextureName:
        {
            const GfxCmdSetTextureName& t = ReadInPlace<GfxCmdSetTextureName>(stream);
            const TextureID texture = t.texture;
            const uint32_t length = static_cast<uint32_t>(std::max(t.nameLength, 0));
            const char* name = static_cast<const char*>(stream.GetReadDataPointer(length, 1));
            // The name is passed on when its last byte is the terminator, so the device cannot
            // read past the bytes sent. The length test comes before the index, since a length of
            // 0 would otherwise look at the byte before the start.
            if (name != nullptr && length > 0 && name[length - 1] == '\0')
                device.SetTextureName(texture, name);
            break;
        }
        case kGfxCmd_SetMaterialProperties:
        {
            // Two arrays follow the counts, first the properties and then their floats at four
            // bytes each, so 6 floats take 24 bytes. Negative counts are taken as zero.
            const GfxCmdMaterialPropertiesCounts counts = Read<GfxCmdMaterialPropertiesCounts>(stream);
            const size_t propertyCount = static_cast<size_t>(std::max(counts.propertyCount, 0));
            const size_t floatCount = static_cast<size_t>(std::max(counts.floatCount, 0));
            void* properties = const_cast<void*>(stream.GetReadDataPointer(
                static_cast<uint32_t>(propertyCount * sizeof(MaterialPropertyBlock::Property)), 4));
            void* floats = const_cast<void*>(stream.GetReadDataPointer(static_cast<uint32_t>(floatCount * 4), 4));
            // The block refers to the stream's bytes and owns nothing.
            MaterialPropertyBlock block(static_cast<MaterialPropertyBlock::Property*>(properties), propertyCount,
                                        static_cast<float*>(floats), floatCount);
            device.SetMaterialProperties(block);
            break;
        }
        case kGfxCmd_CreateGpuProgram:
        {
            // The output object and the result slot belong to the sender, which must keep them
            // alive until the reply. The program pointer is stored before the fence and Signal, so
            // the woken thread reads the finished value; afterwards this handler touches nothing
            // but the stream.
            const GfxCmdCreateGpuProgram record = Read<GfxCmdCreateGpuProgram>(stream);
            GpuProgram* program = device.CreateGpuProgram(std::string(record.source),
                                                          *static_cast<CreateGpuProgramOutput*>(record.output));
            *static_cast<GpuProgram**>(record.resultSlot) = program;
            std::atomic_thread_fence(std::memory_order_seq_cst);
            Signal();
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_SetShaders:
        {
            const GfxCmdSetShaders record = Read<GfxCmdSetShaders>(stream);
            GpuProgram* programs[kShaderTypeCount];
            const GpuProgramParameters* params[kShaderTypeCount];
            const unsigned char* buffers[kShaderTypeCount];
            for (int type = 0; type < kShaderTypeCount; ++type)
            {
                programs[type] = static_cast<GpuProgram*>(record.programs[type]);
                params[type] = static_cast<const GpuProgramParameters*>(record.params[type]);
                // The parameter buffers lie one after another in shader type order, without
                // padding. A type with size 0 has no bytes in the stream and gets a null pointer.
                // Sizes of 64, 0 and 32 give the first type 64 bytes, the second null and the
                // third the next 32.
                const int32_t size = record.paramsBufferSize[type];
                buffers[type] =
                    size > 0
                        ? static_cast<const unsigned char*>(stream.GetReadDataPointer(static_cast<uint32_t>(size), 1))
                        : nullptr;
            }
            device.SetShadersThreadable(nullptr, programs, params, buffers);
            break;
        }
        case kGfxCmd_CreateShaderParameters:
        {
            const GfxCmdCreateShaderParameters record = Read<GfxCmdCreateShaderParameters>(stream);
            device.CreateShaderParameters(static_cast<Fennic::SubProgram*>(record.subProgram),
                                          static_cast<FogMode>(record.fogMode));
            // There is no value to return; the reply tells the sender that the parameters now
            // exist.
            Signal();
            break;
        }
        case kGfxCmd_DestroySubProgram: device.DestroySubProgram(Read<Fennic::SubProgram*>(stream)); break;
        case kGfxCmd_SetConstantBufferInfo:
        {
            const int id = Read<int32_t>(stream);
            const int size = Read<int32_t>(stream);
            device.SetConstantBufferInfo(id, size);
            break;
        }
        case kGfxCmd_DisableLights: device.DisableLights(Read<int32_t>(stream)); break;
        case kGfxCmd_SetLight:
        {
            // Read into a local first, because C++ does not fix the order in which the arguments
            // of a call are evaluated. Two reads inside one call could take the values in the
            // wrong order.
            const int light = Read<int32_t>(stream);
            device.SetLight(light, ReadInPlace<GfxVertexLight>(stream));
            break;
        }
        case kGfxCmd_SetAmbient: device.SetAmbient(ReadInPlace<Float4>(stream).v); break;
        case kGfxCmd_EnableFog: device.EnableFog(ReadInPlace<GfxFogParams>(stream)); break;
        case kGfxCmd_DisableFog: device.DisableFog(); break;
        case kGfxCmd_BeginSkinning:
        {
            // Opens a run of skinning commands that kGfxCmd_EndSkinning closes. The count
            // announces how many meshes will follow, for both the job group and the list. A group
            // of -1 means there is no scheduler, and the meshes are then skinned on this thread.
            const int count = Read<int32_t>(stream);
            JobScheduler* scheduler = GetJobSchedulerPtr();
            m_SkinJobGroup = scheduler != nullptr ? scheduler->BeginGroup(count) : -1;
            // Jobs point into the list: it must not move while they run.
            m_SkinInfos.reserve(static_cast<size_t>(std::max(count, 0)));
            break;
        }
        case kGfxCmd_SkinMesh:
        {
            // Both values are copied because the stream is released before the mesh is dealt with.
            SkinMeshInfo info = Read<SkinMeshInfo>(stream);
            ClientDeviceVBO* cell = Read<ClientDeviceVBO*>(stream);
            stream.ReadReleaseData();
            VBO* vbo = VBOOf(cell);
            VertexStreamData mapped;
            // While there is spare capacity, adding an entry does not reallocate, so pointers
            // already given to jobs stay good. If the list has room for 4, the fifth mesh takes
            // the other path.
            const bool roomForJob = m_SkinInfos.size() < m_SkinInfos.capacity();
            if (vbo != nullptr && vbo->MapVertexStream(mapped, 0))
            {
                info.destVertices = mapped.buffer;
                // The vertex stream stays mapped after this command, as a job may still be writing
                // to it. The VBO is remembered so that kGfxCmd_EndSkinning can unmap it.
                m_SkinnedVBOs.push_back(vbo);
                if (m_SkinJobGroup >= 0 && roomForJob)
                {
                    m_SkinInfos.push_back(info);
                    GetJobScheduler().SubmitJob(m_SkinJobGroup, DeformSkinnedMeshJob, &m_SkinInfos.back(), nullptr);
                }
                else
                {
                    // More meshes than announced (or no job group): skinned here, so the list
                    // never moves under a running job.
                    DeformSkinnedMesh(info);
                    // This mesh is not put in the list, so it is released right here, where
                    // kGfxCmd_EndSkinning would do it for the others.
                    info.Release();
                }
            }
            else if (roomForJob)
                m_SkinInfos.push_back(info);
            else
                info.Release();
            break;
        }
        case kGfxCmd_EndSkinning:
        {
            // The order matters here. Jobs read the listed infos and write the mapped vertices, so
            // they must have finished before the infos are released and the streams unmapped.
            if (m_SkinJobGroup >= 0)
                GetJobScheduler().WaitForGroup(m_SkinJobGroup);
            m_SkinJobGroup = -1;
            for (SkinMeshInfo& info : m_SkinInfos)
                info.Release();
            m_SkinInfos.clear();
            for (VBO* vbo : m_SkinnedVBOs)
                vbo->UnmapVertexStream(0);
            m_SkinnedVBOs.clear();
            break;
        }
        case kGfxCmd_BeginStaticBatching:
        {
            const StaticBatchBeginRecord& r = ReadInPlace<StaticBatchBeginRecord>(stream);
            device.BeginStaticBatching(r.channels, static_cast<GfxPrimitiveType>(r.topology));
            break;
        }
        case kGfxCmd_StaticBatchMesh:
        {
            const StaticBatchMeshRecord& r = ReadInPlace<StaticBatchMeshRecord>(stream);
            device.StaticBatchMesh(r.firstVertex, r.vertexCount, r.indices, r.firstIndexByte, r.indexCount);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_EndStaticBatching:
        {
            const GfxCmdEndStaticBatching& r = ReadInPlace<GfxCmdEndStaticBatching>(stream);
            Matrix4x4f matrix;
            // The record holds the matrix as plain values, so its array must have the same size as
            // the matrix's own.
            std::memcpy(matrix.m_Data, r.matrix, sizeof(matrix.m_Data));
            if (VBO* vbo = VBOOf(static_cast<const ClientDeviceVBO*>(r.vbo)))
                device.EndStaticBatching(*vbo, matrix, static_cast<TransformType>(r.transformType), r.sourceChannels);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_BeginDynamicBatching:
        {
            const DynamicBatchBeginRecord& r = ReadInPlace<DynamicBatchBeginRecord>(stream);
            device.BeginDynamicBatching(r.channels, r.channelMask, static_cast<size_t>(r.maxVertices),
                                        static_cast<size_t>(r.maxIndices), static_cast<GfxPrimitiveType>(r.topology));
            break;
        }
        case kGfxCmd_DynamicBatchMesh:
        {
            const DynamicBatchMeshRecord& r = ReadInPlace<DynamicBatchMeshRecord>(stream);
            device.DynamicBatchMesh(r.matrix, r.vertices, r.firstVertex, r.vertexCount, r.indices, r.firstIndexByte,
                                    r.indexCount);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_DynamicBatchSprite:
        {
            const DynamicBatchSpriteRecord& r = ReadInPlace<DynamicBatchSpriteRecord>(stream);
            device.DynamicBatchSprite(&r.matrix, r.vertices, r.vertexCount, r.indices, r.indexCount, r.color);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_EndDynamicBatching:
            device.EndDynamicBatching(static_cast<TransformType>(Read<int32_t>(stream)));
            stream.ReadReleaseData();
            break;
        case kGfxCmd_AddBatchingStats:
        {
            const Int3& v = ReadInPlace<Int3>(stream);
            device.AddBatchingStats(v.v[0], v.v[1], v.v[2]);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_CreateRenderColorSurface:
        {
            ClientDeviceRenderSurface* record = Read<ClientDeviceRenderSurface*>(stream);
            const GfxCmdCreateColorSurface& c = ReadInPlace<GfxCmdCreateColorSurface>(stream);
            // The handle goes into the shared record, where later commands pick it up through
            // SurfaceOf. The depth surface handler does the same.
            record->internalHandle =
                device
                    .CreateRenderColorSurface(c.texture, c.width, c.height, c.samples, c.depth,
                                              static_cast<TextureDimension>(c.dim),
                                              static_cast<RenderTextureFormat>(c.format), c.createFlags)
                    .object;
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_CreateRenderDepthSurface:
        {
            ClientDeviceRenderSurface* record = Read<ClientDeviceRenderSurface*>(stream);
            const GfxCmdCreateDepthSurface& c = ReadInPlace<GfxCmdCreateDepthSurface>(stream);
            record->internalHandle =
                device
                    .CreateRenderDepthSurface(c.texture, c.width, c.height, c.samples,
                                              static_cast<TextureDimension>(c.dim),
                                              static_cast<DepthBufferFormat>(c.depthFormat), c.createFlags)
                    .object;
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_DestroyRenderSurface:
        {
            ClientDeviceRenderSurface* record = Read<ClientDeviceRenderSurface*>(stream);
            RenderSurfaceHandle handle = SurfaceOf(record);
            // The record is deleted even if the device holds no surface for it. A null record
            // passes through as well: its handle is not valid and deleting null does nothing.
            if (handle.IsValid())
                device.DestroyRenderSurface(handle);
            delete record;
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_DiscardContents:
        {
            RenderSurfaceHandle handle = SurfaceOf(Read<ClientDeviceRenderSurface*>(stream));
            device.DiscardContents(handle);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_SetRenderTargets:
        case kGfxCmd_SetRenderTargetsWithFlags:
        {
            const GfxCmdSetRenderTargets r = Read<GfxCmdSetRenderTargets>(stream);
            // The flags word is in the stream for the second command only. Reading it for the
            // first would swallow the next command's number.
            const unsigned flags = cmd == kGfxCmd_SetRenderTargetsWithFlags ? Read<uint32_t>(stream) : 0u;
            // The local array has four places, so a count of 6 sets four targets. A count of 0
            // binds just the depth surface.
            const int count = std::clamp(r.count, 0, 4);
            RenderSurfaceHandle colors[4];
            for (int i = 0; i < count; ++i)
            {
                colors[i] = SurfaceOf(r.colors[i]);
                // An absent surface stands for the screen. The back buffer is looked up now, on
                // this thread, and not when the command was recorded; depth is handled likewise
                // below.
                if (!colors[i].IsValid())
                    colors[i] = RenderSurfaceHandle(device.GetBackBufferColorSurface());
            }
            RenderSurfaceHandle depth = SurfaceOf(r.depth);
            if (!depth.IsValid())
                depth = RenderSurfaceHandle(device.GetBackBufferDepthSurface());
            if (cmd == kGfxCmd_SetRenderTargetsWithFlags)
                device.SetRenderTargets(count, colors, depth, r.mipLevel, static_cast<CubemapFace>(r.face), flags);
            else
                device.SetRenderTargets(count, colors, depth, r.mipLevel, static_cast<CubemapFace>(r.face));
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_ResolveColorSurface:
        {
            const RenderSurfaceHandle source = SurfaceOf(Read<void*>(stream));
            const RenderSurfaceHandle dest = SurfaceOf(Read<void*>(stream));
            device.ResolveColorSurface(source, dest);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_ResolveDepthIntoTexture:
        {
            const RenderSurfaceHandle color = SurfaceOf(Read<void*>(stream));
            const RenderSurfaceHandle depth = SurfaceOf(Read<void*>(stream));
            device.ResolveDepthIntoTexture(color, depth);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_SetSurfaceFlags:
        {
            const GfxCmdSurfaceFlags r = Read<GfxCmdSurfaceFlags>(stream);
            device.SetSurfaceFlags(SurfaceOf(r.surface), r.flags, r.keepFlags);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_UploadTexture2D:
        {
            // Copied, not read in place, because ReadBufferData may release the record's bytes
            // while it fetches the pixels. The other texture uploads do the same for this reason.
            const GfxCmdUploadTexture2D r = Read<GfxCmdUploadTexture2D>(stream);
            unsigned char* data = static_cast<unsigned char*>(const_cast<void*>(ReadBufferData(stream, r.dataSize)));
            device.UploadTexture2D(r.texture, static_cast<TextureDimension>(r.dim), data, r.dataSize, r.width, r.height,
                                   r.format, r.mipCount, r.uploadFlags, r.skipMipLevels,
                                   static_cast<TextureUsageMode>(r.usageMode),
                                   static_cast<TextureColorSpace>(r.colorSpace));
            // The pixels may lie in the stream itself, so they are released after the upload call
            // has returned.
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_UploadTextureSubData2D:
        {
            const GfxCmdUploadTextureSubData2D r = Read<GfxCmdUploadTextureSubData2D>(stream);
            unsigned char* data = static_cast<unsigned char*>(const_cast<void*>(ReadBufferData(stream, r.dataSize)));
            device.UploadTextureSubData2D(r.texture, data, r.dataSize, r.mipLevel, r.x, r.y, r.width, r.height,
                                          r.format, static_cast<TextureColorSpace>(r.colorSpace));
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_UploadTextureCube:
        {
            const GfxCmdUploadTextureCube r = Read<GfxCmdUploadTextureCube>(stream);
            unsigned char* data = static_cast<unsigned char*>(const_cast<void*>(ReadBufferData(stream, r.dataSize)));
            device.UploadTextureCube(r.texture, data, r.dataSize, r.faceDataSize, r.size, r.format, r.mipCount,
                                     r.uploadFlags, static_cast<TextureColorSpace>(r.colorSpace));
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_UploadTexture3D:
        {
            const GfxCmdUploadTexture3D r = Read<GfxCmdUploadTexture3D>(stream);
            unsigned char* data = static_cast<unsigned char*>(const_cast<void*>(ReadBufferData(stream, r.dataSize)));
            device.UploadTexture3D(r.texture, data, r.dataSize, r.width, r.height, r.depth, r.format, r.mipCount,
                                   r.uploadFlags);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_DeleteTexture:
            device.DeleteTexture(Read<TextureID>(stream));
            stream.ReadReleaseData();
            break;
        case kGfxCmd_CreateSparseTexture:
        {
            const GfxCmdCreateSparseTexture r = Read<GfxCmdCreateSparseTexture>(stream);
            *static_cast<GfxDevice::SparseTileSize*>(r.resultSlot) = device.CreateSparseTexture(
                r.texture, r.width, r.height, r.format, r.mipCount, static_cast<TextureColorSpace>(r.colorSpace));
            stream.ReadReleaseData();
            // Comes after the tile size has been stored in the sender's slot, since the sender may
            // read it as soon as it wakes.
            Signal();
            break;
        }
        case kGfxCmd_UploadSparseTextureTile:
        {
            const GfxCmdUploadSparseTextureTile r = Read<GfxCmdUploadSparseTextureTile>(stream);
            const unsigned char* data =
                r.dataSize != 0 ? static_cast<const unsigned char*>(ReadBufferData(stream, r.dataSize)) : nullptr;
            device.UploadSparseTextureTile(r.texture, r.tileX, r.tileY, r.mip, data, r.dataSize, r.srcPitch);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_BeginFrame: device.BeginFrame(); break;
        case kGfxCmd_EndFrame: device.EndFrame(); break;
        case kGfxCmd_PresentFrame:
        {
            const GfxCmdPresentFrame r = Read<GfxCmdPresentFrame>(stream);
            // The lowest bit tells whether a set of channel assignments follows the record. If it
            // is clear, nothing more may be read.
            if ((r.hasChannels & 1) != 0)
                device.PresentFrame(&ReadInPlace<ChannelAssigns>(stream));
            else
                device.PresentFrame();
            // Posted after the present call has returned, so a thread waiting for this event
            // resumes with the frame handed over.
            if ((r.signalPresent & 1) != 0)
                SignalEvent(kEventTypePresent);
            m_LastPresentedFrame.store(static_cast<int>(r.presentIndex), std::memory_order_release);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_HandleInvalidState:
        {
            bool* result = Read<bool*>(stream);
            *result = device.HandleInvalidState();
            Signal();
            break;
        }
        case kGfxCmd_FinishRendering:
            device.FinishRendering();
            Signal();
            break;
        case kGfxCmd_InsertCPUFence:
            // Released before the fence is counted, so a thread let through by WaitOnCPUFence
            // finds the bytes of earlier commands free again.
            stream.ReadReleaseData();
            // Fences carry no number of their own; passing one adds 1. If the count stands at 4, a
            // thread waiting for fence 5 goes on after this line. The writer must therefore number
            // its fences in the order it queues them.
            m_CompletedFences.fetch_add(1, std::memory_order_acq_rel);
            break;
        case kGfxCmd_ImmediateVertex:
        {
            const Float3 v = Read<Float3>(stream);
            device.ImmediateVertex(v.v[0], v.v[1], v.v[2]);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_ImmediateNormal:
        {
            const Float3 v = Read<Float3>(stream);
            device.ImmediateNormal(v.v[0], v.v[1], v.v[2]);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_ImmediateColor:
        {
            const Float4 v = Read<Float4>(stream);
            device.ImmediateColor(v.v[0], v.v[1], v.v[2], v.v[3]);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_ImmediateTexCoordAll:
        {
            const Float3 v = Read<Float3>(stream);
            device.ImmediateTexCoordAll(v.v[0], v.v[1], v.v[2]);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_ImmediateTexCoord:
        {
            const int unit = Read<int32_t>(stream);
            const Float3 v = Read<Float3>(stream);
            device.ImmediateTexCoord(unit, v.v[0], v.v[1], v.v[2]);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_ImmediateBegin: device.ImmediateBegin(static_cast<GfxPrimitiveType>(Read<int32_t>(stream))); break;
        case kGfxCmd_ImmediateEnd:
            device.ImmediateEnd();
            stream.ReadReleaseData();
            break;
        case kGfxCmd_CaptureScreenshot:
        {
            // The result and the pixels go to memory of the waiting sender, which must stay valid
            // until the reply. The same holds for the image in kGfxCmd_ReadbackImage.
            const GfxCmdCaptureScreenshot r = Read<GfxCmdCaptureScreenshot>(stream);
            *r.result = device.CaptureScreenshot(r.left, r.bottom, r.width, r.height, r.rgba32);
            stream.ReadReleaseData();
            Signal();
            break;
        }
        case kGfxCmd_ReadbackImage:
        {
            const GfxCmdReadbackImage r = Read<GfxCmdReadbackImage>(stream);
            *r.result = device.ReadbackImage(*static_cast<ImageReference*>(r.image), r.left, r.bottom, r.width,
                                             r.height, r.destX, r.destY);
            stream.ReadReleaseData();
            Signal();
            break;
        }
        case kGfxCmd_GrabIntoRenderTexture:
        {
            const GfxCmdGrabIntoRenderTexture r = Read<GfxCmdGrabIntoRenderTexture>(stream);
            device.GrabIntoRenderTexture(SurfaceOf(r.color), SurfaceOf(r.depth), r.x, r.y, r.width, r.height);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_SetActiveContext:
            device.SetActiveContext(Read<void*>(stream));
            Signal();
            break;
        case kGfxCmd_ResetFrameStats: device.ResetFrameStats(); break;
        case kGfxCmd_BeginFrameStats:
            device.GetFrameStats().BeginFrameStats();
            // Remembers the reader's total waiting time so far. kGfxCmd_EndFrameStats subtracts it
            // from the later total, so both commands must come from the same stream for the
            // difference to mean anything.
            m_ReadWaitAtFrameStart = stream.GetReaderWaitSeconds();
            break;
        case kGfxCmd_EndFrameStats:
        {
            GfxDeviceStats& stats = device.GetFrameStats();
            stats.EndRenderFrameStats();
            // Only work counts: the time spent waiting for commands is taken out.
            const double waited = stream.GetReaderWaitSeconds() - m_ReadWaitAtFrameStart;
            // A frame that took 0.016 seconds, of which 0.006 were spent waiting for commands, is
            // recorded as 0.010.
            stats.SetRenderFrameTime(stats.GetRenderFrameTime() - static_cast<float>(waited));
            break;
        }
        case kGfxCmd_SaveDrawStats: device.SaveDrawStats(); break;
        case kGfxCmd_RestoreDrawStats: device.RestoreDrawStats(); break;
        case kGfxCmd_SynchronizeStats:
        {
            // Guards the snapshot against GetLastFrameStats on another thread. Texture usage is
            // added up first so that the copy includes it.
            Mutex::AutoLock lock(*m_StatsMutex);
            device.GetFrameStats().AccumulateUsedTextureUsage();
            m_FrameStats = device.GetFrameStats();
            break;
        }
        case kGfxCmd_SetWireframe: device.SetWireframe(Read<int32_t>(stream) != 0); break;
        case kGfxCmd_Quit:
            // The thread's loop sees the flag once this command is done. The reply tells the
            // sender that the request was reached, not that the thread has ended; the destructor
            // waits for that.
            m_Quit.store(true, std::memory_order_release);
            Signal();
            break;
        case kGfxCmd_VBO_UpdateVertexData:
        {
            ClientDeviceVBO* cell = Read<ClientDeviceVBO*>(stream);
            VertexBufferData data = Read<VertexBufferData>(stream);
            // The sender's pointer serves as a flag here: if it is set, the vertex bytes follow in
            // the stream, and it is replaced by the address where the worker finds them. The
            // payload is consumed even if the VBO turns out to be missing.
            if (data.buffer != nullptr)
                data.buffer =
                    static_cast<uint8_t*>(const_cast<void*>(ReadBufferData(stream, static_cast<int>(data.bufferSize))));
            if (VBO* vbo = VBOOf(cell))
                vbo->UpdateVertexData(data);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_VBO_UpdateIndexData:
        {
            ClientDeviceVBO* cell = Read<ClientDeviceVBO*>(stream);
            IndexBufferData data;
            data.count = Read<int32_t>(stream);
            data.hasTopologies = Read<uint32_t>(stream);
            // The byte length is sent apart from the index count and decides alone whether a
            // payload follows. Zero means no bytes and a null pointer.
            const uint32_t bytes = Read<uint32_t>(stream);
            data.indices = bytes != 0 ? ReadBufferData(stream, static_cast<int>(bytes)) : nullptr;
            VBO* vbo = VBOOf(cell);
            if (vbo != nullptr && device.GetRenderer() == kGfxRendererOpenGLES20)
            {
                // This buffer reads its last indices again later: keep them past the stream bytes.
                std::vector<uint16_t>& kept = m_KeptIndices->byVBO[vbo];
                if (data.indices != nullptr)
                {
                    // Indices are 16 bits wide, so 12 bytes make 6 of them.
                    kept.assign(static_cast<const uint16_t*>(data.indices),
                                static_cast<const uint16_t*>(data.indices) + bytes / 2);
                    // The VBO is pointed at the kept copy. That address holds until the next index
                    // update or the deletion of this VBO; adding other VBOs to the map does not
                    // move it.
                    data.indices = kept.data();
                }
                else
                    kept.clear();
            }
            if (vbo != nullptr)
                vbo->UpdateIndexData(data);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_VBO_Draw:
        {
            const DrawVBORecord& r = ReadInPlace<DrawVBORecord>(stream);
            if (VBO* vbo = VBOOf(r.vbo))
                vbo->DrawVBO(r.channels, r.firstIndexByte, r.indexCount, static_cast<GfxPrimitiveType>(r.topology),
                             r.firstVertex, r.vertexCount);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_VBO_DrawCustomIndexed:
        {
            const DrawCustomIndexedRecord r = Read<DrawCustomIndexedRecord>(stream);
            // Two bytes per index, so 300 indices take 600 bytes. They are gathered in the
            // temporary buffer because the draw call needs them in one block, and they are
            // consumed even when there is no VBO to draw.
            const uint32_t bytes = r.indexCount * 2u;
            if (m_TempBuffer.size() < bytes)
                m_TempBuffer.resize(bytes);
            stream.ReadStreamingData(m_TempBuffer.data(), bytes, 4, kGfxStreamChunkSize);
            if (VBO* vbo = VBOOf(r.vbo))
                vbo->DrawCustomIndexed(r.channels, m_TempBuffer.data(), r.indexCount,
                                       static_cast<GfxPrimitiveType>(r.topology), r.vertexRangeBegin, r.vertexRangeEnd,
                                       r.drawVertexCount);
            break;
        }
        case kGfxCmd_VBO_Recreate:
            if (VBO* vbo = VBOOf(Read<ClientDeviceVBO*>(stream)))
                vbo->Recreate();
            break;
        case kGfxCmd_VBO_MapVertexStream:
        {
            // Frees what has been read so far, so the writer has room for the vertex data that
            // comes in pieces.
            stream.ReadReleaseData();
            const GfxCmdVBOStream r = Read<GfxCmdVBOStream>(stream);
            VBO* vbo = VBOOf(static_cast<ClientDeviceVBO*>(r.vbo));
            if (!device.IsValidState() || vbo == nullptr)
            {
                // The vertex bytes are in the stream whether or not they can be used. Reading them
                // to a null destination discards them and leaves the reader at the next command.
                // In this record the value field is the byte count; for
                // kGfxCmd_VBO_SetVertexStreamMode it is the mode.
                stream.ReadStreamingData(nullptr, r.value, 4, kGfxStreamChunkSize);
                break;
            }
            VertexStreamData mapped;
            if (!vbo->MapVertexStream(mapped, r.stream))
            {
                ErrorString("Failed to map vertex stream!");
                stream.ReadStreamingData(nullptr, r.value, 4, kGfxStreamChunkSize);
                break;
            }
            // Copies from the stream straight into the mapped buffer, with no temporary copy in
            // between.
            stream.ReadStreamingData(mapped.buffer, r.value, 4, kGfxStreamChunkSize);
            if (mapped.buffer != nullptr)
                vbo->UnmapVertexStream(r.stream);
            break;
        }
        case kGfxCmd_VBO_SetVertexStreamMode:
        {
            const GfxCmdVBOStream r = Read<GfxCmdVBOStream>(stream);
            if (VBO* vbo = VBOOf(static_cast<ClientDeviceVBO*>(r.vbo)))
                vbo->SetVertexStreamMode(r.stream, static_cast<StreamMode>(r.value));
            break;
        }
        case kGfxCmd_VBO_SetIndicesDynamic:
        {
            const IndicesDynamicRecord r = Read<IndicesDynamicRecord>(stream);
            if (VBO* vbo = VBOOf(r.vbo))
                vbo->SetIndicesDynamic(r.dynamic != 0);
            break;
        }
        case kGfxCmd_CreateVBO:
        {
            ClientDeviceVBO* cell = Read<ClientDeviceVBO*>(stream);
            // The release store publishes the pointer together with the finished object, for the
            // acquire load in VBOOf.
            cell->internalVBO.store(device.CreateVBO(), std::memory_order_release);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_DeleteVBO:
        {
            ClientDeviceVBO* cell = Read<ClientDeviceVBO*>(stream);
            // A cell may hold no VBO, for instance when creation gave none; the cell itself is
            // freed regardless. The worker is its last user, so the sender must not queue this
            // cell again after this command.
            if (VBO* vbo = VBOOf(cell))
            {
                m_KeptIndices->byVBO.erase(vbo);
                device.DeleteVBO(vbo);
            }
            delete cell;
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_VBO_UseAsStreamOutput:
            if (VBO* vbo = VBOOf(Read<ClientDeviceVBO*>(stream)))
                vbo->UseAsStreamOutput();
            break;
        case kGfxCmd_DynVBO_Chunk:
        {
            const GfxCmdDynamicChunk r = Read<GfxCmdDynamicChunk>(stream);
            DynamicVBO& dynamic = device.GetDynamicVBO();
            void* vertices = nullptr;
            void* indices = nullptr;
            // Asks the dynamic buffer for space and streams the vertices, then the indices,
            // directly into it. Without indices a null is passed in place of the index pointer, so
            // none are requested.
            const bool ok = dynamic.GetChunk(r.channelMask, r.vertexCount, r.indexCount,
                                             static_cast<DynamicVBO::RenderMode>(r.renderMode), &vertices,
                                             r.indexCount != 0 ? &indices : nullptr);
            if (!ok)
                vertices = indices = nullptr;
            // With a stride of 24 and 4 vertices this takes 96 bytes; 6 indices then take another
            // 12.
            stream.ReadStreamingData(vertices, r.stride * r.vertexCount, 4, kGfxStreamChunkSize);
            if (r.indexCount != 0)
                stream.ReadStreamingData(indices, r.indexCount * 2u, 4, kGfxStreamChunkSize);
            if (ok)
                dynamic.ReleaseChunk(r.vertexCount, r.indexCount);
            stream.ReadReleaseData();
            break;
        }
        case kGfxCmd_DynVBO_DrawChunk:
            // Draws the chunk put there by the kGfxCmd_DynVBO_Chunk handler, which must have run
            // before. Just the channels are sent, because the dynamic buffer holds the rest.
            device.GetDynamicVBO().DrawChunk(ReadInPlace<ChannelAssigns>(stream));
            stream.ReadReleaseData();
            break;
        case kGfxCmd_DisplayList_Call: RunDisplayListCall(stream); break;
        case kGfxCmd_DisplayList_End: RunDisplayListEnd(); break;
        case kGfxCmd_AcquireThreadOwnership:
            // This and the release below move the device between threads. The reply comes after
            // the step is done, so the sender knows when it may go on. After a release the worker
            // must be sent no device work until it has acquired the device again.
            device.AcquireThreadOwnership();
            SetRealGfxDeviceThreadOwnership();
            Signal();
            break;
        case kGfxCmd_ReleaseThreadOwnership:
            device.ReleaseThreadOwnership();
            Signal();
            break;
        case kGfxCmd_InsertCustomMarker: device.InsertCustomMarker(Read<int32_t>(stream)); break;
        case kGfxCmd_SetComputeBufferData:
        {
            const ComputeBufferID buffer = Read<ComputeBufferID>(stream);
            const uint64_t size = Read<uint64_t>(stream);
            // Sizes travel as 64 bits but are used as 32, so one transfer must stay below 4 GiB.
            const uint32_t bytes = static_cast<uint32_t>(size);
            if (m_TempBuffer.size() < bytes)
                m_TempBuffer.resize(bytes);
            stream.ReadStreamingData(m_TempBuffer.data(), bytes, 4, kGfxStreamChunkSize);
            device.SetComputeBufferData(buffer, m_TempBuffer.data(), bytes);
            break;
        }
        case kGfxCmd_GetComputeBufferData:
        {
            const ComputeBufferID buffer = Read<ComputeBufferID>(stream);
            const uint64_t size = Read<uint64_t>(stream);
            void* dest = Read<void*>(stream);
            // The device writes directly into the sender's memory, which is why the sender has to
            // wait for the reply before it reads or frees it.
            device.GetComputeBufferData(buffer, dest, static_cast<size_t>(size));
            stream.ReadReleaseData();
            Signal();
            break;
        }
        case kGfxCmd_CopyComputeBufferCount:
        {
            const ComputeBufferID source = Read<ComputeBufferID>(stream);
            const ComputeBufferID dest = Read<ComputeBufferID>(stream);
            // Source and destination are read beforehand, leaving a single read inside the call,
            // so the order is certain.
            device.CopyComputeBufferCount(source, dest, Read<uint32_t>(stream));
            break;
        }
        case kGfxCmd_SetRandomWriteTargetTexture:
        {
            const int index = Read<int32_t>(stream);
            device.SetRandomWriteTargetTexture(index, Read<TextureID>(stream));
            break;
        }
        case kGfxCmd_SetRandomWriteTargetBuffer:
        {
            const int index = Read<int32_t>(stream);
            device.SetRandomWriteTargetBuffer(index, Read<ComputeBufferID>(stream));
            break;
        }
        case kGfxCmd_ClearRandomWriteTargets: device.ClearRandomWriteTargets(); break;
        case kGfxCmd_CreateComputeProgram:
        {
            ClientDeviceComputeProgram* cell = Read<ClientDeviceComputeProgram*>(stream);
            const uint32_t bytes = static_cast<uint32_t>(Read<uint64_t>(stream));
            if (m_TempBuffer.size() < bytes)
                m_TempBuffer.resize(bytes);
            stream.ReadStreamingData(m_TempBuffer.data(), bytes, 4, kGfxStreamChunkSize);
            // No reply is sent. The handle lands in the shared cell, and a dispatch queued later
            // runs after this and finds it there.
            cell->internalHandle = device.CreateComputeProgram(m_TempBuffer.data(), bytes);
            break;
        }
        case kGfxCmd_DestroyComputeProgram:
        {
            ClientDeviceComputeProgram* cell = Read<ClientDeviceComputeProgram*>(stream);
            device.DestroyComputeProgram(cell->internalHandle);
            delete cell;
            break;
        }
        case kGfxCmd_CreateComputeConstantBuffers:
        {
            const uint32_t count = Read<uint32_t>(stream);
            ClientDeviceConstantBuffer* records[kMaxComputeEntries] = {};
            unsigned sizes[kMaxComputeEntries] = {};
            ConstantBufferHandle handles[kMaxComputeEntries];
            // Reads the whole list even when it is too long, but stores just the first 16 entries.
            // With 20 entries, 20 pointers are read and the command is then skipped as a whole,
            // with the reader at the next command.
            for (uint32_t i = 0; i < count; ++i)
            {
                ClientDeviceConstantBuffer* record = Read<ClientDeviceConstantBuffer*>(stream);
                if (i < kMaxComputeEntries)
                {
                    records[i] = record;
                    sizes[i] = record != nullptr ? record->size : 0u;
                }
            }
            stream.ReadReleaseData();
            if (count > kMaxComputeEntries)
            {
                ErrorString(
                    Format("A compute list of %u entries is more than %u; it is skipped", count, kMaxComputeEntries));
                break;
            }
            device.CreateComputeConstantBuffers(count, sizes, handles);
            // Results are matched to records by position, so a null record still takes a place in
            // the list, with size 0.
            for (uint32_t i = 0; i < count; ++i)
                if (records[i] != nullptr)
                    records[i]->internalHandle = handles[i];
            break;
        }
        case kGfxCmd_DestroyComputeConstantBuffers:
        {
            const uint32_t count = Read<uint32_t>(stream);
            ConstantBufferHandle handles[kMaxComputeEntries];
            for (uint32_t i = 0; i < count; ++i)
            {
                ClientDeviceConstantBuffer* record = Read<ClientDeviceConstantBuffer*>(stream);
                // The handle is copied out before the record is deleted on the next step.
                if (record != nullptr && i < kMaxComputeEntries)
                    handles[i] = record->internalHandle;
                delete record;
            }
            stream.ReadReleaseData();
            if (count > kMaxComputeEntries)
            {
                ErrorString(
                    Format("A compute list of %u entries is more than %u; it is skipped", count, kMaxComputeEntries));
                break;
            }
            device.DestroyComputeConstantBuffers(count, handles);
            break;
        }
        case kGfxCmd_CreateComputeBuffer:
        {
            const ComputeBufferID id = Read<ComputeBufferID>(stream);
            const uint64_t count = Read<uint64_t>(stream);
            const uint64_t stride = Read<uint64_t>(stream);
            device.CreateComputeBuffer(id, static_cast<size_t>(count), static_cast<size_t>(stride),
                                       Read<uint32_t>(stream));
            break;
        }
        case kGfxCmd_DestroyComputeBuffer: device.DestroyComputeBuffer(Read<ComputeBufferID>(stream)); break;
        case kGfxCmd_UpdateComputeConstantBuffers:
        {
            const uint32_t count = Read<uint32_t>(stream);
            const uint32_t dirty = Read<uint32_t>(stream);
            ConstantBufferHandle handles[kMaxComputeEntries];
            unsigned sizes[2 * kMaxComputeEntries] = {};
            unsigned offsets[2 * kMaxComputeEntries] = {};
            int bindPoints[2 * kMaxComputeEntries] = {};
            for (uint32_t i = 0; i < count; ++i)
            {
                const ClientDeviceConstantBuffer* record = Read<const ClientDeviceConstantBuffer*>(stream);
                const uint32_t size = Read<uint32_t>(stream);
                const uint32_t offset = Read<uint32_t>(stream);
                const int32_t bindPoint = Read<int32_t>(stream);
                if (i >= kMaxComputeEntries)
                    continue;
                if (record != nullptr)
                    handles[i] = record->internalHandle;
                sizes[i] = size;
                offsets[i] = offset;
                bindPoints[i] = bindPoint;
            }
            // The constant data follows the list and is consumed before the length check, so that
            // a skipped command also leaves the reader in the right place.
            const uint32_t dataSize = static_cast<uint32_t>(Read<uint64_t>(stream));
            if (m_TempBuffer.size() < dataSize)
                m_TempBuffer.resize(dataSize);
            stream.ReadStreamingData(m_TempBuffer.data(), dataSize, 4, kGfxStreamChunkSize);
            if (count > kMaxComputeEntries)
            {
                ErrorString(
                    Format("A compute list of %u entries is more than %u; it is skipped", count, kMaxComputeEntries));
                break;
            }
            device.UpdateComputeConstantBuffers(count, handles, dirty, dataSize, m_TempBuffer.data(), sizes, offsets,
                                                bindPoints);
            break;
        }
        case kGfxCmd_UpdateComputeResources: RunUpdateComputeResources(stream); break;
        case kGfxCmd_DispatchComputeProgram:
        {
            const ClientDeviceComputeProgram* cell = Read<const ClientDeviceComputeProgram*>(stream);
            const uint32_t x = Read<uint32_t>(stream);
            const uint32_t y = Read<uint32_t>(stream);
            const uint32_t z = Read<uint32_t>(stream);
            // With no program cell the device gets a default handle. The three group counts are
            // read before that, one by one, to fix their order.
            device.DispatchComputeProgram(cell != nullptr ? cell->internalHandle : ComputeProgramHandle(), x, y, z);
            break;
        }
        case kGfxCmd_DrawNullGeometry:
        {
            const int topology = Read<int32_t>(stream);
            const int vertexCount = Read<int32_t>(stream);
            const int instanceCount = Read<int32_t>(stream);
            device.DrawNullGeometry(static_cast<GfxPrimitiveType>(topology), vertexCount, instanceCount);
            break;
        }
        case kGfxCmd_DrawNullGeometryIndirect:
        {
            const int topology = Read<int32_t>(stream);
            const ComputeBufferID buffer = Read<ComputeBufferID>(stream);
            device.DrawNullGeometryIndirect(static_cast<GfxPrimitiveType>(topology), buffer, Read<uint32_t>(stream));
            break;
        }
        case kGfxCmd_QueryGraphicsCaps:
            // The length is the smaller of the fixed reply size and what remains of the struct
            // after the offset, so the copy cannot run past its end. If the struct had 1000 bytes
            // and the offset were 200, at most 800 would be sent.
            WritebackData(stream, CapsBlock(),
                          static_cast<int>(std::min<size_t>(
                              kGfxCapsReplySize, sizeof(GraphicsCaps) - offsetof(GraphicsCaps, shaderCaps))));
            break;
        case kGfxCmd_DeleteGPUSkinningInfo: device.DeleteGPUSkinningInfo(Read<GPUSkinningInfo*>(stream)); break;
        case kGfxCmd_SkinOnGPU:
        {
            GPUSkinningInfo* info = Read<GPUSkinningInfo*>(stream);
            const ClientDeviceVBO* cell = Read<const ClientDeviceVBO*>(stream);
            const bool last = Read<uint8_t>(stream) != 0;
            // The target is looked up now, because the cell holds a VBO only once the worker has
            // run its creation command.
            info->SetDestVBO(VBOOf(cell));
            device.SkinOnGPU(info, last);
            break;
        }
        case kGfxCmd_UpdateSkinSourceData:
        {
            GPUSkinningInfo* info = Read<GPUSkinningInfo*>(stream);
            // Vertices and influences are sent as bare pointers and no reply is posted. The sender
            // must therefore keep that memory unchanged until this command has run, for instance
            // by waiting for a fence queued after it.
            const void* vertices = Read<const void*>(stream);
            const BoneInfluence* influences = Read<const BoneInfluence*>(stream);
            const bool dirty = Read<uint8_t>(stream) != 0;
            device.UpdateSkinSourceData(info, vertices, influences, dirty);
            break;
        }
        case kGfxCmd_UpdateSkinBonePoses:
        {
            GPUSkinningInfo* info = Read<GPUSkinningInfo*>(stream);
            // The poses themselves are in the stream, unlike the skin source data above, so the
            // sender may reuse its own array at once. A negative count is taken as zero.
            const int count = std::max(Read<int32_t>(stream), 0);
            const void* poses = stream.GetReadDataPointer(static_cast<uint32_t>(count) * sizeof(Matrix4x4f), 4);
            device.UpdateSkinBonePoses(info, count, static_cast<const Matrix4x4f*>(poses));
            break;
        }
        case kGfxCmd_SetStereoTarget:
            device.SetStereoTarget(static_cast<StereoscopicEye>(Read<int32_t>(stream)));
            break;
        case kGfxCmd_SetDisplayTarget: device.SetDisplayTarget(Read<uint32_t>(stream)); break;
        default:
            // A handler that reads too much or too little leaves the reader in the middle of some
            // data, and the mistake shows up here, one command later. That is why the message
            // names the previous command too.
            ErrorString(Format("Gfx command not handled: %d (Last command: %d)", static_cast<int>(cmd),
                               g_GfxWorkerLastCommand));
            break;
    }
    g_GfxWorkerLastCommand = static_cast<int>(cmd);
    // Many commands leave their bytes unreleased for a later one; a long run of them is released
    // before it could hold the whole ring, so the writer never waits on bytes already run.
    if (stream.GetMode() == ThreadedStreamBuffer::kModeThreaded)
    {
        const ThreadedStreamBuffer::BufferState& reader = stream.GetReaderState();
        const uint64_t size = stream.GetBufferSize();
        // Wraps and position are joined into one running byte count, in 64 bits so the product
        // does not overflow. In a ring of 1024 bytes, 3 wraps and position 100 make 3172; a last
        // release at 2 wraps and position 1000 makes 3048. The 124 bytes between are below the
        // limit of 128, so nothing happens until at least 4 more are read.
        const uint64_t position = static_cast<uint64_t>(reader.m_Wraps) * size + reader.m_Pos;
        const uint64_t released = static_cast<uint64_t>(reader.m_CommittedWraps) * size + reader.m_CommittedPos;
        if (position - released >= size / 8)
            stream.ReadReleaseData();
    }
}

// Reads four lists, each with its length in front: textures, samplers, input buffers and outputs.
// It binds them with one device call. The lists are read to their ends even when too long, and the
// command is then dropped as a whole, so the device does not get a partial set of bindings.
void GfxDeviceWorker::RunUpdateComputeResources(ThreadedStreamBuffer& stream)
{
    TextureID textures[kMaxComputeEntries];
    int textureBindPoints[2 * kMaxComputeEntries] = {};
    unsigned samplers[2 * kMaxComputeEntries] = {};
    ComputeBufferID inBuffers[kMaxComputeEntries] = {};
    int inBindPoints[2 * kMaxComputeEntries] = {};
    ComputeBufferID outBuffers[kMaxComputeEntries] = {};
    TextureID outTextures[kMaxComputeEntries];
    unsigned outBindPoints[2 * kMaxComputeEntries] = {};
    bool tooMany = false;
    const uint32_t textureCount = Read<uint32_t>(stream);
    for (uint32_t i = 0; i < textureCount; ++i)
    {
        const TextureID texture = Read<TextureID>(stream);
        const int32_t bindPoint = Read<int32_t>(stream);
        // Entries past the sixteenth are read but not stored, which protects the local arrays. The
        // other three loops follow the same rule.
        if (i < kMaxComputeEntries)
        {
            textures[i] = texture;
            textureBindPoints[i] = bindPoint;
        }
    }
    const uint32_t samplerCount = Read<uint32_t>(stream);
    for (uint32_t i = 0; i < samplerCount; ++i)
    {
        const uint32_t sampler = Read<uint32_t>(stream);
        if (i < kMaxComputeEntries)
            samplers[i] = sampler;
    }
    const uint32_t inCount = Read<uint32_t>(stream);
    for (uint32_t i = 0; i < inCount; ++i)
    {
        const ComputeBufferID buffer = Read<ComputeBufferID>(stream);
        const int32_t bindPoint = Read<int32_t>(stream);
        if (i < kMaxComputeEntries)
        {
            inBuffers[i] = buffer;
            inBindPoints[i] = bindPoint;
        }
    }
    const uint32_t outCount = Read<uint32_t>(stream);
    for (uint32_t i = 0; i < outCount; ++i)
    {
        // An output entry carries both a buffer and a texture, and both are passed on at the same
        // index with a shared bind point.
        const ComputeBufferID buffer = Read<ComputeBufferID>(stream);
        const TextureID texture = Read<TextureID>(stream);
        const uint32_t bindPoint = Read<uint32_t>(stream);
        if (i < kMaxComputeEntries)
        {
            outBuffers[i] = buffer;
            outTextures[i] = texture;
            outBindPoints[i] = bindPoint;
        }
    }
    // Everything has been copied into locals by now, so the bytes can go back to the writer before
    // the device call.
    stream.ReadReleaseData();
    tooMany = textureCount > kMaxComputeEntries || samplerCount > kMaxComputeEntries || inCount > kMaxComputeEntries ||
              outCount > kMaxComputeEntries;
    // The device receives the counts as they were sent, so this test must come before the call.
    // Counts of 16, 3, 17 and 0 fail on the third list, and none of the four is bound.
    if (tooMany)
    {
        ErrorString(Format("A compute list of more than %u entries is skipped", kMaxComputeEntries));
        return;
    }
    m_Device->UpdateComputeResources(textureCount, textures, textureBindPoints, samplerCount, samplers, inCount,
                                     inBuffers, inBindPoints, outCount, outBuffers, outTextures, outBindPoints);
}
