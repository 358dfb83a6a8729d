// A package's product card in the grid tests' world, on a card whose slots are made as a box
// prefab holds them: the crystals, dimension stones and price, which goods' slots show and what
// they read, the card slots from a start index, and the buy button handing the product to the box.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "game/shop/PackageItem.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/ui-widgets/GridsWorld.h"
#include "zunda/UILabel.h"

namespace packageitemtest
{
namespace
{
using game::BasicCash;
using game::PackageItem;
using testsupport::LabelText;

std::vector<int> s_Bought;

class PackageItemTest : public gridstest::GridsWorld
{
protected:
    void SetUp() override
    {
        GridsWorld::SetUp();
        s_Bought.clear();
        KestoEngine::GameObject* root = NewObject("PackageItem");
        card = root->AddComponent<PackageItem>();
        card->m_CrystalCntLabel = Label(root, "CrystalCnt");
        card->m_PriceLabel = Label(root, "Price");
        card->m_DimensionStoneCntLabel = Label(root, "DimensionStone");
        card->m_SetNumLabel = Label(root, "SetNum");
        card->m_GoldObj = Slot(root, "Gold");
        card->m_TicketObj = Slot(root, "Ticket");
        card->m_StObj = Slot(root, "St");
        card->m_BuffObj = Slot(root, "Buff");
        for (int i = 0; i < 4; ++i)
            card->m_CardObjList->Add(Slot(root, ("Card" + std::to_string(i)).c_str()));
        card->m_ItemBoxObjList->Add(Slot(root, "ItemBox0"));
    }
    static zunda::UILabel* Label(KestoEngine::GameObject* parent, const char* name)
    {
        return NewObject(name, parent)->AddComponent<zunda::UILabel>();
    }
    // A slot with the labels a prefab's slot holds.
    static KestoEngine::GameObject* Slot(KestoEngine::GameObject* parent, const char* name)
    {
        KestoEngine::GameObject* slot = NewObject(name, parent);
        for (const char* label : {"CntLabel", "AmountLabel", "NameLabel"})
            Label(slot, label);
        return slot;
    }
    static std::string Read(KestoEngine::GameObject* slot, const char* label)
    {
        KestoEngine::Transform* at = slot->get_transform()->Find(brask::String::New(label));
        return LabelText(at->get_gameObject()->GetComponent<zunda::UILabel>());
    }
    KestoEngine::GameObject* CardSlot(int i) { return card->m_CardObjList->get_Item(i); }

    PackageItem* card = nullptr;
};

struct StoneCase
{
    const char* name;
    uint32_t stone, bonus, chawonsuk;
    std::string shown;
};

TEST_F(PackageItemTest, TheDimensionStonesAreTheRecordsOwnOrATenthOfTheCrystals)
{
    const StoneCase cases[] = {
        {"a tenth, rounded up", 100, 1, 0, "+11"},
        {"the record's own", 100, 1, 25, "25"},
    };
    for (const StoneCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        BasicCash info{};
        info.id = 1;
        info.stone = c.stone;
        info.bonus = c.bonus;
        info.chawonsuk = c.chawonsuk;
        card->SetData(&info, nullptr, 2);
        EXPECT_EQ(LabelText(card->m_DimensionStoneCntLabel.Get()), c.shown);
        EXPECT_EQ(LabelText(card->m_SetNumLabel.Get()), "3");
    }
}

// Each good's slot shows only when the product holds it, with its count or value.
TEST_F(PackageItemTest, TheGoodsSlotsShowWhatTheProductHolds)
{
    BasicCash info{};
    info.id = 1;
    info.stone = 12000;
    info.gold = 12345;
    info.ticket = 3;
    info.st = 0;
    info.st_cnt = 0;
    info.buff = 9;
    info.buff_cnt = 2;
    info.item_box[0] = 4;
    info.item_box_count[0] = 1;
    card->SetData(&info);
    EXPECT_EQ(LabelText(card->m_CrystalCntLabel.Get()), "12,000");
    EXPECT_EQ(LabelText(card->m_PriceLabel.Get()), "ui_inapp_break_purchase_title");
    EXPECT_TRUE(card->m_GoldObj->get_activeSelf());
    EXPECT_EQ(Read(card->m_GoldObj.Get(), "CntLabel"), "12,345");
    EXPECT_EQ(Read(card->m_TicketObj.Get(), "CntLabel"), "*3");
    EXPECT_FALSE(card->m_StObj->get_activeSelf());
    // A buff without its row shows its count only.
    EXPECT_TRUE(card->m_BuffObj->get_activeSelf());
    EXPECT_EQ(Read(card->m_BuffObj.Get(), "CntLabel"), "*2");
    EXPECT_EQ(Read(card->m_ItemBoxObjList->get_Item(0), "NameLabel"), "box_name_item_4");
}

TEST_F(PackageItemTest, CardSlotsTakeTheEntriesFromTheirStartIndex)
{
    BasicCash info{};
    info.id = 1;
    info.card_id[0] = 10101;
    info.card_cnt[0] = 2;
    info.card_id[1] = 10102;
    info.card_cnt[1] = 0;
    info.card_id[2] = 10103;
    info.card_cnt[2] = 1;
    card->SetData(&info);
    EXPECT_TRUE(CardSlot(0)->get_activeSelf());
    EXPECT_EQ(Read(CardSlot(0), "CntLabel"), "*2");
    EXPECT_FALSE(CardSlot(1)->get_activeSelf()) << "a count of 0 hides the slot";

    // From index 1: the first slot is left as it stands, the others take entries 0 to 2.
    CardSlot(0)->SetActive(false);
    card->SetData(&info, nullptr, 0, 1);
    EXPECT_FALSE(CardSlot(0)->get_activeSelf());
    EXPECT_EQ(Read(CardSlot(1), "CntLabel"), "*2");
    EXPECT_FALSE(CardSlot(2)->get_activeSelf());
    EXPECT_TRUE(CardSlot(3)->get_activeSelf());
    EXPECT_EQ(Read(CardSlot(3), "CntLabel"), "*1");
}

TEST_F(PackageItemTest, TheBuyButtonHandsTheProductToTheBoxOnlyWhileOneIsShown)
{
    BasicCash info{};
    info.id = 7;
    game::PackageBuyAction* buy = game::PackageBuyAction::New(
        nullptr, [](brask::Object*, const BasicCash& bought) { s_Bought.push_back(bought.id); });
    card->SetData(&info, buy);
    card->OnClickBuyBtn();
    EXPECT_EQ(s_Bought, std::vector<int>{7});
    card->SetData(nullptr, buy);
    EXPECT_FALSE(card->get_HasItemInfo());
    card->OnClickBuyBtn();
    EXPECT_EQ(s_Bought, std::vector<int>{7}) << "no product, no purchase";
}
} // namespace
} // namespace packageitemtest
