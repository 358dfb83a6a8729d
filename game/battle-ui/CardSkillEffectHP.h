#pragma once
// CardSkillEffectHP: the floating entry over a card view that shows a change by a skill effect
// (HP and the like, with its value): the raising or the lowering look by the effect's kind, the
// value's text and the kind's mark, rising 50 up from its own depth. It appears index × 0.5 s after
// its start and, once its fade has ended, leaves the card view's list and is destroyed.
#include "game/tables/SkillsRows.gen.h" // eSKEFFECT
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class TweenPosition;
class UITweener;
} // namespace zunda

namespace game
{
class BattleCard;

class CardSkillEffectHP : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CardSkillEffectHP, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_fInterval = 0.5f;
    // The rise of the entry.
    static constexpr float c_fRise = 50.0f;

    // Stores the card view, the entry's place among those shown, the effect kind and its value and,
    // with a skill manager, shows them.
    void SetEffect(BattleCard* BattleOwnCard, int32_t Index, eSKEFFECT type, float value);
    void Start();
    // The fade of the shown part has ended.
    void EndAlpha(zunda::UITweener* tween);
    // The value as shown: rounded to 3 decimals, a midpoint to the even one.
    static float ShownValue(float value);

    brask::Ref<KestoEngine::Transform> m_Parent;
    brask::Ref<KestoEngine::Transform> m_ParentInc;
    brask::Ref<KestoEngine::Transform> m_ParentDec;
    brask::Ref<zunda::TweenPosition> m_TwPos;
    int32_t m_Index;
    brask::Ref<BattleCard> m_OwnCard;
    // The effect shown.
    eSKEFFECT m_type;
    float m_fValue;

private:
    brask::Enumerator ShowAfterInterval();
};
} // namespace game
