#pragma once
// The groups of the automatic layout: a GUILayoutGroup arranges its children side by side or one
// below the other and is itself an entry of its parent; a GUIScrollGroup lets its content be
// larger than itself and decides when scrollbars are needed. Both passes run parent to child: the
// width pass (CalcWidth, SetHorizontal), then the height pass (CalcHeight, SetVertical).
#include "scripting-api/imgui/GUILayoutUtility.h"

namespace KestoEngine
{
class GUILayoutGroup : public GUILayoutEntry
{
    BRASK_CLASS(GUILayoutGroup, GUILayoutEntry)
public:
    using EntryList = System::Collections::Generic::List<brask::Ref<GUILayoutEntry>>;

    brask::Ref<EntryList> entries;
    bool isVertical;
    bool resetCoords;
    float spacing;
    bool sameSize;
    bool isWindow;
    int32_t windowID;
    int32_t cursor;
    int32_t stretchableCountX;
    int32_t stretchableCountY;
    bool userSpecifiedWidth;
    bool userSpecifiedHeight;
    float childMinWidth;
    float childMaxWidth;
    float childMinHeight;
    float childMaxHeight;
    brask::Ref<RectOffset> m_Margin;

    static GUILayoutGroup* New();
    void Ctor();
    // The group fields' defaults, then the entry constructed with sizes 0 and GUIStyle.none.
    void InitGroup();

    RectOffset* get_margin() override;
    void ApplyOptions(Options* options) override;
    void ApplyStyleSettings(GUIStyle* style) override;
    void ResetCursor() { cursor = 0; }
    GUILayoutEntry* GetNext();
    void Add(GUILayoutEntry* e);
    void CalcWidth() override;
    void SetHorizontal(float x, float width) override;
    void CalcHeight() override;
    void SetVertical(float y, float height) override;
    brask::String* ToString() override;
};

class GUIScrollGroup : public GUILayoutGroup
{
    BRASK_CLASS(GUIScrollGroup, GUILayoutGroup)
public:
    float calcMinWidth;
    float calcMaxWidth;
    float calcMinHeight;
    float calcMaxHeight;
    float clientWidth;
    float clientHeight;
    bool allowHorizontalScroll;
    bool allowVerticalScroll;
    bool needsHorizontalScrollbar;
    bool needsVerticalScrollbar;
    brask::Ref<GUIStyle> horizontalScrollbar;
    brask::Ref<GUIStyle> verticalScrollbar;

    static GUIScrollGroup* New();
    void Ctor();
    void CalcWidth() override;
    void SetHorizontal(float x, float width) override;
    void CalcHeight() override;
    void SetVertical(float y, float height) override;
};
} // namespace KestoEngine
