/*
 * Registers canned answers for the forum, the club board and the club members panel. Nothing is
 * stored between requests: an accepted post or deletion doesn't change what the next list holds.
 * Lists are a fixed part with a count and a tail of records, and those with pages give all their
 * records for cursor 0 and none for another cursor. Action replies are frames built once at
 * registration and sent whatever the request says.
 */
#include "tools/servers/BoardReplies.h"

#include <string>
#include <tuple>
#include <vector>

#include "game/messages/CNetConverter.h"
#include "game/messages/ClubHistoryMessages.gen.h"
#include "game/messages/ClubMasterMessages.gen.h"
#include "game/messages/ClubsMessages.gen.h"
#include "game/messages/FriendsMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/messages/ProfileMessages.gen.h"
#include "tools/servers/LoopbackGameServer.h"

namespace servers
{
namespace
{
using game::MSG_COMMAND;

uint16_t Id(MSG_COMMAND command)
{
    return static_cast<uint16_t>(command);
}

// Builds a forum record with the fixed author details, so that posts differ only in id, text, date
// and recommendations.
game::BBS Post(int64_t sid, const char* message, const char* date, uint16_t recommended)
{
    game::BBS post{};
    post.bbs_sid = sid;
    post.nickname.SetBytes("Rival");
    post.account_sid = kBoardAuthor;
    post.home_lv = 21;
    post.ace_player_id = 100001;
    post.message.SetBytes(message);
    post.regist_date.SetBytes(date);
    post.recomm = recommended;
    return post;
}

// A list reply of Msg with its records behind its fixed part.
template <class Msg, class Rec> FrameBytes ListFrame(const std::vector<Rec>& posts)
{
    Msg* reply = Msg::New();
    // The count is taken from the same vector that becomes the tail, so the two can't disagree. An
    // empty vector gives count 0 and no records, which is how a further page is answered.
    reply->count = static_cast<int32_t>(posts.size());
    return LoopbackGameServer::FrameWithTail(LoopbackGameServer::Frame(reply), posts);
}

// The first page of a list (its cursor 0) holds the posts, a further page none.
bool FirstPage(const GameFrame& request)
{
    // The parse can give null. Such a request counts as a further page and gets an empty list, so
    // the handlers need no check of their own.
    const auto* ask =
        game::CNetConverter::ByteArrayToObject<game::CS_BBS_List>(request.bytes.data(), request.bytes.size(), 0);
    return ask != nullptr && ask->sort_value == 0;
}

// The club board has its own request type, whose cursor is sort_sid where the forum's is
// sort_value, hence a second function with the same rule.
bool FirstBoardPage(const GameFrame& request)
{
    const auto* ask =
        game::CNetConverter::ByteArrayToObject<game::CS_Club_BBS_List>(request.bytes.data(), request.bytes.size(), 0);
    return ask != nullptr && ask->sort_sid == 0;
}

// Sends the reply just as New() makes it, with no field set. That serves as success for an action,
// and as a list without records for the club's join requests.
template <class Msg> std::vector<FrameBytes> Succeeded()
{
    return {LoopbackGameServer::Frame(Msg::New())};
}
} // namespace

// Handlers are registered as functions where the answer depends on the request or is built anew,
// and as ready frames where it is always the same.
void ServeTheBoards(LoopbackGameServer& server)
{
    server.Respond(Id(MSG_COMMAND::CS_BBS_LIST_BEST), [](const GameFrame&) {
        // This is post 11 of the full list below, with the same text, date and 42 recommendations.
        // Keep the two alike, or one post id would show different contents in the two lists.
        return std::vector<FrameBytes>{ListFrame<game::SC_BBS_List_Best>(
            std::vector<game::BBS>{Post(11, "Best striker.", "2026-12-30 21:00:00", 42)})};
    });
    server.Respond(Id(MSG_COMMAND::CS_BBS_LIST), [](const GameFrame& request) {
        std::vector<game::BBS> posts;
        // The ids fall from 13 to 11 as the dates do, newest first. A client that then asks from
        // 11 sends a cursor other than 0 and gets no posts, which ends its paging.
        if (FirstPage(request))
            posts = {Post(13, "Fast on the wing.", "2026-12-31 09:00:00", 3),
                     Post(12, "Needs a better skill.", "2026-12-31 08:00:00", 1),
                     Post(11, "Best striker.", "2026-12-30 21:00:00", 42)};
        return std::vector<FrameBytes>{ListFrame<game::SC_BBS_List>(posts)};
    });
    server.Respond(Id(MSG_COMMAND::CS_BBS_ADD), Succeeded<game::SC_BBS_Add>());
    server.Respond(Id(MSG_COMMAND::CS_BBS_DEL), Succeeded<game::SC_BBS_Del>());
    server.Respond(Id(MSG_COMMAND::CS_BBS_RECOMMEND), [](const GameFrame& request) {
        const auto* ask = game::CNetConverter::ByteArrayToObject<game::CS_BBS_Recommend>(request.bytes.data(),
                                                                                         request.bytes.size(), 0);
        game::SC_BBS_Recommend* reply = game::SC_BBS_Recommend::New();
        // The kind of vote is echoed from the request, so the reply matches what was asked for; an
        // unreadable request is answered as kind 0.
        reply->recommend_type = ask != nullptr ? ask->recommend_type : 0;
        return std::vector<FrameBytes>{LoopbackGameServer::Frame(reply)};
    });
    server.Respond(Id(MSG_COMMAND::CS_CLUB_BBS_LIST), [](const GameFrame& request) {
        std::vector<game::Club_BBS_List> posts;
        // The braced list needs all its tuples to be of one type. Here each is deduced as int and
        // two const char pointers, so giving just one of them a wider id would not compile.
        if (FirstBoardPage(request))
            for (const auto& [sid, text, date] : {std::tuple{22, "Training at nine.", "2026-12-31 09:30:00"},
                                                  std::tuple{21, "Welcome, new members!", "2026-12-30 18:00:00"}})
            {
                game::Club_BBS_List post{};
                post.club_bbs_sid = sid;
                post.account_sid = kBoardAuthor;
                post.nickname.SetBytes("Rival");
                post.ace_player_id = 100001;
                post.home_lv = 21;
                post.bbs_msg.SetBytes(text);
                post.create_date.SetBytes(date);
                posts.push_back(post);
            }
        return std::vector<FrameBytes>{ListFrame<game::SC_Club_BBS_List>(posts)};
    });
    server.Respond(Id(MSG_COMMAND::CS_CLUB_BBS_ADD), Succeeded<game::SC_Club_BBS_Add>());
    server.Respond(Id(MSG_COMMAND::CS_CLUB_BBS_DEL), Succeeded<game::SC_Club_BBS_Del>());
}

void ServeTheClubLists(LoopbackGameServer& server)
{
    server.Respond(Id(MSG_COMMAND::CS_CLUB_MEM_LIST), [](const GameFrame&) {
        std::vector<game::BasicClubMember> members;
        // The ids follow from kBoardAuthor: 7001 for the author, then 7002 and 7003. The two
        // numbers are the member's total points and the day's, so Winger has 300 in total and none
        // for the day.
        for (const auto& [sid, name, total, day] :
             {std::tuple{kBoardAuthor, "Rival", 1200, 120}, std::tuple{kBoardAuthor + 1, "Keeper", 800, 490},
              std::tuple{kBoardAuthor + 2, "Winger", 300, 0}})
        {
            game::BasicClubMember m{};
            m.account_sid = sid;
            m.nickname.SetBytes(name);
            m.home_lv = 21;
            m.ace_player_id = 100001;
            m.point_total = total;
            m.point_day = day;
            m.introduce.SetBytes("Hello!");
            m.last_login_date.SetBytes("2026-12-31 09:00:00");
            members.push_back(m);
        }
        game::SC_Club_Mem_List* reply = game::SC_Club_Mem_List::New();
        // Sent without looking at the request, so the panel lists the same three members even
        // after an accepted expulsion or leave.
        reply->count = static_cast<int32_t>(members.size());
        return std::vector<FrameBytes>{LoopbackGameServer::FrameWithTail(LoopbackGameServer::Frame(reply), members)};
    });
    server.Respond(Id(MSG_COMMAND::CS_CLUB_MST_JOIN_LIST), Succeeded<game::SC_Club_Mst_Join_List>());
    server.Respond(Id(MSG_COMMAND::CS_CLUB_HISTORY_LIST), [](const GameFrame& request) {
        const auto* ask = game::CNetConverter::ByteArrayToObject<game::CS_Club_History_List>(request.bytes.data(),
                                                                                             request.bytes.size(), 0);
        std::vector<game::Club_History> lines;
        if (ask != nullptr && ask->sort_sid == 0)
            for (const auto& [sid, type, date] :
                 {std::tuple{32, 11, "2026-12-31 08:00:00"}, std::tuple{31, 15, "2026-12-30 20:00:00"}})
            {
                game::Club_History line{};
                line.club_history_sid = sid;
                line.nickname.SetBytes("Rival");
                // The tuple holds an int while the record's field has 16 bits; 11 and 15 fit, and
                // the cast makes the narrowing explicit.
                line.his_type = static_cast<uint16_t>(type);
                line.create_date.SetBytes(date);
                lines.push_back(line);
            }
        game::SC_Club_History_List* reply = game::SC_Club_History_List::New();
        reply->count = static_cast<int32_t>(lines.size());
        return std::vector<FrameBytes>{LoopbackGameServer::FrameWithTail(LoopbackGameServer::Frame(reply), lines)};
    });
    // The remaining actions are accepted without a check of who asks or whom it concerns.
    server.Respond(Id(MSG_COMMAND::CS_CLUB_MST_JOIN_ACCEPT), Succeeded<game::SC_Club_Mst_Join_Accept>());
    server.Respond(Id(MSG_COMMAND::CS_CLUB_MST_JOIN_REFUSAL), Succeeded<game::SC_Club_Mst_Join_Refusal>());
    server.Respond(Id(MSG_COMMAND::CS_CLUB_MST_MEMBER_DEPORT), Succeeded<game::SC_Club_Mst_Member_Deport>());
    server.Respond(Id(MSG_COMMAND::CS_CLUB_MST_AUTHORIZE), Succeeded<game::SC_Club_Mst_Authorize>());
    server.Respond(Id(MSG_COMMAND::CS_CLUB_MST_JOINTYPE_UPDATE), Succeeded<game::SC_Club_Mst_JoinType_Update>());
    server.Respond(Id(MSG_COMMAND::CS_CLUB_MST_INTRODUCE_UPDATE), Succeeded<game::SC_Club_Mst_Introduce_Update>());
    server.Respond(Id(MSG_COMMAND::CS_CLUB_MEM_INTRODUCE_UPDATE), Succeeded<game::SC_Club_Mem_Introduce_Update>());
    server.Respond(Id(MSG_COMMAND::CS_CLUB_MEM_LEAVE), Succeeded<game::SC_Club_Mem_Leave>());
    server.Respond(Id(MSG_COMMAND::CS_FRIEND_REQUEST), Succeeded<game::SC_FriendRequest>());
}
} // namespace servers
