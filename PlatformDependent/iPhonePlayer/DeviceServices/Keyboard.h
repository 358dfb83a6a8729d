#pragma once
// The on-screen keyboard. Scripts create a KeyboardOnScreen, which forwards every request to the
// shell's C functions (KestoKeyboard_*); they drive the one process-wide KeyboardDelegate, which
// owns the editors and the flags scripts poll each frame. Text handed back is stripped of emoji.
// Main thread only. The header stays free of the platform's headers (the engine includes it): the
// delegate's views are named by forward declarations only.
#include <memory>
#include <string>

class UIView;
class UIToolbar;
class UITextField;
class UITextView;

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

// The view the editors are shown in: the shell's game view. The app delegate installs its source
// at launch (null while none is installed or there is no game view).
using KeyboardGameViewSource = UIView* (*)();
void SetKeyboardGameViewSource(KeyboardGameViewSource source);
KeyboardGameViewSource GetKeyboardGameViewSource();

// The one keyboard delegate of the process. It owns the editors: a text field inside an input bar
// (a toolbar with Done and Cancel whose touches never reach the game) for single-line requests and
// a text view with the same buttons on top of the keyboard for multi-line ones. Showing adds the
// request's editor to the game view and gives it the focus on the next run-loop turn, which
// brings up the platform keyboard; the keyboard's notifications place the editor above it.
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

    // Creates the instance at launch; asserts and creates nothing when one exists.
    static void Initialize();
    // The instance, created on first use; Exists tells without creating it.
    static KeyboardDelegate& Instance();
    static bool Exists();
    // Forgets the instance and the pending hide-input request (the app delegate going; tests).
    static void Destroy();
    // Around an interface rotation: the editor is taken down while the keyboard is active and put
    // back afterwards.
    static void StartReorientation();
    static void FinishReorientation();

    // A rectangle in game-view points.
    struct Area
    {
        double x = 0, y = 0, width = 0, height = 0;
    };

    KeyboardDelegate();
    ~KeyboardDelegate();
    KeyboardDelegate(const KeyboardDelegate&) = delete;
    KeyboardDelegate& operator=(const KeyboardDelegate&) = delete;

    void show(const Request& request);
    // Editing ends (Done, the return key or a script's hide).
    void hide();
    void textInputDone() { hide(); }
    void textInputCancel();
    // The return key of the text field.
    bool textFieldShouldReturn();
    void showUI();
    void hideUI();
    // The platform took the keyboard down.
    void systemHideKeyboard();
    std::string getText() const;
    void setText(const std::string& text);
    void updateInputHidden();
    // The keyboard's area in game-view points, with the input bar while it shows.
    Area queryArea() const;

    bool active() const { return m_Active; }
    bool done() const { return m_Done; }
    bool canceled() const { return m_Canceled; }
    bool inputHidden() const { return m_InputHidden; }
    bool rotating() const { return m_Rotating; }
    // Return key of the single-line field: 9 (Done) while the input bar is hidden, else 0.
    int returnKeyType() const;
    const Request& request() const { return m_Request; }
    // Whether the editor holds the keyboard focus.
    bool editorIsFirstResponder() const;

    UITextField* textField() const;
    UITextView* textView() const;
    UIToolbar* fieldToolbar() const;
    UIToolbar* viewToolbar() const;
    // The view in the game view while the keyboard shows (input bar or text view).
    UIView* editView() const;

    // The user types into the editor (what the keyboard would insert).
    void TypeIntoEditor(const std::string& text);

    // The hide-input request scripts made (applied when the keyboard is shown).
    static void SetInputHiddenRequest(bool hidden);

    // The platform keyboard's notifications, with its end frame in game-view points.
    void keyboardDidShow(const Area& keyboard);
    void keyboardDidChangeFrame(const Area& keyboard);

private:
    struct Views; // the platform's views, in Keyboard.cpp
    bool shouldHideInput(bool hide) const;
    void positionInput(const Area& keyboard, double x, double y);

    std::unique_ptr<Views> m_Views;
    Request m_Request;
    Area m_Area;
    bool m_Active = false;
    bool m_Done = false;
    bool m_Canceled = false;
    bool m_InputHidden = false;
    bool m_Rotating = false;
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
