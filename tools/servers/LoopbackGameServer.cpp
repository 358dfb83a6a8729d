#include "tools/servers/LoopbackGameServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h> // TCP_NODELAY
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <cstdio>
#include <exception>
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
#include "game/messages/StonesMessages.gen.h" // SC_Item_List
#include "game/messages/MessageRegistry.h"
#include "game/core/Cipher.h"
#include "tools/content/MatchRewardRows.h" // the one-year package's card box
#include "game/network/FrameSplitter.h"
#include "game/network/ResponseMsgInfo.h"
#include "stand-ins/brask/BraskApi.h"
#include "game/messages/MsgCommand.gen.h" // MsgCommandName
#include "tools/servers/AccountGoods.h"
#include "tools/servers/AccountGrowth.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/BuffWorld.h"
#include "tools/servers/CardGrowthAnswers.h"
#include "tools/servers/CardWorld.h"      // the manager slots
#include "tools/servers/FriendWorld.h"    // the recommenders
#include "tools/servers/RecallWorld.h"    // the recall offer
#include "tools/servers/CharacterWorld.h" // the chains
#include "tools/servers/DailyAttendance.h"
#include "tools/servers/MissionWorld.h"
#include "tools/servers/ShopWorld.h"
#include "tools/servers/SkinWorld.h"
#include "tools/servers/StoneAnswers.h"
#include "tools/servers/ThirtyDaysPass.h"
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

// The 30-day pass's product: its price record's bonus is the crystals of each of its days.
constexpr uint16_t kThirtyDaysPassProduct = 12;
// The price records of the content's products that the login's cash list carries: the crystal
// pack 1, the one-year package's product 2, the event package's product 3, the beginner package's
// product 4, the monthly products 10 and 11, the 30-day pass's product 12 (crystals at once and each
// day), the daily products 13 (with a stone box) and 14 and the bonus package's products 15 (its first-purchase offer,
// with a card box more the first time) and 16. Between them they carry every kind of good a product
// pays (StoreWorld.h).
// The package slots of SC_CashList and SC_DefaultPackage from the account's offers: each in its
// slot with the seconds its offer still runs at `now` (server ms) and its purchases left; the 30-day
// pass's slot with the pass's own day and payment time.
template <class Msg>
void PutPackageOffers(Msg& message, const PackageOffers& packages, const PassSlot& pass, int64_t now)
{
    for (const PackageOffer& o : packages.offers)
    {
        if (o.slot < 0 || o.slot >= kPackageSlots)
            continue;
        const auto slot = static_cast<size_t>(o.slot);
        message.package[slot] = o.package;
        message.remain_time[slot] = static_cast<int32_t>(std::clamp<int64_t>((o.endsAt - now) / 1000, 0, INT32_MAX));
        message.package_remain_buy_cnt[slot] = o.buysLeft;
        if (o.package == kThirtyDaysPackage)
        {
            message.remain_time[slot] = pass.remainSeconds;
            message.package_remain_buy_cnt[slot] = pass.count;
        }
    }
    message.bonus_package_first_buy = packages.bonusFirstPurchase ? 1 : 0;
}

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
    oneYear.card_box[0] = static_cast<uint32_t>(content::matchrewards::kOneYearCardBox);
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
    daily.item_box[0] = 901; // the world's stone box (ItemBoxes.h)
    daily.item_box_count[0] = 1;
    game::BasicCash dailySecond = product(14, 1200, 120);
    dailySecond.ticket = 2;
    game::BasicCash beginner = product(4, 300, 30);
    beginner.gold = 30000;
    beginner.gp = 500;
    game::BasicCash bonusFirst = product(15, 1000, 100);
    bonusFirst.gold = 20000;
    bonusFirst.bp = 5;
    bonusFirst.bp_cnt = 2;
    bonusFirst.card_box[0] = 2;
    bonusFirst.card_box_count[0] = 1;
    bonusFirst.first_buy = 1;
    bonusFirst.first_buy_box_id = 1;
    bonusFirst.first_buy_box_count = 1;
    game::BasicCash bonusSecond = product(16, 2500, 250);
    bonusSecond.ticket = 3;
    bonusSecond.gp = 1000;
    bonusSecond.buff = 2;
    bonusSecond.buff_cnt = 1;
    bonusSecond.card_id[0] = 10201;
    bonusSecond.card_cnt[0] = 1;
    return {product(1, LoopbackGameServer::kCrystalPackCrystals, 0),
            product(3, 5000, 500),
            oneYear,
            superb,
            legend,
            product(12, 300, 100),
            daily,
            dailySecond,
            beginner,
            bonusFirst,
            bonusSecond};
}

// What an exception that ended an answer says.
std::string Why(std::exception_ptr failure)
{
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    catch (...)
    {
        return "an unknown failure";
    }
}

// The player's account, row 1, made (with its first stones) in a world that has none.
void EnsurePlayerAccount(WorldDatabase& world)
{
    world.Transact([&] {
        if (!ReadAccount(world, kPlayerAccount))
        {
            world.Prepare("INSERT INTO accounts (id) VALUES (?1)").Bind(1, kPlayerAccount).Run();
            SetStonesOf(world, kPlayerAccount, FirstStones());
        }
    });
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
    // The server these serve (its world, the account of a connection).
    LoopbackGameServer* self = nullptr;
    // The stone screens' requests on each account's stones (its re-grant offers waiting), under `mutex`.
    std::map<int64_t, StoneAnswers> stones;
    std::set<uint16_t> dropped;
    std::set<uint16_t> closeOn;
    std::set<uint16_t> holding;
    std::map<uint16_t, std::deque<Held>> held;
    WriteMode mode = WriteMode::Coalesced;
    size_t chunk = 10;
    std::vector<GameFrame> received;
    std::vector<GameAnswer> answers; // beside `received`, one for each
    int accepted = 0;
    // The result the default answer of CS_SET_NICKNAME carries (a test's switch, not the account's).
    int32_t nickNameResult = 0;
    // The account each connection's login signed in (the player's row 1 before any login).
    std::map<int, int64_t> signedIn;
    // What each open connection's login carried, for the services that act for a signed-in player.
    std::map<int, SignedInPlayer> logins;
    // The server's clock in milliseconds (stamina and globe refills): a fixed 0 unless SetClock gives one.
    std::function<int64_t()> clock;
    // Sent behind the login's companions.
    std::vector<FrameBytes> loginExtras;
    // The attendance calendar a login's new day is paid from.
    DailyRewards dailyRewards;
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

    // The world's database (one in memory until SetWorld gives another), its player account made.
    // The database's lock is always taken before `mutex`, never under it: the world is made outside.
    WorldDatabase& Db()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (world)
                return *world;
        }
        std::string note;
        std::shared_ptr<WorldDatabase> made = WorldDatabase::Open(WorldDatabase::kInMemory, note);
        EnsurePlayerAccount(*made);
        std::lock_guard<std::mutex> lock(mutex);
        if (!world)
            world = std::move(made);
        return *world;
    }

    int64_t Now()
    {
        std::function<int64_t()> read;
        {
            std::lock_guard<std::mutex> lock(mutex);
            read = clock;
        }
        return read ? read() : 0;
    }

    int64_t AccountOf(int connection)
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = signedIn.find(connection);
        return it != signedIn.end() ? it->second : kPlayerAccount;
    }

    // Changes the columns of an account in one transaction.
    template <class F> void Change(int64_t account, F&& change)
    {
        WorldDatabase& db = Db();
        db.Transact([&] {
            AccountBasics a = ReadAccount(db, account).value_or(AccountBasics{});
            change(a);
            WriteAccount(db, account, a);
        });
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
            const uint16_t id = FrameId(frame);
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
                const auto* login = game::CNetConverter::ByteArrayToObject<game::CS_Login>(raw, length, 0);
                game::SC_Login* reply = game::SC_Login::New();
                reply->szID = login->szID;
                reply->result = 1;
                std::vector<FrameBytes> frames{Frame(reply)};
                WorldDatabase& db = Db();
                const int64_t now = Now();
                // The account as it stands now, its stamina and globes brought up to the server's clock.
                AccountBasics a;
                std::vector<game::BasicCard> cards;
                std::vector<game::BasicMatch> matchRecords;
                LeagueStandings leagueResult;
                std::vector<game::Team> lineUpRecords;
                std::vector<ManagerSlot> managers;
                std::vector<game::BasicCompletedCharChain> chains;
                std::vector<game::BasicChainMission> achievements;
                std::optional<RunningChain> running;
                std::vector<game::BasicItem> heldStones;
                PackageOffers packages;
                PassSlot pass;
                std::vector<game::BasicBuff> buffs;
                std::optional<RecallOffer> recall;
                Attendance attendance;
                AccountGoods goods;
                int64_t accountId = 0;
                DailyRewards rewards;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    rewards = dailyRewards;
                }
                db.Transact([&] {
                    const int64_t account = SignIn(db, std::string(login->szID.View()));
                    accountId = account;
                    {
                        std::lock_guard<std::mutex> lock(mutex);
                        signedIn[request.connection] = account;
                        logins[request.connection] = {account, std::string(login->szID.View()),
                                                      std::string(login->szDID.View()),
                                                      std::string(login->szSessionKey.View())};
                    }
                    // The day's attendance first: its reward is part of what the login then reads.
                    attendance = AttendOnLogin(db, account, now, rewards);
                    a = ReadAccount(db, account).value_or(AccountBasics{});
                    if (Refill(a, now))
                        WriteAccount(db, account, a);
                    // The limits, Vorn, globes and GP as the shop, the market and the matches left them.
                    EnsureAccountGoods(db);
                    goods = ReadGoods(db, account);
                    cards = HeldCardsOf(db, account);
                    matchRecords = StoryMatchesOf(db, account);
                    leagueResult = LeagueResultOf(db, account);
                    lineUpRecords = TeamsOf(db, account);
                    managers = ManagerSlotsOf(db, account);
                    chains = CompletedChainsOf(db, account);
                    achievements = AchievementsOf(db, account);
                    running = RunningChainOf(db, account);
                    heldStones = StonesOf(db, account);
                    packages = PackageOffersOf(db, account);
                    pass = PassSlotOf(db, account, now);
                    buffs = RunningBuffs(db, account, now / 1000);
                    recall = RecallOfferOf(db, account);
                });
                // The account's stones come before its cards, so that each card finds the stones
                // its slots name; sent with the login, the list leaves the stone screens to ask for
                // it again (the inventory stays marked not loaded).
                {
                    game::SC_Item_List* list = game::SC_Item_List::New();
                    list->login_send = true;
                    list->count = static_cast<int32_t>(heldStones.size());
                    frames.push_back(LoopbackGameServer::FrameWithTail(Frame(list), heldStones));
                }
                // The buffs the account still has running, with the time each has left (an account
                // with none has nothing to replace: a client starts with no buffs).
                if (!buffs.empty())
                    frames.push_back(BuffListFrame(buffs));
                // The account's recall offer, with the server's date and time (none: the client keeps none).
                if (recall)
                    frames.push_back(RecallInfoFrame(recall, now / 1000));
                std::vector<FrameBytes> extras;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    extras = loginExtras;
                }
                const auto until = [now](int64_t at) {
                    return at == 0 ? 0 : static_cast<int32_t>(std::clamp<int64_t>(at - now, 0, INT32_MAX));
                };
                for (game::MSG_COMMAND companion : kLoginCompanions)
                {
                    if (companion == game::MSG_COMMAND::SC_ALL_BASIC_DATA)
                    {
                        game::SC_AllBasicData* account = game::SC_AllBasicData::New();
                        account->accountInfo = game::Account{};
                        account->accountInfo.strNickName.SetBytes(a.nickname);
                        // The handle stays 0: the per-user preferences are keyed by it, and a handle the
                        // device did not know before its login changes the login screen's flow.
                        account->accountInfo.iUserHandle = 0;
                        if (running)
                        {
                            account->accountInfo.iCharChainBaseID = running->character;
                            account->accountInfo.iCharChainValue = running->value;
                            account->accountInfo.iCharChainPosition = running->position;
                        }
                        account->accountInfo.iHomeLv = a.homeLevel;
                        account->accountInfo.iHomeExp = static_cast<uint32_t>(TotalExp(a));
                        account->accountInfo.iHomeMaxExp = static_cast<uint32_t>(TotalExpOfNextLevel(a.homeLevel));
                        account->accountInfo.iStone = a.crystals;
                        account->accountInfo.iTutorial = a.tutorial;
                        account->accountInfo.iTrigger = a.triggerTutorials;
                        account->accountInfo.iDefaultCard = a.defaultCard;
                        account->accountInfo.iStamina = a.stamina;
                        account->accountInfo.iGold = a.gold;
                        account->accountInfo.iGachaSavedPoint = a.dimensionStones;
                        account->accountInfo.iCost = a.cost;
                        const auto narrow = [](int64_t value, int64_t most) {
                            return std::clamp<int64_t>(value, 0, most);
                        };
                        account->accountInfo.iMaxInven = static_cast<uint16_t>(narrow(goods.cardCapacity, UINT16_MAX));
                        account->accountInfo.iMaxFriend = static_cast<uint16_t>(narrow(goods.friendLimit, UINT16_MAX));
                        account->accountInfo.iVorn = static_cast<int32_t>(narrow(goods.vorn, INT32_MAX));
                        account->accountInfo.iMaxVorn = static_cast<int32_t>(narrow(goods.maxVorn, INT32_MAX));
                        account->accountInfo.iMaxStamina = a.maxStamina;
                        account->accountInfo.stamimna_remain_next_refill_time = until(a.staminaNextAt);
                        account->accountInfo.iGlobe = static_cast<int32_t>(narrow(goods.globes, INT32_MAX));
                        account->accountInfo.iGP = goods.gp;
                        account->accountInfo.globe_remain_next_refill_time = until(a.globeNextAt);
                        account->accountInfo.iBuddyPoint = a.friendPoints;
                        account->accountInfo.iJoinBuddyPoint = a.joinFriendPoints;
                        account->accountInfo.iJoinCount = a.joinCount;
                        account->accountInfo.iLeague_Result_My = leagueResult.mine;
                        account->accountInfo.iLeague_Result_T1 = leagueResult.rivals[0];
                        account->accountInfo.iLeague_Result_T2 = leagueResult.rivals[1];
                        account->accountInfo.iLeague_Result_T3 = leagueResult.rivals[2];
                        account->card_count = static_cast<int32_t>(cards.size());
                        frames.push_back(LoopbackGameServer::FrameWithTail(Frame(account), cards));
                        // The count the client's limit checks use until a screen loads the whole
                        // card list (the login's cards leave the list marked not loaded).
                        game::SC_Card_Count* count = game::SC_Card_Count::New();
                        count->count = static_cast<int32_t>(cards.size());
                        frames.push_back(Frame(count));
                    }
                    else if (companion == game::MSG_COMMAND::SC_ALL_TEAM_DATA)
                    {
                        game::SC_AllTeamData* lineUps = game::SC_AllTeamData::New();
                        lineUps->main_team_index = a.mainTeamIndex;
                        lineUps->support_card_sid = a.pvpSupportCard;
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
                        // The packages the account is offered; the products' prices for the package
                        // boxes' cards.
                        const std::vector<game::BasicCash> prices = ProductPrices();
                        game::SC_CashList* cash = game::SC_CashList::New();
                        PutPackageOffers(*cash, packages, pass, now);
                        cash->count = static_cast<int32_t>(prices.size());
                        frames.push_back(LoopbackGameServer::FrameWithTail(Frame(cash), prices));
                    }
                    else if (companion == game::MSG_COMMAND::SC_UPDATE_MANAGER)
                        frames.push_back(ManagersFrame(managers, now));
                    else if (companion == game::MSG_COMMAND::SC_CHARACTER_CHAIN_LIST)
                    {
                        game::SC_CharacterChainList* list = game::SC_CharacterChainList::New();
                        list->complete_mission_cnt = static_cast<int32_t>(chains.size());
                        frames.push_back(LoopbackGameServer::FrameWithTail(Frame(list), chains));
                    }
                    else if (companion == game::MSG_COMMAND::SC_CHAIN_MISSION_LIST)
                    {
                        // The account's achievements, so that their later updates find them.
                        game::SC_ChainMissionList* list = game::SC_ChainMissionList::New();
                        list->chain_mission_count = static_cast<int32_t>(achievements.size());
                        frames.push_back(LoopbackGameServer::FrameWithTail(Frame(list), achievements));
                    }
                    else
                        frames.push_back(ZeroFrame(Id(companion)));
                }
                // The attendance day this login reached, which the daily rewards' popup shows.
                frames.push_back(AttendanceFrame(attendance));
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
            // A recall is taken: the card handed in is named back, with no change of its values.
            case game::MSG_COMMAND::CS_RECALL_UPDATE:
            {
                game::SC_RecallUpdate* reply = game::SC_RecallUpdate::New();
                reply->recalled_card_sid =
                    game::CNetConverter::ByteArrayToObject<game::CS_RecallUpdate>(raw, length, 0)->card_sid;
                return {Frame(reply)};
            }
            // The collection book's state: the account's records in the world.
            case game::MSG_COMMAND::CS_COLLECTION_LIST:
            {
                game::SC_CollectionList* reply = game::SC_CollectionList::New();
                const std::vector<game::BasicCollection> records = CollectionsOf(Db(), AccountOf(request.connection));
                reply->count = static_cast<int32_t>(records.size());
                return {LoopbackGameServer::FrameWithTail(Frame(reply), records)};
            }
            // The login's chain-mission list asks for the sponsor missions at once: none here.
            case game::MSG_COMMAND::CS_SPONSOR_LIST: return {ZeroFrame(Id(game::MSG_COMMAND::SC_SPONSOR_LIST))};
            // The lobby's main page asks for its notices, its default package and the boss points,
            // and waits for them: empty answers.
            case game::MSG_COMMAND::CS_DISPLAY: return {ZeroFrame(Id(game::MSG_COMMAND::SC_DISPLAY))};
            // The friend screen's invitation tab asks how many players this one brought in: those that
            // named it their recommender.
            case game::MSG_COMMAND::CS_RECOMMEND_COUNT:
            {
                game::SC_RecommendCount* reply = game::SC_RecommendCount::New();
                reply->count = static_cast<int32_t>(
                    std::min<int64_t>(RecommendedCountOf(Db(), AccountOf(request.connection)), INT32_MAX));
                return {Frame(reply)};
            }
            // The main page's package list: the packages the account is offered.
            case game::MSG_COMMAND::CS_DEFAULT_PACKAGE:
            {
                const int64_t account = AccountOf(request.connection);
                const int64_t now = Now();
                game::SC_DefaultPackage* reply = game::SC_DefaultPackage::New();
                // The offers and the pass's slot read together: one transaction, as every answer.
                Db().Transact([&] {
                    PutPackageOffers(*reply, PackageOffersOf(Db(), account), PassSlotOf(Db(), account, now), now);
                });
                return {Frame(reply)};
            }
            // The offer after a match: none (package 0) but where the store's daily packages are served
            // (StoreWorld.h's ServeTheDailyPackages).
            case game::MSG_COMMAND::CS_MATCH_PACKAGE: return {ZeroFrame(Id(game::MSG_COMMAND::SC_MATCH_PACKAGE))};
            // The 30-day pass's payment of the day, and the crystals it brought to the top bar.
            case game::MSG_COMMAND::CS_WALL_JUNG_EK:
            {
                const int64_t account = AccountOf(request.connection);
                int64_t daily = 0;
                for (const game::BasicCash& cash : ProductPrices())
                    if (cash.id == kThirtyDaysPassProduct)
                        daily = cash.bonus;
                WorldDatabase& db = Db();
                std::vector<FrameBytes> frames;
                game::SC_WallJungEk* reply = game::SC_WallJungEk::New();
                db.Transact([&] {
                    const PassClaim claim = ClaimPassDay(db, account, Now(), daily);
                    reply->error_code = claim.error;
                    reply->remain_time = claim.remainSeconds;
                    reply->buy_cnt = claim.buyCount;
                    if (claim.error == kPassPaid || claim.error == kPassRunOut)
                        frames = MoneyLeft(db, account);
                });
                frames.push_back(Frame(reply));
                return frames;
            }
            case game::MSG_COMMAND::CS_REQUEST_BOSSMILEAGE:
                return {ZeroFrame(Id(game::MSG_COMMAND::SC_UPDATE_BOSSMILEAGE))};
            case game::MSG_COMMAND::CS_SET_NICKNAME:
            {
                const auto* asked = game::CNetConverter::ByteArrayToObject<game::CS_SetNickName>(raw, length, 0);
                game::SC_SetNickName* reply = game::SC_SetNickName::New();
                reply->nickname = asked->nickname;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    reply->result = nickNameResult;
                }
                // The nickname and the recommender it names (none, or a player of the world other than
                // itself) are taken together, or neither.
                if (reply->result == 0)
                    Db().Transact([&] {
                        const int64_t account = AccountOf(request.connection);
                        reply->result =
                            TakeRecommender(Db(), account, std::string(asked->recommend.View()), Now() / 1000);
                        if (reply->result == 0)
                            Change(account,
                                   [&](AccountBasics& a) { a.nickname = std::string(asked->nickname.View()); });
                    });
                return {Frame(reply)};
            }
            // The starting card the tutorial's choice asks for: accepted (result 0), the account
            // keeps it.
            case game::MSG_COMMAND::CS_DEFAULT_CARD:
            {
                game::SC_DefaultCard* reply = game::SC_DefaultCard::New();
                reply->result = 0;
                reply->index = game::CNetConverter::ByteArrayToObject<game::CS_DefaultCard>(raw, length, 0)->index;
                Change(AccountOf(request.connection),
                       [&](AccountBasics& a) { a.defaultCard = static_cast<uint8_t>(reply->index); });
                return {Frame(reply)};
            }
            // A tutorial step saved: the account's step from now on (later logins carry it). A
            // feature tutorial the account had not finished yet earns its reward, paid at once:
            // the money the account then holds, before the answer that shows the reward box.
            case game::MSG_COMMAND::CS_TUTORIAL:
            {
                const auto* asked = game::CNetConverter::ByteArrayToObject<game::CS_Tutorial>(raw, length, 0);
                game::SC_Tutorial* reply = game::SC_Tutorial::New();
                reply->value = asked->value;
                std::vector<FrameBytes> frames;
                Change(AccountOf(request.connection), [&](AccountBasics& a) {
                    if (asked->value >= 0 && asked->value <= UINT16_MAX)
                        a.tutorial = static_cast<uint16_t>(asked->value);
                    // Only the four feature tutorials (stones, managers, chains, scouting) earn it.
                    constexpr int32_t kFeatureTutorials = 0xF;
                    const bool firstTime = (asked->trigger & kFeatureTutorials & ~a.triggerTutorials) != 0;
                    a.triggerTutorials |= asked->trigger;
                    reply->trigger = a.triggerTutorials;
                    if (firstTime)
                    {
                        a.gold += kTriggerTutorialGold;
                        reply->trigger_reward_type = kTriggerRewardGold;
                        reply->trigger_reward_value = static_cast<int32_t>(kTriggerTutorialGold);
                        frames.push_back(MoneyAnswer(a.gold, a.crystals));
                    }
                });
                frames.push_back(Frame(reply));
                return frames;
            }
            // A profile asked for is the account's own: its name, level and greeting; nothing of a
            // club, a history or play statistics.
            case game::MSG_COMMAND::CS_PROFILE:
            {
                const auto* asked = game::CNetConverter::ByteArrayToObject<game::CS_Profile>(raw, length, 0);
                game::SC_Profile* reply = game::SC_Profile::New();
                reply->order_sid = asked->order_sid;
                reply->info.accountinfo.sid = asked->target_sid;
                const AccountBasics a = ReadAccount(Db(), AccountOf(request.connection)).value_or(AccountBasics{});
                reply->info.accountinfo.nickname.SetBytes(a.nickname);
                reply->info.accountinfo.rank = a.homeLevel;
                reply->info.memo.SetBytes(a.memo);
                return {Frame(reply)};
            }
            // A new greeting is kept (result 0).
            case game::MSG_COMMAND::CS_MEMO_UPDATE:
            {
                const auto* asked = game::CNetConverter::ByteArrayToObject<game::CS_MemoUpdate>(raw, length, 0);
                game::SC_MemoUpdate* reply = game::SC_MemoUpdate::New();
                reply->order_sid = asked->order_sid;
                reply->result = 0;
                Change(AccountOf(request.connection),
                       [&](AccountBasics& a) { a.memo = std::string(asked->memo.View()); });
                return {Frame(reply)};
            }
            default:
            {
                std::vector<FrameBytes> frames;
                WorldDatabase& db = Db();
                const int64_t account = AccountOf(request.connection);
                if (!StoneAnswers::Handles(request.id))
                    return frames;
                // A stone request: the account's gold, dimension stones, cards and stones as its rows
                // hold them, changed in one transaction.
                db.Transact([&] {
                    const AccountBasics start = ReadAccount(db, account).value_or(AccountBasics{});
                    AccountBasics a = start;
                    const std::vector<game::BasicCard> heldBefore = HeldCardsOf(db, account);
                    std::vector<game::BasicCard> cards = heldBefore;
                    const std::vector<game::BasicItem> before = StonesOf(db, account);
                    std::vector<game::BasicItem> after;
                    {
                        std::lock_guard<std::mutex> lock(mutex);
                        StoneAnswers& answers = stones[account];
                        answers.LoadStones(before);
                        answers.Answer(request, {a.gold, a.dimensionStones, cards, a.crystals}, frames);
                        for (const auto& [handle, stone] : answers.Stones())
                            after.push_back(stone);
                    }
                    if (!(a == start))
                        WriteAccount(db, account, a);
                    if (cards != heldBefore)
                        SetHeldCardsOf(db, account, cards);
                    if (after != before)
                        SetStonesOf(db, account, after);
                });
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
        size_t index;
        {
            std::lock_guard<std::mutex> lock(mutex);
            index = received.size();
            received.push_back(request);
            close = closeOn.count(request.id) != 0;
            GameAnswer answer;
            answer.receivedAt =
                std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
            answer.done = close;
            answer.failed = close;
            answers.push_back(std::move(answer));
        }
        changed.notify_all();
        if (close)
        {
            c.closing = true;
            return;
        }
        std::vector<FrameBytes> reply;
        // The request's end in its answer record, however this frame ends.
        auto done = [&](bool failed) {
            std::lock_guard<std::mutex> lock(mutex);
            GameAnswer& answer = answers[index];
            answer.done = true;
            answer.failed = failed;
            for (const FrameBytes& frame : reply)
                if (frame.size() >= 2)
                    answer.replies.push_back(FrameId(frame));
        };
        try
        {
            reply = Answer(request);
        }
        catch (...)
        {
            done(true);
            // A body that cannot be read, or the database failing: the change is rolled back and the
            // connection closed, which the client meets as a dropped connection (it sends again).
            const char* name = game::MsgCommandName(request.id);
            std::fprintf(stderr, "game server: request %s on connection %d not answered: %s\n",
                         name != nullptr ? name : "?", c.id, Why(std::current_exception()).c_str());
            c.closing = true;
            return;
        }
        const bool awaited = game::ResponseMsgInfo::Create(static_cast<game::MSG_COMMAND>(request.id)).has_value();
        if (reply.empty() && !Dropped(request.id) && awaited)
        {
            // No answer to a request whose sender awaits one: the client's watchdog will end the
            // connection. Said in the log, so a run can tell a request the world does not know from
            // one it answered (a request that awaits nothing, such as a match's loading, is left out).
            const char* name = game::MsgCommandName(request.id);
            std::fprintf(stderr,
                         "game server: request %s on connection %d not answered: the world has no answer to it\n",
                         name != nullptr ? name : "?", c.id);
        }
        done(reply.empty() && awaited);
        Send(c, reply);
    }

    bool Dropped(uint16_t id)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return dropped.count(id) != 0;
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
                    {
                        std::lock_guard<std::mutex> lock(mutex);
                        logins.erase((*it)->id);
                    }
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
    impl.self = this;
    // The character skins and the VIP store every server answers from its world.
    ServeTheSkins(*this);
    ServeTheVipStore(*this);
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
    m_Impl->Change(kPlayerAccount, [&](AccountBasics& a) { a.nickname = nickname.substr(0, kNickNameBytes); });
}

void LoopbackGameServer::SetPlayerHomeLevel(uint16_t level)
{
    WorldDatabase& db = m_Impl->Db();
    db.Transact([&] {
        m_Impl->Change(kPlayerAccount, [&](AccountBasics& a) {
            ChangeGoods(db, kPlayerAccount, [&](AccountGoods& goods) { TakeLevelRow(a, goods, level); });
        });
    });
}

void LoopbackGameServer::SetPlayerExp(int64_t exp)
{
    m_Impl->Change(kPlayerAccount, [&](AccountBasics& a) { a.exp = exp; });
}

void LoopbackGameServer::SetPlayerDefaultCard(uint8_t card)
{
    m_Impl->Change(kPlayerAccount, [&](AccountBasics& a) { a.defaultCard = card; });
}

namespace
{
AccountBasics Player(WorldDatabase& db)
{
    return ReadAccount(db, kPlayerAccount).value_or(AccountBasics{});
}
} // namespace

uint8_t LoopbackGameServer::PlayerDefaultCard() const
{
    return Player(m_Impl->Db()).defaultCard;
}

void LoopbackGameServer::SetPlayerTutorial(uint16_t step)
{
    m_Impl->Change(kPlayerAccount, [&](AccountBasics& a) { a.tutorial = step; });
}

uint16_t LoopbackGameServer::PlayerTutorial() const
{
    return Player(m_Impl->Db()).tutorial;
}

void LoopbackGameServer::SetPlayerTriggerTutorials(int32_t completed)
{
    m_Impl->Change(kPlayerAccount, [&](AccountBasics& a) { a.triggerTutorials = completed; });
}

int32_t LoopbackGameServer::PlayerTriggerTutorials() const
{
    return Player(m_Impl->Db()).triggerTutorials;
}

std::string LoopbackGameServer::PlayerNickName() const
{
    return Player(m_Impl->Db()).nickname;
}

void LoopbackGameServer::SetHeldCards(const std::vector<game::BasicCard>& cards, const std::vector<game::Team>& teams,
                                      int32_t mainTeamIndex)
{
    WorldDatabase& db = m_Impl->Db();
    db.Transact([&] {
        SetHeldCardsOf(db, kPlayerAccount, cards);
        SetTeamsOf(db, kPlayerAccount, teams);
        m_Impl->Change(kPlayerAccount, [&](AccountBasics& a) { a.mainTeamIndex = mainTeamIndex; });
    });
}

void LoopbackGameServer::ReplaceHeldCards(const std::vector<game::BasicCard>& cards)
{
    SetHeldCardsOf(m_Impl->Db(), kPlayerAccount, cards);
}

std::vector<game::BasicCard> LoopbackGameServer::HeldCards() const
{
    return HeldCardsOf(m_Impl->Db(), kPlayerAccount);
}

void LoopbackGameServer::SetPvpSupportCard(int64_t handle)
{
    m_Impl->Change(kPlayerAccount, [&](AccountBasics& a) { a.pvpSupportCard = handle; });
}

void LoopbackGameServer::SetPlayerStamina(int32_t stamina, int32_t maxStamina, int32_t nextRefillMs)
{
    const int64_t now = m_Impl->Now();
    m_Impl->Change(kPlayerAccount, [&](AccountBasics& a) {
        a.stamina = stamina;
        a.maxStamina = maxStamina;
        a.staminaNextAt = nextRefillMs > 0 ? now + nextRefillMs : 0;
    });
}

void LoopbackGameServer::SetPlayerGlobes(int32_t globes, int32_t nextRefillMs)
{
    const int64_t now = m_Impl->Now();
    m_Impl->Change(kPlayerAccount,
                   [&](AccountBasics& a) { a.globeNextAt = nextRefillMs > 0 ? now + nextRefillMs : 0; });
    WorldDatabase& db = m_Impl->Db();
    db.Transact([&] {
        ChangeGoods(db, kPlayerAccount, [&](AccountGoods& goods) {
            goods.globes = globes;
            goods.maxGlobes = std::max<int64_t>(goods.maxGlobes, globes);
        });
    });
}

void LoopbackGameServer::SetPlayerCost(uint16_t cost)
{
    m_Impl->Change(kPlayerAccount, [&](AccountBasics& a) { a.cost = cost; });
}

void LoopbackGameServer::SetPlayerCardCapacity(uint16_t capacity)
{
    WorldDatabase& db = m_Impl->Db();
    db.Transact([&] { ChangeGoods(db, kPlayerAccount, [&](AccountGoods& goods) { goods.cardCapacity = capacity; }); });
}

void LoopbackGameServer::SetPlayerVorn(int32_t vorn, int32_t maxVorn)
{
    WorldDatabase& db = m_Impl->Db();
    db.Transact([&] {
        ChangeGoods(db, kPlayerAccount, [&](AccountGoods& goods) {
            goods.vorn = vorn;
            goods.maxVorn = maxVorn;
        });
    });
}

void LoopbackGameServer::SetPlayerStones(const std::vector<game::BasicItem>& stones)
{
    SetStonesOf(m_Impl->Db(), kPlayerAccount, stones);
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->stones[kPlayerAccount].SetStones(stones);
}

std::vector<game::BasicItem> LoopbackGameServer::PlayerStones() const
{
    return StonesOf(m_Impl->Db(), kPlayerAccount);
}

int64_t LoopbackGameServer::PlayerGold() const
{
    return Player(m_Impl->Db()).gold;
}

void LoopbackGameServer::SetPlayerDimensionStones(int32_t stones)
{
    m_Impl->Change(kPlayerAccount, [&](AccountBasics& a) { a.dimensionStones = stones; });
}

void LoopbackGameServer::SetPlayerGold(int64_t gold)
{
    m_Impl->Change(kPlayerAccount, [&](AccountBasics& a) { a.gold = gold; });
}

void LoopbackGameServer::SetPlayerFriendPoints(int64_t total, int32_t joinPoints, int32_t joinCount)
{
    m_Impl->Change(kPlayerAccount, [&](AccountBasics& a) {
        a.friendPoints = total;
        a.joinFriendPoints = joinPoints;
        a.joinCount = joinCount;
    });
}

void LoopbackGameServer::SetLoginExtras(std::vector<FrameBytes> frames)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->loginExtras = std::move(frames);
}

void LoopbackGameServer::SetDailyRewards(std::vector<DailyReward> rewards)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->dailyRewards = std::move(rewards);
}

void LoopbackGameServer::SetNormalMatches(const std::vector<game::BasicMatch>& matches)
{
    SetStoryMatchesOf(m_Impl->Db(), kPlayerAccount, matches);
}

std::vector<game::BasicMatch> LoopbackGameServer::NormalMatches() const
{
    return StoryMatchesOf(m_Impl->Db(), kPlayerAccount);
}

void LoopbackGameServer::SetCollections(const std::vector<game::BasicCollection>& collections)
{
    SetCollectionsOf(m_Impl->Db(), kPlayerAccount, collections);
}

void LoopbackGameServer::SetNickNameResult(int32_t result)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->nickNameResult = result;
}

void LoopbackGameServer::SetClock(std::function<int64_t()> clock)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->clock = std::move(clock);
}

int64_t LoopbackGameServer::Now() const
{
    return m_Impl->Now();
}

WorldDatabase& LoopbackGameServer::World()
{
    return m_Impl->Db();
}

void LoopbackGameServer::SetWorld(std::shared_ptr<WorldDatabase> world)
{
    EnsurePlayerAccount(*world);
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->world = std::move(world);
    m_Impl->stones.clear();
}

int64_t LoopbackGameServer::AccountOf(int connection) const
{
    return m_Impl->AccountOf(connection);
}

void LoopbackGameServer::Respond(uint16_t requestId, Responder responder)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->responders[requestId] = std::move(responder);
}

std::vector<FrameBytes> LoopbackGameServer::Answer(const GameFrame& request)
{
    return m_Impl->Answer(request);
}

void LoopbackGameServer::Respond(uint16_t requestId, std::vector<FrameBytes> frames)
{
    Respond(requestId, [frames](const GameFrame&) { return frames; });
}

LoopbackGameServer::Responder LoopbackGameServer::Answering(uint16_t requestId) const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    const auto it = m_Impl->responders.find(requestId);
    return it != m_Impl->responders.end() ? it->second : Responder{};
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

void LoopbackGameServer::PushTo(int64_t account, std::vector<FrameBytes> frames)
{
    Impl& impl = *m_Impl;
    impl.Post([&impl, account, frames = std::move(frames)] {
        for (auto& c : impl.connections)
            if (!c->closing && impl.AccountOf(c->id) == account)
                impl.Send(*c, frames);
    });
}

std::optional<LoopbackGameServer::SignedInPlayer> LoopbackGameServer::SignedIn(const std::string& user,
                                                                               const std::string& device) const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    for (const auto& [connection, player] : m_Impl->logins)
        if (player.user == user && player.device == device)
            return player;
    return std::nullopt;
}

std::vector<game::BasicCash> LoopbackGameServer::CashProducts()
{
    return ProductPrices();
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

std::vector<GameAnswer> LoopbackGameServer::Answers() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->answers;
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
