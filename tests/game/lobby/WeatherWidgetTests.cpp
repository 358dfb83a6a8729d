// The weather widget on the builders' parts: what each flag shows, the name from the weather's
// skill (kept without one), the strength label's percentages and its blink.
#include <gtest/gtest.h>

#include "game/data/RowLoader.h"
#include "game/ui-widgets/boxes/MatchWeather.h"
#include "game/lobby/WeatherEffect.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "tools/content/WeatherTree.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "tests/Support/RuntimeTreeMaker.h"

namespace
{
using game::eWEATHER;
using KestoEngine::GameObject;

class WeatherWidget : public effectstest::EffectsWorld
{
protected:
    void SetUp() override
    {
        EffectsWorld::SetUp();
        game::TableHolders::SetSkills(game::KeyRows<game::Skill>(game::ReadXmlRows(game::Skill::kRowClass, R"(<S>
<Skill Sk_ID="1000001" Sk_na_id="weather_hot" Sk_Effect1="1" Sk_Effect_value1="10"/>
<Skill Sk_ID="1000002" Sk_na_id="weather_rain" Sk_Effect1="1" Sk_Effect_value1="12.5"/></S>)")));
        testsupport::RuntimeTreeMaker m;
        weather = content::weather::WeatherWidget(m, NewObject("Weather"));
    }
    void TearDown() override
    {
        game::TableHolders::Reset();
        EffectsWorld::TearDown();
    }
    GameObject* Panel(eWEATHER w) { return (*weather->arEffectList)[static_cast<int32_t>(w)].Get(); }
    zunda::UILabel* Strength(eWEATHER w) { return Panel(w)->GetComponent<game::WeatherEffect>()->LabelEff.Get(); }

    game::MatchWeather* weather = nullptr;
};

TEST_F(WeatherWidget, TheFlagsShowNameEffectAndBackground)
{
    struct Case
    {
        bool name, effect, background;
    };
    for (const Case& c : {Case{false, true, true}, Case{true, false, false}})
    {
        SCOPED_TRACE(c.name);
        weather->SetWeather(eWEATHER::RAIN, c.name, c.effect, c.background);
        EXPECT_EQ(weather->SprIcon->get_spriteName()->ToUTF8(), "weatherCon_2");
        EXPECT_EQ(weather->LabelName->get_gameObject()->get_activeSelf(), c.name);
        EXPECT_EQ(weather->ParentBG->get_gameObject()->get_activeSelf(), c.background);
        for (int32_t w = 0; w < game::MatchWeather::kPanels; ++w)
            EXPECT_EQ(Panel(static_cast<eWEATHER>(w))->get_activeSelf(), c.effect && w == 2) << w;
    }
}

TEST_F(WeatherWidget, TheNameIsTheSkillsAndAWeatherWithoutOneKeepsTheText)
{
    weather->SetWeather(eWEATHER::RAIN, true);
    EXPECT_EQ(weather->LabelName->get_text()->ToUTF8(), "weather_rain");
    weather->SetWeather(eWEATHER::WIND, true);
    EXPECT_EQ(weather->LabelName->get_text()->ToUTF8(), "weather_rain") << "no skill row for the wind";
    weather->SetWeatherImmunity(eWEATHER::HOT, brask::String::New("immune"), false, false);
    EXPECT_EQ(weather->LabelName->get_text()->ToUTF8(), "immune");
    EXPECT_TRUE(weather->LabelName->get_gameObject()->get_activeSelf());
}

TEST_F(WeatherWidget, ThePanelsWriteTheirStrengthAsAPercentage)
{
    struct Case
    {
        eWEATHER weather;
        const char* text;
    };
    Strength(eWEATHER::WIND)->set_text(brask::String::New("kept"));
    for (const Case& c : {Case{eWEATHER::RAIN, "12.5%"}, Case{eWEATHER::HOT, "10%"}, Case{eWEATHER::WIND, "kept"}})
    {
        SCOPED_TRACE(c.text);
        weather->SetWeather(c.weather, false, true, true);
        EXPECT_EQ(Strength(c.weather)->get_text()->ToUTF8(), c.text);
    }
}

TEST_F(WeatherWidget, TheStrengthBlinksForAWeatherAndNothingStartsForNone)
{
    weather->SetWeatherEffAlpha(eWEATHER::NONE);
    for (int32_t w = 0; w < game::MatchWeather::kPanels; ++w)
        EXPECT_EQ(Strength(static_cast<eWEATHER>(w))->get_gameObject()->GetComponent<zunda::TweenAlpha>(), nullptr);
    weather->SetWeatherEffAlpha(eWEATHER::RAIN);
    zunda::TweenAlpha* blink = Strength(eWEATHER::RAIN)->get_gameObject()->GetComponent<zunda::TweenAlpha>();
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->style, zunda::UITweener::Style::PingPong);
    EXPECT_EQ(blink->method, zunda::UITweener::Method::EaseInOut);
    EXPECT_FLOAT_EQ(blink->from, 1.0f);
    EXPECT_FLOAT_EQ(blink->to, 0.0f);
    EXPECT_FLOAT_EQ(blink->duration, 1.0f);
}
} // namespace
