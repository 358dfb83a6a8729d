// The accounts' buffs in the loopback world's database: a buff mail taken starts its buff for the
// buff item's hours on the server's clock, a second one extends it, a mail of a buff the design data
// has none of is refused; the VIP store's buff item comes as such a mail; the login lists the buffs
// still running with the seconds they have left, and none once they have ended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/messages/LoginMessages.gen.h"
#include "game/messages/MailMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/messages/VipStoreMessages.gen.h"
#include "tests/tools/servers/SocialWorldClient.h"
#include "tools/servers/BuffWorld.h"
#include "tools/servers/MailWorld.h"

namespace buffworld
{
using game::MSG_COMMAND;
using namespace socialworld;
using servers::Id;

constexpr int64_t kHour = 3600;

std::string BuffWord(const game::BasicBuff& b)
{
    return std::to_string(b.buff_id) + ":" + std::to_string(b.remain_time) + ":" + std::to_string(b.level);
}

std::string Describe(const FrameBytes& frame)
{
    const auto id = static_cast<MSG_COMMAND>(frame[0] | frame[1] << 8);
    switch (id)
    {
        case MSG_COMMAND::SC_BUFF:
        {
            const auto* r = Read<game::SC_Buff>(frame);
            return "buff " + std::to_string(r->type) + " " + BuffWord(r->buff);
        }
        case MSG_COMMAND::SC_BUFF_LIST:
            return "buffs " + Words<game::SC_BuffList, game::BasicBuff>(
                                  frame, Read<game::SC_BuffList>(frame)->buff_count, BuffWord);
        case MSG_COMMAND::SC_MAIL_ITEM_RECEIVE:
        {
            const auto* r = Read<game::SC_MailItemReceive>(frame);
            return "take result " + std::to_string(r->result) + " " + std::to_string(r->v[0]) + "x" +
                   std::to_string(r->v[1]);
        }
        case MSG_COMMAND::SC_BUY_VIP_STORE:
        {
            const auto* r = Read<game::SC_BuyVipStore>(frame);
            return "vip " + std::to_string(r->vip_category_id) + " error " + std::to_string(r->error_code);
        }
        default: return "reply " + std::to_string(static_cast<int>(id));
    }
}

FrameBytes Take(int64_t mail)
{
    return FrameBuilder(Id(MSG_COMMAND::CS_MAIL_ITEM_RECEIVE)).I64(mail).Finish();
}

// The buff mails a test puts in the account's mailbox at the world's clock; the id of the last.
int64_t MailBuff(World& world, int32_t buffId)
{
    servers::WorldDatabase& db = world.Db();
    db.Transact([&] { servers::MailBoughtBuff(db, 1, buffId, world.Now()); });
    return std::stoll(world.Rows("SELECT max(id) FROM mails"));
}

// The buffs a login of account 1 lists (SC_BUFF_LIST among its replies, one more than a login
// without buffs has); "none" when the login has no list.
std::string LoggedInBuffs(World& world, bool listed = true)
{
    const auto client = world.Connect();
    world.Run("UPDATE accounts SET platform_user = 'user-1' WHERE id = 1");
    game::CS_Login* login = game::CS_Login::New();
    login->szID.SetBytes("user-1");
    std::string buffs = "none";
    for (const FrameBytes& frame :
         client->Ask(servers::LoopbackGameServer::Frame(login), World::kLoginReplies + (listed ? 1 : 0)))
        if (frame[0] == static_cast<uint8_t>(Id(MSG_COMMAND::SC_BUFF_LIST)) && frame[1] == 0)
            buffs = Describe(frame);
    return buffs;
}

constexpr const char* kBuffRows =
    "SELECT group_concat(b, ' ') FROM (SELECT buff_id || ':' || (ends_at - 1799056800) AS b FROM buffs ORDER BY id)";

TEST(BuffWorld, ABuffMailStartsOrExtendsItsBuffAndTheLoginListsTheBuffsStillRunning)
{
    World world;
    // The login reads the world's clock too.
    world.Server().SetClock([&world] { return world.Now() * 1000; });
    const auto client = world.Connect();
    EXPECT_EQ(LoggedInBuffs(world, false), "none") << "an account without buffs is sent no list";
    const int64_t exp = MailBuff(world, 1);
    const int64_t gold = MailBuff(world, 2);
    const int64_t unknown = MailBuff(world, 99);
    const std::string expTaken = "take result 0 13x1";
    const std::vector<Step> steps = {
        {"the experience buff starts for 72 hours", Take(exp), "buff 0 1:259200:1 | " + expTaken, kBuffRows, "1:259200",
         4},
        {"a buff the design data has none of", Take(unknown), "take result 2 0x0", kBuffRows, "1:259200"},
        {"the gold buff for 24 hours", Take(gold), "buff 0 2:86400:1 | take result 0 13x2", kBuffRows,
         "1:259200 2:86400", 4},
    };
    // MoneyLeft's two frames come ahead of the buff's.
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        std::vector<FrameBytes> frames = client->Ask(step.request, step.replies);
        ASSERT_EQ(frames.size(), step.replies);
        if (frames.size() > 2)
            frames.erase(frames.begin(), frames.begin() + 2);
        std::string lines;
        for (const FrameBytes& f : frames)
            lines += (lines.empty() ? "" : " | ") + Describe(f);
        EXPECT_EQ(lines, step.reply);
        EXPECT_EQ(world.Rows(step.query), step.rows);
    }
    EXPECT_EQ(LoggedInBuffs(world), "buffs [1:259200:1 2:86400:1]");

    // Ten hours on, the experience buff bought again runs its 62 hours left and 72 more.
    world.Advance(10 * kHour);
    const int64_t again = MailBuff(world, 1);
    std::vector<FrameBytes> frames = client->Ask(Take(again), 4);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(Describe(frames[2]), "buff 1 1:482400:1");
    EXPECT_EQ(LoggedInBuffs(world), "buffs [1:482400:1 2:50400:1]");
    // A day later the gold buff has ended: the login leaves it out, and the world forgets it.
    world.Advance(24 * kHour);
    EXPECT_EQ(LoggedInBuffs(world), "buffs [1:396000:1]");
    EXPECT_EQ(world.Rows(kBuffRows), "1:518400");
}

TEST(BuffWorld, TheVipStoresBuffItemComesAsABuffMail)
{
    World world;
    world.Run("UPDATE accounts SET dimension_stones = 80 WHERE id = 1");
    const auto client = world.Connect();
    // The account's store, its buff item bought out at first, given one more purchase.
    ASSERT_EQ(client->Ask(FrameBuilder(Id(MSG_COMMAND::CS_VIP_STORE_BUYABLE)).Finish()).size(), 1u);
    world.Run("UPDATE vip_store_left SET remain = 1 WHERE account_id = 1 AND category = 4");
    const std::vector<FrameBytes> bought =
        client->Ask(FrameBuilder(Id(MSG_COMMAND::CS_BUY_VIP_STORE)).I32(4).I32(0).Finish(), 2);
    ASSERT_EQ(bought.size(), 2u);
    EXPECT_EQ(Describe(bought[1]), "vip 4 error 0");
    EXPECT_EQ(world.Rows("SELECT sender_name || ':' || reward_type || 'x' || amount FROM mails WHERE account = 1"),
              "VIP Store:13x1");
    EXPECT_EQ(world.Rows("SELECT dimension_stones FROM accounts WHERE id = 1"), "30");
}
} // namespace buffworld
