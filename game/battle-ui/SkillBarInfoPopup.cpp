/*
 * Fills the skill popup either from a skill bar's card or from explicit ids and levels. Both entry
 * points first resolve the skill row and return before touching anything when there is none, then
 * share one helper for the two texts and pass the skill on to the slot. Labels and slot may each
 * be missing, and whatever is present is still filled.
 */
#include "game/battle-ui/SkillBarInfoPopup.h"

#include "game/battle-ui/CBattleSkillBar.h"
#include "game/cards/SkillSlotBehaviour.h"
#include "game/match/BattleCard.h"
#include "game/match/Card.h"
#include "game/player/HeldCards.h"
#include "game/player/InvenCard.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
zunda::UILabel* LabelAt(KestoEngine::Transform* parent, const char* name)
{
    KestoEngine::Transform* at = parent != nullptr ? parent->Find(brask::String::New(name)) : nullptr;
    return at != nullptr ? at->GetComponent<zunda::UILabel>() : nullptr;
}

void Describe(zunda::UILabel* name, zunda::UILabel* desc, Skill* skill, int32_t cardLv, int32_t skillLv)
{
    // Each label is tested separately, so a popup with only one of them still shows that text. For
    // a card at level 40 with its skill at level 3 the description is built by GetDescStr(40, 3).
    if (name != nullptr)
        name->set_text(TableHolders::GetText(skill->get_Sk_na_id_Symbol()));
    if (desc != nullptr)
        desc->set_text(skill->GetDescStr(cardLv, skillLv));
}
} // namespace

void SkillBarInfoPopup::Awake()
{
    m_transform = get_transform();
    // Only an empty field is looked up, so a label that was already assigned is kept. SkillSlot
    // has no such fallback.
    if (LabelName.Get() == nullptr)
        LabelName = LabelAt(get_transform(), "LabelName");
    if (LabelDesc.Get() == nullptr)
        LabelDesc = LabelAt(get_transform(), "LabelDesc");
}

void SkillBarInfoPopup::SetSkillInfoPopup(CBattleSkillBar* SkillBarInfo)
{
    // Each step yields null when the one before it did, so a single test at the end covers a
    // missing bar, card, character row or skill.
    BattleCard* view = SkillBarInfo != nullptr ? SkillBarInfo->BattleCardInfo.Get() : nullptr;
    Card* card = view != nullptr ? view->get_m_CardInfo() : nullptr;
    Character* row = card != nullptr ? CharInfoOf(card->data) : nullptr;
    Skill* skill = row != nullptr ? TableHolders::GetSkill(row->get_Skill_Main_ID()) : nullptr;
    if (skill == nullptr)
        return;
    // A skill was found, so card cannot be null here: the skill came from the row and the row from
    // the card.
    InvenCard* held = RawOf(card->data);
    const int32_t skillLv = held->get_MainSkLv();
    Describe(LabelName.Get(), LabelDesc.Get(), skill, held->get_Lv(), skillLv);
    if (SkillSlot.Get() != nullptr)
        SkillSlot->SetSkill(row->get_Skill_Main_ID(), 1, skillLv);
}

void SkillBarInfoPopup::SetSkillInfoPopup(int32_t SkillId, int32_t CardLv, int32_t SkillLv)
{
    Skill* skill = TableHolders::GetSkill(SkillId);
    if (skill == nullptr)
        return;
    Describe(LabelName.Get(), LabelDesc.Get(), skill, CardLv, SkillLv);
    if (SkillSlot.Get() != nullptr)
        SkillSlot->SetSkill(SkillId, CardLv, SkillLv);
}

void SkillBarInfoPopup::Register(brask::ClassBuilder<SkillBarInfoPopup>& c)
{
    using Self = SkillBarInfoPopup;
    c.Name("", "SkillBarInfoPopup")
        .Field("m_transform", &Self::m_transform)
        .Field("LabelName", &Self::LabelName)
        .Field("LabelDesc", &Self::LabelDesc)
        .Field("SkillSlot", &Self::SkillSlot)
        .Method("Awake", &Self::Awake);
}
} // namespace game
