/*
 * OnUpdate blends and writes the local scale, then, if asked to, flags a table above the object
 * for a new layout. The table is looked up on the first update that needs it and kept. Begin fills
 * in the two ends from the current scale and the requested one.
 */
#include "zunda/TweenScale.h"

#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UITable.h"
#include "zunda/ZundaTools.h"

namespace zunda
{
using KestoEngine::Vector3;

void TweenScale::Ctor()
{
    UITweener::Ctor();
    // Unit scale at both ends keeps a tween whose ends were not set from shrinking the object to
    // nothing.
    from = Vector3::one();
    to = Vector3::one();
}

KestoEngine::Transform* TweenScale::get_cachedTransform()
{
    if (mTrans == nullptr)
        mTrans = get_transform();
    return mTrans.Get();
}

Vector3 TweenScale::get_scale()
{
    return get_cachedTransform()->get_localScale();
}

void TweenScale::set_scale(Vector3 value)
{
    get_cachedTransform()->set_localScale(value);
}

void TweenScale::OnUpdate(float factor, bool isFinished)
{
    // Written before the table is flagged, so the layout finds the new size. From 1 to 2, a factor
    // of 0.5 gives 1.5 on that axis.
    set_scale(from * (1.0f - factor) + to * factor);
    if (!updateTable)
        return;
    if (mTable == nullptr)
    {
        mTable = ZundaTools::FindInParents<UITable>(get_gameObject());
        if (mTable == nullptr)
        {
            // Without a table the option turns itself off, which saves searching the parents on
            // later updates. It has to be set again if the object is later placed under a table.
            updateTable = false;
            return;
        }
    }
    // The table lays its children out again in its next late update.
    mTable->repositionNow = true;
}

TweenScale* TweenScale::Begin(KestoEngine::GameObject* go, float duration, Vector3 scale)
{
    TweenScale* comp = UITweener::Begin<TweenScale>(go, duration);
    // Taken before Sample, which would overwrite the scale that the tween starts from.
    comp->from = comp->get_scale();
    comp->to = scale;
    if (duration <= 0.0f)
    {
        comp->Sample(1.0f, true);
        comp->set_enabled(false);
    }
    return comp;
}

void TweenScale::Register(brask::ClassBuilder<TweenScale>& c)
{
    using Self = TweenScale;
    c.Name("", "TweenScale")
        .Field("from", &Self::from)
        .Field("to", &Self::to)
        .Field("updateTable", &Self::updateTable)
        .Field("mTrans", &Self::mTrans, BRASK_FIELD_PRIVATE)
        .Field("mTable", &Self::mTable, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_cachedTransform", &Self::get_cachedTransform)
        .Method("get_scale", &Self::get_scale)
        .Method("set_scale", &Self::set_scale)
        .Method("OnUpdate", &Self::OnUpdate)
        .Method("Begin", &Self::Begin);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterTweenScaleClasses()
{
    brask::ClassOf<TweenScale>();
}
} // namespace zunda
