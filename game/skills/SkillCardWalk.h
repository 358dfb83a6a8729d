#pragma once
// The walks over what a card and a side carry that the skill manager's tests, creation paths and
// moments share: a side's cards in list order, a card's character skill slots from 1 (slot 0 is
// the active skill), and its Vorn stones' skill pairs. Included by the skill engine's sources only.
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/player/InvenCard.h"
#include "game/player/VornStone.h"

namespace game::skillwalk
{
// each(card) for every card of the side's list.
template <class Each> void Cards(User* side, Each each)
{
    if (side == nullptr || side->m_CardList == nullptr)
        return;
    for (Card* card : *side->m_CardList)
        if (card != nullptr)
            each(card);
}

// each(slot, id) for every character skill slot from 1 whose id is not 0.
template <class Each> void CharacterSkills(Card* card, Each each)
{
    Character* character = card->data != nullptr ? CharInfoOf(card->data) : nullptr;
    brask::Array<int32_t>* ids = character != nullptr ? character->m_Skill_IDs.Get() : nullptr;
    for (uintptr_t j = 1; ids != nullptr && j < ids->Length(); ++j)
        if ((*ids)[j] != 0)
            each(static_cast<int32_t>(j), (*ids)[j]);
}

// each(stone, pair) for every pair of every stone with an item row, in slot and list order.
template <class Each> void StonePairs(Card* card, Each each)
{
    InvenCard* held = card->data != nullptr ? RawOf(card->data) : nullptr;
    for (int32_t slot = 0; held != nullptr && slot < InvenCard::get_MaxVornStoneSlotCnt(); ++slot)
    {
        VornStone* stone = held->GetVornStone(slot);
        if (stone == nullptr || stone->get_ItemInfo() == nullptr)
            continue;
        for (SkillLevel* pair : *stone->get_SkillLevels())
            if (pair != nullptr)
                each(stone, pair);
    }
}
} // namespace game::skillwalk
