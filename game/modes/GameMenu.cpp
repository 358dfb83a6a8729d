#include "game/modes/GameMenu.h"

#include "game/tables/ChaptersRows.gen.h" // Chapter
#include "game/modes/GameList.h"
#include "game/lobby/MenuMain.h"
#include "game/messages/Messages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/player/ServerLink.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
namespace
{
const char* ContentName(eCONTENT content)
{
    switch (content)
    {
        case eCONTENT::NORMAL: return "NORMAL";
        case eCONTENT::SPECIAL: return "SPECIAL";
        case eCONTENT::COLOSSEUM: return "COLOSSEUM";
        case eCONTENT::PVP: return "PVP";
        case eCONTENT::ALLSTAR: return "ALLSTAR";
        default: return nullptr;
    }
}
} // namespace

GameList* GameMenu::GetGameList(eCONTENT eType)
{
    MenuMain* menu = MenuMain::instance.Get();
    const char* name = ContentName(eType);
    if (!brask::IsAlive(menu) || name == nullptr || !brask::IsAlive(menu->gameList.Get()))
        return nullptr;
    brask::Ref<KestoEngine::Transform> child =
        brask::Ref<KestoEngine::Transform>(menu->gameList->get_transform())->Find(brask::String::New(name));
    if (child == nullptr)
        return nullptr;
    GameList* list = brask::Ref<KestoEngine::GameObject>(child->get_gameObject())->GetComponent<GameList>();
    return brask::IsAlive(list) ? list : nullptr;
}

bool GameMenu::OpenListAtOnce(Chapter* ChapterData)
{
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    if (lobby == nullptr)
        return false;
    lobby->SetGameList(Content(), ChapterData, ChapterKind(), false);
    return true;
}

bool GameMenuNORMAL::SetGameMenu(Chapter* ChapterData)
{
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    if (lobby == nullptr)
        return false;
    lobby->SetGameList(eCONTENT::NORMAL, ChapterData, eCHAPTER::NOTHING, false);
    return true;
}

bool GameMenuSPECIAL::SetGameMenu(Chapter* ChapterData)
{
    ServerLink::ReqSendMsg(CS_RefreshSpecialMatch::New(), false);
    return true;
}

bool GameMenuCOLOSSEUM::SetGameMenu(Chapter* ChapterData)
{
    if (GameList* list = GetGameList(eCONTENT::COLOSSEUM))
        ServerLink::RegMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_COLOSSEUM_INFO), list);
    ServerLink::ReqSendMsg(CS_ColosseumInfo::New(), false);
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    if (lobby != nullptr)
        lobby->SetGameList(eCONTENT::COLOSSEUM, nullptr, eCHAPTER::NOTHING, false);
    return true;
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
} // namespace game
