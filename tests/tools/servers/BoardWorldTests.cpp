// The loopback world's boards and the lobby's boxes against its database: the world's posts on a
// character's forum, best posts, paging, a post written, voted on and deleted, a club's board for
// its members only; the gift box's openings on the server's clock, its rewards going to the
// account; the notice bubble's texts; and an answer for every request kind of the social screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/messages/AccountMessages.gen.h"
#include "game/messages/ClubHistoryMessages.gen.h"
#include "game/messages/LoginMessages.gen.h"
#include "game/messages/MessageRegistry.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/messages/ProfileMessages.gen.h"
#include "game/messages/VipStoreMessages.gen.h"
#include "tests/tools/servers/SocialWorldClient.h"
#include "tools/servers/BoardWorld.h"
#include "tools/servers/ClubWorld.h"
#include "tools/servers/LobbyWorld.h"

namespace boardworld
{
using game::MSG_COMMAND;
using namespace socialworld;
using servers::Id;

// One post as sid:message:for/against, so an expected text pins the order, the wording and both
// counters at once: the world's first post reads "1:Best striker.:42/0".
std::string Post(const game::BBS& p)
{
    return std::to_string(p.bbs_sid) + ":" + std::string(p.message.View()) + ":" + std::to_string(p.recomm) + "/" +
           std::to_string(p.nonrecomm);
}

// Turns a reply into the text the steps compare. A command without a case still yields its number,
// which is how the club join further down is checked as "reply 506" without decoding its body;
// giving such a command a case changes the text that step has to expect.
std::string Describe(const FrameBytes& frame)
{
    // The command id is the frame's first two bytes, low byte first: 0xFA and 0x01 give 250 + 256
    // = 506. The shift binds tighter than the or, so the high byte is moved before the two are
    // joined.
    const auto id = static_cast<MSG_COMMAND>(frame[0] | frame[1] << 8);
    switch (id)
    {
        case MSG_COMMAND::SC_BBS_LIST_BEST:
            return "best " +
                   Words<game::SC_BBS_List_Best, game::BBS>(frame, Read<game::SC_BBS_List_Best>(frame)->count, Post);
        case MSG_COMMAND::SC_BBS_LIST:
            return "posts " + Words<game::SC_BBS_List, game::BBS>(frame, Read<game::SC_BBS_List>(frame)->count, Post);
        case MSG_COMMAND::SC_BBS_ADD: return "add result " + std::to_string(Read<game::SC_BBS_Add>(frame)->result);
        case MSG_COMMAND::SC_BBS_DEL: return "delete result " + std::to_string(Read<game::SC_BBS_Del>(frame)->result);
        case MSG_COMMAND::SC_BBS_RECOMMEND:
        {
            // The reply repeats the vote's type, so the text tells a recommendation (0) from a
            // vote against (1) as well as whether it counted.
            const auto* r = Read<game::SC_BBS_Recommend>(frame);
            return "vote " + std::to_string(r->recommend_type) + " result " + std::to_string(r->result);
        }
        case MSG_COMMAND::SC_CLUB_BBS_LIST:
            return "board " + Words<game::SC_Club_BBS_List, game::Club_BBS_List>(
                                  frame, Read<game::SC_Club_BBS_List>(frame)->count, [](const game::Club_BBS_List& p) {
                                      return std::to_string(p.club_bbs_sid) + ":" + std::string(p.nickname.View()) +
                                             ":" + std::string(p.bbs_msg.View());
                                  });
        case MSG_COMMAND::SC_CLUB_BBS_ADD:
            return "board add result " + std::to_string(Read<game::SC_Club_BBS_Add>(frame)->result);
        case MSG_COMMAND::SC_CLUB_BBS_DEL:
            return "board delete result " + std::to_string(Read<game::SC_Club_BBS_Del>(frame)->result);
        case MSG_COMMAND::SC_UPDATE_USER_EXP:
        {
            const auto* r = Read<game::SC_UpdateUserExp>(frame);
            return "level " + std::to_string(r->current_level) + " exp " + std::to_string(r->current_exp) + "/" +
                   std::to_string(r->max_exp);
        }
        case MSG_COMMAND::SC_DISPLAY:
        {
            const auto* r = Read<game::SC_Display>(frame);
            // Both texts follow the fixed part with nothing between them: size_notice is where the
            // notice ends and the news is whatever remains. With a size_notice of 5 and a tail of
            // 12 bytes, the news is the last 7. A size_notice past the tail's end makes the second
            // substr throw std::out_of_range.
            const std::string tail(frame.begin() + game::SC_Display::kPackedSize, frame.end());
            return "notice '" + tail.substr(0, static_cast<size_t>(r->size_notice)) + "' news '" +
                   tail.substr(static_cast<size_t>(r->size_notice)) + "'";
        }
        case MSG_COMMAND::SC_UPDATE_GIFTBOX:
        {
            const auto* r = Read<game::SC_UpdateGiftBox>(frame);
            return "gift box left " + std::to_string(r->remain_count) + " wait " + std::to_string(r->remain_second);
        }
        case MSG_COMMAND::SC_MAINTENANCE:
            return "maintenance in " + std::to_string(Read<game::SC_Maintenance>(frame)->remain_start_time);
        default: return "reply " + std::to_string(static_cast<int>(id));
    }
}

// Fixes Describe as the reader of the replies, so the shared walker compares in this namespace's
// wording.
void Walk(World& world, Client& client, const std::vector<Step>& steps)
{
    WalkSteps(world, client, steps, Describe);
}

// The forum test's SQL spells this id out again as 10101, so the two have to change together.
constexpr int32_t kCharacter = 10101;

// The meaning of `from` depends on `sort`. With 1 (newest first) it is a post's sid and the page
// holds the posts below it, 0 meaning from the top; with 0 (most recommended first) it is a number
// of posts to skip. So List(1, 1) is empty, while List(0, 2) gives the third post of the ranking.
FrameBytes List(uint8_t sort, int64_t from)
{
    return FrameBuilder(Id(MSG_COMMAND::CS_BBS_LIST)).I32(kCharacter).U8(sort).I64(from).Finish();
}

// The text is sent as given, so the " ** " of a later step reaches the server and is refused there
// with result 1.
FrameBytes Add(const std::string& text, int32_t character = kCharacter)
{
    return FrameBuilder(Id(MSG_COMMAND::CS_BBS_ADD)).I32(character).Text(text, 600).Finish();
}

// Type 0 raises the post's recomm and type 1 its nonrecomm, as the steps read back from
// forum_posts.
FrameBytes Vote(int64_t post, uint8_t type)
{
    return FrameBuilder(Id(MSG_COMMAND::CS_BBS_RECOMMEND)).I64(post).U8(type).Finish();
}

// Listing and deleting share one body, club and then sid, but read the sid differently: a list
// takes it as the post to page below (0 for the first page), a delete as the post to remove.
FrameBytes ClubBoard(MSG_COMMAND command, int32_t club, int64_t sid)
{
    return FrameBuilder(Id(command)).I32(club).I64(sid).Finish();
}

FrameBytes ClubPost(int32_t club, const std::string& text)
{
    return FrameBuilder(Id(MSG_COMMAND::CS_CLUB_BBS_ADD)).I32(club).Text(text, 600).Finish();
}

// The steps share one world and build on one another: the world starts with posts 1 to 3, the
// written one becomes sid 4, and the delete steps name that number. Inserting another successful
// post before them would shift it.
TEST(BoardWorld, AForumListsTheWorldsPostsTakesANewOneAndItsVotes)
{
    World world;
    world.Run("UPDATE accounts SET nickname = 'Kesto' WHERE id = 1");
    const auto client = world.Connect();
    // The query on player_id 10101 finds just the new text, so the world's three posts are not
    // stored under that character, which is why forum 20202 lists them too but not post 4.
    // Refusals: an add gives 4 for a repeated text and 1 for an empty one; a vote gives 2 the
    // second time and 3 for an unknown post; a delete gives 2 for another's post and 3 once it is
    // gone. The second vote leaves recomm at 2.
    const std::vector<Step> steps = {
        {"the best post", FrameBuilder(Id(MSG_COMMAND::CS_BBS_LIST_BEST)).I32(kCharacter).Finish(),
         "best [1:Best striker.:42/0]"},
        {"newest first", List(1, 0),
         "posts [3:Fast on the wing.:3/0 2:Needs a better skill.:1/0 1:Best striker.:42/0]"},
        {"nothing below the last", List(1, 1), "posts []"},
        {"most recommended first", List(0, 0),
         "posts [1:Best striker.:42/0 3:Fast on the wing.:3/0 2:Needs a better skill.:1/0]"},
        {"from an offset", List(0, 2), "posts [2:Needs a better skill.:1/0]"},
        {"written", Add("Great passes."), "add result 0",
         "SELECT group_concat(message, ' | ') FROM forum_posts WHERE player_id = 10101", "Great passes."},
        {"the same again", Add("Great passes."), "add result 4"},
        {"an empty text", Add(" ** "), "add result 1"},
        {"another character's forum does not list it",
         FrameBuilder(Id(MSG_COMMAND::CS_BBS_LIST)).I32(20202).U8(1).I64(0).Finish(),
         "posts [3:Fast on the wing.:3/0 2:Needs a better skill.:1/0 1:Best striker.:42/0]"},
        {"recommended", Vote(2, 0), "vote 0 result 0", "SELECT recomm FROM forum_posts WHERE sid = 2", "2"},
        {"once", Vote(2, 0), "vote 0 result 2", "SELECT recomm FROM forum_posts WHERE sid = 2", "2"},
        {"voted against", Vote(3, 1), "vote 1 result 0", "SELECT nonrecomm FROM forum_posts WHERE sid = 3", "1"},
        {"no such post", Vote(99, 0), "vote 0 result 3"},
        {"another's post stays", FrameBuilder(Id(MSG_COMMAND::CS_BBS_DEL)).I64(1).Finish(), "delete result 2"},
        {"the own post goes", FrameBuilder(Id(MSG_COMMAND::CS_BBS_DEL)).I64(4).Finish(), "delete result 0",
         "SELECT COUNT(*) FROM forum_posts", "3"},
        {"gone", FrameBuilder(Id(MSG_COMMAND::CS_BBS_DEL)).I64(4).Finish(), "delete result 3"},
    };
    Walk(world, *client, steps);
}

TEST(BoardWorld, AClubsBoardTakesItsMembersPosts)
{
    World world;
    // The board prints its writers' nicknames, so the account needs a known one for
    // "3:Kesto:Hello!" to match.
    world.Run("UPDATE accounts SET nickname = 'Kesto' WHERE id = 1");
    const auto client = world.Connect();
    // The same post is tried before and after joining: first result 3 with club_posts still at 2
    // rows, then result 0 as post 3. The last step names post 2, which is on the free club's
    // board, through the approval club and gets 3, not the 2 that a post of another member gets in
    // its own club.
    Walk(world, *client,
         {{"the first club's board", ClubBoard(MSG_COMMAND::CS_CLUB_BBS_LIST, servers::kFreeClub, 0),
           "board [2:Rival:Training at nine. 1:Rival:Welcome, new members!]"},
          {"the next page", ClubBoard(MSG_COMMAND::CS_CLUB_BBS_LIST, servers::kFreeClub, 1), "board []"},
          {"not a member", ClubPost(servers::kFreeClub, "Hello!"), "board add result 3",
           "SELECT COUNT(*) FROM club_posts", "2"},
          {"joined", FrameBuilder(Id(MSG_COMMAND::CS_CLUB_JOIN)).I32(servers::kFreeClub).Finish(), "reply 506"},
          {"a member's post", ClubPost(servers::kFreeClub, "Hello!"), "board add result 0"},
          {"listed first", ClubBoard(MSG_COMMAND::CS_CLUB_BBS_LIST, servers::kFreeClub, 0),
           "board [3:Kesto:Hello! 2:Rival:Training at nine. 1:Rival:Welcome, new members!]"},
          {"the master's post stays", ClubBoard(MSG_COMMAND::CS_CLUB_BBS_DEL, servers::kFreeClub, 1),
           "board delete result 2"},
          {"the own post goes", ClubBoard(MSG_COMMAND::CS_CLUB_BBS_DEL, servers::kFreeClub, 3), "board delete result 0",
           "SELECT COUNT(*) FROM club_posts", "2"},
          {"another club's post is not this club's", ClubBoard(MSG_COMMAND::CS_CLUB_BBS_DEL, servers::kApprovalClub, 2),
           "board delete result 3"}});
}

TEST(LobbyWorld, TheGiftBoxOpensThreeTimesADayAnHourApartAndTheNoticesShow)
{
    World world;
    const auto client = world.Connect();
    // SQLite's || joins the three amounts into one text, so "1000 0 50" is 1000 gold, no crystals
    // and 50 friend points.
    constexpr const char* kHoldings =
        "SELECT gold || ' ' || crystals || ' ' || friend_points FROM accounts WHERE id = 1";
    struct Opening
    {
        const char* name;
        // Seconds to move the clock before this opening, counted from the previous row and not
        // from the start.
        int64_t later;
        std::string box;
        std::string holdings;
    };
    // The wait runs from the last opening that succeeded: 60 seconds after the first it is 3540,
    // and 3540 more make the full hour. A refusal gives "result 1 0x0" and leaves both history and
    // holdings alone. The history has the newest first and goes on over the day's end, while the
    // count left starts again. Type 1 adds gold, 2 crystals and 4 friend points, as the last
    // column shows.
    const Opening openings[] = {
        {"the first", 0, "left 2 wait 3600 [1x1000] result 0 1x1000", "1000 0 0"},
        {"too soon", 60, "left 2 wait 3540 [1x1000] result 1 0x0", "1000 0 0"},
        {"an hour on", 3540, "left 1 wait 3600 [4x50 1x1000] result 0 4x50", "1000 0 50"},
        {"the third", 3600, "left 0 wait 3600 [2x1 4x50 1x1000] result 0 2x1", "1000 1 50"},
        {"none left today", 3600, "left 0 wait 0 [2x1 4x50 1x1000] result 1 0x0", "1000 1 50"},
        {"the next day", servers::kDaySeconds, "left 2 wait 3600 [1x1000 2x1 4x50 1x1000] result 0 1x1000",
         "2000 1 50"},
    };
    for (const Opening& o : openings)
    {
        SCOPED_TRACE(o.name);
        world.Advance(o.later);
        // One request brings two frames in a fixed order, the box's state and then what this
        // opening gave.
        const std::vector<FrameBytes> frames = client->Ask(Bare(MSG_COMMAND::CS_USE_GIFTBOX), 2);
        // Both frames are indexed next, so a short answer has to end the test here.
        ASSERT_EQ(frames.size(), 2u);
        const auto* box = Read<game::SC_UpdateGiftBox>(frames[0]);
        const auto* used = Read<game::SC_UseGiftBox>(frames[1]);
        std::string history;
        // The history ends at its first zero type; the bound of ten covers a history with no such
        // end.
        for (int i = 0; i < 10 && box->type[i] != 0; ++i)
            history +=
                (history.empty() ? "" : " ") + std::to_string(box->type[i]) + "x" + std::to_string(box->value[i]);
        EXPECT_EQ("left " + std::to_string(box->remain_count) + " wait " + std::to_string(box->remain_second) + " [" +
                      history + "] result " + std::to_string(used->result) + " " + std::to_string(used->type) + "x" +
                      std::to_string(used->value),
                  o.box);
        // Reading the account's row as well proves that a reward was really credited, and that a
        // refused opening paid nothing.
        EXPECT_EQ(world.Rows(kHoldings), o.holdings);
    }
    // The notice bubble's answer tells the level the account's matches reached ahead of the texts,
    // and brings the box's state along, and a maintenance while it is ahead.
    world.Run("UPDATE accounts SET home_level = 6, exp = 30 WHERE id = 1");
    // The experience as the client reads it, the design data's totals: 200 before level 6 (levels 1
    // to 5 take 10, 25, 40, 55 and 70) and 30 inside it, of the 285 level 7 begins at.
    const std::string notices =
        std::string("level 6 exp 230/285 | notice '") + servers::kWorldNotice + "' news '" + servers::kWorldNews + "'";
    // One request serves all the walks below; what differs is the clock and the maintenances
    // planned. The last number of each step is the frames to wait for: level, texts and box make
    // 3, a maintenance makes 4.
    const FrameBytes display = FrameBuilder(Id(MSG_COMMAND::CS_DISPLAY)).U8(7).Finish();
    Walk(world, *client, {{"the notice bubble", display, notices + " | gift box left 2 wait 3600", nullptr, {}, 3}});
    // The later maintenance is stored first, so telling 600 shows that the nearest is chosen by
    // its time and not by the order of entry.
    servers::ScheduleMaintenance(world.Db(), world.Now() + 7200);
    servers::ScheduleMaintenance(world.Db(), world.Now() + 600);
    Walk(world, *client,
         {{"a maintenance ahead, the nearest told",
           display,
           notices + " | gift box left 2 wait 3600 | maintenance in 600",
           nullptr,
           {},
           4}});
    // Ten minutes bring the first maintenance to its start, so it is no longer ahead. The other is
    // 7200 - 600 = 6600 seconds away, and the box's wait has fallen from 3600 to 3000.
    world.Advance(600);
    Walk(world, *client,
         {{"the first started, the next told",
           display,
           notices + " | gift box left 2 wait 3000 | maintenance in 6600",
           nullptr,
           {},
           4}});
    world.Advance(servers::kDaySeconds);
    Walk(world, *client,
         {{"the next day: the box opens again, no maintenance ahead",
           display,
           notices + " | gift box left 3 wait 0",
           nullptr,
           {},
           3}});
}
} // namespace boardworld

namespace socialkinds
{
using game::MSG_COMMAND;
using servers::FrameBytes;

// Every request the mail, friend, club, board and lobby screens send, with a body of zeros, gets its
// answer (the gift box's two), whatever the zeros ask for.
TEST(SocialWorld, EveryRequestOfTheSocialScreensIsAnswered)
{
    socialworld::World world;
    const auto client = world.Connect();
    // The requests go out in this order on one connection and one world, so a later one meets
    // whatever an earlier one has changed.
    const MSG_COMMAND kinds[] = {
        MSG_COMMAND::CS_MAIL_LOAD,
        MSG_COMMAND::CS_MAIL_OPEN,
        MSG_COMMAND::CS_MAIL_DELETE,
        MSG_COMMAND::CS_MAIL_DELETE_ALL,
        MSG_COMMAND::CS_MAIL_ITEM_RECEIVE,
        MSG_COMMAND::CS_MAIL_ITEM_RECEIVE_ALL,
        MSG_COMMAND::CS_MAIL_WRITE,
        MSG_COMMAND::CS_FRIEND,
        MSG_COMMAND::CS_FRIEND_AND_RECOMMEND,
        MSG_COMMAND::CS_FRIEND_FIND,
        MSG_COMMAND::CS_FRIEND_REQUEST,
        MSG_COMMAND::CS_FRIEND_RESPONSE,
        MSG_COMMAND::CS_FRIEND_DELETE,
        MSG_COMMAND::CS_CLUB_CREATE,
        MSG_COMMAND::CS_CLUB_DELETE,
        MSG_COMMAND::CS_CLUB_JOIN,
        MSG_COMMAND::CS_CLUB_JOIN_CANCEL,
        MSG_COMMAND::CS_CLUB_JOIN_LIST,
        MSG_COMMAND::CS_CLUB_SEARCH_LIST,
        MSG_COMMAND::CS_CLUB_RECOMMEND_LIST,
        MSG_COMMAND::CS_CLUB_MEM_LIST,
        MSG_COMMAND::CS_CLUB_MEM_INTRODUCE_UPDATE,
        MSG_COMMAND::CS_CLUB_MEM_CHECKIN,
        MSG_COMMAND::CS_CLUB_MEM_LEAVE,
        MSG_COMMAND::CS_CLUB_MEM_CLUBINFO,
        MSG_COMMAND::CS_CLUB_MST_JOINTYPE_UPDATE,
        MSG_COMMAND::CS_CLUB_MST_JOIN_LIST,
        MSG_COMMAND::CS_CLUB_MST_JOIN_ACCEPT,
        MSG_COMMAND::CS_CLUB_MST_JOIN_REFUSAL,
        MSG_COMMAND::CS_CLUB_MST_MEMBER_DEPORT,
        MSG_COMMAND::CS_CLUB_MST_AUTHORIZE,
        MSG_COMMAND::CS_CLUB_MST_INTRODUCE_UPDATE,
        MSG_COMMAND::CS_CLUB_MST_NOTICE_UPDATE,
        MSG_COMMAND::CS_CLUB_MST_INVEST_UPDATE,
        MSG_COMMAND::CS_CLUB_MST_INVEST_RESET,
        MSG_COMMAND::CS_CLUB_HISTORY_LIST,
        MSG_COMMAND::CS_CLUB_BBS_LIST,
        MSG_COMMAND::CS_CLUB_BBS_ADD,
        MSG_COMMAND::CS_CLUB_BBS_DEL,
        MSG_COMMAND::CS_BBS_LIST_BEST,
        MSG_COMMAND::CS_BBS_LIST,
        MSG_COMMAND::CS_BBS_ADD,
        MSG_COMMAND::CS_BBS_DEL,
        MSG_COMMAND::CS_BBS_RECOMMEND,
        MSG_COMMAND::CS_USE_GIFTBOX,
        MSG_COMMAND::CS_DISPLAY,
    };
    for (MSG_COMMAND kind : kinds)
    {
        // Stays 0 when the registry has no type for the kind, which the check on the size below
        // then catches.
        int32_t size = 0;
        for (const game::MessageType& type : game::kMessageTypes)
            if (type.id == kind)
                size = type.packedSize;
        SCOPED_TRACE(std::to_string(static_cast<int>(kind)));
        // packedSize includes the six header bytes that the builder writes itself, so a type of 14
        // bytes gets 8 zeros. Without this check a size of 0 would turn into a huge count when
        // size - 6 is cast to size_t.
        ASSERT_GE(size, 6);
        // The gift box's use answers two; the notices come with the box's state.
        const size_t replies = kind == MSG_COMMAND::CS_USE_GIFTBOX || kind == MSG_COMMAND::CS_DISPLAY ? 2 : 1;
        const std::vector<FrameBytes> frames =
            client->Ask(FrameBuilder(servers::Id(kind)).Zeros(static_cast<size_t>(size - 6)).Finish(), replies);
        // An expectation and not an assertion, so one kind with a wrong number of replies does not
        // keep the later kinds from being tried.
        EXPECT_EQ(frames.size(), replies);
    }
}
} // namespace socialkinds
