// The endless scroller: its start (rows made, marker rows, heights and collider), the rows' freeing
// band, rebinding as the content moves with a row made only when none is free, and the touches on
// the content: the first finger drags, another finger does not but its release is no tap, a press
// without a drag is a tap on the nearest row, and the content is clamped at release.
#include <gtest/gtest.h>

#include "game/ui-widgets/card-views/EndlessScroller.h"
#include "game/ui-widgets/card-views/EndlessScrollerItem.h"
#include "game/ui-widgets/card-views/EndlessScrollerManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/game/ui-widgets/GridsWorld.h"
#include "zunda/UICamera.h"
#include "zunda/UIPanel.h"
#include "zunda/UIScrollBar.h"
#include "zunda/UISprite.h"

namespace gridstest
{
// A row that records what it is told.
class ProbeRow : public game::EndlessScrollerItem
{
    BRASK_CLASS(ProbeRow, game::EndlessScrollerItem)
public:
    void OnClick() override { Calls().push_back("OnClick " + get_gameObject()->get_name()->ToUTF8()); }
    void UpdateItemInfo(brask::Object* data) override
    {
        drawn = data;
        ++draws;
    }
    brask::Ref<brask::Object> drawn;
    int32_t draws;
};
void ProbeRow::Register(brask::ClassBuilder<ProbeRow>& c)
{
    c.Name("", "GridsProbeRow").Field("drawn", &ProbeRow::drawn).Field("draws", &ProbeRow::draws);
}

namespace
{
using game::EndlessScroller;
using game::EndlessScrollerItem;
using game::EndlessScrollerManager;
using KestoEngine::GameObject;
using KestoEngine::Vector3;

constexpr float kCell = 100.0f;

class Endless : public GridsWorld
{
protected:
    void SetUp() override
    {
        GridsWorld::SetUp();
        camera = NewEventCamera("events", 0);
        zunda::UICamera::currentCamera = camera->get_cachedCamera();
        zunda::UICamera::currentTouchID = 0;
        EndlessScrollerManager::ResetCountsForTests();
    }
    // A list of `count` data objects ("d0", "d1", …), cell 100 × 400, padding `padding`; with a
    // scroll bar its rows carry a picture of their cell's size, which gives the content bounds.
    void MakeList(int count, float padding = 0.0f, zunda::UIScrollBar* bar = nullptr)
    {
        GameObject* root = NewObject("List");
        root->AddComponent<zunda::UIPanel>()->set_clipRange(KestoEngine::Vector4(0, -225, 400, 550));
        content = NewObject("Content", root);
        content->AddComponent<KestoEngine::BoxCollider>();
        scroller = content->AddComponent<EndlessScroller>();
        prefab = NewObject("RowPrefab");
        prefab->AddComponent<ProbeRow>();
        if (bar != nullptr)
            NewWidget(prefab, NewMaterial("rows"), 1, "picture")
                ->get_transform()
                ->set_localScale(Vector3(400, kCell, 1));
        manager = root->AddComponent<EndlessScrollerManager>();
        manager->mPanel = root->GetComponent<zunda::UIPanel>();
        manager->scroller = scroller;
        manager->PrefabObject = prefab;
        manager->cellWidth = 400;
        manager->cellHeight = kCell;
        manager->cellPadiding = padding;
        manager->ScrollBar = bar;
        EndOfFrame(); // the scroller's Start makes its helper object
        data.clear();
        for (int i = 0; i < count; ++i)
        {
            brask::String* d = brask::String::New("d" + std::to_string(i));
            data.emplace_back(d);
            manager->AddScrollDataObjectList(d);
        }
        manager->StartEndlessScroll();
    }
    // The rows under the content, in hierarchy order.
    std::vector<ProbeRow*> Rows()
    {
        std::vector<ProbeRow*> rows;
        auto* found = content->GetComponentsInChildren<ProbeRow>(true);
        for (const brask::Ref<ProbeRow>& r : *found)
            rows.push_back(r.Get());
        return rows;
    }
    // The names of the rows that show data, sorted by index.
    std::vector<std::string> ShownNames()
    {
        std::vector<std::pair<float, std::string>> byY;
        for (ProbeRow* r : Rows())
            if (!r->mDestroyable)
                byY.emplace_back(-r->get_transform()->get_localPosition().y, r->get_gameObject()->get_name()->ToUTF8());
        std::sort(byY.begin(), byY.end());
        std::vector<std::string> names;
        for (auto& [y, name] : byY)
            names.push_back(name);
        return names;
    }
    // One frame of the scripts: every row's freeing test, then the manager's table update.
    void Tick()
    {
        for (ProbeRow* r : Rows())
            r->Update();
        manager->Update();
        scroller->Update();
    }
    void ContentAt(float y) { content->get_transform()->set_localPosition(Vector3(0, y, 0)); }
    float ContentY() { return content->get_transform()->get_localPosition().y; }
    // The touch at a screen pixel row (the screen's centre row is world y 0).
    void TouchAtWorldY(float y, int32_t touchID = 0)
    {
        zunda::UICamera::currentTouchID = touchID;
        zunda::UICamera::lastTouchPosition = KestoEngine::Vector2(kScreenWidth * 0.5f, kScreenHeight * 0.5f + y);
    }

    zunda::UICamera* camera = nullptr;
    GameObject* content = nullptr;
    GameObject* prefab = nullptr;
    EndlessScroller* scroller = nullptr;
    EndlessScrollerManager* manager = nullptr;
    std::vector<brask::Ref<brask::String>> data;
};

TEST_F(Endless, AnEmptyListHasNoRowsAndOnePaddingOfHeight)
{
    MakeList(0, 8);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(scroller->totalHeight, 8.0f);
    EXPECT_EQ(manager->mTransLastTemp->get_localPosition().y, kCell) << "one row above the first";
    EXPECT_EQ(manager->mTransFirstTemp->get_gameObject()->get_name()->ToUTF8(), "first rect");
    EXPECT_FALSE(manager->mTransFirstTemp->get_gameObject()->get_activeSelf());
}

TEST_F(Endless, StartMakesAtMostTenRowsEachBoundToItsObject)
{
    MakeList(25, 5);
    const std::vector<ProbeRow*> rows = Rows();
    ASSERT_EQ(rows.size(), 10u);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->get_gameObject()->get_name()->ToUTF8(), "ScrollItem " + std::to_string(i));
        EXPECT_EQ(rows[i]->drawn.Get(), data[i].Get()) << "drawn through UpdateItemInfo at once";
        EXPECT_EQ(rows[i]->get_transform()->get_localPosition().y, -105.0f * i);
    }
    EXPECT_EQ(scroller->totalHeight, 25 * kCell + 26 * 5.0f);
    KestoEngine::BoxCollider* box = content->GetComponent<KestoEngine::BoxCollider>();
    EXPECT_EQ(box->get_size(), Vector3(400, scroller->totalHeight, 1));
    EXPECT_EQ(box->get_center(), Vector3(0, -0.5f * scroller->totalHeight + 50, -2));
}

TEST_F(Endless, RowsAreFreedOnlyOutsideTheirBand)
{
    struct Case
    {
        const char* name;
        float yInCells; // content local y + row local y, in cell heights
        bool freed;
    };
    const Case cases[] = {
        {"2.5 cells above", 2.5f, true},
        {"1.9 cells above", 1.9f, false},
        {"5.9 cells below", -5.9f, false},
        {"6.1 cells below", -6.1f, true},
    };
    MakeList(3);
    ProbeRow* row = Rows()[0];
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        row->mDestroyable = false;
        ContentAt(100);
        row->get_transform()->set_localPosition(Vector3(0, c.yInCells * kCell - 100, 0));
        row->Update();
        EXPECT_EQ(row->mDestroyable, c.freed);
    }
}

TEST_F(Endless, ScrollingRebindsFreeRowsAndMakesOneOnlyWhenNoneIsFree)
{
    MakeList(25);
    EndlessScrollerManager::ResetCountsForTests();
    // Small moves bind nothing.
    ContentAt(0.4f);
    Tick();
    EXPECT_EQ(EndlessScrollerManager::BindsForTests(), 0);
    // Three and a half cells on: rows 0 and 1 lie above the band (over 2 cells) and are freed;
    // index 10 comes into the window and takes a freed row.
    ContentAt(350);
    Tick();
    EXPECT_EQ(EndlessScrollerManager::RowsMadeForTests(), 0) << "a free row is reused";
    EXPECT_EQ(ShownNames().back(), "ScrollItem 10");
    // A jump to the end: every old row is free and is rebound.
    ContentAt(1950);
    Tick();
    EXPECT_EQ(EndlessScrollerManager::RowsMadeForTests(), 0);
    const std::vector<std::string> expected = {"ScrollItem 18", "ScrollItem 19", "ScrollItem 20", "ScrollItem 21",
                                               "ScrollItem 22", "ScrollItem 23", "ScrollItem 24"};
    std::vector<std::string> shown = ShownNames();
    shown.erase(shown.begin(), shown.end() - static_cast<long>(expected.size()));
    EXPECT_EQ(shown, expected);
    for (ProbeRow* r : Rows())
    {
        const std::string name = r->get_gameObject()->get_name()->ToUTF8();
        if (!r->mDestroyable && name >= "ScrollItem 18")
        {
            EXPECT_EQ(static_cast<brask::String*>(r->drawn.Get())->ToUTF8(), "d" + name.substr(11));
        }
    }
}

TEST_F(Endless, WithEveryRowInUseANewRowIsMade)
{
    MakeList(25);
    EndlessScrollerManager::ResetCountsForTests();
    // The table update runs before the rows have looked at their band this frame: index 10 is
    // wanted and no row is marked free yet, so a row is made for it.
    ContentAt(350);
    manager->Update();
    EXPECT_EQ(EndlessScrollerManager::RowsMadeForTests(), 1);
    EXPECT_EQ(Rows().size(), 11u);
}

TEST_F(Endless, ARefillClearsTheRowsAndStartsAgainOnTheNewObjects)
{
    MakeList(25);
    ContentAt(700);
    Tick();
    KestoEngine::Transform* first = manager->mTransFirstTemp.Get();
    KestoEngine::Transform* last = manager->mTransLastTemp.Get();
    KestoEngine::BoxCollider* box = content->GetComponent<KestoEngine::BoxCollider>();

    manager->AllClearEndlessScroll();
    EXPECT_EQ(ContentY(), 0.0f) << "the content is back where it started";
    EXPECT_FALSE(box->get_enabled());
    EXPECT_EQ(manager->DataObjectList->get_Count(), 0);
    EXPECT_EQ(manager->EndlessItemList->get_Count(), 0);
    EndOfFrame(); // the rows' objects go
    EXPECT_TRUE(Rows().empty());

    data.clear();
    for (const char* name : {"n0", "n1", "n2"})
    {
        data.emplace_back(brask::String::New(name));
        manager->AddScrollDataObjectList(data.back().Get());
    }
    manager->StartEndlessScroll();
    const std::vector<ProbeRow*> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->get_gameObject()->get_name()->ToUTF8(), "ScrollItem " + std::to_string(i));
        EXPECT_EQ(rows[i]->drawn.Get(), data[i].Get());
        EXPECT_EQ(rows[i]->get_transform()->get_localPosition().y, -kCell * static_cast<float>(i));
    }
    EXPECT_EQ(manager->mTransFirstTemp.Get(), first) << "the marker rows serve again";
    EXPECT_EQ(manager->mTransLastTemp.Get(), last);
    EXPECT_EQ(last->get_localPosition().y, -2 * kCell);
    EXPECT_TRUE(box->get_enabled());
    EXPECT_EQ(scroller->totalHeight, 3 * kCell);
    // Moving on shows nothing past the three objects and makes no row.
    EndlessScrollerManager::ResetCountsForTests();
    ContentAt(150);
    Tick();
    EXPECT_EQ(EndlessScrollerManager::RowsMadeForTests(), 0);
    EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(Endless, TheScrollBarShowsTheWindowsShareFollowsTheContentAndMovesIt)
{
    GameObject* barObj = NewObject("Bar");
    zunda::UIScrollBar* bar = barObj->AddComponent<zunda::UIScrollBar>();
    bar->set_background(NewObject("Background", barObj)->AddComponent<zunda::UISprite>());
    bar->set_foreground(NewObject("Foreground", barObj)->AddComponent<zunda::UISprite>());
    MakeList(25, 0.0f, bar);
    // Rows span y 50 to -2450 against a window from -500 to 50: the window is 550 / 2500.
    EXPECT_EQ(bar->get_alpha(), 1.0f) << "the content is taller than the window";
    EXPECT_NEAR(bar->get_barSize(), 0.22f, 1e-5f);
    EXPECT_EQ(bar->get_scrollValue(), 0.0f);
    // The table update sets the bar without moving the content back.
    ContentAt(975);
    Tick();
    EXPECT_EQ(bar->get_scrollValue(), 0.5f);
    EXPECT_EQ(ContentY(), 975.0f);
    // The player's drag of the bar moves the content by its share of the range.
    bar->set_scrollValue(0.25f);
    EXPECT_EQ(ContentY(), 0.25f * (25 * kCell - 550));
    // Cleared, the bar hides.
    manager->AllClearEndlessScroll();
    EXPECT_EQ(bar->get_alpha(), 0.0f);
}

TEST_F(Endless, TheFirstFingerDragsTheContentAndAReleaseClampsIt)
{
    MakeList(25);
    TouchAtWorldY(0);
    scroller->OnPress(true);
    scroller->OnDrag(KestoEngine::Vector2(0, 0)); // the first drag event only records
    EXPECT_EQ(ContentY(), 0.0f);
    TouchAtWorldY(120);
    scroller->OnDrag(KestoEngine::Vector2(0, 120));
    EXPECT_EQ(ContentY(), 120.0f);
    // Past the start: the release clamps.
    TouchAtWorldY(-300);
    scroller->OnDrag(KestoEngine::Vector2(0, -420));
    scroller->OnPress(false);
    EXPECT_EQ(ContentY(), 0.0f);
    EXPECT_EQ(LogCapture::Count("OnClickEvent"), 0) << "a drag is no tap";
}

TEST_F(Endless, AnotherFingerMovesNothingButItsReleaseIsNoTap)
{
    MakeList(25);
    ContentAt(200);
    TouchAtWorldY(0, 1);
    scroller->OnPress(true);
    scroller->OnDrag(KestoEngine::Vector2(0, 0));
    TouchAtWorldY(150, 1);
    scroller->OnDrag(KestoEngine::Vector2(0, 150));
    EXPECT_EQ(ContentY(), 200.0f);
    scroller->OnPress(false);
    for (int i = 0; i < 30; ++i)
        scroller->Update(); // no fling either
    EXPECT_EQ(ContentY(), 200.0f);
    EXPECT_EQ(LogCapture::Count("OnClickEvent"), 0);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(Endless, APressWithoutADragTapsTheNearestRowTheEarlierOnATie)
{
    struct Case
    {
        const char* name;
        float touchY;
        const char* row;
    };
    const Case cases[] = {
        {"on row 2", -200, "OnClick ScrollItem 2"},
        {"halfway between rows 0 and 1", -50, "OnClick ScrollItem 0"},
    };
    MakeList(25);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Calls().clear();
        TouchAtWorldY(c.touchY);
        scroller->OnPress(true);
        RunFor(2.0); // a long press is still a tap
        scroller->OnPress(false);
        EXPECT_EQ(Calls(), std::vector<std::string>{c.row});
    }
    EXPECT_EQ(LogCapture::Count("OnClickEvent"), 2);
}

TEST_F(Endless, ContentNoTallerThanTheWindowReturnsToTheTopAtRelease)
{
    MakeList(4);
    TouchAtWorldY(0);
    scroller->OnPress(true);
    scroller->OnDrag(KestoEngine::Vector2(0, 0));
    TouchAtWorldY(90);
    scroller->OnDrag(KestoEngine::Vector2(0, 90));
    EXPECT_EQ(ContentY(), 90.0f);
    scroller->OnPress(false);
    EXPECT_EQ(ContentY(), 0.0f);
    for (int i = 0; i < 60; ++i)
        scroller->Update();
    EXPECT_EQ(ContentY(), 0.0f);
}

TEST_F(Endless, AReleaseAfterAQuickDragFlingsTheContentOn)
{
    MakeList(25);
    ContentAt(300);
    TouchAtWorldY(0);
    scroller->OnPress(true);
    GameFrame();
    TouchAtWorldY(40);
    scroller->OnDrag(KestoEngine::Vector2(0, 40)); // the fling's measure: press to first drag
    TouchAtWorldY(60);
    scroller->OnDrag(KestoEngine::Vector2(0, 60));
    scroller->OnPress(false);
    const float released = ContentY();
    scroller->Update();
    EXPECT_LT(ContentY(), released) << "an upward flick's speed lowers the content's y";
}
} // namespace
} // namespace gridstest
