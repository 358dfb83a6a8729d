// The recycling scroll list: the items Init makes and where they sit, what an item takes from its
// box collider and its owner, duplicate data objects, scrolling past either end, and rebuilding
// after the data list changed; each on a list built by tests/Support/TestScrollList.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Runtime/GameCode/CloneObjectBindings.h"
#include "game/core/GameActions.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "game/ui-widgets/controls/UIScrollListItemBase.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/TestScrollList.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UIPanel.h"
#include "tests/Support/GameClassLists.h"

namespace gameuitest
{
// An item that counts its redraws.
class CountingScrollItem : public game::UIScrollListItemBase
{
    // Init is expected to redraw each item exactly once, and the count exposes a redraw too many
    // as well as a missing one.
    BRASK_CLASS(CountingScrollItem, game::UIScrollListItemBase)
public:
    int32_t redraws;
    void UpdateScrollItem() override { ++redraws; }
};

void CountingScrollItem::Register(brask::ClassBuilder<CountingScrollItem>& c)
{
    c.Name("", "CountingScrollItem").Field("redraws", &CountingScrollItem::redraws);
}

// Records the names of the item objects a list hands to its create function.
class ItemObjectProbe : public KestoEngine::ZedaDurerurod
{
    // Serves as the target of a create function. The test binds it by the method name "Made", so
    // the name given in Register and the one passed to GameObjectAction::Create have to match.
    BRASK_CLASS(ItemObjectProbe, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<System::Collections::Generic::List<brask::Ref<brask::String>>> names;
    void Made(KestoEngine::GameObject* go)
    {
        // The list is made on the first call, so names stays null until an item object has been
        // handed over.
        if (names == nullptr)
            names = System::Collections::Generic::List<brask::Ref<brask::String>>::New();
        // Keeps the name and not the object, so the record still holds after a rebuild has
        // destroyed the item.
        names->Add(go->get_name());
    }
};

void ItemObjectProbe::Register(brask::ClassBuilder<ItemObjectProbe>& c)
{
    c.Name("", "ItemObjectProbe").Field("names", &ItemObjectProbe::names).Method("Made", &ItemObjectProbe::Made);
}

namespace
{
using game::UIDraggablePanel2;
using game::UIScrollListItemBase;
using KestoEngine::GameObject;
using KestoEngine::Vector2;
using KestoEngine::Vector3;
using KestoEngine::Vector4;
using Arrangement = UIDraggablePanel2::EArrangement;

// What one pooled item shows.
struct Shown
{
    // Plain copies taken at one moment; a later move or rebuild of the list does not change them.
    std::string name;
    int32_t index;
    std::string data;
    // True while the item waits to be reused. Its index and data object are then still those of
    // its last binding.
    bool destroyable;
};

// The cast is unchecked: it relies on the data objects being strings, as the "data 0", "data 1"
// and so on of these lists are. A null object gives "(none)", which no data text equals.
std::string Utf8(brask::Object* o)
{
    return o == nullptr ? std::string("(none)") : static_cast<brask::String*>(o)->ToUTF8();
}

class RecyclingList : public zundatest::ZundaWorld
{
protected:
    static void SetUpTestSuite()
    {
        ZundaWorld::SetUpTestSuite();
        // As the player installs it: the list copies its item template.
        InstallCloningIntoBindings();
        // A function-local static runs its initialiser once per process, so setting the suite up
        // again does not register the classes a second time. The log capture lasts as long as the
        // lambda.
        static bool registered = [] {
            LogCapture quiet;
            KestoEngine::RegisterPhysicsInternalCalls(); // the items' box colliders
            KestoEngine::RegisterPhysicsScriptingClasses();
            testsupport::RegisterGameClassLists(); // the list's classes, as the player's start-up registers them
            UIDraggablePanel2::StaticClass();
            UIScrollListItemBase::StaticClass();
            CountingScrollItem::StaticClass();
            ItemObjectProbe::StaticClass();
            return true;
        }();
        (void)registered;
    }

    // A started list over `spec`'s data, filled by Init, its items started as the engine would
    // before their first frame.
    static testscrolllist::ScrollList NewList(testscrolllist::ScrollListSpec spec = {})
    {
        // The order matters: Start prepares the list, Init fills the pool, and the items can be
        // started once they exist. A test that has to change the list before Start, or pass a
        // create function to Init, calls MakeScrollList and does these steps itself.
        testscrolllist::ScrollList made = testscrolllist::MakeScrollList(spec);
        made.list->Start();
        made.list->Init(nullptr, nullptr);
        StartItems(made.list);
        return made;
    }
    // Starts the items in the pool at this moment. Items made by a later rebuild are not covered.
    static void StartItems(UIDraggablePanel2* list)
    {
        for (const brask::Ref<UIScrollListItemBase>& item : *list->mList)
            item->Start();
    }
    // Returns the items in pool order. After scrolling this is not the order of their indices,
    // which is why the scrolling tests compare sets.
    static std::vector<Shown> ShownItems(UIDraggablePanel2* list)
    {
        std::vector<Shown> shown;
        for (const brask::Ref<UIScrollListItemBase>& item : *list->mList)
            shown.push_back({item->get_gameObject()->get_name()->ToUTF8(), item->get_Index(),
                             Utf8(item->get_dataObject()), item->get_Destroyable()});
        return shown;
    }
    // The data indices of the items bound to their index (not waiting to be reused).
    static std::set<int32_t> BoundIndices(UIDraggablePanel2* list)
    {
        std::set<int32_t> bound;
        for (const Shown& s : ShownItems(list))
            if (!s.destroyable)
                bound.insert(s.index);
        return bound;
    }
    // Includes the items waiting for reuse, with the index they were last bound to. Equal indices
    // merge in the set, so the size of the pool has to be checked separately.
    static std::set<int32_t> AllIndices(UIDraggablePanel2* list)
    {
        std::set<int32_t> all;
        for (const Shown& s : ShownItems(list))
            all.insert(s.index);
        return all;
    }
    // The live children of the items' parent named "ScrollItem…".
    static int LiveItemObjects(UIDraggablePanel2* list)
    {
        // Counts objects in the scene instead of entries in mList, which shows item objects that a
        // rebuild left behind. Tests that destroy items run EndOfFrame first. Just the list's
        // direct children are looked at, so items under a grid would be missed.
        int count = 0;
        KestoEngine::Transform* parent = list->get_transform();
        // Searching backwards from position 0 can match at the very start alone, which makes this
        // a test for the prefix.
        for (int32_t i = 0; i < parent->get_childCount(); ++i)
            if (parent->GetChild(i)->get_gameObject()->get_name()->ToUTF8().rfind("ScrollItem", 0) == 0)
                ++count;
        return count;
    }
    // Both ends are included: Range(3, 8) holds six indices.
    static std::set<int32_t> Range(int32_t from, int32_t to)
    {
        std::set<int32_t> r;
        for (int32_t i = from; i <= to; ++i)
            r.insert(i);
        return r;
    }
};

TEST_F(RecyclingList, InitMakesOneItemPerDataObjectUpToWhatTheViewNeedsOnOneLine)
{
    struct Case
    {
        const char* what;
        Arrangement arrangement;
        int32_t lineCount;
        Vector4 clip;
        int32_t data;
        // The smaller of the data count and the view's need. A height of 400 over cells of 100
        // gives 4 + 3 = 7, and two lines double it to 14; 350 gives 3.5 cells, rounded up to 4,
        // and again 7. Three data objects make three items.
        int32_t made;
    };
    // Four cells in view and three spare along the axis, times the lines across it.
    const Case cases[] = {
        {"no data", Arrangement::Vertical, 1, {0, 0, 100, 400}, 0, 0},
        {"fewer data objects than the view needs", Arrangement::Vertical, 1, {0, 0, 100, 400}, 3, 3},
        {"vertical", Arrangement::Vertical, 1, {0, 0, 100, 400}, 50, 7},
        {"two lines", Arrangement::Vertical, 2, {0, 0, 200, 400}, 50, 14},
        {"horizontal", Arrangement::Horizontal, 1, {20, 10, 400, 100}, 50, 7},
        {"a part cell counts whole", Arrangement::Vertical, 1, {0, 0, 100, 350}, 50, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        testscrolllist::ScrollListSpec spec;
        spec.arrangement = c.arrangement;
        spec.lineCount = c.lineCount;
        spec.clip = c.clip;
        spec.dataCount = c.data;
        // The checks below cast each pooled item to this class without a test, so the template has
        // to carry it.
        spec.itemClass = CountingScrollItem::StaticClass();
        testscrolllist::ScrollList made = NewList(spec);
        UIDraggablePanel2* list = made.list;
        EXPECT_EQ(c.made, list->get_MakeItemCount());
        // Stops the case on a mismatch, because the loop below indexes the pool up to the expected
        // count.
        ASSERT_EQ(c.made, list->mList->get_Count());
        EXPECT_EQ(c.made, LiveItemObjects(list));
        // Cell 0 touches the clip's left and top edges; item i lies i cells along the axis.
        const float x0 = c.clip.x - (c.clip.z - 100) * 0.5f, y0 = c.clip.y + (c.clip.w - 100) * 0.5f;
        // The vertical clip of 400 puts item 0 at y 150 and item 2 at y -50. The horizontal clip
        // centred at (20, 10) gives x -130 for item 0 and 470 for item 6. With two lines Init
        // still sets all 14 items in one row along the axis, at x -50.
        for (int32_t i = 0; i < c.made; ++i)
        {
            auto* item = static_cast<CountingScrollItem*>(list->mList->get_Item(i).Get());
            EXPECT_EQ("ScrollItem" + std::to_string(i), item->get_gameObject()->get_name()->ToUTF8());
            EXPECT_EQ(i, item->get_Index());
            EXPECT_EQ("data " + std::to_string(i), Utf8(item->get_dataObject()));
            EXPECT_FALSE(item->get_Destroyable());
            // NewList has run both Init and the items' Start by now, so the one redraw covers the
            // two together.
            EXPECT_EQ(1, item->redraws);
            EXPECT_EQ(list, item->get_ParentPanel2());
            const Vector3 expected = c.arrangement == Arrangement::Horizontal ? Vector3(x0 + 100.0f * i, y0, 0)
                                                                              : Vector3(x0, y0 - 100.0f * i, 0);
            EXPECT_TRUE(item->get_transform()->get_localPosition().Equals(expected)) << "item " << i;
        }
    }
}

TEST_F(RecyclingList, AnEmptyListSpansCellZeroAndTheCellBeforeIt)
{
    testscrolllist::ScrollListSpec spec;
    spec.dataCount = 0;
    testscrolllist::ScrollList made = NewList(spec);
    UIDraggablePanel2* list = made.list;
    // The first template at cell 0 (y 150), the last one cell before it (y 250), 100 high each.
    const KestoEngine::Bounds b = list->get_bounds();
    // The template at y 150 covers 100 to 200 and the one at 250 covers 200 to 300, so together
    // they span 100 to 300. The bounds come from the two templates and not from the data, so even
    // an empty list has a size.
    EXPECT_FLOAT_EQ(100.0f, b.min().y);
    EXPECT_FLOAT_EQ(300.0f, b.max().y);
    // Scrolling and rebinding make nothing.
    list->MoveRelative(Vector3(0, 250, 0));
    list->UpdateCurrentPosition();
    EXPECT_EQ(0, list->mList->get_Count());
    EXPECT_EQ(0, LiveItemObjects(list));
}

TEST_F(RecyclingList, AnItemTakesItsMarginFromItsBoxColliderAndFindsItsListAboveAGrid)
{
    struct Case
    {
        const char* what;
        Arrangement arrangement;
        // A size of zero stands for an item without a box collider.
        Vector3 collider;
        int gridDepth; // levels of grid between the panel and the items
        // The collider's whole extent along the scroll axis: the same 80 × 60 box gives 60 in a
        // vertical list and 80 in a horizontal one. Without a collider the margin is 30.
        float revision;
    };
    const Case cases[] = {
        {"no collider", Arrangement::Vertical, {0, 0, 0}, 0, 30.0f},
        {"a vertical list: the collider's height", Arrangement::Vertical, {80, 60, 1}, 0, 60.0f},
        {"a horizontal list: the collider's width", Arrangement::Horizontal, {80, 60, 1}, 0, 80.0f},
        {"under a grid", Arrangement::Vertical, {0, 0, 0}, 1, 30.0f},
        // Nothing above finds the list there: the item keeps the one that made it.
        {"under a grid two levels down", Arrangement::Vertical, {0, 0, 0}, 2, 30.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        testscrolllist::ScrollListSpec spec;
        spec.arrangement = c.arrangement;
        spec.clip = c.arrangement == Arrangement::Horizontal ? Vector4(0, 0, 400, 100) : Vector4(0, 0, 100, 400);
        spec.collider = c.collider;
        spec.dataCount = 3;
        // NewList would not do here: the grids must hang under the list, and ParentGrid must be
        // set, before Start and Init make the items.
        testscrolllist::ScrollList made = testscrolllist::MakeScrollList(spec);
        GameObject* grid = made.list->get_gameObject();
        // Each pass nests a grid in the one before, and the innermost becomes the items' parent.
        // At depth 0 the loop does nothing and ParentGrid stays as it was built.
        for (int level = 0; level < c.gridDepth; ++level)
            grid = NewObject("Grid", grid);
        if (c.gridDepth > 0)
            made.list->ParentGrid = grid->get_transform();
        made.list->Start();
        made.list->Init(nullptr, nullptr);
        for (const brask::Ref<UIScrollListItemBase>& item : *made.list->mList)
        {
            // Within reach the item finds its list itself, as one made by a rebinding pass does.
            if (c.gridDepth < 2)
                item->set_ParentPanel2(nullptr);
            // With its reference cleared, Start has to find the list, which is the item's parent
            // at depth 0 and its grandparent at depth 1. At depth 2 the reference that Init left
            // must survive the failed search.
            item->Start();
            EXPECT_EQ(made.list, item->get_ParentPanel2());
            EXPECT_FLOAT_EQ(c.revision, item->get_RevisionValue());
        }
    }
}

TEST_F(RecyclingList, ADataObjectListedTwiceIsShownOnceByRebinding)
{
    testscrolllist::ScrollList made = NewList();
    UIDraggablePanel2* list = made.list;
    brask::Object* twice = list->DataObjectList->get_Item(1).Get();
    // Index 8 now holds the very object of index 1. Only indices 0 to 6 have items so far, so the
    // duplicate is still out of sight.
    list->DataObjectList->set_Item(8, twice);
    // Compares by object identity, not by text, and gives the indices of the items that hold the
    // object.
    auto holders = [&] {
        std::vector<int32_t> indices;
        for (const brask::Ref<UIScrollListItemBase>& item : *list->mList)
            if (item->get_dataObject() == twice)
                indices.push_back(item->get_Index());
        return indices;
    };

    // Index 8 comes into the window while the item of index 1 still holds the object.
    list->MoveRelative(Vector3(0, 300, 0));
    // Items 0 and 1 have left the window and are free. Item 0, first in the pool, goes to index 7.
    // Index 8 gets no item, because its object is still held by the item of index 1.
    EXPECT_EQ(std::vector<int32_t>{1}, holders());
    EXPECT_EQ(0u, AllIndices(list).count(8));
    EXPECT_EQ(1u, AllIndices(list).count(7));

    // Once that item is bound to another index, index 8 shows the object.
    list->MoveRelative(Vector3(0, 100, 0));
    // A move by zero scrolls nothing but runs one more rebinding pass, in which index 8 can take
    // the object the other item has let go.
    list->MoveRelative(Vector3(0, 0, 0));
    EXPECT_EQ(std::vector<int32_t>{8}, holders());
    EXPECT_EQ(7, list->mList->get_Count()) << "rebinding reuses the pool";
}

TEST_F(RecyclingList, MovingBindsItemsThatLeftTheViewAndKeepsTheFirstIndexWithinTheList)
{
    struct Case
    {
        const char* what;
        Arrangement arrangement;
        // Forward is +y in a vertical list and -x in a horizontal one, since the cells run
        // downwards and to the right while the content moves the other way.
        Vector3 by;           // a MoveRelative, or
        // The full amount of 1 ends where a move of 50 × 100 - 400 = 4600 does, so the scroll bar
        // rows expect the same sets as "near the end".
        float amount = -1.0f; // when not negative, a scroll bar's SetDragAmount along the axis
        std::set<int32_t> bound;
        // The indices of all seven items, bound or waiting. Three cells forward, items 0 and 1 are
        // taken for 7 and 8 and item 2 waits, which leaves 2 to 8. Far past the end three items
        // are enough for 47 to 49, so items 0 to 2 are taken and 3 to 6 keep their old indices.
        std::set<int32_t> shown;
    };
    // 50 cells of 100 under a 400 window: the last first index is 46; one past it is allowed.
    // Items more than 30 beyond the window are bound again, the first in pool order first.
    const Case cases[] = {
        {"vertical, three cells forward", Arrangement::Vertical, {0, 300, 0}, -1, Range(3, 8), Range(2, 8)},
        {"horizontal, three cells forward", Arrangement::Horizontal, {-300, 0, 0}, -1, Range(3, 8), Range(2, 8)},
        {"far before the start", Arrangement::Vertical, {0, -5000, 0}, -1, {}, Range(0, 6)},
        {"near the end", Arrangement::Vertical, {0, 4600, 0}, -1, Range(45, 49), {5, 6, 45, 46, 47, 48, 49}},
        {"far past the end", Arrangement::Vertical, {0, 100000, 0}, -1, Range(47, 49), {3, 4, 5, 6, 47, 48, 49}},
        {"a scroll bar at the end", Arrangement::Vertical, {}, 1.0f, Range(45, 49), {5, 6, 45, 46, 47, 48, 49}},
        {"a horizontal scroll bar at the end",
         Arrangement::Horizontal,
         {},
         1.0f,
         Range(45, 49),
         {5, 6, 45, 46, 47, 48, 49}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        testscrolllist::ScrollListSpec spec;
        spec.arrangement = c.arrangement;
        spec.clip = c.arrangement == Arrangement::Horizontal ? Vector4(0, 0, 400, 100) : Vector4(0, 0, 100, 400);
        testscrolllist::ScrollList made = NewList(spec);
        if (c.amount < 0)
            made.list->MoveRelative(c.by);
        else if (c.arrangement == Arrangement::Horizontal)
            made.list->SetDragAmount(c.amount, 0, false);
        else
            made.list->SetDragAmount(0, c.amount, false);
        EXPECT_EQ(c.bound, BoundIndices(made.list));
        EXPECT_EQ(c.shown, AllIndices(made.list));
        // The sets merge equal indices, so this is the check that scrolling neither adds items to
        // the pool nor drops any.
        EXPECT_EQ(7, made.list->mList->get_Count());
    }
}

TEST_F(RecyclingList, RemovingTheLastDataObjectAndRebuildingPutsThePanelBackAtItsOrigin)
{
    testscrolllist::ScrollListSpec spec;
    spec.dataCount = 1;
    testscrolllist::ScrollList made = NewList(spec);
    UIDraggablePanel2* list = made.list;
    // Gives the panel a known origin before scrolling, for the position check after the rebuild to
    // compare with.
    made.panel->get_transform()->set_localPosition(Vector3(0, 0, 0));
    list->MoveRelative(Vector3(0, 120, 0));
    // Makes sure the scroll really shifted the clip; otherwise finding the first clip again after
    // the rebuild would prove nothing.
    ASSERT_FALSE(made.panel->get_clipRange().Equals(spec.clip));

    list->RemoveDataObject(list->DataObjectList->get_Item(0).Get());
    // Removing the object changes the data; this call rebuilds the items from it. With no data
    // left it also undoes the scroll of 120.
    list->ForceUpdateCurrentPosition();
    EXPECT_TRUE(made.panel->get_transform()->get_localPosition().Equals(Vector3(0, 0, 0)));
    EXPECT_TRUE(made.panel->get_clipRange().Equals(spec.clip));
    EXPECT_EQ(0, list->mList->get_Count());
    EXPECT_EQ(0, list->DataObjectList->get_Count());
    // Lets the frame finish, so objects whose destruction waits for its end are gone before the
    // scene is counted.
    EndOfFrame();
    EXPECT_EQ(0, LiveItemObjects(list));
}

TEST_F(RecyclingList, RemovingADataObjectAndRebuildingShowsTheRestFromTheFirstIndexInView)
{
    testscrolllist::ScrollListSpec spec;
    spec.dataCount = 10;
    testscrolllist::ScrollList made = testscrolllist::MakeScrollList(spec);
    UIDraggablePanel2* list = made.list;
    ItemObjectProbe* probe = list->get_gameObject()->AddComponent<ItemObjectProbe>();
    list->Start();
    list->Init(nullptr, game::GameObjectAction::Create(probe, "Made"));
    StartItems(list);
    // Also shows that the probe's list exists, which the later reads of names depend on.
    ASSERT_EQ(7, probe->names->get_Count());
    list->MoveRelative(Vector3(0, 300, 0)); // rebinding passes make no item object
    EXPECT_EQ(7, probe->names->get_Count());

    // Returns to the start, so the rebuild begins at index 0 and the expected indices run from 0
    // to 6.
    list->MoveRelative(Vector3(0, -300, 0));
    list->RemoveDataObject(list->DataObjectList->get_Item(3).Get());
    list->ForceUpdateCurrentPosition();
    const std::vector<Shown> shown = ShownItems(list);
    ASSERT_EQ(7u, shown.size());
    // With object 3 gone the later ones move down by one: index 3 shows "data 4" and index 6 shows
    // "data 7", while the item names follow the index and keep no gap.
    const int data[] = {0, 1, 2, 4, 5, 6, 7};
    for (int32_t k = 0; k < 7; ++k)
    {
        EXPECT_EQ("ScrollItem" + std::to_string(k), shown[k].name);
        EXPECT_EQ(k, shown[k].index);
        EXPECT_EQ("data " + std::to_string(data[k]), shown[k].data);
    }
    // Seven from Init and seven from the rebuild, which discards the pool instead of binding its
    // items again as scrolling does.
    EXPECT_EQ(14, probe->names->get_Count()) << "every item is made anew and handed to the create function";
    EndOfFrame();
    // The seven old objects have to be gone by the end of the frame, which leaves the seven new
    // ones.
    EXPECT_EQ(7, LiveItemObjects(list));
}

TEST_F(RecyclingList, ATemplateWithoutAnItemIsReportedAndTheListStaysEmpty)
{
    struct Case
    {
        const char* what;
        bool noTemplate;
    };
    const Case cases[] = {{"no template", true}, {"a template without an item component", false}};
    // Both rows have ten data objects, so the pool stays empty for want of a usable template and
    // not for want of data.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        testscrolllist::ScrollListSpec spec;
        spec.dataCount = 10;
        testscrolllist::ScrollList made = testscrolllist::MakeScrollList(spec);
        if (c.noTemplate)
            made.list->TemplatePrefab = nullptr;
        else
            KestoEngine::Object::DestroyImmediate(made.prefab->GetComponent<UIScrollListItemBase>());
        // Cleared after the set-up, so a message found below comes from Start, Init or the move.
        LogCapture::Lines().clear();
        made.list->Start();
        made.list->Init(nullptr, nullptr);
        // Scrolling runs the rebinding pass, which must cope with the empty pool and make no items
        // either.
        made.list->MoveRelative(Vector3(0, 300, 0));
        EXPECT_EQ(0, made.list->mList->get_Count());
        EXPECT_TRUE(LogCapture::Contains(c.noTemplate ? "UIDraggablePanel2: no template prefab"
                                                      : "UIDraggablePanel2: the template prefab carries no"))
            << LogCapture::All();
        EndOfFrame();
        EXPECT_EQ(0, LiveItemObjects(made.list));
    }
}

TEST_F(RecyclingList, DestroyingAListTakesItsItemsAlongAndReportsNothing)
{
    testscrolllist::ScrollList made = NewList();
    // Scrolling first means the list is destroyed while some items are bound and another waits for
    // reuse.
    made.list->MoveRelative(Vector3(0, 300, 0));
    LogCapture::Lines().clear();
    KestoEngine::Object::DestroyImmediate(made.list->get_gameObject());
    // Destruction put off to the end of the frame runs here, so a message from it is counted too.
    // One captured line of whatever kind fails the test.
    EndOfFrame();
    EXPECT_EQ(0u, LogCapture::Size()) << LogCapture::All();
}
} // namespace
} // namespace gameuitest
