#pragma once
// The weather widget's parts under the object carrying `weather` (MatchWeather): the icon "SprIcon",
// the name "LabelName", the effect panels under "ParentEffect" (one per weather, hidden, each with
// its "LabelEff" and the WeatherEffect member of its weather) and the backdrop "ParentBG" with its
// body "SprBGBody". Generic over the maker: it uses only Object, Behaviour, Handle and TransformOf.
#include "game/ui-widgets/boxes/MatchWeather.h"
#include "game/lobby/WeatherEffect.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace content::weather
{
template <class Effect, class Maker>
KestoEngine::GameObject* Panel(Maker& m, typename Maker::Node parent, const char* name)
{
    typename Maker::Node panel = m.Object(name, parent, false);
    auto* label = m.template Behaviour<zunda::UILabel>(m.Object("LabelEff", panel, true), true);
    m.template Behaviour<Effect>(panel, true)->LabelEff = label;
    return m.Handle(panel);
}

template <class Maker> void WeatherParts(Maker& m, typename Maker::Node node, game::MatchWeather* weather)
{
    weather->SprIcon = m.template Behaviour<zunda::UISprite>(m.Object("SprIcon", node, true), true);
    weather->LabelName = m.template Behaviour<zunda::UILabel>(m.Object("LabelName", node, true), true);
    typename Maker::Node effects = m.Object("ParentEffect", node, true);
    weather->ParentEffect = m.TransformOf(effects);
    auto* panels = game::MatchWeather::PanelArray::New(game::MatchWeather::kPanels);
    (*panels)[0] = Panel<game::WeatherEffect>(m, effects, "NONE");
    (*panels)[1] = Panel<game::WeatherEffectHOT>(m, effects, "HOT");
    (*panels)[2] = Panel<game::WeatherEffectRAIN>(m, effects, "RAIN");
    (*panels)[3] = Panel<game::WeatherEffectGRAVITY>(m, effects, "GRAVITY");
    (*panels)[4] = Panel<game::WeatherEffectWIND>(m, effects, "WIND");
    (*panels)[5] = Panel<game::WeatherEffectGRAVE>(m, effects, "GRAVE");
    weather->arEffectList = panels;
    typename Maker::Node bg = m.Object("ParentBG", node, true);
    weather->ParentBG = m.TransformOf(bg);
    weather->SprBGBody = m.template Behaviour<zunda::UISprite>(m.Object("SprBGBody", bg, true), true);
}

template <class Maker> game::MatchWeather* WeatherWidget(Maker& m, typename Maker::Node node)
{
    auto* weather = m.template Behaviour<game::MatchWeather>(node, true);
    WeatherParts(m, node, weather);
    return weather;
}
} // namespace content::weather
