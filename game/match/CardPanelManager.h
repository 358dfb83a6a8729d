#pragma once
// CardPanelManager: the owner of both sides' card views on the field, one component of the match
// scene (Instance from its Awake until its OnDestroy). Views live under the panel's groups, found
// by name ("PlayerCards"/"RivalCards" with "BattleCard0".."BattleCard4", the line-push groups
// "PlayerLinePushCard"/"RivalLinePushCard" with "BattleCard0"); a line view is active while it
// shows a card. Built so far: the groups and lookups, the action order, and the target selection
// of an attack and a steal with the targets' moves forward, the gauges' start and stop. The
// line-push move is recorded until the placing moves exist.
#include <string>
#include <vector>

#include "game/match/Card.h" // eDETAILPOS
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
class Card;
class User;

class CardPanelManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CardPanelManager, KestoEngine::ZedaDurerurod)
public:
    static constexpr const char* c_strUserCardParent = "PlayerCards";
    static constexpr const char* c_strRivalCardParent = "RivalCards";
    static constexpr const char* c_strUserLinePushParent = "PlayerLinePushCard";
    static constexpr const char* c_strRivalLinePushParent = "RivalLinePushCard";
    static constexpr int32_t c_nMaxCount = 5;
    static constexpr float c_fLeaderMoveTime = 0.45f;
    static constexpr float c_fTargetMoveTime = 0.2f;
    static constexpr float c_fActionCardDepthZ = -20.0f;
    // By side: the player's first, the rival's second.
    static constexpr float ar_TargetPosY[2] = {-170.0f, 200.0f};
    static constexpr float ar_fCardWidth[2] = {170.0f, 140.0f};

    static CardPanelManager* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests();

    void Ctor();
    void Awake();
    void OnDestroy();

    // ---- Groups and lookups
    KestoEngine::Transform* GetPlayerCardsParent(User* player);
    // The other side's line group.
    KestoEngine::Transform* GetEnemyCardsParent(User* player);
    BattleCard* GetLinePushCard(User* player);
    BattleCard* GetEnemyLinePushCard(User* player);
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
    void set_StopATB(bool value) { m_bStopATB = value; }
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
    // The acting view's card has no critical attack left.
    void InitAttackCardCriticalATK();
    void TargetAttack() {}
    float GetCardsTotalHP(User* player);
    float GetCardsTotalMaxHP(User* player);
    bool AllDie(User* player);
    int32_t LiveBattleCardCount(User* player);

    // Sprite names by element (fire to darkness; empty for any other value).
    static brask::String* GetCardFrameSprName(eChElement element);
    static brask::String* GetCardFrameLevel60SprName(eChElement element);
    static brask::String* GetCardBackSprName(eChElement element);
    static brask::String* GetBattleElementIcon(eChElement element);

    // Where the line-push card moves to: recorded ("GetLinePushMovePosX"); it stays (its x).
    float GetLinePushMovePosX(BattleCard* card);
    // What was asked of the panel, in order.
    static std::vector<std::string>& Calls();

    using CardList = System::Collections::Generic::List<brask::Ref<Card>>;
    using GameObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<CardList> m_ActionOrderList;
    brask::Ref<BattleCard> m_BattleActionCard;
    brask::Ref<BattleCard> m_LinePushCard;
    brask::Ref<GameObjectList> m_TargetObjectList;
    brask::Ref<User> m_MoveOutUser;
    bool m_bStopATB;
    // The blink every keeper marker and effect icon of the match follows.
    brask::Ref<zunda::TweenAlpha> m_MessengerAlpha;

private:
    // The active views of a line group, in child order.
    static void ActiveViews(KestoEngine::Transform* group, std::vector<BattleCard*>& out);
    KestoEngine::Transform* Group(const char* name);
    BattleCard* LinePushView(bool userSide);
    static inline brask::Ref<CardPanelManager> s_Instance;
};
} // namespace game
