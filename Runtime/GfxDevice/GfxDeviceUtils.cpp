#include "Runtime/GfxDevice/GfxDeviceUtils.h"

#include <cmath> // cos

#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/VBO.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The dodecahedron the sphere is drawn as: its unit corners and its pentagons.
const float kSphereCorners[20][3] = {
    {0.607F, 0.0F, 0.795F},      {0.188F, 0.577F, 0.795F},  {-0.491F, 0.357F, 0.795F},   {-0.491F, -0.357F, 0.795F},
    {0.188F, -0.577F, 0.795F},   {0.982F, 0.0F, 0.188F},    {0.795F, 0.577F, -0.188F},   {0.304F, 0.934F, 0.188F},
    {-0.304F, 0.934F, -0.188F},  {-0.795F, 0.577F, 0.188F}, {-0.982F, 0.0F, -0.188F},    {-0.795F, -0.577F, 0.188F},
    {-0.304F, -0.934F, -0.188F}, {0.304F, -0.934F, 0.188F}, {0.795F, -0.577F, -0.188F},  {0.491F, 0.357F, -0.795F},
    {-0.188F, 0.577F, -0.795F},  {-0.607F, 0.0F, -0.795F},  {-0.188F, -0.577F, -0.795F}, {0.491F, -0.357F, -0.795F},
};
const int kSpherePentagons[12][5] = {
    {0, 1, 2, 3, 4},      {0, 5, 6, 7, 1},      {1, 7, 8, 9, 2},    {2, 9, 10, 11, 3},
    {3, 11, 12, 13, 4},   {4, 13, 14, 5, 0},    {15, 16, 8, 7, 6},  {16, 17, 10, 9, 8},
    {17, 18, 12, 11, 10}, {18, 19, 14, 13, 12}, {19, 15, 6, 5, 14}, {15, 19, 18, 17, 16},
};
// The dodecahedron's corners lie this far out for a sphere of radius 1.
const float kSphereScale = 1.258408F;

// The cube's faces, four corners each, as signs of x, y and z.
const signed char kCubeCorners[6][4][3] = {
    {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}}, {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},
    {{-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}}, {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}},
    {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}, {{1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}},
};

// One skinning job: its record (writing to the mapped stream when a buffer is given) and the
// buffer whose stream 0 it holds mapped.
struct SkinTask
{
    SkinMeshInfo info;
    VBO* vbo = nullptr;
};
std::vector<SkinTask> g_SkinTasks;
int g_SkinJobGroup = -1;
} // namespace

void CalculateDeviceProjectionMatrix(Matrix4x4f& m, bool usesOpenGLConventions, bool flipY)
{
    if (usesOpenGLConventions)
        return;
    if (flipY)
        for (int column = 0; column < 4; ++column)
            m.Get(1, column) = -m.Get(1, column);
    for (int column = 0; column < 4; ++column)
        m.Get(2, column) = 0.5F * m.Get(2, column) + 0.5F * m.Get(3, column);
}

void GfxDevice::ImmediateShape(float x, float y, float z, float scale, ImmediateShapeType shape)
{
    if (shape == kShapeCube)
    {
        ImmediateBegin(kPrimitiveQuads);
        ImmediateNormal(0, 0, 0);
        for (const auto& face : kCubeCorners)
            for (const auto& corner : face)
                ImmediateVertex(x + corner[0] * scale, y + corner[1] * scale, z + corner[2] * scale);
        ImmediateEnd();
        return;
    }
    if (shape == kShapeSphere)
    {
        const float r = scale * kSphereScale;
        ImmediateBegin(kPrimitiveTriangles);
        ImmediateNormal(0, 0, 0);
        for (const auto& pentagon : kSpherePentagons)
            // A fan of three triangles: (a, b, c), (a, c, d), (a, d, e).
            for (int triangle = 0; triangle < 3; ++triangle)
                for (int corner : {pentagon[0], pentagon[triangle + 1], pentagon[triangle + 2]})
                {
                    const float* unit = kSphereCorners[corner];
                    ImmediateVertex(x + r * unit[0], y + r * unit[1], z + r * unit[2]);
                }
        ImmediateEnd();
        return;
    }
    ErrorString("Unknown ImmediateShape");
}

void GfxDevice::SetupVertexLightParams(int light, const GfxVertexLight& data)
{
    static const int lightColor0 = BuiltinVectorIndex("kesto_LightColor0");
    static const int lightPosition0 = BuiltinVectorIndex("kesto_LightPosition0");
    static const int spotDirection0 = BuiltinVectorIndex("kesto_SpotDirection0");
    static const int lightAtten0 = BuiltinVectorIndex("kesto_LightAtten0");
    static const int matrixV = BuiltinMatrixIndex("kesto_MatrixV");

    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    const Matrix4x4f& view = values.GetMatrixParam(matrixV);
    const Vector3f position(data.position.x, data.position.y, data.position.z);
    values.SetVectorParam(lightColor0 + light, data.color);
    if (data.type == GfxVertexLight::kTypeDirectional)
    {
        const Vector3f direction = view.MultiplyVector3(position);
        values.SetVectorParam(lightPosition0 + light, Vector4f(-direction.x, -direction.y, -direction.z, 0.0F));
    }
    else
    {
        const Vector3f point = view.MultiplyPoint3(position);
        values.SetVectorParam(lightPosition0 + light, Vector4f(point.x, point.y, point.z, 1.0F));
    }
    const float rangeSquared = data.range * data.range;
    if (data.spotAngle > 0.0F)
    {
        const Vector3f spot =
            view.MultiplyVector3(Vector3f(data.spotDirection.x, data.spotDirection.y, data.spotDirection.z));
        values.SetVectorParam(spotDirection0 + light, Vector4f(-spot.x, -spot.y, -spot.z, 0.0F));
        const float angle = data.spotAngle / 360.0F * 2.0F * 3.1415927F;
        const float cosOuter = std::cos(angle * 0.5F);
        const float cosInner = std::cos(angle * 0.25F);
        const float difference = cosInner - cosOuter;
        const float k = difference == 0.0F ? 1.0F : 1.0F / difference;
        values.SetVectorParam(lightAtten0 + light, Vector4f(cosOuter, k, data.quadAtten, rangeSquared));
    }
    else
    {
        values.SetVectorParam(spotDirection0 + light, Vector4f(0.0F, 0.0F, 1.0F, 0.0F));
        values.SetVectorParam(lightAtten0 + light, Vector4f(-1.0F, 1.0F, data.quadAtten, rangeSquared));
    }
}

void GfxDevice::BeginSkinning(int maxSkinCount)
{
    // Without a scheduler (or a free group) every mesh is skinned as it comes.
    JobScheduler* scheduler = GetJobSchedulerPtr();
    g_SkinJobGroup = scheduler != nullptr ? scheduler->BeginGroup(maxSkinCount) : -1;
    // The jobs point into the array: it must not move while they run.
    g_SkinTasks.reserve(static_cast<size_t>(maxSkinCount));
}

bool GfxDevice::SkinMesh(const SkinMeshInfo& skin, VBO* vbo)
{
    SkinMeshInfo info = skin;
    if (vbo != nullptr)
    {
        VertexStreamData mapped;
        if (!vbo->MapVertexStream(mapped, 0))
        {
            info.Release();
            return false;
        }
        info.destVertices = mapped.buffer;
    }
    // A mesh beyond the count BeginSkinning reserved for would move the array under running jobs:
    // it is skinned here instead, as is every mesh when no job group is open.
    if (g_SkinJobGroup < 0 || g_SkinTasks.size() >= g_SkinTasks.capacity())
    {
        DeformSkinnedMesh(info);
        if (vbo != nullptr)
            vbo->UnmapVertexStream(0);
        info.Release();
        return true;
    }
    g_SkinTasks.push_back({info, vbo});
    GetJobScheduler().SubmitJob(g_SkinJobGroup, DeformSkinnedMeshJob, &g_SkinTasks.back().info, nullptr);
    return true;
}

void GfxDevice::EndSkinning()
{
    if (g_SkinJobGroup >= 0 && GetJobSchedulerPtr() != nullptr)
        GetJobScheduler().WaitForGroup(g_SkinJobGroup);
    g_SkinJobGroup = -1;
    for (SkinTask& task : g_SkinTasks)
    {
        if (task.vbo != nullptr)
            task.vbo->UnmapVertexStream(0);
        task.info.Release();
    }
    g_SkinTasks.clear();
}
