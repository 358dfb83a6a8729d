#pragma once
// A cross-light sweep as the effects' prefabs hold it: the effect on `light` with its closing shrink
// (a TweenScaleGroup over its children) and one light image `image` (a child the caller made and
// drew) that moves across and grows. Every tween takes `seconds`. Generic over the maker: it uses
// only Behaviour and Handle.
#include "game/ui-widgets/controls/TweenScaleGroup.h"
#include "game/ui-widgets/effects/CrossLightEffect.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"

namespace content::crosslight
{
template <class Maker>
game::CrossLightEffect* CrossLightParts(Maker& m, typename Maker::Node light, typename Maker::Node image, float seconds)
{
    auto* move = m.template Behaviour<zunda::TweenPosition>(image, false);
    move->duration = seconds;
    move->from = KestoEngine::Vector3(-40.0f, 0.0f, 0.0f);
    move->to = KestoEngine::Vector3(40.0f, 0.0f, 0.0f);
    auto* grow = m.template Behaviour<zunda::TweenScale>(image, false);
    grow->duration = seconds;
    grow->from = KestoEngine::Vector3(0.5f, 1.0f, 1.0f);
    grow->to = KestoEngine::Vector3(1.0f, 1.0f, 1.0f);
    auto* shrink = m.template Behaviour<game::TweenScaleGroup>(light, false);
    shrink->duration = seconds;
    shrink->from = KestoEngine::Vector3(1.0f, 1.0f, 1.0f);
    shrink->to = KestoEngine::Vector3(0.0f, 0.0f, 1.0f);
    auto* effect = m.template Behaviour<game::CrossLightEffect>(light, true);
    effect->m_lightImg = game::CrossLightEffect::ObjectList::New();
    effect->m_lightImg->Add(m.Handle(image));
    return effect;
}
} // namespace content::crosslight
