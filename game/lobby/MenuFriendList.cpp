/*
 * Forwards the panel's steps to the shared slidinglist helpers, handing them its own listPanel,
 * grid and listPanelPosition. Start passes the position in first and setOpen later resets the list
 * with that same vector, so Start has to run before the first setOpen. Opening and closing both
 * end in open(flag).
 */
#include "game/lobby/MenuFriendList.h"

#include "game/lobby/SlidingListPanel.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UITweener.h"

namespace game
{
void MenuFriendList::Start()
{
    slidinglist::Start(this, listPanel.Get(), listPanelPosition, true);
}

void MenuFriendList::setOpen()
{
    // The reset comes before open, so the slide begins with the list already back at its stored
    // position.
    slidinglist::ResetList(listPanel.Get(), listPanelPosition);
    open(true);
}

void MenuFriendList::setClose()
{
    open(false);
}

void MenuFriendList::open(bool flag)
{
    slidinglist::Open(this, grid.Get(), flag);
}

void MenuFriendList::AfterOpen(zunda::UITweener* tw)
{
    slidinglist::AfterOpen(listPanel.Get(), grid.Get());
}

void MenuFriendList::RefreshTweens()
{
    slidinglist::RefreshTweens(grid.Get());
}

void MenuFriendList::Register(brask::ClassBuilder<MenuFriendList>& c)
{
    using Self = MenuFriendList;
    c.Name("", "MenuFriendList")
        .Field("listPanel", &Self::listPanel)
        .Field("grid", &Self::grid)
        .Field("listPanelPosition", &Self::listPanelPosition)
        .Method("Start", &Self::Start)
        .Method("setOpen", &Self::setOpen)
        .Method("setClose", &Self::setClose)
        .Method("open", &Self::open)
        .Method("AfterOpen", &Self::AfterOpen)
        .Method("RefreshTweens", &Self::RefreshTweens);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMenuFriendListClasses()
{
    brask::ClassOf<MenuFriendList>();
}
} // namespace game
