/*
 * Drives one skill slot: SetData stores the skill and its levels, draws the parts that depend on
 * the skill alone, and hands over to set_SkLv for everything that depends on the level. LvUp goes
 * through set_SkLv too, so dots, description, level text and master icon change together. The
 * highlight is a loop: when m_Eff1 finishes, OnEff1Finished schedules StartEff, which rewinds both
 * effects, until OnDisable stops them and cancels the pending call.
 */
#include "game/cards/SpecializeSlotBehaviour.h"

#include "game/cards/SkillInfoPopupBehaviour.h"
#include "game/cards/SkillViewParts.h"
#include "game/tables/SkillTables.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
using namespace skillviews;

namespace
{
// The delay before the highlight plays again.
constexpr float kEffRepeatDelay = 1.0f;
constexpr uint8_t kCardMaxLv = 5;
constexpr uint8_t kManagerActiveMaxLv = 2;
constexpr uint8_t kManagerPassiveMaxLv = 6;
constexpr uint8_t kNoSkillMaxLv = 255;

// A null type string counts as not active.
bool IsActiveType(brask::String* typeStr)
{
    return typeStr != nullptr && typeStr->ToUTF8() == "active";
}
} // namespace

KestoEngine::Color SpecializeSlotBehaviour::ActiveColor()
{
    return KestoEngine::Color(254.0f / 255.0f, 137.0f / 255.0f, 0.0f, 1.0f);
}

KestoEngine::Color SpecializeSlotBehaviour::PassiveColor()
{
    return KestoEngine::Color(107.0f / 255.0f, 228.0f / 255.0f, 254.0f / 255.0f, 1.0f);
}

// The order matters here: get_MaxLv reads m_IsManager and m_SkillInfo, and RenderDesc reads
// m_CardLv, so all of these are stored before set_SkLv draws the level.
void SpecializeSlotBehaviour::SetData(Skill* skillInfo, uint8_t skLv, uint16_t cardLv, bool isManager,
                                      std::optional<uint8_t> skLvForDisplay, Skill* nextSkillInfo)
{
    m_IsManager = isManager;
    m_SkillInfo = skillInfo;
    m_NextSkillInfo = nextSkillInfo;
    // An empty slot borrows the passive look. EnumName may give null for a type without a name;
    // the number then stands in, and skillInfo is not null on that path because a null skill has
    // already produced "passive".
    const char* typeName = skillInfo != nullptr ? EnumName(skillInfo->get_Sk_Type()) : "passive";
    m_SkillTypeStr = S(typeName != nullptr ? typeName : std::to_string(static_cast<int32_t>(skillInfo->get_Sk_Type())));
    const std::string type = m_SkillTypeStr->ToUTF8();
    if (brask::IsAlive(m_Bg.Get()))
    {
        // An empty slot, for example, asks for the sprite "proF_passiveBg" and the cap
        // "skillCap_passive".
        m_Bg->set_spriteName(S(FormatValues("proF_{0}Bg", type)));
        m_Bg->MakePixelPerfect();
    }
    if (brask::IsAlive(m_Cap.Get()))
        m_Cap->set_spriteName(S(FormatValues("skillCap_{0}", type)));
    if (skillInfo != nullptr)
    {
        const bool active = IsActiveType(m_SkillTypeStr.Get());
        SetText(m_TypeLabel.Get(), KeyText(active ? "ui_ch_title_active" : "ui_ch_title_passive"));
        const KestoEngine::Color colour = active ? ActiveColor() : PassiveColor();
        for (zunda::UILabel* label : {m_TypeLabel.Get(), m_LvLabel.Get(), m_NameLabel.Get()})
            if (brask::IsAlive(label))
                label->set_color(colour);
    }
    else
        SetText(m_TypeLabel.Get(), "");
    SetText(m_NameLabel.Get(), skillInfo != nullptr ? TextOf(skillInfo->get_Sk_na_id_Symbol()) : "");
    m_CardLv = cardLv;
    m_SkLvForDisplay = skLvForDisplay;
    // Comes after the type label is written, because set_SkLv blanks that label at the maximum
    // level.
    set_SkLv(skLv);
    if (brask::IsAlive(m_Icon.Get()))
    {
        SetActive(brask::Ref<KestoEngine::GameObject>(m_Icon->get_gameObject()).Get(), skillInfo != nullptr);
        if (skillInfo != nullptr)
            ShowSkillIcon(m_Icon.Get(), skillInfo->get_Sk_icon());
    }
    SetActive(m_LockObj.Get(), skillInfo == nullptr);
}

// The dots and the description follow the raw level, while the level text prefers the display
// level. With value 1, display level 2 and a manager's active skill, one dot is lit but the text
// reads 2 / 2 and the master icon shows.
void SpecializeSlotBehaviour::set_SkLv(uint8_t value)
{
    m_SkLv = value;
    RenderLvPoints();
    RenderDesc();
    if (m_SkillInfo == nullptr)
    {
        SetText(m_LvLabel.Get(), "");
        SetActive(m_MasterIconObj.Get(), false);
        return;
    }
    SetText(m_LvLabel.Get(),
            FormatValues("{0}[A9A9A9] / {1}[-]", static_cast<int32_t>(m_SkLvForDisplay.value_or(value)),
                         static_cast<int32_t>(get_MaxLv())));
    const bool atMax = get_IsMaxLv();
    SetActive(m_MasterIconObj.Get(), atMax);
    if (atMax)
        SetText(m_TypeLabel.Get(), "");
}

// The card case is tested first, so an empty slot of a card still answers 5. The 255 of a
// manager's empty slot is the top of uint8_t.
uint8_t SpecializeSlotBehaviour::get_MaxLv()
{
    if (!m_IsManager)
        return kCardMaxLv;
    if (m_SkillInfo == nullptr)
        return kNoSkillMaxLv;
    return m_SkillInfo->get_Sk_Type() == eSkType::active ? kManagerActiveMaxLv : kManagerPassiveMaxLv;
}

bool SpecializeSlotBehaviour::get_IsMaxLv()
{
    // m_SkLv plays no part for this kind of skill; without a display level the answer is false.
    if (m_IsManager && m_SkillInfo != nullptr && m_SkillInfo->get_Sk_Type() == eSkType::active)
        return m_SkLvForDisplay.has_value() && *m_SkLvForDisplay >= kManagerActiveMaxLv;
    return m_SkLv >= get_MaxLv();
}

bool SpecializeSlotBehaviour::LvUp()
{
    if (get_IsMaxLv())
        return false;
    // The sum is an int, hence the cast back. Using the setter instead of the field keeps the
    // drawn parts in step with the level.
    set_SkLv(static_cast<uint8_t>(m_SkLv + 1));
    return true;
}

void SpecializeSlotBehaviour::RenderLvPoints()
{
    if (m_LvPoints == nullptr || m_LvPoints->get_Count() == 0)
        return;
    // Level 3 lights dots 0, 1 and 2 and turns off the rest.
    for (int32_t i = 0; i < m_LvPoints->get_Count(); ++i)
        SetActive(m_LvPoints->get_Item(i).Get(), i < m_SkLv);
    KestoEngine::GameObject* first = m_LvPoints->get_Item(0).Get();
    if (!brask::IsAlive(first))
        return;
    // Climbs from the first dot to its grandparent, so that an empty slot hides the whole group
    // and not just the dots. A missing parent at either step leaves the group as it is.
    brask::Ref<KestoEngine::Transform> parent =
        brask::Ref<KestoEngine::Transform>(first->get_transform())->get_parent();
    brask::Ref<KestoEngine::Transform> group = parent != nullptr ? parent->get_parent() : nullptr;
    if (group != nullptr)
        SetActive(brask::Ref<KestoEngine::GameObject>(group->get_gameObject()).Get(), m_SkillInfo != nullptr);
}

void SpecializeSlotBehaviour::RenderDesc()
{
    if (!brask::IsAlive(m_DescLabel.Get()))
        return;
    // The text depends on both the card level and the skill level, so it is built again at each
    // level change.
    brask::Ref<brask::String> desc = m_SkillInfo != nullptr ? m_SkillInfo->GetDescStr(m_CardLv, m_SkLv) : nullptr;
    SetText(m_DescLabel.Get(), desc != nullptr ? desc->ToUTF8() : "");
}

void SpecializeSlotBehaviour::OnClick()
{
    // A set tap action replaces the popup completely. The delegate receives its arguments as an
    // array of pointers, here the slot alone.
    if (OnClickFunc != nullptr)
    {
        void* args[] = {this};
        OnClickFunc->DynamicInvoke(args);
        return;
    }
    if (brask::IsAlive(m_SkillInfoPopup.Get()))
        m_SkillInfoPopup->Open(m_SkillInfo.Get(), m_SkLv, m_CardLv, std::nullopt, nullptr, false, m_IsManager,
                               m_SkLvForDisplay, m_NextSkillInfo.Get(), nullptr);
}

void SpecializeSlotBehaviour::Start()
{
    // The repeat is hooked up only when both effects exist; otherwise the highlight plays without
    // looping.
    if (brask::IsAlive(m_Eff0.Get()) && brask::IsAlive(m_Eff1.Get()))
        m_Eff1->set_OnFinished(ActionOf(this, "OnEff1Finished"));
}

void SpecializeSlotBehaviour::OnEff1Finished()
{
    // Invoke finds StartEff by its registered name.
    Invoke(S("StartEff"), kEffRepeatDelay);
}

void SpecializeSlotBehaviour::StartEff()
{
    if (brask::IsAlive(m_Eff0.Get()))
    {
        // Rewinds the scale tween to its start before enabling it, so a repeat does not continue
        // from where the last run ended.
        m_Eff0->Reset();
        m_Eff0->set_tweenFactor(0.0f);
        m_Eff0->set_enabled(true);
        m_Eff0->Play(true);
    }
    if (brask::IsAlive(m_Eff1.Get()))
        m_Eff1->Reset();
}

void SpecializeSlotBehaviour::StopEff()
{
    if (brask::IsAlive(m_Eff0.Get()))
    {
        // Stopping the tween midway would leave the object at an in-between size, so the scale is
        // put back to 1.
        brask::Ref<KestoEngine::Transform>(m_Eff0->get_transform())
            ->set_localScale(KestoEngine::Vector3{1.0f, 1.0f, 1.0f});
        m_Eff0->set_enabled(false);
    }
    if (brask::IsAlive(m_Eff1.Get()))
    {
        m_Eff1->set_enabled(false);
        SetActive(brask::Ref<KestoEngine::GameObject>(m_Eff1->get_gameObject()).Get(), false);
    }
}

void SpecializeSlotBehaviour::OnDisable()
{
    StopEff();
    // Drops a StartEff still waiting out its one-second delay; it would otherwise switch the
    // highlight back on after the slot was disabled.
    CancelInvoke();
}

void SpecializeSlotBehaviour::Register(brask::ClassBuilder<SpecializeSlotBehaviour>& c)
{
    using Self = SpecializeSlotBehaviour;
    // "StartEff" and "OnEff1Finished" are also used as strings by Invoke and ActionOf, so a
    // renamed method needs its string changed in those places as well.
    c.Name("", "SpecializeSlotBehaviour")
        .Field("m_Bg", &Self::m_Bg)
        .Field("m_Cap", &Self::m_Cap)
        .Field("m_MasterIconObj", &Self::m_MasterIconObj)
        .Field("m_Icon", &Self::m_Icon)
        .Field("m_NameLabel", &Self::m_NameLabel)
        .Field("m_TypeLabel", &Self::m_TypeLabel)
        .Field("m_LvLabel", &Self::m_LvLabel)
        .Field("m_LockObj", &Self::m_LockObj)
        .Field("m_LvPoints", &Self::m_LvPoints)
        .Field("m_DescLabel", &Self::m_DescLabel)
        .Field("m_Eff0", &Self::m_Eff0)
        .Field("m_Eff1", &Self::m_Eff1)
        .Field("m_SkillInfoPopup", &Self::m_SkillInfoPopup)
        .Field("m_SkLv", &Self::m_SkLv)
        .Method("OnClick", &Self::OnClick)
        .Method("OnEff1Finished", &Self::OnEff1Finished)
        .Method("StartEff", &Self::StartEff)
        .Method("StopEff", &Self::StopEff)
        .Method("Start", &Self::Start)
        .Method("OnDisable", &Self::OnDisable);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterSpecializeSlotBehaviourClasses()
{
    brask::ClassOf<SpecializeSlotBehaviour>();
}
} // namespace game
