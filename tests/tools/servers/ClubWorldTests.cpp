// The loopback world's clubs, walked request by request against its database: the recommended
// clubs, searches, an application that waits and its cancelling, joining, the club information, a
// full club; founding a club (its cost, a name taken, the level), the daily check-in on the server's
// clock, the master's investment, notice and member actions, leaving; requests the world cannot take
// and a database that fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/messages/ClubHistoryMessages.gen.h"
#include "game/messages/ClubMasterMessages.gen.h"
#include "game/messages/ClubsMessages.gen.h"
#include "game/messages/MissionsMessages.gen.h" // SC_UpdateSponsorMission
#include "game/messages/MsgCommand.gen.h"
#include "tests/tools/servers/SocialWorldClient.h"
#include "tools/servers/ClubWorld.h"
#include "tools/servers/SocialPlayers.h"

namespace clubworld
{
using game::MSG_COMMAND;
using namespace socialworld;
using servers::Id;

// The club names of a list reply; the record count is taken from the reply's fixed part, and an
// empty list reads "[]".
template <class Msg> std::string Names(const FrameBytes& frame)
{
    return Words<Msg, game::BasicClubOther>(
        frame, Read<Msg>(frame)->count, [](const game::BasicClubOther& c) { return std::string(c.club_name.View()); });
}

// A reply as the test reads it: its kind and what matters of it.
std::string Describe(const FrameBytes& frame)
{
    // The message id is little-endian in the first two bytes: 0x0A 0x02 gives 10 + 2 * 256 = 522.
    const auto id = static_cast<MSG_COMMAND>(frame[0] | frame[1] << 8);
    // Shared by the replies that carry little more than a result. The pointer's type is deduced,
    // so one lambda serves them all: "leave result 3" without a club id, "join 92 result 8" with
    // one.
    const auto result = [&](const char* what, auto* r) {
        std::string line = std::string(what) + " result " + std::to_string(r->result);
        // Decided at compile time for each reply type, so a message without a club_sid field still
        // compiles and keeps the short line.
        if constexpr (requires { r->club_sid; })
            line = std::string(what) + " " + std::to_string(r->club_sid) + " result " + std::to_string(r->result);
        return line;
    };
    switch (id)
    {
        case MSG_COMMAND::SC_CLUB_RECOMMEND_LIST: return "recommended " + Names<game::SC_Club_Recommend_List>(frame);
        case MSG_COMMAND::SC_CLUB_SEARCH_LIST: return "found " + Names<game::SC_Club_Search_List>(frame);
        case MSG_COMMAND::SC_CLUB_JOIN_LIST: return "applied " + Names<game::SC_Club_Join_List>(frame);
        case MSG_COMMAND::SC_CLUB_JOIN: return result("join", Read<game::SC_Club_Join>(frame));
        case MSG_COMMAND::SC_CLUB_JOIN_CANCEL: return result("cancel", Read<game::SC_Club_Join_Cancel>(frame));
        case MSG_COMMAND::SC_CLUB_DELETE: return result("dissolve", Read<game::SC_Club_Delete>(frame));
        case MSG_COMMAND::SC_CLUB_CREATE:
        {
            // The club id and the remaining gold are told for result 0 alone; a refusal reads just
            // "create result 3", and the steps check the gold in the database instead.
            const auto* r = Read<game::SC_Club_Create>(frame);
            return "create result " + std::to_string(r->result) +
                   (r->result == 0 ? " club " + std::to_string(r->club_sid) + " gold " + std::to_string(r->remain_gold)
                                   : "");
        }
        case MSG_COMMAND::SC_CLUB_MEM_CLUBINFO:
        {
            const auto* r = Read<game::SC_Club_Mem_ClubInfo>(frame);
            const game::BasicClub& club = r->club_info;
            // Club id 0 is how the reply says that the account is in no club.
            if (club.club_sid == 0)
                return "no club";
            // The building levels are written one after the other without a space, so "12312" is
            // five buildings at levels 1, 2, 3, 1 and 2. This stays readable while each level has
            // one digit.
            std::string buildings;
            for (uint8_t level : club.invest)
                buildings += std::to_string(level);
            // Behind "mine" stand the account's points of the day and in total, and behind "wait"
            // the seconds until it may check in again.
            return "club " + std::to_string(club.club_sid) + " " + std::string(club.club_name.View()) + " " +
                   std::to_string(club.member_now_count) + "/" + std::to_string(club.member_max_count) + " emblem " +
                   std::to_string(club.emblem) + " '" + std::string(club.club_notice.View()) + "' master " +
                   std::string(club.master_nickname.View()) + " exp " + std::to_string(club.club_exp) + " buildings " +
                   buildings + " points " + std::to_string(club.invest_point) + " mine " +
                   std::to_string(r->my_info.point_day) + "/" + std::to_string(r->my_info.point_total) + " wait " +
                   std::to_string(r->my_info.checkin_cooltime);
        }
        case MSG_COMMAND::SC_CLUB_MEM_LIST:
            return "members " +
                   Words<game::SC_Club_Mem_List, game::BasicClubMember>(
                       frame, Read<game::SC_Club_Mem_List>(frame)->count, [](const game::BasicClubMember& m) {
                           // Each member reads as nickname and total points, such as "Rival:1200",
                           // which lets a step check the order by points as well as the names.
                           return std::string(m.nickname.View()) + ":" + std::to_string(m.point_total);
                       });
        case MSG_COMMAND::SC_CLUB_MST_JOIN_LIST:
            return "applicants " + Words<game::SC_Club_Mst_Join_List, game::ClubJoinList>(
                                       frame, Read<game::SC_Club_Mst_Join_List>(frame)->count,
                                       [](const game::ClubJoinList& a) { return std::string(a.nickname.View()); });
        case MSG_COMMAND::SC_CLUB_HISTORY_LIST:
            return "history " +
                   Words<game::SC_Club_History_List, game::Club_History>(
                       frame, Read<game::SC_Club_History_List>(frame)->count, [](const game::Club_History& h) {
                           // The kind of event is kept as its number: "Kesto:11" is the line that
                           // Kesto's joining leaves.
                           return std::string(h.nickname.View()) + ":" + std::to_string(h.his_type);
                       });
        case MSG_COMMAND::SC_CLUB_MEM_CHECKIN: return result("check-in", Read<game::SC_Club_Mem_CheckIn>(frame));
        case MSG_COMMAND::SC_UPDATE_SPONSOR_MISSION:
        {
            // The sponsor's missions the answer counted: place, progress and state.
            const auto* r = Read<game::SC_UpdateSponsorMission>(frame);
            std::string counted = "sponsor " + std::to_string(r->sponsor_mission_id);
            // Missions whose apply_index is not above 0 were untouched by the answer and are
            // skipped. "sponsor 21 0:1 state 1" means that in sponsor mission 21 the mission at
            // place 0 now stands at 1, with state 1.
            for (size_t i = 0; i < std::size(r->status); ++i)
                if (r->apply_index[i] > 0)
                    counted += " " + std::to_string(i) + ":" + std::to_string(r->after_value[i]) + " state " +
                               std::to_string(r->status[i]);
            return counted;
        }
        case MSG_COMMAND::SC_CLUB_MEM_LEAVE: return result("leave", Read<game::SC_Club_Mem_Leave>(frame));
        case MSG_COMMAND::SC_CLUB_MEM_INTRODUCE_UPDATE:
            return result("introduce", Read<game::SC_Club_Mem_Introduce_Update>(frame));
        case MSG_COMMAND::SC_CLUB_MST_INVEST_UPDATE:
            return result("invest", Read<game::SC_Club_Mst_Invest_Update>(frame));
        case MSG_COMMAND::SC_CLUB_MST_INVEST_RESET:
        {
            // Points and gold are printed for refusals too, where the steps expect both as 0 even
            // if the account still has gold.
            const auto* r = Read<game::SC_Club_Mst_Invest_Reset>(frame);
            return "reset result " + std::to_string(r->result) + " points " + std::to_string(r->remain_invest_point) +
                   " gold " + std::to_string(r->remain_gold);
        }
        case MSG_COMMAND::SC_CLUB_MST_NOTICE_UPDATE:
            return result("notice", Read<game::SC_Club_Mst_Notice_Update>(frame));
        case MSG_COMMAND::SC_CLUB_MST_JOINTYPE_UPDATE:
            return result("join type", Read<game::SC_Club_Mst_JoinType_Update>(frame));
        case MSG_COMMAND::SC_CLUB_MST_JOIN_ACCEPT: return result("accept", Read<game::SC_Club_Mst_Join_Accept>(frame));
        case MSG_COMMAND::SC_CLUB_MST_MEMBER_DEPORT:
            return result("deport", Read<game::SC_Club_Mst_Member_Deport>(frame));
        case MSG_COMMAND::SC_CLUB_MST_AUTHORIZE: return result("hand over", Read<game::SC_Club_Mst_Authorize>(frame));
        // Replies without a case above are known by their number; the refusal of an applicant is
        // checked this way, as "reply 522".
        default: return "reply " + std::to_string(static_cast<int>(id));
    }
}

// The name field comes first, then the id. A search by name sends id 0, and a search by id sends
// an empty name.
FrameBytes Search(const std::string& name, int32_t sid)
{
    return FrameBuilder(Id(MSG_COMMAND::CS_CLUB_SEARCH_LIST)).Text(name, 60).I32(sid).Finish();
}

FrameBytes WithClub(MSG_COMMAND command, int32_t sid)
{
    return FrameBuilder(Id(command)).I32(sid).Finish();
}

// The request carries the account in 32 bits although the tests hold it in 64; the accounts used
// here, such as 7002 and 9001, fit.
FrameBytes ClubAndAccount(MSG_COMMAND command, int32_t sid, int64_t account)
{
    return FrameBuilder(Id(command)).I32(sid).I32(static_cast<int32_t>(account)).Finish();
}

// Join type 0 founds a club that is free to join, 1 a club by approval. The introduction is the
// same in every request because no step looks at it.
FrameBytes Create(const std::string& name, int32_t emblem, uint8_t joinType)
{
    return FrameBuilder(Id(MSG_COMMAND::CS_CLUB_CREATE))
        .Text(name, 60)
        .I32(emblem)
        .U8(joinType)
        .Text("Hi!", 600)
        .Finish();
}

// Ties the shared step runner to this file's Describe. A step holds its name, the request and the
// expected reply, and may add a query with the value the database must give afterwards.
void Walk(World& world, Client& client, const std::vector<Step>& steps)
{
    WalkSteps(world, client, steps, Describe);
}

// Both accounts are picked by their place in the list of players, so its order matters: Rival must
// be the master of Lions, and Keeper must be account 7002, which one query below writes out.
const int64_t kRival = servers::SocialPlayers()[0].account;
const int64_t kKeeper = servers::SocialPlayers()[1].account;
// An account in no club has no row here, which the steps expect as an empty text.
constexpr const char* kMyClub = "SELECT club FROM club_members WHERE account = 1";
constexpr const char* kGold = "SELECT gold FROM accounts WHERE id = 1";

std::string N(int64_t number)
{
    return std::to_string(number);
}

// The steps build on each other. Sharks, the full club, is tried while the account has no club, so
// that result 4 can come from the missing place and not from a membership.
TEST(ClubWorld, OneAccountAppliesCancelsJoinsAndThenStaysInItsClub)
{
    World world;
    // The nickname is needed later, when the member list and the history must show the account by
    // name.
    world.Run("UPDATE accounts SET nickname = 'Kesto' WHERE id = 1");
    // The small club holds no more than its two members.
    world.Run("UPDATE clubs SET max_members = 2 WHERE sid = ?1", servers::kSmallClub);
    // A connection that does not sign in as someone else plays account 1, the account that the
    // queries look at.
    const auto client = world.Connect();
    // The searches fix three rules: upper and lower case are equal, "%" is compared as an ordinary
    // character and matches no club, and an empty name with id 0 finds nothing. Joining makes the
    // account the fourth of 20 members with 0 points, so it stands last in the member list but
    // first in the history.
    const std::vector<Step> steps = {
        {"a new account has no club", Bare(MSG_COMMAND::CS_CLUB_MEM_CLUBINFO), "no club"},
        {"three clubs to recommend", Bare(MSG_COMMAND::CS_CLUB_RECOMMEND_LIST), "recommended [Lions Eagles Sharks]"},
        {"a part of a name", Search("ag", 0), "found [Eagles]"},
        {"a name in other letters", Search("LIONS", 0), "found [Lions]"},
        {"a name no club has", Search("Tigers", 0), "found []"},
        {"an empty name finds nothing", Search("", 0), "found []"},
        {"a pattern is only letters", Search("%", 0), "found []"},
        {"an id", Search("", servers::kSmallClub), "found [Sharks]"},
        {"no applications yet", Bare(MSG_COMMAND::CS_CLUB_JOIN_LIST), "applied []"},
        {"an approval club waits", WithClub(MSG_COMMAND::CS_CLUB_JOIN, servers::kApprovalClub), "join 92 result 8",
         "SELECT club FROM club_applications WHERE account = 1", "92"},
        {"the application is listed", Bare(MSG_COMMAND::CS_CLUB_JOIN_LIST), "applied [Eagles]"},
        {"still no club", Bare(MSG_COMMAND::CS_CLUB_MEM_CLUBINFO), "no club"},
        {"cancelled", WithClub(MSG_COMMAND::CS_CLUB_JOIN_CANCEL, servers::kApprovalClub), "cancel 92 result 0"},
        {"cancelled twice", WithClub(MSG_COMMAND::CS_CLUB_JOIN_CANCEL, servers::kApprovalClub), "cancel 92 result 2"},
        {"the list is empty again", Bare(MSG_COMMAND::CS_CLUB_JOIN_LIST), "applied []"},
        {"an unknown club is refused", WithClub(MSG_COMMAND::CS_CLUB_JOIN, 4711), "join 4711 result 3"},
        {"a full club is refused", WithClub(MSG_COMMAND::CS_CLUB_JOIN, servers::kSmallClub), "join 93 result 4",
         kMyClub, ""},
        {"a free club takes the account", WithClub(MSG_COMMAND::CS_CLUB_JOIN, servers::kFreeClub), "join 91 result 0",
         kMyClub, "91"},
        {"the account's club", Bare(MSG_COMMAND::CS_CLUB_MEM_CLUBINFO),
         "club 91 Lions 4/20 emblem 2003 'Training on Sunday.' master Rival exp 150 buildings 12312 points 10 mine 0/0 "
         "wait 0"},
        {"the members, most points first", WithClub(MSG_COMMAND::CS_CLUB_MEM_LIST, servers::kFreeClub),
         "members [Rival:1200 Keeper:800 Winger:300 Kesto:0]"},
        {"the history, newest first", FrameBuilder(Id(MSG_COMMAND::CS_CLUB_HISTORY_LIST)).I32(91).I64(0).Finish(),
         "history [Kesto:11 Winger:11 Keeper:15]"},
        {"one club at a time", WithClub(MSG_COMMAND::CS_CLUB_JOIN, servers::kApprovalClub), "join 92 result 3"},
    };
    Walk(world, *client, steps);
}

// Founding asks the design data's level and gold: one short of either is refused with the client's
// reason and takes nothing; both held, the gold is paid and the club is the founder's.
TEST(ClubWorld, FoundingAsksTheLevelAndTheGoldAndTakesNothingWhenOneIsShort)
{
    // The account's gold and club (0: none) after the request.
    constexpr const char* kGoldAndClub =
        "SELECT gold || '/' || COALESCE((SELECT club FROM club_members WHERE account = 1), 0) FROM accounts "
        "WHERE id = 1";
    // Each case sits exactly on a limit or one below it, so a comparison that is off by one fails.
    // In the last case the whole price is paid, leaving gold 0 and club 94, which the query gives
    // as "0/94".
    const struct
    {
        const char* name;
        int64_t level;
        int64_t gold;
        std::string reply;
        std::string after;
    } cases[] = {
        {"one level short", servers::kClubCreateLevel - 1, servers::kClubCreateGold, "create result 5",
         N(servers::kClubCreateGold) + "/0"},
        {"one gold short", servers::kClubCreateLevel, servers::kClubCreateGold - 1, "create result 2",
         N(servers::kClubCreateGold - 1) + "/0"},
        {"both held", servers::kClubCreateLevel, servers::kClubCreateGold, "create result 0 club 94 gold 0", "0/94"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case gets a world of its own; otherwise the gold and the club left by one founding
        // would decide the next.
        World world;
        world.Run("UPDATE accounts SET nickname = 'Kesto', home_level = ?1, gold = ?2 WHERE id = 1", c.level, c.gold);
        const auto client = world.Connect();
        // The same request is sent in all three cases, so the level and the gold alone decide the
        // reply.
        Walk(world, *client, {{"founding", Create("Tigers", 4002, 0), c.reply, kGoldAndClub, c.after}});
    }
}

// Told in three walks over one world, with the database adjusted in between to reach states that
// would otherwise take many days of check-ins.
TEST(ClubWorld, AFounderPaysChecksInOnceADayInvestsAndLeadsTheClub)
{
    World world;
    // More gold than one founding costs, so the second attempt is refused for the club the founder
    // already has, not for want of gold.
    world.Run("UPDATE accounts SET nickname = 'Kesto', home_level = 12, gold = 400000 WHERE id = 1");
    const auto client = world.Connect();
    // The new club is the world's fourth.
    constexpr int32_t kNew = 94;
    // What is left after the one founding that succeeds. The refused attempts before and after it
    // must not change the gold.
    constexpr int64_t kFounded = 400000 - servers::kClubCreateGold;
    // One check-in gives the member 10 points, the club 10 experience and 1 point to invest, which
    // is too little for a building. The wait of 50400 seconds is 14 hours, the rest of the
    // server's day. The check-in's first day is also the one step with two replies, joined by " |
    // " in the expected text.
    const std::vector<Step> steps = {
        {"an empty name", Create("  ", 3001, 0), "create result 6"},
        {"a name taken, in other letters", Create("lions", 3001, 0), "create result 3", kGold, "400000"},
        {"founded", Create("Tigers", 4002, 1), "create result 0 club 94 gold " + N(kFounded), kGold, N(kFounded)},
        {"a founder has a club", Create("Pumas", 4002, 0), "create result 4", kGold, N(kFounded)},
        {"the founder's club", Bare(MSG_COMMAND::CS_CLUB_MEM_CLUBINFO),
         "club 94 Tigers 1/20 emblem 4002 '' master Kesto exp 0 buildings 11111 points 0 mine 0/0 wait 0"},
        // The day's check-in completes the daily sponsor's check-in mission, told behind the answer.
        {"checked in", WithClub(MSG_COMMAND::CS_CLUB_MEM_CHECKIN, kNew), "check-in result 0 | sponsor 21 0:1 state 1",
         "SELECT point_total || ' ' || checkin_day FROM club_members WHERE account = 1", "10 20822", 2},
        {"once a day", WithClub(MSG_COMMAND::CS_CLUB_MEM_CHECKIN, kNew), "check-in result 3",
         "SELECT point_total FROM club_members WHERE account = 1", "10"},
        {"another club's check-in", WithClub(MSG_COMMAND::CS_CLUB_MEM_CHECKIN, servers::kFreeClub),
         "check-in result 2"},
        {"the wait until the next day", Bare(MSG_COMMAND::CS_CLUB_MEM_CLUBINFO),
         "club 94 Tigers 1/20 emblem 4002 '' master Kesto exp 10 buildings 11111 points 1 mine 10/10 wait 50400"},
        {"too few points to build", FrameBuilder(Id(MSG_COMMAND::CS_CLUB_MST_INVEST_UPDATE)).I32(kNew).U8(1).Finish(),
         "invest result 4"},
        {"a notice",
         FrameBuilder(Id(MSG_COMMAND::CS_CLUB_MST_NOTICE_UPDATE)).I32(kNew).Text("Match at six.", 1500).Finish(),
         "notice result 0", "SELECT notice FROM clubs WHERE sid = 94", "Match at six."},
        {"another club's notice",
         FrameBuilder(Id(MSG_COMMAND::CS_CLUB_MST_NOTICE_UPDATE)).I32(91).Text("Mine!", 1500).Finish(),
         "notice result 2", "SELECT notice FROM clubs WHERE sid = 91", "Training on Sunday."},
    };
    Walk(world, *client, steps);

    // A day later: checked in again; the points build the meeting room.
    world.Advance(servers::kDaySeconds);
    // With these 2 points and the 1 from the coming check-in the club has 3. Raising building 1 to
    // level 2 takes 2 of them and leaves the 1 that the steps expect. Building 4 starts at its top
    // level to be refused.
    world.Run("UPDATE clubs SET invest_point = 2, b4 = ?1 WHERE sid = 94", servers::kBuildingTopLevel);
    // Written straight into the database because Keeper is already a member of Lions; the
    // application waits there until the master tries to accept it in the last walk.
    world.Run("INSERT INTO club_applications (account, club) VALUES (?1, 94)", kKeeper);
    // The check-in has to come first, as it brings the third point. The two refused buildings
    // follow the successful one and must leave the remaining point alone.
    const std::vector<Step> invested = {
        {"the next day", WithClub(MSG_COMMAND::CS_CLUB_MEM_CHECKIN, kNew), "check-in result 0",
         "SELECT point_total FROM club_members WHERE account = 1", "20"},
        {"a building up", FrameBuilder(Id(MSG_COMMAND::CS_CLUB_MST_INVEST_UPDATE)).I32(kNew).U8(1).Finish(),
         "invest result 0", "SELECT b1 || ' ' || invest_point FROM clubs WHERE sid = 94", "2 1"},
        {"no such building", FrameBuilder(Id(MSG_COMMAND::CS_CLUB_MST_INVEST_UPDATE)).I32(kNew).U8(6).Finish(),
         "invest result 2"},
        {"a building at its top level",
         FrameBuilder(Id(MSG_COMMAND::CS_CLUB_MST_INVEST_UPDATE)).I32(kNew).U8(4).Finish(), "invest result 3",
         "SELECT b4 || ' ' || invest_point FROM clubs WHERE sid = 94", N(servers::kBuildingTopLevel) + " 1"},
    };
    Walk(world, *client, invested);
    // Back to level 1, so that building 1 is the only one raised and the points a reset gives back
    // can be counted from it alone.
    world.Run("UPDATE clubs SET b4 = 1 WHERE sid = 94");
    // A reset the master's gold does not pay changes nothing.
    world.Run("UPDATE accounts SET gold = 0 WHERE id = 1");
    // The refusal reports 0 points although the club still has 1. The query therefore reads level,
    // points and gold from the database, where "2 1 0" shows that nothing moved.
    Walk(world, *client,
         {{"reset: too little gold", WithClub(MSG_COMMAND::CS_CLUB_MST_INVEST_RESET, kNew),
           "reset result 2 points 0 gold 0",
           "SELECT b1 || ' ' || invest_point || ' ' || a.gold FROM clubs, "
           "accounts a WHERE sid = 94 AND a.id = 1",
           "2 1 0"}});
    // The gold is given back so that the coming reset can be paid and its remainder is simply
    // kFounded less the price of a reset.
    world.Run("UPDATE accounts SET gold = ?1 WHERE id = 1", kFounded);
    // Accepting Keeper fails because he has a club, yet his application is removed. The reset then
    // returns the 2 points spent on building 1 to the 1 still there, making 3. Dissolving stands
    // near the end since the steps before it need the club; it also ends the founder's membership,
    // the way out for a master who cannot leave.
    const std::vector<Step> later = {
        {"the applicants", WithClub(MSG_COMMAND::CS_CLUB_MST_JOIN_LIST, kNew), "applicants [Keeper]"},
        {"Keeper is in another club", ClubAndAccount(MSG_COMMAND::CS_CLUB_MST_JOIN_ACCEPT, kNew, kKeeper),
         "accept result 3", "SELECT COUNT(*) FROM club_applications WHERE club = 94", "0"},
        {"reset: every level back and its points", WithClub(MSG_COMMAND::CS_CLUB_MST_INVEST_RESET, kNew),
         "reset result 0 points 3 gold " + N(kFounded - servers::kClubResetGold),
         "SELECT b1 || ' ' || invest_point FROM clubs WHERE sid = 94", "1 3"},
        {"nothing left to reset", WithClub(MSG_COMMAND::CS_CLUB_MST_INVEST_RESET, kNew),
         "reset result 3 points 0 gold 0"},
        {"another's master rights", ClubAndAccount(MSG_COMMAND::CS_CLUB_MST_MEMBER_DEPORT, servers::kFreeClub, kKeeper),
         "deport result 2", "SELECT club FROM club_members WHERE account = 7002", "91"},
        {"the master cannot leave", WithClub(MSG_COMMAND::CS_CLUB_MEM_LEAVE, kNew), "leave result 3"},
        {"dissolved", WithClub(MSG_COMMAND::CS_CLUB_DELETE, kNew), "dissolve 94 result 0", kMyClub, ""},
        {"another's club is not dissolved", WithClub(MSG_COMMAND::CS_CLUB_DELETE, servers::kFreeClub),
         "dissolve 91 result 2", "SELECT name FROM clubs WHERE sid = 91", "Lions"},
    };
    Walk(world, *client, later);
}

// Two connections act on one world in turn, so that each side's rights can be checked before and
// after the club changes hands.
TEST(ClubWorld, AMemberIntroducesHimselfAndLeavesAndANewMasterTakesOver)
{
    World world;
    world.Run("UPDATE accounts SET nickname = 'Kesto' WHERE id = 1");
    const auto client = world.Connect();
    const auto rivalsClient = world.Connect();
    // The second connection must be signed in as Rival before it sends anything, as handing over
    // Lions is up to its master.
    ASSERT_TRUE(world.SignIn(*rivalsClient, kRival));
    // The spaces around the introduction are cut off before it is stored, so " Winger " is kept as
    // "Winger".
    Walk(world, *client,
         {{"joined", WithClub(MSG_COMMAND::CS_CLUB_JOIN, servers::kFreeClub), "join 91 result 0"},
          {"introduced",
           FrameBuilder(Id(MSG_COMMAND::CS_CLUB_MEM_INTRODUCE_UPDATE)).I32(91).Text(" Winger ", 600).Finish(),
           "introduce result 0", "SELECT introduce FROM club_members WHERE account = 1", "Winger"}});
    // Rival, the master, hands the club to the account, which then cannot leave; Rival can.
    Walk(world, *rivalsClient,
         {{"handed over", ClubAndAccount(MSG_COMMAND::CS_CLUB_MST_AUTHORIZE, 91, 1), "hand over result 0",
           "SELECT master FROM clubs WHERE sid = 91", "1"},
          {"no longer the master", ClubAndAccount(MSG_COMMAND::CS_CLUB_MST_MEMBER_DEPORT, 91, 1), "deport result 2"}});
    // Joining made four members, so three are left without Keeper. The history runs backwards
    // through the walk: 12 for Keeper's removal, 13 for the handing over, 11 for Kesto's joining,
    // then the two lines the world began with.
    Walk(world, *client,
         {{"the new master stays", WithClub(MSG_COMMAND::CS_CLUB_MEM_LEAVE, 91), "leave result 3"},
          {"the new master deports Keeper", ClubAndAccount(MSG_COMMAND::CS_CLUB_MST_MEMBER_DEPORT, 91, kKeeper),
           "deport result 0", "SELECT COUNT(*) FROM club_members WHERE club = 91", "3"},
          {"a history line for each", FrameBuilder(Id(MSG_COMMAND::CS_CLUB_HISTORY_LIST)).I32(91).I64(0).Finish(),
           "history [Keeper:12 Kesto:13 Kesto:11 Winger:11 Keeper:15]"}});
    // Rival could not have left as master; now an ordinary member, he can, and the count falls
    // from 3 to 2.
    Walk(world, *rivalsClient,
         {{"Rival leaves", WithClub(MSG_COMMAND::CS_CLUB_MEM_LEAVE, 91), "leave result 0",
           "SELECT COUNT(*) FROM club_members WHERE club = 91", "2"}});
}

// Three connections are needed: the founder who decides, and two applicants, one to be accepted
// and one refused.
TEST(ClubWorld, AClubByApprovalTakesAnApplicantTheMasterAccepts)
{
    World world;
    // The gold is exactly the price, so the founding leaves 0.
    world.Run("UPDATE accounts SET nickname = 'Kesto', home_level = 12, gold = ?1 WHERE id = 1",
              servers::kClubCreateGold);
    // Fan is an account made for this test, with an id apart from the players' own.
    world.Run("INSERT INTO accounts (id, nickname, home_level) VALUES (9001, 'Fan', 3)");
    // Playmaker is the eighth player, account 7008, which the query for the members writes out; a
    // change to the order of the players would break both.
    const int64_t playmaker = servers::SocialPlayers()[7].account;
    const auto master = world.Connect();
    const auto applicant = world.Connect();
    const auto fan = world.Connect();
    ASSERT_TRUE(world.SignIn(*applicant, playmaker));
    ASSERT_TRUE(world.SignIn(*fan, 9001));
    // The change of join type must come before the applications: at type 0 a join would take the
    // player at once with result 0 instead of letting him wait with result 8.
    Walk(world, *master,
         {{"founded, free to join", Create("Tigers", 4002, 0), "create result 0 club 94 gold 0"},
          {"now by approval", FrameBuilder(Id(MSG_COMMAND::CS_CLUB_MST_JOINTYPE_UPDATE)).I32(94).U8(1).Finish(),
           "join type result 0", "SELECT join_type FROM clubs WHERE sid = 94", "1"}});
    // Playmaker's application is already waiting when he asks for the list, so the empty reply
    // comes from his not being the master and not from a lack of applicants.
    Walk(world, *applicant,
         {{"Playmaker applies", WithClub(MSG_COMMAND::CS_CLUB_JOIN, 94), "join 94 result 8"},
          {"not the master's list", WithClub(MSG_COMMAND::CS_CLUB_MST_JOIN_LIST, 94), "applicants []"}});
    // Fan applies second, which is the order the master's list shows.
    Walk(world, *fan, {{"Fan applies", WithClub(MSG_COMMAND::CS_CLUB_JOIN, 94), "join 94 result 8"}});
    // A club full to its limit keeps both applications; with a place again Playmaker is taken.
    world.Run("UPDATE clubs SET max_members = 1 WHERE sid = 94");
    // The founder alone fills a club of one. Unlike an applicant who already has a club, one who
    // finds no place keeps the application, so both rows remain.
    Walk(world, *master,
         {{"the applicants", WithClub(MSG_COMMAND::CS_CLUB_MST_JOIN_LIST, 94), "applicants [Playmaker Fan]"},
          {"a full club", ClubAndAccount(MSG_COMMAND::CS_CLUB_MST_JOIN_ACCEPT, 94, playmaker), "accept result 4",
           "SELECT COUNT(*) FROM club_applications WHERE club = 94", "2"}});
    // The limit is raised again, and the very request that was refused now succeeds with the
    // application that was kept.
    world.Run("UPDATE clubs SET max_members = 20 WHERE sid = 94");
    // The inner query sorts the accounts so that the joined text has a fixed order. The count of 0
    // after Fan's refusal covers both applicants: accepting removed Playmaker's row, refusing
    // removed Fan's. A later accept finds no application and gives result 2.
    Walk(world, *master,
         {{"Playmaker accepted", ClubAndAccount(MSG_COMMAND::CS_CLUB_MST_JOIN_ACCEPT, 94, playmaker), "accept result 0",
           "SELECT group_concat(account, ' ') FROM (SELECT account FROM club_members WHERE club = 94 ORDER BY account)",
           "1 7008"},
          {"Fan refused", ClubAndAccount(MSG_COMMAND::CS_CLUB_MST_JOIN_REFUSAL, 94, 9001), "reply 522",
           "SELECT COUNT(*) FROM club_applications", "0"},
          {"no application left", ClubAndAccount(MSG_COMMAND::CS_CLUB_MST_JOIN_ACCEPT, 94, 9001), "accept result 2"}});
}

TEST(ClubWorld, ARequestOfNothingOrAFailingDatabaseChangesNothing)
{
    World world;
    // The 10000 above the price tells the outcomes apart: the full sum means nothing was paid,
    // 10000 means one founding was.
    world.Run("UPDATE accounts SET home_level = 12, gold = ?1 WHERE id = 1", servers::kClubCreateGold + 10000);
    const auto client = world.Connect();
    // A name field of zeros counts as an empty name, with the same result 6 as a name of spaces.
    Walk(world, *client,
         {{"a join of no club", WithClub(MSG_COMMAND::CS_CLUB_JOIN, 0), "join 0 result 3", kMyClub, ""},
          {"a name of no text but zeros",
           FrameBuilder(Id(MSG_COMMAND::CS_CLUB_CREATE)).Zeros(60).I32(1001).U8(0).Zeros(600).Finish(),
           "create result 6", kGold, N(servers::kClubCreateGold + 10000)}});
    // Set right before the founding, because it is the next write that fails. The same request
    // then succeeds as club 94, so the failed attempt took no gold and kept neither the name nor
    // the number.
    world.Db().FailNextWrite();
    Walk(
        world, *client,
        {{"the disk is full", Create("Tigers", 1001, 0), "create result 1", kGold, N(servers::kClubCreateGold + 10000)},
         {"then it is not", Create("Tigers", 1001, 0), "create result 0 club 94 gold 10000", kGold, "10000"}});
}
} // namespace clubworld
