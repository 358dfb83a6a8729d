/*
 * Animates the enchant result as chains of callbacks, in which the end of one stage starts the
 * next. A material goes from Play through OnArriveStop to OnArriveDestination, the base card from
 * Play through On1stFinished to On2ndFinished, and the last stage invokes the OnFinished action
 * its owner has set. Both classes do their one-time setup in Start, which Play also calls, and
 * m_IsStarted keeps it from running twice. Stop breaks a chain off and puts the objects back at
 * rest; before the setup has run it does nothing.
 */
#include "game/cards/EnchantPerfomBehaviours.h"

#include "game/core/AsClass.h"
#include "game/ui-widgets/boxes/BoxConventions.h" // ActionOf
#include "game/core/ScreenBasics.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenScale.h"
#include "zunda/TweenTransform.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using OnFinishedTween = zunda::UITweener::OnFinished;

// Callers set the end points, delay, duration or repeat count first; this then starts the tween
// forward from its beginning.
void PlayEnchantTween(zunda::UITweener* tween)
{
    tween->set_enabled(true);
    tween->Play(true);
    tween->Reset();
}

// A null list holds no index, so callers need no check of their own.
bool Contains(EnchantBasePerfomBehaviour::IndexList* idxs, int32_t idx)
{
    for (int32_t i = 0; idxs != nullptr && i < idxs->get_Count(); ++i)
        if (idxs->get_Item(i) == idx)
            return true;
    return false;
}

void CallOnce(brask::Ref<System::Action>& action)
{
    if (action == nullptr)
        return;
    // The local reference keeps the action alive while it runs, even if the handler replaces or
    // clears the field it came from.
    brask::Ref<System::Action> call = action;
    call->Invoke();
}
} // namespace

// ---- Material flight

void EnchantMatPerfomBehaviour::Start()
{
    // The home pose is recorded a single time. Recording it again in mid-flight would make Restore
    // put the slot somewhere along the way.
    if (m_IsStarted)
        return;
    brask::Ref<KestoEngine::Transform> t(get_transform());
    m_OriPos = t->get_localPosition();
    m_OriRot = t->get_localRotation();
    m_OriScale = t->get_localScale();
    m_IsStarted = true;
}

void EnchantMatPerfomBehaviour::Play(float delay)
{
    // Makes sure the home pose is known before the tween moves the slot.
    Start();
    brask::Ref<GameObject>(get_gameObject())->SetActive(true);
    zunda::TweenTransform* tween = GetComponent<zunda::TweenTransform>();
    if (tween == nullptr)
        return;
    tween->from = get_transform();
    tween->to = m_StopTrans;
    tween->delay = delay;
    tween->duration = kToStopSeconds;
    // The handler is bound by name, so the string has to match a method entered in Register.
    tween->onFinished = OnFinishedTween::Create(this, "OnArriveStop");
    PlayEnchantTween(tween);
}

// The first leg's tween component is used again for the second leg. A slot played with a delay of
// 0.1 s reaches the stop point at 0.6 s, leaves at 0.8 s and arrives at 1.0 s.
void EnchantMatPerfomBehaviour::OnArriveStop(zunda::UITweener*)
{
    if (zunda::TweenTransform* tween = GetComponent<zunda::TweenTransform>())
    {
        tween->from = get_transform();
        tween->to = m_DestinationTrans;
        tween->delay = kOnDelaySeconds;
        tween->duration = kOnSeconds;
        tween->onFinished = OnFinishedTween::Create(this, "OnArriveDestination");
        PlayEnchantTween(tween);
    }
    // The flip-book starts on reaching the stop point, while the second leg still waits out its
    // delay.
    PlayEff();
}

void EnchantMatPerfomBehaviour::PlayEff()
{
    if (UISpriteAnimationInstant* eff = m_PerfomStartEff.Get(); brask::IsAlive(eff))
    {
        ObjectOf(eff)->SetActive(true);
        eff->set_enabled(true);
        eff->Reset();
    }
}

void EnchantMatPerfomBehaviour::Restore()
{
    brask::Ref<KestoEngine::Transform> t(get_transform());
    t->set_localPosition(m_OriPos);
    t->set_localRotation(m_OriRot);
    t->set_localScale(m_OriScale);
}

void EnchantMatPerfomBehaviour::OnArriveDestination(zunda::UITweener*)
{
    // The slot is back home and hidden before the action runs, so the handler finds it at rest.
    Restore();
    brask::Ref<GameObject>(get_gameObject())->SetActive(false);
    CallOnce(OnFinished);
}

void EnchantMatPerfomBehaviour::Stop()
{
    // Without Start no home pose has been recorded, and Restore would write values that were never
    // read from the slot.
    if (!m_IsStarted)
        return;
    // The action is dropped first, so a flight broken off does not report an arrival.
    OnFinished = nullptr;
    if (UISpriteAnimationInstant* eff = m_PerfomStartEff.Get(); brask::IsAlive(eff))
    {
        ObjectOf(eff)->SetActive(false);
        eff->set_enabled(false);
    }
    if (zunda::TweenTransform* tween = GetComponent<zunda::TweenTransform>())
    {
        // The tween's own callback goes too; otherwise it could still lead into the next leg.
        tween->onFinished = nullptr;
        tween->set_enabled(false);
    }
    Restore();
}

// ---- Base effects

void EnchantBasePerfomBehaviour::Start()
{
    // Only the first entry of each list carries a callback. A stage therefore ends when its first
    // tween or flip-book ends, whatever the other entries are still doing.
    if (m_IsStarted)
        return;
    if (m_1stTweeners != nullptr && m_1stTweeners->get_Count() > 0 && brask::IsAlive(m_1stTweeners->get_Item(0).Get()))
        m_1stTweeners->get_Item(0)->onFinished = OnFinishedTween::Create(this, "On1stFinished");
    if (m_2ndEffects != nullptr && m_2ndEffects->get_Count() > 0 && brask::IsAlive(m_2ndEffects->get_Item(0).Get()))
        m_2ndEffects->get_Item(0)->set_OnFinished(boxes::ActionOf(this, StaticClass(), "On2ndFinished"));
    m_IsStarted = true;
}

void EnchantBasePerfomBehaviour::Play(int32_t pingPongCnt)
{
    Start();
    if (m_1stTweeners == nullptr)
        return;
    for (const brask::Ref<zunda::UITweener>& tween : *m_1stTweeners)
        if (brask::IsAlive(tween.Get()))
        {
            ObjectOf(tween.Get())->SetActive(true);
            // The tab passes the number of materials: three materials give each tween a count of
            // 3.
            tween->pingPongCount = pingPongCnt;
            PlayEnchantTween(tween.Get());
        }
}

void EnchantBasePerfomBehaviour::On1stFinished(zunda::UITweener*)
{
    // Just the objects with alpha tweens are hidden; those with other tweens, such as scale, stay
    // visible for the second stage.
    if (m_1stTweeners != nullptr)
        for (const brask::Ref<zunda::UITweener>& tween : *m_1stTweeners)
            if (As<zunda::TweenAlpha>(tween.Get()) != nullptr)
                ObjectOf(tween.Get())->SetActive(false);
    if (m_2ndEffects == nullptr || m_2ndEffects->get_Count() == 0)
    {
        // Without a second stage the performance ends with the first.
        On2ndFinished();
        return;
    }
    for (const brask::Ref<UISpriteAnimationInstant>& eff : *m_2ndEffects)
        if (brask::IsAlive(eff.Get()))
        {
            ObjectOf(eff.Get())->SetActive(true);
            eff->set_enabled(true);
            eff->Reset();
        }
}

void EnchantBasePerfomBehaviour::On2ndFinished()
{
    // Reached from the first flip-book's end, or directly from On1stFinished when there are no
    // flip-books.
    CallOnce(OnFinished);
}

// The indexes are positions in m_LimitBreakEffects: {2, 3} plays the third and fourth marks and
// leaves the others as they are.
void EnchantBasePerfomBehaviour::PlayLimitBreakEffect(IndexList* idxs)
{
    if (idxs == nullptr || idxs->get_Count() == 0)
        return;
    // The preview's flicker is switched off at full alpha, so the marks are not left half faded
    // while they play.
    if (TweenAlphaGroup* flicker = m_TwAlphaLimitBreakEffects.Get(); brask::IsAlive(flicker))
    {
        flicker->set_alpha(1.0f);
        flicker->set_enabled(false);
    }
    for (int32_t i = 0; m_LimitBreakEffects != nullptr && i < m_LimitBreakEffects->get_Count(); ++i)
        if (UISpriteAnimationInstant* eff = m_LimitBreakEffects->get_Item(i).Get();
            brask::IsAlive(eff) && Contains(idxs, i))
        {
            ObjectOf(eff)->SetActive(true);
            eff->set_enabled(true);
            eff->Reset();
        }
}

void EnchantBasePerfomBehaviour::PlayLimitBreakFlickerEffect(IndexList* idxs)
{
    // A destroyed group becomes a plain null, so the checks below are ordinary null tests.
    TweenAlphaGroup* flicker =
        brask::IsAlive(m_TwAlphaLimitBreakEffects.Get()) ? m_TwAlphaLimitBreakEffects.Get() : nullptr;
    const int32_t count = m_LimitBreakEffects != nullptr ? m_LimitBreakEffects->get_Count() : 0;
    if (idxs == nullptr || idxs->get_Count() == 0)
    {
        // Only the flickering marks (shown, not playing) go; playing ones stay.
        for (int32_t i = 0; i < count; ++i)
            if (UISpriteAnimationInstant* eff = m_LimitBreakEffects->get_Item(i).Get();
                brask::IsAlive(eff) && ObjectOf(eff)->get_activeSelf() && !eff->get_enabled())
                ObjectOf(eff)->SetActive(false);
        if (flicker != nullptr)
        {
            flicker->set_alpha(1.0f);
            flicker->set_enabled(false);
        }
        return;
    }
    for (int32_t i = 0; i < count; ++i)
        if (UISpriteAnimationInstant* eff = m_LimitBreakEffects->get_Item(i).Get(); brask::IsAlive(eff))
        {
            // Every mark is first stopped and hidden, then the listed ones are shown on frame 0
            // without playing. Shown but disabled is the state by which the branch for an empty
            // list recognises a flickering mark.
            eff->set_enabled(false);
            ObjectOf(eff)->SetActive(false);
            if (Contains(idxs, i))
            {
                ObjectOf(eff)->SetActive(true);
                eff->SetFrame(0);
            }
        }
    if (flicker != nullptr)
        PlayEnchantTween(flicker);
}

// OnFinished stays set here, unlike in the material's Stop: the tab assigns it once in its own
// Start and needs it for later enchants. The limit-break marks are not touched either.
void EnchantBasePerfomBehaviour::Stop()
{
    if (!m_IsStarted)
        return;
    if (m_1stTweeners != nullptr)
        for (const brask::Ref<zunda::UITweener>& tween : *m_1stTweeners)
        {
            if (As<zunda::TweenAlpha>(tween.Get()) != nullptr)
                ObjectOf(tween.Get())->SetActive(false);
            if (auto* scale = As<zunda::TweenScale>(tween.Get()))
            {
                // A ping-pong broken off halfway would leave its object at an in-between size.
                scale->set_scale(KestoEngine::Vector3(1.0f, 1.0f, 1.0f));
                scale->set_enabled(false);
            }
        }
    if (m_2ndEffects != nullptr)
        for (const brask::Ref<UISpriteAnimationInstant>& eff : *m_2ndEffects)
            if (brask::IsAlive(eff.Get()))
            {
                ObjectOf(eff.Get())->SetActive(false);
                eff->set_enabled(false);
            }
}

void EnchantMatPerfomBehaviour::Register(brask::ClassBuilder<EnchantMatPerfomBehaviour>& c)
{
    using Self = EnchantMatPerfomBehaviour;
    // The handlers named as strings in this file have to be listed in these two functions; Play
    // and Stop are called directly from C++ and need no entry.
    c.Name("", "EnchantMatPerfomBehaviour")
        .Field("m_StopTrans", &Self::m_StopTrans)
        .Field("m_DestinationTrans", &Self::m_DestinationTrans)
        .Field("m_PerfomStartEff", &Self::m_PerfomStartEff)
        .Field("m_IsStarted", &Self::m_IsStarted, BRASK_FIELD_PRIVATE)
        .Field("OnFinished", &Self::OnFinished, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Start", &Self::Start)
        .Method("OnArriveStop", &Self::OnArriveStop)
        .Method("OnArriveDestination", &Self::OnArriveDestination);
}

void EnchantBasePerfomBehaviour::Register(brask::ClassBuilder<EnchantBasePerfomBehaviour>& c)
{
    using Self = EnchantBasePerfomBehaviour;
    c.Name("", "EnchantBasePerfomBehaviour")
        .Field("m_1stTweeners", &Self::m_1stTweeners)
        .Field("m_2ndEffects", &Self::m_2ndEffects)
        .Field("m_LimitBreakEffects", &Self::m_LimitBreakEffects)
        .Field("m_TwAlphaLimitBreakEffects", &Self::m_TwAlphaLimitBreakEffects)
        .Field("m_IsStarted", &Self::m_IsStarted, BRASK_FIELD_PRIVATE)
        .Field("OnFinished", &Self::OnFinished, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Start", &Self::Start)
        .Method("On1stFinished", &Self::On1stFinished)
        .Method("On2ndFinished", &Self::On2ndFinished);
}
} // namespace game
