// The server flags and the values read from them, the card-handle generator, the friend records'
// relations and the friend lists with their pending-request badge, and the new-mail badge: badges
// are components on toolkit labels, redrawn whenever their manager's count is set.
#include <string>
#include <vector>

#include "game/messages/CNetConverter.h"
#include "game/player/FlagManager.h"
#include "game/player/FriendInfo.h"
#include "game/player/InvenCard.h"
#include "game/player/CUpdateGlobe.h"
#include "scripting-api/gameobjects/Transform.h"
#include "game/player/MailManager.h"
#include "game/player/MatchTables.h"
#include "game/player/PlayerAssetUpdater.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"

namespace
{
using namespace game;

// Holds the ids of the messages passed to the test link, in order. A function-local static can be
// reached from the link's lambda without a capture, but it lasts across tests, so SetUp empties
// it.
std::vector<uint16_t>& SentIds()
{
    static std::vector<uint16_t> ids;
    return ids;
}

// The managers are singletons that outlive a test, so they are reset both before and after it: one
// test's friends, mail, handles or callbacks must not reach the next.
class BadgesAndFlags : public zundatest::ZundaWorld
{
protected:
    void SetUp() override
    {
        ZundaWorld::SetUp();
        PlayerState::ResetForTests();
        FriendListManager::Instance().ResetForTests();
        MailManager::Instance().ResetForTests();
        HandleGenerator::Instance().ResetForTests();
        SentIds().clear();
        // The first function answers true each time. The second notes the message id and reports
        // success, so no connection is needed and the test can check what would have gone out.
        ServerLink::Install([] { return true; },
                            [](NetMessage* msg, bool) {
                                SentIds().push_back(static_cast<uint16_t>(msg->msgBase.msg));
                                return true;
                            });
    }
    void TearDown() override
    {
        // The link is removed first and the base world is taken down last, the reverse of SetUp.
        ServerLink::Install(nullptr, nullptr);
        FriendListManager::Instance().ResetForTests();
        MailManager::Instance().ResetForTests();
        HandleGenerator::Instance().ResetForTests();
        PlayerState::ResetForTests();
        ZundaWorld::TearDown();
    }
    // A badge of type T with a label and a new-mark.
    template <class T> T* Badge(zunda::UILabel*& label, KestoEngine::GameObject*& mark)
    {
        // The label and the mark are children of the badge's object. The badge component comes
        // back without its parts: the caller wires them to the fields its type uses, before the
        // first count is set.
        KestoEngine::GameObject* go = NewObject("badge");
        label = NewObject("count", go)->AddComponent<zunda::UILabel>();
        mark = NewObject("new", go);
        T* badge = go->AddComponent<T>();
        return badge;
    }
    static std::string Text(zunda::UILabel* label)
    {
        // A label without text reads as "", so a test cannot tell a null text from an empty one
        // through this helper.
        return label->get_text() != nullptr ? label->get_text()->ToUTF8() : std::string();
    }
    // Fields not named here start at zero, so names are empty. The skill_lv of 1 stands for no
    // limit break, since a skill_lv of 3 is two.
    static BasicFriendInfo FriendRecord(uint8_t friendType, uint8_t agree, int32_t sid)
    {
        BasicFriendInfo f{};
        f.friend_type = friendType;
        f.agree_ck = agree;
        f.friend_info.friend_sid = sid;
        f.friend_info.skill_lv = 1;
        return f;
    }
};

TEST_F(BadgesAndFlags, FlagsAreReadAsPresenceOrNumbers)
{
    FlagManager flags;
    // Removing a flag that was never set returns false and does no harm.
    EXPECT_FALSE(flags.RemoveFlag("_AS_OPEN"));
    EXPECT_FALSE(flags.IsAppearPowerfulEnemy());
    EXPECT_EQ(flags.PowerfulEnemyMatchID(), 0);
    // The value "0" still counts as present. The match id reads 0 both here and when the flag is
    // missing, so only IsAppearPowerfulEnemy tells the two apart.
    flags.SetFlag("_AS_OPEN", "0");
    EXPECT_TRUE(flags.IsAppearPowerfulEnemy());
    EXPECT_EQ(flags.PowerfulEnemyMatchID(), 0);
    flags.SetFlag("_HERO_OPEN", "");
    EXPECT_TRUE(flags.IsEntryHero());
    EXPECT_FALSE(flags.IsExistFlag("_hero_open")); // case-sensitive

    struct Case
    {
        const char* value;
        int32_t expected; // with the default 7
    };
    // The whole value must be one decimal number: spaces around it and a single sign are accepted,
    // but "12a" gives the default 7 and not 12. The range is exactly that of int32: 2147483648 is
    // one too many and gives 7, while -2147483648 still fits.
    const Case cases[] = {
        {"12", 12},  {"-3", -3},        {" 41 ", 41}, {"+5", 5},  {"12a", 7}, {"", 7},
        {"0x10", 7}, {"2147483648", 7}, {"--1", 7},   {"+-1", 7}, {"1.5", 7}, {"-2147483648", INT32_MIN},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        flags.SetFlag("_RaidLevel", c.value);
        EXPECT_EQ(flags.GetIntFlagVal("_RaidLevel", 7), c.expected);
    }
    EXPECT_EQ(flags.GetIntFlagVal("_none", 9), 9);
    flags.SetFlag("_BEGIN_SET", "1");
    // Clears the hero flag along with the enemy flag, and RaidLevel reads 0 although the loop left
    // _RaidLevel at -2147483648. An unrelated flag such as _BEGIN_SET stays.
    flags.ClearPowerfulEnemy();
    EXPECT_FALSE(flags.IsAppearPowerfulEnemy());
    EXPECT_FALSE(flags.IsEntryHero());
    EXPECT_EQ(flags.RaidLevel(), 0);
    EXPECT_TRUE(flags.IsExistFlag("_BEGIN_SET"));
    EXPECT_TRUE(flags.RemoveFlag("_BEGIN_SET"));
    EXPECT_EQ(flags.GetFlag("_BEGIN_SET"), nullptr);
}

TEST_F(BadgesAndFlags, DeviceCardHandlesStayAboveEveryHeldCard)
{
    card_test::CardTestWorld world;
    world.AddCharacter(11, 3, 10, 20, 1.0f);
    Inventory inventory;
    // The largest handle is in the middle, so taking the first or the last card's handle would not
    // give the expected 17.
    for (int64_t handle : {5, 17, 9})
        inventory.AddCard(InvenCard::New(handle, 11, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false));
    struct Case
    {
        int64_t counter;
        int64_t afterRefresh;
    };
    // Refresh only ever raises the counter. At 3 it moves up to 17 and the next handle is 18; at
    // 40 it is already above every card, stays there, and the next handle is 41.
    for (const Case& c : {Case{3, 17}, Case{40, 40}})
    {
        SCOPED_TRACE(c.counter);
        HandleGenerator generator;
        // The counter is walked up through Gen, which advances it by one each time, until it
        // reaches the case's starting value.
        while (generator.CurHandle() < c.counter)
            generator.Gen();
        generator.Refresh(inventory);
        EXPECT_EQ(generator.CurHandle(), c.afterRefresh);
        EXPECT_EQ(generator.Gen(), c.afterRefresh + 1);
    }
}

TEST_F(BadgesAndFlags, FriendRecordsNameTheirRelation)
{
    struct FriendCase
    {
        uint8_t friendType, agree;
        FriendState expected;
    };
    // With friend_type 0 the agree value makes no difference. With friend_type 1 it decides: 0 is
    // a request still waiting, 1 a friend, and an unknown value such as 7 gives NONE.
    const FriendCase friends[] = {
        {0, 1, FriendState::ADVENTURER},     {0, 0, FriendState::ADVENTURER}, {1, 0, FriendState::REQUEST},
        {1, 1, FriendState::ALREADY_FRIEND}, {1, 7, FriendState::NONE},
    };
    for (const FriendCase& c : friends)
        EXPECT_EQ(FriendInfo::New(FriendRecord(c.friendType, c.agree, 1))->State, c.expected)
            << int(c.friendType) << "/" << int(c.agree);
    // The index is the relation number of a search result. Relation 5 lies past the known ones and
    // gives NONE, as 0 does.
    const FriendState searches[] = {FriendState::NONE,           FriendState::FIND_TARGET,
                                    FriendState::ALREADY_FRIEND, FriendState::ALREADY_REQUEST,
                                    FriendState::REQUEST,        FriendState::NONE};
    for (uint8_t relation = 0; relation < 6; ++relation)
    {
        BasicFriendFindInfo found{};
        found.relation = relation;
        EXPECT_EQ(FriendInfo::New(found)->State, searches[relation]) << int(relation);
    }

    // The basic fields and the lent card: names cut at their first zero, skill_lv 3 is two limit
    // breaks, the card belongs to a friend.
    card_test::CardTestWorld world;
    // The lent card's character row is put in the world before the record is turned into a
    // FriendInfo.
    world.AddCharacter(90108, 3, 10, 20, 1.0f);
    BasicFriendInfo record = FriendRecord(1, 1, 555);
    record.friend_info.friend_nickname.SetBytes("Mika");
    record.friend_info.country.SetBytes("FI");
    record.friend_info.card_id = 90108;
    record.friend_info.card_lv = 12;
    record.friend_info.skill_lv = 3;
    record.friend_info.friend_lv = 33;
    record.friend_info.ability = 4321;
    record.last_play_time = 90;
    FriendInfo* info = FriendInfo::New(record);
    EXPECT_EQ(info->NickName->ToUTF8(), "Mika");
    EXPECT_EQ(info->Country->ToUTF8(), "FI");
    // The club name was left unset in the record; it comes out as an empty string and not as null,
    // so it can be read without a check.
    EXPECT_EQ(info->ClubName->ToUTF8(), "");
    EXPECT_EQ(info->SID, 555);
    EXPECT_EQ(info->Lv, 33);
    EXPECT_EQ(info->TeamCapacity, 4321);
    EXPECT_EQ(info->LastPlayTimeMin, 90);
    // An ASSERT, because the lines below go through this pointer.
    ASSERT_NE(info->CardInfo, nullptr);
    EXPECT_EQ(info->CardInfo->get_Handle(), 0);
    EXPECT_EQ(info->CardInfo->get_ID(), 90108);
    EXPECT_EQ(info->CardInfo->get_Lv(), 12);
    EXPECT_EQ(info->CardInfo->get_LimitBreakCnt(), 2);
    EXPECT_EQ(info->CardInfo->get_CardOwner(), eINVENCARD_OWN::FRIEND);
}

TEST_F(BadgesAndFlags, ThePendingRequestBadgeFollowsTheFriendList)
{
    zunda::UILabel* label = nullptr;
    KestoEngine::GameObject* mark = nullptr;
    FriendUpdater* badge = Badge<FriendUpdater>(label, mark);
    badge->m_ReqCntLabel = label;
    badge->m_NewObj = mark;
    FriendListManager& friends = FriendListManager::Instance();

    // Two friends and three requests.
    FriendList list;
    // Entries 0 and 1 have agree 1 and become friends; entries 2 to 4 have agree 0 and become
    // requests. That gives the counts 2 and 3 expected below.
    for (int i = 0; i < 5; ++i)
        list.push_back(FriendInfo::New(FriendRecord(1, i < 2 ? 1 : 0, 100 + i)));
    // The list is moved in, and the request count is worked out from its states. Setting that
    // count redraws the badge, so the label is right with no further call.
    friends.OnResponse(std::move(list), false);
    EXPECT_EQ(friends.GetFriendCnt(), 2);
    EXPECT_EQ(friends.get_FriendReqCnt(), 3);
    EXPECT_EQ(Text(label), "3");
    EXPECT_TRUE(mark->get_activeSelf());

    // Asking for the friend list empties it at once; the answer without requests clears the badge
    // and calls the caller back once.
    int calls = 0;
    // With false only the friend list is asked for, which goes out as CS_FRIEND. The callback is
    // kept until an answer comes.
    friends.ReqFriendList(false, [&] { ++calls; });
    EXPECT_TRUE(friends.get_FriendList().empty());
    EXPECT_EQ(SentIds(), std::vector<uint16_t>{static_cast<uint16_t>(MSG_COMMAND::CS_FRIEND)});
    // One friend and no request: the count falls from 3 to 0, so the label must show "0" and the
    // mark must be hidden again.
    FriendList none;
    none.push_back(FriendInfo::New(FriendRecord(1, 1, 200)));
    friends.OnResponse(std::move(none), false);
    // A second answer follows the same request, and the callback has still run only once over the
    // two.
    friends.OnResponse(FriendList(), true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Text(label), "0");
    EXPECT_FALSE(mark->get_activeSelf());

    // Recommendations already held: nothing is sent and the callback runs at once.
    FriendList recommended;
    // One record of zeros is enough, since what matters here is that the held list is not empty.
    recommended.push_back(FriendInfo::New(BasicRecommendFriendInfo{}));
    friends.set_RecommendFriendList(std::move(recommended));
    // Drops the CS_FRIEND noted earlier, so that the empty check below speaks for this request
    // alone.
    SentIds().clear();
    friends.ReqFriendList(true, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(SentIds().empty());
    // Once the held recommendations are gone, the same request is sent again, now as
    // CS_FRIEND_AND_RECOMMEND. A null callback is accepted; no answer arrives in this test to run
    // it.
    friends.Clear(true);
    EXPECT_TRUE(friends.get_RecommendFriendList().empty());
    friends.ReqFriendList(true, nullptr);
    EXPECT_EQ(SentIds(), std::vector<uint16_t>{static_cast<uint16_t>(MSG_COMMAND::CS_FRIEND_AND_RECOMMEND)});

    // A disabled badge is no longer drawn; a badge without parts is skipped.
    badge->set_enabled(false);
    // The manager takes the new count of 4, but the disabled badge keeps its old "0".
    friends.set_FriendReqCnt(4);
    EXPECT_EQ(Text(label), "0");
    // Enabling draws at once from the manager's present count, so a change made while the badge
    // was off is not lost.
    badge->set_enabled(true);
    EXPECT_EQ(Text(label), "4");
    // With both parts null the badge is still enabled, so setting the count below still reaches
    // it. There is nothing to compare: the test passes by getting through the call.
    badge->m_ReqCntLabel = nullptr;
    badge->m_NewObj = nullptr;
    friends.set_FriendReqCnt(1);
}

TEST_F(BadgesAndFlags, TheMailBadgeShowsTheNewCountAloneOrOverTheTotal)
{
    zunda::UILabel* label = nullptr;
    KestoEngine::GameObject* mark = nullptr;
    MailUpdater* badge = Badge<MailUpdater>(label, mark);
    badge->m_NewCntLabel = label;
    badge->m_NewObj = mark;
    MailManager& mail = MailManager::Instance();
    // Seven mails give the total after the slash. Only the size of the list counts here, not what
    // the entries hold.
    mail.MailList.resize(7);
    struct Case
    {
        bool total;
        int32_t count;
        const char* text;
        bool marked;
    };
    // With the total shown, the new count stands in colour marks before "/7"; otherwise it stands
    // alone. A count of 0 is still written as "0", but the mark is hidden.
    const Case cases[] = {
        {true, 2, "[FED83F]2[-]/7", true},
        {false, 2, "2", true},
        {false, 0, "0", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Set before the count, because it is the count's setter that redraws. The first two cases
        // both set 2 and expect different texts, so the setter must redraw even when the number
        // has not changed.
        badge->m_IsShowTotalCnt = c.total;
        mail.set_NewMailCount(c.count);
        EXPECT_EQ(Text(label), c.text);
        EXPECT_EQ(mark->get_activeSelf(), c.marked);
    }
}
} // namespace

namespace
{
using namespace game;

// The asset view over the process's asset manager, on the local clock the test holds.
class AssetView : public BadgesAndFlags
{
protected:
    void SetUp() override
    {
        // The base runs first because it resets the player state; the values below would be lost
        // if they were set before it.
        BadgesAndFlags::SetUp();
        s_Now = System::DateTime::New(2026, 6, 1, 12).get_Ticks();
        System::SetDateTimeNowSource([] { return s_Now; });
        MatchTables::Install(&kLevels);
        PlayerAsset& a = PlayerAssetManager::get_Instance().AssetInfo();
        // Stamina, Vorn and Globe all start below their limits, so their countdowns have something
        // to show unless a test fills them.
        a.Stamina = 10;
        a.MaxStamina = 50;
        a.Vorn = 3;
        a.MaxVorn = 9;
        a.Globe = 2;
    }
    void TearDown() override
    {
        // The level lookups and the clock are taken away before the base resets the managers and
        // the world.
        MatchTables::Install(nullptr);
        System::SetDateTimeNowSource(nullptr);
        BadgesAndFlags::TearDown();
    }
    zunda::UILabel* Label(KestoEngine::GameObject* parent, const char* name)
    {
        return NewObject(name, parent)->AddComponent<zunda::UILabel>();
    }
    // Levels 1..10; level L needs 100 x (L - 1) experience in all.
    static inline const MatchTables::Lookups kLevels = {
        [](int32_t) -> Match* { return nullptr; },
        [](int32_t, eCONTENT, eSTORYMODE) -> Chapter* { return nullptr; },
        [](int32_t) -> Chapter* { return nullptr; },
        [](eCONTENT, eSTORYMODE) -> MatchTables::ChapterList* { return nullptr; },
        [](int32_t) { return false; },
        [](int32_t level) { return 100 * (level - 1); },
        [] { return 10; },
    };
    // Read by the clock lambda without a capture. It stays at the value SetUp gives it, so time
    // moves in these tests only when a test changes a remaining time or an end time.
    static inline int64_t s_Now = 0;
};

TEST_F(AssetView, TheCountdownsShowHoursMinutesOrNothingWhenFull)
{
    KestoEngine::GameObject* go = NewObject("bar");
    // The object is inactive while the view is added and its labels are wired, so the view is
    // switched on with its parts already in place.
    go->SetActive(false);
    PlayerAssetUpdater* view = go->AddComponent<PlayerAssetUpdater>();
    view->m_RemainST = Label(go, "st");
    view->m_RemainBP = Label(go, "bp");
    view->m_RemainGlobe = Label(go, "globe");
    go->SetActive(true);
    PlayerAssetManager& m = PlayerAssetManager::get_Instance();
    struct Case
    {
        const char* name;
        float remainMs;
        int32_t stamina;
        const char* text;
        const char* textBefore = nullptr; // the label's text set elsewhere before the step
    };
    // From an hour up only the hours are shown, with a plus for any rest: 3723000 ms is 1 h 2 min
    // 3 s, so "1h+". Below an hour it is minutes and seconds, cut to whole seconds: 58999 ms is
    // "00:58". A negative time shows as zero, and full stamina empties the label whatever time is
    // left.
    const Case cases[] = {
        {"an hour and more", 3723000, 10, "1h+"},
        {"one hour", 3600000, 10, "1h"},
        {"under a minute", 59000, 10, "00:59"},
        {"the same second later, its text set elsewhere", 59400, 10, "00:59", "x"},
        {"overdue while not full", -500, 10, "00:00"},
        {"full stamina", 59000, 50, ""},
        {"the same second, no longer full", 59000, 10, "00:59"},
        {"a second less", 58999, 10, "00:58"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m.ShowRemainSTTime = c.remainMs;
        m.AssetInfo().Stamina = c.stamina;
        // Guards against skipping a draw just because the second is unchanged: 59000 and 59400 ms
        // are both second 59, yet the foreign "x" must be replaced. The later return from full
        // stamina at second 59 checks the same for an emptied label.
        if (c.textBefore != nullptr)
            view->m_RemainST->set_text(brask::String::New(c.textBefore));
        view->FixedUpdate();
        EXPECT_EQ(Text(view->m_RemainST.Get()), c.text);
    }
    // ShowRemainSPTime drives the m_RemainBP label: 299000 ms is 4 min 59 s, and Vorn at 3 of 9 is
    // not full. The Globe has the same time left, but at 4 it is full, so its label stays empty.
    m.ShowRemainSPTime = 299000;
    m.AssetInfo().Globe = 4;
    m.ShowRemainGlobeTime = 299000;
    view->FixedUpdate();
    EXPECT_EQ(Text(view->m_RemainBP.Get()), "04:59");
    EXPECT_EQ(Text(view->m_RemainGlobe.Get()), "");
}

TEST_F(AssetView, TheBossSeasonCountdownShowsOnlyItsLastDay)
{
    KestoEngine::GameObject* go = NewObject("bar");
    PlayerAssetUpdater* view = go->AddComponent<PlayerAssetUpdater>();
    KestoEngine::GameObject* group = NewObject("boss", go);
    view->m_BossRemain = group->get_transform();
    view->m_BossRemainTime = Label(group, "time");
    PlayerAssetManager& m = PlayerAssetManager::get_Instance();
    m.AssetInfo().IsBossOpen = true;
    struct Case
    {
        const char* name;
        int64_t secondsLeft;
        bool open;
        bool shown;
        const char* text;
    };
    // The group shows only while the event is open and the end is ahead but near: 25 hours is too
    // far, -5 seconds is past, and a closed event hides it even with an hour left. Between
    // 02:03:03 and 01:03:03 only the hour differs, so a redraw that compared just minutes and
    // seconds would miss it.
    const Case cases[] = {
        {"25 hours away", 25 * 3600, true, false, nullptr},
        {"2 h 3 min 4 s away", 2 * 3600 + 3 * 60 + 4, true, true, "02:03:04"},
        {"a second later", 2 * 3600 + 3 * 60 + 3, true, true, "02:03:03"},
        {"an hour and a second later", 3600 + 3 * 60 + 3, true, true, "01:03:03"},
        {"ended", -5, true, false, nullptr},
        {"the event closed", 3600, false, false, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m.AssetInfo().IsBossOpen = c.open;
        // The clock is held, so the end time is moved instead; seconds are scaled to ticks to
        // match s_Now.
        m.SeasonEndTime = System::DateTime::FromTicks(s_Now + c.secondsLeft * System::DateTime::kTicksPerSecond);
        view->FixedUpdate();
        EXPECT_EQ(group->get_activeSelf(), c.shown);
        // A null text marks a hidden case, where the label's content does not matter and is not
        // checked.
        if (c.text != nullptr)
        {
            EXPECT_EQ(Text(view->m_BossRemainTime.Get()), c.text);
        }
    }
}

TEST_F(AssetView, TheViewDrawsOnlyWhatIsWiredAndRedrawsOnEveryChange)
{
    PlayerAssetManager& m = PlayerAssetManager::get_Instance();
    KestoEngine::GameObject* go = NewObject("gold only");
    go->SetActive(false);
    PlayerAssetUpdater* view = go->AddComponent<PlayerAssetUpdater>();
    view->m_GoldLabel = Label(go, "gold");
    go->SetActive(true);
    // The setter redraws the view at once, with no FixedUpdate, and the label groups the digits by
    // thousands.
    m.set_Gold(1234567);
    EXPECT_EQ(Text(view->m_GoldLabel.Get()), "1,234,567");
    view->FixedUpdate(); // nothing else is wired

    // The Globe icons, the experience bar and the labels of a fuller view.
    KestoEngine::GameObject* full = NewObject("full");
    full->SetActive(false);
    PlayerAssetUpdater* bar = full->AddComponent<PlayerAssetUpdater>();
    CUpdateGlobe* globes = NewObject("globes", full)->AddComponent<CUpdateGlobe>();
    // An ASSERT, because the loop below writes to four places and would run past a shorter array.
    ASSERT_EQ(globes->arParentBall->Length(), 4u) << "made with four places";
    int place = 0;
    for (const char* name : {"g0", "g1", "g2", "g3"})
        (*globes->arParentBall)[place++] = NewObject(name, full)->get_transform();
    bar->m_UpdateGlobe = globes;
    bar->m_STLabel = Label(full, "st");
    bar->m_ExpSlider = NewObject("exp", full)->AddComponent<zunda::UISlider>();
    full->SetActive(true);
    // Counts the icons by their own active flag, which does not depend on whether the parent is
    // active.
    auto shownGlobes = [&] {
        int shown = 0;
        for (brask::Ref<KestoEngine::Transform>& ball : *globes->arParentBall)
            shown += brask::Ref<KestoEngine::GameObject>(ball->get_gameObject())->get_activeSelf() ? 1 : 0;
        return shown;
    };
    struct Case
    {
        int32_t globe;
        uint16_t level;
        uint32_t exp;
        int shownGlobes;
        float expBar;
    };
    // Level 3 starts at 200 and level 4 at 300, so 250 fills (250 - 200) / 100 = 0.5 of the bar.
    // An experience of 150 lies below the level's start and gives 0, not a negative value.
    const Case cases[] = {
        {0, 3, 250, 0, 0.5f},
        {4, 3, 150, 4, 0.0f},
        {2, 10, 0, 2, 1.0f}, // the highest level is full whatever the experience
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.globe);
        // Level and experience are written straight into the asset record. The redraw comes from
        // set_Globe, so it must be called after them; it draws the bar and the stamina label too,
        // not just the icons.
        m.AssetInfo().HomeLv = c.level;
        m.AssetInfo().HomeExp = c.exp;
        m.set_Globe(c.globe);
        EXPECT_EQ(shownGlobes(), c.shownGlobes);
        EXPECT_FLOAT_EQ(bar->m_ExpSlider->get_sliderValue(), c.expBar);
        EXPECT_EQ(Text(bar->m_STLabel.Get()), "10/50");
    }
    // A disabled view is not redrawn.
    full->SetActive(false);
    m.AssetInfo().Stamina = 11;
    m.set_Gold(5);
    EXPECT_EQ(Text(bar->m_STLabel.Get()), "10/50");
}
} // namespace
