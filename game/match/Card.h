#pragma once
// Card: one card's state during a match around its held card (InvenCard), whose computed stats
// are the base values: hit points, the action gauge (ATB) and the skill gauge, status flags,
// black-out and rebirth countdowns, match points and the skill-effect entries in force.
// Sections: the effect queries; the derived stats (computed on every read, nothing cached); hit
// points, gauges and status; set-up, death and rebirth; the upkeep of the effect lists and damage
// through skills (CardSkillUpkeep.cpp); the passives that fire on the match clock.
#include "game/player/HeldCards.h"
#include "game/skills/SkillEffects.h"
#include "game/tables/CharactersRows.gen.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class User;

enum class CardPosition : int32_t
{
    grid = 0,
    slot = 1
};
enum class eHELPCARD : int32_t
{
    NOTHING = 0,
    FRIEND = 1,
    HERO = 2
};
enum class eSKILL_EFF_POS : int32_t
{
    FW = 0,
    MF = 1,
    DF = 2,
    MAX = 3
};
enum class eDETAILPOS : int32_t
{
    LEFT = 0,
    CENTER = 1,
    RIGHT = 2,
    MAX = 3
};
enum class ACTIONSTATUS : int32_t
{
    NONE = 0,
    ATTACK = 1,
    STEAL = 2,
    SHOOT = 3,
    PASS = 4,
    LONGPASS = 5,
    BLOCK = 6,
    WAIT = 7,
    SKILL = 8,
    SKILL_SHOOT = 9,
    MAX = 10,
};
// Bit flags.
enum class CARDSTATUS : int32_t
{
    NONE = 0,
    ACTIONORDER = 1,
    ACTIONEND = 2,
    TARGETEND = 4,
    DIE = 8,
    LINEPUSH = 16,
    VALIDTARGET = 32,
};

class Card : public brask::Object
{
    BRASK_CLASS(Card, brask::Object)
public:
    using EffectList = System::Collections::Generic::List<brask::Ref<SKCardEffect>>;
    using IntList = System::Collections::Generic::List<int32_t>;
    using CountSkillList = System::Collections::Generic::List<brask::Ref<ActiveCountExeSkill>>;
    using BoolList = System::Collections::Generic::List<bool>;

    static constexpr int32_t c_nMaxATB = 3000;
    static constexpr float c_fHPRedFlashRate = 0.3f;
    static constexpr float c_fMaxIncRatePenetration = 1.0f;

    static Card* New();

    // ---- Effect queries: an entry counts for a kind when it is of that kind, its conditions
    // hold and it is alive; sums are formed in list order from 0.
    float GetTotalSKEffectValue(eSKEFFECT eEffect);
    float GetTotalSKEffectValue(eSKEFFECT eEffect, eSkType ExceptType);
    float GetHighestSKEffectValue(eSKEFFECT eEffect);
    float GetLowestSKEffectValue(eSKEFFECT eEffect);
    bool GetSKEffect(eSKEFFECT eEffect);
    SKCardEffect* GetSKCardEffect(eSKEFFECT eEffect);
    SKCardEffect* GetPassiveSKCardEffect(eSKEFFECT eEffect, int32_t SkillId);
    SKCardEffect* GetItemSKCardEffect(eSKEFFECT eEffect, int32_t SkillId);
    bool get_IsEffectShow();
    void RemoveSKEffect(eSKEFFECT eEffect);

    // ---- Derived stats
    int32_t get_MaxHP();
    float get_MaxHPBySkill();
    float get_RateMaxHPBySkill();
    float get_RateHPBySkill() { return 0.0f; }
    float get_RateReceiveHP();
    float get_RateReceiveHPExceptWeatherInfluence();
    float get_RateNeedVorns();
    int32_t get_MaxOrganic();
    float get_RateOrganicBySkill();
    int32_t get_ATK();
    float get_AtkBySkill();
    float get_RateAtkBySkill();
    int32_t get_PlusATK();
    float get_Over2IncRateATK();
    int32_t get_STEAL();
    float get_StealBySkill();
    float get_RateStealBySkill();
    int32_t get_PlusSTEAL();
    float get_IncAtkStealEverySpd();
    float get_IncAtkStealEveryDef();
    float get_IncAtkStealEveryMaxHP();
    float get_IncRateAtkStealEveryHPDec();
    float get_IncRateAtkStealEveryHP();
    int32_t get_DEF();
    float get_DefBySkill();
    float get_RateDefBySkill();
    float get_Mental();
    float get_RateMentalBySkill();
    int32_t get_ActionSpeed();
    float get_ActionSpeedBySkill();
    float get_RateActionSpeedBySkill();
    float get_CriticalChance();
    float get_CriticalChanceBySkill();
    float get_IncRateCriticalEverySpd();
    float get_CounterChance();
    float get_CounterChanceBySkill() { return 0.0f; }
    float get_RateCounterChanceBySkill();
    int32_t get_PASS();
    float get_PassBySkill();
    float get_RatePassBySkill();
    int32_t get_TEC();
    float get_IncRateDamageToYou();
    float get_RecoverHPByDamage();
    float get_PlusCritical();
    float get_RatePenetration();
    float get_RateCounterResist();
    float get_RateCriticalResist();
    float get_AddIncRateATKToGK();
    bool get_OneMoreAction();
    float get_Over2IncRateATB();
    float get_PerPersonDecRateDamage();
    float get_IncATKByRateATKByPass();
    float get_IncATKByRateTECByPass();
    float get_RateByPassEffect();
    float get_MinRateATB();
    float get_RateStrengthenType();
    float get_RateSupportType();
    float get_RateDebuffType();
    float get_RateAllAbility();
    float get_AllAbilityBySkill();
    int32_t get_MaxSkillATB();
    float get_RateMaxSkillATBBySkill();
    int32_t get_CoolTime();
    int32_t get_ATBBySkill() { return 0; }
    float get_HPRate();

    // Hands the all-ability effects to the held card and has it compute its stats again.
    void CalcGameStats();

    // ---- Hit points, ball keeping, points, side
    float get_HP() { return m_fHP; }
    // Clamped to 0..MaxHP, then rounded to 3 decimals (halves to even, in double precision).
    void set_HP(float value);
    float get_CriticalAtk() { return m_fCriticalAtk; }
    void set_CriticalAtk(float value) { m_fCriticalAtk = value; }
    int32_t get_Organic();
    void set_Organic(int32_t value);
    int32_t get_Point() { return m_nPoint; }
    void set_Point(int32_t value);
    int32_t get_RealPoint() { return m_nRealPoint; }
    void set_RealPoint(int32_t value);
    User* get_player();
    bool IsUserPlayerCard();
    int32_t GetSpecializeSkillLv(int32_t index);

    // ---- Action gauge
    int32_t get_ATB() { return m_nATB; }
    void set_ATB(int32_t value);
    void IncATB();
    void IncATBByPass(int32_t nTechnic) { set_ATB(m_nATB + nTechnic); }
    void AddATB(int32_t nAddATB) { set_ATB(m_nATB + nAddATB); }
    void DecATBByBlock(int32_t nTechnic) { set_ATB(m_nATB - nTechnic); }
    void HalfATBByWait() { set_ATB(c_nMaxATB / 2); }
    bool IsMaxATB() { return m_nATB >= c_nMaxATB; }
    void InitATB();
    void RevisionATB();

    // ---- Skill gauge
    int32_t get_SkillATB() { return m_nSkillATB; }
    void set_SkillATB(int32_t value);
    void InitSkillATB() { set_SkillATB(0); }
    bool IsValidSkillATB() { return m_nSkillATB >= get_MaxSkillATB(); }
    int32_t get_MaxSkillATBOrigin() { return m_nMaxSkillATBOrigin; }
    void set_MaxSkillATBOrigin(int32_t value) { m_nMaxSkillATBOrigin = value; }
    int32_t get_BlackOutTick() { return m_nBlackOutTick; }
    void set_BlackOutTick(int32_t value) { m_nBlackOutTick = value <= 0 ? 0 : value; }
    int32_t get_InflictDamage() { return m_nInflictDamage; }
    void set_InflictDamage(int32_t value) { m_nInflictDamage = value; }

    // ---- Status
    bool Has(CARDSTATUS flag) const { return (m_Status & static_cast<int32_t>(flag)) != 0; }
    void SetStatus(CARDSTATUS flag) { m_Status |= static_cast<int32_t>(flag); }
    void ClearStatus(CARDSTATUS flag) { m_Status &= ~static_cast<int32_t>(flag); }
    bool IsDie() { return Has(CARDSTATUS::DIE) || m_fHP <= 0.0f; }
    bool IsAlive() { return !Has(CARDSTATUS::DIE); }
    bool IsBlackOut() { return m_nBlackOutTick > 0; }
    bool IsValidAction();
    bool IsValidTarget() { return !Has(CARDSTATUS::DIE) && !IsBlackOut() && Has(CARDSTATUS::VALIDTARGET); }
    bool IsValidTargetStatus() { return !Has(CARDSTATUS::DIE) && !IsBlackOut(); }
    bool IsLinePushCard() { return Has(CARDSTATUS::LINEPUSH); }
    void InitActionStatus();
    void InitPriority() { Priority = 0; }
    void RemoveOneMoreAction();

    // ---- Set-up
    // OwnerType: the class of the side that holds the card (Player or Enemy).
    void Init(BraskClass* OwnerType);
    void InsertJobSkill(IntList* refJobSkillList);
    void InitBeforBattleStart();
    void InitCardInfo();

    // ---- Death and rebirth
    void SetDead(System::Action* UpdateRebirth, System::Action* ActionRebirth);
    void ProcRebirth();
    void InitDeadTick();

    // ---- Effect upkeep (CardSkillUpkeep.cpp)
    bool ValidCreateSkill(Skill* SkillData);
    SKCardEffect* IsHaveAddOnSkillEffect(Skill* SkillData, eSKEFFECT eEffect);
    bool SetSuperPositionSKEffect(CardSkill* CardSkillData, SKCardEffect* Effect, float EffectValue);
    void SetSuperPositionSKRoundEffect(CardSkill* CardSkillData, SKCardRoundTickEffect* Effect, float EffectValue);
    void UsedSKEffectClear();
    void AllCardsEndEffectCountSkillClear();
    void UsedSKEffectClearByAttackSuccess();
    void AllClearActiveSkillEffectCount();
    void DecreaseActiveSkillEffectCount(eSKCONDITION condition);
    void ClearBuffSkill();
    void ClearActiveEffectCountSkill();
    void AllClearRemainSkillEffect();
    void InitOneMoreActionCard();
    void ClearEffectShow();
    float GetRateDamage();
    int32_t GetDamageBySkill(Card* AttackCardToMe, Card* TargetCard, int32_t nDamage);
    static eSKEFFECT GetDecRateDamageSKEFFECTByElement(eChElement element);
    static eSKEFFECT GetIncRateDamageSKEFFECTByElement(eChElement element);
    void CreatePassiveSkillByTick();

    // ---- Fields, in declaration order
    InvenCardRef data;
    CardPosition position;
    bool isAce;
    eHELPCARD eHelpCard;
    eSKILL_EFF_POS eSkillEffPos;

private:
    int32_t RoundTick;

public:
    brask::Ref<EffectList> ListSKEffect;
    brask::Ref<IntList> ListJobSkillList;
    brask::Ref<CountSkillList> ListActCountExeSkill;
    bool Critical;
    bool StealCounterAtFWLine;
    int32_t m_nDeadTick;
    bool NeedInitOneMoreAction;
    bool HaveOneMoreAction;
    int32_t m_Status;
    int32_t Priority;
    BraskClass* m_TypeOwner;
    brask::Ref<System::Action> m_UpdateStatus;
    brask::Ref<System::Action> m_ActionRebirth;
    bool AttackedCritical;
    brask::Ref<BoolList> AttackedCriticalList;
    int32_t m_nPoint;
    int32_t m_nRealPoint;
    float m_fHP;
    float m_fCriticalAtk;
    int32_t m_nOrganic;
    int32_t m_nATB;
    int32_t m_nSkillATB;
    int32_t m_nMaxSkillATBOrigin;
    int32_t m_nBlackOutTick;
    int32_t m_nInflictDamage;

    // Automatic properties.
    eDETAILPOS DetailPos;
    bool IsGK;
    bool IsSkillCreate;
    bool IsSkillShow;
    bool LinePush;
    int32_t Damage;
    int32_t MaxMatchPoint;
    bool MustInitIncATKByPass;
    int32_t IncATKByPass;
    bool IncATKBySkillPass;
    int32_t TargetCount;
    int32_t TickATB;
    int32_t BlockedCount;
    ACTIONSTATUS ActionStatus;
    float GKRedFlashHP;

private:
    // T(k): the total of one kind.
    float T(int32_t kind) { return GetTotalSKEffectValue(static_cast<eSKEFFECT>(kind)); }
    InvenCard* Base() { return RawOf(data); }
    // The death and revival triggers of a condition.
    void FireDeathTriggers(eSKCONDITION condition);
    void FireTickPassive(Skill* row, int32_t level, User* side);
};
} // namespace game
BRASK_ENUM(game::CardPosition)
BRASK_ENUM(game::eHELPCARD)
BRASK_ENUM(game::eSKILL_EFF_POS)
BRASK_ENUM(game::eDETAILPOS)
BRASK_ENUM(game::ACTIONSTATUS)
