#pragma once
// VSEvolEffect: the short animation of a stone enchant's outcome in the enchant popup. A disk
// grows, a rune fills, the success or failure gauge fills while it turns, the view shakes; then on
// success the enhanced stone shows under a spotlight with spreading stars and the effect fades out
// (when the enchant added an option, a flag drops in afterwards with the option's text); on failure
// the effect fades out at once. Tween end actions, two coroutines and delayed calls by name drive
// it. The refresh action runs once as the fade-out starts, the end action once as it ends.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UILabel;
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class CCameraShakeLocal;
class VornStone;
class VornStoneBehaviour;

class VSEvolEffect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(VSEvolEffect, KestoEngine::ZedaDurerurod)
public:
    // The rune and the gauge are far enough when their fill passes this.
    static constexpr float c_FillThreshold = 0.8f;
    // The gauge gives way to the shake after this long at the latest.
    static constexpr float c_GaugeTimeOut = 0.85f;
    static constexpr float c_StoneDelay = 0.35f;
    static constexpr float c_StarDelay = 0.35f;
    static constexpr float c_FlagExitDelay = 0.3f;
    static constexpr float c_ShakeDecay = 30.0f;

    brask::Ref<KestoEngine::GameObject> m_EffDisk;
    brask::Ref<zunda::UISprite> m_EffRune;
    brask::Ref<zunda::UISprite> m_EffSuccess;
    brask::Ref<zunda::UISprite> m_EffSuccessCover;
    brask::Ref<zunda::UISprite> m_EffFail;
    brask::Ref<zunda::UISprite> m_EffFailCover;
    brask::Ref<KestoEngine::GameObject> m_NewStoneEffect;
    brask::Ref<KestoEngine::GameObject> m_NewStoneSpot;
    brask::Ref<VornStoneBehaviour> m_NewStone;
    brask::Ref<KestoEngine::GameObject> m_StarSpread;
    brask::Ref<CCameraShakeLocal> m_CameraL;
    brask::Ref<KestoEngine::GameObject> m_GroundFlag;
    brask::Ref<KestoEngine::GameObject> m_GroundTopIcon;
    brask::Ref<KestoEngine::GameObject> m_AddinTextEff;
    brask::Ref<zunda::UILabel> m_AddinTextLabel;
    // State of a run.
    bool m_EvolSuccess;
    brask::Ref<VornStone> m_StoneInfo;
    brask::Ref<brask::String> m_AddinText;
    brask::Ref<System::Action> m_OnRefresh;
    brask::Ref<System::Action> m_OnEnd;
    bool EffectGageRot;

    // Every part back at its start; run before each start.
    void ResetEffect();
    void StartEffect(VornStone* stone, bool evolSucccess, brask::String* addintext, System::Action* onRefresh,
                     System::Action* onEnd);

    // The steps, in their order (those with a tween are the end actions of the step before).
    void OnDiskGrown(zunda::UITweener* tween);
    void StartGageEffect();
    void OnGageFilled(zunda::UITweener* tween);
    void StartShakeEffect();
    void ShowSpotlight(zunda::UITweener* tween);
    void ShowNewStoneIn();
    void ShowStar();
    void HideNewStone(zunda::UITweener* tween);
    void HideEffect(zunda::UITweener* tween);
    void OnFadedOut(zunda::UITweener* tween);
    void ShowGroundFlag();
    void ShowGroundTopIcon(zunda::UITweener* tween);
    void ShowGroundAddinText(zunda::UITweener* tween);
    void OnAddinTextShown(zunda::UITweener* tween);
    void HideGroundFlag();

private:
    zunda::UISprite* Gauge();
    zunda::UISprite* GaugeCover();
    brask::Enumerator StartRuneEffect();
    brask::Enumerator StartGageRot();
};
} // namespace game
