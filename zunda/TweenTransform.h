#pragma once
// TweenTransform: moves, turns and sizes the object from the transform `from` (or, without one,
// from where the object stood at its first update) to the transform `to`; with
// `parentWhenFinished` the object becomes a child of `to` at the end.
#include "scripting-api/math/Quaternion.h"
#include "zunda/UITweener.h"

namespace KestoEngine
{
class Transform;
}

namespace zunda
{
class TweenTransform : public UITweener
{
    BRASK_CLASS(TweenTransform, UITweener)
public:
    brask::Ref<KestoEngine::Transform> from;
    brask::Ref<KestoEngine::Transform> to;
    bool parentWhenFinished;
    brask::Ref<KestoEngine::Transform> mTrans;
    KestoEngine::Vector3 mPos;
    KestoEngine::Quaternion mRot;
    KestoEngine::Vector3 mScale;

    void Ctor();
    void OnUpdate(float factor, bool isFinished) override;

    static TweenTransform* Begin(KestoEngine::GameObject* go, float duration, KestoEngine::Transform* to);
    static TweenTransform* Begin(KestoEngine::GameObject* go, float duration, KestoEngine::Transform* from,
                                 KestoEngine::Transform* to);
};
} // namespace zunda
