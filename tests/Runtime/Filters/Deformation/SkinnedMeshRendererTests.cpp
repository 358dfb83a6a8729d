// The skinned mesh renderer on the recording device: which renderers are deformed and where (GPU
// or processor), what the deformation writes into the renderer's buffer, the animator binding of
// bone-less renderers, deformation at draw time, the blend-shape weights and their animation
// binding, and the per-frame update with and without job workers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Filters/Deformation/BlendShapeAnimationBinding.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Interfaces/IAnimation.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Shaders/VBO.h"
#include "Runtime/Threads/JobScheduler.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/MeshTestWorld.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
// An animation module that answers the bone lookup with the hashes' positions and has no
// skeleton pose: the renderer then computes the poses itself, which this module fills with
// identity matrices.
class RecordingAnimation : public IAnimation
{
public:
    const void* GetGlobalSpaceSkeletonPose(const Component&) override { return nullptr; }
    void CalculateWorldSpaceMatricesMainThread(Component&, const unsigned short*, unsigned long count,
                                               Matrix4x4f* out) override
    {
        for (unsigned long i = 0; i < count; ++i)
            out[i] = Matrix4x4f::identity;
        // Counts calls, not matrices, so one deformation of a two-bone mesh adds 1.
        ++worldMatrixCalls;
    }
    CalculateAnimatorSkinMatricesFunc GetCalculateAnimatorSkinMatricesFunc() override { return nullptr; }
    bool PathHashesToIndices(Component&, const unsigned int* hashes, unsigned long count, unsigned short* out) override
    {
        // Replaces the list on every lookup, so it holds the hashes of the latest call only.
        seenHashes.assign(hashes, hashes + count);
        // Hands out indices in reverse: two hashes give {1, 0}. A cached index 0 that reads 1
        // therefore came from this lookup and not from plain counting.
        for (unsigned long i = 0; i < count; ++i)
            out[i] = static_cast<unsigned short>(count - 1 - i);
        return true;
    }

    std::vector<unsigned> seenHashes;
    int worldMatrixCalls = 0;
};

class SkinnedMeshRendering : public MeshTestWorld
{
protected:
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(); }
    void SetUp() override
    {
        MeshTestWorld::SetUp();
        // The active list and the blend-shape binding are static state shared by all tests in the
        // process, so each test starts by resetting them.
        SkinnedMeshRenderer::ResetActiveSkinnedMeshesForTests();
        ResetBlendShapeAnimationBindingForTests();
    }
    void TearDown() override
    {
        // Tests register a RecordingAnimation that lives on the test body's stack and is gone by
        // now. The pointer is cleared before the steps below destroy the renderers.
        SetAnimationInterface(nullptr);
        // The context lets go of the settings before the object itself is destroyed below.
        SetManagerPtrInContext(ManagerContext::kPlayerSettings, nullptr);
        DestroyAllGameObjectsAndComponents();
        if (m_Settings != nullptr)
            DestroySingleObject(m_Settings);
        m_Settings = nullptr;
        SkinnedMeshRenderer::ResetActiveSkinnedMeshesForTests();
        MeshTestWorld::TearDown();
    }

    void SetGpuSkinning(bool on)
    {
        // The settings object is made on the first call and reused afterwards, so a test can flip
        // the flag repeatedly. Tests that never call this run without player settings in the
        // context.
        if (m_Settings == nullptr)
        {
            m_Settings = static_cast<PlayerSettings*>(Object::Produce(ClassID(PlayerSettings)));
            SetManagerPtrInContext(ManagerContext::kPlayerSettings, m_Settings);
        }
        m_Settings->gpuSkinning = on;
    }

    // A strip of `count` vertices along x from 0 to 2 (positions and normals), bound to two bones
    // (bind poses identity and translation by -1): vertices left of the elbow at x = 1 follow
    // bone 0, the others bone 1. With `channels` blend shapes, each of `frames` frames moving every
    // vertex up by 1 (frame k applies fully at 50 (k + 1)).
    Mesh* ArmMesh(uint32_t count, bool skin = true, int channels = 0, int frames = 1, bool bindPoses = true)
    {
        Mesh* mesh = NewMesh();
        std::vector<Vector3f> positions(count);
        std::vector<Vector3f> normals(count, Vector3f(0, 0, 1));
        std::vector<BoneInfluence> influences(count);
        for (uint32_t i = 0; i < count; ++i)
        {
            // Needs count of at least 2, because of the division by count - 1. Five vertices land
            // at x = 0, 0.5, 1, 1.5 and 2; y alternates between 0 and 0.1 so the triangles have
            // area.
            positions[i] = Vector3f(2.0F * float(i) / float(count - 1), float(i % 2) * 0.1F, 0);
            // A vertex exactly on the elbow belongs to bone 0. Expected values in the tests use
            // the same `<=`, and the two must agree.
            const int bone = positions[i].x <= 1.0F ? 0 : 1;
            influences[i] = {{1, 0, 0, 0}, {bone, 0, 0, 0}};
        }
        mesh->SetVertices(positions.data(), count);
        mesh->SetNormals(normals.data(), count);
        std::vector<uint32_t> triangles;
        // Written as i + 2 < count because count is unsigned and count - 2 would wrap for tiny
        // meshes. Five vertices give three triangles.
        for (uint32_t i = 0; i + 2 < count; ++i)
            triangles.insert(triangles.end(), {i, i + 1, i + 2});
        mesh->SetIndices(triangles.data(), static_cast<uint32_t>(triangles.size()), 0, kPrimitiveTriangles);
        if (skin)
            mesh->SetSkin(influences.data(), count);
        if (bindPoses)
        {
            Matrix4x4f elbow;
            // Takes mesh space to the forearm's space: the elbow at (1, 0, 0) maps to the origin,
            // so rotating the forearm turns its vertices about the elbow.
            elbow.SetTranslate(Vector3f(-1, 0, 0));
            mesh->SetBindPoses({Matrix4x4f::identity, elbow});
        }
        BlendShapeData& shapes = mesh->GetBlendShapeData();
        for (int c = 0; c < channels; ++c)
        {
            BlendShapeChannel channel;
            channel.name = "Smile" + std::to_string(c);
            // Animation bindings find a channel by this hash, so it has to be computed from the
            // final name.
            channel.nameHash = BlendShapeNameHash(channel.name);
            // Read before this channel's frames are appended. With two frames per channel, channel
            // 1 starts at frame 2.
            channel.frameIndex = static_cast<int>(shapes.shapes.size());
            channel.frameCount = frames;
            shapes.channels.push_back(channel);
            for (int f = 0; f < frames; ++f)
            {
                BlendShape frame;
                // Also taken before the vertices are appended: with five vertices per frame, the
                // second frame starts at 5.
                frame.firstVertex = static_cast<uint32_t>(shapes.vertices.size());
                frame.vertexCount = count;
                shapes.shapes.push_back(frame);
                // Runs parallel to the shapes array, one full weight per frame: 50, then 100.
                shapes.fullWeights.push_back(50.0F * float(f + 1));
                for (uint32_t i = 0; i < count; ++i)
                {
                    BlendShapeVertex v;
                    v.vertex = Vector3f(0, float(f + 1), 0);
                    // Names the mesh vertex the delta applies to. Here every frame lists all
                    // vertices, so the index equals the position within the frame.
                    v.index = i;
                    shapes.vertices.push_back(v);
                }
            }
        }
        return mesh;
    }

    // A renderer on a new active game object with two bone transforms (the second at the elbow).
    SkinnedMeshRenderer* Arm(Mesh* mesh, bool withBones = true)
    {
        GameObject* go = NewGameObjectWithTransform("Arm");
        auto* renderer = static_cast<SkinnedMeshRenderer*>(AddComponent(*go, ClassID(SkinnedMeshRenderer)));
        if (withBones)
        {
            Transform* upper = NewGameObjectWithTransform("Upper")->GetTransformPtr();
            Transform* fore = NewGameObjectWithTransform("Fore")->GetTransformPtr();
            upper->SetParent(go->GetTransformPtr());
            fore->SetParent(upper);
            // Set after parenting, so that the offset of 1 is measured from the upper bone and
            // matches the second bind pose.
            fore->SetLocalPosition(Vector3f(1, 0, 0));
            // Refers to the most recently built arm with bones and is valid only until the game
            // objects are destroyed.
            m_Forearm = fore;
            renderer->SetBones({PPtr<Transform>(upper), PPtr<Transform>(fore)});
        }
        renderer->SetMesh(mesh);
        renderer->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // Puts the renderer on the active list that the static update walks; an invisible renderer
        // is not on it.
        renderer->BecameVisible();
        return renderer;
    }

    // The positions in stream 0 of the renderer's buffer.
    static std::vector<Vector3f> Deformed(SkinnedMeshRenderer& renderer)
    {
        std::vector<Vector3f> out;
        VertexStreamData mapped;
        // Without a buffer, or when mapping fails, the result is empty. Callers therefore assert
        // the size before they index into it.
        if (renderer.GetVBO() == nullptr || !renderer.GetVBO()->MapVertexStream(mapped, 0))
            return out;
        for (int i = 0; i < mapped.vertexCount; ++i)
        {
            Vector3f p;
            // The position is read from the start of each vertex, and the stride steps over
            // whatever else the stream interleaves.
            std::memcpy(&p, mapped.buffer + size_t(i) * size_t(mapped.stride), sizeof(p));
            out.push_back(p);
        }
        renderer.GetVBO()->UnmapVertexStream(0);
        return out;
    }

    void Update() { SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshRenderer::kSkinPassRegular, nullptr); }

    PlayerSettings* m_Settings = nullptr;
    Transform* m_Forearm = nullptr;
};

// Starting from a row where everything holds, the failing rows each take away one condition and
// expect the processor path or, for the cloth pass, no deformation. A weight of 0.0001 still
// counts as inactive, while 30 does not.
TEST_F(SkinnedMeshRendering, GpuSkinningOnlyWithRecordSkinPermissionNoActiveBlendShapeAndSetting)
{
    struct Case
    {
        const char* name;
        bool offered;
        bool skin;
        bool regularPass;
        float weight;
        bool setting;
        bool onGpu;
    };
    const Case cases[] = {
        {"all hold", true, true, true, 0.0F, true, true},
        {"weight at the threshold", true, true, true, 0.0001F, true, true},
        {"no record", false, true, true, 0.0F, true, false},
        {"no skin", true, false, true, 0.0F, true, false},
        {"cloth pass (no permission)", true, true, false, 0.0F, true, false},
        {"active blend shape", true, true, true, 30.0F, true, false},
        {"setting off", true, true, true, 0.0F, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Device().SetOffersGPUSkinning(c.offered);
        SetGpuSkinning(c.setting);
        SkinnedMeshRenderer* renderer = Arm(ArmMesh(8, c.skin, 1));
        renderer->SetBlendShapeWeight(0, c.weight);
        // Drops the calls made during setup, so the counts below cover just the update.
        Device().ClearRecording();
        dynamic_array<SkinnedMeshRenderer*> deformed;
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(
            c.regularPass ? SkinnedMeshRenderer::kSkinPassRegular : SkinnedMeshRenderer::kSkinPassCloth, &deformed);
        // The cloth pass takes only renderers with a cloth in a playing world: none here.
        EXPECT_EQ(c.regularPass ? 1u : 0u, deformed.size());
        EXPECT_EQ(c.onGpu ? 1 : 0, Device().CountCalls("SkinOnGPU"));
        EXPECT_EQ(c.onGpu ? 1 : 0, Device().CountCalls("UpdateSkinSourceData"));
        // The cloth row expects 0 here as well, since that pass deforms no renderer at all.
        EXPECT_EQ(!c.onGpu && c.regularPass ? 1 : 0, Device().CountCalls("SkinMesh"));
        // Without this the next row's update would also deform this row's renderer and the counts
        // would be too high.
        DestroyAllGameObjectsAndComponents();
    }
}

TEST_F(SkinnedMeshRendering, BentForearmMovesOnlyTheVerticesPastTheElbow)
{
    // Nine vertices are 0.25 apart. Vertex 4 sits on the elbow and stays put; vertex 8 at (2, 0)
    // swings to (1, 1).
    SkinnedMeshRenderer* renderer = Arm(ArmMesh(9));
    m_Forearm->SetLocalRotationSafe(AxisAngleToQuaternion(Vector3f(0, 0, 1), float(M_PI / 2)));
    Update();
    const std::vector<Vector3f> out = Deformed(*renderer);
    ASSERT_EQ(9u, out.size());
    for (int i = 0; i < 9; ++i)
    {
        const float x = 2.0F * float(i) / 8.0F;
        const float y = float(i % 2) * 0.1F;
        // Past the elbow a vertex (x, y) turns about (1, 0) to (1 - y, x - 1).
        const Vector3f expected = x <= 1.0F ? Vector3f(x, y, 0) : Vector3f(1.0F - y, x - 1.0F, 0);
        EXPECT_NEAR(expected.x, out[i].x, 1e-5F) << i;
        EXPECT_NEAR(expected.y, out[i].y, 1e-5F) << i;
    }
}

TEST_F(SkinnedMeshRendering, BlendShapeOnlyMeshIsDeformedAtZeroWeights)
{
    // No bone weights: the buffer still holds the mesh's vertices after the update.
    SkinnedMeshRenderer* renderer = Arm(ArmMesh(5, false, 1), false);
    Update();
    ASSERT_EQ(1, Device().CountCalls("SkinMesh"));
    const std::vector<Vector3f> out = Deformed(*renderer);
    ASSERT_EQ(5u, out.size());
    // Vertex 4 of 5 is at x = 2 × 4 / 4 = 2 with y = 0. Had the shape's frame been applied, y
    // would be above 0.
    EXPECT_FLOAT_EQ(2.0F, out[4].x);
    EXPECT_FLOAT_EQ(0.0F, out[4].y);
}

TEST_F(SkinnedMeshRendering, FewerBonesThanBindPosesIsNotDeformedWithoutMessage)
{
    SkinnedMeshRenderer* renderer = Arm(ArmMesh(5));
    // Leaves one bone against the mesh's two bind poses. This mismatch is skipped silently, unlike
    // an influence that points past the bind poses, which is logged.
    renderer->SetBones({renderer->GetBones()[0]});
    Update();
    EXPECT_EQ(0, Device().CountCalls("SkinMesh"));
    EXPECT_EQ(0, Device().CountCalls("BeginSkinning"));
    EXPECT_TRUE(LogCapture::Lines().empty()) << LogCapture::All();
}

TEST_F(SkinnedMeshRendering, InfluenceBeyondTheBonesIsReported)
{
    Mesh* mesh = ArmMesh(5);
    mesh->SetBindPoses({Matrix4x4f::identity}); // bone 1 is used but only one bind pose remains
    // The renderer still gets two bones, so there are enough for the one bind pose. What fails is
    // the influence of vertices 3 and 4, at x = 1.5 and 2, on bone 1.
    Arm(mesh);
    Update();
    EXPECT_EQ(0, Device().CountCalls("SkinMesh"));
    EXPECT_EQ(1, LogCapture::Count("Bone influences do not match bones."));
}

TEST_F(SkinnedMeshRendering, EmptyBonesUnderAnAnimatorBindThroughThePathHashes)
{
    RecordingAnimation animation;
    SetAnimationInterface(&animation);
    Mesh* mesh = ArmMesh(5);
    // One hash per bind pose; the two counts have to match for the binding to succeed.
    mesh->SetBoneNameHashes({0xAAu, 0xBBu});
    SkinnedMeshRenderer* renderer = Arm(mesh, false);
    AddComponent(renderer->GetGameObject(), 95); // Animator
    Update();
    EXPECT_EQ((std::vector<unsigned>{0xAAu, 0xBBu}), animation.seenHashes);
    ASSERT_EQ(2u, renderer->GetCachedBoneIndices().size());
    // The recording module answers two hashes with {1, 0}, so the first cached index is 1.
    EXPECT_EQ(1, renderer->GetCachedBoneIndices()[0]);
    EXPECT_EQ(1, animation.worldMatrixCalls);
    EXPECT_EQ(1, Device().CountCalls("SkinMesh"));

    // The animator clearing its bindings drops the renderer's.
    renderer->GetGameObject().QueryComponentImplementation(95)->InvokeEvent(3);
    EXPECT_TRUE(renderer->GetCachedBoneIndices().empty());
}

TEST_F(SkinnedMeshRendering, MismatchedBoneHashesReportAndDeformNothing)
{
    RecordingAnimation animation;
    SetAnimationInterface(&animation);
    Mesh* mesh = ArmMesh(5);
    // One hash against two bind poses, so the renderer cannot be bound and the update reports it.
    mesh->SetBoneNameHashes({0xAAu});
    SkinnedMeshRenderer* renderer = Arm(mesh, false);
    AddComponent(renderer->GetGameObject(), 95);
    Update();
    EXPECT_EQ(1, LogCapture::Count("Bones do not match bindpose."));
    EXPECT_EQ(0, Device().CountCalls("SkinMesh"));
}

TEST_F(SkinnedMeshRendering, RendererSeenAfterTheUpdateIsDeformedWhenDrawn)
{
    SkinnedMeshRenderer* renderer = Arm(ArmMesh(5));
    Update();
    // The update has already run, so a renderer that leaves the active list and comes back has
    // missed it. It is flagged to deform itself when drawn.
    renderer->BecameInvisible();
    EXPECT_FALSE(renderer->IsInActiveList());
    renderer->BecameVisible();
    EXPECT_TRUE(renderer->IsInActiveList());
    EXPECT_TRUE(renderer->NeedsSkinOnRender());
    Device().ClearRecording();
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    renderer->Render(0, channels);
    EXPECT_EQ(1, Device().CountCalls("BeginSkinning"));
    EXPECT_EQ(1, Device().CountCalls("SkinMesh"));
    // Drawing clears the flag, which is why the second draw below reuses the deformed buffer.
    EXPECT_FALSE(renderer->NeedsSkinOnRender());

    // Drawn again without a change: no second deformation.
    Device().ClearRecording();
    renderer->Render(0, channels);
    EXPECT_EQ(0, Device().CountCalls("SkinMesh"));
}

TEST_F(SkinnedMeshRendering, MeshWithoutSkinOrBlendShapesIsNotDrawn)
{
    // No skin, no channels and no bind poses: nothing is left that could deform this mesh.
    Mesh* mesh = ArmMesh(5, false, 0, 1, false);
    SkinnedMeshRenderer* renderer = Arm(mesh, false);
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    renderer->Render(0, channels);
    EXPECT_EQ(1, LogCapture::Count("SkinnedMeshRenderer requires a mesh with skinning or blendshape information."));
    EXPECT_EQ(0, Device().CountCalls("SkinMesh"));
}

TEST_F(SkinnedMeshRendering, BlendShapeWeightsAndTheirOutOfBoundsError)
{
    // Three channels make 0 to 2 the valid indices, so 3 is the first one out of range.
    SkinnedMeshRenderer* renderer = Arm(ArmMesh(5, true, 3));
    renderer->SetBlendShapeWeight(2, 40.0F);
    EXPECT_FLOAT_EQ(40.0F, renderer->GetBlendShapeWeight(2));
    EXPECT_FLOAT_EQ(0.0F, renderer->GetBlendShapeWeight(3));
    renderer->SetBlendShapeWeight(3, 1.0F);
    // The read of index 3 above and this write leave a single message between them.
    EXPECT_EQ(1, LogCapture::Count("Array index (3) is out of bounds (size=3)"));
    // A write out of range does not grow the weight array.
    EXPECT_EQ(3u, renderer->GetBlendShapeWeights().size());
}

TEST_F(SkinnedMeshRendering, AnimationBindingFindsChannelsByTheirExactPrefix)
{
    SkinnedMeshRenderer* renderer = Arm(ArmMesh(5, true, 2));
    ASSERT_NE(nullptr, GetGenericAnimationBindingCache());
    IAnimationBinding* binding = GetGenericAnimationBindingCache()->GetIAnimationBinding(kBlendShapeBindingIndex);
    ASSERT_NE(nullptr, binding);

    GenericBinding generic;
    // The prefix is case-sensitive: a capital B is refused. So is the correct path when the second
    // argument is true.
    EXPECT_FALSE(binding->GenerateBinding("BlendShape.Smile1", false, generic));
    EXPECT_FALSE(binding->GenerateBinding("blendShape.Smile1", true, generic));
    ASSERT_TRUE(binding->GenerateBinding("blendShape.Smile1", false, generic));
    // The attribute is the hash of the name behind the prefix, the same hash that ArmMesh stores
    // in the channel.
    EXPECT_EQ(BlendShapeNameHash("Smile1"), generic.attribute);

    BoundCurve bound;
    // Here the hash is looked up in this renderer's channels; the bound curve then addresses
    // channel 1 directly, for reading and writing.
    EXPECT_EQ(kBindFloatValue, binding->BindValue(*renderer, generic, bound));
    binding->SetFloatValue(bound, 60.0F);
    EXPECT_FLOAT_EQ(60.0F, renderer->GetBlendShapeWeight(1));
    EXPECT_FLOAT_EQ(60.0F, binding->GetFloatValue(bound));
    EXPECT_EQ("m_BlendShapeWeights.Array.data[1]", binding->CurveAttributeToSerializedPath(bound));

    GenericBinding missing;
    // Generating a binding takes no renderer, so an unknown shape name still succeeds. Only
    // binding it to a mesh without that channel fails, with -1.
    ASSERT_TRUE(binding->GenerateBinding("blendShape.Frown", false, missing));
    EXPECT_EQ(-1, binding->BindValue(*renderer, missing, bound));

    EXPECT_EQ("blendShape.Smile0",
              binding->SerializedPropertyPathToCurveAttribute(*renderer, "m_BlendShapeWeights.Array.data[0]"));
    // Index 2 is one past the two channels. Like a path to another property, it yields an empty
    // string and not an error.
    EXPECT_EQ("", binding->SerializedPropertyPathToCurveAttribute(*renderer, "m_BlendShapeWeights.Array.data[2]"));
    EXPECT_EQ("", binding->SerializedPropertyPathToCurveAttribute(*renderer, "m_Materials.Array.data[0]"));
}

// A 1,000-vertex two-bone mesh with a two-frame channel at weight 75, bent at the elbow.
class SkinnedMeshWorkers : public SkinnedMeshRendering
{
protected:
    std::vector<Vector3f> DeformOnce(bool workers)
    {
        // The scheduler has to exist before the update that may use it, and it is destroyed only
        // after the deformed buffer has been read.
        if (workers)
            CreateJobScheduler();
        SkinnedMeshRenderer* renderer = Arm(ArmMesh(1000, true, 1, 2));
        // Lies halfway between the frames' full weights of 50 and 100, so both frames contribute
        // by half.
        renderer->SetBlendShapeWeight(0, 75.0F);
        m_Forearm->SetLocalRotationSafe(AxisAngleToQuaternion(Vector3f(0, 0, 1), 0.7F));
        Device().ClearRecording();
        Update();
        EXPECT_EQ(1, Device().CountCalls("BeginSkinning"));
        EXPECT_EQ(1, Device().CountCalls("EndSkinning"));
        std::vector<Vector3f> out = Deformed(*renderer);
        if (workers)
            DestroyJobScheduler();
        DestroyAllGameObjectsAndComponents();
        return out;
    }
};

TEST_F(SkinnedMeshWorkers, DeformationWithWorkersIsByteIdenticalAndMatchesTheReference)
{
    const std::vector<Vector3f> alone = DeformOnce(false);
    const std::vector<Vector3f> threaded = DeformOnce(true);
    ASSERT_EQ(1000u, alone.size());
    ASSERT_EQ(alone.size(), threaded.size());
    // Compares bits, not rounded values: splitting the work among workers must not change a single
    // float. The size check above keeps memcmp within both arrays.
    EXPECT_EQ(0, std::memcmp(alone.data(), threaded.data(), alone.size() * sizeof(Vector3f)));
    // Reference in double precision: weight 75 lifts by 0.5 x 1 + 0.5 x 2 = 1.5, then the
    // forearm turns by 0.7 about the elbow.
    const double c = std::cos(0.7), s = std::sin(0.7);
    for (int i = 0; i < 1000; ++i)
    {
        const double x = 2.0 * double(i) / 999.0;
        const double y = double(i % 2) * 0.1 + 1.5;
        double ex = x, ey = y;
        // Repeats ArmMesh's float expression so that each vertex is assigned to the same bone as
        // in the mesh. No vertex lies on the elbow: 499 is at about 0.999 and 500 at about 1.001.
        if (float(2.0F * float(i) / 999.0F) > 1.0F)
        {
            // The lift is already in y, because blend shapes apply before the bones and the raised
            // vertex is what gets turned. Vertex 999 goes from (2, 1.6) to about (0.734, 1.868).
            ex = 1.0 + (x - 1.0) * c - y * s;
            ey = (x - 1.0) * s + y * c;
        }
        ASSERT_NEAR(ex, alone[i].x, 1e-5) << i;
        ASSERT_NEAR(ey, alone[i].y, 1e-5) << i;
    }
}
} // namespace
