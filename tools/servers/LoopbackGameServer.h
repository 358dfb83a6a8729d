#pragma once
// The game server of the loopback world, on one loopback address (127.0.0.1 unless the world has an
// address of its own in 127.0.0.0/8) and the game port (16230, or 16231 for the review entry),
// speaking the game protocol with the client's own wire library: frames split by FrameSplitter,
// both directions enciphered with XRC4 on the shared default keys, and the messages of the codec.
//
// Each accepted connection gets SC_ENCRYPTION with the session key at once (with the frames set to
// follow it in the same write), then both of its streams move to that key (the client writes
// nothing before it has re-keyed). Requests (also those the client writes but never reads, such
// as CS_MissionReward) are recorded deciphered, then answered:
//   - by default CS_PING with SC_PING of the same timestamp, CS_LOGIN with SC_LOGIN (result 1), the
//     account's stones (SC_ITEM_LIST sent with the login, before the cards that wear them), the
//     buffs it has running (SC_BUFF_LIST, tools/servers/BuffWorld.h; only when it has any), then
//     the seven other replies a login awaits (fixed parts zero, but the account's
//     handle (its row's id), its running character chain, nickname, home level and tutorial step in
//     SC_ALL_BASIC_DATA, its manager slots in SC_UPDATE_MANAGER (tools/servers/CardWorld.h) and its
//     completed chains behind SC_CHARACTER_CHAIN_LIST (tools/servers/CharacterWorld.h), its achievements
//     behind SC_CHAIN_MISSION_LIST (tools/servers/MissionWorld.h): the player's,
//     SetPlayerNickName, SetPlayerHomeLevel and SetPlayerTutorial, the stamina SetPlayerStamina gives, the friend limit
//     of FriendWorld.h; the held cards behind SC_ALL_BASIC_DATA and the line-ups behind SC_ALL_TEAM_DATA: SetHeldCards,
//     none at first; the story match records behind SC_ALL_NORMAL_MATCH: SetNormalMatches, none at first),
//     CS_DUMMY_LOGIN with SC_DUMMY_LOGIN (result 1), CS_SPONSOR_LIST (which the login's chain-mission list asks for)
//     with SC_SPONSOR_LIST (fixed part zero), CS_SET_NICKNAME with SC_SET_NICKNAME (the nickname asked for and the
//     result SetNickNameResult gives, 0 at first; a 0 makes it the player's nickname, so later logins carry it, with
//     the recommender it names, FriendWorld.h's TakeRecommender, whose refusal changes neither), CS_RECOMMEND_COUNT
//     with SC_RECOMMEND_COUNT (the players that named the account their recommender), and the lobby main page's
//     CS_DISPLAY and CS_REQUEST_BOSSMILEAGE with SC_DISPLAY and SC_UPDATE_BOSSMILEAGE (fixed parts zero), its
//     CS_DEFAULT_PACKAGE with SC_DEFAULT_PACKAGE of the packages the account is offered (PackageOffersOf,
//     AccountRows.h; the login's SC_CASH_LIST carries them too; the 30-day pass's slot its day and payment time,
//     ThirtyDaysPass.h), the lobby's CS_MATCH_PACKAGE with SC_MATCH_PACKAGE (no offer) and CS_WALL_JUNG_EK with
//     SC_WALL_JUNG_EK (the pass's payment of the day collected, ClaimPassDay, with the account's money behind it when
//     paid), CS_DEFAULT_CARD with SC_DEFAULT_CARD (result 0, the card asked for) and CS_TUTORIAL with SC_TUTORIAL (the
//     step asked for and the account's completed feature tutorials with those asked for added, no reward; the step and
//     the set become the account's, so later logins carry them), CS_ITEM_LOCK with SC_ITEM_LOCK (result 0: a stone's
//     favourite mark is accepted); and the stone requests on the account's stones (the list, sale, enchants, equip,
//     evolution, combine, option re-grant: StoneAnswers.h); and a character's skins, their purchase and wearing, on the
//     account's skins in the world (SkinWorld.h), and the VIP store's counts and purchases (ShopWorld.h);
//   - Respond sets the answer of any request id (canned frames or a function of the request), and
//     Answering gives the one set, so that a test can put a fault in front of the world's answer;
//   - Drop leaves requests of an id unanswered, CloseOn closes the connection when one arrives
//     (an orderly close, or a reset);
//   - Hold keeps replies of an id back until Release;
//   - writes go out whole (Coalesced: one write per answer), byte by byte, or in chunks of n.
// Everything runs on one thread of the server's own, attached to the script runtime's collector;
// the calls below may come from any thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/ByteStream.h" // ByteWriter, for the replies with records behind them

namespace game
{
class NetMessage;
struct BasicCash;
struct BasicCard;
struct BasicCollection;
struct BasicItem;
struct BasicMatch;
struct Team;
} // namespace game

namespace servers
{
class WorldDatabase;
struct DailyReward;
using FrameBytes = std::vector<uint8_t>;

// A request as the server read it: deciphered, whole (header included).
struct GameFrame
{
    uint16_t id;
    FrameBytes bytes;
    int connection; // 1 for the first accepted connection, and so on
};

// What became of a received request (Answers, in the order of Received): the moment it came, on
// the machine's monotonic clock (the one every process shares), and once the server is done with
// it, the replies it sent for it (their message ids in order; a held reply counts as sent).
struct GameAnswer
{
    double receivedAt = 0;
    bool done = false;
    bool failed = false; // the answer met an error, or the request closes the connection
    std::vector<uint16_t> replies;
};

class LoopbackGameServer
{
public:
    // The reward of a feature tutorial finished for the first time: gold (SC_Tutorial names the
    // mission reward kind plus one, and gold is kind 0), this much.
    static constexpr int32_t kTriggerRewardGold = 1;
    static constexpr int64_t kTriggerTutorialGold = 500;
    static constexpr int kPort = 16230;
    static constexpr int kReviewPort = 16231;

    enum class WriteMode
    {
        Coalesced, // everything one answer sends, in one write
        ByteWise,  // one byte per write
        Chunks,    // `chunk` bytes per write
    };
    using Responder = std::function<std::vector<FrameBytes>(const GameFrame& request)>;

    // Listens on host:port (0: the system picks), host a dotted IPv4 address of 127.0.0.0/8.
    // Listening() is false when the address could not be bound (held by another world, or not
    // an address of this machine).
    explicit LoopbackGameServer(int port = kPort, const std::string& host = "127.0.0.1");
    // Closes every connection (as CloseConnections does) and stops.
    ~LoopbackGameServer();
    LoopbackGameServer(const LoopbackGameServer&) = delete;
    LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;

    bool Listening() const;
    int Port() const;
    // The address it listens on (or was asked to).
    const std::string& Host() const;

    // The key text SC_ENCRYPTION carries (Base64 of the key bytes). Text that is not Base64, or
    // empty, goes out as it is and leaves the server's streams on the default keys. Applies to
    // connections accepted later.
    void SetSessionKeyText(const std::string& text);
    static std::string DefaultSessionKeyText();
    // false: connections are never keyed (no SC_ENCRYPTION).
    void SetSendsSessionKey(bool sends);
    // Frames sent in the same write as SC_ENCRYPTION, right behind it, under the session key.
    // Applies to connections accepted later.
    void SetFramesWithKey(std::vector<FrameBytes> frames);
    // true: the raw mode of the development client on a bare socket: no SC_ENCRYPTION and no
    // cipher either way. Applies to connections accepted later.
    void SetRaw(bool raw);
    // true: closing a connection (CloseConnections, CloseOn) resets it instead of ending its
    // stream.
    void SetResetOnClose(bool reset);

    // The nickname the default login answer gives the account (empty at first: a new player, who
    // has none yet). At most 40 bytes of UTF-8; a longer text is cut at 40 bytes.
    void SetPlayerNickName(const std::string& nickname);
    std::string PlayerNickName() const;
    // The home level the default login answer gives the account (0 at first), with its level's
    // maxima of stamina, Vorn, friends and team cost, its stamina and Vorn full (TakeLevelRow of
    // AccountGrowth.h).
    void SetPlayerHomeLevel(uint16_t level);
    // The experience the account holds inside its level (0 at first).
    void SetPlayerExp(int64_t exp);
    // The tutorial step the default login answer gives the account (0 at first: a new player in
    // the tutorial; 10000 is a finished tutorial).
    void SetPlayerTutorial(uint16_t step);
    // The account's starting card the login carries (0, none, at first; CS_DEFAULT_CARD keeps the
    // one chosen): its story scenarios load with it.
    void SetPlayerDefaultCard(uint8_t card);
    uint8_t PlayerDefaultCard() const;
    // The account's tutorial step now (the one set, or the last CS_TUTORIAL saved).
    uint16_t PlayerTutorial() const;
    // The feature tutorials the account has completed, a bit set (stone 1, manager 2, chain 4,
    // scout 8), which the login carries. All four at first, so that a player meets none unless a
    // test clears them; a CS_TUTORIAL adds the bits it carries.
    void SetPlayerTriggerTutorials(int32_t completed);
    int32_t PlayerTriggerTutorials() const;
    // The cards the default login answer says the account holds (the records behind
    // SC_ALL_BASIC_DATA) and its line-ups (behind SC_ALL_TEAM_DATA, whose main team is the one of
    // `mainTeamIndex`, the team number - 1). None at first.
    void SetHeldCards(const std::vector<game::BasicCard>& cards, const std::vector<game::Team>& teams,
                      int32_t mainTeamIndex = 0);
    // The held cards alone, the line-ups as they stand (the answers that change the account's
    // cards: an enchant, a draw), and the held cards as the answers have left them (a stone's
    // equip marks its card too).
    void ReplaceHeldCards(const std::vector<game::BasicCard>& cards);
    std::vector<game::BasicCard> HeldCards() const;
    // The held card the default login answer names as the PvP line-up's support (none at first).
    void SetPvpSupportCard(int64_t handle);
    // The stamina the default login answer gives the account, of `maxStamina`, the next point
    // coming in `nextRefillMs` (all 0 at first).
    void SetPlayerStamina(int32_t stamina, int32_t maxStamina = 0, int32_t nextRefillMs = 0);
    // The arena's globes the default login answer gives the account, the next one coming in
    // `nextRefillMs` (0 and 0 at first).
    void SetPlayerGlobes(int32_t globes, int32_t nextRefillMs);
    // The dimension stones the default login answer gives the account (0 at first).
    void SetPlayerDimensionStones(int32_t stones);
    // The account's Vorn stones, which the stone requests' default answers list, sell, enchant,
    // equip, evolve, combine and re-grant (tools/servers/StoneAnswers.h; three at first), and the
    // stones and gold as those answers have left them.
    void SetPlayerStones(const std::vector<game::BasicItem>& stones);
    std::vector<game::BasicItem> PlayerStones() const;
    int64_t PlayerGold() const;
    // The gold the default login answer gives the account (0 at first).
    void SetPlayerGold(int64_t gold);
    // The team cost the default login answer lets the account field (0 at first).
    void SetPlayerCost(uint16_t cost);
    // The number of cards the default login answer lets the account hold (0 at first).
    void SetPlayerCardCapacity(uint16_t capacity);
    // The Vorn (battle points) the default login answer gives the account, of `maxVorn` (0 and 0
    // at first).
    void SetPlayerVorn(int32_t vorn, int32_t maxVorn);
    // The friend points the default login answer gives the account: its total, and those it
    // earned from `joinCount` matches other players took its team into since the last login
    // (0, 0 and 0 at first).
    void SetPlayerFriendPoints(int64_t total, int32_t joinPoints, int32_t joinCount);
    // The story match records the default login answer holds (behind SC_ALL_NORMAL_MATCH). None at
    // first.
    void SetNormalMatches(const std::vector<game::BasicMatch>& matches);
    std::vector<game::BasicMatch> NormalMatches() const;
    // The account's collection records in the world, which the default answer of CS_COLLECTION_LIST
    // lists (tools/servers/MissionWorld.h). None at first.
    void SetCollections(const std::vector<game::BasicCollection>& collections);
    // Frames the default login answer sends behind its companions, in order (the day's attendance
    // and returning-user rewards, a recall offer, ...). None at first.
    void SetLoginExtras(std::vector<FrameBytes> frames);
    // The attendance calendar whose day's reward a login on a new day pays (tools/servers/DailyAttendance.h).
    // None at first: the days are counted and nothing is paid.
    void SetDailyRewards(std::vector<DailyReward> rewards);
    // The result the default answer of CS_SET_NICKNAME carries (0: accepted).
    void SetNickNameResult(int32_t result);

    // The server's clock in milliseconds, on which stamina comes back (tools/servers/AccountGrowth.h):
    // a fixed 0 until SetClock gives one (a test's own, or the program's wall clock).
    void SetClock(std::function<int64_t()> clock);
    int64_t Now() const;

    // The world's database the answers keep their state in (tools/servers/AccountRows.h): one in
    // memory of the server's own until SetWorld gives it another (the content server program's file).
    // The Set*/Player* methods above read and write the player's account, row 1 of its accounts (the
    // one the first sign-in takes).
    WorldDatabase& World();
    void SetWorld(std::shared_ptr<WorldDatabase> world);
    // The account a connection's requests act for: the one its CS_LOGIN signed in by the login's user
    // key (a key not met before makes a new account once row 1 is taken); row 1 before its login.
    int64_t AccountOf(int connection) const;

    void Respond(uint16_t requestId, Responder responder);
    void Respond(uint16_t requestId, std::vector<FrameBytes> frames);
    // The answer Respond set for the id; null when none was (the server's own answers it).
    Responder Answering(uint16_t requestId) const;
    // The frames the server answers `request` with, as a connection's request would be answered
    // (nothing written anywhere): the whole work of one answer, for measuring it.
    std::vector<FrameBytes> Answer(const GameFrame& request);
    void Drop(uint16_t requestId);
    void CloseOn(uint16_t requestId);
    void Hold(uint16_t replyId);
    // Sends the held replies of this id, in order, and stops holding it.
    void Release(uint16_t replyId);
    void SetWriteMode(WriteMode mode, size_t chunk = 10);
    // Sends frames to every open connection now, through holds and the write mode.
    void Push(std::vector<FrameBytes> frames);
    // Sends frames to the open connections signed in for `account` now.
    void PushTo(int64_t account, std::vector<FrameBytes> frames);
    // A player signed in on an open connection: the account its login signed in, and the platform user
    // id, device id and session key the login carried.
    struct SignedInPlayer
    {
        int64_t account = 0;
        std::string user;
        std::string device;
        std::string session;
    };
    // The player an open connection signed in with this user id from this device, if any.
    std::optional<SignedInPlayer> SignedIn(const std::string& user, const std::string& device) const;
    // The crystal products' price records the login's SC_CASH_LIST carries, by product id.
    static std::vector<game::BasicCash> CashProducts();
    // The crystals of the first crystal pack (product 1, the crystal page's first product), no bonus.
    static constexpr uint32_t kCrystalPackCrystals = 100;
    void CloseConnections();

    std::vector<GameFrame> Received() const;
    std::vector<GameAnswer> Answers() const;
    // Waits (wall time, at most `seconds`) until `count` requests have arrived.
    bool WaitForReceived(size_t count, double seconds) const;
    int Accepted() const;

    // The bytes of a message written by the codec.
    static FrameBytes Frame(const game::NetMessage* message);
    // The message id of a frame (its first two bytes; 0 for a frame shorter than that).
    static uint16_t FrameId(const FrameBytes& frame)
    {
        return frame.size() < 2 ? 0 : static_cast<uint16_t>(frame[0] | frame[1] << 8);
    }
    // A reply's fixed part with `records` behind it: the frame's size field (bytes 2-5) grows by
    // their bytes.
    template <class Record> static FrameBytes FrameWithTail(FrameBytes frame, const std::vector<Record>& records)
    {
        const size_t fixed = frame.size();
        frame.resize(fixed + records.size() * Record::kPackedSize);
        game::ByteWriter tail(frame.data() + fixed, frame.size() - fixed);
        for (const Record& record : records)
            record.Write(tail);
        game::ByteWriter size(frame.data() + 2, 4);
        size.Write<int32_t>(static_cast<int32_t>(frame.size()));
        return frame;
    }
    // A frame of `id` with its fixed part zero.
    static FrameBytes ZeroFrame(uint16_t id);
    // SC_ENCRYPTION carrying `keyText`.
    static FrameBytes EncryptionFrame(const std::string& keyText);

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};
} // namespace servers
