// A whole match in the running player on the game's build (make-play-data --game): two sides made
// in code, the build's "Battle" scene asked for through the loading scene, and both sides on the
// computer player from the kick-off. The match opens by itself, plays its turns and ends in the end
// state within a bound of passes (a stall fails, it never hangs); the end stores the result report
// before sending it, and with no server to answer the end state waits and the report stays stored.
// Along the match the score box shows each side's goals as the tallies change and the clock runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/MatchScoreBoard.h"
#include "game/match/BattleAutoAIManager.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/CBattleGameContent.h"
#include "game/match/CommandPanelManager.h"
#include "game/match/User.h"
#include "game/player/InvenCard.h"
#include "game/player/MatchManager.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/Component.h" // TypeOf
#include "game/tables/MatchesRows.gen.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/BattleSides.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/CardTestWorld.h"
#include "zunda/UILabel.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
using namespace game;
using Line = eBATTLEPLAY_POSITION;
using State = eSTATE_BATTLESCENE;

// Ten virtual minutes of passes: a match of 45 game minutes ends well within them.
constexpr int kPassLimit = 60 * 60 * 10;

std::string Text(zunda::UILabel* label)
{
    return label != nullptr && label->get_text() != nullptr ? label->get_text()->ToUTF8() : "(none)";
}

// The score box's goals as drawn, "player-rival", and the tallies they show.
std::string BoardScore(MatchScoreBoard* board)
{
    return board == nullptr ? "(no box)" : Text(board->LabelUserScore.Get()) + "-" + Text(board->LabelRivalScore.Get());
}
std::string Tallies(BattlePlayManager* play)
{
    return std::to_string(play->GetGameContent(ePLAYER::PLAYER_USER)->get_Score()) + "-" +
           std::to_string(play->GetGameContent(ePLAYER::PLAYER_RIVAL)->get_Score());
}

class FullMatchInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Launched = battleaccept::LaunchOnTheGameBuild();
        if (s_Launched)
            s_World = new card_test::CardTestWorld();
    }
    static void TearDownTestSuite()
    {
        delete s_World;
        s_World = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the player did not start"; }

    // A side of class T: 11 cards of level 10 in formation `type`, its keeper flagged.
    template <class T> static T* Side(FormationType type)
    {
        return battleaccept::MakeSide<T>(*s_World, 4001, s_NextCharacter, type);
    }

    static inline bool s_Launched = false;
    static inline card_test::CardTestWorld* s_World = nullptr;
    static inline int32_t s_NextCharacter = 0;
};

TEST_F(FullMatchInThePlayer, AnAutomaticMatchPlaysFromItsOpeningToItsEndAndKeepsItsUnansweredReport)
{
    MatchManager::InitSendFailCompleteMsg();
    ASSERT_TRUE(MatchManager::StoredFailMatchText().empty());
    BattleInfo* info = BattleInfo::get_Instance();
    info->set_UserPlayer(Side<Player>(FormationType::f433));
    info->set_RivalPlayer(Side<Enemy>(FormationType::f343));
    Match* match = Match::New();
    match->set_match_score(1000);
    info->set_BattleMatch(match);
    ASSERT_TRUE(battleaccept::LoadBattleScene([] { s_World->Install(); })) << "the battle scene never came";
    BattleSceneManager* scene = BattleSceneManager::get_Instance();
    ASSERT_NE(scene, nullptr);

    // The states in the order the match went through them; each score the tallies reached and
    // the box's goals a pass later, and the clock's texts.
    std::vector<State> states = {scene->m_CurrentBattleState};
    auto* board =
        static_cast<MatchScoreBoard*>(KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<MatchScoreBoard>()));
    ASSERT_NE(board, nullptr) << "the scene has no score box";
    BattlePlayManager* play = BattlePlayManager::get_Instance();
    ASSERT_NE(play, nullptr);
    std::vector<std::string> scores, shown, clock;
    int passes = 0;
    for (; passes < kPassLimit && scene->m_CurrentBattleState != State::STATE_STAGEEND; ++passes)
    {
        // Automatic play, as the scene's auto button asks for it, from before the kick-off on.
        if (BattleAutoAIManager* autoPlay = BattleAutoAIManager::get_Instance())
            autoPlay->m_ReserveAuto = true;
        const std::string before = Tallies(play);
        ASSERT_TRUE(accept::RunPasses(1));
        if (scene->m_CurrentBattleState != states.back())
            states.push_back(scene->m_CurrentBattleState);
        if (scores.empty() || Tallies(play) != before)
        {
            scores.push_back(Tallies(play));
            ASSERT_TRUE(accept::RunPasses(1));
            shown.push_back(BoardScore(board));
        }
        const std::string time = Text(CommandPanelManager::get_Instance()->LabelTime.Get());
        if (clock.empty() || clock.back() != time)
            clock.push_back(time);
    }
    std::string seen;
    for (State s : states)
        seen += std::to_string(static_cast<int>(s)) + " ";
    ASSERT_EQ(scene->m_CurrentBattleState, State::STATE_STAGEEND) << "stalled after " << passes << ": " << seen;

    // The opening handed on to the kick-off and the first turn; the match ended by a goal or the
    // clock.
    ASSERT_GE(states.size(), 5u) << seen;
    EXPECT_EQ(states[0], State::STATE_INITBACKGROUND) << seen;
    EXPECT_NE(std::find(states.begin(), states.end(), State::STATE_INTRO), states.end()) << seen;
    EXPECT_NE(std::find(states.begin(), states.end(), State::STATE_START), states.end()) << seen;
    EXPECT_NE(std::find(states.begin(), states.end(), State::STATE_FIGHT), states.end()) << seen;
    const State beforeEnd = states[states.size() - 2];
    EXPECT_TRUE(beforeEnd == State::STATE_GOALEND || beforeEnd == State::STATE_TIMEOVER ||
                beforeEnd == State::STATE_GOAL)
        << seen;
    // The box showed every score the match went through, the final one too, and the clock ran
    // through the game minutes; each side has a name (here the texts' keys: no text table is loaded).
    EXPECT_EQ(shown, scores);
    EXPECT_EQ(BoardScore(board), Tallies(play));
    EXPECT_GE(clock.size(), 3u) << "the clock stood still";
    for (zunda::UILabel* name : {board->LabelUserName.Get(), board->LabelRivalName.Get()})
    {
        EXPECT_NE(Text(name), "");
        EXPECT_NE(Text(name), "(none)");
    }
    // The match row has no name, so no club: the other side goes by its caption.
    EXPECT_EQ(Text(board->LabelRivalName.Get()), "ui_battle_side_rival");

    // The end state starts on the next pass: the report is stored before it goes out, as upper-case
    // hexadecimal of a whole message.
    ASSERT_TRUE(accept::RunPasses(2));
    const std::string stored = MatchManager::StoredFailMatchText();
    ASSERT_FALSE(stored.empty()) << "no report stored";
    EXPECT_EQ(stored.size() % 2, 0u);
    EXPECT_EQ(stored.find_first_not_of("0123456789ABCDEF"), std::string::npos) << stored;
    // No server answers here: the end state waits and the report stays.
    for (int i = 0; i < 120; ++i)
        ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ(scene->m_CurrentBattleState, State::STATE_STAGEEND);
    EXPECT_EQ(MatchManager::StoredFailMatchText(), stored);
    MatchManager::InitSendFailCompleteMsg();
}
} // namespace
