#pragma once
// The rows of one account in the world's database (tools/servers/WorldDatabase.h), as the game
// server's answers read and change them:
//   - AccountBasics: the columns of `accounts` (nickname, level and experience, tutorial step and the
//     feature tutorials done, starting card, the currencies, stamina and globes with the server-clock
//     times of their next point, cost, card capacity, the friend points of joins, greeting, club, the
//     main team and the PvP support card);
//   - the account's lists, each a table of (account, position, key, record) with the record's packed
//     bytes: held cards (key: the card's handle), line-ups (the team number), story match records
//     (the match id), Vorn stones (the stone's handle); the collections are the mission world's
//     (tools/servers/MissionWorld.h);
//   - the special skins it owns (owned_skins, the table the skin world buys them into);
//   - the packages the shop offers it (package_offers).
// Every function here runs inside the caller's transaction when there is one (Transact joins it),
// else in one of its own. Account ids are those of `accounts`; the world's first account, row 1, is
// the player the tests and the program set up (kPlayerAccount).
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/messages/Records.gen.h"

namespace servers
{
class WorldDatabase;

// The account the server's setters and getters address, and the one a first sign-in takes.
constexpr int64_t kPlayerAccount = 1;
// The feature tutorials a new account has completed (all four: none is met unless a test clears them).
constexpr int32_t kAllTriggerTutorials = 15;

struct AccountBasics
{
    std::string nickname;
    uint16_t homeLevel = 0;
    int64_t exp = 0;
    uint16_t tutorial = 0;
    int32_t triggerTutorials = kAllTriggerTutorials;
    uint8_t defaultCard = 0;
    int64_t gold = 0;
    int64_t crystals = 0;
    int64_t friendPoints = 0;
    int32_t joinFriendPoints = 0;
    int32_t joinCount = 0;
    int32_t stamina = 0;
    int32_t maxStamina = 0;
    // The server-clock time (ms) of the next stamina point; 0: none coming.
    int64_t staminaNextAt = 0;
    int32_t dimensionStones = 0;
    int32_t vorn = 0;
    int32_t maxVorn = 0;
    int32_t globes = 0;
    // The server-clock time (ms) of the next globe; 0: none coming.
    int64_t globeNextAt = 0;
    uint16_t cost = 0;
    uint16_t cardCapacity = 0;
    std::string memo;
    int32_t clubSid = 0;
    int32_t mainTeamIndex = 0;
    int64_t pvpSupportCard = 0;

    bool operator==(const AccountBasics&) const = default;
};

// The account's columns; nullopt when there is no such account.
std::optional<AccountBasics> ReadAccount(WorldDatabase& db, int64_t account);
// Writes every column of AccountBasics of an existing account (false: no such account).
bool WriteAccount(WorldDatabase& db, int64_t account, const AccountBasics& basics);
// A new account row with these columns, its first stones (StoneAnswers' kFirstStoneHandle ...) and
// `platformUser` (empty: NULL, one of the world's own players); its id.
int64_t MakeAccount(WorldDatabase& db, const AccountBasics& basics, const std::string& platformUser = {});

enum class AccountList
{
    Cards,
    Teams,
    StoryMatches,
    Stones,
};

// A list's records in their order.
std::vector<game::BasicCard> HeldCardsOf(WorldDatabase& db, int64_t account);
std::vector<game::Team> TeamsOf(WorldDatabase& db, int64_t account);
std::vector<game::BasicMatch> StoryMatchesOf(WorldDatabase& db, int64_t account);
std::vector<game::BasicItem> StonesOf(WorldDatabase& db, int64_t account);
// Replaces a list whole.
void SetHeldCardsOf(WorldDatabase& db, int64_t account, const std::vector<game::BasicCard>& cards);
void SetTeamsOf(WorldDatabase& db, int64_t account, const std::vector<game::Team>& teams);
void SetStoryMatchesOf(WorldDatabase& db, int64_t account, const std::vector<game::BasicMatch>& matches);
void SetStonesOf(WorldDatabase& db, int64_t account, const std::vector<game::BasicItem>& stones);
// One card more at the end of the held cards (its handle must be new to the account), or one less.
void AddHeldCard(WorldDatabase& db, int64_t account, const game::BasicCard& card);
bool RemoveHeldCard(WorldDatabase& db, int64_t account, int64_t handle);
// One held card by its handle (found by the key's index); nullopt when the account holds none such.
std::optional<game::BasicCard> HeldCardOf(WorldDatabase& db, int64_t account, int64_t handle);
// The first of the held cards (the one a ranking shows), read alone; nullopt when none is held.
std::optional<game::BasicCard> FirstHeldCardOf(WorldDatabase& db, int64_t account);
// Writes a held card's new values in its place (false: the account holds no card of its handle).
bool UpdateHeldCard(WorldDatabase& db, int64_t account, const game::BasicCard& card);
// Whether the account holds a card of `character` (found by the cards' character index).
bool HoldsCardOf(WorldDatabase& db, int64_t account, int32_t character);
// The number of records of a list, without reading them (an index count).
int64_t CountOf(WorldDatabase& db, AccountList list, int64_t account);

std::set<int32_t> SkinsOwnedOf(WorldDatabase& db, int64_t account);
// False when the account owned the skin already.
bool AddSkinOwned(WorldDatabase& db, int64_t account, int32_t skin);

// The packages the shop offers the account, in the slots of the package list (at most
// kPackageSlots): the package, the server-clock ms its offer ends, the purchases left; and whether
// the bonus package was never bought. An account is offered none until the world sets its offers
// (the world's player and every account a new sign-in makes: NewAccountPackageOffers).
constexpr int kPackageSlots = 8;
struct PackageOffer
{
    int slot = 0;
    int32_t package = 0;
    int64_t endsAt = 0;
    int32_t buysLeft = 0;
};
struct PackageOffers
{
    std::vector<PackageOffer> offers;
    bool bonusFirstPurchase = false;
};
PackageOffers PackageOffersOf(WorldDatabase& db, int64_t account);
// The packages a new account is offered at `nowMs` (server-clock ms), in the slots the package list
// reads them from: the one-year package (12) in the first, for its year and one purchase; the bonus
// package (3) in the second, for its thirty days, three purchases and its first-purchase extra; the
// monthly package Superb (10) in the third, for its five days and one purchase; the 30-day pass (13)
// in the fourth, whose day the pass's own rows give (ThirtyDaysPass.h). On its first arrival after
// the tutorial the lobby opens the first of them by itself.
constexpr int32_t kOneYearPackage = 12;
constexpr int32_t kBonusPackage = 3;
constexpr int32_t kSuperbPackage = 10;
constexpr int32_t kThirtyDaysPackage = 13;
PackageOffers NewAccountPackageOffers(int64_t nowMs);
// Replaces the account's offers whole (a slot outside the list is not kept).
void SetPackageOffersOf(WorldDatabase& db, int64_t account, const PackageOffers& offers);

// True for a world with no account yet (a database just made): the program then sets its player up.
bool IsNewWorld(WorldDatabase& db);

// The account of a sign-in's user key: the one it signed in before; else the player's row 1 if no
// sign-in has taken it yet; else a new account, which starts as a new player (no nickname, the
// tutorial's first step) with the player account's allowances (gold, capacity, cost, stamina, the
// feature tutorials done), a copy of its held cards and line-ups, and the package offers of the
// player account.
int64_t SignIn(WorldDatabase& db, const std::string& userKey);

// The first guest uid a new device of the world may be given: one past the highest numeric sign-in
// key an account holds, and never below `atLeast` (the first guest uid, or one past the last one
// handed out while no sign-in has taken it yet). Two devices against one world are so two accounts.
int64_t FreeGuestUid(WorldDatabase& db, int64_t atLeast);
} // namespace servers
