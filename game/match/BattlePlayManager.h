#pragma once
// BattlePlayManager: the match engine's shared state, one component of the match scene (Instance
// from its Awake until its OnDestroy). Sections:
//   - the element result table (CElementResult entries by attacking element);
//   - the class constants of the match's rules;
//   - set-up: construction (tallies, element table), Initialize (point limit, clock, lines, the
//     engine's random stream), InitPlayersAllCardInfo;
//   - the clock: FixedUpdate collects fixed-step time and runs one tick of upkeep per 0.025 s,
//     switched by SetRoundTick; Round is the game minute;
//   - the flow helpers the cards and commands use (sides, line winner, counter roll, level-60
//     frame);
//   - the match-state properties through which states, cards, skills and presentation talk.
#include <string>

#include "game/match/CBattleGameContent.h" // eFIGHTPOINT
#include "game/match/CBattleLineContent.h"
#include "game/match/Card.h" // eDETAILPOS
#include "game/match/User.h"
#include "game/tables/CharactersRows.gen.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class BattleCard;
class Card;

enum class eRESULT_ELEMENT : int32_t
{
    WIN = 0,
    DRAW = 1,
    LOSE = 2,
    MAX = 3,
};

// One entry of the element table: the result against the opposing element.
class CElementResult : public brask::Object
{
    BRASK_CLASS(CElementResult, brask::Object)
public:
    static CElementResult* New(eRESULT_ELEMENT result, eChElement element);

    eRESULT_ELEMENT eResult;
    eChElement eElement;
};

class BattlePlayManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattlePlayManager, KestoEngine::ZedaDurerurod)
public:
    // ---- Class constants
    static constexpr int32_t c_nStartBallOwnRate = 50;
    static constexpr int32_t c_nStartATB = 15;
    static constexpr int32_t c_nRare = 5;
    static constexpr float c_OneGoalBonus = 0.2f;
    static constexpr float c_MVPBonus = 0.3f;
    static constexpr int32_t c_nCountIncATB = 200;
    static constexpr int32_t c_nIncAGByPass = 200;
    static constexpr float c_fIncAGRateByPass = 5.0f;
    static constexpr int32_t c_nIncATKByPass = 3;
    static constexpr float c_fIncATKRateByPass = 0.8f;
    static constexpr float c_fRateByBlock = 10.0f;
    static constexpr float c_fRevisionDecRateDEFEnemy = 0.5f;
    static constexpr float c_fRevisionPenetrationEnemy = 0.5f;
    static constexpr int32_t c_nMaxDecATBByBlock = 800;
    static constexpr int32_t c_nRevisionDecATBByBlock = -200;
    static constexpr float c_fCriticalAtkMultiple = 0.5f;
    static constexpr float c_fElementAtkMultiple = 0.25f;
    static constexpr float c_fElementDecRateDamage = -0.25f;
    static constexpr int32_t c_nSameDetailPosProbability = 100;
    static constexpr int32_t c_nNearDetailPosProbability = 20;
    static constexpr int32_t c_nMaxTargetCount = 3;
    static constexpr int32_t c_nMaxCardLevel = 60;
    static constexpr float c_fAttackStealReceiveRate = 0.7f;
    static constexpr float c_fDecATKGKbyAttackSteal = 0.3f;
    static constexpr float c_fIncATKGKbyShoot = 0.5f;
    static constexpr float c_fMaxInitATB = 0.9f;
    static constexpr int32_t c_nDeadTime = 2;
    static constexpr int32_t c_nMaxVorns = 300;
    static constexpr float c_fMaxRateVorns = 3.0f;
    static constexpr int32_t c_nVornsStep = 100;
    static constexpr int32_t c_nIncVornsByPass = 20;
    static constexpr int32_t c_nIncVornsByAttacked = 20;
    static constexpr int32_t c_nStartVorns = 100;
    static constexpr int32_t c_nSpeedGameRound = 12;
    static constexpr float c_fAtkRatePoint = 10.0f;
    static constexpr float c_fPassRatePoint = 13.6f;
    static constexpr float c_fShootRatePoint = 10.0f;
    static constexpr float c_fGoalRatePoint = 11.6f;
    static constexpr float c_fRankPointRate1 = 1.0f;
    static constexpr float c_fRankPointRate2 = 0.92f;
    static constexpr float c_fRankPointRate3 = 0.84f;
    static constexpr int32_t c_nNormalEndTime = 45;
    static constexpr int32_t c_nPVPEndTime = 45;
    static constexpr float c_fRevisionTime = 3.0f;
    static constexpr float c_fATBTickTime = 0.025f;
    static constexpr int32_t c_nIncRoundTick = 15;
    static constexpr int32_t c_nMaxCardCount = 11;
    static constexpr float c_fDominate = 0.3f;

    static BattlePlayManager* get_Instance() { return s_Instance.Get(); }
    static bool HasInstance() { return !(s_Instance == nullptr); }
    static void ResetForTests();

    // ---- Set-up
    // Both tallies of each kind, six element slots (lists in 1 to 5), filled.
    void Ctor();
    void Awake();
    void OnDestroy();
    // Prepares a match: point limit, 5 ticks a minute, clock stopped at 0, both sides on the MF
    // line, the engine's random stream seeded from the time.
    void Initialize();
    void InitPlayersAllCardInfo();
    void SetIncRoundTick(float timeboost);
    void SetMatchMaxPoint(int32_t nMatchMaxPoint) { m_nMatchMaxPoint = nMatchMaxPoint; }
    CBattleGameContent* GetGameContent(ePLAYER player);
    CBattleGameContent* GetGameContent(User* player);
    CBattleLineContent* GetLineContent(ePLAYER player);
    CBattleLineContent* GetLineContent(User* player);

    // ---- The clock
    void FixedUpdate();
    // Starts or stops the clock; the time collected towards the next tick is dropped.
    void SetRoundTick(bool bEnable);
    // The current game minute: ticks since reset / ticks per round (0 without ticks per round).
    int32_t get_Round() { return IncRoundTick > 0 ? m_nRoundTick / IncRoundTick : 0; }

    // ---- Elements
    // Empties the five lists and fills them: fire beats wind, wind electric, electric light, light
    // darkness, darkness fire, each list's winning entry first; the reverse pairs lose.
    void InitElementResult();
    // The result of the first entry of the source's list against the target; DRAW when none
    // matches or the source is no element 1 to 5.
    eRESULT_ELEMENT GetResultElement(eChElement SourceElement, eChElement TargetElement);
    // The same table's answer where no match engine runs (the card popup).
    static eRESULT_ELEMENT ResultOf(eChElement SourceElement, eChElement TargetElement);
    float GetElementWinDecRateDamage() { return c_fElementDecRateDamage; }
    // Truncated (the card's Mental × 100).
    int32_t GetRespawnHP(Card* CardInfo);

    // The attack bonus rate of an element win.
    float GetElementWinRateDamage(Card* AttackCard) { return c_fElementAtkMultiple; }
    // Both fighting sides' element result becomes DRAW.
    void SetElementWinner();

    // ---- Lines and turns (a side counts its lines from its forwards: POS_FW is nearest the goal)
    // The line winner moves one line forwards and the loser one back, unless the winner stands on
    // POS_FW.
    void UpdatePlayerPosition();
    bool IsMovePosition();
    // The line winner attacks and the loser defends; both line roles become empty.
    void UpdateInitPlayer();
    bool IsDFPosition();
    bool IsUserPlayerFirstAttacker();
    // The conceding side attacks next from POS_MF, the scorer defends there; a new turn.
    void SetInitAfterGoal();
    // Attacker and defender swap and both stand on POS_MF; a new turn.
    void SetInitAfterGoalFail();
    bool SetGoalInUserGoalKeepUser(Card* ShootCard);
    // A successful shot is a goal when the defending side's keeper is down and that side stands
    // on POS_DF.
    bool IsGoal(BattleCard* TargetCard);
    // Whether the exchange moves the lines instead of leading to a shot: never with the defending
    // side on POS_DF; after a counter or a counter by steal that downed the target, when a
    // current target is down, or when every active view of the defending side is down.
    bool IsLineMove(BattleCard* TargetCard);

    // ---- Fight and action points
    // Whether the larger value exceeds the smaller by more than 30 % of the larger.
    static bool IsDominate(int32_t AtkPoint, int32_t DefPoint);
    eFIGHTPOINT GetFightPointType(BattleCard* AttackCard, BattleCard* TargetCard);
    static int32_t GetFightWinPoint(eFIGHTPOINT type, int32_t nPoint);
    static int32_t GetAttackPoint(int32_t nAtkTotalDamage);
    static int32_t GetStealPoint(int32_t nAtkTotalDamage);
    static int32_t GetShootPoint(int32_t ShootDamage);
    static int32_t GetPassPoint(int32_t nIncATK);
    static int32_t GetGoalPoint(int32_t nShootTotalDamage);

    // ---- Match points
    // The side's three best cards by point: the first whole, the next two whole below the point
    // limit, else cut to 92 % and 84 %.
    void SetMatchPlayerPoint(CBattleGameContent* PlayerGameContent, User* player, bool bMVP);
    // The match player point scaled down by the game minutes played; never below 0.
    void SetTimePoint(CBattleGameContent* PlayerGameContent);
    static int32_t TimePointOf(int32_t nMatchPlayerPoint, int32_t nRoundTick, int32_t nIncRoundTick);
    void SetMVPCardAndPoint(bool bUserMVP);
    int32_t GetMatchTotalPoint(CBattleGameContent* PlayerGameContent);
    bool IsOverMaxMatchPoint(int32_t nRealPoint) { return nRealPoint >= m_nMatchMaxPoint; }
    // The goal reward of the scoring side's current score: its rarity (the item's or the
    // character's value), type (0 a card, 1 an item) and id; all three 0 for the rival's goals.
    static void SetGoalReward(User* GoalUser, int32_t& retRarity, uint8_t& retRewardType, int32_t& retRewardId);

    // ---- Damage, passes, blocks and collaboration
    // The attack or steal value A against the target's DEF, its penetration halved: at least 1.
    static int32_t CardDamageOf(int32_t A, int32_t DEF, float RatePenetration);
    int32_t GetCardAttackDamage(Card* ATKCard, int32_t nAttackCardATK, Card* TargetCard);
    int32_t GetCardStealDamage(Card* STEALCard, int32_t nAttackCardSTEAL, Card* TargetCard);
    int32_t GetDamageByAttack(Card* ATKCard, int32_t nAttackCardATK, Card* TargetCard);
    int32_t GetDamageBySteal(Card* STEALCard, int32_t nStealCardSTEAL, Card* TargetCard);
    int32_t GetCardCounterDamage(Card* AttackCard, Card* TargetCard);
    int32_t GetIncATKByPass(Card* PassCard);
    int32_t GetIncAGByPass() { return 300; }
    static int32_t DecAGByBlockOf(int32_t BlockTEC, int32_t BlockedCount);
    int32_t GetDecAGByBlock(Card* BlockCard, Card* BlockedCard);
    static float CollaboDefenseRateOf(int32_t DEF, int32_t Level);
    float GetCollaboDefenseRate(Card* CardInfo);

    // ---- Skill cost in Vorns
    static int32_t NeedSkillVornsOf(float SkMaxLevel, float RateNeedVorns);
    static float RateNeedSkillVornsOf(float SkMaxLevel, float RateNeedVorns);
    int32_t GetNeedSkillVorns(Card* SkillCard);
    float GetRateNeedSkillVorns(Card* SkillCard);

    // ---- Display times: game seconds ("S") below one minute, else game minutes ("M")
    int32_t GetCoolTimeString(int32_t nSkillATB, int32_t nMaxSkillATB, std::string& strTimeType);
    int32_t GetDeathTimeString(int32_t nDeathTick, std::string& strTimeType);

    // ---- Ball and kick-off
    // The ball marker moves from the holder's view to the new one; a null view is refused with an
    // error and changes nothing.
    void SetBallOwner(BattleCard* BattleCardInfo);
    // The ball goes to the active CENTER view of the holder's side, when there is one.
    void SetBallOwnerByKickOffPass();
    // The player's side wins the kick-off with 50 % plus the managers' bonus; a running tutorial
    // that fixes the result has its way once.
    void SetPlayerKickOffWin();

    // ---- Long pass
    User* GetLongPassEnemy(User* LongPassUser) { return GetEnemyUser(LongPassUser); }
    bool IsAliveCardInLine(User* player, eBATTLEPLAY_POSITION LinePos);
    bool IsValidLongPassCommand(User* player, BattleCard* ActionCard) { return false; }
    eBATTLEPLAY_POSITION GetLongPassLine(BattleCard* LongPassCard);
    eBATTLEPLAY_POSITION GetLongPassLineEnemy(BattleCard* LongPassCard);
    static eBATTLEPLAY_POSITION GetLongPassLineEnemy(eBATTLEPLAY_POSITION LongPassCardLine);
    // The receiver is the line's card with the highest gauge among the standing ones (the later
    // of equals); with none standing, the line's second card, brought back when down.
    void SetLongPass();

    // ---- Flow helpers
    // The other side: the rival for the player's side, else the player's side.
    User* GetEnemyUser(User* player);
    void SetLineWinner(User* Attacker, User* Defenser);
    // Whether the card's view shows the level-60 frame.
    bool IsMaxLevelFrame60(Card* CardInfo);
    // Rolls the counter-attack of the target against the attacker.
    void SetCounter(BattleCard* _AttackCard, BattleCard* _TargetCard, bool bShoot);

    // ---- Properties
    BattleCard* get_PassReceiveCard() { return m_PassReceiveCard.Get(); }
    // A view also names its card as PassReceiveCardCheck; null leaves that as it is.
    void set_PassReceiveCard(BattleCard* value);
    User* get_Attacker() { return Attacker.Get(); }
    void set_Attacker(User* value) { Attacker = value; }
    User* get_Defenser() { return Defenser.Get(); }
    void set_Defenser(User* value) { Defenser = value; }
    User* get_LineWinner() { return LineWinner.Get(); }
    void set_LineWinner(User* value) { LineWinner = value; }
    User* get_LineLoser() { return LineLoser.Get(); }
    void set_LineLoser(User* value) { LineLoser = value; }
    BattleCard* get_AttackCard() { return AttackCard.Get(); }
    void set_AttackCard(BattleCard* value) { AttackCard = value; }
    BattleCard* get_TargetCard() { return TargetCard.Get(); }
    void set_TargetCard(BattleCard* value) { TargetCard = value; }
    BattleCard* get_BallOwnCard() { return BallOwnCard.Get(); }
    void set_BallOwnCard(BattleCard* value) { BallOwnCard = value; }
    bool get_CounterAttack() { return CounterAttack; }
    void set_CounterAttack(bool value) { CounterAttack = value; }
    bool get_UseSkill() { return UseSkill; }
    void set_UseSkill(bool value) { UseSkill = value; }
    int32_t get_TurnCount() { return TurnCount; }
    void set_TurnCount(int32_t value) { TurnCount = value; }

    // ---- Fields, in declaration order
    brask::Ref<BattleCard> m_PassReceiveCard;
    int32_t m_nMatchMaxPoint;
    bool m_bEnableRoundTick;
    float m_fATBTickTime;
    int32_t m_nRoundTick;
    int32_t IncRoundTick;
    using ElementResultList = System::Collections::Generic::List<brask::Ref<CElementResult>>;
    using ElementResultTable = brask::Array<brask::Ref<ElementResultList>>;
    brask::Ref<ElementResultTable> m_ListElementResult;
    brask::Ref<brask::Array<brask::Ref<CBattleGameContent>>> m_PlayerGameContent;
    brask::Ref<brask::Array<brask::Ref<CBattleLineContent>>> m_PlayerLineContent;
    brask::Ref<User> Attacker;
    brask::Ref<User> Defenser;
    brask::Ref<User> LineWinner;
    brask::Ref<User> LineLoser;
    brask::Ref<BattleCard> AttackCard;
    brask::Ref<BattleCard> TargetCard;
    brask::Ref<User> PrevBallOwnUser;
    bool KickOffWin;
    brask::Ref<BattleCard> BallOwnCard;
    brask::Ref<Card> PassReceiveCardCheck;
    brask::Ref<Card> LongPassCard;
    brask::Ref<Card> LongPassReceiveCard;
    eBATTLEPLAY_POSITION eLongPassLine;
    eBATTLEPLAY_POSITION eLongPassEnemyLine;
    eBATTLEPLAY_POSITION eUserPrevPosition;
    int32_t LongPassFindIndex;
    eDETAILPOS eLongPassDetailPos;
    bool CounterAttack;
    bool AttackSuccess;
    bool DefenseSuccess;
    bool ShootSuccess;
    bool CounterByAttackSteal;
    bool CounterByStealForLineMove;
    brask::Ref<User> GoalInUser;
    brask::Ref<User> GoalKeepUser;
    brask::Ref<Card> GoalInCard;
    int32_t TurnCount;
    int32_t CurrentTime;
    brask::Ref<User> MVPUser;
    brask::Ref<Card> MVPCard;
    eSTAGERESULT StageResult;
    int32_t IncTimebySkill;
    bool ShootChance;
    bool UseSkill;
    int32_t BattleEndTime;

private:
    // The tick's upkeep, after the counter moved: both sides, the clock label, the tick passives
    // and the weather skill.
    void RunClockTick();
    static inline brask::Ref<BattlePlayManager> s_Instance;
};
} // namespace game
BRASK_ENUM(game::eRESULT_ELEMENT)
