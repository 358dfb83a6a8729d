/*
 * Opens the account database for a run, first deleting it when a new player is asked for, and
 * works out whether the world in it is new. Only a new world, not forced by a new player, takes in
 * an account.json from the same directory, which is then renamed.
 */
#include "tools/servers/AccountWorld.h"

#include <filesystem>

#include "tools/servers/AccountRows.h"
#include "tools/servers/WorldDatabase.h"

namespace servers
{
AccountWorld OpenAccountWorld(const std::string& path, bool newPlayer)
{
    AccountWorld world;
    std::error_code failed;
    // SQLite keeps its write-ahead log and shared memory beside the database under these suffixes,
    // so a log left behind must go with it. A missing file is no error here.
    if (newPlayer)
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path + suffix, failed);
    std::string note;
    world.db = WorldDatabase::Open(path, note);
    if (!note.empty())
        world.errors.push_back(note);
    world.isNew = IsNewWorld(*world.db);
    world.from = world.isNew ? "a new account database" : "the account database's";
    const std::string oldFile = (std::filesystem::path(path).parent_path() / "account.json").string();
    if (!world.isNew || newPlayer || !std::filesystem::exists(oldFile, failed))
        return world;
    std::string error;
    world.imported = ReadAccountFile(oldFile, error);
    const std::string aside = oldFile + (error.empty() ? ".imported" : ".unreadable");
    std::filesystem::rename(oldFile, aside, failed);
    const std::string kept = failed ? "it could not be moved aside" : "it is kept as " + aside;
    if (!error.empty())
        world.errors.push_back("the account file " + oldFile + " is no account: " + error + "; " + kept +
                               ", and a new account starts");
    else
        world.from = "the account file " + oldFile + " imported (" + kept + ")";
    return world;
}
} // namespace servers
