// The lobby's package notices on the builders' trees: which bubble the package notice shows for
// the offers of the shop state and how it switches, its stop, and the 30-day pass notice's states
// with what a touch does in each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GameCode/CallDelayed.h"
#include "game/dbmanager/DBManager.h"
#include "game/lobby/PackageNoticeBehaviour.h"
#include "game/lobby/ThirtyDaysPackageNoticeBehaviour.h"
#include "game/messages/Messages.gen.h"
#include "game/player/CashPriceManager.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/player/ServerLink.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/Support/ScreenCallTexts.h"
#include "tests/game/cards/CardListWorld.h"
#include "tools/content/PackageNoticeTree.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace packagenoticetest
{
using cardlisttest::Shown;
using cardlisttest::Text;

// Function-local static, so the list outlives a single test; SetUp clears it, otherwise commands
// sent by an earlier test would show up in the exact comparisons below.
std::vector<game::MSG_COMMAND>& Sent()
{
    static std::vector<game::MSG_COMMAND> sent;
    return sent;
}

// Takes the place of the server link's send function: it keeps just the command, in sending order,
// and returns true. The payload of the message is not kept, so the tests can tell what was asked
// but not with which arguments.
bool Record(game::NetMessage* m, bool)
{
    Sent().push_back(m->msgBase.msg);
    return true;
}

// The lobby, up; the package boxes' calls the notices make are recorded by their texts in place of
// the boxes.
class Lobby : public game::LobbyScreen
{
public:
    // A reference to the recorder's own list, so calls recorded after the lobby was constructed
    // are seen here too.
    const std::vector<std::string>& calls = screencalls::Recorded();
};

// Seconds on the same clock the notices are tested against. A tick is 100 ns, so 1e7 ticks make a
// second. It reads DateTime::get_Now, so once a test installs its own time source the values built
// from this follow that source.
double NowSeconds()
{
    return static_cast<double>(System::DateTime::get_Now().get_Ticks()) / 1e7;
}

// Judges a component by the game object it sits on, since showing and hiding a bubble or notice
// switches the object and not the component.
bool ShownOf(KestoEngine::Component* c)
{
    return Shown(brask::Ref<KestoEngine::GameObject>(c->get_gameObject()).Get());
}

// Both notices on one page, with a recorded server link, recorded package boxes and a small price
// table. The tests write the offers into CashPriceManager, call Refresh and read the result back
// from the trees.
class PackageNotices : public cardlisttest::CardListWorld
{
protected:
    void SetUp() override
    {
        CardListWorld::SetUp();
        Sent().clear();
        // The first callback reports true, the second receives the outgoing messages; without them
        // the two notices' requests could not be read back through Sent().
        game::ServerLink::Install([] { return true; }, &Record);
        // The price and database managers are singletons, so they are emptied before the data
        // below goes in; offers left by another test would change which bubble shows.
        game::CashPriceManager::ResetForTests();
        game::DBManager::ResetForTests();
        game::DBManager::get_Instance()->LoadResourceXmlText(
            game::eDB::PACKAGE, "packages",
            R"(<packages><package package_id="13" package_day="30" package_number1="12"/></packages>)");
        // Joins the two tables: package 13 runs 30 days and names crystal 12, and crystal 12 names
        // package 13 in return.
        game::DBManager::get_Instance()->LoadResourceXmlText(
            game::eDB::CRYSTAL, "crystals",
            R"(<crystals><crystal crystal_id="12" crystal_text_id="tx" crystal_package_id="13" crystal_type="7"/></crystals>)");
        // The cash entry for crystal 12. The 30-day notice's figures come from it: 300 at once
        // plus 50 on each of 30 days gives the "1800" shown for a pass to buy, and the 50 alone is
        // shown for a single day's payment.
        game::BasicCash pass{};
        pass.id = 12;
        pass.stone = 300;
        pass.bonus = 50;
        game::CashPriceManager::Instance().PutInData(pass);
        game::LobbyScreen::set_Instance(&lobby);
        // Has to be on before a test touches a notice, because the touch tests read the box calls
        // as texts from lobby.calls.
        screencalls::RecordPackageBoxCalls();
        root = NewObject("Page");
        notice = content::packagenotice::PackageNoticeTree(maker, root);
        thirtyDays = content::packagenotice::ThirtyDaysNoticeTree(maker, root);
    }
    // Undoes SetUp before the base class tears down its world. The lobby instance points at a
    // member of this fixture, so it must be cleared before the fixture is destroyed.
    void TearDown() override
    {
        screencalls::StopRecordingCalls();
        game::LobbyScreen::set_Instance(nullptr);
        game::ServerLink::Install(nullptr, nullptr);
        game::DBManager::ResetForTests();
        CardListWorld::TearDown();
    }
    // Reads the x scale alone, which is compared with the x of the tween's from and to.
    static float ScaleOf(zunda::TweenScale* tween)
    {
        return brask::Ref<KestoEngine::Transform>(tween->get_transform())->get_localScale().x;
    }

    Lobby lobby;
    testsupport::RuntimeBoxMaker maker;
    KestoEngine::GameObject* root = nullptr;
    game::PackageNoticeBehaviour* notice = nullptr;
    game::ThirtyDaysPackageNoticeBehaviour* thirtyDays = nullptr;
};

// One offer situation and the bubble it should give. An id of 0 means no such offer; monthlyLeft
// is in seconds from now, and a negative value is an offer already over.
struct OfferCase
{
    const char* name;
    int32_t monthly, monthlyCnt;
    double monthlyLeft;
    int32_t bonus;
    bool shown;
    bool monthlyFirst;
    bool switching;
};

// The cases run on one notice without a reset between them, so each Refresh must also undo what
// the case before left showing.
TEST_F(PackageNotices, TheBubbleShowsWhatIsOnOffer)
{
    // A monthly offer counts when it has an id, a remaining count above 0 and an end time still
    // ahead. "monthly ended" fails on the time alone (-10 s) and leaves the bonus bubble by
    // itself; "monthly bought out" fails on the count alone and, with no bonus, hides the notice.
    const OfferCase cases[] = {
        {"nothing on offer", 0, 0, 0, 0, false, false, false},
        {"monthly only", 11, 1, 3600, 0, true, true, false},
        {"bonus only", 0, 0, 0, 20, true, false, false},
        {"both: monthly first, bonus next", 10, 1, 3600, 20, true, true, true},
        {"monthly ended", 10, 1, -10, 20, true, false, false},
        {"monthly bought out", 10, 0, 3600, 0, false, false, false},
    };
    for (const OfferCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::CashPriceManager& prices = game::CashPriceManager::Instance();
        prices.MonthlyPackageID = c.monthly;
        prices.MonthlyPackageRemainCnt = c.monthlyCnt;
        prices.MonthlyPackageEndTime = NowSeconds() + c.monthlyLeft;
        prices.BonusPackageID = c.bonus;
        // The bonus count and end time stay valid in all cases, so the bonus id alone decides
        // whether that offer exists.
        prices.BonusPackageRemainCnt = 2;
        prices.BonusPackageEndTime = NowSeconds() + 3600;
        notice->Refresh();
        EXPECT_EQ(ShownOf(notice), c.shown);
        EXPECT_EQ(Shown(notice->m_RotateEffObj.Get()), c.shown);
        if (!c.shown)
            continue;
        zunda::TweenScale* cur = c.monthlyFirst ? notice->m_TwMonthlyPack.Get() : notice->m_TwBonusPack.Get();
        EXPECT_EQ(notice->CurPack(), cur);
        EXPECT_TRUE(ShownOf(cur));
        // The bubble on show rests at its tween's start scale.
        EXPECT_FLOAT_EQ(ScaleOf(cur), cur->from.x);
        EXPECT_EQ(notice->NextPack() != nullptr, c.switching);
        if (c.switching)
        {
            // The waiting bubble rests at the other end of its tween, the scale from which it will
            // later play in.
            EXPECT_FLOAT_EQ(ScaleOf(notice->NextPack()), notice->NextPack()->to.x);
        }
    }
}

TEST_F(PackageNotices, BothOffersSwitchBubblesAfterTheirWait)
{
    game::CashPriceManager& prices = game::CashPriceManager::Instance();
    prices.MonthlyPackageID = 10;
    prices.MonthlyPackageRemainCnt = 1;
    prices.MonthlyPackageEndTime = NowSeconds() + 3600;
    prices.BonusPackageID = 20;
    prices.BonusPackageRemainCnt = 2;
    prices.BonusPackageEndTime = NowSeconds() + 3600;
    notice->Refresh();
    zunda::TweenScale* monthly = notice->m_TwMonthlyPack.Get();
    zunda::TweenScale* bonus = notice->m_TwBonusPack.Get();
    // 3.4 s in: still the monthly bubble, unmoved.
    for (int frame = 0; frame < 204; ++frame)
        TweenFrame();
    EXPECT_EQ(notice->CurPack(), monthly);
    EXPECT_FLOAT_EQ(ScaleOf(monthly), monthly->from.x);
    EXPECT_FALSE(ShownOf(bonus));
    // After the wait and the monthly bubble's tween, the bonus bubble plays in and is the one shown.
    for (int frame = 0; frame < 120 && notice->CurPack() == monthly; ++frame)
        TweenFrame();
    ASSERT_EQ(notice->CurPack(), bonus);
    // The two swap roles at the switch, so the monthly bubble is now the one queued to come next.
    EXPECT_EQ(notice->NextPack(), monthly);
    EXPECT_FALSE(ShownOf(monthly));
    EXPECT_TRUE(ShownOf(bonus));
    // The bubbles go on switching in turn, each the same wait after the bubble before played in
    // (the coroutine that waits stays from one switch to the next).
    std::vector<int> framesToSwitch;
    for (int sw = 0; sw < 4; ++sw)
    {
        zunda::TweenScale* shown = notice->CurPack();
        int frames = 0;
        // The cap of 600 frames, 10 s, keeps a notice that stopped switching from hanging the
        // test; the assertion after the loop then reports it.
        while (frames < 600 && notice->CurPack() == shown)
        {
            TweenFrame();
            ++frames;
        }
        ASSERT_NE(notice->CurPack(), shown) << sw;
        EXPECT_TRUE(ShownOf(notice->CurPack()));
        EXPECT_FALSE(ShownOf(shown));
        // Counting starts when one bubble has just become current and ends when the other does, so
        // these counts cover full rounds. The first switch, timed from Refresh, is left out.
        framesToSwitch.push_back(frames);
    }
    // 3.5 s of wait and the two tweens, within a frame of the clock's rounding.
    for (int frames : framesToSwitch)
        EXPECT_NEAR(frames, framesToSwitch[0], 1);
}

TEST_F(PackageNotices, TheMonthlyBubbleShowsItsVariantAndTouchingOpensItsBox)
{
    game::CashPriceManager& prices = game::CashPriceManager::Instance();
    prices.MonthlyPackageID = 11;
    prices.MonthlyPackageRemainCnt = 1;
    prices.MonthlyPackageEndTime = NowSeconds() + 3600;
    prices.BonusPackageID = 20;
    prices.BonusPackageRemainCnt = 1;
    prices.BonusPackageEndTime = NowSeconds() + 3600;
    notice->Refresh();
    // Package id 11 selects this icon and label.
    EXPECT_EQ(notice->m_MonthlyIcon->get_spriteName()->ToUTF8(), "package_mainNavi04");
    EXPECT_EQ(Text(notice->m_MonthlyLabel.Get()), "ui_crystal_icon_legend");
    notice->OnClickBtn();
    ASSERT_EQ(lobby.calls.size(), 1u);
    // rfind with position 0 tests for a prefix, as further arguments follow the id. The space
    // after 11 keeps an id such as 110 from matching.
    EXPECT_EQ(lobby.calls[0].rfind("MsgBoxMonthlyPackageExt.OpenSafe 11 ", 0), 0u) << lobby.calls[0];
    // The switch: the monthly bubble hides, the bonus bubble shows and is the one a touch opens.
    notice->SwitchPack(nullptr);
    EXPECT_FALSE(ShownOf(notice->m_TwMonthlyPack.Get()));
    EXPECT_TRUE(ShownOf(notice->m_TwBonusPack.Get()));
    notice->OnClickBtn();
    ASSERT_EQ(lobby.calls.size(), 2u);
    EXPECT_EQ(lobby.calls[1].rfind("MsgBoxBonusPackageExt.OpenSafe 20 ", 0), 0u) << lobby.calls[1];
}

// Compares the two ways of stopping: Stop hides the notice and its bubbles, while
// StopAndReqInfo(true) also hides the one-year object and asks the server for the packages.
TEST_F(PackageNotices, StoppingHidesTheBubblesAndAskingSendsForFreshPackages)
{
    game::CashPriceManager& prices = game::CashPriceManager::Instance();
    prices.OneYearPackageID = 12;
    prices.OneYearPackageRemainCnt = 1;
    prices.OneYearPackageEndTime = NowSeconds() + 3600;
    prices.BonusPackageID = 20;
    prices.BonusPackageRemainCnt = 1;
    prices.BonusPackageEndTime = NowSeconds() + 3600;
    notice->Refresh();
    EXPECT_TRUE(Shown(notice->m_1YearPackObj.Get()));
    notice->Stop();
    EXPECT_FALSE(ShownOf(notice));
    EXPECT_FALSE(ShownOf(notice->m_TwBonusPack.Get()));
    EXPECT_EQ(notice->CurPack(), nullptr);
    EXPECT_TRUE(Shown(notice->m_1YearPackObj.Get())) << "a plain stop keeps the one-year object";
    notice->StopAndReqInfo(true);
    EXPECT_FALSE(Shown(notice->m_1YearPackObj.Get()));
    // The exact list also proves that the plain Stop before it sent nothing.
    EXPECT_EQ(Sent(), (std::vector<game::MSG_COMMAND>{game::MSG_COMMAND::CS_DEFAULT_PACKAGE}));
}

// One state of the 30-day pass. A day of -1 is a pass not bought; paymentIn is in seconds from
// now, negative once the payment is due; crystals is the label's text.
struct PassCase
{
    const char* name;
    int32_t id, day;
    double paymentIn;
    game::e30DaysPackageState state;
    int32_t dayCnt;
    std::string crystals;
};

TEST_F(PackageNotices, TheThirtyDayNoticeFollowsThePass)
{
    using S = game::e30DaysPackageState;
    // The last two rows differ in the sign of paymentIn alone: an hour ahead is WAITING, an hour
    // past is GETTABLE, both on day 4.
    const PassCase cases[] = {
        {"not on offer", 0, 0, 0, S::NONE, 0, ""},
        {"not bought", 13, -1, 0, S::BUYABLE, 0, "1800"},
        {"waiting for the payment", 13, 4, 3600, S::WAITING, 4, "50"},
        {"payment to collect", 13, 4, -3600, S::GETTABLE, 4, "50"},
    };
    for (const PassCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::CashPriceManager& prices = game::CashPriceManager::Instance();
        prices.ThirtyDaysPackageID = c.id;
        prices.ThirtyDaysPackageDay = c.day;
        prices.ThirtyDaysPackageEndTime = NowSeconds() + c.paymentIn;
        thirtyDays->Refresh();
        EXPECT_EQ(thirtyDays->get_CurState(), c.state);
        EXPECT_EQ(ShownOf(thirtyDays), c.state != S::NONE);
        // With nothing on offer the whole notice is hidden, so its labels and parts are not
        // checked.
        if (c.state == S::NONE)
            continue;
        EXPECT_EQ(thirtyDays->get_DayCnt(), c.dayCnt);
        EXPECT_EQ(Text(thirtyDays->m_CrystalCntLabel.Get()), c.crystals);
        EXPECT_EQ(ShownOf(thirtyDays->m_TitleLabel.Get()), c.state == S::BUYABLE);
        EXPECT_EQ(Shown(thirtyDays->m_RemainTimeObj.Get()), c.state == S::WAITING);
        EXPECT_EQ(Shown(thirtyDays->m_GetObj.Get()), c.state == S::GETTABLE);
        EXPECT_EQ(Shown(thirtyDays->m_DayObj.Get()), c.state != S::BUYABLE);
    }
    // A day past the 30th: the pass can be bought again.
    thirtyDays->set_DayCnt(31);
    // No Refresh comes between, so setting the day count by itself must work out the state and the
    // label again.
    EXPECT_EQ(thirtyDays->get_CurState(), S::BUYABLE);
    EXPECT_EQ(Text(thirtyDays->m_CrystalCntLabel.Get()), "1800");
}

// Once the payment is due, CoolEndTime changes meaning from the payment time to the end of the
// collecting window, 86400 s later. Here the payment was due 60 s ago, so the window has 86340 s
// left.
TEST_F(PackageNotices, ACollectableWindowEndsADayAfterThePaymentTime)
{
    game::CashPriceManager& prices = game::CashPriceManager::Instance();
    prices.ThirtyDaysPackageID = 13;
    prices.ThirtyDaysPackageDay = 2;
    prices.ThirtyDaysPackageEndTime = NowSeconds() - 60;
    thirtyDays->Refresh();
    const double windowEnd = static_cast<double>(thirtyDays->get_CoolEndTime().get_Ticks()) / 1e7;
    EXPECT_NEAR(windowEnd, prices.ThirtyDaysPackageEndTime + 86400, 1e-3);
}

// The countdown and the collect window run on their fixed steps against the clock: the clock is
// moved past the payment time (or the window's end) and one fixed step follows.
struct PassTimingCase
{
    const char* name;
    int32_t day;
    double paymentIn; // seconds from now to the payment time
    // In seconds; the clock moves in one jump, between two fixed steps.
    double later;     // how far the clock then moves
    game::e30DaysPackageState before, after;
    int32_t dayAfter;
    double windowEndsIn; // after the step, seconds from the moved clock to the window's end
};

// Ticks the test's clock shows. It has static storage so that the captureless lambda installed as
// time source can read it.
int64_t s_PassNow = 0;

TEST_F(PackageNotices, TheThirtyDayCountdownAndWindowMoveOnTheirFixedSteps)
{
    using S = game::e30DaysPackageState;
    // Row 1: the payment falls at 36000 s and the clock moves 36001 s, so 1 s of the 86400 s
    // window is gone and 86399 remain. Row 3: a window opened 3600 s ago has 82800 s left; moving
    // 82801 s passes its end by 1 s, so the day goes from 5 to 6 and the next window has 86399 s.
    // Row 4: 36000 - 35000 leaves 1000 s of countdown.
    const PassTimingCase cases[] = {
        {"the countdown ends: a payment to collect", 5, 36000, 36001, S::WAITING, S::GETTABLE, 6, 86399},
        {"the 30th day's countdown ends: buyable again", 30, 60, 61, S::WAITING, S::BUYABLE, 31, 0},
        {"an uncollected window passes: the next one", 5, -3600, 82801, S::GETTABLE, S::GETTABLE, 6, 86399},
        {"the countdown still runs", 5, 36000, 35000, S::WAITING, S::WAITING, 5, 1000},
    };
    // Taken before the source is replaced; afterwards get_Now would only return s_PassNow itself,
    // still 0.
    s_PassNow = System::DateTime::get_Now().get_Ticks();
    System::SetDateTimeNowSource([] { return s_PassNow; });
    for (const PassTimingCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::CashPriceManager& prices = game::CashPriceManager::Instance();
        prices.ThirtyDaysPackageID = 13;
        prices.ThirtyDaysPackageDay = c.day;
        // Measured from the clock as the previous case left it, since s_PassNow keeps moving
        // forward through the cases.
        prices.ThirtyDaysPackageEndTime = NowSeconds() + c.paymentIn;
        thirtyDays->Refresh();
        ASSERT_EQ(thirtyDays->get_CurState(), c.before);
        // A first step with the clock standing still shows that the steps themselves do not
        // advance the day.
        GetDelayedCallManager().Update(DelayedCallMode::FixedStep);
        EXPECT_EQ(thirtyDays->get_DayCnt(), c.day) << "nothing moves before the clock does";
        s_PassNow += static_cast<int64_t>(c.later * 1e7);
        GetDelayedCallManager().Update(DelayedCallMode::FixedStep);
        EXPECT_EQ(thirtyDays->get_CurState(), c.after);
        EXPECT_EQ(thirtyDays->get_DayCnt(), c.dayAfter);
        // A pass that can be bought again has no window to measure, so the 0 in that row is not
        // compared.
        if (c.after != S::BUYABLE)
        {
            const System::TimeSpan left = thirtyDays->get_CoolEndTime() - System::DateTime::get_Now();
            EXPECT_NEAR(left.get_TotalSeconds(), c.windowEndsIn, 1e-3);
        }
    }
    // Takes the test's source out again, so that later tests do not go on reading the frozen
    // s_PassNow.
    System::SetDateTimeNowSource(nullptr);
}

// Takes one notice through three states, and the counts add up over the touches: collecting sends
// one command and opens no box, buying opens one box and sends nothing more, and waiting leaves
// both counts as they were.
TEST_F(PackageNotices, TouchingTheThirtyDayNoticeCollectsOrOpensTheBox)
{
    game::CashPriceManager& prices = game::CashPriceManager::Instance();
    prices.ThirtyDaysPackageID = 13;
    prices.ThirtyDaysPackageDay = 3;
    prices.ThirtyDaysPackageEndTime = NowSeconds() - 60;
    thirtyDays->Refresh();
    thirtyDays->OnClickBtn();
    EXPECT_EQ(Sent(), (std::vector<game::MSG_COMMAND>{game::MSG_COMMAND::CS_WALL_JUNG_EK}));
    EXPECT_TRUE(lobby.calls.empty());
    // The end time is still in the past here, so the day of -1 takes precedence over a due
    // payment.
    prices.ThirtyDaysPackageDay = -1;
    thirtyDays->Refresh();
    thirtyDays->OnClickBtn();
    EXPECT_EQ(Sent().size(), 1u) << "a pass to buy sends nothing";
    EXPECT_EQ(lobby.calls, (std::vector<std::string>{"MsgBox30DaysPackageExt.OpenSafe 13"}));
    // Waiting: a touch does nothing.
    prices.ThirtyDaysPackageDay = 3;
    prices.ThirtyDaysPackageEndTime = NowSeconds() + 60;
    thirtyDays->Refresh();
    thirtyDays->OnClickBtn();
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(lobby.calls.size(), 1u);
}
} // namespace packagenoticetest
