/*
 * Wraps GL buffer objects and pools them by usage and size, so a released buffer can serve a later
 * request. AcquireBuffer takes a fitting free buffer or makes one; the holder fills it through
 * Upload, Map or RecreateWithData and hands it back with Release. The manager's frame number,
 * stamped on a buffer by the Record methods, decides whether a released buffer goes straight to
 * the free sets or waits in the pending list. AdvanceFrame moves that clock, frees waiting buffers
 * and prunes old ones. GL storage is made on first use, not at construction.
 */
#include "Runtime/GfxDevice/opengles30/DataBufferGLES30.h"

#include "Runtime/GfxDevice/opengles/BufferReportingGLES.h"

#include <algorithm> // std::min
#include <cstring>   // memcpy

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles30/VBOGLES30.h" // the bound buffers
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
struct UsageGL
{
    GLenum target;
    GLenum usage;
};
// Indexed directly by BufferUsage, so the rows must stay in the order of that enum.
const UsageGL kUsageGL[DataBufferGLES30::kBufferUsageCount] = {
    {GL_ARRAY_BUFFER, GL_STATIC_DRAW},
    {GL_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
    {GL_TRANSFORM_FEEDBACK_BUFFER, GL_STATIC_COPY},
    {GL_ELEMENT_ARRAY_BUFFER, GL_STATIC_DRAW},
    {GL_ELEMENT_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
    {GL_UNIFORM_BUFFER, GL_STATIC_DRAW},
    {GL_UNIFORM_BUFFER, GL_DYNAMIC_DRAW},
};

// Made by the first GetBufferManagerGLES30 call and returned by later ones.
BufferManagerGLES30* s_Manager = nullptr;
} // namespace

DataBufferGLES30::DataBufferGLES30(BufferManagerGLES30& manager, int size, BufferUsage usage)
    : m_Manager(manager), m_Size(size), m_Usage(usage)
{
    ++m_Manager.m_LiveBuffers;
    // The unsigned cast sends negative values to the error branch too. A buffer made there still
    // works through the copy-write target, but InsertFree deletes it instead of pooling it.
    if (static_cast<uint32_t>(usage) < kBufferUsageCount)
    {
        m_Target = kUsageGL[usage].target;
        m_GLUsage = kUsageGL[usage].usage;
    }
    else
    {
        printf_console("ERROR: Invalid DataBufferGLES30 binding: %d\n", static_cast<int>(usage));
        printf_console("ERROR: Invalid DataBufferGLES30 usage: %d\n", static_cast<int>(usage));
        m_Target = GL_COPY_WRITE_BUFFER;
        m_GLUsage = GL_DYNAMIC_DRAW;
    }
    gGL.GenBuffers(1, &m_Buffer);
}

DataBufferGLES30::~DataBufferGLES30()
{
    // Counted down before the early return, so a buffer without a GL name leaves the live count as
    // well.
    --m_Manager.m_LiveBuffers;
    if (m_Buffer == 0)
        return;
    ReportGLBufferDeletedGLES(m_Buffer);
    // GL may hand a deleted name out again, so the records kept under it are dropped before the
    // deletion.
    ForgetBufferGLES30(m_Buffer);
    gGL.DeleteBuffers(1, &m_Buffer);
}

// The caller gives the buffer up here: it may be reused, or already deleted, when this returns.
void DataBufferGLES30::Release()
{
    m_Manager.ReleaseBuffer(this);
}

void DataBufferGLES30::RecreateWithData(int size, const void* data)
{
    BindBufferGLES30(m_Target, m_Buffer);
    gGL.BufferData(m_Target, size, data, m_GLUsage);
    EndBufferUseGLES30(m_Target);
    RecordRecreate(size);
}

// Grows but never shrinks: a store that is already large enough is kept with its contents.
void DataBufferGLES30::EnsureStorage(int size)
{
    if (!m_StorageMade || m_Size < size)
        RecreateStorage(size);
}

void DataBufferGLES30::Upload(int offset, int size, const void* data)
{
    if (!m_StorageMade)
    {
        // A first upload that covers the whole size creates and fills the store in one GL call. A
        // partial one needs an empty store of m_Size first.
        if (offset == 0 && size == m_Size)
        {
            RecreateWithData(size, data);
            return;
        }
        RecreateWithData(m_Size, nullptr);
    }
    BindBufferGLES30(m_Target, m_Buffer);
    if (gGraphicsCaps.gles.useMapBufferForUpload)
    {
        // Invalidating drops the whole buffer's old contents, not just the range, and
        // unsynchronized mapping doesn't wait for draws still reading it. UploadRange is the path
        // that keeps the bytes outside the range.
        void* mapped = gGL.MapBufferRange(m_Target, offset, size,
                                          GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
        if (mapped != nullptr)
        {
            memcpy(mapped, data, static_cast<size_t>(size));
            gGL.UnmapBuffer(m_Target);
        }
    }
    else
        gGL.BufferSubData(m_Target, offset, size, data);
    EndBufferUseGLES30(m_Target);
    m_LastUpdate = m_Manager.GetFrameNumber();
}

void DataBufferGLES30::UploadRange(int offset, int size, const void* data)
{
    if (!m_StorageMade)
    {
        Upload(offset, size, data);
        return;
    }
    BindBufferGLES30(m_Target, m_Buffer);
    gGL.BufferSubData(m_Target, offset, size, data);
    EndBufferUseGLES30(m_Target);
    m_LastUpdate = m_Manager.GetFrameNumber();
}

void* DataBufferGLES30::Map(int offset, int size, unsigned access)
{
    if (!m_StorageMade)
        RecreateStorage(m_Size);
    BindBufferGLES30(m_Target, m_Buffer);
    void* mapped = gGL.MapBufferRange(m_Target, offset, size, access);
    // The mapping belongs to the buffer object, not to the binding, so it outlasts this; Unmap
    // binds the buffer again.
    EndBufferUseGLES30(m_Target);
    return mapped;
}

// GL counts this offset from the start of the mapped range: after Map(256, ...), flushing 0 with
// size 64 covers buffer bytes 256 to 319. The mapping must have been made with
// GL_MAP_FLUSH_EXPLICIT_BIT.
void DataBufferGLES30::FlushMappedRange(int offset, int size)
{
    BindBufferGLES30(m_Target, m_Buffer);
    gGL.FlushMappedBufferRange(m_Target, offset, size);
    EndBufferUseGLES30(m_Target);
}

void DataBufferGLES30::Unmap()
{
    BindBufferGLES30(m_Target, m_Buffer);
    gGL.UnmapBuffer(m_Target);
    EndBufferUseGLES30(m_Target);
    m_LastUpdate = m_Manager.GetFrameNumber();
}

void DataBufferGLES30::RecordRecreate(int size)
{
    // A new store of the size already reported leaves the profiler's record as it is; reporting
    // it again would only drop and remake the record.
    if (!m_StorageMade || m_Size != size)
        ReportGLBufferStoreGLES(m_Buffer, size);
    // Set only after the comparison above, which needs the old size and flag. The constructor sets
    // m_Size before any store exists, so size alone can't tell whether one was reported.
    m_Size = size;
    m_LastRecreate = m_Manager.GetFrameNumber();
    m_StorageMade = true;
}

void DataBufferGLES30::RecordUpdate()
{
    m_LastUpdate = m_Manager.GetFrameNumber();
}

// The stall test and the pruning age both rest on this stamp, so a draw that goes unrecorded makes
// the buffer look idle.
void DataBufferGLES30::RecordRender()
{
    m_LastRender = m_Manager.GetFrameNumber();
}

bool BufferUpdateCausesStallGLES30(const DataBufferGLES30* buffer)
{
    // A buffer drawn in frame 10 counts as busy in frames 10 and 11 and as idle from frame 12.
    return buffer->GetManager().GetFrameNumber() - buffer->GetLastRenderFrame() < 2;
}

// ---- the pool --------------------------------------------------------------------------------

BufferManagerGLES30::~BufferManagerGLES30()
{
    // Each buffer's destructor decrements m_LiveBuffers through its manager reference, so no
    // buffer may outlive the manager.
    for (DataBufferGLES30* buffer : m_Pending)
        KESTO_DELETE(buffer, kMemGfxDevice);
    for (auto& set : m_Free)
        for (auto& entry : set)
            KESTO_DELETE(entry.second, kMemGfxDevice);
}

namespace
{
// Room for `count` entries, at least doubling, so that reserving for every buffer made stays
// linear in the buffers.
template <class Vector> void ReserveFor(Vector& vector, size_t count)
{
    if (vector.capacity() < count)
        vector.reserve(std::max(count, 2 * vector.capacity()));
}
} // namespace

DataBufferGLES30* BufferManagerGLES30::AcquireBuffer(int size, DataBufferGLES30::BufferUsage usage)
{
    if (static_cast<uint32_t>(usage) < DataBufferGLES30::kBufferUsageCount)
    {
        auto& set = m_Free[usage];
        // Finds the smallest free buffer that is large enough. A request for 1000 bytes accepts
        // sizes 1000 to 1999, so the result may be larger than asked.
        auto found = set.lower_bound(size);
        // A buffer more than twice the size would waste too much.
        if (found != set.end() && found->first < 2 * size)
        {
            DataBufferGLES30* buffer = found->second;
            // The emptied map node is kept for InsertFree, which refills it instead of allocating.
            m_SpareNodes.push_back(set.extract(found));
            return buffer;
        }
    }
    DataBufferGLES30* buffer = KESTO_NEW(DataBufferGLES30, kMemGfxDevice)(*this, size, usage);
    // Every live buffer may come to wait in the pending list and leave its node among the spare
    // ones: their room is taken beside a new buffer, never while buffers are handed back and
    // forth in a steady frame.
    ReserveFor(m_SpareNodes, m_LiveBuffers);
    ReserveFor(m_Pending, m_LiveBuffers);
    return buffer;
}

void BufferManagerGLES30::InsertFree(DataBufferGLES30* buffer)
{
    const uint32_t usage = buffer->GetUsage();
    if (usage >= DataBufferGLES30::kBufferUsageCount)
    {
        // A buffer of an invalid usage is never handed out again.
        KESTO_DELETE(buffer, kMemGfxDevice);
        return;
    }
    if (m_SpareNodes.empty())
    {
        m_Free[usage].emplace(buffer->GetSize(), buffer);
        return;
    }
    auto node = std::move(m_SpareNodes.back());
    m_SpareNodes.pop_back();
    // The key is taken afresh because the buffer may have been given a store of another size while
    // it was out.
    node.key() = buffer->GetSize();
    node.mapped() = buffer;
    m_Free[usage].insert(std::move(node));
}

void BufferManagerGLES30::ReleaseBuffer(DataBufferGLES30* buffer)
{
    if (buffer == nullptr)
        return;
    if (BufferUpdateCausesStallGLES30(buffer))
        m_Pending.push_back(buffer);
    else
        InsertFree(buffer);
}

void BufferManagerGLES30::AdvanceFrame()
{
    // The frame advances first, so the waiting buffers are judged by the new number.
    ++m_Frame;
    UpdateLiveSetFromPending();
    if (m_Frame % 10 == 0)
        PruneFreeBuffers();
}

void BufferManagerGLES30::UpdateLiveSetFromPending()
{
    for (size_t i = 0; i < m_Pending.size();)
    {
        DataBufferGLES30* buffer = m_Pending[i];
        if (m_Frame - buffer->GetLastRenderFrame() > 1)
        {
            // The last entry fills the gap and i stays put, so that the moved entry is tested
            // next. The list's order isn't kept.
            m_Pending[i] = m_Pending.back();
            m_Pending.pop_back();
            InsertFree(buffer);
        }
        else
            ++i;
    }
}

void BufferManagerGLES30::PruneFreeBuffers()
{
    for (auto& set : m_Free)
        for (auto it = set.begin(); it != set.end();)
        {
            DataBufferGLES30* buffer = it->second;
            // Size counts as extra age, up to 50 frames, so large buffers go sooner. One of 60000
            // bytes adds 10 and is due 49 frames after its last draw; from 300000 bytes on, 9
            // frames are enough.
            const float age = static_cast<float>(m_Frame - buffer->GetLastRenderFrame()) +
                              std::min(static_cast<float>(buffer->GetSize()) / 6000.0F, 50.0F);
            if (age >= 59.0F)
            {
                it = set.erase(it);
                KESTO_DELETE(buffer, kMemGfxDevice);
            }
            else
                ++it;
        }
}

void BufferManagerGLES30::InvalidateAll()
{
    DropPooled(true);
}

void BufferManagerGLES30::DeleteAll()
{
    DropPooled(false);
}

// Reaches only pending and free buffers; those handed out are in neither list and stay with their
// holders. The destructor makes no GL calls for a buffer whose name is 0.
void BufferManagerGLES30::DropPooled(bool disown)
{
    auto drop = [disown](DataBufferGLES30* buffer) {
        if (disown)
            buffer->Disown();
        KESTO_DELETE(buffer, kMemGfxDevice);
    };
    for (DataBufferGLES30* buffer : m_Pending)
        drop(buffer);
    m_Pending.clear();
    for (auto& set : m_Free)
    {
        for (auto& entry : set)
            drop(entry.second);
        set.clear();
    }
}

// Buffers still waiting in the pending list are not counted.
size_t BufferManagerGLES30::GetFreeCount(DataBufferGLES30::BufferUsage usage) const
{
    return static_cast<uint32_t>(usage) < DataBufferGLES30::kBufferUsageCount ? m_Free[usage].size() : 0;
}

BufferManagerGLES30* GetBufferManagerGLES30()
{
    if (s_Manager == nullptr)
        s_Manager = KESTO_NEW(BufferManagerGLES30, kMemGfxDevice)();
    return s_Manager;
}
