// The shared helpers of the device base on the recording device: immediate cube and sphere, the
// conversion of projections to 0..1 clip depth, vertex-light values in view space and CPU
// skinning into mapped vertex buffers.
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/GfxDevice/GfxDeviceUtils.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Shaders/VBO.h"
#include "Runtime/Threads/JobScheduler.h"
#include "tests/Support/LogCapture.h"

namespace
{
// Checks the device helpers that build on a back end's primitive calls: immediate shapes,
// projection conversion, vertex lights and CPU skinning. A recording device serves as the main
// device, and results are read from its recorded calls, its built-in parameter values or the
// skinned memory. Skinning runs between BeginSkinning and EndSkinning, and the source and target
// memory has to stay alive until EndSkinning, after which the results may be read.
class GfxDeviceUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override { SetGfxDevice(&m_Device); }
    void TearDown() override { SetGfxDevice(nullptr); }

    // Reads back a built-in by its shader name, as a program would see it, so the tests check what
    // the device stored and not how it got there.
    Vector4f BuiltinVector(const char* name) const
    {
        int index = -1;
        EXPECT_TRUE(IsVectorBuiltinParam(name, &index)) << name;
        return m_Device.GetBuiltinParamValues().GetVectorParam(index);
    }

    RecordingGfxDevice m_Device;
};

::testing::AssertionResult Near(const Vector4f& expected, const Vector4f& actual)
{
    // The tolerance is absolute and applies per component, which suits the small values used here.
    // A NaN fails as well, because every comparison with it is false.
    const float tolerance = 1e-5F;
    if (std::fabs(expected.x - actual.x) < tolerance && std::fabs(expected.y - actual.y) < tolerance &&
        std::fabs(expected.z - actual.z) < tolerance && std::fabs(expected.w - actual.w) < tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected (" << expected.x << ", " << expected.y << ", " << expected.z
                                         << ", " << expected.w << "), got (" << actual.x << ", " << actual.y << ", "
                                         << actual.z << ", " << actual.w << ")";
}
} // namespace

TEST_F(GfxDeviceUtilsTest, CubeHasTwentyFourUnitCorners)
{
    m_Device.ImmediateShape(0, 0, 0, 1, GfxDevice::kShapeCube);
    ASSERT_EQ(1, m_Device.CountCalls("ImmediateBegin"));
    // 24 vertices as quads are six faces of four corners.
    EXPECT_EQ(kPrimitiveQuads, m_Device.FindCalls("ImmediateBegin")[0].args[0]);
    EXPECT_EQ(1, m_Device.CountCalls("ImmediateNormal"));
    EXPECT_EQ(1, m_Device.CountCalls("ImmediateEnd"));
    const std::vector<RecordingGfxDevice::Call> vertices = m_Device.FindCalls("ImmediateVertex");
    ASSERT_EQ(24u, vertices.size());
    // With scale 1 around the origin, every coordinate of a corner must be exactly 1 or -1, so no
    // tolerance is needed.
    for (const RecordingGfxDevice::Call& vertex : vertices)
        for (double coordinate : vertex.args)
            EXPECT_EQ(1.0, std::fabs(coordinate));
}

// Acceptance: ImmediateShape(1, 2, 3, 2, sphere) records 108 ImmediateVertex calls, each
// 2 x 1.258408 from (1, 2, 3) within 1e-3.
TEST_F(GfxDeviceUtilsTest, SphereIsADodecahedronAroundTheCentre)
{
    m_Device.ImmediateShape(1, 2, 3, 2, GfxDevice::kShapeSphere);
    EXPECT_EQ(kPrimitiveTriangles, m_Device.FindCalls("ImmediateBegin")[0].args[0]);
    const std::vector<RecordingGfxDevice::Call> vertices = m_Device.FindCalls("ImmediateVertex");
    // A dodecahedron has 12 pentagons, each drawn as a fan of 3 triangles: 12 x 3 x 3 = 108
    // vertices.
    ASSERT_EQ(108u, vertices.size());
    for (const RecordingGfxDevice::Call& vertex : vertices)
    {
        // The centre is subtracted first, so the check shows that all three centre coordinates are
        // added after scaling. The distance is then 2 x 1.258408, about 2.5168.
        const double dx = vertex.args[0] - 1, dy = vertex.args[1] - 2, dz = vertex.args[2] - 3;
        EXPECT_NEAR(2 * 1.258408, std::sqrt(dx * dx + dy * dy + dz * dz), 1e-3);
    }
    // The first pentagon's fan starts (0, 1, 2): the corner (0.607, 0, 0.795) comes first.
    EXPECT_NEAR(1 + 2 * 1.258408 * 0.607, vertices[0].args[0], 1e-4);
}

TEST_F(GfxDeviceUtilsTest, UnknownShapeIsReportedAndDrawsNothing)
{
    LogCapture log;
    // The value 2 names neither shape. The error has to come before ImmediateBegin, or a begin
    // without a matching end would be left open.
    m_Device.ImmediateShape(0, 0, 0, 1, GfxDevice::ImmediateShapeType(2));
    EXPECT_EQ(1, log.Count("Unknown ImmediateShape"));
    EXPECT_EQ(0, m_Device.CountCalls("ImmediateBegin"));
}

TEST(DeviceProjection, MapsNearToZeroAndFarToOne)
{
    Matrix4x4f perspective;
    // Near is 0.5 and far is 100, the two depths probed below as view z -0.5 and -100, since the
    // camera looks down negative z.
    perspective.SetPerspective(60, 1.5F, 0.5F, 100);
    struct Case
    {
        const char* name;
        bool openGL, flip;
        bool unchanged;
        float ySign;
    };
    // With OpenGL conventions the matrix must stay as it is even for a flipped target. The flip
    // takes effect only together with 0..1 depth.
    const Case cases[] = {
        {"OpenGL conventions", true, false, true, 1},
        {"OpenGL conventions, flipped target", true, true, true, 1},
        {"0..1 depth", false, false, false, 1},
        {"0..1 depth, flipped target", false, true, false, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case converts a fresh copy, because the function works in place and a second
        // conversion would squeeze the depth range again.
        Matrix4x4f m = perspective;
        CalculateDeviceProjectionMatrix(m, c.openGL, c.flip);
        if (c.unchanged)
        {
            EXPECT_EQ(0, std::memcmp(m.m_Data, perspective.m_Data, sizeof(m.m_Data)));
            continue;
        }
        for (float viewZ : {-0.5F, -100.0F})
        {
            // Transforms the view-space point (0, 0, viewZ, 1): column 2 times viewZ plus column
            // 3. Columns 0 and 1 drop out because x and y are zero.
            const Vector4f clip = Vector4f(m.Get(0, 2), m.Get(1, 2), m.Get(2, 2), m.Get(3, 2)) * viewZ +
                                  Vector4f(m.Get(0, 3), m.Get(1, 3), m.Get(2, 3), m.Get(3, 3));
            // At the near plane w is 0.5. Before the conversion clip z is -0.5, so the depth is
            // -1; afterwards it must be 0, while the far plane stays at 1.
            EXPECT_NEAR(viewZ == -0.5F ? 0.0F : 1.0F, clip.z / clip.w, 1e-5F) << viewZ;
        }
        // The flip shows as a changed sign of the y scale and nothing else about its size, hence
        // the exact comparison.
        EXPECT_EQ(c.ySign * perspective.Get(1, 1), m.Get(1, 1));
    }
}

TEST_F(GfxDeviceUtilsTest, VertexLightsGoToViewSpace)
{
    struct Case
    {
        const char* name;
        int type;
        Vector4f position;
        float spotAngle;
        Vector4f expectedPosition;
        Vector4f expectedSpot;
        Vector4f expectedAtten;
    };
    int view = -1;
    ASSERT_TRUE(IsMatrixBuiltinParam("kesto_MatrixV", &view));
    // An identity view matrix leaves positions unchanged, so this test isolates the packing of the
    // values; the next one covers the transformation.
    m_Device.GetBuiltinParamValues().SetMatrixParam(view, Matrix4x4f::identity);
    const float cos45 = std::cos(3.1415927F / 4), cos22 = std::cos(3.1415927F / 8);
    // Attenuation holds the cosine of half the spot angle, 1 / (cosine of a quarter - cosine of
    // half), the quadratic factor and the squared range, 3 x 3 = 9. For 90 degrees, x is cos 45 =
    // 0.7071 and y is 1 / (0.9239 - 0.7071), about 4.61. Lights that are no spots use -1 and 1.
    const Case cases[] = {
        {"directional", GfxVertexLight::kTypeDirectional, Vector4f(0, 0, 1, 0), 0, Vector4f(0, 0, -1, 0),
         Vector4f(0, 0, 1, 0), Vector4f(-1, 1, 0.5F, 9)},
        {"point", 2, Vector4f(1, 2, 3, 1), 0, Vector4f(1, 2, 3, 1), Vector4f(0, 0, 1, 0), Vector4f(-1, 1, 0.5F, 9)},
        {"spot of 90 degrees", 0, Vector4f(1, 2, 3, 1), 90, Vector4f(1, 2, 3, 1), Vector4f(0, 1, 0, 0),
         Vector4f(cos45, 1 / (cos22 - cos45), 0.5F, 9)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GfxVertexLight light;
        light.position = c.position;
        // The direction is stored negated, so (0, -1, 0) becomes (0, 1, 0) for the spot. The other
        // types ignore it and store (0, 0, 1).
        light.spotDirection = Vector4f(0, -1, 0, 0);
        light.color = Vector4f(0.25F, 0.5F, 0.75F, 1);
        light.range = 3;
        light.quadAtten = 0.5F;
        light.spotAngle = c.spotAngle;
        light.type = c.type;
        // The slot number is the digit at the end of the built-in names read below.
        m_Device.SetLight(2, light);
        EXPECT_TRUE(Near(light.color, BuiltinVector("kesto_LightColor2")));
        EXPECT_TRUE(Near(c.expectedPosition, BuiltinVector("kesto_LightPosition2")));
        EXPECT_TRUE(Near(c.expectedSpot, BuiltinVector("kesto_SpotDirection2")));
        EXPECT_TRUE(Near(c.expectedAtten, BuiltinVector("kesto_LightAtten2")));
    }
}

TEST_F(GfxDeviceUtilsTest, LightPositionsFollowTheViewMatrix)
{
    int view = -1;
    ASSERT_TRUE(IsMatrixBuiltinParam("kesto_MatrixV", &view));
    Matrix4x4f moved;
    // A pure translation tells points from directions: a point gains 10 in x, while a direction
    // must ignore it.
    moved.SetTranslate(Vector3f(10, 0, 0));
    m_Device.GetBuiltinParamValues().SetMatrixParam(view, moved);
    GfxVertexLight light;
    light.position = Vector4f(1, 2, 3, 1);
    m_Device.SetLight(0, light);
    EXPECT_TRUE(Near(Vector4f(11, 2, 3, 1), BuiltinVector("kesto_LightPosition0"))) << "a point moves";
    light.type = GfxVertexLight::kTypeDirectional;
    m_Device.SetLight(0, light);
    // The light still carries w = 1 from the point case, so the result shows that its type decides
    // and not w. The vector is negated and w becomes 0.
    EXPECT_TRUE(Near(Vector4f(-1, -2, -3, 0), BuiltinVector("kesto_LightPosition0"))) << "a direction does not";
}

namespace
{
// A buffer whose stream 0 cannot be mapped.
class UnmappableVBO : public BufferedVBO
{
public:
    void UpdateVertexData(const VertexBufferData&) override {}
    void UpdateIndexData(const IndexBufferData&) override {}
    void DrawVBO(const ChannelAssigns&, uint32_t, uint32_t, GfxPrimitiveType, uint32_t, uint32_t) override {}
    void DrawCustomIndexed(const ChannelAssigns&, void*, uint32_t, GfxPrimitiveType, uint32_t, uint32_t,
                           uint32_t) override
    {
    }
    // Returning false drives SkinMesh into its failure path. The other overrides are empty because
    // that path needs no buffer contents.
    bool MapVertexStream(VertexStreamData&, unsigned) override { return false; }
};

// Source data for a mesh with one bone. Vertex i lies at (i, 0, 0) and the bone moves it by 7 in
// y, so a skinned vertex must read (i, 7, 0). The records made from it point into these vectors,
// so the object has to outlive the skinning.
struct SkinnedVertices
{
    std::vector<Vector3f> source;
    std::vector<int> bones;
    Matrix4x4f pose;

    explicit SkinnedVertices(int count)
    {
        for (int i = 0; i < count; ++i)
            source.push_back(Vector3f(float(i), 0, 0));
        // With one influence per vertex an influence is just a bone index, and 0 is the only valid
        // one here.
        bones.assign(count, 0);
        pose.SetTranslate(Vector3f(0, 7, 0));
    }
    // Builds a new record with a freshly allocated pose block on each call. SkinMesh takes over
    // that block, so a record goes to SkinMesh once and a second mesh needs another call. The
    // target is left for the caller or the mapped buffer to supply.
    SkinMeshInfo Info()
    {
        SkinMeshInfo info;
        info.bonesPerVertex = 1;
        info.influences = bones.data();
        info.boneCount = 1;
        info.Allocate();
        *info.poses = pose;
        info.sourceVertices = reinterpret_cast<const uint8_t*>(source.data());
        info.sourceStride = info.destStride = sizeof(Vector3f);
        info.vertexCount = static_cast<int>(source.size());
        return info;
    }
};
} // namespace

TEST_F(GfxDeviceUtilsTest, SkinningWritesIntoMappedBuffersAsJobs)
{
    // A scheduler may already exist in this process, so the test creates one only when there is
    // none and later destroys only its own.
    const bool ownScheduler = GetJobSchedulerPtr() == nullptr;
    if (ownScheduler)
        CreateJobScheduler();
    SkinnedVertices mesh(5);
    VBO* vbo = m_Device.CreateVBO();
    // The mode is set before the upload, so that the stream can be mapped for writing and later
    // read back.
    vbo->SetVertexStreamMode(0, kStreamModeAccessible);
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = {0, 0, kChannelFormatFloat, 3};
    data.streams[0].channelMask = 1u << kShaderChannelVertex;
    // The single channel is three floats from offset 0, so a vertex takes 3 x 4 = 12 bytes, the
    // same step as in the readback loop.
    data.streams[0].stride = 12;
    data.buffer = reinterpret_cast<uint8_t*>(mesh.source.data());
    data.vertexCount = 5;
    vbo->UpdateVertexData(data);

    std::vector<Vector3f> ownMemory(5);
    m_Device.BeginSkinning(2);
    EXPECT_TRUE(m_Device.SkinMesh(mesh.Info(), vbo));
    // The buffer stays mapped after SkinMesh returns, because jobs may still be writing into it.
    // EndSkinning has to wait for them before it unmaps.
    EXPECT_TRUE(vbo->IsVertexStreamMapped(0));
    SkinMeshInfo own = mesh.Info();
    own.destVertices = reinterpret_cast<uint8_t*>(ownMemory.data());
    EXPECT_TRUE(m_Device.SkinMesh(own, nullptr)) << "the caller's own memory needs no mapping";
    m_Device.EndSkinning();

    EXPECT_FALSE(vbo->IsVertexStreamMapped(0));
    VertexStreamData mapped;
    ASSERT_TRUE(vbo->MapVertexStream(mapped, 0));
    for (int i = 0; i < 5; ++i)
    {
        Vector3f skinned;
        // The mapped stream is raw bytes, so each vertex is copied out instead of being read
        // through a cast pointer.
        std::memcpy(&skinned, mapped.buffer + i * 12, sizeof(skinned));
        EXPECT_EQ(Vector3f(float(i), 7, 0), skinned) << i;
        EXPECT_EQ(Vector3f(float(i), 7, 0), ownMemory[i]) << i;
    }
    vbo->UnmapVertexStream(0);
    m_Device.DeleteVBO(vbo);
    if (ownScheduler)
        DestroyJobScheduler();
}

TEST_F(GfxDeviceUtilsTest, UnmappableBufferReleasesTheRecord)
{
    SkinnedVertices mesh(2);
    UnmappableVBO vbo;
    BaseAllocator* skinning = GetMemoryManager().GetAllocator(kMemSkinning);
    ASSERT_NE(nullptr, skinning);
    m_Device.BeginSkinning(1);
    const SkinMeshInfo info = mesh.Info();
    // Counted after BeginSkinning and Info, so the pose block is already included and its release
    // shows as exactly one allocation less.
    const uint32_t withBlock = skinning->GetNumberOfAllocations();
    // Even on failure SkinMesh owns the record. The caller must not free the pose block again
    // after a false result.
    EXPECT_FALSE(m_Device.SkinMesh(info, &vbo));
    m_Device.EndSkinning();
    // The sanitizer build's allocators count nothing; its leak and double-free checks stand in.
    if (withBlock > 0)
    {
        EXPECT_EQ(withBlock - 1, skinning->GetNumberOfAllocations()) << "the record's pose block is freed once";
    }
}

TEST_F(GfxDeviceUtilsTest, MeshesBeyondTheReservationAreSkinnedAtOnce)
{
    SkinnedVertices mesh(3);
    std::vector<Vector3f> out[3];
    // Room is reserved for one mesh but three follow. The extra two must neither be dropped nor
    // overrun the reservation, and SkinMesh still returns true for them.
    m_Device.BeginSkinning(1);
    for (std::vector<Vector3f>& memory : out)
    {
        memory.resize(3);
        SkinMeshInfo info = mesh.Info();
        info.destVertices = reinterpret_cast<uint8_t*>(memory.data());
        EXPECT_TRUE(m_Device.SkinMesh(info, nullptr));
    }
    m_Device.EndSkinning();
    // The last vertex of each mesh is checked, so a run that stopped early would show: (2, 0, 0)
    // moved by 7 gives (2, 7, 0).
    for (const std::vector<Vector3f>& memory : out)
        EXPECT_EQ(Vector3f(2, 7, 0), memory[2]);
}
