// Skinning by transform feedback on the OpenGL ES 3.0 device on Mesa: the three ways bone
// matrices reach the program, the source layout, the generated program texts, the failures that
// leave a renderer unskinned, and skinned results against the weighted bone transform on the CPU.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Filters/Mesh/MeshSkinning.h" // BoneInfluence
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/GfxDevice/opengles30/DataBufferGLES30.h"
#include "Runtime/GfxDevice/opengles30/TransformFeedbackSkinningGLES30.h"
#include "Runtime/GfxDevice/opengles30/VBOGLES30.h"
#include "tests/Runtime/GfxDevice/opengles/GLES30DeviceWorld.h"
#include "tests/Support/LogCapture.h"

namespace
{
// Masks carry one bit per shader channel, the same form that channelMask and
// MakeTransformFeedbackVertexShader take. SkinnedMesh lays out vertices for these two masks only.
const unsigned kPositionBits = 1u << kShaderChannelVertex;
const unsigned kPositionNormalBits = kPositionBits | (1u << kShaderChannelNormal);

// Capabilities that make the method the choice for small bone counts.
void ForceMethod(int kind)
{
    GraphicsCaps::GLES& gles = gGraphicsCaps.gles;
    // The uniform array needs no forcing, because the small palettes used here fit the limits
    // already in place. For the other two, zero uniform components leave no room for any bone, and
    // the uniform-buffer flag then decides between buffer and texture. The change stays in
    // gGraphicsCaps, so a caller that goes on to another method has to put the old values back
    // first.
    if (kind == TFMethod::kUniformArray)
        return;
    gles.maxVertexUniformComponents = 0;
    gles.allowUniformBufferBones = kind == TFMethod::kUniformBuffer;
}

// Bone b: a rotation about an axis of its own, a scale and a translation.
Matrix4x4f BonePose(int b)
{
    // Elements not written below keep what the default constructor gives them.
    Matrix4x4f m;
    const float angle = 0.4F + 0.7F * float(b);
    const float c = std::cos(angle), s = std::sin(angle);
    // The scale is the same on all three axes, so the matrix that moves positions also turns
    // normals the right way and only their length needs correcting. It differs per bone, so a
    // wrong bone index or weight shows in the result. Bone 0 has scale 1 and translation (-1, 0,
    // -0.75).
    const float scale = 1.0F + 0.25F * float(b);
    // Column-major: element (row, column) at column * 4 + row.
    m.m_Data[0] = c * scale;
    m.m_Data[1] = s * scale;
    m.m_Data[4] = -s * scale;
    m.m_Data[5] = c * scale;
    m.m_Data[10] = scale;
    m.m_Data[12] = 0.5F * float(b) - 1.0F;
    m.m_Data[13] = 0.25F * float(b);
    m.m_Data[14] = -0.75F + 0.1F * float(b);
    if (b % 2 == 1)
    {
        // Rotate about x instead: rows 1 and 2 mix.
        m = Matrix4x4f();
        // The matrix was made anew just above because the rotation about z had filled elements 1
        // and 4, which this form does not overwrite. Bone 1, for example, has angle 1.1, scale
        // 1.25 and translation (0.3, -0.2, 0.6).
        m.m_Data[0] = scale;
        m.m_Data[5] = c * scale;
        m.m_Data[6] = s * scale;
        m.m_Data[9] = -s * scale;
        m.m_Data[10] = c * scale;
        m.m_Data[12] = 0.3F * float(b);
        m.m_Data[13] = -0.2F * float(b);
        m.m_Data[14] = 0.6F;
    }
    return m;
}

// Pass w as 1 for a position, which takes the translation, and 0 for a direction, which does not.
// The bottom row of the matrix is ignored. The arrays in and out must not overlap, since out[0] is
// written before in[0] is read for the next row.
void TransformByMatrix(const Matrix4x4f& m, const float in[3], float w, float out[3])
{
    for (int r = 0; r < 3; ++r)
        out[r] = m.m_Data[r] * in[0] + m.m_Data[4 + r] * in[1] + m.m_Data[8 + r] * in[2] + m.m_Data[12 + r] * w;
}

// A skinned mesh of positions and normals (stride 24), its influences in the record form of the
// bones per vertex, and the device buffer transform feedback writes into.
struct SkinnedMesh
{
    int vertexCount;
    // Must be 1, 2 or 4: Influences() and Blend() treat other values as the four-bone form, whose
    // weights add up to 1 only over all four.
    unsigned bonesPerVertex;
    unsigned channels;
    std::vector<float> vertices;
    // All three record forms are filled for each vertex whatever bonesPerVertex says. That number
    // only selects which one Influences() hands out and Blend() reads, so the device and the CPU
    // check work from the same data.
    std::vector<BoneInfluence> influences4;
    std::vector<BoneInfluence2> influences2;
    std::vector<int> influences1;

    SkinnedMesh(int count, unsigned bones, unsigned channelBits, int boneCount)
        : vertexCount(count), bonesPerVertex(bones), channels(channelBits)
    {
        // Stride() reads channels, which the initialiser list has already set. The result is 3
        // floats for positions alone and 6 with normals.
        const int floats = Stride() / 4;
        vertices.resize(size_t(count) * size_t(floats));
        for (int v = 0; v < count; ++v)
        {
            float* vertex = &vertices[size_t(v) * size_t(floats)];
            vertex[0] = std::sin(0.37F * float(v));
            vertex[1] = std::cos(0.23F * float(v)) * 0.8F;
            vertex[2] = 0.01F * float(v) - 0.5F;
            if (floats == 6)
            {
                // The squared length is cos² + sin² + 0.09 = 1.09 for every vertex, so the
                // division below never meets zero.
                const float n[3] = {std::cos(0.11F * float(v)), 0.3F, std::sin(0.11F * float(v))};
                const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
                for (int i = 0; i < 3; ++i)
                    vertex[3 + i] = n[i] / length;
            }
            BoneInfluence influence;
            float sum = 0.0F;
            for (int i = 0; i < 4; ++i)
            {
                // Raw weights run from 1 to 5, so none is zero, and they are divided by their sum
                // below. Vertex 1 gets 3, 1, 4, 2 with sum 10, which become 0.3, 0.1, 0.4, 0.2.
                influence.weight[i] = 1.0F + float((v * 7 + i * 3) % 5);
                // Stepping by 3 gives four different bones when boneCount is 4 or 5: vertex 1 of a
                // four-bone mesh uses bones 1, 0, 3, 2. With three bones all four entries name the
                // same bone.
                influence.boneIndex[i] = (v + i * 3) % boneCount;
                sum += influence.weight[i];
            }
            for (float& weight : influence.weight)
                weight /= sum;
            influences4.push_back(influence);
            // The first two of four weights do not add up to 1 by themselves, so the two-bone
            // record divides them again. Vertex 1 goes from 0.3 and 0.1 to 0.75 and 0.25.
            const float sum2 = influence.weight[0] + influence.weight[1];
            influences2.push_back({{influence.weight[0] / sum2, influence.weight[1] / sum2},
                                   {influence.boneIndex[0], influence.boneIndex[1]}});
            // The one-bone record is a bare index, its weight being an implied 1.
            influences1.push_back(influence.boneIndex[0]);
        }
    }
    // Only the normal bit is looked at, so a mask with further channels would get a stride that
    // leaves them out.
    int Stride() const { return (channels & (1u << kShaderChannelNormal)) != 0 ? 24 : 12; }
    // The returned type is nominal: for one or two bones the pointer really leads to ints or
    // BoneInfluence2 records. The reader has to be told the same bonesPerVertex, as Prepare()
    // does, or it will step through memory at the wrong size. The memory belongs to the mesh and
    // is valid only while the mesh lives.
    const BoneInfluence* Influences() const
    {
        if (bonesPerVertex == 1)
            return reinterpret_cast<const BoneInfluence*>(influences1.data());
        if (bonesPerVertex == 2)
            return reinterpret_cast<const BoneInfluence*>(influences2.data());
        return influences4.data();
    }
    // The blended matrix of vertex v.
    Matrix4x4f Blend(int v, const std::vector<Matrix4x4f>& poses) const
    {
        if (bonesPerVertex == 1)
            return poses[size_t(influences1[size_t(v)])];
        // Cleared first, because the sum below must start from zero and not from the constructor's
        // values.
        Matrix4x4f blended;
        for (float& element : blended.m_Data)
            element = 0.0F;
        // Blending the matrices and then transforming once equals blending the transformed
        // positions, as the transform is linear. Vertex 1 with two bones and a palette of four
        // gives 0.75 * poses[1] + 0.25 * poses[0].
        for (unsigned i = 0; i < bonesPerVertex; ++i)
        {
            const float weight =
                bonesPerVertex == 2 ? influences2[size_t(v)].weight[i] : influences4[size_t(v)].weight[i];
            const int bone =
                bonesPerVertex == 2 ? influences2[size_t(v)].boneIndex[i] : influences4[size_t(v)].boneIndex[i];
            for (int e = 0; e < 16; ++e)
                blended.m_Data[e] += weight * poses[size_t(bone)].m_Data[e];
        }
        return blended;
    }
};

// Keeps every skinning record and destination buffer that Prepare() makes, so a test can leave
// early through a failed ASSERT and they are still released in TearDown().
class GLES30Skinning : public GLES30DeviceWorld
{
protected:
    void TearDown() override
    {
        // Records go first, since each points at a destination buffer deleted in the next loop.
        // Both loops need the device, so the base class is torn down last.
        for (GPUSkinningInfo* info : m_Infos)
            m_Device->DeleteGPUSkinningInfo(info);
        for (VBO* vbo : m_Buffers)
            m_Device->DeleteVBO(vbo);
        GLES30DeviceWorld::TearDown();
    }

    // The record the skinned renderer would fill, its source uploaded, drawing into a new device
    // buffer of the mesh's layout.
    TransformFeedbackSkinningInfo& Prepare(const SkinnedMesh& mesh)
    {
        GPUSkinningInfo* made = m_Device->CreateGPUSkinningInfo();
        EXPECT_NE(nullptr, made);
        m_Infos.push_back(made);
        auto& info = *static_cast<TransformFeedbackSkinningInfo*>(made);
        VBO* vbo = m_Device->CreateVBO();
        m_Buffers.push_back(vbo);
        VertexBufferData data;
        // Both channels are interleaved in stream 0, with the normal starting 12 bytes in, after
        // the three position floats. ReadFeedback() relies on this when it maps stream 0 alone.
        data.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
        if (mesh.Stride() == 24)
            data.channels[kShaderChannelNormal] = ChannelInfo{0, 12, kChannelFormatFloat, 3};
        data.streams[0].channelMask = mesh.channels;
        data.streams[0].stride = uint8_t(mesh.Stride());
        // The destination starts as zeros, so vertices that were never skinned cannot pass for a
        // result. The bytes sit in a member so that the pointer given to the buffer outlives this
        // function; the next Prepare() call fills the vector anew.
        m_Zeros.assign(size_t(mesh.vertexCount) * size_t(mesh.Stride()), 0);
        data.buffer = m_Zeros.data();
        data.bufferSize = uint32_t(m_Zeros.size());
        data.vertexCount = uint32_t(mesh.vertexCount);
        vbo->UpdateVertexData(data);

        // The layout goes into the record before the source upload, because UpdateSkinSourceData
        // is given bare pointers and no counts or sizes.
        info.SetVertexCount(unsigned(mesh.vertexCount));
        info.SetChannelMap(mesh.channels);
        info.SetStride(mesh.Stride());
        info.SetDestVBO(vbo);
        info.SetBonesPerVertex(mesh.bonesPerVertex);
        m_Device->UpdateSkinSourceData(&info, mesh.vertices.data(), mesh.Influences(), false);
        return info;
    }

    // The floats transform feedback last wrote into the info's destination.
    static std::vector<float> ReadFeedback(const TransformFeedbackSkinningInfo& info, size_t floats)
    {
        const GLES3VBO& vbo = *static_cast<const GLES3VBO*>(info.GetDestVBO());
        std::vector<float> out(floats);
        // The copy-read target is used so that the mapping does not disturb the vertex array or
        // transform feedback bindings.
        gGL.BindBuffer(GL_COPY_READ_BUFFER, vbo.GetStreamBuffer(0)->GetBuffer());
        // Without the unsynchronized flag the map waits for pending GPU writes, so feedback issued
        // just before is complete when it is read.
        const void* mapped = gGL.MapBufferRange(GL_COPY_READ_BUFFER, 0, GLsizeiptr(floats * 4), GL_MAP_READ_BIT);
        // An EXPECT is used because gtest's ASSERT macros need a function returning void. If
        // mapping fails, the caller gets zeros along with the recorded failure.
        EXPECT_NE(nullptr, mapped);
        if (mapped != nullptr)
            memcpy(out.data(), mapped, floats * 4);
        gGL.UnmapBuffer(GL_COPY_READ_BUFFER);
        gGL.BindBuffer(GL_COPY_READ_BUFFER, 0);
        return out;
    }

    // Positions within 1e-4 of the weighted bone transform on the CPU, normals of its normalised
    // form (the mesh has normals).
    static void ExpectSkinned(const SkinnedMesh& mesh, const TransformFeedbackSkinningInfo& info,
                              const std::vector<Matrix4x4f>& poses)
    {
        // Six floats a vertex are assumed here and in all the indexing below, so a mesh of
        // positions alone would be read out of bounds.
        const std::vector<float> skinned = ReadFeedback(info, size_t(mesh.vertexCount) * 6);
        for (int v = 0; v < mesh.vertexCount; ++v)
        {
            const Matrix4x4f blended = mesh.Blend(v, poses);
            float position[3], normal[3];
            TransformByMatrix(blended, &mesh.vertices[size_t(v) * 6], 1.0F, position);
            TransformByMatrix(blended, &mesh.vertices[size_t(v) * 6 + 3], 0.0F, normal);
            // The bones' scales and the blending both change the length of the normal, so it is
            // brought back to unit length after the blend, not per bone.
            const float length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
            for (int i = 0; i < 3; ++i)
            {
                EXPECT_NEAR(position[i], skinned[size_t(v) * 6 + size_t(i)], 1e-4F) << "vertex " << v;
                EXPECT_NEAR(normal[i] / length, skinned[size_t(v) * 6 + 3 + size_t(i)], 1e-4F) << "vertex " << v;
            }
        }
    }

    std::vector<GPUSkinningInfo*> m_Infos;
    std::vector<VBO*> m_Buffers;
    std::vector<uint8_t> m_Zeros;
};

TEST_F(GLES30Skinning, TheGeneratedTextsFollowChannelsBonesAndMethod)
{
    // Pins the exact length of the fixed fragment shader, so even a changed line break shows up.
    EXPECT_EQ(111u, strlen(kTransformFeedbackFragmentShader));
    struct Case
    {
        const char* name;
        unsigned channels, bones;
        int kind;
        // Texts that must occur somewhere in the generated source, and texts that must not.
        // Together they show that unused inputs and outputs are left out, not merely that the
        // needed ones are there.
        std::vector<const char*> present, absent;
    };
    const Case cases[] = {
        {"position only, 1 bone, uniform array",
         kPositionBits,
         1,
         TFMethod::kUniformArray,
         {"in int in_boneIndices;\n", "GET_MATRIX(in_boneIndices);", "uniform vec4 bones[max_bone_count*3];"},
         {"in_boneWeights", "out_normal", "in_normal", "out_tangent"}},
        {"normals, 2 bones, uniform buffer",
         kPositionNormalBits,
         2,
         TFMethod::kUniformBuffer,
         {"in ivec2 in_boneIndices;\nin vec2  in_boneWeights;\n", "out vec3 out_normal;\n", "Matrices.bones[",
          "\tif(in_boneWeights[1] > 0.0)\n"},
         {"in_boneWeights[2]", "out_tangent"}},
        {"tangents, 4 bones, texture",
         kPositionNormalBits | (1u << kShaderChannelTangent),
         4,
         TFMethod::kTexture,
         {"in vec4 in_tangent;\n", "uniform highp sampler2D bones;\n",
          "GET_MATRIX(in_boneIndices.w) * in_boneWeights[3] ;\n ", "in_tangent.w);\n"},
         {"uniform vec4 bones"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string source = MakeTransformFeedbackVertexShader(c.channels, c.bones, c.kind, 16);
        // Finding the text at position 0 means the source starts with it, which matters because
        // GLSL ES requires the version directive on the first line.
        EXPECT_EQ(0u, source.find("#version 300 es\n\nconst int max_bone_count = 16;\n"));
        for (const char* text : c.present)
            EXPECT_NE(std::string::npos, source.find(text)) << text;
        for (const char* text : c.absent)
            EXPECT_EQ(std::string::npos, source.find(text)) << text;
    }
    // The key packs its parts into separate bit ranges: channels from bit 0, bones per vertex from
    // bit 16, the method from bit 19 and the bone count from bit 25. The sum here is 1343291395.
    // Bone counts of 128 and more pass bit 31, hence the 64-bit constants.
    EXPECT_EQ(3u + (1ull << 16) + (2ull << 19) + (40ull << 25),
              TransformFeedbackShaderKey(3, 1, TFMethod::kTexture, 40));
}

TEST_F(GLES30Skinning, TheBoneCountPicksTheUploadMethod)
{
    // Each row gives one set of limits and the method expected for it. The counts 336 and 344 are
    // the neighbouring multiples of eight on either side of the 338 that fit the array. A bone
    // takes three vec4 rows, 48 bytes, so 344 bones need 16512 bytes and miss a 16384-byte block.
    struct Case
    {
        const char* name;
        int vertexUniformComponents;
        bool uniformBuffersAllowed;
        int uniformBlockSize;
        int bones;
        int kind;
    };
    // (4,096 / 4 - 10) / 3 = 338 bones fit the uniform array.
    const Case cases[] = {
        {"336 bones in the uniform array", 4096, true, 65536, 336, TFMethod::kUniformArray},
        {"344 bones in a uniform buffer", 4096, true, 65536, 344, TFMethod::kUniformBuffer},
        {"344 bones without uniform-buffer palettes", 4096, false, 65536, 344, TFMethod::kTexture},
        {"344 bones beyond a 16 KB block (341 fit)", 4096, true, 16384, 344, TFMethod::kTexture},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gGraphicsCaps.gles.maxVertexUniformComponents = c.vertexUniformComponents;
        gGraphicsCaps.gles.allowUniformBufferBones = c.uniformBuffersAllowed;
        gGraphicsCaps.gles.maxUniformBlockSize = c.uniformBlockSize;
        EXPECT_EQ(c.kind, TFMethod::ChooseKind(c.bones));
    }
}

// Captures what the uniform-array method sends.
std::vector<float> s_SentBones;
void GL_APIENTRY CaptureUniform4fv(GLint location, GLsizei count, const GLfloat* value)
{
    // Each call replaces the last capture, so the size checked later is that of a single upload.
    // The call is then passed on to the driver, so skinning goes ahead as usual.
    s_SentBones.assign(value, value + size_t(count) * 4);
    GetDriverGLFunctions().Uniform4fv(location, count, value);
}

TEST_F(GLES30Skinning, FiveBonesUploadEightRowsOfWhichFiveAreWritten)
{
    // The bone count is rounded up to a multiple of eight, so five poses make a palette of eight.
    // At three vec4 rows a bone that is 8 * 12 = 96 floats, of which the first 5 * 12 = 60 carry
    // poses.
    SkinnedMesh mesh(16, 4, kPositionBits, 5);
    TransformFeedbackSkinningInfo& info = Prepare(mesh);
    std::vector<Matrix4x4f> poses;
    for (int b = 0; b < 5; ++b)
        poses.push_back(BonePose(b));
    m_Device->UpdateSkinBonePoses(&info, 5, poses.data());
    EXPECT_EQ(8, info.GetBoneCount());
    ASSERT_EQ(TFMethod::kUniformArray, info.GetMethod()->GetKind());

    s_SentBones.clear();
    // The array is sent while skinning, not when the poses are set, so hooking the call here is
    // early enough. The driver's function is put back before the next ASSERT, which could
    // otherwise leave the hook in place.
    gGL.Uniform4fv = &CaptureUniform4fv;
    m_Device->SkinOnGPU(&info, true);
    gGL.Uniform4fv = GetDriverGLFunctions().Uniform4fv;
    ASSERT_EQ(96u, s_SentBones.size());
    // Poses are stored by column but sent by row, without the fourth row. The z translation of
    // bone 1, element 14 of its matrix, is expected at float 1 * 12 + 2 * 4 + 3 = 23.
    for (int b = 0; b < 5; ++b)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(poses[size_t(b)].m_Data[c * 4 + r], s_SentBones[size_t(b * 12 + r * 4 + c)]);
    // The three padding bones must be sent as zeros and not as leftover memory.
    for (size_t i = 60; i < 96; ++i)
        EXPECT_EQ(0.0F, s_SentBones[i]);
}

TEST_F(GLES30Skinning, OnlyTheChannelsOfTheMeshAreFedBack)
{
    struct Case
    {
        const char* name;
        unsigned channels, bones;
        // Counted in 4-byte words: the mesh floats plus the bone record. That record is 8 words
        // for four bones (weights and indices), 4 for two and 1 for a single index, so position
        // and normal with four bones make 14 words, or 56 bytes.
        unsigned vertexWords;
        int varyings;
        bool hasWeights;
    };
    const Case cases[] = {
        {"position only: 12 bytes a vertex", kPositionBits, 4, 3 + 8, 1, true},
        {"position and normal", kPositionNormalBits, 4, 6 + 8, 2, true},
        {"one bone: an index, no weights", kPositionBits, 1, 3 + 1, 1, false},
        {"two bones", kPositionBits, 2, 3 + 4, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SkinnedMesh mesh(8, c.bones, c.channels, 3);
        TransformFeedbackSkinningInfo& info = Prepare(mesh);
        const Matrix4x4f pose = BonePose(0);
        const Matrix4x4f poses[3] = {pose, pose, pose};
        m_Device->UpdateSkinBonePoses(&info, 3, poses);
        EXPECT_EQ(c.vertexWords, info.GetVertexSize());
        // Setting the poses is enough to build the program; no skinning call is needed before it
        // can be queried.
        const GLuint program = info.GetProgram();
        ASSERT_NE(0u, program);
        GLint varyings = 0;
        gGL.GetProgramiv(program, GL_TRANSFORM_FEEDBACK_VARYINGS, &varyings);
        EXPECT_EQ(c.varyings, varyings);
        GLsizei length = 0, size = 0;
        GLenum type = 0;
        char name[32] = {};
        gGL.GetTransformFeedbackVarying(program, 0, sizeof(name), &length, &size, &type, name);
        EXPECT_STREQ("out_pos", name);
        EXPECT_EQ(GLenum(GL_FLOAT_VEC3), type) << "12 bytes a vertex";
        // GL reports location -1 for an attribute the program does not have, which is what the
        // one-bone form expects.
        EXPECT_EQ(c.hasWeights, gGL.GetAttribLocation(program, "in_boneWeights") >= 0);

        // The source buffer holds the mesh vertex, then the bone words of the record form.
        std::vector<uint32_t> source(size_t(c.vertexWords));
        gGL.BindBuffer(GL_COPY_READ_BUFFER, info.GetSourceBuffer());
        // Vertex 1 is read rather than vertex 0, so a wrong stride in the source buffer is caught
        // as well. With 11 words a vertex it starts at byte 44.
        const void* mapped = gGL.MapBufferRange(GL_COPY_READ_BUFFER, GLintptr(c.vertexWords * 4),
                                                GLsizeiptr(c.vertexWords * 4), GL_MAP_READ_BIT);
        ASSERT_NE(nullptr, mapped);
        memcpy(source.data(), mapped, source.size() * 4);
        gGL.UnmapBuffer(GL_COPY_READ_BUFFER);
        gGL.BindBuffer(GL_COPY_READ_BUFFER, 0);
        const unsigned meshWords = unsigned(mesh.Stride() / 4);
        // The comparison is bit for bit, since the upload should only rearrange the data and never
        // recompute it.
        EXPECT_EQ(0, memcmp(source.data(), &mesh.vertices[meshWords], meshWords * 4));
        if (c.bones == 1)
            EXPECT_EQ(uint32_t(mesh.influences1[1]), source[meshWords]);
        else if (c.bones == 2)
            EXPECT_EQ(0, memcmp(&source[meshWords], &mesh.influences2[1], sizeof(BoneInfluence2)));
        else
            EXPECT_EQ(0, memcmp(&source[meshWords], &mesh.influences4[1], sizeof(BoneInfluence)));
    }
}

TEST_F(GLES30Skinning, BoneTexturesAreAllocatedOnFirstUseAndWhenTheirHeightChanges)
{
    ForceMethod(TFMethod::kTexture);
    SkinnedMesh mesh(8, 4, kPositionBits, 5);
    TransformFeedbackSkinningInfo& info = Prepare(mesh);
    // One array serves every step, so it must hold at least as many poses as the largest step asks
    // for, which is 12.
    std::vector<Matrix4x4f> poses(20, BonePose(1));
    struct Step
    {
        int bones;
        // Expected glTexImage2D and glTexSubImage2D calls within the one step: new storage against
        // new contents for storage that already fits.
        uint64_t allocations, updates;
        const char* why;
    };
    // The three textures are used in turn.
    const Step steps[] = {
        {5, 1, 0, "texture 0 first used"},
        {5, 1, 0, "texture 1 first used"},
        {5, 1, 0, "texture 2 first used"},
        {5, 0, 1, "texture 0 again, 8 rows"},
        {12, 1, 0, "texture 1 grows to 16 rows"},
        {12, 1, 0, "texture 2 grows"},
        {12, 1, 0, "texture 0 grows"},
        {12, 0, 1, "texture 1 again, 16 rows"},
        {3, 1, 0, "texture 2 shrinks to 8 rows: made again, as the program reads rows by fraction"},
    };
    SetGLCallCounting(true);
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.why);
        // Counts start afresh in each step, but the turn of the three textures and their heights
        // carry over. Adding or removing a step therefore shifts which texture every later step
        // uses.
        ResetGLCallCounts();
        m_Device->UpdateSkinBonePoses(&info, step.bones, poses.data());
        m_Device->SkinOnGPU(&info, true);
        ASSERT_EQ(TFMethod::kTexture, info.GetMethod()->GetKind());
        EXPECT_EQ(step.allocations, GetGLCallCount(kGL_TexImage2D));
        EXPECT_EQ(step.updates, GetGLCallCount(kGL_TexSubImage2D));
    }
}

// Replaces the compile or link status the driver reports, to make each step fail.
GLenum s_FailingShaderType = 0;
bool s_FailLink = false;
// The driver answers first and only a compile status for the chosen shader type is overwritten, so
// logs and other queries stay genuine. The type is asked of the driver directly, because going
// through gGL would call this function again. A chosen type of 0 matches no shader.
void GL_APIENTRY FailingGetShaderiv(GLuint shader, GLenum name, GLint* value)
{
    GetDriverGLFunctions().GetShaderiv(shader, name, value);
    GLint type = 0;
    GetDriverGLFunctions().GetShaderiv(shader, GL_SHADER_TYPE, &type);
    if (name == GL_COMPILE_STATUS && GLenum(type) == s_FailingShaderType)
        *value = GL_FALSE;
}
// Works the same way for linking: the program really links, and only the reported status is
// changed.
void GL_APIENTRY FailingGetProgramiv(GLuint program, GLenum name, GLint* value)
{
    GetDriverGLFunctions().GetProgramiv(program, name, value);
    if (name == GL_LINK_STATUS && s_FailLink)
        *value = GL_FALSE;
}

TEST_F(GLES30Skinning, AProgramThatCannotBeMadeLeavesTheRendererUnskinned)
{
    struct Case
    {
        const char* name;
        GLenum failingShader;
        bool failLink;
        const char* message;
    };
    const Case cases[] = {
        {"fragment shader", GL_FRAGMENT_SHADER, false,
         "ERROR: Unable to compile Transform Feedback fragment shader!\n Error log:\n"},
        {"vertex shader", GL_VERTEX_SHADER, false,
         "ERROR: Unable to compile Transform Feedback vertex shader!\n Error log:\n"},
        {"link", 0, true, "ERROR: Unable to link Transform Feedback shader! Error: \n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts without cached programs or the shared fragment shader.
        TransformFeedbackSkinningInfo::CleanupTransformFeedbackShaders();
        // Failure choices are set before the hooks go in, and both are set in every case so that
        // none carries over from the previous one.
        s_FailingShaderType = c.failingShader;
        s_FailLink = c.failLink;
        gGL.GetShaderiv = &FailingGetShaderiv;
        gGL.GetProgramiv = &FailingGetProgramiv;
        SkinnedMesh mesh(8, 4, kPositionBits, 3);
        TransformFeedbackSkinningInfo& info = Prepare(mesh);
        // The poses' values do not matter, as no vertex gets as far as being skinned.
        const Matrix4x4f poses[3];
        {
            LogCapture log;
            m_Device->UpdateSkinBonePoses(&info, 3, poses);
            // Exactly one message is expected, so a failure reported twice is an error too.
            EXPECT_EQ(1, LogCapture::Count(c.message)) << LogCapture::All();
        }
        // The real queries come back before the checks, yet the record must still hold program 0:
        // the failure is remembered in the record and not asked of the driver again.
        gGL.GetShaderiv = GetDriverGLFunctions().GetShaderiv;
        gGL.GetProgramiv = GetDriverGLFunctions().GetProgramiv;
        EXPECT_EQ(0u, info.GetProgram());
        SetGLCallCounting(true);
        ResetGLCallCounts();
        // With no program the call has to drop the record, neither queueing it for later nor
        // starting transform feedback.
        m_Device->SkinOnGPU(&info, true);
        EXPECT_EQ(0u, TransformFeedbackSkinningInfo::GetQueuedCount());
        EXPECT_EQ(0u, GetGLCallCount(kGL_BeginTransformFeedback)) << "nothing is skinned";
        SetGLCallCounting(false);
    }
    // Clears what the last case left in the shared cache, so later tests build their programs with
    // the real status queries.
    TransformFeedbackSkinningInfo::CleanupTransformFeedbackShaders();
}

TEST_F(GLES30Skinning, SkinnedVerticesMatchTheWeightedBoneTransform)
{
    struct Case
    {
        const char* name;
        int kind;
        unsigned bones;
    };
    const Case cases[] = {
        {"4 bones, uniform array", TFMethod::kUniformArray, 4},
        {"4 bones, uniform buffer", TFMethod::kUniformBuffer, 4},
        {"4 bones, texture", TFMethod::kTexture, 4},
        {"1 bone, texture", TFMethod::kTexture, 1},
        {"2 bones, uniform buffer", TFMethod::kUniformBuffer, 2},
    };
    // Four bones with the index step of 3 make every four-bone vertex use the whole palette.
    const int boneCount = 4;
    const int vertexCount = 100;
    std::vector<Matrix4x4f> poses;
    for (int b = 0; b < boneCount; ++b)
        poses.push_back(BonePose(b));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // ForceMethod() overwrites shared limits, and a uniform-array case relies on finding them
        // unchanged, so each case puts them back at its end.
        const GraphicsCaps::GLES saved = gGraphicsCaps.gles;
        ForceMethod(c.kind);
        SkinnedMesh mesh(vertexCount, c.bones, kPositionNormalBits, boneCount);
        TransformFeedbackSkinningInfo& info = Prepare(mesh);
        m_Device->UpdateSkinBonePoses(&info, boneCount, poses.data());
        // Checked before the results, since a silent fall back to another method would give the
        // same vertices and hide that the wanted one was never run.
        ASSERT_EQ(c.kind, info.GetMethod()->GetKind());
        m_Device->SkinOnGPU(&info, true);
        ExpectSkinned(mesh, info, poses);
        gGraphicsCaps.gles = saved;
    }
}

TEST_F(GLES30Skinning, AfterALostContextRecordsForgetTheirObjectsAndSkinOnceSentAgain)
{
    const GraphicsCaps::GLES saved = gGraphicsCaps.gles;
    ForceMethod(TFMethod::kTexture);
    SkinnedMesh mesh(20, 4, kPositionNormalBits, 4);
    TransformFeedbackSkinningInfo& info = Prepare(mesh);
    std::vector<Matrix4x4f> poses;
    for (int b = 0; b < 4; ++b)
        poses.push_back(BonePose(b));
    m_Device->UpdateSkinBonePoses(&info, 4, poses.data());
    // This first skinning creates the buffers, texture and program whose names the record must
    // forget after the loss.
    m_Device->SkinOnGPU(&info, true);

    ASSERT_TRUE(m_Shell->LoseContext());
    ASSERT_TRUE(m_Device->HandleInvalidState()); // reloads the device's resources
    // Set again after the reload, with the same values ForceMethod() uses for textures, so the
    // method stays the same whatever limits the reload has put in place.
    gGraphicsCaps.gles.maxVertexUniformComponents = 0;
    gGraphicsCaps.gles.allowUniformBufferBones = false;
    SetGLCallCounting(true);
    ResetGLCallCounts();
    // Poses alone: the source vertices died with the context, so nothing is skinned.
    m_Device->UpdateSkinBonePoses(&info, 4, poses.data());
    m_Device->SkinOnGPU(&info, true);
    EXPECT_EQ(0u, GetGLCallCount(kGL_BeginTransformFeedback));
    for (GLFunctionIndex deletion : {kGL_DeleteBuffers, kGL_DeleteVertexArrays, kGL_DeleteTextures,
                                     kGL_DeleteTransformFeedbacks, kGL_DeleteProgram, kGL_DeleteShader})
        EXPECT_EQ(0u, GetGLCallCount(deletion)) << "a dead name may name an object of the new context";

    // The same record is used again without another Prepare(): sending vertices and then poses is
    // enough to make it skin in the new context, into the destination buffer it already had.
    m_Device->UpdateSkinSourceData(&info, mesh.vertices.data(), mesh.Influences(), false);
    m_Device->UpdateSkinBonePoses(&info, 4, poses.data());
    m_Device->SkinOnGPU(&info, true);
    // The counters were not reset since the attempt with poses alone, so this one call covers both
    // attempts.
    EXPECT_EQ(1u, GetGLCallCount(kGL_BeginTransformFeedback));
    ExpectSkinned(mesh, info, poses);
    gGraphicsCaps.gles = saved;
}
} // namespace
