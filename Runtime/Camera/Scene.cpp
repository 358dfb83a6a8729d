#include "Runtime/Camera/Scene.h"

#include "Runtime/Camera/RenderSeams.h"

namespace
{
RenderSeamObserver gObserver = nullptr;
}

void SetRenderSeamObserver(RenderSeamObserver observer)
{
    gObserver = observer;
}

void NotifyRenderSeam(RenderSeam seam, Camera* camera)
{
    if (gObserver != nullptr)
        gObserver(seam, camera);
}

namespace Kesto
{
void Scene::BeginCameraRender()
{
    NotifyRenderSeam(RenderSeam::kBeginCameraRender, nullptr);
}

void Scene::EndCameraRender()
{
    NotifyRenderSeam(RenderSeam::kEndCameraRender, nullptr);
}

Scene& GetScene()
{
    static Scene scene;
    return scene;
}
} // namespace Kesto
