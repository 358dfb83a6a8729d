#pragma once
// Drawing a mesh outside the render loops' batching: one sub-mesh from a vertex buffer the caller
// holds (DrawVBOMeshRaw), one sub-mesh from the mesh's own shared buffer (DrawMeshRaw), and a
// mesh with a transform of its own (DrawMesh), which saves and restores the device's view and
// world matrices around the draw.
#include <cstdint>

class ChannelAssigns;
class Mesh;
class VBO;
class Matrix4x4f;
class Quaternionf;
class Vector3f;

namespace DrawUtil
{
// Every channel a vertex buffer can hold.
constexpr uint32_t kAllChannels = 0xFFFFFFFFu;

// Draws sub-mesh subMesh, clamped to the last one (an index past it, or negative, draws the last).
// availableChannels: the channels the buffer holds (a skinned buffer holds only what it deformed);
// an input fed from a channel outside it is left unbound rather than read from a missing stream.
void DrawVBOMeshRaw(VBO& vbo, Mesh& mesh, const ChannelAssigns& channels, int subMesh,
                    uint32_t availableChannels = kAllChannels);
// The mesh's shared buffer for the channels the assignment reads; nothing without one.
void DrawMeshRaw(const ChannelAssigns& channels, Mesh& mesh, int subMesh);
// With the current camera's view and this world matrix (transform type 1); subMesh -1 draws every
// sub-mesh in order under the one matrix set-up.
void DrawMesh(const ChannelAssigns& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMesh);
// The same at a position and rotation (transform type 0).
void DrawMesh(const ChannelAssigns& channels, Mesh& mesh, const Vector3f& position, const Quaternionf& rotation,
              int subMesh);
} // namespace DrawUtil
