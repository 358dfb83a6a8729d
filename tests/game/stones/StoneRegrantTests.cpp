// The stone enchant popup's option re-grant on the stone management screen of the message-box
// manager's tree: the re-grant popup's two panels by whether an offer is pending, the request, the
// choice between the old and the new set with its refund, choosing and cancelling, the commit and
// its two endings, and a choice that waits for the stone list.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/data/RowLoader.h"
#include "game/messages/Messages.gen.h"
#include "game/player/VornStone.h"
#include "game/stones/StoneSubPopup.h"
#include "game/stones/VSEnchantPopupUI.h"
#include "game/stones/VSEnchantTab.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/tables/TextTables.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/game/stones/StoneScreenWorld.h"
#include "zunda/UILabel.h"

namespace stoneregrant_tests
{
using cardlisttest::Shown;
using cardlisttest::Text;
using game::VornStone;
using game::VSEnchantPopupUI;

// The log is a function-local static because Record is a free function that has no fixture to
// write to. It outlives each test, so SetUp has to clear it.
std::vector<std::string>& Sent()
{
    static std::vector<std::string> sent;
    return sent;
}

// Turns each request into one short text, so a test can compare content, order and count in one
// go. A command without its own case is logged as "other" instead of being dropped, which makes an
// unexpected request fail the exact comparisons. Each request is reported as accepted.
bool Record(game::NetMessage* m, bool)
{
    using C = game::MSG_COMMAND;
    switch (m->msgBase.msg)
    {
        case C::CS_ITEM_OPTION_REGRANT:
            // The static_cast is unchecked: the command id alone tells which struct the message
            // is, so a case must cast to the type belonging to its command.
            Sent().push_back("regrant " + std::to_string(static_cast<game::CS_Item_Option_Regrant*>(m)->item_sid));
            break;
        case C::CS_ITEM_OPTION_REGRANT_COMMIT:
        {
            auto* c = static_cast<game::CS_Item_Option_Regrant_Commit*>(m);
            // Handle first, then the choice as a number: "commit 5 1" is stone 5 keeping its new
            // set.
            Sent().push_back("commit " + std::to_string(c->item_sid) + " " + std::to_string(c->select));
            break;
        }
        case C::CS_ITEM_LIST: Sent().push_back("list"); break;
        default: Sent().push_back("other"); break;
    }
    return true;
}

// Stone 910 has value 3, whose enchant row prices a re-grant at 15 dimension stones.
constexpr const char* kItems = R"(<I>
<Item It_ID="910" It_na_id="st_a" It_Value="3" It_rare="1" It_Element="fire" It_Icon_word="4" It_Selling_Price="100" It_Evolution="0"/>
</I>)";
// The price is odd, so it exercises the refund's rounding: half of 15 is 7.5 and the tests expect
// 8.
constexpr const char* kEnchants = R"(<E>
<Enchant Sp_Rank="3" Sp_Cost_Gold="1000" Sp_enc_sum="10" Sp_combine_cost="50" Sp_Fail_revision="10" Sp_Option_refresh_cost="15"/>
</E>)";
// Both content columns hold the same string, so the expected labels do not depend on which one is
// read. The ids are lookup keys and must stay spelled exactly as they are.
constexpr const char* kTexts = R"(<Texts>
<Text Text_ID="ui_item_enchant_option_refresh_caution1" Text_Content="Pay {0}?" Text_Content_en="Pay {0}?"/>
<Text Text_ID="ui_item_enchant_option_refresh_return" Text_Content="Back {0}" Text_Content_en="Back {0}"/>
<Text Text_ID="ui_item_enchant_option_refresh_reurnmail" Text_Content="Mail {0}" Text_Content_en="Mail {0}"/>
</Texts>)";

class StoneRegrant : public stonetest::StoneScreenWorld
{
protected:
    // The screen world comes first because it builds the tree that the tab and popup are taken
    // from. The log is cleared before the screen opens, so a request sent while opening would stay
    // in it and upset the tests that compare the whole log.
    void SetUp() override
    {
        SetUpStoneScreen(Record);
        Sent().clear();
        game::TableHolders::SetItems(game::KeyRows<game::Item>(game::ReadXmlRows(game::Item::kRowClass, kItems)));
        game::TableHolders::SetEnchants(
            game::KeyRows<game::Enchant>(game::ReadXmlRows(game::Enchant::kRowClass, kEnchants)));
        game::TableHolders::SetTexts(game::KeyRows<game::Text>(game::ReadXmlRows(game::Text::kRowClass, kTexts)));
        stones()->set_IsInit(true);
        auto* tab = screen->m_EnchantTab->get_gameObject()->GetComponent<game::VSEnchantTab>();
        popup = tab->m_VSEnchantPopupUI.Get();
        screen->Open(false, nullptr, std::nullopt, false, false);
        Settle();
    }
    static game::VornStoneInventory* stones() { return game::VornStoneInventory::get_Instance(); }
    // Each stone is item 910, so handle and level tell them apart. The returned pointer is also
    // used for identity checks against what the popup shows, so handles must be unique within a
    // test.
    VornStone* Own(int64_t handle, int32_t level)
    {
        VornStone* stone = VornStone::New(handle, 910, level, false);
        stones()->AddVornStone(stone);
        return stone;
    }
    // The server's offer for a held stone: its copy, made the pending stone, then the popup told.
    void Offer(VornStone* stone)
    {
        // A separate object, not the held stone itself: the tests tell the old set from the new
        // one by comparing pointers.
        VornStone* offer = VornStone::New(stone);
        stones()->set_OptRefershVornStone(offer);
        // Only the handle is filled in; the other fields stay zero. The popup has to take the
        // offered options from the pending stone in the inventory.
        game::BasicItem record{};
        record.sid = stone->get_Handle();
        popup->OnRecvOptRefresh(record);
    }
    // Plays the server's answer to a commit. The pending stone is cleared before the popup is
    // told, and the record names only the stone, so the popup must remember by itself which set
    // was chosen.
    void Commit(int64_t handle)
    {
        stones()->set_OptRefershVornStone(nullptr);
        game::BasicItem record{};
        record.sid = handle;
        popup->OnRecvOptSelectDone(record);
    }
    // refreshAct names the recorder method to be used as the caller's refresh; without it the
    // popup gets no callback. The closing Settle lets the opening finish before a test looks at
    // the panels.
    void Open(VornStone* stone, const char* refreshAct = nullptr)
    {
        popup->Open(stone,
                    refreshAct != nullptr ? game::VornStoneAction::Create(recorder.Target(), refreshAct) : nullptr,
                    true, nullptr, std::nullopt, true, nullptr, nullptr, nullptr);
        Settle();
    }
    // The default of 40 frames at 0.05 s is 2 s of play. Tests that check something in between
    // pass a smaller count.
    void Settle(int frames = 40)
    {
        for (int i = 0; i < frames; ++i)
            TweenFrame(0.05);
    }
    // What the choice shows: "<new> <old> <refund notice> <confirm bar> <refund panel>".
    std::string Choice()
    {
        std::string seen;
        // The order of this list fixes the position of each sign. "++-+-" reads: both sets shown,
        // no refund notice, the confirm bar up, no refund panel.
        for (KestoEngine::GameObject* obj : {popup->m_OptSelectPopupNewObj.Get(), popup->m_OptSelectPopupOldObj.Get(),
                                             popup->m_OptSelectOldRefundNotice.Get(),
                                             popup->m_OptSelectConfirmObj.Get(), popup->m_OptSelectRefundObject.Get()})
            seen += Shown(obj) ? "+" : "-";
        return seen;
    }

    VSEnchantPopupUI* popup = nullptr;
};

TEST_F(StoneRegrant, TheRegrantPopupOffersThePriceOrTheWayBackToAPendingChoice)
{
    VornStone* top = Own(5, 16);
    VornStone* other = Own(6, 16);
    Open(top);
    ASSERT_TRUE(Shown(popup->m_OptRefreshBtn->get_gameObject())) << "the top level offers the re-grant";
    EXPECT_EQ(Text(popup->m_OptRefreshPriceLabel.Get()), "15");
    popup->OnClickOptRefreshBtn();
    EXPECT_TRUE(Shown(popup->m_OptRefreshPopupObj.Get()));
    EXPECT_TRUE(Shown(popup->m_OptRefreshFirstObj.Get()));
    EXPECT_FALSE(Shown(popup->m_OptRefreshRefreshingObj.Get()));
    EXPECT_EQ(Text(popup->m_OptRefreshDescLabel.Get()), "Pay 15?");
    // The first panel shows the held stone itself; with an offer pending, the same field shows the
    // offered copy instead.
    EXPECT_EQ(popup->m_RefreshTop->get_StoneInfo(), top);
    // The open popup has to be known to the back-key manager, or the back key would not reach it.
    EXPECT_TRUE(back->IsHaveObject(popup->m_OptRefreshPopupObj->GetComponent<game::OptRefresh>()));
    popup->OnClickOptRefreshFirst();
    EXPECT_EQ(Sent(), std::vector<std::string>{"regrant 5"}) << "no check or box of its own";

    // The offer opens the choice; closing the enchant popup leaves it pending.
    Offer(top);
    // Two frames rather than a full settle: the choice must replace the re-grant popup almost
    // immediately.
    Settle(2);
    EXPECT_TRUE(Shown(popup->m_OptSelectPopupObj.Get()));
    EXPECT_FALSE(Shown(popup->m_OptRefreshPopupObj.Get()));
    popup->Close(false, false);
    Settle();
    EXPECT_FALSE(Shown(popup->m_OptSelectPopupObj.Get()));
    ASSERT_NE(stones()->get_OptRefershVornStone(), nullptr);

    // Opened again, for another stone: the pending offer comes first.
    Open(other);
    // The popup was opened for stone 6, but the pending offer belongs to stone 5. The way back to
    // that choice must win over a new re-grant for 6.
    popup->OnClickOptRefreshBtn();
    EXPECT_FALSE(Shown(popup->m_OptRefreshFirstObj.Get()));
    EXPECT_TRUE(Shown(popup->m_OptRefreshRefreshingObj.Get()));
    EXPECT_EQ(popup->m_RefreshTop->get_StoneInfo(), stones()->get_OptRefershVornStone());
    popup->OnClickOptRefreshing();
    Settle(2);
    EXPECT_TRUE(Shown(popup->m_OptSelectPopupObj.Get()));
    // The left side is stone 5, although the popup is open for stone 6: the held stone is found
    // through the offer, not through the stone on show.
    EXPECT_EQ(popup->m_SelectBef->get_StoneInfo(), top) << "the held stone with its old options";
    EXPECT_EQ(popup->m_SelectAft->get_StoneInfo(), stones()->get_OptRefershVornStone());
    // The choice's back key only hides it.
    popup->m_OptSelectPopupObj->GetComponent<game::OptSelect>()->AppBackButtonClick();
    EXPECT_FALSE(Shown(popup->m_OptSelectPopupObj.Get()));
    EXPECT_NE(stones()->get_OptRefershVornStone(), nullptr);
}

// m_selectOpt is -1 with nothing chosen, 0 for the old set and 1 for the new one. Once a side is
// chosen, clicks on the other are ignored until cancel returns it to -1.
TEST_F(StoneRegrant, AChoiceHoldsUntilCancelledAndOnlyAMadeChoiceIsSent)
{
    VornStone* top = Own(5, 16);
    Open(top);
    Offer(top);
    Settle();
    EXPECT_EQ(Choice(), "++-+-");
    EXPECT_EQ(Text(popup->m_OptSelectOldRefundLabel.Get()), "Back 8") << "half of 15, rounded up";
    EXPECT_EQ(Text(popup->m_OptSelectOldRefundResultLabel.Get()), "Mail 8");
    popup->OnClickOptSelectConfirm();
    popup->OnClickOptSelectConfirmCancel();
    EXPECT_TRUE(Sent().empty()) << "nothing chosen: no commit";
    EXPECT_EQ(popup->m_selectOpt, -1);

    // One click and the state expected after it, with shown written in the format of Choice(). The
    // rows are not independent: each starts from the state the previous one left, so their order
    // matters.
    struct Step
    {
        const char* name;
        void (VSEnchantPopupUI::*click)();
        int choice;
        const char* shown;
    };
    // Cancelling the old set leaves the refund notice up, giving "++++-" rather than the opening
    // "++-+-". The notice goes only when the new set is chosen, which hides the old set too.
    const Step steps[] = {
        {"the old set", &VSEnchantPopupUI::OnClickOptSelectOld, 0, "-+++-"},
        {"the new one changes nothing now", &VSEnchantPopupUI::OnClickOptSelectNew, 0, "-+++-"},
        {"cancel brings the new set back", &VSEnchantPopupUI::OnClickOptSelectConfirmCancel, -1, "++++-"},
        {"the new set", &VSEnchantPopupUI::OnClickOptSelectNew, 1, "+--+-"},
        {"the old one changes nothing now", &VSEnchantPopupUI::OnClickOptSelectOld, 1, "+--+-"},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        (popup->*s.click)();
        Settle();
        EXPECT_EQ(popup->m_selectOpt, s.choice);
        EXPECT_EQ(Choice(), s.shown);
    }
    popup->OnClickOptSelectConfirm();
    // The log holds this single entry, so neither the earlier confirm without a choice nor the
    // clicks in the table sent anything.
    EXPECT_EQ(Sent(), std::vector<std::string>{"commit 5 1"});
    EXPECT_EQ(VSEnchantPopupUI::OptRefund(15), 8);
    EXPECT_EQ(VSEnchantPopupUI::OptRefund(14), 7);
}

// The popup hears the same reply in each case; what differs is the remembered choice and whether
// the committed stone is the one on show. The choice decides when the panels close, the stone
// decides whether the caller's refresh runs.
TEST_F(StoneRegrant, KeepingTheNewSetClosesAtOnceAndTheOldSetAfterItsRefund)
{
    // closedAtOnce means within the reply call itself, as no frame runs between Commit and the
    // check. redrawn means the caller's refresh is expected to run.
    struct Case
    {
        const char* name;
        void (VSEnchantPopupUI::*choose)();
        bool offerOfShownStone;
        bool closedAtOnce;
        bool redrawn;
    };
    const Case cases[] = {
        {"the new set", &VSEnchantPopupUI::OnClickOptSelectNew, true, true, true},
        {"the old set", &VSEnchantPopupUI::OnClickOptSelectOld, true, false, true},
        {"an offer of another stone", &VSEnchantPopupUI::OnClickOptSelectNew, false, true, false},
    };
    VornStone* shown = Own(5, 16);
    VornStone* other = Own(6, 16);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Open(shown, "Done");
        Offer(c.offerOfShownStone ? shown : other);
        Settle();
        (popup->*c.choose)();
        Settle();
        // Cleared after the choice is made, so that only calls caused by the commit are counted.
        effectstest::Calls().clear();
        Commit(c.offerOfShownStone ? 5 : 6);
        EXPECT_EQ(Shown(popup->m_OptSelectPopupObj.Get()), !c.closedAtOnce);
        if (!c.closedAtOnce)
        {
            EXPECT_TRUE(Shown(popup->m_OptSelectRefundObject.Get())) << "the refund shows";
            EXPECT_FALSE(Shown(popup->m_OptSelectConfirmObj.Get()));
            EXPECT_TRUE(effectstest::Calls().empty()) << "not redrawn before the panels close";
            Settle(10); // the refund's slide
            EXPECT_TRUE(Shown(popup->m_OptSelectPopupObj.Get())) << "the refund stays 1.5 s";
            // Together with the 10 frames before, this makes 40 frames or 2 s, enough for the
            // slide and the 1.5 s stay.
            Settle(30);
            EXPECT_FALSE(Shown(popup->m_OptSelectPopupObj.Get()));
        }
        // Reached by both endings. "end" is what the recorder's Done leaves in the log; for an
        // offer of stone 6 the list must stay empty, since the popup shows stone 5.
        EXPECT_EQ(effectstest::Calls(), c.redrawn ? std::vector<std::string>{"end"} : std::vector<std::string>{})
            << "the caller's refresh got the stone";
        popup->Close(false, true);
    }
}

TEST_F(StoneRegrant, AChoiceBeforeTheStoneListWaitsForIt)
{
    VornStone* top = Own(5, 16);
    Open(top);
    // Reset only after the popup has opened, so the missing list affects the offer alone.
    stones()->set_IsInit(false);
    Offer(top);
    // Several frames pass without a list, and the log must still hold one request: waiting must
    // not ask again each frame.
    Settle(5);
    EXPECT_EQ(Sent(), std::vector<std::string>{"list"}) << "asked once";
    EXPECT_FALSE(Shown(popup->m_OptSelectPopupObj.Get()));
    // Nothing calls the popup here. It has to notice the flag by itself during the following
    // frames and then open the choice.
    stones()->set_IsInit(true);
    Settle(5);
    EXPECT_TRUE(Shown(popup->m_OptSelectPopupObj.Get()));
    EXPECT_EQ(Sent().size(), 1u);
}
} // namespace stoneregrant_tests
