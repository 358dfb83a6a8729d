#include "game/modes/GameList.h"

#include "game/tables/ChaptersRows.gen.h" // Chapter
#include "game/player/ScreenServices.h"   // LobbyScreen
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
std::vector<std::string>& GameList::Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void GameList::Record(const std::string& call)
{
    brask::Ref<brask::String> name = brask::Ref<KestoEngine::GameObject>(get_gameObject())->get_name();
    Calls().push_back((name != nullptr ? name->ToUTF8() : std::string()) + "." + call);
}

void GameList::SetGameList(Chapter* ChapterData, eCHAPTER eChapterType, bool bNewChapter)
{
    Record(std::string("SetGameList ") + std::to_string(static_cast<int32_t>(eChapterType)) +
           (bNewChapter ? " true" : " false") + (ChapterData != nullptr ? " chapter" : ""));
}

void GameListNOTHING::MainBackBtnClick()
{
    Record("MainBackBtnClick");
    if (LobbyScreen* lobby = LobbyScreen::get_Instance())
        lobby->onGoToMain();
}

void GameList::Register(brask::ClassBuilder<GameList>& c)
{
    using Self = GameList;
    c.Name("", "GameList")
        .Field("GameListInfoObject", &Self::GameListInfoObject)
        .Field("BackBtnClick", &Self::BackBtnClick)
        .Method("DeleteItemList", &Self::DeleteItemList)
        .Method("InitGameList", &Self::InitGameList)
        .Method("SetGameList", &Self::SetGameList)
        .Method("MainBackBtnClick", &Self::MainBackBtnClick)
        .Method("OnRecvPVPInfo", &Self::OnRecvPVPInfo);
}
BRASK_REGISTER_AT_STARTUP(GameList)

void GameListNORMAL::Register(brask::ClassBuilder<GameListNORMAL>& c)
{
    c.Name("", "GameListNORMAL");
}
BRASK_REGISTER_AT_STARTUP(GameListNORMAL)

void GameListSPECIAL::Register(brask::ClassBuilder<GameListSPECIAL>& c)
{
    c.Name("", "GameListSPECIAL");
}
BRASK_REGISTER_AT_STARTUP(GameListSPECIAL)

void GameListColosseumInfo::Register(brask::ClassBuilder<GameListColosseumInfo>& c)
{
    c.Name("", "GameListColosseumInfo").Method("ShowColosseumInfo", &GameListColosseumInfo::ShowColosseumInfo);
}
BRASK_REGISTER_AT_STARTUP(GameListColosseumInfo)

void GameListCOLOSSEUM::Register(brask::ClassBuilder<GameListCOLOSSEUM>& c)
{
    c.Name("", "GameListCOLOSSEUM").Field("GameListObject", &GameListCOLOSSEUM::GameListObject);
}
BRASK_REGISTER_AT_STARTUP(GameListCOLOSSEUM)

void GameListLEAGUE::Register(brask::ClassBuilder<GameListLEAGUE>& c)
{
    c.Name("", "GameListLEAGUE");
}
BRASK_REGISTER_AT_STARTUP(GameListLEAGUE)

void GameListALLSTAR::Register(brask::ClassBuilder<GameListALLSTAR>& c)
{
    c.Name("", "GameListALLSTAR");
}
BRASK_REGISTER_AT_STARTUP(GameListALLSTAR)

void GameListNOTHING::Register(brask::ClassBuilder<GameListNOTHING>& c)
{
    c.Name("", "GameListNOTHING").Method("MainBackBtnClick", &GameListNOTHING::MainBackBtnClick);
}
BRASK_REGISTER_AT_STARTUP(GameListNOTHING)
} // namespace game
