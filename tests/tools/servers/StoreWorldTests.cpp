// The world's store service: a purchase of the device store pays the product's price record into
// the account its player signed in on the game connection, once per transaction, counts a package
// against its offer and sends that connection the money; an unknown product, a player not signed in
// (or with another session key) and a body that is no purchase change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/messages/AccountMessages.gen.h" // SC_UpdateMoney
#include "game/messages/MsgCommand.gen.h"
#include "game/messages/ShopMessages.gen.h" // CS_MatchPackage, SC_MatchPackage
#include "tests/tools/servers/SocialWorldClient.h"
#include "tools/content/DailyPackageRows.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/GachaWorld.h" // kFirstGachaTickets
#include "tools/servers/ItemBoxes.h"  // kStoneLimit
#include "tools/servers/StoreWorld.h"
#include "tools/servers/ThirtyDaysPass.h"

namespace storeworld
{
using namespace socialworld;

// Two products of the design data's crystal rows: the first crystal pack and the one-year package.
const char* const kCrystalRows =
    "<crystals>\n"
    "  <crystal crystal_id=\"1\" crystal_package_id=\"0\" crystal_product_iOS=\"ios.p1\" crystal_price_iOS=\"0.99\"/>\n"
    "  <crystal crystal_id=\"2\" crystal_package_id=\"12\" crystal_product_iOS=\"ios.p2\" "
    "crystal_price_iOS=\"99.99\"/>\n"
    "  <crystal crystal_id=\"77\" crystal_package_id=\"0\" crystal_product_iOS=\"ios.p77\"/>\n"
    "</crystals>\n";

constexpr int64_t kMe = 1;

std::string Body(const std::string& product, const std::string& transaction, const std::string& user = "user-1",
                 const std::string& session = "")
{
    return nlohmann::json{{"product", product}, {"transaction", transaction}, {"user", user},
                          {"device", ""},       {"session", session},         {"selection", 0}}
        .dump();
}

TEST(StoreWorld, TheCatalogueNamesEachCrystalRowsStoreProduct)
{
    const servers::StoreCatalogue catalogue = servers::StoreCatalogueOf(kCrystalRows);
    ASSERT_EQ(catalogue.size(), 3u);
    EXPECT_EQ(catalogue.at("ios.p1").crystal, 1);
    EXPECT_EQ(catalogue.at("ios.p1").package, 0);
    EXPECT_EQ(catalogue.at("ios.p2").package, 12);
}

TEST(StoreWorld, APurchaseIsPaidOnceToThePlayerSignedInAndItsMoneyReachesItsConnection)
{
    World world;
    std::unique_ptr<Client> me = world.Connect();
    ASSERT_TRUE(world.SignIn(*me, kMe));
    const servers::StoreCatalogue catalogue = servers::StoreCatalogueOf(kCrystalRows);
    const std::string crystals = world.Rows("SELECT crystals FROM accounts WHERE id = 1");
    const int64_t before = std::stoll(crystals);
    const int64_t pack = servers::LoopbackGameServer::kCrystalPackCrystals;

    struct Case
    {
        const char* what;
        std::string body;
        int status;
        int result;
        int64_t crystalsAfter;
        const char* transactions;
    };
    const std::vector<Case> cases = {
        {"bought", Body("ios.p1", "t-1"), 200, servers::kStoreBought, before + pack, "1"},
        {"the same transaction again pays nothing", Body("ios.p1", "t-1"), 200, servers::kStoreBought, before + pack,
         "1"},
        {"a second transaction pays again", Body("ios.p1", "t-2"), 200, servers::kStoreBought, before + 2 * pack, "2"},
        {"a product the store has not", Body("ios.nope", "t-3"), 200, servers::kStoreUnknownProduct, before + 2 * pack,
         "2"},
        {"a row without a price record", Body("ios.p77", "t-4"), 200, servers::kStoreUnknownProduct, before + 2 * pack,
         "2"},
        {"a player not signed in", Body("ios.p1", "t-5", "user-9"), 200, servers::kStoreNoPlayer, before + 2 * pack,
         "2"},
        {"another session key than the login's", Body("ios.p1", "t-6", "user-1", "forged"), 200,
         servers::kStoreNoPlayer, before + 2 * pack, "2"},
        {"no purchase", "{\"product\": 5}", 400, -1, before + 2 * pack, "2"},
        {"no JSON", "crystals please", 400, -1, before + 2 * pack, "2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const servers::StoreAnswer answer = servers::AnswerStorePurchase(world.Server(), catalogue, c.body);
        EXPECT_EQ(answer.httpStatus, c.status);
        const nlohmann::json reply = nlohmann::json::parse(answer.body, nullptr, false);
        ASSERT_TRUE(reply.is_object()) << answer.body;
        EXPECT_EQ(reply.value("result", -99), c.result) << answer.body;
        EXPECT_EQ(world.Rows("SELECT crystals FROM accounts WHERE id = 1"), std::to_string(c.crystalsAfter));
        EXPECT_EQ(world.Rows("SELECT count(*) FROM store_transactions WHERE account_id = 1"), c.transactions);
        if (c.result == servers::kStoreBought)
        {
            EXPECT_EQ(reply.value("crystals", int64_t{-1}), c.crystalsAfter);
            // The account's money comes to its own connection behind the answer.
            const std::vector<FrameBytes> pushed = me->Receive(2);
            ASSERT_EQ(pushed.size(), 2u);
            const auto* money = socialworld::Read<game::SC_UpdateMoney>(pushed[0]);
            EXPECT_EQ(money->stone, c.crystalsAfter);
        }
    }
}

// The id of a frame's message.
uint16_t IdOf(const FrameBytes& frame)
{
    return frame.size() < 2 ? 0 : static_cast<uint16_t>(frame[0] | frame[1] << 8);
}

// Products of one kind of good each (crystal rows 101 on, sold alone), and the package products of the
// design data's bonus package (3: 15, its first-purchase offer, and 16), the one-year package (12: 2)
// and the 30-day pass (13: 12).
const char* const kGoodsRows =
    "<crystals>\n"
    "  <crystal crystal_id=\"101\" crystal_package_id=\"0\" crystal_product_iOS=\"k.crystals\"/>\n"
    "  <crystal crystal_id=\"102\" crystal_package_id=\"0\" crystal_product_iOS=\"k.gold\"/>\n"
    "  <crystal crystal_id=\"103\" crystal_package_id=\"0\" crystal_product_iOS=\"k.stones\"/>\n"
    "  <crystal crystal_id=\"104\" crystal_package_id=\"0\" crystal_product_iOS=\"k.gp\"/>\n"
    "  <crystal crystal_id=\"105\" crystal_package_id=\"0\" crystal_product_iOS=\"k.tickets\"/>\n"
    "  <crystal crystal_id=\"106\" crystal_package_id=\"0\" crystal_product_iOS=\"k.friends\"/>\n"
    "  <crystal crystal_id=\"107\" crystal_package_id=\"0\" crystal_product_iOS=\"k.stamina\"/>\n"
    "  <crystal crystal_id=\"108\" crystal_package_id=\"0\" crystal_product_iOS=\"k.bp\"/>\n"
    "  <crystal crystal_id=\"109\" crystal_package_id=\"0\" crystal_product_iOS=\"k.buff\"/>\n"
    "  <crystal crystal_id=\"110\" crystal_package_id=\"0\" crystal_product_iOS=\"k.cards\"/>\n"
    "  <crystal crystal_id=\"111\" crystal_package_id=\"0\" crystal_product_iOS=\"k.boxes\"/>\n"
    "  <crystal crystal_id=\"112\" crystal_package_id=\"0\" crystal_product_iOS=\"k.itemboxes\"/>\n"
    "  <crystal crystal_id=\"2\" crystal_package_id=\"12\" crystal_product_iOS=\"ios.p2\"/>\n"
    "  <crystal crystal_id=\"12\" crystal_package_id=\"13\" crystal_product_iOS=\"ios.p12\"/>\n"
    "  <crystal crystal_id=\"15\" crystal_package_id=\"3\" crystal_product_iOS=\"ios.p15\"/>\n"
    "  <crystal crystal_id=\"16\" crystal_package_id=\"3\" crystal_product_iOS=\"ios.p16\"/>\n"
    "</crystals>\n";

game::BasicCash Record(uint16_t id, const std::function<void(game::BasicCash&)>& fill)
{
    game::BasicCash cash{};
    cash.id = id;
    fill(cash);
    return cash;
}

TEST(StoreWorld, EachKindOfGoodIsPaidIntoTheAccountAndToldToItsConnection)
{
    World world;
    std::unique_ptr<Client> me = world.Connect();
    ASSERT_TRUE(world.SignIn(*me, kMe));
    std::vector<game::BasicCash> prices = {
        Record(101, [](game::BasicCash& c) { c.stone = 10, c.bonus = 5; }),
        Record(102, [](game::BasicCash& c) { c.gold = 100; }),
        Record(103, [](game::BasicCash& c) { c.chawonsuk = 7; }),
        Record(104, [](game::BasicCash& c) { c.gp = 50; }),
        Record(105, [](game::BasicCash& c) { c.ticket = 2; }),
        Record(106, [](game::BasicCash& c) { c.fp = 30; }),
        Record(107, [](game::BasicCash& c) { c.st = 3, c.st_cnt = 2; }),
        Record(108, [](game::BasicCash& c) { c.bp = 2, c.bp_cnt = 3; }),
        Record(109, [](game::BasicCash& c) { c.buff = 1, c.buff_cnt = 1; }),
        Record(110, [](game::BasicCash& c) { c.card_id[0] = 10101, c.card_cnt[0] = 2; }),
        // Box 2's drop tables give 10101 and 10201 in turn.
        Record(111, [](game::BasicCash& c) { c.card_box[1] = 2, c.card_box_count[1] = 2; }),
        // Two of the world's stone boxes: its stones 901 and 902 in turn (ItemBoxes.h).
        Record(112, [](game::BasicCash& c) { c.item_box[2] = 901, c.item_box_count[2] = 2; }),
    };
    const servers::StoreCatalogue catalogue = servers::StoreCatalogueOf(kGoodsRows);
    const auto number = [&](const char* sql) { return std::stoll("0" + world.Rows(sql)); };
    const int64_t gpBefore = number("SELECT gp FROM account_goods WHERE account_id = 1");
    const int64_t vornBefore = number("SELECT vorn FROM account_goods WHERE account_id = 1");
    const int64_t cardsBefore = number("SELECT count(*) FROM cards WHERE account = 1");

    struct Case
    {
        const char* product;
        const char* query; // what the account holds after
        std::string held;
        std::vector<game::MSG_COMMAND> told; // the frames its connection gets besides its money
    };
    using game::MSG_COMMAND;
    const std::vector<Case> cases = {
        {"k.crystals", "SELECT crystals FROM accounts WHERE id = 1", "", {}},
        {"k.gold", "SELECT gold FROM accounts WHERE id = 1", "", {}},
        {"k.stones", "SELECT dimension_stones FROM accounts WHERE id = 1", "", {}},
        {"k.gp",
         "SELECT gp FROM account_goods WHERE account_id = 1",
         std::to_string(gpBefore + 50),
         {MSG_COMMAND::SC_UPDATE_GP}},
        {"k.tickets",
         "SELECT tickets FROM gacha_state WHERE account = 1",
         std::to_string(servers::kFirstGachaTickets + 2),
         {MSG_COMMAND::SC_UPDATE_GACHA_TICKET}},
        {"k.friends", "SELECT friend_points FROM accounts WHERE id = 1", "", {MSG_COMMAND::SC_UPDATE_BUDDY_POINT}},
        {"k.stamina", "SELECT stamina FROM accounts WHERE id = 1", "", {MSG_COMMAND::SC_UPDATE_STSP}},
        {"k.bp",
         "SELECT vorn FROM account_goods WHERE account_id = 1",
         std::to_string(vornBefore + 6),
         {MSG_COMMAND::SC_UPDATE_STSP}},
        {"k.buff", "SELECT buff_id FROM buffs WHERE account_id = 1", "1", {MSG_COMMAND::SC_BUFF}},
        {"k.cards",
         "SELECT goods_id FROM bought_goods WHERE account_id = 1 AND source = 'store' ORDER BY sid",
         "10101 | 10101",
         {MSG_COMMAND::SC_CARD, MSG_COMMAND::SC_CARD}},
        {"k.boxes",
         "SELECT goods_id FROM bought_goods WHERE account_id = 1 AND source = 'store' ORDER BY sid",
         "10101 | 10101 | 10101 | 10201",
         {MSG_COMMAND::SC_CARD, MSG_COMMAND::SC_CARD}},
        // The first stones 9101-9103 and the boxes' two.
        {"k.itemboxes",
         "SELECT group_concat(key, ' ') FROM stones WHERE account = 1",
         "9101 9102 9103 9104 9105",
         {MSG_COMMAND::SC_ITEM_ADD, MSG_COMMAND::SC_ITEM_ADD, MSG_COMMAND::SC_ITEM_COUNT}},
    };
    // The money columns' expectations from what they held before.
    const std::map<std::string, std::pair<const char*, int64_t>> money = {{"k.crystals", {"crystals", 15}},
                                                                          {"k.gold", {"gold", 100}},
                                                                          {"k.stones", {"dimension_stones", 7}},
                                                                          {"k.friends", {"friend_points", 30}},
                                                                          {"k.stamina", {"stamina", 6}}};
    int transaction = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.product);
        std::string held = c.held;
        if (const auto it = money.find(c.product); it != money.end())
            held = std::to_string(number(c.query) + it->second.second);
        const std::string body = Body(c.product, "g-" + std::to_string(++transaction));
        const servers::StoreAnswer answer = servers::AnswerStorePurchase(world.Server(), catalogue, body, prices);
        ASSERT_EQ(nlohmann::json::parse(answer.body).value("result", -99), servers::kStoreBought) << answer.body;
        EXPECT_EQ(world.Rows(c.query), held);
        // What changed, then the money (SC_UpdateMoney, SC_UpdateGachaSavedPoint).
        const std::vector<FrameBytes> pushed = me->Receive(c.told.size() + 2);
        ASSERT_EQ(pushed.size(), c.told.size() + 2);
        for (size_t i = 0; i < c.told.size(); ++i)
            EXPECT_EQ(IdOf(pushed[i]), static_cast<uint16_t>(c.told[i])) << "frame " << i;
        EXPECT_EQ(IdOf(pushed[c.told.size()]), static_cast<uint16_t>(MSG_COMMAND::SC_UPDATE_MONEY));
        // The same transaction again pays nothing more.
        const servers::StoreAnswer again = servers::AnswerStorePurchase(world.Server(), catalogue, body, prices);
        EXPECT_EQ(nlohmann::json::parse(again.body).value("result", -99), servers::kStoreBought) << again.body;
        EXPECT_EQ(world.Rows(c.query), held);
        EXPECT_EQ(me->Receive(2).size(), 2u) << "the money told again";
    }
    // The cards the store gave are the account's held cards, which its next login lists.
    EXPECT_EQ(number("SELECT count(*) FROM cards WHERE account = 1"), cardsBefore + 4);
}

// A package product is paid only while its package is on offer, one purchase taken each time; the
// bonus package's first-purchase product brings its first-purchase box once; the 30-day pass starts
// on its purchase, its day's payment due at once, and cannot be bought while it runs.
TEST(StoreWorld, APackageIsPaidOnlyWhileOnOfferAndCountedAgainstIt)
{
    World world;
    std::unique_ptr<Client> me = world.Connect();
    ASSERT_TRUE(world.SignIn(*me, kMe));
    servers::WorldDatabase& db = world.Db();
    const int64_t now = world.Server().Now();
    db.Transact([&] {
        servers::PackageOffers offers;
        offers.offers.push_back({0, servers::kOneYearPackage, now - 1000, 1}); // its offer has ended
        offers.offers.push_back({1, servers::kBonusPackage, now + 3'600'000, 2});
        offers.offers.push_back({3, servers::kThirtyDaysPackage, now + 3'600'000, 0});
        offers.bonusFirstPurchase = true;
        servers::SetPackageOffersOf(db, kMe, offers);
    });
    const servers::StoreCatalogue catalogue = servers::StoreCatalogueOf(kGoodsRows);
    const auto cards = [&] {
        return world.Rows("SELECT goods_id FROM bought_goods WHERE account_id = 1 AND source = 'store' ORDER BY sid");
    };
    const auto offer = [&](int slot) {
        return world.Rows("SELECT buys_left || ' ' || first_buy FROM package_offers WHERE account = 1 AND slot = ?1",
                          slot);
    };
    struct Case
    {
        const char* what;
        const char* product;
        int result;
        std::string bonusOffer; // buys left and the first purchase open
        std::string cards;      // the cards the store gave
        int32_t passCount;      // the pass's slot count in the package list
    };
    // Product 15: a card box 2 (10101) and, the first time, the first-purchase box 1 (10101); 16: card 10201.
    const std::vector<Case> cases = {
        {"an ended offer", "ios.p2", servers::kStoreNotOffered, "2 1", "", 0},
        {"the first-purchase product", "ios.p15", servers::kStoreBought, "1 0", "10101 | 10101", 0},
        {"the second product", "ios.p16", servers::kStoreBought, "0 0", "10101 | 10101 | 10201", 0},
        {"no purchase left", "ios.p15", servers::kStoreNotOffered, "0 0", "10101 | 10101 | 10201", 0},
        {"the pass", "ios.p12", servers::kStoreBought, "0 0", "10101 | 10101 | 10201", 2},
        {"the pass while it runs", "ios.p12", servers::kStoreNotOffered, "0 0", "10101 | 10101 | 10201", 2},
    };
    int transaction = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const servers::StoreAnswer answer = servers::AnswerStorePurchase(
            world.Server(), catalogue, Body(c.product, "p-" + std::to_string(++transaction)));
        EXPECT_EQ(nlohmann::json::parse(answer.body).value("result", -99), c.result) << answer.body;
        EXPECT_EQ(offer(1), c.bonusOffer);
        EXPECT_EQ(cards(), c.cards);
        EXPECT_EQ(servers::PassSlotOf(db, kMe, world.Server().Now()).count, c.passCount);
    }
    // The pass's product pays its crystals at once, not its daily bonus: 300 of 300 + 100 a day.
    EXPECT_EQ(world.Rows("SELECT crystals FROM store_transactions WHERE transaction_id = 'p-5'"), "300");
}

// The pass's days on the server's clock: day k's payment is due during its 24 hours, once; a day not
// collected is lost; the payment of day 30 ends the pass (answered as run out, paid); the list's slot
// gives the day stood on plus one and the seconds to its payment time (past while it waits).
TEST(StoreWorld, ThePassPaysEachOfItsDaysOnceWhileItRuns)
{
    World world;
    servers::WorldDatabase& db = world.Db();
    constexpr int64_t kDay = servers::kPassDayMs;
    constexpr int64_t kBought = 1'000'000'000;
    db.Transact([&] { ASSERT_TRUE(servers::StartPass(db, kMe, kBought)); });
    const auto crystals = [&] { return std::stoll(world.Rows("SELECT crystals FROM accounts WHERE id = 1")); };
    struct Case
    {
        const char* what;
        int64_t at;
        uint8_t error;
        int64_t paid;
        int32_t remain, count;         // the claim's answer
        int32_t slotRemain, slotCount; // the list's slot after
    };
    using servers::kPassNothingDue, servers::kPassNotRunning, servers::kPassPaid, servers::kPassRunOut;
    const std::vector<Case> cases = {
        {"day 1 an hour in", kBought + 3'600'000, kPassPaid, 100, 23 * 3600, 2, 23 * 3600, 2},
        {"day 1 again", kBought + 7'200'000, kPassNothingDue, 0, 0, 0, 22 * 3600, 2},
        {"day 3 (day 2 lost)", kBought + 2 * kDay, kPassPaid, 100, 24 * 3600, 4, 24 * 3600, 4},
        {"day 30", kBought + 29 * kDay + 60'000, kPassRunOut, 100, 0, 0, 0, 0},
        {"after its end", kBought + 29 * kDay + 120'000, kPassNotRunning, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int64_t before = crystals();
        const servers::PassClaim claim = servers::ClaimPassDay(db, kMe, c.at, 100);
        EXPECT_EQ(claim.error, c.error);
        EXPECT_EQ(crystals() - before, c.paid);
        EXPECT_EQ(claim.remainSeconds, c.remain);
        EXPECT_EQ(claim.buyCount, c.count);
        const servers::PassSlot slot = servers::PassSlotOf(db, kMe, c.at);
        EXPECT_EQ(slot.remainSeconds, c.slotRemain);
        EXPECT_EQ(slot.count, c.slotCount);
    }
    // A new day's payment waiting shows as past in the list: day 2 of a pass bought again, 5 s in.
    db.Transact([&] { ASSERT_TRUE(servers::StartPass(db, kMe, kBought + 40 * kDay)); });
    const servers::PassSlot waiting = servers::PassSlotOf(db, kMe, kBought + 41 * kDay + 5000);
    EXPECT_EQ(waiting.count, 3);
    EXPECT_EQ(waiting.remainSeconds, -5);
}
// The daily packages' products and the world's days (the server's clock, UTC): product 13 (a stone
// box with its crystals) of Wednesday's package 20 and of Saturday's 21, product 14 of Thursday's 24
// and of 21.
const char* const kDailyRows =
    "<crystals>\n"
    "  <crystal crystal_id=\"13\" crystal_package_id=\"20\" crystal_product_iOS=\"ios.p13\"/>\n"
    "  <crystal crystal_id=\"14\" crystal_package_id=\"21\" crystal_product_iOS=\"ios.p14\"/>\n"
    "</crystals>\n";
constexpr int64_t kDayMs = 24LL * 3600 * 1000;
// 2027-03-10 12:00 UTC, a Wednesday.
constexpr int64_t kWednesdayNoon = 1'804'680'000'000;

// After a match the account is offered the daily package of the world's weekday, once a day; that
// day its products are sold once in all, on another day none; a product whose stone box does not fit
// the storage is refused with nothing paid.
// The world's daily packages on the world's clock, from the suite's Wednesday noon, and the account
// signed in.
class DailyPackages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        world.Server().SetClock([this] { return now.load(); });
        servers::ServeTheDailyPackages(world.Server());
        me = world.Connect();
        ASSERT_TRUE(world.SignIn(*me, kMe));
    }
    World world;
    std::atomic<int64_t> now{kWednesdayNoon};
    std::unique_ptr<Client> me;
};

TEST_F(DailyPackages, ADailyPackageIsOfferedAfterAMatchOnItsWeekdayAndSoldThatDayOnce)
{
    const servers::StoreCatalogue catalogue = servers::StoreCatalogueOf(kDailyRows);
    const std::vector<game::BasicCash> prices = {
        Record(13, [](game::BasicCash& c) { c.stone = 500, c.item_box[0] = 901, c.item_box_count[0] = 1; }),
        Record(14, [](game::BasicCash& c) { c.stone = 1200; })};
    const auto ask = [](int matchType) {
        return FrameBuilder(static_cast<uint16_t>(game::MSG_COMMAND::CS_MATCH_PACKAGE))
            .U8(static_cast<uint8_t>(matchType))
            .Finish();
    };
    constexpr const char* kOffers =
        "SELECT group_concat(day || ':' || package || ':' || bought, ' ') FROM daily_package_offers";
    const int64_t wednesday = kWednesdayNoon / kDayMs;
    const auto on = [](int64_t day, int32_t package, int bought) {
        return std::to_string(day) + ":" + std::to_string(package) + ":" + std::to_string(bought);
    };
    struct Case
    {
        const char* what;
        int64_t days;        // after Wednesday noon
        FrameBytes request;  // a request of the game connection, or none for a purchase
        const char* product; // the purchase's product
        int32_t answer;      // the package offered, or the purchase's result
        std::string offers;  // the rows after
        const char* stones;  // the account's stones after
    };
    const std::string wed = on(wednesday, 20, 0), wedBought = on(wednesday, 20, 1);
    const std::string thu = wedBought + " " + on(wednesday + 1, 24, 0);
    const std::string sat = thu + " " + on(wednesday + 3, 21, 0), satBought = thu + " " + on(wednesday + 3, 21, 1);
    const std::vector<Case> cases = {
        {"no match played", 0, ask(0), nullptr, 0, "", "3"},
        {"an unknown kind of match", 0, ask(3), nullptr, 0, "", "3"},
        {"not offered yet", 0, {}, "ios.p13", servers::kStoreNotOffered, "", "3"},
        {"after a match: Wednesday's", 0, ask(1), nullptr, 20, wed, "3"},
        {"after the next match: offered already", 0, ask(2), nullptr, 0, wed, "3"},
        {"a product of another package", 0, {}, "ios.p14", servers::kStoreNotOffered, wed, "3"},
        {"bought, its stone box opened", 0, {}, "ios.p13", servers::kStoreBought, wedBought, "4"},
        {"bought once that day", 0, {}, "ios.p13", servers::kStoreNotOffered, wedBought, "4"},
        {"Thursday's own", 1, ask(1), nullptr, 24, thu, "4"},
        {"which does not sell Wednesday's product", 1, {}, "ios.p13", servers::kStoreNotOffered, thu, "4"},
        {"Saturday's, of two products", 3, ask(2), nullptr, 21, sat, "4"},
        {"its stone box not fitting a full storage", 3, {}, "ios.p13", servers::kStoreStonesFull, sat, "100"},
        {"its other product", 3, {}, "ios.p14", servers::kStoreBought, satBought, "100"},
    };
    int transaction = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        now = kWednesdayNoon + c.days * kDayMs;
        if (c.product == nullptr)
        {
            const std::vector<FrameBytes> replies = me->Ask(c.request);
            ASSERT_EQ(replies.size(), 1u);
            ASSERT_EQ(IdOf(replies[0]), static_cast<uint16_t>(game::MSG_COMMAND::SC_MATCH_PACKAGE));
            EXPECT_EQ(socialworld::Read<game::SC_MatchPackage>(replies[0])->package, c.answer);
        }
        else
        {
            if (std::string(c.stones) == "100")
                world.Db().Transact([&] {
                    std::vector<game::BasicItem> stones(servers::kStoneLimit);
                    for (size_t i = 0; i < stones.size(); ++i)
                        stones[i] = {static_cast<int64_t>(9101 + i), 901, 1, 0, 0, {}, {}};
                    servers::SetStonesOf(world.Db(), kMe, stones);
                });
            const std::string before = world.Rows("SELECT crystals FROM accounts WHERE id = 1");
            const servers::StoreAnswer answer = servers::AnswerStorePurchase(
                world.Server(), catalogue, Body(c.product, "d-" + std::to_string(++transaction)), prices);
            EXPECT_EQ(nlohmann::json::parse(answer.body).value("result", -99), c.answer) << answer.body;
            if (c.answer != servers::kStoreBought)
                EXPECT_EQ(world.Rows("SELECT crystals FROM accounts WHERE id = 1"), before) << "nothing paid";
            else
                me->Receive(std::string(c.product) == "ios.p13" ? 4 : 2); // the stone, its count, the money
        }
        EXPECT_EQ(world.Rows(kOffers), c.offers);
        EXPECT_EQ(world.Rows("SELECT count(*) FROM stones WHERE account = 1"), c.stones);
    }
}

// Each weekday of the world's clock offers its own package after a match: Monday to Friday one
// product each (the client's daily box shows the weekday's element only for a package of one), the
// weekend's too, each day's the first time that day only.
TEST_F(DailyPackages, EachWeekdayOfTheWorldsClockOffersItsOwnPackage)
{
    const FrameBytes afterAMatch =
        FrameBuilder(static_cast<uint16_t>(game::MSG_COMMAND::CS_MATCH_PACKAGE)).U8(1).Finish();
    const auto offered = [&] {
        const std::vector<FrameBytes> replies = me->Ask(afterAMatch);
        return replies.size() == 1 ? socialworld::Read<game::SC_MatchPackage>(replies[0])->package : -1;
    };
    struct Case
    {
        const char* weekday;
        int32_t package;
        int products;
    };
    // From the suite's Wednesday on, a day apart.
    const Case cases[] = {{"Wednesday", 20, 1}, {"Thursday", 24, 1}, {"Friday", 25, 1}, {"Saturday", 21, 2},
                          {"Sunday", 26, 1},    {"Monday", 22, 1},   {"Tuesday", 23, 1}};
    int64_t day = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.weekday);
        now = kWednesdayNoon + day++ * kDayMs;
        EXPECT_EQ(offered(), c.package);
        EXPECT_EQ(offered(), 0) << "offered once a day";
        const content::dailypackages::DailyPackageRow* row = content::dailypackages::FindDailyPackage(c.package);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(static_cast<int>(std::count_if(std::begin(row->products), std::end(row->products),
                                                 [](int32_t product) { return product != 0; })),
                  c.products);
    }
}
} // namespace storeworld
