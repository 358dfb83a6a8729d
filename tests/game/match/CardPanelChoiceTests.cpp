// The card panel's choices of a card for the pass and the computer player, over the panel's view
// groups made in code: the teammate with the highest gauge or attack, the weakest target and the
// first teammate of a character type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/match/CardPanelWorld.h"

using namespace game;
using cardpanel_test::CardPanel;

namespace
{
// How a view of a row stands.
enum class Stand
{
    Up,
    Down,
    BlackedOut,
    Hidden, // its view is inactive
};

class CardChoices : public CardPanel
{
protected:
    // Binds view i of the side to a fresh card of that type, standing as asked.
    BattleCard* Place(User* side, int i, Stand stand, eChType type = eChType::ATK)
    {
        BattleCard* view = Bind(side, i, MakeCard(type), eDETAILPOS::CENTER);
        Card* card = view->m_CardInfo.Get();
        if (stand == Stand::Down)
            card->set_HP(0.0f);
        else if (stand == Stand::BlackedOut)
            card->set_BlackOutTick(3);
        else if (stand == Stand::Hidden)
            view->get_gameObject()->SetActive(false);
        return view;
    }
    // An attack bonus that counts: an effect of a skill row that needs no condition.
    void RaiseATK(Card* card, int32_t amount)
    {
        if (!m_AtkSkill)
            AddSkill(kAtkSkill, eSkType::active)->set_Sk_condition_check(1);
        m_AtkSkill = true;
        Add(card, eSKEFFECT::SK_Eff_IncAtk, static_cast<float>(amount), kAtkSkill);
    }
    // Every view of the side inactive and back in name order.
    void ClearLine(User* side)
    {
        for (int i = 4; i >= 0; --i)
        {
            KestoEngine::Transform* view =
                panel->GetPlayerCardsParent(side)->Find(Str(("BattleCard" + std::to_string(i)).c_str()));
            view->SetAsFirstSibling();
            view->get_gameObject()->SetActive(false);
        }
    }
    bool m_AtkSkill = false;
    static constexpr int32_t kAtkSkill = 701;
};

TEST_F(CardChoices, HighestGaugeAndAttackTakeTheLaterOfEqualsAndSkipTheExceptedAndTheFallen)
{
    struct Case
    {
        const char* what;
        std::vector<int32_t> values; // the gauge, and the same amount of extra attack
        std::vector<Stand> stands;
        int exception; // view index, -1 for none
        int expected;  // view index, -1 for none
    };
    const std::vector<Case> cases = {
        {"highest wins", {100, 900, 400}, {Stand::Up, Stand::Up, Stand::Up}, -1, 1},
        {"the later of equals", {700, 200, 700}, {Stand::Up, Stand::Up, Stand::Up}, -1, 2},
        {"the excepted view is passed over", {100, 900, 400}, {Stand::Up, Stand::Up, Stand::Up}, 1, 2},
        {"down and blacked out are passed over",
         {100, 900, 800, 50},
         {Stand::Up, Stand::Down, Stand::BlackedOut, Stand::Up},
         -1,
         0},
        {"an inactive view is passed over", {100, 900}, {Stand::Up, Stand::Hidden}, -1, 0},
        {"no one left", {500, 600}, {Stand::Up, Stand::Down}, 0, -1},
        {"an empty line", {}, {}, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        User* side = RivalSide();
        ClearLine(side);
        std::vector<BattleCard*> views;
        for (size_t i = 0; i < c.values.size(); ++i)
        {
            BattleCard* view = Place(side, static_cast<int>(i), c.stands[i]);
            view->m_CardInfo->set_ATB(c.values[i]);
            RaiseATK(view->m_CardInfo.Get(), c.values[i]);
            views.push_back(view);
        }
        BattleCard* exception = c.exception >= 0 ? views[c.exception] : nullptr;
        BattleCard* expected = c.expected >= 0 ? views[c.expected] : nullptr;
        EXPECT_EQ(panel->GetHighestATBCard(side, exception), expected);
        EXPECT_EQ(panel->GetHighestATKCard(side, exception),
                  expected != nullptr ? expected->m_CardInfo.Get() : nullptr);
        // The other side's line is never looked at.
        EXPECT_EQ(panel->GetHighestATBCard(UserSide(), nullptr), nullptr);
    }
}

TEST_F(CardChoices, LowestTargetRateTakesTheLaterOfEqualsInListOrderAndSkipsTheDown)
{
    struct Case
    {
        const char* what;
        std::vector<float> rates; // HP rate of each target, in list order; 0 is down
        std::vector<int> order;   // view index of each list entry
        int expected;             // list entry, -1 for none
    };
    const std::vector<Case> cases = {
        {"lowest wins", {0.9f, 0.3f, 0.6f}, {0, 1, 2}, 1},
        {"the later of equals in list order", {0.4f, 0.8f, 0.4f}, {2, 0, 1}, 2},
        {"a down target is passed over", {0.0f, 0.5f}, {0, 1}, 1},
        {"blacked out still counts", {0.7f, 0.2f}, {0, 1}, 1},
        {"only down targets", {0.0f}, {0}, -1},
        {"no targets", {}, {}, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        panel->m_TargetObjectList->Clear();
        std::vector<Card*> listed;
        for (size_t k = 0; k < c.rates.size(); ++k)
        {
            BattleCard* view = Place(RivalSide(), c.order[k], Stand::Up);
            Card* card = view->m_CardInfo.Get();
            card->set_HP(static_cast<float>(card->get_MaxHP()) * c.rates[k]);
            if (std::string(c.what) == "blacked out still counts" && k == 1)
                card->set_BlackOutTick(2);
            panel->m_TargetObjectList->Add(view->get_gameObject());
            listed.push_back(card);
        }
        EXPECT_EQ(panel->GetLowHPTargetCard(), c.expected >= 0 ? listed[c.expected] : nullptr);
    }
}

TEST_F(CardChoices, FindTypeTakesTheFirstInNameOrderOtherThanTheActorAndNotBlackedOut)
{
    struct Case
    {
        const char* what;
        std::vector<eChType> types; // views 0.. in name order
        std::vector<Stand> stands;
        int actor;
        bool lastChildFirst; // the last view is moved to the front of the child order
        int expected;        // view index, -1 for none
    };
    const eChType S = eChType::SPD, P = eChType::PHY;
    const std::vector<Case> cases = {
        {"first match", {P, S, S}, {Stand::Up, Stand::Up, Stand::Up}, 0, false, 1},
        {"name order, not child order", {P, S, S}, {Stand::Up, Stand::Up, Stand::Up}, 0, true, 1},
        {"the actor itself is passed over", {S, P, S}, {Stand::Up, Stand::Up, Stand::Up}, 0, false, 2},
        {"blacked out is passed over", {P, S, S}, {Stand::Up, Stand::BlackedOut, Stand::Up}, 0, false, 2},
        {"a down card still counts", {P, S, S}, {Stand::Up, Stand::Down, Stand::Up}, 0, false, 1},
        {"an inactive view is passed over", {P, S, S}, {Stand::Up, Stand::Hidden, Stand::Up}, 0, false, 2},
        {"no card of the type", {S, P, P}, {Stand::Up, Stand::Up, Stand::Up}, 0, false, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        User* side = UserSide();
        ClearLine(side);
        std::vector<BattleCard*> views;
        for (size_t i = 0; i < c.types.size(); ++i)
            views.push_back(Place(side, static_cast<int>(i), c.stands[i], c.types[i]));
        if (c.lastChildFirst)
            views.back()->get_transform()->SetAsFirstSibling();
        Card* found = panel->GetFindTypeCard(views[c.actor], eChType::SPD);
        EXPECT_EQ(found, c.expected >= 0 ? views[c.expected]->m_CardInfo.Get() : nullptr);
    }
    EXPECT_EQ(panel->GetFindTypeCard(nullptr, eChType::SPD), nullptr);
}
} // namespace
