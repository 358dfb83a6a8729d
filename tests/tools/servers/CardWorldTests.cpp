// The game world's answers on the account's cards, line-ups, managers, colosseum, characters and the
// account itself, request by request against a server on its own port with the areas installed on
// its in-memory world: each step's reply as the client reads it and the account's rows after it,
// refusals included; a body too short to read (which the server's frame reader drops) and a full
// disk change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/messages/AccountMessages.gen.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/CardCollectionMessages.gen.h"
#include "game/messages/CardGrowthMessages.gen.h"
#include "game/messages/CardsMessages.gen.h"
#include "game/messages/ColosseumMessages.gen.h"
#include "game/messages/FriendsMessages.gen.h" // SC_UpdateFriendCount
#include "game/messages/GachaMessages.gen.h"   // SC_SkillUse_ItemGacha
#include "game/messages/StonesMessages.gen.h"  // SC_Item_Add
#include "game/player/TailRecords.h"
#include "game/messages/LoginMessages.gen.h"
#include "game/messages/MissionsMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/tools/servers/RawGameClient.h"
#include "tools/content/ContentDesignData.h"
#include "tools/content/MatchFixture.h"
#include "tools/servers/AccountAnswers.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/CardWorld.h"
#include "tools/servers/CharacterWorld.h"
#include "tools/servers/ColosseumReplies.h"
#include "tools/servers/RecallWorld.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/TutorialScreenReplies.h"
#include "tools/servers/WorldDatabase.h"

namespace
{
using game::BasicCard;
using game::MSG_COMMAND;
using rawgame::Frame;
using rawgame::RawClient;
using servers::EnchantCharacters;
using servers::FrameBytes;

// The caller picks Msg to suit the command id at the frame's start, as the cases of Describe do.
template <class Msg> const Msg* Read(const FrameBytes& frame)
{
    return game::CNetConverter::ByteArrayToObject<Msg>(frame.data(), frame.size(), 0);
}

// A request of the codec with the fields `fill` sets.
template <class Msg> FrameBytes Ask(const std::function<void(Msg&)>& fill = {})
{
    // Fields that `fill` leaves alone keep what New gives them, so the builders below set just the
    // ones their request is about.
    Msg* msg = Msg::New();
    // The default is an empty std::function, and calling one throws std::bad_function_call;
    // requests without fields, such as CS_ManagerInfo, come this way.
    if (fill)
        fill(*msg);
    return servers::LoopbackGameServer::Frame(msg);
}

// A request of `command` cut short: its header alone.
FrameBytes Short(MSG_COMMAND command)
{
    // The steps expect an empty text for such a request: no reply arrives ahead of the answer to
    // the ping sent behind it.
    return FrameBuilder(static_cast<uint16_t>(command)).Finish();
}

// One helper for the messages' integer fields of different widths. It also keeps a uint8_t from
// being appended to a string as a character: a position of 1 becomes the digit "1".
std::string N(int64_t v)
{
    return std::to_string(v);
}

// Favourite, upgrades and evolutions appear just when they are set, so a plain card stays short:
// "105 lv1 p0000" against "101 lv1 up5 od5 p2100". The four digits after p are the four passive
// levels run together. A zeroed card reads "0 lv0 p0000", the form a refused sale sends.
std::string CardText(const BasicCard& c)
{
    return N(c.iHandle) + " lv" + N(c.iLv) + (c.iFavorite ? " locked" : "") +
           (c.iSpecialEnchantLv ? " up" + N(c.iSpecialEnchantLv) : "") +
           (c.iOverdriveLv ? " od" + N(c.iOverdriveLv) : "") + " p" + N(c.iPassiveLv[0]) + N(c.iPassiveLv[1]) +
           N(c.iPassiveLv[2]) + N(c.iPassiveLv[3]);
}

// A reply as the test reads it: its kind and what the client takes of it.
std::string Describe(const FrameBytes& f)
{
    // Low byte first, as in the requests that Short builds from a uint16_t command.
    const uint16_t id = static_cast<uint16_t>(f[0] | f[1] << 8);
    switch (static_cast<MSG_COMMAND>(id))
    {
        case MSG_COMMAND::SC_CARD:
        {
            const auto* r = Read<game::SC_Card>(f);
            // With type 2, a card that is gone, the text keeps to the handle; with the other types
            // it tells the card's growth too. So a sale reads "card 2 102" and an upgrade "card 1
            // 101 lv5 up1 p0000".
            return "card " + N(r->type) + " " + (r->type == 2 ? N(r->card.iHandle) : CardText(r->card));
        }
        case MSG_COMMAND::SC_UPDATE_MONEY:
        {
            const auto* r = Read<game::SC_UpdateMoney>(f);
            // Crystals are told when there are some, so most steps read "gold 1400" and the
            // specialisation, with 25 crystals set, reads "gold 3500 crystals 25".
            return "gold " + N(r->gold) + (r->stone ? " crystals " + N(r->stone) : "");
        }
        case MSG_COMMAND::SC_SELL_CARD: return "sold for " + N(Read<game::SC_SellCard>(f)->price);
        case MSG_COMMAND::SC_ENCHANT: return "enchant " + N(Read<game::SC_Enchant>(f)->enchanted_card);
        case MSG_COMMAND::SC_ENCHANT_FAIL: return "enchant failed " + N(Read<game::SC_EnchantFail>(f)->what_the_fuck);
        case MSG_COMMAND::SC_CARD_LOCK: return "lock " + N(Read<game::SC_CardLock>(f)->result);
        case MSG_COMMAND::SC_SPECIAL_ENCHANT:
        {
            const auto* r = Read<game::SC_SpecialEnchant>(f);
            return "upgrade " + N(r->error_code);
        }
        case MSG_COMMAND::SC_EVOLUTION:
        {
            const auto* r = Read<game::SC_Evolution>(f);
            // An evolution either changes the character or raises the same one a step. In the
            // first case the ids differ and the new id is told; in the second the change shows as
            // "od1" in the card's own text.
            const bool changed = r->original_card.iId != r->replaced_card.iId;
            return "evolved " + CardText(r->original_card) + " to " + CardText(r->replaced_card) +
                   (changed ? " as " + N(r->replaced_card.iId) : "") + (r->isnewcard ? " new" : "") +
                   (r->price ? " for " + N(r->price) : "");
        }
        case MSG_COMMAND::SC_EVOLUTION_FAIL:
            return "evolution refused " + N(Read<game::SC_EvolutionFail>(f)->fail_reason);
        case MSG_COMMAND::SC_UPDATE_PASSIVE: return "passive " + N(Read<game::SC_UpdatePassive>(f)->error_code);
        case MSG_COMMAND::SC_UPDATE_TEAM:
        {
            // The team comes back as the server now has it, so a refused line-up shows the stored
            // cards: sending 999 for team 0 reads "team 0 [105 0 0]".
            const auto* r = Read<game::SC_UpdateTeam>(f);
            std::string text = "team " + N(r->updated_team.iTeamId) + " [";
            for (int i = 0; i < 3; ++i)
                text += (i ? " " : "") + N(r->updated_team.iCardHandle[i]);
            return text + "]";
        }
        case MSG_COMMAND::SC_MAIN_TEAM:
        {
            const auto* r = Read<game::SC_MainTeam>(f);
            return "main " + N(r->main_team_id) + " error " + N(r->error_code);
        }
        case MSG_COMMAND::SC_UPDATE_MANAGER:
        {
            // The slots are told with the empty ones as 0:0, which makes a card in the wrong slot
            // visible. The second number is the seconds until the skill is ready.
            const auto* r = Read<game::SC_UpdateManager>(f);
            std::string text = "managers";
            for (const game::Manager& m : r->updated_manager)
                text += " " + N(m.manager_card_handle) + ":" + N(m.remain_cooltime);
            return text;
        }
        case MSG_COMMAND::SC_USE_SKILL:
        {
            const auto* r = Read<game::SC_UseSkill>(f);
            return "skill " + N(r->card_handle) + " charging " + N(r->remain_cooltime);
        }
        case MSG_COMMAND::SC_USE_SKILL_FAIL: return "skill refused " + N(Read<game::SC_UseSkillFail>(f)->fail_reason);
        // Tells that the frame came and leaves its count out of the comparison.
        case MSG_COMMAND::SC_COLOSSEUM_REMAIN_COUNT: return "season left";
        case MSG_COMMAND::SC_COLOSSEUM_INFO:
        {
            // The last number is the sid of the first account in the ranking sent along, which
            // need not be the player's own.
            const auto* r = Read<game::SC_ColosseumInfo>(f);
            return "standing rank " + N(r->now_rank) + " score " + N(r->now_score) + " best " + N(r->high_score) +
                   " at match " + N(r->high_match) + " reward " + N(r->reward_type) + " of " + N(r->max_list) +
                   " first " + N(r->Rank[0].sid);
        }
        case MSG_COMMAND::SC_COLOSSEUM_START: return "start " + N(Read<game::SC_ColosseumStart>(f)->match_id);
        case MSG_COMMAND::SC_COLOSSEUM_COMPLETE:
        {
            const auto* r = Read<game::SC_ColosseumComplete>(f);
            // A negative match id marks a result that was not accepted; the other fields are then
            // left out of the text.
            if (r->match_id < 0)
                return "no result";
            return "result " + N(r->match_id) + (r->result ? " won" : " lost") + " exp " + N(r->get_player_exp) +
                   " score " + N(r->now_score) + " best " + N(r->high_score);
        }
        case MSG_COMMAND::SC_COLOSSEUM_REWARD:
        {
            const auto* r = Read<game::SC_ColosseumReward>(f);
            return "reward " + N(r->type) + " " + N(r->value);
        }
        case MSG_COMMAND::SC_COLOSSEUM_CHANGE_RANK_PAGE:
        {
            const auto* r = Read<game::SC_ColosseumChangeRankPage>(f);
            std::string text = "ranks page " + N(r->page) + " of " + N(r->max_list) + ":";
            // The page is a fixed array and unused rows have sid 0, so a page past the ranking
            // ends right after its colon. A row reads rank.name=score/card@match, for example
            // "1.Kesto=1200/10101@1".
            for (const game::BasicColosseumRank& rank : r->Rank)
                if (rank.sid != 0)
                    text += " " + N(rank.rank) + "." + std::string(rank.strNickName.View()) + "=" + N(rank.score) +
                            "/" + N(rank.card_id) + "@" + N(rank.match);
            return text;
        }
        case MSG_COMMAND::SC_CHARACTER_CHAIN:
        {
            const auto* r = Read<game::SC_CharacterChain>(f);
            // A refusal is told by its code alone, so those steps do not depend on what the other
            // fields hold.
            if (r->error_code != 0)
                return "chain refused " + N(r->error_code);
            return "chain " + N(r->chain_command) + " " + N(r->card_base_id) + "/" + N(r->chain_position) + " at " +
                   N(r->mission_value);
        }
        case MSG_COMMAND::SC_MINI_COLLECTION:
        {
            const auto* r = Read<game::SC_MiniCollection>(f);
            std::string text = "partners " + N(r->card_base_id) + "/" + N(r->chain_position) + " ";
            // One digit for each partner place, 1 where the account holds the partner: "11000" is
            // two held out of the places the link has.
            for (uint8_t h : r->collection_history)
                text += N(h);
            return text + " error " + N(r->error_code);
        }
        case MSG_COMMAND::SC_LOVE_RESULT:
        {
            const auto* r = Read<game::SC_LoveResult>(f);
            return "love " + N(r->earn_point) + " error " + N(r->error_code);
        }
        case MSG_COMMAND::SC_GUEST_EXIST_DATA:
        {
            const auto* r = Read<game::SC_GuestExistData>(f);
            return "member " + N(r->error_code) + " " + std::string(r->exist_nickname.View());
        }
        case MSG_COMMAND::SC_GUEST_BIND: return "bound " + N(Read<game::SC_GuestBind>(f)->error_code);
        case MSG_COMMAND::SC_LOGIN: return "login";
        case MSG_COMMAND::SC_UPDATE_STSP:
        {
            const auto* r = Read<game::SC_UpdateSTSP>(f);
            return "stamina " + N(r->stamina) + "/" + N(r->max_stamina) + " vorn " + N(r->vorn) + "/" + N(r->max_vorn);
        }
        case MSG_COMMAND::SC_UPDATE_FRIEND_COUNT: return "friends " + N(Read<game::SC_UpdateFriendCount>(f)->fri);
        case MSG_COMMAND::SC_UPDATE_COST: return "cost " + N(Read<game::SC_UpdateCost>(f)->cost);
        case MSG_COMMAND::SC_CARD_COUNT: return "cards " + N(Read<game::SC_Card_Count>(f)->count);
        case MSG_COMMAND::SC_ITEM_LIST: return "stones " + N(Read<game::SC_Item_List>(f)->count);
        case MSG_COMMAND::SC_ALL_BASIC_DATA:
        {
            // The login's account record also carries the chain under way, as character/position
            // and the wins so far; 0/0 at 0 means none is running.
            const game::Account& a = Read<game::SC_AllBasicData>(f)->accountInfo;
            return "account " + N(a.iUserHandle) + " running " + N(a.iCharChainBaseID) + "/" + N(a.iCharChainPosition) +
                   " at " + N(a.iCharChainValue);
        }
        case MSG_COMMAND::SC_CHARACTER_CHAIN_LIST:
        {
            const auto* r = Read<game::SC_CharacterChainList>(f);
            std::string text = "chains [";
            // The completed chains follow the fixed part as records, as many as
            // complete_mission_cnt says. The separator depends on the text's last character: right
            // after the opening bracket no space is added.
            game::ForEachTailRecord<game::BasicCompletedCharChain>(
                *r, f.data(), f.size(), r->complete_mission_cnt, [&](const game::BasicCompletedCharChain& c) {
                    text += (text.back() == '[' ? "" : " ") + N(c.card_id) + "/" + N(c.position);
                });
            return text + "]";
        }
        case MSG_COMMAND::SC_ITEM_ADD:
        {
            const game::BasicItem& stone = Read<game::SC_Item_Add>(f)->item;
            return "stone added " + N(stone.sid) + " item " + N(stone.id) + " lv" + N(stone.level);
        }
        case MSG_COMMAND::SC_SKILLUSE_ITEMGACHA:
        {
            const auto* r = Read<game::SC_SkillUse_ItemGacha>(f);
            return "stone found " + N(r->item_sid) + " item " + N(r->item_id);
        }
        case MSG_COMMAND::SC_TUTORIAL_RESET: return "tutorials reset " + N(Read<game::SC_Tutorial_Reset>(f)->result);
        case MSG_COMMAND::SC_RECALL_INFO:
        {
            const auto* r = Read<game::SC_RecallInfo>(f);
            std::string text = "recall offer";
            // The offers are records behind the fixed part too. The end is told both as a date and
            // as seconds left, so a step checks that the two agree with the test's clock.
            game::ForEachTailRecord<game::BasicRecallInfo>(
                *r, f.data(), f.size(), r->count, [&](const game::BasicRecallInfo& o) {
                    text += " " + N(o.card_base_id) + (o.is_recalled ? " taken" : " open") + " until " +
                            std::string(o.end_date.View()) + " (" + N(o.remain_time) + " s)";
                });
            return text;
        }
        case MSG_COMMAND::SC_RECALL_UPDATE:
        {
            const auto* r = Read<game::SC_RecallUpdate>(f);
            // The card's handle is told in both outcomes. The new id and the growth are read when
            // the code is 0.
            if (r->error_code != 0)
                return "recall " + N(r->recalled_card_sid) + " refused " + N(r->error_code);
            return "recalled " + N(r->recalled_card_sid) + " as " + N(r->new_card_id) + " lv" + N(r->new_card_lv) +
                   " exp" + N(r->new_card_exp) + " plus " + N(r->pow) + "/" + N(r->tec) + "/" + N(r->phy) + "/" +
                   N(r->spd) + " clovers " + N(r->clover) + " skill " + N(r->new_st_lv);
        }
        // A kind without a case is told by its number, so the login's steps can still check that
        // it comes, and where in the sequence.
        default: return "reply " + N(id);
    }
}

// Walk takes the steps in order against one server, so `after` is the state left by the step and
// by those before it, and changing an early step usually means changing the rows of later ones.
struct Step
{
    const char* name;
    FrameBytes request;
    std::string reply;
    // The account's rows after the reply (the area's rows, as Rows gives them).
    std::string after;
    // A change of the world's state before the request (what a step needs).
    std::function<void(servers::WorldDatabase&)> before = {};
};

// The braces zero the whole record first, so a test card has no experience, stones, upgrades or
// passive levels unless the test sets them. Skill level 1 means no limit break: the enchant test
// prints iSkillLv - 1.
BasicCard Card(int64_t handle, int32_t id, uint16_t level, bool locked = false)
{
    BasicCard card{};
    card.iHandle = handle;
    card.iId = id;
    card.iLv = level;
    card.iSkillLv = 1;
    card.iFavorite = locked ? 1 : 0;
    return card;
}

// Places without a handle stay 0, which is an empty place. The number counts from 0, so Team(4,
// ...) is the fifth line-up. The copy does not check the length, so `handles` must fit the team's
// places.
game::Team Team(int8_t number, std::vector<int64_t> handles)
{
    game::Team team{};
    team.iTeamId = number;
    std::copy(handles.begin(), handles.end(), team.iCardHandle);
    return team;
}

// Changes one held card of the player's in the world.
std::function<void(servers::WorldDatabase&)> WithCard(int64_t handle, std::function<void(BasicCard&)> change)
{
    // Both arguments are captured by copy because the function is kept in a Step and runs long
    // after this call has returned. value() throws when the card is not held at that moment, so a
    // step that names a card sold earlier fails loudly.
    return [handle, change](servers::WorldDatabase& db) {
        BasicCard card = servers::HeldCardOf(db, servers::kPlayerAccount, handle).value();
        change(card);
        servers::UpdateHeldCard(db, servers::kPlayerAccount, card);
    };
}

std::function<void(servers::WorldDatabase&)> Sql(const char* sql)
{
    // Just the pointer is kept, so the text has to outlive the steps; the string literals passed
    // here do.
    return [sql](servers::WorldDatabase& db) { db.Exec(sql); };
}

// GoogleTest makes a new fixture object for each test, so each starts with its own server, world,
// clock at 0 and connection, and the handles and amounts set up here hold at the start of every
// test.
class CardWorldTest : public ::testing::Test
{
protected:
    // Runs once before the suite's first test, where SetUp runs before each one.
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override
    {
        // An assertion, because the client below could not connect to a server that is not
        // listening.
        ASSERT_TRUE(server.Listening());
        // The server reads the test's own clock, in milliseconds, so time moves when a test sets
        // `now` and at no other moment.
        server.SetClock([this] { return now.load(); });
        // The areas are installed before the client connects, so its first request already finds
        // its handlers.
        servers::ServeTheCards(server);
        servers::ServeTheCharacters(server);
        servers::ServeTheAccount(server);
        servers::ServeTheColosseum(server);
        server.SetPlayerNickName("Kesto");
        server.SetPlayerGold(1000);
        server.SetPlayerTutorial(10000);
        // The later tests lean on these seven cards: 104 is the locked one, 105 is in line-up 0
        // and so cannot be sold, and 102 and 103 are the scouters. The levels matter as well,
        // since sale prices and enchant costs are worked out from them.
        server.SetHeldCards({Card(101, 10101, 5), Card(102, 10102, 3), Card(103, 10103, 1), Card(104, 10104, 2, true),
                             Card(105, 10105, 1), Card(106, 10106, 1), Card(107, 10107, 1)},
                            {Team(0, {105})});
        // The server was given port 0, so the port to connect to is read back from it.
        client = std::make_unique<RawClient>(server.Port());
        Frame f;
        // The server greets a connection with its encryption frame. It is taken off here;
        // otherwise it would be read as the first reply to a test's first request.
        ASSERT_TRUE(client->Next(f));
        ASSERT_EQ(rawgame::kScEncryption, f.id);
    }

    // The replies to one request, up to the answer of a ping sent behind it.
    std::string Replies(const FrameBytes& request) { return rawgame::RepliesTo(*client, request, pings, Describe); }

    // Runs each step as change, request, reply, rows. The expectations do not stop the walk, so
    // one wrong step can make the later ones fail as well: look at the first failure, named by the
    // trace.
    void Walk(const std::vector<Step>& steps, const std::function<std::string()>& rows)
    {
        for (const Step& step : steps)
        {
            SCOPED_TRACE(step.name);
            if (step.before)
            {
                servers::WorldDatabase& db = server.World();
                // The change runs in a transaction of its own that ends before the request is
                // sent, so the server's handler meets it complete.
                db.Transact([&] { step.before(db); });
            }
            // Replies returns once the ping behind the request is answered, so the request has
            // been dealt with by the time the rows are read. Swapping these two lines would
            // compare the state before the request.
            EXPECT_EQ(Replies(step.request), step.reply);
            EXPECT_EQ(rows(), step.after);
        }
    }

    // The player's gold and held cards.
    std::string Cards()
    {
        servers::WorldDatabase& db = server.World();
        // Gold and cards are read in one transaction, so the text is a single state of the
        // account.
        return db.Transact([&] {
            std::string text = "gold " + N(servers::ReadAccount(db, servers::kPlayerAccount)->gold) + ":";
            for (const BasicCard& card : servers::HeldCardsOf(db, servers::kPlayerAccount))
                text += " " + CardText(card);
            return text;
        });
    }

    servers::LoopbackGameServer server{0};
    // Atomic because the server's clock callback may read it while the test's thread writes it.
    std::atomic<int64_t> now{0};
    std::unique_ptr<RawClient> client;
    int64_t pings = 0;
};

// The copy goes into the message's fixed array without a length check, so a sale must not name
// more cards than it holds; the places left over are no cards.
FrameBytes Sell(std::vector<int64_t> handles)
{
    return Ask<game::CS_SellCard>(
        [&](game::CS_SellCard& m) { std::copy(handles.begin(), handles.end(), m.sell_card_handle); });
}

FrameBytes Lock(int64_t handle, bool on)
{
    return Ask<game::CS_CardLock>([&](game::CS_CardLock& m) {
        m.card_sid = handle;
        m.iFavorite = on;
    });
}

// The first argument is the card that grows and the second the cards it uses up.
FrameBytes Upgrade(int64_t base, std::vector<int64_t> materials)
{
    return Ask<game::CS_SpecialEnchant>([&](game::CS_SpecialEnchant& m) {
        m.enchant_card = base;
        std::copy(materials.begin(), materials.end(), m.resource_card);
    });
}

FrameBytes Evolve(int64_t base, std::vector<int64_t> materials)
{
    return Ask<game::CS_Evolution>([&](game::CS_Evolution& m) {
        m.original_card_handle = base;
        std::copy(materials.begin(), materials.end(), m.material_card_handle);
    });
}

// Type 0 buys the levels given and type 1 resets the card to them. The levels are the totals
// wanted and not additions: a card at 2 and 1 that is reset to {1, 0, 0, 0} reads p1000.
FrameBytes Specialise(int64_t card, int32_t type, std::vector<uint8_t> levels)
{
    return Ask<game::CS_UpdatePassive>([&](game::CS_UpdatePassive& m) {
        m.card_sid = card;
        m.type = type;
        std::copy(levels.begin(), levels.end(), m.passive_lv);
    });
}

TEST_F(CardWorldTest, CardsAreSoldLockedUpgradedEvolvedAndSpecialisedFromTheAccountsRows)
{
    const std::string start = "gold 1000: 101 lv5 p0000 102 lv3 p0000 103 lv1 p0000 104 lv2 locked p0000 105 lv1 "
                              "p0000 106 lv1 p0000 107 lv1 p0000";
    EXPECT_EQ(Cards(), start);
    // Cards 102 and 103, of levels 3 and 1, bring 400 gold, which fits 100 gold a level.
    const std::string sold = "gold 1400: 101 lv5 p0000 104 lv2 locked p0000 105 lv1 p0000 106 lv1 p0000 107 lv1 p0000";
    // A refused sale is still answered with three frames: a price of 0, the gold unchanged, and a
    // card frame of type 3 with a zeroed card.
    const std::string refusedSale = "sold for 0 | gold 1400 | card 3 0 lv0 p0000";
    // A sale is all or nothing: 106 beside the unknown 999 stays, and so does 106 named twice. The
    // upgrade keeps level 5 and adds up1, while the evolution puts the level back to 1, keeps up5
    // and adds od1. Buying three passive levels takes the gold from 5000 to 3500, and the reset
    // after it costs no gold. The steps marked "at the most" and "at the top" set the limit by
    // hand first, so the refusal comes from the limit and not from a missing material.
    const std::vector<Step> steps = {
        {"two cards sold", Sell({102, 103}), "card 2 102 | card 2 103 | gold 1400 | sold for 400", sold},
        {"a locked card is not sold", Sell({104}), refusedSale, sold},
        {"a card of a line-up is not sold", Sell({105}), refusedSale, sold},
        {"a card not held sells nothing", Sell({106, 999}), refusedSale, sold},
        {"a card named twice", Sell({106, 106}), refusedSale, sold},
        {"no card at all", Sell({}), refusedSale, sold},
        {"a sale cut short: the server's reader drops it", Short(MSG_COMMAND::CS_SELL_CARD), "", sold},
        {"a card locked", Lock(101, true), "lock 0",
         "gold 1400: 101 lv5 locked p0000 104 lv2 locked p0000 105 lv1 p0000 106 lv1 p0000 107 lv1 p0000"},
        {"a card not held is not locked", Lock(999, true), "lock 1",
         "gold 1400: 101 lv5 locked p0000 104 lv2 locked p0000 105 lv1 p0000 106 lv1 p0000 107 lv1 p0000"},
        {"a card unlocked", Lock(101, false), "lock 0", sold},
        {"an upgrade on a held material", Upgrade(101, {106}), "card 2 106 | card 1 101 lv5 up1 p0000 | upgrade 0",
         "gold 1400: 101 lv5 up1 p0000 104 lv2 locked p0000 105 lv1 p0000 107 lv1 p0000"},
        {"the base as its own material", Upgrade(101, {101}), "upgrade 1",
         "gold 1400: 101 lv5 up1 p0000 104 lv2 locked p0000 105 lv1 p0000 107 lv1 p0000"},
        {"a locked material", Upgrade(101, {104}), "upgrade 1",
         "gold 1400: 101 lv5 up1 p0000 104 lv2 locked p0000 105 lv1 p0000 107 lv1 p0000"},
        {"a base at the most upgrades", Upgrade(101, {107}), "upgrade 1",
         "gold 1400: 101 lv5 up5 p0000 104 lv2 locked p0000 105 lv1 p0000 107 lv1 p0000",
         WithCard(101, [](BasicCard& c) { c.iSpecialEnchantLv = servers::kMaxUpgrades; })},
        {"an evolution", Evolve(101, {107}),
         "card 2 107 | card 1 101 lv1 up5 od1 p0000 | evolved 101 lv5 up5 p0000 to 101 lv1 up5 od1 p0000",
         "gold 1400: 101 lv1 up5 od1 p0000 104 lv2 locked p0000 105 lv1 p0000"},
        {"an evolution of a card not held", Evolve(999, {105}), "evolution refused 1",
         "gold 1400: 101 lv1 up5 od1 p0000 104 lv2 locked p0000 105 lv1 p0000"},
        {"an evolution without materials", Evolve(101, {}), "evolution refused 1",
         "gold 1400: 101 lv1 up5 od1 p0000 104 lv2 locked p0000 105 lv1 p0000"},
        {"an evolution at the top", Evolve(101, {105}), "evolution refused 7",
         "gold 1400: 101 lv1 up5 od5 p0000 104 lv2 locked p0000 105 lv1 p0000",
         WithCard(101, [](BasicCard& c) { c.iOverdriveLv = servers::kMaxEvolutions; })},
        {"specialisation without the gold", Specialise(101, 0, {2, 1, 0, 0}), "passive 3",
         "gold 1400: 101 lv1 up5 od5 p0000 104 lv2 locked p0000 105 lv1 p0000"},
        {"specialisation bought", Specialise(101, 0, {2, 1, 0, 0}),
         "card 1 101 lv1 up5 od5 p2100 | gold 3500 crystals 25 | passive 0",
         "gold 3500: 101 lv1 up5 od5 p2100 104 lv2 locked p0000 105 lv1 p0000",
         Sql("UPDATE accounts SET gold = 5000, crystals = 25, dimension_stones = 9 WHERE id = 1")},
        {"specialisation reset", Specialise(101, 1, {1, 0, 0, 0}),
         "card 1 101 lv1 up5 od5 p1000 | gold 3500 crystals 25 | passive 0",
         "gold 3500: 101 lv1 up5 od5 p1000 104 lv2 locked p0000 105 lv1 p0000"},
        {"a reset of levels reset", Specialise(101, 1, {1, 0, 0, 0}), "passive 2",
         "gold 3500: 101 lv1 up5 od5 p1000 104 lv2 locked p0000 105 lv1 p0000"},
        {"a level past the most", Specialise(101, 0, {11, 0, 0, 0}), "passive 1",
         "gold 3500: 101 lv1 up5 od5 p1000 104 lv2 locked p0000 105 lv1 p0000"},
        {"a card not held", Specialise(999, 0, {1, 0, 0, 0}), "passive 1",
         "gold 3500: 101 lv1 up5 od5 p1000 104 lv2 locked p0000 105 lv1 p0000"},
        {"an upgrade cut short", Short(MSG_COMMAND::CS_SPECIAL_ENCHANT), "",
         "gold 3500: 101 lv1 up5 od5 p1000 104 lv2 locked p0000 105 lv1 p0000"},
    };
    Walk(steps, [this] { return Cards(); });
}

// The evolution the design data holds: its card, its two materials (one card each) and its gold.
TEST_F(CardWorldTest, ACardTheDesignDataEvolvesBecomesItsEvolvedFormForItsMaterialsAndGold)
{
    const int32_t from = content::kEvolvingCharacter;
    const int32_t to = content::kEvolvedCharacter;
    const int32_t first = content::kEvolutionMaterials[0];
    const int32_t second = content::kEvolutionMaterials[1];
    // The fixture's own cards have handles below 200 and are left out. The id is printed beside
    // the handle because this evolution changes the character and keeps the handle: 201 stays 201.
    auto rows = [this] {
        servers::WorldDatabase& db = server.World();
        return db.Transact([&] {
            std::string text = "gold " + N(servers::ReadAccount(db, servers::kPlayerAccount)->gold) + ":";
            for (const BasicCard& card : servers::HeldCardsOf(db, servers::kPlayerAccount))
                if (card.iHandle >= 200)
                    text += " " + N(card.iHandle) + "=" + N(card.iId) + " lv" + N(card.iLv);
            return text;
        });
    };
    // Makes a change that adds cards to those already held. The list is read, extended and written
    // back whole, since writing the new cards alone would set a list without the fixture's seven.
    // The gold is set in the same transaction.
    auto hold = [](std::vector<BasicCard> cards, int64_t gold) {
        return [cards, gold](servers::WorldDatabase& db) {
            std::vector<BasicCard> held = servers::HeldCardsOf(db, servers::kPlayerAccount);
            held.insert(held.end(), cards.begin(), cards.end());
            servers::SetHeldCardsOf(db, servers::kPlayerAccount, held);
            // The values bind by parameter number and not by place in the text: the account is ?1
            // although ?2 stands first.
            db.Prepare("UPDATE accounts SET gold = ?2 WHERE id = ?1").BindAll(servers::kPlayerAccount, gold).Run();
        };
    };
    // One gold less than the price of 1000, so the right materials are refused for the gold alone,
    // with reason 2.
    const std::string start =
        "gold 999: 201=" + N(from) + " lv7 202=" + N(first) + " lv1 203=" + N(second) + " lv1 204=" + N(first) + " lv1";
    // Gold is plentiful from here on, so the refusals that follow can come from the materials
    // only.
    const std::string rich = "gold 2500: 201=" + N(from) + " lv7 202=" + N(first) + " lv1 203=" + N(second) +
                             " lv1 204=" + N(first) + " lv1";
    // 2500 - 1000 = 1500 gold. The second card of the first material, 204, was not named and is
    // still held.
    const std::string evolved = "gold 1500: 201=" + N(to) + " lv1 204=" + N(first) + " lv1";
    const std::string again = "gold 500: 201=" + N(to) + " lv1 205=" + N(to) + " lv1";
    // The materials must match exactly: two of one kind, one missing and one too many are each
    // refused with reason 1. The second evolution uses the 204 left by the first and a new 206;
    // its reply lacks "new" because the account has the form already through 201. The level drops
    // to 1 whether it was 7 or 3.
    const std::vector<Step> steps = {
        {"too little gold", Evolve(201, {202, 203}), "evolution refused 2", start,
         hold({Card(201, from, 7), Card(202, first, 1), Card(203, second, 1), Card(204, first, 1)}, 999)},
        {"two cards of one material", Evolve(201, {202, 204}), "evolution refused 1", rich,
         Sql("UPDATE accounts SET gold = 2500 WHERE id = 1")},
        {"one material short", Evolve(201, {202}), "evolution refused 1", rich},
        {"a third material", Evolve(201, {202, 203, 204}), "evolution refused 1", rich},
        {"the evolution: its materials gone, its gold spent, the card its new form", Evolve(201, {202, 203}),
         "card 2 202 | card 2 203 | card 1 201 lv1 p0000 | gold 1500 | evolved 201 lv7 p0000 to 201 lv1 p0000 as " +
             N(to) + " new for 1000",
         evolved},
        {"a second card of the form is not new", Evolve(205, {204, 206}),
         "card 2 204 | card 2 206 | card 1 205 lv1 p0000 | gold 500 | evolved 205 lv3 p0000 to 205 lv1 p0000 as " +
             N(to) + " for 1000",
         again, hold({Card(205, from, 3), Card(206, second, 1)}, 1500)},
    };
    Walk(steps, rows);
}

// Like Upgrade in shape but a different request: this one spends gold and moves experience, limit
// breaks and clovers onto the base.
FrameBytes EnchantOf(int64_t base, std::vector<int64_t> materials)
{
    return Ask<game::CS_Enchant>([&](game::CS_Enchant& m) {
        m.enchant_card = base;
        std::copy(materials.begin(), materials.end(), m.resource_card);
    });
}

// The enchant on the account's rows: the gold it costs spent with its change, gold short of the cost
// refused with the rows as they were; the limit breaks and clovers a card of the base's character
// brings kept on the base.
TEST_F(CardWorldTest, AnEnchantSpendsItsGoldAndKeepsTheLimitBreaksAndCloversItBrings)
{
    // This table tells the enchant which characters there are. 107's own character is in it too,
    // although the first step turns that card into another 10101.
    servers::ServeTheTutorialScreens(server, {}, {{10101, {5, 1}}, {10107, {3, 1}}});
    auto rows = [this] {
        servers::WorldDatabase& db = server.World();
        return db.Transact([&] {
            // b is the number of limit breaks, one less than the skill level, and c the clovers.
            // Cards 101, 106 and 107 are printed: the base, an untouched card and the material.
            std::string text = "gold " + N(servers::ReadAccount(db, servers::kPlayerAccount)->gold) + ":";
            for (const BasicCard& card : servers::HeldCardsOf(db, servers::kPlayerAccount))
                if (card.iHandle == 101 || card.iHandle >= 106)
                    text += " " + N(card.iHandle) + " lv" + N(card.iLv) + " exp" + N(card.iExp) + " b" +
                            N(card.iSkillLv - 1) + " c" + N(card.iClover);
            return text;
        });
    };
    const std::string start = "gold 499: 101 lv5 exp0 b0 c0 106 lv1 exp0 b0 c0 107 lv1 exp0 b1 c4";
    // The base at level 5 costs 5 x 100 = 500: 499 gold is refused with reason 2, and 1000 leaves
    // 500. The material has one limit break of its own and is the base's character, which adds
    // another, so b goes from 0 to 2; its 4 clovers move over as they are. In the second step
    // substr(8) cuts off "gold 499", eight characters, to reuse the rest of the text.
    const std::vector<Step> steps = {
        {"gold short of the base's level x 100", EnchantOf(101, {107}), "enchant failed 2", start,
         [](servers::WorldDatabase& db) {
             // Card 107 becomes a second card of the base's character: one limit break (skill
             // level 2) and 4 clovers. The next steps rely on this change staying in the world.
             BasicCard twin = servers::HeldCardOf(db, servers::kPlayerAccount, 107).value();
             twin.iId = 10101;
             twin.iSkillLv = 2;
             twin.iClover = 4;
             servers::UpdateHeldCard(db, servers::kPlayerAccount, twin);
             db.Exec("UPDATE accounts SET gold = 499 WHERE id = 1");
         }},
        {"a card not held: nothing spent", EnchantOf(101, {999}), "enchant 0", "gold 1000" + start.substr(8),
         Sql("UPDATE accounts SET gold = 1000 WHERE id = 1")},
        {"the enchant: a card of the base's character, its limit break and one more, its clovers",
         EnchantOf(101, {107}), "card 2 107 | gold 500 | card 1 101 lv5 p0000 | enchant 101",
         "gold 500: 101 lv5 exp15 b2 c4 106 lv1 exp0 b0 c0"},
    };
    Walk(steps, rows);
}

// Position in the list is the slot, and 0 leaves a slot empty, so lists are written with all six
// places to keep a card in the slot meant. A card the account does not hold is stored as an empty
// slot.
FrameBytes Managers(std::vector<int64_t> handles)
{
    return Ask<game::CS_UpdateManager>(
        [&](game::CS_UpdateManager& m) { std::copy(handles.begin(), handles.end(), m.manager_card); });
}

// The managers' talents in the enchant, and a recall reward card's evolution step. Grade-3 fire characters: the line
// 30001 -> 30002 -> 30003 (steps 0, 1, 2) and the line 40001 -> 40002, a material 50001; the recall reward cards'
// line 11921 -> 21921 -> 31921, and 11922 of grade 6; the trainers 60101 (its talent 10 % off an enchant, 2 more for
// each limit break) and 60201 (20 % more experience, a quarter more at each level above the first), and a forward
// 70001 with the first's talent, which a forward's card has no level of.
TEST_F(CardWorldTest, TheManagersTalentsLowerTheEnchantsGoldAndRaiseItsExperienceAndARecallCardPassesItsStep)
{
    using servers::EnchantCharacter;
    constexpr int32_t kTrainer = 6;
    // The seventh value is the first form of the character's line, 0 for a first form itself. The
    // last two, where given, are the position and the talent's id, which is the key of the talent
    // table below; 60101 and 70001 share 6011 and differ in position alone.
    EnchantCharacters characters = {
        {30001, {3, 1}},
        {30002, {3, 1, false, 0, 0, 0, 30001}},
        {30003, {3, 1, false, 0, 0, 0, 30001}},
        {40001, {3, 1}},
        {40002, {3, 1, false, 0, 0, 0, 40001}},
        {50001, {3, 1}},
        {11921, {3, 1}},
        {21921, {3, 1, false, 0, 0, 0, 11921}},
        {31921, {3, 1, false, 0, 0, 0, 11921}},
        {11922, {6, 1}},
        {60101, {3, 1, false, 0, 0, 0, 0, kTrainer, 6011}},
        {60201, {3, 1, false, 0, 0, 0, 0, kTrainer, 6021}},
        {70001, {3, 1, false, 0, 0, 0, 0, 1, 6011}},
    };
    // The table above leads from a form back to its line's first; this adds the way forward, which
    // a step along the line needs. A form without an entry here is its line's last, as 30003 and
    // 40002 are.
    for (auto [from, to] : {std::pair{30001, 30002}, {30002, 30003}, {40001, 40002}, {11921, 21921}, {21921, 31921}})
        characters[from].evolvesInto = to;
    // The numbers behind each effect are its base, the addition for a limit break and the addition
    // for a level. The discount for 203 with one limit break is 10 + 2 = 12 %, and the bonus for
    // 204 at level 5 is 20 + 4 x 0.25 = 21 %.
    servers::ServeTheTutorialScreens(server, {}, characters,
                                     {{6011, {{servers::kEnchantDiscountEffect, 10.0f, 2.0f, 0.0f}}},
                                      {6021, {{servers::kEnchantBonusEffect, 20.0f, 0.0f, 0.25f}}}});
    // The cards past the fixture's but the three in the slots.
    auto rows = [this] {
        servers::WorldDatabase& db = server.World();
        return db.Transact([&] {
            std::string text = "gold " + N(servers::ReadAccount(db, servers::kPlayerAccount)->gold) + ":";
            for (const BasicCard& card : servers::HeldCardsOf(db, servers::kPlayerAccount))
                if (card.iHandle >= 200 && card.iHandle != 203 && card.iHandle != 204 && card.iHandle != 210)
                    text += " " + N(card.iHandle) + "=" + N(card.iId) + " lv" + N(card.iLv) + " exp" + N(card.iExp);
            return text;
        });
    };
    // Adds the cards to the fixture's and sets 10000 gold, the amount that the costs in the steps
    // are counted down from.
    auto hold = [](std::vector<BasicCard> cards) {
        return [cards](servers::WorldDatabase& db) {
            std::vector<BasicCard> held = servers::HeldCardsOf(db, servers::kPlayerAccount);
            held.insert(held.end(), cards.begin(), cards.end());
            servers::SetHeldCardsOf(db, servers::kPlayerAccount, held);
            db.Exec("UPDATE accounts SET gold = 10000 WHERE id = 1");
        };
    };
    BasicCard thrifty = Card(203, 60101, 1);
    thrifty.iSkillLv = 2; // one limit break: its talent at level 2
    BasicCard recall = Card(205, 21921, 1);
    // The experience differs between the recall cards, 500 and 50, so the rows show which of them
    // was used on which base.
    recall.iExp = 500;
    BasicCard lastRecall = Card(206, 31921, 1);
    lastRecall.iExp = 50;
    // 10000 - 500 = 9500 gold, and the base has the 135 experience of one fire material of level
    // 3.
    const std::string plain = "gold 9500: 201=30001 lv5 exp135 205=21921 lv1 exp500 206=31921 lv1 exp50 "
                              "207=30003 lv1 exp0 208=50001 lv3 exp0 209=50001 lv3 exp0 211=40001 lv1 exp0 "
                              "212=11922 lv1 exp0";
    // 500 less 12 % is 440, so 9500 becomes 9060. The bonus makes 163.35 of 135, of which 163
    // count: 135 + 163 = 298.
    const std::string trained = "gold 9060: 201=30001 lv5 exp298 205=21921 lv1 exp500 206=31921 lv1 exp50 "
                                "207=30003 lv1 exp0 209=50001 lv3 exp0 211=40001 lv1 exp0 212=11922 lv1 exp0";
    // The three refusals in the middle must leave the rows equal to `trained`, gold included.
    // After them the discount still works: 9060 - 440 = 8620, then 8532 and 8444, since a base of
    // level 1 costs 100 less 12 %, or 88. The recall card's 500 goes on unraised, 298 + 500 = 798.
    // The last case adds a card of step 1 to a base already at step 2, which keeps its form and
    // still pays.
    const std::vector<Step> steps = {
        // The base at level 5: 500 gold; a level-3 fire material: 1.5 x 90.
        {"no managers: the gold and experience of the plain rule", EnchantOf(201, {202}),
         "card 2 202 | gold 9500 | card 1 201 lv5 p0000 | enchant 201", plain,
         hold({Card(201, 30001, 5), Card(202, 50001, 3), thrifty, Card(204, 60201, 5), recall, lastRecall,
               Card(207, 30003, 1), Card(208, 50001, 3), Card(209, 50001, 3), Card(210, 70001, 1), Card(211, 40001, 1),
               Card(212, 11922, 1)})},
        {"the trainers and the forward put in slots", Managers({203, 204, 210, 0, 0, 0}),
         "managers 203:0 204:0 210:0 0:0 0:0 0:0", plain},
        // 500 gold 12 % less; 135 experience 21 % more (163.35); the forward's talent counts for nothing.
        {"with the trainers: 12 % less gold, 21 % more experience", EnchantOf(201, {208}),
         "card 2 208 | gold 9060 | card 1 201 lv5 p0000 | enchant 201", trained},
        {"a recall card beside another material: refused", EnchantOf(201, {205, 209}), "enchant 0", trained},
        {"a recall card of another grade: refused", EnchantOf(201, {212}), "enchant 0", trained},
        {"a recall card on a manager: refused", EnchantOf(203, {205}), "enchant 0", trained},
        // Its own 500 experience, no bonus on it; the base of step 0 becomes its line's step 1.
        {"a recall card of step 1: the base becomes its line's second form", EnchantOf(201, {205}),
         "card 2 205 | gold 8620 | card 1 201 lv5 p0000 | enchant 201",
         "gold 8620: 201=30002 lv5 exp798 206=31921 lv1 exp50 207=30003 lv1 exp0 209=50001 lv3 exp0 211=40001 lv1 exp0 "
         "212=11922 lv1 exp0"},
        {"a recall card of step 2 on a line of two forms: its last", EnchantOf(211, {206}),
         "card 2 206 | gold 8532 | card 1 211 lv1 p0000 | enchant 211",
         "gold 8532: 201=30002 lv5 exp798 207=30003 lv1 exp0 209=50001 lv3 exp0 211=40002 lv1 exp50 212=11922 lv1 "
         "exp0"},
        {"a recall card of an earlier step than the base's: the base keeps its form", EnchantOf(207, {213}),
         "card 2 213 | gold 8444 | card 1 207 lv1 p0000 | enchant 207",
         "gold 8444: 201=30002 lv5 exp798 207=30003 lv1 exp0 209=50001 lv3 exp0 211=40002 lv1 exp50 212=11922 lv1 exp0",
         [](servers::WorldDatabase& db) {
             // Card 213 is added for this step alone, because the recall cards held from the first
             // step have been used up. It has no experience, so 207 stays at exp0.
             std::vector<BasicCard> held = servers::HeldCardsOf(db, servers::kPlayerAccount);
             held.push_back(Card(213, 21921, 1));
             servers::SetHeldCardsOf(db, servers::kPlayerAccount, held);
         }},
    };
    Walk(steps, rows);
}

// The support card goes with any line-up sent, but the steps see it stored from the one numbered
// 4, the fifth.
FrameBytes UpdateTeam(game::Team team, int64_t support = 0)
{
    return Ask<game::CS_UpdateTeam>([&](game::CS_UpdateTeam& m) {
        m.updated_team = team;
        m.support_card_sid = support;
    });
}

FrameBytes UseSkill(int64_t handle)
{
    return Ask<game::CS_UseSkill>([&](game::CS_UseSkill& m) { m.card_handle = handle; });
}

TEST_F(CardWorldTest, LineUpsAndManagersAreKeptAndASkillChargesOnTheServersClock)
{
    // Puts everything this test can change into one line: the main team, the support, the first
    // two places of each line-up, the first manager slot and the ratings.
    const auto rows = [this] {
        servers::WorldDatabase& db = server.World();
        return db.Transact([&] {
            const servers::AccountBasics a = servers::ReadAccount(db, servers::kPlayerAccount).value();
            std::string text = "main " + N(a.mainTeamIndex) + " support " + N(a.pvpSupportCard) + " teams";
            for (const game::Team& t : servers::TeamsOf(db, servers::kPlayerAccount))
                text += " " + N(t.iTeamId) + ":" + N(t.iCardHandle[0]) + "," + N(t.iCardHandle[1]);
            // The two tables are made here if they are not there yet, so the selects below work
            // even before a request has stored managers or ratings. Where a table exists already,
            // the statement changes nothing.
            db.EnsureTables("CREATE TABLE IF NOT EXISTS card_managers (account, slot, card, ready_at);"
                            "CREATE TABLE IF NOT EXISTS team_abilities (account, team, ability);");
            // ready_at is the clock's time in milliseconds at which the skill is charged again,
            // where the replies tell seconds left: 600000 in the row is 600 in the reply at clock
            // 0.
            servers::Statement m =
                db.Prepare("SELECT card, ready_at FROM card_managers WHERE account = 1 AND slot = 0");
            text += " manager " + (m.Step() ? N(m.Int(0)) + " ready " + N(m.Int(1)) : std::string("none"));
            servers::Statement r =
                db.Prepare("SELECT group_concat(ability, ',') FROM team_abilities WHERE account = 1");
            // group_concat without GROUP BY gives one row even when no row matches, with NULL in
            // it. So Step alone does not tell whether there are ratings, and the null check is
            // needed for "none".
            text += " ratings " + (r.Step() && !r.IsNull(0) ? r.Text(0) : std::string("none"));
            return text;
        });
    };
    // Line-ups are numbered 0 to 4: number 5 is sent back without being stored, and 7 is refused
    // as main team. The clock stays at 0 through the walk, so the skill used stays at the full 600
    // seconds both for the refusal and for the list read back. The skill refusals tell three cases
    // apart: 7 charging, 4 in no slot, 3 not held.
    const std::vector<Step> steps = {
        {"a second line-up saved", UpdateTeam(Team(1, {101, 102})), "team 1 [101 102 0]",
         "main 0 support 0 teams 0:105,0 1:101,102 manager none ratings none"},
        {"a line-up of a card not held keeps the stored one", UpdateTeam(Team(0, {999})), "team 0 [105 0 0]",
         "main 0 support 0 teams 0:105,0 1:101,102 manager none ratings none"},
        {"a team number past five is sent back as it came", UpdateTeam(Team(5, {101})), "team 5 [101 0 0]",
         "main 0 support 0 teams 0:105,0 1:101,102 manager none ratings none"},
        {"the fifth line-up carries the PvP support", UpdateTeam(Team(4, {103}), 104), "team 4 [103 0 0]",
         "main 0 support 104 teams 0:105,0 1:101,102 4:103,0 manager none ratings none"},
        {"the main team chosen", Ask<game::CS_MainTeam>([](auto& m) { m.team_id = 1; }), "main 1 error 0",
         "main 1 support 104 teams 0:105,0 1:101,102 4:103,0 manager none ratings none"},
        {"no sixth team", Ask<game::CS_MainTeam>([](auto& m) { m.team_id = 7; }), "main 7 error 1",
         "main 1 support 104 teams 0:105,0 1:101,102 4:103,0 manager none ratings none"},
        {"the ratings reported, nothing answered", Ask<game::CS_TeamAbility>([](auto& m) {
             // One rating for each of the five line-ups, zeros included; the row then reads
             // "10,20,0,0,30".
             const int32_t ratings[5] = {10, 20, 0, 0, 30};
             std::copy(ratings, ratings + 5, m.ability);
         }),
         "", "main 1 support 104 teams 0:105,0 1:101,102 4:103,0 manager none ratings 10,20,0,0,30"},
        {"managers set, a card not held taken as none", Managers({101, 0, 0, 999, 0, 0}),
         "managers 101:0 0:0 0:0 0:0 0:0 0:0",
         "main 1 support 104 teams 0:105,0 1:101,102 4:103,0 manager 101 ready 0 ratings 10,20,0,0,30"},
        {"a manager's skill used", UseSkill(101), "skill 101 charging 600",
         "main 1 support 104 teams 0:105,0 1:101,102 4:103,0 manager 101 ready 600000 ratings 10,20,0,0,30"},
        {"the skill still charging", UseSkill(101), "skill refused 7",
         "main 1 support 104 teams 0:105,0 1:101,102 4:103,0 manager 101 ready 600000 ratings 10,20,0,0,30"},
        {"the managers read back charging", Ask<game::CS_ManagerInfo>(), "managers 101:600 0:0 0:0 0:0 0:0 0:0",
         "main 1 support 104 teams 0:105,0 1:101,102 4:103,0 manager 101 ready 600000 ratings 10,20,0,0,30"},
        {"a card in no manager slot", UseSkill(104), "skill refused 4",
         "main 1 support 104 teams 0:105,0 1:101,102 4:103,0 manager 101 ready 600000 ratings 10,20,0,0,30"},
        {"a card not held", UseSkill(999), "skill refused 3",
         "main 1 support 104 teams 0:105,0 1:101,102 4:103,0 manager 101 ready 600000 ratings 10,20,0,0,30"},
        {"a request cut short", Short(MSG_COMMAND::CS_USE_SKILL), "",
         "main 1 support 104 teams 0:105,0 1:101,102 4:103,0 manager 101 ready 600000 ratings 10,20,0,0,30"},
    };
    Walk(steps, rows);
    // Ten minutes on the server's clock: charged again.
    now = 600000;
    // At 600000 the time left is exactly 0, and the next line shows that this already counts as
    // charged. That use starts a new charge, ending at 1200000.
    EXPECT_EQ(Replies(Ask<game::CS_ManagerInfo>()), "managers 101:0 0:0 0:0 0:0 0:0 0:0");
    EXPECT_EQ(Replies(UseSkill(101)), "skill 101 charging 600");
    // A card of a line-up is not sold; a manager of no line-up is, wearing a stone: its slot empty,
    // its stone held still, worn by none.
    EXPECT_EQ(Replies(Sell({101})), "sold for 0 | gold 1000 | card 3 0 lv0 p0000");
    // Card 101 keeps its 600 seconds although the slots are set anew, so a skill cannot be
    // recharged by putting its manager in again.
    EXPECT_EQ(Replies(Managers({101, 106, 0, 0, 0, 0})), "managers 101:600 106:0 0:0 0:0 0:0 0:0");
    {
        servers::WorldDatabase& db = server.World();
        // WithCard only makes the change; the call with db at the end carries it out, inside the
        // transaction that Walk would otherwise provide.
        db.Transact([&] { WithCard(106, [](BasicCard& c) { c.iItemHandle[0] = 9101; })(db); });
    }
    // Counted before the sale, for the comparison after it: selling the wearer must not take
    // stones from the account.
    const size_t stones = servers::StonesOf(server.World(), servers::kPlayerAccount).size();
    // A card of level 1 brings 100 gold. Being a manager does not protect it as a line-up does:
    // 101 was refused just above.
    EXPECT_EQ(Replies(Sell({106})), "card 2 106 | gold 1100 | sold for 100");
    EXPECT_EQ(Replies(Ask<game::CS_ManagerInfo>()), "managers 101:600 0:0 0:0 0:0 0:0 0:0");
    EXPECT_EQ(servers::StonesOf(server.World(), servers::kPlayerAccount).size(), stones);
    EXPECT_FALSE(servers::HeldCardOf(server.World(), servers::kPlayerAccount, 106).has_value());
}

TEST_F(CardWorldTest, AScoutersSkillFindsAVornStoneTheAccountHolds)
{
    const auto rows = [this] {
        std::string text = "stones";
        for (const game::BasicItem& stone : servers::StonesOf(server.World(), servers::kPlayerAccount))
            text += " " + N(stone.sid) + ":" + N(stone.id);
        return text;
    };
    // A trainer in the first slot, scouters in the third (main) and sixth (sub).
    ASSERT_EQ(Replies(Managers({101, 0, 102, 0, 0, 103})), "managers 101:0 0:0 102:0 0:0 0:0 103:0");
    // The world starts with three stones, so the finds are numbered 9104 and 9105. The stone's two
    // frames come ahead of the skill's own answer. A refused skill adds no stone, which the
    // unchanged list in the last step shows.
    const std::vector<Step> steps = {
        {"a trainer's skill finds nothing", UseSkill(101), "skill 101 charging 600",
         "stones 9101:901 9102:901 9103:902"},
        {"the main scouter's finds a stone", UseSkill(102),
         "stone added 9104 item 901 lv1 | stone found 9104 item 901 | skill 102 charging 600",
         "stones 9101:901 9102:901 9103:902 9104:901"},
        {"the sub scouter's another", UseSkill(103),
         "stone added 9105 item 901 lv1 | stone found 9105 item 901 | skill 103 charging 600",
         "stones 9101:901 9102:901 9103:902 9104:901 9105:901"},
        {"a scouter still charging finds none", UseSkill(102), "skill refused 7",
         "stones 9101:901 9102:901 9103:902 9104:901 9105:901"},
    };
    Walk(steps, rows);
}

// The match is won by goals for and against, 3 to 1 here and 0 to 2 for the loss; the score is
// sent beside them and is what the standing keeps.
FrameBytes ColosseumResult(int32_t match, int32_t goals, int32_t against, int32_t score)
{
    return Ask<game::CS_ColosseumComplete>([&](game::CS_ColosseumComplete& m) {
        m.match_id = match;
        m.point = goals;
        m.lose_point = against;
        m.score = score;
    });
}

// Pages count from 0. The reply repeats the number asked for, even when it is past the end.
FrameBytes RankPage(int32_t page)
{
    return Ask<game::CS_ColosseumChangeRankPage>([&](auto& m) { m.page = page; });
}

TEST_F(CardWorldTest, TheColosseumKeepsTheAccountsScoresRewardsOnceAndRanksTheWorld)
{
    // Two more accounts of the world, ranked by their best scores.
    {
        servers::WorldDatabase& db = server.World();
        db.Transact([&] {
            // One record is used for both accounts, with name and level changed between the two
            // calls. They follow the player as accounts 2 and 3.
            servers::AccountBasics other;
            other.nickname = "Rival";
            other.homeLevel = 9;
            servers::MakeAccount(db, other);
            other.nickname = "Rookie";
            other.homeLevel = 1;
            servers::MakeAccount(db, other);
        });
    }
    const auto rows = [this] {
        servers::WorldDatabase& db = server.World();
        return db.Transact([&] {
            const servers::AccountBasics a = servers::ReadAccount(db, servers::kPlayerAccount).value();
            std::string text = "gold " + N(a.gold) + " level " + N(a.homeLevel) + " exp " + N(a.exp);
            // The table is made here if need be, because the first steps read it before a match
            // was started. The player's row appears with the first start; until then the text says
            // "no standing".
            db.EnsureTables("CREATE TABLE IF NOT EXISTS colosseum_state (account, starts, now_score, high_score, "
                            "reward_taken);");
            servers::Statement s =
                db.Prepare("SELECT starts, now_score, high_score, reward_taken FROM colosseum_state WHERE account = 1");
            return text + (s.Step() ? " starts " + N(s.Int(0)) + " score " + N(s.Int(1)) + " best " + N(s.Int(2)) +
                                          " taken " + N(s.Int(3))
                                    : " no standing");
        });
    };
    const int32_t match = servers::kColosseumMatch;
    // With no scores yet the player of level 0 ranks third behind levels 9 and 1, and account 2 is
    // first. The 50 experience of a match lift level 0 to 3 with 5 over; the next 50 make 55, of
    // which level 3 takes 40, leaving level 4 with 15. A result counts once for a start: sent
    // again it gets the same answer without new experience, and the lost match therefore raises
    // starts to 2 first. Its 300 replaces the score but not the best of 1200.
    const std::vector<Step> steps = {
        {"the standing of a new season", Ask<game::CS_ColosseumInfo>(),
         "season left | standing rank 3 score 0 best 0 at match 0 reward 0 of 3 first 2",
         "gold 1000 level 0 exp 0 no standing"},
        {"no reward before a score", Ask<game::CS_ColosseumReward>(), "reward -1 0",
         "gold 1000 level 0 exp 0 no standing"},
        {"a match started", Ask<game::CS_ColosseumStart>(), "start " + N(match),
         "gold 1000 level 0 exp 0 starts 1 score 0 best 0 taken 0"},
        // Levels 0 to 3 raise the account's maxima by the level rows' steps (the stamina's and cost from
        // this account's 0, the Vorn's and friends' from a new account's 10 and 30), told behind the answer.
        {"a won match", ColosseumResult(match, 3, 1, 1200),
         "result " + N(match) + " won exp 50 score 1200 best 1200 | stamina 0/2 vorn 10/12 | friends 34 | cost 4",
         "gold 1000 level 3 exp 5 starts 1 score 1200 best 1200 taken 0"},
        {"the same result sent again", ColosseumResult(match, 3, 1, 1200),
         "result " + N(match) + " won exp 50 score 1200 best 1200",
         "gold 1000 level 3 exp 5 starts 1 score 1200 best 1200 taken 0"},
        {"a lost match keeps the best", ColosseumResult(match, 0, 2, 300),
         "result " + N(match) + " lost exp 50 score 300 best 1200 | stamina 0/3 vorn 10/13 | friends 36 | cost 6",
         "gold 1000 level 4 exp 15 starts 2 score 300 best 1200 taken 0",
         [](servers::WorldDatabase& db) { db.Exec("UPDATE colosseum_state SET starts = 2 WHERE account = 1"); }},
        {"a match that is not the season's", ColosseumResult(9999, 1, 0, 500), "no result",
         "gold 1000 level 4 exp 15 starts 2 score 300 best 1200 taken 0"},
        {"a result cut short", Short(MSG_COMMAND::CS_COLOSSEUM_COMPLETE), "",
         "gold 1000 level 4 exp 15 starts 2 score 300 best 1200 taken 0"},
        {"the season's reward", Ask<game::CS_ColosseumReward>(), "reward 1 1000",
         "gold 2000 level 4 exp 15 starts 2 score 300 best 1200 taken 1"},
        {"the reward taken already", Ask<game::CS_ColosseumReward>(), "reward 0 0",
         "gold 2000 level 4 exp 15 starts 2 score 300 best 1200 taken 1"},
        {"the first page of ranks", RankPage(0), "ranks page 0 of 3: 1.Kesto=1200/10101@1 2.Rival=0/0@0 3.Rookie=0/0@0",
         "gold 2000 level 4 exp 15 starts 2 score 300 best 1200 taken 1"},
        {"a page past the ranking", RankPage(4),
         "ranks page 4 of 3:", "gold 2000 level 4 exp 15 starts 2 score 300 best 1200 taken 1"},
        {"the standing after it", Ask<game::CS_ColosseumInfo>(),
         "season left | standing rank 1 score 300 best 1200 at match 1 reward 0 of 3 first 1",
         "gold 2000 level 4 exp 15 starts 2 score 300 best 1200 taken 1"},
    };
    Walk(steps, rows);
}

// The command chooses between starting and progressing. Completion is the server's to tell: a
// request that carries that command itself is refused.
FrameBytes Chain(uint8_t command, int32_t character, uint8_t position)
{
    return Ask<game::CS_CharacterChain>([&](game::CS_CharacterChain& m) {
        m.chain_command = command;
        m.card_base_id = character;
        m.chain_position = position;
    });
}

FrameBytes Partners(int32_t character, uint8_t position)
{
    return Ask<game::CS_MiniCollection>([&](game::CS_MiniCollection& m) {
        m.card_base_id = character;
        m.chain_position = position;
    });
}

// `event` must be the one waiting for that character, and `answer` picks the points: the steps get
// 3 for answer 4 and 1 for answer 2, while 3 is no answer at all.
FrameBytes LoveAnswer(int32_t character, int32_t event, uint8_t answer)
{
    return Ask<game::CS_LoveResult>([&](game::CS_LoveResult& m) {
        m.card_tid = character;
        m.love_id = event;
        m.love_answer = answer;
    });
}

TEST_F(CardWorldTest, ChainsRunToTheirGoalPartnersShowAndTheWaitingLoveEventIsAnsweredOnce)
{
    // Reads the running chain, the number of completed ones and the affection of character 10101.
    // The tables are made first where they are missing, so the first step can be read before a
    // love event has stored anything.
    const auto rows = [this] {
        servers::WorldDatabase& db = server.World();
        return db.Transact([&] {
            std::string text;
            db.EnsureTables("CREATE TABLE IF NOT EXISTS running_chains (account, card_base_id, chain_position, "
                            "mission_value); CREATE TABLE IF NOT EXISTS completed_chains (account, card_base_id, "
                            "chain_position); CREATE TABLE IF NOT EXISTS card_affection (account, card_tid, love);");
            servers::Statement r =
                db.Prepare("SELECT card_base_id, chain_position, mission_value FROM running_chains WHERE account = 1");
            text += r.Step() ? "running " + N(r.Int(0)) + "/" + N(r.Int(1)) + " at " + N(r.Int(2)) : "none running";
            servers::Statement c = db.Prepare("SELECT count(*) FROM completed_chains WHERE account = 1");
            text += " completed " + N(c.Step() ? c.Int(0) : 0);
            servers::Statement l = db.Prepare("SELECT love FROM card_affection WHERE account = 1 AND card_tid = 10101");
            return text + " love " + (l.Step() ? N(l.Int(0)) : std::string("none"));
        });
    };
    // A chain here takes three wins; the third one removes the running row and adds a completed
    // one, after which neither a start nor progress is accepted. An answered love event is used
    // up, so the same event again gives error 1. The three wrong answers to event 8 do not use it
    // up, and the correct one after them still counts: 29 + 1 = 30.
    const std::vector<Step> steps = {
        {"a chain started", Chain(servers::kChainStart, 10101, 1), "chain 0 10101/1 at 0",
         "running 10101/1 at 0 completed 0 love none"},
        {"progress", Chain(servers::kChainProgress, 10101, 1), "chain 2 10101/1 at 1",
         "running 10101/1 at 1 completed 0 love none"},
        {"progress on another chain", Chain(servers::kChainProgress, 10101, 2), "chain refused 1",
         "running 10101/1 at 1 completed 0 love none"},
        {"more progress", Chain(servers::kChainProgress, 10101, 1), "chain 2 10101/1 at 2",
         "running 10101/1 at 2 completed 0 love none"},
        {"the goal reached", Chain(servers::kChainProgress, 10101, 1), "chain 3 10101/1 at 3",
         "none running completed 1 love none"},
        {"a completed chain is not started again", Chain(servers::kChainStart, 10101, 1), "chain refused 1",
         "none running completed 1 love none"},
        {"progress with none running", Chain(servers::kChainProgress, 10101, 1), "chain refused 1",
         "none running completed 1 love none"},
        {"a character the account holds no card of", Chain(servers::kChainStart, 20202, 1), "chain refused 1",
         "none running completed 1 love none"},
        {"a position past four", Chain(servers::kChainStart, 10101, 5), "chain refused 1",
         "none running completed 1 love none"},
        {"the server's own command", Chain(servers::kChainCompleted, 10101, 2), "chain refused 1",
         "none running completed 1 love none"},
        // The design data's chain of 10101: link 1 of the one partner 10201, no link 2.
        {"a link's partner not held", Partners(10101, 1), "partners 10101/1 00000 error 0",
         "none running completed 1 love none"},
        {"a link's partner held", Partners(10101, 1), "partners 10101/1 10000 error 0",
         "none running completed 1 love none",
         [](servers::WorldDatabase& db) {
             // The partner's card is added to the cards held, so that 10101 itself stays held;
             // replacing the list would change more than this step is about.
             std::vector<BasicCard> cards = servers::HeldCardsOf(db, servers::kPlayerAccount);
             cards.push_back(Card(108, 10201, 1));
             servers::SetHeldCardsOf(db, servers::kPlayerAccount, cards);
         }},
        {"a link the chain has not", Partners(10101, 2), "partners 10101/2 00000 error 1",
         "none running completed 1 love none"},
        {"a character without a chain", Partners(20202, 1), "partners 20202/1 00000 error 1",
         "none running completed 1 love none"},
        {"no such position", Partners(10101, 0), "partners 10101/0 00000 error 1",
         "none running completed 1 love none"},
        {"an answer with no event waiting", LoveAnswer(10101, 7, 4), "love 0 error 1",
         "none running completed 1 love none"},
        {"the waiting event's best answer", LoveAnswer(10101, 7, 4), "love 3 error 0",
         "none running completed 1 love 3",
         Sql("INSERT OR REPLACE INTO love_events (account, wins, card_tid, love_id) VALUES (1, 5, 10101, 7)")},
        {"the same event answered again", LoveAnswer(10101, 7, 1), "love 0 error 1", "none running completed 1 love 3"},
        {"an answer of another event than the one waiting", LoveAnswer(10101, 9, 2), "love 0 error 1",
         "none running completed 1 love 3",
         Sql("UPDATE love_events SET card_tid = 10101, love_id = 8 WHERE account = 1")},
        {"an answer for another character", LoveAnswer(10102, 8, 2), "love 0 error 1",
         "none running completed 1 love 3"},
        {"no such answer", LoveAnswer(10101, 8, 3), "love 0 error 1", "none running completed 1 love 3"},
        {"the affection at its top", LoveAnswer(10101, 8, 2), "love 1 error 0", "none running completed 1 love 30",
         Sql("UPDATE card_affection SET love = 29 WHERE account = 1")},
        {"an answer cut short", Short(MSG_COMMAND::CS_LOVE_RESULT), "", "none running completed 1 love 30"},
    };
    Walk(steps, rows);
}

// The held team's chain (of its first character) lists its partners by their chain ids: the
// world finds the chain through the character's chain id, tells a partner held by a card of a
// character of that id, and keeps the completed links as bits of the one character's record.
TEST_F(CardWorldTest, TheHeldTeamsChainTellsItsPartnersByChainIdAndItsCompletedLinksAsBits)
{
    namespace fixture = content::matchfixture;
    const int32_t first = fixture::kHeldFirstId;
    // A completed chain is one record for a character, and its number is a set of bits: position p
    // adds the bit p - 1, so position 1 alone reads as 1.
    const auto rows = [this] {
        servers::WorldDatabase& db = server.World();
        std::string text = "completed";
        for (const game::BasicCompletedCharChain& chain : servers::CompletedChainsOf(db, servers::kPlayerAccount))
            text += " " + N(chain.card_id) + "/" + N(chain.position);
        return text;
    };
    // The account holds the first character and, from the second step on, `partners` of the next
    // three.
    const auto holding = [first](int partners) {
        // Replaces all held cards, the fixture's included, with the first character and as many of
        // the characters with the ids after it. No partner can then be there by accident, and the
        // digits in the reply follow from `partners` alone.
        return [first, partners](servers::WorldDatabase& db) {
            std::vector<BasicCard> cards = {Card(1, first, 1)};
            for (int i = 1; i <= partners; ++i)
                cards.push_back(Card(1 + i, first + i, 1));
            servers::SetHeldCardsOf(db, servers::kPlayerAccount, cards);
        };
    };
    const std::string at = N(first) + "/";
    // Each link completes at its own target in the design data: links 1 to 3 at 3 wins, link 4 at 5.
    const auto win = [&](int position, int value, bool completes) {
        // The command in the reply is 3 when this win completes the link and 2 while it is still
        // running; the link's target itself is not in the reply.
        return "chain " + std::string(completes ? "3 " : "2 ") + at + N(position) + " at " + N(value);
    };
    // Link 4 at three wins is the telling step: a common target of 3 would complete it there, and
    // its own target of 5 does not. Links 1 and 4 done give 1 + 8 = 9. Link 4 is started with 2
    // and 3 not completed, so the links need not be done in order.
    const std::vector<Step> steps = {
        {"no partner held", Partners(first, 1), "partners " + at + "1 00000 error 0", "completed", holding(0)},
        {"the first partner held", Partners(first, 1), "partners " + at + "1 10000 error 0", "completed", holding(1)},
        {"the last link's three partners, two held", Partners(first, 4), "partners " + at + "4 11000 error 0",
         "completed", holding(2)},
        {"all three held", Partners(first, 4), "partners " + at + "4 11100 error 0", "completed", holding(3)},
        {"the second link's partner", Partners(first, 2), "partners " + at + "2 10000 error 0", "completed"},
        // A partner carries its own chain id, which has no chain of its own.
        {"a partner's own chain", Partners(first + 1, 1), "partners " + N(first + 1) + "/1 00000 error 1", "completed"},
        {"link 1 started", Chain(servers::kChainStart, first, 1), "chain 0 " + at + "1 at 0", "completed"},
        {"link 1 won once", Chain(servers::kChainProgress, first, 1), win(1, 1, false), "completed"},
        {"link 1 won twice", Chain(servers::kChainProgress, first, 1), win(1, 2, false), "completed"},
        {"link 1 completed at its target 3", Chain(servers::kChainProgress, first, 1), win(1, 3, true),
         "completed " + at + "1"},
        {"link 4 started", Chain(servers::kChainStart, first, 4), "chain 0 " + at + "4 at 0", "completed " + at + "1"},
        {"link 4 won once", Chain(servers::kChainProgress, first, 4), win(4, 1, false), "completed " + at + "1"},
        {"link 4 won twice", Chain(servers::kChainProgress, first, 4), win(4, 2, false), "completed " + at + "1"},
        {"link 4 won three times, short of its target 5", Chain(servers::kChainProgress, first, 4), win(4, 3, false),
         "completed " + at + "1"},
        {"link 4 won four times", Chain(servers::kChainProgress, first, 4), win(4, 4, false), "completed " + at + "1"},
        // Positions 1 and 4: bits 0 and 3.
        {"link 4 completed at its target 5", Chain(servers::kChainProgress, first, 4), win(4, 5, true),
         "completed " + at + "9"},
        {"link 4 not started again once completed", Chain(servers::kChainStart, first, 4), "chain refused 1",
         "completed " + at + "9"},
    };
    Walk(steps, rows);
}

// The key says which account signs in: "player" comes back to the same one, "other" gets a new
// one.
FrameBytes Login(const char* key)
{
    return Ask<game::CS_Login>([&](game::CS_Login& m) { m.szID.SetBytes(key); });
}

TEST_F(CardWorldTest, TheLoginCarriesTheAccountsHandleManagerSlotsAndChains)
{
    // The login's replies in their exact order, with the three parts that vary left open. A reply
    // added to or moved within the login has to be changed here and in the recall test's own
    // version.
    const auto login = [](const std::string& account, const std::string& managers, const std::string& chains) {
        // The world's seven held cards, counted behind the account's record.
        return "login | stones 3 | " + account + " | cards 7 | reply 4 | reply 11 | managers " + managers +
               " | reply 140 | reply 58 | chains " + chains + " | reply 226";
    };
    const std::vector<Step> steps = {
        {"a new account's", Login("player"), login("account 0 running 0/0 at 0", "0:0 0:0 0:0 0:0 0:0 0:0", "[]")},
        {"managers set", Managers({101, 0, 102, 0, 0, 0}), "managers 101:0 0:0 102:0 0:0 0:0 0:0"},
        {"a skill used", UseSkill(101), "skill 101 charging 600"},
        {"a chain started", Chain(servers::kChainStart, 10101, 1), "chain 0 10101/1 at 0"},
        {"progress", Chain(servers::kChainProgress, 10101, 1), "chain 2 10101/1 at 1"},
        {"progress", Chain(servers::kChainProgress, 10101, 1), "chain 2 10101/1 at 2"},
        {"completed", Chain(servers::kChainProgress, 10101, 1), "chain 3 10101/1 at 3"},
        {"the next chain started", Chain(servers::kChainStart, 10101, 2), "chain 0 10101/2 at 0"},
        {"and moved on", Chain(servers::kChainProgress, 10101, 2), "chain 2 10101/2 at 1"},
        {"signed in again: all of it", Login("player"),
         login("account 0 running 10101/2 at 1", "101:600 0:0 102:0 0:0 0:0 0:0", "[10101/1]")},
        {"more progress", Chain(servers::kChainProgress, 10101, 2), "chain 2 10101/2 at 2"},
        {"the second completed", Chain(servers::kChainProgress, 10101, 2), "chain 3 10101/2 at 3"},
        // One record a character, its completed positions as bits: 1 and 2.
        {"signed in again: both chains", Login("player"),
         login("account 0 running 0/0 at 0", "101:600 0:0 102:0 0:0 0:0 0:0", "[10101/3]")},
        {"another account: its own handle, none of the first's", Login("other"),
         login("account 0 running 0/0 at 0", "0:0 0:0 0:0 0:0 0:0 0:0", "[]")},
    };
    // A loop of its own because Walk also compares the account's rows. These steps leave `after`
    // out: what was stored is checked through the next login. The clock stands still, so the skill
    // used once reads 600 in both later logins.
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(Replies(step.request), step.reply);
    }
}

FrameBytes RecallOf(int64_t card)
{
    return Ask<game::CS_RecallUpdate>([&](game::CS_RecallUpdate& m) { m.card_sid = card; });
}

// The recall of a card on the account's offer: the login carries the offer; a card of the offer's character in no
// line-up and wearing no stones becomes the recall reward card of its grade and evolution step, its handle and growth
// kept, and the offer is taken; each refusal changes nothing. Five-star lines 10101 -> 20101 and the recall cards'
// 11921 -> 21921; 10201 is of four stars.
TEST_F(CardWorldTest, ARecallTurnsACardOfTheOffersCharacterIntoItsRecallCardOnce)
{
    EnchantCharacters characters = {
        {10101, {5, 1}},
        {20101, {5, 1, false, 0, 0, 0, 10101}},
        {10201, {4, 1}},
        {11921, {5, 1, false, 0, 0, 3}},
        {21921, {5, 1, false, 0, 0, 3, 11921}},
    };
    // Each line gets its step forward, the offer's and the recall cards' alike, so step 1 of one
    // can be matched with step 1 of the other.
    characters[10101].evolvesInto = 20101;
    characters[11921].evolvesInto = 21921;
    servers::ServeTheRecall(server, characters);
    // Prints the handles from 300 on with their character, then the offer. A recall has to change
    // both or neither, and the handle must stay the same.
    const auto rows = [this] {
        servers::WorldDatabase& db = server.World();
        return db.Transact([&] {
            std::string text;
            for (const BasicCard& card : servers::HeldCardsOf(db, servers::kPlayerAccount))
                if (card.iHandle >= 300)
                    text += N(card.iHandle) + "=" + N(card.iId) + " ";
            const std::optional<servers::RecallOffer> offer = servers::RecallOfferOf(db, servers::kPlayerAccount);
            return text +
                   (offer ? "offer " + N(offer->character) + (offer->recalled ? " taken" : " open") : "no offer");
        });
    };
    // Stores an offer from second 0 to second 3600, not yet taken. It takes the place of the
    // earlier one, which is how later steps open a taken offer again.
    const auto offer = [](int32_t character) {
        return [character](servers::WorldDatabase& db) {
            servers::SetRecallOfferOf(db, servers::kPlayerAccount, {character, 0, 3600, false});
        };
    };
    // Each kind of growth gets its own value, so the reply shows if one is lost or swapped: "lv7
    // exp500 plus 2/0/0/1 clovers 4 skill 3".
    BasicCard grown = Card(301, 10101, 7);
    grown.iExp = 500;
    grown.iSkillLv = 3;
    grown.iClover = 4;
    grown.iPOWplusCnt = 2;
    grown.iSPDplusCnt = 1;
    BasicCard stoned = Card(304, 10101, 1);
    stoned.iItemHandle[0] = 7001;
    // One card for each case: 301 is recalled, 302 is step 1 of the line, 303 has four stars, 304
    // wears a stone, 305 becomes the PvP support and 306 stays free to be tried once the offer is
    // taken or has ended.
    const std::vector<BasicCard> held = {grown,  Card(302, 20101, 3), Card(303, 10201, 1),
                                         stoned, Card(305, 10101, 1), Card(306, 10101, 1)};
    const std::string start = "301=10101 302=20101 303=10201 304=10101 305=10101 306=10101 ";
    const std::string recalled = "301=11921 302=20101 303=10201 304=10101 305=10101 306=10101 ";
    // The offer's line comes between the stones and the account record. The count of 13 is the
    // fixture's seven cards and the six added here.
    const auto login = [](const std::string& offerLine) {
        return "login | stones 3 | " + offerLine + " | account 0 running 0/0 at 0 | cards 13 | reply 4 | reply 11 | " +
               "managers 0:0 0:0 0:0 0:0 0:0 0:0 | reply 140 | reply 58 | chains [] | reply 226";
    };
    // The refusal codes tell the cases apart: 1 no open offer, 2 not held, 3 another character, 4
    // the support, 5 wearing a stone, 6 no recall card for its grade. Code 1 covers an offer
    // missing, taken or ended. Card 303 is refused with 3 under the first offer and with 6 under
    // its own, and that refusal leaves the offer open.
    const std::vector<Step> steps = {
        {"no offer", RecallOf(301), "recall 301 refused 1", start + "no offer",
         [held](servers::WorldDatabase& db) {
             // The first step also puts the six cards into the world and makes 305 the support;
             // the later steps find them there.
             std::vector<BasicCard> cards = servers::HeldCardsOf(db, servers::kPlayerAccount);
             cards.insert(cards.end(), held.begin(), held.end());
             servers::SetHeldCardsOf(db, servers::kPlayerAccount, cards);
             db.Exec("UPDATE accounts SET pvp_support_card = 305 WHERE id = 1");
         }},
        {"the login carries the offer", Login("player"),
         login("recall offer 10101 open until 1970-01-01 01:00:00 (3600 s)"), start + "offer 10101 open", offer(10101)},
        {"a card not held", RecallOf(999), "recall 999 refused 2", start + "offer 10101 open"},
        {"a card of another character", RecallOf(303), "recall 303 refused 3", start + "offer 10101 open"},
        {"the PvP support", RecallOf(305), "recall 305 refused 4", start + "offer 10101 open"},
        {"a card wearing a stone", RecallOf(304), "recall 304 refused 5", start + "offer 10101 open"},
        {"the recall: the card of step 0 the recall card of step 0, its growth kept", RecallOf(301),
         "card 1 301 lv7 p0000 | recalled 301 as 11921 lv7 exp500 plus 2/0/0/1 clovers 4 skill 3",
         recalled + "offer 10101 taken"},
        {"the offer taken", RecallOf(306), "recall 306 refused 1", recalled + "offer 10101 taken"},
        {"the next login tells it taken", Login("player"),
         login("recall offer 10101 taken until 1970-01-01 01:00:00 (3600 s)"), recalled + "offer 10101 taken"},
        {"a new offer: a card of step 1 the recall card of step 1", RecallOf(302),
         "card 1 302 lv3 p0000 | recalled 302 as 21921 lv3 exp0 plus 0/0/0/0 clovers 0 skill 1",
         "301=11921 302=21921 303=10201 304=10101 305=10101 306=10101 offer 10101 taken", offer(10101)},
        {"four stars have no recall card", RecallOf(303), "recall 303 refused 6",
         "301=11921 302=21921 303=10201 304=10101 305=10101 306=10101 offer 10201 open", offer(10201)},
        {"an offer that has ended", RecallOf(306), "recall 306 refused 1",
         "301=11921 302=21921 303=10201 304=10101 305=10101 306=10101 offer 10101 open",
         [this, offer](servers::WorldDatabase& db) {
             offer(10101)(db);
             // The offer's times are in seconds and the clock is in milliseconds, so this is
             // second 3600 exactly. The refusal shows that the end itself is already too late,
             // although the row still says open.
             now = 3600 * 1000;
         }},
        {"a recall cut short: the server's reader drops it", Short(MSG_COMMAND::CS_RECALL_UPDATE), "",
         "301=11921 302=21921 303=10201 304=10101 305=10101 306=10101 offer 10101 open"},
    };
    Walk(steps, rows);
}

FrameBytes MemberData(const char* uid)
{
    return Ask<game::CS_GuestExistData>([&](auto& m) { m.new_uid.SetBytes(uid); });
}

// With `theirs` 1 the player goes over to the account the uid already has; with 0 the uid is moved
// onto the guest's account.
FrameBytes Bind(const char* uid, uint8_t theirs)
{
    return Ask<game::CS_GuestBind>([&](auto& m) {
        m.new_uid.SetBytes(uid);
        m.choice_another_account = theirs;
    });
}

TEST_F(CardWorldTest, AGuestBindsToAMemberUidAndTheTutorialsAreReset)
{
    // One entry for each account: id, uid, and the two tutorial values. An account without a uid
    // has NULL there, shown as "-", so a uid that moves from one account to another is visible in
    // the row.
    const auto rows = [this] {
        servers::WorldDatabase& db = server.World();
        return db.Transact([&] {
            std::string text;
            servers::Statement s = db.Prepare(
                "SELECT id, coalesce(platform_user, '-'), tutorial, trigger_tutorials FROM accounts ORDER BY id");
            while (s.Step())
                text +=
                    (text.empty() ? "" : ", ") + N(s.Int(0)) + " " + s.Text(1) + " " + N(s.Int(2)) + "/" + N(s.Int(3));
            return text;
        });
    };
    // Makes the member's account behind the uid. It runs before the second step, so the first one
    // asks for the same uid while it has no account.
    const auto member = [](servers::WorldDatabase& db) {
        servers::AccountBasics basics;
        basics.nickname = "Mina";
        servers::MakeAccount(db, basics, "member-1");
    };
    // Taking the member's data changes no row, while keeping the guest's moves "member-1" from
    // account 2 to account 1 and leaves 2 without a uid, its data untouched. The reset sets both
    // tutorial values of account 1 to 0; account 2 keeps its 15, so it is limited to the account
    // that asked.
    const std::vector<Step> steps = {
        {"a member uid with no account", MemberData("member-1"), "member 2 ", "1 - 10000/15"},
        {"a member uid with an account", MemberData("member-1"), "member 0 Mina", "1 - 10000/15, 2 member-1 0/15",
         member},
        {"no uid", MemberData(""), "member 3 ", "1 - 10000/15, 2 member-1 0/15"},
        {"the member's data taken: nothing moves", Bind("member-1", 1), "bound 0", "1 - 10000/15, 2 member-1 0/15"},
        {"the member's data taken of a uid with none", Bind("member-9", 1), "bound 3", "1 - 10000/15, 2 member-1 0/15"},
        {"the guest's data kept: the uid signs in to it", Bind("member-1", 0), "bound 0",
         "1 member-1 10000/15, 2 - 0/15"},
        {"a bind cut short", Short(MSG_COMMAND::CS_GUEST_BIND), "", "1 member-1 10000/15, 2 - 0/15"},
        {"every tutorial reset", Ask<game::CS_Tutorial_Reset>(), "tutorials reset 0", "1 member-1 0/0, 2 - 0/15"},
    };
    Walk(steps, rows);
}

TEST_F(CardWorldTest, AFullDiskRefusesEachAreasChangeAndKeepsTheRows)
{
    // Card 101 and an open offer for its character are made ready, so the recall has something to
    // change when its write fails.
    servers::ServeTheRecall(server, {{10101, {5, 1}}, {11921, {5, 1, false, 0, 0, 3}}});
    server.World().Transact([this] {
        servers::SetRecallOfferOf(server.World(), servers::kPlayerAccount, {10101, 0, 3600, false});
    });
    // Taken once before the cases: with nothing allowed to change, the same text must hold after
    // each of them.
    const std::string cards = Cards();
    struct Case
    {
        const char* name;
        FrameBytes request;
        std::string reply;
    };
    // The answers have the form of an ordinary refusal, so the client needs no separate handling:
    // the sale reads like one of a locked card, and the recall like one without an offer. The
    // line-up is the exception in its content, coming back as team -1 with empty places. Cards
    // named twice over, such as 102, are still held because the case before changed nothing.
    const std::vector<Case> cases = {
        {"a sale", Sell({102}), "sold for 0 | gold 1000 | card 3 0 lv0 p0000"},
        {"an upgrade", Upgrade(101, {102}), "upgrade 1"},
        {"a line-up", UpdateTeam(Team(1, {101})), "team -1 [0 0 0]"},
        {"a colosseum result", ColosseumResult(servers::kColosseumMatch, 1, 0, 10), "no result"},
        {"a chain", Chain(servers::kChainStart, 10101, 1), "chain refused 1"},
        {"a bind", Bind("member-1", 0), "bound 3"},
        {"a tutorial reset", Ask<game::CS_Tutorial_Reset>(), "tutorials reset 1"},
        {"a recall", RecallOf(101), "recall 101 refused 1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Armed again for each case, since it concerns the next write alone. It has to come right
        // before the request, with no write of the test's own between them.
        server.World().FailNextWrite();
        EXPECT_EQ(Replies(c.request), c.reply);
        EXPECT_EQ(Cards(), cards);
    }
    servers::WorldDatabase& db = server.World();
    // Cards shows gold and cards only, so the changes it would miss are checked here: the tutorial
    // value, the single line-up of the fixture, the character of card 101 and the offer, which
    // must still be open.
    db.Transact([&] {
        const servers::AccountBasics a = servers::ReadAccount(db, servers::kPlayerAccount).value();
        EXPECT_EQ(a.tutorial, 10000);
        EXPECT_EQ(servers::TeamsOf(db, servers::kPlayerAccount).size(), 1u);
        EXPECT_EQ(servers::HeldCardOf(db, servers::kPlayerAccount, 101)->iId, 10101);
        EXPECT_FALSE(servers::RecallOfferOf(db, servers::kPlayerAccount)->recalled);
    });
}
} // namespace
