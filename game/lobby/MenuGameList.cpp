/*
 * Connects one lobby list panel to the shared slidinglist functions, which do the actual sliding.
 * Start hands over the panel and its stored position, and setOpen uses that position again to
 * reset the list. Opening and closing both pass through open, and AfterOpen finishes the opening
 * with panel and grid.
 */
#include "game/lobby/MenuGameList.h"

#include "game/lobby/SlidingListPanel.h"
#include "game/tables/ChaptersRows.gen.h" // Chapter
#include "zunda/UITweener.h"

namespace game
{
void MenuGameList::Start()
{
    slidinglist::Start(this, listPanel.Get(), listPanelPosition, false);
}

void MenuGameList::setOpen()
{
    // The reset comes before the slide, so a panel opened again starts from its stored position
    // and not from where it was last scrolled.
    slidinglist::ResetList(listPanel.Get(), listPanelPosition);
    open(true);
}

void MenuGameList::setClose()
{
    open(false);
}

void MenuGameList::open(bool flag)
{
    slidinglist::Open(this, grid.Get(), flag);
}

void MenuGameList::AfterOpen(zunda::UITweener* tw)
{
    slidinglist::AfterOpen(listPanel.Get(), grid.Get());
}

void MenuGameList::RefreshTweens()
{
    slidinglist::RefreshTweens(grid.Get());
}

void MenuGameList::Register(brask::ClassBuilder<MenuGameList>& c)
{
    using Self = MenuGameList;
    c.Name("", "MenuGameList")
        .Field("mainImage", &Self::mainImage)
        .Field("titleBg", &Self::titleBg)
        .Field("name", &Self::name)
        .Field("text", &Self::text)
        .Field("listItemPrefab", &Self::listItemPrefab)
        .Field("listPanel", &Self::listPanel)
        .Field("grid", &Self::grid)
        .Field("mGameType", &Self::mGameType)
        .Field("mChapter", &Self::mChapter)
        .Field("mItemObjs", &Self::mItemObjs)
        .Field("listPanelPosition", &Self::listPanelPosition)
        .Method("Start", &Self::Start)
        .Method("setOpen", &Self::setOpen)
        .Method("setClose", &Self::setClose)
        .Method("open", &Self::open)
        .Method("AfterOpen", &Self::AfterOpen)
        .Method("RefreshTweens", &Self::RefreshTweens);
}
} // namespace game

BRASK_ENUM_REGISTER(game::GameContentType)
{
    // The type must match the int32_t that the enum is declared with.
    c.Name("", "GameContentType").EnumOf<int32_t>();
}

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMenuGameListClasses()
{
    // Asking for the class is what gets it made.
    brask::ClassOf<MenuGameList>();
}
} // namespace game
