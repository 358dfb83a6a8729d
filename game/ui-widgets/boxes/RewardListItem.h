#pragma once
// RewardListItem: one slot of a reward row. It shows a reward by activating, among the children of
// its content object, the one named after the reward's kind ("GOLD", "CARD", ...) and hiding the
// others, then handing the reward to that child's renderer (BaseRewardBehaviour): a card as a held
// card, any other reward its value. No reward hides the slot.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class RewardData;
class RewardData_Card;
enum class eRewardType : uint8_t;

class RewardListItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(RewardListItem, KestoEngine::ZedaDurerurod)
public:
    // The parent of the kind children; the slot's own object when unset.
    brask::Ref<KestoEngine::GameObject> m_Content;

    void SetData(RewardData* data);
    RewardData* get_Data() { return m_Data.Get(); }
    // Whether the slot shows a card reward marked new, and that card.
    bool get_IsNewCard();
    RewardData_Card* get_CardInfo();

    // The child name of a reward kind: the kind's member name ("" for a value without one).
    static const char* KindName(eRewardType type);

private:
    brask::Ref<RewardData> m_Data;
};
} // namespace game
