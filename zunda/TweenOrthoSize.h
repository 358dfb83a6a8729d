#pragma once
// TweenOrthoSize: changes the orthographic size of the object's camera from `from` to `to`; an
// object without a camera is left alone.
#include "zunda/UITweener.h"

namespace KestoEngine
{
class Camera;
}

namespace zunda
{
class TweenOrthoSize : public UITweener
{
    BRASK_CLASS(TweenOrthoSize, UITweener)
public:
    float from;
    float to;
    brask::Ref<KestoEngine::Camera> mCam;

    void Ctor();
    KestoEngine::Camera* get_cachedCamera();
    // The camera's orthographic size; 0 without a camera, whose writes go nowhere.
    float get_orthoSize();
    void set_orthoSize(float value);
    void OnUpdate(float factor, bool isFinished) override;

    static TweenOrthoSize* Begin(KestoEngine::GameObject* go, float duration, float to);
};
} // namespace zunda
