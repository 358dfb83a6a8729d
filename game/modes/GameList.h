#pragma once
// The lobby's game lists, one class per content, in their least form: each records the calls the
// lobby makes ("NORMAL.SetGameList 2 true", by the list's content name) in GameList::Calls(). The
// list of no content goes back to the main page; the colosseum list carries its information panel.
#include <string>
#include <vector>

#include "game/core/Chapter.h" // eCHAPTER
#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class Chapter;
class MenuChapterListItem;
class MenuMatchListItem;

class GameList : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(GameList, KestoEngine::ZedaDurerurod)
public:
    // The list's information panel; may be unset.
    brask::Ref<KestoEngine::GameObject> GameListInfoObject;
    bool BackBtnClick;

    virtual void DeleteItemList() { Record("DeleteItemList"); }
    virtual void InitGameList() { Record("InitGameList"); }
    virtual void SetGameList(Chapter* ChapterData, eCHAPTER eChapterType, bool bNewChapter);
    virtual void MainBackBtnClick() { Record("MainBackBtnClick"); }
    // The reply of the league information (PVPManager.SendPVPInfoMsg's receiver).
    virtual void OnRecvPVPInfo() { Record("OnRecvPVPInfo"); }
    // A tap on one of the list's rows (the chapter's matches, or the match's pre-match screen).
    virtual void ItemClick(MenuChapterListItem* item, brask::String* bgName) { Record("ItemClick chapter"); }
    virtual void ItemClick(MenuMatchListItem* item, brask::String* bgName) { Record("ItemClick match"); }

    static std::vector<std::string>& Calls();

protected:
    // "<content>.<call>", the content being the name of the list's object.
    void Record(const std::string& call);
};

class GameListNORMAL : public GameList
{
    BRASK_CLASS(GameListNORMAL, GameList)
};

class GameListSPECIAL : public GameList
{
    BRASK_CLASS(GameListSPECIAL, GameList)
};

// The colosseum's information panel.
class GameListColosseumInfo : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(GameListColosseumInfo, KestoEngine::ZedaDurerurod)
public:
    void ShowColosseumInfo() { GameList::Calls().push_back("GameListColosseumInfo.ShowColosseumInfo"); }
};

class GameListCOLOSSEUM : public GameList
{
    BRASK_CLASS(GameListCOLOSSEUM, GameList)
public:
    // Carries the GameListColosseumInfo.
    brask::Ref<KestoEngine::GameObject> GameListObject;
};

// The league list, under the child "PVP".
class GameListLEAGUE : public GameList
{
    BRASK_CLASS(GameListLEAGUE, GameList)
};

class GameListALLSTAR : public GameList
{
    BRASK_CLASS(GameListALLSTAR, GameList)
};

// The list shown while no content is open: its back step returns to the main page.
class GameListNOTHING : public GameList
{
    BRASK_CLASS(GameListNOTHING, GameList)
public:
    void MainBackBtnClick() override;
};
} // namespace game
