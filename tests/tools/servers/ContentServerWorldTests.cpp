// The content server program's world on its database (--account-db), as scripts/play runs it:
//   - killed with SIGKILL right after the replies of a purchase, it starts again on the same
//     database with the purchase held once and its gold spent once;
//   - two devices against one world are two accounts: each new device's guest gets a uid no account
//     of the world holds, also in a later run on the same database;
//   - its clock set (--clock, or the device's clock setting), the dates and times it answers go by
//     the moment given;
//   - every request kind the client sends gets an answer from the world the program installs (a
//     zero-filled request of each kind, then a ping: something must come before the ping's answer),
//     but for the kinds listed below, which are not answered yet; a listed kind that is answered
//     fails too, so that the list only shrinks.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/messages/AccountMessages.gen.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/LoginMessages.gen.h"
#include "game/messages/MailMessages.gen.h"
#include "game/messages/MissionsMessages.gen.h"
#include "game/messages/MessageRegistry.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/messages/StonesMessages.gen.h"
#include "game/messages/CardCollectionMessages.gen.h" // the skins' messages
#include "game/messages/ChatMessages.gen.h"
#include "tests/Support/WorldAddress.h"
#include "tests/Support/ContentServerProcess.h"
#include "tests/Support/TestFolders.h"
#include "game/player/TailRecords.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/tools/servers/RawGameClient.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/MailWorld.h"    // kRewardDimensionStones, kWelcomeDimensionStones
#include "tools/servers/MissionWorld.h" // kSponsorSeasonSeconds
#include "tools/servers/SkinWorld.h"    // kSpecialSkinDimensionStones
#include "tools/servers/SocialPlayers.h"
#include "tools/servers/StoneAnswers.h" // kFirstStoneHandle
#include "tools/servers/WorldDatabase.h"

namespace
{
namespace fs = std::filesystem;
using game::MSG_COMMAND;
using rawgame::Frame;
using rawgame::RawClient;
using servers::LoopbackGameServer;

// The game server's port, the one the player's server entries name.
constexpr int kGamePort = 16230;

uint16_t Id(MSG_COMMAND command)
{
    return static_cast<uint16_t>(command);
}

template <class T> const T* Read(const Frame& f)
{
    return game::CNetConverter::ByteArrayToObject<T>(f.bytes.data(), f.bytes.size(), 0);
}

// One run of the program on the world database `path`, its game server listening and its start
// lines in the log whole (the social hosts' port comes last; the platform's port before it).
class WorldRun
{
public:
    WorldRun(const std::string& path, const std::string& log, const std::vector<std::string>& more = {})
        : m_Process(KESTO_CONTENT_SERVER, log, Options(path, more))
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(100);
        while (!Started() && m_Process.Running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    bool Running() { return m_Process.Running(); }
    std::string Log() const { return m_Process.Log(); }
    void Kill() { m_Process.Kill(); }

private:
    bool Started() const
    {
        for (const std::string& line : ContentServerProcess::WholeLines(m_Process.Log()))
            if (line.rfind("social port: ", 0) == 0)
                return true;
        return false;
    }
    static std::vector<std::string> Options(const std::string& path, const std::vector<std::string>& more)
    {
        std::vector<std::string> options = {"--account-db", path};
        options.insert(options.end(), more.begin(), more.end());
        return options;
    }

    ContentServerProcess m_Process;
};

// A signed-in client of the run's game server.
class Player
{
public:
    explicit Player(const std::string& uid = "5000") : m_Client(kGamePort, testworld::Address())
    {
        Frame f;
        EXPECT_TRUE(m_Client.Next(f) && f.id == rawgame::kScEncryption);
        game::CS_Login* login = game::CS_Login::New();
        login->szID.SetBytes(uid);
        Send(login);
        if (Until(Id(MSG_COMMAND::SC_ALL_BASIC_DATA), f))
            account = Read<game::SC_AllBasicData>(f)->accountInfo;
        loggedIn = Until(Id(MSG_COMMAND::SC_CHARACTER_CHAIN_LIST), f);
    }
    bool Connected() const { return m_Client.Connected(); }
    void Send(const game::NetMessage* message) { m_Client.Send(LoopbackGameServer::Frame(message)); }
    void SendBytes(servers::FrameBytes bytes) { m_Client.Send(std::move(bytes)); }
    bool Next(Frame& f) { return m_Client.Next(f); }
    bool Until(uint16_t id, Frame& f)
    {
        while (m_Client.Next(f))
            if (f.id == id)
                return true;
        return false;
    }

    game::Account account{};
    bool loggedIn = false;

private:
    RawClient m_Client;
};

class ContentServerWorld : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
};

TEST_F(ContentServerWorld, KilledAfterAPurchaseItStartsAgainWithItHeldOnceAndItsGoldSpentOnce)
{
    const std::string folder = testfolders::NewFolder("world-kill");
    constexpr int64_t kStartingGold = 7000;
    const std::string path = folder + "/account.db";
    int64_t goldBefore = 0;
    int64_t goldAfter = 0;
    {
        WorldRun run(path, folder + "/first.log", {"--gold", std::to_string(kStartingGold)});
        ASSERT_TRUE(run.Running()) << run.Log();
        Player player;
        ASSERT_TRUE(player.loggedIn) << run.Log();
        goldBefore = player.account.iGold;
        // A stone enchanted for gold, and a skin bought.
        game::CS_Item_Enchant* enchant = game::CS_Item_Enchant::New();
        enchant->item_sid = servers::kFirstStoneHandle;
        player.Send(enchant);
        Frame f;
        ASSERT_TRUE(player.Until(Id(MSG_COMMAND::SC_UPDATE_MONEY), f));
        goldAfter = Read<game::SC_UpdateMoney>(f)->gold;
        ASSERT_TRUE(player.Until(Id(MSG_COMMAND::SC_ITEM_ENCHANT), f));
        ASSERT_EQ(Read<game::SC_Item_Enchant>(f)->result, 0);
        // The skin's dimension stones, from the mail of them that waits in a new account's box.
        player.Send(game::CS_MailLoad::New());
        ASSERT_TRUE(player.Until(Id(MSG_COMMAND::SC_MAIL_LOAD), f));
        const auto* box = Read<game::SC_MailLoad>(f);
        int64_t stonesMail = 0;
        game::ForEachTailRecord<game::BasicMailListNode>(*box, f.bytes.data(), f.bytes.size(), box->count,
                                                         [&](const game::BasicMailListNode& mail) {
                                                             if (mail.type == servers::kRewardDimensionStones)
                                                                 stonesMail = mail.handle;
                                                         });
        ASSERT_NE(stonesMail, 0) << "no mail of dimension stones";
        game::CS_MailItemReceive* take = game::CS_MailItemReceive::New();
        take->mail_sid = stonesMail;
        player.Send(take);
        ASSERT_TRUE(player.Until(Id(MSG_COMMAND::SC_MAIL_ITEM_RECEIVE), f));
        ASSERT_EQ(Read<game::SC_MailItemReceive>(f)->result, 0);
        game::CS_BuySkin* buy = game::CS_BuySkin::New();
        buy->card_base_id = 10101;
        buy->skin_id = 501;
        player.Send(buy);
        ASSERT_TRUE(player.Until(Id(MSG_COMMAND::SC_BUY_SKIN), f));
        ASSERT_EQ(Read<game::SC_BuySkin>(f)->error_code, 0);
        // Killed the moment the replies are read: no handler of the program runs.
        run.Kill();
    }
    ASSERT_LT(goldAfter, goldBefore) << "the enchant costs gold";
    {
        WorldRun again(path, folder + "/second.log");
        ASSERT_TRUE(again.Running()) << again.Log();
        EXPECT_NE(again.Log().find("game server account: the account database's"), std::string::npos) << again.Log();
        Player player;
        ASSERT_TRUE(player.loggedIn) << again.Log();
        EXPECT_EQ(player.account.iGold, goldAfter) << "the gold spent once";
        // The skin is owned: a second purchase is refused and costs nothing.
        game::CS_BuySkin* buy = game::CS_BuySkin::New();
        buy->card_base_id = 10101;
        buy->skin_id = 501;
        player.Send(buy);
        Frame f;
        ASSERT_TRUE(player.Until(Id(MSG_COMMAND::SC_BUY_SKIN), f));
        EXPECT_NE(Read<game::SC_BuySkin>(f)->error_code, 0) << "the skin is held already";
    }
    std::string note;
    auto db = servers::WorldDatabase::Open(path, note);
    EXPECT_EQ(note, "");
    EXPECT_EQ(servers::SkinsOwnedOf(*db, servers::kPlayerAccount), (std::set<int32_t>{501}));
    EXPECT_EQ(servers::ReadAccount(*db, servers::kPlayerAccount).value().gold, goldAfter);
    EXPECT_EQ(servers::ReadAccount(*db, servers::kPlayerAccount).value().dimensionStones,
              servers::kWelcomeDimensionStones - servers::kSpecialSkinDimensionStones)
        << "the skin's dimension stones spent once";
    int stonesAtLevelTwo = 0;
    for (const game::BasicItem& stone : servers::StonesOf(*db, servers::kPlayerAccount))
        stonesAtLevelTwo += stone.sid == servers::kFirstStoneHandle && stone.level == 2 ? 1 : 0;
    EXPECT_EQ(stonesAtLevelTwo, 1) << "the stone enchanted once";
    // The gold the new account started with was given: its play record holds only the gold earned since,
    // the day's check-in at its login.
    servers::Statement earned =
        db->Prepare("SELECT coalesce(sum(gold_earned), 0) FROM play_records WHERE account = ?1");
    earned.BindAll(servers::kPlayerAccount);
    ASSERT_TRUE(earned.Step());
    EXPECT_EQ(earned.Int(0), goldBefore - kStartingGold);
}

// The world's clock, set by --clock or else by the device's clock setting the player reads too: the server date,
// the sponsor season's time left and the welcome mails' dates and time left go by the moment given, whatever day
// the machine runs on (each world answers within half a minute of its start); a still clock stands at the moment.
TEST_F(ContentServerWorld, ASetClockDatesWhatTheWorldAnswers)
{
    struct Case
    {
        const char* clock;  // --clock, or none
        const char* device; // KESTO_DEVICE_CLOCK of the program, or unset
        int moment[6];      // the moment the world starts at
        bool still = false; // --still-clock: the world's clock stands at the moment
    };
    const Case cases[] = {
        {"2027-03-10 10:00:30", nullptr, {2027, 3, 10, 10, 0, 30}},
        // A day's last minute, on a leap day.
        {"2028-02-29 23:58:30", nullptr, {2028, 2, 29, 23, 58, 30}},
        {nullptr, "2031-07-15 06:30:30", {2031, 7, 15, 6, 30, 30}},
        // The option over the device's setting.
        {"2030-01-01 00:00:30", "2031-07-15 06:30:30", {2030, 1, 1, 0, 0, 30}},
        {"2029-06-01 12:00:30", nullptr, {2029, 6, 1, 12, 0, 30}, true},
        {nullptr, "2029-06-01 12:00:30", {2029, 6, 1, 12, 0, 30}, true},
    };
    const char* inherited = std::getenv("KESTO_DEVICE_CLOCK");
    const std::optional<std::string> kept = inherited ? std::optional<std::string>(inherited) : std::nullopt;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.clock ? c.clock : c.device);
        const std::string folder = testfolders::NewFolder("world-clock");
        if (c.device)
            ::setenv("KESTO_DEVICE_CLOCK", c.device, 1);
        else
            ::unsetenv("KESTO_DEVICE_CLOCK");
        std::vector<std::string> more;
        if (c.clock)
            more = {"--clock", c.clock};
        if (c.still)
            more.push_back("--still-clock");
        WorldRun run(folder + "/account.db", folder + "/run.log", more);
        if (kept)
            ::setenv("KESTO_DEVICE_CLOCK", kept->c_str(), 1);
        else
            ::unsetenv("KESTO_DEVICE_CLOCK");
        ASSERT_TRUE(run.Running()) << run.Log();
        Player player;
        ASSERT_TRUE(player.loggedIn) << run.Log();
        std::tm parts{};
        parts.tm_year = c.moment[0] - 1900;
        parts.tm_mon = c.moment[1] - 1;
        parts.tm_mday = c.moment[2];
        parts.tm_hour = c.moment[3];
        parts.tm_min = c.moment[4];
        parts.tm_sec = c.moment[5];
        const int64_t start = timegm(&parts);
        Frame f;
        // A still clock reads the moment however long the world has run.
        if (c.still)
            std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        const int64_t moved = c.still ? 0 : 30; // the seconds a moving clock may have gone on

        game::CS_ServerDate* date = game::CS_ServerDate::New();
        player.Send(date);
        ASSERT_TRUE(player.Until(Id(MSG_COMMAND::SC_SERVERDATE), f));
        const auto* told = Read<game::SC_ServerDate>(f);
        EXPECT_EQ((std::vector<int>{told->year, told->month, told->day, told->hour, told->minute}),
                  (std::vector<int>(c.moment, c.moment + 5)));
        EXPECT_GE(told->second, c.moment[5]);
        EXPECT_LE(told->second, c.moment[5] + moved);

        player.Send(game::CS_SponsorList::New());
        ASSERT_TRUE(player.Until(Id(MSG_COMMAND::SC_SPONSOR_LIST), f));
        const int64_t seasonLeft = servers::kSponsorSeasonSeconds - start % servers::kSponsorSeasonSeconds;
        EXPECT_LE(Read<game::SC_SponsorList>(f)->season_remain_second, seasonLeft);
        EXPECT_GE(Read<game::SC_SponsorList>(f)->season_remain_second, seasonLeft - moved);

        // The welcome mails are sent as the box is first looked at, the crystals' kept for a week.
        player.Send(game::CS_MailLoad::New());
        ASSERT_TRUE(player.Until(Id(MSG_COMMAND::SC_MAIL_LOAD), f));
        const auto* box = Read<game::SC_MailLoad>(f);
        char minute[20];
        std::snprintf(minute, sizeof minute, "%04d-%02d-%02d %02d:%02d:", c.moment[0], c.moment[1], c.moment[2],
                      c.moment[3], c.moment[4]);
        int crystals = 0;
        game::ForEachTailRecord<game::BasicMailListNode>(
            *box, f.bytes.data(), f.bytes.size(), box->count, [&](const game::BasicMailListNode& mail) {
                if (mail.type != servers::kRewardCrystals)
                    return;
                ++crystals;
                EXPECT_EQ(std::string(mail.date.View()).substr(0, 17), minute);
                EXPECT_LE(mail.remain_second, servers::kWelcomeCrystalsSeconds);
                EXPECT_GE(mail.remain_second, servers::kWelcomeCrystalsSeconds - moved);
            });
        EXPECT_EQ(crystals, 1) << "the welcome mail of crystals";
    }
}

// The guest uid the run's platform host gives a new device ("guest/create" on its plain port, as
// the player's platform library asks it); -1 when there is no answer with one.
int64_t NewGuestUid(const WorldRun& run)
{
    const std::string log = run.Log();
    const size_t at = log.find("platform port: ");
    if (at == std::string::npos)
        return -1;
    const int port = std::atoi(log.c_str() + at + 15);
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    if (s >= 0 && ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
    {
        const std::string request =
            "POST /guest/create HTTP/1.1\r\nHost: api.nerrow.test\r\nCookie: did=20240001\r\n"
            "Content-Type: application/json\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
        if (::send(s, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size()))
        {
            char buffer[4096];
            for (ssize_t n; (n = ::recv(s, buffer, sizeof buffer, 0)) > 0;)
                reply.append(buffer, static_cast<size_t>(n));
        }
    }
    if (s >= 0)
        ::close(s);
    const size_t body = reply.find("\r\n\r\n");
    if (body == std::string::npos)
        return -1;
    const nlohmann::json json = nlohmann::json::parse(reply.substr(body + 4), nullptr, false);
    return json.is_object() && json.contains("guest_uid") && json["guest_uid"].is_number_integer()
               ? json["guest_uid"].get<int64_t>()
               : -1;
}

// The account that signed in with `uid`, -1 when none did.
int64_t AccountOfUid(servers::WorldDatabase& db, int64_t uid)
{
    servers::Statement s = db.Prepare("SELECT id FROM accounts WHERE platform_user = ?1");
    s.Bind(1, std::to_string(uid));
    return s.Step() ? s.Int(0) : -1;
}

TEST_F(ContentServerWorld, TwoDevicesAgainstOneWorldAreTwoAccountsAlsoInALaterRun)
{
    const std::string folder = testfolders::NewFolder("world-devices");
    const std::string path = folder + "/account.db";
    int64_t first = -1, second = -1;
    {
        WorldRun run(path, folder + "/first.log");
        ASSERT_TRUE(run.Running()) << run.Log();
        first = NewGuestUid(run);
        ASSERT_GT(first, 0) << run.Log();
        EXPECT_TRUE(Player(std::to_string(first)).loggedIn);
        // The second device asks once its first's guest has signed in, and once more before its
        // own guest has: no uid is handed out twice.
        second = NewGuestUid(run);
        const int64_t unused = NewGuestUid(run);
        EXPECT_NE(second, first);
        EXPECT_NE(unused, second);
        EXPECT_NE(unused, first);
        EXPECT_TRUE(Player(std::to_string(second)).loggedIn);
    }
    std::string note;
    {
        auto db = servers::WorldDatabase::Open(path, note);
        ASSERT_EQ(note, "");
        EXPECT_EQ(AccountOfUid(*db, first), servers::kPlayerAccount) << "the first device takes the world's player";
        EXPECT_GT(AccountOfUid(*db, second), servers::kPlayerAccount) << "the second device is a player of its own";
    }
    WorldRun again(path, folder + "/second.log");
    ASSERT_TRUE(again.Running()) << again.Log();
    const int64_t third = NewGuestUid(again);
    EXPECT_GT(third, 0) << again.Log();
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
}

// The request kinds the client names in the code under game/: a request class of the codec
// ("CS_Name") or a request id ("MSG_COMMAND::CS_NAME"), by the codec's class names.
std::map<std::string, uint16_t> SentKinds()
{
    std::map<std::string, const game::MessageType*> byName;
    for (const game::MessageType& type : game::kMessageTypes)
    {
        if (std::string(type.name).rfind("CS_", 0) != 0)
            continue;
        byName[type.name] = &type;
        if (const char* command = game::MsgCommandName(static_cast<uint16_t>(type.id)))
            byName[std::string("MSG_COMMAND::") + command] = &type;
    }
    std::map<std::string, uint16_t> sent;
    const std::regex named(R"((MSG_COMMAND::)?\bCS_[A-Za-z0-9_]+)");
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(KESTO_SOURCE_DIR) / "game"))
    {
        if (!entry.is_regular_file() || (entry.path().extension() != ".cpp" && entry.path().extension() != ".h"))
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string code = text.str();
        for (auto it = std::sregex_iterator(code.begin(), code.end(), named); it != std::sregex_iterator(); ++it)
            if (auto known = byName.find(it->str()); known != byName.end())
                sent[known->second->name] = static_cast<uint16_t>(known->second->id);
    }
    return sent;
}

// The kinds the world does not answer yet (by the codec's class names). Each answer that lands takes
// its kind off this list.
const std::set<std::string> kNotYetAnswered = {
#include "tests/tools/servers/NotYetAnswered.inc"
};

// The kinds no reply belongs to (the client awaits nothing): the world takes them and sends nothing
// back, and the connection goes on.
const std::set<std::string> kNotifications = {
    "CS_AllStarJoinCancel",
    "CS_LoadingComplete",
    "CS_TeamAbility",
};

// The chat client's requests (the chat codec's ids: the relayed system notice and 10000 on) go to
// the chat server beside the game server, on the chat port, with no session key.
constexpr int kChatPort = 9700;
bool ToTheChatServer(uint16_t id)
{
    return id == Id(MSG_COMMAND::S2S_SYSTEM_CHANNEL_MESSAGE) || id >= 10000;
}

TEST_F(ContentServerWorld, EveryKindTheClientSendsIsAnswered)
{
    const std::map<std::string, uint16_t> kinds = SentKinds();
    ASSERT_GT(kinds.size(), 100u) << "the client's requests were found in " << KESTO_SOURCE_DIR;
    const std::string folder = testfolders::NewFolder("world-kinds");
    WorldRun run(folder + "/account.db", folder + "/server.log");
    ASSERT_TRUE(run.Running()) << run.Log();
    std::unique_ptr<Player> player;
    std::set<std::string> unanswered;
    std::set<std::string> notificationsAnswered;
    for (const auto& [name, id] : kinds)
    {
        if (ToTheChatServer(id))
        {
            // Every chat request is answered (a notice is relayed to every connection, its sender's too).
            rawgame::RawClient chat(kChatPort, testworld::Address());
            const game::MessageType* type = nullptr;
            for (const game::MessageType& t : game::kMessageTypes)
                if (static_cast<uint16_t>(t.id) == id && std::string(t.name) == name)
                    type = &t;
            ASSERT_NE(type, nullptr) << name;
            chat.Send(LoopbackGameServer::Frame(type->newMessage()));
            Frame f;
            if (!chat.Next(f))
                unanswered.insert(name);
            continue;
        }
        if (!player)
        {
            player = std::make_unique<Player>();
            ASSERT_TRUE(player->loggedIn) << "before " << name << ": " << run.Log();
        }
        const game::MessageType* type = nullptr;
        for (const game::MessageType& t : game::kMessageTypes)
            if (static_cast<uint16_t>(t.id) == id)
                type = &t;
        ASSERT_NE(type, nullptr);
        player->SendBytes(LoopbackGameServer::Frame(type->newMessage()));
        game::CS_Ping* ping = game::CS_Ping::New();
        ping->timestamp = 77;
        player->Send(ping);
        Frame f;
        bool answered = false;
        bool pinged = false;
        while (!pinged && player->Next(f))
        {
            pinged = f.id == Id(MSG_COMMAND::SC_PING) && Read<game::SC_Ping>(f)->timestamp == 77;
            answered = answered || !pinged || id == Id(MSG_COMMAND::CS_PING);
        }
        if (!pinged)
        {
            // The connection closed: the request got no answer; the next kind goes on a new one.
            answered = false;
            player.reset();
        }
        if (kNotifications.count(name) != 0)
        {
            // Nothing comes back, and the connection lives on.
            if (answered || !pinged)
                notificationsAnswered.insert(name);
            continue;
        }
        if (!answered)
            unanswered.insert(name);
    }
    EXPECT_TRUE(run.Running()) << "the server lives through every kind: " << run.Log();
    std::vector<std::string> missing, answeredNow;
    for (const std::string& name : unanswered)
        if (kNotYetAnswered.count(name) == 0)
            missing.push_back(name);
    for (const std::string& name : kNotYetAnswered)
        if (kinds.count(name) != 0 && unanswered.count(name) == 0)
            answeredNow.push_back(name);
    const auto join = [](const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& name : names)
            text += "\n  " + name;
        return text;
    };
    EXPECT_TRUE(missing.empty()) << "kinds the client sends that get no answer:" << join(missing);
    EXPECT_TRUE(answeredNow.empty()) << "kinds answered now: take them off NotYetAnswered.inc" << join(answeredNow);
    EXPECT_TRUE(notificationsAnswered.empty())
        << "notifications answered, or their connection closed:"
        << join(std::vector<std::string>(notificationsAnswered.begin(), notificationsAnswered.end()));
    std::printf("%zu kinds the client sends, %zu not answered yet\n", kinds.size(), unanswered.size());
}

// The chat server of the world answers a player set with the open channel's recent lines: each a
// channel line (type 0) of one of the world's players, with a text, after the answer itself.
TEST_F(ContentServerWorld, ThePlayerSetInTheChatIsFollowedByTheChannelsRecentLines)
{
    const std::string folder = testfolders::NewFolder("world-chat-lines");
    WorldRun run(folder + "/account.db", folder + "/server.log");
    ASSERT_TRUE(run.Running()) << run.Log();
    std::set<std::string> players;
    for (const servers::SocialPlayer& p : servers::SocialPlayers())
        players.insert(p.nickname);
    RawClient chat(kChatPort, testworld::Address());
    game::CS_Set_Player* set = game::CS_Set_Player::New();
    set->account_sid = 5;
    chat.Send(LoopbackGameServer::Frame(set));
    Frame f;
    ASSERT_TRUE(chat.Next(f)) << run.Log();
    ASSERT_EQ(f.id, Id(MSG_COMMAND::SC_SET_PLAYER));
    EXPECT_EQ(Read<game::SC_Set_Player>(f)->result, 0);
    std::set<std::string> speakers;
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_TRUE(chat.Next(f)) << "line " << i << ": " << run.Log();
        ASSERT_EQ(f.id, Id(MSG_COMMAND::C2C_TALK)) << "line " << i;
        const game::C2C_Talk* talk = Read<game::C2C_Talk>(f);
        EXPECT_EQ(talk->type, 0) << "line " << i;
        EXPECT_TRUE(players.count(std::string(talk->nickname.View())) == 1) << talk->nickname.View();
        EXPECT_FALSE(std::string(talk->chat.View()).empty()) << "line " << i;
        speakers.insert(std::string(talk->nickname.View()));
    }
    EXPECT_EQ(speakers.size(), 4u) << "four players speak";
}
} // namespace
