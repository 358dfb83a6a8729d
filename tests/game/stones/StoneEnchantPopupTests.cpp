// The stone enchant popup and the enchant tab on the stone management screen of the message-box
// manager's tree: the sections by what the caller allows, the level hint, the price and failure
// badge lines and the top level; the slot rules for equipping; the requests (enchant, equip, change,
// favourite) and their replies; the slide that a second opening does not replay; and the tab that
// opens the popup for a tapped stone, in equip mode for a card's slot.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/AppBackButtonManager.h"
#include "game/core/AsClass.h"
#include "game/data/RowLoader.h"
#include "game/messages/Messages.gen.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/player/VornStone.h"
#include "game/stones/VSEnchantPopupUI.h"
#include "game/stones/VSEnchantTab.h"
#include "game/stones/VornStoneListUI.h"
#include "game/stones/VornStoneManageMain.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/tables/TextTables.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/cards/CardListWorld.h" // GiveButtonsColliders, Text, Shown
#include "tests/game/support/TutorialRecorder.h"
#include "tests/game/stones/StoneScreenWorld.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace stoneenchant_tests
{
using cardlisttest::Shown;
using cardlisttest::Text;
using game::InvenCard;
using game::VornStone;
using game::VSEnchantPopupUI;

// The requests sent, as "<command> <handle> ..." lines.
std::vector<std::string>& Sent()
{
    // Kept across tests by the static, so SetUp empties it; tests with several requests clear it
    // between steps to compare the full list each time.
    static std::vector<std::string> sent;
    return sent;
}

// Writes each request down and returns true without answering it. Replies are handed to the popup
// by the tests, which lets them check the state between request and result.
bool Record(game::NetMessage* m, bool)
{
    using C = game::MSG_COMMAND;
    // The command decides which message type the cast may use, so a new request needs its own
    // case. Commands without one are recorded as "other" and break the exact comparisons rather
    // than passing unnoticed.
    switch (m->msgBase.msg)
    {
        case C::CS_ITEM_ENCHANT:
            Sent().push_back("enchant " + std::to_string(static_cast<game::CS_Item_Enchant*>(m)->item_sid));
            break;
        case C::CS_ITEM_EQUIP:
        {
            auto* e = static_cast<game::CS_Item_Equip*>(m);
            // The order is stone handle, slot index, card handle: "equip 2 1 77" puts stone 2 into
            // slot 1 of card 77.
            Sent().push_back("equip " + std::to_string(e->item_sid) + " " + std::to_string(e->slot) + " " +
                             std::to_string(e->card_sid));
            break;
        }
        case C::CS_ITEM_LOCK:
        {
            auto* l = static_cast<game::CS_ItemLock*>(m);
            // The flag is the state asked for, not the current one: "lock 3 on" asks to make stone
            // 3 a favourite.
            Sent().push_back("lock " + std::to_string(l->item_sid) + " " + (l->iFavorite ? "on" : "off"));
            break;
        }
        default: Sent().push_back("other"); break;
    }
    return true;
}

// Item rows: 910 and 911 share an icon word (value 3, 911 evolves); 913's value has no enchant row;
// 920 and 921 are unique.
constexpr const char* kItems = R"(<I>
<Item It_ID="910" It_na_id="st_a" It_Value="3" It_rare="1" It_Element="fire" It_Icon_word="4" It_Selling_Price="100" It_Evolution="0"/>
<Item It_ID="911" It_na_id="st_b" It_Value="3" It_rare="1" It_Element="fire" It_Icon_word="4" It_Selling_Price="100" It_Evolution="920"/>
<Item It_ID="912" It_na_id="st_c" It_Value="3" It_rare="1" It_Element="fire" It_Icon_word="6" It_Selling_Price="250" It_Evolution="0"/>
<Item It_ID="913" It_na_id="st_d" It_Value="4" It_rare="1" It_Element="fire" It_Icon_word="8" It_Selling_Price="100" It_Evolution="0"/>
<Item It_ID="920" It_na_id="st_u" It_Value="6" It_rare="3" It_Element="fire" It_Icon_word="5" It_Selling_Price="100" It_Evolution="0"/>
<Item It_ID="921" It_na_id="st_v" It_Value="6" It_rare="3" It_Element="fire" It_Icon_word="7" It_Selling_Price="100" It_Evolution="0"/>
</I>)";
// Sp_Rank is matched with an item's value, except that a unique stone of value 6 at level 15 is
// priced from the rank 7 row. There is no rank 4 row, which leaves item 913 without a price.
constexpr const char* kEnchants = R"(<E>
<Enchant Sp_Rank="3" Sp_Cost_Gold="1000" Sp_enc_sum="10" Sp_combine_cost="50" Sp_Fail_revision="10" Sp_Option_refresh_cost="15"/>
<Enchant Sp_Rank="6" Sp_Cost_Gold="3000" Sp_enc_sum="10" Sp_combine_cost="50" Sp_Fail_revision="10" Sp_Option_refresh_cost="15"/>
<Enchant Sp_Rank="7" Sp_Cost_Gold="5000" Sp_enc_sum="10" Sp_combine_cost="50" Sp_Fail_revision="10" Sp_Option_refresh_cost="15"/>
</E>)";

// Sets up the tables, the gold and the recorder, and finds the tab and its popup in the screen.
// The screen itself is not opened here; tests that depend on it being up open it themselves.
class StoneEnchant : public stonetest::StoneScreenWorld
{
protected:
    void SetUp() override
    {
        SetUpStoneScreen(Record);
        Sent().clear();
        game::TableHolders::SetItems(game::KeyRows<game::Item>(game::ReadXmlRows(game::Item::kRowClass, kItems)));
        game::TableHolders::SetEnchants(
            game::KeyRows<game::Enchant>(game::ReadXmlRows(game::Enchant::kRowClass, kEnchants)));
        // Only the texts with placeholders get a row, so their filled-in numbers can be checked.
        // Labels with no row show their text ID, and the tests compare against that.
        game::TableHolders::SetTexts(game::KeyRows<game::Text>(game::ReadXmlRows(
            game::Text::kRowClass,
            "<Texts><Text Text_ID=\"ui_item_select_enc_cost\" Text_Content=\"{0} / {1}\" Text_Content_en=\"{0} / "
            "{1}\"/><Text Text_ID=\"ui_item_enchant_fail_revision\" Text_Content=\"x{0}\" "
            "Text_Content_en=\"x{0}\"/><Text Text_ID=\"ui_item_select_change_caution\" Text_Content=\"Pay {0}?\" "
            "Text_Content_en=\"Pay {0}?\"/></Texts>")));
        // This amount is the left half of the price lines, shown with a thousands separator as
        // "12,345".
        game::PlayerState::Instance().assets.set_Gold(12345);
        game::VornStoneInventory::get_Instance()->set_IsInit(true);
        tab = screen->m_EnchantTab->get_gameObject()->GetComponent<game::VSEnchantTab>();
        popup = tab->m_VSEnchantPopupUI.Get();
    }
    // Registers the stone under a handle the test picks. The returned pointer is the stone in the
    // inventory, so a test can change its level as the server would.
    VornStone* Own(int64_t handle, int32_t item, int32_t level)
    {
        VornStone* stone = VornStone::New(handle, item, level, false);
        game::VornStoneInventory::get_Instance()->AddVornStone(stone);
        return stone;
    }
    // A card (handle 77) wearing the given stones by slot.
    InvenCard* Card(std::vector<std::pair<int, VornStone*>> worn)
    {
        // Five places: slots 0 to 3 and the extra slot 4. Slots not named in the argument keep the
        // new array's initial value and count as empty.
        auto* handles = InvenCard::HandleArray::New(5);
        for (auto& [slot, stone] : worn)
            (*handles)[static_cast<uintptr_t>(slot)] = stone->get_Handle();
        return InvenCard::New(77, 11, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, handles, 0, 0, 0, false);
    }
    // Runs 40 frames of 0.05, 2.0 of tween time, so that a slide started by Open or Close has
    // ended.
    void Settle()
    {
        for (int i = 0; i < 40; ++i)
            TweenFrame(0.05);
    }
    float LocalX(KestoEngine::GameObject* obj) { return obj->get_transform()->get_localPosition().x; }
    // Looks at whether the button's object is shown, not whether the button is enabled; the two
    // are checked separately.
    static bool ButtonShown(zunda::UIButton* b) { return Shown(b->get_gameObject()); }

    game::VSEnchantTab* tab = nullptr;
    VSEnchantPopupUI* popup = nullptr;
};

// The equip section needs a card, the enchant section needs the caller's permission. With both
// they stand side by side at -162 and 55; one alone moves to the centre at 0.
TEST_F(StoneEnchant, SectionsFollowWhatTheCallerAllows)
{
    VornStone* inSlot = Own(1, 910, 1);
    VornStone* shown = Own(2, 912, 1);
    struct Case
    {
        const char* name;
        bool card;
        int slot;
        bool canEnchant;
        bool equipShown, changeShown, enchantShown;
        float equipX, enchantX;
    };
    // Slot 1 of the card is empty and gives the equip button; slot 0 holds a stone and gives the
    // change button instead. The third case's enchantX and the last case's equipX are not read,
    // because their section is not on offer.
    const Case cases[] = {
        {"card and enchanting: two sections", true, 1, true, true, false, true, -162.0f, 55.0f},
        {"a filled slot offers the change", true, 0, true, false, true, true, -162.0f, 55.0f},
        {"a card only: the equip section is centred", true, 1, false, true, false, false, 0.0f, 55.0f},
        {"enchanting only: the enchant section is centred", false, 1, true, false, false, true, 0.0f, 0.0f},
    };
    InvenCard* card = Card({{0, inSlot}});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The popup is not closed between cases, so each opening must also undo the layout of the
        // one before: the centred sections of one case have to be placed anew in the next.
        popup->Open(shown, nullptr, true, c.card ? card : nullptr, c.slot, c.canEnchant, nullptr, nullptr, nullptr);
        EXPECT_EQ(ButtonShown(popup->m_EquipBtn.Get()), c.equipShown);
        EXPECT_EQ(ButtonShown(popup->m_UnEquipBtn.Get()), c.changeShown);
        EXPECT_EQ(Shown(popup->m_Enchant.Get()), c.enchantShown);
        if (c.card)
        {
            EXPECT_FLOAT_EQ(LocalX(popup->m_Equip.Get()), c.equipX);
        }
        if (c.canEnchant)
        {
            EXPECT_FLOAT_EQ(LocalX(popup->m_Enchant.Get()), c.enchantX);
        }
    }
    // Opened without a slot index, the previous one stays.
    popup->Open(shown, nullptr, true, card, std::nullopt, true, nullptr, nullptr, nullptr);
    // The last case of the loop passed slot 1, and an opening with no index must not reset it to
    // 0.
    EXPECT_EQ(popup->m_SlotIdx, 1);
}

// The expected prices grow by 40 percent of the row's gold for each level above the first: level 3
// gives 1000 x 1.8 = 1,800 and level 4 gives 1000 x 2.2 = 2,200. The unique stone at level 15
// gives 5000 x 6.6 = 33,000, taken from the rank 7 row and not from its own rank 6.
TEST_F(StoneEnchant, LevelHintPriceFailureBadgeAndTheTopLevel)
{
    struct Case
    {
        const char* name;
        int item;
        int level;
        int failCnt;
        const char* hint;
        const char* gold;
        const char* badge; // empty: hidden
        bool enchantBtns;
    };
    const Case cases[] = {
        {"level 1: price 1000", 910, 1, 0, "", "12,345 / 1,000", "", true},
        {"level 3 of a stone that evolves", 911, 3, 0, "ui_item_select_3_enc_info", "12,345 / 1,800", "", true},
        {"level 6 of a stone that does not", 910, 6, 0, "ui_item_select_3_enc_info_unique", "12,345 / 3,000", "", true},
        {"level 15 of a unique stone: its own row", 920, 15, 0, "ui_item_select_3_enc_info_unique", "12,345 / 33,000",
         "", true},
        {"level 4 with three failures", 910, 4, 3, "", "12,345 / 2,200", "x1.3", true},
        {"the top level: the re-grant instead", 910, 16, 3, "", "", "", false},
        {"no enchant row for the value: no price", 913, 2, 1, "", "", "x1", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The handle comes from the level alone, so it is unique only while no two cases share a
        // level. A new case with a level already used would repeat a handle.
        VornStone* stone = Own(10 + c.level, c.item, c.level);
        stone->set_FailCnt(static_cast<uint16_t>(c.failCnt));
        popup->Open(stone, nullptr, true, nullptr, std::nullopt, true, nullptr, nullptr, nullptr);
        // The hint shows at levels 3, 6 and 15 and is absent at 1, 2 and 4. Its wording follows
        // It_Evolution: 911 evolves into 920 and gets the plain text, while 910 and 920 have 0
        // there and get the "_unique" one.
        EXPECT_EQ(Text(popup->m_EnchantDesc.Get()), c.hint);
        EXPECT_EQ(Text(popup->m_EnchantGold.Get()), c.gold);
        // The badge needs at least one failure and a level below the top. Level 16 hides it
        // despite three failures, and without an enchant row it still shows, but with no bonus:
        // "x1".
        EXPECT_EQ(Shown(popup->m_FailCnt.Get()), std::string(c.badge) != "");
        if (std::string(c.badge) != "")
        {
            EXPECT_EQ(Text(popup->m_FailCntLabel.Get()), c.badge);
        }
        EXPECT_EQ(ButtonShown(popup->m_EnchantBtn.Get()), c.enchantBtns);
    }
    // Three failures at a revision of 10 percent each: 1 + 3 x 10 / 100 = 1.3.
    EXPECT_FLOAT_EQ(VSEnchantPopupUI::FailBonus(3, 10), 1.3f);
}

// Two rules meet here. A card takes one unique stone at most, and never in the extra slot;
// ordinary stones must not share an icon word with a stone in another normal slot.
TEST_F(StoneEnchant, SlotRulesForUniqueAndSameWordStones)
{
    // The two unique stones have different icon words, 5 and 7, so their refusal can only come
    // from the unique rule. Items 910 and 911 are different items with the same word 4, so that
    // refusal rests on the word and not on the item ID.
    VornStone* unique = Own(1, 920, 1);
    VornStone* otherUnique = Own(2, 921, 1);
    VornStone* word4 = Own(3, 910, 1);
    VornStone* word4b = Own(4, 911, 1);
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, VornStone*>> worn;
        VornStone* stone;
        int slot;
        const char* refusal; // null: allowed
    };
    // The extra slot 4 is treated differently by the two rules: a unique stone worn there still
    // blocks a second one, while an ordinary stone there is left out of the word comparison. A
    // stone is also not compared with the one it replaces.
    const Case cases[] = {
        {"a unique stone never takes the extra slot", {}, unique, 4, "ui_main_equip_nope_unique_prism"},
        {"a second unique stone, even in the extra slot", {{4, otherUnique}}, unique, 1, "ui_main_equip_nope_unique"},
        {"a unique stone alone", {{0, word4}}, unique, 1, nullptr},
        {"the same icon word in another slot", {{2, word4}}, word4b, 1, "ui_main_equip_nope"},
        {"the same word replacing its own slot", {{1, word4}}, word4b, 1, nullptr},
        {"the extra slot's stone is not compared", {{4, word4}}, word4b, 1, nullptr},
        {"the extra slot takes any stone", {{0, word4}}, word4b, 4, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The check below is given only the item info; the card and the target slot it works with
        // are those passed to Open here.
        popup->Open(c.stone, nullptr, true, Card(c.worn), c.slot, true, nullptr, nullptr, nullptr);
        // Set back to null for each case, because the check reports the refusal through this
        // reference and an allowed stone is expected to leave it null.
        const char* refusal = nullptr;
        EXPECT_EQ(popup->CheckStoneEquipable(c.stone->get_ItemInfo(), refusal), c.refusal == nullptr);
        // A null pointer may not be passed to std::string, so null becomes an empty string on both
        // sides. This also makes the comparison go by text and not by pointer.
        EXPECT_EQ(std::string(refusal != nullptr ? refusal : ""), std::string(c.refusal != nullptr ? c.refusal : ""));
    }
}

// The click sends the request with no question in between. The result then releases the back key,
// tells the caller and redraws the popup from the stone.
TEST_F(StoneEnchant, EnchantSendsAtOnceAndTheResultRefreshesTheCaller)
{
    VornStone* stone = Own(5, 910, 2);
    popup->Open(stone, game::VornStoneAction::Create(recorder.Target(), "Done"), true, nullptr, std::nullopt, true,
                nullptr, nullptr, nullptr);
    Settle();
    // Cleared after the opening has settled, so that the single "end" expected later can only come
    // from the result.
    effectstest::Calls().clear();
    popup->OnClickEnchantBtn();
    EXPECT_EQ(Sent(), std::vector<std::string>{"enchant 5"});
    EXPECT_TRUE(back->get_Waiting()) << "the back key waits for the result";
    // The server raised the stone to level 3 before the result came.
    stone->set_Lv(3);
    // The new level must already be on the stone, as the popup redraws from it. Level 3 is chosen
    // because it brings up a hint that level 2 does not have, which makes the redraw visible.
    popup->OnRecvEnchant(0, 0, 0);
    EXPECT_FALSE(back->get_Waiting());
    EXPECT_EQ(effectstest::Calls(), std::vector<std::string>{"end"}) << "the caller's refresh got the stone";
    EXPECT_EQ(Text(popup->m_EnchantDesc.Get()), "ui_item_select_3_enc_info_unique") << "redrawn at the new level";
    EXPECT_TRUE(popup->m_EnchantBtn->get_isEnabled());
}

// One popup goes through four openings' worth of rules in order: a refusal, an equip into an empty
// slot, a change in a filled slot, and a change handed back to the caller.
TEST_F(StoneEnchant, EquipChangeAndTheirRefusals)
{
    VornStone* worn = Own(1, 912, 1);
    VornStone* stone = Own(2, 910, 1);
    InvenCard* card = Card({{0, worn}});
    popup->Open(stone, nullptr, true, card, 1, true, nullptr, effectstest::EffectsWorld::Act("A"), nullptr);
    // The stone that waits for its option choice is refused.
    game::VornStoneInventory::get_Instance()->set_OptRefershVornStone(VornStone::New(stone));
    // The pending stone is a separate object made from this one, so the refusal cannot depend on
    // both being the same pointer.
    popup->OnClickEquipBtn();
    EXPECT_TRUE(Shown(boxes->MsgBoxNotice->get_gameObject()));
    EXPECT_NE(testsupport::DescText(boxes->MsgBoxNotice.Get()).find("ui_item_enchant_option_refresh_exception6"),
              std::string::npos);
    EXPECT_TRUE(Sent().empty());
    // The notice is hidden by hand and the pending stone removed below; otherwise the next click
    // would meet the same refusal instead of the yes/no box.
    boxes->MsgBoxNotice->get_gameObject()->SetActive(false);
    game::VornStoneInventory::get_Instance()->set_OptRefershVornStone(nullptr);

    popup->OnClickEquipBtn();
    ASSERT_TRUE(Shown(boxes->MsgBoxYN->get_gameObject()));
    boxes->MsgBoxYN->OnClickYesBtn();
    EXPECT_EQ(Sent(), std::vector<std::string>{"equip 2 1 77"});
    game::SC_Item_Equip reply{};
    // Result 4 leaves the popup open so the player can go on from there; only result 0 closes it
    // and runs the success-close action. The calls are cleared in between so that "A" is known to
    // come from the second reply.
    reply.result = 4;
    popup->OnRecv_SC_Item_Equip(&reply);
    EXPECT_TRUE(popup->IsOpened) << "a shortage of gold keeps the popup";
    effectstest::Calls().clear();
    reply.result = 0;
    popup->OnRecv_SC_Item_Equip(&reply);
    EXPECT_FALSE(popup->IsOpened);
    EXPECT_EQ(effectstest::Calls(), std::vector<std::string>{"A"}) << "the success-close action";

    // Changing the stone of the filled slot 0 names the take-off fee of the stone there (250 x 10).
    Sent().clear();
    popup->Open(stone, nullptr, true, card, 0, true, nullptr, nullptr, nullptr);
    popup->OnClickReplaceBtn();
    ASSERT_TRUE(Shown(boxes->MsgBoxYN->get_gameObject()));
    // The fee is that of the worn stone 912, selling price 250 x 10 = 2,500. The stone being put
    // in sells for 100 and would have given 1,000, so the figure shows which of the two is priced.
    EXPECT_NE(testsupport::DescText(boxes->MsgBoxYN.Get()).find("Pay 2,500?"), std::string::npos);
    boxes->MsgBoxYN->OnClickYesBtn();
    // A change is a single equip request for the filled slot, with no separate request to take the
    // old stone off.
    EXPECT_EQ(Sent(), std::vector<std::string>{"equip 2 0 77"});

    // Opened for a stone on a card, the change runs the caller's replace action and closes.
    effectstest::Calls().clear();
    // The stone now knows the card that wears it, and the popup is opened for that worn stone
    // itself rather than for a replacement.
    worn->set_CardInfo(card);
    popup->Open(worn, nullptr, false, card, 0, true, effectstest::EffectsWorld::Act("B"),
                effectstest::EffectsWorld::Act("A"), effectstest::EffectsWorld::Act("C"));
    popup->OnClickReplaceBtn();
    // The order matters to the callers: the replace action first, then the success-close action,
    // then the action passed last.
    EXPECT_EQ(effectstest::Calls(), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_FALSE(popup->IsOpened);
}

// The click only asks. The stone and its icon change when a reply with result 0 comes, so a
// refused request needs nothing undone.
TEST_F(StoneEnchant, FavouriteFlipsOnlyOnTheServersYes)
{
    VornStone* stone = Own(3, 910, 1);
    popup->Open(stone, nullptr, true, nullptr, std::nullopt, true, nullptr, nullptr, nullptr);
    EXPECT_EQ(popup->m_FavoriteBtnSpr->get_spriteName()->ToUTF8(), "icon_like_off");
    popup->OnClickFavoriteBtn();
    EXPECT_EQ(Sent(), std::vector<std::string>{"lock 3 on"});
    game::SC_ItemLock reply{};
    reply.result = 2;
    popup->OnRecv_SC_ItemLock(&reply);
    EXPECT_FALSE(stone->get_Favorite());
    reply.result = 0;
    // The earlier refusal does not make the popup forget which stone it asked about: a later reply
    // with result 0 still reaches it without another click.
    popup->OnRecv_SC_ItemLock(&reply);
    EXPECT_TRUE(stone->get_Favorite());
    EXPECT_EQ(popup->m_FavoriteBtnSpr->get_spriteName()->ToUTF8(), "icon_like_on");
}

// IsOpened and the object's visibility part ways while closing: the first drops at once, the
// second only when the slide has ended.
TEST_F(StoneEnchant, ASecondOpeningKeepsTheBoxAndClosingSlidesOut)
{
    VornStone* first = Own(1, 910, 1);
    VornStone* second = Own(2, 912, 1);
    // The popup stands on the management screen, which is up.
    screen->Open(false, nullptr, std::nullopt, false, false);
    // The screen's own opening has to finish first, so that the positions read below reflect the
    // popup's slide alone.
    Settle();
    popup->Open(first, nullptr, true, nullptr, std::nullopt, true, nullptr, nullptr, nullptr);
    EXPECT_EQ(VSEnchantPopupUI::get_Instance(), popup);
    KestoEngine::Transform* box = popup->m_BoxObj->get_transform();
    // Read before any frame has run, this is the start of the slide: the resting place plus the
    // slide distance. After Settle the box stands at the resting place itself.
    EXPECT_FLOAT_EQ(box->get_localPosition().x, popup->m_BoxPosAtRight.x + VSEnchantPopupUI::c_SlideDistance);
    Settle();
    EXPECT_FLOAT_EQ(box->get_localPosition().x, popup->m_BoxPosAtRight.x);
    EXPECT_TRUE(back->IsHaveObject(popup));
    popup->Open(second, nullptr, true, nullptr, std::nullopt, true, nullptr, nullptr, nullptr);
    // Checked with no Settle in between, because after one a replayed slide would also have ended
    // at this position.
    EXPECT_FLOAT_EQ(box->get_localPosition().x, popup->m_BoxPosAtRight.x) << "no new slide";
    EXPECT_EQ(popup->m_StoneContent->get_StoneInfo(), second);
    popup->AppBackButtonClick();
    EXPECT_FALSE(popup->IsOpened);
    EXPECT_TRUE(Shown(popup->get_gameObject())) << "it slides out first";
    Settle();
    EXPECT_FALSE(Shown(popup->get_gameObject()));
    // By the end of the slide the popup has also left the back-key manager, so a later back key
    // goes to whatever stands below it.
    EXPECT_FALSE(back->IsHaveObject(popup));
}

// Covers both ways into the popup: from a plain screen, where no card is passed on, and from a
// card's empty slot, where the card and slot reach the popup through the screen and the tab.
TEST_F(StoneEnchant, TheTabOpensThePopupForATappedStoneAndEquipModeClosesTheScreen)
{
    Own(1, 910, 1);
    VornStone* worn = Own(2, 912, 1);
    InvenCard* card = Card({{0, worn}});
    worn->set_CardInfo(card);
    screen->Open(false, nullptr, std::nullopt, false, false);
    Settle();
    game::VornStoneListUI* list = screen->m_VornStoneListUI.Get();
    list->Start();
    tab->OnRefreshFavorite();
    EXPECT_EQ(Text(tab->m_NoticeLabel.Get()), "ui_item_select_enc_info");
    // Finds a stone's entry on the current page by handle, so the test does not depend on the sort
    // order. Entries without a stone are passed over, and null means the stone is not on this
    // page. It is called anew each time, as reopening the screen may place stones differently.
    auto entryOf = [&](int64_t handle) -> game::VornStoneListUIContent* {
        for (int i = 0; i < list->get_CntPerPage(); ++i)
            if (VornStone* s = list->m_StoneContentList->get_Item(i)->get_StoneInfo();
                s != nullptr && s->get_Handle() == handle)
                return list->m_StoneContentList->get_Item(i).Get();
        return nullptr;
    };
    ASSERT_NE(entryOf(1), nullptr);
    // An entry marked as used must ignore the tap. The mark is taken off again below so that the
    // same entry can show the normal case.
    entryOf(1)->set_IsUsed(true);
    list->OnClickContent(entryOf(1)->get_gameObject());
    EXPECT_FALSE(popup->IsShown()) << "an entry in use";
    entryOf(1)->set_IsUsed(false);
    list->OnClickContent(entryOf(1)->get_gameObject());
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->m_StoneInfo->get_Handle(), 1);
    EXPECT_EQ(popup->m_CardInfo.Get(), nullptr);
    // Closed before the screen is opened for the card, so that IsShown further down can only come
    // from the tap in equip mode.
    popup->Close(false, true);

    // For the card's empty slot 1.
    screen->Open(false, card, 1, false, false);
    Settle();
    EXPECT_EQ(Text(tab->m_NoticeLabel.Get()), "ui_item_select_equip_info");
    ASSERT_NE(entryOf(1), nullptr);
    list->OnClickContent(entryOf(1)->get_gameObject());
    ASSERT_TRUE(popup->IsShown());
    // The tap itself names only the stone; card and slot 1 were given to the screen when it was
    // opened.
    EXPECT_EQ(popup->m_CardInfo.Get(), card);
    EXPECT_EQ(popup->m_SlotIdx, 1);
    // Switching to the sell tab closes the popup as a success, which closes the whole screen.
    screen->m_SellRadioBtn->set_isChecked(true);
    // Lets both closings run, the popup's and then the screen's, before either is checked.
    Settle();
    EXPECT_FALSE(popup->IsOpened);
    EXPECT_FALSE(screen->IsShown());
}
} // namespace stoneenchant_tests
