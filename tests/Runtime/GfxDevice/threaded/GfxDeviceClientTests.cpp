// The threaded client and its worker over the recording device: creation and threading modes,
// the mirrors callers read back, fences, presents, the proxies' commands and the worker's
// handlers and reports.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/threaded/ThreadedVBO.h"
#include "Runtime/Math/Matrix4x4.h"
#include "tests/Runtime/GfxDevice/threaded/ThreadedDeviceRig.h"
#include "Runtime/GfxDevice/threaded/GfxCommands.h"
#include "Runtime/Utilities/Word.h" // Format
#include "External/fennic/Library/TextureBinding.h"
#include "tests/Support/LogCapture.h"

using threadedtest::StreamRig;
using threadedtest::ThreadedRig;

namespace
{
// Sets elements 12 to 14, the translation in a column-major matrix, and leaves the others as the
// default constructor made them.
Matrix4x4f Translation(float x, float y, float z)
{
    Matrix4x4f m;
    m.m_Data[12] = x;
    m.m_Data[13] = y;
    m.m_Data[14] = z;
    return m;
}

// Compares bytes, with no tolerance: 0.0 and -0.0 would differ. The size comes from `b`, since `a`
// is a bare pointer.
bool SameMatrix(const float* a, const Matrix4x4f& b)
{
    return std::memcmp(a, b.m_Data, sizeof(b.m_Data)) == 0;
}

// A recording device whose FinishRendering takes as long as the test says: its reply comes after
// the caller has stopped watching for it and sleeps.
std::atomic<int> gFinishMilliseconds{0};
struct SlowFinishDevice : RecordingGfxDevice
{
    SlowFinishDevice() : RecordingGfxDevice(kGfxRendererOpenGLES20) {}
    void FinishRendering() override
    {
        // Sleeps before recording the call, so a caller that returns too early finds the count one
        // short. The delay is atomic because the test thread sets it while the worker's device
        // reads it.
        std::this_thread::sleep_for(std::chrono::milliseconds(gFinishMilliseconds.load()));
        RecordingGfxDevice::FinishRendering();
    }
};

// Keeps the pointer in MadeDevice() so that a test can look at the device directly, without going
// through the rig.
GfxDevice* MakeSlowFinishDevice()
{
    auto* device = new SlowFinishDevice();
    threadedtest::MadeDevice() = device;
    return device;
}
} // namespace

TEST(GfxDeviceClient, CreationFlagsChooseTheDeviceAndTheThreadingMode)
{
    struct Case
    {
        const char* name;
        unsigned flags;
        // Also tells what kind of device is expected: a null line means the real device itself,
        // any other line a GfxDeviceClient.
        const char* line; // null: nothing printed
        GfxThreadingMode mode;
    };
    const Case cases[] = {
        {"direct", kGfxCreateRealDevice, nullptr, kGfxThreadingModeDirect},
        {"threaded", kGfxCreateThreaded, "GfxDevice: creating device client; threaded=1\n", kGfxThreadingModeThreaded},
        {"not threaded", 0, "GfxDevice: creating device client; threaded=0\n", kGfxThreadingModeNonThreadedClient},
        {"threaded, no worker thread", kGfxCreateThreaded | kGfxCreateNoWorkerThread,
         "GfxDevice: creating device client; threaded=1\n", kGfxThreadingModeThreaded},
    };
    RegisterGfxDeviceFactory(kGfxRendererOpenGLES20, &threadedtest::MakeRecordingDevice);
    SetGfxDeviceClientMaker(&MakeGfxDeviceClient);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Resets the mode so that a value left by the previous case cannot pass for this one's
        // result.
        SetGfxThreadingMode(kGfxThreadingModeDirect);
        LogCapture log;
        GfxDevice* device = CreateClientGfxDevice(kGfxRendererOpenGLES20, c.flags, 0, nullptr);
        ASSERT_NE(nullptr, device);
        if (c.line != nullptr)
        {
            EXPECT_EQ(1, LogCapture::Count(c.line)) << LogCapture::All();
        }
        else
        {
            // Searches for the shorter text, which would match a line with threaded=0 as well as
            // one with threaded=1.
            EXPECT_EQ(0, LogCapture::Count("creating device client"));
        }
        EXPECT_EQ(c.mode, GetGfxThreadingMode());
        EXPECT_EQ(c.line != nullptr, dynamic_cast<GfxDeviceClient*>(device) != nullptr);
        // Creation may have installed the device as the current one; it has to be cleared before
        // the delete, or the global would point to freed memory.
        if (IsGfxDevice() && &GetGfxDevice() == device)
            SetGfxDevice(nullptr);
        delete device;
    }
    // The factory, the client maker and the mode are global, so they are put back for the tests
    // that follow.
    RegisterGfxDeviceFactory(kGfxRendererOpenGLES20, nullptr);
    SetGfxDeviceClientMaker(nullptr);
    SetGfxThreadingMode(kGfxThreadingModeDirect);
}

TEST(GfxDeviceClient, AFailedWorkerStartMakesNothing)
{
    LogCapture log;
    SetGfxDeviceClientMaker(&MakeGfxDeviceClient);
    EXPECT_EQ(nullptr, CreateClientGfxDevice(kGfxRendererOpenGLES30, kGfxCreateThreaded, 0, nullptr))
        << "no factory for the renderer: the worker cannot make the real device";
    // A failed start must leave no trace: the mode is still direct and no current device is
    // installed.
    EXPECT_EQ(kGfxThreadingModeDirect, GetGfxThreadingMode());
    EXPECT_FALSE(IsGfxDevice());
    SetGfxDeviceClientMaker(nullptr);
}

TEST(GfxDeviceClient, MatricesAreMirroredOnTheClient)
{
    StreamRig rig;
    const Matrix4x4f view = Translation(1.0F, 2.0F, 3.0F);
    const Matrix4x4f world = Translation(0.0F, 0.0F, -5.0F);
    float out[16];
    // Setting the view also resets the world matrix, so the order matters: a world matrix set
    // before the view would be lost.
    rig.client.SetViewMatrix(view.m_Data);
    rig.client.GetMatrix(out);
    EXPECT_TRUE(SameMatrix(out, view)) << "the world matrix was reset to identity";
    rig.client.SetWorldMatrix(world.m_Data);
    rig.client.GetMatrix(out);
    // The product is view times world: translations (1, 2, 3) and (0, 0, -5) combine to (1, 2,
    // -2). No worker runs here, so the answer has to come from the client's own copies.
    EXPECT_TRUE(SameMatrix(out, view * world));
    EXPECT_TRUE(SameMatrix(rig.client.GetViewMatrix(), view));
    EXPECT_TRUE(SameMatrix(rig.client.GetWorldMatrix(), world));
}

TEST(GfxDeviceClient, FencesCountOnTheClientAndWaitOnTheWorker)
{
    ThreadedRig rig;
    ASSERT_NE(nullptr, rig.client);
    {
        LogCapture log;
        // Asks for the number the next insert will return. Waiting on it must report and come
        // back, because no command in the stream would ever complete that fence.
        rig.client->WaitOnCPUFence(rig.client->GetNextCPUFence());
        EXPECT_EQ(1, LogCapture::Count("CPU fence is invalid or very old!")) << "not inserted yet";
    }
    {
        LogCapture log;
        const unsigned fence = rig.client->InsertCPUFence();
        // Still 1: asking for the next fence above did not use up its number.
        EXPECT_EQ(1u, fence);
        rig.client->WaitOnCPUFence(fence);
        // The completed count is read straight after the wait, so it shows that the worker had
        // really reached the fence.
        EXPECT_LE(1u, rig.client->GetWorker()->GetCompletedFences());
        // 2^32 - 1 is one before 0: across the wrap it counts as passed long ago.
        rig.client->WaitOnCPUFence(0xFFFFFFFFu);
        EXPECT_EQ(0u, LogCapture::Size());
    }
}

TEST(GfxDeviceClient, TwoPresentsWithoutBeginFrameWaitOnce)
{
    ThreadedRig rig;
    ASSERT_NE(nullptr, rig.client);
    rig.client->PresentFrame();
    rig.client->PresentFrame();
    // One signal was asked for: this waits for it once; a second wait would never end.
    rig.client->BeginFrame();
    rig.client->EndFrame();
    // The signal was consumed by BeginFrame, so this present asks for a new one, and the
    // BeginFrame after it has something to wait for.
    rig.client->PresentFrame();
    rig.client->BeginFrame();
    rig.client->EndFrame();
    // All three presents reach the device, though only the first and the third asked for a signal.
    EXPECT_EQ(3, rig.Device().CountCalls("PresentFrame"));
}

// Each waiting call takes exactly its own reply, whether the reply comes at once or after the
// caller went to sleep: a call never returns on an earlier reply before the worker ran it.
TEST(GfxDeviceClient, AWaitingCallReturnsOnItsOwnReplyEarlyOrLate)
{
    ThreadedRig rig(kGfxCreateThreaded, 0, &MakeSlowFinishDevice);
    ASSERT_NE(nullptr, rig.client);
    // The order puts a late reply after an early one, an early one after a late one, and two late
    // ones in a row, so a leftover reply would show up in the following round.
    const int delays[] = {0, 20, 0, 20, 20, 0};
    for (int i = 0; i < 6; ++i)
    {
        gFinishMilliseconds = delays[i];
        rig.client->SetViewport(i, 0, 8, 8);
        // Had this call returned on the previous round's reply, the counts below would be i and
        // not i + 1.
        rig.client->FinishRendering();
        // No further wait: what the worker has run is read as it stands.
        EXPECT_EQ(i + 1, threadedtest::MadeDevice()->CountCalls("SetViewport")) << "call " << i;
        EXPECT_EQ(i + 1, threadedtest::MadeDevice()->CountCalls("FinishRendering")) << "call " << i;
    }
    gFinishMilliseconds = 0;
}

TEST(GfxDeviceClient, OwnershipHandsTheDeviceToTheClientThread)
{
    ThreadedRig rig;
    ASSERT_NE(nullptr, rig.client);
    rig.client->AcquireThreadOwnership();
    // While the client thread owns the device, calls bypass the queue; serializing resumes after
    // the release.
    EXPECT_FALSE(rig.client->IsSerializing()) << "operations go straight to the real device";
    EXPECT_TRUE(IsRealGfxDeviceThreadOwner());
    rig.client->SetViewport(0, 0, 8, 8);
    rig.client->ReleaseThreadOwnership();
    EXPECT_TRUE(rig.client->IsSerializing());
    // Exactly one call: the viewport was neither lost in the handover nor queued as well as run
    // directly.
    EXPECT_EQ(1, rig.Device().CountCalls("SetViewport"));
}

TEST(GfxDeviceClient, RenderTargetSizesAreCheckedAndMissingSurfacesBindTheBackBuffer)
{
    ThreadedRig rig;
    ASSERT_NE(nullptr, rig.client);
    GfxDeviceClient& client = *rig.client;
    // The 256 x 256 colour and 512 x 512 depth surfaces differ on purpose, to set off the size
    // check.
    RenderSurfaceHandle color =
        client.CreateRenderColorSurface(TextureID(11), 256, 256, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    RenderSurfaceHandle depth = client.CreateRenderDepthSurface(TextureID(), 512, 512, 1, kTexDim2D, kDepthFormat24, 0);
    {
        LogCapture log;
        client.SetRenderTargets(1, &color, depth, 0, kCubeFaceUnknown);
        EXPECT_EQ(1, LogCapture::Count("Dimensions of color surface does not match dimensions of depth surface"));
    }
    {
        LogCapture log;
        RenderSurfaceHandle back(client.GetBackBufferColorSurface());
        client.SetRenderTargets(1, &back, depth, 0, kCubeFaceUnknown);
        EXPECT_EQ(0u, LogCapture::Size()) << "no check against a back buffer";
    }
    // An invalid handle stands for "no surface given". For colour and depth alike, the real device
    // must end up with its own back buffer and not with null.
    RenderSurfaceHandle none;
    client.SetRenderTargets(1, &none, RenderSurfaceHandle(), 0, kCubeFaceUnknown);
    RecordingGfxDevice& device = rig.Device();
    EXPECT_EQ(device.GetBackBufferColorSurface(), device.GetActiveRenderColorSurface(0).object);
    EXPECT_EQ(device.GetBackBufferDepthSurface(), device.GetActiveRenderDepthSurface().object);
    client.DestroyRenderSurface(color);
    client.DestroyRenderSurface(depth);
    // Destroying takes the handle by reference and clears it, so the caller is not left holding a
    // dead surface.
    EXPECT_FALSE(color.IsValid());
}

TEST(GfxDeviceClient, UnknownIdsAreReportedWithThePreviousCommand)
{
    // One id lies just below the ids these tests use and the other far above them; both must end
    // in the same report.
    for (uint32_t id : {10002u, 11000u})
    {
        SCOPED_TRACE(id);
        ThreadedRig rig;
        ASSERT_NE(nullptr, rig.client);
        LogCapture log;
        // Gives the report a known predecessor: this command's id is 10027.
        rig.client->DisableScissor();
        // Writes a bare id with no data behind it, so the worker has nothing more to skip.
        rig.client->GetCommandQueue()->WriteValueType<uint32_t>(id);
        // Called for its effect, the result being dropped: the worker has to reach the bad id
        // before the log is read.
        rig.Device();
        EXPECT_EQ(1, LogCapture::Count(Format("Gfx command not handled: %u (Last command: 10027)", id)))
            << LogCapture::All();
    }
}

TEST(GfxDeviceClient, VertexBufferProxiesSendOnlyChanges)
{
    StreamRig rig;
    ThreadedVBO* vbo = static_cast<ThreadedVBO*>(rig.client.CreateVBO());
    EXPECT_EQ(0, vbo->GetRuntimeMemorySize()) << "the worker has not made its buffer";
    // Creating the buffer wrote its own command, so the mode command is looked for from this
    // position.
    const uint32_t start = rig.Written();
    vbo->SetVertexStreamMode(0, kStreamModeAccessible);
    const uint32_t once = rig.Written();
    vbo->SetVertexStreamMode(0, kStreamModeAccessible);
    EXPECT_EQ(10107u, rig.At<uint32_t>(start));
    EXPECT_EQ(once, rig.Written()) << "the same mode again: nothing";

    VertexStreamData mapped;
    vbo->SetVertexStreamMode(1, kStreamModeStatic);
    EXPECT_FALSE(vbo->MapVertexStream(mapped, 1)) << "a static stream has no client copy";
    EXPECT_FALSE(vbo->IsVertexStreamMapped(1));

    // The loss is tried on a buffer with a streamed stream; the flag lives on the client, as no
    // worker is there to answer.
    vbo->SetVertexStreamMode(2, kStreamModeStreamed);
    vbo->ResetDynamicVB();
    EXPECT_TRUE(vbo->IsVertexBufferLost());
    VertexBufferData data;
    vbo->UpdateVertexData(data);
    EXPECT_FALSE(vbo->IsVertexBufferLost()) << "new data ends the loss";

    ThreadedDynamicVBO& dynamic = static_cast<ThreadedDynamicVBO&>(rig.client.GetDynamicVBO());
    void* vertices = nullptr;
    void* indices = nullptr;
    ASSERT_TRUE(dynamic.GetChunk(0x0D, 4, 6, DynamicVBO::kChunkTriangles, &vertices, &indices));
    // Taken after GetChunk and used for both chunks below, so it also shows that asking for the
    // second chunk writes nothing.
    const uint32_t beforeRelease = rig.Written();
    dynamic.ReleaseChunk(0, 6);
    // Drawing after an empty release must be harmless: no chunk was sent that the worker could
    // draw.
    dynamic.DrawChunk(ChannelAssigns());
    EXPECT_EQ(beforeRelease, rig.Written()) << "no vertices: neither sent nor drawn";
    ASSERT_TRUE(dynamic.GetChunk(0x0D, 4, 6, DynamicVBO::kChunkTriangles, &vertices, &indices));
    dynamic.ReleaseChunk(4, 0);
    EXPECT_EQ(beforeRelease, rig.Written()) << "asked with indices, released without: not sent";
    // The worker would free the cell with the buffer; none runs here.
    ClientDeviceVBO* cell = vbo->GetWorkerCell();
    rig.client.DeleteVBO(vbo);
    delete cell;
}

TEST(GfxDeviceClient, IndexDataWithoutIndicesKeepsBothSidesInStep)
{
    ThreadedRig rig;
    ASSERT_NE(nullptr, rig.client);
    VBO* vbo = rig.client->CreateVBO();
    IndexBufferData indices;
    // A null pointer with a count of 6: both sides must agree that no index bytes follow. If the
    // worker still read six indices, it would swallow the start of the next command.
    indices.indices = nullptr;
    indices.count = 6;
    vbo->UpdateIndexData(indices);
    rig.client->DisableScissor();
    RecordingGfxDevice& device = rig.Device();
    EXPECT_EQ(1, device.CountCalls("DisableScissor")) << "the next command is read in step";
    rig.client->DeleteVBO(vbo);
}

TEST(GfxDeviceClient, ARefusedCombinerConsumesItsData)
{
    ThreadedRig rig;
    ASSERT_NE(nullptr, rig.client);
    ClientDeviceTextureCombiners* record = new ClientDeviceTextureCombiners();
    record->bindings = new Fennic::TextureBinding[1];
    record->count = 0;
    // A record whose creation gave 0 (no real combiners), with two stages of data.
    record->count = 2;
    // Writes the command by hand: id, record pointer, two stages of TexEnvData aligned to 8, then
    // two Vector4f aligned to 4. Order and alignment must match what the handler reads.
    ThreadedStreamBuffer& queue = *rig.client->GetCommandQueue();
    queue.WriteValueType<uint32_t>(kGfxCmd_SetTextureCombiners);
    queue.WriteValueType<ClientDeviceTextureCombiners*>(record);
    queue.GetWriteDataPointer(2 * sizeof(Fennic::TexEnvData), 8);
    queue.GetWriteDataPointer(2 * sizeof(Vector4f), 4);
    rig.client->DisableScissor();
    // The worker refuses the combiner but still has to step over both arrays; otherwise it would
    // take their bytes for the next id and this call would not be counted.
    EXPECT_EQ(1, rig.Device().CountCalls("DisableScissor"));
    // Freed only after the worker has dealt with the command, because the queue carried the
    // record's address and not a copy.
    delete[] record->bindings;
    delete record;
}

TEST(GfxDeviceClient, ALongRunOfUnsubmittedCommandsPassesThroughASmallRing)
{
    // 10,000 viewports are about 200 KB: three times the ring, and none of them submits.
    ThreadedRig rig(kGfxCreateThreaded, 64 * 1024);
    // When the ring fills, the writer has to submit by itself what it has written. Otherwise it
    // would wait for room from a worker that sees nothing to read, and neither would move.
    ASSERT_NE(nullptr, rig.client);
    for (int i = 0; i < 10000; ++i)
        rig.client->SetViewport(i, 0, 8, 8);
    // An exact count shows nothing lost or run twice at the wraps. One viewport takes 20 bytes and
    // 65,536 is no multiple of 20, so the commands meet the ring's end at changing offsets.
    EXPECT_EQ(10000, rig.Device().CountCalls("SetViewport"));
}
