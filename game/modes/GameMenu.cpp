/*
 * Turns a tap on a lobby content tile into a server request, an opened list or, for the league, a
 * notice about the line-up. Each SetGameMenu override answers at once, so true can mean only that
 * a request has been sent. GetGameList supplies the list object that the colosseum and league
 * menus name as receiver of their replies. When the league line-up is not ready, control runs from
 * the notice's yes through OKOpenCardManage to CompleteLoadCardManage once the sub-scene has
 * loaded.
 */
#include "game/modes/GameMenu.h"
#include "game/modes/LobbyNames.h"

#include "game/player/AllStarReplies.h"   // BuildAllStarList
#include "game/player/MatchManager.h"     // BuildRefreshSpecialMatch
#include "game/player/PvpModeReplies.h"   // BuildColosseumInfo
#include "game/tables/ChaptersRows.gen.h" // Chapter
#include "game/modes/GameList.h"
#include "game/modes/ModesLobby.h"
#include "game/messages/Messages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/player/TeamFormation.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxPVPEnter.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
using lobbynames::ContentName;

GameList* GameMenu::GetGameList(eCONTENT eType)
{
    ModesLobby* menu = ModesLobby::Running();
    const char* name = ContentName(eType);
    // The menu is tested before its gameList is read, so no running lobby ends here. A content
    // type without a name ends here too, before the child lookup.
    if (menu == nullptr || name == nullptr || !brask::IsAlive(menu->get_gameList()))
        return nullptr;
    brask::Ref<KestoEngine::Transform> child =
        brask::Ref<KestoEngine::Transform>(menu->get_gameList()->get_transform())->Find(brask::String::New(name));
    if (child == nullptr)
        return nullptr;
    GameList* list = brask::Ref<KestoEngine::GameObject>(child->get_gameObject())->GetComponent<GameList>();
    return brask::IsAlive(list) ? list : nullptr;
}

// The one override here that uses ChapterData, which it hands on to the lobby. Without a lobby it
// answers false, so the content buttons stay.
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
    // True follows straight after the send; no reply has been looked at by then.
    ServerLink::ReqSendMsg(BuildRefreshSpecialMatch(), false);
    return true;
}

bool GameMenuCOLOSSEUM::SetGameMenu(Chapter* ChapterData)
{
    // The receiver is registered before the request goes out, so the reply cannot arrive ahead of
    // it. Without a list the request is still sent.
    if (GameList* list = GetGameList(eCONTENT::COLOSSEUM))
        ServerLink::RegMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_COLOSSEUM_INFO), list);
    ServerLink::ReqSendMsg(BuildColosseumInfo(), false);
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    if (lobby != nullptr)
        lobby->SetGameList(eCONTENT::COLOSSEUM, nullptr, eCHAPTER::NOTHING, false);
    return true;
}

bool GameMenuALLSTAR::SetGameMenu(Chapter* ChapterData)
{
    ServerLink::ReqSendMsg(BuildAllStarList(), false);
    return true;
}

bool GameMenuPVP::IsPVPTeamReady(const TeamFormation* team)
{
    // The null test comes first because the other two call into the team. The count alone is not
    // enough: slot 0 filled plus ten other cards gives 11 and passes, while ten cards in all, or
    // an empty slot 0, fails.
    return team != nullptr && team->GetCard(eChPosition::PVP, 0) != nullptr &&
           team->GetValidCardsCount() == c_PVPTeamCards;
}

bool GameMenuPVP::SetGameMenu(Chapter* ChapterData)
{
    if (IsPVPTeamReady(PlayerState::Instance().teams.GetFormation(TeamFormation::kPVPTeamIdx)))
    {
        PVPManager::Instance().SendPVPInfoMsg(GetGameList(eCONTENT::PVP));
        return true;
    }
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    // The notice finds its handler by the text "OKOpenCardManage", so this string and the name in
    // Register must change together.
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxPVPEnterNotice.Get()))
        boxes->MsgBoxPVPEnterNotice->Open(boxes::ActionOf(this, StaticClass(), "OKOpenCardManage"));
    return false;
}

void GameMenuPVP::OKOpenCardManage()
{
    // The card-management screen opens on its formation tab, then turns it to the league line-up.
    MsgOverScenesManager::get_Instance()->PutMsg(brask::String::New("SelectFormation"));
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    SubSceneManager* scenes = SubSceneManager::get_Instance();
    // The "SelectFormation" message has already been put by this point; only the loading is
    // skipped.
    if (!brask::IsAlive(scenes))
        return;
    // The sub-scene may finish loading after this menu is gone. The callback therefore holds its
    // own reference and tests it before the call.
    brask::Ref<GameMenuPVP> self = this;
    scenes->LoadSubScene(
        eSUBSCENE::CARDMANAGE, lobby != nullptr ? lobby->get_AnchorTrans() : nullptr,
        [self](SubScene* loaded) {
            if (brask::IsAlive(self.Get()))
                self->CompleteLoadCardManage(loaded);
        },
        lobby != nullptr ? lobby->SceneRoot : nullptr);
}

void GameMenuPVP::CompleteLoadCardManage(SubScene* SubSceneMono)
{
    // A dead sub-scene and one of another type both end as null here, and the line-up is then left
    // unselected.
    if (auto* card = brask::IsAlive(SubSceneMono) ? brask::Cast<SubScene_CardManage>(SubSceneMono) : nullptr)
        card->SetPVPTeamFormatiton();
}

// SetGameMenu is listed on the base alone; the overrides are reached through the virtual call.
void GameMenu::Register(brask::ClassBuilder<GameMenu>& c)
{
    c.Name("", "GameMenu").Method("SetGameMenu", &GameMenu::SetGameMenu);
}

void GameMenuNORMAL::Register(brask::ClassBuilder<GameMenuNORMAL>& c)
{
    c.Name("", "GameMenuNORMAL");
}

void GameMenuSPECIAL::Register(brask::ClassBuilder<GameMenuSPECIAL>& c)
{
    c.Name("", "GameMenuSPECIAL");
}

void GameMenuCOLOSSEUM::Register(brask::ClassBuilder<GameMenuCOLOSSEUM>& c)
{
    c.Name("", "GameMenuCOLOSSEUM");
}

void GameMenuPVP::Register(brask::ClassBuilder<GameMenuPVP>& c)
{
    using Self = GameMenuPVP;
    c.Name("", "GameMenuPVP")
        .Method("OKOpenCardManage", &Self::OKOpenCardManage)
        .Method("CompleteLoadCardManage", &Self::CompleteLoadCardManage);
}

void GameMenuALLSTAR::Register(brask::ClassBuilder<GameMenuALLSTAR>& c)
{
    c.Name("", "GameMenuALLSTAR");
}

void GameMenuSTORY::Register(brask::ClassBuilder<GameMenuSTORY>& c)
{
    c.Name("", "GameMenuSTORY");
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterGameMenuClasses()
{
    // A new menu class needs its own line here besides its Register function.
    brask::ClassOf<GameMenu>();
    brask::ClassOf<GameMenuNORMAL>();
    brask::ClassOf<GameMenuSPECIAL>();
    brask::ClassOf<GameMenuCOLOSSEUM>();
    brask::ClassOf<GameMenuPVP>();
    brask::ClassOf<GameMenuALLSTAR>();
    brask::ClassOf<GameMenuSTORY>();
}
} // namespace game
