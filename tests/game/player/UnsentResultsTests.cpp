// The store of unsent match results: the texts it writes for the four result reports, what a
// lobby start sends from it, how an arena result is settled, that every change reaches the
// preferences file, and that a stored text that is not one of the reports is cleared unsent.
#include <string>
#include <vector>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/core/NeighbourServices.h"
#include "game/messages/CNetConverter.h"
#include "game/player/MatchManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "tests/Support/TestFolders.h"
#include "tests/game/dbmanager/DBManagerTestSupport.h"

namespace unsentresults
{
namespace
{
using namespace game;
using Bytes = std::vector<uint8_t>;

// RecordSend appends here in sending order. The list is static and outlives a test, so SetUp and
// the loops empty it before they compare.
std::vector<Bytes>& Sent()
{
    static std::vector<Bytes> sent;
    return sent;
}

// Takes the place of the real send. The message is turned into bytes at once, so the record shows
// it as it was when sent, and the true returned reports success.
bool RecordSend(NetMessage* msg, bool)
{
    // The bytes are the whole frame with its header, which is why they compare directly with a
    // stored text passed through FromHex.
    ByteArray* bytes = CNetConverter::ObjectToByteArray(msg);
    Sent().emplace_back(bytes->begin(), bytes->end());
    return true;
}

// Reads two digits per byte and drops an odd last one. It is meant for well-formed texts: a pair
// such as "GG" makes std::stoi throw.
Bytes FromHex(const std::string& hex)
{
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Match 10101, point 3, lose point 0, score 1000, first score 0, team 1, the four flags 0.
constexpr const char* kMatchText = "0D0018000000752700000300E80300000000000001000000";

// The fields not set here appear as 0 in kMatchText, so the text and these values have to change
// together.
CS_MatchComplete* ExampleMatch()
{
    CS_MatchComplete* m = CS_MatchComplete::New();
    m->match_id = 10101;
    m->point = 3;
    m->score = 1000;
    m->team_id = 1;
    return m;
}

// The arena texts written out in the tests below are this report's frame. Its result is the last
// byte, 01.
CS_ArenaMatchComplete* ExampleArena()
{
    CS_ArenaMatchComplete* m = CS_ArenaMatchComplete::New();
    m->target_sid = 777;
    m->match_score = 1200;
    m->first_score = 90;
    m->result = 1;
    return m;
}

// Each test runs as user 42 with the tutorial complete, an empty store in its own file and a link
// that records what is sent.
class UnsentResultsTest : public dbtest::DBManagerTest
{
protected:
    void SetUp() override
    {
        DBManagerTest::SetUp();
        // The file is switched before DeleteAll runs, so the deletion falls on this test's new
        // file and not on the one used before.
        m_File = testfolders::NewFolder("prefs") + "/prefs.json";
        ::PlayerPrefs::SetPreferencesFile(m_File);
        ::PlayerPrefs::DeleteAll();
        PlayerState::ResetForTests();
        // The store's keys carry the user handle, so 42 here has to match the K_42_ names used in
        // FromFile and Store.
        services::SetUserHandle(42);
        PlayerState::Instance().assets.AssetInfo().Tutorial = 10000;
        Sent().clear();
        ServerLink::Install([] { return true; }, &RecordSend);
    }
    void TearDown() override
    {
        // The recorder is taken out first, so nothing sent after this point lands in Sent.
        ServerLink::Install(nullptr, nullptr);
        ::PlayerPrefs::DeleteAll();
        ::PlayerPrefs::SetPreferencesFile("");
        PlayerState::ResetForTests();
        services::SetUserHandle(0);
        DBManagerTest::TearDown();
    }
    // The text and kind stored, as the preferences file holds them.
    std::pair<std::string, int> FromFile() const
    {
        ::PlayerPrefs::SetPreferencesFile("");
        ::PlayerPrefs::SetPreferencesFile(m_File);
        // Switching the file away and back has just made the preferences load again, so these
        // values come from the disk and not from memory.
        return {::PlayerPrefs::GetString("K_42_SendFailMatchComplete"),
                ::PlayerPrefs::GetInt("K_42_SendFailMatchType")};
    }
    // Writes beneath MatchManager, so a test can plant texts that SaveFailMatchComplete would not
    // produce. Sync puts them in the file before the resend is tried.
    static void Store(const std::string& text, eFAILMATCH kind)
    {
        ::PlayerPrefs::SetString("K_42_SendFailMatchComplete", text);
        ::PlayerPrefs::SetInt("K_42_SendFailMatchType", static_cast<int>(kind));
        ::PlayerPrefs::Sync();
    }

    std::string m_File;
};

TEST_F(UnsentResultsTest, EachReportIsStoredAsItsFrameInHexadecimal)
{
    CS_ColosseumComplete* colosseum = CS_ColosseumComplete::New();
    colosseum->match_id = 6101;
    CS_GalaxyMatchComplete* league = CS_GalaxyMatchComplete::New();
    league->target_sid = 5;
    struct Case
    {
        const char* name;
        NetMessage* msg;
        eFAILMATCH kind;
        // Two digits stand for one byte, so 48 digits are a 24-byte frame and 38 a 19-byte one.
        size_t digits;
        const char* text; // null: only the length is checked
    };
    const Case cases[] = {
        {"match", ExampleMatch(), eFAILMATCH::MATCH, 48, kMatchText},
        {"colosseum", colosseum, eFAILMATCH::COLOSSEUM, 54, nullptr},
        {"league", league, eFAILMATCH::PVPLEAGUE, 38, nullptr},
        {"arena", ExampleArena(), eFAILMATCH::PVPARENA, 38, "F6001300000009030000B00400005A00000001"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one pair of keys and nothing is cleared between them, so each save must
        // replace the text and the kind of the one before.
        MatchManager::SaveFailMatchComplete(c.kind, c.msg);
        // Written through: the file has it before anything is sent.
        const auto [text, kind] = FromFile();
        EXPECT_EQ(text.size(), c.digits);
        if (c.text != nullptr)
        {
            EXPECT_EQ(text, c.text);
        }
        EXPECT_EQ(kind, static_cast<int>(c.kind));
        EXPECT_EQ(MatchManager::StoredFailMatchText(), text);
    }
    // Clearing is written through as well: the file itself then holds an empty text and kind 0.
    MatchManager::InitSendFailCompleteMsg();
    EXPECT_EQ(FromFile(), (std::pair<std::string, int>{"", 0}));
}

TEST_F(UnsentResultsTest, TheLobbyStartSendsWhatIsStored)
{
    struct Case
    {
        const char* name;
        int tutorial;
        std::string text;
        eFAILMATCH kind;
        std::vector<Bytes> sent;
        std::string textAfter;
        bool logged = false;
    };
    // This 7-byte frame goes out in place of the arena result, which stays stored until the
    // server's answer decides how it is sent.
    const Bytes dummyLoad = {0xFA, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00};
    // The last three texts fail in different ways: a G among the digits, an id of 9999 (0F27 with
    // the low byte first) that is no report, and 16 bytes of a 24-byte frame.
    const Case cases[] = {
        {"a match result", 10000, kMatchText, eFAILMATCH::MATCH, {FromHex(kMatchText)}, kMatchText},
        {"the tutorial not complete", 9999, kMatchText, eFAILMATCH::MATCH, {}, kMatchText},
        {"nothing stored", 10000, "", eFAILMATCH::NOTHING, {}, ""},
        {"an arena result asks the server first",
         10000,
         "F6001300000009030000B00400005A00000001",
         eFAILMATCH::PVPARENA,
         {dummyLoad},
         "F6001300000009030000B00400005A00000001"},
        {"a 49th digit is ignored",
         10000,
         std::string(kMatchText) + "7",
         eFAILMATCH::MATCH,
         {FromHex(kMatchText)},
         std::string(kMatchText) + "7"},
        {"not hexadecimal", 10000, "0D0G18000000752700000300E80300000000000001000000", eFAILMATCH::MATCH, {}, "", true},
        {"no result report of that id",
         10000,
         "0F2718000000752700000300E80300000000000001000000",
         eFAILMATCH::MATCH,
         {},
         "",
         true},
        {"a report cut short", 10000, "0D0018000000752700000300E8030000", eFAILMATCH::MATCH, {}, "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sent().clear();
        // Earlier cases may have logged the same sentence, so the lines are emptied before each
        // one.
        log->Lines().clear();
        Store(c.text, c.kind);
        PlayerState::Instance().assets.AssetInfo().Tutorial = static_cast<uint16_t>(c.tutorial);
        MatchManager::SendCompleteFailMsg();
        EXPECT_EQ(Sent(), c.sent);
        // A resend leaves the store as it is; a text that can't be a report is cleared.
        EXPECT_EQ(MatchManager::StoredFailMatchText(), c.textAfter);
        // The file is checked besides the value in memory, since a clearing that is not written
        // through would bring the bad text back at the next start.
        EXPECT_EQ(FromFile().first, c.textAfter);
        EXPECT_EQ(log->Contains("it is cleared and not sent"), c.logged);
    }
}

TEST_F(UnsentResultsTest, TheArenaAnswerSendsTheStoredResultAsWonOrNotWon)
{
    MatchManager::SaveFailMatchComplete(eFAILMATCH::PVPARENA, ExampleArena());
    const Bytes stored = FromHex(MatchManager::StoredFailMatchText());
    // The first call sends the stored frame unchanged. The second sends it with the result
    // altered, and both read the same store.
    MatchManager::SendCompleteFailMsgGalaxyArena();
    MatchManager::SendCompleteFailMsgGalaxyArenaLose();
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[0], stored);
    Bytes lost = stored;
    // Index 18 is the last of the 19 bytes, the result: 01 as stored becomes 02 for a match not
    // won.
    lost[18] = 0x02;
    EXPECT_EQ(Sent()[1], lost);
    // Neither clears the store: only the completion reply does.
    EXPECT_EQ(FromHex(MatchManager::StoredFailMatchText()), stored);

    // A stored report of another kind is not sent as a lost arena result.
    Sent().clear();
    // Saving the match report replaces the arena one, so the kind now stored is MATCH.
    MatchManager::SaveFailMatchComplete(eFAILMATCH::MATCH, ExampleMatch());
    MatchManager::SendCompleteFailMsgGalaxyArenaLose();
    EXPECT_TRUE(Sent().empty());
    MatchManager::InitSendFailCompleteMsg();
    // With the store emptied the won path has nothing to send either.
    MatchManager::SendCompleteFailMsgGalaxyArena();
    EXPECT_TRUE(Sent().empty());
}
} // namespace
} // namespace unsentresults
