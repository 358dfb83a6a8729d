/*
 * Turns a polyline into a camera-facing ribbon and draws it through the device's dynamic vertex
 * buffer. DrawCameraFacingStrip reserves a chunk, lends its memory and the caller's box to the
 * LineParameters, and has Build3DLine write two vertices a point in camera space. It then takes
 * both pointers back, releases the chunk and draws it under the camera-to-world matrix, so
 * writing, release and draw must keep that order. StripPoints gives callers scratch room for the
 * points they pass in.
 */
#include "Runtime/Filters/Mesh/LineBuilder.h"

#include <cmath>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/VBO.h"

void Build3DLine(LineParameters* parameters, const Vector3f* points, int count)
{
    // A single point has no direction, and last would be 0, so that the division for t below would
    // be 0 / 0.
    if (parameters == nullptr || points == nullptr || count < 2)
        return;
    const Matrix4x4f& view = parameters->cameraTransform;
    LineVertex* out = parameters->outVertices;
    MinMaxAABB* bounds = parameters->bounds;
    const ColorRGBAf start = parameters->color1.ToColorRGBAf();
    const ColorRGBAf end = parameters->color2.ToColorRGBAf();
    const float last = float(count - 1);

    Vector3f current = view.MultiplyPoint3(points[0]);
    Vector3f direction(0, 0, 0);
    for (int i = 0; i < count; ++i)
    {
        Vector3f next = current;
        if (i + 1 < count)
        {
            next = view.MultiplyPoint3(points[i + 1]);
            direction = current - next;
        }
        // The last point keeps the direction of the one before it.
        const Vector3f side3 = Cross(current, direction);
        // In camera space the point itself is the ray from the eye, so its cross product with the
        // segment lies across both. Only x and y are kept; a segment that runs straight along the
        // ray gives length 0, and the point's two vertices then coincide.
        float sx = side3.x, sy = side3.y;
        const float length = std::sqrt(sx * sx + sy * sy);
        if (length > 0)
        {
            sx /= length;
            sy /= length;
        }
        else
            sx = sy = 0;

        const float t = float(i) / last;
        const float half = ((1.0F - t) * parameters->startWidth + t * parameters->endWidth) * 0.5F;
        // At t = 1 the gradient position is 262143, that is key 3 with fraction 255, so the blend
        // partner is key 4, the last of the five.
        ColorRGBA32 color;
        if (parameters->gradient != nullptr)
            color = parameters->gradient->GetFixed(uint32_t(t * 262143.0F));
        else
            color.Set(ColorRGBAf((1.0F - t) * start.r + t * end.r, (1.0F - t) * start.g + t * end.g,
                                 (1.0F - t) * start.b + t * end.b, (1.0F - t) * start.a + t * end.a));
        out[0].position = Vector3f(current.x - sx * half, current.y - sy * half, current.z);
        out[0].color = color;
        out[0].uv = Vector2f(t, 1.0F);
        out[1].position = Vector3f(current.x + sx * half, current.y + sy * half, current.z);
        out[1].color = color;
        out[1].uv = Vector2f(t, 0.0F);
        out += 2;
        if (bounds != nullptr)
            bounds->Encapsulate(points[i]);
        current = next;
    }
    if (bounds != nullptr)
        bounds->Encapsulate(points[count - 1]);
}

// 165 points take 1980 bytes and use the member array; 166 would take 1992 and are allocated.
StripPoints::StripPoints(size_t count)
    : m_Points(count <= kOnStack ? m_OnStack
                                 : static_cast<Vector3f*>(KESTO_MALLOC(kMemTempAlloc, count * sizeof(Vector3f))))
{
}

StripPoints::~StripPoints()
{
    if (m_Points != m_OnStack)
        KESTO_FREE(kMemTempAlloc, m_Points);
}

bool DrawCameraFacingStrip(LineParameters& parameters, const Vector3f* points, int count, const Camera& camera,
                           const MaterialPropertyBlock* properties, const ChannelAssigns& channels, MinMaxAABB& bounds)
{
    const uint32_t channelMask =
        (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    const uint32_t vertexCount = uint32_t(count) * 2;
    if (!vbo.GetChunk(channelMask, vertexCount, 0, DynamicVBO::kChunkStripNoIndices, &vertices, &indices))
        return false;
    parameters.outVertices = static_cast<LineVertex*>(vertices);
    parameters.bounds = &bounds;
    parameters.cameraTransform = camera.GetWorldToCameraMatrix();
    Build3DLine(&parameters, points, count);
    // Both pointers were borrowed for this call, while the parameters live on in the caller.
    parameters.outVertices = nullptr;
    parameters.bounds = nullptr;
    vbo.ReleaseChunk(vertexCount, 0);
    // The vertices are in camera space.
    device.SetWorldMatrix(camera.GetCameraToWorldMatrix().GetPtr());
    if (properties != nullptr)
        device.SetMaterialProperties(*properties);
    vbo.DrawChunk(channels);
    return true;
}
