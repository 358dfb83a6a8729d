// The card panel's choices for the active skills and the ball after a line-push action, over the
// panel's view groups made in code: the receiver of an active pass, the aim of a skill at the other
// side, and the view that takes the ball (or becomes the ball owner) after the action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/InvenCard.h"
#include "tests/game/match/CardPanelWorld.h"

using namespace game;
using cardpanel_test::CardPanel;

namespace
{
// The condition Place puts a view in. The first three concern the card's own state, while Hidden
// leaves the card untouched and switches off the view's game object.
enum class Stand
{
    Up,
    Down,
    BlackedOut,
    Hidden, // its view is inactive
};

// Fixture for the three tables below. Each test reuses the panel's views from case to case, so a
// case starts with ClearLine and then fills views from index 0 through Place.
class SkillChoices : public CardPanel
{
protected:
    // Binds a card from MakeCard to view i of the side, then applies the stand. The defaults give
    // an attack-type outfield card at the centre, so a test names only what its case depends on.
    BattleCard* Place(User* side, int i, Stand stand, eChType type = eChType::ATK, eDETAILPOS pos = eDETAILPOS::CENTER,
                      bool gk = false)
    {
        // The stand is applied after Bind, because it changes the card and view that Bind has just
        // joined. Up needs no branch.
        BattleCard* view = Bind(side, i, MakeCard(type), pos, gk);
        Card* card = view->m_CardInfo.Get();
        if (stand == Stand::Down)
            card->set_HP(0.0f);
        else if (stand == Stand::BlackedOut)
            card->set_BlackOutTick(3);
        else if (stand == Stand::Hidden)
            view->get_gameObject()->SetActive(false);
        return view;
    }
    // Raises the card's attack through a skill effect instead of writing a stat, so the amount
    // comes on top of whatever MakeCard gives. Cards in a case differ by exactly these amounts.
    void RaiseATK(Card* card, int32_t amount)
    {
        // The skill is registered once per test, at the first call. Later calls add only another
        // effect that refers to the same skill id.
        if (!m_AtkSkill)
            AddSkill(kAtkSkill, eSkType::active)->set_Sk_condition_check(1);
        m_AtkSkill = true;
        Add(card, eSKEFFECT::SK_Eff_IncAtk, static_cast<float>(amount), kAtkSkill);
    }
    // Switches off views 0 to 4 of the side and puts them back in name order, so neither a card
    // nor a sibling order left by the previous case can affect the next one.
    void ClearLine(User* side)
    {
        // Counting down matters: each view is moved to the front, so view 0, moved last, ends up
        // first and the order becomes 0, 1, 2, 3, 4. Counting up would reverse it.
        for (int i = 4; i >= 0; --i)
        {
            KestoEngine::Transform* view =
                panel->GetPlayerCardsParent(side)->Find(Str(("BattleCard" + std::to_string(i)).c_str()));
            view->SetAsFirstSibling();
            view->get_gameObject()->SetActive(false);
        }
    }
    // Turns a table index into a view, with -1 becoming null. The same helper serves for the
    // argument "no skill view" and for the expected result "no target".
    static BattleCard* At(const std::vector<BattleCard*>& views, int i) { return i >= 0 ? views[i] : nullptr; }

    // Starts false in each test, since the framework builds a new fixture object for every TEST_F.
    bool m_AtkSkill = false;
    static constexpr int32_t kAtkSkill = 702;
};

TEST_F(SkillChoices, AnActivePassGoesToASpeedCardFirstByAttackWithoutThePassBonusTheEarlierOfEquals)
{
    const eChType A = eChType::ATK, S = eChType::SPD, P = eChType::PHY;
    struct Case
    {
        const char* what;
        std::vector<eChType> types;
        std::vector<int32_t> atk;   // extra attack of each view
        std::vector<int32_t> bonus; // pass bonus (counted in ATK) of each view
        std::vector<Stand> stands;
        int skill;    // the skill's own view, -1 for none
        int expected; // -1 for none
    };
    // In the third case the second card's attack is raised by 200 and carries a 300 pass bonus, so
    // it counts 500 against the last card's 400. Less the bonus it is 200, and view 2 wins.
    // Comparing plain attack would choose view 1.
    const std::vector<Case> cases = {
        {"a speed card before a stronger card of another type",
         {A, S, P},
         {900, 100, 500},
         {0, 0, 0},
         {Stand::Up, Stand::Up, Stand::Up},
         -1,
         1},
        {"the earlier of two equal speed cards",
         {S, P, S},
         {300, 900, 300},
         {0, 0, 0},
         {Stand::Up, Stand::Up, Stand::Up},
         -1,
         0},
        {"no speed card: the highest attack less its pass bonus",
         {A, P, A},
         {100, 200, 400},
         {0, 300, 0},
         {Stand::Up, Stand::Up, Stand::Up},
         -1,
         2},
        {"the skill's own view is passed over", {S, S}, {900, 100}, {0, 0}, {Stand::Up, Stand::Up}, 0, 1},
        {"fallen speed cards leave the others",
         {S, S, A},
         {900, 900, 100},
         {0, 0, 0},
         {Stand::Down, Stand::BlackedOut, Stand::Up},
         -1,
         2},
        {"an inactive speed view does not count", {S, A}, {900, 100}, {0, 0}, {Stand::Hidden, Stand::Up}, -1, 1},
        {"no one left", {S}, {100}, {0}, {Stand::Up}, 0, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        User* side = UserSide();
        ClearLine(side);
        std::vector<BattleCard*> views;
        for (size_t i = 0; i < c.types.size(); ++i)
        {
            // Views are pushed in index order, so views[i] is the view named with i and the
            // table's indices can be used directly.
            BattleCard* view = Place(side, static_cast<int>(i), c.stands[i], c.types[i]);
            RaiseATK(view->m_CardInfo.Get(), c.atk[i]);
            // Set apart from the raised attack, so a case can tell whether the choice subtracts
            // it.
            view->m_CardInfo->IncATKByPass = c.bonus[i];
            views.push_back(view);
        }
        EXPECT_EQ(panel->GetValidActivePassSkillTargetCard(side, At(views, c.skill)), At(views, c.expected));
    }
}

TEST_F(SkillChoices, ASkillAtTheOtherSideAimsAtItsKeeperElseTheHighestStatsTheEarlierOfEquals)
{
    struct Case
    {
        const char* what;
        std::vector<int32_t> pow; // POW of each view's held card
        std::vector<Stand> stands;
        int keeper;   // the view showing the keeper, -1 for none
        int skill;    // -1 for none
        int expected; // -1 for none
    };
    // Unlike the active pass, this choice keeps cards that are down or blacked out: with 90, 95
    // and 10 the blacked-out 95 is expected. Only an inactive view and the skill's own view are
    // left out.
    const std::vector<Case> cases = {
        {"the highest stats", {50, 90, 70}, {Stand::Up, Stand::Up, Stand::Up}, -1, -1, 1},
        {"the keeper before any stats", {50, 90, 70}, {Stand::Up, Stand::Up, Stand::Up}, 2, -1, 2},
        {"a fallen keeper still", {50, 90, 70}, {Stand::Up, Stand::Up, Stand::Down}, 2, -1, 2},
        {"the earlier of equals", {80, 80, 10}, {Stand::Up, Stand::Up, Stand::Up}, -1, -1, 0},
        {"down and blacked out count", {90, 95, 10}, {Stand::Down, Stand::BlackedOut, Stand::Up}, -1, -1, 1},
        {"the skill's own view is passed over", {90, 20, 10}, {Stand::Up, Stand::Up, Stand::Up}, -1, 0, 1},
        {"an inactive view is passed over", {90, 20}, {Stand::Hidden, Stand::Up}, -1, -1, 1},
        {"an empty line", {}, {}, -1, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        User* side = RivalSide();
        ClearLine(side);
        std::vector<BattleCard*> views;
        for (size_t i = 0; i < c.pow.size(); ++i)
        {
            // A keeper of -1 matches no index, so such a case has no keeper view.
            const bool gk = static_cast<int>(i) == c.keeper;
            BattleCard* view = Place(side, static_cast<int>(i), c.stands[i], eChType::ATK, eDETAILPOS::CENTER, gk);
            InvenCard* held = RawOf(view->m_CardInfo->data);
            held->set_POWOrigin(c.pow[i]);
            // The other three stats are the same on every card, so POW alone decides the order:
            // 50, 90 and 70 give origin sums of 80, 120 and 100.
            held->set_TECOrigin(10);
            held->set_PHYOrigin(10);
            held->set_SPDOrigin(10);
            views.push_back(view);
        }
        EXPECT_EQ(panel->GetValidActiveSkillEnemyTargetCard(side, At(views, c.skill)), At(views, c.expected));
    }
}

TEST_F(SkillChoices, TheBallAfterALinePushActionGoesToTheFirstFitViewAtItsPlaceElseTheLastFitOne)
{
    const eDETAILPOS L = eDETAILPOS::LEFT, C = eDETAILPOS::CENTER, R = eDETAILPOS::RIGHT;
    struct Case
    {
        const char* what;
        std::vector<eDETAILPOS> places; // views 0.. in name order
        std::vector<Stand> stands;
        eDETAILPOS acting; // the line-push view's place
        bool lastChildFirst;
        int receiver; // GetBallPassLinePushCardAfterActionCard, -1 for none
        int owner;    // BallPassLinePushCardAfterAction's new ball owner, -1 for unchanged
    };
    // The two calls differ when several views fit. With places C, L, C the receiver is the first
    // match, view 0, but the new owner is the last, view 2. They also differ when no fit view is
    // at the place: the receiver falls back to the last fit view, while the ball owner stays as it
    // was.
    const std::vector<Case> cases = {
        {"one view at the place", {L, C, R}, {Stand::Up, Stand::Up, Stand::Up}, C, false, 1, 1},
        {"the first and the last of two at the place", {C, L, C}, {Stand::Up, Stand::Up, Stand::Up}, C, false, 0, 2},
        {"name order, not child order", {L, C, C}, {Stand::Up, Stand::Up, Stand::Up}, C, true, 1, 2},
        {"a fallen view at the place is passed over", {L, C, R}, {Stand::Up, Stand::Down, Stand::Up}, C, false, 2, -1},
        {"none at the place: the last fit view", {L, L, R}, {Stand::Up, Stand::Up, Stand::BlackedOut}, C, false, 1, -1},
        {"no fit view", {C}, {Stand::Down}, C, false, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        User* side = UserSide();
        ClearLine(side);
        std::vector<BattleCard*> views;
        for (size_t i = 0; i < c.places.size(); ++i)
            views.push_back(Place(side, static_cast<int>(i), c.stands[i], eChType::ATK, c.places[i]));
        // With three views this makes the child order 2, 0, 1. For places L, C, C a search in
        // child order would meet view 2 first, whereas name order gives view 1 as receiver and
        // view 2 as owner.
        if (c.lastChildFirst)
            views.back()->get_transform()->SetAsFirstSibling();
        BattleCard* pusher = panel->GetLinePushCard(side);
        pusher->m_CardInfo = MakeCard();
        pusher->m_Owner = side;
        // The acting view's place is what the receivers' places are matched against, so it is set
        // before either call.
        pusher->set_m_DetailPos(c.acting);
        EXPECT_EQ(panel->GetBallPassLinePushCardAfterActionCard(pusher), At(views, c.receiver));

        // The rival holds the ball until the action hands it over.
        BattleCard* before = Bind(RivalSide(), 0, MakeCard(), eDETAILPOS::CENTER);
        // Set again in every case, so an owner left by the previous case cannot pass for a result.
        // An expected owner of -1 means this rival view still has the ball.
        engine->set_BallOwnCard(before);
        panel->BallPassLinePushCardAfterAction(pusher);
        EXPECT_EQ(engine->get_BallOwnCard(), c.owner >= 0 ? views[c.owner] : before);
    }
}
} // namespace
