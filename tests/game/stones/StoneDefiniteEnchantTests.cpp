// The stone enchant popup's guaranteed enchant on the stone management screen of the message-box
// manager's tree: the current steps by the stone's level, all fifteen steps coloured by material
// character, the player's usable material cards (none from a team formation), the request with
// its card handles, and the popup's slide in and out (its button, its back key, the top level and
// the closing of the enchant popup).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/data/RowLoader.h"
#include "game/messages/Messages.gen.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/player/VornStone.h"
#include "game/stones/StoneSubPopup.h"
#include "game/stones/VSEnchantPopupUI.h"
#include "game/stones/VSEnchantTab.h"
#include "game/tables/CharacterTables.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/StonesRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/tables/TextTables.h"
#include "game/ui-widgets/card-views/DefiniteEnchantItem.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/stones/StoneScreenWorld.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UILabel.h"

namespace stonedefinite_tests
{
using cardlisttest::Shown;
using cardlisttest::Text;
using game::InvenCard;
using game::VornStone;
using game::VSEnchantPopupUI;

// The list is a function-local static, so it outlives a single test. SetUp clears it, and a test
// that checks a second request has to clear it again first.
std::vector<std::string>& Sent()
{
    static std::vector<std::string> sent;
    return sent;
}

// Takes the place of the real sending: each message becomes one line in Sent(), and the true
// return reports it as sent. No reply follows by itself, so a test calls the popup's OnRecv method
// when it wants one.
bool Record(game::NetMessage* m, bool)
{
    // The command has to be checked before the cast below, because only a CS_JUST_ENCHANT message
    // has the fields read there. Another command still leaves a line, so an unexpected request
    // breaks the count of sent lines.
    if (m->msgBase.msg != game::MSG_COMMAND::CS_JUST_ENCHANT)
    {
        Sent().push_back("other");
        return true;
    }
    auto* e = static_cast<game::CS_Just_Enchant*>(m);
    std::string line = "just " + std::to_string(e->item_sid);
    // Walks the whole handle array, unused places included. A request with three cards therefore
    // reads as three handles followed by seven zeros.
    for (int64_t card : e->resource_card)
        line += " " + std::to_string(card);
    Sent().push_back(line);
    return true;
}

// The item's It_Value of 3 is what ties it to the enchant row with Sp_Rank 3 below.
constexpr const char* kItems = R"(<I>
<Item It_ID="910" It_na_id="st_a" It_Value="3" It_rare="1" It_Element="fire" It_Icon_word="4" It_Selling_Price="100" It_Evolution="0"/>
</I>)";
constexpr const char* kEnchants = R"(<E>
<Enchant Sp_Rank="3" Sp_Cost_Gold="1000" Sp_enc_sum="10" Sp_combine_cost="50" Sp_Fail_revision="10" Sp_Option_refresh_cost="15"/>
</E>)";
// Characters 501 (steps 0-4, three cards each), 502 (steps 5-9, one card) and 503 (steps 10-14,
// two cards).
constexpr const char* kCharacters = R"(<C>
<Character Ch_ID="501" Ch_Number="501" Ch_Value="1" Ch_Element="1" Ch_Position="1"/>
<Character Ch_ID="502" Ch_Number="502" Ch_Value="1" Ch_Element="1" Ch_Position="1"/>
<Character Ch_ID="503" Ch_Number="503" Ch_Value="1" Ch_Element="1" Ch_Position="1"/>
</C>)";

// Builds the step table as XML, one row per starting state from 0 to 14, so that the step count
// and the character blocks stay in one formula.
std::string Steps()
{
    std::string rows = "<J>";
    for (int key = 0; key < 15; ++key)
    {
        // Integer division puts five steps in a row on one character. Key 7 gives 501 + 1 = 502
        // with one card and result 8; key 10 gives 503 with two cards.
        const int character = 501 + key / 5;
        const int number = character == 501 ? 3 : character == 502 ? 1 : 2;
        rows += "<Justenc Je_state_start=\"" + std::to_string(key) + "\" Je_element_id=\"" + std::to_string(character) +
                "\" Je_material_number=\"" + std::to_string(number) + "\" Je_state_result=\"" +
                std::to_string(key + 1) + "\"/>";
    }
    return rows + "</J>";
}

// Fills the tables, opens the management screen and keeps a pointer to its enchant popup. The
// tests then drive that popup through its click handlers and run the tweens by hand.
class StoneDefinite : public stonetest::StoneScreenWorld
{
protected:
    void SetUp() override
    {
        // Has to run first, since the lines below reach the popup through the screen it sets up.
        // Clearing the record afterwards drops anything sent during the set-up.
        SetUpStoneScreen(Record);
        Sent().clear();
        // The player state is shared by the whole process. It is reset here and again in TearDown
        // so that cards and team formations from one test do not count as material in another.
        game::PlayerState::ResetForTests();
        game::TableHolders::SetItems(game::KeyRows<game::Item>(game::ReadXmlRows(game::Item::kRowClass, kItems)));
        game::TableHolders::SetEnchants(
            game::KeyRows<game::Enchant>(game::ReadXmlRows(game::Enchant::kRowClass, kEnchants)));
        game::TableHolders::SetCharacters(
            game::KeyRows<game::Character>(game::ReadXmlRows(game::Character::kRowClass, kCharacters)));
        game::TableHolders::SetJustencs(
            game::KeyRows<game::Justenc>(game::ReadXmlRows(game::Justenc::kRowClass, Steps().c_str())));
        // Only the level text gets a row. Other labels then show their bare text ID, which is why
        // the tests can compare a button label with "ui_item_justenc".
        game::TableHolders::SetTexts(game::KeyRows<game::Text>(game::ReadXmlRows(
            game::Text::kRowClass,
            "<T><Text Text_ID=\"ui_item_justenc_level\" Text_Content=\"Lv {0}\" Text_Content_en=\"Lv {0}\"/></T>")));
        game::VornStoneInventory::get_Instance()->set_IsInit(true);
        auto* tab = screen->m_EnchantTab->get_gameObject()->GetComponent<game::VSEnchantTab>();
        popup = tab->m_VSEnchantPopupUI.Get();
        screen->Open(false, nullptr, std::nullopt, false, false);
        Settle();
    }
    void TearDown() override
    {
        game::PlayerState::ResetForTests();
        StoneScreenWorld::TearDown();
    }
    // Puts a new stone in the inventory and opens the enchant popup for it, with no card and no
    // slot, then lets the slide finish. The handle is 40 plus the level, so levels 1, 14 and 15 in
    // one test give the distinct handles 41, 54 and 55.
    VornStone* Open(int32_t level)
    {
        VornStone* stone = VornStone::New(40 + level, 910, level, false);
        game::VornStoneInventory::get_Instance()->AddVornStone(stone);
        popup->Open(stone, nullptr, true, nullptr, std::nullopt, true, nullptr, nullptr, nullptr);
        Settle();
        return stone;
    }
    // Gives the player one card. The character number is what matches it to a step's
    // Je_element_id; the handle is what later appears in the request.
    InvenCard* Hold(int64_t handle, int32_t character)
    {
        InvenCard* card = InvenCard::New(handle, character, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
        game::PlayerState::Instance().inventory.AddCard(card);
        return card;
    }
    // Advances the tweens by 40 x 0.05 = 2.0 by default, enough for a slide to end. Checks on a
    // finished opening or closing need this call first.
    void Settle(int frames = 40)
    {
        for (int i = 0; i < frames; ++i)
            TweenFrame(0.05);
    }
    game::DefiniteEnchantItem* Row(VSEnchantPopupUI::RowList* rows, int i)
    {
        return game::As<game::DefiniteEnchantItem>(rows->get_Item(i).Get());
    }
    // The shown current rows' level texts.
    std::vector<std::string> CurrentLevels()
    {
        std::vector<std::string> levels;
        // Hidden rows are skipped because the list's count alone does not tell how many steps are
        // on display: level 15 shows one row where level 1 shows three.
        for (int i = 0; i < popup->m_DefPopupCurs->get_Count(); ++i)
            if (Shown(Row(popup->m_DefPopupCurs.Get(), i)->get_gameObject()))
                levels.push_back(Text(Row(popup->m_DefPopupCurs.Get(), i)->m_EvolveCnt.Get()));
        return levels;
    }
    // The rows' parent is shifted left as more rows show, which keeps them centred: 0 for one row,
    // -75 for two, -130 for three.
    float CurrentX() { return popup->m_DefPopupCurParent->get_transform()->get_localPosition().x; }

    VSEnchantPopupUI* popup = nullptr;
};

// A stone of level n starts at step n - 1 and shows up to three steps, cut off at step 14. Level
// 14 starts at step 13, and as there is no step 15 only two rows remain. A step with key k reads
// "Lv k+1".
TEST_F(StoneDefinite, TheCurrentStepsFollowTheStonesLevel)
{
    struct Case
    {
        const char* name;
        int level;
        std::vector<std::string> levels;
        float x;
    };
    const Case cases[] = {
        {"level 1: steps 0 to 2", 1, {"Lv 1", "Lv 2", "Lv 3"}, -130.0f},
        {"level 14: steps 13 and 14", 14, {"Lv 14", "Lv 15"}, -75.0f},
        {"level 15: step 14 alone", 15, {"Lv 15"}, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Open(c.level);
        popup->OnClickDefEnchantPopupBtn();
        Settle();
        ASSERT_TRUE(popup->IsDefPopupShown());
        EXPECT_EQ(CurrentLevels(), c.levels);
        EXPECT_FLOAT_EQ(CurrentX(), c.x);
        // The same popup serves the next case, so it must be fully out before that case opens it
        // for another stone. The shown flag and the background are checked only after the slide
        // has run.
        popup->CloseDefPopup();
        Settle();
        EXPECT_FALSE(popup->IsDefPopupShown());
        EXPECT_FALSE(Shown(popup->m_DefPopupBg.Get()));
    }
    // All fifteen steps show; the first material character keeps the laid-out colour, the others
    // take their accent.
    ASSERT_EQ(popup->m_DefPopupFull->get_Count(), 15);
    // Copied into a std::vector so the whole list compares at once. Each character appears once,
    // in step order, although it serves five steps.
    std::vector<int32_t> ids;
    for (int i = 0; i < popup->m_DefMatIds->get_Count(); ++i)
        ids.push_back(popup->m_DefMatIds->get_Item(i));
    EXPECT_EQ(ids, (std::vector<int32_t>{501, 502, 503}));
    // Reads red, green and blue of a row's level label, leaving alpha out. Rows 0 and 4 belong to
    // character 501, row 7 to 502 and row 12 to 503, so the checks below compare within a block
    // and across blocks.
    auto colourOf = [&](int i) {
        const KestoEngine::Color c = Row(popup->m_DefPopupFull.Get(), i)->m_EvolveCnt->get_color();
        return std::vector<float>{c.r, c.g, c.b};
    };
    EXPECT_EQ(Text(Row(popup->m_DefPopupFull.Get(), 0)->m_CntLabel.Get()), "*3");
    EXPECT_EQ(Text(Row(popup->m_DefPopupFull.Get(), 5)->m_CntLabel.Get()), "*1");
    EXPECT_EQ(Text(Row(popup->m_DefPopupFull.Get(), 14)->m_EvolveCnt.Get()), "Lv 15");
    EXPECT_EQ(colourOf(4), colourOf(0));
    EXPECT_NE(colourOf(7), colourOf(0));
    EXPECT_NE(colourOf(12), colourOf(7));
}

// Four cards of 501 are held but one stands in a team, which leaves exactly the three that a step
// of this character needs. There is no card of 502 and one of 503.
TEST_F(StoneDefinite, OnlyUsableCardsCountAndTheRequestTakesTheFirstOfThem)
{
    Hold(101, 501);
    InvenCard* inTeam = Hold(102, 501);
    Hold(103, 501);
    Hold(104, 501);
    Hold(105, 503);
    game::PlayerState::Instance().teams.GetFormation(1)->SetCard(inTeam, game::eChPosition::FW, 0);
    // Level 2 puts the stone at step 1, whose material is three cards of character 501. Its handle
    // is 42.
    VornStone* stone = Open(2);
    popup->OnClickDefEnchantPopupBtn();
    Settle();
    // Reads the labels anew on each call, so the same lambda serves before and after the result.
    // The order is that of the material characters: 501, 502, 503.
    auto counts = [&] {
        std::vector<std::string> seen;
        for (int i = 0; i < popup->m_OwnDefMatCnts->get_Count(); ++i)
            seen.push_back(Text(popup->m_OwnDefMatCnts->get_Item(i).Get()));
        return seen;
    };
    EXPECT_EQ(counts(), (std::vector<std::string>{"3", "0", "1"})) << "the card in the team is no material";
    // Three usable cards against three needed is the lowest count that still enables the button.
    EXPECT_TRUE(popup->m_DefEnchantBtn->get_isEnabled());
    EXPECT_EQ(Text(popup->m_DefEnchantBtnLabel.Get()), "ui_item_justenc");
    popup->OnClickDefEnchantBtn();
    ASSERT_EQ(Sent().size(), 1u);
    // Card 102 is left out although it was added second; the remaining handles keep their order
    // and move up without a gap.
    EXPECT_EQ(Sent()[0], "just " + std::to_string(stone->get_Handle()) + " 101 103 104 0 0 0 0 0 0 0");
    EXPECT_TRUE(back->get_Waiting()) << "the back key waits for the result";
    back->set_Waiting(false);

    // The server took two cards; the result's end counts again.
    game::PlayerState::Instance().inventory.RemoveCard(101);
    game::PlayerState::Instance().inventory.RemoveCard(103);
    // The cards have to be gone before this call, since it is what makes the popup count again. Of
    // 101, 103 and 104 only the last is left, one card against three needed.
    popup->OnRecvEnchant(0, 0, 0);
    Settle();
    EXPECT_EQ(counts(), (std::vector<std::string>{"1", "0", "1"}));
    EXPECT_FALSE(popup->m_DefEnchantBtn->get_isEnabled());
    EXPECT_EQ(Text(popup->m_DefEnchantBtnLabel.Get()), "ui_item_justenc_notenough");
    Sent().clear();
    // Calling the handler directly goes past the disabled button, so this shows that the handler
    // checks the card count itself. The record is cleared first because it still holds the earlier
    // request.
    popup->OnClickDefEnchantBtn();
    EXPECT_TRUE(Sent().empty()) << "too few cards: nothing goes out";
}

// Each case opens the step popup from the start and closes it another way; all four must end in
// the same state, with the popup out and its background hidden.
TEST_F(StoneDefinite, ThePopupSlidesOutByItsButtonItsBackKeyTheTopLevelAndTheClose)
{
    VornStone* stone = Open(3);
    struct Case
    {
        const char* name;
        std::function<void()> close;
    };
    // The lambdas capture by reference and run inside the loop below, while the stone is still in
    // scope. Level 16 lies past the last of the fifteen steps, and ActiveEnchantBtn is the call
    // that reacts to it.
    const Case cases[] = {
        {"its button again", [&] { popup->OnClickDefEnchantPopupBtn(); }},
        {"its back key", [&] { popup->m_DefPopupObj->GetComponent<game::DefinitePopup>()->AppBackButtonClick(); }},
        {"the stone reaching the top level",
         [&] {
             stone->set_Lv(16);
             popup->ActiveEnchantBtn();
         }},
        {"the enchant popup's close", [&] { popup->Close(false, false); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Undoes what the previous case left behind: one raises the level to 16, another closes
        // the whole enchant popup.
        stone->set_Lv(3);
        popup->Open(stone, nullptr, true, nullptr, std::nullopt, true, nullptr, nullptr, nullptr);
        Settle();
        popup->OnClickDefEnchantPopupBtn();
        // The background is up as soon as the button is clicked, before a single frame of the
        // slide has run.
        EXPECT_TRUE(Shown(popup->m_DefPopupBg.Get()));
        Settle();
        ASSERT_TRUE(popup->IsDefPopupShown());
        // The step popup is registered with the back-key manager under its own component, so the
        // back key can close it without closing the enchant popup.
        EXPECT_TRUE(back->IsHaveObject(popup->m_DefPopupObj->GetComponent<game::DefinitePopup>()));
        c.close();
        Settle();
        EXPECT_FALSE(popup->IsDefPopupShown());
        EXPECT_FALSE(Shown(popup->m_DefPopupBg.Get()));
    }
    // The info sub-popup opens and closes on its own.
    stone->set_Lv(3);
    // The last case closed the enchant popup, so it is opened again before the step popup can
    // slide in.
    popup->Open(stone, nullptr, true, nullptr, std::nullopt, true, nullptr, nullptr, nullptr);
    Settle();
    popup->OnClickDefEnchantPopupBtn();
    Settle();
    // No Settle is needed around the info sub-popup: it shows and hides at once. Its back key
    // takes away that layer alone and leaves the step popup standing.
    popup->OnClickDefInfoBtn();
    EXPECT_TRUE(Shown(popup->m_DefPopupInfoPopupObj.Get()));
    popup->m_DefPopupInfoPopupObj->GetComponent<game::DefiniteInfoPopup>()->AppBackButtonClick();
    EXPECT_FALSE(Shown(popup->m_DefPopupInfoPopupObj.Get()));
    EXPECT_TRUE(popup->IsDefPopupShown());
}
} // namespace stonedefinite_tests
