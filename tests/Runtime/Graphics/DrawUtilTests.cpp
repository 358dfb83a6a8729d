// Drawing meshes outside the render loops, on the recording device: which sub-mesh a draw takes
// (clamped to the last), that drawing every sub-mesh sets the matrices once and gives the caller's
// back, and that inputs fed from channels a buffer lacks are left unbound.
#include "tests/Support/MeshTestWorld.h"

#include <algorithm> // std::equal

#include "Runtime/Graphics/DrawUtil.h"
#include "Runtime/Graphics/MatrixStack.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Shaders/VBO.h"

namespace
{
// Checks mesh drawing by making the index count of each sub-mesh unique, so that a recorded draw
// tells which sub-mesh it came from. ThreeSubMeshes builds such a mesh and DrawnSubMeshes turns
// the recorded counts back into indices, so the two must change together. The drawing tests clear
// the recording just before the draw they examine, then read the draws, matrices and channels the
// device kept. The matrix stack is tested by itself, without a mesh or device. Matrices are
// compared exactly, element by element, which suits the plain translations and scales used here.
bool SameMatrix(const Matrix4x4f& a, const Matrix4x4f& b)
{
    return std::equal(a.m_Data, a.m_Data + 16, b.m_Data);
}

class DrawUtilTest : public MeshTestWorld
{
protected:
    // Sub-mesh i has 3 (i + 1) indices, so a draw's index count names its sub-mesh.
    Mesh* ThreeSubMeshes()
    {
        Mesh* mesh = NewMesh();
        const std::vector<Vector3f> positions = Row(9);
        mesh->SetVertices(positions.data(), 9);
        // Comes before the indices, since the loop below addresses sub-meshes 0 to 2 by number.
        mesh->SetSubMeshCount(3, false);
        for (uint32_t sub = 0; sub < 3; ++sub)
        {
            // Gives 3, 6 and 9 indices, that is one, two and three triangles. The largest list
            // just uses each of the nine vertices once, and the remainder below keeps indices in
            // range if the lists grow.
            std::vector<uint32_t> indices(3 * (sub + 1));
            for (uint32_t i = 0; i < indices.size(); ++i)
                indices[i] = i % 9;
            EXPECT_TRUE(mesh->SetIndices(indices.data(), uint32_t(indices.size()), sub, kPrimitiveTriangles));
        }
        return mesh;
    }
    // The sub-meshes drawn since the recording was cleared.
    std::vector<int> DrawnSubMeshes() const
    {
        std::vector<int> drawn;
        // Undoes the sizing in ThreeSubMeshes: 6 indices give 6 / 3 - 1 = 1, the middle sub-mesh.
        // The result follows draw order and is empty when nothing was drawn.
        for (const RecordingGfxDevice::DrawState& draw : m_Device->GetDraws())
            drawn.push_back(int(draw.indexCount / 3) - 1);
        return drawn;
    }
    // Each binding joins a source channel of the mesh to a vertex input. The source side picks the
    // buffer's contents, and the target side is what a recorded draw is checked for.
    static ChannelAssigns PositionsAndNormals()
    {
        ChannelAssigns channels;
        channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        channels.Bind(kShaderChannelNormal, kVertexCompNormal);
        return channels;
    }
};
} // namespace

TEST_F(DrawUtilTest, SubMeshIndexIsClampedToTheLast)
{
    struct Case
    {
        const char* name;
        int subMesh;
        int drawn;
    };
    // Indices outside 0 to 2 draw the last sub-mesh, negative ones included. Here -1 does not mean
    // all sub-meshes, as it does for DrawUtil::DrawMesh.
    const Case cases[] = {
        {"first", 0, 0},     {"middle", 1, 1},     {"last", 2, 2},      {"one past the last", 3, 2},
        {"far past", 99, 2}, {"minus one", -1, 2}, {"negative", -7, 2},
    };
    Mesh* mesh = ThreeSubMeshes();
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Device().ClearRecording();
        DrawUtil::DrawMeshRaw(channels, *mesh, c.subMesh);
        EXPECT_EQ(std::vector<int>{c.drawn}, DrawnSubMeshes());
        ASSERT_EQ(1u, Device().GetDraws().size());
        // The index count shows which sub-mesh was meant; this shows that the draw also starts at
        // that sub-mesh's place in the index data.
        EXPECT_EQ(mesh->GetSubMesh(c.drawn).firstByte, Device().GetDraws()[0].firstIndex);
    }
}

TEST_F(DrawUtilTest, DrawMeshOfEverySubMeshSetsTheMatricesOnceAndRestoresThem)
{
    Mesh* mesh = ThreeSubMeshes();
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    // Three different matrices, so that swapping or losing one of them cannot pass the comparisons
    // below.
    Matrix4x4f callerWorld, callerView, object;
    callerWorld.SetTranslate(Vector3f(1.0F, 2.0F, 3.0F));
    callerView.SetTranslate(Vector3f(0.0F, 0.0F, -5.0F));
    object.SetScale(Vector3f(2.0F, 2.0F, 2.0F));
    // A new view resets the world matrix on the device: the view first.
    Device().SetViewMatrix(callerView.GetPtr());
    Device().SetWorldMatrix(callerWorld.GetPtr());
    // Drops the set-up calls from the count but leaves the device's matrices in place, as DrawMesh
    // has to find the caller's there to give them back.
    Device().ClearRecording();

    // The -1 asks for all sub-meshes in one call.
    DrawUtil::DrawMesh(channels, *mesh, object, -1);

    EXPECT_EQ((std::vector<int>{0, 1, 2}), DrawnSubMeshes());
    // The object's matrix once, then the caller's back.
    EXPECT_EQ(2, Device().CountCalls("SetWorldMatrix"));
    for (const RecordingGfxDevice::DrawState& draw : Device().GetDraws())
        EXPECT_TRUE(SameMatrix(object, draw.world));
    EXPECT_TRUE(SameMatrix(callerWorld, Matrix4x4f(Device().GetWorldMatrix())));
    EXPECT_TRUE(SameMatrix(callerView, Matrix4x4f(Device().GetViewMatrix())));

    // The position-and-rotation form draws one sub-mesh at that place.
    Device().ClearRecording();
    // With an identity rotation the world matrix is the bare translation, so it can be compared
    // exactly with one built by SetTranslate.
    DrawUtil::DrawMesh(channels, *mesh, Vector3f(4.0F, 0.0F, 0.0F), Quaternionf::identity(), 1);
    EXPECT_EQ(std::vector<int>{1}, DrawnSubMeshes());
    Matrix4x4f placed;
    placed.SetTranslate(Vector3f(4.0F, 0.0F, 0.0F));
    ASSERT_EQ(1u, Device().GetDraws().size());
    EXPECT_TRUE(SameMatrix(placed, Device().GetDraws()[0].world));
}

TEST_F(DrawUtilTest, InputsOfChannelsTheBufferLacksAreLeftUnbound)
{
    Mesh* mesh = ThreeSubMeshes();
    const ChannelAssigns channels = PositionsAndNormals();
    // One buffer serves all the cases, so the mask passed to the draw is the one thing that varies
    // between them.
    VBO* vbo = mesh->GetSharedVBO(channels.GetSourceMap());
    ASSERT_NE(nullptr, vbo);
    struct Case
    {
        const char* name;
        uint32_t available;
        bool normalBound;
    };
    // The mask has one bit per shader channel. Leaving out the normal bit must drop the normal
    // input even though the caller's assignments still ask for it.
    const Case cases[] = {
        {"all channels (the default)", DrawUtil::kAllChannels, true},
        {"positions and normals", (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal), true},
        {"positions only", 1u << kShaderChannelVertex, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Device().ClearRecording();
        DrawUtil::DrawVBOMeshRaw(*vbo, *mesh, channels, 0, c.available);
        ASSERT_EQ(1u, Device().GetDraws().size());
        // Refers into the device's recording, so it must not be used after the next
        // ClearRecording.
        const ChannelAssigns& used = Device().GetDraws()[0].channels;
        // Target maps are indexed by vertex component, unlike the availability mask above, which
        // is indexed by shader channel.
        EXPECT_EQ(c.normalBound, (used.GetTargetMap() & (1u << kVertexCompNormal)) != 0);
        EXPECT_NE(0u, used.GetTargetMap() & (1u << kVertexCompVertex));
    }
}

TEST(MatrixStack, ResetLeavesTheIdentityAloneOnTheStack)
{
    MatrixStack stack;
    Matrix4x4f moved;
    moved.SetTranslate(Vector3f(1.0F, 0.0F, 0.0F));
    stack.SetMatrix(moved);
    ASSERT_TRUE(stack.Push());
    // The top becomes a move by 2 over a saved move by 1. Neither is the identity, so the identity
    // found after Reset cannot be left over from either level.
    stack.SetMatrix(moved * moved);
    EXPECT_EQ(2, stack.GetDepth());
    stack.Reset();
    EXPECT_EQ(1, stack.GetDepth());
    EXPECT_TRUE(SameMatrix(Matrix4x4f::identity, stack.GetMatrix()));
    EXPECT_FALSE(stack.Pop()); // the last matrix stays
    EXPECT_EQ(1, stack.GetDepth());
}
