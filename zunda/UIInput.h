#pragma once
// UIInput: the toolkit's single-field text entry. It owns a label that shows the typed text with a
// caret while selected, else the text or a default text in a default colour. It becomes active
// when the event camera selects its object: on the device platforms (8 and 11) it opens the
// on-screen keyboard and mirrors its text every frame; elsewhere it takes the typed characters of
// the event camera's "OnInput". Characters pass through the validator, the text is cut to
// maxChars, and a single-line label shows only the tail that fits, right-aligned. Submitting calls
// onSubmit and sends functionName with the text to the event receiver; every edit sends
// "OnInputChanged" with the input to its own object.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/UIWidget.h"

namespace KestoEngine
{
class GameObject;
}

namespace zunda
{
class UILabel;

class UIInput : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIInput, KestoEngine::ZedaDurerurod)
public:
    // The character to insert for nextChar after currentText, or 0 to reject it.
    class Validator : public System::MulticastDelegate
    {
        BRASK_CLASS(Validator, System::MulticastDelegate)
    public:
        char16_t Invoke(brask::String* currentText, char16_t nextChar);
        static Validator* Create(brask::Object* target, const char* methodName);
    };
    class OnSubmit : public System::MulticastDelegate
    {
        BRASK_CLASS(OnSubmit, System::MulticastDelegate)
    public:
        void Invoke(brask::String* inputString);
        static OnSubmit* Create(brask::Object* target, const char* methodName);
    };
    class OnUpdateLabel : public System::MulticastDelegate
    {
        BRASK_CLASS(OnUpdateLabel, System::MulticastDelegate)
    public:
        void Invoke(brask::String* text);
        static OnUpdateLabel* Create(brask::Object* target, const char* methodName);
    };

    // The input that is submitting; none otherwise.
    static brask::Ref<UIInput> current;

    brask::Ref<UILabel> label;
    int32_t maxChars;
    brask::Ref<brask::String> caratChar;
    brask::Ref<Validator> validator;
    KestoEngine::TouchScreenKeyboardType type;
    bool isPassword;
    bool autoCorrect;
    bool useLabelTextAtStart;
    KestoEngine::Color activeColor;
    brask::Ref<KestoEngine::GameObject> selectOnTab;
    brask::Ref<KestoEngine::GameObject> eventReceiver;
    brask::Ref<brask::String> functionName;
    brask::Ref<OnSubmit> onSubmit;
    brask::Ref<OnUpdateLabel> onUpdateLabel;
    brask::Ref<brask::String> mText;
    brask::Ref<brask::String> mDefaultText;
    KestoEngine::Color mDefaultColor;
    UIWidget::Pivot mPivot;
    float mPosition;
    brask::Ref<KestoEngine::TouchScreenKeyboard> mKeyboard;
    bool mDoInit;

    void Ctor();
    virtual brask::String* get_text();
    virtual void set_text(brask::String* value);
    bool get_selected();
    void set_selected(bool value);
    brask::String* get_defaultText() { return mDefaultText.Get(); }
    void set_defaultText(brask::String* value);

    void Init();
    void OnEnable();
    void OnDisable();
    void OnSelect(bool isSelected);
    void Update();
    void OnInput(brask::String* input);
    void Append(brask::String* input);
    void UpdateLabel();
    void RestoreLabel();

    static void ResetForTests() { current = nullptr; }

private:
    // Reports the text (callbacks, then the message); deselects the field when asked.
    void Submit(bool deselect);
    void SendInputChanged();
    void ForgetKeyboard();
    static bool OnDevice();
};
} // namespace zunda
