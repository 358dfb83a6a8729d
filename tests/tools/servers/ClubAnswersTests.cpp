// The loopback game server's club answers for one account, walked request by request: the
// recommended clubs, searches by a part of a name or by id, an application that waits and its
// cancelling, joining a free club, the club information before and after, and a second join
// refused while in a club.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/messages/CNetConverter.h"
#include "game/messages/ClubsMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/player/TailRecords.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tools/servers/ClubReplies.h"
#include "tools/servers/LoopbackGameServer.h"

namespace
{
using game::MSG_COMMAND;
using servers::FrameBytes;

// FrameBuilder is given its message id as a plain number, so the enum is narrowed to 16 bits, the
// width Describe reads back from a frame.
uint16_t Id(MSG_COMMAND command)
{
    return static_cast<uint16_t>(command);
}

// A frame that cannot be read as Msg comes back as null, which Names turns into a word of its own.
template <class Msg> const Msg* Read(const FrameBytes& frame)
{
    return game::CNetConverter::ByteArrayToObject<Msg>(frame.data(), frame.size(), 0);
}

// The clubs' names behind a list reply's fixed part, read as the client reads them.
template <class Msg> std::string Names(const FrameBytes& frame)
{
    const Msg* reply = Read<Msg>(frame);
    // No expected text contains this word, so a bad list frame fails its step with a readable
    // difference.
    if (reply == nullptr)
        return "unreadable";
    std::string names;
    // The reply's own count says how many records to visit. The frame's bytes are passed along
    // because the records lie behind the fixed part, outside Msg.
    game::ForEachTailRecord<game::BasicClubOther>(
        *reply, frame.data(), frame.size(), reply->count, [&](const game::BasicClubOther& club) {
            // The space goes in front of every name but the first, so an empty list reads "[]" and
            // three clubs read "[Lions Eagles Sharks]".
            names += (names.empty() ? "" : " ") + std::string(club.club_name.View());
        });
    return "[" + names + "]";
}

// A reply as the test reads it: its kind and what matters of it.
std::string Describe(const FrameBytes& frame)
{
    // The id is the frame's first two bytes, low byte first: 0x51 0xC3 gives 81 + 195 * 256 =
    // 50001.
    const uint16_t id = static_cast<uint16_t>(frame[0] | frame[1] << 8);
    switch (static_cast<MSG_COMMAND>(id))
    {
        case MSG_COMMAND::SC_CLUB_RECOMMEND_LIST: return "recommended " + Names<game::SC_Club_Recommend_List>(frame);
        case MSG_COMMAND::SC_CLUB_SEARCH_LIST: return "found " + Names<game::SC_Club_Search_List>(frame);
        case MSG_COMMAND::SC_CLUB_JOIN_LIST: return "applied " + Names<game::SC_Club_Join_List>(frame);
        case MSG_COMMAND::SC_CLUB_JOIN:
        {
            const auto* r = Read<game::SC_Club_Join>(frame);
            return "join " + std::to_string(r->club_sid) + " result " + std::to_string(r->result);
        }
        case MSG_COMMAND::SC_CLUB_JOIN_CANCEL:
        {
            const auto* r = Read<game::SC_Club_Join_Cancel>(frame);
            return "cancel " + std::to_string(r->club_sid) + " result " + std::to_string(r->result);
        }
        case MSG_COMMAND::SC_CLUB_MEM_CLUBINFO:
        {
            const game::BasicClub& club = Read<game::SC_Club_Mem_ClubInfo>(frame)->club_info;
            // An account without a club still gets this reply, with a club id of 0, so the other
            // fields are left out of the text.
            if (club.club_sid == 0)
                return "no club";
            return "club " + std::to_string(club.club_sid) + " " + std::string(club.club_name.View()) + " " +
                   std::to_string(club.member_now_count) + "/" + std::to_string(club.member_max_count) + " emblem " +
                   std::to_string(club.emblem) + " '" + std::string(club.club_notice.View()) + "'";
        }
        // A reply of an unexpected kind still yields text with its id, so the failed comparison
        // shows what came instead.
        default: return "reply " + std::to_string(id);
    }
}

// The calls follow the request's field order: a name field of 60, then the id. The steps fill one
// of the two and leave the other empty or 0.
FrameBytes Search(const std::string& name, int32_t sid)
{
    return FrameBuilder(Id(MSG_COMMAND::CS_CLUB_SEARCH_LIST)).Text(name, 60).I32(sid).Finish();
}

FrameBytes WithClub(MSG_COMMAND command, int32_t sid)
{
    return FrameBuilder(Id(command)).I32(sid).Finish();
}

FrameBytes Bare(MSG_COMMAND command)
{
    return FrameBuilder(Id(command)).Finish();
}

// The steps are one story and cannot be reordered: cancelling needs the waiting application, and
// the last refusal needs the club joined two steps before.
TEST(ClubAnswers, OneAccountAppliesCancelsJoinsAndThenStaysInItsClub)
{
    StartGameCoreScripting();
    struct Step
    {
        const char* name;
        FrameBytes request;
        std::string expected;
    };
    const Step steps[] = {
        {"a new account has no club", Bare(MSG_COMMAND::CS_CLUB_MEM_CLUBINFO), "no club"},
        {"three clubs to recommend", Bare(MSG_COMMAND::CS_CLUB_RECOMMEND_LIST), "recommended [Lions Eagles Sharks]"},
        {"a part of a name", Search("ag", 0), "found [Eagles]"},
        {"a name no club has", Search("Tigers", 0), "found []"},
        {"an empty name finds nothing", Search("", 0), "found []"},
        {"an id", Search("", servers::kSecondFreeClub), "found [Sharks]"},
        {"no applications yet", Bare(MSG_COMMAND::CS_CLUB_JOIN_LIST), "applied []"},
        {"an approval club waits", WithClub(MSG_COMMAND::CS_CLUB_JOIN, servers::kApprovalClub), "join 92 result 8"},
        {"the application is listed", Bare(MSG_COMMAND::CS_CLUB_JOIN_LIST), "applied [Eagles]"},
        {"still no club", Bare(MSG_COMMAND::CS_CLUB_MEM_CLUBINFO), "no club"},
        {"cancelled", WithClub(MSG_COMMAND::CS_CLUB_JOIN_CANCEL, servers::kApprovalClub), "cancel 92 result 0"},
        {"cancelled twice", WithClub(MSG_COMMAND::CS_CLUB_JOIN_CANCEL, servers::kApprovalClub), "cancel 92 result 2"},
        {"the list is empty again", Bare(MSG_COMMAND::CS_CLUB_JOIN_LIST), "applied []"},
        {"an unknown club is refused", WithClub(MSG_COMMAND::CS_CLUB_JOIN, 4711), "join 4711 result 3"},
        {"a free club takes the account", WithClub(MSG_COMMAND::CS_CLUB_JOIN, servers::kFreeClub), "join 91 result 0"},
        {"the account's club", Bare(MSG_COMMAND::CS_CLUB_MEM_CLUBINFO),
         "club 91 Lions 4/20 emblem 2003 'Training on Sunday.'"},
        {"one club at a time", WithClub(MSG_COMMAND::CS_CLUB_JOIN, servers::kSecondFreeClub), "join 93 result 3"},
    };
    // One object serves the whole walk because the application and the membership must last from
    // one request to the next; a new one per step would forget them.
    servers::ClubAnswers answers;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        // The id is taken from the built bytes rather than written out again in each step, so it
        // cannot differ from the frame it describes.
        const servers::GameFrame request{static_cast<uint16_t>(step.request[0] | step.request[1] << 8), step.request,
                                         1};
        std::vector<FrameBytes> frames;
        ASSERT_TRUE(answers.Answer(request, frames));
        // Each club request is answered by exactly one frame. The check stops the test here, since
        // frames[0] is read next.
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(Describe(frames[0]), step.expected);
    }
    // Other requests are left to the server's other answers.
    std::vector<FrameBytes> frames;
    // An id outside the club requests must give false and add no frame; the list is fresh, so
    // anything in it would come from this call.
    const FrameBytes ping = FrameBuilder(50001).I64(1).Finish();
    EXPECT_FALSE(answers.Answer({50001, ping, 1}, frames));
    EXPECT_TRUE(frames.empty());
}
} // namespace
