// The stone inventory through a re-login on a live loopback connection: the client's own dummy
// login reply marks the card inventory and the stone inventory not loaded, so the stone count is
// the server's again until the list comes back. The server listens on the fixed game port, so
// this test holds the net-ports lock.
#include <gtest/gtest.h>

#include "game/player/StoneReplies.h"
#include "game/player/VornStone.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/messages/LoginAnswerFrames.h"
#include "tests/game/network/LoopbackPlayerConnection.h"

namespace
{
using game::MSG_COMMAND;
using loopback_player::Id;

class StoneModelConnectionTest : public loopback_player::LoopbackPlayerConnection
{
protected:
    void SetUp() override
    {
        loopback_player::LoopbackPlayerConnection::SetUp();
        game::VornStoneInventory::ResetForTests();
    }
    void TearDown() override
    {
        game::VornStoneInventory::ResetForTests();
        loopback_player::LoopbackPlayerConnection::TearDown();
    }
};

TEST_F(StoneModelConnectionTest, AReLoginMarksBothInventoriesNotLoadedAndTheCountIsTheServersAgain)
{
    game::VornStoneInventory& stones = *game::VornStoneInventory::get_Instance();
    game::Inventory& cards = game::PlayerState::Instance().inventory;
    game::ReplyOutcomes out;
    game::ApplyItemCount(*ParseFrame<game::SC_Item_Count>(FrameBuilder(314).I32(7).Finish()), stones);
    const std::vector<uint8_t> loaded = FrameBuilder(305).U8(0).I32(0).Finish();
    game::ApplyItemList(*ParseFrame<game::SC_Item_List>(loaded), loaded.data(), loaded.size(), stones, out);
    stones.AddVornStone(game::VornStone::New(17, 0, 1, false));
    cards.set_IsInit(true);
    ASSERT_EQ(stones.get_CurVornStoneCnt(), 1);

    // The server answers a dummy login with success.
    ASSERT_TRUE(manager->ReqSendMsg(game::CS_DummyLogin::New(), false));
    ASSERT_TRUE(FramesUntil([&] { return !stones.get_IsInit(); }));
    EXPECT_FALSE(cards.IsInit());
    EXPECT_EQ(stones.get_CurVornStoneCnt(), 7);
    bool dummyLoginSent = false;
    for (const servers::GameFrame& f : Requests())
        dummyLoginSent = dummyLoginSent || f.id == Id(MSG_COMMAND::CS_DUMMY_LOGIN);
    EXPECT_TRUE(dummyLoginSent);
}
} // namespace
