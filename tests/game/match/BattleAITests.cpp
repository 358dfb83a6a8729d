// The computer player's component over the card panel's view groups made in code and both 11-card
// sides held by BattleInfo: its parameters and completion callback, and the side questions its
// rules ask.
#include <gtest/gtest.h>

#include <vector>

#include "game/match/BattleAI.h"
#include "tests/game/match/CardPanelWorld.h"

using namespace game;
using cardpanel_test::KGameObject;
namespace
{
// Binds cards to views by hand, gives a view a computer player and checks what that player answers
// or how it is made and replaced. Questions about a whole side start from a view and reach the
// side through it, while questions about the situation read the panel's target list and the
// engine's ball holder. The skill questions asked of a player need its m_ActionCard set first.
// ComputerPlayers adds a BattleAIManager for the tests in which players are created, cleared and
// renewed per side. The panel, engine and sides are shared by all rows of a test, so each row sets
// again the values it depends on.
class ComputerPlayer : public cardpanel_test::CardPanel
{
};

// Completed is a free function with no state of its own, so its calls are gathered here. The list
// outlives a test and must be cleared before use.
std::vector<BattleAI*> g_Completed;
void Completed(BattleAI* AI)
{
    g_Completed.push_back(AI);
}

TEST_F(ComputerPlayer, ComputerPlayerKeepsItsSidesAndReportsCompletionOnlyWhenAsked)
{
    BattleCard* view = Bind(UserSide(), 0, MakeCard(), eDETAILPOS::CENTER);
    BattleAI* ai = view->get_gameObject()->AddComponent<BattleAI>();
    ai->Awake();
    EXPECT_EQ(ai->m_AttackPercent, 80);
    EXPECT_EQ(ai->m_AttackHPRate1, 60);
    EXPECT_EQ(ai->m_AttackHPRate2, 20);
    // The base rules answer yes here although the test has set no action card; the types that look
    // at the situation are asked further down.
    EXPECT_TRUE(ai->IsVaildSkillAIType());

    g_Completed.clear();
    ai->CompleteAI(); // no callback yet: nothing happens
    EXPECT_TRUE(g_Completed.empty());
    ai->SetParam(&Completed, UserSide(), RivalSide());
    EXPECT_EQ(ai->get_AIPlayer(), UserSide());
    EXPECT_EQ(ai->get_RivalAIPlayer(), RivalSide());
    ai->CompleteAI();
    // Comparing the whole list checks both that the callback ran once and that it was given this
    // very player.
    EXPECT_EQ(g_Completed, (std::vector<BattleAI*>{ai}));
}

TEST_F(ComputerPlayer, SideIsHurtBelowAMeanHPRateOf85PercentCountingDownedCards)
{
    // The limit lies at a sum of 9.35 full cards: 9.36 / 11 is 85.1 % and still fit, 9.33 / 11 is
    // 84.8 % and hurt. A downed card stays in the divisor; if it were left out, two down would
    // give a mean of 100 % and the side would not be hurt.
    struct Case
    {
        const char* what;
        std::vector<float> rates; // HP rate of the side's first cards; the rest stay full
        bool low;
    };
    // 11 cards: ten full and one at r give a mean of (10 + r) / 11.
    const std::vector<Case> cases = {
        {"all full", {}, false},
        {"one down: 10/11 is 90.9 %", {0.0f}, false},
        {"two down: 9/11 is 81.8 %", {0.0f, 0.0f}, true},
        {"two at half: 10/11 is 90.9 %", {0.5f, 0.5f}, false},
        {"85.1 % is not hurt", {0.36f, 0.0f}, false}, // (9 + 0.36) / 11
        {"84.8 % is hurt", {0.33f, 0.0f}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        User* side = RivalSide();
        for (int32_t i = 0; i < side->m_CardList->get_Count(); ++i)
        {
            Card* card = side->m_CardList->get_Item(i);
            const float rate = i < static_cast<int32_t>(c.rates.size()) ? c.rates[i] : 1.0f;
            // All cards are set in each row, the full ones too, so no damage from the row before
            // remains. A downed card is one with 0 HP here; no status is set.
            card->set_HP(static_cast<float>(card->get_MaxHP()) * rate);
        }
        BattleCard* view = Bind(side, 0, side->m_CardList->get_Item(0), eDETAILPOS::CENTER);
        EXPECT_EQ(BattleAI::IsLowHPAllCards(view), c.low);
    }
}

TEST_F(ComputerPlayer, VornGaugeCountsAsFullFrom300)
{
    BattleCard* view = Bind(UserSide(), 0, MakeCard(), eDETAILPOS::CENTER);
    // The limit itself counts as full: 299 is not, 300 is. The amount is set on the side and read
    // through the view, so the view must be bound to that side.
    for (const auto& [vorns, full] :
         std::vector<std::pair<int32_t, bool>>{{0, false}, {299, false}, {300, true}, {301, true}})
    {
        UserSide()->set_BattleVorns(vorns);
        EXPECT_EQ(BattleAI::IsMaxVorns(view), full) << vorns << " Vorns";
    }
}
} // namespace

namespace
{
TEST_F(ComputerPlayer, SideCanPayTheActiveSkillFromItsCostAndNeverWithoutOne)
{
    // The skill row is added before the card that names its ID, so that the card's skill can be
    // found when the cost is asked.
    AddSkill(911, eSkType::active)->set_Sk_Max_Level(2.0f);
    Card* skilled = MakeCard(eChType::ATK, eChElement::fire, 911);
    // The cost is taken from the engine rather than written down, so the rows stay on both sides
    // of the limit if the cost rule changes. It must be above 0, or the row that is one short
    // would set a negative amount.
    const int32_t cost = engine->GetNeedSkillVorns(skilled);
    ASSERT_GT(cost, 0);
    struct Case
    {
        const char* what;
        bool hasSkill;
        int32_t vorns;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"one short", true, cost - 1, false},           {"exactly the cost", true, cost, true},
        {"more than the cost", true, cost + 100, true}, {"no active skill, full gauge", false, 300, false},
        {"no active skill, no Vorns", false, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The view is bound again in each row, which takes the skilled card off it for the last
        // two. Those show that even 300 Vorns pay for nothing without an active skill.
        BattleCard* view = Bind(UserSide(), 0, c.hasSkill ? skilled : MakeCard(), eDETAILPOS::CENTER);
        UserSide()->set_BattleVorns(c.vorns);
        EXPECT_EQ(view->IsValidSkillVorns(), c.valid);
    }
}
} // namespace

namespace
{
class ComputerPlayers : public ComputerPlayer
{
protected:
    void SetUp() override
    {
        ComputerPlayer::SetUp();
        // The manager is held statically, so one left from an earlier test is dropped before a new
        // one wakes, and this one is dropped again in TearDown.
        BattleAIManager::ResetForTests();
        manager = KGameObject::New(Str("AI"))->AddComponent<BattleAIManager>();
        manager->Awake();
    }
    void TearDown() override
    {
        BattleAIManager::ResetForTests();
        ComputerPlayer::TearDown();
    }
    // Looks for the component on the view's object and not at m_BattleAI, so a player that was
    // removed or never made shows as null.
    static BattleAI* AIOf(BattleCard* view) { return view->get_gameObject()->GetComponent<BattleAI>(); }
    BattleAIManager* manager = nullptr;
};

TEST_F(ComputerPlayers, EachCardGetsTheClassOfItsTypeAndViewsWithoutACardGetNone)
{
    struct Case
    {
        eChType type;
        const char* className;
    };
    // Types without a class of their own play by the base rules.
    const std::vector<Case> cases = {
        {eChType::PHY, "BattleAI_PHY"}, {eChType::BAL, "BattleAI_BAL"}, {eChType::INT, "BattleAI_INT"},
        {eChType::SPD, "BattleAI_SPD"}, {eChType::ABI, "BattleAI_ABI"}, {eChType::ATK, "BattleAI"},
        {eChType::SUP, "BattleAI"},     {eChType::HER, "BattleAI"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.className);
        // The rows use the same view again, so the player of the row before is cleared first;
        // otherwise the class found could be the old one.
        manager->Initialize();
        BattleCard* carded = Bind(RivalSide(), 1, MakeCard(c.type), eDETAILPOS::CENTER);
        BattleCard* empty = ViewAt(RivalSide(), 3);
        // A view without a card stands on the side that gets its players, so creating them for the
        // whole side has to pass over it.
        empty->m_CardInfo = nullptr;
        manager->CreateAI(RivalSide());
        BattleAI* ai = AIOf(carded);
        ASSERT_NE(ai, nullptr);
        // The name comes from the class of the object itself; the pointer is a BattleAI for each
        // type and would not tell them apart.
        EXPECT_EQ(ai->GetClass()->name, c.className);
        EXPECT_EQ(carded->m_BattleAI.Get(), ai);
        EXPECT_EQ(ai->get_AIPlayer(), RivalSide());
        // CreateAI is given one side only, so the opponent has to be worked out from it.
        EXPECT_EQ(ai->get_RivalAIPlayer(), UserSide());
        EXPECT_EQ(AIOf(empty), nullptr);
        // Woken by hand to check that the classes of the types keep the base's attack percentage.
        ai->Awake();
        EXPECT_EQ(ai->m_AttackPercent, 80);
    }
}

TEST_F(ComputerPlayers, InitializeClearsBothSidesAndTheLinePushViews)
{
    BattleCard* mine = Bind(UserSide(), 0, MakeCard(eChType::PHY), eDETAILPOS::LEFT);
    BattleCard* theirs = Bind(RivalSide(), 4, MakeCard(eChType::SPD), eDETAILPOS::RIGHT);
    BattleCard* push = panel->GetLinePushCard(UserSide());
    ASSERT_NE(push, nullptr);
    push->m_CardInfo = MakeCard(eChType::BAL);
    // This view is not filled through Bind, so its card and owner are both set by hand before a
    // player is made for it.
    push->m_Owner = UserSide();
    manager->CreateAI(UserSide());
    manager->CreateAI(RivalSide());
    // The line-push view gets its player through the call for a single view, apart from those of
    // the two sides.
    manager->CreateAI(push);
    ASSERT_NE(AIOf(mine), nullptr);
    ASSERT_NE(AIOf(theirs), nullptr);
    ASSERT_NE(AIOf(push), nullptr);
    // A fresh one replaces the line-push view's player.
    BattleAI* first = AIOf(push);
    manager->CreateAI(push);
    EXPECT_NE(AIOf(push), first);
    manager->Initialize();
    EXPECT_EQ(AIOf(mine), nullptr);
    EXPECT_EQ(AIOf(theirs), nullptr);
    EXPECT_EQ(AIOf(push), nullptr);
}

// Renewing both sides ends as Initialize and CreateAI of both sides do, but a view whose class
// stays keeps its component, with nothing of its last turn left (action card, changed rule
// values, sides) and its invokes stopped; a view whose card changed type gets a new player of the
// new class, a view without a card and the line-push view none.
TEST_F(ComputerPlayers, RenewingKeepsAnUnchangedPlayerAsIfNewAndReplacesOrRemovesTheRest)
{
    // Each of the four views has its own fate in the second renewal: the card keeps its type,
    // changes it, is taken away, or sits on the line-push view.
    BattleCard* kept = Bind(UserSide(), 0, MakeCard(eChType::PHY), eDETAILPOS::LEFT);
    BattleCard* changed = Bind(RivalSide(), 4, MakeCard(eChType::SPD), eDETAILPOS::RIGHT);
    BattleCard* emptied = Bind(RivalSide(), 2, MakeCard(eChType::ATK), eDETAILPOS::CENTER);
    BattleCard* push = panel->GetLinePushCard(UserSide());
    ASSERT_NE(push, nullptr);
    push->m_CardInfo = MakeCard(eChType::BAL);
    push->m_Owner = UserSide();
    // No view has a player yet, so this first renewal has to create them. The line-push view gets
    // its own afterwards, as renewing makes none for it.
    manager->RenewAI(UserSide(), RivalSide());
    manager->CreateAI(push);
    BattleAI* keptAI = AIOf(kept);
    BattleAI* changedAI = AIOf(changed);
    ASSERT_NE(keptAI, nullptr);
    ASSERT_NE(changedAI, nullptr);
    ASSERT_NE(AIOf(emptied), nullptr);
    ASSERT_NE(AIOf(push), nullptr);
    EXPECT_EQ(changedAI->GetClass()->name, std::string("BattleAI_SPD"));

    // The last turn's leftovers.
    keptAI->m_ActionCard = changed;
    keptAI->m_AttackPercent = 5;
    // Both sides are set to the rival, so the first one is wrong until the renewal gives the view
    // its own side back.
    keptAI->SetParam(nullptr, RivalSide(), RivalSide());
    keptAI->set_enabled(false);
    // No time passes before the renewal, so the five-second call is still waiting then. The
    // assertion after it makes sure there is something to stop.
    keptAI->Invoke(Str("StartAttack"), 5.0f);
    ASSERT_TRUE(keptAI->IsInvoking(Str("StartAttack")));
    changed->m_CardInfo = MakeCard(eChType::INT);
    emptied->m_CardInfo = nullptr;

    manager->RenewAI(UserSide(), RivalSide());
    // The same address shows that the component was kept, so the checks that follow are about a
    // reset and not about a fresh object.
    EXPECT_EQ(AIOf(kept), keptAI) << "the same class keeps its component";
    EXPECT_EQ(kept->m_BattleAI.Get(), keptAI);
    EXPECT_EQ(keptAI->m_ActionCard.Get(), nullptr);
    EXPECT_EQ(keptAI->m_AttackPercent, 80);
    EXPECT_EQ(keptAI->get_AIPlayer(), UserSide());
    EXPECT_EQ(keptAI->get_RivalAIPlayer(), RivalSide());
    EXPECT_TRUE(keptAI->get_enabled());
    EXPECT_FALSE(keptAI->IsInvoking(Str("StartAttack")));
    BattleAI* now = AIOf(changed);
    ASSERT_NE(now, nullptr);
    // The type went from SPD to INT, so the old component cannot serve: a new one must be on the
    // object and in m_BattleAI.
    EXPECT_NE(now, changedAI);
    EXPECT_EQ(now->GetClass()->name, std::string("BattleAI_INT"));
    EXPECT_EQ(changed->m_BattleAI.Get(), now);
    EXPECT_EQ(now->get_AIPlayer(), RivalSide());
    EXPECT_EQ(AIOf(emptied), nullptr);
    EXPECT_EQ(AIOf(push), nullptr) << "as after Initialize";
}
} // namespace

namespace
{
TEST_F(ComputerPlayer, SkillDrawLimitGrowsWithTheMainSkillLevelAndAFullGauge)
{
    struct Case
    {
        int32_t lv;
        bool longPass, maxVorns;
        int32_t limit;
    };
    // The limit is 25 for each level above the first, plus 25 for a long pass: level 2 with a long
    // pass gives 25 + 25 = 50. A full gauge adds 20 at levels 2 and 4 (25 to 45, 75 to 95) but
    // leaves level 1 at 0. Level 0 gives -25, so the result is not held at zero.
    const std::vector<Case> cases = {
        {1, false, false, 0}, {1, false, true, 0},    {1, true, false, 25},   {2, false, false, 25},
        {2, false, true, 45}, {2, true, false, 50},   {3, false, false, 50},  {4, false, false, 75},
        {4, false, true, 95}, {5, false, false, 100}, {0, false, false, -25},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BattleAI::SkillUseLimit(c.lv, c.longPass, c.maxVorns), c.limit)
            << "level " << c.lv << (c.longPass ? " long pass" : "") << (c.maxVorns ? " full gauge" : "");
}

TEST_F(ComputerPlayer, HealingSkillNeedingTheValidConditionWaitsForAHurtSide)
{
    struct Case
    {
        const char* what;
        eSkType type;
        int32_t condition;
        int32_t effect;
        bool sideHurt;
        bool valid;
    };
    // Waiting takes all three together: an active skill, condition 1 and effect 2. Each of the
    // last three rows lacks one of them and keeps the side fit, so their yes cannot come from a
    // hurt side.
    const std::vector<Case> cases = {
        {"healing, condition 1, side fit", eSkType::active, 1, 2, false, false},
        {"healing, condition 1, side hurt", eSkType::active, 1, 2, true, true},
        {"healing without condition 1", eSkType::active, 0, 2, false, true},
        {"condition 1 without healing", eSkType::active, 1, 3, false, true},
        {"not an active skill", eSkType::passive, 1, 2, false, true},
    };
    int32_t id = 950;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The ID goes up before use, so each row has its own skill (951, 952 and so on) and none
        // changes the row of another.
        Skill* skill = AddSkill(++id, c.type);
        skill->set_Sk_condition1(c.condition);
        skill->set_Sk_Effect1(c.effect);
        User* side = RivalSide();
        for (int32_t i = 0; i < side->m_CardList->get_Count(); ++i)
        {
            Card* card = side->m_CardList->get_Item(i);
            // Three of eleven cards at 0 HP leave a mean of 8/11, 72.7 %, well under the 85 %
            // limit; in the other rows all are filled again.
            card->set_HP(c.sideHurt && i < 3 ? 0.0f : static_cast<float>(card->get_MaxHP()));
        }
        BattleCard* view = Bind(side, 0, MakeCard(eChType::INT, eChElement::fire, id), eDETAILPOS::CENTER);
        BattleAI* ai = view->get_gameObject()->AddComponent<BattleAI>();
        // The question is about the skill of the action card, so the card is set before asking.
        ai->m_ActionCard = view;
        EXPECT_EQ(ai->IsValidSkillIncHP(), c.valid);
        // Removed at once, since the next row uses the same view and would otherwise find two
        // players on it.
        KestoEngine::Object::DestroyImmediate(ai);
    }
}
} // namespace

namespace
{
// Opens the situation terms to the test.
class SituationReader : public BattleAI
{
public:
    using BattleAI::BallSide;
    using BattleAI::LowestTargetHP;
    using BattleAI::LowestTargetHPRate;
    using BattleAI::TargetCount;
};

TEST_F(ComputerPlayer, SituationTermsStartFromOneAndTenThousandAndFollowTheBall)
{
    struct Case
    {
        const char* what;
        std::vector<float> rates; // HP rate of each target
        float lowestRate;
    };
    const std::vector<Case> cases = {
        {"no targets", {}, 1.0f},
        {"one target", {0.6f}, 0.6f},
        {"the smallest of three", {0.8f, 0.25f, 0.5f}, 0.25f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The target list belongs to the panel and keeps its entries between rows, so it is
        // emptied before the row's targets are added.
        panel->m_TargetObjectList->Clear();
        // The expected value starts at 10000 as the tested one does: it is the answer without
        // targets, and no answer is higher, even if each target has more HP.
        float lowestHP = 10000.0f;
        for (size_t k = 0; k < c.rates.size(); ++k)
        {
            BattleCard* view = Bind(UserSide(), static_cast<int>(k), MakeCard(), eDETAILPOS::CENTER);
            Card* card = view->m_CardInfo.Get();
            card->set_HP(static_cast<float>(card->get_MaxHP()) * c.rates[k]);
            // The HP is read back from the card, so the expected value holds whatever the card
            // made of the product.
            lowestHP = std::min(lowestHP, card->get_HP());
            panel->m_TargetObjectList->Add(view->get_gameObject());
        }
        EXPECT_EQ(SituationReader::TargetCount(), static_cast<int32_t>(c.rates.size()));
        EXPECT_FLOAT_EQ(SituationReader::LowestTargetHPRate(), c.lowestRate);
        EXPECT_FLOAT_EQ(SituationReader::LowestTargetHP(), lowestHP);
    }

    // A ball without a holder has no side, so callers must allow for null.
    engine->set_BallOwnCard(nullptr);
    EXPECT_EQ(SituationReader::BallSide(), nullptr);
    BattleCard* holder = Bind(RivalSide(), 2, MakeCard(), eDETAILPOS::CENTER);
    engine->set_BallOwnCard(holder);
    EXPECT_EQ(SituationReader::BallSide(), RivalSide());
}
} // namespace

namespace
{
TEST_F(ComputerPlayer, BalanceAndPhysicalTypesHoldTheSkillAgainstWeakOrManyTargets)
{
    struct Case
    {
        const char* what;
        std::vector<float> targets; // HP rates
        float own;
        bool bal, phy, others;
    };
    // The second row sits on both limits, a target at 35 % and own HP at 70 %, and still lets the
    // skill go; only values below them hold it. BAL holds it for a weak target, three targets or
    // low own HP, PHY for a weak target alone. Without targets the count is 0 and the lowest rate
    // 1, so nothing holds it.
    const std::vector<Case> cases = {
        {"no targets, fit", {}, 1.0f, true, true, true},
        {"a target at 35 %", {0.35f}, 0.7f, true, true, true},
        {"a target below 35 %", {0.9f, 0.3f}, 1.0f, false, false, true},
        {"three targets", {0.9f, 0.9f, 0.9f}, 1.0f, false, true, true},
        {"own HP below 70 %", {0.9f}, 0.6f, false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        panel->m_TargetObjectList->Clear();
        for (size_t k = 0; k < c.targets.size(); ++k)
        {
            BattleCard* target = Bind(UserSide(), static_cast<int>(k), MakeCard(), eDETAILPOS::CENTER);
            target->m_CardInfo->set_HP(static_cast<float>(target->m_CardInfo->get_MaxHP()) * c.targets[k]);
            panel->m_TargetObjectList->Add(target->get_gameObject());
        }
        // The acting view is on the other side from the targets, so binding it does not replace
        // the card of a target.
        BattleCard* view = Bind(RivalSide(), 0, MakeCard(), eDETAILPOS::CENTER);
        view->m_CardInfo->set_HP(static_cast<float>(view->m_CardInfo->get_MaxHP()) * c.own);
        KGameObject* object = view->get_gameObject();
        // All six players sit on the same object and are asked about the same situation, so
        // different answers come from their classes alone.
        const std::vector<std::pair<BattleAI*, bool>> players = {
            {object->AddComponent<BattleAI_BAL>(), c.bal},    {object->AddComponent<BattleAI_PHY>(), c.phy},
            {object->AddComponent<BattleAI_INT>(), c.others}, {object->AddComponent<BattleAI_SPD>(), c.others},
            {object->AddComponent<BattleAI_ABI>(), c.others}, {object->AddComponent<BattleAI>(), c.others},
        };
        for (const auto& [ai, expected] : players)
        {
            ai->m_ActionCard = view;
            EXPECT_EQ(ai->IsVaildSkillAIType(), expected) << ai->GetClass()->name;
            // Each player goes once it has answered, after its class name was read for the
            // message, so the next row starts with none on the view.
            KestoEngine::Object::DestroyImmediate(ai);
        }
    }
}
} // namespace
