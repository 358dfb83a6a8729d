// Mails from the list records (subject, paid flag, level, dates, expiry, whether one may be
// deleted), the mail store's order and the replies that open, delete and take one mail or all,
// the written mail's outcome; the buff list and single buff changes. Replies are built byte by
// byte and read with the codec.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/RowLoader.h"
#include "game/messages/CNetConverter.h"
#include "game/player/BuffReplies.h"
#include "game/player/MailReplies.h"
#include "game/player/MatchTables.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/tables/ShopRows.gen.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/PlayerCardWorld.h"
#include "tests/Support/XmlRows.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/player/MailFrames.h"

using namespace game;
using mail_frames::Mail;

namespace
{
using Bytes = std::vector<uint8_t>;
using Seal = eMailSealState;

// Reads the reply object from the start of the frame, header included, hence the offset 0. Replies
// with a variable tail (mail records, a body, seal updates, a buff list) are applied with the raw
// bytes and their size passed beside this object.
template <class T> T* Read(const Bytes& frame)
{
    return CNetConverter::ByteArrayToObject<T>(frame.data(), frame.size(), 0);
}

// Writes the mail with the record writer that MailLoad uses and parses it straight back, so a test
// gets a single record without the two integers that stand before the records in a list reply.
BasicMailListNode Node(const Mail& m)
{
    FrameBuilder b(0);
    mail_frames::AddRecord(b, m);
    const Bytes bytes = b.Finish();
    // The builder puts a six-byte header in front, two bytes of message id and four of length, so
    // the record starts at byte 6 and the id 0 given above is skipped with it.
    ByteReader r(bytes.data() + 6, bytes.size() - 6);
    return BasicMailListNode::Parse(r);
}

// Fixture over the one shared mail store. The store outlives a test, so it is reset both before
// and after; otherwise held mails, the new-mail count or a remembered handle would leak into the
// next test.
class MailTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override { mails.ResetForTests(); }
    void TearDown() override { mails.ResetForTests(); }

    // Loads the mails as the list reply brings them.
    void Load(const std::vector<Mail>& list)
    {
        // The frame needs a name because its bytes are passed along with the object read from it.
        // The outcomes are dropped here; tests that use Load look at the store alone.
        const Bytes frame = mail_frames::MailLoad(list);
        ReplyOutcomes out;
        ApplyMailLoad(*Read<SC_MailLoad>(frame), frame.data(), frame.size(), clock.Now(), mails, out);
    }
    // The handles in list order, so one comparison checks both which mails are held and how they
    // are sorted.
    std::vector<int64_t> Handles() const
    {
        std::vector<int64_t> handles;
        for (const MailManager::MailRef& m : mails.MailList)
            handles.push_back(m->Handle);
        return handles;
    }
    // Holding a StillClock as a member keeps the time fixed for the whole test, so an expiry
    // computed inside a call can be compared exactly with one computed here.
    struct Clock
    {
        player_world::StillClock still;
        System::DateTime Now() const { return System::DateTime::get_Now(); }
    } clock;
    // Bound when the fixture is constructed, before SetUp runs, so ResetForTests has to clear the
    // store in place; replacing the object would leave this reference dangling.
    MailManager& mails = MailManager::Instance();
};

TEST_F(MailTest, AMailTakesItsRecordAsItArrives)
{
    const System::DateTime arrival = clock.Now();
    Mail gift{.handle = 9, .subject = "Gift\nline 2", .date = "2015-01-02 10:20:30", .type = 3, .paid = 1};
    // The third parameter is wider than 16 bits on purpose, to show which part of it the card
    // level takes.
    gift.param1 = 2, gift.param2 = 5001, gift.param3 = 0x00012345, gift.remainSecond = 3600;
    MailData* mail = MailData::New(Node(gift), arrival);
    EXPECT_EQ(mail->Handle, 9);
    // The subject ends at its first line break, so "Gift\nline 2" shows as "Gift".
    EXPECT_EQ(mail->Subject->ToUTF8(), "Gift");
    EXPECT_EQ(mail->Nickname->ToUTF8(), "GM");
    EXPECT_TRUE(mail->IsCash);
    EXPECT_EQ(static_cast<int>(mail->RewardType), 3); // a card
    EXPECT_EQ(mail->RewardCount, 2);
    EXPECT_EQ(mail->RewardCardID, 5001);
    // The level is the low 16 bits of the third parameter: 0x00012345 gives 0x2345.
    EXPECT_EQ(mail->RewardCardLv, 0x2345);
    EXPECT_EQ(mail->SealState, Seal::NEW);
    EXPECT_TRUE(mail->HasDate);
    EXPECT_EQ(mail->Date, System::DateTime::New(2015, 1, 2, 10, 20, 30));
    EXPECT_TRUE(mail->HasExpiry);
    // The remaining seconds count from the arrival passed to New, not from the mail's own date in
    // 2015.
    EXPECT_EQ(mail->ExpireTime, arrival.AddSeconds(3600));

    // A negative remainder means the mail has no expiry, while 0 is a real one that falls at the
    // moment of arrival. The two must not be merged.
    const struct
    {
        int32_t remain;
        bool hasExpiry;
        double after;
    } expiries[] = {{-1, false, 0}, {0, true, 0}, {60, true, 60}};
    for (const auto& e : expiries)
    {
        SCOPED_TRACE(e.remain);
        MailData* m =
            MailData::New(Node({.handle = 1, .date = "2015-01-02 10:20:30", .remainSecond = e.remain}), arrival);
        EXPECT_EQ(m->HasExpiry, e.hasExpiry);
        if (e.hasExpiry)
        {
            EXPECT_EQ(m->ExpireTime, arrival.AddSeconds(e.after));
        }
    }
    // u_ryo other than 1 is not paid.
    EXPECT_FALSE(MailData::New(Node({.handle = 2, .date = "2015-01-02 10:20:30", .paid = 2}), arrival)->IsCash);
}

// Three conditions together block deletion: paid is 1, the reward type is not 0, and the seal is
// not yet 2. The last three rows each lift one of them from a blocked row, and the mail becomes
// erasable.
TEST_F(MailTest, OnlyAnUntakenPaidRewardKeepsAMailFromBeingDeleted)
{
    const struct
    {
        uint8_t paid, type, seal;
        bool erasable;
    } cases[] = {
        {1, 3, 0, false}, {1, 3, 1, false}, {1, 3, 2, true}, {1, 0, 0, true}, {0, 3, 0, true},
    };
    for (const auto& c : cases)
    {
        // to_string widens the bytes to int, so the trace reads "1 3 0" instead of unprintable
        // characters.
        SCOPED_TRACE(std::to_string(c.paid) + " " + std::to_string(c.type) + " " + std::to_string(c.seal));
        Mail m{.handle = 1, .date = "2015-01-02 10:20:30", .type = c.type, .paid = c.paid, .seal = c.seal};
        EXPECT_EQ(MailData::New(Node(m), clock.Now())->IsErasable(), c.erasable);
    }
}

TEST_F(MailTest, TheListIsNewestFirstWithUnreadableDatesLast)
{
    // Captures the log so that the complaint about the unreadable date can be checked below.
    LogCapture log;
    Load({{.handle = 1, .date = "2015-01-02 09:00:00"},
          {.handle = 2, .date = "garbled"},
          {.handle = 3, .date = "2015-01-05 09:00:00", .seal = 1},
          {.handle = 4, .date = "2015-01-03 09:00:00"},
          // The same handle again: the later record stands.
          {.handle = 1, .subject = "again", .date = "2015-01-04 09:00:00"}});
    // Handle 3 is of 5 January, 1 of the 4th by its later record, 4 of the 3rd, and 2 has no
    // usable date. Had the first record of handle 1 stood, it would come after 4.
    EXPECT_EQ(Handles(), (std::vector<int64_t>{3, 1, 4, 2}));
    EXPECT_EQ(mails.GetMail(1)->Subject->ToUTF8(), "again");
    EXPECT_FALSE(mails.GetMail(2)->HasDate);
    EXPECT_TRUE(log.Contains("garbled"));
    // Handles 1, 4 and 2 are new. Handle 3 arrived with seal 1 and does not count, whereas an
    // unreadable date does not keep a mail from counting.
    EXPECT_EQ(mails.get_NewMailCount(), 3);

    // A mail added later goes to its place; one of a held handle replaces it.
    mails.AddMail(MailData::New(Node({.handle = 5, .date = "2015-01-04 12:00:00"}), clock.Now()));
    // The replacement is sorted by its own date: handle 3 moves from the front to behind 4, yet
    // stays ahead of 2, which has no date.
    mails.AddMail(MailData::New(Node({.handle = 3, .date = "2015-01-01 00:00:00"}), clock.Now()));
    EXPECT_EQ(Handles(), (std::vector<int64_t>{5, 1, 4, 3, 2}));
    // A new load replaces the list; an empty one empties it.
    Load({});
    EXPECT_TRUE(mails.MailList.empty());
    EXPECT_EQ(mails.get_NewMailCount(), 0);
}

// The state after opening depends on the reward: with type 0 nothing is left to take, so a new
// mail goes directly to READ_AND_GET, while one with a reward stops at READ until the reward is
// taken.
TEST_F(MailTest, OpeningTheRememberedMailReadsItAndShowsItsBody)
{
    const struct
    {
        const char* name;
        uint8_t type, seal;
        Seal after;
    } cases[] = {
        {"new without a reward", 0, 0, Seal::READ_AND_GET},
        {"new with a reward", 1, 0, Seal::READ},
        {"already read", 1, 1, Seal::READ},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Load({{.handle = 7, .date = "2015-01-02 09:00:00", .type = c.type, .seal = c.seal}});
        // Called for its side effect: building the request makes the store remember handle 7, and
        // the open reply is matched against that. The request itself is not needed.
        BuildMailOpen(7, mails);
        const Bytes frame = mail_frames::MailOpen(7, "Hello");
        ReplyOutcomes out;
        MailData* opened = ApplyMailOpen(*Read<SC_MailOpen>(frame), frame.data(), frame.size(), mails, out);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->SealState, c.after);
        EXPECT_EQ(opened->Body->ToUTF8(), "Hello");
        EXPECT_EQ(game::CallTexts(out.screenCalls), std::vector<std::string>{"MsgBoxOpenMail.Open 7"});
        // The store holds this single mail, and it is no longer new in any case, so the count must
        // reach 0 and must not drop below it for the mail that was already read.
        EXPECT_EQ(mails.get_NewMailCount(), 0);
    }
}

TEST_F(MailTest, AnOpenReplyForAnotherMailOrAShortFrameChangesOnlyWhatItMust)
{
    Load({{.handle = 7, .date = "2015-01-02 09:00:00"}, {.handle = 8, .date = "2015-01-02 08:00:00"}});
    BuildMailOpen(7, mails);
    const Bytes other = mail_frames::MailOpen(8, "Hi");
    ReplyOutcomes out;
    // The reply names 8 while 7 is remembered, so no mail is returned and no screen call is made.
    // The memory is cleared all the same, as the checks below show.
    EXPECT_EQ(ApplyMailOpen(*Read<SC_MailOpen>(other), other.data(), other.size(), mails, out), nullptr);
    EXPECT_EQ(mails.GetMail(8)->SealState, Seal::NEW);
    EXPECT_FALSE(mails.HasRemembered());
    EXPECT_TRUE(out.screenCalls.empty());

    // A body longer than the frame: what the frame holds; an empty body: empty.
    const struct
    {
        // A std::string rather than a C string, since one body has a zero byte in its middle; its
        // constructor is given the length 5 so that the bytes after the zero reach the frame.
        std::string body;
        int declared;
        const char* shown;
    } bodies[] = {{"Hel", 40, "Hel"}, {"", 0, ""}, {std::string("ab\0cd", 5), 5, "ab"}};
    for (const auto& b : bodies)
    {
        SCOPED_TRACE(b.shown);
        // The handle must be remembered again before each reply, because the mismatched reply
        // above has cleared it.
        BuildMailOpen(7, mails);
        const Bytes frame = mail_frames::MailOpen(7, b.body, b.declared);
        MailData* opened = ApplyMailOpen(*Read<SC_MailOpen>(frame), frame.data(), frame.size(), mails, out);
        ASSERT_NE(opened, nullptr);
        // With 40 bytes declared and 3 present, the frame size bounds the read and "Hel" remains.
        // Inside the body a zero byte ends the text, so five bytes "ab\0cd" show as "ab".
        EXPECT_EQ(opened->Body->ToUTF8(), b.shown);
    }
}

// The result is looked at together with the handle and the seal. With result 0 and the remembered
// handle, seal 3 removes the mail and seal 2 marks it taken but keeps it. Result 3 shows a
// refusal, and result 1 changes no mail and shows nothing.
TEST_F(MailTest, DeleteRepliesRemoveOrRestateTheRememberedMail)
{
    const ReplyOutcomes::Box done{"Notice", "ui_mail_delete_complete_title", "ui_mail_delete_complete", ""};
    const ReplyOutcomes::Box refused{"Notice", "ui_mail_item_delete_fail_title", "ui_mail_item_delete_fail_content",
                                     ""};
    const struct
    {
        const char* name;
        int32_t result;
        int64_t handle;
        uint8_t seal;
        std::vector<int64_t> left;
        bool stateChanged;
        std::vector<ReplyOutcomes::Box> boxes;
        // The handle stays remembered when the mail is restated or the deletion refused; it is
        // forgotten after a removal, a reply for another mail, or a plain failure.
        bool stillRemembered;
    } cases[] = {
        {"seal 3 removes", 0, 7, 3, {8}, false, {done}, false},
        {"seal 2 restates", 0, 7, 2, {7, 8}, true, {done}, true},
        {"another mail", 0, 8, 3, {7, 8}, false, {}, false},
        {"refused", 3, 7, 3, {7, 8}, false, {refused}, true},
        {"failed", 1, 7, 3, {7, 8}, false, {}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Load({{.handle = 7, .date = "2015-01-03 09:00:00"}, {.handle = 8, .date = "2015-01-02 08:00:00"}});
        // Opening and deleting share one remembered handle, so the open request serves to set it
        // here too.
        BuildMailOpen(7, mails);
        const Bytes frame = FrameBuilder(118).I32(c.result).I64(c.handle).U8(c.seal).Finish();
        ReplyOutcomes out;
        ApplyMailDelete(*Read<SC_MailDelete>(frame), mails, out);
        EXPECT_EQ(Handles(), c.left);
        // In the removal case the lookup yields null and the state check is skipped; Handles above
        // has already shown that the mail is gone.
        if (MailData* seven = mails.GetMail(7))
        {
            EXPECT_EQ(seven->SealState, c.stateChanged ? Seal::READ_AND_GET : Seal::NEW);
        }
        EXPECT_EQ(out.boxes, c.boxes);
        EXPECT_EQ(mails.IsRemembered(7), c.stillRemembered);
        // Both mails start as new, so the count is 2. Removing 7 or marking it taken leaves 8
        // alone, which gives 1.
        EXPECT_EQ(mails.get_NewMailCount(), c.stateChanged || c.left.size() == 1 ? 1 : 2);
    }
}

// The result decides whether the mail changes; the first value then picks how the reward is shown.
// Kind 0 shows nothing, 1 opens a reward popup, and the boxes 11 and 12 play a reveal if the
// caller allows one.
TEST_F(MailTest, TakingARewardShowsItByItsKind)
{
    // Unlike the other notices this one carries a command, CS_MAIL_LOAD, so it has to be compared
    // with its two extra fields.
    const ReplyOutcomes::Box timeOver{"Notice",
                                      "ui_mail_remain_time_over_title",
                                      "ui_mail_remain_time_over",
                                      "",
                                      static_cast<uint16_t>(MSG_COMMAND::CS_MAIL_LOAD),
                                      0};
    const ReplyOutcomes::Box expError{"Notice", "ui_mail_exp_error_title", "ui_mail_exp_error", ""};
    const char* popup = "MissionRewardManager.ShowMissionRewardPopup";
    const struct
    {
        const char* name;
        int32_t result;
        // v0 is the reward kind and v1 its amount or id: {1, 500} is 500 gold, {11, 5001} a box
        // that gave card 5001.
        int32_t v0, v1, v2;
        // Passed to the apply call. For a card box, true puts a PlayReveal call in place of the
        // reward box and its popup; for gold it is false and the popup is used.
        bool reveal;
        bool updated;
        std::vector<ReplyOutcomes::Box> boxes;
        std::vector<std::string> calls;
    } cases[] = {
        {"nothing to show", 0, 0, 0, 0, false, true, {}, {"MailBox.RedrawList"}},
        {"gold", 0, 1, 500, 0, false, true, {{.kind = "Reward", .reward = {1, 500}}}, {"MailBox.RedrawList", popup}},
        {"card box with the reveal",
         0,
         11,
         5001,
         1,
         true,
         true,
         {},
         {"MailBox.RedrawList", "MailBox.PlayReveal card 5001"}},
        {"card box without it",
         0,
         11,
         5001,
         1,
         false,
         true,
         {{.kind = "RandomBoxReward", .reward = {11, 5001}}},
         {"MailBox.RedrawList", popup}},
        {"stone box with the reveal",
         0,
         12,
         601,
         1,
         true,
         true,
         {},
         {"MailBox.RedrawList", "MailBox.PlayReveal stone 601"}},
        {"expired: its confirm reloads the list", 1, 1, 500, 0, false, false, {timeOver}, {}},
        {"past the experience limit", 3, 7, 10, 0, false, false, {expError}, {}},
        {"failed", 2, 1, 500, 0, false, false, {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The mail starts as read with its reward untaken, so a change to READ_AND_GET can come
        // from the reply alone.
        Load({{.handle = 7, .date = "2015-01-03 09:00:00", .type = 1, .seal = 1}});
        BuildMailItemReceive(7, mails);
        // The frame carries seal 2 in the failing cases as well, which shows that the seal is
        // applied on result 0 and ignored otherwise.
        const Bytes frame = FrameBuilder(119).I32(c.result).I32(c.v0).I32(c.v1).I32(c.v2).I64(7).U8(2).Finish();
        ReplyOutcomes out;
        ApplyMailItemReceive(*Read<SC_MailItemReceive>(frame), c.reveal, mails, out);
        EXPECT_EQ(mails.GetMail(7)->SealState, c.updated ? Seal::READ_AND_GET : Seal::READ);
        EXPECT_EQ(out.boxes, c.boxes);
        EXPECT_EQ(game::CallTexts(out.screenCalls), c.calls);
    }
}

TEST_F(MailTest, ReceiveAllAndDeleteAllApplyEveryRecordWhateverTheResult)
{
    const struct
    {
        const char* name;
        uint16_t id;
        // Reaches the frame for id 122 only; MailUpdates writes no result for 123, whose reply
        // begins with the record count.
        int32_t result;
        ReplyOutcomes::Box box;
    } cases[] = {
        {"receive all", 122, 0, {"Notice", "ui_mail_get_complete", "ui_mail_all_get_complete", ""}},
        {"receive some",
         122,
         1,
         {"Notice", "ui_mail_inventory_acquisition_title", "ui_mail_inventory_part_acquisition", ""}},
        {"delete all", 123, 0, {"Notice", "ui_mail_delete_complete", "ui_mail_all_delete_complete", ""}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Load({{.handle = 7, .date = "2015-01-03 09:00:00"},
              {.handle = 8, .date = "2015-01-02 08:00:00"},
              {.handle = 9, .date = "2015-01-01 08:00:00"}});
        // Record 99 names no held mail and changes nothing.
        const Bytes frame = mail_frames::MailUpdates(c.id, c.result, {{7, 2}, {8, 3}, {99, 3}});
        ReplyOutcomes out;
        // The two replies differ in layout, so each must be read as its own type: reading one as
        // the other would shift the count and the records by four bytes.
        if (c.id == 122)
            ApplyMailItemReceiveAll(*Read<SC_MailItemReceiveAll>(frame), frame.data(), frame.size(), mails, out);
        else
            ApplyMailDeleteAll(*Read<SC_MailDeleteAll>(frame), frame.data(), frame.size(), mails, out);
        // Seal 2 keeps 7 as taken, seal 3 removes 8, and 9 is left as it was because no record
        // names it.
        EXPECT_EQ(Handles(), (std::vector<int64_t>{7, 9}));
        EXPECT_EQ(mails.GetMail(7)->SealState, Seal::READ_AND_GET);
        // The one new mail left is 9, since 7 is now taken and 8 is gone.
        EXPECT_EQ(mails.get_NewMailCount(), 1);
        EXPECT_EQ(out.boxes, std::vector<ReplyOutcomes::Box>{c.box});
        EXPECT_EQ(game::CallTexts(out.screenCalls), std::vector<std::string>{"MailBox.RedrawList"});
    }
}

TEST_F(MailTest, WrittenMailOutcomesAndTheServersCount)
{
    const struct
    {
        // Results 0 to 3 each have their own notice; a value outside that range, above or below,
        // shows none.
        int32_t result;
        std::vector<ReplyOutcomes::Box> boxes;
    } cases[] = {
        {0, {{"Notice", "ui_mail_send_complete_title", "ui_mail_send_complete", ""}}},
        {1, {{"Notice", "ui_mail_mail_send_error_title", "ui_mail_mail_send_error", ""}}},
        {2, {{"Notice", "ui_mail_mail_delete_error_title", "ui_mail_mail_delete_error", ""}}},
        {3, {{"Notice", "ui_mail_mail_storage_error_title", "ui_mail_mail_storage_error", ""}}},
        {4, {}},
        {-1, {}},
    };
    for (const auto& c : cases)
    {
        ReplyOutcomes out;
        // The frame is a temporary that lives until the end of this full expression, so it is
        // still there while ApplyMailWrite runs.
        ApplyMailWrite(*Read<SC_MailWrite>(FrameBuilder(125).I32(c.result).Finish()), out);
        EXPECT_EQ(out.boxes, c.boxes) << c.result;
    }
    // No mail is loaded in this test, so the 5 comes from the reply itself and not from counting
    // the list.
    ApplyMailCount(*Read<SC_MailCount>(FrameBuilder(128).I32(5).Finish()), mails);
    EXPECT_EQ(mails.get_NewMailCount(), 5);
}

TEST_F(MailTest, MailRequestsAreTheirHandWrittenBytes)
{
    // Copies the converted message into a vector so that a mismatch is compared, and printed, as
    // whole byte sequences.
    auto bytes = [](const NetMessage* msg) {
        ByteArray* raw = CNetConverter::ObjectToByteArray(msg);
        const auto* data = static_cast<const uint8_t*>(raw->Data());
        return Bytes(data, data + raw->Length());
    };
    // Numbers go out lowest byte first. 0x71 is message id 113, and the length 0x0E is 14: six
    // bytes of header, which count themselves, plus eight of handle.
    EXPECT_EQ(bytes(BuildMailOpen(0x0102030405060708, mails)), (Bytes{0x71, 0, 0x0E, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_TRUE(mails.IsRemembered(0x0102030405060708));
    EXPECT_EQ(bytes(BuildMailItemReceive(0x11, mails)), (Bytes{0x73, 0, 0x0E, 0, 0, 0, 0x11, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(mails.IsRemembered(0x11));
    // A request without fields is the bare header, so its length is 6.
    EXPECT_EQ(bytes(BuildMailLoad()), (Bytes{0x70, 0, 6, 0, 0, 0}));
    EXPECT_EQ(bytes(BuildMailItemReceiveAll()), (Bytes{0x78, 0, 6, 0, 0, 0}));
    EXPECT_EQ(bytes(BuildMailDeleteAll()), (Bytes{0x79, 0, 6, 0, 0, 0}));
}

// ---- Buffs

// Buff items 31 (experience), 32 (gold), 33 (another kind).
using BuffRows = testsupport::XmlRows<BuffItem>;
// The lookups are passed on by address, so they sit in a constant that lasts for the whole run.
// The braces value-initialise the members that are not set here.
const MatchTables::Lookups kBuffLookups = [] {
    MatchTables::Lookups l{};
    l.buffItem = &BuffRows::Find;
    return l;
}();

// Fixture for the player's buffs, with a clock that tests move by hand. Buff kinds come from the
// three rows set here, so an id such as 34 can be held by the player and still have no row.
class BuffTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override
    {
        PlayerState::ResetForTests();
        ResetScreenServicesForTests();
        BuffRows::Set(R"(<B><BuffItem buff_id="31" buff_type="1"/><BuffItem buff_id="32" buff_type="2"/>
                <BuffItem buff_id="33" buff_type="3"/></B>)");
        MatchTables::Install(&kBuffLookups);
    }
    void TearDown() override
    {
        // The lookups are taken out before the rows are cleared, so that no installed lookup is
        // left pointing at an emptied table.
        MatchTables::Install(nullptr);
        BuffRows::Clear();
        PlayerState::ResetForTests();
    }
    // Makes a single buff change. The type says what happens: 0 adds or replaces, 1 extends, 2
    // removes; another value such as 7 leaves the named buff as it is.
    static SC_Buff* Change(uint8_t type, int32_t id, int32_t seconds, uint8_t level = 1)
    {
        return Read<SC_Buff>(FrameBuilder(233).U8(type).I32(id).I32(seconds).U8(level).Finish());
    }
    // Applies a whole list. The frame holds the count, then id, remaining seconds and level for
    // each buff, with the level fixed at 1.
    void List(const std::vector<std::pair<int32_t, int32_t>>& buffs)
    {
        FrameBuilder b(234);
        b.I32(static_cast<int32_t>(buffs.size()));
        for (const auto& [id, seconds] : buffs)
            b.I32(id).I32(seconds).U8(1);
        const Bytes frame = b.Finish();
        ApplyBuffList(*Read<SC_BuffList>(frame), frame.data(), frame.size(), assets);
    }
    std::vector<int32_t> Ids() const
    {
        std::vector<int32_t> ids;
        for (const BasicBuffInfo& b : assets.BuffList)
            ids.push_back(b.BuffInfo.buff_id);
        return ids;
    }
    player_world::StillClock clock;
    // Bound before SetUp resets the player state, so that reset must keep the same assets object
    // in place.
    PlayerAssetManager& assets = PlayerState::Instance().assets;
};

TEST_F(BuffTest, TheListReplacesTheBuffsInOrder)
{
    const System::DateTime now = System::DateTime::get_Now();
    List({{32, 600}, {31, 60}});
    // The order is that of the reply, sorted neither by id nor by remaining time.
    EXPECT_EQ(Ids(), (std::vector<int32_t>{32, 31}));
    EXPECT_EQ(assets.BuffList[0].EndTime, now.AddSeconds(600));
    EXPECT_EQ(assets.BuffList[1].EndTime, now.AddSeconds(60));
    List({});
    EXPECT_TRUE(assets.BuffList.empty());
}

TEST_F(BuffTest, SingleChangesAddExtendAndRemove)
{
    ReplyOutcomes out;
    List({{31, 60}});
    // Time moves on before the changes, so an end counted from the original list would differ by
    // 10 seconds from one counted from the change.
    clock.Advance(10);
    const System::DateTime now = System::DateTime::get_Now();
    // A new buff of a held id replaces it: one entry, the new end and level.
    ApplyBuff(*Change(0, 31, 300, 2), assets, out);
    ApplyBuff(*Change(0, 32, 100), assets, out);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{31, 32}));
    EXPECT_EQ(assets.BuffList[0].EndTime, now.AddSeconds(300));
    EXPECT_EQ(assets.BuffList[0].BuffInfo.level, 2);
    // Extending a buff not held changes nothing and tells nothing.
    ApplyBuff(*Change(1, 33, 999), assets, out);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{31, 32}));
    EXPECT_TRUE(out.boxes.empty());
    // Removal goes by id and ignores the remaining time; the second removal below finds nothing
    // and changes nothing.
    ApplyBuff(*Change(2, 31, 0), assets, out);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{32}));
    ApplyBuff(*Change(2, 31, 0), assets, out);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{32}));
    // The same outcomes object has collected every change of this test, so adding, replacing and
    // removing are shown to be silent too.
    EXPECT_TRUE(out.boxes.empty());
}

TEST_F(BuffTest, AnExtensionTellsItsKind)
{
    const struct
    {
        int32_t id;
        std::vector<ReplyOutcomes::Box> boxes;
    } cases[] = {
        {31, {{"Notice", "ui_buffevent_extend_title", "ui_buffevent_extend_exp", ""}}},
        {32, {{"Notice", "ui_buffevent_extend_title", "ui_buffevent_extend_gold", ""}}},
        {33, {}},
        {34, {}}, // no row
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        // Each list replaces the one before, so exactly one buff is held when the extension
        // arrives.
        List({{c.id, 60}});
        ReplyOutcomes out;
        ApplyBuff(*Change(1, c.id, 900), assets, out);
        EXPECT_EQ(out.boxes, c.boxes);
        ASSERT_EQ(assets.BuffList.size(), 1u);
        // The new end is 900 seconds from now, not the 60 remaining plus 900. It applies to 33 and
        // 34 as well, so a missing notice does not mean a rejected extension.
        EXPECT_EQ(assets.BuffList[0].EndTime, System::DateTime::get_Now().AddSeconds(900));
    }
}

TEST_F(BuffTest, EveryChangeDropsTheExpiredBuffsAnUnknownOneOnlyThat)
{
    List({{31, 60}, {32, 600}});
    // One second past the end of buff 31, while buff 32 still has 539 seconds to run.
    clock.Advance(61);
    ReplyOutcomes out;
    ApplyBuff(*Change(7, 32, 5), assets, out);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{32}));
    // Had the unknown type been taken as an add or an extension, the end would be 5 seconds from
    // now instead of 539.
    EXPECT_EQ(assets.BuffList[0].EndTime, System::DateTime::get_Now().AddSeconds(600 - 61));
    EXPECT_TRUE(out.boxes.empty());
}
} // namespace
