#pragma once
// WeatherEffect: the effect panel of one weather. When shown it writes its weather's strength, the
// weather skill's first effect value at card and skill level 1, as a percentage ("15%", "12.5%");
// without the skill row its label keeps its text. One member per weather, each naming its own.
#include <string>

#include "game/tables/MatchesRows.gen.h" // eWEATHER
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UILabel;
}

namespace game
{
class WeatherEffect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(WeatherEffect, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UILabel> LabelEff;

    virtual eWEATHER get_eWeather() { return eWEATHER::NONE; }
    int32_t get_nWeather() { return static_cast<int32_t>(get_eWeather()); }
    void OnEnable();
    // "12.5%", "10%": the value in its shortest decimal form.
    static std::string PercentText(float value);
};

#define KESTO_WEATHER_EFFECT(Member) \
    class WeatherEffect##Member : public WeatherEffect \
    { \
        BRASK_CLASS(WeatherEffect##Member, WeatherEffect) \
    public: \
        eWEATHER get_eWeather() override { return eWEATHER::Member; } \
    };
KESTO_WEATHER_EFFECT(HOT)
KESTO_WEATHER_EFFECT(RAIN)
KESTO_WEATHER_EFFECT(GRAVITY)
KESTO_WEATHER_EFFECT(WIND)
KESTO_WEATHER_EFFECT(GRAVE)
#undef KESTO_WEATHER_EFFECT
} // namespace game
