/*
 * Turns each weather request into one line of text in a list shared by every instance, and draws
 * nothing.
 */
#include "game/lobby/MatchWeather.h"

namespace game
{
namespace
{
const char* Flag(bool value)
{
    return value ? "true" : "false";
}

std::string Weather(eWEATHER value)
{
    // A value without a name is written as its number, so the line still tells which one was asked
    // for.
    const char* name = EnumName(value);
    return name != nullptr ? name : std::to_string(static_cast<int32_t>(value));
}
} // namespace

std::vector<std::string>& MatchWeather::Calls()
{
    // Created on first use and never emptied here; callers get the list itself and may clear it.
    static std::vector<std::string> calls;
    return calls;
}

void MatchWeather::SetWeather(eWEATHER eWeather, bool bShowName, bool bShowEff, bool bShowBG)
{
    m_eWeather = eWeather;
    Calls().push_back("SetWeather " + Weather(eWeather) + " " + Flag(bShowName) + " " + Flag(bShowEff) + " " +
                      Flag(bShowBG));
}

void MatchWeather::SetWeatherImmunity(eWEATHER eWeatherImmunity, brask::String* strName, bool bShowEff, bool bShowBG)
{
    // The immunity weather also becomes the current one, while SetWeatherEffAlpha leaves
    // m_eWeather alone.
    m_eWeather = eWeatherImmunity;
    // A null name leaves two spaces in a row before the effect flag.
    Calls().push_back("SetWeatherImmunity " + Weather(eWeatherImmunity) + " " +
                      (strName != nullptr ? strName->ToUTF8() : std::string()) + " " + Flag(bShowEff) + " " +
                      Flag(bShowBG));
}

void MatchWeather::SetWeatherEffAlpha(eWEATHER eWeather)
{
    Calls().push_back("SetWeatherEffAlpha " + Weather(eWeather));
}

void MatchWeather::Register(brask::ClassBuilder<MatchWeather>& c)
{
    c.Name("", "MatchWeather").Field("m_eWeather", &MatchWeather::m_eWeather);
}
} // namespace game
