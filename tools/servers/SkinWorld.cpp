/*
 * Answers three requests about character skins: showing them, buying a special one, and wearing or
 * taking one off. The offers are a fixed table in code, while what an account owns and wears is
 * kept in two database tables that the three answers share. A purchase writes only ownership;
 * wearing is a separate request that checks that ownership and then rewrites the character's worn
 * row. A skin's place in its character's offer array is what the replies and the worn row refer
 * to, so the order of that array matters.
 */
#include "tools/servers/SkinWorld.h"

#include <array>
#include <map>

#include "game/messages/CardCollectionMessages.gen.h"
#include "tools/servers/AccountGoods.h" // MoneyLeft
#include "tools/servers/WorldAnswers.h"

namespace servers
{
namespace
{
using game::MSG_COMMAND;

// The special skins on offer per base character, three places each (0: none).
const std::map<int32_t, std::array<int32_t, 3>>& SkinOffers()
{
    // Places are stored in worn_skins by position, not by skin id: moving an entry to another
    // place changes what accounts already wear. A new skin belongs in a free (0) place.
    static const std::map<int32_t, std::array<int32_t, 3>> kOffers{{kSkinCharacter, {kSpecialSkin, 0, 0}}};
    return kOffers;
}
constexpr uint8_t kBasic = 1;
constexpr uint8_t kTakeOff = 2;

// The place + 1 encoding keeps 0 free for "nothing worn": the special skin at place 0 is stored as
// 1. The primary key of worn_skins gives one row per account and character, which the replacing
// insert of the equip answer relies on.
constexpr const char* kSkinTables = R"sql(
CREATE TABLE IF NOT EXISTS owned_skins (
    account_id INTEGER NOT NULL,
    skin_id INTEGER NOT NULL,
    PRIMARY KEY (account_id, skin_id)
);
CREATE TABLE IF NOT EXISTS worn_skins (
    account_id INTEGER NOT NULL,
    card_base_id INTEGER NOT NULL,
    basic_skin INTEGER NOT NULL,     -- the worn basic skin's place + 1 (0 none)
    special_skin INTEGER NOT NULL,   -- the worn special skin's place + 1 (0 none)
    PRIMARY KEY (account_id, card_base_id)
);
)sql";

void EnsureSkins(WorldDatabase& db)
{
    db.EnsureTables(kSkinTables);
}

bool Owns(WorldDatabase& db, int64_t account, int32_t skinId)
{
    Statement s = db.Prepare("SELECT 1 FROM owned_skins WHERE account_id = ?1 AND skin_id = ?2");
    s.BindAll(account, skinId);
    return s.Step();
}

// The worn skins of a character: the basic one's and the special one's place + 1. A character
// nobody dressed wears its first basic skin.
std::array<int64_t, 2> Worn(WorldDatabase& db, int64_t account, int32_t character)
{
    Statement s =
        db.Prepare("SELECT basic_skin, special_skin FROM worn_skins WHERE account_id = ?1 AND card_base_id = ?2");
    s.BindAll(account, character);
    // No row and a row of zeros differ: without a row the first basic skin counts as worn, while a
    // character whose basic skin was taken off has a row with 0 and keeps it.
    if (!s.Step())
        return {1, 0};
    return {s.Int(0), s.Int(1)};
}

// A special skin's record as the skin info carries it: on sale without an end (none for id 0).
game::BasicSkinDetailInfo SkinRecord(int32_t skinId, bool owned, bool worn)
{
    game::BasicSkinDetailInfo record{};
    record.skin_id = skinId;
    record.remain_time = -1;
    // 1: offered, 2: owned.
    record.is_open = skinId == 0 ? 0 : owned ? 2 : 1;
    record.is_sale = skinId != 0 ? 1 : 0;
    record.is_equip = worn ? 1 : 0;
    return record;
}

// A refusal passes only the character and the error, leaving type, index and equip type at 0; a
// success fills in all of them.
std::vector<FrameBytes> Equipped(int32_t character, uint8_t error, uint8_t type = 0, uint8_t index = 0,
                                 uint8_t equipType = 0)
{
    game::SC_EquipSkin* reply = game::SC_EquipSkin::New();
    reply->card_base_id = character;
    reply->error_code = error;
    reply->skin_type = type;
    reply->equiped_skin_index = index;
    reply->equip_type = equipType;
    return world::One(reply);
}

// Serves the refusals; a successful purchase builds its own reply, since it also carries the
// skin's place and record.
std::vector<FrameBytes> Bought(int32_t character, uint8_t error)
{
    game::SC_BuySkin* reply = game::SC_BuySkin::New();
    reply->card_base_id = character;
    reply->error_code = error;
    return world::One(reply);
}
} // namespace

void ServeTheSkins(LoopbackGameServer& server)
{
    world::Serve(
        server, MSG_COMMAND::CS_SKIN_INFO, EnsureSkins,
        [](WorldDatabase& db, const GameFrame& request, int64_t account) {
            const auto* asked = world::Asked<game::CS_SkinInfo>(request);
            game::SC_SkinInfo* reply = game::SC_SkinInfo::New();
            if (asked == nullptr)
                return world::One(reply);
            reply->card_base_id = asked->card_base_id;
            const std::array<int64_t, 2> worn = Worn(db, account, asked->card_base_id);
            reply->basic_skin_open = 1;
            reply->basic_skin_equip = static_cast<uint8_t>(worn[0]);
            // A character without offers skips the loop, and its special records stay as the new
            // message has them. In the loop a stored 1 marks place 0 as worn, and a stored 0
            // matches no place because i + 1 starts at 1.
            if (auto it = SkinOffers().find(asked->card_base_id); it != SkinOffers().end())
                for (size_t i = 0; i < it->second.size(); ++i)
                    reply->special_skin_info[i] =
                        SkinRecord(it->second[i], it->second[i] != 0 && Owns(db, account, it->second[i]),
                                   worn[1] == static_cast<int64_t>(i) + 1);
            return world::One(reply);
        },
        [](const GameFrame&) { return world::One(game::SC_SkinInfo::New()); });

    world::Serve(
        server, MSG_COMMAND::CS_BUY_SKIN, EnsureSkins,
        [](WorldDatabase& db, const GameFrame& request, int64_t account) {
            const auto* asked = world::Asked<game::CS_BuySkin>(request);
            if (asked == nullptr)
                return Bought(0, kSkinRefused);
            auto it = SkinOffers().find(asked->card_base_id);
            // Id 0 has to be refused here, because the search below would otherwise match it to an
            // empty place, charge the account and record skin 0 as owned.
            if (asked->skin_id == 0 || it == SkinOffers().end() || Owns(db, account, asked->skin_id))
                return Bought(asked->card_base_id, kSkinRefused);
            for (size_t i = 0; i < it->second.size(); ++i)
                if (it->second[i] == asked->skin_id)
                {
                    // Both prices in one statement: taken together, or neither when one falls short.
                    if (db.Prepare("UPDATE accounts SET crystals = crystals - ?2, dimension_stones = "
                                   "dimension_stones - ?3 WHERE id = ?1 AND crystals >= ?2 AND dimension_stones >= ?3")
                            .BindAll(account, kSpecialSkinCrystals, kSpecialSkinDimensionStones)
                            .Run() != 1)
                        return Bought(asked->card_base_id, kSkinRefused);
                    // Reached only once the price is taken, so a shortfall leaves no skin behind.
                    // The ownership test above keeps a repeated purchase from being charged or
                    // from hitting the table's primary key.
                    db.Prepare("INSERT INTO owned_skins (account_id, skin_id) VALUES (?1, ?2)")
                        .BindAll(account, asked->skin_id)
                        .Run();
                    game::SC_BuySkin* reply = game::SC_BuySkin::New();
                    reply->card_base_id = asked->card_base_id;
                    reply->new_skin_index = static_cast<uint8_t>(i);
                    reply->cur_skin_info = SkinRecord(asked->skin_id, true, false);
                    // The client's counts take what is left ahead of the purchase's answer.
                    std::vector<FrameBytes> frames = MoneyLeft(db, account);
                    frames.push_back(LoopbackGameServer::Frame(reply));
                    return frames;
                }
            // The character has offers, but the requested skin is not among them.
            return Bought(asked->card_base_id, kSkinRefused);
        },
        [](const GameFrame&) { return Bought(0, kSkinRefused); });

    // Wearing a skin: the first basic skin, or a special skin the account owns; taking one off
    // leaves none of its kind worn.
    world::Serve(
        server, MSG_COMMAND::CS_EQUIP_SKIN, EnsureSkins,
        [](WorldDatabase& db, const GameFrame& request, int64_t account) {
            const auto* asked = world::Asked<game::CS_EquipSkin>(request);
            if (asked == nullptr)
                return Equipped(0, kSkinRefused);
            const int32_t character = asked->card_base_id;
            // Any type other than kBasic is handled as a special skin.
            const bool basic = asked->skin_type == kBasic;
            bool owned;
            if (basic)
                owned = asked->skin_index == 0;
            else
            {
                auto it = SkinOffers().find(character);
                // The order of the tests matters: the index comes from the request, so it is
                // checked against the array's size before it is used, and an empty place is ruled
                // out before the database is asked.
                owned = it != SkinOffers().end() && asked->skin_index < it->second.size() &&
                        it->second[asked->skin_index] != 0 && Owns(db, account, it->second[asked->skin_index]);
            }
            // Taking a skin off passes the same test, so it too must name a skin the account has.
            if (!owned)
                return Equipped(character, kSkinRefused);
            // Both kinds are read first because the row is replaced whole; the kind not asked
            // about must be written back unchanged. A character never dressed starts from {1, 0}:
            // wearing the special skin at place 0 stores {1, 1}, and taking it off again stores
            // {1, 0}.
            std::array<int64_t, 2> worn = Worn(db, account, character);
            worn[basic ? 0 : 1] = asked->equip_type == kTakeOff ? 0 : asked->skin_index + 1;
            db.Prepare("INSERT OR REPLACE INTO worn_skins (account_id, card_base_id, basic_skin, special_skin) "
                       "VALUES (?1, ?2, ?3, ?4)")
                .BindAll(account, character, worn[0], worn[1])
                .Run();
            return Equipped(character, 0, asked->skin_type, asked->skin_index, asked->equip_type);
        },
        [](const GameFrame&) { return Equipped(0, kSkinRefused); });
}
} // namespace servers
