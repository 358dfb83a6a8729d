// The world's gacha request by request on an in-memory world: each reply as the client reads it and
// the account's rows after it (its money, tickets, counter and cards), refusals included; the free
// draws on the server's clock; the counter's 5-star card; the same draws bringing the same cards.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/messages/CNetConverter.h"
#include "game/messages/CardsMessages.gen.h"
#include "game/messages/ChatMessages.gen.h"
#include "game/messages/GachaMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tools/servers/AccountGoods.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/GachaAnswers.h" // kGachaGainPath
#include "tools/servers/GachaWorld.h"
#include "tools/servers/TutorialScreenReplies.h" // kRoadDrawnCardId
#include "tools/servers/WorldAnswers.h"
#include "tools/servers/WorldDatabase.h"

namespace
{
using game::MSG_COMMAND;
using servers::FrameBytes;
using servers::WorldDatabase;

// The world's clock is passed in milliseconds while the replies tell waits in seconds, so a free
// draw taken at kHour reads "free in 3600". Asked again 1000 * 600 ms later, the page tells 3600 -
// 600 = 3000.
constexpr int64_t kHour = 3600 * 1000;
// The kinds of draw as CS_GACHA's first number carries them. The free draws are kinds of their
// own, yet a single kCrystals draw also takes the free one when it is due.
constexpr int32_t kCrystals = 1, kPoints = 2, kTicket = 3, kMileage = 4, kFreeRare = 5, kFreeFriend = 6;
// The normal tutorial done.
constexpr uint16_t kTutorialDone = 103;

uint16_t Id(MSG_COMMAND command)
{
    return static_cast<uint16_t>(command);
}

template <class Msg> const Msg* Read(const FrameBytes& frame)
{
    return game::CNetConverter::ByteArrayToObject<Msg>(frame.data(), frame.size(), 0);
}

std::string N(int64_t v)
{
    return std::to_string(v);
}

// Both 5 and 6 count as 5-star cards in the tests below, so a check must take in both values. A
// character not listed gives 0 and cannot pass for one.
int32_t RarityOf(int32_t character)
{
    switch (character)
    {
        case 10101: return 5;
        case 10102: return 6;
        case 10201: return 4;
        case 10301: return 3;
        default: return 0;
    }
}

// A reply as the test reads it: the drawn cards by rarity (their handles and characters the rows
// check), the waits, the tickets, the refusals.
std::string Describe(const FrameBytes& frame)
{
    // The id is the frame's first two bytes, low byte first: 0x2C 0x01 is 300.
    const uint16_t id = static_cast<uint16_t>(frame[0] | frame[1] << 8);
    switch (static_cast<MSG_COMMAND>(id))
    {
        case MSG_COMMAND::SC_CARD: return "card";
        case MSG_COMMAND::SC_GACHA:
        {
            // gacha_type 0 marks the draws that move the counter (crystals, tickets, the free rare
            // one). Friend draws lack the "rare " prefix and tell the counter as it stands.
            const auto* r = Read<game::SC_Gacha>(frame);
            return std::string(r->gacha_type == 0 ? "rare " : "") + "draw " + N(r->count) + " counter " +
                   N(r->not_level5_count);
        }
        // The results the tests meet: 1 for a draw not to be had as asked (not due, no ticket,
        // unsold kind, wrong count, unreadable body), 2 for too few crystals, 3 for too few friend
        // points, 4 for no room for the cards.
        case MSG_COMMAND::SC_GACHA_FAIL: return "fail " + N(Read<game::SC_GachaFail>(frame)->result);
        case MSG_COMMAND::SC_GACHA_COOLTIME_UPDATE:
        {
            // The rare draw's wait comes first, the friend draw's second; 0 means due now.
            const auto* r = Read<game::SC_Gacha_Cooltime_Update>(frame);
            return "free in " + N(r->premium_free_remain_second) + "/" + N(r->buddypoint_free_remain_second);
        }
        case MSG_COMMAND::SC_UPDATE_GACHA_TICKET:
            return "tickets " + N(Read<game::SC_UpdateGachaTicket>(frame)->ticket);
        case MSG_COMMAND::SC_GACHA_PAGE:
        {
            const auto* r = Read<game::SC_Gacha_Page>(frame);
            return "page " + N(r->index) + " free in " + N(r->premium_free_remain_second) + "/" +
                   N(r->buddypoint_free_remain_second) + " counter " + N(r->not_level5_count) + " shares " +
                   N(r->per_level_5) + "/" + N(r->per_level_4);
        }
        default: return "frame " + N(id);
    }
}

// Card frames are left out, so the expected lists don't say how many were sent. The cards
// themselves are checked through the account's rows.
std::vector<std::string> Describe(const std::vector<FrameBytes>& frames)
{
    std::vector<std::string> lines;
    for (const FrameBytes& frame : frames)
        if (Describe(frame) != "card")
            lines.push_back(Describe(frame));
    return lines;
}

servers::GameFrame Draw(int32_t type, int32_t count)
{
    return {Id(MSG_COMMAND::CS_GACHA), FrameBuilder(Id(MSG_COMMAND::CS_GACHA)).I32(type).I32(0).I32(count).Finish(), 1};
}

// Each test gets a new in-memory world with one account, and the time is an argument of every
// request, so no test waits on a real clock or sees another's draws.
class GachaWorld : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }

    void SetUp() override
    {
        std::string note;
        m_Db = WorldDatabase::Open(WorldDatabase::kInMemory, note);
        servers::AccountBasics basics;
        basics.nickname = "Drawer";
        basics.tutorial = kTutorialDone;
        // Chosen so that the money runs out within the steps: 400 crystals pay one draw (30) and
        // ten (300), leaving 70, too few for ten more; 2500 friend points pay ten draws (2000) and
        // leave 500.
        basics.crystals = 400;
        basics.friendPoints = 2500;
        // Transact hands back what the lambda returns, here the new account's id.
        m_Account = m_Db->Transact([&] {
            servers::EnsureAccountGoods(*m_Db);
            return servers::MakeAccount(*m_Db, basics);
        });
    }

    std::vector<FrameBytes> Ask(const servers::GameFrame& request, int64_t now)
    {
        return m_Db->Transact([&] { return servers::AnswerGachaDraw(*m_Db, request, m_Account, now); });
    }
    std::vector<FrameBytes> Page(int64_t now)
    {
        return m_Db->Transact([&] { return servers::AnswerGachaPage(*m_Db, m_Account, now); });
    }
    // The account's rows: crystals, friend points, tickets, counter and cards held.
    std::string Rows()
    {
        // Read from the database and not from the replies, so a reply that disagrees with what was
        // stored shows up.
        return m_Db->Transact([&] {
            const servers::GachaState g = servers::ReadGachaState(*m_Db, m_Account);
            return "crystals " + N(servers::world::Held(*m_Db, m_Account, servers::world::Money::Crystals)) +
                   " points " + N(servers::world::Held(*m_Db, m_Account, servers::world::Money::FriendPoints)) +
                   " tickets " + N(g.tickets) + " counter " + N(g.notLevel5) + " cards " +
                   N(servers::CountOf(*m_Db, servers::AccountList::Cards, m_Account));
        });
    }
    std::vector<game::BasicCard> Cards()
    {
        return m_Db->Transact([&] { return servers::HeldCardsOf(*m_Db, m_Account); });
    }

    std::unique_ptr<WorldDatabase> m_Db;
    int64_t m_Account = 0;
};

// One request in a running story: the rows are the account's whole state after it, not the change
// it made.
struct Step
{
    const char* what;
    servers::GameFrame request;
    int64_t now;
    std::vector<std::string> replies;
    std::string rows;
};

// The steps share one account, so each expectation builds on the steps before it. Adding, removing
// or moving a step changes the rows, and possibly the cards, of those that follow.
TEST_F(GachaWorld, EachDrawIsPaidAsItsKindSaysAndEachRefusalChangesNothing)
{
    EXPECT_EQ(Describe(Page(0)),
              (std::vector<std::string>{"tickets 1", "page 12 free in 0/0 counter 0 shares 2500/15000"}));
    // Only the kind is written; the two numbers that should follow, the count among them, are
    // missing.
    const servers::GameFrame broken{Id(MSG_COMMAND::CS_GACHA), FrameBuilder(Id(MSG_COMMAND::CS_GACHA)).I32(1).Finish(),
                                    1};
    // A refused step repeats the rows of the step before it, which is how "changes nothing" is
    // checked. The free rare draw taken at 0 is refused at 3 ms and granted at exactly kHour, so
    // the end of the wait counts as due. The counter goes 1, 2, 12, 13, 14 with the rare draws and
    // stays at 14 through the friend ones.
    const Step steps[] = {
        {"a single rare draw while the free one is due is the free one",
         Draw(kCrystals, 1),
         0,
         {"free in 3600/0", "rare draw 1 counter 1"},
         "crystals 400 points 2500 tickets 1 counter 1 cards 1"},
        {"then it costs crystals",
         Draw(kCrystals, 1),
         1,
         {"rare draw 1 counter 2"},
         "crystals 370 points 2500 tickets 1 counter 2 cards 2"},
        {"ten draws bring ten cards for ten draws' crystals",
         Draw(kCrystals, 10),
         2,
         {"rare draw 10 counter 12"},
         "crystals 70 points 2500 tickets 1 counter 12 cards 12"},
        {"too few crystals",
         Draw(kCrystals, 10),
         3,
         {"fail 2"},
         "crystals 70 points 2500 tickets 1 counter 12 cards 12"},
        {"the free rare draw before its time",
         Draw(kFreeRare, 1),
         3,
         {"fail 1"},
         "crystals 70 points 2500 tickets 1 counter 12 cards 12"},
        {"the free rare draw when it is due",
         Draw(kFreeRare, 1),
         kHour,
         {"free in 3600/0", "rare draw 1 counter 13"},
         "crystals 70 points 2500 tickets 1 counter 13 cards 13"},
        {"a ticket",
         Draw(kTicket, 1),
         kHour,
         {"tickets 0", "rare draw 1 counter 14"},
         "crystals 70 points 2500 tickets 0 counter 14 cards 14"},
        {"no ticket left",
         Draw(kTicket, 1),
         kHour,
         {"fail 1"},
         "crystals 70 points 2500 tickets 0 counter 14 cards 14"},
        {"ten friend draws for friend points: no counter",
         Draw(kPoints, 10),
         kHour,
         {"draw 10 counter 14"},
         "crystals 70 points 500 tickets 0 counter 14 cards 24"},
        {"the free friend draw",
         Draw(kFreeFriend, 1),
         kHour,
         {"free in 3600/3600", "draw 1 counter 14"},
         "crystals 70 points 500 tickets 0 counter 14 cards 25"},
        {"the free friend draw again",
         Draw(kFreeFriend, 1),
         kHour,
         {"fail 1"},
         "crystals 70 points 500 tickets 0 counter 14 cards 25"},
        {"too few friend points",
         Draw(kPoints, 10),
         kHour,
         {"fail 3"},
         "crystals 70 points 500 tickets 0 counter 14 cards 25"},
        {"a kind this world does not sell",
         Draw(kMileage, 1),
         kHour,
         {"fail 1"},
         "crystals 70 points 500 tickets 0 counter 14 cards 25"},
        {"a count other than one or ten",
         Draw(kCrystals, 2),
         kHour,
         {"fail 1"},
         "crystals 70 points 500 tickets 0 counter 14 cards 25"},
        {"a body too short to read", broken, kHour, {"fail 1"}, "crystals 70 points 500 tickets 0 counter 14 cards 25"},
    };
    // A failed expectation doesn't stop the loop, so look at the first step reported: later ones
    // may fail only because they build on it.
    for (const Step& step : steps)
    {
        EXPECT_EQ(Describe(Ask(step.request, step.now)), step.replies) << step.what;
        EXPECT_EQ(Rows(), step.rows) << step.what;
    }
    // The page tells the waits on the server's clock and the counter.
    EXPECT_EQ(Describe(Page(kHour + 1000 * 600)),
              (std::vector<std::string>{"tickets 0", "page 12 free in 3000/3000 counter 14 shares 2500/15000"}));
    // Each drawn card held with a handle of its own.
    std::set<int64_t> handles;
    for (const game::BasicCard& card : Cards())
        handles.insert(card.iHandle);
    // The granted steps bring 1 + 1 + 10 + 1 + 1 + 10 + 1 = 25 cards; two cards sharing a handle
    // would make the set smaller.
    EXPECT_EQ(handles.size(), 25u);
}

TEST_F(GachaWorld, AFullInventoryIsRefusedBeforeAnythingIsPaid)
{
    // The goods are read, changed and written back whole, so the account's other holdings keep
    // their values.
    m_Db->Transact([&] {
        servers::AccountGoods goods = servers::ReadGoods(*m_Db, m_Account);
        goods.cardCapacity = 5;
        servers::WriteGoods(*m_Db, m_Account, goods);
    });
    // The account could pay the 300 crystals and holds no card, so only the room for 5 cards
    // stands in the way of ten.
    EXPECT_EQ(Describe(Ask(Draw(kCrystals, 10), 0)), std::vector<std::string>{"fail 4"});
    EXPECT_EQ(Rows(), "crystals 400 points 2500 tickets 1 counter 0 cards 0");
    // Asked at the same moment, this draw is still the free one: the refusal did not use it up or
    // start its wait.
    EXPECT_EQ(Describe(Ask(Draw(kCrystals, 1), 0)),
              (std::vector<std::string>{"free in 3600/0", "rare draw 1 counter 1"}))
        << "one card still fits";
}

TEST_F(GachaWorld, TheCountersLastDrawBringsAFiveStarCardAndStartsItAgain)
{
    m_Db->Transact([&] {
        servers::GachaState state = servers::ReadGachaState(*m_Db, m_Account);
        // One short of the limit, so the very next rare draw must be the one that brings the
        // 5-star card.
        state.notLevel5 = servers::kPityDraws - 1;
        servers::WriteGachaState(*m_Db, m_Account, state);
    });
    // The time comes to two hours exactly. The account has never drawn, so this is its free draw,
    // and the 400 crystals stay whole in the rows below.
    const std::vector<FrameBytes> frames = Ask(Draw(kCrystals, 1), kHour * 2 - 1 + 1);
    // The draw's reply is next to last with the notice behind it. Without this check, size() - 2
    // would wrap round on a shorter answer.
    ASSERT_GE(frames.size(), 2u);
    const auto* draw = Read<game::SC_Gacha>(frames[frames.size() - 2]);
    ASSERT_EQ(draw->count, 1);
    EXPECT_GE(RarityOf(draw->info[0].card_id), 5) << draw->info[0].card_id;
    EXPECT_EQ(draw->not_level5_count, 0);
    EXPECT_EQ(Rows(), "crystals 400 points 2500 tickets 1 counter 0 cards 1");
    // The 5-star card is announced to the player who drew it, its record behind the notice.
    const FrameBytes& notice = frames.back();
    ASSERT_EQ(Describe(notice), "frame " + N(Id(MSG_COMMAND::S2S_SYSTEM_CHANNEL_MESSAGE)));
    // The exact size proves that one whole card record follows the fixed part, so the reader below
    // stays inside the frame.
    ASSERT_EQ(notice.size(),
              static_cast<size_t>(game::SC_System_Channel_Message::kPackedSize + game::BasicCardEx::kPackedSize));
    const auto* told = Read<game::SC_System_Channel_Message>(notice);
    EXPECT_EQ(std::string(told->nickname.View()), "Drawer");
    EXPECT_EQ(told->get_type, servers::kGachaGainPath);
    EXPECT_EQ(told->get, 1);
    // The notice carries the kind that was asked for, even though the draw itself was free.
    EXPECT_EQ(told->param, kCrystals);
    game::ByteReader tail(notice.data() + game::SC_System_Channel_Message::kPackedSize, game::BasicCardEx::kPackedSize);
    game::BasicCardEx record{};
    record.Read(tail);
    ASSERT_EQ(Cards().size(), 1u);
    // The same card must appear in the draw's reply, the notice and the account's rows; the handle
    // ties the notice to the row.
    EXPECT_EQ(record.basic_card.iId, draw->info[0].card_id);
    EXPECT_EQ(record.basic_card.iHandle, Cards()[0].iHandle);
}

TEST_F(GachaWorld, TheDrawsComeFromThePoolByItsSharesTheSameForTheSameDraws)
{
    // Thirty ten-draws of friend points bring no 5-star card, some 4-star ones and mostly 3-star ones;
    // rare draws bring each rarity of the pool; a second world of the same draws draws the same.
    const auto drawMany = [](WorldDatabase& db, int64_t account) {
        std::vector<int32_t> drawn;
        // 30 rounds of two kinds, ten cards each: 600 cards, 300 of each kind.
        for (int i = 0; i < 30; ++i)
            for (int32_t type : {kCrystals, kPoints})
                for (const FrameBytes& f :
                     db.Transact([&] { return servers::AnswerGachaDraw(db, Draw(type, 10), account, 0); }))
                    if (const std::string d = Describe(f); d.rfind("draw", 0) == 0 || d.rfind("rare draw", 0) == 0)
                    {
                        // Only frames described as draws get here; the cards and notices sent
                        // along with them have other layouts and must not be read as SC_Gacha.
                        const auto* r = Read<game::SC_Gacha>(f);
                        // A friend draw's card is stored as 100 plus its rarity: 104 is a 4-star
                        // card for friend points, 4 one for crystals.
                        for (int32_t c = 0; c < r->count; ++c)
                            drawn.push_back((type == kPoints ? 100 : 0) + RarityOf(r->info[c].card_id));
                    }
        return drawn;
    };
    const auto rich = [](WorldDatabase& db) {
        servers::AccountBasics basics;
        basics.tutorial = kTutorialDone;
        // Exactly the price of thirty ten-draws of each kind. If a price rose, the last draws
        // would be refused and the count of 600 below would fail.
        basics.crystals = 30 * 300;
        basics.friendPoints = 30 * 2000;
        return db.Transact([&] {
            servers::EnsureAccountGoods(db);
            const int64_t account = servers::MakeAccount(db, basics);
            servers::AccountGoods goods = servers::ReadGoods(db, account);
            // Room for all 600 cards, so no draw is refused for a full inventory.
            goods.cardCapacity = 1000;
            servers::WriteGoods(db, account, goods);
            return account;
        });
    };
    std::string note;
    std::unique_ptr<WorldDatabase> one = WorldDatabase::Open(WorldDatabase::kInMemory, note);
    const std::vector<int32_t> first = drawMany(*one, rich(*one));
    ASSERT_EQ(first.size(), 600u);
    std::multiset<int32_t> bands(first.begin(), first.end());
    EXPECT_EQ(bands.count(105) + bands.count(106), 0u) << "no 5-star card from friend draws";
    EXPECT_GT(bands.count(104), 10u);
    EXPECT_GT(bands.count(103), 200u);
    EXPECT_GT(bands.count(5) + bands.count(6), 0u) << "the counter alone brings some";
    EXPECT_GT(bands.count(4), 10u);
    EXPECT_GT(bands.count(3), 200u);

    std::unique_ptr<WorldDatabase> again = WorldDatabase::Open(WorldDatabase::kInMemory, note);
    // The lists are in drawing order, so the rarities must match draw by draw and not only in
    // their totals.
    EXPECT_EQ(drawMany(*again, rich(*again)), first);
}

TEST_F(GachaWorld, WhileTheTutorialRunsTheDrawBringsTheTutorialsCardNewOnlyTheFirstTime)
{
    m_Db->Transact([&] {
        // The record is written back whole, so it is read first to keep the nickname and the
        // money.
        servers::AccountBasics basics = servers::ReadAccount(*m_Db, m_Account).value();
        basics.tutorial = 95;
        servers::WriteAccount(*m_Db, m_Account, basics);
    });
    for (bool firstTime : {true, false})
    {
        // The first draw, at 0, is the free one; the second, 1 ms later, falls within the wait and
        // is paid for.
        const std::vector<FrameBytes> frames = Ask(Draw(kCrystals, 1), 0 + (firstTime ? 0 : 1));
        const auto* draw = Read<game::SC_Gacha>(frames.back());
        ASSERT_EQ(draw->count, 1);
        EXPECT_EQ(draw->info[0].card_id, servers::kRoadDrawnCardId);
        EXPECT_EQ(draw->info[0].isnewcard, firstTime ? 1 : 0);
        // The two copies of the card get handles that follow each other, so the second is a card
        // of its own and not the first one again.
        EXPECT_EQ(draw->info[0].card_sid, servers::kRoadFirstDrawnHandle + (firstTime ? 0 : 1));
    }
    // Only the second draw cost crystals, 400 - 30 = 370, and neither moved the counter, unlike
    // rare draws after the tutorial.
    EXPECT_EQ(Rows(), "crystals 370 points 2500 tickets 1 counter 0 cards 2");
}
} // namespace
