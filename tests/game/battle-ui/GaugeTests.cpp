// The action-gauge tick of a card view: one tick per 0.025 s gathered on the fixed step (the rest
// dropped), the card's gauge clamped, a card that cannot act left as it is, its extra action
// cleared, and the view's gauge refreshed before its HP.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Input/TimeManager.h"
#include "game/battle-ui/CIncATBCompo.h"
#include "tests/game/battle-ui/HudTestWorld.h"

namespace
{
using namespace hud_test;

// The view's two refreshes, in call order.
std::vector<std::string> g_Refreshes;

// Stands in for the card view as the target of both refresh actions. It is a brask class because
// the actions are bound by looking a method up by name.
class RefreshProbe : public brask::Object
{
    BRASK_CLASS(RefreshProbe, brask::Object)
public:
    void ATB() { g_Refreshes.emplace_back("ATB"); }
    void HP() { g_Refreshes.emplace_back("HP"); }
};
void RefreshProbe::Register(brask::ClassBuilder<RefreshProbe>& c)
{
    // These names must match the strings given to ActionOf in SetUp, or the lookup there finds no
    // method.
    c.Name("", "RefreshProbe").Method("ATB", &RefreshProbe::ATB).Method("HP", &RefreshProbe::HP);
}

class Gauge : public HudWorld
{
protected:
    void SetUp() override
    {
        HudWorld::SetUp();
        g_Refreshes.clear();
        // The fixed step is global to the process. It is saved before a test changes it and put
        // back in TearDown, so later tests run with the step they expect.
        m_SavedStep = GetTimeManager().GetFixedDeltaTime();
        card = MakeCard();
        gauge = KGameObject::New(S("View"))->AddComponent<CIncATBCompo>();
        RefreshProbe* probe = brask::NewObject<RefreshProbe>();
        gauge->SetATB(card, ActionOf(probe, "ATB"), ActionOf(probe, "HP"));
    }
    void TearDown() override
    {
        GetTimeManager().SetFixedDeltaTime(m_SavedStep);
        HudWorld::TearDown();
    }
    // Binds a method without parameters, found by name, to the target. The cast is needed because
    // Create returns the general delegate type.
    static System::Action* ActionOf(brask::Object* target, const char* method)
    {
        return static_cast<System::Action*>(System::MulticastDelegate::Create(
            System::Action::StaticClass(), target, brask_class_get_method_from_name(target->GetClass(), method, 0)));
    }
    // Calls FixedUpdate by hand, so the number of steps is exact and their length comes from the
    // time manager alone.
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            gauge->FixedUpdate();
    }

    Card* card = nullptr;
    CIncATBCompo* gauge = nullptr;
    float m_SavedStep = 0.02f;
};

TEST_F(Gauge, TheTickFallsOnEveryFixedStepThatGathersAQuarterOfATenth)
{
    struct Case
    {
        float step;
        int steps;
        // With 0.02 the first step gathers too little and the second reaches 0.04, which ticks.
        // The 0.015 left over is dropped, so the next tick falls on step 4; if it were kept, step
        // 3 would already tick at 0.035. The 0.025 row shows that reaching the limit exactly is
        // enough.
        std::vector<int> tickAfter; // the step numbers (from 1) after which a tick happened
    } cases[] = {
        {0.02f, 6, {2, 4, 6}},
        {0.025f, 3, {1, 2, 3}},
        {0.01f, 6, {3, 6}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.step);
        GetTimeManager().SetFixedDeltaTime(c.step);
        card->set_ATB(0);
        gauge->Play();
        std::vector<int> ticks;
        for (int i = 1; i <= c.steps; ++i)
        {
            const int32_t before = card->TickATB;
            Steps(1);
            if (card->TickATB != before)
                ticks.push_back(i);
        }
        EXPECT_EQ(ticks, c.tickAfter);
        // A tick adds twice the action speed, so the three ticks of the first row leave the gauge
        // at six times the speed.
        EXPECT_EQ(card->get_ATB(), static_cast<int32_t>(c.tickAfter.size()) * card->get_ActionSpeed() * 2);
        gauge->Stop();
    }
}

TEST_F(Gauge, AFullGaugeStaysFullAndACardThatCannotActDoesNotMove)
{
    GetTimeManager().SetFixedDeltaTime(0.025f);
    const int32_t speed = card->get_ActionSpeed();
    // The speed must be above 5 so that one tick adds more than the 10 still missing: a speed of 6
    // would take 2990 to 3002, which is held at 3000.
    ASSERT_GT(speed, 5);
    gauge->Play();
    card->set_ATB(3000 - 10);
    Steps(1);
    EXPECT_EQ(card->get_ATB(), 3000);
    Steps(1);
    EXPECT_EQ(card->get_ATB(), 3000);

    struct Case
    {
        const char* what;
        void (*stop)(Card*);
    } cases[] = {
        {"dead", [](Card* c) { c->SetStatus(CARDSTATUS::DIE); }},
        {"no HP left", [](Card* c) { c->set_HP(0.0f); }},
        {"blacked out", [](Card* c) { c->set_BlackOutTick(3); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Card* still = MakeCard();
        c.stop(still);
        still->set_ATB(1200);
        still->HaveOneMoreAction = true;
        // The gauge is still playing from above and Play is not called again, so swapping the card
        // must leave it running. The two refresh pairs below prove that both ticks happened
        // although the card's own tick count stays 0.
        gauge->SetATB(still, gauge->m_ActionATBUpdate.Get(), gauge->m_ActionHPUpdate.Get());
        g_Refreshes.clear();
        Steps(2);
        EXPECT_EQ(still->get_ATB(), 1200);
        EXPECT_EQ(still->TickATB, 0);
        EXPECT_FALSE(still->HaveOneMoreAction) << "cleared on every tick";
        EXPECT_EQ(g_Refreshes, (std::vector<std::string>{"ATB", "HP", "ATB", "HP"}));
    }
}

TEST_F(Gauge, EachTickClearsTheExtraActionAndRefreshesTheGaugeBeforeTheHP)
{
    GetTimeManager().SetFixedDeltaTime(0.02f);
    gauge->Play();
    card->HaveOneMoreAction = true;
    Steps(1);
    EXPECT_TRUE(card->HaveOneMoreAction) << "no tick yet";
    EXPECT_TRUE(g_Refreshes.empty());
    Steps(1);
    EXPECT_FALSE(card->HaveOneMoreAction);
    EXPECT_EQ(g_Refreshes, (std::vector<std::string>{"ATB", "HP"}));
}

TEST_F(Gauge, StoppedTheGaugeWaitsAndPlayStartsItsGatheringAnew)
{
    GetTimeManager().SetFixedDeltaTime(0.02f);
    gauge->Play();
    Steps(1);
    gauge->Stop();
    // Four steps make 0.08 s, which would tick if the gauge were still running.
    Steps(4);
    EXPECT_EQ(card->TickATB, 0);
    gauge->Play();
    // Had the 0.02 from before the stop been kept, this step would reach 0.04 and tick.
    Steps(1);
    EXPECT_EQ(card->TickATB, 0) << "the time gathered before the stop is gone";
    Steps(1);
    EXPECT_EQ(card->TickATB, 1);

    // InitATB stops the gauge, puts the card at its start value and refreshes the gauge only.
    card->set_ATB(2500);
    g_Refreshes.clear();
    // The card enters with a gauge of 2500 and one tick counted, so both zeros below come from
    // this call.
    gauge->InitATB();
    EXPECT_FALSE(gauge->m_bPlay);
    EXPECT_EQ(card->get_ATB(), 0);
    EXPECT_EQ(card->TickATB, 0);
    EXPECT_EQ(g_Refreshes, (std::vector<std::string>{"ATB"}));
}
} // namespace
