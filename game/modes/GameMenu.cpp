#include "game/modes/GameMenu.h"

#include "game/tables/ChaptersRows.gen.h" // Chapter
#include "game/modes/GameList.h"
#include "game/player/ScreenServices.h" // LobbyScreen

namespace game
{
bool GameMenu::SetGameMenu(Chapter* ChapterData)
{
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    if (lobby == nullptr)
        return false;
    lobby->SetGameList(Content(), ChapterData, ChapterKind(), false);
    return true;
}

void MatchButtonInfo::Reset()
{
    GameList::Calls().push_back("MatchButtonInfo.Reset");
}

void GameMenu::Register(brask::ClassBuilder<GameMenu>& c)
{
    c.Name("", "GameMenu").Method("SetGameMenu", &GameMenu::SetGameMenu);
}
BRASK_REGISTER_AT_STARTUP(GameMenu)

void GameMenuNORMAL::Register(brask::ClassBuilder<GameMenuNORMAL>& c)
{
    c.Name("", "GameMenuNORMAL");
}
BRASK_REGISTER_AT_STARTUP(GameMenuNORMAL)

void GameMenuSPECIAL::Register(brask::ClassBuilder<GameMenuSPECIAL>& c)
{
    c.Name("", "GameMenuSPECIAL");
}
BRASK_REGISTER_AT_STARTUP(GameMenuSPECIAL)

void GameMenuCOLOSSEUM::Register(brask::ClassBuilder<GameMenuCOLOSSEUM>& c)
{
    c.Name("", "GameMenuCOLOSSEUM");
}
BRASK_REGISTER_AT_STARTUP(GameMenuCOLOSSEUM)

void GameMenuPVP::Register(brask::ClassBuilder<GameMenuPVP>& c)
{
    c.Name("", "GameMenuPVP");
}
BRASK_REGISTER_AT_STARTUP(GameMenuPVP)

void MatchButtonInfo::Register(brask::ClassBuilder<MatchButtonInfo>& c)
{
    c.Name("", "MatchButtonInfo").Method("Reset", &MatchButtonInfo::Reset);
}
BRASK_REGISTER_AT_STARTUP(MatchButtonInfo)
} // namespace game
