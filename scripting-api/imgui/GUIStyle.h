#pragma once
// KestoEngine.GUIStyle, GUIStyleState and RectOffset: the script objects over the engine's native
// style (Runtime/IMGUI/GUIStyle.h). A style always owns its native style (m_Ptr). A state or an
// offset either owns a native record of its own (made with its own constructor) or borrows the
// record inside a style (handed out by the style's accessors, at most one wrapper per part); a
// borrowed wrapper keeps its style alive through m_SourceStyle and never frees the memory.
#include <cstdint>

#include "scripting-api/math/Shapes.h" // Rect, Color
#include "scripting-api/math/Vector.h"
#include "scripting-api/text/Font.h"
#include "scripting-api/text/TextGenerator.h" // TextAnchor
#include "stand-ins/brask/Brask.h"

class GUIStyle;
struct RectOffset;

namespace KestoEngine
{
class GUIContent;
class GUIStyle;
class Texture2D;

enum class ImagePosition : int32_t
{
    ImageLeft = 0,
    ImageAbove = 1,
    ImageOnly = 2,
    TextOnly = 3,
};

struct Internal_DrawArguments
{
    BRASK_STRUCT(Internal_DrawArguments)
    intptr_t target;
    Rect position;
    int32_t isHover;
    int32_t isActive;
    int32_t on;
    int32_t hasKeyboardFocus;
};

class GUIStyleState : public brask::Object
{
    BRASK_CLASS(GUIStyleState, brask::Object)
public:
    intptr_t m_Ptr;
    brask::Ref<GUIStyle> m_SourceStyle;
    brask::Ref<Texture2D> m_BackgroundInternal;

    static GUIStyleState* New();
    static GUIStyleState* New(GUIStyle* sourceStyle, intptr_t source);
    void Ctor();
    void CtorBorrowed(GUIStyle* sourceStyle, intptr_t source);
    void Finalize();
    void Init();
    void Cleanup();
    void RefreshAssetReference();
    Texture2D* get_background() { return m_BackgroundInternal; }
    void set_background(Texture2D* value);
    void set_textColor(Color value);
    void SetBackgroundInternal(Texture2D* value);
    Texture2D* GetBackgroundInternal();
};

class RectOffset : public brask::Object
{
    BRASK_CLASS(RectOffset, brask::Object)
public:
    intptr_t m_Ptr;
    brask::Ref<GUIStyle> m_SourceStyle;

    static RectOffset* New();
    static RectOffset* New(int32_t left, int32_t right, int32_t top, int32_t bottom);
    static RectOffset* New(GUIStyle* sourceStyle, intptr_t source);
    void Ctor();
    void CtorEdges(int32_t left, int32_t right, int32_t top, int32_t bottom);
    void CtorBorrowed(GUIStyle* sourceStyle, intptr_t source);
    void Finalize();
    void Init();
    void Cleanup();
    int32_t get_left();
    void set_left(int32_t value);
    int32_t get_right();
    void set_right(int32_t value);
    int32_t get_top();
    void set_top(int32_t value);
    int32_t get_bottom();
    void set_bottom(int32_t value);
    int32_t get_horizontal();
    int32_t get_vertical();
    Rect Remove(Rect rect);
    brask::String* ToString() override;
};

class GUIStyle : public brask::Object
{
    BRASK_CLASS(GUIStyle, brask::Object)
public:
    intptr_t m_Ptr;
    brask::Ref<GUIStyleState> m_Normal, m_Hover, m_Active, m_Focused, m_OnNormal, m_OnHover, m_OnActive, m_OnFocused;
    brask::Ref<RectOffset> m_Border, m_Padding, m_Margin, m_Overflow;
    brask::Ref<Font> m_FontInternal;

    static bool showKeyboardFocus;

    static GUIStyle* New();
    static GUIStyle* New(GUIStyle* other);
    void Ctor();
    void CtorCopy(GUIStyle* other);
    void Finalize();
    void Init();
    void InitCopy(GUIStyle* other);
    void Cleanup();
    void CreateObjectReferences();
    // Called by the script-field serialization after it filled the native style.
    void InternalOnAfterDeserialize();

    GUIStyleState* get_normal() { return State(m_Normal, 0); }
    GUIStyleState* get_hover() { return State(m_Hover, 1); }
    GUIStyleState* get_active() { return State(m_Active, 2); }
    GUIStyleState* get_focused() { return State(m_Focused, 3); }
    GUIStyleState* get_onNormal() { return State(m_OnNormal, 4); }
    GUIStyleState* get_onHover() { return State(m_OnHover, 5); }
    GUIStyleState* get_onActive() { return State(m_OnActive, 6); }
    GUIStyleState* get_onFocused() { return State(m_OnFocused, 7); }
    RectOffset* get_border() { return Offset(m_Border, 0); }
    RectOffset* get_margin() { return Offset(m_Margin, 1); }
    RectOffset* get_padding() { return Offset(m_Padding, 2); }

    brask::String* get_name();
    void set_name(brask::String* value);
    ImagePosition get_imagePosition();
    void set_alignment(TextAnchor value);
    bool get_wordWrap();
    void set_contentOffset(Vector2 value);
    float get_fixedWidth();
    float get_fixedHeight();
    bool get_stretchWidth();
    void set_stretchWidth(bool value);
    bool get_stretchHeight();
    void set_stretchHeight(bool value);
    void set_fontSize(int32_t value);
    void set_fontStyle(FontStyle value);
    float get_lineHeight();
    bool get_isHeightDependantOnWidth();

    void Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
    void Draw(Rect position, GUIContent* content, int32_t controlID) { Draw(position, content, controlID, false); }
    void Draw(Rect position, GUIContent* content, int32_t controlID, bool on);
    static void SetDefaultFont(Font* font);
    static GUIStyle* get_none();
    Vector2 GetCursorPixelPosition(Rect position, GUIContent* content, int32_t cursorStringIndex);
    Vector2 CalcSize(GUIContent* content);
    float CalcHeight(GUIContent* content, float width);
    void CalcMinMaxWidth(GUIContent* content, float* minWidth, float* maxWidth);
    brask::String* ToString() override;
    // The implicit conversion from a style name: the current skin's style of that name.
    static GUIStyle* op_Implicit(brask::String* str);

    // The native style (raises "GetRef" when there is none).
    ::GUIStyle& Native();

private:
    GUIStyleState* State(brask::Ref<GUIStyleState>& field, int32_t index);
    RectOffset* Offset(brask::Ref<RectOffset>& field, int32_t index);
};

// The native record of a state or an offset wrapper (raises "GetRef" when there is none).
::RectOffset& NativeOf(RectOffset* offset);
// Tests: forgets the shared empty style.
void ResetGUIStyleStaticsForTests();
} // namespace KestoEngine
BRASK_ENUM(KestoEngine::ImagePosition)
