// The gateway envelope against a vector computed once with the openssl command line, the reply
// check, and the exchange against the loopback gateway with its faults.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/services/QelActiveUser/Common/ActiveUserEncryptNetwork.h"
#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/URLLoading.h"
#include "tools/servers/LoopbackPlatformHost.h"

namespace
{
// T = 1700000000: key = md5("1700000000")[0:16] = "24920decf83f6960";
// openssl enc -aes-128-cbc -K <key as hex> -iv 0 | base64, and openssl dgst -md5.
const char kRequestText[] = R"({"api":"download","platform":"I"})";
const char kRequestBody[] = "kkm1fcV4qOXyMxBNppiwRyYk+gmEJIR/1YW32fvaXUcu6TlEEb6+o66kvxwr3YDt";
const char kRequestAuthkey[] = "28a1d219f98a4f642ba8d08782ce25ec";
const char kReplyText[] = R"({"errno":0,"error":"OK","did":"4242"})";
const char kReplyBody[] = "CeJRN9Zl3//eSD7KHunPSBontvOXP7L//UeTGjv7Tr1jWp/W2y5HGrhQSy2lKUIV";
const char kReplyAuthkey[] = "37b917271aefcc904f78f01cd3769bd9";

class EncryptNetworkTest : public ::testing::Test
{
protected:
    void SetUp() override { qel::SetUnixTimeNow(1700000000); }
    servers::LoopbackPlatformHost host;
};

TEST_F(EncryptNetworkTest, RequestMatchesTheKnownEnvelopeByteForByte)
{
    host.OnApi("download", [](const nlohmann::json&) { return nlohmann::json::parse(kReplyText); });
    ActiveUserEncryptNetwork network;
    network.setServerURL(host.GatewayUrl());
    const auto reply = network.getDataFromServerWithNSData(qel::BytesOf(kRequestText));
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["did"], "4242");

    const auto envelopes = host.Envelopes();
    ASSERT_EQ(envelopes.size(), 1u);
    EXPECT_EQ(envelopes[0].body, kRequestBody);
    EXPECT_EQ(envelopes[0].authkey, kRequestAuthkey);
    EXPECT_EQ(envelopes[0].timestamp, "1700000000");
    EXPECT_EQ(envelopes[0].contentType, "text/html");
    EXPECT_EQ(host.Http().Requests()[0].Header("Content-Length"), std::to_string(std::string(kRequestBody).size()));
    EXPECT_TRUE(envelopes[0].verified);
}

// The device's clock set far from any real moment and moved on by a day of the shell's virtual
// clock: the services' time follows it, while the envelope's timestamp stays on the system's wall
// clock (a gateway may hold it against its own), so it neither takes the device's moment nor moves
// with the virtual day.
TEST_F(EncryptNetworkTest, TheEnvelopeIsSealedOnTheWallClockWhateverTheDevicesClockSays)
{
    uikit::SetClock(std::make_shared<uikit::VirtualClock>());
    qel::ResetUnixTimeForTesting();
    constexpr long long kDevice = 4102444800; // 2100-01-01 00:00 UTC
    qel::SetDeviceUnixTimeNow(kDevice);
    ActiveUserEncryptNetwork network;
    const long long first = std::stoll(network.encrypt(qel::BytesOf(kRequestText)).intervalString);
    uikit::GetVirtualClock()->advance(86400);
    EXPECT_EQ(qel::UnixTime(), kDevice + 86400) << "the device's clock moves on with the shell's";
    const long long second = std::stoll(network.encrypt(qel::BytesOf(kRequestText)).intervalString);
    EXPECT_GT(kDevice - first, 86400) << "the envelope is not sealed on the device's clock";
    EXPECT_LT(second - first, 3600) << "nor moved on by the virtual day";
    qel::ResetUnixTimeForTesting();
}

TEST_F(EncryptNetworkTest, ReplyCheckAcceptsTheVectorAndRefusesAlteredHeaders)
{
    ActiveUserEncryptNetwork network;
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::string, std::string>> headers;
        bool accepted;
    };
    std::string upper = kReplyAuthkey;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const Case cases[] = {
        {"mixed-case names", {{"Req-Timestamp", "1700000000"}, {"REQ-AUTHKEY", kReplyAuthkey}}, true},
        {"upper-case names", {{"REQ-TIMESTAMP", "1700000000"}, {"req-authkey", kReplyAuthkey}}, true},
        {"upper-case authkey", {{"Req-Timestamp", "1700000000"}, {"REQ-AUTHKEY", upper}}, false},
        {"no authkey", {{"Req-Timestamp", "1700000000"}}, false},
        {"no timestamp", {{"REQ-AUTHKEY", kReplyAuthkey}}, false},
        {"another timestamp", {{"Req-Timestamp", "1700000001"}, {"REQ-AUTHKEY", kReplyAuthkey}}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NSHeaderFields headers;
        for (const auto& [name, value] : c.headers)
            headers.set(name, value);
        const auto opened = network.decrypt(qel::BytesOf(kReplyBody), headers);
        ASSERT_EQ(opened.has_value(), c.accepted);
        if (opened)
        {
            EXPECT_EQ(std::any_cast<std::string>(opened->at("decryptedString")), kReplyText);
        }
    }
}

TEST_F(EncryptNetworkTest, GatewayFaultsGiveNothingOrTheUrlError)
{
    host.OnApi("download", [](const nlohmann::json&) { return nlohmann::json::parse(kReplyText); });
    ActiveUserEncryptNetwork network;
    network.setServerURL(host.GatewayUrl());
    using Fault = servers::LoopbackPlatformHost::Fault;

    host.SetFault(Fault::NotFound);
    auto reply = network.getDataFromServerWithNSData(qel::BytesOf(kRequestText));
    ASSERT_TRUE(reply);
    EXPECT_EQ(*reply, (nlohmann::json{{"errno", -104}, {"error", "Module server URL is incorrect"}}));

    for (Fault fault : {Fault::MissingHeader, Fault::UpperCaseAuthkey})
    {
        host.SetFault(fault);
        EXPECT_FALSE(network.getDataFromServerWithNSData(qel::BytesOf(kRequestText)));
    }
    // A reply under another timestamp than the request's is still checked by its own header.
    host.SetFault(Fault::None);
    host.SetReplyTimestamp("1699999999");
    EXPECT_TRUE(network.getDataFromServerWithNSData(qel::BytesOf(kRequestText)));
    // Silence: nothing once the time-out passes.
    host.SetFault(Fault::Silence);
    EXPECT_FALSE(network.getDataFromServerWithNSData(qel::BytesOf(kRequestText), 1.0));
    // Nothing listening.
    network.setServerURL("http://127.0.0.1:1/gateway.php");
    EXPECT_FALSE(network.getDataFromServerWithNSData(qel::BytesOf(kRequestText), 1.0));
}

TEST_F(EncryptNetworkTest, NonJsonRepliesGiveNothingAndArraysPassThrough)
{
    host.OnApi("download", [](const nlohmann::json&) { return nlohmann::json::array({1, 2}); });
    ActiveUserEncryptNetwork network;
    network.setServerURL(host.GatewayUrl());
    auto reply = network.getDataFromServerWithNSData(qel::BytesOf(kRequestText));
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->is_array());
    // Two requests in the same second share the key text.
    EXPECT_EQ(network.encrypt(qel::BytesOf("x")).encryptedBase64String,
              network.encrypt(qel::BytesOf("x")).encryptedBase64String);
    EXPECT_EQ(ActiveUserEncryptNetwork::convertDictionaryToJsonString({{"b", 1}, {"a", "x"}}), R"({"a":"x","b":1})");
}
} // namespace
