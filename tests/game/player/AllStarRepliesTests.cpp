// The all-star rooms as their replies leave them and the requests that depend on them, from
// frames built byte by byte.
#include <gtest/gtest.h>

#include <vector>

#include "game/messages/CNetConverter.h"
#include "game/player/AllStarReplies.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/FrameBuilder.h"

using namespace game;
using Bytes = std::vector<uint8_t>;
using Box = ReplyOutcomes::Box;

namespace
{
class AllStarRepliesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
};

template <class T> T* Read(const Bytes& frame)
{
    return CNetConverter::ByteArrayToObject<T>(frame.data(), frame.size(), 0);
}

void Room(FrameBuilder& b, int64_t sid, uint8_t status, uint8_t myJoin)
{
    b.I64(sid).I32(2).I32(7001).U8(status).U32(300).I32(0).U8(myJoin);
}

void SlotInfo(FrameBuilder& b, uint8_t pos, int32_t cardId, bool owner)
{
    b.U8(pos).U8(0).U8(1).U8(2).U8(3).U8(4).I32(cardId).I32(55).U16(30).U8(owner ? 1 : 0).Text("n", 40);
    b.U16(1).U16(2).U16(3).U16(4);
}

Bytes EnterRoomFrame(uint8_t flag, int32_t reservation, int32_t matchId,
                     const std::vector<std::pair<uint8_t, int32_t>>& slots)
{
    FrameBuilder b(86);
    b.I64(900).I32(reservation).U8(flag).U8(1).U8(3).I32(matchId).I32(static_cast<int32_t>(slots.size()));
    for (const auto& s : slots)
        SlotInfo(b, s.first, s.second, s.second == 1);
    return b.Finish();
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
        r.dicAllStarRoomInfo[1] = BasicAllStarRoomInfo{};
        FrameBuilder b(80);
        b.I32(1);
        Room(b, 44, c.status, c.myJoin);
        const Bytes frame = b.Finish();
        ReplyOutcomes out;
        ApplyAllStarList(*Read<SC_AllStarList>(frame), frame.data(), frame.size(), true, r, out);
        EXPECT_EQ(r.dicAllStarRoomInfo.count(1), 0u);
        EXPECT_EQ(r.dicAllStarRoomInfo.count(44), c.kept ? 1u : 0u);
    }
    MatchManager r;
    r.dicAllStarRoomInfo[1] = BasicAllStarRoomInfo{};
    const Bytes empty = FrameBuilder(80).I32(0).Finish();
    ReplyOutcomes out;
    ApplyAllStarList(*Read<SC_AllStarList>(empty), empty.data(), empty.size(), false, r, out);
    EXPECT_TRUE(r.dicAllStarRoomInfo.empty());
    EXPECT_EQ(out.screenCalls, std::vector<std::string>{"GameList.OpenAllStar"});
}

TEST_F(AllStarRepliesTest, FormationPlacesSlotsByServerIndex)
{
    struct Case
    {
        uint8_t pos;
        std::optional<int32_t> position;
        int32_t line;
    };
    const Case cases[] = {{0, 1, 0}, {2, 1, 2}, {4, 2, 1}, {8, 3, 2}, {9, 4, 0}, {10, std::nullopt, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.pos));
        const Bytes frame = EnterRoomFrame(0, 3, 7001, {{c.pos, 1}});
        const std::vector<AllStarPlacedCard> f =
            AllStarFormation(*Read<SC_EnterRoom>(frame), frame.data(), frame.size());
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0].position, c.position);
        EXPECT_EQ(f[0].line, c.line);
        EXPECT_TRUE(f[0].ace);
        EXPECT_EQ(f[0].plus[3], 4);
        EXPECT_EQ(f[0].passiveLv[0], 1);
        if (c.position)
        {
            EXPECT_EQ(ToServerIdxFromFormationPosIdx(*c.position, c.line), c.pos);
        }
    }
}

TEST_F(AllStarRepliesTest, EnterRoomByFlagAndJoin)
{
    const auto raid = [](int32_t id) { return id == 7001; };
    {
        SCOPED_TRACE("the other flag is ignored");
        AllStarRooms r;
        ReplyOutcomes out;
        const Bytes frame = EnterRoomFrame(1, 3, 7001, {{0, 1}});
        EXPECT_FALSE(ApplyEnterRoom(*Read<SC_EnterRoom>(frame), frame.data(), frame.size(), 0, raid, r, out));
        EXPECT_TRUE(r.formation.empty());
        EXPECT_TRUE(out.screenCalls.empty());
    }
    {
        SCOPED_TRACE("own room without a raid row ends the handling");
        AllStarRooms r;
        ReplyOutcomes out;
        const Bytes frame = EnterRoomFrame(1, -1, 1234, {{0, 1}});
        EXPECT_FALSE(ApplyEnterRoom(*Read<SC_EnterRoom>(frame), frame.data(), frame.size(), 1, raid, r, out));
        EXPECT_TRUE(out.screenCalls.empty());
    }
    {
        SCOPED_TRACE("joining another room");
        AllStarRooms r;
        ReplyOutcomes out;
        const Bytes frame = EnterRoomFrame(0, 5, 7001, {{0, 1}, {3, 2}});
        EXPECT_TRUE(ApplyEnterRoom(*Read<SC_EnterRoom>(frame), frame.data(), frame.size(), 0, raid, r, out));
        EXPECT_EQ(r.enteredRoomSid, 900);
        EXPECT_EQ(r.formation.size(), 2u);
        CS_AllStarJoin* join = BuildAllStarJoin(77, r);
        ASSERT_NE(join, nullptr);
        EXPECT_EQ(join->room_sid, 900);
        EXPECT_EQ(join->card_sid, 77);
        EXPECT_EQ(join->reserved_join_pos, 5);
        ReplyOutcomes joined;
        ApplyAllStarJoin(joined);
        EXPECT_EQ(joined.screenCalls, std::vector<std::string>{"AllStarFormation.Back"});
        ReplyOutcomes back;
        CS_AllStarJoinCancel* cancel = BuildAllStarJoinCancel(true, r, back);
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->room_sid, 900);
        EXPECT_EQ(BuildAllStarJoinCancel(false, r, back), nullptr);
        EXPECT_EQ(back.screenCalls.size(), 2u);
        r.reservationIndex = -1;
        EXPECT_EQ(BuildAllStarJoin(77, r), nullptr);
    }
    {
        SCOPED_TRACE("entering the own room needs one");
        MyAllStarRoomInfo r;
        ReplyOutcomes out;
        EXPECT_EQ(BuildEnterRoom(0, 1, r, out), nullptr);
        EXPECT_EQ(out.screenCalls, std::vector<std::string>{"AllStarCreateRoomPanel.Open"});
        r.SID = 61;
        CS_EnterRoom* own = BuildEnterRoom(0, 1, r, out);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->room_sid, 61);
        EXPECT_EQ(own->flag, 1);
        CS_EnterRoom* other = BuildEnterRoom(44, 0, r, out);
        EXPECT_EQ(other->room_sid, 44);
        EXPECT_EQ(other->flag, 0);
    }
}

TEST_F(AllStarRepliesTest, OwnRoomAndStartRefusals)
{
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

    int runs = 0;
    r.OnRecvMyAllStarMsgFunc = [&] { ++runs; };
    const Bytes mine = FrameBuilder(82).I64(62).I32(9).U8(3).U32(20).I32(0).U8(0).Finish();
    r.OnRev_SC_MyAllStar(*Read<SC_MyAllStar>(mine));
    r.OnRev_SC_MyAllStar(*Read<SC_MyAllStar>(mine));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(r.m_MyAllStarRoomInfo.SID, 62);
    EXPECT_EQ(r.m_MyAllStarRoomInfo.JoinCnt, 3);
    EXPECT_EQ(r.OtherAllStarRoomCnt, 9);
    r.m_MyAllStarRoomInfo.Clear();
    EXPECT_FALSE(r.m_MyAllStarRoomInfo.IsExist());
    System::SetDateTimeNowSource(nullptr);

    struct Case
    {
        uint8_t code;
        std::vector<Box> boxes;
    };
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
