// Blend-shape lookups and application: the frame pair a channel weight picks, the clamped and
// ignored factors, and which channels a frame moves.
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Filters/Mesh/MeshBlendShape.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"

namespace
{
// Two vertices of 40 bytes (position, normal, tangent) all zero; channel "Smile" has two frames
// at full weights 50 and 100 moving vertex 1 by (1, 0, 0) and (0, 10, 0); channel "Blink" has one
// frame at 100 moving vertex 0 by (0, 0, 4) with normal (0, 0, 2) and tangent (2, 0, 0).
struct Fixture
{
    BlendShapeData data;
    float source[20] = {};
    float dest[20] = {};
    float weights[2] = {};
    SkinMeshInfo info;

    Fixture()
    {
        data.vertices.push_back({Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1), 1});
        data.vertices.push_back({Vector3f(0, 10, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1), 1});
        data.vertices.push_back({Vector3f(0, 0, 4), Vector3f(0, 0, 2), Vector3f(2, 0, 0), 0});
        data.shapes.push_back({0, 1, false, false});
        data.shapes.push_back({1, 1, false, false});
        data.shapes.push_back({2, 1, true, true});
        data.fullWeights.push_back(50.0F);
        data.fullWeights.push_back(100.0F);
        data.fullWeights.push_back(100.0F);
        data.channels.push_back({"Smile", BlendShapeNameHash("Smile"), 0, 2});
        data.channels.push_back({"Blink", BlendShapeNameHash("Blink"), 2, 1});
        source[19] = 1.0F; // vertex 1's tangent w
        info.sourceVertices = reinterpret_cast<const uint8_t*>(source);
        info.sourceStride = info.destStride = 40;
        info.normalOffset = 12;
        info.tangentOffset = 24;
        info.skinNormals = info.skinTangents = true;
        info.vertexCount = 2;
        info.blendShapeWeights = weights;
        info.activeBlendShapeCount = 2;
        info.blendShapeData = &data;
    }
    void Apply() { ApplyBlendShapes(info, reinterpret_cast<unsigned char*>(dest)); }
};

TEST(BlendShapes, ChannelWeightPicksTheFramePair)
{
    struct
    {
        float weight;
        float x, y; // vertex 1's position afterwards
    } cases[] = {
        {25.0F, 0.5F, 0.0F},   // below the first frame: first at 0.5
        {50.0F, 1.0F, 0.0F},   // at the first frame's full weight
        {75.0F, 0.5F, 5.0F},   // between: each at 0.5
        {100.0F, 0.0F, 10.0F}, // second alone
        {150.0F, 0.0F, 10.0F}, // above the last: the last alone at full strength
        {0.0001F, 0.0F, 0.0F}, // at the threshold: nothing
        {-30.0F, 0.0F, 0.0F},  // negative: nothing
    };
    for (const auto& c : cases)
    {
        Fixture f;
        f.weights[0] = c.weight;
        f.Apply();
        EXPECT_FLOAT_EQ(c.x, f.dest[10]) << c.weight;
        EXPECT_FLOAT_EQ(c.y, f.dest[11]) << c.weight;
        EXPECT_EQ(0.0F, f.dest[13]) << c.weight << ": frames without normals move positions only";
        EXPECT_EQ(1.0F, f.dest[19]) << "tangent w is the source's";
    }
}

TEST(BlendShapes, SingleFrameAtTwiceItsWeightAppliesOnce)
{
    Fixture f;
    f.weights[1] = 200.0F;
    f.Apply();
    EXPECT_EQ(4.0F, f.dest[2]);
    EXPECT_EQ(2.0F, f.dest[5]);
    EXPECT_EQ(2.0F, f.dest[6]) << "tangent x";
    EXPECT_EQ(0.0F, f.dest[10]) << "the other channel at weight 0 does nothing";
}

TEST(BlendShapes, FrameChannelsFollowTheRecordAndTheFrame)
{
    struct
    {
        bool recordNormals, recordTangents, frameTangents;
        float normal, tangent;
    } cases[] = {
        {true, true, true, 1.0F, 1.0F},
        {true, true, false, 1.0F, 0.0F}, // frame with normals, no tangents: positions and normals
        {true, false, true, 1.0F, 0.0F},
        {false, false, true, 0.0F, 0.0F},
    };
    for (const auto& c : cases)
    {
        Fixture f;
        f.data.shapes[2].hasTangents = c.frameTangents;
        f.info.skinNormals = c.recordNormals;
        f.info.skinTangents = c.recordTangents;
        f.weights[1] = 50.0F;
        f.Apply();
        EXPECT_EQ(2.0F, f.dest[2]);
        EXPECT_EQ(c.normal, f.dest[5]);
        EXPECT_EQ(c.tangent, f.dest[6]);
    }
}

TEST(BlendShapes, OnlyActiveChannelsAreVisited)
{
    Fixture f;
    f.weights[1] = 100.0F;
    f.info.activeBlendShapeCount = 1;
    f.Apply();
    EXPECT_EQ(0.0F, f.dest[2]);
}

TEST(BlendShapes, LookupsByNameAndHash)
{
    Fixture f;
    EXPECT_EQ(0xc34b2c0bu, f.data.channels[0].nameHash) << "the IEEE CRC-32 of \"Smile\"";
    EXPECT_EQ(1, GetChannelIndex(f.data, "Blink"));
    EXPECT_EQ(-1, GetChannelIndex(f.data, "blink")) << "exact byte comparison";
    EXPECT_EQ(0, GetChannelIndex(f.data, 0xc34b2c0bu));
    EXPECT_EQ(-1, GetChannelIndex(f.data, 1u));
    EXPECT_EQ("Blink", GetChannelName(f.data, 1));
    EXPECT_EQ("", GetChannelName(f.data, 2));
    EXPECT_EQ("", GetChannelName(f.data, -1));
    ClearBlendShapes(f.data);
    EXPECT_TRUE(f.data.vertices.empty() && f.data.shapes.empty() && f.data.channels.empty() &&
                f.data.fullWeights.empty());
}

TEST(BlendShapes, ConsistencyOfRanges)
{
    struct
    {
        const char* name;
        void (*spoil)(BlendShapeData&);
    } cases[] = {
        {"frame past the vertices", [](BlendShapeData& d) { d.shapes[1].vertexCount = 3; }},
        {"vertex index past the mesh", [](BlendShapeData& d) { d.vertices[0].index = 2; }},
        {"channel frames past the shapes", [](BlendShapeData& d) { d.channels[1].frameCount = 2; }},
        {"negative frame index", [](BlendShapeData& d) { d.channels[0].frameIndex = -1; }},
        {"full weights short", [](BlendShapeData& d) { d.fullWeights.pop_back(); }},
    };
    EXPECT_TRUE(Fixture().data.IsConsistent(2));
    for (const auto& c : cases)
    {
        Fixture f;
        c.spoil(f.data);
        EXPECT_FALSE(f.data.IsConsistent(2)) << c.name;
    }
}
} // namespace
