// The Vorn stone view on a full set of live widgets: what a stone draws (icon, rune in its
// element's colour, element icon and rarity text, name, level text), the star row and its centring,
// the skill rows placed one under the other, the rare stone's glow and its pause, the option
// highlight after a re-grant, a view with only the required widgets, and the rune colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/RowLoader.h"
#include "game/player/VornStone.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/tables/CharactersRows.gen.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/MessageBoxWorld.h" // LabelText
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "tests/game/ui-widgets/effects/RunningTweens.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenScale.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace stoneview_tests
{
using game::VornStone;
using game::VornStoneBehaviour;
using KestoEngine::GameObject;

// The star row moves left by half a cell for each star after the first: x = -(value - 1) / 2 * 30,
// so 3 stars give -30 and 7 give -90.
constexpr float kCellWidth = 30.0f;
// The row starts away from the origin so that an absolute placement can be told from a relative
// shift: 3 stars must give -30, not 100 - 30 = 70.
constexpr float kGridX = 100.0f;
constexpr float kRowHeight = 20.0f;
// Rows 0 and 1 belong to the item's own skills, rows 2 to 5 to the options, with OPT_INDEX as the
// first option row.
constexpr int kRows = 6;

// An unset sprite name comes back as an empty text, so a missing picture shows up as a failed
// comparison.
std::string Sprite(zunda::UISprite* sprite)
{
    brask::String* name = sprite->get_spriteName();
    return name != nullptr ? name->ToUTF8() : "";
}

// The design rows the stones below use: skills 77 to 80; options 5 (skill 79) and 7 (skill 80),
// option 8 without its skill row.
void SetStoneRows()
{
    // The stones differ in what the tests need: 900 is the rare one that glows, with a rune word
    // and one skill; 901 is common, has no rune word and two skills; 902 is unique, with a
    // two-digit rune word.
    game::TableHolders::SetItems(game::KeyRows<game::Item>(game::ReadXmlRows(game::Item::kRowClass, R"(<I>
<Item It_ID="900" It_na_id="st_fire" It_Value="3" It_rare="2" It_Element="fire" It_Icon_image="stone_900"
  It_Icon_word="4" It_Skill_id1="77"/>
<Item It_ID="901" It_na_id="st_wind" It_Value="2" It_rare="1" It_Element="wind" It_Icon_image="stone_901"
  It_Skill_id1="77" It_Skill_id2="78"/>
<Item It_ID="902" It_na_id="st_unique" It_Value="7" It_rare="3" It_Element="light" It_Icon_image="stone_902"
  It_Icon_word="12" It_Skill_id1="78"/>
<Item It_ID="903" It_na_id="st_none" It_Value="0" It_rare="1" It_Element="darkness" It_Icon_image="stone_903"/>
</I>)")));
    // The text keys carry the skill ids, so a row's label tells which skill it was filled from.
    game::TableHolders::SetSkills(game::KeyRows<game::Skill>(game::ReadXmlRows(game::Skill::kRowClass, R"(<S>
<Skill Sk_ID="77" Sk_de_id="sk_77"/><Skill Sk_ID="78" Sk_de_id="sk_78"/>
<Skill Sk_ID="79" Sk_de_id="sk_79"/><Skill Sk_ID="80" Sk_de_id="sk_80"/></S>)")));
    // Option 8 points to skill 999, which the skill table above does not hold. That makes it an
    // option with a row of its own but nothing to show.
    game::TableHolders::SetItemAddOpts(game::KeyRows<game::ItemAddOpt>(
        game::ReadXmlRows(game::ItemAddOpt::kRowClass,
                          R"(<O><ItemAddOpt Add_ID="5" Add_Sk_ID="79"/><ItemAddOpt Add_ID="7" Add_Sk_ID="80"/>
<ItemAddOpt Add_ID="8" Add_Sk_ID="999"/></O>)")));
}

// Gives every option the value 3, as the tests look at which options appear and not at their
// strength. An empty list passes a count of 0, which makes a stone without options.
VornStone* Stone(int32_t id, int32_t level, std::vector<int32_t> options = {})
{
    VornStone* stone = VornStone::New(1, id, level, false);
    std::vector<int32_t> values(options.size(), 3);
    stone->SetOption(options.data(), values.data(), static_cast<int32_t>(options.size()));
    return stone;
}

class StoneView : public effectstest::EffectsWorld
{
protected:
    void SetUp() override
    {
        EffectsWorld::SetUp();
        // The rune colours are kept in static state that outlives a view, so it is emptied here to
        // keep one test's calls from preparing the next one's.
        VornStoneBehaviour::ResetRuneColorsForTests();
        SetStoneRows();
        root = NewObject("Stone");
        view = root->AddComponent<VornStoneBehaviour>();
        view->m_StoneSpr = NewObject("StoneSpr", root)->AddComponent<zunda::UISprite>();
        view->m_RuneSpr = NewObject("RuneSpr", root)->AddComponent<zunda::UISprite>();
        GameObject* element = NewObject("RarityElement", root);
        // The view is handed only the parent object. The icon and the label are reached by name
        // beneath it, so renaming these children breaks the wiring.
        NewObject("ElementIcon", element)->AddComponent<zunda::UISprite>();
        NewObject("RarityLabel", element)->AddComponent<zunda::UILabel>();
        view->m_RarityElementObj = element;
        GameObject* stars = NewObject("Stars", root);
        // The height of 7 is there to be kept: centring may change x but must leave y alone.
        stars->get_transform()->set_localPosition(KestoEngine::Vector3(kGridX, 7.0f, 0.0f));
        view->m_RarityStarsGrid = stars->AddComponent<zunda::UIGrid>();
        view->m_RarityStarsGrid->cellWidth = kCellWidth;
        // Seven stars are the full row. Their order as children is what counts, as star i is lit
        // when i is below the stone's value.
        for (int i = 0; i < 7; ++i)
            NewObject(std::to_string(i).c_str(), stars);
        view->m_StoneName = NewObject("Name", root)->AddComponent<zunda::UILabel>();
        view->m_StoneLv = NewObject("Lv", root)->AddComponent<zunda::UILabel>();
        view->m_StoneSkills = VornStoneBehaviour::ObjectList::New();
        for (int i = 0; i < kRows; ++i)
        {
            GameObject* row = NewObject(("Skill" + std::to_string(i)).c_str(), root);
            // Each row's widgets are kRowHeight high, centred on the row.
            GameObject* box = NewObject("Box", row);
            // The scale gives the box its size, and the row spacing is measured from it: with a
            // height of 20 centred on the row, the bottom edge lies 10 below the row's position.
            box->get_transform()->set_localScale(KestoEngine::Vector3(200.0f, kRowHeight, 1.0f));
            box->AddComponent<zunda::UISprite>();
            GameObject* text = NewObject("SkillText", row);
            text->AddComponent<zunda::UILabel>();
            // The fade is added switched off, so finding it enabled later means the highlight's
            // end started it.
            text->AddComponent<zunda::TweenAlpha>()->set_enabled(false);
            // Rows 0 and 1 get no highlight object, as only options can be re-granted. Looking one
            // up there finds nothing.
            if (i >= VornStoneBehaviour::OPT_INDEX)
            {
                GameObject* hill = NewObject("HillEfect", row);
                hill->SetActive(false);
                auto* scale = hill->AddComponent<zunda::TweenScale>();
                // The duration must stay short enough for the 30 frames of the highlight test to
                // reach its end.
                scale->duration = 0.2f;
                scale->set_enabled(false);
            }
            view->m_StoneSkills->Add(row);
        }
        GameObject* glow = NewObject("Glow", root);
        glow->AddComponent<zunda::UISprite>();
        view->m_GlowAni = glow->AddComponent<game::UISpriteAnimationInstant>();
    }
    // The tables are static and would otherwise carry these rows into the next test.
    void TearDown() override
    {
        game::TableHolders::Reset();
        EffectsWorld::TearDown();
    }

    GameObject* Row(int i) { return view->m_StoneSkills->get_Item(i).Get(); }
    bool RowShown(int i) { return Row(i)->get_activeSelf(); }
    float RowY(int i) { return Row(i)->get_transform()->get_localPosition().y; }
    std::string RowText(int i)
    {
        return testsupport::LabelText(Row(i)
                                          ->get_transform()
                                          ->Find(brask::String::New("SkillText"))
                                          ->get_gameObject()
                                          ->GetComponent<zunda::UILabel>());
    }
    // Writes one character per star in child order, lit or not, so a gap is visible: three stars
    // read "***....", while a wrong one among them would read "*.**...".
    std::string StarsShown()
    {
        std::string shown;
        KestoEngine::Transform* grid = view->m_RarityStarsGrid->get_transform();
        for (int i = 0; i < grid->get_childCount(); ++i)
            shown += grid->GetChild(i)->get_gameObject()->get_activeSelf() ? '*' : '.';
        return shown;
    }
    float GridX() { return view->m_RarityStarsGrid->get_transform()->get_localPosition().x; }
    // Valid for rows from OPT_INDEX on. The result of Find is used unchecked, so a row without the
    // highlight object would be a null access.
    GameObject* Hill(int row)
    {
        return Row(row)->get_transform()->Find(brask::String::New("HillEfect"))->get_gameObject();
    }

    GameObject* root = nullptr;
    VornStoneBehaviour* view = nullptr;
};

// One view is redrawn for the three stones in turn, so the second case also shows that the rune
// left by the first is hidden again when a stone has no rune word.
TEST_F(StoneView, DrawsTheStonesIconRuneElementNameAndLevel)
{
    struct Case
    {
        const char* name;
        int32_t id, level;
        const char* icon;
        bool rune;
        // The rune word is padded to two digits: word 4 gives "runic_04", word 12 gives
        // "runic_12".
        const char* runeSprite;
        game::eChElement element;
        const char* elementIcon;
        // The text shows the level less one with a trailing space: level 15 reads "+14 " and level
        // 16 "+15 ". Level 1 would be +0 and is left blank.
        const char* levelText;
    };
    const Case cases[] = {
        {"a rare fire stone with its rune", 900, 15, "stone_900", true, "runic_04", game::eChElement::fire,
         "propertyCon_fire", "+14 "},
        {"a stone without rune word", 901, 1, "stone_901", false, nullptr, game::eChElement::wind, "propertyCon_wind",
         ""},
        {"a unique stone at the top level", 902, 16, "stone_902", true, "runic_12", game::eChElement::light,
         "propertyCon_light", "+15 "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        view->set_StoneInfo(Stone(c.id, c.level));
        EXPECT_TRUE(root->get_activeSelf());
        EXPECT_EQ(Sprite(view->m_StoneSpr.Get()), c.icon);
        EXPECT_EQ(view->m_RuneSpr->get_gameObject()->get_activeSelf(), c.rune);
        // The expected colour is taken from the same function the view is compared with. The
        // colour values themselves are pinned down by the last test.
        const KestoEngine::Color colour = VornStoneBehaviour::GetRuneColor(c.element);
        // A hidden rune's sprite name and colour are not compared, as the sprite may still hold
        // those of an earlier stone.
        if (c.rune)
        {
            EXPECT_EQ(Sprite(view->m_RuneSpr.Get()), c.runeSprite);
            EXPECT_EQ(view->m_RuneSpr->get_color().r, colour.r);
            EXPECT_EQ(view->m_RuneSpr->get_color().g, colour.g);
        }
        EXPECT_EQ(Sprite(view->m_RarityElementObj->get_transform()
                             ->Find(brask::String::New("ElementIcon"))
                             ->get_gameObject()
                             ->GetComponent<zunda::UISprite>()),
                  c.elementIcon);
        EXPECT_EQ(testsupport::LabelText(view->m_StoneLv.Get()), c.levelText);
        // This check stands outside the rune branch because the name is coloured by element even
        // for a stone without a rune.
        EXPECT_EQ(view->m_StoneName->get_color().b, colour.b) << "the name in the rune's colour";
    }
    // No stone hides the whole view.
    view->set_StoneInfo(nullptr);
    EXPECT_FALSE(root->get_activeSelf());
    EXPECT_EQ(view->get_StoneInfo(), nullptr);
}

// Calls the star step directly, so the counts and the unique flag can be varied without an item
// row for each combination.
TEST_F(StoneView, TheStarRowShowsTheStarsBelowTheValueCentredOnItsOrigin)
{
    struct Case
    {
        const char* name;
        int32_t rarity;
        bool unique;
        bool rowShown;
        const char* stars;
        float x;
    };
    // The order of the cases is part of the test. Value 0 expects the -30 that value 3 left
    // behind, and the unique stone expects the -90 left by value 7, since neither moves the row.
    // Reordering them changes the expected x.
    const Case cases[] = {
        {"value 3: one cell width to the left", 3, false, true, "***....", -kCellWidth},
        {"value 0 leaves the row where it was", 0, false, true, ".......", -kCellWidth},
        {"value 1 stands on the origin", 1, false, true, "*......", 0.0f},
        {"value 7", 7, false, true, "*******", -3.0f * kCellWidth},
        {"a unique stone shows no star row", 5, true, false, nullptr, -3.0f * kCellWidth},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        view->SetRarityStar(c.rarity, c.unique);
        EXPECT_EQ(view->m_RarityStarsGrid->get_gameObject()->get_activeSelf(), c.rowShown);
        // For the unique stone the whole row is hidden, so the state of the single stars beneath
        // it is left open.
        if (c.stars != nullptr)
        {
            EXPECT_EQ(StarsShown(), c.stars);
        }
        EXPECT_FLOAT_EQ(GridX(), c.x);
        EXPECT_FLOAT_EQ(view->m_RarityStarsGrid->get_transform()->get_localPosition().y, 7.0f);
    }
    // A view without star row draws its stone all the same.
    view->m_RarityStarsGrid = nullptr;
    view->set_StoneInfo(Stone(901, 2));
    EXPECT_EQ(Sprite(view->m_StoneSpr.Get()), "stone_901");
}

TEST_F(StoneView, SkillRowsShowItemThenOptionSkillsEachUnderTheLastShown)
{
    // One item skill, options 5 and 7 (an empty option and one without skill row are skipped).
    view->set_StoneInfo(Stone(900, 4, {5, 0, 8, 7}));
    // Row 1 stays hidden because stone 900 has one item skill. The options close up: 5 takes row
    // 2, and 7 takes row 3 although it is fourth in the list, because the two skipped ones use no
    // row.
    const std::vector<bool> shown = {true, false, true, true, false, false};
    for (int i = 0; i < kRows; ++i)
        EXPECT_EQ(RowShown(i), shown[i]) << "row " << i;
    // Searches for the key instead of comparing the full text, which leaves room for whatever else
    // the row writes around it.
    EXPECT_NE(RowText(0).find("sk_77"), std::string::npos) << RowText(0);
    EXPECT_NE(RowText(2).find("sk_79"), std::string::npos) << RowText(2);
    EXPECT_NE(RowText(3).find("sk_80"), std::string::npos) << RowText(3);
    // Row 2 placed 5 below the bottom edge of row 0's widgets, row 3 5 below row 2's.
    const float halfRow = kRowHeight / 2;
    // The hidden row 1 takes no space, so row 2 hangs directly under row 0. Half a row of 10 plus
    // the gap of 5 puts it 15 lower, and row 3 another 15 below that.
    EXPECT_FLOAT_EQ(RowY(2), RowY(0) - halfRow - VornStoneBehaviour::kSkillRowGap);
    EXPECT_FLOAT_EQ(RowY(3), RowY(2) - halfRow - VornStoneBehaviour::kSkillRowGap);

    // A stone with two item skills and no options: rows 0 and 1, the option rows hidden.
    view->set_StoneInfo(Stone(901, 2));
    EXPECT_TRUE(RowShown(0));
    EXPECT_TRUE(RowShown(1));
    // The same view has just shown options in rows 2 and 3, so this also proves that a redraw
    // hides rows left from the previous stone.
    for (int i = 2; i < kRows; ++i)
        EXPECT_FALSE(RowShown(i)) << "row " << i;
    // Row 1 was hidden a moment ago and must now be placed with the same step of 15 under row 0.
    EXPECT_FLOAT_EQ(RowY(1), RowY(0) - halfRow - VornStoneBehaviour::kSkillRowGap);
}

// Follows one glow through its life: started by a rare stone, waiting between two runs, then
// stopped by a common stone while the wait is still open.
TEST_F(StoneView, ARareStonesGlowPausesASecondBetweenRunsAndACommonStoneStopsIt)
{
    game::UISpriteAnimationInstant* glow = view->m_GlowAni.Get();
    // The waiting restart is looked up by the name of the method to be called, so this text must
    // match the one the view schedules.
    brask::String* reset = brask::String::New("Reset");
    view->set_StoneInfo(Stone(900, 1));
    EXPECT_TRUE(glow->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(glow->get_enabled());
    EXPECT_FLOAT_EQ(glow->get_gameObject()->GetComponent<zunda::UISprite>()->get_alpha(),
                    VornStoneBehaviour::kGlowAlpha);
    // This is an assertion that ends the test, because the callback is called right after it and a
    // null one would crash.
    ASSERT_NE(glow->get_OnFinished(), nullptr);
    // The end of a run asks for the next one a second later.
    glow->get_OnFinished()->Invoke();
    // Proves that a restart is pending, not how long it waits.
    EXPECT_TRUE(glow->IsInvoking(reset));

    // A common stone in the same view: the glow is off and its waiting restart gone.
    view->set_StoneInfo(Stone(901, 1));
    EXPECT_FALSE(glow->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(glow->get_enabled());
    // Hiding the glow is not enough. A restart still pending from the rare stone could otherwise
    // fire while the common stone is shown.
    EXPECT_FALSE(glow->IsInvoking(reset));
    // A unique stone glows no more than a common one.
    view->set_StoneInfo(Stone(902, 1));
    EXPECT_FALSE(glow->get_gameObject()->get_activeSelf());
}

// Covers the order of the effect: the view first takes over the new stone, then the highlight
// plays on the changed row, and the text fades in when the highlight has ended.
TEST_F(StoneView, TheNewOptionsRowIsHighlightedThenItsTextFadesIn)
{
    VornStone* before = Stone(900, 16, {5});
    view->set_StoneInfo(before);
    VornStone* after = Stone(900, 16, {5, 7});
    // The index counts options from 0, and the option rows begin at row 2, so index 1 lands on row
    // 3.
    view->RefreshOptSkill(after, 1);
    EXPECT_EQ(view->get_StoneInfo(), after);
    EXPECT_TRUE(RowShown(3)) << "the view shows the new stone";
    EXPECT_TRUE(Hill(3)->get_activeSelf());
    // Row 2 is visible too, but its option did not change, so it must stay without a highlight.
    EXPECT_FALSE(Hill(2)->get_activeSelf());
    auto* fade = Row(3)
                     ->get_transform()
                     ->Find(brask::String::New("SkillText"))
                     ->get_gameObject()
                     ->GetComponent<zunda::TweenAlpha>();
    EXPECT_FALSE(fade->get_enabled()) << "the text waits for the highlight";
    // Drives the tweens by hand, frame by frame, well past the highlight's duration.
    for (int i = 0; i < 30; ++i)
        TweenFrame();
    EXPECT_FALSE(Hill(3)->get_activeSelf()) << "the highlight ends";
    EXPECT_TRUE(fade->get_enabled()) << "and the row's text fades in";

    // No highlight for index -1, an index past the options, or a view of fewer than six rows.
    struct Case
    {
        const char* name;
        int32_t optIdx;
        int rows;
    };
    // The five-row case must come last, as rows taken off the list are not put back. It uses index
    // 0, which has a valid option and a row that exists, so the row count alone is what holds the
    // highlight back.
    const Case cases[] = {{"no option", -1, kRows}, {"past the options", 2, kRows}, {"five rows", 0, 5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Taking rows from the end keeps the positions of the others. With c.rows at 6 the loop
        // does nothing.
        while (view->m_StoneSkills->get_Count() > c.rows)
            view->m_StoneSkills->RemoveAt(view->m_StoneSkills->get_Count() - 1);
        // Any highlight from an earlier redraw is switched off first, so one that is found active
        // below was started by this call.
        for (int i = VornStoneBehaviour::OPT_INDEX; i < c.rows; ++i)
            Hill(i)->SetActive(false);
        VornStone* next = Stone(900, 16, {5, 7});
        view->RefreshOptSkill(next, c.optIdx);
        EXPECT_EQ(view->get_StoneInfo(), next) << "the view redraws all the same";
        for (int i = VornStoneBehaviour::OPT_INDEX; i < c.rows; ++i)
            EXPECT_FALSE(Hill(i)->get_activeSelf()) << "row " << i;
    }
}

// Stone skills, stars, labels and glow are all left unset here, and both ways of giving the view a
// stone must cope with that.
TEST_F(StoneView, AViewWithOnlyItsIconAndRuneDrawsWithoutComplaint)
{
    GameObject* bare = NewObject("Bare");
    auto* small = bare->AddComponent<VornStoneBehaviour>();
    small->m_StoneSpr = NewObject("StoneSpr", bare)->AddComponent<zunda::UISprite>();
    small->m_RuneSpr = NewObject("RuneSpr", bare)->AddComponent<zunda::UISprite>();
    // The three stones take different paths: a rare one that would start the glow, a common one
    // with two skills, and a unique one that would hide the star row.
    for (int32_t id : {900, 901, 902})
    {
        small->set_StoneInfo(Stone(id, 16, {5}));
        EXPECT_EQ(Sprite(small->m_StoneSpr.Get()), "stone_" + std::to_string(id));
    }
    // Index 0 is a real option of this stone, so the call gets as far as the missing skill rows
    // and must skip the highlight.
    small->RefreshOptSkill(Stone(900, 16, {5}), 0);
    EXPECT_TRUE(bare->get_activeSelf());
}

// Colours are written as 0 to 255 in the table and compared as fractions of 255, so a green of 186
// is expected as about 0.729.
TEST_F(StoneView, EachElementHasItsRuneColourFromTheFirstCallOn)
{
    struct Case
    {
        game::eChElement element;
        int r, g, b;
    };
    // Light stands first and last: the first call after the reset must already give the right
    // colour, and a later call must give the same one.
    const Case cases[] = {{game::eChElement::light, 255, 186, 0},     {game::eChElement::fire, 255, 0, 0},
                          {game::eChElement::electric, 31, 210, 255}, {game::eChElement::wind, 184, 255, 32},
                          {game::eChElement::darkness, 193, 45, 255}, {game::eChElement::light, 255, 186, 0}};
    VornStoneBehaviour::ResetRuneColorsForTests();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.element));
        const KestoEngine::Color colour = VornStoneBehaviour::GetRuneColor(c.element);
        EXPECT_FLOAT_EQ(colour.r, c.r / 255.0f);
        EXPECT_FLOAT_EQ(colour.g, c.g / 255.0f);
        EXPECT_FLOAT_EQ(colour.b, c.b / 255.0f);
        EXPECT_FLOAT_EQ(colour.a, 1.0f);
    }
}
} // namespace stoneview_tests
