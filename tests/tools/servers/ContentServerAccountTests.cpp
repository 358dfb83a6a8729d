// The content server program's game server keeps its account in --account-file from one run of the
// program to the next, as scripts/play runs it: the cards an enchant and a draw leave are the
// cards the next run's login carries; a file of an earlier run that kept no cards loads with the
// starting cards; a file that is no account is moved aside with an error line and the run starts
// a new account. A bare socket client logs in and asks for the enchant and the draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/data/ByteStream.h"
#include "game/messages/AccountMessages.gen.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/CardGrowthMessages.gen.h"
#include "game/messages/GachaMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/messages/Records.gen.h"
#include "tests/Support/ContentServerProcess.h"
#include "tests/Support/TestFolders.h"
#include "tests/Support/WorldAddress.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/tools/servers/RawGameClient.h"
#include "tools/servers/AccountFile.h"
#include "tools/servers/TutorialScreenReplies.h"

namespace
{
using game::MSG_COMMAND;
using rawgame::Frame;
using rawgame::RawClient;
using servers::FrameBytes;

// The game server's port, the one the player's server entries name.
constexpr int kGamePort = 16230;
// The starting cards' base card and the one held beside the line-up, the tutorial's material.
constexpr int64_t kBase = 1;
constexpr int64_t kMaterial = 10;

uint16_t Id(MSG_COMMAND command)
{
    return static_cast<uint16_t>(command);
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One run of the program on the account file `account`, its game server listening.
class ServerRun
{
public:
    ServerRun(const std::string& account, const std::string& log)
        : m_Process(KESTO_CONTENT_SERVER, log, {"--account-file", account})
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(300);
        while (!Says("game server port: ") && m_Process.Running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    bool Says(const std::string& text) const { return Log().find(text) != std::string::npos; }
    std::string Log() const { return m_Process.Log(); }

private:
    ContentServerProcess m_Process;
};

// A signed-in client of the run's game server.
class Player
{
public:
    Player() : m_Client(kGamePort, testworld::Address())
    {
        Frame f;
        EXPECT_TRUE(m_Client.Next(f) && f.id == rawgame::kScEncryption);
        m_Client.Send(FrameBuilder(Id(MSG_COMMAND::CS_LOGIN)).Text("guest", 16).Zeros(388 - 6 - 16).Finish());
        const Frame account = Until(MSG_COMMAND::SC_ALL_BASIC_DATA);
        if (account.bytes.empty())
            return;
        // The held cards follow the account frame's fixed part, which ends with their count.
        const auto* fixed = game::CNetConverter::ByteArrayToObject<game::SC_AllBasicData>(account.bytes.data(),
                                                                                          account.bytes.size(), 0);
        game::ByteReader tail(account.bytes.data() + game::SC_AllBasicData::kPackedSize,
                              account.bytes.size() - game::SC_AllBasicData::kPackedSize);
        for (int32_t i = 0; i < fixed->card_count; ++i)
            m_Cards.push_back(game::BasicCard::Parse(tail));
    }
    const std::vector<game::BasicCard>& Cards() const { return m_Cards; }
    std::optional<game::BasicCard> Card(int64_t handle) const
    {
        for (const game::BasicCard& card : m_Cards)
            if (card.iHandle == handle)
                return card;
        return std::nullopt;
    }

    // The enchant of `base` with `material`; its SC_Enchant's enchanted card.
    int64_t Enchant(int64_t base, int64_t material)
    {
        FrameBuilder request(Id(MSG_COMMAND::CS_ENCHANT));
        request.I64(base).I64(material);
        for (int i = 1; i < 8; ++i)
            request.I64(0);
        m_Client.Send(request.Finish());
        const Frame reply = Until(MSG_COMMAND::SC_ENCHANT);
        if (reply.bytes.empty())
            return -1;
        return game::CNetConverter::ByteArrayToObject<game::SC_Enchant>(reply.bytes.data(), reply.bytes.size(), 0)
            ->enchanted_card;
    }
    // A rare draw of one card; the drawn card's handle.
    int64_t Draw()
    {
        m_Client.Send(FrameBuilder(Id(MSG_COMMAND::CS_GACHA)).I32(1).I32(1).I32(1).Finish());
        const Frame reply = Until(MSG_COMMAND::SC_GACHA);
        if (reply.bytes.empty())
            return -1;
        const auto* draw =
            game::CNetConverter::ByteArrayToObject<game::SC_Gacha>(reply.bytes.data(), reply.bytes.size(), 0);
        drawnCharacter = draw->count == 1 ? draw->info[0].card_id : 0;
        return draw->count == 1 ? draw->info[0].card_sid : -1;
    }
    // The character of the last drawn card, as the draw's reply named it.
    int32_t drawnCharacter = 0;

private:
    Frame Until(MSG_COMMAND id)
    {
        Frame f;
        while (m_Client.Next(f))
            if (f.id == Id(id))
                return f;
        ADD_FAILURE() << "no frame " << Id(id);
        return {};
    }

    RawClient m_Client;
    std::vector<game::BasicCard> m_Cards;
};

class ContentServerAccount : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }

    std::string m_Account = testfolders::TestPath("account.json");
};

TEST_F(ContentServerAccount, TheEnchantedLevelAndTheDrawnCardAreHeldInTheNextRun)
{
    std::vector<game::BasicCard> starting;
    int64_t drawn = 0;
    int32_t drawnCharacter = 0;
    {
        ServerRun first(m_Account, testfolders::TestPath("first.log"));
        ASSERT_TRUE(first.Says("game server account: a new account file")) << first.Log();
        Player player;
        starting = player.Cards();
        ASSERT_TRUE(player.Card(kBase) && player.Card(kMaterial)) << starting.size() << " cards";
        EXPECT_EQ(player.Enchant(kBase, kMaterial), kBase);
        drawn = player.Draw();
        drawnCharacter = player.drawnCharacter;
        EXPECT_EQ(drawn, servers::kRoadFirstDrawnHandle);
        EXPECT_NE(drawnCharacter, 0);
    }
    ServerRun second(m_Account, testfolders::TestPath("second.log"));
    const std::string held = std::to_string(starting.size()) + " held cards"; // one used up, one drawn
    EXPECT_TRUE(second.Says("game server account: the account file's, 1 story records, 0 won, " + held))
        << second.Log();
    Player player;
    ASSERT_EQ(player.Cards().size(), starting.size());
    const std::optional<game::BasicCard> base = player.Card(kBase);
    ASSERT_TRUE(base.has_value());
    // A played level-10 card of the base's element brings 1.5 x (24051 / 3 + 10 x 10 x 10) = 13525
    // to the base's 24051, past level 11's end (34521): level 12.
    ASSERT_EQ(starting[0].iHandle, kBase);
    ASSERT_EQ(std::vector<int32_t>({starting[0].iLv, starting[0].iExp}), std::vector<int32_t>({10, 24051}));
    EXPECT_EQ(std::vector<int32_t>({base->iLv, base->iExp}), std::vector<int32_t>({12, 24051 + 13525}))
        << "the enchanted level and experience";
    EXPECT_FALSE(player.Card(kMaterial).has_value()) << "the material is used up";
    const std::optional<game::BasicCard> card = player.Card(drawn);
    ASSERT_TRUE(card.has_value()) << "the drawn card";
    EXPECT_EQ(card->iId, drawnCharacter) << "the card the world drew";
    // Every other card as it was; the next draw takes a handle of its own.
    for (const game::BasicCard& before : starting)
        if (before.iHandle != kBase && before.iHandle != kMaterial)
        {
            EXPECT_EQ(player.Card(before.iHandle), before) << before.iHandle;
        }
    EXPECT_EQ(player.Draw(), drawn + 1);
}

TEST_F(ContentServerAccount, AFileOfAnEarlierRunWithoutCardsLoadsWithTheStartingCards)
{
    std::vector<game::BasicCard> starting;
    {
        ServerRun fresh(testfolders::TestPath("fresh.json"), testfolders::TestPath("fresh.log"));
        starting = Player().Cards();
    }
    ASSERT_FALSE(starting.empty());
    std::ofstream(m_Account) << "{\"nickname\": \"Kesto\", \"tutorial\": 10000, \"matches\": [{\"id\": 1101, "
                                "\"status\": 1}, {\"id\": 1102, \"status\": 0}], \"default_card\": 2}\n";
    ServerRun run(m_Account, testfolders::TestPath("run.log"));
    EXPECT_TRUE(run.Says("game server account: the account file's, 2 story records, 1 won, " +
                         std::to_string(starting.size()) + " held cards"))
        << run.Log();
    EXPECT_EQ(Player().Cards(), starting);
}

TEST_F(ContentServerAccount, AFileThatIsNoAccountIsMovedAsideAndTheRunStartsANewAccount)
{
    const std::string text =
        "{\"nickname\": \"Kesto\", \"tutorial\": 10000, \"matches\": [], \"cards\": [{\"iHandle\": 1}]}";
    std::ofstream(m_Account) << text;
    {
        ServerRun run(m_Account, testfolders::TestPath("run.log"));
        EXPECT_TRUE(run.Says("kesto-content-server: the account file " + m_Account +
                             " is no account: a card's \"iId\" is missing or not a whole number; it is kept as " +
                             m_Account + ".unreadable, and a new account starts"))
            << run.Log();
        EXPECT_TRUE(run.Says("game server account: a new account file, 1 story records, 0 won")) << run.Log();
        EXPECT_FALSE(Player().Cards().empty());
    }
    EXPECT_EQ(ReadText(m_Account + ".unreadable"), text);
    std::string error;
    const std::optional<servers::AccountState> written = servers::ReadAccountFile(m_Account, error);
    ASSERT_TRUE(written.has_value()) << error;
    ASSERT_TRUE(written->cards.has_value());
    EXPECT_FALSE(written->cards->empty());
}
} // namespace
