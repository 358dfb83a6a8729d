#pragma once
// KestoEngine.UI.InputField: the editable text control. It edits a string and shows it through a
// Text component it is given (with an optional placeholder shown while the text is empty). On
// touch platforms the text is edited in the platform's on-screen keyboard and copied back every
// frame; elsewhere the field interprets key events itself. It keeps a caret and a selection, a
// window of the label that keeps the caret in view, and draws the caret or the selection
// highlight on a hidden sibling object of its own.
#include <string>

#include "scripting-api/events/Events.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/text/TextGenerator.h"
#include "scripting-api/ui/controls/Selectable.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class CanvasRenderer;
class Event;
} // namespace KestoEngine

namespace KestoEngine::UI
{
class Text;
enum class CanvasUpdate : int32_t;

class InputField : public Selectable
{
    BRASK_CLASS(InputField, Selectable)
public:
    enum class ContentType : int32_t
    {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
        Custom = 9,
    };
    enum class InputType : int32_t
    {
        Standard = 0,
        AutoCorrect = 1,
        Password = 2,
    };
    enum class CharacterValidation : int32_t
    {
        None = 0,
        Integer = 1,
        Decimal = 2,
        Alphanumeric = 3,
        Name = 4,
        EmailAddress = 5,
    };
    enum class LineType : int32_t
    {
        SingleLine = 0,
        MultiLineSubmit = 1,
        MultiLineNewline = 2,
    };
    enum class EditState : int32_t
    {
        Continue = 0,
        Finish = 1,
    };

    class SubmitEvent : public Events::KestoEvent<brask::Ref<brask::String>>
    {
        BRASK_CLASS(SubmitEvent, Events::KestoEvent<brask::Ref<brask::String>>)
    public:
        static SubmitEvent* New();
    };
    class OnChangeEvent : public Events::KestoEvent<brask::Ref<brask::String>>
    {
        BRASK_CLASS(OnChangeEvent, Events::KestoEvent<brask::Ref<brask::String>>)
    public:
        static OnChangeEvent* New();
    };
    // char (string text, int charIndex, char addedChar): the character to insert, or 0 to refuse.
    class OnValidateInput : public System::MulticastDelegate
    {
        BRASK_CLASS(OnValidateInput, System::MulticastDelegate)
    public:
        char16_t Invoke(brask::String* text, int32_t charIndex, char16_t addedChar);
        static OnValidateInput* Create(brask::Object* target, BraskMethod* method);
    };

    static constexpr float kHScrollSpeed = 0.05f;
    static constexpr float kVScrollSpeed = 0.1f;
    // "!#$%&'*+-/=?^_`{|}~"
    static const char16_t kEmailSpecialCharacters[];
    static const char16_t kSeparators[];
    // The one on-screen keyboard of all input fields (null when none is open).
    static brask::StaticRef<TouchScreenKeyboard> m_Keyboard;

    brask::Ref<Text> m_TextComponent;
    brask::Ref<Graphic> m_Placeholder;
    ContentType m_ContentType;
    InputType m_InputType;
    char16_t m_AsteriskChar;
    TouchScreenKeyboardType m_KeyboardType;
    LineType m_LineType;
    bool m_HideMobileInput;
    CharacterValidation m_CharacterValidation;
    int32_t m_CharacterLimit;
    brask::Ref<SubmitEvent> m_EndEdit;
    brask::Ref<OnChangeEvent> m_OnValueChange;
    brask::Ref<OnValidateInput> m_OnValidateInput;
    Color m_SelectionColor;
    brask::Ref<brask::String> m_Text;
    float m_CaretBlinkRate;

    int32_t m_CaretPosition;
    int32_t m_CaretSelectPosition;
    brask::Ref<RectTransform> caretRectTrans;
    brask::Ref<brask::Array<UIVertex>> m_CursorVerts;
    brask::Ref<TextGenerator> m_InputTextCache;
    brask::Ref<CanvasRenderer> m_CachedInputRenderer;
    bool m_PreventFontCallback;
    brask::Ref<System::Collections::Generic::List<UIVertex>> m_Vbo;
    bool m_AllowInput;
    bool m_ShouldActivateNextUpdate;
    bool m_UpdateDrag;
    bool m_DragPositionOutOfBounds;
    bool m_CaretVisible;
    brask::Ref<Coroutine> m_BlinkCoroutine;
    float m_BlinkStartTime;
    int32_t m_DrawStart;
    int32_t m_DrawEnd;
    brask::Ref<Coroutine> m_DragCoroutine;
    brask::Ref<brask::String> m_OriginalText;
    bool m_WasCanceled;
    bool m_HasDoneFocusTransition;
    brask::Ref<Event> m_ProcessingEvent;
    // The two dirty-vertices callbacks registered on the text component.
    brask::Ref<Events::KestoActionVoid> m_MarkGeometryCallback;
    brask::Ref<Events::KestoActionVoid> m_UpdateLabelCallback;

    void Ctor();
    // Tests: closes and forgets the shared keyboard.
    static void ResetKeyboardForTests();

    // ---- Properties ----
    brask::String* get_text();
    void set_text(brask::String* value);
    Text* get_textComponent() { return m_TextComponent.Get(); }
    void set_textComponent(Text* v) { m_TextComponent = v; }
    Graphic* get_placeholder() { return m_Placeholder.Get(); }
    void set_placeholder(Graphic* v) { m_Placeholder = v; }
    SubmitEvent* get_onEndEdit() { return m_EndEdit.Get(); }
    void set_onEndEdit(SubmitEvent* v) { m_EndEdit = v; }
    OnChangeEvent* get_onValueChange() { return m_OnValueChange.Get(); }
    void set_onValueChange(OnChangeEvent* v) { m_OnValueChange = v; }
    OnValidateInput* get_onValidateInput() { return m_OnValidateInput.Get(); }
    void set_onValidateInput(OnValidateInput* v) { m_OnValidateInput = v; }
    int32_t get_characterLimit() const { return m_CharacterLimit; }
    void set_characterLimit(int32_t v) { m_CharacterLimit = v; }
    char16_t get_asteriskChar() const { return m_AsteriskChar; }
    void set_asteriskChar(char16_t v) { m_AsteriskChar = v; }
    Color get_selectionColor() const { return m_SelectionColor; }
    void set_selectionColor(Color v) { m_SelectionColor = v; }
    float get_caretBlinkRate() const { return m_CaretBlinkRate; }
    void set_caretBlinkRate(float value);
    bool get_shouldHideMobileInput();
    void set_shouldHideMobileInput(bool v) { m_HideMobileInput = v; }
    ContentType get_contentType() const { return m_ContentType; }
    void set_contentType(ContentType value);
    LineType get_lineType() const { return m_LineType; }
    void set_lineType(LineType value);
    InputType get_inputType() const { return m_InputType; }
    void set_inputType(InputType value);
    TouchScreenKeyboardType get_keyboardType() const { return m_KeyboardType; }
    void set_keyboardType(TouchScreenKeyboardType value);
    CharacterValidation get_characterValidation() const { return m_CharacterValidation; }
    void set_characterValidation(CharacterValidation value);
    bool get_multiLine() const
    {
        return m_LineType == LineType::MultiLineSubmit || m_LineType == LineType::MultiLineNewline;
    }
    bool get_wasCanceled() const { return m_WasCanceled; }
    bool get_isFocused() const { return m_AllowInput; }
    int32_t get_caretPositionInternal();
    void set_caretPositionInternal(int32_t value);
    int32_t get_caretSelectPositionInternal();
    void set_caretSelectPositionInternal(int32_t value);
    bool get_hasSelection() { return get_caretPositionInternal() != get_caretSelectPositionInternal(); }
    int32_t get_selectionAnchorPosition() { return get_caretPositionInternal(); }
    void set_selectionAnchorPosition(int32_t value);
    int32_t get_selectionFocusPosition() { return get_caretSelectPositionInternal(); }
    void set_selectionFocusPosition(int32_t value);
    int32_t get_caretPosition() { return get_selectionFocusPosition(); }
    void set_caretPosition(int32_t value);
    static brask::String* get_clipboard();
    static void set_clipboard(brask::String* value);
    TextGenerator* get_cachedInputTextGenerator();

    // ---- Model and editing ----
    void SetToCustom();
    void SetToCustomIfContentTypeIsNot(std::initializer_list<ContentType> allowed);
    void EnforceContentType();
    void ClampPos(int32_t& pos);
    char16_t Validate(brask::String* text, int32_t pos, char16_t ch);
    bool IsValidChar(char16_t c);
    virtual void Append(brask::String* input);
    virtual void Append(char16_t input);
    void Insert(char16_t c);
    void Delete();
    void Backspace();
    void ForwardSpace();
    brask::String* GetSelectedString();
    void SelectAll();
    void SendOnValueChanged();
    void SendOnSubmit();
    void SendOnValueChangedAndUpdateLabel();

    // ---- Focus, keys, pointer, blink ----
    void OnEnable() override;
    void OnDisable() override;
    virtual void LateUpdate();
    void ActivateInputField();
    void DeactivateInputField();
    void OnSelect(EventSystems::BaseEventData* eventData) override;
    void OnDeselect(EventSystems::BaseEventData* eventData) override;
    virtual void OnSubmit(EventSystems::BaseEventData* eventData);
    virtual void OnPointerClick(EventSystems::PointerEventData* eventData);
    void OnPointerDown(EventSystems::PointerEventData* eventData) override;
    virtual void OnBeginDrag(EventSystems::PointerEventData* eventData);
    virtual void OnDrag(EventSystems::PointerEventData* eventData);
    virtual void OnEndDrag(EventSystems::PointerEventData* eventData);
    virtual void OnUpdateSelected(EventSystems::BaseEventData* eventData);
    void DoStateTransition(SelectionState state, bool instant) override;
    void ProcessEvent(Event* e) { KeyPressed(e); }
    EditState KeyPressed(Event* evt);
    void MoveLeft(bool shift, bool ctrl);
    void MoveRight(bool shift, bool ctrl);
    void MoveUp(bool shift) { MoveUp(shift, true); }
    void MoveUp(bool shift, bool goToFirstChar);
    void MoveDown(bool shift) { MoveDown(shift, true); }
    void MoveDown(bool shift, bool goToLastChar);
    void MoveTextStart(bool shift);
    void MoveTextEnd(bool shift);
    void OnFocus() { SelectAll(); }
    int32_t FindtNextWordBegin();
    int32_t FindtPrevWordBegin();
    int32_t LineUpCharacterPosition(int32_t originalPos, bool goToFirstChar);
    int32_t LineDownCharacterPosition(int32_t originalPos, bool goToLastChar);
    void SetCaretVisible();
    void SetCaretActive();
    bool MayDrag(EventSystems::PointerEventData* eventData);
    bool InPlaceEditing();

    // ---- Label and caret drawing ----
    void UpdateLabel();
    void MarkGeometryAsDirty();
    virtual void Rebuild(CanvasUpdate update);
    void LayoutComplete() {}
    void GraphicUpdateComplete() {}
    Transform* get_transformElement() { return get_transform(); }
    bool IsDestroyedElement() { return !KestoEngine::Object::op_Implicit(this); }
    void UpdateGeometry();
    void AssignPositioningIfNeeded();
    void OnFillVBO(System::Collections::Generic::List<UIVertex>* vbo);
    void GenerateCursor(System::Collections::Generic::List<UIVertex>* vbo, Vector2 roundingOffset);
    void GenerateHightlight(System::Collections::Generic::List<UIVertex>* vbo, Vector2 roundingOffset);
    void CreateCursorVerts();
    void SetDrawRangeToContainCaretPosition(TextGenerator* gen, int32_t caretPos, int32_t& drawStart, int32_t& drawEnd);
    Vector2 ScreenToLocal(Vector2 screen);
    int32_t GetCharacterIndexFromPosition(Vector2 pos);
    int32_t GetUnclampedCharacterLineFromPosition(Vector2 pos, TextGenerator* generator);
    int32_t DetermineCharacterLine(int32_t charPos, TextGenerator* generator);
    static int32_t GetLineStartPosition(TextGenerator* gen, int32_t line);
    static int32_t GetLineEndPosition(TextGenerator* gen, int32_t line);

private:
    void ActivateInputFieldInternal();
    void ShiftCaretTo(int32_t target, bool shift);
    brask::Enumerator CaretBlink();
    brask::Enumerator MouseDragOutsideRect(brask::Ref<EventSystems::PointerEventData> eventData);
    float LabelPixelsPerUnit();
};
} // namespace KestoEngine::UI
BRASK_ENUM(KestoEngine::UI::InputField::ContentType)
BRASK_ENUM(KestoEngine::UI::InputField::InputType)
BRASK_ENUM(KestoEngine::UI::InputField::CharacterValidation)
BRASK_ENUM(KestoEngine::UI::InputField::LineType)
BRASK_ENUM(KestoEngine::UI::InputField::EditState)
