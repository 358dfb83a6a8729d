// The world's store service: a purchase of the device store pays the product's price record into
// the account its player signed in on the game connection, once per transaction, counts a package
// against its offer and sends that connection the money; an unknown product, a player not signed in
// (or with another session key) and a body that is no purchase change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/messages/AccountMessages.gen.h" // SC_UpdateMoney
#include "game/messages/MsgCommand.gen.h"
#include "tests/tools/servers/SocialWorldClient.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/StoreWorld.h"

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

TEST(StoreWorld, APackageIsPaidWithItsContentsAndCountedAgainstItsOffer)
{
    World world;
    std::unique_ptr<Client> me = world.Connect();
    ASSERT_TRUE(world.SignIn(*me, kMe));
    servers::WorldDatabase& db = world.Db();
    db.Transact([&] {
        servers::PackageOffers offers;
        offers.offers.push_back({0, servers::kOneYearPackage, 1'000'000, 1});
        servers::SetPackageOffersOf(db, kMe, offers);
    });
    const int64_t stonesBefore = std::stoll(world.Rows("SELECT dimension_stones FROM accounts WHERE id = 1"));
    const servers::StoreAnswer answer =
        servers::AnswerStorePurchase(world.Server(), servers::StoreCatalogueOf(kCrystalRows), Body("ios.p2", "y-1"));
    ASSERT_EQ(nlohmann::json::parse(answer.body).value("result", -99), servers::kStoreBought) << answer.body;
    // The one-year package's price record: 12,000 crystals and 1,500 dimension stones.
    EXPECT_EQ(std::stoll(world.Rows("SELECT dimension_stones FROM accounts WHERE id = 1")), stonesBefore + 1500);
    const servers::PackageOffers after = db.Transact([&] { return servers::PackageOffersOf(db, kMe); });
    ASSERT_EQ(after.offers.size(), 1u);
    EXPECT_EQ(after.offers[0].buysLeft, 0) << "the year's one purchase is taken";
}
} // namespace storeworld
