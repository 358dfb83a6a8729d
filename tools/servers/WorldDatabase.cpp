/*
 * Keeps the world in one SQLite connection: a file is opened or made, brought to the current
 * schema, and then used through prepared statements whose failures become DatabaseError. Open runs
 * the migrations, the core tables and the new version number in one transaction, and a file it
 * cannot use is renamed aside for a fresh one. A statement comes from Prepare, gets its parameters
 * bound (counted from 1), is stepped or run, and has its columns read (counted from 0) while a row
 * is current. It points back to its database, so it must not be used after the database is gone.
 * Begin, Commit and Rollback keep m_Depth in step with the transaction SQLite has open, and
 * remembered replies are read and written under m_Mutex.
 */
#include "tools/servers/WorldDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <openssl/evp.h> // SHA-256, for request digests

namespace servers
{
namespace
{
// The world's core: its accounts and the requests that apply once. The areas add their own tables.
constexpr const char* kCoreTables = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    id INTEGER PRIMARY KEY,
    platform_user TEXT UNIQUE,       -- the sign-in's user key; NULL for the world's own players
    nickname TEXT NOT NULL DEFAULT '',
    home_level INTEGER NOT NULL DEFAULT 0,
    exp INTEGER NOT NULL DEFAULT 0,
    tutorial INTEGER NOT NULL DEFAULT 0,
    gold INTEGER NOT NULL DEFAULT 0,
    crystals INTEGER NOT NULL DEFAULT 0,
    friend_points INTEGER NOT NULL DEFAULT 0,
    stamina INTEGER NOT NULL DEFAULT 0,
    max_stamina INTEGER NOT NULL DEFAULT 0,
    stamina_next_at INTEGER NOT NULL DEFAULT 0, -- server-clock ms of the next point, 0: none
    trigger_tutorials INTEGER NOT NULL DEFAULT 15,
    default_card INTEGER NOT NULL DEFAULT 0,
    join_friend_points INTEGER NOT NULL DEFAULT 0,
    join_count INTEGER NOT NULL DEFAULT 0,
    dimension_stones INTEGER NOT NULL DEFAULT 0,
    vorn INTEGER NOT NULL DEFAULT 0,
    max_vorn INTEGER NOT NULL DEFAULT 0,
    globes INTEGER NOT NULL DEFAULT 0,
    globe_next_at INTEGER NOT NULL DEFAULT 0,
    cost INTEGER NOT NULL DEFAULT 0,
    card_capacity INTEGER NOT NULL DEFAULT 0,
    memo TEXT NOT NULL DEFAULT '',
    club_sid INTEGER NOT NULL DEFAULT 0,
    main_team INTEGER NOT NULL DEFAULT 0,
    pvp_support_card INTEGER NOT NULL DEFAULT 0,
    matches_started INTEGER NOT NULL DEFAULT 0, -- tells a new result from one sent again
    roles INTEGER NOT NULL DEFAULT 0, -- the world's own players: what they stand for (WorldPlayers.h)
    colosseum_best INTEGER NOT NULL DEFAULT 0 -- the colosseum season's best score, the ranking's key
);
-- The colosseum's ranking read in its order: best score, then level, then the older account.
CREATE INDEX IF NOT EXISTS accounts_by_colosseum ON accounts (colosseum_best DESC, home_level DESC, id);
-- An account's lists: each record's packed bytes in the account's order, found by its key (a card's
-- or stone's handle, a team's number, a match's id).
CREATE TABLE IF NOT EXISTS cards (
    account INTEGER NOT NULL REFERENCES accounts(id),
    position INTEGER NOT NULL,
    key INTEGER NOT NULL,
    record BLOB NOT NULL,
    character_id INTEGER NOT NULL DEFAULT 0, -- the card's character (its record's id), for the chains
    PRIMARY KEY (account, position)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS cards_by_key ON cards (account, key);
CREATE INDEX IF NOT EXISTS cards_by_character ON cards (account, character_id);
CREATE TABLE IF NOT EXISTS teams (
    account INTEGER NOT NULL REFERENCES accounts(id),
    position INTEGER NOT NULL,
    key INTEGER NOT NULL,
    record BLOB NOT NULL,
    PRIMARY KEY (account, position)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS story_matches (
    account INTEGER NOT NULL REFERENCES accounts(id),
    position INTEGER NOT NULL,
    key INTEGER NOT NULL,
    record BLOB NOT NULL,
    PRIMARY KEY (account, position)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS stones (
    account INTEGER NOT NULL REFERENCES accounts(id),
    position INTEGER NOT NULL,
    key INTEGER NOT NULL,
    record BLOB NOT NULL,
    PRIMARY KEY (account, position)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS stones_by_key ON stones (account, key);
-- The special skins each account owns (the skin world's answers buy them).
CREATE TABLE IF NOT EXISTS owned_skins (
    account_id INTEGER NOT NULL,
    skin_id INTEGER NOT NULL,
    PRIMARY KEY (account_id, skin_id)
);
CREATE TABLE IF NOT EXISTS applied_requests (
    key TEXT PRIMARY KEY,
    reply BLOB NOT NULL
);
-- The packages the shop offers an account (AccountRows.h, PackageOffersOf): the slot of the package
-- list, the package, the server-clock ms its offer ends, the purchases left, and whether the bonus
-- package was never bought.
CREATE TABLE IF NOT EXISTS package_offers (
    account INTEGER NOT NULL REFERENCES accounts(id),
    slot INTEGER NOT NULL,
    package INTEGER NOT NULL,
    ends_at INTEGER NOT NULL,
    buys_left INTEGER NOT NULL,
    first_buy INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (account, slot)
) WITHOUT ROWID;
-- The play record an account's profile shows that no other row keeps: the gold and GP it earned in
-- all (every rise of its gold or GP counted by the triggers below, in the transaction that pays it),
-- and its arena results (the arena's result answer counts them). No row: nothing earned yet.
CREATE TABLE IF NOT EXISTS play_records (
    account INTEGER PRIMARY KEY,
    gold_earned INTEGER NOT NULL DEFAULT 0,
    gp_earned INTEGER NOT NULL DEFAULT 0,
    arena_wins INTEGER NOT NULL DEFAULT 0,
    arena_streak INTEGER NOT NULL DEFAULT 0,      -- the arena wins in a row now
    arena_best_streak INTEGER NOT NULL DEFAULT 0,
    arena_gold INTEGER NOT NULL DEFAULT 0,
    arena_gp INTEGER NOT NULL DEFAULT 0
);
CREATE TRIGGER IF NOT EXISTS gold_earned AFTER UPDATE OF gold ON accounts WHEN NEW.gold > OLD.gold
BEGIN
    INSERT INTO play_records (account, gold_earned) VALUES (NEW.id, NEW.gold - OLD.gold)
        ON CONFLICT (account) DO UPDATE SET gold_earned = gold_earned + excluded.gold_earned;
END;
)sql";
// The gacha's table (schema version 3).
constexpr const char* kGachaTable = R"sql(
-- Each account's gacha (tools/servers/GachaWorld.h): the tickets held (a new account's first ones),
-- the rare draws since the last 5-star card, the server-clock ms the free draws are due, and the
-- cards drawn, the account's place in its draw stream. No row: a new account's.
CREATE TABLE IF NOT EXISTS gacha_state (
    account INTEGER PRIMARY KEY REFERENCES accounts(id),
    tickets INTEGER NOT NULL DEFAULT 1,
    not_level5 INTEGER NOT NULL DEFAULT 0,
    rare_free_at INTEGER NOT NULL DEFAULT 0,
    friend_free_at INTEGER NOT NULL DEFAULT 0,
    drawn INTEGER NOT NULL DEFAULT 0
);
)sql";

// A held card's record starts with its handle (64-bit) and its character's id (32-bit), little-endian.
constexpr size_t kCardCharacterAt = 8;

// Puts the id together byte by byte, so the result does not depend on the machine's byte order: 75
// 27 00 00 (hex) at offset 8 gives 0x2775, which is 10101.
int64_t CharacterOfRecord(const std::vector<uint8_t>& record)
{
    // The id ends at byte 12. A shorter record gives 0, the same value the character_id column has
    // by default.
    if (record.size() < kCardCharacterAt + 4)
        return 0;
    uint32_t id = 0;
    for (size_t i = 0; i < 4; ++i)
        id |= static_cast<uint32_t>(record[kCardCharacterAt + i]) << (8 * i);
    // Going through int32_t keeps the sign: four FF bytes give -1, not 4294967295.
    return static_cast<int32_t>(id);
}

// Lets a migration ask before it reads a table that a given world may not have, since naming an
// absent table fails when the statement is prepared.
bool HasTable(WorldDatabase& db, const char* name)
{
    Statement s = db.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    s.Bind(1, name);
    return s.Step();
}

// A world of schema version 1 brought to this one, inside the opening's transaction: the held cards'
// characters and the colosseum's best scores in columns of their own (each with its index, made by
// the core tables after this), and the love answers' table, which love events replaced, gone.
void MigrateFromVersion1(WorldDatabase& db)
{
    // The columns must be added here: CREATE TABLE IF NOT EXISTS leaves an existing table as it
    // is, and the core tables' indexes on character_id and colosseum_best would fail without them.
    db.Exec("ALTER TABLE cards ADD COLUMN character_id INTEGER NOT NULL DEFAULT 0;"
            "ALTER TABLE accounts ADD COLUMN colosseum_best INTEGER NOT NULL DEFAULT 0;"
            "DROP TABLE IF EXISTS love_answers;");
    struct Row
    {
        int64_t account, position, character;
    };
    // The rows are collected first and the reading statement ends with its block, so no cursor is
    // open on cards while the loop below updates that table.
    std::vector<Row> rows;
    {
        Statement read = db.Prepare("SELECT account, position, record FROM cards");
        while (read.Step())
            rows.push_back({read.Int(0), read.Int(1), CharacterOfRecord(read.Blob(2))});
    }
    // Account and position are the primary key of cards, so each update reaches exactly the row
    // that was read.
    for (const Row& row : rows)
        db.Prepare("UPDATE cards SET character_id = ?3 WHERE account = ?1 AND position = ?2")
            .BindAll(row.account, row.position, row.character)
            .Run();
    // An account with no colosseum_state row makes the subquery NULL. The coalesce turns that into
    // 0, which the NOT NULL column needs.
    if (HasTable(db, "colosseum_state"))
        db.Exec("UPDATE accounts SET colosseum_best = coalesce((SELECT high_score FROM colosseum_state "
                "WHERE colosseum_state.account = accounts.id), 0)");
}

// The first handle of a drawn card: the draws of a world of schema version 2 (every one the tutorial's
// card) are each the account's place in its draw stream.
constexpr int64_t kFirstDrawnHandle = 900001;

// A world of schema version 2 brought to this one: the gacha's state in a table of its own (made by the
// core tables after this), each account that drew before at the place in its stream its draws took.
void MigrateFromVersion2(WorldDatabase& db)
{
    // The insert below needs the table now; running the same script again after the core tables
    // changes nothing, as it creates only what is absent.
    db.Exec(kGachaTable);
    // An account holding cards with keys 900001, 900002 and 900003 gets drawn = 3, and its other
    // columns take their defaults. An account with no such card gets no row, which reads as a new
    // account's.
    db.Prepare("INSERT INTO gacha_state (account, drawn) SELECT account, count(*) FROM cards WHERE key >= ?1 "
               "GROUP BY account")
        .BindAll(kFirstDrawnHandle)
        .Run();
}

// Tells whether SQLite may be given this path: true for a path with no file, an empty file or one
// with SQLite's header, false for other content or a file that is there but cannot be opened.
bool IsDatabaseFile(const std::string& path)
{
    // No file yet: SQLite makes a new one.
    std::error_code missing;
    // If the existence check itself fails, nothing is decided here and the attempt to open the
    // file settles it.
    if (!std::filesystem::exists(path, missing) && !missing)
        return true;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // No file yet: SQLite makes one.
    if (f == nullptr)
        return !std::filesystem::exists(path);
    // SQLite's header is 16 bytes, the last one a zero. The comparison therefore gives the
    // literal's length explicitly, as a plain C string would stop at 15. A file of 1 to 15 bytes
    // is refused.
    char header[16] = {};
    const size_t got = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    // An empty file is a database SQLite has not written yet.
    return got == 0 ||
           (got == sizeof header && std::string(header, sizeof header) == std::string("SQLite format 3\0", 16));
}
} // namespace

// Takes over the prepared statement, which the destructor finalizes; the database is only pointed
// to.
Statement::Statement(WorldDatabase& db, sqlite3_stmt* statement) : m_Db(&db), m_Statement(statement) {}

Statement::Statement(Statement&& other) noexcept : m_Db(other.m_Db), m_Statement(other.m_Statement)
{
    // The moved-from object must let go of the statement, or both destructors would finalize it.
    other.m_Statement = nullptr;
}

Statement::~Statement()
{
    if (m_Statement != nullptr)
        sqlite3_finalize(m_Statement);
}

// Each bind throws through Fail on an error, such as an index the statement does not have, and
// returns the statement so that calls can be chained.
Statement& Statement::Bind(int index, int64_t value)
{
    if (const int rc = sqlite3_bind_int64(m_Statement, index, value); rc != SQLITE_OK)
        m_Db->Fail(rc, "binding a number");
    return *this;
}

Statement& Statement::Bind(int index, double value)
{
    if (const int rc = sqlite3_bind_double(m_Statement, index, value); rc != SQLITE_OK)
        m_Db->Fail(rc, "binding a number");
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so a caller may bind a
    // temporary string and step later. The length is passed because a string_view need not end in
    // a zero.
    if (const int rc =
            sqlite3_bind_text(m_Statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        rc != SQLITE_OK)
        m_Db->Fail(rc, "binding a text");
    return *this;
}

Statement& Statement::BindBlob(int index, const void* data, size_t size)
{
    // An empty blob is still a blob, not NULL: give SQLite a pointer that is not null.
    static const uint8_t kNothing = 0;
    // The bytes are copied during the call here too, so the caller's buffer may change or go
    // before the statement runs.
    if (const int rc = sqlite3_bind_blob(m_Statement, index, size == 0 ? &kNothing : data, static_cast<int>(size),
                                         SQLITE_TRANSIENT);
        rc != SQLITE_OK)
        m_Db->Fail(rc, "binding bytes");
    return *this;
}

Statement& Statement::BindNull(int index)
{
    if (const int rc = sqlite3_bind_null(m_Statement, index); rc != SQLITE_OK)
        m_Db->Fail(rc, "binding NULL");
    return *this;
}

// Moves to the next row: true when there is one to read, false when the statement has finished,
// and a DatabaseError for any other outcome, a busy database included.
bool Statement::Step()
{
    // The forced failure waits for a statement that would write; reads pass and leave the flag
    // set. Scripts run through Exec do not come through here.
    if (m_Db->m_FailNextWrite && !sqlite3_stmt_readonly(m_Statement))
    {
        // Cleared before the throw, so one request for a failure makes one write fail and the next
        // goes through.
        m_Db->m_FailNextWrite = false;
        m_Db->Fail(SQLITE_FULL, "writing (a full disk, as the test asked)");
    }
    const int rc = sqlite3_step(m_Statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_Db->Fail(rc, std::string("running ") + sqlite3_sql(m_Statement));
}

// Steps to the end, dropping any rows, and returns how many rows the statement itself inserted,
// updated or deleted. Rows a trigger touched are not counted, so a caller may compare the result
// with 1 to learn whether its WHERE matched. After a statement that is none of those three kinds,
// SQLite still reports the count of the one before.
int Statement::Run()
{
    while (Step())
    {
    }
    return sqlite3_changes(m_Db->m_Db);
}

// A NULL reads as 0 here; IsNull tells the two apart.
int64_t Statement::Int(int column) const
{
    return sqlite3_column_int64(m_Statement, column);
}

double Statement::Real(int column) const
{
    return sqlite3_column_double(m_Statement, column);
}

std::string Statement::Text(int column) const
{
    // The text is fetched before its size is asked for, because fetching may convert the value and
    // the size must be that of the converted text. NULL becomes an empty string, and zeros inside
    // the text are kept.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_Statement, column));
    return text == nullptr ? std::string()
                           : std::string(text, static_cast<size_t>(sqlite3_column_bytes(m_Statement, column)));
}

// SQLite gives a null pointer for a blob of no bytes as well as for NULL, so both come back as an
// empty vector. The bytes are copied, so the result outlasts the next Step.
std::vector<uint8_t> Statement::Blob(int column) const
{
    const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(m_Statement, column));
    const int size = sqlite3_column_bytes(m_Statement, column);
    return data == nullptr ? std::vector<uint8_t>() : std::vector<uint8_t>(data, data + size);
}

// Ask this before reading the column as another type: once SQLite has converted a value, the type
// it reports is undefined.
bool Statement::IsNull(int column) const
{
    return sqlite3_column_type(m_Statement, column) == SQLITE_NULL;
}

WorldDatabase::WorldDatabase(sqlite3* db, std::string path) : m_Db(db), m_Path(std::move(path))
{
    if (m_Db == nullptr)
        return; // the open failed for want of memory: Open reports it
    // The hook keeps the address of this object, so the object must stay where it is for as long
    // as the connection is open. A non-zero return from the hook would turn the commit into a
    // rollback.
    sqlite3_commit_hook(
        m_Db,
        [](void* self) {
            ++static_cast<WorldDatabase*>(self)->m_Commits;
            return 0; // the commit goes on
        },
        this);
}

WorldDatabase::~WorldDatabase()
{
    // This form of close accepts a null handle, and if statements are still unfinalized it puts
    // off freeing the connection until the last of them is.
    sqlite3_close_v2(m_Db);
}

// Tries the path once as it stands and, if that fails, once more after moving the file aside. The
// note stays empty when the first try works and tells what happened when it does not.
std::unique_ptr<WorldDatabase> WorldDatabase::Open(const std::string& path, std::string& note)
{
    note.clear();
    const bool inMemory = path == kInMemory;
    // Fails in two ways: null with the reason in `why` for a file that is not a database or has an
    // unusable version, and a DatabaseError for a failure inside SQLite.
    auto openFile = [&](std::string& why) -> std::unique_ptr<WorldDatabase> {
        // Checked before SQLite sees the path, since opening alone does not read the file and
        // foreign content would only show at a later statement.
        if (!inMemory && !IsDatabaseFile(path))
        {
            why = "it is not a database";
            return nullptr;
        }
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(path.c_str(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
        // SQLite usually hands back a connection even when opening fails. Wrapping it before the
        // result is checked gets it closed, and lets Fail read its error message.
        std::unique_ptr<WorldDatabase> db(new WorldDatabase(raw, path));
        if (rc != SQLITE_OK)
            db->Fail(rc, "opening " + path);
        // Set before the first statement, so the setup below also waits up to two seconds for
        // another connection's lock.
        sqlite3_busy_timeout(raw, 2000);
        // A committed answer survives the process being killed: the journal is written through before
        // the commit returns.
        db->Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
        // A database whose version was never set reports 0, so 0 alone does not prove that the
        // file is new; the table count below decides.
        int version = 0;
        {
            Statement read = db->Prepare("PRAGMA user_version");
            if (read.Step())
                version = static_cast<int>(read.Int(0));
        }
        bool empty = true;
        {
            Statement tables = db->Prepare("SELECT count(*) FROM sqlite_master");
            if (tables.Step())
                empty = tables.Int(0) == 0;
        }
        // An older version is brought to this one; version 3 needs nothing but the play records' table
        // and trigger, which the core tables make (its accounts' earnings before it count from 0).
        const bool older = version >= 1 && version < kSchemaVersion;
        // Passes the current version, an older one from 1 up, and version 0 with nothing in it.
        // Version 0 with tables belongs to something else, and a version above kSchemaVersion has
        // no way back, so both are refused.
        if (version != kSchemaVersion && !older && !(version == 0 && empty))
        {
            why = "its schema version is " + std::to_string(version) + ", not " + std::to_string(kSchemaVersion);
            return nullptr;
        }
        // The version number is stored in the database and commits with the tables, so the file
        // cannot claim a schema it did not get. Version 1 takes both migrations in order, version
        // 2 only the second, and both come before the core tables, whose indexes need the added
        // columns.
        db->Transact([&] {
            if (version == 1)
                MigrateFromVersion1(*db);
            if (version == 1 || version == 2)
                MigrateFromVersion2(*db);
            db->Exec(kCoreTables);
            db->Exec(kGachaTable);
            db->Exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
        });
        return db;
    };

    std::string why;
    std::unique_ptr<WorldDatabase> db;
    try
    {
        db = openFile(why);
    }
    catch (const DatabaseError& e)
    {
        // A database in memory has no file to move aside, so its failure goes straight to the
        // caller.
        if (inMemory)
            throw;
        why = e.what();
    }
    if (db)
        return db;

    // Keep the unreadable file (and its journal) for whoever wants to look at it, and start a new world.
    const std::string aside = path + ".unreadable";
    std::error_code failed;
    std::filesystem::rename(path, aside, failed);
    for (const char* suffix : {"-wal", "-shm"})
        std::filesystem::remove(path + suffix, failed);
    note = "the database " + path + " cannot be read (" + why + "); it was moved aside to " + aside +
           " and a new world starts";
    std::string again;
    // There is no third try: a null result becomes the error below, and a DatabaseError thrown
    // inside passes to the caller as it is.
    db = openFile(again);
    if (!db)
        throw DatabaseError(SQLITE_CANTOPEN, "no database can be made at " + path + ": " + again);
    return db;
}

// Opens a world without making, migrating or moving anything: whatever is not a database of
// exactly the current version ends in a DatabaseError.
std::unique_ptr<WorldDatabase> WorldDatabase::OpenReadOnly(const std::string& path)
{
    if (!IsDatabaseFile(path))
        throw DatabaseError(SQLITE_NOTADB, path + " is not a database");
    sqlite3* raw = nullptr;
    // A path with no file passes the check above, but without the create flag SQLite refuses to
    // open it. An empty file does open and is then turned away by its version, 0.
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr);
    std::unique_ptr<WorldDatabase> db(new WorldDatabase(raw, path));
    if (rc != SQLITE_OK)
        db->Fail(rc, "opening " + path + " to read");
    // The writer's transactions are short: a read waits for one to end.
    sqlite3_busy_timeout(raw, 2000);
    int version = 0;
    {
        Statement read = db->Prepare("PRAGMA user_version");
        if (read.Step())
            version = static_cast<int>(read.Int(0));
    }
    if (version != kSchemaVersion)
        throw DatabaseError(SQLITE_CANTOPEN, path + " has schema version " + std::to_string(version) + ", not " +
                                                 std::to_string(kSchemaVersion));
    return db;
}

// Compiles only the first statement of the text and ignores what follows it; scripts of several
// statements go through Exec. No lock is taken here.
Statement WorldDatabase::Prepare(std::string_view sql)
{
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v2(m_Db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (rc != SQLITE_OK)
        Fail(rc, "preparing " + std::string(sql));
    return Statement(*this, statement);
}

// Runs every statement of the script in order, drops any rows and stops at the first failure.
// Those already run stay in effect unless a surrounding transaction is rolled back.
void WorldDatabase::Exec(const char* sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(m_Db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK)
    {
        // The message is SQLite's own allocation, so it is copied before it is freed. When there
        // is none, the text for the error code stands in.
        const std::string text = message != nullptr ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        throw DatabaseError(rc, "the world's database failed running its own statements: " + text);
    }
}

void WorldDatabase::Begin()
{
    // IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not
    // halfway through the work. SQLite does not nest BEGIN, so this is for the outermost level. If
    // it throws, the depth has not been raised.
    Exec("BEGIN IMMEDIATE");
    ++m_Depth;
}

void WorldDatabase::Commit()
{
    // A COMMIT that fails, for instance because the database is busy, can leave the transaction
    // open, which is why the depth is put back before the error goes on.
    --m_Depth;
    try
    {
        Exec("COMMIT");
    }
    catch (...)
    {
        ++m_Depth; // Rollback below takes it off again
        throw;
    }
}

void WorldDatabase::Rollback()
{
    // Whatever depth had been reached, SQLite has a single transaction, and undoing it ends every
    // level.
    m_Depth = 0;
    // After some errors, a full disk among them, SQLite may already have rolled back by itself,
    // and another ROLLBACK would be an error. The result is ignored, so no new exception hides the
    // one that led here.
    if (!sqlite3_get_autocommit(m_Db))
        sqlite3_exec(m_Db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Gives nothing for a key not seen before; a remembered reply of no bytes is still a reply, so
// test the optional and not the size.
std::optional<std::vector<uint8_t>> WorldDatabase::AppliedReply(const std::string& key)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    Statement find = Prepare("SELECT reply FROM applied_requests WHERE key = ?1");
    find.Bind(1, key);
    if (!find.Step())
        return std::nullopt;
    return find.Blob(0);
}

void WorldDatabase::RememberReply(const std::string& key, const std::vector<uint8_t>& reply)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // A key already present has its reply replaced. Called inside a transaction, the reply is kept
    // or dropped together with the changes it reports.
    Statement keep = Prepare("INSERT OR REPLACE INTO applied_requests (key, reply) VALUES (?1, ?2)");
    keep.Bind(1, key).BindBlob(2, reply);
    keep.Run();
}

// Tables made WITHOUT ROWID, such as cards and teams, do not change this value, and neither does
// the row the gold trigger adds to play_records once the trigger has ended. It is 0 before the
// connection's first insert.
int64_t WorldDatabase::LastInsertId() const
{
    return sqlite3_last_insert_rowid(m_Db);
}

// A running total since the connection opened, so only the difference between two readings means
// something. Unlike the result of Run it includes rows changed by triggers: paying gold to one
// account adds 2, the account's row and its play record.
int64_t WorldDatabase::RowsChanged() const
{
    return sqlite3_total_changes64(m_Db);
}

// Always throws. The message is that of the connection's latest call, so this must come before any
// other use of the connection. For a null handle SQLite reports that it is out of memory.
void WorldDatabase::Fail(int code, const std::string& doing) const
{
    throw DatabaseError(code, "the world's database failed " + doing + ": " + sqlite3_errmsg(m_Db) + " (" +
                                  sqlite3_errstr(code) + ")");
}

// Hashes the kind together with the body, so equal bodies of different kinds get different
// digests. The result is 64 lowercase hex digits.
std::string RequestDigest(uint16_t kind, const uint8_t* bytes, size_t size)
{
    // The kind goes first, low byte before high: 0x0102 becomes 02 01, then the body follows. An
    // empty body still leaves these two bytes to hash.
    std::vector<uint8_t> whole(size + 2);
    whole[0] = static_cast<uint8_t>(kind & 0xff);
    whole[1] = static_cast<uint8_t>(kind >> 8);
    std::copy(bytes, bytes + size, whole.begin() + 2);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(whole.data(), whole.size(), digest, &length, EVP_sha256(), nullptr);
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i)
    {
        const unsigned char b = digest[i];
        // The high four bits come first: the byte 0xA7 is written as a7.
        text.push_back(kHex[b >> 4]);
        text.push_back(kHex[b & 15]);
    }
    return text;
}
} // namespace servers
