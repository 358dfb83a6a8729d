#pragma once
// The loopback game server's account kept across runs in a file (scripts/play's out/account.json):
// the nickname, the tutorial step, the story match records, the starting card and the held cards,
// so that a later run signs the same account in where the earlier one left it (a tutorial resumed
// past its first step needs the starting card: it chooses the tutorial's rows and stories; an
// enchanted card keeps its level, a drawn one stays held). The file is JSON:
//   {"nickname": "Kesto", "tutorial": 10000, "matches": [{"id": 1101, "status": 1}, ...],
//    "default_card": 2, "cards": [{"iHandle": 1, "iId": 20001, "iLv": 5, ..., "iPassiveLv": [1, 0, 0, 0],
//    "iItemHandle": [0, 0, 0, 0, 0]}, ...]}
// ("default_card" may be missing: none chosen; "cards" may be missing, as in the files of earlier
// runs that kept no cards: the account holds its starting cards). A card holds every field of the
// card record the login's replies carry, under the record's own field names.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/messages/Records.gen.h"

namespace servers
{
struct AccountState
{
    std::string nickname;
    uint16_t tutorial = 0;
    std::vector<game::BasicMatch> matches;
    uint8_t defaultCard = 0;
    // None: the file keeps no cards (the account's starting cards hold).
    std::optional<std::vector<game::BasicCard>> cards;
};

// The state the file holds. No file: nullopt and `error` empty. A file that cannot be read as an
// account (not JSON, a field missing or of the wrong kind, a number out of its range, a match id
// or a card handle twice): nullopt and `error` says what is wrong.
std::optional<AccountState> ReadAccountFile(const std::string& path, std::string& error);
// Writes the state whole to a neighbour file first and renames it over `path`, so a run ended in
// the middle leaves the earlier state, never half a file. False when it cannot be written.
bool WriteAccountFile(const std::string& path, const AccountState& state);
// The same state of the player's account (row 1) in a world's database file (the program's
// --account-db), its cards always there. No such file, or one that cannot be read: nullopt and
// `error` says why.
std::optional<AccountState> ReadAccountDatabase(const std::string& path, std::string& error);
} // namespace servers
