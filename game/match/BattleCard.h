#pragma once
// BattleCard: the view of one card on the field (the game object "BattleCard{0}"): the card it
// shows, its side, its place within its line, the damage waiting to be applied, and every view
// element of the card (bars, labels, marks, overlays), bound by name under its own transform.
// The attack, steal and damage operations and the command checks are declared here and filled by
// the full match and the computer player; until then they change nothing and the checks say no.
#include "game/match/Card.h" // eDETAILPOS
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"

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
} // namespace zunda

namespace game
{
class User;
enum class eBATTLEPLAY_POSITION : int32_t;
class CSprAnimInstantEffect;
class CEffectByPass;
class CEffectByBlock;
class CActiveGoalKeeperGuard;

// One element of the character shown on the card.
class CElementIcon : public brask::Object
{
    BRASK_CLASS(CElementIcon, brask::Object)
public:
    eChElement element;
    bool bEnable;
};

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

    // Fills the five arrays and creates the element list.
    void Ctor();

    // Binds every view element by its child name (a missing child leaves its field empty), sets
    // both HP bars full and points the card body's button at this view.
    void Initialize();

    // Properties whose setters copy the value to the card shown.
    eDETAILPOS get_m_DetailPos() { return m_eDetailPos; }
    void set_m_DetailPos(eDETAILPOS value);
    bool get_LinePush() { return m_LinePush; }
    void set_LinePush(bool value);
    int32_t get_Damage() { return m_Damage; }
    void set_Damage(int32_t value);
    ElementIconList* get_ElementList() { return m_ElementList.Get(); }
    bool get_GoalKeeperGuard() { return m_GoalKeeperGuard; }
    void set_GoalKeeperGuard(bool value) { m_GoalKeeperGuard = value; }

    // The place within the line: by index among the line's count, or given.
    void SetDetailPos(int32_t nIndex, int32_t nCount);
    void SetDetailPos(eDETAILPOS DetailPos);

    // Refreshes the status marks: DIE follows HP, "StatusDie"/"StatusBlackOut" follow the card.
    void UpdateStatus();
    // The HP label and bars without animation, for the per-tick HP changes.
    void UpdateHPByTick();
    // True when the card's HP minus the pending damage is at most 0.
    bool IsWillDie();
    // Whether a skill effect changes HP (and so takes an HP-kind icon).
    static bool IsEffectHP(eSKEFFECT eEffect);

    bool IsGK() { return m_bIsGK; }
    // Marks, unmarks and tests the view's card as a target (its VALIDTARGET flag).
    void SetEnableTarget() { m_CardInfo->SetStatus(CARDSTATUS::VALIDTARGET); }
    void SetDisableTarget() { m_CardInfo->ClearStatus(CARDSTATUS::VALIDTARGET); }
    bool IsEnableTarget() { return m_CardInfo->Has(CARDSTATUS::VALIDTARGET); }
    void SetTargetEnd() { m_CardInfo->SetStatus(CARDSTATUS::TARGETEND); }
    // Sets ACTIONEND and makes the view no longer clickable.
    void SetActionOrderEnd();
    void SetDisableBattleCardBtnMsg();
    void SetShowGray(bool bShow);
    // Consumes a pending one-more-action.
    void BaseCommandClickEnd();
    // Whether the acting view can reach this one: the same or a neighbouring detail position.
    bool IsValidTarget(BattleCard* ActionCard, int32_t nProbability);
    bool IsFindSamePosTarget(BattleCard* ActionCard);
    // Shows or hides the ball marker; shown, its sprite animation plays from the start.
    void EnableBallOwnAnim(bool bEnable);

    // Attack, steal and damage operations of the full match: they record their calls only.
    void SetAttackDamage(BattleCard* Attacker, BattleCard* Target, int32_t nTargetCount) { ++m_nAttackCalls; }
    void SetDamageBySteal(BattleCard* Attacker, BattleCard* Target, int32_t nCount, int32_t nIndex)
    {
        ++m_nAttackCalls;
    }
    void SetCreateCritical(bool bEnable) { ++m_nAttackCalls; }
    void SetMinimumHPFromGreat() { ++m_nAttackCalls; }
    void InitLinePushCard(bool bSpecial, eBATTLEPLAY_POSITION Position, bool bPass) { ++m_nAttackCalls; }
    void DecreaseHPByDamage() { ++m_nAttackCalls; }
    // Command checks of the computer player: no until it comes.
    bool IsValidSkillVorns() { return false; }
    bool IsValidActiveSkill() { return false; }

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
    brask::Ref<Card> m_CardInfo;
    brask::Ref<zunda::TweenPosition> TwPosBounce;
    // Calls of the attack, steal and damage operations not yet filled.
    int32_t m_nAttackCalls;
};
} // namespace game
