// The score box's name of the other side: the club a story match's row names, the opponent
// player a league or arena match is played against, and the side's caption where neither is
// known.
#include <gtest/gtest.h>

#include <string>

#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/MatchScoreBoard.h"
#include "game/core/Chapter.h"
#include "game/data/RowLoader.h"
#include "game/messages/Records.gen.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/tables/TextsRows.gen.h"
#include "tests/game/match/BattleCardFixture.h"

namespace
{
using namespace game;
using battlecard_test::BattleCardTest;

constexpr int32_t kOwnSid = 5000;

class ScoreBoardName : public BattleCardTest
{
protected:
    void SetUp() override
    {
        BattleCardTest::SetUp();
        PVPLeagueManager::ResetForTests();
        TableHolders::SetTexts(KeyRows<Text>(ReadXmlRows(Text::kRowClass, R"(<Texts>
            <Text Text_ID="tx_match_20101" Text_Content="Harbour Lions" Text_Content_en="Harbour Lions"/>
            <Text Text_ID="ui_battle_side_rival" Text_Content="Rival" Text_Content_en="Rival"/></Texts>)")));
        PlayerState::Instance().assets.AssetInfo().UserHandle = kOwnSid;
        // The league's round of 16 with the player in slot 6, whose partner is slot 7.
        PVPLeagueManager& league = PVPLeagueManager::Instance();
        league.NowStage = 16;
        for (int32_t i = 0; i < PVPLeagueManager::kSlots; ++i)
        {
            GalaxySlot& slot = league.SlotList[static_cast<size_t>(i)];
            slot.sid = i == 6 ? kOwnSid : 100 + i;
            slot.slot_index = static_cast<uint8_t>(i);
            slot.nickname.SetBytes("league player " + std::to_string(i));
        }
        // Two offered arena opponents.
        PVPArenaManager& arena = PVPArenaManager::Instance();
        for (const auto& [sid, name] : {std::pair<int32_t, const char*>{71, "Ann"}, {72, "Bo"}})
        {
            BasicArenaPlayer player{};
            player.target_sid = sid;
            player.nickname.SetBytes(name);
            arena.ArenaPlayerList.push_back(player);
        }
    }
    void TearDown() override
    {
        PVPLeagueManager::ResetForTests();
        PlayerState::ResetForTests();
        TableHolders::Reset();
        BattleCardTest::TearDown();
    }
};

TEST_F(ScoreBoardName, TheOtherSideIsTheRowsClubOrTheOpponentPlayer)
{
    Match* named = Match::New();
    named->set_match_na_id(brask::String::New("tx_match_20101"));
    Match* untold = Match::New();
    untold->set_match_na_id(brask::String::New("tx_match_20102"));
    struct Case
    {
        const char* name;
        eCONTENT content;
        eCHAPTER chapter;
        Match* match;
        int32_t arenaTarget;
        const char* shown;
    };
    const Case cases[] = {
        {"a story match's club", eCONTENT::NORMAL, eCHAPTER::NORMAL, named, 0, "Harbour Lions"},
        {"a row whose name has no text", eCONTENT::NORMAL, eCHAPTER::NORMAL, untold, 0, "Rival"},
        {"no row", eCONTENT::SPECIAL, eCHAPTER::SPECIAL, nullptr, 0, "Rival"},
        // Player-versus-player matches have no row; a stale one is not the opponent either.
        {"the league's partner slot", eCONTENT::PVP, eCHAPTER::LEAGUE, named, 0, "league player 7"},
        {"the arena's tried opponent", eCONTENT::PVP, eCHAPTER::ARENA, nullptr, 72, "Bo"},
        {"an arena target not offered", eCONTENT::PVP, eCHAPTER::ARENA, named, 73, "Rival"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PVPArenaManager::Instance().ArenaMatchTargetSID = c.arenaTarget;
        BattleInfo::get_Instance()->SetMatchData(c.content, c.chapter, nullptr, c.match, eWEATHER::NONE, nullptr);
        EXPECT_EQ(MatchScoreBoard::RivalName(), c.shown);
    }

    // The league past its first round: the partner of the player's place in the round's list.
    PVPLeagueManager& league = PVPLeagueManager::Instance();
    league.NowStage = 8;
    league.List8 = {0, 3, 4, 6, 9, 11, 12, 15};
    BattleInfo::get_Instance()->SetMatchData(eCONTENT::PVP, eCHAPTER::LEAGUE, nullptr, nullptr, eWEATHER::NONE,
                                             nullptr);
    EXPECT_EQ(MatchScoreBoard::RivalName(), "league player 4");
}
} // namespace
