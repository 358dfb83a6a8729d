// The computer player's decisions on the "Battle" tree made in a running world: one row per match
// situation, each run from a seed whose next draws the row needs (peeked from a copy of the engine's
// stream), checking the one command pressed and the number of draws the rules took; the components
// the manager adds and removes; and the timed start of a decision on the virtual clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/battle-ui/BattlePanelManager.h"
#include "tests/game/match/TurnWorld.h"
#include "tests/game/support/TutorialRecorder.h"

using namespace game;
using matchscene_test::TurnWorld;
using Line = eBATTLEPLAY_POSITION;

namespace
{
// What a row needs of its next draws, in order: each a draw of Range(min, 100) from `lo` and below
// `hi`.
struct Draw
{
    // Passed to Range as its lower bound, with 100 as the upper. It has to match the call the
    // rules make, because the same stream state read with another range gives another value.
    int32_t min;
    // The window is half open, so {0, 79, 80} accepts just the value 79 and {0, 80, 81} just 80:
    // the two sides of an 80 % limit.
    int32_t lo;
    int32_t hi;
};

// Fixture for one decision at a time. A test rigs the situation, makes the computer player with
// AIFor and picks the random stream with SeedFor before it starts the decision; each step relies
// on the state the one before it left.
class ComputerPlayerRules : public TurnWorld
{
protected:
    // The rival's view 1 acts for the rival side, on `line`; the player's forwards 0.. are the
    // targets; the ball with the acting view or with the player's forward 0.
    BattleCard* Rig(eChType type, Line line, bool ownBall, int targets)
    {
        BattleCard* acting = View(rival, 1);
        // The type goes on the card's row and must be there before CreateAI runs, since the
        // manager picks the component's class from it: PHY gives BattleAI_PHY.
        RowOf(acting->m_CardInfo.Get())->set_Ch_Type(type);
        rival->m_CurrentPosition = line;
        // Targets are the player's forwards 0 to targets - 1. With 0 targets and the ball on the
        // player's side, forward 0 still holds the ball but is not in the list.
        std::vector<BattleCard*> list;
        for (int i = 0; i < targets; ++i)
            list.push_back(View(user, i));
        Situation(ownBall ? acting : View(user, 0), list);
        // Set by hand because the rule rows call StartAttack directly; on the timed path
        // StartBattleAI sets it.
        panel->m_BattleActionCard = acting;
        return acting;
    }
    // The computer player the manager gives the view, with the view it decides for.
    BattleAI* AIFor(BattleCard* view)
    {
        BattleAIManager::get_Instance()->CreateAI(view);
        BattleAI* ai = view->m_BattleAI.Get();
        ai->m_ActionCard = view;
        return ai;
    }
    // Seeds the engine's stream with the first seed whose next draws meet `needs` (the rows ask for
    // the draw just below or at each limit, so a moved limit changes the command).
    static bool SeedFor(const std::vector<Draw>& needs)
    {
        // A need for one value out of about a hundred fits roughly one seed in a hundred, and a
        // pair such as 80 to 99 followed by 79 roughly one in five hundred, so 19999 seeds leave
        // ample room.
        for (int32_t seed = 1; seed < 20000; ++seed)
        {
            KestoEngine::Random::set_seed(seed);
            const KestoEngine::RandomState saved = KestoEngine::GetScriptRandomState();
            bool fits = true;
            // The draws are made in the order the rules will make them, and the loop goes on after
            // a miss; `fits` can only turn false. An empty list accepts seed 1 at once.
            for (const Draw& d : needs)
                if (const int32_t v = KestoEngine::Random::Range(d.min, 100); v < d.lo || v >= d.hi)
                    fits = false;
            // Peeking used up draws. Putting the saved state back lets the rules receive the very
            // values that were tested, not the ones after them.
            KestoEngine::GetScriptRandomState() = saved;
            if (fits)
                return true;
        }
        // No seed fitted; the caller asserts on this, so a row cannot run with draws it did not
        // ask for.
        return false;
    }
    Card* UserKeeper() { return user->GetFormationCard(Line::POS_GK, 0); }
};

// Runs each row in a fresh world: rig, shape, computer player, seed, decision. Both the command
// and the number of draws are compared, so a rule that reaches the right command through an extra
// or a missing draw still fails.
TEST_F(ComputerPlayerRules, EachSituationPressesItsOneCommandAfterItsDraws)
{
    using Shape = std::function<void(BattleCard*)>;
    struct Row
    {
        const char* what;
        eChType type;
        Line line;
        bool ownBall;
        int targets;
        // Applied to the acting view after Rig and before the computer player is made, so it may
        // even replace the card.
        Shape shape;
        // May list fewer draws than `draws` counts. The healing rows leave it empty yet expect one
        // draw: the draw is made, but the row does not depend on choosing its value.
        std::vector<Draw> needs;
        std::string pressed;
        int draws;
    };
    const Shape none = [](BattleCard*) {};
    // The player's keeper at that HP.
    // The player's keeper at 10 % HP (not down) and the acting card's ATK at 2 x int(2 x its HP)
    // plus `margin`.
    auto againstKeeper = [this](int32_t margin) {
        return [this, margin](BattleCard* v) {
            // The margin decides between two rows. With margin 0 the ATK equals the limit and the
            // card passes without a draw; with margin 1 it is over the limit and the 90 % draw is
            // made.
            Card* keeper = UserKeeper();
            HPRate(keeper, 0.1f);
            Card* card = v->m_CardInfo.Get();
            // The doubled HP is cut to a whole number before the second doubling. A keeper at
            // 123.4 HP gives 246.8, then 246, then 492, and margin 1 asks for an ATK of 493.
            const int32_t atk = 2 * static_cast<int32_t>(keeper->get_HP() + keeper->get_HP()) + margin;
            // The effect adds the difference between the wanted ATK and the present one, so the
            // result does not depend on the card's base value; the check below confirms that it
            // lands on the exact point.
            Effect(card, eSKEFFECT::SK_Eff_IncAtk, static_cast<float>(atk - card->get_ATK()));
            ASSERT_EQ(card->get_ATK(), atk);
        };
    };
    const Shape strongerThanKeeper = againstKeeper(1);
    auto ownHP = [](float rate) { return [rate](BattleCard* v) { HPRate(v->m_CardInfo.Get(), rate); }; };
    // An active skill of that main-skill level; `vorns` on the rival side.
    auto skill = [this](int32_t lv, std::vector<eSKCONDITION> conditions = {}, std::vector<eSKEFFECT> effects = {},
                        int32_t vorns = 100, bool gaugeFull = true) {
        // Captures by value: the returned shape runs long after this call has ended, when its
        // parameters no longer exist.
        return [=, this](BattleCard* v) {
            GiveActiveSkill(v->m_CardInfo.Get(), lv, gaugeFull, conditions, effects);
            // The Vorns matter for level 2: with 300 a draw of 44 still uses the skill, while with
            // 299 a draw of 25 does not.
            rival->set_BattleVorns(vorns);
        };
    };
    const eSKCONDITION longPass = eSKCONDITION::SK_Con_ActiveLongPass;
    const eSKCONDITION actValid = eSKCONDITION::SK_Con_Act_Valid;
    const eSKEFFECT healing = eSKEFFECT::SK_Eff_IncRateHP;
    // The rival side hurt: a mean HP rate below 85 %.
    auto hurtSide = [this](BattleCard* v) {
        // Counts the downed cards so that three at most lose their HP. With eleven cards at full
        // HP this leaves a mean of 8/11, about 73 %, under the 85 % limit.
        int32_t downed = 0;
        for (int32_t i = 0; i < rival->m_CardList->get_Count() && downed < 3; ++i)
            if (Card* card = rival->m_CardList->get_Item(i); card != v->m_CardInfo.Get())
            {
                // The acting card is skipped above, so its own HP rate stays as it was and the
                // side's mean is what changes the decision.
                card->set_HP(0.0f);
                ++downed;
            }
    };
    auto tutorialCard = [this](int32_t step) {
        return [this, step](BattleCard* v) {
            // The type is set here again because this shape replaces the card, and the type Rig
            // wrote belongs to the row of the former one.
            world->AddCharacter(BattleAI::c_nTutorialStealCard, 3, 100, 300, 1.0f)->set_Ch_Type(eChType::INT);
            Card* card = Card::New();
            card->data = card_test::CardTestWorld::UserCard(card_test::CardTestWorld::Record(
                BattleAI::c_nTutorialStealCard, BattleAI::c_nTutorialStealCard, 10, 0));
            card->Init(Enemy::StaticClass());
            // From here on the view decides for the tutorial card, whose id the computer player
            // has a constant for. The rest of the situation stays as Rig made it.
            v->SetCardInfo(card, rival, false);
            // The normal tutorial is started before its step is set. The rows probe both ends of
            // the step range: 58 and 68 steal, 57 and 69 wait.
            TutorialRecorder::Instance().StartNormal();
            TutorialRecorder::Instance().SetNormalState(step);
        };
    };
    // The player's keeper at that HP rate.
    auto keeperRate = [this](float rate) { return [this, rate](BattleCard*) { HPRate(UserKeeper(), rate); }; };
    // The acting card received a pass (by a skill or not).
    auto received = [](bool bySkill) {
        return [bySkill](BattleCard* v) {
            // A gain from a pass marks the card as its receiver; the flag below tells a skill pass
            // from an ordinary one, and the rows expect different rules for the two.
            v->m_CardInfo->IncATKByPass = 100;
            v->m_CardInfo->IncATKBySkillPass = bySkill;
        };
    };
    auto combine = [](Shape a, Shape b) {
        // Holds copies of both shapes and runs them in the order given, on the same view.
        return [a, b](BattleCard* v) {
            a(v);
            b(v);
        };
    };
    // A gain of 5000 ATK is meant to lift the card above the rest of its side, as the skill-pass
    // row needs.
    const Shape strongest = [this](BattleCard* v) { Effect(v->m_CardInfo.Get(), eSKEFFECT::SK_Eff_IncAtk, 5000.0f); };
    const Shape linePush = [](BattleCard* v) { v->set_LinePush(true); };
    // The first target (the player's forward 0) at that HP rate.
    auto targetRate = [this](float rate) {
        // Forward 0 is the first target and, in the defending rows, also the holder of the ball.
        return [this, rate](BattleCard*) { HPRate(View(user, 0)->m_CardInfo.Get(), rate); };
    };
    // Most limits are covered by rows on both sides of them, such as draws of 79 and 80 or own HP
    // at 71 % and 69 %. A row added for a new limit should follow the same pattern.
    const std::vector<Row> rows = {
        {"defending without targets: waits", eChType::PHY, Line::POS_DF, false, 0, none, {}, "WaitBtnClick", 0},
        {"defending with targets at full HP: the base steal",
         eChType::INT,
         Line::POS_DF,
         false,
         2,
         none,
         {},
         "StealBtnClick",
         0},
        {"a physical defender steals on the 80 % draw",
         eChType::PHY,
         Line::POS_DF,
         false,
         2,
         ownHP(0.5f),
         {{0, 79, 80}},
         "StealBtnClick",
         1},
        {"a physical defender whose 80 % draw fails blocks",
         eChType::PHY,
         Line::POS_DF,
         false,
         2,
         ownHP(0.5f),
         {{0, 80, 81}},
         "BlockBtnClick",
         1},
        {"a forward with the ball and one target shoots",
         eChType::INT,
         Line::POS_FW,
         true,
         1,
         none,
         {},
         "ShootBtnClick",
         0},
        {"two targets, ATK over 2 x int(2 x keeper HP), the 90 % draw holds: shoots",
         eChType::INT,
         Line::POS_FW,
         true,
         2,
         strongerThanKeeper,
         {{0, 89, 90}},
         "ShootBtnClick",
         1},
        {"two targets, the 90 % draw fails: the base attack passes",
         eChType::INT,
         Line::POS_FW,
         true,
         2,
         strongerThanKeeper,
         {{0, 90, 91}},
         "PassBtnClick",
         1},
        {"two targets, ATK just 2 x int(2 x keeper HP): no draw, a pass",
         eChType::INT,
         Line::POS_FW,
         true,
         2,
         againstKeeper(0),
         {},
         "PassBtnClick",
         0},
        {"two targets against a full keeper: no draw, a pass",
         eChType::INT,
         Line::POS_FW,
         true,
         2,
         none,
         {},
         "PassBtnClick",
         0},
        {"a balance forward with one target uses its usable skill",
         eChType::BAL,
         Line::POS_FW,
         true,
         1,
         skill(1),
         {},
         "Skill",
         0},
        {"a speed forward with one target and an empty skill gauge shoots",
         eChType::SPD,
         Line::POS_FW,
         true,
         1,
         skill(5, {}, {}, 100, false),
         {},
         "ShootBtnClick",
         0},
        {"main skill level 1: never used",
         eChType::INT,
         Line::POS_DF,
         false,
         1,
         skill(1),
         {{1, 0, 100}},
         "StealBtnClick",
         1},
        // The skill's first condition lets it be used without the ball; the long pass in its second
        // slot sets the limit.
        {"level 1 long-pass skill below 25: used",
         eChType::INT,
         Line::POS_DF,
         false,
         1,
         skill(1, {actValid, longPass}),
         {{1, 24, 25}},
         "Skill",
         1},
        {"level 4 below 75: used", eChType::INT, Line::POS_DF, false, 1, skill(4), {{1, 74, 75}}, "Skill", 1},
        {"level 4 from 75: not used",
         eChType::INT,
         Line::POS_DF,
         false,
         1,
         skill(4),
         {{1, 75, 76}},
         "StealBtnClick",
         1},
        {"level 2 below 25: used", eChType::INT, Line::POS_DF, false, 1, skill(2), {{1, 24, 25}}, "Skill", 1},
        {"level 2 at 44 with 300 Vorns: used",
         eChType::INT,
         Line::POS_DF,
         false,
         1,
         skill(2, {}, {}, 300),
         {{1, 44, 45}},
         "Skill",
         1},
        {"level 2 at 25 without a full gauge of Vorns: not used",
         eChType::INT,
         Line::POS_DF,
         false,
         1,
         skill(2, {}, {}, 299),
         {{1, 25, 26}},
         "StealBtnClick",
         1},
        {"a healing skill of a healthy side: not used",
         eChType::INT,
         Line::POS_DF,
         false,
         1,
         skill(5, {actValid}, {healing}),
         {},
         "StealBtnClick",
         1},
        {"a healing skill of a hurt side: used",
         eChType::INT,
         Line::POS_DF,
         false,
         1,
         [&](BattleCard* v) {
             // Same skill as in the row before, and one draw in both. Only the side's health
             // differs, so it alone turns the steal into the skill.
             skill(5, {actValid}, {healing})(v);
             hurtSide(v);
         },
         {},
         "Skill",
         1},
        {"an ability card with the ball passes", eChType::ABI, Line::POS_MF, true, 2, none, {}, "PassBtnClick", 0},
        {"a forward facing a keeper at 5 % shoots at once",
         eChType::INT,
         Line::POS_FW,
         true,
         2,
         keeperRate(0.05f),
         {},
         "ShootBtnClick",
         0},
        {"a speed forward facing a keeper at 5 % uses its skill on the draw",
         eChType::SPD,
         Line::POS_FW,
         true,
         2,
         combine(keeperRate(0.05f), skill(5)),
         {},
         "Skill",
         1},
        {"an ordinary pass's receiver on the forward line, the keeper below 8 %: shoots",
         eChType::INT,
         Line::POS_FW,
         true,
         3,
         combine(keeperRate(0.07f), received(false)),
         {},
         "ShootBtnClick",
         0},
        {"a balance receiver on the middle line attacks on the 80 % draw",
         eChType::BAL,
         Line::POS_MF,
         true,
         1,
         received(false),
         {{0, 79, 80}},
         "AttackBtnClick",
         1},
        {"a skill pass's receiver, the strongest of its side on the forward line: shoots",
         eChType::INT,
         Line::POS_FW,
         true,
         3,
         combine(received(true), strongest),
         {},
         "ShootBtnClick",
         0},
        {"a speed receiver on the forward line whose skill draw fails shoots",
         eChType::SPD,
         Line::POS_FW,
         true,
         3,
         combine(received(false), skill(4)),
         {{1, 75, 76}},
         "ShootBtnClick",
         1},
        {"an intelligent receiver there whose skill draw fails passes",
         eChType::INT,
         Line::POS_FW,
         true,
         3,
         combine(received(false), skill(4)),
         {{1, 75, 76}},
         "PassBtnClick",
         1},
        {"a speed forward with two targets and no keeper among them shoots",
         eChType::SPD,
         Line::POS_FW,
         true,
         2,
         none,
         {},
         "ShootBtnClick",
         0},
        {"a balance card on the middle line attacks on its first 80 % draw",
         eChType::BAL,
         Line::POS_MF,
         true,
         1,
         none,
         {{0, 79, 80}},
         "AttackBtnClick",
         1},
        {"a balance card whose first 80 % draw fails attacks on the second",
         eChType::BAL,
         Line::POS_MF,
         true,
         1,
         none,
         {{0, 80, 100}, {0, 79, 80}},
         "AttackBtnClick",
         2},
        {"a balance line-push forward facing a keeper below 40 % shoots on the 80 % draw",
         eChType::BAL,
         Line::POS_FW,
         true,
         3,
         combine(linePush, keeperRate(0.3f)),
         {{0, 79, 80}},
         "ShootBtnClick",
         1},
        {"a line-push keeper with the ball passes",
         eChType::INT,
         Line::POS_MF,
         true,
         2,
         combine(linePush, [](BattleCard* v) { v->m_bIsGK = true; }),
         {},
         "PassBtnClick",
         0},
        {"defending at 71 % HP: the base steal",
         eChType::INT,
         Line::POS_DF,
         false,
         2,
         ownHP(0.71f),
         {},
         "StealBtnClick",
         0},
        {"defending at 69 % HP against two: the base block",
         eChType::INT,
         Line::POS_DF,
         false,
         2,
         ownHP(0.69f),
         {},
         "BlockBtnClick",
         0},
        {"defending at 30 % HP against one target at 31 %: the base block",
         eChType::INT,
         Line::POS_DF,
         false,
         1,
         combine(ownHP(0.3f), targetRate(0.31f)),
         {},
         "BlockBtnClick",
         0},
        {"defending against one target at 30 %: the base steal",
         eChType::INT,
         Line::POS_DF,
         false,
         1,
         combine(ownHP(0.2f), targetRate(0.3f)),
         {},
         "StealBtnClick",
         0},
        {"with the ball at 79 % HP against a healthier target: the base pass",
         eChType::INT,
         Line::POS_MF,
         true,
         1,
         combine(ownHP(0.79f), targetRate(0.9f)),
         {},
         "PassBtnClick",
         0},
        {"with the ball against one target at 20 %: the base attack",
         eChType::INT,
         Line::POS_MF,
         true,
         1,
         combine(ownHP(0.1f), targetRate(0.2f)),
         {},
         "AttackBtnClick",
         0},
        {"with the ball at 85 % against a target at 90 %: attacks on the 80 % draw",
         eChType::INT,
         Line::POS_MF,
         true,
         1,
         combine(ownHP(0.85f), targetRate(0.9f)),
         {{0, 79, 80}},
         "AttackBtnClick",
         1},
        {"with the ball at 85 % against a target at 90 %, the draw fails: passes",
         eChType::INT,
         Line::POS_MF,
         true,
         1,
         combine(ownHP(0.85f), targetRate(0.9f)),
         {{0, 80, 81}},
         "PassBtnClick",
         1},
        {"card 90102 at tutorial step 58 steals",
         eChType::INT,
         Line::POS_DF,
         false,
         0,
         tutorialCard(58),
         {},
         "StealBtnClick",
         0},
        {"card 90102 at tutorial step 68 steals",
         eChType::INT,
         Line::POS_DF,
         false,
         0,
         tutorialCard(68),
         {},
         "StealBtnClick",
         0},
        {"card 90102 before the steps waits",
         eChType::INT,
         Line::POS_DF,
         false,
         0,
         tutorialCard(57),
         {},
         "WaitBtnClick",
         0},
        {"card 90102 at tutorial step 60 steals",
         eChType::INT,
         Line::POS_DF,
         false,
         0,
         tutorialCard(60),
         {},
         "StealBtnClick",
         0},
        {"card 90102 after the steps waits",
         eChType::INT,
         Line::POS_DF,
         false,
         0,
         tutorialCard(69),
         {},
         "WaitBtnClick",
         0},
        {"a type without a class holding the ball on the middle line: the base attack passes",
         eChType::ATK,
         Line::POS_MF,
         true,
         2,
         none,
         {},
         "PassBtnClick",
         0},
        {"a keeper without the ball blocks",
         eChType::INT,
         Line::POS_DF,
         false,
         1,
         [](BattleCard* v) { v->m_bIsGK = true; },
         {},
         "BlockBtnClick",
         0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The framework has already run SetUp once, so each row first drops the world before it.
        // The last row's world is left for the framework's own TearDown.
        TearDown();
        SetUp();
        // Rig comes first because shapes work on what it made: they change its card's values, or
        // swap the card itself.
        BattleCard* acting = Rig(row.type, row.line, row.ownBall, row.targets);
        row.shape(acting);
        // The clash a command starts rolls no critical hit (every card resists them), so the
        // draws counted are the computer player's own.
        for (User* side : {static_cast<User*>(user), static_cast<User*>(rival)})
            for (Card* card : *side->m_CardList)
                Effect(card, static_cast<eSKEFFECT>(34), 10.0f);
        // Made after the shape, so the component's class follows the type of the card the view
        // holds now.
        BattleAI* ai = AIFor(acting);
        // Seeding comes last before the decision; a draw made by the set-up in between would shift
        // the values the row asked for.
        ASSERT_TRUE(SeedFor(row.needs));
        // DrawsSince counts from this state, which is the stream as SeedFor restored it.
        const KestoEngine::RandomState before = KestoEngine::GetScriptRandomState();
        LogCapture log;
        // Called directly, without the delays of StartBattleAI, so the press can be read right
        // after it with no frame run.
        ai->StartAttack();
        // The whole list is compared: a second command, or none, fails as a wrong one does.
        EXPECT_EQ(Pressed(), (std::vector<std::string>{row.pressed}));
        EXPECT_EQ(DrawsSince(before), row.draws);
        // Waiting has a visible effect of its own, which the list of pressed commands would not
        // show.
        if (row.pressed == "WaitBtnClick")
        {
            EXPECT_TRUE(acting->m_ParentInvalidDEF->get_gameObject()->get_activeSelf()) << "marked unable to defend";
        }
    }
}

// Covers both forms of CreateAI, by side and by single view, and then Initialize, which must undo
// both.
TEST_F(ComputerPlayerRules, TheManagerGivesEveryShownViewTheClassOfItsTypeAndTakesThemAllAway)
{
    struct Case
    {
        eChType type;
        const char* cls;
    };
    // Five types have a class of their own. ATK has none, so its card gets the base class
    // BattleAI. The first four cases go to the rival's views and the last two to the player's.
    const Case cases[] = {{eChType::PHY, "BattleAI_PHY"}, {eChType::BAL, "BattleAI_BAL"},
                          {eChType::INT, "BattleAI_INT"}, {eChType::SPD, "BattleAI_SPD"},
                          {eChType::ABI, "BattleAI_ABI"}, {eChType::ATK, "BattleAI"}};
    BattleAIManager* manager = BattleAIManager::get_Instance();
    ASSERT_NE(manager, nullptr) << "the manager of the tree";
    for (int i = 0; i < 4; ++i)
        RowOf(View(rival, i)->m_CardInfo.Get())->set_Ch_Type(cases[i].type);
    // A view without a card gets none.
    BattleCard* empty = View(rival, 4);
    // The view itself stays; only its card is taken, before the side's components are made.
    empty->m_CardInfo = nullptr;
    manager->CreateAI(rival);
    for (int i = 0; i < 4; ++i)
    {
        BattleCard* view = View(rival, i);
        ASSERT_NE(view->m_BattleAI, nullptr) << i;
        const char* want = cases[i].cls;
        EXPECT_STREQ(brask_class_get_name(view->m_BattleAI->GetClass()), want) << i;
        EXPECT_EQ(view->m_BattleAI->get_AIPlayer(), rival);
        EXPECT_EQ(view->m_BattleAI->get_RivalAIPlayer(), user);
    }
    // Asks the object for the component and not the view's field, so a component added without
    // being stored would be found too.
    EXPECT_EQ(empty->get_gameObject()->GetComponent<BattleAI>(), nullptr);
    // The other two classes by name, on one view each.
    for (size_t i = 4; i < std::size(cases); ++i)
    {
        // Cases 4 and 5 go to the player's views 0 and 1, whose side had no components made so
        // far.
        BattleCard* view = View(user, static_cast<int>(i - 4));
        RowOf(view->m_CardInfo.Get())->set_Ch_Type(cases[i].type);
        manager->CreateAI(view);
        EXPECT_STREQ(brask_class_get_name(view->m_BattleAI->GetClass()), cases[i].cls);
        EXPECT_EQ(view->m_BattleAI->get_AIPlayer(), user);
    }
    // A line-push view too, then Initialize takes every component of both sides away.
    BattleCard* push = panel->GetLinePushCard(user);
    // The line-push view is given a card first, because a view without one gets no computer
    // player.
    push->SetCardInfo(user->GetCard(0), user, false);
    manager->CreateAI(push);
    ASSERT_NE(push->get_gameObject()->GetComponent<BattleAI>(), nullptr);
    manager->Initialize();
    for (User* side : {static_cast<User*>(user), static_cast<User*>(rival)})
        for (int i = 0; i < panel->GetPlayerCardsParent(side)->get_childCount(); ++i)
            EXPECT_EQ(View(side, i)->get_gameObject()->GetComponent<BattleAI>(), nullptr) << i;
    EXPECT_EQ(push->get_gameObject()->GetComponent<BattleAI>(), nullptr);
}

TEST_F(ComputerPlayerRules, AComputerTurnLocksThePanelShowsTheTargetsAfterHalfASecondAndDecidesAFifthLater)
{
    BattleCard* acting = Rig(eChType::INT, Line::POS_FW, true, 1);
    BattleAIManager::get_Instance()->CreateAI(acting);
    // Rig has set this card already. Clearing it shows that StartBattleAI puts it back.
    panel->m_BattleActionCard = nullptr;
    CommandPanelManager* commands = CommandPanelManager::get_Instance();
    commands->CommandClick = false;
    LogCapture log;
    const double start = now;
    acting->StartBattleAI();
    EXPECT_TRUE(commands->CommandClick) << "locked at once";
    EXPECT_EQ(panel->m_BattleActionCard.Get(), acting);
    BattlePanelManager* battlePanel = BattlePanelManager::get_Instance();
    // Cleared after the start, so the first frame that finds the acting card here is the one in
    // which the targets were shown.
    battlePanel->m_AttackCard = nullptr;
    double shown = -1.0;
    double decided = -1.0;
    // Ends with the first command or after 120 frames. If a moment does not come, its time stays
    // -1 and the checks below fail.
    for (int i = 0; i < 120 && decided < 0.0; ++i)
    {
        Frame();
        // Stores the time once, at the first sight of the card; later frames must not move it.
        if (shown < 0.0 && battlePanel->m_AttackCard.Get() == acting)
            shown = now - start;
        if (!Pressed().empty())
            decided = now - start;
    }
    EXPECT_GE(shown, 0.5);
    // Steps of 1/64 s let the moment fall a little late, so two frames are allowed: up to 0.53125
    // s.
    EXPECT_LE(shown, 0.5 + 2.0 / 64);
    EXPECT_EQ(battlePanel->m_TargetCard.Get(), View(user, 0));
    // Both times are rounded to a frame, so their difference may also come out one frame short of
    // 0.2 s.
    EXPECT_GE(decided - shown, 0.2 - 1.0 / 64);
    EXPECT_LE(decided - shown, 0.2 + 2.0 / 64);
    EXPECT_EQ(Pressed(), (std::vector<std::string>{"ShootBtnClick"}));
}
} // namespace
