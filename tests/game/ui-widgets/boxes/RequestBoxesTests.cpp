// The boxes that send a request on the player's answer, seen from the loopback game server: the
// client's NetworkManager connected and keyed, the builders' message-box tree made in the world,
// and the bytes each answer puts on the wire checked against frames built by hand. A text key
// reads as "key" followed by its arguments' places, so a formatted description shows its values.
// The server listens on the fixed game port, so these tests hold the net-ports lock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/NeighbourServices.h"
#include "game/messages/Messages.gen.h"
#include "game/tables/ShopRows.gen.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ShopBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_TransferHoldBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/network/LoopbackPlayerConnection.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace
{
using game::MSG_COMMAND;
using loopback_player::Id;
using Bytes = std::vector<uint8_t>;
using testsupport::LabelText;

brask::String* KeyWithPlaces(brask::String* key)
{
    return brask::String::New(key->ToUTF8() + " {0}");
}

class RequestBoxes : public loopback_player::LoopbackPlayerConnection
{
protected:
    void SetUp() override
    {
        loopback_player::LoopbackPlayerConnection::SetUp();
        game::MsgBoxManager::ResetForTests();
        game::services::SetTextLookup(&KeyWithPlaces);
        testsupport::RuntimeBoxMaker maker;
        boxes = testsupport::NewMsgBoxManager(maker);
        // A request is not sent again while its reply is awaited: the server answers each.
        for (auto [request, reply] : {std::pair{MSG_COMMAND::CS_SHOP_MATCH_LIST, MSG_COMMAND::SC_SHOP_MATCH_LIST},
                                      std::pair{MSG_COMMAND::CS_BUY_GOLD, MSG_COMMAND::SC_BUY_GOLD},
                                      std::pair{MSG_COMMAND::CS_SHOP_ST, MSG_COMMAND::SC_SHOP_ST},
                                      std::pair{MSG_COMMAND::CS_SHOP_LP, MSG_COMMAND::SC_SHOP_LP},
                                      std::pair{MSG_COMMAND::CS_EXTEND_INVEN, MSG_COMMAND::SC_EXTEND_INVEN},
                                      std::pair{MSG_COMMAND::CS_SHOP_MATCH, MSG_COMMAND::SC_SHOP_MATCH},
                                      std::pair{MSG_COMMAND::CS_TRANSFER_HOLD, MSG_COMMAND::SC_TRANSFER_HOLD}})
            server->Respond(Id(request), {servers::LoopbackGameServer::ZeroFrame(Id(reply))});
    }
    void TearDown() override
    {
        game::services::SetTextLookup(nullptr);
        game::MsgBoxManager::ResetForTests();
        loopback_player::LoopbackPlayerConnection::TearDown();
    }
    // Sends a request these boxes never send, then waits until it reached the server: every
    // request of the answers before it is then in. Returns those since the previous marker.
    std::vector<servers::GameFrame> RequestsBeforeTheMarker()
    {
        manager->ReqSendMsg(game::CS_ShopMatch_List::New(), false);
        EXPECT_TRUE(FramesUntil([&] {
            std::vector<servers::GameFrame> got = Requests();
            return got.size() > seen && got.back().id == Id(MSG_COMMAND::CS_SHOP_MATCH_LIST);
        }));
        // And until the replies are in, so the next answer's request is not held back.
        EXPECT_TRUE(FramesUntil([&] { return manager->GetWaitResponseMsgListCount() == 0; }));
        std::vector<servers::GameFrame> got = Requests();
        if (got.size() <= seen)
            return {};
        std::vector<servers::GameFrame> since(got.begin() + static_cast<std::ptrdiff_t>(seen), got.end() - 1);
        seen = got.size();
        return since;
    }
    size_t seen = 0;
    static game::Gold* GoldRow(int32_t id, int32_t number)
    {
        game::Gold* row = game::Gold::New();
        row->set_Gold_id(id);
        row->set_Gold_number(number);
        return row;
    }
    static bool Shown(KestoEngine::Component* c) { return c->get_gameObject()->get_activeSelf(); }
    static bool GroupShown(zunda::UISprite* icon)
    {
        return icon->get_transform()->get_parent()->get_gameObject()->get_activeSelf();
    }

    game::MsgBoxManager* boxes = nullptr;
};

TEST_F(RequestBoxes, TheShopBoxSendsTheRequestOfItsLastOpeningOnYes)
{
    game::MsgBoxYN_ShopBehaviour* shop = boxes->MsgBoxYN_Shop.Get();
    game::BasicMatchMakret crystals{};
    crystals.index = 7;
    crystals.price_type = 1;
    crystals.price = 30;
    game::BasicMatchMakret gold{};
    gold.index = 9;
    gold.price_type = 2;
    gold.price = 4000;
    struct Case
    {
        const char* name;
        std::function<void()> open; // one or more openings, then the check of what shows
        std::function<void()> shows;
        Bytes sent; // empty: yes sends nothing
    };
    const Case cases[] = {
        {"two gold packages: the second one's id",
         [&] {
             shop->OpenBuyGold(GoldRow(1, 1000));
             shop->OpenBuyGold(GoldRow(2, 5500));
         },
         [&] {
             EXPECT_EQ(testsupport::TitleText(shop), "ui_cashshop_gold_buy {0}");
             EXPECT_EQ(testsupport::DescText(shop), "ui_cashshop_gold_popup 5500");
             EXPECT_EQ(LabelText(shop->m_YBtnLabel.Get()), "ui_cashshop_buy_button {0}");
             EXPECT_TRUE(GroupShown(shop->m_CashIcon.Get()));
             EXPECT_TRUE(Shown(shop->m_CashIcon.Get()));
             EXPECT_EQ(shop->m_CashIcon->get_spriteName()->ToUTF8(), "shop_gold02");
             EXPECT_FALSE(Shown(shop->m_OtherIcon.Get()));
         },
         FrameBuilder(Id(MSG_COMMAND::CS_BUY_GOLD)).I32(2).Finish()},
        {"a match item paid in crystals",
         [&] {
             shop->OpenBuyMatch(gold);
             shop->OpenBuyMatch(crystals);
         },
         [&] {
             EXPECT_EQ(testsupport::DescText(shop), "ui_cashshop_quest_content_2 30");
             EXPECT_FALSE(GroupShown(shop->m_CashIcon.Get()));
         },
         FrameBuilder(Id(MSG_COMMAND::CS_SHOP_MATCH)).I32(7).Finish()},
        {"a match item paid in gold", [&] { shop->OpenBuyMatch(gold); },
         [&] { EXPECT_EQ(testsupport::DescText(shop), "ui_cashshop_quest_content_1 4000"); },
         FrameBuilder(Id(MSG_COMMAND::CS_SHOP_MATCH)).I32(9).Finish()},
        {"stamina", [&] { shop->OpenBuyOther(game::eShopCategory::ST); },
         [&] {
             EXPECT_EQ(testsupport::DescText(shop), "ui_cashshop_st_popup {0}");
             EXPECT_EQ(shop->m_OtherIcon->get_spriteName()->ToUTF8(), "subMenu_shop_02");
             EXPECT_TRUE(Shown(shop->m_OtherIcon.Get()));
             EXPECT_FALSE(Shown(shop->m_CashIcon.Get()));
         },
         FrameBuilder(Id(MSG_COMMAND::CS_SHOP_ST)).Finish()},
        {"BP, sent as the LP refill", [&] { shop->OpenBuyOther(game::eShopCategory::BP); },
         [&] { EXPECT_EQ(shop->m_OtherIcon->get_spriteName()->ToUTF8(), "subMenu_shop_03"); },
         FrameBuilder(Id(MSG_COMMAND::CS_SHOP_LP)).Finish()},
        {"an inventory extension", [&] { shop->OpenBuyOther(game::eShopCategory::INVENTORY); },
         [&] { EXPECT_EQ(testsupport::TitleText(shop), "ui_cashshop_inn_title {0}"); },
         Bytes{0x85, 0x00, 0x06, 0x00, 0x00, 0x00}},
        {"MATCH opens without an action", [&] { shop->OpenBuyOther(game::eShopCategory::MATCH); },
         [&] { EXPECT_EQ(LabelText(shop->m_YBtnLabel.Get()), "ui_ch_button_confirm {0}"); }, Bytes{}},
        {"GOLD opens without an action", [&] { shop->OpenBuyOther(game::eShopCategory::GOLD); }, [] {}, Bytes{}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.open();
        ASSERT_TRUE(shop->IsShown());
        c.shows();
        shop->OnClickYesBtn();
        EXPECT_FALSE(shop->IsShown());
        std::vector<servers::GameFrame> got = RequestsBeforeTheMarker();
        if (c.sent.empty())
        {
            EXPECT_TRUE(got.empty());
            continue;
        }
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].bytes, c.sent);
    }
}

TEST_F(RequestBoxes, CashOpensNothingAndNoOrBackSendsNothing)
{
    game::MsgBoxYN_ShopBehaviour* shop = boxes->MsgBoxYN_Shop.Get();
    shop->OpenBuyOther(game::eShopCategory::CASH);
    EXPECT_FALSE(shop->IsShown());

    shop->OpenBuyOther(game::eShopCategory::ST);
    shop->OnClickCloseBtn();
    shop->OpenBuyGold(GoldRow(3, 10));
    shop->AppBackButtonClick();
    EXPECT_FALSE(shop->IsShown());
    EXPECT_TRUE(RequestsBeforeTheMarker().empty());
}

TEST_F(RequestBoxes, TheTransferHoldBoxSendsItsIndexAsOneByte)
{
    game::MsgBoxYN_TransferHoldBehaviour* hold = boxes->MsgBoxYN_TransferHold.Get();
    struct Case
    {
        int32_t index, price;
        const char* title;
        bool holdShown;
    };
    const Case cases[] = {
        {0, 40, "ui_transfer_holdcancel_title {0}", false},
        {3, 12, "ui_transfer_hold_title {0}", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        hold->OpenTransferHold(c.index, c.price);
        EXPECT_EQ(testsupport::TitleText(hold), c.title);
        EXPECT_EQ(testsupport::DescText(hold), "ui_transfer_hold_info1 " + std::to_string(c.price));
        EXPECT_EQ(hold->m_HoldOn->get_Item(0)->get_activeSelf(), c.holdShown);
        EXPECT_EQ(hold->m_HoldOff->get_Item(0)->get_activeSelf(), !c.holdShown);
        hold->OnClickYesBtn();
        std::vector<servers::GameFrame> got = RequestsBeforeTheMarker();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].bytes,
                  FrameBuilder(Id(MSG_COMMAND::CS_TRANSFER_HOLD)).U8(static_cast<uint8_t>(c.index)).Finish());
    }
}
} // namespace
