#pragma once
// TweenScaleGroup: scales every direct child of its object (listed once, in name order) from
// `from` to `to`; the object's own scale is not touched.
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/UITweener.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
class TweenScaleGroup : public zunda::UITweener
{
    BRASK_CLASS(TweenScaleGroup, zunda::UITweener)
public:
    using TransformList = System::Collections::Generic::List<brask::Ref<KestoEngine::Transform>>;

    KestoEngine::Vector3 from;
    KestoEngine::Vector3 to;
    brask::Ref<TransformList> mTransList;
    brask::Ref<KestoEngine::Transform> mTrans;

    void Ctor();
    void Awake() { InitList(); }
    KestoEngine::Transform* get_cachedTransform();
    void InitList();
    KestoEngine::Vector3 get_scale();
    void set_scale(KestoEngine::Vector3 value);
    void OnUpdate(float factor, bool isFinished) override;

    static TweenScaleGroup* Begin(KestoEngine::GameObject* go, float duration, KestoEngine::Vector3 scale);
};
} // namespace game
