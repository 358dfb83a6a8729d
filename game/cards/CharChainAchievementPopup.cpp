/*
 * Runs one achievement popup from its fade-in to its own destruction, as tween callbacks joined by
 * a timed coroutine. Open fills the labels and starts the slide of m_TwPosFlag; the end of that
 * slide starts the icon sequence, the sound and PerformRoutine, which slides the flag out again.
 * Close then reverses the fades, and OnEnd destroys the object and calls the stored action. The
 * coroutine and OnClickScreen share the two click flags, so whichever acts first does the closing.
 */
#include "game/cards/CharChainAchievementPopup.h"

#include <string>

#include "game/cards/ChainViews.h"
#include "game/cards/CharChainPopupBehaviour.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/CSoundManager.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/audio/AudioSource.h" // AudioClip
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
using namespace chainviews;

void CharChainAchievementPopup::Open(int32_t mainCharBaseID, CnMissionInfo* missionInfo, System::Action* onEndFunc)
{
    // Both flags start cleared: taps are ignored until PerformRoutine allows them, and nothing has
    // claimed the close yet.
    m_IsEnableClickedScreen = false;
    m_IsClickedScreen = false;
    m_OnEndFunc = onEndFunc;
    if (brask::IsAlive(m_CharChainPopup.Get()))
        m_CharChainPopup->OpenByAchievement(mainCharBaseID, missionInfo);
    // The fades get no end handler here, because the slide of m_TwPosFlag alone moves the sequence
    // on.
    for (uintptr_t i = 0; m_TwAlphasCharChainPopup != nullptr && i < m_TwAlphasCharChainPopup->Length(); ++i)
        if (zunda::TweenAlpha* fade = (*m_TwAlphasCharChainPopup)[i].Get(); brask::IsAlive(fade))
        {
            fade->delay = 0.0f;
            PlayFromStart(fade, true, nullptr);
        }
    // Without a mission the popup still opens, with NONE passed on to the icon, the colour and the
    // description.
    const eCnEffect effect = missionInfo != nullptr ? missionInfo->get_Effect() : eCnEffect::NONE;
    EffectIcon(m_TopEffectIcon.Get(), effect, true, false);
    SetText(m_TopLabel.Get(), KeyText("ui_chain_mission_c"));
    ColourByEffect(m_TopLabel.Get(), effect);
    // The description stands on one line.
    std::string description = EffectText("Effect_{0}_De", effect);
    for (char& c : description)
        if (c == '\n')
            c = ' ';
    SetText(m_MainEffectLabel.Get(), description);
    PlayFromStart(m_TwPosFlag.Get(), true, zunda::UITweener::OnFinished::Create(this, "OnTwPosFlagFinished"));
}

void CharChainAchievementPopup::OnTwPosFlagFinished(zunda::UITweener* tween)
{
    // Only the slide-in ends here; the slide-out's end is set by StartClose.
    if (brask::IsAlive(m_TwPosFlag.Get()))
        m_TwPosFlag->onFinished = nullptr;
    // OpenByAchievement left the body drawn as not completed; this sequence lights it up once the
    // banner is in place.
    if (brask::IsAlive(m_CharChainPopup.Get()))
        m_CharChainPopup->StartTopEffectIconPerform();
    CSoundManager* sounds = CSoundManager::get_Instance();
    AssetBundleManager* bundles = AssetBundleManager::get_Instance();
    if (brask::IsAlive(sounds) && brask::IsAlive(bundles))
        bundles->ExecutePlaySoundAssetLoad(sounds->GetDefaultSource(), S("snd_achievement"),
                                           KestoEngine::TypeOfClass(brask::ClassOf<KestoEngine::AudioClip>()), true);
    if (!m_IsClickedScreen)
        StartCoroutine(PerformRoutine());
    else
        StartClose(zunda::UITweener::OnFinished::Create(this, "Close"));
}

// Counted from the end of the slide-in: at 1.5 s taps are accepted and the slide-out starts, and
// at 3.5 s the popup closes itself if no tap came.
brask::Enumerator CharChainAchievementPopup::PerformRoutine()
{
    co_yield KestoEngine::WaitForSeconds::New(kTapsAfterSeconds);
    m_IsEnableClickedScreen = true;
    // With no end handler the slide-out does not close the popup by itself; a tap during the slide
    // can still attach one.
    StartClose(nullptr);
    co_yield KestoEngine::WaitForSeconds::New(kCloseAfterSeconds);
    if (!m_IsClickedScreen)
    {
        // Claims the close, so a tap that arrives during the fade-out returns early in
        // OnClickScreen and cannot start it again.
        m_IsClickedScreen = true;
        Close(nullptr);
    }
}

void CharChainAchievementPopup::StartClose(zunda::UITweener::OnFinished* onFinished)
{
    PlayFromStart(m_TwPosFlag.Get(), false, onFinished);
}

void CharChainAchievementPopup::OnClickScreen()
{
    if (!m_IsEnableClickedScreen || m_IsClickedScreen)
        return;
    // The same flag keeps PerformRoutine from closing a second time when its wait ends.
    m_IsClickedScreen = true;
    zunda::TweenPosition* flag = m_TwPosFlag.Get();
    if (!brask::IsAlive(flag))
    {
        Close(nullptr);
        return;
    }
    // Direction and enabled state tell where the flag is. At rest after sliding out, the close
    // starts at once; at rest after sliding in, the slide-out runs first and then closes; while it
    // is still sliding out, Close is attached to the end of that slide.
    const bool backward = flag->get_direction() == AnimationOrTween::Direction::Reverse;
    if (!flag->get_enabled())
    {
        if (backward)
            Close(nullptr);
        else
            StartClose(zunda::UITweener::OnFinished::Create(this, "Close"));
    }
    else if (backward)
        flag->onFinished = zunda::UITweener::OnFinished::Create(this, "Close");
    // Still sliding in: the end of the slide sees the tap and closes.
}

void CharChainAchievementPopup::Close(zunda::UITweener* tween)
{
    if (brask::IsAlive(m_TwPosFlag.Get()))
        m_TwPosFlag->onFinished = nullptr;
    // With no fades there is no tween whose end could call OnEnd, so it is called directly.
    if (m_TwAlphasCharChainPopup == nullptr || m_TwAlphasCharChainPopup->Length() == 0)
    {
        OnEnd(nullptr);
        return;
    }
    // Only index 0 carries OnEnd; with three fades, a handler on each would call it three times. A
    // longer fade at index 1 or 2 is cut short when the object is destroyed.
    for (uintptr_t i = 0; i < m_TwAlphasCharChainPopup->Length(); ++i)
        PlayFromStart((*m_TwAlphasCharChainPopup)[i].Get(), false,
                      i == 0 ? zunda::UITweener::OnFinished::Create(this, "OnEnd") : nullptr);
}

void CharChainAchievementPopup::OnEnd(zunda::UITweener* tween)
{
    if (m_TwAlphasCharChainPopup != nullptr && m_TwAlphasCharChainPopup->Length() > 0 &&
        brask::IsAlive((*m_TwAlphasCharChainPopup)[0].Get()))
        (*m_TwAlphasCharChainPopup)[0]->onFinished = nullptr;
    KestoEngine::Object::Destroy(get_gameObject());
    // The action moves to a local and the field is cleared before the call, so a repeated OnEnd
    // finds null and does not invoke it twice.
    brask::Ref<System::Action> end = m_OnEndFunc;
    m_OnEndFunc = nullptr;
    if (end != nullptr)
        end->Invoke();
}

void CharChainAchievementPopup::Register(brask::ClassBuilder<CharChainAchievementPopup>& c)
{
    using Self = CharChainAchievementPopup;
    // The names handed to OnFinished::Create ("Close", "OnEnd", "OnTwPosFlagFinished") are
    // registered here, so renaming one means changing both places.
    c.Name("", "CharChainAchievementPopup")
        .Field("m_CharChainPopup", &Self::m_CharChainPopup)
        .Field("m_TwAlphasCharChainPopup", &Self::m_TwAlphasCharChainPopup)
        .Field("m_TwPosFlag", &Self::m_TwPosFlag)
        .Field("m_TopEffectIcon", &Self::m_TopEffectIcon)
        .Field("m_TopLabel", &Self::m_TopLabel)
        .Field("m_MainEffectLabel", &Self::m_MainEffectLabel)
        .Field("m_OnEndFunc", &Self::m_OnEndFunc, BRASK_FIELD_PRIVATE)
        .Field("m_IsEnableClickedScreen", &Self::m_IsEnableClickedScreen, BRASK_FIELD_PRIVATE)
        .Field("m_IsClickedScreen", &Self::m_IsClickedScreen, BRASK_FIELD_PRIVATE)
        .Method("OnClickScreen", &Self::OnClickScreen)
        .Method("Close", &Self::Close)
        .Method("OnEnd", &Self::OnEnd)
        .Method("OnTwPosFlagFinished", &Self::OnTwPosFlagFinished);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCharChainAchievementPopupClasses()
{
    brask::ClassOf<CharChainAchievementPopup>();
}
} // namespace game
