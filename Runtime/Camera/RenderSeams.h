#pragma once
// The steps of a frame that the render manager calls: a camera's culling and drawing, the scene's
// per-camera begin and end, the renderers' deferred updates. Each announces itself here as it
// starts, so an observer (a test, a frame trace) sees them in order.
class Camera;

enum class RenderSeam
{
    kCull,              // Camera::Cull
    kRender,            // Camera::Render
    kBeginCameraRender, // Kesto::Scene::BeginCameraRender
    kEndCameraRender,   // Kesto::Scene::EndCameraRender
    kUpdateRenderers,   // Renderer::UpdateAllRenderersInternal
};

// camera is null for the seams that concern no camera.
typedef void (*RenderSeamObserver)(RenderSeam seam, Camera* camera);
// Null removes the observer.
void SetRenderSeamObserver(RenderSeamObserver observer);
void NotifyRenderSeam(RenderSeam seam, Camera* camera);
