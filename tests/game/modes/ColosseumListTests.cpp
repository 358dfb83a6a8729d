// The colosseum list and its panel in the grid tests' world, over colosseum match rows of their
// own: the start button (during a reset, short of Vorn, the hero partner of a normal and a champion
// challenge), the closed match, the rank label with and without a share, the player's ace, the
// season's end, and the reset that always asks for the information again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/core/OptionManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/lobby/MenuMain.h"
#include "game/messages/ColosseumMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/modes/GameList.h"
#include "game/network/NetworkManager.h"
#include "game/player/FriendInfo.h"
#include "game/player/InvenCard.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/player/TeamFormation.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/application/TimeAndRandom.h" // KestoEngine.PlayerPrefs
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/game/ui-widgets/GridsWorld.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace colosseumlisttest
{
namespace
{
using namespace game;
using KestoEngine::GameObject;
using KestoEngine::Transform;
using Lines = std::vector<std::string>;

// Class names of the messages passed to the send hook, in sending order. The hooks are plain
// function pointers that carry no context, so the record lives at namespace scope. SetUp empties
// it, and the tests that check it inside a loop clear it again on each pass.
Lines g_Sent;
// One entry for each receiver registration, as the command number, a space and the receiver's
// class name, so a comparison covers both who listens and for what.
Lines g_Registered;
bool Activated()
{
    return true;
}
// Keeps the runtime class name, not the message, so tests can check which messages went out and in
// what order but not their contents. Returning true reports the send as done.
bool RecordSent(NetMessage* msg, bool)
{
    g_Sent.push_back(brask_class_get_name(msg->GetClass()));
    return true;
}
void RecordRegistered(uint16_t cmd, KestoEngine::Object* receiver)
{
    g_Registered.push_back(std::to_string(cmd) + " " + brask_class_get_name(receiver->GetClass()));
}

// Two different keys in the same match table: the normal match has hero 501 at level 12, the
// champion match has hero 601 and no level in its row.
constexpr int32_t kMatch = 7001;
constexpr int32_t kChampion = 7101;

// Builds by hand the object tree that the list and its panel look through by name. A renamed child
// in the panel has to be renamed here and in the tests' paths too.
class ColosseumListTest : public gridstest::GridsWorld
{
public:
    // Runs in stages that depend on each other: clean managers and preferences, then the recording
    // hooks, then the match rows, then the object tree, and last the list component that uses all
    // of them.
    void SetUp() override
    {
        GridsWorld::SetUp();
        PlayerState::ResetForTests();
        ColosseumManager::ResetForTests();
        ::PlayerPrefs::DeleteAll();
        g_Sent.clear();
        g_Registered.clear();
        // The connection exists before the recording seams are installed, so that the handlers
        // reaching it do not replace them.
        NetworkManager::get_Instance();
        ServerLink::Install(&Activated, &RecordSent);
        ServerLink::InstallRegMsgReceiver(&RecordRegistered);
        DBManager* db = DBManager::get_Instance();
        // The table and the fixture's `row` hold the same object, so a test can change the match
        // after SetUp and the panel sees the change at its next refresh.
        row = CMatch::New();
        row->set_match_id(kMatch);
        row->set_match_number(3);
        // The cost of a start: the Vorn cases below sit at 2 and 1 around it, and LabelBP is
        // expected to read "2".
        row->set_match_req_bp(2);
        row->set_match_hero(501);
        row->set_match_hero_lv(12);
        row->set_match_open(1);
        db->m_GameMatch->set_Item(kMatch, row.Get());
        // No hero level is set on this row. The level 40 expected of a champion challenge comes
        // from ChampMatchLv, set below.
        RMatch* champion = RMatch::New();
        champion->set_match_id(kChampion);
        champion->set_match_hero(601);
        db->m_GameMatch->set_Item(kChampion, champion);
        ColosseumManager::Instance().Match = kMatch;
        ColosseumManager::Instance().ChampMatchLv = 40;

        GameObject* listObj = NewObject("COLOSSEUM");
        GameObject* panelObj = NewObject("ColosseumInfo", listObj);
        panel = panelObj->AddComponent<GameListColosseumInfo>();
        GameObject* battle = NewObject("BattleInfo", panelObj);
        GameObject* flag = NewObject("GroupFlag", battle);
        for (const char* name : {"NORMAL", "CHAMPION"})
            NewObject(name, flag);
        for (const char* name : {"LabelRound", "LabelTeamValue", "LabelChampLevel"})
            NewObject(name, flag)->AddComponent<zunda::UILabel>();
        GameObject* group = NewObject("GroupBtn", battle);
        group->AddComponent<zunda::UIPanel>();
        GameObject* start = NewObject("BtnBattleStart", group);
        start->AddComponent<KestoEngine::BoxCollider>();
        NewObject("LabelBP", start)->AddComponent<zunda::UILabel>();
        // The tween starts disabled, so finding it enabled later shows that the panel started it
        // for a closed match.
        NewObject("GroupEnd", battle)->AddComponent<zunda::TweenAlpha>()->set_enabled(false);
        NewObject("GroupDeco", battle);
        GameObject* season = NewObject("SeasonInfo", panelObj);
        for (const char* name : {"LabelSeason", "LabelName", "LabelGlobalRank", "LabelRank", "LabelRank1"})
            NewObject(name, season)->AddComponent<zunda::UILabel>();
        GameObject* slider = NewObject("SliderTime", season);
        slider->AddComponent<zunda::UISlider>();
        NewObject("LabelTime", slider)->AddComponent<zunda::UILabel>();
        panel->ParentBattleInfo = battle->get_transform();
        panel->ParentSeasonInfo = season->get_transform();
        GameObject* ranking = NewObject("Ranking", panelObj);
        GameObject* items = NewObject("RankingItems", ranking);
        // Five rows make up one ranking page. Each ColosseumRankItem sits inside an ItemN holder,
        // and it is the inner object whose active flag tells whether the row is shown.
        for (int32_t i = 0; i < 5; ++i)
        {
            GameObject* item = NewObject("ColosseumRankItem", NewObject(("Item" + std::to_string(i)).c_str(), items));
            GameObject* high = NewObject("High", item);
            // A row has four rank labels: one under each of the three medals in High and one under
            // Normal. RowShown reads the Normal one.
            for (const char* medal : {"Rank0", "Rank1", "Rank2"})
                NewObject("LabelRank", NewObject(medal, high))->AddComponent<zunda::UILabel>();
            NewObject("LabelRank", NewObject("Normal", item))->AddComponent<zunda::UILabel>();
            NewObject("Mine", item);
            for (const char* name : {"LabelBattle", "LabelName", "ClubName", "LabelPoint"})
                NewObject(name, item)->AddComponent<zunda::UILabel>();
        }
        for (const char* name : {"LabelPageCur", "LabelPageTotal"})
            NewObject(name, ranking)->AddComponent<zunda::UILabel>();
        panel->ParentRanking = ranking->get_transform();
        // The list comes last and Awake is called directly, once GameListObject is set and the
        // tree beneath it is complete.
        list = listObj->AddComponent<GameListCOLOSSEUM>();
        list->GameListObject = panelObj;
        list->Awake();
    }
    // The hooks are removed before the managers are reset, so nothing sent during the resets lands
    // in the records. The base world goes last because the fixture's objects were built on it.
    void TearDown() override
    {
        ServerLink::InstallRegMsgReceiver(nullptr);
        ServerLink::Install(nullptr, nullptr);
        NetworkManager::ResetForTests();
        DBManager::ResetForTests();
        ColosseumManager::ResetForTests();
        PlayerState::ResetForTests();
        ::PlayerPrefs::DeleteAll();
        GridsWorld::TearDown();
    }
    // Paths start at the panel, not at the list, so they begin with BattleInfo, SeasonInfo or
    // Ranking. Text and Active use the result at once, so the path must name an existing object.
    Transform* Find(const char* path) { return panel->get_transform()->Find(brask::String::New(path)); }
    // A label whose text is null reads as an empty string, so an expected "" does not tell an
    // unset label from a blanked one.
    std::string Text(const char* path)
    {
        brask::String* text = Find(path)->GetComponent<zunda::UILabel>()->get_text();
        return text != nullptr ? text->ToUTF8() : std::string();
    }
    // Reads the object's own flag. A hidden parent does not turn the answer false, so each
    // object's state is checked apart from its parents'.
    bool Active(const char* path) { return brask::Ref<GameObject>(Find(path)->get_gameObject())->get_activeSelf(); }
    void SetVorn(int32_t vorn) { PlayerState::Instance().assets.AssetInfo().Vorn = vorn; }

    brask::Ref<CMatch> row;
    brask::Ref<GameListColosseumInfo> panel;
    brask::Ref<GameListCOLOSSEUM> list;
};

// Runs four starts on one fixture. The cost is 2, so 2 Vorn starts and 1 does not. The reset case
// has 5 Vorn, which leaves the reset as the only reason for its refusal.
TEST_F(ColosseumListTest, AStartTakesTheHeroAsThePartnerOnlyWithEnoughVornAndNoResetUnderWay)
{
    struct Case
    {
        const char* name;
        int32_t vorn;
        bool resetting;
        int32_t champMatch;
        int32_t heroId; // 0: nothing starts
        int32_t heroLv;
    };
    const Case cases[] = {
        {"Vorn equal to the cost", 2, false, 0, 501, 12},
        {"one Vorn short", 1, false, 0, 0, 0},
        {"a reset under way", 5, true, 0, 0, 0},
        {"a champion challenge", 2, false, kChampion, 601, 40},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A successful start leaves a partner, a new step, the play content and a hidden panel
        // behind. All are put back here, otherwise the refused cases would see what the first case
        // left.
        list->FriendInfo = nullptr;
        list->ColosseumStep = GameListCOLOSSEUM::eSTEP::COLOSSEUMINFO;
        PlayerState::Instance().matches.m_PlayStartContent = eCONTENT::NOTHING;
        // RequestInfo is the flag the panel keeps raised while a reset waits for its information.
        // Setting it directly imitates that wait without sending anything.
        panel->RequestInfo = c.resetting;
        ColosseumManager::Instance().ChampMatch = c.champMatch;
        SetVorn(c.vorn);
        list->GameListObject->SetActive(true);

        list->StartBtnClick();

        // A refused start must change nothing, so the four states set above are expected back
        // unchanged, and the checks on a partner are skipped.
        if (c.heroId == 0)
        {
            EXPECT_EQ(list->FriendInfo, nullptr);
            EXPECT_EQ(list->ColosseumStep, GameListCOLOSSEUM::eSTEP::COLOSSEUMINFO);
            EXPECT_EQ(PlayerState::Instance().matches.m_PlayStartContent, eCONTENT::NOTHING);
            EXPECT_TRUE(list->GameListObject->get_activeSelf());
            continue;
        }
        // An assertion rather than an expectation, because the lines after it read through
        // FriendInfo and would crash on null.
        ASSERT_NE(list->FriendInfo, nullptr);
        EXPECT_EQ(list->FriendInfo->State, FriendState::ADVENTURER);
        EXPECT_EQ(list->FriendInfo->CardInfo->Id(), c.heroId);
        // The normal match gives 12 from its own row, while the champion challenge gives 40 from
        // the manager's ChampMatchLv.
        EXPECT_EQ(list->FriendInfo->CardInfo->get_Lv(), c.heroLv);
        // A nonzero ChampMatch takes precedence over Match, which stays at kMatch in all four
        // cases.
        EXPECT_EQ(list->MatchInfo->get_match_id(), c.champMatch != 0 ? kChampion : kMatch);
        EXPECT_EQ(PlayerState::Instance().matches.m_PlayStartContent, eCONTENT::COLOSSEUM);
        EXPECT_EQ(PlayerState::Instance().matches.m_PlayStartChapterType, eCHAPTER::COLOSSEUM);
        EXPECT_EQ(list->ColosseumStep, GameListCOLOSSEUM::eSTEP::TEAMFORMATION);
        EXPECT_FALSE(list->GameListObject->get_activeSelf());
    }
}

TEST_F(ColosseumListTest, AClosedMatchGreysTheStartGroupAndAnOpenOneDoesNot)
{
    // Open first: the end tween, once started, runs on.
    for (int32_t open : {1, 0})
    {
        SCOPED_TRACE(open);
        // Changes the row already in the table. SetBattleInfo has to read it afresh, since the
        // panel is told nothing about the change.
        row->set_match_open(open);
        panel->SetBattleInfo();
        EXPECT_FLOAT_EQ(Find("BattleInfo/GroupBtn")->GetComponent<zunda::UIPanel>()->get_alpha(), open ? 1.0f : 0.6f);
        // Dimming to 0.6 is only the look. The disabled collider is what keeps clicks from
        // reaching the start button.
        EXPECT_EQ(Find("BattleInfo/GroupBtn/BtnBattleStart")->GetComponent<KestoEngine::BoxCollider>()->get_enabled(),
                  open == 1);
        EXPECT_EQ(Active("BattleInfo/GroupEnd"), open == 0);
        EXPECT_EQ(Find("BattleInfo/GroupEnd")->GetComponent<zunda::TweenAlpha>()->get_enabled(), open == 0);
        EXPECT_EQ(Active("BattleInfo/GroupFlag"), open == 1);
        EXPECT_EQ(Active("BattleInfo/GroupDeco"), open == 1);
    }
    // Checked after the closed pass, so the cost stays on the label even when the match cannot be
    // started.
    EXPECT_EQ(Text("BattleInfo/GroupBtn/BtnBattleStart/LabelBP"), "2");
}

// Expects both the size and the share to switch between ranks 50 and 51. The two percentages fit
// (rank - 51) / (maxList - 50): 0 / 950 gives 0.000% and 50 / 100 gives 50.000%.
TEST_F(ColosseumListTest, TheRankShowsItsShareOnlyBelowTheTopFiftyOfALongerRanking)
{
    struct Case
    {
        int32_t rank, maxList;
        float scale;
        bool shareShown;
        const char* share;
    };
    const Case cases[] = {
        {50, 1000, 30, false, nullptr},
        {51, 1000, 24, true, "(0.000%)"},
        {101, 150, 24, true, "(50.000%)"},
        // A ranking of 50 or fewer has no share: no division by zero or below it.
        {51, 50, 24, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rank);
        ColosseumManager::Instance().Rank = c.rank;
        ColosseumManager::Instance().MaxList = c.maxList;
        panel->SetSeasonInfo();
        EXPECT_FLOAT_EQ(Find("SeasonInfo/LabelRank")->get_localScale().x, c.scale);
        EXPECT_EQ(Active("SeasonInfo/LabelRank1"), c.shareShown);
        // A null share means the label is hidden and its text does not matter. An empty share is
        // compared, because there the label is shown but must be blank.
        if (c.share != nullptr)
        {
            EXPECT_EQ(Text("SeasonInfo/LabelRank1"), c.share);
        }
    }
}

TEST_F(ColosseumListTest, TheSeasonAreaPicturesTheAceOfTheTeamThePlayerPlaysWith)
{
    // Supplies the character rows behind the aces. The image id equals the character id, so a
    // picture name such as "801_CI" tells which card was drawn.
    card_test::CardTestWorld rows;
    for (int32_t id : {801, 802})
        rows.AddCharacter(id, 3, 10, 100, 1.0f)->set_Ch_Image_ID(id);
    TeamFormationManager& teams = PlayerState::Instance().teams;
    for (int32_t team : {1, 2})
    {
        // Team 1 gets card 801 and team 2 gets card 802. With different aces, the picture alone
        // reveals which team was used.
        InvenCard* ace = InvenCard::New(team, 800 + team, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
        PlayerState::Instance().inventory.AddCard(ace);
        teams.GetFormation(team)->SetCard(ace, eChPosition::FW, 0);
        teams.GetFormation(team)->set_Ace(ace);
    }
    // The fixture's SeasonInfo has no SprCard, so the other tests that call SetSeasonInfo run
    // without this sprite. It is added here for the picture to land on.
    zunda::UISprite* card = NewObject("SprCard", brask::Ref<GameObject>(Find("SeasonInfo")->get_gameObject()).Get())
                                ->AddComponent<zunda::UISprite>();
    brask::String* key = brask::String::New("PlayTeamIdx");
    struct Case
    {
        const char* name;
        // Formations are numbered from 1, so a stored 0 names no team and falls back to the first,
        // just as a missing value does.
        int32_t stored; // -1: none stored
        const char* picture;
    };
    const Case cases[] = {
        {"no team stored: the first", -1, "801_CI"},
        {"team 0 stored: the first", 0, "801_CI"},
        {"the second team", 2, "802_CI"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ::PlayerPrefs::DeleteAll();
        // For -1 nothing is written after the wipe, so the key is really absent. The name goes
        // through GetPlayerPrefsKey, as a value stored under the bare name need not be the one the
        // panel reads.
        if (c.stored >= 0)
            KestoEngine::PlayerPrefs::SetInt(OptionManager::get_Instance()->GetPlayerPrefsKey(key), c.stored);
        // The first two cases expect the same picture. Without blanking the name, the second would
        // pass on what the first left behind.
        card->set_spriteName(brask::String::New(""));
        panel->SetSeasonInfo();
        ASSERT_NE(card->get_spriteName(), nullptr);
        EXPECT_EQ(card->get_spriteName()->ToUTF8(), c.picture);
    }
}

TEST_F(ColosseumListTest, AfterTheSeasonsEndTheTimeLabelIsEmptyAndTheBarFull)
{
    ColosseumManager::Instance().TotalRemainMinutes = 600;
    // Below zero rather than at zero, so the bar must stop at 1.0 and not run past it.
    ColosseumManager::Instance().RemainMinutes = -5;
    panel->SetRemainDate();
    EXPECT_EQ(Text("SeasonInfo/SliderTime/LabelTime"), "");
    EXPECT_FLOAT_EQ(Find("SeasonInfo/SliderTime")->GetComponent<zunda::UISlider>()->get_sliderValue(), 1.0f);

    // With 300 of 600 minutes left the bar stands at 0.5, which elapsed and remaining time would
    // both give. The full bar at the end is what shows the direction. Going back from an ended
    // season also checks that the label is filled again.
    ColosseumManager::Instance().RemainMinutes = 300;
    panel->SetRemainDate();
    EXPECT_NE(Text("SeasonInfo/SliderTime/LabelTime"), "");
    EXPECT_FLOAT_EQ(Find("SeasonInfo/SliderTime")->GetComponent<zunda::UISlider>()->get_sliderValue(), 0.5f);
}

// The result codes 0, 1 and 7 must all lead to the same path: the reset request, its reply, the
// information request, and the information that lowers RequestInfo.
TEST_F(ColosseumListTest, EveryResetResultAsksForTheInformationAgainAndOnlyItsReplyEndsTheReset)
{
    for (int32_t result : {0, 1, 7})
    {
        SCOPED_TRACE(result);
        g_Sent.clear();
        g_Registered.clear();
        // Raises RequestInfo and sends the reset request. From here until the information arrives,
        // IsValidStart refuses a start.
        panel->OkColosseumInfoReset();
        EXPECT_TRUE(panel->RequestInfo);
        EXPECT_FALSE(panel->IsValidStart());
        SC_ColosseumReset* reply = SC_ColosseumReset::New();
        reply->result = result;
        // The reply is handed straight to the handler, since the recorded send reaches no server
        // that could answer.
        panel->OnRecv_SC_ColosseumReset(reply);
        EXPECT_EQ(g_Sent, (Lines{"CS_ColosseumReset", "CS_ColosseumInfo"}));
        const std::string info = std::to_string(static_cast<int>(MSG_COMMAND::SC_COLOSSEUM_INFO));
        const std::string reset = std::to_string(static_cast<int>(MSG_COMMAND::SC_COLOSSEUM_RESET));
        // Order matters in this comparison: the panel listens for the reset's reply first and for
        // the information second.
        EXPECT_EQ(g_Registered, (Lines{reset + " GameListColosseumInfo", info + " GameListColosseumInfo"}));
        EXPECT_TRUE(panel->RequestInfo) << "the reset lasts until the information arrives";
        panel->OnRecv_SC_ColosseumInfo(SC_ColosseumInfo::New(), 0);
        EXPECT_FALSE(panel->RequestInfo);
    }
}
std::string Utf8(brask::String* text)
{
    return text != nullptr ? text->ToUTF8() : std::string();
}

// What row i of the ranking shows: "-" when hidden, else the rank text, with " mine" for the
// player's own row.
std::string RowShown(ColosseumListTest& t, int32_t i)
{
    // Points at the inner ColosseumRankItem, because hiding a row switches that object off and not
    // its ItemN holder.
    const std::string row = "Ranking/RankingItems/Item" + std::to_string(i) + "/ColosseumRankItem";
    if (!t.Active(row.c_str()))
        return "-";
    // Only the Normal label is read, so a rank shown on a medal under High would not appear here.
    // The rows compared in the tests have ranks from 4 upward.
    return t.Text((row + "/Normal/LabelRank").c_str()) + (t.Active((row + "/Mine").c_str()) ? " mine" : "");
}
// Formats the expected rank through the game's own text entry, so the tests do not depend on its
// wording.
std::string Ranked(int32_t rank)
{
    return Utf8(boxes::TextWith("ui_arena_ranking", rank));
}

// With five rows to a page, 6 entries need two pages and 100 need twenty. 250 would need fifty but
// stop at twenty, and an empty ranking still counts as one page.
TEST_F(ColosseumListTest, ThePagesCountAtMostTwentyAndTheEndButtonsSendNothing)
{
    struct Case
    {
        int32_t entries, lastPage;
        const char* totalLabel;
    };
    for (const Case& c : {Case{250, 19, "20"}, Case{100, 19, "20"}, Case{6, 1, "2"}, Case{1, 0, "1"}, Case{0, 0, "1"}})
    {
        SCOPED_TRACE(c.entries);
        g_Sent.clear();
        panel->TabPage = 0;
        panel->CurMaxList = c.entries;
        panel->CurPage = c.lastPage;
        // GetTotalPage gives the index of the last page, not the number of pages, so 19 goes with
        // the label "20".
        EXPECT_EQ(panel->GetTotalPage(), c.lastPage);
        panel->UpdatePageLabel();
        EXPECT_EQ(Text("Ranking/LabelPageTotal"), c.totalLabel);
        panel->RightPageBtnClick();
        EXPECT_EQ(panel->CurPage, c.lastPage);
        panel->CurPage = 0;
        panel->LeftPageBtnClick();
        EXPECT_EQ(panel->CurPage, 0);
        EXPECT_TRUE(g_Sent.empty());
    }
    panel->CurMaxList = 250;
    // The loop left CurPage at 0, and 250 entries give it a next page, so this click moves on
    // where the earlier ones stood still.
    panel->RightPageBtnClick();
    EXPECT_EQ(panel->CurPage, 1);
    EXPECT_EQ(g_Sent, Lines{"CS_ColosseumChangeRankPage"}) << "a server page is asked for, not drawn";
}

// Twenty pages of five end at rank 100, so a player at 250 has no row of their own. On page 19
// they replace the entry ranked 100, while 96 stays in the first row.
TEST_F(ColosseumListTest, APlayerRankedAboveAHundredTakesTheFifthRowOfAFullLastPage)
{
    ColosseumManager& c = ColosseumManager::Instance();
    c.Rank = 250;
    for (int32_t i = 0; i < 5; ++i)
    {
        c.arRankList[i].sid = 900 + i;
        c.arRankList[i].rank = 96 + i;
    }
    panel->TabPage = 0;
    panel->CurMaxList = 250;
    panel->CurPage = 19;
    panel->UpdateRankPage(19);
    EXPECT_EQ((Lines{RowShown(*this, 0), RowShown(*this, 4)}), (Lines{Ranked(96), Ranked(250) + " mine"}));
    // Not on the last page: the entries only.
    panel->CurPage = 3;
    // The same five entries are still loaded, so only the page number differs. The fifth row is
    // back to rank 100 without the player's mark.
    panel->UpdateRankPage(3);
    EXPECT_EQ(RowShown(*this, 4), Ranked(100));
}

TEST_F(ColosseumListTest, FriendsPagesGoOnFromThePlayersPlaceAndSkipTheirOwnRecord)
{
    ColosseumManager& c = ColosseumManager::Instance();
    // Matches the sid of the record at index 7, which makes the player eighth among the twelve
    // friends.
    PlayerState::Instance().assets.AssetInfo().UserHandle = 107;
    for (int32_t i = 0; i < 12; ++i)
    {
        // The record's own rank stays zero. The ranks shown come from the position in the list, so
        // index 7 reads as 8.
        BasicColosseumRank r{};
        r.sid = 100 + i;
        c.arFriendRankList.push_back(r);
    }
    panel->TabPage = 1;
    panel->UpdateFriendRankPage(0);
    EXPECT_EQ((Lines{RowShown(*this, 0), RowShown(*this, 4)}), (Lines{Ranked(8) + " mine", Ranked(4)}))
        << "the player first, then the first four friends";
    // Page 0 used one row for the player and four for ranks 1 to 4, so this page begins at 5. It
    // passes over 8, already shown at the top, and reaches 10.
    panel->UpdateFriendRankPage(1);
    EXPECT_EQ(
        (Lines{RowShown(*this, 0), RowShown(*this, 1), RowShown(*this, 2), RowShown(*this, 3), RowShown(*this, 4)}),
        (Lines{Ranked(5), Ranked(6), Ranked(7), Ranked(9), Ranked(10)}));
    // The twelve records run out at the third row. The other two must be hidden, not left with the
    // text of the page before.
    panel->UpdateFriendRankPage(2);
    EXPECT_EQ(
        (Lines{RowShown(*this, 0), RowShown(*this, 1), RowShown(*this, 2), RowShown(*this, 3), RowShown(*this, 4)}),
        (Lines{Ranked(10), Ranked(11), Ranked(12), "-", "-"}));
    EXPECT_TRUE(g_Sent.empty()) << "the friends' ranking is cut locally";
}
} // namespace
} // namespace colosseumlisttest
