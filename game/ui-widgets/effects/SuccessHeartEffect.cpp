/*
 * Plays the heart's pulses as a chain of tween callbacks. A start call launches PulseRoutine,
 * which resets and waits out the delay before the first growth; each step then names the next one
 * in the scale tween's onFinished, alternating ScaleUp and ScaleDown until the last shrink leads
 * to EndStep. m_CurScaleCount carries the progress between the steps, and the white flash runs
 * beside them in its own coroutine.
 */
#include "game/ui-widgets/effects/SuccessHeartEffect.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenScale.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// Seconds in pink and then in white, so one flash takes 0.25 s.
constexpr float kWhiteFlashPink = 0.15f;
constexpr float kWhiteFlashWhite = 0.1f;
} // namespace

void SuccessHeartEffect::Ctor()
{
    m_ScaleCount = 1;
    m_ScaleMin = 0.0f;
    m_ScaleMax = 1.0f;
    m_Delay = 0.0f;
}

void SuccessHeartEffect::StartSuccessHeart(System::Action* onNumPoint, System::Action* onEnd)
{
    m_OnEndFunc = onEnd;
    if (onNumPoint != nullptr)
    {
        m_OnNumPoint = nullptr;
        // The temporary Ref holds the action for the length of the call.
        brask::Ref<System::Action>(onNumPoint)->Invoke();
    }
    StartCoroutine(PulseRoutine());
}

void SuccessHeartEffect::StartWithoutCallbacks()
{
    m_OnEndFunc = nullptr;
    m_OnNumPoint = nullptr;
    StartCoroutine(PulseRoutine());
}

void SuccessHeartEffect::ResetEffect()
{
    // The count must return to zero, or ScaleDown would take a replay for finished too early.
    // Either tween may be missing and is then skipped.
    m_CurScaleCount = 0;
    if (brask::Ref<zunda::TweenScale> scale = GetComponent<zunda::TweenScale>(); scale != nullptr)
        scale->Reset();
    if (brask::Ref<zunda::TweenAlpha> alpha = GetComponent<zunda::TweenAlpha>(); alpha != nullptr)
        alpha->Reset();
}

void SuccessHeartEffect::OnClickEnd()
{
    ResetEffect();
    // With the end action forgotten, the EndStep of this replay does nothing.
    StartWithoutCallbacks();
}

brask::Enumerator SuccessHeartEffect::PulseRoutine()
{
    // Reset before the delay, so the heart waits in its starting state.
    ResetEffect();
    co_yield KestoEngine::WaitForSeconds::New(m_Delay);
    ScaleUp(nullptr);
}

void SuccessHeartEffect::ScaleUp(zunda::UITweener*)
{
    brask::Ref<zunda::TweenScale> scale = GetComponent<zunda::TweenScale>();
    if (scale == nullptr)
        return;
    // Set before playing, and set again on each growth, because ScaleDown puts another handler in
    // the same slot.
    scale->onFinished = zunda::UITweener::OnFinished::Create(this, "ScaleDown");
    // Only x and y are changed; z keeps the values set on the tween.
    scale->from.x = m_ScaleMin;
    scale->from.y = m_ScaleMin;
    scale->to.x = m_ScaleMax;
    scale->to.y = m_ScaleMax;
    scale->Play(true);
    if (m_WhiteHeart)
        StartCoroutine(WhiteFlashRoutine());
}

void SuccessHeartEffect::ScaleDown(zunda::UITweener* tw)
{
    // Only the end of a growth counts a pulse; the end of a shrink grows again.
    brask::Ref<zunda::TweenScale> scale = GetComponent<zunda::TweenScale>();
    if (scale == nullptr)
        return;
    // With m_ScaleCount at 3, the first two growths give 1 and 2 and lead back to ScaleUp, and the
    // third gives 3 and leads to EndStep. A count of zero or less still makes one pulse, as the
    // first growth already gives 1.
    ++m_CurScaleCount;
    if (m_CurScaleCount < m_ScaleCount)
    {
        scale->onFinished = zunda::UITweener::OnFinished::Create(this, "ScaleUp");
        scale->Play(false);
        return;
    }
    // The last shrink gets its own handler, so the chain stops there. The fade starts together
    // with it; without an alpha tween the heart only shrinks.
    scale->onFinished = zunda::UITweener::OnFinished::Create(this, "EndStep");
    if (brask::Ref<zunda::TweenAlpha> alpha = GetComponent<zunda::TweenAlpha>(); alpha != nullptr)
    {
        alpha->Reset();
        alpha->Play(true);
    }
    scale->Play(false);
}

void SuccessHeartEffect::EndStep(zunda::UITweener*)
{
    if (m_OnEndFunc == nullptr)
        return;
    // The field is cleared before the call, so the action runs once, and an action that starts the
    // heart again can store a new end action that is not wiped afterwards.
    brask::Ref<System::Action> end = m_OnEndFunc;
    m_OnEndFunc = nullptr;
    end->Invoke();
}

brask::Enumerator SuccessHeartEffect::WhiteFlashRoutine()
{
    if (m_HeartImg == nullptr)
        co_return;
    // Starts from pink whatever sprite was showing, turns white after 0.15 s and is pink again at
    // 0.25 s.
    m_HeartImg->set_spriteName(brask::String::New(NORMAL_HEART));
    co_yield KestoEngine::WaitForSeconds::New(kWhiteFlashPink);
    m_HeartImg->set_spriteName(brask::String::New(WHITE_HEART));
    co_yield KestoEngine::WaitForSeconds::New(kWhiteFlashWhite);
    m_HeartImg->set_spriteName(brask::String::New(NORMAL_HEART));
}

void SuccessHeartEffect::Register(brask::ClassBuilder<SuccessHeartEffect>& c)
{
    // ScaleUp, ScaleDown and EndStep are bound by these names in the tween handlers, so the
    // strings must stay the same in both places.
    c.Name("", "SuccessHeartEffect")
        .Constructor(&SuccessHeartEffect::Ctor)
        .Field("m_HeartImg", &SuccessHeartEffect::m_HeartImg)
        .Field("m_ScaleCount", &SuccessHeartEffect::m_ScaleCount)
        .Field("m_ScaleMin", &SuccessHeartEffect::m_ScaleMin)
        .Field("m_ScaleMax", &SuccessHeartEffect::m_ScaleMax)
        .Field("m_Delay", &SuccessHeartEffect::m_Delay)
        .Field("m_WhiteHeart", &SuccessHeartEffect::m_WhiteHeart)
        .Field("m_CurScaleCount", &SuccessHeartEffect::m_CurScaleCount)
        .Field("m_OnEndFunc", &SuccessHeartEffect::m_OnEndFunc, BRASK_FIELD_PRIVATE)
        .Field("m_OnNumPoint", &SuccessHeartEffect::m_OnNumPoint, BRASK_FIELD_PRIVATE)
        .Method("StartSuccessHeart", &SuccessHeartEffect::StartSuccessHeart)
        .Method("ResetEffect", &SuccessHeartEffect::ResetEffect)
        .Method("OnClickEnd", &SuccessHeartEffect::OnClickEnd)
        .Method("ScaleUp", &SuccessHeartEffect::ScaleUp)
        .Method("ScaleDown", &SuccessHeartEffect::ScaleDown)
        .Method("EndStep", &SuccessHeartEffect::EndStep);
}
} // namespace game
