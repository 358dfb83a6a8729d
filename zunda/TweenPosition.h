#pragma once
// TweenPosition: moves the object's local position from `from` to `to` (past `to` when the curve
// overshoots).
#include "zunda/UITweener.h"

namespace KestoEngine
{
class Transform;
}

namespace zunda
{
class TweenPosition : public UITweener
{
    BRASK_CLASS(TweenPosition, UITweener)
public:
    KestoEngine::Vector3 from;
    KestoEngine::Vector3 to;
    brask::Ref<KestoEngine::Transform> mTrans;

    void Ctor();
    KestoEngine::Transform* get_cachedTransform();
    KestoEngine::Vector3 get_position();
    void set_position(KestoEngine::Vector3 value);
    void OnUpdate(float factor, bool isFinished) override;

    // Moves from the current local position to `pos` over `duration`; at once when duration <= 0.
    static TweenPosition* Begin(KestoEngine::GameObject* go, float duration, KestoEngine::Vector3 pos);
};
} // namespace zunda
