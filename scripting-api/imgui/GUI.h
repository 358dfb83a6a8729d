#pragma once
// The script side of the immediate-mode GUI's controls:
//   KestoEngine.GUI          the state scripts set (skin, colours, enabled, changed), the control
//                            hints, labels, boxes, buttons, repeat buttons, textures, windows,
//                            the slider, scrollbars and scroll views, text fields;
//   KestoEngine.GUIUtility   control ids, hot and keyboard control, state objects, the default
//                            skin, the copy buffer, and the begin and end of a GUI pass;
//   KestoEngine.GUIClip      push and pop of the clip stack;
//   KestoEngine.GUIStateObjects  per-control state objects, kept by control id;
//   KestoEngine.ExitGUIException thrown to leave a pass at once, without an error report.
// The engine side (GUI state, ids, clip stack, native label, button and windows) is Runtime/IMGUI.
#include <cstdint>

#include "scripting-api/math/Shapes.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GUIContent;
class GUISkin;
class GUIStyle;
class Material;
class Texture;
class TextEditor;

enum class FocusType : int32_t
{
    Native = 0,
    Keyboard = 1,
    Passive = 2,
};

enum class ScaleMode : int32_t
{
    StretchToFill = 0,
    ScaleAndCrop = 1,
    ScaleToFit = 2,
};

class ExitGUIException : public System::Exception
{
    BRASK_CLASS(ExitGUIException, System::Exception)
};

// The drag state of one slider, kept as the state object of its control id.
class SliderState : public brask::Object
{
    BRASK_CLASS(SliderState, brask::Object)
public:
    float dragStartPos;
    float dragStartValue;
    bool isDragging;
    void Ctor() {}
};

// The state of one scroll view, kept as the state object of its control id.
class ScrollViewState : public brask::Object
{
    BRASK_CLASS(ScrollViewState, brask::Object)
public:
    Rect position;
    Rect visibleRect;
    Rect viewRect;
    Vector2 scrollPosition;
    bool apply;
    bool hasScrollTo;
    void Ctor() {}
};

class GUI : public brask::Object
{
    BRASK_CLASS(GUI, brask::Object)
public:
    class WindowFunction : public System::MulticastDelegate
    {
        BRASK_CLASS(WindowFunction, System::MulticastDelegate)
    public:
        void Invoke(int32_t id);
        // A delegate calling the named one-argument method of `target`.
        static WindowFunction* Create(brask::Object* target, const char* methodName);
    };

    static float scrollStepSize;
    static int32_t scrollControlID;
    static int32_t hotTextField;
    static brask::StaticRef<GUISkin> s_Skin;
    static Rect s_ToolTipRect;
    static int32_t boxHash, repeatButtonHash, toggleHash, buttonGridHash, sliderHash, beginGroupHash, scrollviewHash;
    static brask::StaticRef<System::Collections::Generic::List<brask::Ref<brask::Object>>> s_ScrollViewStates;
    static System::DateTime nextScrollStepTime;
    static int32_t scrollTroughSide;

    static GUISkin* get_skin();
    static void set_skin(GUISkin* value);
    static Color get_color();
    static void set_backgroundColor(Color value);
    static void set_changed(bool value);
    static bool get_changed();
    static void set_enabled(bool value);
    static bool get_enabled();
    static Material* get_blendMaterial();
    static Material* get_blitMaterial();
    static bool get_usePageScrollbars();
    static void InternalRepaintEditorWindow();

    static void Label(Rect position, brask::String* text);
    static void Label(Rect position, Texture* image);
    static void Label(Rect position, brask::String* text, GUIStyle* style);
    static void Label(Rect position, GUIContent* content, GUIStyle* style);
    static void Box(Rect position, brask::String* text, GUIStyle* style);
    static void Box(Rect position, GUIContent* content, GUIStyle* style);
    static bool Button(Rect position, brask::String* text);
    static bool Button(Rect position, GUIContent* content, GUIStyle* style);
    static bool DoRepeatButton(Rect position, GUIContent* content, GUIStyle* style, FocusType focusType);
    static void DrawTexture(Rect position, Texture* image);
    static void DrawTexture(Rect position, Texture* image, ScaleMode scaleMode, bool alphaBlend, float imageAspect);
    static Rect Window(int32_t id, Rect clientRect, WindowFunction* func, brask::String* text);
    static Rect DoWindow(int32_t id, Rect clientRect, WindowFunction* func, GUIContent* title, GUIStyle* style,
                         GUISkin* skin, bool forceRectOnLayout);
    static void CallWindowDelegate(WindowFunction* func, int32_t id, GUISkin* _skin, int32_t forceRect, float width,
                                   float height, GUIStyle* style);

    // Sliders (the slider engine is SliderHandler).
    static float Slider(Rect position, float value, float size, float start, float end, GUIStyle* slider,
                        GUIStyle* thumb, bool horiz, int32_t id);
    // Scrollbars and scroll views.
    static float HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue,
                                     GUIStyle* style);
    static float VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue,
                                   GUIStyle* style);
    static float Scroller(Rect position, float value, float size, float leftValue, float rightValue, GUIStyle* slider,
                          GUIStyle* thumb, GUIStyle* leftButton, GUIStyle* rightButton, bool horiz);
    static bool ScrollerRepeatButton(int32_t scrollerID, Rect rect, GUIStyle* style);
    static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect);
    static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                                   bool alwaysShowVertical, GUIStyle* horizontalScrollbar, GUIStyle* verticalScrollbar,
                                   GUIStyle* background);
    static void EndScrollView() { EndScrollView(true); }
    static void EndScrollView(bool handleScrollWheel);
    // Text fields.
    static brask::String* TextField(Rect position, brask::String* text);
    static brask::String* TextArea(Rect position, brask::String* text);
    static void DoTextField(Rect position, int32_t id, GUIContent* content, bool multiline, int32_t maxLength,
                            GUIStyle* style, brask::String* secureText, char16_t maskChar);
    static brask::String* PasswordFieldGetStrToShow(brask::String* password, char16_t maskChar);
    static void HandleTextFieldEventForTouchscreen(Rect position, int32_t id, GUIContent* content, bool multiline,
                                                   int32_t maxLength, GUIStyle* style, brask::String* secureText,
                                                   char16_t maskChar, TextEditor* editor);

    // The class initialization: hints, the scroll-view stack and the repeat time.
    static void EnsureStatics();
};

class GUIUtility : public brask::Object
{
    BRASK_CLASS(GUIUtility, brask::Object)
public:
    static int32_t s_SkinMode;
    static int32_t s_OriginalID;
    static Vector2 s_EditorScreenPointOffset;
    static bool s_HasKeyboardFocus;

    static int32_t GetControlID(int32_t hint, FocusType focus);
    static int32_t GetControlID(int32_t hint, FocusType focus, Rect position);
    static int32_t GetControlID(FocusType focus, Rect position) { return GetControlID(0, focus, position); }
    static int32_t get_hotControl();
    static void set_hotControl(int32_t value);
    static int32_t get_keyboardControl();
    static void set_keyboardControl(int32_t value);
    static brask::Object* GetStateObject(System::Type* t, int32_t controlID);
    static brask::String* get_systemCopyBuffer();
    static void set_systemCopyBuffer(brask::String* value);
    static GUISkin* GetDefaultSkin();
    static void CheckOnGUI();
    static void BeginGUI(int32_t skinMode, int32_t instanceID, int32_t useGUILayout);
    static void EndGUI(int32_t layoutType);
    static bool EndGUIFromException(System::Exception* exception);
    static int32_t Internal_GetGUIDepth();
    static void Internal_ExitGUI();
};

class GUIClip : public brask::Object
{
    BRASK_CLASS(GUIClip, brask::Object)
public:
    static void Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset);
    static void Pop();
};

class GUIStateObjects : public brask::Object
{
    BRASK_CLASS(GUIStateObjects, brask::Object)
public:
    static brask::Object* GetStateObject(System::Type* t, int32_t controlID);
    // The state object of `controlID` whose class is exactly `klass`, made with its constructor
    // when missing or of another class.
    static brask::Object* GetStateObject(BraskClass* klass, int32_t controlID);
    template <class T> static T* Get(int32_t controlID)
    {
        return static_cast<T*>(GetStateObject(brask::ClassOf<T>(), controlID));
    }
};

// The standard string hash of the script runtime, the seed of the control hints.
int32_t ScriptStringHash(const char* text);
// Tests: GUI, GUIUtility and state-object statics back to their first values.
void ResetGUIStaticsForTests();
} // namespace KestoEngine
BRASK_ENUM(KestoEngine::FocusType)
BRASK_ENUM(KestoEngine::ScaleMode)
