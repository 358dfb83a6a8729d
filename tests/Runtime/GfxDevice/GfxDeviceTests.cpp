// The device base: its state after construction, the bodies no back end replaces, the frame
// statistics, the texture id map and the global accessors; on the recording device.
#include <gtest/gtest.h>

#include <cstring> // memset
#include <map>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "tests/Support/LogCapture.h"

namespace
{
// Tests the graphics device base through a recording device, which keeps the calls made on it as a
// name with numeric arguments that tests look up afterwards. The fixture owns one device per test
// and clears the process-wide state the tests touch: the main and real device pointers, the reload
// hooks and the texture id map. Statistics and the id map are also tested without the fixture, and
// those tests build or reset their own state. Tests that store a device globally lend out the
// fixture's member, so the pointers have to be cleared before that member is destroyed.
class GfxDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The map is shared by the whole process, so entries from an earlier test would otherwise
        // answer lookups in this one.
        TextureIdMap::ResetForTests();
        SetGfxDeviceReloadHooks(GfxDeviceReloadHooks());
    }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the global pointers are
        // dropped while m_Device still exists and never dangle between tests.
        SetGfxDevice(nullptr);
        SetRealGfxDevice(nullptr);
        SetGfxDeviceReloadHooks(GfxDeviceReloadHooks());
        TextureIdMap::ResetForTests();
    }

    RecordingGfxDevice m_Device;
};

// Looks up a vector built-in by shader name and gives its index. The check is EXPECT, not ASSERT,
// because a fatal gtest assertion can stand only in a function returning void.
int VectorIndex(const char* name)
{
    int index = -1;
    EXPECT_TRUE(IsVectorBuiltinParam(name, &index)) << name;
    return index;
}

// Matrix counterpart of VectorIndex. Vectors and matrices have separate index spaces, so the
// result fits SetMatrixParam and GetMatrixParam, not the vector calls.
int MatrixIndex(const char* name)
{
    int index = -1;
    EXPECT_TRUE(IsMatrixBuiltinParam(name, &index)) << name;
    return index;
}

TEST(GfxDeviceStatsTest, ScreenBytesFollowTheScreenParameters)
{
    // The default screen is 64 x 64 with one sample and 4 bytes for each of back, front and depth.
    GfxDeviceStats stats;
    EXPECT_EQ(49152, stats.GetScreenBytes()) << "64 x 64 x (4 + 4 + 4)";

    struct Case
    {
        const char* name;
        int width, height, back, front, depth, samples;
        int expected;
    };
    // Bytes are width x height x (front + samples x (back + depth)); the front buffer is not
    // multiplied. First row: 1024 x 768 x (4 + 2 x 8) = 786432 x 20 = 15728640. The last row gives
    // 100 x (3 + 4 x 3) = 1500.
    const Case cases[] = {
        {"two samples count back and depth twice", 1024, 768, 4, 4, 4, 2, 15728640},
        {"negative values keep the byte sizes and samples", 1024, 768, -1, -1, -1, -1, 15728640},
        {"samples 0 count as one", 100, 10, 4, 4, 4, 0, 100 * 10 * 12},
        {"a new size with the kept sizes", 10, 10, -1, -1, -1, -1, 10 * 10 * 12},
        {"byte sizes differ per buffer", 10, 10, 2, 3, 1, 4, 10 * 10 * (3 + 4 * (2 + 1))},
    };
    // One stats object serves all rows, so their order matters: rows with negative values rely on
    // what the row before them stored. The fourth row keeps 4-byte buffers and the single sample
    // left by the third.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        stats.SetScreenParams(c.width, c.height, c.back, c.front, c.depth, c.samples);
        EXPECT_EQ(c.expected, stats.GetScreenBytes());
        EXPECT_EQ(c.width, stats.GetScreenWidth());
    }
}

TEST(GfxDeviceStatsTest, ResetFrameZeroesTheCountersAndKeepsTheScreen)
{
    GfxDeviceStats stats;
    stats.SetScreenParams(20, 30, 4, 4, 4, 1);
    // Every group of counters gets a nonzero value before the reset, so a zero afterwards proves
    // that it was cleared and not merely never set.
    stats.AddDrawCall(5, 7);
    stats.AddBatch(2, 8, 10, 99);
    stats.GetClientStats().commandCount = 3;
    stats.GetClientStats().waitCount = 4;
    stats.ChangeRenderTextureBytes(1000);
    stats.ResetFrame();
    EXPECT_EQ(0, stats.GetDrawStats().calls);
    EXPECT_EQ(0, stats.GetDrawStats().batchedTriangles);
    EXPECT_EQ(0u, stats.GetDrawStats().batchTime);
    EXPECT_EQ(0, stats.GetClientStats().commandCount);
    EXPECT_EQ(4, stats.GetClientStats().waitCount) << "the second client count stays";
    EXPECT_EQ(20 * 30 * 12, stats.GetScreenBytes());
    // Render texture bytes describe memory that stays allocated from frame to frame, so a frame
    // reset must leave the running total alone.
    EXPECT_EQ(1000, stats.GetRenderTextureBytes());
}

TEST_F(GfxDeviceTest, SavedDrawStatisticsComeBackAfterLaterDraws)
{
    m_Device.GetFrameStats().AddDrawCall(2, 6);
    // The snapshot holds one call, 2 triangles and 6 vertices. Without the restore the totals
    // would be 3 calls, 62 triangles and 66 vertices.
    m_Device.SaveDrawStats();
    m_Device.GetFrameStats().AddDrawCall(10, 30);
    m_Device.GetFrameStats().AddDrawCall(10, 30);
    m_Device.RestoreDrawStats();
    EXPECT_EQ(1, m_Device.GetFrameStats().GetDrawStats().calls);
    EXPECT_EQ(2, m_Device.GetFrameStats().GetDrawStats().triangles);
    EXPECT_EQ(6, m_Device.GetFrameStats().GetDrawStats().vertices);
}

TEST_F(GfxDeviceTest, FreshDeviceState)
{
    // Each shader type has its own table of built-in indices, and -1 marks a built-in that has no
    // place in a program yet. Zero could not serve as that mark, since it is a usable index.
    for (int type = 0; type < kShaderTypeCount; ++type)
    {
        SCOPED_TRACE(type);
        const BuiltinShaderParamIndices& indices = m_Device.GetBuiltinParamIndices(static_cast<ShaderType>(type));
        for (const BuiltinShaderParamIndices::MatrixParamData& matrix : indices.mat)
            EXPECT_EQ(-1, matrix.gpuIndex);
        EXPECT_EQ(-1, indices.vec[kShaderInstanceVecScale].gpuIndex);
    }
    EXPECT_FALSE(m_Device.GetInvertProjectionMatrix());
    EXPECT_FALSE(m_Device.IsInsideFrame());
    EXPECT_FALSE(m_Device.IsRecording());
    // The recording device reports itself threadable, which the test of refused recording calls
    // further down depends on.
    EXPECT_TRUE(m_Device.IsThreadable());
    EXPECT_EQ(nullptr, m_Device.GetActiveRenderTexture(0));
    EXPECT_EQ(0, m_Device.GetActiveRenderTargetCount());
    EXPECT_EQ(kDepthFormatNone, m_Device.GetFramebufferDepthFormat());
    EXPECT_EQ(kGfxRendererOpenGLES20, m_Device.GetRenderer());
}

TEST_F(GfxDeviceTest, InvertingTheProjectionTwiceFlipsOnceAndTurningItOffRestores)
{
    const int projection = MatrixIndex("glstate_matrix_projection");
    const int params = VectorIndex("_ProjectionParams");
    BuiltinShaderParamValues& values = m_Device.GetBuiltinParamValues();
    Matrix4x4f matrix;
    // Sixteen different nonzero values make any misplaced or wrongly negated element show up; with
    // zeros a changed sign would go unnoticed.
    for (int i = 0; i < 16; ++i)
        matrix.m_Data[i] = static_cast<float>(i + 1);
    values.SetMatrixParam(projection, matrix);
    values.SetVectorParam(params, Vector4f(1.0F, 0.5F, 100.0F, 0.01F));

    m_Device.SetInvertProjectionMatrix(true);
    // The second call must be a no-op. If the setter flipped on each call instead of on a change
    // of state, two calls would cancel out and the matrix would look untouched.
    m_Device.SetInvertProjectionMatrix(true);
    // A copy is taken here because the device edits the stored built-in in place; the later call
    // that turns inversion off changes the same slot again.
    Matrix4x4f flipped = values.GetMatrixParam(projection);
    for (int i = 0; i < 16; ++i)
    {
        SCOPED_TRACE(i);
        // Row 1, columns 1 and 3 of the column-major matrix.
        const bool negated = i == 5 || i == 13;
        EXPECT_EQ(negated ? -matrix.m_Data[i] : matrix.m_Data[i], flipped.m_Data[i]);
    }
    // The x component carries the sign of the projection, so it has to flip together with the
    // matrix, while y and the rest keep their values.
    EXPECT_EQ(-1.0F, values.GetVectorParam(params).x);
    EXPECT_EQ(0.5F, values.GetVectorParam(params).y);
    EXPECT_TRUE(m_Device.GetInvertProjectionMatrix());

    // Turning inversion off negates the same elements again, which gives back the exact floats, so
    // the comparison needs no tolerance.
    m_Device.SetInvertProjectionMatrix(false);
    Matrix4x4f restored = values.GetMatrixParam(projection);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(matrix.m_Data[i], restored.m_Data[i]) << i;
    EXPECT_EQ(1.0F, values.GetVectorParam(params).x);
}

TEST_F(GfxDeviceTest, WorldMatrixTypeSetsNormalizationAndBackface)
{
    struct Case
    {
        int type;
        NormalizationMode mode;
        bool backface;
    };
    // The rows agree with a packed type: the low two bits give the normalization mode and the bit
    // worth 4 gives backface. Type 5 is 4 + 1, so rescale with backface; type 3 has no bit worth
    // 4, so backface is false.
    const Case cases[] = {{5, kNormalizationRescale, true},
                          {3, static_cast<NormalizationMode>(3), false},
                          {4, kNormalizationDisabled, true},
                          {0, kNormalizationDisabled, false}};
    Matrix4x4f world;
    // Element 12 is row 0 of column 3 in column-major order, the x translation. It shows that the
    // matrix arrives along with the type.
    world.m_Data[12] = 7.0F;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        m_Device.SetWorldMatrixAndType(world.m_Data, static_cast<TransformType>(c.type));
        EXPECT_EQ(c.mode, m_Device.GetNormalization());
        EXPECT_EQ(c.backface, m_Device.GetBackface());
        EXPECT_EQ(7.0F, m_Device.GetWorldMatrix()[12]);
    }
}

TEST_F(GfxDeviceTest, InverseScaleSetsThePerDrawVector)
{
    // The inverse scale travels in w of the per-draw scale vector, and x, y and z are written as
    // zero.
    m_Device.SetInverseScale(0.25F);
    const Vector4f& scale = m_Device.GetBuiltinParamValues().GetInstanceVectorParam(kShaderInstanceVecScale);
    EXPECT_EQ(0.0F, scale.x);
    EXPECT_EQ(0.0F, scale.y);
    EXPECT_EQ(0.0F, scale.z);
    EXPECT_EQ(0.25F, scale.w);
}

TEST_F(GfxDeviceTest, EqualStateRecordsShareOneObject)
{
    GfxBlendState a;
    // memset gives every byte a known value, padding included, so a and b match however the device
    // compares or hashes the records.
    std::memset(&a, 0, sizeof(a));
    a.srcBlend = kBlendOne;
    a.renderTargetWriteMask = 15;
    GfxBlendState b;
    std::memset(&b, 0, sizeof(b));
    b.srcBlend = kBlendOne;
    b.renderTargetWriteMask = 15;
    // Equal descriptions must yield the same pointer, not just equal contents, so that callers can
    // compare state objects by address.
    EXPECT_EQ(m_Device.CreateBlendState(a), m_Device.CreateBlendState(b));
    // One differing field is enough for a separate object. The object made from the earlier
    // contents of b is not altered by this change, since the device keeps its own copy in
    // sourceState.
    b.alphaToMask = true;
    EXPECT_NE(m_Device.CreateBlendState(a), m_Device.CreateBlendState(b));
    EXPECT_TRUE(m_Device.CreateBlendState(b)->sourceState.alphaToMask);
}

TEST_F(GfxDeviceTest, OperationsWithoutSupportAnswerNothing)
{
    const GfxDevice::SparseTileSize tile =
        m_Device.CreateSparseTexture(TextureID(40), 256, 256, 4, 1, kTexColorSpaceLinear);
    // A device without sparse textures answers with a 1 x 1 tile, so code that divides by the tile
    // size does not divide by zero.
    EXPECT_EQ(1, tile.width);
    EXPECT_EQ(1, tile.height);
    EXPECT_FALSE(m_Device.ActivateDisplay(1));
    EXPECT_FALSE(m_Device.SetDisplayTarget(1));
    // Compute programs: the base body hands out an empty handle (the recording device numbers its
    // own to record them).
    HostGfxDevice host;
    EXPECT_FALSE(host.CreateComputeProgram(nullptr, 0).IsValid());
    EXPECT_EQ(nullptr, m_Device.GetNativeGfxDevice());
    EXPECT_EQ(kRTFormatARGB32, m_Device.GetDefaultRTFormat());
    EXPECT_EQ(kRTFormatARGBHalf, m_Device.GetDefaultHDRRTFormat());
}

TEST_F(GfxDeviceTest, RenderTargetConfigIsValidUpToTheLargestSize)
{
    // The limit is global and other tests read it, so it is put back at the end. The checks in
    // between are EXPECT because a failed ASSERT would leave the test before that line.
    const int saved = gGraphicsCaps.maxRenderTextureSize;
    gGraphicsCaps.maxRenderTextureSize = 2048;
    struct Case
    {
        unsigned width, height;
        RenderTextureFormat format;
        bool valid;
    };
    // The limit is inclusive and applies to width and height separately: 2048 x 2048 passes, while
    // one texel more on either side fails even when the other side is 16.
    const Case cases[] = {{2048, 2048, kRTFormatARGB32, true},
                          {2048, 2048, kRTFormatDepth, true},
                          {2049, 16, kRTFormatARGB32, false},
                          {16, 2049, kRTFormatARGBHalf, false},
                          {1, 1, kRTFormatDefaultHDR, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(c.valid, m_Device.IsRenderTargetConfigValid(c.width, c.height, c.format, kDepthFormat24));
    }
    gGraphicsCaps.maxRenderTextureSize = saved;
}

TEST_F(GfxDeviceTest, RecordingCallsAreRefusedOffTheClient)
{
    LogCapture log;
    // The values are never read: the base refuses before looking at them.
    alignas(16) unsigned char unread[64] = {};
    m_Device.RecordSetBlendState(nullptr, *reinterpret_cast<const Fennic::FloatVal*>(unread), nullptr);
    m_Device.RecordSetColor(*reinterpret_cast<const Fennic::VectorVal*>(unread), nullptr);
    // Both refused calls log the same message, so the count is 2 rather than one for each kind of
    // call.
    EXPECT_EQ(2, LogCapture::Count("GfxDevice does not support recording"));
    m_Device.SetShadersMainThread(nullptr, nullptr);
    EXPECT_EQ(1, LogCapture::Count("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead"));
}

TEST_F(GfxDeviceTest, MaterialPropertiesAreCopied)
{
    // The last number of each property is its offset into the float array. Name 7 takes four
    // floats from offset 0, so name 9 with one float starts at offset 4, which makes five floats
    // in total.
    MaterialPropertyBlock::Property properties[2] = {{7, 1, 4, 0, 1, 0}, {9, 1, 1, 0, 1, 4}};
    float values[5] = {1, 2, 3, 4, 5};
    {
        // The block dies at the closing brace and values[0] is overwritten after it. A device that
        // kept the block's pointers would then show 99, or read a destroyed object, instead of 1.
        MaterialPropertyBlock block(properties, 2, values, 5);
        m_Device.SetMaterialProperties(block);
    }
    values[0] = 99;
    // ASSERT guards the indexing below: with fewer than two entries, reading element 1 would be
    // undefined.
    ASSERT_EQ(2u, m_Device.GetMaterialPropertyOverrides().size());
    EXPECT_EQ(9, m_Device.GetMaterialPropertyOverrides()[1].name);
    EXPECT_EQ(4, m_Device.GetMaterialPropertyOverrides()[1].offset);
    EXPECT_EQ((std::vector<float>{1, 2, 3, 4, 5}), m_Device.GetMaterialPropertyValues());
}

TEST_F(GfxDeviceTest, NativeTextureIdsComeFromTheMap)
{
    const TextureID id = m_Device.CreateTextureID();
    EXPECT_EQ(0, m_Device.GetNativeTextureID(id)) << "never registered";
    // 0x700000005 is 7 x 2^32 + 5, so cutting it to 32 bits leaves 5.
    m_Device.UpdateExternalTextureFromNative(id, static_cast<intptr_t>(0x700000005LL));
    EXPECT_EQ(5, m_Device.GetNativeTextureID(id)) << "the low 32 bits of the handle";
    m_Device.UpdateExternalTextureFromNative(id, 12);
    EXPECT_EQ(12, m_Device.GetNativeTextureID(id)) << "overwritten";

    // A second device initializes the map again without clearing it.
    RecordingGfxDevice second;
    // The id came from the first device but is found through the second, because both read one
    // shared map.
    EXPECT_EQ(12, second.GetNativeTextureID(id));
    EXPECT_EQ(TextureID(77), m_Device.CreateExternalTextureFromNative(77, 4));
}

TEST(TextureIdMapTest, HashIsRobertJenkinsThirtyTwoBitHash)
{
    // Values worked out apart from the engine, from the six published steps.
    EXPECT_EQ(0x6b4ed927u, TextureIdMap::Hash(TextureID(0)));
    EXPECT_EQ(0x31b1c14bu, TextureIdMap::Hash(TextureID(11)));
    EXPECT_EQ(TextureIdMap::Hash(TextureID(11)), TextureIdMap::Hash(TextureID(11 + (int64_t(1) << 32))))
        << "only the low 32 bits count";
}

// The map against a model, through runs of entries that share a home slot (ids equal in their low
// 32 bits hash alike), removals from the middle and the ends of such runs, re-additions, updates,
// a zero handle and growth past the first table's size.
TEST(TextureIdMapTest, FindsWhatWasAddedAndForgetsWhatWasRemoved)
{
    // This test does not use the fixture, so it empties the shared map itself, here and again at
    // its end.
    TextureIdMap::ResetForTests();
    std::map<int64_t, intptr_t> model;
    // The helpers apply each change to the map and to the model, which keeps the two in step.
    // Adding an id that already exists overwrites its handle in both.
    auto add = [&](int64_t id, intptr_t native) {
        TextureIdMap::UpdateTexture(TextureID(id), native);
        model[id] = native;
    };
    auto remove = [&](int64_t id) {
        TextureIdMap::RemoveTexture(TextureID(id));
        model.erase(id);
    };
    // Compares 303 x 4 = 1212 keys with the model, most of them absent at first, so false hits are
    // caught as well as lost entries. A failed ASSERT leaves only this lambda, and the later steps
    // still run.
    auto check = [&](const char* step) {
        for (int64_t id = -3; id < 300; ++id)
            for (int64_t high = 0; high < 4; ++high)
            {
                const int64_t key = id + (high << 32);
                // An id the model lacks is expected to read as 0, the same answer as for an id
                // stored with a zero handle.
                const auto found = model.find(key);
                ASSERT_EQ(found != model.end() ? found->second : 0, TextureIdMap::QueryNativeTexture(TextureID(key)))
                    << step << ": id " << key;
            }
    };
    for (int64_t high = 0; high < 4; ++high)
        add(7 + (high << 32), 100 + high); // one run of four colliding entries
    add(8, 200);
    check("added");
    // Removing an entry from inside a run must not cut the search short: the ids with high parts 2
    // and 3 collide with it and still have to be found.
    remove(7 + (int64_t(1) << 32)); // inside the run
    check("removed inside a run");
    remove(7);                      // its head
    remove(7 + (int64_t(3) << 32)); // its tail
    check("removed head and tail");
    add(7, 300);
    add(8, 201); // an update keeps one entry
    add(9, 0);   // a zero handle reads as none
    check("added again");
    // Adds 280 ids, enough to force the table to grow. Growth moves the entries to new slots, so
    // the colliding ids from the steps above are checked again as well.
    for (int64_t id = 10; id < 290; ++id)
        add(id, id * 3);
    check("grown");
    // Removes 10, 13, ... 289, which is 94 of the 280, and leaves gaps all over the grown table.
    for (int64_t id = 10; id < 290; id += 3)
        remove(id);
    remove(12345); // never added
    check("thinned");
    TextureIdMap::ResetForTests();
    model.clear();
    check("reset");
}

TEST_F(GfxDeviceTest, IdsAreNeverReused)
{
    const TextureID first = m_Device.CreateTextureID();
    m_Device.FreeTextureID(first);
    const TextureID second = m_Device.CreateTextureID();
    // Freeing does not hand the number back: the next id is the freed one plus 1. A stale id held
    // elsewhere therefore cannot come to mean a newer texture.
    EXPECT_EQ(first.m_ID + 1, second.m_ID);
    const ComputeBufferID buffer = m_Device.CreateComputeBufferID();
    m_Device.FreeComputeBufferID(buffer);
    EXPECT_EQ(buffer + 1, m_Device.CreateComputeBufferID());
}

// A buffer that counts what the device asks of it.
class CountingVBO : public HostVBO
{
public:
    // Keeps a reference to the caller's vector, so the vector has to outlive the buffer. The tests
    // declare it first, which makes it the last to be destroyed.
    CountingVBO(HostGfxDevice& device, std::vector<const VBO*>& visits) : HostVBO(device), m_Visits(visits) {}
    void Recreate() override { m_Visits.push_back(this); }
    void MarkBuffersLost() override { m_Visits.push_back(this); }

private:
    std::vector<const VBO*>& m_Visits;
};

TEST_F(GfxDeviceTest, LiveBufferListKeepsOrderAndMovesAReRegisteredBufferToTheEnd)
{
    std::vector<const VBO*> visits;
    CountingVBO a(m_Device, visits), b(m_Device, visits), c(m_Device, visits), stranger(m_Device, visits);
    // Registering a again moves its single entry instead of adding a second, so a, b, c, a becomes
    // b, c, a and each buffer is visited once.
    m_Device.OnCreateVBO(&a);
    m_Device.OnCreateVBO(&b);
    m_Device.OnCreateVBO(&c);
    m_Device.OnCreateVBO(&a);
    m_Device.OnDeleteVBO(&stranger); // never registered: nothing happens
    m_Device.RecreateAllVBOs();
    EXPECT_EQ((std::vector<const VBO*>{&b, &c, &a}), visits);
    // The device's own dynamic buffer is not in the list under test, yet RecreateAllVBOs must
    // rebuild it too, exactly once.
    EXPECT_EQ(1, static_cast<HostDynamicVBO&>(m_Device.GetDynamicVBO()).GetRecreateCount());

    visits.clear();
    m_Device.OnDeleteVBO(&c);
    m_Device.MarkAllVBOsLost();
    EXPECT_EQ((std::vector<const VBO*>{&b, &a}), visits);
}

TEST_F(GfxDeviceTest, BufferDestroyedBeforeTheDeviceLeavesTheList)
{
    std::vector<const VBO*> visits;
    CountingVBO kept(m_Device, visits);
    {
        CountingVBO gone(m_Device, visits);
        // No OnDeleteVBO follows for this buffer. Its destructor alone has to unlink it, or the
        // walk below would follow a pointer into a dead object.
        m_Device.OnCreateVBO(&gone);
        m_Device.OnCreateVBO(&kept);
    }
    m_Device.MarkAllVBOsLost();
    EXPECT_EQ((std::vector<const VBO*>{&kept}), visits);
}

TEST_F(GfxDeviceTest, DeviceDestroyedBeforeItsBuffersUnlinksThem)
{
    std::vector<const VBO*> visits;
    // The device lives on the heap so that it can be deleted while the buffer still exists, the
    // reverse of the order in the other tests.
    RecordingGfxDevice* device = new RecordingGfxDevice();
    CountingVBO buffer(*device, visits);
    device->OnCreateVBO(&buffer);
    delete device;
    // A link left in place would make the buffer's destructor, which runs at the end of the test,
    // write into the list of a deleted device.
    EXPECT_FALSE(buffer.GetLiveLink().IsLinked());
}

// The hooks are lambdas without captures, so they need a vector at namespace scope to report to.
std::vector<std::string> gReloads;

TEST_F(GfxDeviceTest, CommonReloadResourcesOrder)
{
    GfxDeviceReloadHooks hooks;
    hooks.reloadAllTextures = [] { gReloads.push_back("textures"); };
    hooks.reloadAllShaders = [] { gReloads.push_back("shaders"); };
    hooks.releaseAllRenderTextures = [] { gReloads.push_back("render textures"); };
    SetGfxDeviceReloadHooks(hooks);
    struct Case
    {
        unsigned flags;
        std::vector<std::string> expected;
    };
    // Each hook has its own bit: 1 releases render textures, while 2 and 4 together cover textures
    // and shaders. The order of calls is fixed whatever the flags, with render textures last.
    const Case cases[] = {{7, {"textures", "shaders", "render textures"}},
                          {0, {}},
                          {1, {"render textures"}},
                          {6, {"textures", "shaders"}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        // The vector outlives each case, so it is emptied first; otherwise a case would also see
        // the calls of the one before.
        gReloads.clear();
        m_Device.CommonReloadResources(c.flags);
        EXPECT_EQ(c.expected, gReloads);
    }
}

TEST_F(GfxDeviceTest, RealDeviceAccessors)
{
    SetGfxDevice(&m_Device);
    EXPECT_EQ(&m_Device, &GetRealGfxDevice()) << "no real device stored: the main one";
    DestroyRealGfxDevice(); // nothing stored: nothing happens
    EXPECT_TRUE(IsGfxDevice());

    // Allocated with new because DestroyRealGfxDevice deletes the stored device. The fixture's
    // m_Device must never be stored as the real one and destroyed this way.
    RecordingGfxDevice* real = new RecordingGfxDevice();
    SetRealGfxDevice(real);
    EXPECT_TRUE(IsRealGfxDeviceThreadOwner());
    EXPECT_EQ(real, &GetRealGfxDevice());
    EXPECT_EQ(&m_Device, &GetGfxDevice());
    DestroyRealGfxDevice();
    DestroyRealGfxDevice(); // the second call does nothing
    // After the destruction the accessor falls back to the main device, so the stored pointer was
    // cleared and not just deleted.
    EXPECT_EQ(&m_Device, &GetRealGfxDevice());
}

TEST_F(GfxDeviceTest, ApplyTexEnvDataBindsTheTextureAndItsTransformOnTheRealDevice)
{
    // No real device is stored, so calls meant for it fall back to m_Device, where they are
    // recorded.
    SetGfxDevice(&m_Device);
    Fennic::TexEnvData data;
    data.textureID = TextureID(33);
    data.mipBias = 0.5F;
    // One integer packs three things: the dimension in the low bits, the texgen mode shifted above
    // it and a flag for an identity matrix. The device has to receive them apart again.
    data.flags = kTexDim2D | (kTexGenObject << Fennic::TexEnvProperties::kTexGenShift) |
                 Fennic::TexEnvProperties::kIdentityMatrixFlag;
    ApplyTexEnvData(3, 1, data);
    ApplyTexEnvData(9, 9, data); // units past 7 have no transform
    const std::vector<RecordingGfxDevice::Call> textures = m_Device.FindCalls("SetTexture");
    // Both calls bind a texture, so two are recorded, but the one on unit 9 must add no
    // SetTextureTransform.
    ASSERT_EQ(2u, textures.size());
    EXPECT_EQ((std::vector<double>{kShaderFragment, 3, 1, 33, kTexDim2D, 0.5}), textures[0].args);
    const std::vector<RecordingGfxDevice::Call> transforms = m_Device.FindCalls("SetTextureTransform");
    ASSERT_EQ(1u, transforms.size());
    EXPECT_EQ((std::vector<double>{3, kTexDim2D, kTexGenObject, 1}), transforms[0].args);
}

int gMarker = 0;

TEST_F(GfxDeviceTest, CustomMarkersReachThePluginHook)
{
    // The variable outlives a single run, so it is cleared in case the test is repeated within one
    // process.
    gMarker = 0;
    m_Device.InsertCustomMarker(5); // no hook: nothing
    SetPluginRenderMarkerFunction([](int marker) { gMarker = marker; });
    m_Device.InsertCustomMarker(42);
    // The hook is global as well; removing it keeps later markers from reaching this test's
    // lambda.
    SetPluginRenderMarkerFunction(nullptr);
    EXPECT_EQ(42, gMarker);
}
} // namespace
