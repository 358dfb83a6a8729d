// The friend screen on the friend level as tools/content builds it, read back as a level load
// does: which players each use and tab keeps, the pages of ten row views with their buttons and
// drag turns, the empty-list messages, the counters, the search refusal; and its rows: the
// relation blocks, the last-play time, the stars, the ace-skill blink and the answers to a
// request against a full friend list.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/lobby/FriendListPanel.h"
#include "game/lobby/MenuFriendListItem.h"
#include "game/player/FriendInfo.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ScreenServices.h"
#include "game/player/ServerLink.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/patch/BuiltScenes.h"
#include "tools/content/FriendScreenTree.h"
#include "tools/content/SceneObjects.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"

namespace
{
using game::FriendInfo;
using game::FriendListPanel;
using game::FriendState;
using State = FriendListPanel::eState;
using Sub = FriendListPanel::eSubState;

// Loads the friend screen from a built level, feeds the manager singletons with made-up players,
// and reads the result back from the row views, labels and buttons. The free functions make
// players with known ids and turn null parts into plain values that compare easily. The fixture
// replaces the server link with a recorder, so a test can tell a sent request from a refused one.
// Usually a test calls Load(), fills the lists, then calls Open(), which picks the players to
// show. The managers and the recorder are shared by the whole process, so they are cleared around
// each test.
bool Active(KestoEngine::GameObject* go)
{
    // This reads the object's own flag only; a part under a hidden parent still counts as active.
    // Where the parent matters, the tests ask get_activeInHierarchy() instead.
    return go != nullptr && go->get_activeSelf();
}

bool Active(KestoEngine::Component* c)
{
    // A null component counts as hidden, just like a null object.
    return c != nullptr && Active(brask::Ref<KestoEngine::GameObject>(c->get_gameObject()).Get());
}

std::string Text(zunda::UILabel* label)
{
    // No label, no text and an empty text all read as "".
    return label != nullptr && label->get_text() != nullptr ? label->get_text()->ToUTF8() : std::string();
}

std::string Key(brask::String* text)
{
    return text != nullptr ? text->ToUTF8() : std::string();
}

FriendInfo* Player(int32_t sid, FriendState state, int32_t lastPlayMin = 0)
{
    FriendInfo* player = FriendInfo::New(game::BasicRecommendFriendInfo{});
    player->SID = sid;
    player->State = state;
    // The name follows from the id, so id 5 is "player5", which the row test expects in its label.
    player->NickName = brask::String::New("player" + std::to_string(sid));
    player->LastPlayTimeMin = lastPlayMin;
    return player;
}

game::FriendList Players(int count, FriendState state, int32_t firstSid = 1)
{
    game::FriendList list;
    // Ids run upward from firstSid: two players from 10 are 10 and 11. The tests compare shown ids
    // in this order.
    for (int i = 0; i < count; ++i)
        list.push_back(Player(firstSid + i, state));
    return list;
}

// The lobby's slots, holding the friend screen the rows read.
class Lobby : public game::LobbyScreen
{
};

// The requests that reach the connection: the command and, for an answer, its agree_ck.
std::vector<std::pair<game::MSG_COMMAND, int>>& Sent()
{
    // A function static keeps its content from one test to the next, so SetUp and the looping test
    // clear it before they count messages.
    static std::vector<std::pair<game::MSG_COMMAND, int>> sent;
    return sent;
}

class FriendScreen : public BuiltScenes
{
protected:
    void SetUp() override
    {
        BuiltScenes::SetUp();
        game::FriendListManager::Instance().ResetForTests();
        // The limit of 30 is what the counter prints after the slash and what makes a list of 30
        // friends full; "me" is the name the search must refuse.
        game::PlayerAssetManager::get_Instance().AssetInfo().MaxFriend = 30;
        game::PlayerAssetManager::get_Instance().AssetInfo().NickName = "me";
        Sent().clear();
        game::ServerLink::Install(
            [] { return true; },
            [](game::NetMessage* m, bool) {
                // Only CS_FRIEND_RESPONSE is a CS_FriendResponse, so the cast must stay behind
                // this check. Other commands are recorded with -1 in place of an answer.
                const bool answer = m->msgBase.msg == game::MSG_COMMAND::CS_FRIEND_RESPONSE;
                Sent().emplace_back(m->msgBase.msg, answer ? static_cast<game::CS_FriendResponse*>(m)->agree_ck : -1);
                return true;
            });
        // The static instance points at a member of this fixture, so TearDown must clear it before
        // the fixture is destroyed.
        game::LobbyScreen::set_Instance(&m_Lobby);
    }
    void TearDown() override
    {
        game::LobbyScreen::set_Instance(nullptr);
        // Takes the recording callbacks out again, so later tests do not write into Sent() through
        // them.
        game::ServerLink::Install(nullptr, nullptr);
        game::FriendListManager::Instance().ResetForTests();
        BuiltScenes::TearDown();
    }

    // Builds the level, loads it, lets one frame pass and looks the screen up by name. It returns
    // null when the level, its Screen child or the component is not found, which is why each
    // caller asserts on the result before using it.
    FriendListPanel* Load()
    {
        LoadBuiltScene(
            [](builders::FileBuild& build) {
                content::SceneObjects scene(build);
                game::FriendListPanel* built = nullptr;
                // The pointer handed back through built belongs to the building step and is
                // dropped here; the panel under test is the one found again in the loaded level.
                content::BuildFriendScreen(scene, scene.Object("FriendLevel", true), built);
            },
            "friend.level");
        Frame();
        KestoEngine::GameObject* level = KestoEngine::GameObject::Find(brask::String::New("FriendLevel"));
        brask::Ref<KestoEngine::Transform> screen =
            level != nullptr ? level->get_transform()->Find(brask::String::New("Screen")) : nullptr;
        FriendListPanel* panel = screen != nullptr ? screen->GetComponent<FriendListPanel>() : nullptr;
        if (panel != nullptr)
            m_Lobby.SetScreen("FriendListPanel", panel);
        return panel;
    }
    static game::MenuFriendListItem* Row(FriendListPanel* panel, int i) { return (*panel->m_FriendListItems)[i].Get(); }
    // The players of the shown rows, by id.
    static std::vector<int32_t> ShownSids(FriendListPanel* panel)
    {
        std::vector<int32_t> sids;
        // A hidden row is skipped before its FriendInfo is read, so a row without a player is not
        // dereferenced. A part-filled page gives a shorter list.
        for (int i = 0; i < panel->FriendCntPerPage(); ++i)
            if (Active(Row(panel, i)))
                sids.push_back(Row(panel, i)->FriendInfo->SID);
        return sids;
    }
    // Lists direct children only, by their own flag and in child order, so the expected names must
    // be written in that order too.
    static std::vector<std::string> ShownChildren(KestoEngine::GameObject* parent)
    {
        std::vector<std::string> names;
        brask::Ref<KestoEngine::Transform> tr = parent->get_transform();
        for (int32_t i = 0; i < tr->get_childCount(); ++i)
        {
            brask::Ref<KestoEngine::GameObject> child = tr->GetChild(i)->get_gameObject();
            if (child->get_activeSelf())
                names.push_back(child->get_name()->ToUTF8());
        }
        return names;
    }
    static bool Enabled(zunda::UIButton* button) { return button->get_isEnabled(); }

    Lobby m_Lobby;
};

TEST_F(FriendScreen, PagesOfTenRowsWithTheirButtonsAndDragTurns)
{
    FriendListPanel* panel = Load();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->FriendCntPerPage(), 10);
    // 25 players at ten rows a page make three pages of 10, 10 and 5, so the last page also shows
    // that unused rows are hidden.
    game::FriendListManager::Instance().set_FriendList(Players(25, FriendState::ALREADY_FRIEND));
    panel->Open(true, State::NONE, Sub::LIST);
    EXPECT_TRUE(Active(panel));
    EXPECT_EQ(panel->MaxPage(), 3);
    EXPECT_EQ(panel->CurPage(), 1);
    EXPECT_EQ(ShownSids(panel), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Every row of a full page stands inside the list's clipping, where a touch reaches it: a row
    // clipped away is neither drawn nor tapped.
    for (int i = 0; i < panel->FriendCntPerPage(); ++i)
        EXPECT_TRUE(panel->m_ListPanel->IsVisible(Row(panel, i)->get_transform()->get_position())) << "row " << i;
    EXPECT_FALSE(Enabled(panel->m_PrevBtn.Get()));
    EXPECT_TRUE(Enabled(panel->m_NextBtn.Get()));

    // Two turns lead from page 1 to page 3, where the ids start at 2 * 10 + 1 = 21.
    panel->OnClickNextBtn();
    panel->OnClickNextBtn();
    EXPECT_EQ(panel->CurPage(), 3);
    EXPECT_EQ(ShownSids(panel), (std::vector<int32_t>{21, 22, 23, 24, 25}));
    EXPECT_TRUE(Enabled(panel->m_PrevBtn.Get()));
    EXPECT_FALSE(Enabled(panel->m_NextBtn.Get()));
    panel->OnClickNextBtn();
    EXPECT_EQ(panel->CurPage(), 3) << "no page after the last";
    // A page out of range is clamped, not ignored: 99 becomes the last page, 3, and -4 becomes 1.
    panel->SetCurPage(99);
    EXPECT_EQ(panel->CurPage(), 3);
    panel->SetCurPage(-4);
    EXPECT_EQ(panel->CurPage(), 1);

    // Drags: 50 units or less never turn; a long one turns where there is a page to turn to.
    zunda::UIDraggablePanel* scroll = panel->m_ScrollPanel.Get();
    ASSERT_NE(scroll, nullptr);
    // The drag offsets below are measured from this resting position, not from zero.
    const KestoEngine::Vector3 origin = scroll->get_OriginPos();
    struct Drag
    {
        int from;
        float dx;
        int to;
    };
    // Left (negative) goes forward, right goes back, and the limit itself does not turn: -50 stays
    // on page 1 while -51 reaches page 2. The cases {3, -51} and {1, 80} are long enough but have
    // no page beyond them.
    for (const Drag d : {Drag{1, -50, 1}, Drag{1, 50, 1}, Drag{1, -51, 2}, Drag{2, 51, 1}, Drag{3, -51, 3},
                         Drag{1, 80, 1}, Drag{3, 0, 3}})
    {
        // The starting page is set for each case, so no case depends on where the one before it
        // ended.
        panel->SetCurPage(d.from);
        scroll->get_transform()->set_localPosition(KestoEngine::Vector3(origin.x + d.dx, origin.y, origin.z));
        panel->OnDragFinished();
        EXPECT_EQ(panel->CurPage(), d.to) << d.from << " " << d.dx;
        // When the page stays, the panel must return to its origin, or the list would remain
        // shifted by the drag.
        if (d.to == d.from)
        {
            EXPECT_FLOAT_EQ(scroll->get_transform()->get_localPosition().x, origin.x) << "snapped back";
        }
    }
}

TEST_F(FriendScreen, AnEmptyListHidesThePageButtonsAndSaysWhyByTab)
{
    FriendListPanel* panel = Load();
    ASSERT_NE(panel, nullptr);
    // Both players are accepted friends, so the requests tab finds nobody although the friend list
    // is not empty. Selection finds nobody either, as it shows the recommended players and none
    // were set.
    game::FriendListManager::Instance().set_FriendList(Players(2, FriendState::ALREADY_FRIEND));
    zunda::UILabel* message =
        panel->m_NoFriendObject->get_transform()->Find(brask::String::New("Label"))->GetComponent<zunda::UILabel>();
    struct Case
    {
        State state;
        Sub sub;
        const char* text;
    };
    for (const Case& c :
         {Case{State::MANAGEMENT, Sub::REQ, "ui_friend_apply_none"}, Case{State::MANAGEMENT, Sub::LIST, nullptr},
          Case{State::SELECTION, Sub::NONE, "ui_friend_none"}, Case{State::NONE, Sub::REQ, "ui_friend_none"}})
    {
        // A marker text replaces what the previous case left, so the comparison passes only if
        // this Open() wrote the message.
        message->set_text(brask::String::New("-"));
        panel->Open(true, c.state, c.sub);
        SCOPED_TRACE(static_cast<int>(c.state));
        // A null text marks the case that has rows to show; the checks after this block are for
        // empty lists only.
        if (c.text == nullptr)
        {
            EXPECT_FALSE(Active(panel->m_NoFriendObject.Get())) << "two friends to show";
            continue;
        }
        // No pages at all, yet the current page stays 1: the lower bound wins over a maximum of 0.
        EXPECT_EQ(panel->MaxPage(), 0);
        EXPECT_EQ(panel->CurPage(), 1);
        EXPECT_TRUE(ShownSids(panel).empty());
        EXPECT_FALSE(Active(panel->m_PrevBtn.Get()));
        EXPECT_FALSE(Active(panel->m_NextBtn.Get()));
        EXPECT_TRUE(Active(panel->m_NoFriendObject.Get()));
        // The expected text goes through the same lookup as the boxes' texts, so the check does
        // not depend on what the key is translated to.
        EXPECT_EQ(Text(message), Key(game::boxes::Text(brask::String::New(c.text))));
    }
}

TEST_F(FriendScreen, EachUseShowsItsPartsAndSource)
{
    FriendListPanel* panel = Load();
    ASSERT_NE(panel, nullptr);
    // The id ranges tell the sources apart: 1 to 3 are friends, 10 and 11 their list's requests,
    // 20 and up the recommended players. A wrong source shows at once in the ids.
    game::FriendList friends = Players(3, FriendState::ALREADY_FRIEND, 1);
    for (auto& p : Players(2, FriendState::REQUEST, 10))
        friends.push_back(p);
    game::FriendListManager::Instance().set_FriendList(friends);
    game::FriendList recommended = Players(2, FriendState::ADVENTURER, 20);
    recommended.push_back(Player(30, FriendState::REQUEST));
    recommended.push_back(Player(31, FriendState::ALREADY_FRIEND));
    game::FriendListManager::Instance().set_RecommendFriendList(recommended);
    // The badge on the requests tab reads this count, which is set on its own beside the list.
    game::FriendListManager::Instance().set_FriendReqCnt(2);

    panel->Open(true, State::SELECTION, Sub::NONE);
    // Of the recommended 20, 21, 30 and 31, only 30 is dropped, being a REQUEST; 31 stays although
    // already a friend.
    EXPECT_EQ(ShownSids(panel), (std::vector<int32_t>{20, 21, 31})) << "never a pending request";
    EXPECT_TRUE(Active(panel->m_SelectionTitleObj.Get()));
    EXPECT_TRUE(Active(panel->m_TitleBarObj.Get()));
    EXPECT_FALSE(Active(panel->m_FriendListRadioBtn.Get()));
    EXPECT_FALSE(Active(panel->m_BgObj.Get()));
    // Choosing a partner counts no friends: the count's caption does not show without its count.
    EXPECT_FALSE(panel->m_FriendCounterObj->get_activeInHierarchy());
    // The partner badge of a selection row says whether the player is a friend.
    EXPECT_EQ(ShownChildren(Row(panel, 0)->m_AdditionalInfoObj.Get()), (std::vector<std::string>{"SELECTION"}));

    panel->Open(true, State::WRITE_MAIL, Sub::NONE);
    EXPECT_EQ(ShownSids(panel), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_FALSE(Active(panel->m_TitleBarObj.Get()));
    EXPECT_FALSE(Active(panel->m_FriendReqRadioBtn.Get()));
    EXPECT_FALSE(Active(panel->m_SelectionTitleObj.Get()));
    EXPECT_EQ(ShownChildren(Row(panel, 0)->m_AdditionalInfoObj.Get()), (std::vector<std::string>{"WRITE_MAIL"}));

    // Management: the list tab is checked first, and its handler opens the friend list.
    panel->Open(true, State::MANAGEMENT, Sub::NONE);
    // Opened without a tab, the screen gets a frame for the checked tab to take effect before
    // CurSubState() is read as LIST.
    Frame();
    EXPECT_TRUE(panel->m_FriendListRadioBtn->get_isChecked());
    EXPECT_EQ(panel->CurSubState(), Sub::LIST);
    EXPECT_EQ(ShownSids(panel), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(Active(panel->m_BgObj.Get()));
    EXPECT_TRUE(Active(panel->m_FriendInviteRadioBtn.Get()));
    EXPECT_TRUE(Active(panel->m_ReqCounterObj.Get()));
    EXPECT_EQ(Text(panel->m_ReqCounterObj->GetComponentInChildren<zunda::UILabel>()), "2");
    EXPECT_TRUE(panel->m_FriendCounterObj->get_activeInHierarchy());
    // The counter says 3, not 5: the two requests in the same list are not friends yet.
    EXPECT_EQ(Text(panel->m_FriendCounterObj->GetComponentInChildren<zunda::UILabel>()), "[9CD800]3[-] / 30");
    game::MenuFriendListItem* first = Row(panel, 0);
    // The badges are nested: the outer child is named after the use, the one inside it after the
    // player's relation. Row 0 is the same view on each tab, so this reference is read again after
    // the switch to the requests.
    brask::Ref<KestoEngine::Transform> manage =
        first->m_AdditionalInfoObj->get_transform()->Find(brask::String::New("MANAGEMENT"));
    ASSERT_NE(manage, nullptr);
    EXPECT_EQ(ShownChildren(first->m_AdditionalInfoObj.Get()), (std::vector<std::string>{"MANAGEMENT"}));
    EXPECT_EQ(ShownChildren(manage->get_gameObject()), (std::vector<std::string>{"ALREADY_FRIEND"}));

    // The requests tab, checked by a tap.
    panel->m_FriendReqRadioBtn->set_isChecked(true);
    // Checking the button from code runs its handler at once; no frame is needed between the two
    // lines.
    EXPECT_EQ(panel->CurSubState(), Sub::REQ);
    EXPECT_EQ(ShownSids(panel), (std::vector<int32_t>{10, 11}));
    EXPECT_EQ(ShownChildren(manage->get_gameObject()), (std::vector<std::string>{"REQUEST"}));

    // The search tab shows the box with the player's own name and no rows.
    panel->m_FriendFindRadioBtn->set_isChecked(true);
    EXPECT_EQ(panel->CurSubState(), Sub::FIND);
    EXPECT_TRUE(Active(panel->m_FindBoxObj.Get()));
    EXPECT_TRUE(ShownSids(panel).empty());

    // Closes the screen and gives the close a frame while the lobby and the managers are still in
    // place, before TearDown takes them away.
    panel->Open(false, State::MANAGEMENT, Sub::NONE);
    Frame();
}

TEST_F(FriendScreen, SearchingOnesOwnNicknameIsRefusedWithItsBox)
{
    testsupport::RuntimeBoxMaker maker;
    game::MsgBoxManager* boxes = testsupport::NewMsgBoxManager(maker);
    FriendListPanel* panel = Load();
    ASSERT_NE(panel, nullptr);
    panel->Open(true, State::MANAGEMENT, Sub::FIND);
    // Matches the NickName that SetUp gave the player. The refusal must come before anything
    // reaches the link, so Sent() stays empty.
    panel->m_FindInput->set_text(brask::String::New("me"));
    panel->OnClickFindBtn();
    EXPECT_TRUE(Sent().empty());
    ASSERT_TRUE(Active(boxes->MsgBoxNotice.Get()));
    EXPECT_EQ(testsupport::DescText(boxes->MsgBoxNotice.Get()), "ui_friend_add_error");

    // The counterpart: with another name the same click sends exactly one request, so the silence
    // above was due to the name.
    panel->m_FindInput->set_text(brask::String::New("someone"));
    panel->OnClickFindBtn();
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].first, game::MSG_COMMAND::CS_FRIEND_FIND);
}

TEST_F(FriendScreen, AnAcceptWithAFullListSendsNothingWhileARefusalAlwaysGoes)
{
    testsupport::RuntimeBoxMaker maker;
    game::MsgBoxManager* boxes = testsupport::NewMsgBoxManager(maker);
    FriendListPanel* panel = Load();
    ASSERT_NE(panel, nullptr);
    struct Case
    {
        int friends;
        bool accept;
        int sentAgree; // 0: nothing sent
        bool fullBox;
    };
    // With the limit at 30, accepting at 30 friends opens the box and sends nothing, while
    // refusing there still sends agree_ck 2. At 29 friends the accept goes out as agree_ck 1.
    for (const Case& c : {Case{30, true, 0, true}, Case{30, false, 2, false}, Case{29, true, 1, false}})
    {
        game::FriendList list = Players(c.friends, FriendState::ALREADY_FRIEND);
        // The asking player is added last, so list.back() is the one answered. It must not count
        // as a friend: 29 friends and this request make 30 entries, yet the accept is still sent.
        list.push_back(Player(100, FriendState::REQUEST));
        game::FriendListManager::Instance().set_FriendList(list);
        // The box and the record survive from case to case; a notice left open by the first case
        // would fail the second.
        boxes->MsgBoxNotice->get_gameObject()->SetActive(false);
        Sent().clear();
        game::MenuFriendListItem* row = Row(panel, 0);
        // The player is put straight into the row without opening the screen, since the two
        // buttons are all that is tested here.
        row->FriendInfo = list.back();
        if (c.accept)
            row->OnClickAcceptBtn();
        else
            row->OnClickRejectBtn();
        SCOPED_TRACE(c.friends);
        EXPECT_EQ(Active(boxes->MsgBoxNotice.Get()), c.fullBox);
        if (c.sentAgree == 0)
        {
            EXPECT_TRUE(Sent().empty());
        }
        else
        {
            // Comparing the whole record also rules out a second message.
            EXPECT_EQ(Sent(), (std::vector<std::pair<game::MSG_COMMAND, int>>{
                                  {game::MSG_COMMAND::CS_FRIEND_RESPONSE, c.sentAgree}}));
        }
    }
}

TEST_F(FriendScreen, RowsDrawTheirStarsAndBlinkTheAceSkillsTwoTexts)
{
    FriendListPanel* panel = Load();
    ASSERT_NE(panel, nullptr);
    game::MenuFriendListItem* row = Row(panel, 0);
    // Four stars switch on the children "0" to "3". The group moves by one width for each star
    // after the first, (4 - 1) * m_WidthPerStar, and as that width is negative it moves left.
    row->SetRarityStar(4, 0);
    EXPECT_EQ(ShownChildren(row->m_RarityStarObj.Get()), (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_LT(game::MenuFriendListItem::m_WidthPerStar, 0);
    EXPECT_FLOAT_EQ(row->m_RarityStarObj->get_transform()->get_localPosition().x,
                    3 * game::MenuFriendListItem::m_WidthPerStar);
    row->SetRarityStar(0, 0);
    EXPECT_TRUE(ShownChildren(row->m_RarityStarObj.Get()).empty());

    // A card without an ace skill blinks between two empty texts, in the description's style first.
    row->m_AceEffName = brask::String::Empty();
    row->m_AceEffDesc = brask::String::Empty();
    // The flag is the blink's phase: from false, the first call shows the description and the next
    // one the name. With both texts empty, only colour, scale and duration tell the phases apart.
    row->m_PingPongFlag = false;
    auto* blink = row->m_AceEffNameLabel->get_gameObject()->GetComponent<zunda::TweenAlpha>();
    ASSERT_NE(blink, nullptr);
    zunda::UILabel* label = row->m_AceEffNameLabel.Get();
    row->OnPingPonged(blink);
    EXPECT_EQ(Text(label), "");
    EXPECT_FLOAT_EQ(label->get_color().g, game::MenuFriendListItem::AceSkDescColor.g);
    EXPECT_EQ(label->get_transform()->get_localScale(), game::MenuFriendListItem::AceSkDescScale);
    // The description stays for twice the time of the name, 2.0 against 1.0, set anew on the tween
    // at each turn.
    EXPECT_FLOAT_EQ(blink->duration, 2.0f);
    row->OnPingPonged(blink);
    EXPECT_FLOAT_EQ(label->get_color().g, game::MenuFriendListItem::AceSkNameColor.g);
    EXPECT_EQ(label->get_transform()->get_localScale(), game::MenuFriendListItem::AceSkNameScale);
    EXPECT_FLOAT_EQ(blink->duration, 1.0f);

    // Off the global server, no country shows.
    FriendInfo* player = Player(5, FriendState::ALREADY_FRIEND, 90);
    // The player does have a country, so a hidden icon comes from the server check and not from
    // missing data.
    player->Country = brask::String::New("kr");
    row->init(player);
    EXPECT_FALSE(Active(row->m_CountryIcon.Get()));
    EXPECT_EQ(Text(row->m_PlayerNameLabel.Get()), "player5");
}

TEST_F(FriendScreen, EachUseAndTabKeepsItsPlayers)
{
    struct Case
    {
        State state;
        Sub sub;
        FriendState relation;
        bool kept;
    };
    // Both the use and the tab take part. Write-mail refuses a REQUEST even on the requests tab,
    // and with State::NONE an ADVENTURER is kept without a tab but dropped on the list tab. The
    // search and invite rows keep players who are neither friends nor requests.
    const Case cases[] = {
        {State::SELECTION, Sub::NONE, FriendState::ADVENTURER, true},
        {State::SELECTION, Sub::NONE, FriendState::ALREADY_FRIEND, true},
        {State::SELECTION, Sub::NONE, FriendState::REQUEST, false},
        {State::SELECTION, Sub::LIST, FriendState::ALREADY_REQUEST, false},
        {State::WRITE_MAIL, Sub::NONE, FriendState::ALREADY_FRIEND, true},
        {State::WRITE_MAIL, Sub::NONE, FriendState::ADVENTURER, false},
        {State::WRITE_MAIL, Sub::REQ, FriendState::REQUEST, false},
        {State::MANAGEMENT, Sub::LIST, FriendState::ALREADY_FRIEND, true},
        {State::MANAGEMENT, Sub::LIST, FriendState::REQUEST, false},
        {State::MANAGEMENT, Sub::REQ, FriendState::REQUEST, true},
        {State::MANAGEMENT, Sub::REQ, FriendState::ALREADY_FRIEND, false},
        {State::NONE, Sub::LIST, FriendState::ADVENTURER, false},
        {State::NONE, Sub::NONE, FriendState::ADVENTURER, true},
        {State::MANAGEMENT, Sub::FIND, FriendState::FIND_TARGET, true},
        {State::MANAGEMENT, Sub::INVITE, FriendState::NONE, true},
    };
    // Keeps() depends on its three arguments alone, so the table needs no loaded level; a failure
    // prints them as state/tab/relation numbers.
    for (const Case& c : cases)
        EXPECT_EQ(FriendListPanel::Keeps(c.state, c.sub, c.relation), c.kept)
            << static_cast<int>(c.state) << "/" << static_cast<int>(c.sub) << "/" << static_cast<int>(c.relation);
    EXPECT_EQ(Key(FriendListPanel::FriendCounterText(12, 30)), "[9CD800]12[-] / 30");
}

TEST_F(FriendScreen, RowsTellTheLastPlayTimeInWholeDaysHoursOrMinutes)
{
    // The largest whole unit is used and the rest cut off: 90 minutes is 1 hour, 30 hours is 1
    // day, and 1439 minutes, one short of a day, is still 23 hours. A negative time, here -5,
    // counts as 0 minutes.
    const std::pair<int32_t, brask::String*> cases[] = {
        {90, game::boxes::TextWith("ui_time_hour", 1)},
        {30 * 60, game::boxes::TextWith("ui_time_day", 1)},
        {0, game::boxes::TextWith("ui_time_min", 0)},
        {59, game::boxes::TextWith("ui_time_min", 59)},
        {-5, game::boxes::TextWith("ui_time_min", 0)},
        {24 * 60 - 1, game::boxes::TextWith("ui_time_hour", 23)},
        {3 * 24 * 60, game::boxes::TextWith("ui_time_day", 3)},
    };
    for (const auto& [minutes, text] : cases)
        EXPECT_EQ(Key(game::MenuFriendListItem::LastPlayTimeText(minutes)), Key(text)) << minutes;
}
} // namespace
