// The worker's handlers driven through the client: skinning into the worker's vertex buffers,
// compute objects and their data, a vertex-stream copy while the device is in an invalid state, and
// a threaded client whose worker starts no thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/threaded/ThreadedVBO.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Threads/JobScheduler.h"
#include "tests/Runtime/GfxDevice/threaded/ThreadedDeviceRig.h"
#include "tests/Support/LogCapture.h"

using threadedtest::ThreadedRig;

namespace
{
// Sends skinning, compute and vertex-stream commands through a GfxDeviceClient and checks their
// effect behind the worker. ThreadedRig can be given MakeComputeDevice, whose device logs compute
// calls as numbers and keeps their payloads; ComputeDevice waits for the worker before handing it
// out. SkinnedVertices supplies a mesh whose expected result is easy to compute, and
// WorkerPositions maps the real buffer behind a client proxy, so it needs a finished wait first.
// Pattern makes repeatable payload bytes. The last test has no worker thread and therefore reads
// the device without waiting.
std::vector<uint8_t> Pattern(size_t size, unsigned seed)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>((i * 2654435761u + seed) >> 11);
    return bytes;
}

// The recording device with compute objects of its own and a switch for the invalid state. The
// worker thread calls it; the test reads it after FinishRendering.
class ComputeRecordingDevice : public RecordingGfxDevice
{
public:
    ComputeRecordingDevice() : RecordingGfxDevice(kGfxRendererOpenGLES20) {}

    bool IsValidState() override { return valid.load(); }

    ComputeProgramHandle CreateComputeProgram(const unsigned char* code, size_t codeSize) override
    {
        Record("CreateComputeProgram", {double(codeSize)});
        // Copied, so that the test can compare the bytes long after this call has returned.
        programCode.assign(code, code + codeSize);
        // The handle is the address of a member. Later calls compare against it and record 1 when
        // the same handle comes back and 0 when it does not.
        return ComputeProgramHandle(&program);
    }
    void DestroyComputeProgram(ComputeProgramHandle& handle) override
    {
        Record("DestroyComputeProgram", {double(handle.object == &program)});
    }
    void DispatchComputeProgram(ComputeProgramHandle handle, unsigned x, unsigned y, unsigned z) override
    {
        Record("DispatchComputeProgram", {double(handle.object == &program), double(x), double(y), double(z)});
    }
    // count must be 1 or 2: the last size is read at count - 1, and there are two member slots to
    // hand out.
    void CreateComputeConstantBuffers(unsigned count, const unsigned* sizes, ConstantBufferHandle* out) override
    {
        Record("CreateComputeConstantBuffers", {double(count), double(sizes[0]), double(sizes[count - 1])});
        for (unsigned i = 0; i < count; ++i)
            out[i] = ConstantBufferHandle(&constantBuffers[i]);
    }
    void DestroyComputeConstantBuffers(unsigned count, ConstantBufferHandle* cbs) override
    {
        // Records 1 when the last handle is the second slot, which holds for a list of two passed
        // back in its original order.
        Record("DestroyComputeConstantBuffers", {double(count), double(cbs[count - 1].object == &constantBuffers[1])});
    }
    void UpdateComputeConstantBuffers(unsigned count, ConstantBufferHandle* cbs, unsigned dirty, size_t dataSize,
                                      const unsigned char* data, const unsigned* sizes, const unsigned* offsets,
                                      const int* bindPoints) override
    {
        // Entry 1 is read from each list, so this expects at least two buffers. Its size, offset
        // and bind point show that the parallel arrays arrive aligned with each other.
        Record("UpdateComputeConstantBuffers",
               {double(count), double(cbs[0].object == &constantBuffers[0]),
                double(cbs[1].object == &constantBuffers[1]), double(dirty), double(dataSize), double(sizes[1]),
                double(offsets[1]), double(bindPoints[1])});
        constantData.assign(data, data + dataSize);
    }
    void CreateComputeBuffer(ComputeBufferID id, size_t count, size_t stride, unsigned flags) override
    {
        Record("CreateComputeBuffer", {double(id), double(count), double(stride), double(flags)});
    }
    void DestroyComputeBuffer(ComputeBufferID id) override { Record("DestroyComputeBuffer", {double(id)}); }
    void SetComputeBufferData(ComputeBufferID id, const void* data, size_t size) override
    {
        Record("SetComputeBufferData", {double(id), double(size)});
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        bufferData.assign(bytes, bytes + size);
    }
    void GetComputeBufferData(ComputeBufferID id, void* dest, size_t size) override
    {
        Record("GetComputeBufferData", {double(id), double(size)});
        // A pattern the caller cannot hold by accident: byte i is 0xC0 + i, so 32 bytes run from
        // 0xC0 to 0xDF.
        for (size_t i = 0; i < size; ++i)
            static_cast<uint8_t*>(dest)[i] = static_cast<uint8_t>(0xC0 + i);
    }

    // Atomic because the test thread flips it while the worker thread may be asking for the state.
    std::atomic<bool> valid{true};
    int program = 0;
    int constantBuffers[2] = {};
    std::vector<uint8_t> programCode;
    std::vector<uint8_t> constantData;
    std::vector<uint8_t> bufferData;
};

GfxDevice* MakeComputeDevice()
{
    ComputeRecordingDevice* device = new ComputeRecordingDevice();
    // ThreadedRig::Device() dereferences MadeDevice(), so a factory has to store its device there
    // as well as return it.
    threadedtest::MadeDevice() = device;
    return device;
}

ComputeRecordingDevice& ComputeDevice(ThreadedRig& rig)
{
    // An unchecked cast: it holds only for a rig that was built with MakeComputeDevice.
    return static_cast<ComputeRecordingDevice&>(rig.Device());
}

// Positions 0..n-1 along x, every vertex bound to one bone that moves it 7 up.
struct SkinnedVertices
{
    std::vector<Vector3f> source;
    std::vector<int> bones;

    explicit SkinnedVertices(int count)
    {
        for (int i = 0; i < count; ++i)
            source.push_back(Vector3f(float(i), 0, 0));
        // Index 0 for each vertex, the only bone that Info sets up.
        bones.assign(count, 0);
    }
    SkinMeshInfo Info(float up)
    {
        SkinMeshInfo info;
        info.bonesPerVertex = 1;
        // This and sourceVertices point into the vectors of this object, so it has to outlive the
        // skinning, which may run as a job after SkinMesh returns.
        info.influences = bones.data();
        info.boneCount = 1;
        // Allocate comes before the pose is written, since it provides the storage behind poses.
        // It follows boneCount, which says how many are needed.
        info.Allocate();
        info.poses->SetTranslate(Vector3f(0, up, 0));
        info.sourceVertices = reinterpret_cast<const uint8_t*>(source.data());
        // Source and destination hold bare positions, so both strides are 12 bytes.
        info.sourceStride = info.destStride = sizeof(Vector3f);
        info.vertexCount = static_cast<int>(source.size());
        return info;
    }
    // An accessible buffer of the unskinned positions.
    VBO* MakeBuffer(GfxDevice& device)
    {
        VBO* vbo = device.CreateVBO();
        // Set before the data is sent, so that the stream is accessible from its first upload and
        // can be mapped later.
        vbo->SetVertexStreamMode(0, kStreamModeAccessible);
        VertexBufferData data;
        // Stream 0, offset 0, three floats: tightly packed positions, the layout WorkerPositions
        // relies on when it copies them as one block.
        data.channels[kShaderChannelVertex] = {0, 0, kChannelFormatFloat, 3};
        data.streams[0].channelMask = 1u << kShaderChannelVertex;
        data.streams[0].stride = sizeof(Vector3f);
        data.buffer = reinterpret_cast<uint8_t*>(source.data());
        data.bufferSize = static_cast<uint32_t>(source.size() * sizeof(Vector3f));
        data.vertexCount = static_cast<uint32_t>(source.size());
        vbo->UpdateVertexData(data);
        return vbo;
    }
};

// The positions in stream 0 of the worker's buffer behind a client proxy (the worker is idle).
std::vector<Vector3f> WorkerPositions(VBO* proxy, size_t count)
{
    // The proxy only refers to the worker's buffer. Before the worker has created it this pointer
    // can be null, which is why callers wait through Device() first.
    VBO* real = static_cast<ThreadedVBO*>(proxy)->GetWorkerCell()->internalVBO.load();
    std::vector<Vector3f> positions(count);
    VertexStreamData mapped;
    if (real == nullptr || !real->MapVertexStream(mapped, 0) || mapped.buffer == nullptr)
        return {};
    // Copied before the unmap, after which the mapped pointer must no longer be used.
    std::memcpy(positions.data(), mapped.buffer, count * sizeof(Vector3f));
    real->UnmapVertexStream(0);
    return positions;
}
} // namespace

TEST(ThreadedWorker, SkinningWritesIntoTheWorkersBuffers)
{
    // Creates a scheduler only when there is none and later destroys only that one, so a scheduler
    // made elsewhere in the process stays up.
    const bool ownScheduler = GetJobSchedulerPtr() == nullptr;
    if (ownScheduler)
        CreateJobScheduler();
    {
        // The inner scope ends the rig, and with it the client and its worker, before the
        // scheduler its jobs use is destroyed.
        ThreadedRig rig;
        ASSERT_NE(nullptr, rig.client);
        GfxDeviceClient& client = *rig.client;
        SkinnedVertices mesh(5);
        VBO* first = mesh.MakeBuffer(client);
        VBO* second = mesh.MakeBuffer(client);
        // One mesh announced: the first runs as a job, the second, past the announcement, at once.
        client.BeginSkinning(1);
        EXPECT_TRUE(client.SkinMesh(mesh.Info(7.0F), first));
        // Opposite offsets tell the buffers apart: vertex 3 starts at (3, 0, 0) and must end at
        // (3, 7, 0) in the first and (3, -2, 0) in the second.
        EXPECT_TRUE(client.SkinMesh(mesh.Info(-2.0F), second));
        client.EndSkinning();
        // Called for its wait alone. The buffers are read directly below, so the worker has to
        // have finished the skinning.
        rig.Device();
        const std::vector<Vector3f> up = WorkerPositions(first, 5);
        const std::vector<Vector3f> down = WorkerPositions(second, 5);
        ASSERT_EQ(5u, up.size());
        ASSERT_EQ(5u, down.size());
        for (int i = 0; i < 5; ++i)
        {
            EXPECT_EQ(Vector3f(float(i), 7, 0), up[i]) << i;
            EXPECT_EQ(Vector3f(float(i), -2, 0), down[i]) << i;
        }
        client.DeleteVBO(first);
        client.DeleteVBO(second);
    }
    if (ownScheduler)
        DestroyJobScheduler();
}

TEST(ThreadedWorker, ComputeObjectsAndTheirDataReachTheDevice)
{
    // A 64 KiB ring: the 40,000-byte program streams in chunks.
    ThreadedRig rig(kGfxCreateThreaded, 64 * 1024, &MakeComputeDevice);
    ASSERT_NE(nullptr, rig.client);
    GfxDeviceClient& client = *rig.client;
    // 40,000 bytes are more than half of the 65,536-byte ring.
    const std::vector<uint8_t> code = Pattern(40000, 1);
    // 192 bytes cover both constant buffers: 64 at offset 0 and 128 at offset 64.
    const std::vector<uint8_t> constants = Pattern(192, 2);
    std::vector<uint8_t> contents = Pattern(1600, 3);

    ComputeProgramHandle program = client.CreateComputeProgram(code.data(), code.size());
    ASSERT_TRUE(program.IsValid()) << "the client's record, filled by the worker";
    unsigned sizes[2] = {64, 128};
    unsigned offsets[2] = {0, 64};
    int bindPoints[2] = {0, 3};
    ConstantBufferHandle cbs[2];
    client.CreateComputeConstantBuffers(2, sizes, cbs);
    // Dirty mask 3 sets bits 0 and 1, one for each of the two buffers.
    client.UpdateComputeConstantBuffers(2, cbs, 3, constants.size(), constants.data(), sizes, offsets, bindPoints);
    client.CreateComputeBuffer(9, 100, 16, 2);
    client.SetComputeBufferData(9, contents.data(), contents.size());
    client.DispatchComputeProgram(program, 8, 4, 1);
    uint8_t readBack[32] = {};
    // The data is checked right after this returns, with no FinishRendering, so the call itself
    // has to wait until the worker has filled readBack.
    client.GetComputeBufferData(9, readBack, sizeof(readBack));
    for (size_t i = 0; i < sizeof(readBack); ++i)
        EXPECT_EQ(0xC0 + i, readBack[i]) << "filled before the reply: " << i;
    client.DestroyComputeBuffer(9);
    client.DestroyComputeConstantBuffers(2, cbs);
    client.DestroyComputeProgram(program);
    // The destroy calls clear the caller's handles, so a stale one cannot be taken for a live
    // object.
    EXPECT_FALSE(program.IsValid());
    EXPECT_FALSE(cbs[0].IsValid());

    ComputeRecordingDevice& device = ComputeDevice(rig);
    struct Expected
    {
        const char* name;
        std::vector<double> args;
    };
    // In the order of the client calls. The update reads: 2 buffers, both handles matched (1, 1),
    // mask 3, 192 bytes, then size 128, offset 64 and bind point 3 of entry 1.
    const Expected expected[] = {
        {"CreateComputeProgram", {40000}},
        {"CreateComputeConstantBuffers", {2, 64, 128}},
        {"UpdateComputeConstantBuffers", {2, 1, 1, 3, 192, 128, 64, 3}},
        {"CreateComputeBuffer", {9, 100, 16, 2}},
        {"SetComputeBufferData", {9, 1600}},
        {"DispatchComputeProgram", {1, 8, 4, 1}},
        {"GetComputeBufferData", {9, 32}},
        {"DestroyComputeBuffer", {9}},
        {"DestroyComputeConstantBuffers", {2, 1}},
        {"DestroyComputeProgram", {1}},
    };
    std::vector<RecordingGfxDevice::Call> calls;
    // The recording also holds calls such as the wait itself, so the compute calls are picked out
    // by name before the counts are compared.
    for (const RecordingGfxDevice::Call& call : device.GetCalls())
        if (call.name.find("Compute") != std::string::npos)
            calls.push_back(call);
    ASSERT_EQ(std::size(expected), calls.size());
    for (size_t i = 0; i < calls.size(); ++i)
    {
        EXPECT_EQ(expected[i].name, calls[i].name) << i;
        EXPECT_EQ(expected[i].args, calls[i].args) << expected[i].name;
    }
    EXPECT_TRUE(device.programCode == code);
    EXPECT_TRUE(device.constantData == constants);
    EXPECT_TRUE(device.bufferData == contents);
}

TEST(ThreadedWorker, ComputeListsPastSixteenEntriesAreRefusedInStep)
{
    ThreadedRig rig(kGfxCreateThreaded, 0, &MakeComputeDevice);
    ASSERT_NE(nullptr, rig.client);
    GfxDeviceClient& client = *rig.client;
    LogCapture log;
    unsigned sizes[17];
    for (unsigned& size : sizes)
        size = 16;
    // 17 is the first length over the limit of 16.
    ConstantBufferHandle cbs[17];
    client.CreateComputeConstantBuffers(17, sizes, cbs);
    client.DestroyComputeConstantBuffers(17, cbs);
    // A marker command: had the worker left part of the 17 entries unread, it would take the rest
    // for the next command and this one would not arrive.
    client.DisableScissor();
    ComputeRecordingDevice& device = ComputeDevice(rig);
    // Counted after the wait, so messages logged on the worker are included. There are two, one
    // for the create and one for the destroy.
    EXPECT_EQ(2, LogCapture::Count("A compute list of 17 entries is more than 16; it is skipped")) << LogCapture::All();
    EXPECT_EQ(0, device.CountCalls("CreateComputeConstantBuffers"));
    EXPECT_EQ(0, device.CountCalls("DestroyComputeConstantBuffers"));
    EXPECT_EQ(1, device.CountCalls("DisableScissor")) << "the entries were read: the next command is in step";
}

TEST(ThreadedWorker, AVertexStreamCopyLandsOnlyInAValidState)
{
    struct Case
    {
        const char* name;
        bool valid;
        float expectedY; // of every vertex in the worker's buffer after the copy
    };
    const Case cases[] = {
        {"valid: the copy lands", true, 5.0F},
        {"invalid: the bytes are consumed, the buffer kept", false, 0.0F},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ThreadedRig rig(kGfxCreateThreaded, 0, &MakeComputeDevice);
        ASSERT_NE(nullptr, rig.client);
        GfxDeviceClient& client = *rig.client;
        SkinnedVertices mesh(4);
        VBO* vbo = mesh.MakeBuffer(client);
        // ComputeDevice waits before the flag changes, so the creation and first upload of the
        // buffer still run in a valid state. Otherwise the invalid case might have no original
        // positions to keep.
        ComputeDevice(rig).valid = c.valid;
        VertexStreamData mapped;
        ASSERT_TRUE(vbo->MapVertexStream(mapped, 0));
        for (int i = 0; i < 4; ++i)
        {
            const Vector3f moved(float(i), 5, 0);
            std::memcpy(mapped.buffer + i * sizeof(Vector3f), &moved, sizeof(moved));
        }
        // The changed positions are sent on to the worker by the unmap; until then they exist only
        // in the mapped memory.
        vbo->UnmapVertexStream(0);
        client.DisableScissor();
        ComputeRecordingDevice& device = ComputeDevice(rig);
        EXPECT_EQ(1, device.CountCalls("DisableScissor")) << "read in step after the copy";
        // Restored once the copy has been handled, so the state cannot affect the reading and
        // deletion that follow.
        device.valid = true;
        const std::vector<Vector3f> positions = WorkerPositions(vbo, 4);
        ASSERT_EQ(4u, positions.size());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Vector3f(float(i), c.expectedY, 0), positions[i]) << i;
        client.DeleteVBO(vbo);
    }
}

TEST(ThreadedWorker, AWorkerWithoutAThreadLeavesTheClientOnTheCallingThread)
{
    // Outside the scope, because the message checked below is logged while the rig is being
    // constructed.
    LogCapture log;
    {
        // Deleting the client at the end of this scope sends no quit that nothing would answer.
        ThreadedRig rig(kGfxCreateThreaded | kGfxCreateNoWorkerThread);
        ASSERT_NE(nullptr, rig.client) << "creation waits on no thread";
        GfxDeviceClient& client = *rig.client;
        EXPECT_EQ(1, LogCapture::Count("GfxDevice: creating device client; threaded=1\n"));
        // The mode still reads threaded; what tells this setup apart is the worker's IsThreaded
        // and the client's IsSerializing.
        EXPECT_EQ(kGfxThreadingModeThreaded, GetGfxThreadingMode());
        ASSERT_NE(nullptr, client.GetWorker());
        EXPECT_FALSE(client.GetWorker()->IsThreaded());
        EXPECT_FALSE(client.IsSerializing()) << "nothing would read the queue";
        EXPECT_TRUE(IsRealGfxDeviceThreadOwner());
        // Taken from MadeDevice() and not rig.Device(), so no wait comes between a client call and
        // the check that it has already arrived.
        RecordingGfxDevice& device = *threadedtest::MadeDevice();
        device.ClearRecording();
        client.SetViewport(1, 2, 3, 4);
        EXPECT_EQ(1, device.CountCalls("SetViewport")) << "at once, on this thread";

        // A list plays through the worker on this thread: once at its end, once per call.
        ASSERT_TRUE(client.BeginRecording());
        client.SetViewport(5, 6, 7, 8);
        GfxDisplayList* list = nullptr;
        ASSERT_TRUE(client.EndRecording(&list));
        ASSERT_NE(nullptr, list);
        list->Call();
        const std::vector<RecordingGfxDevice::Call> viewports = device.FindCalls("SetViewport");
        // The direct call, the play at the end of the recording and the Call make three, so index
        // 2 is the replay with 5, 6, 7, 8.
        ASSERT_EQ(3u, viewports.size());
        EXPECT_EQ((std::vector<double>{5, 6, 7, 8}), viewports[2].args);
        list->Release();
    }
}
