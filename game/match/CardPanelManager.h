#pragma once
// CardPanelManager: the owner of both sides' card views on the field, one component of the match
// scene (Instance from its Awake until its OnDestroy). Built so far: the line-push card, no views
// yet (GetBattleCard answers none), and the calls that start the gauges and place the line-push
// card, recorded until the panel places views.
#include <string>
#include <vector>

#include "game/match/Card.h" // eDETAILPOS
#include "scripting-api/behaviours/Behaviours.h"

namespace game
{
class BattleCard;
class Card;
class User;

class CardPanelManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CardPanelManager, KestoEngine::ZedaDurerurod)
public:
    static CardPanelManager* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests();

    void Awake();
    void OnDestroy();

    // Every card's gauge runs again: recorded ("SetStartAllCardATB").
    void SetStartAllCardATB();
    // The view of the side's card: none until the panel places views.
    BattleCard* GetBattleCard(User* player, Card* CardInfo) { return nullptr; }
    // Where the line-push card moves to: recorded ("GetLinePushMovePosX"); it stays (its x).
    float GetLinePushMovePosX(BattleCard* card);
    // A view's place across its line: LEFT for the first, RIGHT for the last, CENTER between.
    static eDETAILPOS GetDetailPos(int32_t nIndex, int32_t nCount);
    // What was asked of the panel, in order.
    static std::vector<std::string>& Calls();

    brask::Ref<BattleCard> m_LinePushCard;

private:
    static inline brask::Ref<CardPanelManager> s_Instance;
};
} // namespace game
