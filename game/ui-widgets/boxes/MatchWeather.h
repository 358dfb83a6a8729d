#pragma once
// MatchWeather: the weather widget wherever a match is presented: the weather's icon
// ("weatherCon_{n}"), its name (its skill's name text) outlined in its colour, the effect panel of
// that weather (each panel's WeatherEffect writes its strength) and a backdrop tinted in its colour.
#include "game/tables/MatchesRows.gen.h" // eWEATHER
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine
namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class MatchWeather : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MatchWeather, KestoEngine::ZedaDurerurod)
public:
    using PanelArray = brask::Array<brask::Ref<KestoEngine::GameObject>>;
    static constexpr int32_t kPanels = static_cast<int32_t>(eWEATHER::MAX);
    // The blink of a panel's strength label: seconds from 1 to 0 and back.
    static constexpr float kBlinkSeconds = 1.0f;

    brask::Ref<zunda::UISprite> SprIcon;
    brask::Ref<zunda::UILabel> LabelName;
    brask::Ref<KestoEngine::Transform> ParentEffect;
    brask::Ref<KestoEngine::Transform> ParentBG;
    brask::Ref<zunda::UISprite> SprBGBody;
    // The effect panel of each weather, by its value; each has a child "LabelEff".
    brask::Ref<PanelArray> arEffectList;
    eWEATHER m_eWeather;

    void Ctor();
    eWEATHER get_m_Weather() const { return m_eWeather; }
    void set_m_Weather(eWEATHER value) { m_eWeather = value; }
    void SetWeather(eWEATHER eWeather, bool bShowName = false, bool bShowEff = true, bool bShowBG = true);
    void SetWeatherImmunity(eWEATHER eWeatherImmunity, brask::String* strName, bool bShowEff, bool bShowBG);
    // The strength label of the weather's panel blinks without end; NONE starts nothing.
    void SetWeatherEffAlpha(eWEATHER eWeather);

private:
    // Icon, effect panel and backdrop of the weather.
    void ShowParts(eWEATHER weather, bool bShowEff, bool bShowBG);
    KestoEngine::GameObject* PanelOf(eWEATHER weather);
};
} // namespace game
