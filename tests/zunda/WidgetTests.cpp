// The widget's change tracking through the panel's late update (moves, alpha, colour), its pivot
// and pixel snapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UIGeometry.h"

namespace zundatest
{
namespace
{
using KestoEngine::Color;
using KestoEngine::GameObject;
using KestoEngine::Vector3;
using zunda::UIDrawCall;
using zunda::UIPanel;
using zunda::UIWidget;

// Each test starts from a settled scene: one panel, one quad widget on the atlas material, already
// drawn once and with its fill counter back at zero. Whatever the counter shows later was
// therefore caused by the test's own changes and the late updates it runs.
class ZundaWidget : public ZundaWorld
{
protected:
    void SetUp() override
    {
        ZundaWorld::SetUp();
        root = NewObject("UI Root");
        panel = root->AddComponent<UIPanel>();
        atlas = NewMaterial("Atlas");
        widget = NewWidget(root, atlas, 0);
        // The first late update fills the new widget. It has to run before the counter is cleared,
        // otherwise that first fill would be counted in the tests.
        panel->LateUpdate();
        widget->fills = 0;
    }

    GameObject* root = nullptr;
    UIPanel* panel = nullptr;
    KestoEngine::Material* atlas = nullptr;
    QuadWidget* widget = nullptr;
};

TEST_F(ZundaWidget, OnlyCornerMovesAboveAThousandthRefill)
{
    struct Step
    {
        const char* name;
        float x;
        // Running total of fills since set-up, not the fills of this one step; the loop does not
        // clear the counter.
        int fills;
    };
    // Corner moves are compared with the last move that refilled.
    const Step steps[] = {{"0.0005", 0.0005f, 0}, {"0.0009", 0.0009f, 0}, {"0.002", 0.002f, 1}, {"back", 0.0f, 2}};
    // The widget was last filled at 0, so 0.0005 and 0.0009 are both measured from there and stay
    // under 0.001. The step to 0.002 is over it and refills, making 0.002 the new reference. Going
    // back to 0 is again a move of 0.002, hence the second fill.
    for (const Step& s : steps)
    {
        widget->get_cachedTransform()->set_localPosition(Vector3(s.x, 0, 0));
        panel->LateUpdate();
        EXPECT_EQ(s.fills, widget->fills) << s.name;
    }
}

// The journal of revisions lists a widget whose revision was raised (its colour set, a new
// widget made), once until it is taken, and no widget left as it was; past what it can list it
// answers that its list is not whole.
TEST_F(ZundaWidget, RevisionJournalListsEachChangedWidgetOnceAndTellsWhenItCouldNot)
{
    QuadWidget* still = NewWidget(root, atlas, 1, "still");
    panel->LateUpdate();
    std::vector<UIWidget*> changed;
    // The first take only empties what set-up and the new widget left in the journal, so its
    // answer is ignored. The second must then be whole and empty. A take replaces the contents of
    // the vector instead of appending to them, which the exact comparison further down relies on.
    UIWidget::TakeRevisionJournal(changed);
    ASSERT_TRUE(UIWidget::TakeRevisionJournal(changed));
    EXPECT_TRUE(changed.empty());
    const uint64_t before = widget->mRevision;
    widget->set_color(Color(1, 0, 0, 1));
    widget->set_color(Color(0, 1, 0, 1));
    QuadWidget* added = NewWidget(root, atlas, 2, "added");
    ASSERT_TRUE(UIWidget::TakeRevisionJournal(changed));
    EXPECT_NE(before, widget->mRevision);
    EXPECT_EQ(1, std::count(changed.begin(), changed.end(), widget));
    EXPECT_EQ(1, std::count(changed.begin(), changed.end(), added));
    EXPECT_EQ(0, std::count(changed.begin(), changed.end(), still));
    // Taken, it starts anew.
    widget->set_color(Color(0, 0, 1, 1));
    ASSERT_TRUE(UIWidget::TakeRevisionJournal(changed));
    EXPECT_EQ(std::vector<UIWidget*>{widget}, changed);
    // The loop makes one widget more than kMaxJournal. The take after it answers false, which
    // tells the caller that it cannot rely on the list to know what changed. That same take
    // restarts the journal, so the next one answers true again.
    for (size_t i = 0; i <= UIWidget::kMaxJournal; ++i)
        NewWidget(root, atlas, 3, "many");
    EXPECT_FALSE(UIWidget::TakeRevisionJournal(changed));
    EXPECT_TRUE(UIWidget::TakeRevisionJournal(changed));
}

// The limit itself counts as hidden: at 0.001 the widget is invisible, has no vertices and is not
// filled at all, while 0.002 shows it again with a single fill.
TEST_F(ZundaWidget, FinalAlphaOfAThousandthHides)
{
    widget->set_alpha(0.001f);
    panel->LateUpdate();
    EXPECT_FALSE(widget->get_isVisible());
    EXPECT_EQ(0, widget->fills);
    EXPECT_FALSE(widget->mGeom->get_hasVertices());
    widget->set_alpha(0.002f);
    panel->LateUpdate();
    EXPECT_TRUE(widget->get_isVisible());
    EXPECT_EQ(1, widget->fills);
}

// Two widgets share the atlas and so one draw call, while the third has its own material and draw
// call. This separates three costs: filling a widget, rebuilding the batch it is in, and touching
// other batches.
TEST_F(ZundaWidget, SameColourRefillsNothingAndAnotherRefillsOnlyItsBatch)
{
    QuadWidget* second = NewWidget(root, atlas, 1, "second");
    KestoEngine::Material* other = NewMaterial("Other");
    QuadWidget* elsewhere = NewWidget(root, other, 0, "elsewhere");
    panel->LateUpdate();
    UIDrawCall* dc = nullptr;
    zunda::BetterList<brask::Ref<UIDrawCall>>* list = panel->get_drawCalls();
    // The draw call is looked up by its material, so the test does not depend on the order in
    // which the panel lists its draw calls.
    for (int32_t i = 0; i < list->size; ++i)
        if ((*list)[i]->get_material() == atlas)
            dc = (*list)[i].Get();
    ASSERT_NE(nullptr, dc);
    widget->fills = second->fills = elsewhere->fills = 0;
    Mesh* before = ShownMesh(dc);

    // Setting the colour the widget already has must not mark it as changed: nothing is filled and
    // the draw call goes on showing the very same mesh object.
    widget->set_color(widget->get_color());
    panel->LateUpdate();
    EXPECT_EQ(0, widget->fills + second->fills + elsewhere->fills);
    EXPECT_EQ(before, ShownMesh(dc));

    widget->set_color(Color(1, 0, 0, 1));
    panel->LateUpdate();
    EXPECT_EQ(1, widget->fills);
    EXPECT_EQ(0, second->fills + elsewhere->fills);
    EXPECT_NE(before, ShownMesh(dc)); // the other mesh of the pair
    // Two quads of two triangles each. The second widget is still in the rebuilt mesh although it
    // was not filled again, so its earlier geometry was reused.
    EXPECT_EQ(4, dc->get_triangles());
    EXPECT_EQ(255, ShownMesh(dc)->GetColorBegin()[0].r);
    EXPECT_EQ(0, ShownMesh(dc)->GetColorBegin()[0].g);

    widget->set_alpha(0.5f); // alpha alone still changes colour only
    EXPECT_EQ(Color(1, 0, 0, 0.5f).r, widget->get_color().r);
    EXPECT_EQ(0.0f, widget->get_color().g);
}

// A new pivot moves the transform so that the quad stays where it is on screen. With a scale of 40
// × 20, going from the top-left corner at (80, 60) to the bottom-right one gives (80 + 40, 60 -
// 20) = (120, 40), and z stays 3. Both pivot changes together cost one fill, since filling waits
// for the late update.
TEST_F(ZundaWidget, APivotChangeKeepsTheFirstCornerWithTheLocalPositionRounded)
{
    UIWidget::Vector3 scale(40, 20, 1);
    widget->get_cachedTransform()->set_localScale(scale);
    widget->get_cachedTransform()->set_localPosition(Vector3(100, 50, 3));
    widget->fills = 0;
    widget->set_pivot(UIWidget::Pivot::TopLeft);
    // The centre pivot put the top-left corner at (100 - 20, 50 + 10).
    EXPECT_TRUE(widget->get_cachedTransform()->get_localPosition().Equals(Vector3(80, 60, 3)));
    widget->set_pivot(UIWidget::Pivot::BottomRight);
    EXPECT_TRUE(widget->get_cachedTransform()->get_localPosition().Equals(Vector3(120, 40, 3)));
    panel->LateUpdate();
    EXPECT_EQ(1, widget->fills);
}

// The scale is rounded first, 3.4 to 3 and 5.5 to 6, and z becomes 1. An axis on which the pivot
// is in the middle then needs a half unit if its size is odd, so that the edges fall on whole
// units: a centred width of 3 puts x at 10.5, while the even height of 6 leaves y at 8. An axis
// with the pivot on an edge takes whole units, as x does for TopLeft and Left.
TEST_F(ZundaWidget, MakePixelPerfectRoundsScaleAndPutsOddSizesOnHalfUnits)
{
    struct Case
    {
        UIWidget::Pivot pivot;
        Vector3 scale, position, expectedScale, expectedPosition;
    };
    const Case cases[] = {
        {UIWidget::Pivot::Center, {3.4f, 5.5f, 2}, {10.2f, 7.7f, 0.4f}, {3, 6, 1}, {10.5f, 8, 0}},
        {UIWidget::Pivot::TopLeft, {3.4f, 5.5f, 2}, {10.2f, 7.7f, 0.4f}, {3, 6, 1}, {10, 8, 0}},
        {UIWidget::Pivot::Left, {4, 5, 1}, {10.2f, 7.7f, 0}, {4, 5, 1}, {10, 7.5f, 0}},
    };
    for (const Case& c : cases)
    {
        // Pivot, scale and position are all written anew for each case, because the call under
        // test changes the scale and position left by the case before.
        widget->mPivot = c.pivot;
        widget->get_cachedTransform()->set_localScale(c.scale);
        widget->get_cachedTransform()->set_localPosition(c.position);
        widget->MakePixelPerfect();
        EXPECT_TRUE(widget->get_cachedTransform()->get_localScale().Equals(c.expectedScale)) << int(c.pivot);
        const Vector3 p = widget->get_cachedTransform()->get_localPosition();
        EXPECT_TRUE(p.Equals(c.expectedPosition)) << int(c.pivot) << ": " << p.x << ", " << p.y << ", " << p.z;
    }
}

// The panel's object changes its layer before the new child gets its widget. No late update is run
// here, so the correction and the warning have to come from adding the widget and giving it a
// material.
TEST_F(ZundaWidget, ALayerDifferentFromThePanelIsCorrectedWithAWarning)
{
    root->set_layer(8);
    QuadWidget* late = NewObject("late", root)->AddComponent<QuadWidget>();
    late->set_material(atlas);
    EXPECT_EQ(8, late->get_gameObject()->get_layer());
    EXPECT_TRUE(LogCapture::Contains("You can't place widgets on a layer different than the UIPanel that manages "
                                     "them.\nIf you want to move widgets to a different layer, parent them to a "
                                     "new panel instead."));
}
} // namespace
} // namespace zundatest
