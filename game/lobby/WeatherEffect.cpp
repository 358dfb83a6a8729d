/*
 * Writes a weather's strength on its panel whenever the panel is enabled. OnEnable asks the
 * virtual get_eWeather which weather this is, turns that into a skill and prints the skill's
 * effect value through PercentText. The per-weather classes differ only in that one override, so
 * the logic stays in the base.
 */
#include "game/lobby/WeatherEffect.h"

#include "game/player/MatchManager.h"
#include "game/tables/NumValCalculator.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatSingle
#include "zunda/UILabel.h"

namespace game
{
std::string WeatherEffect::PercentText(float value)
{
    return FormatSingle(value) + "%";
}

void WeatherEffect::OnEnable()
{
    Skill* skill = TableHolders::GetSkill(MatchManager::GetWeatherSkillId(get_eWeather()));
    // MatchManager may name a skill that has no row; the label then keeps what it had.
    if (skill == nullptr || !brask::IsAlive(LabelEff.Get()))
        return;
    LabelEff->set_text(brask::String::New(PercentText(NumValCalculator::CalcSkillEffectValue(skill, 0, 1, 1))));
}

void WeatherEffect::Register(brask::ClassBuilder<WeatherEffect>& c)
{
    // The pointer to the virtual get_eWeather still dispatches to the subclass, so the subclasses
    // register just their names.
    c.Name("", "WeatherEffect")
        .Field("LabelEff", &WeatherEffect::LabelEff)
        .Method("get_eWeather", &WeatherEffect::get_eWeather)
        .Method("get_nWeather", &WeatherEffect::get_nWeather)
        .Method("OnEnable", &WeatherEffect::OnEnable);
}

// This list has to match the one in the header, as each class declared there needs its Register
// defined.
#define KESTO_WEATHER_EFFECT_REGISTER(Member) \
    void WeatherEffect##Member::Register(brask::ClassBuilder<WeatherEffect##Member>& c) \
    { \
        c.Name("", "WeatherEffect" #Member); \
    }
KESTO_WEATHER_EFFECT_REGISTER(HOT)
KESTO_WEATHER_EFFECT_REGISTER(RAIN)
KESTO_WEATHER_EFFECT_REGISTER(GRAVITY)
KESTO_WEATHER_EFFECT_REGISTER(WIND)
KESTO_WEATHER_EFFECT_REGISTER(GRAVE)
#undef KESTO_WEATHER_EFFECT_REGISTER
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterWeatherEffectClasses()
{
    brask::ClassOf<WeatherEffect>();
    brask::ClassOf<WeatherEffectHOT>();
    brask::ClassOf<WeatherEffectRAIN>();
    brask::ClassOf<WeatherEffectGRAVITY>();
    brask::ClassOf<WeatherEffectWIND>();
    brask::ClassOf<WeatherEffectGRAVE>();
}
} // namespace game
