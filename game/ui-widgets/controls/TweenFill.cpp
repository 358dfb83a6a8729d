/*
 * Animates a sprite's fill amount: the tween's factor is turned into a fill value in OnUpdate and
 * written through set_fillAmount. Reads and writes both go through get_sprite, which finds the
 * sprite on first use. Begin starts from the fill shown at that moment.
 */
#include "game/ui-widgets/controls/TweenFill.h"

#include "zunda/UISprite.h"

namespace game
{
zunda::UISprite* TweenFill::get_sprite()
{
    // Looked up once and kept; while nothing has been found, each call searches again.
    if (mSprite == nullptr)
        mSprite = GetComponent<zunda::UISprite>();
    return mSprite.Get();
}

float TweenFill::get_fillAmount()
{
    return brask::Ref<zunda::UISprite>(get_sprite())->get_fillAmount();
}

void TweenFill::set_fillAmount(float value)
{
    brask::Ref<zunda::UISprite>(get_sprite())->set_fillAmount(value);
}

void TweenFill::OnUpdate(float factor, bool isFinished)
{
    // The factor isn't clamped here: from 0.2 to 0.8, factor 0.5 gives 0.5 and factor 1.1 gives
    // 0.86.
    set_fillAmount(from * (1.0f - factor) + to * factor);
}

TweenFill* TweenFill::Begin(KestoEngine::GameObject* go, float duration, float fillAmount)
{
    TweenFill* comp = UITweener::Begin<TweenFill>(go, duration);
    // Read before the first step, so a fill begun halfway through another goes on from where it
    // stands.
    comp->from = comp->get_fillAmount();
    comp->to = fillAmount;
    if (duration <= 0.0f)
    {
        comp->Sample(1.0f, true);
        comp->set_enabled(false);
    }
    return comp;
}

void TweenFill::Register(brask::ClassBuilder<TweenFill>& c)
{
    using Self = TweenFill;
    c.Name("", "TweenFill")
        .Field("from", &Self::from)
        .Field("to", &Self::to)
        .Field("mSprite", &Self::mSprite, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_sprite", &Self::get_sprite)
        .Method("get_fillAmount", &Self::get_fillAmount)
        .Method("set_fillAmount", &Self::set_fillAmount)
        .Method("OnUpdate", &Self::OnUpdate)
        .Method("Begin", &Self::Begin);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterTweenFillClasses()
{
    brask::ClassOf<TweenFill>();
}
} // namespace game
