#pragma once
// MatchWeather: the weather display (icon, name, the weather's effect, background). Built so far:
// what it is asked to show, written as lines to Calls, until its widgets come with the lobby.
#include <string>
#include <vector>

#include "game/tables/MatchesRows.gen.h" // eWEATHER
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class MatchWeather : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MatchWeather, KestoEngine::ZedaDurerurod)
public:
    // Recorded as "SetWeather <weather> <name> <effect> <background>", each flag true or false.
    void SetWeather(eWEATHER eWeather, bool bShowName = false, bool bShowEff = true, bool bShowBG = true);
    // Recorded as "SetWeatherImmunity <weather> <name> <effect> <background>".
    void SetWeatherImmunity(eWEATHER eWeatherImmunity, brask::String* strName, bool bShowEff, bool bShowBG);
    // Recorded as "SetWeatherEffAlpha <weather>".
    void SetWeatherEffAlpha(eWEATHER eWeather);
    static std::vector<std::string>& Calls();

    eWEATHER m_eWeather;
};
} // namespace game
