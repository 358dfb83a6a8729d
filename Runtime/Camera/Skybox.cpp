/*
 * Draws a cube around the camera with the given material, after setting world and, for non-stereo
 * cameras, projection matrices that keep it inside the depth range. The shader's pass count then
 * picks the path: six passes draw one 2D-textured face each, while any other count draws the whole
 * cube in every pass with positions as texture coordinates. Both paths read the same vertex table.
 */
#include "Runtime/Camera/Skybox.h"

#include <cstring> // std::memcpy

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h" // DeviceMVPMatricesState
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/VBO.h"

IMPLEMENT_CLASS(Skybox)
IMPLEMENT_OBJECT_SERIALIZE(Skybox)

const float Skybox::kCubeVertices[6][4][5] = {
    {{-1, 1, 1, 0, 1}, {1, 1, 1, 1, 1}, {1, -1, 1, 1, 0}, {-1, -1, 1, 0, 0}},
    {{1, 1, -1, 0, 1}, {-1, 1, -1, 1, 1}, {-1, -1, -1, 1, 0}, {1, -1, -1, 0, 0}},
    {{1, 1, 1, 0, 1}, {1, 1, -1, 1, 1}, {1, -1, -1, 1, 0}, {1, -1, 1, 0, 0}},
    {{-1, 1, -1, 0, 1}, {-1, 1, 1, 1, 1}, {-1, -1, 1, 1, 0}, {-1, -1, -1, 0, 0}},
    {{-1, 1, -1, 0, 1}, {1, 1, -1, 1, 1}, {1, 1, 1, 1, 0}, {-1, 1, 1, 0, 0}},
    {{-1, -1, 1, 0, 1}, {1, -1, 1, 1, 1}, {1, -1, -1, 1, 0}, {-1, -1, -1, 0, 0}},
};

namespace
{
// Must match a kCubeVertices row: three position floats, then two texture coordinates.
constexpr uint32_t kSkyboxChannels = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);
constexpr int kSixSidedPassCount = 6;
// Just inside the far plane of a stereo camera: the cube's corners lie at sqrt(3) of its scale.
constexpr float kStereoScale = 0.99F * 0.57735026F;

// Far plane at infinity over the projection's own x and y.
void MakeFarPlaneInfinite(Matrix4x4f& projection, float nearPlane)
{
    // At view distance d, z / w becomes 0.999999 - 1.999999 * nearPlane / d, which stays below 1
    // however large d is. With nearPlane 0.003 and d 10000 it is about 0.9999984.
    projection.Get(2, 2) = -0.999999F;
    projection.Get(2, 3) = -1.999999F * nearPlane;
    // Makes w grow with distance, so even the identity matrix of an orthographic camera gives a
    // perspective sky.
    projection.Get(3, 2) = -1.0F;
}
} // namespace

Material* Skybox::GetMaterial() const
{
    return m_CustomSkybox.Resolve();
}

void Skybox::RenderSkybox(Material* material, const Camera& camera)
{
    if (material == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    DeviceMVPMatricesState saved(device);

    const Vector3f position = camera.GetPosition();
    Matrix4x4f world;
    if (camera.GetStereoEnabled())
    {
        // The projection is left alone here, so the cube must fit the real far plane: far 1000
        // gives scale about 571.6 and corners about 990 away.
        const float scale = camera.GetFar() * kStereoScale;
        world.SetScale(Vector3f(scale, scale, scale));
        world.SetPosition(position);
    }
    else
    {
        // Ten times the far distance is not clipped only because the projection is replaced below.
        const float scale = camera.GetFar() * 10.0F;
        world.SetScale(Vector3f(scale, scale, scale));
        world.SetPosition(position);
        const float nearPlane = camera.GetNear() * 0.01F;
        Matrix4x4f projection;
        if (camera.GetOrthographic())
            projection.SetIdentity();
        else
            camera.GetSkyboxProjectionMatrix(nearPlane, projection);
        MakeFarPlaneInfinite(projection, nearPlane);
        device.SetProjectionMatrix(projection);
    }
    device.SetWorldMatrix(world.GetPtr());

    Shader* shader = material->GetShader();
    // Without a shader the count is 0 and neither path draws.
    const int passCount = shader != nullptr ? shader->GetPassCount(shader->GetActiveSubShaderIndex()) : 0;
    if (passCount == kSixSidedPassCount)
    {
        DynamicVBO& vbo = device.GetDynamicVBO();
        for (int face = 0; face < kSixSidedPassCount; ++face)
        {
            void* memory = nullptr;
            if (!vbo.GetChunk(kSkyboxChannels, 4, 0, DynamicVBO::kChunkQuadsNoIndices, &memory, nullptr))
                continue;
            std::memcpy(memory, kCubeVertices[face], sizeof(kCubeVertices[face]));
            vbo.ReleaseChunk(4, 0);
            // The face index is also the pass index, so the row order of kCubeVertices decides
            // which pass lands on which side.
            const ChannelAssigns* channels = material->SetPassWithShader(face, shader, 0);
            if (channels != nullptr)
                vbo.DrawChunk(*channels);
        }
        return;
    }
    for (int pass = 0; pass < passCount; ++pass)
    {
        material->SetPassWithShader(pass, shader, 0);
        device.ImmediateBegin(kPrimitiveQuads);
        for (const auto& face : kCubeVertices)
            for (const float* v : face)
            {
                // The corner position serves as the lookup direction; v[3] and v[4] matter only to
                // the six-pass path.
                device.ImmediateTexCoordAll(v[0], v[1], v[2]);
                device.ImmediateVertex(v[0], v[1], v[2]);
            }
        device.ImmediateEnd();
    }
}
