#pragma once
// CBattleActionListItem: one entry of an action-order list: the side frame of the card's side
// with its place in the order; the card acting next (place 0) shows an attack marker instead of a
// number, any other place shows place + 1.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class UITexture;
}

namespace game
{
class Card;

class CBattleActionListItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CBattleActionListItem, KestoEngine::ZedaDurerurod)
public:
    void SetItem(Card* CardInfo, int32_t nIndex, bool bLinePush = false);
    void SetLabelIndex(int32_t nIndex) { m_nIndex = nIndex; }
    void UpdateLabelIndex();

    brask::Ref<zunda::UITexture> TexCard;
    brask::Ref<KestoEngine::Transform> ParentUser;
    brask::Ref<KestoEngine::Transform> ParentRival;
    brask::Ref<KestoEngine::GameObject> CircleObject;
    brask::Ref<KestoEngine::GameObject> SprAttackObject;
    brask::Ref<Card> m_CardInfo;
    int32_t m_nIndex;
    bool m_bLinePush;

private:
    void SetFrame(KestoEngine::Transform* frame, int32_t nIndex);
};
} // namespace game
