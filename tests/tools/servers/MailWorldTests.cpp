// The loopback world's mailbox against its database: the mails of the world's players waiting in a
// new account's box, opening, taking a reward (it goes to the account), taking all, an expired mail,
// a mail that does not exist or is another's, a stone box opened and one whose stone does not fit,
// deleting, writing to another account, and a database that fails.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/messages/AccountMessages.gen.h" // SC_UpdateMoney
#include "game/messages/GachaMessages.gen.h"   // SC_UpdateGachaSavedPoint
#include "game/messages/MailMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/messages/StonesMessages.gen.h" // SC_Item_Add, SC_Item_Count
#include "tests/tools/servers/SocialWorldClient.h"
#include "tools/servers/AccountGoods.h" // ReadGoods, WriteGoods
#include "tools/servers/AccountRows.h"  // SetStonesOf
#include "tools/servers/ItemBoxes.h"    // kStoneLimit
#include "tools/servers/MailWorld.h"
#include "tools/servers/SocialPlayers.h"
#include "tools/servers/SocialWorld.h"
#include "tools/servers/WorldDatabase.h"

namespace mailworld
{
using game::MSG_COMMAND;
using namespace socialworld;
using servers::Id;

std::string Describe(const FrameBytes& frame)
{
    const auto id = static_cast<MSG_COMMAND>(frame[0] | frame[1] << 8);
    switch (id)
    {
        case MSG_COMMAND::SC_MAIL_LOAD:
            return "mails " + Words<game::SC_MailLoad, game::BasicMailListNode>(
                                  frame, Read<game::SC_MailLoad>(frame)->count, [](const game::BasicMailListNode& m) {
                                      return std::to_string(m.handle) + ":" + std::string(m.nickname.View()) + ":" +
                                             std::to_string(m.type) + "x" + std::to_string(m.param1) +
                                             (m.param2 != 0 ? "#" + std::to_string(m.param2) : "") + ":" +
                                             std::to_string(m.seal) + ":" + std::to_string(m.remain_second);
                                  });
        case MSG_COMMAND::SC_MAIL_OPEN:
        {
            const auto* r = Read<game::SC_MailOpen>(frame);
            const std::string body(frame.begin() + game::SC_MailOpen::kPackedSize, frame.end());
            return "open " + std::to_string(r->handle) + " '" + body + "' " + std::to_string(r->len_content);
        }
        case MSG_COMMAND::SC_MAIL_ITEM_RECEIVE:
        {
            const auto* r = Read<game::SC_MailItemReceive>(frame);
            return "take result " + std::to_string(r->result) + " " + std::to_string(r->v[0]) + "x" +
                   std::to_string(r->v[1]) + " mail " + std::to_string(r->info.handle) + ":" +
                   std::to_string(r->info.seal);
        }
        case MSG_COMMAND::SC_MAIL_ITEM_RECEIVE_ALL:
        case MSG_COMMAND::SC_MAIL_DELETE_ALL:
        {
            const bool all = id == MSG_COMMAND::SC_MAIL_ITEM_RECEIVE_ALL;
            const int32_t count =
                all ? Read<game::SC_MailItemReceiveAll>(frame)->count : Read<game::SC_MailDeleteAll>(frame)->count;
            const auto word = [](const game::BasicMailUpdate& u) {
                return std::to_string(u.handle) + ":" + std::to_string(u.seal);
            };
            return all ? "took all result " + std::to_string(Read<game::SC_MailItemReceiveAll>(frame)->result) + " " +
                             Words<game::SC_MailItemReceiveAll, game::BasicMailUpdate>(frame, count, word)
                       : "deleted all " + Words<game::SC_MailDeleteAll, game::BasicMailUpdate>(frame, count, word);
        }
        case MSG_COMMAND::SC_MAIL_DELETE:
        {
            const auto* r = Read<game::SC_MailDelete>(frame);
            return "delete result " + std::to_string(r->result) + " mail " + std::to_string(r->info.handle) + ":" +
                   std::to_string(r->info.seal);
        }
        case MSG_COMMAND::SC_UPDATE_MONEY:
        {
            const auto* r = Read<game::SC_UpdateMoney>(frame);
            return "money " + std::to_string(r->gold) + "/" + std::to_string(r->stone);
        }
        case MSG_COMMAND::SC_UPDATE_GACHA_SAVED_POINT:
            return "stones " + std::to_string(Read<game::SC_UpdateGachaSavedPoint>(frame)->point);
        case MSG_COMMAND::SC_ITEM_ADD:
        {
            const auto* r = Read<game::SC_Item_Add>(frame);
            return "stone " + std::to_string(r->item.sid) + ":" + std::to_string(r->item.id) + " level " +
                   std::to_string(r->item.level);
        }
        case MSG_COMMAND::SC_ITEM_COUNT:
            return "stone count " + std::to_string(Read<game::SC_Item_Count>(frame)->count);
        case MSG_COMMAND::SC_MAIL_WRITE:
            return "write result " + std::to_string(Read<game::SC_MailWrite>(frame)->result);
        default: return "reply " + std::to_string(static_cast<int>(id));
    }
}

FrameBytes OfMail(MSG_COMMAND command, int64_t mail)
{
    return FrameBuilder(Id(command)).I64(mail).Finish();
}

FrameBytes Write(int64_t to, const std::string& text, int len = -1)
{
    return FrameBuilder(Id(MSG_COMMAND::CS_MAIL_WRITE))
        .I32(static_cast<int32_t>(to))
        .Text(text, 600)
        .U16(static_cast<uint16_t>(len < 0 ? text.size() : len))
        .Finish();
}

void Walk(World& world, Client& client, const std::vector<Step>& steps)
{
    WalkSteps(world, client, steps, Describe);
}

constexpr const char* kHoldings =
    "SELECT gold || ' ' || crystals || ' ' || friend_points || ' ' || dimension_stones FROM accounts WHERE id = 1";
constexpr const char* kSeals =
    "SELECT group_concat(mail, ' ') FROM (SELECT id || ':' || seal AS mail FROM mails WHERE account = 1 ORDER BY id)";
// A new account's mailbox, newest first; the oldest holds a stone box (one box 901).
constexpr const char* kWelcomeMails = "mails [4:Winger:0x0:0:-1 3:Captain:4x200:0:259200 2:Keeper:2x10:0:604800 "
                                      "1:Rival:1x5000:0:-1 5:Rival:21x30:0:-1 6:Keeper:12x1#901:0:-1]";
// The account's stones: how many, and the last one's handle.
constexpr const char* kStones = "SELECT count(*) || ' ' || max(key) FROM stones WHERE account = 1";

TEST(MailWorld, TheWorldsMailsAreOpenedTakenAndDeletedAndTheRewardsGoToTheAccount)
{
    World world;
    const auto client = world.Connect();
    // Mails 1-6: Rival's gold, Keeper's crystals (a week), Captain's friend points (three days),
    // Winger's greeting, Rival's dimension stones and Keeper's stone box, sent first; newest first. A
    // reward taken is told by the account's money ahead of the answer.
    const std::vector<Step> steps = {
        {"the world's mails wait", Bare(MSG_COMMAND::CS_MAIL_LOAD), kWelcomeMails, kHoldings, "0 0 0 0"},
        {"loaded again, the same", Bare(MSG_COMMAND::CS_MAIL_LOAD), kWelcomeMails},
        {"a mail without a reward is read and done", OfMail(MSG_COMMAND::CS_MAIL_OPEN, 4),
         "open 4 'Our club trains on Sunday. Come along!' 38", kSeals, "1:0 2:0 3:0 4:2 5:0 6:0"},
        {"a rewarded mail is read", OfMail(MSG_COMMAND::CS_MAIL_OPEN, 1),
         "open 1 'Good luck in your first season. Here is some gold to start with.' 64", kSeals,
         "1:1 2:0 3:0 4:2 5:0 6:0"},
        {"no such mail", OfMail(MSG_COMMAND::CS_MAIL_OPEN, 99), "open 0 '' 0"},
        {"the gold goes to the account", OfMail(MSG_COMMAND::CS_MAIL_ITEM_RECEIVE, 1),
         "money 5000/0 | stones 0 | take result 0 1x5000 mail 1:2", kHoldings, "5000 0 0 0", 3},
        {"the dimension stones too", OfMail(MSG_COMMAND::CS_MAIL_ITEM_RECEIVE, 5),
         "money 5000/0 | stones 30 | take result 0 21x30 mail 5:2", kHoldings, "5000 0 0 30", 3},
        {"taken once", OfMail(MSG_COMMAND::CS_MAIL_ITEM_RECEIVE, 1), "take result 2 0x0 mail 1:2", kHoldings,
         "5000 0 0 30"},
        {"nothing to take", OfMail(MSG_COMMAND::CS_MAIL_ITEM_RECEIVE, 4), "take result 2 0x0 mail 4:2"},
        {"no mail to take from", OfMail(MSG_COMMAND::CS_MAIL_ITEM_RECEIVE, 99), "take result 2 0x0 mail 99:3"},
        {"deleted", OfMail(MSG_COMMAND::CS_MAIL_DELETE, 4), "delete result 0 mail 4:3", kSeals,
         "1:2 2:0 3:0 4:3 5:2 6:0"},
        {"deleted twice", OfMail(MSG_COMMAND::CS_MAIL_DELETE, 4), "delete result 2 mail 4:3"},
        {"a deleted mail is not listed", Bare(MSG_COMMAND::CS_MAIL_LOAD),
         "mails [3:Captain:4x200:0:259200 2:Keeper:2x10:0:604800 1:Rival:1x5000:2:-1 5:Rival:21x30:2:-1 "
         "6:Keeper:12x1#901:0:-1]"},
    };
    Walk(world, *client, steps);
    // Four days on, Captain's mail has expired: it is not listed and its points cannot be taken; all
    // the rest is taken at once.
    world.Advance(4 * servers::kDaySeconds);
    Walk(world, *client,
         {{"expired, not listed", Bare(MSG_COMMAND::CS_MAIL_LOAD),
           "mails [2:Keeper:2x10:0:259200 1:Rival:1x5000:2:-1 5:Rival:21x30:2:-1 6:Keeper:12x1#901:0:-1]"},
          {"expired, not taken", OfMail(MSG_COMMAND::CS_MAIL_ITEM_RECEIVE, 3), "take result 1 0x0 mail 3:0", kHoldings,
           "5000 0 0 30"},
          {"all that is left, the stone box opened", Bare(MSG_COMMAND::CS_MAIL_ITEM_RECEIVE_ALL),
           "money 5000/10 | stones 30 | stone 9104:902 level 1 | stone count 4 | took all result 0 [2:2 6:2]",
           kHoldings, "5000 10 0 30", 5},
          {"nothing left to take", Bare(MSG_COMMAND::CS_MAIL_ITEM_RECEIVE_ALL), "took all result 0 []"},
          {"all deleted, the expired one too", Bare(MSG_COMMAND::CS_MAIL_DELETE_ALL),
           "deleted all [3:3 2:3 1:3 5:3 6:3]"},
          {"an empty box", Bare(MSG_COMMAND::CS_MAIL_LOAD), "mails []"}});
}

// The stone box of a mail is opened when it is taken: a level-1 stone of the box's (901 and 902 in
// turn, ItemBoxes.h) held by the account, told to the client with the count it holds, and named by
// the answer; a stone that does not fit the storage leaves the box in its mail, alone or among all.
TEST(MailWorld, AMailsItemBoxIsOpenedIntoAStoneThatFitsTheAccountsStorage)
{
    {
        World world;
        const auto client = world.Connect();
        Walk(world, *client,
             {{"the mails", Bare(MSG_COMMAND::CS_MAIL_LOAD), kWelcomeMails, kStones, "3 9103"},
              {"the box taken: its stone", OfMail(MSG_COMMAND::CS_MAIL_ITEM_RECEIVE, 6),
               "money 0/0 | stones 0 | stone 9104:902 level 1 | stone count 4 | take result 0 12x902 mail 6:2", kStones,
               "4 9104", 5},
              {"taken once", OfMail(MSG_COMMAND::CS_MAIL_ITEM_RECEIVE, 6), "take result 2 0x0 mail 6:2", kStones,
               "4 9104"}});
    }
    World world;
    const auto client = world.Connect();
    world.Db().Transact([&] {
        std::vector<game::BasicItem> stones(servers::kStoneLimit);
        for (size_t i = 0; i < stones.size(); ++i)
            stones[i] = {static_cast<int64_t>(9101 + i), 901, 1, 0, 0, {}, {}};
        servers::SetStonesOf(world.Db(), 1, stones);
    });
    Walk(world, *client,
         {{"the mails", Bare(MSG_COMMAND::CS_MAIL_LOAD), kWelcomeMails},
          {"a full storage: the box stays", OfMail(MSG_COMMAND::CS_MAIL_ITEM_RECEIVE, 6), "take result 2 0x0 mail 6:0",
           kStones, "100 9200"},
          {"all but the box taken", Bare(MSG_COMMAND::CS_MAIL_ITEM_RECEIVE_ALL),
           "money 5000/10 | stones 30 | took all result 1 [3:2 2:2 1:2 5:2]", kSeals, "1:2 2:2 3:2 4:0 5:2 6:0", 3}});
    EXPECT_EQ(world.Rows(kStones), "100 9200");
}

// A card by mail (an invitation's): held at level 1 and told to the client (SC_Card) ahead of the
// answer when the inventory has room; with none the mail keeps it, alone or among all.
TEST(MailWorld, AMailsCardIsHeldWhenTheInventoryHasRoom)
{
    World world;
    const auto client = world.Connect();
    Walk(world, *client, {{"the mails", Bare(MSG_COMMAND::CS_MAIL_LOAD), kWelcomeMails}});
    world.Db().Transact([&] {
        ASSERT_TRUE(servers::MailInvitationReward(world.Db(), 1, game::eMissionRewardType::CARD, 10101, 10, 0));
    });
    const auto capacity = [&](int64_t cards) {
        world.Db().Transact([&] {
            servers::AccountGoods goods = servers::ReadGoods(world.Db(), 1);
            goods.cardCapacity = cards;
            servers::WriteGoods(world.Db(), 1, goods);
        });
    };
    constexpr const char* kCards =
        "SELECT count(*) || ' ' || coalesce(max(character_id), 0) FROM cards WHERE account = 1";
    const std::string held = world.Rows(kCards);
    const std::string card = std::to_string(static_cast<int>(MSG_COMMAND::SC_CARD));
    capacity(0);
    Walk(world, *client,
         {{"listed as one card", Bare(MSG_COMMAND::CS_MAIL_LOAD),
           "mails [4:Winger:0x0:0:-1 3:Captain:4x200:0:259200 2:Keeper:2x10:0:604800 1:Rival:1x5000:0:-1 "
           "5:Rival:21x30:0:-1 6:Keeper:12x1#901:0:-1 7:Invitations:3x1#10101:0:-1]"},
          {"no room: the card stays", OfMail(MSG_COMMAND::CS_MAIL_ITEM_RECEIVE, 7), "take result 2 0x0 mail 7:0",
           kCards, held},
          {"nor among all", Bare(MSG_COMMAND::CS_MAIL_ITEM_RECEIVE_ALL),
           "money 5000/10 | stones 30 | stone 9104:902 level 1 | stone count 4 | took all result 1 [3:2 2:2 1:2 5:2 "
           "6:2]",
           kSeals, "1:2 2:2 3:2 4:0 5:2 6:2 7:0", 5}});
    capacity(servers::kFirstCardCapacity);
    Walk(world, *client,
         {{"room: the card is held", OfMail(MSG_COMMAND::CS_MAIL_ITEM_RECEIVE, 7),
           "money 5000/10 | stones 30 | reply " + card + " | take result 0 3x10101 mail 7:2", kCards, "1 10101", 4},
          {"taken once", OfMail(MSG_COMMAND::CS_MAIL_ITEM_RECEIVE, 7), "take result 2 0x0 mail 7:2", kCards,
           "1 10101"}});
    EXPECT_EQ(held, "0 0");
}

// A bought item's mail (the VIP store's buff, paid for) is listed as the others; its deletion is
// refused while its item is not taken, deleting all leaves it, and once the item is taken it goes.
TEST(MailWorld, ABoughtItemsMailIsKeptUntilItsItemIsTaken)
{
    World world;
    const auto client = world.Connect();
    Walk(world, *client, {{"the world's mails", Bare(MSG_COMMAND::CS_MAIL_LOAD), kWelcomeMails}});
    servers::WorldDatabase& db = world.Db();
    db.Transact([&] { servers::MailBoughtBuff(db, 1, 1, world.Now()); });
    constexpr const char* kPaid = "SELECT paid || ':' || seal FROM mails WHERE id = 7";
    Walk(world, *client,
         {{"listed first, a buff", Bare(MSG_COMMAND::CS_MAIL_LOAD),
           "mails [7:VIP Store:13x1:0:-1 4:Winger:0x0:0:-1 3:Captain:4x200:0:259200 2:Keeper:2x10:0:604800 "
           "1:Rival:1x5000:0:-1 5:Rival:21x30:0:-1 6:Keeper:12x1#901:0:-1]",
           kPaid, "1:0"},
          {"not deleted while its item waits", OfMail(MSG_COMMAND::CS_MAIL_DELETE, 7), "delete result 3 mail 7:0",
           kPaid, "1:0"},
          {"nor among all", Bare(MSG_COMMAND::CS_MAIL_DELETE_ALL), "deleted all [4:3 3:3 2:3 1:3 5:3 6:3]", kPaid,
           "1:0"},
          {"its buff taken", OfMail(MSG_COMMAND::CS_MAIL_ITEM_RECEIVE, 7),
           "money 0/0 | stones 0 | reply 233 | take result 0 13x1 mail 7:2", kPaid, "1:2", 4},
          {"then deleted", OfMail(MSG_COMMAND::CS_MAIL_DELETE, 7), "delete result 0 mail 7:3", kPaid, "1:3"}});
}

TEST(MailWorld, AMailWrittenToAnotherAccountWaitsInItsBox)
{
    World world;
    world.Run("UPDATE accounts SET nickname = 'Kesto' WHERE id = 1");
    const int64_t rival = servers::SocialPlayers()[0].account;
    const auto client = world.Connect();
    constexpr const char* kRivalsMail =
        "SELECT sender_name || ':' || subject || ':' || body FROM mails WHERE account = 7001";
    Walk(world, *client,
         {{"written", Write(rival, "Good game!\nSee you."), "write result 0", kRivalsMail,
           "Kesto:Good game!:Good game!\nSee you."},
          {"to nobody", Write(4711, "Hello"), "write result 1"},
          {"to oneself", Write(1, "Hello"), "write result 1"},
          {"an empty text", Write(rival, ""), "write result 1"},
          {"a length past the text", Write(rival, "Hi", 40), "write result 1",
           "SELECT COUNT(*) FROM mails WHERE account = 7001", "1"}});
    // A full box takes no more.
    for (int i = 1; i < servers::kMailboxLimit; ++i)
        world.Run("INSERT INTO mails (account, sender, sender_name, subject, body, sent_at) VALUES (7001, 1, 'Kesto', "
                  "'x', 'x', 0)");
    Walk(world, *client, {{"a full box", Write(rival, "One more"), "write result 3"}});
}

TEST(MailWorld, AMailOfAnotherAccountAndAFailingDatabaseChangeNothing)
{
    World world;
    const auto client = world.Connect();
    const auto other = world.Connect();
    ASSERT_TRUE(world.SignIn(*other, servers::SocialPlayers()[3].account));
    Walk(world, *client, {{"the account's mails", Bare(MSG_COMMAND::CS_MAIL_LOAD), kWelcomeMails}});
    Walk(world, *other,
         {{"another's mail is not opened", OfMail(MSG_COMMAND::CS_MAIL_OPEN, 1), "open 0 '' 0"},
          {"nor taken", OfMail(MSG_COMMAND::CS_MAIL_ITEM_RECEIVE, 1), "take result 2 0x0 mail 1:3"},
          {"nor deleted", OfMail(MSG_COMMAND::CS_MAIL_DELETE, 1), "delete result 2 mail 1:3", kSeals,
           "1:0 2:0 3:0 4:0 5:0 6:0"}});
    world.Db().FailNextWrite();
    Walk(world, *client,
         {{"the disk is full", OfMail(MSG_COMMAND::CS_MAIL_ITEM_RECEIVE, 1), "take result 1 0x0 mail 1:0", kHoldings,
           "0 0 0 0"},
          {"then it is not", OfMail(MSG_COMMAND::CS_MAIL_ITEM_RECEIVE, 1),
           "money 5000/0 | stones 0 | take result 0 1x5000 mail 1:2", kHoldings, "5000 0 0 0", 3}});
}
// The world's database file held locked by another program (a write transaction of its own): the
// mail's take waits out the lock, then is answered with the server's error and leaves the mail and
// the account as they were; once the lock goes the same take is paid.
TEST(MailWorld, AMailTakenWhileTheDatabaseIsLockedIsRefusedAndChangesNothing)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("kesto-mailworld-locked-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / "account.db").string();
    World world;
    std::string note;
    std::shared_ptr<servers::WorldDatabase> file = servers::WorldDatabase::Open(path, note);
    ASSERT_NE(file, nullptr) << note;
    world.Server().SetWorld(file);
    // The social world made in the file's world, as the content server program does.
    servers::ServeTheSocialWorld(world.Server(), [&world] { return world.Now(); });
    const auto client = world.Connect();
    Walk(world, *client, {{"the account's mails", Bare(MSG_COMMAND::CS_MAIL_LOAD), kWelcomeMails}});

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::vector<FrameBytes> refused = client->Ask(OfMail(MSG_COMMAND::CS_MAIL_ITEM_RECEIVE, 1), 1);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(Describe(refused[0]), "take result 1 0x0 mail 1:0") << "the server's error";
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(world.Rows(kHoldings), "0 0 0 0");
    EXPECT_EQ(world.Rows(kSeals), "1:0 2:0 3:0 4:0 5:0 6:0");

    Walk(world, *client,
         {{"the lock gone", OfMail(MSG_COMMAND::CS_MAIL_ITEM_RECEIVE, 1),
           "money 5000/0 | stones 0 | take result 0 1x5000 mail 1:2", kHoldings, "5000 0 0 0", 3}});
    fs::remove_all(folder);
}
} // namespace mailworld
