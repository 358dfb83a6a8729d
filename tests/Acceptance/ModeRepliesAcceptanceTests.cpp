// Match, shop, league and mode-state replies in the running player: the game's build started as the player
// starts it, its patch scene waiting at its download prompt with the message-box manager, and the
// player logged in by name, as a guest, to the loopback game server its app-info names. The server pushes a refused
// special match, whose notice box is drawn in the presented frames and whose button asks for the special list again; a
// story result with no match playing; the shop's results and sound; an arena result the server settles as lost; and a
// league end that a reward-only message brings back after a restart. The PvP information requests
// follow the selected mode; their answers, applied by a registered receiver as the screens do and
// by the connection's handler, fill the league bracket and the arena list; the colosseum ranking
// and its two preferences hold until the next login answer.
#include <gtest/gtest.h>

#include <string>

#include "tests/Acceptance/AccountRepliesEngineSide.h"
#include "tests/Acceptance/GameBuildSuite.h"
#include "tests/Acceptance/ModeRepliesEngineSide.h"
#include "tests/Acceptance/ModeStatesEngineSide.h"
#include "tests/Support/LogCapture.h"

namespace accept
{
void RegisterTestScripts()
{
    statesaccept::RegisterReceiver();
}
} // namespace accept

namespace
{
namespace ra = replyaccept;
namespace ma = modeaccept;
namespace sa = statesaccept;

const std::vector<uint8_t> kRefreshSpecialMatch = {0x2F, 0x00, 0x06, 0x00, 0x00, 0x00};
const std::vector<uint8_t> kShopMatchList = {0x0F, 0x01, 0x06, 0x00, 0x00, 0x00};
const std::vector<uint8_t> kTransferMarket = {0x66, 0x00, 0x06, 0x00, 0x00, 0x00};

class ModeRepliesInThePlayer : public GameBuildSuite
{
protected:
    static void SetUpTestSuite()
    {
        LaunchGameBuild();
        // The patch scene downloads packs up to the least pack count, past the one pack served: the
        // second is held back, so its failure's retry prompt never takes the notice box the replies
        // use.
        s_Content->PutFile(content::ContentTree::ZipPackPath(2), content::Bytes(64, 0));
        s_Content->SetFault(content::ContentTree::ZipPackPath(2), {servers::ContentFault::Kind::Stall, 0});
    }
    static void TearDownTestSuite()
    {
        ma::ShowLobby(false);
        ra::Disconnect();
        StopContentServer();
    }
    void SetUp() override
    {
        GameBuildSuite::SetUp();
        ASSERT_TRUE(accept::RunPassesUntil([] { return ra::NoticeBoxReady(); })) << "no notice box in the patch scene";
        if (!s_Connected)
        {
            // The patch scene asks on the same notice box whether to download over the mobile
            // network; that prompt is let show and closed before the replies use the box.
            accept::RunPassesUntil([] { return ma::NoticeKeys().rfind("ui_wifi", 0) == 0; }, 10.0);
            ASSERT_TRUE(ra::LogInByName()) << "the loopback game server cannot listen";
            ASSERT_TRUE(accept::RunPassesUntil([] { return ra::LoggedIn(); }))
                << "the player did not log in to the loopback game server";
            ASSERT_EQ(ra::Received(1).size(), 1u) << "one login";
            s_Connected = true;
        }
        ma::CloseNotice();
    }
    static inline bool s_Connected = false;
};

TEST_F(ModeRepliesInThePlayer, ARefusedSpecialMatchAsksForTheListAgainFromItsNotice)
{
    ASSERT_TRUE(accept::RunPasses(5));
    ASSERT_FALSE(ma::NoticeShown()) << ma::NoticeKeys();
    ASSERT_TRUE(ma::SnapshotFrame()) << "the player presented no frame";
    ma::PushMatchStartFail(2);
    ASSERT_TRUE(accept::RunPassesUntil([] {
        return ra::NoticeShows("ui_n_error_enter_title", "ui_n_error_enter_Smatch");
    })) << "the refusal's notice never showed";
    // The box is drawn: the frames presented with it differ from the one before it.
    ASSERT_TRUE(accept::RunPasses(10));
    EXPECT_GT(ma::PixelsChangedSinceSnapshot(), ma::FramePixels() / 50) << "the notice box is not in the frame";
    ASSERT_TRUE(ma::TapNotice());
    ASSERT_TRUE(accept::RunPassesUntil([] { return !ra::Received(47).empty(); }))
        << "the special list was not asked for";
    EXPECT_EQ(ra::Received(47).front(), kRefreshSpecialMatch);

    // The answer: two open matches are held, the closed one is not.
    ASSERT_TRUE(ma::AddSpecialRows());
    ma::PushSpecialList();
    ASSERT_TRUE(accept::RunPassesUntil([] { return ma::SpecialMatchCount() == 2; }));
    EXPECT_TRUE(ma::HoldsSpecialMatch(501));
    EXPECT_FALSE(ma::HoldsSpecialMatch(601));
    // The two open matches share their chapter, which ends with the first one's 30 minutes.
    EXPECT_NEAR(ma::LatestChapterEndMinutesAhead(), 30.0, 0.5);

    // Reason 3 shows nothing (the patch scene's own prompt may take the notice box meanwhile).
    ma::CloseNotice();
    ma::PushMatchStartFail(3);
    ASSERT_TRUE(accept::RunPasses(30));
    EXPECT_EQ(ma::NoticeKeys().find("ui_n_error"), std::string::npos) << ma::NoticeKeys();
}

TEST_F(ModeRepliesInThePlayer, AStoryResultWithNoMatchPlayingFillsTheMatchRecordAndClearsTheStoredReport)
{
    const std::string rewardPopup = "MainDirectShowPopupManager.Queue MainMatchRewardPopup 6";
    const int queuedBefore = ma::UntakenScreenCalls(rewardPopup);
    ma::StoreUnsentReport();
    ma::PushMatchComplete(777, 900);
    ASSERT_TRUE(accept::RunPassesUntil([] { return ma::ReadMatchResult().lastMatchScore == 777; }))
        << "the result never reached the player's state";
    const ma::MatchResult r = ma::ReadMatchResult();
    EXPECT_EQ(r.bestScore, 900u);
    EXPECT_EQ(r.cardGains, 10);
    EXPECT_EQ(r.firstCardGain, 100);
    EXPECT_TRUE(r.storedReportCleared);
    EXPECT_TRUE(ma::StoredReportClearedInFile()) << "the preferences file still holds the report";
    EXPECT_EQ(ma::UntakenScreenCalls(rewardPopup), queuedBefore) << "no lobby, no popup";

    // With the lobby up, the result queues the lobby's reward popup once, at priority 6.
    ma::ShowLobby(true);
    ma::PushMatchComplete(778, 900);
    const bool arrived = accept::RunPassesUntil([] { return ma::ReadMatchResult().lastMatchScore == 778; });
    ma::ShowLobby(false);
    ASSERT_TRUE(arrived);
    EXPECT_EQ(ma::UntakenScreenCalls(rewardPopup), queuedBefore + 1);
}

TEST_F(ModeRepliesInThePlayer, ShopResultsShowTheirBoxesAndSendTheirFollowUps)
{
    // A match-shop result without a box still asks for the list.
    ma::PushShopMatch(5);
    ASSERT_TRUE(accept::RunPassesUntil([] { return !ra::Received(271).empty(); }));
    EXPECT_EQ(ra::Received(271).front(), kShopMatchList);
    EXPECT_EQ(ma::NoticeKeys().find("ui_cashshop"), std::string::npos) << ma::NoticeKeys();

    // A hold that costs nothing, with the lobby up: no box, the currency kept, the market reloaded.
    ma::ShowLobby(true);
    ma::SetCash(500);
    ma::PushTransferHold(500);
    ASSERT_TRUE(accept::RunPassesUntil([] { return !ra::Received(102).empty(); }));
    EXPECT_EQ(ra::Received(102).front(), kTransferMarket);
    EXPECT_EQ(ma::Cash(), 500);
    EXPECT_EQ(ma::NoticeKeys().find("ui_transfer"), std::string::npos) << ma::NoticeKeys();
    ma::ShowLobby(false);

    // A gold purchase shows its notice and plays the shop's sound once.
    ASSERT_TRUE(ma::PrepareShopSound()) << "the player has no sound manager";
    ma::PushBuyGold(0);
    ASSERT_TRUE(accept::RunPassesUntil([] {
        return ra::NoticeShows("ui_cashshop_gold_buy", "ui_cashshop_chrono_complete");
    })) << "the gold purchase's notice never showed";
    ASSERT_TRUE(accept::RunPasses(10));
    EXPECT_EQ(ma::Played("snd_cashshop_st"), 1);
}

TEST_F(ModeRepliesInThePlayer, AnInventoryExtensionPlaysTheShopSoundOnce)
{
    ASSERT_TRUE(ma::PrepareShopSound()) << "the player has no sound manager";
    ma::PushExtendInven(63);
    ASSERT_TRUE(accept::RunPassesUntil([] { return ma::Played("snd_cashshop_st") > 0; }))
        << "the shop's sound never played";
    ASSERT_TRUE(accept::RunPasses(10));
    EXPECT_EQ(ma::Played("snd_cashshop_st"), 1);
}

TEST_F(ModeRepliesInThePlayer, AnArenaResultTheServerSettlesAsLostIsSentWithResultTwo)
{
    ma::StoreUnsentArenaReport();
    const size_t before = ra::ReceivedRequests().size();
    ma::PushArenaDummyLoad(0, 5);
    ASSERT_TRUE(accept::RunPassesUntil([] { return !ra::Received(246).empty(); }))
        << "the stored arena result was not sent";
    // The server's next request is the stored result.
    const std::vector<uint16_t> requests = ra::ReceivedRequests();
    ASSERT_GT(requests.size(), before);
    EXPECT_EQ(requests[before], 246);
    const std::vector<uint8_t> sent = ra::Received(246).front();
    // 246, 19 bytes; target 31, score 1000, first score 250, and the result now 2.
    const std::vector<uint8_t> expected = {0xF6, 0x00, 0x13, 0x00, 0x00, 0x00, 31,   0,    0, 0,
                                           0xE8, 0x03, 0x00, 0x00, 0xFA, 0x00, 0x00, 0x00, 2};
    EXPECT_EQ(sent, expected);
}

TEST_F(ModeRepliesInThePlayer, ALeagueEndComesBackWithALaterRewardOnlyMessage)
{
    ma::PushLeagueComplete(3, 120);
    ASSERT_TRUE(accept::RunPassesUntil([] { return ma::ReadLeagueEnd().pending; }));
    EXPECT_FALSE(ma::ReadLeagueEnd().rewardOnly);

    // After a restart: a new league state over the preferences read back from their file.
    ASSERT_TRUE(ma::ForgetLeagueState()) << "the player's preferences have no file";
    ma::PushLeagueRewardInfo();
    ASSERT_TRUE(accept::RunPassesUntil([] { return ma::ReadLeagueEnd().pending; }));
    const ma::LeagueEnd e = ma::ReadLeagueEnd();
    EXPECT_EQ(e.finalLeague, 3);
    EXPECT_EQ(e.earnScore, 120);
    EXPECT_TRUE(e.rewardOnly);
}

// The requests the server read since `before` (pings left out).
std::vector<uint16_t> RequestsSince(size_t before)
{
    const std::vector<uint16_t> all = ra::ReceivedRequests();
    return std::vector<uint16_t>(all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())), all.end());
}

TEST_F(ModeRepliesInThePlayer, TheLeagueInformationFillsTheBracketThroughTheScreenAndTheHandler)
{
    const size_t before = ra::ReceivedRequests().size();
    const size_t asked = ra::Received(209).size();
    const int applied = sa::ReceiverApplied();
    sa::SendLeagueInfo();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return ra::Received(209).size() > asked; }))
        << "the league information was not asked for";
    ASSERT_TRUE(accept::RunPasses(5));
    EXPECT_EQ(RequestsSince(before), std::vector<uint16_t>{209}) << "exactly one request behind its ping";
    EXPECT_EQ(ra::Received(209).back(), (std::vector<uint8_t>{0xD1, 0x00, 0x06, 0x00, 0x00, 0x00}));

    sa::PushGalaxyInfo(1777);
    ASSERT_TRUE(accept::RunPassesUntil([&] { return sa::ReceiverApplied() > applied; }))
        << "the registered receiver did not get the answer";
    ASSERT_TRUE(accept::RunPasses(3));
    const sa::League l = sa::ReadLeague();
    EXPECT_EQ(l.list8, (std::vector<int32_t>{0, 3, 4, 6, 9, 11, 12, 15}));
    EXPECT_EQ(l.targetSlot, 4);
    EXPECT_EQ(l.managerScore, 1777);
    EXPECT_EQ(l.assetScore, 1777) << "the player assets' score follows the league's";
}

TEST_F(ModeRepliesInThePlayer, TheArenaInformationListsItsOpponentsAndTheTargetItsTeam)
{
    const size_t before = ra::ReceivedRequests().size();
    const size_t asked = ra::Received(240).size();
    sa::SendArenaInfo();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return ra::Received(240).size() > asked; }))
        << "the arena information was not asked for";
    ASSERT_TRUE(accept::RunPasses(5));
    EXPECT_EQ(RequestsSince(before), std::vector<uint16_t>{240});
    EXPECT_EQ(ra::Received(240).back(), (std::vector<uint8_t>{0xF0, 0x00, 0x06, 0x00, 0x00, 0x00}));

    int applied = sa::ReceiverApplied();
    sa::PushArenaInfo(3, 3, false);
    ASSERT_TRUE(accept::RunPassesUntil([&] { return sa::ReceiverApplied() > applied; }));
    ASSERT_TRUE(accept::RunPasses(3));
    EXPECT_EQ(sa::ReadArena().players, (std::vector<int32_t>{31, 32, 33}));

    LogCapture log;
    applied = sa::ReceiverApplied();
    sa::PushArenaInfo(3, 2, true); // the third record cut in half
    ASSERT_TRUE(accept::RunPassesUntil([&] { return sa::ReceiverApplied() > applied; }));
    ASSERT_TRUE(accept::RunPasses(3));
    EXPECT_EQ(sa::ReadArena().players, (std::vector<int32_t>{31, 32}));
    EXPECT_TRUE(LogCapture::Contains("SC_ArenaInfo: 2 of 3 attached records")) << LogCapture::All();

    sa::PushArenaTargetInfo();
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::ReadArena().filled == 11; }));
    const sa::Arena a = sa::ReadArena();
    EXPECT_EQ(a.rivalCards, 10) << "the ten sent cards are the rival's";
    EXPECT_TRUE(a.placeholderAt2) << "the empty forward place holds the line's placeholder";
}

TEST_F(ModeRepliesInThePlayer, TheColosseumRankingAndItsPreferencesHoldUntilTheNextLogin)
{
    sa::PushColosseum(0);
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::ReadColosseum().isSetInfo; }))
        << "the colosseum information was not applied";
    const sa::Colosseum c = sa::ReadColosseum();
    EXPECT_EQ(c.friends, (std::vector<int32_t>{72, 73, 71})) << "by match, then score";
    EXPECT_EQ(c.rank, 0);
    int32_t rank = -1;
    std::string end;
    ASSERT_TRUE(sa::ReadSavedColosseum(rank, end)) << "the player's preferences have no file";
    EXPECT_EQ(rank, 0) << "a rank of 0 is kept too";
    EXPECT_EQ(end, sa::EndSeasonText());
    ASSERT_EQ(end.size(), 19u) << end;
    EXPECT_EQ(end[4], '-');
    EXPECT_EQ(end[10], ' ');
    EXPECT_EQ(end[13], ':');

    // A rank page does not reset it; the next login answer does.
    ASSERT_TRUE(accept::RunPasses(5));
    EXPECT_TRUE(sa::ReadColosseum().isSetInfo);
    sa::PushLoginAnswer();
    ASSERT_TRUE(accept::RunPassesUntil([] { return !sa::ReadColosseum().isSetInfo; }))
        << "the login answer did not reset the colosseum";
}
} // namespace
