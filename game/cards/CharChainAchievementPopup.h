#pragma once
// CharChainAchievementPopup ("Prefab/CharChainAchievementPopup"): the presentation of a completed
// chain mission that the mission reward manager shows for a queued chain notice. A banner slides
// in with the mission-complete title, the chain popup's body shows the chain's characters, the
// effect icon turns on with its completion sequence and "snd_achievement" plays; 1.5 s later taps
// are accepted and the banner slides out; a tap, or 2 s more, fades everything out, the popup
// destroys itself and its end action runs once.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/UITweener.h"

namespace zunda
{
class TweenAlpha;
class TweenPosition;
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class CharChainPopupBehaviour;
class CnMissionInfo;

class CharChainAchievementPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CharChainAchievementPopup, KestoEngine::ZedaDurerurod)
public:
    static constexpr float kTapsAfterSeconds = 1.5f;
    static constexpr float kCloseAfterSeconds = 2.0f;

    brask::Ref<CharChainPopupBehaviour> m_CharChainPopup;
    // The fades of the popup's parts; the first one's end ends the popup.
    brask::Ref<brask::Array<brask::Ref<zunda::TweenAlpha>>> m_TwAlphasCharChainPopup;
    brask::Ref<zunda::TweenPosition> m_TwPosFlag;
    brask::Ref<zunda::UISprite> m_TopEffectIcon;
    brask::Ref<zunda::UILabel> m_TopLabel;
    brask::Ref<zunda::UILabel> m_MainEffectLabel;
    brask::Ref<System::Action> m_OnEndFunc;
    bool m_IsEnableClickedScreen;
    bool m_IsClickedScreen;

    void Open(int32_t mainCharBaseID, CnMissionInfo* missionInfo, System::Action* onEndFunc);
    void OnClickScreen();
    void StartClose(zunda::UITweener::OnFinished* onFinished);
    void Close(zunda::UITweener* tween);
    void OnEnd(zunda::UITweener* tween);
    void OnTwPosFlagFinished(zunda::UITweener* tween);
    brask::Enumerator PerformRoutine();
};
} // namespace game
