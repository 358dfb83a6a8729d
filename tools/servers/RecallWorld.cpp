/*
 * Keeps one recall offer per account in the world's database and answers the request that trades a
 * held card for its reward card. Recall runs its checks in a fixed order, each with its own
 * refusal code, and writes only after the last one has passed: first the card, then the offer
 * marked as taken. RecallRewardOf picks the reward from the character rows by grade and evolution
 * step. RecallInfoFrame builds the message that tells the client of the offer, and ServeTheRecall
 * ties the request to Recall, with the server's clock brought from milliseconds to seconds.
 */
#include "tools/servers/RecallWorld.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "game/messages/CardCollectionMessages.gen.h"
#include "game/tables/CharacterTables.h" // Character
#include "tools/servers/AccountRows.h"
#include "tools/servers/CardGrowthAnswers.h"
#include "tools/servers/CardWorld.h"     // FieldedCardsOf
#include "tools/servers/SocialAnswers.h" // DateText, Put
#include "tools/servers/WorldAnswers.h"
#include "tools/servers/WorldDatabase.h"

namespace servers
{
namespace
{
using game::BasicCard;
using game::MSG_COMMAND;

// The account alone is the key, so an account has at most one offer and INSERT OR REPLACE
// overwrites the earlier one.
constexpr const char* kRecallTables = R"sql(
CREATE TABLE IF NOT EXISTS recall_offers (
    account INTEGER PRIMARY KEY,
    character INTEGER NOT NULL,       -- the first form of the line whose cards it takes
    starts_at INTEGER NOT NULL,       -- seconds of the world's clock
    ends_at INTEGER NOT NULL,
    recalled INTEGER NOT NULL DEFAULT 0
);
)sql";

void EnsureRecall(WorldDatabase& db)
{
    db.EnsureTables(kRecallTables);
}

// The recall reward cards by grade (five, six stars) and evolution step (0 to 2).
constexpr int32_t kRewards[2][3] = {{11921, 21921, 31921}, {11922, 21922, 31922}};

// The one offer a login carries.
constexpr int32_t kRecallId = 1;

// The flag is read through a Character row that is given just its id.
bool IsRecallReward(int32_t id)
{
    game::Character* row = game::Character::New();
    row->set_Ch_ID(id);
    return row->get_IsRecallReward();
}

std::vector<FrameBytes> Answer(int64_t card, uint8_t code)
{
    game::SC_RecallUpdate* msg = game::SC_RecallUpdate::New();
    msg->recalled_card_sid = card;
    msg->error_code = code;
    return world::One(msg);
}

std::vector<FrameBytes> Recall(WorldDatabase& db, const GameFrame& request, int64_t account,
                               const EnchantCharacters& characters, int64_t now)
{
    const auto* asked = world::Asked<game::CS_RecallUpdate>(request);
    if (asked == nullptr)
        return Answer(0, kRecallNoCard);
    std::optional<BasicCard> card = HeldCardOf(db, account, asked->card_sid);
    if (!card || asked->card_sid == 0)
        return Answer(asked->card_sid, kRecallNoCard);
    std::optional<RecallOffer> offer = RecallOfferOf(db, account);
    // The start belongs to the offer and the end does not: with 100 to 200, a request at 100
    // passes and one at 200 is refused.
    if (!offer || offer->recalled || now < offer->startsAt || now >= offer->endsAt)
        return Answer(card->iHandle, kRecallNoOffer);
    // The card is matched by its row's number, so evolved forms that share the number fit the same
    // offer. A card with no row, or with number 0, is matched by its own id.
    const auto row = characters.find(card->iId);
    const int32_t line = row != characters.end() && row->second.number != 0 ? row->second.number : card->iId;
    if (line != offer->character)
        return Answer(card->iHandle, kRecallOtherCharacter);
    if (FieldedCardsOf(db, account).count(card->iHandle) != 0)
        return Answer(card->iHandle, kRecallFielded);
    if (std::any_of(std::begin(card->iItemHandle), std::end(card->iItemHandle), [](int64_t s) { return s != 0; }))
        return Answer(card->iHandle, kRecallWearsStones);
    const int32_t reward = RecallRewardOf(characters, card->iId);
    if (reward == 0)
        return Answer(card->iHandle, kRecallNoReward);
    // Only the id changes in the held card; the handle and the grown values stay in the same
    // record, and the reply below is read from it.
    card->iId = reward;
    UpdateHeldCard(db, account, *card);
    offer->recalled = true;
    SetRecallOfferOf(db, account, *offer);
    game::SC_RecallUpdate* msg = game::SC_RecallUpdate::New();
    msg->recalled_card_sid = card->iHandle;
    msg->new_card_id = card->iId;
    msg->new_card_exp = card->iExp;
    msg->new_card_lv = card->iLv;
    msg->pow = card->iPOWplusCnt;
    msg->tec = card->iTECplusCnt;
    msg->phy = card->iPHYplusCnt;
    msg->spd = card->iSPDplusCnt;
    msg->clover = card->iClover;
    // The message field is one byte, so a skill level above 255 is sent as 255 rather than
    // wrapping round.
    msg->new_st_lv = static_cast<uint8_t>(std::min<int>(card->iSkillLv, UINT8_MAX));
    msg->error_code = 0;
    // The inventory learns the changed card first, then the box its result.
    return {CardAnswer(kCardUpdated, *card), LoopbackGameServer::Frame(msg)};
}
} // namespace

void SetRecallOfferOf(WorldDatabase& db, int64_t account, const RecallOffer& offer)
{
    // The mutex is recursive, so a caller that already holds the database's lock can call this.
    // The table is ensured here as well, since an offer may be set or read before any recall
    // request has come.
    std::lock_guard<std::recursive_mutex> lock(db.Lock());
    EnsureRecall(db);
    db.Prepare("INSERT OR REPLACE INTO recall_offers (account, character, starts_at, ends_at, recalled) "
               "VALUES (?1, ?2, ?3, ?4, ?5)")
        .BindAll(account, static_cast<int64_t>(offer.character), offer.startsAt, offer.endsAt,
                 static_cast<int64_t>(offer.recalled ? 1 : 0))
        .Run();
}

std::optional<RecallOffer> RecallOfferOf(WorldDatabase& db, int64_t account)
{
    std::lock_guard<std::recursive_mutex> lock(db.Lock());
    EnsureRecall(db);
    Statement row = db.Prepare("SELECT character, starts_at, ends_at, recalled FROM recall_offers WHERE account = ?1");
    row.BindAll(account);
    if (!row.Step())
        return std::nullopt;
    return RecallOffer{static_cast<int32_t>(row.Int(0)), row.Int(1), row.Int(2), row.Int(3) != 0};
}

FrameBytes RecallInfoFrame(const std::optional<RecallOffer>& offer, int64_t now)
{
    game::SC_RecallInfo* info = game::SC_RecallInfo::New();
    const std::time_t moment = static_cast<std::time_t>(now);
    std::tm parts{};
    // The date parts are in UTC. tm_year counts from 1900 and tm_mon from 0, hence the additions
    // below.
    gmtime_r(&moment, &parts);
    info->year = static_cast<int16_t>(parts.tm_year + 1900);
    info->month = static_cast<int16_t>(parts.tm_mon + 1);
    info->day = static_cast<int16_t>(parts.tm_mday);
    info->hour = static_cast<int16_t>(parts.tm_hour);
    info->minute = static_cast<int16_t>(parts.tm_min);
    info->second = static_cast<int16_t>(parts.tm_sec);
    std::vector<game::BasicRecallInfo> records;
    if (offer)
    {
        game::BasicRecallInfo& record = records.emplace_back();
        record.recall_id = kRecallId;
        record.card_base_id = offer->character;
        record.is_recalled = offer->recalled ? 1 : 0;
        Put(record.start_date, DateText(offer->startsAt));
        Put(record.end_date, DateText(offer->endsAt));
        // An offer that has ended shows 0 seconds left instead of a negative time, and a very
        // distant end is held at INT32_MAX.
        record.remain_time = static_cast<int32_t>(std::clamp<int64_t>(offer->endsAt - now, 0, INT32_MAX));
    }
    info->count = static_cast<int32_t>(records.size());
    return LoopbackGameServer::FrameWithTail(LoopbackGameServer::Frame(info), records);
}

int32_t RecallRewardOf(const EnchantCharacters& characters, int32_t id)
{
    const auto row = characters.find(id);
    // Only grades 5 and 6 have a row in kRewards, so this check also keeps the index below within
    // the table.
    if (row == characters.end() || row->second.grade < 5 || row->second.grade > 6)
        return 0;
    // A special card that is no recall reward counts as its line's first step.
    constexpr int32_t kSpecialCard = 3;
    const int32_t step =
        row->second.sortType == kSpecialCard && !IsRecallReward(id) ? 0 : EvolutionStepOf(characters, id);
    if (step < 0 || step > 2)
        return 0;
    // A five-star card at step 0 gives kRewards[0][0], 11921; a six-star card at step 2 gives
    // kRewards[1][2], 31922. A reward missing from the character rows counts as none, so a card is
    // not turned into an id the rows do not know.
    const int32_t reward = kRewards[row->second.grade - 5][step];
    return characters.count(reward) != 0 ? reward : 0;
}

void ServeTheRecall(LoopbackGameServer& server, EnchantCharacters characters)
{
    world::Serve(
        server, MSG_COMMAND::CS_RECALL_UPDATE, EnsureRecall,
        [&server, characters = std::move(characters)](WorldDatabase& db, const GameFrame& request, int64_t account) {
            return Recall(db, request, account, characters, server.Now() / 1000);
        },
        [](const GameFrame& request) {
            const auto* asked = world::Asked<game::CS_RecallUpdate>(request);
            // The refusal names the card asked for when the request can be read, and 0 otherwise.
            return Answer(asked != nullptr ? asked->card_sid : 0, kRecallNoOffer);
        });
}
} // namespace servers
