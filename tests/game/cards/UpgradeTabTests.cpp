// The upgrade tab: which list cards may be materials, the centred row of as many slots as the base
// card's total value, the button enabled only with every material and the base at its maximum
// level, the limit-break question, the request, a reply for a card not held, the first-visit guide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/CardListUIContentCopy.h"
#include "game/cards/UpgradeGuidePopup.h"
#include "game/cards/UpgradeTap.h"
#include "game/messages/Messages.gen.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/player/ServerLink.h"
#include "game/player/VornStone.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/cards/CardListWorld.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace upgradetest
{
using game::eChElement;
using game::eUpgradeStep;
using game::InvenCard;
using game::UpgradeTap;

// The function-local static outlives a single test, so SetUp empties it; without that, a test that
// counts requests would also see those of the test before it.
std::vector<std::vector<int64_t>>& Requests()
{
    static std::vector<std::vector<int64_t>> requests;
    return requests;
}

// Takes the place of the network sender. It reports success for whatever is sent but keeps only
// enchant requests, flattened to the base's handle followed by the whole material array. Unused
// slots stay in the record as zeros, so a base with handle 1 and materials 3, 4 and 5 reads {1, 3,
// 4, 5, 0, 0}.
bool RecordRequest(game::NetMessage* m, bool)
{
    if (m->msgBase.msg == game::MSG_COMMAND::CS_SPECIAL_ENCHANT)
    {
        // The cast relies on the message id checked just above; no other message type may reach
        // it.
        auto* msg = static_cast<game::CS_SpecialEnchant*>(m);
        std::vector<int64_t> sent{msg->enchant_card};
        sent.insert(sent.end(), msg->resource_card, msg->resource_card + UpgradeTap::kMatSlotCnt);
        Requests().push_back(sent);
    }
    return true;
}

// Builds an upgrade page by hand on top of the card list world and drives the tab through its own
// handlers. Open must run before a helper or a test touches tab, page or boxes.
class UpgradeTab : public cardlisttest::CardListWorld
{
protected:
    // Characters: 30101 of value 3 (base), 30201 of value 3 and another form 30102 of the base's
    // number, 30301 of value 2, 30401 of value 4; the two upgrade materials; a manager.
    void SetUp() override
    {
        CardListWorld::SetUp();
        // The tab's statics and the saved preferences outlive a test, and the first-visit guide
        // depends on such a remembered mark. They are reset here and again in TearDown, so the
        // order of the tests does not matter.
        UpgradeTap::ResetStaticsForTests();
        ::PlayerPrefs::DeleteAll();
        Requests().clear();
        // The first function answers that the link is up, the second receives what would be sent.
        // TearDown takes both out again.
        game::ServerLink::Install([] { return true; }, &RecordRequest);
        Row(30101, eChElement::fire, 0, 3);
        // The row's id differs from 30101 but its number is the same, which is what makes it
        // another form of the base's character.
        Row(30102, eChElement::fire, 0, 3)->set_Ch_Number(30101);
        Row(30201, eChElement::fire, 0, 3);
        Row(30301, eChElement::fire, 0, 2);
        Row(30401, eChElement::fire, 0, 4);
        Row(12901, eChElement::fire, 0, 1);
        Row(22901, eChElement::fire, 0, 1);
        ManagerRow(40101);
    }

    void TearDown() override
    {
        game::ServerLink::Install(nullptr, nullptr);
        UpgradeTap::ResetStaticsForTests();
        ::PlayerPrefs::DeleteAll();
        CardListWorld::TearDown();
    }

    // Wires the page with five slots and starts the tab. Tests that pick cards through Entry
    // create them with Held before calling this, so that the list has entries for them.
    void Open()
    {
        game::PlayerState::Instance().inventory.set_IsInit(true);
        testsupport::RuntimeBoxMaker maker;
        boxes = testsupport::NewMsgBoxManager(maker);
        page = NewObject("UpgradePage");
        // The page stays inactive until its fields are set, so that activating it meets a complete
        // tab and not null members.
        page->SetActive(false);
        tab = page->AddComponent<UpgradeTap>();
        tab->m_CardListUI = NewList();
        tab->m_BaseContent = NewObject("Base", page)->AddComponent<game::CardListUIContentCopy>();
        tab->m_MatActiveCtrlsObj = NewObject("Controls", page);
        tab->UpgradeGuidePopup = NewObject("Guide", page)->AddComponent<game::UpgradeGuidePopup>();
        KestoEngine::GameObject* gridObj = NewObject("Grid", page);
        tab->m_MatCardGrid = gridObj->AddComponent<zunda::UIGrid>();
        // The width enters the centring check: with three slots the grid is expected to start at
        // -120.
        tab->m_MatCardGrid->cellWidth = 120.0f;
        tab->m_MatContentList = UpgradeTap::SlotList::New();
        // Every slot sits in a holder of its own below the grid. The tab shows or hides the
        // holder, and Holder(i) reads the slot's parent, so this nesting must stay.
        for (int i = 0; i < UpgradeTap::kMatSlotCnt; ++i)
            tab->m_MatContentList->Add(
                NewObject("Slot", NewObject("Holder", gridObj))->AddComponent<game::CardListUIContentCopy>());
        page->SetActive(true);
        tab->Start();
    }

    // Finds the list entry by the identity of the card object, not by its handle or id. It returns
    // null when the list has no entry for the card.
    game::CardListUIContent* Entry(InvenCard* card)
    {
        for (const brask::Ref<game::CardListUIContent>& e : *tab->m_CardListUI->m_CardContentList)
            if (e->get_CardInfo() == card)
                return e.Get();
        return nullptr;
    }
    void ChooseBase(InvenCard* card) { tab->OnSelectListContentAsBase(Entry(card)); }
    void Tap(InvenCard* card) { tab->OnClickListContentForSelectMat(Entry(card)); }
    bool Holder(int i)
    {
        return tab->m_MatContentList->get_Item(i)->get_transform()->get_parent()->get_gameObject()->get_activeSelf();
    }
    // The controls with the upgrade button show exactly while the button is enabled.
    bool Ready() { return tab->m_MatActiveCtrlsObj->get_activeSelf(); }
    bool YesNoShown() { return boxes->MsgBoxYN->get_gameObject()->get_activeSelf(); }

    // Null until Open has filled them.
    game::MsgBoxManager* boxes = nullptr;
    KestoEngine::GameObject* page = nullptr;
    UpgradeTap* tab = nullptr;
};

// CheckFuncOnBaseSelect answers true for a card that may not be a material, so the table's last
// column is the refusal and not the permission.
TEST_F(UpgradeTab, MaterialRules)
{
    struct Case
    {
        const char* what;
        int32_t baseId;
        int32_t matId;
        bool refused;
    };
    const Case cases[] = {
        {"a card of the same total value", 30101, 30201, false},
        {"a card of a lower total value", 30101, 30301, true},
        {"the base's character in another form", 30101, 30102, true},
        {"a manager", 30101, 40101, true},
        {"12901 on a 3-star base", 30101, 12901, false},
        {"12901 on a 4-star base", 30401, 12901, true},
        {"22901 on a 4-star base", 30401, 22901, false},
    };
    Open();
    // Incremented before each use, so the first pair gets handles 11 and 12 and no two cards of
    // the table share one. A refusal can then come only from the rule under test, not from equal
    // handles.
    int64_t handle = 10;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        InvenCard* base = InvenCard::New(++handle, c.baseId, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
        InvenCard* mat = InvenCard::New(++handle, c.matId, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
        tab->m_BaseContent->set_CardInfo(base);
        // Starts the new base with empty material slots, so that nothing carries over from the
        // case before.
        tab->InitMats();
        EXPECT_EQ(tab->CheckFuncOnBaseSelect(mat), c.refused);
        EXPECT_TRUE(tab->CheckFuncOnBaseSelect(base)) << "the base itself";
    }
}

TEST_F(UpgradeTab, AThreeStarBaseAtItsMaximumTakesThreeCentredMaterials)
{
    InvenCard* base = Held(1, 30101, 30);
    // One more than the three slots a base of value 3 opens, to show what a surplus tap does.
    std::vector<InvenCard*> mats = {Held(2, 30201), Held(3, 30201), Held(4, 30201), Held(5, 30201)};
    ASSERT_TRUE(base->get_IsMaxLv());
    Open();
    ChooseBase(base);
    ASSERT_EQ(tab->get_CurStep(), eUpgradeStep::BASE_SELECT);
    EXPECT_EQ(tab->get_NeedMatCnt(), 3);
    // The centres of three cells 120 wide span 240, so the grid moves left by half of that, to
    // -120, to put the middle slot at 0.
    EXPECT_FLOAT_EQ(tab->m_MatCardGrid->get_transform()->get_localPosition().x, -120.0f);
    for (int i = 0; i < UpgradeTap::kMatSlotCnt; ++i)
        EXPECT_EQ(Holder(i), i < 3) << i;

    for (InvenCard* mat : mats)
        Tap(mat);
    EXPECT_EQ(tab->get_CurIdx(), 3) << "materials beyond the needed count are ignored";
    EXPECT_TRUE(Ready());
    // Tapping a chosen material takes it out and closes the gap: handles 3 and 4 move up, so the
    // card that was third now shows number 2.
    Tap(mats[0]);
    EXPECT_EQ(tab->get_CurIdx(), 2);
    EXPECT_FALSE(Ready()) << "any removal disables the button";
    EXPECT_EQ(mats[2]->get_CardListRenderData()->get_SelectNum(), 2);
    // The card ignored before now fits into the freed third place, which gives the request the
    // order 3, 4, 5.
    Tap(mats[3]);
    tab->OnClickUpgradeBtn();
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0], (std::vector<int64_t>{1, 3, 4, 5, 0, 0}));
}

TEST_F(UpgradeTab, ABaseBelowItsMaximumKeepsTheButtonOff)
{
    // One level short of the 30 at which the base of the test above is at its maximum. All three
    // materials go in, so the level alone keeps the button off.
    InvenCard* base = Held(1, 30101, 29);
    std::vector<InvenCard*> mats = {Held(2, 30201), Held(3, 30201), Held(4, 30201)};
    Open();
    ChooseBase(base);
    for (InvenCard* mat : mats)
        Tap(mat);
    EXPECT_EQ(tab->get_CurIdx(), 3);
    EXPECT_FALSE(Ready());
}

TEST_F(UpgradeTab, AMaterialWithLimitBreaksAsksOnlyThatQuestion)
{
    InvenCard* base = Held(1, 30101, 30);
    InvenCard* risky = Held(2, 30201);
    risky->set_LimitBreakCnt(1);
    // The material also wears a stone, which could raise a question of its own. A single Yes must
    // still be enough to send the request.
    risky->get_VornStoneList()->Add(game::VornStone::New(77, 700, 1, false));
    Open();
    ChooseBase(base);
    // Two of the cards are created only after Open, so the materials are put in through loose
    // entries made on the spot instead of entries looked up in the list.
    for (InvenCard* mat : {risky, Held(3, 30201), Held(4, 30201)})
        tab->PutInMat([&] {
            auto* entry = NewObject("Loose")->AddComponent<game::CardListUIContent>();
            entry->set_CardInfo(mat);
            return entry;
        }());
    tab->OnClickUpgradeBtn();
    EXPECT_TRUE(YesNoShown());
    EXPECT_EQ(testsupport::DescText(boxes->MsgBoxYN.Get()), "ui_guide_special_training_transcendence");
    // Nothing may go out while the question is still open; the request follows the Yes.
    EXPECT_TRUE(Requests().empty());
    boxes->MsgBoxYN->OnClickYesBtn();
    EXPECT_EQ(Requests().size(), 1u);
}

// A material wearing the stone whose options are being granted anew is refused with its notice.
TEST_F(UpgradeTab, AMaterialWearingTheStoneUnderRegrantIsRefused)
{
    InvenCard* base = Held(1, 30101, 30);
    InvenCard* mat = Held(2, 30201);
    // The handle 700 in the first place equals that of the stone set as under regrant below, and
    // this match is what causes the refusal.
    InvenCard::HandleArray* stones = InvenCard::HandleArray::New(5);
    (*stones)[0] = 700;
    mat->set_VornStoneHandles(stones);
    game::VornStoneInventory::get_Instance()->set_OptRefershVornStone(game::VornStone::New(700, 1, 1, false));
    Open();
    ChooseBase(base);
    auto* entry = NewObject("Loose")->AddComponent<game::CardListUIContent>();
    entry->set_CardInfo(mat);
    tab->PutInMat(entry);
    // Ends the grant before the checks. The notice already shown keeps its text, and the same
    // entry can then be offered again.
    game::VornStoneInventory::get_Instance()->set_OptRefershVornStone(nullptr);
    EXPECT_EQ(tab->get_CurIdx(), 0);
    EXPECT_EQ(testsupport::DescText(boxes->MsgBoxNotice.Get()), "ui_item_enchant_option_refresh_exception5");
    tab->PutInMat(entry);
    EXPECT_EQ(tab->get_CurIdx(), 1) << "with the grant over the card is a material again";
}

TEST_F(UpgradeTab, AReplyForACardNotHeldGoesBackToTheFirstStep)
{
    InvenCard* base = Held(1, 30101, 30);
    Open();
    ChooseBase(base);
    game::SC_SpecialEnchant* reply = game::SC_SpecialEnchant::New();
    // The inventory holds handle 1 only, so the lookup of 99 finds no card and the tab has to drop
    // its base.
    reply->enchanted_card = 99;
    ASSERT_NE(game::UpgradeScreen::get_Instance(), nullptr);
    game::UpgradeScreen::get_Instance()->OnRecvUpgrade(reply);
    EXPECT_EQ(tab->get_CurStep(), eUpgradeStep::NOT_SELECT);
    EXPECT_EQ(tab->get_BaseCard(), nullptr);
}

TEST_F(UpgradeTab, TheGuideShowsOnTheFirstVisitOnly)
{
    Open();
    EXPECT_TRUE(tab->UpgradeGuidePopup->get_gameObject()->get_activeSelf());
    // Hiding and showing the page again stands for a second visit. The guide is closed in between,
    // so if it were active afterwards, the second visit would have opened it.
    page->SetActive(false);
    tab->UpgradeGuidePopup->UpgradeCloseBtnClick();
    page->SetActive(true);
    EXPECT_FALSE(tab->UpgradeGuidePopup->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(UpgradeTap::ShowedUpgradeGuide);
}

TEST_F(UpgradeTab, TheGuideFillsItsFourGradesFaintlyAndTheBackKeyHidesIt)
{
    KestoEngine::GameObject* obj = NewObject("Guide");
    // Inactive until the array of items is filled, because the guide's Awake writes to the sprites
    // and labels of the items.
    obj->SetActive(false);
    auto* guide = obj->AddComponent<game::UpgradeGuidePopup>();
    std::vector<game::UpgradeGuideItem*> items;
    for (int i = 0; i < game::UpgradeGuidePopup::kItemCnt; ++i)
    {
        KestoEngine::GameObject* itemObj = NewObject("Item", obj);
        auto* item = itemObj->AddComponent<game::UpgradeGuideItem>();
        item->SprThumbTop = NewObject("Top", itemObj)->AddComponent<zunda::UISprite>();
        item->SprThumbBottom = NewObject("Bottom", itemObj)->AddComponent<zunda::UISprite>();
        item->arSprThumbMiddle = game::UpgradeGuideItem::SpriteArray::New(2);
        for (int j = 0; j < 2; ++j)
            (*item->arSprThumbMiddle)[j] = NewObject("Middle", itemObj)->AddComponent<zunda::UISprite>();
        item->LabelGrade = NewObject("Grade", itemObj)->AddComponent<zunda::UILabel>();
        (*guide->arGuideItems)[i] = item;
        items.push_back(item);
    }
    obj->SetActive(true);
    // Fills the items: thumbnails at half alpha and a grade label on each.
    guide->Awake();
    for (game::UpgradeGuideItem* item : items)
    {
        EXPECT_FLOAT_EQ(item->SprThumbTop->get_alpha(), 0.5f);
        EXPECT_FLOAT_EQ(item->SprThumbBottom->get_alpha(), 0.5f);
        EXPECT_FLOAT_EQ((*item->arSprThumbMiddle)[1]->get_alpha(), 0.5f);
        EXPECT_EQ(testsupport::LabelText(item->LabelGrade.Get()), "ui_guide_special_training_advice_grade");
    }
    guide->AppBackButtonClick();
    EXPECT_FALSE(obj->get_activeSelf());
}
} // namespace upgradetest
