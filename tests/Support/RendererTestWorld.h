#pragma once
// A world of test renderers and cameras for the renderer, registry and culling tests: the engine's
// classes with the test renderer type, a fresh render manager, renderer registry and renderer
// update list for every test, and a 1024 x 768 window. Cameras sit at the origin looking along +z.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TestRenderer.h"

class RendererWorld : public ::testing::Test
{
public:
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(&RegisterTestRenderer); }
    void SetUp() override
    {
        RenderManager::CleanupClass();
        RenderManager::InitializeClass();
        RenderManager::SetWindowRect({0.0F, 0.0F, 1024.0F, 768.0F});
        Kesto::Scene::ResetForTests();
        Renderer::ResetClassStateForTests();
    }
    void TearDown() override
    {
        DestroyAllGameObjectsAndComponents();
        Kesto::Scene::ResetForTests();
        Renderer::ResetClassStateForTests();
        RenderManager::SetWindowRect({});
    }

    // A test renderer on a new game object at `position` on `layer`, its box `extent` around it.
    static TestRenderer* NewRenderer(const char* name, const Vector3f& position, int layer = 0, float extent = 0.5F,
                                     bool active = true)
    {
        GameObject* go = NewGameObjectWithTransform(name, false);
        go->GetTransformPtr()->SetPosition(position);
        go->SetLayer(layer);
        auto* renderer = static_cast<TestRenderer*>(AddComponent(*go, ClassID_TestRenderer));
        renderer->SetLocalBounds(AABB(Vector3f::zero, Vector3f(extent, extent, extent)));
        if (active)
            go->Activate();
        return renderer;
    }
    // An enabled camera at the origin looking along +z (near 0.3, far 1000, 60 degrees).
    static Camera* NewCamera(const char* name)
    {
        GameObject* go = NewGameObjectWithTransform(name, false);
        Camera* camera = static_cast<Camera*>(AddComponent(*go, ClassID(Camera)));
        go->Activate();
        return camera;
    }
    static std::string NameOf(const BaseRenderer* renderer)
    {
        const Component* component = dynamic_cast<const Component*>(renderer);
        return component != nullptr ? component->GetGameObject().GetName() : std::string("?");
    }
    // Culls with the camera inside one camera render of the registry; the visible renderers'
    // names in node order.
    static std::vector<std::string> Visible(Camera& camera)
    {
        Kesto::Scene& scene = Kesto::GetScene();
        scene.BeginCameraRender();
        std::vector<std::string> names = VisibleNoCameraRender(camera);
        scene.EndCameraRender();
        return names;
    }
    static std::vector<std::string> VisibleNoCameraRender(Camera& camera)
    {
        CullResults results;
        camera.Cull(results);
        std::vector<std::string> names;
        for (const VisibleNode& node : results.nodes)
            names.push_back(NameOf(node.renderer));
        return names;
    }
    // The start of a frame as the player loop runs it: last frame's notices, then the renderers'
    // deferred updates.
    static void BeginFrame()
    {
        Kesto::GetScene().NotifyInvisible();
        RenderManager::UpdateAllRenderers();
    }
    // One frame of the camera as the render manager renders it: the frame's start, then the
    // camera's cull and render inside one camera render of the registry.
    static void RenderFrame(Camera& camera)
    {
        BeginFrame();
        Kesto::Scene& scene = Kesto::GetScene();
        scene.BeginCameraRender();
        CullResults results;
        camera.Cull(results);
        camera.Render(results, Camera::kRenderFlagSetRenderTarget);
        scene.EndCameraRender();
    }
};
