// The bit-packed vectors and the compressed mesh: bit sizes, quantisation, the weight coding of
// skins, quaternion codes, time keys, a level-2 round trip and the refusal of malformed data.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "tests/Support/MeshTestWorld.h"

namespace
{
// The asked size of 16 bits grows or shrinks with the power of two of the range, so the step stays
// about the same: range 2 gives 16 + 1 = 17, range 0.5 gives 15, and 2^-20 would give -4, so it is
// held at 1.
TEST(PackedVectors, UvRangeAdjustsTheBitSize)
{
    struct
    {
        float range;
        int bits;
    } cases[] = {{2.0F, 17}, {0.5F, 15}, {1.0F, 16}, {1.0F / 1048576.0F, 1}}; // never below one bit
    for (const auto& c : cases)
    {
        float uvs[4] = {0.0F, c.range, 0.25F * c.range, 0.5F * c.range};
        PackedFloatVector packed;
        // Two pairs of floats, 8 bytes apart. Items are counted as single floats, hence 4, and the
        // bit total is rounded up to whole bytes: 4 * 17 = 68 bits need 9 bytes.
        packed.PackFloats(uvs, 2, 8, 2, 16, true);
        EXPECT_EQ(c.bits, packed.m_BitSize) << c.range;
        EXPECT_EQ(4u, packed.m_NumItems);
        EXPECT_EQ(size_t((4 * c.bits + 7) / 8), packed.m_Data.size());
    }
}

TEST(PackedVectors, FloatsRoundTripWithinOneStepAndEqualValuesGiveTheStart)
{
    const float values[5] = {-1.0F, 3.0F, 0.1F, 2.2F, 1.7F};
    PackedFloatVector packed;
    // Ten bits give codes 0 to 1023 over the range 3 - (-1) = 4, so one step is 4 / 1023, which is
    // the tolerance below. The maximum takes code 1023 and comes back as -1 + 4.
    packed.PackFloats(const_cast<float*>(values), 1, 4, 5, 10, false);
    EXPECT_EQ(4.0F, packed.m_Range);
    EXPECT_EQ(-1.0F, packed.m_Start);
    float out[5];
    packed.UnpackFloats(out, 1, 4);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(values[i], out[i], 4.0 / 1023.0) << i;
    EXPECT_FLOAT_EQ(3.0F, out[1]) << "the largest value is exact";

    float same[3] = {2.5F, 2.5F, 2.5F};
    // With a zero range there is nothing to scale by, so all codes are 0 and decoding gives the
    // start value alone. The same object is packed again, so the earlier contents must be
    // replaced.
    packed.PackFloats(same, 1, 4, 3, 8, true);
    EXPECT_EQ(0.0F, packed.m_Range);
    EXPECT_EQ(8, packed.m_BitSize) << "no adjustment for a zero range";
    for (uint8_t byte : packed.m_Data)
        EXPECT_EQ(0, byte);
    packed.UnpackFloats(out, 1, 4);
    EXPECT_EQ(2.5F, out[2]);
}

TEST(PackedVectors, IntBitSizeIsTheLargestValuesWidth)
{
    struct
    {
        uint32_t largest;
        int bits;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {0x80000000u, 32}};
    for (const auto& c : cases)
    {
        const uint32_t values[3] = {0, c.largest, c.largest / 2};
        PackedIntVector packed;
        packed.PackInts(values, 3);
        EXPECT_EQ(c.bits, packed.m_BitSize) << c.largest;
        // Filled with 9 so that the zero-width case is seen to write its zeros: with no bits
        // stored, unpacking still has to set the outputs.
        uint32_t out[3] = {9, 9, 9};
        packed.UnpackInts(out);
        EXPECT_EQ(c.largest, out[1]);
        EXPECT_EQ(c.largest / 2, out[2]);
    }
    PackedIntVector zeros;
    const uint16_t none[2] = {0, 0};
    zeros.PackInts(none, 2);
    EXPECT_TRUE(zeros.m_Data.empty());
}

TEST(PackedVectors, BitsFollowEachOtherFromTheLowestBit)
{
    const uint32_t values[3] = {5, 2, 7}; // 3 bits each: 101, 010, 111
    PackedIntVector packed;
    packed.PackInts(values, 3);
    // Nine bits in all: 5 + (2 << 3) + (7 << 6) = 0x1D5. The last value straddles the byte
    // boundary, two bits in the first byte and one in the second.
    ASSERT_EQ(2u, packed.m_Data.size());
    EXPECT_EQ(0xD5, packed.m_Data[0]); // 11 010 101
    EXPECT_EQ(0x01, packed.m_Data[1]);
}

// The low two bits of the code name the dropped component (x is 0, w is 3) and bit 2 holds its
// sign, so -w gives 3 + 4 = 7 and -y gives 1 + 4 = 5. The sign has to come back too: q is not
// swapped for -q.
TEST(PackedVectors, QuaternionCodes)
{
    struct
    {
        Quaternionf q;
        uint32_t code;
    } cases[] = {
        {Quaternionf(0, 0, 0, -1), 7},
        {Quaternionf(0, 0, 0, 1), 3},
        {Quaternionf(0.5F, 0.5F, 0.5F, 0.5F), 0}, // equal magnitudes: x is dropped
        {Quaternionf(0, -1, 0, 0), 5},
    };
    for (const auto& c : cases)
    {
        PackedQuatVector packed;
        packed.PackQuats(&c.q, 1);
        ASSERT_EQ(4u, packed.m_Data.size());
        EXPECT_EQ(c.code, packed.m_Data[0] & 7u);
        Quaternionf out;
        packed.UnpackQuats(&out);
        EXPECT_NEAR(c.q.x, out.x, 0.003);
        EXPECT_NEAR(c.q.y, out.y, 0.003);
        EXPECT_NEAR(c.q.z, out.z, 0.003);
        EXPECT_NEAR(c.q.w, out.w, 0.003);
    }
}

TEST(PackedVectors, TimeKeysInHundredths)
{
    PackedIntVector packed;
    // Keys are stored as steps from the previous one. Rounding each key to the nearest hundredth
    // would give 1 and 3, so steps of 1 and 2; the expected steps of 1 and 1 rule that out.
    CompressedAnimationCurve::CompressTimeKeys({0.014F, 0.026F}, packed);
    uint32_t deltas[2];
    packed.UnpackInts(deltas);
    EXPECT_EQ(1u, deltas[0]);
    EXPECT_EQ(1u, deltas[1]);
    std::vector<float> times;
    CompressedAnimationCurve::DecompressTimeKeys(packed, times);
    EXPECT_FLOAT_EQ(0.01F, times[0]);
    EXPECT_FLOAT_EQ(0.02F, times[1]);

    // The spacing of one second survives while the offset of -0.5 is lost, so both keys come back
    // half a second late.
    CompressedAnimationCurve::CompressTimeKeys({-0.5F, 0.5F}, packed);
    CompressedAnimationCurve::DecompressTimeKeys(packed, times);
    EXPECT_FLOAT_EQ(0.0F, times[0]) << "decoding starts from 0 when the earliest time was negative";
    EXPECT_FLOAT_EQ(1.0F, times[1]);
}

class CompressedMeshTest : public MeshTestWorld
{
protected:
    void SetUp() override
    {
        MeshTestWorld::SetUp();
        mesh = NewMesh();
    }
    Mesh* mesh = nullptr;
};

// Four vertices with skin; weights as the test names them.
TEST_F(CompressedMeshTest, LevelTwoRoundTripAndWeightCoding)
{
    const Vector3f positions[4] = {{0, 0, 0}, {2, 0, 0}, {0, 1, -3}, {1.3F, 0.7F, 2}};
    mesh->SetVertices(positions, 4);
    const Vector3f normals[4] = {{0, 0, 1}, {0, 0, -1}, {0.6F, 0, 0.8F}, {0, 1, 0}};
    mesh->SetNormals(normals, 4);
    const uint32_t indices[6] = {0, 1, 2, 2, 1, 3};
    mesh->SetIndices(indices, 6, 0, kPrimitiveTriangles);
    const BoneInfluence skin[4] = {
        {{0.5F, 0.3F, 0.2F, 0}, {1, 2, 3, 0}},
        {{1, 0, 0, 0}, {4, 0, 0, 0}},
        {{0.3F, 0.3F, 0.3F, 0.1F}, {5, 6, 7, 8}}, // 9 + 9 + 9 = 27: three weights, four indices
        {{0.25F, 0.25F, 0.25F, 0.25F}, {1, 2, 3, 4}},
    };
    mesh->SetSkin(skin, 4);

    CompressedMesh compressed;
    compressed.Compress(*mesh, 2);
    EXPECT_EQ(16, compressed.m_Vertices.m_BitSize);
    std::vector<uint32_t> weights(compressed.m_Weights.m_NumItems);
    compressed.m_Weights.UnpackInts(weights.data());
    std::vector<uint32_t> bones(compressed.m_BoneIndices.m_NumItems);
    compressed.m_BoneIndices.UnpackInts(bones.data());
    // Weights are in 31sts and a vertex's list ends once they reach 31 or three are stored. Vertex
    // 0 takes 15 + 9 + 7 = 31, vertex 1 takes 31 alone; vertices 2 and 3 reach only 27 and 21, so
    // each stores three.
    const std::vector<uint32_t> expectedWeights = {15, 9, 7, 31, 9, 9, 9, 7, 7, 7};
    // Bone indices follow the same grouping, 3 + 1 + 4 + 4: a vertex whose three weights fall
    // short of 31 adds a fourth index, whose weight is implied.
    const std::vector<uint32_t> expectedBones = {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4};
    EXPECT_EQ(expectedWeights, weights);
    EXPECT_EQ(expectedBones, bones);

    Mesh* read = NewMesh();
    ASSERT_TRUE(compressed.Decompress(*read));
    ASSERT_EQ(4, read->GetVertexCount());
    // One range serves all three axes, so the widest one, z, sets the step for x as well.
    const float step = 5.0F / 65535.0F; // z spans -3 to 2
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(positions[i].x, read->GetVertexBegin()[i].x, step) << i;
        EXPECT_NEAR(positions[i].z, read->GetVertexBegin()[i].z, step) << i;
        // Normals 0 and 1 differ only in the sign of z, so that sign has to survive the packing.
        EXPECT_NEAR(normals[i].z, read->GetNormalBegin()[i].z, 0.02) << i;
    }
    ASSERT_EQ(6u, read->GetTotalndexCount());
    const uint16_t* readIndices = read->GetIndexBuffer16();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(indices[i], readIndices[i]) << i;
    const std::vector<BoneInfluence>& readSkin = read->GetSkin();
    ASSERT_EQ(4u, readSkin.size());
    EXPECT_FLOAT_EQ(15.0F / 31.0F, readSkin[0].weight[0]);
    EXPECT_FLOAT_EQ(9.0F / 31.0F, readSkin[0].weight[1]);
    EXPECT_FLOAT_EQ(7.0F / 31.0F, readSkin[0].weight[2]);
    EXPECT_EQ(0.0F, readSkin[0].weight[3]);
    EXPECT_EQ(3, readSkin[0].boneIndex[2]);
    EXPECT_EQ(1.0F, readSkin[1].weight[0]);
    // 31 - 27 leaves 4 for the fourth bone, against 3.1 for the 0.1 put in: what truncation takes
    // off the first three weights goes to the last.
    EXPECT_FLOAT_EQ(4.0F / 31.0F, readSkin[2].weight[3]) << "the fourth weight is what the three leave";
    EXPECT_EQ(8, readSkin[2].boneIndex[3]);
}

TEST_F(CompressedMeshTest, OnlySecondUvSetIsDroppedWithAnError)
{
    const Vector3f positions[2] = {{0, 0, 0}, {1, 0, 0}};
    mesh->SetVertices(positions, 2);
    const Vector2f uvs[2] = {{0, 0}, {1, 1}};
    mesh->SetUv(1, uvs, 2);
    // Lines logged before this point are dropped so that the count covers Compress alone.
    LogCapture::Lines().clear();
    CompressedMesh compressed;
    compressed.Compress(*mesh, 1);
    EXPECT_TRUE(compressed.m_UV.IsEmpty());
    EXPECT_EQ(1, LogCapture::Count("Mesh compression doesn't work on Meshes wich only have a UV1 channel but no UV0 "
                                   "channel. UVs will be dropped."));
}

// Each case spoils one member of an otherwise valid compressed mesh; Decompress must return false,
// log that member's name once and leave no vertices or indices behind.
TEST_F(CompressedMeshTest, MalformedMembersAreRefusedAndLeaveTheMeshEmpty)
{
    struct
    {
        const char* name;
        void (*spoil)(CompressedMesh&);
    } cases[] = {
        {"m_Vertices", [](CompressedMesh& c) { c.m_Vertices.m_BitSize = 33; }},
        {"m_Vertices", [](CompressedMesh& c) { c.m_Vertices.m_Data.pop_back(); }},
        {"m_Triangles", [](CompressedMesh& c) { c.m_Triangles.m_NumItems += 40; }},
        {"m_Triangles",
         [](CompressedMesh& c) {
             // This vector is well formed in itself; only its index 9 is wrong for three vertices,
             // so the check has to look at decoded values, not just at sizes.
             const uint16_t past[3] = {0, 1, 9};
             c.m_Triangles.PackInts(past, 3);
         }},
        {"m_Normals",
         [](CompressedMesh& c) {
             // Normals for four vertices against three positions: the item count has to agree with
             // the vertex count.
             float xy[8] = {};
             c.m_Normals.PackFloats(xy, 2, 8, 4, 8, false);
         }},
    };
    const Vector3f positions[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->SetVertices(positions, 3);
    const uint32_t indices[3] = {0, 1, 2};
    mesh->SetIndices(indices, 3, 0, kPrimitiveTriangles);
    for (const auto& c : cases)
    {
        CompressedMesh compressed;
        // Compressed afresh for each case, so the damage done by one does not carry into the next.
        compressed.Compress(*mesh, 1);
        c.spoil(compressed);
        Mesh* read = NewMesh();
        // The target starts with vertices, so finding it empty afterwards shows that the refusal
        // cleared it and not that it was empty all along.
        read->SetVertices(positions, 3);
        LogCapture::Lines().clear();
        EXPECT_FALSE(compressed.Decompress(*read)) << c.name;
        EXPECT_EQ(1, LogCapture::Count(std::string("(") + c.name + ")")) << c.name;
        EXPECT_EQ(0, read->GetVertexCount()) << c.name;
        EXPECT_EQ(0u, read->GetTotalndexCount()) << c.name;
    }
}
} // namespace
