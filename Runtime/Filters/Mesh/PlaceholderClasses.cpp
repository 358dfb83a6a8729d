#include "Runtime/Filters/Mesh/PlaceholderClasses.h"

IMPLEMENT_CLASS(MeshFilter)
IMPLEMENT_CLASS(Mesh)
IMPLEMENT_CLASS(MeshRenderer)
IMPLEMENT_CLASS(TrailRenderer)
IMPLEMENT_CLASS(LineRenderer)
IMPLEMENT_CLASS(SkinnedMeshRenderer)
IMPLEMENT_CLASS(SpriteRenderer)

void Mesh::Clear()
{
    m_Vertices.clear();
    m_Normals.clear();
    m_Tangents.clear();
    m_UV.clear();
    m_Colors.clear();
    m_Triangles.clear();
}

void Mesh::RecalculateBounds()
{
    if (m_Vertices.empty())
    {
        m_BoundsMin = m_BoundsMax = Vector3f(0, 0, 0);
        return;
    }
    Vector3f lo = m_Vertices[0], hi = m_Vertices[0];
    for (const Vector3f& v : m_Vertices)
    {
        lo = Vector3f(v.x < lo.x ? v.x : lo.x, v.y < lo.y ? v.y : lo.y, v.z < lo.z ? v.z : lo.z);
        hi = Vector3f(v.x > hi.x ? v.x : hi.x, v.y > hi.y ? v.y : hi.y, v.z > hi.z ? v.z : hi.z);
    }
    m_BoundsMin = lo;
    m_BoundsMax = hi;
}

void MeshRenderer::RenderMultiple(const BatchInstanceData* instances, size_t count, const ChannelAssigns& channels)
{
    RenderInstancesOneByOne(instances, count, channels);
}

void SpriteRenderer::RenderMultiple(const BatchInstanceData* instances, size_t count, const ChannelAssigns& channels)
{
    RenderInstancesOneByOne(instances, count, channels);
}
