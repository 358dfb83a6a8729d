/*
 * Holds a slider value from 0 to 1, shows it with a foreground and a thumb, and can tint a sprite
 * by it. Awake finds the transform and box collider, and Init takes the bar's size and centre from
 * the foreground or, failing that, the collider. Pointer, thumb and key handlers all end in Set,
 * which stores the raw value, lays out and notifies only if the snapped value changed or the call
 * is forced. UISliderColors is not notified; it reads the snapped value at every Update.
 */
#include "zunda/UISlider.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/services/Application.h"
#include "scripting-api/services/Debug.h"
#include "stand-ins/brask/BraskApi.h"
#include "scripting-api/rendering/Camera.h"
#include "zunda/UICamera.h"
#include "zunda/UIEventListener.h"
#include "zunda/UISprite.h"
#include "zunda/UIWidget.h"

BRASK_ENUM_REGISTER(zunda::UISlider::Direction)
{
    c.Name("", "UISlider+Direction").EnumOf<int32_t>();
}

namespace zunda
{
using KestoEngine::Color;
using KestoEngine::Mathf;
using KestoEngine::Vector2;
using KestoEngine::Vector3;

// Set only while Set notifies, so that a handler, which receives just a number, can tell which
// slider called; null otherwise.
UISlider* UISlider::current = nullptr;

void UISlider::OnValueChange::Invoke(float val)
{
    // The value is a local float, passed by address as value types are.
    void* args[] = {&val};
    DynamicInvoke(args);
}

UISlider::OnValueChange* UISlider::OnValueChange::Create(brask::Object* target, const char* methodName)
{
    BraskMethod* m = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<OnValueChange*>(System::MulticastDelegate::Create(StaticClass(), target, m));
}

void UISlider::Ctor()
{
    functionName = brask::String::New("OnSliderChange");
    rawValue = 1.0f;
}

float UISlider::Snapped(float value)
{
    // Five steps give the stops 0, 0.25, 0.5, 0.75 and 1: 0.6 becomes 2.4, rounds to 2 and returns
    // 0.5. With 0 or 1 steps the slider is continuous, which also avoids dividing by zero.
    if (numberOfSteps > 1)
        return Mathf::Round(value * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    return value;
}

float UISlider::get_sliderValue()
{
    return Snapped(rawValue);
}

void UISlider::set_fullSize(Vector2 value)
{
    if (mSize == value)
        return;
    mSize = value;
    ForceUpdate();
}

void UISlider::Awake()
{
    mTrans = get_transform();
    KestoEngine::Component* col = get_collider();
    // Only a box collider gives the bar its size.
    mCol =
        col != nullptr && brask_class_is_subclass_of(col->GetClass(), brask::ClassOf<KestoEngine::BoxCollider>(), true)
            ? static_cast<KestoEngine::BoxCollider*>(col)
            : nullptr;
}

void UISlider::Init()
{
    // Set calls this when it comes before Start, and Start then calls it again, so it must stand
    // being run twice.
    mInitDone = true;
    if (foreground != nullptr)
    {
        mFGWidget = foreground->GetComponent<UIWidget>();
        mFGFilled =
            mFGWidget != nullptr && brask_class_is_subclass_of(mFGWidget->GetClass(), brask::ClassOf<UISprite>(), true)
                ? static_cast<UISprite*>(mFGWidget.Get())
                : nullptr;
        mFGTrans = foreground.Get();
        const Vector3 scale = foreground->get_localScale();
        // Zero means not yet taken. On a second run this test keeps the full size, which could no
        // longer be read from the foreground once Set has scaled it down.
        if (mSize == Vector2::zero())
            mSize = Vector2(scale.x, scale.y);
        if (mCenter == Vector2::zero())
        {
            const Vector3 pos = foreground->get_localPosition();
            // Takes the position as the foreground's low corner: at 0 with a width of 100, the
            // centre is 50.
            mCenter = Vector2(pos.x + scale.x * 0.5f, pos.y + scale.y * 0.5f);
        }
    }
    else if (mCol != nullptr)
    {
        if (mSize == Vector2::zero())
            mSize = mCol->get_size();
        if (mCenter == Vector2::zero())
            mCenter = mCol->get_center();
    }
    else
        KestoEngine::Debug::LogWarning(
            brask::String::New("UISlider expected to find a foreground object or a box collider to work with"), this);
}

void UISlider::Start()
{
    Init();
    // The thumb gets listeners only in play mode and only if it has a collider; dragging the bar
    // itself comes through OnPress and OnDrag.
    if (KestoEngine::Application::get_isPlaying() && thumb != nullptr && thumb->get_collider() != nullptr)
    {
        UIEventListener* listener = UIEventListener::Get(thumb->get_gameObject());
        UIEventListener::Attach(listener->onPress,
                                UIEventListener::Handler<UIEventListener::BoolDelegate>(this, "OnPressThumb", 2));
        UIEventListener::Attach(listener->onDrag,
                                UIEventListener::Handler<UIEventListener::VectorDelegate>(this, "OnDragThumb", 2));
    }
    // Forced, because the value equals the stored one and Set would otherwise return before laying
    // out. Listeners are therefore also told the starting value.
    Set(rawValue, true);
}

void UISlider::OnPress(bool pressed)
{
    // A keyboard or controller "press" moves nothing.
    if (pressed && UICamera::currentTouchID != -100)
        UpdateDrag();
}

void UISlider::OnDrag(Vector2)
{
    UpdateDrag();
}

void UISlider::OnPressThumb(KestoEngine::GameObject*, bool pressed)
{
    if (pressed)
        UpdateDrag();
}

void UISlider::OnDragThumb(KestoEngine::GameObject*, Vector2)
{
    UpdateDrag();
}

void UISlider::UpdateDrag()
{
    UICamera::MouseOrTouch* touch = UICamera::currentTouch.Get();
    KestoEngine::Camera* cam = UICamera::currentCamera.Get();
    // Dragging needs the box collider even when the size came from the foreground.
    if (mCol == nullptr || cam == nullptr || touch == nullptr)
        return;
    // A drag on a slider never also clicks.
    touch->clickNotification = UICamera::ClickNotification::None;
    const KestoEngine::Ray ray = cam->ScreenPointToRay(Vector3(touch->pos.x, touch->pos.y, 0.0f));
    const KestoEngine::Plane plane(mTrans->get_rotation() * Vector3::back(), mTrans->get_position());
    float dist = 0.0f;
    if (!plane.Raycast(ray, dist))
        return;
    const Vector3 local = mTrans->get_localPosition();
    const Vector3 offset = local + Vector3(mCenter.x - mSize.x * 0.5f, mCenter.y - mSize.y * 0.5f, 0.0f);
    // The local position cancels out, leaving half the size minus the centre, which moves the
    // origin to the bar's low corner. For a bar 100 wide centred on 0, d.x is 50, so a hit at -20
    // becomes 30 and sets 0.3.
    const Vector3 d = local - offset;
    const Vector3 p = mTrans->InverseTransformPoint(ray.GetPoint(dist)) + d;
    if (direction == Direction::Horizontal)
        Set(p.x / mSize.x, false);
    else
        Set(p.y / mSize.y, false);
}

void UISlider::Set(float input, bool force)
{
    // A value may be set before Start, and the layout below needs the size.
    if (!mInitDone)
        Init();
    float val = Mathf::Clamp01(input);
    // Tiny values become exactly 0, the state in which the foreground is hidden below.
    if (val < 0.001f)
        val = 0.0f;
    // Old and new are compared after snapping. With five steps, going from 0.5 to 0.6 stores 0.6
    // but ends here, as both show 0.5.
    const float previous = get_sliderValue();
    rawValue = val;
    const float current_ = get_sliderValue();
    if (previous == current_ && !force)
        return;
    // The bar shrinks along its direction only: 200 by 20 at 0.25 becomes 50 by 20.
    Vector3 scale(mSize.x, mSize.y, 0.0f);
    if (direction == Direction::Horizontal)
        scale.x *= current_;
    else
        scale.y *= current_;
    // A filled sprite keeps its scale and shows the value by its fill amount; other foregrounds
    // are rescaled.
    const bool filled = mFGFilled != nullptr && mFGFilled->get_type() == UISprite::Type::Filled;
    if (filled)
        mFGFilled->set_fillAmount(current_);
    else if (foreground != nullptr)
    {
        mFGTrans->set_localScale(scale);
        if (mFGWidget != nullptr)
        {
            // At zero the widget is switched off instead of being drawn without extent, and it is
            // switched on again as soon as the value rises.
            if (current_ > 0.001f)
            {
                mFGWidget->set_enabled(true);
                mFGWidget->MarkAsChanged();
            }
            else
                mFGWidget->set_enabled(false);
        }
    }
    if (thumb != nullptr)
    {
        // Starting from the present position keeps the thumb's offset on the other axes.
        Vector3 pos = thumb->get_localPosition();
        if (filled)
        {
            // An inverted fill is measured from the far end: size 200 at 0.25 puts the thumb at
            // 150, not 50. Only the axis of direction was scaled above, so the thumb follows the
            // value only when the fill runs along that same axis.
            if (mFGFilled->get_fillDirection() == UISprite::FillDirection::Horizontal)
                pos.x = mFGFilled->get_invert() ? mSize.x - scale.x : scale.x;
            else if (mFGFilled->get_fillDirection() == UISprite::FillDirection::Vertical)
                pos.y = mFGFilled->get_invert() ? mSize.y - scale.y : scale.y;
            else
                KestoEngine::Debug::LogWarning(
                    brask::String::New("Slider thumb is only supported with Horizontal or Vertical fill direction"),
                    this);
        }
        else if (direction == Direction::Horizontal)
            pos.x = scale.x;
        else
            pos.y = scale.y;
        thumb->set_localPosition(pos);
    }
    current = this;
    // The message goes out in play mode only, while the delegate below is invoked regardless.
    if (eventReceiver != nullptr && functionName != nullptr && functionName->Length() > 0 &&
        KestoEngine::Application::get_isPlaying())
    {
        eventReceiver->SendMessage(
            functionName.Get(),
            reinterpret_cast<brask::Object*>(brask::detail::Box(brask::ValueClassOf<float>(), &current_)),
            KestoEngine::SendMessageOptions::DontRequireReceiver);
    }
    if (onValueChange != nullptr)
        onValueChange->Invoke(current_);
    current = nullptr;
}

void UISlider::OnKey(KestoEngine::KeyCode key)
{
    // One key press moves by exactly one stop, 0.25 with five steps; a continuous slider crosses
    // its range in eight presses. Set clamps at both ends.
    const float step = numberOfSteps > 1 ? 1.0f / static_cast<float>(numberOfSteps - 1) : 0.125f;
    using KestoEngine::KeyCode;
    if (direction == Direction::Horizontal)
    {
        if (key == KeyCode::RightArrow)
            Set(rawValue + step, false);
        else if (key == KeyCode::LeftArrow)
            Set(rawValue - step, false);
    }
    else
    {
        if (key == KeyCode::UpArrow)
            Set(rawValue + step, false);
        else if (key == KeyCode::DownArrow)
            Set(rawValue - step, false);
    }
}

void UISliderColors::Ctor()
{
    colors = brask::Array<Color>::New(3);
    colors->Data()[0] = Color::red();
    colors->Data()[1] = Color::yellow();
    colors->Data()[2] = Color::green();
}

void UISliderColors::Start()
{
    mSlider = GetComponent<UISlider>();
    // Colours the sprite at once instead of waiting for the first Update.
    Update();
}

void UISliderColors::Update()
{
    if (sprite == nullptr || colors == nullptr || colors->Length() == 0 || mSlider == nullptr)
        return;
    const int32_t count = static_cast<int32_t>(colors->Length());
    const Color* ramp = colors->Data();
    // Spreads the value over the gaps between colours. With three colours, 0.75 gives 1.5, halfway
    // between the second and third; 1 gives 2, which has no successor and takes the last colour as
    // it is.
    const float x = mSlider->get_sliderValue() * static_cast<float>(count - 1);
    const int32_t i = Mathf::FloorToInt(x);
    Color c = ramp[0];
    // The slider's getter does not clamp, and rawValue is a registered field, so an index outside
    // the ramp is caught here: below it the first colour is used, above it the last.
    if (i >= 0)
    {
        if (i + 1 < count)
            c = Color::Lerp(ramp[i], ramp[i + 1], x - static_cast<float>(i));
        else if (i < count)
            c = ramp[i];
        else
            c = ramp[count - 1];
    }
    // The sprite keeps its own alpha, so a fade running on it is not undone by the tint.
    c.a = sprite->get_color().a;
    sprite->set_color(c);
}

void UISlider::OnValueChange::Register(brask::ClassBuilder<OnValueChange>& c)
{
    c.Name("", "UISlider+OnValueChange").Flags(BRASK_CLASS_SEALED).Method("Invoke", &OnValueChange::Invoke);
}

void UISlider::Register(brask::ClassBuilder<UISlider>& c)
{
    using Self = UISlider;
    // OnPressThumb and OnDragThumb must stay registered under these names, because Start looks
    // them up by string.
    c.Name("", "UISlider")
        .Field("foreground", &Self::foreground)
        .Field("thumb", &Self::thumb)
        .Field("direction", &Self::direction)
        .Field("eventReceiver", &Self::eventReceiver)
        .Field("functionName", &Self::functionName)
        .Field("onValueChange", &Self::onValueChange)
        .Field("numberOfSteps", &Self::numberOfSteps)
        .Field("rawValue", &Self::rawValue)
        .Field("mCol", &Self::mCol, BRASK_FIELD_PRIVATE)
        .Field("mTrans", &Self::mTrans, BRASK_FIELD_PRIVATE)
        .Field("mFGTrans", &Self::mFGTrans, BRASK_FIELD_PRIVATE)
        .Field("mFGWidget", &Self::mFGWidget, BRASK_FIELD_PRIVATE)
        .Field("mFGFilled", &Self::mFGFilled, BRASK_FIELD_PRIVATE)
        .Field("mInitDone", &Self::mInitDone, BRASK_FIELD_PRIVATE)
        .Field("mSize", &Self::mSize, BRASK_FIELD_PRIVATE)
        .Field("mCenter", &Self::mCenter, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_sliderValue", &Self::get_sliderValue)
        .Method("set_sliderValue", &Self::set_sliderValue)
        .Method("get_fullSize", &Self::get_fullSize)
        .Method("set_fullSize", &Self::set_fullSize)
        .Method("ForceUpdate", &Self::ForceUpdate)
        .Method("Set", &Self::Set)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("OnPress", &Self::OnPress)
        .Method("OnDrag", &Self::OnDrag)
        .Method("OnKey", &Self::OnKey)
        .Method("OnPressThumb", &Self::OnPressThumb)
        .Method("OnDragThumb", &Self::OnDragThumb);
}

void UISliderColors::Register(brask::ClassBuilder<UISliderColors>& c)
{
    using Self = UISliderColors;
    c.Name("", "UISliderColors")
        .Field("sprite", &Self::sprite)
        .Field("colors", &Self::colors)
        .Field("mSlider", &Self::mSlider, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUISliderClasses()
{
    brask::ClassOf<UISlider>();
    brask::ClassOf<UISliderColors>();
}
} // namespace zunda
