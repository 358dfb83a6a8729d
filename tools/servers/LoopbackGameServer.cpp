#include "tools/servers/LoopbackGameServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h> // TCP_NODELAY
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <array>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "Runtime/Utilities/Base64.h"
#include "game/messages/FriendsMessages.gen.h"
#include "game/messages/AccountMessages.gen.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/CardsMessages.gen.h"
#include "game/messages/LoginMessages.gen.h"
#include "game/messages/MatchesMessages.gen.h"
#include "game/messages/MissionsMessages.gen.h" // SC_CollectionList, BasicCollection
#include "game/messages/ProfileMessages.gen.h"
#include "game/messages/ShopMessages.gen.h" // SC_CashList, BasicCash
#include "game/messages/CardCollectionMessages.gen.h"
#include "game/messages/VipStoreMessages.gen.h"
#include "game/messages/MessageRegistry.h"
#include "game/network/Cipher.h"
#include "game/network/FrameSplitter.h"
#include "stand-ins/brask/BraskApi.h"
#include "tools/servers/FriendWorld.h" // kFriendLimit
#include "tools/servers/StoneAnswers.h"
#include "tools/servers/WorldDatabase.h"

namespace servers
{
namespace
{
// The seven replies that complete a formal login besides SC_LOGIN.
constexpr game::MSG_COMMAND kLoginCompanions[] = {
    game::MSG_COMMAND::SC_ALL_BASIC_DATA,
    game::MSG_COMMAND::SC_ALL_TEAM_DATA,
    game::MSG_COMMAND::SC_ALL_NORMAL_MATCH,
    game::MSG_COMMAND::SC_UPDATE_MANAGER,
    game::MSG_COMMAND::SC_CASH_LIST,
    game::MSG_COMMAND::SC_CHAIN_MISSION_LIST,
    game::MSG_COMMAND::SC_CHARACTER_CHAIN_LIST,
};

// The nickname fields' size on the wire.
constexpr size_t kNickNameBytes = 40;

uint16_t Id(game::MSG_COMMAND command)
{
    return static_cast<uint16_t>(command);
}

// The class a request of this id is read as: the one the client also reads, else the request
// only the client writes (CS_MissionReward and the other send-only requests).
const game::MessageType* RequestType(uint16_t id)
{
    if (const game::MessageType* type = game::FindReceiveType(id))
        return type;
    for (const game::MessageType& type : game::kMessageTypes)
        if (static_cast<uint16_t>(type.id) == id)
            return &type;
    return nullptr;
}

// The key of the server's own sessions: 16 bytes that are not the default keys'.
constexpr uint8_t kSessionKey[16] = {0x5a, 0x13, 0xc7, 0x88, 0x02, 0xfe, 0x41, 0x9b,
                                     0x6d, 0x30, 0xe4, 0x17, 0xa9, 0x55, 0x0c, 0xd2};

// What a VIP purchase hands out: the goods of the content's selection list 1 by selection id, a
// stone item for the box category and a character for the character category; nothing for the
// buff item, which comes by mail.
struct VipGood
{
    uint8_t type; // 0 character, 1 item
    int32_t goods;
};
VipGood VipGoodOf(int32_t category, int32_t selection)
{
    static const std::map<int32_t, VipGood> kSelections = {{1, {0, 10101}}, {3, {0, 10102}}, {4, {0, 10201}},
                                                           {5, {0, 10301}}, {6, {1, 901}},   {7, {1, 902}},
                                                           {8, {1, 903}}};
    constexpr int32_t kBoxCategory = 2;
    constexpr int32_t kCharacterCategory = 3;
    if (auto it = kSelections.find(selection); it != kSelections.end())
        return it->second;
    if (category == kBoxCategory)
        return {1, 902};
    if (category == kCharacterCategory)
        return {0, 10201};
    return {0, 0};
}
// The refusal of a bought-out category (not the shortage code 4).
constexpr uint8_t kVipRefused = 1;
// The 30-day pass answer of an account without a running pass.
constexpr uint8_t kNoThirtyDaysPass = 4;
// The price records of the content's products that the login's cash list carries: the crystal
// pack 1, the one-year package's product 2, the event package's product 3, the monthly products
// 10 and 11, the 30-day pass's product 12 (crystals at once and each day) and the daily products
// 13 and 14.
std::vector<game::BasicCash> ProductPrices()
{
    auto product = [](uint16_t id, uint32_t stone, uint32_t bonus) {
        game::BasicCash cash{};
        cash.id = id;
        cash.stone = stone;
        cash.bonus = bonus;
        return cash;
    };
    game::BasicCash oneYear = product(2, 12000, 0);
    oneYear.chawonsuk = 1500;
    oneYear.card_box[0] = 1;
    oneYear.card_box_count[0] = 1;
    game::BasicCash superb = product(10, 3000, 300);
    superb.gold = 50000;
    superb.card_id[0] = 10101;
    superb.card_cnt[0] = 1;
    game::BasicCash legend = product(11, 6000, 600);
    legend.ticket = 5;
    legend.card_box[0] = 1;
    legend.card_box_count[0] = 1;
    game::BasicCash daily = product(13, 500, 50);
    daily.gold = 10000;
    daily.st = 1;
    daily.st_cnt = 2;
    game::BasicCash dailySecond = product(14, 1200, 120);
    dailySecond.ticket = 2;
    return {product(1, 100, 0), product(3, 5000, 500), oneYear, superb, legend, product(12, 300, 100), daily,
            dailySecond};
}

// A skin purchase the server does not take (not on offer, or already owned).
constexpr uint8_t kSkinRefused = 1;

// A special skin's record as the skin info carries it: on sale without an end (none for id 0).
game::BasicSkinDetailInfo SkinRecord(int32_t skinId, bool owned)
{
    game::BasicSkinDetailInfo record{};
    record.skin_id = skinId;
    record.remain_time = -1;
    // 1: offered, 2: owned.
    record.is_open = skinId == 0 ? 0 : owned ? 2 : 1;
    record.is_sale = skinId != 0 ? 1 : 0;
    return record;
}
} // namespace

struct LoopbackGameServer::Impl
{
    struct Connection
    {
        int id = 0;
        int fd = -1;
        game::XRC4 fromClient;
        game::XRC4 toClient;
        game::FrameSplitter splitter; // made on the server's thread
        bool closing = false;
        bool raw = false; // no cipher either way

        Connection(const game::CipherKeys& keys) : fromClient(keys.write), toClient(keys.read)
        {
            splitter.SetTypeLookup(&RequestType);
        }
    };
    struct Held
    {
        int connection;
        FrameBytes frame;
    };

    game::CipherKeys keys = game::Cipher::Keys(); // read here, on the caller's thread
    int listener = -1;
    int wake = -1;
    int port = 0;
    std::string host;
    std::thread thread;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool stopping = false;
    std::string keyText = DefaultSessionKeyText();
    bool sendsKey = true;
    bool raw = false;
    std::vector<FrameBytes> withKey;
    bool resetOnClose = false;
    std::map<uint16_t, Responder> responders;
    std::shared_ptr<WorldDatabase> world;
    // The accounts of connections that act for another than the one player.
    std::map<int, int64_t> accountOf;
    // The account's Vorn stones and the stone screens' requests on them (under `mutex`).
    StoneAnswers stones;
    std::set<uint16_t> dropped;
    std::set<uint16_t> closeOn;
    std::set<uint16_t> holding;
    std::map<uint16_t, std::deque<Held>> held;
    WriteMode mode = WriteMode::Coalesced;
    size_t chunk = 10;
    std::vector<GameFrame> received;
    int accepted = 0;
    std::string nickname;
    // The account's profile greeting, as the last memo update left it.
    std::string memo;
    uint16_t homeLevel = 0;
    uint16_t tutorial = 0;
    int32_t triggerTutorials = 15;
    // The account's starting card (0: none chosen yet); CS_DEFAULT_CARD sets it.
    uint8_t defaultCard = 0;
    int32_t nickNameResult = 0;
    int32_t stamina = 0;
    int64_t gold = 0;
    // The account's dimension stones (the gacha's saved points), the VIP store's currency.
    int32_t dimensionStones = 0;
    // The VIP store's purchases left by category, and the seconds until their reset: the content's
    // four categories, the last one bought out.
    std::map<int32_t, int32_t> vipRemain{{1, 3}, {2, 1}, {3, 1}, {4, 0}};
    int32_t vipResetSeconds = 10 * 24 * 3600;
    // The special skins on offer per base character, three places each (0: none), and those the
    // account owns: the content's one skin, on sale and not yet bought.
    std::map<int32_t, std::array<int32_t, 3>> skinOffers{{10101, {501, 0, 0}}};
    std::set<int32_t> skinsOwned;
    int32_t maxStamina = 0;
    int32_t staminaRefillMs = 0;
    int32_t globes = 0;
    int32_t globeRefillMs = 0;
    // The team cost the account may field.
    uint16_t teamCost = 0;
    uint16_t cardCapacity = 0;
    int32_t vorn = 0;
    int32_t maxVorn = 0;
    int64_t friendPoints = 0;
    int32_t joinFriendPoints = 0;
    int32_t joinCount = 0;
    std::vector<game::BasicCard> heldCards;
    std::vector<game::BasicMatch> normalMatches;
    std::vector<game::BasicCollection> collections;
    std::vector<game::Team> teams;
    int32_t mainTeamIndex = 0;
    // The PvP line-up's support card (behind SC_ALL_TEAM_DATA); 0, none, at first.
    int64_t pvpSupportCard = 0;
    // Sent behind the login's companions.
    std::vector<FrameBytes> loginExtras;
    // Work handed to the server's thread.
    std::vector<std::function<void()>> commands;

    // Server thread only.
    std::vector<std::unique_ptr<Connection>> connections;

    void Post(std::function<void()> command)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            commands.push_back(std::move(command));
        }
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake, &one, sizeof one);
    }

    Connection* Find(int id)
    {
        for (auto& c : connections)
            if (c->id == id && !c->closing)
                return c.get();
        return nullptr;
    }

    // Enciphers and writes `bytes` in the write mode; a failed write closes the connection.
    void Write(Connection& c, FrameBytes bytes)
    {
        if (bytes.empty() || c.closing)
            return;
        if (!c.raw)
            c.toClient.codeBlock(bytes.data(), bytes.data(), bytes.size());
        WriteEnciphered(c, bytes);
    }

    // Writes bytes already enciphered, in the write mode.
    void WriteEnciphered(Connection& c, const FrameBytes& bytes)
    {
        size_t step;
        {
            std::lock_guard<std::mutex> lock(mutex);
            step = mode == WriteMode::Coalesced  ? bytes.size()
                   : mode == WriteMode::ByteWise ? 1
                                                 : std::max<size_t>(chunk, 1);
        }
        for (size_t at = 0; at < bytes.size();)
        {
            const size_t length = std::min(step, bytes.size() - at);
            const ssize_t n = ::send(c.fd, bytes.data() + at, length, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue; // the collector's signals interrupt calls
            if (n <= 0)
            {
                c.closing = true;
                return;
            }
            at += static_cast<size_t>(n);
        }
    }

    // Sends frames in order, keeping back those of held ids.
    void Send(Connection& c, const std::vector<FrameBytes>& frames)
    {
        FrameBytes out;
        for (const FrameBytes& frame : frames)
        {
            const uint16_t id = frame.size() >= 2 ? static_cast<uint16_t>(frame[0] | frame[1] << 8) : 0;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (holding.count(id) != 0)
                {
                    held[id].push_back({c.id, frame});
                    continue;
                }
            }
            out.insert(out.end(), frame.begin(), frame.end());
        }
        Write(c, std::move(out));
    }

    std::vector<FrameBytes> Answer(const GameFrame& request)
    {
        Responder responder;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (dropped.count(request.id) != 0)
                return {};
            auto it = responders.find(request.id);
            if (it != responders.end())
                responder = it->second;
        }
        if (responder)
            return responder(request);
        const uint8_t* raw = request.bytes.data();
        const size_t length = request.bytes.size();
        switch (static_cast<game::MSG_COMMAND>(request.id))
        {
            case game::MSG_COMMAND::CS_PING:
            {
                game::SC_Ping* reply = game::SC_Ping::New();
                reply->timestamp = game::CNetConverter::ByteArrayToObject<game::CS_Ping>(raw, length, 0)->timestamp;
                return {Frame(reply)};
            }
            case game::MSG_COMMAND::CS_LOGIN:
            {
                game::SC_Login* reply = game::SC_Login::New();
                reply->szID = game::CNetConverter::ByteArrayToObject<game::CS_Login>(raw, length, 0)->szID;
                reply->result = 1;
                std::vector<FrameBytes> frames{Frame(reply)};
                // The account as it stands now; the frames are made outside the lock.
                std::string name;
                uint16_t level;
                uint16_t step;
                int32_t triggers;
                uint8_t startingCard;
                int32_t staminaNow, staminaMax, staminaRefill;
                int64_t goldNow;
                int32_t stonesNow;
                uint16_t costNow;
                uint16_t capacity;
                int64_t pointsTotal;
                int32_t pointsJoined;
                int32_t joins;
                std::vector<game::BasicCard> cards;
                std::vector<game::BasicMatch> matchRecords;
                std::vector<game::Team> lineUpRecords;
                int32_t mainTeam;
                int64_t pvpSupport;
                int32_t vornNow, vornMax;
                int32_t globesNow, globeRefill;
                std::vector<FrameBytes> extras;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    name = nickname;
                    level = homeLevel;
                    step = tutorial;
                    triggers = triggerTutorials;
                    startingCard = defaultCard;
                    staminaNow = stamina;
                    goldNow = gold;
                    stonesNow = dimensionStones;
                    costNow = teamCost;
                    capacity = cardCapacity;
                    staminaMax = maxStamina;
                    staminaRefill = staminaRefillMs;
                    pointsTotal = friendPoints;
                    pointsJoined = joinFriendPoints;
                    joins = joinCount;
                    cards = heldCards;
                    matchRecords = normalMatches;
                    lineUpRecords = teams;
                    mainTeam = mainTeamIndex;
                    pvpSupport = pvpSupportCard;
                    vornNow = vorn;
                    vornMax = maxVorn;
                    globesNow = globes;
                    globeRefill = globeRefillMs;
                    extras = loginExtras;
                }
                for (game::MSG_COMMAND companion : kLoginCompanions)
                {
                    if (companion == game::MSG_COMMAND::SC_ALL_BASIC_DATA)
                    {
                        game::SC_AllBasicData* account = game::SC_AllBasicData::New();
                        account->accountInfo = game::Account{};
                        account->accountInfo.strNickName.SetBytes(name);
                        account->accountInfo.iHomeLv = level;
                        account->accountInfo.iTutorial = step;
                        account->accountInfo.iTrigger = triggers;
                        account->accountInfo.iDefaultCard = startingCard;
                        account->accountInfo.iStamina = staminaNow;
                        account->accountInfo.iGold = goldNow;
                        account->accountInfo.iGachaSavedPoint = stonesNow;
                        account->accountInfo.iCost = costNow;
                        account->accountInfo.iMaxInven = capacity;
                        account->accountInfo.iMaxFriend = kFriendLimit;
                        account->accountInfo.iVorn = vornNow;
                        account->accountInfo.iMaxVorn = vornMax;
                        account->accountInfo.iMaxStamina = staminaMax;
                        account->accountInfo.stamimna_remain_next_refill_time = staminaRefill;
                        account->accountInfo.iGlobe = globesNow;
                        account->accountInfo.globe_remain_next_refill_time = globeRefill;
                        account->accountInfo.iBuddyPoint = pointsTotal;
                        account->accountInfo.iJoinBuddyPoint = pointsJoined;
                        account->accountInfo.iJoinCount = joins;
                        account->card_count = static_cast<int32_t>(cards.size());
                        frames.push_back(LoopbackGameServer::FrameWithTail(Frame(account), cards));
                    }
                    else if (companion == game::MSG_COMMAND::SC_ALL_TEAM_DATA)
                    {
                        game::SC_AllTeamData* lineUps = game::SC_AllTeamData::New();
                        lineUps->main_team_index = mainTeam;
                        lineUps->support_card_sid = pvpSupport;
                        lineUps->TeamCount = static_cast<int32_t>(lineUpRecords.size());
                        frames.push_back(LoopbackGameServer::FrameWithTail(Frame(lineUps), lineUpRecords));
                    }
                    else if (companion == game::MSG_COMMAND::SC_ALL_NORMAL_MATCH)
                    {
                        game::SC_AllNormalMatch* matches = game::SC_AllNormalMatch::New();
                        matches->match_count = static_cast<int32_t>(matchRecords.size());
                        frames.push_back(LoopbackGameServer::FrameWithTail(Frame(matches), matchRecords));
                    }
                    else if (companion == game::MSG_COMMAND::SC_CASH_LIST)
                    {
                        // No package on offer; the products' prices for the package boxes' cards.
                        const std::vector<game::BasicCash> prices = ProductPrices();
                        game::SC_CashList* cash = game::SC_CashList::New();
                        cash->count = static_cast<int32_t>(prices.size());
                        frames.push_back(LoopbackGameServer::FrameWithTail(Frame(cash), prices));
                    }
                    else
                        frames.push_back(ZeroFrame(Id(companion)));
                }
                frames.insert(frames.end(), extras.begin(), extras.end());
                return frames;
            }
            case game::MSG_COMMAND::CS_DUMMY_LOGIN:
            {
                game::SC_DummyLogin* reply = game::SC_DummyLogin::New();
                reply->szID = game::CNetConverter::ByteArrayToObject<game::CS_DummyLogin>(raw, length, 0)->szID;
                reply->result = 1;
                return {Frame(reply)};
            }
            // The screens that need the whole card list ask for it: the cards the login answer gave
            // are all there are, so the answer changes none and calls the client back.
            case game::MSG_COMMAND::CS_CARD_LIST:
            {
                game::SC_CardList* reply = game::SC_CardList::New();
                reply->call_client = true;
                return {Frame(reply)};
            }
            // A new manager line-up is taken as it stands; every manager's skill is ready.
            case game::MSG_COMMAND::CS_UPDATE_MANAGER:
            {
                auto* asked = game::CNetConverter::ByteArrayToObject<game::CS_UpdateManager>(raw, length, 0);
                game::SC_UpdateManager* reply = game::SC_UpdateManager::New();
                for (size_t i = 0; i < std::size(reply->updated_manager); ++i)
                    reply->updated_manager[i].manager_card_handle = asked->manager_card[i];
                return {Frame(reply)};
            }
            // The server date (the lobby's calendar and gold shop ask for it): the machine's clock,
            // so the client's clock offset is none, and no event dates of the asked list.
            case game::MSG_COMMAND::CS_SERVERDATE:
            {
                const System::DateTime now = System::DateTime::get_Now();
                game::SC_ServerDate* reply = game::SC_ServerDate::New();
                reply->list_num = game::CNetConverter::ByteArrayToObject<game::CS_ServerDate>(raw, length, 0)->list_num;
                reply->year = static_cast<int16_t>(now.get_Year());
                reply->month = static_cast<int16_t>(now.get_Month());
                reply->day = static_cast<int16_t>(now.get_Day());
                reply->hour = static_cast<int16_t>(now.get_Hour());
                reply->minute = static_cast<int16_t>(now.get_Minute());
                reply->second = static_cast<int16_t>(now.get_Second());
                reply->count = 0;
                return {Frame(reply)};
            }
            // The VIP store's counts, and a purchase, which takes one of its category's count (a
            // bought-out category is refused) and hands out the chosen good or the category's own.
            case game::MSG_COMMAND::CS_VIP_STORE_BUYABLE:
            {
                game::SC_VipStoreBuyable* reply = game::SC_VipStoreBuyable::New();
                std::vector<game::VipStoreBuyable> records;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    reply->remain_reset_time = vipResetSeconds;
                    for (const auto& [category, count] : vipRemain)
                        records.push_back({category, count});
                }
                reply->count = static_cast<int32_t>(records.size());
                return {LoopbackGameServer::FrameWithTail(Frame(reply), records)};
            }
            // A character's skins: its first basic skin owned and worn, and its special skins on
            // offer; a purchase of one on offer is taken (once), any other refused.
            case game::MSG_COMMAND::CS_SKIN_INFO:
            {
                auto* asked = game::CNetConverter::ByteArrayToObject<game::CS_SkinInfo>(raw, length, 0);
                game::SC_SkinInfo* reply = game::SC_SkinInfo::New();
                reply->card_base_id = asked->card_base_id;
                reply->basic_skin_open = 1;
                reply->basic_skin_equip = 1;
                std::lock_guard<std::mutex> lock(mutex);
                if (auto it = skinOffers.find(asked->card_base_id); it != skinOffers.end())
                    for (size_t i = 0; i < it->second.size(); ++i)
                        reply->special_skin_info[i] = SkinRecord(it->second[i], skinsOwned.count(it->second[i]) != 0);
                return {Frame(reply)};
            }
            case game::MSG_COMMAND::CS_BUY_SKIN:
            {
                auto* asked = game::CNetConverter::ByteArrayToObject<game::CS_BuySkin>(raw, length, 0);
                game::SC_BuySkin* reply = game::SC_BuySkin::New();
                reply->card_base_id = asked->card_base_id;
                reply->error_code = kSkinRefused;
                std::lock_guard<std::mutex> lock(mutex);
                if (auto it = skinOffers.find(asked->card_base_id); it != skinOffers.end())
                    for (size_t i = 0; i < it->second.size(); ++i)
                        if (asked->skin_id != 0 && it->second[i] == asked->skin_id &&
                            skinsOwned.insert(asked->skin_id).second)
                        {
                            reply->error_code = 0;
                            reply->new_skin_index = static_cast<uint8_t>(i);
                            reply->cur_skin_info = SkinRecord(asked->skin_id, true);
                        }
                return {Frame(reply)};
            }
            case game::MSG_COMMAND::CS_BUY_VIP_STORE:
            {
                auto* asked = game::CNetConverter::ByteArrayToObject<game::CS_BuyVipStore>(raw, length, 0);
                game::SC_BuyVipStore* reply = game::SC_BuyVipStore::New();
                reply->vip_category_id = asked->vip_category_id;
                const VipGood good = VipGoodOf(asked->vip_category_id, asked->selection_id);
                reply->selection_type = good.type;
                reply->selection_goods_id = good.goods;
                std::lock_guard<std::mutex> lock(mutex);
                auto it = vipRemain.find(asked->vip_category_id);
                if (it == vipRemain.end() || it->second <= 0)
                    reply->error_code = kVipRefused;
                else
                    reply->remain_buyable_count = --it->second;
                return {Frame(reply)};
            }
            // A recall is taken: the card handed in is named back, with no change of its values.
            case game::MSG_COMMAND::CS_RECALL_UPDATE:
            {
                game::SC_RecallUpdate* reply = game::SC_RecallUpdate::New();
                reply->recalled_card_sid =
                    game::CNetConverter::ByteArrayToObject<game::CS_RecallUpdate>(raw, length, 0)->card_sid;
                return {Frame(reply)};
            }
            // The collection book's state: the records set for the account.
            case game::MSG_COMMAND::CS_COLLECTION_LIST:
            {
                game::SC_CollectionList* reply = game::SC_CollectionList::New();
                std::vector<game::BasicCollection> records;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    records = collections;
                }
                reply->count = static_cast<int32_t>(records.size());
                return {LoopbackGameServer::FrameWithTail(Frame(reply), records)};
            }
            // The login's chain-mission list asks for the sponsor missions at once: none here.
            case game::MSG_COMMAND::CS_SPONSOR_LIST: return {ZeroFrame(Id(game::MSG_COMMAND::SC_SPONSOR_LIST))};
            // The lobby's main page asks for its notices, its default package and the boss points,
            // and waits for them: empty answers.
            case game::MSG_COMMAND::CS_DISPLAY: return {ZeroFrame(Id(game::MSG_COMMAND::SC_DISPLAY))};
            // The friend screen's invitation tab asks how many players this one brought in.
            case game::MSG_COMMAND::CS_RECOMMEND_COUNT:
            {
                game::SC_RecommendCount* reply = game::SC_RecommendCount::New();
                reply->count = kRecommendCount;
                return {Frame(reply)};
            }
            case game::MSG_COMMAND::CS_DEFAULT_PACKAGE: return {ZeroFrame(Id(game::MSG_COMMAND::SC_DEFAULT_PACKAGE))};
            // The offer after a match: none (package 0).
            case game::MSG_COMMAND::CS_MATCH_PACKAGE: return {ZeroFrame(Id(game::MSG_COMMAND::SC_MATCH_PACKAGE))};
            // The 30-day pass's payment: the account holds no pass (error 4, the pass has run out).
            case game::MSG_COMMAND::CS_WALL_JUNG_EK:
            {
                game::SC_WallJungEk* reply = game::SC_WallJungEk::New();
                reply->error_code = kNoThirtyDaysPass;
                return {Frame(reply)};
            }
            case game::MSG_COMMAND::CS_REQUEST_BOSSMILEAGE:
                return {ZeroFrame(Id(game::MSG_COMMAND::SC_UPDATE_BOSSMILEAGE))};
            case game::MSG_COMMAND::CS_SET_NICKNAME:
            {
                const auto* asked = game::CNetConverter::ByteArrayToObject<game::CS_SetNickName>(raw, length, 0);
                game::SC_SetNickName* reply = game::SC_SetNickName::New();
                reply->nickname = asked->nickname;
                std::lock_guard<std::mutex> lock(mutex);
                reply->result = nickNameResult;
                if (nickNameResult == 0)
                    nickname = std::string(asked->nickname.View());
                return {Frame(reply)};
            }
            // The starting card the tutorial's choice asks for: accepted (result 0), the account
            // keeps it.
            case game::MSG_COMMAND::CS_DEFAULT_CARD:
            {
                game::SC_DefaultCard* reply = game::SC_DefaultCard::New();
                reply->result = 0;
                reply->index = game::CNetConverter::ByteArrayToObject<game::CS_DefaultCard>(raw, length, 0)->index;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    defaultCard = static_cast<uint8_t>(reply->index);
                }
                return {Frame(reply)};
            }
            // A tutorial step saved: the account's step from now on (later logins carry it).
            case game::MSG_COMMAND::CS_TUTORIAL:
            {
                const auto* asked = game::CNetConverter::ByteArrayToObject<game::CS_Tutorial>(raw, length, 0);
                game::SC_Tutorial* reply = game::SC_Tutorial::New();
                reply->value = asked->value;
                std::lock_guard<std::mutex> lock(mutex);
                if (asked->value >= 0 && asked->value <= UINT16_MAX)
                    tutorial = static_cast<uint16_t>(asked->value);
                triggerTutorials |= asked->trigger;
                reply->trigger = triggerTutorials;
                return {Frame(reply)};
            }
            // A profile asked for is the account's own: its name, level and greeting; nothing of a
            // club, a history or play statistics.
            case game::MSG_COMMAND::CS_PROFILE:
            {
                const auto* asked = game::CNetConverter::ByteArrayToObject<game::CS_Profile>(raw, length, 0);
                game::SC_Profile* reply = game::SC_Profile::New();
                reply->order_sid = asked->order_sid;
                reply->info.accountinfo.sid = asked->target_sid;
                std::lock_guard<std::mutex> lock(mutex);
                reply->info.accountinfo.nickname.SetBytes(nickname);
                reply->info.accountinfo.rank = homeLevel;
                reply->info.memo.SetBytes(memo);
                return {Frame(reply)};
            }
            // A new greeting is kept (result 0).
            case game::MSG_COMMAND::CS_MEMO_UPDATE:
            {
                const auto* asked = game::CNetConverter::ByteArrayToObject<game::CS_MemoUpdate>(raw, length, 0);
                game::SC_MemoUpdate* reply = game::SC_MemoUpdate::New();
                reply->order_sid = asked->order_sid;
                reply->result = 0;
                std::lock_guard<std::mutex> lock(mutex);
                memo = std::string(asked->memo.View());
                return {Frame(reply)};
            }
            default:
            {
                std::vector<FrameBytes> frames;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    if (stones.Answer(request, {gold, dimensionStones, heldCards}, frames))
                        return frames;
                }
                return frames;
            }
        }
    }

    void OnFrame(Connection& c, const game::NetMessage* message, int32_t start)
    {
        const uint8_t* data = c.splitter.RecvBuf()->Data() + start;
        GameFrame request{static_cast<uint16_t>(message->msgBase.msg), FrameBytes(data, data + message->msgBase.size),
                          c.id};
        bool close;
        {
            std::lock_guard<std::mutex> lock(mutex);
            received.push_back(request);
            close = closeOn.count(request.id) != 0;
        }
        changed.notify_all();
        if (close)
        {
            c.closing = true;
            return;
        }
        Send(c, Answer(request));
    }

    void Accept()
    {
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto c = std::make_unique<Connection>(keys);
        c->fd = fd;
        std::string text;
        bool sends;
        {
            std::lock_guard<std::mutex> lock(mutex);
            c->id = ++accepted;
            text = keyText;
            c->raw = raw;
            sends = sendsKey && !raw;
        }
        changed.notify_all();
        if (sends)
        {
            // The key frame under the default key, then what follows it in the same write under
            // the session key.
            FrameBytes out = EncryptionFrame(text);
            c->toClient.codeBlock(out.data(), out.data(), out.size());
            std::vector<uint8_t> key;
            if (Base64Decode(text, key) && !key.empty())
            {
                c->fromClient = game::XRC4(std::span<const uint8_t>(key));
                c->toClient = game::XRC4(std::span<const uint8_t>(key));
            }
            FrameBytes behind;
            {
                std::lock_guard<std::mutex> lock(mutex);
                for (const FrameBytes& frame : withKey)
                    behind.insert(behind.end(), frame.begin(), frame.end());
            }
            c->toClient.codeBlock(behind.data(), behind.data(), behind.size());
            out.insert(out.end(), behind.begin(), behind.end());
            WriteEnciphered(*c, out);
        }
        connections.push_back(std::move(c));
    }

    void Read(Connection& c)
    {
        const ssize_t n = ::recv(c.fd, c.splitter.ReadTarget(), static_cast<size_t>(c.splitter.ReadRoom()), 0);
        if (n < 0 && errno == EINTR)
            return; // polled again
        if (n <= 0)
        {
            c.closing = true;
            return;
        }
        if (!c.raw)
            c.fromClient.codeBlock(c.splitter.ReadTarget(), c.splitter.ReadTarget(), static_cast<size_t>(n));
        const game::eFrameFault fault =
            c.splitter.ProcMsgs(c.splitter.CurRecvBufOffset() + static_cast<int32_t>(n),
                                [this, &c](game::NetMessage* message, int32_t start) { OnFrame(c, message, start); });
        if (fault != game::eFrameFault::None)
            c.closing = true;
    }

    // Closes a connection's socket: an orderly end of the stream, or with SetResetOnClose a reset
    // (no linger: the system sends RST instead of FIN).
    void CloseSocket(int fd)
    {
        bool reset;
        {
            std::lock_guard<std::mutex> lock(mutex);
            reset = resetOnClose;
        }
        if (reset)
        {
            const linger now{1, 0};
            setsockopt(fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
        }
        ::close(fd);
    }

    void Run()
    {
        BraskThread* attached = brask_thread_attach(brask_domain_get());
        for (;;)
        {
            std::vector<std::function<void()>> work;
            {
                std::lock_guard<std::mutex> lock(mutex);
                work.swap(commands);
            }
            for (auto& command : work)
                command();
            {
                // Checked after the commands ran: the one that stops may be among them.
                std::lock_guard<std::mutex> lock(mutex);
                if (stopping)
                    break;
            }
            for (auto it = connections.begin(); it != connections.end();)
            {
                if ((*it)->closing)
                {
                    CloseSocket((*it)->fd);
                    it = connections.erase(it);
                }
                else
                    ++it;
            }
            std::vector<pollfd> waits{{wake, POLLIN, 0}, {listener, POLLIN, 0}};
            for (auto& c : connections)
                waits.push_back({c->fd, POLLIN, 0});
            if (::poll(waits.data(), waits.size(), -1) < 0)
                continue;
            if (waits[0].revents != 0)
            {
                uint64_t count;
                [[maybe_unused]] const ssize_t drained = ::read(wake, &count, sizeof count);
            }
            if (waits[1].revents != 0)
                Accept();
            for (size_t i = 2; i < waits.size(); ++i)
                if (waits[i].revents != 0)
                    Read(*connections[i - 2]);
        }
        for (auto& c : connections)
            CloseSocket(c->fd);
        connections.clear();
        brask_thread_detach(attached);
    }
};

LoopbackGameServer::LoopbackGameServer(int port, const std::string& host) : m_Impl(std::make_unique<Impl>())
{
    Impl& impl = *m_Impl;
    impl.host = host;
    impl.wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    impl.listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (impl.listener < 0 || impl.wake < 0)
        return;
    const int on = 1;
    setsockopt(impl.listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t length = sizeof address;
    // Only loopback addresses: the world is never reachable from outside the machine.
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1 || (ntohl(address.sin_addr.s_addr) >> 24) != 127)
        return;
    if (bind(impl.listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(impl.listener, 16) != 0 ||
        getsockname(impl.listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    impl.port = ntohs(address.sin_port);
    // The message classes the thread uses are registered here, on the caller's thread.
    for (const game::MessageType& type : game::kMessageTypes)
        type.scriptClass();
    impl.thread = std::thread([&impl] { impl.Run(); });
}

LoopbackGameServer::~LoopbackGameServer()
{
    Impl& impl = *m_Impl;
    if (impl.thread.joinable())
    {
        impl.Post([&impl] {
            std::lock_guard<std::mutex> lock(impl.mutex);
            impl.stopping = true;
        });
        impl.thread.join();
    }
    if (impl.listener >= 0)
        ::close(impl.listener);
    if (impl.wake >= 0)
        ::close(impl.wake);
}

bool LoopbackGameServer::Listening() const
{
    return m_Impl->port != 0;
}

int LoopbackGameServer::Port() const
{
    return m_Impl->port;
}

const std::string& LoopbackGameServer::Host() const
{
    return m_Impl->host;
}

void LoopbackGameServer::SetSessionKeyText(const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->keyText = text;
}

std::string LoopbackGameServer::DefaultSessionKeyText()
{
    return Base64Encode(kSessionKey, sizeof kSessionKey);
}

void LoopbackGameServer::SetSendsSessionKey(bool sends)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->sendsKey = sends;
}

void LoopbackGameServer::SetRaw(bool raw)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->raw = raw;
}

void LoopbackGameServer::SetFramesWithKey(std::vector<FrameBytes> frames)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->withKey = std::move(frames);
}

void LoopbackGameServer::SetResetOnClose(bool reset)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->resetOnClose = reset;
}

void LoopbackGameServer::SetPlayerNickName(const std::string& nickname)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->nickname = nickname.substr(0, kNickNameBytes);
}

void LoopbackGameServer::SetPlayerHomeLevel(uint16_t level)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->homeLevel = level;
}

void LoopbackGameServer::SetPlayerDefaultCard(uint8_t card)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->defaultCard = card;
}

uint8_t LoopbackGameServer::PlayerDefaultCard() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->defaultCard;
}

void LoopbackGameServer::SetPlayerTutorial(uint16_t step)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->tutorial = step;
}

uint16_t LoopbackGameServer::PlayerTutorial() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->tutorial;
}

void LoopbackGameServer::SetPlayerTriggerTutorials(int32_t completed)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->triggerTutorials = completed;
}

int32_t LoopbackGameServer::PlayerTriggerTutorials() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->triggerTutorials;
}

std::string LoopbackGameServer::PlayerNickName() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->nickname;
}

void LoopbackGameServer::SetHeldCards(const std::vector<game::BasicCard>& cards, const std::vector<game::Team>& teams,
                                      int32_t mainTeamIndex)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->heldCards = cards;
    m_Impl->teams = teams;
    m_Impl->mainTeamIndex = mainTeamIndex;
}

void LoopbackGameServer::ReplaceHeldCards(const std::vector<game::BasicCard>& cards)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->heldCards = cards;
}

std::vector<game::BasicCard> LoopbackGameServer::HeldCards() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->heldCards;
}

void LoopbackGameServer::SetPvpSupportCard(int64_t handle)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->pvpSupportCard = handle;
}

void LoopbackGameServer::SetPlayerStamina(int32_t stamina, int32_t maxStamina, int32_t nextRefillMs)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->stamina = stamina;
    m_Impl->maxStamina = maxStamina;
    m_Impl->staminaRefillMs = nextRefillMs;
}

void LoopbackGameServer::SetPlayerGlobes(int32_t globes, int32_t nextRefillMs)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->globes = globes;
    m_Impl->globeRefillMs = nextRefillMs;
}

void LoopbackGameServer::SetPlayerCost(uint16_t cost)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->teamCost = cost;
}

void LoopbackGameServer::SetPlayerCardCapacity(uint16_t capacity)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->cardCapacity = capacity;
}

void LoopbackGameServer::SetPlayerVorn(int32_t vorn, int32_t maxVorn)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->vorn = vorn;
    m_Impl->maxVorn = maxVorn;
}

void LoopbackGameServer::SetPlayerStones(const std::vector<game::BasicItem>& stones)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->stones.SetStones(stones);
}

std::vector<game::BasicItem> LoopbackGameServer::PlayerStones() const
{
    std::vector<game::BasicItem> stones;
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    for (const auto& [handle, stone] : m_Impl->stones.Stones())
        stones.push_back(stone);
    return stones;
}

int64_t LoopbackGameServer::PlayerGold() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->gold;
}

void LoopbackGameServer::SetPlayerDimensionStones(int32_t stones)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->dimensionStones = stones;
}

void LoopbackGameServer::SetPlayerGold(int64_t gold)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->gold = gold;
}

void LoopbackGameServer::SetPlayerFriendPoints(int64_t total, int32_t joinPoints, int32_t joinCount)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->friendPoints = total;
    m_Impl->joinFriendPoints = joinPoints;
    m_Impl->joinCount = joinCount;
}

void LoopbackGameServer::SetLoginExtras(std::vector<FrameBytes> frames)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->loginExtras = std::move(frames);
}

void LoopbackGameServer::SetNormalMatches(const std::vector<game::BasicMatch>& matches)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->normalMatches = matches;
}

void LoopbackGameServer::SetCollections(const std::vector<game::BasicCollection>& collections)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->collections = collections;
}

void LoopbackGameServer::SetNickNameResult(int32_t result)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->nickNameResult = result;
}

namespace
{
// The one player's account, row 1, made in a world that has none.
void EnsurePlayerAccount(WorldDatabase& world)
{
    world.Transact([&] { world.Exec("INSERT OR IGNORE INTO accounts (id) VALUES (1)"); });
}
} // namespace

WorldDatabase& LoopbackGameServer::World()
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    if (!m_Impl->world)
    {
        std::string note;
        m_Impl->world = WorldDatabase::Open(WorldDatabase::kInMemory, note);
        EnsurePlayerAccount(*m_Impl->world);
    }
    return *m_Impl->world;
}

void LoopbackGameServer::SetWorld(std::shared_ptr<WorldDatabase> world)
{
    EnsurePlayerAccount(*world);
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->world = std::move(world);
}

int64_t LoopbackGameServer::AccountOf(int connection) const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    auto it = m_Impl->accountOf.find(connection);
    return it != m_Impl->accountOf.end() ? it->second : 1;
}

void LoopbackGameServer::SetAccountOf(int connection, int64_t account)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->accountOf[connection] = account;
}

void LoopbackGameServer::Respond(uint16_t requestId, Responder responder)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->responders[requestId] = std::move(responder);
}

void LoopbackGameServer::Respond(uint16_t requestId, std::vector<FrameBytes> frames)
{
    Respond(requestId, [frames](const GameFrame&) { return frames; });
}

void LoopbackGameServer::Drop(uint16_t requestId)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->dropped.insert(requestId);
}

void LoopbackGameServer::CloseOn(uint16_t requestId)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->closeOn.insert(requestId);
}

void LoopbackGameServer::Hold(uint16_t replyId)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->holding.insert(replyId);
}

void LoopbackGameServer::Release(uint16_t replyId)
{
    Impl& impl = *m_Impl;
    impl.Post([&impl, replyId] {
        std::deque<Impl::Held> frames;
        {
            std::lock_guard<std::mutex> lock(impl.mutex);
            impl.holding.erase(replyId);
            frames.swap(impl.held[replyId]);
        }
        for (Impl::Held& h : frames)
            if (Impl::Connection* c = impl.Find(h.connection))
                impl.Write(*c, std::move(h.frame));
    });
}

void LoopbackGameServer::SetWriteMode(WriteMode mode, size_t chunk)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->mode = mode;
    m_Impl->chunk = chunk;
}

void LoopbackGameServer::Push(std::vector<FrameBytes> frames)
{
    Impl& impl = *m_Impl;
    impl.Post([&impl, frames = std::move(frames)] {
        for (auto& c : impl.connections)
            if (!c->closing)
                impl.Send(*c, frames);
    });
}

void LoopbackGameServer::CloseConnections()
{
    Impl& impl = *m_Impl;
    impl.Post([&impl] {
        for (auto& c : impl.connections)
            c->closing = true;
    });
}

std::vector<GameFrame> LoopbackGameServer::Received() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->received;
}

bool LoopbackGameServer::WaitForReceived(size_t count, double seconds) const
{
    std::unique_lock<std::mutex> lock(m_Impl->mutex);
    return m_Impl->changed.wait_for(lock, std::chrono::duration<double>(seconds),
                                    [&] { return m_Impl->received.size() >= count; });
}

int LoopbackGameServer::Accepted() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->accepted;
}

FrameBytes LoopbackGameServer::Frame(const game::NetMessage* message)
{
    game::ByteArray* bytes = game::CNetConverter::ObjectToByteArray(message);
    return FrameBytes(bytes->Data(), bytes->Data() + bytes->Length());
}

FrameBytes LoopbackGameServer::ZeroFrame(uint16_t id)
{
    const game::MessageType* type = game::FindReceiveType(id);
    if (type == nullptr)
        return {};
    return Frame(type->newMessage());
}

FrameBytes LoopbackGameServer::EncryptionFrame(const std::string& keyText)
{
    game::SC_Encryption* message = game::SC_Encryption::New();
    message->key_length = static_cast<int32_t>(keyText.size());
    message->msgBase.size = game::SC_Encryption::kPackedSize + message->key_length;
    FrameBytes frame = Frame(message);
    // The codec writes the fixed part; the key text follows as the tail.
    game::ByteWriter patch(frame.data() + 2, 4);
    patch.Write<int32_t>(message->msgBase.size);
    frame.insert(frame.end(), keyText.begin(), keyText.end());
    return frame;
}
} // namespace servers
