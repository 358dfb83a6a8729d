#pragma once
// The loopback game world's one database (SQLite): every account of the world and what each holds,
// kept across runs in one file (scripts/play's out/account.db) or in memory for a test.
//
// Pieces:
//   - WorldDatabase: the connection. Open() makes a new file or opens one of this schema version (one
//     of the versions before is migrated in one transaction); a file that is no database, or one of
//     another version, is moved aside to PATH.unreadable and a new world starts (the note says why).
//   - Statement: a prepared statement with bound parameters (never SQL text made from a request).
//   - Transact(): one transaction (BEGIN IMMEDIATE ... COMMIT) around a request's whole change, committed
//     before its reply is written; an exception rolls it back, so nothing half-written stays.
//   - AppliedReply()/RememberReply(): a request the client sends again after a drop (a stored match
//     result, a purchase) is answered with the first answer and applied once.
// Each area of the world (mail, friends, clubs, shop, ...) adds its own tables with CREATE TABLE IF NOT
// EXISTS when it is installed (EnsureTables), so the areas stay in their own files.
//
// The connection is serialized (one lock around every call): the game server's thread writes while
// tests read from theirs.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace servers
{
// A failure of the database: an SQL error, the file locked or the disk full. `code` is SQLite's.
class DatabaseError : public std::runtime_error
{
public:
    DatabaseError(int code, const std::string& what) : std::runtime_error(what), code(code) {}
    int code;
};

class WorldDatabase;

class Statement
{
public:
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    ~Statement();

    // Parameters are numbered from 1, as in the SQL text's "?1", "?2", ...
    Statement& Bind(int index, int64_t value);
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
    Statement& BindBlob(int index, const void* data, size_t size);
    Statement& BindBlob(int index, const std::vector<uint8_t>& bytes)
    {
        return BindBlob(index, bytes.data(), bytes.size());
    }
    Statement& BindNull(int index);
    // Binds every argument in order from parameter 1.
    template <class... Args> Statement& BindAll(const Args&... args)
    {
        int index = 1;
        (BindOne(index++, args), ...);
        return *this;
    }

    // Moves to the next row: true while there is one. Throws DatabaseError on failure.
    bool Step();
    // Runs a statement that returns no rows (or ignores them); the number of rows it changed.
    int Run();

    // Columns of the current row, numbered from 0.
    int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    std::vector<uint8_t> Blob(int column) const;
    bool IsNull(int column) const;

private:
    friend class WorldDatabase;
    Statement(WorldDatabase& db, sqlite3_stmt* statement);
    template <class T> void BindOne(int index, const T& value)
    {
        if constexpr (std::is_same_v<T, std::vector<uint8_t>>)
            BindBlob(index, value);
        else if constexpr (std::is_floating_point_v<T>)
            Bind(index, static_cast<double>(value));
        else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
            Bind(index, static_cast<int64_t>(value));
        else
            Bind(index, std::string_view(value));
    }

    WorldDatabase* m_Db;
    sqlite3_stmt* m_Statement;
};

class WorldDatabase
{
public:
    // The schema's version (PRAGMA user_version). A file of version 1, 2 or 3 is brought to it when it
    // opens; one of any other version is not read.
    static constexpr int kSchemaVersion = 4;
    // The path of a database kept in memory only.
    static constexpr const char* kInMemory = ":memory:";

    // Opens the database at `path`, making it (and the world's core tables) when there is none. A file
    // that cannot be read as this world's database is moved aside to `path` + ".unreadable" and a new
    // one made in its place; `note` then says what was wrong (empty otherwise). Throws DatabaseError when
    // no database can be made at all (a folder that cannot be written).
    static std::unique_ptr<WorldDatabase> Open(const std::string& path, std::string& note);
    // Opens the database at `path` to read it only, as it stands, beside the program that writes it (a
    // reader of its rows: nothing is made, moved or migrated). Throws DatabaseError when there is no
    // database of this version there.
    static std::unique_ptr<WorldDatabase> OpenReadOnly(const std::string& path);
    ~WorldDatabase();
    WorldDatabase(const WorldDatabase&) = delete;
    WorldDatabase& operator=(const WorldDatabase&) = delete;

    const std::string& Path() const { return m_Path; }

    // A statement on this connection. Hold the lock of Lock() (Transact holds it) while it is used.
    Statement Prepare(std::string_view sql);
    // Runs SQL text of the program's own (schema statements; never text made from a request).
    void Exec(const char* sql);
    // Runs each statement of an area's table definitions (CREATE TABLE IF NOT EXISTS ..., indexes).
    void EnsureTables(const char* sql) { Exec(sql); }

    // Runs `change` inside one transaction and commits it; an exception inside rolls everything back
    // and goes on to the caller. Nested calls join the outer transaction.
    template <class F> auto Transact(F&& change) -> decltype(change())
    {
        std::lock_guard<std::recursive_mutex> lock(m_Mutex);
        if (m_Depth > 0)
            return change();
        Begin();
        try
        {
            if constexpr (std::is_void_v<decltype(change())>)
            {
                change();
                Commit();
            }
            else
            {
                auto result = change();
                Commit();
                return result;
            }
        }
        catch (...)
        {
            Rollback();
            throw;
        }
    }
    std::recursive_mutex& Lock() { return m_Mutex; }

    // The reply given to the request kept under `key` (a digest of the request that must apply once),
    // if it was answered before.
    std::optional<std::vector<uint8_t>> AppliedReply(const std::string& key);
    // Keeps `reply` as the answer of the request under `key` (inside the request's transaction).
    void RememberReply(const std::string& key, const std::vector<uint8_t>& reply);

    // The id of the row the last INSERT made.
    int64_t LastInsertId() const;
    // The transactions committed on this connection since it opened (each of Transact, and each
    // statement that wrote outside one), and the rows its statements inserted, updated or deleted:
    // what a request's answer cost the database.
    int64_t Commits() const { return m_Commits.load(); }
    int64_t RowsChanged() const;

    // Test seam: the next statement run fails as a full disk (SQLITE_FULL) would.
    void FailNextWrite() { m_FailNextWrite = true; }

private:
    friend class Statement;
    WorldDatabase(sqlite3* db, std::string path);
    void Begin();
    void Commit();
    void Rollback();
    [[noreturn]] void Fail(int code, const std::string& doing) const;

    sqlite3* m_Db;
    std::string m_Path;
    std::recursive_mutex m_Mutex;
    int m_Depth = 0;
    bool m_FailNextWrite = false;
    std::atomic<int64_t> m_Commits{0};
};

// A request's digest: its kind and every byte of its body, as hex, to key a request that applies once.
std::string RequestDigest(uint16_t kind, const uint8_t* bytes, size_t size);
} // namespace servers
