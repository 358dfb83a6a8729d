#pragma once
// The "CardManage" level's card list tapped as a person taps it: a card's entry on the page that
// shows it, the list's page buttons turned to find it; the screen's tabs.
#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/CardManageMain.h"
#include "game/player/InvenCard.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/ScreenReading.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"

namespace cardlisttaps
{
// A tap through the screen on the shown page's entry of the card; false when the page shows none.
inline bool TapOnPage(long long handle)
{
    game::CardManageMain* screen = game::CardManageMain::get_Instance();
    if (!brask::IsAlive(screen))
        return false;
    for (const brask::Ref<game::CardListUIContent>& entry : *screen->m_CardListUI->m_CardContentList)
        if (screenaccept::Shown(entry.Get()) && entry->get_CardInfo() != nullptr &&
            entry->get_CardInfo()->get_Handle() == handle)
            return screenaccept::Tap(entry->get_transform());
    return false;
}

// The card's entry tapped, on another page of the list (its next, then its previous page button
// tapped until the page label changes no more) when this one does not show it.
inline bool TapListCard(long long handle)
{
    game::CardManageMain* screen = game::CardManageMain::get_Instance();
    for (const char* button : {"", "NextBtn", "PrevBtn", "PrevBtn"})
    {
        if (*button != '\0')
        {
            if (!brask::IsAlive(screen))
                return false;
            game::CardListUI* list = screen->m_CardListUI.Get();
            const std::string page = screenaccept::LabelText(list->m_PageLabel.Get());
            if (!screenaccept::Tap(lobbytaps::ShownDescendant(list, button)) ||
                !accept::RunPassesUntil([&] { return screenaccept::LabelText(list->m_PageLabel.Get()) != page; },
                                        lobbytaps::kTapStepSeconds) ||
                !accept::RunPasses(20))
                continue;
        }
        if (TapOnPage(handle))
            return true;
    }
    return false;
}

// A tap through the screen on the screen's tab button `name` ("FormationBtn", "EnchantBtn", ...).
inline bool TapScreenTab(const char* name)
{
    game::CardManageMain* screen = game::CardManageMain::get_Instance();
    return brask::IsAlive(screen) && screenaccept::Tap(screen->m_FormationRadioBtn->get_transform()->get_parent()->Find(
                                         brask::String::New(name)));
}
} // namespace cardlisttaps
