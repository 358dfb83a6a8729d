#pragma once
// TweenRotation: turns the object's local rotation from the Euler angles `from` to `to` (degrees)
// by spherical interpolation.
#include "scripting-api/math/Quaternion.h"
#include "zunda/UITweener.h"

namespace KestoEngine
{
class Transform;
}

namespace zunda
{
class TweenRotation : public UITweener
{
    BRASK_CLASS(TweenRotation, UITweener)
public:
    KestoEngine::Vector3 from;
    KestoEngine::Vector3 to;
    brask::Ref<KestoEngine::Transform> mTrans;

    void Ctor();
    KestoEngine::Transform* get_cachedTransform();
    KestoEngine::Quaternion get_rotation();
    void set_rotation(KestoEngine::Quaternion value);
    void OnUpdate(float factor, bool isFinished) override;

    // Turns from the current local rotation to `rot` over `duration`; at once when duration <= 0.
    static TweenRotation* Begin(KestoEngine::GameObject* go, float duration, KestoEngine::Quaternion rot);
};
} // namespace zunda
