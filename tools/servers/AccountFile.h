#pragma once
// The loopback game server's account kept across runs in a file (scripts/play's out/account.json):
// the nickname, the tutorial step, the story match records and the starting card, so that a later
// run signs the same account in where the earlier one left it (a tutorial resumed past its first
// step needs the starting card: it chooses the tutorial's rows and stories). The file is JSON:
//   {"nickname": "Kesto", "tutorial": 10000, "matches": [{"id": 1101, "status": 1}, ...],
//    "default_card": 2}
// ("default_card" may be missing: none chosen).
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
};

// The state the file holds. No file: nullopt and `error` empty. A file that cannot be read as an
// account (not JSON, a field missing or of the wrong kind, a number out of its range, a match id
// twice): nullopt and `error` says what is wrong.
std::optional<AccountState> ReadAccountFile(const std::string& path, std::string& error);
// Writes the state whole to a neighbour file first and renames it over `path`, so a run ended in
// the middle leaves the earlier state, never half a file. False when it cannot be written.
bool WriteAccountFile(const std::string& path, const AccountState& state);
} // namespace servers
