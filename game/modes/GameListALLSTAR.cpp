// The all-star list: the room list, the room to join (the lobby's room panel over the hidden list)
// and the player's own room (the pre-match view with the cards that joined it).
#include <memory>
#include <string>

#include "game/core/AppBackButtonManager.h"
#include "game/core/AsClass.h"
#include "game/dbmanager/DBManager.h"
#include "game/modes/MenuAllStarRoomListItem.h"
#include "game/modes/ModesLobby.h"
#include "game/messages/AllStarMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/modes/AllStarRoomPanel.h"
#include "game/modes/GameList.h"
#include "game/player/AllStarReplies.h" // BuildEnterRoom, BuildAllStarList, ApplyEnterRoomSlots
#include "game/player/FriendInfo.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/player/ServerLink.h"
#include "game/player/TeamFormation.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/UIPanel.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;
using KestoEngine::Vector3;

// Moves the all-star screen between three views: the room list, a room picked from it, and the
// player's own room. MatchInfo and m_HasRoomInfo record which view is meant; CreateItemList reads
// them to choose the step that follows the slide-out, so they have to be set or cleared before it
// runs. A tap on a row fills the room info, while the enter-room reply fills MatchInfo, FriendInfo
// and TeamInfo. The back key undoes one view at a time and leaves for the lobby from the plain
// list.
constexpr uint8_t kOwnRoomFlag = 1;
constexpr uint16_t kEnterRoomReply = static_cast<uint16_t>(MSG_COMMAND::SC_ENTER_ROOM);

// The cards of the own room the pre-match view is given. The view keeps a plain pointer to them,
// so they live here, beside the lobby's one all-star list, until the next entry replaces them.
std::shared_ptr<TeamFormation>& OwnRoomTeam()
{
    // The holder is created on the first call and not freed, so no destructor at program exit
    // drops the team while a view may still point at it.
    static auto* team = new std::shared_ptr<TeamFormation>();
    return *team;
}

ModesLobby* Lobby()
{
    return ModesLobby::Running();
}

// The lobby's room panel while the all-star sub-scene is loaded.
AllStarRoomPanel* LobbyRoomPanel()
{
    return AllStarRoomPanelExt::LobbyPanel();
}
} // namespace

void GameListALLSTAR::Ctor()
{
    GameList::Ctor();
}

// The room, match and friend are cleared before CreateItemList, so an opening starts at the room
// list even if the last visit ended inside a room. The three parameters are not used.
void GameListALLSTAR::SetGameList(Chapter*, eCHAPTER, bool)
{
    set_RoomInfo(std::nullopt);
    MatchInfo = nullptr;
    FriendInfo = nullptr;
    DeleteItemList();
    SetGameListInfo();
    CreateItemList();
    // Added again on every opening, as the lobby's other lists are.
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->AddObject(this);
}

void GameListALLSTAR::CreateItemList()
{
    // A match wins over a picked room: with both set, the own room opens. Register binds these
    // same three names, so a renamed handler has to change in both places.
    const char* next = MatchInfo != nullptr ? "OnSlideOutToOwnRoom"
                       : m_HasRoomInfo      ? "OnSlideOutToRoom"
                                            : "OnSlideOutToRoomList";
    SlideOutThen(next);
}

// Rebuilds the list from the rooms held by the match manager. The old rows go first, so a second
// call does not double them.
void GameListALLSTAR::ListInsertRoomItem(zunda::UITweener*)
{
    ReleaseBackKeyWait();
    DeleteItemList();
    const int32_t rows = MaxItemCountClippingRect();
    Transform* grid = Grid();
    // The index advances even when a row could not be made: if the second of three fails, the list
    // holds RoomItem_0 and RoomItem_2.
    int32_t i = 0;
    // In the order the reply listed them; the reply's handler already left out what is not shown.
    for (const BasicAllStarRoomInfo& room : PlayerState::Instance().matches.AllStarRoomsInOrder())
        if (GameObject* row = CreateRoomItemObject(i++, grid, room, rows))
            Items()->Add(row);
    RestorePanel();
}

GameObject* GameListALLSTAR::CreateRoomItemObject(int32_t idx, Transform* parent, const BasicAllStarRoomInfo& roomInfo,
                                                  int32_t nMaxItemCountClippingRect)
{
    ModesLobby* menu = Lobby();
    // Without a running lobby there is no row template, and null is passed in its place; the
    // result is tested before use.
    GameObject* row = NewFlyingRow(menu != nullptr ? menu->get_AllStarRoomListItem() : nullptr, parent,
                                   "RoomItem_" + std::to_string(idx), idx, nMaxItemCountClippingRect);
    if (row == nullptr)
        return nullptr;
    if (MenuAllStarRoomListItem* item = row->GetComponent<MenuAllStarRoomListItem>(); brask::IsAlive(item))
        item->Init(roomInfo);
    return row;
}

// Only a row in the NONE_JOIN state reacts. The room is stored first because CreateItemList picks
// the slide-out step from it.
void GameListALLSTAR::ItemClick(MenuAllStarRoomListItem* listItem)
{
    if (!brask::IsAlive(listItem) || listItem->get_CurState() != MenuAllStarRoomListItem::RoomState::NONE_JOIN)
        return;
    set_RoomInfo(listItem->get_RoomInfo());
    CreateItemList();
}

// Swaps the list and the room panel. With true the list's own object is switched off at the end
// and the panel opens; with false the panel closes and the list returns. The info box, event
// banner and top user info all follow the inverted flag.
void GameListALLSTAR::ShowRoom(bool flag)
{
    ReleaseBackKeyWait();
    DeleteItemList();
    PlayPositionTween(GameListInfoObject.Get(), !flag);
    SetEventBannerOpen(!flag);
    if (flag)
    {
        // m_RoomInfo is read only while the flag beside it says a room is set.
        if (m_HasRoomInfo)
            AllStarRoomPanelExt::OpenForJoinRoomSafe(LobbyRoomPanel(), m_RoomInfo);
    }
    else if (AllStarRoomPanel* panel = LobbyRoomPanel())
        panel->Close();
    if (ModesLobby* menu = Lobby())
        PlayPositionTween(menu->get_MainTopUserInfo(), !flag);
    get_gameObject()->SetActive(!flag);
}

// An existing own room is entered through the server. Without one, the create panel opens if a
// powerful enemy has appeared; otherwise the click does nothing.
void GameListALLSTAR::OnClickMatchBtn()
{
    MatchManager& matches = PlayerState::Instance().matches;
    const FlagManager& flags = PlayerState::Instance().flags;
    if (matches.m_MyAllStarRoomInfo.IsExist())
    {
        // The receiver is registered before the request goes out, so the reply has somewhere to
        // land.
        ServerLink::RegMsgReceiver(kEnterRoomReply, this);
        ServerLink::ReqSendMsg(BuildEnterRoom(matches.m_MyAllStarRoomInfo.SID, kOwnRoomFlag), false);
    }
    else if (flags.IsAppearPowerfulEnemy())
        AllStarRoomPanelExt::OpenForCreateRoomSafe(LobbyRoomPanel(), flags.PowerfulEnemyMatchID(), flags.RaidLevel(),
                                                   flags.IsEntryHero());
}

void GameListALLSTAR::OnRecv_SC_EnterRoom(SC_EnterRoom* msg, int32_t attachedInfoStartOffset)
{
    // A join entry (flag 0) is the room panel's.
    if (msg == nullptr || msg->flag != kOwnRoomFlag)
        return;
    // Replacing the shared pointer may free the previous team, so TeamInfo is pointed at the new
    // one straight away.
    OwnRoomTeam() = TeamFormation::New();
    TeamInfo = OwnRoomTeam().get();
    const uint8_t* frame = nullptr;
    size_t length = 0;
    // The slots follow the fixed part of the message, so taking its packed size off the offset
    // gives the start of the frame: offset 140 with a size of 40 gives 100. If no frame is found,
    // the new team gets no slots from the reply.
    if (ServerLink::ReplyFrame(attachedInfoStartOffset - SC_EnterRoom::kPackedSize, frame, length))
        ApplyEnterRoomSlots(*msg, frame, length, *TeamInfo);
    // Reached only for an own-room reply; a join reply returns earlier and leaves the registration
    // in place.
    ServerLink::DeregMsgReceiver(kEnterRoomReply, this);
    DBManager* db = DBManager::get_Instance();
    RMatch* raid = brask::IsAlive(db) ? As<RMatch>(db->GetGameMatch(msg->match_id)) : nullptr;
    MatchInfo = raid;
    if (raid == nullptr)
    {
        // Not a raid row: the list stays as it is, with the back key still waiting.
        KestoEngine::Debug::Log(brask::String::New("The own all-star room names match " +
                                                   std::to_string(msg->match_id) +
                                                   ", which is no raid match; the room is not shown"));
        return;
    }
    raid->SetRaidLv(msg->raid_level);
    // The partner is the match's hero when hero_open is exactly 1 and its supporter otherwise. The
    // same flag picks the FriendState below, so card and state agree.
    const bool hero = msg->hero_open == 1;
    InvenCard* partner = InvenCard::New(0, hero ? raid->get_match_hero() : raid->get_match_supporter(), msg->raid_level,
                                        0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
    // The qualified name is needed because the member FriendInfo hides the type of that name.
    FriendInfo = game::FriendInfo::New(hero ? FriendState::VIRTUAL_HERO : FriendState::VIRTUAL_NORMAL, partner);
    CreateItemList();
    ReleaseBackKeyWait();
}

// Hands match, partner and team to the team view, then hides the list. MainBackBtnClick switches
// it on again.
void GameListALLSTAR::ShowBattleMatch(zunda::UITweener*, brask::String*)
{
    ReleaseBackKeyWait();
    DeleteItemList();
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    MainBattleTeamFormationViewExt::SetViewSafe(lobby != nullptr ? lobby->get_teamformationView() : nullptr,
                                                eCONTENT::ALLSTAR, ChapterType, nullptr, MatchInfo.Get(),
                                                FriendInfo.Get(), TeamInfo, false, brask::String::New(""));
    get_gameObject()->SetActive(false);
}

// Forgets the picked room before rebuilding, so the slide-out leads to the list and not back into
// the room.
void GameListALLSTAR::OnRefreshRoom()
{
    set_RoomInfo(std::nullopt);
    CreateItemList();
    RefreshGameListInfo();
}

void GameListALLSTAR::RefreshGameListInfo()
{
    GameListInfo* info =
        brask::IsAlive(GameListInfoObject.Get()) ? GameListInfoObject->GetComponent<GameListInfo>() : nullptr;
    if (brask::IsAlive(info))
        info->SetGameListInfo(eCONTENT::ALLSTAR);
    ReleaseBackKeyWait();
}

// The tests run in the same order as in CreateItemList, so the view being undone is the one that
// was chosen there.
void GameListALLSTAR::MainBackBtnClick()
{
    if (MatchInfo != nullptr)
    {
        // ShowBattleMatch switched this object off, so it is switched on before the list slides
        // again. MatchInfo has to be null by the time CreateItemList runs, or the own room would
        // open once more.
        get_gameObject()->SetActive(true);
        MatchInfo = nullptr;
        FriendInfo = nullptr;
        LobbyScreen* lobby = LobbyScreen::get_Instance();
        MainBattleTeamFormationViewExt::setCloseSafe(lobby != nullptr ? lobby->get_teamformationView() : nullptr);
        CreateItemList();
    }
    else if (m_HasRoomInfo)
    {
        ShowRoom(false);
        set_RoomInfo(std::nullopt);
        // The rooms are asked for again; the reply rebuilds the list.
        ServerLink::ReqSendMsg(BuildAllStarList(), false);
    }
    else
    {
        ClearItemList(nullptr, c_fGameItemSizeY);
        PlayPositionTween(GameListInfoObject.Get(), false);
        DeleteItemList();
        get_gameObject()->SetActive(false);
        LeaveForLobby();
        SetEventBannerOpen(false);
        ExcuteContentNothing();
    }
}

void GameListALLSTAR::ExcuteContentNothing()
{
    RemoveFromBackKey();
}

void GameListALLSTAR::Register(brask::ClassBuilder<GameListALLSTAR>& c)
{
    using Self = GameListALLSTAR;
    c.Name("", "GameListALLSTAR")
        .Field("m_HasRoomInfo", &Self::m_HasRoomInfo, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Awake", &Self::Awake)
        .Method("RefreshGameListInfo", &Self::RefreshGameListInfo)
        .Method("ShowRoom", &Self::ShowRoom)
        .Method("ListInsertRoomItem", &Self::ListInsertRoomItem)
        .Method("OnClickMatchBtn", &Self::OnClickMatchBtn)
        .Method("OnRecv_SC_EnterRoom", &Self::OnRecv_SC_EnterRoom)
        .Method("OnRefreshRoom", &Self::OnRefreshRoom)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnSlideOutToRoomList", &Self::OnSlideOutToRoomList)
        .Method("OnSlideOutToOwnRoom", &Self::OnSlideOutToOwnRoom)
        .Method("OnSlideOutToRoom", &Self::OnSlideOutToRoom);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterGameListALLSTARClasses()
{
    brask::ClassOf<GameListALLSTAR>();
}
} // namespace game
