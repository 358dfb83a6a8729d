// Mesh renderers drawn through the render loops' batch collector on an OpenGL ES device on Mesa
// (built once per device): four one-quad meshes of four colours under one pass become one dynamic
// batch, one draw call, and each quad keeps its colour; with dynamic batching off they are four
// draw calls with the same pixels.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/BatchRenderer.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "tests/Runtime/GfxDevice/opengles/GLESDeviceFixture.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
// Vertex colours straight through, positions through the per-draw matrix.
const char* const kVertexColorVertex =
    "attribute vec4 _glesVertex;\n"
    "attribute vec4 _glesColor;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "varying lowp vec4 color;\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; color = _glesColor; }\n";
const char* const kVertexColorFragment = "precision mediump float;\n"
                                         "varying lowp vec4 color;\n"
                                         "void main() { gl_FragColor = color; }\n";

struct Quad
{
    Vector3f center;
    ColorRGBA32 color;
    int pixelX, pixelY; // the quad's centre on the 32 × 32 target
};
// One quad in each quarter of clip space.
const Quad kQuads[4] = {
    {Vector3f(-0.5F, -0.5F, 0), ColorRGBA32(255, 0, 0, 255), 8, 8},
    {Vector3f(0.5F, -0.5F, 0), ColorRGBA32(0, 255, 0, 255), 24, 8},
    {Vector3f(-0.5F, 0.5F, 0), ColorRGBA32(0, 0, 255, 255), 8, 24},
    {Vector3f(0.5F, 0.5F, 0), ColorRGBA32(255, 255, 255, 255), 24, 24},
};

class MeshRendererMesa : public GLESDeviceFixture
{
protected:
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(); }
    void TearDown() override
    {
        SetManagerPtrInContext(ManagerContext::kBuildSettings, nullptr);
        DestroyAllGameObjectsAndComponents();
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        GLESDeviceFixture::TearDown();
    }

    // A renderer at the quad's centre showing a one-quad mesh (half a unit wide) of its colour.
    MeshRenderer* QuadRenderer(const Quad& quad)
    {
        Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
        m_Objects.push_back(mesh);
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        const Vector3f corners[4] = {Vector3f(-0.25F, -0.25F, 0), Vector3f(0.25F, -0.25F, 0), Vector3f(0.25F, 0.25F, 0),
                                     Vector3f(-0.25F, 0.25F, 0)};
        const ColorRGBA32 colors[4] = {quad.color, quad.color, quad.color, quad.color};
        const uint32_t triangles[6] = {0, 1, 2, 0, 2, 3};
        mesh->SetVertices(corners, 4);
        mesh->SetColors(colors, 4);
        mesh->SetIndices(triangles, 6, 0, kPrimitiveTriangles);
        GameObject* go = NewGameObjectWithTransform("Quad");
        go->GetTransformPtr()->SetPosition(quad.center);
        auto* renderer = static_cast<MeshRenderer*>(AddComponent(*go, ClassID(MeshRenderer)));
        renderer->SetSharedMesh(mesh);
        return renderer;
    }

    // Draws the four quads through the batch collector in one frame; the GL draw calls made.
    uint64_t DrawQuads(std::vector<uint8_t>& pixels)
    {
        std::vector<MeshRenderer*> renderers;
        for (const Quad& quad : kQuads)
            renderers.push_back(QuadRenderer(quad));
        UseProgram(kVertexColorVertex, kVertexColorFragment);
        ChannelAssigns channels;
        channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        channels.Bind(kShaderChannelColor, kVertexCompColor);

        m_Device->BeginFrame();
        const float black[4] = {0, 0, 0, 1};
        m_Device->Clear(7, black, 1.0F, 0);
        StartCounting();
        BatchRenderer batches;
        for (MeshRenderer* renderer : renderers)
        {
            Matrix4x4f world;
            renderer->GetGameObject().GetTransformPtr()->CalculateTransformMatrix(world);
            batches.Add(renderer, 0, &channels, world, 0);
        }
        batches.Flush();
        const uint64_t draws = GetGLCallCount(kGL_DrawElements) + GetGLCallCount(kGL_DrawArrays);
        SetGLCallCounting(false);
        m_Device->EndFrame();
        pixels = Capture();
        return draws;
    }

    void ExpectQuadColors(const std::vector<uint8_t>& pixels)
    {
        for (const Quad& quad : kQuads)
        {
            const uint8_t* p = Pixel(pixels, quad.pixelX, quad.pixelY);
            EXPECT_EQ(quad.color.r, p[0]) << "quad at " << quad.pixelX << ", " << quad.pixelY;
            EXPECT_EQ(quad.color.g, p[1]) << "quad at " << quad.pixelX << ", " << quad.pixelY;
            EXPECT_EQ(quad.color.b, p[2]) << "quad at " << quad.pixelX << ", " << quad.pixelY;
        }
        // Between the quads the target stays cleared.
        EXPECT_EQ(0, Pixel(pixels, 16, 16)[0] + Pixel(pixels, 16, 16)[1] + Pixel(pixels, 16, 16)[2]);
    }

    std::vector<Object*> m_Objects;
};
} // namespace

TEST_F(MeshRendererMesa, FourSmallQuadsAreOneDynamicBatchAndKeepTheirColours)
{
    std::vector<uint8_t> pixels;
    EXPECT_EQ(1u, DrawQuads(pixels));
    ExpectQuadColors(pixels);
}

TEST_F(MeshRendererMesa, WithDynamicBatchingOffTheQuadsAreFourDrawsWithTheSamePixels)
{
    auto* settings = static_cast<BuildSettings*>(Object::Produce(ClassID(BuildSettings)));
    m_Objects.push_back(settings);
    settings->enableDynamicBatching = false;
    SetManagerPtrInContext(ManagerContext::kBuildSettings, settings);
    std::vector<uint8_t> pixels;
    EXPECT_EQ(4u, DrawQuads(pixels));
    ExpectQuadColors(pixels);
}
