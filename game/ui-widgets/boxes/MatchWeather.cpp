/*
 * Sets up the weather display from one weather value, which picks the icon, the effect panel, the
 * colour and the name. SetWeather and SetWeatherImmunity both go through ShowParts for the common
 * parts and differ in where the name comes from. SetWeatherEffAlpha is separate: it only adds a
 * blink to a label in a weather's panel and does not show the panel. Widgets that are missing are
 * skipped one by one, so a layout may leave some out.
 */
#include "game/ui-widgets/boxes/MatchWeather.h"

#include <string>

#include "game/player/MatchManager.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/SkillsRows.gen.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// Switches the component's whole game object, so everything below it is shown or hidden with it.
template <class T> void SetShown(T* component, bool shown)
{
    if (brask::IsAlive(component))
        brask::Ref<KestoEngine::GameObject>(component->get_gameObject())->SetActive(shown);
}

KestoEngine::Color ColorOf(eWEATHER weather)
{
    ResourceManager* resources = ResourceManager::get_Instance();
    // White stands in when there is no resource manager to ask.
    return brask::IsAlive(resources) ? resources->GetWeatherColor(weather) : KestoEngine::Color(1, 1, 1, 1);
}
} // namespace

void MatchWeather::Ctor()
{
    // Gives the list one empty entry for each weather value below MAX, so PanelOf finds a null
    // panel, not a missing list, until panels are set.
    arEffectList = PanelArray::New(kPanels);
}

KestoEngine::GameObject* MatchWeather::PanelOf(eWEATHER weather)
{
    const int32_t index = static_cast<int32_t>(weather);
    // The value is used directly as the index, so a negative one or one past the end gives null,
    // and callers must check the result.
    if (arEffectList == nullptr || index < 0 || index >= static_cast<int32_t>(arEffectList->Length()))
        return nullptr;
    return (*arEffectList)[index].Get();
}

void MatchWeather::ShowParts(eWEATHER weather, bool bShowEff, bool bShowBG)
{
    m_eWeather = weather;
    // The sprite name is built from the number: value 3 asks for "weatherCon_3".
    if (brask::IsAlive(SprIcon.Get()))
        SprIcon->set_spriteName(brask::String::New("weatherCon_" + std::to_string(static_cast<int32_t>(weather))));
    // All children are hidden before the one panel is shown, so the panel of an earlier weather
    // does not stay. In the other order the loop would hide the new panel again.
    if (brask::IsAlive(ParentEffect.Get()))
        for (int32_t i = 0; i < ParentEffect->get_childCount(); ++i)
            brask::Ref<KestoEngine::GameObject>(
                brask::Ref<KestoEngine::Transform>(ParentEffect->GetChild(i))->get_gameObject())
                ->SetActive(false);
    // The panel comes from the list, not from the child order, so the children of ParentEffect may
    // stand in any order.
    if (KestoEngine::GameObject* panel = PanelOf(weather); brask::IsAlive(panel))
        panel->SetActive(bShowEff);
    SetShown(ParentBG.Get(), bShowBG);
    // The backdrop is tinted even when it is hidden, so its colour is right if it is shown later.
    if (brask::IsAlive(SprBGBody.Get()))
        SprBGBody->set_color(ColorOf(weather));
}

void MatchWeather::SetWeather(eWEATHER eWeather, bool bShowName, bool bShowEff, bool bShowBG)
{
    ShowParts(eWeather, bShowEff, bShowBG);
    if (!brask::IsAlive(LabelName.Get()))
        return;
    // The name is the text of the skill that belongs to the weather. Without a skill row the old
    // text stays and a warning is logged, while the outline still takes the new weather's colour.
    if (Skill* skill = TableHolders::GetSkill(MatchManager::GetWeatherSkillId(eWeather)))
        LabelName->set_text(TableHolders::GetText(skill->get_Sk_na_id_Symbol()));
    else
        KestoEngine::Debug::LogWarning(brask::String::New("The weather " +
                                                          std::to_string(static_cast<int32_t>(eWeather)) +
                                                          " has no skill row; its name label keeps its text"));
    LabelName->set_effectColor(ColorOf(eWeather));
    // Text and colour are set even when the name is to be hidden; the flag decides only whether
    // the label shows.
    SetShown(LabelName.Get(), bShowName);
}

void MatchWeather::SetWeatherImmunity(eWEATHER eWeatherImmunity, brask::String* strName, bool bShowEff, bool bShowBG)
{
    ShowParts(eWeatherImmunity, bShowEff, bShowBG);
    if (!brask::IsAlive(LabelName.Get()))
        return;
    // The caller gives the text, so no skill row is needed here.
    LabelName->set_text(strName);
    LabelName->set_effectColor(ColorOf(eWeatherImmunity));
    // There is no flag for the name in this case: it is always shown.
    SetShown(LabelName.Get(), true);
}

void MatchWeather::SetWeatherEffAlpha(eWEATHER eWeather)
{
    if (eWeather == eWEATHER::NONE)
        return;
    KestoEngine::GameObject* panel = PanelOf(eWeather);
    if (!brask::IsAlive(panel))
        return;
    // The label is found by its name, "LabelEff", directly from the panel; a panel without it gets
    // no blink.
    brask::Ref<KestoEngine::Transform> label =
        brask::Ref<KestoEngine::Transform>(panel->get_transform())->Find(brask::String::New("LabelEff"));
    if (label == nullptr)
        return;
    zunda::TweenAlpha* blink = zunda::TweenAlpha::Begin(label->get_gameObject(), kBlinkSeconds, 0.0f);
    // Both ends are set after Begin, so the blink runs from full to none whatever alpha the label
    // had before.
    blink->from = 1.0f;
    blink->to = 0.0f;
    blink->method = zunda::UITweener::Method::EaseInOut;
    // PingPong runs the fade back and forth without an end, so nothing here waits for it to
    // finish.
    blink->style = zunda::UITweener::Style::PingPong;
}

void MatchWeather::Register(brask::ClassBuilder<MatchWeather>& c)
{
    using Self = MatchWeather;
    c.Name("", "MatchWeather")
        .Constructor(&Self::Ctor)
        .Field("SprIcon", &Self::SprIcon)
        .Field("LabelName", &Self::LabelName)
        .Field("ParentEffect", &Self::ParentEffect)
        .Field("ParentBG", &Self::ParentBG)
        .Field("SprBGBody", &Self::SprBGBody)
        .Field("arEffectList", &Self::arEffectList)
        .Field("m_eWeather", &Self::m_eWeather)
        .Method("get_m_Weather", &Self::get_m_Weather)
        .Method("set_m_Weather", &Self::set_m_Weather)
        .Method("SetWeather", &Self::SetWeather)
        .Method("SetWeatherImmunity", &Self::SetWeatherImmunity)
        .Method("SetWeatherEffAlpha", &Self::SetWeatherEffAlpha);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMatchWeatherClasses()
{
    brask::ClassOf<MatchWeather>();
}
} // namespace game
