#pragma once
// The scene's renderer registry, as far as the render manager reaches it: every on-screen camera
// is wrapped in BeginCameraRender and EndCameraRender (occlusion data rebuilt on request before,
// renderer removals deferred during culling performed after). Nothing is registered yet.
namespace Kesto
{
class Scene
{
public:
    void BeginCameraRender();
    void EndCameraRender();
};

Scene& GetScene();
} // namespace Kesto
