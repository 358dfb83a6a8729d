// The skinning kernels against a double-precision reference, the packed kernels against the
// generic ones, the deformation's blend-shape and copy paths, and the strided transforms' choice
// between the reference and packed paths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Filters/Mesh/MeshBlendShape.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/Filters/Mesh/TransformVertex.h"
#include "Runtime/Math/Quaternion.h"

namespace
{
// Seven vertices do not divide by two or four, so a kernel that worked in groups would also have
// to handle a remainder. With five bones, the steps of two in MakeInfluences give each vertex four
// different bones.
constexpr int kBones = 5;
constexpr int kVertices = 7;

// Poses with rotation, translation and a little scale, different per bone.
std::vector<Matrix4x4f> MakePoses()
{
    std::vector<Matrix4x4f> poses(kBones);
    for (int b = 0; b < kBones; ++b)
    {
        // Axis and angle both depend on b, so a kernel that picks the wrong pose gives a visibly
        // different result. Bone 0 turns by 0.3 and bone 4 by 1.5.
        const Quaternionf q = AxisAngleToQuaternion(Normalize(Vector3f(1.0F, float(b), 0.5F)), 0.3F * float(b + 1));
        // Only x is scaled, from 1.0 for bone 0 to 1.4 for bone 4, so skinned normals and tangents
        // do not keep unit length. Reference does not renormalise them either.
        poses[b].SetTRS(Vector3f(float(b), -0.5F * float(b), 2.0F), q, Vector3f(1.0F + 0.1F * float(b), 1, 1));
    }
    return poses;
}

std::vector<BoneInfluence> MakeInfluences()
{
    std::vector<BoneInfluence> influences(kVertices);
    for (int v = 0; v < kVertices; ++v)
    {
        const float w[4] = {0.4F, 0.3F, 0.2F, 0.1F};
        for (int k = 0; k < 4; ++k)
        {
            // The shift by v only permutes the four weights, so they still sum to 1. Vertex 1 gets
            // 0.3, 0.2, 0.1, 0.4 on bones 1, 3, 0, 2.
            influences[v].weight[k] = w[(k + v) % 4];
            influences[v].boneIndex[k] = (v + k * 2) % kBones;
        }
    }
    return influences;
}

// The influences in the form for bonesPerVertex, as the mesh derives them.
struct InfluenceForms
{
    // Initialised before the constructor body runs, which reads it to derive the two shorter
    // forms.
    std::vector<BoneInfluence> four = MakeInfluences();
    std::vector<BoneInfluence2> two;
    std::vector<int> one;
    InfluenceForms()
    {
        for (const BoneInfluence& i : four)
        {
            // Dropping two weights leaves a sum below 1, so the remaining pair is scaled back up.
            // Vertex 0 has 0.4 and 0.3, which become about 0.571 and 0.429. The smallest sum is
            // 0.3, at vertex 2, so the division is never by zero.
            const float sum = i.weight[0] + i.weight[1];
            two.push_back({{i.weight[0] / sum, i.weight[1] / sum}, {i.boneIndex[0], i.boneIndex[1]}});
            // One bone needs no weight, just its index. It is slot 0 even where that slot is not
            // the heaviest: at vertex 3 it weighs 0.1.
            one.push_back(i.boneIndex[0]);
        }
    }
    // The element type is lost in the returned pointer, so the reader must go by the same bone
    // count. Any count other than 1 or 2 gets the four-bone form, 3 included. The pointer refers
    // to this object's vectors and is valid only while they live unchanged.
    const void* For(int bones) const
    {
        return bones == 1   ? static_cast<const void*>(one.data())
               : bones == 2 ? static_cast<const void*>(two.data())
                            : static_cast<const void*>(four.data());
    }
};

// Vertices of `stride` bytes: position at 0, normal at normalOffset, tangent at tangentOffset,
// every other byte 0xEE.
std::vector<uint8_t> MakeVertices(int stride, int normalOffset, int tangentOffset)
{
    // The filler differs from the 0xAB that the tests put in their destinations, so padding copied
    // from the source can be told from bytes never written.
    std::vector<uint8_t> bytes(size_t(stride) * kVertices, 0xEE);
    for (int v = 0; v < kVertices; ++v)
    {
        uint8_t* at = bytes.data() + size_t(v) * stride;
        const float p[3] = {0.5F * float(v), 1.0F - float(v), 0.25F};
        std::memcpy(at, p, 12);
        // A negative offset leaves the channel out. The packed layouts need this: with a stride of
        // 12, a normal at 12 would land on the next vertex and, for the last one, past the end of
        // the vector.
        if (normalOffset >= 0)
        {
            const Vector3f n = Normalize(Vector3f(1.0F, float(v), 2.0F));
            std::memcpy(at + normalOffset, &n, 12);
        }
        if (tangentOffset >= 0)
        {
            const Vector3f t = Normalize(Vector3f(float(v), 1.0F, -1.0F));
            // The sign of w alternates from vertex to vertex, so a w taken from the neighbouring
            // vertex is noticed.
            const float tw[4] = {t.x, t.y, t.z, v % 2 == 0 ? 1.0F : -1.0F};
            std::memcpy(at + tangentOffset, tw, 16);
        }
    }
    return bytes;
}

// The reference: the blended matrix in double precision applied to one 3-vector.
void Reference(const std::vector<Matrix4x4f>& poses, const InfluenceForms& forms, int bones, int v, const float* in,
               bool point, double* out)
{
    double m[16] = {};
    // Sums whole weighted matrices, so the vector is transformed once by the blend. All sixteen
    // elements are added in double, which keeps rounding here far below the tolerance of the
    // tests.
    auto add = [&](double w, int b) {
        for (int e = 0; e < 16; ++e)
            m[e] += w * double(poses[b].m_Data[e]);
    };
    if (bones == 1)
        add(1.0, forms.one[v]);
    else if (bones == 2)
    {
        for (int k = 0; k < 2; ++k)
            add(forms.two[v].weight[k], forms.two[v].boneIndex[k]);
    }
    else
    {
        for (int k = 0; k < 4; ++k)
            add(forms.four[v].weight[k], forms.four[v].boneIndex[k]);
    }
    // The matrix is stored by columns: elements 0 to 2 are the x axis and 12 to 14 the
    // translation. Directions pass point = false and leave the translation out.
    for (int r = 0; r < 3; ++r)
        out[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + (point ? m[12 + r] : 0.0);
}

struct Layout
{
    const char* name;
    bool normals;
    bool tangents;
};

class Skinning : public ::testing::Test
{
protected:
    // The record holds bare pointers into the fixture's poses and influences and into the caller's
    // buffers, so all of them must outlive its use. Both offsets are filled in for every layout,
    // even where the stride has no room for them; the skinNormals and skinTangents flags say which
    // channels count.
    SkinMeshInfo Record(int bones, const Layout& layout, int stride, const uint8_t* source, uint8_t* dest)
    {
        SkinMeshInfo info;
        info.bonesPerVertex = bones;
        info.influences = forms.For(bones);
        info.boneCount = kBones;
        info.poses = poses.data();
        info.sourceVertices = source;
        info.destVertices = dest;
        info.sourceStride = info.destStride = stride;
        info.normalOffset = 12;
        info.tangentOffset = 24;
        info.skinNormals = layout.normals;
        info.skinTangents = layout.tangents;
        info.vertexCount = kVertices;
        return info;
    }

    void ExpectReference(int bones, const Layout& layout, const std::vector<uint8_t>& source,
                         const std::vector<uint8_t>& dest, int stride)
    {
        for (int v = 0; v < kVertices; ++v)
        {
            const uint8_t* in = source.data() + size_t(v) * stride;
            const uint8_t* out = dest.data() + size_t(v) * stride;
            // Tangents imply all three channels here. A layout with tangents but no normals would
            // therefore be checked for normals too, which is why the test of that case passes the
            // positions layout instead.
            const int channels = layout.tangents ? 3 : layout.normals ? 2 : 1;
            for (int c = 0; c < channels; ++c)
            {
                const int offset = c == 0 ? 0 : c == 1 ? 12 : 24;
                float inValues[3];
                float outValues[3];
                std::memcpy(inValues, in + offset, 12);
                std::memcpy(outValues, out + offset, 12);
                double expected[3];
                // Only channel 0, the position, is a point that takes the translation.
                Reference(poses, forms, bones, v, inValues, c == 0, expected);
                for (int r = 0; r < 3; ++r)
                {
                    EXPECT_NEAR(expected[r], outValues[r], 1e-5)
                        << layout.name << " bones " << bones << " vertex " << v << " channel " << c;
                }
            }
            if (layout.tangents)
            {
                // The tangent starts at 24, so its w lies at 36. It is compared byte for byte with
                // the source because no matrix may touch it.
                EXPECT_EQ(0, std::memcmp(in + 36, out + 36, 4)) << "tangent w is copied";
            }
        }
    }

    // GoogleTest builds a new fixture object for each test, so a test may change its poses or
    // influences without affecting the next.
    std::vector<Matrix4x4f> poses = MakePoses();
    InfluenceForms forms;
};

// Later tests pick these by index: 0 is positions alone, 1 adds normals, 2 adds tangents.
// Reordering them changes what those tests check.
const Layout kLayouts[] = {{"positions", false, false}, {"+normals", true, false}, {"+tangents", true, true}};

TEST_F(Skinning, GenericAndPackedKernelsMatchTheDoubleReference)
{
    // Three bones are left out because the kernels write nothing for that count; a test of its own
    // covers it.
    for (int bones : {1, 2, 4})
    {
        for (const Layout& layout : kLayouts)
        {
            // Generic: a wide stride whose spare bytes must stay as they were.
            const int wide = 48;
            // The source holds all three channels for every layout, so the layout's flags alone
            // decide what the kernel skins.
            const std::vector<uint8_t> source = MakeVertices(wide, 12, 24);
            std::vector<uint8_t> dest(source.size(), 0xAB);
            SkinMeshInfo generic = Record(bones, layout, wide, source.data(), dest.data());
            EXPECT_FALSE(SkinMeshOptimizedMobile(generic)) << "stride 48 is not a packed layout";
            SkinMesh(generic);
            ExpectReference(bones, layout, source, dest, wide);
            for (int v = 0; v < kVertices; ++v)
            {
                // The tangent ends at 24 + 16 = 40, so bytes 40 to 47 belong to no channel. A
                // value of 0xEE here would mean that the whole source vertex had been copied.
                EXPECT_EQ(0xAB, dest[size_t(v) * wide + 44]) << "bytes outside the channels are not written";
            }

            // Packed: 12, 24 or 40 bytes per vertex.
            const int packed = layout.tangents ? 40 : layout.normals ? 24 : 12;
            // Channels that the layout lacks are left out of the source, since the packed vertex
            // has no room for them.
            const std::vector<uint8_t> packedSource =
                MakeVertices(packed, layout.normals ? 12 : -1, layout.tangents ? 24 : -1);
            std::vector<uint8_t> packedDest(packedSource.size());
            std::vector<uint8_t> genericDest(packedSource.size());
            SkinMeshInfo fast = Record(bones, layout, packed, packedSource.data(), packedDest.data());
            EXPECT_TRUE(SkinMeshOptimizedMobile(fast));
            ExpectReference(bones, layout, packedSource, packedDest, packed);
            // The same packed record goes through the generic kernel into a second buffer. This
            // shows that the generic kernel accepts tight strides as well and lets the two results
            // be compared directly.
            SkinMeshInfo slow = Record(bones, layout, packed, packedSource.data(), genericDest.data());
            SkinMesh(slow);
            // With these strides a vertex is nothing but floats, so the whole buffer can be
            // compared as one array: 7 vertices of 40 bytes make 70 floats, tangent w included.
            for (size_t f = 0; f < packedDest.size() / 4; ++f)
            {
                float a;
                float b;
                std::memcpy(&a, packedDest.data() + f * 4, 4);
                std::memcpy(&b, genericDest.data() + f * 4, 4);
                // A tolerance is used because the two kernels may round differently, for instance
                // by adding in another order.
                EXPECT_NEAR(a, b, 1e-5) << layout.name << " bones " << bones << " float " << f;
            }
        }
    }
}

TEST_F(Skinning, ThreeBonesPerVertexSkinNothing)
{
    const std::vector<uint8_t> source = MakeVertices(40, 12, 24);
    std::vector<uint8_t> dest(source.size(), 0xAB);
    SkinMeshInfo info = Record(3, kLayouts[2], 40, source.data(), dest.data());
    // The influences are valid four-bone data, so the untouched destination below comes from the
    // bone count and not from a missing pointer.
    info.influences = forms.four.data();
    // True means that the call needs no other kernel, not that vertices were written; the loop
    // below shows that none were.
    EXPECT_TRUE(SkinMeshOptimizedMobile(info)) << "counts as done";
    SkinMesh(info);
    for (uint8_t b : dest)
    {
        // ASSERT stops at the first changed byte instead of reporting up to 280 of them.
        ASSERT_EQ(0xAB, b);
    }
}

TEST_F(Skinning, TangentsWithoutNormalsSkinPositionsOnly)
{
    const std::vector<uint8_t> source = MakeVertices(40, 12, 24);
    std::vector<uint8_t> dest(source.size(), 0xAB);
    SkinMeshInfo info = Record(4, Layout{"tangents only", false, true}, 40, source.data(), dest.data());
    // The packed kernels decline this combination, so the full deformation below has to get the
    // positions from another path.
    EXPECT_FALSE(SkinMeshOptimizedMobile(info));
    DeformSkinnedMesh(info);
    // Compared as a positions layout, since ExpectReference would otherwise expect the normals and
    // tangents to be skinned as well.
    ExpectReference(4, kLayouts[0], source, dest, 40);
    for (int v = 0; v < kVertices; ++v)
    {
        for (int b = 12; b < 40; ++b)
        {
            EXPECT_EQ(0xAB, dest[size_t(v) * 40 + b]) << "neither normals nor tangents are written";
        }
    }
}

TEST_F(Skinning, PackedKernelsDeclineOtherStridesAndOffsets)
{
    const std::vector<uint8_t> source = MakeVertices(40, 12, 24);
    std::vector<uint8_t> dest(source.size());
    // Each of the three records departs from a packed layout in one way: first a stride too wide
    // for the channels, then a moved normal, then a destination stride that differs from the
    // source stride.
    SkinMeshInfo info = Record(2, kLayouts[1], 40, source.data(), dest.data());
    EXPECT_FALSE(SkinMeshOptimizedMobile(info)) << "normals only in a 40-byte stream: other channels inside";
    info = Record(2, kLayouts[1], 24, source.data(), dest.data());
    info.normalOffset = 16;
    EXPECT_FALSE(SkinMeshOptimizedMobile(info));
    info = Record(2, kLayouts[0], 12, source.data(), dest.data());
    info.destStride = 24;
    EXPECT_FALSE(SkinMeshOptimizedMobile(info));
}

TEST_F(Skinning, ZeroVerticesTouchNothing)
{
    std::vector<uint8_t> dest(4, 0xAB);
    // The source is null and the destination holds only four bytes, so reading or writing even one
    // vertex would go out of bounds. The count has to be tested before any access.
    SkinMeshInfo info = Record(4, kLayouts[2], 40, nullptr, dest.data());
    info.vertexCount = 0;
    DeformSkinnedMesh(info);
    // An empty mesh in a packed layout still counts as handled.
    EXPECT_TRUE(SkinMeshOptimizedMobile(info));
    SkinMesh(info);
    EXPECT_EQ(0xAB, dest[0]);
}

// One vertex at (1, 0, 0) moved by one frame of one channel, then skinned by one bone.
TEST_F(Skinning, DeformationAppliesBlendShapesBeforeBonesAndCopiesWithoutBones)
{
    BlendShapeData data;
    // One delta of (0, 2, 0) for vertex 0, with no change of normal or tangent. The frame has its
    // full effect at weight 100, so the weight of 50 below moves the vertex by (0, 1, 0).
    data.vertices.push_back({Vector3f(0, 2, 0), Vector3f(0, 0, 0), Vector3f(0, 0, 0), 0});
    data.shapes.push_back({0, 1, false, false});
    data.channels.push_back({"Up", BlendShapeNameHash("Up"), 0, 1});
    data.fullWeights.push_back(100.0F);
    const float source[3] = {1, 0, 0};
    float dest[3] = {};
    Matrix4x4f pose;
    pose.SetTranslate(Vector3f(10, 0, 0));
    // The one-bone form is a plain array of indices, so the address of a single int serves as the
    // influences of one vertex.
    const int bone = 0;
    float weight = 50.0F;

    SkinMeshInfo info;
    info.bonesPerVertex = 1;
    info.influences = &bone;
    info.boneCount = 1;
    info.poses = &pose;
    info.sourceVertices = reinterpret_cast<const uint8_t*>(source);
    info.destVertices = reinterpret_cast<uint8_t*>(dest);
    info.sourceStride = info.destStride = 12;
    info.vertexCount = 1;
    info.activeBlendShapeCount = 1;
    info.blendShapeWeights = &weight;
    info.blendShapeData = &data;
    // The vertex goes from (1, 0, 0) to (1, 1, 0) by the blend shape and to (11, 1, 0) by the
    // bone.
    DeformSkinnedMesh(info);
    EXPECT_EQ(11.0F, dest[0]);
    EXPECT_EQ(1.0F, dest[1]) << "half of the frame's 2, then the translation";
    // The blended vertices must not remain behind as the record's source, because the calls below
    // use the same record again and would blend twice.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(source), info.sourceVertices) << "the record keeps its source";

    // Setting the bone count to zero is enough to turn skinning off; bonesPerVertex, the
    // influences and the pose all stay set. Blending starts again from the source, so y is 1 and
    // not 2.
    info.boneCount = 0;
    DeformSkinnedMesh(info);
    EXPECT_EQ(1.0F, dest[0]);
    EXPECT_EQ(1.0F, dest[1]) << "blend shapes without bones: the blended vertices are copied";

    // The weights and the shape data stay set here too; the active count alone decides whether
    // they are used.
    info.activeBlendShapeCount = 0;
    DeformSkinnedMesh(info);
    EXPECT_EQ(0, std::memcmp(source, dest, sizeof(source))) << "neither: a byte copy";
}

// Strided transforms under a uniform scale of 2: the reference path rescales normals and tangents
// to unit length, the packed kernels give length 2.
struct StridedCase
{
    const char* name;
    bool normal, color, uv0, uv1, tangent, multiStream;
    // The path expected for this set of channels. The test cannot see the path itself and infers
    // it from the length of the transformed normal and tangent.
    bool reference;
};

TEST(TransformStrided, ReferenceOrPackedPathByChannels)
{
    // By these cases the packed path needs a single stream, a normal wherever there is a tangent,
    // and the first UV wherever colour and second UV come together. The second UV without the
    // first is still packed when there is no colour.
    const StridedCase cases[] = {
        {"position and normal", true, false, false, false, false, false, false},
        {"all channels", true, true, true, true, true, false, false},
        {"normal and uv1", true, false, false, true, false, false, false},
        {"several streams", true, false, false, false, false, true, true},
        {"tangent without normal", false, false, false, false, true, false, true},
        {"colour and uv1 without uv0", true, true, false, true, false, false, true},
    };
    // One interleaved vertex in channel order: position, normal, colour, uv0, uv1, tangent.
    struct Vertex
    {
        // The members add up to 12 + 12 + 4 + 8 + 8 + 16 = 60 bytes and all align to four, so the
        // struct has no padding and sizeof gives the stride.
        float position[3] = {1, 2, 3};
        float normal[3] = {0, 1, 0};
        uint8_t color[4] = {1, 2, 3, 4};
        float uv0[2] = {0.25F, 0.5F};
        float uv1[2] = {0.75F, 1.0F};
        float tangent[4] = {1, 0, 0, -1};
    };
    const Vertex vertices[2];
    const size_t stride = sizeof(Vertex);
    Matrix4x4f matrix;
    // The position (1, 2, 3) becomes (2, 4, 3 * 2 + 5 = 11). These values are exact in float, so
    // the checks below can ask for equality.
    matrix.SetScale(Vector3f(2, 2, 2));
    matrix.SetPosition(Vector3f(0, 0, 5));
    for (const StridedCase& c : cases)
    {
        // A missing channel is passed as a default ChannelBytes. A present one points into the
        // first vertex, and the stride leads from there to the second.
        auto channel = [&](bool present, const void* at) {
            return present ? ChannelBytes(static_cast<const uint8_t*>(at), stride) : ChannelBytes();
        };
        const auto* base = &vertices[0];
        // Room for two vertices with all channels, plus four guard bytes that must keep their
        // fill.
        uint8_t out[2 * 60 + 4];
        std::memset(out, 0xCD, sizeof(out));
        TransformVerticesStridedARM(channel(true, base->position), channel(c.normal, base->normal),
                                    channel(c.color, base->color), channel(c.uv0, base->uv0), channel(c.uv1, base->uv1),
                                    channel(c.tangent, base->tangent), out, matrix, 2, c.multiStream);
        // The output is tightly packed: a missing channel takes no space and those after it move
        // up. Position and normal alone give 24 bytes, all channels 60.
        const size_t vertexBytes =
            12 + (c.normal ? 12 : 0) + (c.color ? 4 : 0) + (c.uv0 ? 8 : 0) + (c.uv1 ? 8 : 0) + (c.tangent ? 16 : 0);
        const float expectedLength = c.reference ? 1.0F : 2.0F;
        for (int v = 0; v < 2; ++v)
        {
            const uint8_t* at = out + v * vertexBytes;
            float p[3];
            std::memcpy(p, at, 12);
            EXPECT_EQ(2.0F, p[0]) << c.name;
            EXPECT_EQ(4.0F, p[1]) << c.name;
            EXPECT_EQ(11.0F, p[2]) << c.name;
            size_t offset = 12;
            if (c.normal)
            {
                float n[3];
                std::memcpy(n, at + offset, 12);
                EXPECT_EQ(expectedLength, n[1]) << c.name;
                offset += 12;
            }
            if (c.color)
            {
                EXPECT_EQ(0, std::memcmp(at + offset, base->color, 4)) << c.name;
                offset += 4;
            }
            if (c.uv0)
            {
                EXPECT_EQ(0, std::memcmp(at + offset, base->uv0, 8)) << c.name;
                offset += 8;
            }
            if (c.uv1)
            {
                EXPECT_EQ(0, std::memcmp(at + offset, base->uv1, 8)) << c.name;
                offset += 8;
            }
            if (c.tangent)
            {
                float t[4];
                std::memcpy(t, at + offset, 16);
                EXPECT_EQ(expectedLength, t[0]) << c.name;
                // w is carried over unchanged on both paths; scaled by the matrix it would be -2.
                EXPECT_EQ(-1.0F, t[3]) << c.name;
            }
        }
        // The first byte after the second vertex. With all channels that is byte 120, the first of
        // the guard bytes.
        EXPECT_EQ(0xCD, out[2 * vertexBytes]) << c.name << ": nothing written past the last vertex";
    }
}

TEST(TransformStrided, SpriteVerticesByNormalAndTangent)
{
    const SpriteVertex vertex{Vector3f(1, 1, 0), Vector2f(0.5F, 0.25F)};
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(1, 0, 0));
    const ColorRGBA32 color(10, 20, 30, 40);
    struct
    {
        // Position, colour and UV take 12 + 4 + 8 = 24 bytes. A normal adds 12 and a tangent 16,
        // but a tangent asked for without a normal is ignored, so that case stays at 24.
        bool normal, tangent;
        size_t bytes;
    } cases[] = {{false, false, 24}, {true, false, 36}, {false, true, 24}, {true, true, 52}};
    for (const auto& c : cases)
    {
        uint8_t out[64];
        std::memset(out, 0xCD, sizeof(out));
        TransformSpriteVerticesNEON(out, matrix, sizeof(SpriteVertex), &vertex, color, c.normal, c.tangent);
        EXPECT_EQ(0xCD, out[c.bytes]) << c.bytes;
        float p[3];
        std::memcpy(p, out, 12);
        EXPECT_EQ(2.0F, p[0]);
        // The normal is written between position and colour, which moves the colour from 12 to 24.
        const size_t colorAt = c.normal ? 24 : 12;
        EXPECT_EQ(0, std::memcmp(out + colorAt, &color.m_Packed, 4));
        if (c.normal)
        {
            float n[3];
            std::memcpy(n, out + 12, 12);
            // SpriteVertex has no normal or tangent of its own, so the values checked here and
            // below are constants that the transform supplies: a normal towards -z and a tangent
            // along +x with w = -1.
            EXPECT_EQ(-1.0F, n[2]);
        }
        if (c.normal && c.tangent)
        {
            float t[4];
            // The tangent comes last: 24 for position and normal, 4 for the colour and 8 for the
            // UV put it at 36.
            std::memcpy(t, out + 36, 16);
            EXPECT_EQ(1.0F, t[0]);
            EXPECT_EQ(-1.0F, t[3]);
        }
    }
}
} // namespace
