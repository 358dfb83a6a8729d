/*
 * Plays a level-up effect over a card entry as a chain of tweens, where the end handler of one
 * step starts the next. Init must run before StartEffect, since it looks up the components and
 * saves the scene's timings. The background's end brings in the lights, and their end starts the
 * rotation and schedules StartClose, which plays the text, background and lights backward. When
 * the text has faded out, the entry's own level label returns, the caller's callback runs and the
 * effect's object is switched off.
 */
#include "game/cards/CardLvUpEffect.h"

#include <string>

#include "game/cards/CardListUIContent.h"
#include "game/core/CSoundManager.h"
#include "game/core/ScreenBasics.h"
#include "game/ui-widgets/controls/Tween360Rotation.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenColor.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UISpriteAnimation.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Vector3;
using OnFinished = zunda::UITweener::OnFinished;

// Stands in for the text fade's duration until Init reads the scene's value.
constexpr float kDefaultTxtFadeSeconds = 0.25f;

// Finds a T on the same game object as the given component, or null when there is no object.
template <class T> T* On(KestoEngine::Component* component)
{
    GameObject* obj = ObjectOf(component);
    return obj != nullptr ? obj->GetComponent<T>() : nullptr;
}

// Plays the tween forward from its start.
void Restart(zunda::UITweener* tween)
{
    if (!brask::IsAlive(tween))
        return;
    tween->set_enabled(true);
    // The direction is set before the reset, because StartClose may have left the same tween
    // playing backward.
    tween->Play(true);
    tween->Reset();
}

// Replaces the tween's end handler, or removes it when the name is null. The opening and closing
// phases share tweens and use this to switch what follows them.
void SetEnd(zunda::UITweener* tween, brask::Object* target, const char* handler)
{
    if (brask::IsAlive(tween))
        tween->onFinished = handler != nullptr ? OnFinished::Create(target, handler) : nullptr;
}
} // namespace

void CardLvUpEffect::Ctor()
{
    m_LifeTime = 1.0f;
    m_TwScaleBgDelay = 0.0f;
    m_TwAlphaTxtDuration = kDefaultTxtFadeSeconds;
    IsInit = false;
}

// Does its work once; later calls return at the IsInit check.
void CardLvUpEffect::Init()
{
    if (IsInit)
        return;
    m_LevelUpAni = On<zunda::UISpriteAnimation>(m_LevelUp.Get());
    m_TwColorLvLabel = On<zunda::TweenColor>(m_LvLabel.Get());
    if (brask::IsAlive(m_LightsObj.Get()))
    {
        m_TwAlphaLights = m_LightsObj->GetComponent<TweenAlphaGroup>();
        m_TwRotLights = m_LightsObj->GetComponent<Tween360Rotation>();
        m_LightsAnis = m_LightsObj->GetComponentsInChildren<zunda::UISpriteAnimation>(true);
    }
    // Both timings must be saved before Reset, which writes the saved values back into the tweens.
    // With a scene delay of 0.2, an earlier Reset would overwrite it with the constructor's 0, and
    // that 0 would then be saved.
    if (brask::IsAlive(m_TwScaleBg.Get()))
        m_TwScaleBgDelay = m_TwScaleBg->delay;
    if (brask::IsAlive(m_TwAlphaTxt.Get()))
        m_TwAlphaTxtDuration = m_TwAlphaTxt->duration;
    Reset();
    IsInit = true;
}

// Rewinds before enabling, so a restarted animation begins at its start. The list is null until
// Init has found the lights object.
void CardLvUpEffect::SetLightAnis(bool enabled, bool reset)
{
    if (m_LightsAnis == nullptr)
        return;
    for (const brask::Ref<zunda::UISpriteAnimation>& ani : *m_LightsAnis)
        if (brask::IsAlive(ani.Get()))
        {
            if (reset)
                ani->Reset();
            ani->set_enabled(enabled);
        }
}

// Returns every part to its hidden or starting state from any point of a run, so StartEffect can
// interrupt one that is still playing.
void CardLvUpEffect::Reset()
{
    // Drops a StartClose still pending from an earlier run, which would otherwise close the new
    // run too soon.
    CancelInvoke();
    if (brask::IsAlive(m_LevelUpAni.Get()))
    {
        m_LevelUpAni->Reset();
        m_LevelUpAni->set_enabled(false);
    }
    if (zunda::TweenColor* color = m_TwColorLvLabel.Get(); brask::IsAlive(color))
    {
        color->set_enabled(false);
        color->set_color(color->from);
    }
    if (brask::IsAlive(m_TwAlphaTxt.Get()))
    {
        m_TwAlphaTxt->set_enabled(false);
        // StartClose changes this duration for the fade out, so the saved one is put back.
        m_TwAlphaTxt->duration = m_TwAlphaTxtDuration;
    }
    if (brask::IsAlive(m_LevelUp.Get()))
        m_LevelUp->set_alpha(0.0f);
    if (brask::IsAlive(m_LvLabel.Get()))
        m_LvLabel->set_alpha(0.0f);
    if (zunda::TweenScale* txt = m_TwScaleTxt.Get(); brask::IsAlive(txt))
    {
        txt->set_enabled(false);
        txt->set_scale(txt->from);
    }
    if (brask::IsAlive(m_TwScaleCard.Get()))
    {
        m_TwScaleCard->set_enabled(false);
        m_TwScaleCard->set_scale(Vector3(1.0f, 1.0f, 1.0f));
    }
    if (brask::IsAlive(m_TwScaleBg.Get()))
    {
        m_TwScaleBg->set_enabled(false);
        m_TwScaleBg->set_scale(Vector3(0.0f, 0.0f, 0.0f));
        // StartClose sets this delay to zero; the opening needs the saved one again.
        m_TwScaleBg->delay = m_TwScaleBgDelay;
    }
    if (brask::IsAlive(m_TwRotLights.Get()))
    {
        m_TwRotLights->Reset();
        m_TwRotLights->set_enabled(false);
    }
    if (brask::IsAlive(m_TwAlphaLights.Get()))
    {
        m_TwAlphaLights->set_enabled(false);
        m_TwAlphaLights->set_alpha(0.0f);
    }
    SetLightAnis(false, true);
    if (brask::IsAlive(m_LightsObj.Get()))
        m_LightsObj->SetActive(false);
    // Puts back the opening handlers that StartClose replaced or removed. The text fade has none
    // while opening, because only its fade out ends the effect.
    SetEnd(m_TwScaleTxt.Get(), this, "OnStartTwColorLvLabel");
    SetEnd(m_TwAlphaTxt.Get(), this, nullptr);
    SetEnd(m_TwScaleBg.Get(), this, "OnStartTwAlphaLights");
    SetEnd(m_TwAlphaLights.Get(), this, "OnStartTwRotLights");
}

// Starts the text, card and background tweens together; the label colour, the lights and the
// closing follow from their end handlers.
void CardLvUpEffect::StartEffect(CardListUIContent* cardContent, int32_t lv, System::Action* onEndFunc)
{
    Reset();
    // The previous run ended by switching this object off.
    brask::Ref<GameObject>(get_gameObject())->SetActive(true);
    if (brask::IsAlive(m_LvLabel.Get()))
        m_LvLabel->set_text(brask::String::New(std::to_string(lv)));
    m_CardContent = cardContent;
    // The entry's own level label is hidden while the effect shows the new level, and
    // OnEndTwAlphaTxt shows it again. A null entry is accepted.
    if (GameObject* level = brask::IsAlive(cardContent) ? ObjectOf(cardContent->m_TextLabel.Get()) : nullptr)
        level->SetActive(false);
    m_OnEndFunc = onEndFunc;
    Restart(m_TwAlphaTxt.Get());
    Restart(m_TwScaleTxt.Get());
    if (brask::IsAlive(m_LevelUpAni.Get()))
    {
        m_LevelUpAni->set_enabled(true);
        m_LevelUpAni->Reset();
    }
    Restart(m_TwScaleCard.Get());
    Restart(m_TwScaleBg.Get());
    if (CSoundManager* sound = CSoundManager::get_Instance())
        sound->PlaySound(brask::String::New("snd_upgrade_levelup"), true);
}

void CardLvUpEffect::OnStartTwColorLvLabel(zunda::UITweener*)
{
    Restart(m_TwColorLvLabel.Get());
}

void CardLvUpEffect::OnStartTwAlphaLights(zunda::UITweener*)
{
    if (brask::IsAlive(m_LightsObj.Get()))
        m_LightsObj->SetActive(true);
    // No rewind is needed here, as Reset has already rewound these animations.
    SetLightAnis(true, false);
    Restart(m_TwAlphaLights.Get());
}

// Runs when the lights have faded in. StartClose is scheduled only here, so the closing depends on
// the background and lights tweens both finishing, and m_LifeTime counts from this point rather
// than from StartEffect.
void CardLvUpEffect::OnStartTwRotLights(zunda::UITweener*)
{
    Restart(m_TwRotLights.Get());
    Invoke(brask::String::New("StartClose"), m_LifeTime);
}

// Plays the opening backward, after giving each shared tween the handler it needs for closing.
void CardLvUpEffect::StartClose()
{
    if (zunda::TweenColor* color = m_TwColorLvLabel.Get(); brask::IsAlive(color))
    {
        color->set_enabled(false);
        color->set_color(color->from);
    }
    // Without a text tween its end handler is called directly, so the callback still runs and the
    // object is still switched off.
    if (TweenAlphaGroup* txt = m_TwAlphaTxt.Get(); brask::IsAlive(txt))
    {
        SetEnd(txt, this, "OnEndTwAlphaTxt");
        // The fade out takes the scale tween's time; the next start restores the scene's own.
        if (brask::IsAlive(m_TwScaleTxt.Get()))
            txt->duration = m_TwScaleTxt->duration;
        txt->set_enabled(true);
        txt->Play(false);
    }
    else
        OnEndTwAlphaTxt(nullptr);
    if (zunda::TweenScale* scale = m_TwScaleTxt.Get(); brask::IsAlive(scale))
    {
        // Otherwise the end of the backward scaling would start the label colour tween again.
        scale->onFinished = nullptr;
        scale->set_enabled(true);
        scale->Play(false);
    }
    if (zunda::TweenScale* bg = m_TwScaleBg.Get(); brask::IsAlive(bg))
    {
        SetEnd(bg, this, "OnEndTwScaleBg");
        // The delay belongs to the opening; the background should shrink at once.
        bg->delay = 0.0f;
        bg->set_enabled(true);
        bg->Play(false);
    }
    if (brask::IsAlive(m_TwRotLights.Get()))
    {
        m_TwRotLights->Reset();
        m_TwRotLights->set_enabled(false);
    }
    if (TweenAlphaGroup* lights = m_TwAlphaLights.Get(); brask::IsAlive(lights))
    {
        // Must replace OnStartTwRotLights, which would otherwise run at the end of the fade out
        // and schedule another StartClose.
        SetEnd(lights, this, "OnEndTwAlphaLights");
        lights->set_enabled(true);
        lights->Play(false);
    }
    // Unlike the others, the card's scale tween is played forward a second time.
    Restart(m_TwScaleCard.Get());
}

// Ends the whole effect, whether or not the background and lights have finished closing.
void CardLvUpEffect::OnEndTwAlphaTxt(zunda::UITweener*)
{
    if (brask::IsAlive(m_TwAlphaTxt.Get()))
        m_TwAlphaTxt->set_alpha(0.0f);
    if (GameObject* level = brask::IsAlive(m_CardContent.Get()) ? ObjectOf(m_CardContent->m_TextLabel.Get()) : nullptr)
        level->SetActive(true);
    if (m_OnEndFunc != nullptr)
    {
        // The field is cleared before the call so that one StartEffect leads to at most one
        // callback, while the local reference keeps the action alive during it.
        brask::Ref<System::Action> end = m_OnEndFunc;
        m_OnEndFunc = nullptr;
        end->Invoke();
    }
    brask::Ref<GameObject>(get_gameObject())->SetActive(false);
}

void CardLvUpEffect::OnEndTwScaleBg(zunda::UITweener*)
{
    // Forces the scale to exactly zero, whatever start value the tween itself has.
    if (brask::IsAlive(m_TwScaleBg.Get()))
        m_TwScaleBg->set_scale(Vector3(0.0f, 0.0f, 0.0f));
}

// Stops the light animations where they are; the next Reset rewinds them.
void CardLvUpEffect::OnEndTwAlphaLights(zunda::UITweener*)
{
    SetLightAnis(false, false);
    if (brask::IsAlive(m_LightsObj.Get()))
        m_LightsObj->SetActive(false);
}

// SetEnd and Invoke refer to these methods by name, so each string must stay equal to the one used
// there.
void CardLvUpEffect::Register(brask::ClassBuilder<CardLvUpEffect>& c)
{
    using Self = CardLvUpEffect;
    c.Name("", "CardLvUpEffect")
        .Field("m_TwScaleTxt", &Self::m_TwScaleTxt)
        .Field("m_TwAlphaTxt", &Self::m_TwAlphaTxt)
        .Field("m_LevelUp", &Self::m_LevelUp)
        .Field("m_LvLabel", &Self::m_LvLabel)
        .Field("m_TwScaleCard", &Self::m_TwScaleCard)
        .Field("m_TwScaleBg", &Self::m_TwScaleBg)
        .Field("m_LightsObj", &Self::m_LightsObj)
        .Field("m_LifeTime", &Self::m_LifeTime)
        .Field("m_LevelUpAni", &Self::m_LevelUpAni, BRASK_FIELD_PRIVATE)
        .Field("m_TwColorLvLabel", &Self::m_TwColorLvLabel, BRASK_FIELD_PRIVATE)
        .Field("m_TwAlphaLights", &Self::m_TwAlphaLights, BRASK_FIELD_PRIVATE)
        .Field("m_TwRotLights", &Self::m_TwRotLights, BRASK_FIELD_PRIVATE)
        .Field("m_LightsAnis", &Self::m_LightsAnis, BRASK_FIELD_PRIVATE)
        .Field("m_CardContent", &Self::m_CardContent, BRASK_FIELD_PRIVATE)
        .Field("m_OnEndFunc", &Self::m_OnEndFunc, BRASK_FIELD_PRIVATE)
        .Field("m_TwScaleBgDelay", &Self::m_TwScaleBgDelay, BRASK_FIELD_PRIVATE)
        .Field("m_TwAlphaTxtDuration", &Self::m_TwAlphaTxtDuration, BRASK_FIELD_PRIVATE)
        .Field("IsInit", &Self::IsInit, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("StartClose", &Self::StartClose)
        .Method("OnStartTwColorLvLabel", &Self::OnStartTwColorLvLabel)
        .Method("OnStartTwAlphaLights", &Self::OnStartTwAlphaLights)
        .Method("OnStartTwRotLights", &Self::OnStartTwRotLights)
        .Method("OnEndTwAlphaTxt", &Self::OnEndTwAlphaTxt)
        .Method("OnEndTwScaleBg", &Self::OnEndTwScaleBg)
        .Method("OnEndTwAlphaLights", &Self::OnEndTwAlphaLights);
}
} // namespace game
