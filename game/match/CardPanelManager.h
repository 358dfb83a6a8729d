#pragma once
// CardPanelManager: the owner of both sides' card views on the field, one component of the match
// scene (Instance from its Awake until its OnDestroy). Views live under the panel's groups, found
// by name: "PlayerCards"/"RivalCards" with "BattleCard0".."BattleCard4" (a line view is active
// while it shows a card), the entry rows "PlayerAllCards"/"RivalAllCards", the line-push, kick-off
// and temporary-keeper views. The panel binds a side's line to its views, works out every place a
// view takes (slots, entry and exit, long-pass scroll, middle shot, fight moves) and tweens the
// views there; it keeps the action order, starts and stops the gauges and picks the targets. It
// also moves the ball between views, starts the shot and long-pass cut-ins once a wind-up ends, and
// answers the card choices of the pass, the computer player and the active skills.
// Positions are the panel's local coordinates: x right, y up, z the drawing depth (views rest at -1).
#include "game/core/KeptDelegates.h"
#include "game/match/Card.h" // eDETAILPOS
#include "game/match/CardViewList.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/Coroutine.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/UITweener.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class TweenAlpha;
}

namespace game
{
class BattleCard;
class CBallMove;
class Card;
class User;
enum class eBATTLEPLAY_POSITION : int32_t;

// The side of a per-side table: the player's 0, the rival's 1.
enum class eCARDPLAYERINDEX : int32_t
{
    IDX_USER = 0,
    IDX_RIVAL = 1,
    IDX_MAX = 2,
};

class CardPanelManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CardPanelManager, KestoEngine::ZedaDurerurod)
public:
    using GameObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    using TransformList = System::Collections::Generic::List<brask::Ref<KestoEngine::Transform>>;
    static constexpr const char* c_strUserCardParent = "PlayerCards";
    static constexpr const char* c_strRivalCardParent = "RivalCards";
    static constexpr const char* c_strUserAllCardsParent = "PlayerAllCards";
    static constexpr const char* c_strRivalAllCardsParent = "RivalAllCards";
    static constexpr const char* c_strUserLinePushParent = "PlayerLinePushCard";
    static constexpr const char* c_strRivalLinePushParent = "RivalLinePushCard";
    static constexpr const char* c_strUserKickOffParent = "PlayerKickOffCard";
    static constexpr const char* c_strRivalKickOffParent = "RivalKickOffCard";
    static constexpr const char* c_strUserTempGKParent = "PlayerTempGK";
    static constexpr const char* c_strRivalTempGKParent = "RivalTempGK";
    static constexpr int32_t c_nMaxCount = 5;
    static constexpr float m_fCardEnterMoveTime = 0.5f;
    static constexpr float m_fCardLeaveMoveTime = 0.1f;
    static constexpr float c_fLongPassMoveOutTime = 0.4f;
    static constexpr float c_fLongPassMoveInTime = 0.6f;
    static constexpr float c_fLongPassOutPosY = -700.0f;
    static constexpr float c_fPrepareFightMoveTime = 0.2f;
    static constexpr float c_fFightMoveTime = 0.1f;
    static constexpr float c_fFightBackMoveTime = 1.0f;
    static constexpr float m_fGKCardMiddleShootEnterMoveTime = 0.1f;
    static constexpr float c_fLeaderMoveTime = 0.45f;
    static constexpr float c_fTargetMoveTime = 0.2f;
    static constexpr float c_fActionCardDepthZ = -20.0f;
    // The entry row's spacing: views 156 wide, 5 apart.
    static constexpr float c_fAllCardWidth = 156.0f;
    static constexpr float c_fAllCardSpace = 5.0f;
    // The tangents of the fight moves' curves: the move in starts slow and ends fast, the move back
    // the other way round.
    static constexpr float c_fFightMoveTangent = 3.35982f;
    static constexpr float c_fFightBackTangent = 3.23125f;

    static CardPanelManager* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests();

    void Ctor();
    void Awake();
    void OnDestroy();

    // Binds every line view of both sides, shows the ball's view, puts the line views off-screen
    // and binds both temporary keepers' views.
    void Initialize();
    void CreateBattleCardPrefabs();
    void InitTempGKCards();
    // Every line view waits off-screen at its own x: the player's at y -600, the rival's at 600.
    void InitCardListPosition();

    // ---- Groups and lookups
    KestoEngine::Transform* GetPlayerCardsParent(User* player);
    // The other side's line group.
    KestoEngine::Transform* GetEnemyCardsParent(User* player);
    KestoEngine::Transform* GetPlayerAllCardsParent(User* player);
    BattleCard* GetLinePushCard(User* player);
    BattleCard* GetEnemyLinePushCard(User* player);
    BattleCard* GetKickOffCard(User* player);
    BattleCard* GetPlayerTempGKBattleCard(User* player);
    // The first active view of the side showing the card; else the side's line-push view when it
    // shows the card, active or not; else none.
    BattleCard* GetBattleCard(User* player, Card* CardInfo);
    // The first active view of the side at that detail position, else none.
    BattleCard* GetBattleCard(User* player, eDETAILPOS DetailPos);
    BattleCard* GetGKBattleCard(User* player);
    // A view's place across its line: LEFT for the first, RIGHT for the last, CENTER between.
    static eDETAILPOS GetDetailPos(int32_t nIndex, int32_t nCount);
    // The active view showing the card in any group of the panel, groups and views in child order.
    BattleCard* FindBattleCard(Card* CardInfo);
    // The y at which a card of the side stands when drawn forward.
    float GetTargetPosY(User* player);

    // ---- Placing a side's line
    // Binds the cards of the side's current line (team order FW, MF, DF, GK) to its line views.
    void SetPlayerCardObject(User* _User);
    // Views 0..4 of the group: the first nCount show the side's cards from nStartIndex, the rest hide.
    void SetCardObject(KestoEngine::Transform* Parent, User* Player, int32_t nStartIndex, int32_t nCount);
    // As SetCardObject, with the keeper in slot 2 (CENTER) when the line has more than two views and
    // the defenders after it shifted back by one.
    void SetCardObjectDFLine(KestoEngine::Transform* Parent, User* Player, int32_t nStartIndex, int32_t nCount);
    // The entry row: children 161 apart centred on 0, in name order, each showing the side's card.
    void InitAllCardsPosition(User* player);
    // Plays the entry row's own position tween from its start, finishing with EndAction.
    void AllCardsEnterScene(User* player, zunda::UITweener::OnFinished* EndAction);
    void CreateAllEnterCard() {}

    // ---- Positions of a line
    // The x of slot 0 of a centred row of the side's width.
    float GetFirstPosX(eCARDPLAYERINDEX eINDEX, int32_t ActiveChildCount);
    // The slot of view nIndex of a line of ActiveChildCount views: LEFT and RIGHT move outwards.
    KestoEngine::Vector3 GetCardEnterMovePos(eCARDPLAYERINDEX eINDEX, int32_t nIndex, int32_t ActiveChildCount,
                                             float fStartPosX, eBATTLEPLAY_POSITION eLinePos, eDETAILPOS detailPos);

    // ---- Entering and leaving
    // Each active view slides in 0.5 s from off-screen (moved outwards) to its slot; its home is
    // recorded when it arrives.
    void CardEnterScene(eCARDPLAYERINDEX eINDEX);
    void EndCardEnterScene1(zunda::UITweener* tween);
    // Removes the finished tween and records the view's place and scale as its home.
    void EndCardEnterScene2(zunda::UITweener* tween);
    // Each active view slides off-screen at its own x in 0.1 s; no callback is attached.
    void CardLeaveInScene(User* player, zunda::UITweener::OnFinished* EndCardLeave);
    void EndCardLeave(zunda::UITweener* tween);
    void DestoryAllBattleCard(User* player);

    // ---- Long pass
    // The side's active views scroll 700 away in 0.4 s, down when the ball owner is the player's.
    void MoveOutByLongPass(User* player);
    void MoveOutByLongPass(BattleCard* OutCard);
    // The side's active views scroll in to their slots in 0.6 s; the index counts inactive views.
    void MoveInByLongPass(User* player);

    // ---- Middle shoot
    void CardLeaveInSceneByMiddleShoot(User* player, User* ShootUser);
    void GKCardEnterSceneByMiddleShoot(eCARDPLAYERINDEX eINDEX, BattleCard* ShootCard,
                                       zunda::UITweener::OnFinished* EndEnterScene);
    void CardEnterSceneDFByMiddleShoot(eCARDPLAYERINDEX eINDEX);
    void InitMoveGKCardByMiddleShoot(eCARDPLAYERINDEX eINDEX);

    // ---- Fight moves
    void SetPrepareFightMoveCard(BattleCard* ActionCard, zunda::UITweener::OnFinished* EndPrepareMove);
    void SetPrepareFightMoveCard(User* player, GameObjectList* MoveCardList,
                                 zunda::UITweener::OnFinished* EndPrepareMove);
    void SetFightMoveCard(BattleCard* ActionCard, float CenterPosX, zunda::UITweener::OnFinished* EndFightMove);
    void SetFightMoveCard(User* player, GameObjectList* MoveCardList, float CenterPosX,
                          zunda::UITweener::OnFinished* EndFightMove);
    void SetBackMoveToPrepareFightPos(BattleCard* BackMoveCard, zunda::UITweener::OnFinished* EndBackMove);

    // ---- Kick-off view
    void CreateKickOffBattleCard();
    BattleCard* SetKickOffCard(Card* CardInfo, User* player);
    void ShowKickOffCard();
    void HideKickOffCard(BattleCard* CardInfo);
    void EndHideKickOff(zunda::UITweener* tween);

    // ---- Line-push view
    void CreateLinePushObject();
    // Prepares the line-push view of the attacker's side in front of the attacker, bound to its card.
    void SetLinePushCard(BattleCard* AttackCard);
    void ShowLinePushCard();
    // The x shift of the line-push view by its detail position.
    float GetLinePushMovePosX(BattleCard* LinePushBattleCard);

    // ---- Sweeps over a side's active views
    void ShowSkillEffect(User* player);
    void CardsUpdateSkillEffectIcon(User* player);
    void SetBattleCardBounse(User* player, bool bEnable);
    void PauseSkillEffect(User* player);
    void DestroyActiveSkillEffect(User* player);

    // ---- Sprite names by element (empty outside fire..darkness) and by line
    static brask::String* GetCardFrameSprName(eChElement element);
    static brask::String* GetCardFrameLevel60SprName(eChElement element);
    static brask::String* GetCardBackSprName(eChElement element);
    static brask::String* GetBattleElement(eChElement element);
    static brask::String* GetBattleElementIcon(eChElement element);
    static brask::String* GetElementSpriteName(eChElement element);
    static brask::String* GetEnableBattleElement(eChElement element);
    static brask::String* GetPositionSpriteName(eBATTLEPLAY_POSITION position);

    // ---- Action order
    void ClearActionOrderList();
    // The side's active line-push card first, then the cards of its active line views.
    void InsertActionOrderList(User* player);
    // Both sides' cards, the player's first, sorted by SortActionOrderList.
    void SetActionOrderList();
    // Line-push cards first; then the higher priority; equal above 0 or between keepers; a keeper
    // before another card; then the lower action speed.
    static int32_t SortActionOrderList(Card* A, Card* B);
    // The first card able to act; a later one-more-action card takes its place, and every
    // one-more-action card met is reset. None while the gauges are stopped.
    Card* GetNowActionOrder();
    // Keepers before other cards; otherwise equal.
    void SetActionOrderListForGK();
    static int32_t SortActionOrderListForGK(Card* A, Card* B);
    // The first line-push card of the order, or none.
    Card* GetLinePushCard();
    // Clears the action marks of the card of every active view of the side.
    void CardsInitActionStatus(User* player);
    bool get_StopATB() { return m_bStopATB; }
    // Restarting the gauges starts both sides' idle bounce first.
    void set_StopATB(bool value);
    // The gauges run: every active view's gauge driver of both sides plays from a fresh tick.
    void SetStartAllCardATB();
    // The gauges stop: no card is given and every active view's gauge driver stops.
    void SetStopAllCardATB();
    void SetStartCardATB(User* player);
    void SetStopCardATB(User* player);

    // ---- Targets
    void InitTargetStatus(User* player);
    void SetEnableTargetStatusAllCard(User* player);
    // An attack: every fit view at the attacker's detail position, then in view order while fewer
    // than three are taken the keeper and, by the collaboration chance, the neighbours.
    void SetTargetEnemyCardsBallOwner(BattleCard* ActionCard);
    // A steal: only the ball owner's view, from the same or a neighbouring detail position.
    void SetTargetEnemyCardsNotBallOwner(BattleCard* ActionCard);
    static int32_t SortBattleCardNum(KestoEngine::GameObject* A, KestoEngine::GameObject* B);
    // The target with the lowest HP, the earlier of equals; none for no targets.
    BattleCard* GetTargetListLeaderCard();
    // ---- Card choices of the pass and the computer player (the later view wins a tie)
    // The side's active view, other than ExceptionCard, whose card stands (neither down nor
    // blacked out) with the highest ATB; none without one.
    BattleCard* GetHighestATBCard(User* player, BattleCard* ExceptionCard);
    // The same choice by ATK, giving the card.
    Card* GetHighestATKCard(User* player, BattleCard* ExceptionCard);
    // The target whose card is not down with the lowest HP rate, in target-list order; none without one.
    Card* GetLowHPTargetCard();
    // The first active view of the action card's side in name order, not showing the action card's
    // card and not blacked out (down cards count), whose character is of that type; none without one.
    Card* GetFindTypeCard(BattleCard* ActionCard, eChType type);
    // Draws the first target (an attack) or the stealer (a steal) forward in 0.45 s, to z -20.
    void MoveEnemyLeaderCard(BattleCard* ActionCard, zunda::UITweener::OnFinished* EndMoveTargetLeaderCard);
    // An attack regroups the marked views of the other side in a row centred on the attacker, a
    // steal brings the stealer before the ball owner; 0.2 s, in front at z -20.
    void MoveEnemyTargetCard(BattleCard* ActionCard, zunda::UITweener::OnFinished* EndMoveTargetCard);
    // Whether a standing view of the other side stands at the acting view's detail position.
    bool FindSameDetailPosTarget(BattleCard* ActionCard);
    // The first active view of the other side the acting view can reach, or none.
    BattleCard* GetValidEnemyTargetCard(BattleCard* ActionCard);
    // Every standing card of the view's side on that side's current line gains 200 ATB.
    void SetCounterIncATB(KestoEngine::GameObject* CardObject);
    // The ball owner loses the block's gauge, counts the block and shows it.
    void SetDecBallOwnCardATBByBlock(BattleCard* BlockCard);
    void SetHalfATBByWait(BattleCard* WaitCard);
    // Every active view of the side but the passer gains the pass's gauge.
    void SetIncCardATBByPass(User* player, BattleCard* PassCard);
    // ---- Ball moves
    // The pass: the ball owner's marker stops, the passer recoils towards the receiver and, once the
    // recoil ends, the ball flies (EndMoveCardToCard ends the flight, ActionEndBallMove the ball's
    // landing). The move keeps its cards and callbacks until the recoil ends.
    void SetBallMove(BattleCard* PassCard, BattleCard* ReceiveCard, zunda::UITweener::OnFinished* EndMoveCardToCard,
                     System::Action* ActionEndBallMove);
    // The passer's recoil ended: it goes home and the ball flies to the receiver.
    void EndMoveBallPassCard(zunda::UITweener* tween, BattleCard* PassCard, BattleCard* ReceiveCard,
                             zunda::UITweener::OnFinished* EndMoveCardToCard, System::Action* ActionEndBallMove);
    // The recoil's finish callback: hands the kept move on to EndMoveBallPassCard.
    void EndBallPassRecoil(zunda::UITweener* tween);
    void PlayBallMovePutGround();
    void SetPlayLongPassPutGround(KestoEngine::Vector3 StartPos, System::Action* EndLongPassMove);
    // The ball move waiting for its passer's recoil (empty otherwise).
    brask::Ref<BattleCard> m_BallPassCard;
    brask::Ref<BattleCard> m_BallReceiveCard;
    brask::Ref<zunda::UITweener::OnFinished> m_EndMoveCardToCard;
    brask::Ref<System::Action> m_ActionEndBallMove;

    // ---- Cut-ins after a wind-up: finish callbacks of the shot and long-pass tweens of a view,
    // each starting a coroutine for the view of the tween's object that works 0.3 s later.
    static constexpr float c_fShootDirectionDelay = 0.3f;
    static constexpr float c_fLongPassDirectionDelay = 0.3f;
    void EndShootMove(zunda::UITweener* tween);
    void EndMiddleShootMove(zunda::UITweener* tween);
    void EndLongPassMove(zunda::UITweener* tween);
    // The shooter steps back, the shot cut-in starts and, when the presentation carries its state,
    // learns the shooter and where it stood.
    brask::Enumerator PlayShootDirection(BattleCard* ShootCard);
    brask::Enumerator PlayMiddleShootDirection(BattleCard* ShootCard);
    // The passer steps back, the match enters the long-pass move and its cut-in starts.
    brask::Enumerator PlayLongPassDirection(BattleCard* LongPassCard);

    // The view that takes the ball after the acting card's line-push action: the first standing
    // view of its side in name order at its detail position, else the last standing one; none
    // without one.
    BattleCard* GetBallPassLinePushCardAfterActionCard(BattleCard* ActionCard);
    // The last standing view of the acting card's side in name order at its detail position becomes
    // the ball owner; nothing changes without one.
    void BallPassLinePushCardAfterAction(BattleCard* ActionCard);
    // The acting view's card has no critical attack left.
    void InitAttackCardCriticalATK();
    // The views of the side opposite the ball owner that are no target slide out.
    void MoveOutNonTargetCard();
    void MoveOutCardsBackToOrigin();
    void TargetListBackToOrigin();
    void AllCardsBackToOrigin(User* player);
    // The acting view two steps before its home depth (not below -6), the targets two steps before
    // theirs.
    void SetOriginDepthZ();
    // For an attack, the targets away from the attacker's detail position show the collaboration.
    void ShowCollaborationDefense();
    void SetEnableTargetEffect(User* player);
    void SetDisableTargetEffect(User* player);
    void UpdateTargetByNormalAttack(KestoEngine::GameObject* TargetObject);
    void UpdateTargetBySpecialAttack(KestoEngine::GameObject* TargetObject, KestoEngine::GameObject* AttackObject);
    // The pending damage of the side's views (and its line-push view) is applied.
    void UpdateTargetListByDamage(User* player);
    void SetGrayExceptLinePushCard(User* player, bool bGray);
    // After a line-push card's attack it leaves the order and is a line-push card no more.
    void SetNormalAttackResult(KestoEngine::GameObject* AttackObject, KestoEngine::GameObject* TargetObject);
    void TargetAttack() {}
    float GetCardsTotalHP(User* player);
    float GetCardsTotalMaxHP(User* player);
    bool AllDie(User* player);
    int32_t LiveBattleCardCount(User* player);
    // The receiver of an active pass skill: among the side's standing views other than the skill's,
    // the SPD characters if there are any, else all; the highest ATK less the pass bonus, the earlier
    // of equals; none without one.
    BattleCard* GetValidActivePassSkillTargetCard(User* player, BattleCard* SkillBattleCard);
    // The aim of an active skill at the side: its first keeper view, else the highest sum of the
    // owned card's POW, TEC, PHY and SPD, the earlier of equals (down and blacked-out cards count);
    // none without one.
    BattleCard* GetValidActiveSkillEnemyTargetCard(User* player, BattleCard* SkillBattleCard);

    using CardList = System::Collections::Generic::List<brask::Ref<Card>>;

    brask::Ref<KestoEngine::Transform> m_transform;
    float ar_fCardStartPosY[2];
    float ar_fCardPosY[3][2];
    float ar_TargetPosY[2];
    float ar_fCardWidth[2];
    float ar_DetalPosRevision[5][2];
    float ar_DetalPosRevisionEnd[5][2];
    float ar_CardFightPosY[2];
    float ar_CardFightWidth[2];
    float ar_CardFightPrepareY[2];
    float ar_fMiddleShootMoveOutPosY[2];
    float ar_LinePushStartPosY[2];
    brask::Ref<CardList> m_ActionOrderList;
    brask::Ref<BattleCard> m_BattleActionCard;
    brask::Ref<BattleCard> m_LinePushCard;
    brask::Ref<GameObjectList> m_TargetObjectList;
    brask::Ref<User> m_MoveOutUser;
    bool m_bStopATB;
    brask::Ref<CBallMove> m_BallMove;
    brask::Ref<zunda::TweenAlpha> m_MessengerAlpha;
    bool SelectSkillTarget;
    brask::Ref<BattleCard> SkillTargetCard;

    // The active views of a side's card-view parent (children whose object is active and which
    // carry a card view), in child order.
    static void ActiveViews(KestoEngine::Transform* group, CardViewList& out);

private:
    KestoEngine::Transform* Group(const char* name);
    BattleCard* LinePushView(bool userSide);
    BattleCard* ViewIn(const char* group, const char* name);
    // The group's children sorted by name.
    static TransformList* NameOrderChildren(KestoEngine::Transform* group);
    // The side's line group by table index.
    KestoEngine::Transform* LineGroup(eCARDPLAYERINDEX eINDEX);
    // The entry point of slot i: the slot's x before the detail offset, moved outwards by the
    // entry table.
    float EntryX(int32_t side, int32_t i, int32_t count, float x0, eDETAILPOS detail);
    void FightMove(BattleCard* view, KestoEngine::Vector3 to, zunda::UITweener::OnFinished* done);
    // The line's views enter their slots (the keepers left where they are when asked).
    void EnterLine(eCARDPLAYERINDEX eINDEX, bool skipKeepers);
    template <class Action> void ForEachActiveView(User* player, Action action);
    template <class Key> BattleCard* HighestStandingView(User* player, BattleCard* ExceptionCard, Key key);
    static inline brask::Ref<CardPanelManager> s_Instance;

public:
    // The end of a tween calling `method` of this panel (a long pass's or a shot's move): made
    // once and kept, so that every play hands out the same one.
    zunda::UITweener::OnFinished* KeptEnd(const char* method)
    {
        return m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, method);
    }

private:
    // The delegates to this object's own methods it hands out, each made once.
    KeptDelegates<16> m_KeptDelegates;
};
} // namespace game
BRASK_ENUM(game::eCARDPLAYERINDEX)
