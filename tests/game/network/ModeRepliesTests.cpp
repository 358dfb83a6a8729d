// The match, mode, shop and mission replies delivered through NetworkManager's own dispatch: the
// main page's refresh cool time, the match lists and starts, the colosseum, league and arena
// results, the shop results and the sponsor-mission progress, each as frames through ProcMsgs.
#include <gtest/gtest.h>
#include <gc.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "Runtime/GameCode/CallDelayed.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/core/SubScenes.h"
#include "game/match/MatchStartReplies.h"
#include "game/network/NetworkManager.h"
#include "game/player/CashPriceManager.h"
#include "game/player/MatchManager.h"
#include "game/player/MatchTables.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ReplyOutcomes.h"
#include "game/player/ScreenServices.h"
#include "game/player/UserPrefs.h"
#include "game/shop/AchievementPopup.h" // MissionRewardManager
#include "game/shop/MissionReplies.h"
#include "game/shop/ShopState.h"
#include "game/tables/ChaptersRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/tables/ShopRows.gen.h"
#include "game/ui-widgets/boxes/MsgBoxIncResultBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "scripting-api/application/TimeAndRandom.h" // KestoEngine.PlayerPrefs
#include "scripting-api/behaviours/Behaviours.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/ScreenCallTexts.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/Support/PlayerCardWorld.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/messages/LoginAnswerFrames.h"
#include "tests/game/network/NetworkTestWorld.h"
#include "tests/game/network/OpenStreamWorld.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace
{
using namespace network_test;
using game::MSG_COMMAND;
using game::NetworkManager;

// The clock of these tests, in ticks. It sits at namespace scope so the captureless lambda
// installed in SetUp can read it, and a test moves time simply by adding to it.
int64_t g_Now = 0;

// Special rows: matches 501 and 502 of the quest chapter 50, 601 of chapter 60 (a boss chapter),
// 701 of the quest chapter 70.
game::SMatch* SpecialRow(int32_t matchId)
{
    // Rows are made on first use and kept for the whole run, so repeated lookups return the same
    // object. Each slot is registered as a collector root, since the static array is what keeps
    // the row alive between tests.
    static game::SMatch* rows[4] = {};
    const int32_t ids[4] = {501, 502, 601, 701};
    for (int i = 0; i < 4; ++i)
        if (ids[i] == matchId)
        {
            if (rows[i] == nullptr)
            {
                rows[i] = game::SMatch::New();
                GC_add_roots(&rows[i], &rows[i] + 1);
                // Integer division drops the last two digits: 501 / 100 * 10 gives 50 and 701
                // gives 70. Matches 501 and 502 therefore share a chapter, which the list test
                // relies on.
                rows[i]->set_chapter_id(matchId / 100 * 10);
            }
            return rows[i];
        }
    return nullptr;
}
game::SChapter* SpecialChapter(int32_t chapterId)
{
    static game::SChapter* rows[3] = {};
    // An id outside the three known chapters maps to -1 and returns null before the array is
    // touched.
    const int i = chapterId == 50 ? 0 : chapterId == 60 ? 1 : chapterId == 70 ? 2 : -1;
    if (i < 0)
        return nullptr;
    if (rows[i] == nullptr)
    {
        rows[i] = game::SChapter::New();
        GC_add_roots(&rows[i], &rows[i] + 1);
        rows[i]->set_chapter_id(chapterId);
        rows[i]->set_chapter_type(chapterId == 60 ? game::eSPECIALCHAPTER::BOSS : game::eSPECIALCHAPTER::QUEST);
    }
    return rows[i];
}
// The table is filled by position, so the order of these lambdas has to follow the members of
// Lookups. Only the first two find rows; the others answer null, false or 0. The package lookup is
// not set here and is added in a copy further down.
const game::MatchTables::Lookups kSpecialRows = {
    [](int32_t id) -> game::Match* { return SpecialRow(id); },
    [](int32_t id, game::eCONTENT, game::eSTORYMODE) -> game::Chapter* { return SpecialChapter(id); },
    [](int32_t) -> game::Chapter* { return nullptr; },
    [](game::eCONTENT, game::eSTORYMODE) -> game::MatchTables::ChapterList* { return nullptr; },
    [](int32_t) { return false; },
    [](int32_t) { return 0; },
    [] { return 0; },
};

// A lobby on a chosen page that notes the formation view's way back and its premium currency page.
class Lobby : public game::LobbyScreen
{
public:
    // Set on the stack by the tests and installed as the current lobby, so a test clears the
    // instance before its lobby goes out of scope. The two counters show that a box's button
    // really reached the lobby.
    explicit Lobby(game::eMAINPAGE page) { CurPage = static_cast<int32_t>(page); }
    void onGotoBack() override { ++backs; }
    void OpenBuyCashPage() override { ++cashPages; }
    int backs = 0;
    int cashPages = 0;
};

// The sponsor screen's card, and a sub-scene manager that has loaded only that screen.
class SponsorCard : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SponsorCard, KestoEngine::ZedaDurerurod)
};
void SponsorCard::Register(brask::ClassBuilder<SponsorCard>& c)
{
    c.Name("", "ModeRepliesSponsorCard");
}
// Answers for the sponsor screen alone and returns null for every other kind. It keeps a plain
// pointer, so the test must hold its own reference to the card for as long as this object is
// installed.
struct SponsorScreenLoaded : game::SubScenes
{
    explicit SponsorScreenLoaded(KestoEngine::ZedaDurerurod* card) : card(card) {}
    KestoEngine::ZedaDurerurod* GetLoadedSubScene(game::eSUBSCENE kind) override
    {
        return kind == game::eSUBSCENE::SPONSOR ? card : nullptr;
    }
    void LoadSubScene(game::eSUBSCENE, KestoEngine::Transform*, std::function<void(KestoEngine::ZedaDurerurod*)>,
                      KestoEngine::GameObject*) override
    {
    }
    void UnloadSubScene(game::eSUBSCENE, bool) override {}
    bool get_IsLoadingSpinObjOn() override { return false; }
    KestoEngine::ZedaDurerurod* card;
};

// The 20-byte BasicMatch.
void AppendMatch(FrameBuilder& b, int32_t id, uint8_t status, uint8_t missionStatus, bool expDouble, bool goldDouble)
{
    // The field widths add up to the record size: 4+1+4+1+1+1+2+2+2+1+1 = 20. The score is ten
    // times the id, so 101 is sent with 1010. The two double-event flags come last.
    b.I32(id).U8(status).I32(id * 10).U8(missionStatus).U8(0).U8(0).U16(7).U16(0).U16(0);
    b.U8(expDouble ? 1 : 0).U8(goldDouble ? 1 : 0);
}
// The 29-byte BasicSpecialMatch.
void AppendSpecial(FrameBuilder& b, int32_t id, uint32_t remainMinutes, bool open, uint8_t remainCount = 3)
{
    // A special match is the story record followed by nine more bytes: 4 for the minutes left, 1
    // for open, 1 unused here, 1 for the remaining count and 2 zeros, 29 in total.
    AppendMatch(b, id, 1, 0, false, false);
    b.U32(remainMinutes).U8(open ? 1 : 0).U8(0).U8(remainCount).U16(0);
}
std::vector<uint8_t> AllSpecial(const std::vector<std::tuple<int32_t, uint32_t, bool>>& matches)
{
    FrameBuilder b(46);
    // The number of records goes first as 32 bits, followed by the records with nothing between
    // them, so the count must match what the loop appends.
    b.I32(static_cast<int32_t>(matches.size()));
    for (const auto& [id, minutes, open] : matches)
        AppendSpecial(b, id, minutes, open);
    return b.Finish();
}

class ModeRepliesTest : public ScriptApiTest
{
protected:
    static void SetUpTestSuite()
    {
        ScriptApiTest::SetUpTestSuite();
        network_test::SetUpConnectionSuite();
    }
    void SetUp() override
    {
        // The state is cleared before the clock, the tables and the manager are set up, because
        // ResetState drops the NetworkManager. Fetching the instance any earlier would leave the
        // fixture with the old one.
        ScriptApiTest::SetUp();
        quiet = std::make_unique<LogCapture>();
        ResetState();
        g_Now = System::DateTime::New(2026, 6, 1, 12).get_Ticks();
        System::SetDateTimeNowSource([] { return g_Now; });
        game::MatchTables::Install(&kSpecialRows);
        game::InstallMatchRecordReplies();
        manager = NetworkManager::get_Instance();
        manager->Start();
        stream = brask::NewObject<OpenStream>();
        // One OpenStream stands in for both the client and its stream, so requests can be made
        // without a server. A test that replaces the manager has to fill these two fields again.
        manager->m_TcpClient = stream.Get();
        manager->m_NetworkStream = stream.Get();
    }
    void TearDown() override
    {
        // State goes first, while the clock and tables are still installed. The collection and the
        // pending finalizers come last, so objects dropped by the steps above are finalized within
        // this test rather than during the next.
        ResetState();
        game::MatchTables::Install(nullptr);
        System::SetDateTimeNowSource(nullptr);
        quiet.reset();
        ScriptApiTest::TearDown();
        GetDelayedCallManager().ClearAll();
        GC_gcollect();
        brask::RunPendingFinalizers();
    }
    // Runs before and after each test, so a test that stops early at a failed ASSERT still leaves
    // the singletons empty. It also removes the lobby and sub-scene pointers, which may refer to
    // objects on a test's stack.
    static void ResetState()
    {
        network_test::ResetConnectionSingletons();
        NetworkManager::ResetForTests();
        LogCapture::Lines().clear();
        player_world::Reset();
        game::ShopState::ResetForTests();
        game::ResetScreenServicesForTests();
        game::ColosseumManager::ResetForTests();
        game::PVPLeagueManager::ResetForTests();
        game::PVPArenaManager::ResetForTests();
        game::BattleInfo::ResetForTests();
        game::MsgBoxManager::ResetForTests();
        game::SubScenes::set_Instance(nullptr);
        game::LobbyScreen::set_Instance(nullptr);
    }
    // Joins the frames into one block, copies it into the manager's receive buffer and lets the
    // manager split it again, as if they had arrived in one read. The length check protects the
    // copy. Being an ASSERT in a helper, it leaves only this function, so the test body carries on
    // after a failure.
    void Deliver(const std::vector<std::vector<uint8_t>>& frames)
    {
        std::vector<uint8_t> bytes;
        for (const std::vector<uint8_t>& f : frames)
            bytes.insert(bytes.end(), f.begin(), f.end());
        ASSERT_LE(bytes.size(), manager->RecvBuf()->Length());
        std::memcpy(manager->RecvBuf()->Data(), bytes.data(), bytes.size());
        manager->ProcMsgs(static_cast<int32_t>(bytes.size()));
    }
    // The requests sent so far, each waiting behind its ping.
    std::vector<MSG_COMMAND> Sent()
    {
        // Reads the queue of requests held for a ping answer. Most tests never answer a ping, so
        // requests pile up here and back() gives the latest; once a ping is answered, its request
        // leaves this list.
        std::vector<MSG_COMMAND> sent;
        manager->m_WaitPingMsgs->ForEach(
            [&](int64_t, const brask::Ref<game::NetMessage>& msg) { sent.push_back(msg->msgBase.msg); });
        return sent;
    }

    std::unique_ptr<LogCapture> quiet;
    brask::Ref<OpenStream> stream;
    NetworkManager* manager = nullptr;
};
} // namespace

TEST_F(ModeRepliesTest, TheMainPageCoolTimeRunsSixtySecondsAndEndsAtAnyOtherAnsweredRequest)
{
    // A new manager has no cool time running, so the main page may send its requests at once. True
    // means allowed, false means still cooling down.
    EXPECT_TRUE(manager->IsTmReqMainPageMsgs());
    manager->ResetTmReqMainPageMsgs();
    EXPECT_FALSE(manager->IsTmReqMainPageMsgs());
    // 59 seconds are not enough, and one more reaches the stored time exactly. The limit counts as
    // passed at equality, so the request is allowed at 60 and not only at 61.
    g_Now += 59 * System::DateTime::kTicksPerSecond;
    EXPECT_FALSE(manager->IsTmReqMainPageMsgs());
    g_Now += System::DateTime::kTicksPerSecond; // exactly at the stored time
    EXPECT_TRUE(manager->IsTmReqMainPageMsgs());

    struct Case
    {
        std::optional<MSG_COMMAND> completed;
        bool keepsRunning;
    };
    // The replies that leave the cool time alone are the main page's own answers and the ping. Any
    // other listed id ends it, and so does passing no id at all.
    const Case cases[] = {
        {MSG_COMMAND::SC_DISPLAY, true},
        {MSG_COMMAND::SC_DEFAULT_PACKAGE, true},
        {MSG_COMMAND::SC_UPDATE_BOSSMILEAGE, true},
        {MSG_COMMAND::SC_PING, true},
        {MSG_COMMAND::SC_BUY_GOLD, false},
        {MSG_COMMAND::SC_ALL_SPECIAL_MATCH, false},
        {std::nullopt, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.completed.has_value() ? static_cast<int>(*c.completed) : -1);
        // Each case starts its own cool time, because a case that ends it would otherwise let the
        // next one pass for the wrong reason.
        manager->ResetTmReqMainPageMsgs();
        manager->ClearTmReqMainPageMsgs(c.completed);
        EXPECT_EQ(manager->IsTmReqMainPageMsgs(), !c.keepsRunning);
    }

    // The account data ends it too.
    manager->ResetTmReqMainPageMsgs();
    Deliver({AllBasicDataFrame(1, 0, {})});
    EXPECT_TRUE(manager->IsTmReqMainPageMsgs());

    // Through the awaited-reply bookkeeping: the answered ping and the boss mileage keep it, the
    // answer of another request ends it.
    auto answerPing = [&] {
        // The queue is keyed by the timestamp its ping was sent with. Sending that number back
        // releases the request, which then counts as awaiting its reply. Exactly one must be held,
        // otherwise held[0] would pick the wrong one or read past an empty list.
        std::vector<int64_t> held;
        manager->m_WaitPingMsgs->ForEach(
            [&](int64_t timestamp, const brask::Ref<game::NetMessage>&) { held.push_back(timestamp); });
        ASSERT_EQ(held.size(), 1u);
        Deliver({FrameBuilder(static_cast<uint16_t>(MSG_COMMAND::SC_PING)).I64(held[0]).Finish()});
    };
    manager->ResetTmReqMainPageMsgs();
    manager->ReqBossPoint(true);
    answerPing();
    ASSERT_EQ(manager->GetWaitResponseMsgListCount(), 1); // the boss mileage, sent after its ping
    EXPECT_FALSE(manager->IsTmReqMainPageMsgs());
    // The wait count falling to 0 shows that the reply was matched with its request, so the cool
    // time survives because of the reply's id and not because the reply went unnoticed.
    Deliver({FrameBuilder(316).U8(1).I32(2).I32(40).I32(600).Finish()});
    EXPECT_EQ(manager->GetWaitResponseMsgListCount(), 0);
    EXPECT_FALSE(manager->IsTmReqMainPageMsgs());
    // The shop request takes the same path as the boss mileage: released by its ping, then
    // answered. The ping leaves the cool time running and only the 131 reply ends it.
    manager->ReqSendMsg(game::CS_ShopST::New(), false);
    answerPing();
    EXPECT_FALSE(manager->IsTmReqMainPageMsgs());
    Deliver({FrameBuilder(131).I32(1).Finish()});
    EXPECT_EQ(manager->GetWaitResponseMsgListCount(), 0);
    EXPECT_TRUE(manager->IsTmReqMainPageMsgs());
}

TEST_F(ModeRepliesTest, TheBossPointRequestFollowsItsArgumentOrTheCoolTime)
{
    manager->ResetTmReqMainPageMsgs();
    // The argument has three states. False sends nothing, true sends even while the cool time
    // runs, and no value leaves the decision to the cool time.
    manager->ReqBossPoint(false);
    EXPECT_TRUE(Sent().empty());
    manager->ReqBossPoint(std::nullopt);
    EXPECT_TRUE(Sent().empty());
    manager->ReqBossPoint(true); // during the cool time
    EXPECT_EQ(Sent(), std::vector<MSG_COMMAND>{MSG_COMMAND::CS_REQUEST_BOSSMILEAGE});

    // A fresh manager empties the request list, so the last check can expect exactly one entry. It
    // also loses the stream and the cool time, which are set up again here before the clock moves
    // on.
    NetworkManager::ResetForTests();
    manager = NetworkManager::get_Instance();
    manager->Start();
    manager->m_TcpClient = stream.Get();
    manager->m_NetworkStream = stream.Get();
    manager->ResetTmReqMainPageMsgs();
    g_Now += 60 * System::DateTime::kTicksPerSecond;
    manager->ReqBossPoint(std::nullopt);
    EXPECT_EQ(Sent(), std::vector<MSG_COMMAND>{MSG_COMMAND::CS_REQUEST_BOSSMILEAGE});
}

TEST_F(ModeRepliesTest, StoryMatchRepliesKeepTheStoredDoubleEventFlags)
{
    // A repeated id in the full list takes the later status and keeps the first flags.
    FrameBuilder all(11);
    // Three records are announced but only two ids are sent. The second 101 has the flags swapped
    // as well as a new status, so the checks can tell which fields were taken from which record.
    all.I32(3);
    AppendMatch(all, 101, 1, 0, true, false);
    AppendMatch(all, 102, 1, 0, false, false);
    AppendMatch(all, 101, 2, 1, false, true);
    Deliver({all.Finish()});
    game::MatchManager& matches = game::PlayerState::Instance().matches;
    ASSERT_EQ(matches.NormalMatches().size(), 2u);
    const game::BasicMatch* m = matches.GetMatchInfo(101);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->MatchStatus, 2);
    EXPECT_EQ(m->sMission.MissionStatus[0], 1);
    EXPECT_TRUE(m->isExpDoubleEvent);
    EXPECT_FALSE(m->isGoldDoubleEvent);

    // One update: the stored flags stay whatever the reply says.
    FrameBuilder update(12);
    // Both flags are sent as true while the stored ones are false, so a reply that overwrote them
    // would show up below. Status and mission status do change, which proves the update was
    // applied.
    AppendMatch(update, 102, 2, 2, true, true);
    Deliver({update.Finish()});
    m = matches.GetMatchInfo(102);
    EXPECT_EQ(m->MatchStatus, 2);
    EXPECT_EQ(m->sMission.MissionStatus[0], 2);
    EXPECT_FALSE(m->isExpDoubleEvent);
    EXPECT_FALSE(m->isGoldDoubleEvent);
}

TEST_F(ModeRepliesTest, TheSpecialListFixesChapterEndsQuestsAndItsOneShotContinuation)
{
    Lobby lobby(game::eMAINPAGE::BATTLE);
    game::LobbyScreen::set_Instance(&lobby);
    game::MatchManager& matches = game::PlayerState::Instance().matches;
    int continued = 0;
    // The callback serves one list only. While it is set, an arriving list runs it instead of
    // refreshing the lobby; the second delivery below leaves the counter at 1 and refreshes the
    // lobby.
    matches.OnSpecialListArrived = [&] { ++continued; };
    // 501 and 502 belong to quest chapter 50 with different times, and 601 is the closed match of
    // the boss chapter 60. The closed match is neither stored nor given a chapter end.
    Deliver({AllSpecial({{501, 30, true}, {502, 90, true}, {601, 10, false}})});

    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(screencalls::UntakenCalls().empty()); // the continuation ran instead of the refresh
    ASSERT_EQ(matches.SpecialMatches().size(), 2u);
    EXPECT_EQ(matches.ChapterEndTimes.size(), 1u); // the closed match gives its chapter no end
    const double now = static_cast<double>(g_Now) / System::DateTime::kTicksPerSecond;
    // The end is kept in seconds, the list sends minutes: 30 * 60 = 1800 seconds from now. Chapter
    // 50 takes its time from 501, not the 90 minutes of 502.
    EXPECT_DOUBLE_EQ(matches.ChapterEndTimes.at(50), now + 30 * 60);
    EXPECT_EQ(matches.setQuestChapters, std::set<int32_t>{50});

    // The next list refreshes the lobby's list.
    Deliver({AllSpecial({{501, 30, true}})});
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(screencalls::UntakenCalls().empty());

    // An open special match keeps its stored remaining time and takes the new counts.
    FrameBuilder one(45);
    // The single-match reply says 999 minutes, but the 30 from the full list stays. The count
    // drops from the default 3 to 1, so the reply did reach the stored match.
    AppendSpecial(one, 501, 999, true, 1);
    Deliver({one.Finish()});
    EXPECT_EQ(matches.GetSpecialMatchInfo(501)->remain_time, 30u);
    EXPECT_EQ(matches.GetSpecialMatchInfo(501)->remain_count, 1);
    // The lobby lives on this stack frame, so it is removed from the singleton before it goes
    // away.
    game::LobbyScreen::set_Instance(nullptr);
}

TEST_F(ModeRepliesTest, APlayedAllStarRoomIsListedOnlyForItsMembers)
{
    FrameBuilder list(80);
    list.I32(3);
    // Three of the four combinations of played and joined. 9001 has not been played and is listed
    // without membership; 9002 and 9003 have, and only the joined one is kept.
    const struct
    {
        int64_t sid;
        uint8_t status, joined;
    } rooms[] = {{9001, 0, 0}, {9002, 1, 0}, {9003, 1, 1}};
    for (const auto& r : rooms)
        list.I64(r.sid).I32(2).I32(700).U8(r.status).U32(60).I32(0).U8(r.joined);
    Deliver({list.Finish()});
    const auto& listed = game::PlayerState::Instance().matches.dicAllStarRoomInfo;
    EXPECT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed.count(9001), 1u);
    EXPECT_EQ(listed.count(9002), 0u);
    EXPECT_EQ(listed.count(9003), 1u);
}

TEST_F(ModeRepliesTest, MatchStartRefusalsOpenTheirBoxesAndTheSpecialOneAsksForTheListAgain)
{
    // The boxes here are real ones made at run time, so the checks read the box itself rather than
    // a logged call.
    testsupport::RuntimeBoxMaker maker;
    game::MsgBoxManager* boxes = testsupport::NewMsgBoxManager(maker);
    game::MsgBoxYNBehaviour* notice = boxes->MsgBoxNotice.Get();
    const struct
    {
        uint8_t reason;
        const char* title;
        const char* text;
    } cases[] = {
        {0, "ui_n_error_enter_title", "ui_n_error_enter"},
        {1, "ui_n_error_shortage_st_title", "ui_n_error_req_st"},
        {2, "ui_n_error_enter_title", "ui_n_error_enter_Smatch"},
        {3, nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reason);
        // The notice is reused from case to case. Unless it is closed first, reason 3, which opens
        // nothing, would find the box of reason 2 still showing.
        if (notice->IsShown())
            notice->OnClickCloseBtn();
        FrameBuilder fail(41);
        fail.I32(501).U8(c.reason);
        Deliver({fail.Finish()});
        if (c.title == nullptr)
        {
            EXPECT_FALSE(notice->IsShown());
            continue;
        }
        ASSERT_TRUE(notice->IsShown());
        EXPECT_EQ(notice->get_TitleID()->ToUTF8(), c.title);
        EXPECT_EQ(notice->get_DescID()->ToUTF8(), c.text);
        // Only reason 2 gives the Yes button something to do. The other two boxes merely inform,
        // so their action stays null.
        EXPECT_EQ(notice->get_OnClickYesBtnFunc() != nullptr, c.reason == 2);
    }
    // Reason 2's button asks for the special list.
    FrameBuilder fail(41);
    // The loop closed the box of reason 2 when it moved on to reason 3, so it has to be opened
    // once more before its button can be pressed.
    fail.I32(501).U8(2);
    Deliver({fail.Finish()});
    notice->OnClickYesBtn();
    // Comparing the whole list also shows that none of the refusals sent anything by themselves;
    // the one request comes from the button.
    EXPECT_EQ(Sent(), std::vector<MSG_COMMAND>{MSG_COMMAND::CS_REFRESH_SPECIAL_MATCH});
    game::MsgBoxManager::ResetForTests();
}

namespace
{
// Score and best score are separate arguments because they are stored differently. Fields that the
// tests read back have distinct values, such as 40 for account experience, 300 for gold and 12 for
// boss points, so a shifted field is noticed.
std::vector<uint8_t> MatchCompleteFrame(int32_t matchId, uint32_t score, uint32_t maxScore)
{
    FrameBuilder b(14);
    b.I32(matchId).U8(3).U8(1).U32(score).U16(40).U16(300).U32(0).U32(12).I32(1).I32(2);
    b.Zeros(5).Zeros(5);           // reward types, get types
    b.Zeros(20).Zeros(5).I32(1);   // card ids, clovers, level
    b.Zeros(5);                    // new-card flags
    // The first value is the player's own league result, the other three the rivals'. The test
    // below therefore finds 2 for the player and 4 at the rivals' index 2.
    b.I32(2).I32(1).I32(3).I32(4); // league results
    // Ten cards get 100 to 109, so the last entry, index 9, must read 109.
    for (int i = 0; i < 10; ++i)
        b.I32(100 + i); // card experience
    b.U32(maxScore);
    return b.Finish();
}
// The text a queued popup leaves in the log when no screen takes the call. It is compared as a
// whole, including the number at the end.
const char kAfterMatchPopup[] = "MainDirectShowPopupManager.Queue MainMatchRewardPopup 6";

bool Has(const std::vector<std::string>& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}
} // namespace

TEST_F(ModeRepliesTest, AResultWhileAMatchPlaysIsStoredButOnlyTheLeagueShowsItsPopup)
{
    Lobby lobby(game::eMAINPAGE::MAIN);
    game::LobbyScreen::set_Instance(&lobby);
    game::MatchManager& matches = game::PlayerState::Instance().matches;
    // Any content other than NOTHING here means that a match is being played, which holds back the
    // story result's popup.
    matches.m_PlayStartContent = game::eCONTENT::NORMAL;

    Deliver({MatchCompleteFrame(101, 777, 900)});
    game::BattleInfo* info = game::BattleInfo::get_Instance();
    EXPECT_EQ(info->ExpAccountGained, 40);
    EXPECT_EQ(info->GoldGained, 300);
    EXPECT_EQ(info->BossPointGained, 12);
    ASSERT_NE(info->ExpCardGainedList, nullptr);
    EXPECT_EQ(info->ExpCardGainedList->get_Count(), 10);
    EXPECT_EQ(info->ExpCardGainedList->get_Item(9), 109);
    // The best score comes from the reply's own field, 900, and not from the 777 points of this
    // match.
    EXPECT_EQ(game::PlayerState::Instance().assets.AssetInfo().BestScore, 900u);
    EXPECT_EQ(matches.PlayerStoryModeLeagueResult[0], 2);
    EXPECT_EQ(matches.RivalTeamLeagueResult[0][2], 4);
    EXPECT_FALSE(Has(screencalls::UntakenCalls(), kAfterMatchPopup));

    // The colosseum's failure code only drops the stored report; the league result shows its popup.
    FrameBuilder colosseum(179);
    // The code -1 marks a failure, padded to the full body with zeros. No report is kept after it,
    // while the league frame in the same delivery is still processed.
    colosseum.I32(-1).Zeros(39);
    FrameBuilder league(217);
    league.I32(50).I32(1).U8(0).U8(1);
    Deliver({colosseum.Finish(), league.Finish()});
    EXPECT_FALSE(game::ColosseumManager::Instance().CompleteMsg.has_value());
    ASSERT_TRUE(game::PVPLeagueManager::Instance().MatchCompleteMsg.has_value());
    EXPECT_EQ(game::PVPLeagueManager::Instance().MatchCompleteMsg->earnExp, 50);
    EXPECT_TRUE(Has(screencalls::UntakenCalls(), kAfterMatchPopup));

    // With no match playing the story result queues the popup too.
    LogCapture::Lines().clear();
    matches.m_PlayStartContent = game::eCONTENT::NOTHING;
    Deliver({MatchCompleteFrame(101, 777, 900)});
    EXPECT_TRUE(Has(screencalls::UntakenCalls(), kAfterMatchPopup));
    game::LobbyScreen::set_Instance(nullptr);
}

TEST_F(ModeRepliesTest, AColosseumSeasonEndShowsItsBoxAndStoresNoRewards)
{
    testsupport::RuntimeBoxMaker maker;
    game::MsgBoxManager* boxes = testsupport::NewMsgBoxManager(maker);
    FrameBuilder start(178);
    // -1 is the season-end code. The 333 in the rest of the frame is there to be found: if the
    // handler stored the reply like an ordinary start, reward slot 0 would hold it.
    start.I32(-1).I32(4).I32(333).I32(5).U8(1);
    Deliver({start.Finish()});
    EXPECT_TRUE(boxes->MsgBoxNotice->IsShown());
    EXPECT_EQ(boxes->MsgBoxNotice->get_DescID()->ToUTF8(), "ui_arena_season_clear_end");
    EXPECT_NE(game::BattleInfo::get_Instance()->GetRewardID(0), 333);
    game::MsgBoxManager::ResetForTests();
}

TEST_F(ModeRepliesTest, ALeagueEndBlocksTheRewardOnlyMessageUntilItIsShown)
{
    FrameBuilder end(218);
    end.U8(3).I32(1500).I32(120).I32(40).I32(7).I32(800).I32(1).I32(2).U8(0).U8(1).U8(0);
    FrameBuilder rewardOnly(340);
    rewardOnly.I32(9).I32(10).I32(11).I32(12).U8(1).U8(0).U8(1).U8(0);
    // Both arrive in one read, the full end first. Gold still being 800 and not the 10 of the
    // reward-only message shows that the second one was ignored.
    Deliver({end.Finish(), rewardOnly.Finish()});
    game::PVPLeagueManager& league = game::PVPLeagueManager::Instance();
    ASSERT_TRUE(league.LeagueCompleteMsg.has_value());
    EXPECT_FALSE(league.IsLeagueRewardOnly);
    EXPECT_EQ(league.LeagueCompleteMsg->gold, 800);

    // A fresh league state over the same preferences: the saved end comes back with the reward.
    game::PVPLeagueManager::ResetForTests();
    Deliver({rewardOnly.Finish()});
    ASSERT_TRUE(league.LeagueCompleteMsg.has_value());
    EXPECT_TRUE(league.IsLeagueRewardOnly);
    // The rebuilt message has two sources: league 3 and score 120 come from the saved end, gold 10
    // and stone box 9 from the reward message just delivered.
    EXPECT_EQ(league.LeagueCompleteMsg->finalLeague, 3);
    EXPECT_EQ(league.LeagueCompleteMsg->earnScore, 120);
    EXPECT_EQ(league.LeagueCompleteMsg->gold, 10);
    EXPECT_EQ(league.LeagueCompleteMsg->stoneBox, 9);

    // The saved end is the account's own: another account's store is fresh, and the rebuilt end
    // carries the unknown marks (the league, a byte, reads 25).
    const int32_t user = game::services::UserHandle();
    // The preference keys depend on the user handle, so the switch must come before the keys are
    // built. Deleting them clears anything an earlier run left for this second account.
    game::services::SetUserHandle(user + 1000);
    for (const char* key :
         {"SaveLeagueCompleteEC", "SaveLeagueCompleteFL", "SaveLeagueCompletePS", "SaveLeagueCompleteEMC"})
        KestoEngine::PlayerPrefs::DeleteKey(brask::String::New(game::UserPrefs::Key(key)));
    game::PVPLeagueManager::ResetForTests();
    Deliver({rewardOnly.Finish()});
    // The handle is put back before the first ASSERT, since a failure there would leave the test
    // and carry the wrong account into the following ones.
    game::services::SetUserHandle(user);
    ASSERT_TRUE(league.LeagueCompleteMsg.has_value());
    EXPECT_TRUE(league.IsLeagueRewardOnly);
    // The unknown mark is -999, in hexadecimal ...FC19. Only the lowest byte fits the league
    // field, and 0x19 is 25.
    EXPECT_EQ(league.LeagueCompleteMsg->finalLeague, 25);
    EXPECT_EQ(league.LeagueCompleteMsg->earnScore, -999);
    EXPECT_EQ(league.LeagueCompleteMsg->pvpScore, -999);
    EXPECT_EQ(league.LeagueCompleteMsg->earnMatchScore, -999);
    EXPECT_EQ(league.LeagueCompleteMsg->gold, 10);
}

TEST_F(ModeRepliesTest, LeagueStartRefusalsLeadBackToTheLeagueAndAResetCodeThreeOnlyChangesState)
{
    testsupport::RuntimeBoxMaker maker;
    game::MsgBoxManager* boxes = testsupport::NewMsgBoxManager(maker);
    game::MsgBoxYNBehaviour* notice = boxes->MsgBoxNotice.Get();
    Lobby lobby(game::eMAINPAGE::BATTLE);
    game::LobbyScreen::set_Instance(&lobby);
    const struct
    {
        uint8_t code;
        bool starts;
        // Codes 0 and 5 start the game. 1 and 3 open a box whose button leads back, and 2 opens a
        // box without an action. A code that starts must open no box, and the other way round.
        bool leadsBack;
    } cases[] = {{0, true, false}, {5, true, false}, {1, false, true}, {3, false, true}, {2, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        // The search for the start call runs over the whole log, so the call from an earlier code
        // would still be found if the lines were not cleared.
        LogCapture::Lines().clear();
        if (notice->IsShown())
            notice->OnClickCloseBtn();
        FrameBuilder start(215);
        start.U8(c.code);
        Deliver({start.Finish()});
        EXPECT_EQ(Has(screencalls::UntakenCalls(), "MenuMain.OnGameStart"), c.starts);
        EXPECT_EQ(notice->IsShown(), !c.starts);
        if (c.starts)
            continue;
        EXPECT_EQ(notice->get_OnClickYesBtnFunc() != nullptr, c.leadsBack);
        if (!c.leadsBack)
            continue;
        // The lobby's counter and the list of sent requests both run on through the loop. The
        // check therefore compares with the count before the click and looks at the latest request
        // only.
        const int backs = lobby.backs;
        notice->OnClickYesBtn();
        EXPECT_EQ(lobby.backs, backs + 1);
        EXPECT_EQ(Sent().back(), MSG_COMMAND::CS_GALAXY_INFO);
    }

    // Code 2 was the last case and left its box open, which would spoil the check that the reset
    // opens none.
    if (notice->IsShown())
        notice->OnClickCloseBtn();
    FrameBuilder reset(222);
    // Code 3 in this reply changes only the stored state: the 3600 seconds are taken over and no
    // notice appears, unlike code 3 of the start reply above.
    reset.U32(3600).U8(3);
    Deliver({reset.Finish()});
    EXPECT_FALSE(notice->IsShown());
    EXPECT_EQ(game::PVPLeagueManager::Instance().RemainResetTime, 3600u);
    game::LobbyScreen::set_Instance(nullptr);
    game::MsgBoxManager::ResetForTests();
}

// The texts of the card-slot extension's box and of the transfer market's hold notice.
brask::String* ExtensionTexts(brask::String* key)
{
    // Known keys get a text, some with a {0} placeholder; an unknown key is returned unchanged.
    // Checks on titles not listed here can thus still compare the key.
    const std::string k = key->ToUTF8();
    const char* text = k == "ui_cashshop_inn_title"      ? "Card slots"
                       : k == "ui_cashshop_inn_complete" ? "Card slots added."
                       : k == "ui_cashshop_inn_max"      ? "At most {0} cards."
                       : k == "ui_transfer_hold_result"  ? "{0} crystals spent"
                                                         : nullptr;
    return text != nullptr ? brask::String::New(text) : key;
}

TEST_F(ModeRepliesTest, ShopRepliesOpenTheirBoxesAndSendTheirFollowUps)
{
    testsupport::RuntimeBoxMaker maker;
    game::MsgBoxManager* boxes = testsupport::NewMsgBoxManager(maker);
    Lobby lobby(game::eMAINPAGE::MAIN);
    game::LobbyScreen::set_Instance(&lobby);

    // No premium currency: the yes/no box on the way to the premium currency page.
    FrameBuilder st(131);
    // Result 2 leads to the yes/no box instead of the notice, for this reply and for 132 alike.
    // The titles differ, but both buttons end on the lobby's cash page.
    st.I32(2);
    Deliver({st.Finish()});
    EXPECT_TRUE(boxes->MsgBoxYN->IsShown());
    EXPECT_EQ(boxes->MsgBoxYN->get_DescID()->ToUTF8(), "ui_cashshop_chrono_shortage");
    // The pointer itself is kept, because the test is about identity: the same reply delivered
    // twice must hand out the same action object, while reply 132 must hand out a different one.
    System::Action* toCashPage = boxes->MsgBoxYN->get_OnClickYesBtnFunc();
    ASSERT_NE(toCashPage, nullptr);
    boxes->MsgBoxYN->OnClickYesBtn();
    EXPECT_EQ(lobby.cashPages, 1);
    // The reply keeps its one action; another reply has its own.
    Deliver({st.Finish()});
    EXPECT_EQ(boxes->MsgBoxYN->get_OnClickYesBtnFunc(), toCashPage);
    Deliver({FrameBuilder(132).I32(2).Finish()});
    EXPECT_EQ(boxes->MsgBoxYN->get_TitleID()->ToUTF8(), "ui_cashshop_lp_title");
    EXPECT_NE(boxes->MsgBoxYN->get_OnClickYesBtnFunc(), toCashPage);
    boxes->MsgBoxYN->OnClickYesBtn();
    EXPECT_EQ(lobby.cashPages, 2);
    // A result the table does not list shows the title alone.
    Deliver({FrameBuilder(131).I32(9).Finish()});
    ASSERT_TRUE(boxes->MsgBoxNotice->IsShown());
    EXPECT_EQ(boxes->MsgBoxNotice->get_TitleID()->ToUTF8(), "ui_cashshop_st_title");
    EXPECT_EQ(boxes->MsgBoxNotice->get_DescID()->ToUTF8(), "");
    boxes->MsgBoxNotice->OnClickCloseBtn();

    // A match-shop result without a box still asks for the list again.
    FrameBuilder shopMatch(270);
    // Neither box state nor currency is checked here, only that the list request follows the
    // reply.
    shopMatch.I32(0).I32(5);
    Deliver({shopMatch.Finish()});
    EXPECT_EQ(Sent().back(), MSG_COMMAND::CS_SHOP_MATCH_LIST);

    // A hold that costs nothing: no box, the currency kept, the market reloaded.
    game::PlayerAssetManager& assets = game::PlayerState::Instance().assets;
    assets.set_Cash(500);
    LogCapture::Lines().clear();
    FrameBuilder hold(404);
    // The reply carries the new balance, not the price. What was spent is the difference, and 500
    // - 500 = 0 opens no box. The market is requested anyway.
    hold.U8(0).I64(500);
    Deliver({hold.Finish()});
    EXPECT_TRUE(screencalls::UnshownBoxes().empty());
    EXPECT_EQ(assets.get_Cash(), 500);
    EXPECT_EQ(Sent().back(), MSG_COMMAND::CS_TRANSFER_MARKET);
    // Less than held: the amount spent is shown on the notice, its text formatted with it.
    game::services::SetTextLookup(&ExtensionTexts);
    hold = FrameBuilder(404);
    hold.U8(0).I64(380);
    Deliver({hold.Finish()});
    game::services::SetTextLookup(nullptr);
    EXPECT_TRUE(screencalls::UnshownBoxes().empty());
    EXPECT_TRUE(boxes->MsgBoxNotice->IsShown());
    EXPECT_EQ(boxes->MsgBoxNotice->get_TitleID()->ToUTF8(), "ui_transfer_hold_title");
    EXPECT_EQ(boxes->MsgBoxNotice->m_DescLabel->get_text()->ToUTF8(), "120 crystals spent");
    EXPECT_EQ(assets.get_Cash(), 380);

    // The inventory extension: the new limit, and the increase box from the old limit to it, its
    // keys shown as their texts.
    LogCapture::Lines().clear();
    game::services::SetTextLookup(&ExtensionTexts);
    FrameBuilder extend(134);
    // The result 0 is followed by the new limit. The box shows both ends, so the old 60 has to be
    // read before 63 is stored.
    extend.I32(0).I32(63);
    Deliver({extend.Finish()});
    game::services::SetTextLookup(nullptr);
    EXPECT_EQ(assets.AssetInfo().MaxInven, 63);
    game::MsgBoxIncResultBehaviour* increase = boxes->MsgBoxIncResult.Get();
    ASSERT_TRUE(increase->get_gameObject()->get_activeSelf()) << "the increase box did not open";
    EXPECT_EQ(increase->SprIcon->get_spriteName()->ToUTF8(), "subMenu_shop_04");
    EXPECT_EQ(increase->LabelTitle->mText->ToUTF8(), "Card slots");
    EXPECT_EQ(increase->LabelDesc->mText->ToUTF8(), "Card slots added.");
    EXPECT_EQ(increase->LabelPrev->mText->ToUTF8(), "60");
    EXPECT_EQ(increase->LabelNext->mText->ToUTF8(), "63");
    EXPECT_EQ(increase->LabelSubDesc->mText->ToUTF8(), "At most 510 cards.");
    // A real box took the call, so the log must not list it as untaken too. This is the opposite
    // of the tests that run without boxes and read the log.
    EXPECT_FALSE(Has(screencalls::UntakenCalls(), "MsgBoxIncResult.Open subMenu_shop_04 ui_cashshop_inn_title "
                                                  "ui_cashshop_inn_complete 60 63 ui_cashshop_inn_max 510"))
        << "the box's call was parked as well";

    // The gacha page's rates are in thousandths of a percent point.
    FrameBuilder page(206);
    // The last two numbers are the rates: 1500 / 1000 = 1.5 for five stars and 250 / 1000 = 0.25
    // for four.
    page.I32(1).I32(2).I32(60).I32(0).I32(0).I32(3).I32(1500).I32(250);
    Deliver({page.Finish()});
    EXPECT_FLOAT_EQ(game::GachaScenePanel::Percent5Star, 1.5f);
    EXPECT_FLOAT_EQ(game::GachaScenePanel::Percent4Star, 0.25f);
    game::LobbyScreen::set_Instance(nullptr);
    game::MsgBoxManager::ResetForTests();
}

TEST_F(ModeRepliesTest, SponsorProgressQueuesOnlyAppliedRewardsAndWaitsForTheSponsorScreen)
{
    game::MissionState& missions = game::ShopState::Instance().missions;
    game::BasicSponsorMission sponsor{};
    sponsor.sponsor_id = 7;
    missions.sponsors = {sponsor};
    const struct
    {
        int8_t applyIndex;
        int32_t value;
        // The status is stored in all three cases. Only an apply index above 0 also stores the
        // value and queues a notice; 0 and -1 leave the value at 0.
        size_t queued;
    } cases[] = {{1, 900, 1}, {0, 0, 0}, {-1, 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.applyIndex));
        // The sponsor stays in the list from case to case, so slot 4 and the notices are cleared.
        // Otherwise the 900 of the first case would still be there in the second.
        missions.sponsors[0].status[4] = 0;
        missions.sponsors[0].val[4] = 0;
        missions.notices.clear();
        FrameBuilder b(191);
        b.I32(7);
        // The body holds three runs of eighteen after the sponsor id: a status byte, an apply
        // index and a 32-bit value for each mission. Only slot 4 is active in the first two,
        // though all eighteen send 900. The index -1 travels as the byte 255.
        for (int i = 0; i < 18; ++i)
            b.U8(i == 4 ? 1 : 0);
        for (int i = 0; i < 18; ++i)
            b.U8(i == 4 ? static_cast<uint8_t>(c.applyIndex) : 0);
        for (int i = 0; i < 18; ++i)
            b.I32(900);
        Deliver({b.Finish()});
        EXPECT_EQ(missions.sponsors[0].status[4], 1);
        EXPECT_EQ(missions.sponsors[0].val[4], c.value);
        ASSERT_EQ(missions.notices.size(), c.queued);
        if (c.queued > 0)
        {
            // The notice names the sponsor and the mission's slot, here sponsor 7 and slot 4.
            EXPECT_EQ(missions.notices[0], (game::AchievementClear{7, 4}));
        }
    }
    // No sponsor screen: nothing is redrawn and the rewards wait.
    EXPECT_TRUE(screencalls::UntakenCalls().empty());
}

TEST_F(ModeRepliesTest, AnOpenSponsorScreenRedrawsAndAsksForTheRewardsEvenForAnUnlistedSponsor)
{
    brask::Ref<SponsorCard> card =
        KestoEngine::GameObject::New(brask::String::New("Sponsor"))->AddComponent<SponsorCard>();
    SponsorScreenLoaded scenes(card.Get());
    game::SubScenes::set_Instance(&scenes);
    Lobby lobby(game::eMAINPAGE::MAIN);
    game::MissionState& missions = game::ShopState::Instance().missions;
    game::BasicSponsorMission sponsor{};
    sponsor.sponsor_id = 7;
    // The sponsor screen is not loaded here: its redraw is logged as taken by none. The mission
    // notices' call is counted by a recorder in place of the notices' manager.
    static int s_RewardCalls = 0;
    game::InstallScreenCalls({game::ScreenCallKind::MissionRewardManager_ShowMissionRewardPopup},
                             [](const game::ScreenCall&) { return ++s_RewardCalls > 0; });
    const struct
    {
        const char* name;
        int32_t sponsorId;
        bool lobbyUp;
        uint8_t status;
        size_t queued;
        // The rewards depend on the lobby alone: an unlisted sponsor still has them shown, a
        // listed one without a lobby does not. The unlisted sponsor 8 changes nothing in the
        // stored one, so status and queue stay at 0.
        bool rewardsShown;
    } cases[] = {
        {"listed, lobby up", 7, true, 1, 1, true},
        {"unlisted, lobby up", 8, true, 0, 0, true},
        {"listed, no lobby", 7, false, 1, 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The sponsor is copied in afresh, with all its missions at zero, so a case that must
        // change nothing can be told from one that did.
        missions.sponsors = {sponsor};
        missions.notices.clear();
        LogCapture::Lines().clear();
        s_RewardCalls = 0;
        game::LobbyScreen::set_Instance(c.lobbyUp ? &lobby : nullptr);
        FrameBuilder b(191);
        b.I32(c.sponsorId);
        for (int i = 0; i < 18; ++i)
            b.U8(i == 4 ? 1 : 0);
        for (int i = 0; i < 18; ++i)
            b.U8(i == 4 ? 1 : 0);
        for (int i = 0; i < 18; ++i)
            b.I32(900);
        Deliver({b.Finish()});
        EXPECT_EQ(missions.sponsors[0].status[4], c.status);
        EXPECT_EQ(missions.sponsors[0].val[4], c.status == 1 ? 900 : 0);
        EXPECT_EQ(missions.notices.size(), c.queued);
        // The list is compared as a whole: exactly one redraw in each case, whether or not the
        // sponsor is known and the lobby is up.
        EXPECT_EQ(screencalls::UntakenCalls(), std::vector<std::string>{"SponsorPopup.Redraw"});
        EXPECT_EQ(s_RewardCalls, c.rewardsShown ? 1 : 0);
    }
    // The recorder replaced the normal handler of the notices' call for the whole program, so the
    // handler is installed again for the tests that follow.
    game::MissionRewardManager::InstallNoticeCalls();
}

namespace
{
// Only package 13 has a row. Its number 77 is the id under which the test stores the price, and
// that link is how the claim finds the bonus.
game::package* ThirtyDaysRow(int32_t id)
{
    static game::package* row = nullptr;
    if (id != 13)
        return nullptr;
    if (row == nullptr)
    {
        row = game::package::New();
        GC_add_roots(&row, &row + 1);
        row->set_package_number1(77);
    }
    return row;
}
game::MatchTables::Lookups PackageRows()
{
    // Starts from the shared lookups and adds the one for packages. The copy is made while the
    // program's globals are set up, which works because kSpecialRows stands earlier in the same
    // source file.
    game::MatchTables::Lookups rows = kSpecialRows;
    rows.packageRow = &ThirtyDaysRow;
    return rows;
}
const game::MatchTables::Lookups kPackageRows = PackageRows();
} // namespace

TEST_F(ModeRepliesTest, TheThirtyDayClaimShowsThePackagesCrystalBonusEvenWhenThePackageRanOut)
{
    game::MatchTables::Install(&kPackageRows);
    Lobby lobby(game::eMAINPAGE::MAIN);
    game::LobbyScreen::set_Instance(&lobby);
    // The bonus of 300 is held only by the price entry with id 77. The reply does not carry it, so
    // a reward of 300 proves that the row and the price were both looked up.
    game::BasicCash price{};
    price.id = 77;
    price.bonus = 300;
    game::CashPriceManager::Instance().PutInData(price);
    game::CashPriceManager::Instance().ThirtyDaysPackageDay = 5;

    const struct
    {
        uint8_t error;
        int32_t day;
        // The order matters. Error 0 turns the 3 in the reply into a stored 2, error 4 sets -1,
        // and error 1 must then keep the -1 left by the case before it.
        bool reward;
    } cases[] = {{0, 2, true}, {4, -1, true}, {1, -1, false}}; // another error keeps the day
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.error));
        LogCapture::Lines().clear();
        Deliver({FrameBuilder(338).I32(3600).I32(3).U8(c.error).Finish()});
        EXPECT_EQ(game::CashPriceManager::Instance().ThirtyDaysPackageDay, c.day);
        const game::ReplyOutcomes::Box reward{.kind = "MissionReward", .reward = {2, 300}};
        const std::vector<game::ReplyOutcomes::Box> logged = screencalls::UnshownBoxes();
        // Counting the equal boxes, rather than comparing the whole list, allows other boxes in
        // the log while still catching a reward that is shown twice.
        EXPECT_EQ(std::count(logged.begin(), logged.end(), reward), c.reward ? 1 : 0);
    }
    game::LobbyScreen::set_Instance(nullptr);
    game::MatchTables::Install(&kSpecialRows);
}

TEST_F(ModeRepliesTest, AnArenaDummyLoadAfterAReloginSendsTheHeldRequestsAgain)
{
    // Puts a request among those held back for a login. The reply's first byte decides: 2 leaves
    // it there, 1 sends it again and empties the list. The second byte, 9 in the successful case,
    // does not prevent that.
    manager->AddWaitLoginMsgs(game::CS_ArenaDummyLoad::New());
    ASSERT_EQ(manager->GetReSendMsgListCount(), 1);
    Deliver({FrameBuilder(251).U8(2).U8(0).Finish()});
    EXPECT_EQ(manager->GetReSendMsgListCount(), 1); // another tag: nothing
    EXPECT_TRUE(Sent().empty());
    Deliver({FrameBuilder(251).U8(1).U8(9).Finish()});
    EXPECT_EQ(manager->GetReSendMsgListCount(), 0);
    EXPECT_EQ(Sent(), std::vector<MSG_COMMAND>{MSG_COMMAND::CS_ARENA_DUMMY_LOAD});
}

TEST_F(ModeRepliesTest, ASkillDrawWaitsForTheGachaScreenAndAllSponsorRewardsOpenInOrder)
{
    // The fixture's own reset does not cover this manager, so the test empties it before use and
    // again afterwards.
    game::MsgOverScenesManager::ResetForTests();
    FrameBuilder gacha(156);
    // 15 bytes are already taken, 6 for the header and 9 for the fields written here, and the
    // zeros pad the frame to 268. No gacha screen is open, so the result is parked under its name.
    gacha.U8(1).I32(1).I32(0).Zeros(268 - 15);
    Deliver({gacha.Finish()});
    EXPECT_TRUE(game::MsgOverScenesManager::get_Instance()->HasMsg(brask::String::New("GachaBySkill")));
    game::MsgOverScenesManager::ResetForTests();

    Lobby lobby(game::eMAINPAGE::MAIN);
    game::LobbyScreen::set_Instance(&lobby);
    game::MissionState& missions = game::ShopState::Instance().missions;
    game::BasicSponsorMission sponsor{};
    sponsor.sponsor_id = 7;
    missions.sponsors = {sponsor};
    FrameBuilder all(146);
    all.I32(7);
    // Two missions carry a reward, slot 0 with kind byte 1 and slot 5 with 3; zero means none. The
    // values follow in a second run in the same slot order.
    for (int i = 0; i < 18; ++i)
        all.U8(i == 0 ? 1 : i == 5 ? 3 : 0);
    for (int i = 0; i < 18; ++i)
        all.I32(i == 0 ? 500 : i == 5 ? 20 : 0);
    Deliver({all.Finish()});
    // A rewarded mission ends at status 2 whatever its kind byte was, and one without a reward
    // keeps its 0.
    EXPECT_EQ(missions.sponsors[0].status[0], 2);
    EXPECT_EQ(missions.sponsors[0].status[5], 2);
    EXPECT_EQ(missions.sponsors[0].status[1], 0);
    std::vector<game::ReplyOutcomes::Box> rewards;
    for (const game::ReplyOutcomes::Box& box : screencalls::UnshownBoxes())
        if (box.kind == "MissionReward")
            rewards.push_back(box);
    // Boxes come in slot order, and the kind shown is one below the byte sent: 1 becomes 0 with
    // 500, 3 becomes 2 with 20.
    EXPECT_EQ(rewards, (std::vector<game::ReplyOutcomes::Box>{{.kind = "MissionReward", .reward = {0, 500}},
                                                              {.kind = "MissionReward", .reward = {2, 20}}}));
    game::LobbyScreen::set_Instance(nullptr);
}

TEST_F(ModeRepliesTest, TheFirstQuestChaptersOfASpecialListAreMarkedNew)
{
    // Two quest chapters after the list: stored as new only where none was open before.
    const struct
    {
        int32_t questsBefore;
        int32_t newQuestMark;
    } cases[] = {{0, 2}, {1, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.questsBefore);
        // Both the chapters in memory and the two saved counters are set anew, because the first
        // case leaves a count of 2 behind that would decide the second.
        game::PlayerState::Instance().matches.ChapterEndTimes.clear();
        game::UserPrefs::SetInt(game::MatchManager::c_SaveQuestCnt, c.questsBefore);
        game::UserPrefs::SetInt(game::MatchManager::c_SaveNewQuest, 0);
        // 501 and 701 bring the quest chapters 50 and 70; 601 belongs to the boss chapter and is
        // not counted. The saved count is therefore 2 in both cases, while the new mark is 2 only
        // if the count was 0 before.
        Deliver({AllSpecial({{501, 30, true}, {601, 10, true}, {701, 20, true}})});
        EXPECT_EQ(game::UserPrefs::GetInt(game::MatchManager::c_SaveNewQuest), c.newQuestMark);
        EXPECT_EQ(game::UserPrefs::GetInt(game::MatchManager::c_SaveQuestCnt), 2);
    }
}
