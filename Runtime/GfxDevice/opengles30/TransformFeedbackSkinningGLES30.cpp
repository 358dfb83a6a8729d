/*
 * Skins mesh vertices on the GPU: a generated vertex shader runs over them as points and transform
 * feedback captures the results in the destination vertex buffer. A record interleaves the
 * vertices with their bone weights and indices, and its TFMethod carries the bone rows as
 * uniforms, a uniform buffer or a float texture. Source data goes first, then the poses, which
 * also prepare the program and vertex array, then SkinMesh, which only queues; Flush runs the
 * queued draws together. Programs are shared through a cache. After a context loss a record drops
 * its dead names at its next update, skinning or destruction.
 */
#include "Runtime/GfxDevice/opengles30/TransformFeedbackSkinningGLES30.h"

#include <GLES3/gl3.h>

#include <algorithm> // std::min
#include <cstring>   // memcpy
#include <map>
#include <vector>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h" // BoneInfluence, BoneInfluence2
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLESCommon.h" // DeviceStateGLESCommon
#include "Runtime/GfxDevice/opengles30/DataBufferGLES30.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/opengles30/VBOGLES30.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
// Bits of the channel map. They decide together which inputs the shader declares, which attributes
// the vertex array feeds and which varyings are captured, so all three places must test the same
// bits.
const unsigned kNormalBit = 1u << 1;
const unsigned kTangentBit = 1u << 5;
// Driver logs are printed up to this many bytes.
const int kInfoLogBytes = 512;

// The rows of bone matrices when they are not written into mapped memory: one array shared by
// every texture method, one by every uniform-buffer method.
std::vector<float> s_TexturePoses;
std::vector<float> s_UniformBufferPoses;

// Grows and never shrinks, so the array may be longer than asked for and still hold another
// record's rows. The pointer is good only until the next call on the same array, which is why each
// upload finishes in UnmapBoneBuffer before another record maps.
float* GrowPoses(std::vector<float>& poses, size_t floatCount)
{
    if (poses.size() < floatCount)
        poses.resize(floatCount);
    return poses.data();
}

// The device's mirror, when a 3.0 device exists.
DeviceStateGLESCommon* DeviceMirror()
{
    return static_cast<DeviceStateGLESCommon*>(g_DeviceStateGLES);
}

void UseProgram(unsigned program)
{
    if (g_DeviceStateGLES != nullptr)
        gles::UseGLSLProgram(*g_DeviceStateGLES, program);
    else
        gGL.UseProgram(program);
}

// Bone textures go on unit 0. The device's mirror is told the unit is active and that its
// binding is no longer known, so its next SetTexture on unit 0 binds again instead of trusting a
// texture the bone data replaced.
void BindBoneTexture(unsigned texture)
{
    DeviceStateGLESCommon* mirror = DeviceMirror();
    if (mirror == nullptr || mirror->activeTextureUnit != 0)
    {
        gGL.ActiveTexture(GL_TEXTURE0);
        if (mirror != nullptr)
            mirror->activeTextureUnit = 0;
    }
    if (mirror != nullptr)
        mirror->textures[0].texID = ~0u;
    gGL.BindTexture(GL_TEXTURE_2D, texture);
}

// Uniform array: the rows live in a float vector sent with glUniform4fv.
class UniformTFMethod : public TFMethod
{
public:
    UniformTFMethod() : TFMethod(kUniformArray) {}
    float* MapBoneBuffer(size_t floatCount) override
    {
        // The size must match exactly, not just be large enough: BindForRendering derives the
        // number of vec4 rows it sends from it. 24 bones give 288 floats and so 72 rows.
        if (m_Matrices.size() != floatCount)
            m_Matrices.resize(floatCount);
        return m_Matrices.data();
    }
    void UnmapBoneBuffer() override {}
    void BindForRendering(unsigned location) override
    {
        // glUniform4fv writes to the current program, so the record's program must be in use
        // before this call. The values stay in the vector until then because the draw happens
        // later, in Flush.
        gGL.Uniform4fv(static_cast<GLint>(location), static_cast<GLsizei>(m_Matrices.size() / 4), m_Matrices.data());
    }
    void DoneRendering() override {}
    bool IsBoneCountSupported(int boneCount) const override { return ChooseKind(boneCount) == kUniformArray; }

private:
    std::vector<float> m_Matrices;
};

// Uniform buffer: each upload takes a buffer of the pool, bound to uniform block binding 0.
class UniformBufferTFMethod : public TFMethod
{
public:
    UniformBufferTFMethod() : TFMethod(kUniformBuffer) {}
    ~UniformBufferTFMethod() override
    {
        if (m_Buffer != nullptr)
            m_Buffer->Release();
    }
    float* MapBoneBuffer(size_t floatCount) override
    {
        // Bytes for the whole upload: 24 bones are 288 floats, so 1152 bytes. A buffer still held
        // from an upload that was never drawn goes back to the pool before a new one is taken.
        m_Size = static_cast<int>(floatCount * sizeof(float));
        if (m_Buffer != nullptr)
            m_Buffer->Release();
        m_Buffer = GetBufferManagerGLES30()->AcquireBuffer(m_Size, DataBufferGLES30::kBufferUsageDynamicUniforms);
        m_Mapped = false;
        if (gGraphicsCaps.gles.allowMapBufferForBones)
        {
            void* mapped = m_Buffer->Map(0, m_Size, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
            // A driver that refuses the mapping gets the rows uploaded instead.
            if (mapped != nullptr)
            {
                m_Mapped = true;
                return static_cast<float*>(mapped);
            }
        }
        return GrowPoses(s_UniformBufferPoses, floatCount);
    }
    void UnmapBoneBuffer() override
    {
        if (m_Buffer == nullptr)
            return;
        // Must follow the path MapBoneBuffer took: either the rows already sit in the mapped
        // buffer, or they wait in the shared array and are copied now, before another record
        // overwrites it.
        if (m_Mapped)
            m_Buffer->Unmap();
        else
            m_Buffer->Upload(0, m_Size, s_UniformBufferPoses.data());
        m_Buffer->RecordUpdate();
    }
    // The location is not needed: BuildShader tied the program's block to binding 0, the same
    // index used here.
    void BindForRendering(unsigned) override
    {
        if (m_Buffer != nullptr)
            gGL.BindBufferBase(GL_UNIFORM_BUFFER, 0, m_Buffer->GetBuffer());
    }
    void DoneRendering() override
    {
        if (m_Buffer == nullptr)
            return;
        // The buffer is given up after a single draw, so new poses must be uploaded before this
        // record is skinned again.
        m_Buffer->RecordRender();
        m_Buffer->Release();
        m_Buffer = nullptr;
    }
    bool IsBoneCountSupported(int boneCount) const override
    {
        // A bone takes three vec4 rows of 16 bytes, hence 48. A block limit of 16384 bytes holds
        // 341 bones.
        return gGraphicsCaps.gles.allowUniformBufferBones && gGraphicsCaps.gles.maxUniformBlockSize / 48 >= boneCount;
    }
    void Disown() override
    {
        // The pool forgot its buffers with the context; the one held here is dropped the same way.
        if (m_Buffer == nullptr)
            return;
        m_Buffer->Disown();
        KESTO_DELETE(m_Buffer, kMemGfxDevice);
    }

private:
    DataBufferGLES30* m_Buffer = nullptr;
    int m_Size = 0;
    bool m_Mapped = false;
};

// Texture: three RGBA32F textures, 3 texels wide and one row per bone, used in turn so that an
// upload never waits for the draw that reads the previous one.
class TextureTFMethod : public TFMethod
{
public:
    TextureTFMethod() : TFMethod(kTexture) { gGL.GenTextures(3, m_Textures); }
    ~TextureTFMethod() override
    {
        // Disown zeroes the names after a context loss, so nothing is deleted then; the old
        // numbers could by now belong to textures of the new context.
        if (m_Textures[0] != 0)
            gGL.DeleteTextures(3, m_Textures);
    }
    float* MapBoneBuffer(size_t floatCount) override
    {
        // 12 floats per bone fill one row of three RGBA texels, so the row count is the bone count
        // after rounding.
        m_Rows = static_cast<int>(floatCount / 12);
        return GrowPoses(s_TexturePoses, floatCount);
    }
    void UnmapBoneBuffer() override
    {
        BindBoneTexture(m_Textures[m_Current]);
        // The program addresses rows as fractions of its bone count, so the texture is made again
        // whenever its height differs from the rows, not only when it grows.
        if (m_Heights[m_Current] != m_Rows)
        {
            // 32-bit float textures cannot be linearly filtered in core OpenGL ES 3.0, and the
            // default minifying filter expects mip levels. Nearest filtering with level 0 as the
            // only level keeps the texture complete and returns the rows unblended.
            gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
            gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
            gGL.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 3, m_Rows, 0, GL_RGBA, GL_FLOAT, s_TexturePoses.data());
        }
        else
            gGL.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 3, m_Rows, GL_RGBA, GL_FLOAT, s_TexturePoses.data());
        m_Heights[m_Current] = m_Rows;
    }
    void BindForRendering(unsigned) override { BindBoneTexture(m_Textures[m_Current]); }
    void DoneRendering() override
    {
        // Relies on BindForRendering having left unit 0 active. Moving on to the next of the three
        // textures means the following upload writes one that this draw does not read; it also
        // means the poses must be sent again before the next skinning.
        gGL.BindTexture(GL_TEXTURE_2D, 0);
        m_Current = (m_Current + 1) % 3;
    }
    // One row per bone, so the limit is the greatest texture height.
    bool IsBoneCountSupported(int boneCount) const override { return boneCount <= gGraphicsCaps.maxTextureSize; }
    void Disown() override
    {
        for (int i = 0; i < 3; ++i)
            m_Textures[i] = 0;
    }

private:
    GLuint m_Textures[3] = {};
    int m_Current = 0;
    int m_Rows = 0;
    int m_Heights[3] = {};
};

// ---- programs ---------------------------------------------------------------------------------

enum AttributeSlot
{
    kAttribVertex,
    kAttribNormal,
    kAttribTangent,
    kAttribBoneIndices,
    kAttribBoneWeights,
    kAttribCount
};
const char* const kAttributeNames[kAttribCount] = {"in_vertex", "in_normal", "in_tangent", "in_boneIndices",
                                                   "in_boneWeights"};

// The GL names of one cached program. Copies share the names and there is no destructor, so
// Release must be called on a single copy: the cached one, or the local one when building fails.
struct TFShader
{
    GLuint program = 0;
    GLuint vertexShader = 0;
    GLint boneDataLocation = -1;
    GLint attributes[kAttribCount] = {-1, -1, -1, -1, -1};

    void Release()
    {
        if (program != 0)
            gGL.DeleteProgram(program);
        if (vertexShader != 0)
            gGL.DeleteShader(vertexShader);
        program = vertexShader = 0;
    }
};

// Keyed by TransformFeedbackShaderKey. Records copy the program name out of here but do not own
// it, so destroying a record leaves the program for the others.
std::map<uint64_t, TFShader> s_ShaderCache;
GLuint s_FragmentShader = 0;

// Skinning requests of the frame by (program, feedback object), so draws that share a program
// follow each other.
std::map<uint64_t, TransformFeedbackSkinningInfo*> s_Queue;
// Kept equal to the size of s_Queue: every insertion, erasure and clearing of the queue must
// adjust it as well.
size_t s_QueuedCount = 0;

// Counts context losses; a record made under an older count holds dead names.
unsigned s_ContextGeneration = 0;

std::string ShaderLog(GLuint shader)
{
    char log[kInfoLogBytes] = {};
    GLsizei length = 0;
    gGL.GetShaderInfoLog(shader, kInfoLogBytes, &length, log);
    return std::string(log, size_t(std::max(length, 0)));
}

// A compiled shader of the type, or 0 after printing the failure.
GLuint CompileShader(GLenum type, const std::string& source, const char* failure)
{
    const GLuint shader = gGL.CreateShader(type);
    const char* text = source.c_str();
    gGL.ShaderSource(shader, 1, &text, nullptr);
    gGL.CompileShader(shader);
    GLint compiled = 0;
    gGL.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled)
        return shader;
    // The failure text is the format string, so it needs exactly one %s, which receives the
    // driver's log.
    printf_console(failure, ShaderLog(shader).c_str());
    gGL.DeleteShader(shader);
    return 0;
}

// Builds the program of a cache key; false (nothing kept) when a step failed.
bool BuildShader(unsigned channelMap, unsigned bonesPerVertex, int kind, int boneCount, TFShader& out)
{
    // Linking in OpenGL ES 3.0 needs a fragment stage even though rasterization is discarded while
    // skinning. One trivial shader is compiled on first use and attached to every program.
    if (s_FragmentShader == 0)
        s_FragmentShader = CompileShader(GL_FRAGMENT_SHADER, kTransformFeedbackFragmentShader,
                                         "ERROR: Unable to compile Transform Feedback fragment shader!\n Error "
                                         "log:\n%s");
    if (s_FragmentShader == 0)
        return false;
    TFShader shader;
    shader.program = gGL.CreateProgram();
    shader.vertexShader =
        CompileShader(GL_VERTEX_SHADER, MakeTransformFeedbackVertexShader(channelMap, bonesPerVertex, kind, boneCount),
                      "ERROR: Unable to compile Transform Feedback vertex shader!\n Error log:\n%s");
    if (shader.vertexShader == 0)
    {
        shader.Release();
        return false;
    }
    gGL.AttachShader(shader.program, shader.vertexShader);
    gGL.AttachShader(shader.program, s_FragmentShader);
    // The captured outputs must be named before linking to take effect. Interleaved capture writes
    // them in this order without gaps: 12 bytes per vertex for the position alone, 24 with
    // normals, 40 with normals and tangents. The destination buffer has to use the same layout.
    const char* varyings[3];
    GLsizei varyingCount = 0;
    varyings[varyingCount++] = "out_pos";
    if (channelMap & kNormalBit)
        varyings[varyingCount++] = "out_normal";
    if (channelMap & kTangentBit)
        varyings[varyingCount++] = "out_tangent";
    gGL.TransformFeedbackVaryings(shader.program, varyingCount, varyings, GL_INTERLEAVED_ATTRIBS);
    gGL.LinkProgram(shader.program);
    GLint linked = 0;
    gGL.GetProgramiv(shader.program, GL_LINK_STATUS, &linked);
    if (!linked)
    {
        char log[kInfoLogBytes] = {};
        GLsizei length = 0;
        gGL.GetProgramInfoLog(shader.program, kInfoLogBytes, &length, log);
        printf_console("ERROR: Unable to link Transform Feedback shader! Error: \n%s",
                       std::string(log, size_t(std::max(length, 0))).c_str());
        shader.Release();
        return false;
    }
    switch (kind)
    {
        case TFMethod::kUniformBuffer:
        {
            const GLuint index = gGL.GetUniformBlockIndex(shader.program, "MtxBlock");
            gGL.UniformBlockBinding(shader.program, index, 0);
            shader.boneDataLocation = static_cast<GLint>(index);
            break;
        }
        case TFMethod::kTexture:
            shader.boneDataLocation = gGL.GetUniformLocation(shader.program, "bones");
            // glUniform1i acts on the program in use, hence the switch. The sampler's unit is kept
            // as program state, so setting it to 0 once is enough for all later draws.
            UseProgram(shader.program);
            gGL.Uniform1i(shader.boneDataLocation, 0);
            break;
        default: shader.boneDataLocation = gGL.GetUniformLocation(shader.program, "bones"); break;
    }
    // An input that is not declared, or that the linker removed, gets -1, and PrepareVAOAndShader
    // then skips it.
    for (int i = 0; i < kAttribCount; ++i)
        shader.attributes[i] = gGL.GetAttribLocation(shader.program, kAttributeNames[i]);
    // Lookups of inputs the program does not have leave an error behind; it is not the caller's.
    gGL.GetError();
    out = shader;
    return true;
}
} // namespace

// ---- methods --------------------------------------------------------------------------------

int TFMethod::ChooseKind(int boneCount)
{
    const GraphicsCaps::GLES& gles = gGraphicsCaps.gles;
    // Four components make one vec4; ten vectors are kept back and each bone takes three. With
    // 1024 components this is (256 - 10) / 3 = 82, so 80 bones still go as uniforms while 88 move
    // on to the next choice.
    if (boneCount < (gles.maxVertexUniformComponents / 4 - 10) / 3)
        return kUniformArray;
    if (gles.allowUniformBufferBones && gles.maxUniformBlockSize / 48 >= boneCount)
        return kUniformBuffer;
    return kTexture;
}

// The caller owns the result and deletes it with the same memory label. A number that is neither
// of the two uniform kinds gives the texture method.
TFMethod* TFMethod::Create(int kind)
{
    switch (kind)
    {
        case kUniformArray: return KESTO_NEW(UniformTFMethod, kMemGfxDevice)();
        case kUniformBuffer: return KESTO_NEW(UniformBufferTFMethod, kMemGfxDevice)();
        default: return KESTO_NEW(TextureTFMethod, kMemGfxDevice)();
    }
}

// ---- the record -------------------------------------------------------------------------------

TransformFeedbackSkinningInfo::TransformFeedbackSkinningInfo() : m_ContextGeneration(s_ContextGeneration) {}

// Runs first in the updates, in SkinMesh and in the destructor. Names from a lost context are only
// zeroed, never passed to a GL delete, since the new context may have handed out the same numbers.
// Clearing m_HasSource keeps the record out of the queue until its vertices are sent again.
void TransformFeedbackSkinningInfo::DropDeadObjects()
{
    if (m_ContextGeneration == s_ContextGeneration)
        return;
    m_ContextGeneration = s_ContextGeneration;
    m_SourceBuffer = m_VertexArray = m_TransformFeedback = m_Program = 0;
    m_SourceBufferSize = 0;
    m_BoneDataLocation = -1;
    m_HasSource = false;
    if (m_Method != nullptr)
    {
        // Must come before the deletion: it makes the method let go of its GL objects, so that its
        // destructor does not free them in the new context.
        m_Method->Disown();
        KESTO_DELETE(m_Method, kMemGfxDevice);
    }
}

// To be called when the context is gone: no GL call is made. The live records are not listed
// anywhere, so raising the count is what tells each of them, on its next use, that its names are
// dead.
void TransformFeedbackSkinningInfo::ForgetContextObjects()
{
    ++s_ContextGeneration;
    s_ShaderCache.clear();
    s_FragmentShader = 0;
    s_Queue.clear();
    s_QueuedCount = 0;
}

TransformFeedbackSkinningInfo::~TransformFeedbackSkinningInfo()
{
    DropDeadObjects();
    // A request still queued must not outlive its record.
    for (auto it = s_Queue.begin(); it != s_Queue.end();)
    {
        if (it->second == this)
        {
            it = s_Queue.erase(it);
            --s_QueuedCount;
        }
        else
            ++it;
    }
    if (m_SourceBuffer != 0)
    {
        ForgetBufferGLES30(m_SourceBuffer);
        gGL.DeleteBuffers(1, &m_SourceBuffer);
    }
    if (m_VertexArray != 0)
        gGL.DeleteVertexArrays(1, &m_VertexArray);
    if (m_TransformFeedback != 0)
        gGL.DeleteTransformFeedbacks(1, &m_TransformFeedback);
    KESTO_DELETE(m_Method, kMemGfxDevice);
}

// Size in 4-byte words, not bytes: the mesh stride plus the influence. One bone adds one index,
// two add two weights and two indices, four add four of each. A stride of 40 with four bones gives
// 10 + 8 = 18 words, or 72 bytes.
unsigned TransformFeedbackSkinningInfo::GetVertexSize() const
{
    const unsigned boneWords = m_BonesPerVertex == 1 ? 1 : m_BonesPerVertex == 2 ? 4 : 8;
    return static_cast<unsigned>(std::max(m_Stride, 0)) / 4 + boneWords;
}

// Returns true when the buffer is new or was allocated again, so its contents are undefined and
// must be filled even if the caller's data is not dirty. Storage only grows; fewer vertices reuse
// the larger buffer.
bool TransformFeedbackSkinningInfo::EnsureBuffer()
{
    bool made = false;
    if (m_SourceBuffer == 0)
    {
        gGL.GenBuffers(1, &m_SourceBuffer);
        made = true;
    }
    const int bytes = static_cast<int>(m_VertexCount * GetVertexSize() * 4);
    if (m_SourceBufferSize < bytes)
    {
        BindBufferGLES30(GL_ARRAY_BUFFER, m_SourceBuffer);
        gGL.BufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STATIC_DRAW);
        BindBufferGLES30(GL_ARRAY_BUFFER, 0);
        m_SourceBufferSize = bytes;
        made = true;
    }
    return made;
}

void TransformFeedbackSkinningInfo::UpdateSourceData(const void* vertices, const BoneInfluence* influences, bool dirty)
{
    DropDeadObjects();
    // Read before EnsureBuffer, which creates the name. When the vertex array is dropped below,
    // only the next UpdateSourceBones makes it again, so the poses have to follow the source data.
    const bool newName = m_SourceBuffer == 0;
    if (!EnsureBuffer() && !dirty)
        return;
    // A vertex array made before the buffer had its name reads nothing: it is made again.
    if (newName && m_VertexArray != 0)
    {
        gGL.DeleteVertexArrays(1, &m_VertexArray);
        m_VertexArray = 0;
    }
    // The storage is already reserved here, but m_HasSource is not set, so a record that never
    // received vertices is not queued.
    if (vertices == nullptr || influences == nullptr)
        return;
    const unsigned words = GetVertexSize();
    // Only whole words of a vertex are copied, matching the division in GetVertexSize, while the
    // source pointer still advances by the full stride. The influence then starts right after
    // these bytes.
    const size_t vertexBytes = static_cast<size_t>(std::max(m_Stride, 0)) & ~size_t(3);
    std::vector<uint32_t> source(size_t(m_VertexCount) * words);
    const uint8_t* from = static_cast<const uint8_t*>(vertices);
    for (unsigned v = 0; v < m_VertexCount; ++v)
    {
        uint8_t* to = reinterpret_cast<uint8_t*>(&source[size_t(v) * words]);
        memcpy(to, from + size_t(v) * size_t(m_Stride), vertexBytes);
        to += vertexBytes;
        // Weights and indices in the record form of the bones per vertex.
        if (m_BonesPerVertex == 1)
            memcpy(to, reinterpret_cast<const int*>(influences) + v, 4);
        else if (m_BonesPerVertex == 2)
            memcpy(to, reinterpret_cast<const BoneInfluence2*>(influences) + v, sizeof(BoneInfluence2));
        else
            memcpy(to, influences + v, sizeof(BoneInfluence));
    }
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(source.size() * 4);
    BindBufferGLES30(GL_ARRAY_BUFFER, m_SourceBuffer);
    // BufferData replaces the storage, so the driver need not wait for draws still reading the old
    // contents. BufferSubData writes into the storage that EnsureBuffer sized.
    if (gGraphicsCaps.gles.useMapBufferForUpload)
        gGL.BufferData(GL_ARRAY_BUFFER, bytes, source.data(), GL_STATIC_DRAW);
    else
        gGL.BufferSubData(GL_ARRAY_BUFFER, 0, bytes, source.data());
    BindBufferGLES30(GL_ARRAY_BUFFER, 0);
    m_HasSource = true;
}

void TransformFeedbackSkinningInfo::UpdateSourceBones(int count, const Matrix4x4f* poses)
{
    DropDeadObjects();
    // Rounded up to a multiple of 8, because the bone count is compiled into the shader: 17 to 24
    // bones all use the 24-bone program instead of eight different ones.
    const int bones = (std::max(count, 0) + 7) & ~7;
    if (bones != m_BoneCount && m_Method != nullptr)
    {
        if (!m_Method->IsBoneCountSupported(bones))
            KESTO_DELETE(m_Method, kMemGfxDevice);
        // PrepareVAOAndShader does nothing while a vertex array exists, so it has to go for the
        // program of the new bone count to be chosen.
        if (m_VertexArray != 0)
            gGL.DeleteVertexArrays(1, &m_VertexArray);
        m_VertexArray = 0;
    }
    m_BoneCount = bones;
    if (m_Method == nullptr)
        m_Method = TFMethod::Create(TFMethod::ChooseKind(bones));
    DoBoneMatrixUpload(count, poses);
    PrepareVAOAndShader();
}

void TransformFeedbackSkinningInfo::DoBoneMatrixUpload(int count, const Matrix4x4f* poses)
{
    float* rows = m_Method->MapBoneBuffer(size_t(m_BoneCount) * 12);
    // Only the bones supplied are written. The rows added by rounding have unspecified contents,
    // so no influence may index a bone at or beyond count.
    const int written = poses != nullptr ? std::min(m_BoneCount, std::max(count, 0)) : 0;
    for (int b = 0; b < written; ++b)
    {
        // Column-major: row r of the matrix is elements r, r + 4, r + 8, r + 12.
        const float* m = poses[b].m_Data;
        // Keeps the upper three rows of the matrix, turned row-major; the fourth is a constant in
        // the shader. The x translation, m[12], lands in out[3], the w of the bone's first row.
        float* out = rows + size_t(b) * 12;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                out[r * 4 + c] = m[r + c * 4];
    }
    m_Method->UnmapBoneBuffer();
}

// The vertex array doubles as the mark that program and layout are current. When building fails it
// stays 0, so the next bone update tries again.
void TransformFeedbackSkinningInfo::PrepareVAOAndShader()
{
    if (m_VertexArray != 0)
        return;
    const int kind = m_Method->GetKind();
    const uint64_t key = TransformFeedbackShaderKey(m_ChannelMap, m_BonesPerVertex, kind, m_BoneCount);
    auto found = s_ShaderCache.find(key);
    if (found == s_ShaderCache.end())
    {
        TFShader shader;
        if (!BuildShader(m_ChannelMap, m_BonesPerVertex, kind, m_BoneCount, shader))
        {
            // This renderer stays unskinned until a program can be made.
            m_Program = 0;
            m_BoneDataLocation = -1;
            return;
        }
        found = s_ShaderCache.emplace(key, shader).first;
    }
    const TFShader& shader = found->second;
    m_Program = shader.program;
    m_BoneDataLocation = shader.boneDataLocation;

    gGL.GenVertexArrays(1, &m_VertexArray);
    BindVertexArrayGLES30(m_VertexArray);
    // Each attribute pointer records the array buffer bound at that moment, so the source buffer
    // must have its name and be bound before the pointers are set.
    BindBufferGLES30(GL_ARRAY_BUFFER, m_SourceBuffer);
    const GLsizei stride = static_cast<GLsizei>(GetVertexSize() * 4);
    size_t offset = 0;
    auto floats = [&](int slot, int components) {
        const GLint location = shader.attributes[slot];
        if (location >= 0)
        {
            gGL.VertexAttribPointer(static_cast<GLuint>(location), components, GL_FLOAT, GL_FALSE, stride,
                                    reinterpret_cast<const void*>(offset));
            gGL.EnableVertexAttribArray(static_cast<GLuint>(location));
        }
        // Advances even when the program lacks the input, because its data is still present in the
        // vertex.
        offset += size_t(components) * 4;
    };
    floats(kAttribVertex, 3);
    if (m_ChannelMap & kNormalBit)
        floats(kAttribNormal, 3);
    if (m_ChannelMap & kTangentBit)
        floats(kAttribTangent, 4);
    // The weights and indices follow the whole mesh vertex.
    offset = (static_cast<size_t>(std::max(m_Stride, 0)) & ~size_t(3));
    // Weights come before indices. With a stride of 40 and four bones the weights start at byte 40
    // and the indices at 56. With one bone there are no weights and the index itself is at 40.
    if (m_BonesPerVertex >= 2)
        floats(kAttribBoneWeights, static_cast<int>(m_BonesPerVertex));
    const GLint indices = shader.attributes[kAttribBoneIndices];
    if (indices >= 0)
    {
        // The integer form of the call: the shader declares int inputs, which must not be
        // converted to float.
        gGL.VertexAttribIPointer(static_cast<GLuint>(indices),
                                 static_cast<GLint>(m_BonesPerVertex == 1 ? 1 : m_BonesPerVertex), GL_INT, stride,
                                 reinterpret_cast<const void*>(offset));
        gGL.EnableVertexAttribArray(static_cast<GLuint>(indices));
    }
    BindVertexArrayGLES30(0);
    BindBufferGLES30(GL_ARRAY_BUFFER, 0);
}

void TransformFeedbackSkinningInfo::SkinMesh(bool last)
{
    DropDeadObjects();
    // Without its source vertices (not sent yet, or lost with the context) the renderer keeps
    // what was last written.
    if (m_HasSource && m_Program != 0 && m_VertexArray != 0 && m_DestVBO != nullptr)
    {
        if (m_TransformFeedback == 0)
            gGL.GenTransformFeedbacks(1, &m_TransformFeedback);
        // The program fills the high 32 bits, so the map's order groups draws by program first. A
        // record asked for twice before the flush has the same key and is drawn once.
        const uint64_t key = (uint64_t(m_Program) << 32) + m_TransformFeedback;
        if (s_Queue.emplace(key, this).second)
            ++s_QueuedCount;
    }
    // Flushes even if this record could not be queued, so the others still get drawn.
    if (last)
        Flush();
}

size_t TransformFeedbackSkinningInfo::GetQueuedCount()
{
    return s_QueuedCount;
}

void TransformFeedbackSkinningInfo::Flush()
{
    if (s_Queue.empty())
        return;
    // Only the captured vertex output is wanted, so no fragments are produced. The state is turned
    // off again below, or normal drawing after this would show nothing.
    gGL.Enable(GL_RASTERIZER_DISCARD);
    for (auto& [key, info] : s_Queue)
        info->DoTFSkinning();
    s_Queue.clear();
    s_QueuedCount = 0;
    gGL.Disable(GL_RASTERIZER_DISCARD);
    gGL.BindBufferBase(GL_UNIFORM_BUFFER, 0, 0);
    BindVertexArrayGLES30(0);
    gGL.BindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    gGL.BindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
}

void TransformFeedbackSkinningInfo::DoTFSkinning()
{
    GLES3VBO* dest = static_cast<GLES3VBO*>(m_DestVBO);
    if (gGraphicsCaps.gles.isEmulator)
        gGL.Flush();
    // The feedback object is bound before its buffer because the indexed buffer binding is stored
    // in the object bound at the time.
    gGL.BindTransformFeedback(GL_TRANSFORM_FEEDBACK, m_TransformFeedback);
    // The target must have room for every captured vertex: 100 vertices with normals and tangents
    // need 4000 bytes. Otherwise the draw is refused with an error.
    gGL.BindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, dest->GetSkinningTargetVBO());
    UseProgram(m_Program);
    m_Method->BindForRendering(static_cast<unsigned>(m_BoneDataLocation));
    BindVertexArrayGLES30(m_VertexArray);
    // Points capture exactly one output per input vertex, in order, so the mesh's index buffer
    // stays valid for the skinned vertices.
    gGL.BeginTransformFeedback(GL_POINTS);
    gGL.DrawArrays(GL_POINTS, 0, static_cast<GLsizei>(m_VertexCount));
    gGL.EndTransformFeedback();
    gGL.BindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
    m_Method->DoneRendering();
    gGL.BindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
}

// Needs a live context, unlike ForgetContextObjects. Records still hold their copies of the
// program names, so none may be skinned with them afterwards.
void TransformFeedbackSkinningInfo::CleanupTransformFeedbackShaders()
{
    for (auto& [key, shader] : s_ShaderCache)
        shader.Release();
    s_ShaderCache.clear();
    if (s_FragmentShader != 0)
        gGL.DeleteShader(s_FragmentShader);
    s_FragmentShader = 0;
}

// ---- the device's entry points ----------------------------------------------------------------

GPUSkinningInfo* GfxDeviceGLES30::CreateGPUSkinningInfo()
{
    // Null tells the caller that this kind of skinning is unavailable. The skinning and update
    // calls below accept that null and do nothing.
    if (!gGraphicsCaps.gles.hasTransformFeedbackSkinning)
        return nullptr;
    return KESTO_NEW(TransformFeedbackSkinningInfo, kMemGfxDevice)();
}

void GfxDeviceGLES30::DeleteGPUSkinningInfo(GPUSkinningInfo* info)
{
    KESTO_DELETE(info, kMemGfxDevice);
}

void GfxDeviceGLES30::SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame)
{
    // With a null info the flush asked for by lastThisFrame does not happen either, so the last
    // call of a frame must carry a real record.
    if (info != nullptr)
        static_cast<TransformFeedbackSkinningInfo*>(info)->SkinMesh(lastThisFrame);
}

void GfxDeviceGLES30::UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertData, const BoneInfluence* skinData,
                                           bool dirty)
{
    if (info != nullptr)
        static_cast<TransformFeedbackSkinningInfo*>(info)->UpdateSourceData(vertData, skinData, dirty);
}

void GfxDeviceGLES30::UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses)
{
    if (info != nullptr)
        static_cast<TransformFeedbackSkinningInfo*>(info)->UpdateSourceBones(boneCount, poses);
}

// ---- the generated shader texts ---------------------------------------------------------------

const char* const kTransformFeedbackFragmentShader =
    "#version 300 es\n\nprecision lowp float;\nout vec4 outcol;\nvoid main(void) { outcol = vec4(1.0, 1.0, 1.0, "
    "1.0); }\n";

// Packs the channel map below bit 16, the bones per vertex in bits 16 to 18, the method from bit
// 19 and the bone count from bit 25. Whatever changes the shader text must be part of the key, or
// two different shaders would share a program.
uint64_t TransformFeedbackShaderKey(unsigned channelMap, unsigned bonesPerVertex, int methodKind, int boneCount)
{
    return uint64_t(channelMap) + (uint64_t(bonesPerVertex) << 16) + (uint64_t(unsigned(methodKind)) << 19) +
           (uint64_t(unsigned(boneCount)) << 25);
}

std::string MakeTransformFeedbackVertexShader(unsigned channelMap, unsigned bonesPerVertex, int methodKind,
                                              int boneCount)
{
    const bool normal = (channelMap & kNormalBit) != 0;
    const bool tangent = (channelMap & kTangentBit) != 0;
    std::string s = "#version 300 es\n\nconst int max_bone_count = ";
    // For the texture method this constant must equal the texture's height, since rows are
    // addressed as fractions of it.
    s += std::to_string(boneCount);
    s += ";\nconst highp float max_bone_count_inv = 1.0 / float(max_bone_count); \nconst highp float half_texel = "
         "0.5 * max_bone_count_inv; \nin vec3 in_vertex;\n";
    if (normal)
        s += "in vec3 in_normal;\n";
    if (tangent)
        s += "in vec4 in_tangent;\n";
    if (bonesPerVertex == 2)
        s += "in ivec2 in_boneIndices;\nin vec2  in_boneWeights;\n";
    else if (bonesPerVertex == 4)
        s += "in ivec4 in_boneIndices;\nin vec4  in_boneWeights;\n";
    else
        s += "in int in_boneIndices;\n";
    // BuildShader passes these output names to the feedback setup, so the names and the conditions
    // must agree there.
    s += "out vec3 out_pos;\n";
    if (normal)
        s += "out vec3 out_normal;\n";
    if (tangent)
        s += "out vec4 out_tangent;\n";
    s += "\n";
    switch (methodKind)
    {
        case TFMethod::kUniformBuffer: s += "uniform MtxBlock { vec4 bones[max_bone_count*3]; } Matrices;\n"; break;
        // Samplers of vertex shaders default to low precision, which rounds the bone rows to about
        // three digits on drivers that honour it: the bone texture is read at high precision.
        case TFMethod::kTexture: s += "uniform highp sampler2D bones;\n"; break;
        default: s += "uniform vec4 bones[max_bone_count*3];\n"; break;
    }
    s += "#define GET_MATRIX(idx) ";
    switch (methodKind)
    {
        case TFMethod::kUniformBuffer:
            s += "mat4( Matrices.bones[int(idx)*3 + 0], Matrices.bones[int(idx)*3 + 1], Matrices.bones[int(idx)*3 + "
                 "2]";
            break;
        case TFMethod::kTexture:
            s += "mat4(";
            // Samples texel centres. The columns of a 3-texel row lie at 1/6, 3/6 and 5/6. For
            // bone 3 of 8 the row coordinate is 3/8 + 1/16 = 0.4375, the middle of row 3.
            s += "textureLod(bones, vec2(0.166, (float(idx) * max_bone_count_inv) + half_texel), 0.0), ";
            s += "textureLod(bones, vec2(0.5, (float(idx) * max_bone_count_inv) + half_texel), 0.0), ";
            s += "textureLod(bones, vec2(0.833, (float(idx) * max_bone_count_inv) + half_texel), 0.0) ";
            break;
        default: s += "mat4( bones[int(idx)*3 + 0], bones[int(idx)*3 + 1], bones[int(idx)*3 + 2]"; break;
    }
    // Closes the mat4( that each branch above leaves open after three vectors, adding the constant
    // fourth one.
    s += ", vec4(0.0, 0.0, 0.0, 1.0))\n\nvoid main(void)\n{\n\tvec4 inpos = vec4(in_vertex.xyz, 1.0);\n";
    if (bonesPerVertex == 1)
        s += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices);\n";
    else
    {
        s += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices.x) * in_boneWeights[0];\n";
        static const char kComponents[] = "xyzw";
        // Later bones are added only if their weight is above zero, which saves the matrix fetch.
        // Weights are used as given, so they should add up to 1.
        for (unsigned b = 1; b < bonesPerVertex && b < 4; ++b)
        {
            const std::string i = std::to_string(b);
            s += "\tif(in_boneWeights[" + i + "] > 0.0)\n";
            s += "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices." + std::string(1, kComponents[b]) +
                 ") * in_boneWeights[" + i + "] ;\n ";
        }
    }
    // GET_MATRIX puts the bone's rows into the columns of the mat4, so the vector stands on the
    // left: x is then the dot product of the position with the first row.
    s += "\tout_pos = (inpos * localToWorldMatrix).xyz;\n\tgl_Position = vec4(out_pos.xyz, 1.0);\n";
    // A w of 0 leaves the translation out. The tangent below is treated the same way, but its own
    // w is passed through unchanged.
    if (normal)
        s += "\tout_normal = normalize( ( vec4(in_normal.xyz, 0.0) * localToWorldMatrix)).xyz;\n";
    if (tangent)
        s += "\tout_tangent = vec4( normalize( ( vec4(in_tangent.xyz, 0.0) * localToWorldMatrix)).xyz, "
             "in_tangent.w);\n";
    s += "}\n";
    return s;
}
