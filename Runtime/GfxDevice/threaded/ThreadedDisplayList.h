#pragma once
// A recorded piece of the device command stream with the tables of the values in it that come
// from shader properties. Each call puts the properties' current values into the bytes: threaded,
// the values travel through the stream after the call command and the worker writes them in
// (Patch); not threaded, they are written in place (PatchImmediate) and the worker replays the
// list on the caller's thread. UpdateClientDevice then mirrors the list's lasting effects (fog,
// bound shader types) into the client.
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h" // GfxPatch, GfxPatchInfo
#include "Runtime/Threads/ThreadedStreamBuffer.h"

class GfxDeviceClient;
class Matrix4x4f;

// The recording context of one recording level of the client.
struct DisplayListContext
{
    DisplayListContext();
    // Empties the stream, the patches and the flags for the next recording.
    void Reset();

    ThreadedStreamBuffer commandQueue;
    GfxPatchInfo patchInfo;
    bool recordFailed = false;
    bool hasSetShaders = false;
    bool shadersActive[kShaderTypeCount] = {};
    int fogParamsOffset = -1; // -1 nothing about fog; -2 fog disabled; else the parameters' offset
    // The lists this recording calls, one reference each: the new list keeps them.
    std::vector<class ThreadedDisplayList*> calledLists;
};

class ThreadedDisplayList : public GfxDisplayList
{
public:
    enum
    {
        kFogUntouched = -1,
        kFogDisabledMarker = -2,
    };

    struct PatchableData
    {
        PatchableData() = default;
        PatchableData(const void* data, size_t size, const GfxPatchInfo& info);

        // Appends bytes; returns the old size.
        int AppendData(const void* data, int size);
        // One value per patch, in the order Patch reads them.
        void WriteParameters(ThreadedStreamBuffer& stream) const;
        void PatchImmediate();
        void Patch(ThreadedStreamBuffer& stream);
        static void PatchMatrix(const GfxPatch& patch, Matrix4x4f* out);

        std::vector<uint8_t> data;
        std::vector<GfxPatch> patches[GfxPatchInfo::kPatchTypeCount];
        std::vector<GfxTexEnvPatch> texEnvPatches;
    };

    ThreadedDisplayList(const void* data, size_t size, const DisplayListContext& context);

    void Call() override;
    // Worker side: the patch values that follow the call command.
    void Patch(ThreadedStreamBuffer& stream) { m_ListData.Patch(stream); }
    void UpdateClientDevice(GfxDeviceClient& client);
    int CopyClientData(int offset, int size);

    const PatchableData& GetListData() const { return m_ListData; }
    const PatchableData& GetClientData() const { return m_ClientData; }
    int GetFogParamsOffset() const { return m_FogParamsOffset; }

protected:
    // Drops the references to the lists this one calls.
    ~ThreadedDisplayList() override;

private:
    PatchableData m_ListData;
    PatchableData m_ClientData;
    bool m_HasSetShaders;
    bool m_ShadersActive[kShaderTypeCount];
    int m_FogParamsOffset;
    // Every replay of this list runs the end command of each list it calls once, which releases
    // one reference: Call() takes one per called list for it.
    std::vector<ThreadedDisplayList*> m_CalledLists;
};
