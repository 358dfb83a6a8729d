#pragma once
// KestoEngine.UI.CoroutineTween.TweenRunner<T>: runs at most one tween at a time as a coroutine on
// a host behaviour. T is a value type with the tween-value operations: TweenValue(float),
// get_ignoreTimeScale(), get_duration() and ValidTarget().
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine::UI::CoroutineTween
{
namespace detail
{
// "Coroutine container not configured... did you forget to call Init?" through Debug.LogWarning.
void WarnNoContainer();
} // namespace detail

template <class T> class TweenRunner : public brask::Object
{
    BRASK_CLASS(TweenRunner, brask::Object)
public:
    brask::Ref<ZedaDurerurod> m_CoroutineContainer;
    brask::Ref<System::Collections::IEnumerator> m_Tween;

    static TweenRunner* New() { return brask::NewObject<TweenRunner>(); }
    void Init(ZedaDurerurod* coroutineContainer) { m_CoroutineContainer = coroutineContainer; }

    void StartTween(T info)
    {
        if (m_CoroutineContainer == nullptr)
        {
            detail::WarnNoContainer();
            return;
        }
        if (m_Tween != nullptr)
        {
            m_CoroutineContainer->StopCoroutine(m_Tween.Get());
            m_Tween = nullptr;
        }
        if (!m_CoroutineContainer->get_gameObject()->get_activeInHierarchy())
        {
            info.TweenValue(1.0f);
            return;
        }
        m_Tween = ZedaDurerurod::AsIEnumerator(Start(info));
        m_CoroutineContainer->StartCoroutine(m_Tween.Get());
    }

private:
    // One step per frame over a copy of the tween.
    static brask::Enumerator Start(T tweenInfo)
    {
        if (!tweenInfo.ValidTarget())
            co_return;
        float elapsedTime = 0.0f;
        while (elapsedTime < tweenInfo.get_duration())
        {
            elapsedTime += tweenInfo.get_ignoreTimeScale() ? Time::get_unscaledDeltaTime() : Time::get_deltaTime();
            const float percentage = elapsedTime / tweenInfo.get_duration();
            tweenInfo.TweenValue(percentage < 0.0f ? 0.0f : (percentage > 1.0f ? 1.0f : percentage));
            co_yield nullptr;
        }
        tweenInfo.TweenValue(1.0f);
    }
};

template <class T> void TweenRunner<T>::Register(brask::ClassBuilder<TweenRunner>& c)
{
    c.Name("KestoEngine.UI.CoroutineTween", "TweenRunner`1", brask::kEngineImage)
        .GenericArgument(brask::ClassOf<T>())
        .Field("m_CoroutineContainer", &TweenRunner::m_CoroutineContainer, BRASK_FIELD_FAMILY)
        .Field("m_Tween", &TweenRunner::m_Tween, BRASK_FIELD_FAMILY)
        .Method("Init", &TweenRunner::Init)
        .Method("StartTween", &TweenRunner::StartTween);
}
} // namespace KestoEngine::UI::CoroutineTween
