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

// The parts with the icon made by `icon(node)` and the name by `name(node)` (each on a new child
// "SprIcon" / "LabelName" of `node`).
template <class Maker, class Icon, class Name>
void WeatherParts(Maker& m, typename Maker::Node node, game::MatchWeather* weather, Icon icon, Name name)
{
    weather->SprIcon = icon(node);
    weather->LabelName = name(node);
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

// The parts bare, for the caller to give their look (PaintSprite, PaintLabel).
template <class Maker> void WeatherParts(Maker& m, typename Maker::Node node, game::MatchWeather* weather)
{
    WeatherParts(
        m, node, weather,
        [&m](typename Maker::Node at) {
            return m.template Behaviour<zunda::UISprite>(m.Object("SprIcon", at, true), true);
        },
        [&m](typename Maker::Node at) {
            return m.template Behaviour<zunda::UILabel>(m.Object("LabelName", at, true), true);
        });
}

template <class Maker> game::MatchWeather* WeatherWidget(Maker& m, typename Maker::Node node)
{
    auto* weather = m.template Behaviour<game::MatchWeather>(node, true);
    WeatherParts(m, node, weather);
    return weather;
}

// The widget drawn with a maker of the match's trees (Sprite and Label, tools/content/BattleSceneTree.h):
// its icon `size` pixels square at `depth` (the weather sets its picture), its name right of it.
template <class Maker>
game::MatchWeather* DrawnWeatherWidget(Maker& m, typename Maker::Node node, float size, int depth)
{
    auto* weather = m.template Behaviour<game::MatchWeather>(node, true);
    WeatherParts(
        m, node, weather,
        [&m, size, depth](typename Maker::Node at) {
            return m.Sprite(m.Object("SprIcon", at, true), "weatherCon_0", size, size, depth);
        },
        [&m, size, depth](typename Maker::Node at) {
            zunda::UILabel* label = m.Label(at, "LabelName", size * 0.5f + 8.0f, 0.0f);
            label->mPivot = zunda::UIWidget::Pivot::Left;
            label->mDepth = depth + 1;
            return label;
        });
    return weather;
}
} // namespace content::weather
