#pragma once
// The record of one skinned renderer's GPU skinning, as the graphics device hands it out: the
// skinned renderer fills the vertex count, the channel mask of the skinned stream, the source
// stride, the destination vertex buffer and the bones per vertex; the device's implementation
// keeps its own source data and programs beside them.
class VBO;

class GPUSkinningInfo
{
public:
    virtual ~GPUSkinningInfo() = default;

    virtual unsigned GetVertexCount() const { return m_VertexCount; }
    virtual unsigned GetChannelMap() const { return m_ChannelMap; }
    virtual int GetStride() const { return m_Stride; }
    virtual VBO* GetDestVBO() const { return m_DestVBO; }
    virtual unsigned GetBonesPerVertex() const { return m_BonesPerVertex; }

    virtual void SetVertexCount(unsigned count) { m_VertexCount = count; }
    virtual void SetChannelMap(unsigned channels) { m_ChannelMap = channels; }
    virtual void SetStride(int stride) { m_Stride = stride; }
    virtual void SetDestVBO(VBO* vbo) { m_DestVBO = vbo; }
    virtual void SetBonesPerVertex(unsigned bones) { m_BonesPerVertex = bones; }

protected:
    unsigned m_VertexCount = 0;
    unsigned m_ChannelMap = 0;
    int m_Stride = 0; // bytes of the source vertex without bone data
    VBO* m_DestVBO = nullptr;
    unsigned m_BonesPerVertex = 4; // 1, 2 or 4
};
