#include "game/cards/SkillSlotBehaviour.h"

#include "game/cards/SkillViewParts.h"
#include "game/tables/SkillTables.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
using namespace skillviews;

void SkillSlotBehaviour::SetSkill(int32_t skID, int32_t cardLv, int32_t skLv)
{
    SkillID = skID;
    CardLv = cardLv;
    SkillLv = skLv;
    if (skID != 0 && skLv > 0)
    {
        Skill* skill = TableHolders::GetSkill(skID);
        if (skill == nullptr)
            return;
        const bool active = skill->get_Sk_Type() == eSkType::active;
        SetActive(m_ActiveObj.Get(), active);
        SetActive(m_PassiveObj.Get(), !active);
        SetActive(m_LockObj.Get(), false);
        if (brask::IsAlive(m_SkillIconTexture.Get()))
        {
            SetActive(brask::Ref<KestoEngine::GameObject>(m_SkillIconTexture->get_gameObject()).Get(), true);
            ShowSkillIcon(m_SkillIconTexture.Get(), skill->get_Sk_icon());
        }
        SetActive(m_TimeObj.Get(), skill->get_Sk_sustainment_time() > 0);
        if (brask::IsAlive(m_LvLabel.Get()))
            SetText(m_LvLabel.Get(), FormatValues(KeyText("ui_ch_level"), skLv));
        return;
    }
    SetActive(m_LockObj.Get(), true);
    SetActive(m_PassiveObj.Get(), true);
    SetActive(m_ActiveObj.Get(), false);
    SetActive(m_TimeObj.Get(), false);
    if (brask::IsAlive(m_SkillIconTexture.Get()))
        SetActive(brask::Ref<KestoEngine::GameObject>(m_SkillIconTexture->get_gameObject()).Get(), false);
    SetText(m_LvLabel.Get(), "");
}

void SkillSlotBehaviour::set_IsActivated(std::optional<bool> value)
{
    if (value == m_IsActivated)
        return;
    m_IsActivated = value;
    if (!brask::IsAlive(m_SkillIconTexture.Get()))
        return;
    zunda::TweenAlpha* tween = m_SkillIconTexture->GetComponent<zunda::TweenAlpha>();
    if (value.has_value())
    {
        if (brask::IsAlive(tween))
        {
            tween->Reset();
            tween->set_enabled(*value);
        }
        return;
    }
    m_SkillIconTexture->set_alpha(1.0f);
    if (brask::IsAlive(tween))
        tween->set_enabled(false);
}

void SkillSlotBehaviour::Register(brask::ClassBuilder<SkillSlotBehaviour>& c)
{
    using Self = SkillSlotBehaviour;
    c.Name("", "SkillSlotBehaviour")
        .Field("m_LockObj", &Self::m_LockObj)
        .Field("m_ActiveObj", &Self::m_ActiveObj)
        .Field("m_PassiveObj", &Self::m_PassiveObj)
        .Field("m_TimeObj", &Self::m_TimeObj)
        .Field("m_SkillIconTexture", &Self::m_SkillIconTexture)
        .Field("m_LvLabel", &Self::m_LvLabel)
        .Field("m_IsCallPopup", &Self::m_IsCallPopup)
        .Field("SkillID", &Self::SkillID)
        .Field("CardLv", &Self::CardLv)
        .Field("SkillLv", &Self::SkillLv)
        .Method("SetSkill", &Self::SetSkill);
}
} // namespace game
