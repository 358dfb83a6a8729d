#pragma once
// UIOrthoCamera: keeps the orthographic camera on its object at one world unit per screen pixel,
// for interface hierarchies without a root.
#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class Camera;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UIOrthoCamera : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIOrthoCamera, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::Camera> mCam;
    brask::Ref<KestoEngine::Transform> mTrans;

    void Start();
    void Update();
};
} // namespace zunda
