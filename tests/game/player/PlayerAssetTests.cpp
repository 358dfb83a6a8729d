// The player's account assets: the refill timers on the local clock, the stamina-full
// notification, the capped setters, expired buffs, scheduled events and the setters that tell
// their owners.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerAssetUpdater.h"
#include "game/player/ScreenServices.h"
#include "platform/services/QelPush.h"
#include "stand-ins/uikit/UIKit.h"
#include "stand-ins/uikit/Clock.h"
#include "tests/Support/FixedTimeZone.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/support/TutorialRecorder.h"

using namespace game;

namespace
{
constexpr int64_t kTicksPerSecond = System::DateTime::kTicksPerSecond;

// The local clock of these tests: a UTC moment plus the shell's virtual clock since the test
// began, read in the process's time zone (as the player's clock reads the device's).
int64_t g_StartUtcSeconds = 0;
// The shell clock's reading at the last StartAt; only the time since then counts, whatever earlier
// tests have added to that clock.
double g_StartClock = 0.0;

// The time source SetUp installs behind DateTime's now. It adds the virtual time passed to the UTC
// start, then shifts the sum by the zone's offset at that moment.
int64_t LocalNowTicks()
{
    const double since = uikit::GetClock().now() - g_StartClock;
    // Rounds to the nearest tick, because many steps of 0.02 s added up as doubles would otherwise
    // lose a tick by truncation. The parts of a second stay in the ticks; the whole seconds on the
    // next line serve only to look up the zone's offset.
    const int64_t utcTicks = g_StartUtcSeconds * kTicksPerSecond + std::llround(since * kTicksPerSecond);
    const std::time_t seconds = static_cast<std::time_t>(utcTicks / kTicksPerSecond);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is in seconds east of UTC, so the fixture's zone adds 32400 seconds, nine hours.
    return System::DateTime::kUnixEpochTicks + utcTicks + static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

// The starting cards whose story scenarios were asked for, in order.
std::vector<int32_t> g_ScenarioLoads;
// A plain function to hand over as the loader, so it records into a global. Clear that list before
// use, since it is kept between tests.
void RecordScenarioLoad(int32_t defaultCard)
{
    g_ScenarioLoads.push_back(defaultCard);
}

brask::String* TestTexts(brask::String* key)
{
    const std::string k = key->ToUTF8();
    if (k == "ui_pushmessage_title")
        return brask::String::New("Kickoff");
    if (k == "ui_pushmessage_stamina")
        return brask::String::New("Your stamina is full again!");
    // Any other key comes back unchanged, so a text asked for under an unexpected key shows up in
    // the results as that key.
    return key;
}

} // namespace

namespace game
{
// Counts how often the asset manager asks a registered updater to redraw; the test of the capped
// setters uses it.
class RecordingUpdater : public PlayerAssetUpdater
{
    BRASK_CLASS(RecordingUpdater, PlayerAssetUpdater)
public:
    void UpdateData() override { ++draws; }
    int32_t draws;
};
void RecordingUpdater::Register(brask::ClassBuilder<RecordingUpdater>& c)
{
    c.Name("", "PlayerAssetRecordingUpdater");
}
} // namespace game

namespace
{

// The clock source, texts, options and planned notices are shared by the whole process, so SetUp
// installs them and TearDown undoes them for each test. A manager is made fresh in the test itself
// and reads the time through these hooks.
class PlayerAssets : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override
    {
        services::ResetForTests();
        ResetScreenServicesForTests();
        qel::ResetRecords();
        // As the shell does at launch: alerts, badges and sounds, so pending notices can be cancelled.
        UIApplication::sharedApplication()->registerUserNotificationSettings(7);
        services::SetTextLookup(&TestTexts);
        OptionManager::get_Instance()->PushOn = true;
        // Sets the start moment before the source is installed, so the first reading of the local
        // clock already has a valid origin.
        StartAt(2026, 3, 2, 12, 0);
        System::SetDateTimeNowSource(&LocalNowTicks);
    }
    void TearDown() override
    {
        System::SetDateTimeNowSource(nullptr);
        services::SetTextLookup(nullptr);
        // A test may leave PushOn off, so the options are discarded here rather than passed on.
        Singleton<OptionManager>::ResetForTests();
        qel::ResetRecords();
        ResetScreenServicesForTests();
        services::ResetForTests();
    }
    // The local clock reads this date and time (in the zone the test holds) from now on.
    void StartAt(int year, int month, int day, int hour, int minute)
    {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        // Lets mktime decide about daylight saving for the date. mktime reads the fields in the
        // zone the fixture holds, so 12:00 here is 03:00 UTC.
        local.tm_isdst = -1;
        g_StartUtcSeconds = static_cast<int64_t>(std::mktime(&local));
        // Taken together with the new start, so the time since it begins at 0 even when a test
        // calls StartAt again after advancing the clock.
        g_StartClock = uikit::GetClock().now();
    }
    static void Advance(double seconds) { uikit::GetVirtualClock()->advance(seconds); }
    // Writes the record directly and not through set_ST, so setting up the counts neither cancels
    // a planned notice nor redraws anything.
    static void SetCounts(PlayerAssetManager& m, int32_t stamina, int32_t maxStamina)
    {
        m.AssetInfo().Stamina = stamina;
        m.AssetInfo().MaxStamina = maxStamina;
    }
    // Looks for the stamina notice by its id. The tests also use that id as a literal 1 when they
    // plan an earlier notice or read the planned one, so a changed constant means changing those
    // too.
    static bool PushPlanned() { return qel::ScheduledLocalPushes().count(PlayerAssetManager::kStaminaPushId) != 0; }

    // In this notation the sign is reversed: -9 means nine hours ahead of UTC. As a member it is
    // in force before SetUp, which already converts a local time, and it makes the results
    // independent of the machine's own zone.
    testsupport::FixedTimeZone zone{"KST-9"};
};
} // namespace

TEST_F(PlayerAssets, AnOverdueTimerAddsThePointsEarnedAndRestartsWithTheRestOfThePeriod)
{
    enum Timer
    {
        ST,
        BP,
        GLOBE
    };
    struct Case
    {
        const char* name;
        Timer timer;
        int32_t count, max;
        int32_t overdueMs;
        int32_t expectedCount, expectedRemainder;
    };
    // A due timer gives one point, plus one for each whole period overdue; the rest shortens the
    // next wait. Stamina's period is 300000 ms: 700000 gives 1 + 2 points and leaves 300000 -
    // 100000 = 200000. BP's is 180000: 400000 gives 3 and leaves 140000. Globe's is 1800000. On
    // reaching the maximum the surplus is dropped and the remainder is 0, as with 2000000 ms of
    // stamina: 7 points earned, 5 taken.
    const Case cases[] = {
        {"stamina 45/50, 700000 ms overdue", ST, 45, 50, 700000, 48, 200000},
        {"stamina 45/50, 2000000 ms overdue", ST, 45, 50, 2000000, 50, 0},
        {"stamina 10/50, just due", ST, 10, 50, 0, 11, 300000},
        {"BP 10/20, 400000 ms overdue", BP, 10, 20, 400000, 13, 140000},
        {"BP 19/20, 10 ms overdue", BP, 19, 20, 10, 20, 0},
        {"Globe 0, 100000 ms overdue", GLOBE, 0, 4, 100000, 1, 1700000},
        {"Globe 1, 3700000 ms overdue", GLOBE, 1, 4, 3700000, 4, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlayerAssetManager m;
        PlayerAsset& a = m.AssetInfo();
        // The other two counts stand full, so only the timer of the row runs.
        a.Stamina = a.MaxStamina = 50;
        a.Vorn = a.MaxVorn = 20;
        a.Globe = 4;
        switch (c.timer)
        {
            case ST:
                SetCounts(m, c.count, c.max);
                // Makes the timer due at this very moment, so the advance below is exactly the
                // time overdue.
                m.set_ST_RemainRefill_Time(0);
                break;
            case BP:
                a.Vorn = c.count;
                a.MaxVorn = c.max;
                m.set_SP_RemainRefill_Time(0);
                break;
            case GLOBE:
                a.Globe = c.count;
                m.set_Globe_RemainRefill_Time(0);
                break;
        }
        Advance(c.overdueMs / 1000.0);
        // One step must settle the entire overdue time; the points do not arrive one per step.
        m.FixedUpdate();
        switch (c.timer)
        {
            case ST:
                EXPECT_EQ(a.Stamina, c.expectedCount);
                EXPECT_EQ(m.nST_RemainRefill_Time, c.expectedRemainder);
                break;
            case BP:
                EXPECT_EQ(a.Vorn, c.expectedCount);
                EXPECT_EQ(m.nSP_RemainRefill_Time, c.expectedRemainder);
                break;
            case GLOBE:
                EXPECT_EQ(a.Globe, c.expectedCount);
                EXPECT_EQ(m.nGlobe_RemainRefill_Time, c.expectedRemainder);
                break;
        }
        // A second step at the same moment refills nothing more.
        const int32_t counts[] = {a.Stamina, a.Vorn, a.Globe};
        m.FixedUpdate();
        EXPECT_EQ(a.Stamina, counts[0]);
        EXPECT_EQ(a.Vorn, counts[1]);
        EXPECT_EQ(a.Globe, counts[2]);
    }
}

TEST_F(PlayerAssets, TimersNoReplyHasSetFillTheCountsInsteadOfWrapping)
{
    // No account reply has set the refill dates: they read from the calendar's start.
    PlayerAssetManager m;
    PlayerAsset& a = m.AssetInfo();
    a.Stamina = 3;
    a.MaxStamina = 50;
    a.Vorn = 2;
    a.MaxVorn = 20;
    a.Globe = 1;
    // From the calendar's start to 2026 the overdue time is about 6.4e13 ms, far more than 32 bits
    // hold. The counts must still end at their maxima and not at a wrapped number.
    m.FixedUpdate();
    EXPECT_EQ(a.Stamina, 50);
    EXPECT_EQ(a.Vorn, 20);
    EXPECT_EQ(a.Globe, PlayerAssetManager::c_nMaxGlobe);
}

TEST_F(PlayerAssets, TheStaminaFullNoticeIsPlannedOnlyForAMomentPastHalfAnHourBetweenEightAndMidnight)
{
    struct Case
    {
        const char* name;
        int32_t stamina, maxStamina, remainMs;
        bool pushOn;
        int hour, minute; // local start
        int32_t delay;    // 0: cancelled
    };
    // The time to full is the current remainder plus 300000 ms for each further missing point. For
    // 10 of 50 that is 120000 + 39 * 300000 = 11820000 ms, or 3 h 17 min: from 05:00 it ends at
    // 08:17, from 04:42 at 07:59, which is too early. For 45 of 50 it is 601000 + 4 * 300000 =
    // 1801000 ms, just past the half hour; one millisecond less is not enough.
    const Case cases[] = {
        {"10/50, full at 08:17", 10, 50, 120000, true, 5, 0, 11820},
        {"10/50, full at 07:59", 10, 50, 120000, true, 4, 42, 0},
        {"10/50, full at 08:00", 10, 50, 120000, true, 4, 43, 11820},
        {"10/50, full at 23:59", 10, 50, 120000, true, 20, 42, 11820},
        {"10/50, full at 00:00 next day", 10, 50, 120000, true, 20, 43, 0},
        {"49/50 with 120000 ms left", 49, 50, 120000, true, 12, 0, 0},
        {"45/50, 1801000 ms to full", 45, 50, 601000, true, 12, 0, 1801},
        {"45/50, 1800999 ms to full", 45, 50, 600999, true, 12, 0, 0},
        {"push off", 10, 50, 120000, false, 5, 0, 0},
        {"already full", 50, 50, 120000, true, 5, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        qel::ResetRecords();
        OptionManager::get_Instance()->PushOn = c.pushOn;
        StartAt(2026, 3, 2, c.hour, c.minute);
        // A notice planned earlier, to be replaced or cancelled.
        PlayerAssetManager::Call_RegistLocalPush(1, "Kickoff", "earlier", 5);
        PlayerAssetManager m;
        SetCounts(m, c.stamina, c.maxStamina);
        // This setter plans or cancels the notice, so the option, the clock and the counts it
        // works from have to be set before it.
        m.set_ST_RemainRefill_Time(c.remainMs);
        EXPECT_EQ(m.ShowRemainSTTime, static_cast<float>(c.remainMs));
        if (c.delay == 0)
        {
            EXPECT_FALSE(PushPlanned()) << "the earlier notice is cancelled";
        }
        else
        {
            // Stops the case when nothing is planned, so the lines below read an entry known to
            // exist.
            ASSERT_TRUE(PushPlanned());
            EXPECT_EQ(qel::ScheduledLocalPushes()[1].message, "Your stamina is full again!");
            EXPECT_EQ(qel::ScheduledLocalPushes()[1].delaySeconds, c.delay);
        }
    }
}

TEST_F(PlayerAssets, CappedSettersAndFullStaminaCancellingTheNotice)
{
    struct Case
    {
        const char* name;
        // Plain function pointers, so each row can carry its own setter and getter as lambdas
        // without captures.
        void (*set)(PlayerAssetManager&);
        int32_t (*read)(const PlayerAssetManager&);
        int32_t expected;
        bool noticeLeft;
    };
    const Case cases[] = {
        {"Globe 7 stores 4", [](PlayerAssetManager& m) { m.set_Globe(7); },
         [](const PlayerAssetManager& m) { return m.get_Globe(); }, 4, true},
        {"Globe 3 stores 3", [](PlayerAssetManager& m) { m.set_Globe(3); },
         [](const PlayerAssetManager& m) { return m.get_Globe(); }, 3, true},
        {"BP 25 over a maximum of 20 stores 20", [](PlayerAssetManager& m) { m.set_BP(25); },
         [](const PlayerAssetManager& m) { return m.get_BP(); }, 20, true},
        {"BP 19 of 20 stores 19", [](PlayerAssetManager& m) { m.set_BP(19); },
         [](const PlayerAssetManager& m) { return m.get_BP(); }, 19, true},
        {"ST at its maximum cancels the notice", [](PlayerAssetManager& m) { m.set_ST(50); },
         [](const PlayerAssetManager& m) { return m.get_ST(); }, 50, false},
        {"ST below its maximum leaves it", [](PlayerAssetManager& m) { m.set_ST(49); },
         [](const PlayerAssetManager& m) { return m.get_ST(); }, 49, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        qel::ResetRecords();
        // Every row starts with a notice already planned; only stamina reaching its maximum may
        // remove it, not a full BP or Globe.
        PlayerAssetManager::Call_RegistLocalPush(1, "Kickoff", "earlier", 5);
        PlayerAssetManager m;
        m.AssetInfo().MaxVorn = 20;
        m.AssetInfo().MaxStamina = 50;
        RecordingUpdater* drawn = brask::NewObject<RecordingUpdater>();
        RecordingUpdater& updater = *drawn;
        m.RegisterUpdater(&updater);
        m.RegisterUpdater(&updater);
        c.set(m);
        EXPECT_EQ(c.read(m), c.expected);
        EXPECT_EQ(PushPlanned(), c.noticeLeft);
        // Registered twice, drawn once per change.
        EXPECT_EQ(updater.draws, 1);
        m.DeregisterUpdater(&updater);
        // A single removal ends both registrations: the same change made again must not raise the
        // count.
        c.set(m);
        EXPECT_EQ(updater.draws, 1);
    }
}

TEST_F(PlayerAssets, ExpiredBuffsLeaveTogetherAndTheLobbyListIsRefreshedOutsideAMatch)
{
    struct Case
    {
        const char* name;
        bool match;
        int32_t refreshes;
    };
    const Case cases[] = {{"in the lobby", false, 1}, {"during a match", true, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The scene state decides whether the lobby is told: during a match the expired buffs
        // still leave the list, but no refresh is asked for.
        SetMatchSceneLoaded(c.match);
        // The lobby as the buffs see it, its list refreshes counted.
        struct BuffListLobby : LobbyScreen
        {
            void UpdateMainBuffItemList() override { ++MainBuffItemListUpdates; }
            int32_t MainBuffItemListUpdates = 0;
        } menu;
        LobbyScreen::set_Instance(&menu);
        PlayerAssetManager m;
        // Stamina and Globe stand full, so their refills play no part in the step below.
        SetCounts(m, 50, 50);
        m.AssetInfo().Globe = 4;
        const System::DateTime now = System::DateTime::get_Now();
        for (int32_t id : {11, 12, 13})
        {
            BasicBuffInfo buff;
            buff.BuffInfo.buff_id = id;
            // 11 and 13 end within the next step, 12 an hour later.
            buff.EndTime = now.AddSeconds(id == 12 ? 3600.0 : 0.005 * (id - 10));
            m.BuffList.push_back(buff);
        }
        Advance(0.02);
        m.FixedUpdate();
        ASSERT_EQ(m.BuffList.size(), 1u);
        EXPECT_EQ(m.BuffList[0].BuffInfo.buff_id, 12);
        EXPECT_EQ(m.GetBasicBuffInfo(12), &m.BuffList[0]);
        EXPECT_EQ(m.GetBasicBuffInfo(11), nullptr);
        // Two buffs left in the same step, yet the lobby is refreshed once and not once per buff.
        EXPECT_EQ(menu.MainBuffItemListUpdates, c.refreshes);
        // The lobby is a local of this loop pass, so the shared pointer is cleared before it goes
        // out of scope.
        LobbyScreen::set_Instance(nullptr);
    }
}

TEST_F(PlayerAssets, EventsAreFoundAndRemovedByKind)
{
    struct Case
    {
        const char* name;
        eSCHEDULE removed;
        std::vector<int32_t> left;
    };
    // Kind 4 is BOSS and stands in the list twice: the lookup returns the first, while the removal
    // takes both and keeps the order of the rest. NONE matches no single kind but removes
    // everything.
    const Case cases[] = {
        {"NONE empties the list", eSCHEDULE::NONE, {}},
        {"BOSS keeps the other kinds", eSCHEDULE::BOSS, {1, 6}},
        {"a kind not held keeps all", eSCHEDULE::GOLDSALE, {4, 1, 4, 6}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlayerAssetManager m;
        for (int32_t kind : {4, 1, 4, 6})
        {
            EventDate event;
            event.EventDateInfo.list_num = kind;
            m.EventDateList.push_back(event);
        }
        EXPECT_EQ(m.GetEventDateInfo(eSCHEDULE::BOSS), &m.EventDateList[0]);
        m.RemoveEventDateInfo(c.removed);
        std::vector<int32_t> left;
        for (const EventDate& event : m.EventDateList)
            left.push_back(event.EventDateInfo.list_num);
        EXPECT_EQ(left, c.left);
        // Holds in each case, whether the kind was removed, was never in the list, or the list is
        // empty.
        EXPECT_EQ(m.GetEventDateInfo(c.removed) == nullptr, true);
    }
}

TEST_F(PlayerAssets, TheStartingCardLoadsItsScenariosOnceAndTheTriggersReachTheTutorial)
{
    g_ScenarioLoads.clear();
    services::SetScenarioLoader(&RecordScenarioLoad);
    PlayerAsset asset;
    asset.set_DefaultCard(2);
    asset.set_DefaultCard(2);
    asset.set_DefaultCard(1);
    services::SetScenarioLoader(nullptr);
    // Setting the same card again loads nothing; a changed card loads its own scenarios, hence 2
    // once and then 1.
    EXPECT_EQ(g_ScenarioLoads, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(asset.get_DefaultCard(), 1);

    // Called for its effect alone: the recorder should exist before the trigger is set, so that it
    // receives the change.
    TutorialRecorder::Instance();
    asset.set_Trigger(1 | 4); // the stone and chain triggers
    EXPECT_EQ(asset.get_Trigger(), 5);
    EXPECT_EQ(TutorialRecorder::Instance().get_TotalTriggerType(), 5);

    PlayerAssetManager m;
    // The length 11 is given explicitly, four letters, three zeros and four more letters, because
    // a plain literal would end at the first zero. The getter has to cut there and drop what
    // follows.
    m.AssetInfo().NickName = std::string("Mira\0\0\0junk", 11);
    EXPECT_EQ(m.get_NickName(), "Mira");
    BasicTeamAffection affection;
    affection.card_tid = 7;
    affection.set_love(45);
    m.m_TeamAffectionList[7] = affection;
    ASSERT_NE(m.GetBasicTeamAffection(7), nullptr);
    // The stored 45 is over the limit, and the reading comes back capped at the top level.
    EXPECT_EQ(m.GetBasicTeamAffection(7)->get_love(), BasicTeamAffection::MAX_LEVEL);
    EXPECT_EQ(m.GetBasicTeamAffection(8), nullptr);
}

// Stamina 10 of 50 with 120000 ms left, push on, in a fixed zone on the virtual clock: the notice
// is planned 11820 s ahead when that moment is 08:00 or later; ten minutes of fixed steps add two
// points.
TEST_F(PlayerAssets, StaminaOnTheVirtualClockPlansTheNoticeAndRefillsInFixedSteps)
{
    struct Case
    {
        const char* name;
        int hour, minute;
        bool planned;
    };
    const Case cases[] = {{"start 05:00, full at 08:17", 5, 0, true}, {"start 04:42, full at 07:59", 4, 42, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        qel::ResetRecords();
        StartAt(2026, 3, 2, c.hour, c.minute);
        PlayerAssetManager m;
        SetCounts(m, 10, 50);
        m.AssetInfo().Globe = 4;
        m.set_ST_RemainRefill_Time(120000);
        ASSERT_EQ(PushPlanned(), c.planned);
        if (c.planned)
        {
            EXPECT_EQ(qel::ScheduledLocalPushes()[1].message, "Your stamina is full again!");
            EXPECT_EQ(qel::ScheduledLocalPushes()[1].delaySeconds, 11820);
        }
        constexpr double kFixedStep = 0.02;
        // 30000 steps of 0.02 s make ten minutes. Points fall due at 120 s and 420 s, so 10
        // becomes 12, and the next one would come at 720 s.
        for (int step = 0; step < 30000; ++step) // 600 s
        {
            Advance(kFixedStep);
            m.FixedUpdate();
        }
        EXPECT_EQ(m.get_ST(), 12);
        // The second point fell due at 420 s; the next is 120 s away (within one fixed step).
        EXPECT_NEAR(m.ShowRemainSTTime, 120000.0f, 20.0f);
        // Each refill planned the notice again for the same full moment.
        EXPECT_EQ(PushPlanned(), c.planned);
    }
}
