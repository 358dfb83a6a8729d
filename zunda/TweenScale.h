#pragma once
// TweenScale: sizes the object's local scale from `from` to `to` (past `to` when the curve
// overshoots); with `updateTable` the table above it lays its children out again.
#include "zunda/UITweener.h"

namespace KestoEngine
{
class Transform;
}

namespace zunda
{
class UITable;

class TweenScale : public UITweener
{
    BRASK_CLASS(TweenScale, UITweener)
public:
    KestoEngine::Vector3 from;
    KestoEngine::Vector3 to;
    bool updateTable;
    brask::Ref<KestoEngine::Transform> mTrans;
    brask::Ref<UITable> mTable;

    void Ctor();
    KestoEngine::Transform* get_cachedTransform();
    KestoEngine::Vector3 get_scale();
    void set_scale(KestoEngine::Vector3 value);
    void OnUpdate(float factor, bool isFinished) override;

    // Sizes from the current local scale to `scale` over `duration`; at once when duration <= 0.
    static TweenScale* Begin(KestoEngine::GameObject* go, float duration, KestoEngine::Vector3 scale);
};
} // namespace zunda
