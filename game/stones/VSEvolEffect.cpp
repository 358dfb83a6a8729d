/*
 * The steps form a chain in which each one names the next by string, as a tween's end action or a
 * delayed call, or starts a coroutine that goes on to it. StartEffect stores the run's inputs in
 * the members, and the later steps read them from there, since an end action receives just its
 * tween. Both outcomes share the path up to StartShakeEffect, with Gauge and GaugeCover picking
 * the sprites, and they part at the end action chosen there. ResetEffect has to come before
 * StartEffect: it rewinds the parts of both outcomes and drops the actions of the run before.
 */
#include "game/stones/VSEvolEffect.h"

#include "game/core/CSoundManager.h"
#include "game/player/VornStone.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/ui-widgets/controls/EffectParts.h"
#include "game/ui-widgets/controls/Tween360Rotation.h"
#include "game/ui-widgets/controls/TweenFill.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "scripting-api/application/TimeAndRandom.h" // Time.deltaTime
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using effectparts::Restart;
using effectparts::Rewind;
using effectparts::SetShown;
using KestoEngine::GameObject;

constexpr const char* kSndSuccess = "snd_vorn_stone_enc_success";
constexpr const char* kSndFail = "snd_vorn_stone_enc_fail";

// A missing or destroyed component gives null, so get_gameObject is not called on it.
template <class C> GameObject* ObjectOf(C* component)
{
    return brask::IsAlive(component) ? brask::Ref<GameObject>(component->get_gameObject()).Get() : nullptr;
}

// A missing sprite reads as 0, which is below c_FillThreshold and so counts as not yet filled; for
// a gauge, the time limit in StartGageRot still lets the run go on.
float FillOf(zunda::UISprite* sprite)
{
    return brask::IsAlive(sprite) ? sprite->get_fillAmount() : 0.0f;
}

// Runs the action once and forgets it.
void RunOnce(brask::Ref<System::Action>& action)
{
    // The field is cleared before the call, and the local reference keeps the action alive
    // meanwhile. An action that sets up a new run can thus fill the field again without having it
    // wiped on return, and a second RunOnce finds null and does nothing.
    brask::Ref<System::Action> run = action;
    action = nullptr;
    if (run != nullptr)
        run->Invoke();
}
} // namespace

// The choice rests on m_EvolSuccess, so it is right only after StartEffect has stored the outcome
// of the current run.
zunda::UISprite* VSEvolEffect::Gauge()
{
    return m_EvolSuccess ? m_EffSuccess.Get() : m_EffFail.Get();
}

zunda::UISprite* VSEvolEffect::GaugeCover()
{
    return m_EvolSuccess ? m_EffSuccessCover.Get() : m_EffFailCover.Get();
}

// Both the success and the failure parts are rewound, because the last run may have used either.
// The stone, the text and the outcome flag stay as they are, since StartEffect overwrites them.
void VSEvolEffect::ResetEffect()
{
    EffectGageRot = false;
    GameObject* self = get_gameObject();
    SetShown(self, false);
    Rewind<zunda::TweenAlpha>(self);
    Rewind<zunda::TweenScale>(m_EffDisk.Get());
    Rewind<TweenFill>(ObjectOf(m_EffRune.Get()));
    for (zunda::UISprite* gauge : {m_EffSuccess.Get(), m_EffFail.Get()})
    {
        Rewind<TweenFill>(ObjectOf(gauge));
        Rewind<Tween360Rotation>(ObjectOf(gauge));
    }
    for (zunda::UISprite* cover : {m_EffSuccessCover.Get(), m_EffFailCover.Get()})
    {
        Rewind<zunda::TweenAlpha>(ObjectOf(cover));
        Rewind<TweenFill>(ObjectOf(cover));
    }
    SetShown(m_NewStoneEffect.Get(), false);
    // A null stone also hides the view, so it stays out of sight until ShowNewStoneIn fills it.
    if (brask::IsAlive(m_NewStone.Get()))
        m_NewStone->set_StoneInfo(nullptr);
    effectparts::PlayParticles(m_StarSpread.Get(), false);
    Rewind<zunda::TweenScale>(m_NewStoneSpot.Get());
    Rewind<zunda::TweenScale>(ObjectOf(m_NewStone.Get()));
    SetShown(m_GroundFlag.Get(), false);
    if (zunda::TweenPosition* flag = effectparts::TweenOf<zunda::TweenPosition>(m_GroundFlag.Get()))
    {
        // ShowGroundFlag leaves ShowGroundTopIcon here as the end action; it is removed so that it
        // does not outlast the run that set it.
        flag->onFinished = nullptr;
        flag->ResetAndStop();
    }
    Rewind<zunda::TweenScale>(m_GroundTopIcon.Get());
    Rewind<zunda::TweenAlpha>(m_GroundTopIcon.Get());
    Rewind<zunda::TweenScale>(m_AddinTextEff.Get());
    if (brask::IsAlive(m_AddinTextLabel.Get()))
        m_AddinTextLabel->set_text(brask::String::New(""));
    SetShown(m_AddinTextEff.Get(), false);
    // A run that is reset before its fade-out never reports: with both fields null, RunOnce has
    // nothing to call.
    m_OnRefresh = nullptr;
    m_OnEnd = nullptr;
}

// addintext decides on the flag by being null or not: null leaves the flag out, while an empty
// string would still bring it in. On failure the text is not looked at, because only HideNewStone
// tests it and only the success path gets there.
void VSEvolEffect::StartEffect(VornStone* stone, bool evolSucccess, brask::String* addintext, System::Action* onRefresh,
                               System::Action* onEnd)
{
    // ResetEffect hid this object, so it has to be shown again before its parts start to move.
    SetShown(get_gameObject(), true);
    m_StoneInfo = stone;
    m_EvolSuccess = evolSucccess;
    m_AddinText = addintext;
    if (CSoundManager* sound = CSoundManager::get_Instance(); brask::IsAlive(sound))
        sound->PlaySound(brask::String::New(evolSucccess ? kSndSuccess : kSndFail), true);
    Restart<zunda::TweenScale>(m_EffDisk.Get(), this, "OnDiskGrown");
    m_OnRefresh = onRefresh;
    m_OnEnd = onEnd;
}

void VSEvolEffect::OnDiskGrown(zunda::UITweener* /*tween*/)
{
    StartCoroutine(StartRuneEffect());
}

// Yields once per frame until the fill is above 0.8; at exactly 0.8 it still waits. The gauge
// therefore starts while the rune's fill tween may still be running.
brask::Enumerator VSEvolEffect::StartRuneEffect()
{
    Restart<TweenFill>(ObjectOf(m_EffRune.Get()));
    while (FillOf(m_EffRune.Get()) <= c_FillThreshold)
        co_yield nullptr;
    StartGageEffect();
}

void VSEvolEffect::StartGageEffect()
{
    // This must be set before StartGageRot starts, because that coroutine leaves its loop as soon
    // as it finds the flag false.
    EffectGageRot = true;
    Restart<TweenFill>(ObjectOf(Gauge()), this, "OnGageFilled");
    if (zunda::UISprite* cover = GaugeCover(); brask::IsAlive(cover))
    {
        SetShown(ObjectOf(cover), true);
        // The cover's fill runs while it is fully transparent; its alpha tween is not started
        // until StartShakeEffect.
        cover->set_alpha(0.0f);
    }
    Restart<TweenFill>(ObjectOf(GaugeCover()));
    StartCoroutine(StartGageRot());
}

// Clearing the flag lets StartGageRot leave its loop at its next check, if it is still waiting.
void VSEvolEffect::OnGageFilled(zunda::UITweener* /*tween*/)
{
    EffectGageRot = false;
    Restart<Tween360Rotation>(ObjectOf(Gauge()));
}

brask::Enumerator VSEvolEffect::StartGageRot()
{
    float elapsed = 0.0f;
    while (true)
    {
        elapsed += KestoEngine::Time::get_deltaTime();
        co_yield nullptr;
        if (FillOf(Gauge()) > c_FillThreshold || !EffectGageRot || elapsed > c_GaugeTimeOut)
            break;
    }
    StartShakeEffect();
    // After an exit by fill or time, OnGageFilled may not have run yet, so the flag is cleared
    // here as well.
    EffectGageRot = false;
}

void VSEvolEffect::StartShakeEffect()
{
    // The two outcomes part here. Success goes on to the spotlight and the stone, failure goes
    // straight to the fade-out.
    Restart<zunda::TweenAlpha>(ObjectOf(GaugeCover()), this, m_EvolSuccess ? "ShowSpotlight" : "HideEffect");
    // The chain hangs on the cover's tween and not on the shake, so without a camera only the
    // shake is lost.
    if (brask::IsAlive(m_CameraL.Get()))
    {
        m_CameraL->set_enabled(true);
        m_CameraL->ShakeDecay = c_ShakeDecay;
        m_CameraL->Shake(false);
    }
}

void VSEvolEffect::ShowSpotlight(zunda::UITweener* /*tween*/)
{
    SetShown(m_NewStoneEffect.Get(), true);
    Restart<zunda::TweenScale>(m_NewStoneSpot.Get());
    Invoke(brask::String::New("ShowNewStoneIn"), c_StoneDelay);
}

void VSEvolEffect::ShowNewStoneIn()
{
    // The view gets its stone before its tween is started, because setting the stone is what makes
    // the view's object visible again.
    if (brask::IsAlive(m_NewStone.Get()))
        m_NewStone->set_StoneInfo(m_StoneInfo.Get());
    Restart<zunda::TweenScale>(ObjectOf(m_NewStone.Get()), this, "HideNewStone");
    // Counted from here, so the stars come 0.35 seconds after the stone and 0.7 seconds after the
    // spotlight.
    Invoke(brask::String::New("ShowStar"), c_StarDelay);
}

void VSEvolEffect::ShowStar()
{
    effectparts::PlayParticles(m_StarSpread.Get(), true);
}

// The flag starts in the same call as the fade-out rather than after it, so the end action can run
// while the flag's steps are still going.
void VSEvolEffect::HideNewStone(zunda::UITweener* /*tween*/)
{
    SetShown(m_NewStoneEffect.Get(), false);
    HideEffect(nullptr);
    if (m_AddinText != nullptr)
        ShowGroundFlag();
}

// Failure arrives here from the cover's tween, success from HideNewStone with a null tween; the
// argument is not read.
void VSEvolEffect::HideEffect(zunda::UITweener* /*tween*/)
{
    RunOnce(m_OnRefresh);
    Restart<zunda::TweenAlpha>(get_gameObject(), this, "OnFadedOut");
}

void VSEvolEffect::OnFadedOut(zunda::UITweener* /*tween*/)
{
    RunOnce(m_OnEnd);
}

void VSEvolEffect::ShowGroundFlag()
{
    SetShown(m_GroundFlag.Get(), true);
    Restart<zunda::TweenPosition>(m_GroundFlag.Get(), this, "ShowGroundTopIcon");
}

void VSEvolEffect::ShowGroundTopIcon(zunda::UITweener* /*tween*/)
{
    // Scale and alpha run side by side, but only the scale tween carries the next step, so the
    // text is started once.
    Restart<zunda::TweenScale>(m_GroundTopIcon.Get(), this, "ShowGroundAddinText");
    Restart<zunda::TweenAlpha>(m_GroundTopIcon.Get());
}

void VSEvolEffect::ShowGroundAddinText(zunda::UITweener* /*tween*/)
{
    SetShown(m_AddinTextEff.Get(), true);
    Restart<zunda::TweenScale>(m_AddinTextEff.Get(), this, "OnAddinTextShown");
    if (brask::IsAlive(m_AddinTextLabel.Get()))
        m_AddinTextLabel->set_text(m_AddinText.Get());
}

void VSEvolEffect::OnAddinTextShown(zunda::UITweener* /*tween*/)
{
    SetShown(m_AddinTextEff.Get(), false);
    Invoke(brask::String::New("HideGroundFlag"), c_FlagExitDelay);
}

void VSEvolEffect::HideGroundFlag()
{
    if (zunda::TweenPosition* flag = effectparts::TweenOf<zunda::TweenPosition>(m_GroundFlag.Get()))
    {
        // Without this, the backward run could end in ShowGroundTopIcon again and play the icon
        // and text steps over.
        flag->onFinished = nullptr;
        flag->Play(false);
    }
}

// The method names here must match the strings given to Restart and Invoke, so a renamed step has
// to change in both places. StartGageEffect, StartShakeEffect and ShowGroundFlag are absent
// because they are called directly.
void VSEvolEffect::Register(brask::ClassBuilder<VSEvolEffect>& c)
{
    using Self = VSEvolEffect;
    c.Name("", "VSEvolEffect")
        .Field("m_EffDisk", &Self::m_EffDisk)
        .Field("m_EffRune", &Self::m_EffRune)
        .Field("m_EffSuccess", &Self::m_EffSuccess)
        .Field("m_EffSuccessCover", &Self::m_EffSuccessCover)
        .Field("m_EffFail", &Self::m_EffFail)
        .Field("m_EffFailCover", &Self::m_EffFailCover)
        .Field("m_NewStoneEffect", &Self::m_NewStoneEffect)
        .Field("m_NewStoneSpot", &Self::m_NewStoneSpot)
        .Field("m_NewStone", &Self::m_NewStone)
        .Field("m_StarSpread", &Self::m_StarSpread)
        .Field("m_CameraL", &Self::m_CameraL)
        .Field("m_GroundFlag", &Self::m_GroundFlag)
        .Field("m_GroundTopIcon", &Self::m_GroundTopIcon)
        .Field("m_AddinTextEff", &Self::m_AddinTextEff)
        .Field("m_AddinTextLabel", &Self::m_AddinTextLabel)
        .Field("m_EvolSuccess", &Self::m_EvolSuccess, BRASK_FIELD_PRIVATE)
        .Field("m_StoneInfo", &Self::m_StoneInfo, BRASK_FIELD_PRIVATE)
        .Field("m_AddinText", &Self::m_AddinText, BRASK_FIELD_PRIVATE)
        .Field("m_OnRefresh", &Self::m_OnRefresh, BRASK_FIELD_PRIVATE)
        .Field("m_OnEnd", &Self::m_OnEnd, BRASK_FIELD_PRIVATE)
        .Field("EffectGageRot", &Self::EffectGageRot)
        .Method("ResetEffect", &Self::ResetEffect)
        .Method("StartEffect", &Self::StartEffect)
        .Method("OnDiskGrown", &Self::OnDiskGrown)
        .Method("OnGageFilled", &Self::OnGageFilled)
        .Method("ShowSpotlight", &Self::ShowSpotlight)
        .Method("ShowNewStoneIn", &Self::ShowNewStoneIn)
        .Method("ShowStar", &Self::ShowStar)
        .Method("HideNewStone", &Self::HideNewStone)
        .Method("HideEffect", &Self::HideEffect)
        .Method("OnFadedOut", &Self::OnFadedOut)
        .Method("ShowGroundTopIcon", &Self::ShowGroundTopIcon)
        .Method("ShowGroundAddinText", &Self::ShowGroundAddinText)
        .Method("OnAddinTextShown", &Self::OnAddinTextShown)
        .Method("HideGroundFlag", &Self::HideGroundFlag);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterVSEvolEffectClasses()
{
    brask::ClassOf<VSEvolEffect>();
}
} // namespace game
