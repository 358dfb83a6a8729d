#pragma once
// The drawing world of the particle benchmarks: the OpenGL ES 3.0 device over the no-op GL table,
// an orthographic current camera at (0, 0, -10) looking along +z and the pass of every draw
// (position, colour, first texture coordinate), stepped frame by frame as the player does.
#include <memory>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "bench/Support/EngineClasses.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "tests/Support/TestGameObjects.h"

namespace particlebench
{
struct DeviceWorld
{
    DeviceWorld()
    {
        // As the player's start: the main thread's temporary stack, which the draws' scratch
        // arrays come from.
        static const bool memoryStarted = (MemoryManager::StaticInitialize(), true);
        (void)memoryStarted;
        InitializeEngineClassesOnce();
        SetGLNoOpFunctions();
        gGraphicsCaps = GraphicsCaps();
        g_GraphicsCapsGLES = &gGraphicsCaps.gles;
        device = std::make_unique<GfxDeviceGLES30>(nullptr);
        SetGfxDevice(device.get());
        if (GetRenderManagerPtr() == nullptr)
            RenderManager::InitializeClass();
        GameObject* go = NewGameObjectWithTransform("camera", false);
        camera = static_cast<Camera*>(AddComponent(*go, ClassID(Camera)));
        camera->SetOrthographic(true);
        go->GetTransformPtr()->SetPosition(Vector3f(0.0f, 0.0f, -10.0f));
        go->Activate();
        GetRenderManager().SetCurrentCamera(camera);
        device->SetViewMatrix(camera->GetWorldToCameraMatrix().GetPtr());
        pass.Bind(kShaderChannelVertex, kVertexCompVertex);
        pass.Bind(kShaderChannelColor, kVertexCompColor);
        pass.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
    }
    ~DeviceWorld()
    {
        GetRenderManager().SetCurrentCamera(nullptr);
        DestroyObjectHighLevel(camera->GetGameObjectPtr());
        SetGfxDevice(nullptr);
    }
    DeviceWorld(const DeviceWorld&) = delete;
    DeviceWorld& operator=(const DeviceWorld&) = delete;

    // The device's frame end and the memory manager's upkeep, then the next frame's view.
    void NextDeviceFrame()
    {
        device->EndFrame();
        GetMemoryManager().FrameMaintenance(false);
        device->BeginFrame();
        device->SetViewMatrix(camera->GetWorldToCameraMatrix().GetPtr());
    }

    std::unique_ptr<GfxDeviceGLES30> device;
    Camera* camera = nullptr;
    ChannelAssigns pass;
};
} // namespace particlebench
