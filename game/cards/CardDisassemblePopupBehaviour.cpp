/*
 * Opens the yes/no box with its fixed texts, then fills a prepared row of card entries: the base
 * card first, then one new card per limit break given back. Entries beyond the count are hidden,
 * and the grid is shifted so that the visible ones stay centred.
 */
#include "game/cards/CardDisassemblePopupBehaviour.h"

#include "game/cards/CardListUIContentCopy.h"
#include "game/core/ScreenBasics.h"
#include "game/player/InvenCard.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIGrid.h"

namespace game
{
namespace
{
void ShowCard(CardListUIContentCopy* entry, InvenCard* card)
{
    entry->set_CardInfo(card);
    entry->PrintCategory(eSortCategory::LV);
}
} // namespace

void CardDisassemblePopupBehaviour::Open(InvenCard* baseCard, int32_t limitBreakCnt)
{
    // The box opens before the checks, so the notice text appears even when there are no entries
    // or no base card.
    MsgBoxYNBehaviour::Open(nullptr, S("ui_guide_limit_break_down_title"), S("ui_guide_limit_break_down"));
    if (m_CardContentList == nullptr || m_CardContentList->get_Count() == 0 || baseCard == nullptr)
        return;
    CardListUIContentCopy* first = m_CardContentList->get_Item(0).Get();
    if (brask::IsAlive(first))
        ShowCard(first, baseCard);
    for (int32_t i = 1; i < m_CardContentList->get_Count(); ++i)
    {
        CardListUIContentCopy* entry = m_CardContentList->get_Item(i).Get();
        if (!brask::IsAlive(entry))
            continue;
        // Entry 0 is the base card, so entry i stands for the i-th card given back. With a count
        // of 2, entries 1 and 2 are shown and entry 3 onward is hidden.
        const bool shown = i <= limitBreakCnt;
        brask::Ref<KestoEngine::GameObject>(entry->get_gameObject())->SetActive(shown);
        if (shown)
            ShowCard(entry,
                     InvenCard::New(0, baseCard->get_ID(), 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false));
    }
    // Centre the shown entries: half a cell to the left for each card given back.
    if (!brask::IsAlive(first))
        return;
    KestoEngine::Transform* gridAt = brask::Ref<KestoEngine::Transform>(first->get_transform())->get_parent();
    zunda::UIGrid* grid = brask::IsAlive(gridAt) ? gridAt->GetComponent<zunda::UIGrid>() : nullptr;
    if (!brask::IsAlive(grid))
        return;
    KestoEngine::Vector3 at = gridAt->get_localPosition();
    // With a cell width of 100 and a count of 2 the grid moves to x = -100, so cells at 0, 100 and
    // 200 come to lie at -100, 0 and 100. The position is set outright, not added to, so opening
    // again does not shift it further.
    at.x = static_cast<float>(limitBreakCnt) * (-0.5f * grid->cellWidth);
    gridAt->set_localPosition(at);
}

void CardDisassemblePopupBehaviour::Register(brask::ClassBuilder<CardDisassemblePopupBehaviour>& c)
{
    using Self = CardDisassemblePopupBehaviour;
    c.Name("", "CardDisassemblePopupBehaviour")
        .Field("m_CardContentList", &Self::m_CardContentList)
        .Method("Open", &Self::Open);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCardDisassemblePopupBehaviourClasses()
{
    brask::ClassOf<CardDisassemblePopupBehaviour>();
}
} // namespace game
