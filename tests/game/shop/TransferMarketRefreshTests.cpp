// The transfer market's free-refresh counter in the grid tests' world: how many icons and which
// mark show, the countdown's text, and the recharge that adds a refresh on the device until the
// count is full. The device clock starts at 2026-12-31 10:00 and runs with the frames.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Runtime/GameCode/CallDelayed.h"
#include "game/shop/TransferMarketRefresh.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/game/ui-widgets/GridsWorld.h"
#include "zunda/UILabel.h"

namespace refreshtest
{
namespace
{
using game::TransferMarketRefresh;
using System::DateTime;

// Unlike a fixed clock, this one is moved on by Seconds, one second for each step.
int64_t s_Clock = 0;

class TransferMarketRefreshTest : public gridstest::GridsWorld
{
protected:
    void SetUp() override
    {
        GridsWorld::SetUp();
        s_Clock = DateTime::New(2026, 12, 31, 10, 0).get_Ticks();
        System::SetDateTimeNowSource([] { return s_Clock; });
        KestoEngine::GameObject* root = NewObject("Refresh");
        refresh = root->AddComponent<TransferMarketRefresh>();
        // The component is put together by hand. Its icon list, label and two marks have to be in
        // place before a test sets the count or calls Init, since both draw on them.
        refresh->m_CntIconObjList = TransferMarketRefresh::ObjectList::New();
        for (int i = 0; i < TransferMarketRefresh::RefreshFreeMaxCnt; ++i)
            refresh->m_CntIconObjList->Add(NewObject(("Icon" + std::to_string(i)).c_str(), root));
        refresh->m_TimeLabel = NewObject("Time", root)->AddComponent<zunda::UILabel>();
        refresh->m_FindObj = NewObject("Find", root);
        refresh->m_CashObj = NewObject("Cash", root);
    }
    void TearDown() override
    {
        System::SetDateTimeNowSource(nullptr);
        GridsWorld::TearDown();
    }
    // Fixed steps of one second each on the device clock.
    void Seconds(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // The clock moves before the frame and the delayed calls run, so whatever they trigger
            // already reads the new second.
            s_Clock += DateTime::kTicksPerSecond;
            GameFrame(1.0);
            GetDelayedCallManager().Update(DelayedCallMode::FixedStep);
        }
    }
    int Icons()
    {
        int shown = 0;
        for (int32_t i = 0; i < refresh->m_CntIconObjList->get_Count(); ++i)
            shown += refresh->m_CntIconObjList->get_Item(i)->get_activeSelf() ? 1 : 0;
        return shown;
    }
    std::string Time() { return refresh->m_TimeLabel->get_text()->ToUTF8(); }
    // Counts from the fake clock's present time, so the result depends on how many steps were run
    // before the call.
    DateTime In(double seconds) { return DateTime::get_Now().AddSeconds(seconds); }

    TransferMarketRefresh* refresh = nullptr;
};

struct CountCase
{
    int32_t given;
    int32_t kept;
    bool find, cash;
};

TEST_F(TransferMarketRefreshTest, TheCountShowsAtMostThreeIconsAndTheCrystalMarkAtNone)
{
    // 5 is cut to the maximum of 3. The counts go downwards, so the later cases also check that
    // icons already shown are hidden again.
    const CountCase cases[] = {{5, 3, true, false}, {3, 3, true, false}, {1, 1, true, false}, {0, 0, false, true}};
    for (const CountCase& c : cases)
    {
        SCOPED_TRACE(c.given);
        refresh->set_RefreshFreeCnt(c.given);
        EXPECT_EQ(refresh->get_RefreshFreeCnt(), c.kept);
        EXPECT_EQ(Icons(), c.kept);
        EXPECT_EQ(refresh->m_FindObj->get_activeSelf(), c.find);
        EXPECT_EQ(refresh->m_CashObj->get_activeSelf(), c.cash);
    }
}

TEST_F(TransferMarketRefreshTest, AFullCountShowsNoCountdown)
{
    // The end time lies an hour ahead but is ignored, because a full count has nothing to
    // recharge.
    refresh->Init(3, In(3600));
    EXPECT_EQ(Time(), "0:00:00");
    EXPECT_FLOAT_EQ(refresh->m_TimeLabel->get_alpha(), TransferMarketRefresh::kIdleAlpha);
    EXPECT_FALSE(refresh->get_HasChargeCompleteTime());
    Seconds(3);
    EXPECT_EQ(refresh->get_RefreshFreeCnt(), 3);
}

// 90 minutes left show 1:30:00; at 0 a refresh is earned and a new two-hour countdown starts; the
// third ends the countdown.
TEST_F(TransferMarketRefreshTest, TheCountdownEarnsRefreshesUntilTheCountIsFull)
{
    refresh->Init(1, In(90 * 60));
    EXPECT_EQ(Time(), "1:30:00");
    EXPECT_FLOAT_EQ(refresh->m_TimeLabel->get_alpha(), TransferMarketRefresh::kRunningAlpha);
    // 5400 - 61 = 5339 seconds are left, which is 1:28:59.
    Seconds(61);
    EXPECT_EQ(Time(), "1:28:59");
    EXPECT_EQ(refresh->get_RefreshFreeCnt(), 1);
    // Runs the other 5339 seconds, so the countdown reaches exactly 0 on the last step.
    Seconds(90 * 60 - 61);
    EXPECT_EQ(refresh->get_RefreshFreeCnt(), 2);
    EXPECT_EQ(Icons(), 2);
    // The next line reads the end time, so the test stops here if there is none.
    ASSERT_TRUE(refresh->get_HasChargeCompleteTime());
    EXPECT_EQ((refresh->get_ChargeCompleteTime() - DateTime::get_Now()).get_TotalHours(), 2.0);
    Seconds(1);
    EXPECT_EQ(Time(), "1:59:59");
    // One of the 7200 seconds has already passed, so these steps go one second beyond the end and
    // earn the third refresh.
    Seconds(2 * 3600);
    EXPECT_EQ(refresh->get_RefreshFreeCnt(), 3);
    EXPECT_FALSE(refresh->get_HasChargeCompleteTime()) << "a full count stops the countdown";
    // Another full period goes by to show that a fourth refresh is not earned.
    Seconds(2 * 3600);
    EXPECT_EQ(refresh->get_RefreshFreeCnt(), 3);
}
} // namespace
} // namespace refreshtest
