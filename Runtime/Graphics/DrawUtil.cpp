/*
 * Turns a mesh's sub-mesh records into DrawVBO calls. Both DrawMesh forms go through
 * DrawWithMatrix, which sets the view and world matrices, calls DrawMeshRaw for the requested
 * sub-meshes and then puts the old matrices back. DrawMeshRaw asks the mesh for a buffer with the
 * channels the assignment reads, and DrawVBOMeshRaw clamps the index and drops inputs the buffer
 * cannot feed. The two raw functions set no matrices, so they draw with those the device already
 * holds.
 */
#include "Runtime/Graphics/DrawUtil.h"

#include "Runtime/Camera/BaseRenderer.h" // SetupObjectMatrix
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Shaders/VBO.h"

namespace DrawUtil
{
namespace
{
// Transform types of the two DrawMesh forms: a general matrix may scale, a position and rotation
// never do.
constexpr int kTransformTypeScaled = 1;
constexpr int kTransformTypeRigid = 0;

// The assignment without the inputs whose channel the buffer lacks.
ChannelAssigns WithoutMissingChannels(const ChannelAssigns& channels, uint32_t availableChannels)
{
    ChannelAssigns kept = channels;
    for (int target = kVertexCompVertex; target < kVertexCompCount; ++target)
    {
        const VertexComponent component = static_cast<VertexComponent>(target);
        if ((channels.GetTargetMap() & (1u << target)) == 0)
            continue;
        const int source = channels.GetSourceForTarget(component);
        // A negative source names no channel and must not reach the shift. With availableChannels
        // 0b0011, an input fed from channel 2 tests 0b0100, finds nothing and is unbound.
        if (source >= 0 && (availableChannels & (1u << source)) == 0)
            kept.Unbind(component);
    }
    // Unbinding changes the mapping, so the cached flag has to be worked out again from what is
    // left.
    kept.RecalculateIsDirectlyWired();
    return kept;
}

void DrawWithMatrix(const ChannelAssigns& channels, Mesh& mesh, const Matrix4x4f& matrix, int transformType,
                    int subMesh)
{
    GfxDevice& device = GetGfxDevice();
    // Both matrices are read before anything below replaces them.
    const Matrix4x4f savedView(device.GetViewMatrix());
    const Matrix4x4f savedWorld(device.GetWorldMatrix());
    RenderManager* manager = GetRenderManagerPtr();
    // Without a manager or a current camera the device keeps the view it has.
    if (Camera* camera = manager != nullptr ? manager->GetCurrentCameraPtr() : nullptr)
        device.SetViewMatrix(camera->GetWorldToCameraMatrix().GetPtr());
    SetupObjectMatrix(matrix, transformType);
    // Only -1 means every sub-mesh. Any other negative value goes to the clamp in DrawVBOMeshRaw
    // and draws the last one.
    if (subMesh == -1)
    {
        for (int i = 0; i < mesh.GetSubMeshCount(); ++i)
            DrawMeshRaw(channels, mesh, i);
    }
    else
    {
        DrawMeshRaw(channels, mesh, subMesh);
    }
    device.SetViewMatrix(savedView.GetPtr());
    device.SetWorldMatrix(savedWorld.GetPtr());
}
} // namespace

void DrawVBOMeshRaw(VBO& vbo, Mesh& mesh, const ChannelAssigns& channels, int subMesh, uint32_t availableChannels)
{
    const int count = mesh.GetSubMeshCount();
    // Also keeps count - 1 below from wrapping to the largest unsigned value, which would let
    // every index through.
    if (count == 0)
        return;
    // Compared as unsigned, so a negative index is past the last one as well.
    const unsigned last = static_cast<unsigned>(count - 1);
    // With three sub-meshes last is 2: index 1 stays 1, 7 becomes 2, and -1 turns into 0xFFFFFFFF
    // and becomes 2.
    const unsigned index = static_cast<unsigned>(subMesh) < last ? static_cast<unsigned>(subMesh) : last;
    const SubMesh& record = mesh.GetSubMesh(static_cast<int>(index));
    const GfxPrimitiveType topology = static_cast<GfxPrimitiveType>(record.topology);
    // If the buffer has every channel that is read, the caller's assignment is used without a
    // copy. The default kAllChannels leaves no missing bits, so it takes this path.
    if ((channels.GetSourceMap() & ~availableChannels) == 0)
    {
        vbo.DrawVBO(channels, record.firstByte, record.indexCount, topology, record.firstVertex, record.vertexCount);
        return;
    }
    const ChannelAssigns kept = WithoutMissingChannels(channels, availableChannels);
    vbo.DrawVBO(kept, record.firstByte, record.indexCount, topology, record.firstVertex, record.vertexCount);
}

void DrawMeshRaw(const ChannelAssigns& channels, Mesh& mesh, int subMesh)
{
    if (VBO* vbo = mesh.GetSharedVBO(channels.GetSourceMap()))
        DrawVBOMeshRaw(*vbo, mesh, channels, subMesh);
}

void DrawMesh(const ChannelAssigns& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMesh)
{
    DrawWithMatrix(channels, mesh, matrix, kTransformTypeScaled, subMesh);
}

void DrawMesh(const ChannelAssigns& channels, Mesh& mesh, const Vector3f& position, const Quaternionf& rotation,
              int subMesh)
{
    Matrix4x4f matrix;
    matrix.SetTR(position, rotation);
    DrawWithMatrix(channels, mesh, matrix, kTransformTypeRigid, subMesh);
}
} // namespace DrawUtil
