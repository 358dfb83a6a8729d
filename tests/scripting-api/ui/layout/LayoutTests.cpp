/*
 * Checks size queries, the rebuild queue and the row and column groups, with FixedSizes components
 * as layout elements whose numbers the tests choose. Adding components or marking a rectangle
 * queues a rebuild of its layout root, RenderStep works through the queue, and positions are read
 * afterwards. Building the rectangles queues work too, so a step is run before counting what a
 * single mark or setter adds. Writing a FixedSizes field queues nothing by itself, so its numbers
 * have to be set before the step that uses them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/imgui/GUIStyle.h"
#include "scripting-api/ui/graphics/CanvasUpdateRegistry.h"
#include "scripting-api/ui/graphics/LayoutInterfaces.h"
#include "scripting-api/ui/graphics/LayoutRebuilder.h"
#include "scripting-api/ui/graphics/LayoutUtility.h"
#include "scripting-api/ui/layout/LayoutGroup.h"
#include "tests/scripting-api/ui/layout/UILayoutWorld.h"

namespace uilayout
{
namespace
{
namespace K = KestoEngine;
namespace UI = KestoEngine::UI;

class LayoutTest : public UILayoutWorld
{
protected:
    // Makes a new canvas on each call, so two calls in one test give two independent layout roots,
    // which the test of rebuilder reuse depends on.
    K::RectTransform* Root()
    {
        return NewRect("Root", NewCanvas("Canvas")->get_transform()->GetComponent<K::RectTransform>(), 400, 300);
    }
};

// ---- size queries -------------------------------------------------------------------------------

struct Reporter
{
    // The higher number wins, even when it brings the smaller size.
    int priority;
    float min, preferred;
    // Last and with a default, so a table row names it only to switch a reporter off.
    bool enabled = true;
};

struct QueryCase
{
    const char* name;
    std::vector<Reporter> reporters;
    float min, preferred;
};

TEST_F(LayoutTest, SizeQueriesTakeTheHighestPriorityThenTheLargestValue)
{
    // In the first case priority 1 has no minimum, so the query falls back to priority 0 and gets
    // 20, while the preferred 50 of priority 1 beats the larger 200 below it. In the second the
    // preferred 50 is raised to the minimum of 70.
    const QueryCase cases[] = {
        {"element over group: its preferred, the group's minimum", {{0, 20, 200}, {1, -1, 50}}, 20, 50},
        {"element minimum above its preferred", {{0, 20, 200}, {1, 70, 50}}, 70, 70},
        {"equal priorities: the larger", {{1, 30, 30}, {1, 80, 80}}, 80, 80},
        {"negative values give nothing", {{1, -1, -1}, {0, 40, 40}}, 40, 40},
        {"no value at all", {{1, -1, -1}}, 0, 0},
        {"disabled reporter takes no part", {{1, 90, 90, false}, {0, 10, 10}}, 10, 10},
        {"preferred never below minimum", {{1, 60, 10}}, 60, 60},
    };
    for (const QueryCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        K::RectTransform* rect = NewRect("R", Root(), 10, 10);
        for (const Reporter& r : c.reporters)
        {
            FixedSizes* s = Sizes(rect);
            s->m_Priority = r.priority;
            // Widths and heights get the same numbers, so one expected pair serves both axes. The
            // flexible sizes stay at -1, which is why the flexible query gives 0 in each case.
            s->Widths(r.min, r.preferred, -1);
            s->Heights(r.min, r.preferred, -1);
            s->set_enabled(r.enabled);
        }
        EXPECT_FLOAT_EQ(c.min, UI::LayoutUtility::GetMinWidth(rect));
        EXPECT_FLOAT_EQ(c.preferred, UI::LayoutUtility::GetPreferredWidth(rect));
        EXPECT_FLOAT_EQ(c.min, UI::LayoutUtility::GetMinSize(rect, 1));
        EXPECT_FLOAT_EQ(c.preferred, UI::LayoutUtility::GetPreferredSize(rect, 7)) << "any other axis: vertical";
        EXPECT_FLOAT_EQ(0, UI::LayoutUtility::GetFlexibleWidth(rect));
    }
}

TEST_F(LayoutTest, AQueryOnANullRectangleGivesZeroWhateverTheDefault)
{
    // A non-null marker, so that the null check below proves the call itself wrote to source.
    brask::Object* source = reinterpret_cast<brask::Object*>(1);
    // The default of 5 differs from the 0 of a null rectangle and from the 12 set further down, so
    // each result tells which path produced it.
    EXPECT_EQ(0.0f, UI::LayoutUtility::GetLayoutProperty(nullptr, &UI::ILayoutElement::CallMinWidth, 5.0f, source));
    EXPECT_EQ(nullptr, source);
    K::RectTransform* rect = NewRect("R", Root(), 10, 10);
    EXPECT_EQ(5.0f, UI::LayoutUtility::GetLayoutProperty(rect, &UI::ILayoutElement::CallMinWidth, 5.0f))
        << "an object without a value gives the default";
    FixedSizes* s = Sizes(rect);
    s->Widths(12, -1, -1);
    EXPECT_EQ(12.0f, UI::LayoutUtility::GetLayoutProperty(rect, &UI::ILayoutElement::CallMinWidth, 5.0f, source));
    EXPECT_EQ(static_cast<brask::Object*>(s), source);
}

// ---- rebuilder ----------------------------------------------------------------------------------

TEST_F(LayoutTest, ARectangleUnderOnlyADisabledGroupIsItsOwnRootAndQueuesNothingWithoutAController)
{
    K::RectTransform* row = Root();
    auto* group = row->get_gameObject()->AddComponent<UI::HorizontalLayoutGroup>();
    K::RectTransform* child = NewRect("Child", row, 10, 10);
    Sizes(child);
    RenderStep();
    // The group is switched off only after a first layout, and another step then empties the
    // queue, so the counts below come from the marks alone.
    group->set_enabled(false);
    RenderStep();
    ASSERT_EQ(0, LayoutQueueCount());
    // With the row's group off, the search for a root ends at the child itself. The child has a
    // layout element but nothing that controls a layout, so there is nothing to rebuild. A null
    // rectangle must add no entry either.
    UI::LayoutRebuilder::MarkLayoutForRebuild(child);
    EXPECT_EQ(0, LayoutQueueCount());
    UI::LayoutRebuilder::MarkLayoutForRebuild(nullptr);
    EXPECT_EQ(0, LayoutQueueCount());
}

TEST_F(LayoutTest, NestedGroupsQueueTheOutermostRootOnceHoweverOftenMarked)
{
    K::RectTransform* outer = Root();
    outer->get_gameObject()->AddComponent<UI::VerticalLayoutGroup>();
    K::RectTransform* inner = NewRect("Inner", outer, 10, 10);
    inner->get_gameObject()->AddComponent<UI::HorizontalLayoutGroup>();
    K::RectTransform* leaf = NewRect("Leaf", inner, 10, 10);
    FixedSizes* sizes = Sizes(leaf);
    RenderStep();
    ASSERT_EQ(0, LayoutQueueCount());
    // The first step has already calculated the leaf; starting again from 0 makes the count below
    // stand for the next step alone.
    sizes->m_Calculations = 0;

    // Three requests from two levels all lead up through the inner group to the outer one. The
    // queue has to keep a single entry for them, or the leaf would be calculated more than once in
    // the step.
    UI::LayoutRebuilder::MarkLayoutForRebuild(leaf);
    UI::LayoutRebuilder::MarkLayoutForRebuild(inner);
    K::RectTransform::SendReapplyDrivenProperties(leaf);
    ASSERT_EQ(1, LayoutQueueCount());
    UI::ICanvasElement* queued = UI::CanvasUpdateRegistry::get_instance()->m_LayoutRebuildQueue->get_Item(0);
    // The entry stands for the outermost rectangle, not for the leaf or the inner group that was
    // marked.
    EXPECT_EQ(static_cast<K::Transform*>(outer), UI::ICanvasElement::CallTransform(queued));
    EXPECT_EQ(std::string("(Layout Rebuilder for) ") + outer->ToString()->ToUTF8(), UI::ElementText(queued)->ToUTF8());
    RenderStep();
    EXPECT_EQ(1, sizes->m_Calculations) << "one rebuild of the whole tree";
    EXPECT_EQ(0, LayoutQueueCount());
}

// Rebuilders are reused frame after frame, but never while the queue still holds them: two roots
// queued in one frame keep two rebuilders, each laying out its own root.
TEST_F(LayoutTest, RebuildersAreReusedOnlyOnceTheQueueHasEmptied)
{
    K::RectTransform* first = Root();
    first->get_gameObject()->AddComponent<UI::HorizontalLayoutGroup>();
    K::RectTransform* second = Root();
    second->get_gameObject()->AddComponent<UI::HorizontalLayoutGroup>();
    FixedSizes* firstSizes = Sizes(NewRect("First child", first, 10, 10));
    FixedSizes* secondSizes = Sizes(NewRect("Second child", second, 10, 10));
    RenderStep();
    // Copies the pointers out of the queue, because the next step empties it while frame1 is still
    // needed for the comparison.
    auto queued = [] {
        UI::CanvasUpdateRegistry::Queue* queue = UI::CanvasUpdateRegistry::get_instance()->m_LayoutRebuildQueue.Get();
        std::vector<UI::ICanvasElement*> elements;
        for (int32_t i = 0; i < queue->get_Count(); ++i)
            elements.push_back(queue->get_Item(i));
        return elements;
    };

    UI::LayoutRebuilder::MarkLayoutForRebuild(first);
    const std::vector<UI::ICanvasElement*> frame1 = queued();
    ASSERT_EQ(1u, frame1.size());
    RenderStep();
    // The roots are marked in reverse order on purpose. The rebuilder that served the first root
    // in the earlier frame now has to serve the second, which shows that it takes on a new root
    // when reused.
    UI::LayoutRebuilder::MarkLayoutForRebuild(second);
    UI::LayoutRebuilder::MarkLayoutForRebuild(first);
    const std::vector<UI::ICanvasElement*> frame2 = queued();
    ASSERT_EQ(2u, frame2.size());
    EXPECT_EQ(frame1[0], frame2[0]) << "the emptied queue's rebuilder serves again";
    EXPECT_NE(frame2[0], frame2[1]);
    EXPECT_EQ(static_cast<K::Transform*>(second), UI::ICanvasElement::CallTransform(frame2[0]));
    EXPECT_EQ(static_cast<K::Transform*>(first), UI::ICanvasElement::CallTransform(frame2[1]));
    // Cleared so that one calculation each proves that neither root was skipped or laid out twice.
    firstSizes->m_Calculations = secondSizes->m_Calculations = 0;
    RenderStep();
    EXPECT_EQ(1, firstSizes->m_Calculations);
    EXPECT_EQ(1, secondSizes->m_Calculations);
}

TEST_F(LayoutTest, ARebuildOutsideTheLayoutStageChangesNothing)
{
    K::RectTransform* row = Root();
    auto* group = row->get_gameObject()->AddComponent<UI::HorizontalLayoutGroup>();
    group->set_childForceExpandWidth(false);
    K::RectTransform* child = NewRect("Child", row, 10, 10);
    Sizes(child)->Widths(50, 100, -1);
    // Called by hand, without a render step: adding the group has queued the row, and a step would
    // lay it out through the queue and hide what the single stages do.
    auto* rebuilder = brask::NewObject<UI::LayoutRebuilder>();
    rebuilder->Ctor(row);
    for (UI::CanvasUpdate stage : {UI::CanvasUpdate::Prelayout, UI::CanvasUpdate::PostLayout,
                                   UI::CanvasUpdate::PreRender, UI::CanvasUpdate::LatePreRender})
        rebuilder->Rebuild(stage);
    EXPECT_FLOAT_EQ(10, WidthOf(child));
    // The row is 400 wide and doesn't force-expand, so the layout stage gives the child its
    // preferred 100 rather than its minimum of 50 or the 10 it started with.
    rebuilder->Rebuild(UI::CanvasUpdate::Layout);
    EXPECT_FLOAT_EQ(100, WidthOf(child));
}

TEST_F(LayoutTest, ADestroyedRootIsDroppedBeforeTheLayoutStage)
{
    K::RectTransform* row = Root();
    row->get_gameObject()->AddComponent<UI::HorizontalLayoutGroup>();
    // Adding the group queued the row without an explicit mark. The entry is still there when the
    // object is destroyed, so the step has to drop it instead of laying out a destroyed rectangle.
    ASSERT_EQ(1, LayoutQueueCount());
    K::Object::DestroyImmediate(row->get_gameObject());
    RenderStep();
    EXPECT_EQ(0, LayoutQueueCount());
}

// ---- rows and columns ---------------------------------------------------------------------------

struct RowCase
{
    const char* name;
    bool forceExpand;
    float width;
    K::TextAnchor alignment;
    // Expected left edges of the two children, and the width that both must have.
    float x0, x1, w;
};

TEST_F(LayoutTest, ARowPlacesItsChildrenAlongByMinimumPreferredAndFlexibleSizes)
{
    // Padding of 20 and spacing of 5 give a minimum of 25 + 2 x 50 = 125 and a preferred width of
    // 225. At 300, centring moves the children by (300 - 225) / 2 = 37.5, while force-expand makes
    // each (300 - 25) / 2 = 137.5 wide. At 175, halfway from 125 to 225, each child is halfway
    // from 50 to 100, so 75, and the second starts at 10 + 75 + 5 = 90. At 100 they stay at 50 and
    // end at 115, past the row's edge.
    const RowCase cases[] = {
        {"preferred fits, upper left", false, 300, K::TextAnchor::UpperLeft, 10, 115, 100},
        {"preferred fits, centred", false, 300, K::TextAnchor::MiddleCenter, 47.5f, 152.5f, 100},
        {"force-expand shares the surplus", true, 300, K::TextAnchor::UpperLeft, 10, 152.5f, 137.5f},
        {"between minimum and preferred", false, 175, K::TextAnchor::UpperLeft, 10, 90, 75},
        {"between, alignment has no say", false, 175, K::TextAnchor::LowerRight, 10, 90, 75},
        {"below the minimum overflows", false, 100, K::TextAnchor::UpperLeft, 10, 65, 50},
    };
    for (const RowCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        K::RectTransform* row = NewRect("Row", Root(), c.width, 100);
        auto* group = row->get_gameObject()->AddComponent<UI::HorizontalLayoutGroup>();
        group->set_padding(K::RectOffset::New(10, 10, 0, 0));
        group->set_spacing(5);
        group->set_childForceExpandWidth(c.forceExpand);
        group->set_childAlignment(c.alignment);
        K::RectTransform* a = NewRect("A", row, 10, 10);
        K::RectTransform* b = NewRect("B", row, 10, 10);
        Sizes(a)->Widths(50, 100, -1);
        Sizes(b)->Widths(50, 100, -1);
        RenderStep();
        EXPECT_FLOAT_EQ(c.x0, LeftOf(a));
        EXPECT_FLOAT_EQ(c.x1, LeftOf(b));
        EXPECT_FLOAT_EQ(c.w, WidthOf(a));
        EXPECT_FLOAT_EQ(c.w, WidthOf(b));
        // These totals come from children, padding and spacing, so they are the same at any row
        // width. The children bring no flexible size; force-expand counts each as 1, which makes
        // 2.
        EXPECT_FLOAT_EQ(125, group->get_minWidth());
        EXPECT_FLOAT_EQ(225, group->get_preferredWidth());
        EXPECT_FLOAT_EQ(c.forceExpand ? 2 : 0, group->get_flexibleWidth());
    }
}

TEST_F(LayoutTest, AcrossARowAChildIsSizedAndPlacedByTheAlignmentsRow)
{
    const struct
    {
        K::TextAnchor alignment;
        bool forceExpand;
        // The preferred 30 leaves 70 of the row's height of 100: middle puts half of it, 35, above
        // the child and lower puts all of it there. Force-expand stretches the child to 100, which
        // leaves the alignment nothing to distribute.
        float top, height;
    } cases[] = {
        {K::TextAnchor::UpperLeft, false, 0, 30},
        {K::TextAnchor::MiddleLeft, false, 35, 30},
        {K::TextAnchor::LowerRight, false, 70, 30},
        {K::TextAnchor::MiddleCenter, true, 0, 100},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.alignment));
        K::RectTransform* row = NewRect("Row", Root(), 300, 100);
        auto* group = row->get_gameObject()->AddComponent<UI::HorizontalLayoutGroup>();
        group->set_childForceExpandHeight(c.forceExpand);
        group->set_childAlignment(c.alignment);
        K::RectTransform* a = NewRect("A", row, 10, 10);
        // The two heights differ, so a result of 30 shows that the preferred one was used.
        Sizes(a)->Heights(20, 30, -1);
        RenderStep();
        EXPECT_FLOAT_EQ(c.top, TopOf(a));
        EXPECT_FLOAT_EQ(c.height, HeightOf(a));
    }
}

TEST_F(LayoutTest, AColumnStacksDownwardsAndSkipsIgnoredAndInactiveChildren)
{
    K::RectTransform* column = NewRect("Column", Root(), 100, 300);
    auto* group = column->get_gameObject()->AddComponent<UI::VerticalLayoutGroup>();
    group->set_childForceExpandHeight(false);
    group->set_spacing(5);
    K::RectTransform* a = NewRect("A", column, 10, 10);
    K::RectTransform* ignored = NewRect("Ignored", column, 10, 10);
    K::RectTransform* inactive = NewRect("Inactive", column, 10, 10);
    K::RectTransform* b = NewRect("B", column, 10, 10);
    // All four ask for 40, so a child counted by mistake would show up: with the ignored and the
    // inactive one included, B would start at 135 instead of 45 and the preferred height would be
    // 175 instead of 85.
    for (K::RectTransform* r : {a, ignored, inactive, b})
        Sizes(r)->Heights(40, 40, -1);
    // A plain field write, which queues no rebuild. It takes effect because the layout queued
    // while building has not run yet; after the render step it would go unnoticed.
    ignored->GetComponent<FixedSizes>()->m_Ignore = true;
    inactive->get_gameObject()->SetActive(false);
    RenderStep();
    EXPECT_FLOAT_EQ(0, TopOf(a));
    EXPECT_FLOAT_EQ(45, TopOf(b));
    EXPECT_FLOAT_EQ(100, WidthOf(b)) << "force-expand width fills across";
    EXPECT_FLOAT_EQ(10, HeightOf(ignored)) << "the ignored child keeps its rectangle";
    EXPECT_FLOAT_EQ(85, group->get_preferredHeight());
}

TEST_F(LayoutTest, AnEmptyGroupReportsItsPadding)
{
    K::RectTransform* row = NewRect("Row", Root(), 300, 100);
    auto* group = row->get_gameObject()->AddComponent<UI::HorizontalLayoutGroup>();
    // Four different numbers, so each sum points to its own pair: 3 + 4 = 7 across and 5 + 6 = 11
    // down.
    group->set_padding(K::RectOffset::New(3, 4, 5, 6));
    RenderStep();
    EXPECT_FLOAT_EQ(7, group->get_minWidth());
    EXPECT_FLOAT_EQ(7, group->get_preferredWidth());
    EXPECT_FLOAT_EQ(11, group->get_minHeight());
    EXPECT_FLOAT_EQ(11, group->get_preferredHeight());
    EXPECT_FLOAT_EQ(0, group->get_flexibleWidth());
}

TEST_F(LayoutTest, SettersMarkTheLayoutDirtyOnlyOnAChange)
{
    K::RectTransform* row = NewRect("Row", Root(), 300, 100);
    auto* group = row->get_gameObject()->AddComponent<UI::HorizontalLayoutGroup>();
    group->set_spacing(5);
    RenderStep();
    ASSERT_EQ(0, LayoutQueueCount());
    group->set_spacing(5);
    // UpperLeft and true are what a new group already holds, so these two calls are no change
    // although the test never set them before.
    group->set_childAlignment(K::TextAnchor::UpperLeft);
    group->set_childForceExpandWidth(true);
    EXPECT_EQ(0, LayoutQueueCount()) << "same values";
    // Padding is an object, and a different object counts as a change whatever numbers it holds.
    group->set_padding(K::RectOffset::New(0, 0, 0, 0));
    EXPECT_EQ(1, LayoutQueueCount()) << "a new offset, equal numbers";
    // Empties the queue, so that the next count belongs to the spacing.
    RenderStep();
    group->set_spacing(6);
    EXPECT_EQ(1, LayoutQueueCount());
}
} // namespace
} // namespace uilayout
