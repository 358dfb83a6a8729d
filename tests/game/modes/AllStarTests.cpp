// The all-star screens and the content tiles' summaries in the grid tests' world, over a raid row
// of their own: the room list's rows (state, seats, colours), the list's order and fly-in, the
// entry into the own room (partner card, empty and foreign rooms), the room panel's reserved
// positions and its 20-second countdown, and the colosseum and all-star tiles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/cards/FormationUIContent.h"
#include "game/core/AsClass.h"
#include "game/dbmanager/DBManager.h"
#include "game/modes/MenuAllStarRoomListItem.h"
#include "game/lobby/MenuMain.h"
#include "game/messages/AllStarMessages.gen.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/modes/AllStarRoomPanel.h"
#include "game/modes/GameList.h"
#include "game/modes/MainBattleTeamFormationView.h"
#include "game/modes/MatchButtonInfo.h"
#include "game/player/AllStarReplies.h"
#include "game/player/FriendInfo.h"
#include "game/player/InvenCard.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/player/UserPrefs.h"
#include "game/tables/ChaptersRows.gen.h"
#include "game/tables/CharactersRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/brask/DateTimeNow.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/ui-widgets/GridsWorld.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UIButtonMessage.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIGrid.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"
#include "zunda/UISpriteAnimation.h"

namespace allstartest
{
namespace
{
using namespace game;
using KestoEngine::GameObject;
using Lines = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

// The raid names two different partner cards, so a test can tell from the card id alone whether
// the hero or the supporter was chosen.
constexpr int32_t kRaid = 7101;
constexpr int32_t kHero = 501;
constexpr int32_t kSupporter = 502;

// The recorders live at file level because ServerLink is given plain functions, which cannot carry
// a pointer to the fixture. SetUp empties them, and a test clears them again where it wants to see
// just the next step.
Lines g_Sent;
Lines g_Registered;
// The bytes of the frame being received. A test fills this before it calls a handler, since
// RecvBuf hands out this storage itself and not a copy; assigning a new frame replaces the bytes
// the old pointer referred to.
Bytes g_RecvBuf;
bool Activated()
{
    return true;
}
// Turns a sent message into one line of text: the class name, then the fields of the two messages
// whose contents matter here. Entering room 6 with flag 0 gives "CS_EnterRoom 6 0", while a list
// request gives just "CS_AllStarList". The send is reported as successful, so the caller carries
// on as if the message had left.
bool RecordSent(NetMessage* msg, bool)
{
    std::string line = brask_class_get_name(msg->GetClass());
    if (auto* enter = As<CS_EnterRoom>(msg))
        line += " " + std::to_string(enter->room_sid) + " " + std::to_string(enter->flag);
    if (auto* cancel = As<CS_AllStarJoinCancel>(msg))
        line += " " + std::to_string(cancel->room_sid);
    g_Sent.push_back(line);
    return true;
}
// Registrations and deregistrations share one list, marked "+" and "-", so a test can check their
// order as well as their presence. "+86 GameListALLSTAR" means that the list now waits for command
// 86.
void RecordRegistered(uint16_t cmd, KestoEngine::Object* receiver)
{
    g_Registered.push_back("+" + std::to_string(cmd) + " " + brask_class_get_name(receiver->GetClass()));
}
void RecordDeregistered(uint16_t cmd, KestoEngine::Object* receiver)
{
    g_Registered.push_back("-" + std::to_string(cmd) + " " + brask_class_get_name(receiver->GetClass()));
}
// The length goes out through the reference and the pointer stays owned by g_RecvBuf, so it must
// not be kept past the next assignment to that buffer.
const uint8_t* RecvBuf(size_t& length)
{
    length = g_RecvBuf.size();
    return g_RecvBuf.data();
}

// SC_EnterRoom with its slot records (server position, card id; the card 1 is the owner's).
Bytes EnterRoomFrame(uint8_t flag, int32_t reservation, uint8_t heroOpen, int32_t matchId,
                     const std::vector<std::pair<uint8_t, int32_t>>& slots)
{
    // The header is written in the order the reader takes it. The room is always 900, which comes
    // back in the cancel message of the countdown test, and the byte 30 is the level the partner
    // card is expected to have. The slot count closes the header, so the loop must write exactly
    // one record for each pair.
    FrameBuilder b(static_cast<uint16_t>(MSG_COMMAND::SC_ENTER_ROOM));
    b.I64(900).I32(reservation).U8(flag).U8(heroOpen).U8(30).I32(matchId).I32(static_cast<int32_t>(slots.size()));
    for (const auto& [pos, card] : slots)
    {
        b.U8(pos).U8(0).U8(1).U8(2).U8(3).U8(4).I32(card).I32(55).U16(30).U8(card == 1 ? 1 : 0).Text("n", 40);
        b.U16(1).U16(2).U16(3).U16(4);
    }
    return b.Finish();
}

BasicAllStarRoomInfo Room(int64_t sid, int32_t joined, uint8_t status, uint8_t myJoin, int32_t myCard = 0)
{
    // Value initialisation leaves the fields not set below at zero. The match is always the raid
    // that SetUp stores, so a row made from this room can find it.
    BasicAllStarRoomInfo r{};
    r.room_sid = sid;
    r.join_count = joined;
    r.match_id = kRaid;
    r.room_status = status;
    r.my_join_status = myJoin;
    r.my_card_id = myCard;
    return r;
}

bool Active(KestoEngine::Component* c)
{
    // This reads the object's own switch and not the state it inherits, so a result does not
    // depend on whether a parent happens to be active.
    return brask::Ref<GameObject>(c->get_gameObject())->get_activeSelf();
}

std::string Text(zunda::UILabel* label)
{
    // A label without text reads as an empty string, which lets the tests compare it directly.
    brask::Ref<brask::String> text = label->get_text();
    return text != nullptr ? text->ToUTF8() : std::string();
}

// The world the tests run in. SetUp clears the shared player, colosseum and preference state,
// redirects the server link to the recorders, and stores one raid with its two partner characters.
// The Make functions then build by hand the object trees that a level or prefab would supply, so a
// field that the code under test starts to need has to be added there. TearDown undoes the global
// parts, since they would outlive the fixture.
class AllStarTest : public gridstest::GridsWorld
{
protected:
    void SetUp() override
    {
        GridsWorld::SetUp();
        PlayerState::ResetForTests();
        ColosseumManager::ResetForTests();
        ::PlayerPrefs::DeleteAll();
        g_Sent.clear();
        g_Registered.clear();
        g_RecvBuf.clear();
        // From here on nothing reaches a server: sends end up in g_Sent, registrations in
        // g_Registered, and raw frame reads come from g_RecvBuf.
        ServerLink::Install(&Activated, &RecordSent);
        ServerLink::InstallRegMsgReceiver(&RecordRegistered);
        ServerLink::InstallReceiverExtras(&RecordDeregistered, &RecvBuf);
        DBManager* db = DBManager::get_Instance();
        RMatch* raid = RMatch::New();
        raid->set_match_id(kRaid);
        raid->set_match_hero(kHero);
        raid->set_match_supporter(kSupporter);
        // The row is stored under its match id. Ids without a row, such as the 1234 used below,
        // stand for a raid the tables do not know.
        db->m_GameMatch->set_Item(kRaid, raid);
        // Either partner may be turned into a card, so both ids need a character row.
        for (const int32_t id : {kHero, kSupporter})
        {
            Character* row = Character::New();
            row->set_Ch_ID(id);
            db->m_Characters->set_Item(id, row);
        }

        lobbyObj = NewObject("Lobby");
        // The lobby object is switched off before MenuMain is added and stays off, as only the
        // list parent and the row prefab are filled in here.
        lobbyObj->SetActive(false);
        lobby = lobbyObj->AddComponent<MenuMain>();
        lobby->gameList = NewObject("gameList");
        lobby->AllStarRoomListItem = NewObject("RoomRowPrefab");
        // The prefab is a complete row and not an empty object, because the list's rows are
        // expected to carry both the room item and the position tween.
        MakeRow(lobby->AllStarRoomListItem.Get());
        MenuMain::instance = lobby;
        // Code under test finds the room panel through the lobby screen by name, so a test that
        // needs the panel registers it there as "AllStarRoomPanel".
        LobbyScreen::set_Instance(&m_Lobby);
    }
    void TearDown() override
    {
        // Just one test replaces the clock, but it is restored for all of them: a source left in
        // place would hold time still in whichever test came next.
        System::SetDateTimeNowSource(nullptr);
        DBManager::ResetForTests();
        ServerLink::Install(nullptr, nullptr);
        ServerLink::InstallRegMsgReceiver(nullptr);
        ServerLink::InstallReceiverExtras(nullptr, nullptr);
        MenuMain::instance = nullptr;
        // The screens are dropped while the lobby is still the current instance, and the instance
        // pointer is cleared after that because m_Lobby dies with the fixture.
        m_Lobby.ClearScreens();
        LobbyScreen::set_Instance(nullptr);
        PlayerState::ResetForTests();
        ColosseumManager::ResetForTests();
        ::PlayerPrefs::DeleteAll();
        // The base world was set up first, so it is taken down last, after everything built on top
        // of it.
        GridsWorld::TearDown();
    }

    // A room row: background, five seats, name, the state children and the card picture.
    MenuAllStarRoomListItem* MakeRow(GameObject* obj)
    {
        auto* row = obj->AddComponent<MenuAllStarRoomListItem>();
        // The tween sits on the row object itself, as the list moves whole rows when they fly in.
        obj->AddComponent<zunda::TweenPosition>();
        row->m_Background = NewObject("Bg", obj)->AddComponent<zunda::UISprite>();
        // The order of the seats matters: they fill from index 0, so three joined players light
        // the first three.
        row->m_JoinSlots = MenuAllStarRoomListItem::SpriteList::New();
        for (int i = 0; i < 5; ++i)
            row->m_JoinSlots->Add(
                NewObject(("Seat" + std::to_string(i)).c_str(), obj)->AddComponent<zunda::UISprite>());
        row->m_NameLabel = NewObject("Name", obj)->AddComponent<zunda::UILabel>();
        row->m_StateCtrlsObj = NewObject("States", obj);
        // The child names must match the names of the room states, because the row picks the child
        // to show by name. The cancelled state has no child here.
        for (const char* state : {"NONE_JOIN", "JOIN_COMPLETE", "WIN", "LOSE"})
            NewObject(state, row->m_StateCtrlsObj.Get());
        row->m_CardImg = NewObject("Card", obj)->AddComponent<zunda::UISprite>();
        return row;
    }

    // The all-star list on the lobby's gameList with a clipped panel of 450 (five rows, plus one).
    GameListALLSTAR* MakeList()
    {
        GameObject* listObj = NewObject("ALLSTAR", lobby->gameList.Get());
        GameObject* panelObj = NewObject("Panel", listObj);
        auto* panel = panelObj->AddComponent<zunda::UIPanel>();
        panel->set_clipping(zunda::UIPanel::Clipping::SoftClip);
        // Rows lie 100 apart, so a height of 450 shows four whole rows and half of the fifth. This
        // height is what fixes the row at which the fly-in delays stop growing, so changing it
        // changes the expected delays.
        panel->set_clipRange(KestoEngine::Vector4(0, 0, 700, 450));
        NewObject("Grid", panelObj)->AddComponent<zunda::UIGrid>();
        auto* list = listObj->AddComponent<GameListALLSTAR>();
        list->PanelObject = panelObj;
        list->DragPanel = panelObj->AddComponent<UIDraggablePanel2>();
        // Awake is called by hand, once the panel, the grid and the drag panel are in place. The
        // lobby's current content is then set to the all-star mode, as it would be with this list
        // on screen.
        list->Awake();
        lobby->eGameContent = eCONTENT::ALLSTAR;
        return list;
    }

    // A room panel with its formation: the ten slots, the partner slot and the labels.
    AllStarRoomPanel* MakePanel()
    {
        GameObject* obj = NewObject("AllStarRoomPanel");
        auto* panel = obj->AddComponent<AllStarRoomPanel>();
        GameObject* formationObj = NewObject("Formation", obj);
        // The formation stays inactive while its slots and labels are attached and is switched on
        // at the end, so that nothing triggered by activation meets half-filled fields.
        formationObj->SetActive(false);
        auto* formation = formationObj->AddComponent<AllStarFormation>();
        formation->m_FormationParentObj = NewObject("Slots", formationObj);
        // The order of these lines becomes the order of the slot children, and with it the order
        // of the lines that FocusedAndLocked returns.
        const std::pair<const char*, eChPosition> lines[] = {
            {"FW", eChPosition::FW}, {"MF", eChPosition::MF}, {"DF", eChPosition::DF}, {"GK", eChPosition::GK}};
        for (const auto& [name, pos] : lines)
            for (int i = 0; i < (pos == eChPosition::GK ? 1 : 3); ++i)
            {
                auto* slot = NewObject((name + std::to_string(i)).c_str(), formation->m_FormationParentObj.Get())
                                 ->AddComponent<FormationUIContent>();
                slot->m_Position = pos;
                slot->m_Index = i;
                slot->m_LockIcon = NewObject("LockIcon", brask::Ref<GameObject>(slot->get_gameObject()).Get())
                                       ->AddComponent<zunda::UISprite>();
            }
        formation->m_TitleLabel = NewObject("Title", formationObj)->AddComponent<zunda::UILabel>();
        formation->m_NoticeBoxLabel = NewObject("Notice", formationObj)->AddComponent<zunda::UILabel>();
        formation->m_RemainTimeObj = NewObject("RemainTime", formationObj);
        formation->m_RemainTimeLabel =
            NewObject("Label", formation->m_RemainTimeObj.Get())->AddComponent<zunda::UILabel>();
        formationObj->SetActive(true);
        panel->m_Formation = formation;
        return panel;
    }

    Lines FocusedAndLocked(AllStarFormation* formation)
    {
        // Describes the slots by exception: a focused slot gives "focus MF0", an unfocused but
        // unlocked one gives "open MF0", and a locked one gives nothing. A result of one focus
        // line therefore also proves that the other nine slots are locked. Focus is tested first,
        // so a focused slot is listed whatever its lock says.
        Lines out;
        brask::Ref<KestoEngine::Transform> slots = formation->m_FormationParentObj->get_transform();
        for (int32_t i = 0; i < slots->get_childCount(); ++i)
        {
            brask::Ref<GameObject> child = brask::Ref<KestoEngine::Transform>(slots->GetChild(i))->get_gameObject();
            FormationUIContent* slot = child->GetComponent<FormationUIContent>();
            const std::string name = child->get_name()->ToUTF8();
            if (slot->get_IsFocused())
                out.push_back("focus " + name);
            else if (!slot->get_IsLock())
                out.push_back("open " + name);
        }
        return out;
    }

    MenuMain* lobby = nullptr;
    GameObject* lobbyObj = nullptr;
    // The lobby as the screens reach it, holding the loaded room panel.
    LobbyScreen m_Lobby;
};
} // namespace

TEST_F(AllStarTest, ARoomRowShowsItsStateSeatsAndColour)
{
    struct Case
    {
        const char* name;
        uint8_t status, myJoin;
        MenuAllStarRoomListItem::RoomState state;
        const char* background;
        bool cancelColour;
    };
    // With status 0 or 1 the player's own join separates the first two states, while 2, 3 and 4
    // stand for won, lost and cancelled. The lost case has no join and the cancelled case has one,
    // to show that a finished room follows its status.
    const Case cases[] = {
        {"open, not joined", 0, 0, MenuAllStarRoomListItem::RoomState::NONE_JOIN, "global_list2-1", false},
        {"open, joined", 1, 1, MenuAllStarRoomListItem::RoomState::JOIN_COMPLETE, "global_list2-3", false},
        {"won", 2, 1, MenuAllStarRoomListItem::RoomState::WIN, "global_list2-4", false},
        {"lost", 3, 0, MenuAllStarRoomListItem::RoomState::LOSE, "global_list2-2", false},
        {"cancelled, whatever the join says", 4, 1, MenuAllStarRoomListItem::RoomState::CANCEL, "global_list2-3", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets a new row, so no sprite or active child left by the case before can make
        // it pass.
        MenuAllStarRoomListItem* row = MakeRow(NewObject("Row"));
        row->Init(Room(5, 3, c.status, c.myJoin));
        EXPECT_EQ(row->get_CurState(), c.state);
        EXPECT_EQ(row->m_Background->get_spriteName()->ToUTF8(), c.background);
        // The expected colour is read from the row's own fields, so the test checks which of the
        // two colours is chosen and does not fix their values.
        const KestoEngine::Color want = c.cancelColour ? row->m_CancelNameColor : row->m_NormalNameColor;
        EXPECT_EQ(row->m_NameLabel->get_color().r, want.r);
        EXPECT_EQ(row->m_NameLabel->get_color().g, want.g);
        Lines seats;
        for (int i = 0; i < row->m_JoinSlots->get_Count(); ++i)
            seats.push_back(row->m_JoinSlots->get_Item(i)->get_spriteName()->ToUTF8());
        // The room was made with three joined players, so of five seats three are filled and two
        // show the empty background.
        EXPECT_EQ(seats, (Lines{"global_list_point", "global_list_point", "global_list_point", "global_list_pointBg",
                                "global_list_pointBg"}));
        // Only the state's own child shows; the cancel state has none, so none shows.
        brask::Ref<KestoEngine::Transform> states = row->m_StateCtrlsObj->get_transform();
        Lines shown;
        for (int i = 0; i < states->get_childCount(); ++i)
        {
            brask::Ref<GameObject> child = brask::Ref<KestoEngine::Transform>(states->GetChild(i))->get_gameObject();
            if (child->get_activeSelf())
                shown.push_back(child->get_name()->ToUTF8());
        }
        if (c.state == MenuAllStarRoomListItem::RoomState::CANCEL)
        {
            EXPECT_TRUE(shown.empty());
        }
        else
        {
            // Comparing the full list with a single name checks both that the right child shows
            // and that its siblings are hidden.
            EXPECT_EQ(shown, Lines{MenuAllStarRoomListItem::StateName(c.state)});
        }
    }
}

TEST_F(AllStarTest, TheRoomListKeepsTheReplyOrderAndFliesItsRowsIn)
{
    // Rooms listed as the reply gave them, not by id; the joined-only room of status 1 is left out.
    FrameBuilder b(static_cast<uint16_t>(MSG_COMMAND::SC_ALLSTAR_LIST));
    // The ids are deliberately unsorted, so a list that ordered its rows by room id would fail the
    // comparison with this array.
    const int64_t sids[] = {70, 10, 50, 20, 60, 30, 40, 80};
    // The count covers the eight rooms of the loop and the extra one after it. That one is sent
    // but must not appear, which is why eight rows are expected.
    b.I32(9);
    for (const int64_t sid : sids)
        b.I64(sid).I32(2).I32(kRaid).U8(0).U32(300).I32(0).U8(0);
    b.I64(99).I32(2).I32(kRaid).U8(1).U32(300).I32(0).U8(0);
    const Bytes frame = b.Finish();
    ReplyOutcomes out;
    // The reply is applied from the converted message together with the raw frame, and the rooms
    // are stored in the player state. The list built below takes its rows from there and not from
    // the frame.
    ApplyAllStarList(*CNetConverter::ByteArrayToObject<SC_AllStarList>(frame.data(), frame.size(), 0), frame.data(),
                     frame.size(), PlayerState::Instance().matches, out);

    GameListALLSTAR* list = MakeList();
    list->ListInsertRoomItem(nullptr);
    ASSERT_EQ(list->m_ItemList->get_Count(), 8);
    for (int32_t i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        GameObject* row = list->m_ItemList->get_Item(i).Get();
        // Rows are named by their place in the list, so the name says nothing about the room; the
        // room id is checked separately against the reply order.
        EXPECT_EQ(row->get_name()->ToUTF8(), "RoomItem_" + std::to_string(i));
        EXPECT_EQ(row->GetComponent<MenuAllStarRoomListItem>()->get_RoomInfo().room_sid, sids[i]);
        // Five rows fit the panel, so from the sixth on every row starts together.
        zunda::TweenPosition* tween = row->GetComponent<zunda::TweenPosition>();
        // Each row waits 0.05 seconds longer than the one above it: row 3 starts after 0.15, and
        // rows 5, 6 and 7 all start after 0.25.
        EXPECT_FLOAT_EQ(tween->delay, 0.05f * static_cast<float>(std::min(i, 5)));
        // The target follows the row's index, so row 7 comes to rest at -700. The start lies at
        // 760, outside the 700 wide clip area, so the rows come in from the side.
        EXPECT_FLOAT_EQ(tween->to.y, -100.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(tween->from.x, 760.0f);
    }
}

TEST_F(AllStarTest, OnlyAnOpenRoomRowIsTakenForJoining)
{
    GameListALLSTAR* list = MakeList();
    AllStarRoomPanel* panel = MakePanel();
    // ItemClick reaches the room panel through the lobby, so the panel has to be registered before
    // a row is clicked.
    LobbyScreen::get_Instance()->SetScreen("AllStarRoomPanel", panel);
    MenuAllStarRoomListItem* joined = MakeRow(NewObject("Joined"));
    joined->Init(Room(5, 3, 0, 1));
    // A room already joined is ignored completely: the list remembers no room and no message goes
    // out.
    list->ItemClick(joined);
    EXPECT_FALSE(list->get_RoomInfo().has_value());
    EXPECT_TRUE(g_Sent.empty());

    MenuAllStarRoomListItem* open = MakeRow(NewObject("Open"));
    open->Init(Room(6, 3, 0, 0));
    list->ItemClick(open);
    ASSERT_TRUE(list->get_RoomInfo().has_value());
    EXPECT_EQ(list->get_RoomInfo()->room_sid, 6);
    // The flag 0 asks to enter somebody's room in order to join it; the match button test shows
    // flag 1 for the player's own room.
    EXPECT_EQ(g_Sent, Lines{"CS_EnterRoom 6 0"}) << "the panel asks to enter the room for joining";
    EXPECT_FALSE(list->get_gameObject()->get_activeSelf());

    // Back from the room to join asks for the rooms again instead of rebuilding from the stored ones.
    g_Sent.clear();
    // Going back forgets the chosen room and shows the list object again. The record was cleared
    // just before, so the single request seen here comes from the back button alone.
    list->MainBackBtnClick();
    EXPECT_EQ(g_Sent, Lines{"CS_AllStarList"});
    EXPECT_FALSE(list->get_RoomInfo().has_value());
    EXPECT_TRUE(list->get_gameObject()->get_activeSelf());
    LobbyScreen::get_Instance()->SetScreen("AllStarRoomPanel", nullptr);
}

TEST_F(AllStarTest, EnteringTheOwnRoomBuildsThePartnerFromTheRaid)
{
    struct Case
    {
        const char* name;
        uint8_t heroOpen;
        int32_t matchId;
        std::vector<std::pair<uint8_t, int32_t>> slots;
        bool shown;
        int32_t partner;
        FriendState state;
    };
    // Only a hero value of exactly 1 gives the hero; 0 and 2 both give the supporter. The last
    // case uses a match id without a row: the team is still read from the frame, but no match is
    // set, so the loop ends that case before looking at a partner.
    const Case cases[] = {
        {"hero entry", 1, kRaid, {{0, 1}, {4, 2}}, true, kHero, FriendState::VIRTUAL_HERO},
        {"no cards yet, supporter", 0, kRaid, {}, true, kSupporter, FriendState::VIRTUAL_NORMAL},
        {"any other hero value", 2, kRaid, {{9, 1}}, true, kSupporter, FriendState::VIRTUAL_NORMAL},
        {"no raid row", 1, 1234, {{0, 1}}, false, 0, FriendState::VIRTUAL_HERO},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_Registered.clear();
        GameListALLSTAR* list = MakeList();
        // The frame goes into the shared buffer before the handler runs, because the slot records
        // are variable in number and the handler can reach the raw bytes only through that buffer.
        // Flag 1 marks the player's own room, and -1 means that no position is reserved.
        g_RecvBuf = EnterRoomFrame(1, -1, c.heroOpen, c.matchId, c.slots);
        auto* msg = CNetConverter::ByteArrayToObject<SC_EnterRoom>(g_RecvBuf.data(), g_RecvBuf.size(), 0);
        list->OnRecv_SC_EnterRoom(msg, SC_EnterRoom::kPackedSize);
        // Once the answer has arrived the list stops waiting for command 86, and it does so even
        // when the raid is unknown.
        EXPECT_EQ(g_Registered, Lines{"-86 GameListALLSTAR"});
        ASSERT_NE(list->TeamInfo, nullptr);
        // The team holds as many valid cards as the frame has slot records: two in the first case,
        // none in the second.
        EXPECT_EQ(list->TeamInfo->GetValidCardsCount(), static_cast<int32_t>(c.slots.size()));
        EXPECT_EQ(list->MatchInfo != nullptr, c.shown);
        if (!c.shown)
            continue;
        ASSERT_NE(list->FriendInfo, nullptr);
        EXPECT_EQ(list->FriendInfo->State, c.state);
        EXPECT_EQ(list->FriendInfo->CardInfo->get_ID(), c.partner);
        // The partner has no record of its own in the frame. Its card id comes from the raid row
        // and its level from the header byte, which is why even the case without slots expects 30.
        EXPECT_EQ(list->FriendInfo->CardInfo->get_Lv(), 30);
        EXPECT_EQ(list->FriendInfo->CardInfo->get_Handle(), 0);
    }
    // A join entry (flag 0) is left to the room panel: nothing changes and the list stays registered.
    g_Registered.clear();
    GameListALLSTAR* list = MakeList();
    // The same kind of frame with flag 0 and position 3 reserved. The list must leave it alone and
    // stay registered, since the panel handles that entry.
    g_RecvBuf = EnterRoomFrame(0, 3, 1, kRaid, {});
    list->OnRecv_SC_EnterRoom(CNetConverter::ByteArrayToObject<SC_EnterRoom>(g_RecvBuf.data(), g_RecvBuf.size(), 0),
                              SC_EnterRoom::kPackedSize);
    EXPECT_TRUE(g_Registered.empty());
    EXPECT_EQ(list->MatchInfo, nullptr);
}

TEST_F(AllStarTest, TheMatchButtonEntersTheOwnRoomOrOpensTheRoomForCreation)
{
    GameListALLSTAR* list = MakeList();
    AllStarRoomPanel* panel = MakePanel();
    LobbyScreen::get_Instance()->SetScreen("AllStarRoomPanel", panel);
    list->OnClickMatchBtn();
    EXPECT_TRUE(g_Sent.empty()) << "no room and no enemy: nothing";
    EXPECT_EQ(panel->m_Formation->m_State, AllStarFormationState::NONE);

    // An enemy is present when this flag holds a raid id, and the second flag holds the level.
    // With no room yet, the button now opens the panel for creating one.
    PlayerState::Instance().flags.SetFlag("_AS_OPEN", std::to_string(kRaid));
    PlayerState::Instance().flags.SetFlag("_RaidLevel", "4");
    list->OnClickMatchBtn();
    EXPECT_EQ(panel->m_Formation->m_State, AllStarFormationState::CREATE);
    // The hero flag is not set here, so the partner is the supporter.
    EXPECT_EQ(panel->m_Formation->m_FriendInfo->CardInfo->get_ID(), kSupporter);
    EXPECT_EQ(Text(panel->m_Formation->m_NoticeBoxLabel.Get()),
              boxes::Text(brask::String::New("ui_rmatch_ace_deploy"))->ToUTF8());
    // The countdown belongs to a reserved place in a join, so it stays hidden while a room is
    // being created.
    EXPECT_FALSE(brask::Ref<GameObject>(panel->m_Formation->m_RemainTimeObj.Get())->get_activeSelf());

    // Now a room exists while the enemy flag is still set, and the room wins: the button asks to
    // enter room 61 with flag 1 and the list registers for command 86, whose answer the previous
    // test handles.
    PlayerState::Instance().matches.m_MyAllStarRoomInfo.SID = 61;
    list->OnClickMatchBtn();
    EXPECT_EQ(g_Sent, Lines{"CS_EnterRoom 61 1"});
    EXPECT_EQ(g_Registered.back(), "+86 GameListALLSTAR");
    LobbyScreen::get_Instance()->SetScreen("AllStarRoomPanel", nullptr);
}

// The team view opened from the room being created: its back closes it and reopens the lobby's
// room panel for creating the room against the same match with the same partner.
TEST_F(AllStarTest, TheTeamViewsBackDuringRoomCreationReopensTheRoomPanel)
{
    for (const bool hero : {false, true})
    {
        SCOPED_TRACE(hero ? "hero entry" : "supporter");
        AllStarRoomPanel* panel = MakePanel();
        LobbyScreen::get_Instance()->SetScreen("AllStarRoomPanel", panel);
        PlayerState::Instance().flags.SetFlag("_AS_OPEN", std::to_string(kRaid));
        PlayerState::Instance().flags.SetFlag("_RaidLevel", "4");
        // This flag is what turns the partner from the supporter into the hero when the panel is
        // opened for creation.
        if (hero)
            PlayerState::Instance().flags.SetFlag("_HERO_OPEN", "1");
        MakeList()->OnClickMatchBtn();
        AllStarFormation* formation = panel->m_Formation.Get();
        ASSERT_EQ(formation->m_State, AllStarFormationState::CREATE);
        // The room's ace placed: the panel closes and the team view opens for the creation.
        brask::Ref<FriendInfo> partner = formation->m_FriendInfo;
        brask::Ref<RMatch> match = formation->m_MatchInfo;
        // These steps put the panel by hand into the condition it has once the ace is placed:
        // closed, with no state and no partner. What the checks after the back button find must
        // therefore have been set up again.
        panel->Close();
        formation->m_State = AllStarFormationState::NONE;
        formation->m_FriendInfo = nullptr;
        GameObject* viewObj = NewObject("TeamPreview");
        viewObj->AddComponent<zunda::TweenPosition>()->set_enabled(false);
        auto* view = viewObj->AddComponent<MainBattleTeamFormationView>();
        // This flag tells the back button that the view was opened during room creation, so it
        // returns to the room panel.
        view->m_IsForCreateAllStarMatch = true;
        view->m_Match = match.Get();
        view->m_Friend = partner.Get();

        view->PrevBtnClick();
        EXPECT_EQ(formation->m_State, AllStarFormationState::CREATE);
        ASSERT_NE(formation->m_MatchInfo, nullptr);
        EXPECT_EQ(formation->m_MatchInfo->get_match_id(), kRaid);
        ASSERT_NE(formation->m_FriendInfo, nullptr);
        EXPECT_EQ(formation->m_FriendInfo->State, hero ? FriendState::VIRTUAL_HERO : FriendState::VIRTUAL_NORMAL);
        EXPECT_EQ(formation->m_FriendInfo->CardInfo->get_ID(), hero ? kHero : kSupporter);
        // The level is the 4 from the raid level flag, as no server frame takes part in creating a
        // room.
        EXPECT_EQ(formation->m_FriendInfo->CardInfo->get_Lv(), 4);
        EXPECT_TRUE(panel->get_gameObject()->get_activeSelf());
        LobbyScreen::get_Instance()->SetScreen("AllStarRoomPanel", nullptr);
        // Flags are reset within the loop as well, so neither the raid nor the hero flag of one
        // pass is still set in the next.
        PlayerState::ResetForTests();
    }
}

TEST_F(AllStarTest, AJoinFocusesTheReservedSlotAndLocksTheOthers)
{
    struct Case
    {
        int32_t reservation;
        Lines free;
    };
    const Case cases[] = {
        {0, {"focus FW0"}}, {3, {"focus MF0"}}, {6, {"focus DF0"}}, {9, {"focus GK0"}}, {5, {"focus MF2"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reservation);
        AllStarRoomPanel* panel = MakePanel();
        g_Registered.clear();
        g_RecvBuf = EnterRoomFrame(0, c.reservation, 1, kRaid, {{1, 1}});
        panel->OnRecv_SC_EnterRoom(
            CNetConverter::ByteArrayToObject<SC_EnterRoom>(g_RecvBuf.data(), g_RecvBuf.size(), 0),
            SC_EnterRoom::kPackedSize);
        EXPECT_EQ(FocusedAndLocked(panel->m_Formation.Get()), c.free);
        // The order is part of the check: the panel first stops waiting for the entry, and then
        // the formation registers for the two commands that a join depends on.
        EXPECT_EQ(g_Registered, (Lines{"-86 AllStarRoomPanel", "+84 AllStarFormation", "+87 AllStarFormation"}));
        EXPECT_EQ(panel->m_Formation->m_State, AllStarFormationState::JOIN);
        EXPECT_TRUE(panel->get_gameObject()->get_activeSelf());
        EXPECT_TRUE(brask::Ref<GameObject>(panel->m_Formation->m_RemainTimeObj.Get())->get_activeSelf());
        // The panel is hidden before the next case builds its own, so that two room panels are
        // never on show together.
        panel->get_gameObject()->SetActive(false);
    }
    // No reserved position: the room shows with nothing focused or locked, and no join is awaited.
    AllStarRoomPanel* panel = MakePanel();
    g_Registered.clear();
    g_RecvBuf = EnterRoomFrame(0, -1, 1, kRaid, {});
    panel->OnRecv_SC_EnterRoom(CNetConverter::ByteArrayToObject<SC_EnterRoom>(g_RecvBuf.data(), g_RecvBuf.size(), 0),
                               SC_EnterRoom::kPackedSize);
    // Ten lines mean that no slot is locked. The absence of 84 and 87 in the record below shows
    // that the formation is not waiting for a join, and confirming a card in this condition sends
    // nothing.
    EXPECT_EQ(FocusedAndLocked(panel->m_Formation.Get()).size(), 10u);
    EXPECT_EQ(g_Registered, Lines{"-86 AllStarRoomPanel"});
    panel->m_Formation->OnSelectCardConfirm();
    EXPECT_TRUE(g_Sent.empty());
}

TEST_F(AllStarTest, TheJoinCountdownShowsWholeSecondsAndCancelsAtZero)
{
    const struct
    {
        float remain;
        // Seconds are rounded up and never fall below zero: 19.01 still shows 20, 0.01 still shows
        // 1, and 0 is shown only when no time is left.
        int32_t shown;
    } rounding[] = {{20.0f, 20}, {19.01f, 20}, {1.0f, 1}, {0.01f, 1}, {0.0f, 0}, {-0.5f, 0}};
    for (const auto& r : rounding)
        EXPECT_EQ(AllStarFormation::ShownSeconds(r.remain), r.shown) << r.remain;

    AllStarRoomPanel* panel = MakePanel();
    g_RecvBuf = EnterRoomFrame(0, 2, 1, kRaid, {});
    panel->OnRecv_SC_EnterRoom(CNetConverter::ByteArrayToObject<SC_EnterRoom>(g_RecvBuf.data(), g_RecvBuf.size(), 0),
                               SC_EnterRoom::kPackedSize);
    zunda::UILabel* label = panel->m_Formation->m_RemainTimeLabel.Get();
    EXPECT_EQ(Text(label), "20");
    // Time advances only through the steps taken below, so the test does not depend on how fast it
    // runs.
    const float step = KestoEngine::Time::get_fixedDeltaTime();
    // The fixed steps of a span of seconds, each resuming the countdown once.
    auto steps = [&](double seconds) {
        // The quotient is rounded because a division of floating-point numbers can land just under
        // a whole number, and cutting it off would lose one step. With a step of 0.02, half a
        // second makes 25 updates.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / step)); i < n; ++i)
            GetDelayedCallManager().Update(DelayedCallMode::FixedStep);
    };
    steps(0.5);
    EXPECT_EQ(Text(label), "20") << "20 during the first second";
    // Together with the half second before, ten seconds have now passed and ten are left.
    steps(9.5);
    EXPECT_EQ(Text(label), "10");
    // At 19.5 seconds half a second remains, which rounds up to 1. Nothing may have been sent yet.
    steps(9.5);
    EXPECT_EQ(Text(label), "1") << "1 during the last second";
    EXPECT_TRUE(g_Sent.empty());
    // This span crosses the 20 second mark, so the label reaches 0 and the cancel for room 900
    // goes out. The further second after it proves that the countdown has stopped and does not
    // send again.
    steps(1.0);
    EXPECT_EQ(Text(label), "0");
    EXPECT_EQ(g_Sent, Lines{"CS_AllStarJoinCancel 900"}) << "the time up leaves the room once";
    steps(1.0);
    EXPECT_EQ(g_Sent.size(), 1u);
}

TEST_F(AllStarTest, TheColosseumTileShowsTheRankAndTheSeasonEnd)
{
    // Builds a new tile for each case, so what one case shows or hides cannot affect the next.
    auto tile = [&] {
        GameObject* obj = NewObject("Colosseum");
        auto* info = obj->AddComponent<MatchButtonInfoCOLOSSEUM>();
        info->m_RankObj = NewObject("Rank", obj);
        info->m_RankLabel = NewObject("Label", info->m_RankObj.Get())->AddComponent<zunda::UILabel>();
        info->m_RemainTimeLabel = NewObject("Remain", obj)->AddComponent<zunda::UILabel>();
        return info;
    };
    struct Case
    {
        const char* name;
        bool setInfo;
        int32_t rank;      // the manager's, or the stored one (-2: none stored)
        const char* ended; // the stored season end
        bool rankShown, timeShown;
        const char* rankText; // key, with {0} the rank
    };
    // With the manager's information present its rank is used, and the time shows although no
    // season end is stored. Without it the stored values decide: a missing rank and a stored -1
    // both hide the rank, and a season end that cannot be read hides the time but leaves the rank
    // visible.
    const Case cases[] = {
        {"information, rank 0", true, 0, "", true, true, "ui_main_ranking_0"},
        {"information, rank 12", true, 12, "", true, true, "ui_arena_ranking"},
        {"nothing stored", false, -2, "", false, false, nullptr},
        {"stored rank -1", false, -1, "", false, false, nullptr},
        {"stored rank and season", false, 3, "2026-06-04 12:00:00", true, true, "ui_arena_ranking"},
        {"a damaged season end stays hidden", false, 3, "04/06/2026", true, false, "ui_arena_ranking"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both sources are emptied for each case, because a rank stored by one would otherwise be
        // picked up by a later case that stores none.
        ColosseumManager::ResetForTests();
        ::PlayerPrefs::DeleteAll();
        ColosseumManager::Instance().IsSetInfo = c.setInfo;
        // The rank goes either to the manager or to the preferences, never to both. The value -2
        // exists only in this table and means that nothing is written.
        if (c.setInfo)
            ColosseumManager::Instance().Rank = c.rank;
        else if (c.rank != -2)
            UserPrefs::SetInt(ColosseumManager::c_strSaveColosseumRank, c.rank);
        // Tests the first character, so an empty text leaves the season end unstored.
        if (*c.ended)
            UserPrefs::SetString(ColosseumManager::c_strSaveColosseumEndSeasonDate, c.ended);
        MatchButtonInfoCOLOSSEUM* info = tile();
        info->Reset();
        EXPECT_EQ(info->m_RankObj->get_activeSelf(), c.rankShown);
        EXPECT_EQ(Active(info->m_RemainTimeLabel.Get()), c.timeShown);
        if (c.rankText != nullptr)
        {
            const std::string key = c.rankText;
            // Rank 0 has a fixed text of its own, while other ranks are put into the {0} of the
            // shared text.
            const std::string want = key == "ui_main_ranking_0" ? boxes::Text(brask::String::New(key))->ToUTF8()
                                                                : boxes::TextWith(c.rankText, c.rank)->ToUTF8();
            EXPECT_EQ(Text(info->m_RankLabel.Get()), want);
        }
    }
    // The first year is not a leap year, so its day is rejected with an empty result and not moved
    // to the next month. The second is one, and reading its seconds shows that the whole time was
    // parsed.
    EXPECT_FALSE(MatchButtonInfoCOLOSSEUM::ParseStoredDate("2026-02-29 10:00:00").has_value()) << "no such day";
    EXPECT_EQ(MatchButtonInfoCOLOSSEUM::ParseStoredDate("2028-02-29 23:59:58")->get_Second(), 58);
}

TEST_F(AllStarTest, TheAllStarTileFollowsTheEnemyAndTheRoom)
{
    // The clock is static so that the lambda can read it without a capture. Changing the variable
    // is then enough to move the time the tile sees.
    static int64_t s_Now = 0;
    s_Now = System::DateTime::New(2026, 6, 1, 12).get_Ticks();
    System::SetDateTimeNowSource([] { return s_Now; });
    GameObject* obj = NewObject("AllStarTile");
    auto* tile = obj->AddComponent<MatchButtonInfoALLSTAR>();
    auto part = [&](const char* name) { return NewObject(name, obj); };
    tile->m_AllCtrlsObj = part("All");
    tile->m_CanCreateRoomCtrlsObj = part("CanCreate");
    tile->m_CreatedRoomCtrlsObj = part("Created");
    tile->m_HideIfMatchBtnOnCtrlsObj = part("HideIfMatchBtn");
    tile->m_MainIcon = part("MainIcon")->AddComponent<zunda::UISprite>();
    tile->m_AllStarMainIconAni = part("MainIconAni")->AddComponent<zunda::UISpriteAnimation>();
    tile->m_TimeLabel = part("Time")->AddComponent<zunda::UILabel>();
    tile->m_CurJoinCntLabel = part("JoinCnt")->AddComponent<zunda::UILabel>();
    tile->m_TeamCntValLabel = part("TeamCnt")->AddComponent<zunda::UILabel>();
    tile->m_MatchStartEffCtrlsObj = part("MatchStartEff");
    // The start effect begins switched off, so it can show in the last case only if the tile
    // turned it on.
    tile->m_MatchStartEffCtrlsObj->SetActive(false);
    tile->m_MatchBtn = part("MatchBtn")->AddComponent<zunda::UIButton>();
    // The caption sits under the match button's object, as its text changes with what the button
    // would do.
    zunda::UILabel* caption = NewObject("Label", brask::Ref<GameObject>(tile->m_MatchBtn->get_gameObject()).Get())
                                  ->AddComponent<zunda::UILabel>();
    tile->m_IsGameListInfo = true;

    struct Case
    {
        const char* name;
        bool enemy, room;
        int32_t joined;
        // main icon, animation, can create, created, time, start effect
        bool shown[6];
    };
    // A room takes precedence over an enemy: the last case has both, yet it shows the created
    // controls and not the ones for creating. Nine against ten players marks the point at which
    // the start effect appears.
    const Case cases[] = {
        {"neither", false, false, 0, {true, false, false, false, false, false}},
        {"an enemy, no room", true, false, 0, {false, true, true, false, true, false}},
        {"a room of nine", false, true, 9, {false, true, false, true, true, false}},
        {"a room of ten", true, true, 10, {false, true, false, true, true, true}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FlagManager& flags = PlayerState::Instance().flags;
        // Flags and room are cleared before each case, so the four combinations do not build on
        // each other.
        flags.Clear();
        if (c.enemy)
            flags.SetFlag("_AS_OPEN", std::to_string(kRaid));
        MyAllStarRoomInfo& room = PlayerState::Instance().matches.m_MyAllStarRoomInfo;
        room.Clear();
        // An enemy without a room gets an end time too, since the tile shows the remaining time in
        // that case as well.
        if (c.room || c.enemy)
            room.EndTime = System::DateTime::FromTicks(s_Now).AddSeconds(26 * 3600 + 5 * 60 + 9);
        if (c.room)
        {
            room.SID = 61;
            room.JoinCnt = c.joined;
        }
        tile->OnRecvData();
        const bool shown[6] = {Active(tile->m_MainIcon.Get()),
                               Active(tile->m_AllStarMainIconAni.Get()),
                               tile->m_CanCreateRoomCtrlsObj->get_activeSelf(),
                               tile->m_CreatedRoomCtrlsObj->get_activeSelf(),
                               Active(tile->m_TimeLabel.Get()),
                               tile->m_MatchStartEffCtrlsObj->get_activeSelf()};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(shown[i], c.shown[i]) << i;
        if (c.room)
        {
            // The end was set 26 hours, 5 minutes and 9 seconds ahead. One whole day is dropped,
            // which leaves 2 hours, with minutes and seconds padded to two digits.
            EXPECT_EQ(Text(tile->m_TimeLabel.Get()), "2:05:09") << "whole days are not shown";
        }
        EXPECT_EQ(Active(tile->m_MatchBtn.Get()), c.enemy || c.room);
        // These controls are the exact opposite of the match button: one of the two is showing in
        // every case.
        EXPECT_EQ(tile->m_HideIfMatchBtnOnCtrlsObj->get_activeSelf(), !(c.enemy || c.room));
        if (c.enemy || c.room)
        {
            // With a room the button offers to start the match; with just an enemy it offers to
            // form the team.
            EXPECT_EQ(Text(caption),
                      boxes::Text(brask::String::New(c.room ? "ui_rmatch_start" : "ui_rmatch_teamform"))->ToUTF8());
        }
    }
    // The room runs out: it is cleared with the enemy, and the tile shows the plain icon again.
    s_Now += 27LL * 3600 * System::DateTime::kTicksPerSecond;
    tile->FixedUpdate();
    EXPECT_FALSE(PlayerState::Instance().matches.m_MyAllStarRoomInfo.IsExist());
    EXPECT_FALSE(PlayerState::Instance().flags.IsAppearPowerfulEnemy());
    EXPECT_TRUE(Active(tile->m_MainIcon.Get()));
    EXPECT_FALSE(Active(tile->m_TimeLabel.Get()));
}
} // namespace allstartest

namespace allstartest
{
namespace
{
// The normal tile with its three mode buttons (each with its lock cover and locked-tap message),
// the two control groups and the mode children of the information panel.
MatchButtonInfoNORMAL* NormalTile(gridstest::GridsWorld& world, GameObject* parent, bool isGameListInfo)
{
    (void)world;
    // Makes a named object under a parent. The transform has to be linked explicitly, since a new
    // object starts without a parent.
    auto object = [](const char* name, GameObject* under) {
        GameObject* go = GameObject::New(brask::String::New(name));
        brask::Ref<KestoEngine::Transform>(go->get_transform())->set_parent(under->get_transform());
        return go;
    };
    auto* tile = parent->AddComponent<MatchButtonInfoNORMAL>();
    tile->m_IsGameListInfo = isGameListInfo;
    tile->m_SubTitleLabel = object("SubTitle", parent)->AddComponent<zunda::UILabel>();
    tile->m_BestScoreValLabel = object("BestScore", parent)->AddComponent<zunda::UILabel>();
    tile->m_MissionClearValLabel = object("Missions", parent)->AddComponent<zunda::UILabel>();
    tile->m_GameContentCtrlsObj = object("GameContentCtrls", parent);
    tile->m_GameListInfoCtrlsObj = object("GameListInfoCtrls", parent);
    GameObject* modes = object("Modes", parent);
    // The information panel shows the child that has the chosen mode's name, so these names must
    // match the story modes.
    for (const char* mode : {"NORMAL", "CHALLENGE", "HELL"})
        object(mode, modes);
    tile->m_ParentGameListInfoCtrls = modes->get_transform();
    for (int i = 0; i < MatchButtonInfoNORMAL::c_nModeCount; ++i)
    {
        // The cover has to be called "BackgroundCtrls" and lie directly under the button, as it is
        // looked up by name. The checkbox and the tap message share the button's object, so
        // enabling one and disabling the other decides how a tap is handled.
        GameObject* button = object(("Mode" + std::to_string(i)).c_str(), parent);
        object("BackgroundCtrls", button);
        button->AddComponent<zunda::UIButtonMessage>();
        (*tile->m_arModeRadioBtns)[i] = button->AddComponent<zunda::UICheckbox>();
    }
    // Awake runs only after the button array and the labels are filled, so that it meets a
    // complete tile.
    tile->Awake();
    return tile;
}
} // namespace

// The same tile is built twice: first as the summary on the content page, then as the information
// panel with its mode buttons. The flag passed to NormalTile decides which group of controls shows
// and whether the buttons may change the mode.
TEST_F(AllStarTest, TheNormalTileLocksTheModesNotYetReachedAndKeepsTheChosenMode)
{
    // Five chapters in each story mode, the fifth closing it.
    DBManager* db = DBManager::get_Instance();
    // Ids run on through the three tables, from 101 to 115, so no two chapters share one, while
    // the chapter numbers restart at 1 in each mode.
    int32_t id = 100;
    for (KeyedRows<Chapter>* chapters :
         {db->m_GameChapters.Get(), db->m_ChallengeGameChapters.Get(), db->m_HellGameChapters.Get()})
        for (int32_t num = 1; num <= 5; ++num)
        {
            Chapter* row = Chapter::New();
            row->set_chapter_id(++id);
            row->set_chapter_num(num);
            chapters->set_Item(id, row);
        }
    PlayerState::Instance().assets.AssetInfo().BestScore = 4200;
    MatchButtonInfoNORMAL* page = NormalTile(*this, NewObject("PageTile"), false);
    page->Reset();
    EXPECT_EQ(Text(page->m_BestScoreValLabel.Get()), "4200");
    EXPECT_EQ(Text(page->m_MissionClearValLabel.Get()), "0/0");
    EXPECT_TRUE(page->m_GameContentCtrlsObj->get_activeSelf());
    EXPECT_FALSE(page->m_GameListInfoCtrlsObj->get_activeSelf());
    EXPECT_EQ(Text(page->m_SubTitleLabel.Get()), "") << "the content page shows no progress line";
    // Activating a mode on the page tile must leave the current mode untouched, which also keeps
    // the normal mode current for the panel checks that follow.
    page->OnActivateChallengeMode(true);
    EXPECT_EQ(PlayerState::Instance().matches.CurrentMode, eSTORYMODE::NORMAL) << "only the panel's buttons choose";

    // A new player: only the normal mode is open; the locked buttons show their covers and take
    // their taps as messages.
    MatchButtonInfoNORMAL* panel = NormalTile(*this, NewObject("PanelTile"), true);
    panel->Reset();
    EXPECT_FALSE(panel->m_GameContentCtrlsObj->get_activeSelf());
    EXPECT_TRUE(panel->m_GameListInfoCtrlsObj->get_activeSelf());
    const std::string progress = Text(panel->m_SubTitleLabel.Get());
    // The text opens with a colour code, so the comparison starts after the first closing bracket.
    // Of five chapters the closing one is not counted, which gives 4, and a new player has reached
    // none of them.
    EXPECT_EQ(progress.substr(progress.find(']') + 1), "0[B4B4B4]/4")
        << "no league reached, the closing chapter left out";
    for (int i = 0; i < MatchButtonInfoNORMAL::c_nModeCount; ++i)
    {
        SCOPED_TRACE(i);
        zunda::UICheckbox* button = (*panel->m_arModeRadioBtns)[i].Get();
        // For a new player only the button at index 0, the normal mode, is open. For each button
        // the checkbox is the reverse of the cover and the tap message, so a tap is either a
        // choice or a message and not both.
        const bool open = i == 0;
        EXPECT_EQ(button->get_enabled(), open);
        EXPECT_EQ(brask::Ref<KestoEngine::Transform>(button->get_transform())
                      ->Find(brask::String::New("BackgroundCtrls"))
                      ->get_gameObject()
                      ->get_activeSelf(),
                  !open);
        EXPECT_EQ(button->GetComponent<zunda::UIButtonMessage>()->get_enabled(), !open);
        EXPECT_EQ(button->get_isChecked(), open) << "the current mode is checked";
    }
    // The first activation only records the mode; the mode's child alone shows.
    panel->OnActivateHellMode(true);
    EXPECT_EQ(PlayerState::Instance().matches.CurrentMode, eSTORYMODE::HELL);
    EXPECT_EQ(MatchManager::GetLastPlayStoryMode(), eSTORYMODE::HELL);
    EXPECT_TRUE(panel->m_IsInit);
    brask::Ref<KestoEngine::Transform> modes = panel->m_ParentGameListInfoCtrls.Get();
    std::vector<bool> shown;
    for (const char* mode : {"NORMAL", "CHALLENGE", "HELL"})
        shown.push_back(
            brask::Ref<GameObject>(modes->Find(brask::String::New(mode))->get_gameObject())->get_activeSelf());
    // The children are looked up by name, so the flags are in the order of the names above and
    // only the last one, the chosen mode, may be on.
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true}));
}
} // namespace allstartest
