// The two passes of a layout group and of a scroll group. The width pass and the height pass are
// one algorithm along one axis; an Axis names which fields of entries, offsets and styles it
// reads. A group stacks its children along one axis (horizontal groups along x, vertical groups
// along y) and gives every child its own extent across the other.
#include "scripting-api/imgui/GUILayoutGroup.h"

#include <algorithm>

#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/imgui/Event.h"
#include "scripting-api/imgui/GUIStyle.h"

namespace KestoEngine
{
namespace
{
// Measures and places trees of layout entries. Measuring goes from the children up: CalcAxis asks
// each child for its range and stores the sums, the range and the stretch weight in the group.
// Placing goes from the top down: SetAxis splits a given size among the children using those
// stored values, so it must follow CalcAxis on the same axis. Widths are measured and placed
// before heights, because a scroll group learns from its width whether a horizontal scrollbar will
// take up height. GUIScrollGroup wraps both steps, keeping the content's real size apart from the
// smaller size it reports to its parent.
struct Axis
{
    bool horizontal;

    // Min, Max and Stretch return references, so a pass can read a child's values and also write
    // the group's own through them.
    float& Min(GUILayoutEntry& e) const { return horizontal ? e.minWidth : e.minHeight; }
    float& Max(GUILayoutEntry& e) const { return horizontal ? e.maxWidth : e.maxHeight; }
    int32_t& Stretch(GUILayoutEntry& e) const { return horizontal ? e.stretchWidth : e.stretchHeight; }
    int32_t Start(RectOffset* o) const { return horizontal ? o->get_left() : o->get_top(); }
    int32_t End(RectOffset* o) const { return horizontal ? o->get_right() : o->get_bottom(); }
    void SetStart(RectOffset* o, int32_t v) const { horizontal ? o->set_left(v) : o->set_top(v); }
    void SetEnd(RectOffset* o, int32_t v) const { horizontal ? o->set_right(v) : o->set_bottom(v); }
    // When the child is itself a group, this leads back into CalcAxis, which is how measuring
    // reaches nested entries.
    void Calc(GUILayoutEntry& e) const { horizontal ? e.CalcWidth() : e.CalcHeight(); }
    void Set(GUILayoutEntry& e, float position, float size) const
    {
        horizontal ? e.SetHorizontal(position, size) : e.SetVertical(position, size);
    }
    // True when the group places its children one after another along this axis.
    bool Stacks(const GUILayoutGroup& g) const { return horizontal ? !g.isVertical : g.isVertical; }
};

// Spaces are recognised by the identity of the shared style. The null test keeps an entry without
// a style from matching while the space style has not been created.
bool IsSpace(GUILayoutEntry& e)
{
    return e.m_Style.Get() == GUILayoutUtility::s_SpaceStyle.Get() && e.m_Style.Get() != nullptr;
}

GUIStyle* StyleOf(GUILayoutEntry& e)
{
    if (e.m_Style.Get() == nullptr)
        brask::RaiseNullReference();
    return e.m_Style;
}

// Works out the group's range along one axis from its children, then applies padding, options and
// the style's fixed size, in that order.
void CalcAxis(GUILayoutGroup& g, const Axis axis)
{
    GUIStyle* style = StyleOf(g);
    RectOffset* padding = style->get_padding();
    // These are references into the group: the sums built here stay there for SetAxis to divide
    // the room by.
    float& childMin = axis.horizontal ? g.childMinWidth : g.childMinHeight;
    float& childMax = axis.horizontal ? g.childMaxWidth : g.childMaxHeight;
    int32_t& stretchable = axis.horizontal ? g.stretchableCountX : g.stretchableCountY;
    const int32_t count = g.entries->get_Count();
    // An empty group is as large as its padding: 4 left and 4 right give a width of exactly 8. The
    // child sums keep their old values, which does no harm as there are no children to place.
    if (count == 0)
    {
        axis.Min(g) = axis.Max(g) =
            static_cast<float>(axis.horizontal ? padding->get_horizontal() : padding->get_vertical());
        return;
    }
    childMin = childMax = 0;
    stretchable = 0;
    int32_t startMargin = 0, endMargin = 0;
    // Across the stacking direction the children lie side by side in the same span, so the largest
    // one decides the size.
    if (!axis.Stacks(g))
    {
        bool first = true;
        for (int32_t i = 0; i < count; ++i)
        {
            GUILayoutEntry& child = *g.entries->get_Item(i);
            // Measure before reading the margin: a child group without a style sets its own margin
            // during this call.
            axis.Calc(child);
            RectOffset* m = child.get_margin();
            if (!IsSpace(child))
            {
                // The first real child seeds the margins. Starting the minimum at 0 would keep it
                // at 0 for any positive margins.
                if (first)
                {
                    startMargin = axis.Start(m);
                    endMargin = axis.End(m);
                    first = false;
                }
                else
                {
                    startMargin = std::min(startMargin, axis.Start(m));
                    endMargin = std::min(endMargin, axis.End(m));
                }
                // Across the stacking direction: widths keep the child's margins, heights do not.
                const float across = axis.horizontal ? static_cast<float>(m->get_horizontal()) : 0.0F;
                childMin = std::max(childMin, axis.Min(child) + across);
                childMax = std::max(childMax, axis.Max(child) + across);
            }
            // Spaces are left out of the size and the margins, but their stretch weight counts.
            stretchable += axis.Stretch(child);
        }
        if (axis.horizontal)
        {
            // Removes the margin common to all children, leaving the width between those margins.
            // With minimum widths 50 (margins 4 and 4) and 30 (margins 10 and 10), the sums are 58
            // and 50; the larger, 58, less 4 + 4 gives 50.
            childMin -= static_cast<float>(startMargin + endMargin);
            childMax -= static_cast<float>(startMargin + endMargin);
        }
    }
    else
    {
        // Along the stacking direction sizes add up. Two children of height 20 and 30, all margins
        // 4 and spacing 2, give 20 + 2, then 4 + 30 + 2, so 58; taking off the last spacing leaves
        // 56. The outer margins are not in this sum but are kept in startMargin and endMargin.
        int32_t previousEnd = 0;
        bool first = true;
        for (int32_t i = 0; i < count; ++i)
        {
            GUILayoutEntry& child = *g.entries->get_Item(i);
            axis.Calc(child);
            RectOffset* m = child.get_margin();
            if (!IsSpace(child))
            {
                // Neighbouring margins collapse to the larger one.
                const int32_t gap = first ? 0 : std::max(previousEnd, axis.Start(m));
                childMin += static_cast<float>(gap) + axis.Min(child) + g.spacing;
                childMax += static_cast<float>(gap) + axis.Max(child) + g.spacing;
                previousEnd = axis.End(m);
                first = false;
            }
            else
            {
                // A space adds its bare size and leaves previousEnd alone, so the margins of the
                // real children on either side still collapse with each other.
                childMin += axis.Min(child);
                childMax += axis.Max(child);
            }
            stretchable += axis.Stretch(child);
        }
        // Each real child added one spacing, but nothing follows the last one.
        childMin -= g.spacing;
        childMax -= g.spacing;
        startMargin = axis.Start(g.entries->get_Item(0)->get_margin());
        endMargin = previousEnd;
    }

    float padStart = 0, padEnd = 0;
    const bool userSpecified = axis.horizontal ? g.userSpecifiedWidth : g.userSpecifiedHeight;
    if (style != GUIStyle::get_none() || userSpecified)
    {
        // Padding and the children's edge margins overlap instead of adding up: padding 6 with
        // margin 4 reserves 6.
        padStart = static_cast<float>(std::max(axis.Start(padding), startMargin));
        padEnd = static_cast<float>(std::max(axis.End(padding), endMargin));
    }
    else
    {
        // A group without a style hands its children's edge margins out as its own margin.
        axis.SetStart(g.m_Margin, startMargin);
        // The parent reads this margin through get_margin right after measuring the group, so an
        // unstyled group is spaced as if its children stood directly in the parent.
        axis.SetEnd(g.m_Margin, endMargin);
    }
    // A minimum that is already set, for example by an option, acts as a floor under the content's
    // size.
    axis.Min(g) = std::max(axis.Min(g), childMin + padStart + padEnd);
    // A maximum of 0 means none was given: the group takes its children's maximum and may stretch
    // as they do. A given maximum turns stretching off.
    if (axis.Max(g) == 0.0F)
    {
        const bool styleStretches = axis.horizontal ? style->get_stretchWidth() : style->get_stretchHeight();
        axis.Stretch(g) += stretchable + (styleStretches ? 1 : 0);
        axis.Max(g) = childMax + padStart + padEnd;
    }
    else
        axis.Stretch(g) = 0;
    // The minimum wins over a smaller maximum: with a maximum of 50 and content that needs 80,
    // both end up as 80.
    axis.Max(g) = std::max(axis.Max(g), axis.Min(g));
    // A fixed size in the style comes last and overrides the content as well as the options; 0
    // means the style has none.
    const float fixed = axis.horizontal ? style->get_fixedWidth() : style->get_fixedHeight();
    if (fixed != 0.0F)
    {
        axis.Min(g) = axis.Max(g) = fixed;
        axis.Stretch(g) = 0;
    }
}

// Gives the group its position and size on one axis and divides that span among the children,
// using the sums CalcAxis left in the group.
void SetAxis(GUILayoutGroup& g, const Axis axis, float position, float size)
{
    if (axis.horizontal)
    {
        g.rect.set_x(position);
        g.rect.set_width(size);
    }
    else
    {
        g.rect.set_y(position);
        g.rect.set_height(size);
        if (g.entries->get_Count() == 0)
            return;
    }
    const int32_t count = g.entries->get_Count();
    // With resetCoords the children are placed relative to the group's own origin instead of
    // sharing its parent's coordinates.
    float cx = g.resetCoords ? 0.0F : position;
    GUIStyle* style = StyleOf(g);
    RectOffset* padding = style->get_padding();
    const bool styled = style != GUIStyle::get_none();

    if (!axis.Stacks(g))
    {
        const auto place = [&](GUILayoutEntry& child, float at, float w) {
            // A stretching child takes the whole span; any other is held to its range. For a span
            // of 200, a child with range 50 to 120 gets 120 if it does not stretch.
            axis.Set(child, at, axis.Stretch(child) != 0 ? w : Mathf::Clamp(w, axis.Min(child), axis.Max(child)));
        };
        if (styled)
            for (int32_t i = 0; i < count; ++i)
            {
                GUILayoutEntry& child = *g.entries->get_Item(i);
                RectOffset* m = child.get_margin();
                // Uses the same overlap of margin and padding as the measuring step. In a span of
                // 100 with padding 6 and margin 4 on both sides, the child starts at 6 and gets
                // 88.
                const int32_t start = std::max(axis.Start(m), axis.Start(padding));
                const int32_t end = std::max(axis.End(m), axis.End(padding));
                place(child, cx + static_cast<float>(start),
                      size - static_cast<float>(end) - static_cast<float>(start));
            }
        else
        {
            // The group's own margin came from its children, and it already lies outside the given
            // span. The span is widened by it before each child's full margin is taken off, or
            // that margin would count twice. At position 4 and size 92 with own margins of 4, the
            // wide span is 0 to 100; a child with margins of 10 then starts at 10 and gets 80.
            RectOffset* own = g.get_margin();
            const float x2 = cx - static_cast<float>(axis.Start(own));
            const float size2 = size + static_cast<float>(axis.Start(own) + axis.End(own));
            for (int32_t i = 0; i < count; ++i)
            {
                GUILayoutEntry& child = *g.entries->get_Item(i);
                RectOffset* m = child.get_margin();
                place(child, x2 + static_cast<float>(axis.Start(m)),
                      size2 - static_cast<float>(axis.Start(m) + axis.End(m)));
            }
        }
        return;
    }

    float room = size;
    if (styled)
    {
        // Padding and the first and last child's outer margins overlap here too. An unstyled group
        // skips this, having passed those margins to its parent.
        float startSpace = static_cast<float>(axis.Start(padding));
        float endSpace = static_cast<float>(axis.End(padding));
        if (count > 0)
        {
            startSpace = std::max(startSpace, static_cast<float>(axis.Start(g.entries->get_Item(0)->get_margin())));
            endSpace = std::max(endSpace, static_cast<float>(axis.End(g.entries->get_Item(count - 1)->get_margin())));
        }
        cx += startSpace;
        room = size - (endSpace + startSpace);
    }
    room -= g.spacing * static_cast<float>(count - 1);
    const float childMin = axis.horizontal ? g.childMinWidth : g.childMinHeight;
    const float childMax = axis.horizontal ? g.childMaxWidth : g.childMaxHeight;
    const int32_t stretchable = axis.horizontal ? g.stretchableCountX : g.stretchableCountY;
    // `t` says how far all children move together from minimum to maximum. With sums 100 and 200
    // and room for 150 it is 0.5, so a child with range 40 to 80 gets 60. Equal sums would divide
    // by zero, hence the test. With less room than the minimum, `t` is 0 and the children run past
    // the end at their minimum sizes.
    const float t = childMin == childMax ? 0.0F : Mathf::Clamp((room - childMin) / (childMax - childMin), 0.0F, 1.0F);
    // Room beyond all the maximums is shared by stretch weight. With room 260, maximum 200 and
    // weights 1 and 2, each unit of weight is worth 20, so the second child gets its maximum plus
    // 40. If nothing stretches, the room stays empty at the end.
    const float extra =
        room > childMax && stretchable >= 1 ? (room - childMax) / static_cast<float>(stretchable) : 0.0F;
    int32_t previousEnd = 0;
    bool first = true;
    for (int32_t i = 0; i < count; ++i)
    {
        GUILayoutEntry& child = *g.entries->get_Item(i);
        const float w =
            Mathf::Lerp(axis.Min(child), axis.Max(child), t) + extra * static_cast<float>(axis.Stretch(child));
        if (!IsSpace(child))
        {
            RectOffset* m = child.get_margin();
            // The larger neighbouring margin is used, as in measuring. The first real child's
            // start margin is skipped, because it is already in startSpace or was handed out as
            // the group's margin.
            cx += static_cast<float>(std::max(previousEnd, first ? 0 : axis.Start(m)));
            previousEnd = axis.End(m);
            first = false;
        }
        // Only the values given to the child are rounded; `cx` moves on by the exact width so that
        // rounding errors do not build up. Three widths of 33.33 start at 0, 33 and 67.
        axis.Set(child, Mathf::Round(cx), Mathf::Round(w));
        cx += w + g.spacing;
    }
}
} // namespace

// -- GUILayoutGroup ----------------------------------------------------------------------------------------
GUILayoutGroup* GUILayoutGroup::New()
{
    auto* g = brask::NewObject<GUILayoutGroup>();
    g->Ctor();
    return g;
}
// Shared by the constructors of both group types. The child sums and stretch counts are only
// starting values, which CalcAxis replaces once there are entries.
void GUILayoutGroup::InitGroup()
{
    entries = EntryList::New();
    isVertical = true;
    resetCoords = false;
    spacing = 0;
    sameSize = true;
    isWindow = false;
    windowID = -1;
    cursor = 0;
    stretchableCountX = stretchableCountY = 100;
    userSpecifiedWidth = userSpecifiedHeight = false;
    childMinWidth = childMaxWidth = childMinHeight = childMaxHeight = 100;
    // The group needs a margin object of its own before ApplyStyleSettings or CalcAxis runs, since
    // both write into it.
    m_Margin = RectOffset::New();
    GUILayoutEntry::Ctor(0, 0, 0, 0, GUIStyle::get_none());
}
void GUILayoutGroup::Ctor()
{
    InitGroup();
}
RectOffset* GUILayoutGroup::get_margin()
{
    return m_Margin;
}
// The base entry handles the sizes; the loop adds what only groups have. The two flags make
// CalcAxis reserve padding on that axis even for a group with the none style, instead of handing
// the children's margins out.
void GUILayoutGroup::ApplyOptions(Options* options)
{
    if (options == nullptr)
        return;
    GUILayoutEntry::ApplyOptions(options);
    for (uintptr_t i = 0; i < options->Length(); ++i)
    {
        GUILayoutOption* option = options->Data()[i];
        switch (option->type)
        {
            // Width options mark the height flag and height options the width flag.
            case GUILayoutOption::Type::fixedWidth:
            case GUILayoutOption::Type::minWidth:
            case GUILayoutOption::Type::maxWidth: userSpecifiedHeight = true; break;
            case GUILayoutOption::Type::fixedHeight:
            case GUILayoutOption::Type::minHeight:
            case GUILayoutOption::Type::maxHeight: userSpecifiedWidth = true; break;
            // Spacing is read as a whole number, unlike the float sizes.
            case GUILayoutOption::Type::spacing: spacing = static_cast<float>(option->IntValue()); break;
            default: break;
        }
    }
}
// The margin is copied number by number. Sharing the style's object would let CalcAxis change the
// margins of every user of that style.
void GUILayoutGroup::ApplyStyleSettings(GUIStyle* style)
{
    GUILayoutEntry::ApplyStyleSettings(style);
    RectOffset* margin = style->get_margin();
    m_Margin->set_left(margin->get_left());
    m_Margin->set_right(margin->get_right());
    m_Margin->set_top(margin->get_top());
    m_Margin->set_bottom(margin->get_bottom());
}
// Hands the entries out in the order they were added, so the code that fetches positions must ask
// for the same controls in the same order as the code that recorded them. With two entries, cursor
// values 0 and 1 succeed and the third request throws, naming control 2.
GUILayoutEntry* GUILayoutGroup::GetNext()
{
    const int32_t count = entries->get_Count();
    if (cursor < count)
        return entries->get_Item(cursor++);
    // Without a current event the message is still built, with an empty event name.
    Event* e = Event::get_current();
    const std::string type = e != nullptr ? EventTypeName(e->get_rawType()) : std::string();
    brask::Throw<System::ArgumentException>(("Getting control " + std::to_string(cursor) +
                                             "'s position in a group with only " + std::to_string(count) +
                                             " controls when doing " + type + "\nAborting")
                                                .c_str());
}
void GUILayoutGroup::Add(GUILayoutEntry* e)
{
    entries->Add(e);
}
void GUILayoutGroup::CalcWidth()
{
    CalcAxis(*this, Axis{true});
}
void GUILayoutGroup::SetHorizontal(float x, float width)
{
    SetAxis(*this, Axis{true}, x, width);
}
void GUILayoutGroup::CalcHeight()
{
    CalcAxis(*this, Axis{false});
}
void GUILayoutGroup::SetVertical(float y, float height)
{
    SetAxis(*this, Axis{false}, y, height);
}
// Nested groups share `indent`, raised by 4 while the children are written and lowered again
// afterwards. `space` is taken before the raise, so the closing brace is indented at this group's
// own level.
brask::String* GUILayoutGroup::ToString()
{
    // The converted text is a separate buffer that must be released with brask_free after it is
    // copied; a null result is written as empty text.
    char* own = brask_string_to_utf8(reinterpret_cast<BraskString*>(GUILayoutEntry::ToString()));
    const std::string space(static_cast<size_t>(indent > 0 ? indent : 0), ' ');
    std::string text = std::string(own != nullptr ? own : "") + " Margins: " + FormatSingle(childMinHeight) + " {\n";
    brask_free(own);
    indent += 4;
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        char* child = brask_string_to_utf8(reinterpret_cast<BraskString*>(entries->get_Item(i)->ToString()));
        text += std::string(child != nullptr ? child : "") + "\n";
        brask_free(child);
    }
    text += space + "}";
    indent -= 4;
    return brask::String::New(text);
}
void GUILayoutGroup::Register(brask::ClassBuilder<GUILayoutGroup>& c)
{
    c.Name("KestoEngine", "GUILayoutGroup", brask::kEngineImage)
        .Field("entries", &GUILayoutGroup::entries)
        .Field("isVertical", &GUILayoutGroup::isVertical)
        .Field("resetCoords", &GUILayoutGroup::resetCoords)
        .Field("spacing", &GUILayoutGroup::spacing)
        .Field("sameSize", &GUILayoutGroup::sameSize)
        .Field("isWindow", &GUILayoutGroup::isWindow)
        .Field("windowID", &GUILayoutGroup::windowID)
        .Field("cursor", &GUILayoutGroup::cursor, BRASK_FIELD_PRIVATE)
        .Field("stretchableCountX", &GUILayoutGroup::stretchableCountX)
        .Field("stretchableCountY", &GUILayoutGroup::stretchableCountY)
        .Field("userSpecifiedWidth", &GUILayoutGroup::userSpecifiedWidth)
        .Field("userSpecifiedHeight", &GUILayoutGroup::userSpecifiedHeight)
        .Field("childMinWidth", &GUILayoutGroup::childMinWidth)
        .Field("childMaxWidth", &GUILayoutGroup::childMaxWidth)
        .Field("childMinHeight", &GUILayoutGroup::childMinHeight)
        .Field("childMaxHeight", &GUILayoutGroup::childMaxHeight)
        .Field("m_Margin", &GUILayoutGroup::m_Margin, BRASK_FIELD_PRIVATE)
        .Constructor(&GUILayoutGroup::Ctor);
}

namespace
{
// A scrolling group can shrink to 32 units along a scrolling axis; sizes its options gave (the
// range remembered before the content was measured) win.
constexpr float kScrollingMinimum = 32.0F;
// Content that needs 300 reports 32, and content that needs 20 keeps 20. With a remembered minimum
// of 100 the group reports 100 in either case.
void LimitScrollingExtent(float& minSize, float& maxSize, int32_t& stretch, float rememberedMin, float rememberedMax)
{
    if (minSize > kScrollingMinimum)
        minSize = kScrollingMinimum;
    if (rememberedMin != 0.0F)
        minSize = rememberedMin;
    // CalcAxis saw a maximum of 0 and so let the group stretch; a maximum that was really given
    // has to switch that off again here.
    if (rememberedMax != 0.0F)
    {
        maxSize = rememberedMax;
        stretch = 0;
    }
}
} // namespace

// -- GUIScrollGroup --------------------------------------------------------------------------------------------
GUIScrollGroup* GUIScrollGroup::New()
{
    auto* g = brask::NewObject<GUIScrollGroup>();
    g->Ctor();
    return g;
}
void GUIScrollGroup::Ctor()
{
    allowHorizontalScroll = true;
    allowVerticalScroll = true;
    InitGroup();
}
void GUIScrollGroup::CalcWidth()
{
    // The sizes set by options are put aside and zeroed, so that the base pass measures the
    // content alone; otherwise it would take them as floor and limit.
    const float rememberedMin = minWidth, rememberedMax = maxWidth;
    if (allowHorizontalScroll)
        minWidth = maxWidth = 0;
    GUILayoutGroup::CalcWidth();
    // The content's true range is kept for SetHorizontal, because the reported one may be cut to
    // 32 just below.
    calcMinWidth = minWidth;
    calcMaxWidth = maxWidth;
    if (allowHorizontalScroll)
        LimitScrollingExtent(minWidth, maxWidth, stretchWidth, rememberedMin, rememberedMax);
}
void GUIScrollGroup::SetHorizontal(float x, float width)
{
    // The scrollbar's width and its left margin come off the room for the content. With a width of
    // 200, a bar of 15 and a margin of 1, 184 remain.
    const float cw = needsVerticalScrollbar ? width - verticalScrollbar->get_fixedWidth() -
                                                  static_cast<float>(verticalScrollbar->get_margin()->get_left())
                                            : width;
    // The content does not fit, so it is laid out at its full minimum width behind a narrower
    // view. With 200 visible and 300 needed, the children are placed in 300, clientWidth is 300
    // and the rectangle is 200 wide.
    if (allowHorizontalScroll && cw < calcMinWidth)
    {
        needsHorizontalScrollbar = true;
        minWidth = calcMinWidth;
        maxWidth = calcMaxWidth;
        GUILayoutGroup::SetHorizontal(x, calcMinWidth);
        // The base call wrote the content's width into the rectangle; the visible width has to be
        // put back.
        rect.set_width(width);
        clientWidth = calcMinWidth;
        return;
    }
    needsHorizontalScrollbar = false;
    if (allowHorizontalScroll)
    {
        minWidth = calcMinWidth;
        maxWidth = calcMaxWidth;
    }
    // The children are given only the room beside the scrollbar, while the rectangle afterwards
    // covers the bar as well.
    GUILayoutGroup::SetHorizontal(x, cw);
    rect.set_width(width);
    clientWidth = cw;
}
void GUIScrollGroup::CalcHeight()
{
    const float rememberedMin = minHeight, rememberedMax = maxHeight;
    if (allowVerticalScroll)
        minHeight = maxHeight = 0;
    GUILayoutGroup::CalcHeight();
    calcMinHeight = minHeight;
    calcMaxHeight = maxHeight;
    // SetHorizontal decides this flag, so widths must be placed before heights are measured. The
    // bar is added after calcMinHeight is saved, which keeps that value the height of the content
    // alone.
    if (needsHorizontalScrollbar)
    {
        const float bar =
            horizontalScrollbar->get_fixedHeight() + static_cast<float>(horizontalScrollbar->get_margin()->get_top());
        minHeight += bar;
        maxHeight += bar;
    }
    if (allowVerticalScroll)
        LimitScrollingExtent(minHeight, maxHeight, stretchHeight, rememberedMin, rememberedMax);
}
void GUIScrollGroup::SetVertical(float y, float height)
{
    float ch = height;
    if (needsHorizontalScrollbar)
        ch -= horizontalScrollbar->get_fixedHeight() + static_cast<float>(horizontalScrollbar->get_margin()->get_top());
    // As with widths, content that is too tall keeps its full height and the rectangle shows a
    // part of it. Without vertical scrolling it is laid out in the height there is.
    if (allowVerticalScroll && ch < calcMinHeight)
    {
        if (!needsHorizontalScrollbar && !needsVerticalScrollbar)
        {
            // Lay the content out again beside the vertical scrollbar, which may need a
            // horizontal one and changes the heights.
            clientWidth = rect.width() - verticalScrollbar->get_fixedWidth() -
                          static_cast<float>(verticalScrollbar->get_margin()->get_left());
            // The content is not squeezed below its minimum width, even when the bar leaves less
            // than that.
            if (clientWidth < calcMinWidth)
                clientWidth = calcMinWidth;
            // SetHorizontal sets the rectangle to the narrowed width, so the outer width is saved
            // here and restored once the heights are measured again. CalcHeight also renews
            // calcMinHeight, which the lines below use.
            const float outerWidth = rect.width();
            SetHorizontal(rect.x(), clientWidth);
            CalcHeight();
            rect.set_width(outerWidth);
        }
        // The content's range is in place only during the base call; the reported range, with its
        // scrolling limit and bar height, is then restored.
        const float savedMin = minHeight, savedMax = maxHeight;
        minHeight = calcMinHeight;
        maxHeight = calcMaxHeight;
        GUILayoutGroup::SetVertical(y, calcMinHeight);
        minHeight = savedMin;
        maxHeight = savedMax;
        rect.set_height(height);
        clientHeight = calcMinHeight;
        return;
    }
    if (allowVerticalScroll)
    {
        minHeight = calcMinHeight;
        maxHeight = calcMaxHeight;
    }
    // Everything fits or scrolling is off: the children share the height above any horizontal
    // scrollbar, and the rectangle keeps the full height.
    GUILayoutGroup::SetVertical(y, ch);
    rect.set_height(height);
    clientHeight = ch;
}
void GUIScrollGroup::Register(brask::ClassBuilder<GUIScrollGroup>& c)
{
    c.Name("KestoEngine", "GUIScrollGroup", brask::kEngineImage)
        .Field("calcMinWidth", &GUIScrollGroup::calcMinWidth)
        .Field("calcMaxWidth", &GUIScrollGroup::calcMaxWidth)
        .Field("calcMinHeight", &GUIScrollGroup::calcMinHeight)
        .Field("calcMaxHeight", &GUIScrollGroup::calcMaxHeight)
        .Field("clientWidth", &GUIScrollGroup::clientWidth)
        .Field("clientHeight", &GUIScrollGroup::clientHeight)
        .Field("allowHorizontalScroll", &GUIScrollGroup::allowHorizontalScroll)
        .Field("allowVerticalScroll", &GUIScrollGroup::allowVerticalScroll)
        .Field("needsHorizontalScrollbar", &GUIScrollGroup::needsHorizontalScrollbar)
        .Field("needsVerticalScrollbar", &GUIScrollGroup::needsVerticalScrollbar)
        .Field("horizontalScrollbar", &GUIScrollGroup::horizontalScrollbar)
        .Field("verticalScrollbar", &GUIScrollGroup::verticalScrollbar)
        .Constructor(&GUIScrollGroup::Ctor);
}
} // namespace KestoEngine
