// The stone inventory on a live loopback connection: the server's stone replies reach the
// inventory through the player's NetworkManager handlers, and the client's own dummy login reply
// marks the card inventory and the stone inventory not loaded, so the stone count is the server's
// again until the list comes back. The server listens on the game port at the
// program's own loopback address.
#include <gtest/gtest.h>

#include "game/player/StoneReplies.h"
#include "game/player/VornStone.h"
#include "game/stones/VSEnchantPopupUI.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/messages/LoginAnswerFrames.h"
#include "tests/game/network/LoopbackPlayerConnection.h"

namespace
{
using game::MSG_COMMAND;
using loopback_player::Id;

// A 56-byte stone record: handle, item id, level, favourite, fail count, five option ids, five values.
void Item56(FrameBuilder& b, int64_t sid, int32_t id, uint8_t level, std::initializer_list<int32_t> ids,
            std::initializer_list<int32_t> values)
{
    b.I64(sid).I32(id).U8(level).U8(0).U16(0);
    for (std::initializer_list<int32_t> list : {ids, values})
    {
        for (int32_t v : list)
            b.I32(v);
        b.Zeros(4 * (5 - list.size()));
    }
}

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
TEST_F(StoneModelConnectionTest, TheServersStoneListsReachTheInventoryAndACardWearsItsStone)
{
    game::VornStoneInventory& stones = *game::VornStoneInventory::get_Instance();
    FrameBuilder pushed(305);
    pushed.U8(1).I32(3);
    for (int64_t handle : {15, 16, 17})
        Item56(pushed, handle, 700, 1, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
    server->Push({FrameBuilder(314).I32(7).Finish(), pushed.Finish()});
    ASSERT_TRUE(FramesUntil([&] { return stones.GetVornStone(17) != nullptr; }));
    EXPECT_EQ(stones.get_CurVornStoneCnt(), 7);
    EXPECT_EQ(stones.get_VornStones()->get_Count(), 3);
    EXPECT_FALSE(stones.get_IsInit());

    // A card wearing stone 17 comes with the card list; the empty list without login_send marks the
    // inventory loaded, and the count is then the stones no card wears.
    CardBytes wearer;
    wearer.handle = 0x40;
    wearer.id = 1001;
    wearer.stones = {0, 17, 0, 0, 0};
    server->Push({CardListFrame(false, {wearer}), FrameBuilder(305).U8(0).I32(0).Finish()});
    ASSERT_TRUE(FramesUntil([&] { return stones.get_IsInit(); }));
    game::InvenCard* card = game::PlayerState::Instance().inventory.GetCard(0x40);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(stones.GetVornStone(17)->get_CardInfo(), card);
    EXPECT_EQ(stones.get_CurVornStoneCnt(), 2);
}

TEST_F(StoneModelConnectionTest, AReGrantOfferWaitsUntilItsCommitAndARefusedOneReadsNoTail)
{
    game::VornStoneInventory& stones = *game::VornStoneInventory::get_Instance();
    game::PlayerAssetManager& assets = game::PlayerState::Instance().assets;
    FrameBuilder held(301);
    Item56(held, 17, 700, 3, {5, 0, 0, 0, 0}, {3, 0, 0, 0, 0});
    FrameBuilder offer(406);
    offer.U8(0).I32(40);
    Item56(offer, 17, 700, 3, {5, 0, 7, 0, 0}, {3, 0, 2, 0, 0});
    server->Push({held.Finish(), offer.Finish()});
    ASSERT_TRUE(FramesUntil([&] { return stones.get_OptRefershVornStone() != nullptr; }));
    game::VornStone* stone = stones.GetVornStone(17);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(assets.get_DimensionStone(), 40);
    EXPECT_EQ(stone->get_StoneOptions()->get_Item(2).ID, 0);

    FrameBuilder commit(408);
    commit.U8(0);
    Item56(commit, 17, 700, 3, {5, 0, 7, 0, 0}, {3, 0, 2, 0, 0});
    server->Push({commit.Finish()});
    ASSERT_TRUE(FramesUntil([&] { return stones.get_OptRefershVornStone() == nullptr; }));
    EXPECT_EQ(stone->get_StoneOptions()->get_Item(2).ID, 7);

    // A refused offer (11 bytes, no record) and the count behind it in the same write.
    server->Push({FrameBuilder(406).U8(1).I32(0).Finish(), FrameBuilder(314).I32(3).Finish()});
    ASSERT_TRUE(FramesUntil([&] { return stones.get_CurVornStoneCnt() == 3; }));
    EXPECT_EQ(assets.get_DimensionStone(), 40);
    EXPECT_EQ(stones.get_OptRefershVornStone(), nullptr);
}

// The offer and the kept set reach the enchant popup in use: the offer opens its choice, a kept
// new set closes it.
TEST_F(StoneModelConnectionTest, TheOfferOpensTheEnchantPopupsChoiceAndTheCommitClosesIt)
{
    game::VornStoneInventory& stones = *game::VornStoneInventory::get_Instance();
    stones.set_IsInit(true);
    brask::Ref<KestoEngine::GameObject> owner = KestoEngine::GameObject::New(brask::String::New("VSEnchantPopup"));
    brask::Ref<game::VSEnchantPopupUI> popup = owner->AddComponent<game::VSEnchantPopupUI>();
    brask::Ref<KestoEngine::GameObject> choice = KestoEngine::GameObject::New(brask::String::New("OptSelectPopup"));
    choice->get_transform()->SetParent(owner->get_transform());
    choice->SetActive(false);
    popup->m_OptSelectPopupObj = choice;
    ASSERT_EQ(game::VSEnchantPopupUI::get_Instance(), popup.Get());

    FrameBuilder held(301);
    Item56(held, 17, 700, 16, {5, 0, 0, 0, 0}, {3, 0, 0, 0, 0});
    FrameBuilder offer(406);
    offer.U8(0).I32(40);
    Item56(offer, 17, 700, 16, {5, 0, 7, 0, 0}, {3, 0, 2, 0, 0});
    server->Push({held.Finish(), offer.Finish()});
    ASSERT_TRUE(FramesUntil([&] { return choice->get_activeSelf(); })) << "the offer never opened the choice";
    EXPECT_EQ(popup->m_selectOpt, -1);
    popup->OnClickOptSelectNew();
    popup->OnClickOptSelectConfirm();
    ASSERT_TRUE(FramesUntil([&] {
        for (const servers::GameFrame& f : Requests())
            if (f.id == Id(MSG_COMMAND::CS_ITEM_OPTION_REGRANT_COMMIT))
                return true;
        return false;
    }));

    FrameBuilder commit(408);
    commit.U8(0);
    Item56(commit, 17, 700, 16, {5, 0, 7, 0, 0}, {3, 0, 2, 0, 0});
    server->Push({commit.Finish()});
    ASSERT_TRUE(FramesUntil([&] { return !choice->get_activeSelf(); })) << "the kept set never closed the choice";
    EXPECT_EQ(stones.get_OptRefershVornStone(), nullptr);
    EXPECT_EQ(stones.GetVornStone(17)->get_StoneOptions()->get_Item(2).ID, 7);
    KestoEngine::Object::DestroyImmediate(owner.Get());
}
} // namespace
