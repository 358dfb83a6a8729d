#pragma once
// Skinning on the GPU with transform feedback (OpenGL ES 3.0). A small generated vertex program
// reads each source vertex with its bone weights and indices, blends the bone matrices, and writes
// position, normal and tangent straight into stream 0 of the mesh's vertex buffer; rasterisation
// is off while it runs.
//
// Sections: bone-matrix upload methods (TFMethod); the per-renderer record
// (TransformFeedbackSkinningInfo); the generated shader texts.
//
// Per renderer: UpdateSourceData when the mesh changes, UpdateSourceBones every frame, then
// SkinMesh(false) ... SkinMesh(true) for the frame's last renderer, which draws every queued
// request, ordered by program. Programs live in a process-wide cache until the device ends
// (CleanupTransformFeedbackShaders).
#include <cstddef> // size_t
#include <cstdint>
#include <string>

#include "Runtime/GfxDevice/GPUSkinningInfo.h"

class Matrix4x4f;
struct BoneInfluence;

// ---- bone-matrix upload methods ---------------------------------------------------------------

// How bone matrices reach the skinning program: three 4-component rows per bone (12 floats).
class TFMethod
{
public:
    enum Kind
    {
        kUniformArray = 0,
        kUniformBuffer = 1,
        kTexture = 2,
    };

    explicit TFMethod(int kind) : m_Kind(kind) {}
    virtual ~TFMethod() = default;
    TFMethod(const TFMethod&) = delete;
    TFMethod& operator=(const TFMethod&) = delete;

    // Room for floatCount floats of bone rows, valid until UnmapBoneBuffer.
    virtual float* MapBoneBuffer(size_t floatCount) = 0;
    virtual void UnmapBoneBuffer() = 0;
    // Makes the uploaded rows visible to the current program (location: the bone data's uniform
    // or block index).
    virtual void BindForRendering(unsigned location) = 0;
    virtual void DoneRendering() = 0;
    virtual bool IsBoneCountSupported(int boneCount) const = 0;
    // The context was lost: the method's GL objects died with it and are forgotten, not deleted.
    virtual void Disown() {}

    int GetKind() const { return m_Kind; }
    // The method for a (rounded) bone count: the uniform array while it fits the vertex uniform
    // components, else a uniform buffer where allowed and large enough, else a texture.
    static int ChooseKind(int boneCount);
    static TFMethod* Create(int kind);

private:
    int m_Kind;
};

// ---- the per-renderer record ------------------------------------------------------------------

class TransformFeedbackSkinningInfo : public GPUSkinningInfo
{
public:
    TransformFeedbackSkinningInfo();
    ~TransformFeedbackSkinningInfo() override;
    TransformFeedbackSkinningInfo(const TransformFeedbackSkinningInfo&) = delete;
    TransformFeedbackSkinningInfo& operator=(const TransformFeedbackSkinningInfo&) = delete;

    // Rebuilds the source buffer from the mesh vertices and one influence record per vertex (of
    // the form of the bones per vertex) when the buffer was (re)made or dirty is set.
    virtual void UpdateSourceData(const void* vertices, const BoneInfluence* influences, bool dirty);
    // Uploads count poses for a bone count rounded up to a multiple of 8, and prepares the program
    // and vertex array for it.
    virtual void UpdateSourceBones(int count, const Matrix4x4f* poses);
    // Queues this renderer's skinning; last draws everything queued.
    virtual void SkinMesh(bool last);

    // Makes the source buffer or grows its store; true when it made either.
    bool EnsureBuffer();
    // Words of one source vertex: the vertex without bone data, then 1, 4 or 8 bone words.
    unsigned GetVertexSize() const;

    int GetBoneCount() const { return m_BoneCount; }
    const TFMethod* GetMethod() const { return m_Method; }
    unsigned GetSourceBuffer() const { return m_SourceBuffer; }
    // The skinning program, 0 while none could be made.
    unsigned GetProgram() const { return m_Program; }

    // Draws every queued request in program order and empties the queue.
    static void Flush();
    static size_t GetQueuedCount();
    // Deletes every cached program and the shared fragment shader (the device ends).
    static void CleanupTransformFeedbackShaders();
    // The context was lost and made anew: cached programs, queued requests and every record's GL
    // objects are forgotten without deleting their dead names (which may already name objects of
    // the new context). A record skins again once its source data and poses are sent again.
    static void ForgetContextObjects();

private:
    // Forgets the GL objects made before the last context loss.
    void DropDeadObjects();
    void DoBoneMatrixUpload(int count, const Matrix4x4f* poses);
    void PrepareVAOAndShader();
    void DoTFSkinning();

    unsigned m_SourceBuffer = 0;
    int m_SourceBufferSize = 0;
    TFMethod* m_Method = nullptr;
    int m_BoneCount = 0;
    unsigned m_VertexArray = 0;
    unsigned m_TransformFeedback = 0;
    // The chosen program and where its bone data goes (copied from the cache).
    unsigned m_Program = 0;
    int m_BoneDataLocation = -1;
    // The source buffer holds the mesh's vertices.
    bool m_HasSource = false;
    // The context the GL objects were made in (see ForgetContextObjects).
    unsigned m_ContextGeneration = 0;
};

// ---- the generated shader texts ---------------------------------------------------------------

// The fragment shader every skinning program shares (rasterisation is discarded).
extern const char* const kTransformFeedbackFragmentShader;
// The vertex program for a channel mask, bones per vertex, method kind and bone count.
std::string MakeTransformFeedbackVertexShader(unsigned channelMap, unsigned bonesPerVertex, int methodKind,
                                              int boneCount);
// The program cache key of those four.
uint64_t TransformFeedbackShaderKey(unsigned channelMap, unsigned bonesPerVertex, int methodKind, int boneCount);
