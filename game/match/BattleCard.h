#pragma once
// BattleCard: the view of one card on the field (the game object "BattleCard{0}"). Built so far:
// the card it shows, its side, its place within its line, the goalkeeper and line-push flags, the
// target marks on its card, the ball marker, and the status refresh, counted until the view exists.
#include "game/match/Card.h" // eDETAILPOS
#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class Transform;
} // namespace KestoEngine

namespace game
{
class User;

class BattleCard : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleCard, KestoEngine::ZedaDurerurod)
public:
    // Refreshes the status display (counted in StatusUpdates).
    void UpdateStatus() { ++StatusUpdates; }

    bool IsGK() { return m_bIsGK; }
    bool get_LinePush() { return m_LinePush; }
    void set_LinePush(bool value) { m_LinePush = value; }
    // Marks, unmarks and tests the view's card as a target (its VALIDTARGET flag).
    void SetEnableTarget() { m_CardInfo->SetStatus(CARDSTATUS::VALIDTARGET); }
    void SetDisableTarget() { m_CardInfo->ClearStatus(CARDSTATUS::VALIDTARGET); }
    bool IsEnableTarget() { return m_CardInfo->Has(CARDSTATUS::VALIDTARGET); }
    // Whether the acting view can reach this one: the same or a neighbouring detail position.
    bool IsValidTarget(BattleCard* ActionCard, int32_t nProbability);
    bool IsFindSamePosTarget(BattleCard* ActionCard);
    // Shows or hides the ball marker; shown, its sprite animation plays from the start.
    void EnableBallOwnAnim(bool bEnable);

    brask::Ref<KestoEngine::Transform> m_ParentBallOwn;
    brask::Ref<Card> m_CardInfo;
    brask::Ref<User> m_Owner;
    eDETAILPOS m_DetailPos;
    bool m_LinePush;
    bool m_bIsGK;
    int32_t StatusUpdates;
};
} // namespace game
