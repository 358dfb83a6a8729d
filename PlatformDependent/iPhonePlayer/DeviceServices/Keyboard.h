#pragma once
// The on-screen keyboard. Scripts create a KeyboardOnScreen, which forwards every request to the
// shell's C functions (KestoKeyboard_*); they drive the one process-wide KeyboardDelegate, which
// holds the editor's text and the flags scripts poll each frame. Text handed back is stripped of
// emoji. Main thread only.
#include <string>

// Shell C functions. `type` is the engine keyboard type 0 to 7 (the platform type of the same
// number).
void KestoKeyboard_Show(unsigned type, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                        const char* placeholder);
void KestoKeyboard_Hide();
void KestoKeyboard_SetText(const char* text);
void KestoKeyboard_GetText(std::string* text);
bool KestoKeyboard_IsActive();
bool KestoKeyboard_IsDone();
bool KestoKeyboard_WasCanceled();
void KestoKeyboard_SetInputHidden(bool hidden);

// The text without emoji: the composed character sequences (a character with the combining marks
// that follow it; a surrogate pair is one character) that are not emoji, in order (UTF-8 in and out).
std::string RemoveEmoji(const std::string& text);

// The keyboard session the shell keeps. Without views here: the editor is its text, showing and
// hiding set the flags as the platform's keyboard would.
class KeyboardDelegate
{
public:
    struct Request
    {
        std::string text; // initial text (empty when none is given)
        std::string placeholder;
        int keyboardType = 0;
        int autocorrectionType = 0; // platform: 0 default, 1 none
        int keyboardAppearance = 0; // platform: 0 default, 1 alert
        bool multiline = false;
        bool secure = false;
    };

    // The instance, created on first use; Exists tells without creating it.
    static KeyboardDelegate& Instance();
    static bool Exists();
    // Forgets the instance and the pending hide-input request (tests).
    static void Destroy();

    void show(const Request& request);
    // Editing ends (Done, the return key or a script's hide).
    void hide();
    void textInputDone() { hide(); }
    void textInputCancel();
    // The platform took the keyboard down.
    void systemHideKeyboard();
    std::string getText() const;
    void setText(const std::string& text);
    void updateInputHidden();

    bool active() const { return m_Active; }
    bool done() const { return m_Done; }
    bool canceled() const { return m_Canceled; }
    bool inputHidden() const { return m_InputHidden; }
    // Return key of the single-line field: 9 (Done) while the input bar is hidden, else 0.
    int returnKeyType() const { return m_InputHidden ? 9 : 0; }
    const Request& request() const { return m_Request; }
    // Whether the editor holds the keyboard focus.
    bool editorIsFirstResponder() const { return m_EditorFocused; }

    // The user types into the editor (the harness's hand).
    void TypeIntoEditor(const std::string& text) { m_EditorText += text; }

    // The hide-input request scripts made (applied when the keyboard is shown).
    static void SetInputHiddenRequest(bool hidden);

private:
    bool shouldHideInput(bool hide) const;

    Request m_Request;
    std::string m_EditorText;
    bool m_Active = false;
    bool m_Done = false;
    bool m_Canceled = false;
    bool m_InputHidden = false;
    bool m_EditorFocused = false;
};

// The engine's keyboard object behind a script TouchScreenKeyboard. It keeps the type, the
// placeholder and the flags (not the initial text); destroying it does not hide the keyboard.
class KeyboardOnScreen
{
public:
    KeyboardOnScreen(const std::string& text, unsigned keyboardType, bool autocorrection, bool multiline, bool secure,
                     bool alert, const std::string& placeholder);

    // True opens the keyboard again with an empty field and the kept settings.
    void setActive(bool active);
    void Hide() { KestoKeyboard_Hide(); }
    bool isActive() const { return KestoKeyboard_IsActive(); }
    bool isDone() const { return KestoKeyboard_IsDone(); }
    bool wasCanceled() const { return KestoKeyboard_WasCanceled(); }
    std::string getText() const;
    void setText(const std::string& text) { KestoKeyboard_SetText(text.c_str()); }
    static void setInputHidden(bool hidden) { KestoKeyboard_SetInputHidden(hidden); }

private:
    unsigned m_KeyboardType;
    std::string m_Placeholder;
    bool m_Autocorrection, m_Multiline, m_Secure, m_Alert;
};
