#pragma once
// The content server program's world database (--account-db PATH), opened for a run:
//   - a file of this world's version opens as it stands (the account resumes where the last run
//     left it);
//   - none, or a file that is no database or of another version (moved aside to PATH.unreadable,
//     with an error line), starts a new world; an old account file (tools/servers/AccountFile.h)
//     named "account.json" beside it is then imported once: the new account starts from it and the
//     file is kept as account.json.imported (a file that is no account: account.json.unreadable,
//     with an error line, and a new account);
//   - a new player (`newPlayer`) forgets the database and imports nothing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/servers/AccountFile.h"

namespace servers
{
class WorldDatabase;

struct AccountWorld
{
    std::shared_ptr<WorldDatabase> db;
    // No account yet: the program sets its player up (from `imported` when there is one).
    bool isNew = true;
    std::optional<AccountState> imported;
    // Where the account comes from, for the program's "game server account" line.
    std::string from;
    // What was wrong with the files met, one line each.
    std::vector<std::string> errors;
};

// Throws DatabaseError when no database can be made at `path` at all.
AccountWorld OpenAccountWorld(const std::string& path, bool newPlayer);
} // namespace servers
