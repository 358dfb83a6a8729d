#pragma once
// The immediate-mode GUI's automatic layout. In a Layout event every layout call records an entry
// (a control's size constraints) or opens and closes a group, building a tree; at the end of the
// event the tree is computed (widths, horizontal positions, heights, vertical positions). Every
// other event replays the tree: each call takes the next entry of its group and gets the
// rectangle computed for it. Each component (by instance id) and each window (by window id) has
// its own stored tree.
//
// Sections: options; the leaf entry and the word-wrapped leaf; the cache of one tree; the driver.
// Groups are in GUILayoutGroup.h, the controls scripts call in GUILayout.h.
#include <cstdint>

#include "scripting-api/math/Shapes.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GUIContent;
class GUIStyle;
class GUILayoutGroup;
class RectOffset;

// -- Options ------------------------------------------------------------------------------------------
class GUILayoutOption : public brask::Object
{
    BRASK_CLASS(GUILayoutOption, brask::Object)
public:
    enum class Type : int32_t
    {
        fixedWidth = 0,
        fixedHeight = 1,
        minWidth = 2,
        maxWidth = 3,
        minHeight = 4,
        maxHeight = 5,
        stretchWidth = 6,
        stretchHeight = 7,
        alignStart = 8,
        alignMiddle = 9,
        alignEnd = 10,
        alignJustify = 11,
        equalSize = 12,
        spacing = 13,
    };
    Type type;
    brask::Ref<brask::Object> value; // a boxed float (sizes) or a boxed int (weights, spacing)

    static GUILayoutOption* New(Type type, brask::Object* value);
    void Ctor(Type type, brask::Object* value);
    // The boxed value of that kind; another kind raises System.InvalidCastException.
    float FloatValue() const;
    int32_t IntValue() const;
    static brask::Object* BoxFloat(float v);
    static brask::Object* BoxInt(int32_t v);
};

// -- Entries ----------------------------------------------------------------------------------------
class GUILayoutEntry : public brask::Object
{
    BRASK_CLASS(GUILayoutEntry, brask::Object)
public:
    using Options = brask::Array<brask::Ref<GUILayoutOption>>;

    float minWidth;
    float maxWidth;
    float minHeight;
    float maxHeight;
    Rect rect;
    int32_t stretchWidth;
    int32_t stretchHeight;
    brask::Ref<GUIStyle> m_Style;

    static int32_t indent;

    static GUILayoutEntry* New(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style);
    static GUILayoutEntry* New(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                               Options* options);
    // The fields every entry starts with (before either constructor body).
    void InitEntryFields();
    void Ctor(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style);
    void CtorWithOptions(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                         Options* options);

    GUIStyle* get_style() { return m_Style; }
    void set_style(GUIStyle* value);

    virtual RectOffset* get_margin();
    virtual void CalcWidth() {}
    virtual void CalcHeight() {}
    virtual void SetHorizontal(float x, float width);
    virtual void SetVertical(float y, float height);
    virtual void ApplyStyleSettings(GUIStyle* style);
    virtual void ApplyOptions(Options* options);
    brask::String* ToString() override;
};

class GUIWordWrapSizer : public GUILayoutEntry
{
    BRASK_CLASS(GUIWordWrapSizer, GUILayoutEntry)
public:
    brask::Ref<GUIContent> content;
    float forcedMinHeight;
    float forcedMaxHeight;

    static GUIWordWrapSizer* New(GUIStyle* style, GUIContent* content, Options* options);
    void Ctor(GUIStyle* style, GUIContent* content, Options* options);
    void CalcWidth() override;
    void CalcHeight() override;
};

// -- The cache of one tree -----------------------------------------------------------------------------
class LayoutCache : public brask::Object
{
    BRASK_CLASS(LayoutCache, brask::Object)
public:
    using GroupStack = System::Collections::Generic::List<brask::Ref<GUILayoutGroup>>;
    brask::Ref<GUILayoutGroup> topLevel;
    brask::Ref<GroupStack> layoutGroups; // the open groups, root first
    brask::Ref<GUILayoutGroup> windows;

    static LayoutCache* New();
    void Ctor();
};

// -- The driver ------------------------------------------------------------------------------------------
class GUILayoutUtility : public brask::Object
{
    BRASK_CLASS(GUILayoutUtility, brask::Object)
public:
    using Options = GUILayoutEntry::Options;
    using CacheMap = System::Collections::Generic::Dictionary<int32_t, brask::Ref<LayoutCache>>;

    static brask::StaticRef<CacheMap> storedLayouts;
    static brask::StaticRef<CacheMap> storedWindows;
    static brask::StaticRef<LayoutCache> current;
    static Rect kDummyRect;
    static brask::StaticRef<GUIStyle> s_SpaceStyle;

    static LayoutCache* SelectIDList(int32_t instanceID, bool isWindow);
    static void Begin(int32_t instanceID);
    static void BeginWindow(int32_t windowID, GUIStyle* style, Options* options);
    static void Layout();
    static void LayoutFromEditorWindow();
    static void EndGroup(brask::String*) {}
    static GUILayoutGroup* BeginLayoutGroup(GUIStyle* style, Options* options, BraskClass* layoutType);
    static void EndLayoutGroup();
    static Rect GetRect(GUIContent* content, GUIStyle* style, Options* options)
    {
        return DoGetRect(content, style, options);
    }
    static Rect GetRect(float width, float height, GUIStyle* style, Options* options)
    {
        return DoGetRect(width, width, height, height, style, options);
    }
    static Rect DoGetRect(GUIContent* content, GUIStyle* style, Options* options);
    static Rect DoGetRect(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                          Options* options);
    static GUIStyle* get_spaceStyle();
    static void LayoutFreeGroup(GUILayoutGroup* toplevel);
    static void LayoutSingleGroup(GUILayoutGroup* i);
    static GUILayoutGroup* CreateGUILayoutGroupInstanceOfType(BraskClass* layoutType);
    static Rect Internal_GetWindowRect(int32_t windowID);
    static void Internal_MoveWindow(int32_t windowID, Rect r);

    // The class initialization: both maps and the working set.
    static void EnsureStatics();
};

// Tests: no stored trees, a fresh working set, no space style.
void ResetGUILayoutStaticsForTests();
} // namespace KestoEngine
BRASK_ENUM(KestoEngine::GUILayoutOption::Type)
