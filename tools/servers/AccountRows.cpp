/*
 * Keeps accounts in the world's SQL database: one row of columns in `accounts`, ordered lists of
 * packed records in tables of their own, and owned skins and package offers beside them. The typed
 * list functions go through two templates, one reading and one replacing a whole list, while
 * single held cards are also added, changed and removed by their handle. Reads hold the database's
 * lock while they step through rows, and changes run inside Transact. Signing in builds on all of
 * these: it finds an account, takes over the first one, or makes a new one from the first one's
 * rows.
 */
#include "tools/servers/AccountRows.h"

#include <algorithm>
#include <type_traits>

#include "game/data/ByteStream.h"
#include "tools/servers/AccountGoods.h"
#include "tools/servers/StoneAnswers.h" // FirstStones
#include "tools/servers/WorldDatabase.h"

namespace servers
{
namespace
{
// The columns AccountBasics holds, in its order (the SQL text is the program's own).
constexpr const char* kColumns =
    "nickname, home_level, exp, tutorial, trigger_tutorials, default_card, gold, crystals, friend_points, "
    "join_friend_points, join_count, stamina, max_stamina, stamina_next_at, dimension_stones, vorn, max_vorn, "
    "globes, globe_next_at, cost, card_capacity, memo, club_sid, main_team, pvp_support_card";

// A table name cannot be bound as an SQL parameter, so it is joined into the statement's text; it
// comes from these fixed words alone, never from a caller's string.
const char* TableOf(AccountList list)
{
    switch (list)
    {
        case AccountList::Cards: return "cards";
        case AccountList::Teams: return "teams";
        case AccountList::StoryMatches: return "story_matches";
        case AccountList::Stones: return "stones";
    }
    // Reached only by a value outside the enumerators, since each of the four returns inside the
    // switch.
    return "cards";
}

// Gives the record's fixed-size byte form, the one ReadList and CardOfRow measure against
// kPackedSize before they parse it.
template <class Record> std::vector<uint8_t> Pack(const Record& record)
{
    std::vector<uint8_t> bytes(Record::kPackedSize);
    game::ByteWriter w(bytes.data(), bytes.size());
    record.Write(w);
    return bytes;
}

// One overload per record type gives the value of the list's `key` column, and WriteList picks it
// by the type of its records. For cards it is what HeldCardOf, UpdateHeldCard and RemoveHeldCard
// search by. A new kind of list needs an overload here as well as its enumerator and its table
// name.
int64_t KeyOf(const game::BasicCard& card)
{
    return card.iHandle;
}
int64_t KeyOf(const game::Team& team)
{
    return team.iTeamId;
}
int64_t KeyOf(const game::BasicMatch& match)
{
    return match.MatchId;
}
int64_t KeyOf(const game::BasicItem& stone)
{
    return stone.sid;
}

// Rows come back by `position`, so the vector has the order the list was written in; an account
// without rows gives an empty vector.
template <class Record> std::vector<Record> ReadList(WorldDatabase& db, AccountList list, int64_t account)
{
    // Held until the last row is read, since the statement steps through the shared database. The
    // mutex is recursive, so a thread that already holds it can enter here again.
    std::lock_guard<std::recursive_mutex> lock(db.Lock());
    Statement read =
        db.Prepare(std::string("SELECT record FROM ") + TableOf(list) + " WHERE account = ?1 ORDER BY position");
    read.Bind(1, account);
    std::vector<Record> records;
    while (read.Step())
    {
        const std::vector<uint8_t> bytes = read.Blob(0);
        // A record of another length was packed by another layout, and parsing it would put bytes
        // into the wrong fields. One such row fails the whole read rather than being left out, as
        // a shortened list written back would lose it for good.
        if (bytes.size() != static_cast<size_t>(Record::kPackedSize))
            throw DatabaseError(0, std::string("a record of ") + TableOf(list) + " has the wrong size");
        game::ByteReader r(bytes.data(), bytes.size());
        records.push_back(Record::Parse(r));
    }
    return records;
}

// Deletes the account's rows and inserts the given ones at positions 0, 1, 2 and so on, which also
// closes gaps left by removed cards. Both halves share one transaction, so a failed insert does
// not leave the list emptied. An empty vector clears the list.
template <class Record>
void WriteList(WorldDatabase& db, AccountList list, int64_t account, const std::vector<Record>& records)
{
    db.Transact([&] {
        const std::string table = TableOf(list);
        db.Prepare("DELETE FROM " + table + " WHERE account = ?1").Bind(1, account).Run();
        int64_t position = 0;
        for (const Record& record : records)
        {
            // Cards alone have a `character_id` column, a copy of the record's iId that lets
            // HoldsCardOf search without unpacking records. It must be written wherever a card's
            // record is.
            if constexpr (std::is_same_v<Record, game::BasicCard>)
                db.Prepare(
                      "INSERT INTO cards (account, position, key, record, character_id) VALUES (?1, ?2, ?3, ?4, ?5)")
                    .BindAll(account, position++, KeyOf(record), Pack(record), record.iId)
                    .Run();
            else
                db.Prepare("INSERT INTO " + table + " (account, position, key, record) VALUES (?1, ?2, ?3, ?4)")
                    .BindAll(account, position++, KeyOf(record), Pack(record))
                    .Run();
        }
    });
}

// Binds the fields to consecutive parameters from `first` on, in the order of kColumns.
// MakeAccount, WriteAccount's numbered text and ReadAccount rely on the same order, so a new
// column goes into all of them at the same place; a swap of two integer columns would raise no
// error.
void BindBasics(Statement& s, const AccountBasics& a, int first)
{
    int i = first;
    s.Bind(i++, a.nickname);
    s.Bind(i++, static_cast<int64_t>(a.homeLevel));
    s.Bind(i++, a.exp);
    s.Bind(i++, static_cast<int64_t>(a.tutorial));
    s.Bind(i++, static_cast<int64_t>(a.triggerTutorials));
    s.Bind(i++, static_cast<int64_t>(a.defaultCard));
    s.Bind(i++, a.gold);
    s.Bind(i++, a.crystals);
    s.Bind(i++, a.friendPoints);
    s.Bind(i++, static_cast<int64_t>(a.joinFriendPoints));
    s.Bind(i++, static_cast<int64_t>(a.joinCount));
    s.Bind(i++, static_cast<int64_t>(a.stamina));
    s.Bind(i++, static_cast<int64_t>(a.maxStamina));
    s.Bind(i++, a.staminaNextAt);
    s.Bind(i++, static_cast<int64_t>(a.dimensionStones));
    s.Bind(i++, static_cast<int64_t>(a.vorn));
    s.Bind(i++, static_cast<int64_t>(a.maxVorn));
    s.Bind(i++, static_cast<int64_t>(a.globes));
    s.Bind(i++, a.globeNextAt);
    s.Bind(i++, static_cast<int64_t>(a.cost));
    s.Bind(i++, static_cast<int64_t>(a.cardCapacity));
    s.Bind(i++, a.memo);
    s.Bind(i++, static_cast<int64_t>(a.clubSid));
    s.Bind(i++, static_cast<int64_t>(a.mainTeamIndex));
    s.Bind(i++, a.pvpSupportCard);
}
// The number of names in kColumns and of binds in BindBasics; MakeAccount builds its parameter
// list from it.
constexpr int kColumnCount = 25;
} // namespace

std::optional<AccountBasics> ReadAccount(WorldDatabase& db, int64_t account)
{
    std::lock_guard<std::recursive_mutex> lock(db.Lock());
    Statement read = db.Prepare(std::string("SELECT ") + kColumns + " FROM accounts WHERE id = ?1");
    read.Bind(1, account);
    if (!read.Step())
        return std::nullopt;
    // Each column is read in a statement of its own, so the index moves on in a fixed order that
    // follows kColumns.
    AccountBasics a;
    int i = 0;
    a.nickname = read.Text(i++);
    a.homeLevel = static_cast<uint16_t>(read.Int(i++));
    a.exp = read.Int(i++);
    a.tutorial = static_cast<uint16_t>(read.Int(i++));
    a.triggerTutorials = static_cast<int32_t>(read.Int(i++));
    a.defaultCard = static_cast<uint8_t>(read.Int(i++));
    a.gold = read.Int(i++);
    a.crystals = read.Int(i++);
    a.friendPoints = read.Int(i++);
    a.joinFriendPoints = static_cast<int32_t>(read.Int(i++));
    a.joinCount = static_cast<int32_t>(read.Int(i++));
    a.stamina = static_cast<int32_t>(read.Int(i++));
    a.maxStamina = static_cast<int32_t>(read.Int(i++));
    a.staminaNextAt = read.Int(i++);
    a.dimensionStones = static_cast<int32_t>(read.Int(i++));
    a.vorn = static_cast<int32_t>(read.Int(i++));
    a.maxVorn = static_cast<int32_t>(read.Int(i++));
    a.globes = static_cast<int32_t>(read.Int(i++));
    a.globeNextAt = read.Int(i++);
    a.cost = static_cast<uint16_t>(read.Int(i++));
    a.cardCapacity = static_cast<uint16_t>(read.Int(i++));
    a.memo = read.Text(i++);
    a.clubSid = static_cast<int32_t>(read.Int(i++));
    a.mainTeamIndex = static_cast<int32_t>(read.Int(i++));
    a.pvpSupportCard = read.Int(i++);
    return a;
}

// Every column is overwritten, not just the changed ones, so `basics` should be a fresh read with
// the changes made on it: an older copy would put back old values of all the others.
bool WriteAccount(WorldDatabase& db, int64_t account, const AccountBasics& basics)
{
    return db.Transact([&] {
        Statement write = db.Prepare(
            "UPDATE accounts SET nickname = ?2, home_level = ?3, exp = ?4, tutorial = ?5, trigger_tutorials = ?6, "
            "default_card = ?7, gold = ?8, crystals = ?9, friend_points = ?10, join_friend_points = ?11, "
            "join_count = ?12, stamina = ?13, max_stamina = ?14, stamina_next_at = ?15, dimension_stones = ?16, "
            "vorn = ?17, max_vorn = ?18, globes = ?19, globe_next_at = ?20, cost = ?21, card_capacity = ?22, "
            "memo = ?23, club_sid = ?24, main_team = ?25, pvp_support_card = ?26 WHERE id = ?1");
        // The id is ?1, so the 25 columns take ?2 to ?26.
        write.Bind(1, account);
        BindBasics(write, basics, 2);
        return write.Run() == 1;
    });
}

int64_t MakeAccount(WorldDatabase& db, const AccountBasics& basics, const std::string& platformUser)
{
    return db.Transact([&] {
        // Makes "?1, ?2, ... ?26": the platform user first, then the 25 columns that BindBasics
        // fills from 2.
        std::string values = "?1";
        for (int i = 2; i <= kColumnCount + 1; ++i)
            values += ", ?" + std::to_string(i);
        Statement insert =
            db.Prepare(std::string("INSERT INTO accounts (platform_user, ") + kColumns + ") VALUES (" + values + ")");
        // NULL rather than empty text, because SignIn takes over the first account only while its
        // platform_user IS NULL, and a search by `=` never matches NULL.
        if (platformUser.empty())
            insert.BindNull(1);
        else
            insert.Bind(1, platformUser);
        BindBasics(insert, basics, 2);
        insert.Run();
        // Taken before the stones are written, as their inserts could change what the last insert
        // id is.
        const int64_t id = db.LastInsertId();
        SetStonesOf(db, id, FirstStones());
        return id;
    });
}

// These wrappers tie a record type to its table. A wrong pairing would still compile, and the size
// check in ReadList would notice it only where the packed sizes differ.
std::vector<game::BasicCard> HeldCardsOf(WorldDatabase& db, int64_t account)
{
    return ReadList<game::BasicCard>(db, AccountList::Cards, account);
}
std::vector<game::Team> TeamsOf(WorldDatabase& db, int64_t account)
{
    return ReadList<game::Team>(db, AccountList::Teams, account);
}
std::vector<game::BasicMatch> StoryMatchesOf(WorldDatabase& db, int64_t account)
{
    return ReadList<game::BasicMatch>(db, AccountList::StoryMatches, account);
}
std::vector<game::BasicItem> StonesOf(WorldDatabase& db, int64_t account)
{
    return ReadList<game::BasicItem>(db, AccountList::Stones, account);
}
// The record type and the list must agree here too: WriteList deletes from the table of the list,
// but inserts a vector of cards into `cards` whatever the list says.
void SetHeldCardsOf(WorldDatabase& db, int64_t account, const std::vector<game::BasicCard>& cards)
{
    WriteList(db, AccountList::Cards, account, cards);
}
void SetTeamsOf(WorldDatabase& db, int64_t account, const std::vector<game::Team>& teams)
{
    WriteList(db, AccountList::Teams, account, teams);
}
void SetStoryMatchesOf(WorldDatabase& db, int64_t account, const std::vector<game::BasicMatch>& matches)
{
    WriteList(db, AccountList::StoryMatches, account, matches);
}
void SetStonesOf(WorldDatabase& db, int64_t account, const std::vector<game::BasicItem>& stones)
{
    WriteList(db, AccountList::Stones, account, stones);
}

PackageOffers PackageOffersOf(WorldDatabase& db, int64_t account)
{
    return db.Transact([&] {
        PackageOffers found;
        Statement rows = db.Prepare("SELECT slot, package, ends_at, buys_left, first_buy FROM package_offers "
                                    "WHERE account = ?1 ORDER BY slot");
        rows.BindAll(account);
        while (rows.Step())
        {
            found.offers.push_back({static_cast<int>(rows.Int(0)), static_cast<int32_t>(rows.Int(1)), rows.Int(2),
                                    static_cast<int32_t>(rows.Int(3))});
            // The flag belongs to the account but is stored on each offer's row, so one row with
            // it set is enough, and an account without offers reads as false.
            found.bonusFirstPurchase = found.bonusFirstPurchase || rows.Int(4) != 0;
        }
        return found;
    });
}

PackageOffers NewAccountPackageOffers(int64_t nowMs)
{
    // The 64-bit type matters: 365 days are 31,536,000,000 ms and even 30 days are 2,592,000,000,
    // both past the 32-bit limit of 2,147,483,647.
    constexpr int64_t kDayMs = 24LL * 3600 * 1000;
    PackageOffers offers;
    offers.offers.push_back({0, kOneYearPackage, nowMs + 365 * kDayMs, 1});
    offers.offers.push_back({1, kBonusPackage, nowMs + 30 * kDayMs, 3});
    offers.offers.push_back({2, kSuperbPackage, nowMs + 5 * kDayMs, 1});
    // The pass's end and count in the list are its own (not bought: none).
    offers.offers.push_back({3, kThirtyDaysPackage, nowMs + 30 * kDayMs, 0});
    offers.bonusFirstPurchase = true;
    return offers;
}

void SetPackageOffersOf(WorldDatabase& db, int64_t account, const PackageOffers& offers)
{
    db.Transact([&] {
        db.Prepare("DELETE FROM package_offers WHERE account = ?1").BindAll(account).Run();
        for (const PackageOffer& o : offers.offers)
            if (o.slot >= 0 && o.slot < kPackageSlots)
                db.Prepare("INSERT OR REPLACE INTO package_offers (account, slot, package, ends_at, buys_left, "
                           "first_buy) VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
                    .BindAll(account, o.slot, o.package, o.endsAt, o.buysLeft, offers.bonusFirstPurchase ? 1 : 0)
                    .Run();
    });
}

void AddHeldCard(WorldDatabase& db, int64_t account, const game::BasicCard& card)
{
    db.Transact([&] {
        // The new position is one past the highest held, and coalesce makes it 0 for the first
        // card. With cards at 0, 1 and 2, removing the one at 1 leaves 0 and 2, and the next card
        // goes to 3, so the order holds despite the gap.
        Statement row =
            db.Prepare("INSERT INTO cards (account, position, key, record, character_id) VALUES (?1, "
                       "(SELECT coalesce(max(position), -1) + 1 FROM cards WHERE account = ?1), ?2, ?3, ?4)");
        row.BindAll(account, card.iHandle, Pack(card), card.iId);
        row.Run();
    });
}

bool RemoveHeldCard(WorldDatabase& db, int64_t account, int64_t handle)
{
    return db.Transact([&] {
        return db.Prepare("DELETE FROM cards WHERE account = ?1 AND key = ?2").BindAll(account, handle).Run() > 0;
    });
}

namespace
{
// The card of the first row a statement on `cards` gives (its record the first column), if any.
std::optional<game::BasicCard> CardOfRow(Statement& read)
{
    if (!read.Step())
        return std::nullopt;
    const std::vector<uint8_t> bytes = read.Blob(0);
    if (bytes.size() != static_cast<size_t>(game::BasicCard::kPackedSize))
        throw DatabaseError(0, "a record of cards has the wrong size");
    game::ByteReader r(bytes.data(), bytes.size());
    return game::BasicCard::Parse(r);
}
} // namespace

std::optional<game::BasicCard> HeldCardOf(WorldDatabase& db, int64_t account, int64_t handle)
{
    std::lock_guard<std::recursive_mutex> lock(db.Lock());
    Statement read = db.Prepare("SELECT record FROM cards WHERE account = ?1 AND key = ?2");
    read.BindAll(account, handle);
    return CardOfRow(read);
}

std::optional<game::BasicCard> FirstHeldCardOf(WorldDatabase& db, int64_t account)
{
    std::lock_guard<std::recursive_mutex> lock(db.Lock());
    // Takes the lowest position rather than position 0, which is vacant once the card there has
    // been removed.
    Statement read = db.Prepare("SELECT record FROM cards WHERE account = ?1 ORDER BY position LIMIT 1");
    read.BindAll(account);
    return CardOfRow(read);
}

bool UpdateHeldCard(WorldDatabase& db, int64_t account, const game::BasicCard& card)
{
    return db.Transact([&] {
        // Position and key stay as they are, so the card keeps its place in the list; character_id
        // changes together with the record so that HoldsCardOf agrees with it.
        return db.Prepare("UPDATE cards SET record = ?3, character_id = ?4 WHERE account = ?1 AND key = ?2")
                   .BindAll(account, card.iHandle, Pack(card), card.iId)
                   .Run() > 0;
    });
}

bool HoldsCardOf(WorldDatabase& db, int64_t account, int32_t character)
{
    std::lock_guard<std::recursive_mutex> lock(db.Lock());
    Statement any = db.Prepare("SELECT 1 FROM cards WHERE account = ?1 AND character_id = ?2 LIMIT 1");
    any.BindAll(account, character);
    return any.Step();
}

int64_t CountOf(WorldDatabase& db, AccountList list, int64_t account)
{
    std::lock_guard<std::recursive_mutex> lock(db.Lock());
    Statement count = db.Prepare(std::string("SELECT count(*) FROM ") + TableOf(list) + " WHERE account = ?1");
    count.Bind(1, account);
    return count.Step() ? count.Int(0) : 0;
}

std::set<int32_t> SkinsOwnedOf(WorldDatabase& db, int64_t account)
{
    std::lock_guard<std::recursive_mutex> lock(db.Lock());
    Statement read = db.Prepare("SELECT skin_id FROM owned_skins WHERE account_id = ?1");
    read.Bind(1, account);
    std::set<int32_t> skins;
    while (read.Step())
        skins.insert(static_cast<int32_t>(read.Int(0)));
    return skins;
}

bool AddSkinOwned(WorldDatabase& db, int64_t account, int32_t skin)
{
    return db.Transact([&] {
        // An insert that is ignored changes no row, so the count tells a new skin from one already
        // owned.
        return db.Prepare("INSERT OR IGNORE INTO owned_skins (account_id, skin_id) VALUES (?1, ?2)")
                   .BindAll(account, skin)
                   .Run() == 1;
    });
}

bool IsNewWorld(WorldDatabase& db)
{
    std::lock_guard<std::recursive_mutex> lock(db.Lock());
    Statement any = db.Prepare("SELECT 1 FROM accounts LIMIT 1");
    return !any.Step();
}

int64_t SignIn(WorldDatabase& db, const std::string& userKey)
{
    return db.Transact([&]() -> int64_t {
        Statement known = db.Prepare("SELECT id FROM accounts WHERE platform_user = ?1");
        known.Bind(1, userKey);
        if (known.Step())
            return known.Int(0);
        // Test and claim are one statement, so the account cannot be taken between them. It
        // changes a row only when the first account exists, has no user key yet and has roles of
        // 0; otherwise the sign-in goes on to make a new account.
        if (db.Prepare("UPDATE accounts SET platform_user = ?1 WHERE id = ?2 AND platform_user IS NULL AND roles = 0")
                .BindAll(userKey, kPlayerAccount)
                .Run() == 1)
            return kPlayerAccount;
        const std::optional<AccountBasics> player = ReadAccount(db, kPlayerAccount);
        AccountBasics fresh;
        if (player)
        {
            fresh.gold = player->gold;
            fresh.cost = player->cost;
            fresh.maxStamina = player->maxStamina;
            // Starts full, whatever the first account has left: if that one stands at 3 of 20, the
            // new one gets 20 of 20. staminaNextAt stays 0, as no point is due.
            fresh.stamina = player->maxStamina;
            fresh.triggerTutorials = player->triggerTutorials;
        }
        const int64_t id = MakeAccount(db, fresh, userKey);
        // The world's card limit and Vorn top, as its first account holds them.
        if (player)
        {
            EnsureAccountGoods(db);
            const AccountGoods first = ReadGoods(db, kPlayerAccount);
            // These limits are set through the goods once the account has its id, not on `fresh`.
            // Vorn is cut down to the new top if it is above it, and is otherwise left alone.
            ChangeGoods(db, id, [&](AccountGoods& goods) {
                goods.cardCapacity = first.cardCapacity;
                goods.maxVorn = first.maxVorn;
                goods.vorn = std::min(goods.vorn, goods.maxVorn);
            });
        }
        // The copied cards keep their handles, so a handle names a card only together with its
        // account; that is why the card queries ask for both.
        SetHeldCardsOf(db, id, HeldCardsOf(db, kPlayerAccount));
        SetTeamsOf(db, id, TeamsOf(db, kPlayerAccount));
        SetPackageOffersOf(db, id, PackageOffersOf(db, kPlayerAccount));
        return id;
    });
}

int64_t FreeGuestUid(WorldDatabase& db, int64_t atLeast)
{
    std::lock_guard<std::recursive_mutex> lock(db.Lock());
    // Keys of digits alone (a guest's or a member's uid); longer than 18 digits they are no uid.
    Statement highest =
        db.Prepare("SELECT max(CAST(platform_user AS INTEGER)) FROM accounts WHERE platform_user "
                   "GLOB '[0-9]*' AND platform_user NOT GLOB '*[^0-9]*' AND length(platform_user) <= 18");
    // max() over no matching rows still gives one row, holding NULL, which counts here as 0. Keys
    // of up to 18 digits fit a 64-bit integer with room for the one added below.
    const int64_t held = highest.Step() && !highest.IsNull(0) ? highest.Int(0) : 0;
    // With atLeast 1000, a highest key of 1004 gives 1005, and no numeric key gives 1000. Nothing
    // is reserved: until a sign-in stores the uid, the same call gives it again.
    return std::max(atLeast, held + 1);
}
} // namespace servers
