/*
 * Keeps each account's chain progress, affection and love events in four tables and answers the
 * three character requests from them. ServeTheCharacters ties each request to a handler and a
 * refusal; a handler checks the request, reads or changes rows and builds one reply. The functions
 * outside the unnamed namespace read or preset the same rows for other code. A love event takes
 * two steps: LoveEventAfterWin stores the question it sends, and Love pays only for an answer
 * matching that stored row. The tables must exist before any query, so EnsureCharacters runs ahead
 * of each path.
 */
#include "tools/servers/CharacterWorld.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <mutex>
#include <string>

#include "game/messages/CardCollectionMessages.gen.h"
#include "game/messages/MissionsMessages.gen.h"
#include "tools/content/CharacterChainRows.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/WorldAnswers.h"

namespace servers
{
namespace
{
using game::MSG_COMMAND;

// The key of running_chains is the account alone, which is what limits an account to one running
// chain. The key of completed_chains spans all three columns, so a link is kept once however often
// it is inserted.
constexpr const char* kCharacterTables = R"sql(
CREATE TABLE IF NOT EXISTS running_chains (
    account INTEGER PRIMARY KEY,
    card_base_id INTEGER NOT NULL,
    chain_position INTEGER NOT NULL,
    mission_value INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS completed_chains (
    account INTEGER NOT NULL,
    card_base_id INTEGER NOT NULL,
    chain_position INTEGER NOT NULL,
    PRIMARY KEY (account, card_base_id, chain_position)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS card_affection (
    account INTEGER NOT NULL,
    card_tid INTEGER NOT NULL,
    love INTEGER NOT NULL,
    PRIMARY KEY (account, card_tid)
) WITHOUT ROWID;
-- The account's won matches toward its next love event, and the event waiting for its answer
-- (card_tid 0: none).
CREATE TABLE IF NOT EXISTS love_events (
    account INTEGER PRIMARY KEY,
    wins INTEGER NOT NULL DEFAULT 0,
    card_tid INTEGER NOT NULL DEFAULT 0,
    love_id INTEGER NOT NULL DEFAULT 0
);
)sql";

// Can be called again at any time, since each table is created only when it does not exist yet.
void EnsureCharacters(WorldDatabase& db)
{
    db.EnsureTables(kCharacterTables);
}

// An id of 0 or below counts as not held, without asking the database.
bool HoldsCharacter(WorldDatabase& db, int64_t account, int32_t character)
{
    return character > 0 && HoldsCardOf(db, account, character);
}

// The command sent back is not always the one asked: a progress report that reaches the target is
// answered with kChainCompleted.
std::vector<FrameBytes> ChainAnswer(uint8_t code, uint8_t command, uint8_t position, int32_t character, int32_t value)
{
    game::SC_CharacterChain* msg = game::SC_CharacterChain::New();
    msg->error_code = code;
    msg->chain_command = command;
    msg->chain_position = position;
    msg->card_base_id = character;
    msg->mission_value = value;
    return world::One(msg);
}

// Echoes the asked link with progress 0, or all zeros when the body could not be read, so callers
// may pass null.
std::vector<FrameBytes> ChainRefused(const game::CS_CharacterChain* asked)
{
    return asked ? ChainAnswer(kChainRefused, asked->chain_command, asked->chain_position, asked->card_base_id, 0)
                 : ChainAnswer(kChainRefused, 0, 0, 0, 0);
}

bool Completed(WorldDatabase& db, int64_t account, int32_t character, int32_t position)
{
    Statement s = db.Prepare("SELECT 1 FROM completed_chains WHERE account = ?1 AND card_base_id = ?2 AND "
                             "chain_position = ?3");
    s.BindAll(account, character, position);
    return s.Step();
}

// Start and progress share the checks at the top. The running row carries the state between
// requests: a start writes it at 0, each report adds one, and the report that reaches the target
// turns it into a completed row.
std::vector<FrameBytes> Chain(WorldDatabase& db, const GameFrame& request, int64_t account)
{
    const auto* asked = world::Asked<game::CS_CharacterChain>(request);
    // The null test has to come first, as the other tests read the request.
    if (asked == nullptr || asked->card_base_id <= 0 || asked->chain_position < 1 || asked->chain_position > 4)
        return ChainRefused(asked);
    const int32_t character = asked->card_base_id;
    const uint8_t position = asked->chain_position;
    if (asked->chain_command == kChainStart)
    {
        // A completed link cannot be started again. Holding the character is checked only here;
        // progress relies on the running row that a start left behind.
        if (Completed(db, account, character, position) || !HoldsCharacter(db, account, character))
            return ChainRefused(asked);
        // The replace works on the account key, so a start drops whatever chain was running.
        // Starting the running link again sets its progress back to 0.
        db.Prepare("INSERT OR REPLACE INTO running_chains (account, card_base_id, chain_position, mission_value) "
                   "VALUES (?1, ?2, ?3, 0)")
            .BindAll(account, character, position)
            .Run();
        return ChainAnswer(0, kChainStart, position, character, 0);
    }
    if (asked->chain_command != kChainProgress)
        return ChainRefused(asked);
    // All three values must match the row, so a report for any link other than the running one
    // finds nothing and is refused.
    Statement running = db.Prepare("SELECT mission_value FROM running_chains WHERE account = ?1 AND card_base_id = ?2 "
                                   "AND chain_position = ?3");
    running.BindAll(account, character, position);
    if (!running.Step())
        return ChainRefused(asked);
    // With a target of 3, a stored 0 becomes 1 and 1 becomes 2, both answered as progress; a
    // stored 2 becomes 3 and completes the link.
    const int32_t value = static_cast<int32_t>(running.Int(0)) + 1;
    if (value < ChainTarget(character, position))
    {
        // The account is enough to name the row here: it is the table's key, and the query above
        // has already matched character and position.
        db.Prepare("UPDATE running_chains SET mission_value = ?2 WHERE account = ?1").BindAll(account, value).Run();
        return ChainAnswer(0, kChainProgress, position, character, value);
    }
    db.Prepare("DELETE FROM running_chains WHERE account = ?1").BindAll(account).Run();
    db.Prepare("INSERT OR IGNORE INTO completed_chains (account, card_base_id, chain_position) VALUES (?1, ?2, ?3)")
        .BindAll(account, character, position)
        .Run();
    return ChainAnswer(0, kChainCompleted, position, character, value);
}

// The loop stops at the shorter of the two arrays. Refusals pass an empty initialiser, which makes
// every flag false.
std::vector<FrameBytes> MiniAnswer(int32_t character, uint8_t position, uint8_t code,
                                   const std::array<bool, content::chainrows::kPartners>& collected)
{
    game::SC_MiniCollection* msg = game::SC_MiniCollection::New();
    msg->card_base_id = character;
    msg->chain_position = position;
    msg->error_code = code;
    for (size_t i = 0; i < collected.size() && i < std::size(msg->collection_history); ++i)
        msg->collection_history[i] = collected[i] ? 1 : 0;
    return world::One(msg);
}

std::vector<FrameBytes> MiniCollection(WorldDatabase& db, const GameFrame& request, int64_t account)
{
    const auto* asked = world::Asked<game::CS_MiniCollection>(request);
    // The link is null both for an unreadable body and for a character or position without a link,
    // so one test below refuses both.
    const content::chainrows::ChainLink* link =
        asked != nullptr ? content::chainrows::FindChainLink(asked->card_base_id, asked->chain_position) : nullptr;
    if (link == nullptr)
        return MiniAnswer(asked ? asked->card_base_id : 0, asked ? asked->chain_position : 0, kChainRefused, {});
    // A link lists its partners by chain id: a partner is held when the account holds a card of a
    // character of that chain id, as the client counts a card a partner.
    std::array<bool, content::chainrows::kPartners> held{};
    // Several characters can share a chain id and one held card among them is enough. Once a
    // partner is found, the short-circuit spares the remaining queries for it.
    for (size_t i = 0; i < held.size(); ++i)
        for (int32_t character : content::chainrows::CharactersOfChainId(link->partners[i]))
            held[i] = held[i] || HoldsCharacter(db, account, character);
    return MiniAnswer(asked->card_base_id, asked->chain_position, 0, held);
}

std::vector<FrameBytes> LoveAnswer(int32_t points, uint8_t code)
{
    game::SC_LoveResult* msg = game::SC_LoveResult::New();
    msg->earn_point = points;
    msg->error_code = code;
    return world::One(msg);
}

// Checks the answer, clears the waiting event, then adds the points. Clearing comes before paying,
// so a repeated answer finds no event and earns nothing.
std::vector<FrameBytes> Love(WorldDatabase& db, const GameFrame& request, int64_t account)
{
    const auto* asked = world::Asked<game::CS_LoveResult>(request);
    // 0 points stands for a bad answer as well as an unreadable body.
    const int32_t points = asked ? LovePoints(asked->love_answer) : 0;
    // The ids must be positive because an account without a waiting event has 0 in both columns: a
    // request with two zeros would otherwise match that row and be paid.
    if (asked == nullptr || points == 0 || asked->card_tid <= 0 || asked->love_id <= 0)
        return LoveAnswer(0, kLoveRefused);
    // The event waiting is answered once: its answer clears it.
    if (db.Prepare("UPDATE love_events SET card_tid = 0, love_id = 0 WHERE account = ?1 AND card_tid = ?2 AND "
                   "love_id = ?3")
            .BindAll(account, asked->card_tid, asked->love_id)
            .Run() == 0)
        return LoveAnswer(0, kLoveRefused);
    // A character without a row yet starts from 0.
    Statement was = db.Prepare("SELECT love FROM card_affection WHERE account = ?1 AND card_tid = ?2");
    was.BindAll(account, asked->card_tid);
    const int64_t before = was.Step() ? was.Int(0) : 0;
    const int64_t after = std::min<int64_t>(kMaxLove, before + points);
    db.Prepare("INSERT OR REPLACE INTO card_affection (account, card_tid, love) VALUES (?1, ?2, ?3)")
        .BindAll(account, asked->card_tid, after)
        .Run();
    // Reports what was really gained. From 29, an answer worth 3 is capped at 30 and reports 1; at
    // 30 it reports 0, still with code 0.
    return LoveAnswer(static_cast<int32_t>(after - before), 0);
}
} // namespace

// A missing link and a target of 0 or below both fall back to kChainGoal, so the result is always
// at least 1.
int32_t ChainTarget(int32_t character, uint8_t position)
{
    const content::chainrows::ChainLink* link = content::chainrows::FindChainLink(character, position);
    return link != nullptr && link->missionTarget > 0 ? link->missionTarget : kChainGoal;
}

// The accepted values are not consecutive: answer 3 falls to the default and earns nothing.
int32_t LovePoints(uint8_t answer)
{
    switch (answer)
    {
        case 1: return 1;
        case 2: return 2;
        case 4: return 3;
        default: return 0;
    }
}

// Takes the database lock itself, as it runs outside the served requests' handlers. The mutex is
// recursive, so a caller already holding it on the same thread does not block.
std::optional<RunningChain> RunningChainOf(WorldDatabase& db, int64_t account)
{
    std::lock_guard<std::recursive_mutex> lock(db.Lock());
    EnsureCharacters(db);
    Statement s =
        db.Prepare("SELECT card_base_id, chain_position, mission_value FROM running_chains WHERE account = ?1");
    s.BindAll(account);
    if (!s.Step())
        return std::nullopt;
    return RunningChain{static_cast<int32_t>(s.Int(0)), static_cast<uint8_t>(s.Int(1)), static_cast<int32_t>(s.Int(2))};
}

std::vector<game::BasicCompletedCharChain> CompletedChainsOf(WorldDatabase& db, int64_t account)
{
    std::lock_guard<std::recursive_mutex> lock(db.Lock());
    EnsureCharacters(db);
    // The order is needed by the loop below, which compares a row only with the last record and
    // would otherwise split a character over several. The range keeps the shift between 0 and 3.
    Statement s = db.Prepare("SELECT card_base_id, chain_position FROM completed_chains WHERE account = ?1 "
                             "AND chain_position BETWEEN 1 AND 4 ORDER BY card_base_id, chain_position");
    s.BindAll(account);
    // One record a character, its completed positions as a bit set (bit p - 1 for position p): the
    // client replaces a character's positions with each record it reads.
    std::vector<game::BasicCompletedCharChain> chains;
    while (s.Step())
    {
        const auto character = static_cast<int32_t>(s.Int(0));
        // Positions 1 and 3 give bits 1 and 4, so the record ends with 5.
        const auto bit = static_cast<uint8_t>(1u << (s.Int(1) - 1));
        if (chains.empty() || chains.back().card_id != character)
            chains.push_back({character, 0});
        chains.back().position = static_cast<uint8_t>(chains.back().position | bit);
    }
    return chains;
}

// Replaces both kinds of rows rather than adding to them; without `running` the account is left
// with no running chain. Links named twice are stored once, and neither held cards nor positions
// are checked.
void SetChainsOf(WorldDatabase& db, int64_t account, const std::vector<std::pair<int32_t, uint8_t>>& completed,
                 const std::optional<RunningChain>& running)
{
    db.Transact([&] {
        EnsureCharacters(db);
        db.Prepare("DELETE FROM completed_chains WHERE account = ?1").BindAll(account).Run();
        for (const auto& [character, position] : completed)
            db.Prepare("INSERT OR IGNORE INTO completed_chains (account, card_base_id, chain_position) "
                       "VALUES (?1, ?2, ?3)")
                .BindAll(account, character, position)
                .Run();
        db.Prepare("DELETE FROM running_chains WHERE account = ?1").BindAll(account).Run();
        if (running)
            db.Prepare("INSERT INTO running_chains (account, card_base_id, chain_position, mission_value) "
                       "VALUES (?1, ?2, ?3, ?4)")
                .BindAll(account, running->character, running->position, running->value)
                .Run();
    });
}

std::vector<FrameBytes> LoveEventAfterWin(WorldDatabase& db, int64_t account)
{
    return db.Transact([&]() -> std::vector<FrameBytes> {
        EnsureCharacters(db);
        // Makes sure the row exists, since the update after it would change nothing for an
        // account's first win.
        db.Prepare("INSERT OR IGNORE INTO love_events (account) VALUES (?1)").BindAll(account).Run();
        db.Prepare("UPDATE love_events SET wins = wins + 1 WHERE account = ?1").BindAll(account).Run();
        Statement state = db.Prepare("SELECT wins, card_tid FROM love_events WHERE account = ?1");
        state.BindAll(account);
        // The count is not reset by an event, so events fall on wins 5, 10, 15. If the event of
        // win 5 is still unanswered at win 10, none is raised then and the next chance is win 15.
        if (!state.Step() || state.Int(0) % kWinsPerLoveEvent != 0 || state.Int(1) != 0)
            return {};
        // The character of the main line-up's first card (of the first held card without a line-up).
        std::optional<game::BasicCard> card;
        const std::vector<game::Team> teams = TeamsOf(db, account);
        const int32_t main = ReadAccount(db, account).value_or(AccountBasics{}).mainTeamIndex;
        // The test on `card` keeps the first handle that gives a card. Empty slots are passed
        // over, and a handle that gives none lets the next one be tried.
        for (const game::Team& team : teams)
            if (team.iTeamId == main)
                for (int64_t handle : team.iCardHandle)
                    if (!card && handle != 0)
                        card = HeldCardOf(db, account, handle);
        if (!card)
            card = FirstHeldCardOf(db, account);
        if (!card || card->iId <= 0)
            return {};
        // The stored pair must equal the pair sent below, because Love looks the event up by both.
        db.Prepare("UPDATE love_events SET card_tid = ?2, love_id = ?3 WHERE account = ?1")
            .BindAll(account, card->iId, kLoveEventRow)
            .Run();
        game::SC_LoveEvent* event = game::SC_LoveEvent::New();
        event->love_card_tid = card->iId;
        event->love_id = kLoveEventRow;
        return world::One(event);
    });
}

// With `wins` at 4, the next won match makes 5 and brings an event. Replacing the row also drops a
// waiting event, whose answer is then refused.
void SetWinsTowardLoveEvent(WorldDatabase& db, int64_t account, int64_t wins)
{
    db.Transact([&] {
        EnsureCharacters(db);
        db.Prepare("INSERT OR REPLACE INTO love_events (account, wins, card_tid, love_id) VALUES (?1, ?2, 0, 0)")
            .BindAll(account, wins)
            .Run();
    });
}

// The last argument of each call builds the refusal. The chain's echoes the request it refuses,
// while the other two send fixed zeros.
void ServeTheCharacters(LoopbackGameServer& server)
{
    world::Serve(server, MSG_COMMAND::CS_CHARACTER_CHAIN, EnsureCharacters, Chain,
                 [](const GameFrame& request) { return ChainRefused(world::Asked<game::CS_CharacterChain>(request)); });
    world::Serve(server, MSG_COMMAND::CS_MINI_COLLECTION, EnsureCharacters, MiniCollection,
                 [](const GameFrame&) { return MiniAnswer(0, 0, kChainRefused, {}); });
    world::Serve(server, MSG_COMMAND::CS_LOVE_RESULT, EnsureCharacters, Love,
                 [](const GameFrame&) { return LoveAnswer(0, kLoveRefused); });
}
} // namespace servers
