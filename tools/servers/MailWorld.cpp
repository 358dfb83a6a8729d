/*
 * Keeps the players' mailboxes in the world's database and answers the client's mail messages.
 * ServeMail creates the tables and then registers one handler per message; a handler reads mails
 * through FindMail or MailsOf, changes them through Take or SetSeal, and builds the reply frames.
 * A mail's seal is its state, and deletion is just another seal: the row stays and the lookups
 * pass over it. Two further entry points let other parts of the world deliver a bought buff or an
 * invitation reward, which the player then collects like any other mail.
 */
#include "tools/servers/MailWorld.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/messages/MailMessages.gen.h"
#include "game/messages/Records.gen.h"
#include "tools/servers/AccountGoods.h" // MoneyLeft
#include "tools/servers/AccountRows.h"
#include "tools/servers/BuffWorld.h"
#include "tools/servers/ItemBoxes.h"
#include "tools/servers/SocialPlayers.h"

namespace servers
{
namespace
{
using game::MSG_COMMAND;

// Can be run repeatedly, and several functions below do so. An existing table is left as it is, so
// a column added here does not reach a database that already has the table. AUTOINCREMENT never
// reuses an id, so a handle the client still holds cannot come to mean a newer mail.
constexpr const char* kMailTables = R"sql(
CREATE TABLE IF NOT EXISTS mails (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    account INTEGER NOT NULL,        -- whose mailbox
    sender INTEGER NOT NULL,         -- the account that wrote it
    sender_name TEXT NOT NULL,
    subject TEXT NOT NULL,
    body TEXT NOT NULL,
    reward_type INTEGER NOT NULL DEFAULT 0,
    amount INTEGER NOT NULL DEFAULT 0,
    paid INTEGER NOT NULL DEFAULT 0,
    seal INTEGER NOT NULL DEFAULT 0, -- new, read, read and taken, deleted
    sent_at INTEGER NOT NULL,        -- server seconds
    expires_at INTEGER NOT NULL DEFAULT -1 -- server seconds, -1: never
);
CREATE INDEX IF NOT EXISTS mails_by_account ON mails (account, seal);
)sql";

// These values are both stored in the rows and sent to the client. The queries spell the deleted
// one out as "seal != 3", so it cannot be changed here alone.
constexpr uint8_t kNew = 0;
constexpr uint8_t kRead = 1;
constexpr uint8_t kTaken = 2;
constexpr uint8_t kDeleted = 3;

// Each reply has its own set of codes: 2 means refused in a receive reply but unknown mail in a
// delete reply.
constexpr int32_t kReceiveExpired = 1;
constexpr int32_t kReceiveRefused = 2;
constexpr int32_t kDeleteUnknown = 2;
constexpr int32_t kDeletePaidItem = 3;
constexpr int32_t kWriteFailed = 1;
constexpr int32_t kWriteMailboxFull = 3;
// A failure of the database: the one code the replies have for "try again".
constexpr int32_t kServerError = 1;

struct Mail
{
    int64_t id = 0;
    int64_t account = 0;
    std::string senderName;
    std::string subject;
    std::string body;
    uint8_t rewardType = 0;
    int32_t amount = 0;
    bool paid = false;
    uint8_t seal = kNew;
    int64_t sentAt = 0;
    int64_t expiresAt = -1;

    // The expiry second itself counts as expired: with expiresAt 100, a mail is valid at 99 and
    // gone at 100. Any negative value means it never expires.
    bool Expired(int64_t now) const { return expiresAt >= 0 && now >= expiresAt; }
    // Reward type 0 is a mail without a reward, so it is never untaken. A deleted mail with a
    // reward would still count as untaken here; the lookups keep such mails out.
    bool Untaken() const { return rewardType != 0 && seal != kTaken; }
};

// MailAt reads these by position, so the order here and its indices 0 to 10 must change together.
constexpr const char* kMailColumns =
    "id, account, sender_name, subject, body, reward_type, amount, paid, seal, sent_at, expires_at";

Mail MailAt(const Statement& row)
{
    Mail m;
    m.id = row.Int(0);
    m.account = row.Int(1);
    m.senderName = row.Text(2);
    m.subject = row.Text(3);
    m.body = row.Text(4);
    m.rewardType = static_cast<uint8_t>(row.Int(5));
    m.amount = static_cast<int32_t>(row.Int(6));
    m.paid = row.Int(7) != 0;
    m.seal = static_cast<uint8_t>(row.Int(8));
    m.sentAt = row.Int(9);
    m.expiresAt = row.Int(10);
    return m;
}

// The account's mail of that id, unless it was deleted.
std::optional<Mail> FindMail(WorldDatabase& db, int64_t account, int64_t id)
{
    Statement row =
        db.Prepare(std::string("SELECT ") + kMailColumns + " FROM mails WHERE id = ?1 AND account = ?2 AND seal != 3");
    // Binding the account as well as the id means a player who sends another mailbox's handle gets
    // the same answer as for an unknown mail.
    row.BindAll(id, account);
    if (!row.Step())
        return std::nullopt;
    return MailAt(row);
}

// The account's mails that are not deleted, newest first.
std::vector<Mail> MailsOf(WorldDatabase& db, int64_t account)
{
    std::vector<Mail> mails;
    // The id settles the order of mails sent in the same second, the later inserted first.
    Statement rows = db.Prepare(std::string("SELECT ") + kMailColumns +
                                " FROM mails WHERE account = ?1 AND seal != 3 ORDER BY sent_at DESC, id DESC");
    rows.BindAll(account);
    while (rows.Step())
        mails.push_back(MailAt(rows));
    return mails;
}

void SetSeal(WorldDatabase& db, int64_t id, uint8_t seal)
{
    db.Prepare("UPDATE mails SET seal = ?2 WHERE id = ?1").BindAll(id, seal).Run();
}

// The account's column a reward kind adds to; null for a kind the world does not hand out by mail.
const char* RewardColumnUpdate(uint8_t type)
{
    // Every statement takes the account as ?1 and the amount as ?2, because Take binds them all
    // alike. Cards, item boxes and buffs are missing here since Take handles them before it asks.
    switch (type)
    {
        case kRewardGold: return "UPDATE accounts SET gold = gold + ?2 WHERE id = ?1";
        case kRewardCrystals: return "UPDATE accounts SET crystals = crystals + ?2 WHERE id = ?1";
        case kRewardFriendPoints: return "UPDATE accounts SET friend_points = friend_points + ?2 WHERE id = ?1";
        case kRewardStamina: return "UPDATE accounts SET stamina = stamina + ?2 WHERE id = ?1";
        case kRewardDimensionStones:
            return "UPDATE accounts SET dimension_stones = dimension_stones + ?2 WHERE id = ?1";
        default: return nullptr;
    }
}

// Hands the mail's reward to its account and marks it taken; false when its kind cannot be handed out.
// A buff (its amount the buff's id) starts or is extended at `now`; an item box (its amount the box's
// id) is opened, false when its stone does not fit the account's storage; the change the client is
// told of goes to `told`, and `shown` becomes what the reward box shows (the amount, for an item box
// the stone's item).
bool Take(WorldDatabase& db, const Mail& mail, int64_t now, std::vector<FrameBytes>& told, int32_t* shown = nullptr)
{
    // Set before anything can fail, so it holds the amount even when false is returned; callers
    // use it only on success.
    if (shown != nullptr)
        *shown = mail.amount;
    // The check counts the card about to be added: with a capacity of 50, the 50th card fits and
    // the 51st is refused. It runs before GiveHeldCard, so a refusal leaves the account untouched.
    if (mail.rewardType == kRewardCard)
    {
        // A card of the character the mail names, at level 1, when the account's inventory has room.
        if (CountOf(db, AccountList::Cards, mail.account) + 1 > ReadGoods(db, mail.account).cardCapacity)
            return false;
        told.push_back(GiveHeldCard(db, mail.account, mail.amount, "mail"));
    }
    else if (mail.rewardType == kRewardItemBox)
    {
        std::optional<OpenedBoxes> opened = OpenItemBoxes(db, mail.account, mail.amount, 1);
        if (!opened)
            return false;
        told.insert(told.end(), opened->told.begin(), opened->told.end());
        // Exactly one box is opened, so the first stone is the one to show. It replaces the box's
        // id set above.
        if (shown != nullptr)
            *shown = opened->stones.front().id;
    }
    else if (mail.rewardType == kRewardBuff)
    {
        std::optional<FrameBytes> buff = GrantBuff(db, mail.account, mail.amount, now);
        // No buff granted means the mail keeps its seal and can be tried again.
        if (!buff)
            return false;
        told.push_back(std::move(*buff));
    }
    else if (const char* update = RewardColumnUpdate(mail.rewardType); update != nullptr)
        db.Prepare(update).BindAll(mail.account, mail.amount).Run();
    else
        return false;
    // Reached only after the reward was handed out; each refusal has returned before. Money
    // rewards add nothing to `told`: the callers report them through MoneyLeft.
    SetSeal(db, mail.id, kTaken);
    return true;
}

// A mail into the account's box; `paid` for an item the account paid for, which the mail keeps
// until it is taken (it cannot be deleted before).
void Deliver(WorldDatabase& db, int64_t account, int64_t sender, const std::string& senderName,
             const std::string& subject, const std::string& body, uint8_t rewardType, int32_t amount, int64_t sentAt,
             int64_t expiresAt, bool paid = false)
{
    // paid comes last in this column list, unlike in the table, so the binding order follows the
    // list. The seal is left out and starts at its default, new. The mailbox limit is not checked
    // here, so rewards arrive in a full mailbox too.
    db.Prepare("INSERT INTO mails (account, sender, sender_name, subject, body, reward_type, amount, sent_at, "
               "expires_at, paid) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)")
        .BindAll(account, sender, senderName, subject, body, rewardType, amount, sentAt, expiresAt,
                 static_cast<int64_t>(paid))
        .Run();
}

// The mails of the world's players that wait in a new account's mailbox, sent a moment before its
// first look, and before any mail another player wrote to it until then: they greet the account, so
// the inbox, newest first, lists a player's mail above them.
void WelcomeMails(WorldDatabase& db, int64_t account, int64_t firstLook)
{
    Statement oldest = db.Prepare("SELECT min(sent_at) FROM mails WHERE account = ?1");
    oldest.BindAll(account);
    // min() over no rows still yields one row, holding NULL, hence the IsNull test. With a first
    // look at 1000 and a player's mail from 900, the welcome mails are dated 894 to 899, below
    // that mail. Their expiry is counted from 900 as well.
    const int64_t now = oldest.Step() && !oldest.IsNull(0) ? std::min(firstLook, oldest.Int(0)) : firstLook;
    // The senders are picked by position, up to index 5, so the list needs at least six players.
    const std::vector<SocialPlayer>& players = SocialPlayers();
    EnsureSocialPlayers(db);
    // The offsets from now set the order in the list, not the order of these calls: the club's
    // mail (1 second before) comes first, then friend points, crystals, this one, dimension
    // stones, and the box (6 seconds before) at the bottom.
    Deliver(db, account, players[0].account, players[0].nickname, "Welcome to the league!",
            "Good luck in your first season. Here is some gold to start with.", kRewardGold, kWelcomeGold, now - 4, -1);
    Deliver(db, account, players[1].account, players[1].nickname, "A gift of crystals",
            "Spend them well, they do not keep for ever.", kRewardCrystals, kWelcomeCrystals, now - 3,
            now + kWelcomeCrystalsSeconds);
    Deliver(db, account, players[5].account, players[5].nickname, "Friend points", "Play a match with me some time.",
            kRewardFriendPoints, kWelcomeFriendPoints, now - 2, now + kWelcomePointsSeconds);
    Deliver(db, account, players[2].account, players[2].nickname, "See you on the pitch",
            "Our club trains on Sunday. Come along!", 0, 0, now - 1, -1);
    // The oldest of them, listed last.
    Deliver(db, account, players[0].account, players[0].nickname, "Dimension stones",
            "A new kit for your first character? These stones and some crystals buy one in the shop.",
            kRewardDimensionStones, kWelcomeDimensionStones, now - 5, -1);
    Deliver(db, account, players[1].account, players[1].nickname, "A box of stones",
            "Open it and put its Vorn stone on a card.", kRewardItemBox, kWelcomeItemBox, now - 6, -1);
}

game::BasicMailListNode Node(const Mail& m, int64_t now)
{
    game::BasicMailListNode node{};
    node.handle = m.id;
    Put(node.subject, m.subject);
    Put(node.nickname, m.senderName);
    node.type = m.rewardType;
    node.u_ryo = m.paid ? 1 : 0;
    // For money this is the amount and for a buff the buff's id. Boxes and cards are rearranged
    // below: a box with id 7 goes out as param1 1 and param2 7.
    node.param1 = m.amount;
    // An item box or a card: one of them, the box's id or the card's character the thing the mail holds.
    if (m.rewardType == kRewardItemBox || m.rewardType == kRewardCard)
    {
        node.param1 = 1;
        node.param2 = m.amount;
    }
    node.seal = m.seal;
    Put(node.date, DateText(m.sentAt));
    // Seconds left, or -1 for a mail that never expires: expiry 500 seen at 440 gives 60. MailList
    // drops expired mails before calling this, so the difference stays above zero.
    node.remain_second = m.expiresAt < 0 ? -1 : static_cast<int32_t>(m.expiresAt - now);
    return node;
}

FrameBytes MailList(const std::vector<Mail>& mails, int64_t now, int32_t result)
{
    std::vector<game::BasicMailListNode> nodes;
    for (const Mail& m : mails)
        if (!m.Expired(now))
            nodes.push_back(Node(m, now));
    game::SC_MailLoad* reply = game::SC_MailLoad::New();
    reply->result = result;
    // Counted after the expired mails were left out, so it matches the nodes appended behind the
    // message. Expired mails keep their rows; they are just not listed.
    reply->count = static_cast<int32_t>(nodes.size());
    return LoopbackGameServer::FrameWithTail(LoopbackGameServer::Frame(reply), nodes);
}

// SC_MailOpen with the mail's text behind it (handle 0 and no text: no such mail).
FrameBytes Opened(const Mail* mail)
{
    game::SC_MailOpen* reply = game::SC_MailOpen::New();
    std::string_view body;
    if (mail != nullptr)
    {
        reply->handle = mail->id;
        Put(reply->nickname, mail->senderName);
        Put(reply->date, DateText(mail->sentAt));
        // Cut to what the 16-bit length field can state, so the cast below loses nothing. The view
        // points into the mail's own text, so the mail has to live until WithText has built the
        // frame.
        body = Fitting(mail->body, UINT16_MAX);
        reply->len_content = static_cast<uint16_t>(body.size());
    }
    return WithText(LoopbackGameServer::Frame(reply), body);
}

FrameBytes DeleteReply(int32_t result, int64_t handle, uint8_t seal)
{
    return Reply<game::SC_MailDelete>([&](game::SC_MailDelete& r) {
        r.result = result;
        r.info.handle = handle;
        r.info.seal = seal;
    });
}

// Refusals leave type and amount at 0; only a successful receive fills them in.
FrameBytes ReceiveReply(int32_t result, int64_t handle, uint8_t seal, uint8_t type = 0, int32_t amount = 0)
{
    return Reply<game::SC_MailItemReceive>([&](game::SC_MailItemReceive& r) {
        r.result = result;
        r.v[0] = type;
        r.v[1] = amount;
        r.info.handle = handle;
        r.info.seal = seal;
    });
}

template <class Msg> FrameBytes UpdatesReply(int32_t result, const std::vector<game::BasicMailUpdate>& updates)
{
    Msg* reply = Msg::New();
    // Decided at compile time, so one template serves update messages with and without a result
    // field. For a message without one, the `result` argument has no effect.
    if constexpr (requires { reply->result; })
        reply->result = result;
    reply->count = static_cast<int32_t>(updates.size());
    return LoopbackGameServer::FrameWithTail(LoopbackGameServer::Frame(reply), updates);
}

FrameBytes WriteReply(int32_t result)
{
    return Reply<game::SC_MailWrite>([&](game::SC_MailWrite& r) { r.result = result; });
}
} // namespace

void MailBoughtBuff(WorldDatabase& db, int64_t account, int32_t buffId, int64_t now)
{
    // Makes the tables itself, so a purchase does not depend on ServeMail having run first.
    db.EnsureTables(kMailTables);
    // The mail's amount carries the buff's id, which Take later passes to GrantBuff. Sender 0
    // stands for the store instead of a player, and the final true marks the mail as paid, so it
    // cannot be deleted while the buff is untaken.
    Deliver(db, account, 0, "VIP Store", "Your buff item", "The buff item you bought. Take it to start it.",
            kRewardBuff, buffId, now, -1, true);
}

bool MailInvitationReward(WorldDatabase& db, int64_t account, game::eMissionRewardType reward, int32_t value,
                          int32_t count, int64_t now)
{
    uint8_t type = 0;
    // A reward kind with no mail counterpart returns false before the database is touched, so the
    // caller knows that nothing was sent.
    switch (reward)
    {
        case game::eMissionRewardType::GOLD: type = kRewardGold; break;
        case game::eMissionRewardType::CRY: type = kRewardCrystals; break;
        case game::eMissionRewardType::FP: type = kRewardFriendPoints; break;
        case game::eMissionRewardType::ST: type = kRewardStamina; break;
        case game::eMissionRewardType::VSTONE: type = kRewardDimensionStones; break;
        case game::eMissionRewardType::CARD: type = kRewardCard; break;
        default: return false;
    }
    db.EnsureTables(kMailTables);
    // count only chooses the wording: 0 gives the text for one friend, 5 gives "5 friends you
    // invited joined the game." The size of the reward is `value`, which for a card names its
    // character.
    const std::string body = count == 0 ? std::string("A friend you invited joined the game. Thank you!")
                                        : std::to_string(count) + " friends you invited joined the game. Thank you!";
    Deliver(db, account, 0, "Invitations", "Invitation reward", body, type, value, now, -1);
    return true;
}

void ServeMail(LoopbackGameServer& server, WorldDatabase& db, WorldClock clock)
{
    // A card taken from a mail is held against the account's card limit and bought goods' handles.
    db.Transact([&] {
        db.EnsureTables(kMailTables);
        EnsureAccountGoods(db);
    });
    // The handlers run after this function has returned, so they hold a pointer to the database
    // and their own copy of the clock. The database must outlive the server's use of them.
    WorldDatabase* d = &db;
    using Frames = std::vector<FrameBytes>;

    AnswerBare(server, db, MSG_COMMAND::CS_MAIL_LOAD,
               [d, clock](int64_t account) {
                   const int64_t now = clock();
                   // The key is per account, such as "mail.welcome.42", so each account gets its
                   // welcome mails once. Deleting them does not bring them back at the next load.
                   SeedOnce(*d, ("mail.welcome." + std::to_string(account)).c_str(),
                            [&] { WelcomeMails(*d, account, now); });
                   // Read after the seeding, so the very first list already holds the welcome
                   // mails. The same `now` dates them and judges expiry.
                   return Frames{MailList(MailsOf(*d, account), now, 0)};
               },
               {MailList({}, 0, kServerError)});
    AnswerOn<game::CS_MailOpen>(
        server, db, MSG_COMMAND::CS_MAIL_OPEN,
        [d](const game::CS_MailOpen& ask, int64_t account) {
            std::optional<Mail> mail = FindMail(*d, account, ask.mail_sid);
            if (mail && mail->seal == kNew)
            {
                // A mail with no reward has nothing left to collect, so opening it goes straight
                // to taken; one with a reward becomes read. Opening it again changes nothing, and
                // expiry is not checked here.
                mail->seal = mail->rewardType == 0 ? kTaken : kRead;
                SetSeal(*d, mail->id, mail->seal);
            }
            return Opened(mail ? &*mail : nullptr);
        },
        [](const auto*) { return Opened(nullptr); });
    AnswerOn<game::CS_MailItemReceive>(
        server, db, MSG_COMMAND::CS_MAIL_ITEM_RECEIVE,
        [d, clock](const game::CS_MailItemReceive& ask, int64_t account) {
            const int64_t id = ask.mail_sid;
            std::optional<Mail> mail = FindMail(*d, account, id);
            // Covers an unknown mail, one without a reward and one already taken, so a repeated
            // request cannot pay twice. For an unknown mail the reply reports the deleted seal.
            if (!mail || !mail->Untaken())
                return Frames{ReceiveReply(kReceiveRefused, id, mail ? mail->seal : kDeleted)};
            if (mail->Expired(clock()))
                return Frames{ReceiveReply(kReceiveExpired, id, mail->seal)};
            Frames buffs;
            int32_t shown = 0;
            // A refusal, such as no room for a card, answers with the unchanged seal, so the mail
            // can be received later.
            if (!Take(*d, *mail, clock(), buffs, &shown))
                return Frames{ReceiveReply(kReceiveRefused, id, mail->seal)};
            // The client's counts of the money the mail paid and the buff it started, ahead of the
            // answer.
            Frames frames = MoneyLeft(*d, account);
            frames.insert(frames.end(), buffs.begin(), buffs.end());
            // Uses kTaken directly because `mail` was read before Take changed the row and still
            // holds the old seal.
            frames.push_back(ReceiveReply(0, id, kTaken, mail->rewardType, shown));
            return frames;
        },
        [](const game::CS_MailItemReceive* ask) {
            // With the message at hand the reply says "try again" and names its mail. A null `ask`
            // has no handle to return, so 0 and the refused code go out.
            return ReceiveReply(ask != nullptr ? kServerError : kReceiveRefused, ask != nullptr ? ask->mail_sid : 0,
                                kNew);
        });
    AnswerBare(server, db, MSG_COMMAND::CS_MAIL_ITEM_RECEIVE_ALL,
               [d, clock](int64_t account) {
                   // One reading of the clock serves the whole sweep, so all mails are judged
                   // against the same moment.
                   const int64_t now = clock();
                   std::vector<game::BasicMailUpdate> taken;
                   Frames buffs;
                   bool someLeft = false;
                   // MailsOf returns a finished list, so Take can change rows during the loop. It
                   // runs newest first: when there is room for one more card, the newest card mail
                   // gets it.
                   for (const Mail& mail : MailsOf(*d, account))
                   {
                       // Expired mails are passed over without counting as left behind.
                       if (!mail.Untaken() || mail.Expired(now))
                           continue;
                       // A mail that cannot be handed out does not stop the rest. If two of three
                       // succeed, the reply lists those two and carries the code for some left.
                       if (Take(*d, mail, now, buffs))
                           taken.push_back({mail.id, kTaken});
                       else
                           someLeft = true;
                   }
                   // The money is read after all rewards are in, so one set of counts covers them
                   // together. With nothing taken there is no change to tell, and the reply goes
                   // out alone.
                   Frames frames = taken.empty() ? Frames{} : MoneyLeft(*d, account);
                   frames.insert(frames.end(), buffs.begin(), buffs.end());
                   frames.push_back(UpdatesReply<game::SC_MailItemReceiveAll>(someLeft ? kReceiveExpired : 0, taken));
                   return frames;
               },
               {UpdatesReply<game::SC_MailItemReceiveAll>(kServerError, {})});
    AnswerOn<game::CS_MailDelete>(
        server, db, MSG_COMMAND::CS_MAIL_DELETE,
        [d](const game::CS_MailDelete& ask, int64_t account) {
            const int64_t id = ask.mail_sid;
            std::optional<Mail> mail = FindMail(*d, account, id);
            if (!mail)
                return DeleteReply(kDeleteUnknown, id, kDeleted);
            // Only a paid item is held back. A gift whose reward was not taken can be deleted, and
            // the reward goes with it.
            if (mail->paid && mail->Untaken())
                return DeleteReply(kDeletePaidItem, id, mail->seal);
            SetSeal(*d, id, kDeleted);
            return DeleteReply(0, id, kDeleted);
        },
        [](const game::CS_MailDelete* ask) {
            return DeleteReply(ask != nullptr ? kServerError : kDeleteUnknown, ask != nullptr ? ask->mail_sid : 0,
                               kNew);
        });
    AnswerBare(server, db, MSG_COMMAND::CS_MAIL_DELETE_ALL,
               [d](int64_t account) {
                   std::vector<game::BasicMailUpdate> gone;
                   // Walks over expired mails too, which the list no longer shows, so they are
                   // marked deleted as well. Paid items still waiting are skipped and stay out of
                   // the reply.
                   for (const Mail& mail : MailsOf(*d, account))
                       if (!(mail.paid && mail.Untaken()))
                       {
                           SetSeal(*d, mail.id, kDeleted);
                           gone.push_back({mail.id, kDeleted});
                       }
                   return Frames{UpdatesReply<game::SC_MailDeleteAll>(0, gone)};
               },
               {UpdatesReply<game::SC_MailDeleteAll>(0, {})});
    AnswerOn<game::CS_MailWrite>(
        server, db, MSG_COMMAND::CS_MAIL_WRITE,
        [d, clock](const game::CS_MailWrite& ask, int64_t account) {
            // The length counts the text's bytes: none, or more than the field holds, is a broken mail.
            if (ask.len == 0 || ask.len > ask.content.Length())
                return WriteReply(kWriteFailed);
            // The text ends at the stated length, even if the field holds more. The check above
            // has made sure that this many bytes are there.
            const std::string text(ask.content.View().substr(0, ask.len));
            const int64_t to = ask.friend_sid;
            // Writing to oneself fails like writing to an account that does not exist.
            if (to == account || !FaceOf(*d, to).exists)
                return WriteReply(kWriteFailed);
            // COUNT(*) always yields one row, so the result of Step needs no test. Expired mails
            // that were not deleted still take up room in this count.
            Statement held = d->Prepare("SELECT COUNT(*) FROM mails WHERE account = ?1 AND seal != 3");
            held.BindAll(to);
            held.Step();
            // Refuses once the limit is reached, so a player's mail can fill the last place but
            // not go beyond it.
            if (held.Int(0) >= kMailboxLimit)
                return WriteReply(kWriteMailboxFull);
            // The subject is the text's first line, as the mailbox lists it.
            const std::string subject(Fitting(text.substr(0, text.find('\n')), 72));
            // The body keeps the whole text, including the line used as subject: "Hi\nSee you" has
            // the subject "Hi" and the full text as body. Reward type 0 and expiry -1 make it a
            // plain letter that does not expire.
            Deliver(*d, to, account, FaceOf(*d, account).nickname, subject, text, 0, 0, clock(), -1);
            return WriteReply(0);
        },
        [](const game::CS_MailWrite* ask) { return WriteReply(ask != nullptr ? kServerError : kWriteFailed); });
}
} // namespace servers
