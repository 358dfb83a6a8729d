/*
 * Fades a whole group of widgets as one by handing the same alpha to each entry of a cached list.
 * RefreshWidgetList fills the list, and each tween step goes from OnUpdate through set_alpha to
 * every entry. Reading goes the other way: get_alpha takes the first entry as the measure of the
 * group, and Begin uses it as the start value. Widgets added under the object later are not faded
 * until RefreshWidgetList runs again.
 */
#include "game/ui-widgets/controls/TweenAlphaGroup.h"

#include "scripting-api/math/Vector.h" // Mathf
#include "zunda/UIWidget.h"

namespace game
{
void TweenAlphaGroup::Ctor()
{
    UITweener::Ctor();
    from = 1.0f;
    to = 1.0f;
    // Created here so that get_alpha and set_alpha find an empty list, not null, before the first
    // refresh.
    mWidgetList = WidgetList::New();
}

void TweenAlphaGroup::RefreshWidgetList()
{
    // Emptied first, so a second refresh replaces the entries and doesn't double them.
    mWidgetList->Clear();
    brask::Array<brask::Ref<zunda::UIWidget>>* widgets = GetComponentsInChildren<zunda::UIWidget>(true);
    for (uintptr_t i = 0; widgets != nullptr && i < widgets->Length(); ++i)
        mWidgetList->Add((*widgets)[i]);
}

float TweenAlphaGroup::get_alpha()
{
    if (mWidgetList->get_Count() == 0)
        return 0.0f;
    zunda::UIWidget* first = mWidgetList->get_Item(0).Get();
    return justEffect ? first->get_effAlpha() : first->get_alpha();
}

void TweenAlphaGroup::set_alpha(float value)
{
    for (int32_t i = 0; i < mWidgetList->get_Count(); ++i)
    {
        brask::Ref<zunda::UIWidget> w = mWidgetList->get_Item(i);
        if (justEffect)
            w->set_effAlpha(value);
        else
            w->set_alpha(value);
    }
}

void TweenAlphaGroup::OnUpdate(float factor, bool isFinished)
{
    set_alpha(KestoEngine::Mathf::Lerp(from, to, factor));
}

TweenAlphaGroup* TweenAlphaGroup::Begin(KestoEngine::GameObject* go, float duration, float alpha)
{
    TweenAlphaGroup* comp = UITweener::Begin<TweenAlphaGroup>(go, duration);
    // With widgets at 1.0 and 0.4 the fade starts from the first one's 1.0, and the second takes
    // on that shared value too. An empty group starts from 0.
    comp->from = comp->get_alpha();
    comp->to = alpha;
    if (duration <= 0.0f)
    {
        // Without a duration the end value is applied at once, and the tween is switched off so
        // that it doesn't run on.
        comp->Sample(1.0f, true);
        comp->set_enabled(false);
    }
    return comp;
}

void TweenAlphaGroup::Register(brask::ClassBuilder<TweenAlphaGroup>& c)
{
    using Self = TweenAlphaGroup;
    c.Name("", "TweenAlphaGroup")
        .Field("from", &Self::from)
        .Field("to", &Self::to)
        .Field("justEffect", &Self::justEffect)
        .Field("mWidgetList", &Self::mWidgetList, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Awake", &Self::Awake)
        .Method("RefreshWidgetList", &Self::RefreshWidgetList)
        .Method("get_alpha", &Self::get_alpha)
        .Method("set_alpha", &Self::set_alpha)
        .Method("OnUpdate", &Self::OnUpdate)
        .Method("Begin", &Self::Begin);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterTweenAlphaGroupClasses()
{
    brask::ClassOf<TweenAlphaGroup>();
}
} // namespace game
