// A card's stone slot on live widgets: its background by element, its glow, the lock of the extra
// slot and the equip button with its caption for each kind of slot and stone, and which touches
// reach the card detail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/RowLoader.h"
#include "game/player/ScreenServices.h" // CardInfoScreen
#include "game/player/VornStone.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/stones/VornStoneSlotBehaviour.h"
#include "game/tables/CharactersRows.gen.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/MessageBoxWorld.h" // LabelText
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace stoneslot_tests
{
using game::eChElement;
using game::VornStone;
using game::VornStoneSlotBehaviour;
using KestoEngine::GameObject;

// The card detail: the slot touches it receives.
struct Detail : game::CardInfoScreen
{
    // Touches are collected in arrival order rather than acted on, so a test can compare the whole
    // list: {3} for a touch on slot 3 that got through, an empty list for one that was held back.
    void OnClickVornStoneSlot(uint8_t slotIdx) override { touched.push_back(slotIdx); }
    std::vector<int> touched;
};

// Builds one slot with its widgets wired by hand. The tests drive it through SetData and the
// button setter and read the result back from the widgets, not from the slot's own flags alone.
class StoneSlot : public effectstest::EffectsWorld
{
protected:
    void SetUp() override
    {
        EffectsWorld::SetUp();
        // Row 901 backs the stones used below. Its element is fire whatever slot it is put in, so
        // the filled darkness slot shows that the background follows the element passed to SetData
        // and not the stone's own.
        game::TableHolders::SetItems(game::KeyRows<game::Item>(
            game::ReadXmlRows(game::Item::kRowClass, R"(<I><Item It_ID="901" It_Value="1" It_rare="1" It_Element="fire"
                It_Icon_image="stone_901"/></I>)")));
        // The registered screen is a member of the fixture, so the pointer is valid only while the
        // test object lives. TearDown has to clear it again.
        game::CardInfoScreen::set_Instance(&detail);
        root = NewObject("Slot");
        slot = root->AddComponent<VornStoneSlotBehaviour>();
        slot->m_Parent = NewObject("Detail")->AddComponent<game::VornStoneBehaviour>();
        slot->m_Bg = NewObject("Bg", root)->AddComponent<zunda::UISprite>();
        GameObject* lock = NewObject("Lock", root);
        // The lock and the equip button start hidden. A case that expects one of them therefore
        // proves that SetData switched it on.
        lock->SetActive(false);
        slot->m_LastSlotLock = lock;
        GameObject* equip = NewObject("EquipBtn", root);
        equip->SetActive(false);
        // The object's name matters: Button() finds the label by this name among the button's
        // children.
        NewObject("EquipBtnLabel", equip)->AddComponent<zunda::UILabel>();
        slot->m_EquipBtnObj = equip;
        GameObject* stone = NewObject("Stone", root);
        slot->m_Stone = stone->AddComponent<game::VornStoneBehaviour>();
        slot->m_Stone->m_StoneSpr = NewObject("StoneSpr", stone)->AddComponent<zunda::UISprite>();
        slot->m_Stone->m_RuneSpr = NewObject("RuneSpr", stone)->AddComponent<zunda::UISprite>();
        GameObject* glow = NewObject("Glow", root);
        glow->AddComponent<zunda::UISprite>();
        slot->m_Effect = glow->AddComponent<game::UISpriteAnimationInstant>();
    }
    void TearDown() override
    {
        // Without this the static instance would still point at the destroyed fixture when the
        // next test starts.
        game::CardInfoScreen::set_Instance(nullptr);
        game::TableHolders::Reset();
        EffectsWorld::TearDown();
    }

    std::string Bg()
    {
        // A sprite whose name was not set gives null, which is read as an empty text so that a
        // comparison fails instead of crashing.
        brask::String* name = slot->m_Bg->get_spriteName();
        return name != nullptr ? name->ToUTF8() : "";
    }
    // The equip button's caption, or "hidden".
    std::string Button()
    {
        // The state is checked first, so a hidden button reads "hidden" whatever caption its label
        // still holds from an earlier SetData.
        if (!slot->GetEquipBtnState())
            return "hidden";
        return testsupport::LabelText(slot->m_EquipBtnObj->get_transform()
                                          ->Find(brask::String::New("EquipBtnLabel"))
                                          ->get_gameObject()
                                          ->GetComponent<zunda::UILabel>());
    }
    // Both switches count: an active object with a stopped animation, or a running one on a hidden
    // object, does not pass as glowing.
    bool Glows() { return slot->m_Effect->get_gameObject()->get_activeSelf() && slot->m_Effect->get_enabled(); }

    Detail detail;
    GameObject* root = nullptr;
    VornStoneSlotBehaviour* slot = nullptr;
};

// The cases run in order on the same slot, so each SetData must also undo what the case before it
// left: the closed extra slot's lock has to be gone again once the next case opens it.
TEST_F(StoneSlot, EachKindOfSlotShowsItsBackgroundGlowLockAndButtonAndTakesTouchesOnlyWhenUsable)
{
    struct Case
    {
        const char* name;
        eChElement element;
        bool stone;
        // Indices 0 to 3 stand for element slots here and 4 for the extra slot, which takes the
        // MAX background although its element is given as nothing.
        uint8_t slotIdx;
        // lastOpen matters for slot 4 alone: the fire slot is usable with it false, and the slot
        // without an element stays unusable with it true. stoneEnable false turns slot 4 into a
        // plain "Nothing" slot even when lastOpen is true.
        bool lastOpen, stoneEnable;
        const char* bg;
        bool glow, lock;
        const char* button;
        bool touchPasses;
    };
    const Case cases[] = {
        {"an element slot the character gives no element", eChElement::nothing, false, 1, true, true,
         "Nothing_itemSlot", false, false, "hidden", false},
        {"an empty fire slot", eChElement::fire, false, 0, false, true, "Fire_itemSlot", true, false,
         "ui_item_select_bt_equip", true},
        {"a filled darkness slot", eChElement::darkness, true, 3, false, true, "Darkness_itemSlot", true, false,
         "hidden", true},
        {"a card that cannot hold stones: its element slots", eChElement::wind, false, 2, true, false,
         "Nothing_itemSlot", false, false, "hidden", false},
        {"the closed extra slot", eChElement::nothing, false, 4, false, true, "MAX_itemSlot", true, true, "hidden",
         false},
        {"the opened extra slot", eChElement::nothing, false, 4, true, true, "MAX_itemSlot", true, false,
         "ui_item_select_bt_equip", true},
        {"a closed extra slot that still holds a stone", eChElement::nothing, true, 4, false, true, "MAX_itemSlot",
         true, false, "hidden", true},
        {"the extra slot of a card that cannot hold stones", eChElement::nothing, false, 4, true, false,
         "Nothing_itemSlot", false, false, "hidden", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VornStone* stone = c.stone ? VornStone::New(5, 901, 1, false) : nullptr;
        slot->SetData(c.element, stone, c.slotIdx, c.lastOpen, c.stoneEnable);
        EXPECT_EQ(slot->get_SlotIdx(), c.slotIdx);
        EXPECT_EQ(slot->get_StoneInfo(), stone);
        EXPECT_EQ(slot->m_Stone->get_gameObject()->get_activeSelf(), c.stone) << "the stone view";
        EXPECT_EQ(Bg(), c.bg);
        EXPECT_EQ(Glows(), c.glow);
        EXPECT_EQ(slot->LockShown(), c.lock);
        EXPECT_EQ(Button(), c.button);
        // The list is shared by the cases. Without clearing it, the darkness case would read {0,
        // 3} instead of {3}.
        detail.touched.clear();
        slot->OnClickSlot();
        // Comparing whole lists also catches a touch that is reported twice or with the wrong
        // index.
        EXPECT_EQ(detail.touched, c.touchPasses ? std::vector<int>{c.slotIdx} : std::vector<int>{});
    }
}

// The caption depends on the slot's content: an empty usable slot offers "equip", a filled one
// offers "empty". SetData leaves the button hidden on a filled slot, so it has to be switched on
// separately before the caption can be read.
TEST_F(StoneSlot, TheEquipButtonOnAFilledSlotTakesTheStoneOff)
{
    slot->SetData(eChElement::fire, VornStone::New(5, 901, 1, false), 0, false, true);
    EXPECT_EQ(Button(), "hidden");
    slot->SetEquipBtnState(true);
    EXPECT_EQ(Button(), "ui_item_select_bt_empty");
    slot->SetEquipBtnState(false);
    EXPECT_EQ(Button(), "hidden");
    // Without a button nothing is shown and nothing fails.
    slot->m_EquipBtnObj = nullptr;
    slot->SetEquipBtnState(true);
    EXPECT_FALSE(slot->GetEquipBtnState());
    // Without an owner the touch is ignored.
    slot->m_Parent = nullptr;
    // The detail is still registered and the slot is a filled, usable one, so the empty list can
    // come only from the missing owner.
    slot->OnClickSlot();
    EXPECT_TRUE(detail.touched.empty());
}

// The name is the element's own name with a capital first letter plus "_itemSlot", for example
// fire gives "Fire_itemSlot". MAX is the exception that stays in capitals, and it is the
// background of the extra slot.
TEST_F(StoneSlot, EachElementNamesItsBackgroundInTitleCase)
{
    const std::pair<eChElement, const char*> cases[] = {{eChElement::nothing, "Nothing_itemSlot"},
                                                        {eChElement::fire, "Fire_itemSlot"},
                                                        {eChElement::electric, "Electric_itemSlot"},
                                                        {eChElement::wind, "Wind_itemSlot"},
                                                        {eChElement::light, "Light_itemSlot"},
                                                        {eChElement::darkness, "Darkness_itemSlot"},
                                                        {eChElement::MAX, "MAX_itemSlot"}};
    for (const auto& [element, sprite] : cases)
        EXPECT_EQ(VornStoneSlotBehaviour::GetBgSprName(element)->ToUTF8(), sprite);
}
} // namespace stoneslot_tests
