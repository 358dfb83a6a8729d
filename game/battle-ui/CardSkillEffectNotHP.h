#pragma once
// CardSkillEffectNotHP: the floating entry over a card view that names a skill whose effect other
// than HP touched the card: the raising or the lowering look by the effect's kind, the skill's
// name (markup removed) shown at the pause of its back animation. It appears index × 0.5 s after
// its start and, at the animation's end, leaves the card view's list and is destroyed.
#include "game/tables/SkillsRows.gen.h" // eSKEFFECT
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
class BattleCard;

class CardSkillEffectNotHP : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CardSkillEffectNotHP, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_fInterval = 0.5f;

    // Stores the card view, the entry's place among those shown, the effect kind and the skill and,
    // with a skill manager, readies the shown part.
    void SetEffect(BattleCard* BattleOwnCard, int32_t Index, eSKEFFECT type, int32_t SkillId);
    int32_t get_m_SkillId() { return m_SkillId; }
    void Start();
    // The back animation's pause: the name shows.
    void ShowLabel();
    // The back animation's end.
    void EndAnimation();

    eSKEFFECT m_type;
    brask::Ref<KestoEngine::Transform> m_Parent;
    brask::Ref<KestoEngine::Transform> m_ParentBuff;
    brask::Ref<KestoEngine::Transform> m_ParentDeBuff;
    int32_t m_Index;
    brask::Ref<BattleCard> m_OwnCard;
    int32_t m_SkillId;

private:
    KestoEngine::Transform* Shown();
    brask::Enumerator ShowAfterInterval();
};
} // namespace game
