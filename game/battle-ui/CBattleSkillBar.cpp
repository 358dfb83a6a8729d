/*
 * Fills two labels with the name and the chance of a battle card's main skill. Awake binds the
 * labels; SetBattleSkillBar then follows the battle card to its card, character row and skill row,
 * and writes both texts from what it finds. A label that is still unbound is skipped, so Awake has
 * to run before the first card is set unless the labels were bound beforehand.
 */
#include "game/battle-ui/CBattleSkillBar.h"

#include <cmath>
#include <string>

#include "game/match/BattleCard.h"
#include "game/match/Card.h"
#include "game/player/HeldCards.h"
#include "game/skills/BattleSkillManager.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
// A null parent, a missing child or a child without a UILabel all give null, so the caller can
// store the result without checks of its own.
zunda::UILabel* LabelAt(KestoEngine::Transform* parent, const char* name)
{
    KestoEngine::Transform* at = parent != nullptr ? parent->Find(brask::String::New(name)) : nullptr;
    return at != nullptr ? at->GetComponent<zunda::UILabel>() : nullptr;
}
} // namespace

std::string CBattleSkillBar::PercentText(float probability)
{
    // The value is cut, not rounded: 0.257f gives 25.7 and shows as "25%".
    return std::to_string(static_cast<int32_t>(std::trunc(static_cast<double>(probability) * 100.0))) + "%";
}

void CBattleSkillBar::Awake()
{
    m_transform = get_transform();
    KestoEngine::Transform* bar = get_transform()->Find(brask::String::New("BattleSkillBar"));
    // Without a child of that name, the labels are looked up under this object itself.
    if (bar == nullptr)
        bar = get_transform();
    // A label that is already bound is kept; the lookup by name fills in an empty one.
    if (LabelSkillName.Get() == nullptr)
        LabelSkillName = LabelAt(bar, "LabelSkillName");
    if (LabelPercent.Get() == nullptr)
        LabelPercent = LabelAt(bar, "LabelPercent");
}

void CBattleSkillBar::SetBattleSkillBar(BattleCard* CardInfo)
{
    BattleCardInfo = CardInfo;
    // A null at one step is passed down the chain, so the single test on skill below covers a
    // missing battle card, card, character row and skill row.
    Card* card = CardInfo != nullptr ? CardInfo->get_m_CardInfo() : nullptr;
    Character* row = card != nullptr ? CharInfoOf(card->data) : nullptr;
    Skill* skill = row != nullptr ? TableHolders::GetSkill(row->get_Skill_Main_ID()) : nullptr;
    BattleSkillManager* skills = BattleSkillManager::get_Instance();
    if (skill == nullptr || skills == nullptr)
    {
        // Both texts are cleared so that a bar used again doesn't keep the previous card's skill.
        if (LabelSkillName.Get() != nullptr)
            LabelSkillName->set_text(brask::String::New(""));
        if (LabelPercent.Get() != nullptr)
            LabelPercent->set_text(brask::String::New(""));
        return;
    }
    if (LabelSkillName.Get() != nullptr)
        LabelSkillName->set_text(TableHolders::GetText(skill->get_Sk_na_id_Symbol()));
    // card can't be null here, because a skill was found and that takes a card.
    if (LabelPercent.Get() != nullptr)
        LabelPercent->set_text(brask::String::New(PercentText(skills->GetSkillProbability(card, skill)).c_str()));
}

void CBattleSkillBar::Register(brask::ClassBuilder<CBattleSkillBar>& c)
{
    using Self = CBattleSkillBar;
    c.Name("", "CBattleSkillBar")
        .Field("m_transform", &Self::m_transform)
        .Field("BattleCardInfo", &Self::BattleCardInfo)
        .Field("LabelSkillName", &Self::LabelSkillName)
        .Field("LabelPercent", &Self::LabelPercent)
        .Method("Awake", &Self::Awake)
        .Method("SetBattleSkillBar", &Self::SetBattleSkillBar);
}
} // namespace game
