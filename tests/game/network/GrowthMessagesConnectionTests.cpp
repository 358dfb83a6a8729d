// The card growth, stone, collection, gacha and shop requests and replies over a live loopback
// connection, the client's NetworkManager stepped by the player loop on the shell's clock: each
// request goes out behind its ping and reaches the server as the bytes built for it by hand; a
// card detail waiting for its lock reply; three replies in one server write reaching a receiver
// in order. The server listens on the game port at the program's own loopback address (WorldAddress.h).
#include <gtest/gtest.h>

#include <string>

#include "game/messages/CNetConverter.h"
#include "game/network/NetworkManager.h"
#include "game/player/CardGrowthReplies.h"
#include "game/player/CardTeamReplies.h"   // BuildCardList
#include "game/player/CollectionManager.h" // BuildCollectionList
#include "game/player/StoneReplies.h"
#include "game/shop/CardCollectionReplies.h"
#include "game/shop/GachaReplies.h"
#include "game/shop/ShopReplies.h"
#include "game/shop/ShopState.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "tests/Support/PlayerCardWorld.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/network/LoopbackPlayerConnection.h"
#include "tools/servers/LoopbackGameServer.h"

namespace GrowthConnectionProbes
{
using game::MSG_COMMAND;

// The card detail popup as far as its lock goes: it waits for SC_CardLock from just before it
// sends CS_CardLock until the reply arrives.
class CardDetailStandIn : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CardDetailStandIn, KestoEngine::ZedaDurerurod)
public:
    // Starts the exchange that OnRecv_SC_CardLock ends. The handle is stored and the receiver
    // registered before the request goes out, so the reply finds both in place.
    void SendLock(game::InvenCard* card)
    {
        // Keeps the handle instead of the pointer; the card is looked up in the inventory again
        // when the reply is applied.
        m_Card = card->get_Handle();
        game::NetworkManager* manager = game::NetworkManager::get_Instance();
        manager->RegMsgReceiver(MSG_COMMAND::SC_CARD_LOCK, this);
        manager->ReqSendMsg(game::BuildCardLock(*card), false);
    }
    void OnRecv_SC_CardLock(game::SC_CardLock* msg)
    {
        ++m_Replies;
        // Ends the wait from inside the handler, so a second lock reply is not delivered here and
        // cannot flip the flag back.
        game::NetworkManager::get_Instance()->DeregMsgReceiver(MSG_COMMAND::SC_CARD_LOCK, this);
        game::ReplyOutcomes out;
        // The reply as the tests build it carries a single number and no card, so the handle kept
        // by SendLock tells which card to change. The outcomes are local and dropped, as the test
        // looks at the card itself.
        game::ApplyCardLock(*msg, m_Card, game::PlayerState::Instance().inventory, out);
    }
    int64_t m_Card;
    int32_t m_Replies;
};
void CardDetailStandIn::Register(brask::ClassBuilder<CardDetailStandIn>& c)
{
    c.Name("", "GrowthCardDetailStandIn").Method("OnRecv_SC_CardLock", &CardDetailStandIn::OnRecv_SC_CardLock);
}

// A screen registered for the enchant replies and the price list: notes their order and applies
// the enchant failure as the client does.
class ReplyReceiver : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ReplyReceiver, KestoEngine::ZedaDurerurod)
public:
    // Static, so the test can read it without the receiver. It therefore survives from test to
    // test and is cleared in SetUp, like Out().
    static std::vector<std::string>& Order()
    {
        static std::vector<std::string> order;
        return order;
    }
    static game::ReplyOutcomes& Out()
    {
        static game::ReplyOutcomes out;
        return out;
    }
    // Declares the offset but leaves it unnamed: the consumed cards behind the fixed part are not
    // read, their count is.
    void OnRecv_SC_Enchant(game::SC_Enchant* msg, int32_t)
    {
        Order().push_back("SC_Enchant " + std::to_string(msg->deleted_card_count));
    }
    void OnRecv_SC_EnchantFail(game::SC_EnchantFail* msg)
    {
        // Records the one number of the reply, 7 in the test, so the note also shows that the
        // field was decoded.
        Order().push_back("SC_EnchantFail " + std::to_string(msg->what_the_fuck));
        // Puts the resulting notice into Out(), where the test finds it after the frames have run.
        game::ApplyEnchantFail(*msg, Out());
    }
    // The client's own handler then puts the price list into the shop state.
    void OnRecv_SC_CashList(game::SC_CashList* msg, int32_t)
    {
        Order().push_back("SC_CashList " + std::to_string(msg->count));
    }
};
void ReplyReceiver::Register(brask::ClassBuilder<ReplyReceiver>& c)
{
    c.Name("", "GrowthReplyReceiver")
        .Method("OnRecv_SC_Enchant", &ReplyReceiver::OnRecv_SC_Enchant)
        .Method("OnRecv_SC_EnchantFail", &ReplyReceiver::OnRecv_SC_EnchantFail)
        .Method("OnRecv_SC_CashList", &ReplyReceiver::OnRecv_SC_CashList);
}
} // namespace GrowthConnectionProbes

namespace
{
using namespace GrowthConnectionProbes;
using game::MSG_COMMAND;
using game::NetworkManager;
using servers::LoopbackGameServer;
using KGameObject = KestoEngine::GameObject;
using Bytes = std::vector<uint8_t>;

using loopback_player::Id;
using loopback_player::kGenerousSeconds;

// Adds to the loopback connection only the clearing of the receiver's static notes, without which
// a test would see the replies of an earlier one.
class GrowthConnectionTest : public loopback_player::LoopbackPlayerConnection
{
protected:
    void SetUp() override
    {
        loopback_player::LoopbackPlayerConnection::SetUp();
        ReplyReceiver::Order().clear();
        ReplyReceiver::Out().Clear();
    }
};

TEST_F(GrowthConnectionTest, EachRequestGoesOutBehindItsPingAsItsHandBuiltBytes)
{
    game::InvenCard* card = player_world::Hold(0x42, 1001);
    // The card starts out locked, so the lock request built from it has to ask for the opposite:
    // its last byte is 0.
    card->set_Favorite(1);
    game::PlayerAssetManager& assets = game::PlayerState::Instance().assets;
    assets.set_Cash(600);
    assets.set_GachaTicket(1);
    game::GachaScenePanel::NextFreeGacha = 0; // due
    game::ReplyOutcomes out;
    // CS_Enchant has eight material slots. Three are filled and the other five go out as zeros,
    // which are the 40 bytes in the hand-built frame.
    const std::vector<int64_t> materials = {0x1111, 0x2222, 0x3333};
    // Each case holds a name, the message from the builder, the frame written by hand and, where
    // it adds something, a check that decodes the bytes again. Comparing with hand-built bytes
    // catches a layout error that encoding and decoding would share.
    const loopback_player::RequestCase cases[] = {
        {"CS_Enchant", game::BuildEnchant(0x0102030405060708, materials),
         FrameBuilder(19).I64(0x0102030405060708).I64(0x1111).I64(0x2222).I64(0x3333).Zeros(40).Finish(),
         [](const Bytes& b) {
             auto* m = game::CNetConverter::ByteArrayToObject<game::CS_Enchant>(b.data(), b.size(), 0);
             EXPECT_EQ(m->enchant_card, 0x0102030405060708);
             // The last filled slot and the first empty one together show where the list ends.
             EXPECT_EQ(m->resource_card[2], 0x3333);
             EXPECT_EQ(m->resource_card[3], 0);
         }},
        {"CS_UpdatePassive reset", game::BuildResetPassive(0x42),
         FrameBuilder(75).I32(1).I64(0x42).U8(1).U8(0).U8(0).U8(0).Finish(),
         [](const Bytes& b) {
             // A reset is sent as type 1 with the levels 1, 0, 0, 0, so the first level stays at
             // 1.
             auto* m = game::CNetConverter::ByteArrayToObject<game::CS_UpdatePassive>(b.data(), b.size(), 0);
             EXPECT_EQ(m->type, 1);
             EXPECT_EQ(m->passive_lv[0], 1);
         }},
        {"CS_CardLock of a locked card", game::BuildCardLock(*card), FrameBuilder(187).I64(0x42).U8(0).Finish(),
         [](const Bytes& b) {
             EXPECT_FALSE(game::CNetConverter::ByteArrayToObject<game::CS_CardLock>(b.data(), b.size(), 0)->iFavorite);
         }},
        {"CS_Gacha, a rare ten-draw with a ticket and a free draw due",
         [] {
             // Built in a lambda called on the spot, because this message has no single builder.
             // GachaDrawKind turns tab, count and the three flags into the type, here 1.
             auto* msg = game::CS_Gacha::New();
             msg->type = game::GachaDrawKind(game::eGachaTab::RARE, 10, true, false, true);
             msg->color = 2;
             msg->count = 10;
             return msg;
         }(),
         FrameBuilder(155).I32(1).I32(2).I32(10).Finish(),
         [](const Bytes& b) {
             auto* m = game::CNetConverter::ByteArrayToObject<game::CS_Gacha>(b.data(), b.size(), 0);
             EXPECT_EQ(m->type, 1);
             EXPECT_EQ(m->count, 10);
         }},
        {"CS_Item_Equip taking a stone out", game::BuildItemEquip(0, 2, 0x42),
         FrameBuilder(312).I64(0).U8(2).I64(0x42).Finish(),
         [](const Bytes& b) {
             // Taking a stone out is the equip request with item 0. The slot, 2, and the card
             // still say where it is taken from.
             auto* m = game::CNetConverter::ByteArrayToObject<game::CS_Item_Equip>(b.data(), b.size(), 0);
             EXPECT_EQ(m->item_sid, 0);
             EXPECT_EQ(m->card_sid, 0x42);
         }},
        {"CS_LoveResult, the third answer", game::BuildLoveResult(11, 900, 2),
         FrameBuilder(238).I32(11).I32(900).U8(4).Finish(),
         [](const Bytes& b) {
             // The answer is passed as index 2 but goes out as 4, so the wire value is not the
             // index.
             EXPECT_EQ(game::CNetConverter::ByteArrayToObject<game::CS_LoveResult>(b.data(), b.size(), 0)->love_answer,
                       4);
         }},
        {"CS_EquipSkin",
         game::BuildEquipSkin(50, 1, game::eSkinType::BASIC, false, nullptr, *game::CharSkinManager::get_Instance()),
         FrameBuilder(369).I32(50).U8(1).U8(1).U8(1).Finish(),
         [](const Bytes& b) {
             EXPECT_EQ(game::CNetConverter::ByteArrayToObject<game::CS_EquipSkin>(b.data(), b.size(), 0)->skin_type, 1);
         }},
        {"CS_ShopMatch", game::BuildShopMatch(3), FrameBuilder(269).I32(3).Finish(),
         [](const Bytes& b) {
             EXPECT_EQ(game::CNetConverter::ByteArrayToObject<game::CS_ShopMatch>(b.data(), b.size(), 0)->index, 3);
         }},
        {"CS_Evolution with two materials", game::BuildEvolution(0x42, std::vector<int64_t>{7, 8}),
         FrameBuilder(34).I64(0x42).I64(7).I64(8).Zeros(38 * 8).Finish(),
         [](const Bytes& b) {
             // Two of the 40 material slots are filled and the remaining 38 are zero. The first
             // empty slot is checked as well.
             auto* m = game::CNetConverter::ByteArrayToObject<game::CS_Evolution>(b.data(), b.size(), 0);
             EXPECT_EQ(m->material_card_handle[1], 8);
             EXPECT_EQ(m->material_card_handle[2], 0);
         }},
        {"CS_SpecialEnchant", game::BuildSpecialEnchant(0x42, std::vector<int64_t>{9}),
         FrameBuilder(259).I64(0x42).I64(9).Zeros(4 * 8).Finish(), nullptr},
        {"CS_Item_List", game::BuildItemList(), FrameBuilder(304).Finish(), nullptr},
        {"CS_Item_Enchant", game::BuildItemEnchant(0x99), FrameBuilder(306).I64(0x99).Finish(), nullptr},
        {"CS_Item_Sell of one stone", game::BuildItemSell(std::vector<int64_t>{0x99}),
         FrameBuilder(308).I64(0x99).Zeros(11 * 8).Finish(), nullptr},
        {"CS_Item_Evol", game::BuildItemEvol(3, 0x42), FrameBuilder(310).U8(3).I64(0x42).Finish(),
         [](const Bytes& b) {
             EXPECT_EQ(game::CNetConverter::ByteArrayToObject<game::CS_Item_Evol>(b.data(), b.size(), 0)->slot, 3);
         }},
        {"CS_ItemLock", game::BuildItemLock(*game::VornStone::New(0x99, 0, 1, false)),
         FrameBuilder(324).I64(0x99).U8(1).Finish(), nullptr},
        {"CS_Item_Combine", game::BuildItemCombine(0x99, std::vector<int64_t>{0x98, 0x97}),
         FrameBuilder(275).I64(0x99).I64(0x98).I64(0x97).Zeros(2 * 8).Finish(), nullptr},
        {"CS_Item_Option_Regrant", game::BuildOptionRegrant(0x99), FrameBuilder(405).I64(0x99).Finish(), nullptr},
        {"CS_Item_Option_Regrant_Commit", game::BuildOptionRegrantCommit(0x99, 0),
         FrameBuilder(407).I64(0x99).I32(0).Finish(), nullptr},
        {"CS_CharacterChain start", game::BuildCharacterChain(game::kChainStart, 2, 40),
         FrameBuilder(328).U8(0).U8(2).I32(40).Finish(),
         [](const Bytes& b) {
             // The two small fields come first as single bytes, followed by the card's base id in
             // four. Decoding them shows that position 2 and id 40 have not changed places.
             auto* m = game::CNetConverter::ByteArrayToObject<game::CS_CharacterChain>(b.data(), b.size(), 0);
             EXPECT_EQ(m->chain_position, 2);
             EXPECT_EQ(m->card_base_id, 40);
         }},
        {"CS_SkinInfo", game::BuildSkinInfo(50, nullptr, *game::CharSkinManager::get_Instance()),
         FrameBuilder(355).I32(50).Finish(), nullptr},
        {"CS_BuySkin of a skin without a row", game::BuildBuySkin(50, 900, nullptr, assets,
                                                                   *game::CharSkinManager::get_Instance(), out),
         FrameBuilder(367).I32(50).I32(900).Finish(), nullptr},
        {"CS_RecallUpdate", game::BuildRecallUpdate(0x42), FrameBuilder(381).I64(0x42).Finish(), nullptr},
        {"CS_Gacha_Page", game::BuildGachaPage(game::PlayerState::Instance().inventory, out), FrameBuilder(205).Finish(),
         nullptr},
        {"CS_ShopLP", game::BuildShopRefill(game::eShopCategory::BP), FrameBuilder(130).Finish(), nullptr},
        {"CS_ShopExtendFriend", game::BuildShopExtendFriend(), FrameBuilder(135).Finish(), nullptr},
        {"CS_BuyGold", game::BuildBuyGold(3), FrameBuilder(185).I32(3).Finish(), nullptr},
        {"CS_ShopGlobe", game::BuildShopGlobe(), FrameBuilder(228).Finish(), nullptr},
        {"CS_ShopMatch_List", game::BuildShopMatchList(), FrameBuilder(271).Finish(), nullptr},
        {"CS_DefaultPackage", game::BuildDefaultPackage(), FrameBuilder(263).Finish(), nullptr},
        {"CS_VipStoreBuyable", game::BuildVipStoreBuyable(), FrameBuilder(333).Finish(), nullptr},
        {"CS_CardList", game::BuildCardList(), FrameBuilder(255).Finish(), nullptr},
        {"CS_CollectionList", game::BuildCollectionList(), FrameBuilder(163).Finish(), nullptr},
    };
    // All requests share one connection and one player state, so the setup above applies to the
    // whole table.
    ExpectRequestsGoOut(cases);
}

TEST_F(GrowthConnectionTest, ASaleStaysAwaitedWhileTheServerHoldsItsCardReply)
{
    const Bytes sold = FrameBuilder(33).I32(900).I32(0).Finish();
    // kPackedSize counts the 6-byte frame header, which the builder writes itself, so the body is
    // that much shorter.
    const Bytes money =
        FrameBuilder(Id(MSG_COMMAND::SC_UPDATE_MONEY)).Zeros(game::SC_UpdateMoney::kPackedSize - 6).Finish();
    const Bytes cardReply = FrameBuilder(8).I32(9).Zeros(81).Finish(); // a type SC_Card ignores
    server->Respond(Id(MSG_COMMAND::CS_SELL_CARD), {sold, money, cardReply});
    // Set before the request is sent, so the third reply is stopped at the server while the first
    // two go through.
    server->Hold(Id(MSG_COMMAND::SC_CARD));
    ASSERT_TRUE(manager->ReqSendMsg(game::BuildSellCard(std::vector<int64_t>{5, 6}), false));
    ASSERT_TRUE(FramesUntil([&] { return Requests().size() == 1; }));
    // Two card handles and 80 zero bytes make the twelve slots of the request.
    EXPECT_EQ(Requests()[0].bytes, FrameBuilder(32).I64(5).I64(6).Zeros(80).Finish());
    // The sale and the money arrive; the card reply is held.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(loop->Frame(0.0, kGenerousSeconds));
    // Neither the sale reply nor the money update may end the wait for CS_SELL_CARD; both have had
    // eight frames to arrive.
    EXPECT_TRUE(manager->HasWaitResponse(MSG_COMMAND::CS_SELL_CARD));
    // With the card reply let go, the wait has to end. This shows that it is that reply which
    // closes the sale.
    server->Release(Id(MSG_COMMAND::SC_CARD));
    EXPECT_TRUE(FramesUntil([&] { return !manager->HasWaitResponse(MSG_COMMAND::CS_SELL_CARD); }));
}

TEST_F(GrowthConnectionTest, TheCardDetailTakesItsLockReplyOnceAndFlipsTheFavouriteFlag)
{
    game::InvenCard* card = player_world::Hold(0x42, 1001);
    // The answer is prepared before SendLock, so the server has it ready when the request comes
    // in.
    server->Respond(Id(MSG_COMMAND::CS_CARD_LOCK), {FrameBuilder(188).I32(0).Finish()});
    brask::Ref<CardDetailStandIn> detail = KGameObject::New(Str("CardDetail"))->AddComponent<CardDetailStandIn>();
    detail->SendLock(card);
    ASSERT_TRUE(FramesUntil([&] { return detail->m_Replies == 1; }));
    EXPECT_EQ(card->get_Favorite(), 1);
    // The request carries the state wanted, 1, and not the state the card had when it was built.
    EXPECT_EQ(Requests().back().bytes, FrameBuilder(187).I64(0x42).U8(1).Finish());

    // A later lock reply reaches no receiver: the flag stays.
    server->Push({FrameBuilder(188).I32(0).Finish(), FrameBuilder(Id(MSG_COMMAND::SC_PING)).I64(1).Finish()});
    // Measured before the player loop runs again. The pushed frames are taken as handled once at
    // least two more lines are logged, since with no receiver left there is no reply count to wait
    // for.
    const size_t logged = LogCapture::Size();
    ASSERT_TRUE(FramesUntil([&] { return LogCapture::Size() > logged + 1; }));
    // A few more frames give a wrong late delivery the chance to show before the count is
    // compared.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(loop->Frame(0.0, kGenerousSeconds));
    EXPECT_EQ(detail->m_Replies, 1);
    EXPECT_EQ(card->get_Favorite(), 1);
}

TEST_F(GrowthConnectionTest, ThreeRepliesInOneWriteReachTheReceiverInOrder)
{
    brask::Ref<ReplyReceiver> receiver = KGameObject::New(Str("Receiver"))->AddComponent<ReplyReceiver>();
    // One receiver takes all three commands, so the order noted in Order() is the order of
    // delivery.
    manager->RegMsgReceiver(MSG_COMMAND::SC_ENCHANT, receiver.Get());
    manager->RegMsgReceiver(MSG_COMMAND::SC_ENCHANT_FAIL, receiver.Get());
    manager->RegMsgReceiver(MSG_COMMAND::SC_CASH_LIST, receiver.Get());

    // The fixed part ends with the number of consumed cards, 3, and their handles follow as
    // attached records of eight bytes. The splitter has to step over these 24 bytes to find the
    // next frame.
    FrameBuilder enchant(20);
    enchant.I64(0x10).I32(0).U8(0).U16(0).U16(0).U16(0).U16(0).I32(3);
    for (int i = 0; i < 3; ++i)
        enchant.I64(0xAA00 + i); // consumed cards, never read
    FrameBuilder cashList(140);
    // The first of three parallel lists of eight: package ids, seconds left and remaining counts.
    // Position 0 is the one-year package (12), position 3 the monthly (10) and position 4 the
    // thirty-day one (13).
    for (int32_t p : {12, 5, 7, 10, 13, 0, 0, 0})
        cashList.I32(p);
    // Seconds left, 100 plus the position, so a value read from the wrong place shows in the
    // result. The monthly package at position 3 ends at now + 103.
    for (int i = 0; i < 8; ++i)
        cashList.I32(100 + i);
    // Remaining counts, 10 plus the position: 10 for the one-year package and 13 for the monthly.
    for (int i = 0; i < 8; ++i)
        cashList.I32(10 + i);
    // The last number of the fixed part announces the two price records that follow.
    cashList.U8(0).I32(2);
    // Each price record takes 145 bytes. The fields written here fill 2 + 4 + 4 + 4 = 14 and zeros
    // fill the rest, so the second record starts where the reader expects it.
    for (uint16_t id : {40, 41})
        cashList.U16(id).U32(500).U32(300).U32(30).Zeros(145 - 14);
    // The package ends count from the local clock at the reply.
    static const int64_t kNow = System::DateTime::New(2026, 6, 1, 12).get_Ticks();
    // Stops the clock at a fixed time, so the end times can be compared exactly. kNow is static,
    // which lets the lambda read it without a capture.
    System::SetDateTimeNowSource([] { return kNow; });
    // The package end times are in seconds, so the ticks are converted before the comparison.
    const double now = static_cast<double>(kNow) / System::DateTime::kTicksPerSecond;
    // All three frames go out in a single write, so the client has to split them itself and keep
    // their order.
    server->Push({enchant.Finish(), FrameBuilder(21).I32(7).Finish(), cashList.Finish()});
    // The result is kept and asserted after the clock source is removed. An ASSERT here would
    // leave the test early and the clock stopped for the tests that follow.
    const bool arrived = FramesUntil([] { return ReplyReceiver::Order().size() == 3; });
    System::SetDateTimeNowSource(nullptr);
    ASSERT_TRUE(arrived);

    EXPECT_EQ(ReplyReceiver::Order(), (std::vector<std::string>{"SC_Enchant 3", "SC_EnchantFail 7", "SC_CashList 2"}));
    // The one notice comes from SC_EnchantFail; the other two handlers add nothing to Out().
    EXPECT_EQ(ReplyReceiver::Out().boxes,
              (std::vector<game::ReplyOutcomes::Box>{{"Notice", "ui_trade_title", "ui_trade_impossible", ""}}));
    game::CashPriceManager& prices = game::CashPriceManager::Instance();
    // ReplyReceiver just notes the price list, so these entries show that the client's own handler
    // ran as well.
    ASSERT_EQ(prices.PriceInfoList().size(), 2u);
    EXPECT_NE(prices.GetCashPriceInfo(40), nullptr);
    EXPECT_NE(prices.GetCashPriceInfo(41), nullptr);
    EXPECT_EQ(prices.OneYearPackageID, 12);
    // The reply holds seconds left, not a date: 100 is added to the stopped clock. The other two
    // ends follow the same rule with 103 and 104.
    EXPECT_EQ(prices.OneYearPackageEndTime, now + 100);
    EXPECT_EQ(prices.OneYearPackageRemainCnt, 10);
    EXPECT_EQ(prices.MonthlyPackageID, 10);
    EXPECT_EQ(prices.MonthlyPackageEndTime, now + 103);
    EXPECT_EQ(prices.MonthlyPackageRemainCnt, 13);
    EXPECT_EQ(prices.ThirtyDaysPackageID, 13);
    EXPECT_EQ(prices.ThirtyDaysPackageEndTime, now + 104);
    EXPECT_EQ(prices.ThirtyDaysPackageDay, 13);
}
} // namespace
