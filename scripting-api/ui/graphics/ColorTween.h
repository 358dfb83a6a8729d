#pragma once
// KestoEngine.UI.CoroutineTween.ITweenValue and ColorTween: the value record of one colour fade,
// from a start colour to a target colour over a duration, on every channel, on the colour
// channels only or on alpha only. A tween runner feeds it the completed fraction each frame; it
// computes the colour and hands it to its callback.
#include "scripting-api/events/Events.h"
#include "scripting-api/math/Shapes.h"

namespace KestoEngine::UI::CoroutineTween
{
class ITweenValue : public brask::Object
{
    BRASK_CLASS(ITweenValue, brask::Object)
};

struct ColorTween
{
    BRASK_STRUCT(ColorTween)

    enum class ColorTweenMode : int32_t
    {
        All = 0,
        RGB = 1,
        Alpha = 2,
    };

    class ColorTweenCallback : public Events::KestoEvent<Color>
    {
        BRASK_CLASS(ColorTweenCallback, Events::KestoEvent<Color>)
    public:
        static ColorTweenCallback* New()
        {
            ColorTweenCallback* e = brask::NewObject<ColorTweenCallback>();
            e->Ctor();
            return e;
        }
    };

    brask::Ref<ColorTweenCallback> m_Target;
    Color m_StartColor;
    Color m_TargetColor;
    ColorTweenMode m_TweenMode;
    float m_Duration;
    bool m_IgnoreTimeScale;

    Color get_startColor() const { return m_StartColor; }
    void set_startColor(Color value) { m_StartColor = value; }
    Color get_targetColor() const { return m_TargetColor; }
    void set_targetColor(Color value) { m_TargetColor = value; }
    ColorTweenMode get_tweenMode() const { return m_TweenMode; }
    void set_tweenMode(ColorTweenMode value) { m_TweenMode = value; }
    float get_duration() const { return m_Duration; }
    void set_duration(float value) { m_Duration = value; }
    bool get_ignoreTimeScale() const { return m_IgnoreTimeScale; }
    void set_ignoreTimeScale(bool value) { m_IgnoreTimeScale = value; }
    float GetDuration() const { return m_Duration; }
    bool GetIgnoreTimescale() const { return m_IgnoreTimeScale; }

    // The colour at fraction f (clamped to 0..1), with the channels the mode keeps from the start.
    Color ColorAt(float floatPercentage) const;
    void TweenValue(float floatPercentage);
    bool ValidTarget() const { return m_Target.Get() != nullptr; }
    void AddOnChangedCallback(Events::KestoAction<Color>* callback);
};
} // namespace KestoEngine::UI::CoroutineTween
BRASK_ENUM(KestoEngine::UI::CoroutineTween::ColorTween::ColorTweenMode)
