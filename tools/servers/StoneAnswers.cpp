/*
 * Plays the world's side of the stone requests: listing, marking, selling, enchanting, wearing,
 * evolving, combining and re-granting options. The held stones live in m_Stones by handle, and
 * m_Offers keeps the re-granted options that wait for the player's choice; the gold, cards and
 * dimension stones come with each request in the StoneAccount. Handles tells which message ids
 * belong here and Answer carries one out, filling the frames to send back. A case makes its checks
 * before it changes anything, so a refused request leaves stones, cards and money as they were.
 */
#include "tools/servers/StoneAnswers.h"

#include <algorithm>
#include <iterator>

#include "game/messages/CNetConverter.h"
#include "game/messages/StonesMessages.gen.h"
#include "tools/content/StoneItemRows.h"
#include "tools/servers/CardGrowthAnswers.h" // CardAnswer, MoneyAnswer
#include "tools/servers/LoopbackGameServer.h"

namespace servers
{
namespace
{
using game::BasicItem;
using game::MSG_COMMAND;
namespace items = content::stoneitems;

// The stone's top level, and the results the client tells apart.
constexpr uint8_t kTopLevel = 16;
// The general refusal: a stone not held, a worn stone where a free one is needed, a level too high
// or too low, or a card or slot that does not exist.
constexpr int32_t kRefused = 1;
constexpr int32_t kNoGold = 4;
// Combining reports missing gold by a number of its own; the other cases use kNoGold.
constexpr int32_t kCombineNoGold = 7;
constexpr int32_t kNotEnoughCards = 1001;
constexpr uint8_t kNoDimensionStone = 103;
// The option a re-grant offers (the design data's one added option) and its value.
constexpr int32_t kOfferedOption = 1;
// Also the step by which a repeated re-grant raises the option, as the offer adds it to the value
// the stone already has.
constexpr int32_t kOfferedValue = 5;

BasicItem Stone(int64_t handle, int32_t id, uint8_t level)
{
    BasicItem stone{};
    stone.sid = handle;
    stone.id = id;
    stone.level = level;
    return stone;
}

template <class Msg> const Msg* Read(const GameFrame& request)
{
    return game::CNetConverter::ByteArrayToObject<Msg>(request.bytes.data(), request.bytes.size(), 0);
}

// The factor of the enchant price. A unique stone counts as the number of ranks, whatever its
// row's value says.
int32_t Rank(const items::StoneItemRow& row)
{
    return row.rare == items::kUniqueRare ? items::kEnchantRanks : row.value;
}

// As the client's price rules count them (NumValCalculator).
int32_t SalePrice(const items::StoneItemRow& row, uint8_t level)
{
    // The product is halved in whole numbers, so an odd one loses its half: a price of 101 at
    // level 3 gives 101 + 303 / 2 = 252.
    return row.sellingPrice + level * row.sellingPrice / 2;
}
int32_t EnchantPrice(const items::StoneItemRow& row, uint8_t level)
{
    const int32_t cost = items::kEnchantGoldPerRank * Rank(row);
    // Each level above the first adds four tenths of the base cost, cut to whole gold. With a base
    // cost of 1000, level 1 pays 1000 and level 3 pays 1000 + 800 = 1800.
    return cost + static_cast<int32_t>(static_cast<float>((level - 1) * cost) * 0.4f);
}
int32_t EvolutionPrice(const items::StoneItemRow& row)
{
    // Doubles with each value: 1 costs 1000, 3 costs 4000, 5 costs 16000. A value outside 1 to 5
    // costs nothing, and the test also keeps the shift within its range.
    return row.value >= 1 && row.value <= 5 ? 1000 << (row.value - 1) : 0;
}

FrameBytes Update(const BasicItem& stone)
{
    game::SC_Item_Update* msg = game::SC_Item_Update::New();
    msg->item = stone;
    return LoopbackGameServer::Frame(msg);
}
FrameBytes Remove(int64_t handle)
{
    game::SC_Item_Remove* msg = game::SC_Item_Remove::New();
    msg->sid = handle;
    return LoopbackGameServer::Frame(msg);
}
// An answer that carries nothing but its result. The cast takes the type of the message's own
// field, so one helper serves messages whose result fields differ in type.
template <class Msg> FrameBytes ResultOnly(int32_t result)
{
    Msg* msg = Msg::New();
    msg->result = static_cast<decltype(msg->result)>(result);
    return LoopbackGameServer::Frame(msg);
}
// A success answer with the stone's record behind the message as its tail.
template <class Msg> FrameBytes ResultWithStone(const BasicItem& stone)
{
    Msg* msg = Msg::New();
    msg->result = 0;
    return LoopbackGameServer::FrameWithTail(LoopbackGameServer::Frame(msg), std::vector<BasicItem>{stone});
}

// Looks through the slots of all the account's cards. An empty slot holds 0, so a handle of 0
// would match it; callers must rule 0 out first.
bool Worn(const std::vector<game::BasicCard>& cards, int64_t handle)
{
    for (const game::BasicCard& card : cards)
        for (int64_t worn : card.iItemHandle)
            if (worn == handle)
                return true;
    return false;
}

// The pointer points into the vector itself: changes through it reach the card, and erasing a card
// makes it stale.
game::BasicCard* FindCard(std::vector<game::BasicCard>& cards, int64_t handle)
{
    for (game::BasicCard& card : cards)
        if (card.iHandle == handle)
            return &card;
    return nullptr;
}
} // namespace

// Two stones of one item at levels 1 and 5, and one of another already at the top level, where
// enchanting is refused and evolution becomes possible.
std::vector<BasicItem> FirstStones()
{
    return {Stone(kFirstStoneHandle, 901, 1), Stone(kFirstStoneHandle + 1, 901, 5),
            Stone(kFirstStoneHandle + 2, 902, kTopLevel)};
}

StoneAnswers::StoneAnswers()
{
    SetStones(FirstStones());
}

// Replaces the held stones but, unlike SetStones, keeps the offers of stones still held and does
// not lower the next handle. A handle given out before is therefore not given to a new stone after
// a reload.
void StoneAnswers::LoadStones(const std::vector<BasicItem>& stones)
{
    m_Stones.clear();
    for (const BasicItem& stone : stones)
    {
        m_Stones[stone.sid] = stone;
        // Stays above the highest handle seen: with 12 next, a stone of handle 40 makes it 41,
        // while one of handle 8 leaves it at 12.
        m_NextHandle = std::max(m_NextHandle, stone.sid + 1);
    }
    // An offer of a stone no longer held waits for nothing.
    for (auto it = m_Offers.begin(); it != m_Offers.end();)
        it = m_Stones.count(it->first) != 0 ? std::next(it) : m_Offers.erase(it);
}

// Starts afresh: waiting offers are dropped and the handles count from kFirstStoneHandle again, or
// from just past the highest handle given.
void StoneAnswers::SetStones(const std::vector<BasicItem>& stones)
{
    m_Stones.clear();
    m_Offers.clear();
    m_NextHandle = kFirstStoneHandle;
    for (const BasicItem& stone : stones)
    {
        m_Stones[stone.sid] = stone;
        m_NextHandle = std::max(m_NextHandle, stone.sid + 1);
    }
}

// These are the ids Answer has a case for, so the two lists must change together.
bool StoneAnswers::Handles(uint16_t id)
{
    switch (static_cast<MSG_COMMAND>(id))
    {
        case MSG_COMMAND::CS_ITEM_LIST:
        case MSG_COMMAND::CS_ITEM_LOCK:
        case MSG_COMMAND::CS_ITEM_SELL:
        case MSG_COMMAND::CS_ITEM_ENCHANT:
        case MSG_COMMAND::CS_JUST_ENCHANT:
        case MSG_COMMAND::CS_ITEM_EQUIP:
        case MSG_COMMAND::CS_ITEM_EVOL:
        case MSG_COMMAND::CS_ITEM_COMBINE:
        case MSG_COMMAND::CS_ITEM_OPTION_REGRANT:
        case MSG_COMMAND::CS_ITEM_OPTION_REGRANT_COMMIT: return true;
        default: return false;
    }
}

// Returns false only for an id it has no case for, with the frames untouched; a refusal is still
// an answer and returns true. Selling and combining append to the frames where the other cases
// assign them, so the caller passes them empty.
bool StoneAnswers::Answer(const GameFrame& request, StoneAccount account, std::vector<FrameBytes>& frames)
{
    // The held stone of a handle with its item row, or null.
    auto held = [this](int64_t handle, const items::StoneItemRow** row) -> BasicItem* {
        // A stone whose id has no item row counts as not held, so the cases can use the row
        // without a test of their own once a stone is found.
        auto it = m_Stones.find(handle);
        *row = it != m_Stones.end() ? items::FindStoneItem(it->second.id) : nullptr;
        return *row != nullptr ? &it->second : nullptr;
    };
    // Shared by the cases and overwritten by each call of held, also with null when that call
    // finds nothing.
    const items::StoneItemRow* row = nullptr;
    switch (static_cast<MSG_COMMAND>(request.id))
    {
        case MSG_COMMAND::CS_ITEM_LIST:
        {
            std::vector<BasicItem> records;
            for (const auto& [handle, stone] : m_Stones)
                records.push_back(stone);
            game::SC_Item_List* msg = game::SC_Item_List::New();
            msg->login_send = false;
            msg->count = static_cast<int32_t>(records.size());
            frames = {LoopbackGameServer::FrameWithTail(LoopbackGameServer::Frame(msg), records)};
            return true;
        }
        // A favourite mark set or cleared is accepted (result 0), also for a stone the account does
        // not keep here (one a test served itself).
        case MSG_COMMAND::CS_ITEM_LOCK:
        {
            const auto* asked = Read<game::CS_ItemLock>(request);
            if (BasicItem* stone = held(asked->item_sid, &row))
                stone->favorite = asked->iFavorite ? 1 : 0;
            frames = {ResultOnly<game::SC_ItemLock>(0)};
            return true;
        }
        case MSG_COMMAND::CS_ITEM_SELL:
        {
            const auto* asked = Read<game::CS_Item_Sell>(request);
            game::SC_Item_Sell* reply = game::SC_Item_Sell::New();
            std::copy(std::begin(asked->sell_item_sid), std::end(asked->sell_item_sid),
                      std::begin(reply->sell_item_sid));
            int32_t price = 0;
            // The first pass only checks and adds up. One stone that is worn or not held refuses
            // the whole sale before a single stone is gone.
            for (int64_t handle : asked->sell_item_sid)
            {
                // A 0 is an unused place in the request's fixed list.
                if (handle == 0)
                    continue;
                BasicItem* stone = held(handle, &row);
                if (stone == nullptr || Worn(account.cards, handle))
                {
                    frames = {ResultOnly<game::SC_Item_Sell>(kRefused)};
                    return true;
                }
                price += SalePrice(*row, stone->level);
            }
            for (int64_t handle : asked->sell_item_sid)
                if (handle != 0 && m_Stones.erase(handle) != 0)
                    frames.push_back(Remove(handle));
            account.gold += price;
            reply->get_gold = price;
            frames.push_back(MoneyAnswer(account.gold, account.crystals));
            frames.push_back(LoopbackGameServer::Frame(reply));
            return true;
        }
        case MSG_COMMAND::CS_ITEM_ENCHANT:
        {
            BasicItem* stone = held(Read<game::CS_Item_Enchant>(request)->item_sid, &row);
            if (stone == nullptr || stone->level >= kTopLevel)
            {
                frames = {ResultOnly<game::SC_Item_Enchant>(kRefused)};
                return true;
            }
            // Taken at the level before the raise, so going from level 1 to 2 pays the base cost
            // alone.
            const int32_t price = EnchantPrice(*row, stone->level);
            if (account.gold < price)
            {
                frames = {ResultOnly<game::SC_Item_Enchant>(kNoGold)};
                return true;
            }
            account.gold -= price;
            ++stone->level;
            frames = {Update(*stone), MoneyAnswer(account.gold, account.crystals),
                      ResultOnly<game::SC_Item_Enchant>(0)};
            return true;
        }
        case MSG_COMMAND::CS_JUST_ENCHANT:
        {
            const auto* asked = Read<game::CS_Just_Enchant>(request);
            BasicItem* stone = held(asked->item_sid, &row);
            // Both enchant requests are answered with SC_Item_Enchant.
            if (stone == nullptr || stone->level >= kTopLevel)
            {
                frames = {ResultOnly<game::SC_Item_Enchant>(kRefused)};
                return true;
            }
            std::vector<FrameBytes> removed;
            // Cards pay here instead of gold. A handle of 0 or of no held card is passed over, and
            // however many cards are found, the stone gains one level.
            for (int64_t handle : asked->resource_card)
                if (game::BasicCard* card = handle != 0 ? FindCard(account.cards, handle) : nullptr)
                {
                    // The answer is built before the erase, which would leave the pointer on
                    // another card or past the end.
                    removed.push_back(CardAnswer(kCardRemoved, *card));
                    account.cards.erase(account.cards.begin() + (card - account.cards.data()));
                }
            if (removed.empty())
            {
                frames = {ResultOnly<game::SC_Item_Enchant>(kNotEnoughCards)};
                return true;
            }
            ++stone->level;
            frames = std::move(removed);
            frames.push_back(Update(*stone));
            frames.push_back(ResultOnly<game::SC_Item_Enchant>(0));
            return true;
        }
        case MSG_COMMAND::CS_ITEM_EQUIP:
        {
            const auto* asked = Read<game::CS_Item_Equip>(request);
            game::BasicCard* card = FindCard(account.cards, asked->card_sid);
            const int slot = asked->slot;
            if (card == nullptr || slot >= static_cast<int>(std::size(card->iItemHandle)))
            {
                frames = {ResultOnly<game::SC_Item_Equip>(kRefused)};
                return true;
            }
            // An item handle of 0 asks to empty the slot. The stone stays held; only the card lets
            // go of it.
            if (asked->item_sid == 0)
            {
                // Taking a stone off costs ten times its price.
                const BasicItem* worn = held(card->iItemHandle[slot], &row);
                // A slot with no held stone is emptied free of charge and still answers success.
                const int32_t fee = worn != nullptr ? row->sellingPrice * 10 : 0;
                if (account.gold < fee)
                {
                    frames = {ResultOnly<game::SC_Item_Equip>(kNoGold)};
                    return true;
                }
                account.gold -= fee;
                card->iItemHandle[slot] = 0;
                frames = {MoneyAnswer(account.gold, account.crystals), ResultOnly<game::SC_Item_Equip>(0),
                          CardAnswer(kCardUpdated, *card)};
                return true;
            }
            // A stone sits in one slot at a time, so one already worn must be taken off before it
            // can go elsewhere.
            if (held(asked->item_sid, &row) == nullptr || Worn(account.cards, asked->item_sid))
            {
                frames = {ResultOnly<game::SC_Item_Equip>(kRefused)};
                return true;
            }
            card->iItemHandle[slot] = asked->item_sid;
            frames = {ResultOnly<game::SC_Item_Equip>(0), CardAnswer(kCardUpdated, *card)};
            return true;
        }
        case MSG_COMMAND::CS_ITEM_EVOL:
        {
            const auto* asked = Read<game::CS_Item_Evol>(request);
            game::BasicCard* card = FindCard(account.cards, asked->card_sid);
            // A missing card, a slot past the end and an empty slot all end as a null stone, so
            // one refusal below covers them.
            BasicItem* stone = card != nullptr && asked->slot < std::size(card->iItemHandle)
                                   ? held(card->iItemHandle[asked->slot], &row)
                                   : nullptr;
            game::SC_Item_Evol* reply = game::SC_Item_Evol::New();
            // The null test has to come first, since the row is null when no stone was found. A
            // stone whose row names no existing evolution cannot go further.
            if (stone == nullptr || stone->level < kTopLevel || items::FindStoneItem(row->evolution) == nullptr)
            {
                reply->result = kRefused;
                frames = {LoopbackGameServer::Frame(reply)};
                return true;
            }
            const int32_t price = EvolutionPrice(*row);
            if (account.gold < price)
            {
                reply->result = kNoGold;
                frames = {LoopbackGameServer::Frame(reply)};
                return true;
            }
            account.gold -= price;
            // The stone keeps its handle, so the card wearing it needs no change. Its options stay
            // too, while the level begins again at 1.
            stone->id = row->evolution;
            stone->level = 1;
            reply->item_sid = stone->sid;
            frames = {Update(*stone), MoneyAnswer(account.gold, account.crystals), LoopbackGameServer::Frame(reply)};
            return true;
        }
        case MSG_COMMAND::CS_ITEM_COMBINE:
        {
            const auto* asked = Read<game::CS_Item_Combine>(request);
            std::vector<int64_t> used{asked->main_item_sid};
            used.insert(used.end(), std::begin(asked->resource_item_sid), std::end(asked->resource_item_sid));
            game::SC_Item_Combine* reply = game::SC_Item_Combine::New();
            const BasicItem* main = held(asked->main_item_sid, &row);
            // Kept aside because the checks below overwrite the row with that of each stone they
            // look up.
            const items::StoneItemRow* mainRow = row;
            bool usable = main != nullptr;
            // The resource places are all checked, unused ones included: a place whose handle
            // finds no held stone refuses the combine.
            for (int64_t handle : used)
                usable = usable && held(handle, &row) != nullptr && !Worn(account.cards, handle);
            if (!usable)
            {
                reply->result = kRefused;
                frames = {LoopbackGameServer::Frame(reply)};
                return true;
            }
            if (account.gold < items::kCombineGold)
            {
                reply->result = kCombineNoGold;
                frames = {LoopbackGameServer::Frame(reply)};
                return true;
            }
            // The main stone alone decides the result: its evolution if the item table has one,
            // otherwise the same item again. The resources' items play no part.
            const int32_t made = items::FindStoneItem(mainRow->evolution) != nullptr ? mainRow->evolution : mainRow->id;
            account.gold -= items::kCombineGold;
            for (int64_t handle : used)
                if (m_Stones.erase(handle) != 0)
                    frames.push_back(Remove(handle));
            // The result is a new stone under a fresh handle, at level 1 and without the main
            // stone's options.
            const BasicItem stone = Stone(m_NextHandle++, made, 1);
            m_Stones[stone.sid] = stone;
            game::SC_Item_Add* added = game::SC_Item_Add::New();
            added->item = stone;
            frames.push_back(LoopbackGameServer::Frame(added));
            frames.push_back(MoneyAnswer(account.gold, account.crystals));
            reply->new_sid = stone.sid;
            frames.push_back(LoopbackGameServer::Frame(reply));
            return true;
        }
        case MSG_COMMAND::CS_ITEM_OPTION_REGRANT:
        {
            BasicItem* stone = held(Read<game::CS_Item_Option_Regrant>(request)->item_sid, &row);
            if (stone == nullptr)
            {
                frames = {ResultOnly<game::SC_Item_Option_Regrant>(kRefused)};
                return true;
            }
            if (account.dimensionStones < items::kOptionRefreshCost)
            {
                frames = {ResultOnly<game::SC_Item_Option_Regrant>(kNoDimensionStone)};
                return true;
            }
            // Paid when the offer is made, so turning the offer down later gives nothing back.
            account.dimensionStones -= items::kOptionRefreshCost;
            // A copy: the held stone keeps its old options until the commit chooses the offer.
            BasicItem offer = *stone;
            std::fill(std::begin(offer.option_id), std::end(offer.option_id), 0);
            std::fill(std::begin(offer.option_value), std::end(offer.option_value), 0);
            offer.option_id[0] = kOfferedOption;
            // A stone without this option is offered 5; one that has it at 5 is offered 10.
            offer.option_value[0] =
                kOfferedValue + (stone->option_id[0] == kOfferedOption ? stone->option_value[0] : 0);
            // One offer waits for each stone; asking again replaces the earlier one.
            m_Offers[stone->sid] = offer;
            game::SC_Item_Option_Regrant* reply = game::SC_Item_Option_Regrant::New();
            reply->remain_cost = account.dimensionStones;
            frames = {
                LoopbackGameServer::FrameWithTail(LoopbackGameServer::Frame(reply), std::vector<BasicItem>{offer})};
            return true;
        }
        case MSG_COMMAND::CS_ITEM_OPTION_REGRANT_COMMIT:
        {
            const auto* asked = Read<game::CS_Item_Option_Regrant_Commit>(request);
            BasicItem* stone = held(asked->item_sid, &row);
            auto offer = m_Offers.find(asked->item_sid);
            if (stone == nullptr || offer == m_Offers.end())
            {
                frames = {ResultOnly<game::SC_Item_Option_Regrant_Commit>(kRefused)};
                return true;
            }
            // A select of 1 takes the offer; another value keeps the stone as it is.
            if (asked->select == 1)
                *stone = offer->second;
            // Gone after either choice, so a second commit is refused until a new re-grant is
            // made.
            m_Offers.erase(offer);
            frames = {ResultWithStone<game::SC_Item_Option_Regrant_Commit>(*stone)};
            return true;
        }
        default: return false;
    }
}
} // namespace servers
