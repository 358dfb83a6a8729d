#pragma once
// The OpenGL ES 3.0 pool of GPU buffers. Every buffer the 3.0 device makes for geometry, bones
// and transform feedback is a DataBufferGLES30 handed out by the one BufferManagerGLES30. A
// buffer the GPU may still read is never rewritten: it goes back to the pool, which keeps it out
// of use until two frames have passed since it was last drawn from (pending), then offers it
// again (free) to requests of its usage up to half its size. Free buffers age out: pruned every
// tenth frame after up to 59 frames, sooner when large.
#include <cstddef> // size_t
#include <cstdint>
#include <map>
#include <vector>

class BufferManagerGLES30;

class DataBufferGLES30
{
public:
    // Fixes the GL target and usage hint for the buffer's life.
    enum BufferUsage : uint32_t
    {
        kBufferUsageStaticVertices = 0,
        kBufferUsageDynamicVertices = 1,
        kBufferUsageFeedbackTarget = 2,
        kBufferUsageStaticIndices = 3,
        kBufferUsageDynamicIndices = 4,
        kBufferUsageStaticUniforms = 5,
        kBufferUsageDynamicUniforms = 6,
        kBufferUsageCount = 7
    };

    // Makes the GL name; no storage yet.
    DataBufferGLES30(BufferManagerGLES30& manager, int size, BufferUsage usage);
    ~DataBufferGLES30();
    DataBufferGLES30(const DataBufferGLES30&) = delete;
    DataBufferGLES30& operator=(const DataBufferGLES30&) = delete;

    // Back to the manager.
    void Release();
    // The context was lost: the name died with it and is forgotten, not deleted.
    void Disown() { m_Buffer = 0; }

    void RecreateWithData(int size, const void* data);
    void RecreateStorage(int size) { RecreateWithData(size, nullptr); }
    void EnsureStorage(int size);
    void Upload(int offset, int size, const void* data);
    // Writes bytes [offset, offset + size) of a buffer whose storage is made, leaving the rest as
    // it is.
    void UploadRange(int offset, int size, const void* data);
    // Null when the driver refuses.
    void* Map(int offset, int size, unsigned access);
    void FlushMappedRange(int offset, int size);
    void Unmap();

    void RecordRecreate(int size);
    void RecordUpdate();
    void RecordRender();

    BufferManagerGLES30& GetManager() const { return m_Manager; }
    unsigned GetBuffer() const { return m_Buffer; }
    int GetSize() const { return m_Size; }
    BufferUsage GetUsage() const { return m_Usage; }
    unsigned GetTarget() const { return m_Target; }
    unsigned GetGLUsage() const { return m_GLUsage; }
    bool IsStorageMade() const { return m_StorageMade; }
    uint32_t GetLastRecreateFrame() const { return m_LastRecreate; }
    uint32_t GetLastUpdateFrame() const { return m_LastUpdate; }
    uint32_t GetLastRenderFrame() const { return m_LastRender; }

private:
    BufferManagerGLES30& m_Manager;
    unsigned m_Buffer = 0;
    int m_Size = 0;
    BufferUsage m_Usage;
    unsigned m_Target = 0;
    unsigned m_GLUsage = 0;
    bool m_StorageMade = false;
    uint32_t m_LastRecreate = 0;
    uint32_t m_LastUpdate = 0;
    uint32_t m_LastRender = 0;
};

// Whether rewriting the buffer now could stall on a draw of this frame or the one before.
bool BufferUpdateCausesStallGLES30(const DataBufferGLES30* buffer);

class BufferManagerGLES30
{
public:
    BufferManagerGLES30() = default;
    ~BufferManagerGLES30();
    BufferManagerGLES30(const BufferManagerGLES30&) = delete;
    BufferManagerGLES30& operator=(const BufferManagerGLES30&) = delete;

    // The smallest free buffer of the usage that holds size bytes and is under twice that, else
    // a new one.
    DataBufferGLES30* AcquireBuffer(int size, DataBufferGLES30::BufferUsage usage);
    void ReleaseBuffer(DataBufferGLES30* buffer);
    // Once per frame (the 3.0 device's EndFrame).
    void AdvanceFrame();
    // The context was lost: every pooled buffer is dropped without deleting its dead name.
    void InvalidateAll();
    // The device that drew with the pool is going away while its context is still current: every
    // pooled buffer is deleted with its name, so a later device (on another context) never gets
    // a name of this one.
    void DeleteAll();
    void UpdateLiveSetFromPending();
    void PruneFreeBuffers();

    uint32_t GetFrameNumber() const { return m_Frame; }
    size_t GetPendingCount() const { return m_Pending.size(); }
    size_t GetFreeCount(DataBufferGLES30::BufferUsage usage) const;

private:
    void InsertFree(DataBufferGLES30* buffer);
    void DropPooled(bool disown);

    uint32_t m_Frame = 0;
    std::vector<DataBufferGLES30*> m_Pending;
    std::multimap<int, DataBufferGLES30*> m_Free[DataBufferGLES30::kBufferUsageCount];
    // The nodes of buffers taken from the free sets, used again when a buffer goes back, so the
    // steady round of a per-frame buffer makes no heap call.
    std::vector<std::multimap<int, DataBufferGLES30*>::node_type> m_SpareNodes;
    // The buffers alive, each counting itself: at most this many wait in either list above.
    size_t m_LiveBuffers = 0;
    friend class DataBufferGLES30;
};

// The process-wide manager, made on first use.
BufferManagerGLES30* GetBufferManagerGLES30();
