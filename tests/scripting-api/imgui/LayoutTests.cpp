// The automatic layout: options on entries, the passes of groups (margins, padding, stretching,
// rounding, spaces) and the replay of a recorded tree in later events.
#include <gtest/gtest.h>

#include "tests/scripting-api/imgui/ImguiTestWorld.h"

namespace
{
using namespace imguitest;
using KE::EventType;
using KE::GUILayout;
using KE::GUILayoutUtility;
using Type = KE::GUILayoutOption::Type;

class ImguiLayout : public ImguiTest
{
protected:
    // A style whose margins are `margin` on every side.
    static KE::GUIStyle* MarginStyle(int left, int right, int top, int bottom)
    {
        KE::GUIStyle* style = KE::GUIStyle::New();
        SetOffset(style->get_margin(), left, right, top, bottom);
        return style;
    }
    static KE::GUILayoutEntry* Entry(int index, KE::GUILayoutGroup* group) { return group->entries->get_Item(index); }
};

TEST_F(ImguiLayout, OptionsOnOneEntry)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<Type, float>> options;
        float minWidth, maxWidth;
        int stretchWidth;
    };
    // The entry starts at width 0..0 with a style that stretches.
    const Case cases[] = {
        {"min 50 then max 30", {{Type::minWidth, 50}, {Type::maxWidth, 30}}, 30, 30, 0},
        {"min 50 raises the maximum", {{Type::minWidth, 50}}, 50, 50, 1},
        {"fixed width 0", {{Type::fixedWidth, 0}}, 0, 0, 0},
        {"max 0 stays 0", {{Type::maxWidth, 0}}, 0, 0, 0},
        {"max 80 without a minimum", {{Type::maxWidth, 80}}, 0, 80, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* options = KE::GUILayoutEntry::Options::New(c.options.size());
        for (size_t i = 0; i < c.options.size(); ++i)
            options->Data()[i] = Option(c.options[i].first, c.options[i].second);
        KE::GUILayoutEntry* e = KE::GUILayoutEntry::New(0, 0, 0, 0, KE::GUIStyle::get_none(), options);
        EXPECT_EQ(c.minWidth, e->minWidth);
        EXPECT_EQ(c.maxWidth, e->maxWidth);
        EXPECT_EQ(c.stretchWidth, e->stretchWidth);
    }
    // A stretching style loses its stretch to ExpandWidth(false); a weight of the wrong kind is refused.
    KE::GUILayoutEntry* e =
        KE::GUILayoutEntry::New(0, 0, 0, 0, KE::GUIStyle::get_none(), KE::LayoutOptions(GUILayout::ExpandWidth(false)));
    EXPECT_EQ(0, e->stretchWidth);
    EXPECT_EQ("System.InvalidCastException",
              CatchScriptException([] {
                  KE::GUILayoutEntry::New(0, 0, 0, 0, KE::GUIStyle::get_none(),
                                          KE::LayoutOptions(Option(Type::stretchWidth, 1.0F)));
              }).type);
}

TEST_F(ImguiLayout, AnEmptyRunGivesAZeroRoot)
{
    Pass(EventType::Layout, {0, 0}, [] {});
    const KE::Rect r = Root()->rect;
    EXPECT_EQ(0, r.x());
    EXPECT_EQ(0, r.y());
    EXPECT_EQ(0, r.width());
    EXPECT_EQ(0, r.height());
}

TEST_F(ImguiLayout, AWordWrappedEntryWithAFixedHeightIsNotMeasured)
{
    KE::GUIStyle* wrapping = KE::GUIStyle::New();
    NativeStyle(wrapping).m_WordWrap = true;
    ASSERT_TRUE(wrapping->get_isHeightDependantOnWidth());
    KE::GUIWordWrapSizer* sizer = KE::GUIWordWrapSizer::New(wrapping, KE::GUIContent::New(Str("some words")),
                                                            KE::LayoutOptions(GUILayout::Height(40)));
    EXPECT_EQ(40, sizer->forcedMinHeight);
    EXPECT_EQ(40, sizer->forcedMaxHeight);
    sizer->rect.set_width(1); // a width at which measuring would give another height
    sizer->CalcHeight();
    EXPECT_EQ(40, sizer->minHeight);
    EXPECT_EQ(40, sizer->maxHeight);
    // ImageOnly or a fixed height is not word wrapping.
    NativeStyle(wrapping).m_ImagePosition = 2;
    EXPECT_FALSE(wrapping->get_isHeightDependantOnWidth());
    NativeStyle(wrapping).m_ImagePosition = 0;
    NativeStyle(wrapping).m_FixedHeight = 10;
    EXPECT_FALSE(wrapping->get_isHeightDependantOnWidth());
}

TEST_F(ImguiLayout, AGroupWithoutAStyleHandsItsEdgeMarginsOut)
{
    KE::GUIStyle* four = MarginStyle(4, 4, 4, 4);
    KE::GUIStyle* padded = KE::GUIStyle::New();
    SetOffset(padded->get_padding(), 10, 10, 10, 10);
    struct Case
    {
        const char* name;
        KE::GUIStyle* group;
        float minWidth;
        int marginLeft;
    };
    // Two entries 30 wide with margins 4: the inner margins collapse to 4.
    const Case cases[] = {
        {"no style", KE::GUIStyle::get_none(), 64, 4},
        {"padding 10", padded, 84, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Pass(EventType::Layout, {0, 0}, [&] {
            GUILayout::BeginHorizontal(c.group, nullptr);
            GUILayoutUtility::GetRect(30, 20, four, nullptr);
            GUILayoutUtility::GetRect(30, 20, four, nullptr);
            GUILayout::EndHorizontal();
        });
        auto* group = static_cast<KE::GUILayoutGroup*>(Entry(0, Root()));
        EXPECT_EQ(64, group->childMinWidth);
        EXPECT_EQ(c.minWidth, group->minWidth);
        EXPECT_EQ(c.marginLeft, group->m_Margin->get_left());
    }
}

TEST_F(ImguiLayout, AVerticalGroupPlacesChildrenByTheirOwnLeftMargins)
{
    Pass(EventType::Layout, {0, 0}, [&] {
        GUILayout::BeginVertical(nullptr);
        GUILayoutUtility::GetRect(30, 20, MarginStyle(2, 0, 0, 0), nullptr);
        GUILayoutUtility::GetRect(30, 20, MarginStyle(6, 0, 0, 0), nullptr);
        GUILayout::EndVertical();
    });
    auto* group = static_cast<KE::GUILayoutGroup*>(Entry(0, Root()));
    EXPECT_EQ(2, group->m_Margin->get_left());
    const float x = group->rect.x();
    EXPECT_EQ(x, Entry(0, group)->rect.x());
    EXPECT_EQ(x + 4, Entry(1, group)->rect.x());
}

TEST_F(ImguiLayout, ExtraRoomGoesToStretchingEntriesByWeight)
{
    Pass(EventType::Layout, {0, 0}, [&] {
        GUILayout::BeginHorizontal(KE::LayoutOptions(GUILayout::Width(400)));
        GUILayoutUtility::GetRect(50, 20, KE::GUIStyle::New(), nullptr); // stretches with weight 1
        GUILayout::FlexibleSpace();                                      // weight 10000
        GUILayout::EndHorizontal();
    });
    auto* group = static_cast<KE::GUILayoutGroup*>(Entry(0, Root()));
    EXPECT_EQ(400, group->rect.width());
    EXPECT_EQ(10001, group->stretchableCountX);
    EXPECT_EQ(50, Entry(0, group)->rect.width()) << "50 + 350 / 10001, rounded";
    EXPECT_EQ(350, Entry(1, group)->rect.width());
    EXPECT_EQ(50, Entry(1, group)->rect.x());
}

TEST_F(ImguiLayout, PositionsRoundButTheNextChildContinuesFromTheUnroundedSum)
{
    KE::GUILayoutGroup* group = KE::GUILayoutGroup::New();
    group->isVertical = false;
    group->Add(KE::GUILayoutEntry::New(20.5F, 20.5F, 0, 0, nullptr));
    group->Add(KE::GUILayoutEntry::New(5, 5, 0, 0, nullptr));
    group->CalcWidth();
    group->SetHorizontal(10.5F, 25.5F);
    EXPECT_EQ(11, Entry(0, group)->rect.x());
    EXPECT_EQ(21, Entry(0, group)->rect.width());
    EXPECT_EQ(31, Entry(1, group)->rect.x()) << "10.5 + 20.5, not 11 + 21";
}

TEST_F(ImguiLayout, ASpaceKeepsTheMarginCollapseOfItsNeighbours)
{
    Pass(EventType::Layout, {0, 0}, [&] {
        GUILayout::BeginHorizontal(nullptr);
        GUILayoutUtility::GetRect(30, 20, MarginStyle(0, 4, 0, 0), KE::LayoutOptions(GUILayout::ExpandWidth(false)));
        GUILayout::Space(5);
        GUILayoutUtility::GetRect(30, 20, MarginStyle(6, 0, 0, 0), KE::LayoutOptions(GUILayout::ExpandWidth(false)));
        GUILayout::EndHorizontal();
    });
    auto* group = static_cast<KE::GUILayoutGroup*>(Entry(0, Root()));
    EXPECT_EQ(5, Entry(1, group)->rect.width());
    EXPECT_EQ(0, Entry(1, group)->rect.height());
    EXPECT_EQ(30 + 5 + 6, Entry(2, group)->rect.x() - Entry(0, group)->rect.x()) << "max(4, 6) beside the space";
    EXPECT_EQ(30 + 5 + 6 + 30, group->minWidth);
}

TEST_F(ImguiLayout, ReplayHandsOutTheRecordedRectangles)
{
    KE::Rect inLayout, inRepaint;
    const auto body = [&] {
        GUILayout::Space(10);
        const KE::Rect r = GUILayoutUtility::GetRect(30, 20, KE::GUIStyle::get_none(), nullptr);
        (KE::Event::get_current()->get_type() == EventType::Layout ? inLayout : inRepaint) = r;
    };
    Frame(EventType::Repaint, {0, 0}, body);
    EXPECT_EQ(0, inLayout.x());
    EXPECT_EQ(1, inLayout.width());
    EXPECT_EQ(1, inLayout.height());
    EXPECT_EQ(10, inRepaint.y()) << "below the space";
    EXPECT_EQ(20, inRepaint.height());
}

TEST_F(ImguiLayout, AUsedEventGetsTheDummyRectangleAndKeepsTheCursor)
{
    KE::Rect inUsed, inRepaint;
    const auto entry = [] { return GUILayoutUtility::GetRect(30, 20, KE::GUIStyle::get_none(), nullptr); };
    Pass(EventType::Layout, {0, 0}, [&] {
        GUILayout::Space(7);
        entry();
    });
    Pass(EventType::Used, {0, 0}, [&] { inUsed = entry(); });
    Pass(EventType::Repaint, {0, 0}, [&] {
        GUILayout::Space(7);
        inRepaint = entry();
    });
    EXPECT_EQ(1, inUsed.width());
    EXPECT_EQ(1, inUsed.height());
    EXPECT_EQ(7, inRepaint.y()) << "the used event took no entry";
}

TEST_F(ImguiLayout, ACallSequenceThatDiffersFromTheRecordedOneIsRefused)
{
    const auto one = [] { GUILayoutUtility::GetRect(30, 20, KE::GUIStyle::get_none(), nullptr); };
    Pass(EventType::Layout, {0, 0}, one);
    const Raised extra = CatchScriptException([&] {
        Pass(EventType::Repaint, {0, 0}, [&] {
            one();
            one();
        });
    });
    EXPECT_EQ((Raised{"System.ArgumentException",
                      "Getting control 1's position in a group with only 1 controls when doing Repaint\nAborting"}),
              extra);

    Pass(EventType::Layout, {0, 0}, one);
    EXPECT_EQ((Raised{"System.ArgumentException", "GUILayout: Mismatched LayoutGroup.Repaint"}),
              CatchScriptException([&] {
                  Pass(EventType::Repaint, {0, 0}, [] {
                      GUILayout::BeginHorizontal(nullptr);
                      GUILayout::EndHorizontal();
                  });
              }));
    EXPECT_EQ((Raised{"System.ArgumentException", "LayoutType needs to be of type GUILayoutGroup"}),
              CatchScriptException(
                  [] { GUILayoutUtility::CreateGUILayoutGroupInstanceOfType(KE::GUILayoutEntry::StaticClass()); }));
    EXPECT_EQ((Raised{"System.ArgumentException", "You can only call GUI functions from inside OnGUI."}),
              CatchScriptException([] { GUILayout::Space(3); }));
}

TEST_F(ImguiLayout, ComponentsAndWindowsKeepSeparateTrees)
{
    Pass(
        EventType::Layout, {0, 0}, [] { GUILayout::Space(3); }, 5);
    Pass(
        EventType::Layout, {0, 0},
        [] {
            GUILayout::Space(3);
            GUILayout::Space(4);
        },
        6);
    EXPECT_EQ(1, Root(5)->entries->get_Count());
    EXPECT_EQ(2, Root(6)->entries->get_Count());
    EXPECT_NE(GUILayoutUtility::SelectIDList(5, true), GUILayoutUtility::SelectIDList(5, false));
    EXPECT_EQ(GUILayoutUtility::get_spaceStyle(), GUILayoutUtility::get_spaceStyle());
    EXPECT_FALSE(GUILayoutUtility::get_spaceStyle()->get_stretchWidth());
}

TEST_F(ImguiLayout, AScrollGroupShrinksAndAsksForAScrollbar)
{
    KE::GUIStyle* bar = KE::GUIStyle::New();
    NativeStyle(bar).m_FixedHeight = 15;
    SetOffset(bar->get_margin(), 0, 0, 2, 0);
    struct Case
    {
        const char* name;
        float contentWidth;
        float minWidthAfterCalc;
    };
    for (const Case& c : {Case{"narrow content", 20, 20}, Case{"wide content", 50, 32}})
    {
        SCOPED_TRACE(c.name);
        KE::GUIScrollGroup* group = KE::GUIScrollGroup::New();
        group->horizontalScrollbar = bar;
        group->Add(KE::GUILayoutEntry::New(c.contentWidth, c.contentWidth, 10, 10, nullptr));
        group->CalcWidth();
        EXPECT_EQ(c.minWidthAfterCalc, group->minWidth);
    }
    KE::GUIScrollGroup* group = KE::GUIScrollGroup::New();
    group->horizontalScrollbar = bar;
    group->Add(KE::GUILayoutEntry::New(200, 200, 10, 10, nullptr));
    group->CalcWidth();
    group->SetHorizontal(0, 150);
    EXPECT_TRUE(group->needsHorizontalScrollbar);
    EXPECT_EQ(200, group->clientWidth);
    EXPECT_EQ(150, group->rect.width());
    group->CalcHeight();
    EXPECT_EQ(10 + 15 + 2, group->maxHeight);
}
} // namespace
