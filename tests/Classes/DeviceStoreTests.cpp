// The device store's side of a purchase: what it sends the world's store service, how it reads the
// service's answer (bought, refused, or no answer it can read), and the price texts it gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/DeviceStore.h"

namespace
{
using devicestore::Outcome;

// The body is parsed back before checking, so key order and spacing don't matter but JSON types
// do: selection must be the number 2, while user and device must stay strings although they hold
// digits.
TEST(DeviceStore, APurchaseNamesItsProductTransactionAndPlayer)
{
    devicestore::Purchase purchase;
    purchase.product = "ios.p1";
    purchase.transaction = "0123abcd";
    purchase.selection = 2;
    purchase.user = "5000";
    purchase.device = "20240001";
    // An empty session must still be written as a key, because at() throws on a missing one.
    purchase.session = "";
    const nlohmann::json body = nlohmann::json::parse(devicestore::PurchaseBody(purchase));
    EXPECT_EQ(body.at("product"), "ios.p1");
    EXPECT_EQ(body.at("transaction"), "0123abcd");
    EXPECT_EQ(body.at("selection"), 2);
    EXPECT_EQ(body.at("user"), "5000");
    EXPECT_EQ(body.at("device"), "20240001");
    EXPECT_EQ(body.at("session"), "");
}

TEST(DeviceStore, TheServicesAnswerIsBoughtOnlyWhenItSaysSo)
{
    struct Case
    {
        int status;
        const char* body;
        Outcome outcome;
    };
    // Status and body count together: 500 with result 0 is Away, yet 404 with no body is Refused.
    // Under 200 the result must be a number, so the string "0" is Away, and nonzero results such
    // as 1 and 2 are Refused.
    const std::vector<Case> cases = {
        {200, R"({"result": 0, "crystals": 1100})", Outcome::Bought},
        {200, R"({"result": 1, "error": "unknown product"})", Outcome::Refused},
        {200, R"({"result": 2})", Outcome::Refused},
        {400, R"({"result": -1})", Outcome::Refused},
        {404, "", Outcome::Refused},
        {500, R"({"result": 0})", Outcome::Away},
        {0, "", Outcome::Away},
        {200, "", Outcome::Away},
        {200, "<html>", Outcome::Away},
        {200, R"({"crystals": 5})", Outcome::Away},
        {200, R"({"result": "0"})", Outcome::Away},
    };
    for (const Case& c : cases)
        EXPECT_EQ(devicestore::ReadAnswer(c.status, c.body), c.outcome) << c.status << " " << c.body;
}

TEST(DeviceStore, ThePriceTextIsTheListedPriceInDollars)
{
    // The amount is kept as text behind a dollar sign; an empty price stays empty rather than
    // becoming a lone "$".
    EXPECT_EQ(devicestore::PriceText("0.99"), "$0.99");
    EXPECT_EQ(devicestore::PriceText(""), "");
}
} // namespace
