#include "scripting-api/ui/graphics/ColorTween.h"

#include "scripting-api/ui/layout/PackageImage.h"

BRASK_ENUM_REGISTER(KestoEngine::UI::CoroutineTween::ColorTween::ColorTweenMode)
{
    c.Name("KestoEngine.UI.CoroutineTween", "ColorTween/ColorTweenMode", KestoEngine::UI::kPackageImage)
        .EnumOf<int32_t>();
}

namespace KestoEngine::UI::CoroutineTween
{
Color ColorTween::ColorAt(float floatPercentage) const
{
    Color c = Color::Lerp(m_StartColor, m_TargetColor, floatPercentage);
    if (m_TweenMode == ColorTweenMode::Alpha)
    {
        c.r = m_StartColor.r;
        c.g = m_StartColor.g;
        c.b = m_StartColor.b;
    }
    else if (m_TweenMode == ColorTweenMode::RGB)
        c.a = m_StartColor.a;
    return c;
}

void ColorTween::TweenValue(float floatPercentage)
{
    if (!ValidTarget())
        return;
    m_Target->Invoke(ColorAt(floatPercentage));
}

void ColorTween::AddOnChangedCallback(Events::KestoAction<Color>* callback)
{
    if (m_Target.Get() == nullptr)
        m_Target = ColorTweenCallback::New();
    m_Target->AddListener(callback);
}

void ITweenValue::Register(brask::ClassBuilder<ITweenValue>& c)
{
    c.Name("KestoEngine.UI.CoroutineTween", "ITweenValue", kPackageImage)
        .Interface()
        .Abstract<void(float)>("TweenValue")
        .Abstract<bool()>("get_ignoreTimeScale")
        .Abstract<float()>("get_duration")
        .Abstract<bool()>("ValidTarget");
}

void ColorTween::ColorTweenCallback::Register(brask::ClassBuilder<ColorTweenCallback>& c)
{
    c.Name("KestoEngine.UI.CoroutineTween", "ColorTween/ColorTweenCallback", kPackageImage)
        .Constructor(&ColorTweenCallback::Ctor);
}

void ColorTween::Register(brask::ClassBuilder<ColorTween>& c)
{
    using Self = ColorTween;
    c.Name("KestoEngine.UI.CoroutineTween", "ColorTween", kPackageImage)
        .Implements(brask::ClassOf<ITweenValue>())
        .Field("m_Target", &Self::m_Target, BRASK_FIELD_PRIVATE)
        .Field("m_StartColor", &Self::m_StartColor, BRASK_FIELD_PRIVATE)
        .Field("m_TargetColor", &Self::m_TargetColor, BRASK_FIELD_PRIVATE)
        .Field("m_TweenMode", &Self::m_TweenMode, BRASK_FIELD_PRIVATE)
        .Field("m_Duration", &Self::m_Duration, BRASK_FIELD_PRIVATE)
        .Field("m_IgnoreTimeScale", &Self::m_IgnoreTimeScale, BRASK_FIELD_PRIVATE)
        .Method("get_startColor", &Self::get_startColor)
        .Method("set_startColor", &Self::set_startColor)
        .Method("get_targetColor", &Self::get_targetColor)
        .Method("set_targetColor", &Self::set_targetColor)
        .Method("get_tweenMode", &Self::get_tweenMode)
        .Method("set_tweenMode", &Self::set_tweenMode)
        .Method("get_duration", &Self::get_duration)
        .Method("set_duration", &Self::set_duration)
        .Method("get_ignoreTimeScale", &Self::get_ignoreTimeScale)
        .Method("set_ignoreTimeScale", &Self::set_ignoreTimeScale)
        .Method("TweenValue", &Self::TweenValue)
        .Method("AddOnChangedCallback", &Self::AddOnChangedCallback)
        .Method("GetIgnoreTimescale", &Self::GetIgnoreTimescale)
        .Method("GetDuration", &Self::GetDuration)
        .Method("ValidTarget", &Self::ValidTarget);
}
} // namespace KestoEngine::UI::CoroutineTween
