// The layout driver (GUILayoutUtility and its caches), the options, the leaf entry and the
// word-wrapped leaf.
#include "scripting-api/imgui/GUILayoutUtility.h"

#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/imgui/Event.h"
#include "scripting-api/imgui/GUI.h"
#include "scripting-api/imgui/GUIContent.h"
#include "scripting-api/imgui/GUILayoutGroup.h"
#include "scripting-api/imgui/GUIStyle.h"
#include "scripting-api/input/Input.h" // Screen

BRASK_ENUM_REGISTER(KestoEngine::GUILayoutOption::Type)
{
    c.Name("KestoEngine", "GUILayoutOption+Type", brask::kEngineImage).EnumOf<int32_t>();
}

namespace KestoEngine
{
// Shared by all entries: ToString puts this many spaces before its text, and a negative value
// counts as zero.
int32_t GUILayoutEntry::indent = 0;
brask::StaticRef<GUILayoutUtility::CacheMap> GUILayoutUtility::storedLayouts;
brask::StaticRef<GUILayoutUtility::CacheMap> GUILayoutUtility::storedWindows;
brask::StaticRef<LayoutCache> GUILayoutUtility::current;
// Stands in for the real rectangle during Layout and Used events, when DoGetRect has no calculated
// position to hand back.
Rect GUILayoutUtility::kDummyRect{0, 0, 1, 1};
brask::StaticRef<GUIStyle> GUILayoutUtility::s_SpaceStyle;

namespace
{
using OptionType = GUILayoutOption::Type;

ICallSlot<Rect (*)(int32_t)> s_GetWindowRect{nullptr,
                                             "KestoEngine.GUILayoutUtility::Internal_GetWindowRect(System.Int32)"};
ICallSlot<void (*)(int32_t, Rect*)> s_MoveWindow{
    nullptr, "KestoEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow(System.Int32,KestoEngine.Rect&)"};

// Raises a null reference when there is no current event, so the callers below can compare the
// result without a check of their own.
EventType CurrentType()
{
    Event* e = Event::get_current();
    if (e == nullptr)
        brask::RaiseNullReference();
    return e->get_type();
}

// The class must match exactly: nothing is converted, so an int boxed for a float option raises an
// invalid cast. The returned pointer leads into the box itself, so read it while the box is alive.
const void* Unboxed(brask::Object* value, BraskClass* klass)
{
    if (value == nullptr)
        brask::RaiseNullReference();
    if (value->GetClass() != klass)
        brask::detail::RaiseInvalidCast();
    return brask_object_unbox(value);
}

LayoutCache& Current()
{
    GUILayoutUtility::EnsureStatics();
    return *GUILayoutUtility::current.Get();
}

std::string Number(float v)
{
    return FormatSingle(v);
}

// The working set takes the stored cache's three fields (the cache keeps owning the tree).
void PointCurrentAt(LayoutCache& cache)
{
    // Only references are shared. The stack in layoutGroups is one object seen from both sides, so
    // a push through current also changes the cache. Assigning current->topLevel does not, which
    // lets BeginLayoutGroup move it down the tree while the cache still holds the root.
    GUILayoutUtility::current->topLevel = cache.topLevel;
    GUILayoutUtility::current->layoutGroups = cache.layoutGroups;
    GUILayoutUtility::current->windows = cache.windows;
}
} // namespace

// -- Options -------------------------------------------------------------------------------------------
GUILayoutOption* GUILayoutOption::New(Type type, brask::Object* value)
{
    auto* o = brask::NewObject<GUILayoutOption>();
    o->Ctor(type, value);
    return o;
}
void GUILayoutOption::Ctor(Type t, brask::Object* v)
{
    type = t;
    value = v;
}
float GUILayoutOption::FloatValue() const
{
    return *static_cast<const float*>(Unboxed(value, brask::ValueClassOf<float>()));
}
int32_t GUILayoutOption::IntValue() const
{
    return *static_cast<const int32_t*>(Unboxed(value, brask::ValueClassOf<int32_t>()));
}
// Produces the exact box that FloatValue accepts; BoxInt does the same for IntValue.
brask::Object* GUILayoutOption::BoxFloat(float v)
{
    return static_cast<brask::Object*>(brask_value_box(brask::ValueClassOf<float>(), &v));
}
brask::Object* GUILayoutOption::BoxInt(int32_t v)
{
    return static_cast<brask::Object*>(brask_value_box(brask::ValueClassOf<int32_t>(), &v));
}
void GUILayoutOption::Register(brask::ClassBuilder<GUILayoutOption>& c)
{
    c.Name("KestoEngine", "GUILayoutOption", brask::kEngineImage)
        .Flags(BRASK_CLASS_SEALED)
        .Field("type", &GUILayoutOption::type, BRASK_FIELD_PRIVATE)
        .Field("value", &GUILayoutOption::value, BRASK_FIELD_PRIVATE);
}

// -- GUILayoutEntry --------------------------------------------------------------------------------------
GUILayoutEntry* GUILayoutEntry::New(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style)
{
    auto* e = brask::NewObject<GUILayoutEntry>();
    e->Ctor(minWidth, maxWidth, minHeight, maxHeight, style);
    return e;
}
GUILayoutEntry* GUILayoutEntry::New(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                                    Options* options)
{
    auto* e = brask::NewObject<GUILayoutEntry>();
    e->CtorWithOptions(minWidth, maxWidth, minHeight, maxHeight, style, options);
    return e;
}
void GUILayoutEntry::InitEntryFields()
{
    rect = Rect(0, 0, 0, 0);
    m_Style = GUIStyle::get_none();
}
// A null style is replaced by GUIStyle.none here, whereas CtorWithOptions passes its style on as
// given and a null one raises in ApplyStyleSettings.
void GUILayoutEntry::Ctor(float minW, float maxW, float minH, float maxH, GUIStyle* style)
{
    InitEntryFields();
    minWidth = minW;
    maxWidth = maxW;
    minHeight = minH;
    maxHeight = maxH;
    if (style == nullptr)
        style = GUIStyle::get_none();
    set_style(style);
}
void GUILayoutEntry::CtorWithOptions(float minW, float maxW, float minH, float maxH, GUIStyle* style, Options* options)
{
    InitEntryFields();
    minWidth = minW;
    maxWidth = maxW;
    minHeight = minH;
    maxHeight = maxH;
    // The style must come before the options: it sets both stretch flags, and options may then
    // override them. In the other order the style would wipe out what the options asked for.
    set_style(style);
    ApplyOptions(options);
}
void GUILayoutEntry::set_style(GUIStyle* value)
{
    m_Style = value;
    ApplyStyleSettings(value);
}
RectOffset* GUILayoutEntry::get_margin()
{
    if (m_Style.Get() == nullptr)
        brask::RaiseNullReference();
    return m_Style->get_margin();
}
void GUILayoutEntry::SetHorizontal(float x, float width)
{
    rect.set_x(x);
    rect.set_width(width);
}
void GUILayoutEntry::SetVertical(float y, float height)
{
    rect.set_y(y);
    rect.set_height(height);
}
void GUILayoutEntry::ApplyStyleSettings(GUIStyle* style)
{
    if (style == nullptr)
        brask::RaiseNullReference();
    // A fixed size beats the stretch flag. With fixedWidth 120 and stretchWidth true the result is
    // 0; with fixedWidth 0 and stretchWidth true it is 1.
    stretchWidth = style->get_fixedWidth() == 0.0F && style->get_stretchWidth() ? 1 : 0;
    stretchHeight = style->get_fixedHeight() == 0.0F && style->get_stretchHeight() ? 1 : 0;
    m_Style = style;
}
// Options take effect in array order, and a later one adjusts what earlier ones left. On an entry
// 80 to 80 wide, minWidth 200 gives 200 to 200, and maxWidth 100 after it gives 100 to 100. A null
// array changes nothing and also skips the range check at the end; a null element raises.
void GUILayoutEntry::ApplyOptions(Options* options)
{
    if (options == nullptr)
        return;
    for (uintptr_t i = 0; i < options->Length(); ++i)
    {
        GUILayoutOption* option = options->Data()[i];
        if (option == nullptr)
            brask::RaiseNullReference();
        switch (option->type)
        {
            case OptionType::fixedWidth:
                // A fixed width closes the range to one value and stops stretching, although a
                // stretchWidth option later in the array can turn it on again.
                minWidth = maxWidth = option->FloatValue();
                stretchWidth = 0;
                break;
            case OptionType::fixedHeight:
                minHeight = maxHeight = option->FloatValue();
                stretchHeight = 0;
                break;
            case OptionType::minWidth:
                minWidth = option->FloatValue();
                // The newest limit wins, so the maximum is pulled up to meet a larger minimum. On
                // an entry that starts at 0 to 0, minWidth 50 therefore sets both limits to 50.
                if (minWidth > maxWidth)
                    maxWidth = minWidth;
                break;
            case OptionType::maxWidth:
                // Here the minimum gives way instead, and stretching is switched off. A minimum
                // leaves the stretch flag alone.
                maxWidth = option->FloatValue();
                if (maxWidth < minWidth)
                    minWidth = maxWidth;
                stretchWidth = 0;
                break;
            case OptionType::minHeight:
                minHeight = option->FloatValue();
                if (minHeight > maxHeight)
                    maxHeight = minHeight;
                break;
            case OptionType::maxHeight:
                maxHeight = option->FloatValue();
                if (maxHeight < minHeight)
                    minHeight = maxHeight;
                stretchHeight = 0;
                break;
            case OptionType::stretchWidth: stretchWidth = option->IntValue(); break;
            case OptionType::stretchHeight: stretchHeight = option->IntValue(); break;
            default: break;
        }
    }
    // Catches ranges that were already reversed when the entry was built: 50 to 10 becomes 50 to
    // 50. A maximum of 0 is exempt and stays 0 even under a larger minimum.
    if (maxWidth != 0.0F && maxWidth < minWidth)
        maxWidth = minWidth;
    if (maxHeight != 0.0F && maxHeight < minHeight)
        maxHeight = minHeight;
}
brask::String* GUILayoutEntry::ToString()
{
    std::string name = "NULL";
    if (m_Style.Get() != nullptr)
    {
        // The UTF-8 text is a separate buffer that must be freed here once it has been copied into
        // name.
        char* text = brask_string_to_utf8(reinterpret_cast<BraskString*>(m_Style->get_name()));
        name = text != nullptr ? text : "";
        brask_free(text);
    }
    std::string text(static_cast<size_t>(indent > 0 ? indent : 0), ' ');
    text += FormatValues("{1}-{0} (x:{2}-{3}, y:{4}-{5})", name, GetClass()->FullName(), rect.x(), rect.xMax(),
                         rect.y(), rect.yMax());
    // A plus sign after a range marks an axis that may stretch.
    text += "   -   W: " + Number(minWidth) + "-" + Number(maxWidth) + (stretchWidth != 0 ? "+" : "") +
            ", H: " + Number(minHeight) + "-" + Number(maxHeight) + (stretchHeight != 0 ? "+" : "");
    return brask::String::New(text);
}
void GUILayoutEntry::Register(brask::ClassBuilder<GUILayoutEntry>& c)
{
    c.Name("KestoEngine", "GUILayoutEntry", brask::kEngineImage)
        .Field("minWidth", &GUILayoutEntry::minWidth)
        .Field("maxWidth", &GUILayoutEntry::maxWidth)
        .Field("minHeight", &GUILayoutEntry::minHeight)
        .Field("maxHeight", &GUILayoutEntry::maxHeight)
        .Field("rect", &GUILayoutEntry::rect)
        .Field("stretchWidth", &GUILayoutEntry::stretchWidth)
        .Field("stretchHeight", &GUILayoutEntry::stretchHeight)
        .Field("m_Style", &GUILayoutEntry::m_Style, BRASK_FIELD_PRIVATE);
}

// -- GUIWordWrapSizer ----------------------------------------------------------------------------------------
GUIWordWrapSizer* GUIWordWrapSizer::New(GUIStyle* style, GUIContent* content, Options* options)
{
    auto* e = brask::NewObject<GUIWordWrapSizer>();
    e->Ctor(style, content, options);
    return e;
}
void GUIWordWrapSizer::Ctor(GUIStyle* style, GUIContent* c, Options* options)
{
    // Zero sizes mean "not set yet" for this class, and the measuring passes fill them in. The
    // options have to follow this call so that their limits replace the zeros.
    GUILayoutEntry::Ctor(0, 0, 0, 0, style);
    content = GUIContent::New(c);
    ApplyOptions(options);
    // CalcHeight overwrites minHeight and maxHeight, so the limits that came from the options are
    // kept apart. Without these copies a second pass would take an earlier measurement for a
    // forced height.
    forcedMinHeight = minHeight;
    forcedMaxHeight = maxHeight;
}
// Measures only the limits that are still 0. With a maxWidth option of 200 and a measured minimum
// of 60, the range becomes 60 to 200. The results are stored in the same fields, so once both are
// nonzero further calls return at once.
void GUIWordWrapSizer::CalcWidth()
{
    if (minWidth != 0.0F && maxWidth != 0.0F)
        return;
    float min = 0, max = 0;
    get_style()->CalcMinMaxWidth(content, &min, &max);
    if (minWidth == 0.0F)
        minWidth = min;
    if (maxWidth == 0.0F)
        maxWidth = max;
}
// Needs rect.width, so SetHorizontal must have run first; before that the text would be measured
// against a stale or zero width. With a forced maximum of 100 and a measured height of 64 the
// range becomes 64 to 100.
void GUIWordWrapSizer::CalcHeight()
{
    if (forcedMinHeight != 0.0F && forcedMaxHeight != 0.0F)
        return;
    const float h = get_style()->CalcHeight(content, rect.width());
    minHeight = forcedMinHeight != 0.0F ? forcedMinHeight : h;
    maxHeight = forcedMaxHeight != 0.0F ? forcedMaxHeight : h;
}
void GUIWordWrapSizer::Register(brask::ClassBuilder<GUIWordWrapSizer>& c)
{
    c.Name("KestoEngine", "GUIWordWrapSizer", brask::kEngineImage)
        .Field("content", &GUIWordWrapSizer::content, BRASK_FIELD_PRIVATE)
        .Field("forcedMinHeight", &GUIWordWrapSizer::forcedMinHeight, BRASK_FIELD_PRIVATE)
        .Field("forcedMaxHeight", &GUIWordWrapSizer::forcedMaxHeight, BRASK_FIELD_PRIVATE);
}

// -- LayoutCache ---------------------------------------------------------------------------------------------
LayoutCache* LayoutCache::New()
{
    auto* c = brask::NewObject<LayoutCache>();
    c->Ctor();
    return c;
}
void LayoutCache::Ctor()
{
    topLevel = GUILayoutGroup::New();
    layoutGroups = GroupStack::New();
    windows = GUILayoutGroup::New();
    // The root lies at the bottom of the stack, so topLevel and the last stack element agree from
    // the start. EndLayoutGroup depends on this to find the parent.
    layoutGroups->Add(topLevel);
}
void LayoutCache::Register(brask::ClassBuilder<LayoutCache>& c)
{
    c.Name("KestoEngine", "GUILayoutUtility+LayoutCache", brask::kEngineImage)
        .Field("topLevel", &LayoutCache::topLevel)
        .Field("layoutGroups", &LayoutCache::layoutGroups)
        .Field("windows", &LayoutCache::windows);
}

// -- GUILayoutUtility ------------------------------------------------------------------------------------------
void GUILayoutUtility::EnsureStatics()
{
    // The test on current covers all three statics, because they are created together here and
    // cleared together by the reset function.
    if (current.Get() != nullptr)
        return;
    storedLayouts = CacheMap::New();
    storedWindows = CacheMap::New();
    current = LayoutCache::New();
}

// Windows and other instances have separate maps, so a window ID may equal an instance ID without
// the two sharing a tree. The first request for an ID stores a new cache, and later events with
// that ID find the same one. On return current already points at it.
LayoutCache* GUILayoutUtility::SelectIDList(int32_t instanceID, bool isWindow)
{
    EnsureStatics();
    CacheMap* map = isWindow ? storedWindows.Get() : storedLayouts.Get();
    brask::Ref<LayoutCache> cache;
    if (!map->TryGetValue(instanceID, cache))
    {
        cache = LayoutCache::New();
        map->set_Item(instanceID, cache);
    }
    PointCurrentAt(*cache);
    return cache;
}

// A Layout event starts a fresh tree, which the calls that follow fill. Other events keep the
// stored tree, so the same sequence of calls can read back the rectangles calculated for it.
void GUILayoutUtility::Begin(int32_t instanceID)
{
    LayoutCache* cache = SelectIDList(instanceID, false);
    if (CurrentType() == EventType::Layout)
    {
        // Both objects need the new root: current for the calls that follow, the cache so that the
        // next event with this ID finds it.
        cache->topLevel = current->topLevel = GUILayoutGroup::New();
        // The stack is shared with the cache, so emptying and refilling it through current updates
        // both. Groups left over from an unfinished earlier event are dropped as well.
        current->layoutGroups->Clear();
        current->layoutGroups->Add(current->topLevel);
        cache->windows = current->windows = GUILayoutGroup::New();
    }
    else
        PointCurrentAt(*cache);
}

// Works like Begin on the window map, but the new root also takes the window's style, ID and
// options. Outside Layout events the style and options are ignored, since the stored root already
// has them.
void GUILayoutUtility::BeginWindow(int32_t windowID, GUIStyle* style, Options* options)
{
    LayoutCache* cache = SelectIDList(windowID, true);
    if (CurrentType() == EventType::Layout)
    {
        cache->topLevel = current->topLevel = GUILayoutGroup::New();
        current->topLevel->set_style(style);
        // Layout looks at this ID: any value other than -1 sends the root through
        // LayoutSingleGroup instead of sizing it to the screen.
        current->topLevel->windowID = windowID;
        if (options != nullptr)
            current->topLevel->ApplyOptions(options);
        current->layoutGroups->Clear();
        current->layoutGroups->Add(current->topLevel);
        cache->windows = current->windows = GUILayoutGroup::New();
    }
    else
        PointCurrentAt(*cache);
}

// Turns the tree of the current ID into rectangles. Widths are settled completely before heights
// are calculated, because a word-wrapped entry can only measure its height at its final width.
void GUILayoutUtility::Layout()
{
    LayoutCache& c = Current();
    GUILayoutGroup& top = *c.topLevel;
    if (top.windowID == -1)
    {
        top.CalcWidth();
        // The root takes its own maximum, capped by the screen: on a screen 1920 wide, a maximum
        // of 400 gives 400 and one of 2500 gives 1920.
        top.SetHorizontal(0, Mathf::Min(static_cast<float>(Screen::get_width()), top.maxWidth));
        top.CalcHeight();
        top.SetVertical(0, Mathf::Min(static_cast<float>(Screen::get_height()), top.maxHeight));
        LayoutFreeGroup(c.windows);
    }
    else
    {
        LayoutSingleGroup(&top);
        LayoutFreeGroup(c.windows);
    }
}

// Unlike Layout, this gives the root the full screen size whatever its maximum: on a screen 1920
// wide, a root with a maximum of 400 still gets 1920. The window ID is not considered.
void GUILayoutUtility::LayoutFromEditorWindow()
{
    LayoutCache& c = Current();
    GUILayoutGroup& top = *c.topLevel;
    top.CalcWidth();
    top.SetHorizontal(0, static_cast<float>(Screen::get_width()));
    top.CalcHeight();
    top.SetVertical(0, static_cast<float>(Screen::get_height()));
    LayoutFreeGroup(c.windows);
}

// Lays out each entry on its own, without regard to its neighbours. The entries must be groups.
void GUILayoutUtility::LayoutFreeGroup(GUILayoutGroup* toplevel)
{
    if (toplevel == nullptr)
        brask::RaiseNullReference();
    for (int32_t i = 0; i < toplevel->entries->get_Count(); ++i)
    {
        GUILayoutEntry* entry = toplevel->entries->get_Item(i);
        LayoutSingleGroup(brask::Cast<GUILayoutGroup>(entry));
    }
    // Rewinds the group so that the events after this layout read its entries from the first one
    // again.
    toplevel->ResetCursor();
}

void GUILayoutUtility::LayoutSingleGroup(GUILayoutGroup* i)
{
    if (i == nullptr)
        brask::RaiseNullReference();
    if (!i->isWindow)
    {
        // The limits are read before CalcWidth so that the clamp uses those set beforehand, even
        // where the calculation replaces them. With earlier limits of 100 to 300 and a calculated
        // maximum of 450, the width becomes 300.
        const float minW = i->minWidth, maxW = i->maxWidth;
        i->CalcWidth();
        i->SetHorizontal(i->rect.x(), Mathf::Clamp(i->maxWidth, minW, maxW));
        // The height limits are saved in the same way, and only after SetHorizontal, since heights
        // may depend on the width just assigned.
        const float minH = i->minHeight, maxH = i->maxHeight;
        i->CalcHeight();
        i->SetVertical(i->rect.y(), Mathf::Clamp(i->maxHeight, minH, maxH));
        return;
    }
    i->CalcWidth();
    const Rect r = Internal_GetWindowRect(i->windowID);
    // A window keeps its present size as far as its content allows, so the clamp uses the freshly
    // calculated limits here. A window 150 wide whose content needs at least 200 becomes 200 wide.
    i->SetHorizontal(r.x(), Mathf::Clamp(r.width(), i->minWidth, i->maxWidth));
    i->CalcHeight();
    i->SetVertical(r.y(), Mathf::Clamp(r.height(), i->minHeight, i->maxHeight));
    // The clamped size is known only to the layout until this call passes it on to the window.
    Internal_MoveWindow(i->windowID, i->rect);
}

// Creates the group through the runtime class, so BeginLayoutGroup can be asked for a derived type
// such as GUIScrollGroup. Null and unrelated classes raise an ArgumentException, which is what
// makes the static cast valid.
GUILayoutGroup* GUILayoutUtility::CreateGUILayoutGroupInstanceOfType(BraskClass* layoutType)
{
    if (layoutType == nullptr || !brask_class_is_subclass_of(layoutType, GUILayoutGroup::StaticClass(), false))
        brask::Throw<System::ArgumentException>("LayoutType needs to be of type GUILayoutGroup");
    auto* group = static_cast<GUILayoutGroup*>(brask_object_new(layoutType));
    BraskObject* exception = nullptr;
    brask_runtime_object_init_exception(group, &exception);
    // The runtime hands back an initialisation failure as an object, so it has to be raised here
    // or a half-built group would enter the tree.
    if (exception != nullptr)
        brask::Raise(static_cast<brask::Object*>(exception));
    return group;
}

// Opens a nested group: entries requested from now on belong to it until EndLayoutGroup. Layout
// and Used events build a new group, while other events step to the one recorded at this position.
GUILayoutGroup* GUILayoutUtility::BeginLayoutGroup(GUIStyle* style, Options* options, BraskClass* layoutType)
{
    LayoutCache& c = Current();
    GUILayoutGroup* group = nullptr;
    const EventType type = CurrentType();
    if (type == EventType::Layout || type == EventType::Used)
    {
        group = CreateGUILayoutGroupInstanceOfType(layoutType);
        group->set_style(style);
        if (options != nullptr)
            group->ApplyOptions(options);
        // The group must join its parent before topLevel moves to it below.
        c.topLevel->Add(group);
    }
    else
    {
        GUILayoutEntry* next = c.topLevel->GetNext();
        group = brask_class_is_subclass_of(next->GetClass(), GUILayoutGroup::StaticClass(), false)
                    ? static_cast<GUILayoutGroup*>(next)
                    : nullptr;
        // Reached when the entry recorded at this position is not a group, for example because a
        // plain control was requested here during Layout and a group is requested now. Calls must
        // follow the same order in every event that reads the tree.
        if (group == nullptr)
            brask::Throw<System::ArgumentException>(
                ("GUILayout: Mismatched LayoutGroup." + EventTypeName(Event::get_current()->get_type())).c_str());
        // Several events may read one tree, so each visit starts again at the group's first child.
        group->ResetCursor();
    }
    // The stack and topLevel change together to keep the last stack element equal to topLevel.
    // Only current's topLevel moves; the stored cache still points at the root for the next event.
    c.layoutGroups->Add(group);
    c.topLevel = group;
    return group;
}

// Closes the innermost group and returns to its parent, so each call needs an earlier
// BeginLayoutGroup. The root cannot be closed: with one element left the removal takes place and
// the call then raises.
void GUILayoutUtility::EndLayoutGroup()
{
    LayoutCache& c = Current();
    (void)CurrentType();
    const int32_t count = c.layoutGroups->get_Count();
    if (count == 0)
        brask::Throw<System::InvalidOperationException>("Stack empty.");
    c.layoutGroups->RemoveAt(count - 1);
    if (count - 1 == 0)
        brask::Throw<System::InvalidOperationException>("Stack empty.");
    // Count was taken before the removal. With 3 groups, index 2 was removed and index 1, the
    // parent, becomes topLevel.
    c.topLevel = c.layoutGroups->get_Item(count - 2);
}

// Called once per control in every event. During Layout it records what the control needs and
// returns the dummy; later the same call returns the rectangle calculated for that record.
Rect GUILayoutUtility::DoGetRect(GUIContent* content, GUIStyle* style, Options* options)
{
    GUIUtility::CheckOnGUI();
    LayoutCache& c = Current();
    const EventType type = CurrentType();
    if (type == EventType::Layout)
    {
        if (style == nullptr)
            brask::RaiseNullReference();
        // When the height depends on the width it cannot be measured yet, so the sizer keeps the
        // content and measures it during the layout passes. Other styles are measured right away.
        if (style->get_isHeightDependantOnWidth())
            c.topLevel->Add(GUIWordWrapSizer::New(style, content, options));
        else
        {
            const Vector2 size = style->CalcSize(content);
            // The measured size serves as both minimum and maximum, so the entry is rigid unless
            // its style or options say otherwise.
            c.topLevel->Add(GUILayoutEntry::New(size.x, size.x, size.y, size.y, style, options));
        }
        return kDummyRect;
    }
    // Returns without moving the cursor or adding an entry.
    if (type == EventType::Used)
        return kDummyRect;
    // The cursor moves on by one entry per call, so a control skipped or added since Layout would
    // shift the rectangles of those after it.
    return c.topLevel->GetNext()->rect;
}

// For areas described by a size range instead of content. The range is recorded as given, then
// adjusted by the options, and is read back in the same way as above.
Rect GUILayoutUtility::DoGetRect(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                                 Options* options)
{
    LayoutCache& c = Current();
    const EventType type = CurrentType();
    if (type == EventType::Layout)
    {
        c.topLevel->Add(GUILayoutEntry::New(minWidth, maxWidth, minHeight, maxHeight, style, options));
        return kDummyRect;
    }
    if (type == EventType::Used)
        return kDummyRect;
    return c.topLevel->GetNext()->rect;
}

GUIStyle* GUILayoutUtility::get_spaceStyle()
{
    if (s_SpaceStyle.Get() == nullptr)
        s_SpaceStyle = GUIStyle::New();
    // The style is one shared object that callers can change, so the flag is cleared on each
    // request and not just at creation.
    s_SpaceStyle->set_stretchWidth(false);
    return s_SpaceStyle;
}

Rect GUILayoutUtility::Internal_GetWindowRect(int32_t windowID)
{
    return s_GetWindowRect.Get()(windowID);
}
void GUILayoutUtility::Internal_MoveWindow(int32_t windowID, Rect r)
{
    // Passes the address of the local parameter, so nothing done through the pointer reaches the
    // caller's rectangle.
    s_MoveWindow.Get()(windowID, &r);
}

void GUILayoutUtility::Register(brask::ClassBuilder<GUILayoutUtility>& c)
{
    c.Name("KestoEngine", "GUILayoutUtility", brask::kEngineImage)
        .Method("Layout", &GUILayoutUtility::Layout)
        .Method("EndLayoutGroup", &GUILayoutUtility::EndLayoutGroup)
        .Method("get_spaceStyle", &GUILayoutUtility::get_spaceStyle);
}

// Clearing current is what makes EnsureStatics build new maps and a new working set on the next
// use. Any LayoutCache reference obtained earlier no longer belongs to the layout state.
void ResetGUILayoutStaticsForTests()
{
    GUILayoutUtility::storedLayouts = nullptr;
    GUILayoutUtility::storedWindows = nullptr;
    GUILayoutUtility::current = nullptr;
    GUILayoutUtility::s_SpaceStyle = nullptr;
    GUILayoutEntry::indent = 0;
}
} // namespace KestoEngine
