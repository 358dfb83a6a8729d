#pragma once
// TweenFOV: changes the field of view of the object's camera from `from` to `to`; an
// object without a camera is left alone.
#include "zunda/UITweener.h"

namespace KestoEngine
{
class Camera;
}

namespace zunda
{
class TweenFOV : public UITweener
{
    BRASK_CLASS(TweenFOV, UITweener)
public:
    float from;
    float to;
    brask::Ref<KestoEngine::Camera> mCam;

    void Ctor();
    KestoEngine::Camera* get_cachedCamera();
    // The camera's field of view; 0 without a camera, whose writes go nowhere.
    float get_fov();
    void set_fov(float value);
    void OnUpdate(float factor, bool isFinished) override;

    static TweenFOV* Begin(KestoEngine::GameObject* go, float duration, float to);
};
} // namespace zunda
