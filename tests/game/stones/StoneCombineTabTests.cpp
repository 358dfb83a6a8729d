// The stone combine tab on the stone management screen of the message-box manager's tree: the main
// stone and the four materials fill their places in order, a removal closes up (or empties all for
// the main stone), which stones the list lets the player choose, the enchant sum and the notice
// line it picks by rank, the combine button at five, the request in place order and the reply's
// performance (evolution, reveal, info popup, back key held meanwhile), the guide rows, the stone
// waiting for its option choice, and the favourite refresh waiting for the list.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "game/cards/ShowEffect.h"
#include "game/core/AppBackButtonManager.h"
#include "game/data/RowLoader.h"
#include "game/messages/Messages.gen.h"
#include "game/player/VornStone.h"
#include "game/stones/VSCombineTab.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/stones/VornStoneListUI.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/tables/TextTables.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"
#include "game/ui-widgets/card-views/EvolutionEffect.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/stones/StoneScreenWorld.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UILabel.h"

namespace stonecombine_tests
{
using cardlisttest::Shown;
using cardlisttest::Text;
using game::VornStone;
using game::VSCombineTab;

struct Combine
{
    int64_t main;
    std::vector<int64_t> materials;
};

std::vector<Combine>& Combines()
{
    static std::vector<Combine> sent;
    return sent;
}

bool Record(game::NetMessage* m, bool)
{
    if (m->msgBase.msg == game::MSG_COMMAND::CS_ITEM_COMBINE)
    {
        auto* c = static_cast<game::CS_Item_Combine*>(m);
        Combine out{c->main_item_sid, {}};
        for (int64_t h : c->resource_item_sid)
            out.materials.push_back(h);
        Combines().push_back(out);
    }
    return true;
}

// Items: 900 value 2, 901 value 2, 902 value 3, 903 value 6 unique; ranks 2 and 6 of the enchant
// table (rank 6 words its notices for a unique result).
constexpr const char* kItems = R"(<I>
<Item It_ID="900" It_na_id="st_a" It_Value="2" It_rare="1" It_Element="fire" It_Icon_word="1"/>
<Item It_ID="901" It_na_id="st_b" It_Value="2" It_rare="2" It_Element="wind" It_Icon_word="2"/>
<Item It_ID="902" It_na_id="st_c" It_Value="3" It_rare="1" It_Element="fire" It_Icon_word="3"/>
<Item It_ID="903" It_na_id="st_u" It_Value="6" It_rare="3" It_Element="fire" It_Icon_word="4"/>
</I>)";
constexpr const char* kEnchants = R"(<E>
<Enchant Sp_Rank="1" Sp_enc_sum="2" Sp_combine_cost="500"/>
<Enchant Sp_Rank="2" Sp_enc_sum="4" Sp_combine_cost="12000"/>
<Enchant Sp_Rank="6" Sp_enc_sum="3" Sp_combine_cost="90000"/>
</E>)";
constexpr const char* kTexts = R"(<Texts>
<Text Text_ID="ui_item_combine_number" Text_Content="n{0}" Text_Content_en="n{0}"/>
<Text Text_ID="ui_item_combine_number_ready" Text_Content="ready{0}" Text_Content_en="ready{0}"/>
<Text Text_ID="ui_item_combine_notice_encsum" Text_Content="encsum|{1}|{2}" Text_Content_en="encsum|{1}|{2}"/>
<Text Text_ID="ui_item_combine_notice_encsum6" Text_Content="encsum6|{1}|{2}" Text_Content_en="encsum6|{1}|{2}"/>
<Text Text_ID="ui_item_combine_notice_rare" Text_Content="rare|{1}|{2}" Text_Content_en="rare|{1}|{2}"/>
<Text Text_ID="ui_item_combine_notice_unique" Text_Content="unique|{1}|{2}" Text_Content_en="unique|{1}|{2}"/>
<Text Text_ID="ui_item_combine_guide_info_enc1" Text_Content="enc1 {0} {1}" Text_Content_en="enc1 {0} {1}"/>
<Text Text_ID="ui_item_combine_guide_info_enc2" Text_Content="enc2 {0} {1}" Text_Content_en="enc2 {0} {1}"/>
<Text Text_ID="ui_item_combine_guide_info_rst1" Text_Content="rst1 {0}" Text_Content_en="rst1 {0}"/>
<Text Text_ID="ui_item_combine_info" Text_Content="pay {0}" Text_Content_en="pay {0}"/>
</Texts>)";

class StoneCombineTab : public stonetest::StoneScreenWorld
{
protected:
    void SetUp() override
    {
        SetUpStoneScreen(Record);
        Combines().clear();
        game::TableHolders::SetItems(game::KeyRows<game::Item>(game::ReadXmlRows(game::Item::kRowClass, kItems)));
        game::TableHolders::SetEnchants(
            game::KeyRows<game::Enchant>(game::ReadXmlRows(game::Enchant::kRowClass, kEnchants)));
        game::TableHolders::SetTexts(game::KeyRows<game::Text>(game::ReadXmlRows(game::Text::kRowClass, kTexts)));
        // Stones 1-5 of item 900 at levels 1-5; 6 of item 901 (value 2); 7 of item 902 (value 3);
        // 8 unique; 9 a favourite of item 900; 10 worn by a card.
        for (int level = 1; level <= 5; ++level)
            Own(level, 900, level);
        Own(6, 901, 1);
        Own(7, 902, 1);
        Own(8, 903, 1);
        Own(9, 900, 1)->set_Favorite(true);
        Own(10, 900, 1)
            ->set_CardInfo(game::InvenCard::New(77, 11, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false));
        game::VornStoneInventory::get_Instance()->set_IsInit(true);
        game::VornStoneScreen::get_Instance()->Open(false, nullptr, std::nullopt, true, false);
        for (int i = 0; i < 60; ++i)
            TweenFrame(0.05);
        tab = screen->m_CombineTab->get_gameObject()->GetComponent<VSCombineTab>();
        list = screen->m_VornStoneListUI.Get();
        list->Start();
        list->Update();
        tab->OnRefreshFavorite();
    }
    VornStone* Own(int64_t handle, int32_t item, int32_t level)
    {
        VornStone* stone = VornStone::New(handle, item, level, false);
        game::VornStoneInventory::get_Instance()->AddVornStone(stone);
        return stone;
    }
    VornStone* Stone(int64_t handle) { return game::VornStoneInventory::get_Instance()->GetVornStone(handle); }
    bool Choosable(int64_t handle)
    {
        game::VornStoneListUIContentData* marks = Stone(handle)->get_VSListRenderData();
        return !marks->get_IsUsed() && marks->get_SelectNum() == 0;
    }
    // Clicks the list entry that shows the stone.
    void Click(int64_t handle)
    {
        list->OnActivateAllFilterBtn(true);
        tab->OnRefreshFavorite();
        for (int page = 1; page <= 3; ++page)
        {
            list->set_CurPage(page);
            for (int i = 0; i < list->get_CntPerPage(); ++i)
                if (VornStone* s = list->m_StoneContentList->get_Item(i)->get_StoneInfo();
                    s != nullptr && s->get_Handle() == handle)
                    return list->OnClickContent(list->m_StoneContentList->get_Item(i)->get_gameObject());
        }
        FAIL() << "no entry shows " << handle;
    }
    // "main | materials" with each stone's place number, "-" for an empty place.
    std::string Places()
    {
        auto one = [](VornStone* s) {
            return s != nullptr ? std::to_string(s->get_Handle()) + "#" +
                                      std::to_string(s->get_VSListRenderData()->get_SelectNum())
                                : std::string("-");
        };
        std::string out = one(tab->m_FirstSelected->get_StoneInfo()) + " |";
        for (int i = 0; i < 4; ++i)
            out += " " + one(tab->MaterialStone(i));
        return out;
    }

    VSCombineTab* tab = nullptr;
    game::VornStoneListUI* list = nullptr;
};

TEST_F(StoneCombineTab, PlacesFillInOrderAndARemovalClosesUp)
{
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(VSCombineTab::get_Instance(), tab);
    EXPECT_EQ(Places(), "- | - - - -");
    EXPECT_FALSE(Shown(tab->m_FirstSelected->get_gameObject())) << "an empty place hides";
    for (int64_t h : {1, 2, 3, 4})
        Click(h);
    EXPECT_EQ(Places(), "1#1 | 2#2 3#3 4#4 -");
    EXPECT_EQ(Text(tab->m_NoticeLabel.Get()), "n4");
    EXPECT_FALSE(tab->m_CombineBtn->get_isEnabled()) << "four stones are not a combine";
    Click(5);
    EXPECT_EQ(Places(), "1#1 | 2#2 3#3 4#4 5#5");
    EXPECT_EQ(Text(tab->m_NoticeLabel.Get()), "ready5");
    EXPECT_TRUE(tab->m_CombineBtn->get_isEnabled());
    EXPECT_EQ(tab->m_CurEncSum, 0 + 1 + 2 + 3 + 4);
    Click(6);
    EXPECT_EQ(Places(), "1#1 | 2#2 3#3 4#4 5#5") << "a sixth stone is refused";

    // Material place 1 (stone 3) out: places 2 and 3 move up, renumbered 3 and 4.
    tab->OnClickMatVS(tab->m_ContentList->get_Item(1)->get_gameObject());
    EXPECT_EQ(Places(), "1#1 | 2#2 4#3 5#4 -");
    EXPECT_EQ(tab->m_CurIdx, 4);
    EXPECT_EQ(tab->m_CurEncSum, 8);
    EXPECT_TRUE(Choosable(3));
    // A touch on a chosen stone in the list takes it out as well.
    Click(2);
    EXPECT_EQ(Places(), "1#1 | 4#2 5#3 - -");
    EXPECT_EQ(tab->m_CurIdx, 3);

    // The main stone out empties the whole combine; every stone becomes choosable again.
    tab->OnClickMainVS(tab->m_FirstSelected->get_gameObject());
    EXPECT_EQ(Places(), "- | - - - -");
    EXPECT_EQ(tab->m_CurIdx, 0);
    EXPECT_EQ(tab->m_CurEncSum, 0);
    for (int64_t h : {1, 4, 5})
        EXPECT_TRUE(Choosable(h)) << h;
    EXPECT_EQ(Text(tab->m_NoticeLabel.Get()), "n0");
}

TEST_F(StoneCombineTab, TheListDimsWhatMayNotBeChosen)
{
    EXPECT_FALSE(Choosable(8)) << "a unique stone cannot be the main stone";
    EXPECT_TRUE(Choosable(7));
    EXPECT_FALSE(Choosable(9)) << "a favourite";
    EXPECT_FALSE(Choosable(10)) << "a worn stone";
    Click(8);
    EXPECT_EQ(Places(), "- | - - - -");

    // A main stone of value 2: only stones of value 2 stay choosable, the unique one too is out.
    Click(1);
    for (const auto& [handle, choosable] :
         std::vector<std::pair<int64_t, bool>>{{2, true}, {6, true}, {7, false}, {8, false}, {9, false}, {10, false}})
        EXPECT_EQ(Choosable(handle), choosable) << handle;
    Click(7);
    EXPECT_EQ(Places(), "1#1 | - - - -");

    // A stone that becomes a favourite while chosen stays in.
    Click(2);
    Stone(2)->set_Favorite(true);
    tab->OnRefreshFavorite();
    EXPECT_EQ(Places(), "1#1 | 2#2 - - -");

    // The stone whose option choice waits is refused with its notice.
    game::VornStoneInventory::get_Instance()->set_OptRefershVornStone(VornStone::New(Stone(3)));
    Click(3);
    EXPECT_EQ(Places(), "1#1 | 2#2 - - -");
    EXPECT_TRUE(Shown(boxes->MsgBoxNotice->get_gameObject()));
    EXPECT_NE(testsupport::DescText(boxes->MsgBoxNotice.Get()).find("ui_item_enchant_option_refresh_exception2"),
              std::string::npos);
}

TEST_F(StoneCombineTab, TheNoticeLinesFollowTheRankAndTheEnchantSum)
{
    // Nothing chosen: the basic line, gold 0, sum 0 of 0.
    EXPECT_TRUE(Shown(tab->m_NoneLabel->get_gameObject()));
    EXPECT_EQ(Text(tab->m_NoneLabel.Get()), "ui_item_combine_notice_basic");
    EXPECT_FALSE(Shown(tab->m_MiddleLabel->get_gameObject()));
    EXPECT_FALSE(Shown(tab->m_LastLabel->get_gameObject()));
    EXPECT_EQ(Text(tab->m_CombineGoldLabel.Get()), "0");
    EXPECT_EQ(Text(tab->m_EncSumMaxLabel.Get()), "/0");

    struct Case
    {
        const char* name;
        std::vector<int64_t> picks;
        const char* gold;
        const char* sum;
        const char* sumMax;
        bool middle;
        const char* line; // the shown line's text up to its colour
    };
    const Case cases[] = {
        // Value 2 is rank 2: sum 4 needed, 12,000 gold, result grade 3.
        {"rank 2 below its sum", {1, 2}, "12,000", "1", "/4", true, "encsum|3|"},
        {"rank 2 at its sum", {1, 3, 4}, "12,000", "5", "/4", false, "rare|3|"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        tab->Remove(0);
        for (int64_t h : c.picks)
            Click(h);
        EXPECT_FALSE(Shown(tab->m_NoneLabel->get_gameObject()));
        EXPECT_EQ(Text(tab->m_CombineGoldLabel.Get()), c.gold);
        EXPECT_EQ(Text(tab->m_EncSumLabel.Get()), c.sum);
        EXPECT_EQ(Text(tab->m_EncSumMaxLabel.Get()), c.sumMax);
        EXPECT_EQ(Shown(tab->m_MiddleLabel->get_gameObject()), c.middle);
        EXPECT_EQ(Shown(tab->m_LastLabel->get_gameObject()), !c.middle);
        const std::string line = Text(c.middle ? tab->m_MiddleLabel.Get() : tab->m_LastLabel.Get());
        EXPECT_EQ(line.rfind(c.line, 0), 0u) << line;
        // The rune colour of the main stone's element as six hex digits, without brackets.
        EXPECT_TRUE(std::regex_match(line.substr(std::string(c.line).size()), std::regex("[0-9A-F]{6}"))) << line;
    }

    // A rank above 5 (a main stone of value 6 that is not unique): the unique wording.
    game::TableHolders::GetItem(902)->set_It_Value(6);
    tab->Remove(0);
    Click(7);
    EXPECT_EQ(Text(tab->m_EncSumMaxLabel.Get()), "/3");
    EXPECT_EQ(Text(tab->m_MiddleLabel.Get()).rfind("encsum6|7|", 0), 0u) << Text(tab->m_MiddleLabel.Get());
}

TEST_F(StoneCombineTab, TheCombineSendsThePlacesAndTheReplyPlaysToTheInfoPopup)
{
    // The list's info popup is the box manager's, as the player's start-up loads it.
    list->m_StoneInfoPopup = boxes->StoneInfoPopup.Get();
    for (int64_t h : {5, 1, 3, 2, 4})
        Click(h);
    tab->OnClickCombineBtn();
    ASSERT_TRUE(Shown(boxes->MsgBoxYN->get_gameObject()));
    EXPECT_EQ(testsupport::DescText(boxes->MsgBoxYN.Get()), "pay 12,000");
    tab->ConfirmCombine();
    ASSERT_EQ(Combines().size(), 1u);
    EXPECT_EQ(Combines()[0].main, 5);
    EXPECT_EQ(Combines()[0].materials, (std::vector<int64_t>{1, 3, 2, 4}));
    EXPECT_EQ(Places(), "5#1 | 1#2 3#3 2#4 4#5") << "nothing changes before the reply";

    // The server takes the five stones and adds the new one, then the reply reaches the tab.
    game::VornStoneInventory* stones = game::VornStoneInventory::get_Instance();
    for (int64_t h : {1, 2, 3, 4, 5})
        stones->RemoveVornStone(h);
    stones->AddVornStone(VornStone::New(50, 902, 1, false));
    game::VornStoneScreen::get_Instance()->OnRecvCombine(50);
    EXPECT_TRUE(back->get_Waiting()) << "the back key waits for the performance";
    brask::Ref<KestoEngine::Transform> evolution = tab->get_transform()->Find(brask::String::New("Evolution"));
    ASSERT_NE(evolution, nullptr) << "the performance stands under the tab";
    EXPECT_TRUE(Shown(evolution->get_gameObject()));
    EXPECT_FLOAT_EQ(evolution->get_localPosition().z, -10.0f);

    for (int i = 0; i < 400 && Shown(evolution->get_gameObject()); ++i)
        TweenFrame(0.05);
    ASSERT_FALSE(Shown(evolution->get_gameObject())) << "the evolution performance never ended";
    EXPECT_EQ(Places(), "- | - - - -");
    EXPECT_EQ(list->get_FilterdStoneList()->get_Count(), 5) << "the list reloaded: 6 to 9 and the new stone";
    EXPECT_TRUE(back->get_Waiting()) << "the reveal runs";
    for (int i = 0; i < 100; ++i)
        TweenFrame(0.05);
    tab->m_ShowEffect->OnClickEnd();
    for (int i = 0; i < 40; ++i)
        TweenFrame(0.05);
    EXPECT_FALSE(back->get_Waiting());
    game::StoneCollectionPopupBehaviour* info = list->get_StoneInfoPopup();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(list->IsStoneInfoPopupOpen()) << "the new stone's info popup";
    EXPECT_EQ(tab->m_AfterStone, nullptr);
}

TEST_F(StoneCombineTab, TheGuideShowsOneRowPerRankAndTheBackKeyClosesIt)
{
    // Ranks 1 and 2 of the table; rank 3 is missing and its row stays empty.
    EXPECT_EQ(Text(tab->m_InfoBefLabels->get_Item(0).Get()), "enc1 1 2");
    EXPECT_EQ(Text(tab->m_InfoAftLabels->get_Item(0).Get()), "rst1 2");
    EXPECT_EQ(Text(tab->m_InfoBefLabels->get_Item(1).Get()), "enc1 2 4");
    EXPECT_EQ(Text(tab->m_InfoAftLabels->get_Item(1).Get()), "rst1 3");
    EXPECT_EQ(Text(tab->m_InfoBefLabels->get_Item(5).Get()), "enc2 6 3");
    EXPECT_EQ(Text(tab->m_InfoAftLabels->get_Item(5).Get()), "ui_item_combine_guide_info_rst2");
    tab->OnClickCombineInfoBtn();
    ASSERT_TRUE(Shown(tab->m_CombineInfoPopup.Get()));
    back->ExecuteBack();
    EXPECT_FALSE(Shown(tab->m_CombineInfoPopup.Get()));
    EXPECT_TRUE(Shown(tab->get_gameObject())) << "only the guide closed";
}

TEST_F(StoneCombineTab, AFavouriteRefreshWaitsForTheListToLoad)
{
    list->Clear();
    ASSERT_FALSE(list->get_IsLoaded());
    tab->m_PerformStone = Stone(7);
    Stone(1)->get_VSListRenderData()->set_IsUsed(false);
    tab->OnRefreshFavorite();
    list->LoadFromInven(false);
    EXPECT_TRUE(Choosable(1)) << "not marked while the list was not loaded";
    for (int i = 0; i < 40; ++i)
        TweenFrame(0.05);
    EXPECT_FALSE(Choosable(1)) << "marked again half a second later: value 2 is not the main stone's 3";
}
} // namespace stonecombine_tests
