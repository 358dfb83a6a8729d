// The card-management screen as its level builds it, opened on the enchant, upgrade and sell tabs by
// the lobby's queued messages: each page carries its tab with its slots, and the slots' taps reach
// the tab; the enchant page's base card shows its limit-break points, and the page's notice lists
// the limit breaks an enchant gave back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/cards/CardDisassemblePopupBehaviour.h"
#include "game/cards/CardListUIContentCopy.h"
#include "game/cards/RarityStarsHelper.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "game/ui-widgets/controls/LimitBreakInfoBehaviour.h"
#include "game/cards/CardManageMain.h"
#include "game/cards/EnchantTap.h"
#include "game/cards/SellTap.h"
#include "game/cards/UpgradeTap.h"
#include "game/messages/Messages.gen.h"
#include "game/player/ScreenServices.h"
#include "game/player/PlayerState.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/cards/CardListWorld.h"
#include "tools/content/CardManageTree.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UICheckbox.h"

namespace growthpages
{
using game::InvenCard;

// Fixture holding two cards and one built screen or page. Open builds the whole screen and queues
// the message that picks the tab; TabOn then finds that tab and starts it, so a test calls them in
// this order before it touches the tab. Tests of a single page skip both and build the page
// themselves.
class GrowthPages : public cardlisttest::CardListWorld
{
protected:
    void SetUp() override
    {
        // The base world comes up first and goes down last, so the resets, the rows and the cards
        // in between have a world to live in.
        CardListWorld::SetUp();
        // The screen, the message queue and the tabs are reached through static state, which
        // outlives a test. It is reset here and again in TearDown, so neither an earlier test nor
        // this one leaks a tab into the next.
        game::CardManageMain::ResetForTests();
        game::MsgOverScenesManager::ResetForTests();
        game::TabPageBehaviour::ResetForTests();
        game::EnchantTap::ResetInstanceForTests();
        game::SellTap::ResetInstanceForTests();
        game::UpgradeTap::ResetStaticsForTests();
        ::PlayerPrefs::DeleteAll();
        // The two rows differ in element but carry the same last value, so a test can use one card
        // as base and the other as material.
        Row(30101, game::eChElement::fire, 0, 3);
        Row(30201, game::eChElement::wind, 0, 3);
        // The base gets handle 1 and level 5, which is below its maximum; the level hint test
        // depends on that. The material gets handle 2 and the default level.
        base = Held(1, 30101, 5);
        mat = Held(2, 30201);
        game::PlayerState::Instance().inventory.set_IsInit(true);
    }

    void TearDown() override
    {
        // A test that stops before building anything leaves root null, hence the check. The tree
        // is destroyed at once, so none of it is left when the statics below are reset.
        if (brask::IsAlive(root.Get()))
            KestoEngine::Object::DestroyImmediate(root.Get(), false);
        game::CardManageMain::ResetForTests();
        game::MsgOverScenesManager::ResetForTests();
        game::EnchantTap::ResetInstanceForTests();
        game::SellTap::ResetInstanceForTests();
        game::UpgradeTap::ResetStaticsForTests();
        ::PlayerPrefs::DeleteAll();
        CardListWorld::TearDown();
    }

    // Builds the screen under root, then lets it start with the given message already waiting. It
    // fills root and screen, which the other helpers read.
    void Open(const char* message)
    {
        testsupport::RuntimeBoxMaker maker;
        testsupport::NewMsgBoxManager(maker);
        root = NewObject("CardManage");
        // The root stays inactive while the tree is put together and is switched on only when the
        // tree is complete, so no component comes alive half wired.
        root->SetActive(false);
        screen = content::cardmanage::CardManageTree(maker, root.Get());
        root->SetActive(true);
        // The four tab buttons are started by hand, and before the screen, so that they are ready
        // when the screen's Start selects one of them.
        for (zunda::UICheckbox* box : {screen->m_FormationRadioBtn.Get(), screen->m_EnchantRadioBtn.Get(),
                                       screen->m_UpgradeRadioBtn.Get(), screen->m_SellRadioBtn.Get()})
            box->Start();
        // The message has to be queued before Start: the tests expect the requested tab to be
        // active right afterwards, without any tap.
        game::MsgOverScenesManager::get_Instance()->PutMsg(brask::String::New(message));
        screen->Start();
    }

    // Looks for the tab on the page's own object and starts it only if that object is active. A
    // missing tab gives null and a hidden page gives a tab that was not started, so callers check
    // both before going on.
    template <class Tab> Tab* TabOn(game::TabPageBehaviour* page)
    {
        Tab* tab = page->get_gameObject()->GetComponent<Tab>();
        if (tab != nullptr && page->get_gameObject()->get_activeSelf())
            tab->Start();
        return tab;
    }

    // What a tap on the slot sends: its button message, to its target.
    static void TapSlot(game::CardListUIContentCopy* slot)
    {
        // The tap goes through the slot's button message and not straight to the tab, so the test
        // also covers the target the builder wired. The assertion below leaves only this helper;
        // the calling test runs on.
        auto* message = slot->get_gameObject()->GetComponent<zunda::UIButtonMessage>();
        ASSERT_NE(message, nullptr);
        message->OnClick();
    }

    // Searches the screen's own list, so it needs Open to have run. Tests that build a page alone
    // pass their list to the other overload.
    game::CardListUIContent* Entry(InvenCard* card) { return Entry(screen->m_CardListUI.Get(), card); }
    // Compares card pointers, so it finds the entry of exactly this card and not of another card
    // of the same row. The result is null when no entry of the list shows the card.
    static game::CardListUIContent* Entry(game::CardListUI* list, InvenCard* card)
    {
        for (const brask::Ref<game::CardListUIContent>& e : *list->m_CardContentList)
            if (e->get_CardInfo() == card)
                return e.Get();
        return nullptr;
    }

    InvenCard* base = nullptr;
    InvenCard* mat = nullptr;
    brask::Ref<KestoEngine::GameObject> root;
    // Set only by Open; it stays null in the tests that build a page alone.
    game::CardManageMain* screen = nullptr;
};

TEST_F(GrowthPages, TheEnchantPageTakesMaterialsAndItsSlotTapsTakeThemOut)
{
    Open("SelectEnchant");
    auto* tab = TabOn<game::EnchantTap>(screen->m_EnchantTap.Get());
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->get_gameObject()->get_activeSelf()) << "the queued message chose the enchant tab";
    ASSERT_EQ(tab->m_MatContentList->get_Count(), game::EnchantTap::kMatSlotCnt);
    EXPECT_TRUE(brask::IsAlive(tab->m_BaseContent->m_LimitBreakObj.Get())) << "the base slot has its limit-break mark";
    for (const brask::Ref<game::CardListUIContentCopy>& slot : *tab->m_MatContentList)
        EXPECT_TRUE(brask::IsAlive(slot->m_PlusBonusRateEff.Get())) << "each material slot has its rate badge";
    // The base is chosen first, because the next list tap counts as a material only once the tab
    // is in its base step.
    tab->OnSelectListContentAsBase(Entry(base));
    ASSERT_EQ(tab->get_CurStep(), game::eEnchantStep::BASE_SELECT);
    // The tap enters through the list, which must pass it on to the tab: the index goes from 0 to
    // 1, and the slot tap below brings it back to 0 while the base stays chosen.
    screen->m_CardListUI->OnClickContent(Entry(mat)->get_gameObject());
    EXPECT_EQ(tab->get_CurIdx(), 1) << "a list tap reaches the tab";
    TapSlot(tab->m_MatContentList->get_Item(0).Get());
    EXPECT_EQ(tab->get_CurIdx(), 0) << "a slot tap takes the material out";
    EXPECT_EQ(tab->get_CurStep(), game::eEnchantStep::BASE_SELECT);
}

TEST_F(GrowthPages, TheBuiltEnchantPagePlaysTheResultToItsEnd)
{
    // The page alone, as the level builds it, over the builders' list.
    testsupport::RuntimeBoxMaker maker;
    testsupport::NewMsgBoxManager(maker);
    root = NewObject("Page");
    root->SetActive(false);
    game::CardListUI* list = NewList();
    // The popup and the list are made first because the page builder takes both as arguments and
    // links the page to them.
    game::CardManagePopupUI* popup = content::cardtree::CardManagePopupTree(maker, root.Get());
    game::EnchantTap* tab = content::cardmanage::EnchantPageTree(maker, root.Get(), list, popup);
    root->SetActive(true);
    tab->Start();
    tab->OnSelectListContentAsBase(Entry(list, base));
    list->OnClickContent(Entry(list, mat)->get_gameObject());
    ASSERT_EQ(tab->get_CurIdx(), 1);
    tab->ConfirmEnchant();
    game::SC_Enchant* reply = game::SC_Enchant::New();
    reply->enchanted_card = base->get_Handle();
    // The reply is handed to whatever is registered as the enchant screen, and the step of this
    // tab changes, so the tab itself must be registered there.
    game::EnchantScreen::get_Instance()->OnRecvEnchant(reply);
    EXPECT_EQ(tab->get_CurStep(), game::eEnchantStep::SELECT_COMPLETE);
    // Steps the tweens by a thirtieth of a second, at most 120 times, so four seconds of play. The
    // limit turns an animation that never ends into a failed expectation below instead of an
    // endless loop.
    for (int i = 0; i < 120 && tab->get_CurStep() != game::eEnchantStep::BASE_SELECT; ++i)
        TweenFrame(1.0 / 30);
    EXPECT_EQ(tab->get_CurStep(), game::eEnchantStep::BASE_SELECT) << "the flight, the base pulse and the fill end";
    EXPECT_EQ(tab->get_BaseCard(), base);
}

// A base card with two limit breaks on the built page: its stat block lights two of its five
// points, and an enchant answered with the limit breaks removed opens the page's notice with the
// base card and one card for each limit break given back, the rest of its grid hidden.
TEST_F(GrowthPages, TheBuiltEnchantPageShowsTheBasesLimitBreaksAndTheNoticeOfTheirRemoval)
{
    testsupport::RuntimeBoxMaker maker;
    testsupport::NewMsgBoxManager(maker);
    root = NewObject("Page");
    root->SetActive(false);
    game::CardListUI* list = NewList();
    game::CardManagePopupUI* popup = content::cardtree::CardManagePopupTree(maker, root.Get());
    game::EnchantTap* tab = content::cardmanage::EnchantPageTree(maker, root.Get(), list, popup);
    root->SetActive(true);
    tab->Start();
    // The count is set before the base is chosen, since choosing it is what fills the stat block
    // read below.
    base->set_LimitBreakCnt(2);
    tab->OnSelectListContentAsBase(Entry(list, base));
    game::LimitBreakInfoBehaviour* points = tab->m_BaseStatCtrls->m_LimitBreak.Get();
    ASSERT_NE(points, nullptr);
    std::vector<std::string> sprites;
    // The points are read in list order, so the comparison also checks that the lit ones come
    // first: a count of 2 gives two "sel" sprites and then three "dis" sprites.
    for (int32_t i = 0; i < points->m_LimitBreakPoints->get_Count(); ++i)
        sprites.push_back(points->m_LimitBreakPoints->get_Item(i)->get_spriteName()->ToUTF8());
    EXPECT_EQ(sprites, (std::vector<std::string>{"limitBreak_point_sel", "limitBreak_point_sel", "limitBreak_point_dis",
                                                 "limitBreak_point_dis", "limitBreak_point_dis"}));
    list->OnClickContent(Entry(list, mat)->get_gameObject());
    ASSERT_EQ(tab->get_CurIdx(), 1);
    tab->ConfirmEnchant();
    game::SC_Enchant* reply = game::SC_Enchant::New();
    reply->enchanted_card = base->get_Handle();
    // With this value and two limit breaks on the base the reply leads to the notice and the step
    // NOT_SELECT, where the test above reached SELECT_COMPLETE.
    reply->new_card = -1;
    game::EnchantScreen::get_Instance()->OnRecvEnchant(reply);
    game::CardDisassemblePopupBehaviour* notice = tab->m_CardDisassemblePopup.Get();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->get_gameObject()->get_activeSelf());
    std::vector<bool> shown;
    for (int32_t i = 0; i < notice->m_CardContentList->get_Count(); ++i)
        shown.push_back(notice->m_CardContentList->get_Item(i)->get_gameObject()->get_activeSelf());
    // One base card plus two limit breaks given back makes three visible cards; the other three of
    // the six places are hidden.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_EQ(tab->get_CurStep(), game::eEnchantStep::NOT_SELECT);
}

TEST_F(GrowthPages, TheSellPageSelectsAndItsSlotTapsDeselect)
{
    Open("SelectSell");
    auto* tab = TabOn<game::SellTap>(screen->m_SellTap.Get());
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->get_gameObject()->get_activeSelf());
    ASSERT_EQ(tab->m_ContentList->get_Count(), game::SellTap::kSlotCnt);
    // Selling has no base card, so the very first list tap already fills slot 0 and moves the
    // index to 1.
    screen->m_CardListUI->OnClickContent(Entry(mat)->get_gameObject());
    EXPECT_EQ(tab->get_CurIdx(), 1);
    TapSlot(tab->m_ContentList->get_Item(0).Get());
    EXPECT_EQ(tab->get_CurIdx(), 0);
}

TEST_F(GrowthPages, TheUpgradePageShowsAsManySlotsAsTheBaseNeeds)
{
    Open("SelectUpgrade");
    auto* tab = TabOn<game::UpgradeTap>(screen->m_UpgradeTap.Get());
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->get_gameObject()->get_activeSelf());
    tab->OnSelectListContentAsBase(Entry(base));
    ASSERT_EQ(tab->get_CurStep(), game::eUpgradeStep::BASE_SELECT);
    // Counts the slots whose parent object is active, because the tab hides the holder around a
    // slot and not the slot itself. Each active holder adds one.
    int shown = 0;
    for (const brask::Ref<game::CardListUIContentCopy>& slot : *tab->m_MatContentList)
        shown +=
            brask::Ref<KestoEngine::Transform>(slot->get_transform()->get_parent())->get_gameObject()->get_activeSelf();
    EXPECT_EQ(shown, 3);
    for (const brask::Ref<game::CardListUIContentCopy>& slot : *tab->m_MatContentList)
        EXPECT_NE(slot->get_gameObject()->GetComponent<game::RarityStarsHelper>(), nullptr)
            << "each material slot shows the stars a material needs";
    screen->m_CardListUI->OnClickContent(Entry(mat)->get_gameObject());
    EXPECT_EQ(tab->get_CurIdx(), 1);
}

// The tab writes neither the upgrade button's caption nor the hint standing in its place while the
// base card is below its maximum level: the page's own labels print them from their keys.
TEST_F(GrowthPages, TheUpgradeButtonShowsItsCaptionAndInItsPlaceTheLevelHint)
{
    Open("SelectUpgrade");
    auto* tab = TabOn<game::UpgradeTap>(screen->m_UpgradeTap.Get());
    ASSERT_NE(tab, nullptr);
    zunda::UILabel* caption = tab->m_UpgradeBtnLabel.Get();
    zunda::UILabel* hint = tab->m_NeedLvLabel.Get();
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(hint, nullptr);
    // The casts make sure that both are labels that print their own key, since the tab leaves
    // their text alone in this state.
    ASSERT_NE(dynamic_cast<game::UIStaticLabel*>(caption), nullptr);
    ASSERT_NE(dynamic_cast<game::UIStaticLabel*>(hint), nullptr);
    // This world loads no texts, so the label shows its key in marked form, which also tells which
    // key the page gave it.
    EXPECT_EQ(caption->mText->ToUTF8(), "<@ui_ch_upgrade_run>");
    EXPECT_EQ(hint->mText->ToUTF8(), "<@ui_ch_upgrade_need_max_lv>");
    EXPECT_TRUE(caption->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(hint->get_gameObject()->get_activeSelf());
    EXPECT_EQ(hint->get_transform()->get_position(), tab->m_UpgradeBtn->get_transform()->get_position())
        << "the hint stands where the caption does, on the button";

    // Before a base is chosen the caption shows and the hint is hidden. Choosing the level 5 base
    // swaps the two, so exactly one of them is visible at either time.
    tab->OnSelectListContentAsBase(Entry(base));
    EXPECT_FALSE(caption->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(hint->get_gameObject()->get_activeSelf());
}
} // namespace growthpages
