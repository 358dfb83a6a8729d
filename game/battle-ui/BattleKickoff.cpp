/*
 * Plays the kickoff cut-in as a chain in which each step's end starts the next. PlayBattleKickoff
 * resets the nodes and starts the flipping coin; the winner's coin, the coin effect and the
 * kickoff text follow through end callbacks and two timed coroutines. The chain then stops at the
 * pause action and goes on only when PlayPauseKickOff is called, which plays the text backwards
 * and leads to EndBattleKickoff. The winner flag and both actions are stored at the start and read
 * by the later steps.
 */
#include "game/battle-ui/BattleKickoff.h"

#include "game/battle-ui/SequenceSteps.h"
#include "game/core/CSoundManager.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/effects/Blinks.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenScale.h"
#include "zunda/UISprite.h"

namespace game
{
using KestoEngine::Vector3;
using steps::SetActive;

namespace
{
void PlaySound(const char* name)
{
    // A player without its sound manager plays the cut-in silently.
    if (CSoundManager* sounds = CSoundManager::get_Instance())
        sounds->PlaySound(brask::String::New(name), true);
}
CSwitchPosition* BandSwitch(zunda::UISprite* band)
{
    return brask::Ref<zunda::UISprite>(band)->get_gameObject()->GetComponent<CSwitchPosition>();
}
template <class T> T* On(KestoEngine::Transform* node)
{
    return brask::Ref<KestoEngine::Transform>(node)->get_gameObject()->GetComponent<T>();
}
// Plays an animation from its start with the given end callback. The callback is replaced on each
// restart, so none is left over from an earlier run; null means nothing follows.
void Restart(UISpriteAnimationInstant* anim, System::Action* end)
{
    brask::Ref<UISpriteAnimationInstant> a = anim;
    a->Reset();
    a->set_OnFinished(end);
}
} // namespace

// Makes the callbacks once, and later steps fetch them by method name. A name used with Of must
// therefore be listed here under the same delegate type.
void BattleKickoff::Ctor()
{
    m_KeptDelegates.MakeNow<System::Action>(this, {"EndAnimWinFlippingCoin", "EndAnimWinCoin", "EndCoinWinEff"});
    m_KeptDelegates.MakeNow<zunda::UITweener::OnFinished>(this, {"EndBattleKickoff"});
}

// Hides every part and puts the band back in the centre, so a replay does not start from the end
// state of the last one.
void BattleKickoff::Initialize()
{
    for (UISpriteAnimationInstant* anim : {SprAnimWinFlippingCoin.Get(), SprAnimWinCoinUser.Get(),
                                           SprAnimWinCoinRival.Get(), SprAnimCoinWinEff.Get(), SprAnimEffectRing.Get()})
        SetActive(anim, false);
    SetActive(SprBlackBG.Get(), false);
    SetActive(SprWinCoin.Get(), false);
    SetActive(ParentKickoffText.Get(), false);
    SetActive(ParentTextEffect.Get(), false);
    // The switch is turned off before the band is centred, and stays off until
    // EndAnimWinFlippingCoin.
    brask::Ref<CSwitchPosition>(BandSwitch(SprBlackBG.Get()))->set_enabled(false);
    SprBlackBG->get_transform()->set_localPosition(Vector3(0, 0, 0));
}

// Initialize has to run first: it hides the band that is shown a few lines below and would undo
// the setup made here.
void BattleKickoff::PlayBattleKickoff(bool UserKickoffWin, System::Action* EndKickoffAction,
                                      System::Action* PauseKickoffAction)
{
    Initialize();
    m_bUserKickoffWin = UserKickoffWin;
    m_EndKickoffAction = EndKickoffAction;
    m_PauseKickoffAction = PauseKickoffAction;
    SetActive(SprBlackBG.Get(), true);
    Restart(SprAnimWinFlippingCoin.Get(), m_KeptDelegates.Of<System::Action>(this, "EndAnimWinFlippingCoin"));
    // The still coin gets its picture while hidden; EndAnimWinCoin shows it later.
    SprWinCoin->set_spriteName(brask::String::New(UserKickoffWin ? c_strWinCoinUser : c_strWinCoinRival));
    // Only the path is set here: from the centre to +c_fWinBlackBGPosY when the user wins the
    // kickoff, or to the same distance below when the rival does.
    brask::Ref<CSwitchPosition>(BandSwitch(SprBlackBG.Get()))
        ->SetPosition(Vector3(0, 0, 0), Vector3(0, UserKickoffWin ? c_fWinBlackBGPosY : -c_fWinBlackBGPosY, 0));
    PlaySound("snd_match_kickoff_1_part1");
}

// Restarts both winner coins and then hides the loser's, so the choice by m_bUserKickoffWin is
// made in one place.
void BattleKickoff::EndAnimWinFlippingCoin()
{
    Restart(SprAnimWinCoinUser.Get(), m_KeptDelegates.Of<System::Action>(this, "EndAnimWinCoin"));
    Restart(SprAnimWinCoinRival.Get(), m_KeptDelegates.Of<System::Action>(this, "EndAnimWinCoin"));
    // Comes after both restarts, so that hiding is the last thing done to the loser's coin. With
    // the flag true, the rival's coin is the one hidden.
    SetActive(m_bUserKickoffWin ? SprAnimWinCoinRival.Get() : SprAnimWinCoinUser.Get(), false);
    // The ring is decoration: it has no end callback and the sequence does not wait for it.
    Restart(SprAnimEffectRing.Get(), nullptr);
    // Enabling the switch now lets the band take the path set in PlayBattleKickoff, together with
    // the winner's coin.
    brask::Ref<CSwitchPosition>(BandSwitch(SprBlackBG.Get()))->set_enabled(true);
    PlaySound("snd_match_kickoff_1_part2");
}

// The still coin takes over from the finished animation and stays until the text's hold time is
// over.
void BattleKickoff::EndAnimWinCoin()
{
    SetActive(SprWinCoin.Get(), true);
    StartCoroutine(CoinEffectCoroutine());
}

brask::Enumerator BattleKickoff::CoinEffectCoroutine()
{
    co_yield KestoEngine::WaitForSeconds::New(c_fCoinEffectDelay);
    Restart(SprAnimCoinWinEff.Get(), m_KeptDelegates.Of<System::Action>(this, "EndCoinWinEff"));
}

void BattleKickoff::EndCoinWinEff()
{
    StartCoroutine(TextCoroutine());
}

// Shows the text, holds it for c_fTextHoldTime and then hands control to the caller. The text is
// left standing, since its way out belongs to PlayPauseKickOff.
brask::Enumerator BattleKickoff::TextCoroutine()
{
    co_yield KestoEngine::WaitForSeconds::New(c_fTextDelay);
    SetActive(ParentKickoffText.Get(), true);
    SetActive(ParentTextEffect.Get(), true);
    brask::Ref<zunda::TweenScale> scale = On<zunda::TweenScale>(ParentKickoffText.Get());
    // After an earlier run the tween still carries EndBattleKickoff from PlayPauseKickOff; left in
    // place, it would end the cut-in as soon as the text had grown.
    scale->onFinished = nullptr;
    scale->Reset();
    scale->Play(true);
    brask::Ref<TweenAlphaGroup> fade = On<TweenAlphaGroup>(ParentKickoffText.Get());
    fade->Reset();
    fade->Play(true);
    PlaySound("snd_match_kickoff_2");
    co_yield KestoEngine::WaitForSeconds::New(c_fTextHoldTime);
    steps::Invoke(m_PauseKickoffAction.Get());
    SetActive(SprWinCoin.Get(), false);
}

// Second half of the cut-in, for use after the pause action: it runs the text's scale and fade
// backwards. Without this call the text stays and the end action does not run.
void BattleKickoff::PlayPauseKickOff()
{
    brask::Ref<zunda::TweenScale> scale = On<zunda::TweenScale>(ParentKickoffText.Get());
    scale->Play(false);
    // Only the scale tween reports the end; the fade runs beside it without a callback.
    scale->onFinished = m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndBattleKickoff");
    brask::Ref<TweenAlphaGroup>(On<TweenAlphaGroup>(ParentKickoffText.Get()))->Play(false);
}

void BattleKickoff::EndBattleKickoff(zunda::UITweener* /*tween*/)
{
    // The local reference keeps the action alive while the field is cleared. Clearing before the
    // call means a stored action is not run again if the tween's end is reported twice.
    brask::Ref<System::Action> end = m_EndKickoffAction;
    m_EndKickoffAction = nullptr;
    steps::Invoke(end.Get());
    get_gameObject()->SetActive(false);
}

// The step methods are registered under the same names that Ctor passes to the kept delegates, so
// the two lists have to change together.
void BattleKickoff::Register(brask::ClassBuilder<BattleKickoff>& c)
{
    using Self = BattleKickoff;
    c.Name("", "BattleKickoff")
        .Constructor(&Self::Ctor)
        .Field("SprAnimWinFlippingCoin", &Self::SprAnimWinFlippingCoin)
        .Field("SprAnimWinCoinUser", &Self::SprAnimWinCoinUser)
        .Field("SprAnimWinCoinRival", &Self::SprAnimWinCoinRival)
        .Field("SprAnimCoinWinEff", &Self::SprAnimCoinWinEff)
        .Field("SprAnimEffectRing", &Self::SprAnimEffectRing)
        .Field("SprBlackBG", &Self::SprBlackBG)
        .Field("SprWinCoin", &Self::SprWinCoin)
        .Field("ParentKickoffText", &Self::ParentKickoffText)
        .Field("ParentTextEffect", &Self::ParentTextEffect)
        .Field("m_bUserKickoffWin", &Self::m_bUserKickoffWin)
        .Field("m_EndKickoffAction", &Self::m_EndKickoffAction)
        .Field("m_PauseKickoffAction", &Self::m_PauseKickoffAction)
        .Method("Initialize", &Self::Initialize)
        .Method("PlayBattleKickoff", &Self::PlayBattleKickoff)
        .Method("PlayPauseKickOff", &Self::PlayPauseKickOff)
        .Method("EndAnimWinFlippingCoin", &Self::EndAnimWinFlippingCoin)
        .Method("EndAnimWinCoin", &Self::EndAnimWinCoin)
        .Method("EndCoinWinEff", &Self::EndCoinWinEff)
        .Method("EndBattleKickoff", &Self::EndBattleKickoff);
}
} // namespace game
