// The match's battle states on the "Battle" tree made in a running world with the action
// sequences' sounds and flip-books: the opening (the match
// built from BattleInfo, the kick-off card and its handshake), the fight's choice of the next card
// (time over first, a defender that can only wait), the long pass's landing, the shot state and
// its save, a goal's end, and the end of the match (result, MVP, the stored and sent report and
// its reply), over two sides of cards made in code and the virtual clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/battle-ui/BattlePresentSituationPopup.h"
#include "game/battle-ui/BattleSWFState_Shoot.h"
#include "game/core/Chapter.h"
#include "game/dbmanager/DBManager.h"
#include "game/match/CBattleGameContent.h"
#include "game/match/CommandPanelManager.h"
#include "game/match/states/BattleState_Fight.h"
#include "game/match/states/BattleState_InitBackGround.h"
#include "game/match/states/BattleState_Intro.h"
#include "game/match/states/BattleState_StageEnd.h"
#include "game/messages/Messages.gen.h"
#include "game/network/NetworkManager.h"
#include "game/player/CashPriceManager.h"
#include "game/player/CharChainManager.h"
#include "game/player/FriendInfo.h"
#include "game/player/MatchManager.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/tables/MatchesRows.gen.h"
#include "tests/game/battle-ui/ActionWorld.h"
#include "tests/game/support/TutorialRecorder.h"

namespace matchscene_test
{
namespace
{
// The bytes of a stored report's hexadecimal text.
std::vector<uint8_t> BytesOf(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    // Two digits make one byte, so "0A1B" gives 10 and 27. The bound i + 1 leaves out a single
    // digit left at the end, and an empty text gives no bytes.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}
// Reads four bytes, lowest first: 75 27 00 00 in hexadecimal gives 0x2775, which is 10101. Each
// byte is widened before the shift, because a uint8_t would be promoted to a signed int and a high
// top byte would not fit. The index is not checked, so callers assert the size first.
uint32_t U32At(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
} // namespace

// Adds a current match to the running world: a Match with a known id, set in BattleInfo as a
// normal match of the free chapter. Tests for other modes change BattleInfo before they enter a
// state.
class MatchStates : public actionworld::ActionWorld
{
protected:
    void SetUp() override
    {
        ::PlayerPrefs::DeleteAll();
        // The base set-up comes first, since members used further down, such as engine, belong to
        // ActionWorld.
        ActionWorld::SetUp();
        ResetRecorders();
        match = Match::New();
        match->set_match_id(kMatchId);
        BattleInfo* info = BattleInfo::get_Instance();
        info->set_BattleMatch(match);
        info->m_eContentType = eCONTENT::NORMAL;
        info->m_eChapterType = eCHAPTER::FREE;
        info->set_SelectedTeamIdx(1);
        engine->BattleEndTime = BattlePlayManager::c_nNormalEndTime;
    }
    void TearDown() override
    {
        // Reports and scores are kept in PlayerPrefs and the managers are shared objects, so both
        // are cleared after the test as well as before it. The base world is taken down last.
        ResetRecorders();
        NetworkManager::ResetForTests();
        ::PlayerPrefs::DeleteAll();
        ActionWorld::TearDown();
    }
    // These objects outlive a single test. A tutorial flag, a win streak or a running chain left
    // in one of them would change what the next match does on entering a state.
    static void ResetRecorders()
    {
        CharChainManager::ResetForTests();
        TutorialRecorder::ResetForTests();
        ColosseumManager::ResetForTests();
        PVPLeagueManager::ResetForTests();
        PVPArenaManager::ResetForTests();
        CashPriceManager::ResetForTests();
    }
    // Entering a state can already send messages, as the opening and the end of the match do, so
    // pending network calls are cancelled at once and not only after the next frame.
    void Enter(eSTATE_BATTLESCENE state)
    {
        scene->ChangeBattleState(state);
        Offline();
    }
    // What the match sends finds no connection here: the network manager's reconnection is not
    // tried.
    static void Offline()
    {
        // The network manager may be absent, in which case there is nothing to cancel.
        if (NetworkManager* network = NetworkManager::get_Instance())
            network->CancelInvoke();
    }
    // One frame with the presentation's fixed-step parts.
    void Step()
    {
        // A frame can send something as well, so the cancellation follows every tick.
        Tick();
        Offline();
    }
    // Counts each step as 1/64 s, a fraction that binary floating point holds exactly, so the sum
    // does not drift. A length between two steps is rounded up: 0.35 s is 22.4 steps and plays 23,
    // about 0.36 s.
    void Play(double seconds)
    {
        for (double t = 0.0; t < seconds; t += 1.0 / 64)
            Step();
    }
    // Looks the state up as a component of the scene. The tests assert that the result is not null
    // before they use it.
    template <class T> T* Current() { return scene->GetComponent<T>(); }
    // Frames until the state is current (at most `seconds`); whether it came.
    bool RunUntil(eSTATE_BATTLESCENE state, double seconds)
    {
        for (double t = 0.0; t < seconds; t += 1.0 / 64)
        {
            // The check comes before the step, so a state that is already current costs no frame.
            // The last line of the function catches a state reached by the final step.
            if (scene->m_CurrentBattleState == state)
                return true;
            Step();
        }
        return scene->m_CurrentBattleState == state;
    }
    // Only `card` of both sides has a full gauge; the order is rebuilt.
    void OnlyReady(Card* card)
    {
        // The two sides have different static types, so both are cast to User* to form one list.
        // Every gauge is emptied before the one is filled, so the card may belong to either side.
        for (User* side : {static_cast<User*>(user), static_cast<User*>(rival)})
            for (Card* c : *side->m_CardList)
                c->set_ATB(0);
        card->set_ATB(Card::c_nMaxATB);
        panel->SetActionOrderList();
    }

    static constexpr int32_t kMatchId = 10101;
    // Game minutes are derived from ticks: with 5 ticks to a minute, minute 11 starts at tick 55.
    static constexpr int32_t kTicksPerMinute = 5;
    Match* match = nullptr;
};

// ---- The opening

TEST_F(MatchStates, TheFirstStateBuildsTheMatchAndGivesTheBallToTheKickingSidesThirdForward)
{
    // The tutorial values are set before the state is entered, because entering builds the match
    // and uses them up.
    TutorialRecorder::Instance().SetProgressTutorial(true);
    TutorialRecorder::Instance().set_UserPlayerVorns(2);
    LogCapture log;
    Enter(eSTATE_BATTLESCENE::STATE_INITBACKGROUND);
    ASSERT_NE(Current<BattleState_InitBackGround>(), nullptr);
    EXPECT_FALSE(LogCapture::Contains("Exception")) << LogCapture::All();
    EXPECT_TRUE(LogCapture::Contains("ReqSendMsg CS_LoadingComplete")) << "the server hears the match has loaded";

    // The test does not fix which side kicks off. It follows KickOffWin and checks the third
    // forward of whichever side was chosen.
    User* kicking = engine->KickOffWin ? static_cast<User*>(user) : static_cast<User*>(rival);
    BattleCard* holder = engine->get_BallOwnCard();
    ASSERT_NE(holder, nullptr) << "the kick-off card holds the ball";
    // Index 2 is the third forward, as positions within a line are counted from 0.
    EXPECT_EQ(holder->m_CardInfo.Get(), kicking->GetFormationCard(eBATTLEPLAY_POSITION::POS_FW, 2));
    EXPECT_EQ(holder, panel->GetKickOffCard(kicking));
    EXPECT_EQ(engine->BattleEndTime, 45) << "no manager adds game minutes";
    EXPECT_EQ(user->get_BattleVorns(), 200) << "the tutorial's start, in hundreds";
    EXPECT_EQ(TutorialRecorder::Instance().get_UserPlayerVorns(), 0) << "used once";
    EXPECT_EQ(rival->get_BattleVorns(), BattlePlayManager::c_nStartVorns) << "a tutorial value of 0 keeps 100";
    PopupPanelManager* popups = PopupPanelManager::get_Instance();
    EXPECT_EQ(popups->get_PresentSituationPopup()->arTeamInfoItemList->get_Count(), 4) << "the line-up's rows made";
    EXPECT_FALSE(popups->m_ParentGuide->get_gameObject()->get_activeSelf()) << "the guide button";
    EXPECT_FALSE(popups->m_CTeamInfo->get_gameObject()->get_activeSelf()) << "the team-information button";
    EXPECT_FALSE(popups->m_ChatBtnObject->get_activeSelf()) << "the chat button";
    EXPECT_TRUE(panel->get_StopATB()) << "no card acts during the opening";
}

// One order of the opening's two marks: the cut-in's pause and the end of the line-ups' entry. The
// autoPlay flag says whether the computer takes the kick-off.
struct KickOffCase
{
    const char* name;
    bool cutInFirst;
    bool autoPlay;
};
class MatchKickOff : public MatchStates, public ::testing::WithParamInterface<KickOffCase>
{
};

// The kick-off needs both marks, and they can arrive in either order. Each row plays 2.5 s in all
// and differs in when the pause is reported, so that neither order loses the card or shows it
// twice.
TEST_P(MatchKickOff, TheKickOffCardShowsOnceWhicheverMarkComesFirst)
{
    const KickOffCase& c = GetParam();
    Enter(eSTATE_BATTLESCENE::STATE_INITBACKGROUND);
    // The player's side kicks off.
    engine->KickOffWin = true;
    // The opening state has already chosen a kick-off side and card. They are replaced here, and
    // the ball goes to the new card, so that every row starts from the player's third forward.
    panel->CreateKickOffBattleCard();
    BattleCard* kicker = panel->SetKickOffCard(user->GetFormationCard(eBATTLEPLAY_POSITION::POS_FW, 2), user);
    engine->SetBallOwner(kicker);
    BattleAutoAIManager::get_Instance()->m_ReserveAuto = c.autoPlay;
    CommandPanelManager* commands = CommandPanelManager::get_Instance();
    ASSERT_NE(commands, nullptr);
    // Cleared so that finding the kicker here later can only come from the intro's offer.
    commands->m_ActionCard = nullptr;
    LogCapture log;
    Enter(eSTATE_BATTLESCENE::STATE_INTRO);
    EXPECT_FALSE(commands->ParentTime->get_gameObject()->get_activeSelf()) << "no clock before the kick-off";
    BattleState_Intro* intro = Current<BattleState_Intro>();
    ASSERT_NE(intro, nullptr);
    // The pause is reported either before the first second of play or after it; the other mark
    // comes from the frames played.
    if (c.cutInFirst)
        intro->PauseFrameKickOff();
    Play(1.0);
    if (!c.cutInFirst)
        intro->PauseFrameKickOff();
    Play(1.5);
    EXPECT_TRUE(commands->ParentTime->get_gameObject()->get_activeSelf()) << "the clock shows";
    // The player is offered the kick-off pass; under automatic play the computer plays it 0.6 s
    // after the backdrop, and the panel is never offered.
    EXPECT_EQ(commands->m_ActionCard.Get() == kicker, !c.autoPlay);
    EXPECT_EQ(LogCapture::Count("KickOffPassBtnClick"), c.autoPlay ? 1 : 0)
        << "the computer plays the pass 0.6 s after the backdrop";
    // With automatic play the pass has been made by now, so another card must hold the ball.
    // Otherwise the kicker still waits for the player.
    EXPECT_EQ(engine->get_BallOwnCard() == kicker, !c.autoPlay) << "the kick-off pass hands the ball on";
    EXPECT_EQ(panel->GetPlayerAllCardsParent(user), nullptr) << "the line-ups have gone";
}

INSTANTIATE_TEST_SUITE_P(Marks, MatchKickOff,
                         ::testing::Values(KickOffCase{"CutInPauseBeforeTheLineUpsEntry", true, false},
                                           KickOffCase{"LineUpsEntryBeforeTheCutInPause", false, false},
                                           KickOffCase{"AutomaticPlayKicksOffByItself", false, true}),
                         [](const ::testing::TestParamInfo<KickOffCase>& info) {
                             // The case name becomes part of the test's name, where GoogleTest
                             // accepts only letters, digits and underscores; this is why the names
                             // are written as one word.
                             return std::string(info.param.name);
                         });

// The match's kind decides two of the opening's skills: a special match strengthens the rival's
// cards by the player's losses there, and only an arena match of the player-versus-player mode
// gives the player's ace its streak's buff.
struct KindCase
{
    const char* name;
    eCONTENT content;
    eCHAPTER chapter;
    bool revision, arenaBuff;
};
class MatchKind : public MatchStates, public ::testing::WithParamInterface<KindCase>
{
protected:
    // A passive row that always fires, of one effect.
    Skill* Passive(int32_t id)
    {
        Skill* row = world->AddSkill(id, 0.0f, 0.0f, 0.0f);
        row->set_Sk_Type(eSkType::passive);
        row->set_Sk_icon(brask::String::New("skill_icon_0"));
        // A success rate of 1 takes chance out of the test.
        row->set_Sk_Success_Per(1.0f);
        row->set_Sk_Target_Section(static_cast<int32_t>(eSKTARGET::SK_Tar_Me));
        // Only the row's first effect slot is filled, so each time the skill is applied to a card
        // one effect is expected.
        SkEffectInfo* slot = (*row->get_SkEffectInfoList())[0];
        slot->set_Sk_Effect(35);
        slot->set_Sk_Effect_Value(10.0f);
        return row;
    }
    // Counts effects, not cards. A skill applied twice to one card counts as two, so comparing
    // with the number of cards also reveals a double application.
    static int CardsWith(User* side, int32_t skill)
    {
        int n = 0;
        for (Card* card : *side->m_CardList)
            for (SKCardEffect* effect : *card->ListSKEffect)
                n += effect->SkillId == skill ? 1 : 0;
        return n;
    }
};

// The special match, the player's losses, the win streak and the bonus row are present in every
// case. Only the content and chapter types differ, so they alone decide which skill is given.
TEST_P(MatchKind, OnlyASpecialMatchGetsTheRevisionSkillAndOnlyAnArenaMatchTheArenaBuff)
{
    const KindCase& c = GetParam();
    constexpr int32_t kRevisionSkill = 9701, kArenaSkill = 9702;
    DBManager* db = DBManager::get_Instance();
    ASSERT_NE(db, nullptr);
    db->Init();
    world->Install();
    Passive(kRevisionSkill);
    Passive(kArenaSkill);
    // The added bonus row has chain 1 while the streak is 3, so the buff must be found without a
    // row for exactly three wins.
    ArenaBonus* bonus = ArenaBonus::New();
    bonus->set_AB_chain(1);
    bonus->set_AB_Bonus_Buff(kArenaSkill);
    db->m_ArenaBonuses->Add(bonus);
    PVPArenaManager::Instance().Victories = 3;
    // The player lost the special match four times: level 2 of its lose bonus.
    SMatch* special = SMatch::New();
    special->set_match_id(kMatchId);
    special->set_match_lose_bonus_skill(kRevisionSkill);
    special->set_match_lose_bonus_number(2);
    special->set_match_lose_bonus_accumulate(3);
    // The fixture does not reset PlayerState, so the test does so itself, here before the loss
    // record goes in and again at its end.
    PlayerState::ResetForTests();
    BasicSpecialMatch record{};
    // The record is stored under the match id and also carries it; both must equal the id of the
    // special match set above.
    record.match.MatchId = kMatchId;
    record.iLose_Cnt = 4;
    PlayerState::Instance().matches.SpecialMatches()[kMatchId] = record;
    BattleInfo* info = BattleInfo::get_Instance();
    info->set_BattleMatch(special);
    info->m_eContentType = c.content;
    info->m_eChapterType = c.chapter;
    // Both sides get an ace, so the later check that no rival card has the arena skill also covers
    // a rival ace.
    user->SetAceCard(0);
    rival->SetAceCard(0);
    // The rival's cards play for the rival, as BattleInfo's rival cards do.
    for (Card* card : *rival->m_CardList)
        card->m_TypeOwner = Enemy::StaticClass();
    // A match of the player-versus-player mode takes its point limit from the league's reward row.
    PvpRewardLink* reward = PvpRewardLink::New();
    reward->set_Pr_Base_Score(1000);
    db->m_PVPRewards->Add(reward);

    LogCapture log;
    Enter(eSTATE_BATTLESCENE::STATE_INITBACKGROUND);
    EXPECT_FALSE(LogCapture::Contains("Exception")) << LogCapture::All();
    // In a special match each rival card is expected to carry the skill once, which makes the
    // count equal to the size of the rival's list.
    EXPECT_EQ(CardsWith(rival, kRevisionSkill), c.revision ? rival->m_CardList->get_Count() : 0);
    EXPECT_EQ(CardsWith(user, kRevisionSkill), 0) << "the player's cards are never revised";
    EXPECT_EQ(CardsWith(user, kArenaSkill), c.arenaBuff ? 1 : 0) << "the ace alone";
    if (c.arenaBuff)
    {
        EXPECT_EQ(user->GetAceCard()->ListSKEffect->get_Item(0)->SkillId, kArenaSkill);
    }
    EXPECT_EQ(CardsWith(rival, kArenaSkill), 0);
    PlayerState::ResetForTests();
}

// The last two rows separate the two types: the player-versus-player content with the league
// chapter gives no buff, and neither does the arena chapter with normal content. Both must match.
INSTANTIATE_TEST_SUITE_P(Kinds, MatchKind,
                         ::testing::Values(KindCase{"ANormalMatch", eCONTENT::NORMAL, eCHAPTER::FREE, false, false},
                                           KindCase{"ASpecialMatch", eCONTENT::SPECIAL, eCHAPTER::FREE, true, false},
                                           KindCase{"AnArenaMatch", eCONTENT::PVP, eCHAPTER::ARENA, false, true},
                                           KindCase{"ALeagueMatch", eCONTENT::PVP, eCHAPTER::LEAGUE, false, false},
                                           KindCase{"AnArenaChapterOutsidePlayerVersusPlayer", eCONTENT::NORMAL,
                                                    eCHAPTER::ARENA, false, false}),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// ---- The fight

TEST_F(MatchStates, TimeOverComesBeforeAnyFurtherCard)
{
    Enter(eSTATE_BATTLESCENE::STATE_FIGHT);
    BattleState_Fight* fight = Current<BattleState_Fight>();
    ASSERT_NE(fight, nullptr);
    // The ball has an owner and a second card has a full gauge, so a card could act. Without that,
    // finding no chosen card below would prove nothing.
    engine->SetBallOwner(View(user, 0));
    OnlyReady(View(user, 1)->m_CardInfo.Get());
    panel->SetStartAllCardATB();
    engine->SetRoundTick(true);
    // Setting the end time to the current minute makes the match run out at the next check.
    engine->BattleEndTime = engine->get_Round();
    // Called directly instead of through a frame, so that exactly one decision is made before the
    // checks.
    fight->FixedUpdate();
    EXPECT_EQ(scene->m_CurrentBattleState, eSTATE_BATTLESCENE::STATE_TIMEOVER);
    EXPECT_EQ(fight->m_BattleActionCard.Get(), nullptr) << "no card was chosen";
    EXPECT_TRUE(panel->get_StopATB());
    EXPECT_FALSE(engine->m_bEnableRoundTick);
    // 1.9 s is played as 122 steps, about 1.91 s. The 0.2 s allowed next adds at most 13, so the
    // change must come by about 2.11 s.
    Play(1.9);
    EXPECT_EQ(scene->m_CurrentBattleState, eSTATE_BATTLESCENE::STATE_TIMEOVER);
    EXPECT_TRUE(RunUntil(eSTATE_BATTLESCENE::STATE_STAGEEND, 0.2)) << "2.0 s of the time-over display";
}

// A card whose turn has come but which can do nothing must still spend its turn. The gauges stop,
// the card shows its mark and pays half its gauge, and the search for the next card starts again
// afterwards.
TEST_F(MatchStates, ADefenderWithoutTargetWaitsWithTheGaugesStoppedForFourTenths)
{
    Enter(eSTATE_BATTLESCENE::STATE_FIGHT);
    BattleState_Fight* fight = Current<BattleState_Fight>();
    ASSERT_NE(fight, nullptr);
    // The player's left forward holds the ball; the rival's right defender cannot reach it.
    BattleCard* holder = View(user, 0);
    BattleCard* defender = nullptr;
    // The defender is searched for by its place instead of a fixed index. Inactive views and the
    // goalkeeper are passed over, and the first match is taken.
    for (int i = 0; i < CardPanelManager::c_nMaxCount && defender == nullptr; ++i)
        if (BattleCard* view = View(rival, i);
            view->get_gameObject()->get_activeSelf() && view->m_eDetailPos == eDETAILPOS::RIGHT && !view->IsGK())
            defender = view;
    ASSERT_NE(defender, nullptr);
    // Holder and defender have to stand on opposite sides, because that is what leaves the
    // defender without a target.
    ASSERT_EQ(holder->m_eDetailPos, eDETAILPOS::LEFT);
    engine->SetBallOwner(holder);
    OnlyReady(defender->m_CardInfo.Get());
    panel->SetStartAllCardATB();
    // One direct call chooses the defender and starts its wait; the frames played below only let
    // the wait run out.
    fight->FixedUpdate();
    EXPECT_EQ(fight->m_BattleActionCard.Get(), defender);
    EXPECT_FALSE(fight->FindActionOrder);
    EXPECT_TRUE(defender->m_ParentInvalidDEF->get_gameObject()->get_activeSelf()) << "its defence-impossible mark";
    EXPECT_EQ(defender->m_CardInfo->get_ATB(), Card::c_nMaxATB / 2) << "a wait halves the gauge";
    EXPECT_EQ(engine->get_BallOwnCard(), holder);
    // 0.35 s is played as 23 steps, about 0.36 s, still inside the wait. The 0.1 s below adds 7,
    // which makes about 0.47 s and lies past it.
    Play(0.35);
    EXPECT_TRUE(panel->get_StopATB());
    EXPECT_FALSE(fight->FindActionOrder);
    Play(0.1);
    EXPECT_FALSE(panel->get_StopATB()) << "the gauges run again after 0.4 s";
    EXPECT_TRUE(engine->m_bEnableRoundTick);
    EXPECT_TRUE(fight->FindActionOrder);
}

// ---- A new turn

// The rival's line-push card begins a turn on `rivalLine` facing the player's side on `userLine`,
// every card of which is down; the turn's 1.5 s pass.
struct TurnCase
{
    const char* name;
    eBATTLEPLAY_POSITION userLine, rivalLine;
    bool shoots;                  // the card shoots at once
    // For the shooting row this is still the turn's own state, because the shot has only been
    // pressed at the time of the check.
    eSTATE_BATTLESCENE nextState; // what follows
};
class MatchTurn : public MatchStates, public ::testing::WithParamInterface<TurnCase>
{
};

TEST_P(MatchTurn, ALinePushCardWithoutTargetShootsOnTheForwardLineAndPushesOnElsewhere)
{
    const TurnCase& c = GetParam();
    // Both sides are put in the given formations and lines, and the returned pair is used from
    // here on for the player's side and the rival's.
    auto [u, r] = BothInPlace(FormationType::f433, c.userLine, FormationType::f343, c.rivalLine);
    panel->CreateLinePushObject();
    BattleCard* pusher = View(r, 1);
    panel->SetLinePushCard(pusher);
    engine->SetBallOwner(pusher);
    // With every opposing card down, the pusher finds no target. Both the hit points and the
    // status are set, so that each of them says the card is out.
    for (Card* card : *u->m_CardList)
    {
        card->set_HP(0.0f);
        card->SetStatus(CARDSTATUS::DIE);
    }
    panel->SetStopAllCardATB();
    LogCapture log;
    Enter(eSTATE_BATTLESCENE::STATE_TURNSTART);
    // 1.4 s is played as 90 steps, about 1.41 s, just short of the turn's 1.5 s. The 0.2 s that
    // follows brings the total to about 1.61 s.
    Play(1.4);
    EXPECT_TRUE(Pressed().empty()) << "nothing before the turn's 1.5 s";
    EXPECT_EQ(scene->m_CurrentBattleState, eSTATE_BATTLESCENE::STATE_TURNSTART);
    Play(0.2);
    EXPECT_EQ(Pressed(), c.shoots ? std::vector<std::string>{"ShootBtnClick"} : std::vector<std::string>{});
    EXPECT_NE(CommandPanelManager::get_Instance()->m_ActionCard.Get(), pusher) << "no command is offered";
    EXPECT_EQ(scene->m_CurrentBattleState, c.nextState);
    if (c.nextState == eSTATE_BATTLESCENE::STATE_LINEMOVE)
    {
        // The rival's card pushes on without a duel, so its side has to be recorded as the winner
        // of the line.
        EXPECT_EQ(engine->get_LineWinner(), static_cast<User*>(r));
    }
}

// The player's side stands in midfield in both rows; only the pusher's own line changes, and with
// it the choice between a shot and a line move.
INSTANTIATE_TEST_SUITE_P(
    Lines, MatchTurn,
    ::testing::Values(TurnCase{"OnTheForwardLineItShoots", eBATTLEPLAY_POSITION::POS_MF, eBATTLEPLAY_POSITION::POS_FW,
                               true, eSTATE_BATTLESCENE::STATE_TURNSTART},
                      TurnCase{"InMidfieldThePlayMovesOn", eBATTLEPLAY_POSITION::POS_MF, eBATTLEPLAY_POSITION::POS_MF,
                               false, eSTATE_BATTLESCENE::STATE_LINEMOVE}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

// ---- Long pass, shot and goal

TEST_F(MatchStates, TheLongPassReceiverGainsThePassGaugeAndBonusAndTakesTheBall)
{
    BattleCard* passer = View(user, 0);
    BattleCard* receiver = View(user, 2);
    engine->SetBallOwner(passer);
    // A long pass names its two cards through the engine, so both must be set before the landing
    // state is entered.
    engine->LongPassCard = passer->m_CardInfo;
    engine->LongPassReceiveCard = receiver->m_CardInfo;
    Card* card = receiver->m_CardInfo.Get();
    // A rate of 0.5 makes the bonus larger than the passer's plain PASS; without it the check for
    // a greater value could not hold.
    Effect(card, eSKEFFECT::SK_Eff_IncATKByRatePASS, 0.5f);
    // A known start for the gauge: the pass is expected to add 300, which gives 400 after the
    // landing.
    card->set_ATB(100);
    panel->SetStopAllCardATB();
    Enter(eSTATE_BATTLESCENE::STATE_LONGPASSMOVEEND);
    // The receiver and its pass mark are set on entering the state, while the ball is still on its
    // way.
    EXPECT_EQ(engine->get_PassReceiveCard(), receiver);
    EXPECT_TRUE(card->IncATKBySkillPass);
    ASSERT_TRUE(RunUntil(eSTATE_BATTLESCENE::STATE_FIGHT, 2.0)) << "the ball lands at the receiver";

    Card* from = passer->m_CardInfo.Get();
    const float pass = static_cast<float>(from->get_PASS());
    // Each product is cut to a whole number before the sum, as the expected value must be exact. A
    // PASS of 81 at a rate of 0.5 adds 40, and adding the fractions first could give a result one
    // higher.
    const int32_t bonus =
        from->get_PASS() + static_cast<int32_t>(pass * card->get_IncATKByRateATKByPass()) +
        static_cast<int32_t>(static_cast<float>(from->get_TEC()) * card->get_IncATKByRateTECByPass()) +
        static_cast<int32_t>(pass * card->get_RateByPassEffect());
    EXPECT_EQ(card->IncATKByPass, bonus);
    EXPECT_GT(card->IncATKByPass, from->get_PASS()) << "the receiver's rate adds";
    EXPECT_EQ(card->get_ATB(), 100 + 300);
    EXPECT_EQ(engine->get_BallOwnCard(), receiver);
    // All three references are cleared at the landing, so that no later step takes this pass for
    // one still in flight.
    EXPECT_EQ(engine->get_PassReceiveCard(), nullptr);
    EXPECT_EQ(engine->LongPassCard.Get(), nullptr);
    EXPECT_EQ(engine->LongPassReceiveCard.Get(), nullptr);
    EXPECT_TRUE(panel->get_StopATB()) << "the fight waits for the zoom-out and its restart";
    // Reaching the fight does not restart the gauges at once; the second played here covers that
    // delay.
    Play(1.0);
    EXPECT_FALSE(panel->get_StopATB());
}

// The shot begins only after a delay, and its cut-in then leads back to the fight without further
// help. The test checks both sides of the delay and then who holds the ball.
TEST_F(MatchStates, AShotStatePlaysTheShotAfterOneSecondAndASaveReturnsToTheFight)
{
    // The player's forward attacked the rival's defence line and the goal lies open, without success.
    BattleCard* shooter = View(user, 1);
    BattleCard* keeper = nullptr;
    // Takes the first active goalkeeper of the rival and passes over views that are not in use.
    for (int i = 0; i < CardPanelManager::c_nMaxCount && keeper == nullptr; ++i)
        if (BattleCard* view = View(rival, i); view->get_gameObject()->get_activeSelf() && view->IsGK())
            keeper = view;
    ASSERT_NE(keeper, nullptr);
    Situation(shooter, {keeper});
    panel->m_BattleActionCard = shooter;
    engine->set_AttackCard(shooter);
    // With neither attack nor defence marked as a success, the shot is expected to end in a save.
    engine->AttackSuccess = false;
    engine->DefenseSuccess = false;
    panel->SetStopAllCardATB();
    LogCapture log;
    Enter(eSTATE_BATTLESCENE::STATE_SHOOT);
    SWFPanelManager* cutIns = SWFPanelManager::get_Instance();
    // 0.95 s is played as 61 steps, about 0.95 s. The next 0.1 s adds 7 and reaches about 1.06 s,
    // so the start of the cut-in is bracketed around one second.
    Play(0.95);
    EXPECT_NE(cutIns->m_CurrentBattleSWFState, eBATTLESWFSTATE::SWF_SHOOT);
    Play(0.1);
    EXPECT_EQ(cutIns->m_CurrentBattleSWFState, eBATTLESWFSTATE::SWF_SHOOT) << "1.0 s after the state's start";
    EXPECT_EQ(scene->m_CurrentBattleState, eSTATE_BATTLESCENE::STATE_SHOOT);
    // The limit leaves room for the whole cut-in. If the fight does not come, the message gives
    // the state, the cut-in and the log to show where play stopped.
    ASSERT_TRUE(RunUntil(eSTATE_BATTLESCENE::STATE_FIGHT, 6.0))
        << "the save hands the match back to the fight; state " << static_cast<int>(scene->m_CurrentBattleState)
        << " cut-in " << static_cast<int>(cutIns->m_CurrentBattleSWFState) << "\n"
        << LogCapture::All();
    EXPECT_FALSE(panel->get_StopATB()) << "with the gauges running";
    EXPECT_NE(engine->get_BallOwnCard(), nullptr);
    EXPECT_EQ(engine->get_BallOwnCard()->m_Owner.Get(), rival) << "the defending side has the ball";
}

// A goal ends the match here: the goal's end goes to the end of the match and not back to a
// kick-off.
TEST_F(MatchStates, AGoalsEndLeadsStraightToTheEndOfTheMatch)
{
    engine->set_LineWinner(user);
    engine->set_LineLoser(rival);
    engine->GoalInUser = user;
    engine->GoalKeepUser = rival;
    PopupPanelManager* popups = PopupPanelManager::get_Instance();
    // The popup is opened first and asserted to be open, so that finding it closed later is due to
    // the goal.
    popups->TeamInfoBtnClick();
    ASSERT_TRUE(popups->get_PresentSituationPopup()->get_gameObject()->get_activeSelf());
    Enter(eSTATE_BATTLESCENE::STATE_GOAL);
    EXPECT_TRUE(panel->get_StopATB());
    EXPECT_FALSE(popups->get_PresentSituationPopup()->get_gameObject()->get_activeSelf())
        << "the goal closes the present situation";
    Enter(eSTATE_BATTLESCENE::STATE_GOALEND);
    // The limit of 2/64 s allows two frames, so the change must be practically immediate.
    EXPECT_TRUE(RunUntil(eSTATE_BATTLESCENE::STATE_STAGEEND, 2.0 / 64));
    // Both sides return to midfield even though no further play follows.
    EXPECT_EQ(user->m_CurrentPosition, eBATTLEPLAY_POSITION::POS_MF) << "the lines as after a goal";
    EXPECT_EQ(rival->m_CurrentPosition, eBATTLEPLAY_POSITION::POS_MF);
}

// ---- The end of the match

TEST_F(MatchStates, TheEndDecidesResultAndMVPAndStoresThenSendsTheModesReport)
{
    // One finished match and what must come of it. The goals and the best cards' points go in; the
    // result, the side of the MVP and the report's command, match type and speed-game flag are
    // expected.
    struct Case
    {
        const char* name;
        eCONTENT content;
        eCHAPTER chapter;
        int32_t goals, rivalGoals;
        int32_t userBest, rivalBest;
        int32_t round;
        eSTAGERESULT result;
        bool userMVP;
        MSG_COMMAND sent;
        uint8_t matchType;
        int speedGame; // CS_MatchComplete's isspeedgame; -1 for the other reports
    };
    // With level scores, the league and arena rows are decided by the points: 500 to 500 is a win
    // for the player and 400 to 500 a loss. Normal and colosseum matches stay drawn. A win in
    // minute 11 counts as a speed game, one in minute 12 does not.
    const Case cases[] = {
        {"a goalless draw with equal best cards", eCONTENT::NORMAL, eCHAPTER::FREE, 0, 0, 500, 500, 30,
         eSTAGERESULT::DRAW, true, MSG_COMMAND::CS_MATCH_COMPLETE, 1, 0},
        {"a goal won by minute 11 is a speed game", eCONTENT::NORMAL, eCHAPTER::FREE, 1, 0, 200, 500, 11,
         eSTAGERESULT::WIN, true, MSG_COMMAND::CS_MATCH_COMPLETE, 1, 1},
        {"from minute 12 it is none", eCONTENT::NORMAL, eCHAPTER::FREE, 1, 0, 200, 500, 12, eSTAGERESULT::WIN, true,
         MSG_COMMAND::CS_MATCH_COMPLETE, 1, 0},
        {"a lost all-star match", eCONTENT::ALLSTAR, eCHAPTER::ALLSTAR, 0, 1, 500, 200, 20, eSTAGERESULT::LOSE, false,
         MSG_COMMAND::CS_MATCH_COMPLETE, 1, 0},
        {"a league draw with equal totals is won", eCONTENT::PVP, eCHAPTER::LEAGUE, 0, 0, 500, 500, 45,
         eSTAGERESULT::WIN, true, MSG_COMMAND::CS_GALAXY_MATCH_COMPLETE, 2, -1},
        {"a league draw with a lower total is lost", eCONTENT::PVP, eCHAPTER::LEAGUE, 0, 0, 400, 500, 45,
         eSTAGERESULT::LOSE, false, MSG_COMMAND::CS_GALAXY_MATCH_COMPLETE, 2, -1},
        {"an arena draw with equal totals is won", eCONTENT::PVP, eCHAPTER::ARENA, 0, 0, 500, 500, 45,
         eSTAGERESULT::WIN, true, MSG_COMMAND::CS_ARENA_MATCH_COMPLETE, 2, -1},
        {"a colosseum draw stays a draw", eCONTENT::COLOSSEUM, eCHAPTER::COLOSSEUM, 0, 0, 500, 500, 45,
         eSTAGERESULT::DRAW, true, MSG_COMMAND::CS_COLOSSEUM_COMPLETE, 2, -1},
    };
    // A chain of the first card's character (link 1, partner: the second card's chain) runs.
    Character* mainRow = TurnWorld::RowOf(user->GetCard(0));
    // The chain ids are written to the character rows, not to the cards, so one setting before the
    // loop serves all cases.
    mainRow->set_Ch_Chain_Id(900);
    TurnWorld::RowOf(user->GetCard(1))->set_Ch_Chain_Id(901);
    CnMissionInfo* link = world->AddChain(900)->GetMissionInfo(0);
    (*link->get_Characters())[0] = 901;
    link->set_Effect(eCnEffect::AFF);
    world->AddEffect(eCnEffect::AFF, 1, 0.1f)->set_Effect_Mission(1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ::PlayerPrefs::DeleteAll();
        // The running chain is set again for each case, so that no case depends on what an earlier
        // report did to it.
        CharChainManager::get_Instance()->CurChainCharBaseID = mainRow->get_Ch_Number();
        CharChainManager::get_Instance()->CurChainPosition = 1;
        BattleInfo* info = BattleInfo::get_Instance();
        info->m_eContentType = c.content;
        info->m_eChapterType = c.chapter;
        // All other cards are set to zero, so a side's total equals the points of its first card
        // and the cases can state a single number per side.
        for (User* side : {static_cast<User*>(user), static_cast<User*>(rival)})
            for (Card* card : *side->m_CardList)
                card->m_nPoint = card->m_nRealPoint = 0;
        user->GetCard(0)->m_nPoint = user->GetCard(0)->m_nRealPoint = c.userBest;
        rival->GetCard(0)->m_nPoint = rival->GetCard(0)->m_nRealPoint = c.rivalBest;
        // Each case is a match of its own.
        for (ePLAYER side : {ePLAYER::PLAYER_USER, ePLAYER::PLAYER_RIVAL})
            engine->GetGameContent(side)->MVPPoint = 0;
        engine->GetGameContent(ePLAYER::PLAYER_USER)->Score = c.goals;
        engine->GetGameContent(ePLAYER::PLAYER_RIVAL)->Score = c.rivalGoals;
        engine->IncRoundTick = kTicksPerMinute;
        // get_Round is derived from ticks, so the minute is set as a multiple of 5: minute 12 is
        // tick 60. The assertion below confirms the conversion before the result is checked.
        engine->m_nRoundTick = c.round * kTicksPerMinute;
        ASSERT_EQ(engine->get_Round(), c.round);
        // Created inside the loop, so the counts and searches below concern this case only.
        LogCapture log;
        // The loop uses one scene, so it relies on this call to run the end state afresh for every
        // case.
        Enter(eSTATE_BATTLESCENE::STATE_STAGEEND);
        Step();
        EXPECT_EQ(engine->StageResult, c.result);
        EXPECT_EQ(engine->MVPUser.Get() == static_cast<User*>(user), c.userMVP);

        // The stored text is the whole message: the command sits in its first two bytes, lower
        // byte first, and the fields start at byte 6.
        const std::vector<uint8_t> stored = BytesOf(MatchManager::StoredFailMatchText());
        ASSERT_GE(stored.size(), 6u) << "stored before it goes out";
        EXPECT_EQ(stored[0] | stored[1] << 8, static_cast<int>(c.sent));
        EXPECT_TRUE(LogCapture::Contains("ReqSendMsg")) << "and sent";
        EXPECT_EQ(CashPriceManager::Instance().PrevPlayedMatchType, c.matchType);
        if (c.speedGame >= 0)
        {
            // The fixed positions below hold only for a report of exactly 24 bytes, so the size is
            // asserted before anything is read.
            ASSERT_EQ(stored.size(), 24u);
            EXPECT_EQ(U32At(stored, 6), static_cast<uint32_t>(kMatchId));
            EXPECT_EQ(stored[10], c.goals);
            EXPECT_EQ(stored[11], c.rivalGoals);
            EXPECT_EQ(U32At(stored, 16), static_cast<uint32_t>(c.userBest)) << "the best card's points";
            // The fixture selects team 1, and the report carries it counted from 0.
            EXPECT_EQ(stored[20], 0) << "the first team";
            EXPECT_EQ(stored[21], c.userMVP ? 1 : 0);
            EXPECT_EQ(stored[23], c.speedGame);
        }
        // The running chain's main character and partner stand in the line-up: a won match
        // reports it once.
        EXPECT_EQ(LogCapture::Count("ReqSendMsg CS_CharacterChain"), c.result == eSTAGERESULT::WIN ? 1 : 0);
    }
}

// Each score takes one byte in the report, so 257 is stored as 1 and 256 as 0. The result is
// decided from the engine's scores and not from these bytes.
TEST_F(MatchStates, ScoresAreSentModulo256)
{
    engine->GetGameContent(ePLAYER::PLAYER_USER)->Score = 257;
    engine->GetGameContent(ePLAYER::PLAYER_RIVAL)->Score = 256;
    Enter(eSTATE_BATTLESCENE::STATE_STAGEEND);
    Step();
    const std::vector<uint8_t> stored = BytesOf(MatchManager::StoredFailMatchText());
    ASSERT_EQ(stored.size(), 24u);
    EXPECT_EQ(stored[10], 1);
    EXPECT_EQ(stored[11], 0);
    EXPECT_EQ(engine->StageResult, eSTAGERESULT::WIN) << "the result reads the whole scores";
}

// The report must survive until an answer comes, since the stored copy is the only trace of the
// match if none does. The result popup depends on that answer alone and not on time passing.
TEST_F(MatchStates, WithoutAReplyTheEndWaitsAndTheReplyOpensTheResultPopupOnce)
{
    Enter(eSTATE_BATTLESCENE::STATE_STAGEEND);
    Step();
    const std::string stored = MatchManager::StoredFailMatchText();
    ASSERT_FALSE(stored.empty());
    // One second without a reply: neither the state nor the stored report may change.
    Play(1.0);
    EXPECT_EQ(scene->m_CurrentBattleState, eSTATE_BATTLESCENE::STATE_STAGEEND);
    EXPECT_EQ(MatchManager::StoredFailMatchText(), stored) << "the report stays stored";
    PopupPanelManager* popups = PopupPanelManager::get_Instance();
    EXPECT_EQ(popups->m_TransformResult.Get(), nullptr) << "no result popup before the reply";
    BattleState_StageEnd* end = Current<BattleState_StageEnd>();
    ASSERT_NE(end, nullptr);
    // There is no connection in these tests, so the reply is handed straight to the state's
    // handler.
    end->OnRecv_SC_MatchComplete(SC_MatchComplete::New());
    ASSERT_NE(popups->m_TransformResult.Get(), nullptr);
    EXPECT_TRUE(popups->m_TransformResult->get_gameObject()->get_activeSelf());
    // The popup has to hang below the popup manager's own transform.
    EXPECT_EQ(popups->m_TransformResult->get_parent(), popups->get_transform());
}
} // namespace matchscene_test
