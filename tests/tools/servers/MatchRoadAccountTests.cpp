// The account the loopback game server keeps along the road to a match: how a result moves the
// story records on, and the file that carries them to the next run.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/Support/TestFolders.h"
#include "tools/servers/AccountFile.h"
#include "tools/servers/MatchRoadReplies.h"

namespace
{
using Records = std::vector<std::pair<int32_t, uint8_t>>;

// Turns (id, status) pairs into match records in the given order. Fields other than these two keep
// the values of an empty initialiser, so the mission test below starts from records without
// mission progress.
std::vector<game::BasicMatch> Matches(const Records& records)
{
    std::vector<game::BasicMatch> matches;
    for (const auto& [id, status] : records)
    {
        game::BasicMatch match{};
        match.MatchId = id;
        match.MatchStatus = status;
        matches.push_back(match);
    }
    return matches;
}

// The way back from Matches, for comparing. Order and repeats are kept, so an expected list also
// fails on a record that was added, dropped, doubled or moved, not just on a wrong status.
Records Pairs(const std::vector<game::BasicMatch>& matches)
{
    Records records;
    for (const game::BasicMatch& match : matches)
        records.emplace_back(match.MatchId, match.MatchStatus);
    return records;
}

TEST(MatchRoadAccount, AWinMarksTheMatchWonAndOpensTheStorysNextOnce)
{
    // The rows do not build on each other: each brings its own records. Winning 1101 from {1101,
    // 0} sets its status to 1 and puts {1102, 0} at the end. Where the next match is held already,
    // as {1102, 1} is in one row, it must keep its 1 and not be opened afresh with 0.
    const struct
    {
        const char* name;
        Records before;
        int32_t match;
        bool won;
        Records after;
    } cases[] = {
        {"the first win", {{1101, 0}}, 1101, true, {{1101, 1}, {1102, 0}}},
        // A report sent again after its answer was lost changes nothing more.
        {"the same win again", {{1101, 1}, {1102, 0}}, 1101, true, {{1101, 1}, {1102, 0}}},
        {"the next win", {{1101, 1}, {1102, 0}}, 1102, true, {{1101, 1}, {1102, 1}, {1103, 0}}},
        {"a loss", {{1101, 0}}, 1101, false, {{1101, 0}}},
        {"a loss of a won match", {{1101, 1}, {1102, 0}}, 1101, false, {{1101, 1}, {1102, 0}}},
        {"a match the account does not hold", {{1101, 0}}, 1103, true, {{1101, 0}}},
        // A chapter's matches open in its list's order, its last opening the next chapter's first.
        {"a chapter's second match won: its third",
         {{1102, 1}, {1103, 0}},
         1103,
         true,
         {{1102, 1}, {1103, 1}, {1107, 0}}},
        {"a chapter's third match won: the next chapter's first", {{1107, 0}}, 1107, true, {{1107, 1}, {1104, 0}}},
        {"the story's last match", {{1110, 0}}, 1110, true, {{1110, 1}}},
        {"a won match whose next is held", {{1101, 0}, {1102, 1}}, 1101, true, {{1101, 1}, {1102, 1}}},
        // The tutorial's first match, outside the story's order, opens the tutorial's second, won
        // or not; a report sent again leaves the records as they stand.
        {"the tutorial's first match won", {{1101, 0}, {10101, 0}}, 10101, true, {{1101, 0}, {10101, 1}, {10102, 0}}},
        {"the tutorial's first match lost", {{10101, 0}}, 10101, false, {{10101, 0}, {10102, 0}}},
        {"the tutorial's first match won again", {{10101, 1}, {10102, 0}}, 10101, true, {{10101, 1}, {10102, 0}}},
        {"the tutorial's first match not held", {{1101, 0}}, 10101, true, {{1101, 0}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pairs(servers::AfterResult(Matches(c.before), c.match, c.won)), c.after) << c.name;
}

// A result's missions: the record's three states and the goals counted, after each result in turn.
TEST(MatchRoadAccount, AResultCompletesTheMissionsItMeetsAndCountsTheGoalsMission)
{
    // Writes a record's mission state as one line, such as "10101: 1 0 1 goals 9": the mission id,
    // the three states, then the counter in Value[1]. A record that has had no result yet reads
    // with mission id 0, not with its match id.
    const auto missions = [](const game::BasicMatch& m) {
        std::string text = std::to_string(m.sMission.MissionId) + ":";
        for (int i = 0; i < 3; ++i)
            text += " " + std::to_string(m.sMission.MissionStatus[i]);
        return text + " goals " + std::to_string(m.sMission.Value[1]);
    };
    // The order of these rows matters, as the records of one result go into the next. For 10101
    // the counter goes 0, 4 (lost 4:5), 9 (won 5:0), then 10 and not 12 (won 3:2), where it stops
    // and the second mission completes. For 1101 the lost 2:3 adds the third mission while the two
    // from the earlier win stay complete. The goals counter of 1101 stays 0 throughout.
    const struct
    {
        const char* name;
        int32_t match;
        int32_t goals;
        int32_t against;
        std::string story;   // the story match 1101's missions after
        std::string fixture; // the fixture's match 10101's
    } results[] = {
        {"a lost story match", 1101, 0, 1, "1101: 0 0 0 goals 0", "0: 0 0 0 goals 0"},
        {"a story win to nil, one goal short of the match's goals", 1101, 1, 0, "1101: 1 1 0 goals 0",
         "0: 0 0 0 goals 0"},
        {"a story match lost with its goals", 1101, 2, 3, "1101: 1 1 1 goals 0", "0: 0 0 0 goals 0"},
        {"the fixture's match lost: its goals still count", 10101, 4, 5, "1101: 1 1 1 goals 0", "10101: 0 0 0 goals 4"},
        {"the fixture's match won to nil", 10101, 5, 0, "1101: 1 1 1 goals 0", "10101: 1 0 1 goals 9"},
        {"the goals reached", 10101, 3, 2, "1101: 1 1 1 goals 0", "10101: 1 1 1 goals 10"},
        {"a match not held", 1105, 9, 0, "1101: 1 1 1 goals 0", "10101: 1 1 1 goals 10"},
    };
    // Both records are checked after every result, so a result that leaks into the other match's
    // missions is caught. The checks read them by position: 1101 must stay first and 10101 second.
    std::vector<game::BasicMatch> records = Matches({{1101, 0}, {10101, 0}});
    for (const auto& r : results)
    {
        // The result has to be assigned back, or the next row would start again from the untouched
        // records.
        records = servers::AfterMissions(records, r.match, r.goals, r.against);
        EXPECT_EQ(missions(records[0]), r.story) << r.name;
        EXPECT_EQ(missions(records[1]), r.fixture) << r.name;
        // Several rows are wins, yet both statuses must still be 0 here: AfterMissions leaves the
        // match status alone, and a caller that wants both changes has to call AfterResult as
        // well.
        EXPECT_EQ(Pairs(records), (Records{{1101, 0}, {10101, 0}})) << "the match states are AfterResult's: " << r.name;
    }
    // A mission whose reward was taken stays taken.
    records[0].sMission.MissionStatus[0] = 2;
    // A 3:0 win meets missions that are already complete. Setting them to 1 without looking at the
    // old state would turn the 2 back into 1.
    EXPECT_EQ(missions(servers::AfterMissions(records, 1101, 3, 0)[0]), "1101: 2 1 1 goals 0");
}

TEST(MatchRoadAccount, TheEventMatchsResultOpensTheTutorialsFirstMatchWhateverItsScore)
{
    // The event match gets no record of its own: the expected lists gain 10101 and nothing else.
    // That differs from other matches the account does not hold, whose results change nothing. In
    // the last row a loss leaves {10101, 1} as it is and does not open 10102 either.
    const struct
    {
        const char* name;
        Records before;
        bool won;
        Records after;
    } cases[] = {
        {"won", {{1101, 0}}, true, {{1101, 0}, {10101, 0}}},
        {"lost", {{1101, 0}}, false, {{1101, 0}, {10101, 0}}},
        {"a new account without records", {}, true, {{10101, 0}}},
        // A report sent again, or the event match played again, leaves the record as it stands.
        {"the record already open", {{1101, 0}, {10101, 0}}, true, {{1101, 0}, {10101, 0}}},
        {"the record already won", {{10101, 1}}, false, {{10101, 1}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pairs(servers::AfterResult(Matches(c.before), servers::kTutorialEventMatch, c.won)), c.after)
            << c.name;
}

TEST(MatchRoadAccount, TheFileCarriesTheAccountToTheNextRun)
{
    // All the steps below share this one path, and each write replaces the account of the step
    // before. The first read has to come ahead of the first write, since it needs the path to name
    // no file yet.
    const std::string path = testfolders::TestPath("account.json");
    std::string error;
    EXPECT_FALSE(servers::ReadAccountFile(path, error).has_value());
    // An empty result has two meanings, told apart by the error text: empty when there is no file,
    // filled when the file is refused. A caller that looks only at the result would take a damaged
    // file for a new account.
    EXPECT_EQ(error, "") << "no file is a new account, not a fault";

    // The members are given by position, with the starting card last. The cards are left out and
    // so hold no value, which the check further down relies on.
    const servers::AccountState state{"Kesto", 43, Matches({{1101, 1}, {1102, 0}}), 2};
    ASSERT_TRUE(servers::WriteAccountFile(path, state));
    const std::optional<servers::AccountState> read = servers::ReadAccountFile(path, error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(read->nickname, "Kesto");
    EXPECT_EQ(read->tutorial, 43);
    EXPECT_EQ(Pairs(read->matches), Pairs(state.matches));
    // The starting card, which a tutorial resumed in the next run needs for its rows and stories.
    EXPECT_EQ(read->defaultCard, 2);

    EXPECT_FALSE(read->cards.has_value()) << "a state without cards is written without them";

    // The held cards, every field of the record, each at the edge of its range.
    game::BasicCard card{};
    // The largest 64-bit value shows whether the number stays an integer in the file: passed
    // through a double, 9223372036854775807 would come back as 9223372036854775808.
    card.iHandle = INT64_MAX;
    card.iId = INT32_MIN;
    card.iLv = UINT16_MAX;
    card.iExp = -1;
    card.iMaxExp = INT32_MAX;
    card.iSkillLv = 7;
    card.iSpecialEnchantLv = UINT8_MAX;
    card.iOverdriveLv = 3;
    card.iPOWplusCnt = 1;
    card.iTECplusCnt = 2;
    card.iPHYplusCnt = 3;
    card.iSPDplusCnt = 4;
    card.iClover = 5;
    card.iFavorite = 1;
    // Setting only the first and last of the four levels, with different values, shows up a list
    // that is shifted, reversed or cut short. The item handles below do the same with the first
    // and last of five.
    card.iPassiveLv[0] = 1;
    card.iPassiveLv[3] = 9;
    card.iItemHandle[0] = INT64_MIN;
    // Eight different bytes, so a swapped or lost byte changes the value. It is also above 2^53,
    // beyond which a double cannot hold every whole number.
    card.iItemHandle[4] = 0x0102030405060708;
    game::BasicCard second{};
    // The handle must differ from the first card's and be at least 1, because the reader refuses a
    // file with a repeated handle or a handle of 0.
    second.iHandle = 900001;
    second.iId = 10101;
    second.iLv = 1;
    servers::AccountState withCards = state;
    withCards.cards = std::vector<game::BasicCard>{card, second};
    ASSERT_TRUE(servers::WriteAccountFile(path, withCards));
    const std::optional<servers::AccountState> cards = servers::ReadAccountFile(path, error);
    ASSERT_TRUE(cards.has_value()) << error;
    EXPECT_EQ(cards->cards, withCards.cards);
    // Empties the list but leaves the optional holding it. Resetting the optional would instead
    // repeat the case of a state without cards, checked above.
    withCards.cards->clear();
    ASSERT_TRUE(servers::WriteAccountFile(path, withCards));
    const std::optional<servers::AccountState> none = servers::ReadAccountFile(path, error);
    // Two optionals are checked: the outer one says the file was read, the inner one that it
    // carried a card list, even an empty one.
    ASSERT_TRUE(none.has_value() && none->cards.has_value()) << error;
    EXPECT_TRUE(none->cards->empty()) << "an account that holds no card is not one of the starting cards";

    // A nickname the player sent that is no UTF-8 is written all the same (its bad byte replaced).
    ASSERT_TRUE(servers::WriteAccountFile(path, {"Kes\xff", 0, {}}));
    const std::optional<servers::AccountState> replaced = servers::ReadAccountFile(path, error);
    ASSERT_TRUE(replaced.has_value()) << error;
    // The three bytes are U+FFFD in UTF-8, so the four bytes written come back as six. The
    // nickname read is therefore not always byte for byte the one written.
    EXPECT_EQ(replaced->nickname, "Kes\xef\xbf\xbd");
}

// An account file text holding one whole card (each field named) with its text `from` replaced by
// `to`; with `twice` the card is listed two times.
std::string CardsText(const std::string& from, const std::string& to, bool twice = false)
{
    std::string card = "{\"iHandle\": 1, \"iId\": 20001, \"iLv\": 5, \"iExp\": 0, \"iMaxExp\": 0, \"iSkillLv\": 1, "
                       "\"iSpecialEnchantLv\": 0, \"iOverdriveLv\": 0, \"iPOWplusCnt\": 0, \"iTECplusCnt\": 0, "
                       "\"iPHYplusCnt\": 0, \"iSPDplusCnt\": 0, \"iClover\": 0, \"iFavorite\": 0, "
                       "\"iPassiveLv\": [1, 0, 0, 0], \"iItemHandle\": [0, 0, 0, 0, 0]}";
    // Only the first occurrence is replaced, and a `from` that does not match to the last space
    // leaves the card valid, so the refusal expected of that row would fail. An empty `from` would
    // be found at position 0, hence the separate test for it.
    if (const size_t at = card.find(from); !from.empty() && at != std::string::npos)
        card.replace(at, from.size(), to);
    // The brackets around the choice are needed because + binds tighter than ?:. Listed twice, the
    // card repeats handle 1, which gives "card 1 is listed twice".
    return "{\"nickname\": \"\", \"tutorial\": 3, \"matches\": [], \"cards\": [" + card + (twice ? ", " + card : "") +
           "]}";
}

// A file written before the account kept its cards, as it stands: it loads, without cards.
TEST(MatchRoadAccount, AFileOfAnEarlierRunWithoutCardsLoads)
{
    const std::string path = testfolders::TestPath("account.json");
    // The text is spelled out instead of written with WriteAccountFile, so it keeps this form when
    // the writer changes. The unnamed stream closes at the end of the statement, which puts the
    // text in the file before it is read.
    std::ofstream(path) << "{\n  \"default_card\": 1,\n  \"matches\": [\n    {\n      \"id\": 1101,\n      "
                           "\"status\": 1\n    }\n  ],\n  \"nickname\": \"Kesto\",\n  \"tutorial\": 98\n}\n";
    std::string error;
    const std::optional<servers::AccountState> read = servers::ReadAccountFile(path, error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(read->tutorial, 98);
    EXPECT_EQ(Pairs(read->matches), (Records{{1101, 1}}));
    EXPECT_FALSE(read->cards.has_value());
}

TEST(MatchRoadAccount, AFileThatIsNoAccountIsRefusedWithWhatIsWrong)
{
    // Many rows sit just past a limit: 65536 for a 16-bit field, 256 for an 8-bit one,
    // 9223372036854775808 for a signed 64-bit handle, and a nickname of 41 characters. The rest
    // have a missing key, a wrong type or a repeated id.
    const struct
    {
        // Owns its text, because CardsText returns a temporary string that a plain pointer would
        // outlive.
        std::string text;
        const char* error;
    } cases[] = {
        {"", "not JSON"},
        {"{\"nickname\": \"Kesto\", \"tutorial\": 10000, \"matches\": [", "not JSON"},
        {"[]", "not a JSON object"},
        {"{\"tutorial\": 0, \"matches\": []}", "\"nickname\""},
        {"{\"nickname\": 7, \"tutorial\": 0, \"matches\": []}", "\"nickname\""},
        {"{\"nickname\": \"12345678901234567890123456789012345678901\", \"tutorial\": 0, \"matches\": []}",
         "\"nickname\""},
        {"{\"nickname\": \"\", \"tutorial\": -1, \"matches\": []}", "\"tutorial\""},
        {"{\"nickname\": \"\", \"tutorial\": 65536, \"matches\": []}", "\"tutorial\""},
        {"{\"nickname\": \"\", \"tutorial\": 1.5, \"matches\": []}", "\"tutorial\""},
        {"{\"nickname\": \"\", \"tutorial\": 0}", "\"matches\""},
        {"{\"nickname\": \"\", \"tutorial\": 0, \"matches\": [{\"id\": 1101}]}", "a match record"},
        {"{\"nickname\": \"\", \"tutorial\": 0, \"matches\": [{\"id\": 0, \"status\": 0}]}", "a match record"},
        {"{\"nickname\": \"\", \"tutorial\": 0, \"matches\": [{\"id\": 1101, \"status\": 256}]}", "a match record"},
        {"{\"nickname\": \"\", \"tutorial\": 0, \"matches\": [{\"id\": 1101, \"status\": 0}, {\"id\": 1101, "
         "\"status\": 1}]}",
         "match 1101 is listed twice"},
        {"{\"nickname\": \"\", \"tutorial\": 3, \"matches\": [], \"default_card\": 3}", "\"default_card\""},
        {"{\"nickname\": \"\", \"tutorial\": 3, \"matches\": [], \"default_card\": \"2\"}", "\"default_card\""},
        {"{\"nickname\": \"\", \"tutorial\": 3, \"matches\": [], \"cards\": {}}", "\"cards\" is not a list"},
        {"{\"nickname\": \"\", \"tutorial\": 3, \"matches\": [], \"cards\": [7]}", "a card is not an object"},
        {CardsText("\"iLv\": 5", "\"iLv\": 65536"), "a card's \"iLv\" is not a whole number from 0 to 65535"},
        {CardsText("\"iLv\": 5", "\"iLv\": 2.5"), "a card's \"iLv\" is not a whole number from"},
        {CardsText("\"iId\": 20001", "\"iId\": \"20001\""), "a card's \"iId\" is not a whole number from"},
        {CardsText("[1, 0, 0, 0]", "[1, 0, 0]"), "a card's \"iPassiveLv\" is missing or not a list of 4 whole numbers"},
        {CardsText("[1, 0, 0, 0]", "[1, 0, 0, 256]"), "a card's \"iPassiveLv\" is not a whole number from 0 to 255"},
        {CardsText("[0, 0, 0, 0, 0]", "0"), "a card's \"iItemHandle\" is missing or not a list of 5"},
        {CardsText("[0, 0, 0, 0, 0]", "[0, 0, 0, 0, 9223372036854775808]"),
         "a card's \"iItemHandle\" is not a whole number from"},
        {CardsText("\"iHandle\": 1", "\"iHandle\": 0"), "a card's \"iHandle\" is not 1 or more"},
        {CardsText("\"iClover\": 0, ", ""), "a card's \"iClover\" is missing"},
        {CardsText("", "", true), "card 1 is listed twice"},
    };
    for (const auto& c : cases)
    {
        const std::string path = testfolders::TestPath("account.json");
        // Truncating matters as the rows share one path: "[]" is shorter than the text before it,
        // whose tail would otherwise remain. The stream closes at the end of this statement, ahead
        // of the read.
        std::ofstream(path, std::ios::trunc) << c.text;
        // Declared inside the loop, so a message left by the previous row cannot satisfy the
        // search below.
        std::string error;
        EXPECT_FALSE(servers::ReadAccountFile(path, error).has_value()) << c.text;
        // Looks for a part of the message, which leaves its other wording free to change. For the
        // empty file this also proves that it is reported as "not JSON" and not taken for a
        // missing file, whose error stays empty.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
}
} // namespace
