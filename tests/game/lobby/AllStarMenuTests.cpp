// The all-star, story and league game menus behind the lobby's content tiles, the league menu's road
// to the formation screen on the league line-up, and the special and league tiles' summaries and
// the locked story modes' notices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cards/CardManageMain.h"
#include "game/cards/FormationTap.h"
#include "game/core/OptionManager.h"
#include "game/data/RowLoader.h"
#include "game/dbmanager/DBManager.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/messages/NetMessage.h"
#include "game/modes/GameList.h"
#include "game/modes/GameMenu.h"
#include "game/modes/MatchButtonInfo.h"
#include "game/player/InvenCard.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/player/ServerLink.h"
#include "game/player/TeamFormation.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/tables/ChaptersRows.gen.h"
#include "game/tables/LeaguesRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/tables/TextsRows.gen.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxPVPEnter.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/game/lobby/LobbyWorld.h"
#include "tests/game/support/TutorialRecorder.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITweener.h"
#include "zunda/TweenAlpha.h"

namespace allstarmenutest
{
namespace
{
using game::eCONTENT;
using KestoEngine::GameObject;
using Lines = std::vector<std::string>;

// Class names of the messages passed to the send hook, in send order. It is a plain global, so
// whatever one case leaves behind would count in the next unless it is cleared first.
Lines g_Sent;
// One entry for each registered reply receiver, written as the command number, a space and the
// class name of the receiving list.
Lines g_Registered;
// Answers true whatever the state, so the menus' results depend on their own checks and not on
// this hook.
bool Activated()
{
    return true;
}
// Keeps the class name instead of the message, which lets a test compare whole request lists as
// text and holds no pointer to the message afterwards. Returning true reports the send as done;
// the second argument plays no part.
bool RecordSent(game::NetMessage* msg, bool)
{
    g_Sent.push_back(brask_class_get_name(msg->GetClass()));
    return true;
}
// The cast gives null for a receiver that is not a GameList, and also for a null receiver. Both
// are recorded as "other", so a test that names a list class fails on a wrong receiver instead of
// crashing here.
void RecordRegistered(uint16_t cmd, KestoEngine::Object* receiver)
{
    auto* list = dynamic_cast<game::GameList*>(receiver);
    g_Registered.push_back(std::to_string(cmd) + " " +
                           (list != nullptr ? brask_class_get_name(list->GetClass()) : std::string("other")));
}

// Puts the lobby world under a recording server link. The tests tap a menu and then read g_Sent
// and g_Registered; no reply arrives unless a test delivers one itself.
class AllStarMenu : public lobbytest::LobbyWorld
{
protected:
    // The recorders go in last, after the lobby is built, so requests and registrations made while
    // building do not reach the two lists.
    void SetUp() override
    {
        LobbyWorld::SetUp();
        // A tutorial keeps the main page's server requests out of these tests.
        game::TutorialRecorder::Instance().StartNormal();
        Build();
        g_Sent.clear();
        g_Registered.clear();
        game::ServerLink::Install(&Activated, &RecordSent);
        game::ServerLink::InstallRegMsgReceiver(&RecordRegistered);
    }
    // The hooks are process-wide. They are taken out before the world goes down, so that nothing
    // sent or registered during the tear-down reaches these recorders and the next test does not
    // inherit them.
    void TearDown() override
    {
        game::ServerLink::InstallRegMsgReceiver(nullptr);
        game::ServerLink::Install(nullptr, nullptr);
        LobbyWorld::TearDown();
    }
    // Makes a new tile with its own menu component on every call, so no menu state passes from one
    // case to the next. The result is SetGameMenu's own answer, which is false when the menu
    // refuses to go ahead.
    template <class Menu> bool Tap() { return NewObject("Tile")->AddComponent<Menu>()->SetGameMenu(nullptr); }
    // Reads the notice object's own active flag, which stays set until someone hides the box.
    bool NoticeShown() { return boxes->MsgBoxPVPEnterNotice->get_gameObject()->get_activeSelf(); }
    // The league line-up filled slot by slot in line order, the league slot last.
    static void FillLeagueTeam(int32_t cards, bool leagueCard)
    {
        game::TeamFormation* team = game::PlayerState::Instance().teams.GetFormation(game::TeamFormation::kPVPTeamIdx);
        // A fatal assertion leaves just this helper, not the calling test, which would carry on
        // with a line-up that was never filled.
        ASSERT_NE(team, nullptr);
        // The formation belongs to the shared player state and is refilled for each case, so cards
        // of the previous case have to go first.
        team->Clear();
        // Raised before use, so the handles run 1, 2, 3 and so on within one call. The cards
        // differ in nothing but this handle.
        int64_t handle = 0;
        auto card = [&] {
            return game::InvenCard::New(++handle, 11, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
        };
        // The league card counts towards the total: 11 cards with it leave 10 for the lines, and
        // 10 cards with it leave 9, one line slot short of a full team.
        if (leagueCard)
        {
            team->SetCard(card(), game::eChPosition::PVP, 0);
            --cards;
        }
        // Forwards fill first and the goalkeeper last. Once the cards run out the inner loop ends
        // at once for the remaining lines, so a short team lacks its rearmost players. Each line's
        // slot count is read from the formation itself and not fixed here.
        for (game::eChPosition pos :
             {game::eChPosition::FW, game::eChPosition::MF, game::eChPosition::DF, game::eChPosition::GK})
            for (int idx = 0; cards > 0 && idx < static_cast<int>(team->GetLineInfo(pos)->size()); ++idx, --cards)
                team->SetCard(card(), pos, idx);
    }
};

// Covers two menus that both report success but differ in what they send, so a true result alone
// does not mean that a request went out.
TEST_F(AllStarMenu, TheAllStarMenuAsksForTheRoomsAndTheStoryMenuDoesNothingYetBothSucceed)
{
    struct Case
    {
        const char* name;
        // Points to an instance of the Tap template, so a single loop can drive different menu
        // classes. The call needs the fixture object, hence this->*.
        bool (AllStarMenu::*tap)();
        Lines sent;
    };
    const Case cases[] = {
        {"all-star", &AllStarMenu::Tap<game::GameMenuALLSTAR>, {"CS_AllStarList"}},
        {"story", &AllStarMenu::Tap<game::GameMenuSTORY>, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without this the all-star request would still be listed when the story case expects an
        // empty list.
        g_Sent.clear();
        lobbytest::NothingListCalls().clear();
        EXPECT_TRUE((this->*c.tap)());
        EXPECT_EQ(g_Sent, c.sent);
        // Unlike the league menu, neither of these registers a reply receiver through the link
        // when tapped.
        EXPECT_TRUE(g_Registered.empty());
        EXPECT_EQ(menu->eGameContent, eCONTENT::NOTHING) << "nothing opens before a reply";
        EXPECT_TRUE(lobbytest::NothingListCalls().empty());
    }
}

TEST_F(AllStarMenu, TheLeagueMenuAsksForTheLeagueOnlyWithAFullLeagueLineUp)
{
    Wake();
    Settle();
    // Set before any tap, because the request and the GameListLEAGUE receiver expected below
    // belong to the league type.
    game::PVPManager::Instance().PVPType = game::ePVPTYPE::LEAGUE;
    struct Case
    {
        const char* name;
        int32_t cards;
        bool leagueCard;
        bool opens;
    };
    // The two ten-card cases separate the conditions. Ten cards without the league card fail on
    // the league slot, while ten including it fail on a line slot, so neither a filled league slot
    // nor ten cards is enough alone.
    const Case cases[] = {
        {"eleven cards, one in the league slot", 11, true, true},
        {"ten cards, the league slot empty", 10, false, false},
        {"ten cards with one in the league slot", 10, true, false},
        {"no cards", 0, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FillLeagueTeam(c.cards, c.leagueCard);
        g_Sent.clear();
        g_Registered.clear();
        // A refusal leaves the notice active. It is hidden before each tap, so that a shown notice
        // can come from this case's tap alone.
        boxes->MsgBoxPVPEnterNotice->get_gameObject()->SetActive(false);
        EXPECT_EQ(Tap<game::GameMenuPVP>(), c.opens);
        if (c.opens)
        {
            // The comparison takes the whole list, so a second request or one of another class
            // fails as well.
            EXPECT_EQ(g_Sent, Lines{"CS_GalaxyInfo"});
            // Checks both halves of the registration: the galaxy reply's command number and the
            // class that will receive it. A GameListLEAGUE registered for another command would
            // not match.
            EXPECT_EQ(g_Registered,
                      Lines{std::to_string(static_cast<int>(game::MSG_COMMAND::SC_GALAXY_INFO)) + " GameListLEAGUE"});
            EXPECT_FALSE(NoticeShown());
        }
        else
        {
            // The line-up is checked before anything goes to the server, so a refused tap leaves
            // no request behind.
            EXPECT_TRUE(g_Sent.empty());
            EXPECT_TRUE(NoticeShown()) << "the league entry notice explains the refusal";
        }
    }
}

// Follows the refusal to its end: the refused tap shows the notice, Yes queues a message, and the
// loaded card screen turns to the league line-up. The load itself is not run; the test builds the
// screen by hand and calls the completion method.
TEST_F(AllStarMenu, TheLeagueNoticesYesQueuesTheFormationTabAndTheLoadedScreenShowsTheLeagueLineUp)
{
    Wake();
    Settle();
    // Three cards and an empty league slot are far from a full team, so the tap below is sure to
    // be refused.
    FillLeagueTeam(3, false);
    // Made by hand instead of through Tap, because CompleteLoadCardManage has to be called on this
    // same component later.
    auto* pvp = NewObject("LeagueTile")->AddComponent<game::GameMenuPVP>();
    // The refused tap is what brings up the notice. Both checks are fatal because answering a box
    // that never opened would prove nothing.
    ASSERT_FALSE(pvp->SetGameMenu(nullptr));
    game::MsgOverScenesManager* messages = game::MsgOverScenesManager::get_Instance();
    ASSERT_TRUE(NoticeShown());
    // Yes does not open the formation screen on the spot. It leaves a "SelectFormation" message
    // with the manager that carries messages across scenes, and the test checks that it is waiting
    // there.
    boxes->MsgBoxPVPEnterNotice->OnClickYesBtn();
    EXPECT_TRUE(messages->HasMsg(brask::String::New("SelectFormation")));

    // The card-management screen as its sub-scene holds it: the formation tab's page and its
    // FormationTap on one object.
    GameObject* screenObj = NewObject("CardManage");
    auto* screen = screenObj->AddComponent<game::CardManageMain>();
    GameObject* tabObj = NewObject("FormationTap", screenObj);
    // The screen is given the tab page and no direct link to the FormationTap. Sharing one object
    // is what ties the two together.
    screen->m_FormationTap = tabObj->AddComponent<game::TabPageBehaviour>();
    auto* formation = tabObj->AddComponent<game::FormationTap>();
    auto* card = NewObject("SubScene_CardManage")->AddComponent<game::SubScene_CardManage>();
    card->m_CardManageMain = screen;
    // Called directly with the hand-built sub-scene, in place of the call that follows a real
    // load.
    pvp->CompleteLoadCardManage(card);
    // The tab must stand on the same team index that FillLeagueTeam fills, not on whichever team
    // was shown before.
    EXPECT_EQ(formation->get_TeamIdx(), game::TeamFormation::kPVPTeamIdx);
    pvp->CompleteLoadCardManage(nullptr); // no screen loaded: nothing to turn
}

// The tiles' summaries read the texts and the league tiers; a special chapter that is a guerrilla
// one (its loop flag with a time window). The texts are in the default column, which the Korean
// language reads: a language another test of the process chose would find none.
class TileSummaries : public AllStarMenu
{
protected:
    // The base builds the world first, since the tables filled below hang on its DBManager. The
    // options are reset before the language is set, so no setting of an earlier test remains.
    void SetUp() override
    {
        AllStarMenu::SetUp();
        game::Singleton<game::OptionManager>::ResetForTests();
        game::OptionManager::get_Instance()->Language = game::eLanguage::ko;
        game::DBManager* db = game::DBManager::get_Instance();
        // Only ranks 1, 3 and 7 have a text, which is enough for the scores the tests use. A tile
        // that picked another rank would show a bare key and fail the comparison.
        game::TableHolders::SetTexts(game::KeyRows<game::Text>(game::ReadXmlRows(game::Text::kRowClass, R"(<T>
            <Text Text_ID="ui_summary_numhole" Text_Content="{0} open"/>
            <Text Text_ID="ui_pvp_league_Rank_1" Text_Content="Bronze"/>
            <Text Text_ID="ui_pvp_league_Rank_3" Text_Content="Gold"/>
            <Text Text_ID="ui_pvp_league_Rank_7" Text_Content="Galaxy"/></T>)")));
        // The tiers: bronze from 0, then a tier every 100 points.
        for (int32_t t = 0; t < 7; ++t)
        {
            // Seven rows with indexes 1 to 7 and requirements 0, 100, 200 up to 600, added lowest
            // first. The index is also the number at the end of the league's text key, so index 3,
            // from 200 points, reads ui_pvp_league_Rank_3.
            game::PvpRewardLink* row = game::PvpRewardLink::New();
            row->set_Pr_index(t + 1);
            row->set_Pr_require(100 * t);
            db->m_PVPRewards->Add(row);
        }
        // 501 is open all the time; 502 and 503 are guerrilla chapters, 502 open from 10 to 0 o'clock
        // (never), 503 from 0 to 24 (always).
        struct Row
        {
            int32_t id, loop, start, end;
        };
        for (const Row& r : {Row{501, 0, 0, 0}, Row{502, 1, 10, 0}, Row{503, 1, 0, 24}})
        {
            game::SChapter* chapter = game::SChapter::New();
            chapter->set_chapter_id(r.id);
            chapter->set_chapter_loop_intime(r.loop);
            chapter->set_chapter_start_time(r.start);
            chapter->set_chapter_end_time(r.end);
            // Stored under the chapter's own id, the same id that keys the end times of a special
            // reply.
            db->m_SpecialGameChapters->set_Item(r.id, chapter);
        }
    }
    // Texts and options are process-wide, so a later test would otherwise meet this Korean setting
    // and these few texts. They go before the world that the base class takes down.
    void TearDown() override
    {
        game::TableHolders::SetTexts(nullptr);
        game::Singleton<game::OptionManager>::ResetForTests();
        AllStarMenu::TearDown();
    }
    static std::string Text(zunda::UILabel* label) { return label->get_text()->ToUTF8(); }
};

// In a language whose column the text rows lack, each tile shows its text's key, as for a key
// without a row.
TEST_F(TileSummaries, ATileWhoseTextHasNoColumnForTheLanguageShowsTheKey)
{
    game::OptionManager::get_Instance()->Language = game::eLanguage::en;
    GameObject* special = NewObject("SpecialTile");
    // The guerrilla mark is left unset on this tile, so Reset also has to manage without one.
    auto* specialTile = special->AddComponent<game::MatchButtonInfoSPECIAL>();
    specialTile->m_SubTitleLabel = NewObject("SubTitle", special)->AddComponent<zunda::UILabel>();
    GameObject* league = NewObject("LeagueTile");
    auto* leagueTile = league->AddComponent<game::MatchButtonInfoLEAGUE>();
    leagueTile->LabelLeague = NewObject("League", league)->AddComponent<zunda::UILabel>();
    leagueTile->LabelScore = NewObject("Score", league)->AddComponent<zunda::UILabel>();
    leagueTile->SprLeague = NewObject("Emblem", league)->AddComponent<zunda::UISprite>();
    // Zero points fall in the first tier, which is why the key expected below ends in 1.
    game::PVPManager::Instance().set_PVPScore(0);
    specialTile->Reset();
    leagueTile->Reset();
    // The key has no {0} in it, so the count does not appear either: the label shows the bare key.
    EXPECT_EQ(Text(specialTile->m_SubTitleLabel.Get()), "ui_summary_numhole");
    EXPECT_EQ(Text(leagueTile->LabelLeague.Get()), "ui_pvp_league_Rank_1");
}

// The tile has two sources for its count: the chapters of the last special reply while that list
// is open, and the tables' schedules otherwise. The cases are built so that the two would give
// different answers.
TEST_F(TileSummaries, TheSpecialTileCountsTheOpenChaptersAndShowsTheGuerrillaMark)
{
    Wake();
    Settle();
    struct Case
    {
        const char* name;
        eCONTENT shown;            // the lobby's open content
        std::vector<int32_t> ends; // the chapters the last special reply gave end times
        const char* count;
        bool guerrilla;
    };
    // In the first case 502 counts although its window is never open by the schedule, because with
    // the list open the reply decides. In the last case the reply holds 501 alone, which would
    // give "1 open" with no mark; the schedules give 501 and 503, so "2 open" and a mark from 503.
    const Case cases[] = {
        {"the open special list's chapters, one a guerrilla one", eCONTENT::SPECIAL, {501, 502}, "2 open", true},
        {"the open special list's chapters, none a guerrilla one", eCONTENT::SPECIAL, {501}, "1 open", false},
        // Another content: the count is worked out from the tables' schedules (501 and 503 open now),
        // whatever the last reply left.
        {"worked out with the list closed", eCONTENT::NOTHING, {501}, "2 open", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new tile for each case, so a mark shown or hidden earlier cannot make a later check
        // pass.
        GameObject* obj = NewObject("SpecialTile");
        auto* tile = obj->AddComponent<game::MatchButtonInfoSPECIAL>();
        tile->m_SubTitleLabel = NewObject("SubTitle", obj)->AddComponent<zunda::UILabel>();
        tile->m_GuerrillaLabelTw = NewObject("Guerrilla", obj)->AddComponent<zunda::TweenAlpha>();
        game::MatchManager& matches = game::PlayerState::Instance().matches;
        // The map is part of the shared player state. Ids left from the previous case would raise
        // the count.
        matches.ChapterEndTimes.clear();
        for (int32_t id : c.ends)
            matches.ChapterEndTimes[id] = 1e9;
        // Has to be in place before Reset, which picks its source for the count by the open
        // content.
        menu->eGameContent = c.shown;
        tile->Reset();
        EXPECT_EQ(Text(tile->m_SubTitleLabel.Get()), c.count);
        EXPECT_EQ(tile->IsExistGuerrilla, c.guerrilla);
        EXPECT_EQ(tile->m_GuerrillaLabelTw->get_gameObject()->get_activeSelf(), c.guerrilla);
        EXPECT_EQ(tile->m_GuerrillaLabelTw->get_enabled(), c.guerrilla) << "the mark's fade runs only while shown";
    }
    menu->eGameContent = eCONTENT::NOTHING;
}

// Runs the scores through the tier rows of SetUp and checks the league's text, its emblem and the
// printed score together.
TEST_F(TileSummaries, TheLeagueTileShowsTheLeagueOfTheScore)
{
    struct Case
    {
        int32_t score;
        const char* league;
        const char* sprite;
    };
    // 250 has reached the 200 of index 3 but not the 300 of index 4, hence Gold. 99999 lies far
    // beyond the last requirement of 600 and stays in tier 7. Sprite names are compared letter by
    // letter, so pvpCon_Gallaxy keeps its double l.
    const Case cases[] = {
        {0, "Bronze", "pvpCon_Bronze"},
        {250, "Gold", "pvpCon_Gold"},
        {99999, "Galaxy", "pvpCon_Gallaxy"},
    };
    // One tile serves all the cases, so Reset must replace the label, score and emblem that the
    // previous score left.
    GameObject* obj = NewObject("LeagueTile");
    auto* tile = obj->AddComponent<game::MatchButtonInfoLEAGUE>();
    tile->LabelLeague = NewObject("League", obj)->AddComponent<zunda::UILabel>();
    tile->LabelScore = NewObject("Score", obj)->AddComponent<zunda::UILabel>();
    tile->SprLeague = NewObject("Emblem", obj)->AddComponent<zunda::UISprite>();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.score);
        game::PVPManager::Instance().set_PVPScore(c.score);
        tile->Reset();
        EXPECT_EQ(Text(tile->LabelLeague.Get()), c.league);
        // The score appears as plain digits without separators, 99999 as "99999".
        EXPECT_EQ(Text(tile->LabelScore.Get()), std::to_string(c.score));
        EXPECT_EQ(tile->SprLeague->get_spriteName()->ToUTF8(), c.sprite);
    }
}

TEST_F(TileSummaries, ALockedStoryModesTapExplainsWhatOpensIt)
{
    struct Case
    {
        // A pointer to the tap handler, so that both locked modes go through the same checks.
        void (game::MatchButtonInfoNORMAL::*tap)();
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {&game::MatchButtonInfoNORMAL::InvaildChallengeBtnClick, "ui_profile_challenge_title",
         "ui_match_ui_challenge_shortage"},
        {&game::MatchButtonInfoNORMAL::InvaildHellBtnClick, "ui_match_ui_hell_title", "ui_match_ui_hell_shortage"},
    };
    auto* tile = NewObject("NormalTile")->AddComponent<game::MatchButtonInfoNORMAL>();
    // Both handlers use this one shared notice box, so it is hidden before each tap; otherwise the
    // second case could pass on the first one's box.
    game::MsgBoxYNBehaviour* box = boxes->MsgBoxNotice.Get();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        box->get_gameObject()->SetActive(false);
        (tile->*c.tap)();
        // Fatal, because the ids of a box that did not open could be left over from an earlier
        // notice.
        ASSERT_TRUE(box->IsShown());
        // The box is compared by its text keys, so the check needs no rows for them in the text
        // table.
        EXPECT_EQ(box->get_TitleID()->ToUTF8(), c.title);
        EXPECT_EQ(box->get_DescID()->ToUTF8(), c.text);
        EXPECT_EQ(box->get_OnClickYesBtnFunc(), nullptr) << "a notice with nothing to do after it";
    }
}
} // namespace
} // namespace allstarmenutest
