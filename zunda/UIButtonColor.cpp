/*
 * Tints a target object by starting colour tweens: a press or hover picks a colour and hands it to
 * TweenColor::Begin, and the way back leads to mColor, the rest colour Init reads from the target.
 * A handler that is called before Start runs Start itself, because both the target and mColor are
 * settled there. UIButton puts a gate in front of the base handlers: they run while the object's
 * collider is enabled, and otherwise the target shows disabledColor. Init ends by calling the
 * virtual OnEnable, which ties the order of mStarted and Init together.
 */
#include "zunda/UIButtonColor.h"

#include <string>

#include "scripting-api/physics/Collider.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/rendering/Graphics.h"
#include "scripting-api/rendering/Mesh.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenColor.h"
#include "zunda/UICamera.h"
#include "zunda/UIWidget.h"
#include "zunda/ZundaTools.h"

namespace zunda
{
void UIButtonColor::Ctor()
{
    hover = Color(0.6f, 1.0f, 0.2f, 1.0f);
    pressed = Color(0.5f, 0.5f, 0.5f, 1.0f);
    duration = 0.2f;
}

UIButtonColor::Color UIButtonColor::get_defaultColor()
{
    if (!mStarted)
        Init();
    return mColor;
}

void UIButtonColor::Start()
{
    if (!mStarted)
    {
        // Set before Init, because the OnEnable that Init calls at its end tests this flag.
        mStarted = true;
        Init();
    }
}

void UIButtonColor::Init()
{
    // Without a live target the button tints its own object, and keeps that choice in tweenTarget.
    if (!brask::IsAlive(tweenTarget.Get()))
        tweenTarget = get_gameObject();
    KestoEngine::GameObject* target = tweenTarget.Get();
    UIWidget* widget = target->GetComponent<UIWidget>();
    // The first source found wins: widget, then the renderer's material, then the light. An object
    // with both a widget and a light rests at the widget's colour.
    if (brask::IsAlive(widget))
    {
        mColor = widget->get_color();
    }
    else
    {
        auto* renderer = static_cast<KestoEngine::Renderer*>(target->get_renderer());
        KestoEngine::Material* material = brask::IsAlive(renderer) ? renderer->get_material() : nullptr;
        auto* light = static_cast<KestoEngine::Light*>(target->get_light());
        if (brask::IsAlive(material))
        {
            mColor = material->get_color();
        }
        else if (brask::IsAlive(light))
        {
            mColor = light->get_color();
        }
        else
        {
            std::string text = ZundaTools::GetHierarchy(get_gameObject())->ToUTF8();
            text += " has nothing for UIButtonColor to color";
            KestoEngine::Debug::LogWarning(brask::String::New(text), this);
            // The base OnPress and OnHover return at once on a disabled component, so they start
            // no tween based on a rest colour that was not read.
            set_enabled(false);
        }
    }
    // Dispatches to the override: a UIButton whose collider is off gets its disabled colour here,
    // even if an earlier OnEnable found no target to tint.
    OnEnable();
}

void UIButtonColor::OnEnable()
{
    // OnHover records nothing while the component is disabled, so mHighlighted can be out of date
    // and the camera is asked again. If the pointer left meanwhile, the answer is false, the tween
    // runs to mColor and the flag is cleared.
    if (mStarted && mHighlighted)
        OnHover(UICamera::IsHighlighted(get_gameObject()));
}

void UIButtonColor::OnDisable()
{
    if (mStarted && brask::IsAlive(tweenTarget.Get()))
    {
        TweenColor* tc = tweenTarget->GetComponent<TweenColor>();
        if (tc != nullptr)
        {
            // Jumps to the rest colour instead of fading, then stops the tween. mHighlighted is
            // kept, so OnEnable knows to look at the hover state again.
            tc->set_color(mColor);
            tc->set_enabled(false);
        }
    }
}

void UIButtonColor::OnPress(bool isPressed)
{
    if (!get_enabled())
        return;
    if (!mStarted)
        Start();
    // A release ends at hover while the object is still highlighted, and at the rest colour once
    // it is not.
    TweenColor::Begin(tweenTarget.Get(), duration,
                      isPressed ? pressed : (UICamera::IsHighlighted(get_gameObject()) ? hover : mColor));
}

void UIButtonColor::OnHover(bool isOver)
{
    if (!get_enabled())
        return;
    if (!mStarted)
        Start();
    TweenColor::Begin(tweenTarget.Get(), duration, isOver ? hover : mColor);
    mHighlighted = isOver;
}

void UIButton::Ctor()
{
    UIButtonColor::Ctor();
    disabledColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
}

bool UIButton::get_isEnabled()
{
    KestoEngine::Collider* col = static_cast<KestoEngine::Collider*>(get_gameObject()->get_collider());
    return brask::IsAlive(col) && col->get_enabled();
}

void UIButton::set_isEnabled(bool value)
{
    KestoEngine::Collider* col = static_cast<KestoEngine::Collider*>(get_gameObject()->get_collider());
    // Setting the state it already has starts no new fade; without a collider there is no state to
    // switch.
    if (!brask::IsAlive(col) || col->get_enabled() == value)
        return;
    col->set_enabled(value);
    UpdateColor(value, false);
}

void UIButton::UpdateColor(bool shouldBeEnabled, bool immediate)
{
    if (!brask::IsAlive(tweenTarget.Get()))
        return;
    if (!mStarted)
    {
        // The flag must go up first: for a disabled button Init's OnEnable comes back into this
        // method, and with the flag still down the two would call each other without end.
        mStarted = true;
        Init();
    }
    const Color c = shouldBeEnabled ? get_defaultColor() : disabledColor;
    // State changes fade over a fixed 0.15, not over the duration used for hover and press.
    TweenColor* tc = TweenColor::Begin(tweenTarget.Get(), 0.15f, c);
    if (immediate)
    {
        // Begin has already started a fade, so the immediate case puts the final colour in place
        // and switches the tween off.
        tc->set_color(c);
        tc->set_enabled(false);
    }
}

void UIButton::OnEnable()
{
    if (get_isEnabled())
        UIButtonColor::OnEnable();
    else
        UpdateColor(false, true);
}

void UIButton::OnPress(bool isPressed)
{
    if (get_isEnabled())
        UIButtonColor::OnPress(isPressed);
}

void UIButton::OnHover(bool isOver)
{
    if (get_isEnabled())
        UIButtonColor::OnHover(isOver);
}

void UIButtonColor::Register(brask::ClassBuilder<UIButtonColor>& c)
{
    using Self = UIButtonColor;
    // OnEnable, OnPress and OnHover are virtual, so a call through these member pointers on a
    // UIButton runs its override.
    c.Name("", "UIButtonColor")
        .Field("tweenTarget", &Self::tweenTarget)
        .Field("hover", &Self::hover)
        .Field("pressed", &Self::pressed)
        .Field("duration", &Self::duration)
        .Field("mColor", &Self::mColor, BRASK_FIELD_PRIVATE)
        .Field("mStarted", &Self::mStarted, BRASK_FIELD_PRIVATE)
        .Field("mHighlighted", &Self::mHighlighted, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_defaultColor", &Self::get_defaultColor)
        .Method("set_defaultColor", &Self::set_defaultColor)
        .Method("Start", &Self::Start)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnPress", &Self::OnPress)
        .Method("OnHover", &Self::OnHover);
}

void UIButton::Register(brask::ClassBuilder<UIButton>& c)
{
    using Self = UIButton;
    c.Name("", "UIButton")
        .Field("disabledColor", &Self::disabledColor)
        .Constructor(&Self::Ctor)
        .Method("get_isEnabled", &Self::get_isEnabled)
        .Method("set_isEnabled", &Self::set_isEnabled)
        .Method("UpdateColor", &Self::UpdateColor)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnPress", &Self::OnPress)
        .Method("OnHover", &Self::OnHover);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIButtonColorClasses()
{
    brask::ClassOf<UIButtonColor>();
    brask::ClassOf<UIButton>();
}
} // namespace zunda
