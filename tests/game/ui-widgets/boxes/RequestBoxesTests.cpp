// The boxes that send a request on the player's answer, seen from the loopback game server: the
// client's NetworkManager connected and keyed, the builders' message-box tree made in the world,
// and the bytes each answer puts on the wire checked against frames built by hand. A text key
// reads as "key" followed by its arguments' places, so a formatted description shows its values.
// The server listens on the game port at the program's own loopback address (WorldAddress.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/NeighbourServices.h"
#include "game/messages/Messages.gen.h"
#include "game/tables/ShopRows.gen.h"
#include "game/player/FriendInfo.h"
#include "game/player/MailData.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ReplyOutcomes.h"
#include "game/player/VornStone.h"
#include "game/network/NetworkManager.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxOpenGiftBoxBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"
#include "game/ui-widgets/boxes/RewardListItem.h"
#include "game/ui-widgets/boxes/MsgBoxOpenMail.h"
#include "game/ui-widgets/boxes/MsgBoxWriteMail.h"
#include "game/ui-widgets/boxes/MsgBoxWriteMemo.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ReqFriendBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ShopBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_TransferHoldBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/ScreenCallTexts.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/network/LoopbackPlayerConnection.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace
{
using game::MSG_COMMAND;
using loopback_player::Id;
using Bytes = std::vector<uint8_t>;
using testsupport::LabelText;

// The added place shows how a text was used. A formatted key has it filled, as in
// "ui_cashshop_gold_popup 5500", while a key shown as it is keeps the "{0}". The expected texts
// below depend on this difference.
brask::String* KeyWithPlaces(brask::String* key)
{
    // The empty key reads as the empty text.
    return key->Length() == 0 ? key : brask::String::New(key->ToUTF8() + " {0}");
}

// The prohibited-word table of these tests: one word, for contents only.
bool HoldsTheBadWord(brask::String* text, bool title, bool contents)
{
    // The title flag is left unused on purpose of the table: a call that checks only a title finds
    // nothing, so a refusal in these tests proves that the text was checked as contents.
    return contents && text->ToUTF8().find("badword") != std::string::npos;
}

// The holder of the callers' reaction (a static method the action calls).
class Reactions : public brask::Object
{
    // A class known to the runtime is needed because the action is created from a method looked up
    // by name, not from a C++ function.
    BRASK_CLASS(Reactions, brask::Object)
public:
    static void React();
};

// Each test opens a box, answers it and compares the frames the loopback server received. Here
// `manager` is the network manager of the base fixture, and `boxes` is the manager of the message
// boxes.
class RequestBoxes : public loopback_player::LoopbackPlayerConnection
{
protected:
    void SetUp() override
    {
        // The connection comes first, since `server` is given its replies below.
        loopback_player::LoopbackPlayerConnection::SetUp();
        // Clears the box manager an earlier test may have left before a new one is built.
        game::MsgBoxManager::ResetForTests();
        game::services::SetTextLookup(&KeyWithPlaces);
        game::services::SetProhibitedCheck(&HoldsTheBadWord);
        testsupport::RuntimeBoxMaker maker;
        // Made after the two lookups are set, so that any text read while the tree is built
        // already goes through them.
        boxes = testsupport::NewMsgBoxManager(maker);
        // A request is not sent again while its reply is awaited: the server answers each.
        for (auto [request, reply] : {std::pair{MSG_COMMAND::CS_SHOP_MATCH_LIST, MSG_COMMAND::SC_SHOP_MATCH_LIST},
                                      std::pair{MSG_COMMAND::CS_BUY_GOLD, MSG_COMMAND::SC_BUY_GOLD},
                                      std::pair{MSG_COMMAND::CS_SHOP_ST, MSG_COMMAND::SC_SHOP_ST},
                                      std::pair{MSG_COMMAND::CS_SHOP_LP, MSG_COMMAND::SC_SHOP_LP},
                                      std::pair{MSG_COMMAND::CS_EXTEND_INVEN, MSG_COMMAND::SC_EXTEND_INVEN},
                                      std::pair{MSG_COMMAND::CS_SHOP_MATCH, MSG_COMMAND::SC_SHOP_MATCH},
                                      std::pair{MSG_COMMAND::CS_TRANSFER_HOLD, MSG_COMMAND::SC_TRANSFER_HOLD},
                                      std::pair{MSG_COMMAND::CS_MAIL_WRITE, MSG_COMMAND::SC_MAIL_WRITE},
                                      std::pair{MSG_COMMAND::CS_MEMO_UPDATE, MSG_COMMAND::SC_MEMO_UPDATE},
                                      std::pair{MSG_COMMAND::CS_MAIL_DELETE, MSG_COMMAND::SC_MAIL_DELETE},
                                      std::pair{MSG_COMMAND::CS_FRIEND_REQUEST, MSG_COMMAND::SC_FRIEND_REQUEST}})
            server->Respond(Id(request), {servers::LoopbackGameServer::ZeroFrame(Id(reply))});
    }
    void TearDown() override
    {
        // The two lookups are set for the whole process and point at functions of these tests, so
        // they are taken out before another fixture runs.
        game::services::SetTextLookup(nullptr);
        game::services::SetProhibitedCheck(nullptr);
        game::MsgBoxManager::ResetForTests();
        loopback_player::LoopbackPlayerConnection::TearDown();
    }
    // Sends a request these boxes never send, then waits until it reached the server: every
    // request of the answers before it is then in. Returns those since the previous marker.
    std::vector<servers::GameFrame> RequestsBeforeTheMarker()
    {
        // The marker travels over the same connection as the answers' requests and after them.
        // Once it has arrived, a request missing in front of it was never sent, which lets the
        // tests check for "nothing sent" without waiting a fixed time.
        manager->ReqSendMsg(game::CS_ShopMatch_List::New(), false);
        // Both conditions are needed. The marker of the previous call is still the last frame when
        // nothing new has arrived, so without the comparison with `seen` the wait would end at
        // once on the old marker.
        EXPECT_TRUE(FramesUntil([&] {
            std::vector<servers::GameFrame> got = Requests();
            return got.size() > seen && got.back().id == Id(MSG_COMMAND::CS_SHOP_MATCH_LIST);
        }));
        // And until the replies are in, so the next answer's request is not held back.
        EXPECT_TRUE(FramesUntil([&] { return manager->GetWaitResponseMsgListCount() == 0; }));
        std::vector<servers::GameFrame> got = Requests();
        // Reached when the wait above gave up, which has already failed the test. Returning here
        // keeps the range below from ending before it begins.
        if (got.size() <= seen)
            return {};
        // Takes the frames after the previous marker and leaves out the new one. With `seen` at 0
        // and the frames buy, marker, the result is buy and `seen` becomes 2. If the next answer
        // sends nothing, a third frame arrives, the marker, and the range from 2 to 2 is empty.
        std::vector<servers::GameFrame> since(got.begin() + static_cast<std::ptrdiff_t>(seen), got.end() - 1);
        seen = got.size();
        return since;
    }
    // The number of frames up to and including the last marker. It starts at 0 in each test, as
    // every test has its own fixture object.
    size_t seen = 0;
    // A gold package with just the two fields the shop box needs here: the id that is sent and the
    // amount that is shown.
    static game::Gold* GoldRow(int32_t id, int32_t number)
    {
        game::Gold* row = game::Gold::New();
        row->set_Gold_id(id);
        row->set_Gold_number(number);
        return row;
    }
    static bool Shown(KestoEngine::Component* c) { return c->get_gameObject()->get_activeSelf(); }
    // Looks at the icon's parent and not at the icon: get_activeSelf tells only an object's own
    // state, so an icon can be active by itself inside a hidden group.
    static bool GroupShown(zunda::UISprite* icon)
    {
        return icon->get_transform()->get_parent()->get_gameObject()->get_activeSelf();
    }

    // The state is not set here; a test that depends on it sets State before opening a box.
    static game::FriendInfo* Friend(int32_t sid, const char* nickname)
    {
        game::FriendInfo* info = brask::NewObject<game::FriendInfo>();
        info->SID = sid;
        info->NickName = brask::String::New(nickname);
        return info;
    }
    static std::string Text(zunda::UIInput* input) { return input->get_text()->ToUTF8(); }

    game::MsgBoxManager* boxes = nullptr;
};

// The same box object serves all the cases, one after another, so each opening must replace the
// texts, the icons and the action left by the one before.
TEST_F(RequestBoxes, TheShopBoxSendsTheRequestOfItsLastOpeningOnYes)
{
    game::MsgBoxYN_ShopBehaviour* shop = boxes->MsgBoxYN_Shop.Get();
    // The two items differ in index, price and price type, so neither the description nor the sent
    // index can be right by accident.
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
        // The functions hold references to the locals above, so the cases must not outlive this
        // test body.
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
             // Only the description takes the amount. The title and the button caption keep their
             // "{0}" because they are shown unformatted.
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
             // The gold item is opened first and the crystal item second. The frame must carry
             // index 7; a 9 would mean that the first opening's action was kept.
             shop->OpenBuyMatch(crystals);
         },
         [&] {
             // The key numbers run opposite to the price types: price type 1 reads content_2 and
             // price type 2 reads content_1.
             EXPECT_EQ(testsupport::DescText(shop), "ui_cashshop_quest_content_2 30");
             // The gold package of the case before had shown this group, so a match item has to
             // hide it again.
             EXPECT_FALSE(GroupShown(shop->m_CashIcon.Get()));
         },
         FrameBuilder(Id(MSG_COMMAND::CS_SHOP_MATCH)).I32(7).Finish()},
        {"a match item paid in gold", [&] { shop->OpenBuyMatch(gold); },
         [&] { EXPECT_EQ(testsupport::DescText(shop), "ui_cashshop_quest_content_1 4000"); },
         FrameBuilder(Id(MSG_COMMAND::CS_SHOP_MATCH)).I32(9).Finish()},
        {"stamina", [&] { shop->OpenBuyOther(game::eShopCategory::ST); },
         [&] {
             // No price is filled into this text, so the place stays visible.
             EXPECT_EQ(testsupport::DescText(shop), "ui_cashshop_st_popup {0}");
             EXPECT_EQ(shop->m_OtherIcon->get_spriteName()->ToUTF8(), "subMenu_shop_02");
             EXPECT_TRUE(Shown(shop->m_OtherIcon.Get()));
             // The two icons exclude each other: a gold package shows the cash icon, while stamina
             // shows the other one.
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
        // The check of what shows has to come before the answer, because yes closes the box.
        c.shows();
        shop->OnClickYesBtn();
        EXPECT_FALSE(shop->IsShown());
        std::vector<servers::GameFrame> got = RequestsBeforeTheMarker();
        if (c.sent.empty())
        {
            // Yes still closes the box when the opening gave it no action. This also proves that
            // the action of an earlier case is not sent again.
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
    // This is the first opening in the test, so the box can only be hidden if CASH was passed
    // over.
    shop->OpenBuyOther(game::eShopCategory::CASH);
    EXPECT_FALSE(shop->IsShown());

    shop->OpenBuyOther(game::eShopCategory::ST);
    // Stamina and gold both carry an action, as the test above shows, so an empty list here means
    // that closing the box drops it.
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
    // The index decides the wording: 0 reads as cancelling a hold and shows the "off" mark, 3
    // reads as holding and shows the "on" mark. The price is filled into the same description in
    // both cases.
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
        // The two lists of marks must be opposite to each other; their first items are looked at
        // for this.
        EXPECT_EQ(hold->m_HoldOn->get_Item(0)->get_activeSelf(), c.holdShown);
        EXPECT_EQ(hold->m_HoldOff->get_Item(0)->get_activeSelf(), !c.holdShown);
        hold->OnClickYesBtn();
        // The marker is awaited within the loop so that the reply to this request is in before the
        // next case sends the same kind of request.
        std::vector<servers::GameFrame> got = RequestsBeforeTheMarker();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].bytes,
                  FrameBuilder(Id(MSG_COMMAND::CS_TRANSFER_HOLD)).U8(static_cast<uint8_t>(c.index)).Finish());
    }
}

// The input is filled before the box is opened, and Open leaves its text alone. That is what lets
// a refused text come back for correction.
TEST_F(RequestBoxes, TheWriteMailBoxSendsTheTextsBytesOrRefusesItWithANotice)
{
    game::MsgBoxWriteMail* mail = boxes->MsgBoxWriteMail.Get();
    game::MsgBoxYNBehaviour* notice = boxes->MsgBoxNotice.Get();
    // One byte more than the 600 bytes the frame has for the text.
    const std::string tooLong(601, 'x');
    // Separates letters from bytes: the counter must go by the two letters, while the length sent
    // after the text must be 6.
    const std::string threeByteLetters = "\xea\xb0\x80\xea\xb0\x80"; // two letters, six bytes
    struct Case
    {
        const char* name;
        std::string text;
        const char* refusal; // the notice's description key; null: sent
        Bytes sent;
    };
    // A frame holds the receiver's SID, the text in a field of 600 bytes and the number of bytes
    // used. The empty and the prohibited text are refused with a notice, whereas the text that is
    // too long is neither sent nor announced, so both its refusal and its frame are empty.
    const Case cases[] = {
        {"three letters", "abc", nullptr,
         FrameBuilder(Id(MSG_COMMAND::CS_MAIL_WRITE)).I32(77).Text("abc", 600).U16(3).Finish()},
        {"letters of three bytes each", threeByteLetters, nullptr,
         FrameBuilder(Id(MSG_COMMAND::CS_MAIL_WRITE)).I32(77).Text(threeByteLetters, 600).U16(6).Finish()},
        {"empty", "", "ui_mail_send_fail {0}", {}},
        {"a prohibited word", "badword", "ui_mail_send_fail_filtering {0}", {}},
        {"more bytes than the content holds", tooLong, nullptr, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        mail->m_Input->set_text(brask::String::New(c.text));
        // The SID of 77 is expected as the first number of the frame, and the nickname becomes the
        // box's title.
        mail->Open(Friend(77, "Rin"));
        EXPECT_EQ(LabelText(mail->m_TitleLabel.Get()), "Rin");
        // The counter starts at 0 whatever the input holds, then follows the typing.
        EXPECT_EQ(LabelText(mail->m_CharCntLabel.Get()), "[FFFFFF]0[-]/200");
        // Calls the input's own update callback, as typing would. The expected count is taken from
        // the input and not from the case, so it holds for whatever text the input kept.
        mail->m_Input->onUpdateLabel->Invoke(mail->m_Input->get_text());
        EXPECT_EQ(LabelText(mail->m_CharCntLabel.Get()),
                  "[FFFFFF]" + std::to_string(mail->m_Input->get_text()->Length()) + "[-]/200");
        mail->OnClick1stBtn();
        // The first button closes the box whether the text was sent, refused or dropped.
        EXPECT_FALSE(mail->IsShown());
        EXPECT_EQ(notice->IsShown(), c.refusal != nullptr);
        if (c.refusal != nullptr)
        {
            // The description tells the two refusals apart: one key for the empty text, another
            // for the prohibited word.
            EXPECT_EQ(testsupport::DescText(notice), c.refusal);
            // Yes on the notice brings the box back with the text.
            notice->OnClickYesBtn();
            EXPECT_TRUE(mail->IsShown());
            EXPECT_EQ(Text(mail->m_Input.Get()), c.text);
            // Closes the box that the notice brought back, so that the next case opens it from the
            // closed state. Closing keeps the text too, which the check after the marker relies
            // on.
            mail->OnClickCloseBtn();
        }
        std::vector<servers::GameFrame> got = RequestsBeforeTheMarker();
        if (c.sent.empty())
        {
            EXPECT_TRUE(got.empty());
            // A text that did not go out must still be in the input, also when no notice was shown
            // for it.
            EXPECT_EQ(Text(mail->m_Input.Get()), c.text);
            continue;
        }
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].bytes, c.sent);
    }
}

// In contrast to the mail box, an empty text is a valid answer here, as it clears the greeting.
TEST_F(RequestBoxes, TheGreetingBoxSendsAnEmptyGreetingUnderTheAccountsHandle)
{
    // The handle is sent in front of the text as a 64-bit number, so the value set here must
    // appear in each expected frame.
    game::PlayerAssetManager::get_Instance().AssetInfo().UserHandle = 4242;
    game::MsgBoxWriteMemo* memo = boxes->MsgBoxWriteMemo.Get();
    struct Case
    {
        std::string text;
        Bytes sent;
    };
    // The empty greeting is sent as 100 zero bytes, the full width of the field. The prohibited
    // word and the text that is too long must produce no frame.
    const Case cases[] = {
        {"", FrameBuilder(Id(MSG_COMMAND::CS_MEMO_UPDATE)).I64(4242).Zeros(100).Finish()},
        {"hello", FrameBuilder(Id(MSG_COMMAND::CS_MEMO_UPDATE)).I64(4242).Text("hello", 100).Finish()},
        {"badword", {}},
        // 98 letters of two bytes each: more than the field's 100 bytes.
        {[] {
             // The limit of the input counts letters and the field counts bytes: 98 letters pass
             // maxChars, but at two bytes each they take 196 bytes.
             std::string s;
             for (int i = 0; i < 98; ++i)
                 s += "\xc3\xa9";
             return s;
         }(),
         {}},
    };
    for (const Case& c : cases)
    {
        // Eight bytes keep the trace short and end between two letters of the long text, since
        // each of them has two bytes.
        SCOPED_TRACE(c.text.substr(0, 8));
        memo->m_Input->set_text(brask::String::New(c.text));
        memo->Open();
        EXPECT_EQ(memo->m_Input->maxChars, 98);
        // The counter shows 0 after opening even when the input already holds a text, as in the
        // mail box.
        EXPECT_EQ(LabelText(memo->m_CharCntLabel.Get()), "[FFFFFF]0[-]/98");
        memo->OnClick1stBtn();
        std::vector<servers::GameFrame> got = RequestsBeforeTheMarker();
        if (c.sent.empty())
        {
            EXPECT_TRUE(got.empty());
            continue;
        }
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].bytes, c.sent);
    }
    // Nobody answered the notice of the "badword" case, so it is still open after the loop. Its
    // text is still the filtering one, which shows that the case after it, with too many bytes,
    // put up no notice of its own.
    EXPECT_TRUE(boxes->MsgBoxNotice->IsShown());
    EXPECT_EQ(testsupport::DescText(boxes->MsgBoxNotice.Get()), "ui_mail_send_fail_filtering {0}");

    // The back key closes the greeting box even with its close button hidden.
    memo->Open();
    // Hides the button by hand, so the back key cannot depend on the button being visible.
    memo->m_CloseBtn->get_gameObject()->SetActive(false);
    memo->AppBackButtonClick();
    EXPECT_FALSE(memo->IsShown());
}

// Three boxes take part: the mail, the question and, for a mail that may not be erased, the
// notice. Each click closes one and may open the next, so the order of the clicks is part of what
// is checked.
TEST_F(RequestBoxes, DeletingAMailAsksFirstAndSendsOnYesOnlyWhenItIsErasable)
{
    game::MsgBoxOpenMail* box = boxes->MsgBoxOpenMail.Get();
    game::MsgBoxYNBehaviour* confirm = boxes->MsgBoxYN.Get();
    game::MailData* mail =
        game::MailData::New(0x0102030405060708, brask::String::New("Mio"), System::DateTime::New(2026, 3, 4, 5, 6, 7));
    struct Case
    {
        const char* name;
        bool erasable, yes;
        bool refused;
        Bytes sent;
    };
    // A mail that cannot be erased still gets the question first. The refusal comes only after
    // yes, and then nothing is sent.
    const Case cases[] = {
        {"erasable, yes", true, true, false,
         FrameBuilder(Id(MSG_COMMAND::CS_MAIL_DELETE)).I64(0x0102030405060708).Finish()},
        {"erasable, no", true, false, false, {}},
        {"not erasable, yes", false, true, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The box gets the erasable flag at each opening, so the same mail object can serve all
        // the cases.
        box->Open(mail, c.erasable, brask::String::New("see you"));
        EXPECT_EQ(LabelText(box->m_TitleLabel.Get()), "Mio");
        EXPECT_EQ(LabelText(box->m_DescLabel.Get()), "see you");
        // Only the day is shown, with month and day filled up to two digits; the time 05:06:07 is
        // left out.
        EXPECT_EQ(LabelText(box->m_DateLabel.Get()), "2026.03.04");
        box->OnClick1stBtn();
        // The mail box closes before the question is answered, so it is gone after a no as well.
        EXPECT_FALSE(box->IsShown());
        ASSERT_TRUE(confirm->IsShown());
        EXPECT_EQ(testsupport::TitleText(confirm), "ui_mail_delete_check_title {0}");
        if (c.yes)
            confirm->OnClickYesBtn();
        else
            confirm->OnClickCloseBtn();
        // Checked after either answer: an erasable mail must not raise the notice, whether it was
        // deleted or kept.
        EXPECT_EQ(boxes->MsgBoxNotice->IsShown(), c.refused);
        if (c.refused)
        {
            EXPECT_EQ(testsupport::DescText(boxes->MsgBoxNotice.Get()), "ui_mail_item_delete_fail_content {0}");
            boxes->MsgBoxNotice->OnClickYesBtn();
        }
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

// The caller's reaction to the friend box going away, counted.
int s_Reactions = 0;
// Only counts, because the test needs the number of calls and not their effect. The counter is set
// to 0 before each opening.
void Reactions::React()
{
    ++s_Reactions;
}
void Reactions::Register(brask::ClassBuilder<Reactions>& c)
{
    // The test looks the method up under the name "React" with no parameters, so name and
    // signature must stay as they are. The static flag goes with the null target the action is
    // created with.
    c.Name("", "RequestBoxesReactions").Method("React", &Reactions::React, BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC);
}

TEST_F(RequestBoxes, TheFriendBoxRequestsOnYesUnlessAlreadyFriendsAndReactsOnceOnEveryWayOut)
{
    game::PlayerAssetManager::get_Instance().AssetInfo().FP = 120;
    // The target is null because React is static. One action object serves all the cases.
    System::Action* reaction = static_cast<System::Action*>(
        System::MulticastDelegate::Create(System::Action::StaticClass(), nullptr,
                                          brask_class_get_method_from_name(Reactions::StaticClass(), "React", 0)));
    struct Case
    {
        const char* name;
        game::FriendState state;
        const char* answer; // "yes", "no", "back"
        const char* desc;
        const char* gain;
        Bytes sent;
    };
    // A friend already made gives 10 points and sends no request on yes, any other state here
    // gives 5. The request carries the friend's SID, 4711. The states are spread over the answers,
    // so yes is tried with two of them and no and back with one each.
    const Case cases[] = {
        {"already friends, yes", game::FriendState::ALREADY_FRIEND, "yes", "", "ui_friend_friendship_gain 10", {}},
        {"a request, yes", game::FriendState::FIND_TARGET, "yes", "ui_friend_apply {0}", "ui_friend_friendship_gain 5",
         FrameBuilder(Id(MSG_COMMAND::CS_FRIEND_REQUEST)).I32(4711).Finish()},
        {"an adventurer, yes", game::FriendState::ADVENTURER, "yes", "ui_friend_apply {0}",
         "ui_friend_friendship_gain 5", FrameBuilder(Id(MSG_COMMAND::CS_FRIEND_REQUEST)).I32(4711).Finish()},
        {"a request, no", game::FriendState::REQUEST, "no", "ui_friend_apply {0}", "ui_friend_friendship_gain 5", {}},
        {"a request, back key",
         game::FriendState::NONE,
         "back",
         "ui_friend_apply {0}",
         "ui_friend_friendship_gain 5",
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Existing friends have a box object of their own. Both boxes are of the same type, so the
        // rest of the case can treat them alike.
        game::MsgBoxYN_ReqFriendBehaviour* box = c.state == game::FriendState::ALREADY_FRIEND
                                                     ? boxes->MsgBoxAlreadyFriend.Get()
                                                     : boxes->MsgBoxReqFriend.Get();
        game::FriendInfo* target = Friend(4711, "Aoi");
        // Set before opening, since the box takes its texts and its action from the state.
        target->State = c.state;
        s_Reactions = 0;
        box->Open(target, reaction);
        EXPECT_TRUE(box->IsShown());
        EXPECT_EQ(testsupport::TitleText(box), "Aoi");
        EXPECT_EQ(testsupport::DescText(box), c.desc);
        EXPECT_EQ(LabelText(box->m_GetFpLabel.Get()), c.gain);
        // The 120 points set at the start of the test; the box must show the account's own points
        // and not the friend's.
        EXPECT_EQ(LabelText(box->m_CurFpLabel.Get()), "ui_friend_friendship_now 120");
        // Copied into a string so that the comparisons below go by the text and not by the
        // pointer.
        const std::string answer = c.answer;
        if (answer == "yes")
            box->OnClickYesBtn();
        else if (answer == "no")
            box->OnClickCloseBtn();
        else
            box->AppBackButtonClick();
        EXPECT_FALSE(box->IsShown());
        // Exactly one call: zero would mean a way out that forgets the caller, two that both the
        // answer and the closing report it.
        EXPECT_EQ(s_Reactions, 1);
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
} // namespace

namespace
{
// One click leads to one request and two replies. The first reply redraws the open gift box, the
// second opens the reward box.
TEST_F(RequestBoxes, TheGiftBoxsOpenButtonAsksForTheNextGiftAndTheRewardBoxShowsIt)
{
    // The server's gift-box update (nine gifts left, the first one gold, reward kind 1, 300), then
    // the gift itself.
    FrameBuilder update(Id(MSG_COMMAND::SC_UPDATE_GIFTBOX));
    // The frame is written in the order remaining gifts, remaining seconds, ten kinds of one byte
    // each, ten values of four bytes each. Only the first kind and the first value are set, so one
    // gift counts as opened.
    update.I32(9).I32(3600).U8(1);
    for (int i = 1; i < 10; ++i)
        update.U8(0);
    update.I32(300);
    for (int i = 1; i < 10; ++i)
        update.I32(0);
    // Both frames answer the one request, and the update stands in front of the gift.
    server->Respond(Id(MSG_COMMAND::CS_USE_GIFTBOX),
                    {update.Finish(), FrameBuilder(Id(MSG_COMMAND::SC_USE_GIFTBOX)).I32(0).I32(1).I32(300).Finish()});
    game::MsgBoxOpenGiftBoxBehaviour* gifts = boxes->MsgBoxOpenGiftBox.Get();
    gifts->Open();
    // The click handler is static and needs no box object, but the box was opened before so that
    // the update has something to redraw.
    game::MsgBoxOpenGiftBoxBehaviour::OnClickOpenBtn();
    // Besides collecting the request this waits until no reply is outstanding. The checks below
    // read what the replies did, so they must come after it.
    std::vector<servers::GameFrame> got = RequestsBeforeTheMarker();
    ASSERT_EQ(got.size(), 1u);
    // The request has no contents: the server decides which gift comes next.
    EXPECT_EQ(got[0].bytes, FrameBuilder(Id(MSG_COMMAND::CS_USE_GIFTBOX)).Finish());
    EXPECT_TRUE(gifts->get_gameObject()->get_activeSelf()) << "the gift box stays open";
    // The update redrew the open gift box: the first gift shows its reward, the next one waits.
    KestoEngine::Transform* first = gifts->m_RewardObjList->get_Item(0)->get_transform();
    EXPECT_TRUE(first->Find(brask::String::New("GOLD"))->get_gameObject()->get_activeSelf());
    // The slot shows one kind at a time, so the reward must take the place of the "NONE" child and
    // not stand beside it.
    EXPECT_FALSE(first->Find(brask::String::New("NONE"))->get_gameObject()->get_activeSelf());
    KestoEngine::Transform* next = gifts->m_RewardObjList->get_Item(1)->get_transform();
    EXPECT_TRUE(next->Find(brask::String::New("NONE"))->get_gameObject()->get_activeSelf());
    ASSERT_TRUE(boxes->MsgBoxReward->IsShown());
    // The reward box names its children by kind as the gift box does, and its first list item must
    // hold the gold of the second reply.
    KestoEngine::Transform* gold =
        boxes->MsgBoxReward->m_RewardListItems->get_Item(0)->get_transform()->Find(brask::String::New("GOLD"));
    ASSERT_NE(gold, nullptr);
    EXPECT_TRUE(gold->get_gameObject()->get_activeSelf());
}
} // namespace

namespace
{
// The reward calls the replies leave for the reward box open it, each with its rewards; one the box
// cannot read is logged as taken by no screen.
TEST_F(RequestBoxes, TheRepliesRewardCallsOpenTheRewardBox)
{
    LogCapture log;
    // The inventory must hold the stone with the number 9 for the evolution call to be readable.
    // No stone 10 is added, which makes the same call with 10 fail.
    game::VornStoneInventory::get_Instance()->AddVornStone(game::VornStone::New(9, 3004, 5, false));
    struct Case
    {
        const char* call;
        std::vector<std::string> kinds; // empty: the box stays closed
    };
    // The first call gives two rewards, so two slots show. In the last one an "x" stands where a
    // number belongs, and the whole call is given up without showing part of it.
    const Case cases[] = {
        {"ColosseumRewardBox 0 300 2", {"GOLD", "VSTONE"}},
        {"MsgBoxReward.OpenStoneEvolution 9", {"ITEM"}},
        {"MsgBoxReward.OpenStoneEvolution 10", {}},
        {"ColosseumRewardBox 0 x 2", {}},
    };
    game::MsgBoxRewardBehaviour* reward = boxes->MsgBoxReward.Get();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.call);
        // Closes the box a previous case may have left open, otherwise a call that opens nothing
        // would seem to have opened it. In the first case the box is still closed and the click
        // does nothing that counts here.
        reward->OnClickConfirmBtn();
        // Cleared after the click, so that the log holds only what the call itself writes.
        LogCapture::Lines().clear();
        game::ReplyOutcomes out;
        out.screenCalls.push_back(screencalls::CallOf(c.call));
        // Hands the call straight to the network manager, as if a reply had left it; no frame goes
        // through the server here.
        manager->CarryOut(out);
        std::vector<std::string> kinds;
        // With the box closed the loop does not start and `kinds` stays empty. The slots cannot be
        // read without that condition, as they may still hold the rewards of an earlier case.
        for (int32_t i = 0; reward->IsShown() && i < reward->m_RewardListItems->get_Count(); ++i)
        {
            KestoEngine::Transform* slot = reward->m_RewardListItems->get_Item(i)->get_transform();
            if (!slot->get_gameObject()->get_activeSelf())
                continue;
            for (int32_t k = 0; k < slot->get_childCount(); ++k)
                if (slot->GetChild(k)->get_gameObject()->get_activeSelf())
                    kinds.push_back(slot->GetChild(k)->get_gameObject()->get_name()->ToUTF8());
        }
        EXPECT_EQ(kinds, c.kinds);
        // Every call must end in exactly one of two ways: the box shows its rewards and the log
        // names no call, or the box stays closed and the log names this call.
        EXPECT_EQ(screencalls::UntakenCalls(),
                  c.kinds.empty() ? std::vector<std::string>{c.call} : std::vector<std::string>{});
    }
    // The inventory is shared by the whole process, so stone 9 is removed for the tests that
    // follow.
    game::VornStoneInventory::ResetForTests();
}
} // namespace
