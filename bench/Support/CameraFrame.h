#pragma once
// A camera's cull and render inside the scene's camera bracket, and the whole frame the player
// runs around it: the renderers' updates first, the temporary memory given back after.
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/GfxDevice/GfxDevice.h"

inline void CullAndRenderCamera(Camera& camera, bool render = true)
{
    Kesto::Scene& scene = Kesto::GetScene();
    scene.BeginCameraRender();
    {
        CullResults results;
        camera.Cull(results);
        if (render)
            camera.Render(results, Camera::kRenderFlagSetRenderTarget);
    }
    scene.EndCameraRender();
}

inline void RunCameraFrame(GfxDevice& device, Camera& camera)
{
    device.BeginFrame();
    Kesto::GetScene().NotifyInvisible();
    RenderManager::UpdateAllRenderers();
    CullAndRenderCamera(camera);
    device.EndFrame();
    GetMemoryManager().FrameMaintenance(false);
}
