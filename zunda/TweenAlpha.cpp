/*
 * Awake picks one target, a panel or else a widget, and get_alpha and set_alpha work on whichever
 * was found. Begin records the current alpha as the start and the requested one as the end, and
 * OnUpdate then blends between them by the factor it is given.
 */
#include "zunda/TweenAlpha.h"

#include "scripting-api/math/Vector.h" // Mathf
#include "zunda/UIPanel.h"
#include "zunda/UIWidget.h"

namespace zunda
{
void TweenAlpha::Ctor()
{
    UITweener::Ctor();
    from = 1.0f;
    to = 1.0f;
}

// The widget search is skipped when a panel exists, so this sets at most one of the two, and the
// widget-first tests in the accessors do not override a panel.
void TweenAlpha::Awake()
{
    mPanel = GetComponent<UIPanel>();
    if (mPanel == nullptr)
        mWidget = GetComponentInChildren<UIWidget>();
}

float TweenAlpha::get_alpha()
{
    if (mWidget != nullptr)
        return mWidget->get_alpha();
    if (mPanel != nullptr)
        return mPanel->get_alpha();
    return 0.0f;
}

void TweenAlpha::set_alpha(float value)
{
    if (mWidget != nullptr)
    {
        // The colour is read, changed and written back so that red, green and blue stay as they
        // are.
        KestoEngine::Color c = mWidget->get_color();
        c.a = value;
        mWidget->set_color(c);
    }
    else if (mPanel != nullptr)
        mPanel->set_alpha(value);
}

void TweenAlpha::OnUpdate(float factor, bool isFinished)
{
    set_alpha(KestoEngine::Mathf::Lerp(from, to, factor));
}

TweenAlpha* TweenAlpha::Begin(KestoEngine::GameObject* go, float duration, float alpha)
{
    TweenAlpha* comp = UITweener::Begin<TweenAlpha>(go, duration);
    // Must come before Sample, which moves the object to the end value; read afterwards, the start
    // would equal the end.
    comp->from = comp->get_alpha();
    comp->to = alpha;
    if (duration <= 0.0f)
    {
        comp->Sample(1.0f, true);
        comp->set_enabled(false);
    }
    return comp;
}

void TweenAlpha::Register(brask::ClassBuilder<TweenAlpha>& c)
{
    using Self = TweenAlpha;
    c.Name("", "TweenAlpha")
        .Field("from", &Self::from)
        .Field("to", &Self::to)
        .Field("mWidget", &Self::mWidget, BRASK_FIELD_PRIVATE)
        .Field("mPanel", &Self::mPanel, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Awake", &Self::Awake)
        .Method("get_alpha", &Self::get_alpha)
        .Method("set_alpha", &Self::set_alpha)
        .Method("OnUpdate", &Self::OnUpdate)
        .Method("Begin", &Self::Begin);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterTweenAlphaClasses()
{
    brask::ClassOf<TweenAlpha>();
}
} // namespace zunda
