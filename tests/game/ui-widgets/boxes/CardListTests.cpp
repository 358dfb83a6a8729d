// The drop list as the builder makes it: one coloured line per card with a blank line between
// grades, the legend colour and one marker at the end of each legend card's line (the markers of
// an earlier filling removed), the chance in the block title, a title without a colour code, and
// the three blocks of a gacha event placed one under another.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/GameCode/CloneObjectBindings.h"
#include "game/core/NeighbourServices.h"
#include "game/data/RowLoader.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/MsgBoxCardList.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/ui-widgets/boxes/BoxWorld.h"
#include "tests/zunda/TestFonts.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace
{
using game::Character;
using game::MsgBoxCardList;
using KestoEngine::GameObject;
using testsupport::LabelText;

// Looks a key up in a fixed table and hands the key itself back when it has no entry, so a text
// that is not listed shows up in a label as its own key. The key is read at once, so it must not
// be null.
brask::String* Texts(brask::String* key)
{
    // The {0} in an entry is where the box puts a number: the chance in the titles, the grade in
    // "Gacha_info_grade". Grade 5 thus prints as "5*".
    static const std::map<std::string, std::string> kTexts = {
        {"title5", "[FFD700]Five stars {0}%"},
        {"title4", "[B0C4DE]Four stars {0}%"},
        {"title3", "[CD7F32]Three stars {0}%"},
        {"plain", "No colour"},
        {"Gacha_info_grade", "{0}*"},
        {"Gacha_info_Evol", " (7*)"},
        {"GachaEventSummary", "What you may draw"},
    };
    auto found = kTexts.find(key->ToUTF8());
    return found != kTexts.end() ? brask::String::New(found->second.c_str()) : key;
}

// Builds the real box tree over a small set of cards for each test. The fixture shares its name
// with MsgBoxCardList::CardList, the list type that Print takes, so that type has to be written
// with its class in front.
class CardList : public boxtest::BoxWorld
{
protected:
    // The drag area's collider is refreshed through the physics calls.
    static void SetUpTestSuite()
    {
        // This static function hides the base one of the same name, so the base setup runs only
        // because it is called here.
        BoxWorld::SetUpTestSuite();
        UsePhysicsCalls();
    }
    void SetUp() override
    {
        BoxWorld::SetUp();
        InstallCloningIntoBindings();
        game::services::SetTextLookup(&Texts);
        // Cards 1 and 2 share grade 5, and card 3 is grade 6 with the flag that adds " (7*)" to
        // its line. Cards 5 and 7 are the legends, one in grade 4 and one in grade 5. The expected
        // strings below are built from these rows.
        game::TableHolders::SetCharacters(game::KeyRows<Character>(game::ReadXmlRows(Character::kRowClass, R"(<C>
            <Character Ch_ID="1" Ch_Name_ID="Alpha" Ch_Value="5"/>
            <Character Ch_ID="2" Ch_Name_ID="Beta" Ch_Value="5"/>
            <Character Ch_ID="3" Ch_Name_ID="Gamma" Ch_Value="6" Ch_7="1"/>
            <Character Ch_ID="4" Ch_Name_ID="Delta" Ch_Value="4"/>
            <Character Ch_ID="5" Ch_Name_ID="Epsilon" Ch_Value="4" Ch_Legend="1"/>
            <Character Ch_ID="6" Ch_Name_ID="Zeta" Ch_Value="3"/>
            <Character Ch_ID="7" Ch_Name_ID="Eta" Ch_Value="5" Ch_Legend="1"/>
        </C>)")));
        testsupport::RuntimeBoxMaker maker;
        box = content::boxtree::CardListBox(maker, static_cast<GameObject*>(nullptr));
        // The marker checks ask the label itself where a line ends, so the three list labels get a
        // font first. Its capitals are the initials of the seven cards.
        for (GameObject* block :
             {box->m_Content5StarObj.Get(), box->m_Content4StarObj.Get(), box->m_Content3StarObj.Get()})
            List(block)->set_font(zundatest::MakeBoxFont(u"abcdefghijklmnopqrstuvwxyzABDEGZ"));
    }
    void TearDown() override
    {
        // The gacha test writes static chances and the tests fill static tables. Both outlive the
        // fixture, so they are reset here before the next test starts.
        game::GachaScenePanel::ResetStateForTests();
        game::TableHolders::Reset();
        BoxWorld::TearDown();
    }
    // Keeps the order of the ids. Print writes its lines in that same order, as {1, 2, 3} giving
    // grades 5, 5, 6 shows; the sorting by grade is seen only when the box is opened through Open
    // or OpenBoxBySeason.
    static MsgBoxCardList::CardList* Cards(std::initializer_list<int32_t> ids)
    {
        auto* list = MsgBoxCardList::CardList::New();
        for (int32_t id : ids)
            list->Add(game::TableHolders::GetCharacter(id));
        return list;
    }
    template <class T = zunda::UILabel> static T* Part(GameObject* block, const char* name)
    {
        // Gives null both when the block has no child of that name and when the child has no
        // component T.
        brask::Ref<KestoEngine::Transform> child = block->get_transform()->Find(Str(name));
        return child != nullptr ? brask::Ref<GameObject>(child->get_gameObject())->GetComponent<T>() : nullptr;
    }
    static zunda::UILabel* List(GameObject* block) { return Part(block, "ListLabel"); }
    // Looks at the block's direct children only and returns their local positions, so a marker
    // must hang on the block itself, not on the list label, to be counted.
    static std::vector<KestoEngine::Vector3> Markers(GameObject* block)
    {
        std::vector<KestoEngine::Vector3> found;
        brask::Ref<KestoEngine::Transform> own = block->get_transform();
        for (int32_t i = 0; i < own->get_childCount(); ++i)
        {
            brask::Ref<KestoEngine::Transform> child = own->GetChild(i);
            if (brask::Ref<GameObject>(child->get_gameObject())->get_name()->ToUTF8() == "LegendMarker")
                found.push_back(child->get_localPosition());
        }
        return found;
    }
    static game::Symbol* Id(const char* key) { return game::Symbol::New(Str(key)); }
    MsgBoxCardList* box = nullptr;
};

TEST_F(CardList, ABlockHasOneColouredLinePerCardAndABlankLineBetweenGrades)
{
    struct Case
    {
        const char* name;
        const char* title;
        bool checkLegend;
        // With no chance given, the {0} stays in the title as it is.
        std::optional<float> percent;
        const char* titleShown;
        const char* list;
    };
    // The line tag is the colour code at the front of the title, "[FFD700]" here. The blank line
    // needs both the legend check and a change of grade: with grades 5, 5, 6 it falls between Beta
    // and Gamma, and not between Alpha and Beta.
    const Case cases[] = {
        {"with the legend check and a chance", "title5", true, 1.5f, "[FFD700]Five stars 1.5%",
         "[FFD700]5*[-] Alpha[CBFE00][-]\n[FFD700]5*[-] Beta[CBFE00][-]\n\n[FFD700]6*[-] Gamma[CBFE00] (7*)[-]"},
        {"without the check: no blank line", "title5", false, std::nullopt, "[FFD700]Five stars {0}%",
         "[FFD700]5*[-] Alpha[CBFE00][-]\n[FFD700]5*[-] Beta[CBFE00][-]\n[FFD700]6*[-] Gamma[CBFE00] (7*)[-]"},
        {"a title without a colour code gives no tag", "plain", true, std::nullopt, "No colour",
         "5*[-] Alpha[CBFE00][-]\n5*[-] Beta[CBFE00][-]\n\n6*[-] Gamma[CBFE00] (7*)[-]"},
    };
    // One block serves the three cases, so a filling must replace the text of the one before it.
    GameObject* block = box->m_Content5StarObj.Get();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        box->Print(block, Id(c.title), Cards({1, 2, 3}), c.percent, c.checkLegend);
        EXPECT_EQ(LabelText(Part(block, "TitleLabel")), c.titleShown);
        EXPECT_EQ(LabelText(List(block)), c.list);
        EXPECT_TRUE(Markers(block).empty());
    }
}

TEST_F(CardList, ALegendCardGetsTheLegendColourAndOneMarkerAtItsLineEndEvenWhenPrintedAgain)
{
    GameObject* block = box->m_Content4StarObj.Get();
    // The second pass fills a block that already holds a marker. The children are counted right
    // after Print, so the old marker must be gone at once; one that was merely due to be destroyed
    // later would make two.
    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE(opening);
        box->Print(block, Id("title4"), Cards({4, 5}), 20.0f, true);
        EXPECT_EQ(LabelText(List(block)), "[B0C4DE]4*[-] Delta[CBFE00][-]\n[FF834D]4*[-] Epsilon[CBFE00][-]");
        const std::vector<KestoEngine::Vector3> markers = Markers(block);
        ASSERT_EQ(markers.size(), 1u);
        // Lines are counted from 1, and Epsilon is on the second.
        const KestoEngine::Vector2 end = List(block)->CalculateLineEndPos(2, true);
        EXPECT_FLOAT_EQ(markers[0].x, end.x);
        EXPECT_FLOAT_EQ(markers[0].y, end.y);
        EXPECT_FLOAT_EQ(markers[0].z, -0.2f);
    }
    // A legend after a blank line: its marker is on its own line, the third.
    GameObject* five = box->m_Content5StarObj.Get();
    box->Print(five, Id("title5"), Cards({3, 7}), 1.5f, true);
    EXPECT_EQ(LabelText(List(five)), "[FFD700]6*[-] Gamma[CBFE00] (7*)[-]\n\n[FF834D]5*[-] Eta[CBFE00][-]");
    ASSERT_EQ(Markers(five).size(), 1u);
    EXPECT_FLOAT_EQ(Markers(five)[0].x, List(five)->CalculateLineEndPos(3, true).x);
    EXPECT_FLOAT_EQ(Markers(five)[0].y, List(five)->CalculateLineEndPos(3, true).y);
    EXPECT_NE(Markers(five)[0].y, List(five)->CalculateLineEndPos(2, true).y);
    // Without the check the legend keeps the title's colour, and still gets its marker.
    box->Print(block, Id("title4"), Cards({5}), std::nullopt, false);
    EXPECT_EQ(LabelText(List(block)), "[B0C4DE]4*[-] Epsilon[CBFE00][-]");
    EXPECT_EQ(Markers(block).size(), 1u);
}

TEST_F(CardList, AGachaEventFillsTheThreeGradesWithTheirChancesOneBlockUnderAnother)
{
    auto* tables = System::Collections::Generic::Dictionary<
        game::eGachaTable, brask::Ref<System::Collections::Generic::List<brask::Ref<game::GachaTable>>>>::New();
    auto* rows = System::Collections::Generic::List<brask::Ref<game::GachaTable>>::New();
    // The rows are out of grade order on purpose. Cards 1 and 3 go to the five star block, which
    // takes grade 6 as well, cards 4 and 5 to the four star block and card 6 to the three star
    // block.
    for (int32_t id : {6, 4, 1, 3, 5})
    {
        game::GachaTable* row = game::GachaTable::New();
        row->set_Gacha_ID(id);
        row->set_Gacha_CardID(id);
        rows->Add(row);
    }
    // The event below is given its three titles but no table number, and the rows are filed under
    // the value 0.
    tables->Add(static_cast<game::eGachaTable>(0), rows);
    game::TableHolders::SetGachaTables(tables);
    game::GachaScenePanel::Percent5Star = 1.5f;
    game::GachaScenePanel::Percent4Star = 20.0f;
    // The lowest chance is what the other two leave: 100 - 1.5 - 20 = 78.5.
    ASSERT_FLOAT_EQ(game::GachaScenePanel::get_Percent3Star(), 78.5f);
    game::GachaEvent* event = game::GachaEvent::New();
    event->set_Gacha_table_5_Symbol(Id("title5"));
    event->set_Gacha_table_4_Symbol(Id("title4"));
    event->set_Gacha_table_3_Symbol(Id("title3"));

    // A null event must leave the box closed.
    box->Open(nullptr);
    EXPECT_FALSE(box->get_gameObject()->get_activeSelf());
    box->Open(event);
    EXPECT_TRUE(box->get_gameObject()->get_activeSelf());
    EXPECT_EQ(LabelText(box->m_NoticeLabel.Get()), "What you may draw");
    GameObject* five = box->m_Content5StarObj.Get();
    GameObject* four = box->m_Content4StarObj.Get();
    GameObject* three = box->m_Content3StarObj.Get();
    EXPECT_EQ(LabelText(Part(five, "TitleLabel")), "[FFD700]Five stars 1.5%");
    // Highest grade first, one grade in table order.
    EXPECT_EQ(LabelText(List(five)), "[FFD700]6*[-] Gamma[CBFE00] (7*)[-]\n\n[FFD700]5*[-] Alpha[CBFE00][-]");
    EXPECT_EQ(LabelText(Part(four, "TitleLabel")), "[B0C4DE]Four stars 20%");
    EXPECT_EQ(LabelText(List(four)), "[B0C4DE]4*[-] Delta[CBFE00][-]\n[FF834D]4*[-] Epsilon[CBFE00][-]");
    EXPECT_EQ(LabelText(List(three)), "[CD7F32]3*[-] Zeta[CBFE00][-]");
    EXPECT_EQ(Markers(four).size(), 1u);
    const auto y = [](GameObject* o) { return o->get_transform()->get_localPosition().y; };
    // The background's vertical scale is its height in the block's units.
    const auto height = [&](GameObject* o) {
        return Part<zunda::UISprite>(o, "Bg")->get_transform()->get_localScale().y;
    };
    // Blocks run downwards, so each lower one has the smaller y. The height depends on how many
    // lines were printed, so a block can be placed only after the one above it is filled.
    EXPECT_FLOAT_EQ(y(four), y(five) - height(five) - MsgBoxCardList::GapContents);
    EXPECT_FLOAT_EQ(y(three), y(four) - height(four) - MsgBoxCardList::GapContents);
    box->OnClickCloseBtn();
    EXPECT_FALSE(box->get_gameObject()->get_activeSelf());
}
TEST_F(CardList, ASeasonBoxPutsItsSecondSeasonCardsOverItsFirstAndHidesTheThirdBlock)
{
    // Card 6 gets season 3, which belongs to neither block, so Zeta must appear in neither list
    // although the drop holds it.
    for (auto [id, season] : {std::pair{1, 2}, {3, 2}, {4, 1}, {5, 1}, {6, 3}})
        game::TableHolders::GetCharacter(id)->set_Ch_Appear(season);
    // Box 9 leads to drop 40, and the drop names the cards as 4, 1, 6, 5, 3. Gamma comes last
    // there but must be printed first in its list.
    game::TableHolders::SetDrops(game::KeyRows<game::Drop>(game::ReadXmlRows(
        game::Drop::kRowClass,
        R"(<D><Drop Drop_id="40" Drop_Card001="4" Drop_Card002="1" Drop_Card003="6" Drop_Card004="5" Drop_Card005="3"/></D>)")));
    game::TableHolders::SetBoxes(game::KeyRows<game::Box>(
        game::ReadXmlRows(game::Box::kRowClass, R"(<B><Box Box_id="9" Box_Drop1="40"/></B>)")));
    GameObject* five = box->m_Content5StarObj.Get();
    GameObject* four = box->m_Content4StarObj.Get();
    // The third block is switched on and the second background moved far away first, so the checks
    // below can pass only if the box itself hides the one and places the other.
    box->m_Content3StarObj->SetActive(true);
    Part<zunda::UISprite>(four, "Bg")->get_transform()->set_position(KestoEngine::Vector3(0, -900, 0));

    box->OpenBoxBySeason(game::TableHolders::GetBox(9));
    EXPECT_TRUE(box->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(box->m_Content3StarObj->get_activeSelf());
    // The two title keys are not in the text table, so they come back unchanged.
    EXPECT_EQ(LabelText(Part(five, "TitleLabel")), "ui_crystal_500d_package_content1");
    EXPECT_EQ(LabelText(Part(four, "TitleLabel")), "ui_crystal_500d_package_content2");
    // Highest grade first; the titles carry no colour, so the lines carry no tag; without the
    // legend check no blank lines and no legend colour, but the legend still gets its marker.
    EXPECT_EQ(LabelText(List(five)), "6*[-] Gamma[CBFE00] (7*)[-]\n5*[-] Alpha[CBFE00][-]");
    EXPECT_EQ(LabelText(List(four)), "4*[-] Delta[CBFE00][-]\n4*[-] Epsilon[CBFE00][-]");
    EXPECT_EQ(Markers(four).size(), 1u);
    EXPECT_TRUE(Markers(five).empty());
    // The second block's background starts where the first one's does.
    const KestoEngine::Vector3 top = Part<zunda::UISprite>(five, "Bg")->get_transform()->get_position();
    const KestoEngine::Vector3 bottom = Part<zunda::UISprite>(four, "Bg")->get_transform()->get_position();
    EXPECT_FLOAT_EQ(bottom.x, top.x);
    EXPECT_FLOAT_EQ(bottom.y, top.y);
}
} // namespace
