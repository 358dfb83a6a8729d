/*
 * Answers the lobby's gift box and notice requests from tables in the world's database.
 * ServeTheLobbyBoxes creates the tables, seeds the texts and registers two handlers, which each
 * read the clock once and use that time for the whole answer. An opening loads the counters with
 * BoxOf, credits the account, records the reward and stores the advanced counters. The display
 * answer shows the same box through BoxOf and UpdateFrame. ScheduleMaintenance and SetWorldNotice
 * only store rows, which later display requests pick up.
 */
#include "tools/servers/LobbyWorld.h"

#include <algorithm>
#include <iterator> // std::size
#include <optional>
#include <string>
#include <vector>

#include "game/messages/AccountMessages.gen.h"
#include "game/messages/LoginMessages.gen.h" // SC_Maintenance
#include "game/messages/VipStoreMessages.gen.h"
#include "tools/servers/AccountGrowth.h" // TotalExp
#include "tools/servers/AccountRows.h"

namespace servers
{
namespace
{
using game::MSG_COMMAND;

// Run by each function here that sets up or writes these tables on its own, in any order, so every
// statement must do nothing when its table already exists.
constexpr const char* kLobbyTables = R"sql(
CREATE TABLE IF NOT EXISTS gift_boxes (
    account INTEGER PRIMARY KEY,
    day INTEGER NOT NULL,        -- the server's day of the openings counted
    opened INTEGER NOT NULL,     -- openings that day
    next_at INTEGER NOT NULL,    -- server seconds of the next opening allowed
    total INTEGER NOT NULL       -- openings ever, which picks the next reward
);
CREATE TABLE IF NOT EXISTS gift_box_rewards (
    account INTEGER NOT NULL,
    n INTEGER NOT NULL,
    type INTEGER NOT NULL,
    value INTEGER NOT NULL,
    PRIMARY KEY (account, n)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS notices (
    kind TEXT PRIMARY KEY,       -- 'notice' or 'news'
    text TEXT NOT NULL
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS maintenances (
    starts_at INTEGER PRIMARY KEY -- server seconds the maintenance starts at
);
)sql";

constexpr int32_t kNoneDue = 1;
constexpr int32_t kServerError = 2;
// Also bounds the loop that fills the reply's type and value arrays, so it must not exceed their
// length.
constexpr int kHistoryLength = 10;

struct GiftBox
{
    int64_t day = 0;
    int64_t opened = 0;
    int64_t nextAt = 0;
    int64_t total = 0;
};

// Loads the account's counters, or a fresh box when it has no row. A row of another day restarts
// opened at 0 but keeps nextAt and total, so the wait runs on over midnight: with a day of 86400
// seconds, an opening at 86000 sets nextAt to 89600, and at 86400 there are still 3200 seconds to
// wait. Nothing is written here; the new day is stored with the next opening.
GiftBox BoxOf(WorldDatabase& db, int64_t account, int64_t now)
{
    GiftBox box{now / kDaySeconds, 0, 0, 0};
    Statement row = db.Prepare("SELECT day, opened, next_at, total FROM gift_boxes WHERE account = ?1");
    row.BindAll(account);
    if (row.Step())
        box = {row.Int(0), row.Int(1), row.Int(2), row.Int(3)};
    if (box.day != now / kDaySeconds)
    {
        box.day = now / kDaySeconds;
        box.opened = 0;
    }
    return box;
}

FrameBytes UpdateFrame(WorldDatabase& db, int64_t account, const GiftBox& box, int64_t now)
{
    game::SC_UpdateGiftBox* reply = game::SC_UpdateGiftBox::New();
    // Both numbers are held at 0 or above, since nextAt stays in the row after the wait is over:
    // nextAt 5000 at second 5200 gives 0, not -200.
    reply->remain_count = static_cast<int32_t>(std::max<int64_t>(kGiftBoxOpenings - box.opened, 0));
    reply->remain_second = static_cast<int32_t>(std::max<int64_t>(box.nextAt - now, 0));
    // The newest reward comes first, as n grows with each opening. With fewer than kHistoryLength
    // rows the later slots keep what New() left in them.
    Statement rows = db.Prepare("SELECT type, value FROM gift_box_rewards WHERE account = ?1 ORDER BY n DESC LIMIT ?2");
    rows.BindAll(account, kHistoryLength);
    for (int i = 0; i < kHistoryLength && rows.Step(); ++i)
    {
        reply->type[i] = static_cast<uint8_t>(rows.Int(0));
        reply->value[i] = static_cast<int32_t>(rows.Int(1));
    }
    return LoopbackGameServer::Frame(reply);
}

FrameBytes UseFrame(int32_t result, uint8_t type = 0, int32_t value = 0)
{
    return Reply<game::SC_UseGiftBox>([&](game::SC_UseGiftBox& r) {
        r.result = result;
        r.type = type;
        r.value = value;
    });
}

// The statement that credits a reward, ?1 being the account and ?2 the amount, in the order the
// handler binds them. Any type but 1 and 2 goes to friend points, so another kind of reward needs
// its own case here before it joins kGiftBoxRewards.
const char* CreditOf(uint8_t type)
{
    switch (type)
    {
        case 1: return "UPDATE accounts SET gold = gold + ?2 WHERE id = ?1";
        case 2: return "UPDATE accounts SET crystals = crystals + ?2 WHERE id = ?1";
        default: return "UPDATE accounts SET friend_points = friend_points + ?2 WHERE id = ?1";
    }
}

std::string NoticeText(WorldDatabase& db, const char* kind)
{
    Statement row = db.Prepare("SELECT text FROM notices WHERE kind = ?1");
    row.BindAll(kind);
    return row.Step() ? row.Text(0) : std::string();
}

// The next maintenance still ahead of `now`, as the seconds until it starts; none when no
// maintenance is scheduled.
std::optional<int64_t> MaintenanceAhead(WorldDatabase& db, int64_t now)
{
    // An aggregate over no rows still returns one row, holding NULL, hence the IsNull test besides
    // Step. With starts at 500 and 900 and now at 600 the answer is 300; one starting exactly now
    // no longer counts.
    Statement row = db.Prepare("SELECT min(starts_at) FROM maintenances WHERE starts_at > ?1");
    row.BindAll(now);
    if (!row.Step() || row.IsNull(0))
        return std::nullopt;
    return row.Int(0) - now;
}

// Both texts travel as one run of bytes, so the sizes must be their byte lengths, in the same
// order: "Hello" and "Hi" give 5, 2 and "HelloHi".
FrameBytes DisplayFrame(const std::string& notice, const std::string& news, uint8_t locale)
{
    game::SC_Display* reply = game::SC_Display::New();
    reply->size_notice = static_cast<int32_t>(notice.size());
    reply->size_news = static_cast<int32_t>(news.size());
    reply->locale_code = locale;
    return WithText(LoopbackGameServer::Frame(reply), notice + news);
}
// The account's level and experience as the lobby shows them (nothing earned).
FrameBytes LevelFrame(WorldDatabase& db, int64_t account)
{
    // An account that cannot be read is shown with the default AccountBasics, so the rest of the
    // display answer still goes out.
    return ExperienceFrame(ReadAccount(db, account).value_or(AccountBasics{}), 0);
}
} // namespace

void ServeTheLobbyBoxes(LoopbackGameServer& server, WorldDatabase& db, WorldClock clock)
{
    db.Transact([&] {
        db.EnsureTables(kLobbyTables);
        SeedOnce(db, "notices.first", [&] {
            for (const auto& [kind, text] : {std::pair{"notice", kWorldNotice}, std::pair{"news", kWorldNews}})
                db.Prepare("INSERT OR REPLACE INTO notices (kind, text) VALUES (?1, ?2)").BindAll(kind, text).Run();
        });
    });
    // The handlers keep this pointer after the function returns, so the database must live as long
    // as they can be called.
    WorldDatabase* d = &db;

    AnswerBare(
        server, db, MSG_COMMAND::CS_USE_GIFTBOX,
        [d, clock](int64_t account) {
            const int64_t now = clock();
            GiftBox box = BoxOf(*d, account, now);
            // A refusal writes nothing, and still sends the box's state so that the client learns
            // the openings left and the wait.
            if (box.opened >= kGiftBoxOpenings || now < box.nextAt)
                return std::vector<FrameBytes>{UpdateFrame(*d, account, box, now), UseFrame(kNoneDue)};
            // Picked by total before it advances, and total does not restart with the day: 0, 1, 2
            // and 3 give 1000 gold, 50 friend points, 1 crystal and 1000 gold again.
            const GiftBoxReward reward = kGiftBoxRewards[box.total % std::size(kGiftBoxRewards)];
            d->Prepare(CreditOf(reward.type)).BindAll(account, reward.value).Run();
            // The row takes the old total as its n, starting at 0. The credit, this row and the
            // counters below must be stored together: were the counters lost, the next opening
            // would reuse n and break the primary key.
            d->Prepare("INSERT INTO gift_box_rewards (account, n, type, value) VALUES (?1, ?2, ?3, ?4)")
                .BindAll(account, box.total, reward.type, reward.value)
                .Run();
            box.opened += 1;
            box.total += 1;
            // The wait counts from this opening, not from the earlier nextAt, so time left unused
            // is not saved up.
            box.nextAt = now + kGiftBoxWaitSeconds;
            // The replace covers a first opening as well as a later one, and writes the whole row,
            // including the day BoxOf may have turned.
            d->Prepare("INSERT OR REPLACE INTO gift_boxes (account, day, opened, next_at, total) VALUES (?1, ?2, ?3, "
                       "?4, ?5)")
                .BindAll(account, box.day, box.opened, box.nextAt, box.total)
                .Run();
            return std::vector<FrameBytes>{UpdateFrame(*d, account, box, now), UseFrame(0, reward.type, reward.value)};
        },
        // Both replies, so that the client's wait for the box's state ends too.
        {Reply<game::SC_UpdateGiftBox>([](game::SC_UpdateGiftBox&) {}), UseFrame(kServerError)});
    // The home page's notice request comes at most once a minute while the page shows: with its
    // answer the account's gift box state goes out (the page's box shows only once it has one) and
    // the notice of a maintenance ahead, as the lobby's own pushes.
    LoopbackGameServer* s = &server;
    server.Respond(Id(MSG_COMMAND::CS_DISPLAY), [s, d, clock](const GameFrame& request) {
        const auto* ask = Asked<game::CS_Display>(request);
        const uint8_t locale = ask != nullptr ? ask->locale_code : 0;
        const int64_t account = s->AccountOf(request.connection);
        return Answered(*d,
                        [&] {
                            const int64_t now = clock();
                            std::vector<FrameBytes> frames{
                                LevelFrame(*d, account),
                                DisplayFrame(NoticeText(*d, "notice"), NoticeText(*d, "news"), locale)};
                            // Going through BoxOf shows a new day's full openings even while the
                            // stored row is still yesterday's.
                            frames.push_back(UpdateFrame(*d, account, BoxOf(*d, account, now), now));
                            if (const std::optional<int64_t> ahead = MaintenanceAhead(*d, now))
                                frames.push_back(Reply<game::SC_Maintenance>([&](game::SC_Maintenance& m) {
                                    // Capped before the cast to the 32-bit field: 4294967296
                                    // seconds would otherwise wrap to 0 and read as starting now.
                                    m.remain_start_time = static_cast<uint32_t>(std::min<int64_t>(*ahead, UINT32_MAX));
                                }));
                            return frames;
                        },
                        {DisplayFrame("", "", locale)});
    });
}

// The start second is the primary key, so scheduling the same one twice leaves a single row. Rows
// whose start has passed stay in the table, and MaintenanceAhead skips them.
void ScheduleMaintenance(WorldDatabase& db, int64_t startsAt)
{
    db.Transact([&] {
        db.EnsureTables(kLobbyTables);
        db.Prepare("INSERT OR IGNORE INTO maintenances (starts_at) VALUES (?1)").BindAll(startsAt).Run();
    });
}

// Touches the 'notice' row alone, leaving the news as it is. Nothing is sent from here; a client
// sees the text with its next display answer.
void SetWorldNotice(WorldDatabase& db, const std::string& text)
{
    db.Transact([&] {
        db.EnsureTables(kLobbyTables);
        db.Prepare("INSERT OR REPLACE INTO notices (kind, text) VALUES ('notice', ?1)").BindAll(text).Run();
    });
}
} // namespace servers
