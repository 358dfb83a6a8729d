/*
 * OnUpdate blends position, rotation and scale towards another transform, starting either from a
 * second transform or from a pose captured from the object itself. Position and rotation are in
 * world space, while scale is local. The end transforms are read again at each update, so the
 * object keeps heading for a target that moves. Both forms of Begin meet in the one with four
 * arguments.
 */
#include "zunda/TweenTransform.h"

#include "scripting-api/gameobjects/Transform.h"

namespace zunda
{
using KestoEngine::Quaternion;
using KestoEngine::Transform;
using KestoEngine::Vector3;

void TweenTransform::Ctor()
{
    UITweener::Ctor();
}

void TweenTransform::OnUpdate(float factor, bool isFinished)
{
    // With no end nothing is written, captured or reparented.
    if (to == nullptr)
        return;
    // The empty reference also marks that no pose has been captured. The pose is kept because the
    // writes below change the transform: going from 0 to 10, factor 0.5 gives 5 and 0.6 should
    // give 6, but starting again from the 5 would give 8.
    if (mTrans == nullptr)
    {
        mTrans = get_transform();
        mPos = mTrans->get_position();
        mRot = mTrans->get_rotation();
        mScale = mTrans->get_localScale();
    }
    const float rest = 1.0f - factor;
    if (from != nullptr)
    {
        mTrans->set_position(from->get_position() * rest + to->get_position() * factor);
        mTrans->set_localScale(from->get_localScale() * rest + to->get_localScale() * factor);
        mTrans->set_rotation(Quaternion::Slerp(from->get_rotation(), to->get_rotation(), factor));
    }
    else
    {
        mTrans->set_position(mPos * rest + to->get_position() * factor);
        mTrans->set_localScale(mScale * rest + to->get_localScale() * factor);
        mTrans->set_rotation(Quaternion::Slerp(mRot, to->get_rotation(), factor));
    }
    // Done after the pose has been written, and only on the update marked as finished.
    if (parentWhenFinished && isFinished)
        mTrans->set_parent(to.Get());
}

TweenTransform* TweenTransform::Begin(KestoEngine::GameObject* go, float duration, Transform* to)
{
    // A null start selects the captured pose in OnUpdate.
    return Begin(go, duration, nullptr, to);
}

TweenTransform* TweenTransform::Begin(KestoEngine::GameObject* go, float duration, Transform* from, Transform* to)
{
    TweenTransform* comp = UITweener::Begin<TweenTransform>(go, duration);
    comp->from = from;
    comp->to = to;
    if (duration <= 0.0f)
    {
        comp->Sample(1.0f, true);
        comp->set_enabled(false);
    }
    return comp;
}

void TweenTransform::Register(brask::ClassBuilder<TweenTransform>& c)
{
    using Self = TweenTransform;
    using BeginTo = TweenTransform* (*)(KestoEngine::GameObject*, float, Transform*);
    using BeginFromTo = TweenTransform* (*)(KestoEngine::GameObject*, float, Transform*, Transform*);
    // Begin is overloaded, so its bare address would be ambiguous; the casts to the two pointer
    // types pick one overload each.
    c.Name("", "TweenTransform")
        .Field("from", &Self::from)
        .Field("to", &Self::to)
        .Field("parentWhenFinished", &Self::parentWhenFinished)
        .Field("mTrans", &Self::mTrans, BRASK_FIELD_PRIVATE)
        .Field("mPos", &Self::mPos, BRASK_FIELD_PRIVATE)
        .Field("mRot", &Self::mRot, BRASK_FIELD_PRIVATE)
        .Field("mScale", &Self::mScale, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("OnUpdate", &Self::OnUpdate)
        .Method("Begin", static_cast<BeginTo>(&Self::Begin))
        .Method("Begin", static_cast<BeginFromTo>(&Self::Begin));
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterTweenTransformClasses()
{
    brask::ClassOf<TweenTransform>();
}
} // namespace zunda
