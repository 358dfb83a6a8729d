#pragma once
// BattleCard: the view of one card on the field (the game object "BattleCard{0}"): the card it
// shows, its side, its place within its line, the damage waiting to be applied, and every view
// element of the card (bars, labels, marks, overlays), bound by name under its own transform.
// Sections: showing a card; the HP, gauge and status views; the skill-effect icons; the turn
// (start, attack and its passives); targets and selection; movement and overlays; the commands.
// The commands the command panel and the computer player press, and the damage, steal, pass, shot
// and keeper-guard operations they call (BattleCardClash.cpp, BattleCardBallPlays.cpp).
#include <string>
#include <vector>

#include "game/battle-ui/CElementIcon.h"
#include "game/core/KeptDelegates.h"
#include "game/match/Card.h" // eDETAILPOS
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"
#include "zunda/UITweener.h" // OnFinished

namespace KestoEngine
{
class Transform;
class GameObject;
class BoxCollider;
} // namespace KestoEngine

namespace zunda
{
class UISprite;
class UISpriteAnimation;
class UITexture;
class UIButtonMessage;
class UISlider;
class UILabel;
class TweenPosition;
class UITweener;
} // namespace zunda

namespace game
{
class User;
enum class eBATTLEPLAY_POSITION : int32_t;
class CSprAnimInstantEffect;
class CEffectByPass;
class CEffectByBlock;
class CSmoothDecreaseUISlider;
class CActiveGoalKeeperGuard;
class CardSkillEffectHP;
class CardSkillEffectNotHP;
class CardSkillEffectActive;
class BattleAI;
class SKCardEffect;

class BattleCard : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleCard, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_fCardSkillEffectSize = 80.0f;
    static constexpr float c_fSelectCardMoveY = 25.0f;
    static constexpr float c_fMoveTime = 0.15f;
    static constexpr float c_fMainElementRate = 1.0f;
    static constexpr float c_fSubElementRate = 0.5f;
    static constexpr float c_fIncMultiple = 0.2f;
    static constexpr float c_fAttackMoveTime = 0.2f;
    static constexpr float c_fCardDepthZ = 5.0f;
    static constexpr float c_fTargetRevisionY = 15.0f;
    static constexpr float c_fLinePushOutDistance = 800.0f;
    static constexpr float c_fTargetEffectDelay = 0.5f;
    static constexpr float c_fSliderDecTime = 0.5f;
    static constexpr float c_fSliderIncTime = 0.2f;
    static constexpr float c_fMoveOutPosY = -500.0f;
    static constexpr float c_fMoveOutTime = 0.15f;
    static constexpr float c_fShake = 0.05f;
    static constexpr float c_fReceiveBounce = 20.0f;
    static constexpr float c_fShootScale = 1.4f;
    static constexpr float c_fShootRot = 15.0f;
    static constexpr float c_fShootTime = 0.5f;
    static constexpr float c_fBackBeforeShootTime = 0.07f;
    static constexpr float c_fLongPassTime = 0.5f;
    static constexpr float c_fBackBeforeLongPassTime = 0.05f;
    static constexpr float c_fLongPassBounceY = -10.0f;
    static constexpr int32_t c_MaxEnableSkillEffIcon = 4;
    static constexpr float c_fMaxRecoveryHPBySkill = 0.5f;

    using ElementIconList = System::Collections::Generic::List<brask::Ref<CElementIcon>>;
    using SkillEffectHPList = System::Collections::Generic::List<brask::Ref<CardSkillEffectHP>>;
    using SkillEffectNotHPList = System::Collections::Generic::List<brask::Ref<CardSkillEffectNotHP>>;

    // Fills the five arrays and creates the three lists.
    void Ctor();
    void Awake() {}

    // Binds every view element by its child name (a missing child leaves its field empty), sets
    // both HP bars full and points the card body's button at this view.
    void Initialize();

    // Properties whose setters copy the value to the card shown.
    Card* get_m_CardInfo() { return m_CardInfo.Get(); }
    eDETAILPOS get_m_DetailPos() { return m_eDetailPos; }
    void set_m_DetailPos(eDETAILPOS value);
    bool get_LinePush() { return m_LinePush; }
    void set_LinePush(bool value);
    int32_t get_Damage() { return m_Damage; }
    void set_Damage(int32_t value);
    ElementIconList* get_ElementList() { return m_ElementList.Get(); }
    bool get_GoalKeeperGuard() { return m_GoalKeeperGuard; }
    // The view's keeper-guard effect object.
    CActiveGoalKeeperGuard* GetActiveGoalKeeperGuard() { return m_ActiveGoalKeeperGuard.Get(); }
    // True also uses the card's active skill as the keeper's guard.
    void set_GoalKeeperGuard(bool value);
    zunda::TweenPosition* get_TwPosBounce() { return TwPosBounce.Get(); }

    // ---- Showing a card
    // Resets every mark and effect and shows the card for the side (none hides the view); the
    // keeper flag comes from the card, not from IsGK.
    void SetCardInfo(Card* CardInfo, User* UserInfo, bool IsGK);
    void SetGKElement();
    // The place within the line: by index among the line's count, or given.
    void SetDetailPos(int32_t nIndex, int32_t nCount);
    void SetDetailPos(eDETAILPOS DetailPos);

    // ---- HP, gauge and status
    // Both HP bars at the card's HP without animation; death or the idle bounce follow the HP.
    void InitUpdateHP();
    void UpdateATB();
    // Refreshes the status marks: DIE follows HP, "StatusDie"/"StatusBlackOut" follow the card.
    void UpdateStatus();
    // Shows a loss of HP already applied to the card: the red bar runs down to the HP bar in
    // 0.5 s and then runs EndActionDecrease, unless the card dies of it now (a loss of 0 at no HP
    // kills nothing); a loss above 0 pops up, critical or normal.
    void UpdateHP(int32_t nDecHP, bool bShowLabel, System::Action* EndActionDecrease);
    void UpdateIncHP();
    // The HP label and bars without animation, for the per-tick HP changes.
    void UpdateHPByTick();
    // The full refresh after a revival.
    void InitUpdateStatus();
    // The keeper-down marker of a keeper that is down or blacked out.
    void SetStatusGK();
    // The keeper's danger flash: on at HP above 0 up to the card's limit, off above it.
    void SetHPRedFlash();
    void SetEnableHPRedFlash(bool bEnable);
    bool IsEnableHPRedFlash();
    // True when the card's HP minus the pending damage is at most 0.
    bool IsWillDie();
    void EndDamage(zunda::UITweener* tween);
    void EndDamageCritical(zunda::UITweener* tween);
    // Whether any counter against this card in the current action is a critical hit.
    bool IsHaveCriticaled();

    // ---- Skill-effect icons
    // The slots "SprIcon0".."SprIcon3": one per skill of the card's shown effects, at most four.
    void UpdateSkillEffectIcon();
    void ShowReceiveSkillEffectAtCreate();
    void CreateSkillEffectHP(SKCardEffect* CardEffect, KestoEngine::GameObject* ParentObject);
    void CreateSkillEffectHP(eSKEFFECT type, float fValue, KestoEngine::GameObject* ParentObject);
    // Not made when an entry of the same skill is shown.
    void CreateSkillEffectNotHP(SKCardEffect* CardEffect, KestoEngine::GameObject* ParentObject);
    // Not made while one is shown.
    void CreateSkillEffectActiveSkill(SKCardEffect* CardEffect, KestoEngine::GameObject* ParentObject);
    void ShowRecoverHPSkillEffect(eSKEFFECT type, float fIncRateHP);
    void ShowRecoverHPSkillEffectAtCreate(int32_t nIncHP);
    // The landing pulse: the card scales to 1.2 and back in 0.2 s and flashes white.
    void SetShowReceiveSkillEffect();
    void SetShowActiveSkillEffect();
    void EndScaleShowSkillEffect(zunda::UITweener* tween);
    void DestroyActiveSkillEffect();
    // Whether a skill effect changes HP (and so takes an HP-kind icon).
    static bool IsEffectHP(eSKEFFECT eEffect);

    // ---- The turn
    // The start of the card's turn: status, raise of a line-push card, highlight, voice, the
    // skills of a usable active skill, the shot-chance log, tutorial hints, automatic play and the
    // active-skill information.
    void SetActionOrder();
    void EndActionOrderAlpha(zunda::UITweener* tween);
    void CardUpSpeechBubble(brask::String* SoundName);
    void SetEnableSkillEffect();
    // Resolves an attack on the panel's current targets (their pending damage, the counters, who
    // falls, the cut-in and the points) and ends the action.
    void ExecuteAttack();
    void CreateAboutAttackPassiveSkill();
    void CreateBattleActiveSkillGoalKeeperGuard();
    // The side pays the active skill's Vorn cost.
    void ConsumeSkillVorns(Card* SkillCard, Skill* SkillData);
    // After a line push: 0.2 s, then every gauge and the match clock run again.
    brask::Enumerator StartBattlePlay();

    // ---- Targets and selection
    bool IsGK() { return m_bIsGK; }
    // Marks, unmarks and tests the view's card as a target (its VALIDTARGET flag).
    void SetEnableTarget() { m_CardInfo->SetStatus(CARDSTATUS::VALIDTARGET); }
    void SetDisableTarget() { m_CardInfo->ClearStatus(CARDSTATUS::VALIDTARGET); }
    bool IsEnableTarget() { return m_CardInfo->Has(CARDSTATUS::VALIDTARGET); }
    bool IsValidTarget() { return m_CardInfo->IsValidTarget(); }
    void SetTargetEnd() { m_CardInfo->SetStatus(CARDSTATUS::TARGETEND); }
    // Sets ACTIONEND and makes the view no longer clickable.
    void SetActionOrderEnd();
    void SetDisableBattleCardBtnMsg();
    // The view clickable as a target, its marker shown; and the reverse.
    void SetEnableTargetEffect();
    void SetDisableTargetEffect();
    void TargetEffect();
    void RewindEnableTargetEffect();
    void TargetCardClick(KestoEngine::GameObject* CardObject);
    void SetShowGray(bool bShow);
    void OnPress(bool isPressed);
    void BattleCardInfoClick();
    // Consumes a pending one-more-action.
    void BaseCommandClickEnd();
    // Whether the acting view can reach this one: the same or a neighbouring detail position.
    bool IsValidTarget(BattleCard* ActionCard, int32_t nProbability);
    bool IsFindSamePosTarget(BattleCard* ActionCard);

    // ---- Movement and overlays (local positions)
    // A line-push card slides 800 out (down for the player's side) in 0.15 s; any other card goes
    // home in 0.2 s. The glow goes off.
    void BackToOrigin();
    void EndBackToOrigin();
    void BackToOriginLinePush();
    void MoveOutTarget();
    void SetOriginPos(KestoEngine::Vector3 OriginPos, KestoEngine::Vector3 OriginScale);
    KestoEngine::Vector3 GetOriginPos() { return m_OriginPos; }
    void BackToOriginActionDepthZ();
    // The idle bounce on (never for a dead card) or off, back at rest.
    void SetBounce(bool bEnable);
    bool IsBounce();
    // Shows or hides the ball marker; shown, its sprite animation plays from the start.
    void EnableBallOwnAnim(bool bEnable);
    void SetFightWhiteFlash();
    void EndFightFlash(zunda::UITweener* tween);
    void SetFightBrokenFlash();
    void EndFightBrokenFlash();
    void SetCollabo(bool bEnable, bool bIsSamePosInTargetList);
    void EndCollabo();
    void EndInvalidDEF();
    void ShowPassEffect(int32_t nIncATB, int32_t nIncATK);
    void ShowBlockEffect(int32_t nDecATB);

    // ---- Commands: the handlers the command panel and the computer player press.
    // The pass's Vorns for the side and its points per PASS.
    static constexpr int32_t c_nPassVorns = 20;
    static constexpr float c_fPassPointRate = 13.6f;
    // The common preamble: priority, action order, the keeper box closed, the skill information
    // hidden and a new log group.
    void BaseCommandClick();
    // An attack on the targets, or a line push when there is none.
    void AttackBtnClick();
    // The attack an active skill starts: no preamble and no gauge reset.
    void AutoPlayAttackBtnClick();
    // A pass to the side's view with the highest gauge, when there is one.
    void PassBtnClick();
    // The pass bonus the receiver gets: P + [P a] + [T t] + [P r] of the passer's PASS and TEC and
    // the receiver's rates.
    static int32_t PassBonusOf(Card* Passer, Card* Receiver);
    void ShootBtnClick();
    void StealBtnClick();
    void BlockBtnClick();
    // A rival card, or any card under automatic play, uses the skill at once; the user's card asks
    // through the skill popup.
    void SkillBtnClick();
    void WaitBtnClick(bool bZoom, bool bDisableBG);
    // The defence-impossible mark shown or hidden.
    void SetInvalidDEF(bool bEnable);
    // The active skill is a usable middle shot.
    bool IsValidMiddleShootSkill();
    // Hands the turn to the view's computer player, when it has one.
    void StartBattleAI();
    // The end both attacks share: ExecuteAttack on the targets, or the line push without any.
    void AttackOrLinePush();

    // ---- Criticals and damage of a clash: every amount is computed first and kept pending on the
    // view that takes it (m_Damage, mirrored in the card's Damage), and applied at the impact.
    // One roll of this card against the target (its Critical, the target's AttackedCritical);
    // with bEnableTargetCard the result also goes to the target's list of counters.
    bool SetCritical(BattleCard* TargetCard, bool bEnableTargetCard);
    // This card's rolls against every target and, when asked, each target's counter roll.
    void SetCreateCritical(bool bEnableTargetCard);
    // Whether the counter of target nTargetIndex against this card is critical.
    bool IsCriticaled(int32_t nTargetIndex);
    // The forward amounts, taken by this view from the acting card and split over the targets.
    void SetAttackDamage(BattleCard* AttackCard, BattleCard* TargetCard, int32_t TargetCount);
    void SetStealDamage(BattleCard* AttackCard, BattleCard* TargetCard, int32_t TargetCount);
    void SetShootDamage(BattleCard* AttackCard, BattleCard* TargetCard, int32_t TargetCount);
    void SetMiddleShootDamage(BattleCard* AttackCard, BattleCard* TargetCard, int32_t TargetCount);
    // A target's counter, taken by the acting card (StealCard, this view): whole and at 70 %.
    void SetDamageByAttack(BattleCard* StealCard, BattleCard* TargetCard, int32_t TargetCount, int32_t TargetIndex);
    void SetDamageBySteal(BattleCard* StealCard, BattleCard* TargetCard, int32_t TargetCount, int32_t TargetIndex);
    // The steal of the acting card against the panel's targets: the counter roll, the damage both
    // ways, who falls, the cut-in and the points; then the end of the action.
    void ExecuteSteal();
    void AutoPlayStealBtnClick();
    // The pending damage set so that the card survives at its least HP.
    void SetMinimumHPFromGreat();
    // Applies the pending damage; EndActionDecrease runs when the red bar has caught up.
    void DecreaseHPByDamage();
    void EndActionDecrease();
    // Ends the line-push state of the view (unless it goes on: bAgainLinePush off the forward line).
    void InitLinePushCard(bool bAgainLinePush, eBATTLEPLAY_POSITION eBattlePosition, bool bPass);

    // ---- Passes
    // The pass an active skill plays; without a receiver the panel picks one.
    void AutoPlayPassBtnClick(BattleCard* ReceiveCard);
    void BallPassMove(zunda::UITweener::OnFinished* EndBallPassMove, BattleCard* ReceiveCard);
    void SetReceiveBall(BattleCard* PassCard, zunda::UITweener::OnFinished* EndReceiveCardBounce);
    void EndBallMoveCardToCardByPass(zunda::UITweener* tween);
    void EndReceiveCardBounce(zunda::UITweener* tween);
    // The receiver's gauge bonus, the ball, the action order and the gauges running again.
    void EndBallPass();
    void KickOffPassBtnClick();
    void EndKickOff(zunda::UITweener* tween);
    void EndKickOffZoomOut(zunda::UITweener* tween);

    // ---- Long pass
    // Only the keeper of the side with the ball, away from the forward line.
    bool VaildLongPass();
    void AutoPlayLongPassBtnClick();
    void SetBackBeforeLongPass();
    void SetLongPassMove(zunda::UITweener::OnFinished* EndLongPassMove);
    void SetLongPassReceiveBall();

    // ---- Shots
    void PlayShootBtnClickBySkill();
    // The shot's damage to the targets, whether the keeper is beaten, the points and the move.
    void ExecuteShootSuccess(BattleCard* TargetLeaderCard);
    void MiddleShootBtnClick();
    void AutoPlayMiddleShootBtnClick();
    void ExecuteMiddleShootSuccess(BattleCard* TargetLeaderCard);
    // Binds the side's stand-in keeper view and adds it to the targets.
    void AddTempGKBattleCard(BattleCard* GKTargetLeaderCard);
    // The step back before the shot; returns where it goes.
    KestoEngine::Vector3 SetBackBeforeShoot();
    void SetShootMove(zunda::UITweener::OnFinished* EndShootMove);

    // ---- Keeper guard
    bool IsValidActiveGoalKeeperGuard();
    // Readies the guard for a tap (the player's keeper without automatic play) or raises it by
    // chance (the rival's keeper, or the player's under automatic play).
    void SetEnableActiveGoalKeeperGuard();
    void GoalKeeperGuardClick();
    // The keeper's guard is down again (after a shot or a skill bar).
    void InitGoalKeeperGuard();
    static void SetEnemyGKActiveGuard(User* EnemyPlayer);

    // ---- The active skill's use (BattleCardActiveSkill.cpp)
    // The confirmation: the Vorns paid, the gauges restarted, the skill created (or its target
    // choice opened by the cut-in's end), the cut-in or the effect bar shown, the battle log.
    void ActiveSkillOkBtnClick();
    // The cut-in's zoom-out of a target skill: the player picks the target, or one is picked for
    // the rival and under automatic play (with none to pick, the skill ends at once).
    void TargetSkillEndZoomOutAction(zunda::UITweener* tween);
    void NonTargetSkillEndZoomOutAction(zunda::UITweener* tween);
    // On the chosen card's view: the skill on that card and its action, when it plays one.
    void SkillTargetSelectClick(KestoEngine::GameObject* TargetObject);
    // A skill without an action of its own: the user's gauge full and it acts next (a line-push
    // user hands the ball to its side's highest gauge instead).
    void EndShowSkillEffect();
    // A skill whose action has been played: the user's turn ends.
    void EndShowAutoPlaySkillEffect();
    void ActionEndShowEffectBar();
    void EndBallMoveCardToCardByLinePushCard(zunda::UITweener* tween);
    void EndBallPassByLinePush();
    // The side can pay the card's active skill: false without one, else its Vorns reach the cost.
    bool IsValidSkillVorns();
    // Whether the active skill may be used now: the side pays it, the skill gauge is full and the
    // skill's conditions allow it.
    bool IsValidActiveSkill();

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<KestoEngine::Transform> m_ParentBattleCard;
    brask::Ref<KestoEngine::Transform> m_Elements;
    brask::Ref<zunda::UISprite> m_SprFrame;
    brask::Ref<zunda::UISprite> m_SprBack;
    brask::Ref<zunda::UISpriteAnimation> m_EnableEffect;
    brask::Ref<zunda::UISprite> m_SprGray;
    brask::Ref<zunda::UISprite> m_EnableSelect;
    brask::Ref<zunda::UISprite> m_FightFlash;
    brask::Ref<KestoEngine::GameObject> m_BrokenFlash;
    brask::Ref<zunda::UITexture> m_TexCard;
    brask::Ref<zunda::UIButtonMessage> m_BtnMsg;
    brask::Ref<KestoEngine::BoxCollider> m_BtnMsgCollider;
    brask::Ref<zunda::UISlider> m_SliderHP;
    brask::Ref<zunda::UISprite> m_SliderHPSprite;
    brask::Ref<zunda::UISlider> m_SliderHPRed;
    brask::Ref<zunda::UISprite> m_SliderHPRedSprite;
    // The red bar's slide down, made at the first loss and run again at every later one.
    brask::Ref<CSmoothDecreaseUISlider> m_RedBarSlide;
    brask::Ref<zunda::UISlider> m_SliderATB;
    brask::Ref<zunda::UILabel> m_LabelHP;
    brask::Ref<zunda::UISpriteAnimation> m_SprAnimMaxATB;
    brask::Ref<KestoEngine::GameObject> m_ParentSkillEffectHP;
    brask::Ref<KestoEngine::GameObject> m_ParentSkillEffectNotHP;
    brask::Ref<KestoEngine::GameObject> m_ParentSkillEffectActive;
    brask::Ref<KestoEngine::Transform> m_GroupGK;
    brask::Ref<CSprAnimInstantEffect> m_SprAnimInstant;
    brask::Ref<CEffectByPass> m_EffectByPass;
    brask::Ref<CEffectByBlock> m_EffectByBlock;
    brask::Ref<KestoEngine::Transform> m_ParentFrame60;
    brask::Ref<KestoEngine::Transform> m_ParentDamage;
    brask::Ref<zunda::UILabel> m_LabelDamage;
    brask::Ref<zunda::UISprite> m_SprDamage;
    brask::Ref<zunda::UISpriteAnimation> m_SprAnimDamage;
    brask::Ref<KestoEngine::Transform> m_ParentDamageCritical;
    brask::Ref<zunda::UILabel> m_LabelDamageCritical;
    brask::Ref<zunda::UISpriteAnimation> m_SprAnimCriticalTxt;
    brask::Ref<zunda::UISpriteAnimation> m_SprAnimDamageCritical;
    brask::Ref<KestoEngine::Transform> m_ParentBallOwn;
    brask::Ref<KestoEngine::Transform> m_ParentCollabo;
    brask::Ref<KestoEngine::Transform> m_ParentInvalidDEF;
    brask::Ref<KestoEngine::Transform> m_ParentSkillEffectIcon;
    brask::Ref<KestoEngine::Transform> m_ParentStatusGK;
    brask::Ref<CActiveGoalKeeperGuard> m_ActiveGoalKeeperGuard;
    bool m_GoalKeeperGuard;
    eDETAILPOS m_eDetailPos;
    brask::Ref<User> m_Owner;
    bool m_LinePush;
    bool PassAfterLineAction;
    brask::Ref<ElementIconList> m_ElementList;
    // Every icon the card's element list has held, set again in place for the next card shown
    // (the list's entry i is icon i), so that showing a card makes no new icons.
    brask::Ref<ElementIconList> m_ElementIcons;
    CElementIcon* KeptElementIcon(int32_t index, eChElement element);
    brask::Ref<SkillEffectHPList> CardSkillEffectHPList;
    brask::Ref<SkillEffectNotHPList> CardSkillEffectNotHPList;
    brask::Ref<CardSkillEffectActive> m_CardSkillEffectActive;
    bool m_bCardUp;
    float ar_fShootPos[2];
    float ar_LongPassScale[2];
    float ar_LongPassRot[2];
    float ar_LongPassPos[2][2];
    float ar_fBouncePosY[2];
    int32_t m_Damage;
    KestoEngine::Vector3 m_OriginPos;
    KestoEngine::Vector3 m_OriginScale;
    float m_fFullGageSize;
    bool m_bIsGK;
    KestoEngine::Vector3 PrepareFightPos;
    brask::Ref<BattleAI> m_BattleAI;
    brask::Ref<Card> m_CardInfo;
    brask::Ref<zunda::TweenPosition> TwPosBounce;

public:
    // A delegate of class D (System.Action by default) calling this card's own `method`, made once
    // per card and kept.
    template <class D = System::Action> D* KeptDelegate(const char* method)
    {
        return m_KeptDelegates.template Of<D>(this, method);
    }

private:
    void MakeKeptDelegates();
    KeptDelegates<32> m_KeptDelegates;
};
} // namespace game
