// The match engine's clock and play state: the tick cadence on the fixed step, the per-tick upkeep
// of both sides in order, the clock label, the set-up of a match (point limit, clock, lines, the
// random stream) and the flow helpers (counter roll, level-60 frame, sides). Expected values are
// worked out by hand from the rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dbmanager/DBManager.h"
#include "game/match/BattleCard.h"
#include "game/player/InvenCard.h"
#include "game/player/ScreenServices.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "tests/game/match/MatchCoreWorld.h"
#include "zunda/UILabel.h"
#include "tests/game/support/TutorialRecorder.h"

using namespace game;
using battlecard_test::g_Callbacks;
using KGameObject = KestoEngine::GameObject;
using matchcore_test::MatchCoreTest;

namespace
{
// Callbacks that say which side's card came back first.
class SideProbe : public brask::Object
{
    BRASK_CLASS(SideProbe, brask::Object)
public:
    void UserBack() { g_Callbacks.push_back("user"); }
    void RivalBack() { g_Callbacks.push_back("rival"); }
    // Binds a parameterless method of this probe to an Action. The method is looked up by its
    // registered name, so the text passed in must match a name given in Register.
    System::Action* ActionOf(const char* method)
    {
        return static_cast<System::Action*>(
            System::MulticastDelegate::Create(System::Action::StaticClass(), this,
                                              brask_class_get_method_from_name(SideProbe::StaticClass(), method, 0)));
    }
};
// Registers both callbacks under the names that ActionOf looks up. A new callback needs an entry
// here as well as its C++ method.
void SideProbe::Register(brask::ClassBuilder<SideProbe>& c)
{
    c.Name("", "SideProbe").Method("UserBack", &SideProbe::UserBack).Method("RivalBack", &SideProbe::RivalBack);
}

// A card down with `deadTicks` left before it comes back, calling `action` when it does.
void Down(Card* card, int32_t deadTicks, System::Action* action)
{
    // Hit points, the DIE status, the countdown and the callback are set together because a tick
    // treats a downed card differently from a live one. With 0 ticks left the card comes back on
    // the very next tick; with 3 left, that tick only brings the count to 2.
    card->set_HP(0.0f);
    card->SetStatus(CARDSTATUS::DIE);
    card->m_nDeadTick = deadTicks;
    card->m_UpdateStatus = action;
}

class MatchClock : public MatchCoreTest
{
protected:
    BattlePlayManager* Initialized() { return StartInitializedMatch(); }
};

TEST_F(MatchClock, TicksComeOnTheFixedStepAfterTheCheckThenAddAccumulation)
{
    // `ticks` is the total expected after `steps` calls of FixedUpdate. The count starts over
    // after a tick and no surplus is carried: at 0.05 s the ticks fall on steps 2, 4 and 6, and
    // step 7 only begins collecting, which gives 3.
    struct Case
    {
        float step;
        int steps;
        int ticks;
    };
    // At 0.02 s the collected time reads 0, 0.02, 0.04 before the third step ticks; at 0.025 s
    // and above, 0 then at least 0.025 before the second.
    const Case cases[] = {{0.02f, 12, 4}, {0.02f, 2, 0}, {0.025f, 12, 6}, {0.03f, 12, 6}, {0.05f, 7, 3}};
    BattlePlayManager* engine = Initialized();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.step << " s, " << c.steps << " steps");
        engine->m_nRoundTick = 0;
        // Drops time left from the previous case. The two-step case ends with 0.04 s collected,
        // enough for the following case to tick on its first step.
        engine->SetRoundTick(true);
        SetStep(c.step);
        Step(engine, c.steps);
        EXPECT_EQ(engine->m_nRoundTick, c.ticks);
    }
    // Switching the clock drops the time collected so far: without that the next step ticks.
    engine->m_nRoundTick = 0;
    SetStep(0.02f);
    engine->SetRoundTick(true);
    Step(engine, 2);
    engine->SetRoundTick(true);
    Step(engine, 2);
    EXPECT_EQ(engine->m_nRoundTick, 0);
    Step(engine, 1);
    EXPECT_EQ(engine->m_nRoundTick, 1);
}

TEST_F(MatchClock, AStoppedClockMovesNoTickVornsOrHitPoints)
{
    // The cards are already in their sides before Initialize, so a card pointer taken here still
    // refers to the same card afterwards.
    BattlePlayManager* engine = StartMatch();
    Card* card = UserSide()->GetCard(0);
    // Switched on before Initialize: no ticks per minute yet, so it stays.
    engine->SetRoundTick(true);
    Ticks(engine, 3);
    EXPECT_EQ(engine->m_nRoundTick, 0);

    // Initialize switches the clock off, so the earlier SetRoundTick(true) does not carry over and
    // the ticks below reach a stopped clock that now has its ticks per minute.
    engine->Initialize();
    // 100 is below the cap of 300 and 10 hit points leave room for recovery, so a tick that
    // slipped through would show in these values instead of being hidden by a limit.
    UserSide()->set_BattleVorns(100);
    card->set_HP(10.0f);
    const int32_t gauge = card->get_SkillATB();
    Ticks(engine, 5);
    EXPECT_EQ(engine->m_nRoundTick, 0);
    EXPECT_EQ(UserSide()->get_BattleVorns(), 100);
    EXPECT_EQ(card->get_HP(), 10.0f);
    EXPECT_EQ(card->get_SkillATB(), gauge);
    EXPECT_EQ(engine->get_Round(), 0);
}

TEST_F(MatchClock, TheLabelShowsGameMinutesAndSecondsFromFiveTicksAMinute)
{
    BattlePlayManager* engine = Initialized();
    KGameObject* panel = KGameObject::New(Str("CommandPanel"));
    // The label is assigned while the panel is still inactive, so it is in place by the time the
    // panel is activated. The text must read 00:00 right after that, before the clock has ticked.
    panel->SetActive(false);
    auto* commands = panel->AddComponent<CommandPanelManager>();
    commands->LabelTime = KGameObject::New(Str("LabelTime"))->AddComponent<zunda::UILabel>();
    panel->SetActive(true);
    EXPECT_EQ(commands->LabelTime->get_text()->ToUTF8(), "00:00");
    engine->SetRoundTick(true);
    struct Case
    {
        int ticks;
        const char* shown;
    };
    // Five ticks make a minute, so each tick is worth 12 seconds. Tick 7 is one whole minute plus
    // 2 x 12 = 24 seconds, shown as 01:24. Tick 300 reads 60:00 because minutes do not roll over
    // into hours.
    for (const Case& c : {Case{1, "00:12"}, Case{5, "01:00"}, Case{7, "01:24"}, Case{300, "60:00"}})
    {
        SCOPED_TRACE(c.ticks);
        // Ticks runs further ticks, not up to a total, so the difference is passed: from 1 to 5 it
        // runs 4. The cases must therefore stay in rising order, since a negative difference runs
        // no steps.
        Ticks(engine, c.ticks - engine->m_nRoundTick);
        ASSERT_EQ(engine->m_nRoundTick, c.ticks);
        EXPECT_EQ(commands->LabelTime->get_text()->ToUTF8(), c.shown);
        // Integer division drops the unfinished minute: 7 ticks give round 1.
        EXPECT_EQ(engine->get_Round(), c.ticks / 5);
    }
}

TEST_F(MatchClock, EachTickKeepsBothSidesPlayersFirst)
{
    BattlePlayManager* engine = StartMatch();
    // Skill gauges run up to the cool time of an active skill.
    Skill* active = AddSkill(600, eSkType::active);
    active->set_Sk_Cool(30);
    // The two cards are swapped in before Initialize, so that it prepares them along with the rest
    // of the side.
    UserSide()->m_CardList->set_Item(0, MakeCard(eChType::ATK, eChElement::nothing, 600));
    UserSide()->m_CardList->set_Item(1, MakeCard(eChType::ATK, eChElement::nothing, 600));
    engine->Initialize();
    auto* probe = brask::NewObject<SideProbe>();
    Card* live = UserSide()->GetCard(0);
    Card* down = UserSide()->GetCard(1);
    Card* back = UserSide()->GetCard(2);
    Card* rivalBack = RivalSide()->GetCard(2);
    // Recovery per tick equals the card's mental value. With a value of 0 the hit point check
    // below would pass even if no recovery took place.
    ASSERT_GT(live->get_Mental(), 0.0f);
    // The low starting value keeps hp + mental clear of the maximum, so the full recovery can be
    // seen.
    live->set_HP(10.0f);
    live->set_BlackOutTick(2);
    down->set_BlackOutTick(2);
    Down(down, 3, nullptr);
    // One card on each side is due back on the same tick, and each callback records its side. The
    // order of the records then shows which side was kept first.
    Down(back, 0, probe->ActionOf("UserBack"));
    Down(rivalBack, 0, probe->ActionOf("RivalBack"));
    const int32_t gauge = live->get_SkillATB();
    const int32_t downGauge = down->get_SkillATB();
    const float hp = live->get_HP();
    const float mental = live->get_Mental();

    engine->SetRoundTick(true);
    Ticks(engine, 1);
    ASSERT_EQ(engine->m_nRoundTick, 1);
    EXPECT_EQ(live->get_SkillATB(), gauge + 1);
    EXPECT_FLOAT_EQ(live->get_HP(), hp + mental);
    EXPECT_EQ(live->get_BlackOutTick(), 1);
    // A downed card only counts down towards its return; its gauge still grows.
    EXPECT_EQ(down->get_SkillATB(), downGauge + 1);
    EXPECT_EQ(down->m_nDeadTick, 2);
    EXPECT_EQ(down->get_HP(), 0.0f);
    // The black-out count stays at 2 while the card is down, whereas the live card's count went
    // from 2 to 1 on the same tick.
    EXPECT_EQ(down->get_BlackOutTick(), 2);
    EXPECT_EQ(g_Callbacks, (std::vector<std::string>{"user", "rival"}));
    EXPECT_FALSE(back->Has(CARDSTATUS::DIE));
}

TEST_F(MatchClock, VornsGrowToTheirCapAndAMarkedPassBonusLastsOneTick)
{
    BattlePlayManager* engine = Initialized();
    // The player starts at the cap and must stay at 300, while the rival starts below it and gains
    // one, from 100 to 101.
    UserSide()->set_BattleVorns(300);
    RivalSide()->set_BattleVorns(100);
    Card* marked = RivalSide()->GetCard(4);
    Card* unmarked = RivalSide()->GetCard(5);
    // Both cards get the same bonus and differ only in the mark. The tick clears the marked bonus
    // together with its mark, and leaves the unmarked 7 alone.
    marked->IncATKByPass = 7;
    marked->MustInitIncATKByPass = true;
    unmarked->IncATKByPass = 7;
    engine->SetRoundTick(true);
    Ticks(engine, 1);
    EXPECT_EQ(UserSide()->get_BattleVorns(), 300);
    EXPECT_EQ(RivalSide()->get_BattleVorns(), 101);
    EXPECT_EQ(marked->IncATKByPass, 0);
    EXPECT_FALSE(marked->MustInitIncATKByPass);
    EXPECT_EQ(unmarked->IncATKByPass, 7);
}

TEST_F(MatchClock, TheTickPassivesFireOnTheTickThatOpensTheirMinute)
{
    StartSkills();
    BattlePlayManager* engine = StartMatch();
    Skill* tick = AddSkill(500, eSkType::passive);
    tick->set_Sk_condition1(57);
    tick->set_Sk_condition_value1(1);
    tick->set_Sk_Success_Per(1.0f);
    tick->set_Sk_Effect1(35);
    tick->set_Sk_Target_Section(static_cast<int32_t>(eSKTARGET::SK_Tar_Me));
    Card* card = RivalSide()->GetCard(10);
    Character* row = CharInfoOf(card->data);
    (*row->m_Skill_IDs)[1] = 500;
    card->data->SetSpecializeLv(1, 1);
    BattleInfo::get_Instance()->set_Weather(eWEATHER::RAIN);
    engine->Initialize();
    engine->SetRoundTick(true);
    // Removes effects that the set-up may have put on the card, so the counts below come from the
    // ticks alone.
    card->ListSKEffect->Clear();
    // Ticks 1 to 4 lie inside game minute 0; the fifth opens minute 1, on which the passive fires.
    Ticks(engine, 4);
    EXPECT_EQ(card->ListSKEffect->get_Count(), 0);
    Ticks(engine, 1);
    ASSERT_EQ(card->ListSKEffect->get_Count(), 1);
    // The skill id ties the new effect to the passive added above, so an effect from another
    // source would not satisfy the test.
    EXPECT_EQ(card->ListSKEffect->get_Item(0)->SkillId, 500);
}

TEST_F(MatchClock, InitializePicksThePointLimitAndPreparesTheMatch)
{
    DBManager* db = DBManager::get_Instance();
    db->Init();
    world.Install();
    // Builds two reward tiers: base score 900 from 0 points and 1300 from 1000 points.
    for (int32_t score : {900, 1300})
    {
        PvpRewardLink* reward = PvpRewardLink::New();
        reward->set_Pr_Base_Score(score);
        // The second tier starts at 1000 points.
        reward->set_Pr_require(score == 900 ? 0 : 1000);
        db->m_PVPRewards->Add(reward);
    }
    struct Case
    {
        const char* name;
        bool raid;
        int32_t champLevel;
        int32_t content;
        int32_t league;
        int32_t limit;
    };
    // A raid with a champion level takes level x 70 + 1500, so level 3 gives 1710 and level 2
    // gives 1640, even in a player-against-player league. Player against player without a raid
    // takes the tier's base score. The remaining rows fall back to the match row's 800, including
    // the normal match that has a champion level.
    const Case cases[] = {
        {"raid, champion level 3", true, 3, 0, 0, 3 * 70 + 1500},
        {"raid, no champion", true, 0, 0, 0, 800},
        {"normal match, champion level 3", false, 3, 0, 0, 800},
        {"player against player", false, 0, 3, 1, 1300},
        {"raid in a player-against-player league", true, 2, 3, 1, 1640},
    };
    BattlePlayManager* engine = StartMatch();
    BattleInfo* info = BattleInfo::get_Instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Match* match = c.raid ? static_cast<Match*>(RMatch::New()) : Match::New();
        match->set_match_score(800);
        info->set_BattleMatch(match);
        info->m_eContentType = static_cast<eCONTENT>(c.content);
        ColosseumManager::Instance().ChampMatchLv = c.champLevel;
        // Exactly 1000 points must already reach the second tier, so this also checks that the
        // tier's requirement is inclusive.
        PVPManager::Instance().set_PVPScore(c.league != 0 ? 1000 : 0);
        // The positions, turn count, counter flag and clock are given values that differ from the
        // expected ones, so a field that Initialize fails to reset is noticed on every pass of the
        // loop.
        UserSide()->m_CurrentPosition = eBATTLEPLAY_POSITION::POS_FW;
        RivalSide()->m_CurrentPosition = eBATTLEPLAY_POSITION::POS_DF;
        engine->TurnCount = 9;
        engine->CounterAttack = true;
        engine->m_nRoundTick = 12;
        engine->m_bEnableRoundTick = true;
        engine->Initialize();
        EXPECT_EQ(engine->m_nMatchMaxPoint, c.limit);
        // The limit is also copied to the cards of both sides, so it has to be chosen anew on each
        // Initialize and not just on the first.
        EXPECT_EQ(UserSide()->GetCard(3)->MaxMatchPoint, c.limit);
        EXPECT_EQ(RivalSide()->GetCard(10)->MaxMatchPoint, c.limit);
        EXPECT_EQ(engine->IncRoundTick, 5);
        EXPECT_EQ(engine->TurnCount, 1);
        EXPECT_FALSE(engine->CounterAttack);
        EXPECT_EQ(engine->m_nRoundTick, 0);
        EXPECT_FALSE(engine->m_bEnableRoundTick);
        EXPECT_EQ(UserSide()->m_CurrentPosition, eBATTLEPLAY_POSITION::POS_MF);
        EXPECT_EQ(RivalSide()->m_CurrentPosition, eBATTLEPLAY_POSITION::POS_MF);
        // The cards belong to their sides again.
        EXPECT_TRUE(UserSide()->GetCard(0)->IsUserPlayerCard());
        // MakeSide gives the rival's cards user handles too, so this result has to come from the
        // side a card belongs to, not from its handle.
        EXPECT_FALSE(RivalSide()->GetCard(0)->IsUserPlayerCard());
    }
    // ResetMatch does not cover DBManager, so the reward tiers added here are dropped by the test
    // itself.
    DBManager::ResetForTests();
}

TEST_F(MatchClock, InitializeSeedsTheOneRandomStreamFromTheTime)
{
    BattlePlayManager* engine = StartMatch();
    engine->Initialize();
    const int32_t first = KestoEngine::Random::Range(0, 1 << 30);
    const int32_t second = KestoEngine::Random::Range(0, 1 << 30);
    // Repeats the seed by hand: the time in milliseconds, cut to a whole number. The two draws
    // match only if Initialize draws nothing after seeding and the time has not moved since.
    KestoEngine::Random::set_seed(static_cast<int32_t>(KestoEngine::Time::get_time() * 1000.0f));
    EXPECT_EQ(KestoEngine::Random::Range(0, 1 << 30), first);
    EXPECT_EQ(KestoEngine::Random::Range(0, 1 << 30), second);
}

TEST_F(MatchClock, TalliesAndLineTotalsStartFreshForEachSide)
{
    BattlePlayManager* engine = StartMatch();
    // Leaves old results on both sides, so the zero totals checked below show a real reset and not
    // just default values.
    engine->GetGameContent(ePLAYER::PLAYER_USER)->Score = 2;
    engine->GetGameContent(ePLAYER::PLAYER_RIVAL)->MVPPoint = 40;
    engine->GetGameContent(ePLAYER::PLAYER_RIVAL)->TurnWinType = eFIGHTPOINT::DOMINATE;
    // Uneven hit points show which cards each group sums: f433 for the player, f343 the rival.
    for (User* side : {UserSide(), RivalSide()})
        for (int32_t i = 0; i < 11; ++i)
            Add(side->GetCard(i), static_cast<eSKEFFECT>(1), static_cast<float>(1 << i));
    engine->Initialize();
    // Looking a tally up by side and by ePLAYER must lead to the same object, or points written
    // one way would be missed when read the other way.
    EXPECT_EQ(engine->GetGameContent(UserSide()), engine->GetGameContent(ePLAYER::PLAYER_USER));
    EXPECT_EQ(engine->GetGameContent(RivalSide()), engine->GetGameContent(ePLAYER::PLAYER_RIVAL));
    EXPECT_EQ(engine->GetLineContent(RivalSide())->Owner.Get(), RivalSide());
    for (ePLAYER p : {ePLAYER::PLAYER_USER, ePLAYER::PLAYER_RIVAL})
    {
        CBattleGameContent* tally = engine->GetGameContent(p);
        EXPECT_EQ(tally->Score + tally->TotalPoint + tally->MVPPoint + tally->TimePoint + tally->MatchPlayerPoint, 0);
        EXPECT_EQ(tally->TurnWinType, eFIGHTPOINT::NOTHING);
    }
    struct Case
    {
        const char* name;
        User* side;
        // First and last card index of each group, both inclusive. f433 splits the eleven cards
        // into 3, 3 and 5, and f343 into 3, 4 and 4.
        int first[3];
        int last[3];
    };
    const Case cases[] = {
        {"f433", UserSide(), {0, 3, 6}, {2, 5, 10}},
        {"f343", RivalSide(), {0, 3, 7}, {2, 6, 10}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBattleLineContent* lines = engine->GetLineContent(c.side);
        for (uintptr_t g = 0; g < 3; ++g)
        {
            float sum = 0.0f;
            for (int i = c.first[g]; i <= c.last[g]; ++i)
                sum += static_cast<float>(c.side->GetCard(i)->get_MaxHP());
            EXPECT_EQ((*lines->arHPInfo)[g]->MaxHP, sum) << "group " << g;
            EXPECT_EQ((*lines->arHPInfo)[g]->get_HP(), sum) << "group " << g;
        }
    }
    HPInfo* group = (*engine->GetLineContent(UserSide())->arHPInfo)[0];
    // A group's hit points are kept between 0 and MaxHP: -5 is stored as 0, and one above the
    // maximum as the maximum.
    group->set_HP(-5.0f);
    EXPECT_EQ(group->get_HP(), 0.0f);
    group->set_HP(group->MaxHP + 1.0f);
    EXPECT_EQ(group->get_HP(), group->MaxHP);
}

class FlowHelpers : public MatchClock
{
protected:
    // Views of an attacker and a target with those counter chances.
    void Duel(float attackerChance, float targetChance)
    {
        attacker = KGameObject::New(Str("Attacker"))->AddComponent<BattleCard>();
        target = KGameObject::New(Str("Target"))->AddComponent<BattleCard>();
        attacker->m_CardInfo = UserSide()->GetCard(0);
        target->m_CardInfo = RivalSide()->GetCard(0);
        RawOf(attacker->m_CardInfo->data)->m_CounterChanceOrigin = attackerChance;
        RawOf(target->m_CardInfo->data)->m_CounterChanceOrigin = targetChance;
    }
    BattleCard* attacker = nullptr;
    BattleCard* target = nullptr;
};

TEST_F(FlowHelpers, ACounterComesExactlyWhenTheDrawIsBelowTheCappedChance)
{
    BattlePlayManager* engine = Initialized();
    Duel(0.1f, 0.9f);
    // Confirms that the edge of 0.8 reaches the computed chances. It is well above the cap, so the
    // draw is compared with 50 and not with 80.
    ASSERT_NEAR(target->m_CardInfo->get_CounterChance() - attacker->m_CardInfo->get_CounterChance(), 0.8f, 1e-6f);
    int countered = 0;
    for (int32_t seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE(seed);
        KestoEngine::Random::set_seed(seed);
        // Takes the draw that SetCounter is about to make; the same seed is then set again so that
        // it sees the same number. This holds as long as the counter roll is SetCounter's first
        // draw. Draws 0 to 49 give a counter, 50 to 99 do not.
        const bool below = KestoEngine::Random::Range(0, 100) < 50;
        KestoEngine::Random::set_seed(seed);
        // Set before each roll because SetCounter must clear it whether or not a counter comes.
        engine->CounterByStealForLineMove = true;
        engine->SetCounter(attacker, target, false);
        EXPECT_EQ(engine->get_CounterAttack(), below);
        EXPECT_FALSE(engine->CounterByStealForLineMove);
        countered += below ? 1 : 0;
    }
    // Both outcomes were seen.
    EXPECT_GT(countered, 0);
    EXPECT_LT(countered, 40);
}

TEST_F(FlowHelpers, NoCounterWithoutAnEdgeAgainstResistanceInATutorialOrOnAShot)
{
    BattlePlayManager* engine = Initialized();
    struct Case
    {
        const char* name;
        float attackerChance, targetChance, resistance;
        bool tutorial, shot;
    };
    // The tutorial and shot rows have an edge of 1.0, which would otherwise give a counter on
    // about half of the draws. Resistance of 1.5 checks that going past full resistance does not
    // turn the chance around.
    const Case cases[] = {
        {"equal chances", 0.4f, 0.4f, 0.0f, false, false},
        {"attacker ahead", 0.9f, 0.1f, 0.0f, false, false},
        {"full resistance", 0.1f, 0.9f, 1.0f, false, false},
        {"more than full resistance", 0.1f, 0.9f, 1.5f, false, false},
        {"tutorial", 0.0f, 1.0f, 0.0f, true, false},
        {"shot", 0.0f, 1.0f, 0.0f, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Duel(c.attackerChance, c.targetChance);
        if (c.resistance > 0.0f)
            Add(attacker->m_CardInfo, static_cast<eSKEFFECT>(33), c.resistance);
        // Set for each row, so the tutorial state does not leak into the shot row and is off again
        // when the loop ends.
        TutorialRecorder::Instance().SetProgressTutorial(c.tutorial);
        for (int32_t seed = 1; seed <= 20; ++seed)
        {
            KestoEngine::Random::set_seed(seed);
            // Starts from true so that SetCounter has to write false itself; a call that left the
            // flag alone would fail here.
            engine->CounterAttack = true;
            engine->SetCounter(attacker, target, c.shot);
            EXPECT_FALSE(engine->get_CounterAttack()) << "seed " << seed;
        }
        // Duel uses the same card again, so resistance left on it would hold back counters in the
        // tutorial and shot rows and let them pass for the wrong reason.
        attacker->m_CardInfo->ListSKEffect->Clear();
    }
    // Without a target nothing changes.
    engine->CounterAttack = true;
    engine->SetCounter(attacker, nullptr, false);
    EXPECT_TRUE(engine->get_CounterAttack());
}

TEST_F(FlowHelpers, TheLevelSixtyFrameShowsForTheRivalOnlyAgainstPlayers)
{
    BattlePlayManager* engine = Initialized();
    // Both cards use this one character, so changing the row's value through the rival's card also
    // affects the player's card.
    const int32_t id = NewCharacter(eChType::ATK, eChElement::nothing, 0);
    Card* rival = Card::New();
    rival->data = card_test::CardTestWorld::UserCard(card_test::CardTestWorld::Record(77, id, 60, 0));
    // The class given to Init decides the side: Enemy makes this a rival card, and Player below
    // makes the other one the player's own.
    rival->Init(Enemy::StaticClass());
    Card* own = Card::New();
    own->data = card_test::CardTestWorld::UserCard(card_test::CardTestWorld::Record(78, id, 60, 0));
    own->Init(Player::StaticClass());
    struct Case
    {
        const char* name;
        int32_t content;
        int32_t characterValue;
        bool rivalFrame, ownFrame;
    };
    // Contents 0 to 2 hide the rival's frame, while 3, 4 and -1 show it. The player's own frame
    // does not depend on the content, but a character of value 1 gets no frame on either side.
    const Case cases[] = {
        {"normal", 0, 3, false, true},
        {"special", 1, 3, false, true},
        {"colosseum", 2, 3, false, true},
        {"player against player", 3, 3, true, true},
        {"all-star", 4, 3, true, true},
        {"no content", -1, 3, true, true},
        {"value-1 character", 3, 1, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BattleInfo::get_Instance()->m_eContentType = static_cast<eCONTENT>(c.content);
        CharInfoOf(rival->data)->set_Ch_Value(c.characterValue);
        EXPECT_EQ(engine->IsMaxLevelFrame60(rival), c.rivalFrame);
        EXPECT_EQ(engine->IsMaxLevelFrame60(own), c.ownFrame);
    }
    // Below level 60 no frame.
    EXPECT_FALSE(engine->IsMaxLevelFrame60(UserSide()->GetCard(0)));
    EXPECT_EQ(engine->GetEnemyUser(RivalSide()), UserSide());
    EXPECT_EQ(engine->GetEnemyUser(UserSide()), RivalSide());
    // A null side is answered with the player's side, so callers get a usable side and not null.
    EXPECT_EQ(engine->GetEnemyUser(nullptr), UserSide());
}
} // namespace

namespace
{
TEST_F(MatchClock, AMatchWithoutItsRowOrSidesRaisesInsteadOfCrashing)
{
    BattlePlayManager* engine = StartMatch();
    BattleInfo::get_Instance()->set_BattleMatch(nullptr);
    EXPECT_THROW(engine->Initialize(), brask::ScriptException);
    // The same engine must initialize normally once a match row is back, even though the previous
    // attempt raised an exception.
    BattleInfo::get_Instance()->set_BattleMatch(Match::New());
    engine->Initialize();
    engine->SetRoundTick(true);
    BattleInfo::get_Instance()->set_RivalPlayer(nullptr);
    SetStep(0.025f);
    // The first step only collects time and must not throw, although the rival is already gone. At
    // 0.025 s the second step ticks, and that is when the missing side is needed and the exception
    // comes.
    engine->FixedUpdate();
    EXPECT_THROW(engine->FixedUpdate(), brask::ScriptException);
}
} // namespace
