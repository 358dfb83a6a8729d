/*
 * Answers the client's card requests out of the world's database: sales, locks, growth, passives,
 * teams, manager slots and skills. ServeTheCards ties each command to a handler that does the work
 * and to a second function that gives the answer without it. A handler checks the whole request
 * before it changes cards, so a refusal leaves them as they were. Growth and sales share Materials
 * for the checks and Release for the removal, which also empties manager slots. Charge times are
 * stored in milliseconds and sent in seconds.
 */
#include "tools/servers/CardWorld.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <vector>

#include "game/messages/AccountMessages.gen.h"
#include "game/messages/CardGrowthMessages.gen.h"
#include "game/messages/CardsMessages.gen.h"
#include "game/messages/GachaMessages.gen.h" // SC_SkillUse_ItemGacha
#include "tools/content/ContentDesignData.h" // the evolutions of the design data
#include "tools/servers/AccountRows.h"
#include "tools/servers/CardGrowthAnswers.h"
#include "tools/servers/ItemBoxes.h" // GiveStone
#include "tools/servers/WorldAnswers.h"

namespace servers
{
namespace
{
using game::BasicCard;
using game::MSG_COMMAND;

constexpr size_t kManagerSlots = kManagerSlotCount;
// An SC_Card change the client skips: it completes a refused sale's awaited set.
constexpr int32_t kCardUntouched = 3;

// A slot needs no row: ManagersOf starts from default slots and fills in those it finds. The
// primary keys let the INSERT OR REPLACE statements below overwrite a slot or a team in place.
constexpr const char* kCardTables = R"sql(
CREATE TABLE IF NOT EXISTS card_managers (
    account INTEGER NOT NULL,
    slot INTEGER NOT NULL,            -- 0-5 in the client's slot order
    card INTEGER NOT NULL,            -- the held card's handle, 0: none
    ready_at INTEGER NOT NULL DEFAULT 0, -- server-clock ms the slot's skill is charged again
    PRIMARY KEY (account, slot)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS team_abilities (
    account INTEGER NOT NULL,
    team INTEGER NOT NULL,            -- the team number, 1-5
    ability INTEGER NOT NULL,
    PRIMARY KEY (account, team)
) WITHOUT ROWID;
)sql";

void EnsureCards(WorldDatabase& db)
{
    db.EnsureTables(kCardTables);
}

// Gives exactly kManagerSlots entries whatever the table holds, with the index as the slot number;
// the skill handler relies on that to turn a position back into a slot.
std::vector<ManagerSlot> ManagersOf(WorldDatabase& db, int64_t account)
{
    std::vector<ManagerSlot> slots(kManagerSlots);
    Statement s = db.Prepare("SELECT slot, card, ready_at FROM card_managers WHERE account = ?1");
    s.BindAll(account);
    // The range is checked before the row's slot is used as an index, so a row outside it is
    // skipped rather than written past the vector.
    while (s.Step())
        if (s.Int(0) >= 0 && s.Int(0) < static_cast<int64_t>(kManagerSlots))
            slots[static_cast<size_t>(s.Int(0))] = {s.Int(1), s.Int(2)};
    return slots;
}

// The materials of a growth (or the cards of a sale): the non-zero handles, each held, not the base,
// not locked, not fielded and named once; nullopt when one is not (or there is none, or more than
// `most`). A manager or a card wearing stones may go (the client warns of both first).
template <size_t N>
std::optional<std::vector<BasicCard>> Materials(WorldDatabase& db, int64_t account, int64_t base,
                                                const int64_t (&handles)[N], size_t most)
{
    // Read once for the whole request; the loop below only tests against it.
    const std::set<int64_t> used = FieldedCardsOf(db, account);
    std::vector<BasicCard> cards;
    for (int64_t handle : handles)
    {
        // The request's array has a fixed size, and its unused places are 0. {7, 0, 9} names two
        // cards.
        if (handle == 0)
            continue;
        // The base must not be eaten by its own growth, and a card named twice must not count
        // twice: {7, 0, 7} refuses the whole request. A sale has no base and passes 0, which no
        // handle reaching this test can equal.
        if (handle == base || used.count(handle) != 0 ||
            std::any_of(cards.begin(), cards.end(), [handle](const BasicCard& c) { return c.iHandle == handle; }))
            return std::nullopt;
        std::optional<BasicCard> card = HeldCardOf(db, account, handle);
        // One bad handle refuses them all. Nothing has been removed yet, so there is nothing to
        // undo.
        if (!card || card->iFavorite != 0)
            return std::nullopt;
        cards.push_back(*card);
    }
    if (cards.empty() || cards.size() > most)
        return std::nullopt;
    return cards;
}

// A card leaves the account: a manager slot it held is empty from then on. The stones it wore stay
// the account's, worn by no card (a card is what names the stones it wears).
void Release(WorldDatabase& db, int64_t account, int64_t handle)
{
    RemoveHeldCard(db, account, handle);
    // The slot's row stays, with its charge cleared too, so the next card put there does not
    // inherit the wait of the one that left.
    db.Prepare("UPDATE card_managers SET card = 0, ready_at = 0 WHERE account = ?1 AND card = ?2")
        .BindAll(account, handle)
        .Run();
}

// Removes the materials and gives the SC_Card frames that tell the client so.
std::vector<FrameBytes> Consume(WorldDatabase& db, int64_t account, const std::vector<BasicCard>& materials)
{
    // The frames are built from the copies Materials made, so they can still be written once the
    // rows are gone. Callers put their own frames behind these, and the client sees the materials
    // leave before it sees the result.
    std::vector<FrameBytes> frames;
    for (const BasicCard& card : materials)
    {
        Release(db, account, card.iHandle);
        frames.push_back(CardAnswer(kCardRemoved, card));
    }
    return frames;
}

FrameBytes Money(WorldDatabase& db, int64_t account)
{
    // An account that cannot be found is told as a default AccountBasics instead of failing the
    // request.
    const AccountBasics a = ReadAccount(db, account).value_or(AccountBasics{});
    return MoneyAnswer(a.gold, a.crystals);
}

// Sends the same kinds of message as a completed sale, but with SC_SellCard first at price 0, then
// the money, then a card change that touches no card.
std::vector<FrameBytes> SaleRefused(WorldDatabase& db, int64_t account)
{
    game::SC_SellCard* msg = game::SC_SellCard::New();
    msg->price = 0;
    BasicCard none{};
    std::vector<FrameBytes> frames{LoopbackGameServer::Frame(msg)};
    // The money as it stands; when even that cannot be read, none (the client keeps its own).
    try
    {
        // The read has a transaction of its own, and a database error in it costs only the money
        // frame: the other two are still sent.
        frames.push_back(db.Transact([&] { return Money(db, account); }));
    }
    catch (const DatabaseError&)
    {
    }
    frames.push_back(CardAnswer(kCardUntouched, none));
    return frames;
}

std::vector<FrameBytes> Sell(WorldDatabase& db, const GameFrame& request, int64_t account)
{
    const auto* asked = world::Asked<game::CS_SellCard>(request);
    if (asked == nullptr)
        return SaleRefused(db, account);
    // Every card is checked here before the loop below releases the first, so a sale goes through
    // whole or not at all.
    const std::optional<std::vector<BasicCard>> sold =
        Materials(db, account, 0, asked->sell_card_handle, std::size(asked->sell_card_handle));
    if (!sold)
        return SaleRefused(db, account);
    int64_t price = 0;
    std::vector<int64_t> handles;
    for (const BasicCard& card : *sold)
    {
        // A card of level 0 is priced as level 1, so no card goes for nothing: cards of levels 0,
        // 1 and 10 fetch 1 + 1 + 10 = 12 times kSaleGoldPerLevel.
        price += kSaleGoldPerLevel * std::max<int64_t>(1, card.iLv);
        handles.push_back(card.iHandle);
        Release(db, account, card.iHandle);
    }
    world::Pay(db, account, world::Money::Gold, price);
    // Read after the payment, because the reply carries the player's total and not the difference.
    const AccountBasics a = ReadAccount(db, account).value_or(AccountBasics{});
    return SaleAnswers(static_cast<int32_t>(price), handles, a.gold, a.crystals);
}

std::vector<FrameBytes> LockAnswer(int32_t result)
{
    return world::OneWith(&game::SC_CardLock::result, result);
}

std::vector<FrameBytes> Lock(WorldDatabase& db, const GameFrame& request, int64_t account)
{
    const auto* asked = world::Asked<game::CS_CardLock>(request);
    // An unreadable request gives no card, so the one test below covers both cases and `asked` is
    // known to be set after it.
    std::optional<BasicCard> card = asked ? HeldCardOf(db, account, asked->card_sid) : std::nullopt;
    if (!card)
        return LockAnswer(kCardLockRefused);
    // Any non-zero value is stored as 1. Materials refuses a card with this flag, which keeps it
    // from being sold or used up.
    card->iFavorite = asked->iFavorite ? 1 : 0;
    UpdateHeldCard(db, account, *card);
    return LockAnswer(0);
}

std::vector<FrameBytes> Upgrade(WorldDatabase& db, const GameFrame& request, int64_t account)
{
    const auto* asked = world::Asked<game::CS_SpecialEnchant>(request);
    BasicCard none{};
    if (asked == nullptr)
        return UpgradeAnswers(none, kUpgradeRefused);
    std::optional<BasicCard> base = HeldCardOf(db, account, asked->enchant_card);
    // The ceiling is tested before the materials are looked at, so a card already at the top costs
    // the player nothing.
    if (!base || asked->enchant_card == 0 || base->iSpecialEnchantLv >= kMaxUpgrades)
        return UpgradeAnswers(base.value_or(none), kUpgradeRefused);
    const auto materials = Materials(db, account, base->iHandle, asked->resource_card, std::size(asked->resource_card));
    if (!materials)
        return UpgradeAnswers(*base, kUpgradeRefused);
    // `base` was read before this removal and stays valid, since Materials refuses a list that
    // names the base.
    std::vector<FrameBytes> frames = Consume(db, account, *materials);
    base->iSpecialEnchantLv = static_cast<uint8_t>(base->iSpecialEnchantLv + 1);
    UpdateHeldCard(db, account, *base);
    // The upgraded card and the closing SC_SpecialEnchant follow the removals of the materials.
    for (FrameBytes& frame : UpgradeAnswers(*base, 0))
        frames.push_back(std::move(frame));
    return frames;
}

std::vector<FrameBytes> EvolutionFailed(int32_t reason)
{
    return world::OneWith(&game::SC_EvolutionFail::fail_reason, reason);
}

// The evolutions the design data holds: the character that evolves, the form it becomes, the
// material characters it takes one card each of, and its gold.
struct EvolutionRule
{
    int32_t from;
    int32_t to;
    // The order does not matter, as both sides are sorted before they are compared. A character
    // listed twice would call for two cards of it.
    std::array<int32_t, 2> materials;
    int64_t cost;
};
constexpr EvolutionRule kEvolutionRules[] = {
    {content::kEvolvingCharacter,
     content::kEvolvedCharacter,
     {content::kEvolutionMaterials[0], content::kEvolutionMaterials[1]},
     content::kEvolutionCost},
};

// The pointer leads into the constant table and stays valid. Null means the character has no form
// to become, and Evolve then raises iOverdriveLv instead.
const EvolutionRule* EvolutionOf(int32_t character)
{
    for (const EvolutionRule& rule : kEvolutionRules)
        if (rule.from == character)
            return &rule;
    return nullptr;
}

// A card the design data evolves becomes its evolved form: the materials must be one card of each
// material character, the gold is spent, the card keeps its handle (and its place in line-ups),
// back at level 1. The evolved card is new when the account held no card of that character.
std::vector<FrameBytes> EvolveIntoItsForm(WorldDatabase& db, int64_t account, BasicCard base,
                                          const std::vector<BasicCard>& materials, const EvolutionRule& rule)
{
    std::vector<int32_t> given;
    for (const BasicCard& card : materials)
        given.push_back(card.iId);
    std::vector<int32_t> wanted(rule.materials.begin(), rule.materials.end());
    // Sorted, the two lists compare as sets that count repeats. For wanted characters {3, 5},
    // cards of {5, 3} match, while {3, 3}, {3} and {3, 5, 5} do not.
    std::sort(given.begin(), given.end());
    std::sort(wanted.begin(), wanted.end());
    if (given != wanted)
        return EvolutionFailed(kEvolutionRefused);
    // Comes after the match and before Consume: wrong materials cost no gold, and too little gold
    // costs no cards.
    if (!world::Spend(db, account, world::Money::Gold, rule.cost))
        return EvolutionFailed(kEvolutionNoGold);
    // Read before the base is rewritten, or the evolved card would find itself and never be new.
    // The materials are still held at this point, so one of the evolved character counts as well.
    const std::vector<BasicCard> held = HeldCardsOf(db, account);
    const bool isNew =
        std::none_of(held.begin(), held.end(), [&](const BasicCard& card) { return card.iId == rule.to; });
    std::vector<FrameBytes> frames = Consume(db, account, materials);
    game::SC_Evolution* msg = game::SC_Evolution::New();
    msg->price = static_cast<int32_t>(rule.cost);
    // Copied before the fields below change, so the message can show the card both as it was and
    // as it becomes.
    msg->original_card = base;
    base.iId = rule.to;
    base.iLv = 1;
    base.iExp = 0;
    // `base` is this function's own copy, so nothing is stored until this call, which writes the
    // new form under the old handle.
    UpdateHeldCard(db, account, base);
    msg->replaced_card = base;
    msg->isnewcard = isNew ? 1 : 0;
    msg->removed_card_count = 0;
    frames.push_back(CardAnswer(kCardUpdated, base));
    frames.push_back(Money(db, account));
    frames.push_back(LoopbackGameServer::Frame(msg));
    return frames;
}

std::vector<FrameBytes> Evolve(WorldDatabase& db, const GameFrame& request, int64_t account)
{
    const auto* asked = world::Asked<game::CS_Evolution>(request);
    if (asked == nullptr)
        return EvolutionFailed(kEvolutionRefused);
    std::optional<BasicCard> base = HeldCardOf(db, account, asked->original_card_handle);
    if (!base || asked->original_card_handle == 0)
        return EvolutionFailed(kEvolutionRefused);
    // A character with a rule evolves by that rule alone. The iOverdriveLv ceiling and the raise
    // below are for the others.
    if (const EvolutionRule* rule = EvolutionOf(base->iId))
    {
        const auto materials =
            Materials(db, account, base->iHandle, asked->material_card_handle, std::size(asked->material_card_handle));
        return materials ? EvolveIntoItsForm(db, account, *base, *materials, *rule)
                         : EvolutionFailed(kEvolutionRefused);
    }
    // Has a reason of its own, and is tested before the materials so that none are used up at the
    // ceiling.
    if (base->iOverdriveLv >= kMaxEvolutions)
        return EvolutionFailed(kEvolutionAtTop);
    const auto materials =
        Materials(db, account, base->iHandle, asked->material_card_handle, std::size(asked->material_card_handle));
    if (!materials)
        return EvolutionFailed(kEvolutionRefused);
    std::vector<FrameBytes> frames = Consume(db, account, *materials);
    game::SC_Evolution* msg = game::SC_Evolution::New();
    msg->original_card = *base;
    // On this path the character stays the same and only the evolution count rises, while level
    // and experience start over. That is why the card is never reported as new.
    base->iOverdriveLv = static_cast<uint8_t>(base->iOverdriveLv + 1);
    base->iLv = 1;
    base->iExp = 0;
    UpdateHeldCard(db, account, *base);
    msg->replaced_card = *base;
    msg->isnewcard = 0;
    frames.push_back(CardAnswer(kCardUpdated, *base));
    frames.push_back(LoopbackGameServer::Frame(msg));
    return frames;
}

std::vector<FrameBytes> PassiveAnswer(uint8_t code)
{
    return world::OneWith(&game::SC_UpdatePassive::error_code, code);
}

std::vector<FrameBytes> Specialise(WorldDatabase& db, const GameFrame& request, int64_t account)
{
    const auto* asked = world::Asked<game::CS_UpdatePassive>(request);
    std::optional<BasicCard> card = asked ? HeldCardOf(db, account, asked->card_sid) : std::nullopt;
    // Type 0 sets the levels sent with the request, and type 1 resets the card to kReset, ignoring
    // the levels sent.
    if (!card || (asked->type != 0 && asked->type != 1))
        return PassiveAnswer(kPassiveNoCard);
    constexpr uint8_t kReset[4] = {1, 0, 0, 0};
    const uint8_t* wanted = asked->type == 1 ? kReset : asked->passive_lv;
    // A card already at the reset levels gets its own code, and is neither written nor announced
    // as updated.
    if (asked->type == 1 && std::equal(kReset, kReset + 4, card->iPassiveLv))
        return PassiveAnswer(kPassiveNothingToReset);
    // Counts only the levels that rise; a lowered one neither refunds nor offsets. From {1, 0, 0,
    // 0} to {3, 2, 0, 0} is 2 + 2 = 4 levels to pay, and from {3, 2, 0, 0} to {1, 4, 0, 0} is 2.
    int64_t raised = 0;
    for (size_t i = 0; i < 4; ++i)
    {
        // Leaving in mid-loop is harmless, because the gold and the card are touched only after
        // all four levels have passed.
        if (wanted[i] > kMaxPassiveLevel)
            return PassiveAnswer(kPassiveNoCard);
        raised += std::max(0, wanted[i] - card->iPassiveLv[i]);
    }
    // A reset is free: the type test comes first, so Spend is not called for it.
    if (asked->type == 0 && !world::Spend(db, account, world::Money::Gold, raised * kPassiveGoldPerLevel))
        return PassiveAnswer(kPassiveNoGold);
    std::copy(wanted, wanted + 4, card->iPassiveLv);
    UpdateHeldCard(db, account, *card);
    std::vector<FrameBytes> frames{CardAnswer(kCardUpdated, *card), Money(db, account)};
    frames.push_back(PassiveAnswer(0).front());
    return frames;
}

std::vector<FrameBytes> TeamAnswer(const game::Team& team)
{
    game::SC_UpdateTeam* msg = game::SC_UpdateTeam::New();
    msg->updated_team = team;
    return world::One(msg);
}

std::vector<FrameBytes> UpdateTeam(WorldDatabase& db, const GameFrame& request, int64_t account)
{
    const auto* asked = world::Asked<game::CS_UpdateTeam>(request);
    if (asked == nullptr)
        return TeamAnswer(game::Team{.iTeamId = -1});
    const game::Team& sent = asked->updated_team;
    // Teams are numbered 0 to 4 in this message. A number outside that is sent back as it came,
    // and nothing is stored.
    if (sent.iTeamId < 0 || sent.iTeamId > 4)
        return TeamAnswer(sent);
    std::vector<game::Team> teams = TeamsOf(db, account);
    // Points at the stored team of that number, or at the end when there is none yet. The refusal
    // and the replacement below both depend on which it is.
    auto kept =
        std::find_if(teams.begin(), teams.end(), [&](const game::Team& t) { return t.iTeamId == sent.iTeamId; });
    bool held = true;
    // An empty place (0) is fine, but a single card the account does not hold refuses the whole
    // team.
    for (int64_t handle : sent.iCardHandle)
        held = held && (handle == 0 || HeldCardOf(db, account, handle).has_value());
    const bool support = asked->support_card_sid == 0 || HeldCardOf(db, account, asked->support_card_sid).has_value();
    // A refusal answers with the team as stored, or an empty one of that number, so the client is
    // told what the database holds and not what it asked for.
    if (!held || !support)
        return TeamAnswer(kept != teams.end() ? *kept : game::Team{.iTeamId = sent.iTeamId});
    if (kept != teams.end())
        *kept = sent;
    else
        teams.push_back(sent);
    // The whole list is written back, so the other teams must still be in it; that is why it was
    // read in full and changed in one place.
    SetTeamsOf(db, account, teams);
    // The support card is checked for every team but stored only with team 4. FieldedCardsOf
    // counts it from there, so it cannot be sold or used as a material.
    if (sent.iTeamId == 4)
        db.Prepare("UPDATE accounts SET pvp_support_card = ?2 WHERE id = ?1")
            .BindAll(account, asked->support_card_sid)
            .Run();
    return TeamAnswer(sent);
}

std::vector<FrameBytes> MainTeamAnswer(uint8_t team, uint8_t code)
{
    game::SC_MainTeam* msg = game::SC_MainTeam::New();
    msg->main_team_id = team;
    msg->error_code = code;
    return world::One(msg);
}

std::vector<FrameBytes> MainTeam(WorldDatabase& db, const GameFrame& request, int64_t account)
{
    const auto* asked = world::Asked<game::CS_MainTeam>(request);
    // A team out of range is named in the refusal; an unreadable request has no team to name and
    // gets 0.
    if (asked == nullptr || asked->team_id > 4)
        return MainTeamAnswer(asked ? asked->team_id : 0, kNoSuchTeam);
    db.Prepare("UPDATE accounts SET main_team = ?2 WHERE id = ?1").BindAll(account, asked->team_id).Run();
    return MainTeamAnswer(asked->team_id, 0);
}

// A notification: the client reports its line-ups' ratings and awaits nothing; they are kept.
std::vector<FrameBytes> TeamAbility(WorldDatabase& db, const GameFrame& request, int64_t account)
{
    // Rows are numbered from 1 while the message's array starts at 0, so ability[0] is kept as
    // team 1 and ability[4] as team 5. A later report replaces the earlier one.
    if (const auto* asked = world::Asked<game::CS_TeamAbility>(request))
        for (int team = 0; team < 5; ++team)
            db.Prepare("INSERT OR REPLACE INTO team_abilities (account, team, ability) VALUES (?1, ?2, ?3)")
                .BindAll(account, team + 1, asked->ability[team])
                .Run();
    return {};
}

std::vector<FrameBytes> ManagersAnswer(const std::vector<ManagerSlot>& slots, int64_t now)
{
    return {ManagersFrame(slots, now)};
}

// A scouter's skill finds a Vorn stone: a new level-1 stone of kScoutedStoneItem held by the
// account, the client told of it (SC_Item_Add) and of its finding (SC_SkillUse_ItemGacha, which the
// manager panel's stone reveal plays once the skill's popup has gone).
std::vector<FrameBytes> ScoutedStone(WorldDatabase& db, int64_t account)
{
    std::vector<FrameBytes> frames;
    // GiveStone is handed `frames`, so whatever it adds stands ahead of SC_SkillUse_ItemGacha,
    // which names the stone by the ids returned here.
    const game::BasicItem stone = GiveStone(db, account, kScoutedStoneItem, frames);
    game::SC_SkillUse_ItemGacha* found = game::SC_SkillUse_ItemGacha::New();
    found->item_id = stone.id;
    found->item_sid = stone.sid;
    frames.push_back(LoopbackGameServer::Frame(found));
    return frames;
}

std::vector<FrameBytes> SkillFailed(int64_t card, int32_t reason)
{
    game::SC_UseSkillFail* msg = game::SC_UseSkillFail::New();
    msg->card_handle = card;
    msg->fail_reason = reason;
    return world::One(msg);
}
} // namespace

std::set<int64_t> FieldedCardsOf(WorldDatabase& db, int64_t account)
{
    // The mutex is recursive, so a thread that already holds the database's lock can call this
    // without blocking itself.
    std::lock_guard<std::recursive_mutex> lock(db.Lock());
    std::set<int64_t> used;
    for (const game::Team& team : TeamsOf(db, account))
        for (int64_t handle : team.iCardHandle)
            if (handle != 0)
                used.insert(handle);
    // The support card is in no team's handle list, so it is added separately. Cards in manager
    // slots are not counted as fielded.
    if (const auto basics = ReadAccount(db, account); basics && basics->pvpSupportCard != 0)
        used.insert(basics->pvpSupportCard);
    return used;
}

std::vector<ManagerSlot> ManagerSlotsOf(WorldDatabase& db, int64_t account)
{
    std::lock_guard<std::recursive_mutex> lock(db.Lock());
    // Makes the tables itself, so a caller need not have gone through a served request first.
    EnsureCards(db);
    return ManagersOf(db, account);
}

void SetManagerSlotsOf(WorldDatabase& db, int64_t account, const std::vector<ManagerSlot>& slots)
{
    std::lock_guard<std::recursive_mutex> lock(db.Lock());
    EnsureCards(db);
    // Writes only the slots the vector has: a shorter one leaves the later rows as they were, and
    // entries beyond kManagerSlots are ignored.
    for (size_t i = 0; i < kManagerSlots && i < slots.size(); ++i)
        db.Prepare("INSERT OR REPLACE INTO card_managers (account, slot, card, ready_at) VALUES (?1, ?2, ?3, ?4)")
            .BindAll(account, static_cast<int64_t>(i), slots[i].card, slots[i].readyAt)
            .Run();
}

FrameBytes ManagersFrame(const std::vector<ManagerSlot>& slots, int64_t now)
{
    game::SC_UpdateManager* msg = game::SC_UpdateManager::New();
    for (size_t i = 0; i < kManagerSlots && i < slots.size(); ++i)
    {
        msg->updated_manager[i].manager_card_handle = slots[i].card;
        // Rounds up to whole seconds, so the client is not shown a full charge while the skill
        // handler would still refuse: 1 ms left gives 1, 1000 gives 1, 1001 gives 2. A time
        // already past gives 0.
        msg->updated_manager[i].remain_cooltime =
            static_cast<uint32_t>(std::max<int64_t>(0, (slots[i].readyAt - now + 999) / 1000));
    }
    return LoopbackGameServer::Frame(msg);
}

void ServeTheCards(LoopbackGameServer& server)
{
    // This refusal reads the account's money, so it needs the server for the database and the
    // account. The lambda keeps a reference, and the server must outlive it.
    world::Serve(server, MSG_COMMAND::CS_SELL_CARD, EnsureCards, Sell, [&server](const GameFrame& request) {
        return SaleRefused(server.World(), server.AccountOf(request.connection));
    });
    world::Serve(server, MSG_COMMAND::CS_CARD_LOCK, EnsureCards, Lock,
                 [](const GameFrame&) { return LockAnswer(kCardLockRefused); });
    world::Serve(server, MSG_COMMAND::CS_SPECIAL_ENCHANT, EnsureCards, Upgrade,
                 [](const GameFrame&) { return UpgradeAnswers(BasicCard{}, kUpgradeRefused); });
    world::Serve(server, MSG_COMMAND::CS_EVOLUTION, EnsureCards, Evolve,
                 [](const GameFrame&) { return EvolutionFailed(kEvolutionRefused); });
    world::Serve(server, MSG_COMMAND::CS_UPDATE_PASSIVE, EnsureCards, Specialise,
                 [](const GameFrame&) { return PassiveAnswer(kPassiveNoCard); });
    world::Serve(server, MSG_COMMAND::CS_UPDATE_TEAM, EnsureCards, UpdateTeam,
                 [](const GameFrame&) { return TeamAnswer(game::Team{.iTeamId = -1}); });
    world::Serve(server, MSG_COMMAND::CS_MAIN_TEAM, EnsureCards, MainTeam,
                 [](const GameFrame&) { return MainTeamAnswer(0, kNoSuchTeam); });
    world::Serve(server, MSG_COMMAND::CS_TEAM_ABILITY, EnsureCards, TeamAbility,
                 [](const GameFrame&) { return std::vector<FrameBytes>{}; });

    // The manager slots: stored as sent (a card the account does not hold is taken as none; a card
    // that stays in its slot keeps its charge), and read back on the client's refresh.
    world::Serve(
        server, MSG_COMMAND::CS_UPDATE_MANAGER, EnsureCards,
        [&server](WorldDatabase& db, const GameFrame& request, int64_t account) {
            std::vector<ManagerSlot> slots = ManagersOf(db, account);
            if (const auto* asked = world::Asked<game::CS_UpdateManager>(request))
                for (size_t i = 0; i < kManagerSlots; ++i)
                {
                    const int64_t card =
                        HeldCardOf(db, account, asked->manager_card[i]).has_value() ? asked->manager_card[i] : 0;
                    if (card != slots[i].card)
                        slots[i] = {card, 0};
                }
            // After an unreadable request the slots are still as they were read, so this stores
            // the same values again and the answer shows the current state.
            SetManagerSlotsOf(db, account, slots);
            return ManagersAnswer(slots, server.Now());
        },
        [&server](const GameFrame&) { return ManagersAnswer(std::vector<ManagerSlot>(kManagerSlots), server.Now()); });
    world::Serve(
        server, MSG_COMMAND::CS_MANAGER_INFO, EnsureCards,
        [&server](WorldDatabase& db, const GameFrame&, int64_t account) {
            return ManagersAnswer(ManagersOf(db, account), server.Now());
        },
        [&server](const GameFrame&) { return ManagersAnswer(std::vector<ManagerSlot>(kManagerSlots), server.Now()); });

    // A manager's skill: used when its card holds a slot whose charge is full, then charging again.
    world::Serve(
        server, MSG_COMMAND::CS_USE_SKILL, EnsureCards,
        [&server](WorldDatabase& db, const GameFrame& request, int64_t account) {
            const auto* asked = world::Asked<game::CS_UseSkill>(request);
            // The checks run from held, to in a slot, to charged, each with its own reason, and
            // all of them come before the charge is spent.
            if (asked == nullptr || asked->card_handle == 0 || !HeldCardOf(db, account, asked->card_handle))
                return SkillFailed(asked ? asked->card_handle : 0, kSkillNoCard);
            const std::vector<ManagerSlot> slots = ManagersOf(db, account);
            auto slot = std::find_if(slots.begin(), slots.end(),
                                     [&](const ManagerSlot& s) { return s.card == asked->card_handle; });
            if (slot == slots.end())
                return SkillFailed(asked->card_handle, kSkillNotManager);
            // Read once, so the charge test and the new ready time are taken from the same
            // instant.
            const int64_t now = server.Now();
            // A slot ready exactly now may be used, which agrees with the 0 seconds ManagersFrame
            // gives for it.
            if (slot->readyAt > now)
                return SkillFailed(asked->card_handle, kSkillCharging);
            // Written straight to the one slot, leaving the other rows alone. The cooldown is
            // widened to 64 bits before it is turned into milliseconds.
            db.Prepare("UPDATE card_managers SET ready_at = ?3 WHERE account = ?1 AND slot = ?2")
                .BindAll(account, static_cast<int64_t>(slot - slots.begin()),
                         now + static_cast<int64_t>(kSkillCoolDownSeconds) * 1000)
                .Run();
            std::vector<FrameBytes> frames;
            const size_t index = static_cast<size_t>(slot - slots.begin());
            // Only a card in one of kScouterSlots finds a stone; for the others `frames` stays
            // empty and SC_UseSkill is the whole answer.
            if (std::find(std::begin(kScouterSlots), std::end(kScouterSlots), index) != std::end(kScouterSlots))
                frames = ScoutedStone(db, account);
            game::SC_UseSkill* msg = game::SC_UseSkill::New();
            msg->card_handle = asked->card_handle;
            msg->skill_level = 1;
            // Sent in seconds, as in ManagersFrame, though the table holds the moment in
            // milliseconds.
            msg->remain_cooltime = kSkillCoolDownSeconds;
            frames.push_back(LoopbackGameServer::Frame(msg));
            return frames;
        },
        [](const GameFrame& request) {
            // Reads the request again so that the failure names the card the client asked about,
            // or 0 when it cannot be read.
            const auto* asked = world::Asked<game::CS_UseSkill>(request);
            return SkillFailed(asked ? asked->card_handle : 0, kSkillNoCard);
        });
}
} // namespace servers
