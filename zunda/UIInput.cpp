#include "zunda/UIInput.h"

#include <string>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/services/Application.h"
#include "stand-ins/brask/BraskApi.h"
#include "zunda/UICamera.h"
#include "zunda/UIFont.h"
#include "zunda/UILabel.h"
#include "zunda/ZundaStrings.h"

namespace zunda
{
using KestoEngine::Input;
using KestoEngine::KeyCode;
using KestoEngine::Vector3;
using Pivot = UIWidget::Pivot;

namespace
{
brask::String* OrEmpty(brask::String* s)
{
    return s != nullptr ? s : brask::String::Empty();
}
// a with the one character c appended.
brask::String* Appended(brask::String* a, char16_t c)
{
    const uint16_t unit = c;
    return brask::String::Concat(OrEmpty(a), brask::String::NewUTF16(&unit, 1));
}
brask::String* Head(brask::String* s, int32_t count)
{
    return brask::String::NewUTF16(s->Chars(), count);
}
} // namespace

brask::Ref<UIInput> UIInput::current;

char16_t UIInput::Validator::Invoke(brask::String* currentText, char16_t nextChar)
{
    void* args[] = {currentText, &nextChar};
    brask::Object* result = DynamicInvoke(args);
    return result != nullptr ? *static_cast<char16_t*>(brask_object_unbox(result)) : char16_t(0);
}
UIInput::Validator* UIInput::Validator::Create(brask::Object* target, const char* methodName)
{
    BraskMethod* m = brask_class_get_method_from_name(target->GetClass(), methodName, 2);
    return static_cast<Validator*>(System::MulticastDelegate::Create(StaticClass(), target, m));
}
void UIInput::OnSubmit::Invoke(brask::String* inputString)
{
    void* args[] = {inputString};
    DynamicInvoke(args);
}
UIInput::OnSubmit* UIInput::OnSubmit::Create(brask::Object* target, const char* methodName)
{
    BraskMethod* m = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<OnSubmit*>(System::MulticastDelegate::Create(StaticClass(), target, m));
}
void UIInput::OnUpdateLabel::Invoke(brask::String* text)
{
    void* args[] = {text};
    DynamicInvoke(args);
}
UIInput::OnUpdateLabel* UIInput::OnUpdateLabel::Create(brask::Object* target, const char* methodName)
{
    BraskMethod* m = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<OnUpdateLabel*>(System::MulticastDelegate::Create(StaticClass(), target, m));
}

void UIInput::Ctor()
{
    caratChar = Text("|");
    activeColor = KestoEngine::Color::white();
    functionName = Text("OnSubmit");
    mText = brask::String::Empty();
    mDefaultText = brask::String::Empty();
    mDefaultColor = KestoEngine::Color::white();
    mPivot = Pivot::Left;
    mDoInit = true;
}

bool UIInput::OnDevice()
{
    const KestoEngine::RuntimePlatform platform = KestoEngine::Application::get_platform();
    return platform == KestoEngine::RuntimePlatform::IPhonePlayer || platform == KestoEngine::RuntimePlatform::Android;
}

brask::String* UIInput::get_text()
{
    if (mDoInit)
        Init();
    return mText.Get();
}

void UIInput::set_text(brask::String* value)
{
    if (mDoInit)
        Init();
    mText = value;
    if (mKeyboard != nullptr)
        mKeyboard->set_text(get_text());
    if (label == nullptr)
        return;
    brask::String* shown = IsEmpty(value) ? mDefaultText.Get() : value;
    const bool isSelected = get_selected();
    label->set_supportEncoding(false);
    label->set_text(isSelected ? brask::String::Concat(OrEmpty(shown), OrEmpty(caratChar.Get())) : shown);
    label->set_showLastPasswordChar(isSelected);
    label->set_color(isSelected || !brask::String::Equal(shown, mDefaultText.Get()) ? activeColor : mDefaultColor);
}

bool UIInput::get_selected()
{
    return brask::ReferencesEqual(UICamera::get_selectedObject(), get_gameObject());
}

void UIInput::set_selected(bool value)
{
    if (value)
        UICamera::set_selectedObject(get_gameObject());
    else if (get_selected())
        UICamera::set_selectedObject(nullptr);
}

void UIInput::set_defaultText(brask::String* value)
{
    if (label != nullptr && brask::String::Equal(label->get_text(), mDefaultText.Get()))
        label->set_text(value);
    mDefaultText = value;
}

void UIInput::Init()
{
    mDoInit = false;
    if (label == nullptr)
        label = GetComponentInChildren<UILabel>();
    if (label == nullptr)
    {
        set_enabled(false);
        return;
    }
    if (useLabelTextAtStart)
        mText = label->get_text();
    mDefaultText = label->get_text();
    mDefaultColor = label->get_color();
    label->set_supportEncoding(false);
    label->set_password(isPassword);
    mPivot = label->get_pivot();
    mPosition = label->get_cachedTransform()->get_localPosition().x;
}

void UIInput::OnEnable()
{
    if (UICamera::IsHighlighted(get_gameObject()))
        OnSelect(true);
}

void UIInput::OnDisable()
{
    if (UICamera::IsHighlighted(get_gameObject()))
        OnSelect(false);
}

void UIInput::OnSelect(bool isSelected)
{
    if (mDoInit)
        Init();
    if (label == nullptr || !get_enabled() || !get_gameObject()->get_activeInHierarchy())
        return;
    if (isSelected)
    {
        // A label that shows the default text is not edited.
        mText = !useLabelTextAtStart && brask::String::Equal(label->get_text(), mDefaultText.Get())
                    ? brask::String::Empty()
                    : label->get_text();
        label->set_color(activeColor);
        if (isPassword)
            label->set_password(true);
        if (OnDevice())
        {
            if (isPassword)
                mKeyboard = KestoEngine::TouchScreenKeyboard::Open(
                    mText.Get(), KestoEngine::TouchScreenKeyboardType::Default, false, false, true);
            else
                mKeyboard = KestoEngine::TouchScreenKeyboard::Open(mText.Get(), type, autoCorrect);
        }
        else
        {
            Input::set_imeCompositionMode(KestoEngine::IMECompositionMode::On);
            // The composition window opens at the top edge of the label, at its pivot.
            KestoEngine::Transform* t = label->get_cachedTransform();
            KestoEngine::Vector2 offset = label->get_pivotOffset();
            offset.y += label->get_relativeSize().y;
            const Vector3 world = t->TransformPoint(Vector3(offset.x, offset.y, 0.0f));
            if (KestoEngine::Camera* cam = UICamera::currentCamera.Get(); brask::IsAlive(cam))
            {
                const Vector3 screen = cam->WorldToScreenPoint(world);
                Input::set_compositionCursorPos(KestoEngine::Vector2(screen.x, screen.y));
            }
        }
        UpdateLabel();
        return;
    }
    if (mKeyboard != nullptr)
    {
        mKeyboard->set_active(false);
        ForgetKeyboard();
    }
    if (IsEmpty(mText.Get()))
    {
        label->set_text(mDefaultText.Get());
        label->set_color(mDefaultColor);
        if (isPassword)
            label->set_password(false);
    }
    else
        label->set_text(mText.Get());
    label->set_showLastPasswordChar(false);
    Input::set_imeCompositionMode(KestoEngine::IMECompositionMode::Off);
    RestoreLabel();
}

void UIInput::Update()
{
    if (mKeyboard == nullptr)
        return;
    // Closed by the system (neither done nor cancelled): the field lets go, nothing is submitted.
    if (!mKeyboard->get_active() && !mKeyboard->get_done() && !mKeyboard->get_wasCanceled() && get_selected())
    {
        ForgetKeyboard();
        set_selected(false);
        return;
    }
    if (!get_selected())
        return;
    brask::String* typed = mKeyboard->get_text();
    if (!brask::String::Equal(mText.Get(), typed))
    {
        brask::String* rebuilt = brask::String::Empty();
        const int32_t length = typed != nullptr ? typed->Length() : 0;
        for (int32_t i = 0; i < length; ++i)
        {
            char16_t ch = typed->Chars()[i];
            if (validator != nullptr)
                ch = validator->Invoke(rebuilt, ch);
            if (ch != 0)
                rebuilt = Appended(rebuilt, ch);
        }
        if (maxChars > 0 && rebuilt->Length() > maxChars)
            rebuilt = Head(rebuilt, maxChars);
        mText = rebuilt;
        if (!brask::String::Equal(rebuilt, typed))
            mKeyboard->set_text(rebuilt);
        UpdateLabel();
        SendInputChanged();
    }
    if (mKeyboard != nullptr && mKeyboard->get_done())
    {
        const bool cancelled = mKeyboard->get_wasCanceled();
        ForgetKeyboard();
        if (!cancelled)
            Submit(false);
        set_selected(false);
    }
}

void UIInput::OnInput(brask::String* input)
{
    if (mDoInit)
        Init();
    if (get_selected() && get_enabled() && get_gameObject()->get_activeInHierarchy() && !OnDevice())
        Append(input);
}

void UIInput::Append(brask::String* input)
{
    if (input == nullptr || label == nullptr)
        return;
    // Copied: a submission may deselect the field and a receiver may change its text.
    const std::u16string typed(reinterpret_cast<const char16_t*>(input->Chars()), static_cast<size_t>(input->Length()));
    for (char16_t c : typed)
    {
        if (c == 8)
        {
            if (!IsEmpty(mText.Get()))
            {
                mText = Head(mText.Get(), mText->Length() - 1);
                SendInputChanged();
            }
        }
        else if (c == '\r' || c == '\n')
        {
            UICamera* cam = UICamera::current.Get();
            const bool returnSubmits =
                brask::IsAlive(cam) && (cam->submitKey0 == KeyCode::Return || cam->submitKey1 == KeyCode::Return);
            const bool control = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
            if (returnSubmits && (!label->get_multiLine() || !control))
            {
                Submit(true);
                return;
            }
            if (validator != nullptr)
                c = validator->Invoke(mText.Get(), c);
            if (c == 0)
                continue;
            if (c == '\n' || c == '\r')
            {
                if (label->get_multiLine())
                    mText = Appended(mText.Get(), '\n');
            }
            else
                mText = Appended(mText.Get(), c);
            SendInputChanged();
        }
        else if (c >= ' ')
        {
            if (validator != nullptr)
                c = validator->Invoke(mText.Get(), c);
            if (c == 0)
                continue;
            mText = Appended(mText.Get(), c);
            SendInputChanged();
        }
    }
    UpdateLabel();
}

void UIInput::ForgetKeyboard()
{
    // The handle is dropped for good: its native keyboard goes now rather than at a later collection.
    KestoEngine::TouchScreenKeyboard* keyboard = mKeyboard.Get();
    mKeyboard = nullptr;
    keyboard->Destroy();
}

void UIInput::Submit(bool deselect)
{
    current = this;
    if (onSubmit != nullptr)
        onSubmit->Invoke(mText.Get());
    if (eventReceiver == nullptr)
        eventReceiver = get_gameObject();
    eventReceiver->SendMessage(functionName.Get(), mText.Get(), KestoEngine::SendMessageOptions::DontRequireReceiver);
    current = nullptr;
    if (deselect)
        set_selected(false);
}

void UIInput::SendInputChanged()
{
    SendMessage(Text("OnInputChanged"), this, KestoEngine::SendMessageOptions::DontRequireReceiver);
}

void UIInput::UpdateLabel()
{
    if (mDoInit)
        Init();
    if (mText == nullptr)
        mText = brask::String::Empty();
    if (maxChars > 0 && mText->Length() > maxChars)
        mText = Head(mText.Get(), maxChars);
    if (label == nullptr || label->get_font() == nullptr)
        return;
    const bool isSelected = get_selected();
    brask::String* processed;
    if (isSelected)
    {
        brask::String* shown = mText.Get();
        if (isPassword)
            shown = brask::String::New(std::string(static_cast<size_t>(mText->Length()), '*'));
        processed = brask::String::Concat(brask::String::Concat(shown, OrEmpty(Input::get_compositionString())),
                                          OrEmpty(caratChar.Get()));
    }
    else
        processed = mText.Get();
    label->set_supportEncoding(false);
    if (!label->get_shrinkToFit())
    {
        const float maxWidth =
            static_cast<float>(label->get_lineWidth()) / label->get_cachedTransform()->get_localScale().x;
        if (label->get_multiLine())
            processed = label->get_font()->WrapText(processed, maxWidth, 0, false, UIFont::SymbolStyle::None);
        else
        {
            brask::String* fit =
                label->get_font()->GetEndOfLineThatFits(processed, maxWidth, false, UIFont::SymbolStyle::None);
            if (!brask::String::Equal(fit, processed))
            {
                processed = fit;
                // The tail is right-aligned at the field's right edge.
                const Pivot pivot = label->get_pivot();
                if (pivot == Pivot::Left)
                    label->set_pivot(Pivot::Right);
                else if (pivot == Pivot::TopLeft)
                    label->set_pivot(Pivot::TopRight);
                else if (pivot == Pivot::BottomLeft)
                    label->set_pivot(Pivot::BottomRight);
                Vector3 pos = label->get_cachedTransform()->get_localPosition();
                pos.x = mPosition + static_cast<float>(label->get_lineWidth());
                label->get_cachedTransform()->set_localPosition(pos);
            }
            else
                RestoreLabel();
        }
    }
    label->set_text(processed);
    label->set_showLastPasswordChar(isSelected);
    if (onUpdateLabel != nullptr)
        onUpdateLabel->Invoke(get_text());
}

void UIInput::RestoreLabel()
{
    if (label == nullptr)
        return;
    label->set_pivot(mPivot);
    Vector3 pos = label->get_cachedTransform()->get_localPosition();
    pos.x = mPosition;
    label->get_cachedTransform()->set_localPosition(pos);
}

void UIInput::Validator::Register(brask::ClassBuilder<Validator>& c)
{
    c.Name("", "UIInput+Validator").Flags(BRASK_CLASS_SEALED).Method("Invoke", &Validator::Invoke);
}
void UIInput::OnSubmit::Register(brask::ClassBuilder<OnSubmit>& c)
{
    c.Name("", "UIInput+OnSubmit").Flags(BRASK_CLASS_SEALED).Method("Invoke", &OnSubmit::Invoke);
}
void UIInput::OnUpdateLabel::Register(brask::ClassBuilder<OnUpdateLabel>& c)
{
    c.Name("", "UIInput+OnUpdateLabel").Flags(BRASK_CLASS_SEALED).Method("Invoke", &OnUpdateLabel::Invoke);
}

void UIInput::Register(brask::ClassBuilder<UIInput>& c)
{
    using Self = UIInput;
    c.Name("", "UIInput")
        .Field("label", &Self::label)
        .Field("maxChars", &Self::maxChars)
        .Field("caratChar", &Self::caratChar)
        .Field("validator", &Self::validator)
        .Field("type", &Self::type)
        .Field("isPassword", &Self::isPassword)
        .Field("autoCorrect", &Self::autoCorrect)
        .Field("useLabelTextAtStart", &Self::useLabelTextAtStart)
        .Field("activeColor", &Self::activeColor)
        .Field("selectOnTab", &Self::selectOnTab)
        .Field("eventReceiver", &Self::eventReceiver)
        .Field("functionName", &Self::functionName)
        .Field("onSubmit", &Self::onSubmit)
        .Field("onUpdateLabel", &Self::onUpdateLabel)
        .Field("mText", &Self::mText, BRASK_FIELD_PRIVATE)
        .Field("mDefaultText", &Self::mDefaultText, BRASK_FIELD_PRIVATE)
        .Field("mDefaultColor", &Self::mDefaultColor, BRASK_FIELD_PRIVATE)
        .Field("mPivot", &Self::mPivot, BRASK_FIELD_PRIVATE)
        .Field("mPosition", &Self::mPosition, BRASK_FIELD_PRIVATE)
        .Field("mKeyboard", &Self::mKeyboard, BRASK_FIELD_PRIVATE)
        .Field("mDoInit", &Self::mDoInit, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_text", &Self::get_text)
        .Method("set_text", &Self::set_text)
        .Method("get_selected", &Self::get_selected)
        .Method("set_selected", &Self::set_selected)
        .Method("get_defaultText", &Self::get_defaultText)
        .Method("set_defaultText", &Self::set_defaultText)
        .Method("Init", &Self::Init)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnSelect", &Self::OnSelect)
        .Method("Update", &Self::Update)
        .Method("OnInput", &Self::OnInput)
        .Method("Append", &Self::Append)
        .Method("UpdateLabel", &Self::UpdateLabel)
        .Method("RestoreLabel", &Self::RestoreLabel);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIInputClasses()
{
    brask::ClassOf<UIInput>();
}
} // namespace zunda
