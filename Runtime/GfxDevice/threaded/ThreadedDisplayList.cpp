/*
 * Builds display lists from recorded command bytes and puts the current property values into those
 * bytes at each call. While the client is serializing, Call writes the list pointer and one value
 * per patch into the stream, and Patch takes the values out again in the same order; otherwise
 * PatchImmediate writes them straight into the bytes before the worker replays them. The few bytes
 * the client must read itself are copied into a second block with its own patches, so
 * UpdateClientDevice does not touch the bytes Patch writes on the other thread.
 */
#include "Runtime/GfxDevice/threaded/ThreadedDisplayList.h"

#include <cstring>

#include "External/fennic/Library/fennic.h" // g_GlobalProperties
#include "External/fennic/Library/properties.h"
#include "External/fennic/Library/texenv.h"
#include "Runtime/GfxDevice/threaded/GfxCommands.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"
#include "Runtime/Math/Matrix4x4.h"

namespace
{
// The identity flag of a texture stage's flags word is the recording's own.
constexpr uint16_t kIdentityFlag = Fennic::TexEnvProperties::kIdentityMatrixFlag;
// The flags word follows the texture, unit and bias (16 bytes); the matrix follows the flags word
// in the properties' tail padding.
constexpr uint32_t kTexEnvFlagsOffset = 16;
// The code below copies these structs by byte offset into recorded commands, so a change of size
// has to stop the build here.
static_assert(sizeof(Fennic::TexEnvProperties) == 24 && sizeof(Fennic::TexEnvData) == 88);
uint32_t TexEnvMatrixOffset()
{
    // Measured on an object once and kept in the static, because the matrix can begin before byte
    // 24, in the tail of the properties, and adding sizeof(TexEnvProperties) could miss it.
    static const uint32_t offset = [] {
        const Fennic::TexEnvData data;
        return static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(&data.matrix) -
                                     reinterpret_cast<const uint8_t*>(&data));
    }();
    return offset;
}

Fennic::FastPropertyName NameOf(int index)
{
    Fennic::FastPropertyName name;
    name.index = index;
    return name;
}

// The patch's own source pointer wins over the lookup by name. With no source, no global sheet or
// no such property the result is 0, so a value is still produced and the stream keeps one entry
// per patch.
float PatchFloat(const GfxPatch& patch)
{
    if (patch.source != nullptr)
        return *static_cast<const float*>(patch.source);
    const float* value =
        Fennic::g_GlobalProperties != nullptr ? Fennic::g_GlobalProperties->GetFloat(NameOf(patch.name)) : nullptr;
    return value != nullptr ? *value : 0.0F;
}

Vector4f PatchVector(const GfxPatch& patch)
{
    if (patch.source != nullptr)
        return *static_cast<const Vector4f*>(patch.source);
    const Vector4f* value =
        Fennic::g_GlobalProperties != nullptr ? Fennic::g_GlobalProperties->GetVector(NameOf(patch.name)) : nullptr;
    return value != nullptr ? *value : Vector4f(0.0F, 0.0F, 0.0F, 0.0F);
}

// A missing buffer gives a default-constructed ID, which is still written so that the reader stays
// in step.
ComputeBufferID PatchBuffer(const GfxPatch& patch)
{
    if (patch.source != nullptr)
        return *static_cast<const ComputeBufferID*>(patch.source);
    const ComputeBufferID* value = Fennic::g_GlobalProperties != nullptr
                                       ? Fennic::g_GlobalProperties->GetComputeBuffer(NameOf(patch.name))
                                       : nullptr;
    return value != nullptr ? *value : ComputeBufferID();
}

// The texture stage as the global properties give it now.
Fennic::TexEnvData PrepareTexEnv(const GfxTexEnvPatch& patch)
{
    // Without a texEnv the default-constructed data is returned as it is, again to keep a full
    // record per patch.
    Fennic::TexEnvData data;
    if (patch.texEnv != nullptr)
        patch.texEnv->PrepareData(patch.nameIndex, NameOf(patch.matrixName), Fennic::g_GlobalProperties, data);
    return data;
}

// Overwrites bytes 0 to 17 of a recorded stage and leaves the rest, because a copy of all 24 bytes
// could run over the start of the matrix. The identity bit is kept from the recording and the
// other flags come from the new properties: a recorded set bit stays set even when the new flags
// have it clear, however often the stage is patched.
void StoreTexEnvProperties(uint8_t* at, const Fennic::TexEnvProperties& properties)
{
    uint16_t recordedFlags;
    std::memcpy(&recordedFlags, at + kTexEnvFlagsOffset, sizeof(recordedFlags));
    std::memcpy(at, &properties, kTexEnvFlagsOffset);
    const uint16_t flags = static_cast<uint16_t>((properties.flags & ~kIdentityFlag) | (recordedFlags & kIdentityFlag));
    std::memcpy(at + kTexEnvFlagsOffset, &flags, sizeof(flags));
}
} // namespace

DisplayListContext::DisplayListContext()
{
    commandQueue.Create(ThreadedStreamBuffer::kModeGrowable, 0);
}

// The called lists are forgotten here without a Release, since the list built from this context
// has copied the pointers and releases them in its destructor. Build the list before resetting.
void DisplayListContext::Reset()
{
    commandQueue.ResetGrowable();
    patchInfo.Reset();
    recordFailed = false;
    hasSetShaders = false;
    for (bool& active : shadersActive)
        active = false;
    fogParamsOffset = -1;
    calledLists.clear();
}

// Bytes and patch tables are both copied, so the context can be reused once the list exists. Patch
// offsets count from the first of these bytes.
ThreadedDisplayList::PatchableData::PatchableData(const void* bytes, size_t size, const GfxPatchInfo& info)
    : data(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size),
      texEnvPatches(info.GetTexEnvPatches())
{
    for (int type = 0; type < GfxPatchInfo::kPatchTypeCount; ++type)
        patches[type] = info.GetPatches(static_cast<GfxPatchInfo::PatchType>(type));
}

int ThreadedDisplayList::PatchableData::AppendData(const void* bytes, int size)
{
    const int oldSize = static_cast<int>(data.size());
    data.insert(data.end(), static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size);
    return oldSize;
}

// A property with fewer than 16 floats, such as a plain vector of 4, counts as missing and gives
// the identity matrix.
void ThreadedDisplayList::PatchableData::PatchMatrix(const GfxPatch& patch, Matrix4x4f* out)
{
    if (patch.source != nullptr)
    {
        std::memcpy(out->m_Data, patch.source, sizeof(out->m_Data));
        return;
    }
    int count = 0;
    const float* value = Fennic::g_GlobalProperties != nullptr
                             ? Fennic::g_GlobalProperties->GetValueProp(NameOf(patch.name), &count)
                             : nullptr;
    if (value != nullptr && count >= 16)
        std::memcpy(out->m_Data, value, sizeof(out->m_Data));
    else
        out->SetIdentity();
}

// No counts or types are written: the reader walks the same tables of the same list. Order and
// alignment must therefore match Patch exactly, and a change in one needs the same change in the
// other. Two floats and one matrix, for example, make 4 + 4 + 64 bytes.
void ThreadedDisplayList::PatchableData::WriteParameters(ThreadedStreamBuffer& stream) const
{
    for (const GfxPatch& patch : patches[GfxPatchInfo::kPatchFloat])
        stream.WriteValueType<float>(PatchFloat(patch), 4);
    for (const GfxPatch& patch : patches[GfxPatchInfo::kPatchVector])
        stream.WriteValueType<Vector4f>(PatchVector(patch), 4);
    for (const GfxPatch& patch : patches[GfxPatchInfo::kPatchValueBlock])
    {
        Matrix4x4f matrix;
        PatchMatrix(patch, &matrix);
        stream.WriteValueType<Matrix4x4f>(matrix, 4);
    }
    for (const GfxTexEnvPatch& patch : texEnvPatches)
    {
        // The stage is prepared once, then its properties, its matrix or both are sent, as the
        // patch flags say.
        const Fennic::TexEnvData prepared = PrepareTexEnv(patch);
        if ((patch.patchFlags & GfxTexEnvPatch::kPatchTexture) != 0)
            stream.WriteValueType<Fennic::TexEnvProperties>(prepared, 8);
        if ((patch.patchFlags & GfxTexEnvPatch::kPatchMatrix) != 0)
            stream.WriteValueType<Matrix4x4f>(prepared.matrix, 4);
    }
    for (const GfxPatch& patch : patches[GfxPatchInfo::kPatchBuffer])
        stream.WriteValueType<ComputeBufferID>(PatchBuffer(patch), 8);
}

// Consumes exactly what WriteParameters wrote, which leaves the stream at the next command. The
// values overwrite the list's own bytes and stay there until the next patch.
void ThreadedDisplayList::PatchableData::Patch(ThreadedStreamBuffer& stream)
{
    uint8_t* bytes = data.data();
    for (const GfxPatch& patch : patches[GfxPatchInfo::kPatchFloat])
    {
        const float value = stream.ReadValueType<float>(4);
        std::memcpy(bytes + patch.offset, &value, sizeof(value));
    }
    for (const GfxPatch& patch : patches[GfxPatchInfo::kPatchVector])
    {
        const Vector4f value = stream.ReadValueType<Vector4f>(4);
        std::memcpy(bytes + patch.offset, &value, sizeof(value));
    }
    for (const GfxPatch& patch : patches[GfxPatchInfo::kPatchValueBlock])
    {
        const Matrix4x4f value = stream.ReadValueType<Matrix4x4f>(4);
        std::memcpy(bytes + patch.offset, value.m_Data, sizeof(value.m_Data));
    }
    for (const GfxTexEnvPatch& patch : texEnvPatches)
    {
        if ((patch.patchFlags & GfxTexEnvPatch::kPatchTexture) != 0)
            StoreTexEnvProperties(bytes + patch.offset, stream.ReadValueType<Fennic::TexEnvProperties>(8));
        if ((patch.patchFlags & GfxTexEnvPatch::kPatchMatrix) != 0)
        {
            const Matrix4x4f value = stream.ReadValueType<Matrix4x4f>(4);
            std::memcpy(bytes + patch.offset + TexEnvMatrixOffset(), value.m_Data, sizeof(value.m_Data));
        }
    }
    for (const GfxPatch& patch : patches[GfxPatchInfo::kPatchBuffer])
    {
        const ComputeBufferID value = stream.ReadValueType<ComputeBufferID>(8);
        std::memcpy(bytes + patch.offset, &value, sizeof(value));
    }
}

// Does the work of WriteParameters and Patch in one step, without a stream. It serves the list
// bytes when the client is not serializing, and the client's copy in both modes.
void ThreadedDisplayList::PatchableData::PatchImmediate()
{
    uint8_t* bytes = data.data();
    for (const GfxPatch& patch : patches[GfxPatchInfo::kPatchFloat])
    {
        const float value = PatchFloat(patch);
        std::memcpy(bytes + patch.offset, &value, sizeof(value));
    }
    for (const GfxPatch& patch : patches[GfxPatchInfo::kPatchVector])
    {
        const Vector4f value = PatchVector(patch);
        std::memcpy(bytes + patch.offset, &value, sizeof(value));
    }
    for (const GfxPatch& patch : patches[GfxPatchInfo::kPatchValueBlock])
    {
        Matrix4x4f value;
        PatchMatrix(patch, &value);
        std::memcpy(bytes + patch.offset, value.m_Data, sizeof(value.m_Data));
    }
    for (const GfxTexEnvPatch& patch : texEnvPatches)
    {
        const Fennic::TexEnvData prepared = PrepareTexEnv(patch);
        if ((patch.patchFlags & GfxTexEnvPatch::kPatchTexture) != 0)
            StoreTexEnvProperties(bytes + patch.offset, prepared);
        if ((patch.patchFlags & GfxTexEnvPatch::kPatchMatrix) != 0)
            std::memcpy(bytes + patch.offset + TexEnvMatrixOffset(), prepared.matrix.m_Data,
                        sizeof(prepared.matrix.m_Data));
    }
    for (const GfxPatch& patch : patches[GfxPatchInfo::kPatchBuffer])
    {
        const ComputeBufferID value = PatchBuffer(patch);
        std::memcpy(bytes + patch.offset, &value, sizeof(value));
    }
}

ThreadedDisplayList::ThreadedDisplayList(const void* data, size_t size, const DisplayListContext& context)
    : m_ListData(data, size, context.patchInfo), m_HasSetShaders(context.hasSetShaders),
      m_CalledLists(context.calledLists)
{
    for (int type = 0; type < kShaderTypeCount; ++type)
        m_ShadersActive[type] = context.shadersActive[type];
    // A real offset points into the list bytes and is turned into one into the client copy:
    // parameters at 200 become offset 0, as the copy is still empty. The negative markers pass
    // through unchanged.
    m_FogParamsOffset = context.fogParamsOffset >= 0 ? CopyClientData(context.fogParamsOffset, sizeof(GfxFogParams))
                                                     : context.fogParamsOffset;
}

ThreadedDisplayList::~ThreadedDisplayList()
{
    // There is one entry per recorded call, so a list called twice in the recording is released
    // twice.
    for (ThreadedDisplayList* list : m_CalledLists)
        list->Release();
}

// Moves along the patches that start inside the copied range, rebased to the copy. With offset
// 200, size 32 and new offset 0, a patch at 212 moves to 12 and one at 232 is left out. Texture
// stage patches are not carried over.
int ThreadedDisplayList::CopyClientData(int offset, int size)
{
    const int newOffset = m_ClientData.AppendData(m_ListData.data.data() + offset, size);
    for (int type = 0; type < GfxPatchInfo::kPatchTypeCount; ++type)
        for (const GfxPatch& patch : m_ListData.patches[type])
        {
            const int at = static_cast<int>(patch.offset);
            if (at < offset || at >= offset + size)
                continue;
            GfxPatch moved = patch;
            moved.offset = static_cast<uint32_t>(at - offset + newOffset);
            m_ClientData.patches[type].push_back(moved);
        }
    return newOffset;
}

void ThreadedDisplayList::Call()
{
    GfxDeviceClient& client = static_cast<GfxDeviceClient&>(GetGfxDevice());
    // Taken before the call can be replayed, because the replay's end commands each give one
    // reference back. The replay on this thread meets the same end commands, so both modes need
    // it.
    for (ThreadedDisplayList* list : m_CalledLists)
        list->AddRef();
    if (client.IsSerializing())
    {
        // The end command releases this reference. A call recorded into another list takes it
        // for that list instead, which holds it for its life and takes one per replay itself.
        AddRef();
        if (client.IsRecording())
            client.GetCurrentContext().calledLists.push_back(this);
        ThreadedStreamBuffer& stream = *client.GetCurrentStream();
        // The pointer goes ahead of the values, because the reader needs the list's tables to know
        // which values follow.
        stream.WriteValueType<uint32_t>(kGfxCmd_DisplayList_Call);
        stream.WriteValueType<ThreadedDisplayList*>(this);
        m_ListData.WriteParameters(stream);
    }
    else
    {
        // The replay reads these bytes, so the values have to be in place before it starts.
        m_ListData.PatchImmediate();
        client.GetWorker()->CallImmediate(this);
    }
    UpdateClientDevice(client);
}

// Brings the client's view of the device up to date without waiting for the replay. The client
// copy is patched first, since fog parameters may themselves come from properties.
void ThreadedDisplayList::UpdateClientDevice(GfxDeviceClient& client)
{
    if (!m_ClientData.data.empty())
        m_ClientData.PatchImmediate();
    // An untouched marker of -1 matches neither branch, which leaves the client's fog as it was.
    if (m_FogParamsOffset == kFogDisabledMarker)
        client.UpdateFogDisabled();
    else if (m_FogParamsOffset >= 0)
    {
        GfxFogParams fog;
        std::memcpy(&fog, m_ClientData.data.data() + m_FogParamsOffset, sizeof(fog));
        client.UpdateFogEnabled(fog);
    }
    // A list that bound no shaders has all its active flags false; passing those on would wipe the
    // client's current state.
    if (m_HasSetShaders)
        client.UpdateShadersActive(m_ShadersActive);
}
