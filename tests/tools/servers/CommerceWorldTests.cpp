// The game world's shop, market, missions, skins, PvP matches, all-star rooms and the profile's play
// record, request by request against a server on its own port with the areas installed on its
// in-memory world: each step's reply as the client reads it and the account's rows after it,
// refusals included; a body too short to read and a full disk each answered with a refusal and
// nothing changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "game/messages/AllStarMessages.gen.h"
#include "game/messages/ArenaMessages.gen.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/CardsMessages.gen.h"
#include "game/messages/CardCollectionMessages.gen.h"
#include "game/messages/GachaMessages.gen.h"
#include "game/messages/LeagueMessages.gen.h"
#include "game/messages/LoginMessages.gen.h" // CS_Login
#include "game/messages/Messages.gen.h"
#include "game/messages/MissionsMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/messages/AccountMessages.gen.h" // SC_UpdateSTSP
#include "game/messages/ProfileMessages.gen.h"
#include "game/messages/ShopMessages.gen.h"
#include "game/messages/StonesMessages.gen.h"
#include "game/messages/VipStoreMessages.gen.h"
#include "game/player/TailRecords.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/tools/servers/RawGameClient.h"
#include "tools/servers/AccountGoods.h"
#include "tools/servers/AccountRows.h" // AddHeldCard
#include "tools/servers/AllStarRoomReplies.h"
#include "tools/servers/CommerceWorld.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/MissionAnswers.h"
#include "tools/servers/MissionWorld.h" // CountSponsorMissions
#include "tools/servers/SocialPlayers.h"
#include "tools/servers/SocialWorld.h"
#include "tools/servers/TransferMarketReplies.h"
#include "tools/servers/WorldDatabase.h"

namespace
{
using game::MSG_COMMAND;
using rawgame::Frame;
using rawgame::RawClient;
using servers::FrameBytes;

uint16_t Id(MSG_COMMAND command)
{
    return static_cast<uint16_t>(command);
}

FrameBuilder Ask(MSG_COMMAND command)
{
    return FrameBuilder(Id(command));
}

template <class Msg> const Msg* Read(const FrameBytes& frame)
{
    return game::CNetConverter::ByteArrayToObject<Msg>(frame.data(), frame.size(), 0);
}

std::string N(int64_t v)
{
    return std::to_string(v);
}

// A reply as the test reads it: its kind and what the client takes of it.
std::string Describe(const FrameBytes& f)
{
    const uint16_t id = static_cast<uint16_t>(f[0] | f[1] << 8);
    switch (static_cast<MSG_COMMAND>(id))
    {
        case MSG_COMMAND::SC_SHOP_ST: return "st " + N(Read<game::SC_ShopST>(f)->result);
        case MSG_COMMAND::SC_SHOP_LP: return "lp " + N(Read<game::SC_ShopLP>(f)->result);
        case MSG_COMMAND::SC_EXTEND_INVEN:
        {
            const auto* r = Read<game::SC_ShopExtendInven>(f);
            return "slots " + N(r->result) + " limit " + N(r->limit);
        }
        case MSG_COMMAND::SC_EXTEND_FRIEND:
        {
            const auto* r = Read<game::SC_ShopExtendFriend>(f);
            return "friends " + N(r->result) + " limit " + N(r->limit);
        }
        case MSG_COMMAND::SC_BUY_GOLD: return "gold " + N(Read<game::SC_BuyGold>(f)->result);
        case MSG_COMMAND::SC_SHOP_GLOBE: return "globe " + N(Read<game::SC_ShopGlobe>(f)->result);
        case MSG_COMMAND::SC_UPDATE_GLOBE: return "globes " + N(Read<game::SC_UpdateGlobe>(f)->globe);
        case MSG_COMMAND::SC_CARD:
        {
            const auto* r = Read<game::SC_Card>(f);
            return "card " + N(r->type) + " " + N(r->card.iId) + " sid " + N(r->card.iHandle);
        }
        case MSG_COMMAND::SC_VIP_STORE_BUYABLE:
        {
            const auto* r = Read<game::SC_VipStoreBuyable>(f);
            std::string text = "vip";
            game::ForEachTailRecord<game::VipStoreBuyable>(
                *r, f.data(), f.size(), r->count, [&](const game::VipStoreBuyable& c) {
                    text += " " + N(c.category_id) + ":" + N(c.remain_buyable_count);
                });
            return text;
        }
        case MSG_COMMAND::SC_BUY_VIP_STORE:
        {
            const auto* r = Read<game::SC_BuyVipStore>(f);
            return "vip bought " + N(r->error_code) + " " + N(r->selection_type) + ":" + N(r->selection_goods_id) +
                   " left " + N(r->remain_buyable_count);
        }
        case MSG_COMMAND::SC_UPDATE_MONEY:
        {
            const auto* r = Read<game::SC_UpdateMoney>(f);
            return "money " + N(r->gold) + "/" + N(r->stone);
        }
        case MSG_COMMAND::SC_UPDATE_GACHA_SAVED_POINT:
            return "dimension stones " + N(Read<game::SC_UpdateGachaSavedPoint>(f)->point);
        case MSG_COMMAND::SC_UPDATE_GP: return "gp " + N(Read<game::SC_UpdateGP>(f)->GP);
        case MSG_COMMAND::SC_ITEM_ADD:
        {
            const auto* r = Read<game::SC_Item_Add>(f);
            return "stone " + N(r->item.sid) + ":" + N(r->item.id);
        }
        case MSG_COMMAND::SC_ITEM_COUNT: return "stone count " + N(Read<game::SC_Item_Count>(f)->count);
        case MSG_COMMAND::SC_SHOP_MATCH_LIST:
        {
            const auto* r = Read<game::SC_ShopMatch_List>(f);
            std::string text = "offers";
            game::ForEachTailRecord<game::BasicMatchMakret>(
                *r, f.data(), f.size(), r->count, [&](const game::BasicMatchMakret& o) {
                    text += " " + N(o.index) + ":" + N(o.match_id) + "x" + N(o.count) + "/" + N(o.price_type) + ":" +
                            N(o.price) + " held " + N(o.remain_count);
                });
            return text;
        }
        case MSG_COMMAND::SC_SHOP_MATCH:
        {
            const auto* r = Read<game::SC_ShopMatch>(f);
            return "match " + N(r->result) + " chapter " + N(r->chapter_id);
        }
        case MSG_COMMAND::SC_TRANSFER_MARKET: return "market " + N(Read<game::SC_TransferMarket>(f)->result);
        case MSG_COMMAND::SC_TRANSFER_UPDATE:
        {
            const auto* r = Read<game::SC_TransferUpdate>(f);
            std::string text = "line-up " + N(r->slot) + " free " + N(r->reload_free) + " [";
            for (int i = 0; i < 5; ++i)
                text += (i ? " " : "") + N(r->transfer_id[i]);
            return text + "] hold " + N(r->hold_slot) + (r->remain_second == 0 ? " season over" : "");
        }
        case MSG_COMMAND::SC_TRANSFER_BUY:
        {
            const auto* r = Read<game::SC_TransferBuy>(f);
            return "buy " + N(r->result) +
                   (r->result == 0 ? " card " + N(r->card_id) + " sid " + N(r->card_sid) + (r->isnewcard ? " new" : "")
                                   : "");
        }
        case MSG_COMMAND::SC_TRANSFER_HOLD:
        {
            const auto* r = Read<game::SC_Transfer_Hold>(f);
            return "hold " + N(r->result) + " crystals " + N(r->remain_cost);
        }
        case MSG_COMMAND::SC_TRANSFER_RELOAD: return "reload " + N(Read<game::SC_TransferReload>(f)->result);
        case MSG_COMMAND::SC_TRANSFER_SLOT_PLUS: return "slot " + N(Read<game::SC_TransferSlotPlus>(f)->result);
        case MSG_COMMAND::SC_EVENT_SCOUT_INFO:
        {
            const auto* r = Read<game::SC_EventScoutInfo>(f);
            std::string text = r->isOpen ? "event" : "event closed";
            for (const game::BasicEventScout& o : r->list)
                text += " " + N(o.card_id) + ":" + N(o.remain_count);
            return text;
        }
        case MSG_COMMAND::SC_BUY_EVENT_SCOUT:
        {
            const auto* r = Read<game::SC_BuyEventScout>(f);
            return "scout " + N(r->result) +
                   (r->result == 0 ? " card " + N(r->card_id) + (r->isnewcard ? " new" : "") : "");
        }
        case MSG_COMMAND::SC_MISSION_REWARD:
        {
            const auto* r = Read<game::SC_MissionReward>(f);
            return "mission " + N(r->match_id) + "/" + N(r->index) + " " + N(r->reward_type) + "x" + N(r->reward_value);
        }
        case MSG_COMMAND::SC_MISSION_REWARD_FAIL:
        {
            const auto* r = Read<game::SC_MissionRewardFail>(f);
            return "mission refused " + N(r->match_id) + " reason " + N(r->fail_reason);
        }
        case MSG_COMMAND::SC_MISSION_REWARD_ALL:
        {
            const auto* r = Read<game::SC_MissionRewardAll>(f);
            std::string text = "missions " + N(r->match_id);
            for (int i = 0; i < 3; ++i)
                text += " " + N(r->reward_type[i]) + "x" + N(r->reward_value[i]);
            return text;
        }
        case MSG_COMMAND::SC_SPONSOR_LIST:
        {
            const auto* r = Read<game::SC_SponsorList>(f);
            std::string text = "sponsors " + N(r->daily.sponsor_id) + " [";
            for (int i = 0; i < 4; ++i)
                text += (i ? " " : "") + N(r->daily.status[i]);
            return text + "] season " + N(r->season.sponsor_id) + " " + N(r->season_remain_second) + "/" +
                   N(r->season_total_second);
        }
        case MSG_COMMAND::SC_SPONSOR_MISSION_REWARD:
        {
            const auto* r = Read<game::SC_SponsorMissionReward>(f);
            return "sponsor " + N(r->sponsor_id) + "/" + N(r->index) + " " + N(r->reward_type) + "x" +
                   N(r->reward_value);
        }
        case MSG_COMMAND::SC_SPONSOR_MISSION_REWARD_ALL:
        {
            const auto* r = Read<game::SC_SponsorMissionRewardAll>(f);
            std::string text = "sponsor all " + N(r->sponsor_id);
            for (int i = 0; i < 18; ++i)
                if (r->reward_type[i] != 0)
                    text += " " + N(i) + ":" + N(r->reward_type[i]) + "x" + N(r->reward_value[i]);
            return text;
        }
        case MSG_COMMAND::SC_SPONSOR_MISSION_REWARD_FAIL:
        {
            const auto* r = Read<game::SC_SponsorMissionRewardFail>(f);
            return "sponsor refused " + N(r->sponsor_id) + " reason " + N(r->fail_reason);
        }
        case MSG_COMMAND::SC_CHAIN_MISSION_LIST:
        {
            const auto* r = Read<game::SC_ChainMissionList>(f);
            std::string text = "achievements";
            game::ForEachTailRecord<game::BasicChainMission>(
                *r, f.data(), f.size(), r->chain_mission_count,
                [&](const game::BasicChainMission& m) { text += " " + N(m.mission_id) + ":" + N(m.status); });
            return text;
        }
        case MSG_COMMAND::SC_UPDATE_CHAIN_MISSION:
        {
            const auto* r = Read<game::SC_UpdateChainMission>(f);
            return "achievement " + N(r->chain_mission_id) + " status " + N(r->status) + " at " + N(r->after_value);
        }
        case MSG_COMMAND::SC_CHAIN_MISSION_REWARD:
        {
            const auto* r = Read<game::SC_ChainMissionReward>(f);
            return "achievement " + N(r->chain_mission_id) + " " + N(r->reward_type) + "x" + N(r->reward_value);
        }
        case MSG_COMMAND::SC_CHAIN_MISSION_REWARD_FAIL:
        {
            const auto* r = Read<game::SC_ChainMissionRewardFail>(f);
            return "achievement refused " + N(r->chain_mission_id) + " code " + N(r->error_code);
        }
        case MSG_COMMAND::SC_COLLECTION_LIST:
        {
            const auto* r = Read<game::SC_CollectionList>(f);
            std::string text = "collections";
            game::ForEachTailRecord<game::BasicCollection>(
                *r, f.data(), f.size(), r->count, [&](const game::BasicCollection& c) {
                    text +=
                        " " + N(c.id) + " [" + N(c.card[0]) + N(c.card[1]) + N(c.card[2]) + "] taken " + N(c.reward);
                });
            return text;
        }
        case MSG_COMMAND::SC_COLLECTION_REWARD:
        {
            const auto* r = Read<game::SC_CollectionReward>(f);
            return "collection " + N(r->id) + " crystals " + N(r->value);
        }
        case MSG_COMMAND::SC_COLLECTION_REWARD_FAIL:
            return "collection refused " + N(Read<game::SC_CollectionReward_Fail>(f)->result);
        case MSG_COMMAND::SC_GALAXY_EARN_MATCH_REWARD:
        {
            const auto* r = Read<game::SC_GalaxyEarnMatchReward>(f);
            return "league reward " + N(r->type) + " " + N(r->amount) + "+" + N(r->gold_plus) + " error " +
                   N(r->error_code);
        }
        case MSG_COMMAND::SC_SKIN_INFO:
        {
            const auto* r = Read<game::SC_SkinInfo>(f);
            const game::BasicSkinDetailInfo& s = r->special_skin_info[0];
            return "skins " + N(r->card_base_id) + " basic worn " + N(r->basic_skin_equip) + " " + N(s.skin_id) +
                   " open " + N(s.is_open) + " worn " + N(s.is_equip);
        }
        case MSG_COMMAND::SC_BUY_SKIN:
        {
            const auto* r = Read<game::SC_BuySkin>(f);
            return "skin bought " + N(r->error_code) + " at " + N(r->new_skin_index);
        }
        case MSG_COMMAND::SC_EQUIP_SKIN:
        {
            const auto* r = Read<game::SC_EquipSkin>(f);
            return "skin worn " + N(r->error_code) + " type " + N(r->skin_type) + " at " + N(r->equiped_skin_index) +
                   " equip " + N(r->equip_type);
        }
        case MSG_COMMAND::SC_GALAXY_MATCH_START:
            return "league start " + N(Read<game::SC_GalaxyMatchStart>(f)->error_code);
        case MSG_COMMAND::SC_GALAXY_MATCH_COMPLETE:
        {
            const auto* r = Read<game::SC_GalaxyMatchComplete>(f);
            return "league result " + N(r->error_code) + " exp " + N(r->earn_exp);
        }
        case MSG_COMMAND::SC_GALAXY_LEAGUE_RESET:
        {
            const auto* r = Read<game::SC_GalaxyLeagueReset>(f);
            return "reset " + N(r->error_code) + " next " + N(r->remain_reset_time);
        }
        case MSG_COMMAND::SC_GALAXY_SEASON_REWARD:
        {
            const auto* r = Read<game::SC_GalaxySeasonReward>(f);
            return "season reward " + N(r->error_code) + " card " + N(r->reward_card_id);
        }
        case MSG_COMMAND::SC_ARENA_MATCH_START:
            return "arena start " + N(Read<game::SC_ArenaMatchStart>(f)->error_code);
        case MSG_COMMAND::SC_ARENA_MATCH_COMPLETE:
        {
            const auto* r = Read<game::SC_ArenaMatchComplete>(f);
            return "arena result " + N(r->error_code) + " gp " + N(r->earn_gp) + " gold " + N(r->earn_gold);
        }
        case MSG_COMMAND::SC_ARENA_REFRESH: return "arena refresh " + N(Read<game::SC_ArenaRefresh>(f)->error_code);
        case MSG_COMMAND::SC_ARENA_DUMMY_LOAD:
        {
            const auto* r = Read<game::SC_ArenaDummyLoad>(f);
            return "arena settle " + N(r->client_checksum) + " error " + N(r->error_code);
        }
        case MSG_COMMAND::SC_PROFILE:
        {
            const uint64_t* v = Read<game::SC_Profile>(f)->info.value;
            const auto at = [&](game::ePROFILE kind) { return N(static_cast<int64_t>(v[static_cast<size_t>(kind)])); };
            using P = game::ePROFILE;
            return "gold " + at(P::GOLD) + " gp " + at(P::HONOR) + " missions " + at(P::MISSION) + "/" +
                   at(P::S_MISSION) + " colosseum " + at(P::COLO_HIGH_MATCH) + ":" + at(P::COLO_HIGH_SCORE) +
                   " league #" + at(P::INTERATION_RANKING) + " " + at(P::INTERATION_BESTSCORE) + " arena " +
                   at(P::ARENA_WIN_COUNT) + " best " + at(P::ARENA_MAX_WIN_COUNT) + " " + at(P::ARENA_GOLD) + "g " +
                   at(P::ARENA_GP) + "gp rares " + at(P::SUPER_RARE);
        }
        case MSG_COMMAND::SC_MY_ALLSTAR: return "my room " + N(Read<game::SC_MyAllStar>(f)->room_sid);
        case MSG_COMMAND::SC_ALLSTAR_CREATE:
            return "room made " + N(Read<game::SC_AllStarCreate>(f)->my_room_info.room_sid);
        case MSG_COMMAND::SC_ALLSTAR_JOIN: return "joined";
        case MSG_COMMAND::SC_ALLSTAR_MATCH_START:
        {
            const auto* r = Read<game::SC_AllStarMatchStart>(f);
            return "raid start " + N(r->room_sid) + " reward " + N(r->reward_card_id[0]);
        }
        case MSG_COMMAND::SC_ALLSTAR_MATCH_START_FAIL:
            return "raid refused " + N(Read<game::SC_AllStarMatchStartFail>(f)->error_code);
        case MSG_COMMAND::SC_UPDATE_STSP:
        {
            const auto* r = Read<game::SC_UpdateSTSP>(f);
            return "stamina " + N(r->stamina) + "/" + N(r->max_stamina);
        }
        default: return "reply " + N(id);
    }
}

size_t Words(const std::string& text)
{
    return text.empty() ? 0 : static_cast<size_t>(std::count(text.begin(), text.end(), ' ')) + 1;
}

struct Step
{
    const char* name;
    FrameBytes request;
    std::string reply;
    // The account's rows after the reply (the area's query).
    std::string after;
    // SQL run on the world before the request (the account's state a step needs).
    const char* before = nullptr;
};

class CommerceWorldTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override
    {
        ASSERT_TRUE(server.Listening());
        servers::ServeTheCommerce(server);
        servers::ServeTheTransferMarket(server);
        servers::ServeTheAllStarRooms(server);
        Exec("UPDATE accounts SET gold = 1500, crystals = 25, stamina = 3, max_stamina = 10 WHERE id = 1");
        client = std::make_unique<RawClient>(server.Port());
        Frame f;
        ASSERT_TRUE(client->Next(f));
        ASSERT_EQ(rawgame::kScEncryption, f.id);
    }

    void Exec(const char* sql)
    {
        servers::WorldDatabase& db = server.World();
        db.Transact([&] {
            servers::EnsureAccountGoods(db);
            servers::ReadGoods(db, 1);
            db.Exec(sql);
        });
    }

    // The first row of a query: its first `columns` columns joined by spaces.
    std::string Row(const char* sql, size_t columns)
    {
        servers::WorldDatabase& db = server.World();
        return db.Transact([&] {
            servers::Statement s = db.Prepare(sql);
            std::string text;
            if (s.Step())
                for (size_t i = 0; i < columns; ++i)
                    text += (i ? " " : "") + std::to_string(s.Int(static_cast<int>(i)));
            return text;
        });
    }

    // The replies to one request, up to the answer of a ping sent behind it.
    std::string Replies(const FrameBytes& request) { return rawgame::RepliesTo(*client, request, pings, Describe); }

    void Walk(const std::vector<Step>& steps, const char* query)
    {
        for (const Step& step : steps)
        {
            SCOPED_TRACE(step.name);
            if (step.before != nullptr)
                Exec(step.before);
            EXPECT_EQ(Replies(step.request), step.reply);
            EXPECT_EQ(Row(query, Words(step.after)), step.after);
        }
    }

    servers::LoopbackGameServer server{0};
    std::unique_ptr<RawClient> client;
    int64_t pings = 0;
};

// The shop's rows: gold, crystals, stamina, Vorn, globes, card slots, the quest match's plays.
constexpr const char* kShopRows =
    "SELECT a.gold, a.crystals, a.stamina, g.vorn, g.globes, g.card_capacity, "
    "COALESCE((SELECT plays FROM match_plays WHERE account_id = 1 AND match_id = 5201), 0), "
    "(SELECT COUNT(*) FROM shop_purchases) FROM accounts a JOIN account_goods g ON g.account_id = a.id WHERE a.id = 1";

TEST_F(CommerceWorldTest, TheShopSellsForTheAccountsMoneyAndRefusesWhatItCannotSell)
{
    const std::vector<Step> steps = {
        {"stamina refilled for crystals", Ask(MSG_COMMAND::CS_SHOP_ST).Finish(), "st 0", "1500 15 10 10 5 100 0 1"},
        {"stamina already full", Ask(MSG_COMMAND::CS_SHOP_ST).Finish(), "st 1", "1500 15 10 10 5 100 0 1"},
        {"Vorn already full", Ask(MSG_COMMAND::CS_SHOP_LP).Finish(), "lp 1", "1500 15 10 10 5 100 0 1"},
        {"Vorn refilled", Ask(MSG_COMMAND::CS_SHOP_LP).Finish(), "lp 0", "1500 5 10 10 5 100 0 2",
         "UPDATE account_goods SET vorn = 2"},
        {"card slots: too few crystals", Ask(MSG_COMMAND::CS_EXTEND_INVEN).Finish(), "slots 2 limit 100",
         "1500 5 10 10 5 100 0 2"},
        {"card slots bought", Ask(MSG_COMMAND::CS_EXTEND_INVEN).Finish(), "slots 0 limit 103",
         "1500 95 10 10 5 103 0 3", "UPDATE accounts SET crystals = 105"},
        {"card slots at the most", Ask(MSG_COMMAND::CS_EXTEND_INVEN).Finish(), "slots 1 limit 510",
         "1500 95 10 10 5 510 0 3", "UPDATE account_goods SET card_capacity = 510"},
        {"friend slots bought", Ask(MSG_COMMAND::CS_EXTEND_FRIEND).Finish(), "friends 0 limit 35",
         "1500 85 10 10 5 510 0 4"},
        {"no such gold product", Ask(MSG_COMMAND::CS_BUY_GOLD).I32(9).Finish(), "gold 1", "1500 85 10 10 5 510 0 4"},
        {"gold bought", Ask(MSG_COMMAND::CS_BUY_GOLD).I32(1).Finish(), "gold 0", "2500 75 10 10 5 510 0 5"},
        {"gold: too few crystals", Ask(MSG_COMMAND::CS_BUY_GOLD).I32(1).Finish(), "gold 2", "2500 5 10 10 5 510 0 5",
         "UPDATE accounts SET crystals = 5"},
        {"globes still held", Ask(MSG_COMMAND::CS_SHOP_GLOBE).Finish(), "globe 1", "2500 5 10 10 5 510 0 5"},
        {"globes refilled for gold", Ask(MSG_COMMAND::CS_SHOP_GLOBE).Finish(), "globe 0 | globes 5",
         "1500 5 10 10 5 510 0 6", "UPDATE account_goods SET globes = 1"},
        {"globes: too little gold", Ask(MSG_COMMAND::CS_SHOP_GLOBE).Finish(), "globe 2", "900 5 10 10 0 510 0 6",
         "UPDATE account_goods SET globes = 0; UPDATE accounts SET gold = 900"},
        {"the match offers", Ask(MSG_COMMAND::CS_SHOP_MATCH_LIST).Finish(),
         "offers 1:5201x5/1:500 held 0 2:5201x10/2:20 held 0", "900 5 10 10 0 510 0 6"},
        {"plays bought for gold", Ask(MSG_COMMAND::CS_SHOP_MATCH).I32(1).Finish(), "match 0 chapter 9002",
         "400 5 10 10 0 510 5 7"},
        {"the plays held show", Ask(MSG_COMMAND::CS_SHOP_MATCH_LIST).Finish(),
         "offers 1:5201x5/1:500 held 5 2:5201x10/2:20 held 5", "400 5 10 10 0 510 5 7"},
        {"plays: too few crystals", Ask(MSG_COMMAND::CS_SHOP_MATCH).I32(2).Finish(), "match 4 chapter 0",
         "400 5 10 10 0 510 5 7"},
        {"no such offer", Ask(MSG_COMMAND::CS_SHOP_MATCH).I32(3).Finish(), "match 7 chapter 0",
         "400 5 10 10 0 510 5 7"},
        {"plays at the most", Ask(MSG_COMMAND::CS_SHOP_MATCH).I32(1).Finish(), "match 6 chapter 0",
         "400 5 10 10 0 510 95 7", "UPDATE match_plays SET plays = 95"},
        {"stamina: too few crystals", Ask(MSG_COMMAND::CS_SHOP_ST).Finish(), "st 2", "400 5 3 10 0 510 95 7",
         "UPDATE accounts SET stamina = 3"},
        {"Vorn: too few crystals", Ask(MSG_COMMAND::CS_SHOP_LP).Finish(), "lp 2", "400 5 3 2 0 510 95 7",
         "UPDATE account_goods SET vorn = 2"},
        {"friend slots: too few crystals", Ask(MSG_COMMAND::CS_EXTEND_FRIEND).Finish(), "friends 2 limit 35",
         "400 5 3 2 0 510 95 7"},
        {"friend slots at the most", Ask(MSG_COMMAND::CS_EXTEND_FRIEND).Finish(), "friends 1 limit 100",
         "400 100 3 2 0 510 95 7", "UPDATE accounts SET crystals = 100; UPDATE account_goods SET friend_limit = 100"},
    };
    Walk(steps, kShopRows);
}

// The VIP store's rows: the cards it handed out, the stones the account holds, the box category's
// purchases left, the dimension stones.
constexpr const char* kVipRows = "SELECT (SELECT COUNT(*) FROM bought_goods WHERE kind = 0), "
                                 "(SELECT COUNT(*) FROM stones WHERE account = 1), "
                                 "(SELECT remain FROM vip_store_left WHERE category = 2), "
                                 "(SELECT dimension_stones FROM accounts WHERE id = 1)";

TEST_F(CommerceWorldTest, TheVipStoreCountsEachCategorysPurchasesAndHandsOutTheGoodForDimensionStones)
{
    const std::vector<Step> steps = {
        {"the counts", Ask(MSG_COMMAND::CS_VIP_STORE_BUYABLE).Finish(), "vip 1:3 2:1 3:1 4:0", "0 3 1 250"},
        {"the box category's stone, held with the account's stones",
         Ask(MSG_COMMAND::CS_BUY_VIP_STORE).I32(2).I32(0).Finish(),
         "dimension stones 50 | vip bought 0 1:902 left 0 | stone 9104:902 | stone count 4", "0 4 0 50"},
        {"bought out", Ask(MSG_COMMAND::CS_BUY_VIP_STORE).I32(2).I32(0).Finish(), "vip bought 1 0:0 left 0",
         "0 4 0 50"},
        {"too few dimension stones", Ask(MSG_COMMAND::CS_BUY_VIP_STORE).I32(1).I32(3).Finish(),
         "vip bought 4 0:0 left 0", "0 4 0 50"},
        {"a chosen character", Ask(MSG_COMMAND::CS_BUY_VIP_STORE).I32(1).I32(3).Finish(),
         "dimension stones 300 | vip bought 0 0:10102 left 2 | card 0 10102 sid 7000000001", "1 4 0 300",
         "UPDATE accounts SET dimension_stones = 400 WHERE id = 1"},
        {"no such category", Ask(MSG_COMMAND::CS_BUY_VIP_STORE).I32(9).I32(0).Finish(), "vip bought 1 0:0 left 0",
         "1 4 0 300"},
        {"a chosen stone the full storage cannot take: nothing taken",
         Ask(MSG_COMMAND::CS_BUY_VIP_STORE).I32(1).I32(6).Finish(), "vip bought 5 0:0 left 0", "1 100 0 300",
         "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 95) "
         "INSERT INTO stones (account, position, key, record) "
         "SELECT 1, 100 + i, key, record FROM n, (SELECT key, record FROM stones WHERE account = 1 LIMIT 1)"},
        {"the counts after", Ask(MSG_COMMAND::CS_VIP_STORE_BUYABLE).Finish(), "vip 1:2 2:0 3:1 4:0", "1 100 0 300"},
    };
    Exec("UPDATE accounts SET dimension_stones = 250 WHERE id = 1");
    Walk(steps, kVipRows);
}

// The market's rows: GP, crystals, gold, event points, cards bought, offers sold, the hold.
constexpr const char* kMarketRows =
    "SELECT g.gp, a.crystals, a.gold, g.event_points, (SELECT COUNT(*) FROM bought_goods WHERE kind = 0), "
    "(SELECT COUNT(*) FROM market_sold), (SELECT hold_slot FROM market_state) "
    "FROM accounts a JOIN account_goods g ON g.account_id = a.id WHERE a.id = 1";

TEST_F(CommerceWorldTest, TheMarketSellsAnOfferOnceHoldsItAndCountsTheEventScouts)
{
    const std::vector<Step> steps = {
        {"the line-up", Ask(MSG_COMMAND::CS_TRANSFER_MARKET).Finish(),
         "market 0 | line-up 3 free 2 [62 0 63 0 0] hold 0", "3000 25 1500 1000 0 0 0"},
        {"an open slot without an offer", Ask(MSG_COMMAND::CS_TRANSFER_BUY).I32(1).Finish(), "buy 3",
         "3000 25 1500 1000 0 0 0"},
        {"a locked slot", Ask(MSG_COMMAND::CS_TRANSFER_BUY).I32(4).Finish(), "buy 3", "3000 25 1500 1000 0 0 0"},
        {"bought for GP", Ask(MSG_COMMAND::CS_TRANSFER_BUY).I32(0).Finish(),
         "gp 1800 | buy 0 card 10101 sid 7000000001 new | card 0 10101 sid 7000000001", "1800 25 1500 1000 1 1 0"},
        {"sold already", Ask(MSG_COMMAND::CS_TRANSFER_BUY).I32(0).Finish(), "buy 3", "1800 25 1500 1000 1 1 0"},
        {"the sold slot is empty", Ask(MSG_COMMAND::CS_TRANSFER_MARKET).Finish(),
         "market 0 | line-up 3 free 2 [0 0 63 0 0] hold 0", "1800 25 1500 1000 1 1 0"},
        {"too little GP", Ask(MSG_COMMAND::CS_TRANSFER_BUY).I32(2).Finish(), "buy 1", "1800 25 1500 1000 1 1 0"},
        {"held for crystals", Ask(MSG_COMMAND::CS_TRANSFER_HOLD).U8(3).Finish(), "hold 0 crystals 64",
         "1800 64 1500 1000 1 1 3", "UPDATE accounts SET crystals = 100"},
        {"a slot without an offer is not held", Ask(MSG_COMMAND::CS_TRANSFER_HOLD).U8(1).Finish(), "hold 1 crystals 64",
         "1800 64 1500 1000 1 1 3"},
        {"a hold: too few crystals", Ask(MSG_COMMAND::CS_TRANSFER_HOLD).U8(3).Finish(), "hold 103 crystals 10",
         "1800 10 1500 1000 1 1 3", "UPDATE accounts SET crystals = 10"},
        {"let go", Ask(MSG_COMMAND::CS_TRANSFER_HOLD).U8(0).Finish(), "hold 0 crystals 10", "1800 10 1500 1000 1 1 0"},
        {"a slot: too few crystals", Ask(MSG_COMMAND::CS_TRANSFER_SLOT_PLUS).Finish(), "slot 1",
         "1800 10 1500 1000 1 1 0"},
        {"a slot opened", Ask(MSG_COMMAND::CS_TRANSFER_SLOT_PLUS).Finish(),
         "slot 0 | line-up 4 free 2 [0 0 63 0 0] hold 0", "1800 10 1500 1000 1 1 0",
         "UPDATE accounts SET crystals = 50"},
        {"a free refresh turns the line-up back", Ask(MSG_COMMAND::CS_TRANSFER_RELOAD).I32(0).Finish(),
         "reload 0 | line-up 4 free 1 [63 0 62 0 0] hold 0", "1800 10 1500 1000 1 0 0"},
        {"the last free refresh", Ask(MSG_COMMAND::CS_TRANSFER_RELOAD).I32(0).Finish(),
         "reload 0 | line-up 4 free 0 [62 0 63 0 0] hold 0", "1800 10 1500 1000 1 0 0"},
        {"a paid refresh", Ask(MSG_COMMAND::CS_TRANSFER_RELOAD).I32(1).Finish(),
         "reload 0 | line-up 4 free 0 [63 0 62 0 0] hold 0", "1800 10 1300 1000 1 0 0"},
        {"a refresh: too little gold", Ask(MSG_COMMAND::CS_TRANSFER_RELOAD).I32(1).Finish(), "reload 2",
         "1800 10 100 1000 1 0 0", "UPDATE accounts SET gold = 100"},
        {"the event offers", Ask(MSG_COMMAND::CS_EVENT_SCOUT_INFO).Finish(),
         "event 10101:3 10102:3 10201:3 10101:3 10102:3 10201:0", "1800 10 100 1000 1 0 0"},
        {"an event offer sold out", Ask(MSG_COMMAND::CS_BUY_EVENT_SCOUT).I32(5).I32(0).Finish(), "scout 3",
         "1800 10 100 1000 1 0 0"},
        {"an event card already held", Ask(MSG_COMMAND::CS_BUY_EVENT_SCOUT).I32(0).I32(0).Finish(),
         "scout 0 card 10101 | card 0 10101 sid 7000000002", "1800 10 100 700 2 0 0"},
        {"one fewer left", Ask(MSG_COMMAND::CS_EVENT_SCOUT_INFO).Finish(),
         "event 10101:2 10102:3 10201:3 10101:3 10102:3 10201:0", "1800 10 100 700 2 0 0"},
        {"too few points", Ask(MSG_COMMAND::CS_BUY_EVENT_SCOUT).I32(1).I32(0).Finish(), "scout 4",
         "1800 10 100 200 2 0 0", "UPDATE account_goods SET event_points = 200"},
        {"the card slots full", Ask(MSG_COMMAND::CS_TRANSFER_BUY).I32(0).Finish(), "buy 5", "1800 10 100 200 2 0 0",
         "UPDATE account_goods SET card_capacity = 2"},
    };
    Walk(steps, kMarketRows);
    // The next login lists the two cards bought.
    std::vector<int32_t> held;
    for (const game::BasicCard& card : server.HeldCards())
        held.push_back(card.iId);
    EXPECT_EQ(held, (std::vector<int32_t>{10101, 10101}));
}

// The market's seasons on the world's clock, from the account's first look: the event's ends a day
// later (its buys refused with the season's end from then, its market closed), the market's three
// days later, its hold priced by the hours left until then and refused once it has come, when the
// line-up tells no time left; letting a hold go still works.
TEST_F(CommerceWorldTest, TheMarketsSeasonsEndOnTheWorldsClock)
{
    constexpr int64_t kFirstLook = 1799056800;
    std::atomic<int64_t> now{kFirstLook};
    servers::ServeTheTransferMarket(server, [&now] { return now.load(); });
    Exec("UPDATE accounts SET crystals = 100 WHERE id = 1");
    const struct
    {
        const char* name;
        int64_t at; // seconds after the first look
        FrameBytes request;
        const char* reply;
        const char* rows; // GP, crystals, gold, event points, cards bought, offers sold, the hold
    } cases[] = {
        {"the first look", 0, Ask(MSG_COMMAND::CS_TRANSFER_MARKET).Finish(),
         "market 0 | line-up 3 free 2 [62 0 63 0 0] hold 0", "3000 100 1500 1000 0 0 0"},
        {"a hold for the season's 72 hours", 0, Ask(MSG_COMMAND::CS_TRANSFER_HOLD).U8(3).Finish(), "hold 0 crystals 64",
         "3000 64 1500 1000 0 0 3"},
        {"the event's last second", 86399, Ask(MSG_COMMAND::CS_BUY_EVENT_SCOUT).I32(1).I32(0).Finish(),
         "scout 0 card 10102 new | card 0 10102 sid 7000000001", "3000 64 1500 700 1 0 3"},
        {"the event's season over", 86400, Ask(MSG_COMMAND::CS_BUY_EVENT_SCOUT).I32(1).I32(0).Finish(), "scout 1",
         "3000 64 1500 700 1 0 3"},
        {"its market closed", 86400, Ask(MSG_COMMAND::CS_EVENT_SCOUT_INFO).Finish(),
         "event closed 10101:3 10102:2 10201:3 10101:3 10102:3 10201:0", "3000 64 1500 700 1 0 3"},
        {"let go", 86400, Ask(MSG_COMMAND::CS_TRANSFER_HOLD).U8(0).Finish(), "hold 0 crystals 64",
         "3000 64 1500 700 1 0 0"},
        {"a hold for the last hour", 259199, Ask(MSG_COMMAND::CS_TRANSFER_HOLD).U8(1).Finish(), "hold 0 crystals 63",
         "3000 63 1500 700 1 0 1"},
        {"the market's season over", 259200, Ask(MSG_COMMAND::CS_TRANSFER_MARKET).Finish(),
         "market 0 | line-up 3 free 2 [62 0 63 0 0] hold 1 season over", "3000 63 1500 700 1 0 1"},
        {"no hold after it", 259200, Ask(MSG_COMMAND::CS_TRANSFER_HOLD).U8(3).Finish(), "hold 100 crystals 63",
         "3000 63 1500 700 1 0 1"},
        {"letting go still works", 259200, Ask(MSG_COMMAND::CS_TRANSFER_HOLD).U8(0).Finish(), "hold 0 crystals 63",
         "3000 63 1500 700 1 0 0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        now = kFirstLook + c.at;
        EXPECT_EQ(Replies(c.request), c.reply);
        EXPECT_EQ(Row(kMarketRows, 7), c.rows);
    }
}

// A card bought in the market is held by the account that bought it, in the purchase's own
// transaction: another account signed in on its own connection pays its GP and holds the card; the
// world's first account keeps its cards, its GP and its line-up.
TEST_F(CommerceWorldTest, AMarketCardIsHeldByTheAccountThatBoughtIt)
{
    Exec("INSERT INTO accounts (id, platform_user) VALUES (2, 'user-2')");
    RawClient other(server.Port());
    Frame f;
    ASSERT_TRUE(other.Next(f));
    game::CS_Login* login = game::CS_Login::New();
    login->szID.SetBytes("user-2");
    int64_t otherPings = 0;
    ASSERT_NE(rawgame::RepliesTo(other, servers::LoopbackGameServer::Frame(login), otherPings, Describe), "");
    constexpr const char* kCards = "SELECT (SELECT COUNT(*) FROM cards WHERE account = 1), "
                                   "(SELECT COUNT(*) FROM cards WHERE account = 2 AND character_id = 10101), "
                                   "(SELECT gp FROM account_goods WHERE account_id = 2)";
    const std::string before = Row(kCards, 1);
    EXPECT_EQ(rawgame::RepliesTo(other, Ask(MSG_COMMAND::CS_TRANSFER_BUY).I32(0).Finish(), otherPings, Describe),
              "gp 1800 | buy 0 card 10101 sid 7000000001 new | card 0 10101 sid 7000000001");
    EXPECT_EQ(Row(kCards, 3), before + " 1 1800");
    EXPECT_EQ(Row("SELECT (SELECT gp FROM account_goods WHERE account_id = 1), "
                  "(SELECT COUNT(*) FROM market_sold WHERE account_id = 1)",
                  2),
              "3000 0");
    EXPECT_EQ(Replies(Ask(MSG_COMMAND::CS_TRANSFER_MARKET).Finish()),
              "market 0 | line-up 3 free 2 [62 0 63 0 0] hold 0")
        << "the first account's offer is not sold";
}

// The rewards' rows: gold, crystals, friend points, GP, Vorn stones held.
constexpr const char* kRewardRows =
    "SELECT a.gold, a.crystals, a.friend_points, g.gp, (SELECT COUNT(*) FROM bought_goods WHERE kind = 1) "
    "FROM accounts a JOIN account_goods g ON g.account_id = a.id WHERE a.id = 1";

// The achievements of gold earned (the design data's three steps: 100, 300 and 500 gold), the
// status and the value of each, and the gold.
constexpr const char* kGoldAchievementRows =
    "SELECT a.status, a.value, b.status, b.value, c.status, c.value, (SELECT gold FROM accounts WHERE id = 1) "
    "FROM chain_missions a, chain_missions b, chain_missions c WHERE a.account_id = 1 AND a.mission_id = 33 AND "
    "b.account_id = 1 AND b.mission_id = 34 AND c.account_id = 1 AND c.mission_id = 35";

// The gold a claim pays counts toward each achievement of gold still open: its update goes ahead of
// the claim's answer, complete at its target; a refused claim or one that pays no gold counts
// nothing, and a complete achievement counts no more.
TEST_F(CommerceWorldTest, GoldAClaimPaysCountsTowardTheAchievementsOfGoldAheadOfItsAnswer)
{
    // The fixture's match won: its win (200 gold), its goals (500 gold) and its third (5 crystals)
    // complete; another match's win (200 gold) complete.
    server.SetNormalMatches({servers::WonMatchWithMissions(10101, 10101, {1, 1, 1}, {1, 10, 1}),
                             servers::WonMatchWithMissions(1101, 1101, {1, 0, 0}, {1, 0, 0})});
    const std::vector<Step> steps = {
        {"the achievements at first", Ask(MSG_COMMAND::CS_CHAIN_MISSION_LIST).Finish(),
         "achievements 31:1 32:0 33:0 34:0 35:0", "0 0 0 0 0 0 1500"},
        {"crystals count toward no gold", Ask(MSG_COMMAND::CS_MISSION_REWARD).I32(10101).I32(2).Finish(),
         "mission 10101/2 3x5", "0 0 0 0 0 0 1500"},
        {"200 gold: the first step complete", Ask(MSG_COMMAND::CS_MISSION_REWARD).I32(10101).I32(0).Finish(),
         "achievement 33 status 1 at 100 | achievement 34 status 0 at 200 | achievement 35 status 0 at 200 | "
         "mission 10101/0 1x200",
         "1 100 0 200 0 200 1700"},
        {"a refused claim counts nothing", Ask(MSG_COMMAND::CS_MISSION_REWARD).I32(10101).I32(0).Finish(),
         "mission refused 10101 reason 3", "1 100 0 200 0 200 1700"},
        {"500 gold more by the rest of the match: both steps left complete at their targets",
         Ask(MSG_COMMAND::CS_MISSION_REWARD_ALL).I32(10101).Finish(),
         "achievement 34 status 1 at 300 | achievement 35 status 1 at 500 | missions 10101 0x0 1x500 0x0",
         "1 100 1 300 1 500 2200"},
        {"all complete: gold counts no more", Ask(MSG_COMMAND::CS_MISSION_REWARD).I32(1101).I32(0).Finish(),
         "mission 1101/0 1x200", "1 100 1 300 1 500 2400"},
        {"the achievements listed complete", Ask(MSG_COMMAND::CS_CHAIN_MISSION_LIST).Finish(),
         "achievements 31:1 32:0 33:1 34:1 35:1", "1 100 1 300 1 500 2400"},
        {"a complete one's crystals claimed", Ask(MSG_COMMAND::CS_CHAIN_MISSION_REWARD).I32(35).Finish(),
         "achievement 35 3x20", "1 100 1 300 2 500 2400"},
    };
    Walk(steps, kGoldAchievementRows);
}

TEST_F(CommerceWorldTest, EachRewardIsPaidOnceAndOnlyForWhatIsComplete)
{
    // The fixture's match won, its win and its goals complete, its third mission open.
    server.SetNormalMatches({servers::WonMatchWithMissions(10101, 10101, {1, 1, 0}, {1, 10, 0})});
    const std::vector<Step> steps = {
        // The gold each claim pays counts toward the achievements of gold, ahead of its answer.
        {"a match mission", Ask(MSG_COMMAND::CS_MISSION_REWARD).I32(10101).I32(0).Finish(),
         "achievement 33 status 1 at 100 | achievement 34 status 0 at 200 | achievement 35 status 0 at 200 | "
         "mission 10101/0 1x200",
         "1700 25 0 3000 0"},
        {"taken already", Ask(MSG_COMMAND::CS_MISSION_REWARD).I32(10101).I32(0).Finish(),
         "mission refused 10101 reason 3", "1700 25 0 3000 0"},
        {"not complete", Ask(MSG_COMMAND::CS_MISSION_REWARD).I32(10101).I32(2).Finish(),
         "mission refused 10101 reason 2", "1700 25 0 3000 0"},
        {"no such match", Ask(MSG_COMMAND::CS_MISSION_REWARD).I32(9999).I32(0).Finish(),
         "mission refused 9999 reason 0", "1700 25 0 3000 0"},
        {"the rest of the match", Ask(MSG_COMMAND::CS_MISSION_REWARD_ALL).I32(10101).Finish(),
         "achievement 34 status 1 at 300 | achievement 35 status 1 at 500 | missions 10101 0x0 1x500 0x0",
         "2200 25 0 3000 0"},
        {"nothing left of it", Ask(MSG_COMMAND::CS_MISSION_REWARD_ALL).I32(10101).Finish(),
         "mission refused 10101 reason 2", "2200 25 0 3000 0"},
        // A new account's daily sponsor: its missions as the design data has them, none begun.
        {"the sponsors", Ask(MSG_COMMAND::CS_SPONSOR_LIST).Finish(), "sponsors 21 [0 0 0 0] season 22 1209600/1209600",
         "2200 25 0 3000 0"},
        {"a sponsor mission not begun", Ask(MSG_COMMAND::CS_SPONSOR_MISSION_REWARD).I32(21).I32(0).Finish(),
         "sponsor refused 21 reason 2", "2200 25 0 3000 0"},
        {"a sponsor with nothing complete", Ask(MSG_COMMAND::CS_SPONSOR_MISSION_REWARD_ALL).I32(21).Finish(),
         "sponsor refused 21 reason 2", "2200 25 0 3000 0"},
    };
    Walk(steps, kRewardRows);
    // The account checks in at its club and wins its matches, as the answers of those count them (the
    // club's and the match result's): the sponsor's two missions complete, and one more win counts
    // nothing more.
    servers::WorldDatabase& db = server.World();
    EXPECT_FALSE(servers::CountSponsorMissions(db, 1, game::eMissionType::CCHECK).empty());
    EXPECT_FALSE(servers::CountSponsorMissions(db, 1, game::eMissionType::WIN, 4).empty());
    EXPECT_FALSE(servers::CountSponsorMissions(db, 1, game::eMissionType::WIN).empty());
    EXPECT_TRUE(servers::CountSponsorMissions(db, 1, game::eMissionType::WIN).empty()) << "complete already";
    EXPECT_TRUE(servers::CountSponsorMissions(db, 1, game::eMissionType::GOAL).empty()) << "no mission of goals";
    const std::vector<Step> claims = {
        {"the sponsor's complete missions", Ask(MSG_COMMAND::CS_SPONSOR_LIST).Finish(),
         "sponsors 21 [1 1 0 0] season 22 1209600/1209600", "2200 25 0 3000 0"},
        {"a sponsor mission", Ask(MSG_COMMAND::CS_SPONSOR_MISSION_REWARD).I32(21).I32(0).Finish(), "sponsor 21/0 1x500",
         "2700 25 0 3000 0"},
        {"the rest of the sponsor", Ask(MSG_COMMAND::CS_SPONSOR_MISSION_REWARD_ALL).I32(21).Finish(),
         "sponsor all 21 1:3x10", "2700 35 0 3000 0"},
        {"a sponsor mission taken", Ask(MSG_COMMAND::CS_SPONSOR_MISSION_REWARD).I32(21).I32(1).Finish(),
         "sponsor refused 21 reason 3", "2700 35 0 3000 0"},
        {"a sponsor with nothing to take", Ask(MSG_COMMAND::CS_SPONSOR_MISSION_REWARD_ALL).I32(77).Finish(),
         "sponsor refused 77 reason 2", "2700 35 0 3000 0"},
        {"the sponsor's states", Ask(MSG_COMMAND::CS_SPONSOR_LIST).Finish(),
         "sponsors 21 [2 2 0 0] season 22 1209600/1209600", "2700 35 0 3000 0"},
        {"the achievements", Ask(MSG_COMMAND::CS_CHAIN_MISSION_LIST).Finish(), "achievements 31:1 32:0 33:1 34:1 35:1",
         "2700 35 0 3000 0"},
        {"an achievement", Ask(MSG_COMMAND::CS_CHAIN_MISSION_REWARD).I32(31).Finish(), "achievement 31 3x10",
         "2700 45 0 3000 0"},
        {"an achievement taken", Ask(MSG_COMMAND::CS_CHAIN_MISSION_REWARD).I32(31).Finish(),
         "achievement refused 31 code 2", "2700 45 0 3000 0"},
        {"no such achievement", Ask(MSG_COMMAND::CS_CHAIN_MISSION_REWARD).I32(77).Finish(),
         "achievement refused 77 code 0", "2700 45 0 3000 0"},
        {"an achievement not complete",
         Ask(MSG_COMMAND::CS_CHAIN_MISSION_REWARD).I32(servers::kOpenAchievement).Finish(),
         "achievement refused 32 code 1", "2700 45 0 3000 0"},
        {"the collections", Ask(MSG_COMMAND::CS_COLLECTION_LIST).Finish(), "collections 45 [110] taken 0",
         "2700 45 0 3000 0"},
        {"a collection's crystals", Ask(MSG_COMMAND::CS_COLLECTION_REWARD).I32(45).Finish(),
         "collection 45 crystals 50", "2700 95 0 3000 0"},
        {"a collection taken", Ask(MSG_COMMAND::CS_COLLECTION_REWARD).I32(45).Finish(), "collection refused 2",
         "2700 95 0 3000 0"},
        {"a collection not held", Ask(MSG_COMMAND::CS_COLLECTION_REWARD).I32(41).Finish(), "collection refused 1",
         "2700 95 0 3000 0"},
        {"the taken collection shows", Ask(MSG_COMMAND::CS_COLLECTION_LIST).Finish(), "collections 45 [110] taken 1",
         "2700 95 0 3000 0"},
        {"the league's gold", Ask(MSG_COMMAND::CS_GALAXY_EARN_MATCH_REWARD).U8(1).Finish(),
         "gp 3000 | money 4900/95 | dimension stones 0 | league reward 1 2000+200 error 0", "4900 95 0 3000 0"},
        {"the league's reward once", Ask(MSG_COMMAND::CS_GALAXY_EARN_MATCH_REWARD).U8(0).Finish(),
         "league reward 0 0+0 error 1", "4900 95 0 3000 0"},
    };
    Walk(claims, kRewardRows);
    // The next login's match record shows the two rewards taken.
    const game::BasicMission missions = server.NormalMatches().at(0).sMission;
    EXPECT_EQ(std::vector<int>(missions.MissionStatus, missions.MissionStatus + 3), (std::vector<int>{2, 2, 0}));
}

// The league's GP, chosen: the counter told ahead of the reply, as the lobby shows it.
TEST_F(CommerceWorldTest, TheLeaguesGpChosenIsToldToTheClientsCounter)
{
    Walk({{"the GP", Ask(MSG_COMMAND::CS_GALAXY_EARN_MATCH_REWARD).U8(0).Finish(),
           "gp 3300 | money 1500/25 | dimension stones 0 | league reward 0 300+0 error 0", "1500 25 0 3300 0"}},
         kRewardRows);
}

// The league's stone box, chosen, is opened: its stone (the box's second, 902, for an account of
// three) held among the account's stones and told with their count ahead of the reply; with the
// storage full the box stays waiting.
constexpr const char* kLeagueStoneRows = "SELECT (SELECT COUNT(*) FROM stones WHERE account = 1), "
                                         "(SELECT taken FROM league_rewards WHERE account_id = 1)";
TEST_F(CommerceWorldTest, TheLeaguesStoneBoxIsAVornStoneHeld)
{
    Walk(
        {{"the stone box", Ask(MSG_COMMAND::CS_GALAXY_EARN_MATCH_REWARD).U8(2).Finish(),
          "gp 3000 | money 1500/25 | dimension stones 0 | stone 9104:902 | stone count 4 | league reward 2 1+0 error 0",
          "4 1"}},
        kLeagueStoneRows);
}

TEST_F(CommerceWorldTest, TheLeaguesStoneBoxWaitsWhileTheStorageIsFull)
{
    // The account's storage filled to its 100 stones with copies of its first one.
    constexpr const char* kFill = "WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < 99) "
                                  "INSERT INTO stones (account, position, key, record) SELECT 1, i, 9101 + i, "
                                  "(SELECT record FROM stones WHERE account = 1 AND position = 0) FROM n";
    Walk({{"the stone box", Ask(MSG_COMMAND::CS_GALAXY_EARN_MATCH_REWARD).U8(2).Finish(), "league reward 2 0+0 error 3",
           "100 0", kFill},
          {"the gold instead", Ask(MSG_COMMAND::CS_GALAXY_EARN_MATCH_REWARD).U8(1).Finish(),
           "gp 3000 | money 3700/25 | dimension stones 0 | league reward 1 2000+200 error 0", "100 1"}},
         kLeagueStoneRows);
}

// The skins' rows: crystals, dimension stones, skins owned, the worn special skin of 10101.
constexpr const char* kSkinRows =
    "SELECT a.crystals, a.dimension_stones, (SELECT COUNT(*) FROM owned_skins), "
    "COALESCE((SELECT special_skin FROM worn_skins WHERE card_base_id = 10101), 0) FROM accounts a WHERE a.id = 1";

// The skin costs its 300 crystals and 30 dimension stones together: one of them short, nothing is
// taken; both held, both are, and the client's counts hear what is left ahead of the answer.
TEST_F(CommerceWorldTest, ASkinIsBoughtForCrystalsAndDimensionStonesAndOnlyAnOwnedOneIsWorn)
{
    const FrameBytes buy = Ask(MSG_COMMAND::CS_BUY_SKIN).I32(10101).I32(501).Finish();
    const std::vector<Step> steps = {
        {"a character's skins", Ask(MSG_COMMAND::CS_SKIN_INFO).I32(10101).Finish(),
         "skins 10101 basic worn 1 501 open 1 worn 0", "25 0 0 0"},
        {"a skin not owned", Ask(MSG_COMMAND::CS_EQUIP_SKIN).I32(10101).U8(0).U8(2).U8(1).Finish(),
         "skin worn 1 type 0 at 0 equip 0", "25 0 0 0"},
        {"neither price held", buy, "skin bought 1 at 0", "25 0 0 0"},
        {"the crystals without dimension stones", buy, "skin bought 1 at 0", "310 0 0 0",
         "UPDATE accounts SET crystals = 310"},
        {"one dimension stone short", buy, "skin bought 1 at 0", "310 29 0 0",
         "UPDATE accounts SET dimension_stones = 29"},
        {"the dimension stones, one crystal short", buy, "skin bought 1 at 0", "299 30 0 0",
         "UPDATE accounts SET crystals = 299, dimension_stones = 30"},
        {"both held: bought", buy, "money 1500/10 | dimension stones 10 | skin bought 0 at 0", "10 10 1 0",
         "UPDATE accounts SET crystals = 310, dimension_stones = 40"},
        {"owned already", buy, "skin bought 1 at 0", "10 10 1 0"},
        {"a skin not on offer", Ask(MSG_COMMAND::CS_BUY_SKIN).I32(10102).I32(501).Finish(), "skin bought 1 at 0",
         "10 10 1 0"},
        {"worn", Ask(MSG_COMMAND::CS_EQUIP_SKIN).I32(10101).U8(0).U8(2).U8(1).Finish(),
         "skin worn 0 type 2 at 0 equip 1", "10 10 1 1"},
        {"the skins show it", Ask(MSG_COMMAND::CS_SKIN_INFO).I32(10101).Finish(),
         "skins 10101 basic worn 1 501 open 2 worn 1", "10 10 1 1"},
        {"taken off", Ask(MSG_COMMAND::CS_EQUIP_SKIN).I32(10101).U8(0).U8(2).U8(2).Finish(),
         "skin worn 0 type 2 at 0 equip 2", "10 10 1 0"},
        {"a basic skin that is not there", Ask(MSG_COMMAND::CS_EQUIP_SKIN).I32(10101).U8(1).U8(1).U8(1).Finish(),
         "skin worn 1 type 0 at 0 equip 0", "10 10 1 0"},
    };
    Walk(steps, kSkinRows);
}

// The PvP rows: crystals, gold, experience, GP, globes, cards held, own rooms, joins.
constexpr const char* kPvpRows =
    "SELECT a.crystals, a.gold, a.exp, g.gp, g.globes, (SELECT COUNT(*) FROM bought_goods WHERE kind = 0), "
    "(SELECT COUNT(*) FROM allstar_rooms), (SELECT COUNT(*) FROM allstar_joins) "
    "FROM accounts a JOIN account_goods g ON g.account_id = a.id WHERE a.id = 1";

FrameBytes Result(MSG_COMMAND command, int32_t target, uint8_t result)
{
    return Ask(command).I32(target).I32(2).U32(1).U8(result).Finish();
}

TEST_F(CommerceWorldTest, PvpMatchesCostAGlobeAndTheirResultsAreTakenOnce)
{
    const std::vector<Step> steps = {
        {"no own room", Ask(MSG_COMMAND::CS_MY_ALLSTAR).Finish(), "my room 0", "25 1500 0 3000 5 0 0 0"},
        {"a league match", Ask(MSG_COMMAND::CS_GALAXY_MATCH_START).I32(7001).Finish(), "league start 0 | globes 4",
         "25 1500 0 3000 4 0 0 0"},
        {"won", Result(MSG_COMMAND::CS_GALAXY_MATCH_COMPLETE, 7001, 1), "league result 0 exp 60",
         "25 1500 60 3000 4 0 0 0"},
        {"the same report again", Result(MSG_COMMAND::CS_GALAXY_MATCH_COMPLETE, 7001, 1), "league result 0 exp 60",
         "25 1500 60 3000 4 0 0 0"},
        {"a result of no match", Result(MSG_COMMAND::CS_GALAXY_MATCH_COMPLETE, 7002, 1), "league result 2 exp 0",
         "25 1500 60 3000 4 0 0 0"},
        {"no such opponent", Ask(MSG_COMMAND::CS_GALAXY_MATCH_START).I32(42).Finish(), "league start 1",
         "25 1500 60 3000 4 0 0 0"},
        {"no globe left", Ask(MSG_COMMAND::CS_GALAXY_MATCH_START).I32(7001).Finish(), "league start 2",
         "25 1500 60 3000 0 0 0 0", "UPDATE account_goods SET globes = 0"},
        {"the free reset", Ask(MSG_COMMAND::CS_GALAXY_LEAGUE_RESET).U8(0).Finish(), "reset 0 next 86400",
         "25 1500 60 3000 0 0 0 0"},
        {"the free reset used", Ask(MSG_COMMAND::CS_GALAXY_LEAGUE_RESET).U8(0).Finish(), "reset 1 next 86400",
         "25 1500 60 3000 0 0 0 0"},
        {"a paid reset: too few crystals", Ask(MSG_COMMAND::CS_GALAXY_LEAGUE_RESET).U8(1).Finish(),
         "reset 2 next 86400", "25 1500 60 3000 0 0 0 0"},
        {"a paid reset", Ask(MSG_COMMAND::CS_GALAXY_LEAGUE_RESET).U8(1).Finish(), "reset 0 next 86400",
         "10 1500 60 3000 0 0 0 0", "UPDATE accounts SET crystals = 60"},
        {"the season's reward", Ask(MSG_COMMAND::CS_GALAXY_SEASON_REWARD).Finish(),
         "season reward 0 card 10201 | card 0 10201 sid 7000000001", "10 1500 60 3000 0 1 0 0"},
        {"the season's reward once", Ask(MSG_COMMAND::CS_GALAXY_SEASON_REWARD).Finish(), "season reward 1 card 0",
         "10 1500 60 3000 0 1 0 0"},
        {"an arena match", Ask(MSG_COMMAND::CS_ARENA_MATCH_START).I32(8001).Finish(), "arena start 0",
         "10 1500 60 3000 0 1 0 0"},
        {"lost: the GP and gold it pays ahead of the result", Result(MSG_COMMAND::CS_ARENA_MATCH_COMPLETE, 8001, 2),
         "gp 3010 | money 1666/10 | dimension stones 0 | arena result 0 gp 10 gold 166", "10 1666 76 3010 0 1 0 0"},
        {"the stored report resent", Result(MSG_COMMAND::CS_ARENA_MATCH_COMPLETE, 8001, 2),
         "gp 3010 | money 1666/10 | dimension stones 0 | arena result 0 gp 10 gold 166", "10 1666 76 3010 0 1 0 0"},
        {"another arena match", Ask(MSG_COMMAND::CS_ARENA_MATCH_START).I32(8001).Finish(), "arena start 0",
         "10 1666 76 3010 0 1 0 0"},
        {"won", Result(MSG_COMMAND::CS_ARENA_MATCH_COMPLETE, 8001, 1),
         "gp 3040 | money 2166/10 | dimension stones 0 | arena result 0 gp 30 gold 500", "10 2166 126 3040 0 1 0 0"},
        {"not an opponent", Ask(MSG_COMMAND::CS_ARENA_MATCH_START).I32(7001).Finish(), "arena start 1",
         "10 2166 126 3040 0 1 0 0"},
        {"new opponents", Ask(MSG_COMMAND::CS_ARENA_REFRESH).Finish(), "arena refresh 0", "10 2166 126 3040 0 1 0 0"},
        {"a stored result settled", Ask(MSG_COMMAND::CS_ARENA_DUMMY_LOAD).U8(1).Finish(), "arena settle 1 error 0",
         "10 2166 126 3040 0 1 0 0"},
        {"a raid without a room", Ask(MSG_COMMAND::CS_ALLSTAR_MATCH_START).I64(9101).I32(7101).Finish(),
         "raid refused 2", "10 2166 126 3040 0 1 0 0"},
        {"a room made", Ask(MSG_COMMAND::CS_ALLSTAR_CREATE).I64(5001).U8(4).Finish(), "room made 9101",
         "10 2166 126 3040 0 1 1 0"},
        {"one room only", Ask(MSG_COMMAND::CS_ALLSTAR_CREATE).I64(5002).U8(4).Finish(), "room made 9101",
         "10 2166 126 3040 0 1 1 0"},
        {"the own room", Ask(MSG_COMMAND::CS_MY_ALLSTAR).Finish(), "my room 9101", "10 2166 126 3040 0 1 1 0"},
        {"its raid short of its match's stamina", Ask(MSG_COMMAND::CS_ALLSTAR_MATCH_START).I64(9101).I32(7101).Finish(),
         "raid refused 1", "10 2166 126 3040 0 1 1 0"},
        {"its raid for the stamina", Ask(MSG_COMMAND::CS_ALLSTAR_MATCH_START).I64(9101).I32(7101).Finish(),
         "raid start 9101 reward 10102 | stamina 1/10", "10 2166 126 3040 0 1 1 0", "UPDATE accounts SET stamina = 6"},
        {"another's room joined", Ask(MSG_COMMAND::CS_ALLSTAR_JOIN).I64(9002).I64(5001).U8(4).Finish(), "joined",
         "10 2166 126 3040 0 1 1 1"},
        {"and left", Ask(MSG_COMMAND::CS_ALLSTAR_JOIN_CANCEL).I64(9002).Finish(), "", "10 2166 126 3040 0 1 1 0"},
    };
    Walk(steps, kPvpRows);
}

// The profile's play record after each thing the account does, counted in the answer that does it:
// every gold and GP paid (a claim's, a sponsor's, an arena result's) adds to what was earned and
// nothing spent takes from it; the missions claimed, match and daily apart; the league's figures once
// a league match is played; the arena's wins, its best run of wins (a loss ends a run) and winnings;
// a refused or resent request counts nothing more.
TEST_F(CommerceWorldTest, TheProfilesPlayRecordCountsWhatTheAccountEarnedAndPlayed)
{
    servers::ServeTheSocialWorld(server, [] { return int64_t{0}; });
    server.SetNormalMatches({servers::WonMatchWithMissions(10101, 10101, {1, 1, 0}, {1, 10, 0})});
    // The fixture's own starting gold is no gold earned.
    Exec("DELETE FROM play_records");
    const FrameBytes profile = Ask(MSG_COMMAND::CS_PROFILE).I64(0).I64(0).Finish();
    const auto arena = [&](uint8_t result) {
        Replies(Ask(MSG_COMMAND::CS_ARENA_MATCH_START).I32(8001).Finish());
        return Result(MSG_COMMAND::CS_ARENA_MATCH_COMPLETE, 8001, result);
    };
    struct Case
    {
        const char* name;
        std::function<FrameBytes()> request;
        const char* before;
        std::string record;
    };
    const std::vector<Case> cases = {
        {"a new account", [&] { return profile; }, nullptr,
         "gold 0 gp 0 missions 0/0 colosseum 0:0 league #0 0 arena 0 best 0 0g 0gp rares 0"},
        {"a match mission's 200 gold", [] { return Ask(MSG_COMMAND::CS_MISSION_REWARD).I32(10101).I32(0).Finish(); },
         nullptr, "gold 200 gp 0 missions 1/0 colosseum 0:0 league #0 0 arena 0 best 0 0g 0gp rares 0"},
        {"the same claim refused", [] { return Ask(MSG_COMMAND::CS_MISSION_REWARD).I32(10101).I32(0).Finish(); },
         nullptr, "gold 200 gp 0 missions 1/0 colosseum 0:0 league #0 0 arena 0 best 0 0g 0gp rares 0"},
        {"the rest of the match's 500", [] { return Ask(MSG_COMMAND::CS_MISSION_REWARD_ALL).I32(10101).Finish(); },
         nullptr, "gold 700 gp 0 missions 2/0 colosseum 0:0 league #0 0 arena 0 best 0 0g 0gp rares 0"},
        {"gold spent is still earned", [] { return Ask(MSG_COMMAND::CS_SPONSOR_LIST).Finish(); },
         "UPDATE accounts SET gold = gold - 100 WHERE id = 1",
         "gold 700 gp 0 missions 2/0 colosseum 0:0 league #0 0 arena 0 best 0 0g 0gp rares 0"},
        {"a daily sponsor mission's 500",
         [&] {
             servers::WorldDatabase& db = server.World();
             db.Transact([&] { servers::CountSponsorMissions(db, 1, game::eMissionType::CCHECK); });
             return Ask(MSG_COMMAND::CS_SPONSOR_MISSION_REWARD).I32(21).I32(0).Finish();
         },
         nullptr, "gold 1200 gp 0 missions 2/1 colosseum 0:0 league #0 0 arena 0 best 0 0g 0gp rares 0"},
        {"a colosseum best", [&] { return profile; }, "UPDATE accounts SET colosseum_best = 420 WHERE id = 1",
         "gold 1200 gp 0 missions 2/1 colosseum 1:420 league #0 0 arena 0 best 0 0g 0gp rares 0"},
        {"a league match won",
         [&] {
             Replies(Ask(MSG_COMMAND::CS_GALAXY_MATCH_START).I32(7001).Finish());
             return Result(MSG_COMMAND::CS_GALAXY_MATCH_COMPLETE, 7001, 1);
         },
         nullptr, "gold 1200 gp 0 missions 2/1 colosseum 1:420 league #12 250 arena 0 best 0 0g 0gp rares 0"},
        {"an arena win", [&] { return arena(1); }, nullptr,
         "gold 1700 gp 30 missions 2/1 colosseum 1:420 league #12 250 arena 1 best 1 500g 30gp rares 0"},
        {"the result resent", [] { return Result(MSG_COMMAND::CS_ARENA_MATCH_COMPLETE, 8001, 1); }, nullptr,
         "gold 1700 gp 30 missions 2/1 colosseum 1:420 league #12 250 arena 1 best 1 500g 30gp rares 0"},
        {"a second win in a row", [&] { return arena(1); }, nullptr,
         "gold 2200 gp 60 missions 2/1 colosseum 1:420 league #12 250 arena 2 best 2 1000g 60gp rares 0"},
        {"a loss ends the run", [&] { return arena(2); }, nullptr,
         "gold 2366 gp 70 missions 2/1 colosseum 1:420 league #12 250 arena 2 best 2 1166g 70gp rares 0"},
        {"a new run shorter than the best", [&] { return arena(1); }, nullptr,
         "gold 2866 gp 100 missions 2/1 colosseum 1:420 league #12 250 arena 3 best 2 1666g 100gp rares 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.before != nullptr)
            Exec(c.before);
        Replies(c.request());
        EXPECT_EQ(Replies(profile), c.record);
    }
    // Another player's record is its own: its gold earned, none of this one's.
    const int64_t rival = servers::SocialPlayers()[0].account;
    Exec(("INSERT OR IGNORE INTO accounts (id) VALUES (" + N(rival) +
          "); UPDATE accounts SET gold = gold + 50 WHERE id = " + N(rival))
             .c_str());
    EXPECT_EQ(Replies(Ask(MSG_COMMAND::CS_PROFILE).I64(rival).I64(0).Finish()),
              "gold 50 gp 0 missions 0/0 colosseum 0:0 league #0 0 arena 0 best 0 0g 0gp rares 0");
}

// The profile's super rares: the held cards whose character the design data gives the super rare
// grade, each card counted (two of one character are two), none of another grade or of a character
// the design data has not; another account's are its own; a card let go is counted no more.
TEST_F(CommerceWorldTest, TheProfileCountsTheHeldCardsOfTheSuperRareGrade)
{
    servers::EnchantCharacters characters;
    characters[10101].grade = 5;
    characters[10201].grade = servers::kSuperRareGrade;
    characters[10301].grade = 3;
    characters[20201].grade = servers::kSuperRareGrade;
    servers::ServeTheSocialWorld(
        server, [] { return int64_t{0}; }, characters);
    const int64_t rival = servers::SocialPlayers()[0].account;
    Exec(
        ("DELETE FROM cards WHERE account = 1; INSERT OR IGNORE INTO accounts (id) VALUES (" + N(rival) + ")").c_str());
    int64_t handle = 900;
    const auto hold = [&](int64_t account, int32_t character) {
        servers::WorldDatabase& db = server.World();
        game::BasicCard card{};
        card.iHandle = handle++;
        card.iId = character;
        card.iLv = 1;
        db.Transact([&] { servers::AddHeldCard(db, account, card); });
    };
    // The profile's super rares, as its description ends.
    const auto superRares = [&](int64_t account) {
        const std::string profile =
            Replies(Ask(MSG_COMMAND::CS_PROFILE).I64(account == 1 ? 0 : account).I64(0).Finish());
        const size_t at = profile.rfind(" rares ");
        return at == std::string::npos ? profile : profile.substr(at + 1);
    };
    const struct
    {
        const char* name;
        std::function<void()> change;
        int64_t own;
        int64_t rivals;
    } cases[] = {
        {"no card held", [] {}, 0, 0},
        {"a super rare", [&] { hold(1, 10201); }, 1, 0},
        {"a second card of that character", [&] { hold(1, 10201); }, 2, 0},
        {"an ultra super rare and a rare",
         [&] {
             hold(1, 10101);
             hold(1, 10301);
         },
         2, 0},
        {"another super rare character", [&] { hold(1, 20201); }, 3, 0},
        {"a character the design data has not", [&] { hold(1, 99999); }, 3, 0},
        {"another account's super rare", [&] { hold(rival, 10201); }, 3, 1},
        {"a super rare let go", [&] { Exec("DELETE FROM cards WHERE account = 1 AND character_id = 20201"); }, 2, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(superRares(1), "rares " + N(c.own));
        EXPECT_EQ(superRares(rival), "rares " + N(c.rivals));
    }
}

// A request whose body is shorter than its kind's never reaches an answer: the server's frame reader
// logs it and drops it. Nothing of the account changes, and the connection goes on being served.
TEST_F(CommerceWorldTest, ABodyTooShortChangesNothingAndTheConnectionGoesOn)
{
    const struct
    {
        const char* name;
        FrameBytes request;
    } cases[] = {
        {"a match offer", Ask(MSG_COMMAND::CS_SHOP_MATCH).Finish()},
        {"a market offer", Ask(MSG_COMMAND::CS_TRANSFER_BUY).Finish()},
        {"a mission", Ask(MSG_COMMAND::CS_MISSION_REWARD).I32(1101).Finish()},
        {"a skin", Ask(MSG_COMMAND::CS_EQUIP_SKIN).I32(10101).Finish()},
        {"a league match", Ask(MSG_COMMAND::CS_GALAXY_MATCH_START).Finish()},
    };
    constexpr const char* kAll = "SELECT a.gold, a.crystals, a.stamina, g.gp, g.globes, "
                                 "(SELECT COUNT(*) FROM bought_goods) FROM accounts a JOIN account_goods g "
                                 "ON g.account_id = a.id WHERE a.id = 1";
    const std::string before = Row(kAll, 6);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Replies(c.request), "");
        EXPECT_EQ(Row(kAll, 6), before);
    }
    EXPECT_EQ(Replies(Ask(MSG_COMMAND::CS_SHOP_ST).Finish()), "st 0");
}

// A full disk: each area's purchase or claim is refused and nothing of it stays.
TEST_F(CommerceWorldTest, AFailedWriteRefusesAndLeavesTheAccountAsItWas)
{
    const struct
    {
        const char* name;
        FrameBytes request;
        std::string reply;
    } cases[] = {
        {"stamina", Ask(MSG_COMMAND::CS_SHOP_ST).Finish(), "st 1"},
        {"a market offer", Ask(MSG_COMMAND::CS_TRANSFER_BUY).I32(0).Finish(), "buy 3"},
        {"a collection", Ask(MSG_COMMAND::CS_COLLECTION_REWARD).I32(45).Finish(), "collection refused 1"},
        {"a skin", Ask(MSG_COMMAND::CS_BUY_SKIN).I32(10101).I32(501).Finish(), "skin bought 1 at 0"},
        {"a league match", Ask(MSG_COMMAND::CS_GALAXY_MATCH_START).I32(7001).Finish(), "league start 1"},
    };
    Exec("UPDATE accounts SET crystals = 1000");
    constexpr const char* kAll = "SELECT a.gold, a.crystals, a.stamina, g.gp, g.globes, "
                                 "(SELECT COUNT(*) FROM bought_goods) FROM accounts a JOIN account_goods g "
                                 "ON g.account_id = a.id WHERE a.id = 1";
    const std::string before = Row(kAll, 6);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        server.World().FailNextWrite();
        EXPECT_EQ(Replies(c.request), c.reply);
        EXPECT_EQ(Row(kAll, 6), before);
        EXPECT_TRUE(server.HeldCards().empty()) << "no card was handed over";
    }
}
} // namespace
