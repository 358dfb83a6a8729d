/*
 * Awake gathers up to three targets: a widget, a material and a light. Reading takes the colour of
 * one of them, while writing goes to all that exist, so after the first write they share one
 * colour even if they began apart. Begin takes its start from that single reading, and OnUpdate
 * blends the four channels separately.
 */
#include "zunda/TweenColor.h"

#include "scripting-api/rendering/Camera.h"
#include "scripting-api/rendering/Graphics.h"
#include "scripting-api/rendering/Material.h"
#include "zunda/UIWidget.h"

namespace zunda
{
using KestoEngine::Color;
using KestoEngine::Mathf;

void TweenColor::Ctor()
{
    UITweener::Ctor();
    from = Color(1, 1, 1, 1);
    to = Color(1, 1, 1, 1);
}

void TweenColor::Awake()
{
    mWidget = GetComponentInChildren<UIWidget>();
    KestoEngine::Renderer* ren = GetComponent<KestoEngine::Renderer>();
    // An object may have no renderer; mMat then stays unset and the accessors pass over it.
    if (ren != nullptr)
        mMat = ren->get_material();
    mLight = GetComponent<KestoEngine::Light>();
}

Color TweenColor::get_color()
{
    if (mWidget != nullptr)
        return mWidget->get_color();
    if (mLight != nullptr)
        return mLight->get_color();
    if (mMat != nullptr)
        return mMat->get_color();
    return Color(0, 0, 0, 1);
}

void TweenColor::set_color(Color value)
{
    if (mWidget != nullptr)
        mWidget->set_color(value);
    if (mMat != nullptr)
        mMat->set_color(value);
    if (mLight != nullptr)
    {
        mLight->set_color(value);
        // The sum leaves alpha out. A colour of 0.003 in red, green and blue adds up to 0.009 and
        // switches the light off, while 0.004 in each gives 0.012 and switches it back on.
        mLight->set_enabled(value.r + value.g + value.b > 0.01f);
    }
}

void TweenColor::OnUpdate(float factor, bool isFinished)
{
    // The eased factor is held to 0..1: a curve that overshoots stops at the end colour.
    const float f = Mathf::Clamp01(factor);
    // With red going from 0.2 to 1.0, a factor of 0.5 gives 0.6, and a factor of 1.1 is held to 1
    // and gives 1.0.
    set_color(Color(from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f, from.b + (to.b - from.b) * f,
                    from.a + (to.a - from.a) * f));
}

TweenColor* TweenColor::Begin(KestoEngine::GameObject* go, float duration, Color color)
{
    TweenColor* comp = UITweener::Begin<TweenColor>(go, duration);
    comp->from = comp->get_color();
    comp->to = color;
    if (duration <= 0.0f)
    {
        // Both ends are already set here, so the jump to factor 1 uses the new colours; disabling
        // afterwards leaves no run to continue.
        comp->Sample(1.0f, true);
        comp->set_enabled(false);
    }
    return comp;
}

void TweenColor::Register(brask::ClassBuilder<TweenColor>& c)
{
    using Self = TweenColor;
    c.Name("", "TweenColor")
        .Field("from", &Self::from)
        .Field("to", &Self::to)
        .Field("mWidget", &Self::mWidget, BRASK_FIELD_PRIVATE)
        .Field("mMat", &Self::mMat, BRASK_FIELD_PRIVATE)
        .Field("mLight", &Self::mLight, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Awake", &Self::Awake)
        .Method("get_color", &Self::get_color)
        .Method("set_color", &Self::set_color)
        .Method("OnUpdate", &Self::OnUpdate)
        .Method("Begin", &Self::Begin);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterTweenColorClasses()
{
    brask::ClassOf<TweenColor>();
}
} // namespace zunda
