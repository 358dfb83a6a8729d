// The all-star rooms as their replies leave them and the requests that depend on them, from
// frames built byte by byte.
#include <gtest/gtest.h>

#include <vector>

#include "game/messages/CNetConverter.h"
#include "game/player/AllStarReplies.h"
#include "game/player/MatchManager.h"   // BuildRefreshSpecialMatch
#include "game/player/PvpModeReplies.h" // BuildColosseumInfo, BuildGalaxyInfo
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/FrameBuilder.h"

using namespace game;
using Bytes = std::vector<uint8_t>;
using Box = ReplyOutcomes::Box;

namespace
{
// Scripting is started once, before the first fixture of the suite is built, so every test here
// can convert frames to messages and back.
class AllStarRepliesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
};

// Converts the whole frame, from offset 0. The tests also pass a temporary such as
// create.Finish(), which lives until the end of the full expression, so the result is used within
// that same statement.
template <class T> T* Read(const Bytes& frame)
{
    return CNetConverter::ByteArrayToObject<T>(frame.data(), frame.size(), 0);
}

// Copies the converted bytes into a vector, so that a built request can be compared with a
// FrameBuilder frame by value.
template <class T> Bytes BytesOf(const T* msg)
{
    ByteArray* a = CNetConverter::ObjectToByteArray<T>(msg);
    return Bytes(a->Data(), a->Data() + a->Length());
}

// Appends one room record: 8 + 4 + 4 + 1 + 4 + 4 + 1 = 26 bytes. The fixed 2 comes back as
// JoinCnt, and 300 is the number of seconds left, which the handler turns into an EndTime. The
// order of the calls is the wire order and must not change.
void Room(FrameBuilder& b, int64_t sid, uint8_t status, uint8_t myJoin)
{
    b.I64(sid).I32(2).I32(7001).U8(status).U32(300).I32(0).U8(myJoin);
}

} // namespace

TEST_F(AllStarRepliesTest, ListKeepsJoinedRoomsOfStatusOne)
{
    struct Case
    {
        const char* name;
        uint8_t status, myJoin;
        bool kept;
    };
    // Being joined matters only at status 1: there a room with myJoin 0 is dropped, while at
    // status 0 and 2 it is kept.
    const Case cases[] = {
        {"status 1, joined", 1, 2, true},
        {"status 1, not joined", 1, 0, false},
        {"status 0, not joined", 0, 0, true},
        {"status 2, not joined", 2, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MatchManager r;
        // An old room under key 1 shows that the reply replaces the list and does not add to it.
        r.dicAllStarRoomInfo[1] = BasicAllStarRoomInfo{};
        FrameBuilder b(80);
        // The room count comes first and the records follow it. The handler is given the raw frame
        // and its size beside the message.
        b.I32(1);
        Room(b, 44, c.status, c.myJoin);
        const Bytes frame = b.Finish();
        ReplyOutcomes out;
        ApplyAllStarList(*Read<SC_AllStarList>(frame), frame.data(), frame.size(), r, out);
        EXPECT_EQ(r.dicAllStarRoomInfo.count(1), 0u);
        EXPECT_EQ(r.dicAllStarRoomInfo.count(44), c.kept ? 1u : 0u);
    }
    // A count of 0 still removes the old room and still tells the menu screen that the list has
    // arrived.
    MatchManager r;
    r.dicAllStarRoomInfo[1] = BasicAllStarRoomInfo{};
    const Bytes empty = FrameBuilder(80).I32(0).Finish();
    ReplyOutcomes out;
    ApplyAllStarList(*Read<SC_AllStarList>(empty), empty.data(), empty.size(), r, out);
    EXPECT_TRUE(r.dicAllStarRoomInfo.empty());
    EXPECT_EQ(game::CallTexts(out.screenCalls), std::vector<std::string>{"MenuMain.AllStarListArrived"});
}

TEST_F(AllStarRepliesTest, OwnRoomAndStartRefusals)
{
    // Static, so that the clock lambda can read it without a capture. The held clock makes the
    // EndTime comparison exact to the tick.
    static int64_t s_Now = 0;
    s_Now = System::DateTime::New(2026, 6, 1, 12).get_Ticks();
    System::SetDateTimeNowSource([] { return s_Now; });
    MatchManager r;
    ReplyOutcomes out;
    FrameBuilder create(78);
    Room(create, 61, 0, 1);
    ApplyAllStarCreate(*Read<SC_AllStarCreate>(create.Finish()), r, out);
    EXPECT_EQ(r.m_MyAllStarRoomInfo.SID, 61);
    EXPECT_EQ(r.m_MyAllStarRoomInfo.JoinCnt, 2);
    EXPECT_EQ(r.m_MyAllStarRoomInfo.EndTime.get_Ticks(), s_Now + 300 * System::DateTime::kTicksPerSecond);
    EXPECT_EQ(BuildAllStarCreate(5, 2, 1)->join_pos, 4);
    EXPECT_EQ(BuildAllStarMatchStart(7001, r.m_MyAllStarRoomInfo)->room_sid, 61);

    // The same reply is applied twice but the callback runs once: it is used up by its first run
    // and must be set again for another.
    int runs = 0;
    r.OnRecvMyAllStarMsgFunc = [&] { ++runs; };
    // In this reply 9 is the count of other rooms and comes before the 3 that becomes JoinCnt,
    // unlike the record that Room writes.
    const Bytes mine = FrameBuilder(82).I64(62).I32(9).U8(3).U32(20).I32(0).U8(0).Finish();
    r.OnRev_SC_MyAllStar(*Read<SC_MyAllStar>(mine));
    r.OnRev_SC_MyAllStar(*Read<SC_MyAllStar>(mine));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(r.m_MyAllStarRoomInfo.SID, 62);
    EXPECT_EQ(r.m_MyAllStarRoomInfo.JoinCnt, 3);
    EXPECT_EQ(r.OtherAllStarRoomCnt, 9);
    r.m_MyAllStarRoomInfo.Clear();
    EXPECT_FALSE(r.m_MyAllStarRoomInfo.IsExist());
    // The clock source outlives the test, so it is put back here. The checks above are EXPECTs,
    // which do not leave the test on failure, so this line is still reached.
    System::SetDateTimeNowSource(nullptr);

    struct Case
    {
        uint8_t code;
        std::vector<Box> boxes;
    };
    // Codes 1 to 3 each open one box. Codes 0 and 4, on either side of that range, open none. Only
    // the box of code 3 has its fifth field set.
    const Case cases[] = {
        {0, {}},
        {1, {{"Notice", "ui_n_error_shortage_st_title", "ui_n_error_req_st", ""}}},
        {2, {{"Notice", "ui_n_error_enter_title", "ui_n_error_enter", ""}}},
        {3, {{"Notice", "ui_n_error_enter_title", "ui_n_error_enter_Smatch", "", 47}}},
        {4, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.code));
        ReplyOutcomes fail;
        ApplyAllStarMatchStartFail(*Read<SC_AllStarMatchStartFail>(FrameBuilder(90).I64(61).U8(c.code).Finish()), fail);
        EXPECT_EQ(fail.boxes, c.boxes);
    }
}

// The mode lists' requests that the lobby, the mode screens and the connection all send.
TEST_F(AllStarRepliesTest, TheModeListRequestsAreTheirFrames)
{
    const struct
    {
        const char* name;
        Bytes built;
        // The whole frame is compared, so a wrong message number or a stray byte fails as well as
        // a wrong field. The sid 0x0102030405 has a different value in each of its five low bytes
        // and does not fit in 32 bits: a swapped byte order or a cut to 0x02030405 would show.
        Bytes expected;
    } cases[] = {
        {"CS_AllStarList", BytesOf(BuildAllStarList()), FrameBuilder(79).Finish()},
        {"CS_EnterRoom, the own room", BytesOf(BuildEnterRoom(0x0102030405, 1)),
         FrameBuilder(85).I64(0x0102030405).U8(1).Finish()},
        {"CS_EnterRoom, a listed room to join", BytesOf(BuildEnterRoom(61, 0)),
         FrameBuilder(85).I64(61).U8(0).Finish()},
        {"CS_RefreshSpecialMatch", BytesOf(BuildRefreshSpecialMatch()), FrameBuilder(47).Finish()},
        {"CS_ColosseumInfo", BytesOf(BuildColosseumInfo()), FrameBuilder(172).Finish()},
        {"CS_GalaxyInfo", BytesOf(BuildGalaxyInfo()), FrameBuilder(209).Finish()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.built, c.expected);
    }
}
