// Account replies applied to the player's values and flags, and the account requests with their
// checks, from frames built byte by byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/NeighbourServices.h"
#include "game/messages/CNetConverter.h"
#include "game/player/AccountReplies.h"
#include "game/player/CashPriceManager.h"
#include "game/player/ScreenServices.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/LoginAnswerFrames.h"
#include "tests/game/support/TutorialRecorder.h"

using namespace game;

namespace
{
// The services, the screen services and CashPriceManager are shared by the whole process. Without
// the resets, a user handle or package day from one test could show up in the next.
class AccountRepliesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override
    {
        services::ResetForTests();
        ResetScreenServicesForTests();
        CashPriceManager::ResetForTests();
    }
    void TearDown() override
    {
        services::ResetForTests();
        ResetScreenServicesForTests();
    }

    // Opens or closes the main menu for the replies that consult it.
    void SetMainMenu(bool open) { LobbyScreen::set_Instance(open ? &m_Menu : nullptr); }

    // LobbyScreen is given a plain pointer to this member, so the pointer is good only while the
    // fixture lives. The menu state has to be set before a reply is applied, because the reply
    // looks at it then.
    LobbyScreen m_Menu;
};

std::vector<uint8_t> FlagFrame(const char* id, bool remove, int32_t valueSize, const std::string& tail)
{
    FrameBuilder b(5);
    // The declared size and the tail are written independently, which lets a case claim more bytes
    // than the frame holds. The tail goes in by pointer and size, so a zero byte inside it is
    // kept.
    b.Text(id, 20).U8(remove ? 1 : 0).I32(valueSize).Raw(tail.data(), tail.size());
    return b.Finish();
}
} // namespace

TEST_F(AccountRepliesTest, AllBasicDataReplacesTheAccountAndTheCards)
{
    struct Case
    {
        const char* name;
        // The value 0 shows the beginner pack and 1 hides it.
        uint8_t etc0;
        // 0 means no club; 31 makes the reply ask for the club's information.
        int32_t clubSid;
        bool beginnerPack;
        bool asksForClub;
    };
    const Case cases[] = {
        {"etc 00 00 00 00, no club", 0, 0, true, false},
        {"etc 01 00 00 00, a club", 1, 31, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<CardBytes> cards(2);
        cards[0].handle = 7;
        cards[1].handle = 8;
        // Above the limit for a plus count: 45 is cut to 30 in the inventory.
        cards[1].plus = {45, 0, 0, 0};
        const std::vector<uint8_t> frame = AllBasicDataFrame(c.etc0, c.clubSid, cards);
        Inventory inventory;
        CardBytes stale;
        stale.handle = 99;
        FrameBuilder sb(0);
        stale.AppendTo(sb);
        const std::vector<uint8_t> staleBytes = sb.Finish();
        // Card 99 is there before the reply and must be gone after it, which tells replacing from
        // merging. The builder serves here just to lay out the card's bytes, and the offset 6
        // skips the header in front of them.
        inventory.UpdateCard(CNetConverter::ByteArrayToObject<BasicCard>(staleBytes.data(), staleBytes.size(), 6));
        PlayerAssetManager assets;
        ReplyOutcomes out;
        // The raw bytes and their size go along with the parsed message because the cards come as
        // a list of varying length.
        ApplyAllBasicData(*ParseFrame<SC_AllBasicData>(frame), frame.data(), frame.size(), assets, inventory, out);
        MatchManager matches;
        ClubManager clubs;
        // Set to true so that the reply has something to clear. The flag ends false even with club
        // 31: the reply sends a request for the club and does not set the flag itself.
        clubs.set_IsMyClubExist(true);
        ApplyAccountModesAndClub(*ParseFrame<SC_AllBasicData>(frame), matches, clubs, out);
        EXPECT_FALSE(clubs.get_IsMyClubExist());
        EXPECT_EQ(assets.AssetInfo().UserHandle, 4242);
        EXPECT_EQ(services::UserHandle(), 4242);
        EXPECT_EQ(assets.get_Gold(), 123456789012LL);
        EXPECT_EQ(assets.AssetInfo().Tutorial, 10000);
        EXPECT_EQ(assets.AssetInfo().NickName.substr(0, 4), "Mira");
        // The name keeps the full 40-byte width of its field, padding included, which is why the
        // text is compared by its first four characters.
        EXPECT_EQ(assets.AssetInfo().NickName.size(), 40u);
        EXPECT_EQ(assets.AssetInfo().ShowBeginnerPack, c.beginnerPack);
        EXPECT_EQ(inventory.Cards().size(), 2u);
        EXPECT_EQ(inventory.GetCard(99), nullptr);
        EXPECT_EQ(inventory.GetCard(8)->PlusCnt()[0], 30);
        // Both apply calls write to the same `out`, and the club request has to be the first send.
        // The check for an empty list guards the index.
        const bool asked = !out.sends.empty() && out.sends[0].command == MSG_COMMAND::CS_CLUB_MEM_CLUBINFO;
        EXPECT_EQ(asked, c.asksForClub);
    }
}

TEST_F(AccountRepliesTest, FlagsAreSetRemovedOrLeftWhenTheValueRunsPastTheFrame)
{
    struct Case
    {
        const char* name;
        bool remove;
        // Taken from the case and not from the tail's length: 50 against the 5 bytes of "short"
        // runs past the frame, and -1 is negative, so both are refused.
        int32_t valueSize;
        std::string tail;
        bool applied;
        const char* expected; // null: the flag is not set afterwards
    };
    // The text with a zero needs its explicit length of 5, or std::string would stop after "hi"
    // and the frame would be shorter than its ValueSize. The stored value ends at the zero.
    // Removing succeeds even with a ValueSize of 1000, so the size does not matter there.
    const Case cases[] = {
        {"a value", false, 5, std::string("hello"), true, "hello"},
        {"a value with a zero inside", false, 5, std::string("hi\0xx", 5), true, "hi"},
        {"ValueSize 0 stores the empty text", false, 0, "", true, ""},
        {"remove ignores its tail", true, 1000, "zz", true, nullptr},
        {"a value past the frame", false, 50, "short", false, "old"},
        {"a negative size", false, -1, "", false, "old"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FlagManager flags;
        // An earlier value keeps the outcomes apart: replaced, gone, or still "old" after a
        // refusal.
        flags.SetFlag("event_a", "old");
        const std::vector<uint8_t> frame = FlagFrame("event_a", c.remove, c.valueSize, c.tail);
        EXPECT_EQ(ApplyFlag(*ParseFrame<SC_Flag>(frame), frame.data(), frame.size(), flags), c.applied);
        const std::string* value = flags.GetFlag("event_a");
        // A null pointer stands for a removed flag, which is not the same as a flag holding the
        // empty text.
        if (c.expected)
        {
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(*value, c.expected);
        }
        else
        {
            EXPECT_EQ(value, nullptr);
        }
    }
}

TEST_F(AccountRepliesTest, DisplaySplitsTheTailIntoNoticeAndNews)
{
    struct Case
    {
        const char* name;
        int32_t notice;
        int32_t news;
        std::string tail;
        bool ok;
        const char* expectedNotice;
        const char* expectedNews;
    };
    // News starts where the notice ends: the lengths 3 and 4 split "abcnews" into "abc" and
    // "news". With 3 and 9 the sum of 12 exceeds the 7 bytes of the tail, and the notice stays
    // empty too, although its own 3 bytes would fit.
    const Case cases[] = {
        {"both texts", 3, 4, "abcnews", true, "abc", "news"},
        {"no notice reads news from the tail start", 0, 4, "news", true, "", "news"},
        {"news past the frame", 3, 9, "abcnews", false, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FrameBuilder b(171);
        b.I32(c.notice).I32(c.news).U8(1).Raw(c.tail.data(), c.tail.size());
        const std::vector<uint8_t> frame = b.Finish();
        DisplayTexts texts;
        EXPECT_EQ(DecodeDisplay(*ParseFrame<SC_Display>(frame), frame.data(), frame.size(), texts), c.ok);
        EXPECT_EQ(texts.notice, c.expectedNotice);
        EXPECT_EQ(texts.news, c.expectedNews);
    }
}

TEST_F(AccountRepliesTest, NicknamesOverFortyBytesAreNotSent)
{
    // The limit is inclusive: 40 bytes give a message, 41 give null.
    EXPECT_NE(BuildSetNickName(std::string(40, 'a'), ""), nullptr);
    EXPECT_EQ(BuildSetNickName(std::string(41, 'a'), ""), nullptr);
    // 14 three-byte characters: 42 bytes in UTF-8.
    std::string wide;
    // 14 characters are well under 40, so a check that counted characters instead of bytes would
    // let this name through.
    for (int i = 0; i < 14; ++i)
        wide += "\xE5\x90\x8D";
    EXPECT_EQ(BuildSetNickName(wide, ""), nullptr);
    CS_SetNickName* msg = BuildSetNickName("Mira", "Tov");
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->nickname.View(), "Mira");
    EXPECT_EQ(msg->recommend.View(), "Tov");
}

TEST_F(AccountRepliesTest, OnlyAnAcceptedNicknameIsStored)
{
    struct Case
    {
        int32_t result;
        bool stored;
    };
    // Of these results 0 alone means accepted; -1 catches a check that would take every value up
    // to 0 as success.
    const Case cases[] = {{0, true}, {1, false}, {6, false}, {7, false}, {-1, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.result);
        FrameBuilder b(144);
        b.Text("Mira", 40).I32(c.result);
        PlayerAssetManager assets;
        EXPECT_EQ(ApplySetNickName(*ParseFrame<SC_SetNickName>(b.Finish()), assets), c.stored);
        // A stored name may carry the padding of its 40-byte field, so four characters are
        // compared; a refused name must leave the account's name empty.
        EXPECT_EQ(assets.AssetInfo().NickName.substr(0, assets.AssetInfo().NickName.empty() ? 0 : 4),
                  c.stored ? "Mira" : "");
    }
}

TEST_F(AccountRepliesTest, TutorialRewardsNeedBothFieldsAndTheMainMenu)
{
    struct Case
    {
        const char* name;
        int32_t type;
        int32_t value;
        bool mainMenu;
        bool box;
    };
    // Each of the first three cases breaks one condition and meets the other two, so a missing
    // check shows in its own row.
    const Case cases[] = {{"type 0", 0, 500, true, false},
                          {"value 0", 3, 0, true, false},
                          {"no main menu", 3, 500, false, false},
                          {"a reward", 3, 500, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FrameBuilder b(169);
        b.I32(10000).I32(4).I32(c.type).I32(c.value);
        PlayerAssetManager assets;
        ReplyOutcomes out;
        SetMainMenu(c.mainMenu);
        ApplyTutorial(*ParseFrame<SC_Tutorial>(b.Finish()), assets, out);
        // Progress and trigger are stored in every case, with or without a reward box.
        EXPECT_EQ(assets.AssetInfo().Tutorial, 10000);
        EXPECT_EQ(assets.AssetInfo().get_Trigger(), 4);
        EXPECT_EQ(out.boxes.size(), c.box ? 1u : 0u);
        if (c.box)
        {
            EXPECT_EQ(out.boxes[0], (ReplyOutcomes::Box{.kind = "Reward", .reward = {2, 500}})); // type - 1
        }
    }
    // Six header bytes hold 168 and the total length of 14, then come two 32-bit values with the
    // low byte first: 0x10 0x27 is 0x2710 = 10000, followed by 2. The length adds up as 6 + 4 + 4.
    const std::vector<uint8_t> expected = {168, 0, 14, 0, 0, 0, 0x10, 0x27, 0, 0, 2, 0, 0, 0};
    const ByteArray* bytes = CNetConverter::ObjectToByteArray(BuildTutorial(10000, 2));
    EXPECT_EQ(std::vector<uint8_t>(static_cast<const uint8_t*>(bytes->Data()),
                                   static_cast<const uint8_t*>(bytes->Data()) + bytes->Length()),
              expected);
}

TEST_F(AccountRepliesTest, ThirtyDaysPackageDaysAndErrors)
{
    struct Case
    {
        const char* name;
        uint8_t code;
        // A running package is on day buyCnt - 1: the first purchase gives day 0, and 6 gives day
        // 5.
        int32_t buyCnt;
        int32_t expectedDay;
        bool errorBox;
    };
    // Code 4 sets the day to -1 without a box, as having no package is not an error. Code 2 opens
    // the error box and leaves the day alone.
    const Case cases[] = {{"runs, first purchase", 0, 1, 0, false},
                          {"runs, day 5", 0, 6, 5, false},
                          {"no package", 4, 9, -1, false},
                          {"another code", 2, 9, 3, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FrameBuilder b(338);
        b.I32(3600).I32(c.buyCnt).U8(c.code);
        PlayerAssetManager assets;
        CashPriceManager& packages = CashPriceManager::Instance();
        // None of the cases that change the day expects 3, so an untouched day can be recognised.
        packages.ThirtyDaysPackageDay = 3;
        ReplyOutcomes out;
        SetMainMenu(true);
        ApplyWallJungEk(*ParseFrame<SC_WallJungEk>(b.Finish()), assets, 10.0, out);
        EXPECT_EQ(packages.ThirtyDaysPackageDay, c.expectedDay);
        EXPECT_EQ(out.boxes.size(), c.errorBox ? 1u : 0u);
        if (c.code == 0)
        {
            // The end is the passed time plus the remaining seconds: 10 + 3600 = 3610.
            EXPECT_EQ(packages.ThirtyDaysPackageEndTime, 3610.0);
        }
    }
    // The day's reward is asked for on any page; the 30-day notice refreshes on the main page only.
    for (int32_t page : {1, 0})
    {
        SCOPED_TRACE(page);
        // The menu is still open from the loop above, and page 1 is the main page. The expected
        // list also fixes the order, with the reward before the notice.
        m_Menu.CurPage = page;
        ReplyOutcomes out;
        PlayerAssetManager assets;
        ApplyWallJungEk(*ParseFrame<SC_WallJungEk>(FrameBuilder(338).I32(60).I32(2).U8(0).Finish()), assets, 0, out);
        std::vector<std::string> expected{"MonthlyPackage.OpenReward"};
        if (page == 1)
            expected.push_back("MonthlyPackage.RefreshNotice");
        EXPECT_EQ(game::CallTexts(out.screenCalls), expected);
    }
    m_Menu.CurPage = 1;
}

TEST_F(AccountRepliesTest, UseSkillIsRefusedForAnEmptySlotAndAtFullBP)
{
    struct Case
    {
        const char* name;
        int64_t handle;
        int32_t effect;
        int32_t vorn;
        bool sent;
        bool box;
    };
    // An empty slot is refused silently, while the BP skill (effect 1102) at 50 of 50 is refused
    // with a box. One point less lets the request through, and effect 1101 is not held back by
    // full BP.
    const Case cases[] = {{"empty slot", 0, 1, 10, false, false},
                          {"BP skill at full BP", 5, 1102, 50, false, true},
                          {"BP skill below full", 5, 1102, 49, true, false},
                          {"other skill at full BP", 5, 1101, 50, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlayerAssetManager assets;
        // Vorn holds the BP that the check compares with MaxVorn.
        assets.AssetInfo().Vorn = c.vorn;
        assets.AssetInfo().MaxVorn = 50;
        ReplyOutcomes out;
        CS_UseSkill* msg = BuildUseSkill(c.handle, c.effect, assets, out);
        EXPECT_EQ(msg != nullptr, c.sent);
        if (c.box)
        {
            ASSERT_EQ(out.boxes.size(), 1u);
            EXPECT_EQ(out.boxes[0].title, "ui_mail_item_over_title");
            EXPECT_EQ(out.boxes[0].text, "ui_mail_item_impossible_bp");
        }
        else
        {
            EXPECT_TRUE(out.boxes.empty());
        }
    }
}

TEST_F(AccountRepliesTest, SmallUpdatesReplaceTheirValues)
{
    PlayerAssetManager assets;
    assets.AssetInfo().HomeLv = 7;
    Inventory inventory;
    ReplyOutcomes out;
    {
        FrameBuilder b(24);
        // The gold needs more than 32 bits, and the negative cash shows that a value is stored as
        // received, without a lower limit of 0.
        b.I64(123456789012LL).I64(-5);
        ApplyUpdateMoney(*ParseFrame<SC_UpdateMoney>(b.Finish()), assets);
        EXPECT_EQ(assets.get_Gold(), 123456789012LL);
        EXPECT_EQ(assets.get_Cash(), -5);
    }
    {
        FrameBuilder b(103);
        b.I64(1LL << 40);
        ApplyUpdateGP(*ParseFrame<SC_UpdateGP>(b.Finish()), assets);
        EXPECT_EQ(assets.get_GP(), 1LL << 40);
    }
    {
        // The capacity is kept to the 16 bits of the account record.
        FrameBuilder b(189);
        // 70000 does not fit in 16 bits and wraps to 70000 - 65536 = 4464.
        b.I32(70000);
        ApplyUpdateInvenCount(*ParseFrame<SC_UpdateInvenCount>(b.Finish()), assets);
        EXPECT_EQ(assets.AssetInfo().MaxInven, 70000 - 65536);
    }
    {
        FrameBuilder b(111);
        // The largest unsigned 16-bit value; read as signed it would come out as -1.
        b.U16(65535);
        ApplyUpdateCost(*ParseFrame<SC_UpdateCost>(b.Finish()), assets);
        EXPECT_EQ(assets.AssetInfo().Cost, 65535);
    }
    {
        FrameBuilder b(226);
        b.U8(2).I32(3).I32(600);
        // The current time is passed in, so the end of the event can be checked exactly: 10:00
        // plus 600 s is 10:10.
        const System::DateTime now = System::DateTime::New(2026, 12, 31, 10, 0, 0);
        ApplyPrepareDailyEvent(*ParseFrame<SC_PrepareDailyEvent>(b.Finish()), assets, now);
        EXPECT_EQ(assets.AssetInfo().DailyLoginXml, 2);
        EXPECT_EQ(assets.AssetInfo().DailyLogin, 3);
        EXPECT_EQ(assets.AssetInfo().RemainDailyTime, 600);
        EXPECT_EQ(assets.EndDailyEvent, now.AddSeconds(600));
    }
    {
        FrameBuilder b(257);
        // The count comes from the reply: no card was added to this inventory, and it still
        // reports 212.
        b.I32(212);
        ApplyCardCount(*ParseFrame<SC_Card_Count>(b.Finish()), inventory);
        EXPECT_EQ(inventory.CurCardCnt(), 212);
    }
    {
        FrameBuilder b(16);
        // The second value is the new level; the first equals the level the account already has.
        b.I32(7).I32(9);
        ApplyUserLevelUp(*ParseFrame<SC_UserLevelUp>(b.Finish()), assets);
        EXPECT_EQ(assets.get_Level(), 9);
    }
    EXPECT_TRUE(out.screenCalls.empty());
}

TEST_F(AccountRepliesTest, StaminaAndVornComeInTwoFieldOrders)
{
    // The same six values: stamina 11 of 50, Vorn 3 of 20, refills in 4000 and 9000 ms.
    FrameBuilder pushed(30);
    // The pushed form puts both maxima first and then both current values, while the answer pairs
    // each value with its maximum. Read in the other order, this frame would give stamina 50 of
    // 20. The refill times stand last in both.
    pushed.I32(50).I32(20).I32(11).I32(3).I32(4000).I32(9000);
    FrameBuilder answered(39);
    answered.I32(11).I32(50).I32(3).I32(20).I32(4000).I32(9000);
    for (bool mainMenu : {false, true})
    {
        SCOPED_TRACE(mainMenu ? "main menu open" : "no main menu");
        SetMainMenu(mainMenu);
        PlayerAssetManager a, b;
        ReplyOutcomes outA, outB;
        // Both builders are finished again in the second pass, so Finish has to give the same
        // frame each time.
        ApplyUpdateSTSP(*ParseFrame<SC_UpdateSTSP>(pushed.Finish()), a, outA);
        ApplyRequestSTSP(*ParseFrame<SC_RequestSTSP>(answered.Finish()), b, outB);
        for (const PlayerAssetManager* p : {&a, &b})
        {
            EXPECT_EQ(p->AssetInfo().Stamina, 11);
            EXPECT_EQ(p->AssetInfo().MaxStamina, 50);
            EXPECT_EQ(p->AssetInfo().Vorn, 3);
            EXPECT_EQ(p->AssetInfo().MaxVorn, 20);
            EXPECT_EQ(p->nST_RemainRefill_Time, 4000);
            EXPECT_EQ(p->nSP_RemainRefill_Time, 9000);
        }
        const std::vector<std::string> calls =
            mainMenu ? std::vector<std::string>{"TopUserInfo.DestroyIncUserInfo"} : std::vector<std::string>{};
        EXPECT_EQ(game::CallTexts(outA.screenCalls), calls);
        EXPECT_EQ(game::CallTexts(outB.screenCalls), calls);
    }
}

// The changed level's reports (achievements, the ad tracker) are the reply handler's.
TEST_F(AccountRepliesTest, ExperienceStopsTheTopBarsCountUpsOnlyWithTheMainMenuOpen)
{
    struct Case
    {
        const char* name;
        int32_t level;
        bool mainMenu;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"same level", 7, false, {}},
        {"same level, main menu", 7, true, {"TopUserInfo.DestroyIncUserInfo"}},
        {"level up", 8, false, {}},
        {"level up, main menu", 8, true, {"TopUserInfo.DestroyIncUserInfo"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetMainMenu(c.mainMenu);
        PlayerAssetManager assets;
        // The account starts at level 7, which makes a 7 in the frame no change and an 8 a
        // level-up.
        assets.AssetInfo().HomeLv = 7;
        FrameBuilder b(15);
        // 40 is the experience just earned and 140 the new total. The total is taken from the
        // frame and not added up from the earned part.
        b.I32(40).I32(140).I32(900).I32(c.level);
        ReplyOutcomes out;
        ApplyUpdateUserExp(*ParseFrame<SC_UpdateUserExp>(b.Finish()), assets, out);
        EXPECT_EQ(assets.EarnedExp, 40);
        EXPECT_EQ(assets.get_Exp(), 140);
        EXPECT_EQ(assets.AssetInfo().HomeMaxExp, 900);
        EXPECT_EQ(assets.get_Level(), c.level);
        // The call depends on the open menu alone; a level-up makes no difference to it.
        EXPECT_EQ(game::CallTexts(out.screenCalls), c.calls);
    }
}

TEST_F(AccountRepliesTest, DefaultCardReachesTheTutorialOnlyWhileItRuns)
{
    struct Case
    {
        const char* name;
        bool running;
        int32_t result;
        bool tutorialTold; // the tutorial takes the card over from the record
        bool stillRunning;
    };
    const Case cases[] = {
        {"no tutorial", false, 1, false, false},
        {"running, result 0", true, 0, true, true},
        {"running, result 1 clears the normal part", true, 1, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The reset comes before the tutorial starts and the menu opens, so that it cannot undo
        // either. It also keeps calls recorded in one case from being counted in the next.
        ResetScreenServicesForTests();
        if (c.running)
            TutorialRecorder::Instance().StartNormal();
        SetMainMenu(true);
        PlayerAssetManager assets;
        FrameBuilder b(100);
        // The result comes first, then the card, which is stored whatever the result is. Result 1
        // ends the running tutorial part and 0 lets it go on.
        b.I32(c.result).I32(2);
        ReplyOutcomes out;
        ApplyDefaultCard(*ParseFrame<SC_DefaultCard>(b.Finish()), assets, out);
        EXPECT_EQ(assets.AssetInfo().get_DefaultCard(), 2);
        const std::vector<std::string>& calls = TutorialRecorder::Instance().Calls();
        // Counting the calls, and not just looking for one, also catches a card that is handed
        // over twice.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "SetDefaultCard"), c.tutorialTold ? 1 : 0);
        EXPECT_EQ(TutorialRecorder::Instance().IsProgressTutorial(), c.stillRunning);
        // The main menu is open in all three cases, and its sprite is refreshed with or without a
        // running tutorial.
        EXPECT_EQ(game::CallTexts(out.screenCalls), std::vector<std::string>{"MenuMain.SetMainHeroinSprite"});
    }
}
