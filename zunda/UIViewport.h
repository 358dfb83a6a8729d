#pragma once
// UIViewport: sets the viewport of the camera on its object to the screen rectangle between two
// scene points as a source camera sees them, and scales its orthographic size with the height.
#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class Camera;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UIViewport : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIViewport, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::Camera> sourceCamera;
    brask::Ref<KestoEngine::Transform> topLeft;
    brask::Ref<KestoEngine::Transform> bottomRight;
    float fullSize;
    brask::Ref<KestoEngine::Camera> mCam;

    void Ctor();
    void Start();
    void LateUpdate();
};
} // namespace zunda
