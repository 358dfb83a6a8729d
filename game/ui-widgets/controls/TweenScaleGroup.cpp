/*
 * Gives a set of child transforms one common local scale on each tween step. The children are
 * collected by InitList, which Awake calls and which get_scale and set_scale call again, so
 * whichever comes first builds the list. Begin takes the first child's scale as the start for all
 * of them, then OnUpdate blends towards the end scale.
 */
#include "game/ui-widgets/controls/TweenScaleGroup.h"

#include "game/core/Util.h" // GetAlphaOrderChilds
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
using KestoEngine::Vector3;

void TweenScaleGroup::Ctor()
{
    UITweener::Ctor();
    from = Vector3(1.0f, 1.0f, 1.0f);
    to = Vector3(1.0f, 1.0f, 1.0f);
}

KestoEngine::Transform* TweenScaleGroup::get_cachedTransform()
{
    if (mTrans == nullptr)
        mTrans = get_transform();
    return mTrans.Get();
}

void TweenScaleGroup::InitList()
{
    // The list is built a single time; children added or removed afterwards don't change it.
    if (mTransList != nullptr)
        return;
    mTransList = Util::GetAlphaOrderChilds(get_cachedTransform());
}

Vector3 TweenScaleGroup::get_scale()
{
    // Begin may reach this before Awake has run, so the list can't be taken for granted.
    InitList();
    // A group without children reports the neutral scale, the same value Ctor gives to both ends.
    if (mTransList->get_Count() == 0)
        return Vector3(1.0f, 1.0f, 1.0f);
    return mTransList->get_Item(0)->get_localScale();
}

void TweenScaleGroup::set_scale(Vector3 value)
{
    InitList();
    for (int32_t i = 0; i < mTransList->get_Count(); ++i)
        mTransList->get_Item(i)->set_localScale(value);
}

void TweenScaleGroup::OnUpdate(float factor, bool isFinished)
{
    // Each axis is blended by itself: from (1, 1, 1) to (2, 1, 1), factor 0.25 gives (1.25, 1, 1).
    set_scale(from * (1.0f - factor) + to * factor);
}

TweenScaleGroup* TweenScaleGroup::Begin(KestoEngine::GameObject* go, float duration, Vector3 scale)
{
    TweenScaleGroup* comp = UITweener::Begin<TweenScaleGroup>(go, duration);
    comp->from = comp->get_scale();
    comp->to = scale;
    if (duration <= 0.0f)
    {
        // A zero or negative duration sets the end scale now and leaves no running tween behind.
        comp->Sample(1.0f, true);
        comp->set_enabled(false);
    }
    return comp;
}

void TweenScaleGroup::Register(brask::ClassBuilder<TweenScaleGroup>& c)
{
    using Self = TweenScaleGroup;
    c.Name("", "TweenScaleGroup")
        .Field("from", &Self::from)
        .Field("to", &Self::to)
        .Field("mTransList", &Self::mTransList, BRASK_FIELD_PRIVATE)
        .Field("mTrans", &Self::mTrans, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Awake", &Self::Awake)
        .Method("get_cachedTransform", &Self::get_cachedTransform)
        .Method("InitList", &Self::InitList)
        .Method("get_scale", &Self::get_scale)
        .Method("set_scale", &Self::set_scale)
        .Method("OnUpdate", &Self::OnUpdate)
        .Method("Begin", &Self::Begin);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterTweenScaleGroupClasses()
{
    brask::ClassOf<TweenScaleGroup>();
}
} // namespace game
