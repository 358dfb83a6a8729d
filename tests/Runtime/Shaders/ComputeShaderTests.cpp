// Compute shader assets: the constant-buffer layout and the kernels' slot tables their run-time
// data builds, the device objects made and destroyed (a second awake included), assets that
// declare more than the tables hold, a hand-assembled stored record, and the asset written by the
// project's writer loaded and unloaded through the persistent manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/ComputeShader.h"
#include "tests/Support/HandAssembledBytes.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestFolders.h"
#include "tests/Support/TransferBytes.h"
#include "tools/builders/BuilderRegistry.h"
#include "tools/builders/ShaderBuilders.h"

void RegisterClass_EditorExtension();
void RegisterClass_NamedObject();

namespace
{
// Each test runs against a recording device installed as the global one, so a test can check which
// device calls a shader made, in what order and with what arguments. The fixture owns the shaders
// that NewShader makes.
class ComputeShaders : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // SetUpTestSuite runs again when the tests are repeated within one process; the flag keeps
        // the classes from being registered twice.
        static bool registered = false;
        if (registered)
            return;
        registered = true;
        // All three registrations come before InitializeAllClasses, which in turn must have run
        // before Object::Produce makes the first shader.
        RegisterClass_EditorExtension();
        RegisterClass_NamedObject();
        RegisterClass_ComputeShader();
        Object::InitializeAllClasses();
    }
    void SetUp() override { SetGfxDevice(&m_Device); }
    void TearDown() override
    {
        // The shaders go while the recording device is still installed, because destroying one
        // releases its programs and buffers through the global device. Clearing the device first
        // would leave those calls without a target.
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        SetGfxDevice(nullptr);
    }
    // Makes a shader that declares one constant buffer per size and leaves it un-awakened, so that
    // a test can add kernels first. The run-time tables and device objects appear only when the
    // test calls AwakeFromLoad.
    ComputeShader* NewShader(const std::vector<int>& bufferSizes)
    {
        auto* shader = static_cast<ComputeShader*>(Object::Produce(ClassID(ComputeShader)));
        m_Objects.push_back(shader);
        int index = 0;
        for (int size : bufferSizes)
        {
            ComputeShaderCB cb;
            // Names count up from "cb0", so a kernel resource finds the buffer at index n by the
            // name "cb" followed by n: "cb1" is the second size in the list.
            cb.name.Init(("cb" + std::to_string(index++)).c_str());
            cb.byteSize = size;
            shader->GetConstantBuffers().push_back(cb);
        }
        return shader;
    }
    static ComputeShaderResource Resource(const char* name, int bindPoint)
    {
        ComputeShaderResource r;
        r.name.Init(name);
        r.bindPoint = bindPoint;
        return r;
    }

    // Belongs to the fixture object, which gtest makes anew for each test, so a recording starts
    // out empty.
    RecordingGfxDevice m_Device;
    std::vector<Object*> m_Objects;
};

TEST_F(ComputeShaders, ConstantBuffersFollowEachOtherInOneZeroedBlock)
{
    // Each offset is the sum of the sizes before it: 0, then 16, then 16 + 64 = 80. The last
    // buffer ends at 80 + 48 = 128, the size of the whole block.
    ComputeShader* shader = NewShader({16, 64, 48});
    shader->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_EQ(3, shader->GetRuntimeCBCount());
    EXPECT_EQ(0u, shader->GetCBOffset(0));
    EXPECT_EQ(16u, shader->GetCBOffset(1));
    EXPECT_EQ(80u, shader->GetCBOffset(2));
    EXPECT_EQ(48u, shader->GetCBSize(2));
    ASSERT_EQ(128u, shader->GetCBTotalSize());
    EXPECT_EQ(std::vector<UInt8>(128, 0), shader->GetCBData());
    const std::vector<RecordingGfxDevice::Call> made = m_Device.FindCalls("CreateComputeConstantBuffers");
    ASSERT_EQ(1u, made.size());
    // The recorded arguments are the count, the three sizes and the three handles: 1 + 3 + 3 = 7.
    // The handle of buffer 1 is therefore at index 4 + 1 = 5.
    ASSERT_EQ(7u, made[0].args.size());
    EXPECT_EQ((std::vector<double>{3, 16, 64, 48}),
              std::vector<double>(made[0].args.begin(), made[0].args.begin() + 4));
    EXPECT_EQ(RecordingGfxDevice::HandleNumber(shader->GetCBHandle(1)), made[0].args[5]);
}

TEST_F(ComputeShaders, KernelTablesTakeTheBindPointsOfTheirResources)
{
    ComputeShader* shader = NewShader({16, 64});
    ComputeShaderKernel kernel;
    kernel.name.Init("CSMain");
    // Matching is by name. "cb1" is the shader's second buffer, so its bind point 7 lands in slot
    // 1. No buffer is called "unknown", so its 9 must not turn up in any slot.
    kernel.cbs = {Resource("cb1", 7), Resource("unknown", 9)};
    kernel.textures = {Resource("_A", 2), Resource("_B", 5)};
    // The pair is packed into one int, the first number in the upper 16 bits: 3 * 65536 + 1 =
    // 196609.
    kernel.builtinSamplers = {{3, 1}};
    kernel.inBuffers = {Resource("_In", 4)};
    kernel.outBuffers = {Resource("_Out", 6)};
    kernel.code = {1, 2, 3, 4, 5};
    shader->GetKernels().push_back(kernel);
    shader->AwakeFromLoad(kDefaultAwakeFromLoad);

    ASSERT_EQ(1u, shader->GetKernelRuntimes().size());
    const ComputeShader::KernelRuntime& rt = shader->GetKernelRuntimes()[0];
    EXPECT_EQ(-1, rt.cbBindPoints[0]) << "the kernel does not use the first buffer";
    EXPECT_EQ(7, rt.cbBindPoints[1]);
    // Slots beyond the two declared buffers keep -1, the mark of a slot with no bind point. Zero
    // could not serve as the mark, since it may be a real bind point.
    for (int i = 2; i < ComputeShader::kMaxSlots; ++i)
        EXPECT_EQ(-1, rt.cbBindPoints[i]);
    // Unlike the constant buffers, textures and in and out buffers fill their slots in the order
    // the kernel lists them, without a lookup by name.
    EXPECT_EQ(2, rt.textureBindPoints[0]);
    EXPECT_EQ(5, rt.textureBindPoints[1]);
    EXPECT_EQ(TextureID(), rt.textures[0]);
    EXPECT_EQ(196609, rt.samplers[0]) << "(3 << 16) | 1";
    EXPECT_EQ(4, rt.inBufferBindPoints[0]);
    EXPECT_EQ(6, rt.outBufferBindPoints[0]);
    const std::vector<RecordingGfxDevice::Call> programs = m_Device.FindCalls("CreateComputeProgram");
    ASSERT_EQ(1u, programs.size());
    // The first argument is the length of the code and the second the handle handed back; the code
    // itself is recorded apart, in bytes.
    EXPECT_EQ(5.0, programs[0].args[0]);
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 4, 5}), programs[0].bytes);
    EXPECT_EQ(RecordingGfxDevice::HandleNumber(rt.program), programs[0].args[1]);
}

TEST_F(ComputeShaders, ASecondAwakeDestroysTheFirstDeviceObjectsBeforeMakingNewOnes)
{
    ComputeShader* shader = NewShader({16, 32});
    ComputeShaderKernel kernel;
    kernel.code = {9};
    // Two equal kernels still get a program each, which is why two destroy and two create calls
    // are expected below.
    shader->GetKernels() = {kernel, kernel};
    shader->AwakeFromLoad(kDefaultAwakeFromLoad);
    // Taken before the second awake, which replaces the run-time data these handles are read from.
    const double firstProgram = RecordingGfxDevice::HandleNumber(shader->GetKernelRuntimes()[0].program);
    const double firstBuffer = RecordingGfxDevice::HandleNumber(shader->GetCBHandle(0));
    // Drops the calls of the first awake, so the order checked below is that of the second alone.
    m_Device.ClearRecording();
    shader->AwakeFromLoad(kDefaultAwakeFromLoad);

    std::vector<std::string> order;
    for (const RecordingGfxDevice::Call& call : m_Device.GetCalls())
        order.push_back(call.name);
    EXPECT_EQ(
        (std::vector<std::string>{"DestroyComputeProgram", "DestroyComputeProgram", "DestroyComputeConstantBuffers",
                                  "CreateComputeProgram", "CreateComputeProgram", "CreateComputeConstantBuffers"}),
        order);
    // A program's destroy call has the handle as its first argument; the buffers' call has one
    // argument ahead of the handles, hence index 1.
    EXPECT_EQ(firstProgram, m_Device.FindCalls("DestroyComputeProgram")[0].args[0]);
    EXPECT_EQ(firstBuffer, m_Device.FindCalls("DestroyComputeConstantBuffers")[0].args[1]);
    EXPECT_NE(firstProgram, RecordingGfxDevice::HandleNumber(shader->GetKernelRuntimes()[0].program));
}

TEST_F(ComputeShaders, MoreThanTheTablesHoldUsesTheFirst16AndReportsOnce)
{
    // Buffers "cb0" to "cb16", one more than the 16 slots. The sixteen kept take 16 * 16 = 256
    // bytes, so the last adds nothing to the block.
    ComputeShader* shader = NewShader(std::vector<int>(17, 16));
    ComputeShaderKernel kernel;
    for (int i = 0; i < 20; ++i)
    {
        // Bind points run from 100 to 119. Slot 15, the last one, gets 100 + 15 = 115, and the
        // four after it are dropped.
        kernel.textures.push_back(Resource("_T", 100 + i));
        kernel.builtinSamplers.push_back({i, i});
        kernel.inBuffers.push_back(Resource("_I", i));
        kernel.outBuffers.push_back(Resource("_O", i));
    }
    kernel.cbs.push_back(Resource("cb16", 1)); // the 17th buffer: not in the table
    shader->GetKernels().push_back(kernel);
    LogCapture log;
    shader->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(16, shader->GetRuntimeCBCount());
    EXPECT_EQ(256u, shader->GetCBTotalSize());
    const ComputeShader::KernelRuntime& rt = shader->GetKernelRuntimes()[0];
    EXPECT_EQ(115, rt.textureBindPoints[15]);
    // "cb16" would have index 16, one past the last slot. It must be passed over as an unknown
    // name is, leaving the kernel's whole table at -1.
    for (int i = 0; i < ComputeShader::kMaxSlots; ++i)
        EXPECT_EQ(-1, rt.cbBindPoints[i]);
    // Five lists are too long here (the constant buffers and four of the kernel's), yet the awake
    // gives one message for the shader, not one per list.
    EXPECT_EQ(1, log.Count("only the first 16 are used"));
    EXPECT_EQ(16.0, m_Device.FindCalls("CreateComputeConstantBuffers")[0].args[0]);
}

TEST_F(ComputeShaders, AHandAssembledRecordReads)
{
    ComputeShader* written = NewShader({});
    written->SetName("K");
    // An empty shader writes its name followed by two zero counts of 4 bytes each, for kernels and
    // constant buffers. Cutting those 8 bytes leaves a true start of a record, to which the rest
    // is added by hand in stored order.
    const std::vector<UInt8> empty = WriteToBytes(*written);
    std::vector<uint8_t> record(empty.begin(), empty.end() - 8); // the name, without the two counts
    PutInt(record, 1);                                           // kernels
    PutAlignedString(record, "CSMain");
    PutInt(record, 1); // cbs
    PutAlignedString(record, "Params");
    PutInt(record, 3);
    for (int kind = 0; kind < 4; ++kind)
        PutInt(record, 0); // textures, samplers, in and out buffers
    PutInt(record, 3);     // code bytes, then alignment
    // Three code bytes and one zero that brings the record back to a multiple of 4, where the next
    // count must start.
    record.insert(record.end(), {7, 8, 9, 0});
    PutInt(record, 1); // constant buffers
    PutAlignedString(record, "Params");
    PutInt(record, 32);
    PutInt(record, 1); // params
    PutAlignedString(record, "_Scale");
    // The parameter's five numbers; the second, 16, is the offset checked after reading.
    for (int v : {1, 16, 1, 1, 4})
        PutInt(record, v);

    ComputeShader* read = NewShader({});
    ReadBackFromBytes(*read, record);
    // Reading fills the stored fields only; the slot table and block size checked below are built
    // by this awake.
    read->AwakeFromLoad(kDidLoadFromDisk);
    ASSERT_EQ(1u, read->GetKernels().size());
    EXPECT_STREQ("CSMain", read->GetKernels()[0].name.GetName());
    EXPECT_EQ((std::vector<UInt8>{7, 8, 9}), read->GetKernels()[0].code);
    ASSERT_EQ(1u, read->GetConstantBuffers().size());
    EXPECT_EQ(16, read->GetConstantBuffers()[0].params[0].offset);
    // The kernel's "Params" names the shader's first constant buffer, so its bind point 3 is in
    // slot 0.
    EXPECT_EQ(3, read->GetKernelRuntimes()[0].cbBindPoints[0]);
    EXPECT_EQ(32u, read->GetCBTotalSize());
    // Compared after the awake, which also shows that building the run-time data leaves the stored
    // fields as they were read.
    EXPECT_EQ(record, WriteToBytes(*read)) << "written back the same";
}

TEST_F(ComputeShaders, TheWrittenAssetLoadsAndUnloadsThroughThePersistentManager)
{
    InitPathNamePersistentManager();
    const std::string path = testfolders::TestPath("compute.assets");
    ASSERT_TRUE(builders::WriteSerializedFile("compute shader", path, {}));
    // Closing the manager used for writing and opening a new one makes the load below start from
    // the file, not from objects already in memory.
    CleanupPersistentManager();
    m_Device.ClearRecording();

    InitPathNamePersistentManager();
    // The path and the id inside the file give an instance id; resolving that loads the object and
    // awakens it, which makes the device objects counted below.
    const int id = GetPersistentManager().GetInstanceIDFromPathAndFileID(path, builders::kComputeShaderPathID);
    auto* shader = dynamic_pptr_cast<ComputeShader*>(PPtr<Object>::FromInstanceID(id).Resolve());
    ASSERT_NE(nullptr, shader);
    EXPECT_STREQ("Spread", shader->GetName());
    EXPECT_EQ(2, m_Device.CountCalls("CreateComputeProgram")) << "one per kernel";
    const std::vector<RecordingGfxDevice::Call> buffers = m_Device.FindCalls("CreateComputeConstantBuffers");
    ASSERT_EQ(1u, buffers.size());
    EXPECT_EQ((std::vector<double>{3, 16, 64, 48}),
              std::vector<double>(buffers[0].args.begin(), buffers[0].args.begin() + 4));
    EXPECT_EQ(3, shader->GetKernelRuntimes()[0].cbBindPoints[1]);
    EXPECT_EQ(196609, shader->GetKernelRuntimes()[0].samplers[0]);

    // The shader is gone after this, so the remaining checks use the recorded calls. It was not
    // added to m_Objects, as TearDown would then destroy it a second time.
    UnloadObject(shader);
    EXPECT_EQ(2, m_Device.CountCalls("DestroyComputeProgram"));
    const std::vector<RecordingGfxDevice::Call> destroyed = m_Device.FindCalls("DestroyComputeConstantBuffers");
    ASSERT_EQ(1u, destroyed.size());
    // In the create call the handles follow the count and three sizes, from index 4; in the
    // destroy call they follow a single argument, from index 1.
    EXPECT_EQ(std::vector<double>(buffers[0].args.begin() + 4, buffers[0].args.end()),
              std::vector<double>(destroyed[0].args.begin() + 1, destroyed[0].args.end()))
        << "the handles made are the ones destroyed";
    CleanupPersistentManager();
}
} // namespace
