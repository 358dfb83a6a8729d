// Checkboxes and radio groups, their controlled components and objects, saved options, grids and
// tables, with the reports recorded in order by a probe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Utilities/PlayerPrefs.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/zunda/OptionProbe.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenScale.h"
#include "zunda/UICheckbox.h"
#include "zunda/UICheckboxControlledComponent.h"
#include "zunda/UICheckboxControlledObject.h"
#include "zunda/UIGrid.h"
#include "zunda/UISavedOption.h"
#include "zunda/UISprite.h"
#include "zunda/UITable.h"

namespace zundatest
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Vector3;
using Lines = std::vector<std::string>;
using zunda::UICheckbox;

// Saved options live in PlayerPrefs, and the probe, checkboxes, grids and tables keep static
// state, so SetUp clears all of these before each test. The grid and table fixtures below derive
// from this one and depend on the same clearing.
class ZundaOptions : public ZundaWorld
{
protected:
    static void SetUpTestSuite()
    {
        ZundaWorld::SetUpTestSuite();
        OptionProbe::StaticClass();
    }
    void SetUp() override
    {
        ZundaWorld::SetUp();
        ::PlayerPrefs::SetPreferencesFile("");
        ::PlayerPrefs::DeleteAll();
        // All probes write into one shared list, which is what lets a test check the order of
        // reports across several objects. It also means that lines left from an earlier test would
        // break the exact comparisons.
        OptionProbe::Clear();
        UICheckbox::ResetForTests();
        zunda::UIGrid::ResetForTests();
        zunda::UITable::ResetForTests();
    }
    void TearDown() override
    {
        ::PlayerPrefs::DeleteAll();
        ZundaWorld::TearDown();
    }

    // A checkbox on a new object with a probe and a check sprite below it.
    static UICheckbox* NewBox(const char* name, GameObject* parent = nullptr, bool startsChecked = true)
    {
        GameObject* go = NewObject(name, parent);
        go->AddComponent<OptionProbe>();
        GameObject* mark = NewObject("mark", go);
        zunda::UISprite* sprite = mark->AddComponent<zunda::UISprite>();
        // The start state is applied at the component's start, which runs in EndOfFrame. The
        // fields below, and others a test sets after this call such as radioButtonRoot, therefore
        // count as long as they are set before the first EndOfFrame.
        UICheckbox* box = go->AddComponent<UICheckbox>();
        box->checkSprite = sprite;
        box->startsChecked = startsChecked;
        // The mark changes at once instead of fading, so tests that look only at states and
        // reports need no tween.
        box->instantTween = true;
        return box;
    }
    static std::vector<bool> States(std::initializer_list<UICheckbox*> boxes)
    {
        std::vector<bool> states;
        for (UICheckbox* b : boxes)
            states.push_back(b->get_isChecked());
        return states;
    }
};

// ---- Checkbox ---------------------------------------------------------------------------------
TEST_F(ZundaOptions, ADefaultCheckboxReportsTrueAtStartAndShowsItsMark)
{
    GameObject* go = NewObject("box");
    go->AddComponent<OptionProbe>();
    zunda::UISprite* mark = NewObject("mark", go)->AddComponent<zunda::UISprite>();
    // The mark begins invisible, so an alpha of 1 after the start can only have been set by the
    // checkbox.
    mark->set_alpha(0.0f);
    UICheckbox* box = go->AddComponent<UICheckbox>();
    box->checkSprite = mark;
    box->Awake(); // as a scene's stored settings do: the mark set before wake-up
    EXPECT_TRUE(OptionProbe::Lines().empty()) << "nothing is reported before start";
    EndOfFrame();
    EXPECT_EQ(OptionProbe::Lines(), (Lines{"box OnActivate true"}));
    EXPECT_TRUE(box->get_isChecked());
    EXPECT_FLOAT_EQ(1.0f, mark->get_alpha());

    OptionProbe::Clear();
    box->set_isChecked(true);
    EXPECT_TRUE(OptionProbe::Lines().empty()) << "the same state again reports nothing";
}

TEST_F(ZundaOptions, TheMarkFadesToItsNewAlphaOverAHundredAndFiftyMilliseconds)
{
    UICheckbox* box = NewBox("box");
    // NewBox turns instant changes on, which would leave no tween to look at. The flag has to be
    // off before the click.
    box->instantTween = false;
    EndOfFrame();
    // The box started checked with its mark at alpha 1, so the click unchecks it and the fade runs
    // from 1 to 0.
    box->OnClick();
    auto* fade = box->checkSprite->get_gameObject()->GetComponent<zunda::TweenAlpha>();
    ASSERT_NE(nullptr, fade);
    EXPECT_FLOAT_EQ(0.15f, fade->duration);
    EXPECT_FLOAT_EQ(0.0f, fade->to);
    EXPECT_FLOAT_EQ(1.0f, fade->from) << "from the mark's alpha when the change began";
}

TEST_F(ZundaOptions, ARadioGroupKeepsOneCheckedAndReportsTheLoserFirst)
{
    GameObject* root = NewObject("group");
    UICheckbox* first = NewBox("first", root, true);
    UICheckbox* second = NewBox("second", root, false);
    UICheckbox* third = NewBox("third", root, false);
    for (UICheckbox* b : {first, second, third})
        b->radioButtonRoot = root->get_transform();
    EndOfFrame();
    EXPECT_EQ(States({first, second, third}), (std::vector<bool>{true, false, false}));

    OptionProbe::Clear();
    second->OnClick();
    // The order matters to listeners: the button that loses its check reports false before the new
    // one reports true, so what belongs to the old choice can be switched off first.
    EXPECT_EQ(OptionProbe::Lines(), (Lines{"first OnActivate false", "second OnActivate true"}));
    EXPECT_EQ(States({first, second, third}), (std::vector<bool>{false, true, false}));

    OptionProbe::Clear();
    // A second click would normally toggle the button off. Without optionCanBeNone the click is
    // ignored in a radio group, since otherwise no button would be checked.
    second->OnClick();
    EXPECT_TRUE(OptionProbe::Lines().empty()) << "a checked radio button stays checked";
    EXPECT_TRUE(second->get_isChecked());
}

TEST_F(ZundaOptions, AGroupThatMayBeEmptyUnchecksItsCheckedButton)
{
    GameObject* root = NewObject("group");
    UICheckbox* first = NewBox("first", root, true);
    UICheckbox* second = NewBox("second", root, false);
    for (UICheckbox* b : {first, second})
    {
        b->radioButtonRoot = root->get_transform();
        // With this flag a click on the checked button unchecks it. No other button takes its
        // place, so there is a single report and the whole group ends up unchecked.
        b->optionCanBeNone = true;
    }
    EndOfFrame();
    OptionProbe::Clear();
    first->OnClick();
    EXPECT_EQ(OptionProbe::Lines(), (Lines{"first OnActivate false"}));
    EXPECT_EQ(States({first, second}), (std::vector<bool>{false, false}));
}

TEST_F(ZundaOptions, TheOptionFlagMakesTheParentTheRadioRoot)
{
    GameObject* root = NewObject("group");
    GameObject* go = NewObject("option", root);
    UICheckbox* box = go->AddComponent<UICheckbox>();
    box->option = true;
    // The flag was set after the component was added, so Awake is called by hand to convert it. It
    // stores the parent's transform as the radio root and clears the flag, leaving radioButtonRoot
    // as the one setting that counts.
    box->Awake();
    EXPECT_TRUE(box->radioButtonRoot == root->get_transform());
    EXPECT_FALSE(box->option);
}

TEST_F(ZundaOptions, AnInverseControlledComponentDisablesItsTargetAndIgnoresTheMessage)
{
    UICheckbox* box = NewBox("box", nullptr, false);
    GameObject* go = box->get_gameObject();
    auto* controlled = go->AddComponent<zunda::UICheckboxControlledComponent>();
    OptionProbe* target = NewObject("target")->AddComponent<OptionProbe>();
    controlled->target = target;
    controlled->inverse = true;
    EndOfFrame();
    // Fixes the target's state before the click, so that the disabled state seen afterwards is the
    // work of the click and not of the start-up.
    target->set_enabled(true);

    box->OnClick();
    EXPECT_TRUE(box->get_isChecked());
    EXPECT_FALSE(target->get_enabled()) << "checked, inverted";
    // The checkbox's default message of the same change: the callback already served it.
    controlled->OnActivate(false);
    // Had the message been obeyed, the inverted false would have enabled the target again. That it
    // stays disabled shows that the message is ignored once the callback is in use.
    EXPECT_FALSE(target->get_enabled());
}

TEST_F(ZundaOptions, AControlledObjectFollowsTheCheckboxInverted)
{
    UICheckbox* box = NewBox("box", nullptr, true);
    auto* controlled = box->get_gameObject()->AddComponent<zunda::UICheckboxControlledObject>();
    GameObject* target = NewObject("target");
    controlled->target = target;
    EndOfFrame();
    EXPECT_TRUE(target->get_activeSelf());
    box->OnClick();
    EXPECT_FALSE(target->get_activeSelf());
    controlled->inverse = true;
    // Here a direct message does take effect, unlike with the controlled component above: false,
    // inverted, activates the object that the click had just deactivated.
    controlled->OnActivate(false);
    EXPECT_TRUE(target->get_activeSelf());
}

// ---- Saved option -----------------------------------------------------------------------------
TEST_F(ZundaOptions, ASavedOptionsKeyIsTheObjectsNameAfterThePrefix)
{
    auto* saved = NewObject("Options")->AddComponent<zunda::UISavedOption>();
    EXPECT_EQ("Zunda State: Options", saved->get_key()->ToUTF8());
    // A key name replaces the whole key, prefix included: the result is "mine" and not "Zunda
    // State: mine".
    saved->keyName = Str("mine");
    EXPECT_EQ("mine", saved->get_key()->ToUTF8());
}

TEST_F(ZundaOptions, ASingleCheckboxNeverSavedStartsCheckedAndSavesEachChange)
{
    UICheckbox* box = NewBox("Options", nullptr, false);
    // With nothing stored, the restore falls back to 1 and so overrides the startsChecked of false
    // given to NewBox. The object's name "Options" completes the key read below.
    box->get_gameObject()->AddComponent<zunda::UISavedOption>();
    EndOfFrame();
    EXPECT_TRUE(box->get_isChecked()) << "the restore writes the default 1 before start";
    // The fallback of -1 tells a key that was never written apart from a stored 0, which means
    // unchecked.
    EXPECT_EQ(1, KestoEngine::PlayerPrefs::GetInt(Str("Zunda State: Options"), -1));
    box->OnClick();
    EXPECT_EQ(0, KestoEngine::PlayerPrefs::GetInt(Str("Zunda State: Options"), -1));
}

TEST_F(ZundaOptions, ARadioGroupIsRestoredByNameAndSavedWhenDisabled)
{
    // A group stores the name of its checked button, not a number, so renaming a button's object
    // makes an older stored choice miss it.
    KestoEngine::PlayerPrefs::SetString(Str("Zunda State: group"), Str("second"));
    GameObject* root = NewObject("group");
    // The group is built while inactive, so the restore happens at activation, when both buttons
    // and their radio root are in place. The stored "second" then wins over the startsChecked of
    // "first".
    root->SetActive(false);
    UICheckbox* first = NewBox("first", root, true);
    UICheckbox* second = NewBox("second", root, false);
    for (UICheckbox* b : {first, second})
        b->radioButtonRoot = root->get_transform();
    root->AddComponent<zunda::UISavedOption>();
    root->SetActive(true);
    EndOfFrame();
    EXPECT_EQ(States({first, second}), (std::vector<bool>{false, true}));

    first->OnClick();
    EXPECT_EQ("second", KestoEngine::PlayerPrefs::GetString(Str("Zunda State: group"))->ToUTF8())
        << "a radio group is saved only when disabled";
    // Deactivating the root disables the component, and that is the moment the name of the checked
    // button is written.
    root->SetActive(false);
    EXPECT_EQ("first", KestoEngine::PlayerPrefs::GetString(Str("Zunda State: group"))->ToUTF8());
}

// ---- Grid -------------------------------------------------------------------------------------
class ZundaGrids : public ZundaOptions
{
protected:
    // A started grid of `count` children named child0..; child z 5.
    zunda::UIGrid* NewGrid(int count, zunda::UIGrid::Arrangement arrangement, int32_t maxPerLine)
    {
        GameObject* go = NewObject("grid");
        for (int i = 0; i < count; ++i)
        {
            GameObject* child = NewObject(("child" + std::to_string(i)).c_str(), go);
            // The x and y of 7 lie on no cell, so a child that the layout left alone is easy to
            // tell from one that was placed. The z of 5 must come through a layout unchanged.
            child->get_transform()->set_localPosition(Vector3(7, 7, 5));
        }
        zunda::UIGrid* grid = go->AddComponent<zunda::UIGrid>();
        grid->arrangement = arrangement;
        grid->maxPerLine = maxPerLine;
        return grid;
    }
    // Gives one text per child in sibling order, such as "child1 200,0,5", whatever cell the child
    // was given. The casts cut fractions off towards zero, so this suits layouts whose positions
    // are whole numbers.
    static std::vector<std::string> Positions(KestoEngine::Transform* parent)
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < parent->get_childCount(); ++i)
        {
            KestoEngine::Transform* t = parent->GetChild(i);
            const Vector3 p = t->get_localPosition();
            out.push_back(t->get_name()->ToUTF8() + " " + std::to_string(static_cast<int>(p.x)) + "," +
                          std::to_string(static_cast<int>(p.y)) + "," + std::to_string(static_cast<int>(p.z)));
        }
        return out;
    }
};

TEST_F(ZundaGrids, CellsFillRowsOrColumnsAndWrapAfterMaxPerLine)
{
    using A = zunda::UIGrid::Arrangement;
    struct Case
    {
        const char* name;
        A arrangement;
        int32_t maxPerLine;
        Lines expected;
    };
    // Cells measure 200 by 200 and rows go downwards. With two per line, child2 opens the second
    // line: at (0,-200) when rows fill first, at (200,0) when columns do. A limit of 0 means no
    // wrapping, which puts child4 at 4 * 200 = 800.
    const Case cases[] = {
        {"Horizontal",
         A::Horizontal,
         2,
         {"child0 0,0,5", "child1 200,0,5", "child2 0,-200,5", "child3 200,-200,5", "child4 0,-400,5"}},
        {"Vertical",
         A::Vertical,
         2,
         {"child0 0,0,5", "child1 0,-200,5", "child2 200,0,5", "child3 200,-200,5", "child4 400,0,5"}},
        {"NoWrap",
         A::Horizontal,
         0,
         {"child0 0,0,5", "child1 200,0,5", "child2 400,0,5", "child3 600,0,5", "child4 800,0,5"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        zunda::UIGrid* grid = NewGrid(5, c.arrangement, c.maxPerLine);
        grid->Reposition();
        EXPECT_EQ(Positions(grid->get_transform()),
                  (Lines{"child0 7,7,5", "child1 7,7,5", "child2 7,7,5", "child3 7,7,5", "child4 7,7,5"}))
            << "a request before start only waits for it";
        EndOfFrame();
        EXPECT_EQ(Positions(grid->get_transform()), c.expected);
    }
}

TEST_F(ZundaGrids, SortedChildrenGoInTheGamesNameOrderKeepingEqualNamesInPlace)
{
    GameObject* go = NewObject("grid");
    int z = 0;
    // The z values 1 to 6 record the order of creation. They alone tell the two children named
    // "same" apart: the one with z 2 must come before the one with z 4.
    for (const char* name : {"Item10", "same", "Item2", "same", "Item1", "item1"})
        NewObject(name, go)->get_transform()->set_localPosition(Vector3(0, 0, float(++z)));
    zunda::UIGrid* grid = go->AddComponent<zunda::UIGrid>();
    grid->sorted = true;
    // Sorting decides which cell a child gets and leaves the sibling order alone. The cells go to
    // item1, Item1, Item10, Item2 and the two "same", at x 0 to 1000.
    EndOfFrame();
    // String order, not numeric; case-blind first, the lower-case name first on a tie.
    EXPECT_EQ(Positions(go->get_transform()), (Lines{"Item10 400,0,1", "same 800,0,2", "Item2 600,0,3", "same 1000,0,4",
                                                     "Item1 200,0,5", "item1 0,0,6"}));
}

TEST_F(ZundaGrids, AnInactiveChildKeepsItsPlaceAndTakesACellOnlyWhenNotHidden)
{
    for (bool hide : {true, false})
    {
        SCOPED_TRACE(hide ? "hideInactive" : "shown");
        zunda::UIGrid* grid = NewGrid(3, zunda::UIGrid::Arrangement::Horizontal, 0);
        grid->hideInactive = hide;
        // The child is switched off before the grid starts, so the first layout already sees it
        // inactive. When hidden it stays at (7,7) and child2 moves up to x 200; otherwise it takes
        // x 200 itself and child2 gets 400.
        grid->get_transform()->GetChild(1)->get_gameObject()->SetActive(false);
        EndOfFrame();
        if (hide)
        {
            EXPECT_EQ(Positions(grid->get_transform()), (Lines{"child0 0,0,5", "child1 7,7,5", "child2 200,0,5"}));
        }
        else
        {
            EXPECT_EQ(Positions(grid->get_transform()), (Lines{"child0 0,0,5", "child1 200,0,5", "child2 400,0,5"}));
        }
    }
}

TEST_F(ZundaGrids, StartedGridsAndTablesLayOutOnlyOnRequest)
{
    zunda::UIGrid* grid = NewGrid(3, zunda::UIGrid::Arrangement::Horizontal, 0);
    zunda::UITable* table = NewObject("table")->AddComponent<zunda::UITable>();
    EndOfFrame();
    // The counters are static and cover every grid and table, so the test compares differences
    // from here on and not absolute counts.
    const int64_t grids = zunda::UIGrid::LayoutsForTests();
    const int64_t tables = zunda::UITable::LayoutsForTests();
    for (int frame = 0; frame < 5; ++frame)
    {
        grid->Update();
        table->LateUpdate();
    }
    EXPECT_EQ(grids, zunda::UIGrid::LayoutsForTests());
    EXPECT_EQ(tables, zunda::UITable::LayoutsForTests());
    grid->RequestReposition();
    table->repositionNow = true;
    grid->Update();
    table->LateUpdate();
    // A second round without a new request shows that the first one used the request up: the
    // counts rise by one, not two.
    grid->Update();
    table->LateUpdate();
    EXPECT_EQ(grids + 1, zunda::UIGrid::LayoutsForTests());
    EXPECT_EQ(tables + 1, zunda::UITable::LayoutsForTests());
}

// A started grid with no layout asked for is left out of the engine's update pass; a request
// puts it back, and it lays out in that frame's pass, as it did when its Update ran every frame.
TEST_F(ZundaGrids, AnIdleGridLeavesTheUpdatePassUntilALayoutIsRequested)
{
    zunda::UIGrid* grid = NewGrid(3, zunda::UIGrid::Arrangement::Horizontal, 0);
    ::ZedaDurerurod* engine = ReadOnlyScriptingObjectOfType<::ZedaDurerurod>(grid).GetPtr();
    // The test stops here on null, because the engine object is dereferenced below.
    ASSERT_NE(nullptr, engine);
    // One frame as the engine runs it: Update reaches only the behaviours that are still in the
    // manager's pass, then EndOfFrame finishes the frame. Calling grid->Update() directly would
    // bypass the idle state this test is about.
    auto pass = [] {
        GetBehaviourManager().Update();
        EndOfFrame();
    };
    for (int frame = 0; frame < 3; ++frame)
        pass();
    EXPECT_TRUE(engine->GetUpdateIdle());
    const int64_t layouts = zunda::UIGrid::LayoutsForTests();
    // The child is moved off its cell by hand. It keeps (9,9) through the next pass, which shows
    // that no layout ran.
    grid->get_transform()->GetChild(2)->set_localPosition(Vector3(9, 9, 5));
    pass();
    EXPECT_EQ(layouts, zunda::UIGrid::LayoutsForTests());
    EXPECT_EQ(Positions(grid->get_transform()), (Lines{"child0 0,0,5", "child1 200,0,5", "child2 9,9,5"}));

    grid->RequestReposition();
    // The request itself clears the idle state, before any pass. If that waited for the grid's own
    // Update, an idle grid would never get the call that wakes it.
    EXPECT_FALSE(engine->GetUpdateIdle());
    pass();
    EXPECT_EQ(layouts + 1, zunda::UIGrid::LayoutsForTests());
    EXPECT_EQ(Positions(grid->get_transform()), (Lines{"child0 0,0,5", "child1 200,0,5", "child2 400,0,5"}));
    pass();
    EXPECT_TRUE(engine->GetUpdateIdle());
    EXPECT_EQ(layouts + 1, zunda::UIGrid::LayoutsForTests());
}

// ---- Table ------------------------------------------------------------------------------------
class ZundaTables : public ZundaGrids
{
protected:
    // A child of the table whose one widget (centred) is width x height at `offset` from it.
    GameObject* NewCell(GameObject* table, const char* name, float width, float height, Vector3 offset = Vector3())
    {
        // Size and offset go on a child widget, not on the cell, so the cell's own position is
        // purely what the table gave it and its own scale stays 1.
        GameObject* cell = NewObject(name, table);
        QuadWidget* w = NewWidget(cell, material, 0, "widget");
        w->get_transform()->set_localPosition(offset);
        w->get_transform()->set_localScale(Vector3(width, height, 1));
        return cell;
    }
    // This initializer runs when the fixture object is constructed: after SetUpTestSuite, but
    // before SetUp.
    KestoEngine::Material* material = NewMaterial("cells");
};

TEST_F(ZundaTables, ChildrenOfOneRowAreCentredOnTheRowsMiddle)
{
    GameObject* go = NewObject("table");
    GameObject* a = NewCell(go, "a", 40, 50);
    GameObject* b = NewCell(go, "b", 40, 100);
    go->AddComponent<zunda::UITable>();
    EndOfFrame();
    // The row is as high as its tallest cell, 100, so its middle lies at -50 for both cells.
    // Across, "a" is 40 wide and centred at 20; the second column starts at 40, which puts "b" at
    // 60.
    EXPECT_FLOAT_EQ(-50.0f, a->get_transform()->get_localPosition().y) << "50 below the row's top";
    EXPECT_FLOAT_EQ(-50.0f, b->get_transform()->get_localPosition().y);
    EXPECT_FLOAT_EQ(20.0f, a->get_transform()->get_localPosition().x);
    EXPECT_FLOAT_EQ(60.0f, b->get_transform()->get_localPosition().x);
}

TEST_F(ZundaTables, AChildRightOfItsOriginWidensItsColumn)
{
    GameObject* go = NewObject("table");
    GameObject* a = NewCell(go, "a", 50, 10, Vector3(50, 0, 0)); // bounds 25..75
    GameObject* b = NewCell(go, "b", 50, 10);
    go->AddComponent<zunda::UITable>();
    EndOfFrame();
    EXPECT_FLOAT_EQ(0.0f, a->get_transform()->get_localPosition().x);
    // The column starts at the origin even though the widget begins at 25, so it is 75 wide.
    // Adding half of b's width gives 75 + 25 = 100; counting only the widget's 50 would give 75
    // and make the cells overlap.
    EXPECT_FLOAT_EQ(100.0f, b->get_transform()->get_localPosition().x)
        << "the first column runs from the origin to 75, not 50 wide";
}

TEST_F(ZundaTables, OneColumnStacksRowsWithTwicePaddingBetween)
{
    GameObject* go = NewObject("table");
    GameObject* a = NewCell(go, "a", 40, 50);
    GameObject* b = NewCell(go, "b", 40, 30);
    zunda::UITable* table = go->AddComponent<zunda::UITable>();
    table->columns = 1;
    table->padding = KestoEngine::Vector2(3, 5);
    EndOfFrame();
    EXPECT_FLOAT_EQ(-30.0f, a->get_transform()->get_localPosition().y); // -25 - 5
    // The first row takes 50 plus padding of 5 above and below, 60 in all. The second cell then
    // goes down by its own top padding of 5 and half its height of 15, which gives -80.
    EXPECT_FLOAT_EQ(-(50.0f + 10.0f) - 15.0f - 5.0f, b->get_transform()->get_localPosition().y);
    EXPECT_FLOAT_EQ(23.0f, b->get_transform()->get_localPosition().x);
    EXPECT_EQ(2, table->get_children()->get_Count()) << "the children of the last layout";
}

TEST_F(ZundaTables, AScaleTweenWithUpdateTableAsksTheTableAboveItToLayOutAgain)
{
    GameObject* go = NewObject("table");
    GameObject* cell = NewCell(go, "a", 40, 50);
    zunda::UITable* table = go->AddComponent<zunda::UITable>();
    EndOfFrame();
    zunda::TweenScale* tween = zunda::TweenScale::Begin(cell, 1.0f, Vector3(2, 2, 1));
    tween->updateTable = true;
    // Sampling by hand applies the scale halfway through without waiting for time to pass. The
    // tween only sets the table's repositionNow; the layout itself waits for the table's
    // LateUpdate. The tween keeps its updateTable flag, so later samples can ask again.
    tween->Sample(0.5f, false);
    EXPECT_TRUE(table->repositionNow);
    EXPECT_TRUE(tween->updateTable);
    const int64_t before = zunda::UITable::LayoutsForTests();
    table->LateUpdate();
    EXPECT_EQ(before + 1, zunda::UITable::LayoutsForTests());
}
} // namespace
} // namespace zundatest
