// Skinned meshes in the running player on OpenGL ES (Mesa; the program built for 2.0 runs with
// the 2.0 override): the two-bone arm written by make-skinning-fixtures, forearm turned 90° about
// z, shows the arm's colour where the bent forearm lies and the background where the straight one
// would, with GPU skinning on and off agreeing within 1 per channel; the 3.0 device skins with
// transform feedback only while the setting is on, the 2.0 device never. A mesh stored at compression
// level 2 keeps only its compressed form in the file and reads back through the persistent
// manager within the quantisation steps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializationMetaFlags.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/FoundObjects.h"
#include "tests/Acceptance/FrameColours.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/SkinningFixtures.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "tests/Support/TestFolders.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
using accept::ColourAt;
using accept::ExpectColour;
const std::string& FixtureFolder()
{
    static const std::string folder = testfolders::SuitePath("fixtures");
    return folder;
}

std::string Fixture(const char* name)
{
    return (std::filesystem::path(FixtureFolder()) / name).string();
}

using accept::FindNamed;

template <class T> T* ComponentOf(const char* gameObject)
{
    GameObject* go = FindNamed<GameObject>(ClassID(GameObject), gameObject);
    return go != nullptr ? go->QueryComponent<T>() : nullptr;
}

using Frame = CAEAGLLayer::Frame;

class PlayerSkinning : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const std::string command = std::string(KESTO_MAKE_SKINNING_FIXTURES) + " " + FixtureFolder();
        s_Launched = std::system(command.c_str()) == 0 && accept::LaunchPlayer(accept::DeviceOptions(), false);
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the fixture was not written or the player did not start"; }
    void TearDown() override { GetPlayerSettings().gpuSkinning = false; }

    struct ArmRun
    {
        Frame frame;
        // Transform-feedback draws the driver saw during the passes: the device's GPU skinning.
        uint64_t feedbackDraws = 0;
    };

    // The frame the player presents with GPU skinning on or off after kPasses passes, and the
    // transform-feedback draws of those passes.
    static ArmRun RunArm(bool gpuSkinning)
    {
        GetPlayerSettings().gpuSkinning = gpuSkinning;
        ResetGLCallCounts();
        SetGLCallCounting(true);
        EXPECT_TRUE(accept::RunPasses(kPasses));
        SetGLCallCounting(false);
        ArmRun run;
        run.feedbackDraws = GetGLCallCount(kGL_BeginTransformFeedback);
        if (const Frame* frame = labelaccept::PresentedFrame())
            run.frame = *frame;
        return run;
    }

    static constexpr int kPasses = 2;

    static inline bool s_Launched = false;
};

TEST_F(PlayerSkinning, TheBentForearmShowsWhereItLiesAndGpuSkinningOnAndOffAgree)
{
    EXPECT_EQ(KESTO_GLES_MAJOR == 30 ? kGfxRendererOpenGLES30 : kGfxRendererOpenGLES20, GetGfxDevice().GetRenderer());
    accept::LoadScene(Fixture(accept::kArmScene));
    auto* renderer = ComponentOf<SkinnedMeshRenderer>("Arm");
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->GetMesh(), nullptr);
    ASSERT_EQ(2u, renderer->GetBones().size());
    const Camera* camera = ComponentOf<Camera>("Arm Camera");
    ASSERT_NE(camera, nullptr);

    const ArmRun off = RunArm(false);
    const Frame& cpu = off.frame;
    ASSERT_GT(cpu.width, 0);
    const ArmRun on = RunArm(true);
    const Frame& gpu = on.frame;

    // The 3.0 device offers GPU skinning and skins the arm by transform feedback once a pass
    // while the setting is on; the 2.0 device has none and both runs skin on the processor.
    EXPECT_EQ(KESTO_GLES_MAJOR == 30, renderer->GetGPUSkinningInfo() != nullptr);
    EXPECT_EQ(0u, off.feedbackDraws) << "GPU skinning off";
    EXPECT_EQ(KESTO_GLES_MAJOR == 30 ? uint64_t(kPasses) : 0u, on.feedbackDraws) << "GPU skinning on";

    const float h = accept::kArmHalfWidth;
    for (const Frame* frame : {&cpu, &gpu})
    {
        SCOPED_TRACE(frame == &cpu ? "GPU skinning off" : "GPU skinning on");
        ExpectColour(ColourAt(*frame, *camera, 0.5f, 0.0f), accept::kArmColour, "upper arm");
        ExpectColour(ColourAt(*frame, *camera, 0.95f, 0.5f * h), accept::kArmColour, "elbow");
        ExpectColour(ColourAt(*frame, *camera, 1.0f, 0.5f), accept::kArmColour, "bent forearm");
        ExpectColour(ColourAt(*frame, *camera, 1.0f, 0.9f), accept::kArmColour, "bent forearm's end");
        ExpectColour(ColourAt(*frame, *camera, 1.5f, 0.0f), accept::kArmBackground, "straight forearm");
        ExpectColour(ColourAt(*frame, *camera, 1.9f, 0.0f), accept::kArmBackground, "straight forearm's end");
        ExpectColour(ColourAt(*frame, *camera, 1.0f, 1.1f), accept::kArmBackground, "past the hand");
        ExpectColour(ColourAt(*frame, *camera, 0.5f, 0.5f), accept::kArmBackground, "beside the arm");
    }
    ASSERT_EQ(cpu.width, gpu.width);
    ASSERT_EQ(cpu.height, gpu.height);
    size_t differing = 0;
    for (size_t i = 0; i < cpu.rgba.size(); ++i)
        if (std::abs(int(cpu.rgba[i]) - int(gpu.rgba[i])) > 1)
            ++differing;
    EXPECT_EQ(0u, differing) << "channels differing by more than 1 between GPU skinning on and off";
}

// Walks a stored object's bytes along its type tree, noting each array's length by field path
// ("m_CompressedMesh.m_Vertices.m_Data").
class StoredArrays
{
public:
    StoredArrays(const TypeTree& tree, const std::vector<UInt8>& bytes) : m_Bytes(bytes) { Walk(tree, ""); }
    bool Consumed() const { return m_Ok && m_Pos == m_Bytes.size(); }
    int Length(const std::string& path) const
    {
        // Vectors hold their length in a child "Array"; typeless data is the array itself.
        auto found = m_Lengths.find(path + ".Array");
        if (found == m_Lengths.end())
            found = m_Lengths.find(path);
        return found != m_Lengths.end() ? found->second : -1;
    }

private:
    void Walk(const TypeTree& node, const std::string& path)
    {
        if (!m_Ok)
            return;
        if (node.m_IsArray)
        {
            SInt32 size = 0;
            if (m_Pos + 4 > m_Bytes.size())
            {
                m_Ok = false;
                return;
            }
            std::memcpy(&size, m_Bytes.data() + m_Pos, 4);
            m_Pos += 4;
            m_Lengths[path] = size;
            const TypeTree& element = node.m_Children.back();
            for (SInt32 i = 0; i < size && m_Ok; ++i)
                Walk(element, path + "[]");
        }
        else if (node.m_Children.empty())
            m_Pos += static_cast<size_t>(node.m_ByteSize);
        else
            for (const TypeTree& child : node.m_Children)
                Walk(child, path.empty() ? child.m_Name : path + "." + child.m_Name);
        if (node.m_MetaFlag & kAlignBytesFlag)
            m_Pos = (m_Pos + 3) & ~size_t(3);
        m_Ok = m_Ok && m_Pos <= m_Bytes.size();
    }

    const std::vector<UInt8>& m_Bytes;
    std::map<std::string, int> m_Lengths;
    size_t m_Pos = 0;
    bool m_Ok = true;
};

TEST_F(PlayerSkinning, ALevelTwoMeshStoresOnlyItsCompressedFormAndReadsBackWithinTheSteps)
{
    const std::string path = Fixture(accept::kCompressedMeshScene);
    PersistentManager& manager = GetPersistentManager();
    const int id = manager.GetInstanceIDFromPathAndFileID(path, accept::kCompressedMeshPathID);
    PPtr<Mesh> pointer;
    pointer.SetInstanceID(id);
    Mesh* mesh = pointer.Resolve();
    ASSERT_NE(mesh, nullptr);

    // The stored bytes, walked along the mesh's own type tree.
    SerializedFile* file = manager.GetSerializedFileInternal(path);
    ASSERT_NE(file, nullptr);
    const auto info = file->GetObjects().find(accept::kCompressedMeshPathID);
    ASSERT_NE(info, file->GetObjects().end());
    std::vector<UInt8> bytes(info->second.byteSize);
    std::ifstream in(path, std::ios::binary);
    in.seekg(info->second.byteStart);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(in.good());
    TypeTree tree;
    GenerateTypeTree(*mesh, &tree);
    const StoredArrays stored(tree, bytes);
    ASSERT_TRUE(stored.Consumed()) << "the walk along the type tree reads the object's bytes exactly";
    EXPECT_EQ(0, stored.Length("m_IndexBuffer"));
    EXPECT_EQ(0, stored.Length("m_Skin"));
    EXPECT_EQ(0, stored.Length("m_VertexData.m_DataSize"));
    EXPECT_GT(stored.Length("m_CompressedMesh.m_Vertices.m_Data"), 0);
    EXPECT_GT(stored.Length("m_CompressedMesh.m_Weights.m_Data"), 0);
    EXPECT_GT(stored.Length("m_CompressedMesh.m_BoneIndices.m_Data"), 0);
    EXPECT_GT(stored.Length("m_CompressedMesh.m_Triangles.m_Data"), 0);

    // Read back: positions within one step of 16 bits over their range, the same triangles and
    // bones, the weights in 31sts.
    const int count = accept::kCompressedVertexCount;
    ASSERT_EQ(count, mesh->GetVertexCount());
    const float range = accept::kCompressedMax - accept::kCompressedMin;
    const float step = range / 65535.0f;
    for (int i = 0; i < count; ++i)
    {
        const float t = float(i) / float(count - 1);
        const Vector3f expected(accept::kCompressedMin + range * t, accept::kCompressedMin + range * t * t,
                                accept::kCompressedMin + range * t * t * t);
        const Vector3f read = mesh->GetVertexBegin()[i];
        EXPECT_NEAR(expected.x, read.x, step) << i;
        EXPECT_NEAR(expected.y, read.y, step) << i;
        EXPECT_NEAR(expected.z, read.z, step) << i;
    }
    ASSERT_EQ(uint32_t(3 * (count - 2)), mesh->GetTotalndexCount());
    for (int i = 0; i < 3 * (count - 2); ++i)
        EXPECT_EQ(i / 3 + i % 3, mesh->GetIndexBuffer16()[i]) << i;
    ASSERT_EQ(size_t(count), mesh->GetSkin().size());
    ASSERT_EQ(3u, mesh->GetBindPoses().size());
    for (int i = 0; i < count; ++i)
    {
        const BoneInfluence& influence = mesh->GetSkin()[i];
        EXPECT_FLOAT_EQ(15.0f / 31.0f, influence.weight[0]) << i;
        EXPECT_FLOAT_EQ(9.0f / 31.0f, influence.weight[1]) << i;
        EXPECT_FLOAT_EQ(7.0f / 31.0f, influence.weight[2]) << i;
        EXPECT_EQ(0.0f, influence.weight[3]) << i;
        EXPECT_EQ(i % 3, influence.boneIndex[0]) << i;
        EXPECT_EQ((i + 1) % 3, influence.boneIndex[1]) << i;
        EXPECT_EQ((i + 2) % 3, influence.boneIndex[2]) << i;
    }
}
} // namespace
