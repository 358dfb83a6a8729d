#pragma once
// SkillInfoBehaviour: the information block of one skill (its slot, level, name, description,
// cool-down and, for an active skill, the Vorn cost as a row of pips) on the card detail, the chat
// card popup, the lobby's manager selection and the manager-skill box. Every widget may be missing.
#include <cstdint>
#include <optional>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}

namespace zunda
{
class UILabel;
}

namespace game
{
class InvenCard;
class Skill;
class SkillSlotBehaviour;

class SkillInfoBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SkillInfoBehaviour, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UILabel> m_LvLabel;
    brask::Ref<zunda::UILabel> m_NameLabel;
    brask::Ref<zunda::UILabel> m_DescLabel;
    brask::Ref<zunda::UILabel> m_CooltimeLabel;
    brask::Ref<KestoEngine::GameObject> m_VornsObj;
    brask::Ref<SkillSlotBehaviour> m_SkillSlot;

    // `matchCard` is the match's card while a match shows the skill (its cool-down is shown then),
    // else null.
    void SetSkill(Skill* skillInfo, int32_t cardLv, int32_t skLv, std::optional<int32_t> skLvForDisplay = std::nullopt,
                  brask::Object* matchCard = nullptr);

    // A manager card's skills as the card detail and the manager selection show them: its active
    // skill at skill level 1 showing the card's main skill level, that skill's cool time as "@m:ss"
    // (empty for none), and its character's talent at the card's passive skill level. Missing views
    // are left out.
    static void PrintManagerSkills(InvenCard* card, SkillInfoBehaviour* active, zunda::UILabel* coolTime,
                                   SkillInfoBehaviour* passive);
};
} // namespace game
