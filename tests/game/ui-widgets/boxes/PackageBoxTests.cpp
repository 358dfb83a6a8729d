// The beginner-package box and the two gift boxes in the toolkit's world, built as the scenes'
// builder builds them: the package's contents in their order on a centred grid with their labels
// and the dimension stones, a missing row leaving the box closed; the gift box's slots from the
// shop data's history and cooling time.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/core/NeighbourServices.h"
#include "game/core/Util.h" // eRewardType
#include "game/messages/Messages.gen.h"
#include "game/player/CashPriceManager.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxOpenGiftBoxBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_BuyBeginnerPackage.h"
#include "game/ui-widgets/boxes/MsgBoxYN_BuyGiftBoxBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/ui-widgets/boxes/BoxWorld.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace rewardtest
{
// RewardBoxRows.cpp: the products (id, kind: 1 plain, 3 the gift box, 4 the beginner package),
// the card boxes, and a product's id (0 for none).
void SetProducts(std::initializer_list<std::pair<int32_t, int32_t>> idsAndKinds);
void SetCardBoxes(std::initializer_list<int32_t> ids);
int32_t ProductId(game::crystal* row);
void ForgetRewardRows();
} // namespace rewardtest

namespace
{
using game::eRewardType;
using KestoEngine::Transform;
using Lines = std::vector<std::string>;

constexpr int32_t kPackageId = 40;
constexpr int32_t kCardBoxA = 501;
constexpr int32_t kCardBoxB = 502;

// The text table of these tests; any other key shows as itself.
brask::String* Texts(brask::String* key)
{
    static const std::map<std::string, std::string> kTexts = {
        {"dailyevent_reward_Gold", "{0} gold"}, {"dailyevent_reward_CRY", "{0}"},
        {"dailyevent_reward_GP", "{0} GP"},     {"box_name_character_501", "Star box"},
        {"box_name_character_502", "Moon box"}, {"ui_ch_button_confirm", "Confirm"},
    };
    auto found = kTexts.find(key->ToUTF8());
    return found != kTexts.end() ? brask::String::New(found->second.c_str()) : key;
}

Transform* Child(Transform* parent, const char* name)
{
    return parent->Find(brask::String::New(name));
}

bool Active(Transform* t)
{
    return t->get_gameObject()->get_activeSelf();
}

// The names of the active children of `parent`.
Lines ActiveChildren(Transform* parent)
{
    Lines names;
    for (int32_t c = 0; c < parent->get_childCount(); ++c)
        if (Active(parent->GetChild(c)))
            names.push_back(parent->GetChild(c)->get_gameObject()->get_name()->ToUTF8());
    return names;
}

std::string Label(Transform* kind)
{
    return testsupport::LabelText(Child(kind, "RewardLabel")->get_gameObject()->GetComponent<zunda::UILabel>());
}

zunda::UISprite* Icon(Transform* kind)
{
    return Child(kind, "RewardIcon")->get_gameObject()->GetComponent<zunda::UISprite>();
}

class PackageBoxes : public boxtest::BoxWorld
{
protected:
    void SetUp() override
    {
        BoxWorld::SetUp();
        game::services::SetTextLookup(&Texts);
        game::CashPriceManager::ResetForTests();
        package = manager->MsgBoxBuyBeginnerPackage.Get();
        gifts = manager->MsgBoxOpenGiftBox.Get();
        // A plain product before the package: the package is found by its kind.
        rewardtest::SetProducts({{10, 1}, {kPackageId, 4}});
        rewardtest::SetCardBoxes({kCardBoxA, kCardBoxB});
    }
    void TearDown() override
    {
        rewardtest::ForgetRewardRows();
        game::CashPriceManager::ResetForTests();
        BoxWorld::TearDown();
    }
    // The package's contents: gold 1000, the two card boxes once and three times, 500 crystals
    // and 50 more.
    static game::BasicCash Contents()
    {
        game::BasicCash price{};
        price.id = kPackageId;
        price.gold = 1000;
        price.card_box[0] = kCardBoxA;
        price.card_box_count[0] = 1;
        price.card_box[1] = kCardBoxB;
        price.card_box_count[1] = 3;
        price.stone = 500;
        price.bonus = 50;
        return price;
    }
    Transform* PackageSlot(int i) { return package->m_RewardObjList->get_Item(i)->get_transform(); }
    Transform* PackageKind(int i, const char* kind) { return Child(Child(PackageSlot(i), "Reward"), kind); }
    // The kinds the shown slots show, in slot order.
    Lines PackageKinds()
    {
        Lines kinds;
        for (int i = 0; i < package->m_RewardObjList->get_Count(); ++i)
            if (Active(PackageSlot(i)))
                for (const std::string& k : ActiveChildren(Child(PackageSlot(i), "Reward")))
                    kinds.push_back(k);
        return kinds;
    }
    float GridX() { return package->m_Grid->get_transform()->get_localPosition().x; }
    Transform* GiftSlot(int i) { return gifts->m_RewardObjList->get_Item(i)->get_transform(); }
    // Opened gifts in order, the next one's cooling on the local clock `coolIn` seconds from now.
    static void GiftHistory(std::vector<std::pair<eRewardType, int32_t>> opened, double coolIn)
    {
        brask::Ref<game::SC_UpdateGiftBox> update = game::SC_UpdateGiftBox::New();
        update->remain_count = 10 - static_cast<int32_t>(opened.size());
        update->remain_second = 0;
        for (size_t i = 0; i < opened.size(); ++i)
        {
            update->type[i] = static_cast<uint8_t>(opened[i].first);
            update->value[i] = opened[i].second;
        }
        const double now =
            static_cast<double>(System::DateTime::get_Now().get_Ticks()) / System::DateTime::kTicksPerSecond;
        game::CashPriceManager::Instance().OnUpdateGiftBox(*update, now + coolIn);
    }

    game::MsgBoxYN_BuyBeginnerPackage* package = nullptr;
    game::MsgBoxOpenGiftBoxBehaviour* gifts = nullptr;
};

TEST_F(PackageBoxes, ThePackageListsItsContentsInOrderWithTheirLabelsAndTheDimensionStones)
{
    game::CashPriceManager::Instance().PutInData(Contents());
    package->Open();
    ASSERT_TRUE(package->IsShown());
    EXPECT_EQ(PackageKinds(), (Lines{"GOLD", "CARDBOX", "CARDBOX", "CASH"}));
    EXPECT_EQ(Label(PackageKind(0, "GOLD")), "1000 gold");
    EXPECT_EQ(Label(PackageKind(1, "CARDBOX")), "Star box");
    EXPECT_EQ(Label(PackageKind(2, "CARDBOX")), "Moon box\nx3");
    EXPECT_EQ(Label(PackageKind(3, "CASH")), "550");
    EXPECT_EQ(testsupport::LabelText(package->m_DimensionStoneCntLabel.Get()), "+55");
    EXPECT_EQ(testsupport::LabelText(package->m_NBtnLabel.Get()), "ms_ui_close");
    // The buy button reads the text of the base box's default caption, not its key.
    EXPECT_EQ(testsupport::LabelText(package->m_YBtnLabel.Get()), "Confirm");
    // Four slots of the content's 160 cell: the grid's left end at 1.5 cells.
    EXPECT_FLOAT_EQ(GridX(), -240.0f);
}

TEST_F(PackageBoxes, TheGridIsCentredForTheSlotsFilled)
{
    package->m_Grid->cellWidth = 120.0f;
    struct Case
    {
        const char* name;
        int entries;
        float gridX;
        int shownSlots;
    };
    // The tree has six slots; more entries than slots show the six.
    const Case cases[] = {{"three", 3, -120.0f, 3}, {"one", 1, 0.0f, 1}, {"more than the slots", 8, -300.0f, 6}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::BasicCash price{};
        price.id = kPackageId;
        // Gold, ticket, GP, FP, stamina, league points, then item boxes count as one each.
        uint32_t* values[] = {&price.gold, &price.ticket, &price.gp, &price.fp, &price.st, &price.bp};
        for (int i = 0; i < c.entries && i < 6; ++i)
            *values[i] = 10;
        for (int i = 6; i < c.entries; ++i)
        {
            price.item_box[i - 6] = 900 + static_cast<uint32_t>(i);
            price.item_box_count[i - 6] = 1;
        }
        game::CashPriceManager::Instance().PutInData(price);
        package->Open();
        EXPECT_FLOAT_EQ(GridX(), c.gridX);
        int shown = 0;
        for (int i = 0; i < package->m_RewardObjList->get_Count(); ++i)
            shown += Active(PackageSlot(i)) ? 1 : 0;
        EXPECT_EQ(shown, c.shownSlots);
    }
}

TEST_F(PackageBoxes, AMissingProductRowOrContentsRecordLeavesThePackageClosed)
{
    // No contents record for the package.
    package->Open();
    EXPECT_FALSE(package->IsShown());
    // No product marked as the package.
    game::CashPriceManager::Instance().PutInData(Contents());
    rewardtest::SetProducts({{10, 1}});
    package->Open();
    EXPECT_FALSE(package->IsShown());
}

TEST_F(PackageBoxes, TheGiftBoxShowsTheOpenedGiftsTheNextOneAndGreysTheLaterOnes)
{
    struct Case
    {
        const char* name;
        double coolIn; // seconds from now
        bool openButton;
    };
    for (const Case& c : {Case{"cooled", -1.0, true}, Case{"still cooling", 600.0, false}})
    {
        SCOPED_TRACE(c.name);
        GiftHistory({{eRewardType::GOLD, 300}, {eRewardType::GP, 20}, {eRewardType::FP, 9}}, c.coolIn);
        Child(Child(GiftSlot(2), "FP"), "RewardLabel")
            ->get_gameObject()
            ->GetComponent<zunda::UILabel>()
            ->set_text(brask::String::New("as laid out"));
        gifts->Open();
        EXPECT_EQ(Registrations(gifts), 1);
        EXPECT_EQ(ActiveChildren(GiftSlot(0)), (Lines{"GOLD"}));
        EXPECT_EQ(Label(Child(GiftSlot(0), "GOLD")), "300 gold");
        EXPECT_EQ(Label(Child(GiftSlot(1), "GP")), "20 GP");
        // Friendship points show their kind; the gift box writes no label for them.
        EXPECT_EQ(ActiveChildren(GiftSlot(2)), (Lines{"FP"}));
        EXPECT_EQ(Label(Child(GiftSlot(2), "FP")), "as laid out");
        Transform* next = Child(GiftSlot(3), "NONE");
        EXPECT_EQ(ActiveChildren(GiftSlot(3)), (Lines{"NONE"}));
        EXPECT_EQ(Icon(next)->get_spriteName()->ToUTF8(), "giftBox_mini_on");
        EXPECT_FLOAT_EQ(Icon(next)->get_alpha(), 1.0f);
        EXPECT_EQ(Active(Child(next, "OpenBtn")), c.openButton);
        for (int i = 4; i < 10; ++i)
        {
            Transform* later = Child(GiftSlot(i), "NONE");
            EXPECT_EQ(ActiveChildren(GiftSlot(i)), (Lines{"NONE"})) << i;
            EXPECT_EQ(Icon(later)->get_spriteName()->ToUTF8(), "giftBox_mini_off") << i;
            EXPECT_FLOAT_EQ(Icon(later)->get_alpha(), 0.5f) << i;
            EXPECT_FALSE(Active(Child(later, "OpenBtn"))) << i;
        }
        gifts->AppBackButtonClick();
        EXPECT_FALSE(gifts->get_gameObject()->get_activeSelf());
        EXPECT_EQ(Registrations(gifts), 0);
    }
}

TEST_F(PackageBoxes, AllGiftsOpenedShowTenRewardsAndAClosedBoxIsNotRedrawn)
{
    std::vector<std::pair<eRewardType, int32_t>> all(10, {eRewardType::GOLD, 5});
    GiftHistory(all, -1.0);
    gifts->Open();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ActiveChildren(GiftSlot(i)), (Lines{"GOLD"})) << i;
    gifts->OnClickCloseBtn();
    // A new history while the box is closed changes nothing until it opens again.
    GiftHistory({}, -1.0);
    gifts->LoadInfo();
    EXPECT_EQ(ActiveChildren(GiftSlot(0)), (Lines{"GOLD"}));
    gifts->Open();
    EXPECT_EQ(ActiveChildren(GiftSlot(0)), (Lines{"NONE"}));
}

TEST_F(PackageBoxes, TheGiftBoxOfferOpensWithItsTitleAndClosingCaption)
{
    rewardtest::SetProducts({{10, 1}, {60, 3}});
    game::MsgBoxYN_BuyGiftBoxBehaviour* offer = manager->MsgBoxBuyGiftBox.Get();
    offer->Open();
    ASSERT_TRUE(offer->IsShown());
    EXPECT_EQ(testsupport::TitleText(offer), "ui_giftbox_title");
    EXPECT_EQ(testsupport::LabelText(offer->m_NBtnLabel.Get()), "ms_ui_close");
    EXPECT_EQ(rewardtest::ProductId(offer->m_GiftInfo.Get()), 60);
}
} // namespace
