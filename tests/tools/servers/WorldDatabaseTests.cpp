/*
 * Exercises the game world's SQLite store: what a commit keeps, which files are set aside, how
 * older schema versions are migrated and what a failed change leaves behind. Tests about files
 * build one in a Folder, close it and open it again, so what they read comes from the file and not
 * from a live connection. Open reports through its note, which stays empty for a world that was
 * taken or migrated and tells the reason and the new file name otherwise. Folder is declared
 * before the database, so the connection closes before the folder is deleted.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <tuple>
#include <vector>

#include "tools/servers/WorldDatabase.h"

namespace
{
namespace fs = std::filesystem;
using servers::DatabaseError;
using servers::Statement;
using servers::WorldDatabase;

// A folder of the test's own, removed afterwards.
struct Folder
{
    fs::path path;
    Folder()
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test and process id together keep test processes that run at the same time out of
        // each other's files.
        path = fs::temp_directory_path() / (std::string("kesto-worlddb-") + info->test_suite_name() + "-" +
                                            info->name() + "-" + std::to_string(::getpid()));
        // Process ids come round again, so a folder left by a killed run could hold a stale
        // database under this very name.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    std::string File(const char* name) const { return (path / name).string(); }
};

// The gold of an account, or -1 when it has no row, which keeps a missing account apart from one
// that holds 0.
int64_t Gold(WorldDatabase& db, int64_t account)
{
    Statement read = db.Prepare("SELECT gold FROM accounts WHERE id = ?1");
    read.Bind(1, account);
    return read.Step() ? read.Int(0) : -1;
}

// An older world made at `path` by `make` (on a world of this version), then opened again: migrated,
// not moved aside, and at this version.
std::unique_ptr<WorldDatabase> OpenMigrated(const std::string& path, const char* make)
{
    {
        // This inner scope closes the first connection before the second Open. The script has to
        // undo what later versions added and lower user_version itself, since the file starts out
        // at the current version.
        std::string note;
        auto db = WorldDatabase::Open(path, note);
        db->Exec(make);
    }
    std::string note;
    auto db = WorldDatabase::Open(path, note);
    EXPECT_EQ(note, "") << "migrated, not moved aside";
    Statement version = db->Prepare("PRAGMA user_version");
    EXPECT_TRUE(version.Step());
    EXPECT_EQ(version.Int(0), WorldDatabase::kSchemaVersion);
    return db;
}

TEST(WorldDatabase, AChangeCommittedIsThereWhenTheFileOpensAgain)
{
    Folder folder;
    const std::string path = folder.File("account.db");
    std::string note;
    {
        // The database goes out of scope before the file is opened again, so the row below can
        // only come from disk.
        auto db = WorldDatabase::Open(path, note);
        EXPECT_EQ(note, "");
        db->Transact([&] {
            db->Prepare("INSERT INTO accounts (id, nickname, gold) VALUES (1, ?1, 500)").Bind(1, "Kesto").Run();
        });
    }
    auto again = WorldDatabase::Open(path, note);
    EXPECT_EQ(note, "");
    EXPECT_EQ(Gold(*again, 1), 500);
    Statement name = again->Prepare("SELECT nickname FROM accounts WHERE id = 1");
    ASSERT_TRUE(name.Step());
    EXPECT_EQ(name.Text(0), "Kesto");
}

// A file that is no world's database of this version is kept aside, and a new world starts.
TEST(WorldDatabase, AFileThatCannotBeReadIsMovedAsideAndANewWorldStarts)
{
    struct Case
    {
        const char* name;
        // Puts the unreadable file at the given path before Open sees it.
        std::function<void(const std::string& path)> write;
        // A piece of the note Open must give, so a file refused for some other reason fails its
        // case.
        const char* why;
    };
    const Case cases[] = {
        {"text", [](const std::string& path) { std::ofstream(path) << "{\"nickname\": \"Kesto\"}"; }, "not a database"},
        {"header then garbage",
         [](const std::string& path) {
             std::ofstream out(path, std::ios::binary);
             // The 15 characters and the explicit zero make up the 16 bytes an SQLite file begins
             // with. A look at those first bytes alone would accept this file; only what follows
             // them is wrong.
             out.write("SQLite format 3\0", 16);
             out << std::string(4000, 'x');
         },
         "cannot be read"},
        {"another version",
         [](const std::string& path) {
             std::string note;
             auto db = WorldDatabase::Open(path, note);
             // A sound database whose number is all that is wrong: it is set aside like the
             // damaged ones, not migrated.
             db->Exec("PRAGMA user_version=7");
         },
         "schema version is 7"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Made anew for each case. The folder's name is the same each time, so the .unreadable
        // file of one case must be gone before the next looks for its own.
        Folder folder;
        const std::string path = folder.File("account.db");
        c.write(path);
        std::string note;
        auto db = WorldDatabase::Open(path, note);
        ASSERT_NE(db, nullptr);
        EXPECT_NE(note.find(c.why), std::string::npos) << note;
        EXPECT_NE(note.find("account.db.unreadable"), std::string::npos) << note;
        EXPECT_TRUE(fs::exists(path + ".unreadable"));
        EXPECT_EQ(Gold(*db, 1), -1); // a new, empty world
        // The replacement must take writes too, not just open: gold goes from -1 (no row) to 9.
        db->Transact([&] { db->Exec("INSERT INTO accounts (id, gold) VALUES (1, 9)"); });
        EXPECT_EQ(Gold(*db, 1), 9);
    }
}

// A world a run of schema version 1 left: its held cards' characters (inside their records) and its
// colosseum scores move into the columns their indexes read, the love answers' table goes, and
// nothing else changes.
TEST(WorldDatabase, AWorldOfTheVersionBeforeIsBroughtToThisOneWhenItOpens)
{
    Folder folder;
    const std::string path = folder.File("account.db");
    {
        // Written with the plain SQLite calls, because WorldDatabase::Open would create the tables
        // of the current version. These have no character_id and no colosseum_best column, so the
        // migration has to add and fill both.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw,
                               "CREATE TABLE accounts (id INTEGER PRIMARY KEY, nickname TEXT NOT NULL DEFAULT '', "
                               "home_level INTEGER NOT NULL DEFAULT 0, gold INTEGER NOT NULL DEFAULT 0);"
                               "CREATE TABLE cards (account INTEGER NOT NULL, position INTEGER NOT NULL, key INTEGER "
                               "NOT NULL, record BLOB NOT NULL, PRIMARY KEY (account, position)) WITHOUT ROWID;"
                               "CREATE TABLE colosseum_state (account INTEGER PRIMARY KEY, high_score INTEGER);"
                               "CREATE TABLE love_answers (account INTEGER, love_id INTEGER);"
                               "INSERT INTO accounts (id, nickname, home_level, gold) VALUES (1, 'Kesto', 4, 700), "
                               "(2, 'Rival', 9, 50);"
                               "INSERT INTO colosseum_state VALUES (2, 1200);"
                               "INSERT INTO love_answers VALUES (1, 1);"
                               "PRAGMA user_version=1;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Two cards of account 1: handle 5 of character 10101, handle 6 of 20304 (each record 81
        // bytes: the handle, then the character's id, little-endian).
        for (const auto& [position, handle, character] : {std::tuple{0, 5, 10101}, std::tuple{1, 6, 20304}})
        {
            std::vector<uint8_t> record(81, 0);
            // One byte is enough for handles 5 and 6; the vector's zeros supply the rest.
            record[0] = static_cast<uint8_t>(handle);
            // The id takes bytes 8 to 11, lowest first: 10101 is 0x2775, so byte 8 is 0x75, byte 9
            // is 0x27 and the other two are 0.
            for (int i = 0; i < 4; ++i)
                record[8 + i] = static_cast<uint8_t>(character >> (8 * i));
            sqlite3_stmt* insert = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(raw, "INSERT INTO cards VALUES (1, ?1, ?2, ?3)", -1, &insert, nullptr),
                      SQLITE_OK);
            sqlite3_bind_int(insert, 1, position);
            sqlite3_bind_int(insert, 2, handle);
            sqlite3_bind_blob(insert, 3, record.data(), static_cast<int>(record.size()), SQLITE_TRANSIENT);
            EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
            // Statements must be finalized before sqlite3_close, which otherwise answers
            // SQLITE_BUSY and leaves the connection open while the world opens the same file.
            sqlite3_finalize(insert);
        }
        sqlite3_close(raw);
    }
    std::string note;
    auto db = WorldDatabase::Open(path, note);
    EXPECT_EQ(note, "") << "migrated, not moved aside";
    EXPECT_FALSE(fs::exists(path + ".unreadable"));
    // Joins the first column of the rows with " | " and gives an empty string when there are none.
    // Queries that can return several rows need an ORDER BY for a stable text. It reads through
    // db, so it must not be called after db is reset.
    const auto rows = [&](const char* sql) {
        Statement s = db->Prepare(sql);
        std::string text;
        while (s.Step())
            text += (text.empty() ? "" : " | ") + s.Text(0);
        return text;
    };
    EXPECT_EQ(rows("PRAGMA user_version"), std::to_string(WorldDatabase::kSchemaVersion));
    // The key was a column already, while the character's id can only have come out of the
    // record's bytes.
    EXPECT_EQ(rows("SELECT key || ':' || character_id FROM cards ORDER BY position"), "5:10101 | 6:20304");
    // Account 1 had no colosseum row and gets 0; account 2 keeps its 1200. Gold rides along to
    // show that the other columns were left alone.
    EXPECT_EQ(rows("SELECT id || ':' || colosseum_best || ':' || gold FROM accounts ORDER BY id"),
              "1:0:700 | 2:1200:50");
    EXPECT_EQ(rows("SELECT name FROM sqlite_master WHERE name = 'love_answers'"), "");
    EXPECT_EQ(rows("SELECT name FROM sqlite_master WHERE type = 'index' AND name IN ('cards_by_character', "
                   "'accounts_by_colosseum') ORDER BY name"),
              "accounts_by_colosseum | cards_by_character");
    // The next opening finds this version and changes nothing.
    db.reset();
    auto again = WorldDatabase::Open(path, note);
    EXPECT_EQ(note, "");
    // Searches by the migrated column after a second opening; a migration run twice that doubled
    // the cards would give 2.
    Statement count = again->Prepare("SELECT count(*) FROM cards WHERE character_id = 10101");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.Int(0), 1);
}

// Draws are recognised by the card's handle: of account 1's keys 40, 900001 and 900002 the last
// two count, which makes 2. Account 2 holds only key 41, so nothing is counted for it.
TEST(WorldDatabase, AWorldOfVersionTwoGetsTheGachasTableWithEachAccountsDrawsCounted)
{
    Folder folder;
    // Account 1 drew twice on the tutorial's road (handles from 900001), account 2 never.
    auto db = OpenMigrated(folder.File("account.db"),
                           "INSERT INTO accounts (id) VALUES (1), (2);"
                           "INSERT INTO cards (account, position, key, record) VALUES (1, 0, 40, x'00'), "
                           "(1, 1, 900001, x'00'), (1, 2, 900002, x'00'), (2, 0, 41, x'00');"
                           "DROP TABLE gacha_state; PRAGMA user_version=2;");
    Statement rows = db->Prepare("SELECT account, tickets, drawn FROM gacha_state ORDER BY account");
    std::string text;
    while (rows.Step())
        text +=
            std::to_string(rows.Int(0)) + ":" + std::to_string(rows.Int(1)) + ":" + std::to_string(rows.Int(2)) + " ";
    // Read as account 1, 1 ticket, 2 drawn; the space at the end comes from the loop.
    EXPECT_EQ(text, "1:1:2 ") << "account 2 has no row yet: a new account's gacha";
}

// Dropping the trigger and its table takes the file back to version 3, and the migration must make
// both again. The 300 gold held beforehand is not counted as earned.
TEST(WorldDatabase, AWorldOfVersionThreeGetsThePlayRecordsThatCountTheGoldEarnedFromThen)
{
    Folder folder;
    auto db = OpenMigrated(folder.File("account.db"),
                           "INSERT INTO accounts (id, gold) VALUES (1, 300);"
                           "DROP TRIGGER gold_earned; DROP TABLE play_records; PRAGMA user_version=3;");
    // Gold paid counts; gold spent takes nothing from it.
    db->Exec("UPDATE accounts SET gold = gold + 200 WHERE id = 1; UPDATE accounts SET gold = gold - 400 WHERE id = 1;"
             "UPDATE accounts SET gold = gold + 50 WHERE id = 1");
    // The join yields a row only if account 1 has a play record, so the Step below checks that as
    // well.
    Statement earned = db->Prepare("SELECT a.gold, p.gold_earned FROM accounts a JOIN play_records p ON p.account = "
                                   "a.id WHERE a.id = 1");
    ASSERT_TRUE(earned.Step());
    // Gold runs 300, 500, 100, 150, while earned adds only the rises: 200 + 50 = 250.
    EXPECT_EQ(std::to_string(earned.Int(0)) + " " + std::to_string(earned.Int(1)), "150 250");
}

TEST(WorldDatabase, AFailureInsideAChangeLeavesNothingOfIt)
{
    std::string note;
    auto db = WorldDatabase::Open(WorldDatabase::kInMemory, note);
    db->Exec("INSERT INTO accounts (id, gold) VALUES (1, 100)");
    // A purchase: gold spent, then the item's write fails on a full disk.
    db->Exec("CREATE TABLE items (account INTEGER, id INTEGER)");
    // The exception has to leave Transact as well as undo the change, so that the caller learns
    // the purchase did not happen.
    EXPECT_THROW(db->Transact([&] {
        db->Prepare("UPDATE accounts SET gold = gold - 30 WHERE id = 1").Run();
        // Armed after the gold was taken, so the failure hits the insert and there is already a
        // change to roll back.
        db->FailNextWrite();
        db->Prepare("INSERT INTO items (account, id) VALUES (1, 5)").Run();
    }),
                 DatabaseError);
    EXPECT_EQ(Gold(*db, 1), 100);
    // The items table was created outside the change and so outlives the rollback; only the row is
    // missing.
    Statement count = db->Prepare("SELECT count(*) FROM items");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.Int(0), 0);
    // The next change goes through as usual.
    db->Transact([&] { db->Prepare("UPDATE accounts SET gold = gold - 30 WHERE id = 1").Run(); });
    // 100 - 30 = 70 shows that the failure struck once and that no half-open transaction blocks
    // the next one.
    EXPECT_EQ(Gold(*db, 1), 70);
}

// The digest is the key under which a reply is stored, so it must repeat for the same number and
// body and differ when either does.
TEST(WorldDatabase, ARequestSentAgainFindsItsFirstAnswer)
{
    std::string note;
    auto db = WorldDatabase::Open(WorldDatabase::kInMemory, note);
    const uint8_t body[] = {1, 2, 3};
    const uint8_t other[] = {1, 2, 4};
    const std::string key = servers::RequestDigest(42, body, sizeof body);
    EXPECT_EQ(key, servers::RequestDigest(42, body, sizeof body));
    EXPECT_NE(key, servers::RequestDigest(43, body, sizeof body));
    EXPECT_NE(key, servers::RequestDigest(42, other, sizeof other));
    // An unknown key gives no value at all, which is not the same as a stored reply of no bytes.
    EXPECT_FALSE(db->AppliedReply(key).has_value());
    db->Transact([&] { db->RememberReply(key, {9, 8, 7}); });
    // An optional equals a vector only when it holds one, so this checks presence and content
    // together.
    EXPECT_EQ(db->AppliedReply(key), (std::vector<uint8_t>{9, 8, 7}));
}

TEST(WorldDatabase, TextFromARequestIsBoundNeverRunAsSql)
{
    std::string note;
    auto db = WorldDatabase::Open(WorldDatabase::kInMemory, note);
    db->Exec("INSERT INTO accounts (id, nickname) VALUES (1, 'a')");
    // The quote would end the text if this were pasted into a statement, and the DROP would then
    // run as SQL.
    const std::string name = "x'); DROP TABLE accounts; --";
    db->Prepare("UPDATE accounts SET nickname = ?1 WHERE id = 1").Bind(1, name).Run();
    Statement read = db->Prepare("SELECT nickname FROM accounts WHERE id = 1");
    // A row here also shows that the accounts table still exists.
    ASSERT_TRUE(read.Step());
    EXPECT_EQ(read.Text(0), name);
}
} // namespace
