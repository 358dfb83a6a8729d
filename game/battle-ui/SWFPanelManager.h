#pragma once
// SWFPanelManager: the battle scene's cut-in panel, the overlay above the pitch that plays the
// short sequences of a match. It owns a state machine whose states are BattleSWFState components
// created by class name on the panel's own object (rest, shot, goal, fight, long pass, middle
// shot); the other cut-ins are switched directly on the effect components it holds (the duel and
// its great overlay, the kick-off, the goal and the long pass). It also decides the status text of
// a duel from the player's side's view and gives each side's speech-bubble parent. Nothing runs
// per frame: the match, the battle panel, the states and the duel drive it.
#include <cstdint>

#include "game/core/KeptDelegates.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/UITweener.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine
namespace zunda
{
class TweenScale;
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class BattleCard;
class BattleCompeteEffect;
class BattleCompeteGreat;
class BattleGoalEffect;
class BattleKickoff;
class BattleLongPass;
class BattleSWFState;
class CCameraShakeLocal;
class UILocalizeSprite;
class User;
template <class T> class CStateMachine;

enum class eBATTLESWFSTATE : int32_t
{
    SWF_NORMAL = 0,
    SWF_SHOOT = 1,
    SWF_GOAL = 2,
    SWF_FIGHT = 3,
    SWF_LONGPASS = 4,
    SWF_MIDDLESHOOT = 5,
};

// The status of a duel, seen from the player's side.
enum class eATTACKSTATUS : int32_t
{
    ATTACK = 0,
    STEAL = 1,
    ATTACKED = 2,
    STOLEN = 3,
    COUNTERWIN = 4,
    COUNTERLOSE = 5,
    MAX = 6,
};

class SWFPanelManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SWFPanelManager, KestoEngine::ZedaDurerurod)
public:
    using StateNames = System::Collections::Generic::Dictionary<eBATTLESWFSTATE, brask::Ref<brask::String>>;

    static SWFPanelManager* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests();

    void Awake();
    void OnDestroy();

    // Enters a state; the current one again is destroyed and made anew. An id outside 0..5 is
    // reported and changes nothing.
    void ChangeSWFState(eBATTLESWFSTATE State);
    // The current state component, or null before the first.
    BattleSWFState* GetCurState();
    void Initialize();
    void EnableCameraShake();
    // The strong-enemy warning shows nothing here and never calls its end action.
    void PlayMCAllStarWarning(brask::Object* matchInfo, bool isHero, System::Action* onEndFunc) {}

    void PlayGoalEffect(int32_t rarity, uint8_t GoalRewardType, int32_t GoalRewardId, System::Action* EndAction);
    void StopGoalEffect();
    void PlayAttackDefense(BattleCard* AttackCard, BattleCard* TargetCard, System::Action* EndFunc);
    void StopAttackDefense();
    // Nothing without a target card.
    void PlayCounterAttack(BattleCard* AttackCard, BattleCard* TargetCard, System::Action* EndFunc);
    void StopCounterAttack();

    void ShowAttackStatus();
    void ShowAttackStatusEffect();
    void EndTwScaleEffect1(zunda::UITweener* tween);
    void HideAttackStatus();
    void HideAttackStatusEffect();
    // The localized sprite of m_eAttackStatus; "" for any value outside 0..5.
    brask::String* GetSprNameByAttackStatus();
    void ShowGreatTxt();
    void HideGreatTxt();

    void PlayBattleKickoff(bool bWin, System::Action* EndAction, System::Action* PauseAction);
    void StopKickOff();
    void PlayPauseKickOff();
    void PlayBattleCompeteGreat();
    void StopBattleCompeteGreat();
    void ShowLongPassBall(bool bShow, BattleCard* LongPassCard);
    void PlayBattleLongPass(BattleCard* LongPassCard, System::Action* EndAction);
    void StopBattleLongPass();

    // The player's bubble parent for the player's own side, the rival's for anything else.
    KestoEngine::Transform* GetBubbleParent(User* player);

    // Fields in declaration order.
    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<StateNames> m_dicFSM;
    eBATTLESWFSTATE m_CurrentBattleSWFState;
    brask::Ref<CCameraShakeLocal> m_CameraShake;
    brask::Ref<BattleGoalEffect> m_BattleGoalEffect;
    brask::Ref<BattleKickoff> m_BattleKickoff;
    brask::Ref<BattleCompeteEffect> m_BattleCompeteEffect;
    brask::Ref<BattleCompeteGreat> m_BattleCompeteGreat;
    brask::Ref<BattleLongPass> m_BattleLongPass;
    brask::Ref<zunda::TweenScale> m_GreatTwScaleText;
    brask::Ref<KestoEngine::GameObject> m_GreatSprText;
    brask::Ref<zunda::TweenScale> m_TwScaleText;
    brask::Ref<UILocalizeSprite> m_SprText;
    brask::Ref<zunda::TweenScale> m_TwScaleEffect1;
    brask::Ref<zunda::UISprite> m_SprEffect1;
    brask::Ref<zunda::TweenScale> m_TwScaleEffect2;
    brask::Ref<zunda::UISprite> m_SprEffect2;
    float m_PanelDepthZ;
    // The current duel shows the great overlay (written by the match, read by the duel cut-in).
    bool m_bGreat;
    eATTACKSTATUS m_eAttackStatus;
    brask::Ref<KestoEngine::Transform> m_ParentBubbleUser;
    brask::Ref<KestoEngine::Transform> m_ParentBubbleRival;

private:
    void SetStateMachine();
    // The end of the first status effect's scale (EndTwScaleEffect1): made with the panel, kept.
    zunda::UITweener::OnFinished* EndOfFirstStatusEffect()
    {
        return m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndTwScaleEffect1");
    }
    KeptDelegates<1> m_KeptDelegates;
    static inline brask::StaticRef<SWFPanelManager> s_Instance;
    static inline brask::StaticRef<CStateMachine<BattleSWFState>> m_BattleSWFStateMachine;
};
} // namespace game
BRASK_ENUM(game::eBATTLESWFSTATE)
BRASK_ENUM(game::eATTACKSTATUS)
