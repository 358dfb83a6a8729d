/*
 * Begin takes the object's present place as the start, and OnUpdate writes the blend of start and
 * end through the cached transform. Reading and writing both use local coordinates, so the ends
 * are relative to the parent and the motion follows a parent that moves.
 */
#include "zunda/TweenPosition.h"

#include "scripting-api/gameobjects/Transform.h"

namespace zunda
{
using KestoEngine::Vector3;

void TweenPosition::Ctor()
{
    UITweener::Ctor();
}

KestoEngine::Transform* TweenPosition::get_cachedTransform()
{
    if (mTrans == nullptr)
        mTrans = get_transform();
    return mTrans.Get();
}

Vector3 TweenPosition::get_position()
{
    // Reads the transform afresh, so a move made elsewhere is seen; only the reference to the
    // transform is cached.
    return get_cachedTransform()->get_localPosition();
}

void TweenPosition::set_position(Vector3 value)
{
    get_cachedTransform()->set_localPosition(value);
}

void TweenPosition::OnUpdate(float factor, bool isFinished)
{
    // Unclamped, so overshoot shows: from x = 0 to x = 100, a factor of 1.1 puts the object at
    // 110.
    set_position(from * (1.0f - factor) + to * factor);
}

TweenPosition* TweenPosition::Begin(KestoEngine::GameObject* go, float duration, Vector3 pos)
{
    TweenPosition* comp = UITweener::Begin<TweenPosition>(go, duration);
    comp->from = comp->get_position();
    // The end is in the parent's space; a world position must be converted by the caller first.
    comp->to = pos;
    if (duration <= 0.0f)
    {
        comp->Sample(1.0f, true);
        comp->set_enabled(false);
    }
    return comp;
}

void TweenPosition::Register(brask::ClassBuilder<TweenPosition>& c)
{
    using Self = TweenPosition;
    c.Name("", "TweenPosition")
        .Field("from", &Self::from)
        .Field("to", &Self::to)
        .Field("mTrans", &Self::mTrans, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_cachedTransform", &Self::get_cachedTransform)
        .Method("get_position", &Self::get_position)
        .Method("set_position", &Self::set_position)
        .Method("OnUpdate", &Self::OnUpdate)
        .Method("Begin", &Self::Begin);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterTweenPositionClasses()
{
    brask::ClassOf<TweenPosition>();
}
} // namespace zunda
