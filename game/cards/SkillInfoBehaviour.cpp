#include "game/cards/SkillInfoBehaviour.h"

#include "game/cards/CardScreenServices.h"
#include "game/cards/SkillSlotBehaviour.h"
#include "game/cards/SkillViewParts.h"
#include "game/player/InvenCard.h"
#include "game/tables/NumValCalculator.h"
#include "game/tables/SkillTables.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/UIUtil.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"

namespace game
{
using namespace skillviews;

void SkillInfoBehaviour::SetSkill(Skill* skillInfo, int32_t cardLv, int32_t skLv, std::optional<int32_t> skLvForDisplay,
                                  brask::Object* matchCard)
{
    SkillSlotBehaviour* slot = brask::IsAlive(m_SkillSlot.Get()) ? m_SkillSlot.Get() : nullptr;
    if (skillInfo == nullptr)
    {
        if (slot != nullptr)
            slot->SetSkill(0, 0, 0);
        for (zunda::UILabel* label : {m_LvLabel.Get(), m_NameLabel.Get(), m_DescLabel.Get(), m_CooltimeLabel.Get()})
            SetText(label, "");
        SetActive(m_VornsObj.Get(), false);
        return;
    }
    if (slot != nullptr)
        slot->SetSkill(skillInfo->get_Sk_ID(), cardLv, skLv);
    SetText(m_LvLabel.Get(), std::to_string(skLvForDisplay.value_or(skLv)));
    SetText(m_NameLabel.Get(), TextOf(skillInfo->get_Sk_na_id_Symbol()));
    brask::Ref<brask::String> desc = skillInfo->GetDescStr(cardLv, skLv);
    SetText(m_DescLabel.Get(), desc != nullptr ? desc->ToUTF8() : "");
    const bool active = skillInfo->get_Sk_Type() == eSkType::active;
    if (active)
    {
        int32_t coolTime = skillInfo->get_Sk_Cool();
        float matchCost = 0.0f;
        if (matchCard != nullptr && CardScreens().matchSkillCost != nullptr)
            CardScreens().matchSkillCost(matchCard, coolTime, matchCost);
        SetText(m_CooltimeLabel.Get(), FormatValues(KeyText("ui_talant_cooltime"), coolTime));
    }
    else
        SetText(m_CooltimeLabel.Get(), "");
    if (!brask::IsAlive(m_VornsObj.Get()))
        return;
    m_VornsObj->SetActive(active);
    brask::Ref<KestoEngine::Transform> vorns =
        brask::Ref<KestoEngine::Transform>(m_VornsObj->get_transform())->Find(S("Vorns"));
    ShowVornPips(vorns.Get(), skillInfo->get_Sk_Max_Level(), nullptr);
}

void SkillInfoBehaviour::PrintManagerSkills(InvenCard* card, SkillInfoBehaviour* active, zunda::UILabel* coolTime,
                                            SkillInfoBehaviour* passive)
{
    if (card == nullptr)
        return;
    Skill* activeSkill = card->get_ActiveSkill();
    if (brask::IsAlive(active))
        active->SetSkill(activeSkill, card->get_Lv(), 1, static_cast<int32_t>(card->get_MainSkLv()));
    const int32_t cool =
        activeSkill != nullptr ? NumValCalculator::CalcSkillCoolTime(activeSkill, card->get_ManagerPassiveSkLv()) : 0;
    if (brask::IsAlive(coolTime))
    {
        brask::String* text = cool <= 0 ? nullptr : UIUtil::ConvertToCoolTimeStr(cool, true);
        coolTime->set_text(brask::String::New(text != nullptr ? "@" + text->ToUTF8() : std::string()));
    }
    Character* row = card->get_CharInfo();
    if (brask::IsAlive(passive))
        passive->SetSkill(row != nullptr ? TableHolders::GetSkill(row->get_Skill_Talant_ID1()) : nullptr,
                          card->get_Lv(), card->get_ManagerPassiveSkLv());
}

void SkillInfoBehaviour::Register(brask::ClassBuilder<SkillInfoBehaviour>& c)
{
    using Self = SkillInfoBehaviour;
    c.Name("", "SkillInfoBehaviour")
        .Field("m_LvLabel", &Self::m_LvLabel)
        .Field("m_NameLabel", &Self::m_NameLabel)
        .Field("m_DescLabel", &Self::m_DescLabel)
        .Field("m_CooltimeLabel", &Self::m_CooltimeLabel)
        .Field("m_VornsObj", &Self::m_VornsObj)
        .Field("m_SkillSlot", &Self::m_SkillSlot);
}
} // namespace game
