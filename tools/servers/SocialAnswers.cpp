#include "tools/servers/SocialAnswers.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace servers
{
namespace
{
// The seeds a world has run, by name: each runs once in the world's life, so that a row the player
// removed (a mail, a friend) does not come back at the next start.
constexpr const char* kSeedTable = R"sql(
CREATE TABLE IF NOT EXISTS world_seeds (name TEXT PRIMARY KEY) WITHOUT ROWID;
)sql";
} // namespace

WorldClock SystemClock()
{
    return [] {
        return static_cast<int64_t>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count());
    };
}

std::string DateText(int64_t seconds)
{
    const std::time_t moment = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&moment, &parts);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

void SeedOnce(WorldDatabase& db, const char* name, const std::function<void()>& seed)
{
    db.Transact([&] {
        db.EnsureTables(kSeedTable);
        if (db.Prepare("INSERT OR IGNORE INTO world_seeds (name) VALUES (?1)").BindAll(name).Run() == 1)
            seed();
    });
}

AccountFace FaceOf(WorldDatabase& db, int64_t account)
{
    AccountFace face;
    Statement row = db.Prepare("SELECT nickname, home_level FROM accounts WHERE id = ?1");
    row.BindAll(account);
    if (row.Step())
    {
        face.exists = true;
        face.nickname = row.Text(0);
        face.level = static_cast<int32_t>(row.Int(1));
    }
    return face;
}
} // namespace servers
